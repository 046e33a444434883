// Dragging on the desktop's screen as a user does: a button of the main tool bar dragged with
// Alt over the workbench's page buttons makes the page under it the active one (the drop there
// is refused and the bar keeps its button); a project file dragged from a file manager onto the
// main window is opened. The program runs in a fresh process of its own; its hands run on
// another thread there and ask its UI thread where things are.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "CommandLine.h"
#include "DeskFixture.h"
#include "MainFrame.h"
#include "ScreenHands.h"
#include "XPeer.h"
#include "afx/ui/mouse.h"

namespace desktest {
namespace {

CMainFrame* ShownMainFrame() {
  auto* screen = dynamic_cast<CScreenDriver*>(AfxGetUserInteractionDriver());
  auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
  return screen && frame && frame->m_hWnd && screen->NativeWindow(frame->m_hWnd) ? frame : nullptr;
}

CString BarIds(CMFCToolBar& bar) {
  CString ids;
  for (int i = 0; i < bar.GetCount(); ++i) ids.AppendFormat(L"%u ", bar.GetItemID(i));
  return ids;
}

// The user's steps; the lines of what was seen.
std::string DragOnTheDesktop(xtest::VirtualDisplay& display, const fs::path& dir) {
  std::string seen;
  unsigned long xid = 0;
  if (!xtest::WaitUntil(
          [&] {
            afxui::RunOnUiThread([&] {
              if (CMainFrame* f = ShownMainFrame())
                xid = dynamic_cast<CScreenDriver*>(AfxGetUserInteractionDriver())->NativeWindow(f->m_hWnd);
            });
            return xid != 0;
          },
          120000))
    return "no main window\n";
  // The button and the page button under the mouse, and what the bar holds.
  CPoint button(-1, -1), page(-1, -1), inside;
  CString ids, pageName;
  int pageIndex = -1;
  afxui::RunOnUiThread([&] {
    CMainFrame* f = ShownMainFrame();
    CMFCToolBar& bar = f->ToolBar();
    ids = BarIds(bar);
    for (int i = 0; i < bar.GetCount() && button.x < 0; ++i)
      if (CMFCToolBarButton* b = bar.GetButton(i); b && b->IsVisible() && !b->IsSeparator())
        button = AfxUser::ScreenPoint(&bar, b->Rect().CenterPoint());
    CWorkBenchBarTabCtrl& tabs = f->Workbench().Tabs();
    for (int i = tabs.GetTabsNum() - 1; i >= 0 && pageIndex < 0; --i)
      if (i != tabs.GetActiveTab() && !tabs.GetTabRect(i).IsRectEmpty()) {
        pageIndex = i;
        pageName = tabs.GetTabLabel(i);
        page = AfxUser::ScreenPoint(&tabs, tabs.GetTabRect(i).CenterPoint());
      }
    CRect r;
    f->GetWindowRect(&r);
    inside = r.CenterPoint();
  });
  if (button.x < 0 || pageIndex < 0) return "no tool bar button or no other page button\n";
  const auto to = [&](CPoint p) { display.Do({"mousemove", std::to_string(p.x), std::to_string(p.y)}); };
  to(button);
  display.Do({"keydown", "alt"});
  display.Do({"mousedown", "1"});
  to(CPoint((button.x + page.x) / 2, (button.y + page.y) / 2));
  to(page);
  to(CPoint(page.x + 1, page.y));
  const bool active = xtest::WaitUntil(
      [&] {
        bool now = false;
        afxui::RunOnUiThread([&] { now = ShownMainFrame()->Workbench().Tabs().GetActiveTab() == pageIndex; });
        return now;
      },
      10000);
  display.Do({"mouseup", "1"});
  display.Do({"keyup", "alt"});
  seen += "page " + pageName.ToUtf8() + (active ? " active" : " not active") + "\n";

  // A project file dragged from a file manager onto the main window (answered once the drag
  // above has ended).
  const fs::path second = dir / "Zweites Haus.pro";
  fs::copy_file(dir / "Haus.pro", second);
  const bool dropped = xpeer::DropFiles(display.name, xid, inside.x, inside.y,
                                        "file://" + (dir / "Zweites%20Haus.pro").string() + "\r\n");
  // The drop on the page buttons was refused: the bar keeps its buttons.
  CString after;
  afxui::RunOnUiThread([&] { after = BarIds(ShownMainFrame()->ToolBar()); });
  seen += std::string("tool bar ") + (after == ids ? "kept" : "changed") + "\n";
  seen += std::string("drop ") + (dropped ? "taken" : "refused") + "\n";
  CString opened;
  xtest::WaitUntil(
      [&] {
        afxui::RunOnUiThread([&] {
          auto* app = dynamic_cast<CVexaroHTApp*>(AfxGetApp());
          if (app && app->Document()) opened = app->Document()->GetPathName();
        });
        return opened.Right(16) == L"Zweites Haus.pro";
      },
      30000);
  seen += "project " + fs::path(opened.ToUtf8()).filename().string() + "\n";
  for (int tries = 0; tries < 6 && xid; ++tries) {
    display.Do({"key", "--window", std::to_string(xid), "alt+F4"});
    xtest::WaitUntil(
        [&] {
          bool gone = false;
          afxui::RunOnUiThread([&] { gone = ShownMainFrame() == nullptr; });
          return gone;
        },
        5000);
    afxui::RunOnUiThread([&] { xid = ShownMainFrame() ? xid : 0; });
  }
  return seen;
}

class DeskDragOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xtest::HasProgram("Xvfb") || !xtest::HasProgram("xdotool"))
      GTEST_SKIP() << "Xvfb and xdotool are not installed (scripts/setup.sh installs them)";
    dir = fs::temp_directory_path() / ("deskdrag_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(fs::path(DESKAPP_EXAMPLES) / "Haus.pro", dir / "Haus.pro");
    display.emplace(1920, 1080);
    ASSERT_TRUE(display->Ok()) << display->why;
  }
  void TearDown() override {
    display.reset();
    std::error_code ec;
    if (!dir.empty() && !HasFailure()) fs::remove_all(dir, ec);
  }
  fs::path dir;
  std::optional<xtest::VirtualDisplay> display;
};

TEST_F(DeskDragOnScreen, ToolBarButtonOverThePagesAndAFileDroppedFromOutside) {
  char self[4096] = {};
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(n, 0);
  xtest::Child child =
      xtest::Spawn({self, "--gtest_filter=DeskDragOnScreenChild.DISABLED_Program", "--gtest_also_run_disabled_tests"},
                   xtest::EnvWith(display->name, {"DESK_DRAG_DIR=" + dir.string(),
                                                  "VX_REGISTRY_FILE=" + (dir / "registry.vxreg").string(),
                                                  std::string("VX_INSTALL_ROOT=") + DESKAPP_INSTALL_ROOT}),
                   (dir / "out.txt").string(), (dir / "err.txt").string());
  const int rc = child.Wait(150000);
  const std::string logs = ReadFile(dir / "err.txt") + ReadFile(dir / "deskapp.log");
  // The example project shows the page buttons "Startseite" (active) and "Projektdaten" (the
  // building structure's page comes with a module switched on): the drag goes to "Projektdaten".
  EXPECT_EQ("page Projektdaten active\ntool bar kept\ndrop taken\nproject Zweites Haus.pro\n",
            ReadFile(dir / "report.txt"))
      << logs;
  EXPECT_EQ(0, rc) << logs;
}

// The program side of the test above, in a process of its own (started by it, never on its own).
TEST(DeskDragOnScreenChild, DISABLED_Program) {
  const char* folder = std::getenv("DESK_DRAG_DIR");
  if (!folder) GTEST_SKIP() << "started by DeskDragOnScreen only";
  const fs::path dir(folder);
  const std::string name = ::getenv("DISPLAY") ? ::getenv("DISPLAY") : "";
  xtest::VirtualDisplay display(name);  // the parent's display
  CDeskLog::SetFile(CString((dir / "deskapp.log").c_str()));
  std::string seen;
  std::atomic<bool> handsDone{false};
  std::thread hands([&] {
    seen = DragOnTheDesktop(display, dir);
    std::ofstream(dir / "report.txt") << seen;
    std::fflush(nullptr);
    // Hands that could not end the program leave it waiting: it ends here.
    bool open = false;
    afxui::RunOnUiThread([&] { open = ShownMainFrame() != nullptr; });
    if (open) ::_exit(30);
    afxui::RunOnUiThread([&] { handsDone = true; });
  });
  const int rc = RunDesk(ParseDeskOptions({CString((dir / "Haus.pro").c_str())}));
  xtest::PumpPostedUntil([&] { return handsDone.load(); });
  hands.join();
  ::_exit(rc);
}

}  // namespace
}  // namespace desktest
