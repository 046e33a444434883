// Module-wide state of a network-module library: entry, identity, services, the kind of CAD host
// asked once, and the resource scope.
#include "netframework/NetModule.h"
#include "netframework/ModuleImages.h"

#include <clocale>
#include <memory>

#include <afx/module.h>
#include <afx/path.h>
#include <corebase/DllModule.h>
#include <corebase/StringFormat.h>
#include <corebase/Translation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

namespace {

CADWrapper* Cad() { return CadInterface::Get(); }

}  // namespace

NetModuleState& GetNetModuleState() {
  static NetModuleState state;
  return state;
}

void SetNetModuleIdentity(const NetModuleIdentity& identity) { GetNetModuleState().identity = identity; }

namespace {

CString OrDefault(const CString& value, const wchar_t* fallback) { return value.IsEmpty() ? CString(fallback) : value; }

}  // namespace

CString GetModuleNetCode() { return OrDefault(GetNetModuleState().identity.xdataCode, L"TW"); }

CString GetModuleArticleSetTrade() { return OrDefault(GetNetModuleState().identity.articleSetTrade, L"DIN1988"); }

CString GetModuleReportCloseText() { return OrDefault(GetNetModuleState().identity.reportCloseText, L"OK"); }

CString GetModuleNoConnectionHint() {
  return OrDefault(GetNetModuleState().identity.noConnectionHint,
                   L"An diesem Element ist keine besondere Materialzuordnung möglich.");
}

extern "C" int setCallingModule(int value) {
  if (value) GetNetModuleState().callingModule = value;
  return 0;
}

void InitModuleServices(HINSTANCE instance, CTranslationModule*& translationModule) {
  NetModuleState& s = GetNetModuleState();
  if (!s.dllModule) {
    s.dllModule = new CDllModule;
    // Lives until process exit.
    static std::unique_ptr<CDllModule> owner(s.dllModule);
  }
  s.dllModule->Init(instance);
  translationModule = CTranslationManager::GetInstance().AddModule(instance);
}

void NetModuleProcessAttach(HINSTANCE instance) {
  NetModuleState& s = GetNetModuleState();
  s.callingModule = 0;
  s.instance = instance;
  // Numbers are written and read with a decimal point in every user locale.
  std::setlocale(LC_NUMERIC, "C");
  s.resourceHandle = instance;
  InitModuleServices(instance, s.translationModule);
}

void NetModuleProcessDetach() {
  NetModuleState& s = GetNetModuleState();
  if (s.releaseModuleData) s.releaseModuleData();
}

CDllModule* GetModuleObject() { return GetNetModuleState().dllModule; }

CString GetModuleImageFolder() {
  CDllModule* module = GetModuleObject();
  return module ? module->Get(CDllModule::eModuleSupport) : CString();
}

CTranslationModule* GetModuleTranslationModule() { return GetNetModuleState().translationModule; }

bool ModuleTranslationsSeen::changed() {
  const CTranslationModule* module = GetModuleTranslationModule();
  const uint64_t generation = CTranslationManager::GetInstance().GetGeneration();
  if (m_seen && module == m_module && generation == m_generation) return false;
  m_seen = true;
  m_module = module;
  m_generation = generation;
  return true;
}

CString GetModuleDataFolder(CDllModule* module) { return module ? CString(module->Get(7)) : CString(); }

int GetNetModuleNumber() { return GetNetModuleState().identity.moduleNumber; }

CString GetNetKey() { return GetNetModuleState().identity.netKey; }

CString GetModuleKeyInfix() { return GetNetKey(); }

CString GetLastTecTypeVariable() {
  // Asked for every component made: formatted again only when the module's key changes.
  thread_local CString infix, name;
  const CString current = GetModuleKeyInfix();
  if (name.IsEmpty() || current != infix) {
    name = L"VX_LAST_TECTYPE" + FormatText(L"_1!%s", current);
    infix = current;
  }
  return name;
}

bool IsRevitHost() {
  int& cache = GetNetModuleState().revitCache;
  CADWrapper* cad = Cad();
  if (!cad) return false;  // no host yet: asked again once there is one
  if (cache < 0) cache = cad->getHostKind() == HostKind::Families ? 1 : 0;
  return cache == 1;
}

bool IsArxHost() {
  int& cache = GetNetModuleState().arxCache;
  CADWrapper* cad = Cad();
  if (!cad) return false;
  if (cache < 0) cache = cad->getHostKind() == HostKind::Editor ? 1 : 0;
  return cache == 1;
}

CString GetCalculatorImageFile() {
  CADWrapper* cad = Cad();
  CString value;
  if (!cad) return CString();
  cad->getStringVariable(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()), L"CALCULATOR_IMAGE_FILE", value,
                         3);
  value.Trim();
  // The drawing names a picture of the module's folder by its bare name; a path or a name that
  // climbs out of the folder (or a picture the folder does not hold) gives none.
  const CString folder = GetModuleImageFolder();
  if (value.IsEmpty() || folder.IsEmpty() || value.FindOneOf(L"\\/:") >= 0 || value == L"." || value == L"..")
    return CString();
  const CString path = folder + value;
  return PathFileExists(path) && !PathIsDirectory(path) ? path : CString();
}

CModuleResourceScope::CModuleResourceScope() : CResourceHandleScope(GetNetModuleState().resourceHandle) {}
