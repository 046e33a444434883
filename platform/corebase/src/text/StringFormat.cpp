// Texts with numbered placeholders: typed arguments and the printf
// conversions applied to them.
#include "corebase/StringFormat.h"

#include <cmath>
#include <cwchar>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

// Takes leading blanks, one optional sign and the digits behind it; what follows is ignored, so "
// -12mm" gives -12 and a text without digits gives 0. The bound on v is tested before each digit
// and keeps the multiplication from overflowing: 922337203685477579 * 10 + 9 still fits a long
// long.
static long long TextToInt64(const CString& s) {
  long long v = 0;
  std::wstring t = s.str();
  size_t i = 0;
  while (i < t.size() && (t[i] == L' ' || t[i] == L'\t')) ++i;
  bool neg = false;
  if (i < t.size() && (t[i] == L'-' || t[i] == L'+')) neg = t[i++] == L'-';
  while (i < t.size() && iswdigit(t[i]) && v < 922337203685477580LL) v = v * 10 + (t[i++] - L'0');
  return neg ? -v : v;
}

long long FmtPar::AsInt() const {
  switch (m_kind) {
    case eFloat:
    case eDouble:
      // Tested before the cast, because converting a double outside the range of long long is
      // undefined. NaN, infinity and magnitudes above 9.2e18 give 0; others are cut toward zero,
      // so -2.7 gives -2.
      if (!std::isfinite(m_double) || std::fabs(m_double) > 9.2e18) return 0;
      return static_cast<long long>(m_double);
    case eText: return TextToInt64(m_text);
    default: return m_int;
  }
}

double FmtPar::AsDouble() const {
  switch (m_kind) {
    case eFloat:
    case eDouble: return m_double;
    // A text is not parsed here, unlike in AsInt.
    case eText: return 0.0;
    default: return static_cast<double>(m_int);
  }
}

CString FmtPar::AsText() const {
  CString s;
  switch (m_kind) {
    case eText: return m_text;
    case eFloat:
    // %g keeps six significant digits: 1234567.0 gives "1.23457e+06".
    case eDouble: s.Format(L"%g", m_double); return s;
    default: s.Format(L"%lld", m_int); return s;
  }
}

namespace {

bool IsFlag(wchar_t c) { return c == L'-' || c == L'+' || c == L' ' || c == L'#' || c == L'0'; }

// Parses a printf conversion at s[i] ('%'); on success `end` is behind
// it, `core` holds flags, width and precision, `conv` the conversion.
bool ParseSpec(std::wstring_view s, size_t i, size_t& end, std::wstring_view& core, wchar_t& conv) {
  size_t j = i + 1;
  while (j < s.size() && IsFlag(s[j])) ++j;
  while (j < s.size() && iswdigit(s[j])) ++j;
  if (j < s.size() && s[j] == L'.') {
    ++j;
    while (j < s.size() && iswdigit(s[j])) ++j;
  }
  // For "%-8.2lf" this is "-8.2", and conv becomes 'f'. It is a view of the pattern and lives no
  // longer than that.
  core = s.substr(i + 1, j - (i + 1));
  // Length modifiers are dropped: the argument's own type decides.
  while (j < s.size() &&
         (s[j] == L'h' || s[j] == L'l' || s[j] == L'L' || s[j] == L'q' || s[j] == L'z' || s[j] == L'j' || s[j] == L't'))
    ++j;
  if (j + 2 < s.size() && s[j] == L'I' && s[j + 1] == L'6' && s[j + 2] == L'4') j += 3;
  if (j >= s.size()) return false;
  conv = s[j];
  // Each accepted conversion takes exactly one argument, which Apply relies on. A '*' width or
  // "%n" is refused, and the caller then copies the characters as plain text.
  if (!wcschr(L"diouxXeEfFgGaAcsS", conv)) return false;
  end = j + 1;
  return true;
}

void Apply(std::wstring& out, std::wstring_view core, wchar_t conv, const FmtPar& arg) {
  // Plain "%d" and "%s", the most asked, written directly as Format would write them.
  if (core.empty() && (conv == L'd' || conv == L'i')) {
    AppendDecimal(out, arg.IsText() ? 0LL : arg.AsInt());
    return;
  }
  if (core.empty() && (conv == L's' || conv == L'S')) {
    const CString text = arg.AsText();
    out += std::wstring_view(text.GetString());  // up to a first null, as %s
    return;
  }
  CString piece;
  std::wstring spec = L"%";
  // The conversion is rebuilt with a length that fits the value passed below, so Format never
  // reads an argument as another type than it got.
  spec += core;
  switch (conv) {
    case L'd':
    case L'i': piece.Format((spec + L"lld").c_str(), arg.IsText() ? 0LL : arg.AsInt()); break;
    case L'o':
    case L'u':
    case L'x':
    case L'X':
      // A negative value shows as its 64-bit pattern: -1 under "%4x" gives sixteen f.
      piece.Format((spec + L"ll" + conv).c_str(), static_cast<unsigned long long>(arg.IsText() ? 0LL : arg.AsInt()));
      break;
    // Here a text is read as a number, so the text "65" gives "A", while the integer conversions
    // print 0 for it.
    case L'c': piece.Format((spec + L"c").c_str(), static_cast<wchar_t>(arg.AsInt())); break;
    case L's':
    case L'S': {
      CString text = arg.AsText();
      piece.Format((spec + L"s").c_str(), text.GetString());
      break;
    }
    // Only the floating conversions are left here; a text prints as 0 through AsDouble.
    default: piece.Format((spec + conv).c_str(), arg.AsDouble());
  }
  out += piece.str();
}

}  // namespace

void AppendDecimal(std::wstring& out, long long value) {
  wchar_t digits[24];
  // Negated as unsigned, since -value would overflow for the smallest long long.
  unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  size_t n = std::size(digits);
  // The digits come last first, so the buffer is filled from its end. The body runs once even for
  // 0, which gives "0".
  do {
    digits[--n] = wchar_t(L'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  if (value < 0) digits[--n] = L'-';
  out.append(digits + n, std::size(digits) - n);
}

// "<n>!%spec" takes argument n, counted from 1, and a bare "%spec" the one after the argument used
// last: "2!%s %s" prints arguments 2 and 3.
CString FormatTextList(const wchar_t* pattern, std::initializer_list<FmtPar> args) {
  const FmtPar* list = args.begin();
  const std::wstring_view s = pattern ? pattern : L"";
  std::wstring out;
  out.reserve(s.size() + 16);
  size_t lastUsed = 0;  // number of the argument used last
  size_t i = 0;
  while (i < s.size()) {
    // "<n>!%spec"
    if (iswdigit(s[i])) {
      size_t j = i;
      size_t n = 0;
      while (j < s.size() && iswdigit(s[j]) && n < 1000) n = n * 10 + (s[j++] - L'0');
      size_t end;
      std::wstring_view core;
      wchar_t conv;
      if (j + 1 < s.size() && s[j] == L'!' && s[j + 1] == L'%' && n >= 1 && ParseSpec(s, j + 1, end, core, conv)) {
        // A number beyond the list prints nothing, yet it still counts as used for the next bare
        // conversion.
        if (n <= args.size()) Apply(out, core, conv, list[n - 1]);
        lastUsed = n;
        i = end;
        continue;
      }
      // Only the digits are copied, so what follows gets its own turn: "50%%" gives "50%".
      out.append(s, i, j - i);
      i = j;
      continue;
    }
    if (s[i] == L'%') {
      if (i + 1 < s.size() && s[i + 1] == L'%') {
        out += L'%';
        i += 2;
        continue;
      }
      size_t end;
      std::wstring_view core;
      wchar_t conv;
      if (ParseSpec(s, i, end, core, conv)) {
        size_t n = lastUsed + 1;
        if (n <= args.size()) Apply(out, core, conv, list[n - 1]);
        lastUsed = n;
        i = end;
        continue;
      }
    }
    // Up to the next digit or percent sign at once.
    size_t next = i + 1;
    while (next < s.size() && s[next] != L'%' && !iswdigit(s[next])) ++next;
    // At least one character is taken, so a '%' that opens no conversion, as at the end of "100
    // %", is copied and the loop moves on.
    out.append(s, i, next - i);
    i = next;
  }
  return CString(std::move(out));
}
