// Subclassed window procedures, class information, recorded themes and the
// combo box's parts.
#include "afx/ui/subclass.h"

#include <map>

#include "ui/native.h"

LRESULT AfxOwnWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  afxui::Window* w = afxui::Find(hWnd);
  if (!w) return 0;
  if (msg == WM_PAINT) {
    afxui::PicturePaint* p = afxui::CurrentPicturePaint();
    CWnd* perm = w->perm;
    if (p && p->hwnd == hWnd && !(perm && perm->FindMessageEntry(WM_PAINT, 0, 0))) {
      CWnd* wnd = CWnd::FromHandle(hWnd);
      CPaintDC dc(wnd);
      CRect r;
      ::GetWindowRect(hWnd, &r);
      afxui::DrawBuiltinLook(dc, hWnd, CRect(0, 0, r.Width(), r.Height()));
      return 0;
    }
  }
  if (w->perm) return w->perm->WindowProc(msg, wParam, lParam);
  return afxui::ClassProc(w, msg, wParam, lParam);
}

LRESULT CallWindowProc(WNDPROC lpPrevWndFunc, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return lpPrevWndFunc ? lpPrevWndFunc(hWnd, msg, wParam, lParam) : 0;
}

BOOL GetClassInfo(HINSTANCE, LPCTSTR lpClassName, WNDCLASS* lpWndClass) {
  if (!lpClassName || !lpWndClass) return FALSE;
  const CString name(lpClassName);
  if (afxui::KindOfClass(name) == afxui::Kind::Generic && name.CompareNoCase(L"Static") != 0) return FALSE;
  *lpWndClass = WNDCLASS{};
  lpWndClass->lpfnWndProc = AfxOwnWindowProc;
  lpWndClass->lpszClassName = lpClassName;
  return TRUE;
}

namespace {
struct Theme {
  CString app;
  CString ids;
};
std::map<HWND, Theme>& Themes() {
  static auto* m = new std::map<HWND, Theme>;
  return *m;
}
}  // namespace

HRESULT SetWindowTheme(HWND hwnd, LPCWSTR pszSubAppName, LPCWSTR pszSubIdList) {
  if (!afxui::Find(hwnd)) return -1;
  Themes()[hwnd] = Theme{pszSubAppName ? pszSubAppName : L"", pszSubIdList ? pszSubIdList : L""};
  return S_OK;
}

BOOL AfxGetWindowTheme(HWND hwnd, CString* pSubAppName, CString* pSubIdList) {
  auto it = Themes().find(hwnd);
  if (it == Themes().end() || !afxui::Find(hwnd)) return FALSE;
  if (pSubAppName) *pSubAppName = it->second.app;
  if (pSubIdList) *pSubIdList = it->second.ids;
  return TRUE;
}

BOOL GetComboBoxInfo(HWND hwndCombo, COMBOBOXINFO* pcbi) {
  afxui::Window* w = afxui::Find(hwndCombo);
  if (!w || w->kind != afxui::Kind::ComboBox || !pcbi) return FALSE;
  pcbi->hwndCombo = hwndCombo;
  pcbi->hwndItem = nullptr;
  pcbi->hwndList = nullptr;
  CRect r;
  ::GetClientRect(hwndCombo, &r);
  pcbi->rcItem = CRect(r.left + 3, r.top + 3, r.right - 20, r.bottom - 3);
  pcbi->rcButton = CRect(r.right - 20, r.top, r.right, r.bottom);
  pcbi->stateButton = 0;
  return TRUE;
}
