// The start page: which links it follows, what it opens, and its history.
#include <afx/ui/driver.h>

#include "DeskFixture.h"
#include "MainFrame.h"
#include "Views.h"

namespace desktest {
namespace {

// Registered as a module of the project, it notes the command ids that reach it, so LinkTable can
// tell whether a link posted one; returning true reports the id as handled.
class CommandModule : public CHtExtensionModule {
 public:
  CommandModule() : CHtExtensionModule(L"Befehle", 0) {}
  bool OnCommand(UINT id) override {
    commands.push_back(id);
    return true;
  }
  std::vector<UINT> commands;
};

class StartViewTest : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    s = std::make_unique<StartedApp>();
    ASSERT_TRUE(s->started);
    s->app.Document()->Project().RegisterModule(&module);
    prog = dir / "root" / "Programm";
    WriteFile(prog / "Willkommen.htm",
              "<html><head><title>Willkommen</title></head><body><a href=\"seite1.htm\">1</a></body></html>");
    for (int i = 1; i <= 11; ++i)
      WriteFile(prog / ("seite" + std::to_string(i) + ".htm"),
                "<html><head><title>Seite " + std::to_string(i) + "</title></head></html>");
    WriteFile(dir / "root" / "Doku" / "Handbuch.pdf", "%PDF-1.4\n");
    // The folder is a global, so it is saved here and put back in TearDown. The new value has to
    // be set before Create, where the view loads its first page from it.
    savedFolder = htGlobalData.programFolder;
    htGlobalData.programFolder = Win(prog) + L"\\";
    view = std::make_unique<CStartView>();
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 400, 300), &s->app.MainFrame()->ModuleTabs(),
                             kStartPageId));
  }
  // Takes things down against the order of SetUp: the view is a child of the program's main window
  // and goes before the program does.
  void TearDown() override {
    view.reset();
    htGlobalData.programFolder = savedFolder;
    s.reset();
    DeskTest::TearDown();
  }
  // Asks the view's update handler as a menu would: DoUpdate routes the id to the view and the
  // probe catches the Enable call. With FALSE as second argument a command without a handler is
  // left alone, so the result stays FALSE.
  BOOL Enabled(UINT id) {
    struct Probe : CCmdUI {
      BOOL on = FALSE;
      void Enable(BOOL b) override { on = b, m_bEnableChanged = TRUE; }
    } probe;
    probe.m_nID = id;
    probe.DoUpdate(view.get(), FALSE);
    return probe.on;
  }
  CString Page() const { return view->GetLocationName(); }
  // Declared before s and so destroyed after it: the project was given only the address.
  CommandModule module;
  std::unique_ptr<StartedApp> s;
  std::unique_ptr<CStartView> view;
  fs::path prog;
  CString savedFolder;
};

// Links without "#" are followed; with "#": the drawing command, web
// addresses and files of the installation opened by the driver, else an
// anchor. Nothing else is started.
TEST_F(StartViewTest, LinkTable) {
  EXPECT_EQ(CString(L"Willkommen"), Page());
  const CString manual = Win(dir / "root" / "Doku" / "Handbuch.pdf");
  const CString outside = Win(dir / "anderswo.exe");
  WriteFile(dir / "anderswo.exe", "x");
  struct Case {
    CString link;
    CString page;    // the page shown afterwards
    CString opened;  // what the driver was asked to open (empty: nothing)
    UINT command;    // posted to the main window (0: none)
    CString anchor;
  };
  // The first row loads Seite 1 and the later ones must leave it, so the order of rows matters; a
  // page named before the # is not loaded either. The path with two .. steps begins inside the
  // installation but ends outside and is not opened. An empty anchor means that the anchor is not
  // checked.
  const Case cases[] = {
      {L"seite1.htm", L"Seite 1", L"", 0, L""},
      {L"Willkommen.htm#ID_NEU_PROJEKTAUSDERZEICHNUNG", L"Seite 1", L"", kCmdFromDrawing, L""},
      {L"x.htm#https://www.beispiel.de/hilfe", L"Seite 1", L"https://www.beispiel.de/hilfe", 0, L""},
      {L"x.htm#http://www.beispiel.de", L"Seite 1", L"http://www.beispiel.de", 0, L""},
      {L"x.htm#" + manual, L"Seite 1", manual, 0, L""},
      {L"x.htm#" + outside, L"Seite 1", L"", 0, outside},
      {L"x.htm#" + Win(dir / "root" / "Doku" / ".." / ".." / "anderswo.exe"), L"Seite 1", L"", 0, L""},
      {L"x.htm#calc.exe", L"Seite 1", L"", 0, L"calc.exe"},
      {L"#abschnitt2", L"Seite 1", L"", 0, L"abschnitt2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(c.link).GetString());
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    module.commands.clear();
    view->FollowLink(c.link);
    // The command is posted, not sent; without the pump it would not have reached the module yet.
    AfxPumpWaitingMessages();
    EXPECT_EQ(c.page, Page());
    if (c.opened.IsEmpty()) {
      EXPECT_TRUE(driver.OpenedFiles().empty());
    } else {
      ASSERT_EQ(1u, driver.OpenedFiles().size());
      EXPECT_EQ(c.opened, driver.OpenedFiles()[0].path);
    }
    EXPECT_EQ(c.command ? std::vector<UINT>{c.command} : std::vector<UINT>{}, module.commands);
    if (!c.anchor.IsEmpty()) {
      EXPECT_EQ(c.anchor, view->Anchor());
    }
  }
  // A missing page gives the view's own error page.
  view->FollowLink(L"fehlt.htm");
  EXPECT_TRUE(view->IsErrorPage());
}

// Ten pages at most, newest first; the same page twice is kept once; back
// raises the position and forward lowers it; a new page resets it.
TEST_F(StartViewTest, HistoryOfTenWithBackAndForward) {
  EXPECT_FALSE(Enabled(kCmdBrowserBack));
  view->FollowLink(L"seite1.htm");
  EXPECT_TRUE(Enabled(kCmdBrowserBack));
  view->FollowLink(L"Willkommen.htm");
  // Three visits but two entries: Willkommen was already shown by SetUp.
  EXPECT_EQ(2u, view->History().size());
  for (int i = 2; i <= 11; ++i) view->FollowLink(L"seite" + CString(std::to_wstring(i).c_str()) + L".htm");
  ASSERT_EQ(10u, view->History().size());
  EXPECT_EQ(CString(L"Seite 11"), view->History().front()->title);
  EXPECT_EQ(CString(L"Seite 2"), view->History().back()->title);  // the first two were dropped
  // The newest entry stands at index 0 but has the id for 9, so ids do not count from the front.
  EXPECT_EQ(0x1000 + 9, view->History().front()->id);
  EXPECT_FALSE(Enabled(kCmdBrowserForward));
  view->SendMessage(WM_COMMAND, kCmdBrowserBack);
  view->SendMessage(WM_COMMAND, kCmdBrowserBack);
  // Position 0 was Seite 11, so two steps back reach Seite 9; the list itself keeps its ten
  // entries.
  EXPECT_EQ(2, view->HistoryPosition());
  EXPECT_EQ(CString(L"Seite 9"), Page());
  EXPECT_EQ(10u, view->History().size());
  EXPECT_TRUE(Enabled(kCmdBrowserForward));
  view->SendMessage(WM_COMMAND, kCmdBrowserForward);
  EXPECT_EQ(1, view->HistoryPosition());
  EXPECT_EQ(CString(L"Seite 10"), Page());
  // From position 1 eight steps reach the oldest entry at 9; the other four must do nothing.
  for (int i = 0; i < 12; ++i) view->SendMessage(WM_COMMAND, kCmdBrowserBack);
  EXPECT_EQ(9, view->HistoryPosition());
  EXPECT_FALSE(Enabled(kCmdBrowserBack));
  EXPECT_EQ(CString(L"Seite 2"), Page());
  // Seite 1 was dropped above, so it enters as a new page.
  view->FollowLink(L"seite1.htm");
  EXPECT_EQ(0, view->HistoryPosition());
  EXPECT_EQ(CString(L"Seite 1"), view->History().front()->title);
}

// The overview holds the start page; 417 returns to it, and 0x5A9 shows the
// empty view.
TEST_F(StartViewTest, OverviewAndTheEmptyView) {
  CMainFrame* f = s->app.MainFrame();
  auto* main = dynamic_cast<CMainView*>(f->ModuleTabs().CurrentView());
  ASSERT_NE(nullptr, main);
  ASSERT_NE(nullptr, main->StartView());
  CRect client, start;
  main->GetClientRect(&client);
  main->StartView()->GetWindowRect(&start);
  // GetWindowRect gives screen coordinates; they are turned into the main view's own to be
  // compared with its client area.
  main->ScreenToClient(&start);
  EXPECT_EQ(client, start);
  EXPECT_EQ(MA_NOACTIVATEANDEAT, main->SendMessage(WM_MOUSEACTIVATE, 0, 0));
  EXPECT_EQ(TRUE, main->SendMessage(WM_HELP, 0, 0));
  f->SendMessage(kMsgShowNoView);
  EXPECT_TRUE(f->ModuleTabs().CurrentView()->IsKindOf(RUNTIME_CLASS(CNoView)));
  EXPECT_FALSE(f->ModuleTabs().FindButton(kCmdBrowserClose)->IsVisible());
  main->StartView()->SendMessage(WM_COMMAND, kCmdBrowserClose);
  // The same object as before: showing the empty view hid the main view and did not destroy it.
  EXPECT_EQ(main, f->ModuleTabs().CurrentView());
  EXPECT_TRUE(f->ModuleTabs().FindButton(kCmdBrowserClose)->IsVisible());
}

}  // namespace
}  // namespace desktest
