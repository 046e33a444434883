// The label value definitions of the heating module: per label value kind its prefix, value type
// and the units it may be written in. Each definition is built once, on first use from any
// thread; its prefix is translated again when the language (or the wordbooks) changed since.
#include <corebase/Translation.h>
#include <netframework/LabelInfo.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <mutex>

#include "heatnet/HeatModule.h"

namespace {

// Must equal the number of rows in the table. Extra rows would not compile, but a missing one
// would compile and leave a row with a null prefix, which GetLabelValueDef dereferences.
constexpr int kHzLabelKinds = 77;

// The position in the table is the label value kind, so a row may not be moved or inserted in
// between without changing the kinds of all the rows behind it.
struct HzLabelKind {
  int32_t valueKind;  // 0 text, 1 number with a unit, 2 whole number
  int32_t unit;       // the unit the value is handed over in
  // An initializer_list only points to its elements. They live as long as the static table because
  // the rows are initialised directly with braces; a row filled later by assignment would point to
  // elements that are already gone.
  std::initializer_list<LabelUnit> units;
  const wchar_t* prefix;  // translation key; empty for none
};

// Used by the rows of value kinds 0 and 2, which have no unit list.
constexpr int32_t kNoUnit = kLabelUnitDefault;
// The unit macros expand to list elements without the outer braces, so each use supplies its own,
// as in {HZ_PA}. The order of the elements is the order in which GetLabelValueDef adds them to the
// unit list.
#define HZ_PA \
  {19001, 0}, {19002, 2}, {19003, 2}, { 19004, 3 }
#define HZ_LENGTH \
  {1004, 0}, {1003, 1}, {1002, 1}, { 1001, 2 }
// Shared by rows with different hand-over units: the flow rows use 15005 and the last flow row
// 15003, and both are in this list.
#define HZ_VOLUME_FLOW \
  {15003, 2}, {15005, 0}, {15002, 3}, { 15001, 2 }
#define HZ_SHARE \
  {22001, 0}, { 22003, 2 }

// By kind; the keys as the language files hold them.
const HzLabelKind kHzLabelKindTable[kHzLabelKinds] = {
    {0, kNoUnit, {}, L""},
    {1, 19001, {HZ_PA}, L"@Label Prefix: Druckverlust@dp"},
    {1, 19001, {HZ_PA}, L"@Label Prefix: Druckverlust gesamt@dp(Tot)"},
    {1, 19001, {HZ_PA}, L"@Label Prefix: Druckverlust durch Rohrreibung@dp(Rohr)"},
    {1, 19001, {HZ_PA}, L"@Label Prefix: Druckverlust durch Kv-Wwert@dp(Kv)"},
    {1, 19001, {HZ_PA}, L"@Label Prefix: Druckverlust aus Zeta-Werten@dp(Zeta)"},
    {1, 19001, {HZ_PA}, L"@Label Prefix: Druckverlust Fliessweg@dp(Fl)"},
    {1, 19001, {HZ_PA}, L"@Label Prefix: Druckverlust Einstellung@dp(E)"},
    {1, 19001, {HZ_PA}, L"@Label Prefix: Druckdifferenz sekundär@dp(Prim)"},
    {1, 19001, {HZ_PA}, L"@Label Prefix: Druckdifferenz sekundär@dp(Sek)"},
    {1, 19006, {{19004, 2}, {19006, 3}}, L"@Label Prefix: Vordruck@p(v)"},
    {1, 19006, {{19006, 3}}, L"@Label Prefix: Abblasdruck@p(a)"},
    {1, 18001, {{18001, 0}, {18002, 2}, {18003, 2}}, L"@Label Prefix: Rohrreibungsdruckgefälle@R"},
    {1, 21001, {{21001, 2}}, L"@Label Prefix: Geschwindigkeit@w"},
    {1, 22003, {{22003, 2}}, L"@Label Prefix: Zeta-Wert@Zeta"},
    {1, 22003, {{22003, 2}}, L"@Label Prefix: Zeta eingang@Zeta(ein)"},
    {1, 22003, {{22003, 2}}, L"@Label Prefix: Zeta ausgang@Zeta(aus)"},
    {1, 22003, {{22003, 2}}, L"@Label Prefix: Zeta Durchgang, Trennung@Zeta(tdt)"},
    {1, 22003, {{22003, 2}}, L"@Label Prefix: Zeta Abzweig, Trennung@Zeta(tat)"},
    {1, 22003, {{22003, 2}}, L"@Label Prefix: Zeta Durchgang, Vereinigung@Zeta(tdv)"},
    {1, 22003, {{22003, 2}}, L"@Label Prefix: Zeta Abzweig, Vereinigung@Zeta(tav)"},
    {1, 22003, {{22003, 2}}, L"@Label Prefix: Zeta Gegenstrom, Trennung@Zeta(tgt)"},
    {1, 22003, {{22003, 2}}, L"@Label Prefix: Zeta Gegenstrom, Vereinigung@Zeta(tgv)"},
    {1, 1001, {HZ_LENGTH}, L"@Label Prefix: Länge@L"},
    {1, 1001, {HZ_LENGTH}, L"@Label Prefix: Höhe@H"},
    {1, 1001, {HZ_LENGTH}, L"@Label Prefix: Tiefe@T"},
    {1, 15005, {HZ_VOLUME_FLOW}, L"@Label Prefix: Volumenstrom@Q"},
    {1, 15005, {HZ_VOLUME_FLOW}, L"@Label Prefix: max. Volumenstrom@Qs"},
    {1, 15005, {HZ_VOLUME_FLOW}, L"@Label Prefix: Summenvolumenstrom@Q(sum)"},
    {1, 16001, {{16003, 2}, {16001, 0}}, L"@Label Prefix: Massenstrom@M"},
    {1, 16001, {{16003, 2}, {16001, 0}}, L"@Label Prefix: max. Massenstrom@M"},
    {1, 16001, {{16003, 2}, {16001, 0}}, L"@Label Prefix: SummenMassenstrom@M(sum)"},
    {1, 22001, {HZ_SHARE}, L"@Label Prefix: Massenstrom-Zuschlag@M(add)"},
    {1, 20001, {{20002, 0}, {20001, 0}, {20003, 0}}, L"@Label Prefix: Dichte@Rho"},
    {1, 22001, {HZ_SHARE}, L""},
    {1, 22001, {HZ_SHARE}, L"@Label Prefix: Gleichzeitigkeit (Einstellung)@Glz(einst)"},
    {1, 22001, {HZ_SHARE}, L"@Label Prefix: Gleichzeitigkeit (operativ)@Glz(op)"},
    {1, 3003, {{3003, 1}, {3001, 3}}, L"@Label Prefix: Volumen@Vol"},
    {1, 3003, {{3003, 1}, {3001, 3}}, L"@Label Prefix: Volumen sekundär@Vol(prim)"},
    {1, 3003, {{3003, 1}, {3001, 3}}, L"@Label Prefix: Volumen sekundär@Vol(sek)"},
    {1, 5002, {{5002, 1}, {5001, 1}}, L"@Label Prefix: Betriebstemeratur@T(op)"},
    {1, 5002, {{5002, 1}, {5001, 1}}, L"@Label Prefix: Umgebungstemperatur@T(amb)"},
    {1, 5002, {{5002, 1}, {5001, 1}}, L"@Label Prefix: Temperatur vorlauf@T(VL)"},
    {1, 5002, {{5002, 1}, {5001, 1}}, L"@Label Prefix: Temperatur rücklauf@T(RL)"},
    {1, 5002, {{5002, 1}, {5001, 1}}, L"@Label Prefix: Temperatur@T(Raum)"},
    {1, 7001, {{7001, 0}, {7002, 2}}, L"@Label Prefix: Wärmestrom@Phi"},
    {1, 7001, {{7001, 0}, {7002, 2}}, L"@Label Prefix: Summenwärmestrom@Phi(sum)"},
    {1, 15001, {{15001, 3}}, L"@Label Prefix: Kv-Wert@kv"},
    {1, 15001, {{15001, 3}}, L"@Label Prefix: Kv-Wert Thermostatventil@kv(THKV)"},
    {1, 15001, {{15001, 3}}, L"@Label Prefix: Kv-Wert Rücklaufverschraubung@kv(RLV)"},
    {1, 15001, {{15001, 3}}, L"@Label Prefix: Kvs-Wert@kvs"},
    {1, 15001, {{15001, 3}}, L"@Label Prefix: kv-Wert (Soll)@kv(soll)"},
    {1, 15001, {{15001, 3}}, L"@Label Prefix: kv-Wert (Ist)@kv(ist)"},
    {1, 1004, {{1004, 1}, {1003, 2}}, L"@Label Prefix: Innendurchmesser@di"},
    {1, 1004, {{1004, 1}, {1003, 2}}, L"@Label Prefix: Außendurchmesser@da"},
    {2, kNoUnit, {}, L"@Label Prefix: Bauteilnummer@Nr."},
    {2, kNoUnit, {}, L"@Label Prefix: Teilstreckennummer@TS-Nr."},
    {2, kNoUnit, {}, L"@Label Prefix: Fliesswegnummer@FL-Nr."},
    {0, kNoUnit, {}, L"@Label Prefix: Raumnummer@Raum-Nr."},
    {0, kNoUnit, {}, L"@Label Prefix: Nennweite@DN"},
    {0, kNoUnit, {}, L"@Label Prefix: Nennweite Thermostatventil@DN(THKV)"},
    {0, kNoUnit, {}, L"@Label Prefix: Nennweite Rücklaufverschraubung@DN(RLV)"},
    {0, kNoUnit, {}, L"@Label Prefix: Ventileinstellung@VE"},
    {0, kNoUnit, {}, L"@Label Prefix: Ventileinstellung Thermostatventil@VE(THKV)"},
    {0, kNoUnit, {}, L"@Label Prefix: Ventileinstellung Rücklaufverschraubung@VE(RLV)"},
    {0, kNoUnit, {}, L"@Label Prefix: Anzahl Anschlüsse@Anz. Anschl."},
    {0, kNoUnit, {}, L"@Label Prefix: Verteiler Nummer@Ve.-Nr."},
    // The number of heating circuits: the number alone in every host.
    {0, kNoUnit, {}, L""},
    {0, kNoUnit, {}, L"@Label Prefix: Wohnungsnummer@Wohnungsnr."},
    {0, kNoUnit, {}, L"@Label Prefix: Geschossnummer@Geschoss-Nr."},
    {0, kNoUnit, {}, L"@Label Prefix: Bauabschnittsnummer@Bauabschnittsnr."},
    {0, kNoUnit, {}, L"@Prefix@Geschoss"},
    {0, kNoUnit, {}, L"@Prefix@Raum"},
    {0, kNoUnit, {}, L"@Prefix@Strang"},
    {0, kNoUnit, {}, L"@Prefix@Schaltung"},
    {1, 15003, {HZ_VOLUME_FLOW}, L"@Prefix@Q(zapf)"},
    {1, 28001, {{28001, 0}, {28002, 2}}, L"@Label Prefix: Wärmeverlust@Q"},
};

#undef HZ_PA
#undef HZ_LENGTH
#undef HZ_VOLUME_FLOW
#undef HZ_SHARE

// The state shared by all callers: the definitions built so far and the generation of each prefix.
// Both arrays are indexed by the kind, and both are read and written under the mutex.
struct HzLabelDefinitions {
  std::mutex mutex;
  // An empty pointer means that this kind has not been asked for yet.
  std::array<std::unique_ptr<LabelValueFormat>, kHzLabelKinds> formats;
  // The translations' generation each prefix was translated in.
  std::array<uint64_t, kHzLabelKinds> generations{};
};

// A local static is constructed once, on the first call, even if several threads arrive together.
// It also does not depend on the order in which static objects of other sources are initialised.
HzLabelDefinitions& Definitions() {
  static HzLabelDefinitions definitions;
  return definitions;
}

}  // namespace

// Returns the definition of a kind, or null outside 0 to 76. The object stays owned by the table
// here and keeps its address until the program ends, so callers may hold the pointer but must not
// delete it. A later language change replaces the prefix inside the same object.
const LabelValueFormat* GetLabelValueDef(int kind) {
  // This check has to come before the table access: -1 and 77 both give null, while 76 is the last
  // valid row.
  if (kind < 0 || kind >= kHzLabelKinds) return nullptr;
  const HzLabelKind& row = kHzLabelKindTable[kind];
  HzLabelDefinitions& d = Definitions();
  // A language switch or new wordbooks change the generation.
  const uint64_t generation = CTranslationManager::GetInstance().GetGeneration();
  // Held until the return, so two threads asking for the same new kind can't both build it, and a
  // prefix and its generation change together.
  std::lock_guard<std::mutex> lock(d.mutex);
  // A reference to the slot, so the assignment below fills the array itself.
  std::unique_ptr<LabelValueFormat>& format = d.formats[static_cast<size_t>(kind)];
  // First use of this kind: the row is copied into a new definition. Kind 10, for example, gets
  // value kind 1, unit 19006 and a list with the units 19004 and 19006.
  if (!format) {
    format = std::make_unique<LabelValueFormat>();
    format->valueKind = row.valueKind;
    format->unitId = row.unit;
    format->showUnit = 1;
    // Just numbers with a unit get a list; for texts and whole numbers none is created, so readers
    // have to check for it.
    if (row.valueKind == 1) {
      format->unitList = std::make_unique<LabelUnitArray>();
      for (const LabelUnit& u : row.units) format->unitList->Add(u);
    }
    if (*row.prefix) format->prefix = TranslateModuleText(row.prefix);
    // The generation was read before the translation. If the language changes between the two, the
    // older number is stored, and the next call sees a difference and translates again instead of
    // keeping an outdated prefix.
    d.generations[static_cast<size_t>(kind)] = generation;
  } else if (*row.prefix && d.generations[static_cast<size_t>(kind)] != generation) {
    // Just the prefix depends on the language, so the units and the value kind stay as built. Rows
    // with an empty prefix never get here.
    format->prefix = TranslateModuleText(row.prefix);
    d.generations[static_cast<size_t>(kind)] = generation;
  }
  return format.get();
}
