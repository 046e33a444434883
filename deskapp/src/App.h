// The application object of the desktop: start-up, idle, exit, the
// command-line switches, the module queries and the project's opening.
#pragma once

#include <afx/app.h>
#include <afx/document.h>

#include <functional>
#include <vector>

#include "Doc.h"
#include "EditionValues.h"
#include "Splash.h"

class CMainFrame;
class CAfxChangeNotification;

// The program's log: one line per start-up and exit step, the modules
// loaded and the switches used.
class CDeskLog {
 public:
  static void Line(const CString& text);
  static const std::vector<CString>& Lines();
  // Also written to this file (appended, UTF-8) from now on; empty: none.
  static void SetFile(const CString& path);
  static void Clear();
};

// What the command-line switches set.
struct DeskSwitches {
  bool debug = false;
  bool internalA = false;
  bool internalB = false;
  std::vector<CString> betaCodes;
  std::vector<CString> rest;  // arguments that are not switches
};
// Reads the switches of the arguments after the program; an argument naming
// an existing path is never a switch.
DeskSwitches ParseDeskSwitches(const std::vector<CString>& arguments);

// Whether a version name and edition accept a version number (0 counts as 21).
bool EditionVersionAccepted(const CString& edition, const CString& versionName, int versionNumber);

class CVexaroHTApp : public CWinApp {
 public:
  CVexaroHTApp();
  ~CVexaroHTApp() override;

  // The program's arguments after the program path.
  void SetArguments(const std::vector<CString>& arguments) { m_arguments = arguments; }

  BOOL InitInstance() override;
  int ExitInstance() override;
  BOOL OnIdle(LONG count) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  CDocument* OpenDocumentFile(LPCTSTR path);
  // The recently used projects, newest first.
  const CRecentFileList& RecentFiles() const { return m_recent; }
  BOOL ReloadWindowPlacement(CWnd* frame);
  bool AutoSaveTick(int seconds);
  bool QueryEditionFeature(unsigned editionMask, unsigned featureMask);

  // The style files of "Styles\" and the settings (Settings.cpp).
  void LoadStyleList();
  void LoadSettings();
  void SaveSettings();
  const std::vector<CString>& StyleFiles() const { return m_styleFiles; }
  const std::vector<CString>& StyleNames() const { return m_styleNames; }

  CVexaroHTDoc* Document() const;
  CMainFrame* MainFrame() const { return m_frame; }
  CHtSingleDocTemplate* Template() const { return m_template; }

  bool m_internalA = false;
  bool m_internalB = false;
  int m_beepAtError = 1;
  int m_autoSaveInterval = 0;
  CString m_exceptionBackup;
  CString m_printHeader;
  // The printer of the printer set-up (device and file).
  CString m_printerDevice, m_printerPath;
  CString m_styleFile;
  int m_showWorkbench = 1;
  int m_showOutputPane = 1;
  bool m_hostStarted = false;
  // The context-help alias table holds entries (answered to query 1724 0x80).
  bool m_helpAliases = false;
  // The clock of the idle gate (milliseconds; the driver's time by default).
  std::function<unsigned long long()> m_clock;
  // Whether start-up loads the CAD host's and the calculation modules, and
  // starts the announcement watch.
  bool m_withModules = true;
  bool m_watchAnnouncements = true;
  // Whether step 34 serves automation clients when the named values name a
  // server (a batch run that ends by itself takes none).
  bool m_serveClients = true;
  // The start-up picture, shown from step 24 to step 43 when its image exists.
  CDynSplashWnd m_splash;

 private:
  void Step(int n, const wchar_t* what);
  bool StartProjectWatch(const CString& path);

  std::vector<CString> m_arguments;
  // The edition's named values, put back at the end.
  CEditionValues m_editionValues;
  std::vector<CString> m_styleFiles, m_styleNames;
  CHtSingleDocTemplate* m_template = nullptr;
  CMainFrame* m_frame = nullptr;
  CAfxChangeNotification* m_watch = nullptr;
  CRecentFileList m_recent{L"Recent File List", 8};
  unsigned long long m_lastIdle = 0;
  bool m_idleSeen = false;
  LPCTSTR m_previousAppNamePointer = nullptr;
  // The help folder of step 28, the help path while the program runs; the
  // framework's help path before it, put back at the end.
  CString m_helpPath;
  LPCTSTR m_previousHelpPath = nullptr;
  bool m_helpPathSet = false;
};

// The process-wide auto-save counter (seconds; tests reset it).
void ResetAutoSaveCounter();
