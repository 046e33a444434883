// The main job's listing of the captured house's peak flows under DIN 1988-300.
#pragma once

#include <afx/string.h>

namespace vxbatch {

// Computes the peak flows of the captured network under DIN 1988-300 (the settings' standard is put back
// afterwards), lists every section's summed design flow and peak flow on the batch log and writes them to
// "Spitzendurchfluesse_Trinkwasser.txt" in the folder; 0, or 1 after a failure message.
int ListPeakFlows(const CString& folder);

}  // namespace vxbatch
