// The drainage job of the runner: the drainage network of a drawing captured by the drainage
// module, reached by its C entries only.
#pragma once

#include <afx/string.h>

namespace vxbatch {

// In a fresh installation root in `folder`: opens the drawing with the drainage module and the
// CAD bridge, starts the module and captures the drainage network, which writes
// Netzliste_Abwasser.txt and errlog.txt into `folder`; the drawing with the capture's report
// symbols is saved under its own name. 0 captured without errors, kNotSized when the network was
// not captured or a report is an error, 1 when the run failed (also for a drawing with nothing on
// the drainage layers).
int RunDrainage(const CString& drawing, const CString& folder);

}  // namespace vxbatch
