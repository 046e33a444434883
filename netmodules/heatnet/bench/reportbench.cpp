// Benchmark of the heating reports (run by hand): the synthetic building of fixturegen
// --heating-building-one-boiler (risers, 10 storeys, 14 radiators per storey) opened in the host and
// calculated by the calculation word; then timed: the bill's six lists, its print data tree, its
// export tree, its text layout, and the data trees and text layouts of the result reports. The
// calculation of the same network is the reference.
//
// Usage: hzreportbench [risers ...]   (default: 10 40)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "HostBridge/HostBridgeInterface.h"
#include "afx/library.h"
#include "afx/path.h"
#include "corebase/DataTree.h"
#include "heatnet/HeatModule.h"
#include "heatnet/HzBillOfMaterials.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzReports.h"
#include "netcommon/ASCIIExport.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "netmodel/CHzRodevuze.h"

namespace {

using Clock = std::chrono::steady_clock;

// Reads the clock at the call. As a printf argument it is evaluated before the line is written, so
// a step's own output is not in its time.
double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Returns 0 on success and 1 at the first step that fails. It undoes nothing itself: the BenchRun
// object in main clears up after either result.
int RunRisers(int risers) {
  // BenchRun builds the same name again to delete the file, so both places must change together.
  // For 10 risers it is hzreportbench_10.dxf.
  const std::string drawing =
      (std::filesystem::temp_directory_path() / ("hzreportbench_" + std::to_string(risers) + ".dxf")).string();
  // The quotes keep a temporary path with spaces together as one argument.
  const std::string command =
      std::string(FIXTUREGEN) + " --heating-building-one-boiler " + std::to_string(risers) + " 10 14 '" + drawing + "'";
  if (std::system(command.c_str()) != 0) return 1;
  if (!HostBridgeInterface::initHostBridge(true, CString())) return 1;
  if (!HostBridgeInterface::loadCadModule(L"Rodevuze Heizung\\heatnet_100x32.dll") ||
      !HostBridgeInterface::loadCadModule(L"Rodevuze Arx\\Rodevuze_2k3x32.dbx"))
    return 1;
  if (!HostBridgeInterface::openDwg(L"bench", AfxWindowsPath(drawing))) return 1;
  using Start = int (*)(const wchar_t*, const wchar_t*);
  // GetModuleHandle only finds a module that is already loaded, so this has to follow
  // loadCadModule. The cast is unchecked: Start must match the exported function's signature.
  auto start = reinterpret_cast<Start>(::GetProcAddress(::GetModuleHandle(L"heatnet_100x32.dll"), "startCommand"));
  if (!start || start(L"HEIZHILFE", nullptr) != 1) return 1;
  // Set between the two commands, so it is in force when the calculation starts.
  GetHzKonfiguration()->captureAllComponents = 1;
  auto t = Clock::now();
  // Besides the return value 1, a network has to exist, since the reports below are built from it.
  if (start(L"HEIZBERECHNUNG", nullptr) != 1 || !GetHzNetwork()) return 1;
  const double calculation = Seconds(t);
  // Without a pool the count is 0 instead of a null access.
  const long long components = ModuleComponentPool() ? ModuleComponentPool()->getCount() : 0;
  std::printf("risers %d: %lld components, state %d; reference: capture and calculation %.2f s\n", risers, components,
              GetHzKonfiguration()->netState, calculation);

  // The clock is restarted before each step, so a figure covers that step alone.
  t = Clock::now();
  HzBomLists lists;
  CollectBomLists(nullptr, nullptr, lists);
  std::printf("  %-34s %8.3f s (%lld pipe, %lld fitting, %lld consumer lines)\n", "bill: six lists", Seconds(t),
              static_cast<long long>(lists.pipes.GetSize()), static_cast<long long>(lists.fittings.GetSize()),
              static_cast<long long>(lists.consumers.GetSize()));
  t = Clock::now();
  CDataTree root;
  AddBomReportData(nullptr, root, nullptr);
  std::printf("  %-34s %8.3f s\n", "bill: print data tree", Seconds(t));
  t = Clock::now();
  CASCIIExport tree;
  FillExportTree(nullptr, L"D81", tree, nullptr);
  std::printf("  %-34s %8.3f s\n", "bill: export tree", Seconds(t));
  t = Clock::now();
  // The call fills in the page count, which is why it stands before the printf that reads it.
  int pages = 0;
  BuildBillOfMaterials(nullptr, nullptr, nullptr, pages);
  std::printf("  %-34s %8.3f s (%d pages)\n", "bill: text layout", Seconds(t), pages);
  const struct {
    HzReport report;
    const char* name;
  } reports[] = {{HzReport::kGeneral, "general"},
                 {HzReport::kFlowPaths, "flow paths"},
                 {HzReport::kSections, "sections"},
                 {HzReport::kValves, "valves"},
                 {HzReport::kPumps, "pumps"}};
  for (const auto& r : reports) {
    t = Clock::now();
    int reportPages = 0;
    BuildHzReport(r.report, nullptr, nullptr, reportPages);
    std::printf("  %-34s %8.3f s (%d pages)\n", (std::string("report: ") + r.name).c_str(), Seconds(t), reportPages);
    // Clean-up comes after the time is printed and before the clock restarts, so it counts towards
    // no report.
    CleanUpHzReport(r.report);
  }
  // Puts this size's figures out before the teardown and the next size begin.
  std::fflush(stdout);
  return 0;
}

// The network, the drawing and the host go when a run ends, however it ends.
struct BenchRun {
  explicit BenchRun(int count) : risers(count) {}
  // Takes things down from the inside out: the network and component pool, then the drawing, then
  // the host that held it. The file goes last, once the drawing is closed; a file that was never
  // written is no error for remove.
  ~BenchRun() {
    SetHzNetwork(nullptr);
    RenewModuleComponentPool();
    HostBridgeInterface::deleteDb(L"bench");
    HostBridgeInterface::uninitHostBridge();
    std::filesystem::remove(std::filesystem::temp_directory_path() /
                            ("hzreportbench_" + std::to_string(risers) + ".dxf"));
  }
  // A copy would run the teardown a second time, so copying is ruled out.
  BenchRun(const BenchRun&) = delete;
  BenchRun& operator=(const BenchRun&) = delete;
  int risers;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  // The defaults apply only when no argument is given.
  if (argc < 2) counts = {10, 40};
  for (const int risers : counts) {
    // Constructed inside the loop, so its destructor runs on continue as well as on return, and
    // each size starts with a new host.
    BenchRun run(risers);
    // atoi yields 0 for text that is not a number, which fails here before anything is generated.
    // The first failure ends the program, and later sizes are not run.
    if (risers >= 1 && RunRisers(risers) == 0) continue;
    std::fprintf(stderr, "hzreportbench: %d risers failed\n", risers);
    return 1;
  }
  return 0;
}
