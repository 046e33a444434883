// Small framework helpers over a module's components: the first connection
// of kind 0, the search of a label reference, the connected group and a
// component as the network snapshot lists it.
#pragma once

#include <netframework/NetModuleAccess.h>

#include "netframework/model/NetModel.h"
#include "netmodel/vxNetBauteil.h"

// The index of the component's first connection whose kind number is 0; 0
// when there is none.
int FindFirstConnectionOfKindZero(const vxNetBauteil* component);

// True when an entry (searched from the last) has the handle and kind of `id`.
bool ContainsLabelId(const labelIDArray& ids, const labelID& id);

// Adds the component and every one joined to it, directly or through others, to the group; true
// when none of them has an open connection.
bool CollectConnectedGroup(vxNetBauteil* start, smallbuffer& group);

// The component as the network snapshot lists it: its id and each connection's position and the id
// of the component it leads to.
NetSnapshot::Component SnapshotOfComponent(const vxNetBauteil& component);
