// The module's access object, set by its module object.
#include "netframework/NetModuleAccess.h"

namespace {
CNetModuleAccess* g_access = nullptr;
}

CNetModuleAccess* GetNetModuleAccess() { return g_access; }
void SetNetModuleAccess(CNetModuleAccess* access) { g_access = access; }
