// Pipe-type names by calculation standard.
#pragma once

#include <afx/string.h>

// The translated name of a pipe-type code (1, 2, 3, 8, 32, 33, 34, 64) under
// the settings' standard; empty for other codes and standards outside 0..9.
CString GetLeitungstypText(int code);
CString GetLeitungstypText(int code, int standard);
