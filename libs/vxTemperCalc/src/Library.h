// The library's own frame: its translation module and folder module.
#pragma once

#include "afx/string.h"

class CTranslationModule;

namespace vxtc {
// The text in the user's language through the library's translation module.
CString Tr(const wchar_t* text);
CTranslationModule* TranslationModule();
}  // namespace vxtc
