// Heat output against hand calculations after EN 1264's formulas, on
// build-ups set up here (no catalogue).
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "vxTemperCalc/FhkBerechnung.h"
#include "vxTemperCalc/vxTemperCalcInterface.h"

namespace {

// A floor build-up with a pipe D/dᵢ, one spacing entry of 50 mm and no
// stored K values (so the formulas run).
struct Floor {
  CFhkSchichtenSystem system;
  CFhkSchichtenAufbau a;
  Floor(int typ, double su, double lambdaE, double d, double di, double lambdaR) {
    CFhkRohr p;
    p.name = L"R";
    p.aussenDurchmesser = d;
    p.innenDurchmesser = di;
    p.lambdaRohr = lambdaR;
    CFhkRohrRasterDaten r;
    r.abstand = 50;
    p.raster.push_back(r);
    system.rohre.push_back(p);
    a.system = &system;
    a.rohr = &system.rohre.front();
    a.systemTyp = typ;
    a.korrBasis = 1.0;
    a.korrExponent = 1.0;
    a.dickeOben = su;
    a.lambdaOben = lambdaE;
    a.rOben = su / lambdaE;
  }
};

}  // namespace

TEST(HeatOutput, TypeAFormulaPath) {
  // T 0.05, R 0, λ_E 1.2, s_u 0.045, D 16 / dᵢ 12, λ_R 0.35:
  // a_B = (1/10.8 + 0.045)/(1/10.8 + 0.045/1.2) = 0.137593/0.130093 = 1.05765;
  // a_T = 1.23, m_T = 1 − 0.05/0.075 = 1/3; a_u = 1.069, m_u = 0; a_D = 1.013, m_D = 250 (0.016 − 0.02) = −1;
  // Π = 1.05765 · 1.23^(1/3) / 1.013 = 1.11867. Pipe term ln(16/12)/0.7 − ln(16/12)/0.7 = 0, so B = 6.7;
  // K_H = 6.7 · 1.11867 = 7.4951. With λ_R 0.2: P = 0.287682 (2.5 − 1.428571) = 0.308231,
  // B = 1/(1/6.7 + (1.1/π) 1.11867 · 0.05 · 0.308231) = 6.43955, K_H = 7.2037.
  Floor f(1, 0.045, 1.2, 16, 12, 0.35);
  EXPECT_NEAR(vxtc::KH(f.a, 50, 0.0, 0, true), 7.4951, 5e-4);
  Floor g(1, 0.045, 1.2, 16, 12, 0.2);
  EXPECT_NEAR(vxtc::KH(g.a, 50, 0.0, 0, true), 7.2037, 5e-4);
  EXPECT_EQ(vxtc::KH(f.a, 50, 0.0, 0, false), 0.0);  // no back-side K for type A

  // θ_V 40, σ 5, θ_i 20: Δθ_H = 5/ln(20/15) = 17.380 K, q = 7.4951 · 17.380 = 130.27 W/m²,
  // θ_F = 20 + (130.27/8.92)^(1/1.1) = 20 + 11.4765 = 31.48 °C.
  EXPECT_NEAR(vxtc::ExcessTerm(40, 35, 20, 1.0, 0), 17.380, 5e-4);
  double q = 0, thetaF = 0;
  vxTemperCalcInterface::calcSpezifischeLeistungsDaten(q, thetaF, f.a, false, 0.0, 50, 40, 5, 20);
  EXPECT_NEAR(q, 130.27, 0.01);
  EXPECT_NEAR(thetaF, 20 + std::pow(130.2667 / 8.92, 1 / 1.1), 1e-3);

  // T 0.45: 0.375/0.45 of the value at 0.375 (the tables and exponents stop at 0.375).
  EXPECT_NEAR(vxtc::KTypeAC(f.a, 0.45, 0.0), vxtc::KTypeAC(f.a, 0.375, 0.0) * 0.375 / 0.45, 1e-12);
}

TEST(HeatOutput, ThickScreedIsAddedInSeries) {
  // s_u 0.12 at T 0.1: w = max(0.05, 0.1) = 0.1, so m_u uses 0.1 and (0.12 − 0.1)/1.2 = 0.016667 is added:
  // K = 1/(0.016667 + 1/K(s_u = 0.1)).
  Floor thick(1, 0.12, 1.2, 16, 12, 0.35);
  Floor at(1, 0.1, 1.2, 16, 12, 0.35);
  const double k10 = vxtc::KTypeAC(at.a, 0.1, 0.0);
  EXPECT_NEAR(vxtc::KTypeAC(thick.a, 0.1, 0.0), 1.0 / (0.02 / 1.2 + 1.0 / k10), 1e-12);
}

TEST(HeatOutput, SurfaceTemperatureLimitAndMassFlow) {
  // Floor heating q 100 at θ_i 20: 20 + (100/8.92)^(1/1.1) = 29.00 °C; q_max(29) = 8.92 · 9^1.1 = 100.01;
  // wall and ceiling heating 20 + 100/8 and 20 + 100/6.5; cooling floor 26 − 40/6.5.
  struct Case {
    double value;
    double expected;
  } cases[] = {
      {vxtc::SurfaceTemperature(100, 20, FHK_BODEN, 0), 29.00},
      {vxtc::MaxHeatFlux(29, 20, FHK_BODEN, 0), 100.01},
      {vxtc::SurfaceTemperature(100, 20, FHK_WAND, 0), 32.5},
      {vxtc::SurfaceTemperature(100, 20, FHK_DECKE, 0), 35.3846},
      {vxtc::SurfaceTemperature(40, 26, FHK_BODEN, 1), 19.8462},
      {vxtc::MaxHeatFlux(19, 26, FHK_BODEN, 1), 45.5},
      {vxtc::MaxHeatFlux(19, 26, FHK_DECKE, 1), 8.92 * std::pow(7.0, 1.1)},
      {vxtc::MaxHeatFlux(19, 26, 7, 1), 50.0},
      {vxtc::MassFlow(1000, 5), 171.84},  // 1000/(1.163888889 · 5)
  };
  for (const Case& c : cases) EXPECT_NEAR(c.value, c.expected, 0.005);
}

TEST(HeatOutput, BackSideFlux) {
  // R_o = R + rOberflaeche, R_u = rRueck: heating (R_o q + θ_i − θ_u)/R_u.
  CFhkSchichtenAufbau a;
  a.rOberflaeche[0] = 0.1265;
  a.rRueck[0] = 1.15;
  a.rOberflaeche[1] = 0.1485;
  a.rRueck[1] = 1.08;
  // ((0.05 + 0.1265) · 80 + 20 − 10)/1.15 = 24.12/1.15 = 20.9739; cooling (0.1485 · 30 + 18 − 24)/1.08 < 0 gives 0.
  EXPECT_NEAR(vxtc::BackSideFlux(a, 80, 0.05, 20, 10, 0), 20.9739, 1e-4);
  EXPECT_EQ(vxtc::BackSideFlux(a, 30, 0.0, 24, 18, 1), 0.0);
  a.rRueck[0] = 0.0;
  EXPECT_EQ(vxtc::BackSideFlux(a, 80, 0.05, 20, 10, 0), 80.0);
}

TEST(HeatOutput, ResistanceMethodTakesTheWallThickness) {
  // Type 5, T 0.1, D 16, dᵢ 12 (wall 2 mm, so D − 2 · wall = dᵢ), λ_R 0.35, λ_E 1.2:
  // R_w = 0.1^0.13/(8π) · (0.012/0.3)^0.87 = 0.029496 · 0.060797 = 0.0017929
  // R_r = 0.1 ln(16/12)/(2π 0.35) = 0.0130817;  R_x = 0.1 ln(0.1/(π 0.016))/(2π 1.2) = 0.0091229.
  // (Taking f = D − dᵢ as the wall would give R_w 0.0012599 and R_r 0.0315194.)
  Floor f(5, 0.036, 1.2, 16, 12, 0.35);
  f.a.rohr = &f.system.rohre.front();
  f.system.rohre.front().raster.front().abstand = 100;
  const vxtc::Resistances r = vxtc::ResistanceMethod(f.a, 0.1);
  EXPECT_NEAR(r.rw, 0.0017929, 2e-7);
  EXPECT_NEAR(r.rr, 0.0130817, 2e-7);
  EXPECT_NEAR(r.rx, 0.0091229, 2e-7);
  // Upward with rOberflaeche 0.1225926: K = 1/(0.0239975 + 0.1225926) = 6.82174; back side with
  // rRueck 1.3118667: 1/1.3358642 = 0.748579.
  f.a.rOberflaeche[0] = 0.1225926;
  f.a.rRueck[0] = 1.3118667;
  EXPECT_NEAR(vxtc::KH(f.a, 100, 0.0, 0, true), 6.82174, 1e-4);
  EXPECT_NEAR(vxtc::KH(f.a, 100, 0.0, 0, false), 0.748579, 1e-5);
}

TEST(HeatOutput, StoredValues) {
  // Stored K_H at R 0, 0.05, 0.10, 0.15: heating 6.0, 4.8, 4.0, 3.4; cooling 5.0, 4.2, 3.6, 3.1.
  Floor f(1, 0.045, 1.2, 16, 12, 0.35);
  CFhkRohrRasterDaten& r = f.system.rohre.front().raster.front();
  const double kh[4] = {6.0, 4.8, 4.0, 3.4}, kk[4] = {5.0, 4.2, 3.6, 3.1};
  for (int i = 0; i < 4; ++i) {
    r.kHeizen[i] = kh[i];
    r.kKuehlen[i] = kk[i];
  }
  // Floor heating: cubic Lagrange; at R 0.075 the weights are −1/16, 9/16, 9/16, −1/16:
  // (−6 + 43.2 + 36 − 3.4)/16 = 4.3625. R beyond 0.15 is clamped: 3.4.
  EXPECT_NEAR(vxtc::KH(f.a, 50, 0.075, 0, true), 4.3625, 1e-12);
  EXPECT_NEAR(vxtc::KH(f.a, 50, 0.3, 0, true), 3.4, 1e-12);
  // Floor cooling never interpolates: K₀/((R + 0.0613)/0.15 (K₀/K₀.₁₅ − 1) + 1) with 5.0 and 3.1:
  // R 0: 5/(0.408667 · 0.612903 + 1) = 3.99849; R 0.1: 5/(1.075333 · 0.612903 + 1) = 3.01373.
  EXPECT_NEAR(vxtc::KH(f.a, 50, 0.0, 1, true), 3.99849, 1e-5);
  EXPECT_NEAR(vxtc::KH(f.a, 50, 0.1, 1, true), 3.01373, 1e-5);

  // A wall heated with no stored heating values (K₀ = K₀.₁₅ = 0, cooling values present): no
  // output, not NaN.
  for (double& k : r.kHeizen) k = 0.0;
  f.a.bauteilTyp = FHK_WAND;
  const double k = vxtc::KH(f.a, 50, 0.05, 0, true);
  EXPECT_EQ(k, 0.0);
  double q = -1, thetaF = -1;
  vxTemperCalcInterface::calcSpezifischeLeistungsDaten(q, thetaF, f.a, false, 0.05, 50, 40, 5, 20);
  EXPECT_EQ(q, 0.0);
  EXPECT_EQ(thetaF, 20.0);
}

TEST(HeatOutput, BadInputGivesNoNaN) {
  Floor f(1, 0.045, 1.2, 16, 12, 0.35);
  const double nan = std::nan("");
  struct Case {
    double thetaV, sigma, thetaI;
  } cases[] = {{nan, 5, 20}, {40, nan, 20}, {40, 5, nan}, {20, 5, 20}, {40, 25, 20}, {40, 0, 20}, {40, 20, 20}};
  for (const Case& c : cases) {
    double q = -1, thetaF = -1;
    vxTemperCalcInterface::calcSpezifischeLeistungsDaten(q, thetaF, f.a, false, 0.0, 50, c.thetaV, c.sigma, c.thetaI);
    EXPECT_TRUE(std::isfinite(q) && std::isfinite(thetaF)) << c.thetaV << " " << c.sigma << " " << c.thetaI;
    EXPECT_EQ(q, 0.0) << c.thetaV << " " << c.sigma << " " << c.thetaI;
  }
  // A pipe without spacing entries (built by hand, not from a catalogue) is refused.
  f.system.rohre.front().raster.clear();
  EXPECT_THROW(vxtc::KH(f.a, 50, 0.0, 0, true), std::invalid_argument);
}
