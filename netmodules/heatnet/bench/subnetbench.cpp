// Benchmark of the sub-network outlet's calculation (run by hand): the pressure loss of concrete-core
// module pipes at varied mass flows and temperatures, with the friction factor alone for the same
// flows as the reference; and controller curves of 50 lines read, expanded, sorted and read at a
// set value, with copying the lines as the reference; five passes each, the best and the slowest
// printed. Arguments: loss count (100,000), curve count (10,000).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "netmodel/CHzMediumManager.h"
#include "netmodel/HzFriction.h"
#include "netmodel/HzStationCurves.h"
#include "netmodel/HzStrangausgang.h"

namespace {

using Clock = std::chrono::steady_clock;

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
  std::printf("%-34s %8d  best %9.2f ms  slowest %9.2f ms  (%.1f ns each)\n", what, count, best, slowest,
              best * 1e6 / count);
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
  if (!CHzMediumManager::instance().getGlobalMedium().LoadMedium(CString(VX_WATER_FILE))) {
    std::fprintf(stderr, "water table not read: %s\n", VX_WATER_FILE);
    return 1;
  }
  CHzBkModulDaten module;
  module.rohrlaenge = 100.0;
  module.innendurchmesser = 17.0;
  module.rauheit = 0.007;
  std::vector<double> flows(count), supplies(count);
  for (int i = 0; i < count; ++i) {
    flows[i] = 20.0 + (i % 400) * 0.5;      // 20 ... 219.5 kg/h
    supplies[i] = 303.15 + (i % 25) * 0.4;  // 30 ... 39.6 °C
  }
  volatile double sink = 0.0;
  Passes("concrete-core losses", count, [&] {
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
      sum += CalcBkModulPressureLoss(-1, flows[i], supplies[i], supplies[i] - 5.0, module);
    sink = sum;
  });
  Passes("reference: friction factors", count, [&] {
    double sum = 0.0;
    for (int i = 0; i < count; ++i) {
      const double w = flows[i] / 3600.0 / (0.017 * 0.017 * 3.14159265358979 / 4.0 * 995.0);
      sum += CalcHzFrictionFactor(0.017 * w / 0.757e-6, 17.0, 0.007);
    }
    sink = sum;
  });
  // 50 setting lines (settings 1 ... 50 at 20 ... 510 mbar, every second with a step of 0.5 to the
  // next) and 50 kv lines per curve.
  const int curves = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10000;
  CStringList settingLines, kvLines;
  for (int k = 0; k < 50; ++k) {
    CString line;
    line.Format(L"%d:%d:%d:%d:%s:Umdr", k, 20 + 10 * k, k + 1, k + 1, k % 2 ? L"0" : L"0.5");
    settingLines.AddTail(line);
    line.Format(L"%d:%.2f:0:%d", k, 0.1 + 0.05 * k, -40 + 2 * k);
    kvLines.AddTail(line);
  }
  Passes("controller curves, 50 lines", curves, [&] {
    double sum = 0.0;
    for (int i = 0; i < curves; ++i) {
      vxVDIArmaturen::CKurve read, settings, kv;
      ReadDpSettingCurve(settingLines, read);
      ExpandSettingCurve(read, settings);
      settings.SortbyY(true, true);
      read.removeData();
      ReadPDeviationCurve(kvLines, read);
      ExpandSettingCurve(read, kv);
      kv.SortbyX(true);
      sum += GetControllerSettingKv(settings, kv, 5000.0 + (i % 400) * 10.0);
    }
    sink = sum;
  });
  Passes("reference: copying the lines", curves, [&] {
    double sum = 0.0;
    for (int i = 0; i < curves; ++i) {
      CStringList a, b;
      for (POSITION p = settingLines.GetHeadPosition(); p;) a.AddTail(settingLines.GetNext(p));
      for (POSITION p = kvLines.GetHeadPosition(); p;) b.AddTail(kvLines.GetNext(p));
      sum += static_cast<double>(a.GetCount() + b.GetCount());
    }
    sink = sum;
  });
  (void)sink;
  return 0;
}
