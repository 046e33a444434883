// The checked conversion of numbers from outside input.
#include "corebase/CheckedNumber.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <string>

namespace vxNumber {

std::wstring Shown(double value) {
  if (std::isnan(value)) return L"nan";
  if (std::isinf(value)) return value < 0 ? L"-inf" : L"inf";
  // The shortest text that reads back to the value, with a decimal point whatever the locale.
  char text[40];
  const auto done = std::to_chars(text, text + sizeof text, value);
  return std::wstring(text, done.ptr);
}

bool Check(double value, const Rule& rule, std::wstring* why) {
  std::wstring reason;
  if (!std::isfinite(value))
    reason = L"ist keine endliche Zahl";
  else if (rule.positive && value <= 0.0)
    reason = L"muss größer als 0 sein";
  else if (value < rule.lo || value > rule.hi)
    reason = L"liegt außerhalb " + Shown(rule.lo) + L" … " + Shown(rule.hi);
  if (reason.empty()) return true;
  if (why) *why = reason;
  return false;
}

namespace {

// The number of a whole text in the "C" notation ([sign] digits [. digits] [e [sign] digits], nan and
// inf by name, which Check then refuses); a number beyond the type's range reads as infinite.
bool ParseWhole(const std::wstring& text, double& value) {
  size_t begin = 0, end = text.size();
  while (begin < end && std::iswspace(text[begin])) ++begin;
  while (end > begin && std::iswspace(text[end - 1])) --end;
  std::string narrow;
  for (size_t i = begin; i < end; ++i) {
    if (text[i] > 0x7f) return false;
    narrow += static_cast<char>(text[i]);
  }
  bool negative = false;
  size_t at = 0;
  if (at < narrow.size() && (narrow[at] == '+' || narrow[at] == '-')) negative = narrow[at++] == '-';
  if (at == narrow.size() || narrow[at] == '+' || narrow[at] == '-') return false;
  double v = 0;
  const char* first = narrow.data() + at;
  const char* last = narrow.data() + narrow.size();
  const auto [stop, error] = std::from_chars(first, last, v);
  if (stop != last) return false;
  if (error == std::errc::result_out_of_range) {
    // Too large or too small in magnitude: the sign of an overflow is kept, an underflow is 0.
    bool large = false;
    for (const char* c = first; c < last && *c != 'e' && *c != 'E'; ++c)
      if (*c >= '1' && *c <= '9') large = true;
    const char* e = std::find_if(first, last, [](char c) { return c == 'e' || c == 'E'; });
    if (e != last && e + 1 < last && e[1] == '-') large = false;
    v = large ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (error != std::errc()) {
    return false;
  }
  value = negative ? -v : v;
  return true;
}

}  // namespace

bool Parse(const wchar_t* text, double& out, const Rule& rule, std::wstring* why) {
  double v = 0;
  if (!text || !ParseWhole(text, v)) {
    if (why) *why = text && *text ? L"ist keine Zahl" : L"fehlt";
    return false;
  }
  if (!Check(v, rule, why)) return false;
  out = v;
  return true;
}

bool Parse(const char* text, double& out, const Rule& rule, std::wstring* why) {
  std::wstring wide;
  if (text)
    for (const char* c = text; *c; ++c) wide += static_cast<wchar_t>(static_cast<unsigned char>(*c));
  return Parse(text ? wide.c_str() : nullptr, out, rule, why);
}

std::wstring Refusal(const std::wstring& where, const std::wstring& field, const std::wstring& value,
                     const std::wstring& why) {
  std::wstring text;
  if (!where.empty()) text = where + L": ";
  text += field + L" = \"" + value + L"\" " + why;
  return text;
}

}  // namespace vxNumber
