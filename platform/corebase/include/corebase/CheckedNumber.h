// Whole numbers taken from outside input (catalogue files, drawing data,
// settings): a floating-point value becomes an integer only when it is
// finite, whole and within the range asked for (by default the integer
// type's own range). Anything else is refused, never cast: a cast of a
// value outside the type's range is undefined.
//
// Numbers from outside input in general go through Parse or Check: the
// whole text is the number (decimal point, whatever the locale), it is
// finite and within the rule of its field; a refused value is told by
// Refusal, which names where it came from, the field and the value.
#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

#ifndef CB_API
#define CB_API __attribute__((visibility("default")))
#endif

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

// What a number of a field must be: finite always, and within [lo, hi];
// `positive` excludes zero at the lower end (lo is then 0).
struct Rule {
  double lo = -std::numeric_limits<double>::max();
  double hi = std::numeric_limits<double>::max();
  bool positive = false;

  static Rule Any() { return {}; }
  static Rule Positive(double hi = std::numeric_limits<double>::max()) { return {0.0, hi, true}; }
  static Rule NonNegative(double hi = std::numeric_limits<double>::max()) { return {0.0, hi, false}; }
  static Rule Within(double lo, double hi) { return {lo, hi, false}; }
};

// True when the value keeps the rule; else false with the reason in `why`
// (when given), such as "nicht endlich" or "außerhalb 0 … 100".
CB_API bool Check(double value, const Rule& rule, std::wstring* why = nullptr);

// The whole text as a number (leading and trailing blanks allowed, a
// decimal point, no comma, no unit) that keeps the rule; false (out
// unchanged) with the reason in `why` otherwise.
CB_API bool Parse(const wchar_t* text, double& out, const Rule& rule = Rule::Any(), std::wstring* why = nullptr);
CB_API bool Parse(const char* text, double& out, const Rule& rule = Rule::Any(), std::wstring* why = nullptr);

// The report of a refused value: `<where>: <field> = "<value>" <why>`, where
// names the file or the element (handle, block), field the key or column.
CB_API std::wstring Refusal(const std::wstring& where, const std::wstring& field, const std::wstring& value,
                            const std::wstring& why);

// A value as it is shown in a refusal: up to 17 significant digits, nan
// and inf by name.
CB_API std::wstring Shown(double value);

}  // namespace vxNumber
