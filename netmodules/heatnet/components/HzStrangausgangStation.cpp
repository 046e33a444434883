// The sub-network outlet towards the balancing: its differential-pressure controller or
// balancing-valve table, the setting chosen for them, a fresh-water station's data set, curves and
// pump, its checks and the valve list's texts.
#include <algorithm>
#include <cmath>

#include <corebase/StringFormat.h>
#include <corebase/Translation.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/ValveHydraulics.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/CHzTwwGleichzeitigkeit.h"
#include "netmodel/HzPumpe.h"
#include "netmodel/HzStationCurves.h"
#include "netmodel/HzStrangausgang.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "heatnet/HzReportLevels.h"

namespace {

// Decides which regulating device a sub-network outlet has, which pressure that device holds and
// which kv and setting belong to it. The predicates for controller range, controller curves and
// balancing valve choose the branch in almost every later method. During the balancing,
// setDesignPressureDifference stores the pressure to be throttled and its kv, and checkArrangement
// turns these into kvEinstellung and einstellungIndex. The text methods only read those fields, so
// they depend on checkArrangement having run. The pump part designs on a copy of the outlet's pump
// fields and writes the result back.
const CHzTwwDaten& StationDefaults() {
  // The static object outlives the call, so the returned reference stays valid when there is no
  // configuration.
  static const CHzTwwDaten defaults;
  const CHzKonfiguration* c = GetHzKonfiguration();
  return c ? c->dhwSimultaneity.station : defaults;
}

// The balancing hands out pressures: a setting is chosen for the exact kv.
bool ExactKv() {
  const CHzKonfiguration* c = GetHzKonfiguration();
  return c && c->balancingInProgress != 0;
}

}  // namespace

bool HzStrangausgang::hasStation() const { return stationsDaten != nullptr; }

// The title is translated here, while the text must arrive already translated and formatted, since
// callers put numbers into it. The const_cast is needed because the report target takes a
// non-const component and the check itself is const.
void HzStrangausgang::report(ReportKind kind, ReportLevel level, const wchar_t* title, const CString& text,
                             bool merge) const {
  ReportTo(kind, level, TranslateModuleText(title), text,
           {.installation = GetHzCurrentAnlage(), .component = const_cast<HzStrangausgang*>(this)}, merge);
}

// ---- station data

void HzStrangausgang::setStationsDaten(std::unique_ptr<WOHNUNGSSTATION_DATEN> data) {
  // The member is replaced first because the name and the setting curves are derived from it. With
  // null the outlet keeps its previous name, and the curve builder still runs so that the curves
  // follow the data set.
  stationsDaten = std::move(data);
  if (stationsDaten) setName(stationsDaten->name);
  BuildStationSettingCurves(stationsDaten.get(), einstellKurven);
}

void HzStrangausgang::loadStationData() {
  // Data set and pump are dropped before the early exit, so an outlet that is no fresh-water
  // station, or has no id, does not keep values from an earlier load.
  setStationsDaten(nullptr);
  pumpe.removeAll();
  if (getSubType() != HZ_AUSGANG_FRISCHWASSERSTATION || getId().IsEmpty()) return;
  std::unique_ptr<WOHNUNGSSTATION_DATEN> data;
  // A faulty or foreign text leaves the station without pump.
  ReadStationElementData(getId(), kMaxWohnungsstationText, data, pumpe);
  // Handing the result over through the setter, even if it is null, keeps name and curves in step
  // with the data set.
  setStationsDaten(std::move(data));
}

// ---- controller and balancing valve

bool HzStrangausgang::hasDiffPressureControl() const {
  // An outlet without demand of its own has no controller. Outside the fresh-water station
  // dynamischesRegulierventil alone decides. A station without data set needs a positive wanted
  // pressure, its own or the configured one; with a data set it needs a controller range and no
  // pump, because pump and controller exclude each other here.
  if (!hasOwnDemand()) return false;
  if (getSubType() != HZ_AUSGANG_FRISCHWASSERSTATION) return dynamischesRegulierventil != 0;
  if (!stationsDaten) return fwsSollDifferenzdruck > 0.0 || StationDefaults().dpSecondary > 0.0;
  return HasStationControllerRange(stationsDaten.get()) && !hasPump();
}

// Asks only for curves in the data set, not for demand or subtype, so it can be true while
// hasDiffPressureControl is false. That is why the callers test both.
bool HzStrangausgang::isDiffPressureControlActive() const { return HasStationControllerCurves(stationsDaten.get()); }

// checkArrangement and getSettingText dereference stationsDaten after a true answer, so this must
// stay false without a data set.
bool HzStrangausgang::hasDiffPressureInfo() const { return HasStationBalancingValve(stationsDaten.get()); }

// The first positive value stays in slot 0 and later calls overwrite slot 1. Calls with 5000, 7000
// and 6000 leave 5000 and 6000.
void HzStrangausgang::setDiffPressureValue(double value) {
  if (benoetigterDifferenzdruck[0] > 0.0)
    benoetigterDifferenzdruck[1] = value;
  else
    benoetigterDifferenzdruck[0] = value;
}

// Gives the larger of the two stored pressures, or slot 0 alone if firstOnly is set. With 5000 and
// 6000 stored the answers are 6000 and 5000. Without a controller it is 0, whatever is stored.
double HzStrangausgang::getDiffPressureSetpoint(bool firstOnly) const {
  if (!hasDiffPressureControl() && !isDiffPressureControlActive()) return 0.0;
  if (firstOnly) return benoetigterDifferenzdruck[0];
  return benoetigterDifferenzdruck[0] > benoetigterDifferenzdruck[1] ? benoetigterDifferenzdruck[0]
                                                                     : benoetigterDifferenzdruck[1];
}

double HzStrangausgang::getDiffPressureLoss() const {
  if (!hasDiffPressureControl() && !isDiffPressureControlActive()) return 0.0;
  if (getSubType() != HZ_AUSGANG_FRISCHWASSERSTATION) {
    const CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
    // The share stored as settingLoss is taken out of the outlet's loss, and what remains is the
    // pressure to be held. A negative remainder counts as 0.
    const float v = static_cast<float>(r.getPressureLoss()) - r.settingLoss;
    return v > 0.0f ? v : 0.0;
  }
  if (stationsDaten) {
    const double lo = stationsDaten->hzDpSekMin, hi = stationsDaten->hzDpSekMax, wanted = fwsSollDifferenzdruck;
    double v = hi;
    // Limits that round to the same whole Pa are a fixed controller and give the upper limit.
    // Otherwise the wanted pressure is clamped: with 5000 to 30000 Pa, a wish of 3000 gives 5000,
    // 12000 stays, and 40000 gives 30000.
    if (std::floor(lo + 0.5) != std::floor(hi + 0.5)) v = lo > wanted ? lo : hi >= wanted ? wanted : hi;
    return v > 0.0 ? v : 0.0;
  }
  // Without a data set the outlet's own wish comes first, then the configured default, and last
  // the pressure stored by setDiffPressureValue.
  if (fwsSollDifferenzdruck > 0.0) return fwsSollDifferenzdruck;
  if (StationDefaults().dpSecondary > 0.0) return StationDefaults().dpSecondary;
  return getDiffPressureSetpoint(false);
}

void HzStrangausgang::setDesignPressureDifference(double pressure) {
  CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
  zusatzDruckverlust = pressure;
  // Flow and density come from the outlet's own result, so that must be calculated before this
  // call. The kv is kept twice: in kvZusatz for checkArrangement and in the result for the
  // pressure loss.
  kvZusatz = CalcKvFromPressureLoss(r.getVolumeFlow(), pressure, r.density);
  r.setKvEinstellung(kvZusatz);
}

// The order is throttled pressure, its kv, kv of the chosen setting. On false the array is left
// untouched.
bool HzStrangausgang::getKvValues(double values[3]) const {
  if (!hasDiffPressureControl() && !hasDiffPressureInfo() && !isDiffPressureControlActive()) return false;
  values[0] = zusatzDruckverlust;
  values[1] = kvZusatz;
  values[2] = kvEinstellung;
  return true;
}

bool HzStrangausgang::checkArrangement() {
  // Both results are cleared first, so an outlet without any device does not show the setting of
  // an earlier run.
  kvEinstellung = 0.0;
  einstellungIndex = -1;
  const bool exact = ExactKv();
  if (hasDiffPressureInfo()) {
    // Outside the balancing, or as long as kvZusatz is not positive, the huge 1e10 is requested in
    // place of a calculated kv. The index is kept because getSettingText later turns it into the
    // setting's name.
    einstellungIndex = ChooseBalancingValveSetting(*stationsDaten, exact && kvZusatz > 0.0 ? kvZusatz : 1e10);
    kvEinstellung = stationsDaten->strvSettings[einstellungIndex].wert;
    return true;
  }
  if (isDiffPressureControlActive()) {
    if (getSubType() != HZ_AUSGANG_FRISCHWASSERSTATION) return false;
    // With an empty first curve kvEinstellung stays 0, yet the outlet still counts as having a
    // device.
    if (!einstellKurven[0].isEmpty())
      kvEinstellung = GetControllerSettingKv(einstellKurven[0], einstellKurven[1], getDiffPressureLoss());
    return true;
  }
  if (!hasDiffPressureControl()) return false;
  if (getSubType() == HZ_AUSGANG_FRISCHWASSERSTATION) {
    // A station controller without curves has no table to choose from, so it takes the balancing's
    // kv directly and 0 at other times.
    kvEinstellung = exact && kvZusatz > 0.0 ? kvZusatz : 0.0;
    return true;
  }
  const CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
  const double set = getDiffPressureLoss();
  // The valve throttles what the held pressure leaves of the total. With a loss of 15000 and a
  // settingLoss of 3000, 12000 is held and the kv is calculated for 3000. The held pressure went
  // through a float, so max keeps a rounding difference from turning negative.
  kvEinstellung = CalcKvFromPressureLoss(r.getVolumeFlow(), std::max(r.getPressureLoss() - set, 0.0), r.density);
  // Both slots get the same value, so getDiffPressureSetpoint answers alike with and without
  // firstOnly.
  benoetigterDifferenzdruck[0] = benoetigterDifferenzdruck[1] = set;
  return true;
}

void HzStrangausgang::prepareArmaturTeilstrecken() {
  if (vxNetTeilstrecke* s = getTeilstrecke()) s->calculatePressureLoss();
}

// ---- the fresh-water station's pump

double HzStrangausgang::sectionDensity() const {
  const vxNetTeilstrecke* s = getTeilstrecke();
  return s ? s->getDruckverlustDaten().density : 0.0;
}

// An hourly flow: the pump methods divide it by 3600 before passing it on. Without a section it is
// 0.
double HzStrangausgang::sectionVolumeFlow() const {
  const vxNetTeilstrecke* s = getTeilstrecke();
  return s ? GetSectionVolumeFlow(s->getFlux(), sectionDensity()) : 0.0;
}

bool HzStrangausgang::hasPump() const { return getSubType() == HZ_AUSGANG_FRISCHWASSERSTATION && pumpe.hasPumpe(); }

// The operating point counts as fixed if the pump has a single stage, a curve was given (0 is a
// valid curve, negative means none) or a control curve was prescribed.
bool HzStrangausgang::hasOperatingSetting() const {
  const vxPumpe* p = pumpe.getPumpe();
  return hasPump() && p && (p->getStufen() == 1 || pumpeKennlinieVorgabe >= 0 || pumpeKennlinieVorgegeben == 1);
}

void HzStrangausgang::resetPumpSetting() {
  // A fixed setting is kept whole, including its head. Otherwise the design values return to
  // "none", and without a pump only the head is cleared.
  if (hasOperatingSetting()) return;
  if (pumpe.hasPumpe()) {
    pumpeKennlinie = -1;
    pumpeRegelArt = 0;
    pumpeSollwert = -1.0;
    pumpeKennlinieVorgegeben = 0;
  }
  pumpeFoerderhoehe = 0.0;
}

namespace {

// setPumpHead writes the same seven fields back, so both lists must change together. Note the
// similar names: pumpeKennlinieVorgegeben is the control-curve flag, pumpeKennlinieVorgabe the
// curve number.
HzPumpSetting SettingOf(const HzStrangausgang& o) {
  HzPumpSetting s;
  s.userControlCurve = o.pumpeKennlinieVorgegeben;
  s.controlMode = o.pumpeRegelArt;
  s.userSetpoint = o.pumpeVorgabeSollwert;
  s.designSetpoint = o.pumpeSollwert;
  s.userCurve = o.pumpeKennlinieVorgabe;
  s.designCurve = o.pumpeKennlinie;
  s.head = o.pumpeFoerderhoehe;
  return s;
}

}  // namespace

void HzStrangausgang::setPumpHead(double required) {
  const vxPumpe* p = pumpe.getPumpe();
  if (!hasPump() || !getTeilstrecke() || !p) return;
  const double rho = sectionDensity();
  HzPumpSetting s = SettingOf(*this);
  // The head belonging to the required pressure is entered before the design starts, so the
  // setting already carries it on entry.
  s.head = CalcHeadFromPressure(required, rho);
  // Every report of the station's pump is an error of level 1 that merges with its equals.
  DesignCataloguePump(*p, s, sectionVolumeFlow() / 3600.0, required, rho,
                      [this](ReportLevel level, const wchar_t* title, const CString& text, bool) {
                        report(kReportError, level, title, text, true);
                      });
  pumpeKennlinieVorgegeben = s.userControlCurve;
  pumpeRegelArt = s.controlMode;
  pumpeVorgabeSollwert = s.userSetpoint;
  pumpeSollwert = s.designSetpoint;
  pumpeKennlinieVorgabe = s.userCurve;
  pumpeKennlinie = s.designCurve;
  pumpeFoerderhoehe = s.head;
}

double HzStrangausgang::getPumpHead() const {
  const vxPumpe* p = pumpe.getPumpe();
  if (!hasPump() || !getTeilstrecke() || !p) return 0.0;
  const double rho = sectionDensity();
  const bool fixed = hasOperatingSetting();
  const double y = PumpPressureGain(*p, SettingOf(*this), fixed, sectionVolumeFlow() / 3600.0, rho);
  // Returns a pressure, not a head. The stored head follows the curve only for a fixed setting
  // with a positive gain; otherwise the one from setPumpHead stays.
  if (fixed && y > 0.0) pumpeFoerderhoehe = CalcHeadFromPressure(y, rho);
  return y;
}

// ---- checks and texts

void HzStrangausgang::selectArmatur() {
  const auto T = [](const wchar_t* text) { return TranslateModuleText(text); };
  if (getSubType() == HZ_AUSGANG_FRISCHWASSERSTATION) {
    if (GetHzNetKind() == 1) {
      report(kReportError, kHzLevelDesign, L"Fehlerhafte Nutzung",
             T(L"Der Einsatz einer dez. Frischwasserstation ist in K\u00e4lterodevuzeen nicht vorgesehen."), false);
    } else if (const vxNetTeilstrecke* s = getTeilstrecke()) {
      // The section's temperature is in Kelvin and the station's in degrees Celsius. Both are
      // rounded to whole degrees, so 333.45 K (60.3) against 59.8 compares 60 with 60 and reports
      // nothing.
      const double g = std::floor(s->getFlux().designSupplyTemperature - 273.15 + 0.5);
      const double r =
          std::floor((fwsVorlauftemperatur > 0.0 ? fwsVorlauftemperatur : StationDefaults().supplyTemperature) + 0.5);
      if (r > g)
        report(kReportError, kLevelFourth, L"Unterschreitung Vorlauftemperatur",
               T(L"Die Vorlauftemperatur vom Erzeuger ist kleiner als die ben\u00f6tigte Vorlauftemperatur dieser "
                 L"Frischwasserstation"),
               false);
      else if (r < g)
        report(kReportWarning, kLevelFourth, L"\u00dcberschreitung Vorlauftemperatur",
               T(L"Die Vorlauftemperatur vom Erzeuger ist gr\u00f6\u00dfer als die ben\u00f6tigte Vorlauftemperatur "
                 L"dieser Frischwasserstation"),
               false);
    }
  }
  const CHzKonfiguration* config = GetHzKonfiguration();
  if (!(hasDiffPressureControl() || isDiffPressureControlActive()) || !config || config->balanceAfterCalculation == 0)
    return;
  const double set = std::floor(getDiffPressureLoss() + 0.5);
  const double required = std::floor(getDiffPressureSetpoint(false) + 0.5);
  // Differences are judged in steps of 100 Pa. A held 10000 against a required 10040 gives 100 and
  // 100 and stays silent; 10060 gives 101 and is reported.
  if (required + 1000.0 < set || !(std::floor(required * 0.01 + 0.5) > std::floor(set * 0.01 + 0.5))) return;
  CString text =
      FormatText(T(L"Der Sollwert (%.f Pa) ist kleiner als der Druckverlust (%.2f Pa) im nachfolgenden Regelkreis."),
                 set, required);
  if (HasStationAdjustableControllerRange(stationsDaten.get()))
    text += L"\n" + FormatText(T(L"Stellen Sie den Differenzdruckregeler mindestens auf %.f Pa ein."),
                               std::floor(required / 1000.0 + 0.5) * 1000.0);
  report(kReportError, kLevelSecond, L"\u00dcberschreitung Soll-Differenzdruck", text, false);
}

bool HzStrangausgang::getSettingText(CString& text) const {
  if (hasDiffPressureControl() || isDiffPressureControlActive()) {
    text.Format(L"%.0f %s", getDiffPressureLoss(), vxTranslation::TranslateUnits(L"Pa").GetString());
    return true;
  }
  if (hasDiffPressureInfo()) {
    text = BalancingValveSettingName(*stationsDaten, einstellungIndex);
    return true;
  }
  return false;
}

bool HzStrangausgang::getArmaturDescription(CString& text) const {
  text.Empty();
  if (isDiffPressureControlActive() || hasDiffPressureControl()) {
    text = ControllerDescription(getDisplayName(), kvEinstellung, getDiffPressureLoss());
    return true;
  }
  if (hasDiffPressureInfo()) {
    text = BalancingValveDescription(getDisplayName());
    return true;
  }
  return false;
}

bool HzStrangausgang::getResultLine(CString& text) const {
  text.Empty();
  CString setting;
  if (isDiffPressureControlActive() || hasDiffPressureControl()) {
    // The answer needs no check, because the same predicates were true just before.
    getSettingText(setting);
    // With controller curves the throttled pressure comes from the balancing; otherwise it is the
    // share recorded in the outlet's own result.
    const double loss = isDiffPressureControlActive() ? zusatzDruckverlust : getOwnDruckverlustDaten().settingLoss;
    text = ControllerResultLine(getNumber(), getDiffPressureLoss(), loss, kvEinstellung, setting);
    return true;
  }
  if (hasDiffPressureInfo()) {
    getSettingText(setting);
    text =
        BalancingValveResultLine(getNumber(), zusatzDruckverlust, kvZusatz, kvEinstellung, setting, getDisplayName());
    return true;
  }
  return false;
}
