// The drainage module's start: the edition profile of the host, the one-time initialisation with
// its catalogue list, the module data rebuilt for each manufacturer and drawing, and the release.
#include "drainnet/DrainEntry.h"

#include <memory>

#include <afx/ui/driver.h>
#include <corebase/DllModule.h>
#include <corebase/Logger.h>
#include <corebase/WaitMessage.h>
#include <matdb/matdb.h>
#include <netcommon/BlockNameMapper.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ChoiceMenus.h>
#include <netframework/DrawingVariableList.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/IsoCatalog.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetApplication.h>
#include <netframework/NetModule.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetObject.h>
#include <netframework/vxNetTecManager.h>
#include <PipeTab/DimTab.h>

#include <netframework/PipeTableTexts.h>
#include "drainnet/AwCapture.h"
#include "drainnet/AwVocabulary.h"
#include "drainnet/C12056Config.h"
#include "drainnet/CZetaReferenz.h"
#include "drainnet/DrainModule.h"
#include "drainnet/DrainageDriver.h"
#include "drainnet/EditionProfile.h"
#include "drainnet/NetSearch.h"
#include "netmodel/vxNetContainer.h"

namespace {

CADWrapper* Cad() { return CadInterface::Get(); }
constexpr CADWrapper::enModuletype kAw = CADWrapper::MODULE_ABWASSER;
// The insulation catalogue's trade of the drainage module (its store under module number 3).
constexpr int kTradeDrainage = 4;

struct EntryData {
  bool initialized = false;
  std::unique_ptr<C12056Config> config;
  std::unique_ptr<DimTabBufferClass> pipeTables;
  std::unique_ptr<vxNetContainer> network;
  CatalogEntryArray catalogues;
  CatalogEntry defaultCatalogue = UserCatalogEntry();

  ~EntryData() {
    if (GetAwConfig() == config.get()) SetAwConfig(nullptr);
  }
};

EntryData& Data() {
  static EntryData data;
  return data;
}

bool ActivatedCallback(const wchar_t* document) { return OnDrawingActivated(document) != 0; }

// The catalogues of each ':'-separated material-data key, each once.
bool BuildAwCatalogList(EntryData& d) {
  const CatalogEdition edition{GetEditionProfile().catalogueKey, false};
  d.catalogues.RemoveAll();
  d.defaultCatalogue = UserCatalogEntry();
  const CString keys = L"RS_AW:RS_DEW";
  bool haveDefault = false;
  for (int start = 0; start < keys.GetLength();) {
    int end = keys.Find(L':', start);
    if (end < 0) end = keys.GetLength();
    CatalogEntryArray part;
    CatalogEntry partDefault;
    if (BuildCatalogList(L"DIN1986", keys.Mid(start, end - start), edition, part, partDefault)) {
      for (INT_PTR i = 0; i < part.GetSize(); ++i) {
        bool known = false;
        for (INT_PTR j = 0; j < d.catalogues.GetSize() && !known; ++j) known = d.catalogues[j].id == part[i].id;
        if (!known) d.catalogues.Add(part[i]);
      }
      if (!haveDefault) d.defaultCatalogue = partDefault;
      haveDefault = true;
    }
    start = end + 1;
  }
  return d.catalogues.GetSize() > 0;
}

void SetUpTecManager() {
  if (GetTecManager()) return;
  vxNetTecManager::Setup setup;
  CDllModule* module = GetModuleObject();
  setup.supportFolder = module ? module->Get(CDllModule::eModuleSupport) : CString();
  setup.dataFolder = GetModuleDataFolder(module);
  setup.netCode = GetNetModuleState().identity.xdataCode;
  setup.typeFromName = [](const CString& name) { return GetBauteiltypFromName(name); };
  setup.catalogKey = [] {
    const C12056Config* c = GetAwConfig();
    return c ? c->catalogueKey : CString();
  };
  SetTecManager(std::make_unique<vxNetTecManager>(setup));
}

}  // namespace

CString FormatPipeSystemKey(const SelPipeSystem& system) { return system.ToString(); }

CDrawingVariableList& GetAwManufacturerSystems() {
  static CDrawingVariableList list(L"HERSTELLER_SYSTEME_1986");
  return list;
}

DimTabBufferClass* GetAwPipeTables() { return Data().pipeTables.get(); }
const CatalogEntryArray& GetAwCatalogEntries() { return Data().catalogues; }
bool IsAwModuleInitialized() { return Data().initialized; }

bool SelectAwEditionProfile(const CString& edition) {
  struct Group {
    const wchar_t* names[3];
    void (EditionProfile::*set)();
  };
  static const Group kGroups[] = {
      {{L"VexaroKD", L"VexaroPX", L"RevVex"}, &EditionProfile::setNeutral},
      {{L"Dremlo", L"DremloRidazo", nullptr}, &EditionProfile::setHarnek},
      {{L"KALCAD", L"KALCADInt", nullptr}, &EditionProfile::setKaldr},
      {{L"Calvero", L"CalveroNova", nullptr}, &EditionProfile::setBrendal},
  };
  for (const Group& g : kGroups)
    for (const wchar_t* name : g.names)
      if (name && edition == name) {
        (GetEditionProfile().*g.set)();
        return true;
      }
  return false;
}

bool IsAwModuleNetwork(const vxNetContainer* network) { return network && network == Data().network.get(); }

void DeleteAwNetwork() {
  EntryData& d = Data();
  // The sections point at the pool's components: the network goes first.
  d.network.reset();
  DeleteModuleComponentPool();
}

void RenewAwNetwork() {
  DeleteAwNetwork();
  RenewModuleComponentPool();
  Data().network = std::make_unique<vxNetContainer>();
  UseNetContainerReports();
}

void ResetAfterException() {
  GetWaitMessage()->Hide();
  if (C12056Config* c = GetAwConfig()) c->netState = 0;
  if (CADWrapper* cad = Cad()) cad->updateDisplay();
  RenewAwNetwork();
}

bool CreateModuleData() {
  EntryData& d = Data();
  if (!d.config) d.config = std::make_unique<C12056Config>();
  SetAwConfig(d.config.get());
  SetUpTecManager();
  // The block-name check of the drainage components.
  CBlockNameMapper::setPlausibilityFunc(CADWrapper::MODULE_ABWASSER, PruefeTecAnschluesse);
  FilterEintragsManager& filters = GetFilterEintragsManager();
  filters.RemoveAll();
  const struct {
    const wchar_t* caption;
    int value;
  } entries[] = {{L"@Leitungstyp@Alle", -1}, {L"Anschlussleitungen", 8}, {L"Fallleitungen", 3},
                 {L"Sammelleitungen", 4},    {L"Grundleitungen", 5},     {L"Lüftungsleitungen", 9}};
  for (const auto& e : entries) filters.addEintrag(ModuleTranslate(e.caption), e.value, 0, 0, 0, 0);
  return true;
}

namespace {
CString& UnknownCatalogue() {
  static CString text;
  return text;
}
}  // namespace

// The module's own calculation: the sizing while its data are made, else the section loads.
bool AwCalculationStep::calculate() { return Data().config ? CalculateDrainageNetwork() : CalculateAwSectionLoads(); }

bool LoadManufacturerData(const CString& catalogueKey) {
  EntryData& d = Data();
  C12056Config* c = GetAwConfig();
  CADWrapper* cad = Cad();
  d.pipeTables = std::make_unique<DimTabBufferClass>();
  ReleaseIsoManager();
  DimTabBufferClass* tables = d.pipeTables.get();
  DimTabBufferClass::SetHelpfile(L"");
  tables->SetKatalog(catalogueKey);
  tables->Set1986();
  SetUpIsoManager(kTradeDrainage);
  tables->LoadTabellen();
  if (IsoManager2K* iso = GetIsoManager()) iso->reload();
  if (c) {
    if (DimTabClass* rigid = tables->GetDefaultStarr(); rigid && c->defaultStarr.IsEmpty())
      c->defaultStarr = FormatPipeSystemKey(rigid->getPipeSystem(tables->GetMediumKey()));
    if (DimTabClass* flexible = tables->GetDefaultFlexibel(); flexible && c->defaultFlex.IsEmpty())
      c->defaultFlex = FormatPipeSystemKey(flexible->getPipeSystem(tables->GetMediumKey()));
    if (c->bomProfile.IsEmpty()) c->bomProfile = GetEditionProfile().bomKey;
  }
  if (cad) {
    cad->registerAppName(L"Vexaro");
    cad->registerAppName(L"Vexaro_12056");
    // An empty name is never registered.
    if (!c || c->bomProfile.IsEmpty())
      ShowModuleMessageBox(L"Unknown regapp name", MB_OK | MB_ICONINFORMATION);
    else
      cad->registerAppName(c->bomProfile);
  }
  UnknownCatalogue().Empty();
  if (!catalogueKey.IsEmpty() && matdbSelectCatalog(catalogueKey) != MATDB_OK) {
    CString why;
    matdbGetLastError(why);
    UnknownCatalogue() = L"Katalog \"" + catalogueKey + L"\" (Zeichnungsvariable \"HERSTELLER_KATALOG1986\") " +
                         L"kann nicht geöffnet werden" + (why.IsEmpty() ? CString() : L": " + why);
    CLogger::Log(L"Rodevuze Abwasser: " + UnknownCatalogue());
    AfxBatchLog(L"Rodevuze Abwasser: " + UnknownCatalogue());
  }
  if (vxNetBauteilPool* pool = ModuleComponentPool()) pool->saveAllBauteile();
  return true;
}

const CString& AwUnknownCatalogue() { return UnknownCatalogue(); }

// The numeric locale stays the process's: the module writes and reads numbers with its own
// "C" formatting.
int OnDrawingActivated(const wchar_t*) {
  EntryData& d = Data();
  C12056Config* c = GetAwConfig();
  if (!d.initialized || !c) return 1;
  DeleteAwNetwork();
  CBlockNameMapper::resetProject(kAw);
  GetAwManufacturerSystems().Load();
  c->loadFromDrawing();
  if (vxNetTecManager* tec = GetTecManager()) tec->sortFiles(c->catalogueKey);
  const EditionProfile& profile = GetEditionProfile();
  if (!profile.manufacturerChoice || c->bomProfile.IsEmpty()) c->bomProfile = profile.bomKey;
  LoadManufacturerData(c->catalogueKey);
  RegisterXDataAppNames();
  if (DimTabBufferClass* tables = GetAwPipeTables()) {
    if (!c->defaultStarr.IsEmpty()) {
      tables->SetDefaultStarr(tables->GetTabNummer(c->defaultStarr));
      GetAwManufacturerSystems().AddUnique(c->defaultStarr);
    }
    if (!c->defaultFlex.IsEmpty()) {
      tables->SetDefaultFlexibel(tables->GetTabNummer(c->defaultFlex));
      GetAwManufacturerSystems().AddUnique(c->defaultFlex);
    }
    DecodeDimensionSelection(tables, c->deaktivierteRohre, 4);
    ApplyDimensionTableTexts(tables, c->tableTexts, CString());
  }
  if (CADWrapper* cad = Cad()) cad->getDrawingUnit(true);
  return 1;
}

bool OnDrawingClosed(const wchar_t*) {
  if (!Data().initialized) return true;
  DeleteAwNetwork();
  CBlockNameMapper::resetProject(kAw);
  return true;
}

void PrepareAwModuleData() {
  Data();
  GetAwManufacturerSystems();
  GetTecManager();
  GetIsoManager();
  GetFilterEintragsManager();
  ReleaseRodeVuzeSystem(nullptr);
  ReleaseZetaReferenz();  // its holder made now, so that it outlives the release at unloading
}

bool ShutdownModule() {
  EntryData& d = Data();
  // The material database keeps its catalogues open: the other modules of the process use them.
  DeleteAwNetwork();
  if (GetAwConfig() == d.config.get()) SetAwConfig(nullptr);
  d.config.reset();
  SetTecManager(nullptr);
  GetAwManufacturerSystems().RemoveAll();
  d.pipeTables.reset();
  ReleaseIsoManager();
  d.catalogues.RemoveAll();
  d.defaultCatalogue = UserCatalogEntry();
  ReleaseRodeVuzeSystem(nullptr);
  ReleaseZetaReferenz();
  d.initialized = false;
  return true;
}

int InitializeModule(bool progress) {
  EntryData& d = Data();
  if (d.initialized) return 1;
  CADWrapper* cad = Cad();
  if (!cad) return 0;
  const CString edition = cad->getTqmVersion();
  if (!SelectAwEditionProfile(edition)) {
    ShowModuleMessageBox(L"Rodevuze Abwasser: unknown version name: " + edition, MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  CreateModuleData();
  cad->setDocumentCallbacks(ActivatedCallback, OnDrawingClosed);
  CWaitMessage* wait = progress ? GetWaitMessage() : nullptr;
  if (wait) wait->Show(ModuleTranslate(L"Herstellerdaten werden initialisiert..."), 0);
  if (!BuildAwCatalogList(d)) {
    if (wait) wait->Hide();
    ShowModuleMessageBox(ModuleTranslate(L"Es konnten keine Materialmanagement-Dateien (*.MMD) geladen werden "
                                         L"!\n\nÜberprüfen Sie bitte die Installation."),
                         MB_OK | MB_ICONINFORMATION);
    if (cad->getHostKind() != HostKind::Editorless) ShutdownModule();
    return 0;
  }
  if (d.config->catalogueText.IsEmpty()) {
    d.config->catalogueText = d.defaultCatalogue.name;
    d.config->catalogueKey = d.defaultCatalogue.folder;
    d.config->catalogueUserKey = d.defaultCatalogue.id;
  }
  if (wait) wait->SetProzent(60);
  d.initialized = true;
  if (wait) wait->SetProzent(80);
  OnDrawingActivated(nullptr);
  RegisterAwPrintThemes();
  if (wait) {
    wait->SetProzent(100);
    wait->Hide();
  }
  return 1;
}
