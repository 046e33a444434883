// The steps of the gas calculation on networks made in the test: pipe kinds, regulator marks,
// operating pressures and their limits, the gradient steps of the sizing, the flow-monitor
// balancing check and the result checks. Expected values are worked by hand in the comments.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <corebase/BetaCode.h>
#include <netframework/NamedLogs.h>
#include <netframework/vxReportUtil.h>

#include "GasHostFixture.h"
#include "gaspipe/GasCalc.h"
#include "gaspipe/GasCalculation.h"
#include "netmodel/vxGasAnlage.h"
#include "netmodel/vxGasArmaturen.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasFliessweg.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilstrecke.h"

namespace {

std::vector<std::string> ReportTitles(vxNetContainer* container) {
  std::vector<std::string> titles;
  for (const vxReportUtil::report* r : *container->getReports())
    titles.push_back(std::string(CStringA(r->title).GetString()));
  return titles;
}

// The reports whose title ends with the text (a report names its element before the title).
int ReportCount(vxNetContainer* container, const std::string& title) {
  const std::vector<std::string> titles = ReportTitles(container);
  return static_cast<int>(std::count_if(titles.begin(), titles.end(), [&](const std::string& t) {
    return t.size() >= title.size() && t.compare(t.size() - title.size(), title.size(), title) == 0;
  }));
}

// A part with a fixed valve or apparatus loss, in Pa, at every calculation.
class FixedLossPart : public vxNetBauteil {
 public:
  FixedLossPart(double valve, double apparatus) {
    m_result.valve = valve;
    m_result.apparatus = apparatus;
  }
  bool getPressureLossResult(double* buffer) const override {
    m_result.toBuffer(buffer);
    return true;
  }

 private:
  GasPressureLossResult m_result;
};

// A meter with a fixed apparatus loss, in Pa.
class FixedLossMeter : public vxGasZaehler {
 public:
  explicit FixedLossMeter(double apparatus) { m_loss.apparatus = apparatus; }
  bool getPressureLossResult(double* buffer) const override {
    m_loss.toBuffer(buffer);
    return true;
  }

 private:
  GasPressureLossResult m_loss;
};

}  // namespace

class GasCalculation : public GasHostFixture {
 protected:
  void SetUp() override {
    GasHostFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(GetGasNetContainer(), nullptr);
    use(kGasTrgi2018);
  }
  void TearDown() override {
    BetaCode::Remove(L"ZIMBROKENT");
    GasHostFixture::TearDown();
  }
  vxGasNetContainer& gas() { return *GetGasNetContainer(); }
  GasEinstellungen& settings() { return gas().settings(); }
  void use(int procedure) {
    settings().verfahren = procedure;
    settings().applyVerfahrenDefaults();
  }

  template <class T>
  T* part(int connections, T* made = new T) {
    for (int i = 0; i < connections; ++i) made->addAnschluss(new vxNetAnschluss);
    gas().addBauteil(made);
    return made;
  }
  static void join(vxNetBauteil* a, int ia, vxNetBauteil* b, int ib) {
    a->setConnectedBauteil(ia, b);
    b->setConnectedBauteil(ib, a);
  }
  vxGasTeilstrecke* section(std::initializer_list<vxNetBauteil*> components) {
    auto* s = new vxGasTeilstrecke;
    for (vxNetBauteil* b : components) s->addBauteil(b, true);
    gas().addTeilstrecke(s);
    return s;
  }
  // A flow path of the sections (in flow order) in the installation.
  vxGasFliessweg* path(vxGasAnlage* installation, std::initializer_list<vxGasTeilstrecke*> sections) {
    auto* p = new vxGasFliessweg;
    for (vxGasTeilstrecke* s : sections) p->addTeilstrecke(s, true);
    p->setNumber(static_cast<int>(installation->getFliesswege().GetSize()) + 1);
    gas().addFliessweg(p);
    installation->addFliessweg(p);
    installation->collectTeilstrecken();
    installation->collectBauteile();
    return p;
  }
  vxGasAnlage* installation() {
    auto* a = new vxGasAnlage;
    gas().addAnlage(a);
    gas().setCurrentAnlage(a);
    return a;
  }
  vxGasHAE* hae(double pascal) {
    auto* h = part<vxGasHAE>(1);
    h->setPressure(pascal, 0);
    return h;
  }
};

// One flow path without a tee: every section a single supply line (1). Two flow paths after a
// tee: the branches 2; the line before the meter a distribution line (4), the one after it a
// consumption line (3).
TEST_F(GasCalculation, PipeKindsOfOneAndTwoFlowPathsAndAcrossAMeter) {
  {
    vxGasAnlage* a = installation();
    vxGasTeilstrecke* s1 = section({hae(2300), part<vxGasRohr>(2)});
    vxGasTeilstrecke* s2 = section({part<vxGasRohr>(2), part<vxGasVerbraucher>(1)});
    path(a, {s1, s2});
    AssignGasPipeKinds();
    EXPECT_EQ(s1->getPipeKind(), 1);
    EXPECT_EQ(s2->getPipeKind(), 1);
  }
  gas().clear();
  {
    vxGasAnlage* a = installation();
    vxGasTeilstrecke* feed = section({hae(2300), part<vxGasRohr>(2)});
    vxGasTeilstrecke* metered = section({part<vxGasZaehler>(2), part<vxGasRohr>(2), part<vxGasAbzweig>(3)});
    vxGasTeilstrecke* b1 = section({part<vxGasRohr>(2), part<vxGasVerbraucher>(1)});
    vxGasTeilstrecke* b2 = section({part<vxGasRohr>(2), part<vxGasVerbraucher>(1)});
    path(a, {feed, metered, b1});
    path(a, {feed, metered, b2});
    AssignGasPipeKinds();
    EXPECT_EQ(b1->getPipeKind(), 2);
    EXPECT_EQ(b2->getPipeKind(), 2);
    // Before the meter: 4; the meter's own section is walked before the flag is set: 4 too.
    EXPECT_EQ(feed->getPipeKind(), 4);
    EXPECT_EQ(metered->getPipeKind(), 4);
  }
  gas().clear();
  {
    vxGasAnlage* a = installation();
    vxGasTeilstrecke* meter = section({hae(2300), part<vxGasZaehler>(2), part<vxGasAbzweig>(3)});
    vxGasTeilstrecke* after = section({part<vxGasRohr>(2), part<vxGasAbzweig>(3)});
    vxGasTeilstrecke* b1 = section({part<vxGasRohr>(2), part<vxGasVerbraucher>(1)});
    vxGasTeilstrecke* b2 = section({part<vxGasRohr>(2), part<vxGasVerbraucher>(1)});
    vxGasTeilstrecke* b3 = section({part<vxGasRohr>(2), part<vxGasVerbraucher>(1)});
    path(a, {meter, after, b1});
    path(a, {meter, after, b2});
    path(a, {meter, b3});
    AssignGasPipeKinds();
    EXPECT_EQ(meter->getPipeKind(), 4);
    EXPECT_EQ(after->getPipeKind(), 3);  // behind the meter
  }
}

// Regulator marks: everything upstream of the regulator 0, downstream 1. A section with a pipe
// behind its regulator belongs to the stage behind it (1); one that ends at its regulator is all in
// front of it (0).
TEST_F(GasCalculation, RegulatorMarks) {
  vxGasAnlage* a = installation();
  vxGasTeilstrecke* s1 = section({hae(10000), part<vxGasRohr>(2)});
  vxGasTeilstrecke* s2 = section({part<vxGasDruckregler>(2), part<vxGasRohr>(2)});
  vxGasTeilstrecke* s3 = section({part<vxGasRohr>(2), part<vxGasVerbraucher>(1)});
  path(a, {s1, s2, s3});
  SetRegulatorMarks();
  EXPECT_EQ(s1->getRegulatorMark(), 0);
  EXPECT_EQ(s2->getRegulatorMark(), 1);
  EXPECT_EQ(s3->getRegulatorMark(), 1);

  gas().clear();
  a = installation();
  vxGasTeilstrecke* r1 = section({hae(10000), part<vxGasRohr>(2), part<vxGasDruckregler>(2)});
  vxGasTeilstrecke* r2 = section({part<vxGasRohr>(2), part<vxGasVerbraucher>(1)});
  path(a, {r1, r2});
  SetRegulatorMarks();
  EXPECT_EQ(r1->getRegulatorMark(), 0);
  EXPECT_EQ(r2->getRegulatorMark(), 1);
}

// Supply limits under TRGI (20 to 100 mbar, whole mbar after rounding): 25 mbar passes; 101 mbar
// is over the maximum and, every section then at 10100 Pa > 10000 Pa, over the consumer's limit;
// 19.96 mbar rounds to 20 mbar and passes.
TEST_F(GasCalculation, SupplyPressureLimits) {
  struct Case {
    double pascal;
    int over, under, consumer;
  } cases[] = {{2500, 0, 0, 0}, {10100, 1, 0, 1}, {1996, 0, 0, 0}, {1940, 0, 1, 0}};
  for (const Case& c : cases) {
    gas().clear();
    vxGasAnlage* a = installation();
    vxGasTeilstrecke* s1 = section({hae(c.pascal), part<vxGasRohr>(2), part<vxGasVerbraucher>(1)});
    path(a, {s1});
    SetGasOperatingPressures();
    EXPECT_DOUBLE_EQ(s1->getOperatingPressure(0), c.pascal);
    EXPECT_EQ(ReportCount(&gas(), "Überschreitung der Druckgrenze"), c.over + c.consumer) << c.pascal;
    EXPECT_EQ(ReportCount(&gas(), "Unterschreitung der Druckgrenze"), c.under) << c.pascal;
    bool consumerText = false;
    for (const vxReportUtil::report* r : *gas().getReports())
      consumerText = consumerText || r->text.Find(L"am Verbraucher ist größer") >= 0;
    EXPECT_EQ(consumerText, c.consumer == 1) << c.pascal;
  }
}

// Two regulators in series: 50 mbar supply, the first gives 30 mbar, the second 40 mbar (above
// the 30 mbar before it: an error); each section they start works at its regulator's outlet, its
// regulator itself at the pressure in front of it. A regulator right behind the main shut-off
// device keeps the supply from the supply check (500 mbar is no error).
TEST_F(GasCalculation, RegulatorsInSeriesAndRightBehindTheSupply) {
  vxGasAnlage* a = installation();
  auto* first = part<vxGasDruckregler>(2);
  auto* second = part<vxGasDruckregler>(2);
  first->setOutletPressure(3000, 0);
  second->setOutletPressure(4000, 0);
  vxGasHAE* start = hae(5000);
  auto* feed = part<vxGasRohr>(2);
  join(start, 0, feed, 0);
  vxGasTeilstrecke* s1 = section({start, feed});
  vxGasTeilstrecke* s2 = section({first, part<vxGasRohr>(2)});
  vxGasTeilstrecke* s3 = section({second, part<vxGasRohr>(2)});
  vxGasTeilstrecke* s4 = section({part<vxGasRohr>(2), part<vxGasVerbraucher>(1)});
  path(a, {s1, s2, s3, s4});
  SetGasOperatingPressures();
  EXPECT_DOUBLE_EQ(s1->getOperatingPressure(0), 5000);
  EXPECT_DOUBLE_EQ(s2->getOperatingPressure(0), 3000);
  EXPECT_DOUBLE_EQ(s2->getOperatingPressureOf(*first), 5000);
  EXPECT_DOUBLE_EQ(s2->getOperatingPressureOf(*s2->getBauteilAt(1)), 3000);
  EXPECT_DOUBLE_EQ(s3->getOperatingPressure(0), 4000);
  EXPECT_DOUBLE_EQ(s3->getOperatingPressureOf(*second), 3000);
  EXPECT_DOUBLE_EQ(s4->getOperatingPressure(0), 4000);
  EXPECT_EQ(ReportCount(&gas(), "Überschreitung der Druckgrenze"), 1);
  EXPECT_EQ(gas().getReports()->GetAt(0)->component, second);

  gas().clear();
  a = installation();
  start = hae(50000);
  auto* regulator = part<vxGasDruckregler>(2);
  regulator->setOutletPressure(2200, 0);
  join(start, 0, regulator, 0);
  vxGasTeilstrecke* r1 = section({start, regulator});
  vxGasTeilstrecke* r2 = section({part<vxGasRohr>(2), part<vxGasVerbraucher>(1)});
  path(a, {r1, r2});
  SetGasOperatingPressures();
  EXPECT_TRUE(gas().getReports()->IsEmpty()) << ReportTitles(&gas()).front();
  EXPECT_DOUBLE_EQ(r1->getOperatingPressure(0), 50000);
  EXPECT_DOUBLE_EQ(r2->getOperatingPressure(0), 2200);
}

// The gradient step of the search: TRGI 2008 with Rmin 4 → 0.5 gives 8 steps, so 4 / 10 = 0.4;
// 8 → 0.5 (16 steps); 15 → 1; 60 → 60 / 20 = 3. TRGI 2018: Rmin 3 (2.5 rounded) → 0.5; 0.1 (0.05
// raised) → 0.5; 21 → 21 / 20 = 1.05; 15 → 2.
TEST_F(GasCalculation, GradientSteps) {
  struct Case {
    int procedure;
    double rmin, step;
  } cases[] = {{0, 4, 0.4}, {0, 8, 0.5}, {0, 15, 1}, {0, 60, 3}, {5, 3, 0.5}, {5, 0.1, 0.5}, {5, 21, 1.05}, {5, 15, 2}};
  for (const Case& c : cases) {
    use(c.procedure);
    double target = -1, step = -1;
    ChooseGradientStep(c.rmin, target, step);
    EXPECT_DOUBLE_EQ(target, c.rmin);
    EXPECT_NEAR(step, c.step, 1e-12) << c.procedure << " " << c.rmin;
  }
}

// Volume change: 300 Pa over 2300 Pa + 101325 Pa = 0.29 %: no report; 7000 Pa over 5000 Pa +
// 101325 Pa = 6.6 %: the error (and the 7000 Pa budget is over the 300 Pa of TRGI: a warning). A
// budget of 2500 Pa at 5000 Pa: 2.35 %, the warning, unless an error came first (the low
// connection pressure: 5000 − dp is not below 2000 here, so the monitor-free path gives none).
TEST_F(GasCalculation, VolumeChangeOfTheResultChecks) {
  struct Case {
    double inlet, budget;
    int result, volumeReports, budgetWarning;
  } cases[] = {{2300, 300, 1, 0, 0}, {5000, 7000, 0, 1, 1}, {5000, 2500, 1, 1, 1}};
  for (const Case& c : cases) {
    gas().clear();
    settings().zulDp = c.budget;
    vxGasAnlage* a = installation();
    vxGasTeilstrecke* s = section({hae(c.inlet), part<vxGasVerbraucher>(1)});
    path(a, {s});
    s->setOperatingPressure(c.inlet, 0);
    EXPECT_EQ(CheckGasPressureResults(), c.result) << c.budget;
    EXPECT_EQ(ReportCount(&gas(), "Signifikante Volumenstromänderung durch Druckdifferenz"), c.volumeReports)
        << c.budget;
    EXPECT_EQ(ReportCount(&gas(), "Überschreitung der Druckverlustgrenze"), c.budgetWarning) << c.budget;
  }
  // Without flow paths: no report at all.
  gas().clear();
  settings().zulDp = 300;
  installation();
  EXPECT_EQ(CheckGasPressureResults(), 1);
  EXPECT_TRUE(gas().getReports()->IsEmpty());
}

// The checks look at every flow path's sections: a meter's section on two paths is reported on
// each (its 200 Pa over the 125 Pa of TRGI), and the second report is the first listed again, one
// object at two places. A second run of the checks makes reports of its own.
TEST_F(GasCalculation, ResultChecksListTheReportOfASharedSectionOncePerPath) {
  gas().clear();
  settings().zulDp = 300;
  vxGasAnlage* a = installation();
  auto* meter = part<FixedLossMeter>(2, new FixedLossMeter(200));
  vxGasTeilstrecke* shared = section({hae(2300), meter});
  vxGasTeilstrecke* left = section({part<vxGasVerbraucher>(1)});
  vxGasTeilstrecke* right = section({part<vxGasVerbraucher>(1)});
  path(a, {shared, left});
  path(a, {shared, right});
  for (vxGasTeilstrecke* s : {shared, left, right}) s->setOperatingPressure(2300, 0);
  const auto meterReports = [&] {
    std::vector<const vxReportUtil::report*> found;
    const vxReportUtil& reports = *gas().getReports();
    for (INT_PTR i = 0; i < reports.GetSize(); ++i)
      if (reports[i]->component == meter) found.push_back(reports[i]);
    return found;
  };
  CheckGasPressureResults();
  std::vector<const vxReportUtil::report*> first = meterReports();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0], first[1]);
  EXPECT_EQ(gas().getReports()->repeatsOf(first[0]), 1);
  EXPECT_NE(first[0]->getLogText().Find(L"125 Pa"), -1);
  EXPECT_EQ(first[0]->section, shared);

  CheckGasPressureResults();
  std::vector<const vxReportUtil::report*> both = meterReports();
  ASSERT_EQ(both.size(), 4u);
  EXPECT_EQ(both[2], both[3]);
  EXPECT_NE(both[2], both[0]);
  EXPECT_EQ(both[2]->getLogText(), both[0]->getLogText());
}

// The balancing check: a negative residual is an error; with multilayer pipes under TRGI 2018 a
// residual of exactly 900 Pa is one too, 900.01 Pa is not.
TEST_F(GasCalculation, FlowMonitorResiduals) {
  struct Case {
    double available, loss;
    bool multilayer;
    int result;
  } cases[] = {{2300, 1047, false, 1}, {1000, 1000.01, false, 0}, {2300, 1400, true, 0}, {2300, 1399.99, true, 1}};
  for (const Case& c : cases) {
    gas().clear();
    vxGasAnlage* a = installation();
    GasMultilayerScope multilayer(c.multilayer);
    GasBalancingRecord record;
    record.regulatorPressure = c.available;
    record.pressureLoss = c.loss;
    record.monitor = part<vxGasGS>(2);
    a->balancingRecords().push_back(record);
    EXPECT_EQ(CheckGasFlowMonitorBalancing(), c.result) << c.loss;
    a->balancingRecords().clear();
  }
}

// A stored calorific value of 0 under TRGI 2018 is kept by the settings; the driver refuses to
// calculate with it (every flow and loss would be 0) and names the setting.
TEST_F(GasCalculation, RefusesGasPropertiesNotAboveZero) {
  settings().normHeizwert = 0.0;
  vxGasAnlage* a = installation();
  path(a, {section({hae(2300), part<vxGasRohr>(2), part<vxGasVerbraucher>(1)})});
  EXPECT_EQ(RunGasCalculation(), 0);
  EXPECT_EQ(ReportCount(&gas(), "Ungültige Gaseigenschaft"), 1) << ReportTitles(&gas()).size();
  bool named = false;
  for (const vxReportUtil::report* r : *gas().getReports()) named = named || r->text.Find(L"GAS_HEIZWERT") >= 0;
  EXPECT_TRUE(named);
}

// ---- where the flow monitors stand

namespace {

std::vector<std::string> ReportTexts(vxNetContainer* container) {
  std::vector<std::string> texts;
  for (const vxReportUtil::report* r : *container->getReports())
    texts.push_back(std::string(CStringA(r->text).GetString()));
  return texts;
}

bool AnyTextHas(vxNetContainer* container, const std::string& part) {
  for (const std::string& t : ReportTexts(container))
    if (t.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace

class GasMonitorPlacement : public GasCalculation {
 protected:
  vxGasRohr* pipe(double metres) {
    auto* p = part<vxGasRohr>(2);
    p->setFixedLength(metres);
    return p;
  }
  // The components joined one after the other (connection 1 to connection 0; a one-connection
  // part joins at 0).
  void chain(std::initializer_list<vxNetBauteil*> parts) {
    vxNetBauteil* previous = nullptr;
    for (vxNetBauteil* b : parts) {
      if (previous) join(previous, previous->getAnschlussCount() > 1 ? 1 : 0, b, 0);
      previous = b;
    }
  }
  // One consumer's load (kW) on each section, the monitors sized by their section's load.
  static void load(std::initializer_list<vxGasTeilstrecke*> sections, double kw) {
    for (vxGasTeilstrecke* s : sections) {
      s->clearLoads();
      s->addConsumerLoad(kw, false);
      s->addConsumerLoadTrgi2018(kw, L"");
      for (INT_PTR i = 0; i < s->getBauteilCount(); ++i)
        if (auto* gs = dynamic_cast<vxGasGS*>(s->getBauteilAt(i))) gs->calculate();
    }
  }
};

// The load a monitor can protect: TRGI 2008 12.8 m³/h for one consumer, 16 for several (at the
// fixed 8.6 kWh/m³: 110.08 and 137.6 kW); TRGI 2018 110 and 138 kW. At the limit is within it.
TEST_F(GasMonitorPlacement, MonitorLimitsByProcedureAndConsumerCount) {
  struct Case {
    int procedure, consumers;
    double kw;
    bool within;
  } cases[] = {{kGasTrgi2008, 1, 12.8 * 8.6, true}, {kGasTrgi2008, 1, 12.81 * 8.6, false},
               {kGasTrgi2008, 2, 16.0 * 8.6, true}, {kGasTrgi2008, 2, 16.01 * 8.6, false},
               {kGasTrgi2018, 1, 110.0, true},      {kGasTrgi2018, 2, 138.0, true},
               {kGasTrgi2018, 2, 138.01, false},    {kGasTrgi2018, 1, 110.01, false}};
  for (const Case& c : cases) {
    use(c.procedure);
    vxGasTeilstrecke s;
    for (int i = 0; i < c.consumers; ++i) {
      s.addConsumerLoad(c.kw / c.consumers, false);
      s.addConsumerLoadTrgi2018(c.kw / c.consumers, L"");
    }
    EXPECT_EQ(IsWithinFlowMonitorLimit(s), c.within) << c.procedure << " " << c.consumers << " " << c.kw;
  }
  use(kGasOevgw);
  vxGasTeilstrecke other;
  EXPECT_EQ(GetFlowMonitorLimit(other), 0.0);
}

// Two monitors of one size in series (24 kW: 24 / 8.6 / 0.8 = 3.49 m³/h, Vn 4 both): the second
// is an error, the sections behind the first are protected. 200 kW on one consumer (23.3 m³/h)
// no monitor size fits: the line cannot be protected.
TEST_F(GasMonitorPlacement, MonitorsInSeriesAndLinesNoMonitorFits) {
  use(kGasTrgi2008);
  vxGasAnlage* a = installation();
  vxGasHAE* h = hae(2300);
  auto* gs1 = part<vxGasGS>(2);
  auto* gs2 = part<vxGasGS>(2);
  auto* consumer = part<vxGasVerbraucher>(1);
  vxGasRohr *p1 = pipe(0.3), *p2 = pipe(2), *p3 = pipe(3);
  chain({h, p1, gs1, p2, gs2, p3, consumer});
  vxGasTeilstrecke* s1 = section({h, p1, gs1, p2});
  vxGasTeilstrecke* s2 = section({gs2, p3, consumer});
  path(a, {s1, s2});
  load({s1, s2}, 24.0);
  ASSERT_DOUBLE_EQ(gs1->getNominalFlow(), 4.0);
  ASSERT_DOUBLE_EQ(gs2->getNominalFlow(), 4.0);
  EXPECT_EQ(CheckFlowMonitorApplicability(), 0);
  EXPECT_TRUE(AnyTextHas(&gas(), "vorgeschalteten GS mit gleicher Gr")) << ReportTitles(&gas()).size();
  EXPECT_FALSE(s1->isMonitorProtected());
  EXPECT_TRUE(s2->isMonitorProtected());

  gas().clear();
  a = installation();
  h = hae(2300);
  auto* big = part<vxGasGS>(2);
  auto* boiler = part<vxGasVerbraucher>(1);
  vxGasRohr* q = pipe(0.3);
  chain({h, q, big, boiler});
  vxGasTeilstrecke* only = section({h, q, big, boiler});
  path(a, {only});
  load({only}, 200.0);
  ASSERT_EQ(big->getNominalFlow(), 0.0);
  EXPECT_EQ(CheckFlowMonitorApplicability(), 0);
  EXPECT_EQ(ReportCount(&gas(), "Unzulässige Belastung am Gasströmungswächter"), 1);
  EXPECT_TRUE(AnyTextHas(&gas(), "Summenvolumenstrom 23.3 m³/h")) << ReportTexts(&gas()).front();
  EXPECT_TRUE(AnyTextHas(&gas(), "Leitungen bis 12.8 m³/h")) << ReportTexts(&gas()).front();
}

// The monitor directly behind the main shut-off device (TRGI 2008): 0.5 m of pipe is directly,
// 0.51 m is not; none at all (and no regulator) is an error too. A network without meter gets the
// missing-meter warning only.
TEST_F(GasMonitorPlacement, MonitorDirectlyBehindTheMainShutoff) {
  struct Case {
    double metres;
    bool monitor;
    int result;
    const char* text;
  } cases[] = {{0.5, true, 1, nullptr},
               {0.51, true, 0, "Es ist ein Gasströmungswächter nach der HAE Nr. 1 ermittelt worden."},
               {0.3, false, 0, "Es ist kein Gasströmungswächter nach der HAE Nr. 1 vorgesehen."}};
  for (const Case& c : cases) {
    gas().clear();
    use(kGasTrgi2008);
    vxGasAnlage* a = installation();
    vxGasHAE* h = hae(2300);
    h->setNumber(1);
    auto* consumer = part<vxGasVerbraucher>(1);
    vxGasRohr *p1 = pipe(c.metres), *p2 = pipe(4);
    vxGasTeilstrecke* s = nullptr;
    if (c.monitor) {
      auto* gs = part<vxGasGS>(2);
      chain({h, p1, gs, p2, consumer});
      s = section({h, p1, gs, p2, consumer});
    } else {
      chain({h, p1, p2, consumer});
      s = section({h, p1, p2, consumer});
    }
    path(a, {s});
    load({s}, 24.0);
    EXPECT_EQ(CheckFlowMonitorPlacement(), c.result) << c.metres;
    if (c.text) {
      EXPECT_TRUE(AnyTextHas(&gas(), c.text)) << c.metres;
      // Reported once, by the search behind the device, not again from the network's start.
      EXPECT_EQ(ReportCount(&gas(), "Fehlender Gasströmungswächter"), 0) << c.metres;
    }
    // The meters are looked at only when the other checks found no error.
    EXPECT_EQ(ReportCount(&gas(), "Fehlender Gaszähler"), c.result) << c.metres;
  }
}

// Before the meter (TRGI 2018): a monitor in the meter's own section ahead of it protects it. Without
// one nothing stands behind the device (the error that stops the checks), and the meter's own
// check finds it unprotected. A commercial installation is checked only for where monitors can work.
TEST_F(GasMonitorPlacement, MeterProtectedByAMonitorAheadOfIt) {
  struct Case {
    bool monitor, commercial;
    int result;
    int missing;  // "Fehlender Gasströmungswächter" reports
  } cases[] = {{true, false, 1, 0}, {false, false, 0, 1}, {false, true, 1, 0}};
  for (const Case& c : cases) {
    gas().clear();
    use(kGasTrgi2018);
    settings().normHeizwert = 8.819;
    settings().gewerblich = c.commercial ? 1 : 0;
    vxGasAnlage* a = installation();
    vxGasHAE* h = hae(2300);
    auto* meter = part<vxGasZaehler>(2);
    meter->setNumber(5);
    auto* consumer = part<vxGasVerbraucher>(1);
    vxGasRohr *p1 = pipe(0.3), *p2 = pipe(1), *p3 = pipe(4);
    vxGasTeilstrecke* s = nullptr;
    if (c.monitor) {
      auto* gs = part<vxGasGS>(2);
      chain({h, p1, gs, p2, meter, p3, consumer});
      s = section({h, p1, gs, p2, meter, p3, consumer});
    } else {
      chain({h, p1, p2, meter, p3, consumer});
      s = section({h, p1, p2, meter, p3, consumer});
    }
    path(a, {s});
    load({s}, 24.0);
    EXPECT_EQ(CheckFlowMonitorPlacement(), c.result) << c.monitor << c.commercial;
    EXPECT_EQ(ReportCount(&gas(), "Fehlender Gasströmungswächter"), c.missing) << c.monitor << c.commercial;
    if (c.missing) {
      EXPECT_TRUE(AnyTextHas(&gas(), "Es ist kein Gasströmungswächter nach der Hauptabsperreinrichtung"));
      EXPECT_EQ(CheckMeterProtection(), 0);
      EXPECT_TRUE(AnyTextHas(&gas(), "Es ist kein Gasströmungswächter vor dem Gaszähler Nr. 5 vorgesehen."));
    }
  }
  settings().gewerblich = 0;
}

// The balancing log of a monitor and flow path: its file name, its lines with the loss and the
// available pressure rounded to pascals; without a folder nothing is written.
TEST_F(GasCalculation, BalancingLogOfAMonitor) {
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("gslog_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const bool enabled = GetLogList().m_loggingEnabled;
  ASSERT_TRUE(WriteGasBalancingLog(CString((folder.string() + "/").c_str()), 3, 2, 1046.6, 2300.0));
  EXPECT_EQ(GetLogList().m_loggingEnabled, enabled);  // put back as it was
  std::ifstream in(folder / "GS Nr3 FL Nr2.log", std::ios::binary);
  ASSERT_TRUE(in.good());
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* line :
       {"///////////////////Anfang GS-Abgleich", "Nr. 3 Str", "weg Nr. 2",
        "Druckverlustbilanz gesamt:", "Druckverlust: 1047\r\nReglerdruck: 2300", "//////////////////Ende GS-Abgleich"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  EXPECT_FALSE(WriteGasBalancingLog(CString(), 3, 2, 1.0, 2.0));
  std::filesystem::remove_all(folder);
}

// The worst-path search after the first path is sized: the losses of the visited sections count in
// every path through them. Feed F (2 m, a valve of 200 Pa), then A (20 m), B (10 m) and C (1 m and
// an apparatus of 150 Pa) to one consumer each; no flow, so no friction, height or zeta; budget
// 300 Pa. The ratio is (300 - apparatus - visited) / free length:
//   nothing visited (the free sections' losses are the sizing's): A 300 / 22 = 13.64, B 300 / 12 =
//   25, C (300 - 150) / 3 = 50: path A is the worst.
//   A's path visited (F and A): B (300 - 200) / 10 = 10, C (300 - 150 - 200) / 1 < 0, so 0: path C.
//   Without F's 200 Pa B would be 30 and C 150, and path B came first.
//   C's path visited as well: B 10.
// The same with a given height on A's path (every path then calculated whole), the height pressure
// switched off so that it adds nothing.
TEST_F(GasCalculation, WorstPathCountsTheVisitedSectionsLoss) {
  settings().zulDp = 300.0;
  const auto pipe = [this](double metres) {
    auto* p = part<vxGasRohr>(2);
    p->setFixedLength(metres);
    return p;
  };
  const int heights = settings().schwereDruck;
  bool whole = false;
  const auto build = [&](vxGasFliessweg*& toA, vxGasFliessweg*& toB, vxGasFliessweg*& toC) {
    gas().clear();
    settings().schwereDruck = whole ? 0 : heights;
    vxGasAnlage* a = installation();
    vxGasTeilstrecke* feed = section({hae(2300), pipe(2.0), part(2, new FixedLossPart(200.0, 0.0))});
    toA = path(a, {feed, section({pipe(20.0), part<vxGasVerbraucher>(1)})});
    toB = path(a, {feed, section({pipe(10.0), part<vxGasVerbraucher>(1)})});
    toC = path(a, {feed, section({pipe(1.0), part(2, new FixedLossPart(0.0, 150.0)), part<vxGasVerbraucher>(1)})});
    if (whole) toA->setGivenHeight(1.0);
  };
  for (const bool wholePaths : {false, true}) {
    whole = wholePaths;
    SCOPED_TRACE(whole ? "paths calculated whole" : "by the sections");
    vxGasFliessweg *toA = nullptr, *toB = nullptr, *toC = nullptr;
    // As the sizing calls it: one memo for every search, the worst path visited after each.
    {
      build(toA, toB, toC);
      const std::shared_ptr<GasWorstPathMemo> memo = NewGasWorstPathMemo();
      double rmin = -1.0;
      EXPECT_EQ(FindWorstFlowPath(rmin, memo.get()), toA);
      EXPECT_NEAR(rmin, 300.0 / 22.0, 1e-9);
      toA->setVisited(true);
      EXPECT_EQ(FindWorstFlowPath(rmin, memo.get()), toC);
      EXPECT_DOUBLE_EQ(rmin, 0.0);
      toC->setVisited(true);
      EXPECT_EQ(FindWorstFlowPath(rmin, memo.get()), toB);
      EXPECT_DOUBLE_EQ(rmin, 10.0);
      toB->setVisited(true);
      EXPECT_EQ(FindWorstFlowPath(rmin, memo.get()), nullptr);
    }
    // A search of its own on the same marks.
    {
      build(toA, toB, toC);
      toA->setVisited(true);
      double rmin = -1.0;
      EXPECT_EQ(FindWorstFlowPath(rmin), toC);
      EXPECT_DOUBLE_EQ(rmin, 0.0);
      toC->setVisited(true);
      EXPECT_EQ(FindWorstFlowPath(rmin), toB);
      EXPECT_DOUBLE_EQ(rmin, 10.0);
    }
  }
  settings().schwereDruck = heights;
}
