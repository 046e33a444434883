// Pictures of every chart type for review (kept in the temporary folder's
// "vexarocharts-pictures"), each read back by PIL for its colours: bars, pie
// and 3D pie, areas, a scrolling strip chart painted frame by frame, a pie
// of zeros, and a dialog holding a chart.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "ChartFixture.h"

namespace fs = std::filesystem;
using pagereaders::quote;

namespace {

// Indexed both by series and by point, so a test may use at most three of each. The pictures are
// checked by exact colour match, so a blended edge pixel counts for none of them.
const COLORREF kColours[3] = {RGB(200, 40, 40), RGB(40, 160, 60), RGB(50, 80, 220)};

// An existing folder is no error, and nothing removes it afterwards, so the pictures remain for
// viewing.
fs::path ReviewFolder() {
  const fs::path d = fs::temp_directory_path() / "vexarocharts-pictures";
  fs::create_directories(d);
  return d;
}

// PIL: how many pixels of each colour (hex RRGGBB) the picture holds.
const char* kCount = R"(import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert('RGB')
counts = {}
for p in im.getdata():
    counts[p] = counts.get(p, 0) + 1
print(im.size, *[counts.get((int(c[0:2], 16), int(c[2:4], 16), int(c[4:6], 16)), 0) for c in sys.argv[2:]])
)";

// Red comes first, as the script slices its arguments, although a COLORREF keeps red in its lowest
// byte. Six digits and the terminator fit the 8 bytes.
std::string Hex(COLORREF c) {
  char b[8];
  std::snprintf(b, sizeof b, "%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
  return b;
}

// Takes a line such as "(500, 350) 1200 340" and returns {1200, 340}: the size tuple is skipped by
// searching for its closing bracket. Output without a bracket gives an empty vector, so callers
// that index the result assert its size first.
std::vector<int> Counts(const std::string& out) {
  std::vector<int> v;
  const size_t close = out.find(')');
  if (close == std::string::npos) return v;
  std::istringstream in(out.substr(close + 1));
  int x;
  while (in >> x) v.push_back(x);
  return v;
}

}  // namespace

class ReviewPictures : public ChartTest {
 protected:
  // The base is set up before the skip because TearDown still runs for a skipped test.
  void SetUp() override {
    ChartTest::SetUp();
    if (!pagereaders::havePythonModule("PIL")) GTEST_SKIP() << "python3-pil";
  }
  // Three categories of three series, or one series of three points for pies.
  void fill(CChartCtrl& c, int type, int series) {
    c.setChartType(type);
    c.setWindowColor(RGB(255, 255, 225));
    c.setHeaderText(CHART_WINDOW_CENTER, L"Typ " + CString(std::to_wstring(type).c_str()));
    for (int s = 0; s < series; ++s) {
      const int i = c.addDataSeries(L"Reihe " + CString(std::to_wstring(s + 1).c_str()), kColours[s], 2, 0);
      for (int k = 0; k < 3; ++k) {
        // With three series the values are 4, 8, 12, then 3, 6, 9, then 2, 4, 6; a single series
        // gets 2, 4, 6. Each point carries its own colour for the pie slices, while bars and areas
        // are checked by the series colour.
        CDataPoint p(k, (k + 1) * (series - s + 1), kColours[k], L"Wert " + CString(std::to_wstring(k + 1).c_str()));
        c.addDataPoint(&p, i);
      }
    }
    c.showSeriesLegend();
    c.setAxisStyleX(c.getAxisStyleX() | AXIS_STYLE_AUTOSCALE);
    c.setAxisStyleY(c.getAxisStyleY() | AXIS_STYLE_AUTOSCALE);
    c.refresh(TRUE);
  }
  // Exports the chart and returns one pixel count per requested colour, in the order given. A
  // failed export is reported with its error text but does not end the test.
  std::vector<int> picture(CChartCtrl& c, const char* name, std::initializer_list<COLORREF> colours) {
    const std::string png = (ReviewFolder() / name).string();
    CString error;
    EXPECT_TRUE(c.exportToFile(CString(png.c_str()), &error)) << error.ToUtf8();
    std::string args = quote(png);
    for (COLORREF col : colours) args += " " + Hex(col);
    return Counts(python(kCount, args));
  }
};

TEST_F(ReviewPictures, BarsInTwoAndThreeDimensions) {
  CChartCtrl& c = makeChart(CSize(500, 350));
  fill(c, CHART_TYPE_BAR, 3);
  // Front faces in the darker shade of each series colour.
  for (int n : picture(c, "bars.png", {darkenColor(kColours[0]), darkenColor(kColours[1]), darkenColor(kColours[2])}))
    EXPECT_GT(n, 200);
  CChartCtrl& d = makeChart(CSize(500, 350));
  fill(d, CHART_TYPE_BAR_3D, 3);
  // 3D: the tops in the colour itself, the sides darker twice.
  for (int n : picture(d, "bars3d.png", {kColours[0], darkenColor(darkenColor(kColours[2]))})) EXPECT_GT(n, 100);
}

TEST_F(ReviewPictures, PiesAndAPieOfZeros) {
  CChartCtrl& c = makeChart(CSize(400, 350));
  fill(c, CHART_TYPE_PIE, 1);
  // Slices 2, 4, 6: the largest takes half the pie.
  const std::vector<int> pie = picture(c, "pie.png", {kColours[0], kColours[1], kColours[2]});
  ASSERT_EQ(pie.size(), 3u);
  EXPECT_GT(pie[0], 1000);
  // The exact ratio is 3 (180 against 60 degrees); asking for more than 2 leaves room for pixels
  // not in the pure slice colours.
  EXPECT_GT(pie[2], 2 * pie[0]);
  CChartCtrl& d = makeChart(CSize(400, 350));
  fill(d, CHART_TYPE_PIE_3D, 1);
  for (int n : picture(d, "pie3d.png", {kColours[0], kColours[1], kColours[2]})) EXPECT_GT(n, 500);
  // All values 0: no slice, nothing divided by zero.
  CChartCtrl& z = makeChart(CSize(300, 300));
  z.setChartType(CHART_TYPE_PIE);
  const int s = z.addDataSeries(L"Null", kColours[0], 1, 0);
  for (int k = 0; k < 3; ++k) {
    CDataPoint p(k, 0.0, kColours[k]);
    z.addDataPoint(&p, s);
  }
  // Without a legend, no colour sample there can disturb the counts that must be 0.
  z.showLegend(0);
  for (int n : picture(z, "pie-zero.png", {kColours[0], kColours[1], kColours[2], halveColor(kColours[0])}))
    EXPECT_EQ(n, 0);
}

TEST_F(ReviewPictures, AreasAndAScrollingStripChart) {
  CChartCtrl& c = makeChart(CSize(500, 350));
  fill(c, CHART_TYPE_AREA, 2);
  for (int n : picture(c, "areas.png", {kColours[0], kColours[1]})) EXPECT_GT(n, 500);
  // A scrolling strip chart of 16 seconds, painted once per new point.
  CDataSeriesArray::setClock([] { return std::time_t(1700000000); });
  CChartCtrl& s = makeChart(CSize(500, 300));
  // The type has to be set before the series is added: adding a series to a strip chart prefills
  // it from the clock, whereas changing the type later adds no points.
  s.setChartType(CHART_TYPE_STRIP_SCROLL);
  s.setWindowColor(RGB(255, 255, 255));
  const int i = s.addDataSeries(L"Durchfluss", kColours[2], 1, 0);
  EXPECT_EQ(s.getDataSeries(i)->getCount(), 16);
  for (int k = 1; k <= 40; ++k) {
    // The prefill ends at 1700000000, so k = 1 continues one second later. The values stay between
    // 1 and 9, inside the fixed Y range 0 to 10.
    CDataPoint p(1700000000 + k, 5 + 4 * std::sin(k / 3.0));
    s.addDataPoint(&p, i);
    s.setAxisStyleX(s.getAxisStyleX() | AXIS_STYLE_AUTOSCALE);
    s.setAxisScale(Y_AXIS, 0, 10);
    // SendMessage paints before it returns, so every point gets its own frame.
    s.m_wndChart.SendMessage(WM_PAINT);
  }
  // The clock is shared by all series arrays and must not leak into later tests.
  CDataSeriesArray::setClock(nullptr);
  // The series holds 17 points: the first new one fills it and the other 39 each drop the oldest,
  // leaving 1700000024 to 1700000040.
  EXPECT_EQ(s.getDataSeries(i)->getCount(), 17);
  EXPECT_EQ(s.m_wndChart.getStripPosition(), 1);  // the kept image scrolls
  for (int n : picture(s, "strip.png", {kColours[2]})) EXPECT_GT(n, 2000);
}

namespace {

enum : UINT { IDD_CHART = 6500 };

// Builds its template in code and puts the chart where a placeholder text stands, so the layout in
// dialog units decides the chart's size in pixels.
class CChartDlg : public CDialog {
 public:
  CChartDlg() : CDialog(IDD_CHART) {
    CDialogTemplate t(IDD_CHART, L"Kennlinie", 300, 220);
    t.LText(1015, L"Platzhalter", CRect(10, 10, 290, 190)).DefPushButton(IDOK, L"OK", CRect(240, 198, 290, 213));
    SetTemplate(t);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CWnd* holder = GetDlgItem(1015);
    CRect r;
    holder->GetWindowRect(&r);
    // GetWindowRect yields screen coordinates, but a child window is created in its parent's
    // client coordinates.
    ScreenToClient(&r);
    holder->ShowWindow(SW_HIDE);
    chart.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, r, this, 1016);
    chart.setChartType(CHART_TYPE_LINE);
    chart.setStyle(chart.getStyle() | STYLE_FRAME);
    // The test's count of ffffe1 relies on this system colour being RGB(255, 255, 225).
    chart.setWindowColor(GetSysColor(24));
    chart.setHeaderText(CHART_WINDOW_CENTER, L"Druckverlust-Kennlinie");
    chart.m_wndChart.setAxisText(X_AXIS, L"Q [m³/h]");
    chart.m_wndChart.setAxisText(Y_AXIS, L"Δp [mbar]");
    const int s = chart.addDataSeries(L"Ventil", RGB(255, 0, 0), 2, 0);
    for (int i = 0; i <= 20; ++i) {
      // A parabola from (0, 0) to (2, 100); halfway, at i = 10, it passes (1, 25).
      CDataPoint p(i * 0.1, 100 * (i * 0.05) * (i * 0.05));
      chart.addDataPoint(&p, s);
    }
    chart.setLegendPosition(CHART_WINDOW_RIGHT);
    chart.showSeriesLegend();
    chart.setLegendAutoHide(50, 80);
    chart.showFooter(0);
    chart.setAxisStyleX(chart.getAxisStyleX() | AXIS_STYLE_AUTOSCALE);
    chart.setAxisStyleY(chart.getAxisStyleY() | AXIS_STYLE_AUTOSCALE);
    chart.refresh(TRUE);
    return TRUE;
  }
  // A member, because the chart window must outlive OnInitDialog.
  CChartCtrl chart;
};

}  // namespace

TEST_F(ReviewPictures, DialogHoldingAChart) {
  CChartDlg dlg;
  const std::string png = (ReviewFolder() / "dialog.png").string();
  CString error;
  // Registered before DoModal, which blocks until the dialog closes. The picture is taken while
  // the dialog is open, then OK ends it; png and error are captured by reference and outlive the
  // call.
  driver.ExpectDialog(IDD_CHART)
      .Do([&](CWnd& w) { EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.c_str()), &error)) << error.ToUtf8(); })
      .Press(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // The curve in red, the tool-tip background of the chart.
  const std::vector<int> n = Counts(python(kCount, quote(png) + " ff0000 ffffe1"));
  ASSERT_EQ(n.size(), 2u);
  EXPECT_GT(n[0], 100);
  EXPECT_GT(n[1], 5000);
}
