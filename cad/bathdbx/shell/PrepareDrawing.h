// Setup of the working drawing before walls are created in it.
#pragma once

#include "interface/IfIwandRecords.h"

// Drawing variables of the 3D base, the installation, storey, trades,
// components and medium of the layer framework (each only when missing),
// and the construction settings of the call as drawing variables.
BATHDBX_API void prepareDrawing(const CIfIwandSettings& settings);
