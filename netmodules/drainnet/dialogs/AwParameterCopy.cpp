// The copy of one component's records onto the matching components of a selection, and the reset
// of the records of a selection; each counts what it changed and says so.
#include "drainnet/AwParameterCopy.h"

#include <cfloat>
#include <memory>

#include <corebase/WaitMessage.h>
#include <netcommon/BlockNameMapper.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetObject.h>
#include <netframework/vxNetTecManager.h>

#include "drainnet/AWFormteil.h"
#include "drainnet/AwRohr.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

CADWrapper* Cad() { return CadInterface::Get(); }
constexpr const wchar_t* kWindowPrompt = L"Bauteile mit Fenster wählen:";

void CountMessage(const wchar_t* format, int count, INT_PTR selected) {
  CString text;
  text.Format(ModuleTranslate(format), count, static_cast<int>(selected));
  ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

// The captured component of an element, else one made for it that the holder owns.
struct Held {
  vxNetBauteil* component = nullptr;
  std::unique_ptr<vxNetBauteil> temporary;
};

Held Find(const CString& handle) {
  Held held;
  if (vxNetBauteilPool* pool = ModuleComponentPool()) held.component = pool->findBauteil(handle);
  if (!held.component && GetTecManager()) {
    held.temporary.reset(CreateBauteilFromElement(GetBauteilFactoryMap(), handle, false));
    held.component = held.temporary.get();
  }
  return held;
}

// What a component keeps through a copy or a reset.
struct Kept {
  labelIDArray labels;
  vxNetObject* owner = nullptr;
  uint16_t nominalSize = 0;
  bool pipe = false;

  explicit Kept(const vxNetBauteil& c)
      : labels(c.getLabelRefs()), owner(c.getOwner()), nominalSize(c.getFixedNennweite()), pipe(c.isRohr()) {}
  void restore(vxNetBauteil& c) const {
    c.setLabelIds(labels);
    c.setOwner(owner);
    if (pipe) c.setFixedNennweite(nominalSize);
  }
};

constexpr double kNoHeight = -FLT_MAX;

void SetLengthAndHeight(vxNetBauteil& c, double length, double height) {
  c.setFixedLength(length);
  c.setHeightDifference(height);
}

bool IsPipeOrFitting(int32_t type) { return type == AW_ROHR || (type >= AW_BOGEN && type <= AW_DOPPELABZWEIG); }

// The pipes and fittings of the target's section take the source's pipe system.
void SpreadPipeSystem(vxNetBauteil& target, const vxNetBauteil& source) {
  vxNetContainer* network = GetNetContainer();
  vxNetTeilstrecke* section = network ? network->findTeilstreckeOf(&target) : nullptr;
  if (!section) {
    target.setTecData(nullptr);
    return;
  }
  const auto* sourcePipe = dynamic_cast<const AwRohr*>(&source);
  const auto* sourceFitting = dynamic_cast<const AWFormteil*>(&source);
  for (INT_PTR i = 0; i < section->getBauteilCount(); ++i) {
    vxNetBauteil* member = section->getBauteilAt(i);
    if (!member) continue;
    if (auto* pipe = dynamic_cast<AwRohr*>(member); pipe && sourcePipe)
      pipe->setRohrsystemIndex(sourcePipe->getRohrsystemIndex());
    else if (auto* fitting = dynamic_cast<AWFormteil*>(member); fitting && sourceFitting)
      fitting->setRohrsystemIndex(sourceFitting->getRohrsystemIndex());
    else
      continue;
    member->saveXData(ComponentRecordKinds());
    member->setTecData(nullptr);
  }
}

}  // namespace

int CopyBauteilParameter(const AwParameterOptions& options) {
  CADWrapper* cad = Cad();
  const C12056Config* c = GetAwConfig();
  if (!cad || !c) return 0;
  CString origin;
  if (!cad->getPreselectedObject(origin) || origin.IsEmpty())
    if (!cad->pickObject(ModuleTranslate(L"Herkunftsbauteil wählen"), origin) || origin.IsEmpty()) return 0;
  Held source = Find(origin);
  if (!source.component) {
    ShowModuleMessageBox(ModuleTranslate(L"Kein Rodevuzebauteil gewählt!"), MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  vxNetBauteil& from = *source.component;
  const CString blockName = cad->getBlockName(from.getId());
  CStringList layers;
  c->getNetLayers(layers);
  const bool all = options.all != 0;
  if (!all) cad->printMessage(ModuleTranslate(kWindowPrompt));
  CStringArray handles;
  if (!cad->selectObjectsOnLayers(all ? CString(L"X") : CString(), handles, layers, ModuleTranslate(kWindowPrompt)) ||
      handles.IsEmpty())
    return 0;

  CProjectTransaction transaction(kTransactionRollBack, false);
  CWaitMessage wait;
  int overwritten = 0;
  const vxFilerTypeArray kinds = ComponentRecordKinds();
  for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
    Held held = Find(handles[i]);
    vxNetBauteil* target = held.component;
    if (!target || target->getTypeCode() != from.getTypeCode() || target->getSubType() != from.getSubType()) continue;
    if (!blockName.IsEmpty() && cad->getBlockName(target->getId()) != blockName) continue;
    const Kept kept(*target);
    const vxNetBauteil& lengths = options.lengths ? from : *target;
    const double length = lengths.hasFixedLength() ? lengths.getLength() : 0.0;
    const double height = lengths.isHeightDifferenceGiven() ? lengths.getHeightDifference() : kNoHeight;
    if (target->copyXDataFrom(kinds, &from)) ++overwritten;
    kept.restore(*target);
    if (IsPipeOrFitting(from.getTypeCode())) {
      if (all || c->netState <= 0)
        target->setTecData(nullptr);
      else
        SpreadPipeSystem(*target, from);
    }
    SetLengthAndHeight(*target, length, height);
    target->saveXData(kinds);
  }
  wait.Hide();
  if (overwritten > 0) transaction.end(kTransactionCommit, 1);
  CountMessage(L"%d Bauteile von %d gewählten Bauteilen wurden überschrieben.", overwritten, handles.GetSize());
  return overwritten;
}

int ResetBauteilParameter(const AwParameterOptions& options) {
  CADWrapper* cad = Cad();
  const C12056Config* c = GetAwConfig();
  if (!cad || !c) return 0;
  CStringList layers;
  c->getNetLayers(layers);
  const bool all = options.all != 0;
  CStringArray handles;
  cad->getPreselectedObjects(handles, layers);
  if (!all && handles.IsEmpty()) cad->printMessage(ModuleTranslate(kWindowPrompt));
  if (!cad->selectObjectsOnLayers(all ? CString(L"X") : CString(), handles, layers, ModuleTranslate(kWindowPrompt)) ||
      handles.IsEmpty())
    return 0;

  CProjectTransaction transaction(kTransactionRollBack, false);
  CWaitMessage wait;
  vxNetTecManager* store = GetTecManager();
  const vxFilerTypeArray kinds = ComponentRecordKinds();
  int handled = 0;
  for (INT_PTR i = handles.GetSize() - 1; i >= 0; --i) {
    Held held = Find(handles[i]);
    vxNetBauteil* component = held.component;
    if (!component) continue;
    ++handled;
    const Kept kept(*component);
    const double length = component->hasFixedLength() ? component->getLength() : 0.0;
    const double height = component->isHeightDifferenceGiven() ? component->getHeightDifference() : kNoHeight;
    const CString name = component->getName();
    component->removeXData(kinds);
    if (options.data) {
      component->setName(CString());
      component->setDefaults();
    } else {
      component->setName(name);
    }
    if (options.lengths)
      SetLengthAndHeight(*component, 0.0, kNoHeight);
    else
      SetLengthAndHeight(*component, length, height);
    const CString tecId = CBlockNameMapper::getInsertNameOrTecId(CADWrapper::MODULE_ABWASSER, component->getId());
    if (vxNetTecData* record = store && !tecId.IsEmpty() ? store->findTecData(tecId) : nullptr)
      component->setTecData(record);
    kept.restore(*component);
    component->saveXData(kinds);
  }
  wait.Hide();
  if (handled > 0) transaction.end(kTransactionCommit, 1);
  CountMessage(L"%d Bauteile von %d gewählten Bauteilen wurden zurückgesetzt.", handled, handles.GetSize());
  return handled;
}
