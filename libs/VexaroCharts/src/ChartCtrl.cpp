// The chart control: series, axes and their automatic scale, and the drawing
// of header, plot, curves and legend into a device context.
#include "VexaroCharts/ChartCtrl.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "draw2d/CairoBackend.h"

IMPLEMENT_DYNAMIC(CChartCtrl, CWnd)

const CDataPoint& CDataSeries::getPoint(int i) const {
  if (i < 0 || i >= getCount()) AfxThrowInvalidArgException();
  return m_points[static_cast<size_t>(i)];
}

bool CDataSeries::getRange(DWORD axis, double& min, double& max) const {
  if (m_points.empty()) return false;
  min = DBL_MAX;
  max = -DBL_MAX;
  for (const CDataPoint& p : m_points) {
    const double v = (axis & Y_AXIS) ? p.getY() : p.getX();
    min = std::min(min, v);
    max = std::max(max, v);
  }
  return true;
}

void CChartWnd::setAxisText(DWORD axis, const CString& text) { ((axis & Y_AXIS) ? m_yText : m_xText) = text; }

CString CChartWnd::getAxisText(DWORD axis) const { return (axis & Y_AXIS) ? m_yText : m_xText; }

void CChartWnd::setUnitSetting(vxUnitSetting* x, vxUnitSetting* y) {
  if (x) m_xUnit = x;
  if (y) m_yUnit = y;
}

vxUnitSetting* CChartWnd::getUnitSetting(DWORD axis) const { return (axis & Y_AXIS) ? m_yUnit : m_xUnit; }

CChartCtrl::CChartCtrl() = default;

CChartCtrl::~CChartCtrl() {
  for (CDataSeries* s : m_series) delete s;
}

void CChartCtrl::updateAllWindows() {
  if (GetSafeHwnd()) UpdateWindow();
}

void CChartCtrl::refresh(BOOL erase) {
  setAxisStyle(X_AXIS, m_axis[0].style);
  setAxisStyle(Y_AXIS, m_axis[1].style);
  if (GetSafeHwnd()) Invalidate(erase);
}

void CChartCtrl::showSeriesLegend() {
  m_seriesLegend = true;
  m_showLegend = 1;
}

void CChartCtrl::setLegendAutoHide(BYTE widthPercent, BYTE heightPercent) {
  m_autoHide[0] = widthPercent;
  m_autoHide[1] = heightPercent;
}

void CChartCtrl::getLegendAutoHide(BYTE& widthPercent, BYTE& heightPercent) const {
  widthPercent = m_autoHide[0];
  heightPercent = m_autoHide[1];
}

void CChartCtrl::setHeaderText(CHART_WINDOW_POSITION position, const CString& text) {
  if (position >= CHART_WINDOW_LEFT && position <= CHART_WINDOW_RIGHT) m_headerText[position - 2] = text;
}

void CChartCtrl::setFooterText(CHART_WINDOW_POSITION position, const CString& text) {
  if (position >= CHART_WINDOW_LEFT && position <= CHART_WINDOW_RIGHT) m_footerText[position - 2] = text;
}

CString CChartCtrl::getHeaderText(CHART_WINDOW_POSITION position) const {
  return position >= CHART_WINDOW_LEFT && position <= CHART_WINDOW_RIGHT ? m_headerText[position - 2] : CString();
}

CString CChartCtrl::getFooterText(CHART_WINDOW_POSITION position) const {
  return position >= CHART_WINDOW_LEFT && position <= CHART_WINDOW_RIGHT ? m_footerText[position - 2] : CString();
}

void CChartCtrl::setTextColor(COLORREF c) { m_textColour = m_headerColour = m_footerColour = c; }

void CChartCtrl::setFont(int size, const wchar_t* face, BYTE style, enFontFor target) {
  const Font font{size, face ? CString(face) : CString(), style};
  if (target >= FONT_FOR_HEADER && target <= FONT_FOR_LEGEND)
    m_fonts[target - 1] = font;
  else
    for (Font& f : m_fonts) f = font;
}

const CChartCtrl::Font& CChartCtrl::getFont(enFontFor target) const {
  return m_fonts[target >= FONT_FOR_HEADER && target <= FONT_FOR_LEGEND ? target - 1 : 0];
}

void CChartCtrl::setAxisStyle(DWORD a, DWORD style) {
  axis(a).style = style & ~(X_AXIS | Y_AXIS);
  if (style & AXIS_STYLE_AUTOSCALE) autoScale(a);
}

void CChartCtrl::setAxisScale(DWORD a, double min, double max) {
  Axis& ax = axis(a);
  ax.style &= ~AXIS_STYLE_AUTOSCALE;
  ax.min = min;
  ax.max = max;
}

void CChartCtrl::getAxisScale(DWORD a, double& min, double& max) const {
  min = axis(a).min;
  max = axis(a).max;
}

void CChartCtrl::setScaleStep(DWORD a, double minor, double major) {
  axis(a).minor = minor;
  axis(a).major = major;
}

void CChartCtrl::getScaleStep(DWORD a, double& minor, double& major) const {
  minor = axis(a).minor;
  major = axis(a).major;
}

void CChartCtrl::setAxisFormatString(DWORD a, const CString& format) { axis(a).format = format; }

CString CChartCtrl::getAxisFormatString(DWORD a) const { return axis(a).format; }

int CChartCtrl::addDataSeries(const CString& caption, COLORREF colour, int lineWeight, DWORD bandColour) {
  m_legendSeries.push_back(caption);
  m_series.push_back(new CDataSeries(caption, colour, lineWeight, bandColour));
  return getDataSeriesCount() - 1;
}

CDataSeries* CChartCtrl::getDataSeries(int index) const {
  if (index < 0 || index >= getDataSeriesCount()) AfxThrowInvalidArgException();
  return m_series[static_cast<size_t>(index)];
}

BOOL CChartCtrl::addDataPoint(const CDataPoint* point, int series) {
  if (!point) return FALSE;
  if (series == 0) ++m_legendPoints;
  getDataSeries(series)->addPoint(*point);
  return FALSE;
}

void CChartCtrl::purge() {
  for (CDataSeries* s : m_series) delete s;
  m_series.clear();
  m_legendSeries.clear();
  m_legendPoints = 0;
}

double CChartCtrl::roundScaleValue(double v, bool up) {
  if (!std::isfinite(v) || v == 0.0) return 0.0;
  if (v < 0) return -roundScaleValue(-v, !up);
  double t[10];
  for (int i = 0; i < 10; ++i) t[i] = i + 1;
  if (t[0] > v) {
    while (t[0] > v)
      for (double& x : t) x /= 10;
  } else {
    while (t[9] < v)
      for (double& x : t) x *= 10;
  }
  for (int i = 0; i < 9; ++i)
    if (t[i] <= v && v <= t[i + 1]) return up ? t[i + 1] : t[i];
  return 0.0;
}

bool CChartCtrl::dataRange(DWORD a, double& min, double& max) const {
  bool any = false;
  min = DBL_MAX;
  max = -DBL_MAX;
  for (const CDataSeries* s : m_series) {
    double lo, hi;
    if (!s->getRange(a, lo, hi)) continue;
    any = true;
    min = std::min(min, lo);
    max = std::max(max, hi);
  }
  return any;
}

// X starts at 0 and ends at the largest value rounded up; Y runs from the
// smallest value rounded down to the largest rounded up. The steps are a
// tenth (minor) and a fifth (major) of the range. Without data the axis stays.
void CChartCtrl::autoScale(DWORD a) {
  double min, max;
  if (!dataRange(a, min, max)) return;
  Axis& ax = axis(a);
  if (a & X_AXIS) {
    if (m_chartType != CHART_TYPE_LINE && m_chartType != CHART_TYPE_POINTS && m_chartType != CHART_TYPE_POINTS_LINES &&
        m_chartType != 8)
      return;
    min = 0.0;
    max = roundScaleValue(max, true);
  } else {
    min = roundScaleValue(min, false);
    max = roundScaleValue(max, true);
  }
  ax.min = min;
  ax.max = max;
  const double d = max - min;
  ax.minor = d / 10;
  ax.major = d / 5;
}

namespace {

CString FormatValue(const CString& format, double v) {
  CString s;
  s.Format(format.GetString(), v);
  return s;
}

void SelectFont(CDC& dc, CFont& font, const CChartCtrl::Font& f) {
  LOGFONT lf{};
  lf.lfHeight = -std::max(1, f.size * 96 / 72);
  lf.lfWeight = (f.style & 0x1) ? 700 : 400;
  lf.lfItalic = (f.style & 0x2) ? 1 : 0;
  lf.lfUnderline = (f.style & 0x4) ? 1 : 0;
  wcsncpy(lf.lfFaceName, f.face.GetString(), LF_FACESIZE - 1);
  font.CreateFontIndirect(&lf);
  dc.SelectObject(&font);
}

}  // namespace

void CChartCtrl::draw(CDC& dc, const CRect& area) const {
  dc.FillSolidRect(&area, m_windowColour);
  CRect r = area;
  if (m_style & STYLE_SUNKEN_EDGE) {
    dc.Draw3dRect(&r, RGB(160, 160, 160), RGB(255, 255, 255));
    r.DeflateRect(2, 2);
  } else if (m_style & STYLE_FRAME) {
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    dc.SelectObject(&pen);
    dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(&r);
    r.DeflateRect(1, 1);
  }
  dc.SetBkMode(TRANSPARENT);
  const int H = r.Height();
  CRect plot = r;
  if (m_showHeader) {
    CRect header(r.left, r.top, r.right, r.top + H / 10);
    CFont font;
    SelectFont(dc, font, m_fonts[0]);
    dc.SetTextColor(m_headerColour);
    const UINT align[3] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    for (int i = 0; i < 3; ++i)
      if (!m_headerText[i].IsEmpty())
        dc.DrawText(m_headerText[i], &header, align[i] | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    plot.top = header.bottom;
  }
  if (m_showFooter) plot.bottom = r.bottom - H / 10;
  // The series legend on the right (or below): a colour mark and the caption.
  std::vector<const CDataSeries*> named;
  for (const CDataSeries* s : m_series)
    if (!s->getCaption().IsEmpty()) named.push_back(s);
  if (m_showLegend && m_seriesLegend && !named.empty()) {
    CFont font;
    SelectFont(dc, font, m_fonts[FONT_FOR_LEGEND - 1]);
    int width = 0, line = 0;
    for (const CDataSeries* s : named) {
      CSize sz = dc.GetTextExtent(s->getCaption());
      width = std::max(width, int(sz.cx));
      line = std::max(line, int(sz.cy) + 4);
    }
    const int w = width + 20 + 20, h = line * int(named.size()) + 20;
    CRect legend = m_legendPosition == CHART_WINDOW_RIGHT ? CRect(r.right - w, plot.top, r.right, plot.top + h)
                                                          : CRect(r.left, plot.bottom - h, r.right, plot.bottom);
    if (m_legendPosition == CHART_WINDOW_RIGHT)
      plot.right = legend.left;
    else
      plot.bottom = legend.top;
    int y = legend.top + 10;
    for (const CDataSeries* s : named) {
      CPen pen(PS_SOLID, std::max(1, s->getLineWeight()), s->getColor());
      dc.SelectObject(&pen);
      dc.MoveTo(legend.left + 6, y + line / 2);
      dc.LineTo(legend.left + 20, y + line / 2);
      dc.SetTextColor(m_textColour);
      dc.TextOut(legend.left + 24, y, s->getCaption());
      y += line;
    }
  }
  // Room for the labels and titles of the axes.
  CFont labelFont;
  SelectFont(dc, labelFont, m_fonts[FONT_FOR_LABELS - 1]);
  const int textHeight = dc.GetTextExtent(CString(L"0")).cy;
  plot.left += 8 + 6 * textHeight / 2 + textHeight;
  plot.top += 8;
  plot.right -= 12;
  plot.bottom -= 8 + 2 * textHeight + 4;
  if (plot.Width() <= 1 || plot.Height() <= 1) return;
  const Axis& ax = m_axis[0];
  const Axis& ay = m_axis[1];
  const double xs = ax.max > ax.min ? plot.Width() / (ax.max - ax.min) : 0.0;
  const double ys = ay.max > ay.min ? plot.Height() / (ay.max - ay.min) : 0.0;
  auto px = [&](double x) { return plot.left + int(std::lround((std::clamp(x, ax.min, ax.max) - ax.min) * xs)); };
  auto py = [&](double y) { return plot.bottom - int(std::lround((std::clamp(y, ay.min, ay.max) - ay.min) * ys)); };
  // Grid and labels at the major steps.
  CPen grid(PS_SOLID, m_lineWeight[1], m_lineColour[1]);
  dc.SelectObject(&grid);
  dc.SetTextColor(m_textColour);
  for (int i = 0; ax.major > 0 && xs > 0 && i <= 1000; ++i) {
    const double x = ax.min + i * ax.major;
    if (x > ax.max + ax.major * 1e-9) break;
    dc.MoveTo(px(x), plot.top);
    dc.LineTo(px(x), plot.bottom);
    CRect label(px(x) - 40, plot.bottom + 2, px(x) + 40, plot.bottom + 2 + textHeight);
    dc.DrawText(FormatValue(ax.format, x), &label, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  for (int i = 0; ay.major > 0 && ys > 0 && i <= 1000; ++i) {
    const double y = ay.min + i * ay.major;
    if (y > ay.max + ay.major * 1e-9) break;
    dc.MoveTo(plot.left, py(y));
    dc.LineTo(plot.right, py(y));
    CRect label(r.left, py(y) - textHeight / 2, plot.left - 4, py(y) + textHeight / 2);
    dc.DrawText(FormatValue(ay.format, y), &label, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
  }
  CPen axisPen(PS_SOLID, m_lineWeight[0], m_lineColour[0]);
  dc.SelectObject(&axisPen);
  dc.MoveTo(plot.left, plot.top);
  dc.LineTo(plot.left, plot.bottom);
  dc.LineTo(plot.right, plot.bottom);
  // Axis titles: X below its labels, Y above the axis.
  CFont titleFont;
  SelectFont(dc, titleFont, m_fonts[FONT_FOR_CHART - 1]);
  CRect xTitle(plot.left, plot.bottom + 4 + textHeight, plot.right, plot.bottom + 4 + 2 * textHeight + 4);
  dc.DrawText(m_wndChart.getAxisText(X_AXIS), &xTitle, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
  dc.TextOut(r.left + 4, plot.top - 4 - textHeight < r.top ? r.top : plot.top - 4 - textHeight,
             m_wndChart.getAxisText(Y_AXIS));
  // The curves.
  for (const CDataSeries* s : m_series) {
    if (s->getCount() == 0) continue;
    std::vector<POINT> points;
    for (int i = 0; i < s->getCount(); ++i) points.push_back({px(s->getPoint(i).getX()), py(s->getPoint(i).getY())});
    CPen pen(PS_SOLID, std::max(1, s->getLineWeight()), s->getColor());
    dc.SelectObject(&pen);
    if (m_chartType != CHART_TYPE_POINTS) dc.Polyline(points.data(), int(points.size()));
    if (m_chartType == CHART_TYPE_POINTS || m_chartType == CHART_TYPE_POINTS_LINES)
      for (const POINT& p : points) dc.Ellipse(p.x - 2, p.y - 2, p.x + 3, p.y + 3);
  }
}

BOOL CChartCtrl::exportToFile(const CString& path, CString* error) const {
  auto fail = [&](const CString& why) {
    if (error) *error = why;
    return FALSE;
  };
  CString ext = path.Right(4);
  ext.MakeLower();
  CDrawTarget target;
  if (ext == L".png")
    target.kind = CDrawTargetKind::Png;
  else if (ext == L".svg")
    target.kind = CDrawTargetKind::Svg;
  else
    return fail(L"a chart picture is a .png or .svg file: " + path);
  CRect client(0, 0, 400, 300);
  if (GetSafeHwnd()) GetClientRect(&client);
  target.path = path;
  target.width = std::max(1, client.Width());
  target.height = std::max(1, client.Height());
  draw2d::InstallBackend();
  CDC dc;
  CString why;
  if (!dc.CreateTargetDC(target, &why)) return fail(why);
  dc.StartDoc(L"chart");
  dc.StartPage();
  draw(dc, CRect(0, 0, target.width, target.height));
  dc.EndPage();
  if (dc.EndDoc() <= 0) return fail(L"the chart could not be written: " + path);
  return TRUE;
}

void CChartCtrl::DescribeItems(std::vector<CString>& lines) const {
  for (const CDataSeries* s : m_series) {
    CString line;
    line.Format(L"%s: %d points", s->getCaption().GetString(), s->getCount());
    lines.push_back(line);
  }
}
