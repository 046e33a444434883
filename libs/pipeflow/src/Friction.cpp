// Colebrook-White by fixed-point iteration on 1/√λ.
#include "pipeflow/Friction.h"

#include <cmath>

namespace pipeflow {

namespace {

constexpr double kRoughnessDivisor = 3.71;         // Colebrook-White: (k/d) / 3.71
constexpr double kReynoldsTerm = 2.51;             // Colebrook-White: 2.51 / (Re √λ)
constexpr double kLowReStart = 6.324555320336759;  // 1/√0.025, below Re 10 of the explicit start

// x to start from.
double StartValue(double re, double rel, const ColebrookRule& rule) {
  switch (rule.start) {
    case ColebrookStart::Given: return rule.startX;
    case ColebrookStart::FullyRough: return -2.0 * std::log10(rel / kRoughnessDivisor);
    case ColebrookStart::Explicit: break;
  }
  return re <= 10.0 ? kLowReStart : ExplicitInverseRootLambda(re, rel);
}

double Change(double x, double next, ColebrookStop stop) {
  const double lambda = 1.0 / (x * x);
  const double nextLambda = 1.0 / (next * next);
  switch (stop) {
    case ColebrookStop::InverseRoot: return std::fabs(next - x);
    case ColebrookStop::LambdaAbsolute: return std::fabs(nextLambda - lambda);
    case ColebrookStop::LambdaRelative: return std::fabs(nextLambda - lambda) / nextLambda;
  }
  return std::fabs(next - x);
}

bool Met(double change, const ColebrookRule& rule) {
  return rule.stop == ColebrookStop::LambdaAbsolute ? change < rule.tolerance : change <= rule.tolerance;
}

// The fixed-point iteration x' = step(x) from the rule's start, ended by its stop or its cap.
template <class Step>
FrictionResult Iterate(double re, double rel, const ColebrookRule& rule, Step step) {
  FrictionResult r;
  if (!(re > 0.0) || !std::isfinite(re) || !(rel >= 0.0) || !std::isfinite(rel)) return r;
  double x = StartValue(re, rel, rule);
  if (!std::isfinite(x) || !(x > 0.0)) return r;
  for (r.steps = 1; r.steps <= rule.maxSteps; ++r.steps) {
    const double next = step(x);
    if (!std::isfinite(next) || !(next > 0.0)) {
      r.residual = next - x;
      return r;
    }
    r.residual = Change(x, next, rule.stop);
    if (Met(r.residual, rule)) {
      // A residual test accepts the iterate tested, a change of λ the new one.
      if (rule.stop != ColebrookStop::InverseRoot) x = next;
      r.lambda = 1.0 / (x * x);
      r.end = FrictionEnd::Converged;
      return r;
    }
    x = next;
  }
  r.steps = rule.maxSteps;
  r.lambda = 1.0 / (x * x);
  r.end = FrictionEnd::Capped;
  return r;
}

}  // namespace

double LaminarFrictionFactor(double re) { return 64.0 / re; }

double ExplicitInverseRootLambda(double re, double rel) {
  return -0.868 * std::log(std::pow(std::log(re), 1.2) / re + 0.27 * rel);
}

FrictionResult ColebrookWhite(double re, double rel, const ColebrookRule& rule) {
  const double roughness = rel / kRoughnessDivisor;
  return Iterate(re, rel, rule, [&](double x) { return -2.0 * std::log10(kReynoldsTerm * x / re + roughness); });
}

FrictionResult PrandtlKarman(double re, const ColebrookRule& rule) {
  return Iterate(re, 0.0, rule, [&](double x) { return 2.0 * std::log10(re / x) - 0.8; });
}

double ColebrookWhiteVelocity(double slope, double d, double k, double nu, double twoG) {
  const auto positive = [](double x) { return x > 0.0 && std::isfinite(x); };
  if (!positive(slope) || !positive(d) || !positive(nu) || !positive(twoG) || !(k >= 0.0) || !std::isfinite(k))
    return 0.0;
  const double w = std::sqrt(twoG * slope * d);
  return -2.0 * std::log10(kReynoldsTerm * nu / (d * w) + k / (kRoughnessDivisor * d)) * w;
}

const wchar_t* FrictionEndText(FrictionEnd end) {
  switch (end) {
    case FrictionEnd::Converged: return L"konvergiert";
    case FrictionEnd::Capped: return L"nicht konvergiert";
    case FrictionEnd::NotFinite: return L"nicht endlich";
  }
  return L"?";
}

}  // namespace pipeflow
