// The radiator's valves: design of the thermostatic valve with return screw fitting or of the
// single-pipe fitting, presetting, authority, checks and the valve-list texts.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include <afx/tchar.h>

#include <netframework/CurrentReports.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>
#include <vdiparts/HzArmaturContainer.h>

#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzValveLimits.h"
#include "netmodel/HzDesignTemperatures.h"
#include "heatnet/ValveHydraulics.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzHeizkoerper.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "heatnet/HzReportLevels.h"

using namespace vxVDIArmaturen;

namespace {

// A kv far above that of a real valve: a search for it ends at the most open setting.
constexpr double kOpen = 1e10;
const wchar_t* const kUnsuitable = L"Ungeeignete Ventilauswahl";

// The initial values apply when no configuration exists. Pressures are in Pa and authorities are
// fractions of 1.
struct Settings {
  int designMode = 0;  // thermostatic-valve design mode 0 to 3
  int location = 0;    // balancing at 0 the thermostatic valve, 1 the return fitting, 2 both
  bool preset = true;
  bool balancing = true;
  int dpMin = 1000, dpMax = 20000;
  double authMin = 0.3, authMax = 0.7, realAuthMin = 0.3, realAuthMax = 0.7;
  double noiseMax = 25000;
  int singlePipeDeviation = 5;
};

// Reads the configuration anew on each call, so the design and the later checks agree only if it
// stays unchanged between them.
Settings ReadSettings() {
  Settings s;
  if (const CHzKonfiguration* c = GetHzKonfiguration()) {
    s.designMode = c->thkvMode;
    s.location = c->GetReturnValveMode();
    s.preset = c->valveSettingMode != 0;
    s.balancing = c->balanceAfterCalculation != 0;
    s.dpMin = c->thkvDpMin;
    s.dpMax = c->thkvDpMax;
    s.authMin = c->thkvAuthorityMin;
    s.authMax = c->thkvAuthorityMax;
    s.realAuthMin = c->thkvRealAuthorityMin;
    s.realAuthMax = c->thkvRealAuthorityMax;
    s.noiseMax = c->maxThermostaticValveLoss;
    s.singlePipeDeviation = c->maxSinglePipeDeviation;
  }
  return s;
}

HzArmaturContainer& Valves() { return HzArmaturContainer::instance(); }

// Puts kv values on the three decimals they are printed with, so 0.7296 and 0.7304 both count as
// 0.730.
double Round3(double x) { return std::round(x * 1000.0) / 1000.0; }

// The DN of the radiator's valves and the user's choice dropped when the catalogue lost it.
void Prepare(ARMATUR& a, int dn) {
  // The DN is set before the lookup below, and the old setting is dropped so that a failed search
  // shows as -1.
  a.nDN = dn;
  a.nEinstellung = -1;
  if (a.nId > 0 && !Valves().getArmatur(a)) {
    a.nId = 0;
    a.nLokal = 0;
    a.nTyp = -1;
  }
}

// nLokal 1 marks the user's own choice, as takeArmaturSelection sets it. The design then keeps the
// body and searches only its setting.
bool Chosen(const ARMATUR& a) { return a.nId > 0 && a.nLokal == 1; }
bool Found(const ARMATUR& a) { return a.nId > 0 && a.nDN > 0; }

// The preselection's valve of the kind set by kv; when nothing is preselected, the catalogue's
// default model's (`byDefault` set).
bool FindByKv(double kv, int typ, ARMATUR& ref, bool nearest, bool& byDefault) {
  HzArmaturContainer& c = Valves();
  byDefault = false;
  const vxArmaturenModell* m = HzNothingPreselected() ? HzDefaultValveModel(typ) : nullptr;
  // Also the way taken when nothing is preselected and the catalogue names no default model for
  // this kind.
  if (!m) return c.findGlobalVariablenWiderstand(kv, typ, ref, nearest, false);
  byDefault = true;
  // The model's first body stands for the model in the search. nLokal 0 keeps the result from
  // being taken for the user's choice in the next design.
  ref.nId = m->getArmaturAt(0)->getId();
  ref.nLokal = 0;
  return c.findArmaturenEinstellung(kv, typ, nearest, ref);
}

}  // namespace

// Sets the pressure the valves have to throttle and the kv that does it at the radiator's flow, so
// it must run before designValves for that value to count. By the definition of kv, 0.1 m³/h of
// water at 10000 Pa needs about 0.316 m³/h.
void HzHeizkoerper::setDesignPressureDifference(double value) {
  throttlePressure = value;
  const CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
  kvRequired = CalcKvFromPressureLoss(getVolumeFlow(), value, r.density);
  getOwnDruckverlustDaten().setKvEinstellung(kvRequired);
}

void HzHeizkoerper::prepareArmaturTeilstrecken() {
  if (vxNetTeilstrecke* s = getTeilstrecke()) s->calculatePressureLoss();
}

// Clears the earlier results before the early returns, so a radiator without valves or with an
// active pump keeps kvTotal at 0, which getBuiltThrottle reads as nothing built in. Authority -1
// means that none could be worked out.
bool HzHeizkoerper::designValves() {
  kvThermostatic = kvReturn = kvTotal = 0;
  bodyChoice = HzBodyChoice::kNone;
  defaultValves = 0;
  if (!hasValves()) return true;
  clearSelectionResults();
  authority = -1.0;
  if (hasActivePump()) return true;
  return designHeating.singlePipe ? designSinglePipeValves() : designTwoPipeValves();
}

// The thermostatic and return valve of a two-pipe radiator, chosen and preset.
bool HzHeizkoerper::designTwoPipeValves() {
  // One valve is opened first and its kv taken out of kvRequired; the other is then set for the
  // rest. `location` decides which one throttles. The settings may then be refined as a pair, and
  // authority and the kv values as built come last, since they need the final bodies and settings.
  const Settings s = ReadSettings();
  HzArmaturContainer& c = Valves();
  ARMATUR& thkv = getThermostaticValve();
  ARMATUR& rlv = getReturnValve();
  const bool R = design().valveMode & HkDesignValues::kReturnFitting;
  // With a flow limiter in the preselection, the automatic choice goes for limiters, which are
  // sized by flow and not by kv.
  const bool D = c.bHasGlobalTHKVType(typeid(vxArmaturTHKVDFR));
  // A DN given by the user goes before the calculated one.
  const int dn = (getGivenNennweite() != 0 ? getGivenNennweite() : dimension.DN);
  Prepare(thkv, dn);
  Prepare(rlv, dn);
  const double Q = getVolumeFlow();
  const double rho = getOwnDruckverlustDaten().density;
  const bool dnFixed = getGivenNennweite() != 0;
  const int m = s.location;
  // Looks the valve up at the moment of the call, because the searches below can put another body
  // into the reference.
  auto isLimiter = [&](const ARMATUR& a) { return dynamic_cast<const vxArmaturTHKVDFR*>(c.getArmatur(a)) != nullptr; };

  // The thermostatic valve for the target h (1e10: most open); the flag of the preselection search.
  auto chooseThermostatic = [&](double h, bool flag, bool userOpen) {
    // The user's body stays; only its setting is looked for, by flow for a limiter and by kv
    // otherwise.
    if (Chosen(thkv)) {
      if (isLimiter(thkv))
        c.findLocalTHKVDurchflussregler(Q, thkv, dnFixed);
      else
        c.findArmaturenEinstellung(userOpen ? kOpen : h, AT_THKV, false, thkv);
      return;
    }
    if (D) {
      c.findGlobalTHKVDurchflussregler(Q, thkv, dnFixed);
      return;
    }
    const double v = CalcHzThermostaticValveKv(Q, rho, circuitPressureLoss, throttlePressure);
    // The smaller of target and design-rule kv wins, except in mode 3. A target of 0.8 with a rule
    // value of 0.5 is searched as 0.5, and an open target becomes the rule value itself.
    if (s.designMode != 3 && v <= h) h = v;
    // Has to follow the cap above: without balancing the valve is asked for fully open, whatever
    // the rule says.
    if (!s.balancing) h = kOpen;
    thkv.nDN = dn;
    bool byDefault = false;
    FindHzThermostaticBody(h, v, flag, thkv, Q, rho, &bodyChoice, &byDefault);
    // The bit is set only when a body was really found, since reportDefaultValves counts the
    // radiators by it.
    if (byDefault && thkv.nId > 0) defaultValves |= kDefaultThermostatic;
  };
  auto chooseReturn = [&](double kv, bool nearest) {
    bool byDefault = false;
    FindByKv(kv, AT_RUECKLAUFVERSCHRAUBUNG, rlv, nearest, byDefault);
    if (byDefault && rlv.nId > 0) defaultValves |= kDefaultReturn;
  };

  // The thermostatic valve does the throttling here. A radiator without return fitting comes this
  // way whatever the location says, having no second valve to balance with.
  if (m == 0 || m == 2 || !R) {
    kvThermostaticTarget = kvRequired;
    kvReturnTarget = 0;
    // The return fitting is settled first and fully open, because its kv is needed for the
    // thermostatic valve's target.
    if (Chosen(rlv))
      c.findArmaturenEinstellung(kOpen, AT_RUECKLAUFVERSCHRAUBUNG, false, rlv);
    else if (R)
      chooseReturn(kOpen, true);
    else
      c.findGlobalVariablenWiderstand(kOpen, AT_RUECKLAUFVERSCHRAUBUNG, rlv, true, false);
    if (const vxArmatur* a = c.getArmatur(rlv); a && R) {
      // Valves in series add up as 1/kv² = 1/a² + 1/b², solved here for the thermostatic valve.
      // With t = 2.0 and u = 1.2 the target is 2.4 / sqrt(4 - 1.44) = 1.5.
      const double t = a->getKvMax(), u = kvRequired;
      // If the open fitting's kv isn't above the required one, the root would be zero or of a
      // negative number; the target then stays at kvRequired.
      if (t > 1e-10 && t - u > 1e-10) {
        kvThermostaticTarget = t * u / std::sqrt(t * t - u * u);
        kvReturnTarget = t;
      }
    }
    // A target of 0 is no pressure to throttle (the kv rule gives 0 for 0 Pa): the valve is
    // designed as if open, within the design rule's kv, not at its most closed setting.
    chooseThermostatic(s.preset && kvThermostaticTarget > 1e-10 ? kvThermostaticTarget : kOpen,
                       s.designMode != 3 && !s.preset, false);
  } else {
    // The mirrored case: the thermostatic valve is opened as far as the design rule lets it, and
    // the return fitting throttles the rest.
    kvReturnTarget = kvRequired;
    kvThermostaticTarget = 0;
    chooseThermostatic(kOpen, true, true);
    if (const vxArmatur* a = c.getArmatur(thkv)) {
      // The remainder is worked out from the kv the valve really reaches: a limiter's kv at this
      // flow, or that of the setting found. The catalogue maximum is just the starting value.
      double u = a->getKvMax();
      if (isLimiter(thkv))
        c.getKvMaxDFR(thkv, Q, rho, u);
      else if (double ist = 0; c.getKvIst(thkv, ist))
        u = ist;
      // The same series rule, solved for the return fitting: u = 1.5 and a required 1.2 give 1.8 /
      // sqrt(2.25 - 1.44) = 2.0.
      if (u > 1e-10 && u - kvRequired > 1e-10) {
        kvReturnTarget = u * kvRequired / std::sqrt(u * u - kvRequired * kvRequired);
        kvThermostaticTarget = u;
      }
    }
    // Without presetting, or with a target of 0, the fitting is left open. The next line does the
    // same when balancing is off.
    double h = s.preset && kvReturnTarget > 1e-10 ? kvReturnTarget : kOpen;
    if (!s.balancing) h = kOpen;
    if (Chosen(rlv)) {
      c.findArmaturenEinstellung(h, AT_RUECKLAUFVERSCHRAUBUNG, false, rlv);
    } else {
      rlv.nDN = dn;
      chooseReturn(h, false);
    }
  }

  // Both valves' settings searched together for the pair nearest above kvRequired.
  if (R && m == 2 && s.preset && s.balancing && Found(thkv) && Found(rlv) && !isLimiter(thkv)) {
    // The searches above treated the valves one after the other, and their steps may miss the
    // required total. Limiters are kept out, since their setting follows the flow.
    const vxArmatur* a = c.getArmatur(thkv);
    const vxArmatur* b = c.getArmatur(rlv);
    const int na = RnArmaturContainer::getSettingCount(a), nb = RnArmaturContainer::getSettingCount(b);
    // Higher indices are more open. Outside mode 3 a thermostatic valve is not closed below the
    // setting found above, so the pair search can't undo the design rule.
    const int fromA =
        s.designMode != 3 && dynamic_cast<const vxArmaturTHKV*>(a) && thkv.nEinstellung >= 0 ? thkv.nEinstellung : 0;
    // The same lower bound for the return fitting, but only where it is itself of the thermostatic
    // type.
    const int fromB =
        s.designMode != 3 && dynamic_cast<const vxArmaturTHKV*>(b) && rlv.nEinstellung >= 0 ? rlv.nEinstellung : 0;
    const double want = Round3(kvRequired);
    int bestI = -1, bestJ = -1;
    double bestD = 0;
    for (int i = na - 1; i >= fromA; --i)
      for (int j = nb - 1; j >= fromB; --j) {
        // Both sides are compared on three decimals, so a pair isn't lost over a difference that
        // no printed value would show.
        const double k = Round3(RnArmaturContainer::_kvSerie(RnArmaturContainer::getSettingKv(a, i),
                                                             RnArmaturContainer::getSettingKv(b, j)));
        // A pair below the required kv would throttle too much and starve the radiator. For 0.500,
        // totals of 0.480, 0.520 and 0.600 lead to 0.520.
        if (k < want) continue;
        const double d = std::fabs(k - kvRequired);
        // The strict comparison keeps the first of equally good pairs, which is the one with the
        // more open thermostatic valve, as i runs downwards.
        if (bestI < 0 || d < bestD) {
          bestD = d;
          bestI = i;
          bestJ = j;
        }
      }
    // When no pair reaches the required kv, the settings from the separate searches stand.
    if (bestI >= 0) {
      thkv.nEinstellung = bestI;
      rlv.nEinstellung = bestJ;
    }
  }

  // Authority belongs to the valve that regulates: the thermostatic one, or a return fitting of
  // that type. With neither, it stays at the -1 set by designValves.
  const vxArmatur* authorityValve = dynamic_cast<const vxArmaturTHKV*>(c.getArmatur(thkv))  ? c.getArmatur(thkv)
                                    : dynamic_cast<const vxArmaturTHKV*>(c.getArmatur(rlv)) ? c.getArmatur(rlv)
                                                                                            : nullptr;
  if (authorityValve) {
    // These are losses at the target values, not at the catalogue settings finally found.
    const double dpT = CalcPressureLossFromKv(Q, kvThermostaticTarget, rho);
    const double dpR = CalcPressureLossFromKv(Q, kvReturnTarget, rho);
    // Mode 3 judges the valve by its fully open loss, the other modes by its loss at the target.
    // In the latter, 3000 Pa for the valve, 1000 Pa for the return and 6000 Pa for the circuit
    // hand over 3000 against 10000.
    if (s.designMode == 3) {
      const double dpV = CalcPressureLossFromKv(Q, authorityValve->getKvMax(), rho);
      authority = CalcHzValveAuthority(dpV, dpR + dpT + circuitPressureLoss);
    } else {
      authority = CalcHzValveAuthority(dpT, dpT + dpR + circuitPressureLoss);
    }
  }

  if (isLimiter(thkv)) {
    // A limiter throttles down to its target but opens no further than its kv at its setting; with
    // nothing to throttle yet (before the balancing) it stands at that kv, so the paths carry its
    // least loss.
    double open = 0.0;
    c.getKvMaxDFR(thkv, Q, rho, open);
    kvThermostatic = s.preset && kvThermostaticTarget > 1e-10 ? kvThermostaticTarget : open;
    // With a target of 0.8 but only 0.6 possible at this setting, 0.6 is what the pipe network has
    // to count with.
    if (open > 1e-10 && kvThermostatic > open) kvThermostatic = open;
  } else {
    c.getKvIst(thkv, kvThermostatic);
  }
  // Without a fitting, kvReturn remains the 0 from designValves, even if the search above put a
  // body into rlv.
  if (R) c.getKvIst(rlv, kvReturn);
  kvTotal = RnArmaturContainer::_kvSerie(kvThermostatic, kvReturn);
  return true;
}

// The steps depend on each other: the thermostatic valve's kv feeds the search for the fitting,
// the fitting's passage gives the circuit's loss, and that loss gives the authority.
bool HzHeizkoerper::designSinglePipeValves() {
  HzArmaturContainer& c = Valves();
  ARMATUR& thkv = getThermostaticValve();
  const int dn = (getGivenNennweite() != 0 ? getGivenNennweite() : dimension.DN);
  Prepare(thkv, dn);
  Prepare(singlePipeFitting, dn);
  // Only the radiator's share of the circuit's flow passes its valve: 0.2 m³/h with a share of
  // 0.35 is 0.07 m³/h. The rest takes the bypass.
  const double Qr = getVolumeFlow() * designHeating.singlePipeShare;
  const double rho = getOwnDruckverlustDaten().density;
  if (Chosen(thkv)) {
    c.findArmaturenEinstellung(kOpen, AT_THKV, false, thkv);
  } else {
    bool byDefault = false;
    FindHzThermostaticBody(kOpen, CalcHzThermostaticValveKv(Qr, rho, circuitPressureLoss, throttlePressure), false,
                           thkv, Qr, rho, &bodyChoice, &byDefault);
    if (byDefault && thkv.nId > 0) defaultValves |= kDefaultThermostatic;
  }
  c.getKvIst(thkv, kvThermostatic);
  // No throttling target exists in this case, so the value reached serves as target for
  // checkNoise.
  kvThermostaticTarget = kvThermostatic;
  // Radiator and thermostatic valve lie in series in the branch beside the bypass; the fitting's
  // setting must split the flow against this combined kv.
  const double kS = RnArmaturContainer::_kvSerie(getKv(), kvThermostatic);
  if (Chosen(singlePipeFitting)) {
    c.findLocalEinrohrVerschraubung(designHeating.singlePipeShare, kS, singlePipeFitting);
  } else if (const vxArmaturenModell* m =
                 HzNothingPreselected() ? HzDefaultValveModel(AT_EINROHRVERSCHRAUBUNG) : nullptr) {
    // The default model's first body fixes the id, so the local search just has to find its
    // setting. nLokal is set to 0 because the user didn't choose it.
    singlePipeFitting.nId = m->getArmaturAt(0)->getId();
    singlePipeFitting.nLokal = 0;
    if (c.findLocalEinrohrVerschraubung(designHeating.singlePipeShare, kS, singlePipeFitting))
      defaultValves |= kDefaultSinglePipe;
  } else {
    c.findGlobalEinrohrVerschraubung(designHeating.singlePipeShare, kS, singlePipeFitting);
  }
  double bypass = 0, passage = 0;
  c.getKvIstEAV(singlePipeFitting, bypass, passage);
  // Replaces the circuit loss only after the valve search above has read the old value; moving it
  // up would change the valve found.
  circuitPressureLoss = getPressureLoss() + CalcPressureLossFromKv(Qr, passage, rho);
  const vxArmatur* a = c.getArmatur(thkv);
  // Some fittings contain the thermostatic valve. When no separate one exists, such a fitting
  // supplies the authority.
  if (!dynamic_cast<const vxArmaturTHKV*>(a)) a = c.getArmatur(singlePipeFitting);
  if (dynamic_cast<const vxArmaturTHKV*>(a)) {
    const double dp = CalcPressureLossFromKv(Qr, a->getKvMax(), rho);
    authority = CalcHzValveAuthority(dp, dp + circuitPressureLoss);
  } else {
    authority = -1.0;
  }
  // The passage takes the place of the return valve. kvTotal remains 0 for a single-pipe radiator,
  // which getBuiltThrottle excludes anyway.
  kvReturn = kvReturnTarget = passage;
  return true;
}

// Tells the loss of the valves as built at the present flow. False with a loss of 0 means that
// there are none to count: no valves, a pump instead, a single-pipe connection or no design yet.
bool HzHeizkoerper::getBuiltThrottle(double& loss) const {
  loss = 0.0;
  if (!hasValves() || hasActivePump() || designHeating.singlePipe || !(kvTotal > 1e-10)) return false;
  loss = CalcPressureLossFromKv(getVolumeFlow(), kvTotal, getOwnDruckverlustDaten().density);
  return true;
}

// -1 passes on "no authority"; otherwise the fraction is rounded, so 0.456 becomes 46.
int HzHeizkoerper::getAuthorityPercent() const {
  return authority < 0 ? -1 : static_cast<int>(std::lround(authority * 100.0));
}

// ---------------------------------------------------------------- checks

void HzHeizkoerper::report(ReportKind kind, ReportLevel level, const wchar_t* title, const CString& text) const {
  // The report wants a changeable component, hence the cast; it lets the checks themselves stay
  // const.
  ReportTo(kind, level, TranslateModuleText(title), text,
           {.installation = GetHzCurrentAnlage(), .component = const_cast<HzHeizkoerper*>(this)});
}

// Judges what designValves left behind, so it has to run after it. It skips the same radiators
// that the design leaves without valves.
void HzHeizkoerper::selectArmatur() {
  if (!hasValves() || hasActivePump()) return;
  HzArmaturContainer& c = Valves();
  const double dp = getOwnDruckverlustDaten().getPressureLoss();
  const double t = GetOwnerFluidTemperature(this);
  if (designHeating.singlePipe) {
    CheckVdi3805Limits(this, t, dp, c.getArmatur(getThermostaticValve()));
    CheckVdi3805Limits(this, t, dp, c.getArmatur(singlePipeFitting));
    checkSinglePipe();
  } else {
    CheckVdi3805Limits(this, t, dp, c.getArmatur(getThermostaticValve()));
    CheckVdi3805Limits(this, t, dp, c.getArmatur(getReturnValve()));
    checkTwoPipe();
  }
  checkNoise();
}

void HzHeizkoerper::checkSinglePipe() const {
  HzArmaturContainer& c = Valves();
  const vxArmatur* a = c.getArmatur(singlePipeFitting);
  // Only a fitting of the single-pipe type can be judged; anything else falls through to the error
  // at the end.
  if (singlePipeFitting.nId > 0 && singlePipeFitting.nDN >= 1 && dynamic_cast<const vxArmaturEAV*>(a)) {
    double bypass = 0, passage = 0;
    c.getKvIstEAV(singlePipeFitting, bypass, passage);
    const double kS = RnArmaturContainer::_kvSerie(getKv(), kvThermostatic);
    double lo = 0, hi = 0;
    HzArmaturContainer::getHKMassenstromAnteileEAV(a, kS, lo, hi);
    const double kD = RnArmaturContainer::_kvSerie(kS, passage);
    // Branch and bypass lie under the same pressure difference, so the flow splits in proportion
    // to their kv: 0.9 against 2.1 gives 30 %. Two zero values count as 0 instead of dividing by
    // zero.
    const long actual = kD + bypass > 1e-10 ? std::lround(kD / (kD + bypass) * 100.0) : 0;
    const long wanted = std::lround(designHeating.singlePipeShare * 100.0);
    const int allowed = ReadSettings().singlePipeDeviation;
    // The limit is in percentage points and may be reached: with 35 wanted and 5 allowed, 30
    // passes and 29 is reported.
    if (std::labs(actual - wanted) > allowed) {
      CString text;
      text.Format(TranslateModuleText(
                      L"Die Abweichung des HK-Massenstrom-Anteils (Soll zu Ist) beträgt: |%d %% - %d %%| > %d %%\n"
                      L"Die aktuell gewählte Einrohranschlussverschraubung hat ggf. zu wenige Einstellungen:\n"
                      L"Voreinstellungen: %d Stück, x(HK,Min) = %.0f %%, x(HK,Max) = %.0f %% \n"
                      L"Es sollten Armaturen mit feinerer Unterteilung der Voreinstellungen gewählt werden."),
                  static_cast<int>(wanted), static_cast<int>(actual), allowed, RnArmaturContainer::getSettingCount(a),
                  lo * 100.0, hi * 100.0);
      report(kReportError, kLevelSecond, kUnsuitable, text);
    }
    return;
  }
  report(kReportError, kLevelFourth, kUnsuitable,
         TranslateModuleText(L"Eine Einrohranschlussverschraubung kann nicht automatisch eingesetzt werden,\nda in "
                             L"der Ventilvorauswahl keine (passenden) Armaturen gewählt wurden.") +
             L"\n");
}

// How grave a finding is depends on `location`, that is, on which valve has to do the balancing.
void HzHeizkoerper::checkTwoPipe() const {
  HzArmaturContainer& c = Valves();
  const Settings s = ReadSettings();
  const int m = s.location;
  const ARMATUR& thkv = getThermostaticValve();
  const ARMATUR& rlv = getReturnValve();
  auto rangeWarning = [&](double target, const vxArmatur* a) {
    CString text;
    text.Format(
        L"%s\n%s = %.3f %s\n%s = %.3f ... %.3f %s",
        TranslateModuleText(L"Der gesuchte kv-Wert liegt außerhalb des Einstellbereichs der Armatur:").GetString(),
        L"kv(Soll)", target, L"m³/h", L"kv(Armatur)", a->getKvMax(), a->getKvMin(), L"m³/h");
    report(kReportWarning, kLevelSecond, L"Über-/ Unterschreitung Kv-Wert", text);
  };
  const CString noSetting =
      TranslateModuleText(L"Zu dieser Armatur konnte keine passende Einstellung gefunden werden!");
  reportBodyChoice(getVolumeFlow());
  if (thkv.nId <= 0 || thkv.nDN < 1) {
    const CString text = TranslateModuleText(
                             L"Ein Thermostatventil kann nicht automatisch eingesetzt werden,\nda in der "
                             L"Ventilvorauswahl keine (passenden) Ventile gewählt wurden.") +
                         L"\n";
    // Where the return fitting balances, a missing thermostatic valve is just a warning; otherwise
    // the throttling valve itself is missing.
    if (m == 1)
      report(kReportWarning, kLevelFirst, kUnsuitable, text);
    else
      report(kReportError, kLevelThird, kUnsuitable, text);
  } else if (const vxArmatur* a = c.getArmatur(thkv)) {
    if (const auto* dfr = dynamic_cast<const vxArmaturTHKVDFR*>(a)) {
      const double Q = getVolumeFlow();
      const double minFlow = dfr->getFlowRateMin();
      // The flow gets a tenth of allowance and both sides are rounded to two decimals. With a
      // minimum of 0.02, a flow of 0.018 becomes 0.02 and passes, while 0.013 becomes 0.01 and is
      // reported. Flows up to 0.001 aren't judged.
      if (Q > 0.001 && std::round(Q * 1.1 * 100.0) / 100.0 < std::round(minFlow * 100.0) / 100.0) {
        CString text;
        text.Format(TranslateModuleText(L"Die gefundene Einstellung (%.3f %s) unterschreitet den kleinsten "
                                        L"Einstellwert (%.3f %s).\nEs sollte eine Armatur mit passendem "
                                        L"Einstellbereich eingesetzt werden."),
                    Q, L"m³/h", minFlow, L"m³/h");
        report(kReportError, kHzLevelDesign, kUnsuitable, text);
      }
    } else if (m == 0) {
      // The kv range is checked for the valve that throttles alone: here the thermostatic one,
      // below the return fitting. When both share the task, neither target is held against its
      // range.
      if (!RnArmaturContainer::isInKvRange(a, kvThermostaticTarget)) rangeWarning(kvThermostaticTarget, a);
      if (thkv.nEinstellung < 0) report(kReportError, kLevelFifth, kUnsuitable, noSetting);
    }
  }
  const vxArmatur* r = rlv.nId > 0 && rlv.nDN >= 1 ? c.getArmatur(rlv) : nullptr;
  if (r) {
    if (m == 1 && !RnArmaturContainer::isInKvRange(r, kvReturnTarget)) rangeWarning(kvReturnTarget, r);
    // Unlike the range, a missing setting of the return fitting is reported for each location.
    if (rlv.nEinstellung < 0) report(kReportError, kLevelFifth, kUnsuitable, noSetting);
  } else if ((design().valveMode & HkDesignValues::kReturnFitting) && (m == 1 || m == 2)) {
    report(kReportError, kLevelFourth, kUnsuitable,
           TranslateModuleText(L"Eine Rücklaufverschraubung kann nicht automatisch eingesetzt werden,\nda in der "
                               L"Ventilvorauswahl keine (passenden) Ventile gewählt wurden.") +
               L"\n");
  }
}

void HzHeizkoerper::reportBodyChoice(double V) const {
  HzArmaturContainer& c = Valves();
  const ARMATUR& thkv = getThermostaticValve();
  const vxArmatur* a = c.getArmatur(thkv);
  if (!a) return;
  const double loss = CalcPressureLossFromKv(V, a->getKvMax(), getOwnDruckverlustDaten().density);
  const Settings s = ReadSettings();
  // A working copy, as the stored result of the design must not change in a const check.
  HzBodyChoice choice = bodyChoice;
  // A later design pass finds the body it left fully open as a setting reaching its target (the
  // target is then the open body's own loss): judged again from the body as it stands.
  if (choice == HzBodyChoice::kFound && !Chosen(thkv) && dynamic_cast<const vxArmaturTHKV*>(a) &&
      thkv.nEinstellung == RnArmaturContainer::getSettingCount(a) - 1 && loss > s.dpMin) {
    const double maximum = HzThermostaticLossMaximum();
    // Scaled by 100 to stand beside the loss in Pa; 0 means that the body states no limit of its
    // own.
    const double own = a->getMaxDifferenzdruck() > 1e-10 ? a->getMaxDifferenzdruck() * 100.0 : 0.0;
    const int dn = getGivenNennweite() != 0 ? getGivenNennweite() : dimension.DN;
    // Larger when its model holds a smaller plain body of the radiator's size or above.
    bool smaller = false;
    // With a radiator DN of 15 and a chosen body of DN 20, a DN 15 body in the model counts as
    // smaller, but a DN 10 body doesn't, because it lies below the radiator's size.
    if (const vxVDIArmaturen::vxArmaturenModell* m = c.getArmaturenModell(thkv))
      for (int i = 0; i < m->getArmaturCount(); ++i)
        if (const vxArmatur* b = m->getArmaturAt(i);
            dynamic_cast<const vxArmaturTHKV*>(b) && b->getDN() >= dn && b->getDN() < thkv.nDN)
          smaller = true;
    // Too high a loss goes before the size: a larger body that still exceeds a limit is reported
    // as a warning and not as a mere enlargement.
    if ((maximum > 0.0 && loss > maximum) || (own > 0.0 && loss > own))
      choice = HzBodyChoice::kAboveMaximum;
    else
      choice = smaller ? HzBodyChoice::kLarger : HzBodyChoice::kOpen;
  }
  // A valve that reaches its target by a setting needs no message, nor does one without a result.
  if (choice != HzBodyChoice::kOpen && choice != HzBodyChoice::kLarger && choice != HzBodyChoice::kAboveMaximum) return;
  const CString name = c.getManufacturer(thkv) + L", " + c.getModelType(thkv);
  CString text;
  switch (choice) {
    case HzBodyChoice::kOpen:
      text.Format(TranslateModuleText(L"Das Thermostatventil %s DN %d bleibt voll geöffnet (kv %.3f %s): sein "
                                      L"Druckverlust von %.0f %s liegt über dem Mindestdruckverlust von %d %s und ist "
                                      L"in der Förderhöhe enthalten."),
                  name.GetString(), thkv.nDN, a->getKvMax(), L"m³/h", loss, L"Pa", s.dpMin, L"Pa");
      report(kReportNote, kLevelFirst, L"Thermostatventil voll geöffnet", text);
      break;
    case HzBodyChoice::kLarger:
      text.Format(TranslateModuleText(L"Das Thermostatventil %s DN %d wurde gewählt (voll geöffnet %.0f %s): die "
                                      L"kleineren Nennweiten überschreiten voll geöffnet den größten Druckverlust von "
                                      L"%.0f %s."),
                  name.GetString(), thkv.nDN, loss, L"Pa", HzThermostaticLossMaximum(), L"Pa");
      report(kReportNote, kLevelFirst, L"Thermostatventil vergrößert", text);
      break;
    // Only kAboveMaximum can arrive here, since the test before the switch lets just three results
    // through.
    default:
      text.Format(TranslateModuleText(L"Das Thermostatventil %s DN %d verliert voll geöffnet %.0f %s, mehr als der "
                                      L"größte Druckverlust von %.0f %s; es sollte ein durchlässigeres Ventil gewählt "
                                      L"werden."),
                  name.GetString(), thkv.nDN, loss, L"Pa", HzThermostaticLossMaximum(), L"Pa");
      report(kReportWarning, kLevelSecond, kUnsuitable, text);
      break;
  }
}

// Gives one note per kind of valve for the whole set of components instead of one per radiator.
// Twelve radiators with a default thermostatic valve yield a single note that names the number 12.
void HzHeizkoerper::reportDefaultValves(const vxNetBauteilArray& components) {
  struct Use {
    int bit;
    int typ;
    const wchar_t* kind;
  } const uses[] = {{kDefaultThermostatic, AT_THKV, L"Thermostatventil"},
                    {kDefaultReturn, AT_RUECKLAUFVERSCHRAUBUNG, L"Rücklaufverschraubung"},
                    {kDefaultSinglePipe, AT_EINROHRVERSCHRAUBUNG, L"Einrohranschlussverschraubung"}};
  for (const Use& use : uses) {
    const HzHeizkoerper* first = nullptr;
    int count = 0;
    for (INT_PTR i = 0; i < components.GetSize(); ++i) {
      // Components that aren't radiators give null here and are passed over.
      const auto* r = dynamic_cast<const HzHeizkoerper*>(components[i]);
      if (!r || !(r->defaultValves & use.bit)) continue;
      if (!first) first = r;
      ++count;
    }
    // The model is looked up again for its names, because the radiators keep only a bit. If there
    // is none, the note for this kind is left out.
    const vxArmaturenModell* m = first ? HzDefaultValveModel(use.typ) : nullptr;
    if (!m) continue;
    CString text;
    text.Format(TranslateModuleText(L"Die Ventilvorauswahl enthält keine Armatur der Art %s: für %d Heizkörper wurde "
                                    L"das Standardmodell des Katalogs gewählt: %s, %s (%s)."),
                TranslateModuleText(use.kind).GetString(), count, m->getManufacturer().GetString(),
                m->getModelType().GetString(), m->getKatalogId().GetString());
    // The note needs one component to hang on, so the first radiator concerned stands for all that
    // were counted.
    first->report(kReportNote, kLevelFirst, L"Standardarmatur gewählt", text);
  }
}

void HzHeizkoerper::checkNoise() const {
  HzArmaturContainer& c = Valves();
  const double Q = getVolumeFlow();
  const double rho = getOwnDruckverlustDaten().density;
  double dp = -1;
  const std::pair<const ARMATUR*, double> valves[] = {{&getThermostaticValve(), kvThermostaticTarget},
                                                      {&getReturnValve(), kvReturnTarget},
                                                      {&singlePipeFitting, kvReturnTarget}};
  // The first valve of the thermostatic type in this order is judged at its target kv, and the
  // others are ignored.
  for (const auto& [ref, target] : valves)
    if (dynamic_cast<const vxArmaturTHKV*>(c.getArmatur(*ref))) {
      dp = CalcPressureLossFromKv(Q, target, rho);
      break;
    }
  const double max = ReadSettings().noiseMax;
  // A limit of 0.01 or less turns the check off. Without a thermostatic valve dp is still -1 and
  // can't exceed the limit.
  if (!(max > 0.01) || !(std::round(max) < dp)) return;
  CString text;
  text.Format(TranslateModuleText(L"Die Druckdifferenz über dem Thermostatventil überschreitet den zulässigen Wert "
                                  L"von %.0f %s. Aktueller Wert %.0f %s."),
              max, L"Pa", dp, L"Pa");
  text += L"\n" +
          TranslateModuleText(L"Abhilfe 1: Z.B. Einsatz von geeigneten Differenzdruckreglern/ Strangregulierventilen.");
  text += L"\n" + TranslateModuleText(L"Abhilfe 2: Z.B. Einsatz von durchlässigeren Thermostatventilen");
  text += L"\n" + TranslateModuleText(L"Abhilfe 3: Z.B. Verringerung des Rohrreibungsdruckgefälles.");
  report(kReportWarning, kLevelFirst, L"Mögliches Strömungsrauschen", text);
}

// ---------------------------------------------------------------- choice and texts

bool HzHeizkoerper::takeArmaturSelection(void* selection) {
  // The pointer's type can't be checked here: the caller must pass an ArmaturSelection or null.
  const auto* sel = static_cast<const ArmaturSelection*>(selection);
  if (!sel || !hasValves()) return false;
  // Text that isn't a number becomes 0, an id that Chosen and Found both treat as no valve.
  const int id = _wtoi(sel->sId);
  // Only id, kind and the user's mark are entered; DN and setting follow at the next design,
  // through Prepare and the searches.
  auto take = [&](ARMATUR& a) {
    a.clear();
    a.nId = id;
    a.nLokal = 1;
    a.nTyp = sel->nTyp;
  };
  switch (sel->nTyp) {
    case AT_THKV:
      take(getThermostaticValve());
      // A thermostatic valve replaces the decentral pump, so bit and manager are cleared together
      // to keep them in agreement.
      design().valveMode &= ~HkDesignValues::kPump;
      pumpManager.removeAll();
      return true;
    case AT_RUECKLAUFVERSCHRAUBUNG:
      take(getReturnValve());
      // Choosing a return fitting also declares that the radiator has one; without the bit the
      // design would leave its kv out.
      design().valveMode |= HkDesignValues::kReturnFitting;
      return true;
    case AT_EINROHRVERSCHRAUBUNG:
      take(singlePipeFitting);
      design().valveMode |= HkDesignValues::kReturnFitting;
      return true;
    default: return false;
  }
}

CString HzHeizkoerper::valveText(const ARMATUR& ref, const wchar_t* none) const {
  if (!Valves().getArmatur(ref)) return TranslateModuleText(none);
  CString dn;
  dn.Format(TranslateModuleText(L"DN %d"), ref.nDN);
  return Valves().getModelType(ref) + L" " + dn;
}

// `first` asks for the thermostatic valve or the pump in its place, otherwise for the return
// fitting or single-pipe fitting. False comes back only for a two-pipe radiator without return
// fitting; a missing body is put into words instead.
bool HzHeizkoerper::getValveDescription(CString& text, bool first) const {
  HzArmaturContainer& c = Valves();
  text.Empty();
  auto describe = [&](const ARMATUR& ref) {
    CString t = c.getManufacturer(ref) + L", " + c.getModelType(ref) + L", " + c.getAusfuehrung(ref, L", ") + L" ";
    if (ref.nId > 0 && ref.nDN > 0) {
      CString dn;
      dn.Format(TranslateModuleText(L"DN %d"), ref.nDN);
      t += dn;
    }
    return t;
  };
  if (first) {
    if (const vxPumpe* p = pumpManager.getPumpe()) {
      text.Format(L"%s, %s, %s, %s %d", p->getHersteller().GetString(), p->getSerie().getName().GetString(),
                  p->getName().GetString(), TranslateModuleText(L"DN").GetString(), p->getDN());
      return true;
    }
    const ARMATUR& thkv = getThermostaticValve();
    if (c.getArmatur(thkv))
      text = describe(thkv);
    else
      text = TranslateModuleText(designHeating.singlePipe ? L"@Thermostatventil@ohne THKV oder in EAV enthalten"
                                                          : L"@Thermostatventil@ohne THKV");
    return true;
  }
  if (designHeating.singlePipe) {
    const vxArmatur* a = c.getArmatur(singlePipeFitting);
    if (!dynamic_cast<const vxArmaturEAV*>(a)) {
      text = TranslateModuleText(L"ohne EAV");
      return true;
    }
    double bypass = 0, passage = 0;
    c.getKvIstEAV(singlePipeFitting, bypass, passage);
    const double kHK = getKv();
    // Radiator, thermostatic valve and passage in series, the same chain that checkSinglePipe
    // compares with the bypass, so that text and check show the same share.
    const double kD = RnArmaturContainer::_kvSerie(RnArmaturContainer::_kvSerie(kHK, kvThermostatic), passage);
    text = describe(singlePipeFitting) + L"\n\n" + TranslateModuleText(L"Verteilungsberechnung:");
    auto line = [&](const wchar_t* label, double v) {
      CString l;
      l.Format(L"\n%s: %.3f %s", TranslateModuleText(label).GetString(), v, L"m³/h");
      text += l;
    };
    line(L"@Einrohranschlussverschraubung, Beipass@kv(EAV,B)", bypass);
    line(L"@Einrohranschlussverschraubung, Durchgang@kv(EAV,D)", passage);
    line(L"@Thermostatisches Heizkörperventil@kv(THKV)", kvThermostatic);
    line(L"@Heizkörper@kv(HK)", kHK);
    line(L"@Durchgang@kv(D,Ges)", kD);
    CString l;
    l.Format(L"\n%s: %.1f %s", TranslateModuleText(L"Anteil Heizkörper (Soll)").GetString(),
             designHeating.singlePipeShare * 100.0, L"%");
    text += l;
    // The share follows from the kv values in the lines above, so it can be recalculated from the
    // printed text.
    l.Format(L"\n%s: %.1f %s", TranslateModuleText(L"Anteil Heizkörper (Ist)").GetString(),
             kD + bypass > 1e-10 ? kD / (kD + bypass) * 100.0 : 0.0, L"%");
    text += l;
    return true;
  }
  if (!(design().valveMode & HkDesignValues::kReturnFitting)) return false;
  const ARMATUR& rlv = getReturnValve();
  text = c.getArmatur(rlv) ? describe(rlv) : TranslateModuleText(L"@Rücklaufverschraubung@ohne RLV");
  return true;
}

bool HzHeizkoerper::getArmaturDescription(CString& text) const { return getValveDescription(text, true); }

// On false the text is left as it was; getResultLine relies on that to keep its columns empty.
bool HzHeizkoerper::getValveSettingText(CString& text, bool first) const {
  HzArmaturContainer& c = Valves();
  if (first) {
    if (!Found(getThermostaticValve())) return false;
    text = c.getEinstellung(getThermostaticValve());
    return true;
  }
  // A single-pipe fitting is shown without asking for the kReturnFitting bit, which the test below
  // needs only for two-pipe radiators.
  const ARMATUR& second = designHeating.singlePipe ? singlePipeFitting : getReturnValve();
  if (!Found(second)) return false;
  if (!designHeating.singlePipe && !(design().valveMode & HkDesignValues::kReturnFitting)) return false;
  text = c.getEinstellung(second);
  return true;
}

bool HzHeizkoerper::getSettingText(CString& text) const { return getValveSettingText(text, true); }

// The mark "!" shows an authority outside the limits. Single-pipe lines ask for the minimum only.
CString HzHeizkoerper::authorityText(bool minimumOnly) const {
  const int percent = getAuthorityPercent();
  if (percent < 0) return L"   -   ";
  const Settings s = ReadSettings();
  CString mark = L" ";
  // Mode 1 sets no limits on authority, so its mark is empty. Mode 3 uses the second pair of
  // limits, matching its authority from the open valve.
  if (s.designMode != 1) {
    const bool second = s.designMode == 3;
    const long lo = std::lround((second ? s.realAuthMin : s.authMin) * 100.0);
    const long hi = std::lround((second ? s.realAuthMax : s.authMax) * 100.0);
    // Whole percents are compared on both sides: 0.296 rounds to 30 and isn't marked against a
    // minimum of 0.3.
    if (percent < lo || (!minimumOnly && percent > hi)) mark = L"!";
  } else {
    mark.Empty();
  }
  CString t;
  t.Format(L"%6d %s%s", percent, L"%", mark.GetString());
  return t;
}

// Builds one row of the valve list, with separate columns for single-pipe and two-pipe radiators.
// The widths in the formats line the rows up, so a changed width shifts the columns behind it.
bool HzHeizkoerper::getResultLine(CString& text) const {
  text.Empty();
  if (!hasValves()) return false;
  HzArmaturContainer& c = Valves();
  const double Q = getVolumeFlow();
  const double rho = getOwnDruckverlustDaten().density;
  const ARMATUR& thkv = getThermostaticValve();
  CString s1, s2;
  getValveSettingText(s1, true);
  getValveSettingText(s2, false);
  const int number = getNumber();
  if (designHeating.singlePipe) {
    double bypass = 0, passage = 0;
    c.getKvIstEAV(singlePipeFitting, bypass, passage);
    const double kHK = getKv();
    const double kD = RnArmaturContainer::_kvSerie(RnArmaturContainer::_kvSerie(kHK, kvThermostatic), passage);
    const double actual = kD + bypass > 1e-10 ? kD / (kD + bypass) * 100.0 : 0.0;
    text.Format(
        L"%6ld    %6.1f %s         %6.1f %s         %6.1f %s         %4.3f %s    %4.3f %s    %4.3f %s    "
        L"%4.3f %s    %4.3f %s     %s     %-14s  %-14s %-18s %-18s",
        static_cast<long>(number), Q * rho * designHeating.singlePipeShare, L"kg/h",
        designHeating.singlePipeShare * 100.0, L"%", actual, L"%", bypass, L"m³/h", passage, L"m³/h", kvThermostatic,
        L"m³/h", kHK, L"m³/h", kD, L"m³/h", authorityText(true).GetString(), s1.GetString(), s2.GetString(),
        valveText(thkv, L"ohne THKV").GetString(), valveText(singlePipeFitting, L"ohne EAV").GetString());
    return true;
  }
  const ARMATUR& rlv = getReturnValve();
  const Settings s = ReadSettings();
  const vxArmatur* a = c.getArmatur(thkv);
  CString pressure = L"    -    ";
  if (dynamic_cast<const vxArmaturTHKV*>(a)) {
    // The pressure shown follows the design mode just as the authority does: the open valve in
    // mode 3, the target kv otherwise.
    const double dp = CalcPressureLossFromKv(Q, s.designMode == 3 ? a->getKvMax() : kvThermostaticTarget, rho);
    // The pressure limits count in modes 0 and 1 only, and there a loss outside dpMin to dpMax
    // gets the mark.
    const bool outside = (s.designMode == 0 || s.designMode == 1) && (dp < s.dpMin || dp > s.dpMax);
    pressure.Format(L"%6.0f %s%s", dp, L"Pa", outside ? L"!" : L"");
  }
  const vxArmatur* r = c.getArmatur(rlv);
  // A total above the required kv is marked only if a valve's target lies outside its range. An
  // excess that comes merely from the steps between settings stays unmarked.
  const bool kvMark =
      Round3(kvTotal) > Round3(kvRequired) && ((a && !RnArmaturContainer::isInKvRange(a, kvThermostaticTarget)) ||
                                               (r && !RnArmaturContainer::isInKvRange(r, kvReturnTarget)));
  text.Format(
      L"%6ld %6.1f %s %s  %6.0f %s  %6.0f %s      %6.0f %s        %s   %6.0f %s    %6.3f   %6.3f%s  %6.3f   "
      L"%6.3f     %-14s %-14s %-18s %-18s",
      static_cast<long>(number), design().massFlow, L"kg/h", authorityText(false).GetString(), throttlePressure, L"Pa",
      CalcPressureLossFromKv(Q, kvThermostatic, rho) + CalcPressureLossFromKv(Q, kvReturn, rho), L"Pa",
      CalcPressureLossFromKv(Q, kvThermostaticTarget, rho), L"Pa", pressure.GetString(),
      CalcPressureLossFromKv(Q, kvReturnTarget, rho), L"Pa", kvRequired, kvTotal, kvMark ? L"!" : L" ", kvThermostatic,
      kvReturn, s1.GetString(), s2.GetString(), valveText(thkv, L"ohne THKV").GetString(),
      valveText(rlv, L"ohne RLV").GetString());
  return true;
}
