// Whole numbers taken from outside input (catalogue files, drawing data,
// settings): a floating-point value becomes an integer only when it is
// finite, whole and within the range asked for (by default the integer
// type's own range). Anything else is refused, never cast: a cast of a
// value outside the type's range is undefined.
#pragma once

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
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

// Real numbers from outside input: a text becomes a number only as a whole
// (white space around it aside), written with a decimal point whatever the
// locale, finite and within the rule; a value already read passes the same
// rule. A refusal says why, and Refusal() gives the one text a report shows.
namespace vxNumber {

// The range a value must lie in: [lo, hi], or (lo, hi] when lo is open.
struct Rule {
  double lo = -std::numeric_limits<double>::max();
  double hi = std::numeric_limits<double>::max();
  bool loOpen = false;

  // Any finite number.
  static Rule Any() { return Rule{}; }
  // Above 0 and at most hi (a quantity that must be there).
  static Rule Positive(double hi = std::numeric_limits<double>::max()) { return Rule{0.0, hi, true}; }
  // 0 or above and at most hi.
  static Rule NonNegative(double hi = std::numeric_limits<double>::max()) { return Rule{0.0, hi, false}; }
  // From lo to hi, both included.
  static Rule Within(double lo, double hi) { return Rule{lo, hi, false}; }
};

namespace detail {

inline std::wstring Shown(double v) {
  if (std::isnan(v)) return L"nan";
  if (std::isinf(v)) return v < 0 ? L"-inf" : L"inf";
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::wstring(buf, r.ptr);
}

inline bool IsSpace(wchar_t c) {
  return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\f';
}

}  // namespace detail

// Whether the value is finite and within the rule; why (when given) says
// what is wrong otherwise.
inline bool Check(double value, const Rule& rule, std::wstring* why = nullptr) {
  const auto say = [why](std::wstring text) {
    if (why) *why = std::move(text);
    return false;
  };
  if (!std::isfinite(value)) return say(L"not a finite number");
  if (rule.loOpen ? !(value > rule.lo) : !(value >= rule.lo)) {
    if (rule.loOpen && rule.lo == 0.0) return say(L"must be above 0");
    return say((rule.loOpen ? L"must be above " : L"must be at least ") + detail::Shown(rule.lo));
  }
  if (!(value <= rule.hi)) return say(L"must be at most " + detail::Shown(rule.hi));
  return true;
}

// The number of the whole text (white space around it allowed); false (out
// unchanged) when the text is empty, holds anything else (a decimal comma, a
// unit, a second number), is not finite or breaks the rule.
// A NUL inside a counted text is refused like any other character.
template <class Char>
bool ParseText(std::basic_string_view<Char> text, double& out, const Rule& rule, std::wstring* why) {
  const auto say = [why](const wchar_t* text) {
    if (why) *why = text;
    return false;
  };
  std::string narrow;
  size_t i = 0;
  while (i < text.size() && detail::IsSpace(static_cast<wchar_t>(text[i]))) ++i;
  for (; i < text.size(); ++i) {
    const auto c = static_cast<std::make_unsigned_t<Char>>(text[i]);
    if (c == 0) return say(L"holds a NUL character");
    if (c >= 0x80) return say(L"not a number");
    narrow.push_back(static_cast<char>(c));
  }
  while (!narrow.empty() && detail::IsSpace(static_cast<wchar_t>(narrow.back()))) narrow.pop_back();
  if (narrow.empty()) return say(L"no value");
  // from_chars takes no '+' sign; one is allowed before a digit or point.
  size_t start = 0;
  if (narrow[0] == '+' && narrow.size() > 1 && narrow[1] != '-' && narrow[1] != '+') start = 1;
  double v = 0.0;
  const char* first = narrow.data() + start;
  const char* last = narrow.data() + narrow.size();
  const auto r = std::from_chars(first, last, v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) return say(L"not a finite number");
  if (r.ec != std::errc() || r.ptr != last) {
    if (narrow.find(',') != std::string::npos) return say(L"a decimal comma (a decimal point is needed)");
    return say(L"not a number");
  }
  if (!Check(v, rule, why)) return false;
  out = v;
  return true;
}

inline bool Parse(const wchar_t* text, double& out, const Rule& rule = Rule::Any(), std::wstring* why = nullptr) {
  return ParseText(std::wstring_view(text ? text : L""), out, rule, why);
}
// A counted text (a CString's buffer and length).
inline bool Parse(std::wstring_view text, double& out, const Rule& rule = Rule::Any(), std::wstring* why = nullptr) {
  return ParseText(text, out, rule, why);
}
// The same for narrow text (XML attributes, byte files): ASCII only.
inline bool Parse(const char* text, double& out, const Rule& rule = Rule::Any(), std::wstring* why = nullptr) {
  return ParseText(std::string_view(text ? text : ""), out, rule, why);
}

// A value as a refusal shows it: the shortest text that reads back to it, nan and inf by name.
inline std::wstring Shown(double value) { return detail::Shown(value); }

// The one report text of a refused value: where it came from (file or
// element), the field, the value as found and why it was refused.
inline std::wstring Refusal(const std::wstring& where, const std::wstring& field, const std::wstring& value,
                            const std::wstring& why) {
  std::wstring text = where;
  if (!text.empty()) text += L": ";
  text += field + L" = \"" + value + L"\" refused";
  if (!why.empty()) text += L" (" + why + L")";
  return text;
}
// The same for a value already read as a number.
inline std::wstring Refusal(const std::wstring& where, const std::wstring& field, double value,
                            const std::wstring& why) {
  return Refusal(where, field, detail::Shown(value), why);
}

}  // namespace vxNumber
