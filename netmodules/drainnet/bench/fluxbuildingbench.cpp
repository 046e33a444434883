// Benchmark of the partial-flow gathering on a captured drawing (run by hand): fixturegen's
// synthetic drainage building (10 storeys, a flat of six fixtures a storey on every stack, as many
// stacks as give about the asked number of discharge points) opened in the host and captured; then
// GatherPartialFluxes over every installation, best of three runs, with the house section's
// discharge units as a check. The drinking-water partial and peak flows on fixturegen's sound
// building of about as many tapping points are measured in the same run as reference (twfluxbench,
// a program of its own).
//
// Usage: awfluxbuildingbench [discharge points ...]   (default 10000 50000 200000)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "HostBridge/HostBridgeInterface.h"
#include "afx/library.h"
#include "afx/path.h"
#include "afx/ui/driver.h"
#include "drainnet/AwCapture.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/DrainModule.h"
#include "drainnet/FluxContainer.h"
#include "drainnet/PartialFlows.h"
#include "drainnet/TypeCodes.h"
#include "netcommon/CADWrapper.h"
#include "netcommon/CadInterface.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

constexpr int kStoreys = 10;
constexpr int kPerStorey = 6;  // washing machine, kitchen sink, bath, shower, wash basin, WC

bool Measure(int wanted, const std::filesystem::path& work) {
  const int stacks = std::max(1, (wanted + kStoreys * kPerStorey / 2) / (kStoreys * kPerStorey));
  const std::string drawing = (work / ("awflux_" + std::to_string(stacks) + ".dxf")).string();
  if (std::system((std::string(FIXTUREGEN) + " --drainage-building " + std::to_string(stacks) + " " +
                   std::to_string(kStoreys) + " " + drawing + " > /dev/null")
                      .c_str()) != 0) {
    std::fprintf(stderr, "fixturegen failed\n");
    return false;
  }
  HostBridgeInterface::deleteDb(L"bench");
  if (!HostBridgeInterface::openDwg(L"bench", AfxWindowsPath(drawing))) return false;
  CADWrapper* cad = CadInterface::Get();
  if (!cad || OnDrawingActivated(nullptr) != 1) return false;
  C12056Config* config = GetAwConfig();
  if (!config) return false;
  config->takeAll = 1;
  config->netState = 0;
  config->drawingType = cad->getDrawingType();
  const auto captureStart = Clock::now();
  if (!CaptureNetwork() || !GetNetContainer()) {
    std::fprintf(stderr, "the network was not captured\n");
    return false;
  }
  const double capture = Ms(captureStart);
  const vxNetAnlageArray& installations = GetNetContainer()->getAnlagenArray();
  int points = 0;
  for (INT_PTR i = 0; i < installations.GetSize(); ++i)
    for (vxNetFliessweg* path : installations[i]->getFliesswege())
      if (path && path->getStartBauteil() && path->getStartBauteil()->getTypeCode() == AW_VERBRAUCHER) ++points;
  double best = 1e300;
  for (int r = 0; r < 3; ++r) {
    const auto t = Clock::now();
    for (INT_PTR i = 0; i < installations.GetSize(); ++i) GatherPartialFluxes(*installations[i]);
    best = std::min(best, Ms(t));
  }
  double du = 0.0;
  int count = 0;
  for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
    const vxNetFliesswegArray& paths = installations[i]->getFliesswege();
    if (paths.IsEmpty() || !paths[0] || paths[0]->getTeilstrecken().IsEmpty()) continue;
    const FluxContainer& house = paths[0]->getTeilstrecken()[0]->getFluxContainer();
    for (INT_PTR e = 0; e < house.GetSize(); ++e)
      if (const PartialFlux* flux = house.GetAt(e); flux && (flux->flags & AW_FLUX_DU)) {
        du += flux->flow;
        count += flux->count;
      }
  }
  std::printf(
      "%8d discharge points (drainage): %7d sections, capture %9.1f ms, GatherPartialFluxes %9.1f ms; "
      "house section: DU sum %.1f, count %d\n",
      points, static_cast<int>(GetNetContainer()->getTeilstrecken().GetSize()), capture, best, du, count);
  std::filesystem::remove(drawing);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i)
    if (const int n = std::atoi(argv[i]); n > 0) sizes.push_back(n);
  if (sizes.empty()) sizes = {10000, 50000, 200000};
  const std::filesystem::path work = std::filesystem::temp_directory_path() / "awfluxbuildingbench";
  std::filesystem::create_directories(work);
  if (!HostBridgeInterface::initHostBridge(true, CString()) || !HostBridgeInterface::setCurDb(L"bench", true) ||
      !HostBridgeInterface::loadCadModule(L"Rodevuze Abwasser\\drainnet_100x32.dll") ||
      !HostBridgeInterface::loadCadModule(L"Rodevuze Arx\\Rodevuze_2k3x32.dbx")) {
    std::fprintf(stderr, "the host or the drainage module did not start\n");
    return 1;
  }
  auto start = reinterpret_cast<int (*)(const wchar_t*)>(
      ::GetProcAddress(::GetModuleHandle(L"drainnet_100x32.dll"), "startCommand"));
  if (!start || start(L"12056HILFE") != 1) return 1;
  CBatchDriver batch;
  CUserInteractionDriverScope batchScope(batch);
  for (int n : sizes) {
    if (!Measure(n, work)) return 1;
    std::fflush(stdout);
    if (std::system((std::string(TWFLUXBENCH) + " " + std::to_string(n)).c_str()) != 0)
      std::fprintf(stderr, "the reference failed\n");
  }
  ShutdownModule();
  HostBridgeInterface::deleteDb(L"bench");
  HostBridgeInterface::uninitHostBridge();
  std::filesystem::remove_all(work);
  return 0;
}
