// Component type codes of the drinking-water module by type name.
#pragma once

#include <afx/string.h>

// The type code of a "#TYP" name (100 house connection ... 127 article); 0
// when the name matches no known beginning.
int GetBauteilTypeFromName(const CString& name);
