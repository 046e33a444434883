// The process-wide CAD wrapper pointer.
#include "netcommon/CadInterface.h"

namespace {
CADWrapper* g_wrapper = nullptr;
}

namespace CadInterface {

void Set(CADWrapper* wrapper) { g_wrapper = wrapper; }

CADWrapper* Get() { return g_wrapper; }

}  // namespace CadInterface
