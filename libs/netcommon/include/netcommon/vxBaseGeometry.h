// Plain 3D values that cross the CAD wrapper: points, vectors, planes and
// axis-parallel boxes (corebase's geometry values).
#pragma once

#include "corebase/vxBaseGeometry.h"
