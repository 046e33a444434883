// Accelerator texts per frame; the state of all keys.
#include "afx/ui/keyboard.h"

#include <map>
#include <utility>

namespace {
// Maps a pair of frame and command to its accelerator text, where a null frame holds the default
// texts. Lookups try the given frame first and may then fall back to the default entry. The table
// has no lock, so its callers must not use it from several threads at once.
std::map<std::pair<CFrameWnd*, UINT>, CString>& Table() {
  static std::map<std::pair<CFrameWnd*, UINT>, CString> t;
  return t;
}
}  // namespace

void CKeyboardManager::SetAccelerator(UINT uiCmd, const CString& text, CFrameWnd* pWndFrame) {
  if (text.IsEmpty())
    Table().erase({pWndFrame, uiCmd});
  else
    Table()[{pWndFrame, uiCmd}] = text;
}

BOOL CKeyboardManager::FindDefaultAccelerator(UINT uiCmd, CString& str, CFrameWnd* pWndFrame, BOOL bIsDefaultFrame) {
  for (CFrameWnd* frame : {pWndFrame, static_cast<CFrameWnd*>(nullptr)}) {
    // Without bIsDefaultFrame a frame's miss is final. A null pWndFrame searches the default
    // entries at once.
    if (!frame && pWndFrame && !bIsDefaultFrame) break;
    auto it = Table().find({frame, uiCmd});
    if (it != Table().end()) {
      str = it->second;
      return TRUE;
    }
    if (!frame) break;
  }
  return FALSE;
}

void CKeyboardManager::Reset(CFrameWnd* pWndFrame) {
  if (!pWndFrame) {
    Table().clear();
    return;
  }
  for (auto it = Table().begin(); it != Table().end();)
    it = it->first.first == pWndFrame ? Table().erase(it) : std::next(it);
}

BOOL GetKeyboardState(PBYTE state) {
  if (!state) return FALSE;
  // A negative GetKeyState means the key is down, reported as 0x80. The caller's buffer must hold
  // 256 bytes.
  for (int key = 0; key < 256; ++key) state[key] = ::GetKeyState(key) < 0 ? 0x80 : 0x00;
  return TRUE;
}

void keybd_event(BYTE key, BYTE, DWORD flags, ULONG_PTR) { AfxSetKeyState(key, (flags & KEYEVENTF_KEYUP) == 0); }
