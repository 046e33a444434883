// The diagnostic display of the connections of captured components.
#pragma once

#include <afx/collections.h>

class vxNetBauteil;

// With an empty array: "Es ist noch kein Netz erfasst!". Otherwise the user
// picks components one after another (until cancelled) and sees per
// connection its index and, in mode 1, its flow direction, in mode 0 its
// key; each connection is marked with a report symbol. Answers 0.
int ShowComponentConnections(const CArray<vxNetBauteil*, vxNetBauteil*>& components, int mode);
