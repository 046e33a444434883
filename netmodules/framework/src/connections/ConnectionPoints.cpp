// The connection records of a drawing element through the CAD wrapper.
#include "netframework/ConnectionPoints.h"

#include <netcommon/CadInterface.h>
#include <netframework/vxNetAnschluss.h>

void CollectConnectionPoints(const CString& id, const wchar_t* filter, vxNetAnschlussPtrArray& records,
                             bool resetKind) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  vxNetAnschlussPtrArray found;
  if (!cad->getConnectionRecords(id, filter, 1, found)) {
    for (INT_PTR i = 0; i < found.GetSize(); ++i) delete found[i];
    return;
  }
  for (INT_PTR i = 0; i < found.GetSize(); ++i) {
    if (!found[i]) continue;
    if (resetKind) found[i]->kindNumber = -1;
    records.Add(found[i]);
  }
}
