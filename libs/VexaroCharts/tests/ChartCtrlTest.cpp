// The chart control: the automatic scale worked by hand, chart types, the
// layout of its four windows, pop-up placement, the legend's search.
#include <gtest/gtest.h>

#include "ChartFixture.h"

TEST(ChartCtrl, RoundScaleValueToOneSignificantDigit) {
  struct Case {
    double v;
    bool up;
    double expected;
  };
  const Case cases[] = {
      {3.7, false, 3}, {3.7, true, 4},           {3, false, 2},     {3, true, 3},      {1, false, 1},     {1, true, 2},
      {10, false, 9},  {10, true, 10},           {0.37, true, 0.4}, {-3.7, true, -3},  {-3.7, false, -4}, {0, true, 0},
      {37, true, 40},  {1e300 * 1e300, true, 0}, {1e-320, true, 0}, {1.7e308, true, 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(CChartCtrl::roundScaleValue(c.v, c.up), c.expected, 1e-12) << c.v << (c.up ? " up" : " down");
}

TEST(ChartCtrl, AutomaticScaleStoresTheYRangeFromZero) {
  CChartCtrl chart;
  chart.setChartType(CHART_TYPE_LINE);
  const int s = chart.addDataSeries(L"Kurve", RGB(0, 0, 255), 2, 0);
  for (const auto& [x, y] : {std::pair{2.0, 0.37}, {20.0, 7.3}, {37.0, 1.0}}) {
    CDataPoint p(x, y);
    EXPECT_FALSE(chart.addDataPoint(&p, s));
  }
  // X: 0 to up(37) = 40, steps 4 and 8 (the data minimum 2 is not used).
  chart.setAxisStyleX(chart.getAxisStyleX() | AXIS_STYLE_AUTOSCALE);
  // Y: down(0.37) = 0.3 to up(7.3) = 8, stored 0 to 7.7 with the offset -0.3; d = 7.7.
  chart.setAxisStyleY(chart.getAxisStyleY() | AXIS_STYLE_AUTOSCALE);
  struct Axis {
    AXIS axis;
    double min, max, minor, major, offset;
  };
  for (const Axis& a : {Axis{X_AXIS, 0, 40, 4, 8, 0}, Axis{Y_AXIS, 0, 7.7, 0.77, 1.54, -0.3}}) {
    double min, max, minor, major;
    chart.getAxisScale(a.axis, min, max);
    chart.getScaleStep(a.axis, minor, major);
    EXPECT_NEAR(min, a.min, 1e-12);
    EXPECT_NEAR(max, a.max, 1e-12);
    EXPECT_NEAR(minor, a.minor, 1e-12);
    EXPECT_NEAR(major, a.major, 1e-12);
    EXPECT_NEAR(chart.m_wndChart.scale().getAxisOffset(a.axis), a.offset, 1e-12);
  }
  // The label at the stored 0 shows the real 0.3; the data take the same offset.
  EXPECT_EQ(chart.m_wndChart.scale().formatAxisValue(Y_AXIS, 0), L"0.300000");
  EXPECT_NEAR(chart.m_wndChart.data().getYOffset(), -0.3, 1e-12);
  // A fixed scale clears the automatic bit of that axis only; refresh keeps it.
  chart.setAxisScale(Y_AXIS, 0.0, 100.0);
  EXPECT_EQ(chart.getAxisStyleY() & AXIS_STYLE_AUTOSCALE, 0u);
  EXPECT_NE(chart.getAxisStyleX() & AXIS_STYLE_AUTOSCALE, 0u);
  CDataPoint far(80.0, 50.0);
  chart.addDataPoint(&far, s);
  chart.refresh(TRUE);
  double min, max;
  chart.getAxisScale(Y_AXIS, min, max);
  EXPECT_DOUBLE_EQ(max, 100.0);
  chart.getAxisScale(X_AXIS, min, max);
  EXPECT_DOUBLE_EQ(max, 80.0);  // up(80) = 80
  // Without data an automatic axis stays as it is.
  CChartCtrl empty;
  empty.setChartType(CHART_TYPE_LINE);
  empty.setAxisStyleX(AXIS_STYLE_AUTOSCALE);
  empty.setAxisStyleY(AXIS_STYLE_AUTOSCALE);
  empty.getAxisScale(Y_AXIS, min, max);
  EXPECT_EQ(max, 10);
}

TEST(ChartCtrl, ChartTypes) {
  struct Case {
    int set, control, window;
    BYTE depth;
    DWORD common;
  };
  const Case cases[] = {{512, 512, 512, 0, 0x80000201u}, {256, 256, 256, 0, 0x80000101u}, {3, 3, 3, 50, 0x80000001u},
                        {2, 2, 2, 0, 0x80000001u},       {7, 7, 7, 50, 0x80000002u},      {6, 6, 6, 0, 0x80000002u},
                        {31, 256, 256, 0, 0x80000101u}};
  CChartCtrl chart;
  for (const Case& c : cases) {
    chart.setChartType(c.set);
    EXPECT_EQ(chart.getChartType(), c.control) << c.set;
    EXPECT_EQ(chart.m_wndChart.getChartType(), c.window) << c.set;
    EXPECT_EQ(chart.m_wndChart.scale().getDepth(), c.depth) << c.set;
    EXPECT_EQ(chart.m_wndChart.scale().getStyle(SCALE_COMMON_STYLE), c.common) << c.set;
  }
  chart.setChartType(512);
  EXPECT_EQ(chart.m_wndChart.data().getStripLength(), 16);  // 17 passed on
  chart.setChartType(3);
  EXPECT_EQ(chart.m_wndChart.scale().getHorzRotation(), 50.0);
  EXPECT_EQ(chart.getAxisStyleX(), 0x1E3u);
  chart.setChartType(2);
  EXPECT_EQ(chart.m_wndChart.scale().getVertRotation(), 0.0);
}

TEST_F(ChartTest, LayoutWithTheLegendBand) {
  // Default state: header, footer and legend shown, the legend at the bottom.
  CChartCtrl& c = makeChart(CSize(300, 400));
  EXPECT_EQ(c.getLegendRect().top, 400);  // no items: no band, no 20-pixel margin
  const int s = c.addDataSeries(L"Reihe", RGB(255, 0, 0), 1, 0);
  for (int i = 0; i < 3; ++i) {
    CDataPoint p(i, i, RGB(0, 0, 255 - i), CString(L"Punkt ") + CString(std::to_wstring(i).c_str()));
    c.addDataPoint(&p, s);
  }
  EXPECT_EQ(c.getLegendPointCount(), 3);
  c.setLegendAutoHide(100, 100);
  const int h = c.getLegendRect().Height();
  ASSERT_GT(h, 20);
  EXPECT_EQ(c.getLegendRect(), CRect(0, 400 - h, 300, 400));
  EXPECT_EQ(c.getFooterRect(), CRect(0, 360 - h, 300, 400 - h));
  EXPECT_EQ(c.getHeaderRect(), CRect(0, 0, 300, 40));
  EXPECT_EQ(c.getChartRect(), CRect(0, 40, 300, 360 - h));
  CRect placed;
  c.m_legend.GetWindowRect(&placed);
  EXPECT_EQ(placed.Height(), h);
  // On the right with header and footer: from 10 % to 90 % of the height.
  c.setLegendPosition(CHART_WINDOW_RIGHT);
  c.refresh(FALSE);
  const CRect legend = c.getLegendRect();
  EXPECT_EQ(legend.top, 40);
  EXPECT_EQ(legend.bottom, 360);
  EXPECT_LT(legend.left, 300);
  EXPECT_EQ(c.getChartRect().right, legend.left);
  // Hidden automatically when it would take too much: then it takes no room.
  c.setLegendAutoHide(1, 1);
  EXPECT_EQ(c.getLegendRect().left, 300);
  EXPECT_EQ(c.getChartRect().right, 300);
  // Style 0x3: the sunken edge wins and the windows lie 2 pixels inside.
  c.setStyle(0x3);
  c.showHeader(0);
  EXPECT_EQ(c.getChartRect().top, 2);
  EXPECT_EQ(c.getChartRect().left, 2);
  EXPECT_TRUE(c.getHeaderRect().IsRectEmpty());
  // Header texts: left, centre and right only.
  c.setHeaderText(CHART_WINDOW_CENTER, L"Kopf");
  c.setHeaderText(CHART_WINDOW_BOTTOM, L"nie");
  EXPECT_EQ(c.getHeaderText(CHART_WINDOW_CENTER), L"Kopf");
  EXPECT_EQ(c.getHeaderText(CHART_WINDOW_BOTTOM), L"");
  // Point items only for series 0 of a chart that is not a strip chart.
  const int t = c.addDataSeries(L"Zweite", RGB(0, 255, 0), 1, 0);
  CDataPoint q(1, 1, 0, L"q");
  c.addDataPoint(&q, t);
  EXPECT_EQ(c.getLegendPointCount(), 3);
  EXPECT_EQ(c.getLegendItemCount(), 2);
  c.showSeriesLegend();
  EXPECT_TRUE(c.isSeriesLegend());
  c.purge();
  EXPECT_EQ(c.getLegendItemCount(), 0);
  EXPECT_EQ(c.getLegendPointCount(), 0);
}

TEST(ChartCtrl, PopupPlacement) {
  struct Case {
    DWORD style;
    int type;
    CRect hit;
    CPoint expected;
  };
  const CSize popup(40, 20), client(100, 200);
  const Case cases[] = {
      {0x140, 1, CRect(100, 50, 110, 60), CPoint(50, 40)},  // bottom-right corners (then kept inside: 110 - 40 ... )
      {0x140, 1, CRect(50, 50, 60, 60), CPoint(20, 40)},   {0x160, 1, CRect(80, 50, 90, 60), CPoint(50, 60)},
      {0x150, 1, CRect(20, 5, 30, 15), CPoint(20, 10)},    {0x110, 1, CRect(20, 30, 30, 40), CPoint(20, 30)},
      {0x120, 1, CRect(20, 30, 30, 40), CPoint(20, 20)},   {0x130, 1, CRect(50, 30, 60, 40), CPoint(20, 30)},
      {0x170, 1, CRect(50, 30, 60, 40), CPoint(20, 10)},   {0x180, 1, CRect(50, 30, 60, 40), CPoint(20, 40)},
      {0x100, 1, CRect(40, 40, 60, 60), CPoint(30, 40)},   {0x140, 6, CRect(0, 0, 10, 10), CPoint(0, 0)},
      {0x140, 7, CRect(60, 60, 70, 70), CPoint(20, 40)}};
  for (const Case& c : cases)
    EXPECT_EQ(CChartWnd::popupPlace(c.style, c.type, c.hit, popup, client), c.expected)
        << std::hex << c.style << " " << c.hit.left;
  // In a window 200 wide the initial style puts the pop-up of (100, 50, 110, 60) at (70, 40).
  EXPECT_EQ(CChartWnd::popupPlace(0x140, 1, CRect(100, 50, 110, 60), popup, CSize(200, 200)), CPoint(70, 40));
}

TEST(ChartCtrl, LegendSearchOfRowsAndColumns) {
  struct Case {
    int n, W, H, available;
    bool columns;
    int rows, cols;
    CSize block;
  };
  // Items 40 x 10, gaps 20 and 5. Five in a column need 70: with 60 k = 2 gives 3 rows, 2 columns.
  const Case cases[] = {{5, 40, 10, 60, true, 3, 2, CSize(100, 40)},   {5, 40, 10, 100, true, 5, 1, CSize(40, 70)},
                        {5, 40, 10, 10, true, 1, 5, CSize(280, 0)},    {3, 40, 10, 300, false, 1, 3, CSize(160, 10)},
                        {3, 40, 10, 120, false, 2, 2, CSize(100, 25)}, {1, 40, 10, 50, false, 1, 1, CSize(40, 10)}};
  for (const Case& c : cases) {
    int rows = 0, cols = 0;
    EXPECT_EQ(CLegendWnd::blockSize(c.n, c.W, c.H, c.available, c.columns, &rows, &cols), c.block)
        << c.n << " " << c.available;
    EXPECT_EQ(rows, c.rows) << c.n << " " << c.available;
    EXPECT_EQ(cols, c.cols) << c.n << " " << c.available;
  }
  CLegendWnd legend;
  legend.setAutoHide(150, 80);
  BYTE w = 0, h = 0;
  legend.getAutoHide(w, h);
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 80);
  // Items with empty texts leave the rectangle unchanged.
  legend.addSeriesItem(L"", 0);
  legend.showSeriesLegend();
  CRect avail(0, 0, 100, 100), r(1, 2, 3, 4);
  legend.setInitialWindowSize(&avail);
  legend.getMinimumWindowRect(&r);
  EXPECT_EQ(r, CRect(1, 2, 3, 4));
  EXPECT_TRUE([&] {
    try {
      legend.removeSeriesItem(1);
    } catch (CInvalidArgException* e) {
      e->Delete();
      return true;
    }
    return false;
  }());
}
