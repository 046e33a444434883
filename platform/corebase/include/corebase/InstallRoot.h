// The installation root: the folder that holds the data folders
// ("Support\", "User-Standards\", "PrintLayouts\", "Translation\" ...).
//
// It is the folder named by the environment variable VX_INSTALL_ROOT, else
// the folder "data" beside the folder of the running program. It never
// comes from a fixed absolute path.
#pragma once

#include "afx/string.h"
#include "corebase/DataTree.h"

namespace vxInstall {
// The root, ending with a backslash (the system's folder form).
CB_API CString GetInstallRoot();
// Overrides the root for this process (an empty text goes back to the
// environment / program folder rule).
CB_API void SetInstallRoot(const wchar_t* folder);
// Folder of the running program, ending with a backslash.
CB_API CString GetProgramFolder();
}  // namespace vxInstall
