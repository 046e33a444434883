// The drainage material step of the runner: the module's material entry after the sizing.
#pragma once

#include <afx/string.h>

namespace vxbatch {

class ModuleSession;

// Runs the drainage module's material entry for the folder ("Material_Abwasser.txt"); 0 when the
// material is complete, kNotSized when sections or installations lack material (warned), else the
// failure's exit status.
int RunDrainageMaterial(const ModuleSession& session, const CString& folder, const CString& drawing);

}  // namespace vxbatch
