// Transparency of a layer, kept as DXF keeps it: the extended data
// "AcCmTransparency" of the layer with one 1071 value (method by alpha, 2,
// in the high byte; alpha 0 clear to 255 opaque in the low byte).
#pragma once

#include "arx/arx.h"

// Sets the transparency (0 opaque to 0.9 as the host allows; values outside
// are refused). The layer must be in a database and open for write; the
// application name is registered when missing.
Acad::ErrorStatus acdbSetLayerTransparency(AcDbLayerTableRecord* layer, double transparency);
// The transparency of a layer; false when it has none set by alpha.
bool acdbGetLayerTransparency(const AcDbLayerTableRecord* layer, double& transparency);
