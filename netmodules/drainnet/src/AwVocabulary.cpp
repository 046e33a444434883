// The drainage vocabulary: tables of codes and texts, built once, read-only after.
#include "drainnet/AwVocabulary.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/TextHelpers.h>
#include <netframework/TextNumbers.h>
#include <netframework/model/SnipGebaeude.h>

#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/TypeCodes.h"

namespace {

// Rows hold untranslated literals. The getters pick a row by its code through Find and translate
// the text on the way out, while the keys in kNorms and kProcedures are returned as they stand.
// Codes need not be consecutive, so a row's place in its table carries no meaning.
struct CodeText {
  int code;
  const wchar_t* name;
  const wchar_t* abbreviation;
};

// Scans in table order, so the first of two rows with the same code would win. An unknown code
// gives null, which the getters turn into an empty text or "?".
const CodeText* Find(const CodeText* table, size_t count, int code) {
  for (size_t i = 0; i < count; ++i)
    if (table[i].code == code) return &table[i];
  return nullptr;
}

// Takes the row count from the array type, so a table can grow without a count to maintain.
template <size_t N>
const CodeText* Find(const CodeText (&table)[N], int code) {
  return Find(table, N, code);
}

// Null and empty texts return an empty string without a call to ModuleTranslate. Line type 9 needs
// this, as its row has a short form but no name.
CString Translated(const wchar_t* text) { return text && *text ? ModuleTranslate(text) : CString(); }

const CodeText kNorms[] = {{0, L"DIN 1986-100 (2016)", L"DIN1986-100"},
                           {1, L"DIN EN 12056 (2001)", L"EN12056"},
                           {2, L"ÖNORM B 2501 (2015)", L"OEN_B2501"},
                           {3, L"SP 30.13330.2016", L"SP"}};

// Indexed directly by the building type, unlike the code tables. The null at index 0 shifts the
// texts so that type 1 is kBuildings[1]. The last index, 14, is repeated as a limit in
// GetGebaeudetypName and IsGebaeudetypAllowed, so a new entry has to change those as well.
const wchar_t* const kBuildings[] = {nullptr,
                                     L"Wohngebäude",
                                     L"Wohngebäude (EFH)",
                                     L"Gaststätte",
                                     L"Gasthof",
                                     L"Pension",
                                     L"Bürogebäude",
                                     L"Schule",
                                     L"Krankenhaus",
                                     L"Großgaststätte",
                                     L"Hotel",
                                     L"Labor",
                                     L"Sondergebäude",
                                     L"Öffentliche Toiletten",
                                     L"Öffentliche Duschen"};

// Codes are compared whole, not bit by bit: 3 has its own row, but a combination such as 5 finds
// none.
const CodeText kMedia[] = {
    {1, L"Schmutzwasser", L"@Kuerzel Schmutzwasser@S"},       {2, L"Regenwasser", L"@Kuerzel Regenwasser@R"},
    {3, L"Mischwasser", L"@Kuerzel Mischwasser@M"},           {4, L"Lüftung", L"@Kuerzel Lueftung@L"},
    {16, L"Abwasserleitung", L"@Kuerzel Abwasserleitung@AW"}, {32, L"Druckleitung", L"@Kuerzel Druckleitung@D"},
    {64, L"Druckentwässerung", L"@Kuerzel Regenwasser@R"}};

// Codes 6 and 8 have no row and give empty texts. Code 9 has only a short form.
const CodeText kLineTypes[] = {{1, L"Einzelanschlussleitung", L"@Kuerzel Einzelanschluss@EA"},
                               {2, L"Sammelanschlussleitung", L"@Kuerzel Sammelanschluss@SA"},
                               {3, L"Fallleitung", L"@Kuerzel Fallleitung@FL"},
                               {4, L"Sammelleitung", L"@Kuerzel Sammelleitung@S"},
                               {5, L"Grundleitung", L"@Kuerzel Grundleitung@G"},
                               {7, L"Fallleitungsverziehung", L"@Kuerzel Fallleitungsverziehung@FV"},
                               {9, L"", L"@Kuerzel Lueftung Label@L"}};

// Kinds 7 to 10 are the valve forms of kinds 1, 3, 4 and 5. GetLueftungsartList stops before them.
const CodeText kVentKinds[] = {
    {1, L"Hauptlüftung", L"@Kürzel für Hauptlüftung@HL"},
    {2, L"Sammelhauptlüftung", L"@Kürzel für Sammelhauptlüftung@SHL"},
    {3, L"Direkte Nebenlüftung", L"@Kürzel für Direkte Nebenlüftung@NL"},
    {4, L"Indirekte Nebenlüftung", L"@Kürzel für Indirekte Nebenlüftung@INL"},
    {5, L"Umlüftung", L"@Kürzel für Umlüftung@UL"},
    {6, L"Sekundärlüftung", L"@Kürzel für Sekundärlüftung@SL"},
    {7, L"Belüftungsventil (Hauptlüftung)", L"@Kürzel für Belüftungsventil (Hauptlüftung)@BV-HL"},
    {8, L"Belüftungsventil (Direkte Nebenlüftung)", L"@Kürzel für Belüftungsventil (Direkte Nebenlüftung)@BV-NL"},
    {9, L"Belüftungsventil (Indirekte Nebenlüftung)", L"@Kürzel für Belüftungsventil (Indirekte Nebenlüftung)@BV-INL"},
    {10, L"Belüftungsventil (Umlüftung)", L"@Kürzel für Belüftungsventil (Umlüftung)@BV-UL"}};

// Selected by the siphonic method of the settings. Rows 0 and 1 have a name but an empty key.
const CodeText kProcedures[] = {{0, L"Dachentwässerung mit Druckströmung nach DIN 1986-100", L""},
                                {1, L"Dachentwässerung mit Druckströmung nach allgemeinem Verfahren", L""},
                                {2, L"Dachentwässerung mit Druckströmung nach BS 8490/ EN 12056", L"BS_8490"}};

// A beginning of a component name and the type code it stands for. Several beginnings may share a
// code, as "Entw" and "Eing" do.
struct Prefix {
  const wchar_t* text;
  int code;
};
// In the order of comparison: "Doppelabzw" after "Abzw" never matches first, as the table has it.
const Prefix kTypePrefixes[] = {{L"Druckablauf", AW_DRUCKABLAUF},
                                {L"Haus", AW_HAUSANSCHLUSS},
                                {L"Schlauch", AW_SCHLAUCH},
                                {L"Entw", AW_VERBRAUCHER},
                                {L"Eing", AW_VERBRAUCHER},
                                {L"Rege", AW_ABLAUF},
                                {L"Pump", AW_PUMPE},
                                {L"Boge", AW_BOGEN},
                                {L"Abzw", AW_ABZWEIG},
                                {L"Doppelabzw", AW_DOPPELABZWEIG},
                                {L"Ausg", AW_HAUSANSCHLUSS},
                                {L"Absc", AW_ABSCHLUSS},
                                {L"Appa", AW_APPARAT},
                                {L"Entl", AW_ENTLUEFTER},
                                {L"Bel", AW_BELUEFTUNGSVENTIL},
                                {L"Strangein", AW_STRANGEINGANG}};

// The position's suffix of types 4 and 5.
bool HasPosition(int code, int position) { return (code == 4 || code == 5) && position >= 0; }

// The number of the whole text (blanks around allowed); false for anything else.
bool ReadNumber(CString text, double& value) {
  // The text is passed by value, so trimming leaves the caller's string unchanged.
  text.Trim();
  // The finite check runs after a successful parse and keeps infinities and NaN out of the slope
  // calculation.
  return ParseWholeDouble(text, value) && std::isfinite(value);
}

// The legend's order: ground and collecting pipes outside and inside, stack offset, stack,
// collective and single connection.
struct LegendEntry {
  int code;
  // Bit 0 decides: 1 is outside and 2 is inside. A value of -1 means that the type carries no
  // position.
  int position;
};
// Shared by the legend, the list of short forms and DecodeLeitungstypText, so a new entry here
// becomes visible in all three.
const LegendEntry kLegend[] = {{5, 1}, {5, 2}, {4, 1}, {4, 2}, {7, -1}, {3, -1}, {2, -1}, {1, -1}};

}  // namespace

CString GetAwNormName(int index) {
  const CodeText* e = Find(kNorms, index);
  return e ? Translated(e->name) : CString();
}

// The key is not translated, so it stays the same whatever language the names are shown in.
CString GetAwNormKey(int index) {
  const CodeText* e = Find(kNorms, index);
  return e ? CString(e->abbreviation) : CString();
}

CString GetGebaeudetypName(int buildingType, bool shorten) {
  CString name;
  // Type 0 stands for the project's default building and is set in angle brackets to tell it from
  // a real type.
  if (buildingType == 0)
    name = L"<" + ModuleTranslate(L"Gebäudevoreinstellung") + L">";
  else if (buildingType > 0 && buildingType <= 14)
    name = ModuleTranslate(kBuildings[buildingType]);
  else
    name = GetSnipGebaeudeName(buildingType);
  // Long names are wrapped at 40 characters, not cut. A name of exactly 40 characters stays as it
  // is.
  if (shorten && name.GetLength() > 40) WrapTextLines(name, 40);
  return name;
}

// Standard 1 ends at 12 and so leaves out the public toilets and showers, 13 and 14. Standard 3
// has a separate number range, 200 to 419. Type 0, the project default, is refused under each
// standard, so a caller that permits it must test for it first.
bool IsGebaeudetypAllowed(int buildingType, int standard) {
  switch (standard) {
    case 0:
    case 2: return buildingType >= 1 && buildingType <= 14;
    case 1: return buildingType >= 1 && buildingType <= 12;
    case 3: return buildingType >= 200 && buildingType <= 419;
    default: return false;
  }
}

CString GetMediumName(int code) {
  const CodeText* e = Find(kMedia, code);
  return e ? Translated(e->name) : CString();
}

CString GetMediumKuerzel(int code) {
  // This bit test precedes the exact lookup, so a code that combines the bit with others still
  // gets the pressure pipe's short form, even where kMedia has no such row.
  if (code & AW_MED_DRUCKLEITUNG) return Translated(L"@Kuerzel Druckleitung@D");
  if (code == 0) return CString();
  const CodeText* e = Find(kMedia, code);
  // An unknown medium shows as "?", whereas code 0 above means no medium and stays empty.
  return e ? Translated(e->abbreviation) : CString(L"?");
}

CString GetLeitungstypName(int code, int position) {
  const CodeText* e = Find(kLineTypes, code);
  CString name = e ? Translated(e->name) : CString();
  // Applies to types 4 and 5 with a position of 0 or more. Position 1 appends the word for
  // outside, position 2 the one for inside.
  if (HasPosition(code, position)) name += L" " + ModuleTranslate((position & 1) ? L"außen" : L"innen");
  return name;
}

// For code 5 and position 1 this is the ground pipe's short form followed by the one for outside
// in parentheses. DecodeLeitungstypText compares against exactly this output, so a change of
// format here also changes what can be read back.
CString GetLeitungstypKuerzel(int code, int position) {
  const CodeText* e = Find(kLineTypes, code);
  CString text = e ? Translated(e->abbreviation) : CString();
  if (HasPosition(code, position))
    text += L"(" + ModuleTranslate((position & 1) ? L"@Kuerzel außen@a" : L"@Kuerzel innen@i") + L")";
  return text;
}

// Each entry begins with "|", so the text starts with a separator, unlike
// GetLeitungstypKuerzelList.
CString GetLeitungstypLegend() {
  CString legend;
  for (const LegendEntry& e : kLegend)
    legend += L"|" + GetLeitungstypKuerzel(e.code, e.position) + L": " + GetLeitungstypName(e.code, e.position);
  return legend;
}

CString GetLeitungstypKuerzelList() {
  CString list;
  for (const LegendEntry& e : kLegend)
    list += (list.IsEmpty() ? L"" : L"|") + GetLeitungstypKuerzel(e.code, e.position);
  // Code 9 is not part of kLegend and is appended by hand. DecodeLeitungstypText likewise tests it
  // apart from the legend.
  return list + L"|" + GetLeitungstypKuerzel(9, -1);
}

// Reads back a short form by producing each candidate in the current language and comparing, with
// upper and lower case distinguished. Both outputs are cleared first, so type 0 alone does not
// tell an unknown text from an intended blank: the first returns false, the second true.
bool DecodeLeitungstypText(const CString& text, int& type, int& position) {
  type = 0;
  position = 0;
  CString t = text;
  t.Trim();
  if (t.IsEmpty() || t == L"-" || t == ModuleTranslate(L"frei")) return true;
  for (const LegendEntry& e : kLegend)
    if (t == GetLeitungstypKuerzel(e.code, e.position)) {
      type = e.code;
      // Types without a position are listed with -1 but reported as 0.
      position = e.position < 0 ? 0 : e.position;
      return true;
    }
  // A ground or collecting pipe without its position.
  for (int code : {4, 5, 9})
    if (t == GetLeitungstypKuerzel(code, -1)) {
      // The position keeps the 0 set at the start, which marks it as not given.
      type = code;
      return true;
    }
  return false;
}

CString GetLueftungsartName(int kind) {
  const CodeText* e = Find(kVentKinds, kind);
  return e ? Translated(e->name) : CString(L"?");
}

CString GetLueftungsartKuerzel(int kind) {
  const CodeText* e = Find(kVentKinds, kind);
  return e ? Translated(e->abbreviation) : CString(L"?");
}

// Offers kinds 1 to 6 with a leading "|" before each.
CString GetLueftungsartList() {
  CString list;
  for (int kind = 1; kind <= 6; ++kind) list += L"|" + GetLueftungsartName(kind);
  return list;
}

namespace {
int SiphonicMethod() {
  const C12056Config* c = GetAwConfig();
  // Without settings, method 0 is used, which has a row in kProcedures, so a name is still found.
  return c ? c->siphonic.method : 0;
}
}  // namespace

CString GetDruckstroemungVerfahrenName() {
  const CodeText* e = Find(kProcedures, SiphonicMethod());
  return e ? Translated(e->name) : CString();
}

// Empty for methods 0 and 1 as well as for an unknown method; method 2 gives "BS_8490".
CString GetDruckstroemungVerfahrenKey() {
  const CodeText* e = Find(kProcedures, SiphonicMethod());
  return e ? CString(e->abbreviation) : CString();
}

// Tries the prefixes in table order, ignoring case, and returns at the first match: "abzweig 45"
// gives AW_ABZWEIG. Names that match no prefix go to AwTypeCodeFromName.
int GetBauteiltypFromName(const CString& name) {
  for (const Prefix& p : kTypePrefixes) {
    const int n = static_cast<int>(std::wcslen(p.text));
    if (name.GetLength() >= n && name.Left(n).CompareNoCase(p.text) == 0) return p.code;
  }
  return AwTypeCodeFromName(name);
}

namespace {

struct LayerLists {
  CStringArray drain;
  CStringArray vent;
  // Set after both lists have been filled once, so that empty lists are not read again on each
  // query.
  bool read = false;
};

// One copy shared by all callers, created on first use and kept until the program ends.
LayerLists& Layers() {
  static LayerLists lists;
  return lists;
}

void ReadLayerList(const wchar_t* variable, int defaultKind, CStringArray& out) {
  out.RemoveAll();
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  CString text;
  cad->getStringVariable(CADWrapper::MODULE_ABWASSER, variable, text, 0);
  // With no list stored in the drawing, the layer names of the given kind are joined into the same
  // ';' format, so one splitter handles both sources.
  if (text.IsEmpty()) {
    CStringList names;
    cad->getNetworkLayerNames(defaultKind, names, true);
    for (POSITION pos = names.GetHeadPosition(); pos;) text += names.GetNext(pos) + L";";
  }
  int start = 0;
  while (start < text.GetLength()) {
    int end = text.Find(L';', start);
    if (end < 0) end = text.GetLength();
    // Empty parts are skipped without ending the scan: "A;;B;" gives A and B.
    if (end > start) out.Add(text.Mid(start, end - start));
    start = end + 1;
  }
}

bool Contains(const CStringArray& list, const CString& layer) {
  for (INT_PTR i = 0; i < list.GetSize(); ++i)
    if (list[i].CompareNoCase(layer) == 0) return true;
  return false;
}

}  // namespace

// Answers from the cached lists. After a change to the layer variables a caller must pass reload,
// or the old assignment stays in use.
int GetLayerMedium(const CString& layer, bool reload) {
  LayerLists& l = Layers();
  if (reload || !l.read) {
    ReadLayerList(L"LAYER_AW_SW", 10, l.drain);
    ReadLayerList(L"LAYER_AW_SWL", 11, l.vent);
    l.read = true;
  }
  // Tested after the reload, so a call with an empty layer can still refresh the lists.
  if (layer.IsEmpty()) return 0;
  // The drain list is tested first and wins for a layer named in both.
  if (Contains(l.drain, layer)) return AW_MED_ABWASSERLEITUNG;
  if (Contains(l.vent, layer)) return AW_MED_LUEFTUNG;
  return 0;
}

// Returns the slope as a ratio. "2,5" is read as percent and gives 0.025; "1:50" gives 1/50 =
// 0.02. Free slope, "-" and unreadable text all give 0, so the result does not tell them apart.
double ParseGefaelleText(const CString& text) {
  if (text == ModuleTranslate(L"frei") || text == L"-") return 0.0;
  CString t = text;
  t.Replace(L',', L'.');
  const int colon = t.Find(L':');
  double value = 0.0;
  if (colon < 0) return ReadNumber(t, value) ? value / 100.0 : 0.0;
  // Only the part after the colon is read. A zero there is turned away before the division below.
  if (!ReadNumber(t.Mid(colon + 1), value) || value == 0.0) return 0.0;
  return 1.0 / value;
}

CString GetSnipGebaeudeName(int buildingType) {
  CString name;
  // Calls the three-argument overload, which fills the name by reference; this is not a recursion.
  GetSnipGebaeudeName(static_cast<int32_t>(buildingType), name, false);
  return name;
}
