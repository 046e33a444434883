// The rain block of the drainage settings: site lines, key resolution and its drawing variables.
#include "drainnet/RainSettings.h"

#include <clocale>
#include <cstdlib>
#include <vector>

#include "drainnet/AwVariables.h"

namespace {

// wcstod in the "C" locale: text after the number ignored, no number gives 0.
double ReadNumber(CString text) {
  text.Trim();
  if (text.IsEmpty()) return 0.0;
  wchar_t* end = nullptr;
  const double v = std::wcstod(text.GetString(), &end);
  return end == text.GetString() ? 0.0 : v;
}

std::vector<CString> SplitFields(const CString& line) {
  // Empty fields are kept, because parseLine finds values by position: "a;;b" gives three fields
  // and "a;" gives two. Even an empty line yields one field, so the first element exists for any
  // input.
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
  // A pointer to member, so the table names a column without being tied to one RainItem; resolve
  // applies it to site.
  double RainItem::*value;
};
constexpr Column kColumns[] = {{L"r5,2", &RainItem::r5_2},     {L"r5,5", &RainItem::r5_5},
                               {L"r15,2", &RainItem::r15_2},   {L"r5,30", &RainItem::r5_30},
                               {L"r15,30", &RainItem::r15_30}, {L"r5,100", &RainItem::r5_100},
                               {L"r1,20", &RainItem::r1_20}};

}  // namespace

CString RainItem::formatLine() const {
  CString line;
  // The order of these eleven fields is what parseLine reads as version 3. A change here needs a
  // matching change there and a new version number in saveToDrawing.
  line.Format(L"%s;%g;%g;%g;%g;%g;%g;%g;%g;%g;%g", name.GetString(), r5_5, r5_100, r5_2, r5_30, r10_2, r10_30, r15_2,
              r15_30, r1_20, n);
  return line;
}

bool RainItem::parseLine(const CString& line, int version) {
  if (line.Find(L';') < 0) return false;
  if (version < 1 || version > 3) {
    clear();
    return false;
  }
  const std::vector<CString> f = SplitFields(line);
  // Positions count from 1, the name being field 1. A field past the end of a short line reads as
  // 0.
  const auto field = [&f](size_t i) { return i <= f.size() ? ReadNumber(f[i - 1]) : 0.0; };
  CString first = f[0];
  first.Trim();
  // Tested before anything is assigned, so a line with a blank name leaves the item as it was.
  if (first.IsEmpty()) return false;
  name = first;
  if (version == 1) {
    r5_2 = field(2);
    r15_2 = field(3);
    r5_30 = field(4);
    r15_30 = field(5);
    r5_100 = field(6);
    return true;
  }
  r5_5 = field(2);
  r5_100 = field(3);
  r5_2 = field(4);
  r5_30 = field(5);
  r10_2 = field(6);
  r10_30 = field(7);
  r15_2 = field(8);
  r15_30 = field(9);
  // Version 2 lines end at field 9, so the last two values are set to 0 for them.
  r1_20 = version == 3 ? field(10) : 0.0;
  n = version == 3 ? field(11) : 0.0;
  return true;
}

double RainSettings::resolve(const CString& key) const {
  CString text = key;
  text.Trim();
  // The columns are compared before the comma is replaced, since their keys contain one. "R5,2"
  // returns the site's r5_2, while "300,5" matches no column and becomes 300.5. A key that names a
  // column ends here even if its value is 0.
  for (const Column& c : kColumns)
    if (text.CompareNoCase(c.key) == 0) return site.*c.value > 0.0 ? site.*c.value : 0.0;
  text.Replace(L',', L'.');
  const double v = ReadNumber(text);
  return v > 0.0 ? v : 0.0;
}

// Works from the three keys and the site as they stand, so it has to run after they are set; both
// callers call it last.
void RainSettings::writeDerivedVariables() const {
  StoreAwDouble(L"REGENSPENDE", resolve(designKey));
  StoreAwDouble(L"FREIFLREGENSPENDE", resolve(openAreaKey));
  StoreAwDouble(L"JAHRHUNDERTREGEN", resolve(centuryKey));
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
  ReadAwText(L"REGENSPENDETABELLE", tableFileName);
  ReadAwText(L"AW_REGEN", designKey);
  ReadAwText(L"AW_FREIFLREGEN", openAreaKey);
  ReadAwText(L"AW_JARREGEN", centuryKey);
  CString line;
  ReadAwText(L"AW_BAUORT", line);
  int version = 0;
  ReadAwInt(L"AW_BAUORT_VERSION", version);
  // A bare site name is looked up in the site list files, which come with the site lists; until
  // then the site stays as it was and the derived variables are not written.
  if (line.Find(L';') < 0) return;
  // A version that is absent or not positive is read as 2, the layout without the last two fields.
  site.parseLine(line, version > 0 ? version : 2);
  writeDerivedVariables();
}
