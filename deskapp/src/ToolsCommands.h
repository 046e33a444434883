// The help and tool commands that start programs or open addresses: remote
// support, project management, online update and context help. Programs
// are started only from a found file, with an argument vector, never
// through a shell or the search path; addresses go to the interaction driver.
#pragma once

#include <afxwin.h>

#include <functional>
#include <vector>

class HelpAliasTable;

namespace tools {

// Starts a program (argv[0] an absolute path); tests replace it.
using Launcher = std::function<BOOL(const std::vector<CString>&)>;
Launcher SetLauncher(Launcher launcher);

// The remote-support program of the named value "FTR_REMOTE_SUPPORT_FILENAME":
// in the program folder, else (an ".exe") the data folder's parent's
// "Support\", else the "Vexaro Admin" installation's "Support\". Empty when
// none of them exists.
CString RemoteSupportCandidate(const CString& name);
// Command 32857: an http or https address goes to the driver, a found
// program is started; anything else is refused and logged. False when
// nothing was started.
bool RunRemoteSupport();
// Command 12208: the registered project-management program with the
// document's path as its one argument.
bool RunProjectManagement(const CString& documentPath);
// Command 12209: the installer, else the registered online-update program
// with "/Manufacturer <name>"; a failed start is reported.
bool RunOnlineUpdate();
// Commands 9, 57670: the help address for the screen point (the topic; with
// none, after 300 ms of the driver's time, the default topic; else the page
// that says no help is available); it goes to the interaction driver.
constexpr unsigned kDefaultTopicWaitMs = 300;
CString ContextHelpAddress(CPoint screen, const CString& helpPath, const HelpAliasTable& table);
CString ContextHelpAddress(CPoint screen, const CString& helpPath);
void ShowContextHelp(CPoint screen, const CString& helpPath);
// The help's start page: the edition's "1_Basics.chm" of the help folder
// with the topic "::html\\start.htm".
CString HelpStartAddress(const CString& helpPath);

// Hands an http or https address to the interaction driver; anything else
// (an empty text included) is refused and logged under the name given.
bool OpenAddress(const CString& address, const wchar_t* what);

// The help folder of the program (set at start-up).
void SetHelpFolder(const CString& folder);
const CString& HelpFolder();
// Runs the command when it is one of these (32857, 12208, 12209, 9, 57670);
// false when it is not.
bool RunCommand(UINT id, const CString& documentPath);

}  // namespace tools
