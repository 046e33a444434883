// Focus checks of the module's dialogs.
#pragma once

#include <afxwin.h>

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
