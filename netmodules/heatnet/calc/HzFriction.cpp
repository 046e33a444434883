// The friction factor of a pipe: laminar 64 / Re, turbulent Colebrook-White.
#include "netmodel/HzFriction.h"

#include <cmath>

#include <corebase/Logger.h>
#include <pipeflow/Friction.h>
#include <pipeflow/Rules.h>

double CalcHzFrictionFactor(double Re, double d, double k, int* steps) {
  if (steps) *steps = 0;
  if (!(Re > 1e-10) || !(d > 0.0)) return 0.0;
  const double relative = k / d;
  if (!std::isfinite(relative)) return 0.0;
  constexpr const pipeflow::FrictionRule& kRule = pipeflow::rules::kHeating;
  if (pipeflow::InLaminarRange(Re, kRule.laminar)) return pipeflow::LaminarFrictionFactor(Re);
  const pipeflow::FrictionResult friction = pipeflow::ColebrookWhite(Re, relative, kRule.colebrook);
  if (steps) *steps = friction.steps;
  if (friction.end != pipeflow::FrictionEnd::Converged)
    CLogger::LogFormat(L"Reibungszahl: Colebrook-Iteration %s nach %d Schritten (Re %g, k/d %g)",
                       pipeflow::FrictionEndText(friction.end), friction.steps, Re, relative);
  return friction.lambda;
}
