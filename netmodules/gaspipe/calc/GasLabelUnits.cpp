// The label units of the gas values: prefix, kind, default unit and the units the user may choose;
// under TRGI 2018 several values are shown bare.
#include <netframework/LabelInfo.h>
#include <netframework/ModuleTranslate.h>

#include <memory>
#include <mutex>

#include "gaspipe/GasCalc.h"

namespace {

// Expands one constant table into two sets of label formats, one plain and one for TRGI 2018, and
// hands out pointers into them by label number. The expansion runs once, on the first valid
// request, and includes translating the prefixes, so the texts keep the language active at that
// moment. Which set is used is decided anew on every request from the current procedure. The unit
// lists are built per format, so no two formats share one.
enum List { kNone, kPressure, kGradient, kVelocity, kZeta, kCount, kLength, kFlowA, kFlowB, kLoad, kDiameter };

// How an entry looks under TRGI 2018.
enum Trgi2018 { kSame, kBare, kBareShowUnit, kHeight };

// One row of the constant table. The unit is the default one and, where a list is named, also has
// to occur in that list, as it does in every row below.
struct Entry {
  int kind;
  int32_t unit;
  List list;
  const wchar_t* prefix;
  Trgi2018 trgi2018;
};

// The position of a row is the label number callers pass in, counted from 0, so 6 is the friction
// gradient and 24 the height. Inserting or moving a row renumbers all labels after it.
constexpr Entry kEntries[] = {
    {0, 1000001, kNone, L"", kSame},
    {1, 19001, kPressure, L"@Label Prefix: Druckverlust Formteile @dp(F)", kSame},
    {1, 19001, kPressure, L"@Label Prefix: Apparatedruckverlust@dp(A)", kBare},
    {1, 19001, kPressure, L"@Label Prefix: Rohrdruckverlust@dp(R)", kSame},
    {1, 19001, kPressure, L"@Label Prefix: Rohr- und Formteildruckverlust@dp(RF)", kBare},
    {1, 19001, kPressure, L"@Label Prefix: Gesamtdruckverlust@dp(Tot)", kBare},
    {1, 18001, kGradient, L"@Label Prefix: Rohrreibungsdruckgefälle@R", kBare},
    {1, 19001, kPressure, L"@Label Prefix: Gesamtdruckverlust Fließweg@dp(Fl,tot)", kBare},
    {1, 19001, kPressure, L"@Label Prefix: Statischer Gesamtdruckverlust Fließweg@dp(Fl,stat)", kBare},
    {1, 19001, kPressure, L"@Label Prefix: Höhendruckverlust Fließweg@dp(Fl,H)", kBare},
    {1, 19001, kPressure, L"@Label Prefix: Rohr und Formteildruckverlust Fließweg@dp(Fl,pf)", kBare},
    {1, 19001, kPressure, L"@Label Prefix: Eingangsdruck@p(e)", kSame},
    {1, 19001, kPressure, L"@Label Prefix: Ausgangsdruck@p(a)", kSame},
    {1, 21001, kVelocity, L"@Label Prefix: Strömungsgeschwindigkeit@w", kSame},
    {1, 22003, kZeta, L"@Label Prefix:@Zeta", kSame},
    {1, 22003, kZeta, L"@Label Prefix: Zeta Durchgang, Trennung@Zeta(tdt)", kSame},
    {1, 22003, kZeta, L"@Label Prefix: Zeta Abzweig, Trennung@Zeta(tat)", kSame},
    {1, 22003, kZeta, L"@Label Prefix: Zeta Durchgang, Vereinigung@Zeta(tdv)", kSame},
    {1, 22003, kZeta, L"@Label Prefix: Zeta Abzweig, Vereinigung@Zeta(tav)", kSame},
    {1, 22003, kZeta, L"@Label Prefix: Zeta Gegenstrom, Trennung@Zeta(tgt)", kSame},
    {1, 22003, kZeta, L"@Label Prefix: Zeta Gegenstrom, Vereinigung@Zeta(tgv)", kSame},
    {1, 1001, kLength, L"@Label Prefix: Länge@L", kBare},
    {1, 1001, kLength, L"@Label Prefix: Gesamtlänge@Lg", kBare},
    {1, 1001, kLength, L"@Label Prefix: Formteilzuschlag (Länge)@Lz", kSame},
    {1, 1001, kLength, L"@Label Prefix: Höhe@H", kHeight},
    {1, 15001, kFlowA, L"@Label Prefix: Streckenbelastung Durchfluss@V(sb)", kSame},
    {1, 15001, kFlowB, L"@Label Prefix: Spitzenbelastung Durchfluss@V", kSame},
    {1, 15001, kFlowB, L"@Label Prefix: Gasströmungswächter-Nennvolumenstrom@V(gas)", kSame},
    {1, 15001, kFlowB, L"@Label Prefix: Gasströmungswächter-Schließvolumenstrom@V(schl)", kSame},
    {1, 22001, kCount, L"", kSame},
    {1, 22003, kZeta, L"@Label Prefix: Gasströmungswächter-Schließfaktor@f", kSame},
    {1, 7002, kLoad, L"@Label Prefix: Spitzenbelastung Leistung@Q", kBare},
    {1, 7002, kLoad, L"@Label Prefix: Nennbelastung@Q(nb)", kSame},
    {1, 7002, kLoad, L"@Label Prefix: Streckenbelastung Leistung@Q(sb)", kSame},
    {1, 1004, kDiameter, L"@Label Prefix: Innendurchmesser@di", kSame},
    {1, 1004, kDiameter, L"@Label Prefix: Außendurchmesser@da", kSame},
    {2, 1000001, kNone, L"@Label Prefix: Bauteilnummer@Nr.", kBareShowUnit},
    {2, 1000001, kNone, L"@Label Prefix: Teilstreckennummer@TS-Nr.", kSame},
    {2, 1000001, kNone, L"@Label Prefix: Fliesswegnummer@FL-Nr.", kSame},
    {2, 81001, kNone, L"@Label Prefix: Nennweite@DN", kBareShowUnit},
};
constexpr int kEntryCount = int(sizeof(kEntries) / sizeof(kEntries[0]));
// Catches an added or lost row, but not two swapped ones.
static_assert(kEntryCount == 40);

// Returns a new list owned by the caller, or null for kNone, meaning there is no unit to choose.
std::unique_ptr<LabelUnitArray> MakeList(List list) {
  struct Unit {
    int32_t unit, decimals;
  };
  // Indexed by the List enumerator, so both must keep the same order; the empty first entry only
  // holds the place of kNone. Each pair is a unit and its decimals. The two flow lists differ only
  // in 15001, shown with two decimals in the first and one in the second.
  static const std::vector<Unit> kLists[] = {
      {},
      {{19001, 0}, {19002, 2}, {19003, 2}, {19004, 3}},
      {{18001, 1}, {18002, 3}, {18003, 3}},
      {{21001, 2}},
      {{22003, 2}},
      {{22001, 0}, {22003, 2}},
      {{1004, 0}, {1003, 1}, {1002, 1}, {1001, 2}},
      {{15003, 2}, {15002, 3}, {15001, 2}},
      {{15003, 2}, {15002, 3}, {15001, 1}},
      {{7001, 0}, {7002, 1}},
      {{1004, 1}, {1003, 2}},
  };
  if (list == kNone) return nullptr;
  auto units = std::make_unique<LabelUnitArray>();
  for (const Unit& u : kLists[list]) units->Add(LabelUnit{u.unit, u.decimals});
  return units;
}

struct Formats {
  LabelValueFormat plain[kEntryCount];
  LabelValueFormat trgi2018[kEntryCount];
};

// Threads that arrive during the first build wait in call_once. Afterwards the tables are only
// read through const access, so no further lock is needed.
const Formats& Built() {
  static Formats formats;
  static std::once_flag once;
  std::call_once(once, [] {
    for (int n = 0; n < kEntryCount; ++n) {
      const Entry& e = kEntries[n];
      // Both variants are filled alike first; the TRGI 2018 one is then changed below, so kSame
      // needs no work.
      for (LabelValueFormat* f : {&formats.plain[n], &formats.trgi2018[n]}) {
        // Rows with an empty prefix skip the translation and get an empty string.
        f->prefix = *e.prefix ? ModuleTranslate(e.prefix) : CString();
        f->valueKind = e.kind;
        f->unitId = e.unit;
        f->unitList = MakeList(e.list);
        f->showUnit = 1;
      }
      LabelValueFormat& bare = formats.trgi2018[n];
      switch (e.trgi2018) {
        case kBare:
          bare.prefix.Empty();
          // Hides the unit only for kind 1. All rows now marked kBare are of that kind; one of
          // kind 2 would lose its prefix but keep its unit.
          if (e.kind == 1) bare.showUnit = 0;
          break;
        // Drops the prefix only; showUnit stays 1 from the common part.
        case kBareShowUnit: bare.prefix.Empty(); break;
        case kHeight:
          // Replaces the translated prefix with a fixed text that does not follow the language.
          bare.prefix = L"H =";
          bare.showUnit = 0;
          break;
        case kSame: break;
      }
    }
  });
  return formats;
}

}  // namespace

// Returns null for a number outside the table. The pointer stays owned by the static tables and
// must not be freed. It belongs to the procedure active at the call, so after a change of
// procedure it has to be fetched again: label 24 reads "H =" without a unit under TRGI 2018,
// otherwise it has its translated prefix and unit.
const LabelValueFormat* GetGasLabelUnit(int number) {
  if (number < 0 || number >= kEntryCount) return nullptr;
  const Formats& f = Built();
  return GetGasProcedure() == kGasTrgi2018 ? &f.trgi2018[number] : &f.plain[number];
}
