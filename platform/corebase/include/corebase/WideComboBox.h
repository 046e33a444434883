// A combo box whose drop-down list widens to its longest entry each time it
// opens (never narrower than the box itself).
#pragma once

#include <afxwin.h>

#include "corebase/DataTree.h"

class CB_API CWideComboBox : public CComboBox {
  DECLARE_DYNAMIC(CWideComboBox)
 public:
  CWideComboBox() = default;
  ~CWideComboBox() override = default;

  // Fits the list's width now; answers it (0 without a window).
  int FitDroppedWidth();

 protected:
  afx_msg void OnDropDown();
  DECLARE_MESSAGE_MAP()
};
