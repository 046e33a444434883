// The pressure-loss curve diagram of the valve dialogs and its print button, in a scripted dialog:
// the chart set up over its placeholder, the curves' series read back against hand-worked points.
#include <gtest/gtest.h>

#include <cmath>

#include <VexaroCharts/ChartCtrl.h>
#include <afxwin.h>
#include <corebase/ToolTipCtrl.h>

#include "potablenet/PrintDiagramBtn.h"
#include "potablenet/ValveHelpers.h"

namespace {

// Runs the valve diagram's set-up and drawing inside a small modal dialog built in memory. Each
// test fills in the dialog's inputs, queues the clicks on the fixture's driver and then calls
// DoModal; the order matters because OnInitDialog uses the inputs once, at opening. Series and
// recorded rectangles stay in the dialog object and are checked after it has closed, while the
// print button's window is checked by a scripted step as long as the dialog is open.
enum : UINT { IDD_KENNLINIE = 6410, IDC_PRINT = 6411 };

// A dialog with the chart's placeholder (1015) and the print button's placeholder; it draws the
// curves it is given when it opens.
class CKennlinieDlg : public CDialog {
 public:
  CKennlinieDlg() : CDialog(IDD_KENNLINIE) {
    CDialogTemplate t(IDD_KENNLINIE, L"Kennlinie", 300, 200);
    t.LText(1015, L"Placeholder", CRect(10, 10, 210, 160))
        .PushButton(IDC_PRINT, L"", CRect(220, 10, 240, 30))
        .DefPushButton(IDOK, L"OK", CRect(240, 180, 290, 195));
    SetTemplate(t);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CWnd* holder = GetDlgItem(1015);
    // The set-up has to come before the drawing, because a chart without a window gets no series.
    // The rectangles are read after it, so they show the final positions.
    SetupKennlinieDiagram(this, &chart);
    holder->GetWindowRect(&placeholder);
    placeholderVisible = holder->IsWindowVisible();
    chart.GetWindowRect(&chartRect);
    DrawDruckverlustKennlinie(&chart, kurve1, kurve2, q1, q2, nullptr, nullptr);
    // A null chart together with flag 0 leaves the button nothing to print.
    button.attach(this, withChart ? &chart : nullptr, IDC_PRINT, 0);
    return TRUE;
  }

  // The tests read the series after DoModal has returned, so the chart must be a member that
  // outlives its window.
  CChartCtrl chart;
  CPrintDiagramBtn button;
  DruckverlustKennlinie kurve1, kurve2;
  // Operating flows of curve 1 and curve 2; 0 means none, and then the curve gets no mark.
  double q1 = 0, q2 = 0;
  bool withChart = true;
  CRect placeholder, chartRect;
  // Starts as TRUE so that the test's EXPECT_FALSE fails if OnInitDialog never ran.
  BOOL placeholderVisible = TRUE;
};

struct P {
  double x, y;
};

// The count is asserted first so that getPoint stays in range. A failed ASSERT leaves only this
// helper, and the calling test goes on.
void ExpectPoints(const CDataSeries* s, std::initializer_list<P> points) {
  ASSERT_EQ(s->getCount(), static_cast<int>(points.size())) << s->getCaption().ToUtf8();
  int i = 0;
  for (const P& p : points) {
    EXPECT_NEAR(s->getPoint(i).getX(), p.x, 1e-9) << i;
    EXPECT_NEAR(s->getPoint(i).getY(), p.y, 1e-9) << i;
    ++i;
  }
}

class ValveDiagramTest : public testing::Test {
 protected:
  CScriptedDriver driver;
  // Declared after the driver it refers to: members are destroyed in reverse order, so the scope
  // ends while the driver still exists.
  CUserInteractionDriverScope scope{driver};
};

}  // namespace

// Curve 1: Δp = 100 · (Q / 2)², operating flow 1 (Δp 25): it ends where Δp = 1.25 · 25 = 31.25, at
// Q = √(31.25 / 100) · 2 = 1.118034, in 40 steps; the red mark at Q = 1 from 0 to 25.
// Curve 2: Δp = 20 · Q² + 50 without operating flow: (0, 0) first, then 0 to 3600 in steps of 90.
TEST_F(ValveDiagramTest, CurvesUpToTheirOperatingMarginWithMarks) {
  CKennlinieDlg dlg;
  // The values after the name are the constant loss, the reference flow and the loss at that flow
  // without the constant part: 100 · (Q / 2)² + 0.
  dlg.kurve1 = {L"Ventil", 0.0, 2.0, 100.0};
  dlg.kurve2 = {L"Vergleich", 50.0, 1.0, 20.0};
  dlg.q1 = 1.0;
  driver.ExpectDialog(IDD_KENNLINIE).Press(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);

  CChartCtrl& c = dlg.chart;
  EXPECT_FALSE(dlg.placeholderVisible);
  EXPECT_EQ(dlg.chartRect, dlg.placeholder);
  EXPECT_EQ(c.getChartType(), CHART_TYPE_LINE);
  EXPECT_EQ(c.getLineColor2(), RGB(180, 180, 180));
  EXPECT_EQ(c.getLineWeight1(), 2);
  EXPECT_EQ(c.getLegendPosition(), CHART_WINDOW_RIGHT);
  EXPECT_TRUE(c.isSeriesLegend());
  EXPECT_FALSE(c.isFooterShown());
  EXPECT_EQ(c.getFont(CChartCtrl::FONT_FOR_HEADER).face, L"Tahoma");
  EXPECT_EQ(c.getFont(CChartCtrl::FONT_FOR_HEADER).size, 11);
  EXPECT_NE(c.getStyle() & STYLE_FRAME, 0u);
  EXPECT_EQ(c.getHeaderText(CHART_WINDOW_CENTER), L"Druckverlust-Kennlinie");
  EXPECT_EQ(c.m_wndChart.getAxisText(X_AXIS), L"Q [m³/h]");
  EXPECT_EQ(c.m_wndChart.getAxisText(Y_AXIS), L"Δp [mbar]");
  EXPECT_EQ(c.getAxisFormatString(X_AXIS), L"%.2f");
  EXPECT_EQ(c.getAxisFormatString(Y_AXIS), L"%.1f");

  // Curve 1, its mark and curve 2; q2 is 0, so there is no fourth series. The assertion also
  // guards the indexes used below.
  ASSERT_EQ(c.getDataSeriesCount(), 3);
  const CDataSeries* curve = c.getDataSeries(0);
  EXPECT_EQ(curve->getCaption(), L"Ventil");
  // A COLORREF holds red in its lowest byte and blue in its third, so this is blue, the mark's
  // 0xFF red and the second curve's 0xFFFF00 cyan.
  EXPECT_EQ(curve->getColor(), 0xFF0000u);
  ASSERT_EQ(curve->getCount(), 41);
  const double qMax = std::sqrt(31.25 / 100.0) * 2.0;
  EXPECT_NEAR(curve->getPoint(40).getX(), qMax, 1e-12);
  EXPECT_NEAR(curve->getPoint(40).getY(), 31.25, 1e-9);
  EXPECT_NEAR(curve->getPoint(20).getX(), qMax / 2, 1e-12);
  // Without a constant part, half the flow gives a quarter of the loss: 31.25 / 4 = 7.8125, which
  // the label rounds to 7.8.
  EXPECT_NEAR(curve->getPoint(20).getY(), 31.25 / 4, 1e-9);
  EXPECT_EQ(curve->getPoint(20).getLabel(), L"Q = 0.56 m³/h, Δp = 7.8 mbar");
  const CDataSeries* mark = c.getDataSeries(1);
  EXPECT_EQ(mark->getCaption(), L"");
  EXPECT_EQ(mark->getColor(), 0xFFu);
  ExpectPoints(mark, {{1.0, 0.0}, {1.0, 25.0}});
  const CDataSeries* second = c.getDataSeries(2);
  EXPECT_EQ(second->getColor(), 0xFFFF00u);
  // 40 steps give 41 points, plus the leading origin.
  ASSERT_EQ(second->getCount(), 42);
  // The first two points share flow 0 and form the vertical rise to the constant loss of 50. Above
  // about 8.4 million, neighbouring doubles lie more than 1e-9 apart, so the tolerance demands
  // exact equality there; the expected values are whole numbers and exactly representable, such as
  // 20 · 90² + 50 = 162050.
  ExpectPoints(second, {{0, 0},
                        {0, 50},
                        {90, 20 * 90.0 * 90 + 50},
                        {180, 20 * 180.0 * 180 + 50},
                        {270, 20 * 270.0 * 270 + 50},
                        {360, 20 * 360.0 * 360 + 50},
                        {450, 20 * 450.0 * 450 + 50},
                        {540, 20 * 540.0 * 540 + 50},
                        {630, 20 * 630.0 * 630 + 50},
                        {720, 20 * 720.0 * 720 + 50},
                        {810, 20 * 810.0 * 810 + 50},
                        {900, 20 * 900.0 * 900 + 50},
                        {990, 20 * 990.0 * 990 + 50},
                        {1080, 20 * 1080.0 * 1080 + 50},
                        {1170, 20 * 1170.0 * 1170 + 50},
                        {1260, 20 * 1260.0 * 1260 + 50},
                        {1350, 20 * 1350.0 * 1350 + 50},
                        {1440, 20 * 1440.0 * 1440 + 50},
                        {1530, 20 * 1530.0 * 1530 + 50},
                        {1620, 20 * 1620.0 * 1620 + 50},
                        {1710, 20 * 1710.0 * 1710 + 50},
                        {1800, 20 * 1800.0 * 1800 + 50},
                        {1890, 20 * 1890.0 * 1890 + 50},
                        {1980, 20 * 1980.0 * 1980 + 50},
                        {2070, 20 * 2070.0 * 2070 + 50},
                        {2160, 20 * 2160.0 * 2160 + 50},
                        {2250, 20 * 2250.0 * 2250 + 50},
                        {2340, 20 * 2340.0 * 2340 + 50},
                        {2430, 20 * 2430.0 * 2430 + 50},
                        {2520, 20 * 2520.0 * 2520 + 50},
                        {2610, 20 * 2610.0 * 2610 + 50},
                        {2700, 20 * 2700.0 * 2700 + 50},
                        {2790, 20 * 2790.0 * 2790 + 50},
                        {2880, 20 * 2880.0 * 2880 + 50},
                        {2970, 20 * 2970.0 * 2970 + 50},
                        {3060, 20 * 3060.0 * 3060 + 50},
                        {3150, 20 * 3150.0 * 3150 + 50},
                        {3240, 20 * 3240.0 * 3240 + 50},
                        {3330, 20 * 3330.0 * 3330 + 50},
                        {3420, 20 * 3420.0 * 3420 + 50},
                        {3510, 20 * 3510.0 * 3510 + 50},
                        {3600, 20 * 3600.0 * 3600 + 50}});
  // The automatic scale covers both curves: Y up to up(259200050) = 3e8.
  double min = 0, max = 0;
  // Curve 2's last point decides the scale; curve 1 ends at 31.25.
  c.getAxisScale(Y_AXIS, min, max);
  EXPECT_DOUBLE_EQ(max, 3e8);
}

// No drawable curve: one nameless flat series; a chart without window is left alone.
TEST_F(ValveDiagramTest, NoCurveAndNoWindow) {
  CKennlinieDlg dlg;
  // Each curve lacks one factor: here the loss at the reference flow is 0, in the next the
  // reference flow, by which Q would be divided. The constant loss of 10 alone does not make a
  // curve.
  dlg.kurve1 = {L"ohne c", 10.0, 2.0, 0.0};
  dlg.kurve2 = {L"ohne Qref", 10.0, 0.0, 5.0};
  driver.ExpectDialog(IDD_KENNLINIE).Press(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  ASSERT_EQ(dlg.chart.getDataSeriesCount(), 1);
  EXPECT_EQ(dlg.chart.getDataSeries(0)->getColor(), 200u);
  // The substitute line runs at 0 from flow 0 to 1, so the constant loss of 10 does not appear in
  // it.
  ExpectPoints(dlg.chart.getDataSeries(0), {{0, 0}, {1, 0}});

  CChartCtrl loose;
  // This curve is drawable, with both reference flow and loss at 1, so only the missing window
  // explains the empty chart.
  DrawDruckverlustKennlinie(&loose, {L"a", 0, 1, 1}, {}, 0, 0, nullptr, nullptr);
  EXPECT_EQ(loose.getDataSeriesCount(), 0);
}

// The print button sits on its placeholder with its tool tip; without chart and drawing flag a
// click says nothing.
TEST_F(ValveDiagramTest, PrintButtonOnItsPlaceholder) {
  for (bool withChart : {true, false}) {
    CKennlinieDlg dlg;
    dlg.withChart = withChart;
    driver.ExpectDialog(IDD_KENNLINIE).Do([&](CWnd& w) {
      EXPECT_FALSE(w.GetDlgItem(IDC_PRINT)->IsWindowVisible());
      // The button is a window of its own with its own id; the placeholder keeps IDC_PRINT and
      // stays in the dialog, hidden.
      CWnd* button = w.GetDlgItem(CPrintDiagramBtn::kId);
      // A failure here leaves only the lambda; the rest of the script still runs and closes the
      // dialog.
      ASSERT_NE(button, nullptr);
      CRect r;
      button->GetWindowRect(&r);
      CRect placeholder;
      w.GetDlgItem(IDC_PRINT)->GetWindowRect(&placeholder);
      EXPECT_EQ(r, placeholder);
      std::vector<CString> tools;
      dlg.button.getToolTip()->DescribeItems(tools);
      ASSERT_EQ(tools.size(), 1u);
      EXPECT_NE(tools[0].Find(L"Diagramm ausdrucken"), -1) << tools[0].ToUtf8();
    });
    // The print itself is the diagram print's test; here only the click that does nothing.
    if (!withChart) driver.Press(CPrintDiagramBtn::kId);
    // Queued last, after the optional click, because it closes the dialog.
    driver.Press(IDOK);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // A step left over would mean that the dialog ended before the script did.
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  }
}
