// Translation of the framework's German texts with the module's
// translation module (the text itself, without its @context@, when none).
#pragma once

#include <afx/string.h>

CString TranslateModuleText(const wchar_t* text);
