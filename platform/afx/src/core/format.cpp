// printf-style formatting with the MFC meaning of %s and %S, and numbers with
// a decimal point whatever the locale.
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "afx/encoding.h"
#include "afx/format.h"
#include "afx/formatappend.h"

namespace afx {
namespace {

enum class Len { None, HH, H, L, LL, Big, Ptr, LongDouble };

struct Spec {
  bool left = false, plus = false, space = false, alt = false, zero = false;
  int width = -1;
  int precision = -1;
  Len len = Len::None;
  wchar_t conv = 0;
};

// Widths and precisions, written or given by '*', stop here.
constexpr int kMaxWidth = 1000000;
// Printed in place of a conversion whose argument is of the wrong kind.
constexpr const wchar_t* kMismatch = L"(null)";

// Supplies arguments in the order the format asks for them.
class ArgSource {
 public:
  virtual ~ArgSource() = default;
  // Whether an argument read since the last call was of the wrong kind
  // (a text for a number, a double out of the integer range); clears it.
  bool takeMismatch() {
    bool m = m_mismatch;
    m_mismatch = false;
    return m;
  }
  virtual int nextInt() = 0;
  // Signed or unsigned integer of the given bit width, as 64-bit value.
  virtual long long nextSigned(const Spec& s, int bits) = 0;
  virtual unsigned long long nextUnsigned(const Spec& s, int bits) = 0;
  virtual double nextDouble(const Spec& s) = 0;
  // String argument: sets either wide or narrow (or neither for null).
  virtual void nextString(bool wantWide, const wchar_t*& ws, const char*& ns) = 0;
  virtual const void* nextPointer() = 0;

 protected:
  bool m_mismatch = false;
};

int formatBits(Len len) {
  switch (len) {
    case Len::HH: return 8;
    case Len::H: return 16;
    case Len::LL:
    case Len::Big:
    case Len::Ptr: return 64;
    default: return 32;
  }
}

long long signExtend(unsigned long long v, int bits) {
  if (bits >= 64) return static_cast<long long>(v);
  unsigned long long mask = (1ULL << bits) - 1;
  v &= mask;
  if (v & (1ULL << (bits - 1))) v |= ~mask;
  return static_cast<long long>(v);
}

unsigned long long zeroExtend(unsigned long long v, int bits) { return bits >= 64 ? v : (v & ((1ULL << bits) - 1)); }

class ArrayArgs : public ArgSource {
 public:
  ArrayArgs(const FormatArg* a, size_t n) : m_args(a), m_count(n) {}
  // An integer of up to 32 bits is taken as int, as va_arg would; a wider
  // value or a double saturates at the int range.
  int nextInt() override {
    const FormatArg* a = next();
    if (!a) return 0;
    const unsigned long long u = asInteger(*a);
    if ((a->kind == FormatArg::Int || a->kind == FormatArg::UInt) && a->bytes <= 4) return int(signExtend(u, 32));
    if (a->kind == FormatArg::UInt) return u > unsigned(INT_MAX) ? INT_MAX : int(u);
    const long long v = static_cast<long long>(u);
    return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : int(v);
  }
  long long nextSigned(const Spec&, int bits) override {
    const FormatArg* a = next();
    if (!a) return 0;
    return signExtend(asInteger(*a), effectiveBits(*a, bits));
  }
  unsigned long long nextUnsigned(const Spec&, int bits) override {
    const FormatArg* a = next();
    if (!a) return 0;
    return zeroExtend(asInteger(*a), effectiveBits(*a, bits));
  }
  double nextDouble(const Spec&) override {
    const FormatArg* a = next();
    if (!a) return 0.0;
    switch (a->kind) {
      case FormatArg::Double: return a->d;
      case FormatArg::Int: return double(a->i);
      case FormatArg::UInt: return double(a->u);
      case FormatArg::Ptr: return 0.0;
      default: m_mismatch = true; return 0.0;
    }
  }
  void nextString(bool, const wchar_t*& ws, const char*& ns) override {
    ws = nullptr, ns = nullptr;
    const FormatArg* a = next();
    if (!a) return;
    if (a->kind == FormatArg::WStr)
      ws = a->ws;
    else if (a->kind == FormatArg::NStr)
      ns = a->ns;
  }
  const void* nextPointer() override {
    const FormatArg* a = next();
    if (!a) return nullptr;
    switch (a->kind) {
      case FormatArg::Int:
      case FormatArg::UInt: return reinterpret_cast<const void*>(static_cast<uintptr_t>(a->u));
      case FormatArg::Double: return nullptr;
      default: return a->p;
    }
  }

 private:
  const FormatArg* next() { return m_pos < m_count ? &m_args[m_pos++] : nullptr; }
  // A text is never read as a number, nor a double outside the range of
  // long long (whose conversion is undefined): both are mismatches.
  unsigned long long asInteger(const FormatArg& a) {
    switch (a.kind) {
      case FormatArg::Int: return static_cast<unsigned long long>(a.i);
      case FormatArg::UInt: return a.u;
      case FormatArg::Double:
        // -2^63 <= d < 2^63, NaN fails both
        if (a.d >= -0x1p63 && a.d < 0x1p63) return static_cast<unsigned long long>(static_cast<long long>(a.d));
        m_mismatch = true;
        return 0;
      case FormatArg::Ptr: return static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(a.p));
      default: m_mismatch = true; return 0;
    }
  }
  // A 64-bit value given for a 32-bit conversion keeps its full width.
  static int effectiveBits(const FormatArg& a, int bits) {
    if (a.kind == FormatArg::Int || a.kind == FormatArg::UInt) {
      if (bits == 32 && a.bytes == 8) return 64;
      return bits;
    }
    return 64;
  }
  const FormatArg* m_args;
  size_t m_count;
  size_t m_pos = 0;
};

class VaArgs : public ArgSource {
 public:
  explicit VaArgs(va_list ap) { va_copy(m_ap, ap); }
  ~VaArgs() override { va_end(m_ap); }
  int nextInt() override { return va_arg(m_ap, int); }
  long long nextSigned(const Spec& s, int bits) override {
    return signExtend(static_cast<unsigned long long>(readSigned(s)), bits);
  }
  unsigned long long nextUnsigned(const Spec& s, int bits) override {
    return zeroExtend(static_cast<unsigned long long>(readSigned(s)), bits);
  }
  double nextDouble(const Spec& s) override {
    if (s.len == Len::LongDouble) return double(va_arg(m_ap, long double));
    return va_arg(m_ap, double);
  }
  void nextString(bool wantWide, const wchar_t*& ws, const char*& ns) override {
    ws = nullptr, ns = nullptr;
    if (wantWide)
      ws = va_arg(m_ap, const wchar_t*);
    else
      ns = va_arg(m_ap, const char*);
  }
  const void* nextPointer() override { return va_arg(m_ap, const void*); }

 private:
  long long readSigned(const Spec& s) {
    switch (s.len) {
      case Len::L: return va_arg(m_ap, long);
      case Len::LL:
      case Len::Big: return va_arg(m_ap, long long);
      case Len::Ptr: return static_cast<long long>(va_arg(m_ap, intptr_t));
      default: return va_arg(m_ap, int);
    }
  }
  va_list m_ap;
};

void pad(std::wstring& out, size_t n, wchar_t ch) { out.append(n, ch); }

// Writes body with sign/prefix and padding as the conversion asks.
void emitNumber(std::wstring& out, const Spec& s, std::wstring_view prefix, std::wstring_view digits,
                bool zeroPadAllowed) {
  size_t len = prefix.size() + digits.size();
  size_t width = s.width > 0 ? size_t(s.width) : 0;
  if (len >= width) {
    out += prefix;
    out += digits;
  } else if (s.left) {
    out += prefix;
    out += digits;
    pad(out, width - len, L' ');
  } else if (s.zero && zeroPadAllowed) {
    out += prefix;
    pad(out, width - len, L'0');
    out += digits;
  } else {
    pad(out, width - len, L' ');
    out += prefix;
    out += digits;
  }
}

void emitText(std::wstring& out, const Spec& s, std::wstring_view text) {
  if (s.precision >= 0 && text.size() > size_t(s.precision)) text = text.substr(0, size_t(s.precision));
  size_t width = s.width > 0 ? size_t(s.width) : 0;
  if (text.size() >= width) {
    out += text;
  } else if (s.left) {
    out += text;
    pad(out, width - text.size(), L' ');
  } else {
    pad(out, width - text.size(), s.zero ? L'0' : L' ');
    out += text;
  }
}

// Writes the digits of v in the base right-aligned before `end`; answers where they begin.
wchar_t* digitsBefore(wchar_t* end, unsigned long long v, unsigned base, bool upper) {
  const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  do {
    *--end = wchar_t(set[v % base]);
    v /= base;
  } while (v);
  return end;
}

std::wstring digitsOf(unsigned long long v, unsigned base, bool upper) {
  wchar_t buf[64];
  const wchar_t* first = digitsBefore(buf + 64, v, base, upper);
  return std::wstring(first, size_t(buf + 64 - first));
}

void formatInteger(std::wstring& out, const Spec& s, ArgSource& src) {
  const int bits = formatBits(s.len);
  const wchar_t c = s.conv;
  wchar_t buf[32];  // a 64-bit number in octal with its leading 0 fits
  wchar_t* const end = buf + 32;
  wchar_t* first = end;
  std::wstring_view prefix;
  if (c == L'd' || c == L'i') {
    long long v = src.nextSigned(s, bits);
    unsigned long long mag = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    first = digitsBefore(end, mag, 10, false);
    if (v < 0)
      prefix = L"-";
    else if (s.plus)
      prefix = L"+";
    else if (s.space)
      prefix = L" ";
    if (s.precision == 0 && v == 0) first = end;
  } else {
    unsigned long long v = src.nextUnsigned(s, bits);
    unsigned base = (c == L'o') ? 8 : (c == L'u') ? 10 : 16;
    first = digitsBefore(end, v, base, c == L'X');
    if (s.alt && v != 0) {
      if (c == L'x')
        prefix = L"0x";
      else if (c == L'X')
        prefix = L"0X";
      else if (c == L'o')
        *--first = L'0';
    }
    if (s.precision == 0 && v == 0) first = end;
  }
  std::wstring_view digits(first, size_t(end - first));
  std::wstring padded;
  if (s.precision > 0 && digits.size() < size_t(s.precision)) {
    padded.assign(size_t(s.precision) - digits.size(), L'0');
    padded += digits;
    digits = padded;
  }
  emitNumber(out, s, prefix, digits, s.precision < 0 && !s.left);
}

// "%.*f" of a magnitude whose digits fit in a 64-bit integer, without the library's exact
// search: mag * 10^prec rounded to the nearest integer. The product is off the true one by at
// most one rounding (half an ulp), so where its fraction lies further than an ulp from one half
// the true value rounds to the same integer; otherwise (a tie or nearly) it answers null and the
// library decides. Writes into buf and answers the end.
char* fixedDigits(char* buf, double mag, int prec) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  if (prec < 0 || prec > 9 || !(mag < 1e15)) return nullptr;
  const double m = mag * kPowers[prec];
  if (!(m < 4503599627370496.0)) return nullptr;  // 2^52: the fraction and the next integer exact
  const double whole = std::floor(m);
  const double fraction = m - whole;
  if (std::fabs(fraction - 0.5) <= m * 0x1p-51) return nullptr;
  std::uint64_t n = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n);
  // At least one digit before the point.
  while (count <= prec) digits[count++] = '0';
  char* p = buf;
  for (int i = count - 1; i >= prec; --i) *p++ = digits[i];
  if (prec > 0) {
    *p++ = '.';
    for (int i = prec - 1; i >= 0; --i) *p++ = digits[i];
  }
  return p;
}

void formatFloat(std::wstring& out, const Spec& s, ArgSource& src) {
  double v = src.nextDouble(s);
  wchar_t c = s.conv;
  bool upper = (c == L'E' || c == L'G' || c == L'F' || c == L'A');
  wchar_t lc = wchar_t(c | 0x20);
  int prec = s.precision < 0 ? 6 : s.precision;
  char buf[512];
  std::to_chars_result r{};
  bool neg = std::signbit(v);
  double mag = neg ? -v : v;
  bool finite = std::isfinite(v);
  if (!finite) {
    const char* t = std::isnan(v) ? "nan" : "inf";
    std::strcpy(buf, t);
    r.ptr = buf + std::strlen(t);
  } else if (lc == L'f') {
    if (char* end = fixedDigits(buf, mag, prec))
      r.ptr = end;
    else
      r = std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::fixed, prec);
  } else if (lc == L'e') {
    r = std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::scientific, prec);
  } else if (lc == L'g') {
    r = std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::general, prec == 0 ? 1 : prec);
  } else {  // 'a'
    r = s.precision < 0 ? std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::hex)
                        : std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::hex, prec);
  }
  if (r.ec != std::errc()) {  // does not fit: fall back to scientific
    r = std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::scientific, 17);
  }
  // Digits and sign on the stack: a number costs no allocation.
  wchar_t digits[sizeof buf + 1];
  size_t n = 0;
  for (const char* p = buf; p < r.ptr; ++p) digits[n++] = wchar_t(upper ? std::toupper(*p) : *p);
  if (finite && s.alt && lc != L'a' && std::wstring_view(digits, n).find(L'.') == std::wstring_view::npos) {
    size_t e = std::wstring_view(digits, n).find_first_of(L"eE");
    if (e == std::wstring_view::npos) e = n;
    std::wmemmove(digits + e + 1, digits + e, n - e);
    digits[e] = L'.';
    ++n;
  }
  wchar_t prefix[3];
  size_t p = 0;
  if (neg)
    prefix[p++] = L'-';
  else if (s.plus)
    prefix[p++] = L'+';
  else if (s.space)
    prefix[p++] = L' ';
  if (lc == L'a' && finite) {
    prefix[p++] = L'0';
    prefix[p++] = upper ? L'X' : L'x';
  }
  emitNumber(out, s, std::wstring_view(prefix, p), std::wstring_view(digits, n), finite && !s.left);
}

void formatChar(std::wstring& out, const Spec& s, ArgSource& src) {
  int v = src.nextInt();
  bool narrow = (s.conv == L'C' && s.len != Len::L) || s.len == Len::H;
  wchar_t ch;
  if (narrow) {
    char b = char(v & 0xFF);
    ch = DecodeCp1252(std::string_view(&b, 1))[0];
  } else {
    ch = wchar_t(v);
  }
  Spec t = s;
  t.precision = -1;
  emitText(out, t, std::wstring_view(&ch, 1));
}

void formatString(std::wstring& out, const Spec& s, ArgSource& src) {
  bool wantWide = (s.conv == L's') ? (s.len != Len::H) : (s.len == Len::L);
  const wchar_t* ws = nullptr;
  const char* ns = nullptr;
  src.nextString(wantWide, ws, ns);
  if (ws) {
    emitText(out, s, ws);
  } else if (ns) {
    emitText(out, s, NarrowToWide(ns));
  } else {
    emitText(out, s, L"(null)");
  }
}

void formatPointer(std::wstring& out, const Spec& s, ArgSource& src) {
  const void* p = src.nextPointer();
  std::wstring digits = digitsOf(static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(p)), 16, true);
  size_t full = sizeof(void*) * 2;
  if (digits.size() < full) digits.insert(0, full - digits.size(), L'0');
  Spec t = s;
  t.zero = false;
  emitNumber(out, t, L"", digits, false);
}

// The printf-style formatter's walk over `f`: plain text copied, each conversion (flags, width,
// precision, length) formatted from the next arguments of `src`.
void run(std::wstring& out, const wchar_t* f, ArgSource& src) {
  if (!f) return;
  while (*f) {
    if (*f != L'%') {
      const wchar_t* start = f;
      while (*f && *f != L'%') ++f;
      out.append(start, size_t(f - start));
      continue;
    }
    ++f;
    if (*f == L'%') {
      out += L'%';
      ++f;
      continue;
    }
    const size_t start = out.size();
    src.takeMismatch();
    Spec s;
    for (;; ++f) {
      if (*f == L'-')
        s.left = true;
      else if (*f == L'+')
        s.plus = true;
      else if (*f == L' ')
        s.space = true;
      else if (*f == L'#')
        s.alt = true;
      else if (*f == L'0')
        s.zero = true;
      else
        break;
    }
    if (*f == L'*') {
      int w = src.nextInt();
      if (w < 0) s.left = true;
      s.width = w < -kMaxWidth || w > kMaxWidth ? kMaxWidth : std::abs(w);
      ++f;
    } else {
      while (*f >= L'0' && *f <= L'9') {
        s.width = (s.width < 0 ? 0 : s.width) * 10 + (*f - L'0');
        if (s.width > kMaxWidth) s.width = kMaxWidth;
        ++f;
      }
    }
    if (*f == L'.') {
      ++f;
      s.precision = 0;
      if (*f == L'*') {
        int p = src.nextInt();
        s.precision = p < 0 ? -1 : p > kMaxWidth ? kMaxWidth : p;
        ++f;
      } else {
        while (*f >= L'0' && *f <= L'9') {
          s.precision = s.precision * 10 + (*f - L'0');
          if (s.precision > kMaxWidth) s.precision = kMaxWidth;
          ++f;
        }
      }
    }
    if (*f == L'h') {
      s.len = Len::H, ++f;
      if (*f == L'h') s.len = Len::HH, ++f;
    } else if (*f == L'l') {
      s.len = Len::L, ++f;
      if (*f == L'l') s.len = Len::LL, ++f;
    } else if (*f == L'w') {
      s.len = Len::L, ++f;
    } else if (*f == L'L') {
      s.len = Len::LongDouble, ++f;
    } else if (*f == L'q') {
      s.len = Len::LL, ++f;
    } else if (*f == L'z' || *f == L'j' || *f == L't') {
      s.len = Len::Ptr, ++f;
    } else if (*f == L'I') {
      if (f[1] == L'6' && f[2] == L'4')
        s.len = Len::Big, f += 3;
      else if (f[1] == L'3' && f[2] == L'2')
        s.len = Len::None, f += 3;
      else
        s.len = Len::Ptr, ++f;
    }
    s.conv = *f;
    if (!s.conv) break;
    ++f;
    switch (s.conv) {
      case L'd':
      case L'i':
      case L'u':
      case L'o':
      case L'x':
      case L'X': formatInteger(out, s, src); break;
      case L'f':
      case L'F':
      case L'e':
      case L'E':
      case L'g':
      case L'G':
      case L'a':
      case L'A': formatFloat(out, s, src); break;
      case L'c':
      case L'C': formatChar(out, s, src); break;
      case L's':
      case L'S': formatString(out, s, src); break;
      case L'p': formatPointer(out, s, src); break;
      case L'n':  // never writes through a pointer
        src.nextPointer();
        break;
      default: out += s.conv; break;
    }
    if (src.takeMismatch()) {
      out.resize(start);
      out += kMismatch;
    }
  }
}

}  // namespace

void AppendFixed(std::wstring& out, double v, int precision) {
  // The digits of most numbers straight to the text.
  const int prec = precision < 0 ? 6 : precision;
  if (std::isfinite(v)) {
    char buf[32];
    const bool neg = std::signbit(v);
    if (const char* end = fixedDigits(buf, neg ? -v : v, prec)) {
      const size_t at = out.size();
      out.resize(at + (neg ? 1 : 0) + static_cast<size_t>(end - buf));
      wchar_t* p = out.data() + at;
      if (neg) *p++ = L'-';
      for (const char* c = buf; c < end; ++c) *p++ = static_cast<wchar_t>(*c);
      return;
    }
  }
  Spec s;
  s.conv = L'f';
  s.precision = precision < 0 ? 6 : precision;
  FormatArg arg{};
  arg.kind = FormatArg::Double;
  arg.d = v;
  ArrayArgs src(&arg, 1);
  formatFloat(out, s, src);
}

void AppendFormatTo(std::wstring& out, const wchar_t* format, const FormatArg* args, size_t count) {
  ArrayArgs src(args, count);
  run(out, format, src);
}

void FormatTo(std::wstring& out, const wchar_t* format, const FormatArg* args, size_t count) {
  out.clear();
  AppendFormatTo(out, format, args, count);
}

void FormatToV(std::wstring& out, const wchar_t* format, va_list args) {
  VaArgs src(args);
  out.clear();
  run(out, format, src);
}

}  // namespace afx
