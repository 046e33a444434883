// Benchmark of the hydraulic balancing (run by hand): the riser network of the topology benchmark
// with one pump behind the generator and regulating radiators, formed step by step; every
// section loses 100 Pa per metre of pipe. Times the balancing of the pump (all its pair levels),
// the time per pair level, and the whole balancing of the independent section.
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

// For each riser count a fresh network is installed, the graph, circuits and one hand-filled
// independent section are prepared, and the balancing is timed twice: pump by pump through
// balanceLevels, then as a single call of balance. The ok flag ties the stages together: after a
// failure the later ones are skipped and the row is still printed, marked as failed.
double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int storeys = argc > 1 ? std::atoi(argv[1]) : 100;
  std::vector<int> risers;
  for (int i = 2; i < argc; ++i) risers.push_back(std::atoi(argv[i]));
  if (risers.empty()) risers = {50, 100, 200, 400};
  std::printf("%8s %9s %7s %6s %9s %9s %9s %9s\n", "consumer", "compon.", "prep[s]", "levels", "pump[s]", "level[s]",
              "balance", "pairs");
  for (int r : risers) {
    SetHzNetwork(std::make_unique<CHzRodevuze>());
    topotest::Net net;
    topotest::BuildRiserNet(net, r, storeys, true);
    vxNetAnlage& anlage = *net.anlage;
    CHzAnlagenGraph& g = anlage.getGraph();
    // The clock starts after BuildRiserNet, so prep covers the graph, circuits and section but not
    // the making of the parts.
    auto start = std::chrono::steady_clock::now();
    bool ok = g.build() && g.markBranchLines() && g.checkTopology() && g.buildSections();
    vxHzIndependSection* part = nullptr;
    if (ok) {
      g.createFliesswege();
      g.collectTeilstrecken();
      g.setSectionKinds();
      ok = DetermineHydraulicCircuits(&anlage);
    }
    if (ok) {
      part = new vxHzIndependSection(&anlage);
      part->setIndex(0);
      for (vxNetTeilstrecke* s : anlage.getTeilstrecken()) {
        part->getTeilstrecken().Add(s);
        double length = 0.0;
        for (vxNetBauteil* c : s->getBauteile()) length += c->getLength();
        // A section with 12.5 m of pipe gets 1250. The value is stored before
        // calculatePressureLoss so that it is in place when the loss is worked out.
        s->getStoredValues().values[3] = static_cast<float>(100.0 * length);
        s->calculatePressureLoss();
      }
      for (vxNetFliessweg* p : anlage.getFliesswege()) {
        // The section gets flow path objects of its own, but the copies point to the same sections
        // and end parts as the installation's paths.
        auto* copy = new vxNetFliessweg;
        copy->setAnlage(&anlage);
        copy->setSource(p->getSource());
        for (vxNetTeilstrecke* s : p->getTeilstrecken()) copy->addTeilstrecke(s);
        for (vxNetBauteil* c : p->getEndBauteile()) copy->getEndBauteile().Add(c);
        part->addFliessweg(copy);
      }
      anlage.addIndependSection(part);
      part->getSources().Add(anlage.getSources()[0]);
      for (vxNetBauteil* c : anlage.getBauteile()) part->getStatistik().count(c);
      part->collectBypasses();
      part->preparePumps();
      // Pairs are prepared last, after the section has its sections, paths, sources, bypasses and
      // pumps.
      ok = part->prepareAbgleiche();
    }
    const double prep = Seconds(start);
    double pumpTime = 0.0, whole = 0.0;
    int levels = 0;
    if (ok) {
      // Pair indices count from 0, so a highest index of 7 means 8 levels.
      levels = part->getHighestPairIndex() + 1;
      for (vxNetBauteil* c : anlage.getBauteile()) c->setVisited(false);
      vxNetBauteilArray pumps;
      part->orderPumps(pumps);
      start = std::chrono::steady_clock::now();
      for (vxNetBauteil* pump : pumps) part->balanceLevels(pump);
      pumpTime = Seconds(start);
      // The first timed run may leave visited marks, so they are cleared again, outside the
      // measured time.
      for (vxNetBauteil* c : anlage.getBauteile()) c->setVisited(false);
      start = std::chrono::steady_clock::now();
      part->balance();
      whole = Seconds(start);
    }
    // Two consumers per storey: 50 risers of 100 storeys give 10000. With no levels the time per
    // level is printed as 0 instead of dividing by zero.
    std::printf("%8d %9lld %7.2f %6d %9.3f %9.3f %9.3f %9lld%s\n", 2 * r * storeys,
                static_cast<long long>(anlage.getBauteile().GetSize()), prep, levels, pumpTime,
                levels > 0 ? pumpTime / levels : 0.0, whole,
                part ? static_cast<long long>(part->getAbgleiche().GetSize()) : 0LL, ok ? "" : "  (failed)");
    std::fflush(stdout);
    SetHzNetwork(nullptr);
  }
  return 0;
}
