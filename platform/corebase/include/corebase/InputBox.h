// A small modal box asking for one line of text (shown through the
// user-interaction driver like every dialog).
#pragma once

#include <afxwin.h>

#include "corebase/DataTree.h"

// Template id of the box and the id of its edit field (for scripts).
constexpr UINT kInputBoxTemplate = 29800;
constexpr UINT kInputBoxEdit = 29801;

// Shows the prompt and the title with `text` pre-filled; true with the text
// entered when confirmed, false (text unchanged) when cancelled.
CB_API bool advInputBox(CWnd* pParent, const wchar_t* prompt, const wchar_t* title, CString& text);
