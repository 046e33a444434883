// The pipe section's label table and its answers to label attributes.
#include <cmath>
#include <optional>

#include <corebase/StringFormat.h>
#include <corebase/vxAttribute.h>
#include <netframework/LabelInfo.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>
#include <netframework/FormattedText.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzNetLabel.h"
#include "netmodel/HzRohr.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Adds half a hundredth and floors, so 1.236 becomes floor(124.1) / 100 = 1.24. Ties go up for
// negative values too: -0.125 becomes floor(-12.0) / 100 = -0.12.
double RoundSectionLabel2(double x) { return std::floor(x * 100.0 + 0.5) / 100.0; }

// Has to differ from 0, because the number helper in fillLabelAttribute reads a conversion of 0 as
// "use the unit" and passes any other value on as it is.
constexpr int kNoConversion = 1000000;

// What a section's numeric label values are read from.
struct SectionLabelSource {
  // The references point into the section being asked, so a source is built for one call and must
  // not outlive that section.
  const vxNetTeilstrecke& section;
  const CHzDruckverlustDaten& r;
  const HzFlux& f;
  const SDim* dim;    // of the section's pipe; null without one
  double glz, full;   // kg/s, simultaneous and at 100 %
  double zetaLosses;  // Pa, components' and fittings' zeta
  double kvLosses;    // Pa, setting, kv and control valve
  bool revit;

  // Volume flow per hour: 0.5 kg/s at a density of 1000 gives 0.5 * 3600 / 1000 = 1.8. A density
  // of zero or less gives 0 and avoids the division.
  double perDensity(double mass) const { return r.density > 0.0f ? mass * 3600.0 / r.density : 0.0; }
  // Only under Revit is the hourly mass rounded before it is handed on: 0.123456 kg/s is 444.4416
  // kg/h and leaves here as 444.44. Other hosts get the unrounded value.
  double massPerHour(double mass) const { return revit ? RoundSectionLabel2(mass * 3600.0) : mass * 3600.0; }
};

// The section's numeric label values: the key (of the network kind), its short code, the value,
// the unit, the decimals and the display unit (0: the unit itself; kNoConversion: none).
struct SectionLabelNumber {
  const wchar_t* key;
  const wchar_t* shortCode;
  // A plain function pointer, which only lambdas without captures convert to. A row can therefore
  // read nothing but the source, and a value that needs other data first needs a field in
  // SectionLabelSource.
  double (*value)(const SectionLabelSource&);
  int unit;
  int decimals;
  int conversion;
};

using S = const SectionLabelSource&;
// fillLabelAttribute walks these rows in order and stops at the first match, so keys and short
// codes have to stay distinct. A row with a null short code answers to its key alone.
const SectionLabelNumber kSectionLabelNumbers[] = {
    {L"VX_HT_DESIGN_HEATRATE", L"QPU", [](S s) { return s.f.getHeatFlowGlz(-1); }, 7001, 0, 0},
    {L"VX_HT_DESIGN_HEATRATE_100", nullptr, [](S s) { return s.f.getHeatFlow100(-1); }, 7001, 0, kNoConversion},
    {L"VX_HT_HEATLOSS", nullptr, [](S s) { return s.section.getHeatLossPerMetre(); }, 28001, 0, kNoConversion},
    {L"VX_HT_SIMULTAEINITY_SETTING", nullptr, [](S s) { return s.section.getSimultaneityFactor() * 100.0; }, 22001, 0,
     kNoConversion},
    {L"VX_HT_SIMULTAEINITY_OPERATIVE", nullptr,
     [](S s) {
       // The operative simultaneity compares the simultaneous mass flow with the sum of the
       // maximum flows, in percent: 0.3 kg/s against 0.4 kg/s gives 75.
       const double reference = s.f.getMaxMassFlowSum(-1);
       // Without a usable reference the ratio is set to 2.0 on purpose, so that the cap in the
       // next step turns it into 100 %.
       const double ratio = reference > 1e-10 ? s.glz / reference : 2.0;
       return ratio > 1.0 ? 100.0 : 100.0 * ratio;
     },
     22001, 0, kNoConversion},
    {L"VX_HT_FLOWRATE_PEAK", L"VOL", [](S s) { return s.perDensity(s.glz); }, 15001, 1, 0},
    {L"VX_HT_FLOWRATE_SUM", L"VOL100", [](S s) { return s.perDensity(s.full); }, 15001, 1, 0},
    {L"VX_HT_MASSFLOWRATE_SUM", L"MPU100", [](S s) { return s.massPerHour(s.full); }, 16001, 1, 0},
    {L"VX_HT_MASSFLOWRATE_PEAK", L"MPU", [](S s) { return s.massPerHour(s.glz); }, 16001, 1, 0},
    {L"VX_HT_DENSITY", L"DI", [](S s) -> double { return s.r.density; }, 20001, 1, 0},
    {L"VX_HT_TEMPERATURE_OPERATIVE", L"TOP", [](S s) { return s.f.waterTemperature - 273.15; }, 5002, 1, 0},
    {L"VX_HT_TEMPERATURE_AMBIENT", L"TAMB", [](S s) { return s.section.getAmbientTemperature() - 273.15; }, 5002, 1, 0},
    {L"VX_HT_VELOCITY", L"GES", [](S s) -> double { return s.r.velocity; }, 21001, 1, 0},
    {L"VX_HT_PRESSURE_GRADIENT", L"RWE", [](S s) -> double { return s.r.pressureGradient; }, 18001, 2, 0},
    {L"VX_HT_ZETA", L"SZE", [](S s) { return static_cast<double>(s.r.fittingZeta) + s.r.componentZeta; }, 22003, 2,
     kNoConversion},
    {L"VX_HT_KV_VALUE", L"KVV", [](S s) -> double { return s.r.kv; }, 15001, 3, 0},
    {L"VX_HT_PRESSURE_DIFFERENCE_PIPE", L"RML", [](S s) -> double { return s.r.pipeFrictionLoss; }, 19001, 0, 0},
    {L"VX_HT_PRESSURE_DIFFERENCE_ZETA", L"ZWE", [](S s) { return s.zetaLosses; }, 19001, 0, 0},
    {L"VX_HT_PRESSURE_DIFFERENCE_KV", L"DPV", [](S s) { return s.kvLosses; }, 19001, 0, 0},
    {L"VX_HT_PRESSURE_DIFFERENCE_TOTAL", L"DPG",
     [](S s) { return s.r.pipeFrictionLoss + s.zetaLosses + s.kvLosses + s.r.fixedLoss; }, 19001, 0, 0},
    {L"VX_HT_LEG_LENGTH", L"LAE", [](S s) -> double { return s.r.length; }, 1001, 2, 0},
    {L"VX_HT_LEG_HEIGHT", nullptr, [](S s) -> double { return s.r.heightDifference; }, 1001, 2, kNoConversion},
    {L"VX_HT_DIAMETER_OUTSIDE", L"DA", [](S s) { return s.dim ? s.dim->da : 0.0; }, 1004, 1, 0},
    {L"VX_HT_DIAMETER_INSIDE", nullptr, [](S s) { return s.dim ? s.dim->di : 0.0; }, 1004, 1, kNoConversion},
};

}  // namespace

// Every call hands out a reference to the same static list. The rows below are turned into label
// items only when the table helper asks for a build.
CLabelInfoArmaturList& GetTeilstreckeLabelInfo() {
  static CLabelInfoArmaturList list;
  // Has to be declared after the list it refers to: function statics are constructed in order of
  // declaration and destroyed in reverse.
  static HzLabelTables tables{list};
  if (!tables.needsBuild()) return list;
  struct Row {
    const wchar_t* caption;
    const wchar_t* key;
    int kind;  // -1 none
    // Passed on as the first argument of the label item. It is 1 for number, nominal width, length
    // and peak mass flow, and 0 for the other rows.
    int shown;
  };
  // The items are added in this order. A new key also needs a row in kSectionLabelNumbers or a
  // branch in fillLabelAttribute, otherwise that method returns false for it.
  static const Row kRows[] = {
      {L"@Label@Teilstrecken-Nummer", L"VX_HT_LEG_NUMBER", 56, 1},
      {L"@Label@Nennweite", L"VX_HT_LEG_DN", 59, 1},
      {L"@Label@L\u00e4nge", L"VX_HT_LEG_LENGTH", 23, 1},
      {L"@Label@H\u00f6he", L"VX_HT_LEG_HEIGHT", 24, 0},
      {L"@Label@Spitzenvolumenstrom", L"VX_HT_FLOWRATE_PEAK", 27, 0},
      {L"@Label@Summenvolumenstrom", L"VX_HT_FLOWRATE_SUM", 28, 0},
      {L"@Label@Dichte", L"VX_HT_DENSITY", 33, 0},
      {L"@Label@Spitzen-Massenstrom", L"VX_HT_MASSFLOWRATE_PEAK", 30, 1},
      {L"@Label@Summen-Massenstrom", L"VX_HT_MASSFLOWRATE_SUM", 31, 0},
      {L"@Label@Spitzenw\u00e4rmestrom", L"VX_HT_DESIGN_HEATRATE", 45, 0},
      {L"@Label@Summenw\u00e4rmestrom", L"VX_HT_DESIGN_HEATRATE_100", 46, 0},
      {L"@Label@W\u00e4rmeverlust", L"VX_HT_HEATLOSS", 76, 0},
      {L"@Label@Gleichzeitigkeit (Einstellung)", L"VX_HT_SIMULTAEINITY_SETTING", 35, 0},
      {L"@Label@Gleichzeitigkeit (operativ)", L"VX_HT_SIMULTAEINITY_OPERATIVE", 36, 0},
      {L"@Label@Temperatur (Fluid)", L"VX_HT_TEMPERATURE_OPERATIVE", 40, 0},
      {L"@Label@Temperatur (Umgebung)", L"VX_HT_TEMPERATURE_AMBIENT", 41, 0},
      {L"@Label@Geschwindigkeit", L"VX_HT_VELOCITY", 13, 0},
      {L"@Label@Rohrreibungsdruckgef\u00e4lle", L"VX_HT_PRESSURE_GRADIENT", 12, 0},
      {L"@Label@Zeta", L"VX_HT_ZETA", 14, 0},
      {L"@Label@Kv-Wert", L"VX_HT_KV_VALUE", 47, 0},
      {L"@Label@Druckverlust (Rohr)", L"VX_HT_PRESSURE_DIFFERENCE_PIPE", 3, 0},
      {L"@Label@Druckverlust (Zeta)", L"VX_HT_PRESSURE_DIFFERENCE_ZETA", 5, 0},
      {L"@Label@Druckverlust (Kv-Wert)", L"VX_HT_PRESSURE_DIFFERENCE_KV", 4, 0},
      {L"@Label@Druckverlust (Total)", L"VX_HT_PRESSURE_DIFFERENCE_TOTAL", 2, 0},
      {L"@Label@Au\u00dfendurchmesser", L"VX_HT_DIAMETER_OUTSIDE", 54, 0},
      {L"@Label@Innendurchmesser", L"VX_HT_DIAMETER_INSIDE", 53, 0},
      {L"@Label@Rohrabmessung", L"VX_HT_PIPE_DIMENSIONS", -1, 0},
      {L"@Label@Material + Dimensionsbezeichnung", L"VX_HT_PIPE_MATERIAL_DIMENSION", -1, 0},
      {L"@Label@D\u00e4mmstoff-Bezeichnung", L"VX_HT_INSULATION_NAME", -1, 0},
      {L"@Label Umgebungsdef@Geschossbezeichnung", L"VX_HT_SURROUNDING_STOREYNAME", 71, 0},
      {L"@Label Umgebungsdef@Strangbezeichnung", L"VX_HT_SURROUNDING_PIPERUNNAME", 73, 0},
  };
  LabelInfoArmatur* table = list.addNew();
  table->caption = TranslateModuleText(L"@Label-Element@Teilstrecke");
  table->classType = 1;
  // A negative kind gives the item no value definition. The rows hold the bare key, and
  // MakeNetKindKey forms the one that is stored; the lookup in fillLabelAttribute compares through
  // IsNetKindKey accordingly.
  for (const Row& r : kRows)
    table->addItem(LabelInfoItem(r.shown, r.kind >= 0 ? GetLabelValueDef(r.kind) : nullptr, MakeNetKindKey(r.key),
                                 TranslateModuleText(r.caption)));
  return list;
}

void vxNetTeilstrecke::updateLabels(const CString& kind) { RefreshSectionLabels(*this, kind); }

// One label value of a heating section by the attribute's key.
bool vxNetTeilstrecke::fillLabelAttribute(vxAttribute& attribute) {
  // Runs first, so that the branches below can overwrite what the label table put into the
  // attribute.
  GetNetLabel().fillAttributeFromTable(attribute, LabelKeyOf(getTypeKey()));
  // An attribute may be asked for by its network-kind key or by up to two short codes. Codes are
  // compared exactly, including case, and a null code is skipped.
  auto is = [&](const wchar_t* key, const wchar_t* shortCode = nullptr, const wchar_t* otherCode = nullptr) {
    return IsNetKindKey(attribute.key, key) || (shortCode && attribute.key.Compare(shortCode) == 0) ||
           (otherCode && attribute.key.Compare(otherCode) == 0);
  };
  // A value that is infinite or not a number is shown as 0. A conversion of 0 is replaced by the
  // unit, so unit 15001 with conversion 0 stores 15001 in both, while kNoConversion is stored
  // unchanged. It returns true so that a branch can answer and leave in one statement.
  auto number = [&](double value, int unit, int decimals, int conversion = 0) {
    attribute.dblValue = std::isfinite(value) ? value : 0.0;
    attribute.valueType = 1;
    attribute.unit = unit;
    attribute.conversion = conversion ? conversion : unit;
    attribute.precision = decimals;
    return true;
  };
  auto integer = [&](int value) {
    attribute.setInt(value);
    attribute.index = 0;
    attribute.unit = 1000002;
    return true;
  };
  auto text = [&](const CString& value) {
    attribute.setText(value);
    return true;
  };
  const CHzDruckverlustDaten& r = m_druckverlust;
  const HzFlux& f = m_flux;
  // Null when the section has no pipe or the object is of another class. The texts and the
  // dimension below test for that, so such a section still answers its labels, with empty texts
  // and zero diameters.
  auto* pipe = dynamic_cast<HzRohr*>(getRohr());
  const SDim* dim = pipe ? pipe->getConnectionDimension(nullptr) : nullptr;
  const double glz = f.getMassFlowGlz(-1);
  // The pipe's texts, made when an attribute shows them (an element's attributes ask one at a time).
  std::optional<CString> dimensionNameText, dimensionTextText, insulationText, materialText;
  // The optional is filled before the pipe is asked, so without a pipe the text stays empty and is
  // not tried again. The returned reference points into the optional and holds until this method
  // returns.
  const auto dimensionName = [&]() -> const CString& {
    if (!dimensionNameText) {
      dimensionNameText.emplace();
      if (pipe) pipe->getDimensionName(*dimensionNameText);
    }
    return *dimensionNameText;
  };
  const auto dimensionText = [&]() -> const CString& {
    if (!dimensionTextText) {
      dimensionTextText.emplace();
      if (pipe) pipe->getDimensionText(*dimensionTextText);
    }
    return *dimensionTextText;
  };
  const auto insulation = [&]() -> const CString& {
    if (!insulationText) {
      insulationText.emplace();
      if (pipe) pipe->getDaemmungText(*insulationText, true, true);
    }
    return *insulationText;
  };
  const auto material = [&]() -> const CString& {
    if (!materialText) materialText.emplace(pipe ? pipe->getTranslatedRohrsystemName() : CString());
    return *materialText;
  };

  if (is(L"VX_HT_LEG_NUMBER", L"NUM")) return integer(m_number);
  if (is(L"VX_HT_LEG_DN", L"DN", L"DIM")) return integer(r.DN);
  // Initialised by position, so the order must follow the members of SectionLabelSource. Several
  // neighbours are plain doubles, and swapping two of them would compile and show wrong values.
  // The casts make the loss sums run in double: setting 200, kv 1500 and control valve 300 give
  // kvLosses 2000.
  const SectionLabelSource source{*this,
                                  r,
                                  f,
                                  dim,
                                  glz,
                                  f.getMassFlow100(-1),
                                  static_cast<double>(r.componentZetaLoss) + r.fittingZetaLoss,
                                  static_cast<double>(r.settingLoss) + r.kvLoss + r.controlValveLoss,
                                  IsRevitHost()};
  // The value function runs only for the row that matched, so the other rows cost no more than a
  // key comparison.
  for (const SectionLabelNumber& n : kSectionLabelNumbers)
    if (is(n.key, n.shortCode)) return number(n.value(source), n.unit, n.decimals, n.conversion);
  if (is(L"VX_HT_PIPE_DIMENSIONS", L"DMB")) return text(dimensionName());
  if (is(L"VX_HT_INSULATION_NAME", L"ISO")) return text(insulation());
  if (is(L"VX_HT_PIPE_MATERIAL_DIMENSION", L"KDM")) return text(dimensionText());
  if (is(L"VX_HT_SURROUNDING_STOREYNAME") || is(L"VX_HT_SURROUNDING_PIPERUNNAME")) {
    // Places 11 and 10 of the stored values index the configuration's storey and strand names.
    const CHzKonfiguration* config = GetHzKonfiguration();
    // Both keys share this branch, and this flag picks the stored index as well as the name list
    // it belongs to, so the two choices cannot drift apart.
    const bool storey = is(L"VX_HT_SURROUNDING_STOREYNAME");
    const int index = m_storedValues.shorts[storey ? 2 : 1];
    // Without a configuration the label is known but empty: the method still returns true.
    return text(!config ? CString() : storey ? config->getStoreyName(index) : config->getStrandName(index));
  }
  // The short codes from here on have no network-kind key and are compared with the attribute's
  // key directly.
  if (attribute.key == L"TDM") {
    if (!dim) return text(CString());
    // Outside diameter times wall thickness, the wall being half the difference of the diameters:
    // da 60.3 and di 54.5 give 60.3x2.9 after the material name.
    return text(material() + L" " + OneDecimalNumber(dim->da) + L"x" + OneDecimalNumber((dim->da - dim->di) / 2.0));
  }
  if (attribute.key == L"TDL")
    return text(FormatText(L"1!%s2!%d 3!%s4!%d 5!%.1f6!%s", TranslateModuleText(L"Nr."), m_number,
                           TranslateModuleText(L"DN"), static_cast<int>(r.DN), static_cast<double>(r.length),
                           TranslateModuleText(L"m")));
  if (attribute.key == L"TDQ")
    return text(FormatText(L"1!%s2!%d 3!%s4!%d 5!%.0f6!%s", TranslateModuleText(L"Nr."), m_number,
                           TranslateModuleText(L"DN"), static_cast<int>(r.DN), glz * 3600.0,
                           TranslateModuleText(L"kg/h")));
  if (attribute.key == L"MDM") return text(material() + L" " + dimensionName());
  if (attribute.key == L"MDI") {
    CString value;
    value.Format(L"%s %s", material().GetString(), dimensionName().GetString());
    // The separator is added only together with an insulation text, so an uninsulated pipe leaves
    // no trailing comma.
    if (!insulation().IsEmpty()) value += L", " + insulation();
    return text(value);
  }
  // The key is not one of the section's labels; the attribute keeps whatever the label table put
  // into it at the start.
  return false;
}
