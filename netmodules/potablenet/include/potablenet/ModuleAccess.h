// The drinking-water module's access object for the framework's model-free
// code; CreateModuleObjects sets it, the release of the module clears it.
#pragma once

#include <netframework/NetModuleAccess.h>

CNetModuleAccess& GetTwModuleAccess();
