// KOSTRA-DWD XML rain data files: the place or grid cell and the intensities of 5, 10 and 15
// minutes for the return periods 2, 5, 30 and 100 years. Element names are matched as written
// ("dwd:dwd" with its prefix); entities of a document type are never read.
#include <afx/encoding.h>
#include <afx/file.h>
#include <afx/path.h>
#include <corebase/CheckedNumber.h>
#include <netframework/NumericHelpers.h>
#include <netframework/TextHelpers.h>

#include <cmath>
#include <pugixml.hpp>
#include <string>

#include "drainnet/RainTable.h"

namespace {

// Accepts null as empty text and replaces invalid byte sequences, so a badly encoded place name
// does not stop the reading.
CString Utf8(const char* text) {
  std::wstring out;
  afx::DecodeUtf8(text ? text : "", out, afx::Utf8Invalid::Replace);
  return CString(out.c_str());
}

// Gives the field for a duration and return period, or null where the record has none, as for 10
// minutes and 5 years. The exact comparison of doubles works because the caller rounds the years
// first.
double* Slot(RainItem& r, int minutes, double years) {
  if (minutes == 5) {
    if (years == 2.0) return &r.r5_2;
    if (years == 5.0) return &r.r5_5;
    if (years == 30.0) return &r.r5_30;
    if (years == 100.0) return &r.r5_100;
  } else if (minutes == 10 || minutes == 15) {
    if (years == 2.0) return minutes == 10 ? &r.r10_2 : &r.r15_2;
    if (years == 30.0) return minutes == 10 ? &r.r10_30 : &r.r15_30;
  }
  return nullptr;
}

}  // namespace

// The reason is set only for refused numbers. A file that cannot be parsed, lacks one of the three
// sections or contains no usable value returns false without one.
bool ReadKostraXmlFile(const CString& path, RainItem& target, std::wstring* why) {
  target.clear();
  pugi::xml_document doc;
  if (!doc.load_file(AfxNativePath(path).c_str(), pugi::parse_default)) return false;
  // Searches the whole tree, so the element is found even when it is not the outermost one.
  const pugi::xml_node root = doc.find_node([](const pugi::xml_node& n) { return std::string(n.name()) == "dwd:dwd"; });
  if (!root || !root.child("Programm") || !root.child("KOSTRA") || !root.child("Daten")) return false;
  const pugi::xml_node place = root.child("KOSTRA");
  if (const pugi::xml_node name = place.child("Ortsname")) target.name = Utf8(name.child_value());
  const pugi::xml_node column = place.child("Rasterfeldspalte");
  const pugi::xml_node row = place.child("Rasterfeldzeile");
  // Without a place name the site is named after its grid cell, provided both column and row are
  // given.
  if (target.name.IsEmpty() && column && row)
    target.name.Format(TranslateModuleText(L"%s %s: %s %s: %s").GetString(),
                       TranslateModuleText(L"@Koordinatensystem@Kostra-Rasterfeld").GetString(),
                       TranslateModuleText(L"@Koordinate@Spalte").GetString(), Utf8(column.child_value()).GetString(),
                       TranslateModuleText(L"@Koordinate@Zeile").GetString(), Utf8(row.child_value()).GetString());
  // Always returns false, so a caller can report, empty the target and leave in one statement.
  // Values already stored from earlier rows are dropped with it.
  const auto refuse = [&](const std::wstring& field, const char* text, const std::wstring& reason) {
    if (why) *why = vxNumber::Refusal(std::wstring(path.GetString()), field, Utf8(text).GetString(), reason);
    target.clear();
    return false;
  };
  constexpr double kMaxIntensity = 10000.0;  // l/(s·ha), the settings page's range
  for (const pugi::xml_node duration : root.child("Daten").children()) {
    const pugi::xml_attribute dauer = duration.attribute("dauer");
    if (!dauer) continue;
    double d = 0.0;
    int minutes = 0;
    std::wstring reason;
    if (!vxNumber::Parse(dauer.value(), d, vxNumber::Rule::Positive(), &reason) ||
        !vxNumber::ToInteger(d, minutes, 1, 100000)) {
      // Durations are whole minutes; only 5, 10 and 15 are read, others need not be numbers we use.
      if (reason.empty()) reason = L"not a whole number of minutes";
      return refuse(L"dauer", dauer.value(), reason);
    }
    // Comes after the number check: a duration of 20 is skipped, but an unreadable one refuses the
    // file.
    if (minutes != 5 && minutes != 10 && minutes != 15) continue;
    for (const pugi::xml_node period : duration.children()) {
      const pugi::xml_attribute a = period.attribute("a");
      const pugi::xml_node rn = period.child("RN");
      if (!a || !rn) continue;
      double years = 0.0;
      if (!vxNumber::Parse(a.value(), years, vxNumber::Rule::Positive(100000.0), &reason))
        return refuse(L"a (D = " + std::to_wstring(minutes) + L")", a.value(), reason);
      // Makes the exact comparison in Slot possible: 2.04 is rounded to 2.0 and finds the field
      // for 2 years.
      years = RoundToDecimals(years, 1);
      double value = 0.0;
      // The value is checked before Slot decides whether it is used, so a bad number for an unused
      // return period also refuses the file.
      if (!vxNumber::Parse(rn.child_value(), value, vxNumber::Rule::NonNegative(kMaxIntensity), &reason))
        return refuse(L"RN (D = " + std::to_wstring(minutes) + L", a = " + Utf8(a.value()).GetString() + L")",
                      rn.child_value(), reason);
      // If a duration and return period occur twice, the later value replaces the earlier one.
      if (double* slot = Slot(target, minutes, years)) *slot = value;
    }
  }
  return target.hasValues();
}

void ReadKostraXmlFolder(const CString& folder, RainItemArray& sites, std::vector<std::wstring>* refusals) {
  sites.RemoveAll();
  CFileFind find;
  // The pattern is appended directly, so the folder must end with a separator.
  BOOL more = find.FindFile(folder + L"*.xml");
  while (more) {
    more = find.FindNextFile();
    if (find.IsDirectory()) continue;
    RainItem site;
    std::wstring why;
    // Files that are simply not KOSTRA data leave the reason empty and are passed over; only those
    // with a refused number are listed.
    if (ReadKostraXmlFile(find.GetFilePath(), site, &why))
      sites.Add(site);
    else if (!why.empty() && refusals)
      refusals->push_back(why);
  }
}
