// Gives a component made from a drawing element its technical-data record, keeping the values
// stored at the element when they belong to the same technical type.
#include <functional>
#include <utility>

#include <netcommon/CadInterface.h>
#include <netframework/CurrentReports.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>

#include "netframework/model/BauteilFactory.h"
#include "netframework/model/NetModel.h"

namespace {

vxFilerTypeArray MainRecordKinds() {
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  kinds.Add(Vexaro::ftAnschluss);
  kinds.Add(Vexaro::ftMaterial);
  return kinds;
}

bool HoldsRecords(CADWrapper& cad, const CString& id, const vxFilerTypeArray& kinds) {
  for (INT_PTR i = 0; i < kinds.GetSize(); ++i) {
    vxResbufList list;
    if (cad.getXData(id, list, GetXDataAppName(kinds[i])) && list.Head()) return true;
  }
  return false;
}

// Records left unread at an element are named in the current network's report list, one report
// per element (the component itself may not outlive the capture, so the text names the element).
void ReportDroppedRecords(CADWrapper& cad, const CString& id, const CString& stored, const CString& recordType) {
  vxReportUtil* reports = GetCurrentNetReports();
  if (!reports) return;
  CString text;
  if (stored.IsEmpty())
    text.Format(TranslateModuleText(L"Element %s (%s): die gespeicherten Bauteildaten nennen keinen technischen "
                                    L"Typ und wurden nicht übernommen (technischer Typ jetzt \"%s\").")
                    .GetString(),
                id.GetString(), cad.getBlockName(id).GetString(), recordType.GetString());
  else
    text.Format(TranslateModuleText(L"Element %s (%s): die gespeicherten Bauteildaten gehören zum technischen "
                                    L"Typ \"%s\" und wurden für \"%s\" nicht übernommen.")
                    .GetString(),
                id.GetString(), cad.getBlockName(id).GetString(), stored.GetString(), recordType.GetString());
  vxBasePoint3d point = kUnsetReportPoint;
  double rotation = 0.0;
  if (!cad.getInsertionPoint(id, point, rotation)) point = kUnsetReportPoint;
  ReportTo(reports, kReportError, kLevelFirst, TranslateModuleText(L"Bauteildaten nicht übernommen"), text,
           {.point = point}, true);
}

// The element data load deferred by the running ApplyTecDataToBauteil; null outside it.
std::function<void()>* g_pendingElementData = nullptr;

// Defers element data loads for one ApplyTecDataToBauteil (restoring an outer one's slot).
class ElementDataScope {
 public:
  ElementDataScope() : m_outer(g_pendingElementData) { g_pendingElementData = &m_pending; }
  ~ElementDataScope() { g_pendingElementData = m_outer; }
  ElementDataScope(const ElementDataScope&) = delete;
  ElementDataScope& operator=(const ElementDataScope&) = delete;
  // Runs the load still pending, once.
  void run() {
    std::function<void()> load = std::move(m_pending);
    m_pending = nullptr;
    if (load) load();
  }

 private:
  std::function<void()> m_pending;
  std::function<void()>* m_outer;
};

}  // namespace

void LoadElementDataAfterTecData(std::function<void()> load) {
  if (g_pendingElementData)
    *g_pendingElementData = std::move(load);
  else if (load)
    load();
}

void ElementDataLoadedWithRecord() {
  if (g_pendingElementData) *g_pendingElementData = nullptr;
}

void ApplyTecDataToBauteil(vxNetBauteil* component, vxNetTecData* record, bool keepStored) {
  CADWrapper* cad = CadInterface::Get();
  if (!component || !record || !cad) return;
  // The element data are loaded once: by the element's record, or else where this ends without one.
  ElementDataScope elementData;
  component->setDefaults();
  component->setTecData(record);
  const auto module = static_cast<CADWrapper::enModuletype>(GetNetModuleNumber());
  const CString key = GetLastTecTypeVariable();
  static const CString kLegacyTecType(L"VX_LAST_TECTYPE");  // the variable's older name
  CString stored;
  bool haveStored = cad->getObjectStringVariable(module, key, stored, 4, component->getId()) != 0;
  if (!haveStored)
    haveStored = cad->getObjectStringVariable(module, kLegacyTecType, stored, 4, component->getId()) != 0;
  const CString recordType = record->getTypeText() + record->getSubtypeText();
  static const vxFilerTypeArray kinds = MainRecordKinds();
  if ((haveStored && stored != recordType) || (!haveStored && !keepStored)) {
    if (HoldsRecords(*cad, component->getId(), kinds))
      ReportDroppedRecords(*cad, component->getId(), haveStored ? stored : CString(), recordType);
    elementData.run();
    component->readParameterValues();
    return;
  }
  const bool loaded = component->loadXData(kinds);
  elementData.run();
  if (!loaded || !keepStored) return;
  vxNetTecManager* store = GetTecManager();
  vxNetTecData* named =
      store ? store->findTecDataInFile(component->getDataSetName(), component->getDataSetNumber()) : nullptr;
  if (named && named != record) {
    component->setTecData(named);
    component->loadXData(kinds);
    elementData.run();
  }
}
