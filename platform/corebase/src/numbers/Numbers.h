// Numbers read from text the way atoi/atof do (leading blanks skipped, the
// leading number taken, 0 when there is none), always with a decimal point.
#pragma once

#include <charconv>
#include <string>

namespace cbnum {

inline std::string LeadingAscii(const wchar_t* s) {
  std::string a;
  if (!s) return a;
  while (*s == L' ' || *s == L'\t' || *s == L'\r' || *s == L'\n') ++s;
  for (; *s && *s < 0x80; ++s) a += static_cast<char>(*s);
  return a;
}

// True when the text begins with a number.
inline bool ParseInt(const wchar_t* s, long long& out) {
  std::string a = LeadingAscii(s);
  const char* b = a.c_str();
  const char* e = b + a.size();
  if (b != e && *b == '+') ++b;
  long long v = 0;
  auto r = std::from_chars(b, e, v);
  if (r.ec != std::errc()) return false;
  out = v;
  return true;
}

inline bool ParseDouble(const wchar_t* s, double& out) {
  std::string a = LeadingAscii(s);
  const char* b = a.c_str();
  const char* e = b + a.size();
  if (b != e && *b == '+') ++b;
  double v = 0;
  auto r = std::from_chars(b, e, v);
  if (r.ec != std::errc()) return false;
  out = v;
  return true;
}

inline int ToInt(const wchar_t* s, int def = 0) {
  long long v;
  if (!ParseInt(s, v)) return def;
  if (v > 2147483647LL) v = 2147483647LL;
  if (v < -2147483648LL) v = -2147483648LL;
  return static_cast<int>(v);
}

inline double ToDouble(const wchar_t* s, double def = 0.0) {
  double v;
  return ParseDouble(s, v) ? v : def;
}

}  // namespace cbnum
