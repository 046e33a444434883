// Drop targets, the data source's drag along its path, and the data read.
#include "afx/ui/dragdrop.h"

#include <utility>

#include "afx/ui/mouse.h"

namespace {
// The UI thread's targets by window, and the path of the next drag.
std::map<HWND, COleDropTarget*>& Targets() {
  // Allocated and not freed, so that a target destroyed during static destruction can still reach
  // the map through Revoke.
  static auto* t = new std::map<HWND, COleDropTarget*>;
  return *t;
}
std::vector<AfxDragStep>& Path() {
  static auto* p = new std::vector<AfxDragStep>;
  return *p;
}
AfxDragRunner& Runner() {
  static auto* r = new AfxDragRunner;
  return *r;
}
// Compares the pointer without following it, so it can be asked about a target that has since been
// destroyed; the destructor has taken such a target out of the map.
bool Registered(const COleDropTarget* target) {
  for (const auto& [h, t] : Targets())
    if (t == target && ::IsWindow(h)) return true;
  return false;
}

// The target of the window under the point or of its nearest parent.
COleDropTarget* TargetAt(CPoint pt) {
  // Walking up the parents lets a registered dialog receive drags over its unregistered controls,
  // while a control with its own target wins over the dialog.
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
  // One target serves one window at a time: it has to be revoked before it can be registered
  // again.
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
  // Searches by target and not by m_pWnd's handle, since that window may already be gone or have
  // lost its handle.
  for (auto it = t.begin(); it != t.end();) it = it->second == this ? t.erase(it) : std::next(it);
  m_pWnd = nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  // Entering is answered like moving over, so a derived class that overrides just OnDragOver also
  // gets the right effect on the first step.
  return OnDragOver(pWnd, pDataObject, dwKeyState, point);
}
DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
void COleDropTarget::OnDragLeave(CWnd*) {}
BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }

void AfxSetDragPath(const std::vector<AfxDragStep>& path) { Path() = path; }

AfxDragRunner AfxSetDragRunner(AfxDragRunner runner) {
  // After the swap the parameter holds the former runner, which the caller can keep to put back
  // later.
  std::swap(Runner(), runner);
  return runner;
}

std::vector<CString> COleDataObject::GetFiles() const {
  std::vector<CString> paths;
  auto it = m_data.find(CF_HDROP);
  if (it == m_data.end()) return paths;
  const CString& all = it->second;
  // Splits at line feeds and skips empty pieces: "a\nb\n" gives "a" from 0 to 1 and "b" from 2 to
  // 3, then start is 4 and the loop ends. A last path without a line feed is taken too.
  for (int start = 0; start < all.GetLength();) {
    int end = all.Find(L'\n', start);
    if (end < 0) end = all.GetLength();
    if (end > start) paths.push_back(all.Mid(start, end - start));
    start = end + 1;
  }
  return paths;
}

BOOL COleDataSource::CacheFiles(const std::vector<CString>& paths) {
  CString all;
  for (const CString& p : paths) {
    // A line break inside a path would split it in two in GetFiles. Because the data is stored
    // after the loop, a refused list leaves the earlier data as it was.
    if (p.IsEmpty() || p.FindOneOf(L"\r\n") >= 0) return FALSE;
    all += p + L"\n";
  }
  m_object.m_data[CF_HDROP] = all;
  return TRUE;
}

BOOL AfxDropTargetAt(CPoint ptScreen) { return TargetAt(ptScreen) != nullptr; }

bool CDragTracker::Over() const { return m_target && Registered(m_target); }

DROPEFFECT CDragTracker::Move(CPoint pt, DWORD keyState) {
  COleDropTarget* target = TargetAt(pt);
  // Over() is also false when the current target was revoked during the drag, so even the same
  // pointer is then entered anew.
  if (target != m_target || !Over()) {
    Leave();
    m_target = target;
    m_effect = m_target ? m_target->OnDragEnter(m_target->GetWindow(), &m_data, keyState, ClientPoint(m_target, pt))
                        : DROPEFFECT_NONE;
  } else {
    m_effect = m_target->OnDragOver(m_target->GetWindow(), &m_data, keyState, ClientPoint(m_target, pt));
  }
  // Limits the target's answer to what the source allows: DROPEFFECT_MOVE against an allowed
  // DROPEFFECT_COPY becomes DROPEFFECT_NONE, and Drop then ends in a leave.
  m_effect &= m_allowed;
  return m_effect;
}

void CDragTracker::Leave() {
  if (Over()) m_target->OnDragLeave(m_target->GetWindow());
  m_target = nullptr;
  m_effect = DROPEFFECT_NONE;
}

DROPEFFECT CDragTracker::Drop(CPoint pt, DWORD) {
  // The target is the one found by the last Move; the point given here serves for its coordinates
  // and does not select another target.
  if (!Over()) return DROPEFFECT_NONE;
  if (m_effect == DROPEFFECT_NONE) {
    Leave();
    return DROPEFFECT_NONE;
  }
  // The tracker lets go of its target before OnDrop runs, so a handler that revokes or deletes the
  // target leaves no stale pointer behind.
  COleDropTarget* target = std::exchange(m_target, nullptr);
  const DROPEFFECT effect = std::exchange(m_effect, DROPEFFECT_NONE);
  return target->OnDrop(target->GetWindow(), &m_data, effect, ClientPoint(target, pt)) ? effect : DROPEFFECT_NONE;
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects) {
  // Taking the path out uses it up: the next drag goes to the runner unless a new path is set.
  const std::vector<AfxDragStep> path = std::exchange(Path(), {});
  if (path.empty()) {
    // The runner may be replaced while it runs.
    AfxDragRunner runner = Runner();
    return runner ? runner(m_object, dwEffects) : DROPEFFECT_NONE;
  }
  CDragTracker tracker(m_object, dwEffects);
  for (const AfxDragStep& step : path) {
    ::SetCursorPos(step.pt.x, step.pt.y);
    tracker.Move(step.pt, step.keyState);
  }
  return tracker.Drop(path.back().pt, path.back().keyState);
}
