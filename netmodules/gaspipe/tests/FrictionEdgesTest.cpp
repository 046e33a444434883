// The smooth-pipe friction factor at its laminar limit: 75 / Re below it, the smooth-pipe law
// from it on (Re equal to the limit iterates).
#include <gtest/gtest.h>

#include "gaspipe/GasCalc.h"

// Re 2320 at a limit of 2320: the root of 1/√λ = 2 log10(Re √λ) − 0.8, by bisection apart from the
// module 0.0471647 (75 / 2320 would be 0.0323276); Re 2319.9 gives 75 / 2319.9 = 0.0323290.
TEST(GasFrictionEdges, SmoothPipeLawAtItsLaminarLimit) {
  GasIteration it;
  EXPECT_NEAR(GetSmoothPipeFrictionFactor(2320.0, 2320.0, &it), 0.0471647, 1e-7);
  EXPECT_FALSE(it.capped);
  EXPECT_GT(it.steps, 1);
  EXPECT_NEAR(GetSmoothPipeFrictionFactor(2319.9, 2320.0, &it), 0.0323290, 1e-7);
  EXPECT_EQ(it.steps, 0);
}
