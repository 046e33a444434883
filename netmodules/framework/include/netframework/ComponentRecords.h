// Reading and writing a component's records of the listed kinds in its drawing element, as every
// module's component does: each kind under its application name, written inside one project
// transaction, with the element keeping the identity of the component's technical data.
#pragma once

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "netframework/NetModule.h"
#include "netframework/ProjectTransaction.h"
#include "netframework/vxNetObject.h"
#include "netframework/vxNetTecManager.h"

// Hands each listed kind's record that the element holds to `read(filer)`; the number of records.
template <class Read>
int ReadElementRecords(const CString& id, const vxFilerTypeArray& kinds, Read read) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return 0;
  int count = 0;
  for (INT_PTR i = 0; i < kinds.GetSize(); ++i) {
    vxResbufList list;
    if (!cad->getXData(id, list, GetXDataAppName(kinds[i])) || !list.Head()) continue;
    vxDbXDataFiler filer(kinds[i], &list);
    read(filer);
    ++count;
  }
  return count;
}

// Writes each listed kind that `keep(kind)` does not keep as it is through `write(filer)`; with
// technical data the element's "VX_LAST_TECTYPE" variable names them. False when the drawing
// refused a record.
template <class Keep, class Write>
bool WriteElementRecords(const CString& id, const vxNetTecData* tecData, const vxFilerTypeArray& kinds, Keep keep,
                         Write write) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return false;
  CProjectTransaction transaction(kTransactionCommit, false);
  if (tecData)
    cad->storeObjectStringVariable(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()),
                                   GetLastTecTypeVariable(), tecData->getTypeText() + tecData->getSubtypeText(), 4, id);
  bool ok = true;
  for (INT_PTR i = 0; i < kinds.GetSize(); ++i) {
    if (keep(kinds[i])) continue;
    vxResbufList list;
    list.AddString(kXdAppName, GetXDataAppName(kinds[i]));
    vxDbXDataFiler filer(kinds[i], &list);
    write(filer);
    if (!cad->setXData(id, list)) ok = false;
  }
  transaction.end(kTransactionCommit, 1);
  return ok;
}
