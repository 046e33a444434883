// Speed of the flow-divider checks on a synthetic riser: each storey branches through a divider
// whose ring section feeds a flushing tapping point and whose outlet feeds a second tapping point.
// Times the ring-turbulence check of every divider (the flushing-flow runs of its root search)
// beside one flow distribution of the same network without the checks; run by hand.
// Usage: dividerbench [storeys]   (default 100)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "../tests/demand/DemandNetwork.h"
#include "demand/FlushingFlow.h"
#include "demand/PeakFlow.h"
#include "netmodel/TwVenturiDuese.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int storeys = argc > 1 ? std::atoi(argv[1]) : 100;
  if (storeys < 1 || storeys > 10000) {
    std::fprintf(stderr, "dividerbench: 1 to 10000 storeys\n");
    return 2;
  }
  ReleaseModuleData();
  if (!CreateModuleObjects()) return 1;
  GetModuleSettings()->calculationStandard = kStdDin1988_300;
  std::vector<std::unique_ptr<TwVenturiDuese>> dividers;
  {
    DemandNetwork n;
    std::vector<vxNetTeilstrecke*> riser;
    for (int s = 0; s < storeys; ++s) {
      vxNetTeilstrecke* up = n.section(MEDIUM_KALT, {n.pipe(3.0)});
      up->getDimension().DN = 32;
      up->getDimension().innerDiameter = 0.032;
      if (!riser.empty()) riser.back()->addNachfolger(up);
      riser.push_back(up);
      auto divider = std::make_unique<TwVenturiDuese>(CString());
      divider->setDefaults();
      for (int i = 0; i < 4; ++i) {
        auto* connection = new vxNetAnschluss;
        connection->flowDirection = i == 1 || i == 2 ? 1 : 0;
        divider->addAnschluss(connection);
      }
      TestPart* ringPipe = n.pipe(8.0);
      TestPart* outletPipe = n.pipe(2.0);
      ringPipe->at(0.0);
      outletPipe->at(0.0);
      CString id;
      id.Format(L"F%d", s);
      TwVerbraucher* flushing = n.consumer(id, 50800, 0.01, 0.0);
      id.Format(L"B%d", s);
      TwVerbraucher* behind = n.consumer(id, 50800, 0.4, 0.0);
      behind->spitzendurchfluss = 1;
      vxNetTeilstrecke* ring = n.section(MEDIUM_KALT, {ringPipe});
      vxNetTeilstrecke* toFlushing = n.section(MEDIUM_KALT, {n.pipe(1.0), flushing});
      vxNetTeilstrecke* out = n.section(MEDIUM_KALT, {outletPipe, behind});
      for (vxNetTeilstrecke* x : {ring, toFlushing}) {
        x->getDimension().DN = 10;
        x->getDimension().innerDiameter = 0.013;
      }
      out->getDimension().DN = 20;
      out->getDimension().innerDiameter = 0.020;
      up->addNachfolger(ring);
      up->addNachfolger(out);
      divider->setConnectedBauteil(3, ringPipe);
      ringPipe->setConnectedBauteil(0, divider.get());
      divider->setConnectedBauteil(1, outletPipe);
      outletPipe->setConnectedBauteil(0, divider.get());
      std::vector<vxNetTeilstrecke*> way(riser.begin(), riser.end());
      auto path = [&](std::initializer_list<vxNetTeilstrecke*> tail) {
        auto* p = new vxNetFliessweg;
        for (vxNetTeilstrecke* x : way) p->appendTeilstrecke(x);
        for (vxNetTeilstrecke* x : tail) p->appendTeilstrecke(x);
        vxNetTeilstrecke* last = p->getTeilstreckeAt(p->getTeilstreckenCount() - 1);
        p->setEndBauteil(last->getBauteilAt(last->getBauteilCount() - 1));
        p->setMedium(1);
        n.net->addFliessweg(p);
        n.anlage->getFliesswege().Add(p);
      };
      path({ring, toFlushing});
      path({out});
      auto* ringPath = new vxNetFliessweg;
      ringPath->appendTeilstrecke(ring);
      n.net->addRingFliessweg(ringPath);
      divider->addFlushingConsumer(flushing);
      dividers.push_back(std::move(divider));
    }

    auto start = std::chrono::steady_clock::now();
    RecalculateDurchfluesse();
    const double distribution = Seconds(start);

    start = std::chrono::steady_clock::now();
    for (auto& d : dividers) d->checkRingTurbulence();
    const double checks = Seconds(start);
    const INT_PTR reports = n.net->getReports().GetSize();
    std::printf("storeys %d, sections %d, flow paths %d\n", storeys,
                static_cast<int>(n.net->getTeilstrecken().GetSize()),
                static_cast<int>(n.anlage->getFliesswege().GetSize()));
    std::printf("flow distribution (reference)  %.4f s\n", distribution);
    std::printf("ring-turbulence checks          %.4f s  (%.2f ms per divider, %d reports)\n", checks,
                1000.0 * checks / storeys, static_cast<int>(reports));
  }
  dividers.clear();
  ReleaseModuleData();
  return 0;
}
