// Benchmark of the pipe sizing (run by hand): the synthetic building network of the capture benchmark,
// captured, its peak flows under DIN 1988-300, then the sizing steps of every installation timed apart:
// by velocity, by R-value, falling dimensions, negative remaining pressures, flushing devices and the
// minimum flow pressure check, with the house connection's supply pressure as given.
//
// Usage: pipesizebench [scale [supply pressure in bar]]   (scale n: fixturegen --building 100·n 20 4)
#include <algorithm>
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
#include "netmodel/vxNetFliessweg.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetCapture.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "sizing/PipeSizing.h"
#include "sizing/PressureSetup.h"
#include "sizing/SizingRun.h"

namespace {

double CpuSeconds(std::clock_t from) { return double(std::clock() - from) / CLOCKS_PER_SEC; }
// The processor time of this thread (s): on a shared machine the steps are compared by it.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

constexpr double kPaPerBar = 1e5;

// The pressure stages of the flow paths and the sections back at their start size.
void Prepare(vxNetAnlage& installation, double supply) {
  if (vxNetBauteil* start = installation.getStartBauteil()) start->setOutletPressure(supply);
  SetupFliesswegDruckstufen(&installation);
  vxNetTeilstreckeArray& sections = installation.getTeilstrecken();
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) sections[i]->resetDimensions();
  installation.calculateSections();
}

}  // namespace

int main(int argc, char** argv) {
  const int scale = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
  const double supply = (argc > 2 ? std::atof(argv[2]) : 4.0) * kPaPerBar;
  const std::string drawing = bench::TempDrawing("pipesizebench_" + std::to_string(scale) + ".dxf");
  if (!bench::WriteBuilding(drawing, 100 * scale)) return 1;
  if (!bench::StartHost() || !bench::OpenDrawing(drawing) || !bench::LoadModule() || !bench::StartModule()) return 1;
  if (!CaptureNetwork()) {
    std::fprintf(stderr, "pipesizebench: the capture failed\n");
    return 1;
  }
  vxNetContainer* net = GetNetContainer();
  GetModuleSettings()->calculationStandard = kStdDin1988_300;
  vxNetAnlageArray& installations = net->getAnlagen();
  std::printf("scale %d: %d sections, %d flow paths, %d installations, supply %.1f bar\n", scale,
              static_cast<int>(net->getTeilstrecken().GetSize()), static_cast<int>(net->getFliesswege().GetSize()),
              static_cast<int>(installations.GetSize()), supply / kPaPerBar);
  for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
    AccumulatePartialFlows(installations[i]);
    CalculatePeakFlows(installations[i]);
  }

  // The sizing steps in the order of the installation's calculation.
  struct Step {
    const char* name;
    void (*run)(SizingRun&);
  };
  const Step steps[] = {
      {"velocity", rodevuzeDimensionierungWmax},
      {"R-value", rodevuzeDimensionierungRwert},
      {"falling", rodevuzeDimensioniereFallend},
      {"negative", [](SizingRun& r) { ResizeForNegativeRestPressure(r); }},
      {"flushing", [](SizingRun& r) { dimensioniereSpuelEinrichtungen(&r.installation()); }},
      {"minimum flow pressure", [](SizingRun& r) { CheckMindestfliessdruck(r); }},
  };
  constexpr int kSteps = sizeof(steps) / sizeof(steps[0]);
  for (int run = 1; run <= 2; ++run) {
    double times[kSteps] = {};
    long dnSum = 0, sections = 0;
    const std::clock_t cpu = std::clock();
    for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
      vxNetAnlage* installation = installations[i];
      Prepare(*installation, supply);
      SizingRun sizing(*installation);
      for (int k = 0; k < kSteps; ++k) {
        const double t = ThreadSeconds();
        steps[k].run(sizing);
        times[k] += ThreadSeconds() - t;
      }
      const vxNetTeilstreckeArray& own = installation->getTeilstrecken();
      for (INT_PTR s = 0; s < own.GetSize(); ++s, ++sections) dnSum += own[s]->getDimension().DN;
    }
    double total = 0.0;
    for (double t : times) total += t;
    std::printf("run %d: sizing %.3f s of processor time (%.3f s with the preparation); mean DN %.1f\n", run, total,
                CpuSeconds(cpu), sections ? double(dnSum) / sections : 0.0);
    for (int k = 0; k < kSteps; ++k) std::printf("  %-22s %.3f s\n", steps[k].name, times[k]);
  }
  bench::CloseHost();
  std::filesystem::remove(drawing);
  return 0;
}
