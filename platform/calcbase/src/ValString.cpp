/*
 * Turns a text with a sum such as "2*(3+4)" into a number. The constructor runs the parser once,
 * where Sum calls Product and Product calls Factor, so products bind tighter than sums. A fault
 * doesn't stop the descent but clears a shared flag, and Run then reports failure.
 */
#include "calcbase/ValString.h"

#include <cmath>
#include <cstdlib>
#include <cwctype>
#include <string>

namespace {

// Recursive descent over the text; any fault counts as one error.
class Parser {
 public:
  explicit Parser(const std::wstring& s) : m_s(s) {}
  bool Run(double& value) {
    value = Sum();
    Skip();
    // The whole text must be used up: "2 3" stops after the 2 and fails, as does an empty text.
    return m_ok && m_pos == m_s.size() && std::isfinite(value);
  }

 private:
  void Skip() {
    while (m_pos < m_s.size() && (m_s[m_pos] == L' ' || m_s[m_pos] == L'\t')) ++m_pos;
  }
  bool Take(wchar_t c) {
    Skip();
    if (m_pos < m_s.size() && m_s[m_pos] == c) {
      ++m_pos;
      return true;
    }
    return false;
  }
  double Sum() {
    double v = Product();
    // The loop works from left to right, so "10-4-3" gives 3.
    for (;;) {
      if (Take(L'+'))
        v += Product();
      else if (Take(L'-'))
        v -= Product();
      else
        return v;
    }
  }
  double Product() {
    double v = Factor();
    for (;;) {
      if (Take(L'*')) {
        v *= Factor();
      } else if (Take(L'/')) {
        const double d = Factor();
        if (d == 0) m_ok = false;
        v = d == 0 ? 0 : v / d;
      } else {
        return v;
      }
    }
  }
  double Factor() {
    // Limits the recursion so that long runs of brackets or signs can't exhaust the stack.
    if (++m_depth > 200) {
      m_ok = false;
      return 0;
    }
    double v = 0;
    if (Take(L'-')) {
      v = -Factor();
    } else if (Take(L'+')) {
      v = Factor();
    } else if (Take(L'(')) {
      v = Sum();
      if (!Take(L')')) m_ok = false;
    } else {
      Skip();
      const size_t start = m_pos;
      while (m_pos < m_s.size() && (std::iswdigit(m_s[m_pos]) || m_s[m_pos] == L'.')) ++m_pos;
      const std::wstring number = m_s.substr(start, m_pos - start);
      wchar_t* end = nullptr;
      v = number.empty() ? 0 : std::wcstod(number.c_str(), &end);
      // The digits and points are taken as one run, so "1.2.3" is read whole and fails when wcstod
      // stops at the second point. The empty test comes first because end is still null then.
      if (number.empty() || *end != L'\0') m_ok = false;
    }
    --m_depth;
    return v;
  }

  // Only a reference, so the text must outlive the parser.
  const std::wstring& m_s;
  size_t m_pos = 0;
  int m_depth = 0;
  bool m_ok = true;
};

}  // namespace

CValString::CValString(const CString& text) {
  const std::wstring s(text.GetString());
  double value = 0;
  if (Parser(s).Run(value))
    m_value = value;
  else
    m_errors = 1;
}
