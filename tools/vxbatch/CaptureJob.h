// The capture step of the runner: the batch runner plays the CAD host and
// the drinking-water module object, and the module captures the network of
// a drawing (components, connections, sections, flow paths, circulation,
// installations) with its reports and markers.
#pragma once

#include <afx/string.h>

namespace vxbatch {

// Copies the installation root to a fresh one in `folder` ("Installation"),
// opens the drawing there with the drinking-water module and the CAD
// bridge, runs the module's capture, writes the section listing through
// the module's result file and copies "results.txt" and "errlog.txt" into
// `folder`; the drawing, with the capture's markers and report dictionary,
// is saved under its own name into `folder`. With `mustCapture` a capture
// that fails fails the step; otherwise its reports are the result. Answers
// the exit status.
int RunCapture(const CString& drawing, const CString& folder, bool mustCapture);

}  // namespace vxbatch
