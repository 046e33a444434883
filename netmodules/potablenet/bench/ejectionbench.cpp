// Benchmark of the ejection-time simulation (run by hand): a 30 m chain of ten 3 m pipes at
// 0.5 m/s with heat loss, cut into 0.1 m cells, advanced from the cold initial field for twice its
// transit time as the ejection check does it; the fastest of 20 runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "demand/Ausstosszeit.h"

int main() {
  using Clock = std::chrono::steady_clock;
  std::vector<CPipe> chain(10);
  for (CPipe& p : chain) {
    p.length = 3.0;
    p.v = 0.5;
    p.a = 1.6e-7;
    p.k = 7e-4;
    p.ambient = 20.0;
  }
  const int nodes = AusstosszeitBerechnung::discretise(chain, 0.1);
  const double dt = chain.front().cellTime;
  const double transit = 30.0 / 0.5;
  double fastest = 1e9, tap = 0.0;
  long steps = 0;
  for (int run = 0; run < 20; ++run) {
    std::vector<TEMPFIELD> field(static_cast<size_t>(nodes), TEMPFIELD{20.0, 20.0});
    field[0] = {60.0, 60.0};
    const auto start = Clock::now();
    steps = 0;
    for (double t = 0.0; t <= 2.0 * transit; t += dt, ++steps)
      AusstosszeitBerechnung::advance(field, chain, dt, 60.0, 20.0);
    fastest = std::min(fastest, std::chrono::duration<double>(Clock::now() - start).count());
    tap = field.back().current;
  }
  std::printf("30 m chain, %d nodes, %ld steps of %.3f s: %.3f ms (fastest of 20), tap %.2f °C\n", nodes, steps, dt,
              fastest * 1e3, tap);
  return 0;
}
