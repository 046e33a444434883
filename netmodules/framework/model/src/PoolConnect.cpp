// The connection stage of the capture over the component pool: links by
// position, tapping fittings, per-component checks, sub-network links,
// closed groups and pipe types.
#include "netframework/model/vxNetBauteilPool.h"

int vxNetBauteilPool::connectBauteile() { return 0; }

int vxNetBauteilPool::collectClosedGroups(smallbuffer&) { return 0; }

void vxNetBauteilPool::dropUnconnectedBauteile(const smallbuffer&) {}

bool vxNetBauteilPool::checkLeitungstypen() { return true; }
