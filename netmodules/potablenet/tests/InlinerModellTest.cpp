// The inliner's finite-difference model: cells by length, the profile without wall transfer against
// the exponential cooling of a pipe, and the heat balance of the coupled streams.
#include <gtest/gtest.h>

#include <cmath>

#include "demand/InlinerModell.h"

namespace {

// N = max(floor(2·L), 2) over the longer of main pipe and inliner: 3.2 m gives 6 cells of 0.533 m,
// 0.4 m gives 2 of 0.2 m, 10 m (inliner 8.9 m) 20 of 0.5 m.
TEST(InlinerModell, CellsFollowTheLongerLength) {
  const struct {
    double main, inliner;
    int cells;
    double height;
  } cases[] = {{3.2, 3.0, 6, 3.2 / 6}, {0.3, 0.4, 2, 0.2}, {10.0, 8.9, 20, 0.5}, {0.0, 0.0, 2, 0.0}};
  for (const auto& c : cases) {
    CInlinerModell model;
    model.discretize(c.main, c.inliner);
    EXPECT_EQ(model.getCellCount(), c.cells) << c.main;
    EXPECT_NEAR(model.getCellHeight(), c.height, 1e-12) << c.main;
  }
}

// No transfer through the wall: the annulus cools as a pipe does, T = Ta + (T0 − Ta)·exp(−k·h/(ṁ·cp)):
// 10 m, k 0.2 W/(m·K), ṁ 0.01 kg/s, cp 4185 J/(kg·K), 60 °C into 10 °C surroundings:
// 10 + 50·exp(−2/41.85) = 57.667 °C at the top; the inliner then keeps that temperature down.
TEST(InlinerModell, WithoutWallTransferTheAnnulusCoolsLikeAPipe) {
  CInlinerModell model;
  model.discretize(10.0, 10.0);
  ASSERT_TRUE(model.solve(false, 60.0, 0.01, 4185.0, 0.2, 0.0, 10.0));
  const CInlinerModell::Ergebnis& r = model.getErgebnis(false);
  EXPECT_NEAR(r.topTemperature, 57.667, 0.005 * 50.0);
  EXPECT_NEAR(r.outletTemperature, r.topTemperature, 1e-9);
  EXPECT_NEAR(CInlinerModell::profileAt(r.mainProfile, 5.0), 10.0 + 50.0 * std::exp(-1.0 / 41.85), 0.01);
  EXPECT_FALSE(model.getErgebnis(true).solved);
}

// Coupled: the falling inliner water takes heat from the annulus, so it leaves warmer than it
// turned at the top; what the loop lost in all, ṁ·cp·(T_in − T_out), is what the annulus gave to
// the surroundings, Σ Δh·k·(mean of the cell − Ta).
TEST(InlinerModell, CoupledStreamsKeepTheHeatBalance) {
  CInlinerModell model;
  model.discretize(6.0, 5.8);
  const double m = 0.02, cp = 4185.0, k = 0.25, ta = 15.0;
  ASSERT_TRUE(model.solve(true, 70.0, m, cp, k, 2.0, ta));
  const CInlinerModell::Ergebnis& r = model.getErgebnis(true);
  EXPECT_GT(r.outletTemperature, r.topTemperature);
  EXPECT_LT(r.topTemperature, 70.0);
  double lost = 0.0;
  for (size_t j = 0; j + 1 < r.mainProfile.size(); ++j)
    lost += model.getCellHeight() * k * ((r.mainProfile[j].second + r.mainProfile[j + 1].second) / 2.0 - ta);
  EXPECT_NEAR(m * cp * (70.0 - r.outletTemperature), lost, 1e-9 * lost);
  EXPECT_DOUBLE_EQ(r.inlinerProfile.back().second, r.topTemperature);
}

}  // namespace
