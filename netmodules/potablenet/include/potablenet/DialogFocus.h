// Focus checks of the module's dialogs.
#pragma once

#include <afxwin.h>

#include <initializer_list>

// True when the focus has gone to the OK or Cancel button of the dialog or of its parent frame: a
// field's focus loss then takes nothing itself, since OK takes the values and Cancel drops them.
inline bool IsFocusOnCloseButton(const CWnd* dlg) {
  const CWnd* focus = CWnd::GetFocus();
  if (!focus || !dlg) return false;
  const int id = focus->GetDlgCtrlID();
  if (id != IDOK && id != IDCANCEL) return false;
  const CWnd* owner = focus->GetParent();
  return owner == dlg || owner == dlg->GetParent();
}

// An Escape key press while the focus is on one of the dialog's fields (by id): the pages of a tab
// host hand the focus to the host then.
inline bool IsEscapeInControls(const MSG* msg, std::initializer_list<UINT> ids) {
  if (!msg || msg->message != WM_KEYDOWN || msg->wParam != VK_ESCAPE) return false;
  const CWnd* focus = CWnd::GetFocus();
  if (!focus) return false;
  for (UINT id : ids)
    if (focus->GetDlgCtrlID() == static_cast<int>(id)) return true;
  return false;
}
