// `vxbatch ridarud`: the walls of a pre-wall project constructed as the
// desktop does it, through the module's entry.
#pragma once

#include <afx/string.h>

namespace vxbatch {

// Starts the host with the installation-wall plug-in, loads the pre-wall
// module through its entry, opens the project tree and constructs every
// wall; writes Ridarud_<n>.dxf, Protokoll_<n>.txt and Meldungen_<n>.txt per
// wall and the summed Protokoll.txt. Walls with errors do not fail the run.
// Then prints every wall with two pictures (Ridarud_Druck.pdf, the pictures
// vwImage_<n>.bmp and vwImage_<n>_2.bmp beside it), writes the printed
// material list Materialliste.tree and the exported one as tender files. A
// project without walls prints and exports nothing.
int RunRidarud(const CString& project, const CString& folder);

}  // namespace vxbatch
