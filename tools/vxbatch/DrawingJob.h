// The network step of the runner: the drinking-water network of a drawing,
// read through the CAD bridge the way a network module reads it.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>

namespace vxbatch {

struct NetworkOptions;

// Opens the drawing (DXF) in the CAD host, loads the CAD bridge, lists the
// network's pipes (with their lengths along arcs and closing segments, in
// metres when the drawing's unit is known) and components (with their
// technical data) in Netzliste_Trinkwasser.txt in the folder, stores the
// totals as drawing variables, saves the drawing under its own name in the
// folder and checks that the saved drawing reads back with them. Answers
// the exit status (0 when done). The drawing type of the options is stored in the drawing; the
// listing's head names the type used. Lines of other steps (`more`) end the listing.
int RunNetwork(const CString& drawing, const CString& folder, const NetworkOptions& options,
               const CStringArray* more = nullptr);

}  // namespace vxbatch
