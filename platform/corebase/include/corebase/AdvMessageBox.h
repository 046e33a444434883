// A message box with buttons of its own texts.
#pragma once

#include <afxwin.h>

#include "corebase/DataTree.h"

// Shows the text with the buttons named in `buttons` (separated by ";", one
// to three) and the icon flags of `flags` (MB_ICONQUESTION ...); the index
// of the button pressed, or the last button's index when the box is closed
// some other way. The user sees the button texts; the interaction driver is
// asked with the standard box of as many buttons (OK; Yes/No; Yes/No/Cancel),
// the button texts following the text in square brackets.
CB_API int advMessageBox(HWND owner, const CString& text, const CString& buttons, UINT flags, const CString& caption);
