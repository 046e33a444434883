// The storey section beside a riser scheme: one band per storey of the
// drawing's storey records, with floor build-up, suspended ceiling and slab
// as lines, the storey name on the left and the clear height on the right.
#pragma once

#include "VexaroKDUI/KdUiExport.h"
#include "arx/ge.h"

// Draws the section into model space from the base point over the width
// (negative: to the left); 1 drawn, 0 when the storeys have no height.
KDUI_API int DrawStoreySection(const AcGePoint3d& base, double width);
// Exchanges the points; 5100.
KDUI_API int SwapPoints(AcGePoint3d& a, AcGePoint3d& b);
