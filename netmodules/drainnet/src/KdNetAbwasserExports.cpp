// The drainage forms of the module object's base operations: the pipe-system list and defaults
// under the drainage keys, the sizes offered for drainage, the label blocks with their reference
// line, and the component kinds by the drainage type codes.
#include <PipeTab/DimTab.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/ASCIIExport.h>
#include <netframework/DrawingVariableList.h>
#include <netframework/NetModuleAccess.h>
#include <netframework/model/ComponentHelpers.h>
#include <netframework/model/vxNetBauteilPool.h>

#include "drainnet/AwBill.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/DrainModule.h"
#include "drainnet/KdNetAbwasser.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Serves pipe-system choices, label settings and network exports from the data the module shares:
// the manufacturer system list, the C12056Config and the component pool. Operations that touch
// this data mostly wait for initialization first. Choices are stored as drawing variables through
// Store, and the pipe-system ones are also copied into the configuration so that both agree. The
// text export copies the network into a snapshot before writing it, while the parts-list exports
// pass straight on to the bill functions.
constexpr uint32_t kDrainageSize = 4;

void Store(const wchar_t* name, const CString& value) {
  // Without a CAD interface the value is dropped silently, and callers are not told.
  if (CADWrapper* cad = CadInterface::Get()) cad->storeStringVariable(CADWrapper::MODULE_ABWASSER, name, value, 0);
}

}  // namespace

bool CKdNetAbwasser::getRohrDimensionen(bool flexible, int index, CSDimArray& dims) {
  // Cleared before any check, so a false result never leaves the sizes of an earlier system
  // behind.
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
  // True with empty dims means that the table exists but holds no size flagged for drainage.
  return true;
}

bool CKdNetAbwasser::setDefaultRohrsystem(bool rigid, int index) {
  waitForInitialization();
  if (index < 0) return false;
  const CString name = GetAwManufacturerSystems().GetAt(index);
  if (name.IsEmpty()) return false;
  // The conditional yields the member itself, so the name goes into just the one default that
  // rigid selects.
  if (C12056Config* c = GetAwConfig()) (rigid ? c->defaultStarr : c->defaultFlex) = name;
  Store(rigid ? L"AW_DEFAULTSTARR" : L"AW_DEFAULTFLEX", name);
  return true;
}

void CKdNetAbwasser::setDeaktivierteRohre(const CString& systems, const CString& deactivated) {
  waitForInitialization();
  CStringArray parts;
  SplitText(systems, L"|", parts);
  CDrawingVariableList& list = GetAwManufacturerSystems();
  // The list is replaced, not extended, so indexes handed out earlier by getRohrsysteme may now
  // point to other systems.
  list.RemoveAll();
  // Gaps and repeats are left out: "A|B||A" gives A and B, so a position in the passed text need
  // not be the index in the list.
  for (INT_PTR i = 0; i < parts.GetSize(); ++i)
    if (!parts[i].IsEmpty()) list.AddUnique(parts[i]);
  list.Save();
  Store(L"DEAKTIVIERTE_ROHRE_1986", deactivated);
  if (C12056Config* c = GetAwConfig()) c->deaktivierteRohre = deactivated;
}

void CKdNetAbwasser::setLabelBlocks(const CString& baseName) {
  CString left, right;
  // The base name LTYP gives LTYP_L and LTYP_R and stores 0 for the reference line; "ltyp" stores
  // 1.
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
  // Kind 1 asks the component itself, the others compare one type code; an unknown kind is false.
  switch (kind) {
    case 1: return component->isNetEnd();
    case 2: return component->getTypeCode() == AW_BOGEN;
    case 3: return component->getTypeCode() == AW_ABZWEIG;
    case 4: return component->getTypeCode() == AW_DOPPELABZWEIG;
    default: return false;
  }
}

bool CKdNetAbwasser::exportNetToString(CString& text) {
  waitForInitialization();
  const vxNetContainer* net = GetNetContainer();
  const C12056Config* c = GetAwConfig();
  vxNetBauteilPool* pool = ModuleComponentPool();
  // The text is left untouched when there is no captured net to write.
  if (!net || !c || c->netState == 0 || !pool || net->getAnlagenArray().GetSize() == 0) return false;
  NetSnapshot snapshot;
  // The pool keeps the position of this walk itself, so nothing inside the loop may start another
  // one on it.
  for (vxNetBauteil* b = pool->firstBauteil(); b; b = pool->nextBauteil()) {
    snapshot.components.push_back(SnapshotOfComponent(*b));
  }
  for (INT_PTR i = 0; i < net->getAnlagenArray().GetSize(); ++i) {
    const vxNetAnlage* anlage = net->getAnlagenArray()[i];
    // Null entries are skipped at each level, so a position in the snapshot can be lower than the
    // one in the network.
    if (!anlage) continue;
    NetSnapshot::Installation installation;
    // The snapshot refers to the live object, so it has to be written before the network changes.
    installation.object = anlage;
    for (INT_PTR p = 0; p < anlage->getFliesswege().GetSize(); ++p) {
      const vxNetFliessweg* f = anlage->getFliesswege()[p];
      if (!f) continue;
      NetSnapshot::FlowPath path;
      path.object = f;
      for (INT_PTR t = 0; t < f->getTeilstrecken().GetSize(); ++t) {
        const vxNetTeilstrecke* s = f->getTeilstrecken()[t];
        if (!s) continue;
        NetSnapshot::Section section;
        section.object = s;
        for (INT_PTR k = 0; k < s->getBauteile().GetSize(); ++k) section.components.push_back(s->getBauteile()[k]);
        path.sections.push_back(std::move(section));
      }
      installation.flowPaths.push_back(std::move(path));
    }
    snapshot.installations.push_back(std::move(installation));
  }
  return WriteNetSnapshotText(snapshot, text);
}

void CKdNetAbwasser::exportStuecklisteAsd(const CString& path) {
  waitForInitialization();
  // Needed only for the call; the page count is discarded.
  int pages = 0;
  ExportStueckliste(L"ASD", path, CStringArray(), pages);
}

void CKdNetAbwasser::exportStueckliste(CASCIIExport* tree) {
  if (!tree) return;
  waitForInitialization();
  // Resetting first lets the caller pass a tree that was already used for another export.
  tree->reset();
  // The whole network, no output kind (the texts as every writer but ASD takes them), no selection.
  ExportStuecklisteToTree(nullptr, CString(), *tree, nullptr);
}
