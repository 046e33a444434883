// The rain block of the drainage settings: site lines, key resolution and its drawing variables.
#include "drainnet/RainSettings.h"

#include <afx/collections.h>
#include <afx/path.h>
#include <corebase/CheckedNumber.h>
#include <corebase/Localizer.h>
#include <corebase/SubStr.h>
#include <netframework/NetModule.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "drainnet/AwVariables.h"

namespace {

// Turns rain data between text and numbers: a site line of ';' fields becomes a record and back,
// and a key such as "r5,2" or a plain number becomes the value of a drawing variable. Loading
// reads the keys first, then the site from its line or, for a bare name, from the site list files,
// and last computes the derived variables from both. Saving writes keys, site line and version,
// then the same derived variables.
constexpr double kTiny = 1e-10;
constexpr double kMaxIntensity = 10000.0;  // l/(s·ha), the settings page's range
constexpr double kMaxExponent = 2.0;       // n of SP 30.13330

// Empty fields are kept and at least one field comes back, so callers may read field 0 unchecked:
// "A;;5" gives "A", "" and "5", and "A;" gives "A" and "".
std::vector<CString> SplitFields(const CString& line) {
  std::vector<CString> fields;
  int start = 0;
  for (;;) {
    const int end = line.Find(L';', start);
    if (end < 0) {
      fields.push_back(line.Mid(start));
      return fields;
    }
    fields.push_back(line.Mid(start, end - start));
    start = end + 1;
  }
}

struct Column {
  const wchar_t* key;
  double RainItem::*value;
};
// Shared by the key test and by resolve, so both accept the same keys. r10_2 and r10_30 are
// carried in site lines but have no key here.
constexpr Column kColumns[] = {{L"r5,2", &RainItem::r5_2},     {L"r5,5", &RainItem::r5_5},
                               {L"r15,2", &RainItem::r15_2},   {L"r5,30", &RainItem::r5_30},
                               {L"r15,30", &RainItem::r15_30}, {L"r5,100", &RainItem::r5_100},
                               {L"r1,20", &RainItem::r1_20}};

double CountedSum(const RainItem& r) {
  return r.r5_5 + r.r5_2 + r.r15_2 + r.r5_30 + r.r15_30 + r.r5_100 + r.r1_20 + r.n;
}

// The site named `name` in one site list file, parsed with the file's version.
bool FindSiteIn(const CString& path, const CString& name, RainItem& site) {
  CStringArray lines;
  if (!vxStrUtil::readStringlistFromFile(path, lines, 1252, 0) || lines.GetSize() == 0) return false;
  const int version = SiteListVersion(lines[0]);
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    const CString& line = lines[i];
    const int semicolon = line.Find(L';');
    if ((semicolon < 0 ? line : line.Left(semicolon)) != name) continue;
    // parseLine clears its record on an unknown version, so a copy takes the attempt and site
    // changes only on success. After a failed line, a later one with the same name can still
    // match.
    RainItem found = site;
    if (!found.parseLine(line, version)) continue;
    site = found;
    return true;
  }
  return false;
}

}  // namespace

// Lenient reading: wcstod stops at the first character it cannot use, and blank, unreadable,
// infinite or NaN text gives 0.
double ReadRainNumber(CString text) {
  text.Trim();
  if (text.IsEmpty()) return 0.0;
  wchar_t* end = nullptr;
  const double v = std::wcstod(text.GetString(), &end);
  return end == text.GetString() || !std::isfinite(v) ? 0.0 : v;
}

bool ReadRainValue(const CString& text, double& out, double hi, std::wstring* why) {
  const std::wstring_view view(text.GetString(), static_cast<size_t>(text.GetLength()));
  if (view.find_first_not_of(L" \t\r\n") == std::wstring_view::npos) {
    out = 0.0;
    return true;
  }
  return vxNumber::Parse(view, out, vxNumber::Rule::Within(0.0, hi), why);
}

// An empty result means the name can be written. The name shares a line with its values and is
// trimmed on reading, so a ';' would shift the fields and outer blanks would be lost.
std::wstring SiteNameFault(const CString& name) {
  if (name.IsEmpty()) return L"no name";
  CString trimmed = name;
  trimmed.Trim();
  if (trimmed != name) return L"white space around the name";
  if (name[0] == L'#') return L"a name beginning with '#' reads as a comment";
  for (int i = 0; i < name.GetLength(); ++i) {
    const wchar_t c = name[i];
    if (c == L'\0') return L"a NUL in the name";
    if (c == L';') return L"a ';' in the name";
    if (c == L'\r' || c == L'\n' || c == 0x85 || c == 0x2028 || c == 0x2029) return L"a line break in the name";
  }
  return std::wstring();
}

CString RainDataFolder() { return GetModuleDataFolder(GetModuleObject()); }

// A '\', '/' or ':' marks a path, taken as it is; a bare "Regen.tab" is put behind the data
// folder, with no separator added here.
CString RainFilePath(const CString& name) {
  const bool full = name.Find(L'\\') >= 0 || name.Find(L'/') >= 0 || name.Find(L':') >= 0;
  return full ? name : RainDataFolder() + name;
}

CString RainFileName(const CString& path) {
  const CString folder = RainDataFolder();
  if (afx::PathFolder(path).CompareNoCase(folder) == 0) return afx::PathFileName(path);
  return path;
}

bool IsRainColumnKey(const CString& text) {
  CString t = text;
  t.Trim();
  for (const Column& c : kColumns)
    if (t.CompareNoCase(c.key) == 0) return true;
  return false;
}

bool IsValidRainEntry(const CString& text) {
  CString t = text;
  t.Trim();
  if (t.IsEmpty()) return false;
  if (IsRainColumnKey(t)) return true;
  t.Replace(L',', L'.');
  return ReadRainNumber(t) > 0.0;
}

int SiteListVersion(const CString& firstLine) {
  if (firstLine.Find(L"Version") < 0) return 1;
  // Skips the eight characters of "Version ", so "Version 3" gives 3. With no digits there wcstol
  // returns 0, which parseLine rejects.
  CString rest = firstLine.Mid(8);
  rest.Trim();
  return std::wcstol(rest.GetString(), nullptr, 10);
}

// Both arrays and the bound of 10 must change together when a field is added. The negated test
// also makes a NaN count as different.
bool RainItem::operator==(const RainItem& o) const {
  const double a[] = {r5_2, r5_5, r5_30, r5_100, r10_2, r10_30, r15_2, r15_30, r1_20, n};
  const double b[] = {o.r5_2, o.r5_5, o.r5_30, o.r5_100, o.r10_2, o.r10_30, o.r15_2, o.r15_30, o.r1_20, o.n};
  if (name != o.name) return false;
  for (size_t i = 0; i < 10; ++i)
    if (!(std::fabs(a[i] - b[i]) < kTiny)) return false;
  return true;
}

bool RainItem::hasValues() const { return !name.IsEmpty() && CountedSum(*this) > kTiny; }

int RainItem::completeness() const { return (name.IsEmpty() ? 0 : 1) + (CountedSum(*this) > kTiny ? 2 : 0); }

// With r1_20 100 and n 0.5 this is 200; with n 0 it is r1_20 unchanged.
double RainItem::r1_5() const { return r1_20 * std::pow(4.0, n); }

CString RainItem::formatLine() const {
  // %g keeps six significant digits, so 1234.567 is stored as 1234.57. The order is that of
  // version 3 in parseLine, so the line must be stored together with that version number.
  CString line;
  line.Format(L"%s;%g;%g;%g;%g;%g;%g;%g;%g;%g;%g", name.GetString(), r5_5, r5_100, r5_2, r5_30, r10_2, r10_30, r15_2,
              r15_30, r1_20, n);
  return line;
}

bool RainItem::parseLine(const CString& line, int version, std::wstring* why) {
  if (line.Find(L';') < 0) return false;
  // Unlike a refused number, an unknown version empties the record, and why stays untouched.
  if (version < 1 || version > 3) {
    clear();
    return false;
  }
  const std::vector<CString> f = SplitFields(line);
  CString first = f[0];
  first.Trim();
  if (first.IsEmpty()) return false;
  // Read into a copy, so that a refused line leaves the record as it was.
  RainItem r = *this;
  r.name = first;
  bool ok = true;
  // i counts from 1 with the name as field 1, so a missing trailing field, such as 11 on a
  // ten-field line, becomes 0. After the first refusal the remaining calls do nothing, so why
  // names that one.
  const auto field = [&](size_t i, const wchar_t* key, double& target, double hi = kMaxIntensity) {
    if (!ok) return;
    if (i > f.size()) {
      target = 0.0;
      return;
    }
    std::wstring reason;
    if (ReadRainValue(f[i - 1], target, hi, &reason)) return;
    ok = false;
    if (why)
      *why = vxNumber::Refusal(std::wstring(first.GetString()), key,
                               std::wstring(f[i - 1].GetString(), f[i - 1].GetLength()), reason);
  };
  if (version == 1) {
    field(2, L"r5_2", r.r5_2);
    field(3, L"r15_2", r.r15_2);
    field(4, L"r5_30", r.r5_30);
    field(5, L"r15_30", r.r15_30);
    field(6, L"r5_100", r.r5_100);
  } else {
    field(2, L"r5_5", r.r5_5);
    field(3, L"r5_100", r.r5_100);
    field(4, L"r5_2", r.r5_2);
    field(5, L"r5_30", r.r5_30);
    field(6, L"r10_2", r.r10_2);
    field(7, L"r10_30", r.r10_30);
    field(8, L"r15_2", r.r15_2);
    field(9, L"r15_30", r.r15_30);
    // Version 2 ends at field 9, so these two are zeroed rather than kept from the earlier record.
    r.r1_20 = r.n = 0.0;
    if (version == 3) {
      field(10, L"r1_20", r.r1_20);
      field(11, L"n", r.n, kMaxExponent);
    }
  }
  if (!ok) return false;
  *this = r;
  return true;
}

double RainSettings::resolve(const CString& key) const {
  CString text = key;
  text.Trim();
  // Column keys are compared before the replacement below, which would turn "r5,2" into "r5.2" and
  // match none of them.
  for (const Column& c : kColumns)
    if (text.CompareNoCase(c.key) == 0) return site.*c.value > 0.0 ? site.*c.value : 0.0;
  // A number as the settings page takes it, ',' or '.'; anything else counts 0 (and is named by
  // writeDerivedVariables).
  text.Replace(L',', L'.');
  double v = 0.0;
  return vxNumber::Parse(text.GetString(), v, vxNumber::Rule::Positive(10000.0), nullptr) ? v : 0.0;
}

void RainSettings::writeDerivedVariables(std::vector<std::wstring>* refusals) const {
  const struct {
    const wchar_t* variable;
    const wchar_t* keyVariable;
    const CString& key;
  } keys[] = {{L"REGENSPENDE", L"AW_REGEN", designKey},
              {L"FREIFLREGENSPENDE", L"AW_FREIFLREGEN", openAreaKey},
              {L"JAHRHUNDERTREGEN", L"AW_JARREGEN", centuryKey}};
  for (const auto& k : keys) {
    CString text = k.key;
    text.Trim();
    text.Replace(L',', L'.');
    double v = 0.0;
    std::wstring why;
    // The raw key is tested here because text already has its commas replaced. An empty key is no
    // refusal; it is stored as 0 without a log entry.
    if (!text.IsEmpty() && !IsRainColumnKey(k.key) &&
        !vxNumber::Parse(text.GetString(), v, vxNumber::Rule::Positive(10000.0), &why)) {
      const std::wstring refusal = vxNumber::Refusal(L"", k.keyVariable, k.key.GetString(), why);
      LogRefusedAwValue(k.keyVariable, CString(refusal.c_str()), L"0");
      if (refusals) refusals->push_back(refusal);
    }
    StoreAwDouble(k.variable, resolve(k.key));
  }
  StoreAwDouble(L"REGIONNIEDERSCHLAG", site.n);
}

void RainSettings::saveToDrawing() const {
  StoreAwText(L"REGENSPENDETABELLE", tableFileName);
  StoreAwText(L"AW_REGEN", designKey);
  StoreAwText(L"AW_FREIFLREGEN", openAreaKey);
  StoreAwText(L"AW_JARREGEN", centuryKey);
  StoreAwText(L"AW_BAUORT", site.formatLine());
  StoreAwInt(L"AW_BAUORT_VERSION", 3);
  writeDerivedVariables();
}

void RainSettings::loadFromDrawing() {
  refused.clear();
  ReadAwText(L"REGENSPENDETABELLE", tableFileName);
  ReadAwText(L"AW_REGEN", designKey);
  ReadAwText(L"AW_FREIFLREGEN", openAreaKey);
  ReadAwText(L"AW_JARREGEN", centuryKey);
  CString line;
  ReadAwText(L"AW_BAUORT", line);
  int version = 0;
  ReadAwInt(L"AW_BAUORT_VERSION", version);
  if (line.Find(L';') >= 0) {
    std::wstring why;
    // A stored version of 0 or less is read in the version 2 layout, so r1_20 and n become 0.
    if (!site.parseLine(line, version > 0 ? version : 2, &why) && !why.empty()) {
      // The derived variables keep their values; the refusal is named.
      LogRefusedAwValue(L"AW_BAUORT", CString(why.c_str()), L"die bisherigen Regenspenden");
      refused.push_back(L"AW_BAUORT: " + why);
      return;
    }
  } else {
    // A bare site name: taken from the site list files, and the drawing brought to the line form.
    if (!findSiteInFile(line)) return;
    StoreAwText(L"AW_BAUORT", site.formatLine());
    StoreAwInt(L"AW_BAUORT_VERSION", 3);
  }
  writeDerivedVariables(&refused);
}

bool RainSettings::findSiteInFile(const CString& name) {
  const CString folder = RainDataFolder();
  // The chosen table wins; an unreadable file and a site not listed there both lead on to the
  // default file.
  if (!tableFileName.IsEmpty() && FindSiteIn(RainFilePath(tableFileName), name, site)) return true;
  // The language variant of the default file, else the default file itself.
  const CString fallback = CLocalizer::instance()->GetLocalizedFileEx(folder + L"Regen.tab", 1, 0, 1, 0);
  return FindSiteIn(fallback, name, site);
}
