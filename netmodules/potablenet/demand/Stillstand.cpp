// Standing water in a pipe.
#include "demand/Stillstand.h"

#include <cmath>

#include "netmodel/TwRohr.h"
#include "potablenet/WaterProperties.h"

namespace {

const double kPi = 4.0 * std::atan(1.0);

// ρ·cp·di²·π / 4 (J/(m·K)): the heat the water of one metre holds per kelvin; 0 when not positive.
double HeatPerKelvin(double ambient, double t0, double di) {
  const double mean = (ambient + t0) / 2.0;
  const double rho = GetWasserDichte(mean), cp = GetWasserWaermekapazitaet(mean);
  if (!(rho > 0.0) || !(cp > 0.0) || !(di > 0.0)) return 0.0;
  return rho * cp * di * di * kPi / 4.0;
}

}  // namespace

double GetStillstandTemperatur(double t, double ambient, double t0, double di, double k) {
  const double c = HeatPerKelvin(ambient, t0, di);
  if (!(c > 0.0)) return ambient;
  if (!(k > 0.0) || !(t > 0.0)) return t0;
  return ambient - std::exp(-k * t / c) * (ambient - t0);
}

double GetStillstandZeit(double target, double ambient, double t0, double di, double k) {
  // Test first: at ambient the water stays there.
  if (ambient == t0) return target == ambient ? 0.0 : -1.0;
  if (target == ambient) return -1.0;
  if (target == t0) return 0.0;
  const double q = (ambient - t0) / (ambient - target);
  const double c = HeatPerKelvin(ambient, t0, di);
  if (!(q > 1.0) || !(k > 0.0) || !(c > 0.0) || !std::isfinite(q)) return -1.0;
  return std::log(q) * c / k;
}

int GetDaemmungProzentEnEV(vxNetBauteil* component) {
  auto* pipe = dynamic_cast<TwRohr*>(component);
  return pipe && pipe->getTypeCode() == BT_ROHR ? pipe->getDaemmProzent() : 0;
}
