// The gas commands on picked components: classification, pipe systems of picked pipes, the data
// dialog of one component, and the copy and reset of the components' records directly in the
// drawing (so they work on a network not captured too).
#include "gaspipe/GasCommands.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include <PipeTab/DimTab.h>
#include <afx/ui/winuser.h>
#include <netcommon/BlockNameMapper.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/vxNetObject.h>

#include "gaspipe/GasCapture.h"
#include "gaspipe/GasTexts.h"
#include "netmodel/vxGasArmaturen.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilstrecke.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetClassRegistry.h"

namespace {

// Carries out the gas commands that act on picked elements, all of them on the current container
// and its net state. Find supplies the component behind a handle, either the captured one or a
// temporary one made from the drawing, and the edit, copy and reset commands then load, change and
// save its records. Assigning a pipe system needs a captured network and offers to capture it
// first; resetting sections just returns when the state is too low. Changes to mappings or pipe
// systems lower the net state, which the later commands test.
constexpr CADWrapper::enModuletype kGas = CADWrapper::MODULE_GAS;
constexpr const wchar_t* kConnectionPattern = L"P[1-9]*,X*,K*,W*,Z*,M*";

CADWrapper* Cad() { return CadInterface::Get(); }
vxGasNetContainer* Net() { return GetGasNetContainer(); }
// Without a container the state reads as 1, so the tests for 2 and for more than 5 both fail and
// callers need no null check of their own.
int State() { return Net() ? Net()->getNetState() : 1; }

void Info(const CString& text) { ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION); }
// Translates first, the CString overload shows its text as it is. Texts already translated or put
// together from parts belong to the other one.
void Info(const wchar_t* text) { Info(ModuleTranslate(text)); }

vxFilerTypeArray Kinds(std::initializer_list<Vexaro::FilerType> list) {
  vxFilerTypeArray kinds;
  for (Vexaro::FilerType k : list) kinds.Add(k);
  return kinds;
}

// The kinds of the options, in the order calculation, connection, material.
vxFilerTypeArray OptionKinds(const GasBtParameterSettings& o) {
  // The material option stands for two kinds, since the pipe system of a section is saved under
  // ftTeilstrecke. With no option set the array stays empty, which copy and reset refuse.
  vxFilerTypeArray kinds;
  if (o.setBerechnung) kinds.Add(Vexaro::ftBauteil);
  if (o.setAnschluss) kinds.Add(Vexaro::ftAnschluss);
  if (o.setMaterial) {
    kinds.Add(Vexaro::ftMaterial);
    kinds.Add(Vexaro::ftTeilstrecke);
  }
  return kinds;
}

// Puts each name on a line of its own for the confirmation question: calculation and material
// together give "\n-Berechnungsdaten\n-Materialdaten".
CString DataNames(const GasBtParameterSettings& o) {
  CString text;
  if (o.setBerechnung) text += L"\n" + ModuleTranslate(L"-Berechnungsdaten");
  if (o.setAnschluss) text += L"\n" + ModuleTranslate(L"-Anschlussdaten");
  if (o.setMaterial) text += L"\n" + ModuleTranslate(L"-Materialdaten");
  return text;
}

// On false the user has already been told, so callers simply return.
bool NetLayersOrMessage(CStringList& layers) {
  layers.RemoveAll();
  if (Net()) Net()->getNetworkLayers(layers);
  if (!layers.IsEmpty()) return true;
  Info(IsRevitHost() ? L"Keine Systeme festgelegt." : L"Keine Layer festgelegt.");
  return false;
}

// The objects picked before the command that lie on the layers.
void PreselectedOnLayers(const CStringList& layers, CStringArray& handles) {
  handles.RemoveAll();
  CStringArray picked;
  // The preselection is fetched with an empty layer list and narrowed down here, object by object.
  Cad()->getPreselectedObjects(picked, CStringList());
  for (INT_PTR i = 0; i < picked.GetSize(); ++i)
    if (LayerInList(Cad()->getObjectLayer(picked[i]), layers)) handles.Add(picked[i]);
}

// The class a drawing object becomes when it is no captured component: a line the pipe class,
// a block the class its technical data name.
CString ElementClass() {
  const CString pipe = GetNetClassRegistry().rohrClass;
  // The generic pipe class steps in while the registry names no pipe class.
  return pipe.IsEmpty() ? CString(L"vxNetRohr") : pipe;
}

// A component of the container, or one made for the element and deleted with the holder.
struct Held {
  // Points either into the container, which keeps ownership, or at the object held by temporary.
  // In the second case it is valid only as long as the holder lives; moving the holder keeps it
  // valid, because the object itself stays where it is.
  vxNetBauteil* component = nullptr;
  std::unique_ptr<vxNetBauteil> temporary;
  bool captured() const { return component && !temporary; }
};

Held Find(const CString& handle, const vxFilerTypeArray& kinds, bool mappingOffer, bool fromContainer) {
  Held held;
  vxGasNetContainer* c = Net();
  if (!c) return held;
  // A captured component is preferred, so that changes reach the object the network works with.
  // With fromContainer false the lookup is skipped and a temporary is made even for a known
  // handle.
  if (fromContainer && c->findBauteil(handle, held.component) && held.component) return held;
  // Drops whatever the failed lookup may have left, before the component is taken from temporary.
  // If createBauteil gives nothing, component stays null, which callers must test.
  held.component = nullptr;
  held.temporary.reset(c->createBauteil(handle, ElementClass(), kinds, mappingOffer));
  held.component = held.temporary.get();
  return held;
}

// What a copy or reset keeps of the component: label references, number, remembered colour.
struct Kept {
  // Taken before the records change and restored before they are saved; restoring after the save
  // would leave the changed values in the drawing.
  labelIDArray labels;
  int32_t number = 0;
  int color = -1;
  explicit Kept(const vxNetBauteil& c) : number(c.getNumber()), color(c.getSavedColor()) {
    labels.Copy(c.getLabelRefs());
  }
  void restore(vxNetBauteil& c) const {
    c.setLabelIds(labels);
    c.setNumber(number);
    c.setSavedColor(color);
  }
};

// The subtype a copy must match: the regulator's (with or without flow monitor) and the
// consumer's (its appliance kind); -1 for the other classes.
int CopySubtype(const vxNetBauteil& c) {
  // Compared only after the classes have matched. Two components of any other class both give -1
  // and so count as equal.
  if (const auto* regulator = dynamic_cast<const vxGasDruckregler*>(&c)) return regulator->getSubtype();
  if (const auto* consumer = dynamic_cast<const vxGasVerbraucher*>(&c)) return consumer->getApplianceSubtype();
  return -1;
}

CString CountText(const wchar_t* format, int count, INT_PTR of) {
  CString text;
  // The count of handles is an INT_PTR, which may be wider than the int that %d reads, hence the
  // cast.
  text.Format(ModuleTranslate(format), count, static_cast<int>(of));
  return text;
}

// The pipe-table dialog of the container with the initial and default rigid systems; the chosen
// rigid system on OK, false otherwise.
bool ChoosePipeSystem(const CString& initial, CString& chosen) {
  vxGasNetContainer* c = Net();
  DimTabBufferClass* tables = c ? c->getPipeTables() : nullptr;
  if (!tables) return false;
  tables->SetInitSelStarrDlg(initial);
  tables->SetDefaultStarrDlg(c->getDefaultStarr());
  CModuleResourceScope scope;
  // Only a result of 1 counts as confirmed; otherwise chosen keeps its old value.
  if (tables->PipeTabDlg(Cad()->getMainWindow(), nullptr, nullptr, nullptr) != 1) return false;
  chosen = tables->GetSelStarrDlg();
  return true;
}

}  // namespace

// ---- shared services

bool SelectGasComponentsByWindow(CStringArray& handles, const CStringList& layers) {
  return SelectComponentsOnLayers(handles, layers, true);
}

bool CheckGasElementLayer(const CString& layer, const CStringList& allowed) {
  if (LayerInList(layer, allowed)) return true;
  // Without a CAD interface the wording for layers is used.
  const bool revit = Cad() && Cad()->getHostKind() == HostKind::Families;
  Info(ModuleTranslate(revit ? L"Bauteil gehört zu keinem passenden System!"
                             : L"Element liegt auf keinem zulässigen Layer!") +
       L"\n" + layer);
  return false;
}

// Tests the state alone. A network whose state has been lowered to 7 still passes, one set back to
// 1 does not.
bool IsGasNetCaptured() { return State() > 5; }

// Returns true only with a captured network: at once when there is one, else with the result of
// the capture the user agreed to. A refusal gives false without a further message.
bool EnsureGasNetCaptured() {
  if (IsGasNetCaptured()) return true;
  if (ShowModuleMessageBox(ModuleTranslate(L"Für diesen Vorgang muss das Netz zunächst erfasst werden.\nSoll die "
                                           L"Erfassung jetzt gestartet werden?"),
                           MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  return CaptureGasNetwork();
}

// ---- classification, pipe systems, data

void ClassifyGasComponents(CWnd* parent) {
  CStringList layers;
  if (Net()) Net()->getNetworkLayers(layers);
  CDrawingInteractionGuard guard(parent);
  ClassifyBlocksOnLayers(kGas, layers, kConnectionPattern, [] {
    // The next command captures anew with the new mappings.
    if (vxGasNetContainer* c = Net()) {
      // Components made under the old mappings are dropped, so pointers to them must not be kept
      // across this call. State 1 also lies below the 2 that copy and reset ask for, so they work
      // on temporaries until the next capture.
      c->clear();
      c->setNetState(1);
    }
  });
}

void DefineGasPipeSystem(CWnd* parent) {
  CDrawingInteractionGuard guard(parent);
  if (!EnsureGasNetCaptured()) return;
  CStringList layers;
  if (!NetLayersOrMessage(layers)) return;
  CStringArray handles;
  PreselectedOnLayers(layers, handles);
  // Assigns one system per round until the selection fails, holds no pipe, or the table dialog is
  // not confirmed.
  for (;;) {
    // The preselection serves the first round only: the handles are emptied further down, so later
    // rounds ask for a new selection.
    if (handles.GetSize() == 0 && !SelectGasComponentsByWindow(handles, layers)) return;
    vxGasNetContainer* c = Net();
    std::vector<vxGasTeilstrecke*> sections;
    for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
      vxNetBauteil* component = nullptr;
      if (!c->findBauteil(handles[i], component) || !component || !component->isRohr()) continue;
      auto* section = dynamic_cast<vxGasTeilstrecke*>(component->getTeilstrecke());
      // Several picked pipes may belong to one section, which is entered once: three pipes of the
      // same section give one entry. The linear search keeps the order of picking.
      if (section && std::find(sections.begin(), sections.end(), section) == sections.end())
        sections.push_back(section);
    }
    handles.RemoveAll();
    if (sections.empty()) {
      Info(L"Kein gültiges Rohrbauteil gewählt.");
      return;
    }
    // The current system: the first section whose last pipe names one.
    int current = -1;
    // Walks each section from its end to the first pipe with gas data. If that pipe names no
    // system (-1), the next section is tried: indices -1 and 2 in two sections offer system 2 as
    // the initial choice.
    for (vxGasTeilstrecke* s : sections) {
      for (INT_PTR b = s->getBauteilCount() - 1; b >= 0; --b)
        if (vxNetBauteilGasExt* ext = s->getBauteilAt(b)->isRohr() ? s->getBauteilAt(b)->getGasExt() : nullptr) {
          current = ext->getPipeSystemIndex();
          break;
        }
      if (current != -1) break;
    }
    CString chosen;
    if (!ChoosePipeSystem(GetStringListItem(c->additionalPipeSystems(), current), chosen)) return;
    // An empty choice becomes -1, the value for no additional system, without a search in the
    // list.
    const int index = chosen.IsEmpty() ? -1 : GetStringListIndex(c->additionalPipeSystems(), chosen);
    for (vxGasTeilstrecke* s : sections) {
      s->setPipeSystemIndexAll(index);
      // Harmonised after the new index is set and before saving, so the records hold the final
      // state. The loop below saves for each component with gas data, not just for pipes.
      s->harmonisePipeSystem();
      for (INT_PTR b = 0; b < s->getBauteilCount(); ++b)
        if (s->getBauteilAt(b)->getGasExt()) s->getBauteilAt(b)->saveXDataKind(Vexaro::ftTeilstrecke);
    }
    // Results beyond state 7 no longer fit the new pipe system: a state of 9 falls to 7, while 6
    // and 7 stay. It remains above 5, so no new capture is asked for.
    if (c->getNetState() > 7) c->setNetState(7);
  }
}

void EditGasComponent(CWnd* parent) {
  CStringList layers;
  if (Net()) Net()->getNetworkLayers(layers);
  CDrawingInteractionGuard guard(parent);
  const vxFilerTypeArray kinds = ComponentRecordKinds();
  bool first = true;
  for (;;) {
    CString handle;
    // Thanks to the short-circuit on first, the preselection is asked for only once. A preselected
    // component is edited and the command ends; otherwise picking goes on until the user picks
    // nothing.
    const bool preselected = first && Cad()->getPreselectedObject(handle) && !handle.IsEmpty();
    first = false;
    if (!preselected && (!Cad()->pickObject(ModuleTranslate(L"Bauteil wählen"), handle) || handle.IsEmpty())) return;
    if (!CheckGasElementLayer(Cad()->getObjectLayer(handle), layers)) {
      // A preselected element on a wrong layer ends the command, a picked one leads to another
      // pick.
      if (preselected) return;
      continue;
    }
    Held held = Find(handle, kinds, true, true);
    if (!held.component) {
      // An element with an insert name or technical id is reported as not classified; one with
      // neither gets the general text.
      Info(CBlockNameMapper::getInsertNameOrTecId(kGas, handle).IsEmpty()
               ? L"Die Daten dieses Bauteils können nicht eingestellt werden."
               : L"Die Daten dieses Bauteils können nicht eingestellt werden,\nda es nicht klassifiziert ist.");
      return;
    }
    // Read again right before the dialog, so it starts from the records in the drawing. They are
    // written back only on OK.
    held.component->loadXData(kinds);
    if (held.component->showPropertiesDialog(Cad()->getMainWindow()) == IDOK) held.component->saveXData(kinds);
    if (preselected) return;
  }
}

// ---- copy and reset

void CopyGasComponentData(const GasBtParameterSettings& options) {
  const vxFilerTypeArray kinds = OptionKinds(options);
  if (kinds.GetSize() == 0) {
    Info(L"Keine Daten zum Kopieren gewählt");
    return;
  }
  if (options.all && ShowModuleMessageBox(ModuleTranslate(L"Folgende Daten werden kopiert:") + DataNames(options),
                                          MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  CString origin;
  if (!Cad()->getPreselectedObject(origin) || origin.IsEmpty())
    if (!Cad()->pickObject(ModuleTranslate(L"Herkunftsbauteil wählen"), origin) || origin.IsEmpty()) return;
  // A lower bar than IsGasNetCaptured: from state 2 on the container's components are used, below
  // it temporaries made from the drawing. Source and targets are looked up in the same way.
  const bool captured = State() >= 2;
  Held source = Find(origin, kinds, false, captured);
  if (!source.component) {
    Info(L"Kein Rodevuzebauteil gewählt!");
    return;
  }
  CStringList layers;
  if (Net()) Net()->getNetworkLayers(layers);
  CStringArray handles;
  if (options.all) {
    if (!Cad()->getModelSpaceObjectsOnLayers(layers, handles)) return;
  } else if (!SelectComponentsOnLayers(handles, layers, false)) {
    return;
  }
  if (handles.GetSize() == 0) return;
  CProjectTransaction transaction(kTransactionRollBack, false);
  vxNetBauteil& from = *source.component;
  int count = 0;
  for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
    // The source is skipped but still counts among the selected: five handles including it can
    // give at most "4 von 5".
    if (handles[i] == from.getId()) continue;
    Held held = Find(handles[i], kinds, false, captured);
    vxNetBauteil* target = held.component;
    // Records are copied only between components of matching class and subtype, so a regulator
    // with flow monitor does not pass its data to one without. Others are passed over silently and
    // show only in the final count.
    if (!target || !IsObjectOfClass(target, from.GetRuntimeClass()) || CopySubtype(*target) != CopySubtype(from))
      continue;
    // Number, labels and colour belong to the single component, so the target's own values are put
    // back over the copied ones before saving.
    const Kept kept(*target);
    if (target->copyXDataFrom(kinds, &from)) ++count;
    kept.restore(*target);
    target->saveXData(kinds);
  }
  // With nothing copied the transaction is rolled back and leaves no change behind.
  transaction.end(count > 0 ? kTransactionCommit : kTransactionRollBack, 1);
  Info(CountText(L"%d Bauteile von %d gewählten Bauteilen wurden überschrieben.", count, handles.GetSize()));
}

void ResetGasComponentData(const GasBtParameterSettings& options) {
  const vxFilerTypeArray kinds = OptionKinds(options);
  if (kinds.GetSize() == 0) {
    Info(L"Keine Daten zum Zurücksetzen gewählt!");
    return;
  }
  if (options.all && ShowModuleMessageBox(ModuleTranslate(L"Folgende Daten werden zurückgesetzt:") + DataNames(options),
                                          MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  CStringList layers;
  if (Net()) Net()->getNetworkLayers(layers);
  CStringArray handles;
  if (!options.all) PreselectedOnLayers(layers, handles);
  if (options.all)
    Cad()->getModelSpaceObjectsOnLayers(layers, handles);
  else if (handles.GetSize() == 0)
    SelectComponentsOnLayers(handles, layers, false);
  const bool captured = State() >= 2;
  int count = 0;
  // An empty selection opens no transaction, yet the closing message still appears, with 0 of 0.
  if (handles.GetSize() > 0) {
    CProjectTransaction transaction(kTransactionRollBack, false);
    for (INT_PTR i = handles.GetSize() - 1; i >= 0; --i) {
      // Made with the full set of record kinds although only the chosen ones are removed below,
      // unlike in the copy, where the chosen kinds are enough.
      Held held = Find(handles[i], ComponentRecordKinds(), false, captured);
      if (!held.component) continue;
      ++count;
      const Kept kept(*held.component);
      held.component->removeXData(kinds, 1);
      kept.restore(*held.component);
      held.component->saveXData(kinds);
    }
    transaction.end(count > 0 ? kTransactionCommit : kTransactionRollBack, 1);
  }
  Info(CountText(L"%d Bauteile von %d gewählten Bauteilen wurden zurückgesetzt.", count, handles.GetSize()));
}

void ResetGasSectionData() {
  vxGasNetContainer* c = Net();
  // Sections are needed here, so a network below state 6 ends the command without a message or an
  // offer to capture.
  if (!c || c->getNetState() < 6) return;
  CStringList layers;
  c->getNetworkLayers(layers);
  CStringArray handles;
  SelectComponentsOnLayers(handles, layers, false);
  std::vector<vxGasTeilstrecke*> sections;
  for (INT_PTR i = handles.GetSize() - 1; i >= 0; --i) {
    vxNetBauteil* component = nullptr;
    if (!c->findBauteil(handles[i], component) || !component) continue;
    auto* section = dynamic_cast<vxGasTeilstrecke*>(component->getTeilstrecke());
    if (section && std::find(sections.begin(), sections.end(), section) == sections.end()) sections.push_back(section);
  }
  CProjectTransaction transaction(kTransactionRollBack, false);
  const vxFilerTypeArray sectionKind = Kinds({Vexaro::ftTeilstrecke});
  // The handles were read backwards, so going backwards again restores the order of picking:
  // sections gathered as 3, 2, 1 are reset as 1, 2, 3.
  for (auto s = sections.rbegin(); s != sections.rend(); ++s) {
    // The section records are removed from each component of the section, not just the picked one,
    // before the section resets its own settings.
    for (INT_PTR b = 0; b < (*s)->getBauteilCount(); ++b) (*s)->getBauteilAt(b)->removeXData(sectionKind, 0);
    (*s)->resetSettings();
  }
  transaction.end(sections.empty() ? kTransactionRollBack : kTransactionCommit, 1);
  CString text;
  text.Format(ModuleTranslate(L"An %d Teilstrecken wurden die Daten zurückgesetzt."),
              static_cast<int>(sections.size()));
  Info(text);
}

namespace {
// Requires a container, which both callers check. The stored options are loaded afresh and copied,
// so the override stays with this one run: a negative forceAll keeps the stored choice, 0 asks for
// a selection, 1 takes everything on the layers.
GasBtParameterSettings StartOptions(int forceAll) {
  vxGasNetContainer* c = Net();
  c->btParameter().load();
  GasBtParameterSettings options = c->btParameter();
  if (forceAll >= 0) options.all = forceAll;
  return options;
}
}  // namespace

void StartGasCopy(int forceAll) {
  if (Net()) CopyGasComponentData(StartOptions(forceAll));
}

void StartGasReset(int forceAll) {
  if (Net()) ResetGasComponentData(StartOptions(forceAll));
}
