// Fixture units of the US codes: Hunter's curves against hand-read points (gpm · 0.0631 l/s) and the
// published table where it differs from the chart readings, the two points left out of the curves, the ends of the curves, the scope's fixture records and the US unit
// presets.
#include <gtest/gtest.h>

#include <afx/path.h>
#include <corebase/Units.h>
#include <netframework/vxNetTecManager.h>

#include <memory>
#include <vector>

#include "demand/FixtureUnits.h"
#include "netmodel/TwVerbraucher.h"
#include "potablenet/TypeCodes.h"
#include "sizing/PartialFlux.h"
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
      {0, 1250.0, 239.0, "the IPC table's 239 gpm, not the chart's 210"},
      {1, 1300.0, 245.0, "between 1250 (239) and 1500 (269)"},
      {1, 150.0, 54.75, "between 140 (52.5) and the table's 160 (57.0)"},
      {1, 10.0, 14.6, "the IPC table's 14.6 gpm (chart 14.7)"},
      {0, 40.0, 46.0, "the IPC table's 46 gpm (chart 47)"},
      {0, 275.0, 104.5, "the IPC table's 104.5 gpm (chart 104.4)"},
      {0, 4500.0, 559.0, "between the table's 4000 (525) and 5000 (593)"},
      {1, 6000.0, 593.0, "above 5000 FU the last flow is held"},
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
    for (int fu = 0; fu <= 5200; fu += 5) {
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

namespace {

// The shipped consumers carry private and public fixture units (IPC table E103.3(2); the bidet, listed
// there as private only, 2.0 in both scopes; the hose bibb 2.5 after UPC table 610.3); under a US code a
// consumer takes those of the project's scope and hands them to its partial flows.
class ShippedFixtureUnitsTest : public FixtureUnitsTest {
 protected:
  void SetUp() override {
    FixtureUnitsTest::SetUp();
    vxNetTecManager::Setup setup;
    setup.supportFolder = AfxWindowsPath(std::string(VX_DATA_DIR) + "/Rodevuze Trinkwasser/Support/");
    setup.dataFolder = setup.supportFolder;
    setup.netCode = L"TW";
    setup.typeFromName = GetBauteilTypeFromName;
    SetTecManager(std::make_unique<vxNetTecManager>(setup));
    settings->calculationStandard = kStdIpc2018;
  }
  void TearDown() override {
    SetTecManager(nullptr);
    FixtureUnitsTest::TearDown();
  }
  std::unique_ptr<TwVerbraucher> consumer(const wchar_t* number) {
    auto c = std::make_unique<TwVerbraucher>(L"1A");
    vxNetTecData* record = GetTecManager()->findTecDataInFile(L"1988", number);
    EXPECT_NE(record, nullptr);
    c->setTecData(record);
    return c;
  }
};

TEST_F(ShippedFixtureUnitsTest, ConsumersOfTheScope) {
  const struct {
    const wchar_t* number;
    double privateTotal;
    double publicTotal;
    bool flushValve;
  } cases[] = {
      {L"401", 0.7, 2.0, false}, {L"402", 2.2, 5.0, false}, {L"403", 1.4, 4.0, false}, {L"404", 1.4, 4.0, false},
      {L"405", 1.4, 4.0, false}, {L"406", 1.4, 1.4, false}, {L"407", 1.4, 3.0, false}, {L"408", 5.0, 5.0, true},
      {L"409", 2.0, 2.0, false}, {L"410", 2.5, 2.5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CStringA(c.number).GetString());
    settings->occupancy = 1;
    auto tap = consumer(c.number);
    EXPECT_EQ(tap->fuListe.size(), 2u);
    EXPECT_EQ(tap->fu.kind, 4);
    EXPECT_DOUBLE_EQ(tap->fu.totalUnits, c.privateTotal);
    EXPECT_EQ(tap->druckspueler, c.flushValve);
    settings->occupancy = 0;
    EXPECT_DOUBLE_EQ(consumer(c.number)->fu.totalUnits, c.publicTotal);
  }
  // A public wash basin on a hot-water path: its 1.5 hot fixture units and 2 in total.
  auto basin = consumer(L"401");
  basin->anschluesseKalt = basin->anschluesseWarm = 1;
  FluxContainer flows;
  basin->addTeildurchfluesse(flows, 2);
  EXPECT_DOUBLE_EQ(flows.sumHotFixtureUnits(), 1.5);
  EXPECT_DOUBLE_EQ(flows.sumTotalFixtureUnits(), 2.0);
}

}  // namespace
