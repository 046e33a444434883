// The catalogue-sized heating valves (shut-off valve, balancing valve, flow regulator, throttle and
// thermostatic valve) against values worked by hand, with the thermostatic presetting rule.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <corebase/vxAttribute.h>
#include <netframework/CurrentReports.h>
#include <netframework/vxNetAnschluss.h>
#include <netframework/vxReportUtil.h>
#include <vdiparts/HzArmaturContainer.h>

#include "HeatHostFixture.h"
#include "HzValveFixtures.h"
#include "TopologyNet.h"
#include "heatnet/HeatModule.h"
#include "heatnet/TypeCodes.h"
#include "heatnet/ValveHydraulics.h"
#include "netmodel/HzAbsperrarmatur.h"
#include "netmodel/HzDrosselarmatur.h"
#include "netmodel/HzDurchflussRegler.h"
#include "netmodel/HzHeizkoerper.h"
#include "netmodel/HzStrangarmatur.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace katalogarmatur_test {

namespace fs = std::filesystem;

using Katalog = HzTestKatalog;
using Reports = HzTestReports;
using ::SetFlow;

// A body of seven settings, kv 0.15 0.3 0.45 0.6 0.8 1.0 1.3.
std::string SevenStepBody() {
  std::string points;
  const char* kvs[] = {"0.15", "0.3", "0.45", "0.6", "0.8", "1", "1.3"};
  for (int i = 0; i < 7; ++i)
    points += "P = \"" + std::to_string(i + 1) + ":" + kvs[i] + ":0:" + std::to_string(i + 1) + "\"; ";
  return "ARMATUREN { MODELL { KATALOG = \"THKV-7\"; TYP = \"Unterteil\"; HERSTELLER = \"Test\"; VENTILTYP = "
         "\"4446\"; ARMATUR { ID = \"1\"; DN = \"15\"; XP = \"2\"; KVKURVE { " +
         points + "} } } }";
}

// The radiator of 1000 W at 70/50 °C passes 43.01 kg/h, V = 43.01 / 977.76 = 0.04399 m³/h; at least
// 1000 Pa over its valve allow at most kv V / sqrt(1000 / 1e5 × 1000 / 977.76) = 0.4350. Setting
// 0.45 throttles (0.04399 / 0.45)² × 977.76 × 100 = 934.5 Pa, below the 1000 Pa; 0.3 throttles
// 2102 Pa. The radiator's valve and a thermostatic throttle valve are both preset to 0.3.
TEST(HzCatalogueValves, ThermostaticPresetKeepsTheLeastPressureDifference) {
  HzKonfigurationScope config;
  config.configuration.thkvMode = 0;
  config.configuration.thkvDpMin = 1000;
  config.configuration.thkvAuthorityMin = 0.3;
  config.configuration.valveSettingMode = 1;
  config.configuration.balanceAfterCalculation = 1;
  Katalog katalog({{"Thermostatventile.txt", SevenStepBody()}});
  katalog.preselect({L"THKV-7"});
  const double rho = 977.76, V = 43.01 / rho;
  const double loss03 = (V / 0.3) * (V / 0.3) * rho * 100.0;
  EXPECT_NEAR(loss03, 2102.0, 1.0);

  HzHeizkoerper radiator(L"");
  radiator.dimension.DN = 15;
  SetFlow(radiator.getOwnDruckverlustDaten(), V, rho);
  radiator.setPresetValue(100.0, 0);  // the authority asks 0.3 / 0.7 × 100 Pa: less than 1000 Pa
  ASSERT_TRUE(radiator.designValves());
  EXPECT_NEAR(radiator.kvThermostatic, 0.3, 1e-6);
  EXPECT_GE(CalcPressureLossFromKv(V, radiator.kvThermostatic, rho), 1000.0);

  HzDrosselarmatur valve(L"");
  valve.setDefaults();
  valve.setSubType(HzDrosselarmatur::kThermostatventil);
  SetFlow(valve.getOwnDruckverlustDaten(), V, rho);
  valve.setPresetValue(100.0, 0);
  ASSERT_TRUE(valve.checkArrangement());
  EXPECT_NEAR(valve.kvIst, 0.3, 1e-6);
  valve.prepareCalculation(nullptr);
  EXPECT_NEAR(valve.getOwnDruckverlustDaten().settingLoss, loss03, 0.5);
  CString setting;
  valve.getSettingText(setting);
  EXPECT_EQ(setting, CString(L"2"));
}

// A throttle valve in a bypass section (kind 3, not the circuit's bypass valve) with kv(Soll) 2.0:
// a valve opening to kv 1.2 throttles far more than needed (1.2 × 1.5 = 1.8 < 2.0) and the report
// names the valve's largest kv 1.2, not its setting's; one opening to 1.4 does not (2.1).
TEST(HzCatalogueValves, ThrottleValveInABypassThrottlesFarMore) {
  HzKonfigurationScope config;
  auto valves = [](const char* largest) {
    return std::string(
               "ARMATUREN { MODELL { KATALOG = \"DR\"; TYP = \"Drossel\"; VENTILTYP = \"4448\"; ARMATUR "
               "{ ID = \"1\"; DN = \"15\"; EINSTELLKURVE { P = \"1:0.3:0:1\"; P = \"2:0.6:0:2\"; P = "
               "\"3:") +
           largest + ":0:3\"; } } } }";
  };
  struct Case {
    const char* largest;
    bool reported;
  } cases[] = {{"1.2", true}, {"1.4", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.largest);
    Reports reports;
    Katalog katalog({{"Drosselarmaturen.txt", valves(c.largest)}});
    katalog.preselect({L"DR"});
    vxNetTeilstrecke bypass;
    bypass.setKind(3);
    HzDrosselarmatur valve(L"");
    valve.setDefaults();
    valve.setTeilstrecke(&bypass);
    SetFlow(valve.getOwnDruckverlustDaten(), 0.5, 977.8);
    ASSERT_TRUE(valve.isBypassThrottleCase());
    ASSERT_TRUE(valve.checkArrangement());
    valve.kvSoll = 2.0;
    valve.selectArmatur();
    const std::string texts = reports.texts();
    EXPECT_EQ(c.reported, texts.find("drosselt wesentlich mehr") != std::string::npos) << texts;
    if (c.reported) {
      EXPECT_NE(texts.find("kv(Max) = 1.200 m³/h"), std::string::npos) << texts;
    }
    valve.setTeilstrecke(nullptr);
  }
}

// 0.5 m³/h at 60 °C (983.2 kg/m³) throttling 8000 Pa: kv 0.5 × sqrt(1e5 / 8000 × 0.9832) = 1.753.
// The shipped balancing valves: DN 15 ends at kv 1.6, DN 20 steps 7 and 8 give 2.153 and 3.2.
TEST(HzCatalogueValves, BalancingValveKvSollAndSetting) {
  HzKonfigurationScope config;
  Reports reports;
  Katalog katalog;
  katalog.preselect({L"HZ-STRV"});
  HzStrangarmatur valve(L"");
  SetFlow(valve.getOwnDruckverlustDaten(), 0.5, 983.2);
  valve.setDesignPressureDifference(8000.0);
  EXPECT_NEAR(valve.kvSoll, 1.753, 5e-4);
  config.configuration.balancingInProgress = 1;
  ASSERT_TRUE(valve.checkArrangement());
  EXPECT_EQ(valve.armatur.nDN, 20);
  EXPECT_NEAR(valve.kvIst, 2.153, 1e-6);
  // kv(Soll) lies in DN 20's range: the record throttles the 8000 Pa.
  valve.prepareCalculation(nullptr);
  EXPECT_NEAR(valve.getOwnDruckverlustDaten().settingLoss, 8000.0, 1.0);
  CString line;
  ASSERT_TRUE(valve.getResultLine(line));
  EXPECT_NE(line.Find(L" 1.753 "), -1) << CStringA(line).GetString();
  EXPECT_NE(line.Find(L" 2.153 "), -1) << CStringA(line).GetString();
  EXPECT_NE(line.Find(L"Strangregulierventil Heizung DN 20"), -1) << CStringA(line).GetString();
  valve.selectArmatur();
  EXPECT_EQ(reports.texts(), "");
  // Valves left open: the most open step (kv 3.2), not the most closed one.
  config.configuration.valveSettingMode = 0;
  ASSERT_TRUE(valve.checkArrangement());
  EXPECT_EQ(valve.armatur.nEinstellung, 7);
  EXPECT_NEAR(valve.kvIst, 3.2, 1e-6);
  // Without a preselection: the report says so.
  config.configuration.valveSettingMode = 1;
  katalog.preselect({});
  ASSERT_TRUE(valve.checkArrangement());
  valve.selectArmatur();
  EXPECT_NE(reports.texts().find("In der Ventilvorauswahl sind keine passenden Ventile"), std::string::npos)
      << reports.texts();
  // Only its own code is taken from a selection.
  ArmaturSelection other{AT_THKV, L"44480101"}, own{AT_VARIABLER_WIDERSTAND, L"44480101"};
  EXPECT_FALSE(valve.takeArmaturSelection(&other));
  EXPECT_TRUE(valve.takeArmaturSelection(&own));
  EXPECT_EQ(valve.armatur.nLokal, 1);
}

// The worst riser's balancing valve fully open: DN 15 of the shipped series opens to kv 1.6; at 0.5
// m³/h (983.2 kg/m³) it loses (0.5 / 1.6)² × 98320 = 9601.6 Pa, and that is what it is given to
// throttle, so its kv(Soll) is 1.6 up to rounding: reached by its most open step, no report.
TEST(HzCatalogueValves, BalancingValveFullyOpenAtItsRequiredKv) {
  HzKonfigurationScope config;
  Reports reports;
  Katalog katalog;
  katalog.preselect({L"HZ-STRV"});
  config.configuration.balancingInProgress = 1;
  for (const double share : {1.0 - 1e-7, 1.0, 1.0 + 1e-7}) {
    SCOPED_TRACE(share);
    HzStrangarmatur valve(L"");
    SetFlow(valve.getOwnDruckverlustDaten(), 0.5, 983.2);
    valve.setDesignPressureDifference((0.5 / 1.6) * (0.5 / 1.6) * 98320.0 * share);
    EXPECT_NEAR(valve.kvSoll, 1.6, 1e-5);
    ASSERT_TRUE(valve.checkArrangement());
    EXPECT_EQ(valve.armatur.nDN, 15);
    EXPECT_NEAR(valve.kvIst, 1.6, 1e-6);
    valve.selectArmatur();
    EXPECT_EQ(reports.texts().find("kann nicht erreicht werden"), std::string::npos) << reports.texts();
    CString line;
    ASSERT_TRUE(valve.getResultLine(line));
    EXPECT_EQ(line.Find(L"!"), -1) << CStringA(line).GetString();
  }
}

// A flow regulator at 0.3 m³/h (1000 kg/m³): DN 15 step 4 holds 0.3; its least 150 hPa give
// kv 0.3 × sqrt(1e5 / 15000) = 0.775. Below the smallest set flow 0.1 × 1.1 reports.
TEST(HzCatalogueValves, FlowRegulatorSearchAndChecks) {
  HzKonfigurationScope config;
  Reports reports;
  Katalog katalog;
  katalog.preselect({L"HZ-DFR"});
  HzDurchflussRegler regulator(L"");
  regulator.setDefaults();
  SetFlow(regulator.getOwnDruckverlustDaten(), 0.3, 1000.0);
  ASSERT_TRUE(regulator.checkArrangement());
  EXPECT_EQ(regulator.armatur.nDN, 15);
  EXPECT_EQ(regulator.armatur.nEinstellung, 3);
  EXPECT_NEAR(regulator.kvIst, 0.775, 5e-4);
  CString line;
  regulator.prepareCalculation(nullptr);
  ASSERT_TRUE(regulator.getResultLine(line));
  EXPECT_NE(line.Find(L" 0.100... 0.600 "), -1) << CStringA(line).GetString();
  EXPECT_NE(line.Find(L"15000 Pa"), -1) << CStringA(line).GetString();
  regulator.selectArmatur();
  EXPECT_EQ(reports.texts(), "");
  SetFlow(regulator.getOwnDruckverlustDaten(), 0.08, 1000.0);
  ASSERT_TRUE(regulator.checkArrangement());
  regulator.selectArmatur();
  EXPECT_NE(reports.texts().find("Unterschreitung kleinster Einstellwert"), std::string::npos) << reports.texts();
  // A flow of 0: no search, the report of a valve not found.
  {
    Reports none;
    SetFlow(regulator.getOwnDruckverlustDaten(), 0.0, 1000.0);
    ASSERT_TRUE(regulator.checkArrangement());
    EXPECT_EQ(regulator.armatur.nId, 0);
    regulator.selectArmatur();
    EXPECT_NE(none.texts().find("Es konnte keine passende Armatur gefunden werden."), std::string::npos)
        << none.texts();
  }
  // Each kind takes its own code only.
  ArmaturSelection plain{AT_DURCHFLUSSREGLER, L"44520101"}, six{AT_SECHSWEGEVENTIL_DFR, L"44600102"};
  EXPECT_FALSE(regulator.takeArmaturSelection(&six));
  EXPECT_TRUE(regulator.takeArmaturSelection(&plain));
  HzDurchflussRegler sixWay(L"");
  sixWay.setDefaults();
  sixWay.setSubType(HzDurchflussRegler::kSechswegeventil);
  EXPECT_FALSE(sixWay.takeArmaturSelection(&plain));
  EXPECT_TRUE(sixWay.takeArmaturSelection(&six));
}

// The six-way valve with regulator of kvs 4.0 and kv(Ist) 3.0 sets its supply section to
// sqrt(1 / (1/16 + 1/9)) = 2.4; at 0.5 m³/h and 1000 kg/m³ that throttles (0.5 / 2.4)² × 1e5 =
// 4340.3 Pa, which its label shows. Without catalogue valve an additional kv 2.5 alone gives
// (0.5 / 2.5)² × 1e5 = 4000 Pa. Its result line shows the range of its regulator part.
TEST(HzCatalogueValves, SixWayValveWithRegulatorSupplySection) {
  HzKonfigurationScope config;
  Reports reports;
  Katalog katalog;
  katalog.preselect({L"HZ-6WV-DFR"});
  HzDurchflussRegler six(L"");
  six.setDefaults();
  six.setSubType(HzDurchflussRegler::kSechswegeventil);
  HzBauteilFrame neighbour(L"N", HZ_ROHR);
  for (int i = 0; i < 2; ++i) six.addAnschluss(new vxNetAnschluss);
  neighbour.addAnschluss(new vxNetAnschluss);
  topotest::Net::join(&six, &neighbour);
  vxNetTeilstrecke supply;
  supply.setMediumSide(1);
  neighbour.setTeilstrecke(&supply);
  SetFlow(six.getDruckverlustDaten(&supply), 0.5, 1000.0, 20);
  six.armatur.nId = 44600102;
  six.armatur.nDN = 20;
  six.armatur.nEinstellung = 2;
  six.kvIst = 3.0;
  six.prepareCalculation(nullptr);
  EXPECT_NEAR(six.getDruckverlustDaten(&supply).settingLoss, 4340.3, 0.5);
  EXPECT_NEAR(six.designMassFlow[HzNetKindIndex()], 500.0, 0.01);
  vxAttribute label;
  label.key = MakeNetKindKey(L"VX_HT_PRESSURE_DIFFERENCE");
  ASSERT_TRUE(six.fillLabelAttribute(label));
  EXPECT_NEAR(label.dblValue, 4340.3, 0.5);
  CString line;
  ASSERT_TRUE(six.getResultLine(line));
  EXPECT_NE(line.Find(L" 0.200... 1.000 "), -1) << CStringA(line).GetString();
  EXPECT_EQ(line.Find(L"ohne Herstellerangabe"), -1) << CStringA(line).GetString();
  six.armatur.clear();
  six.kvIst = 0.0;
  six.additionalKv = 2.5;
  six.prepareCalculation(nullptr);
  EXPECT_NEAR(six.getDruckverlustDaten(&supply).kvLoss, 4000.0, 0.5);
  EXPECT_NEAR(six.getDruckverlustDaten(&supply).settingLoss, 0.0, 1e-9);
  // Its preselection is counted by its own code: 4460 is there, so the valve was not found.
  six.selectArmatur();
  EXPECT_NE(reports.texts().find("Es konnte keine passende Armatur gefunden werden."), std::string::npos)
      << reports.texts();
  neighbour.setTeilstrecke(nullptr);
}

// Size variants kvs 4 (DN 15) and 8.5 (DN 20) at 0.5 kg/s and 977.8 kg/m³ (1.841 m³/h): DN 15
// loses 1000 × (1.841 / 4)² = 212 hPa, DN 20 47 hPa ≤ 100: DN 20, kv 8.5.
TEST(HzCatalogueValves, ShutOffValveTecVariantByTheHundredHectopascalRule) {
  HzKonfigurationScope config;
  Reports reports;
  Katalog katalog({{"Leer.txt", "ARMATUREN { }"}});
  HzAbsperrarmatur valve(L"");
  valve.tecArmatur.setKvsFromEntry(L"15:4");
  valve.tecArmatur.setKvsFromEntry(L"20:8.5");
  valve.tecArmatur.setKvsFromEntry(L"x:7");  // no DN: ignored
  valve.tecArmatur.setKvsFromEntry(L"-25:7");
  ASSERT_EQ(valve.tecArmatur.getCount(), 2);
  vxNetTeilstrecke section;
  HzFlux::HzPartialFlux part;
  part.massFlowGlz = 0.5;
  section.getFlux().addPartialFlux(part);
  valve.setTeilstrecke(&section);
  valve.connectionDimensions[0].DN = valve.connectionDimensions[1].DN = 15;
  SetFlow(valve.getDruckverlustDaten(&section), 1.841, 977.8, 25);
  EXPECT_NEAR(1000.0 * std::pow(1.841 / 4.0, 2), 212.0, 0.5);
  const CArmatur* v = valve.findTecVariant(25);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->m_nDN, 20);
  EXPECT_EQ(valve.findTecVariant(15)->m_nDN, 15);  // the variant of the DN itself
  valve.prepareCalculation(&section);
  EXPECT_EQ(valve.pressureLossMode, 1);
  EXPECT_DOUBLE_EQ(valve.kv, 8.5);
  // The dimension text names the variant's DN.
  CString text;
  EXPECT_EQ(valve.getDimensionText(text), 20);
  EXPECT_EQ(text, CString(L"DN 20"));
  // A valve without variants keeps the entered zeta.
  HzAbsperrarmatur plain(L"");
  plain.setTeilstrecke(&section);
  SetFlow(plain.getDruckverlustDaten(&section), 1.841, 977.8, 25);
  plain.zeta = 2.5;
  plain.prepareCalculation(&section);
  EXPECT_EQ(plain.pressureLossMode, 0);
  EXPECT_DOUBLE_EQ(plain.zeta, 2.5);
  EXPECT_GT(plain.getDruckverlustDaten(&section).componentZetaLoss, 0.0f);
  valve.setTeilstrecke(nullptr);
  plain.setTeilstrecke(nullptr);
}

// The size check: a section of DN 100 and the series' largest valve DN 65 is reported (100 ×
// 0.7126 rounds to 71), DN 80 is not; a given nominal size is never checked.
TEST(HzCatalogueValves, ShutOffValveLargestOfItsSeries) {
  HzKonfigurationScope config;
  Katalog katalog({{"Absperrarmaturen_Heizung.txt",
                    "ARMATUREN { MODELL { KATALOG = \"KH\"; TYP = \"Kugelhahn\"; VENTILTYP = \"4445\"; "
                    "ARMATUR { ID = \"1\"; DN = \"50\"; KVS = \"100\"; } ARMATUR { ID = \"2\"; DN = \"65\"; KVS = "
                    "\"170\"; } } MODELL { KATALOG = \"KH0\"; TYP = \"Ohne kvs\"; VENTILTYP = \"4445\"; ARMATUR { ID = "
                    "\"3\"; DN = \"15\"; } } }"}});
  katalog.preselect({L"KH"});
  struct Case {
    int sectionDn;
    int given;
    bool reported;
  } cases[] = {{100, 0, true}, {80, 0, false}, {100, 65, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.sectionDn);
    Reports reports;
    HzAbsperrarmatur valve(L"");
    SetFlow(valve.getOwnDruckverlustDaten(), 5.0, 977.8, k.sectionDn);
    valve.setGivenNennweite(static_cast<uint16_t>(k.given));
    valve.armatur.nId = 2;
    valve.armatur.nLokal = 1;
    ASSERT_TRUE(valve.checkArrangement());
    EXPECT_EQ(valve.getNennweite(nullptr), 65);
    EXPECT_DOUBLE_EQ(valve.kv, 170.0);
    valve.selectArmatur();
    EXPECT_EQ(k.reported, reports.texts().find("Fehlerhafte Baugrößenauswahl") != std::string::npos) << reports.texts();
  }
  // A valve the catalogue no longer knows gives way to the fixed resistance; one without kvs warns.
  Reports reports;
  HzAbsperrarmatur valve(L"");
  SetFlow(valve.getOwnDruckverlustDaten(), 1.0, 977.8, 50);
  valve.armatur.nId = 999;
  valve.armatur.nLokal = 1;
  ASSERT_TRUE(valve.checkArrangement());
  EXPECT_EQ(valve.armatur.nId, 1);
  EXPECT_EQ(valve.armatur.nLokal, 0);
  valve.armatur.nId = 3;
  valve.armatur.nLokal = 1;
  ASSERT_TRUE(valve.checkArrangement());
  valve.selectArmatur();
  EXPECT_NE(reports.texts().find("Fehlender Kvs-Wert"), std::string::npos) << reports.texts();
}

// The old record: loss mode (int32), zeta and kv (doubles) in 20 bytes; a shorter record leaves the
// members it does not cover 0, a longer one is not taken.
TEST(HzCatalogueValves, ShutOffValveLegacyRecordBySize) {
  unsigned char full[24] = {};
  const int32_t mode = 1;
  const double zeta = 2.5, kv = 6.3;
  std::memcpy(full, &mode, 4);
  std::memcpy(full + 4, &zeta, 8);
  std::memcpy(full + 12, &kv, 8);
  struct Case {
    size_t size;
    bool read;
    int32_t mode;
    double zeta, kv;
  } cases[] = {{20, true, 1, 2.5, 6.3},
               {12, true, 1, 2.5, 0.0},
               {4, true, 1, 0.0, 0.0},
               {0, true, 0, 0.0, 0.0},
               {24, false, 0, 4.0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    HzAbsperrarmatur valve(L"");
    EXPECT_EQ(valve.readLegacyBytes(full, c.size), c.read);
    EXPECT_EQ(valve.pressureLossMode, c.mode);
    EXPECT_DOUBLE_EQ(valve.zeta, c.zeta);
    EXPECT_DOUBLE_EQ(valve.kv, c.kv);
  }
}

}  // namespace katalogarmatur_test
