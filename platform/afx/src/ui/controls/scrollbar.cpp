#include "afx/ui/scrollbar.h"

#include "afx/ui/gdi.h"

#include <algorithm>
#include <cwchar>

IMPLEMENT_DYNAMIC(CScrollBarCtrl, CScrollBar)
BEGIN_MESSAGE_MAP(CScrollBarCtrl, CScrollBar)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CScrollBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  m_vertical = (dwStyle & SBS_VERT) != 0;
  return CWnd::Create(nullptr, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CScrollBarCtrl::SetScrollRange(int nMinPos, int nMaxPos, BOOL) {
  m_min = std::min(nMinPos, nMaxPos);
  m_max = std::max(nMinPos, nMaxPos);
  m_pos = std::clamp(m_pos, m_min, GetScrollLimit());
}

void CScrollBarCtrl::GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const {
  if (lpMinPos) *lpMinPos = m_min;
  if (lpMaxPos) *lpMaxPos = m_max;
}

void CScrollBarCtrl::SetPage(UINT nPage) {
  m_page = nPage;
  m_pos = std::clamp(m_pos, m_min, GetScrollLimit());
}

int CScrollBarCtrl::GetScrollLimit() const {
  if (m_page == 0) return m_max;
  const long long limit = static_cast<long long>(m_max) - static_cast<long long>(m_page) + 1;
  return static_cast<int>(std::max<long long>(m_min, limit));
}

int CScrollBarCtrl::SetScrollPos(int nPos, BOOL) {
  const int old = m_pos;
  m_pos = std::clamp(nPos, m_min, GetScrollLimit());
  return old;
}

void CScrollBarCtrl::UserScroll(UINT nSBCode, int nPos) {
  CWnd* owner = GetParent();
  if (!owner || !IsWindowEnabled()) return;
  const UINT message = m_vertical ? WM_VSCROLL : WM_HSCROLL;
  const int pos = std::clamp(nPos, m_min, GetScrollLimit());
  const WPARAM w =
      MAKEWPARAM(nSBCode, static_cast<WORD>(nSBCode == SB_THUMBTRACK || nSBCode == SB_THUMBPOSITION ? pos : 0));
  owner->SendMessage(message, w, reinterpret_cast<LPARAM>(GetSafeHwnd()));
  owner->SendMessage(message, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

BOOL CScrollBarCtrl::ApplyUserAction(const CUserAction& action, CString* pWhy) {
  auto refuse = [pWhy](const wchar_t* why) {
    if (pWhy) *pWhy = why;
    return FALSE;
  };
  if (!IsWindowEnabled()) return refuse(L"the scroll bar is disabled");
  switch (action.kind) {
    case CUserAction::Spin:
      for (int i = 0; i < std::abs(action.nDelta); ++i) UserScroll(action.nDelta < 0 ? SB_LINEUP : SB_LINEDOWN);
      return TRUE;
    case CUserAction::Key:
      switch (action.nKey) {
        case VK_PRIOR: UserScroll(SB_PAGEUP); return TRUE;
        case VK_NEXT: UserScroll(SB_PAGEDOWN); return TRUE;
        case VK_HOME: UserScroll(SB_TOP); return TRUE;
        case VK_END: UserScroll(SB_BOTTOM); return TRUE;
        default: return refuse(L"a scroll bar takes only page and end keys");
      }
    case CUserAction::EditCell: {
      wchar_t* end = nullptr;
      const long to = std::wcstol(action.text.GetString(), &end, 10);
      if (action.text.IsEmpty() || !end || *end) return refuse(L"the thumb needs a whole number");
      UserScroll(SB_THUMBTRACK, static_cast<int>(to));
      UserScroll(SB_THUMBPOSITION, static_cast<int>(to));
      return TRUE;
    }
    default: return refuse(L"a scroll bar is moved by steps, pages, ends or its thumb");
  }
}

void CScrollBarCtrl::DescribeItems(std::vector<CString>& lines) const {
  CString line;
  line.Format(L"%s %d..%d page %u at %d", m_vertical ? L"vertical" : L"horizontal", m_min, m_max, m_page, m_pos);
  lines.push_back(line);
}

CRect CScrollBarCtrl::ThumbRect() const {
  CRect client(0, 0, 0, 0);
  if (GetSafeHwnd()) GetClientRect(&client);
  const int length = m_vertical ? client.Height() : client.Width();
  const int thickness = m_vertical ? client.Width() : client.Height();
  const int track = length - 2 * thickness;
  if (track <= 0 || !CanScroll()) return CRect(0, 0, 0, 0);
  const double span = static_cast<double>(m_max) - m_min + 1;
  const double share = m_page ? std::min(1.0, m_page / span) : 0.0;
  const int size = std::max(thickness / 2, static_cast<int>(track * share));
  const double along = (static_cast<double>(m_pos) - m_min) / std::max(1.0, double(GetScrollLimit()) - m_min);
  const int start = thickness + static_cast<int>((track - size) * along);
  return m_vertical ? CRect(0, start, thickness, start + size) : CRect(start, 0, start + size, thickness);
}

void CScrollBarCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(client, RGB(240, 240, 240));
  const int t = m_vertical ? client.Width() : client.Height();
  const CRect first = m_vertical ? CRect(0, 0, t, t) : CRect(0, 0, t, t);
  const CRect last =
      m_vertical ? CRect(0, client.bottom - t, t, client.bottom) : CRect(client.right - t, 0, client.right, t);
  const COLORREF arrow = IsWindowEnabled() ? RGB(96, 96, 96) : RGB(191, 191, 191);
  for (const CRect& r : {first, last}) dc.FillSolidRect(r, RGB(225, 225, 225));
  // The arrows: small triangles of lines pointing out of the bar.
  for (int i = 0; i < t / 4; ++i) {
    const int c = t / 2, w = i;
    if (m_vertical) {
      dc.FillSolidRect(CRect(c - w, t / 3 + i, c + w + 1, t / 3 + i + 1), arrow);
      dc.FillSolidRect(CRect(c - w, last.bottom - t / 3 - i - 1, c + w + 1, last.bottom - t / 3 - i), arrow);
    } else {
      dc.FillSolidRect(CRect(t / 3 + i, c - w, t / 3 + i + 1, c + w + 1), arrow);
      dc.FillSolidRect(CRect(last.right - t / 3 - i - 1, c - w, last.right - t / 3 - i, c + w + 1), arrow);
    }
  }
  const CRect thumb = ThumbRect();
  if (!thumb.IsRectEmpty()) dc.FillSolidRect(thumb, RGB(192, 192, 192));
}
