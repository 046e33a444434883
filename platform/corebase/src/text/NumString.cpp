// Number texts: a recursive-descent reader of the expressions and the
// process-wide macro table.
#include "corebase/NumString.h"

#include <cmath>
#include <cwchar>
#include <map>
#include <mutex>
#include <string>

namespace {

std::mutex& macroMutex() {
  static std::mutex m;
  return m;
}
std::map<std::wstring, double>& macros() {
  static std::map<std::wstring, double> table;
  return table;
}
std::wstring upper(const wchar_t* name) {
  std::wstring key(name ? name : L"");
  for (wchar_t& c : key) c = static_cast<wchar_t>(towupper(c));
  return key;
}

const int kMaxNesting = 64;

class Reader {
 public:
  explicit Reader(const wchar_t* text) : m_p(text) {}

  bool Whole(double& out) {
    skip();
    if (!*m_p) {
      out = 0.0;
      return true;
    }
    if (!Sum(out, 0)) return false;
    skip();
    return *m_p == 0 && std::isfinite(out);
  }

 private:
  void skip() {
    while (*m_p == L' ' || *m_p == L'\t') ++m_p;
  }
  bool Sum(double& out, int depth) {
    if (!Product(out, depth)) return false;
    for (;;) {
      skip();
      wchar_t op = *m_p;
      if (op != L'+' && op != L'-') return true;
      ++m_p;
      double rhs = 0.0;
      if (!Product(rhs, depth)) return false;
      out = op == L'+' ? out + rhs : out - rhs;
    }
  }
  bool Product(double& out, int depth) {
    if (!Factor(out, depth)) return false;
    for (;;) {
      skip();
      wchar_t op = *m_p;
      if (op != L'*' && op != L'/') return true;
      ++m_p;
      double rhs = 0.0;
      if (!Factor(rhs, depth)) return false;
      if (op == L'/' && rhs == 0.0) return false;
      out = op == L'*' ? out * rhs : out / rhs;
    }
  }
  bool Factor(double& out, int depth) {
    if (depth > kMaxNesting) return false;
    skip();
    wchar_t c = *m_p;
    if (c == L'+' || c == L'-') {
      ++m_p;
      if (!Factor(out, depth + 1)) return false;
      if (c == L'-') out = -out;
      return true;
    }
    if (c == L'(') {
      ++m_p;
      if (!Sum(out, depth + 1)) return false;
      skip();
      if (*m_p != L')') return false;
      ++m_p;
      return true;
    }
    if ((c >= L'0' && c <= L'9') || c == L'.') {
      std::wstring digits;
      bool dot = false, any = false;
      while ((*m_p >= L'0' && *m_p <= L'9') || (*m_p == L'.' && !dot)) {
        if (*m_p == L'.')
          dot = true;
        else
          any = true;
        digits += *m_p++;
      }
      if (!any) return false;
      if (*m_p == L'e' || *m_p == L'E') {
        const wchar_t* save = m_p;
        std::wstring exp(1, *m_p++);
        if (*m_p == L'+' || *m_p == L'-') exp += *m_p++;
        if (*m_p >= L'0' && *m_p <= L'9') {
          while (*m_p >= L'0' && *m_p <= L'9') exp += *m_p++;
          digits += exp;
        } else {
          m_p = save;
        }
      }
      out = std::wcstod(digits.c_str(), nullptr);
      return std::isfinite(out);
    }
    if ((c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'_') {
      std::wstring name;
      while ((*m_p >= L'A' && *m_p <= L'Z') || (*m_p >= L'a' && *m_p <= L'z') || (*m_p >= L'0' && *m_p <= L'9') ||
             *m_p == L'_')
        name += *m_p++;
      return CNumString::GetMacro(name.c_str(), out);
    }
    return false;
  }

  const wchar_t* m_p;
};

}  // namespace

void CNumString::DefineMacro(const wchar_t* name, double value) {
  std::lock_guard lock(macroMutex());
  macros()[upper(name)] = value;
}

bool CNumString::UndefineMacro(const wchar_t* name) {
  std::lock_guard lock(macroMutex());
  return macros().erase(upper(name)) > 0;
}

bool CNumString::GetMacro(const wchar_t* name, double& value) {
  std::lock_guard lock(macroMutex());
  auto it = macros().find(upper(name));
  if (it == macros().end()) return false;
  value = it->second;
  return true;
}

bool CNumString::Value(double& value) const {
  double v = 0.0;
  if (!Reader(GetString()).Whole(v)) return false;
  value = v;
  return true;
}

double CNumString::Value() const {
  double v = 0.0;
  return Value(v) ? v : 0.0;
}
