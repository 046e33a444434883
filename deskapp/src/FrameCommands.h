// The main frame's and the application's commands that work on settings,
// panes and the project, with their update handlers.
#pragma once

#include <afx/string.h>
#include <afx/ui/cmdtarget.h>

class CMainFrame;
class CVexaroHTApp;

namespace deskcmd {

// Handles a command (nCode 0) or its update (CN_UPDATE_COMMAND_UI, pExtra the
// CCmdUI) for the frame; false when the command is not one of these.
bool FrameCommand(CMainFrame& frame, CVexaroHTApp& app, UINT id, int code, void* extra);
// The same for the application's commands (the backup interval).
bool AppCommand(CVexaroHTApp& app, UINT id, int code, void* extra);

constexpr UINT kCmdFileOpen = 57601, kCmdFileSave = 57603;
// Open project: the empty view, the project file dialog, then the project
// and the main view; cancelled, the current element is shown again.
void OpenProject(CVexaroHTApp& app);

// Commands whose other side this system does not have: always disabled, and
// their prompt and tool tip ("prompt\ntip" in the string table) say why.
struct Unavailable {
  UINT id;
  const wchar_t* prompt;
};
const Unavailable* FindUnavailable(UINT id);

// The backup interval (seconds) of commands 4112 to 4116; -1 for others.
int BackupIntervalOf(UINT id);
// The CAD unit ("acEinheit") of commands 12112 to 12115; -1 for others.
int CadUnitOf(UINT id);

// The room-label block of the settings value "acRatextg": an absolute path
// (":\\" after the first character) as it is, else the edition's file
// "<data folder>User-Standards\\Labels\\<value>.DWG".
CString RoomLabelBlock(const CString& value);
// The colour number of a colour text: 0 to 256 as written, "VONBLOCK" or
// "BYBLOCK" 0, anything else 256 (by layer).
int ColourNumber(const CString& text);
// Writes the room-label settings into the drawing's variables in one
// transaction (command 12224); false when there is no drawing.
bool WriteRoomLabelSettings();

// The folder of the document commands 12222 (standards), 32845 (manuals),
// 32846 (new features) and 32847 (tutorials); empty for other commands.
CString DocumentFolderOf(UINT id);

// The settings value of the question-and-answer page that 32847 opens in
// the edition "Dremlo".
constexpr const wchar_t* kFaqAddressValue = L"FAQAdresse";

}  // namespace deskcmd
