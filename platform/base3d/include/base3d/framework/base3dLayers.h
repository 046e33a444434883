// Display texts of the layer framework's keys in the current language.
#pragma once

#include "afx/string.h"

namespace base3dLayers {

// The text of a framework key ("KOMPONENTE_BTZUBEHOER", "GEWERK_SANITAER",
// "..._LKRZ" for the layer key) in the current language; empty for a key
// that the table does not hold.
CString GetDisplayString(const wchar_t* key);

}  // namespace base3dLayers
