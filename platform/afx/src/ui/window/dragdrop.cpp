// Drop targets, the data source's drag along its path, and the data read.
#include "afx/ui/dragdrop.h"

#include <utility>

#include "afx/ui/mouse.h"

namespace {
// The UI thread's targets by window, and the path of the next drag.
std::map<HWND, COleDropTarget*>& Targets() {
  static auto* t = new std::map<HWND, COleDropTarget*>;
  return *t;
}
std::vector<AfxDragStep>& Path() {
  static auto* p = new std::vector<AfxDragStep>;
  return *p;
}

// The target of the window under the point or of its nearest parent.
COleDropTarget* TargetAt(CPoint pt) {
  for (HWND h = ::WindowFromPoint(pt); h; h = ::GetParent(h)) {
    auto it = Targets().find(h);
    if (it != Targets().end() && ::IsWindow(h)) return it->second;
  }
  return nullptr;
}

CPoint ClientPoint(COleDropTarget* target, CPoint pt) {
  ::ScreenToClient(target->GetWindow()->m_hWnd, &pt);
  return pt;
}
}  // namespace

CString COleDataObject::GetText(UINT cfFormat) const {
  auto it = m_data.find(cfFormat);
  return it == m_data.end() ? CString() : it->second;
}

COleDropTarget::~COleDropTarget() { Revoke(); }

BOOL COleDropTarget::Register(CWnd* pWnd) {
  if (!pWnd || !pWnd->m_hWnd || m_pWnd) return FALSE;
  auto& t = Targets();
  // A target left by a window that is gone does not count.
  if (auto it = t.find(pWnd->m_hWnd);
      it != t.end() && it->second != this && it->second->m_pWnd && it->second->m_pWnd->m_hWnd == pWnd->m_hWnd)
    return FALSE;
  t[pWnd->m_hWnd] = this;
  m_pWnd = pWnd;
  return TRUE;
}

void COleDropTarget::Revoke() {
  auto& t = Targets();
  for (auto it = t.begin(); it != t.end();) it = it->second == this ? t.erase(it) : std::next(it);
  m_pWnd = nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  return OnDragOver(pWnd, pDataObject, dwKeyState, point);
}
DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
void COleDropTarget::OnDragLeave(CWnd*) {}
BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }

void AfxSetDragPath(const std::vector<AfxDragStep>& path) { Path() = path; }

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects) {
  const std::vector<AfxDragStep> path = std::exchange(Path(), {});
  COleDropTarget* current = nullptr;
  DROPEFFECT effect = DROPEFFECT_NONE;
  CPoint last;
  for (const AfxDragStep& step : path) {
    ::SetCursorPos(step.pt.x, step.pt.y);
    last = step.pt;
    COleDropTarget* target = TargetAt(step.pt);
    if (target != current) {
      if (current) current->OnDragLeave(current->GetWindow());
      current = target;
      effect = current
                   ? current->OnDragEnter(current->GetWindow(), &m_object, step.keyState, ClientPoint(current, step.pt))
                   : DROPEFFECT_NONE;
    } else if (current) {
      effect = current->OnDragOver(current->GetWindow(), &m_object, step.keyState, ClientPoint(current, step.pt));
    }
    effect &= dwEffects;
  }
  if (!current) return DROPEFFECT_NONE;
  if (effect == DROPEFFECT_NONE) {
    current->OnDragLeave(current->GetWindow());
    return DROPEFFECT_NONE;
  }
  return current->OnDrop(current->GetWindow(), &m_object, effect, ClientPoint(current, last)) ? effect
                                                                                              : DROPEFFECT_NONE;
}
