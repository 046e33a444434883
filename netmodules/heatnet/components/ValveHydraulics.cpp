// kv and pressure loss, the tolerance test, a section's volume flow and the user-defined valve type.
#include "heatnet/ValveHydraulics.h"

#include <cmath>

#include <netframework/TecArmatur.h>

#include "netmodel/HzFlux.h"

namespace {
constexpr double kTiny = 1e-10;
}  // namespace

double CalcKvFromPressureLoss(double volumeFlow, double pressureLoss, double density) {
  if (!(pressureLoss > kTiny)) return 0.0;
  return volumeFlow * std::sqrt(100000.0 / pressureLoss * density / 1000.0);
}

double CalcPressureLossFromKv(double volumeFlow, double kv, double density) {
  if (!(kv > kTiny)) return 0.0;
  const double ratio = volumeFlow / kv;
  return ratio * ratio * (density * 100000.0 / 1000.0);
}

bool IsWithinTolerance(double value, double tolerance) { return std::fabs(value) <= tolerance; }

double GetSectionVolumeFlow(const HzFlux& flux, double density) {
  // A section not calculated yet has no density: no flow rather than a division by zero.
  if (!(density > kTiny)) return 0.0;
  return flux.getMassFlowGlz(-1) * 3600.0 / density;
}

bool IsUserDefinedValveType(const CTecArmatur& valveType) { return valveType.isUserDefined(); }
