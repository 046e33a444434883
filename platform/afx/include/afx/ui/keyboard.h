// The keyboard manager, least form: the accelerator texts of commands, kept
// per frame window (null: the application's default table); and the state of
// all keys and keys pressed by a program (the key state of GetKeyState).
// Included on its own (not by afxwin.h).
#pragma once

#include "afxwin.h"

class CKeyboardManager {
 public:
  // Sets (empty text: removes) the accelerator text of a command ("Strg+S").
  static void SetAccelerator(UINT uiCmd, const CString& text, CFrameWnd* pWndFrame = nullptr);
  // The text of the command's accelerator in the frame's table, else in the
  // default table when bIsDefaultFrame; FALSE when there is none.
  static BOOL FindDefaultAccelerator(UINT uiCmd, CString& str, CFrameWnd* pWndFrame, BOOL bIsDefaultFrame);
  // Forgets every accelerator (of one frame, or all with null).
  static void Reset(CFrameWnd* pWndFrame = nullptr);
};

// 256 bytes, 0x80 for each key held down.
BOOL GetKeyboardState(PBYTE state);
constexpr DWORD KEYEVENTF_EXTENDEDKEY = 0x0001;
constexpr DWORD KEYEVENTF_KEYUP = 0x0002;
// A key pressed (or released with KEYEVENTF_KEYUP) as if by the user.
void keybd_event(BYTE key, BYTE scan, DWORD flags, ULONG_PTR extra);
