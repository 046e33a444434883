// The plug-in's application object, translation module and message log,
// for its own sources.
#pragma once

#include "afx/string.h"

class CTranslationModule;
class VxAppDbx;

namespace kdui {

VxAppDbx& App();
CTranslationModule* TranslationModule();
// The text in the current language ("@ctx@Text" loses its context).
CString Tr(const wchar_t* text);
// A layer key in the current language; without a translation the key keeps
// its context, by which the layer framework resolves it.
CString TrKey(const wchar_t* key);
// Notes a refused call in the log (one line, with the operation's name).
void LogFailure(const char* what, const wchar_t* reason);

}  // namespace kdui
