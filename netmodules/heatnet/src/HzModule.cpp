// The heating module's start: the edition profile of the host, the one-time initialisation with
// its catalogue list, the project data of the current drawing (configuration, pipe tables,
// pipe-material entries), the start-up lists and the release of all of it.
#include "heatnet/HzModule.h"

#include <memory>
#include <mutex>
#include <thread>

#include <corebase/DllModule.h>
#include <corebase/Localizer.h>
#include <corebase/Logger.h>
#include <corebase/WaitMessage.h>
#include <matdb/matdb.h>
#include <namedreg/NamedRegistry.h>
#include <netcommon/BlockNameMapper.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ChoiceMenus.h>
#include <netframework/DrawingVariableList.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/IsoCatalog.h>
#include <netframework/MaterialEintrag.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetApplication.h>
#include <netframework/NetModule.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetObject.h>
#include <netframework/vxNetTecManager.h>
#include <PipeTab/DimTab.h>
#include <vdiparts/HzArmaturContainer.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzClassification.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzLegacyInsulation.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzMediumManager.h"
#include "netmodel/CHzRodevuze.h"

namespace {

CADWrapper* Cad() { return CadInterface::Get(); }
bool Cooling() { return GetHzNetKind() == 1; }

struct ModuleData {
  bool initialized = false;
  std::unique_ptr<CHzKonfiguration> configuration;
  std::unique_ptr<DimTabBufferClass> pipeTables;
  CatalogEntryArray catalogues;
  CatalogEntry currentCatalogue = UserCatalogEntry();
  HzEditionProfile profile;

  ~ModuleData() { SetHzKonfiguration(nullptr); }
};

ModuleData& Data() {
  static ModuleData data;
  return data;
}

// Two initialisations never run at once: a caller waits for one that is running.
std::mutex& InitializationLock() {
  static std::mutex lock;
  return lock;
}

// The thread that loaded the library: the host's user-interface thread.
const std::thread::id g_loadThread = std::this_thread::get_id();

// A worker shows no window: its failure is logged and reported by the next caller that waits.
void Message(const CString& text) {
  if (std::this_thread::get_id() != g_loadThread) {
    CLogger::Log(L"Rodevuze Heizung: " + text);
    return;
  }
  ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

bool RegionIsRussianOrUkrainian() {
  const CString region = CLocalizer::instance()->GetMyRegionsToken();
  return region.CompareNoCase(L"RUS") == 0 || region.CompareNoCase(L"UKR") == 0;
}

constexpr int kTradeHeating = 1;
constexpr int kTradeCooling = 2;

}  // namespace

CDrawingVariableList& GetHzManufacturerSystems() {
  static CDrawingVariableList list(L"HERSTELLER_SYSTEME_HEIZUNG");
  return list;
}

// ---- edition profile and title

HzEditionProfile& GetHzEditionProfile() { return Data().profile; }

bool SelectHzEditionProfile(const CString& edition, int hostKind) {
  struct Group {
    const wchar_t* names[3];
    bool useArticleData;
    int checkConnectionSystems;  // 2: outside host kind 1 only
    bool offer3dLayerCapture;
    const wchar_t* bomKey;
    const wchar_t* manufacturerKey;
    const wchar_t* catalogueKey;
  };
  static const Group kGroups[] = {
      {{L"VexaroKD", L"VexaroMX", L"VexaroTQ"}, true, 0, true, L"VXHEIZSTL", L"VEXARO", L"RN_USER"},
      {{L"Dremlo", L"DremloRidazo", nullptr}, false, 2, true, L"HHEIZSTL", L"HARNEK", L"HARNEK_BER"},
      {{L"KALCAD", L"KALCADInt", nullptr}, false, 1, false, L"KHEIZSTL", L"KALDR", L"KALDR_BER"},
      {{L"Calvero", L"CalveroNova", nullptr}, true, 0, true, L"BDHEIZSTL", L"BRENDAL", L"BRND_BER"},
  };
  for (const Group& g : kGroups)
    for (const wchar_t* name : g.names) {
      if (!name || edition != name) continue;
      HzEditionProfile& p = GetHzEditionProfile();
      p.useArticleData = g.useArticleData;
      p.checkConnectionSystems = g.checkConnectionSystems == 2 ? hostKind != 1 : g.checkConnectionSystems == 1;
      p.offer3dLayerCapture = g.offer3dLayerCapture;
      p.offerFittingSurcharge = true;
      p.bomKey = g.bomKey;
      p.manufacturerKey = g.manufacturerKey;
      p.catalogueKey = g.catalogueKey;
      if (p.manufacturerKey == L"KALDR" && RegionIsRussianOrUkrainian()) p.catalogueKey = L"KALDR_BER_RUS";
      return true;
    }
  return false;
}

CString FormatHzModuleTitle(const CString& format, const CString& name) {
  const int at = format.Find(L"%s");
  if (at < 0 || format.Find(L"%s", at + 2) >= 0) return name;
  return format.Left(at) + name + format.Mid(at + 2);
}

CString GetModuleTitle() {
  CString title;
  if (namedreg::GetNamedString(Cooling() ? L"FTR_PRODUKTNAME_KAELTE" : L"FTR_PRODUKTNAME_HEIZUNG", title) &&
      !title.IsEmpty())
    return title;
  const CString name = ModuleTranslate(Cooling() ? L"Kälterodevuze" : L"Heizungsrodevuze");
  return FormatHzModuleTitle(namedreg::GetNamedString(L"FTR_MODULENAME_FORMATSTR", L"Vexaro %s"), name);
}

// ---- start-up and release

bool IsModuleInitialized() { return Data().initialized; }
DimTabBufferClass* GetHzPipeTables() { return Data().pipeTables.get(); }
const CatalogEntryArray& GetHzCatalogEntries() { return Data().catalogues; }
const CatalogEntry& GetHzCurrentCatalogEntry() { return Data().currentCatalogue; }

void SetupHzModuleLists() {
  ModuleData& d = Data();
  if (!d.configuration) d.configuration = std::make_unique<CHzKonfiguration>();
  SetHzKonfiguration(d.configuration.get());
  if (!GetTecManager()) {
    vxNetTecManager::Setup setup;
    CDllModule* module = GetModuleObject();
    setup.supportFolder = module ? module->Get(CDllModule::eModuleSupport) : CString();
    setup.dataFolder = GetModuleDataFolder(module);
    setup.netCode = GetNetModuleState().identity.xdataCode;
    setup.typeFromName = [](const CString& name) { return HzTypeCodeFromName(name); };
    setup.typeFlag = HzTecTypeFlag;
    setup.keepOrderWithoutCatalog = true;
    setup.catalogKey = [] {
      const CHzKonfiguration* c = GetHzKonfiguration();
      return c ? c->catalogueName : CString();
    };
    SetTecManager(std::make_unique<vxNetTecManager>(setup));
  }
  for (CADWrapper::enModuletype module : {CADWrapper::MODULE_HEIZUNG, CADWrapper::MODULE_KUEHLUNG})
    CBlockNameMapper::setPlausibilityFunc(module, CheckHzBlockMappingPlausibility);
  GetMaterialEintragsManager().setTradeCode(Cooling() ? kTradeCooling : kTradeHeating);

  FilterEintragsManager& filters = GetFilterEintragsManager();
  filters.RemoveAll();
  CString kindName;
  filters.addEintrag(ModuleTranslate(L"Vor- und Rücklauf"), 0, 0, 0, 0, 0);
  filters.addEintrag(ModuleTranslate(L"Vorlauf"), 1, 0, 0, 0, 0);
  filters.addEintrag(ModuleTranslate(L"Rücklauf"), 2, 0, 0, 0, 0);
  filters.addEintrag(GetHzLineKindName(kindName, 1, false), 3, 0, 0, 0, 0);
  filters.addEintrag(GetHzLineKindName(kindName, 2, false), 4, 0, 0, 0, 0);
  filters.addEintrag(ModuleTranslate(L"lokale Einstellung zurücksetzen"), 10000, 1, 0, 1, 1);

  colorDisplayEintragManager& colours = GetColorDisplayEintragManager();
  colours.RemoveAll();
  colours.setTitle(ModuleTranslate(L"Anzeige der Umgebungsdaten"));
  const struct {
    const wchar_t* key;
    const wchar_t* caption;
    int separatorAfter;
  } entries[] = {{L"CLR_MATEINSTELLUNG", L"Material-Einstellung", 1},
                 {L"CLR_MATERIAL", L"Rohrsystem", 1},
                 {L"CLR_ISOSYSTEM", L"Dämmungssystem", 0},
                 {L"CLR_ISODICKE", L"Dämmungsdicke", 1},
                 {L"CLR_UMGTEMP", L"Temperatur", 0}};
  for (const auto& e : entries) colours.addEintrag(ModuleTranslate(e.caption), e.key, e.separatorAfter);
}

bool DiscardHzNetwork(const wchar_t*) {
  if (!Data().initialized) return true;
  RenewModuleComponentPool();
  CBlockNameMapper::resetProject(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()));
  return true;
}

void ResetHzAfterException() {
  GetWaitMessage()->Hide();
  if (CHzKonfiguration* c = GetHzKonfiguration()) c->netState = 0;
  if (CADWrapper* cad = Cad()) cad->updateDisplay();
  RenewModuleComponentPool();
}

void PrepareHzModuleData() {
  Data();
  GetHzManufacturerSystems();
  GetHzKonfiguration();
  GetTecManager();
  GetMaterialEintragsManager();
  GetIsoManager();
  GetFilterEintragsManager();
  GetColorDisplayEintragManager();
  ReleaseRodeVuzeSystem(nullptr);
  HzArmaturContainer::instance();
}

bool ReleaseModuleData() {
  ModuleData& d = Data();
  // The material database keeps its catalogues open: the drinking-water module of the same
  // process may be using them. The network's sections and flow paths point at the pool's
  // components: the network goes first.
  SetHzNetwork(nullptr);
  DeleteModuleComponentPool();
  SetHzKonfiguration(nullptr);
  d.configuration.reset();
  SetTecManager(nullptr);
  d.pipeTables.reset();
  ReleaseIsoManager();
  ReleaseRodeVuzeSystem(nullptr);
  d.catalogues.RemoveAll();
  d.currentCatalogue = UserCatalogEntry();
  HzArmaturContainer::instance().removeAll();
  GetMaterialEintragsManager().deleteAll();
  GetMaterialEintragsManager().setPipeSystems(nullptr, CString(), CString());
  ReleaseWaitMessage();
  d.initialized = false;
  return true;
}

bool InitializeModule(bool progress) {
  std::lock_guard<std::mutex> lock(InitializationLock());
  ModuleData& d = Data();
  if (d.initialized) return true;
  CADWrapper* cad = Cad();
  if (!cad) return false;

  const CString edition = cad->getTqmVersion();
  if (!SelectHzEditionProfile(edition, cad->getHostType())) {
    Message(L"Rodevuze Heizung: unknown version name: " + edition);
    return false;
  }
  CHzKonfiguration::setDefaultBomKey(d.profile.bomKey);
  SetupHzModuleLists();
  cad->setDocumentCallbacks(ReloadHzProjectData, DiscardHzNetwork);

  CWaitMessage* wait = progress && std::this_thread::get_id() == g_loadThread ? GetWaitMessage() : nullptr;
  if (wait) {
    wait->Show();
    wait->SetText(ModuleTranslate(L"Herstellerdaten werden initialisiert..."));
    wait->SetProzent(0);
  }
  const CatalogEdition catalogEdition{d.profile.catalogueKey, d.profile.useArticleData};
  BuildCatalogList(L"Heizung", L"RS_HZ", catalogEdition, d.catalogues, d.currentCatalogue);
  CatalogList pumpCatalogues;
  cad->getCatalogList(pumpCatalogues, L"PMP_HZ", true, nullptr);
  if (wait) wait->SetProzent(60);

  if (d.catalogues.GetSize() == 0) {
    if (wait) wait->Hide();
    Message(
        ModuleTranslate(L"Es konnten keine Materialmanagement-Dateien (*.MMD) geladen werden !\n\nÜberprüfen Sie bitte "
                        L"die Installation."));
    if (cad->getHostKind() != HostKind::Editorless) ReleaseModuleData();
    return false;
  }
  CHzKonfiguration::setDefaultCatalogue(d.currentCatalogue.id, d.currentCatalogue.name, d.currentCatalogue.folder);
  d.initialized = true;
  ReloadHzProjectData(nullptr);
  RegisterHzPrintThemes();
  if (wait) {
    wait->SetProzent(100);
    wait->Hide();
  }
  return true;
}

// ---- project data

bool ReloadHzPipeTables(const CString& catalogue) {
  ModuleData& d = Data();
  CHzKonfiguration* c = GetHzKonfiguration();
  CADWrapper* cad = Cad();
  d.pipeTables = std::make_unique<DimTabBufferClass>();
  DimTabBufferClass* tables = d.pipeTables.get();
  DimTabBufferClass::SetHelpfile(L"");
  tables->SetKatalog(catalogue);
  tables->SetHeizung();
  ReleaseIsoManager();
  SetUpIsoManager(Cooling() ? kTradeCooling : kTradeHeating);
  tables->LoadTabellen();
  if (c) {
    if (DimTabClass* rigid = tables->GetDefaultStarr(); rigid && c->defaultRigidPipeSystem.IsEmpty())
      c->defaultRigidPipeSystem = rigid->getPipeSystem(tables->GetMediumKey()).ToString();
    if (DimTabClass* flexible = tables->GetDefaultFlexibel(); flexible && c->defaultFlexiblePipeSystem.IsEmpty())
      c->defaultFlexiblePipeSystem = flexible->getPipeSystem(tables->GetMediumKey()).ToString();
    if (c->bomKey.IsEmpty()) c->bomKey = d.profile.bomKey;
  }
  if (cad) {
    cad->registerAppName(L"Vexaro");
    if (!c || c->bomKey.IsEmpty())
      Message(L"Unknown regapp name");
    else
      cad->registerAppName(c->bomKey);
  }
  if (!catalogue.IsEmpty()) matdbSelectCatalog(catalogue);
  return true;
}

void InstallDefaultLineEntries() { ConvertLegacyDaemmungen(); }

CString HzMaterialCatalogueName(const CString& key, const CString& name) {
  bool nameKnown = false, keyKnown = false;
  MATCATALOG catalogue = 0;
  for (int i = 0; (catalogue = matdbGetCatalog(i)) != 0; ++i) {
    CString own;
    if (matdbGetCatalogName(catalogue, own) != MATDB_OK) continue;
    nameKnown = nameKnown || own == name;
    keyKnown = keyKnown || own == key;
  }
  return !nameKnown && keyKnown ? key : name;
}

bool ReloadHzProjectData(const wchar_t*) {
  ModuleData& d = Data();
  CADWrapper* cad = Cad();
  CHzKonfiguration* c = GetHzKonfiguration();
  if (!d.initialized || !cad || !c) return true;
  RenewModuleComponentPool();
  CBlockNameMapper::resetProject(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()));
  GetHzManufacturerSystems().Load();
  CHzMediumManager::instance().reload();
  c->load();
  if (!d.profile.useArticleData || c->bomKey.IsEmpty()) c->bomKey = d.profile.bomKey;
  ReloadHzPipeTables(HzMaterialCatalogueName(c->catalogueKey, c->catalogueName));
  RegisterXDataAppNames();
  cad->getDrawingUnit(false);
  if (DimTabBufferClass* tables = GetHzPipeTables()) {
    if (!c->defaultRigidPipeSystem.IsEmpty()) {
      tables->SetDefaultStarr(tables->GetTabNummer(c->defaultRigidPipeSystem));
      GetHzManufacturerSystems().AddUnique(c->defaultRigidPipeSystem);
    }
    if (!c->defaultFlexiblePipeSystem.IsEmpty()) {
      tables->SetDefaultFlexibel(tables->GetTabNummer(c->defaultFlexiblePipeSystem));
      GetHzManufacturerSystems().AddUnique(c->defaultFlexiblePipeSystem);
    }
    if (!c->dimensionSelectionText.IsEmpty()) DecodeDimensionSelection(tables, c->dimensionSelectionText, 1);
  }
  MaterialEintragsManager& entries = GetMaterialEintragsManager();
  entries.setTradeCode(Cooling() ? kTradeCooling : kTradeHeating);
  entries.setPipeSystems(GetHzPipeTables(), c->defaultRigidPipeSystem, c->defaultFlexiblePipeSystem);
  entries.loadFromDrawing();
  InstallDefaultLineEntries();
  cad->getDrawingUnit(true);
  return true;
}
