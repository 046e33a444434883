// The apartment station: records, technical data, element parameters, the station data set and
// the subtype it gives, the sides of its sections, its circuit node and pump, its circuit
// temperatures and its hot-water demand.
#include "netmodel/HzFlatstation.h"
#include "netmodel/HzStationCurves.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <unordered_set>
#include <vector>

#include <corebase/Interpolation.h>
#include <corebase/StringFormat.h>
#include <corebase/Translation.h>
#include <netframework/CurrentReports.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NumericHelpers.h>
#include <netframework/TextHelpers.h>
#include <netframework/NetModule.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/vxReportUtil.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/TypeCodes.h"
#include "heatnet/ValveHydraulics.h"
#include "netmodel/CHzMediumManager.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzCircuits.h"
#include "netmodel/HzComponentHelpers.h"
#include "netmodel/HzFittingMaterial.h"
#include "netmodel/HzPumpe.h"
#include "netmodel/HzStrangausgang.h"
#include "netmodel/HzTopologyParts.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetFliessweg.h"
#include "heatnet/HzReportLevels.h"

namespace {

// Sections are compared by pointer, so two sections with equal data still count as different.
bool WostContains(const vxNetTeilstreckeArray& list, const vxNetTeilstrecke* section) {
  for (const vxNetTeilstrecke* s : list)
    if (s == section) return true;
  return false;
}

// Drops null and repeated sections. A section that touches the station with two connections is
// therefore counted once per side, which matters because assignSections judges the result by the
// list sizes.
void WostAddOnce(vxNetTeilstreckeArray& list, vxNetTeilstrecke* section) {
  if (section && !WostContains(list, section)) list.Add(section);
}

// The balancing hands out pressures: a setting is chosen for the exact kv.
bool WostKvSwitch() {
  const CHzKonfiguration* c = GetHzKonfiguration();
  return c && c->balancingInProgress != 0;
}

// Null without a configuration. Callers then use a default-constructed CHzTwwDaten, so the result
// has to be tested before use. The pointer leads into the configuration itself, not to a copy.
const CHzTwwDaten* WostDhw() {
  const CHzKonfiguration* c = GetHzKonfiguration();
  return c ? &c->dhwSimultaneity.station : nullptr;
}

// Whether a low-temperature circuit lies behind the section: its first outlet is a consumer kind,
// or (without any such outlet) the same holds for a section that follows it.
bool WostLowTemperatureBehind(vxNetTeilstrecke* start) {
  std::vector<vxNetTeilstrecke*> stack{start};
  // Remembers the sections already put on the stack. Without it, a ring of sections would keep the
  // loop running forever.
  std::unordered_set<const vxNetTeilstrecke*> seen{start};
  while (!stack.empty()) {
    vxNetTeilstrecke* s = stack.back();
    stack.pop_back();
    if (const auto* outlet = dynamic_cast<const HzStrangausgang*>(s->findBauteilByType(HZ_STRANGAUSGANG))) {
      if (outlet->isConsumerKind()) return true;
      // An outlet of another kind closes this branch: what lies behind it is not searched.
      // Branches still on the stack are searched on.
      continue;
    }
    // Followers from the last to the first: the last is looked at first.
    vxNetTeilstreckeArray& next = s->getRelatedSections();
    for (INT_PTR i = 0; i < next.GetSize(); ++i)
      if (next[i] && seen.insert(next[i]).second) stack.push_back(next[i]);
  }
  // Reached when all branches ended without a consumer outlet.
  return false;
}

// The ':'-separated field i of a curve line, trimmed; empty when the line has fewer.
CString WostField(const CString& line, int i) {
  // Fields count from 0. For "a:b:c" and i = 2, start moves to 2 and then to 4, no further colon
  // is found, and "c" is returned. For "a:b" and i = 2 the second search fails and the result is
  // empty.
  int start = 0;
  for (int k = 0; k < i; ++k) {
    start = line.Find(L':', start);
    if (start < 0) return CString();
    ++start;
  }
  const int end = line.Find(L':', start);
  CString f = end < 0 ? line.Mid(start) : line.Mid(start, end - start);
  f.Trim();
  return f;
}

// The texts for faulty controller curve lines of the station data: a missing P deviation (taken as
// 0), several missing (the kv curve not read), a step width at a setting that is no number, and a
// step towards a following setting that is no number.
std::vector<CString> WostCurveFaults(const WOHNUNGSSTATION_DATEN& data) {
  std::vector<CString> texts;
  // Without controller curves there is nothing to check, and the empty list means that no fault
  // was found.
  if (!HasStationControllerCurves(&data)) return texts;
  int missing = 0, firstMissing = 0, index = 0;
  for (POSITION p = data.kvSettings.GetHeadPosition(); p;) {
    const CString line = data.kvSettings.GetNext(p);
    // Counted before blank lines are skipped, so the number in the report is the position of the
    // line in the list, starting at 1.
    ++index;
    const CString kv = WostField(line, 1), step = WostField(line, 2), deviation = WostField(line, 3);
    if (kv.IsEmpty() && step.IsEmpty() && deviation.IsEmpty()) continue;
    // Only the first gap is remembered, because the line number is reported only if there is
    // exactly one gap.
    if (deviation.IsEmpty() && ++missing == 1) firstMissing = index;
  }
  if (missing == 1)
    texts.push_back(
        FormatText(TranslateModuleText(L"Es ist kein P-Abweichungs-Wert hinterlegt. Der Eintrag wird als Null "
                                       L"interpretiert.\nSiehe Satzart 710.03 mit Index 1!%d."),
                   firstMissing));
  else if (missing > 1)
    texts.push_back(TranslateModuleText(L"Es fehlen mehrere P-Abweichungs-Werte. Die Daten sind nicht auswertbar."));
  // The settings as the expansion sees them: a label that reads as a number stands for a missing value.
  struct Setting {
    CString label;
    bool numeric;
    float value, step;
  };
  std::vector<Setting> settings;
  for (POSITION p = data.dpSettings.GetHeadPosition(); p;) {
    const CString line = data.dpSettings.GetNext(p);
    vxVDIArmaturen::curveNode node;
    node.setEinstellung(WostField(line, 2), WostField(line, 3), WostField(line, 4));
    float v = node.x;
    // If the node has no value of its own, readNumber tries the label and puts the number into v.
    // If the node has one, the second test is skipped and v keeps node.x.
    const bool numeric = node.hasWert() || vxVDIArmaturen::curveNode::readNumber(node.text, v);
    settings.push_back({node.text, numeric, v, node.z});
  }
  // The last setting has no follower to step towards, so its step is not looked at. Writing the
  // bound as i + 1 also keeps an empty list from wrapping the unsigned size.
  for (size_t i = 0; i + 1 < settings.size(); ++i) {
    const Setting &n = settings[i], &next = settings[i + 1];
    // A step of practically zero asks for no interpolation, so a label such as "N" is acceptable
    // here. The sign of a step plays no part.
    if (std::fabs(n.step) < 0.00001) continue;
    // The setting's own label is tested before the follower's, so a setting gives at most one text
    // even if both are not numeric.
    if (!n.numeric)
      texts.push_back(FormatText(
          TranslateModuleText(L"Es wurde eine Interpolationsanweisung bei der Einstellung '1!%s' hinterlegt, welche "
                              L"nicht numerisch auswertbar ist. Zwischenschritte zwischen beliebigen Einstellungen "
                              L"sind nur ermittelbar, wenn die Einstellungswerte numerisch auswertbar sind."),
          n.label));
    else if (!next.numeric)
      texts.push_back(FormatText(
          TranslateModuleText(L"Interpolationsanweisung mangelhaft. Bei der Einstellung 1!%.2f ist eine "
                              L"Interpolationsschrittanzahl\nvon 2!%.2f angegeben. Der Folgewert ist jedoch nicht "
                              L"numerisch auswertbar (alphanumerischer Wert: '3!%s').\nEinstellungsschritte zwischen "
                              L"diesen Einstellungen konnten nicht ermittelt werden."),
          static_cast<double>(n.value), static_cast<double>(std::fabs(n.step)), next.label));
  }
  return texts;
}

// The station data set and the pump come from the element's text variables, with or without a
// record of the module: a station drawn from the catalogue has its data set before its first record.
void LoadStationElementData(HzFlatstation& s) {
  std::unique_ptr<WOHNUNGSSTATION_DATEN> data;
  // The pump is read straight into the station, while the data set passes through
  // setStationsDaten. That call also rebuilds the setting curves and takes over the name;
  // assigning the member directly would leave the curves of the former data set in place.
  const bool pumpRead = ReadStationElementData(s.getId(), 0, data, s.pumpe);
  s.setStationsDaten(std::move(data));
  // A faulty or foreign text leaves the station without pump, with one report.
  if (!pumpRead)
    ReportTo(kReportWarning, kLevelFirst, TranslateModuleText(L"Fehlerhafte Pumpendaten"),
             FormatText(TranslateModuleText(L"Die Pumpendaten von %s sind nicht lesbar (%s). Die "
                                            L"Station wird ohne Pumpe berechnet."),
                        s.getDisplayName(), s.pumpe.getFehler()),
             {.installation = GetHzCurrentAnlage(), .component = &s}, true);
  // The kind once the pump is known: a mixing circuit with its pump is a mixing station.
  s.classifyStation();
}

}  // namespace

// The qualified call makes it plain that this class's version runs: a virtual call inside a
// constructor does not reach an overriding method of a derived class.
HzFlatstation::HzFlatstation(const CString& id) : HzBauteilFrame(id, HZ_FLATSTATION) { HzFlatstation::setDefaults(); }

// Gives null instead of throwing when the memory for the object cannot be had, so the result has
// to be tested.
vxNetBauteil* HzFlatstation::create(const CString& id) { return new (std::nothrow) HzFlatstation(id); }

// A value of -1 means "not given", whereas 0 can be a real entry: getWaterVolume and
// getDhwPrimaryMassFlow fall back to the configuration for negative values only. In the same way
// verlustModus = -1 leaves the choice between kv and pressure loss to the configuration.
void HzFlatstation::setDefaults() {
  stationsDaten.reset();
  twwLeistung = twwRuecklauftemperatur = twwVorlauftemperatur = wasserinhalt = -1.0;
  kvStation = kvSekundaer = druckverlustStation = sollDifferenzdruck = -1.0;
  verlustModus = kvSekundaerModus = -1;
  primaerDifferenzdruck = 0.0;
  eigeneTemperaturen = CHzTemperaturPaar();
  primaerTemperaturen = CHzTemperaturPaar();
  temperaturAenderungsModus = 0;
  beimischMarke = 0;
  auslegungswerte.reset();
  fbhMassenstrom = 0.0;
  dimension.reset();
  primaerAbschnitte.RemoveAll();
  sekundaerAbschnitte.RemoveAll();
  niedertemperaturVorlauf = niedertemperaturRuecklauf = nullptr;
  pumpe.removeAll();
}

CString HzFlatstation::getLabelElementKey() const { return MakeNetKindKey(L"VX_HT_FLATSTATION"); }

// ---- station data

bool HzFlatstation::hasControllerRange() const { return HasStationControllerRange(stationsDaten.get()); }

bool HzFlatstation::hasAdjustableControllerRange() const {
  return HasStationAdjustableControllerRange(stationsDaten.get());
}

bool HzFlatstation::hasControllerCurves() const { return HasStationControllerCurves(stationsDaten.get()); }

// Tells whether the kv curve, which is curve 1, covers the kv. All values are rounded to three
// decimals first. With ends at 0.5 and 2.0, a kv of 2.0004 becomes 2.000 and lies inside, while
// 2.0006 becomes 2.001 and lies outside.
bool HzFlatstation::IsInKvCurveRange(double kv) const {
  constexpr double kTiny = 2.220446e-16;
  const vxVDIArmaturen::CKurve& curve = einstellKurven[1];
  if (kv < kTiny) return false;
  // A curve that is empty or has an end without a positive kv sets no limit, so every positive kv
  // passes.
  if (curve.isEmpty() || !(curve.getLast().x > kTiny) || !(curve.getFirst().x > kTiny)) return true;
  const double a = RoundToDecimals(curve.getLast().x, 3), b = RoundToDecimals(curve.getFirst().x, 3);
  const double k = RoundToDecimals(kv, 3);
  // The smaller end is found first, because the curve may run upwards or downwards.
  return std::min(a, b) <= k && k <= std::max(a, b);
}

// Both limits of the secondary supply temperature must be positive; one alone does not make a
// mixing circuit.
bool HzFlatstation::hasMixingCircuit() const {
  return stationsDaten && stationsDaten->hzVlTempSekMin > 0.0 && stationsDaten->hzVlTempSekMax > 0.0;
}

bool HzFlatstation::hasManifold() const {
  if (!stationsDaten) return false;
  // From version 3 on only the flag fbhIncl decides, even if a number of circuits is entered.
  // Older data sets are judged by the number of circuits.
  return stationsDaten->version >= 3 ? stationsDaten->fbhIncl > 0 : stationsDaten->fbhKreise > 0;
}

bool HzFlatstation::hasBalancingValve() const { return HasStationBalancingValve(stationsDaten.get()); }

// A mark other than 0 counts as a mixing pump even without a data set and without pump data. Code
// that follows a true result must therefore still test pumpe before using it.
bool HzFlatstation::hasMixingPump() const { return (hasMixingCircuit() && pumpe.hasPumpe()) || beimischMarke != 0; }

bool HzFlatstation::hasPump() const { return pumpe.hasPumpe() || beimischMarke != 0; }

// The station's own mode comes first: 0 stands for a given pressure loss, 1 for a kv, as
// setTecData enters them. Only a negative mode asks the configuration, and without a configuration
// the answer is false.
bool HzFlatstation::hasKvMode() const {
  if (verlustModus >= 0) return verlustModus != 0;
  const CHzTwwDaten* dhw = WostDhw();
  return dhw && dhw->kvGiven != 0;
}

int32_t HzFlatstation::getOperatingMode() const { return stationsDaten ? stationsDaten->schaltung : -1; }

// Derives the subtype from the data set. Without data, or with data older than version 3, the
// subtype stays as it was. The manifold is tested before the pump, so a station that has both is
// classed as a manifold station.
void HzFlatstation::classifyStation() {
  if (!stationsDaten || stationsDaten->version < 3) return;
  // One filled field of the second pair is enough to make it a station with two circuits.
  const bool oneCircuit = stationsDaten->hzSekRl2.IsEmpty() && stationsDaten->hzSekVl2.IsEmpty();
  if (hasManifold())
    setSubType(oneCircuit ? HZ_WOST_FBH : HZ_WOST_FBH_ZWEI_KREISE);
  else if (hasMixingPump())
    setSubType(oneCircuit ? HZ_WOST_BEIMISCH : HZ_WOST_BEIMISCH_ZWEI_KREISE);
  else
    setSubType(HZ_WOST_EINFACH);
}

// Takes ownership of the data set. The curves are rebuilt for a null pointer too, before the early
// return, so that they follow the data set; name, mark and subtype then keep their former values.
void HzFlatstation::setStationsDaten(std::unique_ptr<WOHNUNGSSTATION_DATEN> data) {
  stationsDaten = std::move(data);
  BuildStationSettingCurves(stationsDaten.get(), einstellKurven);
  if (!stationsDaten) return;
  setName(stationsDaten->name);
  // Must be cleared before classifyStation, which asks hasMixingPump and would otherwise still see
  // the old mark.
  beimischMarke = 0;
  classifyStation();
}

// ---- records, technical data, parameters

bool HzFlatstation::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  // Other filers carry none of the fields below, so there is nothing to read and that is no
  // failure.
  if (filer.filerType() != Vexaro::ftBauteil) return true;
  CString manifold;
  // The fields have no names in the record; their position alone identifies them. The order has to
  // match writeBauteilXData exactly. The chain stops at the first failure, and the fields after it
  // keep the values they had.
  const bool read =
      filer.readDouble(twwLeistung) && filer.readDouble(wasserinhalt) && filer.readDouble(twwRuecklauftemperatur) &&
      filer.readDouble(twwVorlauftemperatur) && filer.readInt32(temperaturAenderungsModus) &&
      filer.readDouble(eigeneTemperaturen.supply) && filer.readDouble(eigeneTemperaturen.ret) &&
      filer.readDouble(kvStation) && filer.readDouble(kvSekundaer) && filer.readInt32(verlustModus) &&
      filer.readInt32(kvSekundaerModus) && filer.readDouble(sollDifferenzdruck) &&
      filer.readDouble(druckverlustStation) && filer.readInt32(beimischMarke) && filer.readString(manifold);
  if (read) {
    // Parsed into a local first, so a text that cannot be read leaves the former design values as
    // they are.
    CHzAuslegungswerte values;
    if (values.fromText(manifold)) auslegungswerte = values;
  }
  // Runs even if the reading above failed. It has to come after it: if the element has a data set,
  // setStationsDaten clears the mark that was just read from the record.
  LoadStationElementData(*this);
  // Counterpart of LoadElementDataAfterTecData in setTecData: here the element data has been
  // loaded together with the record.
  ElementDataLoadedWithRecord();
  return read;
}

bool HzFlatstation::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return filer.status();
  // The sequence from here to the design values is the record format. A field added or moved here
  // must be added or moved in readXData at the same place.
  for (double v : {twwLeistung, wasserinhalt, twwRuecklauftemperatur, twwVorlauftemperatur}) filer.writeDouble(v);
  filer.writeInt32(temperaturAenderungsModus);
  for (double v : {eigeneTemperaturen.supply, eigeneTemperaturen.ret, kvStation, kvSekundaer}) filer.writeDouble(v);
  filer.writeInt32(verlustModus);
  filer.writeInt32(kvSekundaerModus);
  filer.writeDouble(sollDifferenzdruck);
  filer.writeDouble(druckverlustStation);
  filer.writeInt32(beimischMarke);
  filer.writeString(auslegungswerte.toText());
  return filer.status();
}

bool HzFlatstation::setTecData(vxNetTecData* tecData) {
  vxNetBauteil::setTecData(tecData);
  // Everything the rows below can set is cleared first, so that no value of a formerly chosen
  // article survives when the new one has no row for it. With null data the station stays in this
  // cleared state.
  stationsDaten.reset();
  pumpe.removeAll();
  twwLeistung = twwRuecklauftemperatur = twwVorlauftemperatur = wasserinhalt = -1.0;
  kvStation = kvSekundaer = druckverlustStation = sollDifferenzdruck = -1.0;
  verlustModus = kvSekundaerModus = -1;
  beimischMarke = 0;
  if (!tecData) return true;
  for (int i = 0; i < tecData->getRowCount(); ++i) {
    const vxTecRow* row = tecData->getRow(i);
    // An empty row counts as absent and leaves the -1 in place.
    if (!row || row->getRawValue().IsEmpty()) continue;
    double value = 0.0;
    // A text that is no number counts as 0. It replaces the -1, but it does not switch the mode,
    // since that takes a positive value.
    if (!ParseHzTecNumber(row->getRawValue(), value)) value = 0.0;
    const CString& tag = row->getTag();
    // Compared as a whole, so "#DPS" does not end up here. "#DPS" and "#BMS" are compared by their
    // first four characters only, so they also accept tags with a suffix.
    if (tag.CompareNoCase(L"#DP") == 0) {
      druckverlustStation = value;
      if (value > 0.0) verlustModus = 0;
    } else if (tag.CompareNoCase(L"#KV") == 0) {
      kvStation = value;
      // If there are positive rows for both the loss and the kv, the later row decides the mode;
      // both values are kept.
      if (value > 0.0) verlustModus = 1;
    } else if (tag.Left(4).CompareNoCase(L"#DPS") == 0) {
      sollDifferenzdruck = value;
    } else if (tag.CompareNoCase(L"#WA") == 0) {
      wasserinhalt = value;
    } else if (tag.Left(4).CompareNoCase(L"#BMS") == 0) {
      // The range is tested before the cast, because converting a double that does not fit into
      // int32_t is undefined. The cast cuts off decimals, so 0.7 gives 0 and thus no mark.
      beimischMarke = value > 0.0 && value < 2147483647.0 ? static_cast<int32_t>(value) : 0;
    }
  }
  // Without a record to follow: the record's reading loads them otherwise.
  LoadElementDataAfterTecData([this] { LoadStationElementData(*this); });
  return true;
}

// Takes over the element's parameters and returns true if at least one was used. Attributes that
// are missing leave the station's values unchanged.
bool HzFlatstation::readParameterValues() {
  const auto read = [&](const wchar_t* key, int unit, double& value) {
    if (!ReadElementAttributeDouble(getId(), MakeNetKindKey(key), unit, value)) return false;
    // A value that is not finite or is practically zero counts as not read. Entering 0 therefore
    // does not overwrite an existing value.
    return std::isfinite(value) && std::fabs(value) > 1e-10;
  };
  bool taken = false;
  double v = 0.0;
  if (read(L"VX_HT_FLUID_VOLUME", 3003, v)) {
    wasserinhalt = v;
    taken = true;
  }
  if (read(L"VX_HT_DESIGN_HEATRATE", 7001, v)) {
    twwLeistung = v;
    taken = true;
  }
  if (read(L"VX_HT_KV_VALUE", 15001, v)) {
    // A value read counts even where the station has no place for it.
    if (hasBalancingValve() || hasControllerRange())
      kvEinstellung = v;
    else if (hasKvMode())
      kvSekundaer = v;
    taken = true;
  }
  // The pressure loss is of interest only where the station is not described by a kv.
  if (!hasKvMode() && read(L"VX_HT_PRESSURE_DIFFERENCE", 19001, v)) {
    druckverlustStation = v;
    return true;
  }
  if (hasMixingPump()) {
    if (read(L"VX_HT_DESIGN_TEMPERATURE_SUPPLY", 5002, v)) {
      // The attribute is in degrees Celsius, the station keeps kelvin: 55 becomes 328.15.
      eigeneTemperaturen.supply = v + 273.15;
      taken = true;
    }
    if (read(L"VX_HT_DESIGN_TEMPERATURE_RETURN", 5002, v)) {
      eigeneTemperaturen.ret = v + 273.15;
      taken = true;
    }
  }
  return taken;
}

// ---- sections, circuit and pump

bool HzFlatstation::assignSections() const {
  // The method is const but fills the cached lists. They are reused as long as there is a
  // secondary section and more than one section in total; resetCalculation empties them so that
  // changed connections are noticed.
  if (!sekundaerAbschnitte.IsEmpty() && primaerAbschnitte.GetSize() + sekundaerAbschnitte.GetSize() > 1) return true;
  niedertemperaturVorlauf = niedertemperaturRuecklauf = nullptr;
  primaerAbschnitte.RemoveAll();
  sekundaerAbschnitte.RemoveAll();
  for (int i = 0; i < getAnschlussCount(); ++i) {
    const vxNetAnschluss* c = getAnschlussAt(i);
    vxNetTeilstrecke* section = c && c->connected ? c->connected->getTeilstrecke() : nullptr;
    if (!section) continue;
    // The side of a section follows from two things: the direction mark of the connection, as
    // assignSupplyReturnSides sets it, and whether the section carries supply or return.
    const int32_t mark = c->flowDirection, kind = section->getMediumSide();
    // Connections without a valid mark or with another medium side join neither list.
    if ((mark != 0 && mark != 1) || (kind != kHzSideSupply && kind != kHzSideReturn)) continue;
    // Supply with mark 0 and return with mark 1 are primary. The two opposite pairs, supply with 1
    // and return with 0, are secondary.
    const bool primary = (kind == kHzSideSupply && mark == 0) || (kind == kHzSideReturn && mark == 1);
    WostAddOnce(primary ? primaerAbschnitte : sekundaerAbschnitte, section);
  }
  const int32_t sub = getSubType();
  const int n = getAnschlussCount();
  // The search for a low-temperature circuit is limited to the mixing subtypes and to stations
  // with four or six connections. For others both pointers stay null.
  if (sub == HZ_WOST_BEIMISCH_ZWEI_KREISE || sub == HZ_WOST_BEIMISCH || n == 4 || n == 6) {
    // Runs from the last to the first and overwrites earlier hits, so among several suitable
    // sections the one with the lowest index remains.
    for (INT_PTR i = sekundaerAbschnitte.GetSize(); i-- > 0;) {
      vxNetTeilstrecke* s = sekundaerAbschnitte[i];
      if (!WostLowTemperatureBehind(s)) continue;
      if (s->getMediumSide() == kHzSideSupply) niedertemperaturVorlauf = s;
      if (s->getMediumSide() == kHzSideReturn) niedertemperaturRuecklauf = s;
    }
  }
  return primaerAbschnitte.GetSize() + sekundaerAbschnitte.GetSize() > 1;
}

// Returns the last matching section in the list, or null if the side has none of that kind. It
// assigns the sections itself, so callers need no preparation.
vxNetTeilstrecke* HzFlatstation::findSection(bool primary, int32_t lineKind) const {
  assignSections();
  const vxNetTeilstreckeArray& side = primary ? primaerAbschnitte : sekundaerAbschnitte;
  for (INT_PTR i = side.GetSize(); i-- > 0;)
    if (side[i]->getMediumSide() == lineKind) return side[i];
  return nullptr;
}

// The pump sits in the low-temperature supply where one was found, otherwise in a secondary supply
// section. The result is null if the station has neither.
vxNetTeilstrecke* HzFlatstation::getPumpSection() const {
  assignSections();
  if (niedertemperaturVorlauf && WostContains(sekundaerAbschnitte, niedertemperaturVorlauf))
    return niedertemperaturVorlauf;
  return findSection(false, kHzSideSupply);
}

// Once a low-temperature supply is known, only that section gets the pump. Without one, every
// secondary supply section does.
bool HzFlatstation::actsAsPumpFor(const vxNetTeilstrecke* section) const {
  if (!section || section->getMediumSide() != kHzSideSupply || !hasMixingPump()) return false;
  assignSections();
  if (niedertemperaturVorlauf) return section == niedertemperaturVorlauf;
  return WostContains(sekundaerAbschnitte, section);
}

// Needs a circuit node that is a separating point. Without a low-temperature circuit the path does
// not matter and the mixing pump decides alone; with one, the path has to lead through its supply
// section.
bool HzFlatstation::hasSchaltung(const vxNetFliessweg* path) const {
  if (!schaltungsKnoten || !schaltungsKnoten->isTrennstelle()) return false;
  assignSections();
  if (!niedertemperaturVorlauf) return hasMixingPump();
  if (!path) return false;
  vxNetTeilstreckeArray supply, ret;
  SplitFlowPath(path, supply, ret);
  for (INT_PTR i = supply.GetSize(); i-- > 0;) {
    // Tested before the station check below, so that the low-temperature section counts even if it
    // begins with a flat station itself. Any other section beginning with a station ends the
    // search with false.
    if (supply[i] == niedertemperaturVorlauf) return true;
    const vxNetBauteilArray& parts = supply[i]->getBauteile();
    if (!parts.IsEmpty() && parts[0] && parts[0]->getTypeCode() == HZ_FLATSTATION) return false;
  }
  return false;
}

// When the result is false, pair has not been touched. Without valid temperatures of its own the
// station gives the primary ones, which prepareCalculation takes over from the first primary
// section.
bool HzFlatstation::getSchaltungsValues(CHzTemperaturPaar& pair) const {
  if (!schaltungsKnoten || !schaltungsKnoten->isTrennstelle()) return false;
  pair = eigeneTemperaturen.isValid() ? eigeneTemperaturen : primaerTemperaturen;
  return true;
}

// Without a separating node the values are silently ignored, matching the condition of
// getSchaltungsValues.
void HzFlatstation::setSchaltungsValues(const CHzTemperaturPaar& pair) {
  if (schaltungsKnoten && schaltungsKnoten->isTrennstelle()) eigeneTemperaturen = pair;
}

void HzFlatstation::assignSupplyReturnSides(vxNetTeilstrecke* first, vxNetTeilstrecke* second) {
  MarkHzConnectionsBySections(*this, first, second);
}

// Each section has its own record; a null section stands for the record of the station itself. The
// result is a reference, so callers change the stored record.
CHzDruckverlustDaten& HzFlatstation::getDruckverlustDaten(const vxNetTeilstrecke* section) {
  return section ? GetDruckverlustDaten(m_records, section) : getOwnDruckverlustDaten();
}

// ---- demand, water content, calculation

double HzFlatstation::DefaultDhwHeat() {
  const CHzTwwDaten* dhw = WostDhw();
  return dhw ? dhw->getHeat() : CHzTwwDaten().getHeat();
}

// Gives the flow per hour, which is why getPartialFlux divides it by 3600 again. Each input comes
// from the station if given there, otherwise from the configuration or its defaults. A heat output
// of 0 counts as given, a temperature must be above 0.
double HzFlatstation::getDhwPrimaryMassFlow() const {
  const CHzTwwDaten defaults;
  const CHzTwwDaten& dhw = WostDhw() ? *WostDhw() : defaults;
  const double q = twwLeistung >= 0.0 ? twwLeistung : DefaultDhwHeat();
  const double supply = twwVorlauftemperatur > 0.0 ? twwVorlauftemperatur : dhw.supplyTemperature;
  const double ret = twwRuecklauftemperatur > 0.0 ? twwRuecklauftemperatur : dhw.returnTemperature;
  const CHzRodevuze* net = GetHzNetwork();
  const vxNetAnlage* installation = net ? net->getCurrentAnlage() : nullptr;
  const int fluid = installation ? installation->getFluidIndex() : -1;
  // The temperatures are in degrees Celsius up to here and are turned into kelvin for the call,
  // for example 60 into 333.15.
  const double m = CalcMassFlowFromHeat(fluid, q, supply + 273.15, ret + 273.15) * 3600.0;
  // A result that is not finite becomes 0, so it cannot spread into the flows derived from it.
  return std::isfinite(m) ? m : 0.0;
}

bool HzFlatstation::getPartialFlux(HzFlux::HzPartialFlux& part) const {
  part = HzFlux::HzPartialFlux();
  // In a net of this kind the station has no demand. The part has already been reset, so callers
  // do not see old values.
  if (GetHzNetKind() == 1) return false;
  const double q = twwLeistung >= 0.0 ? twwLeistung : DefaultDhwHeat();
  const double m = getDhwPrimaryMassFlow() / 3600.0;
  part.kind = 1;
  part.consumerCount = 1;
  // With a single consumer there is no simultaneity to reduce, so the maximum, the simultaneous
  // and the full value are the same.
  part.maxHeatFlow = part.heatFlowGlz = part.heatFlow100 = q;
  part.maxMassFlow = part.massFlowGlz = part.massFlow100 = m;
  return true;
}

bool HzFlatstation::getWaterVolume(double& volume, bool) const {
  const CHzTwwDaten* dhw = WostDhw();
  // A content of 0 counts as given; only a negative one leads to the configuration or the
  // defaults.
  const double litres = wasserinhalt >= 0.0 ? wasserinhalt : dhw ? dhw->volume : CHzTwwDaten().volume;
  // Litres become cubic metres: 3 gives 0.003.
  volume = litres * 0.001;
  return true;
}

// Prepares the record of one section before its pressure loss is calculated. The primary branch
// also stores primaerTemperaturen, which the secondary branch uses when the station has no valid
// temperatures of its own, so primary sections have to be prepared first.
void HzFlatstation::prepareCalculation(vxNetTeilstrecke* section) {
  if (!section) return;
  CHzDruckverlustDaten& r = getDruckverlustDaten(section);
  // Old results and the old fixed loss go first; a section for which nothing is set below then
  // contributes no fixed loss.
  r.clearResults();
  r.fixedLoss = 0.0f;
  assignSections();
  // A section that appears on both sides is treated as secondary.
  const bool primary = WostContains(primaerAbschnitte, section) && !WostContains(sekundaerAbschnitte, section);
  const CHzTwwDaten defaults;
  const CHzTwwDaten& dhw = WostDhw() ? *WostDhw() : defaults;
  if (primary) {
    if (!primaerAbschnitte.IsEmpty()) {
      // The temperatures come from the first primary section, whichever primary section is being
      // prepared.
      const HzFlux& f = primaerAbschnitte[0]->getFlux();
      primaerTemperaturen.supply = f.designSupplyTemperature;
      primaerTemperaturen.ret = f.designReturnTemperature;
    }
    if (section->getMediumSide() == kHzSideSupply) {
      const double density = r.density;
      // Mass flow per hour divided by density gives volume flow per hour. A density of 0 gives a
      // flow of 0 instead of a division by zero.
      const double v = density > 0.0 ? getDhwPrimaryMassFlow() / density : 0.0;
      double loss = 0.0;
      if (stationsDaten || kvStation > 0.0 || druckverlustStation > 0.0) {
        if (kvStation > 0.0) {
          // A given kv takes precedence. The given pressure loss then serves only as a limit whose
          // excess is reported.
          loss = CalcPressureLossFromKv(v, kvStation, density);
          if (druckverlustStation > 0.0 && druckverlustStation < loss)
            reportPressureLossTooHigh(loss, druckverlustStation);
        } else {
          // May still be the -1 for "not given"; the check after the branches turns that into 0.
          loss = druckverlustStation;
        }
      } else {
        // A station without any data of its own uses the general values of the configuration, the
        // kv before the fixed pressure loss.
        loss = dhw.kv > 0.0 ? CalcPressureLossFromKv(v, dhw.kv, density) : dhw.dp;
      }
      if (!std::isfinite(loss) || loss < 0.0) loss = 0.0;
      const double set = getDiffPressureLoss();
      if (hasMixingPump() && niedertemperaturVorlauf) {
        // With a pump in its own low-temperature circuit, the larger of the station's loss and the
        // controller's set value counts in full: 12000 against 10000 gives 12000.
        primaerDifferenzdruck = set < loss ? loss : set;
        r.setFixedPressureLoss(primaerDifferenzdruck);
      } else {
        const double b = getDiffPressureSetpoint(false);
        // The station needs the largest of the demand, its own loss and the set value, but only
        // the part above the demand is entered as fixed loss. With b = 8000, loss = 12000 and set
        // = 10000 the difference is 12000 and the fixed loss 4000. If the demand is the largest,
        // the fixed loss is 0.
        primaerDifferenzdruck = std::max(std::max(b, loss), set);
        r.setFixedPressureLoss(primaerDifferenzdruck - b > 0.0 ? primaerDifferenzdruck - b : 0.0);
      }
    } else if (section->getMediumSide() == kHzSideReturn &&
               (hasControllerRange() || hasControllerCurves() || hasBalancingValve())) {
      // The kv of the setting is entered in the return section. While balancing runs, the exact kv
      // from setDesignPressureDifference goes before the kv of the chosen setting. If neither is
      // above 1e-5, the record gets none.
      if (WostKvSwitch() && kvZusatz > 1e-5)
        r.setKvEinstellung(kvZusatz);
      else if (kvEinstellung > 1e-5)
        r.setKvEinstellung(kvEinstellung);
    }
    return;
  }
  if (section->getMediumSide() != kHzSideSupply) return;
  // If a low-temperature supply was found, pump and secondary kv act there only; otherwise they
  // act in every secondary supply section.
  const bool atCircuit = !niedertemperaturVorlauf || niedertemperaturVorlauf == section;
  if (hasMixingPump() && atCircuit) r.setPressureGain(getPumpHead());
  if (kvSekundaerModus == 1 && kvSekundaer > -1.0 && atCircuit) {
    // The manifold's loss from the data set is taken off the loss calculated from the kv: 9000
    // with a manifold of 4000 leaves 5000.
    const double manifold = stationsDaten && stationsDaten->fbhDp > 0.0 ? stationsDaten->fbhDp : 0.0;
    r.setFixedPressureLoss(CalcPressureLossFromKv(r.getVolumeFlow(), kvSekundaer, r.density) - manifold);
  }
  if (getSubType() == HZ_WOST_FBH_ZWEI_KREISE || getSubType() == HZ_WOST_FBH) {
    // Comes after the kv branch on purpose of order: if the manifold has a pressure loss of its
    // own, this 0 replaces the fixed loss entered there.
    if (auslegungswerte.druckverlust > 0.0 || (stationsDaten && stationsDaten->fbhDp > 0.0))
      r.setFixedPressureLoss(0.0);
    const double q = auslegungswerte.auslegungsleistung > 0.0 ? auslegungswerte.auslegungsleistung
                     : stationsDaten                          ? stationsDaten->fbhQ
                                                              : 0.0;
    const CHzTemperaturPaar& pair = eigeneTemperaturen.isValid() ? eigeneTemperaturen : primaerTemperaturen;
    // The result is kept per hour and without sign, so a pair with exchanged temperatures still
    // gives a positive flow. getManifoldMassFlow reads it later.
    const double m = std::fabs(CalcMassFlowFromHeat(-1, q, pair.supply, pair.ret) * 3600.0);
    fbhMassenstrom = std::isfinite(m) ? m : 0.0;
  }
}

int HzFlatstation::getNennweite(const vxNetTeilstrecke* section) const {
  // Searches without adding a record, since the method is const. A section without a record gets
  // the nominal size of the station itself.
  auto it = m_records.find(section);
  return it != m_records.end() ? it->second->DN : getOwnDruckverlustDaten().DN;
}

// The station's checks after a calculation (connection, temperatures, hot water, pump), reported.
void HzFlatstation::selectArmatur() {
  CHzRodevuze* net = GetHzNetwork();
  if (!net) return;
  // The title is translated here, but the text is passed on as it is, so callers have to hand it
  // over already translated.
  const auto report = [&](ReportKind kind, ReportLevel level, const wchar_t* title, const CString& text, bool merge) {
    ReportTo(kind, level, TranslateModuleText(title), text,
             {.installation = net->getCurrentAnlage(), .component = this}, merge);
  };
  const auto T = [](const wchar_t* text) { return TranslateModuleText(text); };
  if (GetHzNetKind() == 1) {
    report(kReportError, kHzLevelBalancing, L"Fehlerhafter Bauteileinsatz",
           T(L"Der Einsatz einer Wohnungsstation ist in K\u00e4lterodevuzeen nicht vorgesehen."), true);
    // In a cooling net this is the only report; the checks below would describe a station that
    // does not belong there.
    return;
  }
  if (stationsDaten)
    for (const CString& text : WostCurveFaults(*stationsDaten))
      report(kReportWarning, kLevelFourth, L"Fehlerhafte Kennlinie", text, true);
  // Also fills the section lists and the low-temperature pointers that the checks below rely on.
  vxNetTeilstrecke* supply = findSection(true, kHzSideSupply);
  if (!supply) {
    report(kReportError, kHzLevelBalancing, L"Fehlerhafte Anbindung",
           T(L"Die Wohnungsstation ist nicht korrekt angeschlossen. Bitte pr\u00fcfen."), true);
    // The following checks read the flux of the supply section and cannot do without it.
    return;
  }
  const CHzKonfiguration* config = GetHzKonfiguration();
  const CHzTwwDaten defaults;
  const CHzTwwDaten& dhw = WostDhw() ? *WostDhw() : defaults;
  // Both temperatures are rounded to whole degrees, so small differences are not reported. A
  // supply of 333.25 K is 60.1 and becomes 60, a required 60.4 becomes 60 as well, and the two
  // count as equal.
  const double tg = std::floor(supply->getFlux().designSupplyTemperature - 273.15 + 0.5);
  const double tr = std::floor((twwVorlauftemperatur > 0.0 ? twwVorlauftemperatur : dhw.supplyTemperature) + 0.5);
  if (tr > tg)
    report(kReportError, kLevelFourth, L"Unterschreitung ben\u00f6tigter Vorlauftemperatur",
           T(L"Die Vorlauftemperatur vom Erzeuger ist kleiner als die ben\u00f6tigte Vorlauftemperatur dieser "
             L"Wohnungsstation"),
           true);
  else if (tr < tg)
    report(kReportWarning, kLevelFourth, L"\u00dcberschreitung ben\u00f6tigter Vorlauftemperatur",
           T(L"Die Vorlauftemperatur vom Erzeuger ist gr\u00f6\u00dfer als die ben\u00f6tigte Vorlauftemperatur "
             L"dieser Wohnungsstation"),
           true);
  const double mh = supply->getFlux().getMassFlowGlz(2) * 3600.0;
  const double mw = supply->getFlux().getMassFlowGlz(1) * 3600.0;
  // Written as a negated comparison so that a value that is not a number is also reported as
  // missing.
  if (!(mw > 1e-10))
    report(kReportError, kLevelSecond, L"Fehlende Angaben",
           T(L"Es sind noch keine g\u00fcltigen Angaben bezgl. der Trinkwasserleistung dieser Station angegeben "
             L"worden."),
           true);
  const bool parallel = config && config->dhwSimultaneity.parallel != 0;
  // Hot water must exceed heating by three percent: a heating flow of 100 needs at least 103. In
  // parallel operation the comparison is left out.
  if (!parallel && mh > 1e-10 && mw > 1e-10 && mw < mh * 1.03)
    report(kReportError, kLevelThird, L"Fehlerhafte Auslegung",
           T(L"Der sekund\u00e4re Heizungs-Massenstrom ist gr\u00f6\u00dfer als der Massenstrom f\u00fcr die "
             L"Trinkwassererw\u00e4rmung.") +
               L"\n" + T(L"Abhilfe 1: Pr\u00fcfen Sie die Leistungen und Massenstr\u00f6me auf Richtigkeit.") + L"\n" +
               T(L"Abhilfe 2: Es sollte die globale Einstellung \"Parallelschaltung\" gew\u00e4hlt werden."),
           true);
  if (getAnschlussCount() == 6 || getSubType() == HZ_WOST_BEIMISCH_ZWEI_KREISE || getSubType() == HZ_WOST_BEIMISCH) {
    if (!niedertemperaturVorlauf)
      report(kReportWarning, kLevelFourth, L"Fehlerhafte Anbindung",
             T(L"Es wurde kein eindeutiger Niedertemperatur-Heizkreis auf der Sekund\u00e4rseite gefunden.\n "
               L"Abhilfe: Z.B. einen Fu\u00dfboden-Heizkreisverteiler verwenden."),
             true);
    if (!hasMixingPump())
      report(kReportError, kLevelFifth, L"Fehlerhafte hydraulische Schaltung",
             T(L"Die gew\u00e4hlte Station enth\u00e4lt keine g\u00fcltige Beimischschaltung."), true);
  }
  // A station that is only marked has no pump curve to compare with, so it is left out here.
  if (hasMixingPump() && beimischMarke == 0) {
    // The operating point of the pump section against the curves in operation.
    CLinearInterpolation first, second;
    getPumpCurves(first, second);
    const vxNetTeilstrecke* ps = getPumpSection();
    // The flow is per hour, while the curves work per second. That explains the factor 3600 on the
    // curve limits and the division before getWert.
    const double v = ps ? GetSectionVolumeFlow(ps->getFlux(), getDruckverlustDaten(ps).density) : 0.0;
    // The limits have a margin of five percent: with a largest flow of 2.0 on the curve, the
    // report comes only above 2.1. If there is no second curve, the lower limit is not checked.
    if ((!first.IsEmpty() && v > vxPumpenKennlinie::getQmax(first) * 3600.0 * 1.05) ||
        (!second.IsEmpty() && v < vxPumpenKennlinie::getQmin(second) * 3600.0 * 1.05))
      report(kReportError, kLevelSecond, L"Betriebspunkt au\u00dferhalb Kennlinie",
             T(L"Betriebspunkt liegt au\u00dferhalb der ermittelten Kennlinie."), true);
    // DBL_MAX stands for "no value at this flow". Without any flow an undefined value is not
    // reported.
    const double y = first.IsEmpty() ? DBL_MAX : vxPumpenKennlinie::getWert(first, v / 3600.0);
    if ((y == DBL_MAX || !std::isfinite(y)) && v > 0.0)
      report(kReportError, kLevelFirst, L"Fehlerhafte Kennlinie",
             T(L"Pumpenkennlinie nicht ermittelbar.") +
                 T(L"\nAbhilfe 1: \u00dcberpr\u00fcfen Sie die Druckverlustangabe im Verbaucher des "
                   L"Niedertemperaturkreises."),
             true);
  } else if (getSubType() != -1 && getSubType() != HZ_WOST_EINFACH && !pumpe.hasPumpe() && hasMixingCircuit())
    report(kReportError, kHzLevelHydraulicScheme, L"Fehlende Pumpendaten",
           T(L"Das Bauteil hat eine Schaltung zur Beimischung. Es fehlen die Pumpendaten."), false);
  if (stationsDaten) {
    if (stationsDaten->schaltung == 1 && !parallel)
      report(kReportWarning, kLevelFourth, L"Umstellung Betriebsart",
             T(L"Es wurde die Auslegungsart \"Vorrangbetrieb\" gew\u00e4hlt.\nDiese Station ist lt. Hersteller nur "
               L"f\u00fcr \"Parallelbetrieb\" vorgesehen."),
             false);
    // Without temperatures of its own the station is compared with itself, so the report below
    // cannot appear.
    const CHzTemperaturPaar& own = eigeneTemperaturen.isValid() ? eigeneTemperaturen : primaerTemperaturen;
    if (std::floor(own.supply + 0.5) != std::floor(primaerTemperaturen.supply + 0.5) && !hasMixingCircuit())
      report(kReportError, kHzLevelSupplyAndSize, L"Abweichende Vorlauftemperaturen",
             T(L"Die Sekund\u00e4r-Vorlauftemperatur ist abweichend zur Prim\u00e4r-Vorlauftemperatur "
               L"eingestellt.\nBauteil hat keine Temperaturregelung."),
             false);
  }
  if ((hasControllerRange() || hasControllerCurves()) && config && config->balanceAfterCalculation != 0) {
    // q is the controller's set value, s the demand of the circuit behind it. Both are rounded to
    // whole pascals before they are compared.
    const double q = std::floor(getDiffPressureLoss() + 0.5);
    const double s = std::floor(getDiffPressureSetpoint(false) + 0.5);
    // A surplus of up to 1000 Pa is tolerated whatever its percentage. Beyond that, 20000 against
    // a demand of 10000 is a surplus of 100 percent, which is compared with the configured limit.
    if (s + 1000.0 < q) {
      // The divisor is at least 1, so a demand of 0 does not lead to a division by zero.
      const double percent = std::floor((q - s) / std::max(s, 1.0) * 100.0 + 0.5);
      if (percent > config->maxDiffPressureSurplus) {
        CString text;
        text.Format(T(L"Der Solldruck \u00fcberschreitet den Druckverlust des nachfolgenden Regelkreises.\nSolldruck "
                      L"des Differenzdruckreglers %.0f Pa. Druckverlust im Regelkreis: %.0f Pa\nDer nachfolgende "
                      L"Regelkreis l\u00e4sst sich nicht weiter hydraulisch eindrosseln.\nDer \u00fcbersch\u00fcssige "
                      L"Druck f\u00fchrt zu einem h\u00f6heren Massenstrom durch den Verbraucher evtl. zu "
                      L"Str\u00f6mungsrauschen.\nAbhilfe 1: Auswahl eines Differenzdruckreglers mit geeigneten "
                      L"Einstellwerten.\nAbhilfe 2: Erh\u00f6hung des Druckverlusts im nachfolgenden Regelkreis."),
                    q, s);
        report(kReportWarning, kLevelSecond, L"\u00dcberschreitung Soll-Differenzdruck", text, false);
      }
    } else if (std::floor(s * 0.01 + 0.5) > std::floor(q * 0.01 + 0.5)) {
      // The shortfall is judged in steps of 100 Pa. With a set value of 10000, a demand of 10040
      // rounds to the same step and is accepted, while 10060 is reported.
      CString text;
      text.Format(T(L"Der Sollwert (%.f Pa) ist kleiner als der Druckverlust (%.2f Pa) im nachfolgenden Regelkreis!"),
                  q, s);
      if (hasAdjustableControllerRange()) {
        CString hint;
        hint.Format(T(L"Stellen Sie den Differenzdruckregeler mindestens auf %.f Pa ein."),
                    std::floor(s / 1000.0 + 0.5) * 1000.0);
        text += L"\n" + hint;
      }
      report(kReportError, kLevelSecond, L"\u00dcberschreitung Soll-Differenzdruck", text, false);
    }
  }
}

void HzFlatstation::reportPressureLossTooHigh(double fromKv, double given) {
  // Repeats the caller's comparison, so equal values or values that are not numbers produce no
  // report.
  if (!(given < fromKv)) return;
  ReportTo(kReportError, kLevelFirst, TranslateModuleText(L"\u00dcberschreitung Druckverlust"),
           TranslateModuleText(L"Der Druckverlust ist zu hoch! Bitte gr\u00f6\u00dfere "
                               L"Wohnstation ausw\u00e4hlen."),
           {.installation = GetHzCurrentAnlage(), .component = this}, true);
}

// Turns the pressure to be throttled into a kv at the current flow of the valve's section. The kv
// stays in kvZusatz, where checkArrangement and prepareCalculation pick it up during balancing.
// Without such a section nothing changes.
void HzFlatstation::setDesignPressureDifference(double pressure) {
  vxNetTeilstrecke* s = getArmaturTeilstrecke();
  if (!s) return;
  CHzDruckverlustDaten& r = getDruckverlustDaten(s);
  zusatzDruckverlust = pressure;
  kvZusatz = CalcKvFromPressureLoss(r.getVolumeFlow(), pressure, r.density);
  // With curves, a kv outside the controller's kv curve keeps the chosen setting's kv.
  if (hasControllerCurves()) {
    // Differences in the third decimal are ignored. If the kv curve runs from 1.0 to 2.5 and the
    // setting has 1.2, a required 0.8 is off the curve and 1.2 is entered; a required 1.8 is
    // entered as it is.
    const bool differs = std::fabs(RoundToDecimals(kvZusatz, 3) - RoundToDecimals(kvEinstellung, 3)) > 0.001;
    getOwnDruckverlustDaten().setKvEinstellung(differs && !IsInKvCurveRange(kvZusatz) ? kvEinstellung : kvZusatz);
  } else
    r.setKvEinstellung(kvZusatz);
}

// Chooses the setting anew from cleared values. The balancing valve is looked at first, then a
// controller with curves, then one with only a range. The result is true in each case, so it says
// nothing about whether a setting was found.
bool HzFlatstation::checkArrangement() {
  kvEinstellung = 0.0;
  einstellungIndex = -1;
  const bool exact = WostKvSwitch();
  if (hasBalancingValve()) {
    // The required kv counts only during balancing. Otherwise 1e10 is passed, which puts no
    // practical limit on the choice. The index returned is used directly for the settings, so it
    // must be a valid one.
    einstellungIndex = ChooseBalancingValveSetting(*stationsDaten, exact && kvZusatz > 1e-5 ? kvZusatz : 1e10);
    kvEinstellung = stationsDaten->strvSettings[einstellungIndex].wert;
    return true;
  }
  if (hasControllerCurves()) {
    // The kv belongs to the setting for the controller's set pressure: curve 0 holds the pressure
    // settings, curve 1 the kv values. If curve 0 is empty, the kv stays 0.
    if (!einstellKurven[0].isEmpty())
      kvEinstellung = GetControllerSettingKv(einstellKurven[0], einstellKurven[1], getDiffPressureLoss());
    return true;
  }
  // A controller without curves has no kv per setting, so it gets one only from the balancing.
  if (hasControllerRange()) kvEinstellung = exact && kvZusatz > 0.0 ? kvZusatz : 0.0;
  return true;
}

void HzFlatstation::prepareArmaturTeilstrecken() {
  if (primaerAbschnitte.IsEmpty()) assignSections();
  // Copies: a section's recomputation prepares the station again.
  const vxNetTeilstreckeArray primary = primaerAbschnitte, secondary = sekundaerAbschnitte;
  // The primary side goes first, because preparing it stores the temperatures that the secondary
  // side may need.
  for (INT_PTR i = primary.GetSize(); i-- > 0;) primary[i]->calculatePressureLoss();
  for (INT_PTR i = secondary.GetSize(); i-- > 0;) secondary[i]->calculatePressureLoss();
}

// A station with neither controller nor balancing valve gives false and an empty text.
bool HzFlatstation::getArmaturDescription(CString& text) const {
  text.Empty();
  if (hasControllerCurves() || hasControllerRange()) {
    text = ControllerDescription(getDisplayName(), kvEinstellung, getDiffPressureLoss());
    return true;
  }
  if (hasBalancingValve()) {
    text = BalancingValveDescription(getDisplayName());
    return true;
  }
  return false;
}

bool HzFlatstation::getSettingText(CString& text) const {
  const CString pa = vxTranslation::TranslateUnits(L"Pa");
  if (hasControllerCurves()) {
    // The setting for the set value; the set value itself when the curve gives none.
    text = GetDpSettingTextForPressure(einstellKurven[0], getDiffPressureLoss());
    if (text.IsEmpty()) text.Format(L"%.0f %s", getDiffPressureLoss(), pa.GetString());
    return true;
  }
  if (hasBalancingValve()) {
    text = BalancingValveSettingName(*stationsDaten, einstellungIndex);
    return true;
  }
  if (hasControllerRange()) {
    // A text handed in by the caller is kept; only an empty one is filled with the set value.
    if (text.IsEmpty()) text.Format(L"%.0f %s", getDiffPressureLoss(), pa.GetString());
    return true;
  }
  return false;
}

bool HzFlatstation::getResultLine(CString& text) const {
  text.Empty();
  CString setting;
  if (hasControllerCurves() || hasControllerRange()) {
    // setting starts out empty, which getSettingText needs in order to fill in the value for a
    // controller with only a range.
    getSettingText(setting);
    text = ControllerResultLine(getNumber(), getDiffPressureLoss(), zusatzDruckverlust, kvEinstellung, setting);
    return true;
  }
  if (hasBalancingValve()) {
    getSettingText(setting);
    // A valve with its own name is shown with the station's name in brackets behind it; otherwise
    // the station's name stands alone.
    const CString name = stationsDaten->strvName.IsEmpty() ? getDisplayName()
                                                           : stationsDaten->strvName + L" (" + getDisplayName() + L")";
    text = BalancingValveResultLine(getNumber(), zusatzDruckverlust, kvZusatz, kvEinstellung, setting, name);
    return true;
  }
  return false;
}

// The first positive value takes place 0, the next one goes to place 1. After 8000 and 9000 both
// are kept, and getDiffPressureSetpoint uses 9000. resetCalculation has to clear both places
// before new values arrive.
void HzFlatstation::setDiffPressureValue(double value) {
  if (benoetigterDifferenzdruck[0] > 0.0)
    benoetigterDifferenzdruck[1] = value;
  else
    benoetigterDifferenzdruck[0] = value;
}

// The demand behind the controller, or 0 without a controller. If a station with a mixing circuit
// or mixing pump has received no demand, the controller's own set value takes its place.
double HzFlatstation::getDiffPressureSetpoint(bool firstOnly) const {
  if (!hasControllerRange() && !hasControllerCurves()) return 0.0;
  if ((hasMixingCircuit() || hasMixingPump()) && !(benoetigterDifferenzdruck[0] > 0.0) &&
      !(benoetigterDifferenzdruck[1] > 0.0))
    return getDiffPressureLoss();
  return firstOnly ? benoetigterDifferenzdruck[0]
                   : std::max(benoetigterDifferenzdruck[0], benoetigterDifferenzdruck[1]);
}

// The controller's set value, kept within its range. With limits of 5000 and 30000, a wish of
// 40000 gives 30000, and the -1 for "not given" gives 5000.
double HzFlatstation::getDiffPressureLoss() const {
  if (!hasControllerRange() && !hasControllerCurves()) return 0.0;
  const double lo = stationsDaten->hzDpSekMin, hi = stationsDaten->hzDpSekMax;
  // A controller with curves but no range has no set value of its own.
  if (!(lo > 0.0) || !(hi > 0.0)) return 0.0;
  // Limits that are equal in whole pascals mean a controller with a fixed value, so the wish is
  // not considered.
  if (std::floor(lo + 0.5) == std::floor(hi + 0.5)) return hi;
  return std::min(std::max(sollDifferenzdruck, lo), hi);
}

void HzFlatstation::resetCalculation() {
  vxNetBauteil::resetCalculation();
  benoetigterDifferenzdruck[0] = benoetigterDifferenzdruck[1] = 0.0;
  zusatzDruckverlust = kvZusatz = kvEinstellung = 0.0;
  einstellungIndex = -1;
  // Emptying the lists makes assignSections read the connections again; otherwise it would go on
  // returning the old sections.
  primaerAbschnitte.RemoveAll();
  sekundaerAbschnitte.RemoveAll();
  niedertemperaturVorlauf = niedertemperaturRuecklauf = nullptr;
  resetPumpSetting();
  // getPumpSection fills the lists again, so they are usually not empty when the method ends. The
  // gain must be cleared here, or the next run would start with the old pump pressure.
  if (vxNetTeilstrecke* s = getPumpSection()) getDruckverlustDaten(s).setPressureGain(0.0);
}

// ---- the mixing pump

namespace {

// A copy of the station's pump fields. Changes made to it, as by the design in setPumpHead, take
// effect only when they are written back.
HzPumpSetting WostPumpSetting(const HzFlatstation& st) {
  HzPumpSetting s;
  s.userControlCurve = st.pumpeKennlinieVorgegeben;
  s.controlMode = st.pumpeRegelArt;
  s.userSetpoint = st.pumpeVorgabeSollwert;
  s.designSetpoint = st.pumpeSollwert;
  s.userCurve = st.pumpeKennlinieVorgabe;
  s.designCurve = st.pumpeKennlinie;
  s.head = st.pumpeFoerderhoehe;
  return s;
}

// The value of the curves in operation at the flow (m³/s): the second curve's when it has points;
// DBL_MAX when undefined.
double WostCurveValue(const CLinearInterpolation& first, const CLinearInterpolation& second, double q) {
  if (!second.IsEmpty()) return vxPumpenKennlinie::getWert(second, q);
  return first.IsEmpty() ? DBL_MAX : vxPumpenKennlinie::getWert(first, q);
}

}  // namespace

// True if the pump's operation is already fixed: it has a single stage, a curve number was given,
// or pumpeKennlinieVorgegeben is 1. resetPumpSetting then leaves the setting alone.
bool HzFlatstation::hasOperatingSetting() const {
  const vxPumpe* p = pumpe.getPumpe();
  return hasMixingPump() && p && (p->getStufen() == 1 || pumpeKennlinieVorgabe >= 0 || pumpeKennlinieVorgegeben == 1);
}

void HzFlatstation::resetPumpSetting() {
  if (hasOperatingSetting()) return;
  // Without a pump there is no designed setting to withdraw, only the head.
  if (pumpe.hasPumpe()) {
    pumpeKennlinie = -1;
    pumpeRegelArt = 0;
    pumpeSollwert = -1.0;
    pumpeKennlinieVorgegeben = 0;
  }
  pumpeFoerderhoehe = 0.0;
}

// Both curves are emptied first, so without a pump they come back empty. selectArmatur relies on
// this, as it looks at the curves and not at the result.
bool HzFlatstation::getPumpCurves(CLinearInterpolation& first, CLinearInterpolation& second) const {
  first.RemoveAll();
  second.RemoveAll();
  const vxPumpe* p = pumpe.getPumpe();
  return p && GetPumpOperatingCurves(*p, WostPumpSetting(*this), first, second);
}

// Adapts the pump to the required pressure. The head is stored before the pump is looked at,
// because a station that is only marked has no pump and getPumpHead works from this head alone.
void HzFlatstation::setPumpHead(double required) {
  vxNetTeilstrecke* s = getPumpSection();
  if (!hasMixingPump() || !s) return;
  const double rho = getDruckverlustDaten(s).density;
  pumpeFoerderhoehe = CalcHeadFromPressure(required, rho);
  const vxPumpe* p = pumpe.getPumpe();
  if (!p) return;
  // The design works on a copy, and its result is written back field by field below.
  HzPumpSetting setting = WostPumpSetting(*this);
  const bool stepped = p->getRegelungsart() == vxPumpe::RG_STUFEN;
  CHzRodevuze* net = GetHzNetwork();
  DesignCataloguePump(
      *p, setting, GetSectionVolumeFlow(s->getFlux(), rho) / 3600.0, required, rho,
      [&](ReportLevel level, const wchar_t* title, const CString& text, bool) {
        if (!net) return;
        // A faulty curve of a controlled pump is reported once per query; every other report merges.
        const bool merge = stepped || CString(title) != L"Fehlerhafte Kennlinie";
        ReportTo(kReportError, level, TranslateModuleText(title), text,
                 {.installation = net->getCurrentAnlage(), .component = this}, merge);
      },
      HzPumpShortfall::kCover);
  pumpeKennlinieVorgegeben = setting.userControlCurve;
  pumpeRegelArt = setting.controlMode;
  pumpeSollwert = setting.designSetpoint;
  pumpeKennlinieVorgabe = setting.userCurve;
  pumpeKennlinie = setting.designCurve;
  // Only a pump with stages takes the head from the design. A controlled one keeps the head
  // calculated from the required pressure.
  if (stepped) pumpeFoerderhoehe = setting.head;
}

// Returns a pressure, not a head. Although it is const, it updates the stored head when the
// operation is fixed.
double HzFlatstation::getPumpHead() const {
  const vxNetTeilstrecke* s = getPumpSection();
  if (!hasMixingPump() || !s) return 0.0;
  const double rho = const_cast<HzFlatstation*>(this)->getDruckverlustDaten(s).density;
  // Without a pump, a marked station delivers exactly the pressure that setPumpHead asked for; any
  // other delivers none.
  if (!pumpe.hasPumpe()) return beimischMarke != 0 ? CalcPressureFromHead(pumpeFoerderhoehe, rho) : 0.0;
  CLinearInterpolation first, second;
  const double y = getPumpCurves(first, second)
                       ? WostCurveValue(first, second, GetSectionVolumeFlow(s->getFlux(), rho) / 3600.0)
                       : DBL_MAX;
  const bool defined = y != DBL_MAX && std::isfinite(y);
  if (hasOperatingSetting()) {
    if (!defined) return 0.0;
    // With a fixed operation the curve decides what is delivered, so the stored head follows the
    // curve and not the requirement.
    pumpeFoerderhoehe = CalcHeadFromPressure(y, rho);
    return y;
  }
  if (getReadVersion() >= 3 &&
      (getSubType() == HZ_WOST_BEIMISCH || (getSubType() == HZ_WOST_BEIMISCH_ZWEI_KREISE && !niedertemperaturVorlauf)))
    return 0.0;
  const double d = CalcPressureFromHead(pumpeFoerderhoehe, rho);
  // A designed pump counts only if its curve reaches the required pressure in whole pascals. For a
  // required 15000.3, a curve value of 15000 is enough and is returned; 14990 gives 0.
  return defined && d > 0.0 && std::round(d) <= std::round(y) ? y : 0.0;
}

int16_t HzFlatstation::assignDimension() { return assignLargestConnectionDn(dimension); }

int32_t HzFlatstation::getDimensionText(CString& text) const { return dnText(dimension, text); }

// ---- the floor-heating manifold

int32_t HzFlatstation::getManifoldCircuitCount() const {
  // Here and in the manifold getters below, the station's own design values go before the data
  // set, and 0 means that neither has a value.
  if (auslegungswerte.anzahl > 0) return auslegungswerte.anzahl;
  return stationsDaten && stationsDaten->fbhKreise > 0 ? stationsDaten->fbhKreise : 0;
}

double HzFlatstation::getManifoldHeatRate() const {
  if (auslegungswerte.auslegungsleistung > 0.0) return auslegungswerte.auslegungsleistung;
  return stationsDaten && stationsDaten->fbhQ > 0.0 ? stationsDaten->fbhQ : 0.0;
}

// fbhMassenstrom is calculated by prepareCalculation for the manifold subtypes, so before that the
// method can return only a mass flow entered by design, or 0.
double HzFlatstation::getManifoldMassFlow() const {
  if (auslegungswerte.massenstrom > 0.0) return auslegungswerte.massenstrom;
  return stationsDaten && fbhMassenstrom > 0.0 ? fbhMassenstrom : 0.0;
}

double HzFlatstation::getManifoldPressureLoss() const {
  if (auslegungswerte.druckverlust > 0.0) return auslegungswerte.druckverlust;
  return stationsDaten && stationsDaten->fbhDp > 0.0 ? stationsDaten->fbhDp : 0.0;
}

double HzFlatstation::getManifoldWaterContent() const {
  // Both sources are in litres and the result is in cubic metres: 12 gives 0.012.
  if (auslegungswerte.reserve > 0.0) return auslegungswerte.reserve * 0.001;
  return stationsDaten && stationsDaten->fbhVol > 0.0 ? stationsDaten->fbhVol * 0.001 : 0.0;
}
