// End parts: the safety valve's response pressure and DN and the expansion vessel's volumes and
// pressures against values worked by hand (water of "Wasser.mdd", vapour pressure of the water
// table), their reports, technical data, the "HZE" tree through a saved drawing read by ezdxf, the
// old wide-text record and the driver's setters.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <afx/path.h>
#include <afx/ui/driver.h>
#include <draw2d/CairoBackend.h>
#include <corebase/DataTree.h>
#include <corebase/vxAttribute.h>
#include <netcommon/CadInterface.h>
#include <netcommon/StListe.h>
#include <netframework/CurrentReports.h>
#include <netframework/LabelInfo.h>
#include <netframework/XDataPointReader.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>

#include "HzWater.h"
#include "StubCadWrapper.h"
#include "ShellOutput.h"
#include "HeatHostFixture.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzMediumManager.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzEndbauteil.h"
#include "netmodel/HzPumpe.h"
#include "netmodel/HzEndbauteilDlg.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace fs = std::filesystem;

namespace {

// ρ(12 °C) of the fluid table: 999.7 + 0.2 · (998.21 − 999.7) = 999.402 kg/m³.
constexpr double kRho12 = 999.402;

class WaterScope {
 public:
  WaterScope() { EXPECT_TRUE(LoadHzWater()); }
  ~WaterScope() { CHzMediumManager::instance().clear(); }
};

class EndReportsScope {
 public:
  // Titles of the reports, joined by "|", each with its level.
  std::string titles() const {
    std::string out;
    for (INT_PTR i = 0; i < reports.GetSize(); ++i) {
      if (!out.empty()) out += "|";
      // The list puts the component's name before the title.
      std::string title = CStringA(reports.GetAt(i)->title).GetString();
      if (const size_t colon = title.rfind(": "); colon != std::string::npos) title = title.substr(colon + 2);
      out += title + "/" + std::to_string(reports.GetAt(i)->level);
    }
    return out;
  }
  vxReportUtil reports;

 private:
  vxReportListScope m_current{reports};  // the list as the current one while the object lives
};

// The height that gives a static pressure e (bar) of 12 °C water.
double HeightFor(double e) { return e / (kRho12 * 9.81e-5); }

// The vessel of the worked example: 1000 l, 10 m, 70 °C, filled at 12 °C, STB 105 °C, psv 2.5 bar,
// 100 kW.
std::unique_ptr<HzEndbauteil> ExampleVessel() {
  auto part = std::make_unique<HzEndbauteil>(CString());
  part->setSubObject(std::make_unique<CSubAusdehnungsgefaess>());
  part->setWaterVolume(1.0);
  part->setStaticHeight(10.0);
  part->setTemperature(343.15);
  part->setHeatOutput(100000.0);
  return part;
}

CSubAusdehnungsgefaess& Vessel(HzEndbauteil& part) {
  return *dynamic_cast<CSubAusdehnungsgefaess*>(part.getSubObject());
}
CSubSicherheitsventil& Valve(HzEndbauteil& part) { return *dynamic_cast<CSubSicherheitsventil*>(part.getSubObject()); }

}  // namespace

// e = ρ(12 °C) · H · 9.81e-5 (+ pv − 1 above 100 °C): x = e + 0.5, or e / 0.9 above 3 bar, then
// the next 0.5-bar step above x; at most 900 kW never below 2.5 bar, above it never below 1.0 bar.
TEST(HeatEndPart, MinimumResponsePressure) {
  WaterScope water;
  const struct {
    double e, vapourT, kW, expected;
  } cases[] = {
      {2.0 + 1e-7, 12, 100, 3.0},                        // x = 2.5: the next step
      {1.99, 12, 100, 2.5},                              // x = 2.49
      {2.8, 12, 100, 3.5},                               // x = 2.8 / 0.9 = 3.11
      {4.5 + 1e-7, 12, 100, 5.5},                        // x = 5.0
      {0.3, 12, 900, 2.5},                               // floor up to 900 kW
      {0.3, 12, 901, 1.0},                               // x = 0.8, floor 1.0
      {0.0, 12, 5000, 1.0},       {1.2, 12, 5000, 2.0},  // x = 1.7
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(CalcMinSafetyValvePressure(nullptr, HeightFor(c.e), 12.0, c.vapourT, c.kW), c.expected) << c.e;
  // 25 m of 12 °C water and vapour at 110 °C (1.4326 bar abs): e = 0.4326 + 25 · 999.402 · 9.81e-5
  // = 2.8836 bar (IAPWS 1.4338 bar: 2.885), x = 3.204, 3.5 bar.
  EXPECT_NEAR(CalcStaticAndVapourPressure(nullptr, 25.0, 12.0, 110.0), 2.8836, 1e-4);
  EXPECT_NEAR(CalcStaticAndVapourPressure(nullptr, 25.0, 12.0, 110.0), 2.885, 0.01 * 2.885);
  EXPECT_DOUBLE_EQ(CalcMinSafetyValvePressure(nullptr, 25.0, 12.0, 110.0, 600.0), 3.5);
  // Below 100 °C the vapour adds nothing.
  EXPECT_NEAR(CalcStaticAndVapourPressure(nullptr, 10.0, 12.0, 90.0), 10.0 * kRho12 * 9.81e-5, 1e-12);
}

// The DN by heat output, above 900 kW by the response pressure's row; 2148 kW closes the 2.5-bar
// row's DN 65 column (the mean of 1825 and 2472 kW).
TEST(HeatEndPart, SafetyValveDiameterTable) {
  const struct {
    double kW, p;
    int dn;
  } cases[] = {
      {50, 2.5, 15},  {50.1, 2.5, 20}, {100, 2.5, 20},  {100.1, 2.5, 25}, {350, 2.5, 32},
      {600, 3.5, 40}, {900, 3.5, 50},  {901, 2.0, 50},  {901, 3.5, 40},   {1000, 1.5, 65},
      {1900, 2.0, 0}, {2000, 3.0, 65}, {2148, 2.5, 65}, {2149, 2.5, 0},   {1261, 1.0, 65},
      {1262, 1.0, 0}, {2786, 4.0, 65}, {2787, 4.0, 0},  {1283, 2.5, 50},  {1284, 2.5, 65},
  };
  for (const auto& c : cases) EXPECT_EQ(SafetyValveDN(c.kW, c.p), c.dn) << c.kW << " kW at " << c.p << " bar";
  const struct {
    double kW;
    int dn;
  } lines[] = {{350, 20},  {351, 25},  {1400, 25},  {2500, 32},  {3200, 40},
               {5000, 50}, {9500, 65}, {13000, 80}, {13001, 100}};
  for (const auto& c : lines) EXPECT_EQ(ExpansionLineDN(c.kW), c.dn) << c.kW;
}

// The safety valve through the driver's setters: 25 m, 110 °C, 600 kW gives 3.5 bar and DN 40;
// a given pressure or DN too small, a DN missing and an output outside the tables are reported.
TEST(HeatEndPart, SafetyValveCalculationAndReports) {
  WaterScope water;
  struct Case {
    const char* what;
    double metres, celsius, kW;
    int blowOffGiven;
    double blowOff;
    int dnGiven, dn;
    double expectedPressure;
    int expectedDN;
    std::string reports;
  } cases[] = {
      {"example", 25, 110, 600, 0, 0, 0, 0, 3.5, 40, ""},
      {"1000 kW at 1.5 bar", 0, 12, 1000, 1, 1.5, 0, 0, 1.5, 65, ""},
      {"50 kW", 5, 12, 50, 0, 0, 0, 0, 2.5, 15, ""},
      {"50.1 kW", 5, 12, 50.1, 0, 0, 0, 0, 2.5, 20, ""},
      {"pressure too low", 25, 110, 600, 1, 3.0, 0, 0, 3.0, 40, "Unterschreitung Abblasedruck/1"},
      {"DN too small", 25, 110, 600, 0, 0, 1, 32, 3.5, 32, "Unterschreitung der Soll-Nennweite/11"},
      {"outside the tables", 0, 12, 1900, 1, 2.0, 0, 0, 2.0, 0, "Sicherheit nicht gew\xC3\xA4hrleistet/10"},
      {"outside, DN given", 0, 12, 1900, 1, 2.0, 1, 65, 2.0, 65, ""},
      {"outside, DN 0 given", 0, 12, 1900, 1, 2.0, 1, 0, 2.0, 0, "Fehlende Nennweitenangabe/10"},
      {"negative output", 5, 12, -50.1, 0, 0, 0, 0, 2.5, 20, ""},
  };
  for (const Case& c : cases) {
    EndReportsScope scope;
    HzEndbauteil part{CString()};
    part.setSubObject(std::make_unique<CSubSicherheitsventil>());
    CSubSicherheitsventil& v = Valve(part);
    v.blowOffGiven = c.blowOffGiven;
    v.blowOffPressure = c.blowOff;
    v.dnGiven = c.dnGiven;
    v.dn = c.dn;
    part.setStaticHeight(c.metres);
    part.setTemperature(c.celsius + 273.15);
    part.setHeatOutput(c.kW * 1000.0);
    part.calculateSubObject();
    EXPECT_NEAR(v.blowOffPressure, c.expectedPressure, 1e-9) << c.what;
    EXPECT_EQ(v.dn, c.expectedDN) << c.what;
    EXPECT_EQ(scope.titles(), c.reports) << c.what;
    EXPECT_EQ(part.getMinimumDN(), std::max(c.expectedDN, 8)) << c.what;
  }
}

// The worked vessel: ρ(12 °C) 999.402, ρ(70 °C) 977.76 kg/m³, pv(105 °C) = (1.0132 + 1.4326) / 2 =
// 1.2229 bar. Ve = 1000 · (999.402 / 977.76 − 1) = 22.134 l, pst = 0.9804 bar, p0 = 0.2229 +
// 0.9804 = 1.2033 bar, pe = 2.5 − 0.5 = 2.0 bar, Vwr = 5 l, Vn = 27.134 · 3 / 0.7967 = 102.18 l,
// pa min = pa max = 3.2033 · 102.18 / 97.18 − 1 = 1.3167 bar. From IAPWS water (999.50, 977.76,
// 1.2090 bar) the same steps give 22.2 l, 0.98 bar, 1.19 bar and 100.8 l; the table's straight
// line between 100 and 110 °C puts p0 1.1 % above that.
TEST(HeatEndPart, ExpansionVesselMinimumSize) {
  WaterScope water;
  EndReportsScope scope;
  auto part = ExampleVessel();
  part->calculateSubObject();
  const CSubAusdehnungsgefaess& v = Vessel(*part);
  EXPECT_NEAR(v.expansionVolume, 22.134, 0.001);
  EXPECT_NEAR(v.staticPressure, 0.98041, 1e-5);
  EXPECT_NEAR(v.getPrePressure(), 1.20331, 1e-5);
  EXPECT_DOUBLE_EQ(v.finalPressure, 2.0);
  EXPECT_DOUBLE_EQ(v.safetyValvePressure, 2.5);
  EXPECT_DOUBLE_EQ(v.waterReserve, 5.0);
  EXPECT_NEAR(v.getNominalVolume(), 102.177, 0.001);
  EXPECT_NEAR(v.initialPressureMin, 1.31668, 1e-5);
  EXPECT_NEAR(v.initialPressureMax, 1.31668, 1e-5);
  EXPECT_EQ(v.dn, 20);
  // Against the IAPWS figures.
  EXPECT_NEAR(v.expansionVolume, 22.2, 0.01 * 22.2);
  EXPECT_NEAR(v.staticPressure, 0.98, 0.01 * 0.98);
  EXPECT_NEAR(v.getPrePressure(), 1.19, 0.015 * 1.19);
  EXPECT_NEAR(v.getNominalVolume(), 100.8, 0.015 * 100.8);
  EXPECT_NEAR(v.initialPressureMin, 1.30, 0.015 * 1.30);
  EXPECT_TRUE(v.hint.Find(L"Mindest-Gef\u00e4\u00dfgr\u00f6\u00dfe wurde berechnet") >= 0)
      << CStringA(v.hint).GetString();
  EXPECT_EQ(scope.titles(), "");
}

// A chosen nominal volume: 140 l gives pa = 3.2033 · 140 / 135 − 1 = 1.2849 and pa max = 3 / (1 +
// 3 · 22.134 / (2.2033 · 140)) − 1 = 1.4686 bar, less than 0.2 bar apart; 300 l is enough; 30 l is
// too small; a volume equal to the reserve leaves both pressures 0 and the hint as it was.
TEST(HeatEndPart, ExpansionVesselChosenVolume) {
  WaterScope water;
  struct Case {
    double vn;
    double paMin, paMax;
    const wchar_t* hint;
    std::string reports;
  } cases[] = {
      {140, 1.28492, 1.46859, L"kleiner 0.2 bar", ""},         {300, 1.24066, 1.72614, L"hinreichend", ""},
      {30, 0.0, 0.0, L"zu klein", "Zu kleines Nennvolumen/2"}, {5, 0.0, 0.0, L"vorher", ""},
      {0, 0.0, 0.0, L"zu klein", "Zu kleines Nennvolumen/2"},
  };
  for (const Case& c : cases) {
    EndReportsScope scope;
    auto part = ExampleVessel();
    CSubAusdehnungsgefaess& v = Vessel(*part);
    v.nominalVolumeChosen = 1;
    v.nominalVolume = c.vn;
    v.hint = L"vorher";
    v.initialPressureMin = v.initialPressureMax = 9.0;
    part->calculateSubObject();
    EXPECT_NEAR(v.initialPressureMin, c.paMin, 1e-5) << c.vn;
    EXPECT_NEAR(v.initialPressureMax, c.paMax, 1e-5) << c.vn;
    EXPECT_GE(v.hint.Find(c.hint), 0) << c.vn << " " << CStringA(v.hint).GetString();
    EXPECT_EQ(v.getNominalVolume(), c.vn);
    EXPECT_EQ(scope.titles(), c.reports) << c.vn;
  }
  // 300 l by hand: 3.2033 · 300 / 295 − 1 = 1.2407, 3 / (1 + 3 · 22.134 / (2.2033 · 300)) − 1 = 1.7261.
}

// Response pressure and closing difference, the water reserve, the given pre-pressure reset and
// refused, p0 not below pe, the output above 20,000 kW and values that would divide by zero.
TEST(HeatEndPart, ExpansionVesselEdgeCases) {
  WaterScope water;
  {
    // psv 3 bar: pe 2.5; psv 4 bar: pe 3.6 (0.1 · psv).
    for (const auto& c : {std::pair{3.0, 2.5}, std::pair{4.0, 3.6}}) {
      auto part = ExampleVessel();
      Vessel(*part).safetyValvePressure = c.first;
      part->calculateSubObject();
      EXPECT_NEAR(Vessel(*part).finalPressure, c.second, 1e-12) << c.first;
    }
  }
  {
    // 400 l: 0.005 · 400 = 2 l, at least 3 l.
    auto part = ExampleVessel();
    part->setWaterVolume(0.4);
    part->calculateSubObject();
    EXPECT_DOUBLE_EQ(Vessel(*part).waterReserve, 3.0);
  }
  {
    // A given pre-pressure of 0.5 bar is below 1.2033: reset to it, the volumes 0, reported.
    EndReportsScope scope;
    auto part = ExampleVessel();
    CSubAusdehnungsgefaess& v = Vessel(*part);
    v.prePressureGiven = 1;
    v.givenPrePressure = 0.5;
    part->calculateSubObject();
    EXPECT_NEAR(v.givenPrePressure, 1.20331, 1e-5);
    EXPECT_EQ(v.getNominalVolume(), 0.0);
    EXPECT_EQ(v.expansionVolume, 0.0);
    EXPECT_EQ(scope.titles(),
              "\xC3\x9C"
              "ber-/ Unterschreitung Mindestbetriebsdruck/1");
    EXPECT_GE(v.hint.Find(L"zur\u00fcckgesetzt"), 0);
  }
  {
    // A given 2.2 bar is not below pe 2.0: no vessel, reported as level 12 (sizing).
    EndReportsScope scope;
    auto part = ExampleVessel();
    CSubAusdehnungsgefaess& v = Vessel(*part);
    v.prePressureGiven = 1;
    v.givenPrePressure = 2.2;
    part->calculateSubObject();
    EXPECT_EQ(v.getNominalVolume(), 0.0);
    EXPECT_EQ(scope.titles(), "Ungeeignete Ventilauswahl/12");
    v.nominalVolumeChosen = 1;
    v.nominalVolume = 140;
    part->calculateSubObject();
    EXPECT_EQ(v.getNominalVolume(), 0.0);
    EXPECT_EQ(scope.titles(), "Ungeeignete Ventilauswahl/12|Ungeeignete Ventilauswahl/2");
  }
  {
    // 25,000 kW: DN 100 and the expansion line's warning; 20,000 kW none.
    for (const auto& c : {std::pair{25000.0, std::string("Sicherheit nicht gew\xC3\xA4hrleistet/2")},
                          std::pair{20000.0, std::string()}}) {
      EndReportsScope scope;
      auto part = ExampleVessel();
      part->setHeatOutput(c.first * 1000.0);
      part->calculateSubObject();
      EXPECT_EQ(Vessel(*part).dn, 100);
      EXPECT_EQ(scope.titles(), c.second) << c.first;
    }
  }
  {
    // Negative height and volume count as 0; filling warmer than the maximum expands nothing.
    auto part = ExampleVessel();
    part->setStaticHeight(-3.0);
    part->setWaterVolume(-1.0);
    CSubAusdehnungsgefaess& v = Vessel(*part);
    EXPECT_EQ(v.getStaticHeight(), 0.0);
    EXPECT_EQ(v.getWaterVolume(), 0.0);
    v.fillTemperature = 90.0;
    part->setWaterVolume(1.0);
    part->calculateSubObject();
    EXPECT_EQ(v.expansionVolume, 0.0);
    EXPECT_TRUE(std::isfinite(v.getNominalVolume()));
    EXPECT_TRUE(std::isfinite(v.initialPressureMax));
  }
}

// Technical data choose the sub-object by the subtype text (case ignored) and take the DN: none
// keeps 12, "0" gives 10; no technical data, no sub-object: minimum DN 8.
TEST(HeatEndPart, TechnicalDataChooseTheSubObject) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("hzend_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "end.tec";
  std::ofstream(file, std::ios::binary)
      << "#NUM 1\r\n#BEZ SV\r\n#TYP Abschluss\r\n#STP sicherheitsventil\r\n#BLK SV_*\r\n#HER Hersteller A\r\n"
         "#BSN 4711\r\n#BDN 25\r\n#END\r\n"
         "#NUM 2\r\n#BEZ MAG\r\n#TYP Abschluss\r\n#STP Ausdehnungsgefaess\r\n#BLK MAG_*\r\n#END\r\n"
         "#NUM 3\r\n#BEZ Entl\r\n#TYP Abschluss\r\n#STP Entluefter\r\n#BLK E_*\r\n#BDN 0\r\n#END\r\n"
         "#NUM 4\r\n#BEZ Mano\r\n#TYP Abschluss\r\n#STP MANOMETER\r\n#BLK M_*\r\n#END\r\n";
  vxNetTecFile tec(L"end", AfxWindowsPath(file.string()), [](const CString&) { return 214; });
  ASSERT_TRUE(tec.readFile());
  ASSERT_EQ(tec.getTecDataCount(), 4);
  const struct {
    int32_t subtype;
    const char* cls;
    int dn;
  } expected[] = {
      {HZ_END_SICHERHEITSVENTIL, "CSubSicherheitsventil", 25},
      {HZ_END_AUSDEHNUNGSGEFAESS, "CSubAusdehnungsgefaess", 12},
      {-1, "CSubAbschluss", 10},
      {HZ_END_MANOMETER, "CSubAbschluss", 12},
  };
  for (int i = 0; i < 4; ++i) {
    HzEndbauteil part{CString()};
    EXPECT_EQ(part.getMinimumDN(), 8);
    EXPECT_EQ(part.getSubObject(), nullptr);
    part.setTecData(tec.getTecData(i));
    EXPECT_EQ(part.getSubType(), expected[i].subtype) << i;
    ASSERT_NE(part.getSubObject(), nullptr);
    EXPECT_STREQ(part.getSubObject()->GetRuntimeClass()->m_lpszClassName, expected[i].cls) << i;
    EXPECT_EQ(part.getSubObject()->owner, &part);
    EXPECT_EQ(part.getSubObject()->dn, expected[i].dn) << i;
    part.setDefaults();
    EXPECT_EQ(part.getSubObject(), nullptr);
  }
  HzEndbauteil valve{CString()};
  valve.setTecData(tec.getTecData(0));
  EXPECT_EQ(valve.getDataSetName(), L"Hersteller A");
  EXPECT_EQ(valve.getDataSetNumber(), L"4711");
  EXPECT_EQ(valve.getLabelElementKey(), MakeNetKindKey(L"VX_HT_SAFETY_VALVE"));
  // Every sub-object class can be made empty by its runtime class, without owner.
  for (const char* name : {"CSubAbschluss", "CSubSicherheitsventil", "CSubAusdehnungsgefaess"}) {
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject(name));
    ASSERT_NE(made, nullptr) << name;
    EXPECT_EQ(static_cast<CSubAbschluss*>(made.get())->owner, nullptr);
  }
  std::unique_ptr<vxNetBauteil> fromFactory(CreateBauteilByType(GetBauteilFactoryMap(), HZ_ENDBAUTEIL, CString()));
  EXPECT_NE(dynamic_cast<HzEndbauteil*>(fromFactory.get()), nullptr);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// The tree text: written and read back equal; without "VER" or "END" it fails and leaves the
// defaults; values that are no numbers keep their defaults; a missing subclass leaf keeps the
// subclass defaults; the old wide text stops at its zero or at the end of its bytes.
TEST(HeatEndPart, TreeTextReadsBackAndRefusesBadInput) {
  HzEndbauteil part{CString()};
  part.setSubObject(std::make_unique<CSubAusdehnungsgefaess>());
  CSubAusdehnungsgefaess& v = Vessel(part);
  v.dn = 25;
  v.heatOutput = 123.5;
  v.givenWaterVolume = 750.0;
  v.fillTemperature = 10.0;
  v.safetyValvePressure = 3.0;
  v.nominalVolume = 140.0;
  v.givenMaxTemperature = 65.0;
  v.nominalVolumeChosen = 1;
  v.waterVolumeGiven = 1;
  const CString text = part.writeTreeText();
  HzEndbauteil back{CString()};
  back.setSubObject(std::make_unique<CSubAusdehnungsgefaess>());
  ASSERT_TRUE(back.readTreeText(text)) << CStringA(text).GetString();
  const CSubAusdehnungsgefaess& b = Vessel(back);
  EXPECT_EQ(b.dn, 25);
  EXPECT_EQ(b.heatOutput, 123.5);
  EXPECT_EQ(b.givenWaterVolume, 750.0);
  EXPECT_EQ(b.fillTemperature, 10.0);
  EXPECT_EQ(b.safetyValvePressure, 3.0);
  EXPECT_EQ(b.nominalVolume, 140.0);
  EXPECT_EQ(b.givenMaxTemperature, 65.0);
  EXPECT_EQ(b.nominalVolumeChosen, 1);
  EXPECT_EQ(b.waterVolumeGiven, 1);
  EXPECT_EQ(b.prePressureGiven, 0);

  const struct {
    const wchar_t* text;
    bool read;
    int dn;
    double fill;
  } cases[] = {
      {L"X { END = \"25:1:2\"; MAG = \"1:2:7\"; }", false, 12, 12.0},
      {L"X { VER = \"1\"; MAG = \"1:2:7\"; }", false, 12, 12.0},
      {L"X { VER = \"1\"; END = \"abc:1:2\"; MAG = \"1:2:x7\"; }", true, 12, 12.0},
      {L"X { VER = \"1\"; END = \"32:1:2\"; }", true, 32, 12.0},
      {L"X { VER = \"1\"; END = \"32:1:2\"; MAG = \"1:2:7\"; }", true, 32, 7.0},
      {L"X { VER = \"1\"; END = ", false, 99, 99.0},  // text that does not read: untouched
  };
  for (const auto& c : cases) {
    HzEndbauteil p{CString()};
    p.setSubObject(std::make_unique<CSubAusdehnungsgefaess>());
    Vessel(p).dn = 99;
    Vessel(p).fillTemperature = 99.0;
    EXPECT_EQ(p.readTreeText(c.text), c.read) << CStringA(c.text).GetString();
    EXPECT_EQ(Vessel(p).dn, c.dn) << CStringA(c.text).GetString();
    EXPECT_EQ(Vessel(p).fillTemperature, c.fill) << CStringA(c.text).GetString();
  }

  const unsigned char wide[] = {'X', 0, ' ', 0, '{', 0, 0, 0, 'Z', 0};
  EXPECT_EQ(HzWideTextOfBytes(wide, sizeof wide), L"X {");
  EXPECT_EQ(HzWideTextOfBytes(wide, 5), L"X ");  // an odd last byte is no unit
}

// Descriptions and the display name; label values of each kind.
TEST(HeatEndPart, DescriptionsAndLabelValues) {
  HzEndbauteil closure{CString()};
  closure.setSubObject(std::make_unique<CSubAbschluss>());
  closure.setDataSetName(L"Hersteller A");
  closure.setDataSetNumber(L"4711");
  closure.getSubObject()->dn = 15;
  EXPECT_EQ(closure.getSubObject()->getDescription(), L"Hersteller A 4711\nDN 15");

  HzEndbauteil valve{CString()};
  valve.setSubObject(std::make_unique<CSubSicherheitsventil>());
  Valve(valve).blowOffPressure = 3.5;
  Valve(valve).heatOutput = 600.0;
  Valve(valve).dn = 40;
  EXPECT_EQ(valve.getSubObject()->getDescription(), L"Abblasedruck 3.5 bar\nW\u00e4rmeleistung 600.0 kW\nDN 40");
  EXPECT_TRUE(valve.getDisplayName().Find(L"\nAbblasedruck 3.5 bar") >= 0)
      << CStringA(valve.getDisplayName()).GetString();
  valve.setName(L"SV 1");
  EXPECT_EQ(valve.getDisplayName().Find(L"Abblasedruck"), -1);

  auto vessel = ExampleVessel();
  Vessel(*vessel).nominalVolume = 140.0;
  Vessel(*vessel).calculatedPrePressure = 1.2;
  Vessel(*vessel).dn = 20;
  EXPECT_EQ(vessel->getSubObject()->getDescription(),
            L"Anlagenteilvolumen 1000.0 Liter \nNennvolumen 140.0 Liter \nVordruck 1.2 bar \nSicherheitsventil 2.5 "
            L"bar \nDN 20");

  struct Case {
    HzEndbauteil* part;
    const wchar_t* key;
    double value;
    int unit;
  } numbers[] = {
      {vessel.get(), L"VX_HT_PRESSURE_EXPANSION_VESSEL", 1.2, 19006},
      {vessel.get(), L"VX_HT_VOLUME_EXPANSION_VESSEL", 140.0, 3003},
      {vessel.get(), L"VX_HT_PRESSURE_RELIEF", 0.0, 19006},
      {&valve, L"VX_HT_PRESSURE_RELIEF", 3.5, 19006},
      {&valve, L"VX_HT_VOLUME_EXPANSION_VESSEL", 0.0, 3003},
  };
  for (const Case& c : numbers) {
    vxAttribute a;
    a.key = MakeNetKindKey(c.key);
    ASSERT_TRUE(c.part->fillLabelAttribute(a)) << CStringA(c.key).GetString();
    EXPECT_DOUBLE_EQ(a.dblValue, c.value) << CStringA(c.key).GetString();
    EXPECT_EQ(a.unit, c.unit);
  }
  vxAttribute dn;
  dn.key = MakeNetKindKey(L"VX_HT_ELEMENT_DN");
  ASSERT_TRUE(valve.fillLabelAttribute(dn));
  EXPECT_EQ(dn.text, L"40");
  // Three tables of type 214: closures, vessel, safety valve.
  const CLabelInfoArmaturList& tables = HzEndbauteil::getLabelInfos();
  ASSERT_EQ(tables.GetSize(), 3);
}

class HeatEndPartInHost : public HeatHostFixture {};

// The vessel's tree is written as the element's "HZE" text with its record, saved as DXF, reopened
// and read back equal; ezdxf finds the text on the element. The old wide-text record is read too.
TEST_F(HeatEndPartInHost, TreeSurvivesSavingAndEzdxfReadsIt) {
  const CString element = addLine(0.0);
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  {
    HzEndbauteil part(element);
    part.setSubObject(std::make_unique<CSubAusdehnungsgefaess>());
    Vessel(part).nominalVolume = 140.0;
    Vessel(part).givenPrePressure = 1.35;
    Vessel(part).prePressureGiven = 1;
    Vessel(part).dn = 25;
    ASSERT_TRUE(part.saveXData(kinds));
  }
  // The old record: the tree as UTF-16 text in the "Vexaro" binary chunks.
  const CString old = L"X { VER = \"1\"; END = \"40:600:110\"; Sicherheitsventil = \"3.5:25:1:0\"; }";
  std::string bytes;
  for (int i = 0; i < old.GetLength(); ++i) {
    bytes.push_back(static_cast<char>(old[i] & 0xff));
    bytes.push_back(static_cast<char>(old[i] >> 8));
  }
  bytes.append(2, '\0');
  const CString legacy = addLine(5.0);
  vxResbufList record;
  record.AddString(kXdAppName, L"Vexaro");
  record.AddBinary(1004, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  ASSERT_TRUE(cad->setXData(legacy, record));
  ASSERT_TRUE(saveAndReopen("end.dxf"));
  HzEndbauteil back(element);
  back.setSubObject(std::make_unique<CSubAusdehnungsgefaess>());
  ASSERT_TRUE(back.loadXData(kinds));
  EXPECT_EQ(Vessel(back).nominalVolume, 140.0);
  EXPECT_EQ(Vessel(back).givenPrePressure, 1.35);
  EXPECT_EQ(Vessel(back).prePressureGiven, 1);
  EXPECT_EQ(Vessel(back).dn, 25);

  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") == 0) {
    const std::string found = Output(
        "/usr/bin/python3 -c \"import sys, ezdxf\n"
        "d = ezdxf.readfile(sys.argv[1])\n"
        "e = d.entitydb[sys.argv[2]]\n"
        "texts = []\n"
        "def walk(obj):\n"
        "    if obj is None: return\n"
        "    if obj.dxftype() == 'XRECORD':\n"
        "        texts.extend(str(t.value) for t in obj.tags if isinstance(t.value, str))\n"
        "    elif obj.dxftype() == 'DICTIONARY':\n"
        "        for k, v in obj.items():\n"
        "            texts.append(k)\n"
        "            walk(v if not isinstance(v, str) else d.entitydb.get(v))\n"
        "walk(e.get_extension_dict().dictionary if e.has_extension_dict else None)\n"
        "t = [x for x in texts if x.startswith('X')]\n"
        "print('HZE' in texts, 'MAG' in t[0] if t else '', '140.000000' in (t[0] if t else ''))\n"
        "\" " +
        tempFile("end.dxf") + " " + std::string(CStringA(element).GetString()));
    EXPECT_EQ(found, "True True True\n");
  }

  HzEndbauteil none(legacy);
  EXPECT_FALSE(none.readLegacyXData());  // no sub-object
  HzEndbauteil valve(legacy);
  valve.setSubObject(std::make_unique<CSubSicherheitsventil>());
  ASSERT_TRUE(valve.readLegacyXData());
  EXPECT_EQ(Valve(valve).dn, 40);
  EXPECT_EQ(Valve(valve).blowOffPressure, 3.5);
  EXPECT_EQ(Valve(valve).staticHeight, 25.0);
  EXPECT_EQ(Valve(valve).blowOffGiven, 1);
}

class HeatEndPartDialogs : public HeatHostFixture {
 protected:
  void SetUp() override {
    HeatHostFixture::SetUp();
    if (HasFatalFailure()) return;
    draw2d::InstallBackend();
    m_scope = std::make_unique<CUserInteractionDriverScope>(driver);
  }
  void TearDown() override {
    m_scope.reset();
    HeatHostFixture::TearDown();
  }
  static bool ReadOnly(CWnd& w, UINT id) { return (w.GetDlgItem(static_cast<int>(id))->GetStyle() & ES_READONLY) != 0; }
  static CString Text(CWnd& w, UINT id) {
    CString t;
    w.GetDlgItem(static_cast<int>(id))->GetWindowText(t);
    return t;
  }
  CScriptedDriver driver;

 private:
  std::unique_ptr<CUserInteractionDriverScope> m_scope;
};

// Without technical data there is no sub-object and no dialog; the plain closure takes its DN and
// texts on OK; the rename button gives up the user-given name.
TEST_F(HeatEndPartDialogs, ClosureDialogAndRename) {
  using D = CSubAbschlussDlg;
  HzEndbauteil bare{CString()};
  EXPECT_EQ(bare.showPropertiesDialog(nullptr), 2);
  HzEndbauteil part{CString()};
  part.setSubObject(std::make_unique<CSubAbschluss>());
  part.setName(L"E1");
  driver.SetStrict()
      .ExpectDialog(D::IDD)
      .Do([&](CWnd& w) { EXPECT_EQ(Text(w, D::IDC_BEZEICHNUNG), L"E1"); })
      .Press(D::IDC_RENAME)
      .Do([&](CWnd& w) { EXPECT_NE(Text(w, D::IDC_BEZEICHNUNG), L"E1"); })
      .SetText(D::IDC_HERSTELLER, L"Hersteller B")
      .SetText(D::IDC_DN, L"25")
      .Press(IDOK);
  EXPECT_EQ(part.showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(part.getName(), L"");
  EXPECT_EQ(part.getDataSetName(), L"Hersteller B");
  EXPECT_EQ(part.getSubObject()->dn, 25);
}

// The safety valve opens calculated (25 m, 110 °C, 600 kW: 3.5 bar, DN 40); without DN given its
// edit is read-only; with DN given 12 is refused (below 15) and 50 is taken.
TEST_F(HeatEndPartDialogs, SafetyValveDialogRefusesDn12) {
  using D = CSubSicherheitsVentilDlg;
  WaterScope water;
  HzEndbauteil part{CString()};
  part.setSubObject(std::make_unique<CSubSicherheitsventil>());
  part.setStaticHeight(25.0);
  part.setTemperature(383.15);
  part.setHeatOutput(600000.0);
  driver.SetStrict()
      .ExpectDialog(D::IDD)
      .Do([&](CWnd& w) {
        EXPECT_TRUE(ReadOnly(w, D::IDC_DN));
        EXPECT_TRUE(ReadOnly(w, D::IDC_ABBLASEDRUCK));
        EXPECT_TRUE(ReadOnly(w, D::IDC_HOEHE));
        EXPECT_EQ(Text(w, D::IDC_HOEHE), L"25.00");
        EXPECT_EQ(Text(w, D::IDC_LEISTUNG), L"600.00");
        EXPECT_EQ(Text(w, D::IDC_ABBLASEDRUCK), L"3.50");
        EXPECT_EQ(Text(w, D::IDC_DN), L"40");
      })
      .Check(D::IDC_DN_VORGABE)
      .Do([&](CWnd& w) { EXPECT_FALSE(ReadOnly(w, D::IDC_DN)); })
      .SetText(D::IDC_DN, L"12")
      .Press(IDOK)
      // Once as the edit loses the focus to OK, once by OK itself.
      .Answer(IDOK, L"zwischen 15 und 10000")
      .Answer(IDOK, L"zwischen 15 und 10000")
      .SetText(D::IDC_DN, L"50")
      .Press(IDOK);
  EXPECT_EQ(part.showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(Valve(part).dn, 50);
  EXPECT_EQ(Valve(part).dnGiven, 1);
}

// The vessel of the worked example: its picture; ticking "Nennvolumen Vn" enables the list, "1,5"
// is taken as 1.5 l (too small); Cancel leaves the vessel as it was and sizes it again; choosing 140
// l shows the "< 0.2 bar" hint and OK takes it; unticking sizes the vessel again. A picture of the
// dialog is written and read back by PIL.
TEST_F(HeatEndPartDialogs, VesselDialogRecalculatesAndCancelRestores) {
  using D = CSubAusdehnungsgefaessDlg;
  WaterScope water;
  auto part = ExampleVessel();
  // Kept for review beside the other dialog pictures.
  const fs::path folder = fs::temp_directory_path() / "heatnet-pictures";
  fs::create_directories(folder);
  const std::string png = (folder / "ausdehnungsgefaess.png").string();
  driver.SetStrict()
      .ExpectDialog(D::IDD)
      .Do([&](CWnd& w) {
        const CvxImageWnd& picture = static_cast<D&>(w).picture();
        EXPECT_EQ(picture.GetImagePath().Right(7), L"Mag.bmp");
        EXPECT_EQ(picture.GetImageSize(), CSize(240, 180));
        EXPECT_EQ(picture.GetAlignment(), 8);
        EXPECT_EQ(picture.GetStretchMode(), 4);
        EXPECT_FALSE(w.GetDlgItem(D::IDC_NENNVOLUMEN)->IsWindowEnabled());
        EXPECT_EQ(Text(w, D::IDC_NENNVOLUMEN), L"102");
        EXPECT_EQ(Text(w, D::IDC_P0_TEXT), L"p0  = 1.20 bar");
        EXPECT_EQ(Text(w, D::IDC_PA_TEXT), L"pa  = 1.32 ... 1.32 bar");
        EXPECT_EQ(Text(w, D::IDC_EXPANSIONSVOLUMEN), L"22");
        EXPECT_TRUE(ReadOnly(w, D::IDC_VOLUMEN));
        CString why;
        EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.c_str()), &why)) << why.ToUtf8();
      })
      .Check(D::IDC_NENNVOLUMEN_VORGABE)
      .Do([&](CWnd& w) { EXPECT_TRUE(w.GetDlgItem(D::IDC_NENNVOLUMEN)->IsWindowEnabled()); })
      .SetText(D::IDC_NENNVOLUMEN, L"1,5")
      .SetText(D::IDC_STB, L"105")
      .Do([&](CWnd& w) {
        EXPECT_EQ(Text(w, D::IDC_NENNVOLUMEN), L"2");  // 1.5 shown as "%.0f"
        EXPECT_GE(Text(w, D::IDC_HINWEIS).Find(L"zu klein"), 0) << Text(w, D::IDC_HINWEIS).ToUtf8();
      })
      .Press(IDCANCEL);
  EXPECT_EQ(part->showPropertiesDialog(nullptr), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(Vessel(*part).nominalVolumeChosen, 0);
  EXPECT_NEAR(Vessel(*part).getNominalVolume(), 102.177, 0.001);

  driver.SetStrict()
      .ExpectDialog(D::IDD)
      .Check(D::IDC_NENNVOLUMEN_VORGABE)
      .Choose(D::IDC_NENNVOLUMEN, L"140")
      .Do([&](CWnd& w) {
        EXPECT_GE(Text(w, D::IDC_HINWEIS).Find(L"kleiner 0.2 bar"), 0) << Text(w, D::IDC_HINWEIS).ToUtf8();
        EXPECT_EQ(Text(w, D::IDC_PA_TEXT), L"pa  = 1.28 ... 1.47 bar");
      })
      .Press(IDOK);
  EXPECT_EQ(part->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(Vessel(*part).nominalVolumeChosen, 1);
  EXPECT_EQ(Vessel(*part).getNominalVolume(), 140.0);
  EXPECT_NEAR(Vessel(*part).initialPressureMin, 1.28492, 1e-4);

  driver.SetStrict()
      .ExpectDialog(D::IDD)
      .Uncheck(D::IDC_NENNVOLUMEN_VORGABE)
      .Do([&](CWnd& w) {
        EXPECT_FALSE(w.GetDlgItem(D::IDC_NENNVOLUMEN)->IsWindowEnabled());
        EXPECT_EQ(Text(w, D::IDC_NENNVOLUMEN), L"102");
      })
      .SetText(D::IDC_FUELLTEMPERATUR, L"12")
      .Press(IDOK);
  EXPECT_EQ(part->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(Vessel(*part).nominalVolumeChosen, 0);

  // Return recalculates and keeps the dialog open: psv 3 bar gives pe 2.5 bar.
  driver.SetStrict()
      .ExpectDialog(D::IDD)
      .SetText(D::IDC_PSV, L"3,0")
      .Key(VK_RETURN)
      .Do([&](CWnd& w) { EXPECT_EQ(Text(w, D::IDC_PE_TEXT), L"pe  = 2.50 bar"); })
      .Press(IDCANCEL);
  EXPECT_EQ(part->showPropertiesDialog(nullptr), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();

  if (std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") == 0) {
    const std::string sizes = Output(
        "/usr/bin/python3 -c \"import sys\nfrom PIL import Image\n"
        "a = Image.open(sys.argv[1]); b = Image.open(sys.argv[2])\n"
        "print(a.format, a.size[0], a.size[1], b.format, b.size[0] > 300)\" " +
        std::string(VX_DATA_DIR) + "/Support/heatnet/Mag.bmp " + png);
    EXPECT_EQ(sizes, "BMP 240 180 PNG True\n");
  }
}

extern "C" int HzPlantListingForBatch(const wchar_t* folder);

// The batch listing of the plant room: the worked safety valve (3.5 bar, DN 40) and vessel (Ve 22.1
// l, p0 1.20 bar, pe 2.00 bar, Vn 102.2 l, pa 1.32 bar) of an installation's section, read back
// from the UTF-16 file by iconv; without a network the file says so.
TEST_F(HeatEndPartInHost, PlantListingOfValveAndVessel) {
  WaterScope water;
  const std::string folder = tempFile("plant");
  fs::create_directories(folder);
  auto read = [&] { return Output("iconv -f UTF-16 -t UTF-8 '" + folder + "/Erzeuger_Heizung.txt' 2>&1"); };
  SetHzNetwork(nullptr);
  ASSERT_EQ(HzPlantListingForBatch(CString(folder.c_str())), 1);
  EXPECT_EQ(read(), "Kein Netz erfasst.\r\n");

  auto vessel = ExampleVessel();
  HzEndbauteil valve{CString()};
  valve.setSubObject(std::make_unique<CSubSicherheitsventil>());
  valve.setStaticHeight(25.0);
  valve.setTemperature(383.15);
  valve.setHeatOutput(600000.0);
  SetHzNetwork(std::make_unique<CHzRodevuze>());
  auto* installation = new vxNetAnlage;
  auto* section = new vxNetTeilstrecke;
  section->addBauteil(&valve);
  section->addBauteil(vessel.get());
  installation->addTeilstrecke(section);
  GetHzNetwork()->addAnlage(installation);
  ASSERT_EQ(HzPlantListingForBatch(CString(folder.c_str())), 1);
  const std::string text = read();
  SetHzNetwork(nullptr);
  EXPECT_NE(text.find("Anlage 1\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find(": 600.0 kW, H 25.00 m, Ansprechdruck 3.5 bar, DN 40\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find(": V 1000 l, Ve 22.1 l, p0 1.20 bar, pe 2.00 bar, Vn 102.2 l, pa 1.32 ... 1.32 bar, DN 20; "
                      "Die Mindest-Gef\xC3\xA4\xC3\x9Fgr\xC3\xB6\xC3\x9F"
                      "e wurde berechnet."),
            std::string::npos)
      << text;
  EXPECT_EQ(HzPlantListingForBatch(nullptr), -1);
}

// The driver's calls: the worked safety valve (25 m, 110 °C, 600 kW) answers DN 40 at 3.5 bar; a
// vessel's share of 1 m³ sizes it (Ve 22.2 l, Vn 100.8 l, IAPWS within 1.5 %) and its saved record
// reads back; a component of another class, or a valve given a share, is left alone.
TEST_F(HeatEndPartInHost, DriverCallsSizeAndSave) {
  WaterScope water;
  EndReportsScope scope;
  HzEndbauteil valve{CString()};
  valve.setSubObject(std::make_unique<CSubSicherheitsventil>());
  EXPECT_EQ(HzEndbauteil::sizeAtFlowPathEnd(&valve, 25.0, 383.15, 600000.0), 40);
  EXPECT_DOUBLE_EQ(Valve(valve).blowOffPressure, 3.5);
  EXPECT_FALSE(HzEndbauteil::shareExpansionVolume(&valve, 1.0));
  HzEndbauteil bare{CString()};
  EXPECT_EQ(HzEndbauteil::sizeAtFlowPathEnd(&bare, 25.0, 383.15, 600000.0), 8);  // no sub-object
  HzPumpe pump(L"P");
  EXPECT_EQ(HzEndbauteil::sizeAtFlowPathEnd(&pump, 25.0, 383.15, 600000.0), 0);
  EXPECT_FALSE(HzEndbauteil::shareExpansionVolume(&pump, 1.0));
  EXPECT_FALSE(HzEndbauteil::shareExpansionVolume(nullptr, 1.0));

  const CString element = addLine(0.0);
  {
    HzEndbauteil vessel(element);
    vessel.setSubObject(std::make_unique<CSubAusdehnungsgefaess>());
    EXPECT_EQ(HzEndbauteil::sizeAtFlowPathEnd(&vessel, 10.0, 343.15, 100000.0), 20);
    ASSERT_TRUE(HzEndbauteil::shareExpansionVolume(&vessel, 1.0));
    EXPECT_NEAR(Vessel(vessel).expansionVolume, 22.2, 0.01 * 22.2);
    EXPECT_NEAR(Vessel(vessel).getNominalVolume(), 100.8, 0.015 * 100.8);
  }
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  HzEndbauteil back(element);
  back.setSubObject(std::make_unique<CSubAusdehnungsgefaess>());
  ASSERT_TRUE(back.loadXData(kinds));
  EXPECT_NEAR(Vessel(back).getNominalVolume(), 100.8, 0.015 * 100.8);
  EXPECT_DOUBLE_EQ(Vessel(back).waterVolume, 1000.0);
}

// The bill line of a safety valve of the records of "heizung": one piece, no manufacturer, the
// record's number, DN 25 with the placeholder of its subtype, the display name as description; a
// copy of another end part adds none.
TEST(HeatEndPart, BillLine) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("hzendbill_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "heizung.tec";
  std::ofstream(file, std::ios::binary)
      << "#NUM 4711\r\n#BEZ SV\r\n#TYP Abschluss\r\n#STP Sicherheitsventil\r\n#BLK SV_*\r\n#HER Hersteller A\r\n"
         "#BDN 25\r\n#END\r\n";
  vxNetTecFile tec(L"heizung", AfxWindowsPath(file.string()), [](const CString&) { return 214; });
  ASSERT_TRUE(tec.readFile());
  ASSERT_EQ(tec.getTecDataCount(), 1);
  HzEndbauteil part{CString()};
  part.setTecData(tec.getTecData(0));
  StListeClass list;
  ASSERT_TRUE(part.addBillOfMaterials(list));
  ASSERT_EQ(list.GetSize(), 1);
  const StLEntry* line = list[0];
  EXPECT_EQ(line->quantity, 1.0f);
  EXPECT_EQ(line->manufacturer, L"");
  EXPECT_EQ(line->articleNumber, L"4711");
  EXPECT_EQ(line->dimensionValue, 25);
  EXPECT_EQ(line->articleKey, L"ZZ61000025");
  EXPECT_EQ(line->shortText.Left(part.getDisplayName().GetLength()), part.getDisplayName());
  HzEndbauteil copy{CString()};
  copy.setTecData(tec.getTecData(0));
  copy.setCopySource(&part);
  StListeClass none;
  EXPECT_FALSE(copy.addBillOfMaterials(none));
  EXPECT_EQ(none.GetSize(), 0);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

namespace {

class EndParameterCad : public StubCadWrapper {
 public:
  bool getAttributeDouble(const CString& handle, const CString& key, int, double& value) override {
    for (const auto& v : numbers)
      if (handle == L"E" && key == v.first) {
        value = v.second;
        return true;
      }
    return false;
  }
  bool getAttributeString(const CString& handle, const CString& key, CString& value) override {
    for (const auto& v : texts)
      if (handle == L"E" && key == v.first) {
        value = v.second;
        return true;
      }
    return false;
  }
  std::vector<std::pair<CString, double>> numbers;
  std::vector<std::pair<CString, CString>> texts;
};

}  // namespace

// Element parameters: the vessel's pre-pressure (its flag kept) and nominal volume, the valve's
// blow-off pressure, the texts; the DN text counts as read and sets nothing; 1e-11 is no value.
TEST(HeatEndPart, ElementParameters) {
  CADWrapper* before = CadInterface::Get();
  EndParameterCad cad;
  CadInterface::Set(&cad);
  {
    HzEndbauteil vessel(L"E");
    vessel.setSubObject(std::make_unique<CSubAusdehnungsgefaess>());
    cad.numbers = {{L"VX_HT_PRESSURE_EXPANSION_VESSEL", 1.4}, {L"VX_HT_VOLUME_EXPANSION_VESSEL", 140.0}};
    EXPECT_TRUE(vessel.readParameterValues());
    EXPECT_EQ(Vessel(vessel).givenPrePressure, 1.4);
    EXPECT_EQ(Vessel(vessel).prePressureGiven, 0);
    EXPECT_EQ(Vessel(vessel).nominalVolume, 140.0);
  }
  {
    HzEndbauteil valve(L"E");
    valve.setSubObject(std::make_unique<CSubSicherheitsventil>());
    cad.numbers = {{L"VX_HT_PRESSURE_RELIEF", 3.0}};
    EXPECT_TRUE(valve.readParameterValues());
    EXPECT_EQ(Valve(valve).blowOffPressure, 3.0);
  }
  {
    HzEndbauteil closure(L"E");
    closure.setSubObject(std::make_unique<CSubAbschluss>());
    cad.numbers = {{L"VX_HT_PRESSURE_RELIEF", 1e-11}};
    cad.texts = {{L"VX_HT_ELEMENT_DN", L"40"}};
    EXPECT_TRUE(closure.readParameterValues());
    EXPECT_EQ(closure.getSubObject()->dn, 12);
    cad.texts = {{L"VX_HT_ELEMENT_NAME", L"Entl\u00fcfter"}, {L"VX_HT_ELEMENT_ARTICLE_NUMBER", L"A-1"}};
    EXPECT_TRUE(closure.readParameterValues());
    EXPECT_EQ(closure.getName(), L"Entl\u00fcfter");
    EXPECT_EQ(closure.getDataSetNumber(), L"A-1");
    cad.texts.clear();
    EXPECT_FALSE(closure.readParameterValues());
  }
  CadInterface::Set(before);
}
