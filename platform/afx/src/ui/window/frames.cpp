// The active frames of frame windows and the floating bar frame.
#include "afx/ui/frames.h"

#include <map>

IMPLEMENT_DYNAMIC(CMiniDockFrameWnd, CFrameWnd)

namespace {
// By window handle, so that a frame that is gone is not handed out.
std::map<HWND, HWND>& ActiveFrames() {
  static auto* frames = new std::map<HWND, HWND>;
  return *frames;
}
}  // namespace

CFrameWnd* AfxGetActiveFrame(CFrameWnd* pFrame) {
  if (!pFrame) return nullptr;
  auto it = ActiveFrames().find(pFrame->m_hWnd);
  if (it != ActiveFrames().end() && ::IsWindow(it->second))
    if (auto* active = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(it->second))) return active;
  return pFrame;
}

void AfxSetActiveFrame(CFrameWnd* pFrame, CFrameWnd* pActive) {
  if (!pFrame || !pFrame->m_hWnd) return;
  if (pActive && pActive->m_hWnd)
    ActiveFrames()[pFrame->m_hWnd] = pActive->m_hWnd;
  else
    ActiveFrames().erase(pFrame->m_hWnd);
}
