// The chart control: a child window that a dialog puts in the place of a
// placeholder and fills with curves (series of points), with a header, axis
// titles and number formats, automatic axis scaling and a series legend. It
// draws itself into any device context (a picture file through the 2D drawing
// interface).
#pragma once

#include <afxwin.h>

#include <vector>

class vxUnitSetting;

// Axis selectors of the scale.
enum AXIS : DWORD { X_AXIS = 0x10000000, Y_AXIS = 0x20000000 };

enum CHART_WINDOW_POSITION {
  CHART_WINDOW_TOP = 0,
  CHART_WINDOW_BOTTOM = 1,
  CHART_WINDOW_LEFT = 2,
  CHART_WINDOW_CENTER = 3,
  CHART_WINDOW_RIGHT = 4,
};

// Bits of the control's style word.
enum STYLES : DWORD {
  STYLE_SUNKEN_EDGE = 0x1,
  STYLE_FRAME = 0x2,
  STYLE_VALUE_POPUP = 0x100,
};

// Chart types drawn here: 1 lines, 4 points, 5 points joined by lines.
enum CHART_TYPE { CHART_TYPE_LINE = 1, CHART_TYPE_POINTS = 4, CHART_TYPE_POINTS_LINES = 5 };

// Axis style bit: the axis is scaled from the data.
constexpr DWORD AXIS_STYLE_AUTOSCALE = 0x100;

// One point: x, y, its colour and the text shown for it.
class CDataPoint {
 public:
  CDataPoint() = default;
  CDataPoint(double x, double y, COLORREF colour = 0, const CString& label = CString())
      : m_x(x), m_y(y), m_colour(colour), m_label(label) {}
  double getX() const { return m_x; }
  double getY() const { return m_y; }
  COLORREF getColor() const { return m_colour; }
  const CString& getLabel() const { return m_label; }

 private:
  double m_x = 0, m_y = 0;
  COLORREF m_colour = 0;
  CString m_label;
};

// A curve: caption, colour, line weight, band colour and its points in the
// order added.
class CDataSeries {
 public:
  CDataSeries(const CString& caption, COLORREF colour, int lineWeight, DWORD bandColour)
      : m_caption(caption), m_colour(colour), m_lineWeight(lineWeight), m_bandColour(bandColour) {}
  const CString& getCaption() const { return m_caption; }
  COLORREF getColor() const { return m_colour; }
  int getLineWeight() const { return m_lineWeight; }
  DWORD getBandColor() const { return m_bandColour; }
  int getCount() const { return static_cast<int>(m_points.size()); }
  // Raises the invalid-argument exception for an index out of range.
  const CDataPoint& getPoint(int i) const;
  void addPoint(const CDataPoint& p) { m_points.push_back(p); }
  // False for a series without points.
  bool getRange(DWORD axis, double& min, double& max) const;

 private:
  CString m_caption;
  COLORREF m_colour;
  int m_lineWeight;
  DWORD m_bandColour;
  std::vector<CDataPoint> m_points;
};

// The plot window of the control: its axis titles and display units.
class CChartWnd : public CWnd {
 public:
  void setAxisText(DWORD axis, const CString& text);
  CString getAxisText(DWORD axis) const;
  // Units of the axes (null leaves a unit unchanged).
  void setUnitSetting(vxUnitSetting* x, vxUnitSetting* y);
  vxUnitSetting* getUnitSetting(DWORD axis) const;

 private:
  CString m_xText, m_yText;
  vxUnitSetting* m_xUnit = nullptr;
  vxUnitSetting* m_yUnit = nullptr;
};

class CChartCtrl : public CWnd {
  DECLARE_DYNAMIC(CChartCtrl)

 public:
  enum enFontFor {
    FONT_FOR_ALL = 0,
    FONT_FOR_HEADER = 1,
    FONT_FOR_FOOTER = 2,
    FONT_FOR_CHART = 3,
    FONT_FOR_Y_TITLE = 4,
    FONT_FOR_LABELS = 5,
    FONT_FOR_LEGEND = 6,
  };
  // A font: size in points, face, style bits (0x1 bold, 0x2 italic, 0x4 underlined).
  struct Font {
    int size = 10;
    CString face = L"Arial";
    BYTE style = 0;
  };

  CChartCtrl();
  ~CChartCtrl() override;

  virtual void updateAllWindows();
  // Scales the axes with the automatic bit anew and redraws.
  virtual void refresh(BOOL erase);

  void showHeader(int show) { m_showHeader = show; }
  void showFooter(int show) { m_showFooter = show; }
  void showLegend(int show) { m_showLegend = show; }
  // The legend lists the series.
  void showSeriesLegend();
  bool isHeaderShown() const { return m_showHeader != 0; }
  bool isFooterShown() const { return m_showFooter != 0; }
  bool isLegendShown() const { return m_showLegend != 0; }
  bool isSeriesLegend() const { return m_seriesLegend; }
  void setLegendPosition(CHART_WINDOW_POSITION position) { m_legendPosition = position; }
  CHART_WINDOW_POSITION getLegendPosition() const { return m_legendPosition; }
  void setLegendAutoHide(BYTE widthPercent, BYTE heightPercent);
  void getLegendAutoHide(BYTE& widthPercent, BYTE& heightPercent) const;
  void setStyle(DWORD style) { m_style = style; }
  DWORD getStyle() const { return m_style; }

  // Positions 2, 3, 4: left, centre, right text; others are ignored.
  void setHeaderText(CHART_WINDOW_POSITION position, const CString& text);
  void setFooterText(CHART_WINDOW_POSITION position, const CString& text);
  CString getHeaderText(CHART_WINDOW_POSITION position) const;
  CString getFooterText(CHART_WINDOW_POSITION position) const;
  void setHeaderTextColor(COLORREF c) { m_headerColour = c; }
  void setFooterTextColor(COLORREF c) { m_footerColour = c; }
  COLORREF getHeaderTextColor() const { return m_headerColour; }
  COLORREF getFooterTextColor() const { return m_footerColour; }
  void setTextColor(COLORREF c);
  COLORREF getTextColor() const { return m_textColour; }
  void setWindowColor(COLORREF c) { m_windowColour = c; }
  COLORREF getWindowColor() const { return m_windowColour; }
  // Axis pen (1) and grid pen (2).
  void setLineColor1(COLORREF c) { m_lineColour[0] = c; }
  void setLineColor2(COLORREF c) { m_lineColour[1] = c; }
  void setLineWeight1(int w) { m_lineWeight[0] = w; }
  void setLineWeight2(int w) { m_lineWeight[1] = w; }
  COLORREF getLineColor1() const { return m_lineColour[0]; }
  COLORREF getLineColor2() const { return m_lineColour[1]; }
  int getLineWeight1() const { return m_lineWeight[0]; }
  int getLineWeight2() const { return m_lineWeight[1]; }
  void setFont(int size, const wchar_t* face, BYTE style, enFontFor target);
  const Font& getFont(enFontFor target) const;

  // The style bits of an axis (without its axis flag); with bit 0x100 the
  // axis is scaled from the data at once.
  void setAxisStyleX(DWORD style) { setAxisStyle(X_AXIS, style); }
  void setAxisStyleY(DWORD style) { setAxisStyle(Y_AXIS, style); }
  DWORD getAxisStyleX() const { return m_axis[0].style; }
  DWORD getAxisStyleY() const { return m_axis[1].style; }
  // Fixes the range of the axis (its automatic bit is cleared).
  void setAxisScale(DWORD axis, double min, double max);
  void getAxisScale(DWORD axis, double& min, double& max) const;
  void setScaleStep(DWORD axis, double minor, double major);
  void getScaleStep(DWORD axis, double& minor, double& major) const;
  void setAxisFormatString(DWORD axis, const CString& format);
  CString getAxisFormatString(DWORD axis) const;

  // Adds a series (and its legend item); its index.
  int addDataSeries(const CString& caption, COLORREF colour, int lineWeight, DWORD bandColour);
  // Raises the invalid-argument exception for an index out of range.
  CDataSeries* getDataSeries(int index) const;
  int getDataSeriesCount() const { return static_cast<int>(m_series.size()); }
  // Adds a copy of the point to the series; answers whether a point was
  // removed to make room (never: these chart types keep every point).
  BOOL addDataPoint(const CDataPoint* point, int series);
  // Empties the series and the legend.
  void purge();
  void setChartType(int type) { m_chartType = type; }
  int getChartType() const { return m_chartType; }
  // Legend items: series captions (series legend) and point texts of series 0.
  int getLegendItemCount() const { return static_cast<int>(m_legendSeries.size()); }
  int getLegendPointCount() const { return m_legendPoints; }

  // Draws the whole chart (header, plot, legend) into the area of the context.
  void draw(CDC& dc, const CRect& area) const;
  // Writes the chart as a .png or .svg picture of the window's size (or of
  // 400 x 300 without a window); false with the reason.
  BOOL exportToFile(const CString& path, CString* error = nullptr) const;

  // Rounding to one significant digit, down or up, for the automatic scale.
  static double roundScaleValue(double v, bool up);

  void DescribeItems(std::vector<CString>& lines) const override;

  CChartWnd m_wndChart;  // axis titles and units

 private:
  struct Axis {
    DWORD style = 0;
    double min = 0, max = 1;
    double minor = 0.1, major = 0.2;
    CString format = L"%g";
  };
  Axis& axis(DWORD a) { return m_axis[(a & Y_AXIS) ? 1 : 0]; }
  const Axis& axis(DWORD a) const { return m_axis[(a & Y_AXIS) ? 1 : 0]; }
  void setAxisStyle(DWORD axis, DWORD style);
  void autoScale(DWORD axis);
  bool dataRange(DWORD axis, double& min, double& max) const;

  std::vector<CDataSeries*> m_series;  // owned
  std::vector<CString> m_legendSeries;
  int m_legendPoints = 0;
  Axis m_axis[2];
  int m_chartType = CHART_TYPE_LINE;
  int m_showHeader = 1, m_showFooter = 1, m_showLegend = 1;
  bool m_seriesLegend = false;
  CHART_WINDOW_POSITION m_legendPosition = CHART_WINDOW_BOTTOM;
  BYTE m_autoHide[2] = {20, 10};
  DWORD m_style = 0x140;
  CString m_headerText[3], m_footerText[3];
  COLORREF m_headerColour = 0, m_footerColour = 0, m_textColour = 0;
  COLORREF m_windowColour = RGB(255, 255, 255);
  COLORREF m_lineColour[2] = {0, RGB(180, 180, 180)};
  int m_lineWeight[2] = {1, 1};
  Font m_fonts[6];
};
