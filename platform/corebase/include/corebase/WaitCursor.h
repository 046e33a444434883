// The wait cursor of a command step: shown while the object lives (nested ones count once).
#pragma once

#include <afx/app.h>

class vxWaitCursor {
 public:
  vxWaitCursor() {
    ++Depth();
    if (CWinApp* app = AfxGetApp()) app->BeginWaitCursor();
  }
  ~vxWaitCursor() {
    if (CWinApp* app = AfxGetApp()) app->EndWaitCursor();
    --Depth();
  }
  vxWaitCursor(const vxWaitCursor&) = delete;
  vxWaitCursor& operator=(const vxWaitCursor&) = delete;

  // True while some wait cursor of this library's callers is shown.
  static bool IsShown() { return Depth() > 0; }

 private:
  static int& Depth() {
    static int depth = 0;
    return depth;
  }
};
