// The table of known languages and the edition's language filter.
#include <afx/path.h>

#include <filesystem>
#include <memory>
#include <mutex>

#include "corebase/InstallRoot.h"
#include "corebase/LangFilter.h"
#include "corebase/LocalizedNames.h"

namespace {

struct Language {
  const wchar_t* abbr;
  LCID lcid;  // Windows locale id of the language's main country
  UINT codepage;
  const wchar_t* german;
  const wchar_t* native;
};

const Language kLanguages[] = {
    {L"DE", 0x0407, 1252, L"Deutsch", L"Deutsch"},
    {L"EN", 0x0409, 1252, L"Englisch", L"English"},
    {L"FR", 0x040C, 1252, L"Französisch", L"Français"},
    {L"IT", 0x0410, 1252, L"Italienisch", L"Italiano"},
    {L"ES", 0x0C0A, 1252, L"Spanisch", L"Español"},
    {L"PT", 0x0816, 1252, L"Portugiesisch", L"Português"},
    {L"NL", 0x0413, 1252, L"Niederländisch", L"Nederlands"},
    {L"DA", 0x0406, 1252, L"Dänisch", L"Dansk"},
    {L"SV", 0x041D, 1252, L"Schwedisch", L"Svenska"},
    {L"NO", 0x0414, 1252, L"Norwegisch", L"Norsk"},
    {L"FI", 0x040B, 1252, L"Finnisch", L"Suomi"},
    {L"PL", 0x0415, 1250, L"Polnisch", L"Polski"},
    {L"CS", 0x0405, 1250, L"Tschechisch", L"Čeština"},
    {L"SK", 0x041B, 1250, L"Slowakisch", L"Slovenčina"},
    {L"HU", 0x040E, 1250, L"Ungarisch", L"Magyar"},
    {L"SL", 0x0424, 1250, L"Slowenisch", L"Slovenščina"},
    {L"HR", 0x041A, 1250, L"Kroatisch", L"Hrvatski"},
    {L"RO", 0x0418, 1250, L"Rumänisch", L"Română"},
    {L"RU", 0x0419, 1251, L"Russisch", L"Русский"},
    {L"UK", 0x0422, 1251, L"Ukrainisch", L"Українська"},
    {L"BG", 0x0402, 1251, L"Bulgarisch", L"Български"},
    {L"EL", 0x0408, 1253, L"Griechisch", L"Ελληνικά"},
    {L"TR", 0x041F, 1254, L"Türkisch", L"Türkçe"},
    {L"ET", 0x0425, 1257, L"Estnisch", L"Eesti"},
    {L"LV", 0x0426, 1257, L"Lettisch", L"Latviešu"},
    {L"LT", 0x0427, 1257, L"Litauisch", L"Lietuvių"},
    {L"ZH", 0x0804, 936, L"Chinesisch", L"中文"},
};

const Language* find(LPCTSTR abbr) {
  if (!abbr) return nullptr;
  for (const Language& l : kLanguages)
    if (CString(abbr).CompareNoCase(l.abbr) == 0) return &l;
  return nullptr;
}

std::mutex& filterMutex() {
  static std::mutex m;
  return m;
}
struct Filter {
  std::vector<CString> lists[2];
};
std::unique_ptr<Filter>& filter() {
  static std::unique_ptr<Filter> f;
  return f;
}

// Known abbreviations of a ':'-separated list, upper case, each once.
std::vector<CString> knownOnly(const std::vector<CString>& in) {
  std::vector<CString> out;
  for (CString a : in) {
    a.Trim();
    a.MakeUpper();
    if (!find(a)) continue;
    bool seen = false;
    for (const CString& o : out) seen = seen || o == a;
    if (!seen) out.push_back(a);
  }
  return out;
}

// "DE" and every known language with a folder in "Translation\".
std::vector<CString> installedLanguages() {
  std::vector<CString> out{L"DE"};
  const CString folder = vxInstall::GetInstallRoot() + L"Translation\\";
  std::error_code ec;
  for (const Language& l : kLanguages)
    if (CString(l.abbr) != L"DE" && std::filesystem::is_directory(AfxNativePath(folder + l.abbr), ec))
      out.emplace_back(l.abbr);
  return out;
}

}  // namespace

// ---------------------------------------------------------------- names

std::vector<CString> LocalizedNames::GetKnownAbbreviations() {
  std::vector<CString> out;
  for (const Language& l : kLanguages) out.emplace_back(l.abbr);
  return out;
}

bool LocalizedNames::IsKnown(LPCTSTR abbr) { return find(abbr) != nullptr; }

CString LocalizedNames::GetLanguageName(LPCTSTR abbr, int bNative) {
  const Language* l = find(abbr);
  if (!l) return abbr ? CString(abbr) : CString();
  return bNative ? l->native : l->german;
}

CString LocalizedNames::GetLanguageAbbr(LPCTSTR name, int bNative) {
  if (!name) return {};
  for (const Language& l : kLanguages)
    if (CString(name).CompareNoCase(bNative ? l.native : l.german) == 0) return l.abbr;
  return {};
}

LCID LocalizedNames::GetLCID(LPCTSTR abbr) {
  const Language* l = find(abbr);
  return l ? l->lcid : 0;
}

CString LocalizedNames::GetAbbrFromLCID(LCID lcid) {
  for (const Language& l : kLanguages)
    if (l.lcid == lcid) return l.abbr;
  return {};
}

UINT LocalizedNames::GetLanguageCodepage(LPCTSTR abbr) {
  const Language* l = find(abbr);
  return l ? l->codepage : 1252;
}

// ---------------------------------------------------------------- filter

BOOL CLangFilter::Init(LPCTSTR lpszFilterFile, LPCTSTR lpszEdition) {
  std::lock_guard<std::mutex> lock(filterMutex());
  filter().reset();
  std::unique_ptr<CNode> root(TreeItems::ReadFromFile(lpszFilterFile ? lpszFilterFile : L"", 1));
  if (!root) return FALSE;
  CNode* edition = root->FindChild(lpszEdition ? lpszEdition : L"", nullptr, true);
  if (!edition) return FALSE;
  auto f = std::make_unique<Filter>();
  const wchar_t* keys[2] = {L"UI", L"PRINT"};
  for (int kind = 0; kind < 2; ++kind) {
    std::vector<CString> values;
    if (CLeaf* leaf = edition->FindLeaf(keys[kind], nullptr, true)) {
      CString v;
      for (bool ok = leaf->GetFirstValue(v, false); ok; ok = leaf->GetNextValue(v, false)) values.push_back(v);
    }
    f->lists[kind] = knownOnly(values);
  }
  filter() = std::move(f);
  return TRUE;
}

void CLangFilter::Reset() {
  std::lock_guard<std::mutex> lock(filterMutex());
  filter().reset();
}

std::vector<CString> CLangFilter::GetLangAbbrList(int nKind) {
  {
    std::lock_guard<std::mutex> lock(filterMutex());
    if (filter() && (nKind == kUserInterface || nKind == kPrint)) return filter()->lists[nKind];
  }
  return installedLanguages();
}
