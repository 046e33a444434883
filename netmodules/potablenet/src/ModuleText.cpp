// Texts and log lines of the drinking-water module.
#include "ModuleText.h"

#include <afx/ui/driver.h>
#include <corebase/Logger.h>
#include <corebase/Translation.h>
#include <netframework/NetModule.h>
#include <netframework/FormattedText.h>

// Supplies the module's translated texts and its prefixed log lines. Without a translation module
// the key's context part is stripped, so callers get a readable text either way.
CString Translate(const wchar_t* text) {
  if (CTranslationModule* module = GetModuleTranslationModule()) return module->TranslateText(text);
  return CTranslationModule::StripContext(text);
}

void ModuleLog(const CString& line) { LogModuleLine(L"Rodevuze Trinkwasser: ", line); }

void ModuleWarning(const CString& line) {
  // The prefixed text goes to both logs, so the batch line begins "Warning: Rodevuze Trinkwasser:
  // ".
  const CString text = L"Rodevuze Trinkwasser: " + line;
  CLogger::Log(text);
  AfxBatchLog(L"Warning: " + text);
}
