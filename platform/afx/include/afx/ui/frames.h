// Frames around a frame window: the active frame of a frame (the frame
// itself unless another was made active) and the floating frame of docked
// bars. Included on its own (not by afxwin.h).
#pragma once

#include "afxwin.h"

// The small frame a bar floats in.
class CMiniDockFrameWnd : public CFrameWnd {
  DECLARE_DYNAMIC(CMiniDockFrameWnd)
};

// The frame's active frame (its active document frame); the frame itself
// until one was set. Null for null.
CFrameWnd* AfxGetActiveFrame(CFrameWnd* pFrame);
// Makes pActive the active frame of pFrame (null: the frame itself again).
void AfxSetActiveFrame(CFrameWnd* pFrame, CFrameWnd* pActive);
