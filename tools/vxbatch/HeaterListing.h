// The main job's listing of the captured house's water heaters.
#pragma once

#include <afx/string.h>

namespace vxbatch {

// Lists every water heater of the captured network with its drinking-water losses (after its
// calculate), its circulation kv and opening pressure and its hot-water temperature, on the batch
// log and as "Wassererwaermer_Trinkwasser.txt" in the folder; 0, or 1 after a failure message.
int ListWassererwaermer(const CString& folder);

}  // namespace vxbatch
