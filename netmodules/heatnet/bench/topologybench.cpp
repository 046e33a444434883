// Benchmark of the installation topology (run by hand): a generator, a manifold and R risers of S
// storeys with two radiators per storey (2 x R x S consumers), built in memory; times the graph,
// the topology check, the sections with the flow paths, the circuits and the independent section
// with its pairs, step by step, for each riser count.
// Arguments: storeys (100), then riser counts (50 100 200 400).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "../tests/TopologyNet.h"
#include "netmodel/CHzAnlagenGraph.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzCircuits.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int storeys = argc > 1 ? std::atoi(argv[1]) : 100;
  std::vector<int> risers;
  for (int i = 2; i < argc; ++i) risers.push_back(std::atoi(argv[i]));
  if (risers.empty()) risers = {50, 100, 200, 400};
  std::printf("%8s %9s %9s %8s %8s %8s %8s %8s %8s\n", "consumer", "compon.", "build[s]", "branch", "check", "sections",
              "circuits", "pairs", "total");
  for (int r : risers) {
    SetHzNetwork(std::make_unique<CHzRodevuze>());
    topotest::Net net;
    topotest::BuildRiserNet(net, r, storeys);
    vxNetAnlage& anlage = *net.anlage;
    CHzAnlagenGraph& g = anlage.getGraph();
    double t[6] = {};
    bool ok = true;
    auto start = std::chrono::steady_clock::now();
    ok = ok && g.build();
    t[0] = Seconds(start);
    start = std::chrono::steady_clock::now();
    ok = ok && g.markBranchLines();
    t[1] = Seconds(start);
    start = std::chrono::steady_clock::now();
    ok = ok && g.checkTopology();
    t[2] = Seconds(start);
    start = std::chrono::steady_clock::now();
    if (ok) {
      g.buildSections();
      g.createFliesswege();
      g.collectTeilstrecken();
      g.setSectionKinds();
    }
    t[3] = Seconds(start);
    start = std::chrono::steady_clock::now();
    ok = ok && DetermineHydraulicCircuits(&anlage);
    t[4] = Seconds(start);
    start = std::chrono::steady_clock::now();
    if (ok) {
      auto* part = new vxHzIndependSection(&anlage);
      part->setIndex(0);
      for (vxNetTeilstrecke* s : anlage.getTeilstrecken()) part->getTeilstrecken().Add(s);
      // The independent section takes its own flow paths: copies of the installation's.
      for (vxNetFliessweg* p : anlage.getFliesswege()) {
        auto* copy = new vxNetFliessweg;
        copy->setAnlage(&anlage);
        copy->setSource(p->getSource());
        for (vxNetTeilstrecke* s : p->getTeilstrecken()) copy->addTeilstrecke(s);
        for (vxNetBauteil* c : p->getEndBauteile()) copy->getEndBauteile().Add(c);
        part->addFliessweg(copy);
      }
      anlage.addIndependSection(part);
      part->collectBypasses();
      part->preparePumps();
      ok = part->prepareAbgleiche();
    }
    t[5] = Seconds(start);
    double total = 0;
    for (double v : t) total += v;
    std::printf("%8d %9lld %9.3f %8.3f %8.3f %8.3f %8.3f %8.3f %8.3f%s\n", 2 * r * storeys,
                static_cast<long long>(anlage.getBauteile().GetSize()), t[0], t[1], t[2], t[3], t[4], t[5], total,
                ok ? "" : "  (failed)");
    std::fflush(stdout);
    SetHzNetwork(nullptr);
  }
  return 0;
}
