// Forming installations by hand-built networks: the collection walk with its capture log, heat
// exchangers between installation levels, the whole build of a small installation, generator
// connections, independent sections behind decouplers and the calculation order of flow paths.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <netcommon/CadInterface.h>
#include "StubCadWrapper.h"

#include "TopologyNet.h"
#include "netmodel/HzCircuits.h"
#include "netmodel/HzFormation.h"
#include "netmodel/HzTopologyParts.h"

using topotest::Net;
using topotest::NetworkScope;
using topotest::Part;

namespace {

class BetaCad : public StubCadWrapper {
 public:
  int isBetaFeatureEnabled(const CString& name) override { return on && name == L"Quarvin"; }
  CString getDrawingName(bool) override { return L"anlage.dwg"; }
  bool on = false;
};

class CadScope {
 public:
  CadScope() : m_before(CadInterface::Get()) { CadInterface::Set(&cad); }
  ~CadScope() { CadInterface::Set(m_before); }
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

// Level 0: generator 100, supply pipe 101, heat exchanger 102 (primary connections 0 and 1,
// secondary 2 and 3), return pipe 103. Level 1 behind it: pipe 104, radiator 105, pipe 106.
struct TwoLevels {
  Net net;
  Part *gen, *vl, *hx, *rl, *s1, *rad, *s2;
  TwoLevels() {
    gen = net.add(HZ_ERZEUGER, 2, L"Kessel");
    vl = net.pipe(1, 1.0, L"VL");
    hx = net.add(HZ_ENTHALPIEUEBERTRAGER, 4, L"WT");
    hx->heatExchanger = true;
    rl = net.pipe(0, 1.0, L"RL");
    s1 = net.pipe(1, 1.0, L"VL2");
    rad = net.add(HZ_HEIZKOERPER, 2, L"HK");
    s2 = net.pipe(0, 1.0, L"RL2");
    Net::chain(gen, {vl}, hx);
    Net::chain(hx, {rl}, gen);
    Net::chain(hx, {s1, rad, s2}, hx);
    for (auto& p : net.parts) p->setAnlagenNummer(-1);
  }
};

}  // namespace

// Level 0 ends at the heat exchanger, which is a consumer there; level 1 starts at it, its
// primary side leading into level 0, and stops when it comes back to it. The log of both walks
// is compared with the text written by hand; with "Quarvin" off no file is written.
TEST(HzFormation, CollectTwoLevelsWithCaptureLog) {
  const std::filesystem::path dir =
      std::filesystem::path(testing::TempDir()) / ("hzcapturelog_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "anlagen_erfassung.log";
  for (bool on : {false, true}) {
    std::filesystem::remove(file);
    NetworkScope scope;
    CadScope cad;
    cad.cad.on = on;
    TwoLevels n;
    TakeHzCaptureLoggingFromBeta();
    EXPECT_EQ(OpenHzCaptureLog(CString(dir.c_str()) + L"/"), on);
    vxNetAnlage level0, level1;
    level1.setLevel(1);
    EXPECT_TRUE(level0.collect(n.gen, 0));
    EXPECT_TRUE(level1.collect(n.hx, 1));
    CloseHzCaptureLog();
    EXPECT_EQ(level0.getSources().GetSize(), 1);
    ASSERT_EQ(level0.getConsumers().GetSize(), 1);
    EXPECT_EQ(level0.getConsumers()[0], n.hx);
    EXPECT_EQ(level0.getBauteile().GetSize(), 4);  // Kessel, VL, WT once, RL
    ASSERT_EQ(level1.getSources().GetSize(), 1);
    EXPECT_EQ(level1.getSources()[0], n.hx);
    EXPECT_EQ(level1.getConsumers().GetSize(), 1);
    EXPECT_EQ(n.s1->getAnlagenNummer(), 1);
    EXPECT_EQ(n.vl->getAnlagenNummer(), 0);
    EXPECT_EQ(scope.list(), std::vector<std::string>{});
    ASSERT_EQ(std::filesystem::exists(file), on);
    if (!on) continue;
    const std::string expected =
        "\n\n///////////////////Protokoll Anlagenerfassung///////////////////////////"
        "\nDateiname: anlage.dwg"
        "\n"
        "\n\n///////////////////Anfang: Erfassung Anlage 0///////////////////////////"
        "\n\nAnlagenlevel: 0"
        "\nStartbauteil: [100, Kessel]"
        "\n\nVom Startbauteil [Kessel, 100] ausgehend in Richtung [Vorlauf, 101]"
        "\n[101, Vorlauf, VL]"
        "\n[100, Undefiniert, Kessel] --------> Stop: Dieses Element ist bereits erfasst!"
        "\n[102, Undefiniert, WT]"
        "\n\nVom Startbauteil [Kessel, 100] ausgehend in Richtung [R\xc3\xbc"
        "cklauf, 103]"
        "\n[103, R\xc3\xbc"
        "cklauf, RL]"
        "\n[102, Undefiniert, WT]"
        "\n[100, Undefiniert, Kessel] --------> Stop: Dieses Element ist bereits erfasst!"
        "\n\nEnde Erfassung"
        "\nAnzahl Erzeuger: 1"
        "\nAnzahl hyd. Weichen: 0"
        "\nAnzahl Verbraucher: 1"
        "\nAnzahl Bauteile Gesamt: 4"
        "\n\nBauteile:"
        "\n[100, Kessel]\n[101, VL]\n[102, WT]\n[103, RL]"
        "\n\n///////////////////Anfang: Erfassung Anlage 1///////////////////////////"
        "\n\nAnlagenlevel: 1"
        "\nStartbauteil: [102, WT]"
        "\n\nVom Startbauteil [WT, 102] ausgehend in Richtung [Vorlauf, 104]"
        "\n[104, Vorlauf, VL2]"
        "\n[102, Undefiniert, WT] --------> Stop: Dieses Element ist bereits erfasst!"
        "\n[105, Undefiniert, HK]"
        "\n[104, Vorlauf, VL2] --------> Stop: Dieses Element ist bereits erfasst!"
        "\n[106, R\xc3\xbc"
        "cklauf, RL2]"
        "\n[105, Undefiniert, HK] --------> Stop: Dieses Element ist bereits erfasst!"
        "\n[102, Undefiniert, WT] --------> Stop: Dieses Element ist bereits erfasst!"
        "\n\nEnde Erfassung"
        "\nAnzahl Erzeuger: 1"
        "\nAnzahl hyd. Weichen: 0"
        "\nAnzahl Verbraucher: 1"
        "\nAnzahl Bauteile Gesamt: 4"
        "\n\nBauteile:"
        "\n[102, WT]\n[104, VL2]\n[105, HK]\n[106, RL2]";
    // The named log writes the ANSI code page with CR LF; an independent reader turns it into the
    // UTF-8 text written above.
    const std::filesystem::path utf8 = dir / "utf8.log";
    const std::string cmd = "iconv -f CP1252 -t UTF-8 '" + file.string() + "' > '" + utf8.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string text = ReadFile(utf8);
    std::erase(text, '\r');
    EXPECT_EQ(text, expected);
    std::filesystem::remove(file);
  }
  std::filesystem::remove_all(dir);
}

// The start cases: a start that is neither a net start nor a heat exchanger ends without report;
// a generator whose walk finds no consumer reports it; a heat exchanger reached from a new
// installation, fed by the earlier one, becomes a source and is not walked through.
TEST(HzFormation, CollectStarts) {
  {
    NetworkScope scope;
    TwoLevels n;
    vxNetAnlage a;
    EXPECT_FALSE(a.collect(n.vl, 0));
    EXPECT_EQ(scope.list(), std::vector<std::string>{});
    EXPECT_EQ(n.vl->getAnlagenNummer(), -1);
  }
  {
    NetworkScope scope;
    Net net;
    Part* gen = net.add(HZ_ERZEUGER, 2, L"Kessel");
    Net::chain(gen, {net.pipe(1), net.pipe(0)}, gen);
    for (auto& p : net.parts) p->setAnlagenNummer(-1);
    vxNetAnlage a;
    EXPECT_FALSE(a.collect(gen, 0));
    EXPECT_EQ(scope.list(), std::vector<std::string>{
                                "1:Ausgehend von diesem Bauteil wurde kein Verbraucher gefunden. Bitte pr\u00fcfen."});
  }
  {
    // Level 0 collected first; then a generator on the secondary side walks into the exchanger.
    NetworkScope scope;
    Net net;
    Part* gen = net.add(HZ_ERZEUGER, 2, L"Kessel");
    Part* hx = net.add(HZ_ENTHALPIEUEBERTRAGER, 4, L"WT");
    hx->heatExchanger = true;
    Net::chain(gen, {net.pipe(1)}, hx);
    Net::chain(hx, {net.pipe(0)}, gen);
    Part* gen2 = net.add(HZ_ERZEUGER, 2, L"Kessel 2");
    Part* rad = net.add(HZ_HEIZKOERPER, 2, L"HK");
    Net::chain(gen2, {net.pipe(1), rad, net.pipe(0)}, hx);
    Net::join(hx, gen2);
    for (auto& p : net.parts) p->setAnlagenNummer(-1);
    vxNetAnlage first, second;
    EXPECT_TRUE(first.collect(gen, 0));
    EXPECT_TRUE(second.collect(gen2, 1));
    ASSERT_EQ(second.getSources().GetSize(), 2);
    EXPECT_EQ(second.getSources()[1], hx);
    EXPECT_EQ(hx->getAnlagenNummer(), -1);
    EXPECT_EQ(second.getBauteile().GetSize(), 5);  // Kessel 2, two pipes, HK, WT
  }
}

// The whole build of generator, supply pipe, radiator, return pipe: graph, sections, flow path and
// one independent section of index 0, every section on the one path once.
TEST(HzFormation, BuildWithoutDecouplers) {
  NetworkScope scope;
  Net net;
  Part* gen = net.add(HZ_ERZEUGER, 2, L"gen");
  Part* rad = net.add(HZ_HEIZKOERPER, 2, L"rad");
  rad->setLinked(true);
  Net::chain(gen, {net.pipe(1, 2.0), rad, net.pipe(0, 2.0)}, gen);
  for (auto& p : net.parts) p->setAnlagenNummer(-1);
  vxNetAnlage& a = *net.anlage;
  a.getBauteile().RemoveAll();
  a.getSources().RemoveAll();
  ASSERT_TRUE(a.collect(gen, 0));
  ASSERT_TRUE(a.build()) << testing::PrintToString(scope.list());
  ASSERT_EQ(a.getIndependSections().GetSize(), 1);
  vxHzIndependSection* part = a.getIndependSections()[0];
  EXPECT_EQ(part->getIndex(), 0);
  ASSERT_EQ(part->getFliesswege().GetSize(), 1);
  EXPECT_EQ(part->getFliesswege()[0]->getSource(), gen);
  EXPECT_EQ(part->getTeilstrecken().GetSize(), a.getTeilstrecken().GetSize());
  for (vxNetTeilstrecke* s : a.getTeilstrecken()) {
    EXPECT_EQ(s->getHydraulicSectionIndex(), 0);
    EXPECT_EQ(s->getFlowCount(), 1);
    EXPECT_EQ(s->getBranchLevel(), 0);  // a single path never branches
  }
  // A second build replaces the first.
  ASSERT_TRUE(a.build());
  EXPECT_EQ(a.getIndependSections().GetSize(), 1);
  EXPECT_EQ(a.getFliesswege().GetSize(), 1);
}

// One riser of two storeys with two radiators each: four consumer paths, all through the
// generator's supply section (flow count 4); along each path's supply part every section holds the
// next one as child, and the storey tees have two.
TEST(HzFormation, BuildRiserChildrenAndFlowCounts) {
  NetworkScope scope;
  Net net;
  topotest::BuildRiserNet(net, 1, 2);
  for (auto& p : net.parts) p->setAnlagenNummer(-1);
  vxNetAnlage& a = *net.anlage;
  vxNetBauteil* gen = a.getSources()[0];
  a.getBauteile().RemoveAll();
  a.getSources().RemoveAll();
  ASSERT_TRUE(a.collect(gen, 0));
  EXPECT_EQ(a.getConsumers().GetSize(), 4);
  ASSERT_TRUE(a.build()) << testing::PrintToString(scope.list());
  int consumerPaths = 0;
  for (vxNetFliessweg* p : a.getFliesswege()) {
    if (!p->isConsumerPath()) continue;
    ++consumerPaths;
    EXPECT_EQ(p->getTeilstrecken()[0]->getFlowCount(), 4);
    vxNetTeilstreckeArray supply, ret;
    SplitFlowPath(p, supply, ret);
    for (INT_PTR i = 0; i + 1 < supply.GetSize(); ++i) {
      bool held = false;
      for (vxNetTeilstrecke* c : supply[i]->getRelatedSections()) held = held || c == supply[i + 1];
      EXPECT_TRUE(held) << i;
    }
  }
  EXPECT_EQ(consumerPaths, 4);
  int forks = 0;
  for (vxNetTeilstrecke* s : a.getTeilstrecken()) forks += s->getRelatedSections().GetSize() == 2;
  EXPECT_GT(forks, 0);
  EXPECT_EQ(a.getIndependSections().GetSize(), 1);
}

namespace {

// Flow paths over sections built by hand, each section with its components.
struct Paths {
  NetworkScope scope;
  Net net;
  std::vector<std::unique_ptr<vxNetTeilstrecke>> sections;
  vxNetTeilstrecke* section(std::initializer_list<vxNetBauteil*> parts, int32_t index = 0, float length = 1.0f) {
    sections.push_back(std::make_unique<vxNetTeilstrecke>());
    vxNetTeilstrecke* s = sections.back().get();
    for (vxNetBauteil* c : parts) s->addBauteil(c);
    s->setHydraulicSectionIndex(index);
    s->getDruckverlustDaten().length = length;
    net.anlage->getTeilstrecken().Add(s);
    return s;
  }
  vxNetFliessweg* path(std::initializer_list<vxNetTeilstrecke*> list, vxNetBauteil* source, vxNetBauteil* end,
                       int32_t number = 0) {
    auto* p = new vxNetFliessweg;
    for (vxNetTeilstrecke* s : list) p->addTeilstrecke(s);
    p->setSource(source);
    if (end) p->getEndBauteile().Add(end);
    p->setNumber(number);
    p->sumSections(-1);
    net.anlage->addFliessweg(p);
    return p;
  }
  ~Paths() { net.anlage->getTeilstrecken().RemoveAll(); }
};

}  // namespace

// Two generator paths sharing no section: the report; a shared section with each forbidden
// component in a generator's connecting pipe: one report each, the flow regulator with its own
// text.
TEST(HzFormation, GeneratorConnections) {
  {
    Paths n;
    Part* g1 = n.net.add(HZ_ERZEUGER, 2, L"g1");
    Part* g2 = n.net.add(HZ_ERZEUGER, 2, L"g2");
    n.net.anlage->getGeneratorFlowPaths().Add(n.path({n.section({g1})}, g1, nullptr));
    n.net.anlage->getGeneratorFlowPaths().Add(n.path({n.section({g2})}, g2, nullptr));
    EXPECT_FALSE(n.net.anlage->checkGeneratorConnections());
    EXPECT_EQ(n.scope.list(), std::vector<std::string>{"1:Es konnte keine gemeinsame Teilstrecke f\u00fcr die "
                                                       "Erzeuger gefunden werden."});
  }
  struct Case {
    int32_t type;
    bool decoupler;
    const char* text;
  } cases[] = {
      {HZ_ENTHALPIEUEBERTRAGER, true,
       "In der Anbindeleitung eines Erzeugers darf keine hydraulische Weiche platziert werden."},
      {HZ_ENTHALPIEUEBERTRAGER, false, nullptr},
      {HZ_DREIWEGEARMATUR, false, "In der Anbindeleitung eines Erzeugers darf kein Dreiwegeventil platziert werden."},
      {HZ_FLATSTATION, false, "In der Anbindeleitung eines Erzeugers darf kein Wohnungsstation platziert werden."},
      {HZ_DIFFDRUCKREGLER, false,
       "In der Anbindeleitung eines Erzeugers darf kein Differenzdruckregler platziert werden."},
      {HZ_DURCHFLUSSREGLER, false,
       "In der Anbindeleitung eines Erzeugers darf kein Durchflussregler platziert werden."},
      {HZ_ABSPERRARMATUR, false, nullptr},
  };
  for (const Case& c : cases) {
    Paths n;
    Part* g1 = n.net.add(HZ_ERZEUGER, 2, L"g1");
    Part* g2 = n.net.add(HZ_ERZEUGER, 2, L"g2");
    Part* bad = n.net.add(c.type, 2, L"x");
    bad->decoupler = c.decoupler;
    // The common section (with one more of the kind) is no connecting pipe: one report at most.
    Part* inCommon = n.net.add(c.type, 2, L"y");
    inCommon->decoupler = c.decoupler;
    vxNetTeilstrecke* common = n.section({n.net.pipe(1), inCommon});
    n.net.anlage->getGeneratorFlowPaths().Add(n.path({n.section({g1, bad}), common}, g1, nullptr));
    n.net.anlage->getGeneratorFlowPaths().Add(n.path({n.section({g2}), common}, g2, nullptr));
    EXPECT_EQ(n.net.anlage->checkGeneratorConnections(), c.text == nullptr) << c.type;
    const std::vector<std::string> expected =
        c.text ? std::vector<std::string>{std::string("2:") + c.text} : std::vector<std::string>{};
    EXPECT_EQ(n.scope.list(), expected) << c.type;
  }
}

// A path through two decouplers: independent sections of indices 2, 1 and 0, each part starting
// at the decoupler before it and ending at the one behind it (the last at the radiator).
TEST(HzFormation, IndependentSectionsBehindDecouplers) {
  Paths n;
  Part* gen = n.net.add(HZ_ERZEUGER, 2, L"gen");
  Part* d1 = n.net.add(HZ_ENTHALPIEUEBERTRAGER, 4, L"d1");
  Part* d2 = n.net.add(HZ_ENTHALPIEUEBERTRAGER, 4, L"d2");
  Part* rad = n.net.add(HZ_HEIZKOERPER, 2, L"rad");
  vxNetTeilstrecke* s0 = n.section({gen}, 0);
  vxNetTeilstrecke* s1 = n.section({d1}, 1);
  vxNetTeilstrecke* s2 = n.section({rad}, 2);
  vxNetTeilstrecke* s3 = n.section({d2}, 1);
  vxNetTeilstrecke* s4 = n.section({n.net.pipe(0)}, 0);
  vxNetFliessweg* p = n.path({s0, s1, s2, s3, s4}, gen, rad, 7);
  p->getDecouplers().Add(d1);
  p->getDecouplers().Add(d2);
  vxNetAnlage& a = *n.net.anlage;
  for (int32_t index : {2, 1, 0}) EXPECT_TRUE(a.formIndependentSection(a.getFliesswege(), index)) << index;
  // Nothing left to take: no further section.
  EXPECT_FALSE(a.formIndependentSection(a.getFliesswege(), 0));
  ASSERT_EQ(a.getIndependSections().GetSize(), 3);
  struct Expect {
    int32_t index;
    vxNetBauteil* source;
    vxNetBauteil* end;
    std::vector<vxNetTeilstrecke*> sections;
  } expects[] = {{2, d2, rad, {s2}}, {1, d1, d2, {s1, s3}}, {0, gen, d1, {s0, s4}}};
  for (int i = 0; i < 3; ++i) {
    vxHzIndependSection* part = a.getIndependSections()[i];
    const Expect& e = expects[i];
    EXPECT_EQ(part->getIndex(), e.index);
    ASSERT_EQ(part->getFliesswege().GetSize(), 1);
    vxNetFliessweg* own = part->getFliesswege()[0];
    EXPECT_EQ(own->getNumber(), 7);
    EXPECT_EQ(own->getSource(), e.source) << i;
    ASSERT_EQ(own->getEndBauteile().GetSize(), 1);
    EXPECT_EQ(own->getEndBauteile()[0], e.end) << i;
    EXPECT_EQ(std::vector<vxNetTeilstrecke*>(own->getTeilstrecken().begin(), own->getTeilstrecken().end()), e.sections);
    ASSERT_EQ(part->getSources().GetSize(), 1);
    EXPECT_EQ(part->getSources()[0], e.source);
  }
}

// Consumer paths longest first, then bypass paths, then branch paths; equal lengths keep their
// order, so renumbering is stable.
TEST(HzFormation, SortFlowPathsStableOnEqualLengths) {
  Paths n;
  Part* gen = n.net.add(HZ_ERZEUGER, 2, L"gen");
  auto consumer = [&](float length, int32_t number) {
    Part* rad = n.net.add(HZ_HEIZKOERPER, 2, L"rad");
    return n.path({n.section({rad}, 0, length)}, gen, rad, number);
  };
  vxNetFliesswegArray list;
  list.Add(consumer(5.0f, 1));
  list.Add(n.path({n.section({n.net.pipe(1)}, 0, 7.0f)}, gen, nullptr, 2));  // bypass
  list.Add(consumer(5.0f, 3));
  list.Add(n.path({n.section({n.net.pipe(1)}, 0, 9.0f)}, gen, n.net.add(HZ_ENDBAUTEIL, 1, L"e"), 4));  // branch
  list.Add(consumer(9.0f, 5));
  list.Add(consumer(5.0f, 6));
  SortFlowPaths(list, false);
  std::vector<int32_t> order;
  for (vxNetFliessweg* p : list) order.push_back(p->getNumber());
  EXPECT_EQ(order, (std::vector<int32_t>{5, 1, 3, 6, 2, 4}));
}

// Renumbering: the installation's own paths longest first (9 m before 5 m) numbered 1 and 2, those
// of its independent section the same with their own counter; sections and components numbered
// along those paths (s1, s3, s2) and the sections sorted by number. The flow-side marks along the
// longer path: each two-connection component marks the connection toward the next one.
TEST(HzFormation, RenumberAndFlowDirections) {
  NetworkScope scope;
  Net net;
  Part* gen = net.add(HZ_ERZEUGER, 2, L"gen");
  Part* vl = net.pipe(1, 1.0, L"vl");
  Part* rad1 = net.add(HZ_HEIZKOERPER, 2, L"rad1");
  Part* rad2 = net.add(HZ_HEIZKOERPER, 2, L"rad2");
  Net::chain(gen, {vl}, rad2);
  auto* a = new vxNetAnlage;
  GetHzNetwork()->addAnlage(a);
  auto section = [&](vxNetBauteil* c, float length) {
    auto* s = new vxNetTeilstrecke;
    s->addBauteil(c);
    s->getDruckverlustDaten().length = length;
    a->addTeilstrecke(s);
    return s;
  };
  vxNetTeilstrecke* s1 = section(gen, 1.0f);
  s1->addBauteil(vl);
  vxNetTeilstrecke* s2 = section(rad1, 4.0f);
  vxNetTeilstrecke* s3 = section(rad2, 8.0f);
  auto path = [&](std::initializer_list<vxNetTeilstrecke*> list, vxNetBauteil* end) {
    auto* p = new vxNetFliessweg;
    for (vxNetTeilstrecke* s : list) p->addTeilstrecke(s);
    p->setSource(gen);
    p->getEndBauteile().Add(end);
    p->sumSections(-1);
    return p;
  };
  vxNetFliessweg* p1 = path({s1, s2}, rad1);
  vxNetFliessweg* p2 = path({s1, s3}, rad2);
  a->addFliessweg(p1);
  a->addFliessweg(p2);
  auto* part = new vxHzIndependSection(a);
  vxNetFliessweg* q1 = path({s1, s2}, rad1);
  vxNetFliessweg* q2 = path({s1, s3}, rad2);
  part->addFliessweg(q1);
  part->addFliessweg(q2);
  a->addIndependSection(part);
  GetHzNetwork()->renumber();
  EXPECT_EQ(p2->getNumber(), 1);
  EXPECT_EQ(p1->getNumber(), 2);
  EXPECT_EQ(q2->getNumber(), 1);
  EXPECT_EQ(q1->getNumber(), 2);
  EXPECT_EQ(s1->getNumber(), 1);
  EXPECT_EQ(s3->getNumber(), 2);
  EXPECT_EQ(s2->getNumber(), 3);
  EXPECT_EQ(gen->getNumber(), 1);
  EXPECT_EQ(vl->getNumber(), 2);
  EXPECT_EQ(rad2->getNumber(), 3);
  EXPECT_EQ(rad1->getNumber(), 4);
  ASSERT_EQ(a->getTeilstrecken().GetSize(), 3);
  EXPECT_EQ(a->getTeilstrecken()[1], s3);
  GetHzNetwork()->markFlowDirections();
  EXPECT_EQ(gen->getAnschlussAt(0)->flowDirection, 1);  // toward vl
  EXPECT_EQ(gen->getAnschlussAt(1)->flowDirection, 0);
  EXPECT_EQ(vl->getAnschlussAt(0)->flowDirection, 0);  // from gen
  EXPECT_EQ(vl->getAnschlussAt(1)->flowDirection, 1);  // toward rad2, the first of the next section
  a->getTeilstrecken().RemoveAll();
  for (vxNetTeilstrecke* s : {s1, s2, s3}) delete s;
}
