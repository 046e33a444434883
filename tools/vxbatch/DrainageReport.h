// The drainage module's printed report for the runner, reached by its C entry.
#pragma once

#include <afx/string.h>

namespace vxbatch {

class ModuleSession;

// Has the module print the calculated network's gravity printouts into Bericht_Abwasser.pdf and
// their text export into Bericht_Abwasser.txt (UTF-16) in `folder`; the reason when they could not
// be written, else empty.
CString PrintDrainageReport(const ModuleSession& session, const CString& folder);

}  // namespace vxbatch
