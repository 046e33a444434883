// Benchmark of the gas capture and calculation (run by hand): the gas building of fixturegen
// --gas-building-single-meter is opened in the host and captured by the gas module's capture driver, each step
// timed as the driver reports it, then every installation is calculated (preparation, sizing,
// balancing and checks timed, summed over the installations). `capturebench --gas` runs it with the
// drinking-water capture of a building of about as many components as the reference.
//
// Scale n: 10 n risers, 10 storeys, 24 appliances per storey, about 10,000 n components.
//
// Then the outputs of a batch run are timed on the results as they stand (a building the sizing
// leaves with errors is taken as calculated for this): the report data of the TRGI report and the
// flow-monitor proof filled and laid out as text, the whole report printed to PDF with its first
// page as PNG and its text export, the results written into the drawing, the drawing saved.
// GSBENCH_NO_SIZING=1 leaves the calculation out (the outputs alone, for the larger scales).
//
// GSBENCH_APPLIANCES=k takes k appliances per storey instead of 24 (1 gives about 1,000 n
// components, 11 about 5,000 n).
//
// Usage: gscapturebench [scale ...]   (default: 1 4 16)
#include <algorithm>
#include <chrono>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../../framework/bench/BenchScales.h"
#include "HostBridge/HostBridgeInterface.h"
#include "afx/path.h"
#include "gaspipe/GasCalculation.h"
#include "gaspipe/GasCapture.h"
#include "gaspipe/GasEntry.h"
#include "gaspipe/GasReports.h"
#include "netcommon/CADWrapper.h"
#include "netframework/NetApplication.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/vxGasNetContainer.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Step {
  std::string name;
  double seconds;
  bool done;
};
std::vector<Step> g_steps;
Clock::time_point g_last;

double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

}  // namespace

extern "C" int GsReportForBatch(const wchar_t* pdf, const wchar_t* picture, const wchar_t* text);

namespace {

// The outputs of `vxbatch gas` after the calculation, each timed.
void TimeOutputs(const std::string& drawing) {
  vxGasNetContainer* c = GetGasNetContainer();
  if (c->getNetState() < 10) c->setNetState(10);
  const std::filesystem::path folder = std::filesystem::path(drawing).parent_path();
  const std::string stem = std::filesystem::path(drawing).stem().string();
  auto t = Clock::now();
  int pages = 0;
  PrintGasReport(GasReport::kBerechnungTrgi, nullptr, nullptr, pages);
  PrintGasReport(GasReport::kGsAbgleich, nullptr, nullptr, pages);
  std::printf("outputs:\n  %-30s %8.3f s (%d text pages)\n", "report data and layout", Since(t), pages);
  const auto path = [&](const char* suffix) { return AfxWindowsPath((folder / (stem + suffix)).string()); };
  t = Clock::now();
  const int printed = GsReportForBatch(path(".pdf"), path(".png"), path(".txt"));
  std::printf("  %-30s %8.3f s (answer %d)\n", "PDF, PNG and text export", Since(t), printed);
  t = Clock::now();
  CString failed;
  const bool written = WriteGasResultsToDrawing(&failed);
  std::printf("  %-30s %8.3f s (%s)\n", "write-back", Since(t), written ? "written" : "refused");
  t = Clock::now();
  const bool saved = HostBridgeInterface::saveDbToDwg(L"bench", path("_saved.dxf"));
  std::printf("  %-30s %8.3f s (%s)\n", "save", Since(t), saved ? "saved" : "not saved");
  for (const char* suffix : {".pdf", ".png", ".txt", "_saved.dxf"}) std::filesystem::remove(folder / (stem + suffix));
}

void Took(const char* step, bool done) {
  const Clock::time_point now = Clock::now();
  g_steps.push_back({step, std::chrono::duration<double>(now - g_last).count(), done});
  g_last = now;
}

struct StepTimes : GasStepObserver {
  void stepDone(const char* step, bool done) override { Took(step, done); }
};

int RunScale(int scale) {
  const std::string drawing =
      (std::filesystem::temp_directory_path() / ("gscapturebench_" + std::to_string(scale) + ".dxf")).string();
  const char* appliances = std::getenv("GSBENCH_APPLIANCES");
  const int perStorey = appliances && std::atoi(appliances) > 0 ? std::atoi(appliances) : 24;
  const std::string command = std::string(FIXTUREGEN) + " --gas-building-single-meter " + std::to_string(10 * scale) +
                              " 10 " + std::to_string(perStorey) + " '" + drawing + "'";
  if (std::system(command.c_str()) != 0) return 1;
  if (!HostBridgeInterface::initHostBridge(true, CString())) return 1;
  if (!HostBridgeInterface::loadCadModule(L"Rodevuze Gas\\gaspipe_100x32.dll") ||
      !HostBridgeInterface::loadCadModule(L"Rodevuze Arx\\Rodevuze_2k3x32.dbx"))
    return 1;
  auto t = Clock::now();
  if (!HostBridgeInterface::openDwg(L"bench", AfxWindowsPath(drawing))) return 1;
  const double load = std::chrono::duration<double>(Clock::now() - t).count();
  if (!GetNetApplication()->activateDrawing(L"bench", CADWrapper::MODULE_GAS) || !InitializeModule(false)) return 1;
  g_steps.clear();
  StepTimes times;
  std::optional<GasCaptureStepScope> timing(std::in_place, times);
  g_last = t = Clock::now();
  const bool captured = CaptureGasNetwork();
  const double total = std::chrono::duration<double>(Clock::now() - t).count();
  timing.reset();
  const vxGasNetContainer* c = GetGasNetContainer();
  std::printf("scale %d: %lld components (load %.2f s), captured %d, %lld sections, %lld flow paths, %lld reports\n",
              scale, static_cast<long long>(c->getBauteile().GetSize()), load, captured ? 1 : 0,
              static_cast<long long>(c->getTeilstrecken().GetSize()),
              static_cast<long long>(c->getFliesswege().GetSize()),
              static_cast<long long>(const_cast<vxGasNetContainer*>(c)->getReports()->GetSize()));
  for (const Step& s : g_steps)
    std::printf("  %-30s %8.3f s%s\n", s.name.c_str(), s.seconds, s.done ? "" : " (failed)");
  std::printf("  %-30s %8.3f s\n", "capture", total);
  const char* noSizing = std::getenv("GSBENCH_NO_SIZING");
  if (captured && !(noSizing && *noSizing == '1')) {
    g_steps.clear();
    std::optional<GasCalculationStepScope> calculating(std::in_place, times);
    g_last = t = Clock::now();
    const int32_t state = GetGasNetContainer()->calculate();
    const double calculation = std::chrono::duration<double>(Clock::now() - t).count();
    calculating.reset();
    std::vector<Step> sums;
    for (const Step& s : g_steps) {
      auto it = std::find_if(sums.begin(), sums.end(), [&](const Step& m) { return m.name == s.name; });
      if (it == sums.end())
        sums.push_back(s);
      else
        it->seconds += s.seconds;
    }
    std::printf("calculation: state %d, %lld reports\n", static_cast<int>(state),
                static_cast<long long>(GetGasNetContainer()->getReports()->GetSize()));
    for (const Step& s : sums) std::printf("  %-30s %8.3f s\n", s.name.c_str(), s.seconds);
    std::printf("  %-30s %8.3f s\n", "calculation", calculation);
  }
  if (captured) TimeOutputs(drawing);
  std::fflush(stdout);
  GetNetApplication()->closeDrawing(L"bench", CADWrapper::MODULE_GAS);
  HostBridgeInterface::deleteDb(L"bench");
  HostBridgeInterface::uninitHostBridge();
  std::filesystem::remove(drawing);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return bench::RunScales(argc, argv, "gscapturebench", RunScale); }
