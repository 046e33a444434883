// The desktop on a virtual display used as a planning engineer uses it: the
// drinking-water configuration by mouse from the drawing window (a
// temperature typed with a decimal comma, a building type chosen in its
// list, OK, "Speichern"; the saved drawing, read by ezdxf, holds the
// values), and closing the main window with unsaved changes (it asks;
// "Abbrechen" keeps it open, "Nein" ends without saving), and a heating
// command from the drawing window. The program runs
// in a fresh process of its own (its globals end with it); its hands run on
// another thread there and ask its UI thread where the controls are.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <chrono>
#include <thread>

#include "CommandLine.h"
#include "DeskFixture.h"
#include "DrawingWnd.h"
#include "ScreenHands.h"

namespace desktest {
namespace {

constexpr int kColdTemperature = 21013, kBuildingType = 21006;

// The shown top-level window that matches, null after ms.
HWND WaitForTop(const std::function<bool(const afxui::Window*)>& matches, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    HWND found = nullptr;
    afxui::RunOnUiThread([&] {
      auto* screen = dynamic_cast<CScreenDriver*>(AfxGetUserInteractionDriver());
      for (afxui::Window* w : afxui::TopLevelWindows())
        if ((w->style & WS_VISIBLE) && screen && screen->NativeWindow(w->hwnd) && matches(w)) found = w->hwnd;
    });
    if (found) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return nullptr;
}

bool Starts(const CString& text, const CString& start) { return text.Left(start.GetLength()) == start; }

// The window whose caption starts so.
HWND WaitForTop(const CString& start, int ms) {
  return WaitForTop([&](const afxui::Window* w) { return Starts(w->text, start); }, ms);
}

// The window holding a control whose text starts so.
HWND WaitForTopWithText(const CString& start, int ms) {
  return WaitForTop(
      [&](const afxui::Window* w) {
        return std::any_of(w->children.begin(), w->children.end(),
                           [&](const afxui::Window* c) { return Starts(c->text, start); });
      },
      ms);
}

CRect RectOf(HWND h) {
  CRect r;
  afxui::RunOnUiThread([&] { ::GetWindowRect(h, &r); });
  return r;
}

// The child of a window with this caption (its mnemonic mark aside).
HWND ChildWithText(HWND parent, const CString& text) {
  HWND found = nullptr;
  afxui::RunOnUiThread([&] {
    std::function<void(afxui::Window*)> walk = [&](afxui::Window* w) {
      for (afxui::Window* c : w->children) {
        CString shown = c->text;
        shown.Remove(L'&');
        if (shown == text) found = c->hwnd;
        walk(c);
      }
    };
    if (afxui::Window* w = afxui::Find(parent)) walk(w);
  });
  return found;
}

// The native window of the program's main window, 0 when it is not shown.
unsigned long MainWindow() {
  unsigned long frame = 0;
  afxui::RunOnUiThread([&] {
    auto* screen = dynamic_cast<CScreenDriver*>(AfxGetUserInteractionDriver());
    if (screen && AfxGetMainWnd() && AfxGetMainWnd()->m_hWnd) frame = screen->NativeWindow(AfxGetMainWnd()->m_hWnd);
  });
  return frame;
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

// The drawing window and the button of its bar with this caption; the reason when either is
// missing.
const char* DrawingButton(const CString& caption, HWND& drawing, HWND& button) {
  drawing = WaitForTop(L"Zeichnung - ", 120000);
  if (!drawing) return "no drawing window";
  button = ChildWithText(drawing, caption);
  return button ? nullptr : "no such button in the drawing window";
}

// The user's steps (on the hands' thread of the child).
Report UseTheConfiguration(xtest::VirtualDisplay& display) {
  Report report;
  auto fail = [&](const char* why) {
    report.failed = why;
    return report;
  };
  HWND drawing = nullptr, button = nullptr;
  if (const char* why = DrawingButton(L"Konfiguration...", drawing, button)) return fail(why);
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
  const unsigned long frame = MainWindow();
  if (!frame) return fail("no main window");
  display.Do({"key", "--window", std::to_string(frame), "alt+F4"});
  return report;
}

// The user's steps: the heating module's fluid command from the drawing
// window's bar; its dialog's caption reported, the dialog left with Escape.
Report UseAHeatingCommand(xtest::VirtualDisplay& display) {
  Report report;
  auto fail = [&](const char* why) {
    report.failed = why;
    return report;
  };
  HWND drawing = nullptr, button = nullptr;
  if (const char* why = DrawingButton(L"Heizung: Medium...", drawing, button)) return fail(why);
  std::vector<HWND> before;
  afxui::RunOnUiThread([&] {
    for (afxui::Window* w : afxui::TopLevelWindows())
      if (w->style & WS_VISIBLE) before.push_back(w->hwnd);
  });
  const CPoint at = RectOf(button).CenterPoint();
  display.Click(at.x, at.y);
  HWND dlg =
      WaitForTop([&](const afxui::Window* w) { return std::count(before.begin(), before.end(), w->hwnd) == 0; }, 60000);
  if (!dlg) return fail("no window after the heating command");
  Settle();
  unsigned long native = 0;
  afxui::RunOnUiThread([&] {
    report.snapshot = CStringA(AfxSnapshot(CWnd::FromHandle(dlg))).GetString();
    if (auto* screen = dynamic_cast<CScreenDriver*>(AfxGetUserInteractionDriver())) native = screen->NativeWindow(dlg);
  });
  // Escape to the dialog until it has gone (a key before the window has the focus is lost).
  bool gone = false;
  for (int tries = 0; tries < 10 && !gone; ++tries) {
    display.Do({"key", "--window", std::to_string(native), "Escape"});
    for (int i = 0; i < 40 && !gone; ++i) {
      afxui::RunOnUiThread([&] { gone = !::IsWindow(dlg) || !::IsWindowVisible(dlg); });
      if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  if (!gone) return fail("the heating dialog did not close with Escape");
  const unsigned long frame = MainWindow();
  if (!frame) return fail("no main window");
  display.Do({"key", "--window", std::to_string(frame), "alt+F4"});
  return report;
}

// A fresh folder with the example project and drawing, and a display.
class DeskOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xtest::HasProgram("Xvfb") || !xtest::HasProgram("xdotool"))
      GTEST_SKIP() << "Xvfb and xdotool are not installed (scripts/setup.sh installs them)";
    dir = fs::temp_directory_path() / ("deskonscreen_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(fs::path(DESKAPP_EXAMPLES) / "Haus.pro", dir / "Haus.pro");
    fs::copy_file(fs::path(DESKAPP_EXAMPLES) / "Haus_Trinkwasser.dxf", dir / "Haus_Trinkwasser.dxf");
    display.emplace(1920, 1080);
    ASSERT_TRUE(display->Ok()) << display->why;
  }
  void TearDown() override {
    display.reset();
    std::error_code ec;
    if (!dir.empty() && !HasFailure()) fs::remove_all(dir, ec);
  }
  // The program with the script's arguments in a fresh process of this
  // test program (the child test below) on the display, the script's hands
  // beside it there; the program's exit status (-1: it did not end within
  // the bound and was ended) and what the hands reported.
  int Run(const std::string& script, Report& report) {
    char self[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return -1;
    xtest::Child child =
        xtest::Spawn({self, "--gtest_filter=DeskOnScreenChild.DISABLED_Program", "--gtest_also_run_disabled_tests"},
                     xtest::EnvWith(display->name, {"DESK_SCREEN_SCRIPT=" + script, "DESK_SCREEN_DIR=" + dir.string(),
                                                    "VX_REGISTRY_FILE=" + (dir / "registry.vxreg").string(),
                                                    std::string("VX_INSTALL_ROOT=") + DESKAPP_INSTALL_ROOT}),
                     (dir / "out.txt").string(), (dir / "err.txt").string());
    const int rc = child.Wait(150000);
    std::ifstream in(dir / "report.txt");
    std::string type, line;
    std::getline(in, report.failed);
    std::getline(in, type);
    report.buildingType = type.empty() ? -1 : std::stol(type);
    while (std::getline(in, line)) report.snapshot += line + "\n";
    return rc;
  }
  std::string Logs() const { return ReadFile(dir / "err.txt") + ReadFile(dir / "deskapp.log"); }
  fs::path dir;
  std::optional<xtest::VirtualDisplay> display;
};

TEST_F(DeskOnScreen, DrinkingWaterConfigurationByMouse) {
  Report report;
  const int rc = Run("configuration", report);
  ASSERT_EQ("", report.failed) << Logs();
  ASSERT_EQ(0, rc) << Logs();
  // The text snapshot shows the dialog as the user left it.
  EXPECT_NE(std::string::npos, report.snapshot.find("12,5")) << report.snapshot;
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
  EXPECT_NE(std::string::npos, out.find("GEBAEUDE " + std::to_string(report.buildingType) + ".0")) << out;
}

// Another module's command from the drawing window: the heating module's
// fluid dialog opens over it and closes with Escape; the program ends with 0.
TEST_F(DeskOnScreen, HeatingCommandFromTheDrawingWindow) {
  Report report;
  const int rc = Run("heating", report);
  ASSERT_EQ("", report.failed) << Logs();
  ASSERT_EQ(0, rc) << Logs();
  EXPECT_EQ(0u, report.snapshot.find("Dialog 27131 \"Medium\"")) << report.snapshot;
  EXPECT_NE(std::string::npos, Logs().find("Befehl in der Zeichnung: HEIZMEDIUM")) << Logs();
}

// The user's steps: the project changed, the main window's close request
// twice; its question answered "Abbrechen", then "Nein".
Report CloseWithUnsavedChanges(xtest::VirtualDisplay& display) {
  Report report;
  unsigned long frame = 0;
  for (int i = 0; i < 2400 && !frame; ++i) {
    frame = MainWindow();
    if (!frame) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!frame) {
    report.failed = "no main window";
    return report;
  }
  afxui::RunOnUiThread([] {
    auto* app = dynamic_cast<CVexaroHTApp*>(AfxGetApp());
    if (app && app->Document()) app->Document()->SetModifiedFlag(TRUE);
  });
  for (const wchar_t* answer : {L"Abbrechen", L"Nein"}) {
    // A key sent before the window manager has given the frame the focus is lost: ask again.
    HWND box = nullptr;
    for (int tries = 0; tries < 6 && !box; ++tries) {
      display.Do({"key", "--window", std::to_string(frame), "alt+F4"});
      box = WaitForTopWithText(L"Änderungen in ", 5000);
    }
    if (!box) {
      report.failed = "no question on closing";
      return report;
    }
    Settle();
    HWND button = ChildWithText(box, answer);
    if (!button) {
      report.failed = "no button " + std::string(CStringA(answer).GetString());
      return report;
    }
    const CPoint at = RectOf(button).CenterPoint();
    display.Click(at.x, at.y);
    Settle();
    // After "Abbrechen" the program goes on.
    if (CString(answer) == L"Abbrechen" && MainWindow() != frame) {
      report.failed = "the main window closed after Abbrechen";
      return report;
    }
  }
  return report;
}

TEST_F(DeskOnScreen, ClosingWithUnsavedChangesAsks) {
  const std::string before = ReadFile(dir / "Haus.pro");
  Report report;
  const int rc = Run("close", report);
  ASSERT_EQ("", report.failed) << Logs();
  ASSERT_EQ(0, rc) << Logs();
  EXPECT_EQ(before, ReadFile(dir / "Haus.pro")) << "Nein saves nothing";
  EXPECT_FALSE(fs::exists(dir / "Haus.pr$")) << "the project closed and unlocked";
}

// The program side of the tests above, in a process of its own (started by
// them, never on its own): the program on the display with the script's
// arguments and hands; it ends the process with the program's exit status.
TEST(DeskOnScreenChild, DISABLED_Program) {
  const char* script = std::getenv("DESK_SCREEN_SCRIPT");
  const char* folder = std::getenv("DESK_SCREEN_DIR");
  if (!script || !folder) GTEST_SKIP() << "started by the DeskOnScreen tests only";
  const fs::path dir(folder);
  const bool configuration = std::string(script) == "configuration", heating = std::string(script) == "heating";
  std::vector<CString> arguments;
  if (configuration || heating) arguments = {L"--drawing", CString((dir / "Haus_Trinkwasser.dxf").c_str())};
  arguments.push_back(CString((dir / "Haus.pro").c_str()));
  const std::string name = ::getenv("DISPLAY") ? ::getenv("DISPLAY") : "";
  xtest::VirtualDisplay display(name);  // the parent's display
  CDeskLog::SetFile(CString((dir / "deskapp.log").c_str()));
  const auto write = [&](const Report& r) {
    std::ofstream(dir / "report.txt") << r.failed << "\n" << r.buildingType << "\n" << r.snapshot;
    std::fflush(nullptr);
  };
  Report mine;
  std::atomic<bool> handsDone{false};
  std::thread hands([&] {
    mine = configuration ? UseTheConfiguration(display)
           : heating     ? UseAHeatingCommand(display)
                         : CloseWithUnsavedChanges(display);
    // Hands that could not go on leave the program waiting: it ends here.
    if (!mine.failed.empty()) {
      write(mine);
      ::_exit(30);
    }
    handsDone = true;
  });
  const int rc = RunDesk(ParseDeskOptions(arguments));
  // The hands' last questions are answered (they find no windows now).
  while (!handsDone) {
    AfxPumpWaitingMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  hands.join();
  write(mine);
  ::_exit(rc);
}

}  // namespace
}  // namespace desktest
