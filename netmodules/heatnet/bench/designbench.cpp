// Benchmark of the design run (run by hand): the riser building of the topology benchmark (a
// generator at 70/55 °C, a manifold and R risers of S storeys with two radiators of 1500 W per
// storey), its radiators on the first riser drawing hot water as apartment stations, built in
// memory; times CHzAuslegung::run and, once more on the designed flows, the simultaneity step.
// Arguments: storeys (100), then riser counts (50 100 200 400).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "../tests/TopologyNet.h"
#include "netmodel/CHzAuslegung.h"
#include "netmodel/CHzRodevuze.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A generator with its pair, or a consumer with its demand (hot water for a station).
class BenchPart : public topotest::Part {
 public:
  BenchPart(int32_t type, const CString& id) : Part(type, id) {}
  bool getTemperatures(CHzTemperaturPaar& p) const override {
    p.supply = 343.15;
    p.ret = 328.15;
    return getTypeCode() == HZ_ERZEUGER;
  }
  bool getPartialFlux(HzFlux::HzPartialFlux& part) const override {
    if (getTypeCode() != HZ_HEIZKOERPER) return false;
    part = HzFlux::HzPartialFlux();
    part.kind = station ? 1 : 0;
    part.consumerCount = 1;
    part.heatFlow100 = part.heatFlowGlz = part.maxHeatFlow = 1500.0;
    part.massFlow100 = part.massFlowGlz = part.maxMassFlow = 1500.0 / (4186.0 * 15.0);
    return true;
  }
  bool station = false;
};

struct Builder {
  topotest::Net& net;
  BenchPart* add(int32_t type, int connections, int side = -1, double length = 0.0) {
    CString id;
    id.Format(L"%X", static_cast<unsigned>(net.parts.size() + 0x100));
    auto p = std::make_unique<BenchPart>(type, id);
    for (int k = 0; k < connections; ++k) p->addAnschluss(new vxNetAnschluss);
    p->setMediumSide(side);
    p->length = length;
    net.anlage->getBauteile().Add(p.get());
    if (type == HZ_ERZEUGER) net.anlage->getSources().Add(p.get());
    if (type == HZ_HEIZKOERPER) net.anlage->getConsumers().Add(p.get());
    net.parts.push_back(std::move(p));
    return static_cast<BenchPart*>(net.parts.back().get());
  }
  BenchPart* pipe(int side, double length) { return add(HZ_ROHR, 2, side, length); }
};

void Build(topotest::Net& net, int risers, int storeys) {
  using topotest::Net;
  Builder b{net};
  BenchPart* gen = b.add(HZ_ERZEUGER, 2);
  BenchPart* hs = b.add(HZ_ANBINDEVERTEILER, risers + 1);
  BenchPart* hr = b.add(HZ_ANBINDEVERTEILER, risers + 1);
  Net::chain(gen, {b.pipe(1, 2.0)}, hs);
  Net::chain(hr, {b.pipe(0, 2.0)}, gen);
  for (int r = 0; r < risers; ++r) {
    vxNetBauteil* belowS = hs;
    vxNetBauteil* belowR = hr;
    for (int s = 0; s < storeys; ++s) {
      BenchPart* ts = b.add(HZ_TSTUECK, 3);
      BenchPart* tr = b.add(HZ_TSTUECK, 3);
      Net::chain(belowS, {b.pipe(1, 3.0)}, ts);
      Net::chain(tr, {b.pipe(0, 3.0)}, belowR);
      BenchPart* fs = b.add(HZ_TSTUECK, 3);
      BenchPart* fr = b.add(HZ_TSTUECK, 3);
      Net::chain(ts, {b.pipe(1, 1.0)}, fs);
      Net::chain(fr, {b.pipe(0, 1.0)}, tr);
      for (int k = 0; k < 2; ++k) {
        BenchPart* rad = b.add(HZ_HEIZKOERPER, 2);
        rad->setLinked(true);
        rad->station = r == 0;
        Net::chain(fs, {b.pipe(1, 2.0 + k), rad, b.pipe(0, 2.0 + k)}, fr);
      }
      belowS = ts;
      belowR = tr;
    }
    Net::chain(belowS, {b.pipe(1, 0.5)}, b.add(HZ_ENDBAUTEIL, 1));
    Net::chain(belowR, {b.pipe(0, 0.5)}, b.add(HZ_ENDBAUTEIL, 1));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int storeys = argc > 1 ? std::atoi(argv[1]) : 100;
  std::vector<int> risers;
  for (int i = 2; i < argc; ++i) risers.push_back(std::atoi(argv[i]));
  if (risers.empty()) risers = {50, 100, 200, 400};
  std::printf("%9s %9s %9s %9s %12s\n", "radiators", "sections", "run[s]", "simult.[s]", "stations");
  for (int r : risers) {
    topotest::Net net;
    Build(net, r, storeys);
    SetHzNetwork(std::make_unique<CHzRodevuze>());
    if (!topotest::BuildTopology(*net.anlage)) {
      std::printf("%9d topology failed\n", 2 * r * storeys);
      SetHzNetwork(nullptr);
      continue;
    }
    // The statistics count one apartment station: the simultaneity of hot water applies.
    BenchPart station(HZ_FLATSTATION, L"FFFFFF");
    net.anlage->getStatistik().count(&station);
    vxNetAnlage* anlage = net.anlage.release();
    GetHzNetwork()->addAnlage(anlage);
    CHzAuslegung design;
    auto start = std::chrono::steady_clock::now();
    const bool ok = design.run();
    const double run = Seconds(start);
    start = std::chrono::steady_clock::now();
    design.proposeSimultaneity(anlage);
    const double simultaneity = Seconds(start);
    int32_t stations = 0;
    for (vxNetTeilstrecke* s : anlage->getTeilstrecken())
      stations = std::max(stations, s->getFlux().getConsumerCount(1));
    std::printf("%9d %9lld %9.3f %9.3f %12d%s\n", 2 * r * storeys,
                static_cast<long long>(anlage->getTeilstrecken().GetSize()), run, simultaneity, stations,
                ok ? "" : "  (failed)");
    std::fflush(stdout);
    SetHzNetwork(nullptr);
  }
  return 0;
}
