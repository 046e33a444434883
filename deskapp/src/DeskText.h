// The texts of the desktop program, translated through its translation module.
#pragma once

#include <afx/string.h>

class CTranslationModule;

// The translation of a German text (the text itself without a module).
CString DeskText(const wchar_t* german);
void SetDeskTranslation(CTranslationModule* module);
