// CString::Format with a format from data, as a translation file gives it,
// and the arguments a program passes: any format prints, within bounds,
// without reading an argument as what it is not.
#include <climits>
#include <cmath>
#include <string>

#include "FuzzCheck.h"
#include "afx/encoding.h"
#include "afx/string.h"

namespace {

// Widths and precisions stop at a million characters each; a conversion
// prints at most that plus the longest number or argument text below.
constexpr size_t kMaxPerConversion = 1000000 + 1100;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::wstring format = afx::NarrowToWide(fuzz::Bytes(data + 1, size - 1));
  const wchar_t* f = format.c_str();
  CString out;
  // The first byte picks the arguments, so that every kind meets every
  // conversion and every '*'.
  switch (data[0] % 6) {
    case 0: out.Format(f, L"Rohr", 25, 2.5, "Größe", 123456789012LL, L'x'); break;
    case 1: out.Format(f, 7, -7, INT_MAX, INT_MIN, 0u, ~0ULL, LLONG_MIN); break;
    case 2: out.Format(f, 1e300, -0x1p63, 0x1p63, std::nan(""), HUGE_VAL, -0.0, 5e-324); break;
    case 3:
      out.Format(f, CString(L"Text"), static_cast<const wchar_t*>(nullptr), "schmal", static_cast<void*>(&out));
      break;
    case 4: out.Format(f, true, static_cast<short>(-2), static_cast<unsigned char>(200), 'c', 3.0f); break;
    default: out.Format(f); break;
  }
  size_t conversions = 0;
  for (wchar_t c : format) conversions += c == L'%';
  FUZZ_CHECK(static_cast<size_t>(out.GetLength()) <= format.size() + conversions * kMaxPerConversion,
             "the output is bounded by the format");
  return 0;
}
