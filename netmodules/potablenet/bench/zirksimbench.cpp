// Benchmark of the circulation simulation (run by hand): fixturegen's synthetic building with a
// circulation pump before the heater and a balancing valve at every riser foot (one circulation
// flow path per riser), captured and sized under DIN 1988-300 (the circulation designed, which gives
// the pump its head), then simulated once for normal operation. The design of the same installation
// in the same run is the reference.
//
// Usage: zirksimbench [risers ...]   (default 50 100 200; 20 storeys, 4 consumers each)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "afx/heap.h"
#include "demand/ZirkAbgleich.h"
#include "demand/ZirkAuslegung.h"
#include "demand/ZirkSimulation.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetCapture.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "sizing/CalculationDriver.h"
#include "sizing/CalculationState.h"

namespace {

using Clock = std::chrono::steady_clock;
// Wall time in seconds since the given moment, taken from the steady clock, so a change of the
// system time during a run does not distort it.
double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }
// On POSIX systems std::clock adds up the processor time of all threads of the process. A figure
// above the wall time of the same step therefore shows that work ran in parallel.
double CpuSeconds(std::clock_t from) { return double(std::clock() - from) / CLOCKS_PER_SEC; }

// Measures one drawing in the current process: capture, sizing, then design and simulation of each
// circulation installation, timed apart. Returns 1 as soon as a preparing step fails; an
// installation that does not balance is printed as such and still counts as a completed run.
int RunOne(const std::string& drawing) {
  if (!bench::StartHost() || !bench::OpenDrawing(drawing) || !bench::LoadModule() || !bench::StartModule()) return 1;
  if (!CaptureNetwork()) {
    std::fprintf(stderr, "capture failed\n");
    return 1;
  }
  C1988Config* settings = GetModuleSettings();
  settings->calculationStandard = kStdDin1988_300;
  settings->circulationSimulation = 0;
  settings->networkState = 1;
  CalculateAllAnlagen();
  vxNetContainer* net = GetNetContainer();
  vxZirkAnlageArray& installations = net->getZirkAnlagen();
  for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
    vxZirkAnlage& z = *installations[i];
    const int paths = CountZirkSimulationPaths(z);
    int sections = 0;
    // Sections shared by several flow paths count once for each path, and the draw-off partner is
    // added where there is one. Two paths of 5 sections with 3 in common give 10, not 7.
    ForEachZirkPath(z, [&](vxNetFliessweg& path) {
      sections += static_cast<int>(path.getTeilstreckenCount());
      if (path.getZirkPartner()) sections += static_cast<int>(path.getZirkPartner()->getTeilstreckenCount());
    });
    auto t = Clock::now();
    std::clock_t cpu = std::clock();
    {
      // The braces end the design case before the clocks are read and before the simulation opens
      // its own case, so the two cases never overlap.
      CCalculationCaseScope design(kCalcDesign);
      PrepareCirculationInstallation(z);
      DimensionZirkAnlage(&z, -1);
    }
    const double designWall = Seconds(t), designCpu = CpuSeconds(cpu);
    t = Clock::now();
    cpu = std::clock();
    bool balanced = false;
    {
      CCalculationCaseScope normal(kCalcCirculationNormal);
      balanced = SimulateCirculation(z);
    }
    const double simWall = Seconds(t), simCpu = CpuSeconds(cpu);
    const CZirkAnlageErgebnis::Set& r = z.getErgebnis().normal;
    std::printf("installation %d: %d flow paths, %d loop sections summed over the paths\n", static_cast<int>(i + 1),
                paths, sections);
    std::printf("  design (reference):  %7.3f s (processor %7.3f s)\n", designWall, designCpu);
    std::printf("  simulation:          %7.3f s (processor %7.3f s), %s, %d steps, norm %.3f Pa\n", simWall, simCpu,
                balanced ? "balanced" : "not balanced", r.simulationSteps, r.simulationNorm);
    // Without a step there is nothing to divide by. With 199 paths, 10 steps and 20 s the lines
    // show 2 s a step and 2 / 200 = 0.01 s per evaluation.
    if (r.simulationSteps > 0)
      std::printf("  per step:            %7.3f s, %.4f s per evaluation (n + 1 = %d a step)\n",
                  simWall / r.simulationSteps, simWall / r.simulationSteps / (paths + 1), paths + 1);
  }
  bench::CloseHost();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  afx::UseHugePageHeap(argv);
  if (argc == 3 && std::string(argv[1]) == "--drawing") return RunOne(argv[2]);
  std::vector<int> risers;
  // atoi gives 0 for text that is no number; the lower bound turns that into one riser.
  for (int i = 1; i < argc; ++i) risers.push_back(std::max(1, std::atoi(argv[i])));
  if (risers.empty()) risers = {50, 100, 200};
  for (const int n : risers) {
    const std::string drawing = bench::TempDrawing("zirksimbench_" + std::to_string(n) + ".dxf");
    const std::string command =
        std::string(FIXTUREGEN) + " --building " + std::to_string(n) + " 20 4 " + drawing + " --circulation-parts";
    if (std::system(command.c_str()) != 0) return 1;
    std::printf("==== %d risers\n", n);
    // The child process writes to the same output. Unflushed, this heading could appear after the
    // child's lines when the output goes to a file.
    std::fflush(stdout);
    // The program starts itself again for each size, so host state and memory of one building do
    // not reach the measurement of the next.
    const int status = std::system((std::string(argv[0]) + " --drawing '" + drawing + "'").c_str());
    // Removed before the status is looked at, so the drawing also goes when the child failed.
    std::filesystem::remove(drawing);
    if (status != 0) return 1;
  }
  return 0;
}
