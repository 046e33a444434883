// Context help: alias files and their bad lines, the edition's own file,
// repeated identifiers, the topic under a point, the resting mouse on the
// driver's clock, and the formula hint.
#include <afx/ui/driver.h>
#include <afx/ui/helpid.h>
#include <afx/ui/mouse.h>

#include "DeskFixture.h"
#include "HintWnd.h"
#include "ToolsCommands.h"
#include "MainFrame.h"

namespace desktest {
namespace {

class HintTest : public DeskTest {
 protected:
  // Each pair is a file name and its raw bytes, written below the test's own directory. A later
  // call adds to the files already there or overwrites them, so a test that needs one gone must
  // remove it itself.
  void Folder(const std::vector<std::pair<std::string, std::string>>& files) {
    fs::create_directories(dir / "help");
    for (const auto& [name, text] : files) WriteFile(dir / "help" / name, text);
  }
  CString HelpFolder() { return Win(dir / "help"); }
};

TEST_F(HintTest, AliasLinesGiveTopics) {
  // An anchor of 2 MiB: reading the alias file must neither cut a line at a fixed length nor lose
  // the entry because of it.
  const std::string longAnchor(2 * 1024 * 1024, 'z');
  // A line is identifier;anchor;page. Pages are given with ./html/, HTML\, ./Html/ or no folder at
  // all, and all must end up under /html/. Both line endings occur, and the bad lines stand
  // between good ones, so reading has to go on after each of them.
  Folder({{"Heizung.ali",
           "1234;a;./html/p.htm\n"
           "1235;b;HTML\\q.htm\r\n"
           "1236;c;./Html/r.htm\n"
           "1237;\xe4nker;s.htm\n"  // code page 1252
           "55;x\n"
           "abc;y;t.htm\n"
           "0;z;u.htm\n"
           "\n"
           "1238;" +
               longAnchor + ";v.htm\n"}});
  HelpAliasTable table;
  // No file of the given edition exists in the folder, so the table falls back on the alias files
  // it finds. The last argument stays false here; the next test sets it to true to have repeated
  // identifiers reported.
  table.Load(HelpFolder(), L"NichtDa", false);
  struct Case {
    DWORD id;
    CString topic;
  };
  // The topic is the alias file's base name with .chm, then /html/, the page, # and the anchor.
  // "55;x" has no page and still counts, which leaves the page empty: /html/#x. Identifier 0 gives
  // nothing although the file has a line for it, and identifiers without a line give an empty
  // string too.
  const Case cases[] = {
      {1234, L"Heizung.chm::/html/p.htm#a"},
      {1235, L"Heizung.chm::/html/q.htm#b"},
      {1236, L"Heizung.chm::/html/r.htm#c"},
      {1237, L"Heizung.chm::/html/s.htm#änker"},
      {55, L"Heizung.chm::/html/#x"},
      {0, L""},
      {0xFFFF0000u, L""},
      {99, L""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.topic, table.Topic(c.id)) << c.id;
  EXPECT_EQ(CString(L"Heizung.chm::/html/v.htm#") + CString(longAnchor.c_str()), table.Topic(1238));
  // The default topic takes its name from the alias file and needs no line in it.
  EXPECT_EQ(CString(L"Heizung.chm::/html/Start.htm"), table.DefaultTopic());
}

TEST_F(HintTest, EditionFileWinsAndRepeatsKeepTheFirst) {
  Folder({{"A.ali", "7;a;a.htm\n"}, {"B.ali", "7;b;b.htm\n8;b;b.htm\n"}, {"VexaroBU.ali", "9;e;e.htm\n"}});
  HelpAliasTable table;
  table.Load(HelpFolder(), L"VexaroBU", false);
  EXPECT_EQ(CString(L"VexaroBU.chm::/html/e.htm#e"), table.Topic(9));
  // Identifier 7 is in both A.ali and B.ali, but while the edition's file exists the others are
  // not read.
  EXPECT_EQ(CString(), table.Topic(7));

  // Now both remaining files are read: 7 keeps the entry of A.ali, and 8, which only B.ali has,
  // still comes through.
  fs::remove(dir / "help" / "VexaroBU.ali");
  table.Load(HelpFolder(), L"VexaroBU", false);
  EXPECT_EQ(CString(L"A.chm::/html/a.htm#a"), table.Topic(7));
  EXPECT_EQ(CString(L"B.chm::/html/b.htm#b"), table.Topic(8));

  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  // The answer has to be scripted before the load, because the message about the repeat comes up
  // while the table is being read.
  driver.Answer(IDOK, L"'A.chm::/html/a.htm#a' als auch 'B.chm::/html/b.htm#b'");
  table.Load(HelpFolder(), L"VexaroBU", true);
  EXPECT_EQ(1u, driver.Messages().size());
  // The identifier appears as eight hexadecimal digits, so 7 reads 0x00000007. Find returns -1
  // when the text is missing.
  EXPECT_NE(-1, driver.Messages()[0].text.Find(L"<0x00000007>"));
}

class HintWindowTest : public HintTest {
 protected:
  void SetUp() override {
    HintTest::SetUp();
    s = std::make_unique<StartedApp>();
    ASSERT_TRUE(s->started);
    f = s->app.MainFrame();
    Folder({{"Heizung.ali",
             "268435456;seite;seite.htm\n"      // 0x10000000, the page
             "536870912;gross;gross.htm\n"      // 0x20000000
             "536870913;klein;klein.htm\n"      // 0x20000001
             "805306368;browser;browser.htm\n"  // 0x30000000
             "1073741824;aus;aus.htm\n"}});     // 0x40000000
    table.Load(HelpFolder(), L"", false);
    CRect client;
    f->GetClientRect(&client);
    // A page with a control of an unknown id, nested known windows and a
    // browser window, side by side.
    auto make = [&](CWnd& w, CWnd* parent, CRect r, DWORD help, const wchar_t* cls = nullptr) {
      // The lambda returns nothing because ASSERT_TRUE needs a void function. The help id belongs
      // to the window handle, so it can only be set once the window exists.
      ASSERT_TRUE(w.Create(cls, L"", WS_CHILD | WS_VISIBLE, r, parent, 700));
      ::SetWindowContextHelpId(w.m_hWnd, help);
    };
    make(page, f, CRect(0, 0, 200, 200), 0x10000000u);
    // 0x10000005 has no line in the alias file, so a topic found over this control can only be
    // that of the page around it.
    make(control, &page, CRect(10, 10, 60, 40), 0x10000005u);
    make(big, f, CRect(300, 0, 500, 200), 0x20000000u);
    // Lies wholly inside the larger window, and both ids are known, so a point here has two
    // possible topics.
    make(small, &big, CRect(10, 10, 60, 40), 0x20000001u);
    make(browserHost, f, CRect(600, 0, 800, 200), 0x40000000u);
    // The class name is that of the window hosting the web browser control. It gets a known id of
    // its own, so a lookup that did ask it would show the browser topic instead of its parent's.
    make(browser, &browserHost, CRect(10, 10, 60, 40), 0x30000000u, L"Shell Embedding");
    // The windows share the frame with its own bars and panes; without this, one of those could
    // lie on top at the tested points.
    for (CWnd* w : {&page, &big, &browserHost}) w->BringWindowToTop();
  }
  void TearDown() override {
    // The key state lives outside the fixture, so a test that stops early with the button held
    // would pass it on to the next one.
    AfxSetKeyState(0x01, false);
    // Children go before their parents, and all of them before the program, whose frame is their
    // ancestor. The handle check covers windows that were never created because SetUp stopped
    // early.
    for (CWnd* w : {&browser, &browserHost, &small, &big, &control, &page})
      if (w->GetSafeHwnd()) w->DestroyWindow();
    s.reset();
    HintTest::TearDown();
  }
  // Turns client into screen coordinates, which the topic lookup, the cursor and the message's
  // point all use.
  CPoint At(CWnd& w, CPoint client) { return AfxUser::ScreenPoint(&w, client); }
  std::unique_ptr<StartedApp> s;
  CMainFrame* f = nullptr;
  HelpAliasTable table;
  CWnd page, control, big, small, browserHost, browser;
};

TEST_F(HintWindowTest, TopicUnderAPoint) {
  struct Case {
    const char* where;
    CPoint point;
    CString topic;
  };
  // The small window covers 10 to 60 by 10 to 40 of the big one. Its point 5, 5 is therefore 15,
  // 15 in the big window, while 150, 150 lies clear of it.
  const Case cases[] = {
      {"control of the page", At(control, {5, 5}), L"Heizung.chm::/html/seite.htm#seite"},
      {"smaller of two known", At(small, {5, 5}), L"Heizung.chm::/html/klein.htm#klein"},
      {"larger alone", At(big, {150, 150}), L"Heizung.chm::/html/gross.htm#gross"},
      {"browser never asked", At(browser, {5, 5}), L"Heizung.chm::/html/aus.htm#aus"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.topic, HelpTopicAt(table, c.point)) << c.where;
  small.EnableWindow(FALSE);  // a disabled window is no candidate
  EXPECT_EQ(CString(L"Heizung.chm::/html/gross.htm#gross"), HelpTopicAt(table, At(small, {5, 5})));
}

// On the driver's clock: nothing after 600 ms of rest, the topic at 700 ms;
// nothing while the left button is held.
TEST_F(HintWindowTest, RestingMouseSendsTheTopic) {
  CHintWnd* hint = ProgramHintWindow();
  ASSERT_NE(nullptr, hint);
  // The hint window belongs to the program and only points to the table, so the program's own
  // aliases are put back at the end, before the fixture's table is gone.
  hint->table = &table;
  const CPoint p = At(small, {5, 5});
  ::SetCursorPos(p.x, p.y);
  AfxRunTimers(100);  // the step that sees the mouse arrive
  AfxRunTimers(600);
  EXPECT_EQ(CString(), hint->LastTopic());
  // Brings the rest to 600 + 100 = 700 ms, the moment the topic is due.
  AfxRunTimers(100);
  EXPECT_EQ(CString(L"Heizung.chm::/html/klein.htm#klein"), hint->LastTopic());

  const CPoint q = At(big, {150, 150});
  ::SetCursorPos(q.x, q.y);
  // The button goes down before any timer runs at the new place. Even 1500 ms, more than twice the
  // normal rest, then leave the earlier topic standing.
  AfxSetKeyState(0x01, true);
  AfxRunTimers(1500);
  EXPECT_EQ(CString(L"Heizung.chm::/html/klein.htm#klein"), hint->LastTopic());
  AfxSetKeyState(0x01, false);
  // Long enough for one 100 ms step and the full 700 ms of rest.
  AfxRunTimers(800);
  EXPECT_EQ(CString(L"Heizung.chm::/html/gross.htm#gross"), hint->LastTopic());
  hint->table = &ProgramHelpAliases();
}

// F1: a window with a topic answers at once; without one, 300 ms of the
// driver's time pass before the default topic of the first alias file.
TEST_F(HintWindowTest, ContextHelpWaitsBeforeTheDefaultTopic) {
  CRect client;
  f->GetClientRect(&client);
  // Right and bottom are exclusive in a client rectangle, so two less is still inside the frame.
  const CPoint none = At(*f, {client.right - 2, client.bottom - 2});
  // The second case rests on this point having no topic; if a window with a known id covered it,
  // there would be no wait to measure.
  ASSERT_EQ(CString(), HelpTopicAt(table, none));
  struct Case {
    const char* where;
    CPoint point;
    CString address;
    ULONGLONG waited;
  };
  const Case cases[] = {
      {"topic", At(small, {5, 5}), L"C:\\H\\Heizung.chm::/html/klein.htm#klein", 0},
      {"no topic", none, L"C:\\H\\Heizung.chm::/html/Start.htm", tools::kDefaultTopicWaitMs},
  };
  for (const Case& c : cases) {
    // Nothing in this loop runs the timers, so any time that passes on the virtual clock was spent
    // by the call itself.
    const ULONGLONG before = AfxGetVirtualTime();
    EXPECT_EQ(c.address, tools::ContextHelpAddress(c.point, L"C:\\H\\", table)) << c.where;
    EXPECT_EQ(c.waited, AfxGetVirtualTime() - before) << c.where;
  }
}

TEST_F(HintWindowTest, FormulaEditShowsItsValue) {
  CHintWnd* hint = ProgramHintWindow();
  ASSERT_NE(nullptr, hint);
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), &page, 701));
  struct Case {
    const wchar_t* text;
    CString label;
  };
  // Only text that calculates something gets a hint. 12.5 and -3 are plain numbers, the minus
  // being a sign, and "1/" is an unfinished formula; these show nothing, like ordinary text.
  const Case cases[] = {
      {L"1/4+2", L"2.25"}, {L"(1+2)*3", L"9"}, {L"Text", L""}, {L"12.5", L""}, {L"-3", L""}, {L"1/", L""},
  };
  int x = 1;
  for (const Case& c : cases) {
    edit.SetWindowText(c.text);
    AfxRunTimers(400);  // past the gap after the last hint
    // Each pass moves one pixel on, to 1, 5, then 2, 5 and so forth, so that the mouse has really
    // moved each time.
    const CPoint p = At(edit, {x++, 5});
    ::SetCursorPos(p.x, p.y);
    // The last member is the cursor in screen coordinates. The message goes straight to HoverStep,
    // without passing through the message queue.
    MSG m{edit.m_hWnd, WM_MOUSEMOVE, 0, 0, 0, {p.x, p.y}};
    hint->HoverStep(m);
    EXPECT_EQ(c.label, hint->HoverLabel()) << CStringA(c.text).GetString();
  }
  edit.DestroyWindow();
}

// The hint window takes the application's tool-tip parameters of step 6.
TEST_F(HintWindowTest, TakesTheApplicationsToolTipParameters) {
  CHintWnd* hint = ProgramHintWindow();
  ASSERT_NE(nullptr, hint);
  const CMFCToolTipInfo& p = hint->Params();
  EXPECT_EQ(200, p.m_nMaxDescrWidth);
  EXPECT_FALSE(p.m_bBalloonTooltip);
  EXPECT_TRUE(p.m_bBoldLabel && p.m_bDrawDescription && p.m_bRoundedCorners && p.m_bDrawSeparator &&
              p.m_bVislManagerTheme);
  EXPECT_FALSE(p.m_bDrawIcon);
  EXPECT_EQ(-1, p.m_nGradientAngle);
  CMFCToolTipInfo tab;
  CRuntimeClass* cls = nullptr;
  // The last argument receives the class the tooltip manager creates for tips of this type.
  ASSERT_TRUE(CTooltipManager::GetTooltipParams(AFX_TOOLTIP_TYPE_TAB, tab, &cls));
  EXPECT_EQ(RUNTIME_CLASS(CToolTipCtrl), cls);
  EXPECT_EQ(200, tab.m_nMaxDescrWidth);
}

// A window that answers the hover-hint request with an icon of its image list.
class CIconHintWnd : public CWnd {
 public:
  // Not owned: the test keeps the list alive for as long as this window may answer with it.
  CImageList* images = nullptr;
  int image = -1;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // All other messages take the normal way, so creating and destroying the window work as usual.
    if (message != kMsgHoverHint) return CWnd::WindowProc(message, wParam, lParam);
    auto* request = reinterpret_cast<HoverHintRequest*>(lParam);
    request->label = L"Mit Bild";
    request->images = images;
    request->image = image;
    return 1;
  }
};

// The hint's icon: 20 x 20 and drawn while the answering window names an
// image of its list; none (and nothing drawn) without.
TEST_F(HintWindowTest, HoverHintIcon) {
  CHintWnd* hint = ProgramHintWindow();
  ASSERT_NE(nullptr, hint);
  CImageList list;
  // The images are 16 x 16, so the 20 x 20 expected below is not simply the list's own image size.
  ASSERT_TRUE(list.Create(16, 16, ILC_COLOR32, 1, 1));
  CIconHintWnd w;
  ASSERT_TRUE(w.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), &page, 702));
  struct Case {
    CImageList* images;
    int image;
    CSize size;
    BOOL drawn;
  } const cases[] = {
      {&list, 0, CSize(20, 20), TRUE}, {&list, -1, CSize(0, 0), TRUE}, {nullptr, 0, CSize(20, 20), FALSE}};
  int x = 1;
  for (const Case& c : cases) {
    w.images = c.images;
    w.image = c.image;
    AfxRunTimers(400);
    const CPoint p = At(w, {x++, 5});
    ::SetCursorPos(p.x, p.y);
    MSG m{w.m_hWnd, WM_MOUSEMOVE, 0, 0, 0, {p.x, p.y}};
    hint->HoverStep(m);
    EXPECT_EQ(CString(L"Mit Bild"), hint->HoverLabel());
    EXPECT_EQ(c.size, hint->GetIconSize()) << c.image;
    CClientDC dc(&w);
    EXPECT_EQ(c.drawn, hint->OnDrawIcon(&dc, CRect(0, 0, 20, 20))) << c.image;
  }
  EXPECT_FALSE(hint->OnDrawIcon(nullptr, CRect(0, 0, 20, 20)));
  w.DestroyWindow();
}

// The mouse resting on a tool bar button shows the button's tip with its
// status-line prompt below; between the buttons there is none.
TEST_F(HintWindowTest, ToolBarButtonsShowTheirTips) {
  CHintWnd* hint = ProgramHintWindow();
  ASSERT_NE(nullptr, hint);
  CMFCToolBar& bar = f->ToolBar();
  struct Case {
    UINT command;
    const wchar_t* label;
    const wchar_t* description;
  } const cases[] = {
      {57600, L"Neu", L"Legt ein neues Projekt an"},
      {57609, L"Druckvorschau", L"Zeigt die Ausdrucke des aktuellen Elements in der Voransicht"},
      {12147, L"Vorherige Ansicht", L"Geht zur vorherigen Ansicht zurück"},
      {12148, L"Nächste Ansicht", L"Geht zur nächsten Ansicht vor"},
      {12107, L"Meldungen", L"Zeigt die Meldungen der Berechnung"},
      {12116, L"Berechnung anhalten", L"Hält die Berechnung an oder nimmt sie wieder auf"},
      {12137, L"Konfiguration", L"Einstellungen des Programms und der Module"},
      {57664, L"Programminfo", L"Zeigt Programm, Version und Lizenz"},
  };
  auto hover = [&](CPoint client) {
    AfxRunTimers(400);  // past the gap after the last hint
    const CPoint p = At(bar, client);
    ::SetCursorPos(p.x, p.y);
    MSG m{bar.m_hWnd, WM_MOUSEMOVE, 0, 0, 0, {p.x, p.y}};
    hint->HoverStep(m);
  };
  for (const Case& c : cases) {
    const int i = bar.CommandToIndex(c.command);
    // CommandToIndex gives -1 for a command the bar lacks; stopping here keeps that from being
    // used as a button index.
    ASSERT_GE(i, 0) << c.command;
    hover(bar.GetButton(i)->Rect().CenterPoint());
    EXPECT_EQ(CString(c.label), hint->HoverLabel()) << c.command;
    EXPECT_EQ(CString(c.description), hint->HoverDescription()) << c.command;
  }
  // Every button of the bar has a tip.
  for (int i = 0; i < bar.GetCount(); ++i) {
    const CMFCToolBarButton* b = bar.GetButton(i);
    // Separators carry no command and hidden buttons cannot be pointed at, so neither is expected
    // to have a tip.
    if (b->IsSeparator() || !b->IsVisible()) continue;
    hover(b->Rect().CenterPoint());
    EXPECT_FALSE(hint->HoverLabel().IsEmpty()) << b->m_nID;
  }
  const CRect last = bar.GetButton(bar.GetCount() - 1)->Rect();
  // The point is 40 pixels past the last button. The hover before it left a label, so an empty one
  // here shows that the old tip was cleared.
  hover(CPoint(last.right + 40, last.CenterPoint().y));
  EXPECT_TRUE(hint->HoverLabel().IsEmpty());
}

}  // namespace
}  // namespace desktest
