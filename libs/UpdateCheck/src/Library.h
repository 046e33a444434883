// The library's own frame: instance, translation module and picture folder.
#pragma once

#include "afx/string.h"
#include "afx/wintypes.h"

namespace uc {
HINSTANCE Instance();
// The text through the library's translation module.
CString Tr(const wchar_t* text);
// The language of the translation module ("DE", "EN" ...).
CString Language();
// The library's picture folder (the installation's "Support\UpdateCheck\").
CString PictureFolder();
}  // namespace uc
