// Circulation design: the loss formulas, the mass-flow split by heat losses and by branch factors,
// and the checks by their limits and roundings.
// Reference water properties (IAPWS-95, 0.1 MPa): 60 °C ρ = 983.20 kg/m³.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <vdiparts/ArmaturContainer.h>

#include "CaptureParts.h"
#include "demand/ZirkAbgleich.h"
#include "demand/ZirkAuslegung.h"
#include "demand/ZirkBerechnung.h"
#include "demand/ZirkPruefungen.h"
#include "netmodel/Druckverluste.h"
#include "netmodel/TwPumpe.h"
#include "netmodel/TwRohr.h"
#include "netmodel/TwStrangventil.h"
#include "netmodel/TwTStueck.h"
#include "netmodel/TwVenturiDuese.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"
#include "sizing/CalculationState.h"

namespace {

constexpr double kRho60 = 983.20;  // kg/m³

class ZirkAuslegungTest : public CaptureFixture {
 public:
  void SetUp() override {
    CaptureFixture::SetUp();
    ASSERT_NE(GetModuleSettings(), nullptr);
    const C1988Config& c = *GetModuleSettings();
    saved = {c.circulationEfficiency, c.circulationBalancing, c.circulationVelocity,
             c.circulationSimulation, c.calculationStandard,  c.getDefaultIsoText()};
  }
  void TearDown() override {
    if (C1988Config* c = GetModuleSettings()) {
      c->circulationEfficiency = saved.efficiency;
      c->circulationBalancing = saved.balancing;
      c->circulationVelocity = saved.velocity;
      c->circulationSimulation = saved.simulation;
      c->calculationStandard = saved.standard;
      c->setDefaultIsoText(saved.iso);
    }
    CaptureFixture::TearDown();
  }
  // A section with records of the given medium.
  vxNetTeilstrecke* recordSection(std::initializer_list<vxNetBauteil*> components, uint32_t medium) {
    vxNetTeilstrecke* s = section(components);
    s->setMedium(medium);
    s->setZirkErgebnis(new CZirkErgebnis);
    for (vxNetBauteil* c : components)
      if (!c->getZirkErgebnis()) c->setZirkErgebnis(new CZirkErgebnis);
    return s;
  }
  vxNetTeilstrecke* recordSection(uint32_t medium) { return recordSection({part(BT_ROHR, medium)}, medium); }
  vxZirkAnlage* installation() {
    auto* z = new vxZirkAnlage;
    net->getZirkAnlagen().Add(z);
    return z;
  }
  // The shipped catalogue with its balancing valves "STRV" as the only preselection.
  static void preselectStrv(TwArmaturContainer& catalogue) {
    catalogue.removeAll();
    ASSERT_GT(catalogue.loadKatalog(CString((std::string(VX_DATA_DIR) + "/Support/Armaturen").c_str())), 0);
    auto* preselected = new vxVDIArmaturen::vxArmaturenModell;
    preselected->setKatalogId(L"STRV");
    catalogue.addGlobal(preselected);
  }
  // Reports whose title ends with the text (the list puts the element's kind before it).
  int count(const wchar_t* title) const {
    const CString wanted(title);
    int n = 0;
    for (const CString& t : titles()) n += t == wanted || t.Right(wanted.GetLength() + 2) == L": " + wanted;
    return n;
  }
  struct {
    int efficiency = 0;
    int balancing = 0;
    double velocity = 0.0;
    int simulation = 0;
    int standard = 0;
    CString iso;
  } saved;
};

// kv 1 m³/h, ρ 1000 kg/m³ and 1 m³/h give 1 bar = 100 000 Pa, the sign of the flow; a constant
// apparatus loss of 2000 Pa grows with the flow below 2000 / 3 600 000 kg/s.
TEST_F(ZirkAuslegungTest, LossFormulasOfSingleResistances) {
  EXPECT_NEAR(GetKvDruckverlust(1.0, 1000.0, 1000.0 / 3600.0), 100000.0, 1e-6);
  EXPECT_NEAR(GetKvDruckverlust(1.0, 1000.0, -1000.0 / 3600.0), -100000.0, 1e-6);
  EXPECT_EQ(GetKvDruckverlust(0.0, 1000.0, 0.1), 0.0);
  const struct {
    double massFlow, loss, expected;
  } cases[] = {{0.0001, 2000.0, 360.0}, {0.01, 2000.0, 2000.0}, {0.01, 0.0, 0.0}, {0.01, -5.0, 0.0}};
  for (const auto& c : cases) EXPECT_NEAR(LimitApparatDruckverlust(c.massFlow, c.loss), c.expected, 1e-9) << c.massFlow;
}

// β = A / (S + η/100 · Q_c), limited to 0..1; 0 for a vanishing denominator.
TEST_F(ZirkAuslegungTest, BranchFactorIsLimited) {
  const struct {
    int eta;
    double sum, branch, common, expected;
  } cases[] = {{0, 4.0, 2.0, 0.0, 0.5}, {0, 2.0, 1.0, 0.0, 0.5},  {50, 4.0, 2.0, 2.0, 0.4},
               {0, 1.0, 3.0, 0.0, 1.0}, {0, 1.0, -1.0, 0.0, 0.0}, {0, 0.0, 1.0, 0.0, 0.0}};
  for (const auto& c : cases) {
    GetModuleSettings()->circulationEfficiency = c.eta;
    EXPECT_NEAR(GetBranchFactor(c.sum, c.branch, c.common), c.expected, 1e-12) << c.sum << " " << c.branch;
  }
}

// A supply section with three children whose heat losses are 1, 1 and 2 W: the downstream sums are
// 4 W plus its own, the flow splits 25 %, 25 % and 50 %; a single child takes all; a child without
// results takes no part and keeps its value.
TEST_F(ZirkAuslegungTest, SplitInProportionToTheHeatLosses) {
  vxNetTeilstrecke* parent = recordSection(MEDIUM_WARM);
  vxNetTeilstrecke* children[3] = {recordSection(MEDIUM_WARM), recordSection(MEDIUM_WARM), recordSection(MEDIUM_WARM)};
  vxNetTeilstrecke* grandchild = recordSection(MEDIUM_WARM);
  vxNetTeilstrecke* outside = section({part(BT_ROHR, MEDIUM_WARM)});
  const double heat[3] = {1.0, 1.0, 2.0};
  for (int k = 0; k < 3; ++k) {
    parent->addNachfolger(children[k]);
    children[k]->getZirkErgebnis()->normal.heatLoss = heat[k];
    children[k]->getZirkErgebnis()->disinfection.heatLoss = 2.0 * heat[k];
  }
  parent->addNachfolger(outside);
  children[2]->addNachfolger(grandchild);
  parent->getZirkErgebnis()->normal.heatLoss = 3.0;
  double normal = 0.0, disinfection = 0.0;
  parent->sumDownstreamHeatLoss(normal, disinfection);
  EXPECT_DOUBLE_EQ(normal, 7.0);
  EXPECT_DOUBLE_EQ(disinfection, 8.0);
  // Summed once: a second call gives the stored sums.
  parent->sumDownstreamHeatLoss(normal, disinfection);
  EXPECT_DOUBLE_EQ(normal, 7.0);

  parent->getZirkErgebnis()->normal.massFlow = 0.04;
  parent->getZirkErgebnis()->disinfection.massFlow = 0.08;
  parent->splitByHeatLoss();
  const double share[3] = {0.25, 0.25, 0.5};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(children[k]->getZirkErgebnis()->normal.massFlow, 0.04 * share[k], 1e-15) << k;
    EXPECT_NEAR(children[k]->getZirkErgebnis()->disinfection.massFlow, 0.08 * share[k], 1e-15) << k;
  }
  EXPECT_NEAR(grandchild->getZirkErgebnis()->normal.massFlow, 0.02, 1e-15);
  EXPECT_EQ(outside->getZirkErgebnis(), nullptr);
}

// Branch factors, η 0, no common heat loss: of the branch sums 1, 2 and 1 (sorted 2, 1, 1) the
// largest gets 2/4 of the flow, the next 1/2 of the rest, the last the remainder.
TEST_F(ZirkAuslegungTest, SplitByBranchFactors) {
  GetModuleSettings()->circulationEfficiency = 0;
  vxNetTeilstrecke* parent = recordSection(MEDIUM_WARM);
  vxNetTeilstrecke* common = recordSection(MEDIUM_ZIRK);  // the return shared at the heater
  vxZirkAnlage* z = installation();
  vxNetTeilstrecke* supply[3];
  vxNetTeilstrecke* returns[3];
  vxNetFliessweg partners[3], paths[3];
  const double sums[3] = {1.0, 2.0, 1.0};
  for (int k = 0; k < 3; ++k) {
    supply[k] = recordSection(MEDIUM_WARM);
    returns[k] = recordSection(MEDIUM_ZIRK);
    parent->addNachfolger(supply[k]);
    supply[k]->getZirkErgebnis()->normal.cumulativeHeat = sums[k];
    partners[k].appendTeilstrecke(parent);
    partners[k].appendTeilstrecke(supply[k]);
    paths[k].appendTeilstrecke(common);
    paths[k].appendTeilstrecke(returns[k]);
    paths[k].setZirkPartner(&partners[k]);
    z->addFliessweg(&paths[k]);
  }
  parent->getZirkErgebnis()->normal.massFlow = 0.04;
  ASSERT_TRUE(IsConsistentBranchPoint(*z, parent));
  parent->splitByBranchFactors(*z);
  EXPECT_NEAR(supply[1]->getZirkErgebnis()->normal.massFlow, 0.02, 1e-15);
  EXPECT_NEAR(supply[0]->getZirkErgebnis()->normal.massFlow, 0.01, 1e-15);
  EXPECT_NEAR(supply[2]->getZirkErgebnis()->normal.massFlow, 0.01, 1e-15);
  // A branch point whose flow paths share no own section gives all to the last child.
  paths[2].removeTeilstrecke(common);
  EXPECT_FALSE(IsConsistentBranchPoint(*z, parent));
  z->getZirkFliesswege().RemoveAll();
}

// Velocities taken to two decimals: 0.504 m/s passes a limit of 0.50 m/s, 0.507 m/s (0.51) does
// not. The flow area of di 16 mm is 2.0106e-4 m²; ṁ = v·A·ρ at 60 °C.
TEST_F(ZirkAuslegungTest, VelocityCheckRoundsToTwoDecimals) {
  GetModuleSettings()->circulationVelocity = 0.5;
  const struct {
    double velocity;
    int reports;
  } cases[] = {{0.504, 0}, {0.507, 1}};
  for (const auto& c : cases) {
    net->getReports().removeReports(nullptr);
    vxZirkAnlage* z = installation();
    vxNetTeilstrecke* s = recordSection(MEDIUM_ZIRK);
    s->getDimension().innerDiameter = 0.016;
    CZirkErgebnis& r = *s->getZirkErgebnis();
    r.normal.inletTemperature = r.normal.outletTemperature = 333.15;
    r.normal.massFlow = c.velocity * 3.14159265358979 / 4.0 * 0.016 * 0.016 * kRho60;
    z->addTeilstrecke(s);
    CheckZirkGeschwindigkeit(*z);
    EXPECT_EQ(count(L"Überschreitung Maximalfließgeschwindigkeit"), c.reports) << c.velocity;
    z->getZirkTeilstrecken().RemoveAll();
  }
}

// The flow paths' losses 1100 and 1000 Pa (ratio 1.1) are accepted, 1101 and 1000 are not; the
// normal set decides, whatever a view shows.
TEST_F(ZirkAuslegungTest, PressureDifferenceOfTheFlowPaths) {
  const struct {
    double largest, smallest;
    int reports;
  } cases[] = {{1100.0, 1000.0, 0}, {1101.0, 1000.0, 1}, {5.0, 0.0, 0}};
  for (const auto& c : cases) {
    net->getReports().removeReports(nullptr);
    vxZirkAnlage* z = installation();
    z->getErgebnis().normal.maxLoss = c.largest;
    z->getErgebnis().normal.minLoss = c.smallest;
    z->getErgebnis().disinfection.maxLoss = 5000.0;
    z->getErgebnis().disinfection.minLoss = 1000.0;
    CheckZirkDruckverlustdifferenz(*z);
    EXPECT_EQ(count(L"Druckverlustdifferenz zwischen Zirkulationsfließwegen"), c.reports) << c.largest;
  }
}

// The circulation pump is counted in the circulation sections only: a pump in the hot-water supply
// is reported and leaves the flow path without pump; two in the return are one too many.
TEST_F(ZirkAuslegungTest, ConstructionCheckCountsThePumps) {
  const struct {
    bool supplyPump;
    int returnPumps;
    int supplyReports, missing, surplus;
  } cases[] = {{true, 0, 1, 1, 0}, {false, 1, 0, 0, 0}, {false, 2, 0, 0, 1}};
  for (const auto& c : cases) {
    net->getReports().removeReports(nullptr);
    vxZirkAnlage* z = installation();
    vxNetTeilstrecke* hot = c.supplyPump
                                ? recordSection({part(BT_ROHR, MEDIUM_WARM), part(BT_PUMPE, MEDIUM_WARM)}, MEDIUM_WARM)
                                : recordSection(MEDIUM_WARM);
    vxNetTeilstrecke* back =
        recordSection({part(BT_ROHR, MEDIUM_ZIRK), part(BT_RUECKFLUSSVERHINDERER, MEDIUM_ZIRK)}, MEDIUM_ZIRK);
    for (int i = 0; i < c.returnPumps; ++i) back->addBauteil(part(BT_PUMPE, MEDIUM_ZIRK));
    for (INT_PTR i = 0; i < back->getBauteilCount(); ++i)
      if (!back->getBauteilAt(i)->getZirkErgebnis()) back->getBauteilAt(i)->setZirkErgebnis(new CZirkErgebnis);
    vxNetFliessweg partner, path;
    partner.appendTeilstrecke(hot);
    path.appendTeilstrecke(back);
    path.setZirkPartner(&partner);
    z->addFliessweg(&path);
    EXPECT_TRUE(CheckZirkKonstruktion(z));
    EXPECT_EQ(count(L"Unzulässige Pumpe in Zirkulationsleitung"), c.supplyReports) << c.returnPumps;
    EXPECT_EQ(count(L"Fehlende Umwälzpumpe"), c.missing) << c.returnPumps;
    EXPECT_EQ(count(L"Überzählige Umwälzpumpen gefunden"), c.surplus) << c.returnPumps;
    EXPECT_EQ(count(L"Fehlender Rückflussverhinderer"), 0);
    z->getZirkFliesswege().RemoveAll();
  }
}

// With the balancing switched off the installation gets its warning once, however often it runs.
TEST_F(ZirkAuslegungTest, BalancingSwitchedOffWarnsOnce) {
  GetModuleSettings()->circulationBalancing = 0;
  vxZirkAnlage* z = installation();
  CCalculationCaseScope design(0);
  BalanceCirculation(*z, 1);
  BalanceCirculation(*z, 1);
  EXPECT_EQ(count(L"Option \"hydraulischer Abgleich\" ist abgeschaltet"), 1);
}

// A circulated pipe without insulation stops the design (error) but not the simulation (warning);
// under a US plumbing code insulation is not asked.
TEST_F(ZirkAuslegungTest, MissingInsulationStopsTheDesignOnly) {
  const struct {
    int standard, simulation;
    bool result;
    int errors, warnings;
  } cases[] = {{kStdDin1988_300, 0, false, 1, 0}, {kStdDin1988_300, 1, true, 0, 1}, {kStdUpc2015, 0, true, 0, 0}};
  for (const auto& c : cases) {
    net->getReports().removeReports(nullptr);
    GetModuleSettings()->calculationStandard = c.standard;
    GetModuleSettings()->circulationSimulation = c.simulation;
    vxZirkAnlage* z = installation();
    auto* pipe = add(new TwRohr(CString()));
    pipe->setDefaults();  // no insulation of its own, none from an entry or the settings
    pipe->setMedium(MEDIUM_ZIRK);
    GetModuleSettings()->setDefaultIsoText(CString());
    z->addTeilstrecke(recordSection({pipe}, MEDIUM_ZIRK));
    EXPECT_EQ(CheckZirkUmgebungUndDaemmung(z), c.result) << c.standard << " " << c.simulation;
    int errors = 0, warnings = 0;
    for (INT_PTR i = 0; i < net->getReports().GetSize(); ++i) {
      const auto* r = net->getReports().GetAt(i);
      if (r->title.Find(L"Fehlende Dämmung") < 0) continue;
      (r->kind == 0 ? errors : warnings) += 1;
    }
    EXPECT_EQ(errors, c.errors) << c.standard << " " << c.simulation;
    EXPECT_EQ(warnings, c.warnings) << c.standard << " " << c.simulation;
    z->getZirkTeilstrecken().RemoveAll();
  }
  EXPECT_FALSE(CheckZirkUmgebungUndDaemmung(nullptr));
}

// The coldest pipe's outlet in °C to one decimal against the hygienic minimum: under DIN
// 1988-300 54.96 °C (55.0) passes and 54.94 °C (54.9) is reported; under SP 30.13330 58 °C is
// reported against 60 °C.
TEST_F(ZirkAuslegungTest, ColdestPipeAgainstTheMinimumTemperature) {
  const struct {
    int standard;
    double outlet;  // °C
    int reports;
  } cases[] = {{kStdDin1988_300, 54.96, 0}, {kStdDin1988_300, 54.94, 1}, {kStdSnip, 58.0, 1}};
  for (const auto& c : cases) {
    net->getReports().removeReports(nullptr);
    GetModuleSettings()->calculationStandard = c.standard;
    vxZirkAnlage* z = installation();
    vxNetTeilstrecke* hot = recordSection(MEDIUM_WARM);
    auto* pipe = add(new TwRohr(CString()));
    pipe->setMedium(MEDIUM_ZIRK);
    vxNetTeilstrecke* back = recordSection({pipe}, MEDIUM_ZIRK);
    for (CZirkErgebnis* r : {hot->getBauteilAt(0)->getZirkErgebnis(), pipe->getZirkErgebnis()}) {
      r->normal.inletTemperature = 333.15;
      r->disinfection.inletTemperature = r->disinfection.outletTemperature = 348.15;
    }
    hot->getBauteilAt(0)->getZirkErgebnis()->normal.outletTemperature = 333.15;
    pipe->getZirkErgebnis()->normal.outletTemperature = c.outlet + 273.15;
    vxNetFliessweg partner, path;
    partner.appendTeilstrecke(hot);
    path.appendTeilstrecke(back);
    path.setZirkPartner(&partner);
    z->addFliessweg(&path);
    CheckZirkWarmwasserTemperaturen(*z);
    EXPECT_EQ(count(L"Unterschreitung der Mindesttemperatur in Ringleitung"), c.reports) << c.outlet;
    z->getZirkFliesswege().RemoveAll();
  }
}

// The catalogue valve must be of the class the valve's mode needs: the shipped throttle valve "STRV"
// (55570101) suits mode 5557 and not the thermostatic mode 5558, unless the user fixed it for the
// valve; the thermostatic "TZV" suits mode 5558. A valve without article gets its own error.
TEST_F(ZirkAuslegungTest, ValveCheckTestsTheArticleClass) {
  TwArmaturContainer& catalogue = TwArmaturContainer::instance();
  catalogue.removeAll();
  ASSERT_GT(catalogue.loadKatalog(CString((std::string(VX_DATA_DIR) + "/Support/Armaturen").c_str())), 0);
  for (const wchar_t* id : {L"STRV", L"TZV"}) {
    auto* m = new vxVDIArmaturen::vxArmaturenModell;
    m->setKatalogId(id);
    catalogue.addGlobal(m);
  }
  const struct {
    int32_t loadMode, checkMode;
    bool fixed, article;
    int unsuitable, missing;
  } cases[] = {{TwStrangventil::kModusKv, TwStrangventil::kModusKv, false, true, 0, 0},
               {TwStrangventil::kModusKv, TwStrangventil::kModusThermostatisch, false, true, 1, 0},
               {TwStrangventil::kModusKv, TwStrangventil::kModusThermostatisch, true, true, 0, 0},
               {TwStrangventil::kModusThermostatisch, TwStrangventil::kModusThermostatisch, false, true, 0, 0},
               {TwStrangventil::kModusKv, TwStrangventil::kModusKv, false, false, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.loadMode << " " << c.checkMode << " " << c.fixed);
    net->getReports().removeReports(nullptr);
    vxZirkAnlage* z = installation();
    auto* valve = add(new TwStrangventil(L"SV1"));
    valve->setDefaults();
    valve->setMedium(MEDIUM_ZIRK);
    vxNetTeilstrecke* back = recordSection({part(BT_ROHR, MEDIUM_ZIRK), valve}, MEDIUM_ZIRK);
    back->getDimension().DN = 15;
    CZirkErgebnis& r = *valve->getZirkErgebnis();
    r.normal.inletTemperature = 333.15;
    r.normal.outletTemperature = 328.15;
    r.normal.massFlow = 0.01;
    valve->modus = c.loadMode;
    valve->setKvSoll(0.3);
    if (c.article) {
      valve->loadArmatur();
      ASSERT_TRUE(valve->hasArmatur());
    }
    valve->armatur.nLokal = c.fixed ? 1 : 0;
    valve->modus = c.checkMode;
    vxNetFliessweg partner, path;
    partner.appendTeilstrecke(recordSection(MEDIUM_WARM));
    path.appendTeilstrecke(back);
    path.setZirkPartner(&partner);
    z->addFliessweg(&path);
    CheckZirkVentile(*z);
    EXPECT_EQ(count(L"Ungeeignete Ventilauswahl"), c.unsuitable);
    EXPECT_EQ(count(L"Fehlende Ventilzuweisung"), c.missing);
    z->getZirkFliesswege().RemoveAll();
  }
  catalogue.removeAll();
  catalogue.removeKatalog();
}

// The ring of a flow divider on the circulated supply becomes part of the circulation: its sections
// are marked and get records once the divider has its own, and the supply's design drives the
// divider's flows round the ring at the divider's inlet temperature. A ring whose divider carries no
// circulation stays as it is.
TEST_F(ZirkAuslegungTest, DesignReachesTheRingOfAFlowDivider) {
  vxZirkAnlage* z = installation();
  auto* divider = add(new TwVenturiDuese(CString()));
  divider->setMedium(MEDIUM_WARM);
  auto* feed = part(BT_ROHR, MEDIUM_WARM);
  vxNetTeilstrecke* supply = section({feed, divider});
  supply->setMedium(MEDIUM_WARM);
  auto* ringPipe = part(BT_ROHR, MEDIUM_WARM);
  auto* closurePipe = part(BT_ROHR, MEDIUM_RING | MEDIUM_WARM);
  chain({feed, divider, ringPipe, closurePipe, divider});
  vxNetTeilstrecke* ringSection = section({ringPipe});
  vxNetTeilstrecke* closure = section({closurePipe});
  auto* ring = new vxNetFliessweg;
  ring->appendTeilstrecke(ringSection);
  ring->appendTeilstrecke(closure);
  net->addRingFliessweg(ring);

  CreateCirculationRecords(net);
  EXPECT_FALSE(ringSection->isRingZirkulation());
  EXPECT_EQ(ringSection->getZirkErgebnis(), nullptr);

  z->getEntnahmeTeilstrecken().Add(supply);
  CCalculationCaseScope design(0);
  PrepareCirculationInstallation(*z);
  ASSERT_NE(divider->getZirkErgebnis(), nullptr);
  for (vxNetTeilstrecke* s : {ringSection, closure}) {
    EXPECT_TRUE(s->isRingZirkulation());
    ASSERT_NE(s->getZirkErgebnis(), nullptr);
    ASSERT_NE(s->getBauteilAt(0)->getZirkErgebnis(), nullptr);
  }
  // The section hands its flow and inlet temperature to its components (the disinfection set only
  // with thermal disinfection on: given to the divider here).
  CZirkErgebnis& feedRecord = *supply->getZirkErgebnis();
  feedRecord.normal.massFlow = 0.02;
  feedRecord.normal.inletTemperature = 333.15;
  divider->getZirkErgebnis()->disinfection.massFlow = 0.03;
  divider->getZirkErgebnis()->disinfection.inletTemperature = 348.15;
  supply->calculateCirculationDesign();
  for (vxNetTeilstrecke* s : {ringSection, closure}) {
    const CZirkErgebnis& r = *s->getZirkErgebnis();
    EXPECT_DOUBLE_EQ(r.normal.massFlow, 0.02);
    EXPECT_DOUBLE_EQ(r.disinfection.massFlow, 0.03);
    EXPECT_DOUBLE_EQ(s->getBauteilAt(0)->getZirkErgebnis()->normal.massFlow, 0.02);
  }
  EXPECT_DOUBLE_EQ(ringSection->getZirkErgebnis()->normal.inletTemperature, 333.15);
  EXPECT_DOUBLE_EQ(ringSection->getZirkErgebnis()->disinfection.inletTemperature, 348.15);
  // The installation's recalculation runs the same step on its draw-off sections.
  for (vxNetTeilstrecke* s : {ringSection, closure}) s->getZirkErgebnis()->normal.massFlow = 0.0;
  feedRecord.normal.massFlow = 0.025;
  z->recalculate();
  for (vxNetTeilstrecke* s : {ringSection, closure}) EXPECT_DOUBLE_EQ(s->getZirkErgebnis()->normal.massFlow, 0.025);
  z->getEntnahmeTeilstrecken().RemoveAll();
}

// Opening a valve fully asks the catalogue for a kv none reaches: the valve keeps the preselected
// valve of the smallest DN not below its section's at that valve's largest kv (the shipped "STRV"
// curves end at 2.0 for DN 15, 3.6 for DN 20 and 6.0 for DN 25). Before, the valve lost its valve
// and its kv became 0; that stays so only for a section wider than every valve (DN 32), where no
// valve fits.
TEST_F(ZirkAuslegungTest, FullyOpenValveKeepsACatalogueValve) {
  TwArmaturContainer& catalogue = TwArmaturContainer::instance();
  ASSERT_NO_FATAL_FAILURE(preselectStrv(catalogue));
  GetModuleSettings()->circulationBalancing = 0;  // the valves are opened, nothing balanced
  const struct {
    int32_t sectionDn, valveDn;
    double kv;
  } cases[] = {{12, 15, 2.0}, {20, 20, 3.6}, {25, 25, 6.0}, {32, 0, 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sectionDn);
    vxZirkAnlage* z = installation();
    auto* valve = add(new TwStrangventil(L"SV1"));
    valve->setDefaults();
    valve->setMedium(MEDIUM_ZIRK);
    vxNetTeilstrecke* back = recordSection({part(BT_ROHR, MEDIUM_ZIRK), valve}, MEDIUM_ZIRK);
    back->getDimension().DN = c.sectionDn;
    z->getStrangventile().Add(valve);
    CCalculationCaseScope design(0);
    BalanceCirculation(*z, 1);
    ASSERT_EQ(valve->hasArmatur(), c.valveDn > 0);
    if (c.valveDn > 0) {
      EXPECT_EQ(valve->armatur.nDN, c.valveDn);
    }
    EXPECT_NEAR(valve->getKvSoll(-1), c.kv, 1e-6);
    z->getStrangventile().RemoveAll();
  }
  catalogue.removeAll();
  catalogue.removeKatalog();
}

// A part that loses a fixed pressure (Pa) in every calculation.
class LossPart : public TestPart {
 public:
  LossPart(int32_t type, double loss) : TestPart(type), loss(loss) {}
  void calculatePressureLoss() override {
    if (CZirkErgebnis* r = getZirkErgebnis()) r->normal.pipeFriction = loss;
  }
  double loss;
};

// Two circulation flow paths behind one pump, each with its own balancing valve "STRV" DN 15
// (settings 1-5 at kv 0.25, 0.5, 0.9, 1.4, 2.0 m³/h), 0.01 kg/s at 55 °C through each valve.
// By hand: ρ(55 °C) = 985.69 kg/m³ (IAPWS-95), V̇ = 0.01/985.69·3600 = 0.036523 m³/h and a valve
// loses Δp = 1e5·(ρ/1000)·(V̇/kv)² = 131.48/kv² Pa: 32.87, 67.08, 162.32, 525.93, 2103.70 Pa from
// setting 5 down to 1. The paths' losses without valve are given (supply 100 Pa and pump
// section 50 Pa shared, each own return the rest).
//  - Rests 750 and 850 Pa: balanced against the open path 2 (882.87 Pa) path 1 needs 132.87 Pa,
//    kv 0.9948, and the next more open setting 4 leaves it at 817.08 Pa, 65.79 Pa (7.5 %) short;
//    that was the result before. With the settings' own losses: path 2 at setting 4 loses
//    917.08 Pa, path 1 at setting 3 912.32 Pa, 4.76 Pa (0.52 %) below: both within 1 %. Path 1's
//    exact kv for 917.08 Pa is √(131.48/(162.32+4.76)) = 0.8871, path 2's 1.4.
//  - Rests 790 and 850 Pa: no target leaves both within 1 % (path 1 gives 822.87, 857.08, 952.32 …
//    and path 2 882.87, 917.08, 1012.32 … Pa), so the head stays at the open path 2's 882.87 Pa and
//    path 1 (setting 4, 857.08 Pa, 25.79 Pa or 2.9 % short, exact kv √(131.48/92.87) = 1.1899) is
//    reported.
TEST_F(ZirkAuslegungTest, BalancingChoosesTheCatalogueSettingsByTheirOwnLosses) {
  TwArmaturContainer& catalogue = TwArmaturContainer::instance();
  ASSERT_NO_FATAL_FAILURE(preselectStrv(catalogue));
  GetModuleSettings()->circulationBalancing = 1;
  const struct {
    double rest1;
    double setting1, setting2, kv1, kv2, loss1, loss2;
    int reports;
  } cases[] = {{750.0, 3, 4, 0.8871, 1.4, 912.32, 917.08, 0}, {790.0, 4, 5, 1.1899, 2.0, 857.08, 882.87, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rest1);
    net->getReports().removeReports(nullptr);
    vxZirkAnlage* z = installation();
    const auto record = [](vxNetTeilstrecke* s) {
      for (INT_PTR i = 0; i < s->getBauteilCount(); ++i) {
        CZirkErgebnis& r = *s->getBauteilAt(i)->getZirkErgebnis();
        r.normal.massFlow = 0.01;
        r.normal.inletTemperature = r.normal.outletTemperature = 328.15;
      }
      CZirkErgebnis& r = *s->getZirkErgebnis();
      r.normal.massFlow = 0.01;
      r.normal.inletTemperature = r.normal.outletTemperature = 328.15;
      return s;
    };
    vxNetTeilstrecke* supply = record(recordSection({add(new LossPart(BT_ROHR, 100.0))}, MEDIUM_WARM));
    auto* pump = add(new TwPumpe(L"P1"));
    pump->setMedium(MEDIUM_ZIRK);
    vxNetTeilstrecke* common = record(recordSection({add(new LossPart(BT_ROHR, 50.0)), pump}, MEDIUM_ZIRK));
    z->getZirkPumpen().Add(pump);
    vxNetFliessweg partner, paths[2];
    partner.appendTeilstrecke(supply);
    TwStrangventil* valves[2];
    const double rests[2] = {c.rest1, 850.0};
    for (int k = 0; k < 2; ++k) {
      valves[k] = add(new TwStrangventil(L"SV1"));
      valves[k]->setDefaults();
      valves[k]->setMedium(MEDIUM_ZIRK);
      vxNetTeilstrecke* back =
          record(recordSection({add(new LossPart(BT_ROHR, rests[k] - 150.0)), valves[k]}, MEDIUM_ZIRK));
      back->getDimension().DN = 15;
      z->getStrangventile().Add(valves[k]);
      paths[k].appendTeilstrecke(common);
      paths[k].appendTeilstrecke(back);
      paths[k].setZirkPartner(&partner);
      z->addFliessweg(&paths[k]);
    }
    CCalculationCaseScope design(0);
    BalanceCirculation(*z, 1);
    ReportUnbalancedCirculation(*z);
    EXPECT_EQ(valves[0]->getEinstellungPosition(), c.setting1);
    EXPECT_EQ(valves[1]->getEinstellungPosition(), c.setting2);
    EXPECT_NEAR(valves[0]->getKvSoll(-1), c.kv1, 1e-3);
    EXPECT_NEAR(valves[1]->getKvSoll(-1), c.kv2, 1e-3);
    double unused = 0.0;
    EXPECT_NEAR(paths[0].getDruckverlustAb(nullptr, unused), c.loss1, 0.1);
    EXPECT_NEAR(paths[1].getDruckverlustAb(nullptr, unused), c.loss2, 0.1);
    EXPECT_EQ(count(L"Zirkulationsfließweg nicht abgleichbar"), c.reports);
    z->getZirkFliesswege().RemoveAll();
    z->getStrangventile().RemoveAll();
    z->getZirkPumpen().RemoveAll();
  }
  catalogue.removeAll();
  catalogue.removeKatalog();
}

// Two circulation returns join at a tee: risers A and B flow into the collecting return C, whose
// components are listed from the heater's side (its pipe, then the tee at its upstream end). The tee
// takes in from A and B and gives out to C: a combining tee, whose resistance goes to the sections.
// Before, circulation flow paths without a supply flow path of their own were skipped (every
// connection stayed unset, no resistance), and a return's listed-last tee was taken as its
// downstream end (C entering).
TEST_F(ZirkAuslegungTest, JoiningTeeOfTheReturnsCombines) {
  vxZirkAnlage* z = installation();
  auto* pipeA = part(BT_ROHR, MEDIUM_ZIRK);
  auto* pipeB = part(BT_ROHR, MEDIUM_ZIRK);
  auto* pipeC = part(BT_ROHR, MEDIUM_ZIRK);
  auto* tee = part(BT_TSTUECK, MEDIUM_ZIRK);
  link(pipeA, tee);  // the tee's connection 0, the run from A
  link(pipeB, tee);  // 1, the branch from B
  link(tee, pipeC);  // 2, the run on to the heater
  vxNetTeilstrecke* a = section({pipeA});
  vxNetTeilstrecke* b = section({pipeB});
  vxNetTeilstrecke* c = section({pipeC, tee});
  vxNetFliessweg partner, paths[2];
  partner.appendTeilstrecke(section({part(BT_ROHR, MEDIUM_WARM)}));
  vxNetTeilstrecke* risers[2] = {a, b};
  for (int k = 0; k < 2; ++k) {
    paths[k].appendTeilstrecke(c);  // a circulation flow path's first section is at the heater
    paths[k].appendTeilstrecke(risers[k]);
    paths[k].setZirkPartner(&partner);
    z->addFliessweg(&paths[k]);
  }
  net->prepareFlowDirections();
  EXPECT_EQ(tee->getAnschlussAt(0)->flowDirection, 0);
  EXPECT_EQ(tee->getAnschlussAt(1)->flowDirection, 0);
  EXPECT_EQ(tee->getAnschlussAt(2)->flowDirection, 1);
  EXPECT_EQ(GetTeeFlowCase(*tee), TeeFlowCase::kCombining);
  z->getZirkFliesswege().RemoveAll();
}

// A catalogue valve whose kv does not rise with its setting (0.25, 2.0, 0.9 m³/h at settings 1 to
// 3) is refused when the catalogue is read, with the point named; a circulation valve that asks
// for it then has no valve and says so, instead of being set on a curve the search cannot walk.
TEST_F(ZirkAuslegungTest, ValveWhoseSettingsDoNotRiseIsRefused) {
  char folder[] = "/tmp/zirkvalvesXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  {
    std::ofstream f(std::string(folder) + "/Strangregulierventile.txt");
    f << "ARMATUREN {\n\tMODELL {\n\t\tKATALOG = \"KRUMM\";\n\t\tTYP = \"Strangregulierventil\";\n"
         "\t\tHERSTELLER = \"Neutral\";\n\t\tVERSION = \"1\";\n\t\tDATUM = \"202401\";\n"
         "\t\tVENTILTYP = \"5557\";\n\t\tARMATUR {\n\t\t\tID = \"55579901\";\n\t\t\tDN = \"15\";\n"
         "\t\t\tARTIKELNR = \"KRUMM-15\";\n\t\t\tTMAX = \"90\";\n\t\t\tKVS = \"2\";\n"
         "\t\t\tEINSTELLEINHEIT = \"Stufe\";\n\t\t\tEINSTELLKURVE {\n\t\t\t\tEINHEIT_X = \"Stufe\";\n"
         "\t\t\t\tEINHEIT_Y = \"m3/h\";\n\t\t\t\tP = \"1:0.25:0:1\";\n\t\t\t\tP = \"2:2:0:2\";\n"
         "\t\t\t\tP = \"3:0.9:0:3\";\n\t\t\t}\n\t\t}\n\t}\n}\n";
  }
  TwArmaturContainer& catalogue = TwArmaturContainer::instance();
  catalogue.removeAll();
  CStringArray messages;
  EXPECT_EQ(catalogue.loadKatalog(CString(folder), &messages), 0);
  CString said;
  for (INT_PTR i = 0; i < messages.GetSize(); ++i) said += messages[i] + L"\n";
  EXPECT_GE(said.Find(L"Punkt 3 \"3:0.9:0:3\": nicht in der Reihenfolge der Kurve; übergangen"), 0)
      << CStringA(said).GetString();
  auto* preselected = new vxVDIArmaturen::vxArmaturenModell;
  preselected->setKatalogId(L"KRUMM");
  catalogue.addGlobal(preselected);
  auto* valve = add(new TwStrangventil(L"SV1"));
  valve->setDefaults();
  valve->setMedium(MEDIUM_ZIRK);
  recordSection({part(BT_ROHR, MEDIUM_ZIRK), valve}, MEDIUM_ZIRK)->getDimension().DN = 15;
  valve->modus = TwStrangventil::kModusKv;
  valve->setKvSoll(0.3);
  valve->loadArmatur();
  EXPECT_FALSE(valve->hasArmatur());
  valve->selectArmatur();
  EXPECT_EQ(count(L"Ungeeignete Ventilauswahl"), 1);
  catalogue.removeAll();
  catalogue.removeKatalog();
  std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

// A component that cools the water passing it by a fixed drop (K).
class CoolingPart : public TestPart {
 public:
  CoolingPart(int32_t type, double drop) : TestPart(type), drop(drop) {}
  CZirkErgebnis* calculateHeatLoss() override {
    CZirkErgebnis* r = getZirkErgebnis();
    if (!r) return nullptr;
    for (CZirkErgebnis::Set* set : {&r->normal, &r->disinfection}) {
      set->outletTemperature = set->inletTemperature - drop;
      set->heatLoss = set->massFlow * 4180.0 * drop;
    }
    return r;
  }
  double drop;
};

}  // namespace

// Components take the temperature of the water reaching them in the direction of flow. A return
// section lists its components from the heater's side: pipe A (0.3 K), the pump, pipe B (0.5 K);
// the water enters at pipe B at 55.0 °C, so the pump sees 54.5 °C and pipe A takes 54.5 °C in and
// hands 54.2 °C on (walked against the flow the pump saw 54.7 °C and pipe A 55.0 °C). A supply
// section keeps its listed order: the first component takes the inlet's 60.0 °C.
TEST_F(ZirkAuslegungTest, ComponentsTakeTheTemperatureAlongTheFlow) {
  const struct {
    uint32_t medium;
    double inlet;  // °C
    double pipeA;  // inlet of the first listed component, °C
    double pump;   // °C
    double pipeB;  // °C
  } cases[] = {{MEDIUM_ZIRK, 55.0, 54.5, 54.5, 55.0}, {MEDIUM_WARM, 60.0, 60.0, 59.7, 59.7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.medium);
    auto* pipeA = add(new CoolingPart(BT_FORMSTUECK, 0.3));
    auto* pump = add(new CoolingPart(BT_PUMPE, 0.0));
    auto* pipeB = add(new CoolingPart(BT_FORMSTUECK, 0.5));
    vxNetTeilstrecke* s = recordSection({pipeA, pump, pipeB}, c.medium);
    CZirkErgebnis& r = *s->getZirkErgebnis();
    r.normal.massFlow = 0.01;
    r.normal.inletTemperature = c.inlet + 273.15;
    CCalculationCaseScope design(0);
    for (int pass = 0; pass < 2; ++pass) {
      if (pass == 0)
        s->calculateCirculationDesign();
      else
        s->calculateTemperatures();
      EXPECT_NEAR(pipeA->getZirkErgebnis()->normal.inletTemperature - 273.15, c.pipeA, 1e-9) << pass;
      EXPECT_NEAR(pump->getZirkErgebnis()->normal.inletTemperature - 273.15, c.pump, 1e-9) << pass;
      EXPECT_NEAR(pipeB->getZirkErgebnis()->normal.inletTemperature - 273.15, c.pipeB, 1e-9) << pass;
    }
    // The section hands on the water that leaves its last component in the flow: 54.2 °C.
    EXPECT_NEAR(r.normal.outletTemperature - 273.15, c.inlet - 0.8, 1e-9);
  }
}
