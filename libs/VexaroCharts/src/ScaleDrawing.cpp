// The scale's drawing: layout of the plot area, walls, titles, labels with
// their gap rule, grid lines, tick marks and axis lines.
#include <cmath>

#include "VexaroCharts/2DScale.h"

namespace {

constexpr double kEps = 2.220446049250313e-16;
constexpr int kMaxDoublings = 64;

// int(v) of a count of steps, 0 for what is not a finite count.
int Count(double v) {
  if (!(v >= 0) || v > 1e9) return v > 1e9 ? 1000000000 : 0;
  return static_cast<int>(v);
}

CSize Measure(CMemDC* dc, const CString& text) {
  CRect r(0, 0, 0, 0);
  dc->DrawText(text, &r, DT_CALCRECT);
  return CSize(r.Width(), r.Height());
}

}  // namespace

void C2DScale::endDrawing() {
  if (m_plot && m_plot != &m_keptPlot) {
    m_keptPlot = *m_plot;
    m_plot = &m_keptPlot;
  }
  m_dc = nullptr;
}

int C2DScale::xLabelTop(int h) const {
  if (!m_plot) return 0;
  return (m_xStyle & 0x80) ? m_plot->bottom + h / 2 + 3 : m_plot->top - 3 * h / 2 - 3;
}

void C2DScale::drawBackground(CMemDC* pDC, CRect* pRect) {
  if (!pDC || !pRect || pRect->IsRectEmpty()) return;
  m_plot = pRect;
  m_area = *pRect;
  m_dc = pDC;
  m_yTitleRoom = 0;
  pDC->SetTextColor(m_textColor);
  if (!(m_commonStyle & 0x1)) return;
  CFont* old = m_labelFont ? pDC->SelectObject(m_labelFont) : nullptr;
  layout();
  drawWalls();
  drawLabels();
  if (old) pDC->SelectObject(old);
}

void C2DScale::layout() {
  CRect& P = *m_plot;
  std::vector<double> xv, yv;
  computeTicks(X_AXIS, xv, 0);
  computeTicks(Y_AXIS, yv, 0);
  std::vector<CString> xt, yt;
  formatTickLabels(X_AXIS, xv, xt);
  formatTickLabels(Y_AXIS, yv, yt);
  m_wX = m_wY = m_hX = m_hY = 0;
  for (const CString& t : xt) {
    const CSize s = Measure(m_dc, t);
    m_wX = std::max(m_wX, int(s.cx));
    m_hX = s.cy;
  }
  for (const CString& t : yt) {
    const CSize s = Measure(m_dc, t);
    m_wY = std::max(m_wY, int(s.cx));
    m_hY = s.cy;
  }
  const bool yLabels = m_yStyle & 0x10, xLabels = m_xStyle & 0x10;
  if (!yLabels) {
    if (xLabels) {
      P.left += m_wX / 2;
      P.right -= m_wX / 2;
    }
  } else if (m_yStyle & 0x80) {
    P.left += m_hY + m_wY;
    P.right -= m_wX / 2;
  } else {
    P.right -= m_hY + m_wY;
    P.left += m_wX / 2;
  }
  drawTitles();
  if (xLabels) {
    if (m_xStyle & 0x80) {
      P.bottom -= 2 * m_hX;
      if (yLabels) P.top += m_hY;
    } else {
      if (yLabels) P.bottom -= m_hY;
      P.top += 2 * m_hX;
    }
  }
  // Label steps: doubled until the labels fit (bounded).
  double r = m_xMax - m_xMin;
  double s = isTimeAxis() ? 1.0 : m_xMajor;
  int n = isTimeAxis() ? Count(r) : Count(r / s);
  for (int i = 0; i < kMaxDoublings && n >= 1 && double(m_wX) * n > valueToX(m_xMax) - valueToX(m_xMin); ++i) {
    s *= 2;
    n = Count(r / s);
  }
  m_xLabelStep = s;
  r = m_yMax - m_yMin;
  s = m_yMajor;
  n = Count(r / s);
  for (int i = 0; i < kMaxDoublings && n > 0 && valueToY(m_yMin) - valueToY(m_yMax) < 1.5 * m_hY * n; ++i) {
    s *= 2;
    n = Count(r / s);
  }
  m_yLabelStep = s;
}

void C2DScale::drawTitles() {
  CRect& P = *m_plot;
  if (!m_yTitle.IsEmpty()) {
    CFont* old = m_yTitleFont ? m_dc->SelectObject(m_yTitleFont) : nullptr;
    const CSize s = Measure(m_dc, m_yTitle);
    const int w = s.cx, h = s.cy;
    CRect t(0, -h, h, w);
    t.OffsetRect(0, valueToY(m_yMax));
    t.OffsetRect(0, ((P.bottom - P.top) - (w + h)) / 2);
    m_yTitleRoom = 2 * h;
    if (m_yStyle & 0x80) {
      t.OffsetRect(7, 0);
      P.left += 2 * h - 7;
    } else {
      t.OffsetRect(m_area.Width() - h - 5, 0);
      P.right -= 2 * h;
    }
    m_dc->DrawText(m_yTitle, &t, DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX);
    if (old) m_dc->SelectObject(old);
  }
  if (!m_xTitle.IsEmpty()) {
    CFont* old = m_xTitleFont ? m_dc->SelectObject(m_xTitleFont) : nullptr;
    const CSize s = Measure(m_dc, m_xTitle);
    const int w = s.cx, h = s.cy;
    CRect t(0, 0, w, h);
    t.OffsetRect(valueToX(m_xMin), 0);
    t.OffsetRect(((P.right - P.left) - w) / 2, 0);
    if (m_xStyle & 0x80) {
      t.OffsetRect(0, (P.bottom - P.top) - h);
      P.bottom -= 2 * h;
    } else {
      t.OffsetRect(0, 10);
      P.top += 2 * h;
    }
    m_dc->DrawText(m_xTitle, &t, DT_SINGLELINE | DT_RIGHT | DT_VCENTER | DT_NOPREFIX);
    if (old) m_dc->SelectObject(old);
  }
}

void C2DScale::drawWalls() {
  if (m_chartFillColor == 0x1000000) return;
  const CRect& P = *m_plot;
  const int dX = getDepthOffset(X_AXIS), dY = getDepthOffset(Y_AXIS);
  auto fill = [&](const POINT(&pts)[4], COLORREF colour) {
    CRgn rgn;
    rgn.CreatePolygonRgn(pts, 4, WINDING);
    CBrush brush(colour);
    m_dc->FillRgn(&rgn, &brush);
  };
  if (!(dY <= kEps && !(m_xStyle & 0x80))) {
    const POINT floor[4] = {
        {P.left, P.bottom}, {P.right - dX, P.bottom}, {P.right, P.bottom - dY}, {P.left + dX, P.bottom - dY}};
    fill(floor, darkenColor(m_chartFillColor));
  }
  if (!(dX <= kEps && !(m_yStyle & 0x80))) {
    const POINT side[4] = {
        {P.left, P.bottom}, {P.left, P.top + dY}, {P.left + dX, P.top}, {P.left + dX, P.bottom - dY}};
    fill(side, darkenColor(darkenColor(m_chartFillColor)));
  }
}

void C2DScale::drawXLabel(CRect& last, double v, const CString& text, int shift, int top) {
  const int g = last.right;
  last.SetRectEmpty();
  m_dc->SetTextColor(m_textColor);
  m_dc->DrawText(text, &last, DT_CALCRECT);
  const int w = last.Width(), h = last.Height();
  last.left = labelPosition(v) + shift - w / 2;
  last.right = last.left + w;
  last.top = top;
  last.bottom = top + h;
  if (g + 7 < last.left)
    m_dc->DrawText(text, &last, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  else
    last.SetRectEmpty();
}

void C2DScale::drawXTickLabels(CRect& last, const std::vector<double>& values, const std::vector<CString>& texts) {
  const int dX = getDepthOffset(X_AXIS);
  const int top = xLabelTop(m_hX);
  if (!isTimeAxis()) {
    for (size_t i = 0; i < values.size() && i < texts.size(); ++i) drawXLabel(last, values[i], texts[i], dX, top);
    return;
  }
  drawXLabel(last, m_xMin, formatAxisValue(X_AXIS, m_xMin), dX, top);
  for (size_t i = 0; i < values.size() && i < texts.size(); ++i) drawXLabel(last, values[i], texts[i], dX, top);
  const CString end = formatAxisValue(X_AXIS, m_xMax);
  int shift = dX;
  if (!(m_xMin + kEps < m_xMax)) shift = (m_plot->right - dX) - int(1.5 * m_dc->GetTextExtent(end).cx);
  drawXLabel(last, m_xMax, end, shift, top);
}

void C2DScale::drawCategoryLabels(const CRect&, const std::vector<double>& values, const std::vector<CString>& texts) {
  const int dX = getDepthOffset(X_AXIS);
  const int top = xLabelTop(m_dc->GetTextExtent(CString(L"Äq")).cy);
  for (size_t i = 0; i < values.size() && i < texts.size(); ++i) {
    CRect r(0, 0, 0, 0);
    m_dc->DrawText(texts[i], &r, DT_CALCRECT);
    const int w = r.Width(), h = r.Height();
    r.left = labelPosition(values[i]) + dX - w / 2;
    r.right = r.left + w;
    r.top = top;
    r.bottom = top + h;
    m_dc->FillSolidRect(&r, m_labelBkColor);
  }
}

void C2DScale::drawLabels() {
  CRect& P = *m_plot;
  const int dY = getDepthOffset(Y_AXIS);
  if (m_xStyle & 0x10) {
    std::vector<double> v;
    std::vector<CString> t;
    computeTicks(X_AXIS, v, 0);
    formatTickLabels(X_AXIS, v, t);
    CRect last(0, 0, 0, 0);
    drawXTickLabels(last, v, t);
  }
  if (m_yStyle & 0x10) {
    std::vector<double> v;
    std::vector<CString> t;
    computeTicks(Y_AXIS, v, 0);
    formatTickLabels(Y_AXIS, v, t);
    const int x = (m_yStyle & 0x80) ? m_yTitleRoom + m_hY / 2 - 2 : P.right + m_wY / 2 - 3;
    for (size_t i = 0; i < v.size(); ++i) {
      CRect r(0, 0, 0, 0);
      m_dc->DrawText(t[i], &r, DT_CALCRECT);
      const int h = r.Height();
      r.left = x;
      r.top = valueToY(v[i]) - h / 2 - dY;
      r.right = x + m_wY;
      r.bottom = r.top + h;
      m_dc->DrawText(t[i], &r, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
  } else if (m_xStyle & 0xC) {
    if (m_xStyle & 0x80)
      P.bottom -= 10;
    else
      P.top += 10;
  }
}

void C2DScale::drawGrid(CMemDC* pDC) {
  if (!(m_commonStyle & 0x1) || !pDC || !m_plot) return;
  m_dc = pDC;
  const CRect& P = *m_plot;
  const int dX = getDepthOffset(X_AXIS), dY = getDepthOffset(Y_AXIS);
  CPen* old = pDC->SelectObject(&m_gridPen);
  if (std::isfinite(m_xLabelStep) && (m_xStyle & 0x60)) {
    std::vector<double> v;
    computeTicks(X_AXIS, v, 2);
    v.push_back(m_xMax);
    for (double x : v) {
      const int px = valueToX(x);
      pDC->MoveTo(px + dX, P.top);
      pDC->LineTo(px + dX, P.bottom - dY);
      pDC->LineTo(px, P.bottom);
    }
  }
  if (std::isfinite(m_yLabelStep) && (m_yStyle & 0x60)) {
    std::vector<double> v;
    computeTicks(Y_AXIS, v, 2);
    for (double y : v) {
      const int py = valueToY(y);
      pDC->MoveTo(P.right, py - dY);
      pDC->LineTo(P.left + dX, py - dY);
      pDC->LineTo(P.left, py);
    }
    pDC->MoveTo(P.right, valueToY(m_yMax) - dY);
    pDC->LineTo(P.left + dX, valueToY(m_yMax) - dY);
  }
  if (std::isfinite(m_xMajor) && (m_xStyle & 0xC)) {
    const bool usual = m_xStyle & 0x80;
    const int b = usual ? P.bottom : P.top;
    const int from = (m_xStyle & 0x8) ? (usual ? b + 5 : b - 5) : b;
    const int to = (m_xStyle & 0x4) ? (usual ? b - 5 : b + 5) : b;
    std::vector<double> v;
    if (isTimeAxis()) v.push_back(m_xMin);
    computeTicks(X_AXIS, v, 1);
    if (isTimeAxis()) v.push_back(m_xMax);
    for (double x : v) {
      pDC->MoveTo(valueToX(x) + dX, from);
      pDC->LineTo(valueToX(x) + dX, to);
    }
  }
  if (std::isfinite(m_yMajor) && (m_yStyle & 0xC)) {
    const bool usual = m_yStyle & 0x80;
    const int b = usual ? P.left : P.right;
    const int x0 = (m_yStyle & 0x8) ? (usual ? b - 5 : b + 5) : b;
    const int x1 = (m_yStyle & 0x4) ? (usual ? b + 5 : b - 5) : b;
    std::vector<double> v;
    computeTicks(Y_AXIS, v, 1);
    for (double y : v) {
      pDC->MoveTo(x0, valueToY(y) - dY);
      pDC->LineTo(x1 + 1, valueToY(y) - dY);
    }
  }
  pDC->SelectObject(old);
}

void C2DScale::drawAxis(CMemDC* pDC) {
  if (!(m_commonStyle & 0x1) || !pDC || !m_plot) return;
  m_dc = pDC;
  const CRect& P = *m_plot;
  const int dX = getDepthOffset(X_AXIS), dY = getDepthOffset(Y_AXIS);
  CPen* old = pDC->SelectObject(&m_axisPen);
  if (dY > kEps || (m_xStyle & 0x80)) {
    pDC->MoveTo(P.left, P.bottom);
    pDC->LineTo(P.right - dX, P.bottom);
    pDC->LineTo(P.right, P.bottom - dY);
    pDC->LineTo(P.left + dX, P.bottom - dY);
  } else {
    pDC->MoveTo(P.left, P.top);
    pDC->LineTo(P.right, P.top);
  }
  if (dX > kEps || (m_yStyle & 0x80)) {
    pDC->MoveTo(P.left, P.bottom);
    pDC->LineTo(P.left, P.top + dY);
    pDC->LineTo(P.left + dX, P.top);
    pDC->LineTo(P.left + dX, P.bottom - dY);
  } else {
    pDC->MoveTo(P.right, P.bottom);
    pDC->LineTo(P.right, P.top);
  }
  pDC->SelectObject(old);
}
