// The results tab: table columns, shortened labels, separator dragging, the
// bottom-aligned list, the report's size and the kept protocol entries.
#include <cmath>

#include <corebase/DataTree.h>
#include <draw2d/CairoBackend.h>

#include <cstdio>

#include "DeskFixture.h"
#include "MainFrame.h"
#include "ResultsView.h"

namespace desktest {
namespace {

class ResultsTest : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    s = std::make_unique<StartedApp>();
    ASSERT_TRUE(s->started);
    Make(1000, 300);
  }
  void TearDown() override {
    view.reset();
    s.reset();
    DeskTest::TearDown();
  }
  void Make(int w, int h) {
    view = std::make_unique<CErgebnissView>();
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, w, h), s->app.MainFrame(), 4711));
  }
  void Drag(int from, int to) {
    view->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(from, 50));
    view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(to, 50));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to, 50));
  }
  std::unique_ptr<StartedApp> s;
  std::unique_ptr<CErgebnissView> view;
};

// On a 1000-pixel view: separators at 350, 499/501 and 850; a value ends
// and its unit begins at 354 + (504 - 354) / 2 = 429.
TEST_F(ResultsTest, TableColumnsOnAThousandPixels) {
  CStringList left, right;
  left.AddTail(L"Druck\t12,5 $ mbar");
  right.AddTail(L"Leistung\t3,2 $ kW");
  view->ShowTable({&left, &right});
  EXPECT_EQ(CErgebnissView::Mode::Table, view->GetMode());
  EXPECT_EQ((std::vector<int>{350, 499, 501, 850}), view->SeparatorLines());
  CClientDC dc(view.get());
  const auto pieces = view->TableRow(dc, L"Druck\t12,5 $ mbar", L"Leistung\t3,2 $ kW", 0);
  ASSERT_EQ(6u, pieces.size());
  EXPECT_EQ(CString(L"Druck"), pieces[0].text);
  EXPECT_EQ(4, pieces[0].rect.left);
  EXPECT_EQ(354, pieces[0].rect.right);
  EXPECT_EQ(CString(L"12,5"), pieces[1].text);
  EXPECT_EQ(429, pieces[1].rect.right);
  EXPECT_TRUE(pieces[1].format & DT_RIGHT);
  EXPECT_EQ(CString(L"mbar"), pieces[2].text);
  EXPECT_EQ(429, pieces[2].rect.left);
  // The right side: label from 504 to 854, value middle 854 + (1000 - 854) / 2 = 927.
  EXPECT_EQ(CString(L"Leistung"), pieces[3].text);
  EXPECT_EQ(504, pieces[3].rect.left);
  EXPECT_EQ(854, pieces[3].rect.right);
  EXPECT_EQ(927, pieces[4].rect.right);
  EXPECT_EQ(927, pieces[5].rect.left);
  // A value without unit stands from 354 to 504; a label alone is one piece.
  const auto plain = view->TableRow(dc, L"Art\tKupfer", L"", 0);
  ASSERT_EQ(2u, plain.size());
  EXPECT_EQ(CRect(354, 0, 504, view->LineHeight()), plain[1].rect);
  EXPECT_EQ(1u, view->TableRow(dc, L"Nur Text", L"", 0).size());
}

// Labels of any length are shortened with "..." until they fit.
TEST_F(ResultsTest, LabelsShortened) {
  CClientDC dc(view.get());
  dc.SelectObject(&view->Font());
  CString huge;
  for (int i = 0; i < 20000; ++i) huge += (i % 97 == 0) ? L'\x07' : static_cast<wchar_t>(L'a' + i % 26);
  for (const CString& label :
       {CString(L"Eine recht lange Bezeichnung der Rohrleitung im Keller und im Erdgeschoss"), huge}) {
    const auto pieces = view->TableRow(dc, label + L"\t1", label + L"\t2", 0);
    ASSERT_EQ(4u, pieces.size());
    EXPECT_EQ(CString(L"..."), pieces[0].text.Right(3));
    EXPECT_LE(dc.GetTextExtent(pieces[0].text).cx, 350);
    EXPECT_GT(dc.GetTextExtent(pieces[0].text + L"x").cx, 340);  // not shorter than needed
    EXPECT_EQ(CString(L"..."), pieces[2].text.Right(3));
    EXPECT_LE(dc.GetTextExtent(pieces[2].text).cx, 350);
  }
  EXPECT_EQ(CString(L"kurz"), CErgebnissView::Shorten(dc, L"kurz", 350));
}

// Dragging keeps the order with 0.01 between separators and the bounds; the
// record gets the fractions; a drop stays where it was dropped.
TEST_F(ResultsTest, SeparatorDragLimits) {
  CStringList left;
  left.AddTail(L"A\t1");
  view->ShowTable({&left, nullptr});
  ResultColumnRecord record{0, 0, {0.35, 0.5, 0.85, 1.0}};
  view->SetColumnRecord(&record);
  struct Case {
    int from, to;
    double f1, f2, f3;
  };
  const Case cases[] = {
      {850, 850, 0.35, 0.50, 0.85},  // the first drop: f4 to 0.98, the rest stays
      {500, 100, 0.35, 0.36, 0.85},  // separator 2 left of separator 1
      {350, 990, 0.35, 0.36, 0.85},  // separator 1 right of 2: just left of it (0.35 < 0.36 - 0.01 fails)
      {850, 999, 0.35, 0.36, 0.97},  // separator 3 held below f4 - 0.01
      {360, 700, 0.35, 0.70, 0.97}, {350, 5, 0.02, 0.70, 0.97},  // separator 1 at its lower bound
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from * 10000 + c.to);
    Drag(c.from, c.to);
    EXPECT_NEAR(c.f1, view->Fractions()[0], 1e-9);
    EXPECT_NEAR(c.f2, view->Fractions()[1], 1e-9);
    EXPECT_NEAR(c.f3, view->Fractions()[2], 1e-9);
    EXPECT_NEAR(0.98, view->Fractions()[3], 1e-9);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(view->Fractions()[i], record.fractions[i]);
  }
  // The tracker follows the mouse while a separator is dragged and goes with the drop.
  view->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(700, 50));
  EXPECT_EQ(CRect(698, 0, 702, 300), view->Tracker());
  view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(650, 50));
  EXPECT_EQ(CRect(648, 0, 652, 300), view->Tracker());
  view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(700, 50));
  EXPECT_TRUE(view->Tracker().IsRectEmpty());
  // Far from any separator nothing is dragged.
  Drag(200, 900);
  EXPECT_TRUE(view->Tracker().IsRectEmpty());
  EXPECT_NEAR(0.02, view->Fractions()[0], 1e-9);
  // A record's bad fractions are held within the bounds and in order.
  struct Bad {
    double in[4];
    double out[4];
  };
  const Bad bad[] = {{{NAN, -1.0, 2.0, 0.5}, {0.35, 0.36, 0.97, 0.98}},
                     {{0.9, 0.2, 0.1, 0.05}, {0.9, 0.91, 0.92, 0.93}}};
  for (const Bad& b : bad) {
    ResultColumnRecord r{0, 0, {b.in[0], b.in[1], b.in[2], b.in[3]}};
    view->SetColumnRecord(&r);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(b.out[i], view->Fractions()[i], 1e-9) << i;
  }
  view->SetColumnRecord(nullptr);
  // The record receives the height + 7 on a resize.
  ResultColumnRecord sized{0, 0, {0.35, 0.5, 0.85, 1.0}};
  view->SetColumnRecord(&sized);
  view->MoveWindow(0, 0, 1000, 240);
  EXPECT_EQ(247, sized.height);
}

// A long list is aligned to the bottom; scrolling to the end skips the rows
// above, to the top shows the first again.
TEST_F(ResultsTest, BottomAlignmentAndScrolling) {
  CStringList lines;
  for (int i = 0; i < 100; ++i) lines.AddTail(CString(L"Zeile\t") + CString(std::to_wstring(i).c_str()));
  view->ShowTextList(&lines);
  const int lh = view->LineHeight();
  ASSERT_GT(lh, 1);
  const int b = 300 - CErgebnissView::kBar, fit = b / lh;
  EXPECT_EQ(100 - fit, view->VerticalRange());
  auto rows = view->VisibleRows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(0, rows.front().index);
  EXPECT_EQ(b - fit * lh, rows.front().y);
  EXPECT_LE(rows.back().y, b);
  view->SendMessage(WM_VSCROLL, SB_BOTTOM);
  rows = view->VisibleRows();
  EXPECT_EQ(100 - fit - 1, rows.front().index);
  EXPECT_EQ(b - (fit + 1) * lh, rows.front().y);
  EXPECT_EQ(99, rows.back().index);
  view->SendMessage(WM_VSCROLL, SB_TOP);
  EXPECT_EQ(0, view->VisibleRows().front().index);
  view->SendMessage(WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(1, view->VerticalPosition());
  // The bars show the view's range and follow its position; the user's
  // hand on a bar moves the list.
  CScrollBarCtrl& vbar = view->VerticalBar();
  int lo = -1, hi = -1;
  vbar.GetScrollRange(&lo, &hi);
  EXPECT_EQ(0, lo);
  EXPECT_EQ(99, hi);  // the last row
  EXPECT_EQ(static_cast<UINT>(fit), vbar.GetPage());
  EXPECT_EQ(100 - fit, vbar.GetScrollLimit());
  EXPECT_EQ(1, vbar.GetScrollPos());
  EXPECT_TRUE(vbar.IsWindowEnabled());
  EXPECT_TRUE(view->HorizontalBar().IsWindowVisible());
  CRect bar;
  vbar.GetWindowRect(&bar);
  view->ScreenToClient(&bar);
  EXPECT_EQ(CRect(1000 - CErgebnissView::kBar, 0, 1000, b), bar);
  CUserAction action;
  action.kind = CUserAction::Key;
  action.nKey = VK_END;
  ASSERT_TRUE(vbar.ApplyUserAction(action, nullptr));
  EXPECT_EQ(100 - fit, view->VerticalPosition());
  EXPECT_EQ(99, view->VisibleRows().back().index);
  action.kind = CUserAction::Spin;
  action.nDelta = -3;
  ASSERT_TRUE(vbar.ApplyUserAction(action, nullptr));
  EXPECT_EQ(100 - fit - 3, view->VerticalPosition());
  EXPECT_EQ(100 - fit - 3, vbar.GetScrollPos());
  action.kind = CUserAction::EditCell;
  action.text = L"10";
  ASSERT_TRUE(vbar.ApplyUserAction(action, nullptr));
  EXPECT_EQ(10, view->VerticalPosition());
  // A short list starts at the top; nothing to scroll, the bar is disabled.
  CStringList few;
  few.AddTail(L"eins");
  view->ShowTextList(&few);
  EXPECT_EQ(0, view->VisibleRows().front().y);
  EXPECT_EQ(0, view->VerticalRange());
  EXPECT_FALSE(vbar.IsWindowEnabled());
}

// A report is at most 900 pixels wide, in A4 proportion; a layout that does
// not open is reported and the report mode stays.
TEST_F(ResultsTest, ReportSizeAndAMissingLayout) {
  WriteFile(dir / "kurz.prx", "#LINES 0\nBericht {Name}\n");
  CDataTree data;
  data.AddValue(L"Name", L"Haus");
  view->ShowReport({Win(dir / "kurz.prx"), &data});
  EXPECT_EQ(CErgebnissView::Mode::Report, view->GetMode());
  EXPECT_EQ(CRect(0, 0, 900, 1272), view->ReportRect());  // 900 x 297 / 210 = 1272.9
  view->MoveWindow(0, 0, 600, 300);
  EXPECT_EQ(CRect(0, 0, 600, 848), view->ReportRect());  // 600 x 297 / 210 = 848.6
  view->Invalidate();
  view->UpdateWindow();
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.Answer(IDOK, L"kann nicht geöffnet werden");
  view->ShowReport({Win(dir / "fehlt.prx"), &data});
  EXPECT_EQ(0u, driver.Remaining());
  EXPECT_EQ(CErgebnissView::Mode::Report, view->GetMode());
  // A table ends the report.
  CStringList left;
  view->ShowTable({&left, nullptr});
  EXPECT_EQ(CErgebnissView::Mode::Table, view->GetMode());
}

// The report is drawn at the width of its rectangle: the left margin of 20 of
// 210 mm stands at 20 / 210 of that width; the vertical position scrolls
// it up. PIL reads the pictures: the left and top edge of the dark pixels.
TEST_F(ResultsTest, ReportDrawnAtItsWidthAndScrolled) {
  draw2d::InstallBackend();
  WriteFile(dir / "kurz.prx", "#LINES 0\nBericht {Name}\n");
  CDataTree data;
  data.AddValue(L"Name", L"Haus");
  struct Case {
    int width, scroll;
    double left;  // 20 / 210 of min(width, 900)
    double top;   // the 15 mm top margin, less the scroll
  };
  const Case cases[] = {{1000, 0, 900 * 20 / 210.0, 900 * 15 / 210.0},
                        {600, 0, 600 * 20 / 210.0, 600 * 15 / 210.0},
                        {600, 20, 600 * 20 / 210.0, 600 * 15 / 210.0 - 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width * 100 + c.scroll);
    view->MoveWindow(0, 0, c.width, 300);
    view->ShowReport({Win(dir / "kurz.prx"), &data});
    view->SetVerticalPosition(c.scroll);
    ASSERT_EQ(c.scroll, view->VerticalPosition());
    const fs::path png = ReviewFolder() / ("results-report-" + std::to_string(c.width) + ".png");
    CString why;
    ASSERT_TRUE(AfxSaveWindowPicture(view.get(), CString(png.string().c_str()), &why)) << CStringA(why).GetString();
    // The report only: the vertical scroll bar at the right edge is left out.
    const std::string box =
        Python("from PIL import Image; im = Image.open(\"" + png.string() +
               "\").convert(\"L\"); im = im.crop((0, 0, im.width - " + std::to_string(CErgebnissView::kBar) +
               ", im.height)); print(im.point(lambda v: 255 if v < 128 else 0).getbbox())");
    int left = -1, top = -1, right = -1, bottom = -1;
    ASSERT_EQ(4, std::sscanf(box.c_str(), "(%d, %d, %d, %d)", &left, &top, &right, &bottom)) << box;
    EXPECT_NEAR(c.left, left, 3);
    // The first line's cell is centred in its line height, a few pixels below the margin.
    EXPECT_GE(top, c.top);
    EXPECT_LE(top, c.top + 12);
  }
  AfxSetDrawBackendFactory({});
}

// Protocol texts and entries are kept once each, counted by kind, at most
// 512; "Löschen" forgets them.
TEST_F(ResultsTest, KeptProtocolEntries) {
  view->SendMessage(kMsgProtocolText, 0, reinterpret_cast<LPARAM>(L"Fehler A"));
  view->SendMessage(kMsgProtocolText, 0, reinterpret_cast<LPARAM>(L"Fehler A"));
  view->SendMessage(kMsgProtocolText, 1, reinterpret_cast<LPARAM>(L"Warnung B"));
  auto* entry = new CAusgabePageHelper;
  entry->text = L"Warnung B";
  entry->kind = 1;
  view->SendMessage(kMsgProtocolEntry, 0, reinterpret_cast<LPARAM>(entry));  // freed: the text is known
  EXPECT_EQ(2u, view->Entries().size());
  EXPECT_EQ(1, view->ErrorCount());
  EXPECT_EQ(1, view->WarningCount());
  for (int i = 0; i < 600; ++i)
    view->SendMessage(kMsgProtocolText, 2, reinterpret_cast<LPARAM>((L"Hinweis " + std::to_wstring(i)).c_str()));
  EXPECT_EQ(512u, view->Entries().size());
  EXPECT_EQ(CString(L"Hinweis 599"), view->Entries().back()->text);
  EXPECT_EQ(0, view->SendMessage(kMsgProtocolNothing));
  view->SendMessage(WM_COMMAND, kCmdClearProtocol);
  EXPECT_TRUE(view->Entries().empty());
}

}  // namespace
}  // namespace desktest
