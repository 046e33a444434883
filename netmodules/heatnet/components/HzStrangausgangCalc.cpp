// What the sub-network outlet gives the calculation: its demand, its design values after a change
// of the temperatures, its water content and its pressure-loss record.
#include <algorithm>
#include <cmath>

#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/ValveHydraulics.h"
#include "netmodel/CHzMediumManager.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/CHzTemperaturPaar.h"
#include "netmodel/CHzTwwGleichzeitigkeit.h"
#include "netmodel/HzDesignTemperatures.h"
#include "netmodel/HzFriction.h"
#include "netmodel/HzStrangausgang.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

constexpr double kOutletPi = 3.14159265358979323846;

// The configured drinking-water station values (the defaults without a configuration).
const CHzTwwDaten& Tww() {
  // The result refers into the configuration object itself when one exists, otherwise to a static
  // that lives until the program ends, so callers must not keep it beyond the life of the
  // configuration.
  static const CHzTwwDaten defaults;
  const CHzKonfiguration* c = GetHzKonfiguration();
  return c ? c->dhwSimultaneity.station : defaults;
}

// Gives -1 when there is no network or no current installation; callers pass that on to the fluid
// functions unchecked.
int CurrentFluid() {
  const CHzRodevuze* net = GetHzNetwork();
  const vxNetAnlage* installation = net ? net->getCurrentAnlage() : nullptr;
  return installation ? installation->getFluidIndex() : -1;
}

// Turns NaN and infinity into 0, so a division by zero density or temperature spread does not end
// up in stored results.
double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

}  // namespace

// Diameter in mm, length in m, result in litres: 10 mm and 100 m give 0.00007854 m² * 100 * 1000 =
// 7.85.
double BkModulWaterVolume(const CHzBkModulDaten& m) {
  const double d = m.innendurchmesser * 0.001;
  return Finite(d * d * kOutletPi / 4.0 * m.rohrlaenge * 1000.0);
}

// Darcy-Weisbach loss of a straight pipe, with the fluid properties taken at the mean of supply
// and return.
double CalcBkModulPressureLoss(int fluid, double massFlowKgh, double supply, double ret, const CHzBkModulDaten& m) {
  const double d = m.innendurchmesser * 0.001;
  // Written as a negated comparison so that NaN is turned away too; diameter is a divisor further
  // down.
  if (!(d > 0.0) || !(m.rohrlaenge > 0.0)) return 0.0;
  const double t = (supply + ret) / 2.0;
  const double rho = GetFluidDensity(fluid, t), nu = GetFluidViscosity(fluid, t);
  const double w = massFlowKgh / 3600.0 / (d * d * kOutletPi / 4.0 * rho);
  const double lambda = CalcHzFrictionFactor(std::fabs(d * w / nu), m.innendurchmesser, m.rauheit);
  // |w| * w keeps the sign of the flow, so a negative mass flow gives a negative loss. With w =
  // 0.5, rho = 1000, lambda = 0.03, d = 0.01 and 100 m: 125 * 0.03 / 0.01 * 100 = 37500.
  return Finite(std::fabs(w) * w * rho / 2.0 * lambda / d * m.rohrlaenge);
}

int32_t HzStrangausgang::getManifoldCircuitCount() const {
  return getSubType() == HZ_AUSGANG_FBH_VERTEILER && hasOwnDemand() && anzahlHeizkreise > 0 ? anzahlHeizkreise : 0;
}

// A negative mode means the outlet has no choice of its own, and the configured station decides.
bool HzStrangausgang::usesKvValue() const { return (fwsVerlustModus >= 0 ? fwsVerlustModus : Tww().kvGiven) != 0; }

// Result in kg/h. Heat, supply and return each fall back to the configured station on their own,
// so an outlet may override just one of them. The temperatures are held in °C and shifted to
// kelvin for the call.
double HzStrangausgang::getStationMassFlow() const {
  const CHzTwwDaten& tww = Tww();
  const double q = heizwerte.auslegungsleistung > 0.0 ? heizwerte.auslegungsleistung : tww.getHeat();
  const double supply = fwsVorlauftemperatur > 0.0 ? fwsVorlauftemperatur : tww.supplyTemperature;
  const double ret = fwsRuecklauftemperatur > 0.0 ? fwsRuecklauftemperatur : tww.returnTemperature;
  return Finite(CalcMassFlowFromHeat(CurrentFluid(), q, supply + 273.15, ret + 273.15) * 3600.0);
}

// The record is reset before the first test, so a caller that gets false holds an empty one. Mass
// flows go out in kg/s, while the outlet keeps them in kg/h.
bool HzStrangausgang::getPartialFlux(HzFlux::HzPartialFlux& part) const {
  part = HzFlux::HzPartialFlux();
  if (!hasOwnDemand()) return false;
  double q = 0.0, m = 0.0;
  if (getSubType() == HZ_AUSGANG_FRISCHWASSERSTATION) {
    if (GetHzNetKind() == 1) return false;
    part.kind = 1;
    q = heizwerte.auslegungsleistung > 0.0 ? heizwerte.auslegungsleistung : Tww().getHeat();
    m = getStationMassFlow() / 3600.0;
  } else {
    part.kind = teilstromArt;
    // Negative demands count as zero here.
    q = getDesignHeatRate() > 0.0 ? getDesignHeatRate() : 0.0;
    m = getMassFlow() > 0.0 ? getMassFlow() / 3600.0 : 0.0;
  }
  part.consumerCount = 1;
  // A single consumer has nothing to be simultaneous with, so the maximum, reduced and full values
  // are equal.
  part.maxHeatFlow = part.heatFlowGlz = part.heatFlow100 = q;
  part.maxMassFlow = part.massFlowGlz = part.massFlow100 = m;
  return true;
}

// Recalculates heat, mass flow and specific heat for the current design temperatures. True means
// the values changed and were saved; false can also follow a change that was only made in memory.
bool HzStrangausgang::applyTemperaturModus(int mode) {
  if (!getTeilstrecke()) return false;
  CHzTemperaturPaar pair;
  if (!GetOwnerDesignTemperatures(this, pair)) return false;
  const int fluid = CurrentFluid();
  CHzAuslegungswerte& w = current();
  const auto massFor = [&](double heat) { return std::fabs(CalcMassFlowFromHeat(fluid, heat, pair.supply, pair.ret)); };
  const auto heatFor = [&](double mass) { return std::fabs(CalcHeatFromMassFlow(fluid, mass, pair.supply, pair.ret)); };
  const bool heatGiven = (w.wertModus & CHzAuslegungswerte::kLeistung) != 0;
  const bool massGiven = (w.wertModus & CHzAuslegungswerte::kMassenstrom) != 0;
  const bool specificGiven = (w.wertModus & CHzAuslegungswerte::kSpezifisch) != 0;
  // Works with magnitudes and in kg/s; the mass flow is turned back to kg/h when stored.
  double q = std::fabs(w.auslegungsleistung), m = std::fabs(w.massenstrom) / 3600.0;
  switch (mode) {
    case 0:
      // Mode 0 only fills a gap: a value that is already there stays, even if it no longer fits
      // the temperatures. Mode 3 recalculates the value that was not given, with heat taking
      // precedence over mass flow.
      if (heatGiven && m < 1e-10)
        m = massFor(q);
      else if (massGiven && q < 1e-10)
        q = heatFor(m);
      break;
    case 1: m = massFor(q); break;
    case 2: q = heatFor(m); break;
    case 3:
      if (heatGiven)
        m = massFor(q);
      else if (massGiven)
        q = heatFor(m);
      break;
    default: return false;
  }
  double s = std::fabs(w.spezifischeLeistung);
  if (getSubType() == HZ_AUSGANG_BK_MODUL) {
    const double area = bkModul.flaeche;
    // For this subtype the result of the mode is overruled by what was given. A given specific
    // heat wins over a given total: 12 of area at 50 gives q = 600, and the mass flow follows from
    // that.
    if (heatGiven && !specificGiven) {
      s = area > 0.0 ? q / area : 0.0;
      m = massFor(q);
    } else if (specificGiven) {
      q = std::max(area, 0.0) * s;
      m = massFor(q);
    } else if (massGiven) {
      q = heatFor(m);
      s = area > 0.0 ? q / area : 0.0;
    }
  }
  q = Finite(q);
  m = Finite(m);
  // Compared with the signed stored values, so a negative stored value counts as a change and is
  // replaced by its magnitude.
  if (std::fabs(q - w.auslegungsleistung) <= 1e-10 && std::fabs(m * 3600.0 - w.massenstrom) <= 1e-10 &&
      std::fabs(s - w.spezifischeLeistung) <= 1e-10)
    return false;
  w.massenstrom = m * 3600.0;
  w.auslegungsleistung = q;
  w.spezifischeLeistung = s;
  // Copies and this subtype keep the new values in memory, but nothing is written and the caller
  // is not told of a change.
  if (getCopySource() != nullptr || getSubType() == HZ_AUSGANG_WOHNUNGSSTATION) return false;
  saveXData(ComponentRecordKinds());
  return true;
}

// Litres become m³, so 30 gives 0.03. Only the fresh water station replaces a missing volume with
// the configured one.
bool HzStrangausgang::getWaterVolume(double& volume, bool) const {
  volume = 0.0;
  if (!hasOwnDemand()) return false;
  double litres = wasservolumen;
  if (getSubType() == HZ_AUSGANG_FRISCHWASSERSTATION && !(litres > 0.0)) litres = Tww().volume;
  volume = litres * 0.001;
  return true;
}

// Sets up the outlet's loss record before the network is calculated. Results and pressure gain are
// cleared ahead of the early return, so a connected outlet leaves with no results from the last
// run.
void HzStrangausgang::prepareCalculation(vxNetTeilstrecke* section) {
  CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
  r.clearResults();
  r.setPressureGain(0.0);
  if (getSubType() == HZ_AUSGANG_WOHNUNGSSTATION && getCopySource() != nullptr)
    r.setFixedPressureLoss(getDesignPressureLoss());
  else if (angebundenerEingang && istAngebunden)
    return;
  const bool controlled = hasDiffPressureControl() || isDiffPressureControlActive() || hasDiffPressureInfo();
  switch (getSubType()) {
    case HZ_AUSGANG_FRISCHWASSERSTATION:
      if (controlled) {
        const double rho = r.density;
        // kg/h divided by kg/m³ gives the m³/h that go with a kv value: 600 / 1000 = 0.6. Zero
        // density gives no flow instead of a division by zero.
        const double V = rho > 0.0 ? getStationMassFlow() / rho : 0.0;
        double station = 0.0;
        // With station data only the outlet's own kv value counts. Without it the order is own
        // pressure loss, configured kv, configured pressure loss.
        if (getStationsDaten())
          station = fwsKvWert > 0.0 ? CalcPressureLossFromKv(V, fwsKvWert, rho) : 0.0;
        else
          station = heizwerte.druckverlust > 0.0 ? heizwerte.druckverlust
                    : Tww().kv > 0.0             ? CalcPressureLossFromKv(V, Tww().kv, rho)
                                                 : Tww().dp;
        double controller = getDiffPressureLoss();
        if (getStationsDaten() && isDiffPressureControlActive() && kvZusatz > 0.0)
          controller = CalcPressureLossFromKv(V, kvZusatz, rho);
        setDiffPressureValue(station);
        // The larger of the two losses governs and the result is never negative: station 12000 and
        // controller 15000 give 15000.
        r.setFixedPressureLoss(std::max({station, controller, 0.0}));
      } else if (usesKvValue()) {
        r.setKv(fwsKvWert >= 0.0 ? fwsKvWert : Tww().kv);
      } else {
        r.setFixedPressureLoss(getDesignPressureLoss() > 0.0 ? getDesignPressureLoss() : Tww().dp);
      }
      break;
    case HZ_AUSGANG_BK_MODUL: {
      CHzTemperaturPaar pair;
      // Without geometry, section or temperatures the stored pressure loss and volume stay as they
      // are and are used below.
      if (bkModul.innendurchmesser > 0.0 && bkModul.rohrlaenge > 0.0 && section &&
          GetOwnerDesignTemperatures(this, pair)) {
        // Has to come before the fixed loss is set, which reads this value back.
        setDesignPressureLoss(CalcBkModulPressureLoss(CurrentFluid(), getMassFlow(), pair.supply, pair.ret, bkModul));
        // Rounded to a tenth of a litre, so 7.854 is kept as 7.9.
        wasservolumen = std::round(BkModulWaterVolume(bkModul) * 10.0) / 10.0;
      }
      r.setFixedPressureLoss(getDesignPressureLoss());
      break;
    }
    case HZ_AUSGANG_FBH_MODUL:
    case HZ_AUSGANG_FBH_KREIS: r.setFixedPressureLoss(getDesignPressureLoss()); break;
    default:
      if ((current().wertModus & CHzAuslegungswerte::kDruckverlust) != 0)
        r.setFixedPressureLoss(getDesignPressureLoss());
      else
        r.setZeta(current().zeta);
  }
  if (controlled) {
    const CHzKonfiguration* c = GetHzKonfiguration();
    // While balancing runs, a kvZusatz above the threshold takes the place of the normal setting.
    r.setKvEinstellung(c && c->balancingInProgress != 0 && kvZusatz > 0.00001 ? kvZusatz : kvEinstellung);
  }
  if (hasPump()) r.setPressureGain(getPumpHead());
}
