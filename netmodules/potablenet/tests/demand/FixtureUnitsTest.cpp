// Fixture units of the US codes: Hunter's curves against hand-read points (gpm · 0.0631 l/s), the two
// points left out of the curves, the ends of the curves, the scope's fixture records and the US unit
// presets.
#include <gtest/gtest.h>

#include <corebase/Units.h>

#include <vector>

#include "demand/FixtureUnits.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"

namespace {

constexpr double kGpm = 0.0631;  // l/s per gpm as the curves are kept

class FixtureUnitsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CreateModuleObjects());
    settings = GetModuleSettings();
  }
  void TearDown() override { ReleaseModuleData(); }
  C1988Config* settings = nullptr;
};

TEST_F(FixtureUnitsTest, UsNormFollowsTheSettings) {
  for (int standard = 0; standard <= 10; ++standard) {
    settings->calculationStandard = standard;
    EXPECT_EQ(IsUsNorm(), standard >= 6 && standard <= 9) << standard;
  }
}

TEST_F(FixtureUnitsTest, DemandCurves) {
  const struct {
    int curve;
    double fu;
    double gpm;
    const char* why;
  } cases[] = {
      {0, 10.0, 27.0, "flush valves, a point"},
      {1, 12.5, 16.25, "flush tanks between 16.0 and 16.5"},
      {1, 900.0, 194.0, "between 800 (180) and 1000 (208); the chart's 290 gpm is left out"},
      {0, 1250.0, 237.625, "between 1100 (220) and 1500 (267); the chart's 210 gpm is left out"},
      {1, 160.0, 56.75, "no point at 160: between 140 (52.5) and 180 (61)"},
      {0, 2.0, 15.0, "below the first point the first flow is held"},
      {3, 0.0, 10.0, "hospitals at 0 FU"},
      {4, 62.5, 20.75, "apartments between 50 (19) and 100 (26)"},
      {5, 4000.0, 110.0, "above the last point the last flow is held"},
      {2, 3000.0, 445.0, "restaurants, last point"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_NEAR(GetDemandCurveFlow(c.fu, c.curve), c.gpm * kGpm, 1e-9);
  }
  EXPECT_EQ(GetDemandCurveFlow(10.0, 6), 0.0);
  EXPECT_EQ(GetDemandCurveFlow(10.0, -1), 0.0);
  // No curve falls when fixture units are added.
  for (int curve = 0; curve < 6; ++curve) {
    double previous = 0.0;
    for (int fu = 0; fu <= 3200; fu += 5) {
      const double q = GetDemandCurveFlow(fu, curve);
      EXPECT_GE(q, previous) << curve << " at " << fu;
      previous = q;
    }
  }
  EXPECT_EQ(GetDemandCurveName(0), L"Hunters Curve (1940) für Druckspüler");
  EXPECT_EQ(GetDemandCurveName(4), L"Mod. H.C. (ASHRAE) für Apartment Gebäude");
  EXPECT_TRUE(GetDemandCurveName(6).IsEmpty());
}

TEST_F(FixtureUnitsTest, FixtureRecordsOfTheProjectScope) {
  const auto record = [](int32_t kind, double cold, double hot, double total) {
    CFUData r;
    r.kind = kind;
    r.coldUnits = cold;
    r.hotUnits = hot;
    r.totalUnits = total;
    return r;
  };
  const std::vector<CFUData> list = {record(1, 1.5, 1.5, 2), record(2, 2, 2, 3), record(2, 2.5, 2.5, 4)};
  CFUData global = record(4, 0, 0, 0);
  settings->occupancy = 1;  // private
  EXPECT_EQ(GetProjectFixtureKind(), 1);
  ASSERT_TRUE(UpdateFixtureDataFromTable(global, list));
  EXPECT_EQ(global.kind, 4);
  EXPECT_EQ(global.totalUnits, 2.0);
  settings->occupancy = 0;  // public: the last public entry
  ASSERT_TRUE(UpdateFixtureDataFromTable(global, list));
  EXPECT_EQ(global.totalUnits, 4.0);
  EXPECT_EQ(global.coldUnits, 2.5);
  // Without an entry of the scope the values stay; other kinds are left alone.
  EXPECT_FALSE(UpdateFixtureDataFromTable(global, {record(1, 9, 9, 9)}));
  EXPECT_EQ(global.totalUnits, 4.0);
  CFUData own = record(0, 7, 7, 7);
  EXPECT_TRUE(UpdateFixtureDataFromTable(own, list));
  EXPECT_EQ(own.totalUnits, 7.0);
  EXPECT_EQ(GetFixtureScopeText(1), L"privat");
  EXPECT_EQ(GetFixtureScopeText(9), L"benutzerdefiniert");
}

TEST_F(FixtureUnitsTest, UsUnitPresets) {
  vxUnitSetting length(L"len", L"Länge", 1001, 1001, 0, 3);
  vxUnitSetting volume(L"vol", L"Volumen", 3001, 3001, 0, 3);
  std::vector<vxUnitSetting*> list = {&length, &volume, nullptr};
  ApplyUsUnitPreset(-95, list);
  EXPECT_EQ(length.getTargetUnit(), 1006);
  EXPECT_EQ(volume.getTargetUnit(), 3010);
  int format = 0, precision = 0;
  vxUnits::getUnitStandardFormat(1006, format, precision);
  EXPECT_EQ(length.getPrecision(), precision);
  ApplyUsUnitPreset(-96, list);
  EXPECT_EQ(volume.getTargetUnit(), 3009);
  ApplyUsUnitPreset(-1, list);  // no preset: nothing changes
  EXPECT_EQ(volume.getTargetUnit(), 3009);
}

}  // namespace
