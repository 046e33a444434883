// Points of labels and leaders: the drawing's search radius as tolerance.
#pragma once

#include <corebase/vxBaseGeometry.h>

namespace netlabels {

// The search radius "TW_SUCHRADIUS" in drawing units (1 when not set).
double PointTolerance();

bool Near(const vxBasePoint3d& a, const vxBasePoint3d& b, double tolerance);

}  // namespace netlabels
