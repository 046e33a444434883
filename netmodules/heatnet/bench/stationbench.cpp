// Benchmark of apartment stations (run by hand): stations whose controller has curves of 40
// settings, each joined to four sections; one pass loads the station data (the two curves built),
// prepares the sections, hands the pressure to throttle and chooses the setting (the balancing's
// calls), and reads the setting text. Five passes, the best and the slowest printed; as the
// reference the same passes over stations with a fixed controller range and no curves.
// Argument: station count (10,000).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "heatnet/HzKonfiguration.h"
#include "netmodel/HzFlatstation.h"
#include "netmodel/HzRohr.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

using Clock = std::chrono::steady_clock;

struct BenchStation {
  BenchStation() : s(L"S") {
    const int sides[] = {1, 0, 1, 0}, marks[] = {0, 1, 1, 0};
    for (int i = 0; i < 4; ++i) {
      pipes.push_back(std::make_unique<HzRohr>(CString()));
      sections.push_back(std::make_unique<vxNetTeilstrecke>());
      sections.back()->setMediumSide(sides[i]);
      sections.back()->setKind(sides[i] == 1 ? kHzLineMain : kHzLineBranch);
      pipes.back()->setTeilstrecke(sections.back().get());
      auto* c = new vxNetAnschluss;
      c->position = {static_cast<double>(i), 0.0, 0.0};
      c->connected = pipes.back().get();
      c->flowDirection = marks[i];
      s.addAnschluss(c);
    }
  }
  std::vector<std::unique_ptr<HzRohr>> pipes;
  std::vector<std::unique_ptr<vxNetTeilstrecke>> sections;
  HzFlatstation s;
};

std::unique_ptr<WOHNUNGSSTATION_DATEN> StationData(bool curves) {
  auto d = std::make_unique<WOHNUNGSSTATION_DATEN>();
  d->version = 3;
  d->hzDpSekMin = 5000.0;
  d->hzDpSekMax = 30000.0;
  if (!curves) return d;
  CString line;
  for (int i = 1; i <= 40; ++i) {
    line.Format(L"DPSET:%d:%d:%d:0:Stufe", 40 + 10 * i, i, i);
    d->dpSettings.AddTail(line);
    line.Format(L"KVSET:%.3f:0:%d", 2.0 - 0.045 * i, i - 20);
    d->kvSettings.AddTail(line);
  }
  return d;
}

double Pass(std::vector<std::unique_ptr<BenchStation>>& stations, bool curves, CHzKonfiguration& config) {
  const auto start = Clock::now();
  double sum = 0.0;
  CString text;
  for (size_t k = 0; k < stations.size(); ++k) {
    HzFlatstation& s = stations[k]->s;
    s.setStationsDaten(StationData(curves));
    s.sollDifferenzdruck = 5000.0 + static_cast<double>(k % 250) * 100.0;
    s.prepareArmaturTeilstrecken();
    config.balancingInProgress = 1;
    s.setDesignPressureDifference(2000.0 + static_cast<double>(k % 97) * 50.0);
    s.checkArrangement();
    config.balancingInProgress = 0;
    s.checkArrangement();
    s.getSettingText(text);
    sum += s.kvEinstellung + text.GetLength();
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (sum < 0.0) std::printf("?");
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
  CHzKonfiguration config;
  SetHzKonfiguration(&config);
  std::vector<std::unique_ptr<BenchStation>> stations;
  for (int i = 0; i < count; ++i) stations.push_back(std::make_unique<BenchStation>());
  for (bool curves : {true, false}) {
    double best = 1e30, slowest = 0.0;
    for (int pass = 0; pass < 5; ++pass) {
      const double s = Pass(stations, curves, config);
      best = std::min(best, s);
      slowest = std::max(slowest, s);
    }
    std::printf("%-44s %8d  best %8.3f ms  slowest %8.3f ms  (%.0f ns each)\n",
                curves ? "stations, controller curves of 40 settings" : "stations, controller range (reference)", count,
                best * 1e3, slowest * 1e3, best * 1e9 / count);
  }
  stations.clear();
  SetHzKonfiguration(nullptr);
  return 0;
}
