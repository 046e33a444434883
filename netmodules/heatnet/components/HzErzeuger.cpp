// The generator: records (current and old binary), technical data, element parameters, its
// loss, dimensions and label values.
#include "netmodel/HzErzeuger.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <corebase/vxAttribute.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/LabelInfo.h>
#include <netframework/NetModule.h>
#include <netframework/NumericHelpers.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetTecManager.h>

#include "heatnet/HzNetLabel.h"
#include "heatnet/HeatModule.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzMediumManager.h"
#include "netmodel/CHzTemperaturPaar.h"
#include "netmodel/HzComponentHelpers.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Replaces NaN and infinity, which old bytes can contain, before they reach the calculation.
double GenFinite(double value, double fallback = 0.0) { return std::isfinite(value) ? value : fallback; }

// Copies the bytes because a value inside the buffer need not be aligned for its type. There is no
// bounds check; the caller has to make sure that offset plus size lies inside the record.
template <typename T>
T GenAt(const unsigned char* bytes, size_t offset) {
  T value{};
  std::memcpy(&value, bytes + offset, sizeof value);
  return value;
}

}  // namespace

// The record carries no version, so its length selects the layout. An unknown length returns false
// before any byte is read and leaves v unchanged, which also covers an empty buffer.
bool ParseHzErzeugerLegacyRecord(const unsigned char* b, size_t size, HzErzeugerLegacyValues& v) {
  if (size != 584 && size != 72 && size != 64 && size != 56 && size != 44) return false;
  v = HzErzeugerLegacyValues();
  v.lveWert = GenFinite(GenAt<double>(b, 0));
  v.faktor = GenFinite(GenAt<double>(b, 8));
  v.vorlauftemperatur = GenFinite(GenAt<double>(b, 16));
  // Without a return temperature, the loss, zeta and mode lie 8 bytes earlier than in the longer
  // layouts. A supply of 343.15 gives a return of about 323.15; one of 20 or less gives 0, so the
  // result cannot turn negative.
  if (size == 44) {
    v.druckverlust = GenFinite(GenAt<double>(b, 24));
    v.zeta = GenFinite(GenAt<double>(b, 32));
    v.verlustModus = GenAt<int32_t>(b, 40);
    // The oldest layout has no return temperature: 20 K below the supply, in single precision.
    v.ruecklauftemperatur =
        v.vorlauftemperatur > 20.0 ? static_cast<double>(static_cast<float>(v.vorlauftemperatur) - 20.0f) : 0.0;
    return true;
  }
  v.ruecklauftemperatur = GenFinite(GenAt<double>(b, 24));
  v.druckverlust = GenFinite(GenAt<double>(b, 32));
  v.zeta = GenFinite(GenAt<double>(b, 40));
  v.verlustModus = GenAt<int32_t>(b, 48);
  // The longer layouts build on each other, so these tests are cumulative: 56 bytes end before the
  // water volume, 64 include it, 72 add the temperature mode, and 584 pass both tests and add the
  // name.
  if (size >= 64) v.wasservolumen = GenFinite(GenAt<double>(b, 56));
  if (size >= 72) v.temperaturAenderungsModus = GenAt<int32_t>(b, 64);
  if (size == 584) {
    // 258 UTF-16 units from byte 68; the text ends at its zero or at the buffer's end.
    v.anlagenName = HzWideTextOfBytes(b + 68, 516);
  }
  return true;
}

HzErzeuger::HzErzeuger(const CString& id) : HzBauteilFrame(id, HZ_ERZEUGER) { HzErzeuger::setDefaults(); }

vxNetBauteil* HzErzeuger::create(const CString& id) { return new (std::nothrow) HzErzeuger(id); }

// The temperatures start at 273.15 K, which the label shows as 0.0 degrees Celsius. Mode 0 with
// zeta 0 means no loss until data are read.
void HzErzeuger::setDefaults() {
  vxNetBauteil::resetCalculation();
  durchfluss.clear();
  verlustModus = 0;
  lveWert = 0.0;
  faktor = 1.0;
  vorlauftemperatur = ruecklauftemperatur = 273.15;
  druckverlust = zeta = 0.0;
  wasservolumen = 0.0;
  for (SDim& d : anschlussDimensionen) d.reset();
  anlagenName.Empty();
  temperaturAenderungsModus = 0;
  erzeugerAnteil = 100.0;
  fluidIndex = -1;
}

// Reads by position in the order writeBauteilXData uses, so both must change together. The first
// failed read ends the chain, and the fields after it keep their old values.
bool HzErzeuger::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return true;
  return filer.readDouble(lveWert) && filer.readDouble(faktor) && filer.readDouble(vorlauftemperatur) &&
         filer.readDouble(ruecklauftemperatur) && filer.readInt32(verlustModus) && filer.readDouble(druckverlust) &&
         filer.readDouble(zeta) && filer.readDouble(wasservolumen) && filer.readInt32(temperaturAenderungsModus) &&
         filer.readString(anlagenName) && filer.readDouble(erzeugerAnteil) && filer.readInt32(fluidIndex);
}

bool HzErzeuger::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  // Other filer types get the base data alone, matching the early return in readXData.
  if (filer.filerType() != Vexaro::ftBauteil) return filer.status();
  filer.writeDouble(lveWert);
  filer.writeDouble(faktor);
  filer.writeDouble(vorlauftemperatur);
  filer.writeDouble(ruecklauftemperatur);
  filer.writeInt32(verlustModus);
  filer.writeDouble(druckverlust);
  filer.writeDouble(zeta);
  filer.writeDouble(wasservolumen);
  filer.writeInt32(temperaturAenderungsModus);
  filer.writeString(anlagenName);
  filer.writeDouble(erzeugerAnteil);
  filer.writeInt32(fluidIndex);
  return filer.status();
}

// Fields are taken over after the whole record has been parsed, so a failure leaves them as they
// were. The name is the exception and becomes empty. erzeugerAnteil and fluidIndex are not in the
// old record and stay unchanged.
bool HzErzeuger::readLegacyXData() {
  CString name;
  std::vector<unsigned char> bytes;
  HzErzeugerLegacyValues v;
  // The parser runs only if the bytes could be fetched, and it rejects lengths it does not know.
  const bool read = ReadHzLegacyBytes(getId(), bytes) && ParseHzErzeugerLegacyRecord(bytes.data(), bytes.size(), v);
  if (read) {
    lveWert = v.lveWert;
    faktor = v.faktor;
    vorlauftemperatur = v.vorlauftemperatur;
    ruecklauftemperatur = v.ruecklauftemperatur;
    druckverlust = v.druckverlust;
    zeta = v.zeta;
    verlustModus = v.verlustModus;
    wasservolumen = v.wasservolumen;
    temperaturAenderungsModus = v.temperaturAenderungsModus;
    name = v.anlagenName;
  }
  anlagenName = name;
  return read;
}

// Resets the loss data, water volume and name, then applies the rows. The two design temperatures
// and the generator share are not touched here.
bool HzErzeuger::setTecData(vxNetTecData* tecData) {
  verlustModus = 0;
  lveWert = 0.0;
  temperaturAenderungsModus = 0;
  faktor = 1.0;
  vxNetBauteil::setTecData(tecData);
  druckverlust = zeta = wasservolumen = 0.0;
  anlagenName.Empty();
  if (!tecData) return true;
  for (int i = 0; i < tecData->getRowCount(); ++i) {
    const vxTecRow* row = tecData->getRow(i);
    double value = 0.0;
    // Unlike in the coupling, a value that is no number is skipped and keeps the reset value
    // instead of being stored as 0.
    if (!row || row->getRawValue().IsEmpty() || !ParseHzTecNumber(row->getRawValue(), value)) continue;
    const CString tag = row->getTag().Left(4);
    if (tag.CompareNoCase(L"#LVE") == 0) {
      lveWert = value;
    } else if (tag.CompareNoCase(L"#ZTA") == 0) {
      zeta = value;
      // The row order decides if both loss tags are positive: #ZTA followed by #DPP ends in mode
      // 1, the reverse in mode 0. A value of 0 does not change the mode.
      if (value > 0.0) verlustModus = 0;
    } else if (tag.CompareNoCase(L"#DPP") == 0) {
      druckverlust = value;
      if (value > 0.0) verlustModus = 1;
    } else if (tag.CompareNoCase(L"#WAI") == 0) {
      wasservolumen = value;
    }
  }
  return true;
}

// Lets the element's parameters override the fields and returns true if at least one was taken.
// None of them changes verlustModus.
bool HzErzeuger::readParameterValues() {
  struct {
    const wchar_t* key;
    int unit;
    double* target;
    int mode;  // the loss mode the value needs; -1 any
  } params[] = {{L"VX_HT_ZETA", 22003, &zeta, 0},
                {L"VX_HT_FLUID_VOLUME", 3003, &wasservolumen, -1},
                {L"VX_HT_GENERATOR_PERCENTAGE", 22001, &erzeugerAnteil, -1},
                {L"VX_HT_PRESSURE_DIFFERENCE", 19001, &druckverlust, 1},
                {L"VX_HT_DESIGN_TEMPERATURE_SUPPLY", 5001, &vorlauftemperatur, -1},
                {L"VX_HT_DESIGN_TEMPERATURE_RETURN", 5001, &ruecklauftemperatur, -1}};
  bool taken = false;
  for (const auto& p : params) {
    // In fixed-loss mode a zeta parameter is ignored, and in zeta mode a pressure parameter, so
    // the field that is not in use keeps its value.
    if (p.mode >= 0 && p.mode != verlustModus) continue;
    double value = 0.0;
    if (!ReadElementAttributeDouble(getId(), MakeNetKindKey(p.key), p.unit, value)) continue;
    // A value of practically 0 is treated as not set, as are NaN and infinity.
    if (!std::isfinite(value) || !(std::fabs(value) > 1e-10)) continue;
    *p.target = value;
    taken = true;
  }
  return taken;
}

// Negative temperatures are reported as 0, while setTemperatures stores what it is given. A pair
// written and read back can therefore differ.
bool HzErzeuger::getTemperatures(CHzTemperaturPaar& pair) const {
  pair.supply = vorlauftemperatur > 0.0 ? vorlauftemperatur : 0.0;
  pair.ret = ruecklauftemperatur > 0.0 ? ruecklauftemperatur : 0.0;
  return true;
}

bool HzErzeuger::setTemperatures(const CHzTemperaturPaar& pair) {
  vorlauftemperatur = pair.supply;
  ruecklauftemperatur = pair.ret;
  return true;
}

// The stored litres become cubic metres. The generator has one water volume, so the side is
// ignored.
bool HzErzeuger::getWaterVolume(double& volume, bool) const {
  volume = wasservolumen * 0.001;
  return true;
}

// Both a fixed loss and a zeta go to the component's own record, not to one per section. The null
// test comes late on purpose of order: the loss is set without a section too, and durchfluss then
// keeps its last flow.
void HzErzeuger::prepareCalculation(vxNetTeilstrecke* section) {
  CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
  r.clearResults();
  if (verlustModus == 1)
    r.setFixedPressureLoss(druckverlust);
  else
    r.setZeta(zeta);
  // Keeps the section's flow for the mass flow and heat rate labels, which read durchfluss and not
  // the section.
  if (section) durchfluss = section->getFlux();
}

// Clears the kept flow so that labels do not show the values of an earlier calculation.
void HzErzeuger::resetCalculation() {
  vxNetBauteil::resetCalculation();
  durchfluss.clear();
}

SDim* HzErzeuger::getConnectionDimension(vxNetBauteil* neighbour) {
  return connectionDimensionFacing(anschlussDimensionen, neighbour);
}

// Returns the common nominal width of both connections, or -4 if they could not be taken. Widths
// 50 and 50 give 50; 50 and 65 give 0, since no single width describes the component, and
// getDimensionText then works from the pair.
int16_t HzErzeuger::assignDimension() {
  if (takeConnectionDimensions(anschlussDimensionen) < 0) return -4;
  CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
  if (anschlussDimensionen[0].DN == anschlussDimensionen[1].DN) {
    r.DN = static_cast<int16_t>(anschlussDimensionen[0].DN);
    r.connectionDN = static_cast<int16_t>(anschlussDimensionen[0].armatur);
    return r.DN;
  }
  r.DN = 0;
  r.connectionDN = 0;
  return 0;
}

int32_t HzErzeuger::getDimensionText(CString& text) const { return pairDnText(anschlussDimensionen, text); }

CString HzErzeuger::getLabelElementKey() const { return MakeNetKindKey(L"VX_HT_GENERATOR"); }

// One static list serves all generators. Its title depends on the net kind at the moment of
// building and stays until needsBuild asks for a new table.
CLabelInfoArmaturList& HzErzeuger::getLabelInfos() {
  static CLabelInfoArmaturList list;
  static HzLabelTables tables{list};
  if (tables.needsBuild())
    AddHzLabelTable(list,
                    GetHzNetKind() == 1 ? L"@Label-Element@Erzeuger: K\u00e4lteanlage, K\u00e4lteerzeuger"
                                        : L"@Label-Element@Erzeuger: Heizkessel, W\u00e4rmeerzeuger",
                    HZ_ERZEUGER, {},
                    {
                        {L"@Label@Massenstrom", L"VX_HT_MASSFLOWRATE", 29, 1},
                        {L"@Label@Volumenstrom", L"VX_HT_FLOWRATE", 26, 0},
                        {L"@Label@Dichte", L"VX_HT_DENSITY", 33, 0},
                        {L"@Label@W\u00e4rmestrom", L"VX_HT_DESIGN_HEATRATE", 45, 1},
                        {L"@Label@Druckverlust", L"VX_HT_PRESSURE_DIFFERENCE", 1, 1},
                        {L"@Label@Vorlauftemperatur", L"VX_HT_DESIGN_TEMPERATURE_SUPPLY", 42, 0},
                        {L"@Label@R\u00fccklauftemperatur", L"VX_HT_DESIGN_TEMPERATURE_RETURN", 43, 0},
                        {L"@Label@Zeta", L"VX_HT_ZETA", 14, 0},
                        {L"@Label@Wasservolumen", L"VX_HT_FLUID_VOLUME", 37, 0},
                        {L"@Label@Anteil Erzeuger", L"VX_HT_GENERATOR_PERCENTAGE", 34, 0},
                        {L"@Label@Anlagenbezeichnung", L"VX_HT_SYSTEM_NAME", 0, 0},
                        {L"@Label@Fluidbezeichnung", L"VX_HT_FLUID_NAME", 0, 0},
                    });
  return list;
}

bool HzErzeuger::fillLabelAttribute(vxAttribute& attribute) {
  PrepareHzLabelAttribute(*this, attribute);
  auto is = [&](const wchar_t* key, const wchar_t* shortCode) {
    return IsNetKindKey(attribute.key, key) || (shortCode && attribute.key.Compare(shortCode) == 0);
  };
  auto number = [&](double value, int unit, int source, int decimals) {
    attribute.dblValue = value;
    attribute.valueType = 1;
    attribute.unit = unit;
    attribute.conversion = source;
    attribute.precision = decimals;
    return true;
  };
  if (is(L"VX_HT_SYSTEM_NAME", L"ANLNAME")) {
    // A generator without a name shows a translated placeholder, while the coupling shows an empty
    // text.
    attribute.setText(anlagenName.IsEmpty() ? TranslateModuleText(L"Unbenannte Anlage") : anlagenName);
    return true;
  }
  if (is(L"VX_HT_GENERATOR_PERCENTAGE", nullptr)) return number(erzeugerAnteil, 22001, 1000000, 0);
  if (is(L"VX_HT_MASSFLOWRATE", L"MS")) {
    // The flow is kept per second and shown per hour, so 0.5 becomes 1800. In Revit the number
    // itself is rounded to two decimals as well, apart from the display precision of one.
    const double perHour = durchfluss.getMassFlowGlz(-1) * 3600.0;
    return number(IsRevitHost() ? RoundToDecimals(perHour, 2) : perHour, 16001, 16001, 1);
  }
  if (is(L"VX_HT_DESIGN_HEATRATE", L"QNORM")) return number(durchfluss.getHeatFlowGlz(-1), 7001, 7001, 1);
  // Kelvin to degrees Celsius, so 343.15 is shown as 70.0.
  if (is(L"VX_HT_DESIGN_TEMPERATURE_SUPPLY", L"VL")) return number(vorlauftemperatur - 273.15, 5002, 5002, 1);
  if (is(L"VX_HT_DESIGN_TEMPERATURE_RETURN", L"RL")) return number(ruecklauftemperatur - 273.15, 5002, 5002, 1);
  // The loss value of the mode that is not active shows as 0, even if the field still holds a
  // number. The zeta label follows the same rule.
  if (is(L"VX_HT_PRESSURE_DIFFERENCE", L"DP")) return number(verlustModus == 1 ? druckverlust : 0.0, 19001, 19001, 0);
  if (is(L"VX_HT_ZETA", L"ZETA")) return number(verlustModus == 0 ? zeta : 0.0, 22003, 1000000, 2);
  if (is(L"VX_HT_FLUID_VOLUME", L"WI")) return number(wasservolumen, 3003, 3003, 1);
  if (is(L"VX_HT_FLUID_NAME", nullptr)) {
    const CString name = CHzMediumManager::instance().getMedium(fluidIndex).GetName();
    // An empty medium name is replaced by a dash so that the label does not look unfilled.
    attribute.setText(name.IsEmpty() ? CString(L"-") : name);
    return true;
  }
  return vxNetBauteil::fillLabelAttribute(attribute);
}
