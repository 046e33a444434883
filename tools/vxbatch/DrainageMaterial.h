// The drainage material step of the runner: the module's material entry after the sizing.
#pragma once

#include <afx/string.h>

namespace vxbatch {

class ModuleSession;

// Runs the drainage module's material entry for the folder ("Material_Abwasser.txt"); 0 when the
// material is complete, kNotSized when sections or installations lack material (warned), else the
// failure's exit status.
int RunDrainageMaterial(const ModuleSession& session, const CString& folder, const CString& drawing);
// Writes the bill of the material-determined network: "Stueckliste_Abwasser.xlsx", ".asd", ".d81"
// and ".ugs" in the folder; empty when written, else why not.
CString WriteDrainageBill(const ModuleSession& session, const CString& folder);

}  // namespace vxbatch
