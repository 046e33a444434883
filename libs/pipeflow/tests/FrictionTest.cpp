// The Colebrook-White friction factor against values solved by bisection to
// 30 digits (x + 2 log10(2.51 x / Re + (k/d) / 3.71) = 0), which agree with a
// Moody chart's readings (smooth Re 1e5: 0.018, Re 1e6: 0.0116; k/d 0.001 at
// Re 1e5: 0.022).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "pipeflow/Friction.h"
#include "pipeflow/Rules.h"

using namespace pipeflow;

TEST(Friction, ColebrookWhiteAgainstSolvedValues) {
  struct Case {
    double re, rel, lambda;
  } cases
      [] =
          {
              {3000, 0, 0.0435191888},   {1e4, 0, 0.0308829504},     {1e5, 0, 0.0179897731},
              {1e6, 0, 0.0116450410},    {5e6, 0, 0.0089812398},     {1e5, 1e-3, 0.0221654600},
              {1e6, 1e-4, 0.0134375580}, {4000, 0.01, 0.0490596319}, {2e4, 0.05, 0.0726020196},
              {1e8, 0.01, 0.0378697479},  // near the rough limit (−2 log10(0.01 / 3.71))⁻² = 0.0378691
          };
  const ColebrookRule fromStart{ColebrookStart::Given, 1.0 / std::sqrt(0.025), ColebrookStop::InverseRoot, 1e-6, 100};
  const ColebrookRule rough{ColebrookStart::FullyRough, 0.0, ColebrookStop::InverseRoot, 1e-10, 151};
  for (const Case& c : cases) {
    for (const ColebrookRule& rule : {ColebrookRule{}, fromStart, rough}) {
      if (rule.start == ColebrookStart::FullyRough && c.rel == 0.0) continue;  // no rough limit
      const FrictionResult r = ColebrookWhite(c.re, c.rel, rule);
      EXPECT_EQ(r.end, FrictionEnd::Converged) << c.re << " " << c.rel;
      EXPECT_NEAR(r.lambda, c.lambda, 2e-6 * c.lambda) << c.re << " " << c.rel << " start " << int(rule.start);
      EXPECT_LE(std::fabs(r.residual), rule.tolerance);
    }
    // The explicit start lies close: a few steps.
    EXPECT_LE(ColebrookWhite(c.re, c.rel).steps, 7) << c.re << " " << c.rel;
  }
}

TEST(Friction, RulesStopAsTheyAreWritten) {
  // From λ 0.01 until λ changes by at most 5 %, at Re 4018.5, k/d 0.007/12, worked by hand:
  // λ 0.051955, 0.038812, 0.040718 (the third changes by 4.68 %).
  const ColebrookRule fivePercent{ColebrookStart::Given, 10.0, ColebrookStop::LambdaRelative, 0.05, 50};
  FrictionResult r = ColebrookWhite(4018.5, 0.007 / 12, fivePercent);
  EXPECT_EQ(r.end, FrictionEnd::Converged);
  EXPECT_EQ(r.steps, 3);
  EXPECT_NEAR(r.lambda, 0.040718, 1e-6);
  EXPECT_NEAR(r.residual, (0.040718 - 0.038812) / 0.040718, 1e-4);
  // One step allowed where the tolerance needs more: capped, the last iterate, steps at the cap.
  const ColebrookRule oneStep{ColebrookStart::Given, 10.0, ColebrookStop::InverseRoot, 1e-12, 1};
  r = ColebrookWhite(1e5, 0.0, oneStep);
  EXPECT_EQ(r.end, FrictionEnd::Capped);
  EXPECT_EQ(r.steps, 1);
  EXPECT_NEAR(r.lambda, std::pow(-2.0 * std::log10(2.51 * 10.0 / 1e5), -2.0), 1e-15);
  EXPECT_GT(std::fabs(r.residual), 1e-12);
  // An absolute λ tolerance of 1e-12 from λ 0.02 meets the solved value to the last digits.
  const ColebrookRule tight{ColebrookStart::Given, 1.0 / std::sqrt(0.02), ColebrookStop::LambdaAbsolute, 1e-12, 200};
  r = ColebrookWhite(1e5, 1e-3, tight);
  EXPECT_EQ(r.end, FrictionEnd::Converged);
  EXPECT_NEAR(r.lambda, 0.0221654600, 1e-10);
}

TEST(Friction, InputsWithoutAnswerEndNotFinite) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double re, rel;
  } cases[] = {{nan, 0.0},
               {inf, 0.0},
               {0.0, 0.0},
               {-1e5, 0.0},
               {1e5, nan},
               {1e5, inf},
               {1e5, -1e-3},
               // k larger than 3.71 d: the logarithm's argument above 1, no positive 1/√λ
               {1e5, 10.0}};
  for (const auto& c : cases) {
    const FrictionResult r = ColebrookWhite(c.re, c.rel);
    EXPECT_EQ(r.end, FrictionEnd::NotFinite) << c.re << " " << c.rel;
    EXPECT_EQ(r.lambda, 0.0);
  }
  EXPECT_STREQ(FrictionEndText(FrictionEnd::Capped), L"nicht konvergiert");
  EXPECT_DOUBLE_EQ(LaminarFrictionFactor(1600.0), 0.04);
}

// The velocity form against the iterated law: with v from the slope, Re = v d / ν and λ of
// Colebrook-White must give back the slope J = λ/d · v²/(2g). DN 100 full at 1 %, k 1 mm,
// ν 1.31e-6: v = 0.70963 m/s, Q = 5.5734 l/s (worked by hand from the formula).
TEST(Friction, ColebrookWhiteVelocityMatchesTheIteratedLaw) {
  EXPECT_NEAR(ColebrookWhiteVelocity(0.01, 0.1, 0.001, 1.31e-6, 19.62), 0.709632, 1e-6);
  const ColebrookRule tight{ColebrookStart::Explicit, 0.0, ColebrookStop::InverseRoot, 1e-13, 200};
  struct Case {
    double slope, d, k;
  };
  for (const Case& c :
       {Case{0.01, 0.1, 0.001}, Case{0.005, 0.15, 0.0001}, Case{0.02, 0.05, 0.0}, Case{1e-4, 0.3, 0.001}}) {
    const double v = ColebrookWhiteVelocity(c.slope, c.d, c.k, 1.31e-6, 19.62);
    const FrictionResult r = ColebrookWhite(v * c.d / 1.31e-6, c.k / c.d, tight);
    ASSERT_EQ(r.end, FrictionEnd::Converged);
    EXPECT_NEAR(r.lambda / c.d * v * v / 19.62, c.slope, c.slope * 1e-9) << c.d;
  }
  for (const double bad : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), HUGE_VAL}) {
    EXPECT_EQ(ColebrookWhiteVelocity(bad, 0.1, 0.001, 1.31e-6, 19.62), 0.0);
    EXPECT_EQ(ColebrookWhiteVelocity(0.01, bad, 0.001, 1.31e-6, 19.62), 0.0);
  }
  EXPECT_EQ(ColebrookWhiteVelocity(0.01, 0.1, -0.001, 1.31e-6, 19.62), 0.0);
}

// The smooth pipe of Prandtl-Kármán, 1/√λ = 2 log10(Re √λ) − 0.8, against values solved by
// bisection (Re 1e5: 0.0180 as the textbook's smooth-pipe table).
TEST(Friction, PrandtlKarmanAgainstSolvedValues) {
  const struct {
    double re, lambda;
  } cases[] = {
      {4000, 0.0399158816}, {1e4, 0.0308890964}, {1e5, 0.0179925939}, {1e6, 0.0116465406}, {1e7, 0.0081035524}};
  for (const auto& c : cases) {
    const FrictionResult r = PrandtlKarman(c.re, rules::kGasPrandtlKarman.colebrook);
    EXPECT_EQ(r.end, FrictionEnd::Converged) << c.re;
    EXPECT_NEAR(r.lambda, c.lambda, 1e-9) << c.re;
  }
  // One step from 1/√0.025 at Re 1e4: x' = 2 log10(1e4 / 6.324555) − 0.8 = 5.597940, capped
  // there: λ = 1 / 5.597940² = 0.0319112, the change 6.324555 − 5.597940 = 0.726615.
  const ColebrookRule oneStep{ColebrookStart::Given, 1.0 / std::sqrt(0.025), ColebrookStop::InverseRoot, 1e-10, 1};
  const FrictionResult capped = PrandtlKarman(1e4, oneStep);
  EXPECT_EQ(capped.end, FrictionEnd::Capped);
  EXPECT_EQ(capped.steps, 1);
  EXPECT_NEAR(capped.lambda, 0.0319112, 1e-7);
  EXPECT_NEAR(capped.residual, 0.726615, 1e-6);
  EXPECT_EQ(PrandtlKarman(std::numeric_limits<double>::quiet_NaN(), oneStep).end, FrictionEnd::NotFinite);
}

// Every medium's named rule reaches the solved λ (Re 1e5, k/d 1e-3: 0.02216545996538, by
// bisection to 40 digits) as close as its
// stop lets it, and puts Re 2320 on the side of the limit its medium has always put it.
TEST(Friction, EachMediumsRuleSolvesAndBoundsLaminarFlow) {
  const struct {
    const char* name;
    const FrictionRule& rule;
    double within;  // relative, from the rule's stop
    bool laminarAt2320;
  } cases[] = {
      {"drinking water", rules::kDrinkingWater, 1e-6, true},
      {"heating", rules::kHeating, 1e-5, false},
      {"surface heating", rules::kSurfaceHeating, 0.05, false},
      {"pressure line", rules::kDrainagePressureLine, 1e-9, true},
      {"siphonic", rules::kSiphonicDrainage, 1e-9, false},
      {"gas", rules::kGasColebrook, 1e-9, false},
  };
  for (const auto& c : cases) {
    const FrictionResult r = ColebrookWhite(1e5, 1e-3, c.rule.colebrook);
    EXPECT_EQ(r.end, FrictionEnd::Converged) << c.name;
    EXPECT_NEAR(r.lambda, 0.02216545996538, c.within * 0.0221654600) << c.name;
    EXPECT_EQ(InLaminarRange(2320.0, c.rule.laminar), c.laminarAt2320) << c.name;
    EXPECT_TRUE(InLaminarRange(2319.9, c.rule.laminar)) << c.name;
    EXPECT_FALSE(InLaminarRange(2320.1, c.rule.laminar)) << c.name;
  }
  EXPECT_TRUE(InLaminarRange(1199.9, rules::kGasLaminarTrf2012));
  EXPECT_FALSE(InLaminarRange(1200.0, rules::kGasLaminarTrf2012));
  // The smooth wall's start of the gas rule: λ 0.02.
  EXPECT_NEAR(1.0 / (rules::kGasSmoothWallStart.startX * rules::kGasSmoothWallStart.startX), 0.02, 1e-17);
  EXPECT_NEAR(rules::kInverseRootOf0025Computed, 1.0 / std::sqrt(0.025), 0.0);
}
