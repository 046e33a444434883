// Pipe friction against hand calculations, and the circuit sizing (area
// search and module stepping) on the test catalogue's systems.
#include <cmath>

#include "FhkCatalogFixture.h"
#include "vxTemperCalc/FhkBerechnung.h"

TEST(PipeFriction, AgainstHandCalculation) {
  // 35 °C: ρ = 1000.7 − 2.2995 − 4.5325 = 993.868; ν = (2.3265 − 0.4468 ln 35) 1e-6 = 0.737970e-6.
  // 100 kg/h in d 12: A = 1.130972e-4 m², v = 0.0277778/(A ρ) = 0.247125 m/s, Re = v 0.012/ν = 4018.5;
  // Colebrook from 0.01: 0.051955, 0.038812, 0.040718 (3rd change 4.7 % ≤ 5 %): λ = 0.040718;
  // R = λ ρ v²/(2 · 0.012) = 102.98 Pa/m, 100 m · 0.01 = 102.98 mbar.
  // 60 kg/h: v = 0.148275, Re = 2411, λ = 0.046973 after 4 rounds, 42.77 mbar.
  // 20 kg/h: v = 0.049425, Re = 803.69 < 2320, λ = 64/Re = 0.079633, R = λ ρ v²/0.024 = 8.0557 Pa/m.
  struct Case {
    double m, re, lambda;
    int rounds;
    double dp;
  } cases[] = {
      {100, 4018.5, 0.040718, 3, 102.98},
      {60, 2411.1, 0.046973, 4, 42.77},
      {20, 803.69, 0.079633, 0, 8.0557},
  };
  for (const Case& c : cases) {
    const vxtc::PipeFriction f = vxtc::PipeFrictionLoss(100, c.m, 35, 12, 0.007);
    EXPECT_NEAR(f.re, c.re, 0.1) << c.m;
    EXPECT_NEAR(f.lambda, c.lambda, 1e-6) << c.m;
    EXPECT_EQ(f.rounds, c.rounds) << c.m;
    EXPECT_NEAR(f.dp, c.dp, 0.005) << c.m;
    EXPECT_FALSE(f.capped);
  }
  EXPECT_NEAR(vxtc::WaterDensity(35), 993.868, 1e-9);
  // Roughness 0, no flow, no diameter: no loss. Below 1 °C the viscosity is that of 1 °C.
  EXPECT_EQ(vxtc::PipeFrictionLoss(100, 100, 35, 12, 0.0).dp, 0.0);
  EXPECT_EQ(vxtc::PipeFrictionLoss(100, 0, 35, 12, 0.007).dp, 0.0);
  EXPECT_EQ(vxtc::PipeFrictionLoss(100, 100, 35, 0, 0.007).dp, 0.0);
  const vxtc::PipeFriction cold = vxtc::PipeFrictionLoss(100, 100, -5, 12, 0.007);
  EXPECT_TRUE(std::isfinite(cold.dp) && cold.dp > 0.0);
  EXPECT_NEAR(cold.re * 2.3265e-6, cold.v * 0.012, 1e-9);  // ν(1 °C) = 2.3265e-6
}

namespace {

struct Sized {
  double dp = 0, length = 0, area = 0, q = 0, m = 0, thetaF = 0;
  int modules = -7;
  FhkSizingEnd end;
};

Sized Size(const CFhkSchichtenAufbau& a, double dp, double length, const wchar_t* modul, double t = 100,
           double thetaV = 40, double sigma = 5, bool kuehlen = false, double thetaI = 20, double thetaLim = 29) {
  Sized s;
  s.dp = dp;
  s.length = length;
  s.end = vxTemperCalcInterface::calcMaximaleMasseAufBasisDruckverlust(s.dp, s.length, s.area, s.modules, s.q, s.m,
                                                                       s.thetaF, a, thetaLim, kuehlen, 0.0, t, modul,
                                                                       thetaV, sigma, thetaI, thetaI);
  return s;
}

}  // namespace

TEST_F(FhkCatalogTest, ModuleStepping) {
  // SYS_M, R16, 100 mm, 40/35/20, θ_lim 29: stored K 6.0 at R 0 gives 6.0 · 17.3803 = 104.28 > q_max
  // 8.92 · 9^1.1 = 100.0073, so q = 100.0073. Back side: plate 0.025/0.5 with the pipe in the middle
  // (0.0045 above and below): R_above 0.009, R_below (0.025 · 0.084 + 0.0045 · 0.016)/0.1/0.5 + 0.03/0.04
  // = 0.79344; q_u = (0.098 · 100.0073)/0.96344 = 10.1726.
  // A module of 0.45 m² (share 0.45/0.5): Q = 110.1799 · 0.45 = 49.581 W, m = 49.581/5.819444 = 8.51988 kg/h,
  // ρ(37.5) = 993.033, V = 8.57965 l/h; type 1: 1000 (V i/100)² = 7.36104 i² mbar:
  // 5 modules 184.03, 6 modules 265.00 > 250.
  const CFhkSchichtenAufbau* a = Aufbau(L"SYS_M", 101);
  const Sized s = Size(*a, 250, 1000, L"MOD_1000");
  EXPECT_TRUE(s.end.moduleStepping);
  EXPECT_EQ(s.modules, 5);
  EXPECT_NEAR(s.area, 2.25, 1e-12);
  EXPECT_NEAR(s.dp, 184.026, 0.01);
  EXPECT_NEAR(s.length, 22.5, 1e-9);  // 10 m/m²
  EXPECT_NEAR(s.m, 5 * 8.51988, 1e-3);
  EXPECT_NEAR(s.q, 2.25 * 100.0073, 1e-3);
  EXPECT_NEAR(s.thetaF, 29.0, 1e-9);

  // An allowed length of 0 is a real limit here: no module.
  const Sized zero = Size(*a, 250, 0, L"MOD_1000");
  EXPECT_EQ(zero.modules, 0);
  EXPECT_EQ(zero.area, 0.0);
  // Limits that never bind: at most 999 modules.
  const Sized many = Size(*a, 1e12, 1e12, L"MOD_1000");
  EXPECT_EQ(many.modules, 999);
  // Module type 0 runs the pipe friction over area · 10 m/m².
  const Sized pipe = Size(*a, 250, 1000, L"MOD_ROHR");
  ASSERT_GT(pipe.modules, 0);
  EXPECT_LE(vxtc::PipeFrictionLoss(pipe.length, pipe.m, 37.5, 12, 0.007).dp, 250.0);
  // An unknown module name falls back to the area search.
  EXPECT_FALSE(Size(*a, 250, 1000, L"MOD_UNKNOWN").end.moduleStepping);
}

TEST_F(FhkCatalogTest, AreaSearchMeetsTheLimits) {
  const CFhkSchichtenAufbau* a = Aufbau(L"SYS_A", 101);
  struct Case {
    double dp, length, thetaV, sigma;
  } cases[] = {{250, 0, 40, 5}, {100, 0, 35, 5}, {250, 60, 40, 5}, {250, 0, 30, 30}};
  for (const Case& c : cases) {
    const Sized s = Size(*a, c.dp, c.length, L"", 100, c.thetaV, c.sigma);
    EXPECT_FALSE(s.end.moduleStepping);
    EXPECT_EQ(s.modules, 0);
    EXPECT_NEAR(s.length, s.area * 10.0, 1e-9);  // 10 m/m² at 100 mm
    const double thetaM = c.thetaV - c.sigma / 2;
    const double dp = vxtc::PipeFrictionLoss(s.length, s.m, thetaM, 12, 0.007).dp;
    if (c.length > 0) {
      // The length limit binds: length = limit, the loss output is that of the limited circuit.
      EXPECT_DOUBLE_EQ(s.length, c.length);
      EXPECT_NEAR(s.dp, dp, 1e-9);
      EXPECT_LT(s.dp, c.dp);
    } else {
      EXPECT_TRUE(s.end.converged) << c.thetaV;
      EXPECT_NEAR(dp / c.dp, 1.0, 0.005) << c.thetaV;
      EXPECT_EQ(s.dp, c.dp);  // the input stays
    }
    EXPECT_TRUE(std::isfinite(s.q) && s.q > 0) << c.thetaV;
  }
  // A spread beyond supply − room: return θ_i + 0.01, the search goes on.
  const Sized wide = Size(*a, 250, 0, L"", 100, 30, 15);
  EXPECT_GT(wide.area, 0.0);
  EXPECT_TRUE(std::isfinite(wide.q));

  // Allowed loss 0 (or less): every positive loss exceeds it, the area falls towards the lower bound.
  for (double allowed : {0.0, -5.0}) {
    const Sized none = Size(*a, allowed, 0, L"");
    EXPECT_FALSE(none.end.converged);
    EXPECT_LT(none.area, 0.01);
    EXPECT_TRUE(std::isfinite(none.dp) && std::isfinite(none.m));
  }
}

TEST_F(FhkCatalogTest, AreaSearchAtTheLaminarJumpSaysItDidNotConverge) {
  // The friction factor jumps at Re 2320 (64/2320 = 0.0276 below, Colebrook about 0.048 above): here the
  // loss runs from about 210 to 363 mbar there, so no area meets 250 mbar; the search ends at the jump.
  const CFhkSchichtenAufbau* a = Aufbau(L"SYS_A", 101);
  Sized s;
  s.dp = 250;
  s.end = vxTemperCalcInterface::calcMaximaleMasseAufBasisDruckverlust(
      s.dp, s.length, s.area, s.modules, s.q, s.m, s.thetaF, *a, 29, false, 0.0, 50, L"", 32.58, 9.9, 23.51, 10.86);
  EXPECT_FALSE(s.end.converged);
  EXPECT_EQ(s.end.rounds, 25);
  EXPECT_GT(std::fabs(s.end.lastError), 0.005);
  const vxtc::PipeFriction f = vxtc::PipeFrictionLoss(s.length, s.m, 32.58 - 9.9 / 2, 12, 0.007);
  EXPECT_NEAR(f.re, 2320.0, 5.0);
}

TEST_F(FhkCatalogTest, AreaSearchWithoutRoughnessRunsToTheLengthLimit) {
  CFhkSchichtenSystem* sys = System(L"SYS_A");
  sys->rohre[0].rauigkeit = 0.0;
  m_aufbauten.push_back(vxTemperCalcInterface::getFhkSchichtenAufbau(sys, L"R16", 101));
  const Sized s = Size(*m_aufbauten.back(), 250, 80, L"");
  EXPECT_FALSE(s.end.converged);
  EXPECT_DOUBLE_EQ(s.length, 80.0);
  EXPECT_NEAR(s.area, 8.0, 1e-12);
  EXPECT_EQ(s.dp, 0.0);
  // Without a length limit the area ends at the upper side of the search.
  const Sized open = Size(*m_aufbauten.back(), 250, 0, L"");
  EXPECT_GT(open.area, 9999.0);
}

TEST_F(FhkCatalogTest, SizingWithBadTemperaturesGivesNoNaN) {
  const CFhkSchichtenAufbau* a = Aufbau(L"SYS_A", 101);
  const double nan = std::nan("");
  for (double thetaV : {nan, 20.0}) {
    const Sized s = Size(*a, 250, 100, L"", 100, thetaV, 5);
    for (double v : {s.dp, s.length, s.area, s.q, s.m, s.thetaF}) EXPECT_TRUE(std::isfinite(v)) << thetaV;
  }
}
