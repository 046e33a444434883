// The pipe-material step of the main job: two pipe-material entries defined
// on the house drawing, stored in it and in a ".lme" file, and read back.
#pragma once

#include <afx/string.h>

namespace vxbatch {

// Opens the drawing in the CAD host with the CAD bridge, defines a copper
// entry with the 100 % insulation series and a multilayer composite entry
// with the 50 % series of the neutral insulation catalogue, stores them in
// the drawing, writes "MaterialEintraege.lme" to the folder, saves the
// drawing there, opens the saved drawing again and compares what the
// drawing and the file give back. Answers the exit status (0 when done).
int RunMaterialEntries(const CString& drawing, const CString& folder);

}  // namespace vxbatch
