// Flow paths, numbering, the split at a pressure transition and the whole analysis on small
// networks joined by hand; every number worked out from the rules by hand.
#include <gtest/gtest.h>

#include <afx/ui/driver.h>

#include <memory>
#include <vector>

#include "DrainHostFixture.h"
#include "drainnet/TypeCodes.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "netframework/smallbuffer.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"

namespace {

void Link(vxNetBauteil* a, int at, vxNetBauteil* b, int bt) {
  a->setConnectedBauteil(at, b);
  b->setConnectedBauteil(bt, a);
}

std::vector<vxNetTeilstrecke*> PathSections(const vxNetFliessweg* path) {
  const vxNetTeilstreckeArray& s = path->getTeilstrecken();
  return {s.GetData(), s.GetData() + s.GetSize()};
}

// house - p1 - tee; the tee's first branch p2 - WC, its second a rigid pipe, a flexible pipe, a
// drain of two connections, p5 and a wash basin. Sections S0 {house p1 tee}, S1 {p2 wc},
// S2 {rigid}, S3 {flexible drain}, S4 {p5 basin}.
struct BranchTree {
  std::vector<std::unique_ptr<AwBauteilFrame>> parts;
  AwBauteilFrame *house, *p1, *tee, *p2, *wc, *rigid, *flexible, *drain, *p5, *basin;
  AwBauteilFrame* add(int32_t type, int connections) {
    parts.push_back(Part(type, connections));
    return parts.back().get();
  }
  BranchTree() {
    house = add(AW_HAUSANSCHLUSS, 1);
    house->setSubType(AW_HAUSANSCHLUSS_NORMAL);
    p1 = add(AW_ROHR, 2);
    tee = add(AW_ABZWEIG, 3);
    p2 = add(AW_ROHR, 2);
    wc = add(AW_VERBRAUCHER, 1);
    rigid = add(AW_ROHR, 2);
    flexible = add(AW_ROHR, 2);
    flexible->setPolyline(true);
    drain = add(AW_ABLAUF, 2);
    p5 = add(AW_ROHR, 2);
    basin = add(AW_VERBRAUCHER, 1);
    Link(house, 0, p1, 0);
    Link(p1, 1, tee, 0);
    Link(tee, 1, p2, 0);
    Link(p2, 1, wc, 0);
    Link(tee, 2, rigid, 0);
    Link(rigid, 1, flexible, 0);
    Link(flexible, 1, drain, 0);
    Link(drain, 1, p5, 0);
    Link(p5, 1, basin, 0);
  }
  // Sections, tree and flow paths with their ends.
  void build(vxNetContainer& net) {
    smallbuffer set, starts;
    for (auto& p : parts) set.insert(p.get());
    starts.insert(house);
    net.buildDrainSections(set, starts);
    net.linkDrainSections(starts);
    net.createDrainFliesswege();
    net.expandDrainFliesswege();
    net.assignFliesswegEnds();
  }
};

}  // namespace

// One flow path per route: S0 S1 to the WC (5 components; the tee's first branch, so made first)
// and S0 S2 S3 S4 to the basin (8); numbered by length, the longer first; a preset number 1 on S1
// puts the WC's first.
TEST(DrainFlowPaths, TreeOfOneBranch) {
  AwConfigScope settings;
  for (const int preset : {0, 1}) {
    BranchTree tree;
    vxNetContainer net;
    tree.build(net);
    const vxNetTeilstreckeArray& s = net.getTeilstrecken();
    ASSERT_EQ(s.GetSize(), 5);
    ASSERT_EQ(s[0]->getUpstream().GetSize(), 2);
    EXPECT_EQ(s[0]->getUpstream()[0], s[1]);
    EXPECT_EQ(s[0]->getUpstream()[1], s[2]);
    ASSERT_EQ(net.getFliesswege().GetSize(), 2);
    vxNetFliessweg* toWc = net.getFliesswege()[0];
    vxNetFliessweg* toBasin = net.getFliesswege()[1];
    EXPECT_EQ(PathSections(toBasin), (std::vector<vxNetTeilstrecke*>{s[0], s[2], s[3], s[4]}));
    EXPECT_EQ(PathSections(toWc), (std::vector<vxNetTeilstrecke*>{s[0], s[1]}));
    EXPECT_EQ(toWc->getNumber(), 1);
    EXPECT_EQ(toBasin->getNumber(), 2);
    EXPECT_EQ(toBasin->getStartBauteil(), tree.basin);
    EXPECT_EQ(toWc->getStartBauteil(), tree.wc);
    EXPECT_EQ(toBasin->getEndBauteil(), tree.house);
    EXPECT_EQ(toWc->getEndBauteil(), tree.house);
    EXPECT_TRUE(net.checkFliesswegEnds());

    s[1]->getSettings().numbering = preset;
    net.numberFliesswege();
    if (preset == 0) {
      EXPECT_EQ(toBasin->getNumber(), 1);
      EXPECT_EQ(toWc->getNumber(), 2);
      // S0 1, S2 2, S3 3, S4 4 along the first flow path, S1 5; components likewise.
      for (const auto& [section, number] : {std::pair{0, 1}, {2, 2}, {3, 3}, {4, 4}, {1, 5}})
        EXPECT_EQ(s[section]->getNumber(), number) << section;
      for (const auto& [c, number] : {std::pair<vxNetBauteil*, int>{tree.house, 1},
                                      {tree.tee, 3},
                                      {tree.rigid, 4},
                                      {tree.basin, 8},
                                      {tree.p2, 9},
                                      {tree.wc, 10}})
        EXPECT_EQ(c->getNumber(), number);
    } else {
      EXPECT_EQ(toWc->getNumber(), 1);
      EXPECT_EQ(toBasin->getNumber(), 2);
      for (const auto& [section, number] : {std::pair{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}})
        EXPECT_EQ(s[section]->getNumber(), number) << section;
    }
  }
}

// house - p1 | transition - p2 | siphonic drain: the siphonic part runs from the drain to the
// transition, the gravity part from there to the house connection; gravity parts come first,
// each in an installation of its own (outlet: the house connection, the transition).
TEST(DrainFlowPaths, SplitAtThePressureTransition) {
  AwConfigScope settings;
  std::vector<std::unique_ptr<AwBauteilFrame>> parts;
  const auto add = [&parts](int32_t type, int connections) {
    parts.push_back(Part(type, connections));
    return parts.back().get();
  };
  AwBauteilFrame* house = add(AW_HAUSANSCHLUSS, 1);
  house->setSubType(AW_HAUSANSCHLUSS_NORMAL);
  AwBauteilFrame* p1 = add(AW_ROHR, 2);
  AwBauteilFrame* transition = add(AW_APPARAT, 2);
  transition->setSubType(AW_APP_DRUCKUEBERGANG);
  AwBauteilFrame* p2 = add(AW_ROHR, 2);
  AwBauteilFrame* roofDrain = add(AW_DRUCKABLAUF, 1);
  Link(house, 0, p1, 0);
  Link(p1, 1, transition, 0);
  Link(transition, 1, p2, 0);
  Link(p2, 1, roofDrain, 0);
  vxNetContainer net;
  vxNetBauteilArray a, b, c;
  a.Add(house);
  a.Add(p1);
  b.Add(transition);
  b.Add(p2);
  c.Add(roofDrain);
  for (vxNetBauteilArray* list : {&a, &b, &c}) ASSERT_TRUE(net.createTeilstrecke(*list));
  const vxNetTeilstreckeArray& s = net.getTeilstrecken();
  for (INT_PTR i = 0; i < 3; ++i) s[i]->setMedium(AW_MED_REGEN | AW_MED_DRUCKENTWAESSERUNG);
  smallbuffer starts;
  starts.insert(house);
  net.linkDrainSections(starts);
  net.createDrainFliesswege();
  net.expandDrainFliesswege();
  net.assignFliesswegEnds();
  ASSERT_EQ(net.getFliesswege().GetSize(), 1);
  EXPECT_EQ(net.getFliesswege()[0]->getDruckuebergang(), transition);
  net.splitAtPressureTransition();
  ASSERT_EQ(net.getFliesswege().GetSize(), 2);
  vxNetFliessweg* gravity = net.getFliesswege()[0];
  vxNetFliessweg* siphonic = net.getFliesswege()[1];
  EXPECT_EQ(PathSections(gravity), (std::vector<vxNetTeilstrecke*>{s[0]}));
  EXPECT_EQ(PathSections(siphonic), (std::vector<vxNetTeilstrecke*>{s[1], s[2]}));
  EXPECT_EQ(gravity->getStartBauteil(), transition);
  EXPECT_EQ(gravity->getEndBauteil(), house);
  EXPECT_EQ(siphonic->getStartBauteil(), roofDrain);
  EXPECT_EQ(siphonic->getEndBauteil(), transition);
  EXPECT_FALSE(gravity->isDruckentwaesserung());
  EXPECT_TRUE(siphonic->isDruckentwaesserung());
  EXPECT_EQ(s[0]->getMedium(), AW_MED_REGEN);
  EXPECT_EQ(s[1]->getMedium(), AW_MED_DRUCKENTWAESSERUNG);
  EXPECT_EQ(gravity->getNumber(), siphonic->getNumber());
  ASSERT_EQ(net.getAnlagenArray().GetSize(), 2);
  EXPECT_EQ(net.findAnlageOfFliessweg(gravity)->getZentralBauteil(), house);
  EXPECT_EQ(net.findAnlageOfFliessweg(siphonic)->getZentralBauteil(), transition);
  EXPECT_TRUE(net.findAnlageOfFliessweg(siphonic)->isDruckentwaesserung());
}

namespace {

using DrainAnalysisInHost = DrainHostFixture;

struct AnalysisPool {
  AnalysisPool() { RenewModuleComponentPool(); }
  ~AnalysisPool() { RenewModuleComponentPool(); }
  template <class... Parts>
  static void add(Parts*... parts) {
    for (vxNetBauteil* p : {static_cast<vxNetBauteil*>(parts)...}) ModuleComponentPool()->addBauteil(p);
  }
};

AwBauteilFrame* Made(int32_t type, int connections, int32_t medium = 0) {
  AwBauteilFrame* p = Part(type, connections).release();
  p->setMedium(medium);
  return p;
}

int ReportsTitled(vxNetContainer& net, const wchar_t* title) {
  int n = 0;
  for (INT_PTR i = 0; i < net.getReports()->GetSize(); ++i)
    if (net.getReports()->GetAt(i)->title == title) ++n;
  return n;
}

}  // namespace

// house - p1 - tee - p2 - WC with the vent vp - outlet on the tee's third connection, and one
// pipe joined to nothing: one flow path, one vent flow path joined to the first section, one
// installation; the lone pipe reported in the summary and by name.
TEST_F(DrainAnalysisInHost, SmallStackWithVent) {
  AwConfigScope settings;
  AnalysisPool pool;
  AwBauteilFrame* house = Made(AW_HAUSANSCHLUSS, 1);
  house->setSubType(AW_HAUSANSCHLUSS_NORMAL);
  AwBauteilFrame* p1 = Made(AW_ROHR, 2, AW_MED_SCHMUTZ);
  AwBauteilFrame* tee = Made(AW_ABZWEIG, 3, AW_MED_SCHMUTZ);
  AwBauteilFrame* p2 = Made(AW_ROHR, 2, AW_MED_SCHMUTZ);
  AwBauteilFrame* wc = Made(AW_VERBRAUCHER, 1, AW_MED_SCHMUTZ);
  AwBauteilFrame* vp = Made(AW_ROHR, 2, AW_MED_LUEFTUNG);
  AwBauteilFrame* outlet = Made(AW_ENTLUEFTER, 1, AW_MED_LUEFTUNG);
  AwBauteilFrame* lone = Made(AW_ROHR, 2, AW_MED_SCHMUTZ);
  // p1 and the vent pipe are drawn against the flow.
  Link(house, 0, p1, 1);
  Link(p1, 0, tee, 0);
  Link(tee, 1, p2, 0);
  Link(p2, 1, wc, 0);
  Link(tee, 2, vp, 1);
  Link(vp, 0, outlet, 0);
  AnalysisPool::add(house, p1, tee, p2, wc, vp, outlet, lone);
  vxNetContainer net;
  ASSERT_TRUE(net.analyzeNetwork());
  EXPECT_EQ(GetAwConfig()->netState, 1);
  ASSERT_EQ(net.getTeilstrecken().GetSize(), 2);
  ASSERT_EQ(net.getFliesswege().GetSize(), 1);
  vxNetFliessweg* path = net.getFliesswege()[0];
  EXPECT_EQ(path->getNumber(), 1);
  EXPECT_EQ(path->getStartBauteil(), wc);
  EXPECT_EQ(path->getEndBauteil(), house);
  ASSERT_EQ(net.getLuFliesswege().GetSize(), 1);
  vxNetTeilstrecke* vent = net.getLuTeilstrecken()[0];
  EXPECT_EQ(vent->getBauteile().GetSize(), 2);
  EXPECT_EQ(net.getTeilstrecken()[0]->getLueftungsLink(), vent);
  EXPECT_EQ(vent->getAnbindung(), net.getTeilstrecken()[0]);
  EXPECT_EQ(net.getLuFliesswege()[0]->getNumber(), 2);
  EXPECT_EQ(vent->getNumber(), 3);
  EXPECT_EQ(outlet->getNumber(), 6);
  ASSERT_EQ(net.getAnlagenArray().GetSize(), 1);
  EXPECT_EQ(net.getAnlagenArray()[0]->getLuFliesswege().GetSize(), 1);
  EXPECT_EQ(net.getFreispiegelCount(), 1);
  EXPECT_EQ(ReportsTitled(net, L"Nicht verbundenes Bauteil gefunden"), 2);
  // Oriented: on the drain line connection 0 is the outflow side (1), connection 1 the inflow
  // side (0), p1 turned; on the vent line connection 0 is the inflow side, the vent pipe turned.
  struct Case {
    vxNetBauteil* c;
    int at;
    vxNetBauteil* partner;
    int flow;
  };
  for (const Case& c : {Case{p1, 0, house, 1}, Case{p1, 1, tee, 0}, Case{p2, 0, tee, 1}, Case{p2, 1, wc, 0},
                        Case{tee, 0, p1, 1}, Case{tee, 1, p2, 0}, Case{vp, 0, tee, 0}, Case{vp, 1, outlet, 1},
                        Case{outlet, 0, vp, 0}, Case{house, 0, p1, 0}}) {
    const vxNetAnschluss* r = c.c->getAnschlussAt(c.at);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->connected, c.partner) << c.c->getNumber() << " " << c.at;
    EXPECT_EQ(r->flowDirection, c.flow) << c.c->getNumber() << " " << c.at;
  }
}

// The analysis fails with its report: no waste-water line, no start, two house connections that
// reach each other (no third start, so nobody is asked).
TEST_F(DrainAnalysisInHost, NetworksThatCannotBeAnalysed) {
  AwConfigScope settings;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  {
    AnalysisPool pool;
    AnalysisPool::add(Made(AW_ROHR, 2, AW_MED_LUEFTUNG));
    vxNetContainer net;
    EXPECT_FALSE(net.analyzeNetwork());
    EXPECT_EQ(ReportsTitled(net, L"Keine Abwasserleitungen gefunden."), 1);
    EXPECT_EQ(GetAwConfig()->netState, 0);
  }
  {
    AnalysisPool pool;
    AnalysisPool::add(Made(AW_ROHR, 2), Made(AW_VERBRAUCHER, 1));
    vxNetContainer net;
    EXPECT_FALSE(net.analyzeNetwork());
    EXPECT_EQ(ReportsTitled(net, L"Kein Netzanfang gefunden"), 1);
  }
  {
    AnalysisPool pool;
    AwBauteilFrame* a = Made(AW_HAUSANSCHLUSS, 1);
    AwBauteilFrame* pipe = Made(AW_ROHR, 2);
    AwBauteilFrame* b = Made(AW_HAUSANSCHLUSS, 1);
    Link(a, 0, pipe, 0);
    Link(pipe, 1, b, 0);
    AnalysisPool::add(a, pipe, b);
    vxNetContainer net;
    EXPECT_FALSE(net.analyzeNetwork());
    EXPECT_EQ(ReportsTitled(net, L"Ein Abwassernetz enthält keinen eindeutigen Anfang."), 2);
    EXPECT_EQ(GetAwConfig()->netState, 0);
  }
  EXPECT_TRUE(driver.Messages().empty());
}

// A flow path without an inlet (the pipe ends open) is shown and the user asked: "Ja" aborts.
TEST_F(DrainAnalysisInHost, FlowPathWithoutStartAsksTheUser) {
  AwConfigScope settings;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  for (const int answer : {IDNO, IDYES}) {
    AnalysisPool pool;
    AwBauteilFrame* house = Made(AW_HAUSANSCHLUSS, 1);
    AwBauteilFrame* pipe = Made(AW_ROHR, 2);
    Link(house, 0, pipe, 0);
    AnalysisPool::add(house, pipe);
    vxNetContainer net;
    driver.Answer(answer);
    EXPECT_EQ(net.analyzeNetwork(), answer == IDNO) << answer;
  }
  ASSERT_EQ(driver.Messages().size(), 2u);
  EXPECT_EQ(driver.Messages()[0].text,
            L"Bei der Fließwegermittlung wurden Fließweg(e) ohne Einrichtungsgegenstand gefunden.\n"
            L"Der jeweilige Fließweg ist markiert.\n\nSoll die Erfassung abgebrochen werden?");
}
