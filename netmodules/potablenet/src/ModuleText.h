// Texts and log lines of the drinking-water module.
#pragma once

#include <afx/string.h>

// A text shown to the user, in the current language ("@context@text" keys
// give the text after the second '@' when there is no translation).
CString Translate(const wchar_t* text);
// One line to the program's log and to the batch log.
void ModuleLog(const CString& line);
// A value the module could not take: to the program's log, and to the batch log as "Warning: "
// and the line, which a batch run shows as a warning.
void ModuleWarning(const CString& line);
