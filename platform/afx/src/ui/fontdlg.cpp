// The font dialog through the installed font chooser.
#include "afx/ui/fontdlg.h"

#include "afx/ui/driver.h"

namespace {
AfxFontChooser& chooser() {
  static AfxFontChooser c;
  return c;
}
}  // namespace

AfxFontChooser AfxSetFontChooser(AfxFontChooser c) {
  AfxFontChooser old = std::move(chooser());
  chooser() = std::move(c);
  return old;
}

BOOL ChooseFontW(LPCHOOSEFONT cf) {
  if (!cf || !cf->lpLogFont) return FALSE;
  if (!chooser()) {
    AfxBatchLog(L"Schriftart-Dialog abgebrochen");
    return FALSE;
  }
  LOGFONT lf = *cf->lpLogFont;
  COLORREF color = cf->rgbColors;
  if (!chooser()(lf, color)) return FALSE;
  *cf->lpLogFont = lf;
  cf->rgbColors = color;
  cf->iPointSize = 0;
  return TRUE;
}
