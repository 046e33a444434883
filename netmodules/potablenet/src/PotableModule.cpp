// The module's initialisation: edition profile, module objects, document
// callbacks, catalogue list and the first project load; its release at
// unloading.
#include "potablenet/PotableModule.h"
#include "potablenet/UmgebungOrte.h"

#include <memory>

#include <afx/module.h>
#include <corebase/DllModule.h>
#include <corebase/InstallRoot.h>
#include <corebase/WaitMessage.h>
#include <netcommon/BlockNameMapper.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetTecManager.h>
#include <PipeTab/DimTab.h>
#include <vdiparts/ArmaturContainer.h>

#include "framework/MaterialSettings.h"
#include "ModuleText.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleAccess.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/PrintThemeRegistration.h"
#include <netframework/NetApplication.h>
#include "potablenet/ProjectData.h"
#include "potablenet/Standards.h"
#include "potablenet/TypeCodes.h"
#include "sizing/KdNetTrinkw.h"

namespace {

// Owns the module's state and runs its life from library load to unload. The static Library object
// registers the module's identity and release callback; InitializeModule later picks the edition
// profile, creates the objects, reads the catalogues and loads the project. The state sits in one
// ModuleData object, and the accessors hand out pointers or references into it. DiscardNetwork
// replaces just the network, while ReleaseModuleData empties the state so that initialisation can
// run again. The container refers to components of the pool and must go before it.
struct ModuleData {
  int initialized = 0;
  std::unique_ptr<C1988Config> settings;
  std::unique_ptr<DimTabBufferClass> pipeTables;
  // Members are destroyed in reverse order, so the container declared below goes before this pool,
  // whose components it refers to. Keep that order.
  vxModuleComponentPool pool;  // ModuleComponentPool hands out pool.view
  std::unique_ptr<vxNetContainer> container;
  CString standardKey;
  CatalogEntryArray catalogues;
  CatalogEntry defaultCatalogue = UserCatalogEntry();
  CStringArray installationKinds;

  // Runs before the members are destroyed, so the global pointer never refers to deleted settings.
  ~ModuleData() { potable_detail::g_moduleSettings = nullptr; }
};

ModuleData& Data() {
  static ModuleData data;
  return data;
}

CADWrapper* Cad() { return CadInterface::Get(); }

// The module's container's report list.
struct ContainerReports : vxCurrentReportsSource {
  vxReportUtil* currentReports() override {
    // Looked up on each call, so the registered source stays valid when the container is renewed
    // or deleted.
    vxNetContainer* container = Data().container.get();
    return container ? &container->getReports() : nullptr;
  }
};
ContainerReports& CurrentReports() {
  static ContainerReports source;
  return source;
}

// The catalogue key of the settings: the technical-data file of that
// manufacturer is searched first.
CString SettingsCatalogueKey() {
  const C1988Config* c = GetModuleSettings();
  return c ? c->catalogueKey : CString();
}

void Message(const CString& text) { ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION); }

// The host's edition, title, standard and pipe systems after a successful
// start, for the log.
void LogModuleStart(const CString& edition) {
  const C1988Config* c = GetModuleSettings();
  ModuleLog(L"Edition " + edition + L", Titel \"" + GetModuleTitle() + L"\"");
  if (!c) return;
  ModuleLog(L"Verfahren " + GetNormName(c->calculationStandard) + L", Katalog \"" + c->catalogueName + L"\" (" +
            c->catalogueKey + L")");
  ModuleLog(L"Rohrsystem starr: " + (c->defaultRigidPipeSystem.IsEmpty() ? CString(L"-") : c->defaultRigidPipeSystem));
  ModuleLog(L"Rohrsystem flexibel: " +
            (c->defaultFlexiblePipeSystem.IsEmpty() ? CString(L"-") : c->defaultFlexiblePipeSystem));
  const CStringArray& kinds = GetInstallationKinds();
  CString line = L"Einbauarten:";
  // The array holds pairs: A, 1, B, 2 is logged as " A (1) B (2)". The bound i + 1 leaves out an
  // unpaired last entry.
  for (INT_PTR i = 0; i + 1 < kinds.GetSize(); i += 2) line += L" " + kinds[i] + L" (" + kinds[i + 1] + L")";
  if (kinds.GetSize() < 2) line += L" -";
  ModuleLog(line);
}

// The valve catalogue of "Support\Armaturen\", read once per installation root (the
// container outlives a module release); each refused file or entry is logged.
void LoadValveCatalogue() {
  static CString loadedFrom;
  const CString folder = vxInstall::GetInstallRoot() + L"Support\\Armaturen\\";
  if (folder == loadedFrom) return;
  loadedFrom = folder;
  CStringArray messages;
  const int models = TwArmaturContainer::instance().loadKatalog(folder, &messages);
  for (INT_PTR i = 0; i < messages.GetSize(); ++i) ModuleLog(messages[i]);
  CString line;
  line.Format(L"Armaturenkatalog: %d Modelle", models);
  ModuleLog(line);
}

// Library attach and detach.
struct Library {
  // The order matters: function-local statics first used here finish construction before this
  // object does and so outlive it, which lets the detach in the destructor still reach them.
  Library() {
    // What the release at unloading touches is made first, so that it is
    // destroyed after this object.
    Data();
    GetNetApplication();
    TwArmaturContainer::instance();
    PrepareMaterialSettings();
    NetModuleIdentity identity;
    identity.moduleNumber = 2;
    identity.netKey = L"PW";
    identity.xdataCode = L"TW";
    SetNetModuleIdentity(identity);
    // A lambda without captures that drops the bool result of ReleaseModuleData.
    GetNetModuleState().releaseModuleData = [] { ReleaseModuleData(); };
    NetModuleProcessAttach(AfxGetStaticModuleState()->m_hCurrentInstanceHandle);
    GetNetModuleState().identity.title = GetModuleTitle();
    // The module object is published while the library is loaded.
    GetKdNetTrinkw();
  }
  ~Library() { NetModuleProcessDetach(); }
};
Library g_library;

}  // namespace

// Defined after g_library, yet already null when that object's constructor runs, because a
// constant initialiser takes effect before dynamic initialisation.
C1988Config* potable_detail::g_moduleSettings = nullptr;

namespace {
unsigned long long g_networkGeneration = 0;
}  // namespace

// Lets a holder of network pointers notice that they may be stale: compare for inequality with a
// remembered value. The step is not always one; RenewModuleNetwork raises it by two, once for the
// container and once for the pool.
unsigned long long GetNetworkGeneration() { return g_networkGeneration; }

bool IsModuleInitialized() { return Data().initialized != 0; }
CString GetModuleStandardKey() { return Data().standardKey; }
const CatalogEntryArray& GetCatalogEntries() { return Data().catalogues; }
const CatalogEntry& GetDefaultCatalogEntry() { return Data().defaultCatalogue; }
DimTabBufferClass* GetPipeTableBuffer() { return Data().pipeTables.get(); }
// Takes ownership and deletes the previous buffer. Pass an object made with new, or null, but not
// the buffer already held, which would be deleted while still in use.
void SetPipeTableBuffer(DimTabBufferClass* buffer) {
  ++g_networkGeneration;
  Data().pipeTables.reset(buffer);
}
vxNetBauteilPool*& ModuleComponentPool() { return Data().pool.view; }

void RenewModuleComponentPool() {
  ++g_networkGeneration;
  Data().pool.renew();
}

vxNetContainer* GetNetContainer() { return Data().container.get(); }

vxNetContainer* RenewNetContainer() {
  ModuleData& d = Data();
  ++g_networkGeneration;
  // Destroys the old container before the new one is constructed; assigning directly would let
  // both exist for a moment. Pointers into the old container are invalid from here on.
  d.container.reset();
  d.container = std::make_unique<vxNetContainer>();
  SetCurrentNetReportsSource(&CurrentReports());
  return d.container.get();
}

void DeleteNetContainer() {
  ++g_networkGeneration;
  Data().container.reset();
}

void RenewModuleNetwork() {
  // The container refers to the pool's components: it goes first.
  RenewNetContainer();
  RenewModuleComponentPool();
}
CStringArray& GetInstallationKinds() { return Data().installationKinds; }

// Can be called repeatedly: settings, pool, container and store are created only if missing, so
// existing ones keep their contents.
bool CreateModuleObjects() {
  ModuleData& d = Data();
  if (!d.settings) d.settings = std::make_unique<C1988Config>();
  // Publishes the raw pointer that ReleaseModuleData and the ModuleData destructor take back.
  potable_detail::g_moduleSettings = d.settings.get();
  if (!d.pool.owned) RenewModuleComponentPool();
  if (!GetNetContainer()) RenewNetContainer();
  d.standardKey = L"DIN1988";
  // The store lives until the library unloads; it loads on first use.
  if (!GetTecManager()) {
    vxNetTecManager::Setup setup;
    CDllModule* module = GetModuleObject();
    setup.supportFolder = module ? module->Get(CDllModule::eModuleSupport) : CString();
    setup.dataFolder = GetModuleDataFolder(module);
    // Read from the identity that the Library constructor set at load time.
    setup.netCode = GetNetModuleState().identity.xdataCode;
    setup.typeFromName = GetBauteilTypeFromName;
    // Passed as a function, so the store can ask for the key again after the settings change.
    setup.catalogKey = SettingsCatalogueKey;
    SetTecManager(std::make_unique<vxNetTecManager>(setup));
  }
  CBlockNameMapper::setPlausibilityFunc(CADWrapper::MODULE_TRINKWASSER, CheckBlockMappingPlausibility);
  SetNetModuleAccess(&GetTwModuleAccess());
  return true;
}

// Leaves settings, catalogues and pipe tables alone and puts an empty container and pool in place
// of the old ones. Before initialisation there is nothing to discard, which counts as success.
bool DiscardNetwork(const wchar_t* /*document*/) {
  ModuleData& d = Data();
  if (!d.initialized) return true;
  RenewModuleNetwork();
  CBlockNameMapper::resetProject(CADWrapper::MODULE_TRINKWASSER);
  return true;
}

bool ReleaseModuleData() {
  ModuleData& d = Data();
  // Withdraws the access object only if it is this module's own, so another registration survives.
  if (GetNetModuleAccess() == &GetTwModuleAccess()) SetNetModuleAccess(nullptr);
  DeleteNetContainer();
  d.pool.drop();
  // Cleared before the settings are deleted, so no reader can pick up a dangling pointer in
  // between.
  potable_detail::g_moduleSettings = nullptr;
  d.settings.reset();
  d.pipeTables.reset();
  d.catalogues.RemoveAll();
  d.installationKinds.RemoveAll();
  TwArmaturContainer::instance().removeAll();
  GetNetApplication()->deleteContainers();
  ReleaseMaterialSettings();
  ReleaseWaitMessage();
  ClearUmgebungOrte();
  // With the flag at 0, InitializeModule runs in full again instead of returning early.
  d.initialized = 0;
  return true;
}

// Returns true at once when already initialised. A missing CAD interface or an unknown edition
// ends it before any module object is created. The progress argument only decides whether the wait
// window appears.
bool InitializeModule(int progress) {
  ModuleData& d = Data();
  if (d.initialized) return true;
  CADWrapper* cad = Cad();
  if (!cad) return false;
  GetNetModuleState().identity.title = GetModuleTitle();

  const CString edition = cad->getTqmVersion();
  if (!SelectEditionProfile(edition)) {
    ShowModuleMessageBox(L"Rodevuze Trinkwasser: unknown version name: " + edition, MB_OK | MB_ICONINFORMATION);
    return false;
  }

  CreateModuleObjects();
  LoadValveCatalogue();
  // The bridge calls the first one at once; before the module is
  // initialised it has nothing to do.
  cad->setDocumentCallbacks(ReloadProjectData, DiscardNetwork);

  CWaitMessage* wait = progress ? GetWaitMessage() : nullptr;
  if (wait) {
    wait->Show();
    wait->SetText(Translate(L"Herstellerdaten werden initialisiert..."));
    wait->SetProzent(0);
  }

  const ModuleProfile& profile = GetModuleProfile();
  // Needs the profile that SelectEditionProfile filled above; its key and catalogue switch steer
  // the list.
  CatalogEdition catalogEdition{profile.catalogueKey, profile.allCatalogues != 0};
  if (!BuildCatalogList(d.standardKey, L"RS_TW", catalogEdition, d.catalogues, d.defaultCatalogue)) {
    if (wait) wait->Hide();
    Message(
        Translate(L"Es konnten keine Materialmanagement-Dateien (*.MMD) geladen werden !\n\nÜberprüfen Sie bitte die "
                  L"Installation."));
    // In an Editorless host the objects created so far stay in place, although the module still
    // counts as not initialised.
    if (cad->getHostKind() != HostKind::Editorless) ReleaseModuleData();
    return false;
  }
  C1988Config::setDefaultCatalogue(
      CatalogueRecord{d.defaultCatalogue.name, d.defaultCatalogue.folder, d.defaultCatalogue.id});

  if (wait) wait->SetProzent(60);
  InitMaterialSettings();
  // Must be set before the project load below, since the document callbacks do nothing while it is
  // 0.
  d.initialized = 1;
  if (wait) {
    wait->SetProzent(80);
    wait->SetText(Translate(L"Zeichnung laden..."));
  }
  ReloadProjectData(nullptr);

  if (wait) wait->SetText(Translate(L"Druckthemen initialisieren..."));
  RegisterPrintThemes();
  if (wait) {
    wait->SetText(Translate(L"Initialisierung erfolgreich..."));
    wait->SetProzent(100);
    wait->Hide();
  }
  LogModuleStart(edition);
  return true;
}
