// The results of a calculation written into the drawing without the calculation dialog: the
// container's records, then every component's label attribute data, in one project transaction; an
// element that refuses its data puts every element back.
#include <netframework/ElementSnapshot.h>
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
  // What the write may change, to put back when an element refuses its data.
  CElementSnapshot snapshot({Vexaro::ftBauteil, Vexaro::ftTeilstrecke, Vexaro::ftFliessweg, Vexaro::ftAnlage,
                             Vexaro::ftMaterial, Vexaro::ftAnschluss, Vexaro::ftSD});
  for (vxNetAnlage* installation : c->getAnlagenArray()) {
    for (vxNetBauteil* b : installation->getBauteile()) snapshot.take(b->getId());
    for (vxNetTeilstrecke* s : installation->getTeilstrecken())
      for (vxNetBauteil* b : s->getBauteile()) snapshot.take(b->getId());
  }
  CProjectTransaction transaction(0, false);
  bool ok = !transaction.failed() && c->saveToDrawing();
  CString which = ok ? CString() : CString(L"-");
  if (ok) {
    c->writeDataToComponentsAll(0, 1);
    which = RefusedElement();
    ok = which.IsEmpty();
  }
  if (!ok) {
    snapshot.restore();
    transaction.end(1, 1);
    if (failed) *failed = which;
    CString text;
    text.Format(TranslateModuleText(L"Die Ergebnisse konnten nicht in die Zeichnung geschrieben werden (Element %s).")
                    .GetString(),
                which.GetString());
    ReportTo(c->getReports(), kReportError, kLevelFirst, TranslateModuleText(L"Ergebnisse nicht geschrieben"), text,
             {});
  }
  return ok;
}
