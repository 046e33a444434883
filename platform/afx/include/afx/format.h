// printf-style formatting with the MFC meaning of the conversions on every
// platform: %s takes a wide string, %S a narrow one (UTF-8). Numbers use a
// decimal point whatever the locale.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>
#include <type_traits>

#include "afx/wintypes.h"

namespace afx {

// One argument of a type-safe formatting call.
struct FormatArg {
  enum Kind : unsigned char { Int, UInt, Double, WStr, NStr, Ptr };
  Kind kind;
  unsigned char bytes;  // size of the integer type the value came from
  union {
    long long i;
    unsigned long long u;
    double d;
    const wchar_t* ws;
    const char* ns;
    const void* p;
  };
};

// Formats with arguments taken from an array (type-safe form).
void FormatTo(std::wstring& out, const wchar_t* format, const FormatArg* args, size_t count);
// Formats with arguments taken from a va_list (types from the format).
void FormatToV(std::wstring& out, const wchar_t* format, va_list args);

template <class T>
FormatArg MakeFormatArg(const T& value);

template <class... Args>
std::wstring Format(const wchar_t* format, const Args&... args) {
  std::wstring out;
  if constexpr (sizeof...(Args) == 0) {
    FormatTo(out, format, nullptr, 0);
  } else {
    const FormatArg list[] = {MakeFormatArg(args)...};
    FormatTo(out, format, list, sizeof...(Args));
  }
  return out;
}

}  // namespace afx
