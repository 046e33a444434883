// The circulation as simulated: when the drawing's settings ask for the simulation its results are
// those of the calculation; the example simulates the designed circulation (sizes, valves and pump
// heads of the design) in a second pass with the simulation switched on for the run (the drawing
// keeps its settings). The simulated mass flows of the flow paths and the
// final norm go into the sizing listing, the temperature chart of each installation's worst flow
// path into a picture.
#pragma once

#include <afx/string.h>

namespace vxbatch {

// Nothing without a circulation installation, or when the drawing does not ask for the simulation
// outside the example. Answers the exit status.
int ListCirculationSimulation(const CString& folder, bool example);

}  // namespace vxbatch
