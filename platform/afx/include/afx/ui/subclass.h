// Window procedures put in front of a window's own (subclassing through
// GWLP_WNDPROC), the class information of the built-in controls, the theme
// of a window (recorded only: there is one look here) and the parts of a
// combo box.
#pragma once

#include "afx/string.h"
#include "afx/ui/winuser.h"

#ifndef S_OK
typedef long HRESULT;
#define S_OK ((HRESULT)0L)
#endif

struct WNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCTSTR lpszMenuName;
  LPCTSTR lpszClassName;
};

// A window's own procedure: its C++ object's WindowProc, else its class's
// behaviour. While a picture of the window is drawn (AfxSaveWindowPicture),
// its WM_PAINT draws the control's plain look into the picture.
AFX_EXT_CLASS LRESULT AfxOwnWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
AFX_EXT_CLASS LRESULT CallWindowProc(WNDPROC lpPrevWndFunc, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The built-in classes ("Button", "Edit", "ComboBox", "ListBox", "Static" ...)
// have AfxOwnWindowProc as their procedure; FALSE for an unknown class.
AFX_EXT_CLASS BOOL GetClassInfo(HINSTANCE hInstance, LPCTSTR lpClassName, WNDCLASS* lpWndClass);
#define GetClassInfoW GetClassInfo
#define CallWindowProcW CallWindowProc

// Records the theme asked for; nothing else changes.
AFX_EXT_CLASS HRESULT SetWindowTheme(HWND hwnd, LPCWSTR pszSubAppName, LPCWSTR pszSubIdList);
// The theme recorded for a window (FALSE: none was set).
AFX_EXT_CLASS BOOL AfxGetWindowTheme(HWND hwnd, CString* pSubAppName, CString* pSubIdList);

struct COMBOBOXINFO {
  DWORD cbSize;
  RECT rcItem;
  RECT rcButton;
  DWORD stateButton;
  HWND hwndCombo;
  HWND hwndItem;
  HWND hwndList;  // null here: a combo box keeps its list inside itself
};
AFX_EXT_CLASS BOOL GetComboBoxInfo(HWND hwndCombo, COMBOBOXINFO* pcbi);
