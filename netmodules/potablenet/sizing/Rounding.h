// The rounding of the calculation and its checks.
#pragma once

#include <cmath>

// floor(x · 10ⁿ + 0.5) / 10ⁿ: halves upwards.
inline double RoundToDecimals(double x, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::floor(x * scale + 0.5) / scale;
}
