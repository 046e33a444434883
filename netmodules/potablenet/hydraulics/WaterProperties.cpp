// Water properties by temperature and the flow formulas of the calculation.
// Plain functions without state: every intermediate value is local.
#include "potablenet/WaterProperties.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include <corebase/Logger.h>
#include <pipeflow/Friction.h>
#include <pipeflow/Rules.h>
#include <netframework/UnitFactors.h>

#include "potablenet/C1988Config.h"

namespace {
constexpr double kGravity = 9.81;             // m/s², as the formulas use it
constexpr double kDefaultHazenC = 140.0;      // Hazen-Williams coefficient when none is given
constexpr double kDefaultViscosity = 1.0e-6;  // m²/s, when the given one is not positive
constexpr const pipeflow::FrictionRule& kFriction = pipeflow::rules::kDrinkingWater;

// Celsius of a kelvin temperature, limited to [lo, hi]; an undefined temperature counts as lo.
double CelsiusIn(double temperatureK, double lo, double hi) {
  if (std::isnan(temperatureK)) return lo;
  return std::clamp(temperatureK - units::kKelvinAtZeroCelsius, lo, hi);
}

}  // namespace

// The calculation's cubic fits in t (°C), held at their range's limits. Against IAPWS-95 at 1 atm
// (10–80 °C, viscosity to 100 °C; WaterPropertiesTest): density within 0.1 %, heat capacity within 0.5 % (its largest
// deviation at 10 °C), conductivity (IAPWS 2011) within 0.2 %, viscosity (IAPWS 2008) within 0.5 %.
double GetWasserDichte(double temperatureK) {
  const double t = CelsiusIn(temperatureK, 10.0, 100.0);
  return 1002.045 - 0.1029905 * t - 3.698162e-3 * t * t + 3.991053e-6 * t * t * t;
}

double GetWasserWaermekapazitaet(double temperatureK) {
  const double t = CelsiusIn(temperatureK, 10.0, 100.0);
  return 4173.666 + 4.691707e-2 * t - 6.695665e-4 * t * t + 4.217099e-5 * t * t * t;
}

double GetWasserWaermeleitfaehigkeit(double temperatureK) {
  const double t = CelsiusIn(temperatureK, 10.0, 100.0);
  return 0.5587913 + 2.268458e-3 * t - 1.248304e-5 * t * t + 1.890318e-8 * t * t * t;
}

double GetWasserViskositaet(double temperatureK) {
  const double t = CelsiusIn(temperatureK, 10.0, 200.0);
  return 1.0 / (556272.7 + 19703.39 * t + 124.4091 * t * t - 0.3770952 * t * t * t);
}

double GetWaermestrom(double volumeFlow, double t1, double t2) {
  return GetWasserWaermekapazitaet(t1) * GetWasserDichte(t1) * volumeFlow * (t1 - t2);
}

namespace {

// λ of the Darcy-Weisbach methods at Re and k/d: the explicit approximation or Colebrook-White
// under the drinking-water rule. Not determined: a capped iteration, or no finite λ above the
// laminar range (inside it the iteration may leave its range, and the laminar law holds).
FrictionCheck DarcyFriction(int method, double re, double rel) {
  FrictionCheck check;
  check.re = re;
  check.relativeRoughness = rel;
  if (method == kFrictionExplicit) {
    if (re > 1.0) {
      const double y = pipeflow::ExplicitInverseRootLambda(re, rel);
      check.lambda = 1.0 / (y * y);
    }
    if (!std::isfinite(check.lambda)) {
      check.end = pipeflow::FrictionEnd::NotFinite;
      check.determined = false;
    }
    return check;
  }
  const pipeflow::FrictionResult friction = pipeflow::ColebrookWhite(re, rel, kFriction.colebrook);
  check.end = friction.end;
  check.steps = friction.steps;
  check.lambda = friction.lambda;
  check.determined =
      friction.end == pipeflow::FrictionEnd::Converged ||
      (friction.end == pipeflow::FrictionEnd::NotFinite && pipeflow::InLaminarRange(re, kFriction.laminar));
  return check;
}

}  // namespace

double CalculatePressureGradient(int method, double v, double nu, double rho, const PipeFlowSection& pipe, double c) {
  const double d = pipe.innerDiameter;
  if (!(d > 0.0)) return 0.0;
  if (method == kFrictionHazenWilliams) {
    const double q = std::fabs(pipe.flowArea * v);
    if (c <= 0.0) c = kDefaultHazenC;
    return 10.67 * std::pow(q, 1.852) / (std::pow(c, 1.852) * std::pow(d, 4.8655)) * rho * kGravity;
  }
  const double nuRe = nu > 0.0 ? nu : kDefaultViscosity;
  const double re = std::fabs(v) * d / nuRe;
  if (!(re > 0.0)) return 0.0;
  const double k = std::max(pipe.roughness, 0.0);
  const FrictionCheck friction = DarcyFriction(method, re, k / d);
  // A λ not determined is the section's error (CheckFriction after the sizing); here it is logged.
  if (method != kFrictionExplicit && !friction.determined)
    CLogger::LogFormat(L"Reibungszahl: Colebrook-Iteration %s nach %d Schritten (Re %g, k/d %g)",
                       pipeflow::FrictionEndText(friction.end), friction.steps, re, k / d);
  if (method != kFrictionExplicit && friction.end == pipeflow::FrictionEnd::NotFinite)
    return 32.0 * nu * rho * v / (d * d);
  const double lambda = friction.lambda;
  const double turbulent = lambda * 0.5 * rho * v * std::fabs(v) / d;
  if (!pipeflow::InLaminarRange(re, kFriction.laminar)) return turbulent;
  // The laminar gradient 64 / Re · ρ v |v| / (2d), the larger of the two (LaminarTakes::Larger).
  static_assert(kFriction.laminar.takes == pipeflow::LaminarTakes::Larger);
  const double laminar = 32.0 * nu * rho * v / (d * d);
  return std::fabs(turbulent) < std::fabs(laminar) ? laminar : turbulent;
}

FrictionCheck CheckFriction(int method, double v, double nu, const PipeFlowSection& pipe) {
  FrictionCheck check;
  // A velocity not finite is reported with the flow it came from.
  if (method == kFrictionHazenWilliams || v == 0.0 || !std::isfinite(v)) return check;
  const double d = pipe.innerDiameter;
  if (!std::isfinite(d)) {
    // The gradient is 0 without a diameter it can take.
    check.relativeRoughness = pipe.roughness / d;
    check.end = pipeflow::FrictionEnd::NotFinite;
    check.determined = false;
    return check;
  }
  if (!(d > 0.0)) return check;
  const double re = std::fabs(v) * d / (nu > 0.0 ? nu : kDefaultViscosity);
  if (!(re > 0.0)) return check;
  check = DarcyFriction(method, re, std::max(pipe.roughness, 0.0) / d);
  // Without a finite λ the gradient goes on with the laminar law (the explicit method with none).
  if (check.end == pipeflow::FrictionEnd::NotFinite)
    check.lambda = method == kFrictionExplicit ? 0.0 : pipeflow::LaminarFrictionFactor(re);
  return check;
}

int GetFrictionMethod() {
  const C1988Config* settings = GetModuleSettings();
  return settings ? settings->pressureLossMethod : kFrictionDarcyWeisbach;
}

double CalculatePressureGradient(double v, double nu, double rho, const PipeFlowSection& pipe, double c) {
  return CalculatePressureGradient(GetFrictionMethod(), v, nu, rho, pipe, c);
}

double CalculatePressureGradient(double v, double nu, double rho, const CRohrDimension& dimension, double c) {
  return CalculatePressureGradient(v, nu, rho, {dimension.innerDiameter, dimension.getFlowArea(), dimension.roughness},
                                   c);
}

namespace {

// The gradients worked out in this thread for any pipe, by all their inputs: the pipes of one size
// and flow share them. Open addressing in one array; emptied when full.
class SharedGradients {
 public:
  static constexpr size_t kMaxSlots = size_t{1} << 16;

  // The gradient of the inputs, worked out by `calculate` when not held.
  template <class Calculate>
  double get(const uint64_t (&key)[6], int method, Calculate calculate) {
    if (m_slots.empty()) m_slots.resize(kFirstSlots);
    const size_t mask = m_slots.size() - 1;
    for (size_t at = HashOf(key, method) & mask;; at = (at + 1) & mask) {
      Slot& slot = m_slots[at];
      if (!slot.used) break;
      if (slot.method == method && std::equal(key, key + 6, slot.key)) return slot.gradient;
    }
    const double gradient = calculate();
    if (2 * (m_count + 1) > m_slots.size()) {
      if (m_slots.size() < kMaxSlots)
        grow();
      else
        clear();
    }
    insert(key, method, gradient);
    return gradient;
  }

 private:
  static constexpr size_t kFirstSlots = 1024;
  struct Slot {
    uint64_t key[6];
    int method;
    bool used;
    double gradient;
  };

  static size_t HashOf(const uint64_t (&key)[6], int method) {
    uint64_t h = static_cast<uint64_t>(method);
    for (uint64_t word : key) h = (h ^ word) * 0x9E3779B97F4A7C15ull;  // 2^64 / golden ratio
    return static_cast<size_t>(h ^ (h >> 29));
  }
  void insert(const uint64_t (&key)[6], int method, double gradient) {
    const size_t mask = m_slots.size() - 1;
    size_t at = HashOf(key, method) & mask;
    while (m_slots[at].used) at = (at + 1) & mask;
    Slot& slot = m_slots[at];
    std::copy(key, key + 6, slot.key);
    slot.method = method;
    slot.used = true;
    slot.gradient = gradient;
    ++m_count;
  }
  void grow() {
    std::vector<Slot> old(m_slots.size() * 2);
    old.swap(m_slots);
    m_count = 0;
    for (const Slot& slot : old)
      if (slot.used) insert(slot.key, slot.method, slot.gradient);
  }
  void clear() {
    std::fill(m_slots.begin(), m_slots.end(), Slot{});
    m_count = 0;
  }

  std::vector<Slot> m_slots;  // size a power of two
  size_t m_count = 0;
};

SharedGradients& Shared() {
  thread_local SharedGradients shared;
  return shared;
}

}  // namespace

double PressureGradientMemo::get(int method, double v, double temperatureK, const PipeFlowSection& pipe, double c) {
  const uint64_t key[6] = {std::bit_cast<uint64_t>(v),
                           std::bit_cast<uint64_t>(temperatureK),
                           std::bit_cast<uint64_t>(pipe.innerDiameter),
                           std::bit_cast<uint64_t>(pipe.flowArea),
                           std::bit_cast<uint64_t>(pipe.roughness),
                           std::bit_cast<uint64_t>(c)};
  return Shared().get(key, method, [&] {
    return CalculatePressureGradient(method, v, GetWasserViskositaet(temperatureK), GetWasserDichte(temperatureK), pipe,
                                     c);
  });
}

float GetZetaVerlust(float zeta, float temperatureK, const CDruckverlust& data) {
  return GetZetaVerlust(zeta, temperatureK, data.velocity);
}

float GetZetaVerlust(float zeta, float temperatureK, float velocity) {
  if (zeta <= 0.0f) return 0.0f;
  const float rho = static_cast<float>(GetWasserDichte(temperatureK));
  return velocity * rho * zeta * 0.5f * std::fabs(velocity);
}

double GetKvVerlust(double kv, double density, double massFlow) {
  if (!(kv > 0.0 && massFlow > 0.0 && density > 0.0)) return 0.0;
  const double kvPerSecond = kv / 3600.0;
  return 100000.0 * std::fabs(massFlow) * massFlow / (density * 1000.0 * kvPerSecond * kvPerSecond);
}

double GetHydrostatischerDruck(double height, double density) { return density * kGravity * height; }

double GetGleichzeitigkeitsfaktor(int n, double k) { return 0.8 * k / std::sqrt(double(n - 1)); }

int GetMengenstufe(int n) {
  if (n <= 3) return 1;
  if (n <= 12) return 2;
  if (n <= 24) return 3;
  if (n <= 50) return 4;
  return 5;
}

bool IsHotMedium(int medium) { return medium == kMediumCirculation || (medium & kMediumHot) != 0; }

double MediumTemperature(const C1988Config& settings, int medium, bool hasPath, double heaterOutletK) {
  if (!IsHotMedium(medium)) return settings.coldWaterTemperature;
  if (!hasPath) return settings.hotWaterTemperature;
  double value = heaterOutletK > 0.0 ? heaterOutletK : settings.hotWaterTemperature;
  if (medium == kMediumCirculation) value -= settings.circulationDrop / 2.0;
  return static_cast<float>(value);
}

double ScaleByRatio(double a, double b, double c) { return a > 0 && b > 0 && c > 0 ? a * c / b : 0.0; }

double ScaleByCelsiusRatio(double value, double t1, double t2) {
  if (!(value > 0 && t1 > 0 && t2 > 0)) return 0.0;
  return value * (t1 - units::kKelvinAtZeroCelsius) / (t2 - units::kKelvinAtZeroCelsius);
}
