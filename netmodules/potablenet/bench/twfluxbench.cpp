// The reference of awfluxbuildingbench (run by it): the drinking-water partial flows and peak flows
// (DIN 1988-300) of every installation of fixturegen's sound building with about the asked number of
// tapping points (rows of 20 risers, 5 storeys, 4 consumers a storey), captured in the host; best of
// three runs. A program of its own: the two modules' model classes share their names.
//
// Usage: twfluxbench <tapping points>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchHost.h"
#include "demand/PartialFlows.h"
#include "demand/PeakFlow.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetCapture.h"
#include "potablenet/Standards.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

}  // namespace

int main(int argc, char** argv) {
  constexpr int kPerRow = 20 * 5 * 4;
  const int wanted = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int rows = std::max(1, (wanted + kPerRow / 2) / kPerRow);
  const std::string drawing = bench::TempDrawing("twfluxbench_" + std::to_string(rows) + ".dxf");
  if (!bench::WriteSoundBuilding(drawing, rows)) return 1;
  if (!bench::StartHost() || !bench::OpenDrawing(drawing) || !bench::LoadModule() || !bench::StartModule()) return 1;
  const auto captureStart = Clock::now();
  if (!CaptureNetwork() || !GetNetContainer()) {
    std::fprintf(stderr, "twfluxbench: the capture failed\n");
    return 1;
  }
  const double capture = Ms(captureStart);
  vxNetContainer* net = GetNetContainer();
  GetModuleSettings()->calculationStandard = kStdDin1988_300;
  vxNetAnlageArray& installations = net->getAnlagen();
  double partial = 1e300, both = 1e300;
  for (int r = 0; r < 3; ++r) {
    double p = 0.0;
    const auto t = Clock::now();
    for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
      const auto s = Clock::now();
      AccumulatePartialFlows(installations[i]);
      p += Ms(s);
      CalculatePeakFlows(installations[i]);
    }
    both = std::min(both, Ms(t));
    partial = std::min(partial, p);
  }
  std::printf(
      "%8d tapping points (drinking water, reference): %7d sections, capture %9.1f ms, "
      "AccumulatePartialFlows %9.1f ms, with CalculatePeakFlows %9.1f ms\n",
      rows * kPerRow, static_cast<int>(net->getTeilstrecken().GetSize()), capture, partial, both);
  bench::CloseHost();
  std::remove(drawing.c_str());
  return 0;
}
