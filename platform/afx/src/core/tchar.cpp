// The _tcs* and _t* routines: case-free compares, bounded copies, numbers to
// and from text, and stdio by Windows path.
#include "afx/tchar.h"

#include <charconv>
#include <cerrno>
#include <cstdio>
#include <cstdarg>
#include <unistd.h>
#include <cstring>
#include <limits>

#include "afx/encoding.h"
#include "afx/path.h"

namespace afx {

// A null b compares as the empty string. The sign of the result comes from CompareNoCase, so
// callers can use it for ordering as well as equality.
int StrCmpNoCase(const wchar_t* a, const wchar_t* b) { return CString(a).CompareNoCase(b ? b : L""); }

// Compares at most n characters by cutting both strings first. Left takes an int, so n is capped
// at 0x7FFFFFFF; a larger size_t would otherwise turn negative or wrap in the cast. Null on either
// side counts as empty.
int StrCmpNoCaseN(const wchar_t* a, const wchar_t* b, size_t n) {
  CString x(a ? a : L""), y(b ? b : L"");
  return x.Left(int(std::min<size_t>(n, 0x7FFFFFFF))).CompareNoCase(y.Left(int(std::min<size_t>(n, 0x7FFFFFFF))));
}

// The copy comes from malloc, so the caller must give it back with free and not with delete. Null
// input, or a failed allocation, gives null.
wchar_t* StrDup(const wchar_t* s) {
  if (!s) return nullptr;
  size_t n = std::wcslen(s) + 1;
  auto* p = static_cast<wchar_t*>(std::malloc(n * sizeof(wchar_t)));
  if (p) std::wmemcpy(p, s, n);
  return p;
}

// Converts in place, one character for one, so the length never changes and the buffer needs no
// spare room. A null s is returned as null.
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

// Reads blanks, one optional sign, then decimal digits, and stops at the first other character: L"
// -12ab" gives -12. Text without digits gives 0, and a number out of range is held at the nearest
// limit instead of wrapping.
long long ToInt64(const wchar_t* s) {
  if (!s) return 0;
  s = skipBlanks(s);
  bool neg = false;
  if (*s == L'+' || *s == L'-') neg = (*s++ == L'-');
  unsigned long long v = 0;
  // The negative side reaches one further than the positive side, so the limit depends on the
  // sign.
  const unsigned long long limit = neg ? 9223372036854775808ULL : 9223372036854775807ULL;
  bool overflow = false;
  for (; *s >= L'0' && *s <= L'9'; ++s) {
    unsigned d = unsigned(*s - L'0');
    // Tests before multiplying, so v never wraps. For a positive number with v =
    // 922337203685477580, digit 7 passes since (limit - 7) / 10 equals v, while digit 8 gives
    // 922337203685477579 and sets overflow. The flag stays set while the remaining digits are
    // passed over.
    if (v > (limit - d) / 10)
      overflow = true;
    else
      v = v * 10 + d;
  }
  if (overflow) v = limit;
  // Negating in unsigned arithmetic lets 9223372036854775808 become the smallest long long;
  // negating it as a signed value would overflow.
  return neg ? static_cast<long long>(0ULL - v) : static_cast<long long>(v);
}

// Narrows by clamping: L"3000000000" gives 2147483647, where a plain cast would give a negative
// number.
int ToInt(const wchar_t* s) {
  long long v = ToInt64(s);
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return int(v);
}

// Copies the run of characters that can occur in a number, or in inf and nan, to ASCII and parses
// it with from_chars, which ignores the locale, so the decimal separator is always a point. On
// return, end points just past the parsed text, or at s itself when nothing was parsed.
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
  // from_chars takes a leading minus but not a leading plus, so the plus is stepped over here.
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
    // The sign after the exponent letter picks the result: 1e-400 becomes 0 and 1e400 becomes
    // infinity.
    bool tiny = digits.find_first_of("eE") != std::string::npos && digits[digits.find_first_of("eE") + 1] == '-';
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    if (neg) value = -value;
  }
  // One ASCII character was stored for each wide one, so an offset in ascii is also an offset from
  // p. Measuring from ascii.c_str() and not from first counts a skipped plus.
  if (end) *end = const_cast<wchar_t*>(p + (r.ptr - ascii.c_str()));
  return value;
}

double ToDouble(const wchar_t* s) { return StrToDouble(s, nullptr); }

// Copies all of src or nothing. The terminator needs a place too, so size 4 takes L"abc" but gives
// ERANGE for L"abcd". On an error with a usable dest, dest is left as an empty string.
errno_t StrCopyS(wchar_t* dest, size_t size, const wchar_t* src) {
  if (!dest || size == 0) return EINVAL;
  if (!src) {
    dest[0] = 0;
    return EINVAL;
  }
  size_t n = std::wcslen(src);
  if (n >= size) {
    dest[0] = 0;
    return ERANGE;
  }
  std::wmemcpy(dest, src, n + 1);
  return 0;
}

// Copies at most count characters and always adds a terminator. With size 4 and L"abcdef", count 3
// stores L"abc" and returns 0, count 4 empties dest and returns ERANGE, and _TRUNCATE stores
// L"abc" and returns STRUNCATE.
errno_t StrCopyNS(wchar_t* dest, size_t size, const wchar_t* src, size_t count) {
  if (!dest || size == 0) return EINVAL;
  if (!src) {
    dest[0] = 0;
    return EINVAL;
  }
  size_t n = 0;
  while ((count == _TRUNCATE || n < count) && src[n]) ++n;
  if (n >= size) {
    if (count == _TRUNCATE) {
      std::wmemcpy(dest, src, size - 1);
      dest[size - 1] = 0;
      return STRUNCATE;
    }
    dest[0] = 0;
    return ERANGE;
  }
  std::wmemcpy(dest, src, n);
  dest[n] = 0;
  return 0;
}

errno_t StrCatS(wchar_t* dest, size_t size, const wchar_t* src) {
  if (!dest || size == 0) return EINVAL;
  size_t have = 0;
  while (have < size && dest[have]) ++have;
  // If no terminator was found within size, the end of the existing text is unknown, so dest is
  // emptied and refused.
  if (have == size || !src) {
    dest[0] = 0;
    return EINVAL;
  }
  size_t n = std::wcslen(src);
  if (have + n >= size) {
    dest[0] = 0;
    return ERANGE;
  }
  std::wmemcpy(dest + have, src, n + 1);
  return 0;
}

// buffer has no size argument: the caller must leave room for the digits and a terminator, up to
// 65 characters in base 2. A radix outside 2 to 36 is treated as 10.
wchar_t* UIntToText(unsigned long long value, wchar_t* buffer, int radix) {
  if (!buffer) return buffer;
  if (radix < 2 || radix > 36) radix = 10;
  wchar_t tmp[72];
  int n = 0;
  // The digits come out lowest first and are reversed below. Testing value at the end of the loop
  // makes 0 print as one digit.
  do {
    unsigned d = unsigned(value % unsigned(radix));
    tmp[n++] = wchar_t(d < 10 ? L'0' + d : L'a' + d - 10);
    value /= unsigned(radix);
  } while (value);
  for (int i = 0; i < n; ++i) buffer[i] = tmp[n - 1 - i];
  buffer[n] = 0;
  return buffer;
}

wchar_t* IntToText(long long value, wchar_t* buffer, int radix) {
  if (!buffer) return buffer;
  if (radix == 10 && value < 0) {
    buffer[0] = L'-';
    // Subtracting from 0 as unsigned also gives the right magnitude for the smallest long long,
    // whose negation does not fit the signed type.
    UIntToText(0ULL - static_cast<unsigned long long>(value), buffer + 1, 10);
    return buffer;
  }
  // Other bases show the bits of the 32-bit or 64-bit value, as Windows does.
  unsigned long long bits = static_cast<unsigned long long>(value);
  // In base 16, -1 gives ffffffff, while -4294967296 lies below the 32-bit range and keeps all 64
  // bits as ffffffff00000000.
  if (value >= INT32_MIN && value <= INT32_MAX && value < 0) bits &= 0xFFFFFFFFULL;
  return UIntToText(bits, buffer, radix);
}

// Text that does not fit is cut and terminated, and -1 is returned. Text of exactly count
// characters is also cut, since the terminator takes the last place.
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
  // The environment is read at the first call; a later change to the variable has no effect in
  // this process.
  static const bool enabled = std::getenv("VX_TRACE") != nullptr;
  if (!enabled) return;
  std::string out = afx::EncodeUtf8(text);
  std::fwrite(out.data(), 1, out.size(), stderr);
}

FILE* _tfopen(const wchar_t* path, const wchar_t* mode) {
  if (!path || !mode) {
    errno = EINVAL;
    return nullptr;
  }
  std::string m = afx::EncodeUtf8(mode);
  if (m.find("ccs=") != std::string::npos) {
    errno = EINVAL;
    return nullptr;
  }
  std::string clean;
  // Drops Windows mode letters and blanks that fopen does not define, so L"rt" opens as "r" and
  // L"wbTD" as "wb".
  for (char c : m)
    if (c != 't' && c != ' ' && c != 'S' && c != 'R' && c != 'T' && c != 'D' && c != 'N') clean += c;
  return std::fopen(AfxNativePath(path).c_str(), clean.c_str());
}

int _tremove(const wchar_t* path) { return path ? std::remove(AfxNativePath(path).c_str()) : -1; }

int _trename(const wchar_t* from, const wchar_t* to) {
  if (!from || !to) return -1;
  return std::rename(AfxNativePath(from).c_str(), AfxNativePath(to).c_str());
}

int _taccess(const wchar_t* path, int mode) {
  if (!path) return -1;
  // Mode 0 tests for existence, 2 for writing, 4 for reading, and 6 for both.
  int m = F_OK;
  if (mode & 2) m |= W_OK;
  if (mode & 4) m |= R_OK;
  return ::access(AfxNativePath(path).c_str(), m);
}

// Rewrites the format from Windows to standard rules, then hands it to vswscanf with the caller's
// pointers unchanged. Each pointer must therefore match the width of the rewritten conversion. The
// result is the number of stored items, or EOF when input ends before the first conversion.
int _stscanf(const wchar_t* text, const wchar_t* format, ...) {
  if (!text || !format) return -1;
  // %s, %c and %[ take wide buffers here; %S, %C take narrow ones.
  std::wstring f;
  for (const wchar_t* p = format; *p; ++p) {
    f += *p;
    if (*p != L'%') continue;
    ++p;
    if (*p == L'%') {
      f += *p;
      continue;
    }
    while (*p == L'*' || (*p >= L'0' && *p <= L'9')) f += *p++;
    std::wstring len;
    while (*p == L'h' || *p == L'l' || *p == L'L' || *p == L'w' || *p == L'I' || *p == L'z' || *p == L'j' ||
           *p == L't') {
      if (*p == L'I') {  // I64 -> ll, I32 -> nothing, I -> z
        if (p[1] == L'6' && p[2] == L'4')
          len += L"ll", p += 3;
        else if (p[1] == L'3' && p[2] == L'2')
          p += 3;
        else
          len += L'z', ++p;
        continue;
      }
      len += (*p == L'w') ? L'l' : *p;
      ++p;
    }
    if (!*p) break;
    const bool isText = *p == L's' || *p == L'c' || *p == L'[';
    if (*p == L'S' || *p == L'C') {
      f += *p == L'S' ? L's' : L'c';  // narrow
    } else if (isText) {
      // In the standard wide functions a plain %s stores narrow characters, so the l is added for
      // wide buffers: %s becomes %ls and %[^,] becomes %l[^,].
      f += (len == L"h") ? L"" : L"l";  // %hs narrow, else wide
      f += *p;
    } else {
      f += len;
      f += *p;
    }
    if (*p == L'[') {
      ++p;
      // A ] directly after [ or [^ belongs to the set and does not close it, so it is copied
      // before the search for the closing bracket.
      if (*p == L']' || *p == L'^') f += *p++;
      if (*p == L']' && f.back() == L'^') f += *p++;
      while (*p && *p != L']') f += *p++;
      if (!*p) break;
      f += *p;
    }
  }
  va_list ap;
  va_start(ap, format);
  int r = std::vswscanf(text, f.c_str(), ap);
  va_end(ap);
  return r;
}
