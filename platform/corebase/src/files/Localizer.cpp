// Language, region and edition variants of installation files, looked up in order.
#include "corebase/Localizer.h"

#include "corebase/Translation.h"

#include <afx/encoding.h>
#include <afx/path.h>

#include <cstdlib>
#include <vector>

namespace {

// A variable that is set but empty counts as unset, so both cases give the default.
std::wstring envOr(const char* name, const wchar_t* def) {
  const char* v = std::getenv(name);
  return v && *v ? afx::NarrowToWide(v) : std::wstring(def);
}

bool exists(const std::wstring& path) { return PathFileExists(path.c_str()) != FALSE; }

}  // namespace

// The edition is one value of the installation: VX_EDITION, else "VexaroKD".
CLocalizer::CLocalizer()
    : m_region(envOr("VX_REGION", L"DEU").c_str()),
      m_edition(envOr("VX_EDITION", L"VexaroKD").c_str()),
      m_version(L"21.0.0") {}

// A language set on this object wins. Otherwise the translation manager is asked at every call, so
// a change of language there shows at the next lookup.
CString CLocalizer::GetLanguage() const {
  return m_language.IsEmpty() ? CTranslationManager::GetInstance().GetActualLanguage() : m_language;
}

CLocalizer* CLocalizer::instance() {
  static CLocalizer localizer;
  return &localizer;
}

// Builds the variants in order of preference and returns the first that exists. For "d\Name.txt"
// with version "2", language "en" and region "DEU", all switched on, the order is d\en\Name_2.txt,
// d\en\Name.txt, d\Name_DEU.txt, d\Name_2.txt; bVersionFirst moves the last one to the front.
CString CLocalizer::GetLocalizedFileEx(LPCTSTR path, int bLanguage, int bRegion, int bFallback, int bVersionFirst,
                                       LPCTSTR version) const {
  const std::wstring given = path ? path : L"";
  if (given.empty()) return CString();
  // Split "dir\Name.ext" at the last separator and the extension's dot.
  const size_t sep = given.find_last_of(L"\\/");
  const std::wstring dir = sep == std::wstring::npos ? std::wstring() : given.substr(0, sep + 1);
  std::wstring name = sep == std::wstring::npos ? given : given.substr(sep + 1);
  std::wstring ext;
  const size_t dot = name.rfind(L'.');
  // A dot at the very start belongs to the name, so ".ini" stays whole instead of becoming an
  // empty name with an extension.
  if (dot != std::wstring::npos && dot > 0) {
    ext = name.substr(dot);
    name = name.substr(0, dot);
  }
  const std::wstring ver = version ? version : L"";
  const std::wstring lang = GetLanguage().GetString();
  const std::wstring region = m_region.GetString();

  std::vector<std::wstring> candidates;
  const std::wstring versionVariant = ver.empty() ? std::wstring() : dir + name + L"_" + ver + ext;
  if (bVersionFirst && !versionVariant.empty()) candidates.push_back(versionVariant);
  if (bLanguage && !lang.empty() && !name.empty()) {
    if (!ver.empty()) candidates.push_back(dir + lang + L"\\" + name + L"_" + ver + ext);
    candidates.push_back(dir + lang + L"\\" + name + ext);
  }
  if (bRegion && !region.empty()) candidates.push_back(dir + name + L"_" + region + ext);
  if (!bVersionFirst && !versionVariant.empty()) candidates.push_back(versionVariant);
  for (const std::wstring& c : candidates)
    if (exists(c)) return CString(c.c_str());
  // The fallback is the path as given, not checked for existence; without it an empty string tells
  // the caller that no variant was found.
  return bFallback ? CString(given.c_str()) : CString();
}

// Language variants on, fallback on and no version, so a path that is not empty gives a result
// that is not empty.
CString CLocalizer::GetLocalizedFile(LPCTSTR path, int bRegion) const {
  return GetLocalizedFileEx(path, 1, bRegion, 1, 0, L"");
}
