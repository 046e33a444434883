// The gas job of the runner: the gas network of a drawing captured by the gas module, reached by
// its C entries only.
#pragma once

#include <afx/string.h>

namespace vxbatch {

// In a fresh installation root in `folder`: opens the drawing with the gas module and the CAD
// bridge, starts the module and captures the gas network, which writes Netzliste_Gas.txt and
// errlog.txt into `folder`; the drawing with the capture's markers is saved under its own name.
// 0 captured without errors, kNotSized when the network was not captured or a report is an error,
// 1 when the run failed (also for a drawing with nothing on the gas layers).
int RunGas(const CString& drawing, const CString& folder);

}  // namespace vxbatch
