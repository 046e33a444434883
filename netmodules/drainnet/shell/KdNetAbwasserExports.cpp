// The drainage forms of the module object's base operations: the pipe-system list and defaults
// under the drainage keys, the sizes offered for drainage, the label blocks with their reference
// line, and the component kinds by the drainage type codes.
#include <PipeTab/DimTab.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingVariableList.h>

#include "drainnet/C12056Config.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/DrainModule.h"
#include "drainnet/KdNetAbwasser.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetBauteil.h"

namespace {

constexpr uint32_t kDrainageSize = 4;

void Store(const wchar_t* name, const CString& value) {
  if (CADWrapper* cad = CadInterface::Get()) cad->storeStringVariable(CADWrapper::MODULE_ABWASSER, name, value, 0);
}

}  // namespace

bool CKdNetAbwasser::getRohrDimensionen(bool flexible, int index, CSDimArray& dims) {
  dims.RemoveAll();
  waitForInitialization();
  if (index < 0) return false;
  CDrawingVariableList& systems = GetAwManufacturerSystems();
  const CString name = systems.GetAt(index);
  DimTabBufferClass* tables = GetAwPipeTables();
  // The tables are asked by rigidity.
  DimTabClass* table = name.IsEmpty() || !tables ? nullptr : tables->GetTab(!flexible, name);
  if (!table) return false;
  for (SDim* d = table->AnfangDim(); d; d = table->NextDim())
    if (d->flags & kDrainageSize) dims.Add(d);
  return true;
}

bool CKdNetAbwasser::setDefaultRohrsystem(bool rigid, int index) {
  waitForInitialization();
  if (index < 0) return false;
  const CString name = GetAwManufacturerSystems().GetAt(index);
  if (name.IsEmpty()) return false;
  if (C12056Config* c = GetAwConfig()) (rigid ? c->defaultStarr : c->defaultFlex) = name;
  Store(rigid ? L"AW_DEFAULTSTARR" : L"AW_DEFAULTFLEX", name);
  return true;
}

void CKdNetAbwasser::setDeaktivierteRohre(const CString& systems, const CString& deactivated) {
  waitForInitialization();
  CStringArray parts;
  SplitText(systems, L"|", parts);
  CDrawingVariableList& list = GetAwManufacturerSystems();
  list.RemoveAll();
  for (INT_PTR i = 0; i < parts.GetSize(); ++i)
    if (!parts[i].IsEmpty()) list.AddUnique(parts[i]);
  list.Save();
  Store(L"DEAKTIVIERTE_ROHRE_1986", deactivated);
  if (C12056Config* c = GetAwConfig()) c->deaktivierteRohre = deactivated;
}

void CKdNetAbwasser::setLabelBlocks(const CString& baseName) {
  CString left, right;
  left.Format(L"%s_L", baseName.GetString());
  right.Format(L"%s_R", baseName.GetString());
  Store(L"AW_LABEL_BLOCKL", left);
  Store(L"AW_LABEL_BLOCKR", right);
  // The reference line is left out only for the plain base name, compared case-sensitively.
  if (CADWrapper* cad = CadInterface::Get())
    cad->storeIntVariable(CADWrapper::MODULE_ABWASSER, L"AW_LABEL_BEZUGSLINIE", baseName == L"LTYP" ? 0 : 1, 0);
}

bool CKdNetAbwasser::isBauteilKind(vxNetBauteil* component, int kind) {
  if (!component) return false;
  switch (kind) {
    case 1: return component->isNetEnd();
    case 2: return component->getTypeCode() == AW_BOGEN;
    case 3: return component->getTypeCode() == AW_ABZWEIG;
    case 4: return component->getTypeCode() == AW_DOPPELABZWEIG;
    default: return false;
  }
}
