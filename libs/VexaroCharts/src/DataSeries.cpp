// The data series model: points, series with their ranges and strip
// behaviour, and the array with the chart type, offsets and units.
#include "VexaroCharts/DataSeries.h"

#include <corebase/Units.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <mutex>

namespace {

// Lets a value equal to the current bound take its place in the range tests. For magnitudes above
// 4 the sum rounds back to the bound itself, leaving a plain comparison.
constexpr double kEps = 2.220446049250313e-16;

// The plain strip types equal their strip length, and the scrolling ones are that length plus one:
// 16 and 17 both stand for 16. Keep the two lists in step, since setChartType relies on this.
bool IsStrip(int t) { return t == 16 || t == 31 || t == 61 || t == 121 || t == 301 || t == 601; }
bool IsScrollingStrip(int t) { return t == 17 || t == 32 || t == 62 || t == 122 || t == 302 || t == 602; }

std::mutex g_clockMutex;
// A static inside a function is built on first use, so the clock can be set or read during the
// start-up of other files.
CDataSeriesArray::Clock& TheClock() {
  static CDataSeriesArray::Clock clock;
  return clock;
}

// The clock runs while the lock is held, so a clock function must not call setClock itself: the
// mutex is not recursive. Without a clock the system time is used.
std::time_t Now() {
  std::lock_guard<std::mutex> lock(g_clockMutex);
  return TheClock() ? TheClock()() : std::time(nullptr);
}

}  // namespace

// ---- points

CDataPoint::CDataPoint(const CDataPoint& o)
    : m_x(o.m_x),
      m_y(o.m_y),
      m_colour(o.m_colour),
      m_label(o.m_label),
      m_pointId(o.m_pointId),
      m_seriesIndex(o.m_seriesIndex),
      m_icon(o.m_icon) {}

// Copies the same seven fields as the copy constructor. A new field that has to travel with a
// point must be added to both.
CDataPoint& CDataPoint::operator=(const CDataPoint& o) {
  m_x = o.m_x;
  m_y = o.m_y;
  m_colour = o.m_colour;
  m_label = o.m_label;
  m_pointId = o.m_pointId;
  m_seriesIndex = o.m_seriesIndex;
  m_icon = o.m_icon;
  return *this;
}

// ---- series

CDataSeries::CDataSeries(const CString& caption, COLORREF colour, int lineWeight, DWORD bandColour)
    : m_lineWeight(lineWeight),
      m_colour(colour),
      m_bandColour(bandColour),
      m_caption(caption),
      m_xMin(DBL_MAX),
      m_xMax(-DBL_MAX),
      m_yMin(DBL_MAX),
      m_yMax(-DBL_MAX) {}

// The series owns its points: storePoint creates them and removePoint or this destructor deletes
// them.
CDataSeries::~CDataSeries() {
  for (CDataPoint* p : m_points) delete p;
}

const CDataPoint& CDataSeries::getPoint(int i) const {
  if (i < 0 || i >= getCount()) AfxThrowInvalidArgException();
  return *m_points[static_cast<size_t>(i)];
}

CDataPoint& CDataSeries::getPoint(int i) {
  if (i < 0 || i >= getCount()) AfxThrowInvalidArgException();
  return *m_points[static_cast<size_t>(i)];
}

// Widens the range to include one point. The bounds start reversed, at DBL_MAX and -DBL_MAX, so
// the first point sets both ends.
void CDataSeries::takeIn(const CDataPoint& p) {
  if (p.m_x < m_xMin + kEps) m_xMin = p.m_x;
  if (p.m_x > m_xMax - kEps) m_xMax = p.m_x;
  if (p.m_y < m_yMin + kEps) m_yMin = p.m_y;
  if (p.m_y > m_yMax - kEps) m_yMax = p.m_y;
}

// Stores a copy, so the caller keeps its own object, and numbers it from a running counter. The
// result is 1 when an old point had to leave.
int CDataSeries::storePoint(const CDataPoint& p) {
  int result = 0;
  // With m_seriesType 16 the test first holds at 17 points; from then on each new point pushes out
  // the oldest and the count stays at 17. Type 0 has no limit.
  if (m_seriesType != 0 && getCount() > m_seriesType) result = removePoint(0) == 0 ? 1 : 0;
  auto* copy = new CDataPoint(p);
  takeIn(*copy);
  copy->m_pointId = ++m_lastPointId;
  m_points.push_back(copy);
  return result;
}

// A negative index throws, while one past the end returns 1 and changes nothing.
int CDataSeries::removePoint(int k) {
  if (k < 0) AfxThrowInvalidArgException();
  if (k >= getCount()) return 1;
  delete m_points[static_cast<size_t>(k)];
  m_points.erase(m_points.begin() + k);
  // With m_indexX set, x is the position in the list, so later points move down by one: removing
  // the second of 0, 1, 2, 3 leaves 0, 1, 2.
  if (m_indexX)
    for (size_t i = static_cast<size_t>(k); i < m_points.size(); ++i) m_points[i]->m_x -= 1.0;
  // The removed point may have been an extreme, so the range is built again from the rest. This
  // has to follow the shift of x above.
  m_xMin = m_yMin = DBL_MAX;
  m_xMax = m_yMax = -DBL_MAX;
  for (const CDataPoint* p : m_points) takeIn(*p);
  return 0;
}

// An empty series returns false and leaves min and max as the caller had them.
bool CDataSeries::getRange(DWORD axis, double& min, double& max) const {
  if (m_points.empty()) return false;
  if (axis == X_AXIS)
    getXRange(min, max);
  else
    getYRange(min, max);
  return true;
}

// ---- the array

CDataSeriesArray::CDataSeriesArray() : m_xMin(DBL_MAX), m_xMax(-DBL_MAX), m_yMin(DBL_MAX), m_yMax(-DBL_MAX) {}

CDataSeriesArray::~CDataSeriesArray() { purge(); }

void CDataSeriesArray::setClock(Clock clock) {
  std::lock_guard<std::mutex> lock(g_clockMutex);
  TheClock() = std::move(clock);
}

int CDataSeriesArray::addDataSeries(const CString& caption, COLORREF colour, int lineWeight, DWORD bandColour) {
  auto* s = new CDataSeries(caption, colour, lineWeight, bandColour);
  const int index = getCount();
  m_series.push_back(s);
  // A new series on a strip chart starts full of zeros, one point per second up to now: with
  // length 16 the x values run from t - 15 to t. Index mode is off so that x stays a time.
  if (m_chartType == CHART_TYPE_STRIP || m_chartType == CHART_TYPE_STRIP_SCROLL) {
    s->setSeriesType(m_stripLength);
    s->setIndexX(0);
    if (m_stripLength >= 1) {
      const std::time_t t = Now();
      for (int i = m_stripLength - 1; i >= 0; --i) {
        CDataPoint p(double(t - i), 0.0);
        p.m_seriesIndex = index;
        s->storePoint(p);
      }
      recomputeRange();
    }
  }
  return index;
}

// Writes the series index into the caller's point before copying it. A null point or negative
// series is ignored with 0; an index past the end throws. Otherwise 1 means that the oldest point
// was dropped.
int CDataSeriesArray::addDataPoint(CDataPoint* point, int series) {
  if (series < 0 || !point) return 0;
  CDataSeries* s = getDataSeries(series);
  point->m_seriesIndex = series;
  m_dataRemoved = s->storePoint(*point);
  recomputeRange();
  return m_dataRemoved;
}

int CDataSeriesArray::removeDataPoint(int point, int series) {
  if (series < 0) return 1;
  CDataSeries* s = getDataSeries(series);
  if (point >= s->getCount()) return 1;
  const int r = s->removePoint(point);  // throws for a negative index
  recomputeRange();
  return r;
}

// The common bounds check. Many callers filter out negative indexes first and do nothing or return
// a default, so for them only an index past the end throws.
CDataSeries* CDataSeriesArray::getDataSeries(int series) const {
  if (series < 0 || series >= getCount()) AfxThrowInvalidArgException();
  return m_series[static_cast<size_t>(series)];
}

int CDataSeriesArray::getNumOfDataPoints(int series) const {
  return series < 0 ? 0 : getDataSeries(series)->getCount();
}

void CDataSeriesArray::getRangeInDataSeries(int series, double& min, double& max, DWORD axis) const {
  if (series < 0) return;
  const CDataSeries* s = getDataSeries(series);
  if (axis == X_AXIS)
    s->getXRange(min, max);
  else
    s->getYRange(min, max);
}

// The largest number of points in a series, not the largest value; 0 without series.
int CDataSeriesArray::getMaxInAllSeries() const {
  int n = 0;
  for (const CDataSeries* s : m_series) n = std::max(n, s->getCount());
  return n;
}

void CDataSeriesArray::setColor(COLORREF c, int series) {
  if (series >= 0) getDataSeries(series)->setColor(c);
}

COLORREF CDataSeriesArray::getColor(int series) const { return series < 0 ? 0 : getDataSeries(series)->getColor(); }

void CDataSeriesArray::setLineWeight(int w, int series) {
  if (series >= 0) getDataSeries(series)->setLineWeight(w);
}

int CDataSeriesArray::getLineWeight(int series) const {
  return series < 0 ? 0 : getDataSeries(series)->getLineWeight();
}

void CDataSeriesArray::setCaption(const CString& caption, int series) {
  if (series >= 0) getDataSeries(series)->setCaption(caption);
}

CString CDataSeriesArray::getCaption(int series) const {
  return series < 0 ? CString() : getDataSeries(series)->getCaption();
}

int CDataSeriesArray::setChartType(int t) {
  if (IsStrip(t) || IsScrollingStrip(t)) {
    m_chartType = IsStrip(t) ? CHART_TYPE_STRIP : CHART_TYPE_STRIP_SCROLL;
    m_stripLength = IsStrip(t) ? t : t - 1;
    for (CDataSeries* s : m_series) s->setSeriesType(t);
  } else {
    m_chartType = t;
    m_stripLength = 0;
  }
  return m_chartType;
}

// NaN is tested first because std::clamp would let it through, its comparisons all being false.
// The old height then stays.
void CDataSeriesArray::setHeight(double h) { m_height = std::isnan(h) ? m_height : std::clamp(h, 0.0, 100.0); }

void CDataSeriesArray::setElevation(double e) { m_elevation = std::isnan(e) ? m_elevation : std::clamp(e, 5.0, 49.5); }

void CDataSeriesArray::setAxisOffset(DWORD axis, double offset) {
  if (axis == X_AXIS) m_xOffset = offset;
  if (axis == Y_AXIS) m_yOffset = offset;
}

// Keeps pointers to the window's members without owning them, so they must live as long as the
// array uses them.
void CDataSeriesArray::prepareStripChartForScrolling(int* position, int* step, CBitmap* bitmap) {
  m_stripPosition = position;
  m_stripStep = step;
  m_plotImage = bitmap;
}

// Empties the series and resets the ranges, but chart type, offsets and units stay.
void CDataSeriesArray::purge() {
  for (CDataSeries* s : m_series) delete s;
  m_series.clear();
  m_xMin = m_yMin = DBL_MAX;
  m_xMax = m_yMax = -DBL_MAX;
}

void CDataSeriesArray::setUnitSetting(vxUnitSetting* x, vxUnitSetting* y) {
  if (x) m_xUnit = x;
  if (y) m_yUnit = y;
}

// Combines the ranges held by the series and doesn't visit their points, so each series must have
// updated its own range first.
void CDataSeriesArray::recomputeRange() {
  m_xMin = m_yMin = DBL_MAX;
  m_xMax = m_yMax = -DBL_MAX;
  for (const CDataSeries* s : m_series) {
    double lo, hi;
    s->getXRange(lo, hi);
    if (lo < m_xMin + kEps) m_xMin = lo;
    if (hi > m_xMax - kEps) m_xMax = hi;
    s->getYRange(lo, hi);
    if (lo < m_yMin + kEps) m_yMin = lo;
    if (hi > m_yMax - kEps) m_yMax = hi;
  }
}

// The offset is added after the unit conversion, so it has to be given in the target unit.
double CDataSeriesArray::xValue(double x) const {
  return (m_xUnit ? vxUnits::base2TargetVal(x, m_xUnit) : x) + m_xOffset;
}

double CDataSeriesArray::yValue(double y) const {
  return (m_yUnit ? vxUnits::base2TargetVal(y, m_yUnit) : y) + m_yOffset;
}

// Needs m_scale to be set beforehand. Unit and offset are applied first, as the scale expects
// displayed values.
CPoint CDataSeriesArray::pixel(const CDataPoint& p) const {
  return CPoint(m_scale->valueToX(xValue(p.getX())), m_scale->valueToY(yValue(p.getY())));
}
