// The printed report of the drainage job: the module prints its gravity printouts into one PDF and
// writes their text export beside it.
#include "DrainageReport.h"

#include <afx/ui/driver.h>

#include "BatchLog.h"
#include "Files.h"
#include "ModuleSession.h"

namespace vxbatch {

CString PrintDrainageReport(const ModuleSession& session, const CString& folder) {
  using Report = int (*)(const wchar_t*, const wchar_t*);
  const auto report = session.entry<Report>("AwReportForBatch");
  if (!report) return L"the drainage module has no report entry";
  const CString pdf = Join(folder, L"Bericht_Abwasser.pdf");
  AfxSetBatchLogSink(StepLine);
  const int printed = report(pdf.GetString(), Join(folder, L"Bericht_Abwasser.txt").GetString());
  BatchLogLines::Restore();
  if (printed != 1)
    return L"the drainage report was not written: " + pdf + L", " + Join(folder, L"Bericht_Abwasser.txt");
  Say(L"Bericht gedruckt: Bericht_Abwasser.pdf, Textexport Bericht_Abwasser.txt");
  return CString();
}

}  // namespace vxbatch
