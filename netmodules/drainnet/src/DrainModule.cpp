// The drainage module's library entry and identity, its component pool and the hooks the
// framework's model sources call.
#include "drainnet/DrainModule.h"

#include <memory>

#include <afx/module.h>
#include <corebase/Translation.h>
#include <netcommon/CADWrapper.h>
#include <netframework/CurrentReports.h>
#include <netframework/NetApplication.h>
#include <netframework/NetModule.h>
#include <netframework/TecDataText.h>
#include <netframework/model/NetModel.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetTecManager.h>

#include "drainnet/AwBatchRun.h"
#include "drainnet/AwDialogResources.h"
#include "drainnet/AwVocabulary.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"

namespace {

struct ModuleData {
  vxModuleComponentPool pool;  // ModuleComponentPool hands out pool.view
  C12056Config* config = nullptr;
  std::unique_ptr<AwBatchRun> batchRun;  // made by the first batch step, kept past a shutdown
};

ModuleData& Data() {
  static ModuleData data;
  return data;
}

void ApplyIdentity() {
  NetModuleIdentity identity = GetNetModuleState().identity;
  identity.moduleNumber = CADWrapper::MODULE_ABWASSER;
  identity.netKey = kAwMediumKey;
  identity.xdataCode = kAwXDataCode;
  identity.title = L"Rodevuze Abwasser";
  identity.articleSetTrade = L"DIN1986";
  identity.reportCloseText = L"Zur\u00fcck";
  identity.noConnectionHint =
      L"An diesem Element ist keine besondere Materialzuordnung oder Anschlusseinstellung m\u00f6glich.";
  SetNetModuleIdentity(identity);
  SetFrameworkDialogResources(AwFrameworkDialogResources());
}

// Library attach and detach.
struct Library {
  Library() {
    // What the release at unloading touches is made first, so that it is destroyed after this object.
    Data();
    GetNetApplication();
    PrepareAwModuleData();
    ApplyIdentity();
    GetNetModuleState().releaseModuleData = [] {
      ShutdownModule();
      DeleteModuleComponentPool();
    };
    NetModuleProcessAttach(AfxGetStaticModuleState()->m_hCurrentInstanceHandle);
    RenewModuleComponentPool();
    UseNetContainerReports();
  }
  ~Library() {
    SetCurrentNetReportsSource(nullptr);
    NetModuleProcessDetach();
  }
};
Library g_library;

}  // namespace

vxNetBauteilPool*& ModuleComponentPool() { return Data().pool.view; }

void DeleteModuleComponentPool() { Data().pool.drop(); }

void RenewModuleComponentPool() { Data().pool.renew(); }

CString GetAwTecDataText(const vxNetTecData* tecData) { return TecDataDisplayText(tecData); }

C12056Config* GetAwConfig() { return Data().config; }
void SetAwConfig(C12056Config* config) { Data().config = config; }

AwBatchRun* GetAwBatchRun() { return Data().batchRun.get(); }

AwBatchRun& HeldAwBatchRun() {
  std::unique_ptr<AwBatchRun>& run = Data().batchRun;
  if (!run) run = std::make_unique<AwBatchRun>();
  return *run;
}

// ---- the hooks of the framework's model sources

int GetBauteilTypeFromName(const CString& name) { return GetBauteiltypFromName(name); }

// Drainage pipes take their pipe system with their own class.
void ApplyPipeMaterialEntry(vxNetBauteil*) {}

// AW_SUCHRADIUS of the settings, 1.0 before the module has settings.
double GetConnectionSearchRadius() {
  const C12056Config* config = GetAwConfig();
  return config ? config->searchRadius : 1.0;
}

// Two sanitary appliances are never joined to each other.
bool IsUnlinkedPair(const vxNetBauteil* component) { return component && component->getTypeCode() == AW_VERBRAUCHER; }

bool IsTappingFitting(const vxNetBauteil*) { return false; }

// Roof areas and gutters are made without connections.
bool MayHaveNoConnections(const vxNetBauteil* component) {
  return component && (component->getTypeCode() == AW_DACHFLAECHE || component->getTypeCode() == AW_RINNE);
}

vxNetAnlage* GetDimensionReportInstallation() {
  const vxNetContainer* net = GetNetContainer();
  return net ? net->getCurrentAnlage() : nullptr;
}

// The first two texts only together, the third alone.
void TakeHostCaptureTexts(vxNetBauteil* component, const CString& first, const CString& second, const CString& third) {
  if (!component) return;
  if (!first.IsEmpty() && !second.IsEmpty()) {
    vxNetBauteil::ProjektProperties* properties = component->getProjektProperties(true);
    properties->first = first;
    properties->second = second;
  }
  if (!third.IsEmpty()) component->getProjektProperties(true)->third = third;
}

void PrepareReplacedPipeForSave(vxNetBauteil*, const vxNetBauteilArray&) {}
