// A module dialog that never stays minimised.
#include "netframework/NeverMinimisedDialog.h"

#include "netframework/ModuleFunctions.h"

BEGIN_MESSAGE_MAP(vxNeverMinimisedDialog, CDialogExt)
ON_WM_SIZE()
END_MESSAGE_MAP()

void vxNeverMinimisedDialog::OnSize(UINT type, int cx, int cy) {
  CDialogExt::OnSize(type, cx, cy);
  if (type == SIZE_MINIMIZED) RestoreMinimisedDialog(this);
}
