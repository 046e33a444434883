// The protocol tab: the end line with its counts, repeated checks, the
// oldest entry dropped, filters and the scroll range, drawn lines, the click
// and the saved file.
#include <afx/ui/driver.h>

#include <cstdlib>

#include "DeskFixture.h"
#include "MainFrame.h"
#include "ProtocolView.h"

namespace desktest {
namespace {

class ProtocolTest : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    s = std::make_unique<StartedApp>();
    ASSERT_TRUE(s->started);
    view = std::make_unique<CProtokollView>();
    // 16 + 10 * 16 high: ten lines of 16 pixels fit above the bottom strip.
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 0), s->app.MainFrame(), 4712));
    view->MoveWindow(0, 0, 400, CProtokollView::kBar + 10 * view->LineHeight());
  }
  void TearDown() override {
    view.reset();
    s.reset();
    DeskTest::TearDown();
  }
  static CString Fmt(const wchar_t* format, int i) {
    CString t;
    t.Format(format, i);
    return t;
  }
  void Message(int kind, const CString& text) {
    view->SendMessage(kMsgProtocolText, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(text.GetString()));
  }
  std::vector<CString> Texts() const {
    std::vector<CString> t;
    for (const auto& e : view->Log().Entries()) t.push_back(e->text);
    return t;
  }
  std::unique_ptr<StartedApp> s;
  std::unique_ptr<CProtokollView> view;
};

TEST_F(ProtocolTest, EndLineCarriesTheCounts) {
  struct Case {
    int errors, warnings;
    const wchar_t* end;
  };
  const Case cases[] = {
      {2, 1, L"Prüfung beendet, 2 Fehler und 1 Warnungen."},
      {0, 0, L"Prüfung beendet"},
      {0, 3, L"Prüfung beendet, 0 Fehler und 3 Warnungen."},
  };
  for (const Case& c : cases) {
    view->DeleteAll();
    view->CheckStarted(nullptr);
    for (int i = 0; i < c.errors; ++i) Message(0, Fmt(L"Fehler %d", i));
    for (int i = 0; i < c.warnings; ++i) Message(1, Fmt(L"Warnung %d", i));
    Message(7, L"Hinweis");
    view->CheckFinished(nullptr);
    EXPECT_EQ(CString(c.end), Texts().back()) << c.errors << "/" << c.warnings;
    EXPECT_EQ(-1, view->Log().Entries().back()->kind);
    EXPECT_EQ(0, view->Log().Errors());
  }
}

// A repeated check lists nothing twice but counts its messages again.
TEST_F(ProtocolTest, RepeatedCheckCountsAgain) {
  for (int run = 0; run < 2; ++run) {
    view->CheckStarted(nullptr);
    Message(0, L"Rohr 3 ohne Dimension");
    Message(0, L"Rohr 4 ohne Dimension");
    Message(1, L"Fließweg lang");
    EXPECT_EQ(2, view->Log().Errors()) << run;
    EXPECT_EQ(1, view->Log().Warnings()) << run;
    view->CheckFinished(nullptr);
  }
  EXPECT_EQ((std::vector<CString>{L"Projekt wird geprüft...", L"Rohr 3 ohne Dimension", L"Rohr 4 ohne Dimension",
                                  L"Fließweg lang", L"Prüfung beendet, 2 Fehler und 1 Warnungen."}),
            Texts());
  // A ready-made entry is a duplicate only with the same object too.
  auto entry = [](const wchar_t* object) {
    auto e = std::make_unique<CAusgabePageHelper>();
    e->text = L"Fließweg lang";
    e->kind = 1;
    e->object = object;
    return e;
  };
  view->AddEntry(entry(L""));
  view->AddEntry(entry(L"A1"));
  EXPECT_EQ(6u, Texts().size());
  EXPECT_EQ(CString(L"A1"), view->Log().Entries().back()->object);
}

TEST_F(ProtocolTest, TheFiveHundredFourteenthTextDropsTheFirst) {
  for (int i = 1; i <= 514; ++i) view->AddText(Fmt(L"Text %d", i));
  ASSERT_EQ(513u, view->Log().Entries().size());
  EXPECT_EQ(CString(L"Text 2"), view->Log().Entries().front()->text);
  EXPECT_EQ(CString(L"Text 514"), view->Log().Entries().back()->text);
}

// Ten lines fit. Entries: 12 one-line errors, 4 two-line warnings, a hint
// and the end line; a box toggles its kind, and the range follows the end.
TEST_F(ProtocolTest, FiltersAndScrollRange) {
  ASSERT_GT(view->LineHeight(), 1);
  for (int i = 0; i < 12; ++i) Message(0, Fmt(L"Fehler %d", i));
  for (int i = 0; i < 4; ++i) Message(1, Fmt(L"Warnung %d\nzweite Zeile", i));
  Message(2, CString(L"Hinweis"));
  const CString end(L"Ende");
  view->CheckFinished(&end);
  struct Case {
    UINT box;
    int range;  // visible lines - 10
  };
  const Case cases[] = {
      {0, 22 - 10},
      {kProtocolWarningsBox, 14 - 10},
      {kProtocolErrorsBox, 0},  // 2 lines
      {kProtocolWarningsBox, 0},
      {kProtocolHintsBox, 0},
      {kProtocolErrorsBox, 21 - 10},
      {kProtocolErrorsBox, 0},
  };
  for (const Case& c : cases) {
    if (c.box) view->SendMessage(WM_COMMAND, c.box, 0);
    EXPECT_EQ(c.range, view->VerticalRange()) << c.box;
    EXPECT_EQ(c.range, view->VerticalPosition()) << c.box;
    // The bar shows the same: the last position, ten lines a page.
    EXPECT_EQ(c.range, view->VerticalBar().GetScrollLimit()) << c.box;
    EXPECT_EQ(c.range, view->VerticalBar().GetScrollPos()) << c.box;
    EXPECT_EQ(10u, view->VerticalBar().GetPage());
    EXPECT_EQ(c.range > 0, view->VerticalBar().IsWindowEnabled() != FALSE) << c.box;
  }
  // The user's hand on the bar: one page up from the end.
  view->SendMessage(WM_COMMAND, kProtocolErrorsBox, 0);
  ASSERT_EQ(21 - 10, view->VerticalRange());
  CUserAction page;
  page.kind = CUserAction::Key;
  page.nKey = VK_PRIOR;
  ASSERT_TRUE(view->VerticalBar().ApplyUserAction(page, nullptr));
  EXPECT_EQ(1, view->VerticalPosition());
  EXPECT_EQ(1, view->VerticalBar().GetScrollPos());
  view->SendMessage(WM_COMMAND, kProtocolErrorsBox, 0);
  EXPECT_EQ(BST_UNCHECKED, view->Box(0).GetCheck());
  EXPECT_EQ(BST_CHECKED, view->Box(1).GetCheck());
  EXPECT_EQ(BST_UNCHECKED, view->Box(2).GetCheck());
  // Only the warnings and the end line are left.
  std::vector<CString> drawn;
  for (const auto& l : view->DrawnLines()) drawn.push_back(l.text);
  EXPECT_EQ(CString(L"Warnung 0"), drawn.front());
  EXPECT_EQ(CString(L"    zweite Zeile"), drawn[1]);
  EXPECT_EQ(CString(L"Ende, 12 Fehler und 4 Warnungen."), drawn.back());  // the counts follow a given text too
}

TEST_F(ProtocolTest, DrawnLinesExpandTabsAndIndent) {
  struct Case {
    const wchar_t* text;
    std::vector<CString> lines;
  };
  const Case cases[] = {
      {L"a\tb", {L"a   b"}},
      {L"abcd\te", {L"abcd    e"}},
      {L"Kopf\nWert\t1\ndrei", {L"Kopf", L"    Wert    1", L"    drei"}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.lines, ProtocolDrawnLines(c.text)) << CStringA(c.text).GetString();
}

// A click in the second entry's band selects it alone and leads to its element.
TEST_F(ProtocolTest, ClickSelectsAndNavigates) {
  CMainFrame* f = s->app.MainFrame();
  CProjekt& project = s->app.Document()->Project();
  CProElement* storey = project.GetBuildingRoot().AddChild(3, L"EG");
  CHtModuleItem item;
  item.caption = L"Modul";
  item.key = 32;
  item.root = &project.GetBuildingRoot();
  f->SendMessage(kMsgAddModuleItem, 0, reinterpret_cast<LPARAM>(&item));
  project.GetModuleItem(32)->setIsAktiv(true);
  f->Workbench().ChangeTabInfoCount(kPageBuilding, true);
  f->Workbench().RebuildTrees();
  auto first = std::make_unique<CAusgabePageHelper>();
  first->text = L"Erste\nMeldung";
  first->kind = 0;
  auto second = std::make_unique<CAusgabePageHelper>();
  second->text = L"Geschoss ohne Höhe";
  second->kind = 1;
  second->target = storey->GetId();
  view->AddEntry(std::move(first));
  view->AddEntry(std::move(second));
  const int h = view->LineHeight();
  view->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(10, 2 * h + h / 2));
  EXPECT_FALSE(view->Log().Entries()[0]->selected);
  EXPECT_TRUE(view->Log().Entries()[1]->selected);
  EXPECT_EQ(storey->GetId(), htGlobalData.currentElementId);
  view->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(10, h / 2));
  EXPECT_TRUE(view->Log().Entries()[0]->selected);
  EXPECT_FALSE(view->Log().Entries()[1]->selected);
  view->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(10, 9 * h));  // below every entry
  EXPECT_FALSE(view->Log().Entries()[0]->selected);
}

// The saved file holds the visible entries as UTF-8 (read by python3); a
// failed save names the path and leaves no file.
TEST_F(ProtocolTest, SaveWritesVisibleEntriesOrReports) {
  Message(0, CString(L"Fehler: Rohr zu klein"));
  Message(1, CString(L"Warnung: Druck"));
  const CString end(L"Ende ü");
  view->CheckFinished(&end);
  view->SendMessage(WM_COMMAND, kProtocolWarningsBox, 0);
  const fs::path saved = dir / "p.txt";
  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.PickFile(Win(saved));
    view->SaveAs();
  }
  const std::string cmd =
      "python3 -c \"import sys; t=open(sys.argv[1], encoding='utf-8', errors='strict').read(); "
      "sys.exit(0 if t.split('\\n')==['Fehler: Rohr zu klein',"
      "'Ende \\u00fc, 1 Fehler und 1 Warnungen.',''] else 1)\" " +
      saved.string();
  EXPECT_EQ(0, std::system(cmd.c_str()));

  const fs::path bad = dir / "taken.txt";  // a folder of that name is in the way
  fs::create_directories(bad);
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.PickFile(Win(bad)).Answer(IDYES).Answer(IDOK, Win(bad));
  view->SaveAs();
  EXPECT_TRUE(fs::is_directory(bad));
  ASSERT_EQ(2u, driver.Messages().size());  // replace?, then the failure
  EXPECT_NE(-1, driver.Messages()[1].text.Find(Win(bad)));
  for (const auto& f : fs::directory_iterator(dir))
    EXPECT_EQ(std::string::npos, f.path().filename().string().find(".tmp"));
}

// A module's reports as one check: errors and warnings in order, other
// kinds left out, a repeated text listed once and counted again.
TEST_F(ProtocolTest, ReportsAsOneCheck) {
  ProtocolLog log;
  PublishReports(log, {{1, L"E1"}, {2, L"W1\r\nweiter"}, {3, L"X"}, {1, L"E1"}});
  std::vector<CString> texts;
  for (const auto& e : log.Entries()) texts.push_back(e->text);
  EXPECT_EQ((std::vector<CString>{L"Projekt wird geprüft...", L"E1", L"W1 weiter",
                                  L"Prüfung beendet, 2 Fehler und 1 Warnungen."}),
            texts);
  EXPECT_EQ(0, log.Entries()[1]->kind);
  EXPECT_EQ(1, log.Entries()[2]->kind);
}

TEST(ProtocolReports, PublishedText) {
  struct Case {
    CString in, out;
  };
  const Case cases[] = {
      {L"Titel:\r\nZeile", L"Titel:\nZeile"},  // the first line break is never joined
      {L"A\nkurz\nnoch eine Zeile, die weit mehr als zweiunddreissig Zeichen hat\nEnde",
       L"A\nkurz noch eine Zeile, die weit mehr als zweiunddreissig Zeichen hat\nEnde"},
      {L"a   b         c", L"a b c"},
      {L"Rohr 1,\nRohr 2", L"Rohr 1, Rohr 2"},
      {L"Text \n\n", L"Text"},
      {L"", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.out, PublishedReportText(c.in)) << CStringA(c.in).GetString();
}

}  // namespace
}  // namespace desktest
