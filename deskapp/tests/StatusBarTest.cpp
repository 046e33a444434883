// The status bar: its about button and pane, the update check and its
// balloon; and the main window drawn as a picture for review.
#include <UpdateCheck/UpdateCheck.h>
#include <calcbase/ModuleViews.h>
#include <draw2d/CairoBackend.h>
#include <namedreg/NamedRegistry.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "DeskFixture.h"
#include "MainFrame.h"

namespace desktest {
namespace {

std::string Python(const std::string& script) {
  std::string out;
  if (FILE* p = ::popen(("/usr/bin/python3 -c '" + script + "' 2>&1").c_str(), "r")) {
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

// Size and number of colours of a picture, as PIL reads it.
std::string PictureFacts(const fs::path& png) {
  return Python("from PIL import Image; im = Image.open(\"" + png.string() +
                "\"); print(im.format, im.size[0], im.size[1], len(im.convert(\"RGB\").getcolors(1 << 24)) > 1)");
}

// The review pictures go to the build folder (never into the sources).
fs::path ReviewFolder() {
  const fs::path folder = fs::path(DESKAPP_REVIEW);
  fs::create_directories(folder);
  return folder;
}

TEST_F(DeskTest, AboutButtonAndItsPane) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  CvexaroSBar& bar = s.app.MainFrame()->StatusBar();
  // The edition has no about picture of its own: the version's is taken.
  ASSERT_TRUE(bar.HasAboutImage());
  const int pane = bar.CommandToIndex(kPanePlaceHolder);
  ASSERT_EQ(1, pane);
  EXPECT_EQ(0x1100u, bar.GetPaneStyle(pane));
  EXPECT_EQ(20 + 16, bar.GetPaneWidth(pane));
  CRect paneRect, button;
  bar.GetItemRect(pane, &paneRect);
  bar.AboutButton().GetWindowRect(&button);
  bar.ScreenToClient(&button);
  EXPECT_EQ(paneRect.top - 1, button.top);
  EXPECT_EQ(paneRect.bottom, button.bottom);
  // A click on it sends "about" to the main window.
  struct Probe : CFrameWnd {
    std::vector<UINT> commands;
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
      commands.push_back(LOWORD(wParam));
      return TRUE;
    }
  } probe;
  ASSERT_TRUE(probe.Create(nullptr, L"Probe"));
  CWnd* main = AfxGetMainWnd();
  AfxSetMainWnd(&probe);
  bar.SendMessage(WM_COMMAND, kAboutButtonId);
  AfxSetMainWnd(main);
  EXPECT_EQ(std::vector<UINT>{kCmdAbout}, probe.commands);
  probe.DestroyWindow();
}

TEST_F(DeskTest, UpdateBalloonAboveTheStatusBar) {
  CVxTooltipWnd::Reset();
  {
    StartedApp s;
    ASSERT_TRUE(s.started);
    EXPECT_FALSE(s.app.MainFrame()->StatusBar().m_updateCheckStarted);  // no "ProductName"
  }
  namedreg::SetNamedString(L"ProductName", L"VexaroTest");
  StartedApp s;
  namedreg::SetNamedString(L"ProductName", nullptr);
  ASSERT_TRUE(s.started);
  CvexaroSBar& bar = s.app.MainFrame()->StatusBar();
  EXPECT_TRUE(bar.m_updateCheckStarted);
  EXPECT_TRUE(UpdateCheck::WaitForWorkers(10000));
  AfxRunTimers(1);
  CVxTooltipWnd::Reset();
  // Posted as the worker posts it: the process-wide record.
  VXTOOLTIPINFO* info = UpdateCheck::GetBalloonInfo();
  bar.PostMessage(kMsgUpdateBalloon, 0, reinterpret_cast<LPARAM>(info));
  EXPECT_EQ(nullptr, CVxTooltipWnd::Shown());
  AfxRunTimers(1);
  ASSERT_EQ(info, CVxTooltipWnd::Shown());
  CRect r;
  bar.GetWindowRect(&r);
  EXPECT_EQ(CPoint(r.left, r.top - 40), CVxTooltipWnd::ShownAt());
  EXPECT_EQ(&UpdateCheck::OnTooltipMouseClick, info->pfnOnClick);
  // A message without a record is left alone.
  CVxTooltipWnd::Reset();
  bar.SendMessage(kMsgUpdateBalloon, 0, 0);
  EXPECT_EQ(nullptr, CVxTooltipWnd::Shown());
}

// What a module tells calcbase shows in the status line: the status text up to its line break,
// the completion message after it, which stays when the status line comes to rest ("Bereit")
// and gives way to a command's prompt; both in the program's log.
TEST_F(DeskTest, StatusLineShowsTheModulesStatusAndCompletionMessage) {
  auto started = std::make_unique<StartedApp>();
  StartedApp& s = *started;
  ASSERT_TRUE(s.started);
  CMainFrame& f = *s.app.MainFrame();
  CvexaroSBar& bar = f.StatusBar();
  htSetStatusText(L"Rodevuzeberechnung wird ausgeführt...\nRodevuze berechnen");
  EXPECT_EQ(CString(L"Rodevuzeberechnung wird ausgeführt..."), bar.GetPaneText(0));
  htShowCompletionMessage(L"Rodevuzeberechnung ist abgeschlossen");
  EXPECT_EQ(CString(L"Rodevuzeberechnung ist abgeschlossen"), bar.GetPaneText(0));
  f.SendMessage(kMsgSetMessageString, 0xE001, 0);
  EXPECT_EQ(CString(L"Rodevuzeberechnung ist abgeschlossen"), bar.GetPaneText(0));
  f.SendMessage(kMsgSetMessageString, kCmdPreviousView, 0);
  EXPECT_EQ(f.GetMessageString(kCmdPreviousView), bar.GetPaneText(0));
  f.SendMessage(kMsgSetMessageString, 0xE001, 0);
  EXPECT_EQ(CString(L"Bereit"), bar.GetPaneText(0));
  // An emptied status text: the line at rest.
  htSetStatusText(L"Rodevuzeberechnung wird ausgeführt...\n");
  htSetStatusText(CString());
  EXPECT_EQ(CString(L"Bereit"), bar.GetPaneText(0));
  const std::vector<CString>& log = CDeskLog::Lines();
  EXPECT_EQ(2, std::count(log.begin(), log.end(), CString(L"Statuszeile: Rodevuzeberechnung wird ausgeführt...")));
  EXPECT_EQ(1, std::count(log.begin(), log.end(), CString(L"Abgeschlossen: Rodevuzeberechnung ist abgeschlossen")));
  started.reset();
  // The frame has gone: it is told nothing more.
  const size_t lines = log.size();
  htShowCompletionMessage(L"nach dem Ende");
  EXPECT_EQ(lines, CDeskLog::Lines().size());
}

// The program draws its main window after the start: caption, menus, tool
// bar, workbench and status bar, in the frame's size.
TEST_F(DeskTest, ProgramDrawsItsMainWindow) {
  const fs::path out = dir / "out";
  // The project is copied: its lock is written beside it.
  fs::copy_file(fs::path(DESKAPP_EXAMPLES) / "Haus.pro", dir / "Haus.pro");
  const std::string command = std::string(DESKAPP_EXE) + " --out " + out.string() + " --picture main.png " +
                              (dir / "Haus.pro").string() + " >/dev/null 2>&1";
  ASSERT_EQ(0, std::system(command.c_str()));
  ASSERT_TRUE(fs::exists(out / "main.png"));
  EXPECT_EQ("PNG 1590 990 True\n", PictureFacts(out / "main.png"));
  fs::copy_file(out / "main.png", ReviewFolder() / "main.png", fs::copy_options::overwrite_existing);
  EXPECT_NE(std::string::npos, ReadFile(out / "deskapp.log").find("Bild des Hauptfensters: main.png"));
}

// In the program, with modules: the overview's rows and the building tree.
TEST_F(DeskTest, MainWindowWithModulesForReview) {
  draw2d::InstallBackend();
  StartedApp s;
  ASSERT_TRUE(s.started);
  CMainFrame& f = *s.app.MainFrame();
  CProjekt& project = s.app.Document()->Project();
  project.GetBuildingRoot().AddChild(3, L"Erdgeschoss")->AddChild(5, L"Küche");
  const std::pair<unsigned, const wchar_t*> modules[] = {{32, L"Heizung\nHeizlast und Rohrnetz"},
                                                         {48, L"Abwasser\nEntwässerung"},
                                                         {64, L"Trinkwasser\nRohrnetz nach Norm"}};
  for (const auto& [key, caption] : modules) {
    CHtModuleItem item;
    item.caption = caption;
    item.key = key;
    item.root = &project.GetBuildingRoot();
    f.SendMessage(kMsgAddModuleItem, 0, reinterpret_cast<LPARAM>(&item));
  }
  f.Workbench().SetModuleActive(32, true);
  f.Workbench().ChangeTabInfoCount(kPageBuilding, true);
  f.Workbench().ChangeTabInfoCount(kPageRiser, true);
  f.Workbench().RebuildTrees();
  f.Workbench().ActivateFirstPage();
  const fs::path png = ReviewFolder() / "main-modules.png";
  CString why;
  ASSERT_TRUE(AfxSaveWindowPicture(&f, CString(png.string().c_str()), &why)) << CStringA(why).GetString();
  EXPECT_EQ("PNG 1590 990 True\n", PictureFacts(png));
}

}  // namespace
}  // namespace desktest
