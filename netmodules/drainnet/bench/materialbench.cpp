// Benchmark of the drainage material (run by hand): the synthetic building of fixturegen
// --drainage-building (10 storeys, as many stacks as give about n thousand components) is opened in
// the host with the neutral catalogue NORMAW, captured and calculated; then the material
// determination and the bill collection of the whole network are timed (wall clock and processor).
// The drinking-water reference is billbench (its "material" step) run beside it.
//
// Usage: awmaterialbench [thousands ...]   (default 10 50 200)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "HostBridge/HostBridgeInterface.h"
#include "afx/library.h"
#include "afx/path.h"
#include "afx/ui/driver.h"
#include "drainnet/AwCapture.h"
#include "drainnet/AwStueckliste.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/DrainModule.h"
#include "netcommon/CADWrapper.h"
#include "netcommon/CadInterface.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }
// std::clock counts the processor time of this process, so a wall time well above it points to
// waiting. Child processes such as the generator don't enter it.
double CpuSeconds(std::clock_t from) { return double(std::clock() - from) / CLOCKS_PER_SEC; }

bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

// One size: captured, calculated, material and collection timed.
bool Measure(int thousands, const std::filesystem::path& work) {
  constexpr int kStoreys = 10;
  // Rounds to the nearest whole stack, with at least one: for 10 thousand, 10000 / 242 = 41.3
  // gives 41 stacks. This only sizes the drawing; the components printed are counted after the
  // capture.
  const int stacks = std::max(1, static_cast<int>(thousands * 1000.0 / (2 + kStoreys * 24) + 0.5));
  const std::string drawing = (work / ("drainage_" + std::to_string(thousands) + ".dxf")).string();
  if (!Run(std::string(FIXTUREGEN) + " --drainage-building " + std::to_string(stacks) + " " + std::to_string(kStoreys) +
           " " + drawing + " > /dev/null")) {
    std::fprintf(stderr, "fixturegen failed\n");
    return false;
  }
  // Every size opens its drawing under the same name, so the database of the previous size has to
  // go first.
  HostBridgeInterface::deleteDb(L"bench");
  if (!HostBridgeInterface::openDwg(L"bench", AfxWindowsPath(drawing))) return false;
  CADWrapper* cad = CadInterface::Get();
  // The catalogue is stored before the drawing is activated and calculated; the short-circuit
  // keeps that order and skips activation if storing fails.
  if (!cad || !cad->storeStringVariable(CADWrapper::MODULE_ABWASSER, L"HERSTELLER_KATALOG1986", L"NORMAW", 0) ||
      OnDrawingActivated(nullptr) != 1)
    return false;
  C12056Config* config = GetAwConfig();
  if (!config) return false;
  config->takeAll = 1;
  config->drawingType = cad->getDrawingType();
  // Generating and opening the drawing stay outside this time. It covers capture and calculation
  // together, printed in the column "capture".
  auto t = Clock::now();
  if (!PrepareNetworkForCalculation() || !GetNetContainer()) {
    std::fprintf(stderr, "the network was not calculated\n");
    return false;
  }
  const double prepare = Seconds(t);
  vxNetContainer& net = *GetNetContainer();
  // Sums the parts of every section, which gives the size actually measured.
  int components = 0;
  for (INT_PTR i = 0; i < net.getTeilstrecken().GetSize(); ++i)
    components += static_cast<int>(net.getTeilstrecken()[i]->getBauteile().GetSize());
  t = Clock::now();
  std::clock_t cpu = std::clock();
  // Runs before the bill is collected, on the same network, and each step has its own pair of
  // clocks. The result ends up in the column "miss".
  const int missing = ErmittleMaterial(net);
  const double material = Seconds(t), materialCpu = CpuSeconds(cpu);
  t = Clock::now();
  cpu = std::clock();
  AwStuecklisteGruppen groups;
  const int lines = CollectAwStueckliste(net, nullptr, nullptr, groups);
  const double collection = Seconds(t), collectionCpu = CpuSeconds(cpu);
  // Order and widths must match the heading printed in main.
  std::printf("%6d %10d %9.2f %9.3f %9.3f %9.3f %9.3f %7d %5d\n", thousands, components, prepare, material, materialCpu,
              collection, collectionCpu, lines, missing);
  // Shows each finished line at once, even when output goes to a pipe and the next size takes
  // long.
  std::fflush(stdout);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {10, 50, 200};
  const std::filesystem::path work =
      std::filesystem::temp_directory_path() / ("awmaterialbench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(work);
  CBatchDriver driver;
  CUserInteractionDriverScope scope(driver);
  if (!HostBridgeInterface::initHostBridge(true, CString()) || !HostBridgeInterface::setCurDb(L"bench", true) ||
      !HostBridgeInterface::loadCadModule(L"Rodevuze Abwasser\\drainnet_100x32.dll") ||
      !HostBridgeInterface::loadCadModule(L"Rodevuze Arx\\Rodevuze_2k3x32.dbx")) {
    std::fprintf(stderr, "cannot start the host with the drainage module\n");
    return 1;
  }
  // GetModuleHandle finds only a module already loaded, so this has to follow loadCadModule. The
  // compiler can't check the cast: the signature must be that of the exported function.
  auto start = reinterpret_cast<int (*)(const wchar_t*)>(
      ::GetProcAddress(::GetModuleHandle(L"drainnet_100x32.dll"), "startCommand"));
  if (!start || start(L"12056HILFE") != 1) return 1;
  std::printf("%6s %10s %9s %9s %9s %9s %9s %7s %5s\n", "size", "components", "capture", "material", "(cpu)", "bill",
              "(cpu)", "lines", "miss");
  int failed = 0;
  // A failed size is counted and the next one still runs. atoi turns text that is no number into
  // 0, which is skipped here without counting as a failure.
  for (const int thousands : sizes)
    if (thousands > 0 && !Measure(thousands, work)) ++failed;
  // With an error code, remove_all reports a failed clean-up without throwing, so the exit status
  // depends on the measurements alone.
  std::error_code ignored;
  std::filesystem::remove_all(work, ignored);
  HostBridgeInterface::uninitHostBridge();
  return failed ? 1 : 0;
}
