// The chart control: series and points kept as added, the automatic scale
// worked by hand, the header positions, and the picture read back by PIL.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "PageReaders.h"
#include "VexaroCharts/ChartCtrl.h"

namespace fs = std::filesystem;

TEST(ChartCtrl, RoundScaleValueToOneSignificantDigit) {
  struct Case {
    double v;
    bool up;
    double expected;
  };
  // The rounding's own examples: steps 1..10 scaled to the value's decade.
  const Case cases[] = {
      {3.7, false, 3}, {3.7, true, 4},          {3, false, 2},     {3, true, 3},     {1, false, 1},     {1, true, 2},
      {10, false, 9},  {10, true, 10},          {0.37, true, 0.4}, {-3.7, true, -3}, {-3.7, false, -4}, {0, true, 0},
      {37, true, 40},  {1e300 * 1e300, true, 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(CChartCtrl::roundScaleValue(c.v, c.up), c.expected, 1e-12) << c.v << (c.up ? " up" : " down");
}

TEST(ChartCtrl, AutomaticScaleOfBothAxes) {
  CChartCtrl chart;
  chart.setChartType(CHART_TYPE_LINE);
  const int s = chart.addDataSeries(L"Kurve", RGB(0, 0, 255), 2, 0);
  for (const auto& [x, y] : {std::pair{2.0, 0.37}, {20.0, 7.3}, {37.0, 1.0}}) {
    CDataPoint p(x, y);
    EXPECT_FALSE(chart.addDataPoint(&p, s));
  }
  // X: 0 to up(37) = 40, steps 40/10 and 40/5; the data minimum 2 is not used.
  chart.setAxisStyleX(chart.getAxisStyleX() | AXIS_STYLE_AUTOSCALE);
  // Y: down(0.37) = 0.3 to up(7.3) = 8, d = 7.7: steps 0.77 and 1.54.
  chart.setAxisStyleY(chart.getAxisStyleY() | AXIS_STYLE_AUTOSCALE);
  double min, max, minor, major;
  chart.getAxisScale(X_AXIS, min, max);
  chart.getScaleStep(X_AXIS, minor, major);
  EXPECT_DOUBLE_EQ(min, 0.0);
  EXPECT_DOUBLE_EQ(max, 40.0);
  EXPECT_DOUBLE_EQ(minor, 4.0);
  EXPECT_DOUBLE_EQ(major, 8.0);
  chart.getAxisScale(Y_AXIS, min, max);
  chart.getScaleStep(Y_AXIS, minor, major);
  EXPECT_NEAR(min, 0.3, 1e-12);
  EXPECT_DOUBLE_EQ(max, 8.0);
  EXPECT_NEAR(minor, 0.77, 1e-12);
  EXPECT_NEAR(major, 1.54, 1e-12);

  // A fixed scale clears the automatic bit of that axis only; refresh keeps it.
  chart.setAxisScale(Y_AXIS, 0.0, 100.0);
  EXPECT_EQ(chart.getAxisStyleY() & AXIS_STYLE_AUTOSCALE, 0u);
  EXPECT_NE(chart.getAxisStyleX() & AXIS_STYLE_AUTOSCALE, 0u);
  CDataPoint far(80.0, 50.0);
  chart.addDataPoint(&far, s);
  chart.refresh(TRUE);
  chart.getAxisScale(Y_AXIS, min, max);
  EXPECT_DOUBLE_EQ(max, 100.0);
  chart.getAxisScale(X_AXIS, min, max);
  EXPECT_DOUBLE_EQ(max, 80.0);  // up(80) = 80
}

TEST(ChartCtrl, SeriesPointsLegendAndPurge) {
  CChartCtrl chart;
  EXPECT_EQ(chart.addDataSeries(L"A", RGB(255, 0, 0), 2, 0), 0);
  EXPECT_EQ(chart.addDataSeries(L"", RGB(0, 0, 255), 1, 0), 1);
  CDataPoint p(1.5, 2.5, RGB(1, 2, 3), L"Q = 1.50");
  chart.addDataPoint(&p, 1);  // series 1: no point item in the legend
  EXPECT_EQ(chart.getLegendPointCount(), 0);
  chart.addDataPoint(&p, 0);
  EXPECT_EQ(chart.getLegendPointCount(), 1);
  const CDataSeries* b = chart.getDataSeries(1);
  ASSERT_EQ(b->getCount(), 1);
  EXPECT_EQ(b->getPoint(0).getLabel(), L"Q = 1.50");
  EXPECT_EQ(b->getPoint(0).getColor(), RGB(1, 2, 3));
  EXPECT_EQ(b->getLineWeight(), 1);
  // Exceptions come as pointers that the catcher releases.
  const auto invalid = [](const auto& call) {
    try {
      call();
    } catch (CInvalidArgException* e) {
      e->Delete();
      return true;
    }
    return false;
  };
  EXPECT_TRUE(invalid([&] { chart.getDataSeries(2); }));
  EXPECT_TRUE(invalid([&] { b->getPoint(1); }));
  chart.purge();
  EXPECT_EQ(chart.getDataSeriesCount(), 0);
  EXPECT_EQ(chart.getLegendItemCount(), 0);
  EXPECT_EQ(chart.getLegendPointCount(), 0);

  // Header texts: left, centre and right only.
  chart.setHeaderText(CHART_WINDOW_CENTER, L"Kopf");
  chart.setHeaderText(CHART_WINDOW_BOTTOM, L"nie");
  EXPECT_EQ(chart.getHeaderText(CHART_WINDOW_CENTER), L"Kopf");
  EXPECT_EQ(chart.getHeaderText(CHART_WINDOW_BOTTOM), L"");
  chart.setFont(8, L"Tahoma", 2, CChartCtrl::FONT_FOR_LEGEND);
  EXPECT_EQ(chart.getFont(CChartCtrl::FONT_FOR_LEGEND).face, L"Tahoma");
  EXPECT_EQ(chart.getFont(CChartCtrl::FONT_FOR_HEADER).face, L"Arial");
}

TEST(ChartCtrl, PictureShowsTheCurveInItsColour) {
  std::string tmpl = (fs::temp_directory_path() / "chartXXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const fs::path dir = tmpl;
  CChartCtrl chart;
  chart.setHeaderText(CHART_WINDOW_CENTER, L"Druckverlust-Kennlinie");
  chart.showSeriesLegend();
  chart.setLegendPosition(CHART_WINDOW_RIGHT);
  const int s = chart.addDataSeries(L"Kurve", RGB(255, 0, 0), 3, 0);
  for (int i = 0; i <= 10; ++i) {
    CDataPoint p(i, i * i);
    chart.addDataPoint(&p, s);
  }
  chart.setAxisStyleX(AXIS_STYLE_AUTOSCALE);
  chart.setAxisStyleY(AXIS_STYLE_AUTOSCALE);
  const std::string png = (dir / "chart.png").string(), svg = (dir / "chart.svg").string();
  CString error;
  EXPECT_FALSE(chart.exportToFile(CString((dir / "chart.bmp").c_str()), &error));
  EXPECT_NE(error.Find(L".png or .svg"), -1);
  ASSERT_TRUE(chart.exportToFile(CString(png.c_str()), &error)) << error.ToUtf8();
  ASSERT_TRUE(chart.exportToFile(CString(svg.c_str()), &error)) << error.ToUtf8();
  if (!pagereaders::havePythonModule("PIL")) {
    fs::remove_all(dir);
    GTEST_SKIP() << "python3-pil";
  }
  std::string out;
  ASSERT_TRUE(pagereaders::run(std::string(pagereaders::kPython) + " -c \"from PIL import Image; im=Image.open(" +
                                   pagereaders::quote(png) +
                                   ").convert('RGB'); print(im.size, sum(1 for p in im.getdata() if p[0] > 200 and "
                                   "p[1] < 60 and p[2] < 60) > 100)\"",
                               out))
      << out;
  EXPECT_NE(out.find("(400, 300) True"), std::string::npos) << out;
  ASSERT_TRUE(pagereaders::run(std::string(pagereaders::kPython) +
                                   " -c \"import xml.etree.ElementTree as E; r=E.parse(" + pagereaders::quote(svg) +
                                   ").getroot(); print(r.tag.endswith('svg'))\"",
                               out))
      << out;
  EXPECT_NE(out.find("True"), std::string::npos) << out;
  fs::remove_all(dir);
}
