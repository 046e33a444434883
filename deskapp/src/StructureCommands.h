// The frame's commands on the building structure, undo and redo, the
// messages of a check, copy rooms and the material file.
#pragma once

#include <afx/string.h>
#include <afx/ui/cmdtarget.h>

class CMainFrame;
class CVexaroHTApp;
class CProjekt;
class ProtocolLog;
class CProtokollView;

namespace deskcmd {

// As FrameCommand, for these commands; false when the command is not one.
bool StructureCommand(CMainFrame& frame, CVexaroHTApp& app, UINT id, int code, void* extra);

// A check of the project's messages into the protocol: the start line, one
// entry per message of every element of the project's trees, the end line.
// The error, warning and note counts of the check.
struct MessageCounts {
  int errors = 0, warnings = 0, notes = 0;
};
MessageCounts WriteMessages(CProjekt& project, ProtocolLog& log);
MessageCounts WriteMessages(CProjekt& project, CProtokollView& view);

// Whether the calculation is paused (the project's value "BerechnungPause").
bool CalculationPaused(CProjekt& project);

// The material file: the bill of the project's lists as XML; false with
// the reason when it cannot be written.
bool WriteMaterialFile(const CString& path, const CString& projectName, CString& reason);

}  // namespace deskcmd
