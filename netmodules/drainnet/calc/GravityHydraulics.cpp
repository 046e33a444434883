// Prandtl-Colebrook flow of full and partly filled drainage pipes, the filling for a flow, the
// slope a flow needs and the Wyly-Eaton stack diameter.
#include "drainnet/GravityHydraulics.h"

#include <algorithm>
#include <cmath>

#include <pipeflow/Friction.h>

namespace awgravity {

namespace {

constexpr double kTiny = 1e-10;

// NaN fails the first comparison and infinity the second.
bool Usable(double x) { return x >= kTiny && std::isfinite(x); }

}  // namespace

WettedSection GetWettedSection(double D, double fillRatio) {
  WettedSection s;
  const double f = std::min(fillRatio, 1.0);
  if (!Usable(D) || !Usable(f)) return s;
  // phi is the angle at the pipe's centre over the wetted arc. At half filling it is 2·acos(0) =
  // π, which gives the area πD²/8 and the hydraulic diameter D; a full pipe has phi = 2π and again
  // the hydraulic diameter D.
  const double phi = 2.0 * std::acos(1.0 - 2.0 * f);
  s.area = D * D / 8.0 * (phi - std::sin(phi));
  s.hydraulicDiameter = D * (phi - std::sin(phi)) / phi;
  return s;
}

}  // namespace awgravity

using namespace awgravity;

double GetVollfuellungsDurchfluss(double J, double D, double A) {
  return pipeflow::ColebrookWhiteVelocity(J, D, kRoughness, kViscosity, kTwoG) * A;
}

// Negative while the filling height h carries less than Qt; SolveFuellungsgrad looks for the zero
// of this function.
double GetTeilfuellungsDurchflussDifferenz(double h, double D, double J, double Qt) {
  const WettedSection s = GetWettedSection(D, D > 0.0 ? h / D : 0.0);
  return GetVollfuellungsDurchfluss(J, s.hydraulicDiameter, s.area) - Qt;
}

double GetTeilfuellungsDurchfluss(double D, double fillRatio, double J) {
  if (!Usable(D) || !Usable(fillRatio) || !Usable(J)) return 0.0;
  const WettedSection s = GetWettedSection(D, fillRatio);
  return GetVollfuellungsDurchfluss(J, s.hydraulicDiameter, s.area);
}

double GetTeilfuellungsGeschwindigkeit(double D, double fillRatio, double Q) {
  if (!Usable(D) || !Usable(fillRatio) || !Usable(Q)) return 0.0;
  const WettedSection s = GetWettedSection(D, fillRatio);
  return s.area > 0.0 ? Q / s.area : 0.0;
}

double GetLargestFlowFillRatio(double D, double J, double* largestFlow) {
  // The flow rises with the filling up to about h/d 0.94 and falls after: a golden-section
  // search over h/d 0.5 … 1 finds the top to far below the root's tolerance.
  const double g = (std::sqrt(5.0) - 1.0) / 2.0;
  double a = 0.5, b = 1.0;
  double c = b - g * (b - a), d = a + g * (b - a);
  double qc = GetTeilfuellungsDurchfluss(D, c, J), qd = GetTeilfuellungsDurchfluss(D, d, J);
  // A pass keeps one of the two probes and computes one new flow, shrinking the bracket to about
  // 0.618 of its width, so the 1e-12 limit is reached after about 56 passes.
  for (int i = 0; i < 80 && b - a > 1e-12; ++i) {
    if (qc > qd) {
      b = d;
      d = c;
      qd = qc;
      c = b - g * (b - a);
      qc = GetTeilfuellungsDurchfluss(D, c, J);
    } else {
      a = c;
      c = d;
      qc = qd;
      d = a + g * (b - a);
      qd = GetTeilfuellungsDurchfluss(D, d, J);
    }
  }
  const double top = (a + b) / 2.0;
  if (largestFlow) *largestFlow = GetTeilfuellungsDurchfluss(D, top, J);
  return top;
}

// The diameter comes in mm and the flow in l/s; both are converted, since the formulas above work
// in m and m³/s.
AwFillResult SolveFuellungsgrad(double diameterMm, double flowLs, double J) {
  AwFillResult r;
  if (!(flowLs > kTiny)) {
    r.end = AwFillEnd::NoFlow;
    return r;
  }
  const double D = diameterMm * 0.001;
  const double Q = flowLs * 0.001;
  if (!Usable(D) || !Usable(J) || !std::isfinite(Q)) return r;
  double largest = 0.0;
  const double top = GetLargestFlowFillRatio(D, J, &largest);
  // A flow above the peak is not carried at any filling. One between the full pipe's flow and the
  // peak is still solved, on the rising branch below the top.
  if (Q > largest) {
    r.fillRatio = 1.0;
    r.end = AwFillEnd::Overloaded;
    return r;
  }
  // Regula falsi (Illinois form) on f(h) = Q(h) − Q between 1e-6 m and the top: f < 0 at the
  // lower end, ≥ 0 at the upper.
  double lo = kLeastFillHeight, hi = top * D;
  double flo = GetTeilfuellungsDurchflussDifferenz(lo, D, J, Q);
  double fhi = GetTeilfuellungsDurchflussDifferenz(hi, D, J, Q);
  if (flo >= 0.0) {  // carried already at the least height
    r.fillRatio = lo / D;
    r.end = AwFillEnd::Found;
    return r;
  }
  double h = hi;
  int side = 0;
  r.end = AwFillEnd::Capped;
  for (r.steps = 1; r.steps <= 1000; ++r.steps) {
    const double next = hi - fhi * (hi - lo) / (fhi - flo);
    const double fn = GetTeilfuellungsDurchflussDifferenz(next, D, J, Q);
    const bool settled = std::fabs((next - h) / (next + 1.0)) < kTiny || fn == 0.0;
    h = next;
    if (settled) {
      r.end = AwFillEnd::Found;
      break;
    }
    if (fn < 0.0) {
      lo = next;
      flo = fn;
      // When the lower end moves twice running, the stored value of the upper end is halved to
      // draw the next estimate towards it. With ends 0 and 1 and values -1 and 1 the estimate is
      // 0.5; with 0.5 in place of 1 it is 0.67.
      if (side == -1) fhi /= 2.0;
      side = -1;
    } else {
      hi = next;
      fhi = fn;
      if (side == 1) flo /= 2.0;
      side = 1;
    }
  }
  // A loop that runs out of steps leaves the counter at 1001.
  r.steps = std::min(r.steps, 1000);
  r.fillRatio = std::clamp(h / D, 0.0, 1.0);
  return r;
}

double GetFuellungsgradFuerDurchfluss(double diameterMm, double flowLs, double J) {
  return SolveFuellungsgrad(diameterMm, flowLs, J).fillRatio;
}

// Q and di enter the formulas unconverted, so they are in m³/s and m, unlike the inputs of
// SolveFuellungsgrad. A slope of -1 marks a diameter that is too small or NaN.
AwSlopeResult SolveErforderlichesGefaelle(double Q, double di, double fillRatio, double J0, double vmin, double upper) {
  AwSlopeResult r;
  const double f = std::min(fillRatio, 1.0);
  if (!(f >= 1e-6)) {
    r.end = AwSlopeEnd::NoFilling;
    return r;
  }
  if (!(di >= 1e-6)) {
    r.slope = -1.0;
    return r;
  }
  const WettedSection s = GetWettedSection(di, f);
  const auto flow = [&](double J) { return GetTeilfuellungsDurchfluss(di, f, J); };
  const auto velocity = [&](double J) { return s.area > 0.0 ? flow(J) / s.area : 0.0; };
  if (flow(J0) >= Q && velocity(J0) >= vmin) {
    r.slope = J0;
    r.end = AwSlopeEnd::Sufficient;
    return r;
  }
  // Starting at 0.005 or more lets the loop run when J0 is 0, since its condition needs a positive
  // slope.
  double J = std::max(J0, 0.005);
  r.end = AwSlopeEnd::Capped;
  while (J > 0.0 && J < upper) {
    if (r.steps == 100) break;
    ++r.steps;
    const double q = flow(J);
    const double slope = (flow(J + 1e-6) - q) / 1e-6;
    // A Newton step with the difference quotient as the tangent. Where the flow does not rise, the
    // jump to the bound ends the loop.
    const double next = slope > 0.0 ? J - (q - Q) / slope : upper;
    const bool settled = std::fabs(next - J) < 1e-6;
    J = next;
    if (settled) {
      r.end = AwSlopeEnd::Found;
      break;
    }
  }
  if (!std::isfinite(J) || J >= upper) {
    J = upper;
    r.end = AwSlopeEnd::NotFound;
  } else if (J <= 0.0) {
    r.end = AwSlopeEnd::Found;  // a smaller slope than J0 would do: J0 below
  }
  // If J0 carried the flow but missed vmin, the root can lie below J0; the result must not fall
  // under the given slope.
  J = std::max(J, J0);
  // The velocity: raised in steps of 0.00001 while below vmin, up to the bound (10,000 steps at most).
  while (velocity(J) < vmin && J < upper) J += 1e-5;
  if (velocity(J) < vmin) r.end = AwSlopeEnd::NotFound;
  // Whatever the loop reported, a slope that falls short of Q by more than one part in 10^9 ends
  // as NotFound.
  if (r.end != AwSlopeEnd::NotFound && flow(J) < Q * (1.0 - 1e-9)) r.end = AwSlopeEnd::NotFound;
  r.slope = J;
  return r;
}

// The Wyly-Eaton formula Q = 2.5e-4 · 0.25^-0.167 · d^2.667 · fill^1.667 solved for d in mm. At
// the same fill, twice the flow needs about 1.3 times the diameter, 2^(1/2.667).
double GetWylyEatonInnendurchmesser(double flowLs, double fill) {
  if (!(flowLs > 0.0) || !(fill > 0.0) || !std::isfinite(flowLs) || !std::isfinite(fill)) return 0.0;
  return std::pow(flowLs / (2.5e-4 * std::pow(0.25, -0.167) * std::pow(fill, 1.667)), 1.0 / 2.667);
}
