#include "Splash.h"

CDynSplashWnd::~CDynSplashWnd() {
  if (GetSafeHwnd()) DestroyWindow();
}

bool CDynSplashWnd::Show() {
  if (!GetSafeHwnd() &&
      !CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"VxSplash", L"", WS_POPUP, 0, 0, 480, 320, nullptr, nullptr))
    return false;
  ShowWindow(SW_SHOW);
  return true;
}

void CDynSplashWnd::SetText(const CString& text) {
  if (!GetSafeHwnd() || !IsWindowVisible()) return;
  SetWindowText(text);
  m_texts.push_back(text);
}

void CDynSplashWnd::Hide() {
  if (GetSafeHwnd()) ShowWindow(SW_HIDE);
}
