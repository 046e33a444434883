// Symbol data of 3D network objects that getBlockName only reads.
#pragma once

#include "afx/string.h"

namespace rdv {

// For a component that is named by its surface-heating values ("FLHKV",
// "FLHKC") and has no stored insertion name yet: stores the name as the
// object-bound variable "TEC_INSNAME", writes the heating component record
// "VX_HZ_BT" and sets use, calculation type and nominal size of its
// connections. True when the component was changed.
bool StoreDerivedComponentData(const CString& handle);

}  // namespace rdv
