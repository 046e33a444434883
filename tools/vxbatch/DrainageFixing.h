// The drainage fixing step of the runner ("--fixing"): the module's fixing entry after the
// material step.
#pragma once

namespace vxbatch {

class ModuleSession;

// Runs the drainage module's automatic fixing of the siphonic installations; 0 when runs were
// fixed, kNotSized when none was (warned: the module's message is in the log), else the failure's
// exit status.
int RunDrainageFixing(const ModuleSession& session);

}  // namespace vxbatch
