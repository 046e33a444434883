// Fonts of the module dialogs.
#pragma once

#include <memory>

#include <afxwin.h>

// The dialog's font with another weight (FW_BOLD ...), owned by the caller.
std::unique_ptr<CFont> WeightedDialogFont(CWnd& dialog, LONG weight);
