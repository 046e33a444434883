// The heating network model, as the framework's model code includes it: components, sections,
// flow paths, installations and their cursors.
#pragma once

#include "heatnet/TypeCodes.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetIterator.h"
