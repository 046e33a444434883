// The colours of the desktop's menus.
#include "corebase/NewMenu.h"

namespace {
// One set of colours for the whole process. GetCustomColors hands out CLR_INVALID for each until
// SetCustomColors has run.
COLORREF g_back = CLR_INVALID, g_text = CLR_INVALID, g_select = CLR_INVALID;
}

void CNewMenu::SetCustomColors(COLORREF clrBack, COLORREF clrText, COLORREF clrSelect) {
  g_back = clrBack;
  g_text = clrText;
  g_select = clrSelect;
}

void CNewMenu::GetCustomColors(COLORREF& clrBack, COLORREF& clrText, COLORREF& clrSelect) {
  clrBack = g_back;
  clrText = g_text;
  clrSelect = g_select;
}
