// Command targets and message maps: a table per class from message,
// notification code and control id to a member function, chained to the
// base class's table.
#pragma once

// Needs only the object model, so that the application and thread classes
// can derive from CCmdTarget.
#include "afx/object.h"
#include "afx/ui/winuser.h"

class CCmdTarget;
class CCmdUI;
class CWnd;
class CMenu;
class CDC;
class CScrollBar;

// One dispatch of a message to a handler.
struct AfxMsgCall {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  UINT nID;        // command or control id (WM_COMMAND, WM_NOTIFY)
  int nCode;       // notification code
  void* pExtra;    // CCmdUI* for CN_UPDATE_COMMAND_UI, AFX_NOTIFY* for WM_NOTIFY
  LRESULT result;  // the handler's answer
  BOOL bContinue;  // set by the _EX handlers that leave the message to the next one
};

typedef void (*AFX_PMSGTHUNK)(CCmdTarget* target, AfxMsgCall& call);

// One entry of a message map: the message, code and control ids it takes and
// the thunk that calls the handler.
struct AFX_MSGMAP_ENTRY {
  UINT nMessage;            // WM_* (WM_COMMAND, WM_NOTIFY for control notifications)
  UINT nCode;               // notification code
  UINT nID;                 // first control id
  UINT nLastID;             // last control id (same as nID except for ranges)
  const UINT* pRegistered;  // ON_REGISTERED_MESSAGE: the variable holding the number
  AFX_PMSGTHUNK pfn;        // calls the member function; null ends the table
};

// A class's message map: its entries and the way to its base class's map.
struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// Extra data of a WM_NOTIFY routed through OnCmdMsg.
struct AFX_NOTIFY {
  LRESULT* pResult;
  NMHDR* pNMHDR;
};

// Filled by OnCmdMsg instead of calling the handler: the target and the entry
// that would handle the command.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
  const AFX_MSGMAP_ENTRY* pEntry;
};

#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))

#define afx_msg

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
 public:
  CCmdTarget() = default;
  ~CCmdTarget() override = default;

  // Routes a command (nCode: notification code; for WM_NOTIFY
  // MAKELONG(code, WM_NOTIFY) with an AFX_NOTIFY in pExtra).
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

  // The first entry of this object's map chain that handles the message.
  const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT nCode, UINT nID) const;

  void BeginWaitCursor() {}
  void EndWaitCursor() {}
  void RestoreWaitCursor() {}

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
};

// Update of a command's user-interface element (menu item or control).
class CCmdUI {
 public:
  UINT m_nID = 0;
  UINT m_nIndex = 0;
  CMenu* m_pMenu = nullptr;
  CMenu* m_pSubMenu = nullptr;
  CWnd* m_pOther = nullptr;
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;
  UINT m_nIndexMax = 0;

  CCmdUI() = default;
  virtual ~CCmdUI() = default;
  virtual void Enable(BOOL bOn = TRUE);
  virtual void SetCheck(int nCheck = 1);
  virtual void SetRadio(BOOL bOn = TRUE);
  virtual void SetText(LPCTSTR lpszText);
  void ContinueRouting() { m_bContinueRouting = TRUE; }
  // Asks the target's handler; with no handler and bDisableIfNoHndler the
  // element is disabled.
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

// ---- declaring and defining message maps

#define DECLARE_MESSAGE_MAP()                   \
 protected:                                     \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    using ThisClass [[maybe_unused]] = theClass;                                    \
    using TheBaseClass = baseClass;                                                 \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                                       \
  { 0, 0, 0, 0, nullptr, nullptr }                                                              \
  }                                                                                             \
  ;                                                                                             \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                                           \
  }

#define AFX_MSG_THUNK(body)                       \
  [](CCmdTarget* pT_, AfxMsgCall& c_) {           \
    ThisClass* p_ = static_cast<ThisClass*>(pT_); \
    (void)p_;                                     \
    (void)c_;                                     \
    body;                                         \
  }

// commands and control notifications (WM_COMMAND)
#define ON_COMMAND(id, memberFxn) \
  {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), nullptr, AFX_MSG_THUNK((p_->*(memberFxn))())},
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
  {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), nullptr, AFX_MSG_THUNK((p_->*(memberFxn))(c_.nID))},
#define ON_COMMAND_EX(id, memberFxn)                                                             \
  {                                                                                              \
    WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), nullptr,                                     \
        AFX_MSG_THUNK(c_.result = (p_->*(memberFxn))(c_.nID) ? 1 : 0; c_.bContinue = !c_.result) \
  }                                                                                              \
  ,
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
  {WM_COMMAND, CN_UPDATE_COMMAND_UI,        \
   (UINT)(id), (UINT)(id),                  \
   nullptr,    AFX_MSG_THUNK((p_->*(memberFxn))(static_cast<CCmdUI*>(c_.pExtra)))},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
  {WM_COMMAND, CN_UPDATE_COMMAND_UI,                      \
   (UINT)(id), (UINT)(idLast),                            \
   nullptr,    AFX_MSG_THUNK((p_->*(memberFxn))(static_cast<CCmdUI*>(c_.pExtra)))},
#define ON_CONTROL(code, id, memberFxn) \
  {WM_COMMAND, (UINT)(code), (UINT)(id), (UINT)(id), nullptr, AFX_MSG_THUNK((p_->*(memberFxn))())},
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn) \
  {WM_COMMAND, (UINT)(code), (UINT)(id), (UINT)(idLast), nullptr, AFX_MSG_THUNK((p_->*(memberFxn))(c_.nID))},

#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)

// WM_NOTIFY from common controls
#define ON_NOTIFY(code, id, memberFxn)                                      \
  {                                                                         \
    WM_NOTIFY, (UINT)(code), (UINT)(id), (UINT)(id), nullptr,               \
        AFX_MSG_THUNK(AFX_NOTIFY* n_ = static_cast<AFX_NOTIFY*>(c_.pExtra); \
                      (p_->*(memberFxn))(n_->pNMHDR, n_->pResult))          \
  }                                                                         \
  ,
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn)                        \
  {                                                                         \
    WM_NOTIFY, (UINT)(code), (UINT)(id), (UINT)(idLast), nullptr,           \
        AFX_MSG_THUNK(AFX_NOTIFY* n_ = static_cast<AFX_NOTIFY*>(c_.pExtra); \
                      (p_->*(memberFxn))(c_.nID, n_->pNMHDR, n_->pResult))  \
  }                                                                         \
  ,

// WM_NOTIFY whose handler may leave it to the next handler (returns FALSE)
#define ON_NOTIFY_EX(code, id, memberFxn)                                                  \
  {                                                                                        \
    WM_NOTIFY, (UINT)(code), (UINT)(id), (UINT)(id), nullptr,                              \
        AFX_MSG_THUNK(AFX_NOTIFY* n_ = static_cast<AFX_NOTIFY*>(c_.pExtra);                \
                      c_.bContinue = !(p_->*(memberFxn))(c_.nID, n_->pNMHDR, n_->pResult)) \
  }                                                                                        \
  ,
#define ON_NOTIFY_EX_RANGE(code, id, idLast, memberFxn)                                    \
  {                                                                                        \
    WM_NOTIFY, (UINT)(code), (UINT)(id), (UINT)(idLast), nullptr,                          \
        AFX_MSG_THUNK(AFX_NOTIFY* n_ = static_cast<AFX_NOTIFY*>(c_.pExtra);                \
                      c_.bContinue = !(p_->*(memberFxn))(c_.nID, n_->pNMHDR, n_->pResult)) \
  }                                                                                        \
  ,

// Notifications reflected to the control that sent them: the control's own
// map handles them before (or, with _EX returning FALSE, as well as) its parent.
#define ON_CONTROL_REFLECT(code, memberFxn) \
  {WM_REFLECT_BASE + WM_COMMAND, (UINT)(code), 0, 0, nullptr, AFX_MSG_THUNK((p_->*(memberFxn))())},
#define ON_CONTROL_REFLECT_EX(code, memberFxn) \
  {WM_REFLECT_BASE + WM_COMMAND, (UINT)(code), 0, 0, nullptr, AFX_MSG_THUNK(c_.bContinue = !(p_->*(memberFxn))())},
#define ON_NOTIFY_REFLECT(code, memberFxn)                                  \
  {                                                                         \
    WM_REFLECT_BASE + WM_NOTIFY, (UINT)(code), 0, 0, nullptr,               \
        AFX_MSG_THUNK(AFX_NOTIFY* n_ = static_cast<AFX_NOTIFY*>(c_.pExtra); \
                      (p_->*(memberFxn))(n_->pNMHDR, n_->pResult))          \
  }                                                                         \
  ,
#define ON_NOTIFY_REFLECT_EX(code, memberFxn)                                      \
  {                                                                                \
    WM_REFLECT_BASE + WM_NOTIFY, (UINT)(code), 0, 0, nullptr,                      \
        AFX_MSG_THUNK(AFX_NOTIFY* n_ = static_cast<AFX_NOTIFY*>(c_.pExtra);        \
                      c_.bContinue = !(p_->*(memberFxn))(n_->pNMHDR, n_->pResult)) \
  }                                                                                \
  ,

// user messages
#define ON_MESSAGE(message, memberFxn) \
  {(UINT)(message), 0, 0, 0, nullptr, AFX_MSG_THUNK(c_.result = (p_->*(memberFxn))(c_.wParam, c_.lParam))},
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
  {0xC000u, 0, 0, 0, &(nMessageVariable), AFX_MSG_THUNK(c_.result = (p_->*(memberFxn))(c_.wParam, c_.lParam))},

// standard window messages
#define AFX_ON_WM(msg, body) {(UINT)(msg), 0, 0, 0, nullptr, AFX_MSG_THUNK(body)},
#define ON_WM_CREATE() AFX_ON_WM(WM_CREATE, c_.result = p_->OnCreate(reinterpret_cast<LPCREATESTRUCT>(c_.lParam)))
#define ON_WM_DESTROY() AFX_ON_WM(WM_DESTROY, p_->OnDestroy())
#define ON_WM_NCDESTROY() AFX_ON_WM(WM_NCDESTROY, p_->OnNcDestroy())
#define ON_WM_CLOSE() AFX_ON_WM(WM_CLOSE, p_->OnClose())
#define ON_WM_SIZE() AFX_ON_WM(WM_SIZE, p_->OnSize((UINT)c_.wParam, (short)LOWORD(c_.lParam), (short)HIWORD(c_.lParam)))
#define ON_WM_MOVE() AFX_ON_WM(WM_MOVE, p_->OnMove((short)LOWORD(c_.lParam), (short)HIWORD(c_.lParam)))
#define ON_WM_SIZING() AFX_ON_WM(WM_SIZING, p_->OnSizing((UINT)c_.wParam, reinterpret_cast<LPRECT>(c_.lParam)))
#define ON_WM_TIMER() AFX_ON_WM(WM_TIMER, p_->OnTimer((UINT_PTR)c_.wParam))
#define ON_WM_GETMINMAXINFO() AFX_ON_WM(WM_GETMINMAXINFO, p_->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(c_.lParam)))
#define ON_WM_CONTEXTMENU()                                                                        \
  AFX_ON_WM(WM_CONTEXTMENU, p_->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(c_.wParam)), \
                                              CPoint((short)LOWORD(c_.lParam), (short)HIWORD(c_.lParam))))
#define ON_WM_DRAWITEM() \
  AFX_ON_WM(WM_DRAWITEM, p_->OnDrawItem((int)c_.wParam, reinterpret_cast<LPDRAWITEMSTRUCT>(c_.lParam)))
#define ON_WM_MEASUREITEM() \
  AFX_ON_WM(WM_MEASUREITEM, p_->OnMeasureItem((int)c_.wParam, reinterpret_cast<LPMEASUREITEMSTRUCT>(c_.lParam)))
#define ON_WM_PAINT() AFX_ON_WM(WM_PAINT, p_->OnPaint())
#define ON_WM_NCPAINT() AFX_ON_WM(WM_NCPAINT, p_->OnNcPaint())
#define ON_WM_ERASEBKGND() \
  AFX_ON_WM(WM_ERASEBKGND, c_.result = p_->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(c_.wParam))))
#define ON_WM_SHOWWINDOW() AFX_ON_WM(WM_SHOWWINDOW, p_->OnShowWindow((BOOL)c_.wParam, (UINT)c_.lParam))
#define ON_WM_ENABLE() AFX_ON_WM(WM_ENABLE, p_->OnEnable((BOOL)c_.wParam))
#define ON_WM_SETFOCUS() AFX_ON_WM(WM_SETFOCUS, p_->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(c_.wParam))))
#define ON_WM_KILLFOCUS() AFX_ON_WM(WM_KILLFOCUS, p_->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(c_.wParam))))
#define AFX_MOUSE_THUNK(msg, fn) \
  AFX_ON_WM(msg, p_->fn((UINT)c_.wParam, CPoint((short)LOWORD(c_.lParam), (short)HIWORD(c_.lParam))))
#define ON_WM_MOUSEMOVE() AFX_MOUSE_THUNK(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_THUNK(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_THUNK(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_THUNK(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_THUNK(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_THUNK(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_MOUSE_THUNK(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_MOUSE_THUNK(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_MOUSE_THUNK(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() AFX_MOUSE_THUNK(WM_MBUTTONDBLCLK, OnMButtonDblClk)
#define ON_WM_MOUSEWHEEL()                                                                                 \
  AFX_ON_WM(WM_MOUSEWHEEL, c_.result = p_->OnMouseWheel((UINT)LOWORD(c_.wParam), (short)HIWORD(c_.wParam), \
                                                        CPoint((short)LOWORD(c_.lParam), (short)HIWORD(c_.lParam))))
#define ON_WM_KEYDOWN() AFX_ON_WM(WM_KEYDOWN, p_->OnKeyDown((UINT)c_.wParam, LOWORD(c_.lParam), HIWORD(c_.lParam)))
#define ON_WM_KEYUP() AFX_ON_WM(WM_KEYUP, p_->OnKeyUp((UINT)c_.wParam, LOWORD(c_.lParam), HIWORD(c_.lParam)))
#define ON_WM_CHAR() AFX_ON_WM(WM_CHAR, p_->OnChar((UINT)c_.wParam, LOWORD(c_.lParam), HIWORD(c_.lParam)))
#define ON_WM_HSCROLL()                                         \
  AFX_ON_WM(WM_HSCROLL,                                         \
            p_->OnHScroll(LOWORD(c_.wParam), HIWORD(c_.wParam), \
                          reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(c_.lParam)))))
#define ON_WM_VSCROLL()                                         \
  AFX_ON_WM(WM_VSCROLL,                                         \
            p_->OnVScroll(LOWORD(c_.wParam), HIWORD(c_.wParam), \
                          reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(c_.lParam)))))
#define ON_WM_SETCURSOR()                                                                                  \
  AFX_ON_WM(WM_SETCURSOR, c_.result = p_->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(c_.wParam)), \
                                                      LOWORD(c_.lParam), HIWORD(c_.lParam)))
// The colour requests of a window's controls (edit fields, labels and check
// boxes, lists, buttons, scroll bars) with the context they are drawn on.
#define AFX_ON_CTLCOLOR(message, code)                                                                      \
  AFX_ON_WM(message, c_.result = (LRESULT)p_->OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(c_.wParam)), \
                                                         CWnd::FromHandle(reinterpret_cast<HWND>(c_.lParam)), code))
#define ON_WM_CTLCOLOR()                                \
  AFX_ON_CTLCOLOR(WM_CTLCOLOREDIT, CTLCOLOR_EDIT)       \
  AFX_ON_CTLCOLOR(WM_CTLCOLORSTATIC, CTLCOLOR_STATIC)   \
  AFX_ON_CTLCOLOR(WM_CTLCOLORLISTBOX, CTLCOLOR_LISTBOX) \
  AFX_ON_CTLCOLOR(WM_CTLCOLORBTN, CTLCOLOR_BTN)         \
  AFX_ON_CTLCOLOR(WM_CTLCOLORSCROLLBAR, CTLCOLOR_SCROLLBAR)
#define ON_WM_WINDOWPOSCHANGING() \
  AFX_ON_WM(WM_WINDOWPOSCHANGING, p_->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(c_.lParam)))
#define ON_WM_WINDOWPOSCHANGED() \
  AFX_ON_WM(WM_WINDOWPOSCHANGED, p_->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(c_.lParam)))
#define ON_WM_SYSCOMMAND() AFX_ON_WM(WM_SYSCOMMAND, p_->OnSysCommand((UINT)c_.wParam, c_.lParam))
#define ON_WM_HELPINFO() AFX_ON_WM(WM_HELP, c_.result = p_->OnHelpInfo(reinterpret_cast<HELPINFO*>(c_.lParam)))
#define ON_WM_ACTIVATEAPP() AFX_ON_WM(WM_ACTIVATEAPP, p_->OnActivateApp((BOOL)c_.wParam, (DWORD)c_.lParam))
#define ON_WM_SYSCOLORCHANGE() AFX_ON_WM(WM_SYSCOLORCHANGE, p_->OnSysColorChange())
#define ON_WM_SETTINGCHANGE() \
  AFX_ON_WM(WM_SETTINGCHANGE, p_->OnSettingChange((UINT)c_.wParam, reinterpret_cast<LPCTSTR>(c_.lParam)))
#define ON_WM_DROPFILES() AFX_ON_WM(WM_DROPFILES, p_->OnDropFiles(reinterpret_cast<HDROP>(c_.wParam)))
#define ON_WM_INITMENUPOPUP()                                                                            \
  AFX_ON_WM(WM_INITMENUPOPUP, p_->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(c_.wParam)), \
                                                  LOWORD(c_.lParam), (BOOL)HIWORD(c_.lParam)))
#define ON_WM_NCHITTEST() \
  AFX_ON_WM(WM_NCHITTEST, c_.result = p_->OnNcHitTest(CPoint((short)LOWORD(c_.lParam), (short)HIWORD(c_.lParam))))
#define ON_WM_MOUSEACTIVATE()                                                                                      \
  AFX_ON_WM(WM_MOUSEACTIVATE, c_.result = p_->OnMouseActivate(CWnd::FromHandle(reinterpret_cast<HWND>(c_.wParam)), \
                                                              LOWORD(c_.lParam), HIWORD(c_.lParam)))
#define ON_WM_GETDLGCODE() AFX_ON_WM(WM_GETDLGCODE, c_.result = p_->OnGetDlgCode())
