// The mouse of the headless model: a pointer position that the interaction
// driver keeps, cursors (the system's and a library's own by name), thread
// mouse hooks (WH_MOUSE), scrolling a window's content, and the user's mouse
// actions played at a screen point as the message loop delivers them.
// Included on its own (not by afxwin.h).
#pragma once

#include "afxwin.h"

#define MK_MBUTTON 0x0010u
#define WHEEL_DELTA 120
#define GET_WHEEL_DELTA_WPARAM(w) ((short)HIWORD(w))
#define HTNOWHERE 0
#define HTCLIENT 1
#define DLGC_HASSETSEL 0x0008

// ---- hooks
#define WH_MOUSE 7
#define HC_ACTION 0
DECLARE_HANDLE(HHOOK);
typedef LRESULT (*HOOKPROC)(int nCode, WPARAM wParam, LPARAM lParam);
struct MOUSEHOOKSTRUCT {
  POINT pt;  // screen coordinates
  HWND hwnd;
  UINT wHitTestCode;
  ULONG_PTR dwExtraInfo;
};
typedef MOUSEHOOKSTRUCT* LPMOUSEHOOKSTRUCT;

// A hook of the calling thread (dwThreadId 0 or the calling thread's id);
// only WH_MOUSE is kept, anything else gives null. The newest hook is asked
// first, with HC_ACTION, the message as wParam and a MOUSEHOOKSTRUCT as
// lParam; a nonzero answer discards the mouse event.
HHOOK SetWindowsHookEx(int idHook, HOOKPROC lpfn, HINSTANCE hMod, DWORD dwThreadId);
// FALSE for a handle that is not installed (also a second time).
BOOL UnhookWindowsHookEx(HHOOK hHook);
// Asks the hook installed before hHook (0 when there is none). A hook may
// remove itself while it runs.
LRESULT CallNextHookEx(HHOOK hHook, int nCode, WPARAM wParam, LPARAM lParam);
// The number of mouse hooks of the calling thread.
int AfxGetMouseHookCount();

// ---- the pointer and cursors
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)

// The pointer position (screen coordinates), process-wide; the mouse
// actions below and SetCursorPos move it.
BOOL SetCursorPos(int x, int y);
// A cursor: the system's (hInst null, an IDC_ id) or one a library
// registered under a name or an id; null when there is none. Every call
// for one cursor gives the same handle.
HCURSOR LoadCursor(HINSTANCE hInst, LPCTSTR lpszName);
// The cursor shown from now on; returns the one before.
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();
// A library's cursor resource (registered while it loads, as its bitmaps).
void AfxRegisterCursorResource(HINSTANCE hInst, LPCTSTR lpszName);
void AfxUnregisterCursorResources(HINSTANCE hInst);
// The name a cursor was loaded under ("IDC_DESKTOP_HAND", "#32512"); empty
// for an unknown handle.
CString AfxGetCursorName(HCURSOR hCursor);

// ---- leave notifications
#define TME_HOVER 0x00000001u
#define TME_LEAVE 0x00000002u
#define TME_QUERY 0x40000000u
#define TME_CANCEL 0x80000000u
#define HOVER_DEFAULT 0xFFFFFFFFu
struct TRACKMOUSEEVENT {
  DWORD cbSize;
  DWORD dwFlags;
  HWND hwndTrack;
  DWORD dwHoverTime;
};
typedef TRACKMOUSEEVENT* LPTRACKMOUSEEVENT;
// TME_LEAVE: WM_MOUSELEAVE is posted to the window once the pointer is no
// longer over it (on another window, a child of it included, or nowhere),
// at once when it is not over it now; then the request is spent. One window
// of the thread is tracked at a time. TME_CANCEL | TME_LEAVE forgets the
// request of that window; TME_QUERY fills in the request that stands.
// Hover requests are not kept. FALSE for a missing window or record.
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack);
inline BOOL _TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack) { return TrackMouseEvent(lpEventTrack); }

// The deepest visible window under a screen point (the active window's
// first, then the newest top-level window); null when none.
HWND WindowFromPoint(POINT pt);

// Moves the window's content by (dx, dy): every child moves with it (also
// those outside lpRect, which only bounds the area repainted: client
// coordinates, null the whole client area, clipped to lpClipRect).
BOOL ScrollWindow(HWND hWnd, int dx, int dy, const RECT* lpRect, const RECT* lpClipRect);

// The common part of a and b into dst; empty (all 0) and FALSE when they
// do not meet.
BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b);
// The smallest rectangle holding a and b (an empty one counts for nothing).
BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b);

// ---- the user's mouse
namespace AfxUser {
// The pointer moves to the screen point; the mouse hooks see the event;
// unless a hook discarded it, the window with the capture (else the one
// under the point) gets WM_SETCURSOR (moves and presses, not while a window
// has the capture) and then the message, offered to the message filter
// first (PreTranslateMessage). FALSE with the reason when no window is there.
BOOL MouseMove(CPoint ptScreen, UINT nFlags = 0, CString* pWhy = nullptr);
// WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MBUTTONDOWN, ... at the point.
BOOL MouseButton(UINT message, CPoint ptScreen, UINT nFlags = 0, CString* pWhy = nullptr);
// A turn of the wheel by zDelta (WHEEL_DELTA a notch) over the point.
BOOL MouseWheel(CPoint ptScreen, short zDelta, UINT nFlags = 0, CString* pWhy = nullptr);
// The screen point of a client point of the window.
CPoint ScreenPoint(CWnd* pWnd, CPoint ptClient);
}  // namespace AfxUser

// Script steps of the mouse at a client point of a control of the current
// dialog (0: the dialog itself): AfxScript::Wheel(driver, IDC_X, {5, 5}, 120).
namespace AfxScript {
CScriptedDriver& MoveMouse(CScriptedDriver& d, int nID, CPoint pt, UINT nFlags = 0);
// nMessage: WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONDOWN (up: ..UP).
CScriptedDriver& ButtonDown(CScriptedDriver& d, int nID, CPoint pt, UINT nMessage = WM_LBUTTONDOWN);
CScriptedDriver& ButtonUp(CScriptedDriver& d, int nID, CPoint pt, UINT nMessage = WM_LBUTTONUP);
CScriptedDriver& Wheel(CScriptedDriver& d, int nID, CPoint pt, short zDelta);
}  // namespace AfxScript
