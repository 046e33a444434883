// The roof areas and box gutters of the captured network: found on the roof layers by their
// records, each given the drains of the flow paths that lie in it, their runoff spread anew where
// the drains' stored shares do not add up.
#include <memory>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxReportUtil.h>

#include "drainnet/AwAblaufEx.h"
#include "drainnet/CDachflaeche.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"

namespace {

// The drains at the start of the container's flow paths.
CArray<AwAblaufEx*, AwAblaufEx*> StartDrains(const vxNetFliesswegArray& paths) {
  CArray<AwAblaufEx*, AwAblaufEx*> drains;
  for (INT_PTR i = 0; i < paths.GetSize(); ++i)
    if (paths[i] && paths[i]->startsAtAblauf())
      if (auto* drain = dynamic_cast<AwAblaufEx*>(paths[i]->getStartBauteil())) drains.Add(drain);
  return drains;
}

}  // namespace

bool vxNetContainer::addDachflaeche(CDachflaeche* roof) {
  if (!roof) return false;
  for (INT_PTR i = 0; i < m_roofs.GetSize(); ++i)
    if (m_roofs[i] == roof) return false;
  m_roofs.Add(roof);
  return true;
}

CDachflaeche* vxNetContainer::findDachflaeche(const CString& id) const {
  for (INT_PTR i = m_roofs.GetSize() - 1; i >= 0; --i)
    if (m_roofs[i] && m_roofs[i]->getId() == id) return m_roofs[i];
  return nullptr;
}

int vxNetContainer::getDachflaechen(CArray<CDachflaeche*, CDachflaeche*>& out, int type) const {
  if (type == 0) {
    out.Append(m_roofs);
    return static_cast<int>(m_roofs.GetSize());
  }
  int count = 0;
  for (INT_PTR i = 0; i < m_roofs.GetSize(); ++i) count += m_roofs[i] && m_roofs[i]->getTypeCode() == type ? 1 : 0;
  return count;
}

int vxNetContainer::collectDachflaechen() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return 0;
  CStringList layers, types;
  cad->getRoofLayerNames(layers, nullptr);
  layers.AddTail(L"S____ZEICHNEN_RD");
  types.AddTail(L"INSERT");
  CStringArray ids;
  if (!cad->selectObjects(L"X", ids, layers, types, CString()) || ids.IsEmpty()) return 0;

  // One index of the flow paths' drains serves every roof element.
  const RoofDrainIndex index(StartDrains(m_paths));
  for (INT_PTR i = ids.GetSize() - 1; i >= 0; --i) {
    const CString& id = ids[i];
    const int16_t type = IsFlatRoofElement(id) ? AW_DACHFLAECHE : IsBoxGutterElement(id) ? AW_RINNE : 0;
    if (type == 0) continue;
    std::unique_ptr<vxNetBauteil> made(CreateBauteilByType(GetBauteilFactoryMap(), type, id));
    auto* roof = dynamic_cast<CDachflaeche*>(made.get());
    if (!roof) continue;
    if (roof->assignDrains(index) >= 1) {
      made.release();
      m_roofs.Add(roof);
      continue;
    }
    vxBasePoint3d at{HUGE_VAL, HUGE_VAL, HUGE_VAL};
    if (!cad->getObjectPosition(id, at)) at = kUnsetReportPoint;
    const CString text = ModuleTranslate(L"Dachelement ohne Abläufe gefunden.");
    ReportTo(getReports(), kReportWarning, kLevelFirst, text, text, {.point = at});
  }

  vxFilerTypeArray record;
  record.Add(Vexaro::ftBauteil);
  for (INT_PTR i = m_roofs.GetSize() - 1; i >= 0; --i) {
    CDachflaeche* roof = m_roofs[i];
    roof->loadXData(record);
    if (!roof->assignDesignFlows()) roof->distributeEvenly();
  }
  return static_cast<int>(m_roofs.GetSize());
}
