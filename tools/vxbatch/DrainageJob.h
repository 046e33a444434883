// The drainage job of the runner: the drainage network of a drawing captured by the drainage
// module, reached by its C entries only.
#pragma once

#include <afx/string.h>

namespace vxbatch {

// In a fresh installation root in `folder`: opens the drawing with the drainage module and the
// CAD bridge, starts the module and captures the drainage network, which writes
// Netzliste_Abwasser.txt and errlog.txt into `folder`; then calculates it through the module
// object (Bemessung_Abwasser.txt, results.txt, the reports appended to errlog.txt), which writes
// the results into the drawing. The drawing is saved under its own name, read back with the
// drawing database alone and every listed pipe's DN checked in it. 0 captured and sized without
// errors; kNotSized when the network was not captured, a report of the capture is an error, an
// installation is not sized or an element refused its results; 1 when the run failed (also for a
// drawing with nothing on the drainage layers, and for a saved drawing that lacks a listed DN).
// With `fixing` ("--fixing"), once the material is determined, the siphonic installations get
// their rails, brackets and fixpoints through the fixing module (before the bill, which lists
// them); a run that fixes nothing is a warning and ends with kNotSized.
struct DrainageOptions {
  bool fixing = false;
};
int RunDrainage(const CString& drawing, const CString& folder, const DrainageOptions& options = {});

}  // namespace vxbatch
