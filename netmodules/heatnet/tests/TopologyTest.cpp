// The installation graph on installations built in memory: nodes and edges, edge kinds and their
// errors, branch lines, flow paths and the topology reports, sections cut in flow direction, the
// installation's flow paths and section kinds, the graph log, and large installations.
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <corebase/StringFormat.h>
#include <netcommon/CadInterface.h>
#include <netframework/NamedLogs.h>
#include <netframework/vxReportUtil.h>

#include "StubCadWrapper.h"
#include "TopologyNet.h"
#include "netmodel/CHzAnlagenGraph.h"
#include "netmodel/CHzRodevuze.h"

using topotest::Net;
using topotest::NetworkScope;
using topotest::Part;

namespace {

std::string Name(const vxNetBauteil* c) { return c ? c->getDisplayName().ToUtf8() : "-"; }

// "name,name|name,..." of the sections.
std::string Listing(const vxNetTeilstreckeArray& sections) {
  std::string out;
  for (const vxNetTeilstrecke* s : sections) {
    if (!out.empty()) out += "|";
    bool first = true;
    for (const vxNetBauteil* c : s->getBauteile()) {
      out += (first ? "" : ",") + Name(c);
      first = false;
    }
  }
  return out;
}

std::string EdgeNames(CHzAnlagenGraph& g, const EdgeB& e) {
  std::string out;
  for (uint32_t i : e.components) out += (out.empty() ? "" : ",") + Name(g.getBauteil(i));
  return out;
}

// The names of the edge's pipes, sorted and joined with "+".
std::string PipeKey(CHzAnlagenGraph& g, const EdgeB& e) {
  std::set<std::string> names;
  for (uint32_t i : e.components)
    if (g.getBauteil(i)->isRohr()) names.insert(Name(g.getBauteil(i)));
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : "+") + n;
  return out;
}

// gen - supply pipe - tee; two radiators (with their pipes of the given lengths) between the
// supply and the return tee; return tee - return pipe - gen.
struct TwoRadiators {
  Net net;
  Part *gen, *ts, *tr, *rad1, *rad2;
  explicit TwoRadiators(double len1 = 1.0, double len2 = 4.0) {
    gen = net.add(HZ_ERZEUGER, 2, L"gen");
    ts = net.add(HZ_TSTUECK, 3, L"ts");
    tr = net.add(HZ_TSTUECK, 3, L"tr");
    rad1 = net.add(HZ_HEIZKOERPER, 2, L"rad1");
    rad2 = net.add(HZ_HEIZKOERPER, 2, L"rad2");
    Net::chain(gen, {net.pipe(1, 1.0, L"pS")}, ts);
    Net::chain(ts, {net.pipe(1, len1, L"a1"), rad1, net.pipe(0, len1, L"b1")}, tr);
    Net::chain(ts, {net.pipe(1, len2, L"a2"), rad2, net.pipe(0, len2, L"b2")}, tr);
    Net::chain(tr, {net.pipe(0, 1.0, L"pR")}, gen);
  }
};

}  // namespace

// One generator, pipe, radiator, pipe: one node, one consumer edge of five components from and
// to the generator, listed twice at its node; the walk from the second connection builds nothing.
TEST(HzGraph, SingleLoopIsOneEdgeListedTwice) {
  NetworkScope scope;
  Net net;
  Part* gen = net.add(HZ_ERZEUGER, 2, L"gen");
  Part* rad = net.add(HZ_HEIZKOERPER, 2, L"rad");
  Net::chain(gen, {net.pipe(1, 1.0, L"vl"), rad, net.pipe(0, 1.0, L"rl")}, gen);
  CHzAnlagenGraph& g = net.anlage->getGraph();
  ASSERT_TRUE(g.build());
  ASSERT_EQ(g.getNodes().size(), 1u);
  ASSERT_EQ(g.getEdges().size(), 1u);
  const EdgeB& e = *g.getEdges()[0];
  EXPECT_EQ(EdgeNames(g, e), "gen,vl,rad,rl,gen");
  EXPECT_EQ(e.kind, EdgeB::kVerbraucher);
  EXPECT_EQ(e.fromNode, 0);
  EXPECT_EQ(e.toNode, 0);
  EXPECT_EQ(g.getNodes()[0]->getEdges(), (std::vector<uint32_t>{0, 0}));
  EXPECT_TRUE(g.markBranchLines());
  EXPECT_EQ(e.branchLine, 0);
  // Radiator piped to the generator itself: the path holds the consumer edge alone.
  ASSERT_TRUE(g.checkTopology()) << testing::PrintToString(scope.list());
  ASSERT_EQ(g.getFlowPaths().size(), 1u);
  EXPECT_EQ(g.getFlowPaths()[0]->supply.size(), 1u);
  EXPECT_TRUE(scope.list().empty());
}

// Which components are nodes, sources and consumers; lookups answer null or 0 for what the graph
// does not hold.
TEST(HzGraph, ClassificationAndLookups) {
  NetworkScope scope;
  Net net;
  Part* tee = net.add(HZ_TSTUECK, 3, L"tee");
  Part* rad = net.add(HZ_HEIZKOERPER, 2, L"rad");
  Part* gen2 = net.add(HZ_ERZEUGER, 2, L"gen");
  Part* end = net.add(HZ_ENDBAUTEIL, 1, L"end");
  Part* fed = net.add(HZ_ENTHALPIEUEBERTRAGER, 4, L"wt feeds");
  Part* draws = net.add(HZ_ENTHALPIEUEBERTRAGER, 2, L"wt draws");
  fed->heatExchanger = draws->heatExchanger = true;
  net.anlage->getSources().Add(fed);
  CHzAnlagenGraph& g = net.anlage->getGraph();
  struct Case {
    const vxNetBauteil* c;
    bool node, source, consumer;
  } cases[] = {
      {tee, true, false, false}, {rad, false, false, true},   {gen2, true, true, false},      {end, true, false, false},
      {fed, true, true, false},  {draws, false, false, true}, {nullptr, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(g.isNode(c.c), c.node) << Name(c.c);
    EXPECT_EQ(g.isSource(c.c), c.source) << Name(c.c);
    EXPECT_EQ(g.isConsumer(c.c), c.consumer) << Name(c.c);
  }
  g.build();  // fails (nothing joined); the map is filled all the same
  EXPECT_EQ(g.lookupIndex(rad), 1u);
  EXPECT_EQ(g.lookupIndex(nullptr), 0u);
  EXPECT_EQ(g.getBauteil(1), rad);
  EXPECT_EQ(g.getBauteil(6), nullptr);
  EXPECT_EQ(g.getBauteil(0xFFFFFFFFu), nullptr);
  EXPECT_EQ(g.getNode(-1), nullptr);
  EXPECT_EQ(g.getNode(1000), nullptr);
  EXPECT_EQ(g.getEdge(5), nullptr);
  EXPECT_EQ(g.findNode(rad), nullptr);
  ASSERT_NE(g.findNode(end), nullptr);
  EXPECT_EQ(g.getBauteil(g.findNode(end)->getComponentIndex()), end);
}

// Faulty geometries: each gives its report with its level and false, never a hang.
TEST(HzGraph, BuildErrors) {
  struct Case {
    const char* what;
    void (*make)(Net&);
    std::vector<std::string> reports;
  };
  const Case cases[] = {
      {"two nodes joined directly",
       [](Net& n) {
         Part* gen = n.add(HZ_ERZEUGER, 2, L"gen");
         Part* tee = n.add(HZ_TSTUECK, 3, L"tee");
         Part* rad = n.add(HZ_HEIZKOERPER, 2, L"rad");
         Net::join(gen, tee);
         Net::chain(tee, {n.pipe(1), rad, n.pipe(0)}, gen);
         Net::chain(tee, {n.pipe(1)}, n.add(HZ_ENDBAUTEIL, 1, L"end"));
       },
       {"3:Im angrenzenden Zweig dieses Knotens (gen) sind mehr als 2 Bauteile erforderlich.",
        "3:Im angrenzenden Zweig dieses Knotens (tee) sind mehr als 2 Bauteile erforderlich."}},
      {"a return pipe inside supply pipes",
       [](Net& n) {
         Part* gen = n.add(HZ_ERZEUGER, 2, L"gen");
         Part* tee = n.add(HZ_TSTUECK, 3, L"tee");
         Part* rad = n.add(HZ_HEIZKOERPER, 2, L"rad");
         Net::chain(gen, {n.pipe(1), n.pipe(0, 1.0, L"falsch"), n.pipe(1)}, tee);
         Net::chain(tee, {n.pipe(1), rad, n.pipe(0)}, gen);
         Net::chain(tee, {n.pipe(1)}, n.add(HZ_ENDBAUTEIL, 1, L"end"));
       },
       {"4:In einer Vorlaufstrecke wurde ein R\u00fccklauf-Element gefunden."}},
      {"an edge of valves only",
       [](Net& n) {
         Part* gen = n.add(HZ_ERZEUGER, 2, L"gen");
         Part* tee = n.add(HZ_TSTUECK, 3, L"tee");
         Part* rad = n.add(HZ_HEIZKOERPER, 2, L"rad");
         Net::chain(gen, {n.add(HZ_ABSPERRARMATUR, 2, L"v1"), n.add(HZ_STRANGARMATUR, 2, L"v2")}, tee);
         Net::chain(tee, {n.pipe(1), rad, n.pipe(0)}, gen);
         Net::chain(tee, {n.pipe(1)}, n.add(HZ_ENDBAUTEIL, 1, L"end"));
       },
       {"3:In diesem Zweig ist keine eindeutige Vor- oder R\u00fccklaufleitung zu finden."}},
      {"an unreached component",
       [](Net& n) {
         Part* gen = n.add(HZ_ERZEUGER, 2, L"gen");
         Part* rad = n.add(HZ_HEIZKOERPER, 2, L"rad");
         Net::chain(gen, {n.pipe(1), rad, n.pipe(0)}, gen);
         n.add(HZ_HEIZKOERPER, 2, L"lose");
       },
       {"1:Es konnten einige Bauteile \u00fcber die Knoten-Bauteile des Netzes nicht erreicht werden."}},
      {"a ring of pipes without any node",
       [](Net& n) {
         Part* a = n.pipe(1);
         Part* b = n.pipe(1);
         Net::chain(a, {n.pipe(1)}, b);
         Net::join(b, a);
       },
       {"1:Netz hat keine Kanten.", "1:Netz hat keine Knoten.",
        "1:Es konnten einige Bauteile \u00fcber die Knoten-Bauteile des Netzes nicht erreicht werden."}},
      {"a pipe joined to itself off a tee",
       [](Net& n) {
         Part* gen = n.add(HZ_ERZEUGER, 2, L"gen");
         Part* rad = n.add(HZ_HEIZKOERPER, 2, L"rad");
         Part* self = n.pipe(1, 1.0, L"selbst");
         Net::chain(gen, {n.pipe(1), rad, n.pipe(0)}, gen);
         Net::join(self, self);
       },
       {"1:Es konnten einige Bauteile \u00fcber die Knoten-Bauteile des Netzes nicht erreicht werden."}},
      {"a tee joined to itself",
       [](Net& n) {
         Part* gen = n.add(HZ_ERZEUGER, 2, L"gen");
         Part* tee = n.add(HZ_TSTUECK, 4, L"tee");
         Net::chain(gen, {n.pipe(1)}, tee);
         Net::join(tee, tee);
         Net::chain(gen, {n.pipe(0)}, tee);
       },
       {"3:Im angrenzenden Zweig dieses Knotens (tee) sind mehr als 2 Bauteile erforderlich.",
        "3:Im angrenzenden Zweig dieses Knotens (tee) sind mehr als 2 Bauteile erforderlich."}},
      {"a chain that ends open",
       [](Net& n) {
         Part* gen = n.add(HZ_ERZEUGER, 2, L"gen");
         Net::chain(gen, {n.pipe(1, 1.0, L"p1")}, n.pipe(1, 1.0, L"p2"));
       },
       // The generator, a node without edges, stays unreached.
       {"2:Ausgehend von diesem Bauteil konnte kein weiteres Knoten-Bauteil gefunden werden.",
        "1:Netz hat keine Kanten.",
        "1:Es konnten einige Bauteile \u00fcber die Knoten-Bauteile des Netzes nicht erreicht werden."}},
  };
  for (const Case& c : cases) {
    NetworkScope scope;
    Net net;
    c.make(net);
    CHzAnlagenGraph& g = net.anlage->getGraph();
    EXPECT_FALSE(g.build()) << c.what;
    EXPECT_EQ(scope.list(), c.reports) << c.what;
    for (auto* r : scope.reports()) EXPECT_EQ(r->kind, 0) << c.what;
  }
}

// The opposite-side error points at the pipe that lies on the wrong side.
TEST(HzGraph, OppositeSideReportPointsAtThePipe) {
  NetworkScope scope;
  Net net;
  Part* gen = net.add(HZ_ERZEUGER, 2, L"gen");
  Part* rad = net.add(HZ_HEIZKOERPER, 2, L"rad");
  Part* wrong = net.pipe(1, 1.0, L"falsch");
  Part* tee = net.add(HZ_TSTUECK, 3, L"tee");
  Net::chain(gen, {net.pipe(0), wrong, net.pipe(0)}, tee);
  Net::chain(tee, {net.pipe(0), rad, net.pipe(1)}, gen);
  Net::chain(tee, {net.pipe(0)}, net.add(HZ_ENDBAUTEIL, 1, L"end"));
  EXPECT_FALSE(net.anlage->getGraph().build());
  ASSERT_EQ(scope.reports().GetSize(), 1);
  EXPECT_EQ(scope.reports()[0]->component, wrong);
  EXPECT_EQ(scope.list()[0], "4:In einer R\u00fccklaufstrecke wurde ein Vorlauf-Element gefunden.");
  EXPECT_NE(scope.reports()[0]->text.Find(L"- Element liegt nicht auf dem richtigen Layer"), -1);
}

// A stub to an end part and the chain behind it back to the next tee are peeled as branch lines;
// the loop through the radiator stays.
TEST(HzGraph, BranchLinesArePeeled) {
  NetworkScope scope;
  Net net;
  Part* gen = net.add(HZ_ERZEUGER, 2, L"gen");
  Part* t1 = net.add(HZ_TSTUECK, 3, L"t1");
  Part* t2 = net.add(HZ_TSTUECK, 3, L"t2");
  Part* t3 = net.add(HZ_TSTUECK, 3, L"t3");
  Part* rad = net.add(HZ_HEIZKOERPER, 2, L"rad");
  Net::chain(gen, {net.pipe(1, 1.0, L"s1")}, t1);
  Net::chain(t1, {net.pipe(1, 1.0, L"s2"), rad, net.pipe(0, 1.0, L"r2")}, gen);
  // t1 - t2 - t3, with t2 and t3 carrying end parts: all of it hangs off the loop.
  Net::chain(t1, {net.pipe(1, 1.0, L"x12")}, t2);
  Net::chain(t2, {net.pipe(1, 1.0, L"x23")}, t3);
  Net::chain(t2, {net.pipe(1, 1.0, L"e2")}, net.add(HZ_ENDBAUTEIL, 1, L"end2"));
  Net::chain(t3, {net.pipe(1, 1.0, L"e3a")}, net.add(HZ_ENDBAUTEIL, 1, L"end3a"));
  Net::chain(t3, {net.pipe(1, 1.0, L"e3b")}, net.add(HZ_ENDBAUTEIL, 1, L"end3b"));
  CHzAnlagenGraph& g = net.anlage->getGraph();
  ASSERT_TRUE(g.build()) << testing::PrintToString(scope.list());
  ASSERT_TRUE(g.markBranchLines());
  std::set<std::string> flagged, kept;
  for (EdgeB* e : g.getEdges()) (e->branchLine ? flagged : kept).insert(PipeKey(g, *e));
  EXPECT_EQ(flagged, (std::set<std::string>{"x12", "x23", "e2", "e3a", "e3b"}));
  EXPECT_EQ(kept, (std::set<std::string>{"s1", "r2+s2"}));
  // No unflagged edge keeps an end node without another unflagged edge.
  for (EdgeB* e : g.getEdges()) {
    if (e->branchLine) continue;
    for (int32_t n : {e->fromNode, e->toNode}) {
      int others = 0;
      for (uint32_t i : g.getNode(n)->getEdges())
        if (g.getEdge(static_cast<int32_t>(i)) != e && !g.getEdge(static_cast<int32_t>(i))->branchLine) ++others;
      EXPECT_GT(others, 0);
    }
  }
  // The stubs give one-sided paths that end in their end parts; the topology holds.
  ASSERT_TRUE(g.checkTopology()) << testing::PrintToString(scope.list());
  ASSERT_TRUE(g.buildSections());
  g.createFliesswege();
  std::set<std::string> ends;
  for (vxNetFliessweg* p : net.anlage->getFliesswege())
    for (vxNetBauteil* c : p->getEndBauteile()) ends.insert(Name(c));
  EXPECT_EQ(ends, (std::set<std::string>{"rad", "end2", "end3a", "end3b"}));
}

// Two radiators in parallel: two consumer paths, the longer first; the sections of the supply,
// consumer and return edges in flow direction; the installation's flow paths and section kinds.
TEST(HzGraph, TwoRadiatorsPathsSectionsAndKinds) {
  NetworkScope scope;
  TwoRadiators t(1.0, 4.0);
  t.rad1->setLinked(true);
  t.rad2->setLinked(true);
  CHzAnlagenGraph& g = t.net.anlage->getGraph();
  ASSERT_TRUE(g.build());
  ASSERT_TRUE(g.markBranchLines());
  ASSERT_TRUE(g.checkTopology()) << testing::PrintToString(scope.list());
  ASSERT_EQ(g.getFlowPaths().size(), 2u);
  EXPECT_TRUE(g.getGeneratorFlowPaths().empty());
  // Supply 1 + 4 + 4 m and return 1 + 4 + 4 m (the consumer edge counts on both sides): 18 m;
  // the short one 2 x (1 + 1 + 1) = 6 m.
  EXPECT_DOUBLE_EQ(g.getFlowPaths()[0]->length, 18.0);
  EXPECT_DOUBLE_EQ(g.getFlowPaths()[1]->length, 6.0);
  for (EdgeB* e : g.getEdges()) EXPECT_NE(e->kind, EdgeB::kBypass);

  ASSERT_TRUE(g.buildSections());
  g.createFliesswege();
  g.collectTeilstrecken();
  g.setSectionKinds();
  const vxNetFliesswegArray& paths = t.net.anlage->getFliesswege();
  ASSERT_EQ(paths.GetSize(), 2);
  EXPECT_EQ(Listing(paths[0]->getTeilstrecken()), "gen,pS,ts|ts,a2,rad2|b2,tr|tr,pR");
  EXPECT_EQ(Listing(paths[1]->getTeilstrecken()), "gen,pS,ts|ts,a1,rad1|b1,tr|tr,pR");
  EXPECT_EQ(paths[0]->getSource(), t.gen);
  ASSERT_EQ(paths[0]->getEndBauteile().GetSize(), 1);
  EXPECT_EQ(paths[0]->getEndBauteile()[0], t.rad2);
  std::string kinds;
  for (vxNetTeilstrecke* s : paths[0]->getTeilstrecken()) kinds += std::to_string(s->getKind());
  EXPECT_EQ(kinds, "0220");
  // Six sections, each once in the installation.
  EXPECT_EQ(t.net.anlage->getTeilstrecken().GetSize(), 6);
  // Tees and the generator are owned by no section; pipes by theirs.
  EXPECT_EQ(t.ts->getTeilstrecke(), nullptr);
  EXPECT_EQ(t.gen->getTeilstrecke(), nullptr);
  EXPECT_EQ(t.rad2->getTeilstrecke(), paths[0]->getTeilstrecken()[1]);
}

// The three cuts: a supply edge, a return edge reversed into flow direction and a consumer edge
// whose valve behind the radiator moves to the front of the last section.
TEST(HzGraph, SectionCuts) {
  NetworkScope scope;
  Net net;
  Part* gen = net.add(HZ_ERZEUGER, 2, L"gen");
  Part* ts = net.add(HZ_TSTUECK, 3, L"ts");
  Part* tr = net.add(HZ_TSTUECK, 3, L"tr");
  Part* rad = net.add(HZ_HEIZKOERPER, 2, L"rad");
  Part* rad2 = net.add(HZ_HEIZKOERPER, 2, L"rad2");
  auto valve = [&](const wchar_t* name) {
    Part* v = net.add(HZ_ABSPERRARMATUR, 2, name);
    v->setLinked(true);
    return v;
  };
  rad->setLinked(true);
  Part* v2 = valve(L"V2");
  Net::chain(gen, {net.pipe(1, 1, L"s1"), valve(L"V1"), net.pipe(1, 1, L"s2")}, ts);
  Net::chain(ts, {net.pipe(1, 5, L"pa"), rad, net.pipe(0, 5, L"pb"), v2, net.pipe(0, 5, L"pc")}, tr);
  Net::chain(ts, {net.pipe(1, 1, L"px"), rad2, net.pipe(0, 1, L"py")}, tr);
  Net::chain(gen, {net.pipe(0, 1, L"r1"), valve(L"V3"), net.pipe(0, 1, L"r2")}, tr);
  CHzAnlagenGraph& g = net.anlage->getGraph();
  ASSERT_TRUE(g.build());
  ASSERT_TRUE(g.markBranchLines());
  ASSERT_TRUE(g.checkTopology()) << testing::PrintToString(scope.list());
  ASSERT_TRUE(g.buildSections());
  std::map<std::string, std::string> cuts;
  for (EdgeB* e : g.getEdges()) cuts[Name(g.getBauteil(e->components[1]))] = Listing(e->sections);
  EXPECT_EQ(cuts["s1"], "gen,s1,V1|s2,ts");
  EXPECT_EQ(cuts["r1"], "tr,r2|V3,r1");
  EXPECT_EQ(cuts["pa"], "ts,pa,rad|pb|V2,pc,tr");
  for (EdgeB* e : g.getEdges())
    if (Name(g.getBauteil(e->components[1])) == "pa") {
      EXPECT_EQ(v2->getTeilstrecke(), e->sections[2]);
    }
  g.collectTeilstrecken();
}

// Of five consumers the second cannot reach the source over its supply: one report there, four
// paths, false; nothing reaches the installation's flow paths.
TEST(HzGraph, UnreachableConsumerGivesOneReport) {
  NetworkScope scope;
  Net net;
  Part* gen = net.add(HZ_ERZEUGER, 2, L"gen");
  std::vector<Part*> ts, tr;
  for (int i = 0; i < 4; ++i) {
    ts.push_back(net.add(HZ_TSTUECK, 3, L"ts"));
    tr.push_back(net.add(HZ_TSTUECK, 3, L"tr"));
  }
  Net::chain(gen, {net.pipe(1)}, ts[0]);
  Net::chain(tr[0], {net.pipe(0)}, gen);
  for (int i = 0; i + 1 < 4; ++i) {
    Net::chain(ts[i], {net.pipe(1)}, ts[i + 1]);
    Net::chain(tr[i + 1], {net.pipe(0)}, tr[i]);
  }
  auto consumer = [&](Part* from, Part* to, int supplySide) {
    Net::chain(from, {net.pipe(supplySide), net.add(HZ_HEIZKOERPER, 2, L"rad"), net.pipe(0)}, to);
  };
  consumer(ts[0], tr[0], 1);
  consumer(ts[1], tr[1], 0);  // its supply pipe lies on the return side
  consumer(ts[2], tr[2], 1);
  consumer(ts[3], tr[3], 1);
  // The last supply tee has a third connection left: a second consumer there.
  Part* last = net.add(HZ_TSTUECK, 3, L"ts5");
  Part* lastR = net.add(HZ_TSTUECK, 3, L"tr5");
  // Re-route: the fifth consumer hangs off its own tees at the ends of the chains.
  Net::chain(ts[3], {net.pipe(1)}, last);
  Net::chain(lastR, {net.pipe(0)}, tr[3]);
  consumer(last, lastR, 1);
  Net::chain(last, {net.pipe(1)}, net.add(HZ_ENDBAUTEIL, 1, L"end"));
  Net::chain(lastR, {net.pipe(0)}, net.add(HZ_ENDBAUTEIL, 1, L"end"));
  CHzAnlagenGraph& g = net.anlage->getGraph();
  ASSERT_TRUE(g.build()) << testing::PrintToString(scope.list());
  ASSERT_TRUE(g.markBranchLines());
  EXPECT_FALSE(g.checkTopology());
  ASSERT_EQ(scope.list(), (std::vector<std::string>{"1:Kein Erzeuger ausgehend von diesem Bauteil gefunden!"}));
  EXPECT_EQ(scope.reports()[0]->component, tr[1]);
  int consumerPaths = 0;
  for (FlowPath* p : g.getFlowPaths())
    if (!p->supply.empty() && !p->ret.empty()) ++consumerPaths;
  EXPECT_EQ(consumerPaths, 4);
  EXPECT_EQ(net.anlage->getFliesswege().GetSize(), 0);
}

// Two generators: on one header no report and a joined path from the second generator; joining
// the consumers at two different supply tees, the report of level 44 and two of level 45.
TEST(HzGraph, TwoGenerators) {
  {
    NetworkScope scope;
    Net net;
    Part* g1 = net.add(HZ_ERZEUGER, 2, L"gen1");
    Part* g2 = net.add(HZ_ERZEUGER, 2, L"gen2");
    Part* hs = net.add(HZ_TSTUECK, 3, L"hs");
    Part* hr = net.add(HZ_TSTUECK, 3, L"hr");
    Part* ts = net.add(HZ_TSTUECK, 3, L"ts");
    Part* tr = net.add(HZ_TSTUECK, 3, L"tr");
    Net::chain(g1, {net.pipe(1)}, hs);
    Net::chain(g2, {net.pipe(1)}, hs);
    Net::chain(hs, {net.pipe(1)}, ts);
    for (int k = 0; k < 2; ++k) Net::chain(ts, {net.pipe(1), net.add(HZ_HEIZKOERPER, 2, L"rad"), net.pipe(0)}, tr);
    Net::chain(tr, {net.pipe(0)}, hr);
    Net::chain(hr, {net.pipe(0)}, g1);
    Net::chain(hr, {net.pipe(0)}, g2);
    net.anlage->getSources().RemoveAll();
    net.anlage->getSources().Add(g1);
    net.anlage->getSources().Add(g2);
    CHzAnlagenGraph& g = net.anlage->getGraph();
    ASSERT_TRUE(g.build());
    ASSERT_TRUE(g.markBranchLines());
    EXPECT_TRUE(g.checkTopology()) << testing::PrintToString(scope.list());
    EXPECT_TRUE(scope.list().empty());
    ASSERT_EQ(g.getGeneratorFlowPaths().size(), 1u);
    ASSERT_EQ(g.getFlowPaths().size(), 3u);
    const FlowPath& joined = *g.getFlowPaths()[2];
    EXPECT_EQ(g.getBauteil(joined.supply.front()->components.front()), g2);
    EXPECT_EQ(joined.supply.back()->kind, EdgeB::kVerbraucher);
    ASSERT_TRUE(g.buildSections());
    g.createFliesswege();
    g.collectTeilstrecken();
    g.setSectionKinds();
    // The generator path's sections are kind 4.
    for (EdgeB* e : g.getGeneratorFlowPaths()[0]->supply)
      for (vxNetTeilstrecke* s : e->sections) EXPECT_EQ(s->getKind(), 4);
  }
  {
    NetworkScope scope;
    Net net;
    Part* g1 = net.add(HZ_ERZEUGER, 2, L"gen1");
    Part* g2 = net.add(HZ_ERZEUGER, 2, L"gen2");
    Part* ta = net.add(HZ_TSTUECK, 3, L"TA");
    Part* tb = net.add(HZ_TSTUECK, 3, L"TB");
    Part* r = net.add(HZ_ANBINDEVERTEILER, 4, L"RL");
    Net::chain(g1, {net.pipe(1)}, ta);
    Net::chain(ta, {net.pipe(1)}, tb);
    Net::chain(g2, {net.pipe(1)}, tb);
    Net::chain(ta, {net.pipe(1), net.add(HZ_HEIZKOERPER, 2, L"rad"), net.pipe(0)}, r);
    Net::chain(tb, {net.pipe(1), net.add(HZ_HEIZKOERPER, 2, L"rad"), net.pipe(0)}, r);
    Net::chain(r, {net.pipe(0)}, g1);
    Net::chain(r, {net.pipe(0)}, g2);
    net.anlage->getSources().RemoveAll();
    net.anlage->getSources().Add(g1);
    net.anlage->getSources().Add(g2);
    CHzAnlagenGraph& g = net.anlage->getGraph();
    ASSERT_TRUE(g.build());
    ASSERT_TRUE(g.markBranchLines());
    EXPECT_FALSE(g.checkTopology());
    EXPECT_EQ(scope.list(), (std::vector<std::string>{
                                "44:Anlagen mit mehreren Erzeugern m\u00fcssen \u00fcber eine gemeinsame Teilstrecke "
                                "mit allen Verbrauchern verbunden sein.",
                                "45:Mehrdeutige Verbindung zu den Verbrauchern \u00fcber Bauteil TA",
                                "45:Mehrdeutige Verbindung zu den Verbrauchern \u00fcber Bauteil TB"}));
    EXPECT_EQ(scope.reports()[1]->component, ta);
    EXPECT_EQ(scope.reports()[2]->component, tb);
  }
}

// Sources the graph does not hold, and no sources at all.
TEST(HzGraph, SourceChecks) {
  struct Case {
    bool foreignSource;
    std::string report;
  } cases[] = {{true, "2:Es konnten nicht alle Erzeuger einem Netz zugeordnet werden."},
               {false, "2:Anlage hat keine(n) Erzeuger."}};
  for (const Case& c : cases) {
    NetworkScope scope;
    Net net;
    Part* gen = net.add(HZ_ERZEUGER, 2, L"gen");
    Net::chain(gen, {net.pipe(1), net.add(HZ_HEIZKOERPER, 2, L"rad"), net.pipe(0)}, gen);
    net.anlage->getSources().RemoveAll();
    Part other(HZ_ERZEUGER, L"X");
    if (c.foreignSource) net.anlage->getSources().Add(&other);
    CHzAnlagenGraph& g = net.anlage->getGraph();
    ASSERT_TRUE(g.build());
    EXPECT_FALSE(g.checkTopology());
    EXPECT_EQ(scope.list(), std::vector<std::string>{c.report});
  }
}

namespace {

class BetaCad : public StubCadWrapper {
 public:
  int isBetaFeatureEnabled(const CString& name) override { return on && name == L"Quarvin"; }
  CString getDrawingName(bool) override { return L"anlage.dwg"; }
  bool on = false;
};

// The stand-in as the CAD while it lives, the one before after it; the log switch as it was.
class BetaCadScope {
 public:
  BetaCadScope() : m_before(CadInterface::Get()) { CadInterface::Set(&cad); }
  ~BetaCadScope() { CadInterface::Set(m_before); }
  BetaCadScope(const BetaCadScope&) = delete;
  BetaCadScope& operator=(const BetaCadScope&) = delete;
  BetaCad cad;

 private:
  CADWrapper* m_before;
  HzCaptureLoggingScope m_logging;  // the beta switch sets it
};

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

// The graph log of an installation with an unreached component: its nodes and edges, the
// component under "Bilanzierung", the counts and the abort line; no file while the switch is off.
TEST(HzGraph, GraphLog) {
  const std::filesystem::path dir =
      std::filesystem::path(testing::TempDir()) / ("hzgraphlog_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  BetaCadScope beta;
  BetaCad& cad = beta.cad;
  for (bool on : {false, true}) {
    NetworkScope scope;
    Net net;
    net.anlage->setNumber(3);
    Part* gen = net.add(HZ_ERZEUGER, 2, L"gen");
    Net::chain(gen, {net.pipe(1, 1, L"vl"), net.add(HZ_HEIZKOERPER, 2, L"rad"), net.pipe(0, 1, L"rl")}, gen);
    net.add(HZ_ABSPERRARMATUR, 2, L"lose");
    cad.on = on;
    EXPECT_EQ(TakeHzCaptureLoggingFromBeta(), on);
    CHzAnlagenGraph& g = net.anlage->getGraph();
    const CString folder = CString(dir.c_str()) + L"/";
    EXPECT_EQ(g.openLog(folder), on);
    EXPECT_FALSE(g.build());
    g.closeLog();
    const std::filesystem::path file = dir / "nodes_and_edges_system3.log";
    ASSERT_EQ(std::filesystem::exists(file), on);
    if (!on) continue;
    const std::string expected =
        "///////////////////Graph der Anlage///////////////////////////"
        "\nDateiname: anlage.dwg"
        "\n"
        "\n///////////////////Ausgabe der Knoten/////////////////////////"
        "\nNode[100, gen]"
        "\n\n\n\n///////////////////Ausgabe der Kantenbauteile/////////////////////////"
        "\n"
        "\nNode[100, gen]\nEdge[101, vl]\nEdge[102, rad]\nEdge[103, rl]\nNode[100, gen]"
        "\n\n\n\n///////////////////Bilanzierung/////////////////////////"
        "\n ... unbearbeitetes Bauteil[104, lose]"
        "\n\nAnzahl unbearbeitete Bauteile (Fehler): 1"
        "\nAnzahl Knoten: 1"
        "\nAnzahl Kanten: 1"
        "\nFehler: Abbruch";
    std::string text = ReadFile(file);
    std::erase(text, '\r');
    EXPECT_EQ(text, expected);
    // An independent reader takes it as UTF-8 text.
    const std::string cmd = "iconv -f UTF-8 -t UTF-8 '" + file.string() + "' > /dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
  }
  std::filesystem::remove_all(dir);
}

// More than 65,536 components: every edge is linked to the nodes of its own end components.
TEST(HzGraph, LargeInstallationLinksEveryNode) {
  NetworkScope scope;
  Net net;
  topotest::BuildRiserNet(net, 10, 500);  // 10,000 radiators
  ASSERT_GT(net.anlage->getBauteile().GetSize(), 70000);
  CHzAnlagenGraph& g = net.anlage->getGraph();
  ASSERT_TRUE(g.build()) << testing::PrintToString(scope.list());
  for (size_t i = 0; i < g.getEdges().size(); ++i) {
    const EdgeB& e = *g.getEdges()[i];
    ASSERT_EQ(g.getNode(e.fromNode)->getComponentIndex(), e.components.front());
    ASSERT_EQ(g.getNode(e.toNode)->getComponentIndex(), e.components.back());
  }
  size_t links = 0;
  for (Node* n : g.getNodes()) {
    const vxNetBauteil* c = g.getBauteil(n->getComponentIndex());
    ASSERT_EQ(n->getEdgeCount(), static_cast<size_t>(c->getAnschlussCount()));
    links += n->getEdgeCount();
  }
  EXPECT_EQ(links, 2 * g.getEdges().size());
  ASSERT_TRUE(g.markBranchLines());
  EXPECT_TRUE(g.checkTopology()) << testing::PrintToString(scope.list());
}

namespace {

struct ChainRun {
  Net* net;
  bool built = false;
};

void* RunBuild(void* arg) {
  auto* run = static_cast<ChainRun*>(arg);
  CHzAnlagenGraph& g = run->net->anlage->getGraph();
  run->built = g.build() && g.markBranchLines() && g.checkTopology();
  return nullptr;
}

}  // namespace

// A chain of 200,000 pipes is walked and labelled on a thread with a small stack.
TEST(HzGraph, LongChainNeedsNoDeepStack) {
  NetworkScope scope;
  Net net;
  Part* gen = net.add(HZ_ERZEUGER, 2, L"gen");
  Part* rad = net.add(HZ_HEIZKOERPER, 2, L"rad");
  vxNetBauteil* last = gen;
  for (int i = 0; i < 200000; ++i) {
    Part* p = net.pipe(i < 100000 ? 1 : 0, 0.01);
    Net::join(last, p);
    last = p;
    if (i == 99999) {
      Net::join(last, rad);
      last = rad;
    }
  }
  Net::join(last, gen);
  ChainRun run{&net};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 1 << 20);
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attr, RunBuild, &run), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  EXPECT_TRUE(run.built) << testing::PrintToString(scope.list());
  ASSERT_EQ(net.anlage->getGraph().getEdges().size(), 1u);
  EXPECT_EQ(net.anlage->getGraph().getEdges()[0]->components.size(), 200003u);
}

// Edges walked from the tees toward the generator are turned round by the check, so that both
// lists of a path start at the source.
TEST(HzGraph, EdgesDrawnTowardTheSourceAreReversed) {
  NetworkScope scope;
  Net net;
  Part* ts = net.add(HZ_TSTUECK, 3, L"ts");
  Part* tr = net.add(HZ_TSTUECK, 3, L"tr");
  Part* gen = net.add(HZ_ERZEUGER, 2, L"gen");
  Net::chain(ts, {net.pipe(1, 1.0, L"pS")}, gen);
  Net::chain(ts, {net.pipe(1), net.add(HZ_HEIZKOERPER, 2, L"rad"), net.pipe(0)}, tr);
  Net::chain(tr, {net.pipe(0, 1.0, L"pR")}, gen);
  Net::chain(ts, {net.pipe(1)}, net.add(HZ_ENDBAUTEIL, 1, L"end"));
  Net::chain(tr, {net.pipe(0)}, net.add(HZ_ENDBAUTEIL, 1, L"end"));
  CHzAnlagenGraph& g = net.anlage->getGraph();
  ASSERT_TRUE(g.build());
  ASSERT_TRUE(g.markBranchLines());
  // As walked, the supply and return edges start at the tees.
  EXPECT_EQ(EdgeNames(g, *g.getEdges()[0]), "ts,pS,gen");
  ASSERT_TRUE(g.checkTopology()) << testing::PrintToString(scope.list());
  const FlowPath& p = *g.getFlowPaths()[0];
  ASSERT_FALSE(p.supply.empty());
  ASSERT_FALSE(p.ret.empty());
  EXPECT_EQ(EdgeNames(g, *p.supply.front()), "gen,pS,ts");
  EXPECT_EQ(EdgeNames(g, *p.ret.front()), "gen,pR,tr");
  EXPECT_EQ(g.getBauteil(g.getNode(p.supply.front()->fromNode)->getComponentIndex()), gen);
}
