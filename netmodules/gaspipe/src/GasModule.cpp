// The gas module's library entry, identity and start-up, the bridge's command entry and the hooks
// the framework's model sources call.
#include "gaspipe/GasModule.h"

#include <memory>

#include <afx/module.h>
#include <corebase/DllModule.h>
#include <corebase/InstallRoot.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/CurrentReports.h>
#include <netframework/ModuleImages.h>
#include <netframework/NetApplication.h>
#include <netframework/NetModule.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/NetModel.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetTecManager.h>

#include "gaspipe/GasCalculation.h"
#include "gaspipe/GasCapture.h"
#include "gaspipe/GasEntry.h"
#include "gaspipe/KdNetGas.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxNetClassRegistry.h"
#include "netmodel/vxGasTeilstrecke.h"
#include "netmodel/vxNetRohr.h"

namespace {

struct ModuleData {
  vxModuleComponentPool pool;  // ModuleComponentPool hands out pool.view
};

ModuleData& Data() {
  static ModuleData data;
  return data;
}

vxNetObject* CreateContainer() {
  CObject* made = GetNetClassRegistry().createObject(GetNetClassRegistry().containerClass);
  if (auto* container = dynamic_cast<vxNetContainer*>(made)) return container;
  delete made;
  return nullptr;
}

bool LoadContainer(vxNetObject* container) {
  auto* net = dynamic_cast<vxNetContainer*>(container);
  return net && net->loadFromDrawing();
}

void RegisterNames() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  CStringList names;
  ListXDataAppNames(names);
  for (POSITION pos = names.GetHeadPosition(); pos;) cad->registerAppName(names.GetNext(pos));
}

struct Library {
  Library() {
    Data();
    GetNetApplication();
    GetKdNetGas();
    IsGasModuleInitialized();        // the entry's data outlive the release at unload
    ReleaseRodeVuzeSystem(nullptr);  // the pipe systems' list made now, so that it outlives the release too
    GetNetClassRegistry();
    ApplyGasIdentity();
    GetNetModuleState().releaseModuleData = [] { ReleaseGasModule(); };
    NetModuleProcessAttach(AfxGetStaticModuleState()->m_hCurrentInstanceHandle);
    GetNetModuleState().identity.title = L"Rodevuze Gas";
    RenewModuleComponentPool();
    // The classes are looked up by name once every source of the library has registered its own:
    // the registry fills itself on its first use.
    GetNetClassRegistry().setFiller(RegisterGasClasses);
    InstallGasCalculationDriver();
    StartGasModule(false);
  }
  ~Library() { NetModuleProcessDetach(); }
};
Library g_library;

}  // namespace

void ApplyGasIdentity() {
  NetModuleIdentity identity = GetNetModuleState().identity;
  identity.moduleNumber = CADWrapper::MODULE_GAS;
  identity.netKey = L"GAS";
  identity.xdataCode = L"GAS";
  identity.articleSetTrade = L"Gas";
  SetNetModuleIdentity(identity);
}

bool StartGasModule(bool registerClasses) {
  if (registerClasses) RegisterGasClasses();
  GetNetApplication()->setContainerHooks({CreateContainer, LoadContainer, RegisterNames});
  // Reports (ReportTo) go into the current container's list.
  struct ContainerReports : vxCurrentReportsSource {
    vxReportUtil* currentReports() override {
      vxNetContainer* container = GetCurrentNetContainer();
      return container ? container->getReports() : nullptr;
    }
  };
  static ContainerReports source;
  SetCurrentNetReportsSource(&source);
  if (!GetTecManager()) {
    vxNetTecManager::Setup setup;
    CDllModule* module = GetModuleObject();
    setup.supportFolder = module ? module->Get(CDllModule::eModuleSupport) : CString();
    // The shipped technical data (Gas.tec) lie in the trade's own support folder of the root.
    setup.dataFolder = vxInstall::GetInstallRoot() + L"Rodevuze Gas\\Support\\";
    setup.imageFolder = GetModuleImageFolder();
    setup.netCode = L"GAS";
    setup.entryRules = true;
    setup.moduleNumber = CADWrapper::MODULE_GAS;
    setup.catalogKey = [] {
      vxNetContainer* container = GetCurrentNetContainer();
      return container ? container->catalogueKey() : CString();
    };
    SetTecManager(std::make_unique<vxNetTecManager>(setup));
  }
  return true;
}

void ReleaseGasModule() {
  ReleaseModule();
  GetNetApplication()->deleteContainers();
  SetTecManager(nullptr);
  GetNetClassRegistry().clear();
  DeleteModuleComponentPool();
  ReleaseWaitMessage();
}

// ---- the component pool and the hooks of the framework's model sources

vxNetBauteilPool*& ModuleComponentPool() { return Data().pool.view; }

void DeleteModuleComponentPool() { Data().pool.drop(); }

void RenewModuleComponentPool() { Data().pool.renew(); }

// Gas components are made by class name (vxNetClassRegistry), not by type number.
void RegisterBauteilCreators() {}
int GetBauteilTypeFromName(const CString&) { return 0; }
void ApplyPipeMaterialEntry(vxNetBauteil*) {}
double GetConnectionSearchRadius() {
  const vxNetContainer* container = GetCurrentNetContainer();
  return container ? container->getDistance() : 10.0;
}
bool IsUnlinkedPair(const vxNetBauteil*) { return false; }
bool IsTappingFitting(const vxNetBauteil*) { return false; }
bool MayHaveNoConnections(const vxNetBauteil*) { return false; }
vxNetAnlage* GetDimensionReportInstallation() {
  const vxNetContainer* container = GetCurrentNetContainer();
  return container ? container->getCurrentAnlage() : nullptr;
}
void TakeHostCaptureTexts(vxNetBauteil* component, const CString&, const CString& name, const CString&) {
  if (component && !name.IsEmpty()) component->setText(name);
}
void PrepareReplacedPipeForSave(vxNetBauteil*, const vxNetBauteilArray&) {}
