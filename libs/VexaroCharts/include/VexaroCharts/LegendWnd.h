// The legend of a chart: one item per series or per point of a series, each
// a coloured symbol and a text, laid out in rows (top, bottom) or columns
// (left, right), hidden when it would take too much of the room it is given.
#pragma once

#include <afxwin.h>

#include <vector>

#include "VexaroCharts/ChartWnd.h"

class CDataSeries;

// The symbol of a legend item: a square, circle, triangle, diamond or cross,
// with an optional line through it.
class CShape : public CWnd {
 public:
  enum Kind : BYTE { SQUARE = 0, CIRCLE = 1, TRIANGLE = 2, DIAMOND = 3, CROSS = 4 };
  enum LineStyle : BYTE {
    LINE_NONE = 5,
    LINE_SOLID = 6,
    LINE_DASH = 7,
    LINE_DOT = 8,
    LINE_DASHDOT = 9,
    LINE_DASHDOTDOT = 10
  };
  CShape() = default;
  ~CShape() override = default;
  void drawToContext(CMemDC* pDC, const CRect& client);

  COLORREF m_fillColor = 0x0000FF;
  COLORREF m_outlineColor = 0x00FFFF;
  COLORREF m_bkColor = ::GetSysColor(COLOR_BTNFACE);
  BYTE m_kind = SQUARE;
  BYTE m_lineStyle = LINE_NONE;
  CMemDC* m_printContext = nullptr;

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()
};

class CLegendText : public CChartWndBase {
 public:
  CLegendText();
  ~CLegendText() override;
  // Creates nothing: items come into being through createItem.
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, void* pContext = nullptr) override;
  virtual BOOL createItem(const CString& text, DWORD style, const CRect& rect, CWnd* parent, UINT id);
  CMemDC* setPrintContext(CMemDC* pDC) override;
  // The font of an item: underlined with bit 0x1 or 0x2, italic with 0x2.
  BOOL setFont(BYTE size, const wchar_t* face, BYTE style) override;
  COLORREF setTextColor(COLORREF c) override;
  void drawToContext(CMemDC* pDC) override;
  void setItemColor(COLORREF c);
  COLORREF getItemColor() const { return m_itemColor; }
  void setOutlineColor(COLORREF c);
  void setItemBkColor(COLORREF c);
  // Measures the text (with the context, or one of the item's own).
  void measure(CMemDC* pDC = nullptr);
  const CString& getText() const { return m_text; }
  const CRect& getTextRect() const { return m_textRect; }
  CShape& symbol() { return m_symbol; }

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  int gap(int textHeight) const { return m_printContext ? textHeight / 4 : 5; }
  CString m_text;
  CShape m_symbol;
  CRect m_textRect;
  COLORREF m_itemColor = 0x0000FF;
  COLORREF m_outlineColor = 0x00FFFF;
  COLORREF m_itemTextColor = 0;
  COLORREF m_itemBkColor;
  BOOL m_created = FALSE;
};

class CLegendWnd : public CChartWndBase {
 public:
  CLegendWnd() = default;
  ~CLegendWnd() override;

  void addSeriesItem(const CString& text, COLORREF colour);
  void removeSeriesItem(int index);
  void AddPointItem(const CString& text, COLORREF colour);
  void removePointItem(int index);
  void purgePointArray();
  void purge();
  void showPointLegend(const CDataSeries* series);
  void showSeriesLegend() { m_pointLegend = 0; }
  int showSeriesLegendActive() const { return m_pointLegend; }
  void setLegendPosition(int position) { m_position = position; }
  int getLegendPosition() const { return m_position; }
  void setAutoHide(BYTE widthPercent, BYTE heightPercent);
  void getAutoHide(BYTE& widthPercent, BYTE& heightPercent) const;
  void setInitialWindowSize(const CRect* pRect) { setWindowRect(pRect); }
  int getWindowMaxWidth() const;
  int getWindowMaxHeight() const;
  void getMinimumWindowRect(CRect* pRect);
  void getMinimumWindowRect(CRect& rect) { getMinimumWindowRect(&rect); }
  int getSeriesItemCount() const { return static_cast<int>(m_seriesItems.size()); }
  int getPointItemCount() const { return static_cast<int>(m_pointItems.size()); }
  CLegendText* getItem(bool point, int index) const;

  CMemDC* setPrintContext(CMemDC* pDC) override;
  BOOL setFont(BYTE size, const wchar_t* face, BYTE style) override;
  COLORREF setBkColor(COLORREF c) override;
  void drawToContext(CMemDC* pDC) override;
  virtual void setItemTextColor(COLORREF c);
  virtual void setSeriesItemColor(COLORREF c, int index);
  virtual COLORREF getSeriesItemColor(int index) const;
  virtual void setPointItemColor(COLORREF c, int index);
  virtual COLORREF getPointItemColor(int index) const;

  // The k search of the layout: rows and columns of n items W x H with gaps
  // in the available extent; columns for the side positions. The block size.
  static CSize blockSize(int n, int W, int H, int available, bool columns, int* rows = nullptr, int* cols = nullptr);

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  CLegendText* createItem(const CString& text, COLORREF colour);
  const std::vector<CLegendText*>& shown() const { return m_pointLegend ? m_pointItems : m_seriesItems; }
  int shownCount() const;

  std::vector<CLegendText*> m_pointItems;
  std::vector<CLegendText*> m_seriesItems;
  int m_pointLegend = 1;
  BYTE m_legendFontSize = 0;
  CString m_legendFontFace;
  int m_position = 1;
  UINT m_autoHideWidth = 100;
  UINT m_autoHideHeight = 100;
};
