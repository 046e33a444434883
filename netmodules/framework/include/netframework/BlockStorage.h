// The block storage of the network model: it lives in netcommon, so that the
// modules and the CAD bridge hand out and take back blocks of one storage.
#pragma once

#include <netcommon/BlockStorage.h>
