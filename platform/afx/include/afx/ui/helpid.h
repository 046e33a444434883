// The help context id of a window (F1 help looks it up); 0 until set.
// Included on its own (not by afxwin.h).
#pragma once

#include "afxwin.h"

BOOL SetWindowContextHelpId(HWND hWnd, DWORD dwContextHelpId);
DWORD GetWindowContextHelpId(HWND hWnd);
