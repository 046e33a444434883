// The commands on drawn elements: block references classified through the block-name mapping, and
// the property and connection-data dialogs of picked components with their records stored.
#include "heatnet/HzComponentCommands.h"

#include <memory>

#include <afx/ui/winuser.h>
#include <netcommon/BlockNameMapper.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetObject.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzComponentChecks.h"
#include "heatnet/HzKonfiguration.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/vxNetBauteil.h"

namespace {

// The connection attributes of the heating blocks.
constexpr const wchar_t* kConnectionTags = L"P[1-9]*,X*,K*,W*,Z*,M*,SW*,RW*,LU*,DL*,H*,R*,V*,X*";

void Info(const wchar_t* text) { ShowModuleMessageBox(ModuleTranslate(text), MB_OK | MB_ICONINFORMATION); }

const wchar_t* const kMaterialFirst =
    L"Anschlussdaten können erst dann bearbeitet werden,\nwenn vorher einmal Material ermittelt wurde (s. "
    L"Konfiguration)\nund auch Hersteller-Material gewählt wurde.";

// The pool's component of the element, or one made for it (deleted with the holder).
struct Held {
  vxNetBauteil* component = nullptr;
  std::unique_ptr<vxNetBauteil> temporary;
  bool pooled = false;
};

Held FindOrMake(const CString& handle) {
  Held held;
  if (vxNetBauteilPool* pool = ModuleComponentPool()) held.component = pool->findBauteil(handle);
  held.pooled = held.component != nullptr;
  if (!held.component) {
    held.temporary.reset(CreateBauteilFromElement(GetBauteilFactoryMap(), handle, false));
    held.component = held.temporary.get();
  }
  return held;
}

CWnd* Parent(CWnd* window) { return window ? window : CadInterface::Get()->getMainWindow(); }

void LowerToCaptured() {
  if (CHzKonfiguration* c = GetHzKonfiguration(); c && c->netState > 1) c->netState = 1;
}

}  // namespace

void ClassifyHzComponents(CWnd* window) {
  CStringList layers;
  GetNetLayerList(layers);
  CDrawingInteractionGuard guard(window);
  ClassifyBlocksOnLayers(GetNetModuleNumber(), layers, kConnectionTags, [] {
    // The components must be captured again with the new mapping.
    SetHzNetwork(nullptr);
    RenewModuleComponentPool();
    if (CHzKonfiguration* c = GetHzKonfiguration(); c && c->netState > 0) c->netState = 0;
  });
}

void EditHzComponentData(CWnd* window) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  CStringList layers;
  GetNetLayerList(layers);
  CDrawingInteractionGuard guard(window);
  CString handle;
  const bool preselected = cad->getPreselectedObject(handle) && !handle.IsEmpty();
  for (bool first = true;; first = false) {
    if (!(first && preselected)) {
      handle.Empty();
      if (!cad->pickObject(ModuleTranslate(L"Bauteil wählen"), handle) || handle.IsEmpty()) return;
    }
    if (!CheckHzElementLayer(cad->getObjectLayer(handle), layers)) {
      if (preselected && first) return;
      continue;
    }
    Held held = FindOrMake(handle);
    if (!held.component) {
      Info(CBlockNameMapper::getInsertNameOrTecId(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()), handle)
                   .IsEmpty()
               ? L"Die Daten dieses Bauteils können nicht eingestellt werden."
               : L"Die Daten dieses Bauteils können nicht eingestellt werden,\nda es nicht klassifiziert ist.");
      return;
    }
    if (held.pooled) held.component->loadXData(ComponentRecordKinds());
    if (held.component->showPropertiesDialog(Parent(window)) == IDOK) {
      held.component->saveXData(ComponentRecordKinds());
      LowerToCaptured();
      const CHzKonfiguration* c = GetHzKonfiguration();
      if (CHzRodevuze* net = GetHzNetwork(); net && c && c->netState > 0) net->prepareAllSections();
    }
    if (preselected) return;
  }
}

void EditHzConnectionData(CWnd* window) {
  CADWrapper* cad = CadInterface::Get();
  const CHzKonfiguration* c = GetHzKonfiguration();
  if (!cad || !c) return;
  if (c->netState <= 2) {
    Info(kMaterialFirst);
    return;
  }
  CStringList layers;
  GetNetLayerList(layers);
  CDrawingInteractionGuard guard(window);
  for (;;) {
    CString handle;
    if (!cad->pickObject(ModuleTranslate(L"Bauteil wählen"), handle) || handle.IsEmpty()) return;
    if (!CheckHzElementLayer(cad->getObjectLayer(handle), layers)) continue;
    if (!ModuleComponentPool()) return;
    Held held = FindOrMake(handle);
    vxNetBauteil* component = held.component;
    if (!component) continue;
    // The connection material exists once the material was determined for the component.
    if (component->getMaterialStrings().IsEmpty() && component->getArtikelSet(0).IsEmpty()) {
      Info(kMaterialFirst);
      continue;
    }
    if (component->showConnectionDialog(Parent(window)) == IDOK) {
      LowerToCaptured();
      component->saveXData(ComponentRecordKinds());
    }
  }
}
