// The title windows (header and footer) and the value pop-up.
#include "VexaroCharts/ChartWnd.h"

// Draws up to three texts side by side on a plain strip, and one text in a small bevelled box that
// sizes itself to it. Both classes answer WM_PAINT through paintBuffered, while drawToContext does
// the drawing with the members' font and colours. The strip keeps its texts in members; the box
// keeps its text as the window text, so setText needs an existing window.
BEGIN_MESSAGE_MAP(CTitleWnd, CChartWndBase)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CTitleWnd::setText(int position, const CString& text) {
  // Positions other than 2, 3 and 4 are ignored here and read back as an empty string.
  if (position == 2) m_left = text;
  if (position == 3) m_centre = text;
  if (position == 4) m_right = text;
}

CString CTitleWnd::getText(int position) const {
  return position == 2 ? m_left : position == 3 ? m_centre : position == 4 ? m_right : CString();
}

void CTitleWnd::drawToContext(CMemDC* pDC) {
  if (!pDC) return;
  CRect client;
  GetClientRect(&client);
  m_rect = client;
  pDC->FillSolidRect(&m_rect, m_bkColor);
  CFont* old = m_font ? pDC->SelectObject(m_font) : nullptr;
  pDC->SetTextColor(m_textColor);
  const int w = m_rect.Width(), h = m_rect.Height();
  const CString* texts[3] = {&m_left, &m_centre, &m_right};
  for (int i = 0; i < 3; ++i) {
    if (texts[i]->IsEmpty()) continue;
    CRect r(0, 0, 0, 0);
    pDC->DrawText(*texts[i], &r, DT_CALCRECT);
    const int tw = r.Width(), th = r.Height();
    // With w = 300 and tw = 60 the left edges are 5, 120 and 235.
    const int dx = i == 0 ? 5 : i == 1 ? (w - tw) / 2 : w - tw - 5;
    r.OffsetRect(dx, (h - th - 10) / 2 + 5);
    pDC->DrawText(*texts[i], &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  }
  if (old) pDC->SelectObject(old);
}

void CTitleWnd::OnPaint() { paintBuffered(); }

// ---- pop-up

BEGIN_MESSAGE_MAP(CPopupWindow, CChartWndBase)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CPopupWindow::setText(const CString& text) {
  if (!GetSafeHwnd()) return;
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CMeasureDC dc;
  CFont* old = m_font ? dc.SelectObject(m_font) : nullptr;
  CRect r(0, 0, 0, 0);
  dc.DrawText(text, &r, DT_CALCRECT);
  if (old) dc.SelectObject(old);
  // The margin is added on each side: a text of 50 x 13 gives a window of 58 x 17.
  r.InflateRect(4, 2);
  SetWindowPos(nullptr, 0, 0, r.Width(), r.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowText(text);
}

void CPopupWindow::drawToContext(CMemDC* pDC) {
  CRect c;
  GetClientRect(&c);
  pDC->FillSolidRect(&c, m_bkColor);
  const COLORREF oldBk = pDC->SetBkColor(m_bkColor), oldText = pDC->SetTextColor(m_textColor);
  CFont* oldFont = m_font ? pDC->SelectObject(m_font) : nullptr;
  CString text;
  GetWindowText(text);
  CRect t = c;
  t.OffsetRect(0, 1);
  pDC->DrawText(text, &t, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
  CPen black(PS_SOLID, 1, RGB(0, 0, 0)), dark(PS_SOLID, 1, darkenColor(m_bkColor)),
      white(PS_SOLID, 1, RGB(255, 255, 255));
  CPen* oldPen = pDC->SelectObject(&black);
  pDC->MoveTo(c.left, c.bottom - 1);
  pDC->LineTo(c.right - 1, c.bottom - 1);
  // LineTo leaves out its end point, so aiming one pixel above the top still paints the corner.
  pDC->LineTo(c.right - 1, c.top - 1);
  pDC->SelectObject(&dark);
  pDC->MoveTo(c.right - 2, c.top + 1);
  pDC->LineTo(c.right - 2, c.bottom - 2);
  pDC->LineTo(c.left, c.bottom - 2);
  pDC->SelectObject(&white);
  pDC->MoveTo(c.left + 1, c.bottom - 3);
  pDC->LineTo(c.left + 1, c.top + 1);
  pDC->LineTo(c.right - 2, c.top + 1);
  // The local pens must be out of the context before their destructors delete them.
  pDC->SelectObject(oldPen);
  if (oldFont) pDC->SelectObject(oldFont);
  pDC->SetBkColor(oldBk);
  pDC->SetTextColor(oldText);
}

void CPopupWindow::OnPaint() { paintBuffered(true); }
