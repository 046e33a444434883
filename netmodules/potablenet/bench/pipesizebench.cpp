// Benchmark of the pipe sizing (run by hand): the synthetic building network of the capture benchmark,
// captured, its peak flows under DIN 1988-300, then the sizing steps of every installation timed apart:
// by velocity, by R-value, falling dimensions, negative remaining pressures, flushing devices and the
// minimum flow pressure check. The pressure stages are set as one stage per flow path (start and end
// component), the house connection's supply pressure as given.
//
// Usage: pipesizebench [scale [supply pressure in bar]]   (scale n: fixturegen --building 100·n 20 4)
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
#include "netmodel/vxNetFliessweg.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetCapture.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "sizing/PipeSizing.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }
double CpuSeconds(std::clock_t from) { return double(std::clock() - from) / CLOCKS_PER_SEC; }

constexpr double kPaPerBar = 1e5;

// One pressure stage per flow path and the sections back at their start size.
void Prepare(vxNetAnlage& installation, double supply) {
  if (vxNetBauteil* start = installation.getStartBauteil()) start->setOutletPressure(supply);
  vxNetFliesswegArray& paths = installation.getFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    vxNetFliessweg* path = paths[i];
    path->setTeilbilanzCount(0);
    path->getBauteilListe().RemoveAll();
    if (path->getStartBauteil() && path->getEndBauteil()) {
      path->getBauteilListe().Add(path->getStartBauteil());
      path->getBauteilListe().Add(path->getEndBauteil());
    }
  }
  vxNetTeilstreckeArray& sections = installation.getTeilstrecken();
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    sections[i]->setDruckzone(0);
    sections[i]->resetDimensions();
  }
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

  for (int run = 1; run <= 2; ++run) {
    double times[7] = {};
    long dnSum = 0, sections = 0;
    const std::clock_t cpu = std::clock();
    for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
      vxNetAnlage* installation = installations[i];
      Prepare(*installation, supply);
      auto t = Clock::now();
      rodevuzeDimensionierungWmax(installation);
      times[0] += Seconds(t);
      t = Clock::now();
      rodevuzeDimensionierungRwert(installation);
      times[1] += Seconds(t);
      t = Clock::now();
      rodevuzeDimensioniereFallend(installation);
      times[2] += Seconds(t);
      t = Clock::now();
      ResizeForNegativeRestPressure(installation);
      times[3] += Seconds(t);
      t = Clock::now();
      dimensioniereSpuelEinrichtungen(installation);
      times[4] += Seconds(t);
      t = Clock::now();
      CheckMindestfliessdruck(installation);
      times[5] += Seconds(t);
      const vxNetTeilstreckeArray& own = installation->getTeilstrecken();
      for (INT_PTR s = 0; s < own.GetSize(); ++s, ++sections) dnSum += own[s]->getDimension().DN;
    }
    double total = 0.0;
    for (int k = 0; k < 6; ++k) total += times[k];
    std::printf(
        "run %d: %.3f s (processor %.3f s, preparation included): velocity %.3f, R-value %.3f, falling %.3f, "
        "negative %.3f, flushing %.3f, minimum flow pressure %.3f; mean DN %.1f\n",
        run, total, CpuSeconds(cpu), times[0], times[1], times[2], times[3], times[4], times[5],
        sections ? double(dnSum) / sections : 0.0);
  }
  bench::CloseHost();
  std::filesystem::remove(drawing);
  return 0;
}
