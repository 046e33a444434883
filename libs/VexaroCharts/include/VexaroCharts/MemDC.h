// The drawing context of every chart window: an own memory context with a
// bitmap (double buffering), or a borrowed one around someone else's context
// (printing, export). Its drawing operations add an X and Y offset to every
// coordinate, so that a window draws itself at its place on a page.
#pragma once

#include <afxwin.h>

class CMemDC : public CDC {
 public:
  // Borrowed: the caller attaches an existing context (Attach).
  CMemDC();
  // Own: a memory context compatible with the source; with both a rectangle
  // and a bitmap object, a bitmap of the rectangle's size is made into that
  // object (which must outlive the context) and selected.
  CMemDC(CDC* pSource, const CRect* pRect, CBitmap* pBitmap);
  ~CMemDC() override;
  CMemDC(const CMemDC&) = delete;
  CMemDC& operator=(const CMemDC&) = delete;

  BOOL isBorrowed() const { return m_borrowed; }
  void setOffset(int x, int y) {
    m_xOffset = x;
    m_yOffset = y;
  }
  int getXOffset() const { return m_xOffset; }
  int getYOffset() const { return m_yOffset; }

  CPen* SelectObject(CPen* pPen) { return CDC::SelectObject(pPen); }
  CBrush* SelectObject(CBrush* pBrush) { return CDC::SelectObject(pBrush); }
  CBitmap* SelectObject(CBitmap* pBitmap) { return CDC::SelectObject(pBitmap); }
  // None while borrowed: the owner's font stays.
  CFont* SelectObject(CFont* pFont);

  CPoint MoveTo(int x, int y) { return CDC::MoveTo(x + m_xOffset, y + m_yOffset); }
  BOOL LineTo(int x, int y) { return CDC::LineTo(x + m_xOffset, y + m_yOffset); }
  BOOL TextOut(int x, int y, const CString& str) { return CDC::TextOut(x + m_xOffset, y + m_yOffset, str); }
  BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount) {
    return CDC::TextOut(x + m_xOffset, y + m_yOffset, lpszString, nCount);
  }
  // The measuring format (DT_CALCRECT alone) leaves the rectangle unmoved.
  int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
  int DrawText(const CString& str, LPRECT lpRect, UINT nFormat) {
    return DrawText(str.GetString(), str.GetLength(), lpRect, nFormat);
  }
  // Width and height of the text in the current font.
  CSize measureText(const CString& str) const { return GetTextExtent(str); }
  void FillSolidRect(LPCRECT lpRect, COLORREF clr);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
    CDC::FillSolidRect(x + m_xOffset, y + m_yOffset, cx, cy, clr);
  }
  // The region is moved by the offsets (and stays moved) and filled.
  BOOL FillRgn(CRgn* pRgn, CBrush* pBrush);
  BOOL Polygon(const POINT* lpPoints, int nCount);
  BOOL Polyline(const POINT* lpPoints, int nCount);
  BOOL Ellipse(int x1, int y1, int x2, int y2) {
    return CDC::Ellipse(x1 + m_xOffset, y1 + m_yOffset, x2 + m_xOffset, y2 + m_yOffset);
  }
  BOOL Pie(LPCRECT lpRect, POINT ptStart, POINT ptEnd);
  BOOL DrawIcon(int x, int y, HICON hIcon) { return CDC::DrawIcon(x + m_xOffset, y + m_yOffset, hIcon); }
  BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
    return CDC::BitBlt(x + m_xOffset, y + m_yOffset, nWidth, nHeight, pSrcDC, xSrc, ySrc, dwRop);
  }
  BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth, int nSrcHeight,
                  DWORD dwRop) {
    return CDC::StretchBlt(x + m_xOffset, y + m_yOffset, nWidth, nHeight, pSrcDC, xSrc, ySrc, nSrcWidth, nSrcHeight,
                           dwRop);
  }
  static CRect offsetRect(const CRect& rect, int dx, int dy) {
    CRect r(rect);
    r.OffsetRect(dx, dy);
    return r;
  }

 private:
  COLORREF m_savedBkColor = 0xFFFFFF;
  COLORREF m_savedTextColor = 0;
  CPen* m_savedPen = nullptr;
  CBrush* m_savedBrush = nullptr;
  CFont* m_savedFont = nullptr;
  CBitmap* m_savedBitmap = nullptr;
  BOOL m_borrowed = TRUE;
  int m_xOffset = 0;
  int m_yOffset = 0;
};

// A context for measuring text as it will be drawn (a memory context on a
// one-pixel bitmap): window contexts of this headless model measure with an
// estimate only.
class CMeasureDC : public CMemDC {
 public:
  CMeasureDC();

 private:
  CBitmap m_bitmap;
};
