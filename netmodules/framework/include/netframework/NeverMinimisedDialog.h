// A module dialog that never stays minimised: minimising refreshes the drawing's view inside the
// dialog's interaction and restores the dialog (RestoreMinimisedDialog).
#pragma once

#include <corebase/DialogExt.h>

class vxNeverMinimisedDialog : public CDialogExt {
 public:
  using CDialogExt::CDialogExt;

 protected:
  afx_msg void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()
};
