// SP 30.13330 flows of a section and K_s, against figures worked by hand.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <netframework/model/SnipGebaeude.h>

#include "DrainHostFixture.h"
#include "SizingNetwork.h"
#include "drainnet/FluxContainer.h"
#include "drainnet/TypeCodes.h"
#include "drainnet/Sp30Flows.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

Sp30TypeLoad Load(int32_t fixtures, int32_t persons, double q0, double qhru, double q0hr, bool allowed = true) {
  Sp30TypeLoad load;
  load.buildType = 200;
  load.allowed = allowed;
  load.fixtures = fixtures;
  load.persons = persons;
  load.water = Sp30WaterData{q0, q0hr, qhru};
  return load;
}

}  // namespace

// One fixture, one person, q0 0.2 l/s, q_hr,u 10 l/h, q0,hr 1000 l/h:
// P = 10 / (3600 · 0.2) = 0.013889, N · P below 0.015: α 0.2, q = 5 · 0.2 · 0.2 = 0.200 l/s;
// P_hr = 3600 · 0.013889 · 0.2 / 1000 = 0.01, α 0.2, q_hr = 0.005 · 1000 · 0.2 = 1.0 m³/h.
// A second such fixture of a type not allowed counts in N only: P halves to 0.006944.
TEST(DrainSp30Flows, ProbabilityAlphaAndPeakFlowsByHand) {
  const std::vector<Sp30TypeLoad> one = {Load(1, 1, 0.2, 10.0, 1000.0)};
  const Sp30Flow second = ComputeSp30Flow(one, 1, false);
  EXPECT_NEAR(second.p, 0.013889, 1e-6);
  EXPECT_NEAR(second.alpha, 0.2, 1e-9);
  EXPECT_NEAR(second.q, 0.200, 1e-6);
  EXPECT_FALSE(second.exceeded);
  const Sp30Flow hour = ComputeSp30Flow(one, 1, true);
  EXPECT_NEAR(hour.p, 0.01, 1e-9);
  EXPECT_NEAR(hour.alpha, 0.2, 1e-9);
  EXPECT_NEAR(hour.q, 1.0, 1e-6);

  const std::vector<Sp30TypeLoad> mixed = {Load(1, 1, 0.2, 10.0, 1000.0), Load(1, 1, 0.2, 10.0, 1000.0, false)};
  const Sp30Flow shrunk = ComputeSp30Flow(mixed, 2, false);
  EXPECT_NEAR(shrunk.p, 0.013889 / 2.0, 1e-6);
  EXPECT_NEAR(shrunk.q, 0.200, 1e-6);  // q0 is weighted over the allowed type alone
}

// N · P at the last point of the α table: 4000 fixtures of q0 1 l/s and q_hr,u 1800 l/h, P =
// U · 1800 / (3600 · 4000): 4000 persons give P 0.5 and N · P exactly 2000 (no overflow), 4001
// persons 0.500125 and 2000.5 (overflow).
TEST(DrainSp30Flows, OverflowOnlyAboveTheLastTablePoint) {
  EXPECT_FALSE(ComputeSp30Flow({Load(4000, 4000, 1.0, 1800.0, 0.0)}, 4000, false).exceeded);
  const Sp30Flow above = ComputeSp30Flow({Load(4000, 4001, 1.0, 1800.0, 0.0)}, 4000, false);
  EXPECT_TRUE(above.exceeded);
  EXPECT_NEAR(above.p, 0.500125, 1e-9);
}

// K_s from the grid: (10, 20) a point, 0.44; (2, 4) halfway between L 1 (0.61) and 3 (0.51): 0.56;
// (20, 30) halfway between N 28 (0.39) and 32 (0.40): 0.395; no length or no fixture: 0.
TEST(DrainSp30Flows, KsFromTheGrid) {
  struct Case {
    double length, fixtures, ks;
  };
  for (const Case c : {Case{10, 20, 0.44}, Case{2, 4, 0.56}, Case{20, 30, 0.395}, Case{0, 10, 0.0}, Case{5, 0, 0.0},
                       Case{-1, 10, 0.0}})
    EXPECT_NEAR(GetSp30Ks(c.length, c.fixtures), c.ks, 1e-6) << c.length << " " << c.fixtures;
}

// A section of one fixture of building 200 (the data's row: q0 0.2 l/s, q_hr,u 6.5 l/h, q0,hr 50
// l/h) without usage units: U = N = 1, P = 6.5 / (3600 · 0.2) = 0.0090278, α 0.2, q = 0.2 l/s;
// per hour P_hr = 3600 · 0.0090278 · 0.2 / 50 = 0.13. A section without fixture flows: 0, P and α
// left as they were.
TEST(DrainSp30Flows, SectionFlowsFromItsFixtures) {
  AwConfigScope settings;
  settings.config.verfahren = 3;
  vxNetTeilstrecke empty;
  empty.getSnipDaten().p = 0.5;
  EXPECT_EQ(CalcSp30PeakFlow(nullptr, &empty), 0.0f);
  EXPECT_EQ(CalcSp30HourlyFlow(nullptr, &empty), 0.0f);
  EXPECT_EQ(empty.getSnipDaten().p, 0.5);

  vxNetTeilstrecke section;
  PartialFlux* entry = section.getFluxContainer().appendNew();
  entry->buildType = 200;
  entry->flags = AW_FLUX_SCHMUTZWASSER | AW_FLUX_DU;
  entry->count = 1;
  EXPECT_NEAR(CalcSp30PeakFlow(nullptr, &section), 0.2, 1e-6);
  EXPECT_NEAR(section.getSnipDaten().p, 6.5 / 720.0, 1e-9);
  EXPECT_NEAR(section.getSnipDaten().alpha, 0.2, 1e-9);
  CalcSp30HourlyFlow(nullptr, &section);
  EXPECT_NEAR(section.getSnipDaten().p, 0.13, 1e-9);
}

// The own building 270 and a project building take their values from the settings: one fixture with
// q0 0.3 l/s, q_hr,u 10.8 l/h, q0,hr 300 l/h: P = 10.8 / (3600 · 0.3) = 0.01, α 0.2, q = 5 · 0.3 ·
// 0.2 = 0.3 l/s; per hour P_hr = 3600 · 0.01 · 0.3 / 300 = 0.036. Row 300 of table A.2: q0 0.2 l/s,
// q0,hr 50 l/h, q_hr,u 6.5 l/h; 199 is no building.
TEST(DrainSp30Flows, OwnAndProjectBuildingsFromTheSettings) {
  AwConfigScope settings;
  settings.config.verfahren = 3;
  SNiP_GebaudeDaten own;
  own.q0Tot = 0.3;
  own.q0Single = 0.2;
  own.quHrTot = 10.8;
  own.q0hrTot = 300;
  own.number = 270;
  settings.config.snipValuesText = own.toText();
  own.number = 400;
  own.name = L"Werkstatt";
  CSnipGebaeudeListe project{CString()};
  project.add(own);
  settings.config.snipUserBuildingsText = project.writeToString();
  for (int32_t building : {270, 400}) {
    Sp30WaterData water;
    EXPECT_TRUE(GetSp30WaterData(building, water));
    EXPECT_DOUBLE_EQ(water.q0, 0.3);
    EXPECT_DOUBLE_EQ(water.qhru, 10.8);
    EXPECT_DOUBLE_EQ(water.q0hr, 300.0);
    vxNetTeilstrecke section;
    PartialFlux* entry = section.getFluxContainer().appendNew();
    entry->buildType = building;
    entry->flags = AW_FLUX_SCHMUTZWASSER | AW_FLUX_DU;
    entry->count = 1;
    EXPECT_NEAR(CalcSp30PeakFlow(nullptr, &section), 0.3, 1e-6) << building;
    EXPECT_NEAR(section.getSnipDaten().p, 0.01, 1e-9) << building;
    CalcSp30HourlyFlow(nullptr, &section);
    EXPECT_NEAR(section.getSnipDaten().p, 0.036, 1e-9) << building;
  }
  Sp30WaterData row;
  EXPECT_TRUE(GetSp30WaterData(300, row));
  EXPECT_DOUBLE_EQ(row.q0, 0.2);
  EXPECT_DOUBLE_EQ(row.q0hr, 50.0);
  EXPECT_DOUBLE_EQ(row.qhru, 6.5);
  EXPECT_FALSE(GetSp30WaterData(199, row));
  EXPECT_EQ(row.q0, 0.0);
  settings.config.snipValuesText.Empty();
  EXPECT_FALSE(GetSp30WaterData(270, row));
}

// A stack under SP 30.13330 adds its fixtures' peak flow to the largest single discharge: one
// fixture of building 200 (q = 0.2 l/s, as above) below a largest discharge of 0.8 l/s: 1.0 l/s.
TEST(DrainSp30Flows, StackFlowIsTheLargestDischargePlusThePeakFlow) {
  AwConfigScope settings;
  settings.config.verfahren = 3;
  vxNetTeilstrecke stack;
  CTsDaten& d = stack.getTsDaten();
  d.medium = AW_MED_SCHMUTZ | AW_MED_ABWASSERLEITUNG;
  d.leitungstyp = 3;
  d.duMax = 0.8f;
  PartialFlux* entry = stack.getFluxContainer().appendNew();
  entry->buildType = 200;
  entry->flags = AW_FLUX_SCHMUTZWASSER | AW_FLUX_DU;
  entry->count = 1;
  stack.calculateDesignFlow();
  EXPECT_NEAR(d.qww, 1.0, 1e-6);
  EXPECT_NEAR(d.qtot, 1.0, 1e-6);
}

// A ground pipe under SP 30.13330 of a 10 m run with 20 fixtures of building 200 below a largest
// discharge of 0.8 l/s: K_s(10, 20) = 0.44, so 0.352 l/s; per hour U = N = 20, P = 0.0090278,
// P_hr = 3600 · 0.0090278 · 0.2 / 50 = 0.13, α(20, 0.13) between P 0.125 (1.57) and 0.16 (1.77) of
// the N-20 row: 1.5986, q_hr = 0.005 · 50 · 1.5986 = 0.39964 m³/h = 0.11101 l/s; 0.46301 l/s in all.
TEST(DrainSp30Flows, GroundPipeFlowFromKsAndTheHourlyFlow) {
  AwConfigScope settings;
  settings.config.verfahren = 3;
  vxNetTeilstrecke ground;
  CTsDaten& d = ground.getTsDaten();
  d.medium = AW_MED_SCHMUTZ | AW_MED_ABWASSERLEITUNG;
  d.leitungstyp = 5;
  d.duMax = 0.8f;
  ground.getSnipDaten().runLength = 10.0;
  PartialFlux* entry = ground.getFluxContainer().appendNew();
  entry->buildType = 200;
  entry->flags = AW_FLUX_SCHMUTZWASSER | AW_FLUX_DU;
  entry->count = 20;
  ground.calculateDesignFlow();
  EXPECT_NEAR(d.qww, 0.46301, 2e-5);
  EXPECT_NEAR(ground.getSnipDaten().alpha, 1.5986, 1e-4);
}

// Run lengths along a flow path from the outlet: a ground pipe of 4 m, a collecting pipe of 3 m
// ending at a closed manhole, a collecting pipe of 2 m, then the fixture's connection pipe (which
// breaks a run): the first run holds the first two sections, L = 7 m; the next starts after the
// manhole, L = 2 m; the connection pipe gets none. Without usage units one warning of level 2.
TEST(DrainSp30Flows, RunLengthsEndAtAManhole) {
  AwConfigScope settings;
  settings.config.verfahren = 3;
  CurrentReportsScope reports;
  SizingNet net;
  vxNetTeilstrecke* ground = net.section(5, AW_MED_SCHMUTZ, 1.0, 4.0);
  vxNetTeilstrecke* first = net.section(4, AW_MED_SCHMUTZ, 1.0, 3.0);
  auto manhole = std::make_unique<AwBauteilFrame>(CString(), AW_APPARAT);
  manhole->setSubType(AW_APP_SCHACHT_GESCHLOSSEN);
  first->addBauteil(manhole.get());
  vxNetTeilstrecke* second = net.section(4, AW_MED_SCHMUTZ, 1.0, 2.0);
  vxNetTeilstrecke* connection = net.section(1, AW_MED_SCHMUTZ, 1.0, 0.5);
  vxNetFliessweg* path = net.path({ground, first, second, connection});
  DischargePoint fixture;
  path->setStartBauteil(&fixture);
  ground->getSnipDaten().runLength = first->getSnipDaten().runLength = 99.0;  // cleared first
  PrepareSp30Anlage(net.installation);
  EXPECT_DOUBLE_EQ(ground->getSnipDaten().runLength, 7.0);
  EXPECT_DOUBLE_EQ(first->getSnipDaten().runLength, 7.0);
  EXPECT_DOUBLE_EQ(second->getSnipDaten().runLength, 2.0);
  EXPECT_DOUBLE_EQ(connection->getSnipDaten().runLength, 0.0);
  EXPECT_EQ(ground->getMark(), 0);  // the marks are left cleared
  EXPECT_EQ(reports.count(L"Fehlende Nutzungseinheitenzuweisung"), 1);
}
