// Language, region and edition variants of installation files.
//
// For a file "dir\Name.ext" the variants are looked up in this order:
//   1. "dir\<LANG>\Name_<version>.ext"  (language and version text given)
//   2. "dir\<LANG>\Name.ext"            (language)
//   3. "dir\Name_<REGION>.ext"          (region)
//   4. "dir\Name_<version>.ext"         (version text given)
// where <LANG> is the current language ("DE", "EN" ...: the translation
// manager's unless one is set here), <REGION> the
// region token and <version> the version or edition text passed by the caller.
// The first variant that exists (as a file or folder) wins. The region token
// is "DEU" unless the environment variable VX_REGION or changeRegionTo sets
// another. The edition name is the installation's: "VexaroKD" unless the
// environment variable VX_EDITION or SetEditionData sets another; the CAD
// side reports the same name as the host's edition.
#pragma once

#include <afx/string.h>

class CLocalizer {
 public:
  static CLocalizer* instance();

  // bLanguage: look for the language variants (1, 2); bRegion: the region
  // variant (3); bFallback: without a variant, answer the given path (else the
  // empty text); bVersionFirst: look for the version variant (4) before the
  // others. `version` may be empty.
  CString GetLocalizedFileEx(LPCTSTR path, int bLanguage = 1, int bRegion = 0, int bFallback = 1, int bVersionFirst = 0,
                             LPCTSTR version = L"") const;
  // Language and region variants; the given path when there is none.
  CString GetLocalizedFile(LPCTSTR path, int bRegion = 0) const;

  // A language of its own (empty: follow the translation manager).
  void SetLanguage(LPCTSTR code) { m_language = code ? code : L""; }
  CString GetLanguage() const;
  void changeRegionTo(LPCTSTR region, bool /*bSave*/ = false) { m_region = region; }
  const CString& GetMyRegionsToken() const { return m_region; }
  void SetEditionData(LPCTSTR edition, LPCTSTR version) {
    m_edition = edition;
    m_version = version;
  }
  const CString& GetEditionName() const { return m_edition; }
  const CString& GetVersionName() const { return m_version; }

 private:
  CLocalizer();
  CString m_language;
  CString m_region;
  CString m_edition;
  CString m_version;
};
