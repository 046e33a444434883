// The circulation balancing valve against the shipped neutral catalogue: kv setting, limits and
// fall-backs, the thermostatic set temperatures and limit, the pressure loss per circulation set,
// reports, records and the registration under type code 102.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <vdiparts/ArmaturContainer.h>

#include "NetworkParts.h"
#include "netcommon/StListe.h"
#include "netframework/model/BauteilFactory.h"
#include "netframework/vxDbXDataFiler.h"
#include "netframework/vxReportUtil.h"
#include "netframework/vxResbufList.h"
#include "netmodel/TwStrangventil.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/ValveHelpers.h"
#include "potablenet/WaterProperties.h"
#include "sizing/CalculationState.h"

namespace {

using vxVDIArmaturen::vxArmaturenModell;

constexpr double kKv = 1e-6;  // the catalogue's curve points are single precision

vxReportUtil& Reports() {
  static vxReportUtil reports;
  return reports;
}
// The list owns its reports.
void ClearReports() {
  for (INT_PTR i = 0; i < Reports().GetSize(); ++i) delete Reports()[i];
  Reports().RemoveAll();
}
// A report's text with plain line feeds.
CString ReportText(int i) {
  CString text = Reports()[i]->text;
  text.Replace(L"\r\n", L"\n");
  return text;
}

// Models "STRV" (by kv) and "TZV" (thermostatic) of the shipped catalogue, preselected as asked.
class StrangventilTest : public testing::Test {
 protected:
  void SetUp() override {
    TwArmaturContainer& c = TwArmaturContainer::instance();
    c.removeAll();
    ASSERT_GT(c.loadKatalog(CString((std::string(VX_DATA_DIR) + "/Support/Armaturen").c_str())), 0);
    current.emplace(Reports());
    ClearReports();
    section.getDimension().DN = 15;
    section.addBauteil(&valve);
    valve.setOwner(&section);
    valve.setDefaults();
  }
  void TearDown() override {
    ClearReports();
    valve.setOwner(nullptr);
    current.reset();
    TwArmaturContainer::instance().removeAll();
    TwArmaturContainer::instance().removeKatalog();
  }
  static void preselect(const wchar_t* katalogId) {
    auto* m = new vxArmaturenModell;
    m->setKatalogId(katalogId);
    TwArmaturContainer::instance().addGlobal(m);
  }
  // Circulation results: temperatures in K, mass flows in kg/s.
  void circulation(double in, double out, double inD, double outD, double mass) {
    auto* r = new CZirkErgebnis;
    r->normal.inletTemperature = in;
    r->normal.outletTemperature = out;
    r->disinfection.inletTemperature = inD;
    r->disinfection.outletTemperature = outD;
    r->normal.massFlow = r->disinfection.massFlow = mass;
    valve.setZirkErgebnis(r);
  }
  int reportsTitled(const wchar_t* title) const { return ReportsTitled(title); }

  std::optional<vxReportListScope> current;
  vxNetTeilstrecke section;
  TwStrangventil valve{L"SV1"};
};

}  // namespace

TEST_F(StrangventilTest, RegisteredUnderItsTypeCode) {
  std::unique_ptr<vxNetBauteil> made(CreateBauteilByType(GetBauteilFactoryMap(), BT_STRANGVENTIL, L"X"));
  EXPECT_NE(dynamic_cast<TwStrangventil*>(made.get()), nullptr);
  const BauteilClassInfo* row = FindBauteilClassInfo(BT_STRANGVENTIL);
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->frame);
  EXPECT_EQ(valve.getLabelElementKey(), L"VX_PW_VALVE_HYDRAULIC_BALANCE");
}

// Mode 5557 on a DN 15 section. Setting curves (kv per step 1..5, m³/h): DN 15 0.25 0.5 0.9 1.4 2,
// DN 20 0.4 0.9 1.6 2.5 3.6, DN 25 0.7 1.5 2.7 4.2 6. The valve is the smallest DN from 15 whose
// range holds the kv; the setting the first step reaching it.
TEST_F(StrangventilTest, KvSettingLimitsAndFallBacks) {
  preselect(L"STRV");
  struct Case {
    double kvSoll, kvFest;
    int dn;              // 0: no valve
    double einstellung;  // setting kv found
    double result;       // getKvEinstellung
    const wchar_t* step;
  };
  const Case cases[] = {
      {0.6, 0, 15, 0.9, 0.9, L"3"},    // first step from 0.6
      {0.6, -1, 15, 0.9, 0.9, L"3"},   // released fixed kv
      {0.5, 0, 15, 0.5, 0.5, L"2"},    // exactly on a step
      {3.0, 0, 20, 3.6, 3.6, L"5"},    // beyond DN 15's 2.0: DN 20
      {0.6, 1.2, 15, 1.4, 1.2, L"4"},  // fixed kv 1.2 searched and returned
      {7.0, 0, 0, 0.0, 7.0, L""},      // above every range: the required kv
      {0.1, 0, 0, 0.0, 0.1, L""},      // below every range: the required kv
  };
  for (const Case& k : cases) {
    valve.setDefaults();
    valve.setKvSoll(k.kvSoll);
    valve.einstellung.kvFest = k.kvFest;
    EXPECT_TRUE(valve.loadArmatur());
    EXPECT_EQ(valve.armatur.nId > 0 ? valve.armatur.nDN : 0, k.dn) << k.kvSoll;
    EXPECT_NEAR(valve.getKvEinstellung(true), k.result, kKv) << k.kvSoll;
    EXPECT_NEAR(valve.einstellung.kvEinstellung, k.einstellung, kKv) << k.kvSoll;
    EXPECT_EQ(TwArmaturContainer::instance().getEinstellung(valve.armatur), k.step) << k.kvSoll;
  }
  // Limits of the DN 15 valve: 0.25 ... 2; the balancing may ask 0.25 + 0.9 · 1.75 = 1.825.
  valve.setDefaults();
  valve.setKvSoll(0.6);
  valve.loadArmatur();
  EXPECT_NEAR(valve.getKvMin(), 0.25, kKv);
  EXPECT_NEAR(valve.getKvMax(), 2.0, kKv);
  EXPECT_NEAR(valve.getKvGrenze(), 1.825, kKv);
  EXPECT_DOUBLE_EQ(valve.getThermoKv(57.0, -1), 0.0);  // not thermostatic
  // Fixing takes the DN and the setting kv; releasing frees both.
  valve.setManualHead();
  EXPECT_TRUE(valve.festeDimension.set);
  EXPECT_EQ(valve.festeDimension.DN, 15);
  EXPECT_NEAR(valve.einstellung.kvFest, 0.9, kKv);
  CString text;
  EXPECT_EQ(valve.getDimensionText(text), 15);
  EXPECT_EQ(text, L"DN 15");  // a catalogue valve shows its DN without the fixed mark
  valve.clearManualHead();
  EXPECT_FALSE(valve.festeDimension.set);
  EXPECT_DOUBLE_EQ(valve.einstellung.kvFest, -1.0);
  // Without preselection nothing is loaded.
  TwArmaturContainer::instance().removeAll();
  EXPECT_FALSE(valve.updateArmatur());
}

// Mode 5558, mean normal temperature (333.15 + 328.15) / 2 K = 57.5 °C. DN 15 curves (°C: kv):
// set 55: 45 1.5, 50 0.75, 55 0.15, 75 0.15; set 57 the same 2 K later; set 60 5 K later. At 57.5
// °C: set 55 0.15, set 57 0.15, set 60 0.75 + 2.5 / 5 · (0.15 - 0.75) = 0.45. DN 20: kv · 5/3.
TEST_F(StrangventilTest, ThermostaticSetTemperaturesAndLimit) {
  preselect(L"TZV");
  circulation(333.15, 328.15, 348.15, 343.15, 0.05);
  struct Case {
    double kvSoll;
    int dn;
    double soll, soll2;  // found set temperatures
    double thermoKv;     // at 57.5 °C on the curve in effect (soll2 when given)
    double grenze;
  };
  // Limit: the valve's largest kv at 57.5 °C against 90 % into its kv range 0.15 ... 1.5
  // (0.15 + 0.9 · 1.35 = 1.365; DN 20: 0.25 + 0.9 · 2.25 = 2.275).
  const Case cases[] = {
      {0.1, 15, 55, 57, 0.15, 0.45},  // set 55 reaches 0.15; the next higher is 57
      {0.3, 15, 60, -1, 0.45, 0.45},  // only set 60 reaches 0.3
      {0.5, 20, 60, -1, 0.75, 0.75},  // DN 15 reaches 0.45 at most: DN 20, 1.25 - 0.5 = 0.75
  };
  CCalculationCaseScope scope(0);
  for (const Case& k : cases) {
    valve.setDefaults();
    valve.modus = TwStrangventil::kModusThermostatisch;
    valve.setKvSoll(k.kvSoll);
    ASSERT_TRUE(valve.updateArmatur());
    EXPECT_EQ(valve.armatur.nDN, k.dn) << k.kvSoll;
    EXPECT_NEAR(valve.einstellung.mittelTemperatur, 57.5, 1e-9);
    EXPECT_DOUBLE_EQ(valve.einstellung.sollTemperatur, k.soll) << k.kvSoll;
    EXPECT_DOUBLE_EQ(valve.einstellung.sollTemperatur2, k.soll2) << k.kvSoll;
    EXPECT_NEAR(valve.getThermoKv(57.5, -1), k.thermoKv, kKv) << k.kvSoll;
    EXPECT_NEAR(valve.getKvGrenze(), k.grenze, kKv) << k.kvSoll;
    EXPECT_DOUBLE_EQ(valve.getKvEinstellung(true), 0.0);  // not set by kv
  }
  // No valve reaches 9 m³/h: no thermostatic limit, and without a valve no kv range either.
  valve.setDefaults();
  valve.modus = TwStrangventil::kModusThermostatisch;
  valve.setKvSoll(9.0);
  valve.loadArmatur();
  EXPECT_EQ(valve.armatur.nId, 0);
  EXPECT_DOUBLE_EQ(valve.getKvGrenze(), 0.0);
  EXPECT_DOUBLE_EQ(valve.getThermoKv(57.5, -1), 0.0);
  EXPECT_TRUE(valve.hasDesinfektion());  // true without valve
}

// Pressure loss per set: Δp = 1e5 · ṁ² / (1000 · ρ · (kv / 3600)²), so Δp · ρ = 250 / (1000 ·
// (kv / 3600)²) for ṁ = 0.05 kg/s. By kv (0.9 both sets): 250 / 6.25e-5 = 4e6. Thermostatic set 60:
// normal 57.5 °C kv 0.45 → 1.6e7; disinfection (348.15 + 343.15) / 2 = 72.5 °C kv 0.15 → 1.44e8.
TEST_F(StrangventilTest, PressureLossByCirculationMode) {
  preselect(L"STRV");
  preselect(L"TZV");
  circulation(333.15, 328.15, 348.15, 343.15, 0.05);
  const double rho = GetWasserDichte(330.65), rhoD = GetWasserDichte(345.65);
  struct Case {
    int32_t modus;
    double kvSoll;
    double kv, kvD;        // per set
    double dpRho, dpRhoD;  // Δp · ρ
  };
  const Case cases[] = {
      {TwStrangventil::kModusKv, 0.6, 0.9, 0.9, 4.0e6, 4.0e6},
      {TwStrangventil::kModusThermostatisch, 0.3, 0.45, 0.15, 1.6e7, 1.44e8},
  };
  for (const Case& k : cases) {
    CCalculationCaseScope scope(0);
    valve.setDefaults();
    valve.modus = k.modus;
    valve.setKvSoll(k.kvSoll);
    ASSERT_TRUE(valve.updateArmatur());
    EXPECT_EQ(valve.calculate(), 99);
    const CZirkErgebnis* r = valve.getZirkErgebnis();
    EXPECT_NEAR(r->normal.kv, k.kv, kKv);
    EXPECT_NEAR(r->disinfection.kv, k.kvD, kKv);
    EXPECT_NEAR(r->normal.apparatusLoss * rho, k.dpRho, k.dpRho * 1e-5);
    EXPECT_NEAR(r->disinfection.apparatusLoss * rhoD, k.dpRhoD, k.dpRhoD * 1e-5);
  }
  // A mode of neither kind counts as thermostatic.
  valve.modus = 7;
  valve.calculatePressureLoss();
  EXPECT_EQ(valve.modus, TwStrangventil::kModusThermostatisch);
}

TEST_F(StrangventilTest, ReportsOfTheValveChoice) {
  // No preselection of the mode's type.
  valve.setKvSoll(0.6);
  valve.loadArmatur();
  valve.selectArmatur();
  ASSERT_EQ(Reports().GetSize(), 1);
  EXPECT_EQ(ReportText(0).Find(L"In der Ventilvorauswahl sind keine passenden Ventile ausgewählt.\n"), 0);
  // Preselected, but nothing reaches the kv; the fixed DN adds its hint.
  preselect(L"STRV");
  ClearReports();
  valve.setKvSoll(9.0);
  valve.festeDimension.set = true;
  valve.festeDimension.DN = 15;
  valve.loadArmatur();
  valve.selectArmatur();
  ASSERT_EQ(Reports().GetSize(), 1);
  EXPECT_EQ(ReportText(0).Find(L"Es konnte keine passende Armatur gefunden werden.\nEs muss ggf. die "
                               L"Nennweite der Armatur gelöst werden\nEs müssen ggf. weitere geeignete "
                               L"Armaturen in der Vorauswahl hinzufügt werden.\n"),
            0);
  EXPECT_EQ(Reports()[0]->level, 2);
  // A valve found for a fixed kv, while the required kv lies outside its range: a warning.
  ClearReports();
  valve.festeDimension.set = false;
  valve.setKvSoll(5.0);
  valve.einstellung.kvFest = 1.0;
  valve.loadArmatur();
  ASSERT_GT(valve.armatur.nId, 0);
  valve.selectArmatur();
  ASSERT_EQ(Reports().GetSize(), 1);
  EXPECT_EQ(Reports()[0]->kind, 1);
  EXPECT_NE(ReportText(0).Find(L"kv(Soll) = 5"), -1) << ReportText(0).ToUtf8();
  EXPECT_NE(ReportText(0).Find(L"kv(Armatur) = 0.25"), -1) << ReportText(0).ToUtf8();
  // A thermostatic valve with its setting found in a cold-water circulation still warns.
  preselect(L"TZV");
  ClearReports();
  circulation(333.15, 328.15, 348.15, 343.15, 0.05);
  valve.setDefaults();
  valve.modus = TwStrangventil::kModusThermostatisch;
  valve.setKvSoll(0.3);
  valve.setMedium(0x40);
  valve.loadArmatur();
  valve.selectArmatur();
  EXPECT_EQ(reportsTitled(L"Unzulässige Bauteilanordnung thermostatischen Regulierventil"), 1);
  EXPECT_EQ(Reports().GetSize(), 1);
}

// The catalogue valve's limits are checked with the valve choice: STRV DN 15 given a maximum
// differential pressure of 50 hPa; the valve's loss 6000 Pa = 60 hPa lies above it (one error,
// level 17), 5000 Pa = 50 hPa does not. The reports go to the network's list.
TEST_F(StrangventilTest, ValveChoiceChecksTheCatalogueLimits) {
  preselect(L"STRV");
  valve.setKvSoll(0.6);
  valve.loadArmatur();
  ASSERT_EQ(valve.armatur.nId, 55570101);
  TwArmaturContainer::instance().findKatalogModell(L"STRV")->getArmaturAt(0)->setMaxDifferenzdruck(50.0);
  const wchar_t* const title = L"Überschreitung des maximal zulässigen Differenzdrucks (VDI 3805)";
  const struct {
    double loss;  // Pa
    int reports;
  } cases[] = {{6000.0, 1}, {5000.0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.loss);
    vxNetContainer* net = RenewNetContainer();
    valve.getDruckverlust().apparatusLoss1 = c.loss;
    valve.selectArmatur();
    int found = 0;
    for (INT_PTR i = 0; i < net->getReports().GetSize(); ++i) {
      const auto* r = net->getReports()[i];
      if (r->title != title) continue;
      ++found;
      EXPECT_EQ(r->kind, 0);
      EXPECT_EQ(r->level, 17);
    }
    EXPECT_EQ(found, c.reports);
  }
  DeleteNetContainer();
}

// Old records: a mode of 1 reads as 5558, 0 as 5557, any other value leaves the default 5557.
TEST_F(StrangventilTest, RecordsRoundTripAndOldModes) {
  struct Case {
    int32_t stored, read;
  };
  const Case cases[] = {{1, 5558}, {0, 5557}, {5558, 5558}, {7, 5557}};
  for (const Case& k : cases) {
    TwStrangventil written(L"A");
    written.setDefaults();
    written.modus = k.stored;
    written.setKvSoll(1.25);
    written.einstellung.kvFest = 0.5;
    written.einstellung.sollTemperatur = 57.0;
    written.armatur.nLokal = 1;
    written.armatur.nEinstellung = 3;
    written.armatur.nId = 55570102;
    written.festeDimension.set = true;
    written.festeDimension.DN = 20;
    TwStrangventil read(L"B");
    read.setDefaults();
    for (Vexaro::FilerType kind : {Vexaro::ftBauteil, Vexaro::ftAnschluss, Vexaro::ftMaterial}) {
      vxResbufList list;
      list.AddString(kXdAppName, L"VX_TW_X");
      vxDbXDataFiler out(kind, &list);
      ASSERT_TRUE(written.writeBauteilXData(out));
      vxDbXDataFiler in(kind, &list);
      ASSERT_TRUE(read.readXData(in));
    }
    EXPECT_EQ(read.modus, k.read) << k.stored;
    EXPECT_DOUBLE_EQ(read.einstellung.kvSoll, 1.25);
    EXPECT_DOUBLE_EQ(read.einstellung.kvFest, 0.5);
    EXPECT_DOUBLE_EQ(read.einstellung.sollTemperatur, 57.0);
    EXPECT_EQ(read.armatur.nLokal, 1);
    EXPECT_EQ(read.armatur.nEinstellung, 3);
    EXPECT_EQ(read.armatur.nId, 55570102);
    EXPECT_TRUE(read.festeDimension.set);
    EXPECT_EQ(read.festeDimension.DN, 20);
  }
}

TEST_F(StrangventilTest, DimensionTextSelectionAndTechnicalData) {
  CString text;
  EXPECT_EQ(valve.getDimensionText(text), 0);
  EXPECT_TRUE(text.IsEmpty());
  valve.festeDimension.DN = 20;
  EXPECT_EQ(valve.getDimensionText(text), 20);
  EXPECT_EQ(text, L"DN 20");
  valve.festeDimension.set = true;
  EXPECT_EQ(valve.getDimensionText(text), 20);
  EXPECT_EQ(text, L"*DN 20");
  EXPECT_EQ(valve.assignDimension(), 20);

  // Only balancing valves are taken as local valve.
  ARMATUR shutOff;
  shutOff.nId = 55560101;
  shutOff.nTyp = AT_FESTWIDERSTAND;
  EXPECT_FALSE(valve.takeArmaturSelection(&shutOff));
  EXPECT_FALSE(valve.isLocalArmatur());
  ARMATUR thermo;
  thermo.nId = 55580102;
  thermo.nTyp = AT_THERMOSTRANGVENTIL;
  ASSERT_TRUE(valve.takeArmaturSelection(&thermo));
  EXPECT_TRUE(valve.isLocalArmatur());
  EXPECT_TRUE(valve.isThermostatisch());
  EXPECT_TRUE(valve.hasPassendeArmatur());
  // A local valve the catalogue no longer knows is dropped at the next load.
  valve.armatur.nId = 55589999;
  valve.loadArmatur();
  EXPECT_EQ(valve.armatur.nId, 0);
  EXPECT_FALSE(valve.isLocalArmatur());
}

// The catalogue valve's lines: the valve (piece count 3) and its accessories; kind 0 two per valve
// (2 · 3 = 6), kind 1 0.00001, kind 5 none. The neutral catalogue is in no catalogue list: no
// manufacturer for the valve line, the model's for the accessories.
TEST_F(StrangventilTest, CatalogueValveLinesWithAccessories) {
  preselect(L"STRV");
  valve.setKvSoll(0.6);
  valve.loadArmatur();
  ASSERT_EQ(valve.armatur.nId, 55570101);
  StListeClass list;
  ARMATUR unknown;
  unknown.nId = 55579999;
  EXPECT_FALSE(valve.determineArmaturMaterial(unknown, list));
  EXPECT_EQ(list.GetSize(), 0);
  vxVDIArmaturen::vxArmatur* catalogued = TwArmaturContainer::instance().findKatalogModell(L"STRV")->getArmaturAt(0);
  EXPECT_FALSE(AddVdiAccessoriesToBom(1.0f, *catalogued, list));
  vxVDIArmaturen::vxArmaturZubehoer cap{L"STRV-K", L"Kappe", 2.0f, 0, 1};
  vxVDIArmaturen::vxArmaturZubehoer nipple{L"STRV-M", L"Messnippel", 1.0f, 1, 0};
  vxVDIArmaturen::vxArmaturZubehoer other{L"STRV-X", L"Anderes", 1.0f, 5, 0};
  for (const auto& z : {cap, nipple, other}) catalogued->addZubehoer(z);
  valve.setPieceCount(3);
  ASSERT_TRUE(valve.determineArmaturMaterial(valve.armatur, list));
  ASSERT_EQ(list.GetSize(), 3);
  struct Line {
    float quantity;
    const wchar_t *manufacturer, *article, *text, *dimension;
    int dn, flag;
  };
  const Line lines[] = {
      {3.0f, L"", L"STRV-15", L"Strangregulierventil, Ventildimension: DN 15, \n", L"DN 15", 15, 0},
      {6.0f, L"Neutral", L"STRV-K", L"Kappe", L"", 0, 1},
      {0.00001f, L"Neutral", L"STRV-M", L"Messnippel", L"", 0, 0},
  };
  for (int i = 0; i < 3; ++i) {
    const StLEntry* e = list[i];
    EXPECT_FLOAT_EQ(e->quantity, lines[i].quantity) << i;
    EXPECT_EQ(e->unit, L"Stck") << i;
    EXPECT_EQ(e->manufacturer, lines[i].manufacturer) << i;
    EXPECT_EQ(e->catalog, L"STRV") << i;
    EXPECT_EQ(e->articleNumber, lines[i].article) << i;
    EXPECT_EQ(e->shortText, lines[i].text) << i;
    EXPECT_EQ(e->dimensionText, lines[i].dimension) << i;
    EXPECT_EQ(e->dimensionValue, lines[i].dn) << i;
    EXPECT_EQ(e->articleKey, lines[i].article) << i;
    EXPECT_EQ(e->alternative, lines[i].flag) << i;
  }
}
