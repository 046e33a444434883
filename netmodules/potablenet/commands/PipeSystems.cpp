// Pipe systems of drawn pipes: the choice in the pipe-table dialog turned
// into indices of the manufacturer-systems list, the command that gives
// picked pipe sections their systems, and the same for one section.
#include "potablenet/PipeSystems.h"

#include <PipeTab/DimTab.h>
#include <afx/ui/winuser.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/DrawingVariableList.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/vxNetObject.h>

#include <vector>

#include "ModuleText.h"
#include "netmodel/TwRohr.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/NetCapture.h"
#include "potablenet/PotableModule.h"

namespace {

// Each mode constant is a separate bit, so adding them up gives the same value as combining them
// with OR, as long as none is added twice.
constexpr uint32_t kModeSelection = 2048;  // flag A: the dialog chooses
constexpr uint32_t kModeRigid = 1;
constexpr uint32_t kModeFlexible = 2;
constexpr uint32_t kModeAllCatalogues = 1024;
constexpr int kHazenWilliamsBit = 4096;  // the dialog shows the coefficient c
constexpr int kHazenWilliams = 1;        // friction method of the settings
constexpr int kDialogCancelled = 2;

CADWrapper* Cad() { return CadInterface::Get(); }

// The geometry decides the kind: a pipe drawn as a polyline takes the flexible system, any other
// the rigid one.
bool IsFlexible(const vxNetBauteil* pipe) { return pipe->isPolyline(); }

// The system of the pipe's kind given, its material applied and its records
// 2, 8 and 9 saved; false when the index is none.
bool ApplyIndex(TwRohr* pipe, int32_t rigid, int32_t flexible) {
  // Both indices are passed for every pipe and the pipe's kind picks one. A caller leaves a kind
  // untouched by passing -1 for it.
  const int32_t index = IsFlexible(pipe) ? flexible : rigid;
  if (index < 0) return false;
  pipe->setRohrsystemIndex(index);
  // Runs after the index is set, as it takes no argument and works from the pipe's own state;
  // saving comes last so that the records hold both changes.
  pipe->applyLeitungsMaterial();
  pipe->saveXData(ComponentRecordKinds());
  return true;
}

// Returns how many pipes were given a system, counting those that already had the same one.
// Components that are not TwRohr are passed over.
int ApplyToSection(vxNetTeilstrecke* section, int32_t rigid, int32_t flexible) {
  int changed = 0;
  for (INT_PTR i = 0; i < section->getBauteilCount(); ++i)
    if (auto* pipe = dynamic_cast<TwRohr*>(section->getBauteilAt(i)))
      if (ApplyIndex(pipe, rigid, flexible)) ++changed;
  return changed;
}

// The objects picked before the command that lie on the network's layers.
void PreselectedOnLayers(const CStringList& layers, CStringArray& handles) {
  handles.RemoveAll();
  CStringArray picked;
  Cad()->getPreselectedObjects(picked, CStringList());
  for (INT_PTR i = 0; i < picked.GetSize(); ++i) {
    const CString layer = Cad()->getObjectLayer(picked[i]);
    for (POSITION pos = layers.GetHeadPosition(); pos;)
      if (layers.GetNext(pos).CompareNoCase(layer) == 0) {
        handles.Add(picked[i]);
        // One matching layer is enough; without the break, a layer listed twice would add the
        // object twice.
        break;
      }
  }
}

}  // namespace

// The indices go in as the current systems and come out as the chosen ones; they stay unchanged
// whenever false is returned. For the initial selection, preset comes before the indices, and the
// indices before the defaults in the settings.
bool SelectPipeSystems(int32_t& rigidIndex, int32_t& flexibleIndex, CWnd* parent, bool flagA, bool offerRigid,
                       bool offerFlexible, int32_t preset) {
  DimTabBufferClass* tables = GetPipeTableBuffer();
  const C1988Config* settings = GetModuleSettings();
  if (!tables || !settings || !Cad()) return false;
  if (!parent) parent = Cad()->getMainWindow();
  // With flagA and both kinds offered this gives 2048 + 1 + 2 = 2051, and 3075 once all catalogues
  // are added below.
  uint32_t mode = (flagA ? kModeSelection : 0) + (offerRigid ? kModeRigid : 0) + (offerFlexible ? kModeFlexible : 0);
  if (GetModuleProfile().allCatalogues) mode += kModeAllCatalogues;
  tables->SetDialogMode(mode);

  CDrawingVariableList& systems = GetManufacturerSystems();
  CString rigid = settings->defaultRigidPipeSystem;
  CString flexible = settings->defaultFlexiblePipeSystem;
  if (preset >= 0) {
    // The preset goes to both kinds because its kind is not known here; the kind not offered is
    // blanked below.
    rigid = systems.GetAt(preset);
    flexible = systems.GetAt(preset);
  } else if (rigidIndex >= 0 || flexibleIndex >= 0) {
    rigid = systems.GetAt(rigidIndex);
    flexible = systems.GetAt(flexibleIndex);
  }
  // A kind that is not offered comes back empty, whatever an earlier run chose.
  tables->SetInitSelStarrDlg(offerRigid ? rigid : CString());
  tables->SetInitSelFlexibelDlg(offerFlexible ? flexible : CString());
  tables->SetDefaultStarrDlg(settings->defaultRigidPipeSystem);
  tables->SetDefaultFlexibelDlg(settings->defaultFlexiblePipeSystem);
  if (settings->pressureLossMethod == kHazenWilliams) tables->ChangeDialogMode(0, kHazenWilliamsBit);
  if (tables->PipeTabDlg(parent, usRohrdurchmesser_mm(), usRohrrauigkeit_mm(), usNormDurchmesser_DN()) ==
      kDialogCancelled)
    return false;
  // The buffer is shared between runs, so a kind that was not offered is not read from it.
  const CString chosenRigid = offerRigid ? tables->GetSelStarrDlg() : CString();
  const CString chosenFlexible = offerFlexible ? tables->GetSelFlexibelDlg() : CString();
  // A dialog confirmed without any choice counts as cancelled.
  if (chosenRigid.IsEmpty() && chosenFlexible.IsEmpty()) return false;
  rigidIndex = static_cast<int32_t>(systems.AddUnique(chosenRigid));
  flexibleIndex = static_cast<int32_t>(systems.AddUnique(chosenFlexible));
  // Saved before the callers write the indices into pipes, since an index only has meaning
  // together with this list.
  systems.Save();
  return true;
}

// Returns 0 when the network, settings or CAD are not available, else 1, even if no pipe was
// changed.
int DefinePipeSystems(CWnd* owner) {
  if (!EnsureNetCaptured(owner, false)) return 0;
  C1988Config* settings = GetModuleSettings();
  vxNetContainer* net = GetNetContainer();
  if (!settings || !net || !Cad()) return 0;
  CDrawingInteractionGuard guard(owner);
  // Declared after the guard and so destroyed before it: the drawing interaction is still held
  // when the transaction ends.
  CProjectTransaction transaction(kTransactionRollBack, false);
  CStringList layers;
  if (settings->getNetLayers(layers) == 0 || layers.IsEmpty()) {
    ShowModuleMessageBox(
        IsRevitHost() ? Translate(L"Keine Systeme festgelegt.") : Translate(L"Keine Layer festgelegt."),
        MB_OK | MB_ICONINFORMATION);
    return 1;
  }
  int changed = 0;
  CStringArray handles;
  // The preselection serves the first round only; later rounds start with no handles and therefore
  // prompt.
  PreselectedOnLayers(layers, handles);
  for (;;) {
    if (handles.GetSize() == 0) {
      const CString prompt = Translate(L"Bauteile mit Fenster wählen:");
      Cad()->printMessage(prompt);
      // A cancelled or empty selection is the normal way out of the loop.
      if (!Cad()->selectObjectsOnLayers(CString(), handles, layers, prompt) || handles.GetSize() == 0) break;
    }
    std::vector<vxNetTeilstrecke*> sections;
    for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
      vxNetBauteil* component = nullptr;
      vxNetTeilstrecke* section = nullptr;
      if (!net->lookupBauteil(handles[i], component) || !component || !component->isRohr()) continue;
      if (!net->findTeilstreckeByBauteilId(handles[i], section) || !section) continue;
      bool known = false;
      // Several picked pipes can lie in one section; it is kept once, so its pipes are neither set
      // nor counted twice.
      for (vxNetTeilstrecke* s : sections) known = known || s == section;
      if (!known) sections.push_back(section);
    }
    handles.RemoveAll();
    if (sections.empty()) {
      ShowModuleMessageBox(Translate(L"Kein gültiges Rohrbauteil gewählt."), MB_OK | MB_ICONINFORMATION);
      // Leaves the loop but not the function, so changes of earlier rounds still reach the commit
      // below.
      break;
    }
    // The systems of the first rigid and the first flexible pipe are the preset.
    int32_t rigid = -1, flexible = -1;
    // Separate flags are needed because a pipe that was found may itself have the index -1.
    bool haveRigid = false, haveFlexible = false;
    for (vxNetTeilstrecke* s : sections) {
      for (INT_PTR i = 0; i < s->getBauteilCount() && !(haveRigid && haveFlexible); ++i) {
        auto* pipe = dynamic_cast<TwRohr*>(s->getBauteilAt(i));
        if (!pipe) continue;
        if (IsFlexible(pipe) && !haveFlexible) {
          flexible = pipe->getRohrsystemIndex();
          haveFlexible = true;
        } else if (!IsFlexible(pipe) && !haveRigid) {
          rigid = pipe->getRohrsystemIndex();
          haveRigid = true;
        }
      }
      if (haveRigid && haveFlexible) break;
    }
    if (SelectPipeSystems(rigid, flexible, owner, true, true, true, -1)) {
      // Every pipe of the section is changed, not just the picked ones. After a cancelled dialog
      // nothing is applied and the next selection follows.
      for (vxNetTeilstrecke* s : sections) changed += ApplyToSection(s, rigid, flexible);
      settings->lowerNetworkState(1);
    }
  }
  // One commit covers all rounds.
  if (changed > 0) transaction.end(kTransactionCommit, 1);
  return 1;
}

void ChangeSectionPipeSystem(CWnd* owner, vxNetBauteil* component) {
  const C1988Config* settings = GetModuleSettings();
  vxNetContainer* net = GetNetContainer();
  auto* pipe = dynamic_cast<TwRohr*>(component);
  if (!pipe || !settings || settings->networkState <= 0 || !net) return;
  vxNetTeilstrecke* section = net->findTeilstreckeOf(pipe);
  if (!section) return;
  const bool flexible = IsFlexible(pipe);
  int32_t rigidIndex = -1, flexibleIndex = -1;
  // Only the picked pipe's kind is offered, with its system preselected. If it has none, the
  // preset is -1 like both indices, and the default from the settings is shown.
  if (!SelectPipeSystems(rigidIndex, flexibleIndex, owner, true, !flexible, flexible, pipe->getRohrsystemIndex()))
    return;
  // Only the pipes of the picked pipe's kind take the choice.
  if (flexible)
    ApplyToSection(section, -1, flexibleIndex);
  else
    ApplyToSection(section, rigidIndex, -1);
  // Fetched again because the pointer above is to const settings.
  if (C1988Config* c = GetModuleSettings()) c->lowerNetworkState(1);
}
