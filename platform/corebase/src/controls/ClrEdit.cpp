#include "corebase/ClrEdit.h"

IMPLEMENT_DYNAMIC(CClrEdit, CEdit)

void CClrEdit::SetTextColor(COLORREF color, BOOL bRedraw) {
  m_text = color;
  if (bRedraw && GetSafeHwnd()) Invalidate();
}

COLORREF CClrEdit::GetTextColor() const { return m_text == CLR_INVALID ? GetSysColor(COLOR_WINDOWTEXT) : m_text; }

BOOL CClrEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if ((message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC) && m_text != CLR_INVALID && wParam) {
    if (CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam))) dc->SetTextColor(m_text);
    return FALSE;  // the parent's brush stays
  }
  return CEdit::OnChildNotify(message, wParam, lParam, pResult);
}

int WndUtil::ShowGroupBoxContents(CWnd* pDlg, UINT nGroupId, int nCmdShow) {
  CWnd* group = pDlg ? pDlg->GetDlgItem(nGroupId) : nullptr;
  if (!group) return 0;
  CRect box;
  group->GetWindowRect(&box);
  int n = 0;
  for (CWnd* child = pDlg->GetWindow(GW_CHILD); child; child = child->GetNextWindow(GW_HWNDNEXT)) {
    if (child == group) continue;
    CRect r;
    child->GetWindowRect(&r);
    if (r.left >= box.left && r.top >= box.top && r.right <= box.right && r.bottom <= box.bottom) {
      child->ShowWindow(nCmdShow);
      ++n;
    }
  }
  return n;
}
