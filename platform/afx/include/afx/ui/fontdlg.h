// The font dialog. It has no window: the answer comes from the font chooser
// a test or a program installed; without one the dialog is cancelled, as a
// batch run cancels dialogs.
#pragma once

#include <functional>

#include "afx/ui/commdlg.h"
#include "afx/ui/gdi.h"

#define CF_SCREENFONTS 0x00000001u
#define CF_INITTOLOGFONTSTRUCT 0x00000040u
#define CF_EFFECTS 0x00000100u

struct CHOOSEFONT {
  DWORD lStructSize = sizeof(CHOOSEFONT);
  HWND hwndOwner = nullptr;
  LOGFONT* lpLogFont = nullptr;
  INT iPointSize = 0;  // tenths of a point of the chosen font
  DWORD Flags = 0;
  COLORREF rgbColors = 0;
};
typedef CHOOSEFONT* LPCHOOSEFONT;

// Answers a font dialog: gets the initial font and colour, changes them and
// returns TRUE, or FALSE to cancel.
using AfxFontChooser = std::function<BOOL(LOGFONT& font, COLORREF& color)>;
// Installs the chooser (an empty one: cancel); returns the previous one.
AFX_EXT_CLASS AfxFontChooser AfxSetFontChooser(AfxFontChooser chooser);

// The font dialog: TRUE with the chosen font and colour, FALSE when cancelled.
AFX_EXT_CLASS BOOL ChooseFontW(LPCHOOSEFONT cf);
#define ChooseFont ChooseFontW
