// The drinking-water module in the drawing step: the module host loads it by
// its system name before the CAD bridge, the bridge binds it, and the job calls
// its command entry the way the bridge does.

#include "PotableJob.h"

#include <HostBridge/HostBridgeInterface.h>
#include <afx/library.h>
#include <afx/ui/driver.h>
#include <deskhost/ModuleHost.h>
#include <netcommon/BlockNameMapper.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/TecUtils.h>
#include <potablenet/PotableModule.h>

#include "BatchLog.h"

namespace vxbatch {
namespace {

constexpr const wchar_t* kModule = L"Rodevuze Trinkwasser\\potablenet_100x32.dll";
// The CAD bridge by the name under which the host loads it.
constexpr const wchar_t* kBridge = L"Rodevuze Arx\\Rodevuze_2k3x32.dbx";
constexpr CADWrapper::enModuletype kTW = CADWrapper::MODULE_TRINKWASSER;
// The house project takes its pipes from the standard-pipe catalogue.
constexpr const wchar_t* kProjectCatalogue = L"NORMROHR";
constexpr const wchar_t* kProjectCatalogueName = L"Normrohre";

// What the settings load of the module defines in a drawing.
const wchar_t* const kDefinedVariables[] = {
    L"LAYER_TW_SYM", L"LAYER_TW_TWK",  L"LAYER_TW_TWW",      L"LAYER_TW_TWM",  L"LAYER_TW_TWR",
    L"LAYER_TW_TWZ", L"LAYER_TW_TEXT", L"TW_ZETA_TO_SYSTEM", L"INLINER_MAXDN", L"TW_RLE_TO_SYSTEM"};

}  // namespace

CString LoadCadBridge() {
  if (CString why = deskhost::LoadCadModule(kBridge); !why.IsEmpty()) return L"cannot load the CAD bridge: " + why;
  return CString();
}

HostSession::~HostSession() {
  // The module stays loaded with the runner, which links it: its data go
  // while the host still stands.
  ReleaseModuleData();
  CBlockNameMapper::releaseAll();
  TecUtils::releaseAll();
  HostBridgeInterface::uninitHostBridge();
}

CString LoadPotableModule() {
  if (CString why = deskhost::LoadCadModule(kModule); !why.IsEmpty())
    return L"cannot load the drinking-water module: " + why;
  Say(L"Trinkwassermodul geladen");
  return CString();
}

CString StartPotableModule(CADWrapper& cad) {
  using StartCommand = int (*)(const wchar_t*);
  HMODULE module = ::GetModuleHandle(L"potablenet_100x32.dll");
  auto start = module ? reinterpret_cast<StartCommand>(::GetProcAddress(module, "startCommand")) : nullptr;
  if (!start) return L"the drinking-water module has no command entry";
  CString catalogue;
  if (!cad.getStringVariable(kTW, L"HERSTELLER_KATALOG1988", catalogue, 0)) {
    cad.storeStringVariable(kTW, L"HERSTELLER_KATALOG1988", kProjectCatalogue, 0);
    cad.storeStringVariable(kTW, L"HERSTELLER_DIN1988", kProjectCatalogueName, 0);
  }
  // The module's lines go to the job's log while it starts.
  AfxSetBatchLogSink(StepLine);
  const int answer = start(L"1988HILFE");
  BatchLogLines::Restore();
  if (answer != 1) return L"the drinking-water module did not start (1988HILFE answered 0)";
  Say(L"Trinkwassermodul: 1988HILFE ausgeführt");
  return CString();
}

bool OpenDrawing(const wchar_t* doc, const CString& drawing) {
  if (!HostBridgeInterface::openDwg(doc, drawing)) return false;
  for (const CString& note : HostBridgeInterface::readNotes()) Warn(note);
  return true;
}

CString OpenWithPotableModule(const wchar_t* doc, const CString& drawing, CADWrapper*& cad) {
  cad = nullptr;
  if (!HostBridgeInterface::initHostBridge(true, CString())) return L"the CAD host does not start";
  if (CString loaded = LoadPotableModule(); !loaded.IsEmpty()) return loaded;
  if (CString loaded = LoadCadBridge(); !loaded.IsEmpty()) return loaded;
  if (!OpenDrawing(doc, drawing)) return L"cannot open the drawing: " + HostBridgeInterface::lastError();
  cad = CadInterface::Get();
  if (!cad) return L"the CAD bridge did not register its wrapper";
  return StartPotableModule(*cad);
}

CString CheckPotableVariables(CADWrapper& cad) {
  for (const wchar_t* name : kDefinedVariables) {
    CString value;
    if (!cad.getStringVariable(kTW, name, value, 2))
      return CString(L"the drawing variable ") + name + L" of the drinking-water settings did not come back";
  }
  return CString();
}

}  // namespace vxbatch
