// The data drawn by chart type: lines and points with bands and labels from
// points, bars in 2D and 3D, pie and 3D pie, areas and the scrolling strip,
// icons, and the hit test of the value pop-up.
#include <corebase/Units.h>

#include <algorithm>
#include <cmath>

#include "VexaroCharts/DataSeries.h"

namespace {

constexpr double kEps = 2.220446049250313e-16;

bool Finite(const CDataPoint& p) { return std::isfinite(p.getX()) && std::isfinite(p.getY()); }

// The point of the ellipse in r at the angle (degrees clockwise from the top).
CPoint EllipsePoint(const CRect& r, double angle) {
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  const double a = (90.0 - angle) * M_PI / 180.0;
  return CPoint(cx + int(std::cos(a) * r.Width() / 2), cy - int(std::sin(a) * r.Height() / 2));
}

// The plot rectangle shrunk symmetrically in its longer direction to a square.
CRect Square(const CRect& p) {
  CRect r = p;
  const int w = r.Width(), h = r.Height();
  if (w > h) {
    r.left += (w - h) / 2;
    r.right = r.left + h;
  } else {
    r.top += (h - w) / 2;
    r.bottom = r.top + w;
  }
  return r;
}

// Pen and brush selected for one shape, put back when done.
class Paint {
 public:
  Paint(CMemDC* dc, COLORREF pen, COLORREF brush, int weight = 1)
      : m_dc(dc), m_pen(PS_SOLID, weight, pen), m_brush(brush) {
    m_oldPen = dc->SelectObject(&m_pen);
    m_oldBrush = dc->SelectObject(&m_brush);
  }
  ~Paint() {
    m_dc->SelectObject(m_oldPen);
    m_dc->SelectObject(m_oldBrush);
  }
  Paint(const Paint&) = delete;
  Paint& operator=(const Paint&) = delete;

 private:
  CMemDC* m_dc;
  CPen m_pen;
  CBrush m_brush;
  CPen* m_oldPen;
  CBrush* m_oldBrush;
};

// One bar of category p and series i of n, m categories: its edges.
struct Bar {
  int L, R, B, T;
};

Bar BarOf(const C2DScale& scale, int n, int m, int p, int i, double y, double yOffset) {
  const CRect& P = *scale.getRect();
  const int bw = int(((P.Width() / n) / m + 1) * 0.5);
  const int shift = (bw + 1) * i - int((bw + 1) * n * 0.5);
  Bar b;
  b.L = scale.valueToX(p) + (scale.valueToX(1) - scale.valueToX(0)) + shift;
  b.R = b.L + bw;
  double bottom, top;
  if (y > 0) {
    double min = 0, max = 0;
    scale.getAxisScale(Y_AXIS, min, max);
    bottom = std::max(0.0, min + yOffset);
    top = y + yOffset;
  } else {
    bottom = y + yOffset;
    top = yOffset;
  }
  b.B = scale.valueToY(bottom);
  b.T = scale.valueToY(top);
  return b;
}

struct Slice {
  CDataPoint point;
  double value;
};

}  // namespace

void CDataSeriesArray::drawData(CMemDC* pDC, C2DScale* pScale) {
  m_dc = pDC;
  m_scale = pScale;
  if (!pDC || !pScale || !pScale->getRect()) return;
  switch (m_chartType) {
    case CHART_TYPE_LINE:
    case CHART_TYPE_STRIP: drawLines(); break;
    case CHART_TYPE_BAR:
    case CHART_TYPE_BAR_3D: drawBars(); break;
    case CHART_TYPE_POINTS:
    case CHART_TYPE_POINTS_LINES: drawPoints(); break;
    case CHART_TYPE_PIE: drawPie(false); break;
    case CHART_TYPE_PIE_3D: drawPie(true); break;
    case CHART_TYPE_AREA:
    case CHART_TYPE_STRIP_SCROLL: drawAreas(); break;
    default: break;
  }
}

void CDataSeriesArray::drawBand(int i) {
  const CDataSeries& s = *m_series[size_t(i)];
  const CDataSeries& t = *m_series[size_t(i) + 1];
  std::vector<POINT> pts;
  for (int k = 0; k < s.getCount(); ++k)
    if (Finite(s.getPoint(k))) pts.push_back(pixel(s.getPoint(k)));
  for (int k = t.getCount() - 1; k >= 0; --k)
    if (Finite(t.getPoint(k))) pts.push_back(pixel(t.getPoint(k)));
  if (pts.size() < 3) return;
  CRgn rgn;
  rgn.CreatePolygonRgn(pts.data(), int(pts.size()), WINDING);
  CBrush brush(s.getDarkenBand() ? darkenColor(s.getBandColor()) : COLORREF(s.getBandColor()));
  m_dc->FillRgn(&rgn, &brush);
}

void CDataSeriesArray::drawLines() {
  for (int i = 0; i < getCount(); ++i) {
    const CDataSeries& s = *m_series[size_t(i)];
    if (!s.getCount()) continue;
    if (s.getBandColor() != 0 && i + 1 < getCount()) drawBand(i);
    std::vector<POINT> pts;
    for (int k = 0; k < s.getCount(); ++k)
      if (Finite(s.getPoint(k))) pts.push_back(pixel(s.getPoint(k)));
    CPen pen(PS_SOLID, s.getLineWeight(), s.getColor());
    CPen* old = m_dc->SelectObject(&pen);
    m_dc->Polyline(pts.data(), int(pts.size()));
    m_dc->SelectObject(old);
  }
  if (getCount() && m_series[0]->getCount() && (m_customStyle & CHART_STYLE_POINT_LABELS)) drawLabelsFromPoints();
}

void CDataSeriesArray::drawPoints() {
  for (int i = 0; i < getCount(); ++i) {
    const CDataSeries& s = *m_series[size_t(i)];
    if (!s.getCount()) continue;
    if (m_chartType == CHART_TYPE_POINTS_LINES && s.getBandColor() != 0 && i + 1 < getCount()) drawBand(i);
    std::vector<POINT> pts;
    for (int k = 0; k < s.getCount(); ++k)
      if (Finite(s.getPoint(k))) pts.push_back(pixel(s.getPoint(k)));
    Paint paint(m_dc, s.getColor(), s.getColor(), s.getLineWeight());
    if (m_chartType == CHART_TYPE_POINTS_LINES) m_dc->Polyline(pts.data(), int(pts.size()));
    for (const POINT& p : pts) m_dc->Ellipse(p.x - 2, p.y - 2, p.x + 3, p.y + 3);
  }
  if (getCount() && m_series[0]->getCount() && (m_customStyle & CHART_STYLE_POINT_LABELS)) drawLabelsFromPoints();
}

void CDataSeriesArray::drawLabelsFromPoints() {
  const CDataSeries& s = *m_series[0];
  if (s.getPoint(0).getLabel().IsEmpty()) return;
  std::vector<double> values;
  std::vector<CString> texts;
  m_scale->computeTicks(X_AXIS, values, 0);
  m_scale->formatTickLabels(X_AXIS, values, texts);
  CRect rect;
  m_scale->drawCategoryLabels(rect, values, texts);
  for (size_t i = 0; i < values.size(); ++i) {
    int k = 1;
    while (k < s.getCount() && xValue(s.getPoint(k).getX()) < values[i]) ++k;
    if (k >= s.getCount()) continue;
    const double after = xValue(s.getPoint(k).getX()) - values[i];
    const double before = values[i] - xValue(s.getPoint(k - 1).getX());
    const CDataPoint& near = after < before ? s.getPoint(k) : s.getPoint(k - 1);
    if (!near.getLabel().IsEmpty()) texts[i] = near.getLabel();
  }
  CRect last(0, 0, 0, 0);
  m_scale->drawXTickLabels(last, values, texts);
}

void CDataSeriesArray::drawBars() {
  const int n = getCount(), m = getMaxInAllSeries();
  if (!n || !m) return;
  const int dx = m_scale->getHorzDepth(), dy = m_scale->getVertDepth();
  const bool labels = m_customStyle & CHART_STYLE_POINT_LABELS;
  struct Label {
    CRect rect;
    CString text;
  };
  std::vector<Label> texts;
  for (int p = 0; p < m; ++p)
    for (int i = 0; i < n; ++i) {
      const CDataSeries& s = *m_series[size_t(i)];
      if (p >= s.getCount()) continue;
      const CDataPoint& point = s.getPoint(p);
      if (!std::isfinite(point.getY())) continue;
      const COLORREF c = n == 1 ? point.getColor() : s.getColor();
      const double y = m_yUnit ? vxUnits::base2TargetVal(point.getY(), m_yUnit) : point.getY();
      const Bar b = BarOf(*m_scale, n, m, p, i, y, m_yOffset);
      const POINT front[4] = {{b.L, b.B}, {b.R, b.B}, {b.R, b.T}, {b.L, b.T}};
      const POINT side[4] = {{b.R + dx, b.B - dy}, {b.R, b.B}, {b.R, b.T}, {b.R + dx, b.T - dy}};
      const POINT top[4] = {{b.L + dx, b.T - dy}, {b.L, b.T}, {b.R, b.T}, {b.R + dx, b.T - dy}};
      {
        Paint paint(m_dc, halveColor(c), darkenColor(c));
        m_dc->Polygon(front, 4);
      }
      {
        Paint paint(m_dc, halveColor(c), darkenColor(darkenColor(c)));
        m_dc->Polygon(side, 4);
      }
      {
        Paint paint(m_dc, halveColor(c), c);
        m_dc->Polygon(top, 4);
      }
      if (labels && i == 0) {
        const int bw = b.R - b.L;
        const CSize size = m_dc->GetTextExtent(point.getLabel());
        int left = b.L - (size.cx - bw) / 2;
        if (n > 1) left += int(bw * (n - 1) * 0.5);
        const int t = m_scale->valueToY(yValue(0)) + 10;
        texts.push_back({CRect(left, t, left + size.cx, t + size.cy), point.getLabel()});
      }
    }
  if (texts.empty()) return;
  for (size_t i = 0; i + 1 < texts.size(); ++i)
    if (texts[i].rect.right + 5 > texts[i + 1].rect.left) return;  // too close: none
  CFont* old = m_scale->getLabelFont() ? m_dc->SelectObject(m_scale->getLabelFont()) : nullptr;
  m_dc->SetTextColor(m_scale->getTextColor());
  for (Label& l : texts) m_dc->DrawText(l.text, &l.rect, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  if (old) m_dc->SelectObject(old);
}

void CDataSeriesArray::drawPie(bool threeD) {
  if (!getCount() || !m_series[0]->getCount()) return;
  const CDataSeries& s = *m_series[0];
  std::vector<Slice> slices;
  double total = 0;
  for (int k = 0; k < s.getCount(); ++k) {
    const double v = std::fabs(s.getPoint(k).getY());
    if (!std::isfinite(v)) continue;
    slices.push_back({s.getPoint(k), v});
    total += v;
  }
  // A pie whose values are all 0 has no slices.
  if (!(total > 0) || !std::isfinite(total)) return;
  std::stable_sort(slices.begin(), slices.end(), [](const Slice& a, const Slice& b) { return a.value < b.value; });
  CRect square = Square(*m_scale->getRect());
  // Each slice reaches 10 degrees into the next one; the last ends where it ends.
  auto endAngle = [](double run) { return run + kEps >= 359.9 ? run : run + 10; };
  auto pass = [&](const CRect& ell, auto&& each) {
    double run = 0;
    CPoint start = EllipsePoint(ell, 350);
    for (const Slice& sl : slices) {
      const double from = run;
      run += sl.value / total * 360;
      each(sl, start, EllipsePoint(ell, endAngle(run)), from, run);
      start = EllipsePoint(ell, run);
    }
  };
  if (!threeD) {
    pass(square, [&](const Slice& sl, CPoint start, CPoint end, double, double) {
      Paint paint(m_dc, halveColor(sl.point.getColor()), sl.point.getColor());
      m_dc->Pie(&square, end, start);
    });
    return;
  }
  square.DeflateRect(10, 10);
  const int T = int(square.Width() * 0.125 * m_height / 100);
  CRect ell = square;
  const int flat = int(square.Height() * m_elevation / 100);
  ell.top += flat;
  ell.bottom -= flat;
  ell.OffsetRect(0, T / 2);
  pass(ell, [&](const Slice& sl, CPoint start, CPoint end, double, double) {
    Paint paint(m_dc, halveColor(sl.point.getColor()), sl.point.getColor());
    m_dc->Pie(&ell, end, start);
  });
  const int cy = (ell.top + ell.bottom) / 2;
  pass(ell, [&](const Slice& sl, CPoint, CPoint, double from, double to) {
    Paint paint(m_dc, sl.point.getColor(), sl.point.getColor());
    const CPoint a = EllipsePoint(ell, from), b = EllipsePoint(ell, to);
    if ((a.y > cy || b.y > cy) && b.x < a.x) {
      const POINT wall[4] = {{b.x, b.y}, {a.x, a.y}, {a.x, a.y - T}, {b.x, b.y - T}};
      m_dc->Polygon(wall, 4);
    }
    if (from < 270 && to > 270) {
      const CPoint w = EllipsePoint(ell, 270);
      const POINT wall[4] = {{a.x, a.y}, {w.x, w.y}, {w.x, w.y - T}, {a.x, a.y - T}};
      m_dc->Polygon(wall, 4);
    }
    if (from < 90 && to > 90) {
      const CPoint e = EllipsePoint(ell, 90);
      const POINT block[4] = {{e.x - T, e.y - T}, {e.x, e.y - T}, {e.x, e.y}, {e.x - T, e.y}};
      m_dc->Polygon(block, 4);
    }
  });
  ell.OffsetRect(0, -T);
  pass(ell, [&](const Slice& sl, CPoint start, CPoint end, double from, double) {
    Paint paint(m_dc, halveColor(sl.point.getColor()), sl.point.getColor());
    m_dc->Pie(&ell, end, start);
    if (from > 90 && from < 270) {
      m_dc->MoveTo(start.x, start.y);
      m_dc->LineTo(start.x, start.y + T + 1);
    }
  });
}

// The row above the real value 0, kept within the plot: a range above 0
// fills down to the plot's floor, not over the labels below it.
int CDataSeriesArray::zeroLine() const {
  return std::min(m_scale->valueToY(yValue(0)), int(m_scale->getRect()->bottom)) - 1;
}

std::vector<POINT> CDataSeriesArray::areaPolygon(const CDataSeries& s) const {
  const int n = s.getCount();
  std::vector<POINT> pts(size_t(n) + 1);
  for (int k = 0; k < n; ++k) {
    const CDataPoint& p = s.getPoint(k);
    const double x = m_chartType == CHART_TYPE_AREA ? double(k) : xValue(p.getX());
    pts[size_t(k) + 1] = {m_scale->valueToX(x), m_scale->valueToY(yValue(p.getY()))};
  }
  const CRect& P = *m_scale->getRect();
  pts[0] = {pts[1].x + 1, zeroLine()};
  if (n > 1) {
    pts.push_back({pts[size_t(n)].x - 1, pts[0].y});
    pts[1].x += 1;
    pts[size_t(n)].x -= 1;
  } else {
    pts.push_back({P.right - 1, pts[1].y});
    pts.push_back({P.right - 1, P.bottom});
  }
  return pts;
}

// The newest segment of every series, step pixels wide, after the kept image.
void CDataSeriesArray::drawNewestSegments(int step) {
  const int zero = zeroLine();
  for (const CDataSeries* s : m_series) {
    const int n = s->getCount();
    if (n < 2) continue;
    const CPoint a = pixel(s->getPoint(n - 2)), b = pixel(s->getPoint(n - 1));
    const int x1 = a.x - 1;
    const POINT seg[4] = {{x1, zero}, {x1, a.y}, {x1 + step, b.y}, {x1 + step, zero}};
    {
      Paint paint(m_dc, s->getColor(), s->getColor());
      m_dc->Polygon(seg, 4);
    }
    CPen pen(PS_SOLID, 1, halveColor(s->getColor()));
    CPen* old = m_dc->SelectObject(&pen);
    m_dc->MoveTo(x1, a.y);
    m_dc->LineTo(x1 + step, b.y);
    m_dc->SelectObject(old);
  }
}

void CDataSeriesArray::drawAreas() {
  const CRect& P = *m_scale->getRect();
  const bool position = m_stripPosition && *m_stripPosition;
  int step = 0;
  if (getCount() && m_series[0]->getCount() >= 2) {
    const CDataSeries& s = *m_series[0];
    step = pixel(s.getPoint(s.getCount() - 1)).x - pixel(s.getPoint(s.getCount() - 2)).x;
  }
  step = std::clamp(step, 0, std::max(0, P.Width() - 1));
  auto outline = [&](const CDataSeries& s, const std::vector<POINT>& pts) {
    if (position || m_frameCounter > 1) return;
    const size_t last = s.getCount() == 1 ? pts.size() - 1 : pts.size() - 2;
    CPen pen(PS_SOLID, 1, halveColor(s.getColor()));
    CPen* old = m_dc->SelectObject(&pen);
    m_dc->Polyline(pts.data() + 1, int(last));
    m_dc->SelectObject(old);
  };
  auto whole = [&] {
    for (const CDataSeries* s : m_series) {
      if (!s->getCount()) continue;
      const std::vector<POINT> pts = areaPolygon(*s);
      {
        Paint paint(m_dc, s->getColor(), s->getColor());
        m_dc->Polygon(pts.data(), int(pts.size()));
      }
      outline(*s, pts);
    }
  };
  if (m_chartType == CHART_TYPE_AREA) return whole();
  const bool redraw = m_stripStep && *m_stripStep;
  CMemDC image(m_dc, nullptr, nullptr);
  if (m_plotImage && m_plotImage->GetSafeHandle()) image.SelectObject(m_plotImage);
  const CSize size = m_plotImage ? m_plotImage->GetBitmapDimension() : CSize();
  if (position) {
    m_dc->BitBlt(P.left + 1, P.top, P.Width() - step - 1, P.Height(), &image, step + 1, 0, SRCCOPY);
    drawNewestSegments(step);
  } else if (redraw || m_frameCounter >= 2 || !size.cx) {
    whole();
    if (m_stripStep) *m_stripStep = 0;
    m_frameCounter = 1;
  } else {
    ++m_frameCounter;
    m_dc->StretchBlt(P.left, P.top, P.Width() - step - 1, P.Height(), &image, 0, 0, size.cx, size.cy, SRCCOPY);
    drawNewestSegments(step);
  }
}

void CDataSeriesArray::drawIcons(CMemDC* pDC, C2DScale* pScale) {
  m_dc = pDC;
  m_scale = pScale;
  if (!pDC || !pScale || !pScale->getRect()) return;
  const bool strip = m_chartType == CHART_TYPE_STRIP || m_chartType == CHART_TYPE_STRIP_SCROLL;
  const bool lastTwo = m_chartType == CHART_TYPE_STRIP_SCROLL && m_stripPosition && *m_stripPosition;
  for (const CDataSeries* s : m_series)
    for (int k = lastTwo ? std::max(0, s->getCount() - 2) : 0; k < s->getCount(); ++k) {
      const CDataPoint& p = s->getPoint(k);
      if (!p.getIcon() || !Finite(p)) continue;
      pDC->DrawIcon(pScale->valueToX(strip ? p.getX() : double(k)), pScale->valueToY(p.getY() + m_yOffset),
                    p.getIcon());
    }
}

CDataPoint* CDataSeriesArray::hitTest(CDataSeries* series, CPoint point, int chartType, const C2DScale* scale,
                                      double xOffset, double yOffset, int seriesCount, int maxPoints, int seriesIndex,
                                      vxUnitSetting* xUnit, vxUnitSetting* yUnit) const {
  if (!series || !series->getCount() || !scale || !scale->getRect()) return nullptr;
  auto px = [&](const CDataPoint& p) {
    return CPoint(scale->valueToX((xUnit ? vxUnits::base2TargetVal(p.getX(), xUnit) : p.getX()) + xOffset),
                  scale->valueToY((yUnit ? vxUnits::base2TargetVal(p.getY(), yUnit) : p.getY()) + yOffset));
  };
  if (chartType == CHART_TYPE_AREA || chartType == CHART_TYPE_STRIP_SCROLL) {
    std::vector<POINT> pts;
    for (int k = 0; k < series->getCount(); ++k) {
      CPoint p = px(series->getPoint(k));
      if (chartType == CHART_TYPE_AREA) p.x = scale->valueToX(k + xOffset);
      pts.push_back(p);
    }
    pts.insert(pts.begin(), POINT{pts.front().x, scale->valueToY(yOffset)});
    pts.push_back(POINT{pts.back().x, scale->valueToY(yOffset)});
    CRgn rgn;
    rgn.CreatePolygonRgn(pts.data(), int(pts.size()), ALTERNATE);
    return rgn.PtInRegion(point) ? &series->getPoint(0) : nullptr;
  }
  if (chartType < 1 || chartType > 5) return nullptr;
  const int dx = scale->getHorzDepth(), dy = scale->getVertDepth();
  for (int k = series->getCount() - 1; k >= 0; --k) {
    CDataPoint& p = series->getPoint(k);
    if (!Finite(p)) continue;
    const CPoint c = px(p);
    CRgn rgn;
    if (chartType == CHART_TYPE_LINE) {
      rgn.CreateRectRgn(c.x - 5, c.y - 5, c.x + 5, c.y + 5);
    } else if (chartType == CHART_TYPE_POINTS || chartType == CHART_TYPE_POINTS_LINES) {
      rgn.CreateRectRgn(c.x - 12, c.y - 12, c.x + 8, c.y + 8);
    } else {
      const double y = yUnit ? vxUnits::base2TargetVal(p.getY(), yUnit) : p.getY();
      const Bar b = BarOf(*scale, std::max(1, seriesCount), std::max(1, maxPoints), k, seriesIndex, y, yOffset);
      const int top = std::min(b.T, b.B - 1) - dy;  // raised until it encloses an area
      const POINT outline[6] = {{b.L, b.B},      {b.R, b.B},      {b.R + dx, b.B - dy},
                                {b.R + dx, top}, {b.L + dx, top}, {b.L, std::min(b.T, b.B - 1)}};
      rgn.CreatePolygonRgn(outline, 6, ALTERNATE);
    }
    CRect box;
    rgn.GetRgnBox(&box);
    p.setHitRect(box);
    if (rgn.PtInRegion(point)) return &p;
  }
  return nullptr;
}
