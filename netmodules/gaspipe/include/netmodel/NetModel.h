// The gas network model, as the framework's model code includes it.
#pragma once

#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetRohr.h"
