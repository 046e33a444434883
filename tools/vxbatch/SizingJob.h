// The sizing step of the runner: the drinking-water module object calculates
// the captured drawing as in a host without editor, and the runner lists
// the sized sections and checks the DNs in the saved drawing.
#pragma once

#include <afx/string.h>

namespace vxbatch {

// Every section of the calculated network (installation, number, medium,
// length, DN, flow, velocity, R, pressure loss and the handles of its pipes)
// into Bemessung_Trinkwasser.txt in `folder`, under the standard's name.
// Answers the exit status.
int ListSizedSections(const CString& folder);

// Reads the saved drawing back and checks that every pipe of a section holds
// the DN of its component in its connection record. Answers the exit status.
int CheckSavedDns(const CString& drawing);

}  // namespace vxbatch
