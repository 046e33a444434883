// The capture step of the runner: the batch runner plays the CAD host and
// the drinking-water module object, and the module captures the network of
// a drawing (components, connections, sections, flow paths, circulation,
// installations) with its reports and markers.
#pragma once

#include <afx/string.h>

#include <future>

namespace vxbatch {

struct NetworkOptions;
struct ListedNetwork;

// Copies the installation root to a fresh one in `folder` ("Installation"),
// opens the drawing there with the drinking-water module and the CAD
// bridge, runs the module's capture, writes the section listing through
// the module's result file and copies "results.txt" and "errlog.txt" into
// `folder`. A captured network is listed (peak flows, heaters), sized, and
// of the sized network the sizing listing, the bill of material, the valve
// and meter listings and the report are written. The drawing, with the
// capture's markers, reports and the sized DNs, is saved under its own name
// into `folder`. Answers the exit status: 0, kNotSized when the network was
// not captured or the sizing reported errors (for the main job a capture
// that fails fails the step), else 1. With `listed` the drawing opened must hold what the listing
// saved (CheckListedNetwork); when it carries the listing's database, that is the drawing, standing
// for the file `drawing`, which is then not read (and need not be there).
// The installation root copied for RunCapture into `folder` on a thread of its own (it reads the
// root and writes the copy alone): the message of its failure, empty when done.
std::future<CString> StartInstallationCopy(const CString& folder);

int RunCapture(const CString& drawing, const CString& folder, const NetworkOptions& options,
               ListedNetwork* listed = nullptr);

}  // namespace vxbatch
