// The tool-tip description handed to a status bar's balloon: title, text, a
// third value and the style (default 4168).
#pragma once

#include "afx/string.h"
#include "afx/wintypes.h"
#include "corebase/DataTree.h"

struct CB_API VXTOOLTIPINFO {
  CString strTitle;
  CString strText;
  int nThird = 0;
  DWORD dwStyle = 4168;
  // The action a click on the balloon starts (set by the receiver).
  void (*pfnOnClick)() = nullptr;
};
