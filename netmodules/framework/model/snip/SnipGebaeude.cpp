// SNiP building types: the record's text form, the built-in rows (read from
// "Calculation\SNiP_Gebaeude.txt") and names, and the lists of user-defined buildings.
#include "netframework/model/SnipGebaeude.h"

#include <afx/textfile.h>
#include <corebase/DataTree.h>
#include <netframework/CalculationTables.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>

namespace {

// The count must agree with the format in toText and the positions read in fromText. A text with
// more or fewer fields is rejected as a whole.
constexpr int kTextFields = 12;
constexpr int32_t kSpecialBuilding = 270;
// The user range holds 20 numbers, 400 to 419, so assignFreeNumber can hand out at most 20 of
// them.
constexpr int32_t kFirstUserBuilding = 400;
constexpr int32_t kLastUserBuilding = 419;
// Flow values at or below this count as not set when GetSnipGebaeudeDaten decides whether a record
// is usable.
constexpr double kMinValue = 1e-10;
constexpr const wchar_t* kRoot = L"SNIP_USER_BUILDINGS";
constexpr const wchar_t* kFileName = L"SNIP_UserDefBuildings.snipx";
constexpr const wchar_t* kShortKey = L"@russische Nomenklatur aus der SNiP Norm gekürzt übernehmen@";
constexpr const wchar_t* kSpKey = L"@Russische Gebäudetypen, bitte kurz halten!@";

// Indexed by building number minus 200, so the order is part of the data: an entry put in the
// middle would shift the names of all numbers after it.
const wchar_t* const kNames200[] = {
    L"Appartementhäuser ohne Badewannen",
    L"Appartementhäuser mit Gasversorgung",
    L"Appartementhäuser mit Badewannen mit Festbrennstoff-Wassererhitzern",
    L"Appartementhäuser mit Badewannen mit Gas-Wassererhitzern",
    L"Appartementhäuser mit Gas-Schnellerhitzern",
    L"Appartementhäuser mit Zentralwarmwasserversorgung",
    L"Appartementhäuser mit Sitzbadewannen",
    L"Appartementhäuser mit Badewannenlänge 1500 bis 1700 mm",
    L"Appartementhäuser höher als 12 Etagen",
    L"Wohnheime mit Gemeinschaftsduschen",
    L"Wohnheime mit Einzelduschen",
    L"Wohnheime mit Gemeinschaftsküchen",
    L"Hotels, Pensionen und Motels mit Gemeinschaftsduschen",
    L"Hotels und Pensionen mit Einzelduschen",
    L"Hotels mit Einzelbadewannen in bis zu 25% der Zimmer",
    L"Hotels mit Einzelbadewannen in bis zu 75% der Zimmer",
    L"Hotels mit Einzelbadewannen in bis zu 100% der Zimmer",
    L"Krankenhäuser mit Gemeinschaftsbadewannen und -duschräumen",
    L"Krankenhäuser mit Sanitärknoten nahe den Krankenzimmern",
    L"Infektionskrankenhaus",
    L"Sanatorien und Kuranstalten mit Einzelbadewannen",
    L"Sanatorien und Kuranstalten mit Einzelduschen",
    L"Polikliniken und Ambulanzen",
    L"Kindergärten und -krippen mit Tagesbetrieb",
    L"Kindergärten und -krippen mit Tagesbetrieb mit Wäschereien",
    L"Kindergärten und -krippen mit 24h Betrieb",
    L"Kindergärten und -krippen mit 24h Betrieb mit Wäschereien",
    L"Pfadfinderlager mit autom. Wäschereien",
    L"Pfadfinderlager mit Zentralwäschereien",
    L"Wäschereien mechanisiert",
    L"Wäschereien nicht mechanisiert",
    L"Administrativgebäude",
    L"Bildungsanstalten (mittlere und höhere Bildung)",
    L"Laboratorien der mittleren und höheren Bildungsanstalten",
    L"Schulen",
    L"Ganztagsschulen",
    L"Berufsbildende Schulen",
    L"Schulinternate ohne Schulräume",
    L"Schulinternate mit Schlafräumen",
    L"Chemieinstitute",
    L"Biologieinstitute",
    L"Physikinstitute",
    L"Andere naturwissenschaftliche Institute",
    L"Apotheken Verkaufsraum und Lagerraum",
    L"Apotheken Laboratorium ",
    L"Lebensmittelverarbeitungsbetriebe mit Speisesaal",
    L"Lebensmittelverarbeitungsbetriebe ohne Sitzmöglichkeit",
    L"Fleischlebensmittelherstellungsbetriebe",
    L"Fischlebensmittelherstellungsbetriebe",
    L"Gemüselebensmittelherstellungsbetriebe",
    L"Menüherstellungsbetriebe",
    L"Lebensmittelgeschäfte",
    L"Non-food Geschäfte",
    L"Friseursalone",
    L"Kinotheater",
    L"Clubs",
    L"Theater Zuschauerbereiche",
    L"Theater Darstellerbereiche",
    L"Stadien und Sportsäle Zuschauerbereiche",
    L"Stadien und Sportsäle Hobbysportlerbereiche",
    L"Stadien und Sportsäle Profisportlerbereiche",
    L"Schwimmhallen Zuschauerbereich",
    L"Schwimmhallen Sportlerbereich",
    L"Saunas mit Gemeinschaftswaschraum",
    L"Saunas mit Heilprozedurräumen",
    L"Saunas mit Duschkabinen",
    L"Saunas mit Badewannenkabinen",
    L"Duschräume in Betrieben",
    L"Werkhallen mit Hitzeentwicklung über 84kJ pro m³/h",
    L"Werkhallen Rest",
    L"Sondergebäude (Benutzerwerte)",
};
// The first name of each group of SNiP 2.04.01-85 carries the shortening key.
const int32_t kGroupStarts[] = {200, 209, 212, 217, 220, 223, 227, 229, 237, 239, 243, 245, 251, 258, 263};

// Indexed by building number minus 300, with the same dependence on order as the list above.
const wchar_t* const kNames300[] = {
    L"Appartementhäuser ohne Badewannen",
    L"Appartementhäuser mit Gasversorgung",
    L"Appartementhäuser mit Badewannen mit Speicher-Wassererhitzern",
    L"Appartementhäuser mit Badewannen mit Speicher- oder Durchlauferhitzern",
    L"Appartementhäuser mit Zentralwarmwasserversorgung",
    L"Appartementhäuser mit Zentral-warmwasserversorgung, Badew. (> 1700 mm)",
    L"Wohnheime mit Gemeinschaftsduschen",
    L"Wohnheime mit Einzelduschen",
    L"Hotels, Pensionen und Motels mit Gemeinschaftsduschen",
    L"Hotels, Pensionen und Motels mit Einzelduschen",
    L"Hotels, Pensionen und Motels mit Einzelbadewannen",
    L"Krankenhäuser mit Gemeinschaftsbadewannen und -duschräumen",
    L"Krankenhäuser mit Sanitärknoten nahe den Krankenzimmern",
    L"Infektionskrankenhäuser",
    L"Sanatorien und Kuranstalten mit Gemeinschaftsduschen",
    L"Sanatorien und Kuranstalten mit Einzelbadewannen",
    L"Sanatorien und Kuranstalten mit Einzelduschen",
    L"Sporteinrichtungen mit Kantinen, ohne Wäscherei",
    L"Sporteinrichtungen mit Kantinen, mit Wäscherei",
    L"Kindergärten und Internaten mit Tagesbetrieb, mit Kantinen",
    L"Kindergärten und Internaten mit Tagesbetrieb, mit Kantinen, mit autom. Wäschereien",
    L"Kindergärten und Internaten mit 24h Betrieb, mit Kantinen, mit Halbfabrikaten",
    L"Kindergärten und Internaten mit 24h Betrieb, mit Kantinen, mit Rohstoffen, mit Wäschereien",
    L"Ausbildungsstätten mit Duschräumen bei Turnhallen und mit Kantinen",
    L"Verwaltungseinrichtungen",
    L"Einrichtungen der öffentlichen Verpflegung, Zubereitung in der Esshalle",
    L"Lebensmittelgeschäfte",
    L"Kaufhäuser",
    L"Polikliniken und Ambulatorien (Patient)",
    L"Polikliniken und Ambulatorien (Arbeiter)",
    L"Apotheken Verkaufsraum und Lagerraum",
    L"Apotheken Laboratorium",
    L"Friseursalone",
    L"Kinotheater, Theater, Klubhäuser und Unterhaltungseinrichtungen, für Zuschauer",
    L"Kinotheater, Theater, Klubhäuser und Unterhaltungseinrichtungen, für Schauspieler",
    L"Stadien und Sportsäle Zuschauerbereiche",
    L"Stadien und Sportsäle Hobbysportlerbereiche (mit Duschen)",
    L"Stadien und Sportsäle Profisportlerbereiche",
    L"Schwimmhallen, Schwimmbeckenbefüllung",
    L"Schwimmhallen, Zuschauerbereich",
    L"Schwimmhallen, Sportlerbereiche",
    L"Saunas mit Gemeinschaftsduschraum",
    L"Saunas mit Gemeinschaftsduschraum, mit Behandlungsräumen",
    L"Saunas mit Duschkabinen",
    L"Saunas mit Badewannenkabinen",
    L"Wäschereien, mechanisiert",
    L"Wäschereien, nicht mechanisiert",
    L"Werkhallen, allgemein",
    L"Werkhallen mit Hitzeentwicklung über 84kJ pro m³/h",
    L"Duschräume in Industriebetrieben",
};

// The sizes follow from the ranges in BuiltInName: 270 - 200 + 1 = 71 and 349 - 300 + 1 = 50. A
// swapped pair of names still passes.
static_assert(sizeof(kNames200) / sizeof(kNames200[0]) == 71);
static_assert(sizeof(kNames300) / sizeof(kNames300[0]) == 50);

bool ParseDouble(const CString& field, double& value) { return ParseNumberText(field.GetString(), value); }

// The built-in rows by number, read once.
const std::map<int32_t, SNiP_GebaudeDaten>& BuiltInRows() {
  // The lambda runs at the first call and its result stays for the life of the process. That
  // includes a failed read, which leaves an empty map and is not tried again.
  static const std::map<int32_t, SNiP_GebaudeDaten> rows = [] {
    std::map<int32_t, SNiP_GebaudeDaten> result;
    CalculationTable file;
    if (!ReadCalculationTable(L"SNiP_Gebaeude.txt", file) || file.sections.size() != 1) return result;
    const auto* buildings = file.find(L"BUILDINGS");
    if (!buildings) return result;
    for (const auto& row : *buildings) {
      // One row with a wrong column count discards the whole table, so no lookup works on a
      // half-read file.
      if (row.size() != 10) return std::map<int32_t, SNiP_GebaudeDaten>();
      SNiP_GebaudeDaten d;
      d.number = static_cast<int32_t>(row[0]);
      d.q0hrTot = row[1];
      d.q0hrSingle = row[2];
      // The table's columns run in another order than the text form: here q0Tot and q0Single come
      // before the quHr values, in toText after them. Neither order can be reused for the other.
      d.q0Tot = row[3];
      d.q0Single = row[4];
      d.quHrTot = row[5];
      d.quHrHot = row[6];
      d.quDayTot = row[7];
      d.quDayHot = row[8];
      d.factor = row[9];
      // If a number occurs twice in the table, the later row replaces the earlier one.
      result[d.number] = d;
    }
    return result;
  }();
  return rows;
}

// The project's buildings, read again only when their text changed.
const CSnipGebaeudeListe& ProjectBuildings(const CString& text) {
  static CString cachedText;
  static CSnipGebaeudeListe list(CString{});
  static bool read = false;
  // The flag forces the first read, since an empty text would already equal the initial
  // cachedText.
  if (!read || cachedText != text) {
    list.readFromString(text);
    // Stored whether or not the read succeeded, so a text that can't be parsed is not parsed again
    // at each lookup.
    cachedText = text;
    read = true;
  }
  return list;
}

// Numbers 271 to 299, and others outside both ranges, give an empty string, which
// GetSnipGebaeudeName takes as unknown. For example, 212 is a group start and gives the shortening
// key plus kNames200[12], while 213 gives kNames200[13] alone.
CString BuiltInName(int32_t number) {
  if (number >= 200 && number <= kSpecialBuilding) {
    const bool groupStart =
        std::find(std::begin(kGroupStarts), std::end(kGroupStarts), number) != std::end(kGroupStarts);
    return CString(groupStart ? kShortKey : L"") + kNames200[number - 200];
  }
  if (number >= 300 && number <= 349) return CString(kSpKey) + kNames300[number - 300];
  return CString();
}

}  // namespace

// A reset record fails the check in GetSnipGebaeudeDaten because its flows are 0. The factor
// starts at 1, the lowest value fromText lets through.
void SNiP_GebaudeDaten::reset() {
  q0hrTot = q0hrSingle = q0Tot = q0Single = quHrTot = quHrHot = quDayTot = quDayHot = 0.0;
  factor = 1.0;
  name.Empty();
  number = GetSnipModuleSettings().resetNumber;
  nutzungsdauer = 0.0;
}

// A value of 0 means that the record has no duration of its own, and the module's operating hours
// stand in for it.
double SNiP_GebaudeDaten::getNutzungsdauer() const {
  if (nutzungsdauer > 0.0) return nutzungsdauer;
  return GetSnipModuleSettings().operatingHours;
}

CString SNiP_GebaudeDaten::toText() const {
  CString safeName = name;
  // A semicolon in the name would add a thirteenth field and make fromText reject the record. The
  // replacement is permanent in the stored text: "A;B" comes back as "A,B".
  safeName.Replace(L';', L',');
  safeName.Replace(L':', L',');
  CString text;
  // Flows and duration are rounded to two decimals and the factor to three, so 0.004 is stored as
  // 0.00 and reads back as 0. The field order must match the indexes in fromText.
  text.Format(L"%.2f;%.2f;%.2f;%.2f;%.2f;%.2f;%.2f;%.2f;%s;%d;%.2f;%.3f", q0hrTot, q0hrSingle, quHrTot, quHrHot, q0Tot,
              q0Single, quDayTot, quDayHot, safeName.GetString(), number, nutzungsdauer, factor);
  return text;
}

// The record is reset first and filled after all checks have passed, so a failure leaves it in the
// reset state, not with its former or partly read values.
bool SNiP_GebaudeDaten::fromText(const CString& text) {
  reset();
  std::vector<CString> fields;
  int start = 0;
  // The loop runs one step past the last character so that the end of the text closes the last
  // field. "a;b" gives Mid(0, 1) at i = 1 and Mid(2, 1) at i = 3. Empty fields are kept and count
  // towards the twelve.
  for (int i = 0; i <= text.GetLength(); ++i) {
    if (i == text.GetLength() || text[i] == L';') {
      fields.push_back(text.Mid(start, i - start));
      start = i + 1;
    }
  }
  if (fields.size() != kTextFields) return false;
  double v[kTextFields] = {};
  for (int i = 0; i < kTextFields; ++i) {
    // Field 8 is the name and is not parsed as a number.
    if (i == 8) continue;
    if (!ParseDouble(fields[size_t(i)], v[i])) return false;
  }
  // Checked before the cast below, because converting a double outside the int32_t range is
  // undefined.
  if (!IsWholeNumberIn(v[9], INT32_MIN, INT32_MAX)) return false;
  // Negative input becomes 0 and does not make the record fail.
  const auto positive = [](double x) { return x > 0.0 ? x : 0.0; };
  q0hrTot = positive(v[0]);
  q0hrSingle = positive(v[1]);
  quHrTot = positive(v[2]);
  quHrHot = positive(v[3]);
  q0Tot = positive(v[4]);
  q0Single = positive(v[5]);
  quDayTot = positive(v[6]);
  quDayHot = positive(v[7]);
  name = fields[8];
  number = static_cast<int32_t>(v[9]);
  nutzungsdauer = positive(v[10]);
  // A factor below 1 is raised to 1: 0.8 becomes 1, while 1.25 stays.
  factor = v[11] > 1.0 ? v[11] : 1.0;
  return true;
}

// The doubles are compared exactly. A record holding 1.234 therefore differs from its own copy
// read back from text, which holds 1.23.
bool SNiP_GebaudeDaten::operator==(const SNiP_GebaudeDaten& o) const {
  return q0hrTot == o.q0hrTot && q0hrSingle == o.q0hrSingle && q0Tot == o.q0Tot && q0Single == o.q0Single &&
         quHrTot == o.quHrTot && quHrHot == o.quHrHot && quDayTot == o.quDayTot && quDayHot == o.quDayHot &&
         factor == o.factor && name == o.name && number == o.number && nutzungsdauer == o.nutzungsdauer;
}

bool IsSnipUserBuilding(int32_t number) {
  return number == kSpecialBuilding || (number >= kFirstUserBuilding && number <= kLastUserBuilding);
}

// The list is tied to the file in the module's data folder, but nothing is read until loadFromFile
// is called.
CSnipGebaeudeListe::CSnipGebaeudeListe() : m_path(GetModuleDataFolder(GetModuleObject()) + kFileName) {}

// An index outside the list appends: with three records, -1 and 7 both become 3. Numbers are not
// compared, so a duplicate number can be inserted.
void CSnipGebaeudeListe::insertAt(int index, const SNiP_GebaudeDaten& record) {
  if (index < 0 || index > getCount()) index = getCount();
  m_records.insert(m_records.begin() + index, record);
}

void CSnipGebaeudeListe::removeAt(int index) {
  if (index >= 0 && index < getCount()) m_records.erase(m_records.begin() + index);
}

// The first match wins, so a later record with the same number can't be reached this way. Without
// a match the passed record stays untouched, and GetSnipGebaeudeDaten relies on that to keep its
// reset values.
bool CSnipGebaeudeListe::findByNumber(int32_t number, SNiP_GebaudeDaten& record) const {
  for (const auto& r : m_records) {
    if (r.number == number) {
      record = r;
      return true;
    }
  }
  return false;
}

// An empty result stands for an unknown number as well as for a record without a name.
CString CSnipGebaeudeListe::getNameByNumber(int32_t number) const {
  SNiP_GebaudeDaten record;
  return findByNumber(number, record) ? record.name : CString();
}

// Overwrites the first match in place, so the order of the list is kept.
bool CSnipGebaeudeListe::replaceByNumber(const SNiP_GebaudeDaten& record) {
  for (auto& r : m_records) {
    if (r.number == record.number) {
      r = record;
      return true;
    }
  }
  return false;
}

// Takes the lowest gap: with 400, 401 and 403 in use the record gets 402. The number is not
// reserved, so the record has to be inserted before the next call. When all are taken, the record
// keeps its number.
bool CSnipGebaeudeListe::assignFreeNumber(SNiP_GebaudeDaten& record) const {
  for (int32_t n = kFirstUserBuilding; n <= kLastUserBuilding; ++n) {
    SNiP_GebaudeDaten found;
    if (!findByNumber(n, found)) {
      record.number = n;
      return true;
    }
  }
  return false;
}

CString CSnipGebaeudeListe::writeToString() const {
  CNode root(kRoot);
  // readFromString refuses a tree without this leaf, though it does not look at the value.
  root.AddLeaf(L"VER", L"1");
  for (const auto& r : m_records) root.AddChild(L"BUILDING")->AddLeaf(L"DAT", r.toText());
  CString text;
  root.WriteToString(text);
  return text;
}

bool CSnipGebaeudeListe::saveToFile() const {
  // The text form is written under a temporary name and renamed over the file.
  return afx::WriteTextFile(m_path, writeToString());
}

// The old content is given up before parsing, so a failed read does not bring it back.
bool CSnipGebaeudeListe::readFromString(const CString& text) {
  clear();
  if (text.IsEmpty()) return false;
  CNode* parsed = nullptr;
  if (!TreeItems::ReadFromString(text, parsed, 1) || !parsed) return false;
  // The parsed tree belongs to this function from here on and is freed on each return below.
  std::unique_ptr<CNode> root(parsed);
  if (root->GetName() != kRoot || !root->FindLeaf(L"VER")) return false;
  std::vector<SNiP_GebaudeDaten> records;
  for (int i = 0; i < root->NrOfChildren(); ++i) {
    const CNode* child = root->GetChild(i);
    // Children with another name, or without data, are skipped, whereas a BUILDING whose data
    // can't be parsed fails the whole read.
    if (!child || child->GetName() != L"BUILDING") continue;
    const CLeaf* dat = child->FindLeaf(L"DAT");
    if (!dat || dat->GetRawData().IsEmpty()) continue;
    SNiP_GebaudeDaten record;
    if (!record.fromText(dat->GetRawData())) return false;
    records.push_back(record);
  }
  // Taken over after all records have been parsed, so an error at a late record does not leave the
  // earlier ones in the list.
  m_records = std::move(records);
  return true;
}

bool CSnipGebaeudeListe::loadFromFile() {
  clear();
  CString text;
  if (!afx::ReadTextFile(m_path, text)) return false;
  return readFromString(text);
}

// The result says whether the record has usable flows, not whether it was found. The record can be
// filled and the result still be false.
bool GetSnipGebaeudeDaten(int32_t number, SNiP_GebaudeDaten& record) {
  record.reset();
  const SnipModuleSettings settings = GetSnipModuleSettings();
  if (number == kSpecialBuilding) {
    if (settings.specialValues) record.fromText(*settings.specialValues);
    // Set after parsing, because fromText takes the number from the text, or from the settings
    // when it fails.
    record.number = kSpecialBuilding;
  } else if (number >= kFirstUserBuilding && number <= kLastUserBuilding) {
    // A number missing from the project's list leaves the reset record, whose zero flows make the
    // function return false.
    if (settings.userBuildings) ProjectBuildings(*settings.userBuildings).findByNumber(number, record);
  } else {
    const auto& rows = BuiltInRows();
    const auto it = rows.find(number);
    if (it == rows.end()) return false;
    record = it->second;
  }
  // All three flows must be above 1e-10; a record with just one of them at 0 is refused.
  return record.q0Tot > kMinValue && record.q0Single > kMinValue && record.quHrTot > kMinValue;
}

bool GetSnipGebaeudeName(int32_t number, CString& text, bool shorten) {
  text.Empty();
  if (number >= kFirstUserBuilding && number <= kLastUserBuilding) {
    const SnipModuleSettings settings = GetSnipModuleSettings();
    if (settings.userBuildings) text = ProjectBuildings(*settings.userBuildings).getNameByNumber(number);
    // User numbers get this placeholder when the building is missing or unnamed, while an unknown
    // number outside that range returns false with an empty text.
    if (text.IsEmpty()) text = ModuleTranslate(L"<Unbekanntes Gebäude>");
  } else {
    // The special building 270 is named here too, from the last entry of kNames200, not from the
    // project's own values.
    const CString name = BuiltInName(number);
    if (name.IsEmpty()) return false;
    text = ModuleTranslate(name);
  }
  if (shorten && text.GetLength() > 40) WrapTextLines(text, 40);
  return !text.IsEmpty();
}
