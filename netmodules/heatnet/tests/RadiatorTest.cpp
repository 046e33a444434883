// The radiator: defaults, technical data, partial flow, design values, the valve design worked by
// hand with a small catalogue, the single-pipe share check, the record layouts as byte fixtures
// and the records saved to DXF and read by ezdxf.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <afx/collections.h>
#include <netframework/CurrentReports.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetTecManager.h>
#include <afx/path.h>
#include <netframework/vxReportUtil.h>
#include <netframework/TextHelpers.h>
#include <netframework/LabelInfo.h>
#include <netcommon/StListe.h>
#include <corebase/vxAttribute.h>
#include <vdiparts/HzArmaturContainer.h>

#include "HzValveFixtures.h"
#include "HzWater.h"
#include "ShellOutput.h"
#include "HeatHostFixture.h"
#include "heatnet/HzValveLimits.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzMediumManager.h"
#include "netmodel/HzHeizkoerper.h"
#include "netmodel/HzHeizkoerperDlg.h"
#include <vdiparts/PumpenDialog.h>
#include <map>
#include "netmodel/HzSpreizungDlg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include <draw2d/CairoBackend.h>
#include <afx/ui/driver.h>
#include <afxwin.h>

namespace fs = std::filesystem;

namespace radiator_test {

// Water at 70/55 °C as the worked examples take it.
constexpr double kRho = 977.8;

// The pressure-loss record of a radiator carrying V m³/h through 1 cm².
void SetFlow(HzHeizkoerper& r, double V) {
  CHzDruckverlustDaten& d = r.getOwnDruckverlustDaten();
  d.density = static_cast<float>(kRho);
  d.crossSection = 1e-4f;
  d.velocity = static_cast<float>(V / 3600.0 / 1e-4);
}

// A small catalogue of the worked examples in a folder of its own: a thermostatic body DN 15 of kv
// 0.05 0.09 0.15 0.22 0.34 0.50 at settings 1 to 6 (its DN 20 of 0.08 and 0.75) and one of 0.10 0.18
// 0.25, return fittings opening to kv 1.5 and 0.5,
// single-pipe fittings of shares 31 % and 33 % at a very large radiator kv. The container is
// emptied again afterwards.
class CatalogueScope {
 public:
  // Without `thermostatic` the catalogue holds no thermostatic bodies.
  explicit CatalogueScope(bool thermostatic = true) {
    dir = fs::path(::testing::TempDir()) / ("hzradiator_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto valve = [](int id, const char* curve, const std::string& points, const std::string& more = std::string()) {
      return "ARMATUR { ID = \"" + std::to_string(id) + "\"; DN = \"15\"; TMAX = \"110\"; " + more + curve + " { " +
             points + " } } ";
    };
    auto model = [](const char* id, int typ, const std::string& valves) {
      return "MODELL { KATALOG = \"" + std::string(id) + "\"; TYP = \"" + id +
             "\"; HERSTELLER = \"Test\"; VENTILTYP = \"" + std::to_string(typ) + "\"; " + valves + "} ";
    };
    if (!thermostatic)
      std::ofstream(dir / "Thermostatventile.txt") << "ARMATUREN { }";
    else
      std::ofstream(dir / "Thermostatventile.txt")
          << "ARMATUREN { "
          << model("T6", 4446,
                   valve(1, "KVKURVE",
                         "P = \"1:0.05:0:1\"; P = \"2:0.09:0:2\"; P = \"3:0.15:0:3\"; P = \"4:0.22:0:4\"; "
                         "P = \"5:0.34:0:5\"; P = \"6:0.5:0:6\";") +
                       "ARMATUR { ID = \"3\"; DN = \"20\"; TMAX = \"110\"; KVKURVE { P = \"1:0.08:0:1\"; "
                       "P = \"2:0.75:0:2\"; } } ")
          << model("T3", 4446, valve(2, "KVKURVE", "P = \"1:0.1:0:1\"; P = \"2:0.18:0:2\"; P = \"3:0.25:0:3\";"))
          << "}";
    std::ofstream(dir / "Ruecklaufverschraubungen.txt")
        << "ARMATUREN { "
        << model("R15", 4447,
                 valve(11, "EINSTELLKURVE", "P = \"1:0.3:0:1\"; P = \"2:0.8:0:2\"; P = \"3:1.5:0:3\";",
                       "ARTIKELNR = \"RLV-4711\"; "))
        << model("R05", 4447, valve(12, "EINSTELLKURVE", "P = \"1:0.2:0:1\"; P = \"2:0.5:0:2\";")) << "}";
    std::ofstream(dir / "Einrohrverschraubungen.txt")
        << "ARMATUREN { " << model("E31", 4457, valve(21, "EAVKURVE", "P = \"1:0.69:0.31:0:0\";"))
        << model("E33", 4457, valve(22, "EAVKURVE", "P = \"1:0.67:0.33:0:0\";")) << "}";
    HzArmaturContainer::instance().loadKatalog(CString(dir.string().c_str()));
  }
  ~CatalogueScope() {
    HzArmaturContainer::instance().removeAll();
    HzArmaturContainer::instance().removeKatalog();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void preselect(std::initializer_list<const wchar_t*> ids) {
    HzArmaturContainer::instance().removeAll();
    for (const wchar_t* id : ids) {
      auto* stored = new vxVDIArmaturen::vxArmaturenModell;
      stored->setKatalogId(id);
      HzArmaturContainer::instance().addGlobal(stored);
    }
  }
  fs::path dir;
};

class ReportsScope {
 public:
  vxReportUtil reports;

 private:
  vxReportListScope m_current{reports};  // the list as the current one while the object lives
};

// The configuration of the worked examples: balancing at the thermostatic valve, mode 0, least
// loss 5000 Pa, least authority 0.3, presetting and balancing on.
struct WorkedConfig : HzKonfigurationScope {
  WorkedConfig() {
    configuration.thkvMode = 0;
    configuration.thkvDpMin = 5000;
    configuration.thkvAuthorityMin = 0.3;
    configuration.valveSettingMode = 1;
    configuration.balanceAfterCalculation = 1;
    configuration.rlvOpen = 0;
    configuration.searchCombination = 0;
  }
};

TEST(HeatRadiator, FactoryDefaultsAndTechnicalData) {
  std::unique_ptr<vxNetBauteil> made(CreateBauteilByType(GetBauteilFactoryMap(), HZ_HEIZKOERPER, L"AB"));
  auto* r = dynamic_cast<HzHeizkoerper*>(made.get());
  ASSERT_NE(r, nullptr);
  for (const HkDesignValues* d : {&r->designHeating, &r->designCooling}) {
    EXPECT_EQ(d->zeta, 2.5);
    EXPECT_EQ(d->flowFlags, 2);
    EXPECT_EQ(d->valveMode, 2);
    EXPECT_EQ(d->singlePipeShare, 0.35);
  }
  EXPECT_EQ(r->authority, -1.0);
  EXPECT_EQ(r->getThermostaticValve().nEinstellung, -1);
  EXPECT_EQ(r->getLabelElementKey(), L"VX_HT_RADIATOR");
  EXPECT_TRUE(HzHeizkoerper::isValveRadiatorCode(L"MN"));
  EXPECT_TRUE(HzHeizkoerper::isValveRadiatorCode(L"FEx"));
  EXPECT_FALSE(HzHeizkoerper::isValveRadiatorCode(L"AB"));
  EXPECT_FALSE(HzHeizkoerper::isValveRadiatorCode(L"M"));  // one letter
  EXPECT_EQ(HzHeizkoerper::GetDefaultMeanTemperature(), 323.15);
  SetHzNetKind(1);
  EXPECT_EQ(HzHeizkoerper::GetDefaultMeanTemperature(), 283.15);
  EXPECT_EQ(r->getLabelElementKey(), L"VX_CO_RADIATOR");
  SetHzNetKind(0);

  HkRadiatorData room;
  EXPECT_EQ(room.getRoomText(), L"");
  room.roomName = L"Bad";
  EXPECT_EQ(room.getRoomText(), L"Bad");
  room.roomNumber = L"1.04";
  EXPECT_EQ(room.getRoomText(), L"Raum Nr. 1.04\nBad");
  room.roomName.Empty();
  EXPECT_EQ(room.getRoomText(), L"Raum Nr. 1.04");
}

// The body's loss and kv by hand: zeta 2.5 at 0.8 m/s in 977.8 kg/m³: 2.5 × 0.64 × 977.8 / 2 =
// 782.24 Pa; V = 0.8 × 1e-4 × 3600 = 0.288 m³/h, kv = 0.288 × √(1e5 / 782.24 × 0.9778) = 3.220.
TEST(HeatRadiator, BodyLossKvAndPartialFlow) {
  HzHeizkoerper r(L"A");
  SetFlow(r, 0.288);
  EXPECT_NEAR(r.getPressureLoss(), 782.24, 0.05);
  EXPECT_NEAR(r.getKv(), 3.2200, 2e-4);
  r.designHeating.flowFlags |= HkDesignValues::kGivenLoss;
  r.designHeating.givenPressureLoss = 800;
  EXPECT_EQ(r.getPressureLoss(), 800.0);
  r.designHeating.givenPressureLoss = 0;
  EXPECT_EQ(r.getKv(), 0.0);  // no loss, no kv

  // 72 kg/h at share 0.35: the loop carries 0.02 / 0.35 kg/s.
  r.designHeating.massFlow = 72;
  r.designHeating.heatRate = -5;
  r.designHeating.singlePipe = true;
  HzFlux::HzPartialFlux part;
  r.setConsumerKind(0);
  ASSERT_TRUE(r.getPartialFlux(part));
  EXPECT_NEAR(part.maxMassFlow, 0.02 / 0.35, 1e-12);
  EXPECT_EQ(part.heatFlow100, 0.0);
  EXPECT_EQ(part.consumerCount, 1);
}

// A loop of radiators in series carries 0.05 kg/s (180 kg/h): a radiator in plain series passes
// all of it, 180 kg/h; one on a single-pipe fitting with share 0.35 its share, 0.05 × 0.35 × 3600
// = 63 kg/h, and its partial flow gives the loop's 0.05 kg/s back. The same flow again changes
// nothing; no flow is refused.
TEST(HeatRadiator, SeriesLoopFlowPassesEachRadiator) {
  HzHeizkoerper plain(L"A"), single(L"B");
  single.designHeating.singlePipe = true;
  single.designHeating.singlePipeShare = 0.35;
  for (HzHeizkoerper* r : {&plain, &single}) {
    r->setConsumerKind(0);
    r->designHeating.heatRate = 1000;
    r->designHeating.massFlow = 0;
  }
  EXPECT_TRUE(plain.applySeriesLoopFlow(0.05));
  EXPECT_TRUE(single.applySeriesLoopFlow(0.05));
  EXPECT_NEAR(plain.designHeating.massFlow, 180.0, 1e-9);
  EXPECT_NEAR(single.designHeating.massFlow, 63.0, 1e-9);
  HzFlux::HzPartialFlux part;
  ASSERT_TRUE(single.getPartialFlux(part));
  EXPECT_NEAR(part.massFlow100, 0.05, 1e-12);
  EXPECT_EQ(part.heatFlow100, 1000.0);
  EXPECT_FALSE(plain.applySeriesLoopFlow(0.05));
  EXPECT_FALSE(plain.applySeriesLoopFlow(0.0));
  EXPECT_NEAR(plain.designHeating.massFlow, 180.0, 1e-9);
}

TEST(HeatRadiator, TechnicalDataTagsOnBothRecords) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("hzradtec_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "radiator.tec";
  std::ofstream(file, std::ios::binary) << "#NUM 1\r\n#BEZ HK\r\n#TYP HK\r\n#BLK HK_A*\r\n#DPP 800\r\n#WAI 4.5\r\n"
                                           "#END\r\n#NUM 2\r\n#BEZ HK\r\n#TYP HK\r\n#BLK HK_B*\r\n#DPP 800\r\n"
                                           "#ZTA 4\r\n#END\r\n";
  vxNetTecFile tec(L"radiator", AfxWindowsPath(file.string()), [](const CString&) { return 209; });
  ASSERT_TRUE(tec.readFile());
  ASSERT_EQ(tec.getTecDataCount(), 2);
  HzHeizkoerper r(L"A");
  r.setTecData(tec.getTecData(0));
  for (const HkDesignValues* d : {&r.designHeating, &r.designCooling}) {
    EXPECT_EQ(d->givenPressureLoss, 800.0);
    EXPECT_EQ(d->waterVolume, 4.5);
    EXPECT_EQ(d->flowFlags & HkDesignValues::kGivenLoss, HkDesignValues::kGivenLoss);
  }
  r.setTecData(tec.getTecData(1));  // a later #ZTA clears the given-loss bit again
  EXPECT_EQ(r.designCooling.zeta, 4.0);
  EXPECT_EQ(r.designCooling.flowFlags & HkDesignValues::kGivenLoss, 0);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// 1000 W at 70/55 °C: ṁ = 1000 / (4185.9 × 15) × 3600 = 57.34 kg/h; 86 kg/h over 20 K from 70 °C:
// 86 / 3600 × 4186 × 20 = 1999 W.
TEST(HeatRadiator, DesignValuesByTemperatureMode) {
  ASSERT_TRUE(LoadHzWater());
  struct Case {
    int mode, flags;
    double heat, mass;
    double supply, ret;
    bool changed;
    double wantHeat, wantMass;
  } cases[] = {
      {1, 2, 1000, 0, 343.15, 328.15, true, 1000, 57.34}, {0, 4, 1000, 0, 343.15, 328.15, true, 1000, 57.34},
      {0, 4, 1000, 40, 343.15, 328.15, false, 1000, 40},  // mass flow already set
      {2, 2, 0, 86, 343.15, 323.15, true, 1999, 86},      {3, 2, 0, 86, 343.15, 323.15, true, 1999, 86},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    HzHeizkoerper r(L"");
    r.designHeating.flowFlags = c.flags;
    r.designHeating.heatRate = c.heat;
    r.designHeating.massFlow = c.mass;
    EXPECT_EQ(r.updateDesignValues(c.mode, CHzTemperaturPaar{c.supply, c.ret}, -1), c.changed);
    EXPECT_NEAR(r.designHeating.heatRate, c.wantHeat, c.wantHeat * 0.005);
    EXPECT_NEAR(r.designHeating.massFlow, c.wantMass, c.wantMass * 0.001);
  }
  HzHeizkoerper alone(L"");
  EXPECT_FALSE(alone.applyTemperaturModus(1));  // no owner

  // In a section the design run has given 70/55 °C the radiator takes that pair, not its own
  // 70/50 °C; in a section without a valid pair its own: 1000 / (4185 × 20) × 3600 = 43.01 kg/h.
  for (const bool sectionPair : {true, false}) {
    SCOPED_TRACE(sectionPair);
    vxNetTeilstrecke section;
    if (sectionPair) {
      section.getFlux().designSupplyTemperature = 343.15;
      section.getFlux().designReturnTemperature = 328.15;
    }
    HzHeizkoerper owned(L"");
    owned.setTeilstrecke(&section);
    owned.designHeating.flowFlags = 4;
    owned.designHeating.heatRate = 1000;
    owned.designHeating.designTemperatures = CHzTemperaturPaar{343.15, 323.15};
    EXPECT_TRUE(owned.applyTemperaturModus(1));
    EXPECT_NEAR(owned.designHeating.massFlow, sectionPair ? 57.34 : 43.01, 0.05);
    owned.setTeilstrecke(nullptr);
  }
  // A pair given with the radiator (its attributes) sizes its flow whatever the section's pair:
  // 1000 W at 40/35 °C, cp 4179.7 J/(kg K) at 37.5 °C (between the 30 and 40 °C rows of
  // "Wasser.mdd", 4180.1 and 4179.6): 1000 / (4179.7 × 5) × 3600 = 172.3 kg/h.
  vxNetTeilstrecke section;
  section.getFlux().designSupplyTemperature = 343.15;
  section.getFlux().designReturnTemperature = 328.15;
  HzHeizkoerper given(L"");
  given.setTeilstrecke(&section);
  given.designHeating.flowFlags = HkDesignValues::kHeatRateGiven | HkDesignValues::kOwnPair;
  given.designHeating.heatRate = 1000;
  given.designHeating.designTemperatures = CHzTemperaturPaar{313.15, 308.15};
  EXPECT_TRUE(given.applyTemperaturModus(1));
  EXPECT_NEAR(given.designHeating.massFlow, 172.26, 0.1);
  given.setTeilstrecke(nullptr);
  CHzMediumManager::instance().clear();
}

// Worked by hand: 1000 W at 70/55 °C is 57.34 kg/h, V = 0.05864 m³/h; 8000 Pa to throttle need
// kv 0.05864 × √(1e5 / 8000 × 0.9778) = 0.2050; with the fitting open (1.5) the valve is designed
// for 1.5 × 0.2050 / √(1.5² − 0.2050²) = 0.2069, the limit 0.259 (5000 Pa, authority 0.3) does not
// lower it, setting 4 (kv 0.22); kvTotal = 0.22 × 1.5 / √(0.22² + 1.5²) = 0.2177; with 2000 Pa in
// the circuit the authority is 7854 / (7854 + 149 + 2000) = 0.785.
TEST(HeatRadiator, TwoPipeDesignWorkedByHand) {
  WorkedConfig config;
  CatalogueScope catalogue;
  catalogue.preselect({L"T6", L"R15"});
  HzHeizkoerper r(L"");
  r.dimension.DN = 15;
  SetFlow(r, 0.05864);
  r.setDesignPressureDifference(8000);
  EXPECT_NEAR(r.kvRequired, 0.2050, 1e-4);
  r.setPresetValue(2000, 0);
  EXPECT_NEAR(CalcHzThermostaticValveKv(r.getVolumeFlow(), kRho, 2000, 8000), 0.2593, 2e-4);
  ASSERT_TRUE(r.designValves());
  EXPECT_NEAR(r.kvThermostaticTarget, 0.2069, 1e-4);
  EXPECT_NEAR(r.kvReturnTarget, 1.5, 1e-9);
  EXPECT_EQ(r.getThermostaticValve().nEinstellung, 3);
  EXPECT_EQ(r.getReturnValve().nEinstellung, 2);
  EXPECT_NEAR(r.kvThermostatic, 0.22, 1e-6);
  EXPECT_NEAR(r.kvReturn, 1.5, 1e-6);
  EXPECT_NEAR(r.kvTotal, 0.2177, 1e-4);
  EXPECT_NEAR(r.authority, 0.785, 1e-3);
  EXPECT_EQ(r.getAuthorityPercent(), 79);
  CString setting;
  ASSERT_TRUE(r.getSettingText(setting));
  EXPECT_EQ(setting, L"4");
  CString line;
  ASSERT_TRUE(r.getResultLine(line));
  EXPECT_NE(line.Find(L"0.205"), -1) << CStringA(line).GetString();
  EXPECT_NE(line.Find(L"0.218"), -1) << CStringA(line).GetString();

  // With presetting off a body whose open kv 0.25 keeps within the limit 0.259 is taken fully
  // open, and the record uses kvTotal = 0.25 × 1.5 / √(0.25² + 1.5²) = 0.2466.
  config.configuration.valveSettingMode = 0;
  catalogue.preselect({L"T6", L"T3", L"R15"});
  ASSERT_TRUE(r.designValves());
  EXPECT_EQ(r.getThermostaticValve().nId, 2);
  EXPECT_EQ(r.getThermostaticValve().nEinstellung, 2);
  EXPECT_NEAR(r.kvTotal, 0.2466, 1e-4);
  r.prepareCalculation(nullptr);
  EXPECT_NEAR(r.getOwnDruckverlustDaten().kv, r.kvTotal, 1e-5);
}

// kvRequired 0.5: a fitting of 1.5 gives 1.5 × 0.5 / √(2.25 − 0.25) = 0.530; one that opens only to
// 0.5 leaves the valve at 0.5 and the fitting without target.
TEST(HeatRadiator, ThermostaticTargetBehindTheOpenFitting) {
  WorkedConfig config;
  CatalogueScope catalogue;
  struct Case {
    const wchar_t* fitting;
    double target, returnTarget;
  } cases[] = {{L"R15", 0.5303, 1.5}, {L"R05", 0.5, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(c.fitting).GetString());
    catalogue.preselect({L"T6", c.fitting});
    HzHeizkoerper r(L"");
    r.dimension.DN = 15;
    SetFlow(r, 0.2);
    r.kvRequired = 0.5;
    ASSERT_TRUE(r.designValves());
    EXPECT_NEAR(r.kvThermostaticTarget, c.target, 1e-4);
    EXPECT_NEAR(r.kvReturnTarget, c.returnTarget, 1e-9);
  }
}

// A body with flow limiter (the shipped THKV-DFR-N, kv 0.6 at every limit flow, with RLV-N opening
// to 1.5) for V = 0.1055 m³/h takes the smallest limit flow reaching it, "120 l/h". It throttles
// down to its target, but opens no further than its kv 0.6: with nothing to throttle yet it stands
// at 0.6, the pair 0.6 × 1.5 / √(0.6² + 1.5²) = 0.5571, which the record carries:
// (0.1055 / 0.5571)² × 97780 = 3507 Pa; a throttle of 484.1 Pa asks kv 1.4994 (the fitting alone
// nearly), whose body target 1.5 × 1.4994 / √(1.5² − 1.4994²) = 51.9 the limiter cannot reach: it
// stays at 0.6, and as built loses the 3507 Pa. 8000 Pa ask kv 0.1055 × √(1e5 / 8000 × 0.9778) =
// 0.3688, the body 1.5 × 0.3688 / √(2.25 − 0.1360) = 0.3805, reached.
TEST(HeatRadiator, FlowLimiterOpensNoFurtherThanItsSetting) {
  WorkedConfig config;
  HzTestKatalog catalogue;
  catalogue.preselect({L"THKV-DFR-N", L"RLV-N"});
  const struct {
    double throttle, kvThermostatic, kvTotal, built;
  } cases[] = {{0.0, 0.6, 0.5571, 3506.8}, {484.1, 0.6, 0.5571, 3506.8}, {8000.0, 0.3805, 0.3688, 8000.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.throttle);
    HzHeizkoerper r(L"");
    r.dimension.DN = 15;
    SetFlow(r, 0.1055);
    r.setDesignPressureDifference(c.throttle);
    ASSERT_TRUE(r.designValves());
    CString setting;
    ASSERT_TRUE(r.getSettingText(setting));
    EXPECT_EQ(setting, L"120 l/h");
    EXPECT_NEAR(r.kvThermostatic, c.kvThermostatic, 1e-4);
    EXPECT_NEAR(r.kvReturn, 1.5, 1e-6);
    EXPECT_NEAR(r.kvTotal, c.kvTotal, 1e-4);
    double built = 0.0;
    ASSERT_TRUE(r.getBuiltThrottle(built));
    EXPECT_NEAR(built, c.built, 1.0);
    if (c.throttle == 0.0) {
      r.prepareCalculation(nullptr);
      EXPECT_NEAR(r.getOwnDruckverlustDaten().settingLoss, 3506.8, 1.0);
    }
  }
}

// Balancing at both valves: over the settings of both valves (the thermostatic valve from the one
// found for its target up), the pair whose series kv rounded to 3 decimals is not below kvRequired
// and lies nearest to it. By hand with T6 and R15 (0.3, 0.8, 1.5): 0.22 with 0.8 gives 0.2121, with
// 1.5 0.2177; 0.34 with 0.8 gives 0.3129. For 0.2125 the nearer 0.2121 lies below (0.212 < 0.213).
TEST(HeatRadiator, PairSearchOverBothValves) {
  WorkedConfig config;
  config.configuration.searchCombination = 1;
  CatalogueScope catalogue;
  catalogue.preselect({L"T6", L"R15"});
  struct Case {
    double kvRequired;
    int thermostatic, fitting;
    double kvTotal;
  } cases[] = {{0.2050, 3, 1, 0.2121}, {0.2125, 3, 2, 0.2177}, {0.31, 4, 1, 0.3129}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kvRequired);
    HzHeizkoerper r(L"");
    r.dimension.DN = 15;
    SetFlow(r, 0.05864);
    r.kvRequired = c.kvRequired;
    ASSERT_TRUE(r.designValves());
    EXPECT_EQ(r.getThermostaticValve().nEinstellung, c.thermostatic);
    EXPECT_EQ(r.getReturnValve().nEinstellung, c.fitting);
    EXPECT_NEAR(r.kvTotal, c.kvTotal, 1e-4);
  }
}

// The bill: with valves the valve pass gives the valves' lines only; the radiator pass its own line
// with the size in its text and its article number's last twelve digits (length, height, depth).
TEST(HeatRadiator, BillOfMaterialsLines) {
  CatalogueScope catalogue;
  HzHeizkoerper r(L"");
  r.dimension.DN = 15;
  r.radiatorData.height = 600;
  r.radiatorData.length = 1000;
  r.radiatorData.depth = 100;
  r.radiatorData.sections = 0;
  r.radiatorData.modelName = L"Kompakt";
  r.getThermostaticValve().nId = 1;
  r.getThermostaticValve().nDN = 15;
  r.getReturnValve().nId = 11;
  r.getReturnValve().nDN = 15;
  {
    StListeClass list;
    ASSERT_TRUE(r.addBillOfMaterials(list));
    const StLEntry* first = list.Start();
    ASSERT_NE(first, nullptr);
    // The catalogue valve's line: its maker, then model type, size and executions.
    EXPECT_EQ(first->shortText.Left(32), L"Test\nT6, Ventildimension: DN 15,");
    const StLEntry* second = list.Step();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->shortText.Left(33), L"Test\nR15, Ventildimension: DN 15,");
    EXPECT_EQ(second->articleNumber, L"RLV-4711");
    EXPECT_EQ(second->manufacturer, L"Test");
    EXPECT_EQ(list.Step(), nullptr);
  }
  r.radiatorLinePass = 1;
  StListeClass list;
  ASSERT_TRUE(r.addBillOfMaterials(list));
  const StLEntry* own = list.Start();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->articleKey.Right(12), L"100006000100");
  EXPECT_NE(own->shortText.Find(L"1000x600x100"), -1) << CStringA(own->shortText).GetString();
  EXPECT_NE(own->shortText.Find(L"Kompakt"), -1);
  EXPECT_EQ(list.Step(), nullptr);
}

// Nothing to throttle yet (design pressure difference 0, as before the balancing): the valve that
// balances is designed open, not at its most closed setting. At the thermostatic valve the design
// rule limits it: kv 0.05864 × √(1e5 / 5000 × 0.9778) = 0.2593 (5000 Pa; the authority's
// 0.3 / 0.7 × 2000 = 857 Pa asks less) is the largest kv allowed: the most open setting within it
// is 4 (kv 0.22, (0.05864 / 0.22)² × 97780 = 6947 Pa), not 5 (0.34 would throttle only 2908 Pa);
// balanced at the return fitting the body left open (0.5) would exceed that rule, so the search
// also takes 0.22. The return fitting (R15: 0.3, 0.8, 1.5) stays at its most open setting 3 (1.5).
TEST(HeatRadiator, NothingToThrottleDesignsTheValveOpen) {
  WorkedConfig config;
  CatalogueScope catalogue;
  catalogue.preselect({L"T6", L"R15"});
  struct Case {
    int rlvOpen;
    int thermostatic, ret;  // setting indexes
    double kvThermostatic, kvReturn;
  } cases[] = {{0, 3, 2, 0.22, 1.5}, {1, 3, 2, 0.22, 1.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rlvOpen);
    config.configuration.rlvOpen = c.rlvOpen;
    HzHeizkoerper r(L"");
    r.dimension.DN = 15;
    SetFlow(r, 0.05864);
    r.setDesignPressureDifference(0);
    r.setPresetValue(2000, 0);
    EXPECT_EQ(r.kvRequired, 0.0);
    ASSERT_TRUE(r.designValves());
    EXPECT_EQ(r.getThermostaticValve().nEinstellung, c.thermostatic);
    EXPECT_EQ(r.getReturnValve().nEinstellung, c.ret);
    EXPECT_NEAR(r.kvThermostatic, c.kvThermostatic, 1e-6);
    EXPECT_NEAR(r.kvReturn, c.kvReturn, 1e-6);
  }
}

// Nothing preselected: the catalogue's first thermostatic body (T6) and return fitting (R15) are
// the default models and are designed as if preselected, with the hand values of
// TwoPipeDesignWorkedByHand: the body at setting 4 (kv 0.22), the fitting open (1.5); the
// calculation's note names them.
TEST(HeatRadiator, DefaultValvesWhenNothingIsPreselected) {
  WorkedConfig config;
  CatalogueScope catalogue;
  catalogue.preselect({});
  HzHeizkoerper r(L"");
  r.dimension.DN = 15;
  SetFlow(r, 0.05864);
  r.setDesignPressureDifference(8000);
  r.setPresetValue(2000, 0);
  ASSERT_TRUE(r.designValves());
  EXPECT_EQ(r.getThermostaticValve().nId, 1);
  EXPECT_EQ(r.getThermostaticValve().nLokal, 0);
  EXPECT_EQ(r.getThermostaticValve().nEinstellung, 3);
  EXPECT_EQ(r.getReturnValve().nId, 11);
  EXPECT_EQ(r.getReturnValve().nEinstellung, 2);
  EXPECT_NEAR(r.kvTotal, 0.2177, 1e-4);
  EXPECT_EQ(r.defaultValves, HzHeizkoerper::kDefaultThermostatic | HzHeizkoerper::kDefaultReturn);
  ReportsScope reports;
  vxNetBauteilArray components;
  components.Add(&r);
  HzHeizkoerper::reportDefaultValves(components);
  ASSERT_EQ(reports.reports.GetSize(), 2);
  EXPECT_EQ(reports.reports.GetAt(0)->kind, kReportNote);
  EXPECT_NE(reports.reports.GetAt(0)->text.Find(L"Test, T6 (T6)"), -1) << reports.reports.GetAt(0)->text.ToUtf8();
  EXPECT_NE(reports.reports.GetAt(1)->text.Find(L"Test, R15 (R15)"), -1) << reports.reports.GetAt(1)->text.ToUtf8();
  // A preselection is the user's choice: no default joins it, the return fitting it lacks stays out.
  catalogue.preselect({L"T3"});
  ASSERT_TRUE(r.designValves());
  EXPECT_EQ(r.getThermostaticValve().nId, 2);
  EXPECT_EQ(r.getReturnValve().nId, 0);
  EXPECT_EQ(r.defaultValves, 0);
}

// A body whose most open setting passes less than the least-loss kv (least loss 1000 Pa) stays
// fully open; the path carries its loss. V = 0.0791 m³/h (1800 W at 70/50 °C), ρ 977.8: the kv of
// 1000 Pa is 0.0791 × √(100 × 0.9778) = 0.782, beyond T6's 0.5 and T3's 0.25, so no setting
// reaches it. Fully open T6 DN 15 loses (0.0791 / 0.5)² × 97780 = 2447 Pa, its DN 20 (0.75) 1088
// Pa. With the maximum 20000 Pa DN 15 is taken open; with 2000 Pa the DN 20; with 1000 Pa none
// keeps within it: the largest, DN 20, with a warning naming it. The record's setting kv is the
// series with the open fitting: DN 15 0.5 × 1.5 / √2.5 = 0.4743, (0.0791 / 0.4743)² × 97780 =
// 2719 Pa.
TEST(HeatRadiator, OpenBodyAboveTheLeastLossIsTaken) {
  WorkedConfig config;
  config.configuration.thkvDpMin = 1000;
  CatalogueScope catalogue;
  catalogue.preselect({L"T6", L"T3", L"R15"});
  struct Case {
    int maximum;
    int id, dn, setting;
    HzBodyChoice how;
    bool warned;
  } cases[] = {{20000, 1, 15, 5, HzBodyChoice::kOpen, false},
               {2000, 3, 20, 1, HzBodyChoice::kLarger, false},
               {1000, 3, 20, 1, HzBodyChoice::kAboveMaximum, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maximum);
    config.configuration.thkvDpMax = c.maximum;
    ReportsScope reports;
    HzHeizkoerper r(L"");
    r.dimension.DN = 15;
    SetFlow(r, 0.0791);
    r.setDesignPressureDifference(0);
    ASSERT_TRUE(r.designValves());
    EXPECT_EQ(r.getThermostaticValve().nId, c.id);
    EXPECT_EQ(r.getThermostaticValve().nDN, c.dn);
    EXPECT_EQ(r.getThermostaticValve().nEinstellung, c.setting);
    EXPECT_EQ(r.bodyChoice, c.how);
    r.selectArmatur();
    int unsuitable = 0;
    for (INT_PTR i = 0; i < reports.reports.GetSize(); ++i)
      if (reports.reports.GetAt(i)->title == L"Ungeeignete Ventilauswahl") {
        ++unsuitable;
        EXPECT_NE(reports.reports.GetAt(i)->text.Find(L"Test, T6 DN 20"), -1)
            << reports.reports.GetAt(i)->text.ToUtf8();
      }
    EXPECT_EQ(unsuitable, c.warned ? 1 : 0);
  }
  config.configuration.thkvDpMax = 20000;
  HzHeizkoerper r(L"");
  r.dimension.DN = 15;
  SetFlow(r, 0.0791);
  r.setDesignPressureDifference(0);
  ASSERT_TRUE(r.designValves());
  EXPECT_NEAR(r.kvTotal, 0.4743, 1e-4);
  r.prepareCalculation(nullptr);
  EXPECT_NEAR(r.getOwnDruckverlustDaten().settingLoss, 2719.1, 2.0);
}

// Without thermostatic valves in the preselection or the catalogue: a warning of level 1 when
// balancing at the return fitting, an error of level 3 otherwise; the values stay as designed.
TEST(HeatRadiator, MissingThermostaticValveReported) {
  WorkedConfig config;
  CatalogueScope catalogue(false);
  catalogue.preselect({L"R15"});
  for (int rlvOpen : {0, 1}) {
    SCOPED_TRACE(rlvOpen);
    config.configuration.rlvOpen = rlvOpen;
    ReportsScope reports;
    HzHeizkoerper r(L"");
    r.dimension.DN = 15;
    SetFlow(r, 0.05864);
    r.setDesignPressureDifference(8000);
    ASSERT_TRUE(r.designValves());
    r.selectArmatur();
    ASSERT_GE(reports.reports.GetSize(), 1);
    const vxReportUtilReport* first = reports.reports.GetAt(0);
    EXPECT_EQ(first->title, L"Ungeeignete Ventilauswahl");
    EXPECT_EQ(first->kind, rlvOpen ? 1 : 0);
    EXPECT_EQ(first->level, rlvOpen ? 1 : 3);
    CString text;
    ASSERT_TRUE(r.getValveDescription(text, true));
    EXPECT_EQ(text, TranslateModuleText(L"@Thermostatventil@ohne THKV"));
  }
}

// A single-pipe radiator of share 0.35 whose fitting gives 31 % is reported with 3 % allowed;
// 33 % is not. The radiator's own kv is made very large so that kD is the passage kv (the catalogue
// has no thermostatic body to add in series).
TEST(HeatRadiator, SinglePipeShareCheck) {
  WorkedConfig config;
  config.configuration.maxSinglePipeDeviation = 3;
  CatalogueScope catalogue(false);
  struct Case {
    const wchar_t* fitting;
    bool reported;
  } cases[] = {{L"E31", true}, {L"E33", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(c.fitting).GetString());
    catalogue.preselect({c.fitting});
    ReportsScope reports;
    HzHeizkoerper r(L"");
    r.dimension.DN = 15;
    r.designHeating.singlePipe = true;
    r.designHeating.flowFlags |= HkDesignValues::kGivenLoss;
    r.designHeating.givenPressureLoss = 1e-6;
    SetFlow(r, 0.1);
    ASSERT_TRUE(r.designValves());
    EXPECT_EQ(r.singlePipeFitting.nEinstellung, 0);
    r.selectArmatur();
    int shareReports = 0;
    for (INT_PTR i = 0; i < reports.reports.GetSize(); ++i)
      if (reports.reports.GetAt(i)->level == 2 && reports.reports.GetAt(i)->text.Find(L"|35 % - ") >= 0) ++shareReports;
    EXPECT_EQ(shareReports, c.reported ? 1 : 0);
  }
}

// A stepped decentral pump whose three curves give 8000, 15,000 and 25,000 Pa at every flow.
vxPumpe FlatPump(const wchar_t* typ) {
  vxPumpe p;
  p.setName(L"D 15");
  p.setTyp(typ);
  p.setDezentralePumpe(true);
  p.setDN(15);
  for (double h : {8000.0, 15000.0, 25000.0}) {
    vxPumpenKennlinie k;
    k.setName(h == 8000.0 ? L"1" : h == 15000.0 ? L"2" : L"3");
    k.addPunkt(0.0, h);
    k.addPunkt(1e-3, h);
    p.getKennlinien().push_back(k);
  }
  return p;
}

// Heads 8000, 15,000, 25,000 Pa at V: 12,000 Pa needs the second curve, exactly 15,000 too, 30,000
// none (the last), 5000 the first. V = 36 kg/h × 2.7777777777e-7 = 1e-5 m³/s.
TEST(HeatRadiator, DecentralPumpCurveForTheHead) {
  HzHeizkoerper r(L"");
  r.designHeating.massFlow = 36;
  EXPECT_NEAR(r.getPumpVolumeFlow(), 1e-5, 1e-15);
  r.designHeating.valveMode = HkDesignValues::kReturnFitting | HkDesignValues::kPump;
  EXPECT_FALSE(r.hasActivePump());  // the bit alone, no pump
  r.pumpManager.assign(FlatPump(L"Heizkoerperanschluss"));
  EXPECT_TRUE(r.hasActivePump());
  struct Case {
    double head;
    int curve;
    double onCurve;
  } cases[] = {{12000, 1, 15000}, {15000, 1, 15000}, {30000, 2, 25000}, {5000, 0, 8000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head);
    ASSERT_TRUE(r.designPump(c.head));
    EXPECT_EQ(r.pumpCurveIndex, c.curve);
    EXPECT_EQ(r.requiredHead, c.head);
    EXPECT_NEAR(r.getPumpHeadOnCurve(), c.onCurve, 1e-6);
    EXPECT_NEAR(r.getOwnDruckverlustDaten().pressureGain, c.onCurve, 1e-3);
  }
  EXPECT_NEAR(r.getPumpHeadMax(), 25000, 1e-6);
  CString dn;
  EXPECT_EQ(r.getDimensionText(dn), 15);
  // Valve design stops at an active pump.
  ASSERT_TRUE(r.designValves());
  EXPECT_EQ(r.kvTotal, 0.0);
  // Taking a thermostatic valve removes the pump.
  ArmaturSelection sel;
  sel.nTyp = AT_THKV;
  sel.sId = L"44460102";
  ASSERT_TRUE(r.takeArmaturSelection(&sel));
  EXPECT_FALSE(r.hasActivePump());
  EXPECT_EQ(r.designHeating.valveMode & HkDesignValues::kPump, 0);
  EXPECT_EQ(r.getThermostaticValve().nId, 44460102);
  EXPECT_EQ(r.getThermostaticValve().nLokal, 1);
}

// An H-block pump suits valve radiators only, another pump the others, whatever the letter case.
TEST(HeatRadiator, DecentralPumpSuitsTheConnection) {
  struct Case {
    const wchar_t* typ;
    const wchar_t* code;
    bool reported;
  } cases[] = {{L"h-Block", L"AB", true},
               {L"H-BLOCK", L"MN", false},
               {L"Eckanschluss", L"MN", true},
               {L"Eckanschluss", L"AB", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(c.typ).GetString());
    ReportsScope reports;
    HzHeizkoerper r(L"");
    r.radiatorData.connectionCode = c.code;
    r.designHeating.massFlow = 36;
    r.pumpManager.assign(FlatPump(c.typ));
    r.designPump(1000);
    ASSERT_EQ(reports.reports.GetSize(), c.reported ? 1 : 0);
    if (c.reported) {
      EXPECT_EQ(reports.reports.GetAt(0)->level, 10);
      EXPECT_EQ(reports.reports.GetAt(0)->kind, 1);
    }
  }
  HzHeizkoerper rt(L"");
  rt.pumpManager.assign(FlatPump(L"xRT"));
  EXPECT_TRUE(rt.hasRtPump());
  rt.pumpManager.assign(FlatPump(L"RT"));
  EXPECT_FALSE(rt.hasRtPump());  // only after the first character
}

// The medium's temperature in the radiator's section (the design run's water temperature) against
// the limits: the catalogue's valves allow 110 °C, so 111 °C is reported for the thermostatic valve
// and the return fitting and 110 °C is not; the decentral pump of 2 … 85 °C warns at 90 °C (level
// 11), not at 85 °C. Without a temperature nothing is checked.
TEST(HeatRadiator, SectionTemperatureAgainstValveAndPumpLimits) {
  WorkedConfig config;
  CatalogueScope catalogue;
  catalogue.preselect({L"T6", L"R15"});
  struct Case {
    double kelvin;
    int valveReports;
    bool pumpReport;
  } cases[] = {{384.15, 2, true}, {383.15, 0, true}, {363.15, 0, true}, {358.15, 0, false}, {0.0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kelvin);
    vxNetTeilstrecke section;
    section.getFlux().waterTemperature = c.kelvin;
    {
      ReportsScope reports;
      HzHeizkoerper r(L"");
      r.setTeilstrecke(&section);
      r.dimension.DN = 15;
      SetFlow(r, 0.05864);
      r.setDesignPressureDifference(8000);
      ASSERT_TRUE(r.designValves());
      r.selectArmatur();
      int valveReports = 0;
      for (INT_PTR i = 0; i < reports.reports.GetSize(); ++i)
        if (reports.reports.GetAt(i)->title == L"Überschreitung Temperatur") {
          ++valveReports;
          EXPECT_EQ(reports.reports.GetAt(i)->level, 16);
        }
      EXPECT_EQ(valveReports, c.valveReports);
      r.setTeilstrecke(nullptr);
    }
    ReportsScope reports;
    HzHeizkoerper r(L"");
    r.setTeilstrecke(&section);
    r.radiatorData.connectionCode = L"AB";
    r.designHeating.massFlow = 36;
    vxPumpe pump = FlatPump(L"Eckanschluss");
    pump.setTemperaturen(2, 85, 0);
    r.pumpManager.assign(pump);
    r.designPump(1000);
    ASSERT_EQ(reports.reports.GetSize(), c.pumpReport ? 1 : 0);
    if (c.pumpReport) {
      EXPECT_EQ(reports.reports.GetAt(0)->level, 11);
    }
    r.setTeilstrecke(nullptr);
  }
}

// ---------------------------------------------------------------- layouts

void PutWide(unsigned char* b, size_t at, const wchar_t* text, size_t chars) {
  for (size_t i = 0; i < chars && text[i]; ++i) {
    b[at + 2 * i] = static_cast<unsigned char>(text[i] & 0xff);
    b[at + 2 * i + 1] = static_cast<unsigned char>(text[i] >> 8);
  }
}

// A record written byte by byte at the offsets of the layout; a room name that fills its field
// without a terminating zero ends at the field.
TEST(HeatRadiator, RadiatorRecordBytes) {
  HkRadiatorRecord rec;
  PutWide(rec.bytes, 0, L"1.04", 16);
  const std::wstring longName(64, L'N');
  PutWide(rec.bytes, 32, longName.c_str(), 64);
  const int32_t room = 20, heat = 1800;
  std::memcpy(rec.bytes + 160, &room, 4);
  std::memcpy(rec.bytes + 164, &heat, 4);
  PutWide(rec.bytes, 168, L"Hersteller", 64);
  const int32_t dims[4] = {600, 100, 1200, 12};
  std::memcpy(rec.bytes + 552, dims, 16);
  const double mass = 103.2, water = 4.5;
  std::memcpy(rec.bytes + 568, &mass, 8);
  std::memcpy(rec.bytes + 576, &water, 8);
  PutWide(rec.bytes, 584, L"MNxy", 5);
  PutWide(rec.bytes, 818, L"EG", 64);
  PutWide(rec.bytes, 978, L"weiter", 64);
  HzHeizkoerper r(L"");
  r.setFromRadiatorRecord(rec);
  EXPECT_EQ(r.radiatorData.roomNumber, L"1.04");
  EXPECT_EQ(std::wstring(r.radiatorData.roomName.GetString()), longName);
  EXPECT_EQ(r.designHeating.roomTemperature, 20);
  EXPECT_EQ(r.designHeating.heatRate, 1800.0);
  EXPECT_EQ(r.getDataSetName(), L"Hersteller");
  EXPECT_EQ(r.radiatorData.length, 1200);
  EXPECT_EQ(r.radiatorData.sections, 12);
  EXPECT_EQ(r.designHeating.massFlow, 103.2);
  EXPECT_EQ(r.radiatorData.connectionCode, L"MNxy");
  EXPECT_EQ(r.radiatorData.storeyName, L"EG");
  EXPECT_EQ(r.radiatorData.furtherText2, L"weiter");
  EXPECT_TRUE(r.isValveRadiator());

  // Written back: texts cut to their fields and zero-terminated, the heat rate rounded.
  r.designHeating.heatRate = 1799.6;
  HkRadiatorRecord out;
  r.getRadiatorRecord(out);
  int32_t heatOut = 0;
  std::memcpy(&heatOut, out.bytes + 164, 4);
  EXPECT_EQ(heatOut, 1800);
  EXPECT_EQ(out.bytes[32 + 2 * 63], 0);  // the long name keeps its terminator
  HzHeizkoerper back(L"");
  back.setFromRadiatorRecord(out);
  EXPECT_EQ(back.radiatorData.roomName.GetLength(), 63);
  EXPECT_EQ(back.radiatorData.storeyName, L"EG");
  EXPECT_EQ(back.designHeating.massFlow, 103.2);
}

// Old layouts by size: which answer true, and the flags a record without them gets.
TEST(HeatRadiator, LegacyLayoutsBySize) {
  struct Case {
    size_t size;
    bool result;
    size_t blockAt;  // 0: none
  } cases[] = {{2114, true, 2090}, {1106, false, 0},  {746, true, 722}, {450, false, 426}, {226, false, 0},
               {663, false, 343},  {415, false, 391}, {143, false, 0},  {500, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    std::vector<unsigned char> b(c.size, 0);
    const int32_t heat = 1500;
    const bool narrow = c.size != 2114 && c.size != 1106;
    const bool small = c.size == 663 || c.size == 415 || c.size == 143;
    if (narrow) {
      std::memcpy(b.data() + (small ? 32 : 55), &heat, 4);
      std::memcpy(b.data(), "R7", 2);
    } else {
      std::memcpy(b.data() + 164, &heat, 4);
      PutWide(b.data(), 0, L"R7", 16);
    }
    if (c.blockAt) {
      const double zeta = 3.5, loss = 0;
      const int32_t flags = 0, mode = 0;
      std::memcpy(b.data() + c.blockAt, &zeta, 8);
      std::memcpy(b.data() + c.blockAt + 8, &loss, 8);
      std::memcpy(b.data() + c.blockAt + 16, &flags, 4);
      std::memcpy(b.data() + c.blockAt + 20, &mode, 4);
    }
    HzHeizkoerper r(L"");
    EXPECT_EQ(r.readLegacyBytes(b.data(), b.size()), c.result);
    if (c.size == 500) {
      EXPECT_TRUE(r.radiatorData.roomNumber.IsEmpty());
      EXPECT_EQ(r.designHeating.zeta, 2.5);
      continue;
    }
    EXPECT_EQ(r.radiatorData.roomNumber, L"R7");
    EXPECT_EQ(r.designHeating.heatRate, 1500.0);
    EXPECT_EQ(r.designHeating.valveMode, 2);
    // No mass flow, a heat rate: the heat rate is given, whether the record stores flags (as 0)
    // or not.
    EXPECT_EQ(r.designHeating.flowFlags, 4);
    if (c.blockAt) {
      EXPECT_EQ(r.designHeating.zeta, 3.5);
    } else if (c.size == 226) {
      EXPECT_EQ(r.designHeating.zeta, 0.0);
      EXPECT_EQ(r.designHeating.givenPressureLoss, 0.0);
    }
  }
}

// Record kind 2 as an independent writer lays it out after the base values, with a whole number in
// the heat rate's place; every value lands in its field.
TEST(HeatRadiator, ComponentRecordLayoutAndWholeHeatRate) {
  vxResbufList list;
  list.AddString(kXdAppName, GetXDataAppName(Vexaro::ftBauteil));
  vxDbXDataFiler w(Vexaro::ftBauteil, &list);
  HzBauteilFrame base(L"", HZ_HEIZKOERPER);
  ASSERT_TRUE(base.writeBauteilXData(w));
  w.writeDouble(3.0);    // 1 zeta
  w.writeDouble(700.0);  // 2 given loss
  w.writeInt32(4);       // 3 flow flags
  w.writeInt32(0);       // 4 valve mode
  w.writeInt32(21);      // 5 room temperature
  w.writeInt32(1234);    // 6 heat rate as a whole number
  w.writeDouble(70.5);   // 7 mass flow
  w.writeDouble(6.5);    // 8 water
  for (int v : {600, 100, 1400, 14}) w.writeInt32(v);
  for (const wchar_t* t : {L"1.04", L"Bad", L"Hersteller", L"Typ 22", L"Modell", L"MN"}) w.writeString(t);
  for (int block = 0; block < 2; ++block) {
    for (int i = 0; i < 4; ++i) w.writeString(L"");
    w.writeInt32(0);
  }
  w.writeInt32(26);     // 29 cooling room
  w.writeDouble(-800);  // 30 cooling heat rate
  w.writeDouble(90);    // 31 cooling mass flow
  w.writeDouble(0);     // 32 cooling loss
  w.writeInt16(1);      // 33 single pipe
  w.writeDouble(0.4);   // 34 share
  for (double v : {343.15, 328.15, 0.0, 289.15, 291.15, 0.0}) w.writeDouble(v);
  w.writeDouble(2.0);  // 41 cooling zeta
  w.writeInt32(2);
  w.writeInt32(16);
  w.writeDouble(7.0);
  for (const wchar_t* t : {L"W1", L"Wohnung", L"0", L"EG", L"a", L"b"}) w.writeString(t);
  vxDbXDataFiler rd(Vexaro::ftBauteil, &list);
  HzHeizkoerper r(L"");
  ASSERT_TRUE(r.readXData(rd));
  EXPECT_EQ(r.designHeating.heatRate, 1234.0);
  EXPECT_EQ(r.designHeating.zeta, 3.0);
  EXPECT_EQ(r.designHeating.flowFlags, 4);
  EXPECT_EQ(r.radiatorData.length, 1400);
  EXPECT_EQ(r.getDataSetName(), L"Hersteller");
  EXPECT_EQ(r.radiatorData.connectionCode, L"MN");
  EXPECT_EQ(r.designCooling.roomTemperature, 26);
  EXPECT_EQ(r.designCooling.heatRate, -800.0);
  EXPECT_TRUE(r.designHeating.singlePipe);
  EXPECT_EQ(r.designHeating.singlePipeShare, 0.4);
  EXPECT_EQ(r.designCooling.designTemperatures.ret, 291.15);
  EXPECT_EQ(r.designCooling.valveMode, 16);
  EXPECT_EQ(r.designCooling.waterVolume, 7.0);
  EXPECT_EQ(r.radiatorData.storeyName, L"EG");
  EXPECT_EQ(r.radiatorData.furtherText2, L"b");

  // Written again by the radiator and read into another: equal, the heat rate now a real.
  vxResbufList again;
  again.AddString(kXdAppName, GetXDataAppName(Vexaro::ftBauteil));
  vxDbXDataFiler w2(Vexaro::ftBauteil, &again);
  ASSERT_TRUE(r.writeBauteilXData(w2));
  vxDbXDataFiler rd2(Vexaro::ftBauteil, &again);
  HzHeizkoerper copy(L"");
  ASSERT_TRUE(copy.readXData(rd2));
  EXPECT_EQ(copy.designHeating.heatRate, 1234.0);
  EXPECT_EQ(copy.radiatorData.apartmentName, L"Wohnung");
  EXPECT_EQ(copy.designCooling.designTemperatures.supply, 289.15);

  // A record cut short leaves the radiator as it was.
  vxResbufList cut;
  cut.AddString(kXdAppName, GetXDataAppName(Vexaro::ftBauteil));
  vxDbXDataFiler w3(Vexaro::ftBauteil, &cut);
  ASSERT_TRUE(base.writeBauteilXData(w3));
  w3.writeDouble(9.0);
  vxDbXDataFiler rd3(Vexaro::ftBauteil, &cut);
  HzHeizkoerper untouched(L"");
  EXPECT_FALSE(untouched.readXData(rd3));
  EXPECT_EQ(untouched.designHeating.zeta, 2.5);
}

// Connection-set keys by connection code.
TEST(HeatRadiator, ConnectionSetKeyForCode) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {{L"MN", L"#VHK#R01#C"},  {L"ABx", L"#SHK#R01#C12"},
                                                             {L"AG", L"#SHK#R01#C6"}, {L"CD", L"#VHK#R01#C14"},
                                                             {L"A", L"#SHK#R01#C"},  // one letter
                                                             {L"", L"#SHK#R01#C"}};
  for (const auto& [code, key] : cases) EXPECT_EQ(HzHeizkoerper::getConnectionSetKeyForCode(code), key) << code;
  HzHeizkoerper r(L"");
  EXPECT_FALSE(r.hasAnbindeset());
  r.setConnectionSetKey(L"KAT.X.Y#VHK#R01#C14#Kompakt");
  r.setConnectionSetKey(L"KAT.X.Y#VHK#R01#C14#Kompakt");  // already first: not added again
  EXPECT_TRUE(r.hasAnbindeset());
  EXPECT_EQ(r.getMaterialStrings().GetSize(), 1);
  vxAttribute a;
  a.key = L"HERSTELLER_5";
  ASSERT_TRUE(r.fillLabelAttribute(a));
  EXPECT_EQ(a.text, L"Y");
  a.key = L"HERSTELLER_6x";
  ASSERT_TRUE(r.fillLabelAttribute(a));
  EXPECT_EQ(a.text, L"Kompakt");
}

// Label values: "QHK" always the heat rate, "AUSF" the return fitting's article number, the
// identifier forms, the label table's keys as stored templates spell them.
TEST(HeatRadiator, LabelValues) {
  CatalogueScope catalogue;
  HzHeizkoerper r(L"");
  r.designHeating.heatRate = 1800;
  r.designHeating.massFlow = 103.2;
  r.radiatorData.typeName = L"22";
  r.radiatorData.height = 600;
  r.radiatorData.length = 1000;
  r.radiatorData.depth = 100;
  r.getReturnValve().nId = 11;
  r.getReturnValve().nDN = 15;
  vxAttribute a;
  a.key = L"QHK";
  ASSERT_TRUE(r.fillLabelAttribute(a));
  EXPECT_EQ(a.dblValue, 1800.0);
  a.key = L"VX_HT_MASSFLOWRATE";
  ASSERT_TRUE(r.fillLabelAttribute(a));
  EXPECT_EQ(a.dblValue, 103.2);
  struct Case {
    const wchar_t* key;
    const wchar_t* text;
  } cases[] = {{L"TYPMOD", L"1!22-2!600x3!1000"},
               {L"ABMESSUNGEN", L"1!600/2!1000/3!100"},
               {L"RLV_DN", L"15"},
               {L"HKV_DN", L""},
               {L"RLV_TYP", L"R15"},
               {L"AUSF", L"RLV-4711"}};  // the return fitting's article number, as templates expect
  for (const Case& c : cases) {
    a.key = c.key;
    ASSERT_TRUE(r.fillLabelAttribute(a)) << CStringA(c.key).GetString();
    EXPECT_EQ(a.text, c.text) << CStringA(c.key).GetString();
  }
  r.radiatorData.sections = 12;
  a.key = L"TYPMOD";
  ASSERT_TRUE(r.fillLabelAttribute(a));
  EXPECT_EQ(a.text, L"1!12x2!600x3!100");

  CLabelInfoArmaturList& list = HzHeizkoerper::getLabelInfos();
  ASSERT_EQ(list.GetSize(), 1);
  const LabelInfoArmatur* table = list.GetAt(0);
  const INT_PTR floor = table->findItem(L"VX_FLOOR_NAME");
  ASSERT_GE(floor, 0);
  EXPECT_EQ(table->items.GetAt(floor).caption, TranslateModuleText(L"@Label@Geschosssbezeichnung"));
  EXPECT_GE(table->findItem(L"VX_HT_SETTING_THV"), 0);
  SetHzNetKind(1);
  EXPECT_GE(HzHeizkoerper::getLabelInfos().GetAt(0)->findItem(L"VX_CO_SETTING_THV"), 0);
  SetHzNetKind(0);
  EXPECT_GE(HzHeizkoerper::getLabelInfos().GetAt(0)->findItem(L"VX_HT_SETTING_THV"), 0);
}

class HeatRadiatorInHost : public HeatHostFixture {};

// Records 2 and 9 saved as DXF, reopened and read back; ezdxf reads the heat rate and the valve ids.
TEST_F(HeatRadiatorInHost, RecordsSurviveSavingAndEzdxfReadsThem) {
  const CString element = addLine(0.0);
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  kinds.Add(Vexaro::ftMaterial);
  {
    HzHeizkoerper r(element);
    r.designHeating.heatRate = 1800;
    r.designHeating.massFlow = 103.2;
    r.designCooling.zeta = 3.25;
    r.radiatorData.roomName = L"Küche";
    r.thermostaticValve[0].nId = 44460102;
    r.thermostaticValve[0].nLokal = 1;
    r.returnValve[1].nId = 44470102;
    ASSERT_TRUE(r.saveXData(kinds));
  }
  ASSERT_TRUE(saveAndReopen("radiator.dxf"));
  HzHeizkoerper back(element);
  ASSERT_TRUE(back.loadXData(kinds));
  EXPECT_EQ(back.designHeating.heatRate, 1800.0);
  EXPECT_EQ(back.designHeating.massFlow, 103.2);
  EXPECT_EQ(back.designCooling.zeta, 3.25);
  EXPECT_EQ(back.radiatorData.roomName, L"Küche");
  EXPECT_EQ(back.thermostaticValve[0].nId, 44460102);
  EXPECT_EQ(back.thermostaticValve[0].nLokal, 1);
  EXPECT_EQ(back.returnValve[1].nId, 44470102);

  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read by ezdxf";
  const std::string facts = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "e = d.entitydb[sys.argv[2]]\n"
      "bt = [t.value for t in e.get_xdata('VX_HZ_BT')]\n"
      "mat = [t.value for t in e.get_xdata('VX_HZ_MAT') if t.code == 1071][-10:]\n"
      "print(1800.0 in bt, 103.2 in bt, 'Küche' in bt, mat[0], mat[1], mat[8])\n"
      "\" " +
      tempFile("radiator.dxf") + " " + std::string(CStringA(element).GetString()));
  EXPECT_EQ(facts, "True True True 44460102 1 44470102\n");
}

// The pump record "PUMPENDATEN" written with the pump, saved as DXF and read back; a truncated,
// foreign or 1 MB text leaves the radiator without pump and clears the pump bit.
TEST_F(HeatRadiatorInHost, PumpRecordSurvivesSavingAndBadTextsAreRefused) {
  const CString element = addLine(0.0);
  {
    HzHeizkoerper r(element);
    const vxPumpe pump = FlatPump(L"H-Block");
    r.setPump(&pump);
    EXPECT_TRUE(r.hasActivePump());
  }
  ASSERT_TRUE(saveAndReopen("pump.dxf"));
  HzHeizkoerper back(element);
  back.designHeating.valveMode = HkDesignValues::kReturnFitting;
  back.readPumpData();
  ASSERT_TRUE(back.pumpManager.hasPumpe());
  EXPECT_EQ(back.pumpManager.getPumpe()->getName(), L"D 15");
  EXPECT_EQ(back.pumpManager.getPumpe()->getTyp(), L"H-Block");
  EXPECT_TRUE(back.pumpManager.getPumpe()->isDezentralePumpe());
  EXPECT_EQ(back.designHeating.valveMode, HkDesignValues::kReturnFitting | HkDesignValues::kPump);

  CString good;
  ASSERT_NE(cad->getObjectStringVariable(static_cast<CADWrapper::enModuletype>(1), L"PUMPENDATEN", good, 4, element),
            0);
  const std::wstring whole(good.GetString());
  const std::wstring bad[] = {whole.substr(0, whole.size() / 2), L"TwArm { NAME = \"x\"; }",
                              std::wstring(1 << 20, L'P')};
  for (const std::wstring& text : bad) {
    ASSERT_NE(cad->storeObjectStringVariable(static_cast<CADWrapper::enModuletype>(1), L"PUMPENDATEN", text.c_str(), 4,
                                             element),
              0);
    HzHeizkoerper r(element);
    r.designHeating.valveMode = HkDesignValues::kReturnFitting | HkDesignValues::kPump;
    r.readPumpData();
    EXPECT_FALSE(r.pumpManager.hasPumpe()) << text.size();
    EXPECT_EQ(r.designHeating.valveMode, HkDesignValues::kReturnFitting);
  }
  // Writing with an empty manager clears the pump bit of the current record only.
  HzHeizkoerper r(element);
  r.designHeating.valveMode = r.designCooling.valveMode = HkDesignValues::kReturnFitting | HkDesignValues::kPump;
  r.writePumpData();
  EXPECT_EQ(r.designHeating.valveMode, HkDesignValues::kReturnFitting);
  EXPECT_EQ(r.designCooling.valveMode, HkDesignValues::kReturnFitting | HkDesignValues::kPump);
}

// The drawing's last label key is taken only as letters, digits and "_" of at most 64 characters.
TEST_F(HeatRadiatorInHost, LastUsedLabelKeyTakenOnlyWhenPlain) {
  const auto module = static_cast<CADWrapper::enModuletype>(1);
  struct Case {
    std::wstring stored;
    std::wstring key;  // empty: starts with the stored key and "_"
  } cases[] = {{L"HK_LABEL_DE", L"HK_LABEL_DE"},
               {L"../HK", L"VX_HT_RADIATOR"},
               {L"HK LABEL", L"VX_HT_RADIATOR"},
               {std::wstring(65, L'A'), L"VX_HT_RADIATOR"},
               {L"HKLABEL", L""}};
  for (const Case& c : cases) {
    ASSERT_NE(cad->storeStringVariable(module, L"HK_LAST_USED_LABEL", c.stored.c_str(), 2), 0);
    HzHeizkoerper r(L"");
    const CString key = r.getLabelElementKey();
    if (c.key.empty())
      EXPECT_EQ(key.Left(8), L"HKLABEL_") << CStringA(key).GetString();
    else
      EXPECT_EQ(std::wstring(key.GetString()), c.key);
  }
}

class HeatRadiatorDialogs : public HeatHostFixture {
 protected:
  void SetUp() override {
    HeatHostFixture::SetUp();
    if (HasFatalFailure()) return;
    m_scope = std::make_unique<CUserInteractionDriverScope>(driver);
  }
  void TearDown() override {
    m_scope.reset();
    HeatHostFixture::TearDown();
  }
  CScriptedDriver driver;

 private:
  std::unique_ptr<CUserInteractionDriverScope> m_scope;
};

// The spread dialog shows the value, refuses 0.05 K (outside 0.1 to 100) and takes 20 K.
TEST_F(HeatRadiatorDialogs, SpreadDialogRangeChecked) {
  CString shown;
  driver.ExpectDialog(CSpreizungDlg::IDD)
      .Do([&](CWnd& w) { w.GetDlgItemText(CSpreizungDlg::IDC_SPREIZUNG, shown); })
      .SetText(CSpreizungDlg::IDC_SPREIZUNG, L"0.05")
      .Press(IDOK)
      .Answer(IDOK, L"0.1")
      .SetText(CSpreizungDlg::IDC_SPREIZUNG, L"20")
      .Press(IDOK);
  CSpreizungDlg dlg(12.5);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(shown, L"12.5");
  EXPECT_EQ(dlg.m_spread, 20.0);
  EXPECT_EQ(driver.Messages().size(), 1u);  // the range message of 0.05
}

}  // namespace radiator_test

namespace radiator_test {

// The module-wide collapse state, the network kind and the global fluid, restored after a test.
class RadiatorDialogState {
 public:
  RadiatorDialogState() : m_expanded(CHeizkoerperDlg::s_expanded) { EXPECT_TRUE(LoadHzWater()); }
  ~RadiatorDialogState() {
    CHeizkoerperDlg::s_expanded = m_expanded;
    SetHzNetKind(0);
    CHzMediumManager::instance().clear();
  }

 private:
  bool m_expanded;
};

CString DlgText(CWnd& w, UINT id) {
  CString t;
  w.GetDlgItem(static_cast<int>(id))->GetWindowText(t);
  return t;
}

// Mass flow given at 70 °C supply with 1000 W and 43 kg/h (a spread of 1000 / (43 / 3600 × 4186)
// = 20.0 K): "86," waits for the next digit, 86 kg/h gives 86 / 3600 × 4186 × 20 = 1999 W (±1 %);
// the valve part collapses and expands; a single-pipe share of 0.5 % blocks OK, 1 % passes. A
// picture of the dialog is drawn for review and read by PIL.
TEST_F(HeatRadiatorDialogs, RadiatorDialogHeatRateShareAndCollapse) {
  radiator_test::RadiatorDialogState state;
  draw2d::InstallBackend();
  using D = CHeizkoerperDlg;
  HzHeizkoerper r(L"");
  CHeizkoerperDlg dlg(&r);
  dlg.m_hasInstallation = true;
  dlg.m_supply = 343.15;
  dlg.m_design.heatRate = 1000.0;
  dlg.m_design.massFlow = 43.0;
  dlg.m_given = 1;
  dlg.m_singlePipeCheck = TRUE;
  // Kept for review beside the other dialog pictures.
  const fs::path pictures = fs::temp_directory_path() / "heatnet-pictures";
  fs::create_directories(pictures);
  const std::string png = (pictures / "heizkoerper.png").string();
  CString heatText, collapsed, expanded, info;
  driver.ExpectDialog(D::IDD)
      .Do([&](CWnd& w) {
        info = DlgText(w, D::IDC_INFO);
        EXPECT_EQ(DialogEx::GetHelpID(&w), UINT{D::kHelpKey} << 16);
        CString why;
        EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.c_str()), &why)) << why.ToUtf8();
      })
      .SetText(D::IDC_MASSENSTROM, L"86,")
      .Do([&](CWnd& w) { EXPECT_EQ(radiator_test::DlgText(w, D::IDC_LEISTUNG), L"1000"); })
      .SetText(D::IDC_MASSENSTROM, L"86")
      .Do([&](CWnd& w) { heatText = radiator_test::DlgText(w, D::IDC_LEISTUNG); })
      .Press(D::IDC_AUFKLAPPEN)
      .Do([&](CWnd& w) { collapsed = radiator_test::DlgText(w, D::IDC_AUFKLAPPEN); })
      .Press(D::IDC_AUFKLAPPEN)
      .Do([&](CWnd& w) { expanded = radiator_test::DlgText(w, D::IDC_AUFKLAPPEN); })
      .SetText(D::IDC_ANTEIL, L"0.5")
      .Press(IDOK)
      .Answer(IDOK, L"Der Massenstrom-Anteil muss zwischen 1 und 99% liegen")
      .SetText(D::IDC_ANTEIL, L"1")
      .Press(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_NE(info.Find(L"Spreizung 20"), -1) << info.ToUtf8();
  EXPECT_NEAR(std::wcstod(heatText.GetString(), nullptr), 1999.0, 20.0) << heatText.ToUtf8();
  EXPECT_NEAR(dlg.m_design.heatRate, 1999.0, 20.0);
  EXPECT_DOUBLE_EQ(dlg.m_design.massFlow, 86.0);
  EXPECT_EQ(collapsed, L">>");
  EXPECT_EQ(expanded, L"<<");
  EXPECT_NEAR(dlg.m_design.singlePipeShare, 0.01, 1e-12);
  if (std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") == 0) {
    EXPECT_EQ(Output("/usr/bin/python3 -c \"import sys\nfrom PIL import Image\na = Image.open(sys.argv[1])\n"
                     "print(a.format, a.size[0] > 300, a.size[1] > 300)\" " +
                     png),
              "PNG True True\n");
  }
}

// Through the radiator: clearing "integrierte Heizkörper-Armaturen" empties every valve choice and
// sets the valve mode 16; in cooling the single-pipe controls are hidden.
TEST_F(HeatRadiatorDialogs, RadiatorDialogWithoutValvesAndInCooling) {
  radiator_test::RadiatorDialogState state;
  CatalogueScope catalogue;
  using D = CHeizkoerperDlg;
  HzHeizkoerper r(L"");
  r.dimension.DN = 15;
  r.getThermostaticValve().nId = 1;
  r.getReturnValve().nId = 11;
  r.singlePipeFitting.nId = 21;
  r.kvTotal = 0.2;
  driver.ExpectDialog(D::IDD)
      .Do([&](CWnd& w) { EXPECT_TRUE(w.GetDlgItem(D::IDC_EINROHR)->IsWindowVisible()); })
      .Check(D::IDC_ARMATUREN, BST_UNCHECKED)
      .Press(IDOK);
  ASSERT_EQ(r.showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(r.design().valveMode, HkDesignValues::kNoValves);
  EXPECT_EQ(r.getThermostaticValve().nId, 0);
  EXPECT_EQ(r.getReturnValve().nId, 0);
  EXPECT_EQ(r.singlePipeFitting.nId, 0);
  EXPECT_EQ(r.kvTotal, 0.0);

  SetHzNetKind(1);
  HzHeizkoerper cooled(L"");
  driver.ExpectDialog(D::IDD)
      .Do([&](CWnd& w) {
        EXPECT_FALSE(w.GetDlgItem(D::IDC_EINROHR)->IsWindowVisible());
        EXPECT_FALSE(w.GetDlgItem(D::IDC_ANTEIL)->IsWindowVisible());
      })
      .Press(IDCANCEL);
  EXPECT_EQ(cooled.showPropertiesDialog(nullptr), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// The pump choice from "PMP_HZ": a pump not marked decentral is refused; the H-block pump on a
// plain radiator (code AB) asks first and No keeps none, on a valve radiator (CD) it is taken at
// once; the plain decentral pump on a valve radiator asks, Yes takes it.
TEST_F(HeatRadiatorDialogs, PumpChoiceTakesOnlyDecentralPumps) {
  std::map<std::wstring, int> index;
  {
    vxPumpenManager* catalogue = vxPumpenManager::instance();
    ASSERT_EQ(catalogue->readAllPumpData(L"PMP_HZ"), 4);
    for (int i = 0; i < catalogue->getKatalogCount(); ++i) index[catalogue->getKatalogAt(i)->getName().GetString()] = i;
    vxPumpenManager::removeInstance();
  }
  ASSERT_EQ(index.count(L"HZ-S 30-60") + index.count(L"HZ-D 15-2 H") + index.count(L"HZ-D 15-2"), 3u);
  const struct {
    const wchar_t* code;
    const wchar_t* pump;
    const wchar_t* message;  // null: none
    int answer;
    bool taken;
  } cases[] = {
      {L"AB", L"HZ-S 30-60", L"Es wird nur die Auswahl von dezentralen Pumpen zugelassen.", IDOK, false},
      {L"AB", L"HZ-D 15-2 H", L"Diese Pumpe ist nur f\u00fcr Ventilheizk\u00f6rper geeignet.", IDNO, false},
      {L"CD", L"HZ-D 15-2 H", nullptr, 0, true},
      {L"CD", L"HZ-D 15-2", L"Diese Pumpe ist nicht f\u00fcr Ventilheizk\u00f6rper geeignet.", IDYES, true},
  };
  for (const auto& c : cases) {
    HzHeizkoerper r(L"");
    r.radiatorData.connectionCode = c.code;
    vxPumpenManager chosen;
    driver.ExpectDialog(CPumpenAuswahlDlg::IDD).Choose(CPumpenAuswahlDlg::IDC_PUMPEN, index[c.pump]).Press(IDOK);
    if (c.message) driver.Answer(c.answer, c.message);
    EXPECT_EQ(r.choosePump(nullptr, chosen), c.taken) << CStringA(c.pump).GetString();
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    EXPECT_EQ(chosen.hasPumpe() ? CString(chosen.getPumpe()->getName()) : CString(),
              c.taken ? CString(c.pump) : CString());
  }
}

}  // namespace radiator_test
