// The gas pipe section: loads and peak loads, the dimension search, heights and the section
// calculation of a small house, one section at a time. Expected values are worked out by hand or
// by a short script of the textbook formulas (ideal gas state, Zanke, Colebrook-White by
// bisection, Darcy-Weisbach), given with each case.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <netframework/vxReportUtil.h>
#include <PipeTab/DimTab.h>

#include "ShellOutput.h"
#include "GasHostFixture.h"
#include "gaspipe/GasCalc.h"
#include "netmodel/vxGasFliessweg.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilstrecke.h"

namespace {

constexpr double kSectionNaN = std::numeric_limits<double>::quiet_NaN();

// Threaded steel test table: DN 15 16.0 mm, DN 20 21.6 mm, DN 25 27.2 mm inside; roughness 0.1 mm
// (a test value).
struct SteelTable {
  DimTabClass table;
  SteelTable() {
    table.m_sName = L"Test-Gewinderohr";
    table.m_fRauhigkeit = 0.1f;
    const struct {
      int dn;
      double di, da;
    } sizes[] = {{15, 16.0, 21.3}, {20, 21.6, 26.9}, {25, 27.2, 33.7}};
    for (const auto& s : sizes) {
      auto* d = new SDim;
      d->DN = s.dn;
      d->di = s.di;
      d->da = s.da;
      d->flags = 0x10;
      table.Add(d);
    }
  }
};

vxFilerTypeArray TsKinds(std::initializer_list<Vexaro::FilerType> kinds) {
  vxFilerTypeArray array;
  for (Vexaro::FilerType k : kinds) array.Add(k);
  return array;
}

// A pipe from (0, 0, z0) to (0, 0, z1) in drawing units (flat unless given), with a fixed length
// in m when given.
std::unique_ptr<vxGasRohr> SteelPipe(DimTabClass* table, double fixedLength, double z0 = 0.0, double z1 = 0.0) {
  auto pipe = std::make_unique<vxGasRohr>();
  for (double z : {z0, z1}) {
    auto* c = new vxNetAnschluss;
    c->position = vxBasePoint3d{0.0, 0.0, z};
    pipe->addAnschluss(c);
  }
  pipe->setPipeTable(table);
  if (fixedLength > 0.0) pipe->setFixedLength(fixedLength);
  return pipe;
}

// A component that is last in its section and plays a part toward the following sections.
class SectionEndPart : public vxNetBauteil, public GasSectionRole {
 public:
  SectionEndPart(int connections, double outlet, double branchLoss) : m_outlet(outlet), m_branchLoss(branchLoss) {
    for (int i = 0; i < connections; ++i) addAnschluss(new vxNetAnschluss);
  }
  bool getOutletPressure(double& pascal) const override {
    if (m_outlet < 0.0) return false;
    pascal = m_outlet;
    return true;
  }
  bool getBranchLoss(const vxGasTeilstrecke&, double& pascal) const override {
    pascal = m_branchLoss;
    return m_branchLoss > 0.0;
  }
  bool getLinkedInletHeight(double& metres) const override {
    metres = linkedHeight;
    return linkedHeight != 0.0;
  }
  double linkedHeight = 0.0;

 private:
  double m_outlet;
  double m_branchLoss;
};

int ReportCount(vxNetContainer* container, const wchar_t* title) {
  int n = 0;
  // The list puts the element's word in front of the title ("Teilstrecke: ...").
  for (const vxReportUtil::report* r : *container->getReports()) n += r->title.Find(title) >= 0 ? 1 : 0;
  return n;
}

bool AllFinite(const vxGasTeilstrecke& s) {
  for (double v :
       {s.getReynolds(), s.getVelocity(), s.getLambda(), s.getPressureGradient(), s.getDynamicPressure(),
        s.getLossSum(), s.getStaticPressureDifference(0), s.getStartPressure(), s.getTotalLength(), s.getFlowRate()})
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

class GasPipeSection : public GasHostFixture {
 protected:
  void SetUp() override {
    GasHostFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(GetGasNetContainer(), nullptr);
    ASSERT_DOUBLE_EQ(cad->getDrawingUnit(false), 1.0);  // drawing units are mm
    GetGasNetContainer()->setDrawingType(0);            // a floor plan: heights along z
    use(kGasTrgi2018, 0);
  }
  GasEinstellungen& settings() { return GetGasNetContainer()->settings(); }
  void use(int procedure, int law) {
    settings().verfahren = procedure;
    settings().applyVerfahrenDefaults();
    settings().lambdaModell = law;
    settings().schwereDruck = 1;
    settings().kinDruck = 0;
    settings().einzelwiderstandAnzeige = 0;
  }
  // A section of one pipe with the peak load and DN.
  void build(vxGasTeilstrecke& section, vxGasRohr& pipe, double peak, int dn) {
    section.addBauteil(&pipe, true);
    section.setPeakLoad(peak);
    ASSERT_TRUE(section.setDnOnComponents(dn));
  }

  SteelTable steel;
};

// ---- loads

TEST_F(GasPipeSection, PeakLoadsOfEveryRuleAndPipeKind) {
  use(kGasTrgi2008, 0);
  const struct {
    int kind;
    std::vector<double> loads;
    double peak;
    const char* why;
  } cases[] = {
      {3, {20.0}, 18.0, "S 20: min(0.9 × 20, 0.4 × (20 − 40) + 40) = min(18, 32)"},
      {3, {20.0, 20.0, 20.0, 20.0, 20.0}, 64.0, "S 100: min(90, 0.4 × 60 + 40 = 64)"},
      {1, {20.0, 20.0, 20.0, 20.0, 20.0}, 100.0, "kind 1: S itself"},
      {1, {50.0, 30.0}, 62.0, "50 above 40 + 0.4 × 30"},
      {3, {50.0, 30.0}, 62.0, "50 above 40 + 0.4 × 30, every kind"},
      {4, {50.0, 30.0}, 62.0, "50 above 40 + 0.4 × 30, every kind"},
      {3, {40.0}, 36.0, "exactly 40 counts up to 40: min(36, 40)"},
      {4, {24.0, 11.0}, 31.5, "house: min(0.9 × 35, 0.4 × (35 − 40) + 40) = min(31.5, 38)"},
      {2, {24.0}, 24.0, "branch line 24 kW"},
      {2, {11.0}, 11.0, "branch line 11 kW"},
  };
  for (const auto& c : cases) {
    vxGasTeilstrecke s;
    s.setPipeKind(c.kind);
    s.clearLoads();
    for (double kw : c.loads) s.addConsumerLoad(kw, false);
    s.computePeakLoad();
    EXPECT_DOUBLE_EQ(s.getPeakLoad(1), c.peak) << c.why;
    EXPECT_EQ(s.getConsumerCount(), int(c.loads.size())) << c.why;
  }
  // Loads without simultaneity: unchanged on kinds 1 and 2, times the factor elsewhere.
  vxGasTeilstrecke branch, line;
  branch.setPipeKind(2);
  line.setPipeKind(4);
  for (vxGasTeilstrecke* s : {&branch, &line}) {
    s->addConsumerLoad(10.0, false);
    s->computePeakLoad();
    s->addUnsimultaneousLoad(20.0, 0.5);
  }
  EXPECT_DOUBLE_EQ(branch.getPeakLoad(1), 30.0);
  EXPECT_DOUBLE_EQ(line.getPeakLoad(1), 9.0 + 10.0);  // min(9, 28) + 20 × 0.5
  // Bad loads are not counted.
  vxGasTeilstrecke bad;
  bad.setPipeKind(3);
  for (double kw : {-5.0, kSectionNaN, std::numeric_limits<double>::infinity()}) bad.addConsumerLoad(kw, false);
  bad.computePeakLoad();
  EXPECT_EQ(bad.getConsumerCount(), 0);
  EXPECT_DOUBLE_EQ(bad.getPeakLoad(1), 0.0);
  EXPECT_DOUBLE_EQ(bad.getSimultaneityFactor(), 0.0);
}

TEST_F(GasPipeSection, Trgi2018PeakCountsEveryConsumerOnceAndNeverExceedsTheSum) {
  const struct {
    std::vector<std::pair<double, const wchar_t*>> consumers;
    double peak;
    const char* why;
  } cases[] = {
      {{{30, L""}, {20, L""}, {10, L""}}, 45.0, "G 30: 30 + (60 − 30) × 0.5"},
      {{{24, L""}, {11, L""}}, 29.5, "house: 24 + (35 − 24) × 0.5"},
      // Before: G = B = 20 counted twice, (30 − 20 − 20) × 0.5 + 40 = 35 > 30. Now the CHP unit
      // counts once and the largest other load beside it: (30 − 10 − 20) × 0.5 + 30 = 30.
      {{{20, L"BHKW"}, {10, L""}}, 30.0, "CHP that is the largest load"},
      {{{20, L"HK"}, {10, L""}}, 30.0, "boiler that is the largest load"},
      // Where nothing is counted twice the rule is unchanged: G 30, B 10: (60 − 30 − 10) × 0.5 + 40
      {{{30, L""}, {20, L""}, {10, L"BHKW"}}, 50.0, "CHP beside a larger load"},
      // Boiler beside a larger load: G 25, K 15, T 50: (50 − 25 − 15) × 0.5 + 40
      {{{25, L""}, {15, L"HK"}, {10, L""}}, 45.0, "boiler beside a larger load"},
      // Only a CHP unit: B = T, so the general rule: 20 + 0
      {{{20, L"BHKW"}}, 20.0, "CHP alone"},
      // Loads are rounded half up to 2 decimals: 10.005 → 10.01, 5.004 → 5.0: 10.01 + 5.0 × 0.5
      {{{10.005, L""}, {5.004, L""}}, 12.51, "rounding to 2 decimals"},
  };
  for (const auto& c : cases) {
    vxGasTeilstrecke s;
    s.setPipeKind(4);
    s.clearLoads();
    for (const auto& [kw, kind] : c.consumers) {
      s.addConsumerLoad(kw, false);
      s.addConsumerLoadTrgi2018(kw, kind);
    }
    s.computePeakLoadTrgi2018();
    EXPECT_NEAR(s.getPeakLoad(1), c.peak, 1e-9) << c.why;
    EXPECT_LE(s.getPeakLoad(1), s.getLoadSum(1) + 1e-9) << c.why;
  }
  // Unit selectors of the loads: 29.5 kW = 29500 W = 29.5 / 8.819 = 3.345050 m³/h
  // = 3.345050 × 0.784 = 2.622520 kg/h; sum 35 kW.
  settings().normHeizwert = 8.819;
  vxGasTeilstrecke s;
  s.setPipeKind(4);
  for (double kw : {24.0, 11.0}) {
    s.addConsumerLoad(kw, false);
    s.addConsumerLoadTrgi2018(kw, L"");
  }
  s.computePeakLoadTrgi2018();
  EXPECT_DOUBLE_EQ(s.getPeakLoad(0), 29500.0);
  EXPECT_NEAR(s.getPeakLoad(3), 3.345050, 1e-6);
  EXPECT_NEAR(s.getPeakLoad(2), 2.622520, 1e-6);
  EXPECT_DOUBLE_EQ(s.getLoadSum(1), 35.0);
  EXPECT_NEAR(s.getSimultaneityFactor(), 29.5 / 35.0, 1e-12);
  s.setPeakLoadToSum();
  EXPECT_DOUBLE_EQ(s.getPeakLoad(1), 35.0);
  // Other rule sets give nothing to the TRGI 2018 values.
  use(kGasTrgi2008, 0);
  vxGasTeilstrecke old;
  old.addConsumerLoadTrgi2018(50.0, L"BHKW");
  old.computePeakLoadTrgi2018();
  EXPECT_DOUBLE_EQ(old.getPeakLoad(1), 0.0);
}

// ---- the house, one section at a time

TEST_F(GasPipeSection, Trgi2018HouseSectionsOnTheGrid) {
  settings().normHeizwert = 8.819;
  settings().viskositaet = 1.49e-5;
  // Script values (Hi 8.819, rho 0.784, nu 1.49e-5, k 0.1 mm, Zanke):
  const struct {
    double peak;
    int dn;
    double flow, w, re, lambda, pdyn, r;
    const char* why;
  } cases[] = {
      {29.5, 20, 3.345050, 2.535729, 3675.96, 0.0460214, 2.520529, 5.0, "main DN 20: R 5.370 → 5"},
      {29.5, 15, 3.345050, 4.621366, 4962.54, 0.0447718, 8.371952, 24.0, "main DN 15: R 23.43 → 24"},
      {24.0, 15, 2.721397, 3.759755, 4037.32, 0.0466624, 5.541217, 16.0, "branch 24 kW: R 16.16 → 16"},
      // Re 1850 is laminar, but Zanke's 0.05627 lies above 64/Re = 0.03459 and stays.
      {11.0, 15, 1.247307, 1.723221, 1850.44, 0.0562655, 1.164040, 4.0, "branch 11 kW: R 4.09 → 4.0"},
  };
  for (const auto& c : cases) {
    vxGasTeilstrecke section;
    auto pipe = SteelPipe(&steel.table, 10.0);
    build(section, *pipe, c.peak, c.dn);
    ASSERT_EQ(section.calculate(), 99);
    EXPECT_NEAR(section.getFlowRate(), c.flow, 1e-6) << c.why;
    EXPECT_NEAR(section.getVelocity(), c.w, 1e-6) << c.why;
    EXPECT_NEAR(section.getReynolds(), c.re, 0.01) << c.why;
    EXPECT_NEAR(section.getLambda(), c.lambda, 2e-7) << c.why;
    EXPECT_NEAR(section.getDynamicPressure(), c.pdyn, 1e-6) << c.why;
    EXPECT_DOUBLE_EQ(section.getPressureGradient(), c.r) << c.why;
    // The pipe's friction part: 10 m × R; no single resistances, total length 10 m.
    EXPECT_DOUBLE_EQ(pipe->lossResult().friction, 10.0 * c.r) << c.why;
    EXPECT_DOUBLE_EQ(section.getPipeFrictionLoss(0), 10.0 * c.r) << c.why;
    EXPECT_DOUBLE_EQ(section.getTotalLength(), 10.0) << c.why;
    EXPECT_TRUE(section.isCalculated());
    EXPECT_TRUE(pipe->isCalculated());
    EXPECT_EQ(pipe->getAnschlussAt(0)->nominalSize, c.dn);
  }
}

TEST_F(GasPipeSection, Trgi2008HouseSectionsWithoutGrid) {
  use(kGasTrgi2008, 0);
  // V = 31.5 / 8.6 = 3.662791 m³/h; DN 20 R 6.306478, DN 15 R 27.611872 (Zanke, nu 1.49e-5).
  const struct {
    int dn;
    double r;
  } cases[] = {{20, 6.306478}, {15, 27.611872}};
  for (const auto& c : cases) {
    vxGasTeilstrecke section;
    auto pipe = SteelPipe(&steel.table, 10.0);
    build(section, *pipe, 31.5, c.dn);
    section.calculate();
    EXPECT_NEAR(section.getFlowRate(), 3.662791, 1e-6);
    EXPECT_NEAR(section.getPressureGradient(), c.r, 1e-5) << c.dn;
  }
}

TEST_F(GasPipeSection, RiserGivesTheNextSectionItsHeightPressure) {
  // A 6 m riser (0 → 6000 mm): −4 × 6 = −24 Pa; the next section starts 24 Pa higher less the
  // losses: 2300 + 24 − 6 × 5 = 2294 Pa (29.5 kW in DN 20: R 5).
  settings().normHeizwert = 8.819;
  vxGasTeilstrecke riser, next;
  auto pipe = SteelPipe(&steel.table, 0.0, 0.0, 6000.0);
  build(riser, *pipe, 29.5, 20);
  riser.addFollowingSection(&next);
  riser.setStartPressure(2300.0);
  riser.calculate();
  EXPECT_DOUBLE_EQ(riser.getHeightDifference(), 6.0);
  EXPECT_DOUBLE_EQ(riser.getStaticPressureDifference(0), -24.0);
  EXPECT_DOUBLE_EQ(riser.getPipeFrictionLoss(0), 30.0);
  EXPECT_DOUBLE_EQ(next.getStartPressure(), 2294.0);
  EXPECT_DOUBLE_EQ(riser.getResidualPressure(nullptr, 0), 2294.0);
  EXPECT_DOUBLE_EQ(riser.getResidualPressure(&next, 1), 22.94);
  // The total with the static pressure: 30 − 24 = 6 Pa (= R × total length, rounded, under TRGI 2018).
  EXPECT_DOUBLE_EQ(riser.getTotalLossWithStatic(&next, 0), 6.0);
  EXPECT_DOUBLE_EQ(riser.getLossWithTee(&next, 0), 30.0);

  // With the static pressure off the riser changes nothing: 2300 − 30.
  settings().schwereDruck = 0;
  riser.calculate();
  EXPECT_DOUBLE_EQ(riser.getStaticPressureDifference(0), 0.0);
  EXPECT_DOUBLE_EQ(next.getStartPressure(), 2270.0);

  // The height factor of the container enters: × 0.5 gives 3 m.
  GetGasNetContainer()->setHeightFactor(0.5, true);
  EXPECT_DOUBLE_EQ(riser.getHeightDifference(), 3.0);
  GetGasNetContainer()->setHeightFactor(1.0, false);
  // A schematic drawing takes y: the riser has no y difference.
  GetGasNetContainer()->setDrawingType(1);
  riser.forgetHeightDifference();
  EXPECT_DOUBLE_EQ(riser.getHeightDifference(), 0.0);
  GetGasNetContainer()->setDrawingType(0);

  // An outlet linked to an inlet 2.5 m higher and 0.5 m set by hand: 6 + 2.5 + 0.5 = 9 m.
  SectionEndPart outlet(1, -1.0, 0.0);
  outlet.linkedHeight = 2.5;
  riser.addBauteil(&outlet, true);
  riser.setExtraHeight(0.5);
  riser.forgetHeightDifference();
  EXPECT_DOUBLE_EQ(riser.getHeightDifference(), 9.0);
}

TEST_F(GasPipeSection, GeneralProcedureAtTheOperatingState) {
  // 23 mbar, Hi 10.5, rho_n 0.79, nu 1.5e-5 (user values), Colebrook: state factor
  // 103625 / 101325 × 273.15 / 288.15 = 0.969461, Hi 10.179344, rho 0.765874;
  // 31.5 kW → 3.094502 m³/h; DN 25: w 1.479315, Re 2682.49, lambda 0.0481209, R 1.482566 Pa/m;
  // riser (0.765874 − 1.225597) × 9.81 × 6 = −27.059238 Pa.
  use(kGasFrei, 1);
  settings().normHeizwert = 10.5;
  settings().normDichte = 0.79;
  settings().viskositaet = 1.5e-5;
  vxGasTeilstrecke section;
  section.setPipeKind(4);
  for (double kw : {24.0, 11.0}) section.addConsumerLoad(kw, false);
  section.computePeakLoad();
  ASSERT_DOUBLE_EQ(section.getPeakLoad(1), 31.5);
  auto pipe = SteelPipe(&steel.table, 0.0, 0.0, 6000.0);
  section.addBauteil(pipe.get(), true);
  ASSERT_TRUE(section.setDnOnComponents(25));
  ASSERT_EQ(section.setOperatingPressure(23.0, 1), 0);
  EXPECT_EQ(section.setOperatingPressure(23.0, 7), 1);
  EXPECT_DOUBLE_EQ(section.getOperatingPressure(0), 2300.0);
  section.calculate();
  EXPECT_NEAR(section.getFlowRate(), 3.094502, 1e-6);
  EXPECT_NEAR(section.getVelocity(), 1.479315, 1e-6);
  EXPECT_NEAR(section.getReynolds(), 2682.49, 0.01);
  EXPECT_NEAR(section.getLambda(), 0.0481209, 2e-7);
  EXPECT_NEAR(section.getPressureGradient(), 1.482566, 1e-5);
  EXPECT_NEAR(section.getStaticPressureDifference(0), -27.059238, 1e-5);
  EXPECT_FALSE(section.frictionIterationCapped());
}

// A friction factor the law does not determine is the section's error with its values, never a
// silent λ (before: a warning for a capped iteration alone, nothing for a roughness no law takes).
// Prandtl-Colebrook, DN 20 (21.6 mm), 29.5 kW: a roughness of 100 mm (k/d 4.62963, above 3.71)
// leaves no positive 1/√λ at the rough-pipe start; a roughness not a number or below 0 reaches no
// law; λ and R are 0 then. The table's 0.1 mm reports nothing.
TEST_F(GasPipeSection, FrictionNotDeterminedIsTheSectionsError) {
  const struct {
    float roughness;
    const wchar_t* text;
  } cases[] = {
      {100.0f, L"k/d = 4.62963) ist nicht bestimmt: nicht endlich nach 0 Schritten; weiter mit λ = 0."},
      {std::numeric_limits<float>::quiet_NaN(),
       L"ist nicht bestimmt: nicht endlich nach 0 Schritten; weiter mit λ = 0."},
      {-0.1f, L"ist nicht bestimmt: nicht endlich nach 0 Schritten; weiter mit λ = 0."},
      {0.1f, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.roughness);
    GetGasNetContainer()->getReports()->removeReports(nullptr);
    use(kGasTrgi2018, 1);
    settings().normHeizwert = 8.819;
    steel.table.m_fRauhigkeit = c.roughness;
    vxGasTeilstrecke section;
    auto pipe = SteelPipe(&steel.table, 10.0);
    build(section, *pipe, 29.5, 20);
    section.calculate();
    const int errors = ReportCount(GetGasNetContainer(), L"Reibungsbeiwert nicht bestimmt");
    if (!c.text) {
      EXPECT_EQ(errors, 0);
      EXPECT_GT(section.getLambda(), 0.0);
      continue;
    }
    EXPECT_EQ(section.getLambda(), 0.0);
    ASSERT_EQ(errors, 1);
    const vxReportUtil::report* r = (*GetGasNetContainer()->getReports())[0];
    EXPECT_EQ(r->kind, kReportError);
    EXPECT_EQ(r->section, &section);
    EXPECT_NE(r->text.Find(L"Der Reibungsbeiwert (Re = "), -1) << r->text.str().GetString();
    EXPECT_NE(r->text.Find(c.text), -1) << r->text.str().GetString();
  }
  steel.table.m_fRauhigkeit = 0.1f;
  GetGasNetContainer()->getReports()->removeReports(nullptr);
}

TEST_F(GasPipeSection, DynamicPressureChangeIsClearedWhenSwitchedOff) {
  // Main DN 20 with 29.5 kW (pdyn 2.520529), branch DN 15 with 24 kW (pdyn 5.541217): change
  // 3.020688 Pa with the switch on.
  settings().normHeizwert = 8.819;
  vxGasTeilstrecke main, branch;
  auto mainPipe = SteelPipe(&steel.table, 10.0);
  auto branchPipe = SteelPipe(&steel.table, 10.0);
  build(main, *mainPipe, 29.5, 20);
  build(branch, *branchPipe, 24.0, 15);
  branch.applyDimension();
  main.addFollowingSection(&branch);
  main.setStartPressure(2300.0);
  settings().kinDruck = 1;
  main.calculate();
  EXPECT_NEAR(main.getDynamicPressureChange(&branch, 0), 3.020688, 1e-6);
  // 2300 − 3.020688 − 10 × 5 (main's friction; the riser is flat)
  EXPECT_NEAR(branch.getStartPressure(), 2300.0 - 3.020688 - 50.0, 1e-6);
  // Before: switched off, the 3.02 Pa of the earlier run was still subtracted. Now it is cleared.
  settings().kinDruck = 0;
  main.calculate();
  EXPECT_DOUBLE_EQ(main.getDynamicPressureChange(&branch, 0), 0.0);
  EXPECT_DOUBLE_EQ(branch.getStartPressure(), 2250.0);
}

TEST_F(GasPipeSection, RegulatorAndTeeAtTheSectionsEnd) {
  settings().normHeizwert = 8.819;
  settings().kinDruck = 1;
  const struct {
    int connections;
    double outlet, teeLoss, start, change;
    const char* why;
  } cases[] = {
      {2, 5000.0, 0.0, 5000.0, 0.0, "regulator: its outlet pressure, no dynamic change"},
      {3, -1.0, 7.5, 2300.0 - 3.020688 - 50.0 - 7.5, 3.020688, "tee: its loss toward the branch"},
      {2, -1.0, 7.5, 2300.0 - 3.020688 - 50.0, 3.020688, "two connections: no tee loss"},
  };
  for (const auto& c : cases) {
    vxGasTeilstrecke main, branch;
    auto mainPipe = SteelPipe(&steel.table, 10.0);
    auto branchPipe = SteelPipe(&steel.table, 10.0);
    SectionEndPart end(c.connections, c.outlet, c.teeLoss);
    build(main, *mainPipe, 29.5, 20);
    main.addBauteil(&end, true);
    build(branch, *branchPipe, 24.0, 15);
    branch.applyDimension();
    main.addFollowingSection(&branch);
    main.setStartPressure(2300.0);
    main.calculate();
    EXPECT_NEAR(branch.getStartPressure(), c.start, 1e-6) << c.why;
    EXPECT_NEAR(main.getDynamicPressureChange(&branch, 0), c.change, 1e-6) << c.why;
    EXPECT_DOUBLE_EQ(branch.getTeeLoss(), c.connections >= 3 ? c.teeLoss : 0.0) << c.why;
    EXPECT_DOUBLE_EQ(main.getSingleResistanceLoss(0, &branch), branch.getTeeLoss()) << c.why;
  }
}

TEST_F(GasPipeSection, BendsUnderEveryRuleSet) {
  // Two 90° bends and tee zeta 0.4 under TRGI 2008 (31.5 kW, DN 20: pdyn = 0.392 × 2.776593² =
  // 3.022112 Pa): (0.6 × 2 + 0.4) × 3.022112 = 4.835400 Pa; the 45° count does not enter.
  use(kGasTrgi2008, 0);
  vxGasTeilstrecke section;
  auto pipe = SteelPipe(&steel.table, 10.0);
  build(section, *pipe, 31.5, 20);
  section.setBends(2, 3);
  section.addExtraZeta(0.4);
  section.calculate();
  EXPECT_NEAR(section.getSingleResistanceLoss(0), 1.6 * 3.022112, 1e-5);
  EXPECT_NEAR(section.getZetaSum(), 1.6, 1e-12);
  // Equivalent length 4.835400 / 6.306478; the total length adds it.
  EXPECT_NEAR(section.getTotalLength(), 10.0 + 1.6 * 3.022112 / 6.306478, 1e-5);
  // ÖVGW without 90° bends: nothing, even with the tees' zeta.
  use(kGasOevgw, 0);
  section.setBends(0, 3);
  section.calculate();
  EXPECT_DOUBLE_EQ(section.getSingleResistanceLoss(0), 0.0);
}

TEST_F(GasPipeSection, WeldedSteelPipesUnderOevgw) {
  // Welds: 6 m (1 + 1) × 0.05 = 0.1; 6.1 m 0.15; 0 m 0.05 (the pipe's own zeta); copper none.
  use(kGasOevgw, 0);
  const struct {
    const wchar_t* reference;
    double length, zeta;
  } cases[] = {{L"RefZeta_Stahl_Schweiss", 6.0, 0.1},
               {L"RefZeta_Stahl_Schweiss", 6.1, 0.15},
               {L"RefZeta_Kupfer_Loet", 6.0, 0.0}};
  for (const auto& c : cases) {
    steel.table.m_sRefTab1 = c.reference;
    vxGasTeilstrecke section;
    auto pipe = SteelPipe(&steel.table, c.length);
    build(section, *pipe, 31.5, 20);
    section.calculate();
    EXPECT_NEAR(pipe->lossResult().zeta, c.zeta, 1e-12) << c.length;
    EXPECT_NEAR(pipe->lossResult().singleResistance, c.zeta * section.getDynamicPressure(), 1e-12) << c.length;
  }
  // Under ÖVGW the inner diameter is the reference table's: welded steel DN 20 is 21.4 mm.
  steel.table.m_sRefTab1 = L"RefZeta_Stahl_Schweiss";
  vxGasTeilstrecke section;
  auto pipe = SteelPipe(&steel.table, 6.0);
  build(section, *pipe, 31.5, 20);
  section.applyDimension();
  EXPECT_DOUBLE_EQ(section.getInnerDiameter(), 0.0214);
  EXPECT_EQ(section.getMaterialCode(), 4);
  // A pipe outside every section does not calculate.
  auto alone = SteelPipe(&steel.table, 6.0);
  EXPECT_EQ(alone->calculate(), -1);
}

TEST_F(GasPipeSection, DimensionSearchAndFixedDn) {
  settings().normHeizwert = 8.819;
  vxGasTeilstrecke section;
  auto pipe = SteelPipe(&steel.table, 10.0);
  section.addBauteil(pipe.get(), true);
  section.setPeakLoad(29.5);
  EXPECT_EQ(section.getSmallestAvailableDn(), 15);
  EXPECT_EQ(section.getAvailableDnList(), L"|15|20|25");
  ASSERT_TRUE(section.initDimension());
  EXPECT_EQ(section.getDn(), 15);
  EXPECT_DOUBLE_EQ(section.getStoredInnerDiameter(), 0.016);
  // R: DN 15 24, DN 20 5 Pa/m; w: DN 20 2.536, DN 25 4 V/(π 0.0272²) = 1.599 m/s.
  EXPECT_EQ(section.dimension(0, 10.0, 6.0, true), 1);
  EXPECT_EQ(section.getDn(), 20);
  // Not the nearest-above rule: 24 lies nearer to 20 than 5 does, DN 15 is taken.
  EXPECT_EQ(section.dimension(0, 20.0, 6.0, false), 1);
  EXPECT_EQ(section.getDn(), 15);
  // Even the largest DN exceeds 1 m/s: it stays set, result 0.
  EXPECT_EQ(section.dimension(0, 10.0, 1.0, true), 0);
  EXPECT_EQ(section.getDn(), 25);
  // Velocity alone (gradient limit negative): DN 20 is the first below 3 m/s.
  EXPECT_EQ(section.dimension(15, -1.0, 3.0, true), 1);
  EXPECT_EQ(section.getDn(), 20);
  // A fixed DN is never changed.
  ASSERT_TRUE(section.setFixedDn(15));
  EXPECT_EQ(section.dimension(25, 10.0, 6.0, true), 0);
  EXPECT_EQ(section.getEffectiveDn(), 15);
  EXPECT_DOUBLE_EQ(section.getPressureGradient(), 24.0);
  // A fixed DN the table lacks is released once, with one warning.
  section.clearFixedDn();
  pipe->setFixedDn(32);
  section.gatherSectionValues();
  ASSERT_EQ(section.getFixedDn(), 32);
  EXPECT_FALSE(section.setFixedDn(32));
  section.calculate();
  section.calculate();
  EXPECT_FALSE(section.hasFixedDn());
  EXPECT_EQ(ReportCount(container(), L"Ungeeignete Dimensionseinstellung"), 1);
  // Without a pipe table the dimension cannot be set.
  vxGasTeilstrecke bare;
  auto tableless = SteelPipe(nullptr, 10.0);
  bare.addBauteil(tableless.get(), true);
  EXPECT_FALSE(bare.initDimension());
  EXPECT_EQ(bare.getDn(), 0);
  EXPECT_EQ(bare.getSmallestAvailableDn(), 0);
}

TEST_F(GasPipeSection, BadInputGivesFiniteResults) {
  settings().normHeizwert = 8.819;
  // A section without components still computes its flow: 29.5 / 8.819 m³/h; no diameter, so
  // no velocity, and nothing is lost.
  vxGasTeilstrecke empty;
  empty.setPeakLoad(29.5);
  EXPECT_EQ(empty.calculate(), 99);
  EXPECT_NEAR(empty.getFlowRate(), 3.345050, 1e-6);
  EXPECT_DOUBLE_EQ(empty.getVelocity(), 0.0);
  EXPECT_DOUBLE_EQ(empty.getLossSum(), 0.0);
  EXPECT_TRUE(AllFinite(empty));

  struct Case {
    int procedure;
    double peak, z1, roughness;
    const char* why;
  } cases[] = {
      {9, 29.5, 1000.0, 0.1f, "procedure outside 0 to 5"}, {5, -29.5, 1000.0, 0.1f, "negative peak"},
      {5, kSectionNaN, 1000.0, 0.1f, "peak not finite"},   {5, 29.5, 1e9, 0.1f, "height of 1e9 drawing units"},
      {0, 29.5, 1000.0, -0.1f, "negative roughness"},
  };
  for (const auto& c : cases) {
    use(c.procedure, 0);
    settings().normHeizwert = 8.819;
    steel.table.m_fRauhigkeit = float(c.roughness);
    vxGasTeilstrecke section;
    auto pipe = SteelPipe(&steel.table, 0.0, 0.0, c.z1);
    build(section, *pipe, c.peak, 20);
    EXPECT_EQ(section.calculate(), 99) << c.why;
    EXPECT_TRUE(AllFinite(section)) << c.why;
    if (!(c.peak > 0.0)) {
      EXPECT_DOUBLE_EQ(section.getFlowRate(), 0.0) << c.why;
      EXPECT_DOUBLE_EQ(section.getPressureGradient(), 0.0) << c.why;
    }
  }
  // A height of 1e9 mm is 1e6 m: −4e6 Pa under TRGI 2018, finite.
  use(kGasTrgi2018, 0);
  steel.table.m_fRauhigkeit = 0.1f;
  vxGasTeilstrecke tall;
  auto pipe = SteelPipe(&steel.table, 5.0, 0.0, 1e9);
  build(tall, *pipe, 29.5, 20);
  tall.calculate();
  EXPECT_DOUBLE_EQ(tall.getStaticPressureDifference(0), -4e6);
  // A drawing unit of 0: lengths and heights are 0, not infinite.
  ASSERT_NE(cad->storeDoubleVariable(CADWrapper::MODULE_GAS, L"ZEICHNUNGSEINHEIT", 0.0, 0), 0);
  ASSERT_EQ(cad->getDrawingUnit(true), 0.0);
  vxGasTeilstrecke flat;
  auto drawn = SteelPipe(&steel.table, 0.0, 0.0, 6000.0);
  build(flat, *drawn, 29.5, 20);
  flat.calculate();
  EXPECT_DOUBLE_EQ(flat.getHeightDifference(), 0.0);
  EXPECT_DOUBLE_EQ(flat.getPipeFrictionLoss(0), 0.0);
  EXPECT_TRUE(AllFinite(flat));
  cad->storeDoubleVariable(CADWrapper::MODULE_GAS, L"ZEICHNUNGSEINHEIT", 1.0, 0);
  EXPECT_EQ(cad->getDrawingUnit(true), 1.0);
}

TEST_F(GasPipeSection, FixedDnAndBendsReachTheDrawingAndComeBack) {
  const CString idA = addLine(0.0);
  const CString idB = addLine(10.0);
  {
    auto a = SteelPipe(&steel.table, 2.0);
    auto b = SteelPipe(&steel.table, 3.0);
    a->setId(idA);
    b->setId(idB);
    vxGasTeilstrecke section;
    section.addBauteil(a.get(), true);
    section.addBauteil(b.get(), true);
    ASSERT_TRUE(section.setFixedDn(25));
    section.setBends(4, 2);
    ASSERT_TRUE(section.writeSectionValues());
    EXPECT_EQ(b->getFixedDn(), 25);
    ASSERT_TRUE(a->saveXData(TsKinds({Vexaro::ftTeilstrecke})));
    // The second pipe keeps smaller values of its own: the section takes the largest.
    b->setFixedDn(20);
    b->setBends(1, 5);
    ASSERT_TRUE(b->saveXData(TsKinds({Vexaro::ftTeilstrecke})));
  }
  ASSERT_TRUE(saveAndReopen("section.dxf"));
  auto a = SteelPipe(&steel.table, 2.0);
  auto b = SteelPipe(&steel.table, 3.0);
  a->setId(idA);
  b->setId(idB);
  ASSERT_TRUE(a->loadXData(TsKinds({Vexaro::ftTeilstrecke})));
  ASSERT_TRUE(b->loadXData(TsKinds({Vexaro::ftTeilstrecke})));
  vxGasTeilstrecke section;
  section.addBauteil(a.get(), true);
  section.addBauteil(b.get(), true);
  section.gatherSectionValues();
  EXPECT_EQ(section.getFixedDn(), 25);
  EXPECT_EQ(section.getBends90(), 4);
  EXPECT_EQ(section.getBends45(), 5);

  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read by ezdxf";
  const std::string values = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "for h in sys.argv[2:]:\n"
      "    print(' '.join(str(t.value) for t in d.entitydb[h].get_xdata('VX_GAS_TS')))\n"
      "\" " +
      tempFile("section.dxf") + " " + std::string(CStringA(idA).GetString()) + " " +
      std::string(CStringA(idB).GetString()));
  // Version 7, fixed DN, 90° bends, 45° bends, pipe-system index.
  EXPECT_EQ(values, "7 25 4 2 -1\n7 20 1 5 -1\n");
}

// ---- the flow path's sums while the sizing runs

TEST_F(GasPipeSection, RunningSumsKeptDuringTheSizingEqualThoseSummedAfresh) {
  // The sizing changes a path's far end many times: the sums up to an unchanged section are taken
  // again. Each step must give exactly what a fresh accumulation gives, and the visited and
  // fixed-DN losses must follow the marks (each the friction, single-resistance and valve parts).
  const auto run = [this](bool keep, double& visited, double& fixed, double& mainParts, double& midParts) {
    vxGasTeilstrecke main, mid, branch;
    auto mainPipe = SteelPipe(&steel.table, 10.0);
    auto midPipe = SteelPipe(&steel.table, 6.0, 0.0, 3000.0);
    auto branchPipe = SteelPipe(&steel.table, 4.0);
    SectionEndPart tee(3, -1.0, 7.5);
    build(main, *mainPipe, 29.5, 20);
    main.addBauteil(&tee, true);
    build(mid, *midPipe, 24.0, 20);
    build(branch, *branchPipe, 11.0, 15);
    main.addFollowingSection(&mid);
    mid.addFollowingSection(&branch);
    main.setStartPressure(2300.0);
    vxGasFliessweg path;
    for (vxGasTeilstrecke* s : {&main, &mid, &branch}) path.addTeilstrecke(s, false);
    const std::function<bool()> steps[] = {
        [] { return true; },
        [&] { return branch.setDnOnComponents(20); },
        [&] { return mid.setDnOnComponents(25); },
        [&] {
          main.setVisited(true);
          return true;
        },
        [&] { return mid.setFixedDn(20); },
    };
    std::vector<std::vector<double>> sums;
    std::unique_ptr<vxGasFliessweg::SizingSums> during;
    if (keep) during = std::make_unique<vxGasFliessweg::SizingSums>();
    for (const auto& step : steps) {
      EXPECT_TRUE(step());
      if (keep)
        path.calculateChanged();
      else
        path.calculate();
      sums.push_back({path.getTotalLoss(0), path.getStaticBalance(0), path.getHeightLoss(0), path.getApparatusLoss(0),
                      path.getValveLoss(0), path.getPipeFrictionLoss(0), path.getSingleResistanceLoss(0),
                      path.getEquivalentLength(), path.getFixedDnLoss(0), path.getVisitedLoss(0), path.getZetaSum()});
    }
    visited = path.getVisitedLoss(0);
    fixed = path.getFixedDnLoss(0);
    const auto parts = [](const vxGasTeilstrecke& s) {
      return s.getPipeFrictionLoss(0) + s.getSingleResistanceLoss(0) + s.getValveLoss(0);
    };
    mainParts = parts(main);
    midParts = parts(mid);
    return sums;
  };
  double visited = 0.0, fixed = 0.0, mainParts = 0.0, midParts = 0.0;
  const std::vector<std::vector<double>> kept = run(true, visited, fixed, mainParts, midParts);
  EXPECT_DOUBLE_EQ(visited, mainParts);
  EXPECT_DOUBLE_EQ(fixed, midParts);
  EXPECT_GT(fixed, 0.0);
  const std::vector<std::vector<double>> fresh = run(false, visited, fixed, mainParts, midParts);
  ASSERT_EQ(kept.size(), fresh.size());
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], fresh[i]) << "step " << i;
  // The only single resistance is the tee's 7.5 Pa toward the middle section (the pipes have none).
  EXPECT_DOUBLE_EQ(fresh[0][6], 7.5);
}
