// Benchmark of the heating calculation (run by hand): the riser building of the design benchmark
// (a generator at 70/55 °C, a manifold and R risers of S storeys with two radiators of 1500 W per
// storey, pipes stepping through a steel table), built in memory; times the steps of the
// calculation of one installation: design, sizing (with one size per drawn pipe and the end
// parts' minimum sizes), passes, heat losses and water volume, worst path, balancing, checks and
// summary (with the valve overview). Arguments: storeys (100), then riser counts (50 200 800).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

#include "../tests/TopologyNet.h"
#include "heatnet/HzKonfiguration.h"
#include "netmodel/CHzAuslegung.h"
#include "netmodel/CHzMediumManager.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzCalculation.h"

namespace {

// The configuration and the medium are set once; then each riser count gets its own net, whose
// installation is handed to a new network and taken through the calculation, one slot of t per
// group of steps. BenchPart answers in code what the calculation asks of generators, radiators and
// pipes, and Builder creates and connects these parts. The groups share one installation and run
// in a fixed order, so later ones find the state left by earlier ones.
double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The two tables are read with the same row: row 2 is bore 27.2 with size 25. A new size needs an
// entry in both, in ascending order, and a higher limit in increaseDimension.
constexpr double kBores[] = {16.0, 21.6, 27.2, 35.9, 41.8, 53.0, 68.8, 80.8, 105.3};
constexpr int16_t kSizes[] = {15, 20, 25, 32, 40, 50, 65, 80, 100};

class BenchPart : public topotest::Part {
 public:
  BenchPart(int32_t type, const CString& id) : Part(type, id) {}
  bool getTemperatures(CHzTemperaturPaar& p) const override {
    // The values are 70 °C and 55 °C in kelvin. They are written for every part, but only a
    // generator returns true and so declares them valid.
    p.supply = 343.15;
    p.ret = 328.15;
    return getTypeCode() == HZ_ERZEUGER;
  }
  bool getPartialFlux(HzFlux::HzPartialFlux& part) const override {
    if (getTypeCode() != HZ_HEIZKOERPER) return false;
    part = HzFlux::HzPartialFlux();
    part.kind = 0;
    part.consumerCount = 1;
    part.heatFlow100 = part.heatFlowGlz = part.maxHeatFlow = 1500.0;
    // The 15 is the spread between the two temperatures above, so each radiator gets 1500 / 62790,
    // about 0.0239. Full, Glz and maximum values are equal.
    part.massFlow100 = part.massFlowGlz = part.maxMassFlow = 1500.0 / (4186.0 * 15.0);
    return true;
  }
  int16_t fitDimension() override { return step(0); }
  // Sizing climbs one row per call from the row 0 set by fitDimension. At row 8 the table is
  // exhausted and -1 is returned, the same answer a part that is not a pipe gives through step.
  int16_t increaseDimension() override { return row + 1 < 9 ? step(row + 1) : -1; }
  int16_t assignDimension() override { return 0; }
  void prepareCalculation(vxNetTeilstrecke* section) override {
    if (!isRohr() || !section) return;
    CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
    r.length = static_cast<float>(length);
    // The section's gradient must already be known here: a gradient of 50 over 3 m gives 150.
    // Parts other than pipes, and calls without a section, change nothing.
    r.pipeFrictionLoss = section->getDruckverlustDaten().pressureGradient * r.length;
  }
  // The index must lie in 0 to 8; both callers keep to that. The chosen row is remembered, since
  // the next increase starts from it.
  int16_t step(int to) {
    if (!isRohr()) return -1;
    row = to;
    CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
    r.DN = kSizes[row];
    r.innerDiameter = static_cast<float>(kBores[row]);
    // The bore is turned from millimetres into metres before squaring, so 16.0 gives about
    // 0.000201 square metres.
    r.crossSection = static_cast<float>(std::numbers::pi / 4.0 * std::pow(kBores[row] * 0.001, 2));
    r.roughness = 0.045f;
    return 0;
  }
  int row = 0;
};

struct Builder {
  topotest::Net& net;
  BenchPart* add(int32_t type, int connections, int side = -1, double length = 0.0) {
    CString id;
    // The identifier is the running part count in hexadecimal from 100: the first part is 100, the
    // eleventh 10A. It stays unique as long as parts are only appended.
    id.Format(L"%X", static_cast<unsigned>(net.parts.size() + 0x100));
    auto p = std::make_unique<BenchPart>(type, id);
    for (int k = 0; k < connections; ++k) p->addAnschluss(new vxNetAnschluss);
    p->setMediumSide(side);
    p->length = length;
    // The installation's lists hold plain pointers while net.parts takes ownership below. Moving
    // the unique_ptr does not move the part, so the pointers stay valid.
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
  // One connection per riser and one for the generator pipe: 50 risers need 51.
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
      // Return chains are written in flow direction, from the upper tee down to the one below, the
      // reverse of the supply chains.
      Net::chain(tr, {b.pipe(0, 3.0)}, belowR);
      BenchPart* fs = b.add(HZ_TSTUECK, 3);
      BenchPart* fr = b.add(HZ_TSTUECK, 3);
      Net::chain(ts, {b.pipe(1, 1.0)}, fs);
      Net::chain(fr, {b.pipe(0, 1.0)}, tr);
      for (int k = 0; k < 2; ++k) {
        BenchPart* rad = b.add(HZ_HEIZKOERPER, 2);
        rad->setLinked(true);
        // The connecting pipes are 2 m for the first radiator and 3 m for the second, so the two
        // flow paths of a storey differ in length.
        Net::chain(fs, {b.pipe(1, 2.0 + k), rad, b.pipe(0, 2.0 + k)}, fr);
      }
      // The next storey hangs on this storey's riser tees, which is what makes the riser grow
      // upwards.
      belowS = ts;
      belowR = tr;
    }
    // The top tees still have a free connection, closed here by a short pipe and an end part on
    // each side.
    Net::chain(belowS, {b.pipe(1, 0.5)}, b.add(HZ_ENDBAUTEIL, 1));
    Net::chain(belowR, {b.pipe(0, 0.5)}, b.add(HZ_ENDBAUTEIL, 1));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int storeys = argc > 1 ? std::atoi(argv[1]) : 100;
  std::vector<int> risers;
  for (int i = 2; i < argc; ++i) risers.push_back(std::atoi(argv[i]));
  if (risers.empty()) risers = {50, 200, 800};
  CHzKonfiguration config;
  config.calcMode = 3;
  // The global setting points to a local object, so it is reset to null before main returns.
  SetHzKonfiguration(&config);
  CHzMediumManager::instance().getGlobalMedium().LoadMedium(CString(VX_WATER_FILE));
  std::printf("%9s %9s %8s %8s %8s %8s %8s %8s %8s %8s\n", "radiators", "sections", "design", "sizing", "passes",
              "heatloss", "worst", "balance", "checks", "summary");
  for (int r : risers) {
    topotest::Net net;
    Build(net, r, storeys);
    SetHzNetwork(std::make_unique<CHzRodevuze>());
    // If the topology fails, the installation has not been released and stays with net; the
    // network is removed and the next riser count goes on.
    if (!topotest::BuildTopology(*net.anlage)) {
      std::printf("%9d topology failed\n", 2 * r * storeys);
      SetHzNetwork(nullptr);
      continue;
    }
    // From here the installation belongs to the network, while its parts remain in net.parts.
    vxNetAnlage* a = net.anlage.release();
    GetHzNetwork()->addAnlage(a);
    GetHzNetwork()->setCurrentAnlage(a);
    double t[8] = {};
    auto start = std::chrono::steady_clock::now();
    CHzAuslegung design;
    design.run();
    t[0] = Seconds(start);
    start = std::chrono::steady_clock::now();
    DimensionSections(a);
    UnifyVirtualPipeDimensions(a);
    ApplyFallingDimensioning(a);
    AssignMinimumDimensions(a);
    t[1] = Seconds(start);
    start = std::chrono::steady_clock::now();
    a->runCheckPasses();
    a->prepareCalculation();
    t[2] = Seconds(start);
    start = std::chrono::steady_clock::now();
    // This is a reference into the installation, so the heat losses collected here are still there
    // when the summary is written from the same object.
    HzBerechnungsStatistik& statistics = a->getCalculationStatistics();
    CalculatePipeHeatLosses(a, statistics.heatLosses);
    CalculateSupplyTemperatureDrop(a);
    DistributeExpansionVolume(a);
    t[3] = Seconds(start);
    start = std::chrono::steady_clock::now();
    for (vxHzIndependSection* part : a->getIndependSections()) FindWorstFlowPath(part);
    t[4] = Seconds(start);
    start = std::chrono::steady_clock::now();
    for (vxHzIndependSection* part : a->getIndependSections()) part->balance();
    t[5] = Seconds(start);
    start = std::chrono::steady_clock::now();
    CheckAnlageAfterCalculation(a);
    t[6] = Seconds(start);
    start = std::chrono::steady_clock::now();
    CollectCalculationStatistics(a, statistics);
    WriteResultSummary(a, statistics);
    t[7] = Seconds(start);
    std::printf("%9d %9lld %8.3f %8.3f %8.3f %8.3f %8.3f %8.3f %8.3f %8.3f\n", 2 * r * storeys,
                static_cast<long long>(a->getTeilstrecken().GetSize()), t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7]);
    std::fflush(stdout);
    // The network goes before net is destroyed at the end of the pass, because its installation
    // still points to the parts net owns.
    SetHzNetwork(nullptr);
  }
  SetHzKonfiguration(nullptr);
  CHzMediumManager::instance().clear();
  return 0;
}
