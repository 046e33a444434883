// The circulation simulation: the Newton step on systems worked by hand, its tolerance, progress and
// report rules, the disinfection loop of the simulated run, and the simulated example house.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "../CaptureParts.h"
#include "afx/ui/driver.h"
#include "demand/ZirkAnlageErgebnis.h"
#include "demand/ZirkBerechnung.h"
#include "demand/ZirkSimulation.h"
#include "netmodel/TwPumpe.h"
#include "netmodel/TwWasserbereiter.h"
#include "netmodel/ZirkFliesswegErgebnis.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "sizing/CalculationState.h"
#include "netmodel/ZirkErgebnis.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"

namespace {

// A system given by residual functions of the variables; the state is the variables alone.
class ZSimTestSystem : public CZirkNewtonSystem {
 public:
  using Residual = std::function<double(const std::vector<double>&)>;
  ZSimTestSystem(std::vector<double> start, std::vector<Residual> rows) : x(std::move(start)), f(std::move(rows)) {}
  int size() const override { return static_cast<int>(x.size()); }
  double variable(int i) const override { return x[i]; }
  void setVariable(int i, double value) override {
    x[i] = value;
    lowest = std::min(lowest, value);
  }
  void setIterate(int i, double value) override { iterate.resize(x.size()), iterate[i] = value; }
  void shift(int j, double h, bool) override { x[j] += h; }
  double residual(int i) override { return f[i](x); }
  void evaluate() override { ++evaluations; }
  double tolerance() const override { return 20.0; }
  bool cancelRequested() override { return ++polls == cancelAtPoll; }

  std::vector<double> x, iterate;
  std::vector<Residual> f;
  double lowest = 1.0;
  int evaluations = 0;
  int polls = 0;
  int cancelAtPoll = -1;
};

// One path: pump 1000 Pa, losses 5e6·ṁ² Pa. From ṁ = 0.01 kg/s, r = 1000 − 500 = 500 Pa. By hand
// with h = 0.1 kg/h = 2.7778e-5 kg/s: J = (r(ṁ+h) − r(ṁ))/h = −5e6·(2·0.01 + h) = −100138.9 Pa·s/kg,
// dx = r/J = −4.99307e-3 kg/s, ṁ1 = 0.0149931 kg/s, r1 = 1000 − 5e6·ṁ1² = −123.96 Pa; 123.96 ≤ 0.75·500:
// the full step is accepted.
TEST(ZirkSimulationSolver, OneNewtonStepOfOnePathByHand) {
  ZSimTestSystem system({0.01}, {[](const std::vector<double>& x) { return 1000.0 - 5e6 * x[0] * x[0]; }});
  double lambda = 0.0, norm = 500.0;
  EXPECT_EQ(ZirkNewtonStep(system, lambda, norm), ZirkStepEnd::kAccepted);
  EXPECT_DOUBLE_EQ(lambda, 1.0);
  EXPECT_NEAR(system.x[0], 0.0149931, 1e-7);
  EXPECT_NEAR(norm, 123.96, 0.01);
  ASSERT_EQ(system.iterate.size(), 1u);
  EXPECT_DOUBLE_EQ(system.iterate[0], 0.01);
  // Further steps reach the root √(1000/5e6) = 0.0141421 kg/s within 20 Pa (|dr/dṁ| ≈ 1.41e5).
  ZirkStepEnd result = ZirkStepEnd::kAccepted;
  for (int step = 0; step < 10 && result == ZirkStepEnd::kAccepted; ++step)
    result = ZirkNewtonStep(system, lambda, norm);
  EXPECT_EQ(result, ZirkStepEnd::kConverged);
  EXPECT_LT(norm, 20.0);
  EXPECT_NEAR(system.x[0], 0.0141421, 20.0 / 1.41e5);
}

// Two paths sharing a return: r1 = 2000 − 4e6(ṁ1+ṁ2)² − 2e6ṁ1², r2 = 2000 − 4e6(ṁ1+ṁ2)² − 3e6ṁ2².
// By hand: 2ṁ1² = 3ṁ2², so ṁ2 = ṁ1·√(2/3) and 2000 = ṁ1²(4e6(1 + 0.81650)² + 2e6): ṁ1 = 0.011471,
// ṁ2 = 0.0093663 kg/s.
TEST(ZirkSimulationSolver, TwoCoupledPathsConverge) {
  ZSimTestSystem system(
      {5.0 / 3600.0, 5.0 / 3600.0},
      {[](const std::vector<double>& x) { return 2000.0 - 4e6 * (x[0] + x[1]) * (x[0] + x[1]) - 2e6 * x[0] * x[0]; },
       [](const std::vector<double>& x) { return 2000.0 - 4e6 * (x[0] + x[1]) * (x[0] + x[1]) - 3e6 * x[1] * x[1]; }});
  double lambda = 1.0, norm = ZirkResidualNorm(system);
  ZirkStepEnd result = ZirkStepEnd::kAccepted;
  int steps = 0;
  while (result == ZirkStepEnd::kAccepted && steps < 30) {
    result = ZirkNewtonStep(system, lambda, norm);
    ++steps;
  }
  EXPECT_EQ(result, ZirkStepEnd::kConverged);
  EXPECT_NEAR(system.x[0], 0.011471, 2e-4);
  EXPECT_NEAR(system.x[1], 0.0093663, 2e-4);
}

// A direction that would make the flow negative is floored at 1e-12 kg/s; a direction that only
// raises the norm exhausts the line search (0); a singular system gives 0; a cancel in the Jacobian
// gives -1 with the variables as they were.
TEST(ZirkSimulationSolver, FloorSingularAndCancel) {
  {
    // r = −1000·(1 + ṁ), ṁ = 0.01: dx = r/J = 1.01, every trial floors at 1e-12 kg/s with a norm of
    // 1000 Pa. By hand (1 − λ/4)·1010 ≥ 1000 first holds for λ = 1/32 (λ ≤ 0.0396).
    ZSimTestSystem system({0.01}, {[](const std::vector<double>& x) { return -1000.0 * (1.0 + x[0]); }});
    double lambda = 1.0, norm = 1010.0;
    EXPECT_EQ(ZirkNewtonStep(system, lambda, norm), ZirkStepEnd::kAccepted);
    EXPECT_DOUBLE_EQ(system.lowest, kZirkSimLowestMassFlow);
    EXPECT_DOUBLE_EQ(system.x[0], kZirkSimLowestMassFlow);
    EXPECT_DOUBLE_EQ(lambda, 1.0 / 32.0);
    EXPECT_NEAR(norm, 1000.0, 1e-6);
  }
  {
    // r = 1000 + 1e6·|ṁ − 0.01|: the forward difference points the wrong way, every trial is worse.
    ZSimTestSystem system({0.01}, {[](const std::vector<double>& x) { return 1000.0 + 1e6 * std::fabs(x[0] - 0.01); }});
    double lambda = 1.0, norm = 1000.0;
    EXPECT_EQ(ZirkNewtonStep(system, lambda, norm), ZirkStepEnd::kStalled);
    EXPECT_LT(lambda, kZirkSimSmallestStep);
  }
  {
    const auto same = [](const std::vector<double>& x) { return 1000.0 - 5e6 * (x[0] + x[1]) * (x[0] + x[1]); };
    ZSimTestSystem system({0.01, 0.01}, {same, same});
    double lambda = 1.0, norm = 1000.0;
    EXPECT_EQ(ZirkNewtonStep(system, lambda, norm), ZirkStepEnd::kStalled);
  }
  for (int poll : {1, 2, 3, 4, 5}) {
    // Polls: entry, after the variables, after each row (2), after each Jacobian column (2).
    const auto row = [](const std::vector<double>& x) { return 1000.0 - 5e6 * x[0] * x[0] - 1e6 * x[1]; };
    ZSimTestSystem system({0.01, 0.02}, {row, row});
    system.cancelAtPoll = poll;
    double lambda = 1.0, norm = 600.0;
    EXPECT_EQ(ZirkNewtonStep(system, lambda, norm), ZirkStepEnd::kCancelled) << poll;
    EXPECT_DOUBLE_EQ(system.x[0], 0.01) << poll;
    EXPECT_DOUBLE_EQ(system.x[1], 0.02) << poll;
    EXPECT_EQ(system.evaluations, 0) << poll;
  }
}

// Tolerance 20 Pa up to 20 paths, rising evenly to 40 Pa at 40; the progress by the norm's band,
// rounded to whole percent, at least 2 else 1; the final report by norm (exactly 100 Pa warns).
TEST(ZirkSimulationSolver, ToleranceProgressAndReportRules) {
  const struct {
    int paths;
    double tolerance;
  } tolerances[] = {{1, 20.0}, {20, 20.0}, {25, 25.0}, {30, 30.0}, {40, 40.0}, {100, 40.0}};
  for (const auto& c : tolerances) EXPECT_DOUBLE_EQ(GetZirkSimulationToleranz(c.paths), c.tolerance) << c.paths;

  // 30000 Pa: 20000·33.33/40000 = 16.67; 5500 Pa: 4500·33.33/9000 + 33.33 = 50.00; 500 Pa:
  // 500·33.33/1000 + 66.66 = 83.33; 0 Pa: 99.99.
  const struct {
    double norm;
    int percent;
  } progress[] = {{60000.0, 1}, {50000.0, 1}, {49000.0, 1}, {30000.0, 17}, {10000.0, 33}, {5500.0, 50},
                  {1000.0, 67}, {500.0, 83},  {0.0, 100},   {-1.0, 1},     {NAN, 1}};
  for (const auto& c : progress) EXPECT_EQ(GetZirkSimulationProzent(c.norm), c.percent) << c.norm;

  const struct {
    double norm;
    int kind;
  } reports[] = {{1500.0, 0}, {1000.01, 0}, {1000.0, 1}, {100.0, 1}, {99.9, 2}, {0.5, 2}, {0.0, -1}};
  for (const auto& c : reports) EXPECT_EQ(GetZirkNormReportKind(c.norm), c.kind) << c.norm;
}

// The simulated run's disinfection loop on a warm-water installation without pumps: the heater at
// 84 °C, 66 °C reached; Yes raises it by 70 − 66 = 4 K but to no more than 85 °C (not 88 °C); the next
// shortfall, with no pump to raise, ends with the box that declines a further raise.
class ZirkSimulationLoopTest : public CaptureFixture {
 public:
  void SetUp() override {
    CaptureFixture::SetUp();
    savedHeater = GetModuleSettings()->hotWaterTemperatureThermal;
    savedDisinfection = GetModuleProfile().thermalDisinfection;
  }
  void TearDown() override {
    if (C1988Config* c = GetModuleSettings()) c->hotWaterTemperatureThermal = savedHeater;
    GetModuleProfile().thermalDisinfection = savedDisinfection;
    CaptureFixture::TearDown();
  }
  vxZirkAnlage& installation() {
    auto* z = new vxZirkAnlage;
    net->getZirkAnlagen().Add(z);
    return *z;
  }
  double savedHeater = 0.0;
  unsigned char savedDisinfection = 0;
};

TEST_F(ZirkSimulationLoopTest, HeaterRaisedTo85NotBeyond) {
  GetModuleProfile().thermalDisinfection = 1;
  GetModuleSettings()->hotWaterTemperatureThermal = 357.15;
  auto* heater = add(new TwWassererwaermer(L"H"));
  TestPart* pipe = part(BT_ROHR, MEDIUM_ZIRK);
  pipe->setZirkErgebnis(new CZirkErgebnis);
  vxZirkAnlage& z = installation();
  z.setGenerator(heater);
  z.getZirkBauteile().Add(pipe);
  ASSERT_TRUE(z.isWarmwasserZirkulation());

  std::vector<int> cases;
  const auto simulate = [&](vxZirkAnlage&) {
    cases.push_back(GetCalculationCase());
    CZirkErgebnis::Set& d = pipe->getZirkErgebnis()->disinfection;
    d.inletTemperature = 339.5;  // 66.35 °C: 66 °C reached
    d.outletTemperature = 340.0;
    return true;
  };
  CScriptedDriver script;
  script.Answer(IDYES, L"Soll die Temperatur des Trinkwassererwärmers angehoben werden?")
      .Answer(IDOK, L"ist nicht sinnvoll");
  {
    CUserInteractionDriverScope scope(script);
    RunZirkSimulationCases(z, simulate);
  }
  EXPECT_NEAR(GetModuleSettings()->hotWaterTemperatureThermal, 358.15, 1e-9);
  EXPECT_EQ(cases, (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(GetCalculationCase(), 0);
  ASSERT_EQ(script.Messages().size(), 2u);
  EXPECT_NE(script.Messages()[0].text.Find(L"(66"), -1) << script.Messages()[0].text.GetString();
  EXPECT_NE(script.Messages()[1].text.Find(L"85"), -1) << script.Messages()[1].text.GetString();
  z.getZirkBauteile().RemoveAll();
}

// A failed simulation ends the loop at once; 70 °C reached (69.6 rounds up) ends it without a box;
// a No keeps the heater.
TEST_F(ZirkSimulationLoopTest, LoopEndsOnFailureReachedOrNo) {
  GetModuleProfile().thermalDisinfection = 1;
  auto* heater = add(new TwWassererwaermer(L"H"));
  TestPart* pipe = part(BT_ROHR, MEDIUM_ZIRK);
  pipe->setZirkErgebnis(new CZirkErgebnis);
  vxZirkAnlage& z = installation();
  z.setGenerator(heater);
  z.getZirkBauteile().Add(pipe);
  const struct {
    bool balanced;
    double temperature;  // K
    int answer;          // 0: no box expected
    int calls;
  } cases[] = {{false, 330.0, 0, 2}, {true, 342.75, 0, 2}, {true, 333.15, IDNO, 2}};
  for (const auto& c : cases) {
    GetModuleSettings()->hotWaterTemperatureThermal = 348.15;
    int calls = 0;
    const auto simulate = [&](vxZirkAnlage&) {
      ++calls;
      CZirkErgebnis::Set& d = pipe->getZirkErgebnis()->disinfection;
      d.inletTemperature = d.outletTemperature = c.temperature;
      return c.balanced;
    };
    CScriptedDriver script;
    if (c.answer) script.Answer(c.answer, L"angehoben");
    {
      CUserInteractionDriverScope scope(script);
      RunZirkSimulationCases(z, simulate);
    }
    EXPECT_EQ(calls, c.calls) << c.temperature;
    EXPECT_EQ(script.Messages().size(), c.answer ? 1u : 0u) << c.temperature;
    EXPECT_DOUBLE_EQ(GetModuleSettings()->hotWaterTemperatureThermal, 348.15) << c.temperature;
  }
  z.getZirkBauteile().RemoveAll();
}

// A part whose apparatus loss grows with the square of its flow (Pa), with a spring opening pressure.
class ZSimSquarePart : public TestPart {
 public:
  ZSimSquarePart(double c, double opening) : TestPart(BT_FORMSTUECK), c(c), opening(opening) {}
  void calculatePressureLoss() override {
    CZirkErgebnis* r = getZirkErgebnis();
    if (!r) return;
    r->resetForCalculationCase(CurrentCalculationCase());
    r->openingPressure = opening;
    CZirkErgebnis::Set& s = r->current();
    s.apparatusLoss = c * s.massFlow * s.massFlow;
  }
  double c, opening;
};

// One circulation flow path: supply section [A], return [pump, B]; A and B lose 2e6·ṁ² and 3e6·ṁ² Pa,
// the sections have no diameter (no friction), the pump a fixed head.
class ZirkSimulationInstallationTest : public CaptureFixture {
 public:
  void build(double headMetres, double opening) {
    a = add(new ZSimSquarePart(2e6, 0.0));
    a->setMedium(MEDIUM_WARM);
    b = add(new ZSimSquarePart(3e6, opening));
    b->setMedium(MEDIUM_ZIRK);
    pump = add(new TwPumpe(CString()));
    pump->setMedium(MEDIUM_ZIRK);
    pump->head = pump->disinfectionHead = headMetres;
    supply = recordSection({a}, MEDIUM_WARM);
    back = recordSection({pump, b}, MEDIUM_ZIRK);
    partners.push_back(std::make_unique<vxNetFliessweg>());
    paths.push_back(std::make_unique<vxNetFliessweg>());
    partner = partners.back().get();
    own = paths.back().get();
    partner->appendTeilstrecke(supply);
    own->appendTeilstrecke(back);
    own->setZirkPartner(partner);
    z = new vxZirkAnlage;
    net->getZirkAnlagen().Add(z);
    built.push_back(z);
    z->addFliessweg(own);
    z->addTeilstrecke(back);
    z->getEntnahmeTeilstrecken().Add(supply);
  }
  void TearDown() override {
    for (vxZirkAnlage* each : built) {
      each->getZirkFliesswege().RemoveAll();
      each->getZirkTeilstrecken().RemoveAll();
      each->getEntnahmeTeilstrecken().RemoveAll();
    }
    CaptureFixture::TearDown();
  }
  vxNetTeilstrecke* recordSection(std::initializer_list<vxNetBauteil*> components, uint32_t medium) {
    vxNetTeilstrecke* s = section(components);
    s->setMedium(medium);
    s->setZirkErgebnis(new CZirkErgebnis);
    for (vxNetBauteil* c : components)
      if (!c->getZirkErgebnis()) c->setZirkErgebnis(new CZirkErgebnis);
    return s;
  }
  int reports(const wchar_t* title) const {
    int n = 0;
    const vxReportUtil& list = net->getReports();
    for (INT_PTR i = 0; i < list.GetSize(); ++i) n += list.GetAt(i)->title.Find(title) >= 0;
    return n;
  }
  ZSimSquarePart *a = nullptr, *b = nullptr;
  TwPumpe* pump = nullptr;
  vxNetTeilstrecke *supply = nullptr, *back = nullptr;
  std::vector<std::unique_ptr<vxNetFliessweg>> partners, paths;
  vxNetFliessweg* partner = nullptr;
  vxNetFliessweg* own = nullptr;
  vxZirkAnlage* z = nullptr;
  std::vector<vxZirkAnlage*> built;
};

// Pump 0.1 m = 1000 Pa (10 kPa per metre). The start value is the fallback 5 kg/h = 1.38889e-3 kg/s:
// r0 = 1000 − 5e6·ṁ0² = 990.355 Pa; J = −5e6·(2ṁ0 + h) = −14027.8 Pa·s/kg; dx = −0.0705995 kg/s. By
// hand the trials λ = 1 (r = −24912 Pa) and 0.5 (−5730 Pa) fail, λ = 0.25 gives ṁ = 0.0190388 kg/s,
// r = −812.4 Pa ≤ 0.9375·990.355: accepted. The run ends at √(1000/5e6) = 0.0141421 kg/s.
TEST_F(ZirkSimulationInstallationTest, OneStepByHandThenBalanced) {
  build(0.1, 0.0);
  CCalculationCaseScope normal(1);
  InitPathMassFlows(*z);
  EXPECT_NEAR(own->getSummary()->normal.massFlow, 5.0 / 3600.0, 1e-15);
  EXPECT_NEAR(own->getSummary()->iterateMassFlow, 5.0 / 3600.0, 1e-15);
  DistributePathMassFlows(*z);
  CalculateInstallationPressureLosses(*z);
  double norm = 0.0;
  EXPECT_FALSE(ComputeCirculationResidualNorm(*z, norm));
  EXPECT_NEAR(norm, 990.355, 0.01);
  double lambda = 1.0;
  EXPECT_EQ(CirculationNewtonStep(*z, lambda, norm), ZirkStepEnd::kAccepted);
  EXPECT_DOUBLE_EQ(lambda, 0.25);
  EXPECT_NEAR(own->getSummary()->normal.massFlow, 0.0190388, 1e-7);
  EXPECT_NEAR(norm, 812.4, 0.1);
  EXPECT_NEAR(b->getZirkErgebnis()->normal.massFlow, 0.0190388, 1e-7);

  EXPECT_TRUE(SimulateCirculation(*z));
  EXPECT_NEAR(own->getSummary()->normal.massFlow, 0.0141421, 20.0 / (2.0 * 5e6 * 0.0141421));
  EXPECT_LT(z->getErgebnis().normal.simulationNorm, 20.0);
  EXPECT_GE(z->getErgebnis().normal.simulationSteps, 2);
  EXPECT_TRUE(z->getErgebnis().normal.simulationBalanced);
  EXPECT_EQ(pump->getDesignFliessweg(false), own);
  EXPECT_EQ(pump->getDesignFliessweg(true), own);
  EXPECT_EQ(reports(L"Pumpendruck"), 0);
  EXPECT_EQ(reports(L"Normdrucks"), 0);
  EXPECT_EQ(GetCalculationCase(), 1);
  // The summary names the run's steps and norm.
  WriteZirkZusammenfassung(*z);
  const CStringArray& lines = z->getSummaryLines(0);
  CString expected;
  expected.Format(L"Zirkulationssimulation im regulären Betrieb: %d Schritte", z->getErgebnis().normal.simulationSteps);
  bool found = false;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i)
    found |= lines[i].Find(expected) == 0 && lines[i].Find(L"(gefunden)") > 0;
  EXPECT_TRUE(found) << expected.GetString();
}

// Start values and supply reports: no head at all; a head not 100 Pa above the opening pressure of
// 950 Pa (0.01 kg/h); a stored positive flow of the last section is the start; in case 2 without a
// positive disinfection flow the normal one.
TEST_F(ZirkSimulationInstallationTest, StartValuesAndSupplyReports) {
  const struct {
    int calculationCase;
    double head, opening, storedNormal, storedDisinfection, start;
    const wchar_t* report;
  } cases[] = {
      {1, 0.0, 0.0, 0.0, 0.0, 0.01 / 3600.0, L"Fehlende Versorgung mit Pumpendruck"},
      {1, 0.1, 950.0, 0.0, 0.0, 0.01 / 3600.0, L"Unterversorgung mit Pumpendruck"},
      {1, 0.1, 0.0, 0.02, 0.0, 0.02, nullptr},
      {2, 0.1, 0.0, 0.02, 0.0, 0.02, nullptr},
      {2, 0.1, 0.0, 0.02, 0.03, 0.03, nullptr},
      {1, 0.1, 0.0, NAN, 0.0, 5.0 / 3600.0, nullptr},
  };
  for (const auto& c : cases) {
    net->getReports().removeReports(nullptr);
    build(c.head, c.opening);
    back->getZirkErgebnis()->normal.massFlow = c.storedNormal;
    back->getZirkErgebnis()->disinfection.massFlow = c.storedDisinfection;
    // The opening pressure reaches the records through a pressure-loss pass.
    {
      CCalculationCaseScope scope(c.calculationCase);
      CalculateInstallationPressureLosses(*z);
      back->getZirkErgebnis()->normal.massFlow = c.storedNormal;
      back->getZirkErgebnis()->disinfection.massFlow = c.storedDisinfection;
      InitPathMassFlows(*z);
      const CZirkFliesswegErgebnis& r = *own->getSummary();
      EXPECT_NEAR(c.calculationCase == 1 ? r.normal.massFlow : r.disinfection.massFlow, c.start, 1e-15) << c.head;
      if (c.report) {
        EXPECT_EQ(reports(c.report), 1) << c.head;
      }
      EXPECT_EQ(reports(L"Pumpendruck"), c.report ? 1 : 0) << c.head << " " << c.opening;
    }
  }
}

// The run without flow paths answers false and reports nothing; a pump short of the losses' range
// at the floor ends with the norm report (error above 1000 Pa): −5000 Pa head cannot be met.
TEST_F(ZirkSimulationInstallationTest, NoPathsAndAnUnbalancedEnd) {
  vxZirkAnlage empty;
  {
    CCalculationCaseScope normal(1);
    EXPECT_FALSE(SimulateCirculation(empty));
  }
  EXPECT_EQ(net->getReports().GetSize(), 0);
  build(0.1, 0.0);
  // A loss of 3000 Pa that no flow removes: at least 2000 Pa more than the pump gives.
  class Constant : public TestPart {
   public:
    Constant() : TestPart(BT_FORMSTUECK) {}
    void calculatePressureLoss() override {
      CZirkErgebnis* r = getZirkErgebnis();
      r->resetForCalculationCase(CurrentCalculationCase());
      r->current().apparatusLoss = 3000.0;
    }
  };
  auto* wall = add(new Constant);
  wall->setMedium(MEDIUM_ZIRK);
  wall->setZirkErgebnis(new CZirkErgebnis);
  back->addBauteil(wall);
  wall->setOwner(back);
  CCalculationCaseScope normal(1);
  EXPECT_FALSE(SimulateCirculation(*z));
  EXPECT_EQ(reports(L"Überschreitung des Normdrucks"), 1);
  EXPECT_GT(z->getErgebnis().normal.simulationNorm, 1000.0);
  EXPECT_FALSE(z->getErgebnis().normal.simulationBalanced);
  EXPECT_GE(own->getSummary()->normal.massFlow, kZirkSimLowestMassFlow);
}

}  // namespace
