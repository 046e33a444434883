// The menus of the desktop: the colours with which they are drawn.
#pragma once

#include <afxwin.h>

#include "corebase/DataTree.h"

class CB_API CNewMenu : public CMenu {
 public:
  // Background, text and selection colour of every menu drawn from now on.
  static void SetCustomColors(COLORREF clrBack, COLORREF clrText, COLORREF clrSelect);
  // The colours set (all CLR_INVALID until set: the system's colours).
  static void GetCustomColors(COLORREF& clrBack, COLORREF& clrText, COLORREF& clrSelect);
};
