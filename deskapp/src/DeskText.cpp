// The program's translation module.
#include "DeskText.h"

#include <corebase/Translation.h>

namespace {
// Borrowed pointer, never deleted here: whoever sets it must reset it before the module is
// destroyed.
CTranslationModule* g_module = nullptr;
}

CString DeskText(const wchar_t* german) { return g_module ? g_module->TranslateText(german) : CString(german); }

void SetDeskTranslation(CTranslationModule* module) { g_module = module; }
