// Names compared without regard to case, and text conversions over afx's
// encodings (UTF-8, Windows-1252).
#include "strutil.h"

#include "afx/encoding.h"
#include "arx/db.h"

#include <cwctype>
#include <memory>
#include <mutex>
#include <unordered_set>

namespace arxi {

wchar_t upper(wchar_t c) {
  if (c >= L'a' && c <= L'z') return c - 32;
  if (c < 0x80) return c;
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;  // Latin-1 letters
  if (c == 0xFF) return 0x178;
  return static_cast<wchar_t>(std::towupper(c));
}

std::wstring toUpper(const std::wstring& s) {
  std::wstring r(s);
  for (auto& c : r) c = upper(c);
  return r;
}

bool iequals(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  if (a == b) return true;  // the same case, nearly always
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && upper(a[i]) != upper(b[i])) return false;
  return true;
}

int icompare(const std::wstring& a, const std::wstring& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;  // equal characters, equal upper cases
    wchar_t x = upper(a[i]), y = upper(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::string toUtf8(const std::wstring& s) { return afx::EncodeUtf8(s); }

bool fromUtf8(const std::string& s, std::wstring& out) { return afx::DecodeUtf8(s, out); }

std::wstring fromCp1252(const std::string& s) { return afx::DecodeCp1252(s); }

}  // namespace arxi

// ---------------------------------------------------------------- names kept apart

AcDbSharedName::AcDbSharedName(const std::wstring& name) {
  if (name.empty()) return;
  static std::mutex mutex;
  static auto* names = new std::unordered_set<std::wstring>;  // never destroyed: names outlive statics
  std::lock_guard<std::mutex> lock(mutex);
  m_name = &*names->insert(name).first;
}

const std::wstring& AcDbSharedName::none() {
  static const std::wstring none;
  return none;
}

const std::wstring& AcDbPendingName::str() const {
  static const std::wstring none;
  return m_name ? *m_name : none;
}

void AcDbPendingName::set(const std::wstring& name) {
  if (name.empty())
    m_name.reset();
  else if (m_name)
    *m_name = name;
  else
    m_name = std::make_unique<std::wstring>(name);
}
