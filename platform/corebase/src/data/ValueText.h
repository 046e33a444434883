// Values inside one text, separated by a separator character, with the
// escapes of the data trees: "\<sep>" is a separator inside a value, "\\" a
// backslash before a separator, a backslash or the end; any other backslash
// is literal.
#pragma once

#include <string>
#include <vector>

namespace cbval {

inline std::wstring Escape(const std::wstring& value, wchar_t sep) {
  std::wstring out;
  out.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    wchar_t c = value[i];
    if (c == sep) {
      out += L'\\';
      out += c;
    } else if (c == L'\\') {
      bool special = i + 1 == value.size() || value[i + 1] == sep || value[i + 1] == L'\\';
      out += special ? L"\\\\" : L"\\";
    } else {
      out += c;
    }
  }
  return out;
}

// Reads the value that starts at `pos`; moves `pos` behind its separator
// (or to npos after the last value). False when nothing is left.
inline bool Next(const std::wstring& raw, size_t& pos, wchar_t sep, std::wstring& out) {
  if (pos == std::wstring::npos || pos > raw.size()) return false;
  if (pos == raw.size()) {
    // A separator at the very end leaves one empty value behind it, except
    // for an empty text, which has no values.
    if (raw.empty()) return false;
    out.clear();
    pos = std::wstring::npos;
    return true;
  }
  out.clear();
  size_t i = pos;
  while (i < raw.size()) {
    wchar_t c = raw[i];
    if (c == L'\\' && i + 1 < raw.size() && (raw[i + 1] == sep || raw[i + 1] == L'\\')) {
      out += raw[i + 1];
      i += 2;
    } else if (c == sep) {
      pos = i + 1;
      return true;
    } else {
      out += c;
      ++i;
    }
  }
  pos = std::wstring::npos;
  return true;
}

inline std::vector<std::wstring> Split(const std::wstring& raw, wchar_t sep) {
  std::vector<std::wstring> values;
  size_t pos = 0;
  std::wstring v;
  while (Next(raw, pos, sep, v)) values.push_back(v);
  return values;
}

inline std::wstring Join(const std::vector<std::wstring>& values, wchar_t sep) {
  std::wstring out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out += sep;
    out += Escape(values[i], sep);
  }
  return out;
}

}  // namespace cbval
