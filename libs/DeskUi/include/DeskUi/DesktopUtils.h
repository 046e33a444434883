// Functions with which a module works on its desktop controls by name: the
// data of a control's dialog, messages to it, expanding, texts, bringing it
// into view, and the client of an expandable window. The forms that take a
// name alone also act on the control's twin "Assistent_<name>".
#pragma once

#include <afxwin.h>

#include "DeskUi/DesktopModel.h"

namespace DesktopUtils {

DESKUI_API CString GetNameInAssistent(const wchar_t* name);
DESKUI_API int UpdateData(const wchar_t* name, const wchar_t* path, DeskUi::EPart part, int save);
DESKUI_API int UpdateData(const wchar_t* name, int save);
DESKUI_API int PostMessageW(const wchar_t* name, UINT message, WPARAM wParam, LPARAM lParam);
DESKUI_API int ShowExpandingWindow(int show, const wchar_t* name, const wchar_t* path, DeskUi::EPart part);
DESKUI_API int SetWindowTextW(const wchar_t* text, const wchar_t* name, const wchar_t* path, DeskUi::EPart part);
DESKUI_API int GetExpandWndText(const wchar_t* name, CString& text);
DESKUI_API int SetExpandWndText(const wchar_t* name, const wchar_t* text);
DESKUI_API int EnsureVisible(const wchar_t* name, const wchar_t* path, DeskUi::EPart part);
DESKUI_API void CreateExpandingWindow(const wchar_t* name);
// Height clamped to the minimum and maximum (each when above 0); a change
// resizes the dialog and asks its parent to lay out again.
DESKUI_API void ResizeExpandingWindow(CDialog* pDialog, int height, int minimum, int maximum);
DESKUI_API void WaitForModalDialog(const CString& name);

}  // namespace DesktopUtils
