// Circulation evaluation: temperatures and pressure losses through a section, flow-path sums,
// mass flows of shared sections, the return passes and the installation results.
// Reference water properties (IAPWS-95, 0.1 MPa): 60 °C ρ = 983.20 kg/m³, cp = 4185.1 J/(kg·K);
// 75 °C ρ = 974.84 kg/m³.
#include <gtest/gtest.h>

#include <cmath>

#include "CaptureParts.h"
#include "demand/ZirkAnlageErgebnis.h"
#include "demand/ZirkBerechnung.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"
#include "sizing/CalculationState.h"

namespace {

constexpr double kCp60 = 4185.1;  // J/(kg·K)

// A component with a fixed heat loss (W) and fixed pressure-loss parts.
class LossPart : public TestPart {
 public:
  LossPart(int32_t type, double heat) : TestPart(type), heat(heat) {}
  CZirkErgebnis* calculateHeatLoss() override {
    CZirkErgebnis* r = getZirkErgebnis();
    if (!r) return nullptr;
    for (CZirkErgebnis::Set* s : {&r->normal, &r->disinfection}) {
      s->heatLoss = heat;
      s->outletTemperature =
          s->massFlow > 0.0 ? s->inletTemperature - heat / (kCp60 * s->massFlow) : s->inletTemperature;
    }
    return r;
  }
  void calculatePressureLoss() override {
    CZirkErgebnis* r = getZirkErgebnis();
    if (!r) return;
    r->resetForCalculationCase(CurrentCalculationCase());
    getDruckverlust().zeta = static_cast<float>(zeta);
    for (CZirkErgebnis::Set* s : {&r->normal, &r->disinfection}) s->pipeFriction = friction;
  }
  double heat = 0.0;
  double zeta = 0.0;
  double friction = 0.0;
};

// Settings and switches a test changes, put back when it ends.
class ZirkBerechnungTest : public CaptureFixture {
 public:
  void SetUp() override {
    CaptureFixture::SetUp();
    savedDisinfection = GetModuleProfile().thermalDisinfection;
  }
  void TearDown() override {
    GetModuleProfile().thermalDisinfection = savedDisinfection;
    CaptureFixture::TearDown();
  }
  LossPart* lossPart(int32_t type, double heat, uint16_t medium = MEDIUM_ZIRK) {
    auto* c = new LossPart(type, heat);
    c->setMedium(medium);
    return add(c);
  }
  // A section with records, of the given medium.
  vxNetTeilstrecke* recordSection(std::initializer_list<vxNetBauteil*> components, uint32_t medium) {
    vxNetTeilstrecke* s = section(components);
    s->setMedium(medium);
    s->setZirkErgebnis(new CZirkErgebnis);
    for (vxNetBauteil* c : components)
      if (!c->getZirkErgebnis()) c->setZirkErgebnis(new CZirkErgebnis);
    return s;
  }
  unsigned char savedDisinfection = 0;
};

// T2 = T1 − Q/(ṁ·cp) component by component along the flow; a cooler hands its inlet temperature
// on. A return section lists its components from the heater's side, so the flow meets a first.
TEST_F(ZirkBerechnungTest, TemperaturesRunThroughTheComponentsAndPassACooler) {
  LossPart* a = lossPart(BT_FORMSTUECK, 41.85);  // 0.2 K at 0.05 kg/s
  LossPart* cooler = lossPart(BT_WASSERKUEHLER, 500.0);
  LossPart* b = lossPart(BT_FORMSTUECK, 20.9255);  // 0.1 K
  vxNetTeilstrecke* s = recordSection({b, cooler, a}, MEDIUM_ZIRK);
  CCalculationCaseScope normal(1);
  s->getZirkErgebnis()->normal.massFlow = 0.05;
  s->getZirkErgebnis()->normal.inletTemperature = 333.15;
  s->calculateTemperatures();
  EXPECT_NEAR(b->getZirkErgebnis()->normal.inletTemperature, 333.15 - 0.2, 0.2 * 0.005);
  EXPECT_NEAR(333.15 - s->getZirkErgebnis()->normal.outletTemperature, 0.3, 0.3 * 0.005);
  EXPECT_DOUBLE_EQ(b->getZirkErgebnis()->normal.massFlow, 0.05);
  // The disinfection set is not the case's: untouched.
  EXPECT_DOUBLE_EQ(s->getZirkErgebnis()->disinfection.outletTemperature, CZirkErgebnis::kDisinfectionTemperature);

  // No flow: finite, no change of temperature.
  s->getZirkErgebnis()->normal.massFlow = 0.0;
  s->calculateTemperatures();
  EXPECT_DOUBLE_EQ(s->getZirkErgebnis()->normal.outletTemperature, 333.15);
}

// ζ loss = ζ·ṁ²/(2ρA²) with A = π/4·(16 mm)² = 2.0106e-4 m², ζ 1.5, ṁ 0.05 kg/s: 47.17 Pa at 60 °C,
// 47.58 Pa at 75 °C. A surcharge Z replaces it by friction × Z/100 and clears the zeta sum.
TEST_F(ZirkBerechnungTest, SectionPressureLossOfTheDesign) {
  struct Case {
    int surcharge;
    double singleNormal, singleDisinfection;
  } cases[] = {{0, 47.17, 47.58}, {10, 10.0, 10.0}};
  C1988Config* settings = GetModuleSettings();
  ASSERT_NE(settings, nullptr);
  const int savedSurcharge = settings->lumpSumSharePercent;
  GetModuleProfile().thermalDisinfection = 1;
  for (const Case& c : cases) {
    LossPart* pipe = lossPart(BT_FORMSTUECK, 0.0);
    pipe->friction = 100.0;
    LossPart* fitting = lossPart(BT_FORMSTUECK, 0.0);
    fitting->zeta = 1.5;
    vxNetTeilstrecke* s = recordSection({pipe, fitting}, MEDIUM_ZIRK);
    s->getDimension().innerDiameter = 0.016;
    CZirkErgebnis& r = *s->getZirkErgebnis();
    r.normal.massFlow = r.disinfection.massFlow = 0.05;
    settings->lumpSumSharePercent = c.surcharge;
    CCalculationCaseScope design(0);
    s->calculatePressureLoss();
    EXPECT_NEAR(r.normal.pipeFriction, 100.0, 1e-9) << c.surcharge;
    EXPECT_NEAR(r.normal.singleResistances, c.singleNormal, c.singleNormal * 0.005) << c.surcharge;
    EXPECT_NEAR(r.disinfection.singleResistances, c.singleDisinfection, c.singleDisinfection * 0.005) << c.surcharge;
    EXPECT_NEAR(r.normal.totalLoss, 100.0 + c.singleNormal, (100.0 + c.singleNormal) * 0.005) << c.surcharge;
    if (c.surcharge > 0) {
      EXPECT_EQ(s->getDruckverlust().zeta, 0.0f);
    }
  }
  settings->lumpSumSharePercent = savedSurcharge;
}

// A flow path sums the loop's sections; its mass flow is the first circulation section's in flow
// order (the return's last section first), two valves of kv 2 in series give √2.
TEST_F(ZirkBerechnungTest, FlowPathSumsItsLoop) {
  LossPart* supplyPipe = lossPart(BT_FORMSTUECK, 0.0, MEDIUM_WARM);
  vxNetTeilstrecke* supply = recordSection({supplyPipe}, MEDIUM_WARM);
  TestPart* v1 = part(BT_STRANGVENTIL, MEDIUM_ZIRK);
  TestPart* v2 = part(BT_STRANGVENTIL, MEDIUM_ZIRK);
  vxNetTeilstrecke* z1 = recordSection({v1}, MEDIUM_ZIRK);
  vxNetTeilstrecke* z2 = recordSection({v2}, MEDIUM_ZIRK);
  v1->getZirkErgebnis()->normal.kv = v2->getZirkErgebnis()->normal.kv = 2.0;
  supply->getZirkErgebnis()->normal.massFlow = 0.3;
  supply->getZirkErgebnis()->normal.pipeFriction = 50.0;
  z1->getZirkErgebnis()->normal.massFlow = 0.01;
  z2->getZirkErgebnis()->normal.massFlow = 0.02;
  z1->getZirkErgebnis()->normal.valveLoss = 300.0;
  z2->getZirkErgebnis()->normal.pipeFriction = 25.0;

  vxNetFliessweg partner;
  partner.appendTeilstrecke(supply);
  vxNetFliessweg path;
  path.appendTeilstrecke(z1);
  path.appendTeilstrecke(z2);
  path.setZirkPartner(&partner);
  CCalculationCaseScope design(0);
  path.accumulateSectionResults();
  const CZirkFliesswegErgebnis& r = *path.getZirkErgebnis();
  EXPECT_DOUBLE_EQ(r.normal.massFlow, 0.02);
  EXPECT_NEAR(r.normal.kv, std::sqrt(2.0), 1e-12);
  EXPECT_DOUBLE_EQ(r.normal.totalLoss, 375.0);
  EXPECT_EQ(path.getStrangventil(2), v2);
  EXPECT_EQ(path.getStrangventil(3), nullptr);
  EXPECT_EQ(path.getStrangventil(0), nullptr);

  // A loop without circulation section: no mass flow, in every case.
  vxNetFliessweg supplyOnly;
  supplyOnly.setZirkPartner(&partner);
  for (int calculationCase : {0, 1, 2}) {
    CCalculationCaseScope scope(calculationCase);
    supplyOnly.accumulateSectionResults();
    EXPECT_DOUBLE_EQ(supplyOnly.getZirkErgebnis()->normal.massFlow, 0.0) << calculationCase;
    EXPECT_DOUBLE_EQ(supplyOnly.getZirkErgebnis()->disinfection.massFlow, 0.0) << calculationCase;
  }
}

// Two circulation flow paths share their supply section: it carries both mass flows, each return its own.
TEST_F(ZirkBerechnungTest, SharedSectionCarriesTheSumOfItsFlowPaths) {
  TestPart* w = part(BT_ROHR, MEDIUM_WARM);
  TestPart* r1 = part(BT_ROHR, MEDIUM_ZIRK);
  TestPart* r2 = part(BT_ROHR, MEDIUM_ZIRK);
  vxNetTeilstrecke* shared = recordSection({w}, MEDIUM_WARM);
  vxNetTeilstrecke* z1 = recordSection({r1}, MEDIUM_ZIRK);
  vxNetTeilstrecke* z2 = recordSection({r2}, MEDIUM_ZIRK);
  vxNetFliessweg partner;
  partner.appendTeilstrecke(shared);
  auto* zirk = new vxZirkAnlage;
  net->getZirkAnlagen().Add(zirk);
  vxNetFliessweg p1, p2;
  p1.appendTeilstrecke(z1);
  p2.appendTeilstrecke(z2);
  for (vxNetFliessweg* p : {&p1, &p2}) {
    p->setZirkPartner(&partner);
    zirk->addFliessweg(p);
  }
  p1.getSummary()->normal.massFlow = 0.02;
  p2.getSummary()->normal.massFlow = 0.03;
  CCalculationCaseScope normal(1);
  DistributePathMassFlows(*zirk);
  EXPECT_NEAR(shared->getZirkErgebnis()->normal.massFlow, 0.05, 1e-15);
  EXPECT_NEAR(w->getZirkErgebnis()->normal.massFlow, 0.05, 1e-15);
  EXPECT_DOUBLE_EQ(z1->getZirkErgebnis()->normal.massFlow, 0.02);
  EXPECT_DOUBLE_EQ(r2->getZirkErgebnis()->normal.massFlow, 0.03);
  // Twice gives the same.
  DistributePathMassFlows(*zirk);
  EXPECT_NEAR(shared->getZirkErgebnis()->normal.massFlow, 0.05, 1e-15);
  zirk->getZirkFliesswege().RemoveAll();
}

// A junction fed by a section that lies on no flow path never has all its inflows: the passes end
// at their cap with a report naming it.
TEST_F(ZirkBerechnungTest, JunctionWithoutAllInflowsEndsAtThePassCap) {
  TestPart* pipe = part(BT_ROHR, MEDIUM_ZIRK);
  TestPart* tee = part(BT_TSTUECK, MEDIUM_ZIRK);
  TestPart* a = part(BT_ROHR, MEDIUM_ZIRK);
  TestPart* b = part(BT_ROHR, MEDIUM_ZIRK);
  chain({pipe, tee, a});
  link(tee, b);
  vxNetTeilstrecke* h = recordSection({pipe, tee}, MEDIUM_ZIRK);
  recordSection({a}, MEDIUM_ZIRK);
  recordSection({b}, MEDIUM_ZIRK);
  TestPart* w = part(BT_ROHR, MEDIUM_WARM);
  vxNetTeilstrecke* supply = recordSection({w}, MEDIUM_WARM);
  ASSERT_TRUE(IsMixingJunction(*h));

  auto* zirk = new vxZirkAnlage;
  net->getZirkAnlagen().Add(zirk);
  zirk->addTeilstrecke(h);
  vxNetFliessweg partner;
  partner.appendTeilstrecke(supply);
  vxNetFliessweg path;
  path.appendTeilstrecke(h);
  path.setZirkPartner(&partner);
  zirk->addFliessweg(&path);
  CCalculationCaseScope normal(1);
  EXPECT_FALSE(PropagateCirculationTemperatures(*zirk));
  const std::vector<CString> reported = titles();
  ASSERT_FALSE(reported.empty());
  EXPECT_NE(reported.back().Find(L"Zirkulationstemperaturen unvollständig"), -1) << reported.back().GetString();
  zirk->getZirkFliesswege().RemoveAll();
}

// Lengths 4.0 m (16 mm) and 6.15 m (20 mm): 10.15 m, volume 4·2.0106e-4 + 6.15·3.1416e-4 = 2.7363e-3 m³;
// equal totals: the first flow path is the worst.
TEST_F(ZirkBerechnungTest, InstallationResultsSumTheCirculationSections) {
  TestPart* p1 = part(BT_ROHR, MEDIUM_ZIRK);
  TestPart* p2 = part(BT_ROHR, MEDIUM_ZIRK);
  p1->length = 4.0;
  p2->length = 6.15;
  vxNetTeilstrecke* s1 = recordSection({p1}, MEDIUM_ZIRK);
  vxNetTeilstrecke* s2 = recordSection({p2}, MEDIUM_ZIRK);
  s1->getDimension().innerDiameter = 0.016;
  s1->getDimension().DN = 15;
  s2->getDimension().innerDiameter = 0.020;
  s2->getDimension().DN = 20;
  s1->getZirkErgebnis()->normal.heatLoss = 30.0;
  s2->getZirkErgebnis()->normal.heatLoss = 45.0;
  auto* zirk = new vxZirkAnlage;
  net->getZirkAnlagen().Add(zirk);
  zirk->addTeilstrecke(s1);
  zirk->addTeilstrecke(s2);
  vxNetFliessweg f1, f2;
  f1.appendTeilstrecke(s1);
  f2.appendTeilstrecke(s2);
  f1.getSummary()->normal.totalLoss = f2.getSummary()->normal.totalLoss = 900.0;
  zirk->addFliessweg(&f1);
  zirk->addFliessweg(&f2);

  CollectZirkAnlageErgebnis(*zirk);
  const CZirkAnlageErgebnis& r = zirk->getErgebnis();
  EXPECT_NEAR(r.zirkLaenge, 10.15, 1e-5);
  EXPECT_NEAR(r.zirkVolumen, 2.7363e-3, 2.7363e-3 * 0.005);
  EXPECT_EQ(r.minDn, 15);
  EXPECT_EQ(r.maxDn, 20);
  EXPECT_DOUBLE_EQ(r.normal.heatFlowCirculation, 75.0);
  EXPECT_EQ(r.worstPath, &f1);
  EXPECT_DOUBLE_EQ(r.normal.maxLoss, 900.0);

  WriteZirkZusammenfassung(*zirk);
  const CStringArray& lines = zirk->getSummaryLines(0);
  CString text;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) text += lines[i];
  EXPECT_NE(text.Find(L"Ungünstigster Fließweg:"), -1);
  EXPECT_EQ(text.Find(L"Anzahl Heizkörper"), -1);
  EXPECT_EQ(text.Find(L"Rohr-in-Rohr"), -1);
  EXPECT_NE(text.Find(L" - 2 Teilstrecken"), -1);
  zirk->getZirkFliesswege().RemoveAll();
}

// The lookups ask the installations in order (the first hit wins); the section's installation is
// searched from the last; without a network nothing is found.
TEST_F(ZirkBerechnungTest, LookupsOverTheInstallations) {
  auto* first = new vxZirkAnlage;
  auto* second = new vxZirkAnlage;
  net->getZirkAnlagen().Add(first);
  net->getZirkAnlagen().Add(second);
  vxNetTeilstrecke* s1 = recordSection({part(BT_ROHR, MEDIUM_ZIRK)}, MEDIUM_ZIRK);
  vxNetTeilstrecke* s2 = recordSection({part(BT_ROHR, MEDIUM_ZIRK)}, MEDIUM_ZIRK);
  first->addTeilstrecke(s1);
  second->addTeilstrecke(s2);
  vxNetFliessweg f1, f2;
  f1.setNumber(1);
  f2.setNumber(1);
  f1.appendTeilstrecke(s1);
  f2.appendTeilstrecke(s2);
  first->addFliessweg(&f1);
  second->addFliessweg(&f2);

  vxNetFliessweg* path = nullptr;
  vxZirkAnlage* found = nullptr;
  ASSERT_TRUE(FindZirkFliessweg(1, path, found));
  EXPECT_EQ(path, &f1);
  EXPECT_EQ(found, first);
  EXPECT_FALSE(FindZirkFliessweg(7, path, found));
  EXPECT_EQ(FindZirkAnlageOfTeilstrecke(s2), second);
  EXPECT_TRUE(IsTeilstreckeInFliessweg(s2, &f2));
  EXPECT_FALSE(IsTeilstreckeInFliessweg(s2, &f1));
  bool refused = false;
  try {
    second->getTeilstrecke(1);
  } catch (CInvalidArgException* e) {
    refused = true;
    e->Delete();
  }
  EXPECT_TRUE(refused);
  EXPECT_EQ(second->getTeilstrecke(0), s2);
  first->getZirkFliesswege().RemoveAll();
  second->getZirkFliesswege().RemoveAll();
}

// ṁ = Q·1.001/(ΔT·cp): heater at 60 °C, limit 55 °C, cp(60 °C) = 4185.1 J/(kg·K) the larger, 500 W give
// 0.023918 kg/s; disinfection 75/70 °C, cp(75 °C) = 4192.7 J/(kg·K), 800 W give 0.038200 kg/s; no
// temperature difference gives 0.
TEST_F(ZirkBerechnungTest, TotalMassFlowFromTheHeatLosses) {
  C1988Config* settings = GetModuleSettings();
  ASSERT_NE(settings, nullptr);
  const double savedDrop = settings->circulationDropThermal;
  const double savedThermal = settings->hotWaterTemperatureThermal;
  settings->circulationDropThermal = 5.0;
  settings->hotWaterTemperatureThermal = 348.15;
  auto* heater = add(new TwWassererwaermer(L"H"));
  heater->setEigeneWarmwassertemperatur(333.15);
  vxZirkAnlage zirk;
  zirk.setGenerator(heater);
  double normal = 0.0, disinfection = 0.0;
  CalculateCirculationMassFlow(zirk, 500.0, 800.0, normal, disinfection);
  EXPECT_NEAR(normal, 0.023918, 0.023918 * 0.005);
  EXPECT_NEAR(disinfection, 0.038200, 0.038200 * 0.005);
  settings->circulationDropThermal = 0.0;
  CalculateCirculationMassFlow(zirk, 500.0, 800.0, normal, disinfection);
  EXPECT_EQ(normal, 0.0);
  settings->circulationDropThermal = savedDrop;
  settings->hotWaterTemperatureThermal = savedThermal;
}

}  // namespace
