// The installation root the runner needs: its data folders must be there,
// else a run would go on without technical data or catalogues.
#pragma once

#include <afx/string.h>

namespace vxbatch {

enum Needs { kNeedsTender = 1, kNeedsNetwork = 2, kNeedsWall = 4 };

// Empty when the installation root holds what the commands (a combination
// of Needs) read; else a message naming the root and what is missing.
CString CheckInstallation(int needs);

}  // namespace vxbatch
