// The one process-wide CAD wrapper. The CAD bridge sets it when the CAD host
// starts it and clears it on exit; every network module reaches the drawing
// through Get. The wrapper is not owned here.
#pragma once

#include "netcommon/NetcommonExport.h"

class CADWrapper;

namespace CadInterface {

// Stores the wrapper; null clears it.
NETCOMMON_API void Set(CADWrapper* wrapper);
// The stored wrapper, null when none is set.
NETCOMMON_API CADWrapper* Get();

}  // namespace CadInterface
