// The steps of the main job on a captured drinking-water network: its bill of material as a
// spreadsheet, and the start of a calculation run as the calculation dialog would start it.
#pragma once

#include <afx/string.h>

namespace vxbatch {

// The bill of material of the module's current network (the lines of every component and of every
// section, sorted by manufacturer) as the worksheet "Stückliste" of Stueckliste_Trinkwasser.xlsx in
// `folder`. Answers the exit status; an empty bill fails the step.
int WriteNetworkBill(const CString& folder);

// Runs the calculation through the module object published under "KDNETTRINKW_PTR", as a host
// without editor does it (drawing version, capture, calculation, write-back, "errlog.txt" and
// "results.txt"), under the standard given (the drawing's own for -1); fails unless the network was
// captured and the drawing then holds "VERSION_1988" 17.0. `errors` takes the number of the
// calculation's reports that are errors.
int RunCalculation(int standard, int& errors);

}  // namespace vxbatch
