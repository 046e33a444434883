// Command targets, message routing and CWnd.
#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "ui/native.h"

using afxui::Find;
using afxui::Window;

// ---- CCmdTarget

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  // An entry with a null pfn ends a table, so this map holds no handlers. The null base getter in
  // the map ends the chain, which makes this the root that each walk over base maps stops at.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}
const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

namespace {
// Tells whether one entry handles the message. An entry with pRegistered is compared through that
// pointer at match time, because the number of a registered message is known only at run time.
bool EntryMatches(const AFX_MSGMAP_ENTRY* e, UINT message, UINT nCode, UINT nID) {
  if (e->pRegistered ? *e->pRegistered != message : e->nMessage != message) return false;
  if (message == WM_COMMAND) {
    bool ui = nCode == CN_UPDATE_COMMAND_UI;
    // Command handlers and update handlers both sit under WM_COMMAND, so the entry and the request
    // must agree on being an update. Without this, asking for the state of a menu item could run
    // its command.
    if (ui != (e->nCode == CN_UPDATE_COMMAND_UI)) return false;
    // Only the low words count here, so an entry matches even if the two codes differ in their
    // upper 16 bits.
    if (!ui && WORD(e->nCode) != WORD(nCode)) return false;
    // The range includes both ends: an entry for 100 to 105 accepts 100, 103 and 105 but not 106.
    return nID >= e->nID && nID <= e->nLastID;
  }
  // Notification codes are compared in full width, unlike command codes; OnCmdMsg takes them from
  // the header for this reason.
  if (message == WM_NOTIFY) return e->nCode == nCode && nID >= e->nID && nID <= e->nLastID;
  // Reflected messages are matched without an ID, since the target is the control itself.
  // ReflectChildNotify passes 0 as the ID.
  if (message == WM_REFLECT_BASE + WM_COMMAND) return WORD(e->nCode) == WORD(nCode);
  if (message == WM_REFLECT_BASE + WM_NOTIFY) return e->nCode == nCode;
  return true;
}

// Every entry of the map chain that handles the message, most derived first.
std::vector<const AFX_MSGMAP_ENTRY*> MatchingEntries(const AFX_MSGMAP* map, UINT message, UINT nCode, UINT nID) {
  // Entries keep their table order within a class, and a class comes before its base. So a derived
  // handler runs first, and the base handler is reached only if the derived one asks to continue.
  std::vector<const AFX_MSGMAP_ENTRY*> found;
  for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->pfn; ++e)
      if (EntryMatches(e, message, nCode, nID)) found.push_back(e);
  return found;
}
}  // namespace

// Stops at the first match, as plain window messages have one handler. A derived handler that
// wants the base behaviour has to call the base method itself.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT nCode, UINT nID) const {
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->pfn; ++e)
      if (EntryMatches(e, message, nCode, nID)) return e;
  return nullptr;
}

// Routes a command, an update request or a notification to this object's handlers. Besides the
// code, nCode can carry a message kind in its high word, as packed by OnNotify and
// ReflectChildNotify. FALSE tells the caller to try another target.
BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  UINT message = WM_COMMAND;
  UINT code = UINT(nCode);
  // The update code is compared as a whole before the high word is read as a message kind.
  if (UINT(nCode) != CN_UPDATE_COMMAND_UI) {
    UINT kind = HIWORD(nCode);
    if (kind == WM_NOTIFY || kind == WM_REFLECT_BASE + WM_NOTIFY) {
      // The packed nCode holds just the low 16 bits of a notification code, so the full value is
      // read from the header: 0xFFFFFFFE arrives as 0xFFFE and would match no entry. Without
      // pExtra there is no header to read.
      if (!pExtra) return FALSE;
      message = kind;
      code = static_cast<AFX_NOTIFY*>(pExtra)->pNMHDR->code;
    } else if (kind == WM_REFLECT_BASE + WM_COMMAND) {
      message = kind;
      code = LOWORD(nCode);
    }
  }
  for (const AFX_MSGMAP_ENTRY* e : MatchingEntries(GetMessageMap(), message, code, nID)) {
    // A non-null pHandlerInfo turns the call into a query: the first match is reported and no
    // handler runs. DoUpdate relies on this to ask about a command without executing it.
    if (pHandlerInfo) {
      pHandlerInfo->pTarget = this;
      pHandlerInfo->pEntry = e;
      return TRUE;
    }
    AfxMsgCall call{message, 0, 0, nID, nCode, pExtra, 0, FALSE};
    if (code == CN_UPDATE_COMMAND_UI) {
      CCmdUI* ui = static_cast<CCmdUI*>(pExtra);
      // The flag is cleared first, so only a handler that sets it during this call keeps the
      // routing going. The result is then FALSE and the caller goes on to its next target; further
      // entries in this object's own maps are not tried.
      ui->m_bContinueRouting = FALSE;
      e->pfn(this, call);
      return !ui->m_bContinueRouting;
    }
    e->pfn(this, call);
    // bContinue starts as FALSE, so an ordinary handler ends the routing. A handler that sets it
    // lets the next matching entry run, and if all of them do so the command counts as unhandled.
    if (!call.bContinue) return TRUE;
  }
  return FALSE;
}

// ---- CCmdUI

void CCmdUI::Enable(BOOL bOn) {
  // A menu takes precedence over a control. The menu item is addressed by position, so m_nIndex
  // must be its current place in m_pMenu.
  if (m_pMenu)
    m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_GRAYED));
  else if (m_pOther)
    m_pOther->EnableWindow(bOn);
  // Set for enabling as well as disabling, and even when there is no menu or control: it records
  // that a handler has decided, so DoUpdate leaves the state alone.
  m_bEnableChanged = TRUE;
}
// A menu item knows just checked or unchecked, so 1 and 2 both check it. A control receives the
// number itself, so a three-state button can tell 2 from 1.
void CCmdUI::SetCheck(int nCheck) {
  if (m_pMenu)
    m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
  else if (m_pOther)
    m_pOther->SendMessage(BM_SETCHECK, WPARAM(nCheck));
}
void CCmdUI::SetRadio(BOOL bOn) { SetCheck(bOn ? 1 : 0); }
// ModifyMenu replaces the item's flags along with its text, so the current state is read and
// passed back in. Otherwise a greyed or checked item would lose that state when its text changes.
void CCmdUI::SetText(LPCTSTR lpszText) {
  if (m_pMenu)
    m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION), m_nID,
                        lpszText);
  else if (m_pOther)
    m_pOther->SetWindowText(lpszText);
}
// Lets the target's update handler set the state, then greys the item if nobody could carry out
// its command. An item with a command handler but no update handler stays as it is; one with
// neither is disabled when bDisableIfNoHndler is set.
BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  // Has to be cleared before routing, since a value left from an earlier update would suppress the
  // automatic disabling below.
  m_bEnableChanged = FALSE;
  BOOL handled = pTarget->OnCmdMsg(m_nID, int(CN_UPDATE_COMMAND_UI), this, nullptr);
  if (bDisableIfNoHndler && !m_bEnableChanged) {
    AFX_CMDHANDLERINFO info{nullptr, nullptr};
    // Passing info makes this a lookup, so the command is not executed.
    BOOL hasHandler = pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
    if (!hasHandler) Enable(FALSE);
  }
  // Reports whether the update request was handled, not whether a command handler exists.
  return handled;
}

// ---- helpers of the window layer

namespace afxui {

// Makes a wrapper of the class that fits the control, so that a cast of FromHandle's result to,
// say, CEdit works for an edit control. The caller owns the new object, which has no handle yet.
CWnd* NewWrapper(Kind kind) {
  switch (kind) {
    case Kind::Button: return new CButton;
    case Kind::Edit: return new CEdit;
    case Kind::Static: return new CStatic;
    case Kind::ComboBox: return new CComboBox;
    case Kind::ListBox: return new CListBox;
    case Kind::ListView: return new CListCtrl;
    case Kind::TreeView: return new CTreeCtrl;
    case Kind::Tab: return new CTabCtrl;
    case Kind::UpDown: return new CSpinButtonCtrl;
    case Kind::Progress: return new CProgressCtrl;
    case Kind::Trackbar: return new CSliderCtrl;
    case Kind::ScrollBar: return new CScrollBar;
    case Kind::Header: return new CHeaderCtrl;
    case Kind::ToolTip: return new CToolTipCtrl;
    case Kind::StatusBar: return new CStatusBar;
    case Kind::ToolBar: return new CToolBar;
    default: return new CWnd;
  }
}

// Gives the name of the object's dynamic type, because typeid is applied to the object and not to
// the pointer. A null pointer gives an empty string.
CString ClassNameOf(const CObject* obj) {
  if (!obj) return CString();
  const char* mangled = typeid(*obj).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  // If demangling fails, the mangled name is used instead.
  CString name(status == 0 && demangled ? demangled : mangled);
  // __cxa_demangle allocates its result with malloc, so it is released with free, after the string
  // has been built from it. Freeing a null result does nothing.
  std::free(demangled);
  return name;
}

}  // namespace afxui

CString AfxObjectClassName(const CObject* pObject) { return afxui::ClassNameOf(pObject); }

// ---- CWnd

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

namespace {
// The messages being handled on this thread, innermost first, kept on the
// stack: a plain pointer outlives the thread's destructors, so windows
// destroyed while a process exits still find a valid (empty) list.
struct CurrentMessage {
  // Construction pushes a message on the thread's list and destruction pops it, so the records
  // must be destroyed in reverse order. Living on the stack of WindowProc gives them that order,
  // also when an exception leaves a handler.
  CurrentMessage(HWND h, UINT m, WPARAM w, LPARAM l);
  ~CurrentMessage();
  MSG msg;
  CurrentMessage* outer;
};
thread_local CurrentMessage* t_current = nullptr;
// The previous head is saved in outer before the body replaces it. The time and the point of the
// MSG are zero, so handlers cannot learn them from GetCurrentMessage.
CurrentMessage::CurrentMessage(HWND h, UINT m, WPARAM w, LPARAM l) : msg{h, m, w, l, 0, {0, 0}}, outer(t_current) {
  t_current = this;
}
// After a nested message the outer one is current again: if WM_SIZE is sent while WM_CREATE is
// handled, Default() in the WM_CREATE handler still forwards WM_CREATE afterwards.
CurrentMessage::~CurrentMessage() { t_current = outer; }
CWnd* g_pMainWnd = nullptr;
// Read by ForgetMainWnd, which must not touch the thread and application objects once the process
// is exiting.
bool g_exiting = false;
void MarkExiting() { g_exiting = true; }
}  // namespace

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::CWnd() = default;
// Stores the handle without registering this object as the window's permanent wrapper, so the
// destructor will not destroy a window on its account.
CWnd::CWnd(HWND hWnd) : m_hWnd(hWnd) {}

// Destroys the window only if this object is its permanent wrapper; a temporary wrapper can go
// away without harming the window. Derived parts are already gone here, so virtual calls on this
// object reach CWnd's versions. A class that needs its own handlers during destruction must
// destroy the window earlier.
CWnd::~CWnd() {
  if (m_hWnd && Find(m_hWnd)) {
    Window* w = Find(m_hWnd);
    if (w->perm == this) {
      ::DestroyWindow(m_hWnd);
    }
  }
  m_hWnd = nullptr;
  // Keeps AfxGetMainWnd from handing out a pointer to a deleted object.
  if (g_pMainWnd == this) g_pMainWnd = nullptr;
}

// Returns the permanent wrapper if there is one, otherwise a temporary one made on first use and
// then reused. The window's record owns the temporary object, so callers must not delete it or
// keep it beyond the window. Once an object is attached, later calls return that object instead.
CWnd* CWnd::FromHandle(HWND hWnd) {
  Window* w = Find(hWnd);
  if (!w) return nullptr;
  if (w->perm) return w->perm;
  if (!w->temp) {
    w->temp.reset(afxui::NewWrapper(w->kind));
    w->temp->m_hWnd = hWnd;
  }
  return w->temp.get();
}

// Unlike FromHandle this never creates a wrapper, so null means that no object has been attached
// to the window.
CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
  Window* w = Find(hWnd);
  return w ? w->perm : nullptr;
}

// Makes this object the window's permanent wrapper. It fails for an unknown window, for an object
// that already has a handle, and for a window that belongs to another object, so neither side can
// have two partners.
BOOL CWnd::Attach(HWND hWnd) {
  // The static registers MarkExiting once, at the first attach. Exit functions run in reverse
  // order together with static destructors, so static objects completed before this point are
  // destroyed after g_exiting is set.
  static const bool atExit = (std::atexit(MarkExiting), true);
  (void)atExit;
  Window* w = Find(hWnd);
  if (!w || m_hWnd || (w->perm && w->perm != this)) return FALSE;
  w->perm = this;
  m_hWnd = hWnd;
  return TRUE;
}

// Breaks the link but leaves the window alive, and the caller is now responsible for the handle.
// The record's pointer is cleared only if it names this object, so detaching a temporary wrapper
// does not cut off the permanent one.
HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (Window* w = Find(h); w && w->perm == this) w->perm = nullptr;
  m_hWnd = nullptr;
  return h;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
  if (!Attach(hWnd)) return FALSE;
  // Runs after Attach, so an override can already use m_hWnd and send messages to the control.
  PreSubclassWindow();
  return TRUE;
}
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  return pParent && SubclassWindow(::GetDlgItem(pParent->m_hWnd, int(nID)));
}
HWND CWnd::UnsubclassWindow() { return Detach(); }

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }
void CWnd::PreSubclassWindow() {}
void CWnd::PostNcDestroy() {}

// WS_CHILD is forced on, which is what makes the final CreateEx read nID as a control ID and not
// as a menu handle.
BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, void*) {
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

// Turns the rectangle's edges into a position and a size: left 10, top 20, right 110, bottom 70
// become x 10, y 20, width 100, height 50. The ID travels in the menu parameter.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(UINT_PTR(nID)), lpParam);
}

// All the creation paths end here. The order is fixed: adjust the parameters, make the hidden
// window, attach, subclass hook, WM_CREATE, WM_SIZE, and show last.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
  if (m_hWnd) return FALSE;
  if (!afxui::OnUiThread()) return afxui::RefuseOffThread("creating a window");
  // CREATESTRUCT lists height before width and y before x, hence the unusual order of the
  // initialisers.
  CREATESTRUCT cs{lpParam, AfxGetInstanceHandle(), nIDorHMenu,     hWndParent,    nHeight,  nWidth, y,
                  x,       LONG(dwStyle),          lpszWindowName, lpszClassName, dwExStyle};
  // An override may change cs or refuse the creation. The window is built from cs and not from the
  // arguments, so such changes take effect.
  if (!PreCreateWindow(cs)) return FALSE;
  if (hWndParent && !Find(hWndParent)) return FALSE;
  DWORD style = DWORD(cs.style);
  // The menu field has two meanings: for a child window it is the control ID, otherwise a menu
  // handle, which is stored in the record below. A window without WS_CHILD gets ID 0.
  UINT id = (style & WS_CHILD) ? UINT(reinterpret_cast<UINT_PTR>(cs.hMenu)) : 0;
  // The window starts without WS_VISIBLE, so it is not shown before its WM_CREATE and WM_SIZE
  // handlers have run; ShowWindow at the end makes it visible.
  Window* w =
      afxui::NewWindow(cs.lpszClass ? cs.lpszClass : L"AfxWnd", cs.lpszName ? cs.lpszName : L"", style & ~WS_VISIBLE,
                       cs.dwExStyle, CRect(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy), cs.hwndParent, id);
  if (!(style & WS_CHILD) && cs.hMenu) w->menu = cs.hMenu;
  // Must come before the first message, since SendMessage uses m_hWnd.
  Attach(w->hwnd);
  PreSubclassWindow();  // as for a window that is subclassed later
  // A handler returning -1 cancels the creation, and the half-built window is destroyed. The
  // pointer to cs refers to a local, so a handler must not keep it.
  if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow();
    return FALSE;
  }
  // A WM_CREATE handler may have destroyed or detached the window without returning -1, and then
  // there is nothing left to size or show.
  if (!m_hWnd) return FALSE;
  CRect c;
  GetClientRect(&c);
  // The first WM_SIZE is sent here, with the client width in the low word and the height in the
  // high word, so layout code runs once before the window appears.
  SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.Width(), c.Height()));
  if (style & WS_VISIBLE) ShowWindow(SW_SHOW);
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  return ::DestroyWindow(m_hWnd);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}
LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendDlgItemMessage(m_hWnd, nID, message, wParam, lParam);
}
// Sends the message to the children in sibling order, each followed by its own descendants if
// bDeep is set. bOnlyPerm limits who receives the message, not the descent: children below a
// window without a permanent wrapper are still visited.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) {
  for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h;) {
    // The sibling is fetched first, because handling the message may destroy h.
    HWND next = ::GetWindow(h, GW_HWNDNEXT);
    if (!bOnlyPerm || FromHandlePermanent(h)) ::SendMessage(h, message, wParam, lParam);
    // Looks the window up again, since the message just sent may have destroyed it; FromHandle
    // would then return null.
    if (bDeep && Find(h)) CWnd::FromHandle(h)->SendMessageToDescendants(message, wParam, lParam, bDeep, bOnlyPerm);
    h = next;
  }
}

// Entry point for a message to this object: the message map gets it first, and DefWindowProc takes
// what no handler accepted. The record on the stack lets Default() find the parameters while
// handlers run.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  CurrentMessage current(m_hWnd, message, wParam, lParam);
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

// Commands and notifications take their own routes through OnCommand and OnNotify; everything else
// is looked up by message number alone. FALSE makes WindowProc fall back to the default
// processing.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT result = 0;
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    if (pResult) *pResult = 1;
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    NMHDR* hdr = reinterpret_cast<NMHDR*>(lParam);
    // OnNotify reads the header without a check, so a null one is turned away here.
    if (!hdr || !OnNotify(wParam, lParam, &result)) return FALSE;
    if (pResult) *pResult = result;
    return TRUE;
  }
  const AFX_MSGMAP_ENTRY* e = FindMessageEntry(message, 0, 0);
  if (!e) return FALSE;
  AfxMsgCall call{message, wParam, lParam, 0, 0, nullptr, 0, FALSE};
  e->pfn(this, call);
  if (pResult) *pResult = call.result;
  // A found handler always counts as having handled the message. If it wants the default
  // processing it calls Default() itself, and WindowProc does not repeat it.
  return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// Offers a control's notification to the control first and routes it through this window's own
// command targets only if the control declines.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT nID = LOWORD(wParam);
  int nCode = HIWORD(wParam);
  if (lParam == 0) {
    // An accelerator arrives with 1 in the high word and a menu with 0. Both are replaced by
    // CN_COMMAND, so one command entry serves them.
    nCode = CN_COMMAND;  // menu or accelerator
  } else if (CWnd* child = FromHandlePermanent(reinterpret_cast<HWND>(lParam))) {
    LRESULT result = 0;
    if (child->OnChildNotify(WM_COMMAND, wParam, lParam, &result)) return TRUE;  // the control handled it
  }
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

// Works like OnCommand, with the control asked before the parent. The caller must pass a valid
// header, as OnWndMsg does.
BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  NMHDR* hdr = reinterpret_cast<NMHDR*>(lParam);
  LRESULT dummy = 0;
  // Handlers can write to the result without a check, since a local stands in when the caller
  // passes none.
  AFX_NOTIFY notify{pResult ? pResult : &dummy, hdr};
  *notify.pResult = 0;
  if (CWnd* child = FromHandlePermanent(hdr->hwndFrom))
    if (child->OnChildNotify(WM_NOTIFY, 0, lParam, notify.pResult)) return TRUE;  // the control handled it
  return OnCmdMsg(UINT(hdr->idFrom), MAKELONG(hdr->code, WM_NOTIFY), &notify, nullptr);
}

// Passes the message now being handled on to the child it concerns. The parameters come from the
// current record, so this works only inside a handler and returns FALSE outside one or for a child
// without a permanent wrapper.
BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
  CWnd* child = FromHandlePermanent(hWndChild);
  const MSG* msg = GetCurrentMessage();
  if (!child || !msg) return FALSE;
  LRESULT dummy = 0;
  return child->OnChildNotify(msg->message, msg->wParam, msg->lParam, pResult ? pResult : &dummy);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Translates the parent's message into a lookup in the control's own map. A command with code
// 0x0300 keeps 0x0300 in the low word and gets the reflected message number in the high word,
// where OnCmdMsg reads it as the kind. TRUE keeps the parent from handling it too.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_COMMAND)
    return OnCmdMsg(0, MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr);
  if (message == WM_NOTIFY) {
    NMHDR* hdr = reinterpret_cast<NMHDR*>(lParam);
    AFX_NOTIFY notify{pResult, hdr};
    return OnCmdMsg(0, MAKELONG(hdr->code, WM_REFLECT_BASE + WM_NOTIFY), &notify, nullptr);
  }
  if (message == WM_DRAWITEM || message == WM_MEASUREITEM) {
    // A control class without its own drawing: the reflected message's map entry.
    return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
  }
  return FALSE;
}

// Gives the control that is to be drawn the first chance, and falls back to the default processing
// if it has no drawing of its own.
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (lpDrawItemStruct && ReflectLastMsg(lpDrawItemStruct->hwndItem)) return;
  Default();
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  // Menu items have no control window to reflect to. For controls the message carries an ID
  // instead of a handle, so the window is looked up first.
  if (lpMeasureItemStruct && lpMeasureItemStruct->CtlType != ODT_MENU)
    if (HWND h = ::GetDlgItem(m_hWnd, nIDCtl); h && ReflectLastMsg(h)) return;
  Default();
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Offers the message to the target window and then to each parent, so the innermost object can
// swallow it before its containers see it. Only permanent wrappers are asked. A null hWndStop lets
// the walk run to the top.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
  for (HWND h = pMsg->hwnd; h; h = ::GetParent(h)) {
    CWnd* p = FromHandlePermanent(h);
    if (p && p->PreTranslateMessage(pMsg)) return TRUE;
    // Tested after the filter call, so the stop window itself is still asked.
    if (h == hWndStop) break;
  }
  return FALSE;
}

// Repeats the default processing with the original parameters of the current message. A handler
// that changes its own copies of the arguments does not affect this; changes made through a
// pointer in lParam do. Outside a message it returns 0.
LRESULT CWnd::Default() {
  const MSG* m = GetCurrentMessage();
  if (!m) return 0;
  return DefWindowProc(m->message, m->wParam, m->lParam);
}
// The result points into a record on the stack of WindowProc, so it must not be kept after the
// handler returns.
const MSG* CWnd::GetCurrentMessage() { return t_current ? &t_current->msg : nullptr; }

void CWnd::SetWindowText(LPCTSTR lpszString) { ::SetWindowText(m_hWnd, lpszString); }
int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const {
  return ::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount);
}
void CWnd::GetWindowText(CString& rString) const {
  // The length excludes the terminator, so a text of 5 characters needs a buffer of 6. The string
  // is then cut to the number of characters really copied.
  int n = GetWindowTextLength();
  std::wstring buf(size_t(n) + 1, L'\0');
  int got = ::GetWindowText(m_hWnd, buf.data(), n + 1);
  buf.resize(size_t(got));
  rString = CString(buf);
}
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsIconic() const {
  Window* w = Find(m_hWnd);
  return w && w->showCmd == SW_SHOWMINIMIZED;
}
BOOL CWnd::IsZoomed() const {
  Window* w = Find(m_hWnd);
  return w && w->showCmd == SW_SHOWMAXIMIZED;
}
DWORD CWnd::GetStyle() const { return DWORD(::GetWindowLongPtr(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return DWORD(::GetWindowLongPtr(m_hWnd, GWL_EXSTYLE)); }
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  // Bits are removed before others are added, so a bit named in both arguments ends up set.
  DWORD old = GetStyle(), now = (old & ~dwRemove) | dwAdd;
  if (old == now) return FALSE;
  ::SetWindowLongPtr(m_hWnd, GWL_STYLE, LONG_PTR(now));
  if ((old ^ now) & WS_VISIBLE) {
    ::SetWindowLongPtr(m_hWnd, GWL_STYLE, LONG_PTR(old));
    ::ShowWindow(m_hWnd, (now & WS_VISIBLE) ? SW_SHOW : SW_HIDE);
  }
  // The style is first written with WS_DISABLED in its old state, so that EnableWindow sees a real
  // change and carries it out itself.
  if ((old ^ now) & WS_DISABLED) {
    ::SetWindowLongPtr(m_hWnd, GWL_STYLE, LONG_PTR(now ^ WS_DISABLED));
    ::EnableWindow(m_hWnd, !(now & WS_DISABLED));
  }
  (void)nFlags;
  return TRUE;
}
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT) {
  DWORD old = GetExStyle(), now = (old & ~dwRemove) | dwAdd;
  if (old == now) return FALSE;
  ::SetWindowLongPtr(m_hWnd, GWL_EXSTYLE, LONG_PTR(now));
  return TRUE;
}
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
// Returns the previous ID, which is what SetWindowLongPtr gives back.
int CWnd::SetDlgCtrlID(int nID) { return int(::SetWindowLongPtr(m_hWnd, GWL_ID, nID)); }
CString CWnd::GetClassName() const {
  Window* w = Find(m_hWnd);
  return w ? w->cls : CString();
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}
void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
  MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  // The special places (wndTop, wndTopMost ...) are objects whose handle is
  // the special value.
  HWND after = pWndInsertAfter ? pWndInsertAfter->m_hWnd : HWND_TOP;
  return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, nFlags);
}
void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
// Converts the two corners separately. The casts rely on RECT storing left next to top and right
// next to bottom, the same layout as a POINT.
void CWnd::ScreenToClient(LPRECT lpRect) const {
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}
void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
void CWnd::ClientToScreen(LPRECT lpRect) const {
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}
BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const { return ::GetWindowPlacement(m_hWnd, lpwndpl); }
BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl) { return ::SetWindowPlacement(m_hWnd, lpwndpl); }
void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  // The screen is the fallback area, used when there is no window to centre over or that window is
  // hidden or minimised.
  CRect area(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
  CWnd* over = pAlternateOwner ? pAlternateOwner : GetParent();
  // A child is placed in client coordinates and a top-level window in screen coordinates, so the
  // two cases need different rectangles.
  if (GetStyle() & WS_CHILD) {
    if (over) over->GetClientRect(&area);
  } else if (over && over->IsWindowVisible() && !over->IsIconic()) {
    over->GetWindowRect(&area);
  }
  CRect r;
  if (GetStyle() & WS_CHILD) {
    Window* w = Find(m_hWnd);
    r = w ? w->rect : CRect();
  } else {
    GetWindowRect(&r);
  }
  // Half of the spare room goes on each side: a window 300 wide in an area from 0 to 800 gets x
  // 250. One that is 1000 wide gets -100 and sticks out equally on both sides.
  int x = area.left + (area.Width() - r.Width()) / 2;
  int y = area.top + (area.Height() - r.Height()) / 2;
  // The -1 sizes are ignored because of SWP_NOSIZE.
  SetWindowPos(nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
// A rectangle is mapped as two consecutive points, its top left and bottom right corners.
void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const {
  MapWindowPoints(pwndTo, reinterpret_cast<LPPOINT>(lpRect), 2);
}
// Goes by way of screen coordinates. With a null pwndTo the second step is skipped and the points
// stay in screen coordinates.
void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const {
  for (UINT i = 0; i < nCount; ++i) {
    ::ClientToScreen(m_hWnd, &lpPoint[i]);
    if (pwndTo) ::ScreenToClient(pwndTo->m_hWnd, &lpPoint[i]);
  }
}

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::SetParent(CWnd* pWndNewParent) {
  Window* w = Find(m_hWnd);
  if (!w) return nullptr;
  // Has to be read before the links change, or the previous parent would be lost.
  CWnd* old = GetParent();
  Window* np = pWndNewParent ? Find(pWndNewParent->m_hWnd) : nullptr;
  // The window leaves the old parent's list before it joins a new one, so it is never listed under
  // two parents. The list holds plain pointers, and erasing one does not destroy the window.
  if (w->parent) std::erase(w->parent->children, w);
  w->parent = nullptr;
  w->owner = nullptr;
  if (np) {
    // A child window is linked into the new parent's list, at its end, while a window without
    // WS_CHILD only records an owner. With a null or unknown new parent it is left with neither.
    if (w->style & WS_CHILD) {
      w->parent = np;
      np->children.push_back(w);
    } else {
      w->owner = np->hwnd;
    }
  }
  return old;
}
CWnd* CWnd::GetOwner() const { return FromHandle(::GetWindow(m_hWnd, GW_OWNER)); }
void CWnd::SetOwner(CWnd* pOwnerWnd) {
  if (Window* w = Find(m_hWnd)) w->owner = pOwnerWnd ? pOwnerWnd->m_hWnd : nullptr;
}
CWnd* CWnd::GetTopLevelParent() const {
  Window* w = afxui::TopLevel(Find(m_hWnd));
  return w ? FromHandle(w->hwnd) : nullptr;
}
// The search begins at the parent, so a frame does not find itself.
CWnd* CWnd::GetParentFrame() const {
  for (CWnd* p = GetParent(); p; p = p->GetParent())
    if (dynamic_cast<CFrameWnd*>(p)) return p;
  return nullptr;
}
CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
CWnd* CWnd::GetNextWindow(UINT nFlag) const { return FromHandle(::GetWindow(m_hWnd, nFlag)); }
CWnd* CWnd::GetTopWindow() const { return FromHandle(::GetWindow(m_hWnd, GW_CHILD)); }
BOOL CWnd::IsChild(const CWnd* pWnd) const { return pWnd && ::IsChild(m_hWnd, pWnd->m_hWnd); }
// Prefers the given parent if its window still exists, then the main window, else null. No window
// is disabled, so pWndTop reports null to the caller.
CWnd* CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop) {
  if (pWndTop) *pWndTop = nullptr;
  if (pParent && Find(pParent->m_hWnd)) return pParent;
  CWnd* main = AfxGetMainWnd();
  return main && Find(main->m_hWnd) ? main : nullptr;
}

CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
void CWnd::GetDlgItem(int nID, HWND* phWnd) const { *phWnd = ::GetDlgItem(m_hWnd, nID); }
void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) { ::SetDlgItemText(m_hWnd, nID, lpszString); }
int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const {
  return int(::GetDlgItemText(m_hWnd, nID, lpStr, nMaxCount));
}
int CWnd::GetDlgItemText(int nID, CString& rString) const {
  // Emptied first, so a missing control gives an empty text and length 0.
  rString.Empty();
  if (CWnd* p = GetDlgItem(nID)) p->GetWindowText(rString);
  return rString.GetLength();
}
// Accepts an optional sign followed by decimal digits, with blanks around them; other characters
// make the whole text invalid. Failure returns 0, so a caller must look at lpTrans to tell it from
// a real zero.
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
  CString s;
  GetDlgItemText(nID, s);
  s.Trim();
  // Set to FALSE up front so that the early returns below all report failure.
  if (lpTrans) *lpTrans = FALSE;
  const wchar_t* p = s.GetString();
  bool neg = false;
  if (*p == L'-' || *p == L'+') {
    neg = *p == L'-';
    // In unsigned mode a minus sign is refused, while a plus sign is still accepted.
    if (neg && !bSigned) return 0;
    ++p;
  }
  // Catches an empty text as well as a sign standing alone.
  if (!*p) return 0;
  long long v = 0;
  for (; *p; ++p) {
    if (*p < L'0' || *p > L'9') return 0;
    v = v * 10 + (*p - L'0');
    // Checked after each digit, which keeps v from overflowing: before the next step it is at most
    // 4294967295, so it never exceeds 42949672959, however long the text is.
    if (v > 0xFFFFFFFFLL) return 0;
  }
  // The negative range reaches one further than the positive: "-2147483648" is valid, "2147483648"
  // is not.
  if (bSigned && (neg ? v > 2147483648LL : v > 2147483647LL)) return 0;
  if (lpTrans) *lpTrans = TRUE;
  // A negative value comes back as its unsigned bit pattern: "-5" gives 4294967291, which the
  // caller converts to int.
  return UINT(neg ? -v : v);
}
void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
  CString s;
  if (bSigned)
    s.Format(L"%d", int(nValue));
  else
    s.Format(L"%u", nValue);
  SetDlgItemText(nID, s);
}
void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }
UINT CWnd::IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }
void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}
int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) {
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
    if (::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED) return id;
  return 0;
}

// Looks at the control's own style bits only, not at the state of its parents.
static bool CanFocus(Window* c) { return (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED); }

// Searches the direct children in list order, wrapping around at the ends, for the next one that
// is a tab stop, visible and enabled.
CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
  Window* w = Find(m_hWnd);
  if (!w || w->children.empty()) return nullptr;
  auto& ch = w->children;
  int n = int(ch.size());
  // -1 means that no start was given or that it is not a direct child. The search then begins at
  // the first child going forward, or at the last going backward.
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (pWndCtl && ch[i]->hwnd == pWndCtl->m_hWnd) at = i;
  for (int k = 1; k <= n; ++k) {
    // With four children and a start at 1, forward tries 2, 3, 0, 1 and backward tries 0, 3, 2, 1.
    // The start itself comes last, so it is returned if it is the sole candidate. Adding a
    // multiple of n keeps the left side of % from being negative.
    int i = bPrevious ? ((at < 0 ? 0 : at) - k + 2 * n) % n : (at + k + n) % n;
    if ((ch[i]->style & WS_TABSTOP) && CanFocus(ch[i])) return FromHandle(ch[i]->hwnd);
  }
  return nullptr;
}

// Moves within the group around the given control and wraps at its ends. A group runs from a child
// with WS_GROUP up to the one before the next WS_GROUP; the ends of the child list also bound it.
CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const {
  Window* w = Find(m_hWnd);
  if (!w || !pWndCtl) return nullptr;
  auto& ch = w->children;
  int n = int(ch.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (ch[i]->hwnd == pWndCtl->m_hWnd) at = i;
  if (at < 0) return nullptr;
  int first = at;
  while (first > 0 && !(ch[first]->style & WS_GROUP)) --first;
  int last = at;
  while (last + 1 < n && !(ch[last + 1]->style & WS_GROUP)) ++last;
  int size = last - first + 1;
  for (int k = 1; k <= size; ++k) {
    // With WS_GROUP on children 1 and 4 and a start at 2, first is 1, last is 3 and size is 3.
    // Forward then tries 3, 1, 2 and backward 1, 3, 2.
    int i = first + ((at - first) + (bPrevious ? -k : k) + 2 * size) % size;
    if (CanFocus(ch[i])) return FromHandle(ch[i]->hwnd);
  }
  // If no member can take the focus, the caller gets its starting control back.
  return pWndCtl;
}

// Runs the exchange in the direction given by bSaveAndValidate. A failed check is signalled by
// throwing a CUserException, which becomes FALSE here; exceptions of other types pass through to
// the caller.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (CUserException* e) {
    // The exception is caught as a pointer, so the handler must dispose of it.
    e->Delete();
    return FALSE;
  }
  return TRUE;
}
void CWnd::DoDataExchange(CDataExchange*) {}

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
CWnd* CWnd::GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
CWnd* CWnd::GetDesktopWindow() { return nullptr; }
CWnd* CWnd::SetActiveWindow() {
  // Read before the switch, as the method returns the window that was active until now.
  CWnd* old = GetActiveWindow();
  ::SetForegroundWindow(m_hWnd);
  return old;
}
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
void CWnd::BringWindowToTop() { ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr), bRedraw);
}
CFont* CWnd::GetFont() const {
  HFONT h = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  return h ? CFont::FromHandle(h) : nullptr;
}
HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
  return reinterpret_cast<HICON>(
      SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}
HICON CWnd::GetIcon(BOOL bBigIcon) const {
  Window* w = Find(m_hWnd);
  return w ? w->icons[bBigIcon ? 1 : 0] : nullptr;
}
CMenu* CWnd::GetMenu() const {
  Window* w = Find(m_hWnd);
  return w && w->menu ? CMenu::FromHandle(w->menu) : nullptr;
}
BOOL CWnd::SetMenu(CMenu* pMenu) {
  Window* w = Find(m_hWnd);
  if (!w) return FALSE;
  w->menu = pMenu ? pMenu->m_hMenu : nullptr;
  return TRUE;
}
CMenu* CWnd::GetSystemMenu(BOOL) const { return nullptr; }
void CWnd::Invalidate(BOOL) {}
void CWnd::InvalidateRect(LPCRECT, BOOL) {}
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::RedrawWindow(LPCRECT, void*, UINT) { return ::UpdateWindow(m_hWnd); }
void CWnd::SetRedraw(BOOL bRedraw) { SendMessage(WM_SETREDRAW, bRedraw); }
// Allocates a device context that the caller must give back through ReleaseDC, or it leaks.
CDC* CWnd::GetDC() { return new CClientDC(this); }
CDC* CWnd::GetWindowDC() { return new CWindowDC(this); }
// Deletes the object, so it may be used only on a pointer from GetDC or GetWindowDC, never on a
// device context that lives on the stack.
int CWnd::ReleaseDC(CDC* pDC) {
  delete pDC;
  return 1;
}
void CWnd::DragAcceptFiles(BOOL bAccept) {
  if (bAccept)
    ModifyStyleEx(0, WS_EX_ACCEPTFILES);
  else
    ModifyStyleEx(WS_EX_ACCEPTFILES, 0);
}
int CWnd::SetScrollPos(int nBar, int nPos, BOOL) {
  Window* w = Find(m_hWnd);
  if (!w || nBar < 0 || nBar > 1) return 0;
  int old = w->scroll[nBar][0];
  // The three slots per bar are position, minimum and maximum. With a range of 0 to 100, a
  // position of 130 is stored as 100. The inner max keeps the upper bound from falling below the
  // lower one, for which std::clamp has no defined result.
  w->scroll[nBar][0] = std::clamp(nPos, w->scroll[nBar][1], std::max(w->scroll[nBar][1], w->scroll[nBar][2]));
  return old;
}
int CWnd::GetScrollPos(int nBar) const {
  Window* w = Find(m_hWnd);
  return w && nBar >= 0 && nBar <= 1 ? w->scroll[nBar][0] : 0;
}
// Changes the limits without moving the position, which may lie outside them until the next
// SetScrollPos.
void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL) {
  Window* w = Find(m_hWnd);
  if (!w || nBar < 0 || nBar > 1) return;
  w->scroll[nBar][1] = nMinPos;
  w->scroll[nBar][2] = nMaxPos;
}
// Either pointer may be null. An unknown window or bar reports a range of 0 to 0.
void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const {
  Window* w = Find(m_hWnd);
  bool ok = w && nBar >= 0 && nBar <= 1;
  if (lpMinPos) *lpMinPos = ok ? w->scroll[nBar][1] : 0;
  if (lpMaxPos) *lpMaxPos = ok ? w->scroll[nBar][2] : 0;
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
  return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}
BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

// The loop is entered only while m_bContinueModal is set. If EndModalLoop has already cleared it,
// the stored result is returned at once.
int CWnd::RunModalLoop(DWORD) {
  if (m_bContinueModal) AfxGetUserInteractionDriver()->RunModalLoop(this);
  return m_nModalResult;
}
BOOL CWnd::ContinueModal() { return m_bContinueModal; }
// Stores the result and clears the flag that ContinueModal reports; it does not destroy the
// window.
void CWnd::EndModalLoop(int nResult) {
  m_nModalResult = nResult;
  m_bContinueModal = FALSE;
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
  // A null caption is replaced by the application's name, and by an empty string if there is no
  // name either.
  LPCTSTR caption = lpszCaption ? lpszCaption : AfxGetAppName();
  return ::MessageBox(m_hWnd, lpszText, caption ? caption : L"", nType);
}

// This handler and most of those below forward the current message through Default(), so a derived
// handler that calls its base version gets the default processing with the original parameters.
int CWnd::OnCreate(LPCREATESTRUCT) { return int(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return BOOL(Default()); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return BOOL(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return BOOL(Default()); }
// Returns no brush and, unlike its neighbours, does not call Default().
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return nullptr; }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
BOOL CWnd::OnHelpInfo(HELPINFO*) { return BOOL(Default()); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
void CWnd::OnSysColorChange() { Default(); }
void CWnd::OnSettingChange(UINT, LPCTSTR) { Default(); }
void CWnd::OnDropFiles(HDROP) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return int(Default()); }
UINT CWnd::OnGetDlgCode() { return UINT(Default()); }

// ---- CFrameWnd, CScrollBar

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)
BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
END_MESSAGE_MAP()

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       LPCTSTR lpszMenuName, DWORD dwExStyle, void*) {
  HMENU menu = nullptr;
  // Only a menu given by number is loaded; a menu named by a string leaves the frame without one.
  if (lpszMenuName && IS_INTRESOURCE(lpszMenuName)) {
    CMenu m;
    // Detach takes the handle away from m, whose destructor would otherwise destroy the menu at
    // the end of this block.
    if (m.LoadMenu(UINT(reinterpret_cast<ULONG_PTR>(lpszMenuName)))) menu = m.Detach();
  }
  // WS_CHILD is removed because CWnd::CreateEx would read the menu handle as a control ID for a
  // child.
  return CWnd::CreateEx(dwExStyle, lpszClassName ? lpszClassName : L"AfxFrameOrView", lpszWindowName,
                        dwStyle & ~WS_CHILD, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                        pParentWnd ? pParentWnd->m_hWnd : nullptr, menu);
}
// One resource ID names both the title string and the menu.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, void* pContext) {
  CString title;
  title.LoadString(nIDResource);
  // Only the part before the first line break is the title: "Editor\nText" gives "Editor".
  int nl = title.Find(L'\n');
  if (nl >= 0) title = title.Left(nl);
  return Create(nullptr, title, dwDefaultStyle, CRect(0, 0, 800, 600), pParentWnd, MAKEINTRESOURCE(nIDResource), 0,
                pContext);
}
// Offers a command to the active view, then to the frame itself, and last to the application. The
// first one that handles it ends the search, so a view can override the frame's handler for the
// same ID.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // A frame that is its own active view is skipped here, since the call would recurse without end.
  // A view whose window no longer exists is skipped as well.
  if (m_pActiveView && m_pActiveView != this && ::IsWindow(m_pActiveView->m_hWnd) &&
      m_pActiveView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
  // -1 stands for the default way of showing the frame.
  ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
  SetForegroundWindow();
}

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

// ---- message boxes and the main window

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT) {
  // From a worker the owner is found on the UI thread, where the box is answered.
  CWnd* owner = afxui::OnUiThread() ? CWnd::GetSafeOwner(nullptr) : nullptr;
  LPCTSTR app = AfxGetAppName();
  return ::MessageBox(owner ? owner->m_hWnd : nullptr, lpszText, app ? app : L"", nType);
}
int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  CString text;
  text.LoadString(nIDPrompt);
  return AfxMessageBox(text, nType, nIDHelp);
}

// The main window is the thread's (the application's on the main thread);
// without an application object, the one set with AfxSetMainWnd.
CWnd* AfxGetMainWnd() {
  if (CWinThread* t = AfxGetThread(); t && t->GetMainWnd()) return t->GetMainWnd();
  if (CWinApp* app = AfxGetAppModuleState()->m_pCurrentWinApp; app && app->m_pMainWnd) return app->m_pMainWnd;
  return g_pMainWnd;
}
void AfxSetMainWnd(CWnd* pWnd) {
  // Both places are set because AfxGetMainWnd asks the thread before it looks at this pointer.
  g_pMainWnd = pWnd;
  if (CWinThread* t = AfxGetThread()) t->m_pMainWnd = pWnd;
}

// Clears the window from each place where AfxGetMainWnd looks, but only where it is the one
// stored, so another main window stays in force. The global pointer is handled before the exit
// test because it needs no other object.
void afxui::ForgetMainWnd(CWnd* pWnd) {
  if (g_pMainWnd == pWnd) g_pMainWnd = nullptr;
  if (g_exiting) return;  // the application objects may be gone already
  if (CWinThread* t = AfxGetThread(); t && t->m_pMainWnd == pWnd) t->m_pMainWnd = nullptr;
  if (CWinApp* app = AfxGetAppModuleState()->m_pCurrentWinApp; app && app->m_pMainWnd == pWnd)
    app->m_pMainWnd = nullptr;
}

// ---- the thread's message filter

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
  // The walk from the target ends at the main window. With no main window the stop is null and the
  // walk goes to the top.
  CWnd* main = GetMainWnd();
  HWND stop = main ? main->m_hWnd : nullptr;
  if (CWnd::WalkPreTranslateTree(stop, pMsg)) return TRUE;
  // A window outside the main window: the main window may still filter it.
  if (stop && ::IsWindow(stop) && pMsg->hwnd != stop && !::IsChild(stop, pMsg->hwnd))
    return main->PreTranslateMessage(pMsg);
  return FALSE;
}
BOOL CWinThread::OnIdle(LONG) { return FALSE; }

BOOL AfxPreTranslateMessage(MSG* pMsg) {
  // The thread's method is called when there is a thread object, so an override of it takes part;
  // otherwise only the windows filter the message.
  if (CWinThread* t = AfxGetThread()) return t->PreTranslateMessage(pMsg);
  return CWnd::WalkPreTranslateTree(nullptr, pMsg);
}

// The arguments have no effect: the result is the same class name that CreateEx uses when none is
// given. It is a literal, so the pointer stays valid and is not to be freed.
LPCTSTR AfxRegisterWndClass(UINT, HCURSOR, HBRUSH, HICON) { return L"AfxWnd"; }
