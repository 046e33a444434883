// Formatting appended to a text in place: a line made of many numbers costs no string per number.
#pragma once

#include <charconv>
#include <string>

#include "afx/format.h"
#include "afx/string.h"

namespace afx {

// Appends to `out` (no argument may point into it).
void AppendFormatTo(std::wstring& out, const wchar_t* format, const FormatArg* args, size_t count);

// Appends v as "%.*f" writes it (no width or flags).
void AppendFixed(std::wstring& out, double v, int precision);

// Appends n as "%lld" writes it ("%d" or "%u" for the values of their type).
inline void AppendInt(std::wstring& out, long long n) {
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  const size_t at = out.size();
  out.resize(at + static_cast<size_t>(end - digits));
  for (const char* c = digits; c < end; ++c) out[at + static_cast<size_t>(c - digits)] = static_cast<wchar_t>(*c);
}

// Appends the formatted text to `out`, whose text no argument may point into.
template <class... Args>
void AppendFormat(std::wstring& out, const wchar_t* format, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    AppendFormatTo(out, format, nullptr, 0);
  } else {
    const FormatArg list[] = {MakeFormatArg(args)...};
    AppendFormatTo(out, format, list, sizeof...(Args));
  }
}

}  // namespace afx
