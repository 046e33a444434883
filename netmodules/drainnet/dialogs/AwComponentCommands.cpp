// The classification of drawing blocks through the block-name mapping dialog, and the editing of
// picked components' data in their property dialogs.
#include "drainnet/AwComponentCommands.h"

#include <memory>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetObject.h>
#include <netframework/vxNetTecManager.h>

#include "drainnet/C12056Config.h"
#include "drainnet/CDachflaeche.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/DrainModule.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"

namespace {

CADWrapper* Cad() { return CadInterface::Get(); }
void Info(const CString& text) { ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION); }

bool OnLayers(const CStringList& layers, const CString& layer) {
  for (POSITION p = layers.GetHeadPosition(); p;)
    if (layers.GetNext(p).CompareNoCase(layer) == 0) return true;
  return false;
}

}  // namespace

void KlassifiziereBauteile(CWnd* parent) {
  CStringList layers;
  if (C12056Config* c = GetAwConfig()) c->getNetLayers(layers);
  CDrawingInteractionGuard guard(parent);
  ClassifyBlocksOnLayers(CADWrapper::MODULE_ABWASSER, layers, L"P[1-9]*,X*,DL*,SW*,DL*,RW*,LU*", [] {
    // The components are made again with the new mapping: the network is captured again.
    RenewAwNetwork();
    if (C12056Config* c = GetAwConfig(); c && c->netState > 0) c->netState = 0;
  });
}

void EditBauteilDaten(CWnd* parent) {
  CADWrapper* cad = Cad();
  C12056Config* c = GetAwConfig();
  if (!cad || !c) return;
  CStringList layers;
  c->getNetLayers(layers);
  CDrawingInteractionGuard guard(parent);
  CString id;
  const bool preselected = cad->getPreselectedObject(id) && !id.IsEmpty();
  while (preselected || cad->pickObject(ModuleTranslate(L"Bauteil wählen"), id)) {
    vxNetBauteil* component = nullptr;
    std::unique_ptr<vxNetBauteil> temporary;
    const CString layer = cad->getObjectLayer(id);
    if (OnLayers(layers, layer)) {
      if (vxNetBauteilPool* pool = ModuleComponentPool()) component = pool->findBauteil(id);
      if (!component && GetTecManager()) {
        temporary.reset(CreateBauteilFromElement(GetBauteilFactoryMap(), id, true));
        component = temporary.get();
      }
      if (!component && preselected) return;
    } else if (IsFlatRoofElement(id) || IsBoxGutterElement(id)) {
      vxNetBauteilPool* pool = ModuleComponentPool();
      component = GetNetContainer() && c->netState > 0 && pool ? pool->findBauteil(id) : nullptr;
      if (!component) {
        Info(ModuleTranslate(L"Dach/Rinne lässt sich nur bei erfasstem Netz editieren!"));
        if (preselected) return;
        continue;
      }
    } else {
      Info(ModuleTranslate(IsRevitHost() ? L"Bauteil gehört zu keinem passenden System!"
                                         : L"Element liegt auf keinem zulässigen Layer!") +
           L"\n" + layer);
      return;
    }
    if (component && component->showPropertiesDialog(parent) == 1) {
      component->saveXData(ComponentRecordKinds());
      if (c->netState > 1) c->netState = 1;
    }
    if (preselected) return;
  }
}
