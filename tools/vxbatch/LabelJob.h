// The labels of the sized network: placed through the module object, as the desktop's label
// command does, and listed per section.
#pragma once

#include <afx/string.h>

namespace vxbatch {

// Labels the module's current network through the module object published under
// "KDNETTRINKW_PTR" and writes Beschriftung.txt to `folder`: per section its number, medium and
// the labels it holds. Answers the exit status; a network without any label fails the step.
int LabelNetwork(const CString& folder);

}  // namespace vxbatch
