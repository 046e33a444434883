// The differential-pressure controller and the three-way and two-way control valves against values
// worked by hand: kvs sizing for authority and least loss, authority by arrangement, set point and
// kv of the controllers, their checks, old records and normalisation, and their dialogs driven as
// a user would, with a picture of each for review.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <afx/path.h>
#include <afx/ui/driver.h>
#include <afxwin.h>
#include <corebase/Localizer.h>
#include <netcommon/CadInterface.h>
#include <netframework/vxNetAnschluss.h>
#include <netframework/vxNetTecManager.h>
#include <vdiparts/HzArmaturContainer.h>

#include "StubCadWrapper.h"
#include "HeatHostFixture.h"
#include "HzValveFixtures.h"
#include "heatnet/HeatModule.h"
#include "heatnet/HzReports.h"
#include "heatnet/TypeCodes.h"
#include "heatnet/ValveHydraulics.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzDesignTemperatures.h"
#include "netmodel/HzFlux.h"
#include "netmodel/HzDiffDruckReglerDlg.h"
#include "netmodel/HzDiffDruckregler.h"
#include "netmodel/HzRegelArmaturDlg.h"
#include "netmodel/HzRegelarmatur.h"
#include "netmodel/HzTStueck.h"
#include "netmodel/HzTopologyParts.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace controlvalve_test {

namespace fs = std::filesystem;

// kvs 0.4 ... 4 at DN 15, 6.3 DN 20, 10 DN 25, 16 DN 32, ... 4000 DN 500.
TEST(HzControlValves, StandardSeries) {
  const auto& s = HzRegelarmatur::standardSeries();
  ASSERT_EQ(21u, s.size());
  EXPECT_EQ(0.4, s.front().kvs);
  EXPECT_EQ(4000.0, s.back().kvs);
  EXPECT_EQ(500, s.back().dn);
  for (size_t i = 1; i < s.size(); ++i) EXPECT_LT(s[i - 1].kvs, s[i].kvs);
}

// Three-way valve at Q = 2 m³/h, 1000 kg/m³, 7000 Pa secondary loss, least authority 0.3: the
// valve must take 7000 × 0.3 / 0.7 = 3000 Pa. kvs 10 loses (2 / 10)² × 1e5 = 4000 Pa, kvs 16 only
// 1562.5 Pa: kvs 10 (DN 25). Behind a DN 20 pipe kvs 6.3 (DN 20, 10078 Pa); behind DN 10 the DN 15
// limit: kvs 4 (25000 Pa).
TEST(HzControlValves, ThreeWaySizingForAuthority) {
  HzDreiwegearmatur v(L"");
  v.setDefaults();
  v.kvsSeries = HzRegelarmatur::standardSeries();
  v.secondaryPressureLoss = 7000;
  EXPECT_NEAR(3000.0, v.getTargetPressureLoss(false), 1e-9);
  EXPECT_NEAR(4000.0, CalcPressureLossFromKv(2.0, 10, 1000), 1e-9);
  EXPECT_NEAR(1562.5, CalcPressureLossFromKv(2.0, 16, 1000), 1e-9);
  struct Case {
    int pipeDn;
    double target;  // least loss alone when not 0
    double kvs;
    int dn;
  } cases[] = {
      {0, 0, 10, 25},     {25, 0, 10, 25},  {20, 0, 6.3, 20},
      {10, 0, 4, 15},     {25, -1, 10, 25},  // target 0: the largest within DN 25
      {0, -1, 4000, 500},                    // no DN limit: the largest
      {0, 1e9, 0.4, 15},                     // nothing reaches: the first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pipeDn << " " << c.target);
    v.checkAuthority = c.target == 0;
    v.checkMinPressureLoss = c.target != 0;
    v.minPressureLoss = c.target;
    const KVS_NENNWEITE e = v.selectKvs(c.pipeDn, 2.0, 1000, false);
    EXPECT_EQ(c.kvs, e.kvs);
    EXPECT_EQ(c.dn, e.dn);
  }
  // The user's kvs and DN; a list index; an index outside the list gives nothing.
  v.kvsMode = HzRegelarmatur::kBenutzer;
  v.userKvs = 5.5;
  v.setGivenNennweite(32);
  EXPECT_EQ(5.5, v.selectKvs(0, 2.0, 1000, false).kvs);
  EXPECT_EQ(32, v.selectKvs(0, 2.0, 1000, false).dn);
  v.kvsMode = 6;
  EXPECT_EQ(6.3, v.selectKvs(0, 2.0, 1000, false).kvs);
  v.kvsMode = 21;
  EXPECT_EQ(0.0, v.selectKvs(0, 2.0, 1000, false).kvs);
  EXPECT_EQ(0, v.selectKvs(0, 2.0, 1000, false).dn);
}

// Two-way valve: primary loss 3500 Pa, authority 0.3, both checks: the authority asks 1500 Pa, the
// least loss 3000 Pa wins; 14000 Pa ask 6000 Pa; the authority alone 1500 Pa. At 1 m³/h behind a
// DN 20 pipe kvs 6.3 gives (1 / 6.3)² × 1e5 = 2519.5 Pa < 3000 and is passed; kvs 4.0 DN 15 gives
// 6250 Pa.
TEST(HzControlValves, TwoWaySizingForTheTarget) {
  HzZweiwegearmatur v(L"");
  v.setDefaults();
  v.kvsSeries = HzRegelarmatur::standardSeries();
  const struct {
    double primary;
    int checkAuthority, checkLoss;
    double target;
  } targets[] = {{3500, 1, 1, 3000}, {14000, 1, 1, 6000}, {3500, 1, 0, 1500}, {3500, 0, 1, 3000}, {3500, 0, 0, 0}};
  for (const auto& t : targets) {
    v.primaryPressureLoss = t.primary;
    v.checkAuthority = t.checkAuthority;
    v.checkMinPressureLoss = t.checkLoss;
    EXPECT_NEAR(t.target, v.getTargetPressureLoss(true), 1e-9) << t.primary;
  }
  v.primaryPressureLoss = 3500;
  v.checkAuthority = v.checkMinPressureLoss = 1;
  EXPECT_NEAR(2519.5, CalcPressureLossFromKv(1.0, 6.3, 1000), 0.05);
  const KVS_NENNWEITE e = v.selectKvs(20, 1.0, 1000, true);
  EXPECT_EQ(4.0, e.kvs);
  EXPECT_EQ(15, e.dn);
  EXPECT_NEAR(6250.0, CalcPressureLossFromKv(1.0, e.kvs, 1000), 1e-9);
  // A least authority out of range is kept within 0.01 ... 0.99 by the target too.
  v.minAuthority = 1.5;
  EXPECT_TRUE(std::isfinite(v.getTargetPressureLoss(true)));
  // The two-way valve's authority always takes the primary loss.
  v.primaryPressureLoss = 5000;
  v.secondaryPressureLoss = 15000;
  EXPECT_NEAR(0.5, v.getAuthority(5000), 1e-12);
  EXPECT_EQ(0.0, HzZweiwegearmatur(L"").getAuthority(0.0));
}

// A circuit node of the arrangement: 2 (admixture) with a mixing valve as supply end, 1 (diverting)
// with a diverting valve; the return end a tee. Both with three connections.
struct Circuit {
  explicit Circuit(int32_t subtype) : valve(L"V"), tee(L"T") {
    valve.setDefaults();
    valve.setSubType(subtype);
    for (int i = 0; i < 3; ++i) {
      valve.addAnschluss(new vxNetAnschluss);
      tee.addAnschluss(new vxNetAnschluss);
    }
    node.supplyEnd = &valve;
    node.returnEnd = &tee;
    valve.setSchaltungsKnoten(&node);
  }
  HzDreiwegearmatur valve;
  HzTStueck tee;
  HzBypass node;
};

// Primary 5000 Pa, secondary 15000 Pa, valve 5000 Pa: arrangement 2 takes the primary loss, 5000 /
// 10000 = 0.5; arrangement 1 the secondary one, 5000 / 20000 = 0.25. No node, or nothing to divide:
// 0.
TEST(HzControlValves, ThreeWayAuthorityByArrangement) {
  for (const auto& [subtype, arrangement, authority] : {std::tuple{30501, 2, 0.5}, std::tuple{30502, 1, 0.25}}) {
    Circuit c(subtype);
    ASSERT_EQ(arrangement, c.node.getAnordnung());
    c.valve.setPresetValue(5000, 0);
    c.valve.setPresetValue(15000, 1);
    EXPECT_NEAR(authority, c.valve.getAuthority(5000), 1e-12);
    c.valve.setPresetValue(0, 0);
    c.valve.setPresetValue(0, 1);
    EXPECT_EQ(0.0, c.valve.getAuthority(0.0));
  }
  HzDreiwegearmatur alone(L"");
  alone.primaryPressureLoss = alone.secondaryPressureLoss = 5000;
  EXPECT_EQ(0.0, alone.getAuthority(5000));
  // The design pair is stored as given, also with the supply below the return.
  HzZweiwegearmatur two(L"");
  two.setDesignTemperaturePair({343.15, 323.15});
  EXPECT_EQ(343.15, two.controlledSupplyTemperature);
  EXPECT_EQ(323.15, two.controlledReturnTemperature);
  two.setDesignTemperaturePair({303.15, 323.15});
  EXPECT_EQ(303.15, two.controlledSupplyTemperature);
}

// The mixing valve of an admixture circuit (arrangement 2) prepared for its sections: the supply
// side (mark 0) is the first, primary section, the secondary one (mark 1) the second; the bypass
// (kind 3) does not count. Only the second section chooses: 2 m³/h, primary loss 7000 Pa, least
// authority 0.3 ask 3000 Pa: kvs 10 DN 25 with 4000 Pa, authority 4000 / 11000 = 36 %.
TEST(HzControlValves, ThreeWayPreparedFromItsCircuit) {
  Circuit c(30501);
  vxNetTeilstrecke sections[3];
  sections[2].setKind(3);
  std::vector<std::unique_ptr<HzZweiwegearmatur>> neighbours;
  for (int i = 0; i < 3; ++i) {
    neighbours.push_back(std::make_unique<HzZweiwegearmatur>(L"N"));
    neighbours.back()->setTeilstrecke(&sections[i]);
    vxNetAnschluss* a = c.valve.getAnschlussAt(i);
    a->connected = neighbours.back().get();
    a->flowDirection = i == 2 ? 1 : i;
  }
  HzFlux::HzPartialFlux primary, secondary;
  primary.massFlowGlz = 0.4;
  secondary.massFlowGlz = 0.55;
  sections[0].getFlux().addPartialFlux(primary);
  sections[0].getFlux().designSupplyTemperature = 353.15;
  sections[0].getFlux().designReturnTemperature = 333.15;
  sections[1].getFlux().addPartialFlux(secondary);
  c.valve.kvsSeries = HzRegelarmatur::standardSeries();
  c.valve.setPresetValue(7000, 0);
  c.valve.setPresetValue(15000, 1);
  SetFlow(c.valve.getDruckverlustDaten(&sections[0]), 2.0, 1000, 25);
  SetFlow(c.valve.getDruckverlustDaten(&sections[1]), 2.0, 1000, 25);
  c.valve.prepareCalculation(&sections[0]);
  EXPECT_EQ(0, c.valve.designDn);  // the first section chooses nothing
  EXPECT_NEAR(0.4, c.valve.primaryMassFlow, 1e-12);
  EXPECT_NEAR(0.55, c.valve.secondaryMassFlow, 1e-12);
  EXPECT_EQ(353.15, c.valve.sectionSupplyTemperature);
  c.valve.prepareCalculation(&sections[2]);  // the bypass: nothing
  EXPECT_EQ(0, c.valve.designDn);
  c.valve.prepareCalculation(&sections[1]);
  EXPECT_EQ(10.0, c.valve.designKvs);
  EXPECT_EQ(25, c.valve.designDn);
  EXPECT_NEAR(4000.0, c.valve.getOwnDruckverlustDaten().getPressureLoss(), 0.5);
  EXPECT_NEAR(4000.0 / 11000.0, c.valve.getActualAuthority(), 1e-4);
  EXPECT_EQ(10.0f, c.valve.getDruckverlustDaten(&sections[1]).kv);
  CString text;
  ASSERT_TRUE(c.valve.getArmaturDescription(text));
  EXPECT_NE(-1, text.Find(L"Autorität: 36 %")) << text.ToUtf8();
  EXPECT_NE(-1, text.Find(L"DN 25")) << text.ToUtf8();
  for (int i = 0; i < 3; ++i) c.valve.getAnschlussAt(i)->connected = nullptr;
  for (auto& n : neighbours) n->setTeilstrecke(nullptr);
}

// Normalisation of loaded values: old mode 0 is automatic with the authority check alone, 1 the
// user's kvs; no check gives the authority check; 1.5 is 0.99, −1 is 0.01; a list index is found
// again by DN and kvs, else automatic.
TEST(HzControlValves, NormalisationOfLoadedValues) {
  HzZweiwegearmatur v(L"");
  v.setDefaults();
  v.kvsSeries = HzRegelarmatur::standardSeries();
  v.legacyKvsMode = 0;
  v.checkMinPressureLoss = 1;
  v.kvsMode = HzRegelarmatur::kBenutzer;
  v.normalizeSettings();
  EXPECT_EQ(HzRegelarmatur::kAutomatisch, v.kvsMode);
  EXPECT_EQ(1, v.checkAuthority);
  EXPECT_EQ(0, v.checkMinPressureLoss);
  EXPECT_EQ(-1, v.legacyKvsMode);
  v.legacyKvsMode = 1;
  v.normalizeSettings();
  EXPECT_EQ(HzRegelarmatur::kBenutzer, v.kvsMode);
  for (const auto& [stored, kept] : {std::pair{1.5, 0.99}, {-1.0, 0.01}, {0.3, 0.3}, {NAN, 0.3}}) {
    v.minAuthority = stored;
    v.checkAuthority = v.checkMinPressureLoss = 0;
    v.normalizeSettings();
    EXPECT_EQ(kept, v.minAuthority);
    EXPECT_EQ(1, v.checkAuthority);
  }
  v.kvsMode = 3;  // 1.6 at DN 15
  v.userKvs = 1.6;
  v.setGivenNennweite(15);
  v.normalizeSettings();
  EXPECT_EQ(3, v.kvsMode);
  v.kvsMode = 3;
  v.userKvs = 2.5;  // entry 3 no longer matches: entry 4 does
  v.normalizeSettings();
  EXPECT_EQ(4, v.kvsMode);
  v.kvsMode = 3;
  v.userKvs = 7.0;
  v.normalizeSettings();
  EXPECT_EQ(HzRegelarmatur::kAutomatisch, v.kvsMode);
}

// The technical data: "#KVD" entries DN:kvs with both above 0 make the series, garbage and zero
// entries are passed over; none gives the standard series. Subtypes of the three-way valve by
// "#STP", "#BEZ" and the branch mark of "#TYP".
TEST(HzControlValves, TechnicalDataSeriesAndKinds) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("hzregel_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path path = dir / "regel.tec";
  std::ofstream(path, std::ios::binary)
      << "#NUM 1\r\n#BEZ Mischventil DN 25\r\n#TYP Mischventil\r\n#BLK M1*\r\n#KVD 25:6.3\r\n#KVD 25:0\r\n"
         "#KVD 0:4\r\n#KVD abc\r\n#KVD 32:x\r\n#KVD 40:6.3abc\r\n#kvd 32:10\r\n#KVD\r\n#END\r\n"
         "#NUM 2\r\n#BEZ Ventil\r\n#TYP Mischventil\r\n#BLK M2*\r\n#END\r\n"
         "#NUM 3\r\n#BEZ Ventil\r\n#TYP Mischventil\r\n#STP distrib\r\n#BLK M3*\r\n#END\r\n"
         "#NUM 4\r\n#BEZ Ventil\r\n#TYP Mischventil abzweig\r\n#STP MIXER\r\n#BLK M4*\r\n#END\r\n"
         "#NUM 5\r\n#BEZ Ventil\r\n#TYP Mischventil\r\n#STP MIXER\r\n#BLK M5*\r\n#END\r\n"
         "#NUM 6\r\n#BEZ Regler\r\n#TYP Differenzdruckregler\r\n#STP DFR\r\n#BLK D1*\r\n#END\r\n"
         "#NUM 7\r\n#BEZ Geber\r\n#TYP Differenzdruckgeber\r\n#BLK D2*\r\n#END\r\n"
         "#NUM 8\r\n#BEZ Geber\r\n#TYP Differenzdruckgeber\r\n#STP dfr\r\n#BLK D3*\r\n#END\r\n";
  vxNetTecFile file(L"regel", AfxWindowsPath(path.string()), HzTypeCodeFromName, HzTecTypeFlag);
  ASSERT_TRUE(file.readFile());
  ASSERT_EQ(8, file.getTecDataCount());
  HzDreiwegearmatur v(L"");
  vxNetTecManager::TakeLoadFaults();
  ASSERT_TRUE(v.setTecData(file.getTecData(0)));
  // A kvs that is no number above 0 is named with the technical-data faults (before, "6.3abc" was
  // taken as 6.3 and the others passed over in silence).
  const CStringArray faults = vxNetTecManager::TakeLoadFaults();
  ASSERT_EQ(3, faults.GetSize());
  EXPECT_EQ(CString(L"Datensatz 1: #KVD (kvs) = \"25:0\" refused (must be above 0)"), faults[0]);
  EXPECT_EQ(CString(L"Datensatz 1: #KVD (kvs) = \"32:x\" refused (not a number)"), faults[1]);
  EXPECT_EQ(CString(L"Datensatz 1: #KVD (kvs) = \"40:6.3abc\" refused (not a number)"), faults[2]);
  ASSERT_EQ(2u, v.kvsSeries.size());
  EXPECT_EQ(6.3, v.kvsSeries[0].kvs);
  EXPECT_EQ(25, v.kvsSeries[0].dn);
  EXPECT_EQ(10.0, v.kvsSeries[1].kvs);
  EXPECT_EQ(30501, v.getSubType());
  const int32_t kinds[] = {30500, 30502, 30500, 30501};
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(v.setTecData(file.getTecData(i + 1)));
    EXPECT_EQ(kinds[i], v.getSubType()) << i;
    EXPECT_EQ(21u, v.kvsSeries.size());
  }
  // The controller kinds: "DFR" a controller with flow limiter, "geber" the sensor.
  HzDiffDruckregler d(L"");
  d.setTecData(file.getTecData(5));
  EXPECT_EQ(HzDiffDruckregler::kReglerDFR, d.getSubType());
  d.setTecData(file.getTecData(6));
  EXPECT_EQ(HzDiffDruckregler::kGeber, d.getSubType());
  EXPECT_EQ(-1.0f, d.setPointUser);
  d.setTecData(file.getTecData(7));  // "dfr" wins over the sensor mark
  EXPECT_EQ(HzDiffDruckregler::kReglerDFR, d.getSubType());
  fs::remove_all(dir);
}

// The controller's set point follows the circuit (the later loss when it is not below the first),
// a catalogue controller's the smallest settable set point that reaches it.
TEST(HzDiffPressureController, SetPointFromTheCircuit) {
  HzKonfigurationScope config;
  HzDiffDruckregler d(L"");
  d.setDefaults();
  for (const auto& [later, expected] : {std::pair{15000.0, 15000.0}, {9000.0, 12000.0}}) {
    d.circuitLossFirst = d.circuitLossLater = 0;
    d.setDiffPressureValue(12000);
    d.setDiffPressureValue(later);
    EXPECT_EQ(12000.0, d.getDiffPressureSetpoint(true));
    EXPECT_EQ(expected, d.getDiffPressureLoss());
  }
  d.setPointUser = 25000;
  EXPECT_EQ(25000.0, d.getDiffPressureLoss());
  // Set points 50 ... 250 hPa in steps of 50 and 12340 Pa asked: 15000 Pa.
  HzTestKatalog katalog;
  katalog.preselect({L"HZ-DDR-050"});
  HzDiffDruckregler c(L"");
  c.setDefaults();
  SetFlow(c.getOwnDruckverlustDaten(), 1.0, 1000, 15);
  c.setDiffPressureValue(12340);
  ASSERT_TRUE(c.checkArrangement());
  EXPECT_EQ(44500101, c.armatur.nId);
  EXPECT_EQ(15000.0, c.getDiffPressureLoss());
  EXPECT_EQ(2.5, c.kvIst);  // no kv limit: the valve's kv(max)
  CString setting;
  c.getSettingText(setting);
  EXPECT_EQ(CString(L"150 hPa"), setting);
  // Valves left open (setting mode 0): no limit even with kv targets in force.
  config.configuration.valveSettingMode = 0;
  config.configuration.kvTargetsInForce = true;
  c.kvSoll = 1.0;
  ASSERT_TRUE(c.checkArrangement());
  EXPECT_EQ(2.5, c.kvIst);
  config.configuration.valveSettingMode = 1;
  ASSERT_TRUE(c.checkArrangement());
  EXPECT_EQ(1.0, c.kvIst);
  // Without a catalogue model a neutral controller: its kv(max).
  katalog.preselect({});
  HzDiffDruckregler n(L"");
  n.setDefaults();
  n.kvMaxNeutral = 3.2f;
  SetFlow(n.getOwnDruckverlustDaten(), 1.0, 1000, 15);
  ASSERT_TRUE(n.checkArrangement());
  EXPECT_NEAR(3.2, n.kvIst, 1e-6);
  EXPECT_EQ(0, n.armatur.nId);
}

// A controller with flow limiter: the valve's kv(max) 4 in series with the limiter's 3 at the flow,
// 4 × 3 / sqrt(16 + 9) = 2.4. The limiter passes 0.3 m³/h at 10 hPa with kv 0.3 × sqrt(1e5 / 1000)
// = 3.
TEST(HzDiffPressureController, FlowLimiterInSeries) {
  HzKonfigurationScope config;
  HzTestKatalog katalog(
      {{"Differenzdruckregler_DFR.txt",
        "ARMATUREN { MODELL { KATALOG = \"D\"; TYP = \"DDR-DFR\"; VENTILTYP = \"4454\"; ARMATUR { ID = \"1\"; DN = "
        "\"15\"; KVMIN = \"0.4\"; KVMAX = \"4\"; SOLLWERTKURVE { P = \"1:4:100\"; P = \"2:4:200\"; } DFR { WIRKDRUCK = "
        "\"10\"; DFRKURVE { P = \"1:1:0:a\"; P = \"2:0.5:0:b\"; } } } } }"}});
  katalog.preselect({L"D"});
  HzDiffDruckregler d(L"");
  d.setDefaults();
  d.setSubType(HzDiffDruckregler::kReglerDFR);
  SetFlow(d.getOwnDruckverlustDaten(), 0.3, 1000, 15);
  d.setDiffPressureValue(15000);
  ASSERT_TRUE(d.checkArrangement());
  EXPECT_EQ(1, d.armatur.nId);
  EXPECT_NEAR(2.4, d.kvIst, 1e-5);
  CString setting;
  d.getSettingText(setting);
  EXPECT_EQ(CString(L"200 hPa / b"), setting);
}

// Set point 25000 Pa over a circuit loss of 20000 Pa is 25 % over: warned above a limit of 10 %;
// at 24500 Pa (not 1000 Pa over) nothing, as 245 is not above 250 no error either; a set point
// below the circuit's loss is an error; a neutral controller without kv(max) is warned; a sensor
// reports no controller check.
TEST(HzDiffPressureController, ChecksAfterTheCalculation) {
  HzKonfigurationScope config;
  config.configuration.balanceAfterCalculation = 1;
  config.configuration.maxDiffPressureSurplus = 10;
  const struct {
    int32_t subtype;
    float setPoint, kvMax;
    double circuit;
    const char* found;  // empty: no report
  } cases[] = {
      {30400, 25000, 2, 20000, "Überschreitung Soll-Differenzdruck: Der Solldruck überschreitet"},
      {30400, 25000, 2, 24500, ""},
      {30400, 15000, 2, 20000, "Überschreitung Soll-Differenzdruck: Der Sollwert ist kleiner"},
      {30400, -1, 0, 20000, "Fehlende Kv-Wertangabe: Neutraler Differenzdruckregler hat keine Angabe zu kv(Max)."},
      {30402, 25000, 0, 20000, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.subtype << " " << c.setPoint << " " << c.circuit);
    HzTestReports reports;
    HzDiffDruckregler d(L"");
    d.setDefaults();
    d.setSubType(c.subtype);
    d.setPointUser = c.setPoint;
    d.kvMaxNeutral = c.kvMax;
    d.setDiffPressureValue(c.circuit);
    d.selectArmatur();
    const std::string texts = reports.texts();
    if (*c.found) {
      EXPECT_NE(std::string::npos, texts.find(c.found)) << texts;
    } else {
      EXPECT_EQ("", texts);
    }
    if (c.setPoint == 25000 && c.circuit == 20000 && c.subtype == 30400) {
      EXPECT_NE(std::string::npos, texts.find("Solldruck des Differenzdruckreglers 25000 Pa. Druckverlust im "
                                              "Regelkreis: 20000 Pa"))
          << texts;
    }
  }
}

// The two-way valve outside an injection circuit is an error after every calculation, unless the
// beta switch "PAMFIRKYWOLBENTQ" is on; without kvs a warning; no installation, no report.
class BetaSwitchCad : public StubCadWrapper {
 public:
  int isBetaFeatureEnabled(const CString& name) override { return on && name == L"PAMFIRKYWOLBENTQ"; }
  bool on = false;
};

TEST(HzControlValves, TwoWayValveChecks) {
  HzKonfigurationScope config;
  BetaSwitchCad cad;
  CadInterface::Set(&cad);
  SetHzNetwork(std::make_unique<CHzRodevuze>());
  auto* installation = new vxNetAnlage;
  GetHzNetwork()->addAnlage(installation);
  HzZweiwegearmatur v(L"");
  v.setDefaults();
  for (const bool beta : {false, true}) {
    HzTestReports reports;
    cad.on = beta;
    GetHzNetwork()->setCurrentAnlage(installation);
    v.selectArmatur();
    const std::string texts = reports.texts();
    EXPECT_EQ(!beta, texts.find("Fehlerhafte hydraulische Schaltung: Die Armatur ist nur im Zusammenhang mit einer "
                                "Einspritzschaltung möglich.") != std::string::npos)
        << texts;
    EXPECT_NE(std::string::npos, texts.find("Fehlende Kv-Wertangabe: Die Armatur hat keinen kvs-Wert.")) << texts;
    GetHzNetwork()->setCurrentAnlage(nullptr);
    HzTestReports none;
    v.selectArmatur();
    EXPECT_EQ("", none.texts());
  }
  SetHzNetwork(nullptr);
  CadInterface::Set(nullptr);
}

// Result lines of the valve list for a neutral controller and a mixing valve.
TEST(HzControlValves, ResultLines) {
  HzKonfigurationScope config;
  HzDiffDruckregler d(L"");
  d.setDefaults();
  d.setPointUser = 25000;
  d.pDeviation = 1200;
  d.kvIst = 2.5;
  CString line;
  ASSERT_TRUE(d.getResultLine(line));
  EXPECT_NE(-1, line.Find(L"   25000 Pa     1200 Pa")) << line.ToUtf8();
  EXPECT_NE(-1, line.Find(L"2.500     23800 Pa")) << line.ToUtf8();
  Circuit c(30501);
  c.valve.minAuthority = 0.5;
  c.valve.designDn = 25;
  c.valve.setPresetValue(5000, 0);
  CHzDruckverlustDaten& r = c.valve.getOwnDruckverlustDaten();
  r.kv = 10;
  r.controlValveLoss = 4000;  // authority 4000 / 9000 = 44 % below the 50 % asked: marked
  ASSERT_TRUE(c.valve.getResultLine(line));
  EXPECT_NE(-1, line.Find(L"DN 25  !    44 %")) << line.ToUtf8();
  EXPECT_NE(-1, line.Find(L"  4000 Pa")) << line.ToUtf8();
  EXPECT_NE(-1, line.Find(L"Dreiwege-Mischarmatur")) << line.ToUtf8();
  EXPECT_NE(-1, line.Find(L"Neutrale Armatur")) << line.ToUtf8();
}

// The valve report's order and location text, and the KfW forms by region and network kind.
TEST(HzValveReport, OrderLocationAndKfwForms) {
  auto info = [](const wchar_t* storey, const wchar_t* room) {
    sVentilInfo i;
    i.storeyName = storey;
    i.nameText = room;
    return i;
  };
  const struct {
    sVentilInfo a, b;
  } before[] = {
      {info(L"EG", L"Z"), info(L"OG", L"A")},                     // the storey decides
      {info(L"EG", L"Raum Nr. 1"), info(L"EG", L"Raum Nr. 10")},  // a beginning comes first
      {info(L"", L"Z"), info(L"A", L"A")},                        // an empty storey first
      {info(L"OG", L"A"), info(L"og", L"A")},                     // upper case before lower case
  };
  for (const auto& p : before) {
    EXPECT_TRUE(CompareVentilInfo(p.a, p.b)) << p.a.storeyName.ToUtf8() << " " << p.a.nameText.ToUtf8();
    EXPECT_FALSE(CompareVentilInfo(p.b, p.a));
  }
  EXPECT_FALSE(CompareVentilInfo(info(L"EG", L"A"), info(L"EG", L"A")));
  EXPECT_EQ(CString(L"Fließweg 0\nTeilstrecke 0\nBauteil 0"), GetVentilInfoText(sVentilInfo()));
  CLocalizer* l = CLocalizer::instance();
  const CString region = l->GetMyRegionsToken();
  const struct {
    const wchar_t* region;
    int kind;
    bool offered;
  } kfw[] = {{L"deu", 0, true}, {L"", 0, true}, {L"AUT", 0, false}, {L"DEU", 1, false}, {L"", 1, false}};
  for (const auto& k : kfw) {
    l->changeRegionTo(k.region);
    SetHzNetKind(k.kind);
    EXPECT_EQ(k.offered, IsKfwFormAvailable()) << CStringA(k.region).GetString() << k.kind;
  }
  SetHzNetKind(0);
  l->changeRegionTo(region);
}

// Old binary records and the current records on drawing elements, saved as DXF and read back: the
// controller's 504, 260, 12-, 8- and 16-byte blocks; the control valve's block of exactly 40 bytes
// (39 and 41 not taken); ezdxf reads the valve's record.
class HeatControlValvesInHost : public HeatHostFixture {
 protected:
  CString legacy(const std::vector<unsigned char>& bytes, double x) {
    const CString element = addLine(x);
    vxResbufList record;
    record.AddString(kXdAppName, L"Vexaro");
    record.AddBinary(1004, bytes.data(), static_cast<int>(bytes.size()));
    EXPECT_TRUE(cad->setXData(element, record));
    return element;
  }
};

std::vector<unsigned char> Floats(size_t size, size_t offset, float a, float b, float c) {
  std::vector<unsigned char> bytes(size, 0xAB);
  const float v[3] = {a, b, c};
  std::memcpy(bytes.data() + offset, v, std::min(sizeof v, size - offset));
  return bytes;
}

std::vector<unsigned char> ValveBlock(size_t size) {
  std::vector<unsigned char> bytes(size, 0);
  const double d[4] = {343.15, 318.15, 1.5, 6.3};
  const int32_t i[2] = {0, 7};
  std::memcpy(bytes.data(), d, std::min(sizeof d, size));
  if (size >= 40) std::memcpy(bytes.data() + 32, i, sizeof i);
  return bytes;
}

TEST_F(HeatControlValvesInHost, RecordsAndOldBlocksSurviveSaving) {
  vxFilerTypeArray kinds;
  for (Vexaro::FilerType k : kComponentRecordKinds) kinds.Add(k);
  const CString valveElement = addLine(0.0), controllerElement = addLine(1.0);
  {
    HzDreiwegearmatur v(valveElement);
    v.setDefaults();
    v.controlledSupplyTemperature = 323.15;
    v.controlledReturnTemperature = 303.15;
    v.minAuthority = 0.4;
    v.userKvs = 2.5;
    v.kvsMode = HzRegelarmatur::kBenutzer;
    v.characteristic = 2;
    v.checkMinPressureLoss = 0;
    v.minPressureLoss = 4500;
    v.temperatureMode = 1;
    v.armatur.nId = 44530103;
    v.armatur.nLokal = 1;
    ASSERT_TRUE(v.saveXData(kinds));
    HzDiffDruckregler d(controllerElement);
    d.setDefaults();
    d.setPointUser = 18000;
    d.pDeviation = 900;
    d.kvMaxNeutral = 3.5f;
    d.armatur.nId = 44500102;
    d.armatur.nLokal = 1;
    ASSERT_TRUE(d.saveXData(kinds));
  }
  const struct {
    std::vector<unsigned char> bytes;
    bool taken;
    float setPoint, deviation, kvMax;
  } controllers[] = {
      {Floats(504, 492, 20000, 800, 4), true, 20000, 800, 4},
      {Floats(260, 248, 21000, 700, 3), true, 21000, 700, 3},
      {Floats(12, 0, 22000, 600, 2), true, 22000, 600, 2},
      {Floats(8, 0, 23000, 500, 0), true, 23000, 500, 0},  // members not covered are 0
      {Floats(100, 0, 1, 1, 1), false, -1, 0, 0},
  };
  std::vector<CString> controllerIds;
  for (size_t i = 0; i < std::size(controllers); ++i) controllerIds.push_back(legacy(controllers[i].bytes, 3.0 + i));
  std::vector<unsigned char> sixteen(16, 0);
  const double old = 17500.0;
  std::memcpy(sixteen.data(), &old, sizeof old);
  const CString doubleId = legacy(sixteen, 9.0);
  const CString valveIds[3] = {legacy(ValveBlock(39), 10.0), legacy(ValveBlock(40), 11.0),
                               legacy(ValveBlock(41), 12.0)};
  ASSERT_TRUE(saveAndReopen("regel.dxf"));

  HzDreiwegearmatur v(valveElement);
  ASSERT_TRUE(v.loadXData(kinds));
  EXPECT_EQ(323.15, v.controlledSupplyTemperature);
  EXPECT_EQ(303.15, v.controlledReturnTemperature);
  EXPECT_EQ(0.4, v.minAuthority);
  EXPECT_EQ(2.5, v.userKvs);
  EXPECT_EQ(HzRegelarmatur::kBenutzer, v.kvsMode);
  EXPECT_EQ(2, v.characteristic);
  EXPECT_EQ(0, v.checkMinPressureLoss);
  EXPECT_EQ(4500.0, v.minPressureLoss);
  EXPECT_EQ(1, v.temperatureMode);
  EXPECT_EQ(44530103, v.armatur.nId);
  EXPECT_EQ(1, v.armatur.nLokal);
  HzDiffDruckregler d(controllerElement);
  ASSERT_TRUE(d.loadXData(kinds));
  EXPECT_EQ(18000.0f, d.setPointUser);
  EXPECT_EQ(900.0f, d.pDeviation);
  EXPECT_EQ(3.5f, d.kvMaxNeutral);
  EXPECT_EQ(44500102, d.armatur.nId);
  for (size_t i = 0; i < std::size(controllers); ++i) {
    SCOPED_TRACE(controllers[i].bytes.size());
    HzDiffDruckregler o(controllerIds[i]);
    EXPECT_EQ(controllers[i].taken, o.readLegacyXData());
    EXPECT_EQ(controllers[i].setPoint, o.setPointUser);
    EXPECT_EQ(controllers[i].deviation, o.pDeviation);
    EXPECT_EQ(controllers[i].kvMax, o.kvMaxNeutral);
  }
  HzDiffDruckregler fromDouble(doubleId);
  EXPECT_TRUE(fromDouble.readLegacyXData());
  EXPECT_EQ(17500.0f, fromDouble.setPointUser);
  // Only the 40-byte block is taken: old mode 0 is automatic with the authority check; 1.5 is 0.99.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(39 + i);
    HzDreiwegearmatur o(valveIds[i]);
    EXPECT_EQ(i == 1, o.readLegacyXData());
    EXPECT_EQ(i == 1 ? 343.15 : 0.0, o.controlledSupplyTemperature);
    EXPECT_EQ(i == 1 ? 0.99 : 0.3, o.minAuthority);
    EXPECT_EQ(i == 1 ? 6.3 : 0.0, o.userKvs);
    EXPECT_EQ(HzRegelarmatur::kAutomatisch, o.kvsMode);
    EXPECT_EQ(1, o.checkAuthority);
    EXPECT_EQ(0, o.checkMinPressureLoss);
  }
  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") == 0) {
    const std::string check =
        "/usr/bin/python3 -c \"import sys, ezdxf\n"
        "d = ezdxf.readfile(sys.argv[1])\n"
        "e = d.entitydb[sys.argv[2]]\n"
        "reals = [t.value for t in e.get_xdata('VX_HZ_BT') if t.code == 1040]\n"
        "sys.exit(0 if 323.15 in reals and 4500.0 in reals else 1)\n\" " +
        tempFile("regel.dxf") + " " + std::string(CStringA(valveElement).GetString());
    EXPECT_EQ(0, std::system(check.c_str()));
  }
}

bool Enabled(CWnd& dlg, int id) {
  CWnd* w = dlg.GetDlgItem(id);
  return w && w->IsWindowEnabled();
}

CString Text(CWnd& dlg, int id) {
  CString text;
  if (CWnd* w = dlg.GetDlgItem(id)) w->GetWindowText(text);
  return text;
}

LONG Weight(CWnd& dlg, int id) {
  LOGFONT lf{};
  if (CWnd* w = dlg.GetDlgItem(id))
    if (CFont* f = w->GetFont()) f->GetLogFont(&lf);
  return lf.lfWeight;
}

// A picture of the dialog for review in the temporary folder's "heatnet-pictures", read by PIL.
void Picture(CWnd& dlg, const char* name) {
  const fs::path folder = fs::temp_directory_path() / "heatnet-pictures";
  fs::create_directories(folder);
  const std::string png = (folder / name).string();
  CString why;
  EXPECT_TRUE(AfxSaveWindowPicture(&dlg, CString(png.c_str()), &why)) << why.ToUtf8();
  if (std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") == 0) {
    const std::string check =
        "/usr/bin/python3 -c \"import sys\nfrom PIL import Image\n"
        "a = Image.open(sys.argv[1])\nsys.exit(0 if a.format == 'PNG' and a.size[0] > 300 "
        "else 1)\" " +
        png;
    EXPECT_EQ(0, std::system(check.c_str())) << png;
  }
}

using ControlValveDialogs = HzScriptedDialogTest;

// The neutral controller after a calculation (circuit 20000 Pa): the set point typed equal to the
// automatic one stays automatic (normal font, -1 kept); a typed 22000 becomes the user's (bold);
// "Auslegungsziel" goes back; kv(Max) -2 stores 0; OK lowers the network state to 1.
TEST_F(ControlValveDialogs, ControllerSetPointStaysAutomaticWhenTypedEqual) {
  using D = CHzDiffDruckReglerDlg;
  config.configuration.netState = 2;
  HzDiffDruckregler d(L"");
  d.setDefaults();
  d.setDiffPressureValue(20000);
  d.kvMaxNeutral = 3.0f;
  driver.ExpectDialog(D::IDD)
      .Do([](CWnd& w) {
        EXPECT_EQ(CString(L"20000"), Text(w, D::IDC_SOLLWERT));
        EXPECT_EQ(FW_NORMAL, Weight(w, D::IDC_SOLLWERT));
        EXPECT_TRUE(Enabled(w, D::IDC_WAEHLEN));
        EXPECT_FALSE(Enabled(w, D::IDC_ZURUECKSETZEN));
        Picture(w, "differenzdruckregler.png");
      })
      .SetText(D::IDC_SOLLWERT, L"20000")
      .Press(D::IDC_FEST)
      .Do([](CWnd& w) {
        EXPECT_EQ(FW_NORMAL, Weight(w, D::IDC_SOLLWERT));
        EXPECT_EQ(-1.0f, static_cast<D&>(w).m_setPoint);
      })
      .Press(D::IDC_FEST)
      .Press(IDOK);
  EXPECT_EQ(IDOK, d.showPropertiesDialog(nullptr));
  EXPECT_EQ(0u, driver.Remaining()) << driver.RemainingDescription().GetString();
  EXPECT_EQ(-1.0f, d.setPointUser);
  EXPECT_EQ(1, config.configuration.netState);

  config.configuration.netState = 2;
  d.setDiffPressureValue(20000);
  driver.ExpectDialog(D::IDD)
      .SetText(D::IDC_SOLLWERT, L"22000")
      .Press(D::IDC_FEST)
      .Do([](CWnd& w) {
        EXPECT_EQ(FW_BOLD, Weight(w, D::IDC_SOLLWERT));
        EXPECT_EQ(CString(L"22000"), Text(w, D::IDC_EINSTELLWERT));
      })
      .Press(D::IDC_AUSLEGUNGSZIEL)
      .Do([](CWnd& w) {
        EXPECT_EQ(FW_NORMAL, Weight(w, D::IDC_SOLLWERT));
        EXPECT_EQ(CString(L"20000"), Text(w, D::IDC_SOLLWERT));
      })
      .SetText(D::IDC_SOLLWERT, L"22000")
      .SetText(D::IDC_KVMAX, L"-2")
      .Press(IDOK);
  EXPECT_EQ(IDOK, d.showPropertiesDialog(nullptr));
  EXPECT_EQ(0u, driver.Remaining()) << driver.RemainingDescription().GetString();
  EXPECT_EQ(22000.0f, d.setPointUser);
  EXPECT_EQ(0.0f, d.kvMaxNeutral);
  EXPECT_EQ(1, config.configuration.netState);
}

// With the catalogue: "Zurücksetzen" lets the preselection choose (controller dialog: P deviation
// and kv(Max) from the valve, not editable); the combined dialog keeps them and shows the
// limiter's least pressure difference; the sensor's OK leaves the network state.
TEST_F(ControlValveDialogs, ControllerDialogsWithTheCatalogue) {
  HzTestKatalog katalog;
  katalog.preselect({L"HZ-DDR-050", L"HZ-DDR-DFR", L"HZ-DDG"});
  using D = CHzDiffDruckReglerDlg;
  HzDiffDruckregler d(L"");
  d.setDefaults();
  SetFlow(d.getOwnDruckverlustDaten(), 1.0, 1000, 15);
  d.setDiffPressureValue(12340);
  d.armatur.nId = 44500101;
  d.armatur.nLokal = 1;
  d.pDeviation = 333;
  driver.ExpectDialog(D::IDD)
      .Do([](CWnd& w) {
        EXPECT_EQ(CString(L"15000"), Text(w, D::IDC_SOLLWERT));  // the settable set point
        EXPECT_EQ(CString(L"2.500"), Text(w, D::IDC_KVMAX));
        EXPECT_TRUE(Enabled(w, D::IDC_ZURUECKSETZEN));
        EXPECT_TRUE(static_cast<CEdit*>(w.GetDlgItem(D::IDC_KVMAX))->GetStyle() & ES_READONLY);
      })
      .Press(D::IDC_ZURUECKSETZEN)
      .Do([](CWnd& w) {
        EXPECT_FALSE(Enabled(w, D::IDC_ZURUECKSETZEN));
        EXPECT_EQ(0.0f, static_cast<D&>(w).m_pDeviation);
      })
      .Press(IDOK);
  EXPECT_EQ(IDOK, d.showPropertiesDialog(nullptr));
  EXPECT_EQ(0u, driver.Remaining()) << driver.RemainingDescription().GetString();
  EXPECT_EQ(0, d.armatur.nLokal);
  EXPECT_EQ(44500101, d.armatur.nId);
  EXPECT_EQ(333.0f, d.pDeviation);  // a catalogue valve's values are not taken

  HzDiffDruckregler f(L"");
  f.setDefaults();
  f.setSubType(HzDiffDruckregler::kReglerDFR);
  SetFlow(f.getOwnDruckverlustDaten(), 0.5, 1000, 15);
  f.setDiffPressureValue(9000);
  f.kvMaxNeutral = 1.5f;
  f.armatur.nId = 44540101;
  f.armatur.nLokal = 1;
  driver.ExpectDialog(CHzDiffDruckReglerDFRDlg::IDD)
      .Do([](CWnd& w) {
        EXPECT_EQ(CString(L"20000"), Text(w, D::IDC_MINDESTDRUCK));
        EXPECT_EQ(CString(L"10000"), Text(w, D::IDC_SOLLWERT));
        Picture(w, "differenzdruckregler-dfr.png");
      })
      .Press(D::IDC_ZURUECKSETZEN)
      .Do([](CWnd& w) { EXPECT_FALSE(Enabled(w, D::IDC_ZURUECKSETZEN)); })
      .Press(IDOK);
  config.configuration.netState = 3;
  EXPECT_EQ(IDOK, f.showPropertiesDialog(nullptr));
  EXPECT_EQ(0u, driver.Remaining()) << driver.RemainingDescription().GetString();
  EXPECT_EQ(1, config.configuration.netState);
  EXPECT_EQ(0, f.armatur.nLokal);
  EXPECT_EQ(1.5f, f.kvMaxNeutral);  // kept: the catalogue's kv(Max) is only shown

  HzDiffDruckregler g(L"");
  g.setDefaults();
  g.setSubType(HzDiffDruckregler::kGeber);
  g.getOwnDruckverlustDaten().DN = 20;
  driver.ExpectDialog(CHzDiffDruckGeberDlg::IDD)
      .Do([](CWnd& w) {
        EXPECT_EQ(CString(L"8.000"), Text(w, CHzDiffDruckGeberDlg::IDC_KVS));
        Picture(w, "differenzdruckgeber.png");
      })
      .Press(IDOK);
  config.configuration.netState = 3;
  EXPECT_EQ(IDOK, g.showPropertiesDialog(nullptr));
  EXPECT_EQ(0u, driver.Remaining()) << driver.RemainingDescription().GetString();
  EXPECT_EQ(3, config.configuration.netState);
  EXPECT_EQ(44510102, g.armatur.nId);
}

// The control-valve dialogs: user kvs 0 refused, authority 100 % refused and 1 % taken, unticking
// both checks impossible, a list entry's kvs and DN shown; the counterpart has no data.
TEST_F(ControlValveDialogs, ControlValveDialogsRefuseAndTake) {
  using D = CRegelArmaturDlg;
  for (const auto& [idd, picture] : {std::pair{30087u, "zweiwegearmatur.png"}, {278u, "dreiwegeverteilarmatur.png"}}) {
    SCOPED_TRACE(idd);
    std::unique_ptr<HzRegelarmatur> v;
    if (idd == 30087u) {
      v = std::make_unique<HzZweiwegearmatur>(L"");
    } else {
      v = std::make_unique<HzDreiwegearmatur>(L"");
    }
    v->setDefaults();
    if (idd == 278u) v->setSubType(HzDreiwegearmatur::kVerteiler);
    v->kvsSeries = HzRegelarmatur::standardSeries();
    driver.ExpectDialog(idd)
        .Do([&](CWnd& w) {
          EXPECT_TRUE(Enabled(w, D::IDC_MINDESTAUTORITAET));
          EXPECT_EQ(CString(L"30"), Text(w, D::IDC_AUTORITAET));
          if (idd == 30087u) {
            EXPECT_NE(-1, Text(w, D::IDC_HINWEIS).Find(L"Netz ist noch nicht erfasst."));
          }
          Picture(w, picture);
        })
        .Choose(D::IDC_KVS_AUSWAHL, L"Benutzerdefinierte Vorgabe")
        .SetText(D::IDC_KVS, L"0")
        .Press(IDOK)
        .Answer(IDOK, L"Es muss ein gültiger kv-Wert angegeben werden.")
        .Choose(D::IDC_KVS_AUSWAHL, 2 + 6)  // kvs 6.3 DN 20
        .Do([](CWnd& w) {
          EXPECT_EQ(CString(L"6.30"), Text(w, D::IDC_KVS));
          EXPECT_EQ(CString(L"20"), Text(w, D::IDC_DN));
        })
        .Choose(D::IDC_KVS_AUSWAHL, L"Automatische Auslegung")
        .Uncheck(D::IDC_MINDESTDRUCKVERLUST)
        .Uncheck(D::IDC_MINDESTAUTORITAET)
        .Do([](CWnd& w) {
          EXPECT_EQ(BST_CHECKED, static_cast<CButton*>(w.GetDlgItem(D::IDC_MINDESTDRUCKVERLUST))->GetCheck());
        })
        .Check(D::IDC_MINDESTAUTORITAET)
        .SetText(D::IDC_AUTORITAET, L"100")
        .Press(IDOK)
        .Answer(IDOK, L"Es muss eine gültige Autorität angegeben werden.")
        .SetText(D::IDC_AUTORITAET, L"1")
        .Press(IDOK);
    EXPECT_EQ(IDOK, v->showPropertiesDialog(nullptr));
    EXPECT_EQ(0u, driver.Remaining()) << driver.RemainingDescription().GetString();
    EXPECT_NEAR(0.01, v->minAuthority, 1e-12);
    EXPECT_EQ(HzRegelarmatur::kAutomatisch, v->kvsMode);
  }
  // With the two-way catalogue model chosen its third valve (kvs 1.0, DN 15) is shown.
  HzTestKatalog katalog;
  HzZweiwegearmatur modelled(L"");
  modelled.setDefaults();
  modelled.armatur.nId = 44560101;
  modelled.armatur.nLokal = 1;
  driver.ExpectDialog(30087u)
      .Do([](CWnd& w) { EXPECT_TRUE(Enabled(w, D::IDC_ZURUECKSETZEN)); })
      .Choose(D::IDC_KVS_AUSWAHL, 2 + 2)
      .Do([](CWnd& w) {
        EXPECT_EQ(CString(L"1.00"), Text(w, D::IDC_KVS));
        EXPECT_EQ(CString(L"15"), Text(w, D::IDC_DN));
      })
      .Press(IDOK);
  EXPECT_EQ(IDOK, modelled.showPropertiesDialog(nullptr));
  EXPECT_EQ(0u, driver.Remaining()) << driver.RemainingDescription().GetString();
  EXPECT_EQ(2, modelled.kvsMode);
  EXPECT_EQ(1.0, modelled.userKvs);
  HzDreiwegearmatur counterpart(L"");
  counterpart.setDefaults();
  counterpart.setSubType(HzDreiwegearmatur::kGegenbauteil);
  driver.Answer(IDOK, L"Bauteil hat keine einstellbaren Daten.");
  EXPECT_EQ(2, counterpart.showPropertiesDialog(nullptr));
  EXPECT_EQ(0u, driver.Remaining()) << driver.RemainingDescription().GetString();
}

// The mixing valve of a captured admixture circuit: its design pair 70/50 °C typed as 60/40, the
// change confirmed with "Massenströme beibehalten, Leistungen neu rechnen": the valve keeps 60/40
// and mode 2; the hint names the circuit and the loss and authority at the designed kvs 10
// (2 m³/h: 4000 Pa over 4000 + 7000 Pa primary: 36 %).
TEST_F(ControlValveDialogs, MixingValveTemperatureChangeConfirmed) {
  using D = CRegelArmaturDlg;
  SetHzNetwork(std::make_unique<CHzRodevuze>());
  const bool madePool = ModuleComponentPool() == nullptr;
  if (madePool) RenewModuleComponentPool();
  Circuit c(30501);
  c.valve.setDesignTemperaturePair({343.15, 323.15});
  c.valve.designKvs = 10;
  c.valve.designDn = 25;
  c.valve.setPresetValue(7000, 0);
  SetFlow(c.valve.getOwnDruckverlustDaten(), 2.0, 1000, 25);
  driver.ExpectDialog(30002)
      .Do([](CWnd& w) {
        EXPECT_EQ(CString(L"70"), Text(w, D::IDC_VORLAUF));
        const CString hint = Text(w, D::IDC_HINWEIS);
        EXPECT_NE(-1, hint.Find(L"Beimischschaltung")) << hint.ToUtf8();
        EXPECT_NE(-1, hint.Find(L"Druckverlust: 4000 Pa, Autorität: 36 %")) << hint.ToUtf8();
        Picture(w, "dreiwegearmatur.png");
      })
      .SetText(D::IDC_VORLAUF, L"60")
      .SetText(D::IDC_RUECKLAUF, L"40")
      .Press(IDOK)
      .ExpectDialog(CTemperaturDialog::IDD)
      .Check(CTemperaturDialog::IDC_MODUS2)
      .Press(IDOK)
      .Answer(IDYES, L"Sind Sie sicher?");
  EXPECT_EQ(IDOK, c.valve.showPropertiesDialog(nullptr));
  EXPECT_EQ(0u, driver.Remaining()) << driver.RemainingDescription().GetString();
  EXPECT_NEAR(333.15, c.valve.controlledSupplyTemperature, 1e-9);
  EXPECT_NEAR(313.15, c.valve.controlledReturnTemperature, 1e-9);
  EXPECT_EQ(2, c.valve.getTemperaturModus());
  SetHzNetwork(nullptr);
  if (madePool) DeleteModuleComponentPool();
}

}  // namespace controlvalve_test
