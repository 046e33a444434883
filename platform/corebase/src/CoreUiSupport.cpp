// Small helpers of the UI and output classes: trimming, splitting, and
// numbers and rectangles read from text.
#include "CoreUiSupport.h"

#include <charconv>
#include <cmath>
#include <cwctype>

namespace coreui {

std::wstring trim(const std::wstring& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::iswspace(s[a])) ++a;
  while (b > a && std::iswspace(s[b - 1])) --b;
  return s.substr(a, b - a);
}

std::vector<std::wstring> split(const std::wstring& s, wchar_t sep) {
  std::vector<std::wstring> out;
  size_t pos = 0;
  for (;;) {
    size_t end = s.find(sep, pos);
    out.push_back(s.substr(pos, end == std::wstring::npos ? std::wstring::npos : end - pos));
    if (end == std::wstring::npos) break;
    pos = end + 1;
  }
  return out;
}

bool parseDouble(const std::wstring& s, double& out) {
  std::wstring t = trim(s);
  if (t.empty()) return false;
  std::string narrow;
  for (wchar_t c : t) {
    if (c == L',') c = L'.';
    if (c > 127) return false;
    narrow.push_back(static_cast<char>(c));
  }
  const char* first = narrow.data();
  const char* last = first + narrow.size();
  if (*first == '+') ++first;
  double v = 0;
  auto res = std::from_chars(first, last, v);
  if (res.ec != std::errc() || res.ptr != last || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool parseRect(const std::wstring& text, int& left, int& top, int& right, int& bottom) {
  std::vector<std::wstring> f = split(text, L',');
  if (f.size() != 4) return false;
  int v[4];
  for (int i = 0; i < 4; ++i) {
    double d = 0;
    if (!parseDouble(f[i], d) || d != static_cast<int>(d) || d < -100000 || d > 100000) return false;
    v[i] = static_cast<int>(d);
  }
  if (v[2] <= v[0] || v[3] <= v[1]) return false;
  left = v[0], top = v[1], right = v[2], bottom = v[3];
  return true;
}

}  // namespace coreui
