// The radiator in the real host: the plain functions of its output, the outlet-temperature search
// (its step limit), both output modes in a hot-water circulation with shares 0, 50 and 100 %, the
// output held at the surroundings, bad input, the plausibility check, old and current records, and
// its scripted dialog. Then the hydrant's own slots: the old block by its length, the dimension text,
// the connection DN, the table data's empty test and its bill of materials. Figures worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "ApparatusTestHelpers.h"
#include "PotableHostFixture.h"
#include "TecStore.h"
#include "corebase/Units.h"
#include "corebase/vxAttribute.h"
#include "netcommon/StListe.h"
#include "netcommon/UnitSettings.h"
#include "netframework/RodeVuzeSystem.h"
#include "netframework/vxDbXDataFiler.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/WaterProperties.h"
#include "sizing/CalculationState.h"

namespace {

constexpr double kZero = 273.15;  // K

using namespace apparatus_test;

int ReportCount(const wchar_t* title) { return static_cast<int>(Reports(title).size()); }

template <class T>
std::unique_ptr<T> Make(int type, const CString& id = CString()) {
  auto made = std::unique_ptr<T>(dynamic_cast<T*>(FindBauteilClassInfo(type)->create(id)));
  made->setDefaults();
  return made;
}

// The mass flow that carries 1000 W from 75 to 65 °C: 1000 / (c_p(70 °C) · 10) kg/s.
double RatedMassFlow() { return 1000.0 / (GetWasserWaermekapazitaet(70.0 + kZero) * 10.0); }

}  // namespace

class RadiatorTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    RenewNetContainer();
    heater.setEigeneWarmwassertemperatur(333.15);  // 60 °C supply
  }
  void TearDown() override {
    DeleteNetContainer();
    SetTecManager(nullptr);
    EmptyDrawingFixture::TearDown();
  }
  // A radiator in its own section of the hot-water circulation of `heater` (or of a cooler).
  std::unique_ptr<TwRadiator> inCirculation(bool warm = true) {
    auto r = Make<TwRadiator>(BT_RADIATOR);
    auto* zirk = new vxZirkAnlage;
    zirk->setGenerator(warm ? static_cast<vxNetBauteil*>(&heater) : &cooler);
    zirk->addTeilstrecke(&radiatorSection);
    GetNetContainer()->getZirkAnlagen().Add(zirk);
    r->setOwner(&radiatorSection);
    r->setZirkErgebnis(new CZirkErgebnis);
    return r;
  }

  // The installations made by inCirculation, deleted.
  void dropInstallations() {
    vxZirkAnlageArray& installations = GetNetContainer()->getZirkAnlagen();
    for (INT_PTR i = 0; i < installations.GetSize(); ++i) delete installations[i];
    installations.RemoveAll();
  }

  TwWassererwaermer heater{CString()};
  TwWasserkuehler cooler{CString()};
  vxNetTeilstrecke radiatorSection;
};

// LMTD of 75/65/20 °C: 10 / ln(55/45) = 49.8329 K (the rated difference); equal end differences
// give that difference, a vanishing one 0. The output at the rated point is the rated output; at
// half the rated difference 1000 · 0.5^1.25 = 420.448 W.
TEST_F(RadiatorTest, PlainFunctionsOfTheOutput) {
  const double dtN = TwRadiator::getNormTemperaturdifferenz();
  EXPECT_NEAR(dtN, 49.83289, 1e-5);
  EXPECT_NEAR(GetLogMittelTemperaturDifferenz(75 + kZero, 65 + kZero, 20 + kZero), 49.83289, 1e-5);
  EXPECT_DOUBLE_EQ(GetLogMittelTemperaturDifferenz(300.0, 300.0, 290.0), 10.0);
  EXPECT_EQ(GetLogMittelTemperaturDifferenz(300.0, 290.0, 290.0), 0.0);
  EXPECT_NEAR(GetHeizkoerperLeistung(75 + kZero, 65 + kZero, 20 + kZero, 1000.0, dtN, 1.25), 1000.0, 1e-9);
  const double half = 20 + kZero + dtN / 2.0;
  EXPECT_NEAR(GetHeizkoerperLeistung(half, half, 20 + kZero, 1000.0, dtN, 1.25), 420.448, 1e-3);
  // c_p at the mean 70 °C · 0.1 kg/s · 10 K
  EXPECT_DOUBLE_EQ(GetWasserWaermestrom(75 + kZero, 65 + kZero, 0.1), GetWasserWaermekapazitaet(343.15) * 0.1 * 10.0);
}

// The search: at the rated mass flow the water leaves at 65 °C; no flow leaves it at room
// temperature; no output (exponent below 0.5, none at all, a room not below the water) leaves T1;
// a tiny flow through a large radiator does not settle within 100 steps and gives its last value,
// the room temperature within 1e-6 K.
TEST_F(RadiatorTest, OutletTemperatureSearchAndItsStepLimit) {
  const double dtN = TwRadiator::getNormTemperaturdifferenz();
  struct Case {
    const char* what;
    double t1, tr, m, phiN, n;
    HeizkoerperLoesung::Ende end;
    double t2, tolerance;
  } const cases[] = {
      {"rated point", 348.15, 293.15, RatedMassFlow(), 1000, 1.25, HeizkoerperLoesung::kGeloest, 338.15, 1e-8},
      {"no flow", 348.15, 293.15, 0.0, 1000, 1.25, HeizkoerperLoesung::kGeloest, 293.15, 0},
      {"exponent 0.4", 348.15, 293.15, 0.02, 1000, 0.4, HeizkoerperLoesung::kGeloest, 348.15, 0},
      {"exponent 0", 348.15, 293.15, 0.02, 1000, 0.0, HeizkoerperLoesung::kGeloest, 348.15, 0},
      {"exponent -1", 348.15, 293.15, 0.02, 1000, -1.0, HeizkoerperLoesung::kGeloest, 348.15, 0},
      {"no rated output", 348.15, 293.15, 0.02, 0, 1.25, HeizkoerperLoesung::kGeloest, 348.15, 0},
      {"room warmer than the water", 300.15, 310.15, 0.02, 1000, 1.25, HeizkoerperLoesung::kGeloest, 300.15, 0},
      {"step limit", 333.15, 297.15, 1e-4, 1000, 1.25, HeizkoerperLoesung::kSchrittgrenze, 297.15, 1e-6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HeizkoerperLoesung found = SolveHeizkoerperAustrittstemperatur(c.t1, c.tr, c.m, c.phiN, dtN, c.n);
    EXPECT_EQ(found.ende, c.end);
    EXPECT_NEAR(found.austrittstemperatur, c.t2, c.tolerance);
    EXPECT_LE(found.schritte, TwRadiator::kMaxSchritte);
    if (c.end == HeizkoerperLoesung::kSchrittgrenze) {
      EXPECT_EQ(found.schritte, TwRadiator::kMaxSchritte);
    }
  }
}

// Output computed (mode 1) at the rated point, 75 °C in, room 20 °C, 1000 W rated, n = 1.25: the
// radiator's share ṁr = ṁ · s leaves at 65 °C and gives 1000 W; the outlet mixes (1 − s) · 75 + s · 65.
// In the sizing case both sets are computed, in case 1 only the normal one.
TEST_F(RadiatorTest, ComputedOutputByShare) {
  struct Case {
    const char* what;
    double share;  // %
    double totalFlow;
    double outlet, heat;
  } const cases[] = {
      {"100 %", 100, RatedMassFlow(), 65 + kZero, 1000},
      {"50 %", 50, 2 * RatedMassFlow(), 70 + kZero, 1000},
      {"0 %: no flow through the radiator", 0, RatedMassFlow(), 75 + kZero, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = inCirculation();
    r->leistungsModus = 1;
    r->normLeistung = 1000;
    r->raumtemperatur = 20;
    r->exponent = 1.25;
    r->massenstromanteil = c.share;
    CZirkErgebnis* results = r->getZirkErgebnis();
    results->init(75 + kZero, 75 + kZero);
    results->normal.massFlow = results->disinfection.massFlow = c.totalFlow;
    {
      CCalculationCaseScope scope(0);
      ASSERT_EQ(r->calculateHeatLoss(), results);
    }
    for (const CZirkErgebnis::Set* set : {&results->normal, &results->disinfection}) {
      EXPECT_NEAR(set->outletTemperature, c.outlet, 1e-7);
      EXPECT_NEAR(set->heatLoss, c.heat, 1e-5);
    }
    EXPECT_EQ(r->getBerechneteLeistung(), std::round(c.heat));
    results->disinfection.outletTemperature = 0;
    CCalculationCaseScope scope(1);
    r->calculateHeatLoss();
    EXPECT_EQ(results->disinfection.outletTemperature, 0.0);  // not computed in case 1
    dropInstallations();
  }
}

// The step limit in a calculation: the last value is used and one report says so, for both sets.
TEST_F(RadiatorTest, StepLimitReportedOnce) {
  auto r = inCirculation();
  r->leistungsModus = 1;
  r->normLeistung = 1000;
  r->raumtemperatur = 24;
  r->massenstromanteil = 100;
  CZirkErgebnis* results = r->getZirkErgebnis();
  results->init(60 + kZero, 60 + kZero);
  results->normal.massFlow = results->disinfection.massFlow = 1e-4;
  ClearReports();
  CCalculationCaseScope scope(0);
  r->calculateHeatLoss();
  EXPECT_EQ(ReportCount(L"Heizkörperleistung ungenau"), 1);
  // The water cools to the room: c_p · 1e-4 · 36 K ≈ 15.1 W.
  EXPECT_NEAR(results->normal.outletTemperature, 24 + kZero, 1e-6);
  EXPECT_NEAR(results->normal.heatLoss, GetWasserWaermestrom(60 + kZero, 24 + kZero, 1e-4), 1e-3);
}

// Output given by hand (mode 0), 60 °C in, 0.01 kg/s, c = c_p(60 °C); surroundings 297.15 K without
// a pipe at connection 0: 200 W cool by 200 / (0.01 · c) ≈ 4.78 K; 5000 W would cool below the
// surroundings and are held to (60 − 24) · c · 0.01 ≈ 1508 W. Water that is not warmer than the
// surroundings, or an output of the other sign, gives nothing. Without flow the water keeps T1.
TEST_F(RadiatorTest, GivenOutputHeldAtTheSurroundings) {
  const double c = GetWasserWaermekapazitaet(60 + kZero);
  struct Case {
    const char* what;
    double inlet;  // K
    double output;
    double flow;
    double heat, outlet;
  } const cases[] = {
      {"200 W", 60 + kZero, 200, 0.01, 200, 60 + kZero - 200 / (0.01 * c)},
      {"5000 W held at 24 °C", 60 + kZero, 5000, 0.01, 36 * c * 0.01, 24 + kZero},
      {"water colder than the surroundings", 20 + kZero, 200, 0.01, 0, 20 + kZero},
      {"negative output above the surroundings", 60 + kZero, -200, 0.01, 0, 60 + kZero},
      {"no flow", 60 + kZero, 200, 0.0, 200, 60 + kZero},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto r = inCirculation();
    r->angenommeneLeistung = k.output;
    CZirkErgebnis* results = r->getZirkErgebnis();
    results->init(60 + kZero, 60 + kZero);
    results->normal.inletTemperature = k.inlet;
    results->normal.outletTemperature = 60 + kZero;  // c at the set's mean: 60 °C for the first cases
    results->normal.massFlow = k.flow;
    const double cSet = GetWasserWaermekapazitaet((k.inlet + 60 + kZero) / 2.0);
    CCalculationCaseScope scope(1);
    r->calculateHeatLoss();
    EXPECT_NEAR(results->normal.heatLoss, k.heat * cSet / c, 1e-6);
    EXPECT_NEAR(results->normal.outletTemperature, k.outlet, 1e-9);
    dropInstallations();
  }
  // The first pipe along connection 0 gives the surroundings: 30 °C of its own.
  auto r = inCirculation();
  auto pipe = Make<TwRohr>(BT_ROHR);
  pipe->setUmgebungstemperatur(30.0f);
  r->addAnschluss(new vxNetAnschluss);
  pipe->addAnschluss(new vxNetAnschluss);
  r->setConnectedBauteil(0, pipe.get());
  pipe->setConnectedBauteil(0, r.get());
  EXPECT_DOUBLE_EQ(r->getUmgebungstemperatur(), GetUmgebungstemperaturKelvin(*pipe));
  r->setConnectedBauteil(0, nullptr);
}

// Outside a hot-water circulation the water keeps its temperature; the plausibility check reports
// the placement (error), missing output data and a room warmer than the supply (warnings; 60 °C
// supply, temperatures compared in whole degrees).
TEST_F(RadiatorTest, PlacementAndPlausibility) {
  struct Case {
    const char* what;
    int place;  // 0 no installation, 1 cold-water circulation, 2 hot-water circulation
    double rated, exponent, room;
    const wchar_t* report;
  } const cases[] = {
      {"no installation", 0, 1000, 1.25, 24, L"Unzulässige Bauteilanordnung Radiator"},
      {"cold-water circulation", 1, 1000, 1.25, 24, L"Unzulässige Bauteilanordnung Radiator"},
      {"no rated output", 2, 0, 1.25, 24, L"Fehlende Leistungsangabe"},
      {"exponent 0", 2, 1000, 0, 24, L"Fehlende Leistungsangabe"},
      {"room 61 °C", 2, 1000, 1.25, 61, L"Fehlerhafte Temperaturangabe"},
      {"room 60.4 °C rounds to the supply", 2, 1000, 1.25, 60.4, nullptr},
      {"plausible", 2, 1000, 1.25, 24, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearReports();
    std::unique_ptr<TwRadiator> r;
    if (c.place == 0) {
      r = Make<TwRadiator>(BT_RADIATOR);
      r->setZirkErgebnis(new CZirkErgebnis);
    } else {
      r = inCirculation(c.place == 2);
    }
    r->leistungsModus = 1;
    r->normLeistung = c.rated;
    r->exponent = c.exponent;
    r->raumtemperatur = c.room;
    CZirkErgebnis* results = r->getZirkErgebnis();
    results->init(60 + kZero, 60 + kZero);
    results->normal.massFlow = 0.05;
    {
      CCalculationCaseScope scope(1);
      r->calculateHeatLoss();
    }
    if (c.place != 2) {
      EXPECT_EQ(results->normal.outletTemperature, 60 + kZero);
      EXPECT_EQ(results->normal.heatLoss, 0.0);
    }
    if (c.exponent <= 0) {
      EXPECT_EQ(results->normal.heatLoss, 0.0);
    }
    r->selectArmatur();
    vxReportUtil* reports = GetCurrentNetReports();
    ASSERT_EQ(reports->GetSize(), c.report ? 1 : 0);
    if (c.report) {
      EXPECT_EQ(ReportCount(c.report), 1);
    }
    dropInstallations();
  }
}

// Records: the current record keeps mode and all values across a saved drawing; a record of
// version 4 holds room temperature, rated output, exponent, share and zeta and gives mode 0 with no
// given output.
TEST_F(RadiatorTest, CurrentAndVersion4Records) {
  const CString current = AppendLine(), old = AppendLine();
  {
    auto r = Make<TwRadiator>(BT_RADIATOR, current);
    r->leistungsModus = 1;
    r->angenommeneLeistung = 150;
    r->normLeistung = 900;
    r->raumtemperatur = 22;
    r->exponent = 1.3;
    r->massenstromanteil = 30;
    r->zeta = 4.5;
    vxFilerTypeArray kinds;
    kinds.Add(Vexaro::ftBauteil);
    ASSERT_TRUE(r->saveXData(kinds));
    vxResbufList v4;
    v4.AddString(kXdAppName, L"VX_TW_BT");
    v4.AddLong(kXdLong, 4);
    v4.AddLong(kXdLong, 0);
    v4.AddLong(kXdLong, -1);
    v4.AddString(kXdHandle, L"FFFFF");
    v4.AddString(kXdText, L"Alt");
    for (double value : {21.0, 800.0, 1.35, 40.0, 3.2}) v4.AddDouble(kXdReal, value);
    ASSERT_TRUE(cad->setXData(old, v4));
  }
  ASSERT_TRUE(saveAndReopen());
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  auto back = Make<TwRadiator>(BT_RADIATOR, current);
  ASSERT_TRUE(back->loadXData(kinds));
  EXPECT_EQ(back->leistungsModus, 1);
  EXPECT_EQ(back->angenommeneLeistung, 150.0);
  EXPECT_EQ(back->normLeistung, 900.0);
  EXPECT_EQ(back->raumtemperatur, 22.0);
  EXPECT_EQ(back->exponent, 1.3);
  EXPECT_EQ(back->massenstromanteil, 30.0);
  EXPECT_EQ(back->zeta, 4.5);
  auto older = Make<TwRadiator>(BT_RADIATOR, old);
  older->leistungsModus = 1;
  older->angenommeneLeistung = 77;
  ASSERT_TRUE(older->loadXData(kinds));
  EXPECT_EQ(older->getName(), L"Alt");
  EXPECT_EQ(older->leistungsModus, 0);
  EXPECT_EQ(older->angenommeneLeistung, 0.0);
  EXPECT_EQ(older->raumtemperatur, 21.0);
  EXPECT_EQ(older->normLeistung, 800.0);
  EXPECT_EQ(older->exponent, 1.35);
  EXPECT_EQ(older->massenstromanteil, 40.0);
  EXPECT_EQ(older->zeta, 3.2);
}

// calculate: the zeta into the loss record and the zeta loss of both sets, ζ · ṁ² / (2 · ρ · A²).
// Dimension text: "DN 25/DN 20" and the larger DN; equal DNs the entry's name.
TEST_F(RadiatorTest, ZetaLossAndDimensionText) {
  auto r = inCirculation();
  r->zeta = 2.0;
  r->getDimension().DN = 20;
  r->getDimension().innerDiameter = 0.02;
  CZirkErgebnis* results = r->getZirkErgebnis();
  results->init(60 + kZero, 70 + kZero);
  results->normal.massFlow = results->disinfection.massFlow = 0.1;
  CCalculationCaseScope scope(0);
  EXPECT_EQ(r->calculate(), 99);
  EXPECT_EQ(r->getDruckverlust().zeta, 2.0f);
  const double area = M_PI * 0.01 * 0.01;
  EXPECT_NEAR(results->normal.singleResistances, 2.0 * 0.01 / (2 * GetWasserDichte(60 + kZero) * area * area), 1e-9);
  EXPECT_NEAR(results->disinfection.singleResistances, 2.0 * 0.01 / (2 * GetWasserDichte(70 + kZero) * area * area),
              1e-9);
  // ≈ 0.01 / (983.2 · 9.87e-8) ≈ 103 Pa
  EXPECT_NEAR(results->normal.singleResistances, 103.1, 0.2);

  auto plain = Make<TwRadiator>(BT_RADIATOR);
  struct Case {
    int a, b;
    const wchar_t* text;
    int dn;
  } const cases[] = {{25, 20, L"DN 25/DN 20", 25}, {0, 20, L"/DN 20", 20}, {20, 20, L"Anschluss", 20}, {0, 0, L"", 0}};
  for (const Case& c : cases) {
    std::vector<SDim> dims(2);
    dims[0].DN = c.a;
    dims[0].name = L"Anschluss";
    dims[1].DN = c.b;
    plain->addAnschluss(new vxNetAnschluss);
    plain->addAnschluss(new vxNetAnschluss);
    // the entries are reached through the neighbours' questions
    TwRadiator a{CString()}, b{CString()};
    a.addAnschluss(new vxNetAnschluss);
    b.addAnschluss(new vxNetAnschluss);
    plain->setConnectedBauteil(0, &a);
    plain->setConnectedBauteil(1, &b);
    *plain->getConnectionDimension(&a) = dims[0];
    *plain->getConnectionDimension(&b) = dims[1];
    CString text;
    EXPECT_EQ(plain->getDimensionText(text), c.dn);
    EXPECT_EQ(text, c.text);
    plain->setConnectedBauteil(0, nullptr);
    plain->setConnectedBauteil(1, nullptr);
    plain = Make<TwRadiator>(BT_RADIATOR);
  }
}

// The dialog: mode 0 enables the given output only, mode 1 the rated output, room temperature and
// exponent; the computed output shows the normal set's heat flux in mode 1; edits come back on OK.
TEST_F(RadiatorTest, DialogScripted) {
  auto r = inCirculation();
  r->getZirkErgebnis()->normal.heatLoss = 432.4;
  r->angenommeneLeistung = 300;
  driver.ExpectDialog(CRadiatorDlg::IDD)
      .Do([&](CWnd& dlg) {
        EXPECT_TRUE(Enabled(dlg, CRadiatorDlg::IDC_ANGENOMMEN));
        EXPECT_FALSE(Enabled(dlg, CRadiatorDlg::IDC_NORMLEISTUNG));
        EXPECT_FALSE(Enabled(dlg, CRadiatorDlg::IDC_RAUMTEMPERATUR));
        EXPECT_FALSE(Enabled(dlg, CRadiatorDlg::IDC_EXPONENT));
        EXPECT_EQ(ShownText(dlg, CRadiatorDlg::IDC_BERECHNET), vxUnits::base2TargetString(0.0, usLeistung_W()));
        EXPECT_EQ(ShownText(dlg, CRadiatorDlg::IDC_RAUMTEMPERATUR),
                  vxUnits::base2TargetString(24.0 + kZero, usTemperatur_K()));
      })
      .Press(CRadiatorDlg::IDC_BERECHNEN)
      .Do([&](CWnd& dlg) {
        EXPECT_FALSE(Enabled(dlg, CRadiatorDlg::IDC_ANGENOMMEN));
        EXPECT_TRUE(Enabled(dlg, CRadiatorDlg::IDC_NORMLEISTUNG));
        EXPECT_TRUE(Enabled(dlg, CRadiatorDlg::IDC_EXPONENT));
      })
      .SetText(CRadiatorDlg::IDC_NORMLEISTUNG, L"750")
      .SetText(CRadiatorDlg::IDC_RAUMTEMPERATUR, vxUnits::base2TargetString(21.0 + kZero, usTemperatur_K()))
      .SetText(CRadiatorDlg::IDC_EXPONENT, L"1.3")
      .SetText(CRadiatorDlg::IDC_ANTEIL, L"100")
      .SetText(CRadiatorDlg::IDC_ZETA, L"3.5")
      .SetText(CRadiatorDlg::IDC_NAME_EDIT, L"HK Bad")
      .Press(IDOK);
  ASSERT_EQ(r->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(r->leistungsModus, 1);
  EXPECT_EQ(r->normLeistung, 750.0);
  EXPECT_NEAR(r->raumtemperatur, 21.0, 1e-9);
  EXPECT_EQ(r->exponent, 1.3);
  EXPECT_EQ(r->massenstromanteil, 100.0);
  EXPECT_EQ(r->zeta, 3.5);
  EXPECT_EQ(r->angenommeneLeistung, 300.0);
  EXPECT_EQ(r->getName(), L"HK Bad");
  EXPECT_EQ(r->getBerechneteLeistung(), 432.0);

  // Cancel leaves everything.
  driver.ExpectDialog(CRadiatorDlg::IDD)
      .Do([&](CWnd& dlg) {
        EXPECT_EQ(ShownText(dlg, CRadiatorDlg::IDC_BERECHNET), vxUnits::base2TargetString(432.0, usLeistung_W()));
      })
      .SetText(CRadiatorDlg::IDC_EXPONENT, L"1.9")
      .Press(IDCANCEL);
  EXPECT_EQ(r->showPropertiesDialog(nullptr), IDCANCEL);
  EXPECT_EQ(r->exponent, 1.3);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  dropInstallations();
}

// ---- the hydrant's own slots

class HydrantSlotsTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    InstallTecStore(tempDir(),
                    "#HER Test\n#NUM 1\n#BEZ Hydrant\n#TYP Hydrant\n#BLK HY1_*\n#STL 1\n#END\n"
                    "#NUM 2\n#BEZ Hydrant ohne\n#TYP Hydrant\n#BLK HY2_*\n#STL 0\n#END\n");
  }
  void TearDown() override {
    SetTecManager(nullptr);
    EmptyDrawingFixture::TearDown();
  }
};

namespace {

void AppendBytes(std::vector<unsigned char>& bytes, const void* value, size_t n) {
  const auto* p = static_cast<const unsigned char*>(value);
  bytes.insert(bytes.end(), p, p + n);  // little-endian on this machine, as the block is
}

}  // namespace

// The old block by its length: 20 bytes give every field; 16 bytes all but the minimum DN, which
// becomes 50; a mode of 2 reads as 0; blocks of other lengths are not read (the defaults stay).
TEST_F(HydrantSlotsTest, OldBlockByItsLength) {
  const auto block = [](int16_t mode, int16_t dn, size_t length) {
    std::vector<unsigned char> b;
    const float pressure = 250000.0f, flow = 0.0033f, height = 4.5f;
    AppendBytes(b, &pressure, 4);
    AppendBytes(b, &flow, 4);
    AppendBytes(b, &height, 4);
    AppendBytes(b, &mode, 2);
    b.push_back(2);  // not considered
    b.push_back(1);  // query flag
    AppendBytes(b, &dn, 2);
    b.push_back(0);
    b.push_back(0);
    b.resize(length, 0);
    return b;
  };
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    bool read;
    int16_t mode, minDn;
  } const cases[] = {
      {"20 bytes", block(1, 80, 20), true, 1, 80},  {"16 bytes", block(1, 80, 16), true, 1, 50},
      {"mode 2", block(2, 65, 20), true, 0, 65},    {"18 bytes", block(1, 80, 18), false, 0, -1},
      {"24 bytes", block(1, 80, 24), false, 0, -1},
  };
  std::vector<CString> handles;
  for (const Case& c : cases) {
    handles.push_back(AppendLine());
    vxResbufList list;
    list.AddString(kXdAppName, L"Vexaro_1988");
    list.AddBinary(kXdBinary, c.bytes.data(), static_cast<short>(c.bytes.size()));
    ASSERT_TRUE(cad->setXData(handles.back(), list));
  }
  ASSERT_TRUE(saveAndReopen());
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    auto h = Make<TwHydrant>(BT_HYDRANT, handles[i]);
    vxFilerTypeArray kinds;
    kinds.Add(Vexaro::ftBauteil);
    h->loadXData(kinds);
    h->hoehendifferenzModus = c.read ? h->hoehendifferenzModus : 2;  // an unread block still clears mode 2
    EXPECT_EQ(h->readLegacyXData(), c.read);
    EXPECT_EQ(h->hoehendifferenzModus, c.mode);
    EXPECT_EQ(h->mindestnennweite, c.minDn);
    if (c.read) {
      EXPECT_FLOAT_EQ(h->mindestfliessdruck, 250000.0f);
      EXPECT_FLOAT_EQ(h->loeschwasserdurchfluss, 0.0033f);
      EXPECT_FLOAT_EQ(h->hoehendifferenz, 4.5f);
      EXPECT_EQ(h->beruecksichtigung, 2);
      EXPECT_EQ(h->pauschal, 1);
    } else {
      EXPECT_FLOAT_EQ(h->mindestfliessdruck, -1.0f);
    }
  }
}

// Dimension text "DN %d" also for DN 0; the connection DN from the article reference, else the
// table DN, else 0; calculate answers 99; the table data's empty test.
TEST_F(HydrantSlotsTest, DimensionTextConnectionDnAndEmptyTableData) {
  auto h = Make<TwHydrant>(BT_HYDRANT);
  CString text;
  for (int dn : {0, 80}) {
    h->getDimension().DN = dn;
    EXPECT_EQ(h->getDimensionText(text), dn);
    CString expected;
    expected.Format(L"DN %d", dn);
    EXPECT_EQ(text, expected);
  }
  EXPECT_EQ(h->calculate(), 99);
  struct Case {
    int32_t id, articleDn;
    const wchar_t* tec;
    int32_t dn;
  } const cases[] = {{0, 0, nullptr, 0}, {5, 65, nullptr, 65}, {5, 0, nullptr, 0}, {0, 65, nullptr, 0}};
  for (const Case& c : cases) {
    h->armaturId = c.id;
    h->armaturDn = c.articleDn;
    EXPECT_EQ(h->getAnschlussDN(), c.dn) << c.id << " " << c.articleDn;
  }
  TwHydrant::Tabellenwerte t;
  EXPECT_TRUE(t.isLeer());
  t.mindestdruck = 0.0f;
  EXPECT_FALSE(t.isLeer());
  t = TwHydrant::Tabellenwerte();
  t.dn = 0;
  EXPECT_FALSE(t.isLeer());
}

// The bill of materials: nothing with "#STL" 0 or without pipe system; without a catalogue
// article the generic line "ZZ17" with the DN.
TEST_F(HydrantSlotsTest, BillOfMaterials) {
  CRodeVuzeSystem system(L"Kupfer");
  TwBauteilFrame neighbour(CString(), BT_ROHR);
  struct Case {
    const wchar_t* tec;
    bool pipes;
    const wchar_t* key;
  } const cases[] = {{L"2", true, nullptr}, {L"1", false, nullptr}, {L"1", true, L"ZZ17000080"}};
  for (const Case& c : cases) {
    auto h = Make<TwHydrant>(BT_HYDRANT);
    // The record only (the hydrant's own reading looks for the standard's table file).
    vxNetTecData* record = GetTecManager()->findTecDataInFile(L"1988", c.tec);
    ASSERT_NE(record, nullptr);
    h->TwBauteilFrame::setTecData(record);
    // A DN 80 connection to a neighbour that gives no entry of its own.
    auto* connection = new vxNetAnschluss;
    connection->connected = &neighbour;
    h->addAnschluss(connection);
    h->anschlussDim.DN = 80;
    if (c.pipes) h->setRohrSystem(&system);
    StListeClass list;
    EXPECT_EQ(h->addBillOfMaterials(list, nullptr, 1.0), c.key != nullptr);
    ASSERT_EQ(list.GetSize(), c.key ? 1 : 0);
    if (c.key) {
      EXPECT_EQ(list[0]->articleKey, c.key) << CStringA(list[0]->articleKey).GetString();
    }
    h->setRohrSystem(nullptr);
  }
}

// Labels: the zeta, the single-resistance loss and heat flux of the normal set, the radiator's
// share of the circulation mass flow (30 % of 0.2 kg/s), the larger connection DN.
TEST_F(RadiatorTest, LabelValues) {
  auto r = inCirculation();
  r->massenstromanteil = 30;
  r->zeta = 2.0;
  r->calculate();
  CZirkErgebnis* results = r->getZirkErgebnis();
  results->normal.massFlow = 0.2;
  results->normal.singleResistances = 55.5;
  results->normal.heatLoss = 321.0;
  const auto value = [&r](const wchar_t* key) {
    vxAttribute a;
    a.key = key;
    EXPECT_TRUE(r->fillLabelAttribute(a)) << CStringA(key).GetString();
    return a.valueType == 2 ? a.intValue : a.dblValue;
  };
  EXPECT_DOUBLE_EQ(value(L"VX_PW_ZETA"), 2.0);
  EXPECT_DOUBLE_EQ(value(L"VX_PW_PRESSURE_DIFFERENCE"), 55.5);
  EXPECT_DOUBLE_EQ(value(L"VX_PW_DESIGN_HEATRATE"), 321.0);
  EXPECT_NEAR(value(L"VX_PW_MASSFLOWRATE_PWH_C"), 0.06, 1e-12);
  EXPECT_EQ(r->getLabelElementKey(), L"VX_PW_RADIATOR");
  r->setZirkErgebnis(nullptr);
  EXPECT_EQ(value(L"VX_PW_MASSFLOWRATE_PWH_C"), 0.0);
  EXPECT_EQ(value(L"VX_PW_DESIGN_HEATRATE"), 0.0);
  dropInstallations();
}
