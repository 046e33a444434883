// What the module dialogs do alike with the values of their controls.
#pragma once

#include <afxwin.h>

// Takes the values from the controls and, when that succeeds, shows them again as the data
// exchange formats them; false when a value was refused.
inline bool TakeAndShowAgain(CWnd& dialog) {
  if (!dialog.UpdateData(TRUE)) return false;
  dialog.UpdateData(FALSE);
  return true;
}
