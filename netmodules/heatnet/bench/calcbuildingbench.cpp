// Benchmark of the heating calculation on a drawing (run by hand): the synthetic two-pipe building
// of fixturegen --heating-building-one-boiler (10 n risers, 10 storeys, 14 radiators per storey) opened in
// the host and captured, its generators given 70/55 °C; then the steps of the calculation of
// every installation are timed as the driver runs them: checks before, design run, sizing (with
// one size per drawn pipe, falling sizes and the end parts' minimum sizes), passes, heat losses
// and water volume, worst path, decentral pumps, balancing, checks after and the summary.
//
// Usage: hzcalcbuildingbench [scale ...]   (default: 1 4 16)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "HostBridge/HostBridgeInterface.h"
#include "afx/library.h"
#include "afx/path.h"
#include "heatnet/HeatModule.h"
#include "heatnet/HzCapture.h"
#include "heatnet/HzClassification.h"
#include "heatnet/HzKonfiguration.h"
#include "netcommon/CADWrapper.h"
#include "netcommon/CadInterface.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/CHzAuslegung.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzCalculation.h"
#include "netmodel/HzErzeuger.h"

namespace {

using Clock = std::chrono::steady_clock;

// The steady clock never runs backwards, so a change of the system time during a long run cannot
// distort a measurement or make it negative.
double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

struct Stage {
  const char* name;
  double seconds = 0.0;
};

// Takes one scale from fixture to printed table and returns 0, or 1 at the first setup step that
// fails. An installation without a worst path does not make the scale fail.
int RunScale(int scale) {
  const std::string drawing =
      (std::filesystem::temp_directory_path() / ("hzcalcbuildingbench_" + std::to_string(scale) + ".dxf")).string();
  // Only the riser count follows the scale: scale 4 asks for 40 risers, while 10 and 14 stay
  // fixed. The quotes keep a temporary path with spaces together as one shell argument.
  const std::string command = std::string(FIXTUREGEN) + " --heating-building-one-boiler " + std::to_string(10 * scale) +
                              " 10 14 '" + drawing + "'";
  if (std::system(command.c_str()) != 0) return 1;
  if (!HostBridgeInterface::initHostBridge(true, CString())) return 1;
  if (!HostBridgeInterface::loadCadModule(L"Rodevuze Heizung\\heatnet_100x32.dll") ||
      !HostBridgeInterface::loadCadModule(L"Rodevuze Arx\\Rodevuze_2k3x32.dbx"))
    return 1;
  // The load time covers opening the drawing alone; generating it and starting the host are
  // already done.
  auto t = Clock::now();
  if (!HostBridgeInterface::openDwg(L"bench", AfxWindowsPath(drawing))) return 1;
  std::printf("load %.2f s\n", Seconds(t));
  using Start = int (*)(const wchar_t*, const wchar_t*);
  // The entry point is looked up by name in the loaded module. The null test comes first, so a
  // missing export ends the scale instead of calling through a null pointer.
  auto start = reinterpret_cast<Start>(::GetProcAddress(::GetModuleHandle(L"heatnet_100x32.dll"), "startCommand"));
  if (!start || start(L"HEIZHILFE", nullptr) != 1) return 1;
  CHzKonfiguration* c = GetHzKonfiguration();
  c->captureAllComponents = 1;
  // The capture's stages as the capture benchmark runs them (no questions, no dialogs).
  t = Clock::now();
  RenewModuleComponentPool();
  SetHzNetwork(std::make_unique<CHzRodevuze>());
  CStringList layers;
  c->getNetLayers(layers);
  ClassifyHzFlowLayer(CString(), true);
  CadInterface::Get()->getModelSpaceObjectsOnLayers(layers, c->selectedElements);
  ModuleComponentPool()->fillFromDrawing(c->selectedElements);
  CHzRodevuze* net = GetHzNetwork();
  net->setConnectionFrames();
  net->createVirtualBauteile();
  ModuleComponentPool()->connectBauteile();
  if (!net->build()) return 1;
  std::printf("capture %.2f s\n", Seconds(t));
  // Counted after the build, unlike the capture benchmark, which counts straight after the fill.
  const INT_PTR components = ModuleComponentPool() ? ModuleComponentPool()->getCount() : 0;
  for (vxNetAnlage* a : net->getAnlagen())
    for (vxNetBauteil* s : a->getSources())
      if (auto* gen = dynamic_cast<HzErzeuger*>(s)) {
        // Temperatures are in kelvin: 343.15 - 273.15 = 70 °C supply and 328.15 - 273.15 = 55 °C
        // return, a spread of 15 K.
        gen->vorlauftemperatur = 343.15;
        gen->ruecklauftemperatur = 328.15;
      }
  INT_PTR sections = 0;
  for (vxNetAnlage* a : net->getAnlagen()) sections += a->getTeilstrecken().GetSize();
  // The order is fixed by the indices given to timed below: a step inserted here shifts the later
  // ones, and their times would be printed under the wrong names.
  std::vector<Stage> steps{{"checks before"}, {"design run"}, {"sizing"},    {"passes"},       {"heat losses, volume"},
                           {"worst path"},    {"decentral"},  {"balancing"}, {"checks after"}, {"summary"}};
  // Adds to the step instead of overwriting it, so with two installations taking 0.2 s and 0.3 s
  // for sizing the table shows 0.5 s.
  auto timed = [&](int k, auto&& work) {
    const auto from = Clock::now();
    work();
    steps[k].seconds += Seconds(from);
  };
  net->getReports()->removeReports(nullptr);
  for (vxNetAnlage* a : net->getAnlagen()) {
    net->setCurrentAnlage(a);
    timed(0, [&] {
      PrepareAbgleiche(a);
      CheckAnlageBeforeCalculation(a);
    });
  }
  // The design run takes no installation and is called once, so it stands between two loops: the
  // first finishes the checks of all installations, the second sizes them afterwards.
  timed(1, [] { CHzAuslegung().run(); });
  for (vxNetAnlage* a : net->getAnlagen()) {
    net->setCurrentAnlage(a);
    timed(2, [&] {
      DimensionSections(a);
      UnifyVirtualPipeDimensions(a);
      ApplyFallingDimensioning(a);
      AssignMinimumDimensions(a);
    });
    timed(3, [&] {
      CheckBypassDimensions(a);
      a->runCheckPasses();
      a->prepareCalculation();
    });
    timed(4, [&] {
      // The losses are written into the installation's own statistics, the same object that the
      // summary step fills and prints from further down.
      CalculatePipeHeatLosses(a, a->getCalculationStatistics().heatLosses);
      CalculateSupplyTemperatureDrop(a);
      DistributeExpansionVolume(a);
      auto& parts = a->getIndependSections();
      // Runs from the last part to the first. The test reads i before lowering it, so 3 parts give
      // the indices 2, 1, 0 and an empty list gives none.
      for (INT_PTR i = parts.GetSize(); i-- > 0;) parts[i]->setVariableCircuitLosses();
    });
    bool found = true;
    timed(5, [&] {
      // The call stands left of && on purpose: the search still runs for the remaining parts after
      // one has failed. With found first, it would be skipped and the time would come out too
      // short.
      for (vxHzIndependSection* part : a->getIndependSections()) found = FindWorstFlowPath(part) && found;
    });
    // Without a worst path in some part, the installation skips pumps, balancing, final checks and
    // summary. Those rows then hold no time from it, which matters when two runs are compared.
    if (!found) continue;
    timed(6, [&] { DesignDecentralPumps(a); });
    timed(7, [&] {
      for (vxHzIndependSection* part : a->getIndependSections()) part->balance();
    });
    timed(8, [&] { CheckAnlageAfterCalculation(a); });
    timed(9, [&] {
      CollectCalculationStatistics(a, a->getCalculationStatistics());
      WriteResultSummary(a, a->getCalculationStatistics());
    });
  }
  std::printf("scale %d: %lld components, %lld installations, %lld sections, %lld reports\n", scale,
              static_cast<long long>(components), static_cast<long long>(net->getAnlagen().GetSize()),
              static_cast<long long>(sections), static_cast<long long>(net->getReports()->GetSize()));
  double total = 0.0;
  for (const Stage& s : steps) {
    std::printf("  %-30s %8.3f s\n", s.name, s.seconds);
    total += s.seconds;
  }
  std::printf("  %-30s %8.3f s\n", "calculation", total);
  if (net->getReports()->GetSize() > 0)
    std::printf("  first report: %s\n", net->getReports()->GetAt(0)->text.ToUtf8().c_str());
  std::fflush(stdout);
  // Undoes the setup in reverse order, network and pool before drawing and host, so that the next
  // scale can start the host again and build its own network.
  SetHzNetwork(nullptr);
  RenewModuleComponentPool();
  HostBridgeInterface::deleteDb(L"bench");
  HostBridgeInterface::uninitHostBridge();
  std::filesystem::remove(drawing);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> scales;
  // Text that is not a number becomes 0 here and is rejected by the lower limit of 1 in the loop
  // below.
  for (int i = 1; i < argc; ++i) scales.push_back(std::atoi(argv[i]));
  if (scales.empty()) scales = {1, 4, 16};
  // The first scale that fails ends the program, so larger scales listed after it are not tried.
  for (int scale : scales)
    if (scale < 1 || RunScale(scale) != 0) {
      std::fprintf(stderr, "hzcalcbuildingbench: scale %d failed\n", scale);
      return 1;
    }
  return 0;
}
