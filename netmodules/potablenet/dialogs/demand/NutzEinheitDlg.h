// The usage-unit editor of the framework, used as it is, and the drinking-water usage-unit command.
#pragma once

#include <afx/ui/winuser.h>
#include <netframework/model/NutzEinheitDlg.h>

// The usage-unit command: under DIN 1988-300 and SNiP only; the units are reloaded from the drawing,
// stored after the dialog was closed with changes and reloaded after a cancel. Returns the dialog's
// result (IDCANCEL when it did not open).
INT_PTR RunNutzungseinheitDialog(CWnd* parent);
