// Random numbers evenly spread over a range.
#include "corebase/Random.h"

#include <algorithm>
#include <cmath>
#include <utility>

vxRandom::vxRandom() : m_engine(std::random_device{}()) {}
vxRandom::vxRandom(uint32_t seed) : m_engine(seed) {}

// The array is emptied first, so a refused call leaves it empty. A span that overflows is refused
// too, such as -1e308 to 1e308.
bool vxRandom::generateRndNumbers(CArray<double, double>& values, int count, double low, double high) {
  values.RemoveAll();
  if (count < 1 || !std::isfinite(low) || !std::isfinite(high) || !std::isfinite(high - low)) return false;
  if (low > high) std::swap(low, high);
  values.SetSize(count);
  // The distribution leaves out its upper bound; one step beyond high makes high itself reachable,
  // and std::min cuts off anything above.
  std::uniform_real_distribution<double> spread(low, std::nextafter(high, HUGE_VAL));
  for (int i = 0; i < count; ++i) values[i] = low == high ? low : std::min(spread(m_engine), high);
  return true;
}
