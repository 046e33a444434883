// The results of a calculation written into the drawing without the calculation dialog: the
// container's records, then every component's label attribute data, in one project transaction.
#include <netframework/ProjectTransaction.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "gaspipe/GasCalculation.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilstrecke.h"

namespace {
CString& RefusedElement() {
  static CString id;
  return id;
}
}  // namespace

void NoteGasLabelWriteRefused(const CString& element) {
  if (RefusedElement().IsEmpty()) RefusedElement() = element;
}

bool WriteGasResultsToDrawing(CString* failed) {
  vxGasNetContainer* c = GetGasNetContainer();
  if (!c || c->getNetState() < 10) {
    if (failed) *failed = L"-";
    return false;
  }
  RefusedElement().Empty();
  CProjectTransaction transaction(0, false);
  bool ok = !transaction.failed() && c->saveToDrawing();
  CString which = ok ? CString() : CString(L"-");
  if (ok) {
    c->writeDataToComponentsAll(0, 1);
    which = RefusedElement();
    ok = which.IsEmpty();
  }
  if (!ok) {
    transaction.end(1, 1);
    if (failed) *failed = which;
    CString text;
    text.Format(TranslateModuleText(L"Die Ergebnisse konnten nicht in die Zeichnung geschrieben werden (Element %s).")
                    .GetString(),
                which.GetString());
    c->getReports()->addReport(0, 1, TranslateModuleText(L"Ergebnisse nicht geschrieben"), text, nullptr, nullptr,
                               nullptr, nullptr, kUnsetReportPoint, false);
  }
  return ok;
}
