// File path and name of a loaded library (or of the program).
#pragma once

#include <string>

#include "afx/wintypes.h"

namespace cbmod {
// Full path of the library behind `instance`; the program for null.
std::wstring ModuleFilePath(HINSTANCE instance);
// Name of the library without folder, "lib" prefix and extension
// ("/x/libpotablenet.so" -> "potablenet").
std::wstring ModuleName(HINSTANCE instance);
// Folder of the library, ending with a backslash.
std::wstring ModuleFolder(HINSTANCE instance);
}  // namespace cbmod
