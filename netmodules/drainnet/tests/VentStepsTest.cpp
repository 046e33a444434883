// The analysis steps that need the whole network: a lifting plant's vent and pressure pipe, the
// indirect secondary vents along a vent flow path, stack offsets that become collecting pipes,
// and circulation vents turned to start at their upper end; small networks joined by hand.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DrainHostFixture.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"

namespace {

void Link(vxNetBauteil* a, int at, vxNetBauteil* b, int bt) {
  a->setConnectedBauteil(at, b);
  b->setConnectedBauteil(bt, a);
}

struct Pieces {
  std::vector<std::unique_ptr<AwBauteilFrame>> parts;
  AwBauteilFrame* add(int32_t type, int connections, int32_t subType = -1) {
    parts.push_back(Part(type, connections));
    parts.back()->setSubType(subType);
    return parts.back().get();
  }
};

vxNetTeilstrecke* Section(vxNetContainer& net, std::initializer_list<vxNetBauteil*> members, bool vent = false) {
  vxNetTeilstrecke* s = vent ? net.createLUTeilstrecke() : net.createTeilstrecke();
  for (vxNetBauteil* c : members) s->addBauteil(c);
  return s;
}

}  // namespace

// house - g1 - S0's last component (a tee, or a pipe); S1 the pressure pipe pp1 (or a closed
// manhole) and pp2; S2 pp3, the lifting plant, its inflow pipe and a WC. The plant's third
// connection leads to the vent pipe of a flow path from a vent outlet. The plant's vent reaches
// S2 and S1 and stops at the tee's section; the pressure pipe runs down to the tee, to a closed
// manhole (marked, then no further), or on into S0 when nothing stops it; a pressure relief first
// in the plant's section keeps it to that section.
TEST(DrainVentSteps, LiftingPlantVentAndPressurePipe) {
  AwConfigScope settings;
  struct Case {
    bool teeInS0;
    int s1First;  // 0 pipe, else the apparatus subtype
    int s2First;
    bool s1Marked, s0Marked;
  };
  for (const Case& c :
       {Case{true, 0, 0, true, false}, Case{false, 0, 0, true, true},
        Case{false, AW_APP_SCHACHT_GESCHLOSSEN, 0, true, false}, Case{false, 0, AW_APP_ENTSPANNUNG, false, false}}) {
    SCOPED_TRACE(::testing::Message() << c.teeInS0 << " " << c.s1First << " " << c.s2First);
    Pieces p;
    vxNetContainer net;
    AwBauteilFrame* house = p.add(AW_HAUSANSCHLUSS, 1, AW_HAUSANSCHLUSS_NORMAL);
    AwBauteilFrame* g1 = p.add(AW_ROHR, 2);
    AwBauteilFrame* s0Last = c.teeInS0 ? p.add(AW_ABZWEIG, 3) : p.add(AW_ROHR, 2);
    AwBauteilFrame* pp1 = c.s1First ? p.add(AW_APPARAT, 2, c.s1First) : p.add(AW_ROHR, 2);
    AwBauteilFrame* pp2 = p.add(AW_ROHR, 2);
    AwBauteilFrame* pp3 = c.s2First ? p.add(AW_APPARAT, 2, c.s2First) : p.add(AW_ROHR, 2);
    AwBauteilFrame* pump = p.add(AW_PUMPE, 3);
    AwBauteilFrame* inflow = p.add(AW_ROHR, 2);
    AwBauteilFrame* wc = p.add(AW_VERBRAUCHER, 1);
    AwBauteilFrame* outlet = p.add(AW_ENTLUEFTER, 1);
    AwBauteilFrame* ventPipe = p.add(AW_ROHR, 2);
    Link(house, 0, g1, 0);
    Link(g1, 1, s0Last, 0);
    Link(s0Last, 1, pp1, 0);
    Link(pp1, 1, pp2, 0);
    Link(pp2, 1, pp3, 0);
    Link(pp3, 1, pump, 0);
    Link(pump, 1, inflow, 0);
    Link(inflow, 1, wc, 0);
    Link(pump, 2, ventPipe, 1);
    Link(outlet, 0, ventPipe, 0);
    vxNetTeilstrecke* s0 = Section(net, {house, g1, s0Last});
    vxNetTeilstrecke* s1 = Section(net, {pp1, pp2});
    vxNetTeilstrecke* s2 = Section(net, {pp3, pump, inflow, wc});
    vxNetTeilstrecke* v0 = Section(net, {outlet, ventPipe}, true);
    s0->addUpstream(s1);
    s1->addUpstream(s2);
    for (vxNetTeilstrecke* s : {s0, s1, s2}) s->setMedium(AW_MED_SCHMUTZ);
    net.createDrainFliesswege();
    net.expandDrainFliesswege();
    net.createVentFliesswege();
    ASSERT_EQ(net.getFliesswege().GetSize(), 1);
    ASSERT_EQ(net.getLuFliesswege().GetSize(), 1);

    net.attachPumpVents();
    EXPECT_EQ(s2->getLueftungsLink(), v0);
    EXPECT_EQ(s1->getLueftungsLink(), v0);
    EXPECT_EQ(s0->getLueftungsLink(), c.teeInS0 ? nullptr : v0);

    net.markPumpPressurePipes();
    EXPECT_EQ(s2->getMedium(), AW_MED_SCHMUTZ | AW_MED_DRUCKLEITUNG);
    EXPECT_EQ((s1->getMedium() & AW_MED_DRUCKLEITUNG) != 0, c.s1Marked);
    EXPECT_EQ((pp2->getMedium() & AW_MED_DRUCKLEITUNG) != 0, c.s1Marked);
    EXPECT_EQ((s0->getMedium() & AW_MED_DRUCKLEITUNG) != 0, c.s0Marked);
    EXPECT_EQ((house->getMedium() & AW_MED_DRUCKLEITUNG) != 0, c.s0Marked);
    EXPECT_NE(wc->getMedium() & AW_MED_DRUCKLEITUNG, 0);
  }
}

// A drain section ventilated by the second section of a vent flow path of kinds 3, 4, 3, 1: after
// the indirect secondary vent (4) the direct one (3) becomes indirect, 9 when the flow path
// starts at an air admittance valve, else 4; the section before it and the main vent stay.
TEST(DrainVentSteps, IndirectVentingAlongTheVentFlowPath) {
  AwConfigScope settings;
  for (const bool valve : {false, true}) {
    SCOPED_TRACE(valve);
    Pieces p;
    vxNetContainer net;
    vxNetTeilstrecke* drain = Section(net, {p.add(AW_HAUSANSCHLUSS, 1, AW_HAUSANSCHLUSS_NORMAL), p.add(AW_ROHR, 2)});
    std::vector<vxNetTeilstrecke*> vent;
    for (int i = 0; i < 4; ++i)
      vent.push_back(
          Section(net, {i == 0 ? p.add(valve ? AW_BELUEFTUNGSVENTIL : AW_ENTLUEFTER, 1) : p.add(AW_ROHR, 2)}, true));
    for (int i = 0; i + 1 < 4; ++i) vent[i]->addUpstream(vent[i + 1]);
    const int16_t kinds[] = {3, 4, 3, 1};
    for (int i = 0; i < 4; ++i) vent[i]->setLueftungsart(kinds[i]);
    drain->setLueftungsLink(vent[1]);
    net.createDrainFliesswege();
    net.createVentFliesswege();
    net.expandVentFliesswege();
    ASSERT_EQ(net.getLuFliesswege().GetSize(), 1);
    net.propagateIndirectVenting();
    const int16_t expected[] = {3, 4, static_cast<int16_t>(valve ? 9 : 4), 1};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(vent[i]->getTsDaten().lueftungsart, expected[i]) << i;
  }
}

// Sections from the outlet: S0 a collecting pipe, S1 a stack with two children, S2 a stack and
// S3 a stack offset. The offset below a stack beside a stack becomes a collecting pipe; then the
// stack S1 above only feeds collecting pipes: without a vent it becomes one too; with a vent it
// stays (its first child S2 is a stack); a stack of rain water only stays.
TEST(DrainVentSteps, StackOffsetsBecomeCollectingPipes) {
  AwConfigScope settings;
  struct Case {
    bool vented;
    int16_t medium;
    int stackType;
  };
  for (const Case& c : {Case{false, AW_MED_SCHMUTZ, 4}, Case{true, AW_MED_SCHMUTZ, 3}, Case{false, AW_MED_REGEN, 3}}) {
    SCOPED_TRACE(::testing::Message() << c.vented << " " << c.medium);
    Pieces p;
    vxNetContainer net;
    std::vector<vxNetTeilstrecke*> s;
    for (int i = 0; i < 4; ++i) s.push_back(Section(net, {p.add(AW_ROHR, 2)}));
    s[0]->addUpstream(s[1]);
    s[1]->addUpstream(s[2]);
    s[1]->addUpstream(s[3]);
    const int16_t types[] = {4, 3, 3, 7};
    for (int i = 0; i < 4; ++i) {
      s[i]->setLeitungstyp(types[i]);
      s[i]->setMedium(c.medium);
    }
    vxNetTeilstrecke* vent = net.createLUTeilstrecke();
    if (c.vented) s[1]->setLueftungsLink(vent);
    net.createDrainFliesswege();
    net.expandDrainFliesswege();
    ASSERT_EQ(net.getFliesswege().GetSize(), 2);
    net.refineStackTypes();
    EXPECT_EQ(s[3]->getTsDaten().leitungstyp, 4);
    EXPECT_EQ(s[1]->getTsDaten().leitungstyp, c.stackType);
    EXPECT_EQ(s[2]->getTsDaten().leitungstyp, 3);
    EXPECT_EQ(s[0]->getTsDaten().leitungstyp, 4);
  }
}

// A circulation vent (no outlet, no valve) of two sections drawn from its lower end, each end
// joined to a drain pipe: its far end lies higher, so its sections and their components are
// turned and the children rebuilt along it. Drawn from the upper end it stays.
TEST(DrainVentSteps, CirculationVentStartsAtItsUpperEnd) {
  AwConfigScope settings;
  settings.config.drawingType = 0;
  for (const bool fromBelow : {true, false}) {
    SCOPED_TRACE(fromBelow);
    Pieces p;
    vxNetContainer net;
    AwBauteilFrame* lowDrain = p.add(AW_ROHR, 2);
    AwBauteilFrame* highDrain = p.add(AW_ROHR, 2);
    AwBauteilFrame* a = p.add(AW_ROHR, 2);
    AwBauteilFrame* b = p.add(AW_ROHR, 2);
    AwBauteilFrame* c = p.add(AW_ROHR, 2);
    // a's connection 0 joins the lower drain pipe, c's connection 1 the upper one.
    const double low = fromBelow ? 0.0 : 3000.0, high = fromBelow ? 3000.0 : 0.0;
    a->getAnschlussAt(0)->position = vxBasePoint3d{0.0, 0.0, low};
    c->getAnschlussAt(1)->position = vxBasePoint3d{0.0, 0.0, high};
    Link(a, 0, lowDrain, 1);
    Link(a, 1, b, 0);
    Link(b, 1, c, 0);
    Link(c, 1, highDrain, 0);
    vxNetTeilstrecke* first = Section(net, {a, b}, true);
    vxNetTeilstrecke* second = Section(net, {c}, true);
    first->addUpstream(second);
    net.createVentFliesswege();
    net.expandVentFliesswege();
    ASSERT_EQ(net.getLuFliesswege().GetSize(), 1);
    net.orientCirculationVents();
    const vxNetFliessweg* path = net.getLuFliesswege()[0];
    ASSERT_EQ(path->getTeilstrecken().GetSize(), 2);
    if (fromBelow) {
      EXPECT_EQ(path->getTeilstreckeAt(0), second);
      EXPECT_EQ(path->getTeilstreckeAt(1), first);
      EXPECT_EQ(first->getBauteile()[0], b);
      EXPECT_EQ(first->getBauteile()[1], a);
      EXPECT_EQ(second->getUpstream().GetSize(), 1);
      EXPECT_EQ(second->getUpstreamAt(0), first);
      EXPECT_EQ(first->getUpstream().GetSize(), 0);
    } else {
      EXPECT_EQ(path->getTeilstreckeAt(0), first);
      EXPECT_EQ(first->getBauteile()[0], a);
      EXPECT_EQ(first->getUpstreamAt(0), second);
    }
  }
}
