// Texts every medium makes alike: a number through a printf-style format, the round-trip text of
// a value, a value with one decimal and no ".0", a file's path in a folder, a module's log line.
#pragma once

#include <afx/string.h>

// The value through a printf-style `format` with one real ("%.2f m") or one integer ("DN %d").
CString FormattedNumber(const wchar_t* format, double value);
CString FormattedInteger(const wchar_t* format, int value);

// The value with the digits that read back the same double ("%.17g").
CString RoundTripNumber(double value);

// The value with one decimal, a trailing ".0" left off: 2.45 -> "2.5" (as printf rounds), 3.0 -> "3".
CString OneDecimalNumber(double value);

// `name` in `folder` with "/" between them, unless the folder is empty or ends with "/" or "\".
CString FileInFolder(const wchar_t* folder, const wchar_t* name);

// The line after the module's prefix (as "Rodevuze Gas: ") into the log file and the batch log.
void LogModuleLine(const wchar_t* prefix, const CString& line);
