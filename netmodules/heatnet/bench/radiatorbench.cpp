// Benchmark of the radiators' valve design (run by hand): designValves over radiators balanced
// at both valves (the pair search over both valves' settings) and single-pipe radiators, on the
// shipped valve catalogue; the drinking-water thermostatic search in the same run as reference.
// Five passes each, best and slowest printed. Argument: radiator count (50,000).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include <vdiparts/HzArmaturContainer.h>

#include "heatnet/HzKonfiguration.h"
#include "netmodel/HzHeizkoerper.h"

namespace {

using Clock = std::chrono::steady_clock;

// The callable is timed as a whole, so its loop over the items is part of the time per item.
template <class F>
void Passes(const char* what, int count, F&& run) {
  double best = 1e30, slowest = 0.0;
  for (int pass = 0; pass < 5; ++pass) {
    const auto start = Clock::now();
    run();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    best = std::min(best, ms);
    slowest = std::max(slowest, ms);
  }
  std::printf("%-40s %8d  best %9.2f ms  slowest %9.2f ms  (%.1f ns each)\n", what, count, best, slowest,
              best * 1e6 / count);
}

// Each id becomes a new model with nothing but its catalogue id set here. Taking the base class
// lets the heating and the drinking-water container share this function.
void Preselect(RnArmaturContainer& c, std::initializer_list<const wchar_t*> ids) {
  for (const wchar_t* id : ids) {
    auto* m = new vxVDIArmaturen::vxArmaturenModell;
    m->setKatalogId(id);
    c.addGlobal(m);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 50000;
  CHzKonfiguration config;
  config.searchCombination = 1;  // balancing at both valves: the pair search
  config.valveSettingMode = 1;
  config.balanceAfterCalculation = 1;
  // Registers the address of a local object, so it is deregistered at the end, before config goes
  // out of scope.
  SetHzKonfiguration(&config);
  HzArmaturContainer& hz = HzArmaturContainer::instance();
  // A result of 0 ends the run here, before any radiator is built.
  if (hz.loadKatalog(VX_VALVE_DIR) == 0) {
    std::fprintf(stderr, "no valve catalogue in %s\n", VX_VALVE_DIR);
    return 1;
  }
  Preselect(hz, {L"THKV-N", L"RLV-N", L"EAV-N"});

  std::mt19937 random(94);
  std::uniform_real_distribution<double> flow(0.01, 0.25), dp(2000, 20000);
  std::vector<std::unique_ptr<HzHeizkoerper>> radiators;
  radiators.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    auto r = std::make_unique<HzHeizkoerper>(CString());
    r->dimension.DN = 15;
    CHzDruckverlustDaten& d = r->getOwnDruckverlustDaten();
    d.density = 977.8f;
    d.crossSection = 1e-4f;
    // Flow per hour divided by 3600 and by the cross-section set above: 0.18 m³/h through 1e-4 m²
    // gives 0.5 m/s. A change to the cross-section has to be made in both places.
    d.velocity = static_cast<float>(flow(random) / 3600.0 / 1e-4);
    // Radiators 2, 5, 8 and so on are single-pipe, a third of the list.
    r->designHeating.singlePipe = i % 3 == 2;
    r->setDesignPressureDifference(dp(random));
    r->setPresetValue(1000, 0);
    radiators.push_back(std::move(r));
  }
  int twoPipe = 0, paired = 0;
  for (const auto& r : radiators) {
    // One untimed design of each radiator supplies the counts; the timed passes then repeat the
    // design on radiators that already carry a result.
    r->designValves();
    if (!r->designHeating.singlePipe) {
      ++twoPipe;
      // A pair counts only when both settings are 0 or above; a negative setting at either valve
      // leaves it out.
      if (r->getThermostaticValve().nEinstellung >= 0 && r->getReturnValve().nEinstellung >= 0) ++paired;
    }
  }
  std::printf("two-pipe radiators %d, both valves preset %d, single-pipe %d\n", twoPipe, paired, count - twoPipe);
  Passes("HzHeizkoerper::designValves", count, [&] {
    for (const auto& r : radiators) r->designValves();
  });

  TwArmaturContainer& tw = TwArmaturContainer::instance();
  tw.loadKatalog(VX_VALVE_DIR);
  Preselect(tw, {L"TZV"});
  std::vector<double> kvs(static_cast<size_t>(count));
  // Drawn ahead of the timing, so the random numbers cost nothing there. The values run from 0.04
  // to 1.0.
  for (double& kv : kvs) kv = flow(random) * 4.0;
  int found = 0;
  Passes("TwArmaturContainer::findGlobalThermoDrossel", count, [&] {
    // Reset in each pass, so the number printed below is that of one pass and not five times as
    // high.
    found = 0;
    for (double kv : kvs) {
      // A fresh reference and fresh set values for each search keep one result from leaking into
      // the next.
      ARMATUR ref;
      ref.nDN = 15;
      double soll = 0, soll2 = 0;
      found += tw.findGlobalThermoDrossel(kv, 57.0, soll, soll2, ref, false) ? 1 : 0;
    }
  });
  std::printf("drinking-water searches that found a valve: %d\n", found);
  // Clears the registered pointer while config still exists.
  SetHzKonfiguration(nullptr);
  return 0;
}
