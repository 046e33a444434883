// The data of a chart: an array of series, each a list of points, with the
// chart type, the combined range, the 3D pie tilt, the offsets and display
// units applied to every value before it is drawn, and the strip charts that
// keep a fixed number of the newest points with X values from the clock.
#pragma once

#include <afxwin.h>

#include <ctime>
#include <functional>
#include <vector>

#include "VexaroCharts/2DScale.h"
#include "VexaroCharts/MemDC.h"

class vxUnitSetting;

// Chart types: 1 lines, 2 bars, 3 bars in 3D, 4 points, 5 points joined by
// lines, 6 pie, 7 pie in 3D, 8 filled areas; 256 strip chart (lines), 512
// scrolling strip chart (areas). Strip types as set: 16, 31, 61, 121, 301,
// 601 (strip) and 17, 32, 62, 122, 302, 602 (scrolling).
enum CHART_TYPE {
  CHART_TYPE_LINE = 1,
  CHART_TYPE_BAR = 2,
  CHART_TYPE_BAR_3D = 3,
  CHART_TYPE_POINTS = 4,
  CHART_TYPE_POINTS_LINES = 5,
  CHART_TYPE_PIE = 6,
  CHART_TYPE_PIE_3D = 7,
  CHART_TYPE_AREA = 8,
  CHART_TYPE_STRIP = 256,
  CHART_TYPE_STRIP_SCROLL = 512,
};

// Custom chart style bit: point labels on the X axis (lines, points) or under the bars.
constexpr WORD CHART_STYLE_POINT_LABELS = 0x1000;

class CDataPoint {
 public:
  CDataPoint() = default;
  CDataPoint(double x, double y, COLORREF colour = 0, const CString& label = CString())
      : m_x(x), m_y(y), m_colour(colour), m_label(label) {}
  // Copies all but the hit rectangle.
  CDataPoint(const CDataPoint& o);
  CDataPoint& operator=(const CDataPoint& o);
  virtual ~CDataPoint() = default;

  double getX() const { return m_x; }
  double getY() const { return m_y; }
  void setX(double x) { m_x = x; }
  void setY(double y) { m_y = y; }
  COLORREF getColor() const { return m_colour; }
  void setColor(COLORREF c) { m_colour = c; }
  const CString& getLabel() const { return m_label; }
  void setLabel(const CString& label) { m_label = label; }
  int getPointId() const { return m_pointId; }
  int getSeriesIndex() const { return m_seriesIndex; }
  HICON getIcon() const { return m_icon; }
  void setIcon(HICON icon) { m_icon = icon; }
  const CRect& getHitRect() const { return m_hitRect; }
  void setHitRect(const CRect& r) { m_hitRect = r; }

 private:
  friend class CDataSeries;
  friend class CDataSeriesArray;
  double m_x = 0, m_y = 0;
  COLORREF m_colour = 0;
  CString m_label;
  int m_pointId = -1;
  int m_seriesIndex = -1;
  HICON m_icon = nullptr;
  CRect m_hitRect;
};

class CDataSeries {
 public:
  CDataSeries(const CString& caption, COLORREF colour, int lineWeight, DWORD bandColour);
  virtual ~CDataSeries();
  CDataSeries(const CDataSeries&) = delete;
  CDataSeries& operator=(const CDataSeries&) = delete;

  const CString& getCaption() const { return m_caption; }
  void setCaption(const CString& c) { m_caption = c; }
  COLORREF getColor() const { return m_colour; }
  void setColor(COLORREF c) { m_colour = c; }
  int getLineWeight() const { return m_lineWeight; }
  void setLineWeight(int w) { m_lineWeight = w; }
  DWORD getBandColor() const { return m_bandColour; }
  BOOL getDarkenBand() const { return m_darkenBand; }
  void setDarkenBand(BOOL b) { m_darkenBand = b; }
  int getSeriesType() const { return m_seriesType; }
  void setSeriesType(int t) { m_seriesType = t; }
  BOOL getIndexX() const { return m_indexX; }
  void setIndexX(BOOL b) { m_indexX = b; }
  int getCount() const { return static_cast<int>(m_points.size()); }
  // Raises the invalid-argument exception for an index out of range.
  const CDataPoint& getPoint(int i) const;
  CDataPoint& getPoint(int i);
  // Stores a copy; 1 when the oldest point of a strip series was dropped.
  int storePoint(const CDataPoint& p);
  // 0 removed, 1 past the end.
  int removePoint(int k);
  void getXRange(double& min, double& max) const {
    min = m_xMin;
    max = m_xMax;
  }
  void getYRange(double& min, double& max) const {
    min = m_yMin;
    max = m_yMax;
  }
  // False for a series without points.
  bool getRange(DWORD axis, double& min, double& max) const;

 private:
  void takeIn(const CDataPoint& p);
  std::vector<CDataPoint*> m_points;
  int m_seriesType = 0;
  int m_lineWeight = 1;
  COLORREF m_colour = 0;
  DWORD m_bandColour = 0;
  BOOL m_darkenBand = 1;
  CString m_caption;
  int m_lastPointId = -1;
  double m_xMin, m_xMax, m_yMin, m_yMax;
  BOOL m_indexX = 1;
};

class CDataSeriesArray {
 public:
  CDataSeriesArray();
  virtual ~CDataSeriesArray();
  CDataSeriesArray(const CDataSeriesArray&) = delete;
  CDataSeriesArray& operator=(const CDataSeriesArray&) = delete;

  int addDataSeries(const CString& caption, COLORREF colour, int lineWeight, DWORD bandColour);
  int addDataPoint(CDataPoint* point, int series);
  int removeDataPoint(int point, int series);
  CDataSeries* getDataSeries(int series) const;
  int getNumOfDataPoints(int series) const;
  void getRangeInDataSeries(int series, double& min, double& max, DWORD axis) const;
  void getXAxisRange(double& min, double& max) const {
    min = m_xMin;
    max = m_xMax;
  }
  void getYAxisRange(double& min, double& max) const {
    min = m_yMin;
    max = m_yMax;
  }
  int getMaxInAllSeries() const;
  int getCount() const { return static_cast<int>(m_series.size()); }
  void setColor(COLORREF c, int series);
  COLORREF getColor(int series) const;
  void setLineWeight(int w, int series);
  int getLineWeight(int series) const;
  void setCaption(const CString& caption, int series);
  CString getCaption(int series) const;
  int setChartType(int type);
  int getChartType() const { return m_chartType; }
  int getStripLength() const { return m_stripLength; }
  void setHeight(double h);
  double getHeight() const { return m_height; }
  void setElevation(double e);
  double getElevation() const { return m_elevation; }
  void setCustomChartStyle(WORD s) { m_customStyle = s; }
  WORD getCustomChartStyle() const { return m_customStyle; }
  void setAxisOffset(DWORD axis, double offset);
  double getXOffset() const { return m_xOffset; }
  double getYOffset() const { return m_yOffset; }
  const C2DScale* getPtScale() const { return m_scale; }
  int dataRemoved() const { return m_dataRemoved; }
  void prepareStripChartForScrolling(int* position, int* step, CBitmap* bitmap);
  void purge();
  // Display units (null leaves a unit unchanged).
  void setUnitSetting(vxUnitSetting* x, vxUnitSetting* y);
  vxUnitSetting* getUnitSetting(DWORD axis) const { return axis == X_AXIS ? m_xUnit : m_yUnit; }

  void drawData(CMemDC* pDC, C2DScale* pScale);
  void drawIcons(CMemDC* pDC, C2DScale* pScale);
  // The point of the series under the mouse point, or null.
  CDataPoint* hitTest(CDataSeries* series, CPoint point, int chartType, const C2DScale* scale, double xOffset,
                      double yOffset, int seriesCount, int maxPoints, int seriesIndex, vxUnitSetting* xUnit,
                      vxUnitSetting* yUnit) const;

  // The clock of the strip prefill (seconds since 1970); tests fix it.
  using Clock = std::function<std::time_t()>;
  static void setClock(Clock clock);

 private:
  void recomputeRange();
  double xValue(double x) const;
  double yValue(double y) const;
  CPoint pixel(const CDataPoint& p) const;
  void drawLines();
  void drawPoints();
  void drawBand(int s);
  void drawLabelsFromPoints();
  void drawBars();
  void drawPie(bool threeD);
  void drawAreas();
  void drawNewestSegments(int step);
  std::vector<POINT> areaPolygon(const CDataSeries& s) const;
  int zeroLine() const;

  std::vector<CDataSeries*> m_series;
  int m_stripLength = 0;
  int m_chartType = 1;
  double m_xMin, m_xMax, m_yMin, m_yMax;
  CMemDC* m_dc = nullptr;
  C2DScale* m_scale = nullptr;
  double m_height = 100.0;
  double m_elevation = 5.0;
  WORD m_customStyle = 0;
  double m_xOffset = 0, m_yOffset = 0;
  int m_dataRemoved = 0;
  int* m_stripPosition = nullptr;
  int* m_stripStep = nullptr;
  CBitmap* m_plotImage = nullptr;
  vxUnitSetting* m_xUnit = nullptr;
  vxUnitSetting* m_yUnit = nullptr;
  int m_frameCounter = 2;  // of the area drawing: 2 draws in full
};
