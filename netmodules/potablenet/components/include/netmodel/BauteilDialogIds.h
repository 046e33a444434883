// The controls and caption of the drinking-water component dialogs' common form.
#pragma once

#include <afx/wintypes.h>

struct CBauteilDialogIds {
  enum : UINT {
    IDC_NAME_LABEL = 30413,
    IDC_NAME = 30202,
    IDC_RENAME = 30590,
    IDC_HELP_BUTTON = 9,
    IDC_ZETA_RESET = 21255,
  };
  static constexpr const wchar_t* kCaption = L"Technische Daten";
};
