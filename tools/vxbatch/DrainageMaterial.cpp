// The drainage material step: the module determines the material of the captured, sized network
// and writes its bill groups; the runner reads nothing of the module but its C entry.
#include "DrainageMaterial.h"

#include <afx/ui/driver.h>

#include "BatchLog.h"
#include "Files.h"
#include "ModuleSession.h"
#include "RunOptions.h"

namespace vxbatch {

// The entry's answer picks the outcome: negative is a failed write, 1 is complete, and anything
// else is incomplete, with the counts telling how much is lacking.
int RunDrainageMaterial(const ModuleSession& session, const CString& folder, const CString& drawing) {
  using MaterialEntry = int (*)(const wchar_t*, int*);
  const auto material = session.entry<MaterialEntry>("AwMaterialForBatch");
  if (!material) return Fail(L"the drainage module has no material entry");
  Say(L"Abwassermaterial ermitteln");
  int counts[2] = {};
  const int result = material(folder.GetString(), counts);
  if (result < 0) return Fail(L"the drainage module could not write Material_Abwasser.txt");
  if (result == 1) return 0;
  CString line;
  line.Format(
      L"%s: the material is incomplete (%d %s without material, %d %s without pipe material); see "
      L"Material_Abwasser.txt",
      FileName(drawing).GetString(), counts[0], counts[0] == 1 ? L"section" : L"sections", counts[1],
      counts[1] == 1 ? L"installation" : L"installations");
  Warn(line);
  // RunDrainage goes on to the bill with this status and returns it at the end; another status
  // that is not 0 ends the job at once.
  return kNotSized;
}

// Answers a text instead of an exit status; the caller passes it to Fail.
CString WriteDrainageBill(const ModuleSession& session, const CString& folder) {
  using Bill = int (*)(const wchar_t*, int*);
  const auto bill = session.entry<Bill>("AwBillForBatch");
  if (!bill) return L"the drainage module has no bill entry";
  int counts[4] = {};
  AfxSetBatchLogSink(StepLine);
  const int billed = bill(folder.GetString(), counts);
  // Restored directly after the call, before the result is tested, so that the return on failure
  // does not leave the sink in place.
  BatchLogLines::Restore();
  // Only 1 counts as written; 0 and negative answers are both failures here.
  if (billed != 1) return L"the drainage bill of material was not written into " + folder;
  CString line;
  line.Format(L"Stückliste: %d Positionen: Stueckliste_Abwasser.xlsx, .asd (%d), .d81 (%d), .ugs (%d)", counts[0],
              counts[1], counts[2], counts[3]);
  Say(line);
  return CString();
}

}  // namespace vxbatch
