// The folder of a network module's pictures.
#pragma once

#include <afx/string.h>

// The module's picture folder (its module object's folder of kind 6, ending with a backslash);
// empty without a module object.
CString GetModuleImageFolder();
