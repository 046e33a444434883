// One entry of a colour legend as the CAD wrapper takes it: a colour
// (0x00BBGGRR) and its text.
#pragma once

#include <afx/string.h>
#include <afx/wintypes.h>

struct clrInfo {
  COLORREF color = 0;
  CString text;
};
