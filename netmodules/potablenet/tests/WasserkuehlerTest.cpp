// The drinking-water cooler in the real host: its kv and the loss of calculate, the circulation
// flow it imposes and its circulation losses, the outlet temperatures of both sets, the design
// check's reports, element parameters, records across a saved drawing, the size variant and the
// neutral bill-of-material line, and its scripted dialog. Figures worked by hand in the comments.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ApparatusTestHelpers.h"
#include "PotableHostFixture.h"
#include "TecStore.h"
#include "corebase/Units.h"
#include "corebase/vxAttribute.h"
#include "netcommon/UnitSettings.h"
#include "netcommon/StListe.h"
#include "netframework/RodeVuzeSystem.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/WaterProperties.h"
#include "sizing/CalculationState.h"

namespace {

using namespace apparatus_test;

constexpr double kM3h = 1.0 / 3600.0;  // m³/s per m³/h

}  // namespace

class WasserkuehlerTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    settings().coldCirculationTemperature = 288.15;         // 15 °C
    settings().coldCirculationTemperatureThermal = 291.15;  // 18 °C
    InstallTecStore(tempDir(),
                    "#HER Test\n"
                    "#NUM 1\n#BEZ Kuehler neutral\n#TYP vxCooler\n#BLK WK1_*\n#STL 1\n#END\n"
                    "#NUM 2\n#BEZ Kuehler Hersteller\n#TYP vxCooler\n#BLK WK2_*\n#HER Muster\n#MMD MUSTER\n"
                    "#KVD 20:2\n#KVD 25:4\n#KVD 32:8\n#STL 1\n#END\n");
    RenewNetContainer();
  }
  void TearDown() override {
    DeleteNetContainer();
    SetTecManager(nullptr);
    EmptyDrawingFixture::TearDown();
  }
  vxNetTecData* record(const wchar_t* number) { return GetTecManager()->findTecDataInFile(L"1988", number); }
  std::unique_ptr<TwWasserkuehler> cooler() {
    auto made = std::unique_ptr<TwWasserkuehler>(
        dynamic_cast<TwWasserkuehler*>(FindBauteilClassInfo(BT_WASSERKUEHLER)->create(L"")));
    made->setDefaults();
    return made;
  }
};

// kv = Q · √(100000 / Δp) with Q the reference flow in m³/h; calculate's loss = |Q|·Q · 100000 / kv².
// 200 Pa at 360 l/h: kv = 0.36 · √500 = 8.0498; at the reference flow the loss is the entered
// 200 Pa, at twice the flow (0.72 m³/h) four times as much.
TEST_F(WasserkuehlerTest, KvAndTheLossOfCalculate) {
  struct Case {
    const char* what;
    double loss;     // Pa
    double refFlow;  // l/h
    double flow;     // m³/h through the cooler
    double kv;       // m³/h
    double loss1;    // Pa
  } const cases[] = {
      {"200 Pa at 360 l/h, at the reference flow", 200, 360, 0.36, 8.04984, 200},
      {"twice the flow", 200, 360, 0.72, 8.04984, 800},
      {"reverse flow keeps its sign", 200, 360, -0.36, 8.04984, -200},
      {"5000 Pa at 1800 l/h: 1.8 · √20 = 8.0498 too", 5000, 1800, 1.8, 8.04984, 5000},
      {"no reference flow", 200, 0, 0.36, 0, 0},
      {"no loss", 0, 360, 0.36, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto k = cooler();
    k->waermetauscherDruckverlust = c.loss;
    k->bezugsvolumenstrom = c.refFlow;
    k->getDruckverlust().flow = c.flow * kM3h;
    k->getDruckverlust().zeta = 3.0f;
    k->getDruckverlust().apparatusLoss2 = 50.0f;
    EXPECT_NEAR(k->getKv(), c.kv, 1e-5);
    EXPECT_EQ(k->calculate(), 99);
    EXPECT_NEAR(k->getDruckverlust().apparatusLoss1, c.loss1, 1e-3);
    EXPECT_EQ(k->getDruckverlust().zeta, 0.0f);
    EXPECT_EQ(k->getDruckverlust().apparatusLoss2, 0.0f);
  }
}

// In the circulation the reference flow is the mass flow of both sets, at the normal-operation
// density: ṁ = 360 l/h · 0.001 / 3600 · ρn = 1e-4 · ρn. The losses ṁ² · 1e5 / (1000 · ρ · (kv/3600)²)
// with (kv/3600)² = 0.36² · 500 / 3600² = 5e-6 give 0.2 · ρn (normal) and 0.2 · ρn² / ρd
// (disinfection). The outlets take the cold-water temperatures: own, else KW and KTH.
TEST_F(WasserkuehlerTest, CirculationFlowLossesAndTemperatures) {
  struct Case {
    const char* what;
    double own;  // K, -1 not set
    int32_t calcCase;
    double outNormal, outDisinfection;  // K
  } const cases[] = {
      {"module settings, sizing", -1, 0, 288.15, 291.15},
      {"own temperature", 283.15, 0, 283.15, 283.15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto k = cooler();
    k->waermetauscherDruckverlust = 200;
    k->bezugsvolumenstrom = 360;
    k->setEigeneKaltwassertemperatur(c.own);
    auto* record = new CZirkErgebnis;
    record->init(293.15, 298.15);  // 20 °C and 25 °C at the inlet
    k->setZirkErgebnis(record);
    CCalculationCaseScope scope(c.calcCase);
    ASSERT_EQ(k->calculateHeatLoss(), record);
    EXPECT_DOUBLE_EQ(record->normal.outletTemperature, c.outNormal);
    EXPECT_DOUBLE_EQ(record->disinfection.outletTemperature, c.outDisinfection);
    EXPECT_EQ(record->normal.heatLoss, 0.0);
    k->calculatePressureLoss();
    const double rhoN = GetWasserDichte((293.15 + c.outNormal) / 2.0);
    const double rhoD = GetWasserDichte((298.15 + c.outDisinfection) / 2.0);
    EXPECT_NEAR(record->normal.massFlow, 1e-4 * rhoN, 1e-12);
    EXPECT_NEAR(record->disinfection.massFlow, 1e-4 * rhoN, 1e-12);
    EXPECT_NEAR(record->normal.kv, 8.04984, 1e-5);
    EXPECT_NEAR(record->normal.apparatusLoss, 0.2 * rhoN, 1e-6);
    EXPECT_NEAR(record->disinfection.apparatusLoss, 0.2 * rhoN * rhoN / rhoD, 1e-6);
  }
  // Without a reference flow the cooler imposes no flow and loses nothing.
  auto k = cooler();
  k->waermetauscherDruckverlust = 200;
  k->setZirkErgebnis(new CZirkErgebnis);
  CCalculationCaseScope scope(1);
  k->calculatePressureLoss();
  EXPECT_EQ(k->getZirkErgebnis()->normal.massFlow, 0.0);
  EXPECT_EQ(k->getZirkErgebnis()->normal.apparatusLoss, 0.0);
}

// The design check: missing flow and missing loss are errors (level 5), a cooler outside a
// cold-water circulation a warning (level 7).
TEST_F(WasserkuehlerTest, DesignCheckReports) {
  struct Case {
    const char* what;
    double refFlow, loss;
    uint16_t medium;
    bool flowReport, lossReport, placeReport;
  } const cases[] = {
      {"complete in a cold-water circulation", 360, 200, MEDIUM_KALTZIRK, false, false, false},
      {"no reference flow", 0, 200, MEDIUM_KALTZIRK, true, false, false},
      {"no loss", 360, 0, MEDIUM_KALTZIRK, false, true, false},
      {"nothing, in the hot-water circulation", 0, 0, MEDIUM_ZIRK, true, true, true},
      {"in a cold-water line", 360, 200, MEDIUM_KALT, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearReports();
    auto k = cooler();
    k->bezugsvolumenstrom = c.refFlow;
    k->waermetauscherDruckverlust = c.loss;
    k->setMedium(c.medium);
    k->selectArmatur();
    const auto flow = Reports(L"Fehlende Zirkulationsvolumenstromangabe");
    const auto loss = Reports(L"Fehlende Druckverlustangabe");
    const auto place = Reports(L"Unzulässige Bauteilanordnung Wasserkühler");
    ASSERT_EQ(flow.size(), c.flowReport ? 1u : 0u);
    ASSERT_EQ(loss.size(), c.lossReport ? 1u : 0u);
    ASSERT_EQ(place.size(), c.placeReport ? 1u : 0u);
    if (c.flowReport) {
      EXPECT_EQ(flow[0]->kind, 0);
    }
    if (c.placeReport) {
      EXPECT_EQ(place[0]->kind, 1);
      EXPECT_NE(place[0]->text.Find(L"Das Bauteil ist für den Einsatz in Zirkulationsleitungen (kalt) vorgesehen."), -1)
          << CStringA(place[0]->text).GetString();
    }
  }
}

// Element parameters: the pressure difference is the loss; the circulation mass flow becomes the
// reference flow at the normal-operation density (0.1 kg/s at 12 °C: 0.1 / ρ(285.15) m³/s, times
// 3.6e6 for l/h), never the loss; the temperature is given in °C.
TEST_F(WasserkuehlerTest, ElementParametersTakeTheMassFlowAsTheReferenceFlow) {
  const CString handle = AppendLine();
  vxAttributeArray values;
  for (const auto& [key, value, unit] :
       {std::tuple{L"VX_PW_PRESSURE_DIFFERENCE", 250.0, 19001}, std::tuple{L"VX_PW_MASSFLOWRATE_PWH_C", 0.1, 16001},
        std::tuple{L"VX_PW_TEMPERATURE_CIRC", 12.0, 5002}}) {
    vxAttribute a;
    a.key = key;
    a.setDouble(value, static_cast<enUnit>(unit), static_cast<enUnitPrec>(3));
    a.storeNew = true;
    values.Add(a);
  }
  ASSERT_TRUE(cad->setAttributes(kTW, handle, values, false));
  auto k = std::unique_ptr<TwWasserkuehler>(
      dynamic_cast<TwWasserkuehler*>(FindBauteilClassInfo(BT_WASSERKUEHLER)->create(handle)));
  k->setDefaults();
  ASSERT_TRUE(k->readParameterValues());
  EXPECT_DOUBLE_EQ(k->waermetauscherDruckverlust, 250.0);
  EXPECT_NEAR(k->getEigeneKaltwassertemperatur(), 285.15, 1e-9);
  EXPECT_NEAR(k->bezugsvolumenstrom, 0.1 / GetWasserDichte(285.15) * 3.6e6, 1e-9);
}

// The record keeps name, loss, reference flow and own temperature across a saved drawing.
TEST_F(WasserkuehlerTest, RecordsAcrossASavedDrawing) {
  const CString handle = AppendLine();
  {
    auto k = std::unique_ptr<TwWasserkuehler>(
        dynamic_cast<TwWasserkuehler*>(FindBauteilClassInfo(BT_WASSERKUEHLER)->create(handle)));
    k->setDefaults();
    k->zirkAnlagenName = L"Kaltzirkulation Nord";
    k->waermetauscherDruckverlust = 1234.5;
    k->bezugsvolumenstrom = 720.0;
    k->setEigeneKaltwassertemperatur(284.15);
    vxFilerTypeArray kinds;
    kinds.Add(Vexaro::ftBauteil);
    ASSERT_TRUE(k->saveXData(kinds));
  }
  ASSERT_TRUE(saveAndReopen());
  auto back = std::unique_ptr<TwWasserkuehler>(
      dynamic_cast<TwWasserkuehler*>(FindBauteilClassInfo(BT_WASSERKUEHLER)->create(handle)));
  back->setDefaults();
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  ASSERT_TRUE(back->loadXData(kinds));
  EXPECT_EQ(back->zirkAnlagenName, L"Kaltzirkulation Nord");
  EXPECT_DOUBLE_EQ(back->waermetauscherDruckverlust, 1234.5);
  EXPECT_DOUBLE_EQ(back->bezugsvolumenstrom, 720.0);
  EXPECT_DOUBLE_EQ(back->getEigeneKaltwassertemperatur(), 284.15);
}

// Technical data: the valve type's size variants; with them the dimension text stays empty and the
// DN is the variant's for the section's DN (25), else the first within 200 hPa at the design flow
// (1 m³/h: DN 20 loses 1000 · (1/2)² = 250 hPa, DN 25 62.5 hPa), else the last; without variants
// the connection texts and connection 0's DN. The bill of materials without articles gives the
// neutral line and leaves the cooler's data-set name as it was.
TEST_F(WasserkuehlerTest, SizeVariantsDimensionTextAndNeutralLine) {
  auto k = cooler();
  k->waermetauscherDruckverlust = 99;
  ASSERT_TRUE(k->setTecData(record(L"2")));
  EXPECT_EQ(k->waermetauscherDruckverlust, 0.0);
  EXPECT_EQ(k->getEigeneKaltwassertemperatur(), -1.0);
  ASSERT_EQ(k->tecArmatur.getCount(), 3);
  EXPECT_EQ(k->getDataSetName(), L"Muster");
  for (SDim& d : k->connectionDims) d.DN = 20;
  k->getDruckverlust().flow = 1.0 * kM3h;
  EXPECT_EQ(k->findValveModel(32)->m_nDN, 32);
  EXPECT_EQ(k->findValveModel(40)->m_nDN, 25);
  k->getDruckverlust().flow = 10.0 * kM3h;  // every variant above 200 hPa: the last
  EXPECT_EQ(k->findValveModel(40)->m_nDN, 32);
  for (SDim& d : k->connectionDims) d.DN = 0;
  EXPECT_EQ(k->findValveModel(25), nullptr);  // no connection DN
  CString text = L"x";
  EXPECT_EQ(k->getDimensionText(text), 0);
  EXPECT_TRUE(text.IsEmpty());

  auto plain = cooler();
  ASSERT_TRUE(plain->setTecData(record(L"1")));
  EXPECT_EQ(plain->tecArmatur.getCount(), 0);
  struct Case {
    int a, b;
    const wchar_t* text;
  } const cases[] = {{25, 20, L"DN 25/DN 20"}, {0, 20, L"/DN 20"}, {25, 25, L"DN 25"}, {0, 0, L""}};
  for (const Case& c : cases) {
    plain->connectionDims[0].DN = c.a;
    plain->connectionDims[0].name = L"DN 25";
    plain->connectionDims[1].DN = c.b;
    EXPECT_EQ(plain->getDimensionText(text), c.a);
    EXPECT_EQ(text, c.text);
  }
  // No pipe system: no line. With one and without articles: the neutral line, the name kept.
  StListeClass none;
  EXPECT_FALSE(plain->addBillOfMaterials(none, nullptr, 1.0));
  EXPECT_EQ(none.GetSize(), 0);
  CRodeVuzeSystem system(L"Kupfer");
  plain->setRohrSystem(&system);
  plain->connectionDims[0].DN = plain->connectionDims[1].DN = 25;
  StListeClass list;
  ASSERT_TRUE(plain->addBillOfMaterials(list, nullptr, 2.0));
  ASSERT_EQ(list.GetSize(), 1);
  EXPECT_EQ(list[0]->articleKey, L"ZZ23000025");
  EXPECT_EQ(list[0]->manufacturer, L"");
  EXPECT_FLOAT_EQ(list[0]->quantity, 2.0f);
  EXPECT_EQ(plain->getDataSetName(), L"Kuehler neutral");
  plain->setRohrSystem(nullptr);
}

// The dialog: the temperature shows TW_TEMPERATUR_KW while the cooler has none and stays unset when
// left as shown; 360 l/h shows as 0.1 l/s and comes back as 360 l/h; the circulation name is
// enabled only with circulation results; an entered temperature is bold, the reset clears it.
TEST_F(WasserkuehlerTest, DialogScripted) {
  auto k = cooler();
  k->zirkAnlagenName = L"KZ";
  k->waermetauscherDruckverlust = 200;
  k->bezugsvolumenstrom = 360;
  const vxUnitSetting* t = usTemperatur_K();
  driver.ExpectDialog(CWaermeuebertragerDlg::IDD)
      .Do([&](CWnd& dlg) {
        EXPECT_EQ(ShownText(dlg, CWaermeuebertragerDlg::IDC_TEMPERATUR), vxUnits::base2TargetString(288.15, t));
        EXPECT_EQ(ShownText(dlg, CWaermeuebertragerDlg::IDC_BEZUGSSTROM),
                  vxUnits::base2TargetString(0.1, usVolumenStrom_ls()));
        EXPECT_FALSE(Enabled(dlg, CWaermeuebertragerDlg::IDC_ZIRKNAME));
        EXPECT_FALSE(Bold(dlg, CWaermeuebertragerDlg::IDC_TEMPERATUR));
        KillFocus(dlg, CWaermeuebertragerDlg::IDC_TEMPERATUR);
      })
      .Press(IDOK);
  EXPECT_EQ(k->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(k->getEigeneKaltwassertemperatur(), -1.0);
  EXPECT_NEAR(k->bezugsvolumenstrom, 360.0, 1e-9);
  EXPECT_EQ(k->zirkAnlagenName, L"KZ");

  k->setZirkErgebnis(new CZirkErgebnis);
  driver.ExpectDialog(CWaermeuebertragerDlg::IDD)
      .Do([&](CWnd& dlg) { EXPECT_TRUE(Enabled(dlg, CWaermeuebertragerDlg::IDC_ZIRKNAME)); })
      .SetText(CWaermeuebertragerDlg::IDC_TEMPERATUR, vxUnits::base2TargetString(283.15, t))
      .SetText(CWaermeuebertragerDlg::IDC_BEZUGSSTROM, vxUnits::base2TargetString(0.2, usVolumenStrom_ls()))
      .SetText(CWaermeuebertragerDlg::IDC_ZIRKNAME, L"Kalt Süd")
      .Do([&](CWnd& dlg) {
        KillFocus(dlg, CWaermeuebertragerDlg::IDC_TEMPERATUR);
        EXPECT_TRUE(Bold(dlg, CWaermeuebertragerDlg::IDC_TEMPERATUR));
      })
      .Press(IDOK);
  EXPECT_EQ(k->showPropertiesDialog(nullptr), IDOK);
  EXPECT_NEAR(k->getEigeneKaltwassertemperatur(), 283.15, 1e-9);
  EXPECT_NEAR(k->bezugsvolumenstrom, 720.0, 1e-9);
  EXPECT_EQ(k->zirkAnlagenName, L"Kalt Süd");

  driver.ExpectDialog(CWaermeuebertragerDlg::IDD)
      .Press(CWaermeuebertragerDlg::IDC_TEMPERATUR_RESET)
      .Do([&](CWnd& dlg) {
        EXPECT_EQ(ShownText(dlg, CWaermeuebertragerDlg::IDC_TEMPERATUR), vxUnits::base2TargetString(288.15, t));
        EXPECT_FALSE(Bold(dlg, CWaermeuebertragerDlg::IDC_TEMPERATUR));
      })
      .Press(IDOK);
  EXPECT_EQ(k->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(k->getEigeneKaltwassertemperatur(), -1.0);

  // Cancel keeps everything.
  driver.ExpectDialog(CWaermeuebertragerDlg::IDD)
      .SetText(CWaermeuebertragerDlg::IDC_DRUCKVERLUST, L"999")
      .Press(IDCANCEL);
  EXPECT_EQ(k->showPropertiesDialog(nullptr), IDCANCEL);
  EXPECT_EQ(k->waermetauscherDruckverlust, 200.0);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// Labels: in its circulation the loss of the results' normal set, else the loss record's total;
// the temperature in °C; the mass flow of the normal set; the heat taken from the circulation,
// c_p · ṁ · (T_in − T_out), only in a circulation installation.
TEST_F(WasserkuehlerTest, LabelValues) {
  auto k = cooler();
  k->setEigeneKaltwassertemperatur(285.65);
  k->getDruckverlust().apparatusLoss1 = 300.0f;
  k->getDruckverlust().zetaLoss = 20.0f;
  const auto value = [&k](const wchar_t* key) {
    vxAttribute a;
    a.key = key;
    EXPECT_TRUE(k->fillLabelAttribute(a)) << CStringA(key).GetString();
    return a.dblValue;
  };
  EXPECT_DOUBLE_EQ(value(L"VX_PW_PRESSURE_DIFFERENCE"), 320.0);
  EXPECT_NEAR(value(L"VX_PW_TEMPERATURE_CIRC"), 12.5, 1e-9);
  EXPECT_EQ(value(L"VX_PW_MASSFLOWRATE_PWH_C"), 0.0);
  EXPECT_EQ(value(L"VX_PW_DESIGN_HEATRATE"), 0.0);
  EXPECT_EQ(k->getLabelElementKey(), L"VX_PW_WATER_COOLER");

  auto* record = new CZirkErgebnis;
  record->init(290.15, 290.15);
  record->normal.outletTemperature = 285.65;
  record->normal.apparatusLoss = 180.0;
  record->normal.massFlow = 0.1;
  k->setZirkErgebnis(record);
  k->setMedium(MEDIUM_KALTZIRK);
  vxNetTeilstrecke section;
  k->setOwner(&section);
  auto* installation = new vxZirkAnlage;
  installation->setGenerator(k.get());
  installation->addTeilstrecke(&section);
  GetNetContainer()->getZirkAnlagen().Add(installation);
  EXPECT_DOUBLE_EQ(value(L"VX_PW_PRESSURE_DIFFERENCE"), 180.0);
  EXPECT_DOUBLE_EQ(value(L"VX_PW_MASSFLOWRATE_PWH_C"), 0.1);
  // c_p at 14.75 °C · 0.1 kg/s · 4.5 K
  EXPECT_NEAR(value(L"VX_PW_DESIGN_HEATRATE"), GetWasserWaermekapazitaet((290.15 + 285.65) / 2) * 0.1 * 4.5, 1e-9);
  k->setOwner(nullptr);
}
