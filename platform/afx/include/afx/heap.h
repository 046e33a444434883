// The heap of a long batch run.
#pragma once

#include "afx/wintypes.h"

namespace afx {

// Keeps what the heap frees for the next allocations: large blocks come from the heap, not from
// mappings of their own, and the heap's top is not given back to the system. A batch run frees and
// allocates the same large buffers pass after pass; fresh memory costs a page fault and the
// system's zeroing of every page. Does nothing under a sanitizer.
AFX_EXT_API void KeepFreedHeap();

// Keeps the freed heap (KeepFreedHeap), then starts the program afresh, once, with the C
// library's heap on transparent huge pages: a run over a large network touches a few hundred
// megabytes, and with 4 KB pages much of its time goes to page faults and address translation.
// Call it first thing in main with main's argv. It returns without the restart when the setting
// is already made, when VX_HUGE_PAGES is "0", under a sanitizer or valgrind, when the system gives
// huge pages other than on request (off or always), or when the restart fails.
AFX_EXT_API void UseHugePageHeap(char** argv);

}  // namespace afx
