// The module's texts through its translation module.
#pragma once

#include <afx/string.h>

class CTranslationModule;

// A German text (with an optional @context@) in the current language; the
// text itself when the module has no translation module.
CString ModuleTranslate(const wchar_t* text);
// The module's translation module, or null.
const CTranslationModule* ModuleTranslationModule();
