// The drinking-water network model, as the framework's model code includes it.
#pragma once

#include <afx/string.h>

#include "netmodel/vxNetBauteil.h"
#include "potablenet/TypeCodes.h"
// The identifier of the sub-network start a sub-network end is linked to; empty when none.
CString GetLinkedSubnetStartId(const vxNetBauteil* end);
