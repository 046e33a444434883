// Whole numbers taken from outside input (catalogue files, drawing data,
// settings): a floating-point value becomes an integer only when it is
// finite, whole and within the range asked for (by default the integer
// type's own range). Anything else is refused, never cast: a cast of a
// value outside the type's range is undefined.
#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

namespace vxNumber {

// The value as an integer of type Int in [lo, hi]; false (out unchanged)
// when it is not finite, not whole or outside.
template <class Int>
bool ToInteger(double value, Int& out, Int lo = std::numeric_limits<Int>::min(),
               Int hi = std::numeric_limits<Int>::max()) {
  static_assert(std::is_integral_v<Int>, "an integer type");
  if (!std::isfinite(value) || value != std::floor(value)) return false;
  // The type's limits as doubles: 2^bits - 1 rounds up to 2^bits, so the
  // upper test is exclusive of that power of two.
  constexpr double kTypeMin = static_cast<double>(std::numeric_limits<Int>::min());
  constexpr double kTypeEnd = static_cast<double>(std::numeric_limits<Int>::max() / 2 + 1) * 2.0;
  if (value < kTypeMin || value >= kTypeEnd) return false;
  const Int v = static_cast<Int>(value);
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

// The value rounded to the nearest integer (halves away from zero), under
// the same checks.
template <class Int>
bool RoundToInteger(double value, Int& out, Int lo = std::numeric_limits<Int>::min(),
                    Int hi = std::numeric_limits<Int>::max()) {
  return std::isfinite(value) && ToInteger(std::round(value), out, lo, hi);
}

}  // namespace vxNumber
