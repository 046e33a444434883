// Pipe sizing on small hand-made installations. The pipes take their friction gradient and velocity
// per DN from one table (times a load factor), so each figure below is worked by hand; their sizes
// come from the test copper table (DN 12 not offered for sizing, 15 to 50 offered).
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "NetworkParts.h"
#include "PipeTables.h"
#include "PotableHostFixture.h"
#include "corebase/BetaCode.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/TwRohr.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxZirkAnlage.h"
#include "sizing/PipeSizing.h"
#include "sizing/SizingRun.h"

namespace {

// Friction gradient R (Pa/m) and velocity v (m/s) of a pipe at load 1.
struct PipeLaw {
  int32_t dn;
  double r, v;
};
constexpr PipeLaw kLaw[] = {{12, 3000, 4.0}, {15, 1000, 2.5}, {20, 300, 1.6}, {25, 100, 1.0},
                            {32, 30, 0.6},   {40, 10, 0.4},   {50, 3, 0.25}};

// A pipe whose loss follows the table: friction R(DN) · load · length, velocity v(DN) · load; with
// `friction` at 0 or more that friction instead.
class LawPipe : public TwRohr {
 public:
  LawPipe(double length, double load) : TwRohr(CString()), length(length), load(load) { setTecData(nullptr); }
  int32_t calculate() override {
    m_druckverlust.velocity = m_druckverlust.frictionLoss = 0.0f;
    for (const PipeLaw& law : kLaw)
      if (law.dn == m_dimension.DN) {
        m_druckverlust.velocity = static_cast<float>(law.v * load);
        m_druckverlust.frictionLoss = static_cast<float>(law.r * load * length);
      }
    if (friction >= 0.0) m_druckverlust.frictionLoss = static_cast<float>(friction);
    return 99;
  }
  double getLength() const override { return length; }

  double length, load;
  double friction = -1.0;
};

// A start or end component: a riser inlet answers the link query, a consumer its minimum DN.
class EndPart : public TestPart {
 public:
  using TestPart::TestPart;
  int queryValue(int key, void* value, int) override {
    if (key == 35) return linked ? 1 : 0;
    if (key == 34 && minDn > 0) {
      *static_cast<int32_t*>(value) = minDn;
      return 1;
    }
    return 0;
  }
  void setOutletPressure(double pressure) override { outletPressure = pressure; }
  bool linked = false;
  int32_t minDn = -1;
};

int ReportsWith(const wchar_t* title, int kind = -1) {
  vxReportUtil* reports = GetCurrentNetReports();
  if (!reports) return -1;
  int n = 0;
  for (INT_PTR i = 0; i < reports->GetSize(); ++i)
    if (reports->GetAt(i)->title.Find(title) >= 0 && (kind < 0 || reports->GetAt(i)->kind == kind)) ++n;
  return n;
}

CString ReportText(const wchar_t* title) {
  vxReportUtil* reports = GetCurrentNetReports();
  for (INT_PTR i = 0; reports && i < reports->GetSize(); ++i)
    if (reports->GetAt(i)->title.Find(title) >= 0) return reports->GetAt(i)->text;
  return CString();
}

}  // namespace

class PipeSizingTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    RenewNetContainer();
    settings().networkState = 1;
    settings().calculationStandard = kStdDin1988_300;
    settings().lumpSumSharePercent = 0;
    settings().alwaysSizeFalling = 1;
    settings().minFlowPressureTolerance = 0.0;
    tables = std::make_unique<TestPipeTables>();
    BetaCode::Remove(L"KAPLUX");
  }
  void TearDown() override {
    BetaCode::Remove(L"KAPLUX");
    installation.getFliesswege().RemoveAll();
    installation.getTeilstrecken().RemoveAll();
    paths.clear();
    sections.clear();
    pipes.clear();
    ends.clear();
    consumers.clear();
    tables.reset();
    EmptyDrawingFixture::TearDown();
  }

  // A section of one pipe (length m, load), numbered in order, at the DN, in the stage.
  vxNetTeilstrecke* section(double length, double load, int32_t dn, int stage = 0) {
    pipes.push_back(std::make_unique<LawPipe>(length, load));
    sections.push_back(std::make_unique<vxNetTeilstrecke>());
    vxNetTeilstrecke* s = sections.back().get();
    s->setNumber(static_cast<int32_t>(sections.size()));
    s->addBauteil(pipes.back().get());
    pipes.back()->setOwner(s);
    s->getSectionValues().maxVelocity = 10.0f;
    s->setDruckzone(stage);
    s->assignDn(dn, true);
    s->calculateComponents();
    installation.getTeilstrecken().Add(s);
    return s;
  }
  LawPipe* pipeOf(vxNetTeilstrecke* s) { return static_cast<LawPipe*>(s->getBauteilAt(0)); }
  // A start of the type with the supply pressure (Pa), or an end with the minimum flow pressure.
  EndPart* start(double pressure, int32_t type = BT_HAUSANSCHLUSS) {
    ends.push_back(std::make_unique<EndPart>(type));
    ends.back()->outletPressure = pressure;
    ends.back()->setNumber(static_cast<int32_t>(100 + ends.size()));
    return ends.back().get();
  }
  EndPart* end(double minFlowPressure, int32_t type = BT_VERBRAUCHER) {
    EndPart* e = start(0.0, type);
    e->flowPressure = minFlowPressure;
    return e;
  }
  // A flow path of the sections from the start to the end, with its component list [start, end].
  vxNetFliessweg* path(vxNetBauteil* from, vxNetBauteil* to, std::initializer_list<vxNetTeilstrecke*> items,
                       uint32_t medium = MEDIUM_KALT) {
    paths.push_back(std::make_unique<vxNetFliessweg>());
    vxNetFliessweg* p = paths.back().get();
    p->setStartBauteil(from);
    p->setEndBauteil(to);
    p->getBauteilListe().Add(from);
    p->getBauteilListe().Add(to);
    p->setMedium(medium);
    for (vxNetTeilstrecke* s : items) {
      p->appendTeilstrecke(s);
      s->addFliessweg(p);
    }
    installation.getFliesswege().Add(p);
    return p;
  }
  static double surplus(vxNetFliessweg* p, int stage = 0) {
    p->accumulateSections(false, stage);
    return p->getDruckbilanz().getDruckueberschuss();
  }

  // A run of its own for each step called, as the calculation builds one per installation.
  SizingRun& sizingRun() {
    sizing.emplace(installation);
    return *sizing;
  }

  std::unique_ptr<TestPipeTables> tables;
  vxNetAnlage installation;
  std::optional<SizingRun> sizing;
  std::vector<std::unique_ptr<LawPipe>> pipes;
  std::vector<std::unique_ptr<vxNetTeilstrecke>> sections;
  std::vector<std::unique_ptr<vxNetFliessweg>> paths;
  std::vector<std::unique_ptr<EndPart>> ends;
  std::vector<std::unique_ptr<TwVerbraucher>> consumers;
};

// Available gradient = round(supply − geodetic − apparatus − minimum flow pressure) / length.
// Supply 300000 Pa, minimum flow pressure 100000 Pa: D = 200000 Pa.
//   p1 20 m: 10000 Pa/m; p2 40 m: 5000; p3 40 m: 5000 (equal: p2 stays); p4 visited (would be
//   2000); p5 ends at an end cap; p6 hot, 25 m: 8000; p7 no pressure (D = 0): 0, reported.
TEST_F(PipeSizingTest, MostUnfavourableFlowPath) {
  EndPart* s = start(300000.0);
  vxNetFliessweg* p1 = path(s, end(100000.0), {section(20, 1, 15)});
  vxNetFliessweg* p2 = path(s, end(100000.0), {section(40, 1, 15)});
  vxNetFliessweg* p3 = path(s, end(100000.0), {section(40, 1, 15)});
  vxNetFliessweg* p4 = path(s, end(100000.0), {section(100, 1, 15)});
  vxNetFliessweg* p5 = path(s, end(100000.0, BT_ABSCHLUSS), {section(400, 1, 15)});
  vxNetFliessweg* p6 = path(s, end(100000.0), {section(25, 1, 15)}, MEDIUM_WARM);
  p4->setVisited(true);
  vxNetFliesswegArray candidates;
  for (vxNetFliessweg* p : {p1, p2, p3, p4, p5, p6}) candidates.Add(p);

  vxNetFliessweg* found = nullptr;
  vxNetAnlage::ungFliesswegDaten cold, hot;
  double gradient = DBL_MAX;
  ASSERT_TRUE(FindUnguenstigsterFliessweg(sizingRun(), candidates, found, cold, hot, gradient, true, 0));
  EXPECT_EQ(found, p2);
  EXPECT_DOUBLE_EQ(gradient, 5000.0);
  EXPECT_EQ(cold.fliessweg, p2);
  EXPECT_EQ(cold.stufe, 0);
  EXPECT_EQ(hot.fliessweg, p6);

  // Only a strictly smaller gradient is taken; stage 1 exists on none of them.
  gradient = 5000.0;
  EXPECT_FALSE(FindUnguenstigsterFliessweg(sizingRun(), candidates, found, cold, hot, gradient, false, 0));
  EXPECT_EQ(found, nullptr);
  gradient = DBL_MAX;
  EXPECT_FALSE(FindUnguenstigsterFliessweg(sizingRun(), candidates, found, cold, hot, gradient, false, 1));

  // Without pressure: chosen with gradient 0 and reported once per flow path; a flow path from a
  // linked riser inlet is neither reported nor a cold candidate.
  const wchar_t* kTitle = L"Fehlender Druck zur Dimensionierung";
  vxNetFliessweg* p7 = path(s, end(300000.0), {section(10, 1, 15)});
  EndPart* inlet = start(0.0, BT_STRANGEINGANG);
  inlet->linked = true;
  vxNetFliessweg* p8 = path(inlet, end(100000.0), {section(10, 1, 15)});
  candidates.Add(p7);
  candidates.Add(p8);
  gradient = DBL_MAX;
  ASSERT_TRUE(FindUnguenstigsterFliessweg(sizingRun(), candidates, found, cold, hot, gradient, true, 0));
  EXPECT_EQ(found, p8);  // (0 − 100000) / 10 = −10000 Pa/m
  EXPECT_EQ(cold.fliessweg, p7);
  EXPECT_EQ(ReportsWith(kTitle, 0), 1);
  gradient = DBL_MAX;
  FindUnguenstigsterFliessweg(sizingRun(), candidates, found, cold, hot, gradient, true, 0);
  EXPECT_EQ(ReportsWith(kTitle, 0), 1);  // merged
}

// Two sections of 10 m: A upstream at load 1, B downstream at load 2. The DN a section takes for R
// (first DN with R(DN) ≤ R, or the one before when that lies nearer; the smaller one on a tie):
//   A: R < 65: 32 (300 Pa), < 200: 25 (1000 Pa), < 650: 20 (3000 Pa), else 15 (10000 Pa)
//   B: R < 40: 40 (200 Pa), < 130: 32 (600 Pa), < 400: 25 (2000 Pa), < 1300: 20 (6000 Pa), else 15
// Surplus = D − loss A − loss B, L = 20 m, M = D / 20.
class SinglePathSizingTest : public PipeSizingTest {
 protected:
  void build(double d) {
    a = section(10, 1, 15);
    b = section(10, 2, 15);
    p = path(start(100000.0 + d), end(100000.0), {a, b});
  }
  vxNetTeilstrecke *a = nullptr, *b = nullptr;
  vxNetFliessweg* p = nullptr;
};

TEST_F(SinglePathSizingTest, SupportPointsAndHalving) {
  struct Case {
    const char* what;
    double d;
    int32_t dnA, dnB;
    double surplus;
  };
  const Case cases[] = {
      // M 225: r(112.5) = 4500 − 1000 − 600 = 2900, r(225) = 4500 − 3000 − 2000 = −500: halving
      // up to A's step at 200: A 25, B 25, 4500 − 1000 − 2000 = 1500.
      {"halving between M/2 and M", 4500, 25, 25, 1500},
      // M 250: r(250) = 0, r(500) = 5000 − 3000 − 6000 < 0; the middle 375 gives exactly 0
      // (A 20, B 25) and ends the halving there.
      {"exact zero in the halving", 5000, 20, 25, 0},
      // M 10000: every support point keeps DN 15 (R 1000 and 2000 ≤ R): r5 = r4, sized for 20M.
      {"pressure to spare", 200000, 15, 15, 200000 - 10000 - 20000},
      // M 4: every support point leaves both at DN 50 (R(50) = 3 and 6 above R): 80 − 30 − 60.
      {"not enough pressure", 80, 50, 50, 80 - 30 - 60},
  };
  for (const Case& c : cases) {
    installation.getFliesswege().RemoveAll();
    build(c.d);
    DimensioniereFliesswegBisektion(sizingRun(), p, std::max(c.d / 20.0, 1.0), 0);
    EXPECT_EQ(a->getDimension().DN, c.dnA) << c.what;
    EXPECT_EQ(b->getDimension().DN, c.dnB) << c.what;
    EXPECT_EQ(pipeOf(b)->getDimension().DN, c.dnB) << c.what;
    EXPECT_DOUBLE_EQ(surplus(p), c.surplus) << c.what;
  }
}

// The root search between 0 and 20M ("KAPLUX").
TEST_F(SinglePathSizingTest, RootSearchVariant) {
  struct Case {
    const char* what;
    double d;
    int32_t dnA, dnB;
    double surplus;
  };
  const Case cases[] = {
      // rest(0) = 4500 − 30 − 60 > 0, rest(4500) = 4500 − 10000 − 20000 < 0: the root lies at A's
      // step (200): A 25, B 25.
      {"opposite signs", 4500, 25, 25, 1500},
      // Middles 2500, 1250, 625 negative; 312.5: A 20 (3000) + B 25 (2000) = 5000: exactly 0, an
      // exact root: success, sized there.
      {"exact root", 5000, 20, 25, 0},
      // rest(0) = 199910, rest(200000) = 170000: both positive, 20M kept (its surplus is smaller).
      {"both positive", 200000, 15, 15, 170000},
      // rest(0) = 90 − 90 = 0: sized for 0.
      {"zero at 0", 90, 50, 50, 0},
      // Both negative: the search between 0 and M/2 ends at the largest DN.
      {"both negative", 80, 50, 50, -10},
  };
  for (const Case& c : cases) {
    installation.getFliesswege().RemoveAll();
    build(c.d);
    DimensioniereFliesswegNullstelle(sizingRun(), p, std::max(c.d / 20.0, 1.0), 0);
    EXPECT_EQ(a->getDimension().DN, c.dnA) << c.what;
    EXPECT_EQ(b->getDimension().DN, c.dnB) << c.what;
    EXPECT_DOUBLE_EQ(surplus(p), c.surplus) << c.what;
  }
}

TEST_F(PipeSizingTest, BisectionTolerance) {
  EXPECT_DOUBLE_EQ(GetBisektionToleranz(0.0, 0.1), 0.005);  // 0.1 / 20
  EXPECT_DOUBLE_EQ(GetBisektionToleranz(0.0, 0.2), 0.01);   // 0.2 / 20 = 0.01 is not below
  EXPECT_DOUBLE_EQ(GetBisektionToleranz(0.0, 4500.0), 0.01);
  EXPECT_DOUBLE_EQ(GetBisektionToleranz(1.0, 1.0), 0.01);
  EXPECT_DOUBLE_EQ(GetBisektionToleranz(2.0, 1.0), 0.01);
}

// A house with a trunk T (10 m, load 2) feeding X (10 m, load 1) and Y (5 m, load 1); both ends
// need 100000 Pa of 104500 Pa. Gradients: T–X 4500/20 = 225 (most unfavourable), T–Y 4500/15 = 300.
// T–X as above with T following B's and X A's rule: T 25 (2000 Pa), X 25 (1000 Pa), surplus 1500.
// T–Y: T visited, Y bounded by T's DN 25: r(150) = 4500 − 2000 − 500 (Y 25) = 2000,
// r(300) = r(600) = 4500 − 2000 − 1500 (Y 20) = 1000, r(6000) = 4500 − 2000 − 5000 < 0: halving
// up to Y's step at 650: Y 20, surplus 1000.
TEST_F(PipeSizingTest, InstallationByRValue) {
  EndPart* house = start(104500.0);
  installation.setStartBauteil(house);
  vxNetTeilstrecke* t = section(10, 2, 15);
  vxNetTeilstrecke* x = section(10, 1, 15);
  vxNetTeilstrecke* y = section(5, 1, 15);
  vxNetFliessweg* tx = path(house, end(100000.0), {t, x});
  vxNetFliessweg* ty = path(house, end(100000.0), {t, y});
  // Twice by halving, then by the root search, which finds the same steps here (no combination of
  // the losses makes 4500 Pa exactly).
  for (int run = 0; run < 3; ++run) {
    if (run == 2) BetaCode::Add(L"KAPLUX");
    installation.getCalculationSummary().unguenstigste.RemoveAll();
    for (vxNetTeilstrecke* s : {t, x, y}) s->assignDn(15, true);
    rodevuzeDimensionierungRwert(sizingRun());
    EXPECT_EQ(t->getDimension().DN, 25) << run;
    EXPECT_EQ(x->getDimension().DN, 25) << run;
    EXPECT_EQ(y->getDimension().DN, 20) << run;
    EXPECT_DOUBLE_EQ(surplus(tx), 1500.0) << run;
    EXPECT_DOUBLE_EQ(surplus(ty), 1000.0) << run;
    ASSERT_EQ(installation.getCalculationSummary().unguenstigste.GetSize(), 1) << run;
    EXPECT_EQ(installation.getCalculationSummary().unguenstigste[0].fliessweg, tx);
    EXPECT_EQ(installation.getCalculationSummary().unguenstigste[0].stufe, 0);
    for (vxNetTeilstrecke* s : {t, x, y}) EXPECT_FALSE(s->isSectionVisited());
    EXPECT_FALSE(tx->isVisited());
  }
  // A DN fixed by the user stays.
  x->setDimension(40, true);
  rodevuzeDimensionierungRwert(sizingRun());
  EXPECT_EQ(x->getDimension().DN, 40);
  EXPECT_TRUE(x->getDimension().set);
}

// A flow path without pressure at the low gradient releases its last visited section and then,
// still short, the one upstream of it; both are sized again. Supply 4500 Pa over the minimum flow
// pressure. p1 = t, v, x (10 m each, load 1; M 150) comes first: every support point and the
// halving keep DN 25 (R < 200), surplus 4500 − 3 · 1000 = 1500; t and v stay visited.
// p2 = t, v, y (y 1 m at load 1200: DN 50 loses 3 · 1200 = 3600 Pa, no DN keeps R ≤ M/2):
//   at 0.01 Pa/m: 4500 − 1000 − 1000 − 3600 = −1100; v released (DN 50, 30 Pa): −130;
//   t released too (DN 50): 4500 − 30 − 30 − 3600 = 840.
// The halving between 0.01 and M/2 then settles at t's and v's step at 65 Pa/m: DN 32 (300 Pa
// each), surplus 4500 − 600 − 3600 = 300; x stays at 25.
TEST_F(PipeSizingTest, ReleasedNeighbourIsSizedAgain) {
  EndPart* house = start(104500.0);
  installation.setStartBauteil(house);
  vxNetTeilstrecke* t = section(10, 1, 15);
  vxNetTeilstrecke* v = section(10, 1, 15);
  vxNetTeilstrecke* x = section(10, 1, 15);
  vxNetTeilstrecke* y = section(1, 1200, 15);
  y->getSectionValues().maxVelocity = 1000.0f;
  vxNetFliessweg* p1 = path(house, end(100000.0), {t, v, x});
  vxNetFliessweg* p2 = path(house, end(100000.0), {t, v, y});
  rodevuzeDimensionierungRwert(sizingRun());
  EXPECT_EQ(t->getDimension().DN, 32);
  EXPECT_EQ(v->getDimension().DN, 32);
  EXPECT_EQ(x->getDimension().DN, 25);
  EXPECT_EQ(y->getDimension().DN, 50);
  EXPECT_DOUBLE_EQ(surplus(p2), 300.0);
  EXPECT_DOUBLE_EQ(surplus(p1), 4500.0 - 300 - 300 - 1000);
}

// One run serves the steps in turn, as the calculation hands it down: what the R-value sizing kept of
// a flow path (its sizes, balance and points) does not reach into the next pass. The network of
// ReleasedNeighbourIsSizedAgain, sized twice from DN 15 by one run, takes its hand values both
// times; afterwards no flow path is short: nothing to enlarge, nothing below its minimum flow pressure.
TEST_F(PipeSizingTest, OneRunServesTheStepsInTurn) {
  EndPart* house = start(104500.0);
  installation.setStartBauteil(house);
  vxNetTeilstrecke* t = section(10, 1, 15);
  vxNetTeilstrecke* v = section(10, 1, 15);
  vxNetTeilstrecke* x = section(10, 1, 15);
  vxNetTeilstrecke* y = section(1, 1200, 15);
  y->getSectionValues().maxVelocity = 1000.0f;
  vxNetFliessweg* p1 = path(house, end(100000.0), {t, v, x});
  vxNetFliessweg* p2 = path(house, end(100000.0), {t, v, y});
  SizingRun& run = sizingRun();
  for (int pass = 0; pass < 2; ++pass) {
    for (vxNetTeilstrecke* s : {t, v, x, y}) s->assignDn(15, true);
    installation.getCalculationSummary().unguenstigste.RemoveAll();
    rodevuzeDimensionierungRwert(run);
    EXPECT_EQ(t->getDimension().DN, 32) << pass;
    EXPECT_EQ(v->getDimension().DN, 32) << pass;
    EXPECT_EQ(x->getDimension().DN, 25) << pass;
    EXPECT_EQ(y->getDimension().DN, 50) << pass;
    EXPECT_DOUBLE_EQ(surplus(p2), 300.0) << pass;
    EXPECT_DOUBLE_EQ(surplus(p1), 4500.0 - 300 - 300 - 1000) << pass;
  }
  EXPECT_FALSE(ResizeForNegativeRestPressure(run));
  EXPECT_TRUE(CheckMindestfliessdruck(run));
  EXPECT_EQ(ReportsWith(L"Unterschreitung des Mindestfließdrucks"), 0);
  EXPECT_EQ(y->getDimension().DN, 50);
}

// Below 1 Pa/m the flow path is sized for M = 1, not for its own gradient: without pressure
// (D = −1000 Pa) it is reported and sized large, not left at the smallest DN by velocity alone.
TEST_F(PipeSizingTest, GradientBelowOnePaPerMetre) {
  EndPart* house = start(99000.0);
  installation.setStartBauteil(house);
  vxNetTeilstrecke* s = section(10, 1, 15);
  path(house, end(100000.0), {s});
  rodevuzeDimensionierungRwert(sizingRun());
  EXPECT_EQ(s->getDimension().DN, 50);
  EXPECT_EQ(ReportsWith(L"Fehlender Druck zur Dimensionierung", 0), 1);
}

// The final pass's enlargement: the first section from the end that is smaller than its upstream
// neighbour takes the next DN offered for sizing; one section per call.
TEST_F(PipeSizingTest, EnlargeNarrowing) {
  struct Case {
    const char* what;
    int32_t up, down;
    bool fixed;
    bool withoutDn50;
    int stage;
    bool result;
    int32_t after;
  };
  const Case cases[] = {
      {"next size", 25, 20, false, false, 0, true, 25},
      {"one step from 15", 25, 15, false, false, 0, true, 20},
      {"no larger size offered", 50, 40, false, true, 0, false, 40},
      {"not smaller than upstream", 25, 25, false, false, 0, false, 25},
      {"fixed", 25, 20, true, false, 0, false, 20},
      {"other stage", 25, 20, false, false, 1, false, 20},
      {"all stages", 25, 20, false, false, -1, true, 25},
  };
  for (const Case& c : cases) {
    vxNetTeilstrecke* u = section(10, 1, c.up);
    vxNetTeilstrecke* s = section(10, 1, c.down);
    if (c.fixed) s->setDimension(c.down, true);
    SDim* dn50 = tables->table().GetFirst();
    while (dn50->DN != 50) dn50 = dn50->next;
    if (c.withoutDn50) dn50->flags &= ~0x2u;
    vxNetFliessweg* p = path(start(0.0), end(0.0), {u, s});
    EXPECT_EQ(dimensioniereBearbFliessweg(p, c.stage), c.result) << c.what;
    EXPECT_EQ(s->getDimension().DN, c.after) << c.what;
    EXPECT_EQ(u->getDimension().DN, c.up) << c.what;
    dn50->flags |= 0x2u;
  }
  // Two narrowings: only the last one per call; the first section has no upstream neighbour.
  vxNetTeilstrecke* s0 = section(10, 1, 15);
  vxNetTeilstrecke* s1 = section(10, 1, 25);
  vxNetTeilstrecke* s2 = section(10, 1, 20);
  vxNetTeilstrecke* s3 = section(10, 1, 15);
  vxNetFliessweg* p = path(start(0.0), end(0.0), {s0, s1, s2, s3});
  EXPECT_TRUE(dimensioniereBearbFliessweg(p, 0));
  EXPECT_EQ(s3->getDimension().DN, 20);
  EXPECT_EQ(s2->getDimension().DN, 20);
  EXPECT_TRUE(dimensioniereBearbFliessweg(p, 0));
  EXPECT_EQ(s2->getDimension().DN, 25);
  EXPECT_EQ(s3->getDimension().DN, 20);
  EXPECT_TRUE(dimensioniereBearbFliessweg(p, 0));
  EXPECT_EQ(s3->getDimension().DN, 25);
  EXPECT_FALSE(dimensioniereBearbFliessweg(p, 0));
  EXPECT_EQ(s0->getDimension().DN, 15);
}

// The upper DN from upstream: the first visited section's DN, or with falling dimensions a fixed
// section met before it.
TEST_F(PipeSizingTest, UpperDnFromUpstream) {
  vxNetTeilstrecke* v = section(10, 1, 32);
  vxNetTeilstrecke* f = section(10, 1, 25);
  vxNetTeilstrecke* x = section(10, 1, 15);
  v->setVisited(true);
  f->setDimension(25, true);
  vxNetTeilstreckeArray chain;
  for (vxNetTeilstrecke* s : {v, f, x}) chain.Add(s);
  struct Case {
    int falling;
    INT_PTR index;
    int32_t upper;
  };
  for (const Case& c : {Case{1, 2, 25}, Case{0, 2, 32}, Case{1, 0, 32}}) {
    settings().alwaysSizeFalling = c.falling;
    EXPECT_EQ(GetObergrenzeNennweite(vxNetFliesswegSections(chain), c.index), c.upper) << c.falling << " " << c.index;
  }
  v->setVisited(false);
  settings().alwaysSizeFalling = 0;
  EXPECT_EQ(GetObergrenzeNennweite(vxNetFliesswegSections(chain), 2), -1);
}

// Falling dimensions along [U, S]: U rises to the largest DN downstream; a DN the table lacks
// steps to the next one offered; two fixed sections rising against the flow are warned about.
TEST_F(PipeSizingTest, FallingDimensions) {
  const wchar_t* kTitle = L"Nichteinhaltung von fallender Dimensionierung";
  struct Case {
    const char* what;
    int32_t up, down;
    bool upFixed, downFixed, ring;
    bool changed;
    int32_t upAfter;
    int level10, level4;
  };
  const Case cases[] = {
      {"raised", 20, 25, false, false, false, true, 25, 0, 0},
      {"both fixed: warned", 20, 25, true, true, false, false, 20, 1, 0},
      {"DN 18 lacking: the next offered", 15, 18, false, true, false, true, 20, 0, 0},
      {"DN 65 lacking, none larger: warned", 15, 65, false, true, false, false, 15, 0, 1},
      {"ring section untouched", 20, 25, false, false, true, false, 20, 0, 0},
  };
  for (const Case& c : cases) {
    vxReportUtil* reports = GetCurrentNetReports();
    ASSERT_NE(reports, nullptr);
    reports->removeReports(nullptr);
    vxNetTeilstrecke* u = section(10, 1, c.upFixed ? 15 : c.up);
    vxNetTeilstrecke* s = section(10, 1, 15);
    if (c.upFixed) u->setDimension(c.up, false);
    if (c.downFixed)
      s->setDimension(c.down, false);
    else
      s->assignDn(c.down, true);
    u->setRingFlag(c.ring ? 1 : 0);
    vxNetFliessweg* p = path(start(0.0), end(0.0), {u, s});
    EXPECT_EQ(CheckFallendeDimensionierung(sizingRun(), p), c.changed) << c.what;
    EXPECT_EQ(u->getDimension().DN, c.upAfter) << c.what;
    EXPECT_EQ(pipeOf(u)->getDimension().DN, c.upAfter) << c.what;
    EXPECT_EQ(ReportsWith(kTitle, 1), c.level10 + c.level4) << c.what;
    if (c.level10) {
      CString expected;
      expected.Format(L"Folgeteilstrecke Nr. %d in Fließrichtung", static_cast<int>(s->getNumber()));
      EXPECT_GE(ReportText(kTitle).Find(expected), 0) << ReportText(kTitle).GetString();
    }
    if (c.level4) {
      CString expected;
      expected.Format(L"- Fehler zwischen Teilstrecke Nr. %d und Teilstrecke Nr. %d.", static_cast<int>(u->getNumber()),
                      static_cast<int>(s->getNumber()));
      EXPECT_GE(ReportText(kTitle).Find(expected), 0) << ReportText(kTitle).GetString();
    }
  }

  // The largest DN carries up a chain; with the rule off the installation's pass does nothing.
  vxNetTeilstrecke* a = section(10, 1, 15);
  vxNetTeilstrecke* b = section(10, 1, 20);
  vxNetTeilstrecke* c = section(10, 1, 25);
  installation.getFliesswege().RemoveAll();
  path(start(0.0), end(0.0), {a, b, c});
  settings().alwaysSizeFalling = 0;
  rodevuzeDimensioniereFallend(sizingRun());
  EXPECT_EQ(a->getDimension().DN, 15);
  settings().alwaysSizeFalling = 1;
  rodevuzeDimensioniereFallend(sizingRun());
  EXPECT_EQ(a->getDimension().DN, 25);
  EXPECT_EQ(b->getDimension().DN, 25);
}

// Sizing by velocity: S (load 2, limit 2 m/s) runs 5.0 m/s at DN 15 and 3.2 at DN 20, 2.0 at DN 25:
// DN 25. M asks DN 32 for the consumer behind it. With falling dimensions T, upstream of both,
// rises to the larger of them (32); without, it keeps DN 15.
// The riser inlet of a linked flow path gets what its path needs: R 15 at load 1, 10 m: 10000 Pa
// friction + 100000 Pa minimum flow pressure = 110000 Pa.
TEST_F(PipeSizingTest, SizingByVelocity) {
  for (int falling : {1, 0}) {
    installation.getFliesswege().RemoveAll();
    installation.getTeilstrecken().RemoveAll();
    settings().alwaysSizeFalling = falling;
    vxNetTeilstrecke* t = section(10, 1, 15);
    vxNetTeilstrecke* s = section(10, 2, 15);
    s->getSectionValues().maxVelocity = 2.0f;
    vxNetTeilstrecke* m = section(10, 1, 15);
    EndPart* consumer = end(0.0);
    consumer->minDn = 32;
    sections.push_back(std::make_unique<vxNetTeilstrecke>());
    sections.back()->addBauteil(consumer);
    m->addNachfolger(sections.back().get());
    EndPart* house = start(500000.0);
    path(house, end(100000.0), {t, s});
    path(house, end(100000.0), {t, m});
    EndPart* inlet = start(0.0, BT_STRANGEINGANG);
    inlet->linked = true;
    vxNetTeilstrecke* r = section(10, 1, 15);
    path(inlet, end(100000.0), {r});

    rodevuzeDimensionierungWmax(sizingRun());
    EXPECT_EQ(s->getDimension().DN, 25) << falling;
    EXPECT_EQ(m->getDimension().DN, 32) << falling;
    EXPECT_EQ(t->getDimension().DN, falling ? 32 : 15) << falling;
    EXPECT_EQ(r->getDimension().DN, 15) << falling;
    EXPECT_DOUBLE_EQ(inlet->outletPressure, 110000.0) << falling;
  }
}

// Flushing devices: the sections behind the branch point grow to its DN (25 at most); the
// flushing flow follows the smallest of them: ≤ 12: 0.2 l/s, ≤ 15: 0.3, ≤ 20: 0.4, above 0.5.
TEST_F(PipeSizingTest, FlushingDevices) {
  struct Case {
    const char* what;
    int32_t branch;
    bool branchFixed, firstFixed;
    uint32_t medium;
    int kind;
    int32_t first, second;
    double cold, hot;  // l/s
    bool firstCirculated;
  };
  const Case cases[] = {
      {"behind DN 32", 32, false, false, MEDIUM_KALT, 3, 25, 25, 0.5, 0.0, false},
      {"behind DN 20", 20, false, false, MEDIUM_KALT, 3, 20, 20, 0.4, 0.0, false},
      {"behind DN 15", 15, false, false, MEDIUM_KALT, 3, 15, 15, 0.3, 0.0, false},
      {"behind a fixed DN 12: the smallest behind it", 12, true, false, MEDIUM_KALT, 3, 15, 15, 0.3, 0.0, false},
      {"hot-water flow path", 50, false, false, MEDIUM_WARM, 3, 25, 25, 0.0, 0.5, false},
      {"a fixed section behind stays", 32, false, true, MEDIUM_KALT, 3, 15, 25, 0.3, 0.0, false},
      {"no flushing device", 32, false, false, MEDIUM_KALT, 2, 15, 15, 0.0, 0.0, false},
      // The supply section before the consumer is kept warm by a circulation: it is the branch point
      // (DN 15, so 0.3 l/s), though it does not branch.
      {"behind a circulated supply section", 32, false, false, MEDIUM_WARM, 3, 15, 15, 0.0, 0.3, true},
  };
  for (const Case& c : cases) {
    installation.getFliesswege().RemoveAll();
    vxNetTeilstrecke* branch = section(10, 1, 15);
    if (c.branchFixed)
      branch->setDimension(c.branch, false);
    else
      branch->assignDn(c.branch, true);
    vxNetTeilstrecke* first = section(10, 1, 15);
    if (c.firstFixed) first->setDimension(15, true);
    vxNetTeilstrecke* second = section(10, 1, 15);
    branch->addNachfolger(first);
    branch->addNachfolger(section(10, 1, 15));
    first->addNachfolger(second);
    consumers.push_back(std::make_unique<TwVerbraucher>(CString()));
    TwVerbraucher* consumer = consumers.back().get();
    consumer->spuelart = c.kind;
    path(start(0.0), consumer, {branch, first, second}, c.medium);
    vxZirkAnlage circulation;
    installation.getZirkAnlagen().RemoveAll();
    if (c.firstCirculated) {
      circulation.getEntnahmeTeilstrecken().Add(first);
      installation.getZirkAnlagen().Add(&circulation);
    }
    EXPECT_EQ(dimensioniereSpuelEinrichtungen(&installation), c.kind == 3) << c.what;
    installation.getZirkAnlagen().RemoveAll();
    EXPECT_EQ(first->getDimension().DN, c.first) << c.what;
    EXPECT_EQ(second->getDimension().DN, c.second) << c.what;
    EXPECT_NEAR(consumer->spueldurchflussKalt, c.cold * 0.001, 1e-9) << c.what;
    EXPECT_NEAR(consumer->spueldurchflussWarm, c.hot * 0.001, 1e-9) << c.what;
  }
}

// Remaining pressure = 300000 − friction − 100000 Pa, rounded to whole Pa, against −TW_PMINTOL.
// Floats: 200000.4 is 200000.40625 (rest −0.41 → 0), 200000.6 is 200000.59375 (rest −0.59 → −1).
TEST_F(PipeSizingTest, MinimumFlowPressure) {
  const wchar_t* kTitle = L"Unterschreitung des Mindestfließdrucks";
  struct Case {
    double tolerance, friction;
    bool reported;
  };
  const Case cases[] = {
      {0.0, 200000.4, false}, {0.0, 200000.6, true}, {100.0, 200050.0, false}, {100.0, 200150.0, true}};
  for (const Case& c : cases) {
    installation.getFliesswege().RemoveAll();
    GetCurrentNetReports()->removeReports(nullptr);
    settings().minFlowPressureTolerance = c.tolerance;
    vxNetTeilstrecke* s = section(10, 1, 15);
    pipeOf(s)->friction = c.friction;
    s->calculateComponents();
    EndPart* house = start(300000.0);
    EndPart* tap = end(100000.0);
    path(house, tap, {s});
    path(house, tap, {s});  // the same start and end: reported once
    const int before = ReportsWith(kTitle, 0);
    EXPECT_TRUE(CheckMindestfliessdruck(sizingRun()));
    EXPECT_EQ(ReportsWith(kTitle, 0) - before, c.reported ? 1 : 0) << c.friction;
    if (c.reported) {
      CString expected;
      expected.Format(L"am Bauteil Nr.%d wird um", static_cast<int>(tap->getNumber()));
      EXPECT_GE(ReportText(kTitle).Find(expected), 0) << ReportText(kTitle).GetString();
    }
  }

  // The flow paths from linked riser inlets with the smallest remaining pressure, cold and hot.
  installation.getFliesswege().RemoveAll();
  installation.getCalculationSummary().unguenstigste.RemoveAll();
  EndPart* inlet = start(300000.0, BT_STRANGEINGANG);
  inlet->linked = true;
  vxNetFliessweg* coldHigh = path(inlet, end(100000.0), {section(10, 1, 25)});  // rest 199000
  vxNetFliessweg* coldLow = path(inlet, end(100000.0), {section(10, 1, 20)});   // rest 197000
  vxNetFliessweg* hot = path(inlet, end(100000.0), {section(10, 1, 15)}, MEDIUM_WARM);
  path(start(300000.0), end(100000.0), {section(10, 1, 15)});  // not from a linked inlet
  ASSERT_NE(coldHigh, nullptr);
  CheckMindestfliessdruck(sizingRun());
  const auto& found = installation.getCalculationSummary().unguenstigste;
  ASSERT_EQ(found.GetSize(), 2);
  EXPECT_EQ(found[0].fliessweg, coldLow);
  EXPECT_EQ(found[1].fliessweg, hot);
  EXPECT_EQ(found[1].stufe, 0);
}

// Negative remaining pressure: 200000 − 100000 − 300 (U, DN 32) − S. S at load 10, DN 15:
// 100000 Pa, rest −300; enlarged to DN 20: 30000 Pa, rest 69700.
TEST_F(PipeSizingTest, NegativeRemainingPressure) {
  struct Case {
    const char* what;
    double load;
    bool fixed, linked;
    bool negative;
    int32_t after;
    double rest;
  };
  const Case cases[] = {
      {"enlarged once", 10, false, false, true, 20, 69700},
      {"fixed: stays short", 10, true, false, true, 15, -300},
      {"positive: untouched", 1, false, false, false, 15, 89700},
      {"from a linked riser inlet: skipped", 10, false, true, false, 15, -300},
  };
  for (const Case& c : cases) {
    installation.getFliesswege().RemoveAll();
    vxNetTeilstrecke* u = section(10, 1, 32);
    vxNetTeilstrecke* s = section(10, c.load, 15);
    if (c.fixed) s->setDimension(15, true);
    EndPart* from = start(200000.0, c.linked ? BT_STRANGEINGANG : BT_HAUSANSCHLUSS);
    from->linked = c.linked;
    vxNetFliessweg* p = path(from, end(100000.0), {u, s});
    EXPECT_EQ(ResizeForNegativeRestPressure(sizingRun()), c.negative) << c.what;
    EXPECT_EQ(s->getDimension().DN, c.after) << c.what;
    p->accumulateSections(false, -1);
    EXPECT_DOUBLE_EQ(p->getDruckbilanz().getRestdruck(), c.rest) << c.what;
  }
}

// Two flow paths share A (10 m, DN 50: 30 Pa) and U (100 m, DN 15: 100000 Pa); P1 ends in S, P2 in
// T (1 m, DN 15 each: 1000 Pa). Available 200000 − 100000 = 100000 Pa: both short by 1030 Pa. P1 is
// taken first: S is not narrower than U, U is narrower than A and grows to DN 20 (30000 Pa): rest
// 100000 − 30 − 30000 − 1000 = 68970 for both. P2 then passes a section that was enlarged: its
// balance is taken again and T stays (a balance held from before would enlarge T to DN 20). The
// same with the balances held from a full calculation or taken anew.
TEST_F(PipeSizingTest, NegativeRestRetakesBalancesThroughEnlargedSections) {
  for (const bool held : {false, true}) {
    installation.getFliesswege().RemoveAll();
    installation.getTeilstrecken().RemoveAll();
    vxNetTeilstrecke* a = section(10, 1, 50);
    vxNetTeilstrecke* u = section(100, 1, 15);
    vxNetTeilstrecke* s = section(1, 1, 15);
    vxNetTeilstrecke* t = section(1, 1, 15);
    EndPart* from = start(200000.0);
    vxNetFliessweg* p1 = path(from, end(100000.0), {a, u, s});
    vxNetFliessweg* p2 = path(from, end(100000.0), {a, u, t});
    installation.calculateSections();
    ASSERT_DOUBLE_EQ(p2->getDruckbilanz().getRestdruck(), -1030.0);
    EXPECT_TRUE(ResizeForNegativeRestPressure(sizingRun(), held)) << held;
    EXPECT_EQ(u->getDimension().DN, 20) << held;
    EXPECT_EQ(s->getDimension().DN, 15) << held;
    EXPECT_EQ(t->getDimension().DN, 15) << held;
    for (vxNetFliessweg* p : {p1, p2}) {
      p->accumulateSections(false, -1);
      EXPECT_DOUBLE_EQ(p->getDruckbilanz().getRestdruck(), 68970.0) << held;
    }
  }
}

// A flow path short of pressure with nothing to enlarge (no section narrower than the one before
// it), its balance held: its sections' height corrections end as its walk sets them (0 where no
// flow path with a given height ends), whatever another walk left on them.
TEST_F(PipeSizingTest, NegativeRestLeavesHeightCorrectionsAsTheWalkSetsThem) {
  vxNetTeilstrecke* a = section(10, 1, 15);
  vxNetTeilstrecke* b = section(100, 1, 15);
  vxNetFliessweg* p = path(start(200000.0), end(100000.0), {a, b});
  installation.calculateSections();
  ASSERT_LT(p->getDruckbilanz().getRestdruck(), 0.0);
  for (const double left : {0.0, 0.5}) {
    b->setHoehenkorrektur(left);
    EXPECT_TRUE(ResizeForNegativeRestPressure(sizingRun(), true)) << left;
    EXPECT_EQ(b->getDimension().DN, 15) << left;
    EXPECT_EQ(b->getHoehenkorrektur(), 0.0) << left;
  }
}

// Two pressure stages split at a pressure reducer P (set to 104500 Pa, needing 150000 Pa at its
// inlet). Stage 1, B (20 m, load 1) to an end needing 100000 Pa: D = 4500, M = 225; below 200 Pa/m
// DN 25 (2000 Pa, surplus 2500), from 200 DN 20 (6000 Pa, −1500): DN 25. Stage 0, A (10 m) from
// 300000 Pa to P's 150000 Pa: M = 15000, every support point DN 15 (10000 Pa), sized for 20M.
TEST_F(PipeSizingTest, PressureStages) {
  EndPart* house = start(300000.0);
  installation.setStartBauteil(house);
  EndPart* reducer = start(104500.0, BT_DRUCKMINDERER);
  reducer->flowPressure = 150000.0;
  vxNetTeilstrecke* a = section(10, 1, 15, 0);
  a->addBauteil(reducer);
  vxNetTeilstrecke* b = section(20, 1, 15, 1);
  vxNetFliessweg* staged = path(house, end(100000.0), {a, b});
  staged->getBauteilListe().InsertAt(1, reducer);
  staged->setTeilbilanzCount(1);
  vxNetFliessweg* plain = path(house, end(100000.0), {section(10, 1, 15)});

  EXPECT_EQ(GetDruckstufenBauteil(staged, 0), house);
  EXPECT_EQ(GetDruckstufenBauteil(staged, 1), reducer);
  EXPECT_EQ(GetDruckstufenBauteil(staged, 2), nullptr);
  vxNetFliesswegArray found;
  EXPECT_TRUE(CollectFliesswegeAbBauteil(&installation, reducer, found));
  ASSERT_EQ(found.GetSize(), 1);
  EXPECT_EQ(found[0], staged);
  EXPECT_TRUE(CollectFliesswegeAbBauteil(&installation, house, found));
  EXPECT_EQ(found.GetSize(), 2);
  EXPECT_FALSE(CollectFliesswegeAbBauteil(&installation, start(0.0), found));

  rodevuzeDimensionierungRwert(sizingRun());
  EXPECT_EQ(b->getDimension().DN, 25);
  EXPECT_EQ(a->getDimension().DN, 15);
  EXPECT_DOUBLE_EQ(surplus(staged, 1), 2500.0);
  EXPECT_DOUBLE_EQ(surplus(staged, 0), 300000.0 - 10000.0 - 150000.0);
  ASSERT_NE(plain, nullptr);
}

// The check leaves each flow path with the balance of the whole path, whatever stage it judged
// last. Sections of R 1000 Pa/m (DN 15, load 1): 10 m give 10000 Pa, 20 m 20000 Pa. From 300000 Pa
// to an end needing 100000 Pa:
//   plain, one section of 10 m in stage 0:           300000 - 10000 - 100000         = 190000
//   two stages at a reducer (104500 Pa), 10 + 20 m: 300000 - 10000 - 20000 - 100000 = 170000
//   no stage of its own, 10 + 10 m, the second in stage 1 (stage 0 alone would give 190000):
//                                                    300000 - 10000 - 10000 - 100000 = 180000
TEST_F(PipeSizingTest, MinimumFlowPressureCheckLeavesTheWholePathBalance) {
  EndPart* house = start(300000.0);
  vxNetFliessweg* plain = path(house, end(100000.0), {section(10, 1, 15)});
  EndPart* reducer = start(104500.0, BT_DRUCKMINDERER);
  reducer->flowPressure = 150000.0;
  vxNetTeilstrecke* a = section(10, 1, 15, 0);
  a->addBauteil(reducer);
  vxNetFliessweg* staged = path(house, end(100000.0), {a, section(20, 1, 15, 1)});
  staged->getBauteilListe().InsertAt(1, reducer);
  staged->setTeilbilanzCount(1);
  vxNetFliessweg* mixed = path(house, end(100000.0), {section(10, 1, 15, 0), section(10, 1, 15, 1)});
  const struct {
    const char* what;
    vxNetFliessweg* path;
    float rest, length;
  } cases[] = {
      {"plain", plain, 190000.0f, 10.0f},
      {"two stages", staged, 170000.0f, 30.0f},
      {"a section of another stage", mixed, 180000.0f, 20.0f},
  };
  for (const auto& c : cases) c.path->accumulateSections(false, 0);  // a stage's balance before
  EXPECT_TRUE(CheckMindestfliessdruck(sizingRun()));
  for (const auto& c : cases) {
    EXPECT_EQ(c.path->getDruckbilanz().getRestdruck(), c.rest) << c.what;
    EXPECT_EQ(c.path->getSummedLength(), c.length) << c.what;
  }
  // Stage 1 of the staged path: 104500 - 20000 - 100000 = -15500 Pa, reported at its end.
  EXPECT_EQ(ReportsWith(L"Unterschreitung des Mindestfließdrucks", 0), 1);
}

// The installation's pass of falling dimensions skips the walk above a branching section that an
// earlier flow path walked quietly with no smaller DN; it leaves the sizes and reports that each
// flow path's own walk leaves. A trunk t and a branching section b, from which x, y and z go off;
// the flow paths t-b-x, t-b-y, t-b-z in that order. A tail above DN 50 is fixed at that size.
TEST_F(PipeSizingTest, FallingDimensionsPassWalksAsPathByPath) {
  const wchar_t* kTitle = L"Nichteinhaltung von fallender Dimensionierung";
  const struct {
    const char* what;
    int32_t t, b, x, y, z;
    bool fixedTrunk, fixedBranch;
  } cases[] = {
      {"falling already: the later walks stop at b", 25, 20, 20, 15, 15, false, false},
      {"a later tail larger: b and t raised", 25, 20, 15, 25, 20, false, false},
      {"raised by the first, the later walks see it", 15, 15, 20, 15, 20, false, false},
      {"b fixed, a later tail larger: t raised past b", 20, 20, 15, 25, 15, false, true},
      {"fixed and narrowing above b: each walk warns", 15, 20, 15, 15, 15, true, true},
      {"a tail of DN 65, none larger offered: warned", 20, 20, 15, 65, 15, false, false},
  };
  for (const auto& c : cases) {
    const auto run = [&](bool pass) {
      installation.getFliesswege().RemoveAll();
      installation.getTeilstrecken().RemoveAll();
      GetCurrentNetReports()->removeReports(nullptr);
      vxNetTeilstrecke* t = section(10, 1, c.t);
      vxNetTeilstrecke* b = section(10, 1, c.b);
      if (c.fixedTrunk) t->setDimension(c.t, false);
      if (c.fixedBranch) b->setDimension(c.b, false);
      std::vector<vxNetTeilstrecke*> all = {t, b};
      EndPart* house = start(300000.0);
      for (int32_t dn : {c.x, c.y, c.z}) {
        vxNetTeilstrecke* tail = section(10, 1, 15);
        if (dn > 50)
          tail->setDimension(dn, false);
        else
          tail->assignDn(dn, true);
        b->addNachfolger(tail);
        path(house, end(100000.0), {t, b, tail});
        all.push_back(tail);
      }
      for (size_t i = 0; i < all.size(); ++i) all[i]->setNumber(static_cast<int32_t>(i + 1));  // named in warnings
      if (pass) {
        rodevuzeDimensioniereFallend(sizingRun());
      } else {
        for (INT_PTR i = 0; i < installation.getFliesswege().GetSize(); ++i)
          CheckFallendeDimensionierung(sizingRun(), installation.getFliesswege()[i]);
      }
      std::vector<CString> result;
      for (vxNetTeilstrecke* s : all) {
        CString dn;
        dn.Format(L"%d", static_cast<int>(s->getDimension().DN));
        result.push_back(dn);
      }
      vxReportUtil* reports = GetCurrentNetReports();
      for (INT_PTR i = 0; i < reports->GetSize(); ++i)
        if (reports->GetAt(i)->title.Find(kTitle) >= 0) result.push_back(reports->GetAt(i)->text);
      return result;
    };
    const std::vector<CString> plain = run(false);
    EXPECT_EQ(run(true), plain) << c.what;
    EXPECT_GT(plain.size(), 0u) << c.what;
  }
}
