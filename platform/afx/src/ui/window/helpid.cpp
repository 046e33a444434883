// Help context ids of windows, kept by handle while the window lives.
#include "afx/ui/helpid.h"

#include <map>
#include <mutex>

namespace {
std::mutex g_helpMutex;
std::map<HWND, DWORD>& HelpIds() {
  static auto* ids = new std::map<HWND, DWORD>;
  return *ids;
}
}  // namespace

BOOL SetWindowContextHelpId(HWND hWnd, DWORD dwContextHelpId) {
  if (!::IsWindow(hWnd)) return FALSE;
  std::lock_guard<std::mutex> lock(g_helpMutex);
  // Forget the ids of windows that are gone.
  for (auto it = HelpIds().begin(); it != HelpIds().end();)
    it = ::IsWindow(it->first) ? std::next(it) : HelpIds().erase(it);
  HelpIds()[hWnd] = dwContextHelpId;
  return TRUE;
}

DWORD GetWindowContextHelpId(HWND hWnd) {
  if (!::IsWindow(hWnd)) return 0;
  std::lock_guard<std::mutex> lock(g_helpMutex);
  auto it = HelpIds().find(hWnd);
  return it == HelpIds().end() ? 0 : it->second;
}
