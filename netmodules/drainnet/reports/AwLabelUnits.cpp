// The label units of the drainage values: prefix, kind, default unit and the units the user may
// choose, by value number 0 to 47. Built at the first request and kept; the prefix of number 10
// follows the calculation standard and those of 45 to 47 the language of the moment.
#include <netframework/LabelInfo.h>
#include <corebase/vxAttribute.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/model/NetLabel.h>

#include <memory>
#include <mutex>
#include <vector>

#include "drainnet/AwLabelUnits.h"
#include "drainnet/AwLabels.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"

namespace {

// The values are indexes into kLists in MakeList(), so a new list must be added at the same
// position in both places.
enum List {
  kNone,
  kVelocity,
  kZeta,
  kLength,
  kFlow,
  kPercent,
  kFrequency,
  kVolume,
  kDiameter,
  kArea,
  kRain,
  kAngle,
  kSlope,
  kCoefficient,
  kBackwater,
  kThreeDecimals
};

// One row of the table: `unit` is the default unit, `list` names the units on offer, and an empty
// `prefix` means that the value is shown without one.
struct Entry {
  int kind;
  int32_t unit;
  List list;
  const wchar_t* prefix;
};

// The two texts for value number 10. The table starts with the DU form, and GetAwLabelUnit() picks
// between them on each request.
constexpr const wchar_t* kDischargeDu = L"@Label Prefix: Abflusswert@DU";
constexpr const wchar_t* kDischargeQ0 = L"@Label Prefix: Abflusswert@Q0";

// The row index is the value number that kKeys hands out, so rows must not be reordered or
// inserted in the middle. The array size is fixed: a surplus row fails to compile, but a missing
// one would leave a last entry with a null prefix, which Built() dereferences.
constexpr Entry kEntries[kAwLabelUnitCount] = {
    {0, 1000001, kNone, L""},
    {1, 21001, kVelocity, L"@Label Prefix: Geschwindigkeit@w"},
    {1, 22003, kZeta, L"@Label Prefix:@Zeta"},
    {1, 22003, kZeta, L"@Label Prefix: Zeta Durchgang, Vereinigung@Zeta(tdv)"},
    {1, 22003, kZeta, L"@Label Prefix: Zeta Abzweig, Vereinigung@Zeta(tav)"},
    {1, 1001, kLength, L"@Label Prefix: Länge@L"},
    {1, 1001, kLength, L"@Label Prefix: Höhe@H"},
    {1, 1001, kLength, L"@Label Prefix: Breite@B"},
    {1, 15003, kFlow, L"@Label Prefix: Abfluss@Q"},
    {1, 15003, kFlow, L"@Label Prefix: Regenwasserabfluss sim@Q(r,sim)"},
    {1, 15003, kFlow, kDischargeDu},
    {1, 15003, kFlow, L"@Label Prefix: Schmutzwasseabfluss@Q(ww)"},
    {1, 15003, kFlow, L"@Label Prefix: Pumpenförderstrom@Qp"},
    {1, 15003, kFlow, L"@Label Prefix: Regenwasserabfluss@Qr"},
    {1, 15003, kFlow, L"@Label Prefix: Regenwasserabfluss Notbelastung@Q(r,not)"},
    {1, 15003, kFlow, L"@Label Prefix: Mischwasserabfluss@Qm"},
    {1, 15003, kFlow, L"@Label Prefix: max. Abflusswert@Q(max)"},
    {1, 15003, kFlow, L"@Label Prefix: Berechnungsabfluss@Q(tot)"},
    {1, 15003, kFlow, L"@Label Prefix: Dauerabfluss@Qc"},
    {1, 22001, kPercent, L""},
    {1, 22001, kPercent, L"@Label Prefix: Füllgrad@h/d"},
    {1, 22003, kFrequency, L"@Label Prefix: Abflusskennzahl@K"},
    {1, 3003, kVolume, L"@Label Prefix: Volument@Vol"},
    {1, 1004, kDiameter, L"@Label Prefix: Innendurchmesser@di"},
    {1, 1004, kDiameter, L"@Label Prefix: Außendurchmesser@da"},
    {2, 1000001, kNone, L"@Label Prefix: Bauteilnummer@Nr."},
    {2, 1000001, kNone, L"@Label Prefix: Teilstreckennummer@TS-Nr."},
    {2, 1000001, kNone, L"@Label Prefix: Fliesswegnummer@FL-Nr."},
    {2, 1000001, kNone, L"@Label Prefix: Nennweite@DN"},
    {1, 2001, kArea, L"@Label Prefix: Fläche@A"},
    {1, 2001, kArea, L"@Label Prefix: Fassadenfläche@F"},
    {1, 17001, kRain, L"@Label Prefix: Regenspende@r"},
    {1, 17001, kRain, L"@Label Prefix: Freiflächenregenspende@r(Ff)"},
    {1, 17001, kRain, L"@Label Prefix: Jahrhundertregenspende@r(Jh)"},
    {1, 23001, kAngle, L""},
    {1, 24002, kSlope, L"@Label Prefix: Gefälle@J"},
    {1, 22003, kCoefficient, L"@Label Prefix: Abflussbeiwert@C"},
    {0, 1000001, kNone, L"@Label Prefix:@Anz. Küch."},
    {0, 1000001, kNone, L"@Label Prefix:@Anz. WC"},
    {0, 1000001, kNone, L"@Label Prefix:@Anz. Bögen"},
    {1, 1004, kBackwater, L"@Label Prefix: Anstauhöhe@h(stau)"},
    {2, 1000002, kNone, L"@Label Prefix: SNIP Anzahl Personen@U"},
    {2, 1000002, kNone, L"@Label Prefix: SNIP Anzahl Entnahmestellen@N"},
    {1, 22003, kThreeDecimals, L"@Label Prefix: SNIP Koeffizient Alpha@Alpha"},
    {1, 22003, kThreeDecimals, L"@Label Prefix: SNIP Koeffizient Probability@P"},
    {0, 1000001, kNone, L"@Prefix@Raum"},
    {0, 1000001, kNone, L"@Prefix@Geschoss"},
    {0, 1000001, kNone, L"@Prefix@Strang"},
};

// Builds a new array on each call, so value numbers with the same list, such as 5, 6 and 7 with
// kLength, each own their copy. kNone gives null, meaning there is no unit to choose.
std::unique_ptr<LabelUnitArray> MakeList(List list) {
  struct Unit {
    int32_t unit, decimals;
  };
  // Each pair is a unit and its number of decimals: kLength offers 1004 with 0 decimals up to 1001
  // with 2. The empty first list stands for kNone and keeps the other positions in step with the
  // enum.
  static const std::vector<Unit> kLists[] = {
      {},
      {{21001, 2}},
      {{22003, 2}},
      {{1004, 0}, {1003, 1}, {1002, 1}, {1001, 2}},
      {{15003, 2}, {15005, 2}, {15002, 3}, {15001, 2}},
      {{22001, 0}, {22003, 2}},
      {{22001, 0}, {22003, 2}},
      {{3003, 2}, {3001, 2}},
      {{1004, 1}, {1003, 2}},
      {{2003, 2}, {2001, 2}},
      {{17001, 2}},
      {{23001, 1}, {23002, 1}, {23003, 1}},
      {{24001, 1}, {24002, 2}, {24003, 4}},
      {{22003, 2}, {22001, 0}},
      {{1004, 0}, {1003, 1}, {1002, 2}, {1001, 3}},
      {{22003, 3}},
  };
  if (list == kNone) return nullptr;
  auto units = std::make_unique<LabelUnitArray>();
  for (const Unit& u : kLists[list]) units->Add(LabelUnit{u.unit, u.decimals});
  return units;
}

// The formats are static, so pointers into the array stay valid for the rest of the run.
// call_once() fills them a single time, even if several threads make the first request together.
LabelValueFormat* Built() {
  static LabelValueFormat formats[kAwLabelUnitCount];
  static std::once_flag once;
  std::call_once(once, [] {
    for (int n = 0; n < kAwLabelUnitCount; ++n) {
      const Entry& e = kEntries[n];
      LabelValueFormat& f = formats[n];
      // An empty prefix is not sent through the translation. The others are translated in the
      // language of the first request and keep that text, except for those GetAwLabelUnit()
      // renews.
      f.prefix = *e.prefix ? ModuleTranslate(e.prefix) : CString();
      f.valueKind = e.kind;
      f.unitId = e.unit;
      f.unitList = MakeList(e.list);
      f.showUnit = 1;
    }
  });
  return formats;
}

// The label engine finds the drainage tables (sections first) through the framework.
const bool kLabelInfoListHandedOver = [] {
  // The source is static because the framework is given its address and uses it after this
  // initialiser has returned. The handover happens while the static objects of this file are set
  // up, before any label is asked for through it.
  static LabelInfoListOf source(&GetBauteilLabelInfoList);
  SetLabelInfoListSource(&source);
  return true;
}();

}  // namespace

void PrepareAwLabelAttribute(vxAttribute& attribute, const LabelClassKey& classKey) {
  (void)kLabelInfoListHandedOver;
  // If the engine has no entry for the class key, the display unit is left alone.
  if (!GetNetLabel().fillAttributeFromTable(attribute, classKey)) return;
  // The engine's unit of the item is the unit the value is shown in.
  if (attribute.index > 0 && attribute.index < 1000000) attribute.displayUnit = attribute.index;
}

// The result points into the shared table and must not be deleted. Its prefix can be replaced by a
// later call for the same number, so copy the text if it has to outlast that call. Numbers outside
// the table give null.
const LabelValueFormat* GetAwLabelUnit(int number) {
  if (number < 0 || number >= kAwLabelUnitCount) return nullptr;
  LabelValueFormat* formats = Built();
  LabelValueFormat& f = formats[number];
  // This prefix depends on the configuration, which can change between two requests, so it is set
  // anew each time: Q0 for verfahren 3, DU for any other value and when there is no configuration.
  if (number == kAwUnitDischarge) {
    const C12056Config* config = GetAwConfig();
    f.prefix = ModuleTranslate(config && config->verfahren == 3 ? kDischargeQ0 : kDischargeDu);
  } else if (number >= kAwUnitRoom) {
    // These are translated again on each call, so a change of language shows at once; the text
    // cached by Built() would stay in the old one.
    f.prefix = ModuleTranslate(kEntries[number].prefix);
  }
  return &f;
}

// Maps a key to its row in kEntries. The keys are compared exactly, including case, and several
// can share a row, as the three length keys do with number 5.
int GetAwLabelUnitNumber(const CString& key) {
  struct KeyNumber {
    const wchar_t* key;
    int number;
  };
  // Number 0 is a real answer: the key is known and its value has no prefix and no unit list. It
  // must not be confused with -1 for an unknown key.
  static const KeyNumber kKeys[] = {
      {L"VX_WW_ELEMENT_NAME", 0},
      {L"VX_WW_SYSTEM_NAME", 0},
      {L"VX_WW_TYPE_NAME", 0},
      {L"VX_WW_TYPE_NAME_SHORT", 0},
      {L"VX_WW_FLUID_NAME", 0},
      {L"VX_WW_FLUID_NAME2", 0},
      {L"VX_WW_FLUID_NAME_SHORT", 0},
      {L"VX_WW_SLOPE_INVERS", 0},
      {L"VX_WW_FITTING_TEE_DN", 0},
      {L"VX_WW_DIMENSIONS_NAME", 0},
      {L"VX_WW_MATERIAL_DIMENSION_NAME", 0},
      {L"VX_WW_INSULATION_NAME", 0},
      {L"VX_WW_DIMENSION_INSULATION_NAME", 0},
      {L"VX_WW_VELOCITY", 1},
      {L"VX_WW_ZETA", 2},
      {L"VX_WW_ZETA_CONJUNCT_TRANSIT", 3},
      {L"VX_WW_ZETA_CONJUNCT_BRANCH", 4},
      {L"VX_WW_LENGTH", 5},
      {L"VX_WW_LEG_LENGTH", 5},
      {L"VX_WW_HOSE_LENGTH", 5},
      {L"VX_WW_HEIGHT", 6},
      {L"VX_WW_LEG_HEIGHT", 6},
      {L"VX_WW_PRESSURE_HEAD", 6},
      {L"VX_WW_WIDTH", 7},
      {L"VX_WW_FLOWRATE", 8},
      {L"VX_WW_FLOWRATE_AIR", 8},
      {L"VX_WW_FLOWRATE_RAIN_BALANCED", 9},
      {L"VX_WW_DISCHARGE_UNIT", 10},
      {L"VX_WW_FLOWRATE_WASTEWATER", 11},
      {L"VX_WW_FLOWRATE_PUMP", 12},
      {L"VX_WW_FLOWRATE_RAIN", 13},
      {L"VX_WW_FLOWRATE_RAIN_CENTURY", 14},
      {L"VX_WW_FLOWRATE_MIXED", 15},
      {L"VX_WW_DISCHARGE_UNIT_MAXSINGLE", 16},
      {L"VX_WW_HYDRAULIC_CAPACITY", 16},
      {L"VX_WW_FLOWRATE_TOTAL", 17},
      {L"VX_WW_FLOWRATE_CONTINUOUS", 18},
      {L"VX_WW_FLOWRATE_DIFFERENCE", 19},
      {L"VX_WW_SIMULTANEITY", 19},
      {L"VX_WW_FILLING_DEGREE", 20},
      {L"VX_WW_FREQUENCYFACTOR", 21},
      {L"VX_WW_CISTERN_VOLUME", 22},
      {L"VX_WW_DIAMETER_INNER", 23},
      {L"VX_WW_DIAMETER_OUTER", 24},
      {L"VX_WW_ELEMENT_NUMBER", 25},
      {L"VX_WW_LEG_NUMBER", 26},
      {L"VX_WW_FLOWPATH_NUMBER", 27},
      {L"VX_WW_LEG_DN", 28},
      {L"VX_WW_ELEMENT_DN", 28},
      {L"VX_WW_DN_VENT", 28},
      {L"VX_WW_RAIN_AREA", 29},
      {L"VX_WW_RAIN_AREA_FACADE", 30},
      {L"VX_WW_DESIGN_RAIN", 31},
      {L"VX_WW_DESIGN_RAIN_OPENAREA", 32},
      {L"VX_WW_DESIGN_RAIN_CENTURY", 33},
      {L"VX_WW_TILTANGLE", 34},
      {L"VX_WW_SLOPE", 35},
      {L"VX_WW_RAIN_COEFFICIENT", 36},
      {L"VX_WW_QUANTITY_KITCHEN_TAPS", 37},
      {L"VX_WW_QUANTITY_WC", 38},
      {L"VX_WW_QUANTITY_ELBOWS", 39},
      {L"VX_WW_BACKWATERLEVEL_HEIGHT", 40},
      {L"VX_WW_NMBR_WATER_CONSUMERS", 41},
      {L"VX_WW_NMBR_TAPPING_POINTS", 42},
      {L"VX_WW_COEFF_ALPHA", 43},
      {L"VX_WW_COEFF_PROBABILITY", 44},
      {L"VX_WW_SURROUNDING_ROOMNAME", 45},
      {L"VX_WW_SURROUNDING_STOREYNAME", 46},
      {L"VX_WW_SURROUNDING_PIPERUNNAME", 47},
  };
  // A plain search from the top; if a key were listed twice, the first line would count.
  for (const KeyNumber& k : kKeys)
    if (key == k.key) return k.number;
  return -1;
}

// An unknown key gives -1, which GetAwLabelUnit() turns into null, so callers have to check the
// result.
const LabelValueFormat* GetAwLabelUnitOfKey(const CString& key) { return GetAwLabelUnit(GetAwLabelUnitNumber(key)); }
