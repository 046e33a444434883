// Drawing speed of the chart control, run by hand (VX_BUILD_BENCH):
//   vexarocharts_bench [folder]
// 1. four series of 10,000 points each drawn into a 1000 x 600 PNG;
// 2. 600 frames of a scrolling strip chart (one new point a frame, painted
//    through the window's double buffer), then written into a PNG.
#include <afxwin.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "VexaroCharts/ChartCtrl.h"
#include "draw2d/CairoBackend.h"

namespace {

// Times two drawing loads on charts that share one hidden-from-layout parent window and prints the
// averages. Each load has its own block, so its chart is gone before the parent is destroyed.
// Filling the long series is not timed, but writing the PNG is part of that figure; the strip
// chart has its frames and its PNG timed apart.
double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
  draw2d::InstallBackend();
  // Both branches become std::string, the common type of a char pointer and the temporary folder's
  // text.
  const std::filesystem::path dir = argc > 1 ? argv[1] : std::filesystem::temp_directory_path().string();
  CWnd parent;
  parent.CreateEx(0, nullptr, L"bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1040, 640), nullptr, 0);
  using clock = std::chrono::steady_clock;

  // 1. Long series.
  {
    CChartCtrl chart;
    chart.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 600), &parent, 1015);
    chart.setChartType(CHART_TYPE_LINE);
    const COLORREF colours[4] = {RGB(255, 0, 0), RGB(0, 128, 0), RGB(0, 0, 255), RGB(128, 0, 128)};
    for (int s = 0; s < 4; ++s) {
      const int i = chart.addDataSeries(L"Reihe", colours[s], 1, 0);
      for (int k = 0; k < 10000; ++k) {
        // X runs from 0 to 99.99. Each curve swings by 8 around its own level, so the first lies
        // between 2 and 18 and the fourth between 32 and 48.
        CDataPoint p(k * 0.01, (s + 1) * 10 + 8 * std::sin(k * 0.003 * (s + 1)));
        chart.addDataPoint(&p, i);
      }
    }
    chart.showSeriesLegend();
    // Adds the flag to the current style so that the other bits stay set.
    chart.setAxisStyleX(chart.getAxisStyleX() | AXIS_STYLE_AUTOSCALE);
    chart.setAxisStyleY(chart.getAxisStyleY() | AXIS_STYLE_AUTOSCALE);
    chart.refresh(TRUE);
    const std::string png = (dir / "bench-series.png").string();
    const int runs = 10;
    const auto t0 = clock::now();
    for (int r = 0; r < runs; ++r)
      if (!chart.exportToFile(CString(png.c_str()))) {
        std::fprintf(stderr, "cannot write %s\n", png.c_str());
        return 1;
      }
    const auto t1 = clock::now();
    std::printf("4 x 10000 points, 1000 x 600 PNG: %.1f ms per drawing (%d drawings)\n", Ms(t1 - t0) / runs, runs);
  }

  // 2. Scrolling strip chart.
  {
    CChartCtrl chart;
    chart.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 600), &parent, 1016);
    chart.setChartType(62);  // 61 seconds kept, scrolling
    const int i = chart.addDataSeries(L"Durchfluss", RGB(0, 0, 255), 1, 0);
    double t = 0;
    // The frames count on from the new series' own X range, one unit each.
    chart.getDataSeries(i)->getXRange(t, t);
    // The values stay between 1 and 9, so this fixed range holds them all.
    chart.setAxisScale(Y_AXIS, 0, 10);
    const int frames = 600;
    const auto t0 = clock::now();
    for (int f = 1; f <= frames; ++f) {
      CDataPoint p(t + f, 5 + 4 * std::sin(f / 7.0));
      chart.addDataPoint(&p, i);
      chart.setAxisStyleX(chart.getAxisStyleX() | AXIS_STYLE_AUTOSCALE);
      // SendMessage returns after the paint is handled, so the drawing falls within the measured
      // time.
      chart.m_wndChart.SendMessage(WM_PAINT);
    }
    const auto t1 = clock::now();
    const std::string png = (dir / "bench-strip.png").string();
    chart.exportToFile(CString(png.c_str()));
    const auto t2 = clock::now();
    std::printf("scrolling strip chart 1000 x 600: %.2f ms per frame (%d frames), PNG %.1f ms\n", Ms(t1 - t0) / frames,
                frames, Ms(t2 - t1));
  }
  parent.DestroyWindow();
  return 0;
}
