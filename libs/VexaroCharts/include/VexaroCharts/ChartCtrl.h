// The chart control: a child window that a dialog puts in the place of a
// placeholder and fills with curves. It owns four child windows (the header
// and footer titles, the legend and the plot window with the scale, the data
// and the value pop-up), lays them out, scales the axes from the data, writes
// the chart into a BMP (or PNG, SVG) file and prints it on one page.
#pragma once

#include <afxwin.h>

#include <vector>

#include "VexaroCharts/2DScale.h"
#include "VexaroCharts/ChartWnd.h"
#include "VexaroCharts/DataSeries.h"
#include "VexaroCharts/LegendWnd.h"
#include "VexaroCharts/MemDC.h"

class vxUnitSetting;

enum CHART_WINDOW_POSITION {
  CHART_WINDOW_TOP = 0,
  CHART_WINDOW_BOTTOM = 1,
  CHART_WINDOW_LEFT = 2,
  CHART_WINDOW_CENTER = 3,
  CHART_WINDOW_RIGHT = 4,
};

// Bits of the control's style word; 0x0F0 with 0x100 places the pop-up.
enum STYLES : DWORD {
  STYLE_SUNKEN_EDGE = 0x1,
  STYLE_FRAME = 0x2,
  STYLE_VALUE_POPUP = 0x100,
};

// Axis style bits: the axis is scaled from the data (and from 0).
constexpr DWORD AXIS_STYLE_AUTOSCALE = 0x100;
constexpr DWORD AXIS_STYLE_AUTOSCALE_ZERO = 0x200;

// Child window ids.
enum : UINT { CHART_ID_CHART = 101, CHART_ID_HEADER = 102, CHART_ID_FOOTER = 103, CHART_ID_LEGEND = 104 };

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
  // A font as set: size in points, face, style bits (0x1 bold, 0x2 italic, 0x4 underlined).
  struct Font {
    int size = 10;
    CString face = L"Arial";
    BYTE style = 0;
  };

  CChartCtrl();
  ~CChartCtrl() override;

  virtual void updateAllWindows();
  // Applies both axis styles again (an automatic axis is scaled anew),
  // invalidates all windows and lays them out.
  virtual void refresh(BOOL erase);

  void showHeader(int show);
  void showFooter(int show);
  void showLegend(int show);
  void showSeriesLegend();
  void showPointLegend();
  bool isHeaderShown() const { return m_showHeader != 0; }
  bool isFooterShown() const { return m_showFooter != 0; }
  bool isLegendShown() const { return m_showLegend != 0; }
  bool isSeriesLegend() const { return m_legend.showSeriesLegendActive() == 0; }
  void setLegendPosition(CHART_WINDOW_POSITION position);
  CHART_WINDOW_POSITION getLegendPosition() const { return m_legendPosition; }
  void setLegendAutoHide(BYTE widthPercent, BYTE heightPercent);
  void getLegendAutoHide(BYTE& widthPercent, BYTE& heightPercent) const {
    m_legend.getAutoHide(widthPercent, heightPercent);
  }
  void setStyle(DWORD style) { m_wndChart.setStyleWord(style); }
  DWORD getStyle() const { return m_wndChart.getStyleWord(); }
  void setGridOnTop(int onTop) { m_wndChart.setGridOnTop(onTop); }

  // Positions 2, 3, 4: left, centre, right text; others are ignored.
  void setHeaderText(CHART_WINDOW_POSITION position, const CString& text);
  void setFooterText(CHART_WINDOW_POSITION position, const CString& text);
  CString getHeaderText(CHART_WINDOW_POSITION position) const { return m_header.getText(position); }
  CString getFooterText(CHART_WINDOW_POSITION position) const { return m_footer.getText(position); }
  void setHeaderTextColor(COLORREF c) { m_header.setTextColor(c); }
  void setFooterTextColor(COLORREF c) { m_footer.setTextColor(c); }
  COLORREF getHeaderTextColor() const { return m_header.getTextColor(); }
  COLORREF getFooterTextColor() const { return m_footer.getTextColor(); }
  void setTextColor(COLORREF c);
  COLORREF getTextColor() const { return m_wndChart.scale().getTextColor(); }
  void setWindowColor(COLORREF c);
  COLORREF getWindowColor() const { return m_wndChart.getBkColor(); }
  // Axis pen (1) and grid pen (2).
  void setLineColor1(COLORREF c) { m_wndChart.scale().setLineColor1(c); }
  void setLineColor2(COLORREF c) { m_wndChart.scale().setLineColor2(c); }
  void setLineWeight1(int w) { m_wndChart.scale().setLineWeight1(w); }
  void setLineWeight2(int w) { m_wndChart.scale().setLineWeight2(w); }
  COLORREF getLineColor1() const { return m_wndChart.scale().getLineColor1(); }
  COLORREF getLineColor2() const { return m_wndChart.scale().getLineColor2(); }
  int getLineWeight1() const { return m_wndChart.scale().getLineWeight1(); }
  int getLineWeight2() const { return m_wndChart.scale().getLineWeight2(); }
  void setLegendSeriesItemColor(COLORREF c, int series) { m_legend.setSeriesItemColor(c, series); }
  void setFont(int size, const wchar_t* face, BYTE style, enFontFor target);
  // The font last set for the target (FONT_FOR_ALL: the header's).
  Font getFont(enFontFor target) const;

  // The style bits of an axis (without its axis flag); with bit 0x100 the
  // axis is scaled from the data at once.
  void setAxisStyleX(DWORD style) { setAxisStyle(X_AXIS, style); }
  void setAxisStyleY(DWORD style) { setAxisStyle(Y_AXIS, style); }
  DWORD getAxisStyleX() const { return m_wndChart.scale().getStyle(X_AXIS) & ~DWORD(X_AXIS); }
  DWORD getAxisStyleY() const { return m_wndChart.scale().getStyle(Y_AXIS) & ~DWORD(Y_AXIS); }
  // Fixes the range of the axis (its automatic bit is cleared).
  void setAxisScale(DWORD axis, double min, double max);
  // The stored range (shifted by the axis offset).
  void getAxisScale(DWORD axis, double& min, double& max) const {
    m_wndChart.scale().getAxisScale(AXIS(axis), min, max);
  }
  void setScaleStep(DWORD axis, double minor, double major) { m_wndChart.setAxisSteps(axis, minor, major); }
  void getScaleStep(DWORD axis, double& minor, double& major) const {
    m_wndChart.scale().getScaleStep(AXIS(axis), minor, major);
  }
  void setAxisFormatString(DWORD axis, const CString& format) { m_wndChart.setAxisFormatString(axis, format); }
  CString getAxisFormatString(DWORD axis) const { return m_wndChart.scale().getAxisFormatString(AXIS(axis)); }

  // Adds a series (and its legend item); its index.
  int addDataSeries(const CString& caption, COLORREF colour, int lineWeight, DWORD bandColour);
  // Raises the invalid-argument exception for an index out of range.
  CDataSeries* getDataSeries(int index) const { return m_wndChart.data().getDataSeries(index); }
  int getDataSeriesCount() const { return m_wndChart.data().getCount(); }
  // Adds a copy of the point; the data-removed flag (a strip series dropped its oldest point).
  BOOL addDataPoint(const CDataPoint* point, int series);
  // Empties the series and the legend.
  void purge() {
    m_wndChart.data().purge();
    m_legend.purge();
  }
  void setChartType(int type);
  int getChartType() const { return m_chartType; }
  int getLegendItemCount() const { return m_legend.getSeriesItemCount(); }
  int getLegendPointCount() const { return m_legend.getPointItemCount(); }

  // Writes header, chart, legend and footer as a BMP file of the client
  // size: 1 written, 0 not (then no file is left).
  int exportBMPToFile(const CString* fileName);
  // Asks for a printer and prints the chart on one page, half an inch inside every edge.
  void print();
  // Draws the whole chart into the area of a context (laid out there).
  void draw(CDC& dc, const CRect& area);
  // Writes the chart as a .png, .bmp or .svg picture of the window's size; false with the reason.
  BOOL exportToFile(const CString& path, CString* error = nullptr);

  // Rounding to one significant digit, down or up, for the automatic scale.
  static double roundScaleValue(double v, bool up);

  void DescribeItems(std::vector<CString>& lines) const override;

  // ---- internal
  void _recalculateAllWindows(const CRect* area = nullptr);
  const CRect& getHeaderRect() const { return m_headerRect; }
  const CRect& getFooterRect() const { return m_footerRect; }
  const CRect& getLegendRect() const { return m_legendRect; }
  const CRect& getChartRect() const { return m_chartRect; }
  int beginPrint(CRect& area);
  void printWindows(const CRect& area);
  void endPrint();

  CTitleWnd m_header;
  CTitleWnd m_footer;
  CLegendWnd m_legend;
  CChartWnd m_wndChart;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnPaint();
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg LRESULT OnChartUpdate(WPARAM, LPARAM);
  afx_msg LRESULT OnPopupText(WPARAM, LPARAM);
  afx_msg LRESULT OnPointDblClk(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void setAxisStyle(DWORD axis, DWORD style);
  void autoScale(DWORD style);
  void setDepthAndRotation(BYTE depth, double rotation);
  void recalculateLegend(const CRect& r);
  void recalculateHeader(const CRect& r);
  void recalculateFooter(const CRect& r);
  void recalculateChart(const CRect& r);
  // Header, chart, legend and footer rendered into a bitmap of the client size.
  bool renderBitmap(CBitmap& bitmap, CSize& size);
  void drawWindowsInto(CMemDC& dc, const CRect& area);

  CRect m_headerRect, m_footerRect, m_legendRect, m_chartRect;
  int m_chartType = CHART_TYPE_LINE;
  int m_showHeader = 1, m_showFooter = 1, m_showLegend = 1;
  CHART_WINDOW_POSITION m_legendPosition = CHART_WINDOW_BOTTOM;
  CMemDC* m_printContext = nullptr;
  CDC* m_printerDC = nullptr;
  CFont m_printFont;
  Font m_fonts[6];
};
