// The heating network model, as the framework's model code includes it.
#pragma once

#include "heatnet/TypeCodes.h"
#include "netmodel/vxNetBauteil.h"
