// The two-axis scale of a chart window: value ranges stored shifted by an
// axis offset (the Y range starts at 0, the X range not below 0), steps,
// styles, pens, fonts and titles; the mapping of values to pixels, the tick
// walks and label texts, and the drawing of walls, titles, labels, grid,
// tick marks and axis lines.
#pragma once

#include <afxwin.h>

#include <vector>

#include "VexaroCharts/MemDC.h"

class vxUnitSetting;

// Axis selectors of the scale.
enum AXIS : DWORD { X_AXIS = 0x10000000, Y_AXIS = 0x20000000 };

// The common style in C2DScale::setStyle and getStyle.
constexpr DWORD SCALE_COMMON_STYLE = 0x80000000u;

class C2DScale {
 public:
  C2DScale(int a = 1, int b = 1);
  virtual ~C2DScale();
  C2DScale(const C2DScale&) = delete;
  C2DScale& operator=(const C2DScale&) = delete;

  // Stores the range shifted by the axis offset and writes the shifted range back.
  void setAxisScale(AXIS axis, double& min, double& max);
  void getAxisScale(AXIS axis, double& min, double& max) const;
  double getAxisOffset(AXIS axis) const { return axis == X_AXIS ? m_xOffset : m_yOffset; }
  void setScaleStep(AXIS axis, double minor, double major);
  void getScaleStep(AXIS axis, double& minor, double& major) const;
  void setStyle(DWORD style);
  void clearStyle(DWORD style);
  DWORD getStyle(DWORD selector) const;
  void setAxisText(AXIS axis, const CString& text);
  CString getAxisText(AXIS axis) const;
  void setAxisFormatString(AXIS axis, const CString& format);
  CString getAxisFormatString(AXIS axis) const;
  void setUnitSetting(AXIS axis, vxUnitSetting* unit);
  vxUnitSetting* getUnitSetting(AXIS axis) const;
  void setTextColor(COLORREF c) { m_textColor = c; }
  COLORREF getTextColor() const { return m_textColor; }
  void setLineColor1(COLORREF c);
  void setLineColor2(COLORREF c);
  void setLineWeight1(int w);
  void setLineWeight2(int w);
  COLORREF getLineColor1() const { return m_lineColor1; }
  COLORREF getLineColor2() const { return m_lineColor2; }
  int getLineWeight1() const { return m_lineWeight1; }
  int getLineWeight2() const { return m_lineWeight2; }
  void setChartFillColor(COLORREF c) { m_chartFillColor = c; }
  COLORREF getChartFillColor() const { return m_chartFillColor; }
  void setLabelBkColor(COLORREF c) { m_labelBkColor = c; }
  COLORREF getLabelBkColor() const { return m_labelBkColor; }
  void setDepth(BYTE depth) { m_depth = depth; }
  BYTE getDepth() const { return m_depth; }
  void setHorzRotation(double r) { m_horzRotation = r; }
  double getHorzRotation() const { return m_horzRotation; }
  void setVertRotation(double r) { m_vertRotation = r; }
  double getVertRotation() const { return m_vertRotation; }
  void notifyRemovedDataPoint(int removed) { m_removedPoint = removed; }
  int hasVerticalScalingChanged() const;
  CRect* getRect() const { return m_plot; }
  void setFonts(CFont* label, CFont* yTitle, CFont* xTitle) {
    m_labelFont = label;
    m_yTitleFont = yTitle;
    m_xTitleFont = xTitle;
  }
  CFont* getLabelFont() const { return m_labelFont; }

  // Layout, walls and labels; the rectangle is shrunk to the plot area.
  void drawBackground(CMemDC* pDC, CRect* pRect);
  void drawGrid(CMemDC* pDC);
  void drawAxis(CMemDC* pDC);
  // Ends the drawing: the plot rectangle is kept as a copy, the context let go.
  void endDrawing();

  // ---- used by the series drawing and the chart window
  int valueToX(double v) const;
  int valueToY(double v) const;
  int getDepthOffset(AXIS axis) const;
  int getHorzDepth() const;
  int getVertDepth() const;
  // Appends the walk of kind 0 (labels), 1 (tick marks) or 2 (grid lines).
  void computeTicks(AXIS axis, std::vector<double>& out, int kind) const;
  void formatTickLabels(AXIS axis, const std::vector<double>& values, std::vector<CString>& texts) const;
  CString formatAxisValue(AXIS axis, double v) const;
  int xLabelTop(int textHeight) const;
  void drawXLabel(CRect& last, double v, const CString& text, int shift, int top);
  void drawXTickLabels(CRect& last, const std::vector<double>& values, const std::vector<CString>& texts);
  void drawCategoryLabels(const CRect& last, const std::vector<double>& values, const std::vector<CString>& texts);
  double getLabelStep(AXIS axis) const { return axis == X_AXIS ? m_xLabelStep : m_yLabelStep; }
  bool isTimeAxis() const { return (m_commonStyle & 0x300) != 0; }
  // The bound of every tick walk.
  static constexpr int kMaxTicks = 10000;

 private:
  void makePen(CPen& pen, COLORREF colour, int weight);
  void layout();
  void drawTitles();
  void drawWalls();
  void drawLabels();
  CString formatNumber(const CString& format, double v) const;
  // The column an X label of the (shifted) value is centred on.
  int labelPosition(double v) const { return valueToX(v); }

  CFont* m_labelFont = nullptr;
  CFont* m_yTitleFont = nullptr;
  CFont* m_xTitleFont = nullptr;
  CString m_xTitle, m_yTitle;
  CString m_xFormat = L"%f", m_yFormat = L"%f";
  double m_xMin = 0, m_xMax = 10, m_yMin = 0, m_yMax = 10;
  double m_prevYMin = 0, m_prevYMax = 10;
  double m_xOffset = 0, m_yOffset = 0;
  double m_xMinor = 1, m_xMajor = 5, m_xLabelStep = 5;
  double m_yMinor = 1, m_yMajor = 5, m_yLabelStep = 5;
  DWORD m_xStyle = 0xB9, m_yStyle = 0x4B9, m_commonStyle = 0;
  CMemDC* m_dc = nullptr;
  CPen m_axisPen, m_gridPen;
  CRect* m_plot = nullptr;
  CRect m_keptPlot;
  CRect m_area;
  COLORREF m_lineColor1 = 0, m_lineColor2 = 0x808080, m_textColor = 0;
  int m_lineWeight1 = 1, m_lineWeight2 = 1;
  COLORREF m_chartFillColor = 0xFFFFFF;
  COLORREF m_labelBkColor = 0xFFFFFF;
  BYTE m_depth = 30;
  double m_horzRotation = 30, m_vertRotation = 30;
  int m_removedPoint = 0;
  vxUnitSetting* m_xUnit = nullptr;
  vxUnitSetting* m_yUnit = nullptr;
  // The layout's measures of the drawing in progress.
  int m_wX = 0, m_wY = 0, m_hX = 0, m_hY = 0, m_yTitleRoom = 0;
};

// Each channel of the colour lowered by 30, not below 0.
COLORREF darkenColor(COLORREF c);
// Each channel halved.
COLORREF halveColor(COLORREF c);
