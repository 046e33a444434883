// Marks of the network's faults in the drawing.
#pragma once

#include <netcommon/vxBaseGeometry.h>

// The report symbol "error" at the point (nothing without a drawing host).
void MarkErrorAt(const vxBasePoint3d& point);
