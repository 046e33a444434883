// Gives a component made from a drawing element its technical-data record, keeping the values
// stored at the element when they belong to the same technical type.
#include <netcommon/CadInterface.h>
#include <netframework/NetModule.h>
#include <netframework/vxNetTecManager.h>

#include "netframework/model/BauteilFactory.h"
#include "netframework/model/NetModel.h"

void ApplyTecDataToBauteil(vxNetBauteil* component, vxNetTecData* record, bool keepStored) {
  CADWrapper* cad = CadInterface::Get();
  if (!component || !record || !cad) return;
  component->setDefaults();
  component->setTecData(record);
  const auto module = static_cast<CADWrapper::enModuletype>(GetNetModuleNumber());
  const CString key = GetLastTecTypeVariable();
  CString stored;
  bool haveStored = cad->getObjectStringVariable(module, key, stored, 4, component->getId()) != 0;
  if (!haveStored)
    haveStored = cad->getObjectStringVariable(module, L"VX_LAST_TECTYPE", stored, 4, component->getId()) != 0;
  const CString recordType = record->getTypeText() + record->getSubtypeText();
  if ((haveStored && stored != recordType) || (!haveStored && !keepStored)) {
    component->readParameterValues();
    return;
  }
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  kinds.Add(Vexaro::ftAnschluss);
  kinds.Add(Vexaro::ftMaterial);
  if (!component->loadXData(kinds) || !keepStored) return;
  vxNetTecManager* store = GetTecManager();
  vxNetTecData* named =
      store ? store->findTecDataInFile(component->getDataSetName(), component->getDataSetNumber()) : nullptr;
  if (named && named != record) {
    component->setTecData(named);
    component->loadXData(kinds);
  }
}
