// The Darcy friction factor of a full pipe by the Colebrook-White equation
// 1/√λ = −2 log10(2.51 / (Re √λ) + (k/d) / 3.71), solved by fixed-point
// iteration on x = 1/√λ. Each medium gives its own start, stop and cap (its
// rule), and its own laminar rule around the call.
#pragma once

namespace pipeflow {

// The critical Reynolds number of pipe flow: laminar below.
inline constexpr double kCriticalReynolds = 2320.0;

// λ of laminar flow (Hagen-Poiseuille): 64 / Re.
double LaminarFrictionFactor(double re);

// An explicit approximation of 1/√λ: −0.868 ln(ln(Re)^1.2 / Re + 0.27 k/d).
double ExplicitInverseRootLambda(double re, double relativeRoughness);

enum class ColebrookStart {
  Given,       // x from the rule's startX
  Explicit,    // −0.868 ln(ln(Re)^1.2 / Re + 0.27 k/d), above Re 10; 1/√0.025 below
  FullyRough,  // −2 log10((k/d) / 3.71), the rough-pipe limit
};

enum class ColebrookStop {
  InverseRoot,     // |x' − x| ≤ tolerance, λ from x (the iterate tested)
  LambdaAbsolute,  // |λ' − λ| < tolerance, λ'
  LambdaRelative,  // |λ' − λ| ≤ tolerance · λ', λ'
};

struct ColebrookRule {
  ColebrookStart start = ColebrookStart::Explicit;
  double startX = 0.0;  // with ColebrookStart::Given
  ColebrookStop stop = ColebrookStop::InverseRoot;
  double tolerance = 1e-6;
  int maxSteps = 51;  // iterations at most
};

enum class FrictionEnd {
  Converged,  // the stop criterion met
  Capped,     // maxSteps taken without meeting it: lambda is the last iterate
  NotFinite,  // an input or an iterate not finite or not positive: lambda 0
};

struct FrictionResult {
  double lambda = 0.0;
  int steps = 0;          // iterations taken
  double residual = 0.0;  // the last change, in the rule's measure
  FrictionEnd end = FrictionEnd::NotFinite;
};

// λ for Re > 0 and relative roughness k/d ≥ 0, whatever Re (the caller
// applies its laminar rule).
FrictionResult ColebrookWhite(double re, double relativeRoughness, const ColebrookRule& rule = {});

// λ of the smooth pipe by Prandtl-Kármán, 1/√λ = 2 log10(Re √λ) − 0.8, iterated on x = 1/√λ
// as x' = 2 log10(Re / x) − 0.8 under the rule's start (Given or Explicit with k/d 0), stop and cap.
FrictionResult PrandtlKarman(double re, const ColebrookRule& rule);

// Where a medium puts laminar flow: below the limit, or up to and with it.
enum class LaminarBound {
  Below,  // Re < limit
  UpTo,   // Re ≤ limit
};

// What a medium takes there.
enum class LaminarTakes {
  Laminar,  // 64 / Re alone, no turbulent λ worked out
  Larger,   // the larger of 64 / Re and the turbulent λ
};

struct LaminarRule {
  double limit = kCriticalReynolds;
  LaminarBound bound = LaminarBound::Below;
  LaminarTakes takes = LaminarTakes::Laminar;
};

// A medium's whole friction rule: the turbulent iteration and the laminar rule around it.
struct FrictionRule {
  ColebrookRule colebrook;
  LaminarRule laminar;
};

// Re in the rule's laminar range.
constexpr bool InLaminarRange(double re, const LaminarRule& rule) {
  return rule.bound == LaminarBound::Below ? re < rule.limit : re <= rule.limit;
}

// The mean velocity (m/s) of the Colebrook-White law when the friction gradient is known
// (Prandtl-Colebrook): with w = √(2g · J · d),
//   v = −2 log10(2.51 ν / (d w) + (k/d) / 3.71) · w,
// slope J (m/m), hydraulic diameter d (m), roughness k (m), kinematic viscosity ν (m²/s) and
// 2g (m/s²). No iteration: λ drops out with J = λ/d · v²/(2g). 0 for J, d or ν not above 0 or
// not finite, or k below 0.
double ColebrookWhiteVelocity(double slope, double diameter, double roughness, double viscosity, double twoG);

// "konvergiert", "nicht konvergiert", "nicht endlich": the end in a report.
const wchar_t* FrictionEndText(FrictionEnd end);

}  // namespace pipeflow
