// Section hydraulics of the gas calculation: flow, velocity, Reynolds number, friction factor of
// the four friction laws, pressure gradient with the TRGI 2018 grid and the height pressure.
#include <netframework/NumericHelpers.h>
#include <pipeflow/Friction.h>
#include <pipeflow/Rules.h>

#include <cmath>

#include "gaspipe/GasCalc.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilstrecke.h"

namespace {

// Turns a gas load into a pressure loss per metre by a chain the caller drives: load to flow, flow
// to velocity, velocity to Reynolds number and friction factor, and that factor with a dynamic
// pressure to the gradient. Nothing is stored here between the steps. The shared state is the
// global settings, read anew on each use, whose friction law and calculation procedure pick the
// formulas, so they must not change within one chain. A zero diameter gives 0 instead of infinity,
// so a 0 may mean "not calculable" as well as "no loss".
constexpr double kTiny = 1e-10;
constexpr double kPi = 3.14159265358979323846;

const GasEinstellungen* Settings() { return GetGasSettings(); }

// Without settings the law is 0, which takes the default branch in GetFrictionFactor, the explicit
// formula.
int FrictionLaw() {
  const GasEinstellungen* s = Settings();
  return s ? s->lambdaModell : 0;
}

bool Finite(double x) { return std::isfinite(x); }

}  // namespace

// In flow modes 1 and 2 the container's fixed flow wins before load and calorific value are even
// looked at. Otherwise the factor 3600 turns an hourly flow into one per second: 100 kW at 10
// kWh/m³ is 10 m³/h, returned as about 0.00278 m³/s.
double GetVolumeFlow(double kw, double calorificValue) {
  const vxGasNetContainer* c = GetGasNetContainer();
  if (c && (c->getFlowMode() == 1 || c->getFlowMode() == 2)) return c->getFixedFlow();
  if (!(calorificValue > 0.0) || !(kw > 0.0) || !Finite(kw) || !Finite(calorificValue)) return 0.0;
  return kw / (calorificValue * 3600.0);
}

double GetVelocity(double flow, double d) {
  if (!(d > kTiny) || !Finite(d) || !Finite(flow)) return 0.0;
  // Law 3 uses the same continuity equation in m³/h and mm with a rounded constant, so results
  // differ only in the last digits: 0.001 m³/s in 25 mm gives 353.7 * 3.6 / 625 = 2.037 m/s.
  if (FrictionLaw() == 3) {
    const double mm = d * 1000.0;
    return 353.7 * (flow * 3600.0) / (mm * mm);
  }
  return 4.0 * flow / (kPi * d * d);
}

double GetReynoldsNumber(double v, double d, double nu) {
  // Written as a negated comparison so that NaN is refused too; a plain nu < kTiny would let it
  // through.
  if (!(nu >= kTiny) || !Finite(nu)) return 0.0;
  // The sign of the velocity is dropped, so reversed flow gets the same friction as forward flow.
  const double re = std::fabs(v * d / nu);
  return Finite(re) ? re : 0.0;
}

double GetZetaFromLength(double length, double d, double lambda) {
  if (!(d >= kTiny) || !Finite(d)) return 0.0;
  const double zeta = length * lambda / d;
  return Finite(zeta) ? zeta : 0.0;
}

double GetSmoothPipeFrictionFactor(double re, double reLaminar, GasIteration* iteration) {
  GasIteration local;
  GasIteration& it = iteration ? *iteration : local;
  // Clears the caller's record first, so an early return never leaves the step count of a previous
  // pipe in it.
  it = GasIteration();
  if (!(re > kTiny) || !Finite(re)) return 0.0;
  // Kept as the laminar factor of the smooth pipe: 75 / Re.
  if (re < reLaminar) return 75.0 / re;
  const pipeflow::FrictionResult friction = pipeflow::PrandtlKarman(re, pipeflow::rules::kGasPrandtlKarman.colebrook);
  it.steps = friction.steps;
  // Any end other than Converged counts as capped; the lambda reached is still returned, so
  // callers must look at the record to notice.
  it.capped = friction.end != pipeflow::FrictionEnd::Converged;
  it.end = friction.end;
  return friction.lambda;
}

double GetFrictionFactor(double v, double d, double k, double nu, GasIteration* iteration) {
  GasIteration local;
  GasIteration& it = iteration ? *iteration : local;
  it = GasIteration();
  const double re = GetReynoldsNumber(v, d, nu);
  // A NaN velocity reaches this point as Reynolds number 0, hence the separate test of v. A bad
  // roughness is reported only when there is flow, because a pipe at rest never uses k.
  if (!Finite(d) || !Finite(v) || (re >= kTiny && (!(k >= 0.0) || !Finite(k)))) {
    it.end = pipeflow::FrictionEnd::NotFinite;  // an input no law takes: 0, and the caller says so
    return 0.0;
  }
  if (re < kTiny || !(d >= kTiny)) return 0.0;
  const GasEinstellungen* s = Settings();
  const int law = s ? s->lambdaModell : 0;
  double lambda = 0.0;
  switch (law) {
    case 1: {
      // A smooth wall (k = 0) starts from lambda 0.02 instead of the logarithm of 0.
      const pipeflow::ColebrookRule& rule =
          k > 0.0 ? pipeflow::rules::kGasColebrook.colebrook : pipeflow::rules::kGasSmoothWallStart;
      const pipeflow::FrictionResult friction = pipeflow::ColebrookWhite(re, k / d, rule);
      it.steps = friction.steps;
      it.capped = friction.end != pipeflow::FrictionEnd::Converged;
      it.end = friction.end;
      lambda = friction.lambda;
      break;
    }
    // Returns directly, because the smooth pipe function has its own laminar branch; the one at
    // the end must not be applied on top.
    case 2: return GetSmoothPipeFrictionFactor(re, pipeflow::rules::kGasPrandtlKarman.laminar.limit, &it);
    // Law 3 works without a friction factor: GetPressureGradient takes the gradient straight from
    // flow and diameter.
    case 3: return 0.0;
    default: {
      // ln Re is not positive below Re 1: there the laminar value alone holds.
      if (re > 1.0) {
        // The helper yields 1 / sqrt(lambda), so the value is squared and inverted: 6 becomes 1 /
        // 36 = 0.0278.
        const double t = pipeflow::ExplicitInverseRootLambda(re, k / d);
        lambda = 1.0 / (t * t);
      }
      break;
    }
  }
  // Has to come before the laminar comparison: std::max with NaN as its first argument returns
  // NaN, while 0 lets the laminar value win.
  if (!Finite(lambda)) {
    lambda = 0.0;
    it.end = pipeflow::FrictionEnd::NotFinite;
  }
  const pipeflow::LaminarRule& laminar =
      s && s->verfahren == kGasTrf2012 ? pipeflow::rules::kGasLaminarTrf2012 : pipeflow::rules::kGasColebrook.laminar;
  // Within the laminar range the larger of both values holds, so lambda never drops below the
  // laminar factor there.
  if (pipeflow::InLaminarRange(re, laminar)) lambda = std::max(lambda, pipeflow::LaminarFrictionFactor(re));
  return lambda;
}

// Rounds to the nearest point of lower + n * step, with ties going up: 1.3 on a 0.2 grid from 1
// lies between 1.2 and 1.4 and becomes 1.4. The upper bound only rejects an inverted range; the
// result is not clamped to it.
double RoundToGrid(double step, double value, double lower, double upper) {
  if (step == 0.0 || value == 0.0 || upper < lower || !Finite(step) || !Finite(value) || !Finite(lower)) return 0.0;
  step = std::fabs(step);
  if (value <= lower) return lower;
  const double tolerance = 1e-12 * std::max(1.0, std::fabs(value));
  // The tolerance keeps a value that already lies on the grid in its own step when the division
  // comes out a hair too low, such as 1.9999999 instead of 2.
  const double n = std::floor((value - lower) / step + tolerance / step);
  const double below = lower + n * step;
  const double above = lower + (n + 1.0) * step;
  if (std::fabs(value - below) <= tolerance) return below;
  const double toBelow = value - below;
  const double toAbove = above - value;
  return toAbove <= toBelow + tolerance ? above : below;
}

double RoundToTrgi2018Grid(double r) {
  if (r > 0.0 && r <= 1.0) return RoundToDecimals(r, 1);
  struct Band {
    double from, to, step;
  };
  // Each band excludes its start and includes its end, so no value fits two. Every width is a
  // whole number of steps, which keeps results from passing the band end. For example 4.3 falls in
  // 3 to 5 with step 0.5 and becomes 4.5.
  static constexpr Band kBands[] = {{1, 3, 0.2}, {3, 5, 0.5},   {5, 10, 1},    {10, 30, 2},
                                    {30, 50, 5}, {50, 100, 10}, {100, 200, 20}};
  for (const Band& b : kBands)
    if (r > b.from && r <= b.to) return RoundToGrid(b.step, r, b.from, b.to);
  return RoundToDecimals(r, 0);
}

double GetPressureGradient(double pdyn, double d, double lambda, double rho, double flow) {
  if (!(d >= kTiny) || !Finite(d)) return 0.0;
  const GasEinstellungen* s = Settings();
  double r = 0.0;
  if (s && s->lambdaModell == 3) {
    // The absolute flow is needed because std::pow of a negative base with exponent 1.8 is NaN.
    // Lambda, pdyn and the TRGI 2018 grid play no part in this law.
    r = 2280000.0 * rho * std::pow(std::fabs(flow) * 3600.0, 1.8) / std::pow(d * 1000.0, 4.8);
  } else {
    r = lambda * pdyn / d;
    // Example: lambda 0.03, pdyn 2.1 and d 0.025 give 2.52, which the grid turns into 2.6.
    if (Finite(r) && s && s->verfahren == kGasTrgi2018) r = RoundToTrgi2018Grid(r);
  }
  return Finite(r) ? r : 0.0;
}

double GetHeightPressure(double h, double rhoGas, double rhoAir) {
  if (!Finite(h)) return 0.0;
  const GasEinstellungen* s = Settings();
  // The TRGI and ÖVGW procedures use a fixed value per metre and ignore the densities: 3 m under
  // TRGI give -12. The others compute it, so with 0.8 and 1.2 kg/m³ the same 3 m give about -11.8.
  // Without settings the result is 0.
  switch (s ? s->verfahren : -1) {
    case kGasTrgi2008:
    case kGasTrgi2018: return -4.0 * h;
    case kGasTrf1996:
    case kGasFrei:
    case kGasTrf2012: return (rhoGas - rhoAir) * 9.81 * h;
    case kGasOevgw: return -4.944 * h;
    default: return 0.0;
  }
}

double GetSectionTotalLength(const vxGasTeilstrecke& section) {
  const GasEinstellungen* s = Settings();
  double total = section.getLength();
  total += s && s->einzelwiderstandAnzeige == 1 ? section.getZetaSum() : section.getEquivalentLength();
  // Only the sum is rounded, not its parts: 7.4 + 1.2 = 8.6 becomes 9.
  if (s && s->verfahren == kGasTrgi2018) total = RoundToDecimals(total, 0);
  return Finite(total) ? total : 0.0;
}

double GetTeeLossTowardSection(const vxGasTeilstrecke& section, const vxGasTeilstrecke& following) {
  vxNetBauteil* last = section.getLastBauteil();
  // A last component with fewer than three connections cannot branch, so it adds no loss here.
  if (!last || last->getAnschlussCount() < 3) return 0.0;
  const GasSectionRole* tee = section.getLastRole();
  double loss = 0.0;
  if (!tee || !tee->getBranchLoss(following, loss) || !Finite(loss)) return 0.0;
  return loss;
}
