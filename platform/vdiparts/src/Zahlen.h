// Numbers in the catalogue texts: written in their shortest form with a
// decimal point, read only when the whole text is a finite number.
#pragma once

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include <afx/string.h>
#include <corebase/CheckedNumber.h>

namespace vxVDIArmaturen {

// Shortest text that reads back to the same value, with a decimal point.
inline CString Zahl(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return CString(std::string(buf, r.ptr).c_str());
}

// A whole text as a number; false for no number, trailing text or a value
// that is not finite.
inline bool Lese(const CString& text, double& out) {
  CString t = text;
  t.Trim();
  std::string s;
  for (int i = 0; i < t.GetLength(); ++i) {
    const wchar_t c = t[i];
    if (c > 127) return false;
    s += static_cast<char>(c);
  }
  if (s.empty()) return false;
  const char* first = s.data();
  if (*first == '+') ++first;
  auto r = std::from_chars(first, s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// Whether the value is kept by a float (which would turn it into infinity, a value no reader takes back).
inline bool PasstInFloat(double v) { return std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max()); }

// A whole text as a whole number of Int in [lo, hi]; false otherwise (out unchanged).
template <class Int>
bool LeseGanz(const CString& text, Int& out, Int lo = std::numeric_limits<Int>::min(),
              Int hi = std::numeric_limits<Int>::max()) {
  double v = 0;
  return Lese(text, v) && vxNumber::ToInteger(v, out, lo, hi);
}

}  // namespace vxVDIArmaturen
