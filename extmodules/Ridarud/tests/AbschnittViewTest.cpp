// The quick-entry view: its grid shows the section's rows, takes edits and
// refuses copy and paste.
#include <memory>
#include <string>

#include "Ridarud/RidarudViews.h"
#include "RidarudTestSupport.h"
#include "calcbase/ModuleNavigation.h"
#include "gridlib/VxGridCtrl.h"

namespace {

// Tests the quick-entry view through its real grid control, inside a frame window and with this
// stub in place of the construction calculation. Each test builds a project, selects a wall and
// then calls open, which creates the view on that selection. Reads go through the cell texts and
// flags, edits through simulated user actions, and the results are checked on the wall objects.
// The selection, the view host and navigatingFromGrid are global, so the fixture resets them after
// each test.
bool Flat(CIfIwandReportList&, CIfIwandStListe&, CIfIwandStListe&, CIfIwandStListe&, double& area,
          const CIfIwandSettings*, const CIfIwand*, const CIfIwand*, const CIfIwandEinbauvarianteList&, bool) {
  area = 1;
  return true;
}

class RidarudQuickEntryView : public ::testing::Test {
 protected:
  void SetUp() override {
    ridarudCreate = &Flat;
    CHtViewHost host;
    // Swallows posted desktop commands, so an edit here starts no desktop calculation.
    host.postCommand = [](unsigned) {};
    m_oldHost = htSetViewHost(host);
    ASSERT_TRUE(main.Create(nullptr, L"Haupt", WS_POPUP | WS_VISIBLE, CRect(0, 0, 900, 700)));
  }
  void TearDown() override {
    // The view is a child of main and has to go before its parent window.
    if (view) view->DestroyWindow();
    view.reset();
    main.DestroyWindow();
    selectElement(nullptr);
    navigatingFromGrid = false;
    htSetViewHost(m_oldHost);
  }
  // Call it once the walls exist and one is selected: the grid's rows and its current row are
  // checked right after creation.
  CVxGridCtrl& open() {
    view = std::make_unique<CAbschnittView>();
    EXPECT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &main, 4712, nullptr));
    EXPECT_NE(view->getGrid(), nullptr);
    return *view->getGrid();
  }
  static std::string cell(CVxGridCtrl& g, int row, int col) {
    CString t;
    g.GetCellText(row, col, t);
    return Narrow(t);
  }
  RidarudScope scope{false};
  CFrameWnd main;
  // Declared after main, so it is also destroyed before it.
  std::unique_ptr<CAbschnittView> view;
  CHtViewHost m_oldHost;
};

TEST_F(RidarudQuickEntryView, RowsAndCellsOfTheSection) {
  TestProject p;
  CRidarudProElement* simple = p.wall(0, 1);
  simple->setHoehe1(Mm(1300));
  TestProject::element(simple, 0, 1);
  CRidarudProElement* gable = p.wall(2, 2);
  TestProject::element(gable, 0, 2);
  CRidarudProElement* backFace = p.wall(0, 3);
  TestProject::element(backFace, 0, 3, 1);  // an element on face 1: not simple
  selectElement(gable);
  CVxGridCtrl& g = open();
  // Wall 1, its element, wall 2 (shape 2: elements not listed), wall 3.
  EXPECT_EQ(g.GetRowCount(), 4);
  // The grid follows the current wall.
  EXPECT_EQ(g.GetCurrentRow(), 2);
  struct Case {
    int row, col;
    std::string text;
    bool disabled;
  };
  // Wall 3 has shape 0, yet its element on face 1 makes it not simple, hence "n.u." in row 3. Row
  // 1 is an element row, whose column 0 is empty and disabled.
  const Case cases[] = {{0, 5, "1300", false}, {2, 1, Narrow(rdText(L"- Siehe Detailerfassung -")), false},
                        {2, 5, "n.u.", true},  {2, 7, "n.u.", true},
                        {3, 6, "n.u.", true},  {1, 0, "", true}};
  for (const Case& c : cases) {
    EXPECT_EQ(cell(g, c.row, c.col), c.text) << c.row << "/" << c.col;
    // GetCellFlags takes the column first, the reverse of GetCellText.
    EXPECT_EQ((g.GetCellFlags(c.col, c.row) & VXGF_DISABLED) != 0, c.disabled) << c.row << "/" << c.col;
  }
  // A wall's mounting shows the text of its entry, and the list its texts.
  CStringArray lagen;
  CUIntArray werte;
  simple->getLagenListe(lagen, werte);
  ASSERT_GT(lagen.GetSize(), 1);
  // Looks the text up by its key, since the position in the list differs from the key: key 1 comes
  // first and key 0 last.
  for (INT_PTR i = 0; i < werte.GetSize(); ++i)
    if (static_cast<int>(werte[i]) == simple->getLage()) {
      EXPECT_EQ(cell(g, 0, 2), Narrow(lagen[i]));
    }
  EXPECT_EQ(g.GetChoices(0, 2).size(), static_cast<size_t>(lagen.GetSize()));
  // Rows count from 0, so with four rows this is the first one past the end.
  EXPECT_FALSE(g.GetCellText(4, 0, *std::make_unique<CString>()));
}

TEST_F(RidarudQuickEntryView, EditsThroughTheGrid) {
  TestProject p;
  CRidarudProElement* w = p.wall(0, 1);
  w->setBreite1(Mm(1200));
  selectElement(w);
  CVxGridCtrl& g = open();
  CString why;
  // Refused texts leave the wall as it was.
  struct Edit {
    int col;
    const wchar_t* text;
    bool taken;
  };
  // "raumhoch" is a keyword for the height in column 5 but no number for the width in column 6.
  // The refused texts come first, so the width must still be 1200 after the loop.
  const Edit edits[] = {{6, L"raumhoch", false}, {0, L"zwei", false}, {5, L"raumhoch", true}, {0, L"3", true}};
  for (const Edit& e : edits) {
    g.ApplyUserAction(VxGridAction::EditCell(0, e.col, e.text), &why);
  }
  EXPECT_EQ(w->getAnzahl(), 3);
  EXPECT_EQ(w->getBreite1().getValue(), 1200);
  EXPECT_TRUE(w->isHoehe1Raumhoch());
  EXPECT_EQ(cell(g, 0, 5), Narrow(rdText(L"raumhoch")));
  // Choosing the other mounting by its text stores its key.
  CStringArray lagen;
  CUIntArray werte;
  w->getLagenListe(lagen, werte);
  for (INT_PTR i = 0; i < werte.GetSize(); ++i) {
    // Skips the current mounting, because choosing it again would prove nothing.
    if (static_cast<int>(werte[i]) == w->getLage()) continue;
    g.ApplyUserAction(VxGridAction::Choose(0, 2, lagen[i]), &why);
    // ridarudGridEdit takes nothing but a number in this column, so the chosen text must have been
    // turned into its key on the way.
    EXPECT_EQ(w->getLage(), static_cast<int>(werte[i]));
    break;
  }
}

TEST_F(RidarudQuickEntryView, CopyAndPasteDoNothing) {
  TestProject p;
  CRidarudProElement* w = p.wall(0, 1);
  TestProject::element(w, 0, 1);
  selectElement(w);
  CVxGridCtrl& g = open();
  CString why;
  // Makes the element's type cell current, so that copy and paste have a cell to act on.
  g.ApplyUserAction(VxGridAction::Click(1, 1), &why);
  const CString before = g.DumpText(TRUE);
  g.ApplyUserAction(VxGridAction::Copy(), &why);
  g.ApplyUserAction(VxGridAction::Paste(), &why);
  EXPECT_EQ(Narrow(g.DumpText(TRUE)), Narrow(before));
  // One wall and its element: pasting has not added a row to the section either.
  EXPECT_EQ(ridarudGridRows(p.room).size(), 2u);
}

}  // namespace
