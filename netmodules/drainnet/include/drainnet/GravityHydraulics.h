// The hydraulics of gravity drainage pipes: the Prandtl-Colebrook flow of a full and of a partly
// filled circular pipe (operational roughness 1 mm, ν 1.31e-6 m²/s, 2g 19.62 m/s²), the filling
// for a flow, the slope a flow needs, and the rain-water stack by the Wyly-Eaton equation.
// Diameters in metres and flows in m³/s unless a name says mm or l/s.
#pragma once

namespace awgravity {

// The gravity pipes' rule (DIN 1986-100 and EN 12056-2, the Prandtl-Colebrook flow with the
// operational roughness k_b): explicit in v, no iteration and no laminar range.
inline constexpr double kTwoG = 19.62;            // m/s²
inline constexpr double kViscosity = 1.31e-6;     // m²/s, waste water at 10 °C
inline constexpr double kRoughness = 0.001;       // m, the operational roughness k_b
inline constexpr double kLeastFillHeight = 1e-6;  // m, the lower end of the filling search

// The wetted area and hydraulic diameter of a circular pipe D filled to h/d (0 < h/d ≤ 1).
struct WettedSection {
  double area = 0.0;               // m²
  double hydraulicDiameter = 0.0;  // m
};
WettedSection GetWettedSection(double D, double fillRatio);

}  // namespace awgravity

// v · A with v of the Prandtl-Colebrook law for slope J and hydraulic diameter D (m).
double GetVollfuellungsDurchfluss(double J, double D, double A);
// The flow of pipe D filled to height h (m) at slope J, minus Qt.
double GetTeilfuellungsDurchflussDifferenz(double h, double D, double J, double Qt);
// The flow of pipe D filled to h/d at slope J; 0 when an argument is below 1e-10.
double GetTeilfuellungsDurchfluss(double D, double fillRatio, double J);
// Q over the wetted area at h/d; 0 when an argument is below 1e-10.
double GetTeilfuellungsGeschwindigkeit(double D, double fillRatio, double Q);

// How the filling search ended.
enum class AwFillEnd {
  NoFlow,      // Q ≤ 1e-10 l/s: h/d 0
  Found,       // the root, within 1e-10 relative
  Capped,      // 1000 steps without settling: the last iterate
  Overloaded,  // more than the largest flow of any filling (near h/d 0.94): h/d 1
  NoPipe,      // a diameter or slope not above 0 or not finite: h/d 0
};
struct AwFillResult {
  double fillRatio = 0.0;
  AwFillEnd end = AwFillEnd::NoPipe;
  int steps = 0;
};
// The filling h/d of pipe D (mm) at slope J that carries Q (l/s). The root is bracketed between
// 1e-6 m and the depth of the largest flow, so a flow between the full-pipe flow and that largest
// flow has its filling, and a larger one is overloaded.
AwFillResult SolveFuellungsgrad(double diameterMm, double flowLs, double J);
// Its h/d alone.
double GetFuellungsgradFuerDurchfluss(double diameterMm, double flowLs, double J);
// The filling of the largest flow of a partly filled pipe and that flow (m³/s).
double GetLargestFlowFillRatio(double D, double J, double* largestFlow = nullptr);

// How the slope search ended.
enum class AwSlopeEnd {
  Sufficient,  // the least slope J0 carries the flow at least as fast as vmin
  Found,       // Newton's steps settled (then raised to J0 and vmin)
  Capped,      // 100 Newton steps without settling: the last iterate
  NotFound,    // no slope up to the upper bound carries the flow (or reaches vmin): the bound
  NoFilling,   // h/d below 1e-6: slope 0
  NoPipe,      // di below 1e-6 m: slope −1
};
struct AwSlopeResult {
  double slope = 0.0;
  AwSlopeEnd end = AwSlopeEnd::NoPipe;
  int steps = 0;
};
// The slope at which pipe di (m) filled to h/d carries Q (m³/s) with at least vmin, starting from
// the least slope J0 and bounded by `upper`.
AwSlopeResult SolveErforderlichesGefaelle(double Q, double di, double fillRatio, double J0, double vmin, double upper);

// The least inner diameter (mm) of a rain-water stack carrying Q (l/s) filled to f (Wyly-Eaton,
// EN 12056-3): (Q / (2.5e-4 · 0.25^−0.167 · f^1.667))^(1/2.667); 0 for Q or f not above 0.
double GetWylyEatonInnendurchmesser(double flowLs, double fill);
