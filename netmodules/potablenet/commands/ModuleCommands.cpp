// The handlers of the module's command words: each holds the drawing
// interaction for its parent window and shows its dialog over that window, or
// over the CAD main window, inside the module's resource scope.
#include "commands/ModuleCommands.h"

#include <PipeTab/DimTab.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <afx/library.h>
#include <afx/module.h>
#include <afx/path.h>
#include <afx/ui/driver.h>
#include <corebase/DllModule.h>
#include <corebase/LibraryLoader.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/IsoCatalog.h>
#include <netframework/MaterialEintrag.h>
#include <netframework/ModuleFolders.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/NetPrintDialog.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/vxNetObject.h>
#include <netframework/vxReportUtil.h>

#include <map>
#include <memory>
#include <string>

#include "ModuleText.h"
#include "dialogs/demand/NutzEinheitDlg.h"
#include "dialogs/BauteileDialog.h"
#include "dialogs/C1988ConfigDlg.h"
#include "dialogs/HerstellerMain.h"
#include "dialogs/MainDialog.h"
#include "dialogs/UmgebungDialog.h"
#include "netmodel/TwPumpe.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/C1988Config.h"
#include "potablenet/InstallationSummary.h"
#include "potablenet/NetCapture.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "potablenet/TwMaterialEintraegeDialog.h"
#include "reports/ReportFrame.h"
#include "sizing/ModuleDialogs.h"
#include "sizing/RefLength.h"
#include <netframework/PipeTableTexts.h>
#include "sizing/ResultWriteBack.h"
#include "demand/Nutzungseinheit.h"
#include "vdiparts/ArmaturContainer.h"
#include "vdiparts/Pumpe.h"
#include "potablenet/BauteilCommands.h"
#include "potablenet/ValveHelpers.h"

namespace {

CADWrapper* Cad() { return CadInterface::Get(); }

void Info(const wchar_t* text) { ShowModuleMessageBox(Translate(text), MB_OK | MB_ICONINFORMATION); }
bool Ask(const CString& text) { return ShowModuleMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES; }

// Runs the body with ALWAYS_RECALCMAT on; the setting is put back afterwards.
template <class F>
void WithMaterialAlways(C1988Config& c, F body) {
  const int kept = c.alwaysDetermineMaterial;
  c.alwaysDetermineMaterial = 1;
  try {
    body();
  } catch (...) {
    c.alwaysDetermineMaterial = kept;
    throw;
  }
  c.alwaysDetermineMaterial = kept;
}

// Shows a dialog modally inside the resource scope.
template <class D>
INT_PTR ShowModal(D& dialog) {
  CModuleResourceScope scope;
  return dialog.DoModal();
}

constexpr int kPumpType = 103;

}  // namespace

CWnd* OwnerOrMainWindow(CWnd* parent) {
  if (parent) return parent;
  return Cad() ? Cad()->getMainWindow() : nullptr;
}

void ShowModuleMainDialog(CWnd* parent) {
  CDrawingInteractionGuard guard(parent);
  CMainDialog dialog(OwnerOrMainWindow(parent));
  ShowModal(dialog);
}

void RunBauteileDialog(CWnd* parent) {
  CDrawingInteractionGuard guard(parent);
  CBauteileDialog dialog(OwnerOrMainWindow(parent));
  ShowModal(dialog);
}

void RunLabellingCommand(CWnd* parent) {
  CDrawingInteractionGuard guard(parent);
  RunLabelling(L"TW");
}

int RunConfigDialog(CWnd* parent) {
  CDrawingInteractionGuard guard(parent);
  C1988ConfigDlg dialog(OwnerOrMainWindow(parent));
  const INT_PTR result = dialog.DoModal();  // in its own resource scope
  if (result == IDOK)
    if (C1988Config* c = GetModuleSettings()) c->saveToDrawing();
  return static_cast<int>(result);
}

void RunIsoTabDialog(CWnd* parent) {
  CDrawingInteractionGuard guard(parent);
  IsoManager2K* manager = GetIsoManager();
  if (!manager) return;
  IsoSelection choice;
  CModuleResourceScope scope;
  manager->editInDialog(OwnerOrMainWindow(parent), &choice, usRohrdurchmesser_mm(), usDaemstaerke_mm(), usLambda());
}

void RunMaterialEntriesDialog(CWnd* parent) {
  CDrawingInteractionGuard guard(parent);
  GetMaterialEintragsManager().loadFromDrawing();
  TWLeitungsMaterialEinträgeDialog dialog(OwnerOrMainWindow(parent));
  ShowModal(dialog);
}

// The calculation dialog captures, shows itself and writes back on OK.
void RunCalculationCommand(CWnd* parent) {
  CDrawingInteractionGuard guard(parent);
  RunCalculationDialog(OwnerOrMainWindow(parent));
}

void RunPrintDialog(CWnd* parent) {
  CDrawingInteractionGuard guard(parent);
  SetDiagramMode(false);
  C1988Config* c = GetModuleSettings();
  vxNetContainer* net = GetNetContainer();
  const int state = c ? c->networkState : 0;
  if (!net || state < 1) {
    ShowModuleMessageBox(Translate(L"Netz ist noch nicht korrekt erfasst!\nEs werden daher nicht alle Druckthemen "
                                   L"angeboten") +
                             L".",
                         MB_OK | MB_ICONINFORMATION);
  } else if (state <= 2) {
    if (Ask(Translate(L"Das Rodevuze ist noch nicht gerechnet.\nSoll es jetzt gerechnet werden?"))) {
      WithMaterialAlways(*c, [net] { net->runCalculation(); });
      if (net->getReports().hasErrors()) Info(L"Es sind Fehler bei der Berechnung aufgetreten. Bitte prüfen!");
    }
  } else if (state == 3) {
    if (Ask(Translate(L"Wenn Material ausgegeben werden soll, muss dieses vorher ermittelt werden.\nSoll die "
                      L"Materialermittlung jetzt gestartet werden?"))) {
      const INT_PTR before = net->getReports().GetSize();
      WithMaterialAlways(*c, [] { DetermineMaterials(); });
      if (net->getReports().GetSize() > before) Info(L"Es sind Reports aufgetreten. Bitte prüfen!");
    }
  }
  if (net && net->getReports().getSeverity() != 0) {
    net->getReports().sortReports();
    Cad()->updateReportList(CADWrapper::MODULE_TRINKWASSER, kCalculationReports, &net->getReports());
  }
  CNetPrintDialog dialog(OwnerOrMainWindow(parent));
  dialog.m_installationChoice = true;
  dialog.m_projectEntry = true;
  dialog.m_sortingAllowed = true;
  vxNetAnlage* current = net ? net->getCurrentAnlage() : nullptr;
  if (net) net->setCurrentAnlage(nullptr);
  struct PutBack {
    vxNetContainer* net;
    vxNetAnlage* installation;
    ~PutBack() {
      if (net && GetNetContainer() == net) net->setCurrentAnlage(installation);
    }
  } putBack{net, current};
  ShowModal(dialog);
}

void AssignCirculationPump(CWnd* parent) {
  CDrawingInteractionGuard guard(parent);
  vxPumpenManager* catalogue = vxPumpenManager::instance();
  struct Release {
    ~Release() { vxPumpenManager::removeInstance(); }
  } release;
  if (!catalogue) return;
  catalogue->readAllPumpData(L"PMP_TW");
  const vxFilerTypeArray kinds = ComponentRecordKinds();
  const vxPumpe* chosen = nullptr;
  {
    CModuleResourceScope scope;
    chosen = catalogue->katalogauswahl(OwnerOrMainWindow(parent), {Netzpunkt{}, Netzpunkt{}});
  }
  if (!chosen) return;
  const vxPumpe pump = *chosen;
  CString handle;
  while (Cad()->pickObject(Translate(L"Pumpe wählen"), handle)) {
    vxNetBauteil* component = nullptr;
    std::unique_ptr<vxNetBauteil> temporary;
    vxNetContainer* net = GetNetContainer();
    if (!(net && net->getCurrentAnlage() && net->lookupBauteil(handle, component) && component)) {
      temporary.reset(CreateBauteilFromElement(GetBauteilFactoryMap(), handle, false));
      component = temporary.get();
    }
    auto* target = component && component->getTypeCode() == kPumpType ? dynamic_cast<TwPumpe*>(component) : nullptr;
    if (!target) {
      Info(L"Keine Pumpe gewählt!");
      continue;
    }
    vxPumpenManager& data = target->getPumpenManager();
    if (const vxPumpe* old = data.getPumpe()) {
      CString question;
      question.Format(Translate(L"Soll die vorhandene Pumpe (%s) überschrieben werden?"), old->getName().GetString());
      if (!Ask(question)) continue;
    }
    data.assign(pump);
    target->saveXData(kinds);
  }
}

void RunUsageUnitsCommand(CWnd* parent) {
  CDrawingInteractionGuard guard(parent);
  RunNutzungseinheitDialog(parent);
}

void RunProduktdatenDialog(CWnd* parent) {
  CDrawingInteractionGuard guard(parent);
  CHerstellerMain dialog(OwnerOrMainWindow(parent));
  ShowModal(dialog);
}

void RunUmgebungDialog(CWnd* parent) {
  CDrawingInteractionGuard guard(parent);
  CUmgebungDialog dialog(OwnerOrMainWindow(parent));
  ShowModal(dialog);
}

// ---- libraries and the valve catalogue

namespace {

CString& ValveLibrary() {
  static CString name = L"vdiparts_100x32.dll";
  return name;
}

int g_lastValveResult = -1;

}  // namespace

HMODULE FindModuleLibrary(const CString& fileName) {
  if (HMODULE linked = ::GetModuleHandle(fileName)) return linked;
  // The file's full native path: the loader is never left to search by name.
  const CString folder = GetModuleFolder(AfxGetInstanceHandle());
  const CString file = AfxMapLibraryName(fileName);
  for (const wchar_t* sub : {L"", L"Tools\\"}) {
    const CString candidate = folder + sub + file;
    if (!::PathFileExists(candidate)) continue;
    const std::string native = AfxNativePath(candidate);
    if (HMODULE h = ::LoadLibrary(CString(native.c_str()))) return h;
  }
  return nullptr;
}

HMODULE ValveLibraryModule() {
  static HMODULE library = nullptr;  // one per process, never freed
  static CString libraryName;
  if (libraryName != ValveLibraryName()) library = nullptr;
  if (!library) {
    library = FindModuleLibrary(ValveLibraryName());
    libraryName = ValveLibraryName();
  }
  return library;
}

const CString& ValveLibraryName() { return ValveLibrary(); }
void SetValveLibraryName(const CString& fileName) { ValveLibrary() = fileName; }
int LastValveCatalogueResult() { return g_lastValveResult; }

// ---- the pipe dimension tables

namespace {

constexpr uint32_t kPipeTableMode = 0x21B;
constexpr int kHazenWilliamsMode = 0x1000;
constexpr uint16_t kDrinkingWaterDimensions = 0x2;

// After the pipe tables changed (or were read anew, which frees the old ones): the pipe systems
// read again in place, so every component keeps a valid one; the pipe-material entries point into
// the current tables.
void PtResetPipeSystemCaches(DimTabBufferClass* tables, const C1988Config& c) {
  ReloadRodeVuzeSystems();
  MaterialEintragsManager& entries = GetMaterialEintragsManager();
  entries.setPipeSystems(tables, c.defaultRigidPipeSystem, c.defaultFlexiblePipeSystem);
  entries.resolveAllPipeTables();
}

// Every pipe of the pool takes its table, pipe system and pipe-material entry again, before
// anything reads the table it held; then the components save their records.
void SavePoolComponents() {
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!pool) return;
  const vxNetBauteilArray& components = pool->getBauteile();
  for (INT_PTR i = 0; i < components.GetSize(); ++i) {
    vxNetBauteil* component = components[i];
    if (!component || !component->isRohr()) continue;
    component->setRohrSystem(nullptr);
    ApplyPipeMaterialEntry(component);
  }
  pool->saveAllBauteile();
}

}  // namespace

int RunPipeTableDialog(CWnd* parent) {
  CDrawingInteractionGuard guard(parent);
  C1988Config* c = GetModuleSettings();
  DimTabBufferClass* tables = GetPipeTableBuffer();
  if (!c || !tables) return IDCANCEL;
  tables->SetDialogMode(kPipeTableMode);
  if (!c->defaultRigidPipeSystem.IsEmpty()) tables->SetDefaultStarrDlg(c->defaultRigidPipeSystem);
  if (!c->defaultFlexiblePipeSystem.IsEmpty()) tables->SetDefaultFlexibelDlg(c->defaultFlexiblePipeSystem);
  // The buffer lives with the module: what an earlier opening offered goes first.
  tables->setRefTblComboData(CStringArray());
  tables->setRefTblCallback(DimTabBufferClass::RefTblMapCallback());
  const DimTabBufferClass::RefTblMapCallback listSets = [](DimTabClass* table, std::map<CString, CString>& map) {
    ListRefLengthSets(table, map);
  };
  if (c->calculationStandard == kStdDin1988_300 || c->calculationStandard == kStdSvgwW3) {
    CStringArray names;
    for (const wchar_t* name : {L"", L"RefZeta_Metall", L"RefZeta_Kunststoff", L"RefZeta_Kunststoff_Schweiss"})
      names.Add(name);
    tables->setRefTblComboData(names);
    tables->setRefTblCallback(listSets);
  } else if (IsUsNorm(c->calculationStandard)) {
    // The US codes size fittings by length equivalents: the pipe table's reference-length set.
    tables->setRefTblCallback(listSets);
  }
  ApplyDimensionTableTexts(tables, c->zetaTablesText, c->referenceLengthTablesText);
  if (c->pressureLossMethod == 1) tables->ChangeDialogMode(0, kHazenWilliamsMode);
  int result = 0;
  {
    CModuleResourceScope scope;
    result = tables->PipeTabDlg(OwnerOrMainWindow(parent), usRohrdurchmesser_mm(), usRohrrauigkeit_mm(),
                                usNormDurchmesser_DN());
  }
  if (result == 1) {
    c->lowerNetworkState(1);
    c->defaultRigidPipeSystem = tables->GetDefaultStarrDlg();
    c->defaultFlexiblePipeSystem = tables->GetDefaultFlexibelDlg();
    if (tables->IsModified()) tables->SaveTabellen();
    PtResetPipeSystemCaches(tables, *c);
    SavePoolComponents();
    CollectDimensionTableTexts(*tables, c->zetaTablesText, c->referenceLengthTablesText);
    c->deactivatedPipeSystems = EncodeDimensionSelection(*tables, kDrinkingWaterDimensions);
    c->saveToDrawing();
    return IDOK;
  }
  if (tables->IsModified()) {
    tables->LoadTabellen();
    PtResetPipeSystemCaches(tables, *c);
    SavePoolComponents();
    DecodeDimensionSelection(tables, c->deactivatedPipeSystems, kDrinkingWaterDimensions);
    ApplyDimensionTableTexts(tables, c->zetaTablesText, c->referenceLengthTablesText);
  }
  return IDCANCEL;
}

// ---- the valve catalogue

int RunValveCatalogue(CWnd* parent) {
  CDrawingInteractionGuard guard(parent);
  if (!ValveLibraryModule()) {
    Info(L"VDI-Modul konnte nicht geladen werden!");
    return IDCANCEL;
  }
  const CString icon = FindFirstFileWithExtension(GetModuleResourceFolder(), L"ico");
  const bool readExternal = Cad()->isBetaFeatureEnabled(L"QUOMBILFRASTENK") != 0;
  const bool checkButton = Cad()->isBetaFeatureEnabled(L"PLOSWARMGENTIX") != 0;
  const bool loadUncoded = Cad()->isBetaFeatureEnabled(L"GRAXPOLTIMUREB") != 0;
  TwArmaturContainer& valves = TwArmaturContainer::instance();
  valves.setUnitSettings({usDurchflusskoeffizient_m3h(), usNormDurchmesser_DN(), usDruckVerlust_Pa(),
                          usVolumenStrom_m3h2(), usDruck_bar(), usTemperatur_DegC(), usMassenstrom_kgs(),
                          usVolumenStrom_ls(), usFliessDruck_Pa(), usOeffnungsdruck_Pa()});
  RnArmaturContainer::AuswahlCallbacks callbacks;
  callbacks.assignToSelection = [](CWnd* owner, void* selection) { AssignArmaturToSelection(owner, selection); };
  callbacks.pick = [] { return PickArmatur(); };
  int chosen = -1;
  {
    CModuleResourceScope scope;
    g_lastValveResult = valves.armaturenAuswahlDialog(OwnerOrMainWindow(parent), icon, callbacks, 0,
                                                      Cad()->getHostKind() == HostKind::Editorless, readExternal,
                                                      checkButton, loadUncoded, chosen);
  }
  if (g_lastValveResult == 1) {
    if (C1988Config* c = GetModuleSettings()) {
      c->lowerNetworkState(2);
      c->saveToDrawing();
    }
    return IDOK;
  }
  return IDCANCEL;
}
