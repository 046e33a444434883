// Partial flows against hand-worked sums: the masks of the peak flow beside fire-fighting water, the
// national variants (Vewin tapping units, NF DTU maxima, SNiP class), the US fixture units by series and
// by fixture with merging, peak-flow bounds, building-type texts and the fixture step value.
#include <gtest/gtest.h>

#include <afx/exception.h>
#include <corebase/LogCapture.h>

#include <cmath>
#include <limits>
#include <string>

#include "demand/SnipGebaeude.h"
#include "netmodel/TwBauteile.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "sizing/PartialFlux.h"

namespace {

constexpr double kLs = 0.001;  // m³/s per l/s

class PartialFluxTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CreateModuleObjects());
    settings = GetModuleSettings();
    ASSERT_NE(nullptr, settings);
    settings->calculationStandard = kStdDin1988_300;
  }
  void TearDown() override { ReleaseModuleData(); }
  C1988Config* settings = nullptr;
};

// One consumer's simultaneous and continuous cold flows, its hot flow, a consumer not taken into
// account, and a hydrant's fire-fighting water.
FluxContainer HouseWithHydrant() {
  FluxContainer c;
  c.addColdFlux(1, 0.15 * kLs, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.15 * kLs);
  c.addColdFlux(1, 0.20 * kLs, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.20 * kLs);  // same key: merged
  c.addColdFlux(1, 0.10 * kLs, PF_DAUER, PF_BERUECKSICHTIGT, 0.0);
  c.addWarmFlux(1, 0.10 * kLs, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.10 * kLs);
  c.addColdFlux(1, 0.07 * kLs, PF_GLEICHZEITIG, PF_NICHT_BERUECKSICHTIGT, 0.07 * kLs);
  c.addLoeschwasserFlow(3.3 * kLs);
  return c;
}

TEST_F(PartialFluxTest, SameKeyMergesAndContinuousFlowStandsBeside) {
  const FluxContainer c = HouseWithHydrant();
  ASSERT_EQ(5, c.getCount());
  const struct {
    int32_t buildType, flags, count;
    double flow, maxFlow, flow2;
  } expected[] = {
      {1, 26, 2, 0.35 * kLs, 0.20 * kLs, 0.35 * kLs},  // 0.15 + 0.20, the larger as maximum
      {1, 22, 1, 0.10 * kLs, 0.10 * kLs, 0.0},         // cold continuous: 2 | 4 | 16
      {1, 25, 1, 0.10 * kLs, 0.10 * kLs, 0.10 * kLs}, {1, 42, 1, 0.07 * kLs, 0.07 * kLs, 0.07 * kLs},
      {0, 22, 1, 3.3 * kLs, 3.3 * kLs, 0.0},  // fire-fighting water: same flags, its own type
  };
  for (int i = 0; i < 5; ++i) {
    const PartialFlux* e = c.getAt(i);
    EXPECT_EQ(expected[i].buildType, e->buildType) << i;
    EXPECT_EQ(expected[i].flags, e->flags) << i;
    EXPECT_EQ(expected[i].count, e->count) << i;
    EXPECT_NEAR(expected[i].flow, e->flow, 1e-12) << i;
    EXPECT_NEAR(expected[i].maxFlow, e->maxFlow, 1e-12) << i;
    EXPECT_NEAR(expected[i].flow2, e->flow2, 1e-12) << i;
    EXPECT_EQ(0.0, e->peakFlowBound) << i;
  }
}

TEST_F(PartialFluxTest, MasksOfThePeakFlowAgainstFireFightingWater) {
  const FluxContainer c = HouseWithHydrant();
  const struct {
    const char* what;
    double value, expected;
  } sums[] = {
      {"sumFlow(-1, 24): simultaneous, taken into account", c.sumFlow(-1, 24), 0.45 * kLs},
      {"sumFlow(-1, 25): warm of those", c.sumFlow(-1, 25), 0.10 * kLs},
      {"sumFlow(-1, 26): cold of those", c.sumFlow(-1, 26), 0.35 * kLs},
      {"sumFlow(-1, 6): cold continuous with the hydrant", c.sumFlow(-1, 6), 3.40 * kLs},
      {"sumFlow(1, 6)", c.sumFlow(1, 6), 0.10 * kLs},
      {"sumFlow(-1, 0): everything", c.sumFlow(-1, 0), 3.92 * kLs},
      {"sumFlow(-1, -5): a negative mask selects all", c.sumFlow(-1, -5), 3.92 * kLs},
      {"sumColdFlow(24) leaves the hydrant out", c.sumColdFlow(24), 0.35 * kLs},
      {"sumColdFlow(0)", c.sumColdFlow(0), 0.52 * kLs},
      {"sumWarmFlow(0)", c.sumWarmFlow(0), 0.10 * kLs},
      {"getLoeschwasserFlow", c.getLoeschwasserFlow(), 3.3 * kLs},
      {"sumContinuousFlow(0) leaves the hydrant out", c.sumContinuousFlow(0), 0.10 * kLs},
      {"sumFlowExceptLoeschwasser", c.sumFlowExceptLoeschwasser(), 0.62 * kLs},
      {"sumFlowOfType(1)", c.sumFlowOfType(1), 0.62 * kLs},
      {"maxSingleFlow(0) leaves the hydrant out", c.maxSingleFlow(0), 0.20 * kLs},
      {"maxSingleFlow(40): not taken into account", c.maxSingleFlow(40), 0.07 * kLs},
      {"maxSingleFlowOfType(0, 0) takes the hydrant", c.maxSingleFlowOfType(0, 0), 3.3 * kLs},
      {"sumUnitCount(0)", double(c.sumUnitCount(0)), 5},
      {"sumUnitCount(24)", double(c.sumUnitCount(24)), 3},
      {"sumUnitCount(-1): only 0 selects all here", double(c.sumUnitCount(-1)), 0},
      {"sumCountOfType(1, 8)", double(c.sumCountOfType(1, 8)), 4},
      {"sumCountOfType(-1, 0)", double(c.sumCountOfType(-1, 0)), 6},
      {"sumLoeschwasserCount", double(c.sumLoeschwasserCount()), 1},
  };
  for (const auto& s : sums) EXPECT_NEAR(s.expected, s.value, 1e-12) << s.what;

  EXPECT_TRUE(c.hasContinuousFlow());
  EXPECT_TRUE(c.hasFlags(40));
  EXPECT_FALSE(c.hasFlags(0));
  EXPECT_EQ(c.getAt(1), c.findByFlags(22));  // the consumer's continuous flow comes before the hydrant
  EXPECT_EQ(nullptr, c.findByFlags(5));
  EXPECT_TRUE(c.hasBuildType(0));
  EXPECT_FALSE(c.hasBuildType(2));
  EXPECT_FALSE(c.allOfBuildType(1));
  CArray<int32_t, int32_t> types;
  c.collectBuildTypes(types, 0);
  ASSERT_EQ(2, types.GetSize());
  EXPECT_EQ(0, types[0]);  // from the last entry to the first
  EXPECT_EQ(1, types[1]);
  c.collectBuildTypes(types, 24);
  ASSERT_EQ(1, types.GetSize());

  FluxContainer hydrantOnly;
  hydrantOnly.addLoeschwasserFlow(1.0 * kLs);
  EXPECT_FALSE(hydrantOnly.hasContinuousFlow());
  EXPECT_TRUE(hydrantOnly.allOfBuildType(0));
  EXPECT_FALSE(FluxContainer().allOfBuildType(0));

  FluxContainer special;
  special.addColdFlux(7, 0.3 * kLs, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.25 * kLs);
  special.addWarmFlux(7, 0.2 * kLs, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.15 * kLs);
  special.addColdFlux(1, 0.3 * kLs, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.3 * kLs);
  EXPECT_NEAR(0.40 * kLs, special.sumSpecialFlow2(24), 1e-12);
  EXPECT_NEAR(0.25 * kLs, special.sumSpecialFlow2(26), 1e-12);
}

TEST_F(PartialFluxTest, BadInputAddsNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    int32_t medium, kind, consideration;
    double q, q2;
  } refused[] = {
      {0, 8, 16, 0.1 * kLs, 0.0}, {2, 0, 16, 0.1 * kLs, 0.0},  {2, 8, 0, 0.1 * kLs, 0.0},  {2, 8, 16, nan, 0.0},
      {2, 8, 16, inf, 0.0},       {2, 8, 16, -0.1 * kLs, 0.0}, {2, 8, 16, 0.1 * kLs, nan}, {2, 8, 16, 0.1 * kLs, -inf},
  };
  for (int standard : {kStdDin1988_300, kStdVewin, kStdNfDtu}) {
    settings->calculationStandard = standard;
    for (const auto& r : refused) {
      FluxContainer c;
      EXPECT_FALSE(c.addFlux(1, r.q, r.medium, r.kind, r.consideration, r.q2));
      EXPECT_FALSE(c.appendNationalFlux(1, r.q, r.medium, r.kind, r.consideration, r.q2));
      EXPECT_FALSE(c.appendNlFlux(1, r.q, r.medium, r.kind, r.consideration, r.q2, true));
      EXPECT_FALSE(c.appendFrFlux(1, r.q, r.medium, r.kind, r.consideration, r.q2, true, true));
      EXPECT_TRUE(c.isEmpty()) << standard << " " << r.medium << r.kind << r.consideration << " " << r.q;
    }
  }
  FluxContainer c;
  EXPECT_FALSE(c.addLoeschwasserFlow(nan));
  CFUData units;
  units.coldUnits = -1.0;
  EXPECT_FALSE(c.addUsFixtureFlux(units, 66, 50800, 0));
  units.coldUnits = 1.0;
  EXPECT_FALSE(c.addUsFixtureFlux(units, 0, 50800, 0));
  EXPECT_TRUE(c.isEmpty());
  // A zero flow with all three groups is a real entry (a consumer with nothing entered still counts).
  EXPECT_TRUE(c.addColdFlux(1, 0.0, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.0));
  EXPECT_EQ(1, c.sumUnitCount(0));
}

TEST_F(PartialFluxTest, IndexOutOfRangeThrowsTheInvalidArgumentException) {
  const FluxContainer c = HouseWithHydrant();
  for (int index : {-1, 5, 1000}) {
    bool thrown = false;
    try {
      c.getAt(index);
    } catch (CInvalidArgException* e) {
      thrown = true;
      e->Delete();
    }
    EXPECT_TRUE(thrown) << index;
  }
}

TEST_F(PartialFluxTest, VewinTappingUnits) {
  settings->calculationStandard = kStdVewin;
  FluxContainer c;
  // (0.1 / 0.083)² = 1.4515895 and (0.15 / 0.083)² = 3.2660764; a flush valve (0.25 / 0.417)⁴ = 0.1291861.
  c.appendNlFlux(1, 0.10 * kLs, PF_KALT, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.10 * kLs, false);
  c.appendNlFlux(1, 0.15 * kLs, PF_KALT, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.15 * kLs, false);
  c.appendNlFlux(1, 0.25 * kLs, PF_KALT, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.25 * kLs, true);
  // No units: a continuous flow, and another building type.
  c.appendNlFlux(1, 0.10 * kLs, PF_KALT, PF_DAUER, PF_BERUECKSICHTIGT, 0.0, false);
  c.appendNlFlux(2, 0.10 * kLs, PF_KALT, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.10 * kLs, false);
  ASSERT_EQ(3, c.getCount());
  ASSERT_NE(nullptr, DYNAMIC_DOWNCAST(PartialFlux_NL, c.getAt(0)));
  EXPECT_EQ(3, c.getAt(0)->count);
  EXPECT_NEAR(1.4515895 + 3.2660764, c.sumNlQuadraticUnits(0), 1e-6);
  EXPECT_NEAR(0.1291861, c.sumNlQuarticUnits(), 1e-7);
  EXPECT_EQ(0.0, c.sumNlQuadraticUnits(25));  // no warm entry

  // Merging sums the units; a copy keeps the Dutch class and its units.
  FluxContainer section;
  section.mergeFrom(c);
  section.mergeFrom(c);
  EXPECT_NEAR(2 * (1.4515895 + 3.2660764), section.sumNlQuadraticUnits(0), 1e-6);
  EXPECT_EQ(6, section.getAt(0)->count);
  const FluxContainer copy(section);
  ASSERT_NE(nullptr, DYNAMIC_DOWNCAST(PartialFlux_NL, copy.getAt(0)));
  EXPECT_NEAR(2 * 0.1291861, copy.sumNlQuarticUnits(), 1e-7);
}

TEST_F(PartialFluxTest, FrenchMaximaAndSnipClass) {
  settings->calculationStandard = kStdNfDtu;
  FluxContainer c;
  c.appendFrFlux(1, 0.20 * kLs, PF_KALT, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.20 * kLs, true, false);
  c.appendFrFlux(1, 0.30 * kLs, PF_KALT, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.30 * kLs, true, false);
  c.appendFrFlux(1, 0.25 * kLs, PF_KALT, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.25 * kLs, false, true);
  c.appendFrFlux(1, 0.12 * kLs, PF_WARM, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.12 * kLs, false, false);
  // Fire-fighting water never counts as a flush valve.
  c.appendFrFlux(0, 4.0 * kLs, PF_KALT, PF_DAUER, PF_BERUECKSICHTIGT, 0.0, true, true);
  ASSERT_EQ(3, c.getCount());
  double max1 = -1, max2 = -1;
  int32_t count = -1;
  c.getFrMaxima(max1, max2, count, -1, 0);
  EXPECT_NEAR(0.30 * kLs, max1, 1e-12);
  EXPECT_NEAR(0.25 * kLs, max2, 1e-12);
  EXPECT_EQ(2, count);
  c.getFrMaxima(max1, max2, count, -1, 25);
  EXPECT_EQ(0.0, max1);
  EXPECT_EQ(0, count);

  FluxContainer other;
  other.appendFrFlux(1, 0.40 * kLs, PF_KALT, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.40 * kLs, true, false);
  other.mergeFrom(c);  // French into French: counts summed, maxima the larger
  other.getFrMaxima(max1, max2, count, 1, 26);
  EXPECT_NEAR(0.40 * kLs, max1, 1e-12);
  EXPECT_NEAR(0.25 * kLs, max2, 1e-12);
  EXPECT_EQ(3, count);
  EXPECT_EQ(4, other.getAt(0)->count);

  settings->calculationStandard = kStdSnip;
  FluxContainer snip;
  snip.appendNationalFlux(212, 0.2 * kLs, PF_KALT, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.2 * kLs);
  EXPECT_NE(nullptr, DYNAMIC_DOWNCAST(PartialFlux_GUS, FluxContainer(snip).getAt(0)));
  // Under another standard the national add makes a plain entry.
  settings->calculationStandard = kStdDin1988_300;
  snip.appendNationalFlux(1, 0.2 * kLs, PF_KALT, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.2 * kLs);
  EXPECT_EQ(RUNTIME_CLASS(PartialFlux), snip.getAt(1)->GetRuntimeClass());
}

TEST_F(PartialFluxTest, UsFixtureUnitsBySeriesAndByFixtureWithMerging) {
  settings->calculationStandard = kStdIpc2018;
  // Pairs (1, 2) and (3, 1): 1 fixture 2 units, 2 fixtures 4, 3 fixtures 5, 5 fixtures 7.
  const int32_t seriesId = settings->findOrAddFixtureUnitSeries(L"1:2:3:1", L"Spülkasten");
  ASSERT_EQ(1, seriesId);
  CFUData basin;
  basin.kind = 4;
  basin.coldUnits = 1.5;
  basin.hotUnits = 1.5;
  basin.totalUnits = 2.0;

  FluxContainer riser;
  for (int i = 0; i < 3; ++i) riser.addUsSeriesFlux(seriesId, 50807, 0);
  riser.addUsFixtureFlux(basin, 66, 50800, 0);
  riser.addUsFixtureFlux(basin, 66, 50800, 0);
  riser.addUsFixtureFlux(basin, 65, 50800, 0);  // the hot side of the basins
  ASSERT_EQ(3, riser.getCount());
  EXPECT_EQ(-1, riser.getAt(0)->buildType);
  EXPECT_EQ(66, riser.getAt(0)->flags);
  EXPECT_EQ(3, riser.getAt(0)->count);
  const struct {
    const char* what;
    double value, expected;
  } sums[] = {
      {"cold: series 5 + basins 1.5 + 1.5", riser.sumColdFixtureUnits(), 8.0},
      {"hot: one basin's hot side", riser.sumHotFixtureUnits(), 1.5},
      {"total: series 5 + 2 + 2 + 2", riser.sumTotalFixtureUnits(), 11.0},
      {"mask 0: series and nothing else", riser.sumFixtureUnits(0), 5.0},
      {"unit count", double(riser.sumUnitCount(0)), 6},
  };
  for (const auto& s : sums) EXPECT_NEAR(s.expected, s.value, 1e-12) << s.what;

  // A ring: the other branch holds two more fixtures of the series and one basin. Each merged entry
  // brings its whole count, so the series is read at 3 + 2 = 5 fixtures: 7 units, not 5 + 1.
  FluxContainer branch;
  branch.addUsSeriesFlux(seriesId, 50807, 0);
  branch.addUsSeriesFlux(seriesId, 50807, 0);
  branch.addUsFixtureFlux(basin, 66, 50800, 0);
  FluxContainer ring(riser);
  ring.mergeFrom(branch);
  EXPECT_EQ(5, ring.getAt(0)->count);
  EXPECT_NEAR(7.0 + 4.5, ring.sumColdFixtureUnits(), 1e-12);
  EXPECT_EQ(3, ring.getAt(1)->count);
  // Into an empty section a single series entry adds its count once.
  FluxContainer single;
  single.addUsSeriesFlux(seriesId, 50807, 0);
  FluxContainer section;
  section.mergeFrom(single);
  section.mergeFrom(single);
  EXPECT_EQ(2, section.getAt(0)->count);
  EXPECT_NEAR(4.0, section.sumColdFixtureUnits(), 1e-12);

  // A series the settings do not hold gives nothing; another fixture type is its own entry.
  FluxContainer unknown;
  unknown.addUsSeriesFlux(99, 50807, 0);
  unknown.addUsSeriesFlux(seriesId, 50807, 1);
  EXPECT_EQ(2, unknown.getCount());
  EXPECT_NEAR(2.0, unknown.sumColdFixtureUnits(), 1e-12);
}

TEST_F(PartialFluxTest, MergeLeavesPeakFlowBoundsWhichOnlyTheirOwnOperationAdds) {
  FluxContainer unit;
  unit.addColdFlux(1, 0.3 * kLs, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.3 * kLs);
  unit.addWarmFlux(1, 0.2 * kLs, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.2 * kLs);
  unit.addColdFlux(3, 0.4 * kLs, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.4 * kLs);
  unit.getAt(0)->peakFlowBound = 0.5 * kLs;
  unit.getAt(1)->peakFlowBound = 0.25 * kLs;
  unit.getAt(2)->peakFlowBound = 0.7 * kLs;

  FluxContainer upstream;
  upstream.addColdFlux(1, 0.1 * kLs, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.1 * kLs);
  upstream.addColdFlux(1, 0.1 * kLs, PF_DAUER, PF_BERUECKSICHTIGT, 0.0);
  upstream.getAt(0)->peakFlowBound = 0.05 * kLs;

  FluxContainer merged(upstream);
  merged.mergeFrom(unit);
  ASSERT_EQ(4, merged.getCount());
  EXPECT_NEAR(0.05 * kLs, merged.getAt(0)->peakFlowBound, 1e-12);  // merged flows, bound untouched
  EXPECT_NEAR(0.4 * kLs, merged.getAt(0)->flow, 1e-12);
  // The two entries without a partner are appended as copies and keep theirs: 0.05 + 0 + 0.25 + 0.7.
  EXPECT_NEAR(1.0 * kLs, merged.sumPeakFlowBound(), 1e-12);

  upstream.addPeakFlowBounds(unit);
  ASSERT_EQ(2, upstream.getCount());  // never appends
  EXPECT_NEAR(0.55 * kLs, upstream.getAt(0)->peakFlowBound, 1e-12);
  EXPECT_EQ(0.0, upstream.getAt(1)->peakFlowBound);
  EXPECT_NEAR(0.55 * kLs, upstream.sumPeakFlowBound(), 1e-12);
}

// No SNiP building table: every SNiP name empty.
struct NoSnipNames : SnipBuildingSource {
  CString buildingName(int32_t) override { return CString(); }
};
struct LongSnipName : SnipBuildingSource {
  CString buildingName(int32_t type) override {
    return type == 212 ? CString(L"Wohnhäuser mit zentraler Warmwasserbereitung und Badewannen") : CString(L"Bad");
  }
};

TEST_F(PartialFluxTest, BuildTypeTextsAndNames) {
  FluxContainer c;
  c.addColdFlux(6, 0.1 * kLs, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.0);
  c.addColdFlux(1, 0.1 * kLs, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.0);
  c.addWarmFlux(6, 0.1 * kLs, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.0);
  EXPECT_STREQ(L"Wohngebäude/ Schule", c.getBuildTypeText().GetString());
  FluxContainer one;
  one.addLoeschwasserFlow(1.0 * kLs);
  EXPECT_STREQ(L"Löschwasser", one.getBuildTypeText().GetString());
  EXPECT_STREQ(L"", FluxContainer().getBuildTypeText().GetString());

  CString name;
  GetBuildTypeName(name, 7, false);
  EXPECT_STREQ(L"Sondergebäude", name.GetString());
  settings->calculationStandard = kStdSnip;
  GetBuildTypeName(name, 7, false);
  EXPECT_STREQ(L"Sondergebäude (prozentuale Gleichzeitigkeit)", name.GetString());
  GetBuildTypeName(name, 7, true);  // 44 characters
  EXPECT_STREQ(L"Sondergebäude (prozentuale\r\nGleichzeitigkeit)", name.GetString());
  GetBuildTypeName(name, -1, true);
  EXPECT_STREQ(L"Gebäudevoreinstellung", name.GetString());
  GetBuildTypeName(name, 10, true);
  EXPECT_STREQ(L"SVGW W3, Diagramm 1", name.GetString());

  // SNiP numbers: named by the module's SNiP building table, wrapped at 40 when
  // shortened; empty without a table.
  GetBuildTypeName(name, 212, true);
  EXPECT_STREQ(L"Hotels, Pensionen und Motels mit\r\nGemeinschaftsduschen", name.GetString());
  {
    NoSnipNames none;
    SnipBuildingSourceScope scope(none);
    GetBuildTypeName(name, 212, true);
    EXPECT_STREQ(L"", name.GetString());
  }
  // The module's table again after the scope.
  GetBuildTypeName(name, 212, true);
  EXPECT_STREQ(L"Hotels, Pensionen und Motels mit\r\nGemeinschaftsduschen", name.GetString());
  LongSnipName source;
  SnipBuildingSourceScope scope(source);
  GetBuildTypeName(name, 212, false);
  EXPECT_STREQ(L"Wohnhäuser mit zentraler Warmwasserbereitung und Badewannen", name.GetString());
  GetBuildTypeName(name, 212, true);
  EXPECT_STREQ(L"Wohnhäuser mit zentraler\r\nWarmwasserbereitung und Badewannen", name.GetString());
  GetBuildTypeName(name, 11, true);
  EXPECT_STREQ(L"Bad", name.GetString());
}

TEST_F(PartialFluxTest, FixtureStepValueReadsTheSeriesForTheConsumersMedium) {
  settings->calculationStandard = kStdUpc2018;
  // Pairs (1, 4), (2, 2), (3, 1): text "1:4;2:2;3:1".
  const int32_t seriesId = settings->findOrAddFixtureUnitSeries(L"1:4:2:2:3:1", L"Druckspüler");
  TwVerbraucher consumer(L"2B");
  TwRohr pipe(L"3C");
  auto entries = [&](int n) {
    FluxContainer c;
    for (int i = 0; i < n; ++i) c.addUsSeriesFlux(seriesId, 50807, 1);
    return c;
  };
  const struct {
    int count;
    int32_t sectionMedium;
    double expected;
  } cases[] = {
      {1, 1, 4.0},   // "1:" holds: the first pair's units
      {3, 1, 1.0},   // the third pair
      {2, 1, -1.0},  // cold section: the first two pairs (6) equal the container's cold units (6)
      {2, 2, 2.0},   // hot section: the container has no hot units, so the second pair
      {2, 3, -1.0},  // mixed: compared with the total units (6)
      {6, 1, -1.0},  // five fixtures and more: "5:" is not in the text
  };
  for (const auto& k : cases) {
    const FluxContainer c = entries(k.count);
    EXPECT_EQ(k.expected, c.getUsFixtureStepValue(&consumer, seriesId, k.sectionMedium))
        << k.count << " fixtures, section medium " << k.sectionMedium;
  }
  const FluxContainer c = entries(1);
  EXPECT_EQ(-1.0, c.getUsFixtureStepValue(&pipe, seriesId, 1));
  EXPECT_EQ(-1.0, c.getUsFixtureStepValue(nullptr, seriesId, 1));
  EXPECT_EQ(-1.0, c.getUsFixtureStepValue(&consumer, seriesId + 1, 1));
}

// The units of a series registered from a record's "#FUC" values: units that are no number at least
// 0 are named in the log with the series' owner and the pair when read, the series then holds no
// pair and gives no step value (-1); before, "-1" was taken as -1 units and "nan" as nan. One
// fixture, so the step value is the first pair's units.
TEST_F(PartialFluxTest, FixtureStepValueNamesRefusedSeriesUnits) {
  settings->calculationStandard = kStdUpc2018;
  TwVerbraucher consumer(L"2B");
  const struct {
    const wchar_t* units;
    double expected;
    const char* refusal;  // null: none
  } cases[] = {
      {L"4", 4.0, nullptr},
      {L"1e300", 1e300, nullptr},  // large, but a number at least 0
      {L"-1", -1.0, "Serie, #FUC, Paar 1: Einheiten = \"-1\" refused (must be at least 0)"},
      {L"nan", -1.0, "Serie, #FUC, Paar 1: Einheiten = \"nan\" refused (not a finite number)"},
      {L"abc", -1.0, "Serie, #FUC, Paar 1: Einheiten = \"abc\" refused (not a number)"},
      {L"0.5abc", -1.0, "Serie, #FUC, Paar 1: Einheiten = \"0.5abc\" refused (not a number)"},
      {L"1,5", -1.0, "Serie, #FUC, Paar 1: Einheiten = \"1,5\" refused (a decimal comma (a decimal point is needed))"},
      {L"inf", -1.0, "Serie, #FUC, Paar 1: Einheiten = \"inf\" refused (not a finite number)"},
  };
  int n = 0;
  for (const auto& k : cases) {
    CLogCapture log;
    // A second pair of its own keeps each case's series apart from those registered before.
    CString values;
    values.Format(L"1:%s:9:%d", k.units, ++n);
    const int32_t seriesId = settings->findOrAddFixtureUnitSeries(values, L"Serie");
    FluxContainer c;
    c.addUsSeriesFlux(seriesId, 50807, 1);
    EXPECT_EQ(k.expected, c.getUsFixtureStepValue(&consumer, seriesId, 1)) << k.units;
    const std::string text = log.Text();
    if (k.refusal) {
      EXPECT_NE(text.find(k.refusal), std::string::npos) << k.refusal << "\n" << text;
      EXPECT_NE(text.find("Serie, #FUC: die Reihe wird ohne Werte gelesen"), std::string::npos) << text;
    } else {
      EXPECT_EQ(text.find("refused"), std::string::npos) << k.units << "\n" << text;
    }
  }
}

// Series of the drawing's "TW_FU1" text: a series number or pair that is no number from 0 is named
// with the series and the pair; such a series holds no pair. Series holding nan compared equal to
// any series of the same counts before (|nan - x| > 1e-6 is false); nan is refused on reading now,
// and a series built holding nan equals no other.
TEST_F(PartialFluxTest, StoredFixtureSeriesRefuseBadNumbers) {
  const struct {
    const wchar_t* text;
    int pairs;            // of the series read (id 4)
    const char* refusal;  // null: none
  } cases[] = {
      {L"4;A:1:2:3:1:;", 2, nullptr},
      {L"4;A:1:abc:;", 0, "TW_FU1, Reihe 4, Paar 1: Einheiten = \"abc\" refused (not a number)"},
      {L"4;A:1:2:3:0.5abc:;", 0, "TW_FU1, Reihe 4, Paar 2: Einheiten = \"0.5abc\" refused (not a number)"},
      {L"4;A:1:1,5:;", 0, "TW_FU1, Reihe 4, Paar 1: Einheiten = \"1,5\" refused (a decimal comma"},
      {L"4;A:1:nan:;", 0, "TW_FU1, Reihe 4, Paar 1: Einheiten = \"nan\" refused (not a finite number)"},
      {L"4;A:1:inf:;", 0, "TW_FU1, Reihe 4, Paar 1: Einheiten = \"inf\" refused (not a finite number)"},
      {L"4;A:1:-1:;", 0, "TW_FU1, Reihe 4, Paar 1: Einheiten = \"-1\" refused (must be at least 0)"},
      {L"4;A:-1:2:;", 0, "TW_FU1, Reihe 4, Paar 1: Anzahl = \"-1\" refused (must be at least 0)"},
      {L"4;A:2.5:2:;", 0, "TW_FU1, Reihe 4, Paar 1: Anzahl = \"2.5\" refused (not a whole number)"},
  };
  for (const auto& k : cases) {
    const std::string shown = CString(k.text).ToUtf8();
    settings->reset();
    CLogCapture log;
    settings->setFixtureUnitText(k.text);
    const CFUDataSeries* series = settings->findFixtureUnitSeries(4);
    ASSERT_NE(nullptr, series) << shown;
    EXPECT_EQ(k.pairs, series->getPairs().GetSize()) << shown;
    const std::string text = log.Text();
    if (k.refusal)
      EXPECT_NE(text.find(k.refusal), std::string::npos) << k.refusal << "\n" << text;
    else
      EXPECT_EQ(text.find("refused"), std::string::npos) << text;
  }
  // A series number that is no whole number: the series is named and not read.
  settings->reset();
  CLogCapture log;
  settings->setFixtureUnitText(L"x1;A:1:2:;5;B:1:3:;");
  EXPECT_EQ(1, settings->getFixtureUnitSeriesCount());
  EXPECT_NE(nullptr, settings->findFixtureUnitSeries(5));
  EXPECT_NE(log.Text().find("TW_FU1, Reihe 1: Nummer = \"x1\" refused (not a number)"), std::string::npos)
      << log.Text();

  // Equal counts, one value nan: not the same series.
  CFUDataSeries a, b;
  a.setName(L"A");
  b.setName(L"A");
  a.addPair(1, std::numeric_limits<double>::quiet_NaN());
  b.addPair(1, 2.0);
  EXPECT_FALSE(a.isEqual(b));
  EXPECT_FALSE(b.isEqual(a));
  EXPECT_FALSE(a.isEqual(a));
  // Registered from values: "1:nan" and "1:2" are two series.
  settings->reset();
  EXPECT_NE(settings->findOrAddFixtureUnitSeries(L"1:nan", L"A"), settings->findOrAddFixtureUnitSeries(L"1:2", L"A"));
}

// A fixture's units ("kind:cold:hot:total:further:further", of a "#FUN" record or a component's
// record): a field that is no number, or units below 0, keeps the value and is named with the
// record; before, "abc" read as 0, "0.5abc" as 0.5 and "1,5" as 1.
TEST_F(PartialFluxTest, FixtureUnitsNameRefusedFields) {
  const struct {
    const wchar_t* text;
    double cold, hot, total;
    const char* refusal;  // null: none
  } cases[] = {
      {L"4:1.5:2:3:0:0:", 1.5, 2, 3, nullptr},
      {L"4:abc:2:3:", 9, 2, 3, "WC (1A), #FUN: Einheiten kalt = \"abc\" refused (not a number)"},
      {L"4:1.5:0.5abc:3:", 1.5, 9, 3, "WC (1A), #FUN: Einheiten warm = \"0.5abc\" refused (not a number)"},
      {L"4:1.5:2:1,5:", 1.5, 2, 9, "WC (1A), #FUN: Einheiten gesamt = \"1,5\" refused (a decimal comma"},
      {L"4:nan:2:3:", 9, 2, 3, "WC (1A), #FUN: Einheiten kalt = \"nan\" refused (not a finite number)"},
      {L"4:1.5:inf:3:", 1.5, 9, 3, "WC (1A), #FUN: Einheiten warm = \"inf\" refused (not a finite number)"},
      {L"4:-1:2:3:", 9, 2, 3, "WC (1A), #FUN: Einheiten kalt = \"-1\" refused (must be at least 0)"},
      {L"x:1.5:2:3:", 1.5, 2, 3, "WC (1A), #FUN: Art = \"x\" refused (not a number)"},
  };
  for (const auto& k : cases) {
    CFUData units;
    units.kind = 7;
    units.coldUnits = units.hotUnits = units.totalUnits = 9;
    CLogCapture log;
    EXPECT_EQ(k.refusal == nullptr, units.readText(k.text, L':', L"WC (1A), #FUN")) << CString(k.text).ToUtf8();
    EXPECT_EQ(units.kind, std::wstring(k.text)[0] == L'x' ? 7 : 4);
    EXPECT_EQ(units.coldUnits, k.cold) << CString(k.text).ToUtf8();
    EXPECT_EQ(units.hotUnits, k.hot) << CString(k.text).ToUtf8();
    EXPECT_EQ(units.totalUnits, k.total) << CString(k.text).ToUtf8();
    if (k.refusal)
      EXPECT_NE(log.Text().find(k.refusal), std::string::npos) << k.refusal << "\n" << log.Text();
    else
      EXPECT_EQ(log.Text().find("refused"), std::string::npos) << log.Text();
  }
}

TEST_F(PartialFluxTest, SettingsKeepTheFixtureSeriesAsText) {
  EXPECT_EQ(1, settings->findOrAddFixtureUnitSeries(L"1:2:3:1", L"A"));
  EXPECT_EQ(1, settings->findOrAddFixtureUnitSeries(L"1:2:3:1", L"A"));
  EXPECT_EQ(2, settings->findOrAddFixtureUnitSeries(L"1:2:3:1.5", L"A"));
  const CString text = settings->getFixtureUnitText();
  settings->reset();
  EXPECT_EQ(nullptr, settings->findFixtureUnitSeries(1));
  settings->setFixtureUnitText(text);
  settings->setFixtureUnitText(text);  // present ids are not added twice
  ASSERT_EQ(2, settings->getFixtureUnitSeriesCount());
  const CFUDataSeries* second = settings->findFixtureUnitSeries(2);
  ASSERT_NE(nullptr, second);
  EXPECT_STREQ(L"A", second->getName().GetString());
  EXPECT_DOUBLE_EQ(2.0 + 2.0 + 1.5, second->sumValues(3));
  EXPECT_EQ(text, settings->getFixtureUnitText());
}

}  // namespace
