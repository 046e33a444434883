// The coupling: records, technical data, element parameters, the split of its sections into the two
// sides, losses per side, the heat exchanger's design data and demand, the buffer volume, the
// separator's design flow, dimensions, labels and bill.
#include "netmodel/HzFittingMaterial.h"
#include "netmodel/HzEnthalpieuebertrager.h"

#include <algorithm>
#include <cmath>

#include <corebase/Translation.h>
#include <corebase/vxAttribute.h>
#include <netframework/CurrentReports.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/LabelInfo.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>

#include "heatnet/HzNetLabel.h"
#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/TypeCodes.h"
#include "heatnet/ValveHydraulics.h"
#include "netmodel/CHzMediumManager.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzComponentHelpers.h"
#include "netmodel/HzDesignTemperatures.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetFliessweg.h"

namespace {

// Compares addresses, so two different section objects count as different even if their data
// match.
bool Contains(const vxNetTeilstreckeArray& list, const vxNetTeilstrecke* section) {
  for (const vxNetTeilstrecke* s : list)
    if (s == section) return true;
  return false;
}

// Skips null and repeated sections, so the sizes of the two side lists count distinct sections.
// assignSections relies on that when it tests for more than one.
void AddOnce(vxNetTeilstreckeArray& list, vxNetTeilstrecke* section) {
  if (section && !Contains(list, section)) list.Add(section);
}

// The design pair a section carries.
CHzTemperaturPaar SectionPair(const vxNetTeilstrecke* section) {
  // A null section yields the pair as default-constructed, so callers need no null check of their
  // own.
  CHzTemperaturPaar pair;
  if (section) {
    pair.supply = section->getFlux().designSupplyTemperature;
    pair.ret = section->getFlux().designReturnTemperature;
  }
  return pair;
}

}  // namespace

// The qualified call makes plain that this class's setDefaults runs: virtual dispatch in a
// constructor does not reach a derived override.
HzEnthalpieuebertrager::HzEnthalpieuebertrager(const CString& id) : HzBauteilFrame(id, HZ_ENTHALPIEUEBERTRAGER) {
  HzEnthalpieuebertrager::setDefaults();
}

// A failed allocation gives null here instead of an exception, so the result has to be checked
// before use.
vxNetBauteil* HzEnthalpieuebertrager::create(const CString& id) {
  return new (std::nothrow) HzEnthalpieuebertrager(id);
}

void HzEnthalpieuebertrager::setDefaults() {
  setSubType(HZ_KOPPLUNG_UEBERTRAGER);
  volumenPrimaer = volumenSekundaer = 0.0;
  kvPrimaer = kvSekundaer = 0.0;
  zetaEin = 1.0;
  zetaAus = 0.5;
  druckverlustPrimaer = druckverlustSekundaer = 0.0;
  verlustModus = 1;
  sekundaerTemperaturen = CHzTemperaturPaar();
  primaerTemperaturen = CHzTemperaturPaar();
  temperaturAenderungsModus = 0;
  erzeugerAnteil = 100.0;
  // Values above 0 count as a given heat rate in applyTemperaturModus, so -1 leaves the sum taken
  // from the sections in force.
  vorgabeLeistung = -1.0;
  maxGeschwindigkeit = 0.2;
  massenstromZuschlag = 0;
  fluidIndex = -1;
  anlagenName.Empty();
  auslegungsLeistung = primaerMassenstrom = 0.0;
  dimension.reset();
  // With both lists empty, the next assignSections call has to search the connections again.
  primaerTeilstrecken.RemoveAll();
  sekundaerTeilstrecken.RemoveAll();
  rohrinhalt = rohrwaermeverlust = pufferVolumenBerechnet = 0.0;
}

bool HzEnthalpieuebertrager::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  // For other filer types the base data are the whole record, and the fields below keep their
  // values.
  if (filer.filerType() != Vexaro::ftBauteil) return true;
  // The order must match writeBauteilXData field by field, because the record is read by position.
  // The chain stops at the first failed read, which leaves the later fields unchanged and makes
  // the result false.
  const bool read = filer.readDouble(sekundaerTemperaturen.supply) && filer.readDouble(sekundaerTemperaturen.ret) &&
                    filer.readDouble(zetaEin) && filer.readDouble(zetaAus) && filer.readDouble(kvPrimaer) &&
                    filer.readDouble(kvSekundaer) && filer.readDouble(druckverlustPrimaer) &&
                    filer.readDouble(druckverlustSekundaer) && filer.readInt32(temperaturAenderungsModus) &&
                    filer.readDouble(erzeugerAnteil) && filer.readString(anlagenName) &&
                    filer.readDouble(vorgabeLeistung) && filer.readInt32(massenstromZuschlag) &&
                    filer.readDouble(maxGeschwindigkeit) && filer.readDouble(volumenPrimaer) &&
                    filer.readDouble(volumenSekundaer) && filer.readInt32(verlustModus) && filer.readInt32(fluidIndex);
  // The fluid index belongs to the heat exchanger alone. The other kinds drop a stored one here,
  // just as writeBauteilXData writes -1 for them.
  if (!isHeatExchanger()) fluidIndex = -1;
  return read;
}

bool HzEnthalpieuebertrager::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return filer.status();
  // The order inside the braces is the order in the record. A new field needs its place at the
  // same position in readXData.
  for (double v : {sekundaerTemperaturen.supply, sekundaerTemperaturen.ret, zetaEin, zetaAus, kvPrimaer, kvSekundaer,
                   druckverlustPrimaer, druckverlustSekundaer})
    filer.writeDouble(v);
  filer.writeInt32(temperaturAenderungsModus);
  filer.writeDouble(erzeugerAnteil);
  filer.writeString(anlagenName);
  filer.writeDouble(vorgabeLeistung);
  filer.writeInt32(massenstromZuschlag);
  filer.writeDouble(maxGeschwindigkeit);
  filer.writeDouble(volumenPrimaer);
  filer.writeDouble(volumenSekundaer);
  filer.writeInt32(verlustModus);
  filer.writeInt32(isHeatExchanger() ? fluidIndex : -1);
  return filer.status();
}

// Takes the kind first, then the loss defaults of that kind, then the rows that override them.
// Without technical data the coupling becomes a heat exchanger with its default losses, and the
// result is still true.
bool HzEnthalpieuebertrager::setTecData(vxNetTecData* tecData) {
  vxNetBauteil::setTecData(tecData);
  setSubType(HZ_KOPPLUNG_UEBERTRAGER);
  // The subtype word is compared without regard to case. An unknown word matches no entry and
  // leaves the heat exchanger set just before.
  if (tecData && !tecData->getSubtypeText().IsEmpty()) {
    const struct {
      const wchar_t* word;
      int32_t subtype;
    } kinds[] = {{L"UEBERTRAGER", HZ_KOPPLUNG_UEBERTRAGER},
                 {L"WEICHE", HZ_KOPPLUNG_WEICHE},
                 {L"PUFFERSPEICHER", HZ_KOPPLUNG_PUFFERSPEICHER},
                 {L"DIFFNULL", HZ_KOPPLUNG_DIFFNULL},
                 {L"VERTEILER", HZ_KOPPLUNG_VERTEILER}};
    for (const auto& k : kinds)
      if (tecData->getSubtypeText().CompareNoCase(k.word) == 0) setSubType(k.subtype);
  }
  // Has to follow the choice of the subtype. An exchanger starts with a fixed loss of 10000 on
  // both sides (mode 1), the other kinds with loss 0 and mode 0.
  const bool exchanger = isHeatExchanger();
  druckverlustPrimaer = druckverlustSekundaer = exchanger ? 10000.0 : 0.0;
  verlustModus = exchanger ? 1 : 0;
  if (!tecData) return true;
  for (int i = 0; i < tecData->getRowCount(); ++i) {
    const vxTecRow* row = tecData->getRow(i);
    // An empty cell is skipped and keeps the earlier value, whereas an unreadable one is stored as
    // 0 by the next step.
    if (!row || row->getRawValue().IsEmpty()) continue;
    double value = 0.0;
    // Text that is no number, a negative value and NaN all end as 0. The negated comparison is
    // what catches NaN.
    if (!ParseHzTecNumber(row->getRawValue(), value) || !(value > 0.0)) value = 0.0;
    // The first four characters decide, so anything that follows them in the tag is ignored.
    const CString tag = row->getTag().Left(4);
    if (tag.CompareNoCase(L"#DP1") == 0) {
      druckverlustPrimaer = value;
      // A positive loss selects the fixed-loss mode. A 0 is stored but leaves the mode as it is,
      // so an exchanger stays in mode 1 with no loss on this side.
      if (value > 0.0) verlustModus = 1;
    } else if (tag.CompareNoCase(L"#DP2") == 0) {
      druckverlustSekundaer = value;
      if (value > 0.0) verlustModus = 1;
    } else if (tag.CompareNoCase(L"#ZUS") == 0) {
      // The bound keeps the cast inside the 32-bit range, and larger values become 0. Decimals are
      // cut off, so 12.9 gives 12.
      massenstromZuschlag = value < 1e9 ? static_cast<int32_t>(value) : 0;
    } else if (tag.CompareNoCase(L"#WA1") == 0) {
      volumenPrimaer = value;
    } else if (tag.CompareNoCase(L"#WA2") == 0) {
      volumenSekundaer = value;
    } else if (tag.CompareNoCase(L"#ZVE") == 0) {
      zetaEin = value;
    } else if (tag.CompareNoCase(L"#ZVA") == 0) {
      zetaAus = value;
    }
  }
  return true;
}

// Overrides fields with the element's own parameters and returns true if at least one was taken.
// The loss mode is read but not changed, so a parameter that belongs to another mode is ignored.
bool HzEnthalpieuebertrager::readParameterValues() {
  // An exchanger uses its zeta values in mode 0 alone, while the other kinds work with zeta in
  // prepareCalculation whatever the mode is.
  const bool zetaAllowed = !(isHeatExchanger() && verlustModus != 0);
  // Table order matters where two keys share a target. The general fluid volume and the primary
  // one both write volumenPrimaer, so the primary one, which stands later, wins if both are set.
  struct {
    const wchar_t* key;
    int unit;
    double* target;
    bool allowed;
  } params[] = {
      {L"VX_HT_ZETA_IN", 22003, &zetaEin, zetaAllowed},
      {L"VX_HT_ZETA_OUT", 22003, &zetaAus, zetaAllowed},
      // A water content is the user's: for the buffer its given volume.
      {L"VX_HT_FLUID_VOLUME", 3003, &volumenPrimaer, true},
      {L"VX_HT_GENERATOR_PERCENTAGE", 22001, &erzeugerAnteil, true},
      {L"VX_HT_PRESSURE_DIFFERENCE_PRIMARY", 19001, &druckverlustPrimaer, verlustModus == 1},
      {L"VX_HT_PRESSURE_DIFFERENCE_SECONDARY", 19001, &druckverlustSekundaer, verlustModus == 1},
      {L"VX_HT_KV_VALUE_PRIMARY", 15001, &kvPrimaer, verlustModus == 2},
      {L"VX_HT_KV_VALUE_SECONDARY", 15001, &kvSekundaer, verlustModus == 2},
      // The user's heat rate is the given one; the computed one is a result.
      {L"VX_HT_DESIGN_HEATRATE", 7001, &vorgabeLeistung, true},
      {L"VX_HT_DESIGN_TEMPERATURE_SUPPLY", 5001, &sekundaerTemperaturen.supply, true},
      {L"VX_HT_DESIGN_TEMPERATURE_RETURN", 5001, &sekundaerTemperaturen.ret, true},
      {L"VX_HT_FLUID_VOLUME_PRIMARY", 3003, &volumenPrimaer, true},
      {L"VX_HT_FLUID_VOLUME_SECONDARY", 3003, &volumenSekundaer, true},
  };
  bool taken = false;
  for (const auto& p : params) {
    if (!p.allowed) continue;
    double value = 0.0;
    if (!ReadElementAttributeDouble(getId(), MakeNetKindKey(p.key), p.unit, value)) continue;
    // A value of practically 0 counts as not set and keeps what is there, so a field cannot be
    // brought to 0 through a parameter.
    if (!std::isfinite(value) || !(std::fabs(value) > 1e-10)) continue;
    *p.target = value;
    taken = true;
  }
  return taken;
}

// For a buffer, adds a second line with the volume in litres: 0.8 from getWaterVolume is shown as
// 800. That call also refreshes pufferVolumenBerechnet, so asking for the name updates the value
// the label reads.
CString HzEnthalpieuebertrager::getDisplayName() const {
  const CString base = vxNetBauteil::getDisplayName();
  double volume = 0.0;
  if (getSubType() == HZ_KOPPLUNG_PUFFERSPEICHER && getWaterVolume(volume, true) && volume > 1e-10) {
    CString text;
    text.Format(L"%s\n%s %.0f %s", base.GetString(), TranslateModuleText(L"Volumen").GetString(), volume * 1000.0,
                vxTranslation::TranslateUnits(L"l").GetString());
    return text;
  }
  return base;
}

// HZ_KOPPLUNG_DIFFNULL has no label element and falls to the empty key, in line with
// getLabelInfos, which adds no table for it.
CString HzEnthalpieuebertrager::getLabelElementKey() const {
  switch (getSubType()) {
    case HZ_KOPPLUNG_UEBERTRAGER: return MakeNetKindKey(L"VX_HT_HEAT_EXCHANGER");
    case HZ_KOPPLUNG_WEICHE: return MakeNetKindKey(L"VX_HT_HYDRAULIC_SEPARATOR");
    case HZ_KOPPLUNG_PUFFERSPEICHER: return MakeNetKindKey(L"VX_HT_BUFFER_STORAGE");
    case HZ_KOPPLUNG_VERTEILER: return MakeNetKindKey(L"VX_HT_CENTRAL_MANIFOLD");
    default: return CString();
  }
}

// The list is static and shared by all couplings, so it must not hold anything that belongs to one
// object. Tables are added when needsBuild asks for them; otherwise the existing list is returned.
CLabelInfoArmaturList& HzEnthalpieuebertrager::getLabelInfos() {
  static CLabelInfoArmaturList list;
  static HzLabelTables tables{list};
  if (!tables.needsBuild()) return list;
  // The subtype in braces ties the table to one kind. Each key used in these tables has a branch
  // in fillLabelAttribute; a new row needs one there too, or its request goes on to the base
  // class.
  AddHzLabelTable(list, L"@Label-Element@W\u00e4rme\u00fcbertrager (Systemkopplung)", HZ_ENTHALPIEUEBERTRAGER,
                  {HZ_KOPPLUNG_UEBERTRAGER},
                  {
                      {L"@Label@Auslegungsleistung", L"VX_HT_DESIGN_HEATRATE", 45, 1},
                      {L"@Label@Druckverlust (prim\u00e4r)", L"VX_HT_PRESSURE_DIFFERENCE_PRIMARY", 8, 0},
                      {L"@Label@Druckverlust (sekund\u00e4r)", L"VX_HT_PRESSURE_DIFFERENCE_SECONDARY", 9, 0},
                      {L"@Label@Wasservolumen (prim\u00e4r)", L"VX_HT_FLUID_VOLUME_PRIMARY", 38, 0},
                      {L"@Label@Wasservolumen (sekund\u00e4r)", L"VX_HT_FLUID_VOLUME_SECONDARY", 39, 0},
                      {L"@Label@Zeta-Wert (Eingang)", L"VX_HT_ZETA_IN", 15, 0},
                      {L"@Label@Zeta-Wert (Ausgang)", L"VX_HT_ZETA_OUT", 16, 0},
                      {L"@Label@Anteil Erzeuger", L"VX_HT_GENERATOR_PERCENTAGE", 34, 0},
                      {L"@Label@kv-Wert (prim\u00e4r)", L"VX_HT_KV_VALUE_PRIMARY", 47, 0},
                      {L"@Label@kv-Wert (sekund\u00e4r)", L"VX_HT_KV_VALUE_SECONDARY", 50, 0},
                      {L"@Label@Anlagenbezeichnung", L"VX_HT_SYSTEM_NAME", 0, 0},
                      {L"@Label@Fluidbezeichnung", L"VX_HT_FLUID_NAME", 0, 0},
                  });
  AddHzLabelTable(list, L"@Label-Element@Hydraulische Weiche, Offener Verteiler", HZ_ENTHALPIEUEBERTRAGER,
                  {HZ_KOPPLUNG_WEICHE},
                  {
                      {L"@Label@Wasservolumen", L"VX_HT_FLUID_VOLUME", 37, 0},
                      {L"@Label@Zeta (Eingang)", L"VX_HT_ZETA_IN", 15, 0},
                      {L"@Label@Zeta (Ausgang)", L"VX_HT_ZETA_OUT", 16, 0},
                      {L"@Label@Max. Geschwindigkeit", L"VX_HT_MAX_VELOCITY_SEPARATOR", 13, 0},
                      {L"@Label@Massenstrom-Zuschlag (prim\u00e4r)", L"VX_HT_MASSFLOWRATE_SUPPLEMENT_PRIMARY", 32, 0},
                  });
  // The buffer offers the mass flow supplement but no maximum velocity, for which
  // fillLabelAttribute reports 0 except on the separator.
  AddHzLabelTable(list, L"@Label-Element@Pufferspeicher", HZ_ENTHALPIEUEBERTRAGER, {HZ_KOPPLUNG_PUFFERSPEICHER},
                  {
                      {L"@Label@Wasservolumen", L"VX_HT_FLUID_VOLUME", 37, 0},
                      {L"@Label@Zeta (Eingang)", L"VX_HT_ZETA_IN", 15, 0},
                      {L"@Label@Zeta (Ausgang)", L"VX_HT_ZETA_OUT", 16, 0},
                      {L"@Label@Massenstrom-Zuschlag (prim\u00e4r)", L"VX_HT_MASSFLOWRATE_SUPPLEMENT_PRIMARY", 32, 0},
                  });
  // The manifold has neither supplement nor velocity row, as it takes no part in the mass flow
  // ratio of getMassenstromVerhaeltnis.
  AddHzLabelTable(list, L"@Label-Element@Verteiler (Heizzentrale)", HZ_ENTHALPIEUEBERTRAGER, {HZ_KOPPLUNG_VERTEILER},
                  {
                      {L"@Label@Wasservolumen", L"VX_HT_FLUID_VOLUME", 37, 0},
                      {L"@Label@Zeta (Eingang)", L"VX_HT_ZETA_IN", 15, 0},
                      {L"@Label@Zeta (Ausgang)", L"VX_HT_ZETA_OUT", 16, 0},
                  });
  return list;
}

bool HzEnthalpieuebertrager::fillLabelAttribute(vxAttribute& attribute) {
  PrepareHzLabelAttribute(*this, attribute);
  // A request matches by its net-specific key or, where one is given, by its exact short code.
  // Passing nullptr means the value can be reached by the long key alone.
  auto is = [&](const wchar_t* key, const wchar_t* shortCode) {
    return IsNetKindKey(attribute.key, key) || (shortCode && attribute.key.Compare(shortCode) == 0);
  };
  // Returns true so that a branch can fill the attribute and report it as handled in one
  // statement.
  auto number = [&](double value, int unit, int source, int decimals) {
    attribute.dblValue = value;
    attribute.valueType = 1;
    attribute.unit = unit;
    attribute.conversion = source;
    attribute.precision = decimals;
    return true;
  };
  const int32_t kind = getSubType();
  const bool decoupling = kind == HZ_KOPPLUNG_WEICHE || kind == HZ_KOPPLUNG_PUFFERSPEICHER;
  if (is(L"VX_HT_SYSTEM_NAME", L"ANLNAME")) {
    attribute.setText(anlagenName);
    return true;
  }
  if (is(L"VX_HT_GENERATOR_PERCENTAGE", nullptr)) return number(erzeugerAnteil, 22001, 1000000, 0);
  if (is(L"VX_HT_PRESSURE_DIFFERENCE_PRIMARY", L"DP")) return number(druckverlustPrimaer, 19001, 19001, 0);
  if (is(L"VX_HT_PRESSURE_DIFFERENCE_SECONDARY", nullptr)) return number(druckverlustSekundaer, 19001, 1000000, 0);
  if (is(L"VX_HT_KV_VALUE_PRIMARY", L"KV")) return number(kvPrimaer, 15001, 15001, 3);
  if (is(L"VX_HT_KV_VALUE_SECONDARY", nullptr)) return number(kvSekundaer, 15001, 1000000, 3);
  if (is(L"VX_HT_ZETA_IN", L"ZTA_IN")) return number(zetaEin, 22003, 1000000, 2);
  if (is(L"VX_HT_ZETA_OUT", L"ZTA_OUT")) return number(zetaAus, 22003, 1000000, 2);
  // Shows the result of applyTemperaturModus, not the user's vorgabeLeistung. It is 0 until that
  // method has run for an exchanger.
  if (is(L"VX_HT_DESIGN_HEATRATE", L"QNORM")) return number(auslegungsLeistung, 7001, 1000000, 0);
  // Temperatures are held in kelvin and shown in degrees Celsius, so 333.15 appears as 60.0. The
  // same holds for the return below.
  if (is(L"VX_HT_DESIGN_TEMPERATURE_SUPPLY", L"VL"))
    return number(sekundaerTemperaturen.supply - 273.15, 5002, 5002, 1);
  if (is(L"VX_HT_DESIGN_TEMPERATURE_RETURN", L"RL")) return number(sekundaerTemperaturen.ret - 273.15, 5002, 5002, 1);
  if (is(L"VX_HT_FLUID_VOLUME_PRIMARY", L"WI")) return number(volumenPrimaer, 3003, 3003, 1);
  if (is(L"VX_HT_FLUID_VOLUME_SECONDARY", nullptr)) return number(volumenSekundaer, 3003, 1000000, 1);
  // A buffer without a given volume shows the computed one as the last getWaterVolume call left
  // it; nothing is calculated here. Both values are in litres.
  if (is(L"VX_HT_FLUID_VOLUME", nullptr))
    return number(
        kind == HZ_KOPPLUNG_PUFFERSPEICHER && !(volumenPrimaer > 0.0) ? pufferVolumenBerechnet : volumenPrimaer, 3003,
        1000000, 1);
  // Kinds that do not use the supplement show 0, even if a number is still stored from the
  // technical data or the record.
  if (is(L"VX_HT_MASSFLOWRATE_SUPPLEMENT_PRIMARY", L"MSADD"))
    return number(decoupling ? massenstromZuschlag : 0, 22001, 22001, 0);
  if (is(L"VX_HT_MAX_VELOCITY_SEPARATOR", L"WMAX"))
    return number(kind == HZ_KOPPLUNG_WEICHE ? maxGeschwindigkeit : 0.0, 21001, 21001, 1);
  if (is(L"VX_HT_FLUID_NAME", nullptr)) {
    const CString name = CHzMediumManager::instance().getMedium(fluidIndex).GetName();
    attribute.setText(name.IsEmpty() ? CString(L"-") : name);
    return true;
  }
  // Keys without a branch above are left to the base class, whose result tells whether they were
  // filled.
  return vxNetBauteil::fillLabelAttribute(attribute);
}

// HZ_KOPPLUNG_DIFFNULL counts as a decoupler here but not in hasSchaltung, so the two queries are
// not interchangeable.
bool HzEnthalpieuebertrager::isHydraulicDecoupler() const {
  const int32_t kind = getSubType();
  return kind == HZ_KOPPLUNG_WEICHE || kind == HZ_KOPPLUNG_PUFFERSPEICHER || kind == HZ_KOPPLUNG_DIFFNULL;
}

// The answer depends on the kind alone and the path is ignored, which is why
// getMassenstromVerhaeltnis can pass nullptr.
bool HzEnthalpieuebertrager::hasSchaltung(const vxNetFliessweg*) const {
  return getSubType() == HZ_KOPPLUNG_WEICHE || getSubType() == HZ_KOPPLUNG_PUFFERSPEICHER;
}

// The supplement is a percentage on top of the flow: 20 gives a ratio of 1.2. With no positive
// supplement the result is false and ratio keeps the caller's value.
bool HzEnthalpieuebertrager::getMassenstromVerhaeltnis(double& ratio) const {
  if (!hasSchaltung(nullptr) || massenstromZuschlag <= 0) return false;
  ratio = 1.0 + massenstromZuschlag / 100.0;
  return true;
}

void HzEnthalpieuebertrager::assignSupplyReturnSides(vxNetTeilstrecke* first, vxNetTeilstrecke* second) {
  MarkHzConnectionsBySections(*this, first, second);
}

// The cast is needed because getDruckverlustDaten hands out a record that can be changed and is
// therefore not const.
int HzEnthalpieuebertrager::getNennweite(const vxNetTeilstrecke* section) const {
  return const_cast<HzEnthalpieuebertrager*>(this)->getDruckverlustDaten(section).DN;
}

// Each section has its own record, so the loss of one side does not overwrite that of the other.
// Null stands for the record of the component itself.
CHzDruckverlustDaten& HzEnthalpieuebertrager::getDruckverlustDaten(const vxNetTeilstrecke* section) {
  return section ? GetDruckverlustDaten(m_records, section) : getOwnDruckverlustDaten();
}

// Sorts the connected sections into primary and secondary and keeps the result for later calls.
// After a change of the connections, resetCalculation has to empty the lists first, or the old
// split stays in use.
bool HzEnthalpieuebertrager::assignSections() {
  // A single entry counts as an incomplete split and is built again; two or more are taken as
  // final.
  if (primaerTeilstrecken.GetSize() + sekundaerTeilstrecken.GetSize() > 1) return true;
  primaerTeilstrecken.RemoveAll();
  sekundaerTeilstrecken.RemoveAll();
  // An exchanger is the source of the installation on its secondary side. The first flow path
  // whose opening section contains this component therefore shows which sections are secondary.
  if (isHeatExchanger()) {
    const vxNetAnlage* installation = FindAnlageOfSource(this);
    if (!installation) return false;
    const vxNetFliessweg* start = nullptr;
    for (const vxNetFliessweg* path : installation->getFliesswege()) {
      // A null path is treated as an empty list, kept alive by the const reference, so one test
      // covers both cases.
      const vxNetTeilstreckeArray& s = path ? path->getTeilstrecken() : vxNetTeilstreckeArray();
      if (!s.IsEmpty() && s[0] && s[0]->containsBauteil(this)) {
        start = path;
        break;
      }
    }
    if (!start) return false;
    const vxNetTeilstreckeArray& s = start->getTeilstrecken();
    for (int i = 0; i < getAnschlussCount(); ++i) {
      const vxNetAnschluss* c = getAnschlussAt(i);
      // A connection counts if it has a partner and that partner lies in a section; open ends are
      // passed over.
      vxNetTeilstrecke* section = c && c->connected ? c->connected->getTeilstrecke() : nullptr;
      if (!section) continue;
      // The path leaves the exchanger through its first section and closes with its last, so these
      // two are secondary. Each other connected section must belong to the primary side. The list
      // is not empty here, since start was chosen by its first section.
      if (section == s[0] || section == s[s.GetSize() - 1])
        AddOnce(sekundaerTeilstrecken, section);
      else
        AddOnce(primaerTeilstrecken, section);
    }
  } else {
    for (int i = 0; i < getAnschlussCount(); ++i) {
      const vxNetAnschluss* c = getAnschlussAt(i);
      vxNetTeilstrecke* section = c && c->connected ? c->connected->getTeilstrecke() : nullptr;
      if (!section) continue;
      // The other kinds are split by comparing the connection's direction mark with the medium
      // side of its section: equal means secondary, different means primary. This relies on both
      // using the same coding. Connections without a valid mark or side are left out.
      const int32_t mark = c->flowDirection, kind = section->getMediumSide();
      if ((mark != 0 && mark != 1) || (kind != kHzSideSupply && kind != kHzSideReturn)) continue;
      if (mark == kind)
        AddOnce(sekundaerTeilstrecken, section);
      else
        AddOnce(primaerTeilstrecken, section);
    }
  }
  // True means two distinct sections were found, not that both sides have one.
  // applyTemperaturModus therefore tests the two lists separately.
  return primaerTeilstrecken.GetSize() + sekundaerTeilstrecken.GetSize() > 1;
}

// Sets the loss of this component for one section. The record is cleared before any return that
// depends on the kind, so HZ_KOPPLUNG_DIFFNULL and the exchanger's return sections end without a
// loss from here.
void HzEnthalpieuebertrager::prepareCalculation(vxNetTeilstrecke* section) {
  if (!section) return;
  CHzDruckverlustDaten& r = getDruckverlustDaten(section);
  r.clearResults();
  assignSections();
  // The secondary list takes precedence, and a section found in neither list is treated as
  // secondary.
  const bool primary = !Contains(sekundaerTeilstrecken, section) && Contains(primaerTeilstrecken, section);
  if (primary) primaerTemperaturen = SectionPair(primaerTeilstrecken[0]);
  const int32_t kind = getSubType();
  if (kind == HZ_KOPPLUNG_DIFFNULL) return;
  if (isHeatExchanger()) {
    // The loss of an exchanger side is put on its supply section alone. Setting it on the return
    // as well would count it twice.
    if (section->getMediumSide() != kHzSideSupply) return;
    const float loss = static_cast<float>(primary ? druckverlustPrimaer : druckverlustSekundaer);
    const float kv = static_cast<float>(primary ? kvPrimaer : kvSekundaer);
    // In mode 0 the primary side of an exchanger uses the inlet zeta and the secondary side the
    // outlet zeta.
    const float zeta = static_cast<float>(primary ? zetaEin : zetaAus);
    if (verlustModus == 1)
      r.setFixedPressureLoss(loss);
    else if (verlustModus == 2)
      r.setKv(kv);
    else if (verlustModus == 0)
      r.setZeta(zeta);
    return;
  }
  // Water enters on the primary supply and the secondary return, and leaves on the other two. With
  // the defaults 1.0 and 0.5, primary supply and secondary return get 1.0, secondary supply and
  // primary return 0.5.
  if (section->getMediumSide() == kHzSideSupply)
    r.setZeta(primary ? zetaEin : zetaAus);
  else if (section->getMediumSide() == kHzSideReturn)
    r.setZeta(primary ? zetaAus : zetaEin);
}

// Emptying the lists forces a new split at the next assignSections. The design heat rate, the
// primary mass flow and the computed buffer volume are not touched and keep their last values.
void HzEnthalpieuebertrager::resetCalculation() {
  vxNetBauteil::resetCalculation();
  primaerTeilstrecken.RemoveAll();
  sekundaerTeilstrecken.RemoveAll();
  rohrinhalt = rohrwaermeverlust = 0.0;
  teilstromArt = 0;
}

// Title and text arrive untranslated and are translated here, so callers pass the German source
// wording.
void HzEnthalpieuebertrager::report(ReportKind kind, const wchar_t* title, const wchar_t* text) const {
  ReportTo(kind, kLevelFirst, TranslateModuleText(title), TranslateModuleText(text),
           {.installation = FindAnlageOfSource(this), .component = const_cast<HzEnthalpieuebertrager*>(this)}, true);
}

// Computes the design heat rate and the primary mass flow and checks the secondary supply
// temperature against the primary one. The result is false on every path, so it says nothing about
// success; the outcome lies in the fields and the reports.
bool HzEnthalpieuebertrager::applyTemperaturModus(int) {
  primaerTemperaturen = CHzTemperaturPaar();
  // Cleared before the test of the kind, so a coupling that is no longer an exchanger keeps no old
  // design data.
  auslegungsLeistung = primaerMassenstrom = 0.0;
  if (!isHeatExchanger()) return false;
  assignSections();
  if (!primaerTeilstrecken.IsEmpty()) primaerTemperaturen = SectionPair(primaerTeilstrecken[0]);
  // Supply sections alone are added up, as the return sections would count the same heat again.
  for (const vxNetTeilstrecke* s : sekundaerTeilstrecken)
    if (s && s->getMediumSide() == kHzSideSupply) auslegungsLeistung += s->getFlux().getHeatFlowGlz(-1);
  // A heat rate given by the user replaces the sum instead of adding to it.
  if (vorgabeLeistung > 0.0) auslegungsLeistung = vorgabeLeistung;
  // On the primary side the exchanger is a consumer, so the fluid comes from the installation that
  // supplies it. Without one, index -1 is passed on.
  const vxNetAnlage* consumerSide = FindAnlageOfConsumer(this);
  primaerMassenstrom =
      std::fabs(CalcMassFlowFromHeat(consumerSide ? consumerSide->getFluidIndex() : -1, auslegungsLeistung,
                                     primaerTemperaturen.supply, primaerTemperaturen.ret));
  // Tested after the calculation, so the heat rate and mass flow are set even when a side is
  // missing and an error is reported.
  if (primaerTeilstrecken.IsEmpty() || sekundaerTeilstrecken.IsEmpty()) {
    report(kReportError, L"Fehlerhafte Anbindung",
           L"Bauteil ist m\u00f6glicherweise nicht korrekt angeschlossen.\nBitte pr\u00fcfen.");
    return false;
  }
  const bool cooling = GetHzNetKind() == 1;
  const double secondary = sekundaerTemperaturen.supply, primary = primaerTemperaturen.supply;
  // Heat has to pass from primary to secondary, so the secondary supply must be colder; for
  // cooling it is the other way round. Equal temperatures fail both tests.
  const bool right = cooling ? secondary > primary : secondary < primary;
  // The size of the difference sets the severity. For heating, a secondary supply 2 K above the
  // primary is an error, while equal temperatures give a warning.
  if (!right)
    report(std::fabs(secondary - primary) > 0.1 ? kReportError : kReportWarning, L"Fehlerhafte Auslegung",
           cooling ? L"Die Vorlauftemperatur auf der Sekund\u00e4rseite muss gr\u00f6\u00dfer sein als auf der "
                     L"Prim\u00e4rseite."
                   : L"Die Vorlauftemperatur auf der Sekund\u00e4rseite muss niedriger sein als auf der "
                     L"Prim\u00e4rseite.");
  return false;
}

// Presents the exchanger to the primary net as one consumer. It reads the results of
// applyTemperaturModus, which must have run before; otherwise the flows are 0.
bool HzEnthalpieuebertrager::getPartialFlux(HzFlux::HzPartialFlux& part) const {
  part = HzFlux::HzPartialFlux();
  part.kind = -1;
  if (!isHeatExchanger()) return false;
  part.kind = teilstromArt;
  part.consumerCount = 1;
  part.maxHeatFlow = part.heatFlowGlz = part.heatFlow100 = auslegungsLeistung;
  part.maxMassFlow = part.massFlowGlz = part.massFlow100 = primaerMassenstrom;
  const double share = erzeugerAnteil / 100.0;
  // When the generator covers part of the load, the maxima are scaled up to the whole: a share of
  // 50 % turns 100 into 200. The other flows stay at the exchanger's own values. The limits
  // exclude a division by 0 and leave 100 % unchanged.
  if (share > 0.0 && share < 1.0) {
    part.maxHeatFlow /= share;
    part.maxMassFlow /= share;
  }
  return true;
}

// Reports the secondary pair with negative values raised to 0. For other kinds the caller's pair
// stays untouched.
bool HzEnthalpieuebertrager::getTemperatures(CHzTemperaturPaar& pair) const {
  if (!isHeatExchanger()) return false;
  pair.supply = sekundaerTemperaturen.supply > 0.0 ? sekundaerTemperaturen.supply : 0.0;
  pair.ret = sekundaerTemperaturen.ret > 0.0 ? sekundaerTemperaturen.ret : 0.0;
  return true;
}

bool HzEnthalpieuebertrager::setTemperatures(const CHzTemperaturPaar& pair) {
  if (!isHeatExchanger()) return false;
  sekundaerTemperaturen = pair;
  return true;
}

// Stored volumes are in litres and the result is in cubic metres. otherSide matters for the
// exchanger alone, where true selects the primary side; the other kinds have a single volume.
bool HzEnthalpieuebertrager::getWaterVolume(double& volume, bool otherSide) const {
  switch (getSubType()) {
    case HZ_KOPPLUNG_DIFFNULL: return false;
    case HZ_KOPPLUNG_UEBERTRAGER: volume = (otherSide ? volumenPrimaer : volumenSekundaer) * 0.001; return true;
    case HZ_KOPPLUNG_PUFFERSPEICHER:
      // The computed volume is refreshed even if a given one is then used. Litres are kept here,
      // hence the factor 1000.
      pufferVolumenBerechnet = calculateBufferVolume() * 1000.0;
      volume = (volumenPrimaer > 0.0 ? volumenPrimaer : pufferVolumenBerechnet) * 0.001;
      return true;
    default: volume = volumenPrimaer * 0.001; return true;
  }
}

// Sizes the buffer from the heat to be stored over the usage time, divided by heat capacity,
// temperature spread, density and efficiency. Any step that cannot be computed gives 0. The
// section lists, rohrwaermeverlust and rohrinhalt must be filled beforehand, since
// resetCalculation clears them.
double HzEnthalpieuebertrager::calculateBufferVolume() const {
  HzFlux flux;
  double T = 0.0;
  bool first = true;
  for (const vxNetTeilstrecke* s : sekundaerTeilstrecken) {
    if (!s || s->getMediumSide() != kHzSideSupply) continue;
    flux.add(s->getFlux());
    // The flows of all secondary supply sections are added, but the supply temperature is taken
    // from the first one.
    if (first) T = SectionPair(s).supply;
    first = false;
  }
  const CHzKonfiguration* config = GetHzKonfiguration();
  const HzDhwBuffer buffer = config ? config->dhwBuffer : HzDhwBuffer();
  const int kind = buffer.onlyDhw ? 1 : -1;
  const double Q = std::max(flux.getHeatFlowGlz(kind), 0.0);
  const double M = std::max(flux.getMassFlowGlz(kind), 0.0);
  const vxNetAnlage* installation = GetHzCurrentAnlage();
  const int fluid = installation ? installation->getFluidIndex() : -1;
  double Tr = 0.0;
  // The return temperature is derived from heat and mass flow instead of being read from the
  // design pair, so the spread fits the flows summed above.
  if (!CalcOutletTemperature(fluid, Q, M, T, Tr)) return 0.0;
  const double Tm = (T + Tr) * 0.5;
  const double cp = GetFluidHeatCapacity(fluid, Tm);
  const double dT = T - Tr;
  if (!(std::fabs(dT) > 1e-10) || !(cp > 0.0)) return 0.0;
  // For example, heat flow 20000 with no pipe loss, usage time 1800, heat capacity 4200 and a
  // spread of 20 give 36000000 / 84000, about 429 kg. With density 1000 and efficiency 0.9 that is
  // about 0.476 cubic metres.
  const double mass = (std::fabs(rohrwaermeverlust) + Q) * buffer.usageTime / (cp * std::fabs(dT));
  const double rhoEta = GetFluidDensity(fluid, Tm) * buffer.eta;
  // An efficiency of 0 sizes nothing (no division by 0).
  double V = rhoEta > 0.0 ? mass / rhoEta : 0.0;
  // Water in the pipes counts as storage: 0.05 in the pipes reduces 0.476 to 0.426. A pipe content
  // larger than the need gives 0, not a negative volume.
  if (buffer.pipeCapacitance) V = std::max(V - rohrinhalt, 0.0);
  return V;
}

// Takes the first section of each side and returns the larger flow, converted from hours to
// seconds. An empty side counts as 0, and the lists are not built here, so assignSections must
// have run.
double HzEnthalpieuebertrager::getDesignVolumeFlow() const {
  auto flow = [](const vxNetTeilstreckeArray& list) {
    if (list.IsEmpty() || !list[0]) return 0.0;
    const HzFlux& f = list[0]->getFlux();
    return GetSectionVolumeFlow(f, GetFluidDensity(-1, f.waterTemperature));
  };
  return std::max(flow(primaerTeilstrecken), flow(sekundaerTeilstrecken)) / 3600.0;
}

int16_t HzEnthalpieuebertrager::assignDimension() { return assignLargestConnectionDn(dimension); }

int32_t HzEnthalpieuebertrager::getDimensionText(CString& text) const { return dnText(dimension, text); }

// Leaves both article sets empty, so addBillOfMaterials writes the component's own line unless a
// set is filled again afterwards.
void HzEnthalpieuebertrager::determineMaterial() {
  getArtikelSet(0).RemoveAll();
  getArtikelSet(1).RemoveAll();
}

bool HzEnthalpieuebertrager::addBillOfMaterials(StListeClass& list) {
  if (!hasOwnBillOfMaterials()) return false;
  // This kind is reported as handled without adding a line.
  if (getSubType() == HZ_KOPPLUNG_DIFFNULL) return true;
  const CHzKonfiguration* config = GetHzKonfiguration();
  // A multiplicity of 0 is billed as one piece.
  addArtikelSetLines(list, config ? config->catalogueKey : CString(), config ? config->catalogueName : CString(),
                     std::max<uint16_t>(getMultiplicity(), 1));
  // Articles in the first set already describe the component; a line of its own would list it
  // twice.
  if (!getArtikelSet(0).IsEmpty()) return true;
  CString dimensionText;
  // Must come before the line is added, because the call returns the nominal width and also fills
  // the text used there.
  const int dn = getDimensionText(dimensionText);
  addOwnBillLine(list, getDisplayName() + L"\n" + getConnectionMaterialHint(), dimensionText, dn);
  return true;
}
