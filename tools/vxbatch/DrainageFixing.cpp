// The drainage fixing step: the module fixes the siphonic installations through the separate
// fixing module; the runner reads nothing of the module but its C entry.
#include "DrainageFixing.h"

#include <afx/string.h>
#include <afx/ui/driver.h>

#include "BatchLog.h"
#include "Files.h"
#include "ModuleSession.h"
#include "RunOptions.h"

namespace vxbatch {

int RunDrainageFixing(const ModuleSession& session) {
  using FixingEntry = int (*)(int*);
  const auto fixing = session.entry<FixingEntry>("AwFixingForBatch");
  if (!fixing) return Fail(L"the drainage module has no fixing entry");
  Say(L"Automatische Befestigung der Druckentwässerungsanlagen");
  int counts[2] = {};
  AfxSetBatchLogSink(StepLine);
  const int fixed = fixing(counts);
  BatchLogLines::Restore();
  if (fixed < 0) return Fail(L"the drainage module found no drawing to fix");
  if (fixed == 0) {
    Warn(L"--fixing: no run was fixed (the module's reason is above)");
    return kNotSized;
  }
  CString line;
  line.Format(L"Befestigung: %d %s befestigt, %d Befestigungselemente auf dem Befestigungslayer", counts[0],
              counts[0] == 1 ? L"Strecke" : L"Strecken", counts[1]);
  Say(line);
  return 0;
}

}  // namespace vxbatch
