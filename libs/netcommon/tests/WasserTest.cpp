// Water properties: table points and the straight line between them, the ends held outside the table,
// and closeness to published saturated-water data.
#include <gtest/gtest.h>

#include "netcommon/Wasser.h"

namespace {

struct WaterCase {
  double t, rho, pv, cp;
};

// Hand-worked: at table points the table value, between them the straight
// line, e.g. rho(25) = 998.3 + 0.5·(995.7 − 998.3) = 997.0.
TEST(WasserTest, PropertiesAtAndBetweenTablePoints) {
  const WaterCase cases[] = {
      {0.0, 999.8, 0.0001, 4195.0},     {5.0, 999.75, 0.006185, 4191.5},
      {20.0, 998.3, 0.02337, 4183.0},   {25.0, 997.0, 0.032895, 4181.5},
      {43.0, 991.01, 0.08863, 4179.3},  {45.0, 990.15, 0.09855, 4179.5},
      {97.0, 960.23, 0.919564, 4212.7}, {100.0, 958.1, 1.0132, 4216.0},
      {115.0, 946.8, 1.709, 4216.0},  // heat capacity held at its last point
      {199.0, 865.83, 15.2511, 4216.0}, {200.0, 864.7, 15.551, 4216.0},
  };
  CWasser w;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_NEAR(c.rho, w.Dichte(c.t), 1e-9);
    EXPECT_NEAR(c.pv, w.Dampfdruck(c.t), 1e-9);
    EXPECT_NEAR(c.cp, w.SpezWaermeKapazitaet(c.t), 1e-9);
  }
}

TEST(WasserTest, HeatCapacitySymmetricAbout40) {
  CWasser w;
  for (double d = 0; d <= 40; d += 5)
    EXPECT_DOUBLE_EQ(w.SpezWaermeKapazitaet(40 - d), w.SpezWaermeKapazitaet(40 + d)) << d;
}

TEST(WasserTest, OutsideTheTableTheEndValuesHold) {
  CWasser w;
  EXPECT_DOUBLE_EQ(999.8, w.Dichte(-5));
  EXPECT_DOUBLE_EQ(864.7, w.Dichte(250));
  EXPECT_DOUBLE_EQ(15.551, w.Dampfdruck(250));
  EXPECT_DOUBLE_EQ(4195.0, w.SpezWaermeKapazitaet(-1));
}

// Published saturated-water data (IAPWS-IF97 steam tables): density kg/m³,
// vapour pressure bar, isobaric heat capacity J/(kg K). The table follows
// them closely except where noted.
TEST(WasserTest, CloseToPublishedWaterData) {
  const WaterCase ref[] = {
      {10, 999.70, 0.012282, 4195.5}, {20, 998.21, 0.023393, 4184.0}, {40, 992.22, 0.073849, 4179.6},
      {60, 983.20, 0.19946, 4184.6},  {80, 971.79, 0.47414, 4196.9},  {100, 958.35, 1.01418, 4216.0},
      {150, 917.01, 4.7610, 0},       {200, 864.66, 15.547, 0},
  };
  CWasser w;
  for (const auto& c : ref) {
    SCOPED_TRACE(c.t);
    EXPECT_NEAR(c.rho, w.Dichte(c.t), 0.3);
    EXPECT_NEAR(c.pv, w.Dampfdruck(c.t), 0.002 * c.pv + 1e-4);
    // The heat capacity runs up to 8 J/(kg K) (0.2 %) below the
    // published values at 10 °C.
    if (c.cp > 0) {
      EXPECT_NEAR(c.cp, w.SpezWaermeKapazitaet(c.t), 8.0);
    }
  }
  // Known departures kept on purpose: 0 °C vapour pressure 0.0001 bar
  // (published 0.00611 bar) and 0 °C heat capacity 4195 (published 4220).
  EXPECT_DOUBLE_EQ(0.0001, w.Dampfdruck(0));
  EXPECT_DOUBLE_EQ(4195.0, w.SpezWaermeKapazitaet(0));
}

}  // namespace
