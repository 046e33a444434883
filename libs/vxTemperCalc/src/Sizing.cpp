// Pipe friction loss and the sizing of a heating or cooling circuit within a
// pressure-loss and a pipe-length limit: module stepping for module systems,
// an area search otherwise.
#include <cmath>

#include <pipeflow/Friction.h>
#include <pipeflow/Rules.h>

#include "Internal.h"
#include "vxTemperCalc/FhkBerechnung.h"
#include "vxTemperCalc/vxTemperCalcInterface.h"

namespace vxtc {

namespace {

// An unknown curve type keeps this value, so the stepping normally falls back to 0 modules.
constexpr double kStartLoss = 99999999999.0;  // mbar, before the first module step
constexpr int kMaxModules = 999;
constexpr int kAreaRounds = 25;
constexpr double kAreaTolerance = 0.005;  // relative pressure-loss error of the area search
constexpr const pipeflow::FrictionRule& kFriction = pipeflow::rules::kSurfaceHeating;
// Ties the library's step limit to the one PipeFriction publishes; changing either alone stops the
// build.
static_assert(kFriction.colebrook.maxSteps == PipeFriction::kMaxRounds);

}  // namespace

// Length is in m, mass flow in kg/h, diameter and roughness in mm, and the loss in mbar. 100 kg/h
// through 12 mm flows at about 0.25 m/s.
PipeFriction PipeFrictionLoss(double length, double massFlow, double theta, double d, double k) {
  PipeFriction f;
  const double rho = WaterDensity(theta);
  const double area = 3.14159 * d * d / 4.0 * 1e-6;
  f.v = FiniteOr0((massFlow / 3600.0) / (area * rho));
  // Without roughness, flow or diameter the gradient and the loss stay at their initial values.
  if (k > 0.0 && f.v > 0.0 && d > 0.0) {
    const double th = theta < 1.0 ? 1.0 : theta;  // the viscosity takes ln θ
    const double nu = (2.3265 - 0.4468 * std::log(th)) * 1e-6;
    f.re = f.v * d / 1000.0 / nu;
    if (pipeflow::InLaminarRange(f.re, kFriction.laminar)) {
      f.lambda = pipeflow::LaminarFrictionFactor(f.re);
    } else {
      const pipeflow::FrictionResult friction = pipeflow::ColebrookWhite(f.re, k / d, kFriction.colebrook);
      f.rounds = friction.steps;
      f.capped = friction.end == pipeflow::FrictionEnd::Capped;
      f.lastChange = friction.residual;
      f.lambda = friction.lambda;
    }
    // Darcy–Weisbach in Pa per metre; the factor 0.01 below turns Pa into mbar.
    f.gradient = FiniteOr0(f.lambda * rho * f.v * f.v / (2.0 * d / 1000.0));
  }
  f.dp = FiniteOr0(f.gradient * length * 0.01);
  return f;
}

}  // namespace vxtc

// The largest floor-heating circuit within the allowed pressure loss and pipe-length limit: its area,
// module count, heat output, mass flow and surface temperature; how the search ended.
FhkSizingEnd vxTemperCalcInterface::calcMaximaleMasseAufBasisDruckverlust(
    double& druckverlust, double& rohrlaenge, double& flaeche, int& module, double& leistung, double& massenstrom,
    double& oberflaechenTemp, const CFhkSchichtenAufbau& a, const double& thetaLim, bool kuehlen, const double& r,
    const double& t, const CString& modulName, const double& thetaV, const double& sigma, const double& thetaI,
    const double& thetaU) {
  using namespace vxtc;
  FhkSizingEnd end;
  const int mode = kuehlen ? 1 : 0;
  const double n = Exponent(a, t, mode);
  // Keeps the return temperature at least 0.01 K on the proper side of the room temperature:
  // heating with 22 supply, 5 spread and 20 room gives 20.01, not 17.
  const double thetaR = kuehlen ? std::fmin(thetaV + sigma, thetaI - 0.01) : std::fmax(thetaV - sigma, thetaI + 0.01);
  const double e = ExcessTerm(thetaV, thetaR, thetaI, n, mode);
  double q = FiniteOr0(KH(a, t, r, mode, true) * e);
  const double qMax = MaxHeatFlux(thetaLim, thetaI, a.bauteilTyp, mode);
  // The cut comes before the surface temperature and the back-side flux, because both are derived
  // from q.
  if (qMax <= q) q = qMax;
  oberflaechenTemp = FiniteOr0(SurfaceTemperature(q, thetaI, a.bauteilTyp, mode));
  const double kb = KH(a, t, r, mode, false);
  double qu = 0.0;
  // Without a usable back-side coefficient the flux follows from the resistances of the build-up;
  // otherwise it is computed like q and cut at the same limit.
  if (kb <= 0.0) {
    qu = BackSideFlux(a, q, r, thetaI, thetaU, mode);
  } else {
    qu = FiniteOr0(kb * e);
    if (qMax <= qu) qu = qMax;
  }
  const double thetaM = kuehlen ? thetaV + sigma / 2.0 : thetaV - sigma / 2.0;
  const CFhkRohrRasterDaten* rec = a.rohr ? a.rohr->nearestRaster(t) : nullptr;
  // Pipe length per m²; without a catalogue value it follows from the spacing in mm: 1000/100 = 10
  // m.
  const double lSpec = FiniteOr0(rec && rec->rohrbedarf > 0.0 ? rec->rohrbedarf : 1000.0 / t);
  const double di = a.rohr ? a.rohr->innenDurchmesser : 0.0;
  const double k = a.rohr ? a.rohr->rauigkeit : 0.0;
  // druckverlust and rohrlaenge come in as limits and go out as results, so the limits are copied
  // before anything is written.
  const double allowed = druckverlust;
  const double allowedLength = rohrlaenge;
  // The water must carry the heat to both sides, hence q + qu.
  auto massFlowOf = [&](double area) { return FiniteOr0((q + qu) * area / (kSpecHeat * sigma)); };
  auto friction = [&](double length, double m) {
    const PipeFriction f = PipeFrictionLoss(length, m, thetaM, di, k);
    // Once set, the flag stays, even if later steps converge.
    if (f.capped) end.frictionCapped = true;
    return f.dp;
  };

  const CFhkModul* modul = nullptr;
  if (!modulName.IsEmpty() && a.system && a.rohr) {
    CString names[3];
    names[0].Format(L"%s%s_%.0f", a.system->name.GetString(), a.rohr->name.GetString(), t);
    names[1] = a.system->name + a.rohr->name;
    names[2] = a.system->name;
    // Goes from the most specific list to the most general: SYS_MR16_100, SYS_MR16, SYS_M. The
    // first list that exists decides; if the module is not in it, the area search is used.
    for (const CString& name : names) {
      const auto list = a.system->modulListen.find(name.GetString());
      if (list == a.system->modulListen.end()) continue;
      const auto found = list->second.module.find(modulName.GetString());
      if (found != list->second.module.end()) modul = &found->second;
      break;
    }
  }

  if (modul) {
    end.moduleStepping = true;
    const double rho = WaterDensity(thetaM);
    double dp = kStartLoss, area = 0.0, length = 0.0, m = 0.0;
    bool back = false;
    int i = 1;
    // Adds modules until a limit is exceeded, then goes back until both hold. If 4 is too many, i
    // becomes 2, the increment makes it 3, and if 3 fits the loop ends there with area, length and
    // loss of 3 modules.
    for (;;) {
      ++end.rounds;
      area = modul->flaeche * i;
      m = massFlowOf(area);
      const double v = m / rho * 1000.0;  // l/h
      const double* c = modul->c;
      switch (modul->kennlinie) {
        case 0: dp = friction(area * lSpec, m); break;
        // c[0] is the flow in l/h that costs 1000 mbar; half of it costs 250.
        case 1: dp = 1000.0 * (v / c[0]) * (v / c[0]); break;
        case 2: dp = 1000.0 * c[0] * rho * 0.5 * std::pow(v / (c[1] * 3600.0), 2.0) / 100000.0; break;
        case 3: dp = modul->flaeche * std::fmax(c[0] * v / area + c[1], 0.0); break;
        case 4: dp = 1000.0 * (c[0] + c[1] * v + c[2] * v * v + c[3] * v * v * v); break;
        case 5: {
          const double c2 = std::trunc(c[1]);
          // The first part counts i times, once per module, the second i − 1 times, once per
          // transition between modules.
          dp = i * 0.1 *
                   (0.05570205 * std::pow(m, 1.21782645) +
                    0.000248926 * modul->laenge * std::pow(m, 1.726661222) / 1000.0) +
               (i - 1) * (std::fmax(0.0, c[0] * 0.1 / 80.0 * (0.0031 * m * m - 0.0236 * m - 2.4112)) +
                          std::fmax(0.0, c2 * 0.1 * (0.0006 * m * m + 0.0641 * m - 1.9764)));
          break;
        }
        default: break;  // the loss of the previous step stays
      }
      dp = FiniteOr0(dp);
      length = area * lSpec;
      if (dp > allowed || length > allowedLength) {
        // Ends the stepping when even 0 modules exceed a limit.
        if (i <= 0) break;
        i -= 2;
        back = true;
      } else if (back) {
        break;
      }
      if (i >= kMaxModules) break;
      ++i;
    }
    module = i;
    druckverlust = dp;
    flaeche = area;
    rohrlaenge = length;
    massenstrom = m;
  } else {
    // Halves the interval and relies on the loss growing with the area. From 10 m² it goes on to
    // 5.0005 if the loss is too high, to 5005 if too low.
    double area = 10.0, upper = 10000.0, lower = 0.001, length = 0.0, m = 0.0;
    end.converged = false;
    for (int round = 1; round <= kAreaRounds; ++round) {
      end.rounds = round;
      m = massFlowOf(area);
      length = area * lSpec;
      const double dp = friction(length, m);
      // An allowed loss of 0 or less: every positive loss exceeds it.
      const double err = allowed > 0.0 ? dp / allowed - 1.0 : (dp > allowed ? 1.0 : -1.0);
      end.lastError = err;
      if (std::fabs(err) < kAreaTolerance) {
        end.converged = true;
        break;
      }
      if (err <= 0.0)
        lower = area;
      else
        upper = area;
      area = lower + (upper - lower) / 2.0;
    }
    // The length limit is applied after the search: 80 m at 10 m/m² cuts the area to 8 m², and
    // flow and loss are computed again for it. Without a cut, druckverlust keeps the allowed
    // value.
    if (allowedLength > 0.0 && length > allowedLength && lSpec > 0.0) {
      length = allowedLength;
      area = allowedLength / lSpec;
      m = massFlowOf(area);
      druckverlust = friction(length, m);
    }
    // An area search reports 0 modules.
    module = 0;
    flaeche = area;
    rohrlaenge = length;
    massenstrom = m;
  }
  // Only the flux to the room counts as output, not qu.
  leistung = FiniteOr0(flaeche * q);
  return end;
}
