// The pointer, cursors, thread mouse hooks, ScrollWindow and the user's
// mouse actions of the headless model.
#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "afx/ui/mouse.h"
#include "afxwin.h"
#include "ui/native.h"

using afxui::Find;
using afxui::Window;

namespace {

// ---- hooks: per thread, newest first. A hook removed while hooks run is
// only marked, so that its CallNextHookEx still finds its place.
struct Hook {
  HHOOK handle;
  HOOKPROC proc;
  bool removed;
};
thread_local std::vector<Hook> t_mouseHooks;
// Above 0 while a hook procedure runs on this thread; entries must not be erased from t_mouseHooks
// during that time.
thread_local int t_hookDepth = 0;
// Shared by the threads, though the hook lists are not, so that two threads never get the same
// handle from one count.
std::atomic<uintptr_t> g_nextHook{0x7000};

std::vector<Hook>::iterator FindHook(HHOOK h) {
  return std::find_if(t_mouseHooks.begin(), t_mouseHooks.end(), [&](const Hook& k) { return k.handle == h; });
}
// The result points into the vector and holds until a hook is added or erased.
const Hook* NextLiveHook(std::vector<Hook>::iterator from) {
  for (; from != t_mouseHooks.end(); ++from)
    if (!from->removed) return &*from;
  return nullptr;
}

// ---- pointer and cursors
std::mutex g_mouseMutex;
CPoint g_cursorPos(0, 0);
HCURSOR g_cursor = nullptr;

struct CursorEntry {
  HINSTANCE module;
  CString name;  // "#<id>" for an id
};
// Entries are not removed, even when a module's resources are unregistered, since a handle is a
// position in this list.
std::vector<CursorEntry>& Cursors() {
  static auto* c = new std::vector<CursorEntry>;
  return *c;
}
// The resources that LoadCursor may find for a module; a cursor enters Cursors() once it is
// loaded.
std::vector<CursorEntry>& Registered() {
  static auto* c = new std::vector<CursorEntry>;
  return *c;
}
bool IsSystemCursor(const CString& name) {
  static const wchar_t* ids[] = {L"#32512", L"#32513", L"#32514", L"#32515", L"#32644",
                                 L"#32645", L"#32646", L"#32648", L"#32649"};
  return std::any_of(std::begin(ids), std::end(ids), [&](const wchar_t* id) { return name == id; });
}
// Handles are 1-based indices into Cursors().
HCURSOR CursorHandle(HINSTANCE module, const CString& name) {
  auto& all = Cursors();
  // Loading the same cursor twice gives the same handle. The third entry, at index 2, has the
  // handle 0xC0003, and a new entry gets the same value from the size after push_back. Callers
  // hold g_mouseMutex.
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].module == module && all[i].name.CompareNoCase(name) == 0)
      return reinterpret_cast<HCURSOR>(uintptr_t(0xC0000 + i + 1));
  all.push_back({module, name});
  return reinterpret_cast<HCURSOR>(uintptr_t(0xC0000 + all.size()));
}

// ---- window under a point
HWND Deepest(Window* w, const CPoint& pt) {
  // The first visible child containing the point wins, and the search continues inside it. A
  // hidden child is skipped with all its children.
  for (Window* c : w->children) {
    if (!(c->style & WS_VISIBLE)) continue;
    CRect r;
    ::GetWindowRect(c->hwnd, &r);
    // A disabled child is not searched further; the point counts as its parent's.
    if (r.PtInRect(pt)) return (c->style & WS_DISABLED) ? w->hwnd : Deepest(c, pt);
  }
  return w->hwnd;
}

LRESULT RunMouseHooks(UINT message, HWND target, const CPoint& pt) {
  // Runs the newest live hook alone. Older ones get the event when that hook calls CallNextHookEx.
  const Hook* first = NextLiveHook(t_mouseHooks.begin());
  if (!first) return 0;
  MOUSEHOOKSTRUCT info{pt, target, HTCLIENT, 0};
  // Copied because the procedure may add or remove hooks, which can move the vector's elements and
  // leave first dangling.
  const HOOKPROC proc = first->proc;
  ++t_hookDepth;
  const LRESULT r = proc(HC_ACTION, message, reinterpret_cast<LPARAM>(&info));
  // A hook may itself cause a mouse event, which raises the depth to 2. Marked hooks are erased
  // when the outermost call returns, as inner calls still need their places.
  if (--t_hookDepth == 0)
    t_mouseHooks.erase(
        std::remove_if(t_mouseHooks.begin(), t_mouseHooks.end(), [](const Hook& k) { return k.removed; }),
        t_mouseHooks.end());
  return r;
}

BOOL Refuse(CString* pWhy, const CString& why) {
  if (pWhy) *pWhy = why;
  return FALSE;
}

// The window whose leave is awaited (per thread, as the message queue).
thread_local HWND t_leaveTracked = nullptr;

// Posts WM_MOUSELEAVE to the tracked window once the pointer is off it.
void CheckLeave(const CPoint& pt) {
  if (!t_leaveTracked) return;
  if (!::IsWindow(t_leaveTracked)) {
    t_leaveTracked = nullptr;
    return;
  }
  // The request stays in force while the pointer is over the window itself; moving onto one of its
  // children counts as leaving. Posting clears the request, so one request yields one message.
  if (::WindowFromPoint(pt) == t_leaveTracked) return;
  ::PostMessage(std::exchange(t_leaveTracked, nullptr), WM_MOUSELEAVE, 0, 0);
}

// One mouse event at a screen point, as the message loop delivers it.
BOOL Deliver(UINT message, CPoint pt, WPARAM wParam, bool wheel, CString* pWhy) {
  ::SetCursorPos(pt.x, pt.y);
  // Comes before the target is looked up, so a move to a place without a window still posts the
  // leave.
  CheckLeave(pt);
  HWND capture = ::GetCapture();
  // A capture receives the event wherever the pointer is, even off its window.
  HWND target = capture ? capture : ::WindowFromPoint(pt);
  if (!target) return Refuse(pWhy, L"no window lies under the mouse");
  if (RunMouseHooks(message, target, pt)) return TRUE;  // discarded by a hook
  // The hook may have destroyed the target; the event then counts as delivered.
  if (!::IsWindow(target)) return TRUE;
  // The target may set the cursor before it sees a move or press. During a capture, and for the
  // wheel and releases, it is not asked.
  if (!capture && message != WM_MOUSEWHEEL && message != WM_LBUTTONUP && message != WM_MBUTTONUP &&
      message != WM_RBUTTONUP) {
    ::SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, message));
    if (!::IsWindow(target)) return TRUE;
  }
  // Wheel messages carry screen coordinates, the others client coordinates of the target.
  CPoint at = pt;
  if (!wheel) ::ScreenToClient(target, &at);
  // The casts to short keep negative coordinates, as above a capturing window, within their own 16
  // bits: -5 becomes 0xFFFB.
  MSG m{target, message, wParam, MAKELPARAM(short(at.x), short(at.y)), 0, pt};
  // The translation may consume the message or destroy its window, so both are checked before
  // sending.
  if (!AfxPreTranslateMessage(&m) && ::IsWindow(m.hwnd)) ::SendMessage(m.hwnd, m.message, m.wParam, m.lParam);
  return TRUE;
}

}  // namespace

// ---- hooks

HHOOK SetWindowsHookEx(int idHook, HOOKPROC lpfn, HINSTANCE, DWORD dwThreadId) {
  if (idHook != WH_MOUSE || !lpfn) return nullptr;
  // The lists are per thread, so a hook for another thread is refused, and 0 installs it for the
  // calling thread alone.
  if (dwThreadId != 0 && dwThreadId != GetCurrentThreadId()) return nullptr;
  HHOOK h = reinterpret_cast<HHOOK>(g_nextHook.fetch_add(1));
  // Added in front to run first. While hooks run this shifts the others, so CallNextHookEx looks
  // its place up by handle.
  t_mouseHooks.insert(t_mouseHooks.begin(), Hook{h, lpfn, false});
  return h;
}

BOOL UnhookWindowsHookEx(HHOOK hHook) {
  auto it = FindHook(hHook);
  // A marked hook counts as gone, so removing it a second time fails.
  if (it == t_mouseHooks.end() || it->removed) return FALSE;
  if (t_hookDepth > 0)
    it->removed = true;
  else
    t_mouseHooks.erase(it);
  return TRUE;
}

LRESULT CallNextHookEx(HHOOK hHook, int nCode, WPARAM wParam, LPARAM lParam) {
  // Also finds a hook that has removed itself in its own procedure; without the mark the chain
  // would break off there.
  auto it = FindHook(hHook);
  if (it == t_mouseHooks.end()) return 0;
  const Hook* next = NextLiveHook(it + 1);
  if (!next) return 0;
  const HOOKPROC proc = next->proc;
  return proc(nCode, wParam, lParam);
}

int AfxGetMouseHookCount() {
  return int(std::count_if(t_mouseHooks.begin(), t_mouseHooks.end(), [](const Hook& k) { return !k.removed; }));
}

// ---- pointer and cursors

BOOL GetCursorPos(LPPOINT pt) {
  if (!pt) return FALSE;
  std::lock_guard<std::mutex> lock(g_mouseMutex);
  *pt = g_cursorPos;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  std::lock_guard<std::mutex> lock(g_mouseMutex);
  g_cursorPos = CPoint(x, y);
  return TRUE;
}

HCURSOR LoadCursor(HINSTANCE hInst, LPCTSTR lpszName) {
  if (!lpszName) return nullptr;
  const CString name = afxui::ResourceName(lpszName);
  std::lock_guard<std::mutex> lock(g_mouseMutex);
  // Without a module just the listed system ids load; other names give null.
  if (!hInst) return IsSystemCursor(name) ? CursorHandle(nullptr, name) : nullptr;
  // A module's cursor has to be registered first, by AfxRegisterCursorResource. Names compare
  // without case, and the handle carries the registered spelling.
  for (const CursorEntry& e : Registered())
    if (e.module == hInst && e.name.CompareNoCase(name) == 0) return CursorHandle(hInst, e.name);
  return nullptr;
}

HCURSOR SetCursor(HCURSOR hCursor) {
  std::lock_guard<std::mutex> lock(g_mouseMutex);
  return std::exchange(g_cursor, hCursor);
}

HCURSOR GetCursor() {
  std::lock_guard<std::mutex> lock(g_mouseMutex);
  return g_cursor;
}

void AfxRegisterCursorResource(HINSTANCE hInst, LPCTSTR lpszName) {
  if (!hInst || !lpszName) return;
  const CString name = afxui::ResourceName(lpszName);
  std::lock_guard<std::mutex> lock(g_mouseMutex);
  for (const CursorEntry& e : Registered())
    if (e.module == hInst && e.name.CompareNoCase(name) == 0) return;
  Registered().push_back({hInst, name});
}

void AfxUnregisterCursorResources(HINSTANCE hInst) {
  std::lock_guard<std::mutex> lock(g_mouseMutex);
  auto& r = Registered();
  // Handles already loaded from the module keep their value and name; later loads return null.
  r.erase(std::remove_if(r.begin(), r.end(), [&](const CursorEntry& e) { return e.module == hInst; }), r.end());
}

CString AfxGetCursorName(HCURSOR hCursor) {
  const uintptr_t v = reinterpret_cast<uintptr_t>(hCursor);
  std::lock_guard<std::mutex> lock(g_mouseMutex);
  // Undoes CursorHandle: 0xC0003 leads to index 2. Null and values past the last entry give an
  // empty name.
  if (v <= 0xC0000 || v > 0xC0000 + Cursors().size()) return CString();
  return Cursors()[v - 0xC0000 - 1].name;
}

// ---- windows

HWND WindowFromPoint(POINT point) {
  const CPoint pt(point);
  std::vector<Window*> tops = afxui::TopLevelWindows();
  HWND active = ::GetActiveWindow();
  // Stands in for a z-order: the active window comes first, then the others by falling handle
  // value. Where two windows overlap, this decides which gets the point.
  std::stable_sort(tops.begin(), tops.end(), [&](Window* a, Window* b) {
    if ((a->hwnd == active) != (b->hwnd == active)) return a->hwnd == active;
    return reinterpret_cast<uintptr_t>(a->hwnd) > reinterpret_cast<uintptr_t>(b->hwnd);
  });
  for (Window* w : tops) {
    if (!(w->style & WS_VISIBLE)) continue;
    CRect r;
    ::GetWindowRect(w->hwnd, &r);
    if (r.PtInRect(pt)) return Deepest(w, pt);
  }
  return nullptr;
}

BOOL ScrollWindow(HWND hWnd, int dx, int dy, const RECT* lpRect, const RECT* lpClipRect) {
  Window* w = Find(hWnd);
  if (!w) return FALSE;
  CRect client;
  ::GetClientRect(hWnd, &client);
  // No rectangle means the whole client area.
  const CRect area = lpRect ? CRect(*lpRect) : client;
  // The content moves as a whole, also the children outside the area.
  for (Window* c : std::vector<Window*>(w->children)) {
    const CRect r = c->rect;  // the parent's client coordinates
    ::SetWindowPos(c->hwnd, nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // No pixels are moved here; the whole area is marked for repainting instead, not just the strip
  // laid bare.
  CRect dirty = area;
  if (lpClipRect) ::IntersectRect(&dirty, &area, lpClipRect);
  ::InvalidateRect(hWnd, &dirty, TRUE);
  return TRUE;
}

BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  // Computed in a local, so dst may be one of the sources. Rectangles from 0 to 10 and from 10 to
  // 20 meet with left and right both 10, which is empty: dst becomes all zeros and the result is
  // FALSE.
  CRect r(std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
          std::min(a->bottom, b->bottom));
  if (r.IsRectEmpty()) r.SetRectEmpty();
  *dst = r;
  return !r.IsRectEmpty();
}

BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  const CRect ra(a), rb(b);
  CRect r;
  // An empty rectangle adds nothing. Otherwise one at the origin would stretch a union with (50,
  // 50, 60, 60) back to 0, 0.
  if (ra.IsRectEmpty())
    r = rb;
  else if (rb.IsRectEmpty())
    r = ra;
  else
    r.SetRect(std::min(ra.left, rb.left), std::min(ra.top, rb.top), std::max(ra.right, rb.right),
              std::max(ra.bottom, rb.bottom));
  if (r.IsRectEmpty()) r.SetRectEmpty();
  *dst = r;
  return !r.IsRectEmpty();
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack) {
  if (!lpEventTrack) return FALSE;
  TRACKMOUSEEVENT& e = *lpEventTrack;
  // A query fills the caller's structure and changes no request; hwndTrack is null when none is
  // pending.
  if (e.dwFlags & TME_QUERY) {
    e.dwFlags = t_leaveTracked ? TME_LEAVE : 0;
    e.hwndTrack = t_leaveTracked;
    e.dwHoverTime = 0;
    return TRUE;
  }
  if (!::IsWindow(e.hwndTrack)) return FALSE;
  // Requests without TME_LEAVE, such as hovering, are accepted without effect.
  if (!(e.dwFlags & TME_LEAVE)) return TRUE;
  if (e.dwFlags & TME_CANCEL) {
    // Cancelling for one window leaves another window's request alone.
    if (t_leaveTracked == e.hwndTrack) t_leaveTracked = nullptr;
    return TRUE;
  }
  // A thread has one request at a time, so a new one replaces that of another window.
  t_leaveTracked = e.hwndTrack;
  POINT pt;
  ::GetCursorPos(&pt);
  // The pointer may be off the window already, in which case the leave is posted at once.
  CheckLeave(pt);
  return TRUE;
}

// ---- the user's mouse

BOOL AfxUser::MouseMove(CPoint ptScreen, UINT nFlags, CString* pWhy) {
  return Deliver(WM_MOUSEMOVE, ptScreen, nFlags, false, pWhy);
}

BOOL AfxUser::MouseButton(UINT message, CPoint ptScreen, UINT nFlags, CString* pWhy) {
  // A press adds the flag of its own button, a release does not, since the button is then up.
  // Other held buttons and keys come from nFlags.
  WPARAM flags = nFlags;
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: flags |= MK_LBUTTON; break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: flags |= MK_RBUTTON; break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: flags |= MK_MBUTTON; break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: break;
    default: return Refuse(pWhy, L"it is not a mouse button message");
  }
  return Deliver(message, ptScreen, flags, false, pWhy);
}

BOOL AfxUser::MouseWheel(CPoint ptScreen, short zDelta, UINT nFlags, CString* pWhy) {
  // The delta goes in the high word as 16 bits: -120 becomes 0xFF88.
  return Deliver(WM_MOUSEWHEEL, ptScreen, MAKEWPARAM(nFlags, WORD(zDelta)), true, pWhy);
}

CPoint AfxUser::ScreenPoint(CWnd* pWnd, CPoint ptClient) {
  // Without a window the point is returned unchanged, as if it were already in screen coordinates.
  if (pWnd && pWnd->m_hWnd) ::ClientToScreen(pWnd->m_hWnd, &ptClient);
  return ptClient;
}

// ---- script steps: points in the client coordinates of a control of the
// current dialog (0: the dialog itself)

namespace {
CScriptedDriver& MouseStep(CScriptedDriver& d, int nID, CPoint pt, const CString& what,
                           std::function<BOOL(CPoint, CString*)> act) {
  CString desc;
  desc.Format(L"%s at %d, %d of control %d", what.GetString(), pt.x, pt.y, nID);
  // The lambda captures by value, as references to these parameters would dangle if the step ran
  // after this function returns.
  return d.Do(
      [nID, pt, act, desc](CWnd& dlg) {
        // The control is looked up when the step runs, so it need not exist while the script is
        // being put together.
        HWND h = nID ? afxui::FindControl(dlg.m_hWnd, nID) : dlg.m_hWnd;
        CString why;
        if (!h) throw CUserInteractionError(desc + L": the control does not exist");
        CPoint at = pt;
        ::ClientToScreen(h, &at);
        // A refusal becomes an exception that joins the step's description to the reason, for
        // instance that no window lies under the mouse.
        if (!act(at, &why)) throw CUserInteractionError(desc + L": " + why);
      },
      desc);
}
}  // namespace

CScriptedDriver& AfxScript::MoveMouse(CScriptedDriver& d, int nID, CPoint pt, UINT nFlags) {
  return MouseStep(d, nID, pt, L"mouse move",
                   [nFlags](CPoint at, CString* why) { return AfxUser::MouseMove(at, nFlags, why); });
}
CScriptedDriver& AfxScript::ButtonDown(CScriptedDriver& d, int nID, CPoint pt, UINT nMessage) {
  // The message is checked when the step runs: one that is not a button message makes the step
  // throw.
  return MouseStep(d, nID, pt, L"button down",
                   [nMessage](CPoint at, CString* why) { return AfxUser::MouseButton(nMessage, at, 0, why); });
}
CScriptedDriver& AfxScript::ButtonUp(CScriptedDriver& d, int nID, CPoint pt, UINT nMessage) {
  return MouseStep(d, nID, pt, L"button up",
                   [nMessage](CPoint at, CString* why) { return AfxUser::MouseButton(nMessage, at, 0, why); });
}
CScriptedDriver& AfxScript::Wheel(CScriptedDriver& d, int nID, CPoint pt, short zDelta) {
  return MouseStep(d, nID, pt, L"wheel",
                   [zDelta](CPoint at, CString* why) { return AfxUser::MouseWheel(at, zDelta, 0, why); });
}
