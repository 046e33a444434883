// CString and CStringA operations, with case mapping that knows the umlauts;
// the CW2A/CA2W conversions.
#include "afx/string.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cwchar>

#include "afx/exception.h"
#include "afx/module.h"

namespace afx {

// Maps one character to one character, by ranges written out here and not by the process locale.
// What no range covers comes back unchanged, such as ß (0xDF), whose capital form would need two
// letters.
wchar_t ToUpper(wchar_t c) {
  char32_t u = char32_t(c);
  if (u < 0x80) return (u >= 'a' && u <= 'z') ? wchar_t(u - 32) : c;
  // Small and capital letters lie 0x20 apart here: ä 0xE4 becomes Ä 0xC4. The division sign 0xF7
  // sits among the letters and has no case.
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return wchar_t(u - 32);
  // The capital of ÿ lies outside this block, so the fixed distance does not work for it.
  if (u == 0xFF) return wchar_t(0x178);
  if (u == 0xB5) return wchar_t(0x39C);
  // Pairs are neighbours with the capital on the even code: 0x101 becomes 0x100.
  if ((u >= 0x100 && u <= 0x137) || (u >= 0x14A && u <= 0x177)) return (u & 1) ? wchar_t(u - 1) : c;
  // In these two ranges the capital is on the odd code, so the parity test is turned round: 0x17E
  // becomes 0x17D.
  if ((u >= 0x139 && u <= 0x148) || (u >= 0x179 && u <= 0x17E)) return (u & 1) ? c : wchar_t(u - 1);
  if (u >= 0x3B1 && u <= 0x3C9 && u != 0x3C2) return wchar_t(u - 32);
  // Final sigma shares its capital with the ordinary sigma; subtracting 32 would give 0x3A2, which
  // is no letter. Lowering the result therefore gives 0x3C3, not 0x3C2 again.
  if (u == 0x3C2) return wchar_t(0x3A3);
  if (u >= 0x430 && u <= 0x44F) return wchar_t(u - 32);
  // This Cyrillic row lies 80 from its capitals, not 32: ё 0x451 becomes Ё 0x401.
  if (u >= 0x450 && u <= 0x45F) return wchar_t(u - 80);
  return c;
}

wchar_t ToLower(wchar_t c) {
  char32_t u = char32_t(c);
  if (u < 0x80) return (u >= 'A' && u <= 'Z') ? wchar_t(u + 32) : c;
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return wchar_t(u + 32);
  if (u == 0x178) return wchar_t(0xFF);
  if ((u >= 0x100 && u <= 0x137) || (u >= 0x14A && u <= 0x177)) return (u & 1) ? c : wchar_t(u + 1);
  if ((u >= 0x139 && u <= 0x148) || (u >= 0x179 && u <= 0x17E)) return (u & 1) ? wchar_t(u + 1) : c;
  if (u >= 0x391 && u <= 0x3A9 && u != 0x3A2) return wchar_t(u + 32);
  if (u >= 0x410 && u <= 0x42F) return wchar_t(u + 32);
  if (u >= 0x400 && u <= 0x40F) return wchar_t(u + 80);
  return c;
}

// Blank and the codes 9 to 13. The no-break space 0xA0 is not among them, so the Trim methods
// without an argument leave it in place.
bool IsSpace(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

}  // namespace afx

namespace {

const wchar_t* orEmpty(const wchar_t* p) { return p ? p : L""; }

// The library comparisons promise only the sign of their result; this makes it exactly -1, 0 or 1.
int sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// wcschr also finds the terminator of the set, so without the test for 0 a NUL inside a string
// would count as a member of every set. A null set has no members.
bool inSet(wchar_t c, const wchar_t* set) { return set && std::wcschr(set, c) != nullptr && c != 0; }

}  // namespace

CString::CString(const wchar_t* psz) {
  // A pointer value small enough to be a resource id is taken as one and never dereferenced. If
  // that string cannot be loaded, the new string stays empty, as it does for null.
  if (psz && IS_INTRESOURCE(psz)) {
    LoadString(UINT(reinterpret_cast<uintptr_t>(psz)));
  } else if (psz) {
    m_str = psz;
  }
}

wchar_t CString::GetAt(int index) const {
  // The terminator may be read, as in MFC.
  if (index < 0 || size_t(index) > m_str.size()) AfxThrowInvalidArgException();
  return m_str.c_str()[index];
}

void CString::SetAt(int index, wchar_t ch) {
  // Stricter than GetAt, since the terminator must not be overwritten: in "abc" index 3 can be
  // read but not set.
  if (index < 0 || size_t(index) >= m_str.size()) AfxThrowInvalidArgException();
  m_str[size_t(index)] = ch;
}

int CString::Compare(const wchar_t* psz) const { return sign(m_str.compare(orEmpty(psz))); }

// Orders by the lowered codes, so it can differ from Compare: '_' (0x5F) comes after 'Z' (0x5A)
// there, but before it here, where 'Z' counts as 0x7A.
int CString::CompareNoCase(const wchar_t* psz) const {
  const wchar_t* a = m_str.c_str();
  const wchar_t* b = orEmpty(psz);
  for (;; ++a, ++b) {
    wchar_t ca = afx::ToLower(*a), cb = afx::ToLower(*b);
    if (ca != cb) return ca < cb ? -1 : 1;
    // Both are equal at this point, so a zero means that both ended together. If only one had
    // ended, its 0 would have made it the smaller one above.
    if (!ca) return 0;
  }
}

// Follows the collation order of the current C locale, unlike Compare, which goes by character
// codes.
int CString::Collate(const wchar_t* psz) const { return sign(std::wcscoll(m_str.c_str(), orEmpty(psz))); }

int CString::CollateNoCase(const wchar_t* psz) const {
  CString a(*this), b(psz);
  a.MakeLower();
  b.MakeLower();
  return a.Collate(b);
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  if (first < 0) first = 0;
  if (count < 0) count = 0;
  // substr throws for a start beyond the end, so that case is answered here. A count that is too
  // large needs no check, as substr clips it: Mid(2, 100) of "abcd" gives "cd".
  if (first >= GetLength()) return CString();
  return CString(m_str.substr(size_t(first), size_t(count)));
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const {
  if (count < 0) count = 0;
  // Also keeps the subtraction below from wrapping round when count exceeds the length.
  if (count >= GetLength()) return *this;
  return CString(m_str.substr(m_str.size() - size_t(count)));
}

CString CString::SpanIncluding(const wchar_t* charSet) const {
  size_t n = 0;
  while (n < m_str.size() && inSet(m_str[n], charSet)) ++n;
  return CString(m_str.substr(0, n));
}

// With a null set nothing stops the scan and the whole string is returned, while SpanIncluding
// returns an empty one.
CString CString::SpanExcluding(const wchar_t* charSet) const {
  size_t n = 0;
  while (n < m_str.size() && !inSet(m_str[n], charSet)) ++n;
  return CString(m_str.substr(0, n));
}

// start is the caller's cursor: begin with 0 and call until it is -1. With "," as delimiter,
// ",a,,b" gives "a" (start 3), "b" (start 6), then an empty string and -1. Runs of delimiters are
// skipped, so a token is never empty before the end.
CString CString::Tokenize(const wchar_t* tokens, int& start) const {
  // This also refuses the -1 left by the last call, so a loop must test start before it calls
  // again.
  if (start < 0) AfxThrowInvalidArgException();
  const size_t len = m_str.size();
  if (!tokens || !*tokens) {
    // No delimiters: the rest is one token, then the end.
    if (size_t(start) < len) {
      CString rest(m_str.substr(size_t(start)));
      start = int(len);
      return rest;
    }
  } else {
    size_t pos = size_t(start);
    while (pos < len && inSet(m_str[pos], tokens)) ++pos;
    if (pos < len) {
      size_t end = pos;
      while (end < len && !inSet(m_str[end], tokens)) ++end;
      // Steps over the delimiter that ended the token. After the last token this can be one more
      // than the length, which the comparisons with len allow for.
      start = int(end + 1);
      return CString(m_str.substr(pos, end - pos));
    }
  }
  start = -1;
  return CString();
}

int CString::Find(wchar_t ch, int start) const {
  if (start < 0) start = 0;
  if (size_t(start) >= m_str.size()) return -1;
  size_t p = m_str.find(ch, size_t(start));
  return p == std::wstring::npos ? -1 : int(p);
}

int CString::Find(const wchar_t* sub, int start) const {
  if (!sub) return -1;
  if (start < 0) start = 0;
  // A start equal to the length is allowed, so an empty text is found there: searching "abc" for
  // "" from 3 gives 3.
  if (size_t(start) > m_str.size()) return -1;
  size_t p = m_str.find(sub, size_t(start));
  return p == std::wstring::npos ? -1 : int(p);
}

int CString::ReverseFind(wchar_t ch) const {
  size_t p = m_str.rfind(ch);
  return p == std::wstring::npos ? -1 : int(p);
}

int CString::FindOneOf(const wchar_t* charSet) const {
  if (!charSet || !*charSet) return -1;
  size_t p = m_str.find_first_of(charSet);
  return p == std::wstring::npos ? -1 : int(p);
}

int CString::Replace(wchar_t oldCh, wchar_t newCh) {
  int n = 0;
  // Nothing would change, but the matches are still counted, as in the other case.
  if (oldCh == newCh) return int(std::count(m_str.begin(), m_str.end(), oldCh));
  for (auto& c : m_str) {
    if (c == oldCh) c = newCh, ++n;
  }
  return n;
}

int CString::Replace(const wchar_t* oldText, const wchar_t* newText) {
  // An empty search text would match at every position without moving on, and the loop below would
  // not end.
  if (!oldText || !*oldText) return 0;
  std::wstring_view from(oldText);
  std::wstring_view to(orEmpty(newText));
  // Built apart from m_str, which stays untouched until the last use of both views, so either
  // argument may point into this very string.
  std::wstring result;
  int n = 0;
  size_t pos = 0;
  for (;;) {
    size_t hit = m_str.find(from, pos);
    if (hit == std::wstring::npos) break;
    result.append(m_str, pos, hit - pos);
    result += to;
    // Goes on behind the match in the old text, so inserted text is not searched again: replacing
    // "a" by "aa" in "aa" gives "aaaa" and returns 2.
    pos = hit + from.size();
    ++n;
  }
  if (n) {
    result.append(m_str, pos, std::wstring::npos);
    m_str = std::move(result);
  }
  return n;
}

int CString::Remove(wchar_t ch) {
  size_t before = m_str.size();
  m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
  return int(before - m_str.size());
}

int CString::Insert(int index, wchar_t ch) {
  if (index < 0) index = 0;
  // An index past the end appends. The result is the new length, not the position.
  if (size_t(index) > m_str.size()) index = GetLength();
  m_str.insert(size_t(index), 1, ch);
  return GetLength();
}

int CString::Insert(int index, const wchar_t* psz) {
  if (index < 0) index = 0;
  if (size_t(index) > m_str.size()) index = GetLength();
  m_str.insert(size_t(index), orEmpty(psz));
  return GetLength();
}

int CString::Delete(int index, int count) {
  if (index < 0) index = 0;
  // erase clips a count that reaches past the end; an index at or past the end removes nothing.
  if (count > 0 && size_t(index) < m_str.size()) m_str.erase(size_t(index), size_t(count));
  return GetLength();
}

// The right end goes first, so that TrimLeft has fewer characters to move.
CString& CString::Trim() { return TrimRight(), TrimLeft(); }
CString& CString::Trim(wchar_t target) { return TrimRight(target), TrimLeft(target); }
CString& CString::Trim(const wchar_t* targets) { return TrimRight(targets), TrimLeft(targets); }

CString& CString::TrimLeft() {
  size_t n = 0;
  while (n < m_str.size() && afx::IsSpace(m_str[n])) ++n;
  m_str.erase(0, n);
  return *this;
}

CString& CString::TrimLeft(wchar_t target) {
  size_t n = 0;
  while (n < m_str.size() && m_str[n] == target) ++n;
  m_str.erase(0, n);
  return *this;
}

CString& CString::TrimLeft(const wchar_t* targets) {
  size_t n = 0;
  while (n < m_str.size() && inSet(m_str[n], targets)) ++n;
  m_str.erase(0, n);
  return *this;
}

CString& CString::TrimRight() {
  size_t n = m_str.size();
  while (n > 0 && afx::IsSpace(m_str[n - 1])) --n;
  m_str.resize(n);
  return *this;
}

CString& CString::TrimRight(wchar_t target) {
  size_t n = m_str.size();
  while (n > 0 && m_str[n - 1] == target) --n;
  m_str.resize(n);
  return *this;
}

CString& CString::TrimRight(const wchar_t* targets) {
  size_t n = m_str.size();
  while (n > 0 && inSet(m_str[n - 1], targets)) --n;
  m_str.resize(n);
  return *this;
}

CString& CString::MakeUpper() {
  for (auto& c : m_str) c = afx::ToUpper(c);
  return *this;
}

CString& CString::MakeLower() {
  for (auto& c : m_str) c = afx::ToLower(c);
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(m_str.begin(), m_str.end());
  return *this;
}

void CString::Truncate(int length) {
  if (length < 0) length = 0;
  if (size_t(length) < m_str.size()) m_str.resize(size_t(length));
}

wchar_t* CString::GetBuffer() { return m_str.data(); }

wchar_t* CString::GetBuffer(int minLength) {
  // Only grows, filling with NULs. GetLength includes that padding until ReleaseBuffer cuts it
  // off, and the pointer holds only until the string is next changed in size.
  if (minLength > 0 && size_t(minLength) > m_str.size()) m_str.resize(size_t(minLength), L'\0');
  return m_str.data();
}

wchar_t* CString::GetBufferSetLength(int length) {
  // Unlike GetBuffer this also shortens; the string has exactly this length at once.
  m_str.resize(length > 0 ? size_t(length) : 0, L'\0');
  return m_str.data();
}

void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) {
    // A negative length means up to the first NUL: after GetBuffer(260) and writing "abc" with its
    // terminator, the length becomes 3.
    m_str.resize(std::wcslen(m_str.c_str()));
  } else if (size_t(newLength) <= m_str.size()) {
    m_str.resize(size_t(newLength));
  }
}

BOOL CString::LoadString(UINT id) { return LoadString(AfxGetResourceHandle(), id); }

BOOL CString::LoadString(HINSTANCE instance, UINT id) {
  // Looked up into a local, so a failed lookup leaves the present text as it was.
  std::wstring text;
  if (!AfxLookupString(instance, id, text)) return FALSE;
  m_str = std::move(text);
  return TRUE;
}

void CString::FormatV(const wchar_t* format, va_list args) { afx::FormatToV(m_str, format, args); }

void CString::AppendFormatV(const wchar_t* format, va_list args) {
  // Formatted apart, so the arguments may refer to this string's own text.
  std::wstring more;
  afx::FormatToV(more, format, args);
  m_str += more;
}

int CStringA::Find(char ch, int start) const {
  if (start < 0) start = 0;
  // A start past the end needs no check: find answers npos.
  size_t p = m_str.find(ch, size_t(start));
  return p == std::string::npos ? -1 : int(p);
}

int CStringA::Find(const char* sub, int start) const {
  if (!sub) return -1;
  if (start < 0) start = 0;
  if (size_t(start) > m_str.size()) return -1;
  size_t p = m_str.find(sub, size_t(start));
  return p == std::string::npos ? -1 : int(p);
}

CStringA CStringA::Mid(int first, int count) const {
  if (first < 0) first = 0;
  if (size_t(first) >= m_str.size()) return CStringA();
  // A negative count means the rest of the string here, whereas CString::Mid treats it as 0.
  return CStringA(m_str.substr(size_t(first), count < 0 ? std::string::npos : size_t(count)));
}

char* CStringA::GetBuffer(int minLength) {
  if (minLength > 0 && size_t(minLength) > m_str.size()) m_str.resize(size_t(minLength), '\0');
  return m_str.data();
}

void CStringA::ReleaseBuffer(int newLength) {
  if (newLength < 0)
    m_str.resize(std::strlen(m_str.c_str()));
  else if (size_t(newLength) <= m_str.size())
    m_str.resize(size_t(newLength));
}

CW2A::CW2A(const wchar_t* psz, UINT codePage) {
  if (!psz) return;
  // Every code page other than 1252 is written as UTF-8.
  m_str = codePage == CP_WINDOWS_1252 ? afx::EncodeCp1252(psz) : afx::EncodeUtf8(psz);
}

CA2W::CA2W(const char* psz, UINT codePage) {
  if (!psz) return;
  if (codePage == CP_WINDOWS_1252)
    m_str = afx::DecodeCp1252(psz);
  else
    m_str = afx::NarrowToWide(psz);
}

void AfxFormatString1(CString& dest, UINT id, const wchar_t* s1) {
  const wchar_t* args[] = {s1};
  AfxFormatStrings(dest, id, args, 1);
}

void AfxFormatString2(CString& dest, UINT id, const wchar_t* s1, const wchar_t* s2) {
  const wchar_t* args[] = {s1, s2};
  AfxFormatStrings(dest, id, args, 2);
}

void AfxFormatStrings(CString& dest, UINT id, const wchar_t* const* args, int count) {
  CString pattern;
  // If the id has no string the pattern stays empty, and so does dest.
  pattern.LoadString(id);
  AfxFormatStrings(dest, pattern, args, count);
}

void AfxFormatStrings(CString& dest, const wchar_t* pattern, const wchar_t* const* args, int count) {
  // "%1".."%9" are replaced by the arguments.
  std::wstring out;
  for (const wchar_t* p = orEmpty(pattern); *p; ++p) {
    // Takes one digit only, so "%10" is the first argument followed by "0". A '%' before anything
    // else is copied as it stands.
    if (*p == L'%' && p[1] >= L'1' && p[1] <= L'9') {
      int k = p[1] - L'1';
      // A placeholder without an argument vanishes. Inserted text is not scanned again, so a "%1"
      // inside an argument stays.
      if (k < count) out += orEmpty(args[k]);
      ++p;
    } else {
      out += *p;
    }
  }
  // Assigned last, so the pattern or an argument may point into dest.
  dest = CString(std::move(out));
}

BOOL AfxExtractSubString(CString& dest, const wchar_t* fullString, int subString, wchar_t sep) {
  // Emptied before fullString is read, so fullString must not point into dest.
  dest.Empty();
  if (!fullString || subString < 0) return FALSE;
  const wchar_t* p = fullString;
  // Skips one separator for each field before the wanted one. Empty fields count: in "a,,c" field
  // 1 is empty with TRUE, and field 3 gives FALSE.
  while (subString--) {
    p = std::wcschr(p, sep);
    if (!p) return FALSE;
    ++p;
  }
  const wchar_t* end = std::wcschr(p, sep);
  dest = end ? CString(p, int(end - p)) : CString(p);
  return TRUE;
}

BOOL AfxParseReal(const CString& text, double& value, BOOL bCommaAsPoint) {
  CString s = text;
  s.Trim();
  // A thousands point is not removed: "1.234,5" becomes "1.234.5" and is refused below.
  if (bCommaAsPoint) s.Replace(L',', L'.');
  std::string n = s.ToUtf8();
  // from_chars accepts a minus sign but no leading plus.
  if (!n.empty() && n[0] == '+') n.erase(0, 1);
  if (n.empty()) return FALSE;
  double v = 0;
  const auto r = std::from_chars(n.data(), n.data() + n.size(), v);
  // The whole text must be used up, which refuses "12abc". from_chars also reads "inf" and "nan",
  // hence the test for a finite number. value is left alone on every failure.
  if (r.ec != std::errc() || r.ptr != n.data() + n.size() || !std::isfinite(v)) return FALSE;
  value = v;
  return TRUE;
}
