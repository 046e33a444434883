// Heat output of surface heating and cooling systems: excess temperature,
// K_H from stored catalogue values or from the type formulas, surface
// temperature, heat-flux limit, back-side flux and mass flow.
#include <cmath>
#include <stdexcept>

#include "Internal.h"
#include "vxTemperCalc/FhkBerechnung.h"
#include "vxTemperCalc/FhkLookup.h"
#include "vxTemperCalc/vxTemperCalcInterface.h"

namespace vxtc {

namespace {

// Turns a build-up, a spacing and the temperatures into a heat flux and a surface temperature. The
// entry at the end multiplies K_H by the excess temperature term and derives the surface
// temperature from the product. KH picks the source of K_H: values stored with the pipe come
// first, then the resistance method for type 5, then the type formulas with their coefficient
// tables. Spacings are in mm down to KH and in m below it. A pipe without spacing entries raises
// an exception in KH, while many other unusable inputs end as 0.
constexpr double kPi = 3.14159265358979323846;
constexpr double kAlphaFloor = 10.8;         // W/(m²K), heat transfer at the floor surface, as the type formulas
constexpr double kScreedRef = 0.045;         // m, reference screed cover of the type formulas
constexpr double kLambdaRef = 0.35;          // W/(m K), reference pipe conductivity
constexpr double kWallRef = 0.002;           // m, reference pipe wall (the 0.004 m of twice the wall)
constexpr double kRAddCeilingHeat = 0.0613;  // m²K/W, the stored-value formula's extra resistance
constexpr double kRAddWall = 0.0324;

const CFhkRohrRasterDaten& nearestOrThrow(const CFhkSchichtenAufbau& a, double tMm) {
  if (!a.rohr || a.rohr->raster.empty())
    throw std::invalid_argument("surface heating pipe without pipe spacing entries");
  return *a.rohr->nearestRaster(tMm);
}

// The K₀ / K₀.₁₅ form; 0 where either value is 0 (no output).
double k0Formula(double k0, double k015, double r, double rAdd) {
  if (!(k0 > 0.0) || !(k015 > 0.0)) return 0.0;
  // Gives k0 where r + rAdd is 0 and k015 where it is 0.15. With 6 and 4, r 0.05 and no extra
  // resistance: 6 / (1/3 · 0.5 + 1) = 5.14.
  return FiniteOr0(k0 / ((r + rAdd) / 0.15 * (k0 / k015 - 1.0) + 1.0));
}

double rAddFor(int bauteil, int mode) {
  if ((bauteil == FHK_DECKE && mode == 0) || (bauteil == FHK_BODEN && mode == 1)) return kRAddCeilingHeat;
  if (bauteil == FHK_WAND) return kRAddWall;
  return 0.0;
}

// Cubic Lagrange polynomial through the values at R = 0, 0.05, 0.10, 0.15.
double lagrange4(const double k[4], double r) {
  static const double xs[4] = {0.0, 0.05, 0.10, 0.15};
  // Keeps the cubic from being used beyond its four points; fmax also turns a NaN into 0. At a
  // stored point one weight is 1 and the others are 0, so the stored value comes back.
  r = std::fmin(std::fmax(r, 0.0), 0.15);
  double sum = 0.0;
  for (int i = 0; i < 4; ++i) {
    double l = 1.0;
    for (int j = 0; j < 4; ++j)
      if (j != i) l *= (r - xs[j]) / (xs[i] - xs[j]);
    sum += k[i] * l;
  }
  return sum;
}

// Pipe term of the type formulas, diameters in m; false when the pipe
// cannot be evaluated.
bool pipeTerm(const CFhkRohr& p, double& term) {
  const double d = p.aussenDurchmesser / 1000.0;
  const double sR = (p.aussenDurchmesser - p.innenDurchmesser) / 2000.0;
  const double dM = p.mantelDurchmesser / 1000.0;
  if (!(d > 2.0 * kWallRef) || !(d - 2.0 * sR > 0.0) || !(p.lambdaRohr > 0.0)) return false;
  // Measures the wall against the reference pipe. For 16 mm outside, 12 mm inside and 0.35 W/(m
  // K), both logarithm terms are ln(16/12) / 0.7 = 0.411 and the result is 0.
  term = std::log(d / (d - 2.0 * sR)) / (2.0 * p.lambdaRohr);
  if (d >= dM) {
    term -= std::log(d / (d - 2.0 * kWallRef)) / (2.0 * kLambdaRef);
  } else {
    if (!(p.lambdaMantel > 0.0)) return false;
    term += std::log(dM / d) / (2.0 * p.lambdaMantel) - std::log(dM / (dM - 2.0 * kWallRef)) / (2.0 * kLambdaRef);
  }
  return std::isfinite(term);
}

// Base and exponent both 0, the defaults, give factor 1, since pow with exponent 0 is 1.
double korr(const CFhkSchichtenAufbau& a) { return std::pow(a.korrBasis, a.korrExponent); }

struct WlValue {
  bool ok = false;
  double v = 0.0;
};

WlValue aWL(double d, double t, double k);

// a_WL below K_WL 0.5: the (D, T) tables at K = 0, 0.1 ... 0.5 that hold
// rows, then a spline over K.
WlValue aWLLow(double d, double t, double k) {
  static const char* names[6] = {"aWL_B_K0", "aWL_B_K0.1", "aWL_B_K0.2", "aWL_B_K0.3", "aWL_B_K0.4", "aWL_B_K0.5"};
  std::vector<double> ks, vs;
  for (int i = 0; i < 6; ++i) {
    const CoefficientTable& tab = Coefficients(names[i]);
    if (tab.rows.empty()) continue;
    bool clamped = false;
    const double v = tab.lookup(d, t, clamped);
    // A diameter or spacing outside a table's axes voids the whole result here, while the table
    // for K 0.5 to 1 accepts the edge value.
    if (clamped) return {};
    ks.push_back(0.1 * i);
    vs.push_back(v);
  }
  if (ks.empty()) return {};
  bool clamped = false;
  return {true, Lookup1D(ks, vs, k, clamped)};
}

WlValue aWL(double d, double t, double k) {
  if (!(k >= 0.0)) return {};
  if (k < 0.5) return aWLLow(d, t, k);
  if (k <= 1.0) {
    bool clamped = false;
    const CoefficientTable& tab = Coefficients("aWL_B_K");
    if (tab.rows.empty()) return {};
    return {true, tab.lookup(k, t, clamped)};
  }
  const CoefficientTable& inf = Coefficients("aWLinf_B");
  if (inf.cols.empty()) return {};
  const double aInf = inf.lookup(t);
  const WlValue a0 = aWLLow(d, t, 0.0);
  if (!a0.ok) return {};
  if (aInf == a0.v) return {true, aInf};
  // Starts at a0 for K 0 and passes 1 at K 1. With aInf 1.2 and a0 0.8 the base is 0.5, so K 2
  // gives 1.2 − 0.4 · 0.25 = 1.1 and larger K move towards 1.2. Equal ends are returned above
  // because they would divide by 0.
  const double v = aInf - (aInf - a0.v) * std::pow((aInf - 1.0) / (aInf - a0.v), k);
  if (!std::isfinite(v)) return {};
  return {true, v};
}

}  // namespace

double ExcessTerm(double thetaV, double thetaR, double thetaI, double n, int mode) {
  if (std::fabs(n) <= 1e-10) n = 1.0;
  // Supply 40, return 30 and room 20 °C give 10 / ln(20/10) = 14.4 K. Zero spread gives 0/0, and a
  // return below the room the logarithm of a negative number; both NaN results end as 0. Cooling
  // mirrors the differences.
  const double dt = mode == 0 ? (thetaV - thetaR) / std::log((thetaV - thetaI) / (thetaR - thetaI))
                              : (thetaR - thetaV) / std::log((thetaI - thetaV) / (thetaI - thetaR));
  return FiniteOr0(std::pow(dt, n));
}

double Exponent(const CFhkSchichtenAufbau& a, double tMm, int mode) {
  if (!a.rohr) return 1.0;
  const CFhkRohrRasterDaten* r = a.rohr->nearestRaster(tMm);
  if (!r) return 1.0;
  const double n = r->exponent[mode == 0 ? 0 : 1];
  return n == 0.0 ? 1.0 : n;
}

double KTypeAC(const CFhkSchichtenAufbau& a, double tGiven, double r) {
  if (!a.rohr || r * a.lambdaOben < 0.0 || !(a.lambdaOben > 0.0)) return 0.0;
  const double aB = (1.0 / kAlphaFloor + kScreedRef) / (1.0 / kAlphaFloor + r + kScreedRef / a.lambdaOben);
  const double t = std::fmin(std::fmax(tGiven, 0.05), 0.375);
  bool clamped = false;
  const double aT = Coefficients("aT_AC").lookup(r);
  const double aU = Coefficients("aU_AC").lookup(r, t, clamped);
  const double aD = Coefficients("aD_AC").lookup(r, t, clamped);
  if (!(aT > 0.0) || !(aU > 0.0) || !(aD > 0.0)) return 0.0;  // tables missing
  const double mT = 1.0 - t / 0.075;
  const double w = std::fmax(t / 2.0, 0.1);
  const double su = a.dickeOben;
  // A cover beyond w is split: the formula sees w, and the rest is added further down as a
  // resistance in series. At spacing 0.3 m, w is 0.15 m; a cover of 0.18 m then gives mU = −10.5
  // and leaves 0.03 m over.
  const bool thick = su > 0.065 && su > w;
  const double suStar = thick ? w : su;
  const double mU = 100.0 * (kScreedRef - suStar);
  const double mD = 250.0 * (a.rohr->aussenDurchmesser / 1000.0 - 0.020);
  const double pi = aB * std::pow(aT, mT) * std::pow(aU, mU) * std::pow(aD, mD);
  double p = 0.0;
  if (!pipeTerm(*a.rohr, p)) return 0.0;
  const double b = 1.0 / (1.0 / 6.7 + (1.1 / kPi) * pi * t * p);
  double k = korr(a) * b * pi;
  if (thick && k > 0.0) k = 1.0 / ((su - w) / a.lambdaOben + 1.0 / k);
  // Beyond 0.375 m the value was computed at that limit and falls in proportion: 0.5 m keeps 75 %.
  if (tGiven > 0.375) k *= 0.375 / tGiven;
  return FiniteOr0(k);
}

double KTypeB(const CFhkSchichtenAufbau& a, double tGiven, double r) {
  if (!a.rohr || !(tGiven > 0.0)) return 0.0;
  const double t = tGiven;  // the tables clamp their own inputs
  const double aT = Coefficients("aT_B").lookup(a.rOben);
  const double mT = 1.0 - t / 0.075;
  const double aB = a.rOben < 0.0 ? 0.0 : (1.0 / kAlphaFloor + kScreedRef) / (a.rOben + 1.0 / kAlphaFloor);
  const double bU = Coefficients("bU_B").lookup(t);
  const double aK = Coefficients("aK_B").lookup(t);
  if (!(aT > 0.0)) return 0.0;
  const double dEff = std::fmax(a.rohr->aussenDurchmesser, a.rohr->mantelDurchmesser) / 1000.0;
  const double screed = bU * a.dickeOben * a.lambdaOben;
  const double kWL = (screed + a.lamelleDicke * a.lamelleLambda) / 0.125;
  const WlValue a1 = aWL(dEff, t, kWL);
  const WlValue a0 = aWL(dEff, t, screed / 0.125);
  const double v1 = a1.ok ? a1.v : 0.0, v0 = a0.ok ? a0.v : 0.0;
  // The fin counts for at most the full spacing. The polynomial below is 1 at x 0, leaving the
  // value without fin, and 0 at x 1, leaving the value with fin; at x 0.5 it is 0.1, so 90 % of
  // the difference counts.
  const double x = std::fmin(t, a.lamelleBreite) / t;
  const double aWl = v1 - (1.0 - 3.2 * x + 3.4 * x * x - 1.2 * x * x * x) * (v1 - v0);
  const double fR = 1.0 + 0.44 * std::sqrt(t);
  double p = 0.0;
  if (!pipeTerm(*a.rohr, p)) return 0.0;
  const double aTm = std::pow(aT, mT);
  double b = 6.5, xx = 0.0;
  // b depends on the output it helps to set, so each round feeds the last b into l and takes a new
  // b from it; with p 0 it stays at 6.5.
  for (int i = 0; i < 4; ++i) {  // fixed number of rounds, as the formula
    xx = aTm * aB * aWl * aK;
    const double l = xx / (1.0 + b * xx * r * fR);
    b = 1.0 / (1.0 / 6.5 + (1.1 / kPi) * l * t * p);
  }
  double k = korr(a) * b * aTm * aB * aK * (aWl == 0.0 ? 1.0 : aWl) / (1.0 + b * xx * r * fR);
  if (tGiven > 0.45) k *= 0.45 / tGiven;
  return FiniteOr0(k);
}

// With the pipe wall (D − dᵢ)/2 and lengths in m, as the pipe term.
Resistances ResistanceMethod(const CFhkSchichtenAufbau& a, double t) {
  Resistances res;
  if (!a.rohr) return res;
  const double d = a.rohr->aussenDurchmesser / 1000.0;
  const double di = a.rohr->innenDurchmesser / 1000.0;  // D − 2 · wall
  if (!(d > 0.0) || !(di > 0.0) || !(t > 0.0)) return res;
  res.rw = std::pow(t, 0.13) / (8.0 * kPi) * std::pow(di / 0.3, 0.87);
  if (a.rohr->lambdaRohr > 0.0) res.rr = t * std::log(d / di) / (2.0 * kPi * a.rohr->lambdaRohr);
  // Turns negative when the spacing is below the pipe's circumference, for instance 0.05 m with a
  // 16 mm pipe (0.0503 m); KH checks the sum of the resistances before dividing.
  if (a.lambdaOben > 0.0) res.rx = t * std::log(t / (kPi * d)) / (2.0 * kPi * a.lambdaOben);
  res.rw = FiniteOr0(res.rw);
  res.rr = FiniteOr0(res.rr);
  res.rx = FiniteOr0(res.rx);
  return res;
}

namespace {

double kType(const CFhkSchichtenAufbau& a, double t, double r) {
  if (a.systemTyp == 1 || a.systemTyp == 3) return KTypeAC(a, t, r);
  if (a.systemTyp == 2) return KTypeB(a, t, r);
  return 0.0;
}

}  // namespace

double KH(const CFhkSchichtenAufbau& a, double tMm, double r, int mode, bool upward) {
  mode = mode == 0 ? 0 : 1;
  if (!upward && a.systemTyp != 5) return 0.0;
  const CFhkRohrRasterDaten& rec = nearestOrThrow(a, tMm);
  const CFhkRohrRasterDaten& first = a.rohr->raster.front();
  const bool direct = (a.bauteilTyp == FHK_BODEN && mode == 0) || (a.bauteilTyp == FHK_DECKE && mode == 1);
  const double rAdd = rAddFor(a.bauteilTyp, mode);
  // The first spacing entry decides for the whole pipe: if it has a heating or a cooling value at
  // R = 0, the formulas are not tried, and a mode whose stored values are 0 gives no output.
  if (first.kHeizen[0] != 0.0 || first.kKuehlen[0] != 0.0) {
    const double* k = mode == 0 ? rec.kHeizen : rec.kKuehlen;
    if ((a.bauteilTyp == FHK_BODEN && mode == 0) || (a.bauteilTyp == FHK_DECKE && mode == 1 && rec.kKuehlen[0] != 0.0))
      return FiniteOr0(lagrange4(k, r));
    return k0Formula(k[0], k[3], r, rAdd);
  }
  const double t = tMm / 1000.0;
  if (a.systemTyp == 5) {
    const Resistances res = ResistanceMethod(a, t);
    const double rs = upward ? a.rOberflaeche[mode] : a.rRueck[mode];
    const double sum = res.rw + res.rr + res.rx + r + rs;
    return sum > 0.0 ? FiniteOr0(1.0 / sum) : 0.0;
  }
  if (direct) return kType(a, t, r);
  // Floor cooling, ceiling heating and walls are derived from the direct K at coverings 0 and
  // 0.15, with rAdd on top of r.
  return k0Formula(kType(a, t, 0.0), kType(a, t, 0.15), r, rAdd);
}

// Inverse of MaxHeatFlux, so the coefficients of both must change together. An unknown surface
// kind returns the room temperature.
double SurfaceTemperature(double q, double thetaI, int bauteil, int mode) {
  if (mode == 0) {
    if (bauteil == FHK_BODEN) return thetaI + std::pow(q / 8.92, 1.0 / 1.1);
    if (bauteil == FHK_WAND) return thetaI + q / 8.0;
    if (bauteil == FHK_DECKE) return thetaI + q / 6.5;
  } else {
    if (bauteil == FHK_BODEN) return thetaI - q / 6.5;
    if (bauteil == FHK_WAND) return thetaI - q / 8.0;
    if (bauteil == FHK_DECKE) return thetaI - std::pow(q / 8.92, 1.0 / 1.1);
  }
  return thetaI;
}

// A floor at 29 °C in a room at 20 °C allows 8.92 · 9^1.1 = 100 W/m². The power-law branches need
// a limit not below the room when heating and not above it when cooling, as pow of a negative base
// with 1.1 is NaN.
double MaxHeatFlux(double thetaLim, double thetaI, int bauteil, int mode) {
  if (mode == 0) {
    if (bauteil == FHK_BODEN) return 8.92 * std::pow(thetaLim - thetaI, 1.1);
    if (bauteil == FHK_WAND) return 8.0 * (thetaLim - thetaI);
    if (bauteil == FHK_DECKE) return 6.5 * (thetaLim - thetaI);
  } else {
    if (bauteil == FHK_BODEN) return 6.5 * (thetaI - thetaLim);
    if (bauteil == FHK_WAND) return 8.0 * (thetaI - thetaLim);
    if (bauteil == FHK_DECKE) return 8.92 * std::pow(thetaI - thetaLim, 1.1);
  }
  return 50.0;
}

double BackSideFlux(const CFhkSchichtenAufbau& a, double q, double r, double thetaI, double thetaU, int mode) {
  mode = mode == 0 ? 0 : 1;
  const double ro = r + a.rOberflaeche[mode];
  const double ru = a.rRueck[mode];
  if (ru == 0.0) return q;
  // ro · q + thetaI is the temperature at the pipe level when heating; its excess over thetaU
  // drives the flux through ru. With ro 0.2, q 80, 20 and 10 °C and ru 2: (16 + 10) / 2 = 13 W/m².
  const double qu = mode == 0 ? (ro * q + thetaI - thetaU) / ru : (ro * q + thetaU - thetaI) / ru;
  return qu > 0.0 ? FiniteOr0(qu) : 0.0;
}

double MassFlow(double q, double sigma) { return FiniteOr0(q / (kSpecHeat * sigma)); }

double WaterDensity(double theta) { return 1000.7 - 0.0657 * theta - 0.0037 * theta * theta; }

}  // namespace vxtc

void vxTemperCalcInterface::calcSpezifischeLeistungsDaten(double& q, double& thetaF, const CFhkSchichtenAufbau& a,
                                                          bool kuehlen, const double& r, const double& t,
                                                          const double& thetaV, const double& sigma,
                                                          const double& thetaI) {
  const int mode = kuehlen ? 1 : 0;
  const double n = vxtc::Exponent(a, t, mode);
  const double thetaR = kuehlen ? thetaV + sigma : thetaV - sigma;
  const double e = vxtc::ExcessTerm(thetaV, thetaR, thetaI, n, mode);
  const double k = vxtc::KH(a, t, r, mode, true);
  q = vxtc::FiniteOr0(k * e);
  // With q 0 this is the room temperature, not 0.
  thetaF = vxtc::FiniteOr0(vxtc::SurfaceTemperature(q, thetaI, a.bauteilTyp, mode));
}
