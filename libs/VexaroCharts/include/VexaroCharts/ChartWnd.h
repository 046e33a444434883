// The windows of a chart: the common base (rectangle, colours, one font, a
// printing context), the title and pop-up windows, and the plot window that
// owns the scale, the data and the value pop-up and draws them off screen.
#pragma once

#include <afxwin.h>

#include "VexaroCharts/2DScale.h"
#include "VexaroCharts/DataSeries.h"
#include "VexaroCharts/MemDC.h"

class vxUnitSetting;

// Messages of the chart windows to their parents.
constexpr UINT CHART_MSG_POPUP_TEXT = 0x07F2;    // (CDataPoint*, CString* text)
constexpr UINT CHART_MSG_POINT_DBLCLK = 0x07F3;  // (CDataPoint*, 0)
constexpr UINT CHART_MSG_UPDATE = 0x0BD0;        // after a rotation step

class CChartWndBase : public CWnd {
 public:
  CChartWndBase();
  ~CChartWndBase() override;

  virtual CMemDC* setPrintContext(CMemDC* pDC);
  virtual void setWindowRect(const CRect* pRect);
  // Size in points, face (cut to 31 characters), style bits 0x1 bold, 0x2
  // italic, 0x4 underlined.
  virtual BOOL setFont(BYTE size, const wchar_t* face, BYTE style);
  virtual COLORREF setTextColor(COLORREF c);
  virtual COLORREF getTextColor() const { return m_textColor; }
  virtual COLORREF setBkColor(COLORREF c);
  virtual COLORREF getBkColor() const { return m_bkColor; }
  virtual void drawToContext(CMemDC* pDC) { (void)pDC; }
  virtual CFont* getFont() const { return m_font; }
  virtual int getTextHeight();
  virtual BYTE getFontSize() const { return m_fontSize; }
  virtual CString getFontFace() const { return m_fontFace; }
  BYTE getFontStyle() const { return m_fontStyle; }
  CMemDC* getPrintContext() const { return m_printContext; }
  const CRect& getWindowRect() const { return m_rect; }

 protected:
  // Makes font anew (a point font for a context of the window).
  BOOL makeFont(CFont*& font, BYTE size, const wchar_t* face, BYTE style, bool turned,
                bool underlineFromItalic = false);
  void sendToParent(UINT message, UINT nFlags, CPoint point);
  // The paint handler's work: draws the window through a memory context of its
  // client area and copies it to the screen; nothing while a print context is
  // set, unless asked.
  void paintBuffered(bool evenWhilePrinting = false);

  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

  CRect m_rect;
  COLORREF m_bkColor = 0;
  COLORREF m_textColor = 0;
  CFont* m_font = nullptr;
  BYTE m_fontSize = 0;
  CString m_fontFace;
  BYTE m_fontStyle = 0;
  CMemDC* m_printContext = nullptr;
};

// Up to three single-line texts side by side: left, centre and right.
class CTitleWnd : public CChartWndBase {
 public:
  CTitleWnd() = default;
  ~CTitleWnd() override = default;
  // Positions 2, 3, 4 (left, centre, right); other positions are ignored.
  void setText(int position, const CString& text);
  CString getText(int position) const;
  void drawToContext(CMemDC* pDC) override;

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  CString m_left, m_centre, m_right;
};

// A small framed window with one centred text.
class CPopupWindow : public CChartWndBase {
 public:
  CPopupWindow() = default;
  ~CPopupWindow() override = default;
  // Sizes the window to the text and makes it the window text.
  void setText(const CString& text);
  void drawToContext(CMemDC* pDC) override;

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()
};

class CChartWnd : public CChartWndBase {
 public:
  CChartWnd();
  ~CChartWnd() override;

  void setAxisText(DWORD axis, const CString& text) { m_scale.setAxisText(AXIS(axis), text); }
  CString getAxisText(DWORD axis) const { return m_scale.getAxisText(AXIS(axis)); }
  vxUnitSetting* getUnitSetting(DWORD axis) const { return m_scale.getUnitSetting(AXIS(axis)); }
  // Each unit given (not null) is set in the data series and in the scale.
  void setUnitSetting(vxUnitSetting* x, vxUnitSetting* y);
  void setAxisFormatString(DWORD axis, CString format) { m_scale.setAxisFormatString(AXIS(axis), format); }

  BOOL setFont(BYTE size, const wchar_t* face, BYTE style) override;
  COLORREF setBkColor(COLORREF c) override;
  void drawToContext(CMemDC* pDC) override;

  // ---- used by the chart control
  void setAxisRange(DWORD axis, double& min, double& max);
  void setAxisSteps(DWORD axis, double minor, double major) { m_scale.setScaleStep(AXIS(axis), minor, major); }
  void setChartType(int type);
  int getChartType() const { return m_chartType; }
  BOOL setYTitleFont(BYTE size, const wchar_t* face, BYTE style);
  BOOL setLabelFont(BYTE size, const wchar_t* face, BYTE style);
  void setStyleWord(DWORD style) { m_style = style; }
  DWORD getStyleWord() const { return m_style; }
  void setGridOnTop(int onTop) { m_gridOnTop = onTop; }
  int getGridOnTop() const { return m_gridOnTop; }
  C2DScale& scale() { return m_scale; }
  const C2DScale& scale() const { return m_scale; }
  CDataSeriesArray& data() { return m_data; }
  const CDataSeriesArray& data() const { return m_data; }
  CPopupWindow& popup() { return m_popup; }
  CDataPoint* getCurrentPoint() const { return m_currentPoint; }
  CDataPoint* hitTest(CPoint point) const;
  int getStripPosition() const { return m_stripPosition; }
  const CRect& getPlotRect() const { return m_plotRect; }
  // Where the pop-up of a point with the hit rectangle goes (style word,
  // chart type, pop-up size and the client size).
  static CPoint popupPlace(DWORD style, int chartType, const CRect& hit, CSize popup, CSize client);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  // Background, grid, data and axes into the context in the rectangle.
  void drawLayers(CMemDC* dc, CRect& rect, bool screen);
  void keepImages(CMemDC& mem, const CRect& client);

  CDataSeriesArray m_data;
  C2DScale m_scale;
  CFont* m_yTitleFont = nullptr;
  CFont* m_labelFont = nullptr;
  int m_dragging = 0;
  int m_dragX = 0, m_dragY = 0;
  double m_dragStart[2] = {0, 0};
  DWORD m_style = 0x140;
  int m_chartType = 0;
  int m_gridOnTop = 0;
  CPopupWindow m_popup;
  CDataPoint* m_currentPoint = nullptr;
  CBitmap m_plotImage;
  CBitmap m_windowImage;
  int m_stripPosition = 0;
  int m_stripStep = 0;
  CRect m_plotRect;
};
