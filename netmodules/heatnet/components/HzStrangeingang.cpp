// The sub-network inlet: its record, technical data and parameters, its heat-source answers (none
// while linked), its dimensions and the link with the sub-network outlet from its side.
#include "netmodel/HzStrangeingang.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <corebase/vxAttribute.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/LabelInfo.h>
#include <netframework/NetModule.h>
#include <netframework/NumericHelpers.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/SubnetLink.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetTecManager.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzNetLabel.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzMediumManager.h"
#include "netmodel/CHzTemperaturPaar.h"
#include "netmodel/HzComponentHelpers.h"
#include "netmodel/HzStrangausgang.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Holds the values of a sub-network inlet and feeds them to the records, the calculation and the
// labels. Values arrive through the current record, an older byte record, technical data or
// element parameters, and temperatures are kept in Kelvin whatever the source. Each change of the
// link goes through setLinkedHandle, which keeps the key here and the one in the base class equal.
// As long as the inlet is linked, it refuses temperatures and water volume, and its numeric labels
// show 0 with the density as an exception. unlink informs the outlet first, then clears the key
// and saves.
double RealAt(const unsigned char* bytes, size_t offset) {
  double value = 0.0;
  // Copying the bytes avoids reading a double through a pointer that may not be aligned.
  std::memcpy(&value, bytes + offset, sizeof value);
  // NaN and infinity count as 0, so a damaged record cannot carry them into the calculation.
  return std::isfinite(value) ? value : 0.0;
}

}  // namespace

// The byte count alone identifies the layout. Shorter layouts are the beginning of longer ones, so
// the fields are read in stages and each size leaves at its own end.
bool ParseHzStrangeingangLegacyRecord(const unsigned char* b, size_t size, HzStrangeingangLegacyValues& v) {
  if (size != 624 && size != 112 && size != 104 && size != 88 && size != 32) return false;
  // Cleared only after the size was accepted: a refused record leaves the caller's values as they
  // were, and a short one leaves the later fields at their initial values.
  v = HzStrangeingangLegacyValues();
  v.legacyWerte[0] = RealAt(b, 0);
  v.legacyWerte[1] = RealAt(b, 8);
  v.foerderhoehe = RealAt(b, 16);
  v.reserveWert = RealAt(b, 24);
  if (size == 32) return true;
  v.anbindungsKey = HzNarrowTextOfBytes(b + 32, 48);
  if (size == 88) return true;
  v.wasservolumen = RealAt(b, 80);
  v.vorlauftemperatur = RealAt(b, 88);
  v.ruecklauftemperatur = RealAt(b, 96);
  // Tells readLegacyXData that the record really had temperatures, which an untouched 0 could not
  // show.
  v.temperatures = true;
  if (size == 104) return true;
  std::memcpy(&v.temperaturAenderungsModus, b + 104, 4);
  // Only the longest layout has the name: 108 bytes before it and 516 of text make 624.
  if (size == 624) v.anlagenName = HzWideTextOfBytes(b + 108, 516);
  return true;
}

HzStrangeingang::HzStrangeingang(const CString& id) : HzBauteilFrame(id, HZ_STRANGEINGANG) {
  // Virtual calls do not reach derived classes from a constructor; the qualified name makes that
  // visible.
  HzStrangeingang::setDefaults();
}

// With nothrow a lack of memory gives null instead of an exception, so callers have to check the
// pointer.
vxNetBauteil* HzStrangeingang::create(const CString& id) { return new (std::nothrow) HzStrangeingang(id); }

// Shared by setDefaults and setTecData. Flow, dimensions, generator share and fluid are not
// touched here, so they survive a change of technical data.
void HzStrangeingang::clearOldRecordValues() {
  legacyWerte[0] = legacyWerte[1] = foerderhoehe = reserveWert = wasservolumen = 0.0;
  // 273.15 K is 0 degrees Celsius, which the temperature labels show as 0.
  vorlauftemperatur = ruecklauftemperatur = 273.15;
  temperaturAenderungsModus = 0;
}

// The link key is deliberately not part of the defaults; only setLinkedHandle changes it.
void HzStrangeingang::setDefaults() {
  clearOldRecordValues();
  durchfluss.clear();
  for (SDim& d : anschlussDimensionen) d.reset();
  trennungAusstehend = 0;
  anlagenName.Empty();
  fluidIndex = -1;
  erzeugerAnteil = 100.0;
  druckverlust = zeta = 0.0;
}

void HzStrangeingang::setLinkedHandle(const CString& handle) {
  anbindungsKey = NormalisedLinkKey(handle);
  // The base class gets the normalised key, not the raw handle, so both copies compare equal. The
  // qualified call is needed, as an unqualified one would call this method again.
  vxNetBauteil::setLinkedHandle(anbindungsKey);
}

bool HzStrangeingang::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  // Other record kinds consist of the common part alone, so there is nothing more to read and that
  // counts as success.
  if (filer.filerType() != Vexaro::ftBauteil) return true;
  double skipped = 0.0;
  // Preset with the common record's link, so a record that breaks off before its key does not lose
  // the connection.
  CString key = vxNetBauteil::getLinkedHandle();
  // The order must match writeBauteilXData field by field. The two skipped numbers are the zeros
  // written there as placeholders. Reading stops at the first failure, and the fields before it
  // already hold new values.
  const bool read = filer.readDouble(skipped) && filer.readDouble(skipped) && filer.readDouble(reserveWert) &&
                    filer.readDouble(wasservolumen) && filer.readDouble(vorlauftemperatur) &&
                    filer.readDouble(ruecklauftemperatur) && filer.readInt32(temperaturAenderungsModus) &&
                    filer.readString(key) && filer.readString(anlagenName) && filer.readDouble(erzeugerAnteil) &&
                    filer.readDouble(druckverlust) && filer.readDouble(zeta) && filer.readInt32(fluidIndex);
  // A record without a key of its own keeps the common record's link.
  if (NormalisedLinkKey(key).IsEmpty()) key = vxNetBauteil::getLinkedHandle();
  // Runs after a failed read too, so both copies of the key are set in either case.
  setLinkedHandle(key);
  return read;
}

bool HzStrangeingang::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return filer.status();
  // The two leading zeros keep the positions of the following fields; without them readXData would
  // take every later value from the wrong place.
  for (double v : {0.0, 0.0, reserveWert, wasservolumen, vorlauftemperatur, ruecklauftemperatur}) filer.writeDouble(v);
  filer.writeInt32(temperaturAenderungsModus);
  filer.writeString(anbindungsKey);
  filer.writeString(anlagenName);
  for (double v : {erzeugerAnteil, druckverlust, zeta}) filer.writeDouble(v);
  filer.writeInt32(fluidIndex);
  return filer.status();
}

bool HzStrangeingang::readLegacyXData() {
  std::vector<unsigned char> bytes;
  HzStrangeingangLegacyValues v;
  const bool read =
      ReadHzLegacyBytes(getId(), bytes) && ParseHzStrangeingangLegacyRecord(bytes.data(), bytes.size(), v);
  if (read) {
    legacyWerte[0] = v.legacyWerte[0];
    legacyWerte[1] = v.legacyWerte[1];
    foerderhoehe = v.foerderhoehe;
    reserveWert = v.reserveWert;
    wasservolumen = v.wasservolumen;
    // The 32 and 88 byte layouts bring no temperatures, so the present ones stay.
    if (v.temperatures) {
      vorlauftemperatur = v.vorlauftemperatur;
      ruecklauftemperatur = v.ruecklauftemperatur;
    }
    temperaturAenderungsModus = v.temperaturAenderungsModus;
  }
  // From here on the steps also run after a failed read. Then v still has its initial values, and
  // name and link are set from those.
  druckverlust = zeta = 0.0;
  anlagenName = v.anlagenName;
  setLinkedHandle(v.anbindungsKey);
  return read;
}

bool HzStrangeingang::setTecData(vxNetTecData* tecData) {
  vxNetBauteil::setTecData(tecData);
  // Cleared before the rows are read, so a value without a row in the new data does not keep the
  // number of the previous article.
  clearOldRecordValues();
  druckverlust = zeta = 0.0;
  anlagenName.Empty();
  if (!tecData) return true;
  for (int i = 0; i < tecData->getRowCount(); ++i) {
    const vxTecRow* row = tecData->getRow(i);
    double value = 0.0;
    if (!row || row->getRawValue().IsEmpty() || !ParseHzTecNumber(row->getRawValue(), value)) continue;
    // Only the first four characters count, regardless of case, and if a tag occurs twice the
    // later row wins.
    const CString tag = row->getTag().Left(4);
    if (tag.CompareNoCase(L"#WAI") == 0)
      wasservolumen = value;
    else if (tag.CompareNoCase(L"#ZTA") == 0)
      zeta = value;
    else if (tag.CompareNoCase(L"#DPP") == 0)
      druckverlust = value;
  }
  return true;
}

bool HzStrangeingang::readParameterValues() {
  struct {
    const wchar_t* key;
    int unit;
    double* target;
    // Added after reading: temperature parameters come in degrees Celsius and are stored in
    // Kelvin, so 70 becomes 343.15.
    double offset;
  } params[] = {{L"VX_HT_ZETA", 22003, &zeta, 0.0},
                {L"VX_HT_FLUID_VOLUME", 3003, &wasservolumen, 0.0},
                {L"VX_HT_GENERATOR_PERCENTAGE", 22001, &erzeugerAnteil, 0.0},
                {L"VX_HT_PRESSURE_DIFFERENCE", 19001, &druckverlust, 0.0},
                {L"VX_HT_DESIGN_TEMPERATURE_SUPPLY", 5002, &vorlauftemperatur, 273.15},
                {L"VX_HT_DESIGN_TEMPERATURE_RETURN", 5002, &ruecklauftemperatur, 273.15}};
  bool taken = false;
  for (const auto& p : params) {
    double value = 0.0;
    if (!ReadElementAttributeDouble(getId(), MakeNetKindKey(p.key), p.unit, value)) continue;
    // A value of practically zero counts as not filled in and leaves the member alone. Writing the
    // test as a negated comparison also rejects anything that does not compare.
    if (!std::isfinite(value) || !(std::fabs(value) > 1e-10)) continue;
    *p.target = value + p.offset;
    taken = true;
  }
  return taken;
}

bool HzStrangeingang::getTemperatures(CHzTemperaturPaar& pair) const {
  // A linked inlet supplies no heat-source data of its own; the pair is left untouched then.
  if (isLinked()) return false;
  pair.supply = vorlauftemperatur > 0.0 ? vorlauftemperatur : 0.0;
  pair.ret = ruecklauftemperatur > 0.0 ? ruecklauftemperatur : 0.0;
  return true;
}

bool HzStrangeingang::setTemperatures(const CHzTemperaturPaar& pair) {
  vorlauftemperatur = pair.supply;
  ruecklauftemperatur = pair.ret;
  return true;
}

bool HzStrangeingang::getWaterVolume(double& volume, bool) const {
  volume = 0.0;
  if (isLinked()) return false;
  // The stored number is scaled by 0.001, so 250 is returned as 0.25, while the label and the
  // record use it unscaled.
  volume = wasservolumen * 0.001;
  return true;
}

void HzStrangeingang::prepareCalculation(vxNetTeilstrecke* section) {
  CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
  // Must come before the two settings below, which it would otherwise erase. Only positive values
  // are entered, so 0 means "not given".
  r.clearResults();
  if (druckverlust > 0.0) r.setFixedPressureLoss(druckverlust);
  if (zeta > 0.0) r.setZeta(zeta);
  // The copy lets the labels show flow and heat after the calculation. Without a section the
  // previous copy stays.
  if (section) durchfluss = section->getFlux();
}

void HzStrangeingang::resetCalculation() {
  vxNetBauteil::resetCalculation();
  foerderhoehe = 0.0;
  durchfluss.clear();
}

SDim* HzStrangeingang::getConnectionDimension(vxNetBauteil* neighbour) {
  return connectionDimensionFacing(anschlussDimensionen, neighbour);
}

int16_t HzStrangeingang::assignDimension() { return takeConnectionDimensions(anschlussDimensionen); }

int32_t HzStrangeingang::getDimensionText(CString& text) const { return pairDnText(anschlussDimensionen, text); }

bool HzStrangeingang::addBillOfMaterials(StListeClass& list) {
  // An inlet whose key names an element adds no lines, and the base class is not even asked.
  return !LinkKeyNamesElement(anbindungsKey) && vxNetBauteil::addBillOfMaterials(list);
}

CString HzStrangeingang::getLabelElementKey() const {
  return MakeNetKindKey(isLinked() ? L"VX_HT_LINKAGE" : L"VX_HT_INLET");
}

CLabelInfoArmaturList& HzStrangeingang::getLabelInfos() {
  static CLabelInfoArmaturList list;
  // The list is static and shared by all inlets. It is declared before tables, which holds on to
  // it, and is filled only when tables asks for it.
  static HzLabelTables tables{list};
  if (tables.needsBuild())
    AddHzLabelTable(list, L"@Label-Element@Erzeuger: Teilnetzstart", HZ_STRANGEINGANG, {},
                    {
                        {L"@Label@Name", L"VX_HT_ELEMENT_NAME", 0, 1},
                        {L"@Label@Anlagenbezeichnung", L"VX_HT_SYSTEM_NAME", 0, 0},
                        {L"@Label@Bauteil-Nummer", L"VX_HT_ELEMENT_NUMBER", 55, 1},
                        {L"@Label@Auslegungsleistung", L"VX_HT_DESIGN_HEATRATE", 45, 1},
                        {L"@Label@Druckverlust", L"VX_HT_PRESSURE_DIFFERENCE", 1, 1},
                        {L"@Label@Strangdruckdifferenz", L"VX_HT_PRESSURE_DIFFERENCE_FLOWPATH", 6, 1},
                        {L"@Label@Massenstrom", L"VX_HT_MASSFLOWRATE", 29, 1},
                        {L"@Label@Volumenstrom", L"VX_HT_FLOWRATE", 26, 1},
                        {L"@Label@Dichte", L"VX_HT_DENSITY", 33, 0},
                        {L"@Label@Vorlauftemperatur", L"VX_HT_DESIGN_TEMPERATURE_SUPPLY", 42, 0},
                        {L"@Label@R\u00fccklauftemperatur", L"VX_HT_DESIGN_TEMPERATURE_RETURN", 43, 0},
                        {L"@Label@Zeta", L"VX_HT_ZETA", 14, 0},
                        {L"@Label@Wasservolumen", L"VX_HT_FLUID_VOLUME", 37, 0},
                        {L"@Label@Anteil Erzeuger", L"VX_HT_GENERATOR_PERCENTAGE", 34, 0},
                        {L"@Label@Fluidbezeichnung", L"VX_HT_FLUID_NAME", 0, 0},
                    });
  return list;
}

bool HzStrangeingang::fillLabelAttribute(vxAttribute& attribute) {
  PrepareHzLabelAttribute(*this, attribute);
  const bool linked = isLinked();
  // An attribute is recognised by its long key for the net kind or by its exact short code;
  // nullptr means there is no short code.
  auto is = [&](const wchar_t* key, const wchar_t* shortCode) {
    return IsNetKindKey(attribute.key, key) || (shortCode && attribute.key.Compare(shortCode) == 0);
  };
  auto number = [&](double value, int unit, int source, int decimals) {
    // This one place makes the numbers of a linked inlet 0 while unit and precision are still set.
    attribute.dblValue = linked ? 0.0 : value;
    attribute.valueType = 1;
    attribute.unit = unit;
    attribute.conversion = source;
    attribute.precision = decimals;
    return true;
  };
  if (is(L"VX_HT_ELEMENT_NAME", L"NAME")) {
    attribute.setText(getDisplayName());
    return true;
  }
  if (is(L"VX_HT_ELEMENT_NUMBER", L"NUM")) {
    attribute.setInt(linked ? 0 : getNumber());
    attribute.unit = attribute.conversion = 1000002;
    return true;
  }
  if (is(L"VX_HT_SYSTEM_NAME", L"ANLNAME") || is(L"VX_HT_LINKAGE_NAME", nullptr)) {
    attribute.setText(anlagenName.IsEmpty() ? TranslateModuleText(L"Unbenannte Anlage") : anlagenName);
    return true;
  }
  if (is(L"VX_HT_GENERATOR_PERCENTAGE", nullptr)) return number(erzeugerAnteil, 22001, 1000000, 0);
  if (is(L"VX_HT_MASSFLOWRATE", L"MS")) {
    const double perHour = durchfluss.getMassFlowGlz(-1) * 3600.0;
    // The mass flow is stored per second and shown per hour. In Revit the value itself is rounded
    // to two decimals.
    return number(IsRevitHost() ? RoundToDecimals(perHour, 2) : perHour, 16001, 16001, 1);
  }
  if (is(L"VX_HT_DENSITY", L"DI")) {
    number(0.0, 20001, 20001, 1);
    // Entered after number(), which would make it 0 for a linked inlet; here the call only sets
    // the format.
    attribute.dblValue = GetFluidDensity(fluidIndex, durchfluss.waterTemperature);
    return true;
  }
  if (is(L"VX_HT_DESIGN_HEATRATE", L"QNORM")) return number(durchfluss.getHeatFlowGlz(-1), 7001, 7001, 0);
  if (is(L"VX_HT_DESIGN_TEMPERATURE_SUPPLY", L"VL")) return number(vorlauftemperatur - 273.15, 5002, 5002, 1);
  if (is(L"VX_HT_DESIGN_TEMPERATURE_RETURN", L"RL")) return number(ruecklauftemperatur - 273.15, 5002, 5002, 1);
  if (is(L"VX_HT_PRESSURE_HEAD_FLOWPATH", L"FH")) {
    const double rho = getOwnDruckverlustDaten().density;
    // Pressure becomes head by dividing by density times 9.81: 20000 Pa at 1000 kg/m3 give about
    // 2.04 m. Without a density the result is 0, not a division by zero.
    return number(rho > 1e-10 ? foerderhoehe / (rho * 9.81) : 0.0, 1001, 1001, 2);
  }
  if (is(L"VX_HT_PRESSURE_DIFFERENCE_FLOWPATH", L"DPP")) return number(foerderhoehe, 19001, 19001, 0);
  if (is(L"VX_HT_PRESSURE_DIFFERENCE", L"DP"))
    return number(static_cast<float>(getOwnDruckverlustDaten().getPressureLoss()), 19001, 19001, 0);
  if (is(L"VX_HT_FLUID_VOLUME", L"WI")) return number(wasservolumen, 3003, 3003, 1);
  if (is(L"VX_HT_ZETA", L"ZETA")) return number(zeta, 22003, 1000000, 2);
  if (is(L"VX_HT_FLUID_NAME", nullptr)) {
    const CString name = CHzMediumManager::instance().getMedium(fluidIndex).GetName();
    attribute.setText(name.IsEmpty() ? CString(L"-") : name);
    return true;
  }
  // Answered here only while linked; otherwise the base class supplies the volume flow.
  if (linked && is(L"VX_HT_FLOWRATE", L"DF")) return number(0.0, 15001, 15001, 2);
  return vxNetBauteil::fillLabelAttribute(attribute);
}

CString HzStrangeingang::getLinkageName() const {
  return anlagenName.IsEmpty() ? TranslateModuleText(L"<Unbenannt>") : anlagenName;
}

void HzStrangeingang::unlink() {
  if (trennungAusstehend != 0) {
    // Cleared before the outlet is called, so a call that leads back here does not start the
    // outlet's part again.
    trennungAusstehend = 0;
    vxNetBauteilPool* pool = ModuleComponentPool();
    // The partner is looked up in the pool first and otherwise created from its element. Both need
    // anbindungsKey, so the key may be cleared only after this block.
    const LinkPartner outlet(anbindungsKey, pool ? pool->findBauteil(anbindungsKey) : nullptr, [](const CString& id) {
      return CreateBauteilFromElement(GetBauteilFactoryMap(), id, true);
    });
    if (auto* end = outlet.as<HzStrangausgang>()) end->unlinkInlet();
  }
  setLinkedHandle(CString());
  druckverlust = zeta = foerderhoehe = reserveWert = 0.0;
  // Saved last, so the stored record already has the empty key and the cleared values.
  saveXData(ComponentRecordKinds());
}
