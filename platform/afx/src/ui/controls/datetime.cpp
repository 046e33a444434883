// The date picker and its data exchange.
#include "afx/ui/datetime.h"

// Keeps a CTime in m_time and shows it as the window's text. SetTime changes both silently; Pick
// goes through SetTime and then sends the parent DTN_DATETIMECHANGE in a WM_NOTIFY, so only a pick
// is announced. DDX_DateTimeCtrl moves the value between a dialog's variable and the control.
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (!CWnd::Create(nullptr, nullptr, dwStyle, rect, pParentWnd, nID)) return FALSE;
  SetTime(CTime::GetCurrentTime());
  return TRUE;
}

BOOL CDateTimeCtrl::SetTime(const CTime& time) {
  m_time = time;
  // Before the window exists only m_time is set and the text is skipped.
  if (GetSafeHwnd()) SetWindowText(time.Format(L"%d.%m.%Y"));
  return TRUE;
}

DWORD CDateTimeCtrl::GetTime(CTime& time) const {
  time = m_time;
  return GDT_VALID;
}

void CDateTimeCtrl::Pick(const CTime& time) {
  SetTime(time);
  CWnd* parent = GetParent();
  if (!parent) return;
  NMDATETIMECHANGE change{};
  change.nmhdr.hwndFrom = m_hWnd;
  change.nmhdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  change.nmhdr.code = DTN_DATETIMECHANGE;
  change.dwFlags = GDT_VALID;
  time.GetAsSystemTime(change.st);
  parent->SendMessage(WM_NOTIFY, change.nmhdr.idFrom, reinterpret_cast<LPARAM>(&change));
}

void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CTime& value) {
  auto* picker = dynamic_cast<CDateTimeCtrl*>(CWnd::FromHandlePermanent(pDX->PrepareCtrl(nIDC)));
  if (!picker) return;
  if (pDX->m_bSaveAndValidate)
    picker->GetTime(value);
  else
    picker->SetTime(value);
}
