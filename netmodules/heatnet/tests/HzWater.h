// The heating water of the installation data ("Wasser.mdd") as the module's global medium.
#pragma once

#include <afx/string.h>

#include "netmodel/CHzMediumManager.h"

inline CString HzWaterFile() { return CString(VX_DATA_DIR) + L"/Calculation/Wasser.mdd"; }

inline bool LoadHzWater() { return CHzMediumManager::instance().getGlobalMedium().LoadMedium(HzWaterFile()); }
