// Ring lines on hand-made rings: the closure first, then one section per node (a pipe and a tee whose
// branch draws a given flow). Each pipe loses 100 K q² Pa at q l/s, so every segment's resistance is
// its K in hPa/(l/s)² and the flow split is worked by hand from the loop and node equations.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <cstdio>
#include <fstream>
#include <stdlib.h>
#include <unistd.h>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "ShellOutput.h"
#include "NetworkParts.h"
#include "LoopedNet.h"
#include "PipeTables.h"
#include "PotableHostFixture.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/TwRohr.h"
#include "netmodel/TwVenturiDuese.h"
#include "potablenet/WaterProperties.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "sizing/PartialFlux.h"
#include "sizing/CalculationState.h"
#include "sizing/DividerCirculation.h"
#include "sizing/RingLines.h"
#include "netmodel/ZirkErgebnis.h"

namespace {

constexpr double kLs = 0.001;  // m³/s per l/s

// Reports whose title holds the text (behind the element word).
int Titled(const wchar_t* title) {
  vxReportUtil* reports = GetCurrentNetReports();
  int n = 0;
  for (INT_PTR i = 0; reports && i < reports->GetSize(); ++i)
    if (reports->GetAt(i)->title.Find(title) >= 0) ++n;
  return n;
}

using looped::QuadPipe;

// A pipe of the module's friction law: R(v) of the settings' method (Darcy-Weisbach, Colebrook) with
// the viscosity and density of water at the cold-water temperature; `k` is its length (m).
class FrictionPipe : public TwRohr {
 public:
  FrictionPipe(double length, double diameter) : TwRohr(CString()), length(length) {
    setTecData(nullptr);
    m_dimension.DN = 25;
    m_dimension.innerDiameter = diameter;
    m_dimension.outerDiameter = diameter + 0.002;
    m_dimension.roughness = 1.5e-6;  // m
  }
  int32_t calculate() override {
    const double t = GetModuleSettings()->coldWaterTemperature;
    const double area = m_dimension.getFlowArea();
    const double v = m_druckverlust.flow / area;
    const double r = CalculatePressureGradient(v, GetWasserViskositaet(t), GetWasserDichte(t), m_dimension, 0.0);
    m_druckverlust.frictionLoss = static_cast<float>(r * length);
    m_druckverlust.velocity = static_cast<float>(v);
    return 99;
  }
  double getLength() const override { return length; }
  double length;
};

// A divider of one kind.
class KindDivider : public TwVenturiDuese {
 public:
  explicit KindDivider(int kind) : TwVenturiDuese(CString()), kind(kind) {}
  bool isBauart(int k) const override { return k == kind; }
  int kind;
};

struct RingCase {
  const char* what;
  int standard;
  std::vector<double> k;    // per node's segment, then the closure
  std::vector<double> tap;  // l/s drawn simultaneously at each node
  std::vector<double> q;    // expected segment flows, the closure last (l/s)
};

}  // namespace

class RingLinesTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    RenewNetContainer();
    settings().networkState = 1;
    settings().lumpSumSharePercent = 0;
    tables = std::make_unique<TestPipeTables>();
  }
  void TearDown() override {
    installation.getPartnerFliesswege().RemoveAll();
    installation.getFliesswege().RemoveAll();
    ring.reset();
    sections.clear();
    pipes.clear();
    net.parts.clear();
    tables.reset();
    EmptyDrawingFixture::TearDown();
  }

  static void connect(vxNetBauteil* a, vxNetBauteil* b) { looped::LoopedNetwork::Connect(a, b); }
  vxNetTeilstrecke* section(std::initializer_list<vxNetBauteil*> parts, uint32_t medium) {
    return looped::StoreSection(sections, parts, medium);
  }
  TwRohr* pipe(double k) {
    if (frictionDiameter > 0.0)
      pipes.push_back(std::make_unique<FrictionPipe>(k, frictionDiameter));
    else
      pipes.push_back(std::make_unique<QuadPipe>(k));
    return pipes.back().get();
  }
  // The closure (resistance k.back()), then per node a pipe and a tee with a branch drawing tap[i]
  // (a simultaneous cold flow of building type 1). Returns the ring flow path.
  vxNetFliessweg* build(const std::vector<double>& k, const std::vector<double>& tap, uint32_t medium = MEDIUM_KALT) {
    ring = std::make_unique<vxNetFliessweg>();
    TwRohr* closurePipe = pipe(k.back());
    closure = section({closurePipe}, MEDIUM_RING | medium);
    ring->appendTeilstrecke(closure);
    nodes.clear();
    branches.clear();
    for (size_t i = 0; i < tap.size(); ++i) {
      TwRohr* p = pipe(k[i]);
      TestPart* tee = net.part(BT_TSTUECK);
      vxNetTeilstrecke* s = section({p, tee}, medium);
      connect(tee, p);  // connection 0: the tee's own section
      ring->appendTeilstrecke(s);
      nodes.push_back(s);
      TestPart* end = net.part(BT_FORMSTUECK);
      vxNetTeilstrecke* b = section({end}, medium);
      if (tap[i] > 0.0)
        b->getPartialFlows().addColdFlux(1, tap[i] * kLs, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, tap[i] * kLs);
      branches.push_back(b);
    }
    // Connection 1 of each tee: the next section's pipe (the closure after the last); 2: its branch.
    for (size_t i = 0; i < nodes.size(); ++i) {
      vxNetBauteil* tee = nodes[i]->getBauteilAt(1);
      connect(tee, i + 1 < nodes.size() ? nodes[i + 1]->getBauteilAt(0) : closurePipe);
      connect(tee, branches[i]->getBauteilAt(0));
    }
    installation.getPartnerFliesswege().Add(ring.get());
    return ring.get();
  }
  static double flowOf(const vxNetTeilstrecke* s) { return s->getDruckverlust().flow / kLs; }

  std::unique_ptr<TestPipeTables> tables;
  vxNetAnlage installation;
  TestNet net;
  std::vector<std::unique_ptr<TwRohr>> pipes;
  double frictionDiameter = 0.0;  // above 0: the pipes follow the friction law at this diameter (m)
  std::vector<std::unique_ptr<vxNetTeilstrecke>> sections;
  std::unique_ptr<vxNetFliessweg> ring;
  vxNetTeilstrecke* closure = nullptr;
  std::vector<vxNetTeilstrecke*> nodes;
  std::vector<vxNetTeilstrecke*> branches;
};

// Loop: Σ K_k |Q_k| Q_k = 0; nodes: Q_k = Q_(k-1) - Qab_k. One node, K 1 and 1: Q0 = -Qc = 0.5;
// K 1 and 4: Q0 = 2 |Qc| so Q0 = 2/3, Qc = -1/3. Two nodes at 1 l/s under DIN 1988-3: factor 0.9
// (two tapping nodes), symmetric, so the middle segment carries nothing (its resistance is taken at
// a test flow). Four nodes: factor 0.7, Qab 0.7 each: 1.4, 0.7, 0, -0.7, -1.4. No outflow at all:
// the start values ±0.1 l/s fall to 0 in one step.
TEST_F(RingLinesTest, FlowSplitByHand) {
  const RingCase cases[] = {
      {"one node, equal halves", kStdDin1988_3, {1, 1}, {1.0}, {0.5, -0.5}},
      {"one node, closure four times the segment", kStdDin1988_3, {1, 4}, {1.0}, {2.0 / 3.0, -1.0 / 3.0}},
      {"two nodes, middle without flow", kStdDin1988_3, {1, 1, 1}, {1.0, 1.0}, {0.9, 0.0, -0.9}},
      {"four nodes, factor 0.7", kStdVewin, {1, 1, 1, 1, 1}, {1, 1, 1, 1}, {1.4, 0.7, 0.0, -0.7, -1.4}},
      {"no outflow", kStdSvgwW3, {1, 1}, {0.0}, {0.0, 0.0}},
  };
  for (const RingCase& c : cases) {
    SCOPED_TRACE(c.what);
    settings().calculationStandard = c.standard;
    vxNetFliessweg* r = build(c.k, c.tap);
    const RingSolveResult result = TWLoop::solveRing(r);
    EXPECT_EQ(result.code, RingSolveEnd::kConverged);
    EXPECT_GT(result.passes, 0);
    EXPECT_LT(result.norm, 1e-4);
    EXPECT_EQ(TWLoop::lastRingResult(r).passes, result.passes);
    for (size_t i = 0; i < nodes.size(); ++i) {
      EXPECT_NEAR(flowOf(nodes[i]), c.q[i], 1e-3) << "segment " << i;
      // Its components carry the flow, and its partial flows are the ring's share.
      EXPECT_EQ(nodes[i]->getBauteilAt(1)->getDruckverlust().flow, nodes[i]->getDruckverlust().flow);
      double tapped = 0.0;
      for (double t : c.tap) tapped += t;
      const double total = nodes.size() == 1 ? c.q[0] - c.q[1] : 0.0;
      if (nodes.size() == 1 && total > 0.0) {
        EXPECT_NEAR(nodes[i]->getPartialFlows().sumColdFlow(PF_GLEICHZEITIG) / kLs, tapped * c.q[i] / total, 1e-3);
      }
      EXPECT_TRUE(std::isfinite(nodes[i]->getDruckverlust().getGesamtDruckverlust()));
    }
    EXPECT_NEAR(flowOf(closure), c.q.back(), 1e-3);
    installation.getPartnerFliesswege().RemoveAll();
  }
}

// A ring the calculation cannot describe: code 2 and nothing changed.
TEST_F(RingLinesTest, RingsThatCannotBeDescribed) {
  settings().calculationStandard = kStdDin1988_3;
  EXPECT_EQ(TWLoop::solveRing(nullptr).code, RingSolveEnd::kNoSystem);
  vxNetFliessweg* r = build({1, 1}, {1.0});
  // A supplying section before the closure.
  r->removeTeilstrecke(closure);
  r->appendTeilstrecke(closure);
  nodes[0]->getDruckverlust().flow = 7.0 * kLs;
  EXPECT_EQ(TWLoop::solveRing(r).code, RingSolveEnd::kNoSystem);
  EXPECT_EQ(flowOf(nodes[0]), 7.0);
  // No node: only the closure.
  r->removeTeilstrecke(nodes[0]);
  EXPECT_EQ(TWLoop::solveRing(r).code, RingSolveEnd::kNoSystem);
  // An unknown standard.
  settings().calculationStandard = 12;
  vxNetFliessweg* other = build({1, 1}, {1.0});
  EXPECT_EQ(TWLoop::solveRing(other).code, RingSolveEnd::kNoSystem);
}

// The construction check: each faulty ring gives its report and false; a good one gives the closure
// the ring's medium. Usage-unit advice under DIN 1988-300 at 6 and 7 tapping points (warning) and at
// 8 (error); none at 5 or when a tapping point belongs to a usage unit.
TEST_F(RingLinesTest, ConstructionCheck) {
  struct Case {
    const char* what;
    std::function<void(vxNetFliessweg*)> spoil;
    const wchar_t* title;  // null: passes
    const wchar_t* text;
    int kind;
  };
  // Simultaneous cold tapping points at the branches, in order.
  const auto taps = [this](std::vector<int> counts) {
    for (size_t i = 0; i < counts.size(); ++i)
      for (int t = 0; t < counts[i]; ++t)
        branches[i]->getPartialFlows().addColdFlux(1, 0.1 * kLs, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.1 * kLs);
  };
  const std::vector<Case> cases = {
      {"good", [](vxNetFliessweg*) {}, nullptr, nullptr, 0},
      {"no closure", [this](vxNetFliessweg* r) { r->removeTeilstrecke(closure); },
       L"Fehlerhafte Ringleitungskonstruktion", L"In einer Ringleitung muss es einen Ringleitungsschluss geben.", 0},
      {"cold and warm", [this](vxNetFliessweg*) { nodes[1]->setMedium(MEDIUM_WARM); },
       L"Fehlerhafte Ringleitungskonstruktion", L"In einer Ringleitung dürfen Kalt- und Warmwasserleitungen nicht", 0},
      {"a circulation section", [this](vxNetFliessweg*) { nodes[0]->setMedium(MEDIUM_ZIRK); },
       L"Fehlerhafte Ringleitungskonstruktion", L"Eine Ringleitung darf nur in Kalt- oder Warmwasserleitungen", 0},
      {"a pump in the ring", [this](vxNetFliessweg*) { nodes[1]->addBauteil(net.part(BT_PUMPE)); },
       L"Unzulässiges Bauteil in Ringleitung", L"Dieses Bauteil ist für den Einsatz innerhalb einer Ringleitung", 0},
      {"fire-fighting and drinking taps",
       [this](vxNetFliessweg*) {
         nodes[0]->getPartialFlows().addLoeschwasserFlow(1.0 * kLs);
         nodes[0]->getPartialFlows().addColdFlux(1, 0.1 * kLs, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.1 * kLs);
       },
       L"Fehlerhafte Ringleitungskonstruktion", L"An einer Ringleitung dürfen Löschwasser-", 0},
      {"5 tapping points",
       [&](vxNetFliessweg*) {
         taps({0, 1, 1, 1, 1, 1});
       },
       nullptr, nullptr, 0},
      {"6 tapping points",
       [&](vxNetFliessweg*) {
         taps({1, 1, 1, 1, 1, 1});
       },
       L"Nutzungseinheit kann definiert werden", L"Ringleitung hat mehr als 5 (6) berücksichtigte Entnahmestellen", 1},
      {"7 tapping points",
       [&](vxNetFliessweg*) {
         taps({2, 1, 1, 1, 1, 1});
       },
       L"Nutzungseinheit kann definiert werden", L"(7)", 1},
      {"8 tapping points",
       [&](vxNetFliessweg*) {
         taps({4, 4});
       },
       L"Nutzungseinheit definieren", L"(8)", 0},
      {"6 tapping points, one in a usage unit",
       [&](vxNetFliessweg*) {
         taps({1, 1, 1, 1, 1, 1});
         branches[0]->setNutzungseinheitIndex(0);
       },
       nullptr, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RenewNetContainer();
    settings().calculationStandard = kStdDin1988_300;
    vxNetFliessweg* r = build({1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0});
    for (vxNetTeilstrecke* s : nodes) s->setRingFlag(1);
    closure->setRingFlag(1);
    c.spoil(r);
    const bool passed = TWLoop::checkRingKonstruktion(&installation, r);
    vxReportUtil& reports = GetNetContainer()->getReports();
    if (!c.title) {
      EXPECT_TRUE(passed);
      EXPECT_EQ(reports.GetSize(), 0);
      EXPECT_EQ(closure->getMedium(), uint32_t(MEDIUM_RING | MEDIUM_KALT));
      EXPECT_EQ(closure->getBauteilAt(0)->getMedium(), MEDIUM_RING | MEDIUM_KALT);
    } else {
      const bool advice = std::wstring(c.title).find(L"Nutzungseinheit") == 0;
      EXPECT_EQ(passed, advice);
      ASSERT_EQ(reports.GetSize(), 1);
      EXPECT_GE(reports[0]->title.Find(c.title), 0) << CStringA(reports[0]->title).GetString();
      EXPECT_GE(reports[0]->text.Find(c.text), 0) << CStringA(reports[0]->text).GetString();
      EXPECT_EQ(reports[0]->kind, c.kind);
    }
    installation.getPartnerFliesswege().RemoveAll();
  }
}

// The whole step: every free ring section takes the smallest offered size of DN 12 or more (DN 15:
// the table does not offer 12), a section fixed to DN 20 keeps it with one warning, and the split
// holds (one node, equal resistances: 0.5 and -0.5 l/s). With ring sizing off, pass 2 gives one
// hint and pass 1 none; the ring keeps its flows.
TEST_F(RingLinesTest, SizingStepOfTheInstallation) {
  settings().calculationStandard = kStdDin1988_3;
  vxNetFliessweg* r = build({1, 1, 1}, {1.0, 1.0});
  nodes[1]->assignDn(20, true);
  nodes[1]->getDimension().set = true;
  TWLoop::bemessung(&installation, true);  // the ring belongs to pass 2
  EXPECT_EQ(nodes[0]->getDimension().DN, 0);
  TWLoop::bemessung(&installation, false);
  EXPECT_EQ(closure->getDimension().DN, 15);
  EXPECT_EQ(nodes[0]->getDimension().DN, 15);
  EXPECT_EQ(nodes[1]->getDimension().DN, 20);
  EXPECT_EQ(closure->getRingFlag(), 1);
  EXPECT_EQ(Titled(L"Ringleitungsdimension nicht einheitlich"), 1);
  EXPECT_EQ(Titled(L"Fehlerhafte Ringleitungsbemessung"), 0);
  EXPECT_NEAR(flowOf(nodes[0]), 0.9, 1e-3);
  EXPECT_NEAR(flowOf(nodes[1]), 0.0, 1e-3);
  EXPECT_NEAR(flowOf(closure), -0.9, 1e-3);
  EXPECT_EQ(TWLoop::lastRingResult(r).code, RingSolveEnd::kConverged);

  RenewNetContainer();
  settings().sizeRingLines = 0;
  TWLoop::bemessung(&installation, true);
  EXPECT_EQ(Titled(L"Ringleitungsdimensionierung ist abgeschaltet"), 0);
  TWLoop::bemessung(&installation, false);
  ASSERT_EQ(Titled(L"Ringleitungsdimensionierung ist abgeschaltet"), 1);
  EXPECT_GE(GetNetContainer()->getReports()[0]->text.Find(L"Es befinden sich 1 Ringmaschen"), 0);
  settings().sizeRingLines = 1;

  // A ring that fails its check is reported once over both passes.
  RenewNetContainer();
  installation.getPartnerFliesswege().RemoveAll();
  vxNetFliessweg* faulty = build({1, 1}, {1.0});
  nodes[0]->addBauteil(net.part(BT_PUMPE));
  TWLoop::bemessung(&installation, true);
  TWLoop::bemessung(&installation, false);
  EXPECT_EQ(Titled(L"Unzulässiges Bauteil in Ringleitung"), 1);
  EXPECT_EQ(TWLoop::lastRingResult(faulty).code, RingSolveEnd::kNoSystem);
}

// The ring's entry: two tapping nodes of 1 l/s under DIN 1988-3 take 0.9 · 1 l/s each (ring factor
// max(0.7, 1 - 0.1 · (2 - 1)) = 0.9), so 1.8 l/s enter the ring. A feed of 1.8 l/s keeps the entry's
// continuity; a feed of 1.5 l/s (its own peak flow) does not, and the hint names both flows.
TEST_F(RingLinesTest, EntryFlowAgainstTheFeed) {
  settings().calculationStandard = kStdDin1988_3;
  const struct {
    double feed;  // l/s
    int hints;
  } cases[] = {{1.8, 0}, {1.5, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.feed);
    RenewNetContainer();
    installation.getPartnerFliesswege().RemoveAll();
    vxNetFliessweg* r = build({1, 1, 1}, {1.0, 1.0});
    TwRohr* feedPipe = pipe(1.0);
    vxNetTeilstrecke* feed = section({feedPipe}, MEDIUM_KALT);
    connect(feedPipe, nodes[0]->getBauteilAt(0));
    feed->getDruckverlust().flow = c.feed * kLs;
    TWLoop::bemessung(&installation, false);
    const RingSolveResult result = TWLoop::lastRingResult(r);
    ASSERT_EQ(result.code, RingSolveEnd::kConverged);
    EXPECT_NEAR(result.inflow, 1.8, 1e-9);
    EXPECT_NEAR(result.feed, c.feed, 1e-9);
    ASSERT_EQ(Titled(L"Ringzufluss und Zuleitung verschieden"), c.hints);
    if (c.hints) {
      const CString& text = GetNetContainer()->getReports()[0]->text;
      EXPECT_GE(text.Find(L"entnehmen 1.800 l/s, die Zuleitung führt 1.500 l/s"), 0) << text.GetString();
    }
  }
}

TEST(RingQueries, SimultaneityFactorAndSortedSections) {
  const std::pair<int, double> factors[] = {{-1, 1.0}, {0, 1.0}, {1, 1.0}, {2, 0.9}, {3, 0.8}, {4, 0.7}, {9, 0.7}};
  for (const auto& [n, f] : factors) EXPECT_NEAR(RingSimultaneityFactor(n), f, 1e-12) << n;

  TestNet net;
  vxNetTeilstrecke* c1 = net.section({net.part(BT_ROHR)});
  vxNetTeilstrecke* c2 = net.section({net.part(BT_ROHR)});
  vxNetTeilstrecke* a = net.section({net.part(BT_ROHR), net.part(BT_DOSE)});
  vxNetTeilstrecke* b = net.section({net.part(BT_ROHR), net.part(BT_TSTUECKKREUZ), net.part(BT_TSTUECK)});
  for (vxNetTeilstrecke* s : {c1, c2}) s->setMedium(MEDIUM_RING);
  vxNetFliessweg* r = net.path({c1, a, c2, b});
  vxNetTeilstreckeArray sorted;
  EXPECT_EQ(GetRingTeilstreckenSortiert(r, sorted), 4);
  EXPECT_EQ(sorted[0], a);
  EXPECT_EQ(sorted[1], b);
  EXPECT_EQ(sorted[2], c1);
  EXPECT_EQ(sorted[3], c2);
  // Node components: the tee before the cross; a wall plate only with more than two connections.
  EXPECT_EQ(FindRingKnotenBauteil(b), b->getBauteilAt(2));
  EXPECT_EQ(FindRingKnotenBauteil(a), nullptr);
  for (int i = 0; i < 3; ++i) a->getBauteilAt(1)->addAnschluss(new vxNetAnschluss);
  EXPECT_EQ(FindRingKnotenBauteil(a), a->getBauteilAt(1));
  // End components depth first, successors in order.
  a->addNachfolger(b);
  a->addNachfolger(c1);
  vxNetBauteilArray ends;
  CollectEndBauteile(a, ends);
  ASSERT_EQ(ends.GetSize(), 2);
  EXPECT_EQ(ends[0], b->getBauteilAt(2));
  EXPECT_EQ(ends[1], c1->getBauteilAt(0));
}

// A divider ring's limits by the divider's kind, on rings of fixed size (nothing is enlarged). Ring of
// DN 12 with an inner diameter of 20 mm (3.1416e-4 m²) over 13.37 m: 4.2 l; vMin = sqrt(462 / (500 Z))
// with Z = R l / 5 Pa and R about 12 Pa/m at 0.1 m/s: about 0.17 m/s, within its limit.
TEST_F(RingLinesTest, DividerLimitsByKind) {
  struct Case {
    const char* what;
    int kind;
    int nodes;
    double sectionLength;  // m, closure and every node section
    int32_t dn;
    double innerMm;
    const wchar_t* line;  // expected in the report; null: no report; "" only the first sentence
  } const cases[] = {
      {"kind 1, three branches", 1, 3, 1.0, 12, 13.0, L"Anzahl Entnahmestellen am Ring: 3 (Maximal zulässig 2)"},
      {"kind 1, 4.2 l alone", 1, 1, 13.37 / 2, 12, 20.0, L""},
      {"kind 3, 17.3 m at DN 15", 3, 1, 17.3 / 2, 15, 16.0, nullptr},
      {"kind 3, 21 m at DN 15", 3, 1, 21.0 / 2, 15, 16.0, L"Maximale zulässige Länge der Ringleitung: 20 m"},
      {"kind 3, DN 16", 3, 1, 2.0, 16, 17.0, L"Ringleitung oberhalb der Maximalnennweite"},
      {"kind 5, 15.04 m", 5, 1, 15.04 / 2, 20, 20.0, nullptr},
      {"kind 5, 15.2 m", 5, 1, 15.2 / 2, 20, 20.0, L"Maximale zulässige Länge der Ringleitung: 15 m"},
      {"kind 0, no limits", 0, 3, 30.0, 50, 50.0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RenewNetContainer();
    settings().calculationStandard = kStdDin1988_3;
    vxNetFliessweg* r = build(std::vector<double>(size_t(c.nodes) + 1, 1.0), std::vector<double>(size_t(c.nodes), 0.0));
    KindDivider divider(c.kind);
    connect(closure->getBauteilAt(0), &divider);
    for (size_t i = 0; i < size_t(r->getTeilstreckenCount()); ++i) {
      vxNetTeilstrecke* s = r->getTeilstreckeAt(INT_PTR(i));
      auto* p = static_cast<QuadPipe*>(s->getBauteilAt(0));
      p->length = c.sectionLength;
      CRohrDimension& d = p->getDimension();
      d.DN = c.dn;
      d.innerDiameter = c.innerMm / 1000.0;
      d.outerDiameter = d.innerDiameter + 0.002;
      d.set = true;
      s->getDimension().assign(d);
    }
    EXPECT_EQ(TWLoop::dimensioniereDuesenRing(&installation, r, false), RingSizingEnd::kDone);
    vxReportUtil& reports = GetNetContainer()->getReports();
    if (!c.line) {
      EXPECT_EQ(reports.GetSize(), 0);
    } else {
      ASSERT_EQ(reports.GetSize(), 1);
      EXPECT_EQ(reports[0]->kind, 0);
      EXPECT_EQ(reports[0]->level, 4);
      EXPECT_GE(reports[0]->title.Find(L"Fehler "), 0);
      const CString first = L"Die Einsatzgrenzen des Bauteils innerhalb der Ringleitung wurden überschritten.";
      EXPECT_EQ(reports[0]->text.Find(first), 0);
      // The report's list adds the location line after the text.
      if (*c.line) {
        EXPECT_GE(reports[0]->text.Find(c.line), 0) << CStringA(reports[0]->text).GetString();
      } else {
        EXPECT_EQ(reports[0]->text.Find(L"\n-"), -1) << CStringA(reports[0]->text).GetString();
        EXPECT_EQ(reports[0]->text.Find(L"Druckverlust"), -1);
      }
    }
    RingKennwerte k;
    ASSERT_TRUE(GetRingKennwerte(r, k));
    EXPECT_NEAR(k.length, c.sectionLength * (c.nodes + 1), 1e-4);
    EXPECT_EQ(k.maxDn, c.dn);
    EXPECT_EQ(k.branches, c.nodes);
    EXPECT_NEAR(k.volume, 3.14159265 * std::pow(c.innerMm / 2000.0, 2) * k.length * 1000.0, 1e-6);
    installation.getPartnerFliesswege().RemoveAll();
  }
}

// The divider ring's sizing: free sections start at the smallest offered size (DN 15); a nozzle
// (kind 1) stops there, another kind grows one step before both tests have passed (DN 20). With the
// pass flag set the pressure test passes, so the ring no longer grows to the largest size.
TEST_F(RingLinesTest, DividerRingSizing) {
  for (const auto& [kind, dn] : {std::pair{1, 15}, std::pair{3, 20}}) {
    SCOPED_TRACE(kind);
    RenewNetContainer();
    settings().calculationStandard = kStdDin1988_3;
    vxNetFliessweg* r = build({1, 1}, {0.0});
    KindDivider divider(kind);
    connect(closure->getBauteilAt(0), &divider);
    EXPECT_EQ(TWLoop::dimensioniereDuesenRing(&installation, r, true), RingSizingEnd::kDone);
    for (INT_PTR i = 0; i < r->getTeilstreckenCount(); ++i) EXPECT_EQ(r->getTeilstreckeAt(i)->getDimension().DN, dn);
    EXPECT_EQ(flowOf(closure), 0.0);
    installation.getPartnerFliesswege().RemoveAll();
  }
}

// Cross-check with an independent solver: a ring of four nodes (the entry J0 and three outflows of
// 0.5, 1.6 and 0.6 l/s given as continuous flows) in 26 mm pipes of 8, 14 and 11 m and a 17 m
// closure of 32 mm, tees without loss, solved by solveRing with the module's friction law and by
// EPANET (Darcy-Weisbach, same lengths, diameters, roughness 0.0015 mm, the module's viscosity,
// tools/epanetcheck). Reynolds numbers between 10,000 and 100,000 in every pipe; the ring flows agree
// within 1 %.
TEST_F(RingLinesTest, FlowSplitAgreesWithAnIndependentSolver) {
  const std::string tool = std::string(VX_FIXTURES_DIR) + "/../../tools/epanetcheck";
  if (Output("command -v node").empty()) FAIL() << "Node.js is not installed: scripts/setup.sh installs it";
  if (Output("test -f '" + tool + "/node_modules/epanet-js/package.json' && echo yes") != "yes\n")
    FAIL() << "the package epanet-js is missing in " << tool << ": run 'npm ci' there (scripts/setup.sh does it)";

  settings().calculationStandard = kStdDin1988_3;
  const double lengths[] = {8.0, 14.0, 11.0, 17.0};  // segments, then the closure
  const double diameters[] = {0.026, 0.026, 0.026, 0.032};
  const double demands[] = {0.5, 1.6, 0.6};
  frictionDiameter = 0.026;
  vxNetFliessweg* r = build({lengths[0], lengths[1], lengths[2], lengths[3]}, {0.0, 0.0, 0.0});
  static_cast<FrictionPipe*>(closure->getBauteilAt(0))->getDimension().innerDiameter = diameters[3];
  for (size_t i = 0; i < 3; ++i)
    branches[i]->getPartialFlows().addColdFlux(1, demands[i] * kLs, PF_DAUER, PF_BERUECKSICHTIGT, demands[i] * kLs);
  const RingSolveResult solved = TWLoop::solveRing(r);
  ASSERT_EQ(solved.code, RingSolveEnd::kConverged);
  const double ours[] = {flowOf(nodes[0]), flowOf(nodes[1]), flowOf(nodes[2]), flowOf(closure)};
  const double nu = GetWasserViskositaet(settings().coldWaterTemperature);
  for (int i = 0; i < 4; ++i) {
    const double re = std::fabs(ours[i]) * kLs / (M_PI * diameters[i] * diameters[i] / 4.0) * diameters[i] / nu;
    EXPECT_GT(re, 1e4) << "pipe " << i;
    EXPECT_LT(re, 1e5) << "pipe " << i;
  }

  char folder[] = "/tmp/vx_ring_epanet_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string json = std::string(folder) + "/ring.json";
  {
    std::ofstream out(json);
    out.precision(17);
    out << "{\"viscosity\": " << nu << ", \"reservoir\": {\"id\": \"R\", \"head\": 100},\n"
        << " \"junctions\": [{\"id\": \"J0\", \"demand\": 0}, {\"id\": \"J1\", \"demand\": " << demands[0]
        << "}, {\"id\": \"J2\", \"demand\": " << demands[1] << "}, {\"id\": \"J3\", \"demand\": " << demands[2]
        << "}],\n \"pipes\": [{\"id\": \"S\", \"from\": \"R\", \"to\": \"J0\", \"length\": 1, \"diameter\": 0.1, "
        << "\"roughness\": 0.0015}";
    const char* ends[][2] = {{"J0", "J1"}, {"J1", "J2"}, {"J2", "J3"}, {"J3", "J0"}};
    for (int i = 0; i < 4; ++i)
      out << ",\n  {\"id\": \"P" << i << "\", \"from\": \"" << ends[i][0] << "\", \"to\": \"" << ends[i][1]
          << "\", \"length\": " << lengths[i] << ", \"diameter\": " << diameters[i] << ", \"roughness\": 0.0015}";
    out << "]}\n";
  }
  const std::string answer = Output("cd '" + tool + "' && node check.js '" + json + "' 2>&1");
  std::remove(json.c_str());
  rmdir(folder);
  for (int i = 0; i < 4; ++i) {
    const std::string key = "\"P" + std::to_string(i) + "\":";
    const size_t at = answer.find(key);
    ASSERT_NE(at, std::string::npos) << answer;
    const double theirs = std::stod(answer.substr(at + key.size()));
    EXPECT_NEAR(ours[i], theirs, 0.01 * std::fabs(theirs)) << "pipe " << i << ": " << answer;
    RecordProperty("P" + std::to_string(i), std::to_string(ours[i]) + " l/s against " + std::to_string(theirs));
  }
}

// A ring whose divider has valve data: one node drawing 1 l/s, segment K 1, closure K 1.5; the
// divider's through flow Q_D is 3 l/s. Its ring curve (negated by the divider) gives the closure the
// valve loss -(2 + 0.5 q|q|) hPa; the target P is its through loss at Q_D. Unknowns Q0, Q1 (closure)
// and Q2 = Q_D - Q1; loop Q0|Q0| + 1.5 Q1|Q1| - 0.5 Q1|Q1| - 2 = P, node Q0 - Q1 = 1:
//  - through loss x²/3: P = 3, so Q0² + Q1² = 5: Q0 = 2, Q1 = 1, Q2 = 2;
//  - through loss x²/2 with its first positive point at 4 l/s >= Q_D: P = 8 * 3 / 4 = 6 (not 4.5),
//    Q0² + (Q0 - 1)² = 8: Q0 = (2 + sqrt 60) / 4 = 2.436492;
//  - through loss x² - 3x: P_0 = 0 at Q_D, so P follows the closure's flow, P = Q1² - 3 Q1:
//    Q0² + 3 Q1 = 2, Q1² + 5 Q1 - 1 = 0: Q1 = (sqrt 29 - 5) / 2 = 0.192582 (a pass that took P at
//    an older flow stopped at Q1 = -0.166, which solves no equation of the ring);
//  - no data row: code 1, nothing solved.
// The ring's partial flows are the branch's 1 l/s and the divider outlet's 2 l/s, shared by each
// section as its flow over Qab + Q_D = 4 l/s; a divider drawn against the flow has its outlet at
// connection 0 and gives the same (its inlet's section would add nothing).
TEST_F(RingLinesTest, BalancedDividerRingByHand) {
  struct Case {
    const char* what;
    std::vector<double> throughFlow, throughDp;
    bool row;
    RingSolveEnd code;
    double q0, q1;
    bool reversed = false;  // drawn against the flow: connection 0 downstream
  };
  const double r0 = (std::sqrt(60.0) + 2.0) / 4.0, r1 = (std::sqrt(29.0) - 5.0) / 2.0;
  const Case cases[] = {
      {"target from the through loss",
       {0, 1, 2, 3, 4},
       {0, 1.0 / 3, 4.0 / 3, 3, 16.0 / 3},
       true,
       RingSolveEnd::kConverged,
       2.0,
       1.0},
      {"target proportional below the first point",
       {0, 4, 6},
       {0, 8, 18},
       true,
       RingSolveEnd::kConverged,
       r0,
       r0 - 1.0},
      {"target at the closure flow", {1, 2, 3, 4}, {-2, -2, 0, 4}, true, RingSolveEnd::kConverged, r1 + 1.0, r1},
      {"no data row", {}, {}, false, RingSolveEnd::kNotConverged, 0.0, 0.0},
      {"drawn against the flow",
       {0, 1, 2, 3, 4},
       {0, 1.0 / 3, 4.0 / 3, 3, 16.0 / 3},
       true,
       RingSolveEnd::kConverged,
       2.0,
       1.0,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RenewNetContainer();
    settings().calculationStandard = kStdDin1988_3;
    vxNetFliessweg* r = build({1.0, 1.5}, {1.0});
    KindDivider divider(0);
    TwRohr* inlet = pipe(0.0);
    TwRohr* outlet = pipe(0.0);
    vxNetTeilstrecke* in = section({inlet}, MEDIUM_KALT);
    vxNetTeilstrecke* out = section({outlet}, MEDIUM_KALT);
    in->getDruckverlust().flow = 3.0 * kLs;
    out->getPartialFlows().addColdFlux(1, 2.0 * kLs, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 2.0 * kLs);
    connect(c.reversed ? outlet : inlet, &divider);
    connect(c.reversed ? inlet : outlet, &divider);
    connect(closure->getBauteilAt(0), &divider);
    for (int i = 0; i < 2; ++i) {
      vxNetAnschluss* a = nullptr;
      ASSERT_TRUE(divider.getAnschluss(i, a));
      a->flowDirection = c.reversed ? 1 - i : i;
    }
    if (c.row) {
      VenturiArm row;
      row.throughFlow = c.throughFlow;
      row.throughDp = c.throughDp;
      row.mainGrid = {1.0, 4.0};
      row.ringGrid = {0.0, 0.5, 1.0, 1.5, 2.0};
      std::vector<double> curve;
      for (double x : row.ringGrid) curve.push_back(2.0 + 0.5 * x * x);
      row.ringCurves = {curve, curve};
      row.dn[VenturiArm::kInlet] = row.dn[VenturiArm::kOutlet] =
          std::max(inlet->getDimension().DN, outlet->getDimension().DN);
      divider.rows.push_back(row);
    }
    VenturiArm found;
    EXPECT_EQ(divider.findDataRow(found), c.row);
    EXPECT_NEAR(divider.getInletFlow(0), 3.0, 1e-12);
    const RingSolveResult result = TWLoop::solveRingMitVentil(r, &divider);
    EXPECT_EQ(result.code, c.code);
    if (c.code == RingSolveEnd::kConverged) {
      EXPECT_LT(result.norm, 1e-4);
      EXPECT_NEAR(flowOf(nodes[0]), c.q0, 1e-3);
      EXPECT_NEAR(flowOf(closure), c.q1, 1e-3);
      EXPECT_NEAR(nodes[0]->getPartialFlows().sumColdFlow(PF_GLEICHZEITIG) / kLs, 3.0 * c.q0 / 4.0, 1e-3);
    } else {
      EXPECT_EQ(flowOf(nodes[0]), 0.0);
    }
    installation.getPartnerFliesswege().RemoveAll();
  }
  EXPECT_EQ(TWLoop::solveRingMitVentil(nullptr, nullptr).code, RingSolveEnd::kNoSystem);
}

// The installation's step on a divider ring: a divider with valve data is balanced (the flows of the
// first case above, and no limit report of a nozzle ring); one without data but with a kv is first
// preset from it. The kv row's through loss is 1000 ρ/1000 (3.6 x / kv)² hPa = a x² with
// a = 12.96 ρ / kv²; its ring curve is the same, so the closure's valve loss is -a q|q| and P = a Q_D².
// kv = sqrt(12.96 · 999.70 / 0.5) gives a = 0.5: Q0² + Q1² = 4.5, Q0 - Q1 = 1: Q1 = (sqrt 8 - 1) / 2.
TEST_F(RingLinesTest, DividerRingOfTheInstallationIsBalanced) {
  settings().calculationStandard = kStdDin1988_3;
  vxNetFliessweg* r = build({1.0, 1.5}, {1.0});
  KindDivider divider(0);
  TwRohr* inlet = pipe(0.0);
  TwRohr* outlet = pipe(0.0);
  vxNetTeilstrecke* in = section({inlet}, MEDIUM_KALT);
  section({outlet}, MEDIUM_KALT);
  in->getDruckverlust().flow = 3.0 * kLs;
  connect(inlet, &divider);
  connect(outlet, &divider);
  connect(closure->getBauteilAt(0), &divider);
  for (int i = 0; i < 2; ++i) {
    vxNetAnschluss* a = nullptr;
    ASSERT_TRUE(divider.getAnschluss(i, a));
    a->flowDirection = i;
  }
  divider.enteredKv = std::sqrt(12.96 * 999.70 / 0.5);
  TWLoop::bemessung(&installation, false);
  ASSERT_EQ(divider.rows.size(), 1u);
  EXPECT_EQ(TWLoop::lastRingResult(r).code, RingSolveEnd::kConverged);
  EXPECT_EQ(Titled(L"Fehlerhafte Ringleitungsbemessung"), 0);
  const double q1 = (std::sqrt(8.0) - 1.0) / 2.0;
  EXPECT_NEAR(flowOf(closure), q1, 2e-3);
  EXPECT_NEAR(flowOf(nodes[0]), q1 + 1.0, 2e-3);
  EXPECT_EQ(closure->getRingFlag(), 2);
  EXPECT_GE(closure->getDimension().DN, 12);
  // A later flow recalculation splits it again from other flows.
  nodes[0]->getDruckverlust().flow = 0.0;
  closure->getDruckverlust().flow = 0.0;
  TWLoop::solveRings(&installation);
  EXPECT_NEAR(flowOf(nodes[0]), q1 + 1.0, 2e-3);

  // A divider without data and without kv stays a nozzle ring: its closure carries nothing, and a
  // flow recalculation leaves the ring alone.
  RenewNetContainer();
  installation.getPartnerFliesswege().RemoveAll();
  build({1.0, 1.5}, {1.0});
  KindDivider nozzle(1);
  connect(closure->getBauteilAt(0), &nozzle);
  TWLoop::bemessung(&installation, false);
  EXPECT_TRUE(nozzle.rows.empty());
  EXPECT_EQ(flowOf(closure), 0.0);
  EXPECT_EQ(closure->getRingFlag(), 2);
  nodes[0]->getDruckverlust().flow = 7.0 * kLs;
  TWLoop::solveRings(&installation);
  EXPECT_EQ(flowOf(nodes[0]), 7.0);
}

namespace {

// A ring section under circulation whose loss is 100 K q|q| Pa at q l/s in both sets and whose
// water cools by `drop` K at a heat loss of 10 W per K.
class CirculationSection : public vxNetTeilstrecke {
 public:
  CirculationSection(double k, double drop) : k(k), drop(drop) { setZirkErgebnis(new CZirkErgebnis); }
  void calculatePressureLoss() override {
    CZirkErgebnis& r = *getZirkErgebnis();
    const double qn = 1000.0 * r.getVolumenstrom(), qt = 1000.0 * r.getVolumenstromDesinfektion();
    r.normal.totalLoss = 100.0 * k * qn * std::fabs(qn);
    r.disinfection.totalLoss = 100.0 * k * qt * std::fabs(qt);
  }
  void calculateTemperatures() override {
    for (CZirkErgebnis::Set* s : {&getZirkErgebnis()->normal, &getZirkErgebnis()->disinfection}) {
      s->outletTemperature = s->inletTemperature - drop;
      s->heatLoss = 10.0 * drop;
    }
  }
  double k, drop;
};

}  // namespace

// The circulation through a divider's ring, in normal operation: a ring section of K 40 and a
// closure of K 20 hPa/(l/s)², cooling by 2 and 3 K. The divider's through loss is 50 x² hPa, its
// ring curve 1 + 10 x² (negated: c = -1, a = -10), its circulation flow 0.2 l/s, so P = 2 hPa and
// (60 - 10) Q² - 1 = 2: Q = sqrt(0.06) = 0.244949 l/s around the ring. At 0.005 l/s the ring
// carries nothing (code 1). The divider's loss with data is 100 P = 200 Pa; without data, the
// ring's at 0.1 l/s: 40 + 20 Pa. Temperatures without data (the divider's flow round the ring):
// 333.15 K in, 331.15 after the section, 328.15 after the closure, and so out of the divider
// (nothing bypasses the ring); its heat loss 20 + 30 W.
TEST_F(RingLinesTest, CirculationThroughADividerRing) {
  RenewNetContainer();
  CCalculationCaseScope normalOperation(1);
  auto* sectionPart = net.part(BT_ROHR);
  auto* closurePart = net.part(BT_ROHR);
  CirculationSection section(40.0, 2.0), closureSection(20.0, 3.0);
  section.addBauteil(sectionPart);
  closureSection.addBauteil(closurePart);
  closureSection.setMedium(MEDIUM_RING | MEDIUM_WARM);
  section.setMedium(MEDIUM_WARM);
  auto* path = new vxNetFliessweg;
  path->appendTeilstrecke(&closureSection);
  path->appendTeilstrecke(&section);
  GetNetContainer()->addRingFliessweg(path);
  KindDivider divider(0);
  divider.setZirkErgebnis(new CZirkErgebnis);
  auto* in = net.part(BT_ROHR);
  auto* out = net.part(BT_ROHR);
  connect(in, &divider);
  connect(out, &divider);
  connect(sectionPart, &divider);
  for (int i = 0; i < 2; ++i) {
    vxNetAnschluss* a = nullptr;
    ASSERT_TRUE(divider.getAnschluss(i, a));
    a->flowDirection = i;
  }
  const auto setDividerFlow = [&divider](double litres) {
    CZirkErgebnis::Set& n = divider.getZirkErgebnis()->normal;
    n.massFlow = litres / 1000.0 * GetWasserDichte(0.5 * (n.inletTemperature + n.outletTemperature));
  };
  vxNetTeilstreckeArray ring;
  ASSERT_EQ(GetRingTeilstreckenSortiert(path, ring), 2);

  // Without data: the divider's flow round the ring, the temperatures down it, mixed at the divider.
  setDividerFlow(0.2);
  ASSERT_TRUE(TWLoop::calcDuesenZirkulation(nullptr, &divider));
  EXPECT_EQ(section.getZirkErgebnis()->normal.massFlow, divider.getZirkErgebnis()->normal.massFlow);
  EXPECT_NEAR(section.getZirkErgebnis()->normal.outletTemperature, 331.15, 1e-9);
  EXPECT_NEAR(closureSection.getZirkErgebnis()->normal.outletTemperature, 328.15, 1e-9);
  EXPECT_NEAR(divider.getZirkErgebnis()->normal.outletTemperature, 328.15, 1e-9);
  EXPECT_NEAR(divider.getZirkErgebnis()->normal.heatLoss, 50.0, 1e-9);
  SetRingZirkulationsstroeme(ring, 0.1, 0.1);
  TWLoop::calcDuesenRingDruckverlust(nullptr, &divider);
  EXPECT_NEAR(divider.getZirkErgebnis()->normal.totalLoss, 60.0, 1e-6);

  VenturiArm row;
  row.throughFlow = {0.0, 0.1, 0.2, 0.3};
  row.throughDp = {0.0, 0.5, 2.0, 4.5};
  row.mainGrid = {0.1, 0.5};
  row.ringGrid = {0.0, 0.1, 0.2, 0.3};
  std::vector<double> curve;
  for (double x : row.ringGrid) curve.push_back(1.0 + 10.0 * x * x);
  row.ringCurves = {curve, curve};
  row.dn[VenturiArm::kInlet] = row.dn[VenturiArm::kOutlet] = std::max(in->getDimension().DN, out->getDimension().DN);
  divider.rows.push_back(row);
  ASSERT_TRUE(divider.hasCurveData());
  divider.getZirkErgebnis()->normal.outletTemperature = divider.getZirkErgebnis()->normal.inletTemperature;
  setDividerFlow(0.2);
  TWLoop::calcDuesenRingDruckverlust(nullptr, &divider);
  EXPECT_NEAR(divider.getZirkErgebnis()->normal.apparatusLoss, 200.0, 1e-6);

  EXPECT_EQ(TWLoop::solveDuesenZirkulation(&divider, ring), TWLoop::DividerFlowEnd::kDone);
  for (const vxNetTeilstrecke* s :
       {static_cast<vxNetTeilstrecke*>(&section), static_cast<vxNetTeilstrecke*>(&closureSection)})
    EXPECT_NEAR(1000.0 * s->getZirkErgebnis()->getVolumenstrom(), std::sqrt(0.06), 1e-4);
  double c = 0.0, ct = 0.0;
  SumRingZirkulationswiderstand(ring, c, ct);
  EXPECT_NEAR(c, 60.0, 1e-6);

  setDividerFlow(0.005);
  EXPECT_EQ(TWLoop::solveDuesenZirkulation(&divider, ring), TWLoop::DividerFlowEnd::kNoFlow);
  EXPECT_EQ(section.getZirkErgebnis()->normal.massFlow, 0.0);
  EXPECT_EQ(TWLoop::solveDuesenZirkulation(nullptr, ring), TWLoop::DividerFlowEnd::kNoRing);
  EXPECT_EQ(TWLoop::solveDuesenZirkulation(&divider, vxNetTeilstreckeArray()), TWLoop::DividerFlowEnd::kNoRing);

  // The ring path is the container's; its sections are this test's.
  GetNetContainer()->getRingFliesswege().RemoveAll();
  path->removeTeilstrecke(&section);
  path->removeTeilstrecke(&closureSection);
  delete path;
}

using looped::HardyCross;
using looped::LoopedNet;

// Rings sharing sections solved as one network. Each node's junction (a tee, a cross at four
// sections) sits in the section of the first edge arriving at it; the supply's junction sits in a
// section of its own, the feed. Every section's flow, the continuity at every node and every
// ring's loss sum are checked against the independent solution above.
class LoopedNetTest : public RingLinesTest {
 protected:
  void buildNet(const LoopedNet& spec) {
    network = std::make_unique<looped::LoopedNetwork>(installation);
    network->build(spec);
    edgeSections = network->edgeSections;
    for (auto& r : network->rings) rings.push_back(r.get());
  }
  void TearDown() override {
    rings.clear();
    network.reset();
    RingLinesTest::TearDown();
  }
  static bool forward(const LoopedNet& spec, const std::vector<int>& ring, size_t i) {
    return looped::Forward(spec, ring, i);
  }
  // A section's flow is signed in the direction of the first ring of the installation passing it.
  void checkAgainstHardyCross(const LoopedNet& spec, const RingSolveResult& solved) {
    EXPECT_EQ(solved.code, RingSolveEnd::kConverged);
    EXPECT_FALSE(solved.singular);
    EXPECT_EQ(solved.loops, int(spec.rings.size()));
    EXPECT_LT(solved.flowChange, 1e-6);
    EXPECT_LT(solved.loopResidual, 1.0);
    std::vector<double> orient(spec.edges.size(), 0.0);
    for (const auto& ring : spec.rings)
      for (size_t i = 0; i < ring.size(); ++i)
        if (orient[size_t(ring[i])] == 0.0) orient[size_t(ring[i])] = forward(spec, ring, i) ? 1.0 : -1.0;
    const std::vector<double> exact = HardyCross(spec);
    std::vector<double> q(spec.edges.size()), balance(size_t(spec.nodes), 0.0);
    for (size_t i = 0; i < spec.edges.size(); ++i) {
      q[i] = orient[i] * flowOf(edgeSections[i]);
      EXPECT_NEAR(q[i], exact[i], std::max(0.001, 0.01 * std::fabs(exact[i]))) << "edge " << i;
      balance[size_t(spec.edges[i][0])] -= q[i];
      balance[size_t(spec.edges[i][1])] += q[i];
    }
    double total = 0.0;
    for (double v : spec.outflow) total += v;
    for (int v = 0; v < spec.nodes; ++v)
      EXPECT_NEAR(balance[size_t(v)] - spec.outflow[size_t(v)] + (v == spec.supply ? total : 0.0), 0.0, 1e-6)
          << "node " << v;
    for (size_t r = 0; r < spec.rings.size(); ++r) {
      const auto& ring = spec.rings[r];
      double sum = 0.0;
      for (size_t i = 0; i < ring.size(); ++i) {
        const size_t e = size_t(ring[i]);
        sum += (forward(spec, ring, i) ? 1.0 : -1.0) *
               std::copysign(edgeSections[e]->getDruckverlust().getGesamtDruckverlust(), q[e]);
      }
      EXPECT_NEAR(sum, 0.0, 1.0) << "ring " << r;
    }
  }
  std::unique_ptr<looped::LoopedNetwork> network;
  std::vector<vxNetTeilstrecke*> edgeSections;
  std::vector<vxNetFliessweg*> rings;
};

// Figure of eight: nodes F (0, the supply), T1 (1, 0.3 l/s), J1 (2), J2 (3), T2 (4, 0.4 l/s). Ring
// A: F-T1-J1-J2, closed J2-F; ring B: J2-J1 over the shared pipe, J1-T2, closed T2-J2. Worked
// exactly (Hardy Cross to convergence): F-T1 0.43029, T1-J1 0.13029, J1-J2 -0.02400 (the shared
// pipe runs from J2 to J1), J2-F -0.26971, J1-T2 0.15429, T2-J2 -0.24571 l/s.
TEST_F(LoopedNetTest, FigureOfEightSolvedAsOneNetwork) {
  settings().calculationStandard = kStdDin1988_3;
  const LoopedNet spec{5,
                       0,
                       {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {2, 4}, {4, 3}},
                       {1.0, 2.0, 1.5, 3.0, 2.5, 1.0},
                       {0.0, 0.3, 0.0, 0.0, 0.4},
                       {{0, 1, 2, 3}, {2, 4, 5}}};
  buildNet(spec);
  const RingSolveResult solved = TWLoop::solveRingNetz(&installation, rings[1]);
  checkAgainstHardyCross(spec, solved);
  RecordProperty("passes", solved.passes);
  // Both rings stand with the one result, and solving all rings of the installation keeps it.
  EXPECT_EQ(TWLoop::lastRingResult(rings[0]).passes, solved.passes);
  EXPECT_EQ(TWLoop::ringVerbund(&installation, rings[0]).size(), 2u);
  TWLoop::solveRings(&installation);
  checkAgainstHardyCross(spec, TWLoop::lastRingResult(rings[0]));
}

// The entry of rings solved together, as of a single ring: the figure of eight's nodes take their
// continuous flows whole, 0.3 + 0.4 = 0.7 l/s. A feed of 0.7 l/s keeps the entry's continuity; a feed
// of 0.5 l/s does not, and one hint (not one per ring) names both flows. Before, rings solved
// together had no feed at all and no hint.
TEST_F(LoopedNetTest, EntryOfCoupledRingsAgainstTheFeed) {
  settings().calculationStandard = kStdDin1988_3;
  const LoopedNet spec{5,
                       0,
                       {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {2, 4}, {4, 3}},
                       {1.0, 2.0, 1.5, 3.0, 2.5, 1.0},
                       {0.0, 0.3, 0.0, 0.0, 0.4},
                       {{0, 1, 2, 3}, {2, 4, 5}}};
  const struct {
    double feed;  // l/s
    int hints;
  } cases[] = {{0.7, 0}, {0.5, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.feed);
    RenewNetContainer();
    rings.clear();
    network.reset();
    buildNet(spec);
    network->feed->getDruckverlust().flow = c.feed * kLs;
    TWLoop::bemessung(&installation, false);
    for (vxNetFliessweg* r : rings) {
      const RingSolveResult result = TWLoop::lastRingResult(r);
      ASSERT_EQ(result.code, RingSolveEnd::kConverged);
      EXPECT_NEAR(result.inflow, 0.7, 1e-9);
      EXPECT_NEAR(result.feed, c.feed, 1e-9);
    }
    ASSERT_EQ(Titled(L"Ringzufluss und Zuleitung verschieden"), c.hints);
    if (c.hints) {
      const CString& text = GetNetContainer()->getReports()[0]->text;
      EXPECT_GE(text.Find(L"entnehmen 0.700 l/s, die Zuleitung führt 0.500 l/s"), 0) << text.GetString();
    }
  }
}

// A 3 × 3 grid of loops on 4 × 4 nodes (row r, column c: node 4 r + c), fed at node 0, outflows at
// the far corner and along the top row. The rings: each horizontal pipe above the bottom row closes
// the ring that runs down its right column, back along the bottom row and up its left column.
TEST_F(LoopedNetTest, GridOfNineLoops) {
  settings().calculationStandard = kStdDin1988_3;
  LoopedNet spec = looped::GridOfLoops(3, 3);
  auto node = [](int r, int c) { return 4 * r + c; };
  spec.outflow[size_t(node(3, 3))] = 0.5;
  spec.outflow[size_t(node(3, 1))] = 0.2;
  spec.outflow[size_t(node(2, 3))] = 0.3;
  spec.outflow[size_t(node(1, 2))] = 0.25;
  buildNet(spec);
  const RingSolveResult solved = TWLoop::solveRingNetz(&installation, rings[4]);
  checkAgainstHardyCross(spec, solved);
  EXPECT_LT(solved.passes, 30);
  RecordProperty("passes", solved.passes);
}

// Pipes without resistance leave the loops' Newton system without a pivot: the solve ends at once,
// singular, with code 1 for both rings (the sizing's report names it).
TEST_F(LoopedNetTest, SingularLoopSystemSaysSo) {
  settings().calculationStandard = kStdDin1988_3;
  const LoopedNet spec{5,
                       0,
                       {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {2, 4}, {4, 3}},
                       std::vector<double>(6, 0.0),
                       {0.0, 0.3, 0.0, 0.0, 0.4},
                       {{0, 1, 2, 3}, {2, 4, 5}}};
  buildNet(spec);
  const RingSolveResult solved = TWLoop::solveRingNetz(&installation, rings[0]);
  EXPECT_EQ(solved.code, RingSolveEnd::kNotConverged);
  EXPECT_TRUE(solved.singular);
  EXPECT_EQ(solved.passes, 1);
  EXPECT_EQ(solved.loops, 2);
  EXPECT_TRUE(TWLoop::lastRingResult(rings[1]).singular);
}
