// The chart control: its four child windows and their layout, the fonts,
// colours and texts handed on to them, the chart type and the automatic
// scale of the axes.
#include "VexaroCharts/ChartCtrl.h"

#include <corebase/Units.h>

#include <cmath>
#include <ctime>

// Hosts the plot, header, footer and legend windows, hands settings on to them and lays them out.
// _recalculateAllWindows gives the four stored rectangles the same area and then cuts them in the
// order legend, header, footer, chart, where later steps read the rectangles made by earlier ones.
// Axis styles go to the scale of the plot window; with the autoscale bit, autoScale also turns the
// data range into axis ends and steps. Mouse and point messages are passed up to the parent
// window.
IMPLEMENT_DYNAMIC(CChartCtrl, CWnd)

BEGIN_MESSAGE_MAP(CChartCtrl, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_MESSAGE(CHART_MSG_UPDATE, &CChartCtrl::OnChartUpdate)
ON_MESSAGE(CHART_MSG_POPUP_TEXT, &CChartCtrl::OnPopupText)
ON_MESSAGE(CHART_MSG_POINT_DBLCLK, &CChartCtrl::OnPointDblClk)
END_MESSAGE_MAP()

namespace {

constexpr double kEps = 2.220446049250313e-16;

// The codes of IsScrollingStrip are each one higher than these. setChartType folds each group into
// a single m_chartType but still passes the exact code to the plot window.
bool IsStrip(int t) { return t == 16 || t == 31 || t == 61 || t == 121 || t == 301 || t == 601; }
bool IsScrollingStrip(int t) { return t == 17 || t == 32 || t == 62 || t == 122 || t == 302 || t == 602; }

}  // namespace

CChartCtrl::CChartCtrl() { m_legend.setLegendPosition(CHART_WINDOW_BOTTOM); }

CChartCtrl::~CChartCtrl() {
  delete m_printContext;
  m_printContext = nullptr;
}

int CChartCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The children start empty and get their places from _recalculateAllWindows, for example on
  // WM_SIZE.
  const CRect none(0, 0, 0, 0);
  const DWORD style = WS_CHILD | WS_VISIBLE;
  m_wndChart.Create(nullptr, nullptr, style, none, this, CHART_ID_CHART);
  m_header.Create(nullptr, nullptr, style, none, this, CHART_ID_HEADER);
  m_footer.Create(nullptr, nullptr, style, none, this, CHART_ID_FOOTER);
  m_legend.Create(nullptr, nullptr, style, none, this, CHART_ID_LEGEND);
  CChartWndBase* windows[4] = {&m_wndChart, &m_header, &m_footer, &m_legend};
  for (CChartWndBase* w : windows) w->setFont(10, L"Arial", 0);
  m_legend.setAutoHide(20, 10);
  return 0;
}

void CChartCtrl::updateAllWindows() {
  if (!GetSafeHwnd()) return;
  UpdateWindow();
  CWnd* windows[4] = {&m_header, &m_footer, &m_legend, &m_wndChart};
  for (CWnd* w : windows)
    if (w->GetSafeHwnd()) w->UpdateWindow();
}

void CChartCtrl::refresh(BOOL erase) {
  // Setting the stored styles again reruns autoScale for an axis with the autoscale bit, so points
  // added since the last call reach the scale before the windows repaint.
  setAxisStyle(X_AXIS, getAxisStyleX());
  setAxisStyle(Y_AXIS, getAxisStyleY());
  if (!GetSafeHwnd()) return;
  Invalidate(erase);
  CWnd* windows[4] = {&m_header, &m_footer, &m_legend, &m_wndChart};
  for (CWnd* w : windows)
    if (w->GetSafeHwnd()) w->Invalidate(erase);
  _recalculateAllWindows();
}

void CChartCtrl::showHeader(int show) {
  m_showHeader = show;
  _recalculateAllWindows();
}

void CChartCtrl::showFooter(int show) {
  m_showFooter = show;
  _recalculateAllWindows();
}

void CChartCtrl::showLegend(int show) {
  m_showLegend = show;
  _recalculateAllWindows();
}

void CChartCtrl::showSeriesLegend() {
  m_legend.showSeriesLegend();
  m_showLegend = 1;
  _recalculateAllWindows();
}

void CChartCtrl::showPointLegend() {
  const bool none = m_chartType == CHART_TYPE_STRIP || m_chartType == CHART_TYPE_STRIP_SCROLL || !getDataSeriesCount();
  m_legend.showPointLegend(none ? nullptr : getDataSeries(0));
}

void CChartCtrl::setLegendPosition(CHART_WINDOW_POSITION position) {
  // No layout runs here, so the legend moves with the next call that lays out the windows.
  m_legendPosition = position;
  m_legend.setLegendPosition(position);
}

void CChartCtrl::setLegendAutoHide(BYTE widthPercent, BYTE heightPercent) {
  m_legend.setAutoHide(widthPercent, heightPercent);
  _recalculateAllWindows();
}

void CChartCtrl::setHeaderText(CHART_WINDOW_POSITION position, const CString& text) {
  m_header.setText(position, text);
}

void CChartCtrl::setFooterText(CHART_WINDOW_POSITION position, const CString& text) {
  m_footer.setText(position, text);
}

void CChartCtrl::setTextColor(COLORREF c) {
  m_wndChart.scale().setTextColor(c);
  m_header.setTextColor(c);
  m_footer.setTextColor(c);
  m_legend.setItemTextColor(c);
}

void CChartCtrl::setWindowColor(COLORREF c) {
  m_wndChart.setBkColor(c);
  m_header.setBkColor(c);
  m_footer.setBkColor(c);
  m_legend.setBkColor(c);
}

void CChartCtrl::setFont(int size, const wchar_t* face, BYTE style, enFontFor target) {
  // The size is held in a BYTE, so 300 becomes 255 and 0 becomes 1. The name is cut to leave room
  // for the terminator in a LOGFONT face field.
  const BYTE points = BYTE(std::clamp(size, 1, 255));
  const CString name = CString(face ? face : L"").Left(LF_FACESIZE - 1);
  auto set = [&](enFontFor t) {
    m_fonts[t - 1] = Font{points, name, style};
    switch (t) {
      case FONT_FOR_HEADER: m_header.setFont(points, name, style); break;
      case FONT_FOR_FOOTER: m_footer.setFont(points, name, style); break;
      case FONT_FOR_CHART: m_wndChart.setFont(points, name, style); break;
      case FONT_FOR_Y_TITLE: m_wndChart.setYTitleFont(points, name, style); break;
      case FONT_FOR_LABELS: m_wndChart.setLabelFont(points, name, style); break;
      case FONT_FOR_LEGEND: m_legend.setFont(points, name, style); break;
      default: break;
    }
  };
  if (target >= FONT_FOR_HEADER && target <= FONT_FOR_LEGEND) {
    set(target);
  } else {
    // A target outside the known range sets the font for every target from header to legend.
    for (int t = FONT_FOR_HEADER; t <= FONT_FOR_LEGEND; ++t) set(enFontFor(t));
  }
}

CChartCtrl::Font CChartCtrl::getFont(enFontFor target) const {
  return m_fonts[target >= FONT_FOR_HEADER && target <= FONT_FOR_LEGEND ? target - 1 : 0];
}

void CChartCtrl::setAxisStyle(DWORD axis, DWORD style) {
  const DWORD s = style | axis;
  m_wndChart.scale().setStyle(s);
  if (s & AXIS_STYLE_AUTOSCALE) autoScale(s);
}

void CChartCtrl::setAxisScale(DWORD axis, double min, double max) {
  if (axis != X_AXIS && axis != Y_AXIS) return;
  // The autoscale bit has to go, or the next refresh would replace this fixed range. clearStyle
  // also drops the axis selector bit, which the line after puts back.
  m_wndChart.scale().clearStyle(axis | AXIS_STYLE_AUTOSCALE);
  m_wndChart.scale().setStyle(m_wndChart.scale().getStyle(axis) | axis);
  m_wndChart.setAxisRange(axis, min, max);
}

int CChartCtrl::addDataSeries(const CString& caption, COLORREF colour, int lineWeight, DWORD bandColour) {
  m_legend.addSeriesItem(caption, colour);
  return m_wndChart.data().addDataSeries(caption, colour, lineWeight, bandColour);
}

BOOL CChartCtrl::addDataPoint(const CDataPoint* point, int series) {
  if (!point) return FALSE;
  const bool strip = m_chartType == CHART_TYPE_STRIP || m_chartType == CHART_TYPE_STRIP_SCROLL;
  if (series == 0 && !strip) m_legend.AddPointItem(point->getLabel(), point->getColor());
  CDataPoint copy(*point);
  // A nonzero result is taken to mean that an old point was dropped, so the first legend entry
  // goes too and the scale is told. The caller gets this same result, not a success flag.
  const int r = m_wndChart.data().addDataPoint(&copy, series);
  if (series == 0 && r && !strip && m_legend.getPointItemCount() > 0) m_legend.removePointItem(0);
  m_wndChart.scale().notifyRemovedDataPoint(r);
  return r;
}

void CChartCtrl::setDepthAndRotation(BYTE depth, double rotation) {
  const int t = m_chartType;
  if (t == 1 || t == 4 || t == 6 || t == 8 || t == 256 || t == 512) return;
  m_wndChart.scale().setDepth(depth);
  m_wndChart.scale().setHorzRotation(rotation);
  m_wndChart.scale().setVertRotation(rotation);
  if (m_wndChart.GetSafeHwnd()) m_wndChart.Invalidate(TRUE);
}

void CChartCtrl::setChartType(int t) {
  // Type 0 passes the filter in setDepthAndRotation, so the depth can be reset even when the chart
  // leaves a type that refuses it.
  m_chartType = 0;
  if (t == CHART_TYPE_STRIP) t = 16;
  if (t == CHART_TYPE_STRIP_SCROLL) t = 17;
  if (t == CHART_TYPE_BAR_3D || t == CHART_TYPE_PIE_3D) {
    setDepthAndRotation(50, 50.0);
    // Bit 0x80 in this word makes getDepthOffset return 0 for X.
    m_wndChart.scale().setStyle(0x1E3 | X_AXIS);
  } else {
    setDepthAndRotation(0, 0.0);
  }
  DWORD common = (t == CHART_TYPE_PIE || t == CHART_TYPE_PIE_3D) ? 0x80000002u : 0x80000001u;
  if (IsStrip(t)) {
    // 0x100 here, like 0x200 below, makes C2DScale::setStyle switch the X labels to %H:%M:%S.
    common |= 0x100;
    m_chartType = CHART_TYPE_STRIP;
  } else if (IsScrollingStrip(t)) {
    common |= 0x200;
    m_chartType = CHART_TYPE_STRIP_SCROLL;
  } else {
    m_chartType = t;
  }
  m_wndChart.scale().setStyle(common);
  m_wndChart.setChartType(t);
}

double CChartCtrl::roundScaleValue(double v, bool up) {
  if (!std::isfinite(v) || v == 0.0) return 0.0;
  // Mirroring a negative value swaps the direction: -37 rounded down becomes 37 rounded up, which
  // gives -40.
  if (v < 0) return -roundScaleValue(-v, !up);
  // Holds one to ten times a power of ten. For 37 it grows from 1..10 to 10..100, and 37 lies
  // between 30 and 40: up gives 40, down gives 30.
  double t[10];
  for (int i = 0; i < 10; ++i) t[i] = i + 1;
  // The decade of the value (bounded: the largest doubles take about 310 steps).
  for (int n = 0; t[0] > v && n < 400; ++n)
    for (double& x : t) x /= 10;
  for (int n = 0; t[0] <= v && t[9] < v && n < 400; ++n)
    for (double& x : t) x *= 10;
  // Near the largest double the step above is infinite: 0 as for what cannot be rounded.
  for (int i = 0; i < 9; ++i)
    if (t[i] <= v && v <= t[i + 1]) return std::isfinite(up ? t[i + 1] : t[i]) ? (up ? t[i + 1] : t[i]) : 0.0;
  return 0.0;
}

void CChartCtrl::autoScale(DWORD s) {
  CDataSeriesArray& data = m_wndChart.data();
  // X is handled alone and returns, so a word with both axis bits scales only X.
  if (s & X_AXIS) {
    double min, max;
    data.getXAxisRange(min, max);
    const bool none = max + kEps < min;
    if (s & AXIS_STYLE_AUTOSCALE_ZERO) min = 0;
    vxUnitSetting* unit = m_wndChart.getUnitSetting(X_AXIS);
    if (unit) {
      min = vxUnits::base2TargetVal(min, unit);
      max = vxUnits::base2TargetVal(max, unit);
    }
    min = 0.0;
    if (!unit) max = roundScaleValue(max, true);
    const int t = m_chartType;
    if ((t == 1 || t == 4 || t == 5 || t == 8) && !none) {
      m_wndChart.setAxisRange(X_AXIS, min, max);
      // A maximum of 40 gives minor steps of 4 and major steps of 8.
      m_wndChart.setAxisSteps(X_AXIS, max / 10, max / 5);
    } else if (t == CHART_TYPE_STRIP || t == CHART_TYPE_STRIP_SCROLL) {
      // A strip axis carries times, so the raw data range is read again in place of the zero start
      // and rounded end made above. Without data, both ends become the current time.
      data.getXAxisRange(min, max);
      if (max + kEps < min) min = max = double(std::time(nullptr));
      m_wndChart.setAxisRange(X_AXIS, min, max);
      m_wndChart.setAxisSteps(X_AXIS, 1.0, 10.0);
    }
    return;
  }
  if (!(s & Y_AXIS)) return;
  double min, max;
  data.getYAxisRange(min, max);
  if (max + kEps < min) return;  // no data: the axis stays
  if (s & AXIS_STYLE_AUTOSCALE_ZERO) min = 0;
  if (vxUnitSetting* unit = m_wndChart.getUnitSetting(Y_AXIS)) {
    // Converted before rounding, so that the ends are round in the unit shown.
    min = vxUnits::base2TargetVal(min, unit);
    max = vxUnits::base2TargetVal(max, unit);
  }
  min = roundScaleValue(min, false);
  max = roundScaleValue(max, true);
  // Data from -37 to 82 gives the ends -40 and 90, so d is 130, with minor steps of 13 and major
  // steps of 26.
  const double d = max - min;
  m_wndChart.setAxisRange(Y_AXIS, min, max);
  m_wndChart.setAxisSteps(Y_AXIS, d / 10, d / 5);
}

// ---- layout

void CChartCtrl::_recalculateAllWindows(const CRect* area) {
  if (!GetSafeHwnd()) return;
  CRect r;
  if (area) {
    r = *area;
  } else {
    GetClientRect(&r);
    // Leaves free the border that OnPaint draws, 2 pixels for the sunken edge or 1 for the frame.
    // An area passed in, as for printing, is used whole.
    const DWORD style = getStyle();
    if (style & STYLE_SUNKEN_EDGE)
      r.DeflateRect(2, 2);
    else if (style & STYLE_FRAME)
      r.DeflateRect(1, 1);
  }
  m_headerRect = m_footerRect = m_legendRect = m_chartRect = r;
  m_legend.setInitialWindowSize(&r);
  recalculateLegend(r);
  recalculateHeader(r);
  recalculateFooter(r);
  recalculateChart(r);
}

namespace {

void Place(CWnd& w, const CRect& r) {
  if (!w.GetSafeHwnd()) return;
  // A small client area can turn a rectangle inside out, so its size is kept from going below 0.
  w.SetWindowPos(&CWnd::wndTop, r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height()), SWP_SHOWWINDOW);
}

}  // namespace

void CChartCtrl::recalculateLegend(const CRect& r) {
  const int H = r.Height(), W = r.Width();
  if (!m_showLegend) {
    m_legendRect.SetRectEmpty();
  } else {
    const int pos = m_legendPosition;
    if (pos == CHART_WINDOW_LEFT || pos == CHART_WINDOW_RIGHT) {
      // A side legend is measured in the height left between header and footer, so their tenths
      // come off before getMinimumWindowRect is asked.
      if (m_showHeader) m_legendRect.top += int(0.1 * H);
      if (m_showFooter) m_legendRect.bottom -= int(0.1 * H);
      m_legend.setInitialWindowSize(&m_legendRect);
    }
    CRect min(0, 0, 0, 0);
    m_legend.getMinimumWindowRect(&min);
    // Adds 20 pixels to the measured size, so 60 becomes 80; an empty legend stays at 0 and takes
    // no room.
    const int h = min.Height() ? min.Height() + 20 : 0, w = min.Width() ? min.Width() + 20 : 0;
    switch (pos) {
      case CHART_WINDOW_TOP: m_legendRect.bottom = h; break;
      case CHART_WINDOW_BOTTOM: m_legendRect.top = H - h; break;
      case CHART_WINDOW_LEFT: m_legendRect.right = w; break;
      case CHART_WINDOW_RIGHT: m_legendRect.left = W - w; break;
      default: break;
    }
    if (pos == CHART_WINDOW_LEFT || pos == CHART_WINDOW_RIGHT) {
      if (m_showHeader) m_legendRect.top = int(0.1 * H);
      if (m_showFooter) m_legendRect.bottom = int(0.9 * H);
    }
  }
  Place(m_legend, m_legendRect);
}

void CChartCtrl::recalculateHeader(const CRect& r) {
  const int H = r.Height();
  if (!m_showHeader) {
    m_headerRect.SetRectEmpty();
  } else if (!m_showLegend || m_legendPosition == CHART_WINDOW_BOTTOM || m_legendPosition == CHART_WINDOW_LEFT ||
             m_legendPosition == CHART_WINDOW_RIGHT) {
    m_headerRect.bottom = int(0.1 * H);
  } else if (m_legendPosition == CHART_WINDOW_TOP) {
    // Goes below a legend on top: with the legend's bottom at 80 and H = 400, the header takes
    // 80..120.
    m_headerRect.top = m_legendRect.bottom;
    m_headerRect.bottom = m_legendRect.bottom + int(0.1 * H);
  }
  Place(m_header, m_headerRect);
}

void CChartCtrl::recalculateFooter(const CRect& r) {
  const int H = r.Height();
  if (!m_showFooter) {
    m_footerRect.SetRectEmpty();
  } else if (!m_showLegend || m_legendPosition == CHART_WINDOW_TOP || m_legendPosition == CHART_WINDOW_LEFT ||
             m_legendPosition == CHART_WINDOW_RIGHT) {
    m_footerRect.top = int(0.9 * H);
  } else if (m_legendPosition == CHART_WINDOW_BOTTOM) {
    // The mirror case: a bottom legend starting at 320 with H = 400 puts the footer at 280..320.
    m_footerRect.bottom = m_legendRect.top;
    m_footerRect.top = m_legendRect.top - int(0.1 * H);
  }
  Place(m_footer, m_footerRect);
}

void CChartCtrl::recalculateChart(const CRect&) {
  if (m_showLegend) {
    switch (m_legendPosition) {
      case CHART_WINDOW_TOP: m_chartRect.top = m_legendRect.bottom; break;
      case CHART_WINDOW_BOTTOM: m_chartRect.bottom = m_legendRect.top; break;
      case CHART_WINDOW_LEFT: m_chartRect.left = m_legendRect.right; break;
      case CHART_WINDOW_RIGHT: m_chartRect.right = m_legendRect.left; break;
      default: break;
    }
  }
  // Must follow the legend step: the header already lies below a top legend and the footer above a
  // bottom one, so their edges replace those of the legend.
  if (m_showHeader) m_chartRect.top = m_headerRect.bottom;
  if (m_showFooter) m_chartRect.bottom = m_footerRect.top;
  Place(m_wndChart, m_chartRect);
}

// ---- messages

void CChartCtrl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  _recalculateAllWindows();
}

// TRUE tells Windows that the background is done, so no background brush is painted before the
// children draw, which reduces flicker.
BOOL CChartCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CChartCtrl::OnPaint() {
  // CPaintDC also validates the update region, so it is needed even with neither border style;
  // otherwise WM_PAINT would keep coming.
  CPaintDC dc(this);
  CRect r;
  GetClientRect(&r);
  const DWORD style = getStyle();
  if (style & STYLE_SUNKEN_EDGE)
    dc.DrawEdge(&r, EDGE_SUNKEN, BF_RECT);
  else if (style & STYLE_FRAME)
    dc.Rectangle(&r);
}

void CChartCtrl::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (CWnd* parent = GetParent()) {
    // The point arrives in this window's client coordinates and goes through screen coordinates,
    // so that the parent receives it in its own.
    ClientToScreen(&point);
    parent->ScreenToClient(&point);
    parent->SendMessage(WM_LBUTTONDBLCLK, nFlags, MAKELPARAM(point.x, point.y));
  }
}

void CChartCtrl::OnRButtonDown(UINT nFlags, CPoint point) {
  if (CWnd* parent = GetParent()) {
    ClientToScreen(&point);
    parent->ScreenToClient(&point);
    parent->SendMessage(WM_RBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
  }
}

LRESULT CChartCtrl::OnChartUpdate(WPARAM, LPARAM) {
  updateAllWindows();
  return 0;
}

LRESULT CChartCtrl::OnPopupText(WPARAM wParam, LPARAM lParam) {
  CWnd* parent = GetParent();
  // The message goes on unchanged and the parent's answer comes back as the result; without a
  // parent it is 0.
  return parent ? parent->SendMessage(CHART_MSG_POPUP_TEXT, wParam, lParam) : 0;
}

LRESULT CChartCtrl::OnPointDblClk(WPARAM wParam, LPARAM lParam) {
  CWnd* parent = GetParent();
  return parent ? parent->SendMessage(CHART_MSG_POINT_DBLCLK, wParam, lParam) : 0;
}

void CChartCtrl::DescribeItems(std::vector<CString>& lines) const {
  for (int i = 0; i < getDataSeriesCount(); ++i) {
    const CDataSeries* s = getDataSeries(i);
    CString line;
    line.Format(L"%s: %d points", s->getCaption().GetString(), s->getCount());
    lines.push_back(line);
  }
}
