// The component factory: creation by type number and from drawing elements, and the plausibility
// check that the block-name mapping dialog calls.
#include "netframework/model/BauteilFactory.h"

#include <memory>

#include <afx/ui/winuser.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/vxNetTecManager.h>

#include "netframework/model/NetModel.h"

namespace {

CADWrapper* Cad() { return CadInterface::Get(); }

CADWrapper::enModuletype ModuleType() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }

bool IsCtrlKeyDown() { return (GetKeyState(VK_CONTROL) & 0x8000) != 0; }

// Open BlockNameProjectScopes.
int g_projectScopes = 0;

}  // namespace

vxBauteilFactoryMap& GetBauteilFactoryMap() {
  static vxBauteilFactoryMap map;
  return map;
}

// An empty map triggers the registration first. A type without a creator gives null, and the
// caller owns the component it gets.
vxNetBauteil* CreateBauteilByType(vxBauteilFactoryMap& map, int16_t type, const CString& id) {
  if (map.empty()) RegisterBauteilCreators();
  auto it = map.find(type);
  if (it == map.end() || !it->second) return nullptr;
  return it->second(id);
}

// Lengths must exceed one drawing unit; exactly one unit is too short. For polylines the distance
// between the ends counts too, so a closed one is refused however long it is.
bool IsPipeElementLongEnough(const CString& elementType, const CArray<vxBasePoint3d, const vxBasePoint3d&>& points) {
  if (points.GetSize() < 2) return false;
  const double unit = Cad() ? Cad()->getDrawingUnit(false) : 1.0;
  if (elementType == L"LINE") return GetEndpointDistance(points) > unit;
  return GetPolylineLength(points) > unit && GetEndpointDistance(points) > unit;
}

void SetupPipeFromElement(vxBauteilFactoryMap&, vxNetBauteil* pipe, const CString& elementType) {
  if (!pipe) return;
  pipe->setPolyline(elementType != L"LINE");
  pipe->setDefaults();
  // The order matters: defaults first, then the material entry, and the records stored at the
  // element last, so that they have the final say.
  ApplyPipeMaterialEntry(pipe);
  static const vxFilerTypeArray kinds = ComponentRecordKinds();
  pipe->loadXData(kinds);
}

BlockNameProjectScope::BlockNameProjectScope() {
  // Scopes can be nested. The outermost one resets the mapper on entry and again on exit, while
  // inner ones just change the count.
  if (g_projectScopes++ == 0) CBlockNameMapper::resetProject(ModuleType());
}

BlockNameProjectScope::~BlockNameProjectScope() {
  if (--g_projectScopes == 0) CBlockNameMapper::resetProject(ModuleType());
}

vxNetBauteil* CreateBauteilFromElement(vxBauteilFactoryMap& map, const CString& id, bool firstAttempt) {
  CADWrapper* cad = Cad();
  if (!cad) return nullptr;
  return CreateBauteilFromElement(map, id, cad->getObjectType(id), firstAttempt);
}

vxNetBauteil* CreateBauteilFromElement(vxBauteilFactoryMap& map, const CString& id, const CString& type,
                                       bool firstAttempt) {
  CADWrapper* cad = Cad();
  if (!cad) return nullptr;
  const CADWrapper::enModuletype module = ModuleType();
  std::unique_ptr<vxNetBauteil> component;
  CString tecId;
  if (type == L"INSERT") {
    // Inside a BlockNameProjectScope the reset is left out, so a run over many elements does not
    // repeat it for each block.
    if (firstAttempt && g_projectScopes == 0) CBlockNameMapper::resetProject(module);
    tecId = CBlockNameMapper::getInsertNameOrTecId(module, id);
    vxNetTecManager* store = GetTecManager();
    vxNetTecData* record = store && !tecId.IsEmpty() ? store->findTecData(tecId) : nullptr;
    if (record) {
      component.reset(CreateBauteilByType(map, static_cast<int16_t>(record->getType()), id));
      // An id beginning with "#" passes false for keepStored; any other id passes true.
      if (component) ApplyTecDataToBauteil(component.get(), record, tecId.Left(1) != L"#");
    }
  } else if (type == L"LINE" || type == L"POLYLINE" || type == L"LWPOLYLINE") {
    CArray<vxBasePoint3d, const vxBasePoint3d&> points;
    if (cad->getObjectPoints(id, points) > 1 && IsPipeElementLongEnough(type, points)) {
      component.reset(CreateBauteilByType(map, kNetPipeTypeCode, id));
      if (component) SetupPipeFromElement(map, component.get(), type);
    }
  }
  if (component) component->setNetworkObject(cad->isNetworkObject(id));

  const bool ctrl = IsCtrlKeyDown();
  // A component that needs connections but has none is destroyed here, and the mapping dialog is
  // not offered for it.
  if (component && !MayHaveNoConnections(component.get()) && component->getAnschlussCount() == 0) return nullptr;
  // Holding Ctrl carries on to the mapping dialog even though a component was created. Pipes end
  // here in any case, since their tecId stays empty.
  if ((!ctrl && component) || tecId.IsEmpty()) return component.release();
  CArray<vxBasePoint3d, const vxBasePoint3d&> positions;
  if (cad->getConnectionPositions(id, kConnectionBlockPatterns, 99, positions) && positions.GetSize() > 0) {
    CBlockNameMapper::addFailure(module, tecId);
    // The retry passes false for firstAttempt, so the dialog appears at most once per element. The
    // component made so far is freed before its replacement is created.
    if (firstAttempt && CBlockNameMapper::showMapDialog(module, ctrl)) {
      component.reset();
      return CreateBauteilFromElement(map, id, false);
    }
  }
  return component.release();
}

// Builds a temporary component of the chosen type and asks it about its connections. The result is
// 1 if it expects no open connection at its present count. Otherwise it is 0, with
// expectedConnections filled in. It is also 0, with the output untouched, if no component could be
// created.
int CheckBlockMappingPlausibility(const plausibilityFuncParams& in, plausibilityFuncParamsOut& out) {
  const int type = GetBauteilTypeFromName(in.typ);
  std::unique_ptr<vxNetBauteil> probe(
      CreateBauteilByType(GetBauteilFactoryMap(), static_cast<int16_t>(type), in.handle));
  if (!probe) return 0;
  const int n = probe->getAnschlussCount();
  if (probe->getExpectedOpenConnections(n) < 1) return 1;
  out.expectedConnections = probe->getExpectedOpenConnections(0);
  return 0;
}
