// The framework's SNiP building types in the drinking-water module, and their hand-over to the partial
// flows and the sub-network outlets.
#pragma once

#include <netframework/model/SnipGebaeude.h>

// Hands the building names to the partial flows' building-type names and the per-fixture flow
// (q0Single) to the sub-network outlets' tapping points.
void RegisterSnipBuildingSources();
