// Partial filling of gravity drainage pipes by Prandtl-Colebrook, the filling for a flow, the slope
// a flow needs and the Wyly-Eaton stack, against values worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "drainnet/GravityHydraulics.h"

// Worked apart from the module by a short script of the formulas (kb 1 mm, ν 1.31e-6 m²/s,
// 2g 19.62): φ = 2 arccos(1 − 2 h/d), A = D²/8 (φ − sin φ), dh = D (φ − sin φ)/φ,
// v = −2 log10(2.51 ν/(dh √(2g J dh)) + kb/(3.71 dh)) √(2g J dh), Q = v A:
//   D 100 J 1 %: full 5.573 l/s; h/d 0.5: 2.787 l/s, 0.710 m/s; h/d 0.7: 4.673 l/s, 0.796 m/s
//   D 100 J 2 %: full 7.914;           3.957, 1.008;            6.633, 1.130
//   D 150 J 1 %: full 16.465;          8.233, 0.932;            13.776, 1.043
//   D 150 J 2 %: full 23.359;          11.679, 1.322;           19.537, 1.479
TEST(DrainGravityHydraulics, PartialFillingWorkedByHand) {
  struct Case {
    double D, J, full, q50, v50, q70, v70;
  };
  for (const Case& c :
       {Case{0.1, 0.01, 5.573, 2.787, 0.710, 4.673, 0.796}, Case{0.1, 0.02, 7.914, 3.957, 1.008, 6.633, 1.130},
        Case{0.15, 0.01, 16.465, 8.233, 0.932, 13.776, 1.043},
        Case{0.15, 0.02, 23.359, 11.679, 1.322, 19.537, 1.479}}) {
    const double area = std::numbers::pi / 4 * c.D * c.D;
    EXPECT_NEAR(GetVollfuellungsDurchfluss(c.J, c.D, area) * 1000, c.full, 0.0006) << c.D << " " << c.J;
    EXPECT_NEAR(GetTeilfuellungsDurchfluss(c.D, 1.0, c.J) * 1000, c.full, 0.0006);
    const double q50 = GetTeilfuellungsDurchfluss(c.D, 0.5, c.J);
    const double q70 = GetTeilfuellungsDurchfluss(c.D, 0.7, c.J);
    EXPECT_NEAR(q50 * 1000, c.q50, 0.0006) << c.D << " " << c.J;
    EXPECT_NEAR(q70 * 1000, c.q70, 0.0006) << c.D << " " << c.J;
    EXPECT_NEAR(GetTeilfuellungsGeschwindigkeit(c.D, 0.5, q50), c.v50, 0.0006);
    EXPECT_NEAR(GetTeilfuellungsGeschwindigkeit(c.D, 0.7, q70), c.v70, 0.0006);
    // The half-full pipe has the full pipe's hydraulic diameter and half its area.
    EXPECT_NEAR(GetTeilfuellungsDurchflussDifferenz(c.D / 2, c.D, c.J, 0.0), q50, 1e-12);
    EXPECT_NEAR(GetTeilfuellungsDurchflussDifferenz(c.D, c.D, c.J, 0.001), c.full / 1000 - 0.001, 1e-6);
  }
  // And back: the fillings of 2.7867 and 4.6732 l/s in D 100 at 1 %.
  EXPECT_NEAR(GetFuellungsgradFuerDurchfluss(100.0, 2.7867, 0.01), 0.500, 5e-4);
  EXPECT_NEAR(GetFuellungsgradFuerDurchfluss(100.0, 4.6732, 0.01), 0.700, 5e-4);
  const AwFillResult r = SolveFuellungsgrad(150.0, 13.776, 0.01);
  EXPECT_EQ(r.end, AwFillEnd::Found);
  EXPECT_NEAR(r.fillRatio, 0.700, 5e-4);
  EXPECT_LT(r.steps, 100);
}

// The flow rises above the full pipe's near h/d 0.94 (D 100 at 1 %: 6.0035 l/s at h/d 0.938 by a
// scan of the formula in steps of 0.0001): a flow between the full-pipe flow and that largest one
// has a filling, a larger one is overloaded (1), none is empty; a pipe of diameter or slope 0
// carries nothing.
TEST(DrainGravityHydraulics, FillingAboveTheFullPipeFlow) {
  double largest = 0.0;
  EXPECT_NEAR(GetLargestFlowFillRatio(0.1, 0.01, &largest), 0.938, 0.001);
  EXPECT_NEAR(largest * 1000, 6.0035, 0.0005);
  struct Case {
    double q;
    AwFillEnd end;
    double low, high;
  };
  for (const Case& c : {Case{5.8, AwFillEnd::Found, 0.80, 0.938}, Case{6.0, AwFillEnd::Found, 0.85, 0.938},
                        Case{6.1, AwFillEnd::Overloaded, 1.0, 1.0}, Case{1e-11, AwFillEnd::NoFlow, 0.0, 0.0},
                        Case{-1.0, AwFillEnd::NoFlow, 0.0, 0.0}}) {
    const AwFillResult r = SolveFuellungsgrad(100.0, c.q, 0.01);
    EXPECT_EQ(r.end, c.end) << c.q;
    EXPECT_GE(r.fillRatio, c.low) << c.q;
    EXPECT_LE(r.fillRatio, c.high) << c.q;
    if (c.end == AwFillEnd::Found) {
      EXPECT_NEAR(GetTeilfuellungsDurchfluss(0.1, r.fillRatio, 0.01) * 1000, c.q, 1e-6);
    }
  }
  for (const auto& [d, j] :
       {std::pair{0.0, 0.01}, std::pair{100.0, 0.0}, std::pair{-5.0, 0.01}, std::pair{100.0, std::nan("")}}) {
    const AwFillResult r = SolveFuellungsgrad(d, 2.0, j);
    EXPECT_EQ(r.end, AwFillEnd::NoPipe) << d << " " << j;
    EXPECT_EQ(r.fillRatio, 0.0);
  }
  EXPECT_EQ(GetTeilfuellungsDurchfluss(0.1, 0.5, 0.0), 0.0);
  EXPECT_EQ(GetTeilfuellungsGeschwindigkeit(0.1, 0.0, 0.002), 0.0);
}

// D 100 filled to 0.7 carries 4.673 l/s at 1 % (above): from J0 0.5 % Newton's steps find 1 %;
// J0 1 % suffices; a least velocity of 0.9 m/s needs more than 1 % (v grows about with √J); 20 l/s
// is beyond even the bound 10 %; no filling gives 0 and no pipe −1.
TEST(DrainGravityHydraulics, RequiredSlope) {
  const double q = GetTeilfuellungsDurchfluss(0.1, 0.7, 0.01);
  AwSlopeResult r = SolveErforderlichesGefaelle(q, 0.1, 0.7, 0.005, 0.0, 0.1);
  EXPECT_EQ(r.end, AwSlopeEnd::Found);
  EXPECT_NEAR(r.slope, 0.01, 2e-6);
  EXPECT_LE(r.steps, 100);
  r = SolveErforderlichesGefaelle(q, 0.1, 0.7, 0.01, 0.0, 0.1);
  EXPECT_EQ(r.end, AwSlopeEnd::Sufficient);
  EXPECT_EQ(r.slope, 0.01);
  r = SolveErforderlichesGefaelle(q, 0.1, 0.7, 0.005, 0.9, 0.1);
  EXPECT_EQ(r.end, AwSlopeEnd::Found);
  const auto v = [](double j) {
    return GetTeilfuellungsGeschwindigkeit(0.1, 0.7, GetTeilfuellungsDurchfluss(0.1, 0.7, j));
  };
  EXPECT_GE(v(r.slope), 0.9);
  EXPECT_LT(v(r.slope - 1e-5), 0.9);
  EXPECT_NEAR(r.slope, 0.01 * (0.9 / 0.796) * (0.9 / 0.796), 0.0005);
  r = SolveErforderlichesGefaelle(0.020, 0.1, 0.7, 0.005, 0.0, 0.1);
  EXPECT_EQ(r.end, AwSlopeEnd::NotFound);
  EXPECT_EQ(r.slope, 0.1);
  r = SolveErforderlichesGefaelle(q, 0.1, 1e-7, 0.005, 0.0, 0.1);
  EXPECT_EQ(r.end, AwSlopeEnd::NoFilling);
  EXPECT_EQ(r.slope, 0.0);
  r = SolveErforderlichesGefaelle(q, 0.0, 0.7, 0.005, 0.0, 0.1);
  EXPECT_EQ(r.end, AwSlopeEnd::NoPipe);
  EXPECT_EQ(r.slope, -1.0);
  // h/d above 1 counts as 1: the full pipe's 5.573 l/s at 1 %.
  r = SolveErforderlichesGefaelle(0.005573, 0.1, 1.5, 0.005, 0.0, 0.1);
  EXPECT_NEAR(r.slope, 0.01, 1e-5);
}

// A roof of 240 m², C 0.8, r 300 l/(s·ha): Q = 300 · 0.8 · 240 / 10,000 = 5.76 l/s; its stack at
// f 0.33 needs di ≥ (5.76 / (2.5e-4 · 0.25^−0.167 · 0.33^1.667))^(1/2.667) = 79.2 mm; 10 l/s
// need 97.5 mm.
TEST(DrainGravityHydraulics, WylyEatonStack) {
  EXPECT_NEAR(GetWylyEatonInnendurchmesser(300 * 0.8 * 240 / 10000.0, 0.33), 79.2, 0.05);
  EXPECT_NEAR(GetWylyEatonInnendurchmesser(10.0, 0.33), 97.5, 0.05);
  EXPECT_EQ(GetWylyEatonInnendurchmesser(0.0, 0.33), 0.0);
  EXPECT_EQ(GetWylyEatonInnendurchmesser(5.0, 0.0), 0.0);
}
