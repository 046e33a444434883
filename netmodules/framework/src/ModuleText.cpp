// Translation of the framework's texts through the module's translation module.
#include "netframework/ModuleText.h"

#include <corebase/Translation.h>

#include "netframework/NetModule.h"

CString TranslateModuleText(const wchar_t* text) {
  CTranslationModule* module = GetModuleTranslationModule();
  return module ? module->TranslateText(text) : CTranslationModule::StripContext(text);
}
