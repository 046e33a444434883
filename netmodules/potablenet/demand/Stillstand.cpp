// Standing water in a pipe.
#include "demand/Stillstand.h"

#include <cmath>

#include <netframework/NumericHelpers.h>
#include <netframework/model/vxNetBauteilPool.h>

#include "netmodel/TwRohr.h"
#include "netmodel/vxNetIterator.h"
#include "potablenet/PotableModule.h"
#include "potablenet/WaterProperties.h"

namespace {

// Treats standing water as one lumped heat store per metre of pipe that nears the ambient
// temperature exponentially. GetStillstandTemperatur and GetStillstandZeit are the two directions
// of that law and share HeatPerKelvin, so a time from one put into the other gives back the same
// temperature. The network-wide functions walk the pipes of the module's pool, derive the inputs
// from the pipe itself and store the result on it.
const double kPi = 4.0 * std::atan(1.0);
constexpr double kStillstandAlphaOuter = 10.0;  // W/(m²·K)

template <class F>
void StillstandForEachPipe(F f) {
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!pool) return;
  vxNetBauteilIterator it(pool);
  for (vxNetBauteil* b = it.first(); b; b = it.next())
    if (auto* pipe = dynamic_cast<TwRohr*>(b); pipe && b->getTypeCode() == BT_ROHR) f(*pipe);
}

// ρ·cp·di²·π / 4 (J/(m·K)): the heat the water of one metre holds per kelvin; 0 when not positive.
double HeatPerKelvin(double ambient, double t0, double di) {
  // Density and heat capacity are fixed at the mean temperature, which keeps the time constant c/k
  // constant and lets the law be solved for time. The negated comparisons below also turn NaN into
  // 0.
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
  // With ambient 293.15, t0 333.15 and t = c/k the result is 293.15 + 0.368·40, about 307.9 K.
  return ambient - std::exp(-k * t / c) * (ambient - t0);
}

double GetStillstandZeit(double target, double ambient, double t0, double di, double k) {
  // Test first: at ambient the water stays there.
  if (ambient == t0) return target == ambient ? 0.0 : -1.0;
  // Must precede the quotient, whose divisor would be 0 here. The start temperature is also
  // answered beforehand, as it gives q = 1, which the check below rejects.
  if (target == ambient) return -1.0;
  if (target == t0) return 0.0;
  const double q = (ambient - t0) / (ambient - target);
  const double c = HeatPerKelvin(ambient, t0, di);
  // q > 1 holds only for a target strictly between start and ambient. From 333.15 towards 293.15,
  // a target of 313.15 gives q = 2 and the time ln 2·c/k; 343.15 gives 0.8 and 283.15 gives -4,
  // both -1.
  if (!(q > 1.0) || !(k > 0.0) || !(c > 0.0) || !std::isfinite(q)) return -1.0;
  return std::log(q) * c / k;
}

int GetDaemmungProzentEnEV(vxNetBauteil* component) {
  auto* pipe = dynamic_cast<TwRohr*>(component);
  return pipe && pipe->getTypeCode() == BT_ROHR ? pipe->getDaemmProzent() : 0;
}

double GetStillstandWaermedurchgang(TwRohr& pipe) {
  const CRohrDimension& d = pipe.getDimension();
  const double s = pipe.getDaemmdicke(true);
  return CalcPipeHeatTransmission(d.innerDiameter, d.outerDiameter, d.outerDiameter + 2.0 * s, 0.0,
                                  pipe.getWaermeleitfaehigkeit(true), 0.0, kStillstandAlphaOuter);
}

void CalculateStillstandTemperaturen(double seconds) {
  StillstandForEachPipe([seconds](TwRohr& pipe) {
    pipe.setStillstandTemperatur(GetStillstandTemperatur(seconds, GetUmgebungstemperaturKelvin(pipe),
                                                         pipe.getWassertemperatur(), pipe.getDimension().innerDiameter,
                                                         GetStillstandWaermedurchgang(pipe)));
  });
}

void CalculateStillstandZeiten(double targetCelsius) {
  StillstandForEachPipe([targetCelsius](TwRohr& pipe) {
    pipe.setStillstandZeit(GetStillstandZeit(targetCelsius + 273.15, GetUmgebungstemperaturKelvin(pipe),
                                             pipe.getWassertemperatur(), pipe.getDimension().innerDiameter,
                                             GetStillstandWaermedurchgang(pipe)));
  });
}
