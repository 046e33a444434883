// The drinking-water configuration used by mouse on a virtual display, as a
// planning engineer uses it: the desktop with the drawing open, the
// drawing window's "Konfiguration...", a temperature typed with a decimal
// comma, a building type chosen in its list, OK, "Speichern"; the saved
// drawing, read by ezdxf, holds the values. The program runs in a child
// process of its own (its globals end with it); its hands run on another
// thread there and ask its UI thread where the controls are.
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "CommandLine.h"
#include "DeskFixture.h"
#include "DrawingWnd.h"
#include "ScreenHands.h"

namespace desktest {
namespace {

constexpr int kColdTemperature = 21013, kBuildingType = 21006;

// The shown top-level window whose caption starts so, null after ms.
HWND WaitForTop(const CString& start, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    HWND found = nullptr;
    afxui::RunOnUiThread([&] {
      auto* screen = dynamic_cast<CScreenDriver*>(AfxGetUserInteractionDriver());
      for (afxui::Window* w : afxui::TopLevelWindows())
        if ((w->style & WS_VISIBLE) && w->text.Left(start.GetLength()) == start && screen &&
            screen->NativeWindow(w->hwnd))
          found = w->hwnd;
    });
    if (found) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return nullptr;
}

CRect RectOf(HWND h) {
  CRect r;
  afxui::RunOnUiThread([&] { ::GetWindowRect(h, &r); });
  return r;
}

// The child of a window with this caption.
HWND ChildWithText(HWND parent, const CString& text) {
  HWND found = nullptr;
  afxui::RunOnUiThread([&] {
    std::function<void(afxui::Window*)> walk = [&](afxui::Window* w) {
      for (afxui::Window* c : w->children) {
        if (c->text == text) found = c->hwnd;
        walk(c);
      }
    };
    if (afxui::Window* w = afxui::Find(parent)) walk(w);
  });
  return found;
}

void Settle() {
  std::this_thread::sleep_for(std::chrono::milliseconds(80));
  afxui::RunOnUiThread([] {});
  afxui::RunOnUiThread([] {});
}

// What the hands report to the parent, one value a line: the text snapshot
// of the dialog before OK, the building type's value chosen.
struct Report {
  std::string snapshot;
  long buildingType = -1;
  std::string failed;
};

// The user's steps (on the hands' thread of the child).
Report UseTheConfiguration(xtest::VirtualDisplay& display) {
  Report report;
  auto fail = [&](const char* why) {
    report.failed = why;
    return report;
  };
  HWND drawing = WaitForTop(L"Zeichnung - ", 120000);
  if (!drawing) return fail("no drawing window");
  HWND button = ChildWithText(drawing, L"Konfiguration...");
  if (!button) return fail("no configuration button");
  CPoint at = RectOf(button).CenterPoint();
  display.Click(at.x, at.y);
  HWND dlg = WaitForTop(L"Konfiguration Trinkwasser", 60000);
  if (!dlg) return fail("no configuration dialog");
  Settle();
  HWND edit = nullptr, combo = nullptr;
  afxui::RunOnUiThread([&] {
    edit = ::GetDlgItem(dlg, kColdTemperature);
    combo = ::GetDlgItem(dlg, kBuildingType);
  });
  if (!edit || !combo) return fail("no temperature field or building type list");
  // A double click selects the field's text; the typed text replaces it.
  at = RectOf(edit).CenterPoint();
  display.Do({"mousemove", std::to_string(at.x), std::to_string(at.y), "click", "--repeat", "2", "--delay", "80", "1"});
  Settle();
  display.Type("12,5");
  Settle();
  // The building type's list opens under its field; the next entry.
  int current = -1, count = 0;
  afxui::RunOnUiThread([&] {
    current = int(::SendMessage(combo, CB_GETCURSEL, 0, 0));
    count = int(::SendMessage(combo, CB_GETCOUNT, 0, 0));
  });
  if (count < 2) return fail("the building type list has fewer than two entries");
  const int choose = (current + 1) % count;
  const CRect field = RectOf(combo);
  display.Click(field.left + 20, field.top + 10);
  HWND list = nullptr;
  for (int i = 0; i < 100 && !list; ++i) {
    afxui::RunOnUiThread([&] {
      for (afxui::Window* w : afxui::TopLevelWindows())
        if (w->cls == L"VxPopupList" && (w->style & WS_VISIBLE)) list = w->hwnd;
    });
    if (!list) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!list) return fail("the building type list did not open");
  Settle();
  const CRect lines = RectOf(list);
  display.Click(lines.left + 20, lines.top + 2 + choose * afxui::Scaled(20) + afxui::Scaled(10));
  Settle();
  afxui::RunOnUiThread([&] {
    const int sel = int(::SendMessage(combo, CB_GETCURSEL, 0, 0));
    if (sel == choose) report.buildingType = long(::SendMessage(combo, CB_GETITEMDATA, WPARAM(sel), 0));
    report.snapshot = CStringA(AfxSnapshot(CWnd::FromHandle(dlg))).GetString();
  });
  HWND ok = nullptr;
  afxui::RunOnUiThread([&] { ok = ::GetDlgItem(dlg, IDOK); });
  at = RectOf(ok).CenterPoint();
  display.Click(at.x, at.y);
  Settle();
  HWND save = ChildWithText(drawing, L"Speichern");
  if (!save) return fail("no save button");
  at = RectOf(save).CenterPoint();
  display.Click(at.x, at.y);
  Settle();
  // The main window's close request ends the program.
  unsigned long frame = 0;
  afxui::RunOnUiThread([&] {
    auto* screen = dynamic_cast<CScreenDriver*>(AfxGetUserInteractionDriver());
    if (screen && AfxGetMainWnd()) frame = screen->NativeWindow(AfxGetMainWnd()->m_hWnd);
  });
  if (!frame) return fail("no main window");
  display.Do({"key", "--window", std::to_string(frame), "alt+F4"});
  return report;
}

TEST(DeskScreenConfiguration, ByMouseFromTheDrawingWindow) {
  if (!xtest::HasProgram("Xvfb") || !xtest::HasProgram("xdotool"))
    GTEST_SKIP() << "Xvfb and xdotool are not installed (scripts/setup.sh installs them)";
  const fs::path dir = fs::temp_directory_path() / ("deskconfig_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(fs::path(DESKAPP_EXAMPLES) / "Haus.pro", dir / "Haus.pro");
  fs::copy_file(fs::path(DESKAPP_EXAMPLES) / "Haus_Trinkwasser.dxf", dir / "Haus_Trinkwasser.dxf");
  xtest::VirtualDisplay display(1920, 1080);
  ASSERT_TRUE(display.Ok()) << display.why;

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The program with the drawing, on the display; its hands beside it.
    ::setenv("DISPLAY", display.name.c_str(), 1);
    ::setenv("VX_REGISTRY_FILE", (dir / "registry.vxreg").c_str(), 1);
    ::setenv("VX_INSTALL_ROOT", DESKAPP_INSTALL_ROOT, 1);
    ::unsetenv("VX_NO_WINDOWS");
    if (!std::freopen((dir / "err.txt").c_str(), "w", stderr)) ::_exit(20);
    CDeskLog::SetFile(CString((dir / "deskapp.log").c_str()));
    Report report;
    std::atomic<bool> handsDone{false};
    std::thread hands([&] {
      report = UseTheConfiguration(display);
      handsDone = true;
    });
    const int rc = RunDesk(ParseDeskOptions({L"--drawing", CString((dir / "Haus_Trinkwasser.dxf").c_str()),
                                             CString((dir / "Haus.pro").c_str())}));
    // The hands' last questions are answered (they find no windows now).
    while (!handsDone) {
      AfxPumpWaitingMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    hands.join();
    if (rc != 0 && report.failed.empty()) report.failed = "the program ended with " + std::to_string(rc);
    std::ofstream(dir / "report.txt") << report.failed << "\n" << report.buildingType << "\n" << report.snapshot;
    std::fflush(nullptr);
    ::_exit(rc);
  }
  int status = -1;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(150);
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      FAIL() << "the program did not end: " << ReadFile(dir / "err.txt");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(WIFEXITED(status)) << ReadFile(dir / "err.txt");
  EXPECT_EQ(0, WEXITSTATUS(status)) << ReadFile(dir / "err.txt");
  std::ifstream in(dir / "report.txt");
  std::string failed, type, line, snapshot;
  std::getline(in, failed);
  std::getline(in, type);
  while (std::getline(in, line)) snapshot += line + "\n";
  ASSERT_EQ("", failed) << ReadFile(dir / "err.txt") << ReadFile(dir / "deskapp.log");
  // The text snapshot shows the dialog as the user left it.
  EXPECT_NE(std::string::npos, snapshot.find("12,5")) << snapshot;
  // The saved drawing's variables: 12.5 degrees Celsius as Kelvin, and the
  // building type chosen.
  const std::string out = Python(
      "import ezdxf\n"
      "d = ezdxf.readfile(\"" +
      (dir / "Haus_Trinkwasser.dxf").string() +
      "\")\n"
      "v = d.rootdict[\"Vexaro\"]\n"
      "for k in (\"TW_TEMPERATUR_K\", \"GEBAEUDE\"):\n"
      "    value = [t.value for t in v[k].tags if t.code != 70][0]\n"
      "    print(k, round(float(value), 6))\n");
  EXPECT_NE(std::string::npos, out.find("TW_TEMPERATUR_K 285.65")) << out;
  EXPECT_NE(std::string::npos, out.find("GEBAEUDE " + type + ".0")) << out;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace desktest
