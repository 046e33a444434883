#include "afx/tchar.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>

#include "afx/encoding.h"

namespace afx {

int StrCmpNoCase(const wchar_t* a, const wchar_t* b) {
  return CString(a).CompareNoCase(b ? b : L"");
}

int StrCmpNoCaseN(const wchar_t* a, const wchar_t* b, size_t n) {
  CString x(a ? a : L""), y(b ? b : L"");
  return x.Left(int(std::min<size_t>(n, 0x7FFFFFFF))).CompareNoCase(y.Left(int(std::min<size_t>(n, 0x7FFFFFFF))));
}

wchar_t* StrDup(const wchar_t* s) {
  if (!s) return nullptr;
  size_t n = std::wcslen(s) + 1;
  auto* p = static_cast<wchar_t*>(std::malloc(n * sizeof(wchar_t)));
  if (p) std::wmemcpy(p, s, n);
  return p;
}

wchar_t* StrUpr(wchar_t* s) {
  for (wchar_t* p = s; p && *p; ++p) *p = ToUpper(*p);
  return s;
}

wchar_t* StrLwr(wchar_t* s) {
  for (wchar_t* p = s; p && *p; ++p) *p = ToLower(*p);
  return s;
}

namespace {

// Takes the longest prefix that looks like a number into ASCII.
const wchar_t* skipBlanks(const wchar_t* s) {
  while (*s && IsSpace(*s)) ++s;
  return s;
}

}  // namespace

long long ToInt64(const wchar_t* s) {
  if (!s) return 0;
  s = skipBlanks(s);
  bool neg = false;
  if (*s == L'+' || *s == L'-') neg = (*s++ == L'-');
  unsigned long long v = 0;
  const unsigned long long limit = neg ? 9223372036854775808ULL : 9223372036854775807ULL;
  bool overflow = false;
  for (; *s >= L'0' && *s <= L'9'; ++s) {
    unsigned d = unsigned(*s - L'0');
    if (v > (limit - d) / 10) overflow = true;
    else v = v * 10 + d;
  }
  if (overflow) v = limit;
  return neg ? static_cast<long long>(0ULL - v) : static_cast<long long>(v);
}

int ToInt(const wchar_t* s) {
  long long v = ToInt64(s);
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return int(v);
}

double StrToDouble(const wchar_t* s, wchar_t** end) {
  if (!s) {
    if (end) *end = nullptr;
    return 0.0;
  }
  const wchar_t* p = skipBlanks(s);
  std::string ascii;
  const wchar_t* q = p;
  while (*q && *q < 0x80 && (std::strchr("0123456789+-.eEinfatyINFATY", char(*q)) != nullptr)) ascii += char(*q++);
  const char* first = ascii.c_str();
  if (*first == '+') ++first;
  double value = 0.0;
  auto r = std::from_chars(first, ascii.c_str() + ascii.size(), value, std::chars_format::general);
  if (r.ec == std::errc::invalid_argument) {
    if (end) *end = const_cast<wchar_t*>(s);
    return 0.0;
  }
  if (r.ec == std::errc::result_out_of_range) {
    // from_chars leaves value unset: keep the sign and magnitude class.
    bool neg = ascii[0] == '-';
    std::string digits(first, r.ptr);
    bool tiny = digits.find_first_of("eE") != std::string::npos &&
                digits[digits.find_first_of("eE") + 1] == '-';
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    if (neg) value = -value;
  }
  if (end) *end = const_cast<wchar_t*>(p + (r.ptr - ascii.c_str()));
  return value;
}

double ToDouble(const wchar_t* s) { return StrToDouble(s, nullptr); }

int FormatToBuffer(wchar_t* buffer, size_t count, const std::wstring& text) {
  if (!buffer || count == 0) return -1;
  if (text.size() >= count) {
    std::wmemcpy(buffer, text.data(), count - 1);
    buffer[count - 1] = L'\0';
    return -1;
  }
  std::wmemcpy(buffer, text.data(), text.size());
  buffer[text.size()] = L'\0';
  return int(text.size());
}

}  // namespace afx

void AfxTraceText(const std::wstring& text) {
  static const bool enabled = std::getenv("VX_TRACE") != nullptr;
  if (!enabled) return;
  std::string out = afx::EncodeUtf8(text);
  std::fwrite(out.data(), 1, out.size(), stderr);
}
