// The controls and caption of the gas component dialogs' common form.
#pragma once

#include <afx/wintypes.h>

struct CBauteilDialogIds {
  enum : UINT {
    IDC_NAME_LABEL = static_cast<UINT>(-1),
    IDC_NAME = 1402,
    IDC_RENAME = 30423,
    IDC_HELP_BUTTON = 9,
    IDC_ZETA_RESET = 0,
  };
  static constexpr const wchar_t* kCaption = L"Technische Daten";
};
