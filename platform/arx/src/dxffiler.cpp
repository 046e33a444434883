// The DXF filer: writing groups, reading and pushing back items, converting
// group values, text escapes and the drawing-file name mapping.
#include "afx/shown.h"
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "dbimpl.h"
#include "strutil.h"

namespace {

// The shortest text that reads back as the number, with a decimal point, into `buf` (64
// characters); answers its end.
char* formatDouble(double v, char* buf) {
  // NaN becomes 0.0 in the text; writeDouble() records the error separately.
  if (std::isnan(v)) v = 0.0;
  if (v == 0.0) {
    char* end = buf;
    // Zero is handled apart so that its sign survives as "-0.0". The text is not null-terminated;
    // the returned end marks its length.
    if (std::signbit(v)) *end++ = '-';
    std::memcpy(end, "0.0", 3);
    return end + 3;
  }
  // A whole number below 1e15 (most coordinates) as the shortest text takes it: its digits where
  // they are no longer than the exponent form ("1e+06" is), else by the library.
  if (v > -1e15 && v < 1e15 && v == static_cast<double>(static_cast<long long>(v))) {
    const long long whole = static_cast<long long>(v);
    // Leaves room for a minus sign, which is written only if this form is chosen; otherwise the
    // library overwrites the buffer.
    char* const digits = buf + (whole < 0 ? 1 : 0);
    const unsigned long long m =
        whole < 0 ? static_cast<unsigned long long>(-whole) : static_cast<unsigned long long>(whole);
    const int n = static_cast<int>(std::to_chars(digits, digits + 20, m).ptr - digits);
    // Five digits or fewer are never longer than the exponent form.
    bool fixed = n <= 5;
    if (!fixed) {
      int zeros = 0;
      while (zeros < n && digits[n - 1 - zeros] == '0') ++zeros;
      const int significant = n - zeros;
      // The exponent form takes the significant digits, a point if there are several, and four
      // characters such as "e+06". 123000 needs 6 against 8 and stays "123000.0"; 1000000 needs 7
      // against 5 and goes to the library as "1e+06".
      fixed = n <= significant + (significant > 1 ? 1 : 0) + 4;
    }
    if (fixed) {
      if (whole < 0) buf[0] = '-';
      char* end = digits + n;
      *end++ = '.';
      *end++ = '0';
      return end;
    }
  }
  // Two characters of the buffer are held back for the ".0" added below.
  auto res = std::to_chars(buf, buf + 62, v);
  char* end = res.ptr;
  // The "n" in the set catches "inf", which must not get a decimal point.
  if (std::string_view(buf, static_cast<size_t>(end - buf)).find_first_of(".eEn") == std::string_view::npos) {
    *end++ = '.';
    *end++ = '0';
  }
  return end;
}

// The number text without surrounding blanks, in a buffer of the caller.
struct Narrow {
  // Not null-terminated; only the first `size` characters count.
  char buf[64];
  size_t size = 0;
  const char* data() const { return buf; }
  const char* end() const { return buf + size; }
};

// Narrows the text for std::from_chars, which takes no wide characters. Fails on text that is
// blank, not ASCII, or 64 characters and longer once trimmed; `out` may then be partly filled.
bool narrowAscii(const std::wstring& w, Narrow& out) {
  out.size = 0;
  size_t b = 0, e = w.size();
  while (b < e && (w[b] == L' ' || w[b] == L'\t')) ++b;
  while (e > b && (w[e - 1] == L' ' || w[e - 1] == L'\t')) --e;
  if (e - b >= sizeof out.buf) return false;
  for (size_t i = b; i < e; ++i) {
    if (w[i] > 0x7F) return false;
    out.buf[out.size++] = static_cast<char>(w[i]);
  }
  return out.size > 0;
}

}  // namespace

AcDbDxfFiler::AcDbDxfFiler(AcDbDatabase* db) : m_db(db) {}
AcDbDxfFiler::AcDbDxfFiler(AcDbDatabase* db, std::vector<AcDbDxfGroup> groups)
    : m_db(db), m_groups(std::move(groups)) {}
// Reads the caller's groups in place, so they must outlive the filer. `reals`, if given, runs
// parallel to them, with NaN where no number is known.
AcDbDxfFiler::AcDbDxfFiler(AcDbDatabase* db, const AcDbDxfGroup* groups, size_t count, const double* reals)
    : m_db(db), m_view(groups), m_viewSize(count), m_reals(reals) {}
AcDbDxfFiler::AcDbDxfFiler(AcDbDatabase* db, Sink out, void* context) : m_db(db), m_sink(out), m_sinkContext(context) {}
AcDbDxfFiler::AcDbDxfFiler(AcDbDatabase* db, Sink out, AsciiSink ascii, void* context)
    : m_db(db), m_sink(out), m_asciiSink(ascii), m_sinkContext(context) {}

void AcDbDxfFiler::put(int code, std::wstring value) {
  if (m_sink)
    m_sink(m_sinkContext, code, value);
  else
    m_groups.push_back({code, std::move(value), 0});
}

// Takes the value by reference, so a sink receives it without a copy.
void AcDbDxfFiler::putText(int code, const std::wstring& value) {
  if (m_sink)
    m_sink(m_sinkContext, code, value);
  else
    m_groups.push_back({code, value, 0});
}

void AcDbDxfFiler::putAscii(int code, const char* first, const char* last) {
  // With an ASCII sink the characters go out without being widened.
  if (m_asciiSink) {
    m_asciiSink(m_sinkContext, code, std::string_view(first, static_cast<size_t>(last - first)));
    return;
  }
  // A member rather than a local, so its memory is used again from one number to the next.
  m_number.assign(first, last);
  putText(code, m_number);
}

template <class Number>
void AcDbDxfFiler::putNumber(int code, Number v) {
  // Enough for the longest 64-bit number, which has 20 characters with its sign.
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  putAscii(code, buf, res.ptr);
}

void AcDbDxfFiler::writeRaw(const AcDbDxfGroup& g) {
  // Unlike the other writers, the branch without a sink keeps the group's line number.
  if (m_sink)
    m_sink(m_sinkContext, g.code, g.value);
  else
    m_groups.push_back(g);
}

void AcDbDxfFiler::writeString(int code, const std::wstring& s) { putText(code, s); }

void AcDbDxfFiler::writeSubclassMarker(const wchar_t* name) {
  char narrow[64];
  size_t n = 0;
  for (; name[n] != 0; ++n) {
    // Only short, printable names take the ASCII path. A caret or a character outside that range
    // may need escaping, so such a name goes out as ordinary text.
    if (n == sizeof narrow || name[n] < 0x20 || name[n] >= 0x7F || name[n] == L'^') {
      writeString(100, name);
      return;
    }
    narrow[n] = static_cast<char>(name[n]);
  }
  putAscii(100, narrow, narrow + n);
}
// The cast wraps values above 32767: 40000 is written as -25536, the same number toInt() makes of
// a 40000 it reads.
void AcDbDxfFiler::writeInt16(int code, int v) { putNumber(code, static_cast<short>(v)); }
void AcDbDxfFiler::writeInt32(int code, std::int32_t v) { putNumber(code, v); }
void AcDbDxfFiler::writeInt64(int code, std::int64_t v) { putNumber(code, v); }
// A number that is not finite is written but recorded as an error: no reader takes it back.
void AcDbDxfFiler::writeDouble(int code, double v) {
  char buf[64];
  putAscii(code, buf, formatDouble(v, buf));
  // Keeps an earlier error, since the first one is the one reported.
  if (!std::isfinite(v) && !hasError())
    setError(0, L"number that is not finite (" +
                    std::wstring(std::isnan(v) ? L"nan"
                                 : v > 0       ? L"inf"
                                               : L"-inf") +
                    L") for group code " + std::to_wstring(code));
}

// The codes of y and z lie 10 and 20 above that of x, so 10 is followed by 20 and 30, as
// readPoint() expects.
void AcDbDxfFiler::writePoint3d(int code, const AcGePoint3d& p) {
  writeDouble(code, p.x);
  writeDouble(code + 10, p.y);
  writeDouble(code + 20, p.z);
}

void AcDbDxfFiler::writePoint2d(int code, const AcGePoint2d& p) {
  writeDouble(code, p.x);
  writeDouble(code + 10, p.y);
}

// Upper-case hexadecimal digits without leading zeros.
void AcDbDxfFiler::writeHandle(int code, const AcDbHandle& h) {
  // Sixteen digits hold any 64-bit value. They are filled from the end: 0x2F stores F, then 2. The
  // loop runs at least once, so zero is written as "0".
  char buf[16];
  char* first = buf + sizeof buf;
  std::uint64_t value = h.value();
  do {
    *--first = "0123456789ABCDEF"[value & 15];
    value >>= 4;
  } while (value != 0);
  putAscii(code, first, buf + sizeof buf);
}

void AcDbDxfFiler::writeBinary(int code, const std::vector<unsigned char>& bytes) {
  // Binary chunks are written as hexadecimal text of at most 127 bytes a line.
  static const char* hex = "0123456789ABCDEF";
  size_t i = 0;
  // Runs at least once, so empty data still gives one empty group. 300 bytes give groups of 127,
  // 127 and 46.
  do {
    char line[2 * 127];
    char* end = line;
    for (size_t k = 0; k < 127 && i < bytes.size(); ++k, ++i) {
      *end++ = hex[bytes[i] >> 4];
      *end++ = hex[bytes[i] & 15];
    }
    putAscii(code, line, end);
  } while (i < bytes.size());
}

void AcDbDxfFiler::writeTypedValue(const AcDbTypedValue& v) {
  // The group code alone decides which field of the value is written; a code of invalid kind
  // writes nothing.
  switch (acdbDxfKindOf(v.code)) {
    case AcDbDxfKind::kString:
    case AcDbDxfKind::kHandle: writeString(v.code, v.str); break;
    case AcDbDxfKind::kDouble: writeDouble(v.code, v.dbl); break;
    case AcDbDxfKind::kPoint: writePoint3d(v.code, v.pt); break;
    case AcDbDxfKind::kInt16:
    case AcDbDxfKind::kBool: writeInt16(v.code, static_cast<int>(v.i)); break;
    case AcDbDxfKind::kInt32: writeInt32(v.code, static_cast<std::int32_t>(v.i)); break;
    case AcDbDxfKind::kInt64: writeInt64(v.code, v.i); break;
    case AcDbDxfKind::kBinary: {
      // One value is one group: at most 127 bytes (longer chunks are split
      // into several values by the caller).
      writeBinary(v.code, v.bin);
      break;
    }
    case AcDbDxfKind::kInvalid: break;
  }
}

bool AcDbDxfFiler::readItem(AcDbDxfGroup& g) {
  if (atEnd()) return false;
  g = m_view ? m_view[m_pos++] : m_groups[m_pos++];
  return true;
}

// Like readItem() but without the copy. The pointer leads into the group array and holds only as
// long as that array is not changed.
const AcDbDxfGroup* AcDbDxfFiler::nextItem() {
  if (atEnd()) return nullptr;
  return m_view ? &m_view[m_pos++] : &m_groups[m_pos++];
}

void AcDbDxfFiler::pushBackItem() {
  // Only the position moves, so several calls step back several groups; at the start it does
  // nothing.
  if (m_pos > 0) --m_pos;
}

// y and z are optional, and each is taken only if its code comes next. For code 10 followed by 30,
// the 30 is put back once and then read as z, while y keeps its default.
AcGePoint3d AcDbDxfFiler::readPoint(const AcDbDxfGroup& g) {
  AcGePoint3d p;
  p.x = toDouble(g);
  int code = g.code;  // g may be the group a caller's copy of the next one
  if (const AcDbDxfGroup* n = nextItem()) {
    if (n->code == code + 10)
      p.y = toDouble(*n);
    else
      pushBackItem();
  }
  if (const AcDbDxfGroup* n = nextItem()) {
    if (n->code == code + 20)
      p.z = toDouble(*n);
    else
      pushBackItem();
  }
  return p;
}

void AcDbDxfFiler::setError(int line, const std::wstring& text) {
  // The first error wins; later ones are often only its consequences.
  if (hasError()) return;
  // Without a line number, as for errors while writing, -1 is stored.
  m_errorLine = line > 0 ? line : -1;
  m_error = text;
}

bool arxiParseReal(const std::wstring& value, double& v) {
  Narrow s;
  if (!narrowAscii(value, s)) return false;
  auto res = std::from_chars(s.data(), s.end(), v);
  // The whole text has to be the number, so "1.5x" fails. from_chars also accepts "inf" and "nan",
  // hence the last test.
  return res.ec == std::errc() && res.ptr == s.end() && std::isfinite(v);
}

double AcDbDxfFiler::toDouble(const AcDbDxfGroup& g) {
  // If the group itself lies in the viewed array, its index gives the number already parsed. A
  // copy, such as readItem() makes, lies outside and is parsed from its text. Addresses are
  // compared as integers because ordering pointers into different arrays has no defined result.
  if (m_reals) {
    const auto at = reinterpret_cast<std::uintptr_t>(&g), first = reinterpret_cast<std::uintptr_t>(m_view);
    if (at >= first && at < first + m_viewSize * sizeof(AcDbDxfGroup)) {
      const double known = m_reals[(at - first) / sizeof(AcDbDxfGroup)];
      if (!std::isnan(known)) return known;
    }
  }
  Narrow s;
  double v = 0.0;
  if (narrowAscii(g.value, s)) {
    auto res = std::from_chars(s.data(), s.end(), v);
    if (res.ec == std::errc() && res.ptr == s.end() && std::isfinite(v)) return v;
    // Tells a number too large, such as "1e999", apart from text that is no number. Either way the
    // result is 0.0, so callers have to check hasError().
    if (res.ec == std::errc::result_out_of_range) {
      setError(g.line,
               L"number out of range '" + afx::ShownText(g.value) + L"' for group code " + std::to_wstring(g.code));
      return 0.0;
    }
  }
  setError(g.line, L"bad number '" + afx::ShownText(g.value) + L"' for group code " + std::to_wstring(g.code));
  return 0.0;
}

std::int64_t AcDbDxfFiler::toInt64(const AcDbDxfGroup& g) {
  Narrow s;
  std::int64_t v = 0;
  if (narrowAscii(g.value, s)) {
    auto res = std::from_chars(s.data(), s.end(), v);
    // For "5.0" the integer parse stops at the point, before the end, and the second attempt
    // follows.
    if (res.ec == std::errc() && res.ptr == s.end()) return v;
    // Some writers put integral values with a decimal point.
    double d = 0.0;
    auto r2 = std::from_chars(s.data(), s.end(), d);
    // "5.0" passes as 5 and "5.5" is refused. The limit keeps the cast within 64 bits and also
    // rules out infinity.
    if (r2.ec == std::errc() && r2.ptr == s.end() && std::floor(d) == d && std::fabs(d) < 9.2e18)
      return static_cast<std::int64_t>(d);
  }
  setError(g.line, L"bad number '" + afx::ShownText(g.value) + L"' for group code " + std::to_wstring(g.code));
  return 0;
}

int AcDbDxfFiler::toInt(const AcDbDxfGroup& g) {
  std::int64_t v = toInt64(g);
  AcDbDxfKind k = acdbDxfKindOf(g.code);
  bool is16 = k == AcDbDxfKind::kInt16 || k == AcDbDxfKind::kBool;
  // The kind of the code sets the range, from the signed minimum to the unsigned maximum of its
  // width.
  if ((is16 && (v < -32768 || v > 65535)) || (!is16 && (v < INT32_MIN || v > 4294967295LL))) {
    setError(g.line,
             L"number out of range '" + afx::ShownText(g.value) + L"' for group code " + std::to_wstring(g.code));
    return 0;
  }
  // Unsigned values are folded into the signed range: 65535 becomes -1. The next line does the
  // same for 32 bits.
  if (is16 && v > 32767) v -= 65536;  // unsigned 16-bit values
  if (!is16 && v > INT32_MAX) v -= 4294967296LL;
  return static_cast<int>(v);
}

bool arxiParseHandle(const std::wstring& t, std::uint64_t& v) {
  // Hexadecimal digits, blanks around them allowed (no copy of the text).
  size_t b = 0, e = t.size();
  while (b < e && t[b] == L' ') ++b;
  while (e > b && t[e - 1] == L' ') --e;
  // Sixteen digits are the most 64 bits can hold, so the shifts below lose nothing.
  bool ok = e > b && e - b <= 16;
  v = 0;
  for (size_t i = b; ok && i < e; ++i) {
    wchar_t c = t[i];
    int d = (c >= L'0' && c <= L'9')   ? c - L'0'
            : (c >= L'a' && c <= L'f') ? c - L'a' + 10
            : (c >= L'A' && c <= L'F') ? c - L'A' + 10
                                       : -1;
    if (d < 0) ok = false;
    v = (v << 4) | static_cast<std::uint64_t>(d < 0 ? 0 : d);
  }
  // `v` means something only when this is true; " 2f " gives 47.
  return ok;
}

AcDbHandle AcDbDxfFiler::toHandle(const AcDbDxfGroup& g) {
  std::uint64_t v = 0;
  if (!arxiParseHandle(g.value, v)) {
    setError(g.line, L"bad handle '" + afx::ShownText(g.value) + L"' for group code " + std::to_wstring(g.code));
    // A bad handle yields a null one, and only the stored error tells it from a real null.
    return AcDbHandle();
  }
  return AcDbHandle(v);
}

bool AcDbDxfFiler::toTypedValue(const AcDbDxfGroup& g, AcDbTypedValue& v) {
  v = AcDbTypedValue();
  v.code = g.code;
  switch (acdbDxfKindOf(g.code)) {
    case AcDbDxfKind::kString: v.str = g.value; break;
    case AcDbDxfKind::kHandle: {
      // Going through toHandle() reports a malformed handle instead of keeping its text.
      AcDbHandle h = toHandle(g);
      v.str = h.ascii();
      break;
    }
    case AcDbDxfKind::kDouble: v.dbl = toDouble(g); break;
    // Moves the reading position past y and z, so this group must be the one read last.
    case AcDbDxfKind::kPoint: v.pt = readPoint(g); break;
    case AcDbDxfKind::kInt16:
    case AcDbDxfKind::kBool:
    case AcDbDxfKind::kInt32: v.i = toInt(g); break;
    case AcDbDxfKind::kInt64: v.i = toInt64(g); break;
    case AcDbDxfKind::kBinary: {
      const std::wstring& s = g.value;
      if (s.size() % 2) {
        setError(g.line, L"bad binary data for group code " + std::to_wstring(g.code));
        break;
      }
      for (size_t i = 0; i + 1 < s.size(); i += 2) {
        auto hexv = [](wchar_t c) -> int {
          if (c >= L'0' && c <= L'9') return c - L'0';
          if (c >= L'A' && c <= L'F') return c - L'A' + 10;
          if (c >= L'a' && c <= L'f') return c - L'a' + 10;
          return -1;
        };
        int hi = hexv(s[i]), lo = hexv(s[i + 1]);
        if (hi < 0 || lo < 0) {
          setError(g.line, L"bad binary data for group code " + std::to_wstring(g.code));
          break;
        }
        // "1F" becomes 1 * 16 + 15 = 31.
        v.bin.push_back(static_cast<unsigned char>(hi * 16 + lo));
      }
      break;
    }
    case AcDbDxfKind::kInvalid: setError(g.line, L"invalid group code " + std::to_wstring(g.code)); return false;
  }
  // Also false if an error was recorded before this call.
  return !hasError();
}

// ---- text escapes ----

std::wstring acdbDxfEncodeText(const std::wstring& s) {
  std::wstring out;
  out.reserve(s.size());
  wchar_t buf[16];
  for (size_t i = 0; i < s.size(); ++i) {
    const wchar_t c = s[i];
    auto u = static_cast<unsigned long>(c);
    // The helper decides which carets need escaping; decoding turns "^ " back into "^".
    if (c == L'^' && arxi::caretEscaped(s, i))
      out += L"^ ";
    else if (u < 0x20) {
      out += L'^';
      // Control characters become a caret and a letter: a tab, 9, turns into "^I".
      out += static_cast<wchar_t>(u + 0x40);
    } else if (u < 0x7F)
      out += c;
    else if (u <= 0xFFFF) {
      std::swprintf(buf, 16, L"\\U+%04lX", u);
      out += buf;
    } else if (u <= 0x10FFFF) {
      // Characters beyond 16 bits are written as a surrogate pair: U+1F600 leaves 0xF600, which
      // splits into D83D and DE00. Values above 0x10FFFF are dropped.
      unsigned long v = u - 0x10000;
      std::swprintf(buf, 16, L"\\U+%04lX", 0xD800 + (v >> 10));
      out += buf;
      std::swprintf(buf, 16, L"\\U+%04lX", 0xDC00 + (v & 0x3FF));
      out += buf;
    }
  }
  return out;
}

std::wstring acdbDxfDecodeText(const std::wstring& s) {
  std::wstring out;
  out.reserve(s.size());
  auto hex4 = [&](size_t i, unsigned long& v) {
    // Fewer than four characters left means no escape, and the text then stays literal.
    if (i + 4 > s.size()) return false;
    v = 0;
    for (size_t k = i; k < i + 4; ++k) {
      wchar_t c = s[k];
      int d = (c >= L'0' && c <= L'9')   ? c - L'0'
              : (c >= L'A' && c <= L'F') ? c - L'A' + 10
              : (c >= L'a' && c <= L'f') ? c - L'a' + 10
                                         : -1;
      if (d < 0) return false;
      v = v * 16 + static_cast<unsigned long>(d);
    }
    return true;
  };
  for (size_t i = 0; i < s.size(); ++i) {
    wchar_t c = s[i];
    if (c == L'^' && i + 1 < s.size()) {
      wchar_t n = s[i + 1];
      if (n == L' ') {
        out += L'^';
        ++i;
        continue;
      }
      // Reverses the control-character form: "^I" gives 9. Before any other character the caret
      // stands for itself.
      if (n >= L'@' && n <= L'_') {
        out += static_cast<wchar_t>(n - 0x40);
        ++i;
        continue;
      }
    }
    unsigned long v;
    if (c == L'\\' && i + 2 < s.size() && (s[i + 1] == L'U' || s[i + 1] == L'u') && s[i + 2] == L'+' &&
        hex4(i + 3, v)) {
      // Stops on the last hex digit, and the loop's own step moves past it; the pair test below
      // therefore looks from i + 1.
      i += 6;
      unsigned long lo;
      if (v >= 0xD800 && v <= 0xDBFF && i + 7 < s.size() + 1 && i + 3 < s.size() && s[i + 1] == L'\\' &&
          (s[i + 2] == L'U' || s[i + 2] == L'u') && s[i + 3] == L'+' && hex4(i + 4, lo) && lo >= 0xDC00 &&
          lo <= 0xDFFF) {
        // Joins the halves again: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. A half
        // without its partner is passed through as it is.
        v = 0x10000 + ((v - 0xD800) << 10) + (lo - 0xDC00);
        i += 7;
      }
      out += static_cast<wchar_t>(v);
      continue;
    }
    out += c;
  }
  return out;
}

std::wstring acdbDrawingFileName(const std::wstring& name) {
  // "Plan.DWG" becomes "Plan.dxf"; other names stay unchanged. The length test keeps the
  // subtraction from wrapping on short names.
  if (name.size() >= 4 && arxi::iequals(name.substr(name.size() - 4), L".dwg"))
    return name.substr(0, name.size() - 4) + L".dxf";
  return name;
}
