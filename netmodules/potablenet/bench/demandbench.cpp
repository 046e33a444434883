// Benchmark of the peak-flow determination (run by hand): the synthetic building network of the capture
// benchmark (fixturegen --building, risers x storeys x consumers), captured by the drinking-water module,
// then the partial flows and the peak flows of every installation under DIN 1988-300, timed.
//
// Usage: demandbench [scale] [repeats]   (scale 1: fixturegen --building 100 20 4; scale n: 100·n risers)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "BenchHost.h"
#include "demand/PartialFlows.h"
#include "demand/PeakFlow.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetCapture.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }
double CpuSeconds(std::clock_t from) { return double(std::clock() - from) / CLOCKS_PER_SEC; }

}  // namespace

int main(int argc, char** argv) {
  const int scale = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
  const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const std::string drawing = bench::TempDrawing("demandbench_" + std::to_string(scale) + ".dxf");
  if (!bench::WriteBuilding(drawing, 100 * scale)) return 1;
  if (!bench::StartHost() || !bench::OpenDrawing(drawing) || !bench::LoadModule() || !bench::StartModule()) return 1;
  const auto captureStart = Clock::now();
  if (!CaptureNetwork()) {
    std::fprintf(stderr, "demandbench: the capture failed\n");
    return 1;
  }
  std::printf("scale %d: capture %.2f s\n", scale, Seconds(captureStart));
  vxNetContainer* net = GetNetContainer();
  GetModuleSettings()->calculationStandard = kStdDin1988_300;
  vxNetAnlageArray& installations = net->getAnlagen();
  std::printf("  %d sections, %d flow paths, %d installations\n", static_cast<int>(net->getTeilstrecken().GetSize()),
              static_cast<int>(net->getFliesswege().GetSize()), static_cast<int>(installations.GetSize()));

  double best = 1e300, bestCpu = 1e300, bestPartial = 1e300;
  for (int r = 0; r < repeats; ++r) {
    const auto t = Clock::now();
    const std::clock_t cpu = std::clock();
    double partial = 0.0;
    for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
      const auto p = Clock::now();
      AccumulatePartialFlows(installations[i]);
      partial += Seconds(p);
      CalculatePeakFlows(installations[i]);
    }
    best = std::min(best, Seconds(t));
    bestCpu = std::min(bestCpu, CpuSeconds(cpu));
    bestPartial = std::min(bestPartial, partial);
  }
  std::printf(
      "  AccumulatePartialFlows + CalculatePeakFlows: best of %d %.3f s (processor %.3f s; partial flows %.3f s)\n",
      repeats, best, bestCpu, bestPartial);
  bench::CloseHost();
  std::filesystem::remove(drawing);
  return 0;
}
