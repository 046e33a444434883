// Tabs at the top or the bottom, a flat frame, extra buttons.
#include "afx/ui/tabctrl.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CMFCTabButton, CButton)
IMPLEMENT_DYNAMIC(CMFCTabCtrl, CMFCBaseTabCtrl)
BEGIN_MESSAGE_MAP(CMFCTabCtrl, CMFCBaseTabCtrl)
ON_WM_SIZE()
END_MESSAGE_MAP()

void CMFCTabButton::Click() {
  if (!GetSafeHwnd() || !IsWindowEnabled()) return;
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, GetDlgCtrlID(), reinterpret_cast<LPARAM>(m_hWnd));
}

BOOL CMFCTabCtrl::Create(Style style, const RECT& rect, CWnd* pParentWnd, UINT nID, Location location, BOOL) {
  m_style = style;
  m_location = location;
  if (!CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, pParentWnd, nID)) return FALSE;
  RecalcLayout();
  return TRUE;
}

BOOL CMFCTabCtrl::SetActiveTab(int iTab) {
  if (!CMFCBaseTabCtrl::SetActiveTab(iTab)) return FALSE;
  FireChangeActiveTab(iTab);
  return TRUE;
}

CRect CMFCTabCtrl::GetTabArea() const {
  CRect r(0, 0, 0, 0);
  if (GetSafeHwnd()) GetClientRect(&r);
  if (m_location == LOCATION_BOTTOM)
    r.top = std::max(r.top, r.bottom - GetTabsHeight());
  else
    r.bottom = std::min(r.bottom, r.top + GetTabsHeight());
  return r;
}

CRect CMFCTabCtrl::GetWndArea() const {
  CRect r(0, 0, 0, 0);
  if (GetSafeHwnd()) GetClientRect(&r);
  const CRect tabs = GetTabArea();
  if (m_location == LOCATION_BOTTOM)
    r.bottom = tabs.top;
  else
    r.top = tabs.bottom;
  return r;
}

void CMFCTabCtrl::RecalcLayout() {
  if (!GetSafeHwnd()) return;
  const CRect area = GetWndArea(), tabs = GetTabArea();
  int x = tabs.left;
  for (size_t i = 0; i < m_tabs.size(); ++i) {
    Tab& t = m_tabs[i];
    t.rect = t.visible ? CRect(x, tabs.top, x + 12 + 7 * t.label.GetLength(), tabs.bottom) : CRect();
    if (t.visible) x = t.rect.right;
    if (t.wnd && t.wnd->GetSafeHwnd()) {
      t.wnd->MoveWindow(&area);
      t.wnd->ShowWindow(static_cast<int>(i) == m_iActiveTab ? SW_SHOW : SW_HIDE);
    }
  }
  int right = tabs.right;
  for (CMFCTabButton* b : m_extra) {
    if (!b || !b->GetSafeHwnd()) continue;
    const int h = tabs.Height();
    b->MoveWindow(right - h, tabs.top, h, h);
    right -= h;
  }
}

void CMFCTabCtrl::OnSize(UINT, int, int) { RecalcLayout(); }
