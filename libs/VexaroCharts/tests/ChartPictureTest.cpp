// The chart as pictures, read back by independent readers: a fixed 0 to 10
// chart found line by line by PIL in its PNG, the same pixels in its BMP
// export, its printed page read by pdfinfo, pdftotext and pdftoppm, and the
// pictures of the other chart types, a strip chart and a dialog with a chart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "ChartFixture.h"

namespace fs = std::filesystem;
using pagereaders::quote;

namespace {

const COLORREF kRed = RGB(255, 0, 0);

// Fixed scale 0 to 10 on both axes, grid every 2, a red line from (0, 0) to (10, 10).
void FixedChart(CChartCtrl& c) {
  c.setChartType(CHART_TYPE_LINE);
  c.setWindowColor(RGB(255, 255, 255));
  c.setLineColor1(RGB(0, 0, 0));
  c.setLineColor2(RGB(128, 128, 128));
  c.setLineWeight1(1);
  c.setLineWeight2(1);
  c.setHeaderText(CHART_WINDOW_CENTER, L"Kennlinie");
  c.m_wndChart.setAxisText(X_AXIS, L"Volumenstrom");
  c.m_wndChart.setAxisText(Y_AXIS, L"Druckverlust");
  c.setAxisScale(X_AXIS, 0, 10);
  c.setAxisScale(Y_AXIS, 0, 10);
  c.setScaleStep(X_AXIS, 1, 2);
  c.setScaleStep(Y_AXIS, 1, 2);
  c.setAxisFormatString(X_AXIS, L"%.0f");
  c.setAxisFormatString(Y_AXIS, L"%.0f");
  const int s = c.addDataSeries(L"Linie", kRed, 1, 0);
  const CDataPoint a(0, 0, kRed), b(10, 10, kRed);
  c.addDataPoint(&a, s);
  c.addDataPoint(&b, s);
  c.showLegend(0);
  c.refresh(TRUE);
}

// The plot rectangle of the last drawing in the control's client coordinates.
CRect PlotInControl(CChartCtrl& c) {
  CRect plot = *c.m_wndChart.scale().getRect();
  plot.OffsetRect(c.getChartRect().left, c.getChartRect().top);
  return plot;
}

// PIL: the longest runs of black (the axes), the grey columns and rows (the
// grid) inside the plot, and the red pixel furthest left and furthest right.
const char* kLines = R"(import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert('RGB')
L, T, R, B = map(int, sys.argv[2:6])
W, H = im.size
px = im.load()
def longest(horizontal, colour):
    best = (0, 0, 0, 0)
    outer, inner = (H, W) if horizontal else (W, H)
    for o in range(outer):
        i = 0
        while i < inner:
            p = px[i, o] if horizontal else px[o, i]
            if p != colour:
                i += 1
                continue
            s = i
            while i < inner and (px[i, o] if horizontal else px[o, i]) == colour:
                i += 1
            if i - s > best[0]:
                best = (i - s, o, s, i - 1)
    return best
h = longest(True, (0, 0, 0))
v = longest(False, (0, 0, 0))
grey = (128, 128, 128)
cols = [x for x in range(W) if sum(1 for y in range(T, B + 1) if px[x, y] == grey) > (B - T) // 2]
rows = [y for y in range(H) if sum(1 for x in range(L, R + 1) if px[x, y] == grey) > (R - L) // 2]
red = [(x, y) for y in range(H) for x in range(W) if px[x, y] == (255, 0, 0)]
first = min(red, key=lambda p: (p[0], -p[1]))
last = max(red, key=lambda p: (p[0], -p[1]))
print('H', *h)
print('V', *v)
print('C', len(cols), *cols)
print('R', len(rows), *rows)
print('E', first[0], first[1], last[0], last[1])
)";

std::vector<int> Numbers(const std::string& out, char tag) {
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty() && line[0] == tag) {
      std::istringstream l(line.substr(1));
      std::vector<int> v;
      int x;
      while (l >> x) v.push_back(x);
      return v;
    }
  return {};
}

// Equal spacing within one pixel.
void ExpectEvenlySpaced(const std::vector<int>& at, const char* what) {
  ASSERT_GE(at.size(), 3u) << what;
  int lo = INT_MAX, hi = INT_MIN;
  for (size_t i = 1; i < at.size(); ++i) lo = std::min(lo, at[i] - at[i - 1]), hi = std::max(hi, at[i] - at[i - 1]);
  EXPECT_LE(hi - lo, 1) << what;
}

}  // namespace

TEST_F(ChartTest, FixedChartInPngAndBmp) {
  if (!pagereaders::havePythonModule("PIL")) GTEST_SKIP() << "python3-pil";
  CChartCtrl& c = makeChart(CSize(400, 300));
  FixedChart(c);
  const std::string png = path("chart.png"), bmp = path("Chart.bmp");
  CString error;
  ASSERT_TRUE(c.exportToFile(CString(png.c_str()), &error)) << error.ToUtf8();
  const CRect P = PlotInControl(c);
  ASSERT_GT(P.Width(), 100);
  char args[256];
  std::snprintf(args, sizeof args, "%s %d %d %d %d", quote(png).c_str(), int(P.left), int(P.top), int(P.right),
                int(P.bottom));
  const std::string out = python(kLines, args);
  // The axes: the X axis along the bottom row, the Y axis along the left column, meeting at the corner.
  const std::vector<int> h = Numbers(out, 'H'), v = Numbers(out, 'V');
  ASSERT_EQ(h.size(), 4u) << out;
  ASSERT_EQ(v.size(), 4u) << out;
  EXPECT_EQ(h[1], P.bottom) << out;
  EXPECT_NEAR(h[2], P.left, 2) << out;  // the red line's first pixels lie over the axis
  EXPECT_NEAR(h[3], P.right, 1) << out;
  EXPECT_EQ(v[1], P.left) << out;
  EXPECT_NEAR(v[2], P.top, 1) << out;
  EXPECT_NEAR(v[3], P.bottom, 1) << out;
  // The grid at 2, 4, ..., 10 on both axes, equally spaced from the axis.
  std::vector<int> cols = Numbers(out, 'C'), rows = Numbers(out, 'R');
  ASSERT_FALSE(cols.empty());
  EXPECT_EQ(cols[0], 5) << out;
  cols[0] = v[1];
  ExpectEvenlySpaced(cols, "grid columns");
  EXPECT_EQ(cols.back(), P.right) << out;
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0], 5) << out;
  rows.erase(rows.begin());
  rows.push_back(h[1]);
  ExpectEvenlySpaced(rows, "grid rows");
  EXPECT_EQ(rows.front(), P.top) << out;
  // The red line from the lower-left to the upper-right corner of the plot.
  const std::vector<int> e = Numbers(out, 'E');
  ASSERT_EQ(e.size(), 4u) << out;
  EXPECT_NEAR(e[0], P.left, 1);
  EXPECT_NEAR(e[1], P.bottom, 1);
  EXPECT_NEAR(e[2], P.right, 1);
  EXPECT_NEAR(e[3], P.top, 1);

  // The BMP: "BM", the file's length, pixels from byte 54, the PNG's pixels.
  const CString bmpName(bmp.c_str());
  ASSERT_EQ(c.exportBMPToFile(&bmpName), 1);
  const std::string check = python(R"(import sys
from PIL import Image, ImageChops
raw = open(sys.argv[1], 'rb').read()
b = Image.open(sys.argv[1])
print(raw[:2], int.from_bytes(raw[2:6], 'little') == len(raw), int.from_bytes(raw[10:14], 'little'), b.size, b.mode,
      ImageChops.difference(b.convert('RGB'), Image.open(sys.argv[2]).convert('RGB')).getbbox())
)",
                                   quote(bmp) + " " + quote(png));
  EXPECT_NE(check.find("b'BM' True 54 (400, 300) RGB None"), std::string::npos) << check;
}

TEST_F(ChartTest, FailedExportLeavesNoFile) {
  CChartCtrl& c = makeChart(CSize(200, 150));
  FixedChart(c);
  const CString missing((dir / "nicht-da" / "Chart.bmp").c_str());
  EXPECT_EQ(c.exportBMPToFile(&missing), 0);
  EXPECT_FALSE(fs::exists(dir / "nicht-da"));
  // An old file does not pass for a chart that could not be written.
  const std::string old = path("Chart.bmp");
  std::ofstream(old) << "old chart";
  CChartCtrl loose;
  const CString name(old.c_str());
  EXPECT_EQ(loose.exportBMPToFile(&name), 0);
  EXPECT_FALSE(fs::exists(old));
  EXPECT_EQ(c.exportBMPToFile(&name), 1);
  EXPECT_GT(fs::file_size(old), 54u);
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();  // no temporary file left
}

// Links planted under the chart's name and under the name an export once
// used beside it: the export replaces the one and writes through neither.
TEST_F(ChartTest, ExportFollowsNoPlantedLink) {
  CChartCtrl& c = makeChart(CSize(200, 150));
  FixedChart(c);
  const std::string own = path("own.bmp"), other = path("other.bmp"), chart = path("Chart.bmp");
  std::ofstream(own) << "the user's own file";
  std::ofstream(other) << "the user's own file";
  fs::create_symlink(own, chart);
  fs::create_symlink(other, chart + "." + std::to_string(::getpid()) + ".tmp");
  const CString name(chart.c_str());
  EXPECT_EQ(c.exportBMPToFile(&name), 1);
  for (const std::string& victim : {own, other}) {
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the user's own file") << victim;
  }
  EXPECT_FALSE(fs::is_symlink(chart));
  EXPECT_GT(fs::file_size(chart), 54u);
}

TEST_F(ChartTest, PrintOnOnePageHalfAnInchInside) {
  if (!pagereaders::haveTool("pdfinfo") || !pagereaders::haveTool("pdftoppm")) GTEST_SKIP() << "poppler-utils";
  if (!pagereaders::havePythonModule("PIL")) GTEST_SKIP() << "python3-pil";
  CChartCtrl& c = makeChart(CSize(400, 300));
  FixedChart(c);
  const CRect before = c.getChartRect();
  const std::string pdf = path("chart.pdf");
  driver.PickPrintFile(CString(pdf.c_str()));
  c.print();
  EXPECT_EQ(c.getChartRect(), before);  // laid out for the screen again
  EXPECT_EQ(pagereaders::pdfInfo(pdf, "Pages"), "1");
  EXPECT_NE(pagereaders::pdfInfo(pdf, "Page size").find("A4"), std::string::npos);
  const std::string text = pagereaders::pdfText(pdf);
  for (const char* t : {"Kennlinie", "Volumenstrom", "Druckverlust"}) EXPECT_NE(text.find(t), std::string::npos) << t;
  std::string out;
  ASSERT_TRUE(pagereaders::run("pdftoppm -r 72 -png -singlefile " + quote(pdf) + " " + quote(path("page")), out));
  const std::string ink = python(R"(import sys
from PIL import Image, ImageOps
im = Image.open(sys.argv[1]).convert('L')
print(im.size, ImageOps.invert(im).point(lambda v: 255 if v > 8 else 0).getbbox())
)",
                                 quote(path("page.png")));
  int w = 0, h = 0, l = 0, t = 0, r = 0, b = 0;
  ASSERT_EQ(std::sscanf(ink.c_str(), "(%d, %d) (%d, %d, %d, %d)", &w, &h, &l, &t, &r, &b), 6) << ink;
  EXPECT_GT(l, 36) << ink;  // half an inch at 72 dots per inch
  EXPECT_GT(t, 36) << ink;
  EXPECT_LT(r, w - 36) << ink;
  EXPECT_LT(b, h - 36) << ink;
  // A cancelled dialog prints nothing.
  driver.CancelPrint();
  std::filesystem::remove(pdf);
  c.print();
  EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(ChartTest, BadInputDrawsWithoutFailing) {
  // A face name over 31 characters is cut to the font description's field.
  CChartCtrl& c = makeChart(CSize(120, 90));
  const CString longFace(L'F', 40);
  c.setFont(9, longFace, 0, CChartCtrl::FONT_FOR_CHART);
  EXPECT_EQ(c.getFont(CChartCtrl::FONT_FOR_CHART).face.GetLength(), 31);
  EXPECT_EQ(c.m_wndChart.getFontFace().GetLength(), 31);
  // NaN and infinite values, an empty series, equal ends.
  c.setChartType(CHART_TYPE_LINE);
  c.setWindowColor(RGB(255, 255, 255));
  c.addDataSeries(L"leer", RGB(0, 0, 255), 1, 0);
  const int s = c.addDataSeries(L"wild", RGB(255, 0, 0), 1, 0xFF);
  for (const auto& [x, y] : {std::pair{std::nan(""), 1.0}, {1.0, INFINITY}, {2.0, 2.0}, {-INFINITY, 3.0}}) {
    CDataPoint p(x, y);
    c.addDataPoint(&p, s);
  }
  c.setAxisScale(X_AXIS, 5, 5);
  c.setAxisStyleY(c.getAxisStyleY() | AXIS_STYLE_AUTOSCALE);
  c.refresh(TRUE);
  for (int type : {1, 2, 3, 4, 5, 6, 7, 8, 16, 17, 9}) {
    c.setChartType(type);
    c.m_wndChart.SendMessage(WM_PAINT);
    const CString bmp(path("bad.bmp").c_str());
    EXPECT_EQ(c.exportBMPToFile(&bmp), 1) << type;
  }
  // A chart window under 11 pixels draws only its background.
  CChartCtrl& tiny = makeChart(CSize(10, 10));
  tiny.setWindowColor(RGB(0, 255, 0));
  tiny.showHeader(0);
  tiny.showFooter(0);
  tiny.showLegend(0);
  const int t = tiny.addDataSeries(L"t", RGB(255, 0, 0), 1, 0);
  const CDataPoint a(0, 0), b(1, 1);
  tiny.addDataPoint(&a, t);
  tiny.addDataPoint(&b, t);
  const std::string png = path("tiny.png");
  ASSERT_TRUE(tiny.exportToFile(CString(png.c_str())));
  if (!pagereaders::havePythonModule("PIL")) return;
  const std::string out = python(R"(import sys
from PIL import Image
print(sorted(set(Image.open(sys.argv[1]).convert('RGB').getdata())))
)",
                                 quote(png));
  EXPECT_NE(out.find("[(0, 255, 0)]"), std::string::npos) << out;
}
