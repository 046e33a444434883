// Balancing pairs of an independent section on flow paths built by hand: the regulating component
// of a pair by its two components, pairs found on a path and numbered from the source, the
// missing counterpart reports, the component statistics and the pump checks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TopologyNet.h"
#include "heatnet/HzKonfiguration.h"
#include "netmodel/HzCircuits.h"
#include "netmodel/HzHeizkoerper.h"
#include "netmodel/HzTopologyParts.h"

using topotest::ConfigScope;
using topotest::Net;
using topotest::NetworkScope;
using topotest::Part;

namespace {

// A component of two connections with its subtype and its answers to the pair queries.
Part* MakePart(Net& net, int32_t type, int32_t sub, bool control, bool info) {
  Part* p = net.add(type, 2, L"x");
  p->setSubType(sub);
  p->diffControl = control;
  p->diffInfo = info;
  return p;
}

}  // namespace

// Which of two components balancing sets.
TEST(HzPair, RegulatingComponent) {
  ConfigScope scope;
  Net net;
  auto make = [&](int32_t type, int32_t sub = -1, bool control = false, bool info = false) {
    return MakePart(net, type, sub, control, info);
  };
  Part* rad = make(HZ_HEIZKOERPER);
  Part* rad2 = make(HZ_HEIZKOERPER);
  Part* dpc = make(HZ_DIFFDRUCKREGLER, -1, true);
  Part* dp = make(HZ_DIFFDRUCKREGLER);
  Part* bv = make(HZ_STRANGARMATUR);
  Part* sv = make(HZ_ABSPERRARMATUR);
  Part* fr = make(HZ_DURCHFLUSSREGLER);
  Part* pipe = net.pipe(1);
  Part* tv = make(HZ_DROSSELARMATUR);
  Part* tv2 = make(HZ_DROSSELARMATUR);
  Part* plain = make(HZ_DROSSELARMATUR, 30601);
  Part* st = make(HZ_FLATSTATION, -1, true);
  Part* st2 = make(HZ_FLATSTATION, -1, true);
  Part* stInfo = make(HZ_FLATSTATION, -1, false, true);
  Part* stInfo2 = make(HZ_FLATSTATION, -1, false, true);
  Part* out = make(HZ_STRANGAUSGANG, -1, true);
  Part* out2 = make(HZ_STRANGAUSGANG, -1, true);
  Part* outBare = make(HZ_STRANGAUSGANG);
  struct Case {
    const vxNetBauteil *s, *r, *regel;
  } cases[] = {
      {rad, rad2, rad},      {dpc, dp, dpc},          {dp, dpc, dpc},
      {dpc, dpc, nullptr},   {dp, dp, nullptr},       {bv, sv, bv},
      {sv, bv, bv},          {fr, pipe, fr},          {sv, fr, fr},
      {tv, sv, tv},          {pipe, tv, tv},          {tv, tv2, tv},
      {fr, fr, fr},          {st, st2, st},           {stInfo, stInfo2, stInfo},
      {st, stInfo, nullptr}, {out, out2, out},        {outBare, out, nullptr},
      {rad, bv, nullptr},    {nullptr, rad, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(GetPairController(c.s, c.r), c.regel) << &c - cases;
  // Two throttle valves, one of the plain kind: the valve-combination search, then the open return
  // valves decide.
  struct Mode {
    int search, open;
    const vxNetBauteil *plainFirst, *plainSecond;
  } modes[] = {{0, 0, plain, plain}, {0, 1, tv, tv}, {1, 0, plain, plain}, {1, 1, plain, plain}};
  for (const Mode& m : modes) {
    scope.config.searchCombination = m.search;
    scope.config.rlvOpen = m.open;
    EXPECT_EQ(GetPairController(plain, tv), m.plainFirst) << m.search << m.open;
    EXPECT_EQ(GetPairController(tv, plain), m.plainSecond) << m.search << m.open;
  }
}

namespace {

// An independent section over one installation of the network whose flow path is given section by
// section: each section a list of components, with its kind.
struct PathNet {
  NetworkScope scope;
  Net net;
  vxNetAnlage* anlage;
  std::vector<std::unique_ptr<vxNetTeilstrecke>> sections;
  vxHzIndependSection* part;
  vxNetFliessweg* path;

  PathNet() {
    anlage = new vxNetAnlage;
    GetHzNetwork()->addAnlage(anlage);
    part = new vxHzIndependSection(anlage);
    part->setIndex(0);
    anlage->addIndependSection(part);
    path = new vxNetFliessweg;
    path->setAnlage(anlage);
    part->addFliessweg(path);
  }
  // The network goes while the sections still stand.
  ~PathNet() {
    anlage->getBauteile().RemoveAll();
    SetHzNetwork(nullptr);
  }
  Part* add(int32_t type, const wchar_t* name) {
    Part* p = net.add(type, 2, name);
    anlage->getBauteile().Add(p);
    return p;
  }
  vxNetTeilstrecke* section(std::initializer_list<Part*> parts, int kind) {
    sections.push_back(std::make_unique<vxNetTeilstrecke>());
    vxNetTeilstrecke* s = sections.back().get();
    for (Part* p : parts) {
      s->addBauteil(p);
      p->setTeilstrecke(s);
    }
    s->setKind(kind);
    path->addTeilstrecke(s);
    part->getTeilstrecken().Add(s);
    return s;
  }
};

}  // namespace

// A throttle valve, a balancing valve with its linked shut-off valve and a radiator with itself:
// three pairs numbered 0, 1, 2 from the source; each section points to its pair.
TEST(HzPair, PairsOnAFlowPathAreNumbered) {
  PathNet n;
  Part* tv = n.add(HZ_DROSSELARMATUR, L"tv");
  Part* bv = n.add(HZ_STRANGARMATUR, L"bv");
  Part* rad = n.add(HZ_HEIZKOERPER, L"rad");
  Part* sv = n.add(HZ_ABSPERRARMATUR, L"sv");
  bv->linked = sv->getId();
  n.section({n.add(HZ_ROHR, L"p0"), tv}, 0);
  n.section({n.add(HZ_ROHR, L"p1"), bv}, 0);
  vxNetTeilstrecke* radSection = n.section({n.add(HZ_ROHR, L"p2"), rad}, 2);
  vxNetTeilstrecke* svSection = n.section({n.add(HZ_ROHR, L"p3"), sv}, 0);
  Part* p4 = n.add(HZ_ROHR, L"p4");
  vxNetTeilstrecke* last = n.section({p4}, 0);
  n.path->getEndBauteile().Add(rad);
  ASSERT_TRUE(n.part->prepareAbgleiche()) << testing::PrintToString(n.scope.list());
  const CArray<HzAbgleich*, HzAbgleich*>& pairs = n.path->getAbgleiche();
  ASSERT_EQ(pairs.GetSize(), 3);
  EXPECT_EQ(pairs[0]->supplyComponent, tv);
  EXPECT_EQ(pairs[0]->returnComponent, p4);  // the level search from the end of the return part
  EXPECT_EQ(pairs[1]->supplyComponent, bv);
  EXPECT_EQ(pairs[1]->returnComponent, sv);
  EXPECT_EQ(pairs[2]->supplyComponent, rad);
  EXPECT_EQ(pairs[2]->returnComponent, rad);
  for (INT_PTR i = 0; i < 3; ++i) EXPECT_EQ(pairs[i]->index, i);
  EXPECT_EQ(pairs[1]->getRegelBauteil(), bv);
  EXPECT_EQ(pairs[2]->getRegelBauteil(), rad);
  EXPECT_EQ(radSection->getAbgleich(), pairs[2]);
  EXPECT_EQ(svSection->getAbgleich(), pairs[1]);
  EXPECT_EQ(last->getAbgleich(), pairs[0]);
  EXPECT_EQ(n.part->getHighestPairIndex(), 2);
  EXPECT_EQ(GetRegelBauteilAtIndex(n.path, 1, 0, false), bv);
  EXPECT_EQ(GetRegelBauteilAtIndex(n.path, 1, 1, false), nullptr);  // another control level
  EXPECT_EQ(GetRegelBauteilAtIndex(n.path, 3, 0, false), nullptr);
  EXPECT_EQ(GetRegelBauteilAtIndex(n.path, 1, 0, true), nullptr);  // not on a generator path
}

// A balancing valve linked to a component that is no shut-off valve: the report of the missing
// counterpart, except for a valve of kind 30901.
TEST(HzPair, BalancingValveWithoutCounterpart) {
  for (int32_t sub : {-1, 30901}) {
    PathNet n;
    Part* bv = n.add(HZ_STRANGARMATUR, L"bv");
    bv->setSubType(sub);
    Part* rad = n.add(HZ_HEIZKOERPER, L"rad");
    Part* wrong = n.add(HZ_ROHR, L"p3");
    bv->linked = wrong->getId();
    n.section({n.add(HZ_ROHR, L"p1"), bv}, 0);
    n.section({n.add(HZ_ROHR, L"p2"), rad}, 2);
    n.section({wrong}, 0);
    n.path->getEndBauteile().Add(rad);
    const bool ok = n.part->prepareAbgleiche();
    if (sub == 30901) {
      EXPECT_TRUE(ok);
      EXPECT_EQ(n.scope.list(), std::vector<std::string>{});
    } else {
      EXPECT_FALSE(ok);
      EXPECT_EQ(n.scope.list(), std::vector<std::string>{
                                    "1:Im R\u00fccklauf konnte kein Gegenbauteil zu diesem Regulierventil gefunden "
                                    "werden."});
      EXPECT_EQ(n.scope.reports()[0]->component, bv);
    }
  }
}

// The counters of the statistics.
TEST(HzPair, Statistics) {
  Net net;
  auto make = [&](int32_t type, int connections = 2, int32_t sub = -1, bool control = false, bool info = false) {
    Part* p = net.add(type, connections, L"x");
    p->setSubType(sub);
    p->diffControl = control;
    p->diffInfo = info;
    return p;
  };
  CHzBauteilStatistik stats;
  stats.reset();
  for (vxNetBauteil* c :
       {make(HZ_HEIZKOERPER), make(HZ_HEIZKOERPER), make(HZ_PUMPE), make(HZ_DREIWEGEARMATUR, 3, 30501),
        make(HZ_DREIWEGEARMATUR, 2, 30500), make(HZ_DIFFDRUCKREGLER, 2, -1, true), make(HZ_STRANGARMATUR),
        make(HZ_DROSSELARMATUR), make(HZ_DROSSELARMATUR, 2, 30601), make(HZ_DURCHFLUSSREGLER), make(HZ_ZWEIWEGEARMATUR),
        make(HZ_FLATSTATION, 4, -1, false, true), make(HZ_STRANGAUSGANG, 2, 30302, true), make(HZ_TSTUECK, 3, 30101),
        make(HZ_TSTUECK, 3, 30102)})
    stats.count(c);
  //                 1  2  3  4  5  6  7  8  9 10 11 12 13 14
  const int want[] = {2, 0, 1, 1, 2, 3, 3, 1, 1, 1, 1, 1, 1, 0};
  for (int k = 1; k <= 14; ++k) EXPECT_EQ(stats.get(k), want[k - 1]) << "counter " << k;
  stats.reset();
  EXPECT_EQ(stats.get(1), 0);
}

// The pump checks: behind a decoupler a pump is needed; without circuits a consumer path without
// a pump fails; with a pump on the path the check passes.
TEST(HzPair, PumpChecks) {
  struct Case {
    int index;
    int sources;
    bool pump;
    bool ok;
    std::string report;
  } cases[] = {
      {1, 2, false, false, "1:In dem Teilnetz hinter der hydraulischen Weiche ist eine Pumpe erforderlich."},
      {0, 1, false, false, "1:In dem Teilnetz hinter dem Erzeuger fehlt eine Pumpe."},
      {0, 1, true, true, ""},
  };
  for (const Case& c : cases) {
    PathNet n;
    n.part->setIndex(c.index);
    for (int s = 0; s < c.sources; ++s) n.part->getSources().Add(n.add(HZ_ERZEUGER, L"gen"));
    Part* rad = n.add(HZ_HEIZKOERPER, L"rad");
    if (c.pump) {
      Part* pump = n.add(HZ_PUMPE, L"pump");
      n.section({n.add(HZ_ROHR, L"p0"), pump}, 0);
      n.part->getStatistik().count(pump);
    }
    n.section({n.add(HZ_ROHR, L"p1"), rad}, 2);
    n.section({n.add(HZ_ROHR, L"p2")}, 0);
    n.path->getEndBauteile().Add(rad);
    EXPECT_EQ(n.part->preparePumps(), c.ok) << c.report;
    EXPECT_EQ(n.scope.list(), c.ok ? std::vector<std::string>{} : std::vector<std::string>{c.report});
    EXPECT_EQ(n.part->getMostPumps(), c.pump ? 1u : 0u);
    EXPECT_EQ(n.part->countConsumerEndPaths(), 1);
  }
}

// An admixture circuit on a path with two pumps: the sections behind it get the next control
// level and its secondary pump is found; with one pump the path keeps its levels and the
// secondary pump is reported missing.
TEST(HzPair, ControlLevelsAndCircuitPumps) {
  for (bool twoPumps : {true, false}) {
    PathNet n;
    Part* mix = n.add(HZ_DREIWEGEARMATUR, L"mix");
    mix->setSubType(30501);
    mix->addAnschluss(new vxNetAnschluss);
    Part* tee = n.add(HZ_TSTUECK, L"tee");
    tee->addAnschluss(new vxNetAnschluss);
    Part* rad = n.add(HZ_HEIZKOERPER, L"rad");
    auto* node = new HzBypass;
    node->supplyEnd = mix;
    node->returnEnd = tee;
    n.anlage->addBypass(node);
    mix->knoten = tee->knoten = node;
    ASSERT_EQ(node->getSchaltungsart(), HzBypass::kBeimisch);
    std::vector<vxNetTeilstrecke*> s;
    s.push_back(n.section({n.add(HZ_ROHR, L"p0"), n.add(HZ_PUMPE, L"pump1")}, 0));
    s.push_back(n.section({n.add(HZ_ROHR, L"p1"), mix}, 0));
    if (twoPumps)
      s.push_back(n.section({n.add(HZ_ROHR, L"p2"), n.add(HZ_PUMPE, L"pump2")}, 0));
    else
      s.push_back(n.section({n.add(HZ_ROHR, L"p2")}, 0));
    s.push_back(n.section({n.add(HZ_ROHR, L"p3"), rad}, 2));
    s.push_back(n.section({tee, n.add(HZ_ROHR, L"p4")}, 0));
    n.path->getEndBauteile().Add(rad);
    for (vxNetTeilstrecke* t : s) t->setControlLevel(7);
    n.part->collectBypasses();
    ASSERT_EQ(n.path->getBypasses().GetSize(), 1);
    ASSERT_EQ(n.part->getBypasses().GetSize(), 1);
    const bool ok = n.part->preparePumps();
    std::string levels;
    for (vxNetTeilstrecke* t : s) levels += std::to_string(t->getControlLevel());
    if (twoPumps) {
      EXPECT_EQ(levels, "00110");
      EXPECT_TRUE(ok) << testing::PrintToString(n.scope.list());
    } else {
      EXPECT_EQ(levels, "77777");
      EXPECT_FALSE(ok);
      EXPECT_EQ(n.scope.list(),
                std::vector<std::string>{"1:Die hydraulische Schaltung (Beimischschaltung) ben\u00f6tigt auf der "
                                         "Sekund\u00e4rseite eine Pumpe."});
      EXPECT_EQ(n.scope.reports()[0]->component, mix);
    }
  }
}

// A partner pair: its controller by the balancing rules (the throttle pair of the plain kind 30601
// decided by the open return valves), the counterpart of a controller and its sensor, and the
// controller's flow path with its number; then the regulating component of single sections.
TEST(HzPair, PartnerPairAndSectionController) {
  ConfigScope scope;
  Net net;
  auto make = [&](int32_t type, int32_t sub = -1, bool control = false, bool info = false) {
    return MakePart(net, type, sub, control, info);
  };
  Part* dpc = make(HZ_DIFFDRUCKREGLER, 30400, true);
  Part* sensor = make(HZ_DIFFDRUCKREGLER, 30402);
  Part* dpc2 = make(HZ_DIFFDRUCKREGLER, 30401, true);
  Part* bv = make(HZ_STRANGARMATUR);
  Part* sv = make(HZ_ABSPERRARMATUR);
  Part* tv = make(HZ_DROSSELARMATUR);
  Part* plain = make(HZ_DROSSELARMATUR, 30601);
  Part* rad = make(HZ_HEIZKOERPER);
  vxNetFliessweg pathA, pathB;
  pathA.setNumber(3);
  pathB.setNumber(7);
  struct PairCase {
    Part *first, *second;
    int rlvOpen;
    const vxNetBauteil *controller, *counterpart;
    int pathIndex;
  } pairs[] = {
      {dpc, sensor, 0, dpc, sensor, 3},     {sensor, dpc, 0, dpc, sensor, 7},
      {dpc, dpc2, 0, nullptr, nullptr, -1}, {sensor, sensor, 0, nullptr, nullptr, -1},
      {bv, sv, 0, bv, nullptr, 3},          {sv, bv, 0, bv, nullptr, 7},
      {plain, tv, 1, tv, nullptr, 7},       {plain, tv, 0, plain, nullptr, 3},
      {tv, plain, 1, tv, nullptr, 3},       {tv, plain, 0, plain, nullptr, 7},
      {rad, bv, 0, nullptr, nullptr, -1},   {nullptr, dpc, 0, nullptr, nullptr, -1},
  };
  for (const PairCase& c : pairs) {
    scope.config.rlvOpen = c.rlvOpen;
    CHzPartnerPaar pair;
    pair.first = c.first;
    pair.second = c.second;
    pair.firstPath = &pathA;
    pair.secondPath = &pathB;
    const auto at = &c - pairs;
    EXPECT_EQ(pair.getController(), c.controller) << at;
    EXPECT_EQ(pair.getCounterpart(), c.counterpart) << at;
    EXPECT_EQ(pair.getControllerPathIndex(), c.pathIndex) << at;
    EXPECT_EQ(pair.getControllerPath(), c.pathIndex == 3 ? &pathA : c.pathIndex == 7 ? &pathB : nullptr) << at;
  }
  CHzPartnerPaar withoutPath;
  withoutPath.first = bv;
  withoutPath.second = sv;
  EXPECT_EQ(withoutPath.getControllerPathIndex(), -1);

  HzHeizkoerper valves(L"R1"), noValves(L"R2"), singlePipe(L"R3");
  valves.designHeating.valveMode = HkDesignValues::kThermostatOnly;
  noValves.designHeating.valveMode = HkDesignValues::kNoValves;
  singlePipe.designHeating.singlePipe = true;
  Part* pipe = net.pipe(1);
  Part* station = make(HZ_FLATSTATION, -1, true);
  Part* infoStation = make(HZ_FLATSTATION, -1, false, true);
  Part* bareStation = make(HZ_FLATSTATION);
  Part* outlet = make(HZ_STRANGAUSGANG, -1, false, true);
  Part* bareOutlet = make(HZ_STRANGAUSGANG);
  struct SectionCase {
    std::vector<vxNetBauteil*> components;
    int kind;
    const vxNetBauteil* controller;
  } sections[] = {
      {{pipe, &valves}, 2, &valves},     {{pipe, &noValves}, 2, nullptr},
      {{&singlePipe, pipe}, 2, nullptr}, {{bv, pipe}, 2, bv},
      {{tv, sv, dpc}, 2, dpc},           {{pipe, pipe}, 2, nullptr},
      {{pipe, station}, 1, station},     {{pipe, infoStation}, 1, infoStation},
      {{pipe, station}, 2, nullptr},     {{station, pipe}, 1, nullptr},
      {{pipe, bareStation}, 1, nullptr}, {{outlet, pipe}, 0, outlet},
      {{pipe, bareOutlet}, 1, nullptr},  {{}, 1, nullptr},
  };
  for (const SectionCase& c : sections) {
    vxNetTeilstrecke section;
    for (vxNetBauteil* component : c.components) section.addBauteil(component);
    section.setKind(c.kind);
    EXPECT_EQ(FindSectionController(&section), c.controller) << &c - sections;
  }
  EXPECT_EQ(FindSectionController(nullptr), nullptr);
}
