// The module's texts through its translation module.
#include "netframework/ModuleTranslate.h"

#include <corebase/Translation.h>

#include "netframework/NetModule.h"

// Looks texts up in the module's translation module; when there is none, StripContext is applied
// to the source text instead.
CString ModuleTranslate(const wchar_t* text) {
  const CTranslationModule* tm = GetModuleTranslationModule();
  return tm ? tm->TranslateText(text) : CTranslationModule::StripContext(text);
}

const CTranslationModule* ModuleTranslationModule() { return GetModuleTranslationModule(); }
