// Benchmark of the plant room (run by hand): the sizing of end parts (safety valves and expansion
// vessels, half each, sized and checked) and the design data of heat exchangers between two
// installations; five passes each, the best and the slowest printed. The water of "Wasser.mdd"
// (VX_WATER_FILE names another fluid file). Arguments: end-part count (10,000), coupling count (10,000).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "heatnet/HeatModule.h"
#include "netmodel/CHzMediumManager.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzEndbauteil.h"
#include "netmodel/HzEnthalpieuebertrager.h"
#include "netmodel/HzRohr.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

using Clock = std::chrono::steady_clock;

template <class F>
void Passes(const char* what, int count, F&& run) {
  double best = 1e30, slowest = 0.0;
  for (int pass = 0; pass < 5; ++pass) {
    const auto start = Clock::now();
    run();
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    best = std::min(best, s);
    slowest = std::max(slowest, s);
  }
  std::printf("%-40s %8d  best %8.3f ms  slowest %8.3f ms  (%.0f ns each)\n", what, count, best * 1e3, slowest * 1e3,
              best * 1e9 / count);
}

// A heat exchanger with its four pipes and sections, the secondary path starting at it.
struct BenchExchanger {
  explicit BenchExchanger(int k) : coupling(CString()) {
    coupling.setSubType(HZ_KOPPLUNG_UEBERTRAGER);
    coupling.sekundaerTemperaturen = {343.15, 323.15};
    for (int i = 0; i < 4; ++i) {
      pipes.push_back(std::make_unique<HzRohr>(CString()));
      sections.push_back(std::make_unique<vxNetTeilstrecke>());
      sections.back()->setKind(i % 2 == 0 ? 1 : 0);
      pipes.back()->setTeilstrecke(sections.back().get());
      auto* c = new vxNetAnschluss;
      c->connected = pipes.back().get();
      coupling.addAnschluss(c);
    }
    sections[0]->getFlux().designSupplyTemperature = 353.15;
    sections[0]->getFlux().designReturnTemperature = 333.15;
    HzFlux::HzPartialFlux part;
    part.kind = 0;
    part.heatFlowGlz = 20000.0 + k;
    part.massFlowGlz = 0.24;
    sections[2]->getFlux().addPartialFlux(part);
  }
  HzEnthalpieuebertrager coupling;
  std::vector<std::unique_ptr<HzRohr>> pipes;
  std::vector<std::unique_ptr<vxNetTeilstrecke>> sections;
};

}  // namespace

int main(int argc, char** argv) {
  const int parts = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int couplings = argc > 2 ? std::atoi(argv[2]) : 10000;
  const char* water = std::getenv("VX_WATER_FILE");
#ifdef VX_WATER_FILE_DEFAULT
  if (!water) water = VX_WATER_FILE_DEFAULT;
#endif
  if (water) CHzMediumManager::instance().getGlobalMedium().LoadMedium(CString(water));

  std::vector<std::unique_ptr<HzEndbauteil>> ends;
  for (int i = 0; i < parts; ++i) {
    auto part = std::make_unique<HzEndbauteil>(CString());
    if (i % 2 == 0) {
      part->setSubObject(std::make_unique<CSubSicherheitsventil>());
    } else {
      auto vessel = std::make_unique<CSubAusdehnungsgefaess>();
      vessel->nominalVolumeChosen = i % 4 == 1;
      vessel->nominalVolume = 140.0;
      part->setSubObject(std::move(vessel));
      part->setWaterVolume(0.5 + 0.001 * (i % 500));
    }
    part->setStaticHeight(5.0 + i % 30);
    part->setTemperature(343.15 + i % 40);
    part->setHeatOutput(20000.0 + 100.0 * (i % 2000));
    ends.push_back(std::move(part));
  }
  Passes("calculateSubObject (end parts)", parts, [&] {
    for (auto& p : ends) p->calculateSubObject();
  });

  SetHzNetwork(std::make_unique<CHzRodevuze>());
  std::vector<std::unique_ptr<BenchExchanger>> exchangers;
  auto* primary = new vxNetAnlage;
  GetHzNetwork()->addAnlage(primary);
  for (int k = 0; k < couplings; ++k) {
    exchangers.push_back(std::make_unique<BenchExchanger>(k));
    BenchExchanger& x = *exchangers.back();
    auto* secondary = new vxNetAnlage;
    secondary->getSources().Add(&x.coupling);
    auto* path = new vxNetFliessweg;
    path->addTeilstrecke(x.sections[2].get());
    path->addTeilstrecke(x.sections[3].get());
    x.sections[2]->addBauteil(&x.coupling);
    secondary->addFliessweg(path);
    GetHzNetwork()->addAnlage(secondary);
    primary->getConsumers().Add(&x.coupling);
  }
  // The split of the sections is kept between calculations; the first pass makes it.
  Passes("applyTemperaturModus (heat exchangers)", couplings, [&] {
    for (auto& x : exchangers) x->coupling.applyTemperaturModus(0);
  });
  Passes("  with the sections split anew", couplings, [&] {
    for (auto& x : exchangers) {
      x->coupling.resetCalculation();
      x->coupling.applyTemperaturModus(0);
    }
  });
  SetHzNetwork(nullptr);
  return 0;
}
