// Speed and memory of the looped-network solve of rings sharing pipes (run by hand): a grid of
// rows × columns loops of quadratic pipes, every node but the supply and the far corner drawing a
// continuous 0.005 l/s, solved as one network by the ring calculation, beside the same network
// solved by the tests' independent solver (node potentials, then Hardy Cross one ring after
// another to 1e-13 l/s).
// Prints passes, loops, the end state, time and the growth of the peak resident memory of each,
// and the largest difference of their flows.
// Usage: ringbench [rows [columns]]   (default 32 32)
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "sizing/LoopedNet.h"
#include "sizing/RingLines.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// Peak resident memory so far, MiB.
double PeakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::atoi(argv[1]) : 32;
  const int columns = argc > 2 ? std::atoi(argv[2]) : rows;
  if (rows < 1 || columns < 1 || rows * columns > 4096) {
    std::fprintf(stderr, "ringbench: 1 to 4096 loops\n");
    return 2;
  }
  ReleaseModuleData();
  if (!CreateModuleObjects() || !RenewNetContainer()) return 1;
  C1988Config& settings = *GetModuleSettings();
  settings.calculationStandard = kStdDin1988_3;
  settings.networkState = 1;
  settings.lumpSumSharePercent = 0;

  looped::LoopedNet spec = looped::GridOfLoops(rows, columns);
  // Every node a pipe arrives at draws (the builder keeps the others' junctions in no section).
  std::vector<bool> arrived(size_t(spec.nodes), false);
  for (const auto& e : spec.edges) arrived[size_t(e[1])] = true;
  for (int v = 0; v < spec.nodes; ++v)
    if (v != spec.supply && arrived[size_t(v)]) spec.outflow[size_t(v)] = 0.005;
  vxNetAnlage installation;
  int code = 0;
  {
    looped::LoopedNetwork network(installation);
    auto start = std::chrono::steady_clock::now();
    network.build(spec);
    const double built = Seconds(start);
    std::printf("grid %d x %d: %d nodes, %zu pipes, %zu rings, built in %.3f s\n", rows, columns, spec.nodes,
                spec.edges.size(), spec.rings.size(), built);

    double before = PeakMiB();
    start = std::chrono::steady_clock::now();
    const RingSolveResult solved = TWLoop::solveRingNetz(&installation, network.rings.front().get());
    const double solveTime = Seconds(start);
    const double solveMemory = PeakMiB() - before;
    std::printf(
        "ring calculation: code %d, %d passes, %d loops, %s, flow change %.3g l/s, loop residual %.3g Pa, "
        "%.3f s, peak memory +%.1f MiB\n",
        static_cast<int>(solved.code), solved.passes, solved.loops, solved.singular ? "singular" : "not singular",
        solved.flowChange, solved.loopResidual, solveTime, solveMemory);

    before = PeakMiB();
    start = std::chrono::steady_clock::now();
    int sweeps = 0;
    const std::vector<double> exact = looped::HardyCross(spec, &sweeps);
    const double referenceTime = Seconds(start);
    const double referenceMemory = PeakMiB() - before;
    std::printf("reference (potentials + Hardy Cross): %d sweeps, %.3f s, peak memory +%.1f MiB\n", sweeps,
                referenceTime, referenceMemory);

    // A section's flow is signed in the direction of the first ring passing it.
    std::vector<double> orient(spec.edges.size(), 0.0);
    for (const auto& ring : spec.rings)
      for (size_t i = 0; i < ring.size(); ++i)
        if (orient[size_t(ring[i])] == 0.0) orient[size_t(ring[i])] = looped::Forward(spec, ring, i) ? 1.0 : -1.0;
    double largest = 0.0;
    for (size_t e = 0; e < spec.edges.size(); ++e) {
      const double q = orient[e] * network.edgeSections[e]->getDruckverlust().flow / looped::kLs;
      largest = std::max(largest, std::fabs(q - exact[e]));
    }
    std::printf("largest flow difference: %.3g l/s\n", largest);
    code = solved.code == RingSolveEnd::kConverged && largest < 1e-3 ? 0 : 1;
  }
  ReleaseModuleData();
  return code;
}
