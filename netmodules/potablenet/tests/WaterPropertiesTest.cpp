// Water properties and flow formulas against values worked out by hand from
// the formulas, and the implicit friction factor against independent
// solutions and the explicit approximations of Swamee-Jain and Haaland.
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "potablenet/C1988Config.h"
#include "potablenet/WaterProperties.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

PipeFlowSection Pipe(double d, double k) { return {d, kPi / 4.0 * d * d, k}; }

// The implicit friction-factor equation solved by bisection on y = 1/√λ.
double ImplicitLambda(double re, double kd) {
  double lo = 0.5, hi = 50.0;
  for (int i = 0; i < 200; ++i) {
    const double y = 0.5 * (lo + hi);
    (y + 2.0 * std::log10(2.51 * y / re + kd / 3.71) > 0.0 ? hi : lo) = y;
  }
  const double y = 0.5 * (lo + hi);
  return 1.0 / (y * y);
}
double SwameeJain(double re, double kd) {
  const double l = std::log10(kd / 3.7 + 5.74 / std::pow(re, 0.9));
  return 0.25 / (l * l);
}
double Haaland(double re, double kd) {
  const double y = -1.8 * std::log10(std::pow(kd / 3.7, 1.11) + 6.9 / re);
  return 1.0 / (y * y);
}

// λ back from the gradient R = λ·ρ·v²/(2d).
double LambdaOf(int method, double re, double kd) {
  const double d = 0.05, nu = 1.0e-6, rho = 1000.0;
  const double v = re * nu / d;
  const double r = CalculatePressureGradient(method, v, nu, rho, Pipe(d, kd * d), 0.0);
  return r * d / (0.5 * rho * v * v);
}

TEST(PressureGradientTest, HandWorkedValues) {
  // d = 20 mm, ρ = 1000 kg/m³; λ of the implicit equation solved by hand
  // (bisection), laminar 32·ν·ρ·v/d², Hazen-Williams with Q = A·v.
  struct Case {
    const char* what;
    int method;
    double v, nu, k, c;
    double expected;  // Pa/m
  };
  const Case cases[] = {
      {"turbulent, Re 30000", kFrictionDarcyWeisbach, 1.5, 1e-6, 1.5e-6, 0, 1332.317167},
      {"negative velocity keeps its sign", kFrictionDarcyWeisbach, -1.5, 1e-6, 1.5e-6, 0, -1332.317167},
      {"explicit approximation, Re 30000", kFrictionExplicit, 1.5, 1e-6, 1.5e-6, 0, 1336.865082},
      {"Re 3000: turbulent", kFrictionDarcyWeisbach, 0.15, 1e-6, 0, 0, 24.47954368},
      {"Re 2000: turbulent 12.36 above laminar 8", kFrictionDarcyWeisbach, 0.1, 1e-6, 0, 0, 12.36277032},
      {"Re 200: laminar 0.8 above turbulent 0.30", kFrictionDarcyWeisbach, 0.01, 1e-6, 0, 0, 0.8},
      {"zero velocity", kFrictionDarcyWeisbach, 0.0, 1e-6, 0, 0, 0.0},
      // 32·ν·ρ·v/d² = 32·1e-6·1000·1e-5/4e-4; the implicit equation has no root this far down.
      {"Re 0.2: laminar 8e-4", kFrictionDarcyWeisbach, 1e-5, 1e-6, 1.5e-6, 0, 8e-4},
      // Re 3000 with k 80 mm (k/d 4 > 3.71): the implicit equation has no root, the laminar
      // 32·1e-6·1000·0.15/4e-4 = 12 Pa/m stands (and the log says so).
      {"no root above the limit: laminar", kFrictionDarcyWeisbach, 0.15, 1e-6, 0.08, 0, 12.0},
      {"zero viscosity: Re with 1e-6, laminar 0", kFrictionDarcyWeisbach, 0.1, 0.0, 0, 0, 12.36277032},
      {"negative viscosity: laminar -8 is smaller", kFrictionDarcyWeisbach, 0.1, -1e-6, 0, 0, 12.36277032},
      {"Hazen-Williams, C 0 means 140", kFrictionHazenWilliams, 1.0, 1e-6, 0, 0, 667.2128856},
      {"Hazen-Williams, negative C means 140", kFrictionHazenWilliams, 1.0, 1e-6, 0, -5, 667.2128856},
      {"Hazen-Williams, no sign", kFrictionHazenWilliams, -1.0, 1e-6, 0, 140, 667.2128856},
      {"Hazen-Williams, C 120", kFrictionHazenWilliams, 1.0, 1e-6, 0, 120, 887.6666007},
  };
  for (const Case& c : cases) {
    const double r = CalculatePressureGradient(c.method, c.v, c.nu, 1000.0, Pipe(0.02, c.k), c.c);
    EXPECT_NEAR(r, c.expected, 2e-6 * std::fabs(c.expected) + 1e-12) << c.what;
  }
  // A pipe's dimension record serves as well (Darcy-Weisbach without settings).
  CRohrDimension dimension;
  dimension.innerDiameter = 0.02;
  dimension.roughness = 1.5e-6;
  EXPECT_NEAR(CalculatePressureGradient(1.5, 1e-6, 1000.0, dimension, 0.0), 1332.317167, 1e-3);
  // A pipe without a positive inner diameter has no gradient.
  EXPECT_DOUBLE_EQ(CalculatePressureGradient(0, 0.1, 1e-6, 1000.0, Pipe(0.0, 0.0), 0), 0.0);
  EXPECT_DOUBLE_EQ(CalculatePressureGradient(1, 1.0, 1e-6, 1000.0, Pipe(-0.02, 0.0), 0), 0.0);
}

TEST(PressureGradientTest, ImplicitFrictionFactorOverTheTurbulentRange) {
  // Re 5,000 to 10^8 and k/d 10^-6 to 10^-2: the iterated friction factor is
  // the equation's root; the explicit formulas come within their own
  // accuracy. Swamee-Jain departs from the implicit equation by up to 2.8 %
  // at Re 5,000 and k/d 10^-2, so 1.5 % holds for it where Re ≥ 30,000.
  const double res[] = {5e3, 1e4, 3e4, 1e5, 3e5, 1e6, 1e7, 1e8};
  const double kds[] = {1e-6, 1e-5, 1e-4, 1e-3, 1e-2};
  for (double re : res) {
    for (double kd : kds) {
      const double lambda = LambdaOf(kFrictionDarcyWeisbach, re, kd);
      EXPECT_NEAR(lambda, ImplicitLambda(re, kd), 1e-5 * lambda) << re << " " << kd;
      const double sj = SwameeJain(re, kd);
      EXPECT_NEAR(lambda, sj, (re >= 3e4 ? 0.015 : 0.03) * sj) << re << " " << kd;
      EXPECT_NEAR(lambda, Haaland(re, kd), 0.015 * lambda) << re << " " << kd;
      EXPECT_NEAR(LambdaOf(kFrictionExplicit, re, kd), lambda, 0.03 * lambda) << re << " " << kd;
    }
  }
}

TEST(PressureGradientTest, ThreadsDoNotShareIntermediateValues) {
  // Two threads with different pipes each get their own result.
  std::vector<double> a(2000), b(2000);
  std::thread t1([&] {
    for (double& r : a) r = CalculatePressureGradient(0, 1.5, 1e-6, 1000.0, Pipe(0.02, 1.5e-6), 0);
  });
  std::thread t2([&] {
    for (double& r : b) r = CalculatePressureGradient(0, 0.01, 1e-6, 1000.0, Pipe(0.02, 0.0), 0);
  });
  t1.join();
  t2.join();
  for (size_t i = 0; i < a.size(); ++i) {
    ASSERT_NEAR(a[i], 1332.317167, 1e-3);
    ASSERT_NEAR(b[i], 0.8, 1e-9);
  }
}

// The memo answers exactly what the formula answers: a change of any one input is a new gradient,
// whichever memo of the thread asks, also once more gradients were asked than the thread keeps.
TEST(PressureGradientTest, MemoAnswersAsTheFormulaForEveryInput) {
  struct Inputs {
    int method;
    double v, t;
    PipeFlowSection pipe;
    double c;
  };
  const Inputs base{kFrictionDarcyWeisbach, 1.2, 283.15, Pipe(0.02, 1.5e-6), 0.0};
  std::vector<Inputs> inputs;
  for (int dn = 0; dn < 12; ++dn) {  // more diameters than the memo holds
    Inputs in = base;
    in.pipe = Pipe(0.012 + 0.004 * dn, 1.5e-6);
    inputs.push_back(in);
  }
  const auto changed = [&](auto change) {
    Inputs in = base;
    change(in);
    inputs.push_back(in);
  };
  changed([](Inputs& in) { in.method = kFrictionExplicit; });
  changed([](Inputs& in) { in.method = kFrictionHazenWilliams; });
  changed([](Inputs& in) { in.v = -1.2; });
  changed([](Inputs& in) { in.v = 0.0; });
  changed([](Inputs& in) { in.t = 333.15; });
  changed([](Inputs& in) { in.pipe.flowArea *= 2.0; });
  changed([](Inputs& in) { in.pipe.roughness = 7.0e-6; });
  changed([](Inputs& in) {
    in.method = kFrictionHazenWilliams;
    in.c = 120.0;
  });
  PressureGradientMemo memo;
  for (int round = 0; round < 3; ++round)
    for (size_t i = 0; i < inputs.size(); ++i) {
      // Forwards, then backwards, then each one twice in a row.
      const Inputs& in = inputs[round == 1 ? inputs.size() - 1 - i : i];
      const double direct =
          CalculatePressureGradient(in.method, in.v, GetWasserViskositaet(in.t), GetWasserDichte(in.t), in.pipe, in.c);
      for (int repeat = 0; repeat < (round == 2 ? 2 : 1); ++repeat)
        ASSERT_EQ(memo.get(in.method, in.v, in.t, in.pipe, in.c), direct) << round << " " << i;
    }
  // Another pipe's memo, with the gradients of the first worked out already, answers the same; so
  // do the memos of more flows than the thread keeps for all pipes.
  PressureGradientMemo other;
  for (const Inputs& in : inputs)
    ASSERT_EQ(
        other.get(in.method, in.v, in.t, in.pipe, in.c),
        CalculatePressureGradient(in.method, in.v, GetWasserViskositaet(in.t), GetWasserDichte(in.t), in.pipe, in.c));
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < 40000; ++i) {
      PressureGradientMemo fresh;
      const double v = 0.01 + 1e-4 * i;
      ASSERT_EQ(fresh.get(base.method, v, base.t, base.pipe, base.c),
                CalculatePressureGradient(base.method, v, GetWasserViskositaet(base.t), GetWasserDichte(base.t),
                                          base.pipe, base.c))
          << round << " " << i;
    }
}

TEST(WaterPropertiesTest, ValuesAtAndBeyondTheLimits) {
  struct Case {
    double celsius;
    double density, heatCapacity, conductivity;
  };
  // By hand from the polynomials; 0 °C is taken at 10 °C, 150 °C at 100 °C.
  const Case cases[] = {
      {0.0, 1000.64927, 4174.110385, 0.5802464792},   {10.0, 1000.64927, 4174.110385, 0.5802464792},
      {20.0, 998.5378536, 4174.673883, 0.5993184694}, {60.0, 983.4142542, 4183.179519, 0.6540429229},
      {100.0, 958.755383, 4213.833032, 0.67970988},   {150.0, 958.755383, 4213.833032, 0.67970988},
      {300.0, 958.755383, 4213.833032, 0.67970988},
  };
  for (const Case& c : cases) {
    const double t = c.celsius + 273.15;
    EXPECT_NEAR(GetWasserDichte(t), c.density, 1e-6) << c.celsius;
    EXPECT_NEAR(GetWasserWaermekapazitaet(t), c.heatCapacity, 1e-5) << c.celsius;
    EXPECT_NEAR(GetWasserWaermeleitfaehigkeit(t), c.conductivity, 1e-9) << c.celsius;
  }
  // 0.1 l/s cooled from 60 to 55 °C: 4183.1795·983.41425·1e-4·5 W.
  EXPECT_NEAR(GetWaermestrom(1e-4, 333.15, 328.15), 2056.8992, 1e-3);
}

// Density, heat capacity and conductivity against reference data at 1 atm (IAPWS-95 for density and
// heat capacity, IAPWS 2011 for conductivity): the fits hold within 0.1 %, 0.5 % and 0.2 %.
TEST(WaterPropertiesTest, FitsAgreeWithIapws) {
  struct Case {
    double celsius, density, heatCapacity, conductivity;
  };
  const Case cases[] = {
      {10.0, 999.70, 4192.1, 0.58005}, {20.0, 998.21, 4184.1, 0.59846}, {40.0, 992.22, 4178.5, 0.63056},
      {60.0, 983.20, 4184.4, 0.65439}, {80.0, 971.82, 4196.9, 0.67003},
  };
  for (const Case& c : cases) {
    const double t = c.celsius + 273.15;
    EXPECT_NEAR(GetWasserDichte(t), c.density, 0.001 * c.density) << c.celsius;
    EXPECT_NEAR(GetWasserWaermekapazitaet(t), c.heatCapacity, 0.005 * c.heatCapacity) << c.celsius;
    EXPECT_NEAR(GetWasserWaermeleitfaehigkeit(t), c.conductivity, 0.002 * c.conductivity) << c.celsius;
  }
}

// Kinematic viscosity of water against IAPWS: dynamic viscosity by the IAPWS 2008 formulation
// (without the critical enhancement) at the IAPWS-95 density of water at 1 bar (100 °C at the
// boiling point), divided by that density.
TEST(WaterPropertiesTest, ViscosityAgreesWithIapws) {
  struct Case {
    double celsius, density, dynamicMicroPaS;
  };
  const Case cases[] = {
      {10.0, 999.70, 1305.9}, {40.0, 992.22, 652.73},  {60.0, 983.20, 466.04},
      {70.0, 977.76, 403.55}, {100.0, 958.35, 281.58},
  };
  for (const Case& c : cases) {
    const double iapws = c.dynamicMicroPaS * 1e-6 / c.density;
    EXPECT_NEAR(GetWasserViskositaet(c.celsius + 273.15), iapws, 0.005 * iapws) << c.celsius;
  }
  // Outside the formula's range the value at its limit (10 and 200 °C) is used; never a
  // negative, infinite or undefined viscosity.
  EXPECT_EQ(GetWasserViskositaet(273.15), GetWasserViskositaet(283.15));
  EXPECT_EQ(GetWasserViskositaet(573.15), GetWasserViskositaet(473.15));
  for (double t :
       {-1e300, 0.0, 1e300, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    const double nu = GetWasserViskositaet(t);
    EXPECT_TRUE(std::isfinite(nu) && nu > 0.0) << t;
    EXPECT_TRUE(std::isfinite(GetWasserDichte(t))) << t;
  }
}

TEST(SingleLossTest, ZetaKvHeightAndCounts) {
  // ζ 2 at 1.5 m/s and 10 °C: 0.5·1000.649·2.25·2 Pa.
  EXPECT_NEAR(GetZetaVerlust(2.0f, 283.15f, 1.5f), 2251.46f, 0.01f);
  EXPECT_NEAR(GetZetaVerlust(2.0f, 283.15f, -1.5f), -2251.46f, 0.01f);
  CDruckverlust data;
  data.velocity = 1.5f;
  EXPECT_NEAR(GetZetaVerlust(2.0f, 283.15f, data), 2251.46f, 0.01f);
  EXPECT_EQ(GetZetaVerlust(0.0f, 283.15f, 1.5f), 0.0f);
  EXPECT_EQ(GetZetaVerlust(-1.0f, 283.15f, 1.5f), 0.0f);
  // Kv 2.5 m³/h passing 1 m³/h of water of 999.7 kg/m³: 100·ρ·(V/Kv)².
  const double massFlow = 1.0 / 3600.0 * 999.7;
  EXPECT_NEAR(GetKvVerlust(2.5, 999.7, massFlow), 15995.2, 1e-6);
  struct Bad {
    double kv, rho, m;
  };
  for (const Bad& b : {Bad{0.0, 999.7, massFlow}, Bad{-2.5, 999.7, massFlow}, Bad{2.5, 0.0, massFlow},
                       Bad{2.5, 999.7, 0.0}, Bad{2.5, 999.7, -massFlow}})
    EXPECT_EQ(GetKvVerlust(b.kv, b.rho, b.m), 0.0) << b.kv << " " << b.rho << " " << b.m;
  EXPECT_NEAR(GetHydrostatischerDruck(10.0, 1000.0), 98100.0, 1e-9);
  EXPECT_NEAR(GetGleichzeitigkeitsfaktor(6, 1.0), 0.8 / std::sqrt(5.0), 1e-15);
  const std::pair<int, int> steps[] = {{0, 1}, {3, 1}, {4, 2}, {12, 2}, {13, 3}, {24, 3}, {25, 4}, {50, 4}, {51, 5}};
  for (auto [n, step] : steps) EXPECT_EQ(GetMengenstufe(n), step) << n;
}

TEST(MediumTemperatureTest, ByMediumAndHeater) {
  C1988Config settings;
  settings.coldWaterTemperature = 283.15;
  settings.hotWaterTemperature = 333.15;
  settings.circulationDrop = 5.0;
  struct Case {
    int medium;
    bool path;
    double heater;
    double expected;
  };
  const Case cases[] = {
      {1, false, 0, 283.15},     {64, true, 343.15, 283.15}, {32, false, 0, 283.15},    {2, false, 0, 333.15},
      {3, true, 0, 333.15},      {35, true, 0, 333.15},      {2, true, 343.15, 343.15}, {8, true, 0, 330.65},
      {8, true, 343.15, 340.65}, {8, false, 0, 333.15},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(MediumTemperature(settings, c.medium, c.path, c.heater), c.expected, 1e-4) << c.medium;
}

}  // namespace
