// The friction factor of a pipe: laminar 64 / Re, turbulent Colebrook-White.
#include "netmodel/HzFriction.h"

#include <cmath>

#include <corebase/Logger.h>

double CalcHzFrictionFactor(double Re, double d, double k, int* steps) {
  if (steps) *steps = 0;
  if (!(Re > 1e-10) || !(d > 0.0)) return 0.0;
  const double relative = k / d;
  if (!std::isfinite(relative)) return 0.0;
  if (Re < 2320.0) return 64.0 / Re;
  const double roughnessTerm = relative / 3.71;
  double x = 1.0 / std::sqrt(0.025);
  for (int step = 1; step <= kMaxColebrookSteps; ++step) {
    const double y = -2.0 * std::log10(2.51 * x / Re + roughnessTerm);
    const double diff = std::fabs(x - y);
    if (diff <= 1e-6 || std::isnan(diff)) {
      if (steps) *steps = step;
      return 1.0 / (x * x);
    }
    x = y;
  }
  if (steps) *steps = kMaxColebrookSteps;
  CLogger::LogFormat(L"Reibungszahl: Colebrook-Iteration nach %d Schritten nicht konvergiert (Re %g, k/d %g)",
                     kMaxColebrookSteps, Re, relative);
  return 1.0 / (x * x);
}
