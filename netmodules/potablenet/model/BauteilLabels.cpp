// Label value formats by kind, the common label items, the label-element tables of the classes and
// the shared steps of fillLabelAttribute.
#include "netmodel/BauteilLabels.h"

#include <array>
#include <memory>

#include <corebase/vxAttribute.h>
#include <netcommon/UnitSettings.h>

#include "ModuleText.h"
#include "netmodel/vxNetBauteil.h"

namespace {

// One row holds the recipe for one label kind. Build turns it into a LabelValueFormat, and the
// unit comes either from the setting function or from the unit id, never from both: the rows with
// a setting carry unit id 0.
struct FormatSpec {
  const wchar_t* prefixKey;  // null: no prefix
  // In the table, 1 goes with a setting or a unit list; the rows with 0 or 2 have neither and give
  // only a unit id.
  int32_t valueKind;
  vxUnitSetting* (*setting)();  // null: unit id with its list
  int32_t unitId;
  int32_t listPrecision;  // -1: no unit list
};

// Sizes both the table and the format cache and is the upper bound of GetLabelUnit. Surplus rows
// do not compile, but a missing row does: it is zero-filled, and its precision of 0 instead of -1
// would give that kind a unit list for unit 0.
constexpr int kKinds = 76;

// Does not check the range; GetLabelUnit refuses bad kinds before it comes here.
const FormatSpec& Spec(int kind) {
  // A row's position is its kind number, counted from 0: row 4 is "dp", row 53 "Nr.", rows 68 to
  // 70 room, storey and strand. Those numbers are written out in FollowsLanguage, GetLabelUnit and
  // AddCommonLabelItems, so a row inserted in the middle shifts the meaning of all later kinds;
  // new rows belong at the end. The settings are held as functions, so none is asked for until its
  // kind is built.
  static const FormatSpec kSpecs[kKinds] = {
      {nullptr, 0, nullptr, 1000001, -1},
      {L"@Label Prefix: Loading Unit@LU", 1, nullptr, 22003, 0},
      {L"@Label Prefix: Zapfeinheit@TE", 1, nullptr, 22003, 0},
      {L"@Label Prefix: Spüleinheit@SE", 1, nullptr, 22003, 0},
      {L"@Label Prefix: Druckdifferenz@dp", 1, usBesDiffDruck_Pa, 0, -1},
      {L"@Label Prefix: Druckdifferenz(aus Rohrreibung)@dp(R*L)", 1, usBesDruckVerlustPipe_Pa, 0, -1},
      {L"@Label Prefix: Druckdifferenz(gesamt)@dp(Tot)", 1, usBesDruckVerlustTot_Pa, 0, -1},
      {L"@Label Prefix: Druckdifferenz dpArm + dpApp @dp(A)", 1, usBesDruckVerlustValve_Pa, 0, -1},
      {L"@Label Prefix: Druckdifferenz durch Zeta @dp(Zeta)", 1, usBesDruckVerlustZeta_Pa, 0, -1},
      {L"@Label Prefix: maximale Druckdifferenz@dp(Max)", 1, usBesDruckVerlustMax_Pa, 0, -1},
      {L"@Label Prefix: Druckdifferenz im Durchgang@dp(dg)", 1, usBesDruckVerlustTrans_Pa, 0, -1},
      {L"@Label Prefix: Mindestfließdruck@p(min,Fl)", 1, usBesFliessdruckMin_Pa, 0, -1},
      {L"@Label Prefix: Versorgungsdruck@p(min,v)", 1, usBesVersorgungsdruck_Pa, 0, -1},
      {L"@Label Prefix: Eingangsdruck@p(a)", 1, usBesVordruck_Bar, 0, -1},
      {L"@Label Prefix: Rohrreibungsdruckgefälle@R", 1, usBesRWert_PaM, 0, -1},
      {L"@Label Prefix: Geschwindigkeit@w", 1, usBesFliessGeschwindigkeit, 0, -1},
      {L"@Label Prefix:@Zeta", 1, nullptr, 22003, 2},
      {L"@Label Prefix: @Zeta(ein)", 1, nullptr, 22003, 2},
      {L"@Label Prefix: @Zeta(aus)", 1, nullptr, 22003, 2},
      {L"@Label Prefix: Zeta Durchgang@Zeta(d)", 1, nullptr, 22003, 2},
      {L"@Label Prefix: Zeta Abzweig@Zeta(ab)", 1, nullptr, 22003, 2},
      {L"@Label Prefix: Zeta Durchgang, Trennung@Zeta(tdt)", 1, nullptr, 22003, 2},
      {L"@Label Prefix: Zeta Abzweig, Trennung@Zeta(tat)", 1, nullptr, 22003, 2},
      {L"@Label Prefix: Zeta Durchgang, Vereinigung@Zeta(tdv)", 1, nullptr, 22003, 2},
      {L"@Label Prefix: Zeta Abzweig, Vereinigung@Zeta(tav)", 1, nullptr, 22003, 2},
      {L"@Label Prefix: Zeta Gegenstrom, Trennung@Zeta(tgt)", 1, nullptr, 22003, 2},
      {L"@Label Prefix: Zeta Gegenstrom, Vereinigung@Zeta(tgv)", 1, nullptr, 22003, 2},
      {L"@Label Prefix: Länge@L", 1, usBesLaenge_m, 0, -1},
      {L"@Label Prefix: Net Positive Suction Head | Haltedruckhöhe@NPSH(A)", 1, usBesHaltedruckhoehe_m, 0, -1},
      {L"@Label Prefix: Höhe@H", 1, usBesHoehe_m, 0, -1},
      {L"@Label Prefix: Volumenstrom@Q", 1, usBesVolumenstrom_m3s, 0, -1},
      {L"@Label Prefix: Volumenstrom@Qn", 1, usBesVolumenstromDesign_m3s, 0, -1},
      {L"@Label Prefix: Volumenstrom Kaltwasser@Q(PWC)", 1, usBesVolumenstromKalt_m3s, 0, -1},
      {L"@Label Prefix: Volumenstrom Warmwasser@Q(PWH)", 1, usBesVolumenstromWarm_m3s, 0, -1},
      {L"@Label Prefix: maximaler Volumenstrom @Q(max)", 1, usBesVolumenstromMax_m3s, 0, -1},
      {L"@Label Prefix: maximaler, dauer Volumenstrom @Qs,d", 1, usBesVolumenstromMaxCon_m3s, 0, -1},
      {L"@Label Prefix: Summenvolumenstrom @Q(sum)", 1, usBesVolumenstromSum_m3s, 0, -1},
      {L"@Label Prefix: Summenvolumenstrom Kaltwasser@Q(sum,PWC)", 1, usBesVolumenstromSumC_m3s, 0, -1},
      {L"@Label Prefix: Summenvolumenstrom Warmwasser @Q(sum,PWH)", 1, usBesVolumenstromSumH_m3s, 0, -1},
      {L"@Label Prefix: Dauerdurchfluss@Q(d,sum)", 1, usBesDauerdurchfluss_m3s, 0, -1},
      {L"@Label Prefix: Dauerdurchfluss Kaltwasser@Q(d,PWC)", 1, usBesDauerdurchflussK_m3s, 0, -1},
      {L"@Label Prefix: Dauerdurchfluss Warmwasser@Q(d,PWH)", 1, usBesDauerdurchflussW_m3s, 0, -1},
      {L"@Label Prefix: Volumenstrom (Löschwasser)@Qlw", 1, usBesVolumenstromLoesch_m3s, 0, -1},
      {L"@Label Prefix: Volumenstrom@Q", 1, usBesVolumenstromPumpe_m3s, 0, -1},
      {L"@Label Prefix: Massenstrom@M", 1, usBesMassenstrom_kgs, 0, -1},
      {L"@Label Prefix: Volumen@Vol", 1, usBesVolumenAusdehnung_l, 0, -1},
      {L"@Label Prefix: Volumen@Vol", 1, usBesVolumen_m3, 0, -1},
      {L"@Label Prefix: Temperatur@T", 1, usBesTemperatur_K, 0, -1},
      {L"@Label Prefix: Temperatur(eingang)@T1", 1, usBesTemperatur_K, 0, -1},
      {L"@Label Prefix: Temperatur(ausgang)@T2", 1, usBesTemperatur_K, 0, -1},
      {L"@Label Prefix: Kv-Wert @kv", 1, usBesKvWert_m3h, 0, -1},
      {L"@Label Prefix: Innendurchmesser@di", 1, usBesDurchmesser_m, 0, -1},
      {L"@Label Prefix: Außendurchmesser@da", 1, usBesDurchmesser_m, 0, -1},
      {L"@Label Prefix: Nummer@Nr.", 2, nullptr, 1000001, -1},
      {L"@Label Prefix: Teilstrecken Nummer@TS-Nr.", 2, nullptr, 1000002, -1},
      {L"@Label Prefix: Fliessweg Nummer@FL-Nr.", 2, nullptr, 1000002, -1},
      {nullptr, 1, usBesNormDurchmesser_DN, 0, -1},
      {nullptr, 1, usBesNormDurchmesser_DN, 0, -1},
      {L"@Label Prefix: Ventileinstellung@VE", 0, nullptr, 1000001, -1},
      {L"@Label Prefix: Wärmestrom@Phi", 1, usBesWaermestrom_W, 0, -1},
      {L"@Label Prefix: SNIP Anzahl Personen@U", 2, nullptr, 1000002, -1},
      {L"@Label Prefix: SNIP Anzahl Entnahmestellen@N", 2, nullptr, 1000002, -1},
      {L"@Label Prefix: SNIP Koeffizient Alpha@Alpha", 1, nullptr, 22003, 3},
      {L"@Label Prefix: SNIP Koeffizient Probability@P", 1, nullptr, 22003, 3},
      {L"@Label Prefix: Ausstoßzeit@t(Ausstoß)", 1, usBesAusstosszeit_s, 0, -1},
      {L"@Label Prefix: Durchflusseinheit Total@WFSU Total", 1, usBesFixtureUnit_eins, 0, -1},
      {L"@Label Prefix: Durchflusseinheit Heiss@WFSU Hot", 1, usBesFixtureUnit_eins, 0, -1},
      {L"@Label Prefix: Durchflusseinheit Kalt@WFSU Cold", 1, usBesFixtureUnit_eins, 0, -1},
      {L"@Prefix@Raum", 0, nullptr, 1000001, -1},
      {L"@Prefix@Geschoss", 0, nullptr, 1000001, -1},
      {L"@Prefix@Strang", 0, nullptr, 1000001, -1},
      {L"@Label Prefix: Druckdifferenz@dp(PWH)", 1, usBesDiffDruck_Pa, 0, -1},
      {L"@Label Prefix: Druckdifferenz@dp(PWC)", 1, usBesDiffDruck_Pa, 0, -1},
      {L"@Label Prefix: Summenvolumenstrom @Q(zapf)", 1, usBesVolumenstromSum_m3s, 0, -1},
      {L"@Label Prefix: Spülzeit@t(PWC)", 1, usBesAusstosszeit_s, 0, -1},
      {L"@Label Prefix: Spülzeit@t(PWH)", 1, usBesAusstosszeit_s, 0, -1},
  };
  return kSpecs[kind];
}

// Kinds whose prefix follows the current language.
bool FollowsLanguage(int kind) { return kind >= 68 && kind <= 70; }

// Makes the format of a kind from its row; GetLabelUnit calls it once per kind and keeps the
// result.
std::unique_ptr<LabelValueFormat> Build(int kind) {
  const FormatSpec& s = Spec(kind);
  auto f = std::make_unique<LabelValueFormat>();
  // The kinds that follow the language are left without a prefix here, because GetLabelUnit sets
  // it after every lookup, the first included.
  if (s.prefixKey && !FollowsLanguage(kind)) f->prefix = Translate(s.prefixKey);
  f->valueKind = s.valueKind;
  f->unitId = s.unitId;
  f->showUnit = 1;
  if (s.setting) f->unitSetting = s.setting();
  // Tests for 0 and above because 0 is a real precision: kind 1 gets a list with unit 22003 and no
  // decimals, kind 16 the same unit with 2. Rows with -1 get no list.
  if (s.listPrecision >= 0) {
    f->unitList = std::make_unique<LabelUnitArray>();
    f->unitList->Add(LabelUnit{s.unitId, s.listPrecision});
  }
  return f;
}

// Returns the slot by reference so that a scope can put another preparer in it. Until then it
// points to the default one, which is made at the first call.
LabelAttributePreparer*& PreparerSlot() {
  static LabelAttributePreparer own;
  static LabelAttributePreparer* preparer = &own;
  return preparer;
}

}  // namespace

// Formats are built at the first request and stay in a static array, so the pointer remains valid
// and is shared by all label items of the kind; callers must not delete it. An unknown kind gives
// null.
const LabelValueFormat* GetLabelUnit(int kind) {
  if (kind < 0 || kind >= kKinds) return nullptr;
  static std::array<std::unique_ptr<LabelValueFormat>, kKinds> formats;
  std::unique_ptr<LabelValueFormat>& f = formats[static_cast<size_t>(kind)];
  if (!f) f = Build(kind);
  // Rewrites the prefix in the shared object, so items that already hold this pointer see the new
  // language too. Other kinds keep the prefix translated at their first request.
  if (FollowsLanguage(kind)) f->prefix = Translate(Spec(kind).prefixKey);
  if (kind == 56) f->valueKind = 1;
  return f.get();
}

// Name and number are passed with the shown flag 1, the three places of the surroundings with 0.
void AddCommonLabelItems(LabelInfoItemArray& items) {
  items.Add(LabelInfoItem(1, GetLabelUnit(0), L"VX_PW_ELEMENT_NAME", Translate(L"@Label@Name")));
  items.Add(LabelInfoItem(1, GetLabelUnit(53), L"VX_PW_ELEMENT_NUMBER", Translate(L"@Label@Bauteil-Nummer")));
  items.Add(LabelInfoItem(0, GetLabelUnit(69), L"VX_PW_SURROUNDING_STOREYNAME",
                          Translate(L"@Label Umgebungsdef@Geschossbezeichnung")));
  items.Add(LabelInfoItem(0, GetLabelUnit(68), L"VX_PW_SURROUNDING_ROOMNAME",
                          Translate(L"@Label Umgebungsdef@Raumbezeichnung")));
  items.Add(LabelInfoItem(0, GetLabelUnit(70), L"VX_PW_SURROUNDING_PIPERUNNAME",
                          Translate(L"@Label Umgebungsdef@Strangbezeichnung")));
}

// The rows keep their order. A kind outside the table is not refused: its item is added with a
// null format.
void AddLabelRows(LabelInfoItemArray& items, std::initializer_list<LabelRow> rows) {
  for (const LabelRow& r : rows) items.Add(LabelInfoItem(r.shown, GetLabelUnit(r.kind), r.key, Translate(r.caption)));
}

// Appends a table on each call, without looking at what the list holds, so a list can get several
// tables. The common items come first, then the rows; the reference lets the caller add more.
LabelInfoArmatur& AddLabelTable(CLabelInfoArmaturList& list, const wchar_t* captionKey, int32_t classType,
                                std::initializer_list<int32_t> subTypes, std::initializer_list<LabelRow> rows) {
  LabelInfoArmatur* table = list.addNew();
  table->caption = Translate(captionKey);
  table->classType = classType;
  for (int32_t s : subTypes) table->subTypes.Add(s);
  AddCommonLabelItems(table->items);
  AddLabelRows(table->items, rows);
  return *table;
}

// Fills only an empty list, so repeated calls are harmless and the captions stay in the language
// of the first fill. A second call for another class type on the same list adds nothing; use
// AddLabelTable for that. Without ownItems the table has just the common items.
void FillLabelTable(CLabelInfoArmaturList& list, const wchar_t* captionKey, int32_t classType,
                    std::initializer_list<int32_t> subTypes, const std::function<void(LabelInfoArmatur&)>& ownItems) {
  if (list.GetSize() > 0) return;
  LabelInfoArmatur& table = AddLabelTable(list, captionKey, classType, subTypes);
  if (ownItems) ownItems(table);
}

void FillLabelTable(CLabelInfoArmaturList& list, const wchar_t* captionKey, int32_t classType,
                    std::initializer_list<int32_t> subTypes, std::initializer_list<LabelRow> rows) {
  if (list.GetSize() == 0) AddLabelTable(list, captionKey, classType, subTypes, rows);
}

// The base class receives the slot itself, so it can exchange the preparer that
// FillBauteilLabelAttribute calls.
LabelAttributePreparerScope::LabelAttributePreparerScope(LabelAttributePreparer& preparer)
    : vxHookScope(PreparerSlot(), preparer) {}

// The keys are tried in a fixed order: a copy hands the question to its source, otherwise the
// preparer runs, then ownKeys, then the base class. For a copy neither its own preparation nor its
// ownKeys are used.
bool FillBauteilLabelAttribute(vxNetBauteil& component, vxAttribute& attribute,
                               const std::function<bool(vxAttribute&)>& ownKeys) {
  if (component.hasCopySource()) {
    // The end of the copy-source chain answers; a chain that loops answers nothing.
    vxNetBauteil* source = component.getCopySource();
    // With A copied from B and B from C, the walk starts at B, moves once and ends at C. The guard
    // allows 1001 moves; a chain needing more counts as a loop and gives false.
    for (int guard = 0; source && source->hasCopySource(); ++guard) {
      if (guard > 1000) return false;
      source = source->getCopySource();
    }
    // Calls the virtual method, so the source's own class answers. A null source gives false.
    return source && source->fillLabelAttribute(attribute);
  }
  // Must come before the lookups, so that ownKeys and the base class both read the prepared state.
  PreparerSlot()->prepare(component, attribute);
  if (ownKeys && ownKeys(attribute)) return true;
  // The qualified name bypasses virtual dispatch. A plain call would reach the class's override,
  // and if that is what called this function, it would recurse without end.
  return component.vxNetBauteil::fillLabelAttribute(attribute);
}

// A null shortCode means that only the long key counts; the check keeps the null out of the
// comparison.
bool IsLabelKey(const vxAttribute& attribute, const wchar_t* key, const wchar_t* shortCode) {
  return attribute.key == key || (shortCode && attribute.key == shortCode);
}

void SetLabelReal(vxAttribute& attribute, double value, int32_t unitCode, int32_t precision) {
  attribute.setDouble(value, unitCode, precision);
  // Set after setDouble, so this value stands whatever that call left in the field.
  attribute.conversion = 1000000;
}

// Passes only the number; unlike SetLabelReal it gives no unit or precision and does not set the
// conversion itself.
void SetLabelInteger(vxAttribute& attribute, int32_t value) { attribute.setInt(value); }
