// The desktop utility functions: controls by name through the manager, with
// their assistant twins.
#include "DeskUi/DesktopUtils.h"

#include "DeskUi/DesktopExpandWnd.h"
#include "DeskUi/DesktopManager.h"
#include "DeskUi/DesktopWnd.h"
#include "corebase/DesktopButton.h"

namespace {
CDesktopManager* Manager() { return CDesktopManager::GetDesktopManager(); }
// The top child of a control's window: an expandable window's title.
CWnd* TopChild(CWnd* w) {
  if (!w || !w->GetSafeHwnd()) return nullptr;
  if (auto* ex = dynamic_cast<CDesktopExpandWnd*>(w)) return ex->m_btnTitle.GetSafeHwnd() ? &ex->m_btnTitle : nullptr;
  return w->GetTopWindow();
}
}  // namespace

namespace DesktopUtils {

CString GetNameInAssistent(const wchar_t* name) {
  CString s;
  s.Format(L"Assistent_%s", name ? name : L"");
  return s;
}

int UpdateData(const wchar_t* name, const wchar_t* path, DeskUi::EPart part, int save) {
  CWnd* client = Manager()->GetControlClient(name, path, part);
  return client && client->GetSafeHwnd() ? client->UpdateData(save) : 0;
}

int UpdateData(const wchar_t* name, int save) {
  CWnd* client = Manager()->GetControlClient(name);
  const int first = client && client->GetSafeHwnd() ? client->UpdateData(save) : 0;
  CWnd* twin = Manager()->GetControlClient(GetNameInAssistent(name));
  return twin && twin->GetSafeHwnd() ? twin->UpdateData(save) : first;
}

int PostMessageW(const wchar_t* name, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* client = Manager()->GetControlClient(name);
  const int first = client && client->GetSafeHwnd() ? client->PostMessage(message, wParam, lParam) : 0;
  CWnd* twin = Manager()->GetControlClient(GetNameInAssistent(name));
  return twin && twin->GetSafeHwnd() ? twin->PostMessage(message, wParam, lParam) : first;
}

int ShowExpandingWindow(int show, const wchar_t* name, const wchar_t* path, DeskUi::EPart part) {
  CWnd* w = Manager()->GetControlWindow(name, path, part, nullptr);
  return w && w->GetSafeHwnd() ? int(w->SendMessage(WM_EXPANDWND_EXPAND, show ? 1 : 2, 0)) : 0;
}

int SetWindowTextW(const wchar_t* text, const wchar_t* name, const wchar_t* path, DeskUi::EPart part) {
  CWnd* w = Manager()->GetControlWindow(name, path, part, nullptr);
  return w && w->GetSafeHwnd() ? int(w->SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : L""))) : 0;
}

int GetExpandWndText(const wchar_t* name, CString& text) {
  CWnd* top = TopChild(Manager()->GetControlWindow(name));
  if (!top) return 0;
  top->GetWindowText(text);
  return 1;
}

int SetExpandWndText(const wchar_t* name, const wchar_t* text) {
  CWnd* top = TopChild(Manager()->GetControlWindow(name));
  if (!top) return 0;
  top->SetWindowText(text ? text : L"");
  top->Invalidate();
  return 1;
}

int EnsureVisible(const wchar_t* name, const wchar_t* path, DeskUi::EPart part) {
  if (!Manager()->EnsureVisible(name, path, part)) return 0;
  CWnd* w = Manager()->GetControlWindow(name);
  if (!w || !w->GetSafeHwnd()) return 0;
  CRect r;
  w->GetWindowRect(&r);
  ::SetCursorPos(r.left + 20, (r.top + r.bottom) / 2);
  return 1;
}

void CreateExpandingWindow(const wchar_t* name) {
  CWnd* w = Manager()->GetControlWindow(name);
  if (!w || !w->GetSafeHwnd() || Manager()->GetControlClient(name)) return;
  w->SendMessage(WM_EXPANDWND_CREATECLIENT, 0, 0);
}

void ResizeExpandingWindow(CDialog* pDialog, int height, int minimum, int maximum) {
  if (!pDialog || !pDialog->GetSafeHwnd()) return;
  int h = height;
  if (minimum > 0 && h < minimum) h = minimum;
  if (maximum > 0 && h > maximum) h = maximum;
  CRect client;
  pDialog->GetClientRect(&client);
  if (client.Height() == h) return;
  pDialog->SetWindowPos(nullptr, 0, 0, client.Width(), h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (CWnd* parent = pDialog->GetParent()) parent->PostMessage(WM_DESKTOP_REFRESH, 0, 0);
}

void WaitForModalDialog(const CString& name) {
  CWnd* w = Manager()->GetControlWindow(name);
  if (!w || !w->GetSafeHwnd()) return;
  auto* button = dynamic_cast<CDesktopButton*>(w);
  if (!button) button = dynamic_cast<CDesktopButton*>(TopChild(w));
  if (button) button->WaitForModalDialog(TRUE, 400);
}

}  // namespace DesktopUtils
