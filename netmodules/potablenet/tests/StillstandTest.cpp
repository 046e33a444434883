// Standing water cooling or warming towards ambient, worked by hand. Reference water properties
// (IAPWS-95, 0.1 MPa): 40 °C ρ = 992.22 kg/m³, cp = 4.1786 kJ/(kg·K); 17.5 °C ρ = 998.66 kg/m³,
// cp = 4.1864 kJ/(kg·K).
#include <gtest/gtest.h>

#include "demand/Stillstand.h"

namespace {

constexpr double kK = 273.15;

// A pipe of di 16 mm, k 0.2 W/(m·K), water at 60 °C in 20 °C surroundings (properties at 40 °C):
// one metre holds c = ρ·cp·π/4·di² = 833.63 J/K. After an hour 20 + 40·exp(−0.2·3600/833.63) =
// 36.863 °C; without diameter the water is at ambient at once; at the start it is at 60 °C.
TEST(StillstandTest, TemperatureAfterAStandstill) {
  EXPECT_NEAR(GetStillstandTemperatur(3600.0, 20.0 + kK, 60.0 + kK, 0.016, 0.2) - kK, 36.863, 0.005 * 40.0);
  EXPECT_EQ(GetStillstandTemperatur(3600.0, 20.0 + kK, 60.0 + kK, 0.0, 0.2), 20.0 + kK);
  EXPECT_DOUBLE_EQ(GetStillstandTemperatur(0.0, 20.0 + kK, 60.0 + kK, 0.016, 0.2), 60.0 + kK);
  EXPECT_DOUBLE_EQ(GetStillstandTemperatur(3600.0, 20.0 + kK, 60.0 + kK, 0.016, 0.0), 60.0 + kK);
}

// Time until a temperature: the hot pipe above to 30 °C, q = (20 − 60)/(20 − 30) = 4, t = ln 4 ·
// 833.63/0.2 = 5778.3 s; a cold pipe of 10 °C in 25 °C surroundings to 20 °C (properties at 17.5 °C,
// c = 840.60 J/K), q = 3, t = ln 3 · 840.60/0.2 = 4617.5 s. Ambient is approached, never reached
// (−1), whether the water cools or warms; water at ambient stays there (0 s to ambient, −1 to
// anything else); a target beyond the start, no diameter or no heat transfer give −1.
TEST(StillstandTest, TimeUntilATemperature) {
  const struct {
    double target, ambient, start, di, k, seconds;
  } cases[] = {{30, 20, 60, 0.016, 0.2, 5778.3}, {20, 25, 10, 0.016, 0.2, 4617.5}, {20, 20, 60, 0.016, 0.2, -1},
               {25, 25, 10, 0.016, 0.2, -1},     {20, 20, 20, 0.016, 0.2, 0},      {30, 20, 20, 0.016, 0.2, -1},
               {70, 20, 60, 0.016, 0.2, -1},     {10, 20, 60, 0.016, 0.2, -1},     {30, 20, 60, 0.0, 0.2, -1},
               {30, 20, 60, 0.016, 0.0, -1},     {60, 20, 60, 0.016, 0.2, 0}};
  for (const auto& c : cases) {
    const double t = GetStillstandZeit(c.target + kK, c.ambient + kK, c.start + kK, c.di, c.k);
    if (c.seconds > 0.0)
      EXPECT_NEAR(t, c.seconds, 0.005 * c.seconds) << c.target << " " << c.ambient << " " << c.start;
    else
      EXPECT_EQ(t, c.seconds) << c.target << " " << c.ambient << " " << c.start << " " << c.di << " " << c.k;
  }
  // The two operations agree: after the time found the water has the target temperature.
  const double t = GetStillstandZeit(30.0 + kK, 20.0 + kK, 60.0 + kK, 0.016, 0.2);
  EXPECT_NEAR(GetStillstandTemperatur(t, 20.0 + kK, 60.0 + kK, 0.016, 0.2), 30.0 + kK, 1e-9);
}

}  // namespace
