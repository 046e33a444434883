// The connection search over the network components: their free connection
// points linked through the search grid, the links written back.
#pragma once

#include <netcommon/vxBaseGeometry.h>

#include "netframework/model/NetModel.h"

// Links the connections of the components whose points lie within radius ×
// factor of each other (coincident points first; never two for which the
// module's IsUnlinkedPair holds), with the cells of the search grid as
// parallel jobs. Sets each component's visited mark when all its connections
// are linked and copies the search box to `box`. False without components or without any connection.
bool FindBauteilConnections(const vxNetBauteilArray& components, double radius, double factor, vxBaseExtents& box);
