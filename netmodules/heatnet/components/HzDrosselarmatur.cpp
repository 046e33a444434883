// The throttle and thermostatic valve: kv(Soll) from the balancing, the catalogue search with the
// thermostatic-valve kv limit, the authority, the reports, texts and labels.
#include "netmodel/HzDrosselarmatur.h"

#include <cmath>
#include <typeinfo>

#include <afx/tchar.h>
#include <corebase/Translation.h>
#include <corebase/vxAttribute.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/LabelInfo.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxNetTecManager.h>
#include <vdiparts/HzArmaturContainer.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzNetLabel.h"
#include "heatnet/HzValveLimits.h"
#include "heatnet/ValveHydraulics.h"
#include "netmodel/HzDesignTemperatures.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "heatnet/HzReportLevels.h"

using namespace vxVDIArmaturen;

HzDrosselarmatur::HzDrosselarmatur(const CString& id) : HzKatalogArmatur(id, HZ_DROSSELARMATUR) {}

vxNetBauteil* HzDrosselarmatur::create(const CString& id) { return new (std::nothrow) HzDrosselarmatur(id); }

// The code returned here is used in three places: checkArrangement searches the catalogue with it,
// takeArmaturSelection accepts a choice only if its type equals it, and selectArmatur passes it on
// when no valve was found. A sub type outside the two cases counts as a variable resistance.
int HzDrosselarmatur::getValveType() const {
  switch (getSubType()) {
    case kThermostatventil: return AT_THKV;
    case kRuecklaufverschraubung: return AT_RUECKLAUFVERSCHRAUBUNG;
    default: return AT_VARIABLER_WIDERSTAND;
  }
}

// The authority starts at -1 because 0 would be a legitimate result; getAuthorityPercent and
// getResultLine take a negative value as "not calculated".
void HzDrosselarmatur::setDefaults() {
  dimension.reset();
  armatur.clear();
  throttlePressure = kvSoll = kvIst = circuitPressureLoss = 0.0;
  authority = -1.0;
  m_bypass = false;
  setSubType(kDrosselarmatur);
  setLinked(true);
}

// True only for a valve that lies in a section of the bypass kind while m_bypass is unset. A valve
// without a section gives false, so selectArmatur then skips the bypass reports.
bool HzDrosselarmatur::isBypassThrottleCase() const {
  const vxNetTeilstrecke* s = getTeilstrecke();
  return s && s->getKind() == kHzLineBypass && !m_bypass;
}

// Turns the fraction into whole percent, for example 0.357 into 36, and keeps -1 as the mark for a
// missing authority.
int HzDrosselarmatur::getAuthorityPercent() const {
  return authority < 0 ? -1 : static_cast<int>(std::lround(authority * 100.0));
}

// The text itself is discarded; the result only tells whether the element carries a non-empty DN
// attribute.
bool HzDrosselarmatur::readParameterValues() {
  CString value;
  return GetElementAttributeText(getId(), MakeNetKindKey(L"VX_HT_ELEMENT_DN"), value) && !value.IsEmpty();
}

CString HzDrosselarmatur::getLabelElementKey() const { return MakeNetKindKey(L"VX_HT_VALVE_HYDRAULIC_BALANCE"); }

// List and tables are static, so all valves share them and they are filled only while needsBuild()
// asks for it. The three kinds use the same rows and differ in title and sub type.
CLabelInfoArmaturList& HzDrosselarmatur::getLabelInfos() {
  static CLabelInfoArmaturList list;
  static HzLabelTables tables{list};
  if (tables.needsBuild()) {
    AddHzLabelTable(list, L"@Label-Element@Zonenregulierventil", HZ_DROSSELARMATUR, {kDrosselarmatur},
                    HzDrosselLabelRows());
    AddHzLabelTable(list, L"@Label-Element@Thermostatventil", HZ_DROSSELARMATUR, {kThermostatventil},
                    HzDrosselLabelRows());
    AddHzLabelTable(list, L"@Label-Element@Rücklaufverschraubung", HZ_DROSSELARMATUR, {kRuecklaufverschraubung},
                    HzDrosselLabelRows());
  }
  return list;
}

bool HzDrosselarmatur::fillLabelAttribute(vxAttribute& attribute) {
  PrepareHzLabelAttribute(*this, attribute);
  // With a valve chosen the label shows the kv it reaches, otherwise the kv that is being sought.
  // Attributes not handled here go on to the base class.
  if (fillArmaturLabel(attribute, hasArmatur() ? kvIst : kvSoll, 1)) return true;
  return vxNetBauteil::fillLabelAttribute(attribute);
}

bool HzDrosselarmatur::getArmaturDescription(CString& text) const {
  text = describeArmatur(L"ohne Ventil");
  return true;
}

bool HzDrosselarmatur::getResultLine(CString& text) const {
  const vxArmatur* a = getKatalogArmatur();
  // The exclamation mark needs a catalogue valve whose range misses kvSoll. Without a valve there
  // is no range to miss and the column stays blank.
  const CString marker = a && !RnArmaturContainer::isInKvRange(a, kvSoll) ? L"!" : L" ";
  CString setting;
  getSettingText(setting);
  const CString description = shortArmaturText();
  const CString m3h = HzUnit(L"m³/h"), pa = HzUnit(L"Pa");
  // Throttles and return fittings get the shorter line, since authority, cone pressure and Xp are
  // worked out for thermostatic valves only.
  if (getSubType() != kThermostatventil) {
    text.Format(L"%6ld  %6.0f %s  %s%6.3f %s  %6.3f %s  %-20s%-80s", static_cast<long>(getNumber()), throttlePressure,
                pa.GetString(), marker.GetString(), kvSoll, m3h.GetString(), kvIst, m3h.GetString(),
                setting.GetString(), description.GetString());
    return true;
  }
  const CHzKonfiguration* c = GetHzKonfiguration();
  const int mode = c ? c->thkvMode : 0;
  CString authorityText = L"   -   ";
  const int percent = getAuthorityPercent();
  if (percent >= 0) {
    CString mark = L" ";
    // Mode 3 checks against the limits for the real authority, the other modes except 1 against
    // the general ones. The limits are rounded to whole percent like the value itself: 0.298
    // against a minimum of 0.30 compares 30 with 30 and gets no mark.
    if (c && mode != 1) {
      const bool real = mode == 3;
      const long lo = std::lround((real ? c->thkvRealAuthorityMin : c->thkvAuthorityMin) * 100.0);
      const long hi = std::lround((real ? c->thkvRealAuthorityMax : c->thkvAuthorityMax) * 100.0);
      if (percent < lo || percent > hi) mark = L"!";
    } else if (mode == 1) {
      mark.Empty();
    }
    authorityText.Format(L"%6d %s%s", percent, HzUnit(L"%").GetString(), mark.GetString());
  }
  CString cone = L"    -    ";
  const auto* thkv = dynamic_cast<const vxArmaturTHKV*>(a);
  if (thkv) {
    // Mode 3 shows the loss of the fully open valve, calculated from its largest kv; the other
    // modes show the pressure to be throttled. Only modes 0 and 1 are held against the configured
    // pressure range.
    const double dp = mode == 3 ? CalcPressureLossFromKv(volumeFlow(), thkv->getKvMax(), density()) : throttlePressure;
    const bool outside = c && (mode == 0 || mode == 1) && (dp < c->thkvDpMin || dp > c->thkvDpMax);
    cone.Format(L"%6.0f %s%s", dp, pa.GetString(), outside ? L"!" : L"");
  }
  text.Format(L"%6ld  %s  %6.0f %s    %s   %6.3f %s%s  %6.3f %s   %g %s   %-20s %-80s", static_cast<long>(getNumber()),
              authorityText.GetString(), throttlePressure, pa.GetString(), cone.GetString(), kvSoll, m3h.GetString(),
              marker.GetString(), kvIst, m3h.GetString(), thkv ? thkv->getXp() : 0.0, HzUnit(L"K").GetString(),
              setting.GetString(), description.GetString());
  return true;
}

// Enters the throttle pressure from the balancing. kvSoll is derived from the flow and density
// valid at this moment, so these must be set beforehand, and a later change of flow does not
// update it by itself.
void HzDrosselarmatur::setDesignPressureDifference(double pressure) {
  throttlePressure = pressure;
  kvSoll = CalcKvFromPressureLoss(volumeFlow(), pressure, density());
  getOwnDruckverlustDaten().setKvEinstellung(kvSoll);
}

// The value is the pressure loss of the circuit, which checkArrangement needs for the thermostatic
// valve's kv and for the authority. The second argument has no effect.
void HzDrosselarmatur::setPresetValue(double value, int) { circuitPressureLoss = value; }

// The pointer must refer to an ArmaturSelection, as the cast cannot check it. Setting nLokal to 1
// makes checkArrangement keep this valve and look only for its setting. An id text without a
// number becomes 0, which leads to the search through the catalogue instead.
bool HzDrosselarmatur::takeArmaturSelection(void* selection) {
  const auto* sel = static_cast<const ArmaturSelection*>(selection);
  if (!sel || sel->nTyp != getValveType()) return false;
  armatur.nId = _wtoi(sel->sId);
  armatur.nLokal = 1;
  return true;
}

bool HzDrosselarmatur::setTecData(vxNetTecData* tecData) {
  vxNetBauteil::setTecData(tecData);
  armatur.clear();
  dimension.reset();
  // The plain throttle is set first, so missing data or an unknown code leaves a valid kind
  // behind.
  setSubType(kDrosselarmatur);
  if (!tecData) return true;
  CString kind = tecData->getSubtypeText();
  // A row tagged #STP overrides the sub type text. The loop does not stop at a match, so the last
  // such row wins.
  for (int i = 0; i < tecData->getRowCount(); ++i)
    if (const vxTecRow* row = tecData->getRow(i); row && row->getTag().Left(4).CompareNoCase(L"#STP") == 0)
      kind = row->getRawValue();
  kind.Trim();
  if (kind.CompareNoCase(L"THKV") == 0) setSubType(kThermostatventil);
  if (kind.CompareNoCase(L"RLV") == 0) setSubType(kRuecklaufverschraubung);
  return true;
}

// Finds valve and setting in a fixed order: clear old results, fix the nominal width, form the
// target kv, search, read kv(Ist), work out the authority. It reads kvSoll, throttlePressure and
// circuitPressureLoss, so setDesignPressureDifference and setPresetValue must come before it when
// their values are to count. prepareCalculation, selectArmatur and getResultLine use what it
// leaves behind.
bool HzDrosselarmatur::checkArrangement() {
  const CHzKonfiguration* config = GetHzKonfiguration();
  const bool balancing = config && config->balancingInProgress;
  const int mode = config ? config->thkvMode : 0;
  authority = -1.0;
  kvIst = 0.0;
  // If the search finds no setting, the -1 stays and selectArmatur reports it.
  armatur.nEinstellung = armatur.nTyp = -1;
  const bool dnFixed = getGivenNennweite() != 0;
  armatur.nDN = dnFixed ? getGivenNennweite() : getOwnDruckverlustDaten().DN;
  dropUnknownArmatur();
  const double V = volumeFlow(), rho = density();
  // Outside the balancing, or without a kvSoll, the search aims at the open valve.
  double target = balancing && kvSoll > 0.0 ? kvSoll : kHzKvOffen;
  if (getSubType() == kDrosselarmatur) {
    // A throttle has to cause at least the configured minimum loss, which puts an upper bound on
    // its kv. With a target of 2.0, a bound of 1.5 lowers it to 1.5, while a bound of 3.0 changes
    // nothing. The test against 1e-10 keeps a bound of zero from closing the target.
    const double kvMin = CalcKvFromPressureLoss(V, config ? config->minLossBalancingValve : 0.0, rho);
    if (kvMin > 1e-10 && kvMin < target) target = kvMin;
  }
  const bool flag = isBypassThrottleCase();
  const int type = getValveType();
  HzArmaturContainer& c = Katalog();
  // Kept as a function because the catalogue valve is looked up anew at each call: before the
  // search it tells about the valve chosen earlier, after it about the one just found.
  auto isLimiter = [&] { return dynamic_cast<const vxArmaturTHKVDFR*>(getKatalogArmatur()) != nullptr; };
  // A locally chosen valve keeps its id and gets only a setting, by flow if it limits the flow and
  // by kv otherwise. The global branches below pick the valve as well.
  if (armatur.nId > 0 && armatur.nLokal == 1) {
    if (isLimiter())
      c.findLocalTHKVDurchflussregler(V, armatur, dnFixed);
    else
      c.findArmaturenEinstellung(target, type, flag, armatur);
  } else if (getSubType() != kThermostatventil) {
    c.findGlobalVariablenWiderstand(target, type, armatur, false, flag);
  } else if (c.bHasGlobalTHKVType(typeid(vxArmaturTHKVDFR))) {
    c.findGlobalTHKVDurchflussregler(V, armatur, dnFixed);
  } else {
    const double kvTHKV = CalcHzThermostaticValveKv(V, rho, circuitPressureLoss, throttlePressure);
    const bool open = !(mode == 3 || balancing);
    // The calculated kv may only lower the target, and not in mode 3. The next step can cancel
    // this: with valveSettingMode 0 the target goes back to open, while kvTHKV still reaches the
    // search as its own argument.
    if (mode != 3 && kvTHKV <= target) target = kvTHKV;
    if (config && config->valveSettingMode == 0) target = kHzKvOffen;
    FindHzThermostaticBody(target, kvTHKV, open, armatur);
  }
  // A flow limiter has no fixed kv per setting. During the balancing it is taken to meet kvSoll
  // exactly; otherwise its kv is determined at the present flow.
  if (isLimiter()) {
    if (balancing)
      kvIst = kvSoll;
    else
      c.getKvMaxDFR(armatur, V, rho, kvIst);
  } else {
    c.getKvIst(armatur, kvIst);
  }
  if (getSubType() == kThermostatventil)
    if (const auto* thkv = dynamic_cast<const vxArmaturTHKV*>(getKatalogArmatur())) {
      // The valve's loss is taken at kvSoll. A loss of 4,000 Pa in a circuit of 6,000 Pa is passed
      // on as 4,000 of 10,000, an authority of 0.4. Mode 3 replaces the first figure by the loss
      // at the largest kv. Without a thermostatic catalogue valve the authority stays at -1.
      const double dpValve = CalcPressureLossFromKv(V, kvSoll, rho);
      if (mode == 3)
        authority =
            CalcHzValveAuthority(CalcPressureLossFromKv(V, thkv->getKvMax(), rho), circuitPressureLoss + dpValve);
      else
        authority = CalcHzValveAuthority(dpValve, dpValve + circuitPressureLoss);
    }
  return true;
}

void HzDrosselarmatur::prepareCalculation(vxNetTeilstrecke*) {
  const CHzKonfiguration* config = GetHzKonfiguration();
  CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
  r.clearResults();
  // While balancing runs, the network is calculated with the wanted kv, afterwards with the kv the
  // valve really reaches. A kvSoll of practically zero counts as not set.
  r.setKvEinstellung(config && config->balancingInProgress && kvSoll > 0.00001 ? kvSoll : kvIst);
}

// The valve's id and its local mark are kept, so a manual choice survives a new calculation; size,
// setting and results have to be found again. setDefaults, by contrast, drops the valve too.
void HzDrosselarmatur::resetCalculation() {
  vxNetBauteil::resetCalculation();
  armatur.nDN = 0;
  armatur.nEinstellung = armatur.nTyp = -1;
  throttlePressure = kvSoll = kvIst = circuitPressureLoss = 0.0;
  authority = -1.0;
  m_bypass = false;
}

// A negative code from the neighbours is passed on as failure. On success the DN of the valve's
// own record is returned, not the result of the call.
int16_t HzDrosselarmatur::assignDimension() {
  const int16_t result = assignDimensionFromNeighbours();
  if (result < 0) return result;
  return getOwnDruckverlustDaten().DN;
}

// Turns the results of checkArrangement into reports and assigns no valve, setting or kv itself.
// The order matters: a missing valve or setting ends the method, as the kv comparisons further
// down would mean nothing without them.
void HzDrosselarmatur::selectArmatur() {
  const vxArmatur* a = getKatalogArmatur();
  const double V = volumeFlow(), rho = density();
  if (a) CheckVdi3805Limits(this, GetOwnerFluidTemperature(this), getOwnDruckverlustDaten().getPressureLoss(), a);
  const CString m3h = HzUnit(L"m³/h"), pa = HzUnit(L"Pa");
  const wchar_t* unsuitable = L"Ungeeignete Ventilauswahl";
  if (armatur.nId < 1 || armatur.nDN < 1) {
    reportNoValveFound(getValveType());
    return;
  }
  if (armatur.nEinstellung < 0) {
    report(kReportError, kLevelFifth, unsuitable,
           TranslateModuleText(L"Zu dieser Armatur konnte keine passende Einstellung gefunden werden!"));
    return;
  }
  // Comparing at three decimals, as printed, avoids reports whose two figures look the same:
  // 0.6304 and 0.6301 are both 0.630.
  const double soll3 = HzRoundTo(kvSoll, 3), ist3 = HzRoundTo(kvIst, 3);
  CString text;
  if (isBypassThrottleCase()) {
    // In the bypass a kv that is too large is the error, since the valve then throttles too
    // little: 0.500 wanted and 0.630 reached is reported.
    if (soll3 > 0 && ist3 > soll3) {
      text.Format(TranslateModuleText(L"Der gesuchte kv(Soll) = %.3f, kv(Ist) = %.3f %s kann nicht erreicht werden."),
                  kvSoll, kvIst, m3h.GetString());
      report(kReportError, kLevelSixth, L"Kv(soll)-Wert nicht erreichbar",
             text + L"\n" + TranslateModuleText(L"Es muss eine weniger durchlässigere Armatur ausgewählt werden."));
      return;
    }
    // Larger values have already returned above, so this is the case where the wanted kv is met
    // exactly, but at the valve's smallest setting, with no room left to throttle further.
    if (a && soll3 > 0 && HzRoundTo(kvIst, 5) == HzRoundTo(a->getKvMin(), 5) && ist3 >= soll3) {
      text.Format(
          TranslateModuleText(L"Der gefundene kv(Ist) = %.3f %s entspricht dem der kleinsten Einstellung kv(Min)."),
          kvIst, m3h.GetString());
      report(
          kReportWarning, kLevelFifth, L"Gewährleistung Regelbarkeit",
          text + L"\n" +
              TranslateModuleText(L"Empfehlung: Zur sicheren Einregulierung der Vorlauftemperatur sollte eine Armatur "
                                  L"mit noch kleinerem kv(Min) gewählt werden."));
      return;
    }
    // The valve may be up to half again too small before the warning comes: a largest kv of 4.0
    // gives 6.0, so a kvSoll of 6.3 is reported and 5.8 is not.
    if (a && HzRoundTo(a->getKvMax() * 1.5, 3) < soll3) {
      // The valve's largest kv, not the setting's.
      text.Format(
          TranslateModuleText(L"Das eingesetzte Drosselventil drosselt wesentlich mehr als erforderlich.\nkv(Soll) "
                              L"= %.3f, kv(Max) = %.3f %s)."),
          kvSoll, a->getKvMax(), m3h.GetString());
      report(
          kReportWarning, kHzLevelRegulation, L"Gewährleistung Regelbarkeit",
          text + L"\n" +
              TranslateModuleText(
                  L"Empfehlung: Zur besseren Vordrosselung sollte ein Ventil mit kv(Max) > kv(Soll) gewählt werden."));
      return;
    }
  }
  // Thermostatic valves are dealt with completely in this block and do not reach the kv(Ist)
  // comparison at the end.
  if (getSubType() == kThermostatventil) {
    if (const auto* limiter = dynamic_cast<const vxArmaturTHKVDFR*>(a)) {
      // A limiter is judged by flow, with ten percent tolerance. For a smallest setting of 0.12
      // m³/h, a flow of 0.10 gives 0.11 and is reported, while 0.11 gives 0.12 after rounding and
      // passes.
      if (V > 0.001 && HzRoundTo(limiter->getFlowRateMin(), 2) > HzRoundTo(V * 1.1, 2)) {
        text.Format(
            TranslateModuleText(L"Die gefundene Einstellung (%.3f %s) unterschreitet den kleinsten Einstellwert "
                                L"(%.3f %s).\nEs sollte eine Armatur mit passendem Einstellbereich eingesetzt "
                                L"werden."),
            V, m3h.GetString(), limiter->getFlowRateMin(), m3h.GetString());
        report(kReportError, kHzLevelDesign, unsuitable, text);
      }
      return;
    }
    if (!RnArmaturContainer::isInKvRange(a, kvSoll)) {
      text.Format(
          L"%s\n%s = %.3f %s\n%s = %.3f ... %.3f %s",
          TranslateModuleText(L"Der gesuchte kv-Wert liegt außerhalb des Einstellbereichs der Armatur:").GetString(),
          TranslateModuleText(L"kv(Soll)").GetString(), kvSoll, m3h.GetString(),
          TranslateModuleText(L"kv(Armatur)").GetString(), a->getKvMin(), a->getKvMax(), m3h.GetString());
      report(kReportWarning, kLevelSecond, unsuitable, text);
    }
    const CHzKonfiguration* config = GetHzKonfiguration();
    // A limit of 0, also the value without a configuration, switches the noise check off. The loss
    // is calculated from kvSoll, not from kv(Ist), and this warning can follow the one about the
    // kv range.
    const double limit = config ? config->maxThermostaticValveLoss : 0.0;
    const double loss = CalcPressureLossFromKv(V, kvSoll, rho);
    if (limit > 0.01 && std::round(limit) < loss) {
      text.Format(TranslateModuleText(L"Die Druckdifferenz über dem Thermostatventil überschreitet den zulässigen Wert "
                                      L"von %.0f %s. Aktueller Wert %.0f %s."),
                  limit, pa.GetString(), loss, pa.GetString());
      for (const wchar_t* remedy :
           {L"Abhilfe 1: Z.B. Einsatz von geeigneten Differenzdruckreglern/ Strangregulierventilen.",
            L"Abhilfe 2: Z.B. Einsatz von durchlässigeren Thermostatventilen",
            L"Abhilfe 3: Z.B. Grenze für den Druckverlust über Thermostatventile in der Konfiguration anpassen (Max. "
            L"Druckverlust HK-Thermostatventile).",
            L"Abhilfe 4: Z.B. Verringerung des Rohrreibungsdruckgefälles."})
        text += L"\n" + TranslateModuleText(remedy);
      report(kReportWarning, kLevelFirst, L"Mögliches Strömungsrauschen", text);
    }
    return;
  }
  // Reached by throttles and return fittings, including a bypass valve for which none of the three
  // cases above applied. Here too small a kv is the error.
  if (soll3 > ist3) {
    text.Format(TranslateModuleText(L"Der gesuchte kv(Soll) %.3f %s (kv(Ist) %.3f %s) kann nicht erreicht werden. Es "
                                    L"müßte eine durchlässigere Armatur gewählt werden."),
                kvSoll, m3h.GetString(), kvIst, m3h.GetString());
    report(kReportError, kLevelSixth, unsuitable, text);
  }
}
