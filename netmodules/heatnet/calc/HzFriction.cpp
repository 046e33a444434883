// The friction factor of a pipe: laminar 64 / Re, turbulent Colebrook-White.
#include "netmodel/HzFriction.h"

#include <cmath>

#include <corebase/Logger.h>
#include <pipeflow/Friction.h>
#include <pipeflow/Rules.h>

namespace {

pipeflow::FrictionResult Friction(double Re, double d, double k) {
  constexpr const pipeflow::FrictionRule& kRule = pipeflow::rules::kHeating;
  pipeflow::FrictionResult r{0.0, 0, 0.0, pipeflow::FrictionEnd::Converged};
  // Must precede the division by d. A NaN Reynolds number fails this comparison and is caught by
  // the finiteness test below.
  if (Re <= 1e-10 || d <= 0.0) return r;  // no flow, no pipe
  const double relative = k / d;
  if (!std::isfinite(Re) || !std::isfinite(relative)) {
    r.end = pipeflow::FrictionEnd::NotFinite;
    return r;
  }
  // Roughness plays no part in this range: Re 1600 gives 64 / 1600 = 0.04.
  if (pipeflow::InLaminarRange(Re, kRule.laminar)) {
    r.lambda = pipeflow::LaminarFrictionFactor(Re);
    return r;
  }
  return pipeflow::ColebrookWhite(Re, relative, kRule.colebrook);
}

}  // namespace

// A caller that passes told receives the end state and has to react to it; only without told is a
// failed iteration logged. The factor is returned in either case, and steps may be null.
double CalcHzFrictionFactor(double Re, double d, double k, int* steps, pipeflow::FrictionResult* told) {
  const pipeflow::FrictionResult r = Friction(Re, d, k);
  if (steps) *steps = r.steps;
  if (told)
    *told = r;
  else if (r.end != pipeflow::FrictionEnd::Converged)
    CLogger::LogFormat(L"Reibungszahl: Colebrook-Iteration %s nach %d Schritten (Re %g, k/d %g)",
                       pipeflow::FrictionEndText(r.end), r.steps, Re, k / d);
  return r.lambda;
}
