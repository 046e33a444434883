// The headless run: start-up, the drawing, the calculation through the
// module object, the outputs staged into the output folder, and the exit.
#include "CommandLine.h"

#include <afx/encoding.h>
#include <afx/path.h>
#include <afx/ui/driver.h>
#include <afx/ui/mouse.h>
#include <afx/ui/screen.h>
#include <corebase/BetaCode.h>
#include <corebase/Edition.h>
#include <corebase/InstallRoot.h>
#include <deskhost/ModuleHost.h>
#include <draw2d/CairoBackend.h>

#include <HostBridge/HostBridgeInterface.h>
#include <namedreg/NamedRegistry.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <system_error>

#include "App.h"
#include "Automation.h"
#include "Doc.h"
#include "DrawingWnd.h"
#include "Files.h"
#include "MainFrame.h"
#include "ProtocolView.h"

namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* kDrawingDoc = L"Zeichnung";
constexpr const wchar_t* kModuleObject = L"KDNETTRINKW_PTR";
constexpr const wchar_t* kModuleFolder = L"potablenet";
constexpr const wchar_t* kLogFile = L"deskapp.log";

int Failed(const CString& text) {
  CDeskLog::Line(L"Fehler: " + text);
  std::fflush(stdout);
  std::fprintf(stderr, "deskapp: %s\n", afx::EncodeUtf8(text.str()).c_str());
  return 1;
}

std::string Native(const CString& path) { return AfxNativePath(path); }

// A private copy of the installation root for the run: the module writes its
// result files into its data folder, never into the installation itself. Its
// name holds the host and the process id, so that a copy left by a run that
// was killed is removed by the next run on that host.
class RunRoot {
 public:
  CString Make() {
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    if (ec) return L"no temporary folder: " + CString(afx::NarrowToWide(ec.message()).c_str());
    RemoveLeftCopies(temp);
    std::string pattern = (temp / (OwnPrefix() + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return L"cannot make a temporary folder in " + CString(temp.c_str());
    m_folder = pattern;
    fs::copy(Native(vxInstall::GetInstallRoot()), m_folder, fs::copy_options::recursive, ec);
    if (ec) return L"cannot copy the installation root: " + CString(afx::NarrowToWide(ec.message()).c_str());
    vxInstall::SetInstallRoot(AfxWindowsPath(m_folder.string()) + L"\\");
    return CString();
  }
  ~RunRoot() {
    if (m_folder.empty()) return;
    vxInstall::SetInstallRoot(L"");
    std::error_code ec;
    fs::remove_all(m_folder, ec);
  }
  fs::path Folder() const { return m_folder; }

 private:
  static std::string OwnPrefix() { return "deskapp-root-" + ThisHostName() + "-"; }
  // The copies of this user and host whose process has ended; others are
  // left alone.
  static void RemoveLeftCopies(const fs::path& temp) {
    const std::string own = OwnPrefix();
    std::error_code ec;
    for (fs::directory_iterator it(temp, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (name.compare(0, own.size(), own) != 0) continue;
      const size_t dash = name.find('-', own.size());
      const long pid =
          ProcessIdOf(afx::NarrowToWide(name.substr(own.size(), dash == std::string::npos ? 0 : dash - own.size())));
      struct stat st {};
      if (pid <= 0 || ::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        continue;
      if (!ProcessHasEnded(pid)) continue;
      std::error_code removed;
      fs::remove_all(it->path(), removed);
      if (!removed) CDeskLog::Line(L"Verwaiste Laufzeitkopie entfernt: " + CString(it->path().c_str()));
    }
  }
  fs::path m_folder;
};

// Shows the page of the label and selects the element of the path in its
// tree, as a user's click would; the reason when it cannot.
CString SelectForPicture(CMainFrame& frame, const CString& choice) {
  const int eq = choice.Find(L'=');
  const CString label = eq >= 0 ? choice.Left(eq) : choice, path = eq >= 0 ? choice.Mid(eq + 1) : CString();
  CWorkBenchBar& bench = frame.Workbench();
  int page = -1;
  CString labels;
  for (size_t i = 0; i < bench.Pages().size(); ++i) {
    const CString& l = bench.Pages()[i]->label;
    if (l.CompareNoCase(label) == 0) page = static_cast<int>(i);
    labels += (labels.IsEmpty() ? L"" : L", ") + l;
  }
  if (page < 0) return L"no workbench page " + label + L" (" + labels + L")";
  bench.Tabs().SetActiveTab(page);
  bench.Tabs().FireChangeActiveTab(page);
  if (path.IsEmpty()) return CString();
  CHtElementTree* tree = bench.GetActiveTree();
  CString why;
  if (!tree || !tree->ApplyUserAction(CUserAction::Make(CUserAction::Select, -1, 0, path), &why))
    return L"cannot select " + path + L": " + why;
  return CString();
}

// The menu commands of --command, in order, through the main window; the
// batch driver's lines go to the program's log meanwhile, and with a folder
// each dialog it answers is drawn there.
void RunCommands(CMainFrame& frame, const std::vector<UINT>& commands, const CString& pictures) {
  auto* batch = dynamic_cast<CBatchDriver*>(AfxGetUserInteractionDriver());
  if (batch && !pictures.IsEmpty()) {
    draw2d::InstallBackend();
    batch->SetPictureFolder(pictures);
  }
  AfxSetBatchLogSink([](const CString& line) { CDeskLog::Line(line); });
  // The mouse rests on the middle of the main window (context help asks there).
  CRect window;
  frame.GetWindowRect(&window);
  ::SetCursorPos(window.CenterPoint().x, window.CenterPoint().y);
  for (UINT id : commands) {
    CString line;
    line.Format(L"Befehl %u", id);
    CDeskLog::Line(line);
    frame.SendMessage(WM_COMMAND, id);
    AfxPumpWaitingMessages();
  }
  AfxSetBatchLogSink({});
  if (batch) batch->SetPictureFolder(CString());
}

// The names of the program's automation server when the edition names none.
void DefaultServerNames() {
  for (const auto& [name, value] : {std::pair{L"SFTR_COM_SERVER_NAME", automation::kDefaultServerName},
                                    std::pair{L"SFTR_COM_SERVER_CLSID", automation::kDefaultServerClsid}})
    if (namedreg::GetNamedString(name, L"").IsEmpty()) namedreg::SetNamedString(name, value);
}

volatile std::sig_atomic_t g_end = 0;
extern "C" void OnEndSignal(int) { g_end = 1; }

// The client: 0 handled (the result printed), 3 not handled, 1 failed.
int RunInvoke(const CString& command) {
  CEditionValues edition;  // the names the serving program has from the edition
  edition.Apply(Edition::GetEditionFileName(vxInstall::GetInstallRoot()));
  DefaultServerNames();
  CString why;
  const std::string path = automation::SocketPath(why);
  bool handled = false;
  CString result;
  if (path.empty() || !automation::Invoke(path, command, handled, result, why)) {
    std::fprintf(stderr, "deskapp: %s\n", afx::EncodeUtf8(why.str()).c_str());
    return 1;
  }
  if (!handled) {
    std::fputs("deskapp: not handled\n", stderr);
    return 3;
  }
  std::printf("%s\n", afx::EncodeUtf8(result.str()).c_str());
  return 0;
}

}  // namespace

DeskOptions ParseDeskOptions(const std::vector<CString>& arguments) {
  DeskOptions o;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const CString& a = arguments[i];
    auto value = [&](CString& into) {
      if (i + 1 >= arguments.size() || arguments[i + 1].IsEmpty()) {
        o.usageError = a + L" needs a value";
        return;
      }
      into = arguments[++i];
    };
    if (a == L"--out")
      value(o.out);
    else if (a == L"--drawing")
      value(o.drawing);
    else if (a == L"--calculate")
      value(o.calculate);
    else if (a == L"--picture")
      value(o.picture);
    else if (a == L"--select")
      value(o.select);
    else if (a == L"--command") {
      CString id;
      value(id);
      const int n = id.IsEmpty() ? 0 : _wtoi(id);
      if (!id.IsEmpty() && (id.SpanIncluding(L"0123456789") != id || n <= 0 || n > 0xFFFF))
        o.usageError = L"--command needs a command number, not " + id;
      else if (n > 0)
        o.commands.push_back(static_cast<UINT>(n));
    } else if (a == L"--serve")
      o.serve = true;
    else if (a == L"--invoke") {
      if (i + 1 >= arguments.size())
        o.usageError = a + L" needs a value";
      else
        o.invoke = arguments[++i];
      o.invokeGiven = true;
    } else if (a == L"--help")
      o.help = true;
    else if (a == L"--version")
      o.version = true;
    else if (a.Left(2) == L"--" && ::GetFileAttributes(a) == INVALID_FILE_ATTRIBUTES)
      o.usageError = L"unknown option " + a;
    else
      o.rest.push_back(a);
  }
  if (o.usageError.IsEmpty() && !o.calculate.IsEmpty() && o.calculate != L"potable")
    o.usageError = L"--calculate knows only potable, not " + o.calculate;
  if (o.usageError.IsEmpty() && !o.picture.IsEmpty() && o.picture.Right(4).CompareNoCase(L".png") != 0)
    o.usageError = L"--picture needs a .png file, not " + o.picture;
  if (o.usageError.IsEmpty() && !o.select.IsEmpty() && o.picture.IsEmpty()) o.usageError = L"--select needs --picture";
  if (o.usageError.IsEmpty() && o.serve && o.invokeGiven) o.usageError = L"--serve and --invoke exclude each other";
  if (o.usageError.IsEmpty() && (o.serve || o.invokeGiven) &&
      (!o.calculate.IsEmpty() || !o.picture.IsEmpty() || !o.commands.empty()))
    o.usageError = L"--serve and --invoke take no --calculate, --picture or --command";
  if (o.usageError.IsEmpty() && !o.calculate.IsEmpty() && o.drawing.IsEmpty())
    o.usageError = L"--calculate needs --drawing";
  return o;
}

const char* DeskUsage() {
  return "usage: deskapp [--out <folder>] [--drawing <file.dxf>] [--calculate potable] [--picture <file.png>]\n"
         "               [--serve | --invoke <text>]\n"
         "               [--select <page>[=<tree path>]] [--command <id> ...] [<project.pro>] [switches]\n"
         "  With a display (DISPLAY) and none of --out, --picture, --command, --select,\n"
         "  --serve, the main window is shown until it is closed (VX_NO_WINDOWS=1: no\n"
         "  windows). Otherwise it starts the desktop without windows, opens the\n"
         "  project (a new one without),\n"
         "  loads the modules, opens the drawing in the CAD host and, with --calculate\n"
         "  potable, sizes its drinking-water network through the module object. The\n"
         "  project is closed unsaved. --out receives the calculated drawing,\n"
         "  results.txt, errlog.txt, Protokoll.txt (the check's protocol, UTF-8) and\n"
         "  deskapp.log; a failed run leaves it as it was.\n"
         "  --picture draws the main window after the start and the work asked (a\n"
         "  relative name goes into --out when it is given); --select first shows the\n"
         "  workbench page of that label and selects the element of the tree path in it\n"
         "  (\"Gebäude=Gebäude\\EG\").\n"
         "  --command runs a menu command of the main window (12137 configuration,\n"
         "  57670 context help, ...) before the picture; the dialogs it opens are\n"
         "  cancelled and, with --out, drawn there (\"<n>-<template id>.png\"); what a\n"
         "  user would have seen or opened (help addresses) goes to deskapp.log.\n"
         "  Switches: /DEB, /BETACODE:<name>[:<name>...], Edition=<name>:<version>:<number>,\n"
         "  AutoConnectTo=<Revit|AutoCAD><c><number>.\n"
         "  --serve keeps the program running after the start, serving commands that\n"
         "  other programs of the same user hand it, until it gets SIGTERM or SIGINT;\n"
         "  --invoke <text> is such a program: it hands the text to the serving\n"
         "  program and prints the result (exit status 3: not handled).\n"
         "  --help, --version. Exit status: 0 done, 1 failed, 2 usage.\n";
}

// Runs the program with these options (the main window on a display, else the batch work asked for,
// the outputs staged into --out): 0 done, 1 failed, 2 usage.
int RunDesk(const DeskOptions& o) {
  if (o.invokeGiven) return RunInvoke(o.invoke);
  if (o.serve) DefaultServerNames();
  if (!o.drawing.IsEmpty()) {
    if (CString error = vxbatch::CheckInputFile(o.drawing); !error.IsEmpty()) return Failed(error);
  }
  vxbatch::OutputStage stage;
  if (!o.out.IsEmpty()) {
    if (CString error = stage.Begin(o.out); !error.IsEmpty()) return Failed(error);
    CDeskLog::SetFile(stage.File(kLogFile));
  }
  RunRoot root;
  if (CString error = root.Make(); !error.IsEmpty()) return Failed(error);
  deskhost::SetLog([](const CString& line) { CDeskLog::Line(line); });
  // On a display, without batch work asked, the main window is shown and
  // the program runs until it is closed.
  std::unique_ptr<CScreenDriver> screen;
  if (o.out.IsEmpty() && o.picture.IsEmpty() && o.commands.empty() && o.select.IsEmpty() && !o.serve &&
      AfxScreenWanted()) {
    draw2d::InstallBackend();
    CString why;
    screen = CScreenDriver::Open(CString(), &why);
    if (!screen) CDeskLog::Line(L"Kein Bildschirm, ohne Fenster weiter: " + why);
  }
  std::optional<CUserInteractionDriverScope> onScreen;
  if (screen) onScreen.emplace(*screen);
  // The project is closed at the end of the start (after the picture, when
  // one is asked): nothing waits for a user.
  if (o.picture.IsEmpty() && !o.serve && !screen) BetaCode::Add(L"QUIMBRAT");

  int rc = 0;
  ProtocolLog protocol;
  {
    CVexaroHTApp app;
    app.SetArguments(o.rest);
    app.m_serveClients = o.serve;
    if (!app.InitInstance()) {
      rc = Failed(L"the start-up did not complete");
    } else if (!o.drawing.IsEmpty()) {
      if (!HostBridgeInterface::openDwg(kDrawingDoc, o.drawing)) {
        rc = Failed(L"cannot open the drawing: " + HostBridgeInterface::lastError());
      } else {
        CDeskLog::Line(L"Zeichnung geöffnet: " + afx::PathFileName(o.drawing));
      }
      if (rc == 0 && o.calculate == L"potable") {
        CKdRnModuleExports* module = deskhost::GetModuleObject(kModuleObject);
        if (!module) {
          rc = Failed(L"the drinking-water module published no module object");
        } else if (!deskhost::CalculateNetwork(*module)) {
          rc = Failed(L"the drinking-water calculation gave no calculated network");
        } else {
          CString line;
          line.Format(L"Trinkwasser berechnet: %d Berichte", deskhost::ReportCount(*module));
          CDeskLog::Line(line);
          std::vector<ProtocolReport> reports;
          for (const auto& r : deskhost::Reports(*module)) reports.push_back({r.kind, r.text});
          PublishReports(protocol, reports);
        }
      }
      if (rc == 0 && !o.out.IsEmpty()) {
        CString name = afx::PathFileName(o.drawing);
        if (name.Right(4).CompareNoCase(L".dxf") != 0) name += L".dxf";
        if (!HostBridgeInterface::saveDbToDwg(kDrawingDoc, stage.File(name)))
          rc = Failed(L"cannot save the drawing: " + HostBridgeInterface::lastError());
        for (const wchar_t* file : {L"results.txt", L"errlog.txt"}) {
          if (rc != 0 || o.calculate.IsEmpty()) break;
          std::error_code ec;
          fs::copy_file(root.Folder() / Native(kModuleFolder) / Native(file), fs::path(Native(stage.File(file))),
                        fs::copy_options::overwrite_existing, ec);
          if (ec) rc = Failed(L"the module did not write " + CString(file));
        }
        if (CString why; rc == 0 && !o.calculate.IsEmpty() && !protocol.Save(stage.File(L"Protokoll.txt"), why))
          rc = Failed(L"cannot write Protokoll.txt: " + why);
      }
    }
    if (rc == 0 && screen && app.MainFrame()) {
      CDeskLog::Line(L"Hauptfenster auf dem Bildschirm");
      CScreenDrawing drawing(*screen, app.MainFrame());
      if (!o.drawing.IsEmpty())
        drawing.Show(HostBridgeInterface::getDb(kDrawingDoc), afx::PathFileName(o.drawing),
                     [&o] { return HostBridgeInterface::saveDbToDwg(kDrawingDoc, o.drawing); });
      screen->RunMessageLoop(app.MainFrame());
    }
    if (rc == 0 && o.serve) {
      if (!automation::ProgramServer()) {
        rc = Failed(L"the automation server did not start");
      } else {
        std::fprintf(stdout, "deskapp: serving %s\n", automation::ProgramServer()->Path().c_str());
        std::fflush(stdout);
        auto previousTerm = std::signal(SIGTERM, OnEndSignal);
        auto previousInt = std::signal(SIGINT, OnEndSignal);
        while (!g_end) {
          AfxPumpWaitingMessages();
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::signal(SIGTERM, previousTerm);
        std::signal(SIGINT, previousInt);
        CDeskLog::Line(L"Automatisierungsserver beendet");
      }
    }
    if (rc == 0 && !o.commands.empty()) {
      if (!app.MainFrame()) {
        rc = Failed(L"no main window for --command");
      } else {
        RunCommands(*app.MainFrame(), o.commands, o.out.IsEmpty() ? CString() : stage.Folder());
      }
    }
    if (rc == 0 && !o.select.IsEmpty() && app.MainFrame()) {
      if (CString error = SelectForPicture(*app.MainFrame(), o.select); !error.IsEmpty()) rc = Failed(error);
    }
    if (rc == 0 && !o.picture.IsEmpty()) {
      draw2d::InstallBackend();
      CString path = o.picture;
      const bool relative = path.Left(1) != L"/" && path.Find(L':') != 1 && path.Left(1) != L"\\";
      if (relative && !o.out.IsEmpty()) path = stage.File(path);
      CString why;
      if (!app.MainFrame() || !AfxSaveWindowPicture(app.MainFrame(), path, &why))
        rc = Failed(L"cannot draw the main window: " + why);
      else
        CDeskLog::Line(L"Bild des Hauptfensters: " + afx::PathFileName(path));
      if (CVexaroHTDoc* doc = app.Document()) doc->OnCloseDocument();
    }
    app.ExitInstance();
  }
  BetaCode::Remove(L"QUIMBRAT");
  deskhost::SetLog(nullptr);
  CDeskLog::SetFile(CString());
  if (rc != 0) return rc;
  if (!o.out.IsEmpty()) {
    if (CString error = stage.Commit(); !error.IsEmpty()) return Failed(error);
  }
  return 0;
}
