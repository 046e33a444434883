// The offset drawing context of the chart windows.
#include "VexaroCharts/MemDC.h"

#include <vector>

CMemDC::CMemDC() = default;

CMemDC::CMemDC(CDC* pSource, const CRect* pRect, CBitmap* pBitmap) : m_borrowed(FALSE) {
  CreateCompatibleDC(pSource);
  m_savedBkColor = GetBkColor();
  m_savedTextColor = GetTextColor();
  m_savedPen = GetCurrentPen();
  m_savedBrush = GetCurrentBrush();
  m_savedFont = GetCurrentFont();
  m_savedBitmap = GetCurrentBitmap();
  if (pRect && pBitmap) {
    pBitmap->DeleteObject();
    if (pBitmap->CreateCompatibleBitmap(pSource, pRect->Width(), pRect->Height())) CDC::SelectObject(pBitmap);
  }
}

CMemDC::~CMemDC() {
  if (m_borrowed) {
    Detach();
    return;
  }
  SetBkColor(m_savedBkColor);
  SetTextColor(m_savedTextColor);
  CDC::SelectObject(m_savedPen);
  CDC::SelectObject(m_savedBrush);
  CDC::SelectObject(m_savedFont);
  CDC::SelectObject(m_savedBitmap);
  DeleteDC();
}

CFont* CMemDC::SelectObject(CFont* pFont) {
  if (m_borrowed) return nullptr;
  return CDC::SelectObject(pFont);
}

int CMemDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
  if (nFormat == DT_CALCRECT || !lpRect) return CDC::DrawText(lpszString, nCount, lpRect, nFormat);
  CRect r = offsetRect(*lpRect, m_xOffset, m_yOffset);
  return CDC::DrawText(lpszString, nCount, &r, nFormat);
}

void CMemDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
  if (!lpRect) return;
  const CRect r = offsetRect(*lpRect, m_xOffset, m_yOffset);
  CDC::FillSolidRect(&r, clr);
}

BOOL CMemDC::FillRgn(CRgn* pRgn, CBrush* pBrush) {
  if (!pRgn) return FALSE;
  pRgn->OffsetRgn(m_xOffset, m_yOffset);
  return CDC::FillRgn(pRgn, pBrush);
}

namespace {

std::vector<POINT> Moved(const POINT* points, int count, int dx, int dy) {
  std::vector<POINT> out;
  if (!points || count <= 0) return out;
  out.assign(points, points + count);
  for (POINT& p : out) {
    p.x += dx;
    p.y += dy;
  }
  return out;
}

}  // namespace

BOOL CMemDC::Polygon(const POINT* lpPoints, int nCount) {
  const std::vector<POINT> p = Moved(lpPoints, nCount, m_xOffset, m_yOffset);
  return CDC::Polygon(p.data(), int(p.size()));
}

BOOL CMemDC::Polyline(const POINT* lpPoints, int nCount) {
  const std::vector<POINT> p = Moved(lpPoints, nCount, m_xOffset, m_yOffset);
  return CDC::Polyline(p.data(), int(p.size()));
}

BOOL CMemDC::Pie(LPCRECT lpRect, POINT ptStart, POINT ptEnd) {
  if (!lpRect) return FALSE;
  const CRect r = offsetRect(*lpRect, m_xOffset, m_yOffset);
  return CDC::Pie(&r, POINT{ptStart.x + m_xOffset, ptStart.y + m_yOffset},
                  POINT{ptEnd.x + m_xOffset, ptEnd.y + m_yOffset});
}

CMeasureDC::CMeasureDC() : CMemDC(nullptr, nullptr, nullptr) {
  if (m_bitmap.CreateCompatibleBitmap(nullptr, 1, 1)) CDC::SelectObject(&m_bitmap);
}
