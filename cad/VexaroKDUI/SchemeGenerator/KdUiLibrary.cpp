// The plug-in's application object, its translation module and its log line
// for refused calls.
#include "KdUiLibrary.h"

#include "VexaroKDUI/App.h"
#include "base3d/app/VxAppDbx.h"
#include "corebase/Logger.h"
#include "corebase/Translation.h"

namespace kdui {

VxAppDbx& App() { return *KdUiApp(); }

CTranslationModule* TranslationModule() { return App().translationModule(); }

CString Tr(const wchar_t* text) { return TranslationModule()->TranslateText(text); }

CString TrKey(const wchar_t* key) {
  const CString translated = Tr(key);
  return translated == CTranslationModule::StripContext(key) ? CString(key) : translated;
}

void LogFailure(const char* what, const wchar_t* reason) {
  CString line;
  line.Format(L"VexaroKDUI: %S: %s", what, reason);
  CLogger::Log(line);
}

}  // namespace kdui
