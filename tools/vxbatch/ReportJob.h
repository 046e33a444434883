// The report step: the project data stored in the drawing, the drinking-water report printed
// through the module into one PDF with a picture of its first page, and the module's text export.
#pragma once

#include <afx/string.h>

class CADWrapper;

namespace vxbatch {

// In the session of the sized network: stores the project data of `project` (a data tree; empty:
// the cover says that none were given) in the drawing and prints the network listing and the
// sizing listing of the folder into Bericht_Trinkwasser.pdf with Bericht_Trinkwasser.png; the text
// export (named by the module) lands beside the drawing. Answers the exit status.
int PrintReport(CADWrapper& cad, const CString& folder, const CString& project);

}  // namespace vxbatch
