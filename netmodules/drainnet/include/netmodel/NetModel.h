// The drainage network model, as the framework's model code includes it: components, sections,
// flow paths, installations and their cursors.
#pragma once

#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetIterator.h"
