// The whole pipeline on a drawing: any drawing (the seeds are small valid
// networks, mutated) is opened in the host, captured and sized through the
// module object in process, and leaves no transaction open. libFuzzer's
// -timeout and -rss_limit_mb bound time and memory (scripts/fuzz.sh). The
// module writes its result files into its data folder, so the harness runs on
// a copy of the installation root in its scratch folder.
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "HostBridge/HostBridgeInterface.h"
#include "afx/app.h"
#include "afx/path.h"
#include "afx/ui/driver.h"
#include "corebase/InstallRoot.h"
#include "corebase/Localizer.h"
#include "namedreg/NamedRegistry.h"
#include "netframework/KdRnModuleExports.h"
#include "netframework/ProjectTransaction.h"
#include "potablenet/PotableModule.h"
#include "tests/ModuleReset.h"

namespace {
std::string g_file;
int (*g_start)(const wchar_t*) = nullptr;
CBatchDriver* g_driver = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  AfxWinInit();
  namespace fs = std::filesystem;
  const std::string scratch = fuzz::ScratchFolder("pipeline");
  const std::string root = scratch + "/root";
  std::error_code ec;
  fs::copy(AfxNativePath(vxInstall::GetInstallRoot()), root,
           fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
  FUZZ_CHECK(!ec, "the installation root is copied");
  vxInstall::SetInstallRoot(AfxWindowsPath(root + "/"));
  g_file = scratch + "/fuzz.dxf";
  CLocalizer::instance()->SetEditionData(L"VexaroKD", L"21.0.0");
  CLocalizer::instance()->changeRegionTo(L"DEU");
  g_driver = new CBatchDriver;
  AfxSetUserInteractionDriver(g_driver);
  AfxSetBatchLogSink([](const CString&) {});
  FUZZ_CHECK(HostBridgeInterface::initHostBridge(true, CString()), "the host starts");
  FUZZ_CHECK(HostBridgeInterface::setCurDb(L"start", true), "an empty drawing opens");
  FUZZ_CHECK(HostBridgeInterface::loadCadModule(L"Rodevuze Trinkwasser\\potablenet_100x32.dll"), "the module loads");
  FUZZ_CHECK(HostBridgeInterface::loadCadModule(L"Rodevuze Arx\\Rodevuze_2k3x32.dbx"), "the bridge loads");
  g_start = reinterpret_cast<int (*)(const wchar_t*)>(
      ::GetProcAddress(::GetModuleHandle(L"potablenet_100x32.dll"), "startCommand"));
  FUZZ_CHECK(g_start, "the module has its command entry");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(g_file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  if (!HostBridgeInterface::openDwg(L"fuzz", AfxWindowsPath(g_file))) return 0;
  FUZZ_CHECK(HostBridgeInterface::setCurDb(L"fuzz", false), "an opened drawing can be made current");
  ResetModuleForTest();
  g_start(L"1988HILFE");
  if (auto* module = static_cast<CKdRnModuleExports*>(namedreg::GetNamedPtr(L"KDNETTRINKW_PTR"))) {
    module->runCalculation();
    FUZZ_CHECK(CProjectTransaction::plainDepth() == 0, "the calculation leaves no transaction open");
  }
  ResetModuleForTest();
  FUZZ_CHECK(HostBridgeInterface::setCurDb(L"start", false), "the empty drawing is current again");
  FUZZ_CHECK(HostBridgeInterface::deleteDb(L"fuzz"), "the drawing is closed");
  return 0;
}
