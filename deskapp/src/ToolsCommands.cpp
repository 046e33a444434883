// Remote support, project management, online update and context help.
#include "ToolsCommands.h"

#include <afx/path.h>
#include <afx/ui/driver.h>
#include <afx/ui/mouse.h>
#include <calcbase/calcbase.h>
#include <corebase/Edition.h>
#include <corebase/Localizer.h>
#include <corebase/RegUtil.h>
#include <namedreg/NamedRegistry.h>
#include <sys/stat.h>
#include <unistd.h>

#include <UpdateCheck/UpdateCheck.h>

#include "App.h"
#include "DeskText.h"
#include "HintWnd.h"

namespace tools {
namespace {

Launcher& CurrentLauncher() {
  static Launcher launcher = [](const std::vector<CString>& argv) { return AfxLaunchProgram(argv); };
  return launcher;
}

bool IsAddress(const CString& text) {
  CString lower = text;
  lower.MakeLower();
  return lower.Left(7) == L"http://" || lower.Left(8) == L"https://";
}

// An existing regular file named with its full path.
bool IsProgramFile(const CString& path) {
  const std::string native = AfxNativePath(path);
  struct stat st {};
  return !native.empty() && native[0] == '/' && ::stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

CString Localized(const CString& path) {
  const CString l = CLocalizer::instance()->GetLocalizedFile(path, 1);
  return l.IsEmpty() ? path : l;
}

CString Parent(const CString& folder) {
  CString f = folder;
  while (f.Right(1) == L"\\" || f.Right(1) == L"/") f.Delete(f.GetLength() - 1);
  return afx::PathFolder(f);
}

}  // namespace

Launcher SetLauncher(Launcher launcher) {
  Launcher old = CurrentLauncher();
  CurrentLauncher() =
      launcher ? std::move(launcher) : [](const std::vector<CString>& argv) { return AfxLaunchProgram(argv); };
  return old;
}

CString RemoteSupportCandidate(const CString& name) {
  if (name.IsEmpty()) return CString();
  CString candidate = Localized(htGlobalData.programFolder + name);
  if (IsProgramFile(candidate)) return candidate;
  if (name.Right(4).CompareNoCase(L".exe") != 0) return CString();
  CString parent = Parent(htGlobalData.dataFolder);
  if (parent.Right(1) != L"\\") parent += L"\\";
  candidate = Localized(parent + L"Support\\" + name);
  if (IsProgramFile(candidate)) return candidate;
  const CString admin = CRegUtil::findInstalledProgramDir(L"Vexaro Admin");
  if (!admin.IsEmpty()) {
    candidate = Localized(admin + L"Support\\" + name);
    if (IsProgramFile(candidate)) return candidate;
  }
  return CString();
}

bool OpenAddress(const CString& address, const wchar_t* what) {
  if (IsAddress(address)) return AfxGetUserInteractionDriver()->OpenWrittenFile(address, CString()) != FALSE;
  CDeskLog::Line(CString(what) + L": keine Internetadresse: \"" + address + L"\"");
  return false;
}

bool RunRemoteSupport() {
  const CString name = namedreg::GetNamedString(L"FTR_REMOTE_SUPPORT_FILENAME", L"");
  if (IsAddress(name)) return AfxGetUserInteractionDriver()->OpenWrittenFile(name, CString()) != FALSE;
  const CString program = RemoteSupportCandidate(name);
  if (program.IsEmpty()) {
    CDeskLog::Line(L"Fernwartung: kein Programm gefunden für \"" + name + L"\"");
    return false;
  }
  return CurrentLauncher()({program}) != FALSE;
}

bool RunProjectManagement(const CString& documentPath) {
  const CString program = CRegUtil::getProjektverwaltung();
  if (program.IsEmpty() || documentPath.IsEmpty()) return false;
  if (!IsProgramFile(program)) {
    CDeskLog::Line(L"Projektverwaltung: kein Programm unter \"" + program + L"\"");
    return false;
  }
  return CurrentLauncher()({program, documentPath}) != FALSE;
}

bool RunOnlineUpdate() {
  if (LiveAnnouncement::StartInstaller(false)) return true;
  const CString program = CRegUtil::getOnlineUpdate2k();
  if (program.IsEmpty()) return false;
  const CString maker = Edition::GetVersionName() == L"VexaroOT" ? CString(L"Vexaro") : CRegUtil::getRegCompany();
  if (IsProgramFile(program) && CurrentLauncher()({program, L"/Manufacturer", maker})) return true;
  AfxMessageBox(DeskText(L"Online-Update konnte nicht gestartet werden."), MB_OK | MB_ICONERROR);
  return false;
}

CString ContextHelpAddress(CPoint screen, const CString& helpPath, const HelpAliasTable& table) {
  CString topic = HelpTopicAt(table, screen);
  if (topic.IsEmpty()) {
    AfxRunTimers(kDefaultTopicWaitMs);
    topic = table.DefaultTopic();
  }
  if (!topic.IsEmpty()) return helpPath + topic;
  return L"mk:@MSITStore:" + helpPath + L"VexaroHT.chm::html\\HilfeNichtVorhanden.htm";
}

CString ContextHelpAddress(CPoint screen, const CString& helpPath) {
  return ContextHelpAddress(screen, helpPath, ProgramHelpAliases());
}

CString HelpStartAddress(const CString& helpPath) {
  const CString file = CLocalizer::instance()->GetLocalizedFileEx(helpPath + L"1_Basics.chm", 1, 1, 0, 0);
  return (file.IsEmpty() ? helpPath + L"1_Basics.chm" : file) + L"::html\\start.htm";
}

void ShowContextHelp(CPoint screen, const CString& helpPath) {
  AfxGetUserInteractionDriver()->OpenWrittenFile(ContextHelpAddress(screen, helpPath), CString());
}

namespace {
CString& Folder() {
  static CString folder;
  return folder;
}
}  // namespace

void SetHelpFolder(const CString& folder) { Folder() = folder; }
const CString& HelpFolder() { return Folder(); }

bool RunCommand(UINT id, const CString& documentPath) {
  switch (id) {
    case 32857: RunRemoteSupport(); return true;
    case 12208: RunProjectManagement(documentPath); return true;
    case 12209: RunOnlineUpdate(); return true;
    case 57667:
    case 57671:  // the help's start page
      AfxGetUserInteractionDriver()->OpenWrittenFile(HelpStartAddress(HelpFolder()), CString());
      return true;
    case 9:
    case 57670: {
      CPoint p;
      ::GetCursorPos(&p);
      if (::WindowFromPoint(p)) ShowContextHelp(p, HelpFolder());
      return true;
    }
    default: return false;
  }
}

}  // namespace tools
