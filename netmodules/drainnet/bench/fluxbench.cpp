// Benchmark of the partial-flow gathering (run by hand): a synthetic building of stacks with ten
// discharge points each (WC, wash basin, shower, ... on single connection pipes), every stack on
// its own collector into one house connection; each discharge point starts a flow path of four
// sections. Prints, for 10,000, 50,000 and 200,000 discharge points (or the counts given), the
// time to build the network (the reference of the same run) and the time of GatherPartialFluxes,
// with the house section's sums as a check.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "drainnet/FluxContainer.h"
#include "drainnet/PartialFlows.h"
#include "drainnet/TypeCodes.h"
#include "drainnet/Verbraucher.h"
#include "netmodel/AwBauteilFrame.h"
#include "netmodel/vxNetContainer.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

struct Pipe : AwBauteilFrame {
  Pipe() : AwBauteilFrame(CString(), AW_ROHR) {}
};

void Run(int points) {
  const double du[10] = {2.0, 0.5, 0.6, 0.8, 0.8, 0.5, 2.0, 0.5, 0.6, 0.8};
  const Clock::time_point start = Clock::now();
  vxNetContainer container;
  vxNetAnlage installation;
  std::vector<std::unique_ptr<vxNetBauteil>> parts;
  const auto section = [&](vxNetBauteil* last) {
    vxNetTeilstrecke* s = container.createTeilstrecke();
    parts.push_back(std::make_unique<Pipe>());
    s->addBauteil(parts.back().get());
    if (last) {
      parts.emplace_back(last);
      s->addBauteil(last);
    }
    return s;
  };
  vxNetTeilstrecke* house = section(nullptr);
  double expected = 0.0;
  for (int stack = 0; stack * 10 < points; ++stack) {
    vxNetTeilstrecke* collector = section(nullptr);
    vxNetTeilstrecke* riser = section(nullptr);
    for (int i = 0; i < 10 && stack * 10 + i < points; ++i) {
      auto* point = new Verbraucher(CString());
      point->setDefaultValues({0.0, du[i], 0.0, 100});
      expected += du[i];
      vxNetFliessweg* path = container.createFliessweg();
      for (vxNetTeilstrecke* s : {house, collector, riser, section(point)}) path->addTeilstrecke(s);
      installation.addFliessweg(path);
    }
  }
  const double build = Ms(start);
  const Clock::time_point gatherStart = Clock::now();
  GatherPartialFluxes(installation);
  const double gather = Ms(gatherStart);
  const PartialFlux* sum = house->getFluxContainer().GetSize() ? house->getFluxContainer().GetAt(0) : nullptr;
  std::printf(
      "%8d discharge points: build %9.1f ms (reference), GatherPartialFluxes %9.1f ms; "
      "house section DU %.1f (expected %.1f), count %d\n",
      points, build, gather, sum ? sum->flow : 0.0, expected, sum ? sum->count : 0);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {10000, 50000, 200000};
  for (int n : counts)
    if (n > 0) Run(n);
  return 0;
}
