// Working grid, index iterator, list texts and number texts of tablestore.
#include "Internal.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <stdexcept>

#include <locale.h>

namespace ts {

// Supplies the index arithmetic and text conversions that the set operations build on.
// CDynamicArrayIterator counts through index tuples, and NDimensionalArray maps such a tuple to a
// position in one flat vector. The number functions pair up, as formatNumber writes enough digits
// for readNumber to recover the same double. For lists, cells are escaped before joinList puts ";"
// between them, and splitList takes them apart again.
CDynamicArrayIterator::CDynamicArrayIterator(std::vector<int> limits)
    : m_limits(std::move(limits)), m_current(m_limits.size(), 0) {
  // A negative limit stands for an axis without entries, so there is no tuple at all. An empty
  // limit list yields exactly one empty tuple.
  for (int l : m_limits)
    if (l < 0) m_hasNext = false;
}

void CDynamicArrayIterator::next(std::vector<int>& tuple) {
  // Hands out the current tuple, then advances like a counter with carry. Limits {1, 2} give
  // (0,0), (1,0), (0,1), (1,1), (0,2), (1,2); the carry out of the last position ends the run.
  tuple = m_current;
  size_t i = 0;
  for (; i < m_current.size(); ++i) {
    if (m_current[i] < m_limits[i]) {
      ++m_current[i];
      break;
    }
    m_current[i] = 0;
  }
  if (i == m_current.size()) m_hasNext = false;
}

NDimensionalArray::NDimensionalArray(std::vector<int> sizes) : m_sizes(std::move(sizes)) {
  m_strides.assign(m_sizes.size(), 1);
  // Sizes {2, 3, 5} give strides {15, 5, 1} and 30 cells. No dimensions means no cells, so any
  // access then throws.
  long long total = m_sizes.empty() ? 0 : 1;
  for (size_t i = m_sizes.size(); i-- > 0;) {
    m_strides[i] = total;
    total *= m_sizes[i];
  }
  m_data.assign(size_t(total), 0.0);
}

// The range test applies to the resulting position; callers must keep each coordinate within its
// own dimension.
long long NDimensionalArray::flat(const std::vector<int>& index) const {
  long long f = 0;
  for (size_t i = 0; i < m_sizes.size() && i < index.size(); ++i) f += index[i] * m_strides[i];
  if (index.size() != m_sizes.size() || f < 0 || f >= static_cast<long long>(m_data.size()))
    throw std::out_of_range("NDimensionalArray: Index out of bounds");
  return f;
}

double NDimensionalArray::get(const std::vector<int>& index) const { return m_data[size_t(flat(index))]; }

void NDimensionalArray::set(const std::vector<int>& index, double value) { m_data[size_t(flat(index))] = value; }

void NDimensionalArray::getLine(int dimension, const std::vector<int>& index, std::vector<double>& out) const {
  std::vector<int> at = index;
  // The line starts at coordinate 0 whatever the caller passed for this dimension.
  checked(at, dimension) = 0;
  const long long start = flat(at);
  const int n = m_sizes[size_t(dimension)];
  out.resize(size_t(n));
  for (int k = 0; k < n; ++k) out[size_t(k)] = m_data[size_t(start + k * m_strides[size_t(dimension)])];
}

double readNumber(const wchar_t* text) {
  // Created once and kept. The "C" locale makes "." the decimal sign whatever the process locale
  // is, so "12.5 Pa" reads as 12.5 and "1,5" as 1.
  static locale_t c = newlocale(LC_NUMERIC_MASK, "C", nullptr);
  if (!text) return 0.0;
  wchar_t* end = nullptr;
  double v = wcstod_l(text, &end, c);
  if (end == text || std::isnan(v)) return 0.0;
  return v;
}

std::wstring formatNumber(double value) {
  // The shortest scientific form gives the digits needed to read back the same
  // double; "%g" with that many (six at least) then writes it.
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  // Counts mantissa digits and stops at the exponent. 1234567 has 7, so it is written in full,
  // where 6 digits would give 1.23457e+06; 0.1 has one and is raised to 6.
  int digits = 0;
  for (const char* p = buf; p < r.ptr && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') ++digits;
  r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits > 6 ? digits : 6);
  return std::wstring(buf, r.ptr);
}

// Empty entries at the end are lost: {a, "", ""} becomes "a". Empty entries in front or between
// stay.
CString joinList(const std::vector<CString>& entries) {
  std::wstring out;
  for (const auto& e : entries) {
    out += e.str();
    out += L';';
  }
  while (!out.empty() && out.back() == L';') out.pop_back();
  return CString(std::move(out));
}

void splitList(const CString& text, std::vector<CString>& out, size_t maxEntries) {
  out.clear();
  const std::wstring& s = text.str();
  if (s.empty()) return;
  size_t start = 0;
  // A text ending in ";" yields a last empty entry. Once maxEntries is reached, the rest of the
  // text is dropped.
  while (out.size() < maxEntries) {
    size_t end = s.find(L';', start);
    if (end == std::wstring::npos) {
      out.emplace_back(s.substr(start));
      break;
    }
    out.emplace_back(s.substr(start, end - start));
    start = end + 1;
  }
}

namespace {
// Goes through the source once and does not rescan inserted text, which is what makes doubling a
// backslash possible. The search text must not be empty, or the position would never advance.
std::wstring replaceAll(const std::wstring& s, const std::wstring& from, const std::wstring& to) {
  std::wstring out;
  size_t pos = 0;
  for (;;) {
    size_t hit = s.find(from, pos);
    if (hit == std::wstring::npos) break;
    out.append(s, pos, hit - pos);
    out += to;
    pos = hit + from.size();
  }
  out.append(s, pos, std::wstring::npos);
  return out;
}
}  // namespace

// Backslashes are doubled first; the other way round, the backslash of a new "\s" would be doubled
// as well. The result holds no ";" and can be an entry of a joined list.
CString escapeCell(const CString& text) {
  return CString(replaceAll(replaceAll(text.str(), L"\\", L"\\\\"), L";", L"\\s"));
}

CString unescapeCell(const CString& text) {
  return CString(replaceAll(replaceAll(text.str(), L"\\s", L";"), L"\\\\", L"\\"));
}

CString trimmed(const CString& text) {
  const std::wstring& s = text.str();
  size_t a = 0, b = s.size();
  while (a < b && std::iswspace(s[a])) ++a;
  while (b > a && std::iswspace(s[b - 1])) --b;
  return CString(s.substr(a, b - a));
}

}  // namespace ts
