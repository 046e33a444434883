// The application object: start-up and exit in their fixed order, the idle
// watch of the project file, the switches, the module queries and the
// project's opening.
#include "App.h"

#include <afx/encoding.h>
#include <afx/library.h>
#include <afx/notify.h>
#include <afx/path.h>
#include <afx/tchar.h>
#include <afx/ui/driver.h>
#include <afx/ui/tooltipmanager.h>
#include <base3d/TqmWrapper.h>
#include <cadlink/CadLink.h>
#include <calcbase/ModuleTree.h>
#include <calcbase/ModuleNavigation.h>
#include <calcbase/ModuleViews.h>
#include <calcbase/VisualManager.h>
#include <corebase/BetaCode.h>
#include <corebase/Edition.h>
#include <corebase/InstallRoot.h>
#include <corebase/LibraryLoader.h>
#include <corebase/Localizer.h>
#include <corebase/Logger.h>
#include <corebase/RegUtil.h>
#include <corebase/Translation.h>
#include <deskhost/ModuleHost.h>
#include <UpdateCheck/UpdateCheck.h>
#include <namedreg/NamedRegistry.h>

#include <HostBridge/HostBridgeInterface.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "Automation.h"
#include "FrameCommands.h"
#include "CalcLine.h"
#include "HintWnd.h"
#include "ToolsCommands.h"
#include "DeskText.h"
#include "MainFrame.h"
#include "PrintSelection.h"
#include "ProjectView.h"

namespace {

constexpr UINT kDocResource = 128;
constexpr UINT kCmdFileNew = 57600;
constexpr UINT kCmdDefaultSize = 12111;
constexpr UINT kCmdAfterOpen = 12324;
// Together with kLastRecentFile this gives the inclusive range 57616 to 57631, room for 16 file
// entries; the position in the list is the command number minus this one.
constexpr UINT kFirstRecentFile = 57616;
constexpr UINT kCmdAppExit = 57665;
constexpr UINT kLastRecentFile = 57631;
// The shortest time between two idle passes that do any work; see OnIdle.
constexpr unsigned long long kIdleGateMs = 333;
constexpr const wchar_t* kCompany = L"Vexaro GmbH";
constexpr const wchar_t* kInternalA = L"QUOMPELAR";
constexpr const wchar_t* kInternalB = L"WOXBUDAMFLOC";
constexpr const wchar_t* kModuleObject = L"KDNETTRINKW_PTR";

// What CDeskLog keeps. The mutex guards both the lines and the file name, because lines may come
// from more than one thread.
struct LogState {
  std::mutex mutex;
  std::vector<CString> lines;
  CString file;
};

LogState& logState() {
  static LogState s;
  return s;
}

// Seconds counted by AutoSaveTick since the last restore point. It is kept outside the class so
// that the free function ResetAutoSaveCounter can clear it.
int g_autoSaveCounter = 0;

// An argument "Name=value" of the command line; false when none.
bool ArgumentValue(const std::vector<CString>& arguments, const wchar_t* name, CString& value) {
  // The equals sign belongs to the prefix, so looking for "Edition" does not hit "EditionX=1". One
  // leading '-' or '/' is skipped and case is ignored; the first match wins, and "Edition=" alone
  // returns true with an empty value.
  const CString prefix = CString(name) + L"=";
  for (const CString& a : arguments) {
    CString text = a;
    if (!text.IsEmpty() && (text[0] == L'-' || text[0] == L'/')) text = text.Mid(1);
    if (text.Left(prefix.GetLength()).CompareNoCase(prefix) == 0) {
      value = text.Mid(prefix.GetLength());
      return true;
    }
  }
  return false;
}

// True for folders as well as files.
bool PathExists(const CString& path) { return ::GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

// ---- log

void CDeskLog::Line(const CString& text) {
  // One lock spans the list, the logger and the file, so the lines stand in the same order in all
  // three.
  LogState& s = logState();
  std::lock_guard lock(s.mutex);
  s.lines.push_back(text);
  CLogger::Log(text);
  if (!s.file.IsEmpty()) {
    // Opened and closed for each line, so what has been logged is already handed to the system if
    // the program ends abruptly. When the file cannot be opened the line is still in the list and
    // the logger.
    if (FILE* f = std::fopen(AfxNativePath(s.file).c_str(), "a")) {
      const std::string line = afx::EncodeUtf8(text.str()) + "\n";
      std::fwrite(line.data(), 1, line.size(), f);
      std::fclose(f);
    }
  }
}

// Refers to the live list, not to a snapshot: the next Line or Clear changes it.
const std::vector<CString>& CDeskLog::Lines() { return logState().lines; }

void CDeskLog::SetFile(const CString& path) {
  std::lock_guard lock(logState().mutex);
  logState().file = path;
}

// Forgets the file name as well; later lines go to the list and the logger until SetFile is called
// again.
void CDeskLog::Clear() {
  std::lock_guard lock(logState().mutex);
  logState().lines.clear();
  logState().file.Empty();
}

void ResetAutoSaveCounter() { g_autoSaveCounter = 0; }

// ---- switches and editions

DeskSwitches ParseDeskSwitches(const std::vector<CString>& arguments) {
  DeskSwitches s;
  for (const CString& a : arguments) {
    const bool switchChar = !a.IsEmpty() && (a[0] == L'-' || a[0] == L'/' || a[0] == L'\\');
    // The named arguments are read on their own.
    CString named = switchChar ? a.Mid(1) : a;
    // Skipped here because InitInstance fetches them through ArgumentValue; otherwise
    // "Edition=..." without a switch character would land in `rest` and be taken for a file to
    // open.
    if (named.Left(8).CompareNoCase(L"Edition=") == 0 || named.Left(14).CompareNoCase(L"AutoConnectTo=") == 0) continue;
    // An argument that begins with a slash but exists on disk is a path and not a switch, so it
    // stays with the rest for the standard parser.
    if (!switchChar || PathExists(a)) {
      s.rest.push_back(a);
      continue;
    }
    const CString text = a.Mid(1);
    // A lone switch character gives letter 0, which matches none of the branches below.
    const wchar_t letter = static_cast<wchar_t>(towupper(text.IsEmpty() ? 0 : text[0]));
    // Three letters are enough and case is ignored: "-deb" and "/Debug" both switch debugging on.
    if (letter == L'D' && text.GetLength() >= 3 && towupper(text[1]) == L'E' && towupper(text[2]) == L'B') {
      s.debug = true;
    } else if (letter == kInternalA[0] && text == kInternalA) {
      s.internalA = true;
    } else if (letter == kInternalB[0]) {
      // Case counts here and the whole text must match, unlike the debug switch. The second mode
      // brings the first with it, so internalB is never set alone.
      if (text == kInternalB) s.internalA = s.internalB = true;
    } else if (letter != L'D' && a.Find(L"BETACODE:") >= 0) {
      // The names start 9 characters after the match, the length of "BETACODE:".
      // "-BETACODE:ONE:TWO" gives ONE and TWO.
      const CString names = a.Mid(a.Find(L"BETACODE:") + 9);
      int start = 0;
      while (start <= names.GetLength()) {
        int colon = names.Find(L':', start);
        if (colon < 0) colon = names.GetLength();
        const CString name = names.Mid(start, colon - start);
        // An empty name ends the list: "ONE::TWO" yields ONE only, and a colon at the end adds
        // nothing.
        if (name.IsEmpty()) break;
        s.betaCodes.push_back(name);
        start = colon + 1;
      }
    }
  }
  return s;
}

bool EditionVersionAccepted(const CString& edition, const CString&, int versionNumber) {
  // An edition without a number counts as 21. So 0 and 21 are accepted for every edition, 20 only
  // for the two browser editions.
  const int number = versionNumber == 0 ? 21 : versionNumber;
  // The catalogue-browser editions accept the version before too.
  if (edition.CompareNoCase(L"VexaroCADBrowser") == 0 || edition.CompareNoCase(L"VexaroCBStudents") == 0)
    return number == 20 || number == 21;
  return number == 21;
}

// ---- application

CVexaroHTApp::CVexaroHTApp() : CWinApp(L"deskapp") {
  // OnIdle reads the time through this function and not directly, so the clock can be replaced.
  m_clock = [] { return static_cast<unsigned long long>(AfxGetVirtualTime()); };
}

// The order is deliberate. The splash sink captures this object and must go first; m_pMainWnd is
// cleared before the frame it points to is deleted; the template, through which Document() is
// answered, goes after the frame. The global is cleared only if it still names this object.
CVexaroHTApp::~CVexaroHTApp() {
  deskhost::SetSplashText(nullptr);
  delete m_watch;
  if (m_frame) {
    if (m_pMainWnd == m_frame) m_pMainWnd = nullptr;
    delete m_frame;
  }
  delete m_template;
  if (htGlobalData.application == this) htGlobalData.application = nullptr;
}

// Null until step 19 of the start has created the template, so code that can run earlier must test
// the result.
CVexaroHTDoc* CVexaroHTApp::Document() const {
  return m_template ? static_cast<CVexaroHTDoc*>(m_template->GetDocument()) : nullptr;
}

void CVexaroHTApp::Step(int n, const wchar_t* what) {
  CString line;
  line.Format(L"Start %d: %s", n, what);
  CDeskLog::Line(line);
}

// The desktop's start in its numbered steps: base libraries, translation, look, edition, switches,
// main frame, CAD host and modules, command line; FALSE where a step cannot go on.
BOOL CVexaroHTApp::InitInstance() {
  const CString program = vxInstall::GetProgramFolder();
  Step(1, L"Wartecursor, COM");
  // Step 2: the base libraries through the one loader.
  for (const wchar_t* lib : {L"corebase_100x32.dll", L"namedreg_100x32.dll"}) {
    // Shown without translation, because the translation is only set up after this loop.
    if (!LoadLibraryFromFolder(lib, nullptr, CString(), false)) {
      AfxMessageBox(CString(L"\nError loading module: ") + lib, MB_ICONERROR);
      Step(2, L"Basisbibliothek fehlt");
      return FALSE;
    }
  }
  Step(2, L"Basisbibliotheken geladen");
  // Has to come before the first DeskText call, which is the message for an unreadable edition in
  // step 8.
  SetDeskTranslation(CTranslationManager::GetInstance()->AddModule(nullptr));
  Step(3, L"Übersetzung");
  // Makes the C library read and write numbers with a decimal point whatever the user's region is;
  // with a German setting 1.5 would otherwise be printed as "1,5".
  std::setlocale(LC_NUMERIC, "C");
  htGlobalData.InitFolders();
  // Stays set for the whole start and ends with AppIsInitiating(false) after step 44.
  htGlobalData.initiating = true;
  Step(4, L"calcbase, Zahlenformat C");
  Step(5, L"OLE");
  CHtVisualManager::Install();
  {
    // Every kind of tool tip: no balloon, bold label, description, no icon, rounded corners,
    // separator, the look's theme, descriptions 200 pixels wide; gradient and colours the defaults.
    CMFCToolTipInfo tips;
    tips.m_bBalloonTooltip = FALSE;
    tips.m_bBoldLabel = TRUE;
    tips.m_bDrawDescription = TRUE;
    tips.m_bDrawIcon = FALSE;
    tips.m_bRoundedCorners = TRUE;
    tips.m_bDrawSeparator = TRUE;
    tips.m_bVislManagerTheme = TRUE;
    tips.m_nMaxDescrWidth = 200;
    CTooltipManager::SetTooltipParams(AFX_TOOLTIP_TYPE_ALL, RUNTIME_CLASS(CToolTipCtrl), &tips);
  }
  Step(6, L"Steuerelemente, Tooltips");
  htGlobalData.programDate = ReadFileStamp(GetModuleLongPath(nullptr)).time;
  Step(7, L"Programmdatum");

  // Step 8: the edition.
  CString editionText, editionFile;
  bool editionRead = false;
  // An edition given as an argument wins over the installed file. editionFile then stays empty, so
  // no edition values are applied in step 9.
  if (ArgumentValue(m_arguments, L"Edition", editionText)) {
    editionRead = Edition::ReadFromString(editionText);
  } else {
    editionFile = Edition::GetEditionFileName(htGlobalData.installFolder);
    // Prefers a sibling made for RealDwg: "a.ppx" becomes "a_RealDwg.ppx" when that file exists. A
    // name with neither extension comes out of both replacements unchanged and is kept.
    CString variant = editionFile;
    variant.Replace(L".ppx", L"_RealDwg.ppx");
    variant.Replace(L".ppd", L"_RealDwg.ppd");
    if (variant != editionFile && PathExists(variant)) editionFile = variant;
    editionRead = Edition::LoadData(editionFile, Edition::AddWorkspaceSuffix(L"LastSpEditionSel21"));
  }
  if (!editionRead) {
    CDeskLog::Line(L"Edition: " + Edition::GetLastError());
    AfxMessageBox(DeskText(L"Fehler beim Initialisieren des Programms.\nProgramm wird beendet"), MB_ICONERROR);
    return FALSE;
  }
  Step(8, L"Edition " + Edition::GetName());
  CLocalizer::instance()->SetEditionData(Edition::GetName(), Edition::GetVersionName());
  // Has its counterpart in ExitInstance, where Restore takes the values back.
  if (!editionFile.IsEmpty()) m_editionValues.Apply(editionFile);
  Step(9, L"Editionsdaten");
  if (!EditionVersionAccepted(Edition::GetName(), Edition::GetVersionName(), Edition::GetVersionNumber())) {
    Step(10, L"Versionsnummer nicht angenommen");
    return FALSE;
  }
  Step(10, L"Versionsnummer");
  // Two stores are switched to the edition's name here, the project's own registry helper and,
  // with SetRegistryKey below, the framework's profile functions. This must precede the first read
  // of settings, such as the recent files in step 18.
  CRegUtil::setRegistryKey(kCompany, Edition::GetName());
  // The framework's name is kept to be put back at exit.
  m_previousAppNamePointer = m_pszAppName;
  // A heap copy, because the edition's string may not outlive its use here. ExitInstance frees it
  // and puts the kept pointer back.
  m_pszAppName = _tcsdup(Edition::GetName().GetString());
  // The module state holds its own pointer to the name; left alone it would still show the old
  // one.
  GetModuleState()->m_lpszCurrentAppName = m_pszAppName;
  SetRegistryKey(kCompany);
  Step(11, L"Registrierschlüssel");
  Step(12, L"Protokoll");

  // Step 13: the switches; each use of a hidden one is logged.
  const DeskSwitches switches = ParseDeskSwitches(m_arguments);
  // ORed, so debugging that was already on is not switched off by a start without the switch.
  htGlobalData.debug = htGlobalData.debug || switches.debug;
  if (switches.debug) CDeskLog::Line(L"Schalter: DEB");
  if (switches.internalA) {
    m_internalA = true;
    CDeskLog::Line(L"Schalter: interner Modus A");
  }
  if (switches.internalB) {
    m_internalB = true;
    CDeskLog::Line(L"Schalter: interner Modus B");
  }
  for (const CString& code : switches.betaCodes) {
    BetaCode::Add(code);
    CDeskLog::Line(L"Schalter: BETACODE " + code);
  }
  Step(13, L"Schalter");
  htGlobalData.application = this;
  Step(14, L"Anwendung an calcbase");
  Step(15, L"Lokalisierung, Sprachfilter");
  Step(16, L"Region");
  Step(17, L"Sprachen");
  // Reads from the registry key of step 11, so it cannot move further up.
  m_recent.ReadList();
  Step(18, L"Zuletzt benutzte Dateien");
  // From here on Document() finds a document; the later steps use its result without a test.
  m_template = new CHtSingleDocTemplate(kDocResource, new CVexaroHTDoc);
  m_template->LoadTemplate();
  Step(19, L"Dokumentvorlage");
  LoadStyleList();
  LoadSettings();
  Step(20, L"Stile und Einstellungen");

  // Step 21: the main frame and the first document.
  OnCmdMsg(kCmdFileNew, 0, nullptr, nullptr);
  // The command above creates the frame and sets m_pMainWnd only when the window could be created.
  // Its return value is not used, so a missing main window is the sign of failure.
  if (!m_pMainWnd) {
    Step(21, L"kein Hauptfenster");
    return FALSE;
  }
  Step(21, L"Hauptfenster und erstes Dokument");
  m_frame->BuildMainToolBar();
  Step(22, L"Werkzeugleiste");
  m_frame->ShowWorkbench(m_showWorkbench != 0);
  Step(23, L"Arbeitsbereich");
  {
    CLocalizer* localizer = CLocalizer::instance();
    if (CHtVisualManager* look = CHtVisualManager::Get())
      look->SetProgramLogo(localizer->GetLocalizedFileEx(htGlobalData.installFolder + L"ProgrammLogo.png"));
    CString image = localizer->GetLocalizedFileEx(htGlobalData.installFolder + L"Splash.bmp");
    // Splash.bmp is preferred and Splash.png is the fallback. Without either the start simply runs
    // without a picture.
    if (!PathExists(image)) image = localizer->GetLocalizedFileEx(htGlobalData.installFolder + L"Splash.png");
    if (PathExists(image)) {
      m_splash.SetImage(image);
      m_splash.SetMinShowTime(0);
      m_splash.Show();
      // The sink captures this object and writes to m_splash, so it is removed in step 43 before
      // the splash window is destroyed, and again in the destructor for a start that ended early.
      deskhost::SetSplashText(
          [this](const CString& text, const CString& name) { m_splash.SetText(DeskText(text) + name); });
    }
  }
  Step(24, m_splash.IsWindowVisible() ? L"Logo und Startbild" : L"Logo, kein Startbild");
  Step(25, L"Sprachen geprüft");
  Step(26, L"Online-Nutzung");
  Step(27, L"Katalogverwaltung");
  {
    const CString root = vxInstall::GetInstallRoot();
    m_helpPath = root + htGlobalData.language + L"_Help\\";
    // Without a folder for the current language the general "Help\" folder is used, and this one
    // is not tested.
    if (::GetFileAttributes(m_helpPath) == INVALID_FILE_ATTRIBUTES) m_helpPath = root + L"Help\\";
    // The framework's pointer is kept the first time only, so a repeated run would not overwrite
    // it with our own path.
    if (!m_helpPathSet) m_previousHelpPath = m_pszHelpFilePath;
    m_helpPathSet = true;
    // Points into m_helpPath's buffer: m_helpPath must stay unchanged while the framework uses
    // this pointer. ExitInstance puts the old one back.
    m_pszHelpFilePath = m_helpPath.GetString();
    tools::SetHelpFolder(m_helpPath);
  }
  Step(28, L"Hilfeordner");

  // Step 29: the CAD host and the CAD-side libraries. The host keeps the
  // installation's CAD edition, whatever the desktop's edition is.
  const char* cadEdition = std::getenv("VX_EDITION");
  // A variable that is set but empty counts as not set.
  CTqmWrapper::SetHostEdition(cadEdition && *cadEdition ? CString(afx::NarrowToWide(cadEdition).c_str())
                                                        : CString(L"VexaroKD"));
  // Before the library loads below, because most of those libraries go into this host. The result
  // does not stop the start; it tells ExitInstance whether there is a host to shut down.
  m_hostStarted = HostBridgeInterface::initHostBridge(true, program);
  if (m_withModules) deskhost::LoadCadSideModules(program);
  Step(29, L"CAD-Host und CAD-Module");
  // Registers the modules only. InitModules further down starts them, after the master data item
  // has been added.
  if (m_withModules) deskhost::LoadCalculationModules(program, Document()->Project());
  m_splash.SetText(DeskText(L"Module werden initialisiert ..."));
  {
    // The master data of the desktop itself, a sub-module of its own.
    CHtModuleItem masterData;
    masterData.caption = DeskText(L"Stammdaten") + L"\n" + DeskText(L"Baustoffe/Variablen");
    masterData.shortName = DeskText(L"Stammdaten");
    // The same key is used for the view below, and that is what ties the project form to this
    // item.
    masterData.key = 65696;
    masterData.root = &Document()->Project().GetMasterTableRoot();
    masterData.image = 4073;
    m_frame->Workbench().AddModuleItem(&masterData);
    // No module supplies views of the project element: the project form is
    // the desktop's own view of it (the page "Projektdaten").
    CProjekt& project = Document()->Project();
    CProEleViewParam& form = project.AddViewParam(masterData.key, project.Root().GetType());
    // Filled in only while the view has neither a class nor sub-pages, so a view that is already
    // defined is left as it is.
    if (!form.viewClass && form.subPages.empty()) {
      form.label = DeskText(L"Projektdaten");
      form.viewClass = RUNTIME_CLASS(CProjektView);
    }
  }
  deskhost::InitModules(Document()->Project());
  // The modules that registered their items at their start get their buttons.
  for (CHtModuleItem* item : CHtModuleRegistry::instance().items()) m_frame->Workbench().AddModuleItem(item);
  htRunCallback(kHtCallbackBuildOutput);
  Step(30, L"Berechnungsmodule");
  m_frame->ShowOutputPane(m_showOutputPane != 0);
  Step(31, L"Ausgabeleiste");
  cadlink::SetStartCommand(L"ALL", L"-LSEXX\r");
  cadlink::SetUseAcad2k(htGlobalData.cadSettings.GetIntLeafValue(nullptr, L"acUseAcad2k"));
  Step(32, L"cadlink");
  StartHintWindow(m_frame);
  Step(33, L"Hinweisfenster");
  {
    CString why;
    // With m_serveClients off the server is not even tried and `why` stays empty, so nothing
    // further is logged.
    const bool serving = m_serveClients && automation::StartProgramServer(why);
    Step(34, serving ? L"Automatisierungsserver" : L"kein Automatisierungsserver");
    // The reason is worth a line only where a server name is configured; without one a missing
    // server is the normal case.
    if (!why.IsEmpty() && !namedreg::GetNamedString(L"SFTR_COM_SERVER_NAME", L"").IsEmpty())
      CDeskLog::Line(L"Automatisierungsserver: " + why);
  }

  // Steps 35-38: the command line.
  CCommandLineInfo info;
  // Parses what ParseDeskSwitches left over and not the full command line.
  AfxParseCommandLine(info, switches.rest);
  Step(35, L"Befehlszeile");
  // The automation object's registry entries, at a plain start.
  const CString serverName = namedreg::GetNamedString(L"SFTR_COM_SERVER_NAME", L"");
  const CString serverClsid = namedreg::GetNamedString(L"SFTR_COM_SERVER_CLSID", L"");
  // A start made by a COM client, embedded or automated, leaves the registry alone; both name and
  // class id must be configured.
  if (!serverName.IsEmpty() && !serverClsid.IsEmpty() && !info.m_bRunEmbedded && !info.m_bRunAutomated) {
    CString why;
    if (info.m_nShellCommand == CCommandLineInfo::AppUnregister) {
      const bool removed = automation::UnregisterServer(serverName, serverClsid, why);
      CDeskLog::Line(removed ? L"Automatisierung abgemeldet" : L"Automatisierung nicht abgemeldet");
    } else {
      const bool entered = automation::RegisterServer(serverName, serverClsid, GetModuleLongPath(nullptr), why);
      CDeskLog::Line(entered ? L"Automatisierung eingetragen" : L"Automatisierung nicht eingetragen");
    }
    // A failed entry or removal is logged and does not stop the start.
    if (!why.IsEmpty()) CDeskLog::Line(L"Automatisierung: " + why);
  }
  if (info.m_nShellCommand == CCommandLineInfo::AppUnregister) {
    Step(38, L"abgemeldet");
    return FALSE;
  }
  // A backup left by an exception takes precedence over a file named on the command line. This
  // stands before the existence test so that the substituted name passes through the same steps.
  if (!m_exceptionBackup.IsEmpty() && PathExists(m_exceptionBackup)) {
    info.m_nShellCommand = CCommandLineInfo::FileOpen;
    info.m_strFileName = m_exceptionBackup;
  }
  Step(36, L"Sicherung nach Ausnahme");
  // A missing file is reported and turned into a new project. A file that exists but cannot be
  // opened, or that the user declines to open, ends the start below.
  if (info.m_nShellCommand == CCommandLineInfo::FileOpen && !PathExists(info.m_strFileName)) {
    CString text;
    text.Format(DeskText(L"Datei %s ist nicht vorhanden.").GetString(), info.m_strFileName.GetString());
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    CDeskLog::Line(text);
    info.m_nShellCommand = CCommandLineInfo::FileNew;
    info.m_strFileName.Empty();
  }
  Step(37, L"Datei der Befehlszeile");
  if (info.m_nShellCommand == CCommandLineInfo::FileOpen && !OpenDocumentFile(info.m_strFileName)) {
    Step(38, L"Öffnen fehlgeschlagen");
    return FALSE;
  }
  Step(38, info.m_nShellCommand == CCommandLineInfo::FileOpen ? L"Projekt geöffnet" : L"neues Projekt");
  m_frame->Workbench().RebuildTrees();
  m_frame->OnUpdateFrameTitle(TRUE);
  m_frame->DragAcceptFiles(TRUE);
  m_frame->BuildStyleMenu();
  m_frame->RelabelStructureMenus();
  {
    // Uses the help folder found in step 28. Whether any alias was read is kept in m_helpAliases,
    // which QueryEditionFeature returns for feature bit 0x80.
    ProgramHelpAliases().Load(m_helpPath, CLocalizer::instance()->GetEditionName(), htGlobalData.debug);
    m_helpAliases = !ProgramHelpAliases().IsEmpty();
  }
  Step(39, L"Menüs");
  CString connect;
  if (ArgumentValue(m_arguments, L"AutoConnectTo", connect)) {
    // -1 stands for "not understood", so a given number of -1 is treated as unreadable as well.
    int number = -1;
    for (const wchar_t* kind : {L"Revit", L"AutoCAD"}) {
      const CString k(kind);
      // One character of any kind may separate name and number: "Revit:7" and "Revit 7" both give
      // 7. The length test demands at least one character after it, so "Revit" or "Revit:" is not
      // understood.
      if (connect.Left(k.GetLength()) == k && connect.GetLength() > k.GetLength() + 1) {
        const CString digits = connect.Mid(k.GetLength() + 1);
        // SpanIncluding returns the leading run of permitted characters; only when that is the
        // whole text is it converted.
        if (!digits.IsEmpty() && digits.SpanIncluding(L"-0123456789") == digits) number = _wtoi(digits);
      }
    }
    // The two CheckViewData calls form a pair around the connection: when the first answers false,
    // nothing is connected and the second is not made.
    if (number != -1 && m_frame->CheckViewData(true)) {
      if (cadlink::IsConnected())
        cadlink::Reconnect();
      else
        cadlink::Connect(1, number, 0);
      m_frame->CheckViewData(false);
    }
    if (number == -1) CDeskLog::Line(L"AutoConnectTo nicht verstanden: " + connect);
  }
  Step(40, L"AutoConnectTo");
  m_frame->ChangeTabInfoCount(0x4000, 1);
  m_frame->ChangeTabInfoCount(0, 1);
  // Comes after InitModules, which rebuilds the flag word from the modules' flags; cleared
  // earlier, the bit could come back.
  Document()->Project().m_flags &= ~0x10u;
  Step(41, L"Arbeitsbereichsseiten");
  const int lastException = static_cast<int>(GetProfileInt(L"Settings", L"lastException", 0));
  // Cleared as soon as it is read, so the restore page is offered once and the next start opens
  // normally unless the mark is set again.
  WriteProfileInt(L"Settings", L"lastException", 0);
  m_frame->RecountVisiblePageButtons();
  if (lastException) {
    m_frame->ChangeTabInfoCount(0x8000, 1);
    // The list of saved projects is built on demand; the tree below is rebuilt from its root and
    // needs the list to be there.
    if (!CAutoSavePrj::instance().IsBuilt()) CAutoSavePrj::instance().rebuildChilds();
    // The restore page lists the saved projects afresh.
    if (CHtElementTree* tree = m_frame->Workbench().GetTreeOfElement(CAutoSavePrj::instance().GetRoot()))
      tree->RebuildFromRoot();
    m_frame->ActivatePage(0x8000);
  } else {
    m_frame->ActivatePage(0);
  }
  Step(42, lastException ? L"Wiederherstellung nach Absturz" : L"Startseite");
  m_splash.SetText(L"");
  m_splash.Hide();
  // Before DestroyWindow, so that no progress line can reach a window that is gone.
  deskhost::SetSplashText(nullptr);
  if (m_splash.GetSafeHwnd()) m_splash.DestroyWindow();
  Step(43, L"Startbild ausgeblendet");
  // The announcements are collected on a worker; what it finds reaches the
  // main window as a posted message, and the dialog runs on this thread.
  SetAnnouncementWindow(m_frame->GetSafeHwnd());
  // The window was handed over just above, so that a result found at once already has a receiver.
  if (m_watchAnnouncements) LiveAnnouncement::InitNotification(&PostAnnouncement);
  Step(44, L"Ankündigungen");
  // Everything above ran with the initiating mark set; code that behaves differently during the
  // start sees the normal state from here.
  HT_GLOBAL_DATA::AppIsInitiating(false);
  Step(45, L"Start beendet");
  if (BetaCode::Check(L"QUIMBRAT")) {
    Document()->OnCloseDocument();
    Step(46, L"QUIMBRAT: Dokument geschlossen");
  } else {
    Step(46, L"QUIMBRAT aus");
  }
  Step(47, L"bereit");
  return TRUE;
}

// Undoes InitInstance and must cope with a start that stopped half-way, which is why the host, the
// application name, the help path and the document are each tested first.
int CVexaroHTApp::ExitInstance() {
  auto step = [](int n, const wchar_t* what) {
    CString line;
    line.Format(L"Ende %d: %s", n, what);
    CDeskLog::Line(line);
  };
  // Saved at the very beginning, while the document is still there and the framework still carries
  // the edition's name; that name is put back in step 9.
  m_recent.WriteList();
  if (Document()) SaveSettings();
  step(1, L"Dateiliste und Einstellungen gespeichert");
  step(2, L"matdb beendet");
  if (CVexaroHTDoc* doc = Document()) {
    CProjekt& project = doc->Project();
    // The modules end while the CAD host is still running; it is shut down in step 6.
    for (int i = 0; i < project.GetModuleCount(); ++i) project.GetModule(i)->EndModule();
  }
  step(3, L"Module beendet");
  delete m_watch;
  // Set to null because the destructor deletes the watch as well.
  m_watch = nullptr;
  SetAnnouncementWindow(nullptr);
  htGlobalData.application = nullptr;
  step(4, L"Änderungsüberwachung geschlossen");
  step(5, L"Katalogverwaltung freigegeben");
  if (m_hostStarted) HostBridgeInterface::uninitHostBridge();
  // Cleared so that a second call does not shut the host down again.
  m_hostStarted = false;
  step(6, L"CAD-Host beendet");
  step(7, L"Bibliotheksverwaltung beendet");
  htGlobalData.projectState = 0;
  CMFCVisualManager::DestroyInstance();
  step(8, L"Projektzustand 0");
  if (m_previousAppNamePointer) {
    // Frees the copy made in step 11 of the start. Without a kept pointer no copy was made, and
    // freeing the framework's own string would be wrong; hence the test above.
    std::free(const_cast<wchar_t*>(m_pszAppName));
    m_pszAppName = m_previousAppNamePointer;
    GetModuleState()->m_lpszCurrentAppName = m_pszAppName;
    m_previousAppNamePointer = nullptr;
  }
  if (m_helpPathSet) {
    m_pszHelpFilePath = m_previousHelpPath;
    m_helpPathSet = false;
  }
  step(9, L"Anwendungsname und Hilfepfad zurückgesetzt");
  automation::StopProgramServer();
  m_editionValues.Restore();
  step(10, L"Automatisierungsserver");
  StopHintWindow();
  CTooltipManager::Reset();
  CDeskLog::Line(L"Stop");
  step(11, L"Protokoll beendet");
  return 0;
}

// Watches for changes to the project file, at most about three times a second. After a pass at
// 1000 ms a call at 1200 ms returns FALSE at once and one at 1333 ms goes through; m_idleSeen lets
// the very first call pass. TRUE asks the framework for more idle time.
BOOL CVexaroHTApp::OnIdle(LONG) {
  const unsigned long long now = m_clock();
  if (m_idleSeen && now - m_lastIdle < kIdleGateMs) return FALSE;
  m_idleSeen = true;
  m_lastIdle = now;
  CVexaroHTDoc* doc = Document();
  // The notification covers the whole folder, so a signal may come from another file. Only a
  // changed time stamp of the project file itself leads to the question.
  if (m_watch && doc && m_watch->IsSignalled()) {
    const CString path = doc->GetPathName();
    if (!path.IsEmpty()) {
      const FileStamp stamp = ReadFileStamp(path);
      CProjekt& project = doc->Project();
      if (stamp.time != project.m_fileTime) {
        // Stored before the question is asked, so one change is asked about once, even when the
        // user answers No.
        project.m_fileTime = stamp.time;
        project.m_fileSize = stamp.size;
        if (AfxMessageBox(DeskText(L"Projektdatei wurde verändert. Wollen Sie neu laden?"),
                          MB_YESNO | MB_ICONQUESTION) == IDYES) {
          // `path` is a copy, so emptying the document's path does not lose the name needed for
          // reopening.
          doc->SetPathName(L"");
          OpenDocumentFile(path);
        }
      }
    }
    // Tested and read afresh: reopening goes through StartProjectWatch, which deletes the old
    // watch and sets a new one. Without rearming, later changes would not be signalled.
    if (m_watch) m_watch->Rearm();
  }
  return TRUE;
}

// Opens the notification on the folder of the file; OnIdle compares the stamp to find out whether
// the file itself was meant. A path without a backslash is used as the folder as it stands.
bool CVexaroHTApp::StartProjectWatch(const CString& path) {
  // An earlier notification is closed first.
  delete m_watch;
  m_watch = new CAfxChangeNotification;
  const int slash = path.ReverseFind(L'\\');
  const CString folder = slash > 0 ? path.Left(slash) : path;
  return m_watch->Open(folder);
}

CDocument* CVexaroHTApp::OpenDocumentFile(LPCTSTR pathText) {
  const CString path(pathText ? pathText : L"");
  CVexaroHTDoc* doc = Document();
  // Only the file name is searched, so a dot in a folder name is not taken for an extension. The
  // last dot counts: "a.b.txt" gives "txt". A null path ends up with an empty extension.
  const CString extension = afx::PathFileName(path).Find(L'.') >= 0
                                ? afx::PathFileName(path).Mid(afx::PathFileName(path).ReverseFind(L'.') + 1)
                                : CString();
  // A file that is not a project is offered to the modules as an "OpenFile" action and the current
  // document stays open. Without an extension there is no action, just the current document or,
  // when there is none, a new one.
  if (extension.CompareNoCase(CVexaroHTDoc::Extension()) != 0) {
    if (!extension.IsEmpty()) {
      CNode action(L"Action");
      action.AddLeaf(L"command", L"OpenFile");
      action.AddLeaf(L"targetModule", L"0");
      CNode* data = action.AddChild(L"ActionData");
      data->AddLeaf(L"filePath", path);
      data->AddLeaf(L"fileExtension", extension);
      CString text;
      action.WriteToString(text, true, true, true, 0, L':');
      htCallAction(text);
      CDeskLog::Line(L"Datei an die Module: " + path);
    }
    if (doc) return doc;
    return m_template && m_template->OpenDocumentFile(nullptr) ? Document() : nullptr;
  }
  if (m_frame) m_frame->ActivateFirstPage();
  const CString lock = LockFilePath(path);
  // This process's own lock asks nothing; one left by a process of this host
  // that has ended is taken over with a note.
  const bool own = doc && doc->OwnsLock() && doc->LockPath() == lock;
  CString stale;
  // A stale lock is removed here, so the test below no longer finds it and the user is not asked.
  if (PathExists(lock) && !own && IsStaleLock(lock, stale)) {
    CDeskLog::Line(stale);
    ::DeleteFile(lock);
  }
  if (PathExists(lock) && !own) {
    CString question;
    question.Format(
        DeskText(L"Die Datei %s wird z.Z. durch: %s bearbeitet.\nSoll sie trotzdem geöffnet werden?").GetString(),
        path.GetString(), ReadLockFile(lock).GetString());
    // No is the default: a batch run never takes another user's project.
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return nullptr;
    ::DeleteFile(lock);
  }
  CDocument* opened = m_template ? m_template->OpenDocumentFile(path) : nullptr;
  // Up to here nothing has been changed for the new file, apart from a removed lock: after a
  // failed open the earlier watch, the recent files and the project state are as before.
  if (!opened) return nullptr;
  // Uses the path the document ended up with, the one OnIdle will compare. The old watch is
  // replaced in the call.
  StartProjectWatch(opened->GetPathName());
  m_recent.Add(path);
  htGlobalData.projectState = 1;
  CStListeManager::setNeedToRecalc();
  if (m_frame) {
    m_frame->ShowMainView();
    m_frame->Workbench().RebuildTrees();
    m_frame->OnUpdateFrameTitle(TRUE);
    // Posted and not sent, so the command runs from the message loop after this function has
    // returned and the open is complete.
    m_frame->PostMessage(WM_COMMAND, kCmdAfterOpen);
  }
  return opened;
}

BOOL CVexaroHTApp::ReloadWindowPlacement(CWnd* frame) {
  if (!frame) return FALSE;
  const CString placement = GetProfileString(L"Settings", L"WindowPlacement", L"");
  // Without a stored placement the frame is told to take its default size; with one, nothing is
  // sent.
  if (placement.IsEmpty()) frame->SendMessage(WM_COMMAND, kCmdDefaultSize);
  return TRUE;
}

// With an interval of 300 and ticks of 60 seconds the fifth tick posts the request and the count
// starts again at 0. Time counts even while the project is unchanged, so the first change after a
// long pause can be saved at the next tick. An interval of 0 switches this off.
bool CVexaroHTApp::AutoSaveTick(int seconds) {
  if (m_autoSaveInterval == 0) return false;
  g_autoSaveCounter += seconds;
  CVexaroHTDoc* doc = Document();
  if (!doc || !doc->IsModified()) return false;
  if (g_autoSaveCounter < m_autoSaveInterval) return false;
  // Posted, so the restore point is made from the message loop and not inside the timer's call.
  if (m_pMainWnd) m_pMainWnd->PostMessage(kMsgRestorePoint);
  g_autoSaveCounter = 0;
  return true;
}

bool CVexaroHTApp::QueryEditionFeature(unsigned editionMask, unsigned featureMask) {
  bool answer = false;
  if (featureMask) {
    if (featureMask & 0x3) answer = true;
    // Replaces the answer from the line above instead of adding to it: 0x81 answers m_helpAliases
    // alone.
    if (featureMask & 0x80) answer = m_helpAliases;
  }
  const CString version = Edition::GetVersionName();
  if (editionMask & 0x8000000) {
    // No partner editions are configured.
  }
  // The first listed bit that is set decides and the rest are not looked at: for 0x6 the test for
  // 0x2 runs and 0x4 is ignored. The order is the listed one, not the numeric one. A true from the
  // feature mask is kept, since this loop can only set the answer.
  for (unsigned bit : {0x1u, 0x2u, 0x4u, 0x1000u, 0x10u, 0x20000u, 0x40000u, 0x2000u}) {
    if (!(editionMask & bit)) continue;
    if (bit == 0x1 && version == L"VexaroOT") answer = true;
    if (bit == 0x2 && version == L"VexaroOT" && Edition::Is(L"VexaroQuintar")) answer = true;
    if (bit == 0x4 && version == L"VexaroSP") answer = true;
    break;
  }
  return answer;
}

// The application's commands by number (editions, files, exit, printing); a command nobody else handles
// goes to the modules.
BOOL CVexaroHTApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  CVexaroHTDoc* doc = Document();
  // The numbers 1724 to 1741 are queries between parts of the program that borrow the command
  // route. For them nCode, pExtra and pHandlerInfo carry arguments or a place for the result and
  // do not have the framework's meaning, so each case must read them as its caller packed them.
  switch (nID) {
    case 1724:
      // The edition mask travels in nCode and the feature mask in the pointer's own value; pExtra
      // is not dereferenced here.
      return QueryEditionFeature(static_cast<unsigned>(nCode),
                                 static_cast<unsigned>(reinterpret_cast<uintptr_t>(pExtra)));
    case 1725: return FALSE;
    case 1726:
      if (doc) {
        CProjekt& project = doc->Project();
        for (int i = 0; i < project.GetModuleCount(); ++i)
          if (project.GetModule(i) == pExtra) {
            project.RemoveModuleAt(i);
            // Leaves the loop at once, because the list has just become shorter and the positions
            // behind the removed module have moved.
            break;
          }
      }
      return TRUE;
    case 1727: return m_internalA;
    case 1733: return m_internalB;
    case 1739:
      if (pExtra) *static_cast<HCURSOR*>(pExtra) = nullptr;
      return TRUE;
    case 1729: {
      const CProEleViewParam* shown = m_frame ? m_frame->ModuleTabs().CurrentViewParam() : nullptr;
      // The key is delivered through pExtra, 0 when no view is shown. The return value is FALSE
      // even then, so a caller has to look at the number.
      if (pExtra) *static_cast<unsigned*>(pExtra) = shown ? shown->moduleKey : 0;
      return FALSE;
    }
    case 1732: {
      // Answers only while the frame is the main window; in that case the result slot is left
      // untouched.
      if (!m_frame || AfxGetMainWnd() != m_frame) return FALSE;
      if (pExtra) {
        void*& object = *static_cast<void**>(pExtra);
        // Set to null first, so the caller reads null and not an old pointer when no view is
        // shown.
        object = nullptr;
        if (const CProEleViewParam* shown = m_frame->ModuleTabs().CurrentViewParam())
          object = htGetModuleData(htFindElement(static_cast<unsigned>(nCode)), shown->moduleKey);
      }
      return TRUE;
    }
    case 1738:
      if (m_frame)
        if (const CProEleViewParam* shown = m_frame->ModuleTabs().CurrentViewParam()) {
          m_frame->ModuleTabs().UpdateSubTabs(shown->moduleKey, htFindElement(htGlobalData.currentElementId));
          m_frame->ModuleTabs().Invalidate();
        }
      return TRUE;
    case 1740:
      if (pExtra) *static_cast<CProElement**>(pExtra) = htFindElement(htGlobalData.currentElementId);
      return TRUE;
    case 1730:
      // nCode is the module's key; pExtra serves as a yes or no, any pointer but null meaning
      // active.
      return m_frame ? m_frame->Workbench().SetModuleActive(static_cast<unsigned>(nCode), pExtra != nullptr) : FALSE;
    case 1731: return m_frame ? m_frame->Workbench().ApplyModuleStates() : FALSE;
    case 1735:
      // The pointer comes from outside and its element may have been deleted, so it is checked
      // with htElementLives before it is used.
      if (m_frame)
        if (auto* e = static_cast<CProElement*>(pExtra); htElementLives(e))
          if (CHtElementTree* tree = m_frame->Workbench().GetTreeOfElementOrActive(e)) tree->SelectById(e->GetId());
      return TRUE;
    case 1736: {
      if (!m_frame) return FALSE;
      // The element comes in pHandlerInfo because pExtra is already taken by the place for the
      // result.
      auto* e = reinterpret_cast<CProElement*>(pHandlerInfo);
      if (pExtra)
        *static_cast<CHtElementTree**>(pExtra) = htElementLives(e) ? m_frame->Workbench().GetTreeOfElement(e) : nullptr;
      return TRUE;
    }
    case 1737:
      if (m_frame)
        if (auto* e = reinterpret_cast<CProElement*>(pHandlerInfo); htElementLives(e))
          m_frame->Workbench().FillElementTree(static_cast<CHtElementTree*>(pExtra), e, nullptr, true);
      return TRUE;
    case 1741:
      if (m_frame && pExtra) {
        const auto* r = static_cast<const HistoryEntry*>(pExtra);
        CProElement* e = htFindElement(r->elementId);
        // An entry with a page index of 0 or more is a workbench page; a negative one is an
        // element in the module view.
        if (r->pageIndex >= 0) {
          m_frame->Workbench().Tabs().SetActiveTab(r->pageIndex);
          m_frame->Workbench().Tabs().FireChangeActiveTab(r->pageIndex);
          // Page 0 is activated without selecting anything; on the others the element is selected
          // as far as it still exists.
          if (r->pageIndex > 0 && e)
            if (CHtElementTree* tree = m_frame->Workbench().GetTreeOfElementOrActive(e)) tree->SelectById(e->GetId());
          break;
        }
        m_frame->ModuleTabs().m_moduleSelection = r->moduleSelection;
        // Element number 0 stands for a module's own page: the root of its item takes the
        // element's place.
        if (!e && r->elementId == 0 && doc)
          if (CHtModuleItem* item = doc->Project().GetModuleItem(r->moduleType)) e = item->root;
        // The element no longer exists, so the way back ends on the first page.
        if (!e) {
          m_frame->Workbench().ActivateFirstPage();
          return FALSE;
        }
        NavigationRecord record{r->moduleType, r->moduleSelection, e->GetId(), r->controlId};
        m_frame->GoToElementControl(record, reinterpret_cast<LPARAM>(r));
        return FALSE;
      }
      break;
    case kCmdFileNew:
      // The frame is created by the first call, from InitInstance; later calls just open an empty
      // document in it. m_pMainWnd stays null when the window could not be created, which
      // InitInstance checks.
      if (!m_frame) {
        m_frame = new CMainFrame(*this);
        if (m_frame->CreateFrame()) m_pMainWnd = m_frame;
      }
      if (m_template && !m_template->OpenDocumentFile(nullptr)) return FALSE;
      return TRUE;
    default: break;
  }
  // The file menu's end of the program: as the main window's close box (it
  // asks to save a changed project first).
  if (nID == kCmdAppExit && !pHandlerInfo) {
    // The framework asks for the state of the menu entry with this code and passes a CCmdUI;
    // nothing may be carried out in this branch.
    if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
      if (auto* ui = static_cast<CCmdUI*>(pExtra)) ui->Enable(m_frame != nullptr);
      return TRUE;
    }
    if (nCode == 0 && !pExtra && m_frame && m_frame->GetSafeHwnd()) {
      // Posted, so the frame is not closed while this command is still being handled.
      m_frame->PostMessage(WM_CLOSE);
      return TRUE;
    }
  }
  if (nID >= kFirstRecentFile && nID <= kLastRecentFile && nCode == static_cast<int>(CN_UPDATE_COMMAND_UI) &&
      !pHandlerInfo) {
    // Entries beyond the end of the list are greyed: command 57618 is position 2 and needs at
    // least three files.
    if (auto* ui = static_cast<CCmdUI*>(pExtra)) ui->Enable(int(nID - kFirstRecentFile) < m_recent.GetSize());
    return TRUE;
  }
  if (nID >= kFirstRecentFile && nID <= kLastRecentFile && !pExtra) {
    if (m_frame) m_frame->ShowNoView();
    const int index = static_cast<int>(nID - kFirstRecentFile);
    if (index < m_recent.GetSize()) {
      // Copied before opening, because a successful open adds the path to m_recent and so changes
      // the list being read.
      const CString path = m_recent[index];
      OpenDocumentFile(path);
      // The command counts as handled even when the file could not be opened or the user declined;
      // it must not travel on to other handlers.
      return TRUE;
    }
  }
  // The order decides who gets a command: first the desktop's own commands, then the tools, then
  // the framework's routing, then the modules and last the registered print layouts.
  if (!pHandlerInfo && deskcmd::AppCommand(*this, nID, nCode, pExtra)) return TRUE;
  if (nCode == 0 && !pExtra && !pHandlerInfo && tools::RunCommand(nID, doc ? doc->GetPathName() : CString()))
    return TRUE;
  if (CWinApp::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  // A command nobody else handles goes to the modules.
  if (nCode == 0 && !pExtra && !pHandlerInfo && doc) {
    // The modules are asked in the order of registration, and the first one that accepts the
    // command ends the search.
    CProjekt& project = doc->Project();
    for (int i = 0; i < project.GetModuleCount(); ++i)
      if (project.GetModule(i)->OnCommand(nID)) return TRUE;
  }
  // Printing when no view prints itself: the layouts the modules registered.
  if (nID == kCmdPrintLayouts && !pHandlerInfo) {
    if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
      const CProElement* current = getCurrentElement();
      // Enabled only when there is a layout to choose; without a current element the type -1 is
      // asked for.
      if (auto* ui = static_cast<CCmdUI*>(pExtra)) ui->Enable(!PrintChoices(current ? current->GetType() : -1).empty());
      return TRUE;
    }
    if (nCode == 0 && !pExtra) {
      // Reached only when neither the framework's routing nor a module took the command, so a view
      // that prints itself has precedence.
      PrintRegisteredLayout(m_frame);
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CVexaroHTApp::PreTranslateMessage(MSG* pMsg) {
  // Sees each message before anything else and does not consume it.
  if (CHintWnd* hint = ProgramHintWindow()) hint->HoverStep(*pMsg);
  // F7 in a writable edit control: the mini calculator, then back to the
  // edit with the caret at the end of its text.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F7) {
    CWnd* focus = CWnd::GetFocus();
    if (IsWritableEdit(focus)) {
      // The handle is kept and not the CWnd pointer: the framework may drop a temporary CWnd while
      // the dialog runs, and the edit itself may be gone afterwards, which IsWindow then tells.
      const HWND edit = focus->GetSafeHwnd();
      CCalcLine dlg(nullptr);
      dlg.SetTarget(focus);
      dlg.DoModal();
      if (::IsWindow(edit)) {
        ::SetFocus(edit);
        const int length = ::GetWindowTextLength(edit);
        ::SendMessage(edit, EM_SETSEL, WPARAM(length), LPARAM(length));
      }
      // Consumes the key, so the edit does not receive the F7 as well. Outside a writable edit F7
      // goes on to the framework.
      return TRUE;
    }
  }
  return CWinApp::PreTranslateMessage(pMsg);
}
