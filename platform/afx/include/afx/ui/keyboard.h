// The keyboard manager, least form: the accelerator texts of commands, kept
// per frame window (null: the application's default table).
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
