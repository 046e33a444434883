// The command procedures of the valve catalogue and the pump assignment: the catalogue's selection
// dialog with the module's callbacks, and catalogue pumps handed to radiators and pumps selected in
// the drawing.
#include <afx/library.h>
#include <afx/path.h>
#include <corebase/InstallRoot.h>
#include <corebase/LibraryLoader.h>
#include <corebase/Logger.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleImages.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/vxNetObject.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <vdiparts/HzArmaturContainer.h>
#include <vdiparts/Pumpe.h>

#include <memory>
#include <vector>

#include "heatnet/HeatModule.h"
#include "heatnet/HzCommands.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzValveDialog.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/HzHeizkoerper.h"
#include "netmodel/HzPumpe.h"

namespace {

constexpr const wchar_t* kValveLibrary = L"vdiparts_100x32.dll";

CADWrapper* Cad() { return CadInterface::Get(); }
CWnd* Owner(CWnd* parent) { return parent ? parent : Cad() ? Cad()->getMainWindow() : nullptr; }
void Info(const CString& text) { ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION); }

int g_lastValveResult = 0;

}  // namespace

// The heating valve catalogue of "Support\Armaturen\", read when the container holds none or the
// installation root changed (the container outlives a module release); each refused file or entry
// is logged.
void LoadHzValveCatalogue() {
  static CString loadedFrom;
  const CString folder = vxInstall::GetInstallRoot() + L"Support\\Armaturen\\";
  if (folder == loadedFrom && HzArmaturContainer::instance().getKatalogCount() > 0) return;
  loadedFrom = folder;
  CStringArray messages;
  const int models = HzArmaturContainer::instance().loadKatalog(folder, &messages);
  for (INT_PTR i = 0; i < messages.GetSize(); ++i) CLogger::Log(L"Rodevuze Heizung: " + messages[i]);
  CString line;
  line.Format(L"Rodevuze Heizung: Armaturenkatalog: %d Modelle", models);
  CLogger::Log(line);
}

HMODULE HzValveLibraryModule() {
  static HMODULE library = nullptr;  // one per process, never freed
  if (library) return library;
  // Already bound to this module: the process holds it by that name.
  if (HMODULE bound = ::GetModuleHandle(kValveLibrary)) return library = bound;
  const CString path = FindLibraryFile(GetModuleFolder(GetNetModuleState().instance), kValveLibrary);
  // Only the file of the installation: never a library of that name found elsewhere.
  if (!::PathFileExists(afx::PathFolder(path) + AfxMapLibraryName(path))) return nullptr;
  library = ::LoadLibrary(path);
  return library;
}

int RunHzValves(CWnd* parent) {
  if (!HzValveLibraryModule()) {
    Info(ModuleTranslate(L"VDI-Modul konnte nicht geladen werden!"));
    return -1;
  }
  CADWrapper* cad = Cad();
  if (!cad) return 0;
  LoadHzValveCatalogue();
  if (parent) cad->beginDrawingInteraction(parent, 1);
  const CString icon = FindFirstFileWithExtension(GetModuleImageFolder(), L"ico");
  RnArmaturContainer::AuswahlCallbacks callbacks;
  callbacks.assignToSelection = [](CWnd* owner, void* valve) { AssignHzSelectedValve(owner, valve); };
  callbacks.pick = [parent] { return PickHzGeneralValve(parent); };
  callbacks.note = [](const ArmaturSelection& entry) { return GetHzValveEntryNote(entry); };
  const int onePipe = GetHzNetKind() == 1 ? 0 : 1;
  const bool editorless = cad->getHostKind() == HostKind::Editorless;
  const bool offerCheck = cad->isBetaFeatureEnabled(L"ZEMFLORIKAWUPS") != 0;
  int chosen = -1;
  CHzKonfiguration* c = GetHzKonfiguration();
  int useAllValves = c ? c->useAllValves : 0;
  {
    CModuleResourceScope scope;
    // The dialog updates the setting "all valves instead of the preselection" (USE_ALLEVENTILE,
    // in cooling KA_USE_ALLEVENTILE: the configuration's key of the kind).
    g_lastValveResult = HzArmaturContainer::instance().armaturenAuswahlDialog(
        Owner(parent), icon, callbacks, onePipe, editorless, true, offerCheck, false, chosen, useAllValves);
  }
  if (g_lastValveResult == 1 && c) {
    c->useAllValves = useAllValves;
    if (c->netState >= 1) c->netState = 1;
    c->save();
  }
  if (parent) cad->endDrawingInteraction(parent, 1);
  return g_lastValveResult;
}

// ---- pumps

namespace {

struct PumpTargets {
  std::vector<HzHeizkoerper*> valveRadiators;
  std::vector<HzHeizkoerper*> standardRadiators;
  std::vector<HzPumpe*> pumps;
  std::vector<std::unique_ptr<vxNetBauteil>> temporary;
};

// The selected radiators and pumps, the last selected first; without a pool each is built from
// its drawing element for the pass.
void CollectPumpTargets(const CStringArray& handles, PumpTargets& targets) {
  vxNetBauteilPool* pool = ModuleComponentPool();
  for (INT_PTR i = handles.GetSize() - 1; i >= 0; --i) {
    vxNetBauteil* component = pool ? pool->findBauteil(handles[i]) : nullptr;
    if (!pool) {
      targets.temporary.emplace_back(CreateBauteilFromElement(GetBauteilFactoryMap(), handles[i], false));
      component = targets.temporary.back().get();
    }
    if (!component) continue;
    if (component->getTypeCode() == HZ_HEIZKOERPER) {
      if (auto* radiator = dynamic_cast<HzHeizkoerper*>(component))
        (radiator->isValveRadiator() ? targets.valveRadiators : targets.standardRadiators).push_back(radiator);
    } else if (component->getTypeCode() == HZ_PUMPE) {
      if (auto* pump = dynamic_cast<HzPumpe*>(component)) targets.pumps.push_back(pump);
    }
  }
}

// No pump: every selected radiator and pump loses its catalogue pump; the number reset.
int ResetPumps(const PumpTargets& targets) {
  for (HzHeizkoerper* r : targets.standardRadiators) r->setPump(nullptr);
  for (HzHeizkoerper* r : targets.valveRadiators) r->setPump(nullptr);
  const vxFilerTypeArray kinds = ComponentRecordKinds();
  for (HzPumpe* p : targets.pumps) {
    p->setPumpe(nullptr);
    p->saveXData(kinds);
  }
  return static_cast<int>(targets.standardRadiators.size() + targets.valveRadiators.size() + targets.pumps.size());
}

// The pump to the selection by the radiator rules; the number of components that took it.
int AssignPump(const vxPumpe& pump, const PumpTargets& targets) {
  if (!pump.isDezentralePumpe()) {
    const vxFilerTypeArray kinds = ComponentRecordKinds();
    for (HzPumpe* p : targets.pumps) {
      p->setPumpe(&pump);
      p->saveXData(kinds);
    }
    return static_cast<int>(targets.pumps.size());
  }
  const bool hBlock = HzHeizkoerper::isHBlockPump(pump);
  const wchar_t* question = nullptr;
  if (hBlock && !targets.standardRadiators.empty())
    question =
        L"Unter den ausgewählten Heizkörpern befinden sich Standard-Heizkörper.\nSoll die Pumpe auch den "
        L"Standard-Heizkörpern zugeordnet werden?";
  else if (!hBlock && !targets.valveRadiators.empty())
    question =
        L"Unter den ausgewählten Standard-Heizkörpern befinden sich Ventilheizkörper.\nSoll die Pumpe auch den "
        L"Ventilheizkörpern zugeordnet werden?";
  const bool yes = !question || ShowModuleMessageBox(ModuleTranslate(question), MB_YESNO | MB_ICONQUESTION) == IDYES;
  int count = 0;
  if (yes || hBlock)
    for (HzHeizkoerper* r : targets.valveRadiators) {
      r->setPump(&pump);
      ++count;
    }
  if (yes || !hBlock)
    for (HzHeizkoerper* r : targets.standardRadiators) {
      r->setPump(&pump);
      ++count;
    }
  return count;
}

}  // namespace

void RunHzPumpAssignment(CWnd* parent) {
  CDrawingInteractionGuard guard(parent);
  CADWrapper* cad = Cad();
  vxPumpenManager* catalogue = vxPumpenManager::instance();
  struct Release {
    ~Release() { vxPumpenManager::removeInstance(); }
  } release;
  if (!cad || !catalogue) return;
  catalogue->readAllPumpData(L"PMP_HZ");
  if (catalogue->getKatalogCount() == 0) {
    Info(ModuleTranslate(L"Es sind keine Pumpenkataloge vorhanden. Bitte Produktdaten installieren!"));
    return;
  }
  const bool edit = cad->isBetaFeatureEnabled(L"GLUMBERSK") != 0;
  for (;;) {
    const vxPumpe* chosen = nullptr;
    int answer = 2;
    {
      CModuleResourceScope scope;
      // "No pump" is a choice of its own: it resets the selection's pumps.
      answer = catalogue->katalogauswahl(Owner(parent), {Netzpunkt{}, Netzpunkt{}}, true, chosen, edit);
    }
    if (answer == 2) break;  // cancelled
    const CString prompt = ModuleTranslate(L"Bauteile mit Fenster wählen:");
    cad->printMessage(prompt);
    CStringList types;
    types.AddTail(L"INSERT");
    CStringArray handles;
    if (!cad->selectObjects(CString(), handles, CStringList(), types, prompt)) break;
    PumpTargets targets;
    CollectPumpTargets(handles, targets);
    int count = 0;
    {
      CProjectTransaction transaction(kTransactionCommit, false);
      count = chosen ? AssignPump(*chosen, targets) : ResetPumps(targets);
    }
    CString text;
    text.Format(ModuleTranslate(chosen ? L"Es wurden %d Pumpen zugewiesen." : L"Es wurden %d Pumpen zurückgesetzt."),
                count);
    Info(text);
  }
}
