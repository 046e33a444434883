// Placement of symbol buttons: the toolbar base's cell grid in a real
// window, the flowing rows of palette and toolbars, stretched and palette
// cells, the fixed layout on a page slide.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "VexaroPlanungUI/symbols/DlgSymbolToolbarBase.h"
#include "VexaroPlanungUI/symbols/SymbolFile.h"
#include "VexaroPlanungUI/symbols/SymbolLayout.h"
#include "corebase/DataTree.h"
#include "corebase/WndUtil.h"

namespace {

// Writes position and size as text, so a failed comparison shows readable numbers.
std::string R(const CRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.Width()) + "x" +
         std::to_string(r.Height());
}

// A bar with the three page controls; pages are added by the test.
class CTestBar : public CDlgSymbolToolbarBase {
 public:
  enum { IDD = 4990 };
  // The dialog is built in memory instead of from a resource. SetTemplate has to run before
  // Create, and the template must contain the three page controls that the base class works with.
  CTestBar() : CDlgSymbolToolbarBase(IDD, nullptr) {
    CDialogTemplate t(IDD, L"Leiste", 200, 150, WS_POPUP | WS_CAPTION | WS_THICKFRAME);
    t.PushButton(IDC_PREV, L"<", CRect(4, 4, 14, 14))
        .PushButton(IDC_NEXT, L">", CRect(16, 4, 26, 14))
        .ComboBox(IDC_PAGES, CRect(30, 4, 120, 60));
    SetTemplate(t);
  }
  // Only counts the calls, so the tests can tell whether a page change led to a rebuild.
  void RebuildButtons() override { ++rebuilt; }
  void FillPages() override { ++filled; }
  int rebuilt = 0, filled = 0;
};

class SymbolLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartPlanungLibrary(); }
  void SetUp() override {
    bar = std::make_unique<CTestBar>();
    ASSERT_TRUE(bar->Create());
    // Needed because IsWindowVisible is true for a control only when its parent window is shown as
    // well.
    bar->ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    // The scale applies to the whole process, so it is put back even when a test stopped halfway.
    WndUtil::SetDPIMult(1.0);
    if (bar->GetSafeHwnd()) bar->DestroyWindow();
  }
  // Client area of w x h pixels.
  void Client(int w, int h) {
    CRect wr, cr;
    bar->GetWindowRect(&wr);
    bar->GetClientRect(&cr);
    // Window size minus client size is the frame, which is added to the wanted client size. The
    // result is measured again because the system may enforce a minimum size, and that would
    // falsify the expected cells.
    bar->MoveWindow(wr.left, wr.top, w + wr.Width() - cr.Width(), h + wr.Height() - cr.Height());
    bar->GetClientRect(&cr);
    ASSERT_EQ(cr.Width(), w);
    ASSERT_EQ(cr.Height(), h);
  }
  // RecalcLayout takes the number of pages from this box, so filling it is enough to simulate
  // them.
  void Pages(int n) {
    bar->pageCombo.ResetContent();
    for (int i = 0; i < n; ++i) bar->pageCombo.AddString(CString(std::to_wstring(i).c_str()));
  }
  static std::unique_ptr<CNode> Symbol(const wchar_t* leaves) {
    return std::unique_ptr<CNode>(TreeItems::ReadFromString((std::wstring(L"Symbol { ") + leaves + L" }").c_str(), 1));
  }
  // Each call takes cells in the bar's grid, so results depend on the calls made since the last
  // RecalcLayout. The node lives until the rectangle has been computed.
  CRect Place(const wchar_t* leaves) { return bar->CalcButtonRect(Symbol(leaves).get()); }
  std::unique_ptr<CTestBar> bar;
};

TEST_F(SymbolLayoutTest, CellGridWithSpanningButtons) {
  Pages(1);
  Client(158, 200);  // (158 - 2) / 39 -> 4 columns; (200 - 2) / 43 + 0.5 -> 5 rows
  // Cells are 3 pixels apart, hence the divisors 39 and 43. For the rows 198 / 43 gives 4.6, and
  // the added half turns that into 5. The last row ends at 214 and so reaches past the 200 pixels
  // of the client area.
  bar->RecalcLayout(CSize(36, 40));
  EXPECT_EQ(bar->columns, 4);
  EXPECT_EQ(bar->rows, 5);
  EXPECT_EQ(bar->origin.left, 2);
  EXPECT_EQ(bar->origin.top, 2);
  // 2 x 2 at (0,0), then (0,2), (0,3), then (1,2): (1,0) and (1,1) are taken
  EXPECT_EQ(R(Place(L"ButtonSizeWidthFactor = \"2\"; ButtonSizeHeightFactor = \"2\";")), "2,2,75x83");
  EXPECT_EQ(R(Place(L"")), "80,2,36x40");
  EXPECT_EQ(R(Place(L"")), "119,2,36x40");
  EXPECT_EQ(R(Place(L"")), "80,45,36x40");
  // "NewRow" starts at column 0 of the next row
  EXPECT_EQ(R(Place(L"NewRow = \"\";")), "2,88,36x40");

  // a new pass: "NewRow" on an empty first row still moves down; factors
  // beyond the grid are capped, below 1 count as 1
  bar->RecalcLayout(CSize(36, 40));
  EXPECT_EQ(R(Place(L"NewRow = \"1\";")), "2,45,36x40");
  // The factor 9 is capped at the four columns: 4 x 36 + 3 x 3 = 153.
  EXPECT_EQ(R(Place(L"ButtonSizeWidthFactor = \"9\";")), "2,88,153x40");
  EXPECT_EQ(R(Place(L"ButtonSizeWidthFactor = \"0\"; ButtonSizeHeightFactor = \"-2\";")), "2,131,36x40");

  Client(80, 200);  // two columns
  bar->RecalcLayout(CSize(36, 40));
  EXPECT_EQ(bar->columns, 2);
  // 78 / 39 leaves two columns, so the factor 3 is capped at 2.
  EXPECT_EQ(R(Place(L"ButtonSizeWidthFactor = \"3\";")), "2,2,75x40");
}

TEST_F(SymbolLayoutTest, ScaledCellsAndTheEndOfTheGrid) {
  Pages(1);
  Client(400, 300);
  WndUtil::SetDPIMult(1.5);
  bar->RecalcLayout(CSize(36, 40));
  // The size passed in is unscaled; the layout multiplies it: 36 x 1.5 = 54 and 40 x 1.5 = 60.
  EXPECT_EQ(bar->buttonSize, CSize(54, 60));
  WndUtil::SetDPIMult(1.0);
  // 40 x 40 cells of 7 x 4 pixels: more than 1024 cells; those beyond count as taken
  Client(2 + 40 * 10, 2 + 40 * 7);
  bar->RecalcLayout(CSize(7, 4));
  ASSERT_EQ(bar->columns, 40);
  ASSERT_EQ(bar->rows, 40);
  // An empty rectangle means that no free cell is left. The limit of 5000 ends the loop should
  // that never be reported.
  int placed = 0;
  while (!Place(L"").IsRectEmpty() && placed < 5000) ++placed;
  EXPECT_EQ(placed, 1024);
}

TEST_F(SymbolLayoutTest, PageControlsByPageCount) {
  Client(300, 200);
  // Measured before the first layout, because RecalcLayout moves and widens the box.
  CRect prev, combo;
  bar->GetDlgItem(CDlgSymbolToolbarBase::IDC_PREV)->GetWindowRect(&prev);
  bar->ScreenToClient(&prev);
  bar->GetDlgItem(CDlgSymbolToolbarBase::IDC_PAGES)->GetWindowRect(&combo);
  bar->ScreenToClient(&combo);
  struct Case {
    // One page needs no controls, two need only the box, and three or more also get the arrows.
    // With two pages coming after three, the arrows must be hidden again.
    int pages;
    bool arrows, box;
  } cases[] = {{1, false, false}, {3, true, true}, {2, false, true}};
  for (const Case& c : cases) {
    Pages(c.pages);
    bar->RecalcLayout(CSize(36, 40));
    EXPECT_EQ(bar->GetDlgItem(CDlgSymbolToolbarBase::IDC_PREV)->IsWindowVisible() != 0, c.arrows) << c.pages;
    EXPECT_EQ(bar->GetDlgItem(CDlgSymbolToolbarBase::IDC_NEXT)->IsWindowVisible() != 0, c.arrows) << c.pages;
    EXPECT_EQ(bar->pageCombo.IsWindowVisible() != 0, c.box) << c.pages;
    if (c.box) {
      // With controls shown the grid starts 5 pixels below the previous button and in line with
      // it; without them it moves up to the margin of 2.
      EXPECT_EQ(bar->origin.left, prev.left) << c.pages;
      EXPECT_EQ(bar->origin.top, prev.bottom + 5) << c.pages;
    } else {
      EXPECT_EQ(bar->origin.TopLeft(), CPoint(2, 2));
    }
  }
  // two pages: the box widened to where the previous button stands
  CRect now;
  // Relies on the case with two pages being the last of the table, since its layout is still in
  // place.
  bar->pageCombo.GetWindowRect(&now);
  bar->ScreenToClient(&now);
  EXPECT_EQ(now.left, prev.left);
  EXPECT_EQ(now.right, combo.right);
  EXPECT_EQ(now.top, combo.top);
}

TEST_F(SymbolLayoutTest, PageStepsAndFileIndex) {
  CSymbolFile a(L"a.inf"), b(L"b.inf");
  a.pageCount = 2;
  b.pageCount = 1;
  bar->files = {&a, &b};
  Pages(3);
  bar->SelectPage(2);
  // The first file covers pages 0 and 1, so page 2 belongs to the second file, index 1.
  EXPECT_EQ(bar->fileIndex, 1);
  EXPECT_EQ(bar->rebuilt, 1);
  bar->SelectPage(2);  // already selected
  bar->SelectPage(7);  // outside
  EXPECT_EQ(bar->rebuilt, 1);
  bar->SendMessage(WM_COMMAND, MAKEWPARAM(CDlgSymbolToolbarBase::IDC_NEXT, BN_CLICKED), 0);
  EXPECT_EQ(bar->pageCombo.GetCurSel(), 0);  // next on the last page
  EXPECT_EQ(bar->fileIndex, 0);
  bar->SendMessage(WM_COMMAND, MAKEWPARAM(CDlgSymbolToolbarBase::IDC_PREV, BN_CLICKED), 0);
  EXPECT_EQ(bar->pageCombo.GetCurSel(), 2);  // previous on the first
  // One rebuild from the first selection and one for each of the two arrows; the two ignored
  // selections added none.
  EXPECT_EQ(bar->rebuilt, 3);
  // The message is sent directly, so the test need not wait for a timer.
  bar->SendMessage(WM_TIMER, CDlgSymbolToolbarBase::kFillTimer, 0);
  EXPECT_EQ(bar->filled, 1);

  // The box stores only a pointer to each page node, so p1 and p2 must stay alive during the
  // searches.
  auto page = [](const wchar_t* name) {
    return std::unique_ptr<CNode>(
        TreeItems::ReadFromString((std::wstring(L"Page { DisplayName = \"") + name + L"\"; }").c_str(), 1));
  };
  auto p1 = page(L"Heizkörper"), p2 = page(L"Pumpen und Ventile");
  bar->pageCombo.ResetContent();
  bar->pageCombo.SetItemData(bar->pageCombo.AddString(L"x"), reinterpret_cast<DWORD_PTR>(p1.get()));
  bar->pageCombo.SetItemData(bar->pageCombo.AddString(L"y"), reinterpret_cast<DWORD_PTR>(p2.get()));
  // The search reads the DisplayName of the node and not the text in the box. It finds a part of
  // the name regardless of case, and gives -1 when nothing fits.
  EXPECT_EQ(bar->FindPageIndex(L"ventil"), 1);
  EXPECT_EQ(bar->FindPageIndex(L"HEIZ"), 0);
  EXPECT_EQ(bar->FindPageIndex(L"Kessel"), -1);
}

TEST(SymbolFlowTest, CellsAndRows) {
  using namespace SymbolLayout;
  EXPECT_EQ(StretchedCellWidth(560, 8), 39);    // (560 - 8 - 39) / 13
  EXPECT_EQ(StretchedCellHeight(200, 30), 53);  // (200 - 30 - 9) / 3
  EXPECT_EQ(PaletteCellWidth(212, 8), 48);      // 192 x 0.25
  EXPECT_EQ(PaletteCellHeight(400, 30), 43);    // 346 x 0.125
  struct Case {
    int fw, fh;
    CSize size;
  } sizes[] = {{2, 1, CSize(99, 40)}, {1, 1, CSize(48, 40)}, {0, -1, CSize(48, 40)}, {9, 9, CSize(201, 341)}};
  // Factors below 1 count as 1, and 9 is capped differently in each direction: four cells across,
  // 4 x 48 + 3 x 3 = 201, and eight down, 8 x 40 + 7 x 3 = 341.
  for (const Case& c : sizes) EXPECT_EQ(ButtonSize(CSize(48, 40), c.fw, c.fh), c.size) << c.fw << "," << c.fh;

  // palette of 212 pixels: four cells, the fifth in a new row; "NewRow"
  Flow flow(8, 30, 40);
  const CSize cell(48, 40);
  std::vector<std::string> got;
  // The fourth button ends at 161 + 48 = 209 and fits. A fifth would start at 212, so it wraps to
  // 30 + 40 + 3 = 73.
  for (int i = 0; i < 5; ++i) got.push_back(R(flow.Place(cell, 212)));
  got.push_back(R(flow.Place(ButtonSize(cell, 2, 2), 212)));
  // The new row starts below the tallest button of the row before: 73 + 83 + 3 = 159.
  got.push_back(R(flow.Place(cell, 212, true)));
  const std::vector<std::string> expected = {"8,30,48x40", "59,30,48x40", "110,30,48x40", "161,30,48x40",
                                             "8,73,48x40", "59,73,99x83", "8,159,48x40"};
  EXPECT_EQ(got, expected);
}

TEST(SymbolFlowTest, FixedLayout) {
  using namespace SymbolLayout;
  CRect r;
  // The text holds left, top, width and height in slide units. The area is 400 / 200 = 2 times as
  // wide and 300 / 100 = 3 times as high as the slide, which gives 20, 30, 40 and 60.
  ASSERT_TRUE(FixedRect(L"10,10,20,20", CSize(200, 100), CRect(0, 0, 400, 300), r));
  EXPECT_EQ(R(r), "20,30,40x60");
  ASSERT_TRUE(FixedRect(L"1,1,1,1", CSize(3, 3), CRect(0, 0, 10, 5), r));  // 3.33 and 1.67, half up
  EXPECT_EQ(R(r), "3,2,3x2");
  for (const wchar_t* bad : {L"10,10,20", L"", L"a,b,c,d"})
    EXPECT_FALSE(FixedRect(bad, CSize(200, 100), CRect(0, 0, 400, 300), r));
  EXPECT_FALSE(FixedRect(nullptr, CSize(200, 100), CRect(0, 0, 400, 300), r));
  // a slide without size places nothing (no division by zero)
  EXPECT_FALSE(FixedRect(L"10,10,20,20", CSize(0, 100), CRect(0, 0, 400, 300), r));
  EXPECT_FALSE(FixedRect(L"10,10,20,20", CSize(200, 0), CRect(0, 0, 400, 300), r));
  EXPECT_EQ(ParseSize(L"200,100"), CSize(200, 100));
  // An incomplete size becomes 0 x 0, which FixedRect then refuses.
  EXPECT_EQ(ParseSize(L"200"), CSize(0, 0));
}

}  // namespace
