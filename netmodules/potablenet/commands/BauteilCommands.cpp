// The commands on single components of the drawing: define, edit and
// connections of a picked component, a valve assigned to a window selection,
// and the copy and the reset of component records.
#include "potablenet/BauteilCommands.h"

#include <memory>
#include <vector>

#include <afx/ui/winuser.h>
#include <netcommon/BlockNameMapper.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetObject.h>
#include <netframework/vxNetTecManager.h>

#include "ModuleText.h"
#include "dialogs/BauteilDefDialog.h"
#include "netmodel/TwRohr.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetCapture.h"
#include "potablenet/PipeSystems.h"
#include "potablenet/PotableModule.h"

namespace {

constexpr CADWrapper::enModuletype kTW = CADWrapper::MODULE_TRINKWASSER;
constexpr int kStateMaterialDetermined = 4;

CADWrapper* Cad() { return CadInterface::Get(); }

void Info(const wchar_t* text) { ShowModuleMessageBox(Translate(text), MB_OK | MB_ICONINFORMATION); }

// A component of the pool, or one made for the element (deleted with the
// holder); null when the element is none.
struct Held {
  vxNetBauteil* component = nullptr;
  std::unique_ptr<vxNetBauteil> temporary;
  bool fromNetwork = false;
};

Held FromPool(const CString& id, bool firstAttempt) {
  Held held;
  if (vxNetBauteilPool* pool = ModuleComponentPool()) held.component = pool->findBauteil(id);
  held.fromNetwork = held.component != nullptr;
  if (!held.component) {
    held.temporary.reset(CreateBauteilFromElement(GetBauteilFactoryMap(), id, firstAttempt));
    held.component = held.temporary.get();
  }
  return held;
}

Held FromContainer(const CString& id) {
  Held held;
  vxNetContainer* net = GetNetContainer();
  if (net && net->lookupBauteil(id, held.component) && held.component) {
    held.fromNetwork = true;
    return held;
  }
  held.component = nullptr;
  held.temporary.reset(CreateBauteilFromElement(GetBauteilFactoryMap(), id, false));
  held.component = held.temporary.get();
  return held;
}

bool NetLayersOrMessage(CStringList& layers) {
  C1988Config* c = GetModuleSettings();
  layers.RemoveAll();
  if (c) c->getNetLayers(layers);
  if (!layers.IsEmpty()) return true;
  Info(IsRevitHost() ? L"Keine Systeme festgelegt." : L"Keine Layer festgelegt.");
  return false;
}

void LowerToCaptured() {
  if (C1988Config* c = GetModuleSettings()) c->lowerNetworkState(1);
}

// The next element: the preselected one first, else a pick; false when the
// user cancels.
bool NextElement(bool& preselected, bool first, CString& handle) {
  handle.Empty();
  preselected = first && Cad()->getPreselectedObject(handle) && !handle.IsEmpty();
  if (preselected) return true;
  return Cad()->pickObject(Translate(L"Bauteil wählen"), handle) && !handle.IsEmpty();
}

// Label references of empty kind, in their order.
labelIDArray PlainLabelRefs(const vxNetBauteil& component) {
  labelIDArray kept;
  const labelIDArray& all = component.getLabelRefs();
  for (INT_PTR i = 0; i < all.GetSize(); ++i)
    if (all[i].kind.IsEmpty()) kept.Add(all[i]);
  return kept;
}

void SaveRecords(vxNetBauteil& component) { component.saveXData(ComponentRecordKinds()); }

// The network layers' elements: every one with `all`, else a window
// selection after the prompt.
bool SelectTargets(bool all, CStringArray& handles) {
  C1988Config* c = GetModuleSettings();
  CStringList layers;
  if (c) c->getNetLayers(layers);
  if (!all) Cad()->printMessage(Translate(L"Bauteile mit Fenster wählen:"));
  return Cad()->selectObjectsOnLayers(all ? CString(L"X") : CString(), handles, layers,
                                      Translate(L"Bauteile mit Fenster wählen:")) &&
         handles.GetSize() > 0;
}

CString CountMessage(const wchar_t* format, int count, INT_PTR of) {
  CString text;
  text.Format(Translate(format), count, static_cast<int>(of));
  return text;
}

}  // namespace

void DefineBauteilData(CWnd* owner) {
  CStringList layers;
  if (!NetLayersOrMessage(layers)) return;
  CDrawingInteractionGuard guard(owner);
  bool first = true;
  for (;;) {
    bool preselected = false;
    CString handle;
    if (!NextElement(preselected, first, handle)) return;
    first = false;
    if (!CheckLayersAllowed(Cad()->getObjectLayer(handle), layers)) return;
    Held held = FromPool(handle, true);
    if (!held.component) {
      Info(L"Das gewählte Element ist nicht definierbar");
      continue;
    }
    if (held.component->isRohr()) {
      const C1988Config* c = GetModuleSettings();
      if (!c || c->networkState < 1) {
        const CString id = held.component->getId();
        held = Held();
        vxNetBauteilPool* pool = nullptr;
        if (!EnsureNetCaptured(owner, false) || !(pool = ModuleComponentPool()) || !pool->findBauteil(id)) continue;
        held.component = pool->findBauteil(id);
      }
      ChangeSectionPipeSystem(owner, held.component);
    } else {
      CTWBauteilDefDialog dialog(owner ? owner : Cad()->getMainWindow());
      dialog.setBauteil(held.component);
      CModuleResourceScope scope;
      if (dialog.DoModal() == IDOK) LowerToCaptured();
    }
    if (preselected) return;
  }
}

void EditBauteilData(CWnd* owner) {
  CStringList layers;
  if (!NetLayersOrMessage(layers)) return;
  CDrawingInteractionGuard guard(owner);
  bool first = true;
  for (;;) {
    bool preselected = false;
    CString handle;
    if (!NextElement(preselected, first, handle)) return;
    first = false;
    if (!CheckLayersAllowed(Cad()->getObjectLayer(handle), layers)) continue;
    Held held = FromPool(handle, true);
    if (held.fromNetwork) held.component->loadXData(ComponentRecordKinds());
    if (!held.component) {
      Info(CBlockNameMapper::getInsertNameOrTecId(kTW, handle).IsEmpty()
               ? L"Die Daten dieses Bauteils können nicht eingestellt werden."
               : L"Die Daten dieses Bauteils können nicht eingestellt werden,\nda es nicht klassifiziert ist.");
      return;
    }
    if (held.component->showPropertiesDialog(Cad()->getMainWindow()) == IDOK) {
      if (ModuleComponentPool() && GetNetContainer()) held.component->updateLabels(CString());
      SaveRecords(*held.component);
      LowerToCaptured();
    }
    if (preselected) return;
  }
}

void EditBauteilConnections(CWnd* owner) {
  const C1988Config* c = GetModuleSettings();
  if (!c) return;
  if (c->catalogueKey == L"USER") {
    Info(L"Anschlussdaten lassen sind nur bei Herstellerdaten anpassen.");
    return;
  }
  if (c->networkState < kStateMaterialDetermined) {
    Info(
        L"Anschlussdaten können erst dann bearbeitet werden,\nwenn vorher einmal Material ermittelt wurde (s. "
        L"Konfiguration)\nund auch Hersteller-Material gewählt wurde.");
    return;
  }
  CStringList layers;
  if (C1988Config* s = GetModuleSettings()) s->getNetLayers(layers);
  CDrawingInteractionGuard guard(owner);
  for (;;) {
    CString handle;
    if (!Cad()->pickObject(Translate(L"Bauteil wählen"), handle) || handle.IsEmpty()) return;
    if (!CheckLayersAllowed(Cad()->getObjectLayer(handle), layers)) continue;
    Held held = FromPool(handle, true);
    if (!held.component) continue;
    if (held.component->showConnectionDialog(owner ? owner : Cad()->getMainWindow()) == IDOK) {
      LowerToCaptured();
      SaveRecords(*held.component);
    }
  }
}

void AssignArmaturToSelection(CWnd* parent, void* selection) {
  CStringList types;
  types.AddTail(L"INSERT");
  CStringList layers;
  if (C1988Config* c = GetModuleSettings()) c->getNetLayers(layers);
  CDrawingInteractionGuard guard(parent);
  const CString prompt = Translate(L"Bauteile mit Fenster wählen:");
  Cad()->printMessage(prompt);
  CStringArray handles;
  if (!Cad()->selectObjects(CString(), handles, layers, types, prompt) || handles.GetSize() == 0) return;
  CProjectTransaction transaction(kTransactionRollBack, false);
  int count = 0;
  for (INT_PTR i = handles.GetSize() - 1; i >= 0; --i) {
    Held held = FromPool(handles[i], false);
    if (!held.component || !held.component->takeArmaturSelection(selection)) continue;
    SaveRecords(*held.component);
    ++count;
  }
  if (count > 0) transaction.end(kTransactionCommit, 1);
  ShowModuleMessageBox(CountMessage(L"Die selektierte Armatur wurde %d von %d gewählten Bauteilen zugewiesen.", count,
                                    handles.GetSize()),
                       MB_OK | MB_ICONINFORMATION);
}

void CopyBauteilDataFromOrigin(const BtParameterCopy& flags) {
  CString origin;
  if (!Cad()->getPreselectedObject(origin) || origin.IsEmpty())
    if (!Cad()->pickObject(Translate(L"Herkunftsbauteil wählen"), origin) || origin.IsEmpty()) return;
  Held source = GetNetContainer() && ModuleComponentPool() ? FromContainer(origin) : Held();
  if (!source.component) {
    source.temporary.reset(CreateBauteilFromElement(GetBauteilFactoryMap(), origin, false));
    source.component = source.temporary.get();
  }
  if (!source.component) {
    Info(L"Kein Rodevuzebauteil gewählt!");
    return;
  }
  vxNetBauteil& from = *source.component;
  const CString blockName = Cad()->getBlockName(from.getId());
  CStringArray handles;
  if (!SelectTargets(flags.allComponents != 0, handles)) return;

  CProjectTransaction transaction(kTransactionRollBack, false);
  C1988Config* settings = GetModuleSettings();
  auto* originPipe = dynamic_cast<TwRohr*>(&from);
  // `copyPar` has no effect here: the copied records always include the
  // component data.
  int count = 0;
  for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
    Held held = FromContainer(handles[i]);
    vxNetBauteil* target = held.component;
    if (!target || target == &from) continue;
    if (target->getTypeCode() != from.getTypeCode() || target->getSubType() != from.getSubType()) continue;
    if (!blockName.IsEmpty() && Cad()->getBlockName(target->getId()) != blockName) continue;
    const double originLength = flags.copyPar2 && from.hasFixedLength() ? from.getLength() : 0.0;
    const double targetLength = !flags.copyPar2 && target->hasFixedLength() ? target->getLength() : 0.0;
    const labelIDArray labels = PlainLabelRefs(*target);
    const int32_t color = target->getPreviousColor();
    const int32_t number = target->getNumber();
    const CRohrDimension dimension = target->getDimension();
    if (target->copyXDataFrom(ComponentRecordKinds(), &from)) ++count;
    target->setLabelIds(labels);
    target->setPreviousColor(color);
    target->setNumber(number);
    target->getDimension() = dimension;
    if (auto* pipe = dynamic_cast<TwRohr*>(target); pipe && originPipe) {
      if (flags.allComponents || !settings || settings->networkState <= 0) {
        pipe->applyLeitungsMaterial();
      } else {
        vxNetTeilstrecke* section = target->getTeilstrecke();
        if (!section && GetNetContainer()) section = GetNetContainer()->findTeilstreckeOf(target);
        for (INT_PTR b = 0; section && b < section->getBauteilCount(); ++b) {
          auto* member = dynamic_cast<TwRohr*>(section->getBauteilAt(b));
          if (!member) continue;
          member->setMaterialEintragId(originPipe->getMaterialEintragId());
          member->setRohrsystemIndex(originPipe->getRohrsystemIndex());
          SaveRecords(*member);
          member->applyLeitungsMaterial();
        }
      }
    }
    if (flags.copyPar2) {
      if (originLength > 0.0) target->setFixedLength(originLength);
    } else {
      target->setFixedLength(targetLength);
    }
    SaveRecords(*target);
  }
  if (count > 0) transaction.end(kTransactionCommit, 1);
  ShowModuleMessageBox(
      CountMessage(L"%d Bauteile von %d gewählten Bauteilen wurden überschrieben.", count, handles.GetSize()),
      MB_OK | MB_ICONINFORMATION);
}

void ResetBauteilData(const BtParameterCopy& flags) {
  C1988Config* c = GetModuleSettings();
  CStringList layers;
  if (c) c->getNetLayers(layers);
  const bool all = flags.allComponents != 0;
  CStringArray handles;
  Cad()->getPreselectedObjects(handles, layers);
  if (!all && handles.GetSize() == 0) Cad()->printMessage(Translate(L"Bauteile mit Fenster wählen:"));
  if (!Cad()->selectObjectsOnLayers(all ? CString(L"X") : CString(), handles, layers,
                                    Translate(L"Bauteile mit Fenster wählen:")) ||
      handles.GetSize() == 0)
    return;

  CProjectTransaction transaction(kTransactionRollBack, false);
  int count = 0;
  for (INT_PTR i = handles.GetSize() - 1; i >= 0; --i) {
    Held held = FromContainer(handles[i]);
    vxNetBauteil* component = held.component;
    if (!component) continue;
    const double length = component->hasFixedLength() ? component->getLength() : 0.0;
    const labelIDArray labels = PlainLabelRefs(*component);
    const int32_t color = component->getPreviousColor();
    const int32_t number = component->getNumber();
    ++count;
    component->removeXData(ComponentRecordKinds());
    if (flags.copyPar) {
      component->setName(CString());
      component->setDefaults();
    }
    component->setFixedLength(flags.copyPar2 ? 0.0 : length);
    if (vxNetTecManager* tec = GetTecManager()) {
      const CString reference = CBlockNameMapper::getInsertNameOrTecId(kTW, component->getId());
      if (vxNetTecData* record = reference.IsEmpty() ? nullptr : tec->findTecData(reference))
        component->setTecData(record);
    }
    component->setLabelIds(labels);
    component->setPreviousColor(color);
    component->setNumber(number);
    SaveRecords(*component);
  }
  if (count > 0) transaction.end(kTransactionCommit, 1);
  ShowModuleMessageBox(
      CountMessage(L"%d Bauteile von %d gewählten Bauteilen wurden zurückgesetzt.", count, handles.GetSize()),
      MB_OK | MB_ICONINFORMATION);
}

void ClassifyBlocks(CWnd* owner) {
  CStringList layers;
  if (!NetLayersOrMessage(layers)) return;
  CDrawingInteractionGuard guard(owner);
  ClassifyBlocksOnLayers(kTW, layers, L"P[1-9]*,X*,K*,W*,Z*,M*", [] {
    // The components must be captured again with the new mapping.
    RenewModuleNetwork();
    if (C1988Config* c = GetModuleSettings()) c->lowerNetworkState(0);
  });
}
