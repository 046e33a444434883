// The printer chosen for each print context of the desktop.
#pragma once

#include "calcbase/calcbase.h"

struct HT_API CHtPrinter {
  CString device, path;
};
// Keeps the printer of a context (the printer set-up's choice).
HT_API void htSetPrinter(int context, const CString& device, const CString& path);
// The printer of a context; empty texts when none was chosen.
HT_API CHtPrinter htGetPrinter(int context);
HT_API void htClearPrinters();
