// Benchmark of the sub-network outlet's calculation (run by hand): the pressure loss of concrete-core
// module pipes at varied mass flows and temperatures, with the friction factor alone for the same
// flows as the reference; five passes each, the best and the slowest printed.
// Argument: loss count (100,000).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "netmodel/CHzMediumManager.h"
#include "netmodel/HzFriction.h"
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
  (void)sink;
  return 0;
}
