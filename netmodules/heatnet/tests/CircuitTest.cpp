// Hydraulic circuits and balancing pairs on installations built in memory: arrangement and kind of
// a circuit node, bypasses with a two-way valve near them, nested valve-and-bypass pairs, the
// order check, split valves and their counterparts; the regulating component of a pair, pairs
// and their numbering on a flow path, and the pump checks of an independent section.
#include <gtest/gtest.h>

#include <string>

#include <netcommon/CadInterface.h>

#include "StubCadWrapper.h"
#include "TopologyNet.h"
#include "heatnet/HzKonfiguration.h"
#include "netmodel/HzCircuits.h"

using topotest::Net;
using topotest::NetworkScope;
using topotest::Part;

namespace {

// A CAD stub that knows every non-empty handle.
class HandleCad : public StubCadWrapper {
 public:
  bool isValidObject(const CString& handle) override { return !handle.IsEmpty(); }
};

class CadScope {
 public:
  CadScope() : m_before(CadInterface::Get()) { CadInterface::Set(&cad); }
  ~CadScope() { CadInterface::Set(m_before); }
  HandleCad cad;

 private:
  CADWrapper* m_before;
};

size_t Count(NetworkScope& scope, const std::string& prefix) {
  size_t n = 0;
  for (const std::string& r : scope.list()) n += r.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

}  // namespace

// Arrangement, kind and control component of single nodes.
TEST(HzCircuit, ArrangementAndKind) {
  Net net;
  Part* tee = net.add(HZ_TSTUECK, 3, L"tee");
  Part* tee2 = net.add(HZ_TSTUECK, 3, L"tee2");
  Part* mix = net.add(HZ_DREIWEGEARMATUR, 3, L"mix");
  mix->setSubType(30501);
  Part* div = net.add(HZ_DREIWEGEARMATUR, 3, L"div");
  div->setSubType(30502);
  Part* half1 = net.add(HZ_DREIWEGEARMATUR, 2, L"half1");
  Part* half2 = net.add(HZ_DREIWEGEARMATUR, 2, L"half2");
  Part* station = net.add(HZ_FLATSTATION, 4, L"station");
  Part* valve = net.add(HZ_ZWEIWEGEARMATUR, 2, L"2wv");
  Part* pipe = net.pipe(1);
  struct Case {
    vxNetBauteil *s, *r, *c;
    int arrangement, kind;
    vxNetBauteil* regel;
  } cases[] = {
      {nullptr, nullptr, valve, -1, 6, valve}, {tee, tee2, nullptr, 0, 0, nullptr},
      {tee, tee2, valve, 2, 5, valve},         {mix, tee, nullptr, 2, 1, mix},
      {div, tee, nullptr, 1, 3, div},          {tee, div, nullptr, 2, 1, div},
      {tee, mix, nullptr, 1, 3, mix},          {station, station, nullptr, 2, 1, station},
      {half1, half2, nullptr, 2, 1, half1},    {pipe, tee, nullptr, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    HzBypass node;
    node.supplyEnd = c.s;
    node.returnEnd = c.r;
    node.control = c.c;
    EXPECT_EQ(node.getAnordnung(), c.arrangement) << &c - cases;
    EXPECT_EQ(node.getSchaltungsart(), c.kind) << &c - cases;
    EXPECT_EQ(node.getRegelbauteil(false), c.regel) << &c - cases;
  }
  const char* names[] = {"Keine hydraulische Schaltung",
                         "Beimischschaltung",
                         "Beimischschaltung mit Konstantbeimischung",
                         "Verteilschaltung",
                         "Einspritzschaltung mit Dreiwegearmatur",
                         "Einspritzschaltung mit Zweiwegearmatur",
                         "Drosselschaltung",
                         "?"};
  for (int k = 0; k <= 7; ++k) EXPECT_EQ(GetSchaltungsartName(k).ToUtf8(), names[k]);
}

namespace {

// gen - pipe - two-way valve - pipe of `length` - supply tee; radiator between the tees; a bypass
// pipe between the supply and the return tee; return tee - pipe - gen.
struct BypassNet {
  Net net;
  Part *valve, *ta, *tb, *bypass;
  explicit BypassNet(double length) {
    Part* gen = net.add(HZ_ERZEUGER, 2, L"gen");
    valve = net.add(HZ_ZWEIWEGEARMATUR, 2, L"2wv");
    valve->setLinked(true);
    ta = net.add(HZ_TSTUECK, 3, L"ta");
    tb = net.add(HZ_TSTUECK, 3, L"tb");
    Part* rad = net.add(HZ_HEIZKOERPER, 2, L"rad");
    rad->setLinked(true);
    Net::chain(gen, {net.pipe(1, 1.0), valve, net.pipe(1, length)}, ta);
    Net::chain(ta, {net.pipe(1, 1.0), rad, net.pipe(0, 1.0)}, tb);
    bypass = net.pipe(1, 1.0, L"bypass");
    Net::chain(ta, {bypass}, tb);
    for (auto& p : net.parts) p->getOwnDruckverlustDaten().DN = 25;
    Net::chain(tb, {net.pipe(0, 1.0)}, gen);
  }
};

}  // namespace

// A tee-tee bypass with a two-way valve 5.0 m upstream gets it as control component (kind 5); at
// 5.01 m it stays a plain bypass and is warned about.
TEST(HzCircuit, TwoWayValveWithinFiveMetres) {
  struct Case {
    double length;
    int kind;
    bool controlled;
    size_t warnings;
  } cases[] = {{5.0, 5, true, 0}, {5.01, 0, false, 1}};
  for (const Case& c : cases) {
    NetworkScope scope;
    BypassNet b(c.length);
    ASSERT_TRUE(topotest::BuildTopology(*b.net.anlage)) << testing::PrintToString(scope.list());
    ASSERT_TRUE(DetermineHydraulicCircuits(b.net.anlage.get())) << testing::PrintToString(scope.list());
    ASSERT_EQ(b.net.anlage->getBypasses().GetSize(), 1);
    const HzBypass& node = *b.net.anlage->getBypasses()[0];
    EXPECT_EQ(node.supplyEnd, b.ta);
    EXPECT_EQ(node.returnEnd, b.tb);
    ASSERT_EQ(node.getTeilstrecken().GetSize(), 1);
    EXPECT_EQ(node.getTeilstrecken()[0]->getKind(), 3);
    EXPECT_EQ(node.getSchaltungsart(), c.kind) << c.length;
    EXPECT_EQ(node.control == b.valve, c.controlled) << c.length;
    EXPECT_EQ(Count(scope, "1:Es wurde eine einzelne Verbindung"), c.warnings) << c.length;
    // The consumer path passes the circuit.
    int passing = 0;
    for (vxNetFliessweg* p : b.net.anlage->getFliesswege())
      if (p->getBypasses().GetSize() == 1 && p->getBypasses()[0] == &node) ++passing;
    EXPECT_EQ(passing, 1);
  }
}

namespace {

// gen - V (three-way valve) - 2 m - T2S - radiator - T2R - 2 m - R1 - gen, with bypasses V-R1 and
// T2S-T2R; `crossed` swaps the order of the return tees.
struct ValveAndBypass {
  Net net;
  Part *v, *t2s, *t2r, *r1;
  ValveAndBypass(int32_t subType, bool crossed) {
    Part* gen = net.add(HZ_ERZEUGER, 2, L"gen");
    v = net.add(HZ_DREIWEGEARMATUR, 3, L"V");
    v->setSubType(subType);
    t2s = net.add(HZ_TSTUECK, 3, L"T2S");
    t2r = net.add(HZ_TSTUECK, 3, L"T2R");
    r1 = net.add(HZ_TSTUECK, 3, L"R1");
    Part* rad = net.add(HZ_HEIZKOERPER, 2, L"rad");
    rad->setLinked(true);
    Part* nearer = crossed ? r1 : t2r;
    Part* farther = crossed ? t2r : r1;
    Net::chain(gen, {net.pipe(1)}, v);
    Net::chain(v, {net.pipe(1, 2.0)}, t2s);
    Net::chain(t2s, {net.pipe(1), rad, net.pipe(0)}, nearer);
    Net::chain(nearer, {net.pipe(0, 2.0)}, farther);
    Net::chain(farther, {net.pipe(0)}, gen);
    Net::chain(v, {net.pipe(0, 1.0, L"bp1")}, r1);
    Net::chain(t2s, {net.pipe(1, 1.0, L"bp2")}, t2r);
  }
};

}  // namespace

// A mixing or diverting valve followed within 5 m by a plain bypass: a nested pair of kind 2 or 4
// on both nodes.
TEST(HzCircuit, ValveFollowedByBypassIsNestedPair) {
  struct Case {
    int32_t subType;
    int kind;
  } cases[] = {{30501, 2}, {30502, 4}};
  for (const Case& c : cases) {
    NetworkScope scope;
    ValveAndBypass n(c.subType, false);
    ASSERT_TRUE(topotest::BuildTopology(*n.net.anlage)) << testing::PrintToString(scope.list());
    ASSERT_TRUE(DetermineHydraulicCircuits(n.net.anlage.get())) << testing::PrintToString(scope.list());
    ASSERT_EQ(n.net.anlage->getBypasses().GetSize(), 2);
    HzBypass* valveNode = n.v->getSchaltungsKnoten();
    HzBypass* bypassNode = n.t2s->getSchaltungsKnoten();
    ASSERT_NE(valveNode, nullptr);
    ASSERT_NE(bypassNode, nullptr);
    EXPECT_EQ(valveNode->returnEnd, n.r1);
    EXPECT_EQ(bypassNode->returnEnd, n.t2r);
    EXPECT_EQ(valveNode->downstream, bypassNode);
    EXPECT_EQ(bypassNode->upstream, valveNode);
    EXPECT_EQ(valveNode->getSchaltungsart(), c.kind);
    EXPECT_EQ(bypassNode->getSchaltungsart(), c.kind);
    // The constant-admixture throttle is looked for on the plain bypass of a kind-2 pair only.
    EXPECT_EQ(bypassNode->getBypassDrosselarmatur(), nullptr);
    EXPECT_EQ(scope.list(), std::vector<std::string>{});
  }
}

// Circuits passed as A then B on the supply and B then A on the return: the order error, false.
TEST(HzCircuit, CircuitsInWrongOrder) {
  NetworkScope scope;
  ValveAndBypass n(30501, true);
  ASSERT_TRUE(topotest::BuildTopology(*n.net.anlage)) << testing::PrintToString(scope.list());
  EXPECT_FALSE(DetermineHydraulicCircuits(n.net.anlage.get()));
  EXPECT_GE(Count(scope, "2:Das Gegenbauteil befindet sich nicht im gleichen Flie\u00dfweg."), 1u)
      << testing::PrintToString(scope.list());
}

// The counterpart of a split three-way valve.
TEST(HzCircuit, PairedValve) {
  CadScope cad;
  NetworkScope scope;
  Net net;
  auto* other = new vxNetAnlage;
  GetHzNetwork()->addAnlage(other);
  Part* valve = net.add(HZ_DREIWEGEARMATUR, 2, L"v");
  Part* mate = net.add(HZ_DREIWEGEARMATUR, 2, L"mate");
  Part* foreign = net.add(HZ_DREIWEGEARMATUR, 2, L"foreign");
  Part* pipe = net.pipe(1);
  other->getBauteile().Add(foreign);
  other->getBauteile().Add(pipe);
  vxNetTeilstrecke supply, ret, supply2;
  supply.setMediumSide(1);
  supply2.setMediumSide(1);
  ret.setMediumSide(0);
  vxNetBauteilArray list;
  list.Add(valve);
  list.Add(mate);
  struct Case {
    CString handle;
    vxNetTeilstrecke *own, *theirs;
    bool ok;
    std::string report;
  } cases[] = {
      {L"", &supply, &ret, false, "8:Das gew\u00e4hlte Bauteil ist ohne zugewiesenes Gegenbauteil."},
      {valve->getId(), &supply, &ret, false, "5:Das Bauteil ist sich selbst als Gegenbauteil zugewiesen."},
      {foreign->getId(), &supply, &ret, false, "7:Das Gegenbauteil befindet sich nicht in der selben Anlage."},
      {pipe->getId(), &supply, &ret, false, "7:Das gew\u00e4hlte Gegenbauteil ist ungeeignet."},
      {L"FFFF", &supply, &ret, false, "6:Das ehemals zugewiesene Gegenbauteil ist nicht erfasst."},
      {mate->getId(), nullptr, &ret, false,
       "9:Mindestens eines der beiden Bauteile scheint nicht im erfassten Netz zu liegen."},
      {mate->getId(), &supply, &supply2, false, "9:Bauteile nicht korrekt im Vor- und R\u00fccklauf eingebunden."},
      {mate->getId(), &supply, &ret, true, ""},
  };
  for (const Case& c : cases) {
    scope.reports().removeReports(nullptr);
    valve->linked = c.handle;
    valve->setTeilstrecke(c.own);
    mate->setTeilstrecke(c.theirs);
    vxNetBauteil* found = nullptr;
    EXPECT_EQ(CheckPairedValve(list, valve, found), c.ok) << c.report;
    EXPECT_EQ(found, c.ok ? mate : nullptr);
    EXPECT_EQ(scope.list(), c.ok ? std::vector<std::string>{} : std::vector<std::string>{c.report});
  }
  // The whole determination: a split valve linked to itself makes it fail.
  scope.reports().removeReports(nullptr);
  valve->linked = valve->getId();
  valve->setSubType(30501);
  valve->setTeilstrecke(&supply);
  net.anlage->getStatistik().count(valve);
  EXPECT_FALSE(DetermineHydraulicCircuits(net.anlage.get()));
  EXPECT_EQ(Count(scope, "5:Das Bauteil ist sich selbst"), 1u);
  valve->setTeilstrecke(nullptr);
  mate->setTeilstrecke(nullptr);
  // The foreign installation belongs to the network: its components stay the test's.
  other->getBauteile().RemoveAll();
}

// The bypass of a controlled circuit is sized up to its neighbours' nominal diameter: a larger
// one is warned about, a smaller one enlarged step by step, and one that cannot reach it warned.
TEST(HzCircuit, FallingDimensioningOfTheBypass) {
  struct Case {
    int16_t dn;
    std::vector<int16_t> larger;
    int16_t after;
    std::vector<std::string> reports;
  } cases[] = {
      {32, {}, 32, {"8:Die Teilstrecke hat eine gr\u00f6\u00dfere Nennweite als die angrenzenden Teilstrecken."}},
      {15, {20, 25, 32}, 25, {}},
      {15, {20}, 20, {"4:Diese Teilstrecke konnte nicht auf die Mindest-Nennweite DN 25 dimensioniert werden"}},
      {25, {}, 25, {}},
  };
  for (const Case& c : cases) {
    NetworkScope scope;
    BypassNet b(5.0);
    b.bypass->getOwnDruckverlustDaten().DN = c.dn;
    b.bypass->larger = c.larger;
    ASSERT_TRUE(topotest::BuildTopology(*b.net.anlage));
    ASSERT_TRUE(DetermineHydraulicCircuits(b.net.anlage.get()));
    const HzBypass& node = *b.net.anlage->getBypasses()[0];
    ASSERT_EQ(node.getSchaltungsart(), 5);
    EXPECT_EQ(node.checkDimensionierung(b.net.anlage.get()), c.reports.empty()) << c.dn;
    EXPECT_EQ(b.bypass->getOwnDruckverlustDaten().DN, c.after) << c.dn;
    EXPECT_EQ(scope.list(), c.reports) << c.dn;
  }
}

// The sections of a flow path that share a section's branch level, with and without the lower
// levels; none for a bypass section or one without medium side.
TEST(HzCircuit, BranchLevelSections) {
  NetworkScope scope;
  BypassNet b(1.0);
  ASSERT_TRUE(topotest::BuildTopology(*b.net.anlage));
  vxNetFliessweg* consumerPath = nullptr;
  for (vxNetFliessweg* p : b.net.anlage->getFliesswege())
    if (p->endsAtConsumer()) consumerPath = p;
  ASSERT_NE(consumerPath, nullptr);
  const vxNetTeilstreckeArray& s = consumerPath->getTeilstrecken();
  // gen..valve | pipe..ta | ta..rad | pipe..tb | tb..gen
  ASSERT_EQ(s.GetSize(), 5);
  const int levels[] = {0, 0, 1, 1, 0};
  for (INT_PTR i = 0; i < 5; ++i) {
    s[i]->setBranchLevel(levels[i]);
    s[i]->setMediumSide(1);
  }
  vxNetTeilstreckeArray out;
  EXPECT_TRUE(CollectBranchLevelSections(b.net.anlage.get(), s[2], out, false));
  EXPECT_EQ(std::vector<vxNetTeilstrecke*>(out.begin(), out.end()), (std::vector<vxNetTeilstrecke*>{s[2], s[3]}));
  EXPECT_TRUE(CollectBranchLevelSections(b.net.anlage.get(), s[0], out, false));
  // The walk of each part ends at the first deeper section.
  EXPECT_EQ(std::vector<vxNetTeilstrecke*>(out.begin(), out.end()), (std::vector<vxNetTeilstrecke*>{s[0], s[1], s[4]}));
  EXPECT_TRUE(CollectBranchLevelSections(b.net.anlage.get(), s[2], out, true));
  EXPECT_EQ(out.GetSize(), 5);
  s[2]->setMediumSide(-1);
  EXPECT_FALSE(CollectBranchLevelSections(b.net.anlage.get(), s[2], out, false));
  EXPECT_TRUE(out.IsEmpty());
  for (vxNetTeilstrecke* t : b.net.anlage->getTeilstrecken())
    if (t->getKind() == 3) {
      t->setMediumSide(1);
      EXPECT_FALSE(CollectBranchLevelSections(b.net.anlage.get(), t, out, true));
    }
}
