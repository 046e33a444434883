// Fonts of the module dialogs.
#include "netframework/DialogFonts.h"

std::unique_ptr<CFont> WeightedDialogFont(CWnd& dialog, LONG weight) {
  LOGFONT lf{};
  if (CFont* font = dialog.GetFont()) font->GetLogFont(&lf);
  lf.lfWeight = weight;
  auto made = std::make_unique<CFont>();
  made->CreateFontIndirect(&lf);
  return made;
}
