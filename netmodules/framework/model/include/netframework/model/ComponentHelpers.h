// Small framework helpers over a module's components: the first connection
// of kind 0, the search of a label reference and the connected group.
#pragma once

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
