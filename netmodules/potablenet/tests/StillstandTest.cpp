// Standing water cooling or warming towards ambient, worked by hand. Reference water properties
// (IAPWS-95, 0.1 MPa): 40 °C ρ = 992.22 kg/m³, cp = 4.1786 kJ/(kg·K); 17.5 °C ρ = 998.66 kg/m³,
// cp = 4.1864 kJ/(kg·K).
#include <gtest/gtest.h>

#include "CaptureParts.h"
#include "demand/Stillstand.h"
#include "netmodel/TwRohr.h"
#include "potablenet/C1988Config.h"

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

namespace {

// The pipes of the module's pool (two bare copper pipes 18 × 1 in 20 °C, hot water at 60 °C, and a
// cold one at 20 °C that stands at ambient).
class StillstandPipesTest : public CaptureFixture {
 public:
  void SetUp() override {
    CaptureFixture::SetUp();
    C1988Config& c = *GetModuleSettings();
    saved = {c.hotWaterTemperature, c.coldWaterTemperature, c.circulationDeltaMode};
    c.hotWaterTemperature = 333.15;
    c.coldWaterTemperature = 293.15;
    c.circulationDeltaMode = 0;
  }
  void TearDown() override {
    if (C1988Config* c = GetModuleSettings()) {
      c->hotWaterTemperature = saved.hot;
      c->coldWaterTemperature = saved.cold;
      c->circulationDeltaMode = saved.delta;
    }
    CaptureFixture::TearDown();
  }
  TwRohr* pipe(uint16_t medium) {
    auto* p = add(new TwRohr(CString()));
    p->setMedium(medium);
    p->setUmgebungstemperatur(20.0f);
    p->getDimension().innerDiameter = 0.016;
    p->getDimension().outerDiameter = 0.018;
    return p;
  }
  struct {
    double hot, cold;
    int delta;
  } saved{};
};

// Bare pipe: k = π·0.018 m·10 W/(m²·K) = 0.56549 W/(m·K). Water properties at 40 °C as above: after
// one hour 4kt/(cp·ρ·di²·π) = 2.4421, T = 20 + 40·e^−2.4421 = 23.479 °C; 30 °C is reached after
// ln(4)·di²·π·ρ·cp/(4k) = 2043.6 s. The cold pipe
// stands at ambient: it keeps 20 °C and never reaches 30 °C (−1).
TEST_F(StillstandPipesTest, EveryPipeOfThePool) {
  TwRohr* hot = pipe(MEDIUM_WARM);
  TwRohr* cold = pipe(MEDIUM_KALT);
  ASSERT_NEAR(GetUmgebungstemperaturKelvin(*hot), 293.15, 1e-4);
  EXPECT_NEAR(GetStillstandWaermedurchgang(*hot), 0.56549, 1e-5);
  CalculateStillstandTemperaturen(3600.0);
  EXPECT_NEAR(hot->getStillstandTemperatur() - 273.15, 23.479, 0.005 * 3.479);
  EXPECT_NEAR(cold->getStillstandTemperatur(), 293.15, 1e-4);
  CalculateStillstandZeiten(30.0);
  EXPECT_NEAR(hot->getStillstandZeit(), 2043.6, 0.005 * 2043.6);
  EXPECT_EQ(cold->getStillstandZeit(), -1.0);
}

}  // namespace
