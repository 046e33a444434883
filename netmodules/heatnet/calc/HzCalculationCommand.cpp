// The calculation command: capture when needed, calculate, then in an editor host the calculation
// dialog, whose OK writes the results back, and in the host without editor the write-back at once
// (section values at the pipes, result attributes at every element). A failed write puts every
// element it touched back as it was.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <corebase/WaitMessage.h>
#include <corebase/vxAttribute.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ElementSnapshot.h>
#include <netframework/LabelInfo.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetApplication.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetObject.h>
#include <netframework/vxReportUtil.h>
#include <netframework/vxResbufList.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzCalculationDlg.h"
#include "heatnet/HzCapture.h"
#include "heatnet/HzCommands.h"
#include "heatnet/HzKonfiguration.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzAllLabelInfos.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// The drawn pipes' pieces that write their values during a write-back (null: every piece).
const std::map<const vxNetBauteil*, const vxNetBauteil*>* g_hzWritingPieces = nullptr;

}  // namespace

std::map<const vxNetBauteil*, const vxNetBauteil*> HzDrawnPipePieces() {
  std::map<const vxNetBauteil*, const vxNetBauteil*> chosen;
  std::map<const vxNetBauteil*, int> largest;
  CHzRodevuze* net = GetHzNetwork();
  if (!net) return chosen;
  for (vxNetAnlage* a : net->getAnlagen())
    for (vxNetTeilstrecke* s : a->getTeilstrecken())
      for (vxNetBauteil* c : s->getBauteile()) {
        const vxNetBauteil* drawn = c->getCopySource();
        if (!c->isRohr() || !drawn) continue;
        const int dn = s->getDruckverlustDaten().DN;
        auto [at, added] = largest.emplace(drawn, dn);
        if (added || dn > at->second) {
          at->second = dn;
          chosen[drawn] = c;
        }
      }
  return chosen;
}

int HzWriteLabelAttributeData(vxNetBauteil& component, bool markShown, int first, int second) {
  // A piece the capture made of a drawn pipe writes to the drawn element: the piece of the largest
  // section DN alone (the first of equals), so the element shows one section.
  CString element = component.getId();
  if (const vxNetBauteil* drawn = component.getCopySource(); drawn && component.isRohr()) {
    if (g_hzWritingPieces) {
      const auto at = g_hzWritingPieces->find(drawn);
      if (at == g_hzWritingPieces->end() || at->second != &component) return 0;
    }
    element = drawn->getId();
  }
  // Every attribute below asks for the joined tables again; they do not change meanwhile.
  const HzLabelInfosHeld held;
  const vxBauteilTypeKey type = component.getTypeKey();
  LabelClassKey key;
  key.classType = type.type;
  key.subType = type.subType;
  const LabelInfoArmatur* table = GetAllLabelInfos().findByClassKey(key);
  if (!table) return 0;
  vxAttributeArray attributes;
  for (INT_PTR i = 0; i < table->items.GetSize(); ++i) {
    const LabelInfoItem& item = table->items[i];
    vxAttribute attribute;
    attribute.key = item.key;
    attribute.key.Trim();
    attribute.caption = item.caption;
    attribute.displayPrecision = item.getPrecision();
    if (item.getUnit() >= 0) attribute.index = item.getUnit();
    attribute.shownByDefault = item.shownByDefault;
    if (!component.fillLabelAttribute(attribute)) continue;
    attribute.shown = markShown ? item.isShown() : false;
    // The calculated values are the element's data: an element without them gets them.
    attribute.storeNew = true;
    attributes.Add(attribute);
  }
  if (attributes.IsEmpty()) return 0;
  CADWrapper* cad = CadInterface::Get();
  if (!cad || !cad->setAttributeData(GetNetModuleNumber(), element, attributes, first, second)) return -1;
  return static_cast<int>(attributes.GetSize());
}

bool WriteBackHzResults(CString* failed) {
  CHzRodevuze* net = GetHzNetwork();
  if (!net) return false;
  CElementSnapshot snapshot({Vexaro::ftTeilstrecke, Vexaro::ftBauteil, Vexaro::ftAnschluss});
  for (vxNetAnlage* a : net->getAnlagen()) {
    for (vxNetBauteil* c : a->getBauteile()) snapshot.take(c->getId());
    for (vxNetTeilstrecke* s : a->getTeilstrecken())
      for (vxNetBauteil* c : s->getBauteile()) snapshot.take(c->getId());
  }
  const std::map<const vxNetBauteil*, const vxNetBauteil*> pieces = HzDrawnPipePieces();
  for (const auto& [drawn, piece] : pieces) snapshot.take(drawn->getId());
  g_hzWritingPieces = &pieces;
  CProjectTransaction transaction(kTransactionCommit, false);
  CString which;
  bool ok = net->saveDataToBauteile();
  if (!ok) which = L"-";
  ok = ok && net->writeAllBauteilAttributes(false, 0, 1, &which);
  g_hzWritingPieces = nullptr;
  if (!ok) {
    snapshot.restore();
    transaction.end(kTransactionRollBack, 1);
    if (failed) *failed = which;
  }
  return ok;
}

namespace {

// A failed write-back named in the network's reports.
void ReportFailedWriteBack(const CString& failed) {
  CString text;
  text.Format(TranslateModuleText(L"Die Ergebnisse konnten nicht in die Zeichnung geschrieben werden (Element %s).\n"
                                  L"Die Zeichnung bleibt unverändert.")
                  .GetString(),
              failed.GetString());
  ReportTo(kReportError, kLevelFirst, TranslateModuleText(L"Ergebnisse nicht geschrieben"), text);
}

}  // namespace

void RunHzCalculation(CWnd* parent) {
  CDrawingInteractionGuard guard(parent);
  if (!RecalculateHzNetwork()) return;
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  if (cad->getHostKind() != HostKind::Editorless) {
    // The editor hosts: the calculation dialog; its OK stores the results at the elements.
    if (!GetHzNetwork() || RunHzCalculationDialog(parent) != IDOK || !GetHzNetwork()) return;
    const CHzKonfiguration* c = GetHzKonfiguration();
    if (!c || c->netState < 2) return;
    CString failed;
    {
      CWaitMessage* wait = GetWaitMessage();
      if (wait) wait->Show(TranslateModuleText(L"Daten an Bauteile speichern..."), 0);
      const bool written = WriteBackHzResults(&failed);
      if (wait) wait->Hide();
      if (written) return;
    }
    ReportFailedWriteBack(failed);
    ShowModuleMessageBox(TranslateModuleText(L"Die Ergebnisse wurden nicht in die Zeichnung übernommen."),
                         MB_OK | MB_ICONINFORMATION);
    return;
  }
  const CHzKonfiguration* c = GetHzKonfiguration();
  if (!c || c->netState < 2 || !GetHzNetwork()) return;
  CString failed;
  if (!WriteBackHzResults(&failed)) ReportFailedWriteBack(failed);
}
