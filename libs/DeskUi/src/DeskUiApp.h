// The library's application object and its own pictures (internal).
#pragma once

#include <afxwin.h>

#include "afx/app.h"

namespace DeskUi {

class CApp : public CWinApp {
 public:
  CApp();
  BOOL InitInstance() override;
  int ExitInstance() override;
};

// The library's instance handle, remembered at load (its resources).
HINSTANCE GetLibraryInstance();
// Registers the library's bitmaps (scroll bar, expand arrows) under its
// instance handle.
void RegisterLibraryBitmaps(HINSTANCE hInst);

}  // namespace DeskUi
