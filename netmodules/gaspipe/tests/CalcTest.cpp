// The gas formulas and the pipe section calculation against values worked out by hand (or by a
// short script of the textbook formulas: ideal gas state, Zanke, Colebrook-White solved by
// bisection, Prandtl-Kármán, Hagen-Poiseuille 64/Re, Darcy-Weisbach), never the code's output.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <algorithm>

#include <corebase/BetaCode.h>

#include "GasHostFixture.h"
#include "gaspipe/GasCalc.h"
#include "gaspipe/GasNetUtils.h"
#include "netframework/LabelInfo.h"
#include "afx/ui/controls.h"
#include "netmodel/vxGasTeilstrecke.h"
#include "netmodel/GasBauteilFamily.h"
#include <PipeTab/DimTab.h>
#include <corebase/vxAttribute.h>
#include "netmodel/vxGasNetContainer.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

}  // namespace

class GasCalc : public GasHostFixture {
 protected:
  void SetUp() override {
    GasHostFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(GetGasNetContainer(), nullptr);
    settings().verfahren = kGasTrgi2018;
    settings().applyVerfahrenDefaults();
  }
  void TearDown() override {
    BetaCode::Remove(L"ZIMBROKENT");
    GasHostFixture::TearDown();
  }
  GasEinstellungen& settings() { return GetGasNetContainer()->settings(); }
  void use(int procedure, int law) {
    settings().verfahren = procedure;
    settings().applyVerfahrenDefaults();
    settings().lambdaModell = law;
  }
};

// ---- procedures and gas properties

TEST_F(GasCalc, ProcedureNamesAndTheDefaultsWrittenByTheCalorificValue) {
  EXPECT_EQ(GetGasProcedureName(5, false), L"TRGI 2018");
  EXPECT_EQ(GetGasProcedureName(3, true), L"Bemessung nach ÖVGW G11");
  EXPECT_EQ(GetGasProcedureName(6, false), L"?");
  EXPECT_EQ(GetGasProcedureName(-1, true), L"?");
  EXPECT_EQ(GetFrictionLawName(2), L"nach Prandtl-Kármán");
  EXPECT_EQ(GetFrictionLawName(4), L"?");
  EXPECT_EQ(GetDrawingTypeName(1), L"Schema");
  EXPECT_EQ(GetDrawingTypeName(3), L"?");

  const struct {
    int procedure;
    double stored, expected;
  } cases[] = {
      {0, 3.0, 8.6},   {3, 3.0, 11.2},  {4, 3.0, 25.3988}, {1, 12.8, 12.8},
      {2, 10.5, 10.5}, {5, 0.0, 0.0},  // kept: a stored 0 stays under TRGI 2018 (the driver refuses it)
      {5, -1.0, 8.6},  {5, 9.77, 9.77},
  };
  for (const auto& c : cases) {
    settings().verfahren = c.procedure;
    settings().normHeizwert = c.stored;
    EXPECT_DOUBLE_EQ(GetCalorificValue(), c.expected) << c.procedure << " " << c.stored;
    EXPECT_DOUBLE_EQ(settings().normHeizwert, c.expected);
  }
}

TEST_F(GasCalc, AmbientPressureStateFactorAndDensities) {
  use(kGasOevgw, 0);
  const struct {
    double altitude, pa;
  } heights[] = {{0.0, 99433}, {300.4, 99433}, {300.5, 95783}, {900.0, 92257}, {1500.4, 85591}, {1500.6, 82441}};
  for (const auto& h : heights) {
    settings().hoehenlage = h.altitude;
    EXPECT_DOUBLE_EQ(GetAmbientPressure(), h.pa) << h.altitude;
  }
  // ÖVGW at 0 m and 150 kPa gauge: Z = 0.998 - 0.5 × 0.002 = 0.997 between the table points;
  // f = (99433 + 150000) × 273.15 / (0.997 × 101325 × 288.15) = 2.340587
  settings().hoehenlage = 0.0;
  EXPECT_NEAR(GetCompressibilityFactor(150000.0), 0.997, 1e-12);
  EXPECT_NEAR(GetStateFactor(150000.0), 249433.0 * 273.15 / (0.997 * 29196798.75), 1e-12);
  EXPECT_NEAR(GetStateFactor(150000.0), 2.340587, 1e-6);
  // nu = 1.088e-5 / rho
  EXPECT_NEAR(GetKinematicViscosity(0.5), 2.176e-5, 1e-15);

  // General procedure at 23 mbar: f = 103625 / 101325 × 273.15 / 288.15 = 0.969461
  use(kGasFrei, 1);
  settings().normHeizwert = 10.5;
  settings().normDichte = 0.79;
  EXPECT_DOUBLE_EQ(GetAmbientPressure(), 101325.0);
  EXPECT_DOUBLE_EQ(GetCompressibilityFactor(2300.0), 1.0);
  EXPECT_NEAR(GetStateFactor(2300.0), 0.969461, 1e-6);
  EXPECT_NEAR(GetOperatingCalorificValue(2300.0), 10.17934, 1e-5);
  EXPECT_NEAR(GetOperatingDensity(2300.0), 0.765874, 1e-6);
  EXPECT_NEAR(GetRelativeDensity(), 0.79 / 1.2929, 1e-12);
  // Air at 15 °C: 273.15 / 288.15 × 1.2929 = 1.22560
  EXPECT_NEAR(GetAirDensity(288.15), 1.225597, 1e-6);

  // Kept: with the beta switch the state factor is 1 at every pressure.
  BetaCode::Add(L"ZIMBROKENT");
  EXPECT_DOUBLE_EQ(GetStateFactor(2300.0), 1.0);
  EXPECT_DOUBLE_EQ(GetOperatingDensity(50000.0), 0.79);
  BetaCode::Remove(L"ZIMBROKENT");

  // TRF 2012: Sutherland with C = 275.35 K: 8.2e-6 × (288.15/293.15)^1.5 × 568.5/563.5 = 8.06201e-6 Pa·s
  use(kGasTrf2012, 0);
  EXPECT_NEAR(GetSutherlandViscosity(8.2e-6, 293.15, 288.15), 8.2e-6 * std::pow(288.15 / 293.15, 1.5) * 568.5 / 563.5,
              1e-18);
  EXPECT_NEAR(GetKinematicViscosity(2.0), 8.06201e-6 / 2.0, 1e-11);

  // Natural-gas procedures: fixed values.
  use(kGasTrgi2008, 0);
  EXPECT_DOUBLE_EQ(GetOperatingDensity(5000.0), 0.784);
  EXPECT_DOUBLE_EQ(GetOperatingCalorificValue(5000.0), 8.6);
  EXPECT_DOUBLE_EQ(GetKinematicViscosity(0.784), 1.49e-5);
  EXPECT_DOUBLE_EQ(GetRelativeDensity(), 0.64);

  // An unknown procedure: "?", no density, heating value or viscosity, standard pressure.
  settings().verfahren = 9;
  EXPECT_DOUBLE_EQ(GetOperatingDensity(2300.0), 0.0);
  EXPECT_DOUBLE_EQ(GetOperatingCalorificValue(2300.0), 0.0);
  EXPECT_DOUBLE_EQ(GetKinematicViscosity(0.8), 0.0);
  EXPECT_DOUBLE_EQ(GetAmbientPressure(), 101325.0);
  EXPECT_DOUBLE_EQ(GetHeightPressure(6.0, 0.8, 1.2), 0.0);
}

TEST_F(GasCalc, UnitsFormatsAndLoadConversions) {
  using Format = void (*)(int&, CString&, CString&);
  const struct {
    int32_t GasEinstellungen::*setting;
    Format format;
    int value, type;
    const wchar_t* text;
    const wchar_t* unit;
  } cases[] = {
      {&GasEinstellungen::leistungAnzeige, GetLoadUnitFormat, 0, 1, L"%.1f", L"kW"},
      {&GasEinstellungen::leistungAnzeige, GetLoadUnitFormat, 1, 3, L"%.2f", L"m³/h"},
      {&GasEinstellungen::leistungAnzeige, GetLoadUnitFormat, 2, 2, L"%.2f", L"kg/h"},
      {&GasEinstellungen::leistungAnzeige, GetLoadUnitFormat, 7, 1, L"%.1f", L"kW"},
      {&GasEinstellungen::druckverlustAnzeige, GetPressureUnitFormat, 0, 0, L"%.1f", L"Pa"},
      {&GasEinstellungen::druckverlustAnzeige, GetPressureUnitFormat, 1, 1, L"%.2f", L"mbar"},
      {&GasEinstellungen::druckverlustAnzeige, GetPressureUnitFormat, 2, 3, L"%.2f", L"hPa"},
      {&GasEinstellungen::druckverlustAnzeige, GetPressureUnitFormat, -3, 0, L"%.1f", L"Pa"},
      {&GasEinstellungen::einzelwiderstandAnzeige, GetResistanceDisplayFormat, 1, 0, L"%.1f", L"-"},
      {&GasEinstellungen::einzelwiderstandAnzeige, GetResistanceDisplayFormat, 5, 0, L"%.1f", L"-"},
      {&GasEinstellungen::einzelwiderstandAnzeige, GetResistanceDisplayFormat, 0, 1, L"%.2f", L"m"},
  };
  for (const auto& c : cases) {
    settings().*c.setting = c.value;
    int type = -9;
    CString format, unit;
    c.format(type, format, unit);
    EXPECT_EQ(type, c.type) << c.value;
    EXPECT_EQ(format, c.text) << c.value;
    EXPECT_EQ(unit, c.unit) << c.value;
    if (c.setting == &GasEinstellungen::leistungAnzeige) {
      EXPECT_EQ(GetLoadUnitType(), c.type);
    }
  }
  settings().leistungAnzeige = 1;
  EXPECT_EQ(GetLoadUnitText(true), L"m3/h");
  EXPECT_EQ(GetLoadUnitText(false), L"m³/h");
  // TRGI 2018, Hi 8.819, rho 0.784: 29.5 kW = 3.34505 m³/h = 2.62252 kg/h.
  settings().normHeizwert = 8.819;
  EXPECT_NEAR(ConvertLoadFromKW(3, 29.5), 29.5 / 8.819, 1e-12);
  EXPECT_NEAR(ConvertLoadFromKW(2, 29.5), 29.5 * 0.784 / 8.819, 1e-12);
  EXPECT_NEAR(ConvertLoadToKW(3, 29.5 / 8.819), 29.5, 1e-12);
  EXPECT_NEAR(ConvertLoadToKW(2, 29.5 * 0.784 / 8.819), 29.5, 1e-12);
  EXPECT_DOUBLE_EQ(ConvertLoadFromKW(0, 29.5), 0.0);
  EXPECT_DOUBLE_EQ(ConvertLoadToKW(4, 29.5), 0.0);
  // Under TRGI 2018 with a stored heating value of 0 nothing is divided by it.
  settings().normHeizwert = 0.0;
  EXPECT_DOUBLE_EQ(ConvertLoadFromKW(3, 29.5), 0.0);

  const double v[7] = {100.0, 20.0, 30.0, 4.0, 1.5, 9.0, 9.0};
  const GasPressureLossResult r = GasPressureLossResult::FromBuffer(v);
  EXPECT_DOUBLE_EQ(r.getTotal(0), 154.0);
  EXPECT_DOUBLE_EQ(r.getTotal(1), 1.54);
  EXPECT_DOUBLE_EQ(r.getTotal(2), 0.00154);
  EXPECT_DOUBLE_EQ(r.getPartialSum(3), 0.5);
  settings().zulDp = 300.0;
  EXPECT_DOUBLE_EQ(GetPermittedPressureLossInUnit(1), 3.0);
}

// ---- friction laws

TEST_F(GasCalc, FrictionLawsAgainstIndependentSolutions) {
  const struct {
    int procedure, law;
    double v, d, k, nu, lambda, tolerance;
    const char* why;
  } cases[] = {
      // Prandtl-Kármán, Re = 10 × 0.01 / 1e-5 = 1e4: 1/√λ = 2 lg(Re √λ) − 0.8 by bisection: 0.030889
      {5, 2, 10.0, 0.01, 0.0, 1e-5, 0.030889, 1e-6, "PK Re 1e4"},
      // Kept: the smooth-pipe laminar factor 75/Re, Re 2000: 0.0375 (not 64/Re = 0.032)
      {5, 2, 2.0, 0.01, 0.0, 1e-5, 0.0375, 1e-12, "PK Re 2000"},
      // Colebrook-White, Re 1e5, k 0.1 mm, d 50 mm, bisection: 0.025093
      {5, 1, 20.0, 0.05, 0.0001, 1e-5, 0.0250927, 1e-6, "CW Re 1e5"},
      // Zanke at Re 2000 (k 0.1 mm, d 10 mm): 1/(−0.868 ln((ln 2000)^1.2/2000 + 0.0027))² = 0.058107
      // lies above 64/2000 = 0.032 and stays
      {5, 0, 2.0, 0.01, 0.0001, 1e-5, 0.058107, 1e-6, "Zanke Re 2000"},
      // Zanke, smooth, Re 500: 0.082036 is below 64/500 = 0.128: the laminar floor holds
      {5, 0, 0.5, 0.01, 0.0, 1e-5, 0.128, 1e-12, "Zanke laminar floor"},
      // TRF 2012 (floor below Re 1200): Re 500 floors to 0.128, Re 2000 keeps Zanke's 0.049715
      {4, 0, 0.5, 0.01, 0.0, 1e-5, 0.128, 1e-12, "TRF 2012 floor at 500"},
      {4, 0, 2.0, 0.01, 0.0, 1e-5, 0.049715, 1e-6, "TRF 2012 Zanke at 2000"},
      // Renouard gives no lambda
      {5, 3, 10.0, 0.01, 0.0001, 1e-5, 0.0, 0.0, "Renouard"},
      // bad input: no lambda
      {5, 1, 10.0, 0.0, 0.0001, 1e-5, 0.0, 0.0, "d 0"},
      {5, 1, 10.0, 0.01, -0.0001, 1e-5, 0.0, 0.0, "k negative"},
      {5, 0, 10.0, 0.01, kNaN, 1e-5, 0.0, 0.0, "k NaN"},
      {5, 0, kInf, 0.01, 0.0001, 1e-5, 0.0, 0.0, "v infinite"},
      {5, 0, 10.0, 0.01, 0.0001, 0.0, 0.0, 0.0, "nu 0"},
  };
  for (const auto& c : cases) {
    use(c.procedure, c.law);
    GasIteration it;
    const double lambda = GetFrictionFactor(c.v, c.d, c.k, c.nu, &it);
    EXPECT_NEAR(lambda, c.lambda, c.tolerance) << c.why;
    EXPECT_FALSE(it.capped) << c.why;
  }
  // An input no law takes, or no finite λ, is told as NotFinite with λ 0; no flow and no pipe need
  // no λ.
  const struct {
    int law;
    double v, d, k, nu;
    pipeflow::FrictionEnd end;
    const char* why;
  } ends[] = {
      {1, 10.0, 0.01, kNaN, 1e-5, pipeflow::FrictionEnd::NotFinite, "Colebrook, k NaN"},
      {1, 10.0, 0.01, -0.0001, 1e-5, pipeflow::FrictionEnd::NotFinite, "Colebrook, k negative"},
      {1, 10.0, 0.01, 0.1, 1e-5, pipeflow::FrictionEnd::NotFinite, "Colebrook, k/d 10"},
      {0, 10.0, 0.01, kNaN, 1e-5, pipeflow::FrictionEnd::NotFinite, "Zanke, k NaN"},
      {0, kInf, 0.01, 0.0001, 1e-5, pipeflow::FrictionEnd::NotFinite, "v infinite"},
      {1, 10.0, kNaN, 0.0001, 1e-5, pipeflow::FrictionEnd::NotFinite, "d NaN"},
      {1, 10.0, 0.0, 0.0001, 1e-5, pipeflow::FrictionEnd::Converged, "d 0"},
      {1, 0.0, 0.01, kNaN, 1e-5, pipeflow::FrictionEnd::Converged, "no flow"},
      {1, 10.0, 0.01, 0.0001, 1e-5, pipeflow::FrictionEnd::Converged, "Colebrook"},
  };
  for (const auto& c : ends) {
    use(5, c.law);
    GasIteration it;
    const double lambda = GetFrictionFactor(c.v, c.d, c.k, c.nu, &it);
    EXPECT_EQ(it.end, c.end) << c.why;
    if (c.end != pipeflow::FrictionEnd::Converged) {
      EXPECT_EQ(lambda, 0.0) << c.why;
    }
  }
  // Colebrook on a smooth wall starts without the logarithm of 0 and converges: Re 1e5 gives
  // the smooth-pipe value (bisection 0.017990).
  use(5, 1);
  GasIteration it;
  EXPECT_NEAR(GetFrictionFactor(20.0, 0.05, 0.0, 1e-5, &it), 0.017990, 1e-6);
  EXPECT_FALSE(it.capped);
  EXPECT_GT(it.steps, 1);
  // The smooth-pipe iteration at Re 1e4 ends converged; at its laminar limit 1500 (the gas socket)
  // 75/1499 is the answer.
  EXPECT_NEAR(GetSmoothPipeFrictionFactor(1e4, 2320.0, &it), 0.030889, 1e-6);
  EXPECT_FALSE(it.capped);
  EXPECT_DOUBLE_EQ(GetSmoothPipeFrictionFactor(1499.0, 1500.0), 75.0 / 1499.0);
  EXPECT_DOUBLE_EQ(GetSmoothPipeFrictionFactor(kNaN, 2320.0), 0.0);
}

// The house's first section (29.5 kW, TRGI 2018: 29.5 / 8.819 = 3.345 m³/h) and its 24 kW branch
// (2.7214 m³/h) in DN 15 worked by hand with ρ 0.784, ν 1.49e-5 and law 0 (Zanke):
// w = V / (π/4 d²), Re = w d / ν, 1/√λ = −0.868 ln((ln Re)^1.2 / Re + 0.27 k/d), R = λ/d · ρ w²/2.
// The row of the shipped steel table (EN 10255 M 21.3 × 2.6: d 16.1 mm, k 0.045 mm) gives R 20.8
// and 14.5 (Colebrook-White by fixed point: 20.55 and 14.31), on the grid 20 and 14; the table with
// d 16.0 mm and k 0.1 mm gives the 23.43 and 16.16 (grid 24 and 16) of that table's hand values.
TEST_F(GasCalc, PipeFrictionOfTheHouseOnTwoSteelRows) {
  const struct {
    double flow, d, k, re, lambda, r, grid;
  } cases[] = {
      {3.345, 0.0161, 0.045e-3, 4931.6, 0.041083, 20.837, 20.0},
      {2.7214, 0.0161, 0.045e-3, 4012.2, 0.043188, 14.498, 14.0},
      {3.345, 0.0160, 0.1e-3, 4962.5, 0.044772, 23.426, 24.0},
      {2.7214, 0.0160, 0.1e-3, 4037.3, 0.046662, 16.160, 16.0},
  };
  for (const auto& c : cases) {
    use(kGasTrgi2018, 0);
    const double q = c.flow / 3600.0, v = GetVelocity(q, c.d), nu = 1.49e-5, rho = 0.784;
    EXPECT_NEAR(GetReynoldsNumber(v, c.d, nu), c.re, 0.1) << c.d << " " << c.flow;
    const double lambda = GetFrictionFactor(v, c.d, c.k, nu);
    EXPECT_NEAR(lambda, c.lambda, 2e-6) << c.d << " " << c.flow;
    EXPECT_EQ(GetPressureGradient(rho * v * v / 2.0, c.d, lambda, rho, q), c.grid) << c.d << " " << c.flow;
    use(kGasTrgi2008, 0);
    EXPECT_NEAR(GetPressureGradient(rho * v * v / 2.0, c.d, lambda, rho, q), c.r, 2e-3) << c.d << " " << c.flow;
  }
}

TEST_F(GasCalc, GradientGridHeightPressureAndFlowFormulas) {
  const struct {
    double r, grid;
  } grid[] = {{5.0, 5.0},    {4.7, 4.5},   {4.75, 5.0},  {4.8, 5.0},   {5.4, 5.0},    {5.5, 6.0},
              {0.44, 0.4},   {250.6, 251}, {1.1, 1.2},   {1.09, 1.0},  {23.43, 24.0}, {5.37, 5.0},
              {16.16, 16.0}, {4.09, 4.0},  {45.0, 45.0}, {47.5, 50.0}, {190.0, 200.0}};
  use(kGasTrgi2018, 0);
  for (const auto& g : grid) {
    // R = lambda × pdyn / d with lambda 1, d 1: the gradient is the dynamic pressure itself.
    EXPECT_NEAR(GetPressureGradient(g.r, 1.0, 1.0, 0.784, 0.001), g.grid, 1e-12) << g.r;
  }
  EXPECT_DOUBLE_EQ(RoundToGrid(0.0, 4.7, 3.0, 5.0), 0.0);
  EXPECT_DOUBLE_EQ(RoundToGrid(0.5, 0.0, 3.0, 5.0), 0.0);
  EXPECT_DOUBLE_EQ(RoundToGrid(0.5, 4.7, 5.0, 3.0), 0.0);
  // Without TRGI 2018 no grid: 5.370287 stays.
  use(kGasTrgi2008, 0);
  EXPECT_DOUBLE_EQ(GetPressureGradient(5.370287, 1.0, 1.0, 0.784, 0.001), 5.370287);
  EXPECT_DOUBLE_EQ(GetPressureGradient(5.0, 0.0, 1.0, 0.784, 0.001), 0.0);
  // Renouard: 2280000 × 0.784 × 3.6^1.8 / 20^4.8 = 10.2012 Pa/m for 1 l/s in d 20 mm
  settings().lambdaModell = 3;
  EXPECT_NEAR(GetPressureGradient(0.0, 0.02, 0.0, 0.784, 0.001), 10.20120, 1e-5);
  // Renouard's velocity: 353.7 × 3.6 / 20² = 3.18 m/s
  EXPECT_NEAR(GetVelocity(0.001, 0.02), 353.7 * 3.6 / 400.0, 1e-12);

  const struct {
    int procedure;
    double pressure;
  } heights[] = {{0, -24.0},
                 {5, -24.0},
                 {3, -29.664},
                 {1, (0.8 - 1.2) * 9.81 * 6.0},
                 {4, (0.8 - 1.2) * 9.81 * 6.0},
                 {2, (0.8 - 1.2) * 9.81 * 6.0},
                 {7, 0.0}};
  for (const auto& h : heights) {
    settings().verfahren = h.procedure;
    EXPECT_NEAR(GetHeightPressure(6.0, 0.8, 1.2), h.pressure, 1e-12) << h.procedure;
  }
  settings().verfahren = kGasTrgi2018;
  settings().lambdaModell = 0;
  // V = 29.5 / (8.819 × 3600) m³/s; w = 4V / (π 0.0216²) = 2.535729 m/s
  EXPECT_NEAR(GetVolumeFlow(29.5, 8.819), 29.5 / 8.819 / 3600.0, 1e-15);
  EXPECT_NEAR(GetVelocity(29.5 / 8.819 / 3600.0, 0.0216), 2.535729, 1e-6);
  EXPECT_DOUBLE_EQ(GetVolumeFlow(29.5, 0.0), 0.0);
  EXPECT_DOUBLE_EQ(GetVolumeFlow(kNaN, 8.6), 0.0);
  EXPECT_DOUBLE_EQ(GetVolumeFlow(-29.5, 8.6), 0.0);
  EXPECT_DOUBLE_EQ(GetVelocity(0.001, 1e-11), 0.0);
  EXPECT_DOUBLE_EQ(GetReynoldsNumber(-2.0, 0.02, 1e-5), 4000.0);
  EXPECT_DOUBLE_EQ(GetZetaFromLength(10.0, 0.0, 0.03), 0.0);
}

// ---- single resistances of the Austrian procedure

TEST_F(GasCalc, AustrianCoefficientsFromTheReferenceTables) {
  use(kGasOevgw, 0);
  ASSERT_TRUE(GasZetaTablesLoaded());
  EXPECT_EQ(GetZetaTableIndex(L"refzeta_inox"), 3);
  EXPECT_EQ(GetZetaTableIndex(L"RefZeta_Stahl_Schweiss"), 4);
  EXPECT_EQ(GetZetaTableIndex(L""), 0);
  EXPECT_EQ(GetZetaTableIndex(L"RefZeta_Unbekannt"), 0);
  const struct {
    int index;
    double length, zeta;
  } welds[] = {{4, 12.0, 0.15}, {4, 12.1, 0.2},  {4, 0.0, 0.05}, {4, 6.0, 0.1},
               {4, 6.1, 0.15},  {4, -3.0, 0.05}, {1, 12.0, 0.0}, {4, kNaN, 0.0}};
  for (const auto& w : welds) EXPECT_NEAR(GetWeldSeamZeta(w.index, w.length), w.zeta, 1e-12) << w.length;

  EXPECT_DOUBLE_EQ(GetZetaReferenceDiameter(4, 25, 0.03), 0.027);
  EXPECT_DOUBLE_EQ(GetZetaReferenceDiameter(6, 100, 0.03), 0.0966);
  EXPECT_DOUBLE_EQ(GetZetaReferenceDiameter(1, 65, 0.03), 0.03);  // no reference: the caller's
  EXPECT_DOUBLE_EQ(GetZetaReferenceDiameter(0, 25, 0.03), 0.03);
  EXPECT_DOUBLE_EQ(GetZetaReferenceDiameter(3, 10, 0.03), 0.03);
  EXPECT_DOUBLE_EQ(GetValveReferenceDiameter(65), 0.0597);
  EXPECT_DOUBLE_EQ(GetValveReferenceDiameter(18), 0.0);

  const struct {
    int index, dn;
    bool found;
    double ratio;
  } bends[] = {{1, 15, true, 1.4},   {1, 32, true, 1.3}, {1, 40, true, 1.2}, {1, 65, false, 0.0}, {2, 20, true, 1.3},
               {4, 15, true, 1.8},   {4, 25, true, 1.3}, {4, 40, true, 1.4}, {4, 100, true, 1.5}, {6, 20, true, 0.28},
               {6, 100, true, 0.18}, {0, 40, true, 0.0}, {5, 40, true, 0.0}, {4, 10, false, 0.0}, {4, 125, false, 0.0}};
  for (const auto& b : bends) {
    double ratio = -1.0;
    EXPECT_EQ(GetBendRadiusRatio(b.index, b.dn, ratio), b.found) << b.index << " " << b.dn;
    if (b.found) {
      EXPECT_DOUBLE_EQ(ratio, b.ratio) << b.index << " " << b.dn;
    }
  }
  // Press fitting, copper press DN 20 d 0.0198: 0.056 × 0.06 / 0.0198 = 0.169697
  EXPECT_NEAR(GetPressFittingZeta(20, 0.0198, 2), 0.056 * 0.06 / 0.0198, 1e-12);
  EXPECT_DOUBLE_EQ(GetPressFittingZeta(20, 0.0198, 1), 0.0);
  EXPECT_NEAR(GetPressFittingZeta(65, 0.07, 2), 0.092 * 0.06 / 0.07, 1e-12);

  // Bend without ratio: index 1 at DN 65 → 0.4 above 45°; index 0 → 1.5 / 0.7.
  EXPECT_DOUBLE_EQ(GetBendZeta(0.065, 65, 1, 0.03, 90.0), 0.4);
  EXPECT_DOUBLE_EQ(GetBendZeta(0.065, 65, 1, 0.03, 45.0), 0.3);
  EXPECT_DOUBLE_EQ(GetBendZeta(0.05, 10, 0, 0.03, 90.0), 1.5);
  EXPECT_DOUBLE_EQ(GetBendZeta(0.0, 20, 4, 0.03, 90.0), 0.0);
  // Bend of welded steel DN 40 (z = 1.4), lambda 0.03, worked out step by step:
  // A = 9.3 e^-0.084 = 8.550711; C = A tanh(100.5 (0.0788 tanh 1.12 + 0.001736) / A) = 5.523488;
  // D = e^-4.455 = 0.0116203; E = 1780 e^(-0.0234 × 43.56) = 642.3059;
  // F = C + 0.6561 D (15000 e^-3.78 + E) + 1.4 π / 2 = 15.229637; zeta = 0.03 F = 0.456889
  EXPECT_NEAR(GetBendZeta(0.0416, 40, 4, 0.03, 90.0), 0.456889, 1e-6);
  // Multilayer DN 20 (z 0.28, F = 59.2594): with lambda 0.001 lambda × F = 0.0593 lies below the
  // polynomial floor at d 0.0186: P = −165738 d⁴ + 35143 d³ − 2114.7 d² + 31.413 d + 1.6348 = 1.693783
  const double d = 0.0186;
  const double floor6 = -165738 * std::pow(d, 4) + 35143 * std::pow(d, 3) - 2114.7 * d * d + 31.413 * d + 1.6348;
  EXPECT_NEAR(floor6, 1.693783, 1e-6);
  EXPECT_NEAR(GetBendZeta(d, 20, 6, 0.001, 90.0), floor6, 1e-12);

  // Tees at pe 2300 Pa, ÖVGW at 0 m, the viscosity worked out from the state:
  // nu = 1.088e-5 / rho, rho = 0.829 × (99433 + 2300) × 273.15 / (Z × 29196798.75), Z = 1 − 2300 × 2e-8
  settings().normDichte = 0.829;
  settings().hoehenlage = 0.0;
  const double z = 1.0 - 2300.0 * 0.002 / 100000.0;
  const double rho = 0.829 * (99433.0 + 2300.0) * 273.15 / (z * 29196798.75);
  const double nu = 1.088e-5 / rho;
  const double re = 5.0 * 0.0214 / nu;
  ASSERT_GT(re, 2320.0);
  // through-flow steel (x 0.19, y 0.1), va/v = 0.5: 1100/Re + 0.75 × 0.1 + 0.19
  EXPECT_NEAR(GetTeeThroughZeta(4, 0.0214, 5.0, 2.5, 2300.0), 1100.0 / re + 0.075 + 0.19, 1e-9);
  // branch copper brazed (0.71, 0.24), c 0.5, e 0.8: 1100/Re + (0.25 + 1 − 1.28) × 0.12 + 0.71
  EXPECT_NEAR(GetTeeBranchZeta(1, 0.0214, 5.0, 2.5, 4.0, 2300.0), 1100.0 / re - 0.0036 + 0.71, 1e-9);
  EXPECT_DOUBLE_EQ(GetTeeThroughZeta(0, 0.0214, 5.0, 2.5, 2300.0), 0.3);
  EXPECT_DOUBLE_EQ(GetTeeBranchZeta(6, 0.0214, 5.0, 2.5, 4.0, 2300.0), 1.5);
  EXPECT_DOUBLE_EQ(GetTeeThroughZeta(4, 0.0214, 0.0, 0.0, 2300.0), 0.0);
  // laminar: 1100/Re − 0.2
  const double reLow = 0.5 * 0.0214 / nu;
  EXPECT_NEAR(GetTeeThroughZeta(4, 0.0214, 0.5, 0.2, 2300.0), 1100.0 / reLow - 0.2, 1e-9);
  // Reducer DN 25 → 20 of copper (index 1), turbulent: 0.33671 − 0.06306 ln 24.7 − 0.707 √(1 − (19.8/24.7)²)
  const double reRed = 5.0 * 0.0198 / nu;
  ASSERT_GT(reRed, 2320.0);
  const double c = 0.0198 / 0.0247;
  EXPECT_NEAR(GetReducerZeta(1, 0.0247, 0.0198, 5.0, 2300.0),
              0.33671 - 0.06306 * std::log(24.7) - 0.707 * std::sqrt(1.0 - c * c), 1e-12);
  EXPECT_DOUBLE_EQ(GetReducerZeta(5, 0.0247, 0.0198, 5.0, 2300.0), 0.5);
  EXPECT_DOUBLE_EQ(GetReducerZeta(1, 0.0, 0.0198, 5.0, 2300.0), 0.0);

  // Bend distance factor: c = 10: 0.0841 − 0.139 + 0.66 = 0.6051
  EXPECT_NEAR(GetBendDistanceFactor(0.2, 0.02), 0.6051, 1e-12);
  EXPECT_DOUBLE_EQ(GetBendDistanceFactor(0.6, 0.02), 1.0);
  EXPECT_DOUBLE_EQ(GetBendDistanceFactor(-1.0, 0.02), 1.0);
  EXPECT_DOUBLE_EQ(GetBendDistanceFactor(0.2, 0.0), 1.0);

  // Valves: angle form 5; no reference diameter 2; DN 20 straight, turbulent:
  // d 0.0198, V 1 l/s: v = 3.2480 m/s, rho 0.789046, nu 1.37888e-5, Re 4663.57; Prandtl-Kármán by
  // bisection 0.0381610; zeta = lambda × 160 × d + 0.2 = 0.320894 (spring: × 300 × d + 0.75 = 0.976677)
  double vd = -1.0, vre = -1.0;
  EXPECT_DOUBLE_EQ(GetValveZeta(20, 0.001, 2300.0, true, vd, vre), 5.0);
  EXPECT_DOUBLE_EQ(vd, 0.0);
  EXPECT_DOUBLE_EQ(GetValveZeta(18, 0.001, 2300.0, false, vd, vre), 2.0);
  const double flow = 0.001;
  const double vv = 4.0 * flow / (3.14159265358979 * 0.0198 * 0.0198);
  const double reValve = vv * 0.0198 / nu;
  ASSERT_GT(reValve, 2320.0);
  EXPECT_NEAR(reValve, 4663.57, 0.01);
  EXPECT_NEAR(GetValveZeta(20, flow, 2300.0, false, vd, vre), 0.320894, 1e-6);
  EXPECT_DOUBLE_EQ(vd, 0.0198);
  EXPECT_NEAR(vre, reValve, 1e-6 * reValve);
  EXPECT_NEAR(GetSpringValveZeta(20, flow, 2300.0, false, vd, vre), 0.976677, 1e-6);
  // laminar spring valve: 3.1 × 1100 / Re
  const double reSlow = 4.0 * 1e-5 / (3.14159265358979 * 0.0198 * 0.0198) * 0.0198 / nu;
  EXPECT_NEAR(GetSpringValveZeta(20, 1e-5, 2300.0, false, vd, vre), 3.1 * 1100.0 / reSlow, 1e-6);
}

TEST(GasZetaFile, EveryRowOfTheDataFileIsReadable) {
  // The tables are read from the data folder, not written into the code.
  EXPECT_TRUE(GasZetaTablesLoaded());
}

// ---- label units

TEST_F(GasCalc, LabelUnitsBareUnderTrgi2018) {
  use(kGasTrgi2008, 0);
  const LabelValueFormat* total = GetGasLabelUnit(5);
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->prefix, L"dp(Tot)");
  EXPECT_EQ(total->showUnit, 1);
  EXPECT_EQ(total->unitId, 19001);
  ASSERT_NE(total->unitList, nullptr);
  // The pressure list: Pa 0, then 2, 2 and 3 decimals.
  ASSERT_EQ(total->unitList->GetSize(), 4);
  const int decimals[] = {0, 2, 2, 3};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(total->unitList->GetAt(i).unit, 19001 + i);
    EXPECT_EQ(total->unitList->GetAt(i).precision, decimals[i]);
  }
  use(kGasTrgi2018, 0);
  total = GetGasLabelUnit(5);
  EXPECT_EQ(total->prefix, L"");
  EXPECT_EQ(total->showUnit, 0);
  // A height: "H =" and the bare value; the DN keeps its unit but loses its prefix; the inlet
  // pressure is the same under every rule set.
  EXPECT_EQ(GetGasLabelUnit(24)->prefix, L"H =");
  EXPECT_EQ(GetGasLabelUnit(24)->showUnit, 0);
  EXPECT_EQ(GetGasLabelUnit(39)->prefix, L"");
  EXPECT_EQ(GetGasLabelUnit(39)->showUnit, 1);
  EXPECT_EQ(GetGasLabelUnit(39)->valueKind, 2);
  EXPECT_EQ(GetGasLabelUnit(11)->prefix, L"p(e)");
  // Back to TRGI 2008: the prefixed entry again.
  use(kGasTrgi2008, 0);
  EXPECT_EQ(GetGasLabelUnit(5)->prefix, L"dp(Tot)");
  EXPECT_EQ(GetGasLabelUnit(24)->prefix, L"H");
  EXPECT_EQ(GetGasLabelUnit(0)->valueKind, 0);
  EXPECT_EQ(GetGasLabelUnit(0)->unitList, nullptr);
  EXPECT_EQ(GetGasLabelUnit(40), nullptr);
  EXPECT_EQ(GetGasLabelUnit(-1), nullptr);
}

// ---- shared walks and constants

TEST_F(GasCalc, NeighbourWalksBoxAndMeterCoefficient) {
  // start — pipe 2 m — pipe 3 m — end (or a tee)
  vxNetBauteil start;
  vxGasRohr p1, p2;
  vxNetEndbauteil end;
  vxNetAbzweig tee;
  for (vxNetBauteil* b : std::initializer_list<vxNetBauteil*>{&start, &p1, &p2, &end, &tee})
    for (int i = 0; i < (b == &tee ? 3 : 2); ++i) b->addAnschluss(new vxNetAnschluss);
  p1.setFixedLength(2.0);
  p2.setFixedLength(3.0);
  const auto join = [](vxNetBauteil& a, int ia, vxNetBauteil& b, int ib) {
    a.getAnschlussAt(ia)->connected = &b;
    b.getAnschlussAt(ib)->connected = &a;
  };
  join(start, 1, p1, 0);
  join(p1, 1, p2, 0);
  join(p2, 1, end, 0);
  // (The module's class records: those the objects name.)
  double length = -1.0;
  EXPECT_TRUE(FindClassAlongPipes(&start, 1, end.GetRuntimeClass(), length));
  EXPECT_DOUBLE_EQ(length, 5.0);
  EXPECT_FALSE(FindClassAlongPipes(&start, 1, tee.GetRuntimeClass(), length));
  EXPECT_DOUBLE_EQ(length, 5.0);  // the pipes before the fitting that is not wanted
  EXPECT_EQ(FindClassOverTwoWayParts(&start, 1, 5, end.GetRuntimeClass()), &end);
  EXPECT_EQ(FindClassOverTwoWayParts(&start, 1, 2, end.GetRuntimeClass()), nullptr);
  EXPECT_EQ(FindClassOverTwoWayPartsWithLength(&start, 1, 5, p1.GetRuntimeClass(), length), &p1);
  EXPECT_DOUBLE_EQ(length, 2.0);
  EXPECT_TRUE(AreAllNeighboursPipes(&p1) == false);  // start is no pipe
  EXPECT_TRUE(AreAllNeighboursPipes(&start));
  vxNetBauteil lonely;
  EXPECT_TRUE(AreAllNeighboursPipes(&lonely));
  EXPECT_FALSE(AreAllNeighboursPipes(nullptr));
  join(p2, 1, tee, 0);
  EXPECT_FALSE(AreAllNeighboursPipes(&p2));
  // No meter class is registered yet: no meter is found.
  EXPECT_EQ(GetMeterAtConnection(0, &p2), nullptr);
  EXPECT_EQ(FindMeterBehindTee(&tee), nullptr);
  p1.getAnschlussAt(0)->text = L"1IG";
  p1.getAnschlussAt(1)->text = L"3/4AG";
  EXPECT_EQ(GetConnectionArticlesText(&p1), L"1IG - 3/4AG");

  // Handled marks: all set, then by direction (out handled, in not, unknown kept).
  SetAllConnectionsHandled(&tee, true);
  tee.getAnschlussAt(0)->flowDirection = 0;
  tee.getAnschlussAt(1)->flowDirection = 1;
  MarkConnectionsByDirection(&tee);
  EXPECT_FALSE(IsConnectionHandled(&tee, 0));
  EXPECT_TRUE(IsConnectionHandled(&tee, 1));
  EXPECT_TRUE(IsConnectionHandled(&tee, 2));
  EXPECT_FALSE(IsConnectionHandled(&tee, 3));
  SetAllConnectionsHandled(&tee, false);
  EXPECT_FALSE(IsConnectionHandled(&tee, 2));

  CComboBox box;
  ASSERT_TRUE(box.Create(0, RECT{0, 0, 100, 20}, nullptr, 1));
  box.AddString(L"vorher");  // emptied first
  FillFixedDnCombo(box);
  const int data[] = {-1, 6, 8, 10, 12, 15, 20, 25, 32, 40, 50, 65, 80, 100, 125, 150, 200, 250, 300};
  ASSERT_EQ(box.GetCount(), 19);
  for (int i = 0; i < 19; ++i) EXPECT_EQ(int(box.GetItemData(i)), data[i]) << i;
  CString first;
  box.GetLBText(0, first);
  EXPECT_EQ(first, L"= Teilstrecke");

  // Meter under ÖVGW, size 3, TRGI 2018's nu 1.49e-5 in d 27.9 mm: Re 1e4 (v 5.340502 m/s):
  // max(1100 / 1e4 × 160 = 17.6, 170 / lg 1e4 = 42.5) = 42.5; Re 1: 170 / lg(1.0000000001).
  settings().viskositaet = 1.49e-5;
  const double area = 3.14159265358979323846 / 4.0 * 0.0279 * 0.0279;
  double d = -1.0, re = -1.0;
  EXPECT_NEAR(GetOevgwMeterZeta(1e4 * 1.49e-5 / 0.0279 * area, 0.0, 3, d, re), 42.5, 1e-9);
  EXPECT_DOUBLE_EQ(d, 0.0279);
  EXPECT_NEAR(re, 1e4, 1e-6);
  EXPECT_NEAR(GetOevgwMeterZeta(1.49e-5 / 0.0279 * area, 0.0, 3, d, re), 170.0 / std::log10(1.0000000001), 1e3);
  EXPECT_GT(GetOevgwMeterZeta(1.49e-5 / 0.0279 * area, 0.0, 3, d, re), 1e12);
  EXPECT_DOUBLE_EQ(GetOevgwMeterZeta(0.001, 0.0, 2, d, re), 0.0);
  EXPECT_DOUBLE_EQ(d, 0.0);
  EXPECT_DOUBLE_EQ(GetOevgwTeeZetaBranch(), 1.5);
  EXPECT_DOUBLE_EQ(GetOevgwTeeZetaPassage(), 0.3);
  EXPECT_DOUBLE_EQ(GetOevgwGateValveZeta(), 0.5);
}

// ---- the family conventions

TEST_F(GasCalc, FamilyConventionsOfTheComponentClasses) {
  // Extension pairs in order, later ones overwrite, a value that is no number is not taken.
  vxBauteilTecData data;
  data.m_extensions = {{L"#ZTA", L"1.5"}, {L"#PBE", L"23"}, {L"#ZTA", L"2,5"}, {L"#ZTA", L"0.75"}, {L"#X", L"7"}};
  double zeta = 0.0;
  int pbe = 0;
  ForEachTecExtension(data, [&](const CString& tag, const CString& value) {
    if (tag == L"#ZTA") TakeTecNumber(value, zeta);
    if (tag == L"#PBE") TakeTecInteger(value, pbe);
  });
  EXPECT_DOUBLE_EQ(zeta, 0.75);
  EXPECT_EQ(pbe, 23);
  int whole = 4;
  EXPECT_FALSE(TakeTecInteger(L"2.5", whole));
  EXPECT_EQ(whole, 4);

  // Common label values of a component in a section with R 5 Pa/m (29.5 kW in DN 20 under TRGI
  // 2018) and a record of 60 Pa friction, 10 Pa single resistance, zeta 0.8: DPG 70 Pa, L_Z 2 m.
  DimTabClass table;
  table.m_fRauhigkeit = 0.1f;
  auto* d20 = new SDim;
  d20->DN = 20;
  d20->di = 21.6;
  d20->da = 26.9;
  d20->flags = 0x10;
  table.Add(d20);
  settings().normHeizwert = 8.819;
  vxGasRohr pipe;
  pipe.addAnschluss(new vxNetAnschluss);
  pipe.addAnschluss(new vxNetAnschluss);
  pipe.setPipeTable(&table);
  pipe.setFixedLength(1.0);
  pipe.setNumber(12);
  pipe.setName(L"Leitung A");
  GasPressureLossResult record;
  record.friction = 60.0;
  record.singleResistance = 10.0;
  record.zeta = 0.8;
  vxAttribute lz;
  lz.key = L"L_Z";
  ASSERT_TRUE(FillGasCommonLabel(pipe, record, 20, lz));
  EXPECT_DOUBLE_EQ(lz.dblValue, 0.0);  // without owner
  vxGasTeilstrecke section;
  section.addBauteil(&pipe, true);
  section.setPeakLoad(29.5);
  ASSERT_TRUE(section.setDnOnComponents(20));
  section.calculate();
  ASSERT_DOUBLE_EQ(section.getPressureGradient(), 5.0);
  const struct {
    const wchar_t* key;
    int type;
    double number;
    int unit, precision;
  } labels[] = {{L"NUM", 2, 12, 1000002, 0},
                {L"VX_GS_ELEMENT_DN", 2, 20, 1000002, 0},
                {L"DPG", 1, 70.0, 19001, 0},
                {L"VX_GS_LENGTH_EQUIVALENT_PIPE", 1, 2.0, 1001, 1},
                {L"ZTA", 1, 0.8, 22003, 1}};
  for (const auto& l : labels) {
    vxAttribute a;
    a.key = l.key;
    ASSERT_TRUE(FillGasCommonLabel(pipe, record, 20, a)) << CStringA(l.key).GetString();
    EXPECT_EQ(a.valueType, l.type);
    EXPECT_DOUBLE_EQ(l.type == 2 ? double(a.intValue) : a.dblValue, l.number) << CStringA(l.key).GetString();
    EXPECT_EQ(a.unit, l.unit);
    if (l.type == 1) {
      EXPECT_EQ(a.precision, l.precision);
    }
  }
  vxAttribute name, unknown;
  name.key = L"KBZ";
  unknown.key = L"VX_GS_UNBEKANNT";
  ASSERT_TRUE(FillGasCommonLabel(pipe, record, 20, name));
  EXPECT_EQ(name.text, L"Leitung A");
  EXPECT_FALSE(FillGasCommonLabel(pipe, record, 20, unknown));

  // The step's inputs: the section's DN unless the component has one of its own.
  GasStepInput input;
  EXPECT_TRUE(TakeGasStepInput(pipe, 0, input));
  EXPECT_EQ(input.dn, 20);
  EXPECT_NEAR(input.flow, 29.5 / 8.819, 1e-12);
  EXPECT_TRUE(TakeGasStepInput(pipe, 25, input));
  EXPECT_EQ(input.dn, 25);
  vxNetBauteil alone;
  EXPECT_FALSE(TakeGasStepInput(alone, 0, input));
  vxNetBauteil valve;
  valve.addAnschluss(new vxNetAnschluss);
  GiveConnectionsDimension(valve, 25);
  EXPECT_EQ(valve.getAnschlussAt(0)->nominalSize, 25);
  EXPECT_DOUBLE_EQ(valve.getAnschlussAt(0)->size1, 0.025);
  EXPECT_FALSE(valve.getAnschlussAt(0)->text.IsEmpty());

  // Label element keys and tables under the rule set.
  EXPECT_EQ(GetGasLabelElementKey(L"VX_GS_FITTING_TEE"), L"VX_GS_FITTING_TEE_TRGI2018");
  int builds = 0;
  GasLabelTables follows(true, [&builds](CLabelInfoArmaturList& list) {
    ++builds;
    list.addNew()->addItem(LabelInfoItem(1, GetGasLabelUnit(5), L"VX_GS_PRESSURE_DIFFERENCE_TOTAL", L"Druckverlust"));
  });
  GasLabelTables keeps(false, [&builds](CLabelInfoArmaturList& list) {
    ++builds;
    list.addNew();
  });
  follows.get();
  keeps.get();
  EXPECT_EQ(builds, 2);
  follows.get();
  EXPECT_EQ(builds, 2);  // same rule set: kept
  use(kGasTrgi2008, 0);
  EXPECT_EQ(GetGasLabelElementKey(L"VX_GS_FITTING_TEE"), L"VX_GS_FITTING_TEE");
  EXPECT_EQ(follows.get().GetAt(0)->items[0].getPrefix(), L"dp(Tot)");
  EXPECT_EQ(follows.builtFor(), kGasTrgi2008);
  keeps.get();
  EXPECT_EQ(builds, 3);  // only the one that follows the rule set
  EXPECT_EQ(keeps.builtFor(), kGasTrgi2018);

  // Description: designation and pressure line only; with protection and connections four lines.
  CStringArray none;
  EXPECT_EQ(BuildGasDescription(L"Absperrhahn", none, 0, 2300.0, CString()), L"Absperrhahn\nBetriebsdruck 23.00 mbar");
  CStringArray own;
  own.Add(L"Eckform");
  EXPECT_EQ(BuildGasDescription(L"Absperrhahn", own, 1, 5000.0, L"1IG - 1AG"),
            L"Absperrhahn\nEckform\nmit Passivschutz\nBetriebsdruck 50.00 mbar\n1IG - 1AG");
  // Outside a Revit host no element parameter is read.
  double value = 3.0;
  EXPECT_FALSE(ReadGasParameter(pipe, L"VX_GS_ZETA", 22003, value));
  EXPECT_DOUBLE_EQ(value, 3.0);
}
