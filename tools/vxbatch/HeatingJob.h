// The heating job of the runner: the heating network of a drawing captured by the heating
// module, reached by its C entries only.
#pragma once

#include <afx/string.h>

namespace vxbatch {

// In a fresh installation root in `folder` ("Installation"): opens the drawing with the heating
// module and the CAD bridge, captures its heating network and writes Netzliste_Heizung.txt and
// errlog.txt into `folder` (after the calculation also Armaturen_Heizung.txt with its valves); the
// drawing with the capture's markers is saved under its own name. The reports of capture and
// calculation are summed on standard error.
// 0 captured and calculated, kNotSized when the network was not captured or calculated or a report
// is an error (in the main job, `example`, such reports are its warnings), 1 when the run failed.
int RunHeating(const CString& drawing, const CString& folder, bool example = false);

}  // namespace vxbatch
