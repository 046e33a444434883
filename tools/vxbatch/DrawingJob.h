// The drawing step of the main job: the drinking-water network of the
// bundled house drawing, read through the CAD bridge the way a network
// module reads it.
#pragma once

#include <afx/string.h>

namespace vxbatch {

// Opens examples/Haus_Trinkwasser.dxf in the CAD host, loads the CAD bridge,
// lists the network's pipes and components (with their technical data) in
// out/Netzliste_Trinkwasser.txt, stores the totals as drawing variables,
// saves the drawing to out/Haus_Trinkwasser.dxf and checks that the saved
// drawing reads back with them. Answers the exit status (0 when done).
int RunDrawingJob(const CString& examples, const CString& out);

}  // namespace vxbatch
