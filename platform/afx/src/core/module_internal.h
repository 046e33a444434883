// Instance handles of a library and of the program (internal).
#pragma once

#include "afx/wintypes.h"

namespace afx {

// Instance handle (load address) of the library or program holding `address`.
HINSTANCE InstanceOfAddress(const void* address);
HINSTANCE MainProgramInstance();

}  // namespace afx
