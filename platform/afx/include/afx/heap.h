// The heap of a long batch run.
#pragma once

#include "afx/wintypes.h"

namespace afx {

// Starts the program afresh, once, with the C library's heap on transparent huge pages: a run
// over a large network touches a few hundred megabytes, and with 4 KB pages much of its time
// goes to page faults and address translation. Call it first thing in main with main's argv.
// It returns, changing nothing, when the setting is already made, when VX_HUGE_PAGES is "0",
// under a sanitizer or valgrind, when the system gives huge pages other than on request (off or
// always), or when the restart fails.
AFX_EXT_API void UseHugePageHeap(char** argv);

}  // namespace afx
