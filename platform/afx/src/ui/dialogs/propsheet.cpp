// The feature pack's property sheet: in the list look the page captions in
// a list at the left, the tab control hidden and the pages beside the list.
#include "afx/ui/propsheet.h"

IMPLEMENT_DYNAMIC(CMFCPropertySheet, CPropertySheet)

void CMFCPropertySheet::SetLook(PropSheetLook look, int nNavControlWidth) {
  m_look = look;
  m_navWidth = nNavControlWidth > 0 ? nNavControlWidth : 100;
}

CListBox* CMFCPropertySheet::GetNavigationList() const {
  return m_list.GetSafeHwnd() ? const_cast<CListBox*>(&m_list) : nullptr;
}

BOOL CMFCPropertySheet::OnInitDialog() {
  const BOOL result = CPropertySheet::OnInitDialog();
  CTabCtrl* tab = GetTabControl();
  if (m_look != PropSheetLook_List || !tab) return result;
  // The sheet grows by the list and its gap; what it holds moves right.
  const int shift = m_navWidth + 4;
  CRect sheet;
  GetWindowRect(&sheet);
  SetWindowPos(nullptr, sheet.left - shift / 2, sheet.top, sheet.Width() + shift, sheet.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
  CRect tr;
  tab->GetWindowRect(&tr);
  ScreenToClient(&tr);
  for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
    CRect cr;
    child->GetWindowRect(&cr);
    ScreenToClient(&cr);
    child->SetWindowPos(nullptr, cr.left + shift, cr.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  tab->ShowWindow(SW_HIDE);
  m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LBS_NOTIFY,
                CRect(tr.left, tr.top, tr.left + m_navWidth, tr.bottom), this, kNavigationList);
  for (int i = 0; i < GetPageCount(); ++i) m_list.AddString(GetPage(i)->GetPageCaption());
  const int active = GetActiveIndex();
  m_list.SetCurSel(active >= 0 && active < GetPageCount() ? active : 0);
  return result;
}

BOOL CMFCPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kNavigationList && HIWORD(wParam) == LBN_SELCHANGE && m_list.GetSafeHwnd()) {
    const int chosen = m_list.GetCurSel();
    // A page that refuses to be left keeps the list on it.
    if (chosen >= 0 && !SetActivePage(chosen)) m_list.SetCurSel(GetActiveIndex());
    return TRUE;
  }
  return CPropertySheet::OnCommand(wParam, lParam);
}
