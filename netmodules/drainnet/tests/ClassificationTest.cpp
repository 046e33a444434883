// Pipe types of small hand-built drainage networks (heights along Z, the stack threshold 1.8 m).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "drainnet/TypeCodes.h"
#include "netframework/vxNetAnschluss.h"
#include "netmodel/AwBauteilFrame.h"
#include "netmodel/vxNetContainer.h"

namespace {

// A component between two points; its lengths and heights are those of the points.
class Piece2 : public AwBauteilFrame {
 public:
  Piece2(int32_t type, const vxBasePoint3d& a, const vxBasePoint3d& b) : AwBauteilFrame(CString(), type) {
    for (const vxBasePoint3d& p : {a, b}) {
      auto* connection = new vxNetAnschluss;
      connection->position = p;
      addAnschluss(connection);
    }
  }
  double getLength() const override { return isRohr() ? span() : 0.0; }
  double calculateDrawnLength() override { return getLength(); }
  double getHeightDifference() const override { return isRohr() ? dz() : 0.0; }
  double calculateDrawnHeightDifference() override { return getHeightDifference(); }

 private:
  double dz() const { return std::fabs(getSecondConnectionPoint().z - getFirstConnectionPoint().z); }
  double span() const {
    const vxBasePoint3d a = getFirstConnectionPoint(), b = getSecondConnectionPoint();
    return std::hypot(b.x - a.x, b.y - a.y, b.z - a.z);
  }
};

struct Net {
  vxNetContainer container;
  std::vector<std::unique_ptr<Piece2>> parts;

  Piece2* part(int32_t type, vxBasePoint3d a = {0, 0, 0}, vxBasePoint3d b = {1, 0, 0}) {
    parts.push_back(std::make_unique<Piece2>(type, a, b));
    return parts.back().get();
  }
  Piece2* pipe() { return part(AW_ROHR); }
  Piece2* riser(double height) { return part(AW_ROHR, {0, 0, 0}, {0, 0, height}); }
  // A section of the components (downstream first) that the upstream sections flow into.
  vxNetTeilstrecke* section(std::initializer_list<vxNetBauteil*> members,
                            std::initializer_list<vxNetTeilstrecke*> upstream = {}) {
    vxNetTeilstrecke* s = container.createTeilstrecke();
    for (vxNetBauteil* c : members) s->addBauteil(c);
    for (vxNetTeilstrecke* u : upstream) s->addUpstream(u);
    return s;
  }
  // From the outlet to the source.
  vxNetFliessweg* path(std::initializer_list<vxNetTeilstrecke*> sections, vxNetBauteil* start) {
    vxNetFliessweg* f = container.createFliessweg();
    for (vxNetTeilstrecke* s : sections) f->addTeilstrecke(s);
    f->setStartBauteil(start);
    return f;
  }
};

}  // namespace

// A WC's pipe stays an Einzelanschlussleitung down to the branch of two inflows, which is a
// Sammelanschlussleitung; a type set by hand wins when read.
TEST(DrainClassification, SingleConnectionDownToTheBranch) {
  Net net;
  Piece2* wc = net.part(AW_VERBRAUCHER);
  Piece2* basin = net.part(AW_VERBRAUCHER);
  vxNetTeilstrecke* wcEnd = net.section({net.pipe(), wc});
  vxNetTeilstrecke* below1 = net.section({net.pipe()}, {wcEnd});
  vxNetTeilstrecke* below2 = net.section({net.pipe()}, {below1});
  vxNetTeilstrecke* basinEnd = net.section({net.pipe(), basin});
  vxNetTeilstrecke* branch = net.section({net.part(AW_ABZWEIG), net.pipe()}, {below2, basinEnd});
  vxNetTeilstrecke* house = net.section({net.part(AW_HAUSANSCHLUSS), net.pipe()}, {branch});
  net.path({house, branch, below2, below1, wcEnd}, wc);
  net.path({house, branch, basinEnd}, basin);
  below1->setFixedLeitungstyp(5);

  net.container.classifyLeitungstypen();
  struct Case {
    const char* name;
    vxNetTeilstrecke* section;
    int type;
  };
  for (const Case& c : {Case{"WC end", wcEnd, 1}, Case{"below WC (hand-set)", below1, 5}, Case{"below", below2, 1},
                        Case{"basin end", basinEnd, 1}, Case{"branch", branch, 2}, Case{"house", house, 2}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.section->getLeitungstyp(), c.type);
  }
  EXPECT_EQ(below1->getTsDaten().leitungstyp, 1);  // computed, kept apart
}

// A pipe-run inlet on a vertical pipe is a Fallleitung, and the run below it to the house
// connection a Sammelleitung; with a lifting plant every section from the house connection up to
// the plant is a Sammelleitung.
TEST(DrainClassification, StackInletAndLiftingPlant) {
  {
    Net net;
    Piece2* inlet = net.part(AW_STRANGEINGANG);
    Piece2* vertical = net.riser(3.0);
    inlet->setConnectedBauteil(0, vertical);
    vxNetTeilstrecke* top = net.section({vertical, inlet});
    vxNetTeilstrecke* house = net.section({net.part(AW_HAUSANSCHLUSS), net.pipe()}, {top});
    net.path({house, top}, inlet);
    net.container.classifyLeitungstypen();
    EXPECT_EQ(top->getLeitungstyp(), 3);
    EXPECT_EQ(house->getLeitungstyp(), 4);
  }
  Net net;
  Piece2* wc = net.part(AW_VERBRAUCHER);
  vxNetTeilstrecke* wcEnd = net.section({net.pipe(), wc});
  vxNetTeilstrecke* above = net.section({net.pipe()}, {wcEnd});
  vxNetTeilstrecke* plant = net.section({net.part(AW_PUMPE), net.pipe()}, {above});
  vxNetTeilstrecke* mid = net.section({net.pipe()}, {plant});
  vxNetTeilstrecke* house = net.section({net.part(AW_HAUSANSCHLUSS), net.pipe()}, {mid});
  net.path({house, mid, plant, above, wcEnd}, wc);
  net.container.classifyLeitungstypen();
  for (vxNetTeilstrecke* s : {house, mid, plant}) EXPECT_EQ(s->getLeitungstyp(), 4);
  EXPECT_EQ(above->getLeitungstyp(), 1);
  EXPECT_EQ(wcEnd->getLeitungstyp(), 1);
}

// A connection run with one WC and no kitchen sink that drops exactly the threshold stays a
// connection pipe up to 3.1 discharge units; from 3.2 it is a stack.
TEST(DrainClassification, StackThresholdOfDischargeUnits) {
  for (const auto& [du, type] : {std::pair{3.1f, 1}, std::pair{3.2f, 3}}) {
    SCOPED_TRACE(du);
    Net net;
    Piece2* wc = net.part(AW_VERBRAUCHER);
    vxNetTeilstrecke* wcEnd = net.section({net.pipe(), wc});
    vxNetTeilstrecke* drop = net.section({net.riser(1.8)}, {wcEnd});
    vxNetTeilstrecke* house = net.section({net.part(AW_HAUSANSCHLUSS), net.pipe()}, {drop});
    net.path({house, drop, wcEnd}, wc);
    for (vxNetTeilstrecke* s : {wcEnd, drop, house}) s->setLeitungstyp(1);
    drop->getTsDaten().wcs = 1;
    drop->getTsDaten().du = du;
    net.container.refineLeitungstypen();
    EXPECT_EQ(drop->getLeitungstyp(), type);
    EXPECT_EQ(wcEnd->getLeitungstyp(), 1);
    EXPECT_EQ(house->getLeitungstyp(), 1);
  }
}

// A vertical drop between the sloped collecting pipe at the house connection and a collective
// connection pipe above is a stack only when it drops at least the threshold (1.8 m): 2.0 m makes
// it a Fallleitung, 1.5 m (the stack-foot drawing's 1.0 m + 0.5 m) leaves it a Sammelleitung, as
// the run below the threshold is dropped before any stack is set.
TEST(DrainClassification, VerticalDropBelowTheThresholdIsNoStack) {
  for (const auto& [height, type] : {std::pair{2.0, 3}, std::pair{1.5, 4}}) {
    SCOPED_TRACE(height);
    Net net;
    Piece2* wc = net.part(AW_VERBRAUCHER);
    vxNetTeilstrecke* branch = net.section({net.pipe(), wc});
    vxNetTeilstrecke* drop = net.section({net.riser(height)}, {branch});
    vxNetTeilstrecke* house = net.section({net.part(AW_HAUSANSCHLUSS), net.pipe()}, {drop});
    net.path({house, drop, branch}, wc);
    house->setLeitungstyp(4);
    drop->setLeitungstyp(4);
    branch->setLeitungstyp(2);
    net.container.refineLeitungstypen();
    EXPECT_EQ(drop->getLeitungstyp(), type);
    EXPECT_EQ(house->getLeitungstyp(), 4);
    EXPECT_EQ(branch->getLeitungstyp(), 2);
  }
}

// The vent flow path's kind by what is at its top and what it joins; the stack it ventilates and
// the run below carry the kind, the WC's connection pipe above none. Without vent outlet or valve
// at the top it is an Umlüftung, whatever it joins. When every flow path through a stack is
// vented at its source end, that vent is a Sekundärlüftung.
TEST(DrainClassification, VentilationKinds) {
  struct Case {
    const char* name;
    int top;  // type code at the vent path's top; 0 none
    bool ventedAtTheWc;
    int ventKind;
  };
  for (const Case& c :
       {Case{"vent outlet", AW_ENTLUEFTER, false, 1}, Case{"air admittance valve", AW_BELUEFTUNGSVENTIL, false, 7},
        Case{"nothing at the top", 0, false, 5}, Case{"vented at the WC", AW_ENTLUEFTER, true, 6}}) {
    SCOPED_TRACE(c.name);
    Net net;
    vxNetTeilstrecke* wcEnd = net.section({net.pipe(), net.part(AW_VERBRAUCHER)});
    vxNetTeilstrecke* stack = net.section({net.riser(3.0)}, {wcEnd});
    vxNetTeilstrecke* house = net.section({net.part(AW_HAUSANSCHLUSS), net.pipe()}, {stack});
    net.path({house, stack, wcEnd}, nullptr);
    wcEnd->setLeitungstyp(1);
    stack->setLeitungstyp(3);
    house->setLeitungstyp(4);
    vxNetTeilstrecke* ventTop = net.container.createLUTeilstrecke();
    ventTop->addBauteil(c.top ? static_cast<vxNetBauteil*>(net.part(c.top)) : net.pipe());
    vxNetTeilstrecke* ventJoin = net.container.createLUTeilstrecke();
    ventJoin->addBauteil(net.riser(2.0));
    ventJoin->addUpstream(ventTop);
    ventJoin->setAnbindung(c.ventedAtTheWc ? wcEnd : stack);
    vxNetFliessweg* vent = net.container.createLuFliessweg();
    vent->addTeilstrecke(ventTop);
    vent->addTeilstrecke(ventJoin);

    net.container.classifyLueftung();
    EXPECT_EQ(ventTop->getLueftungsart(), c.ventKind);
    EXPECT_EQ(ventJoin->getLueftungsart(), c.ventKind);
    const int carried = c.top ? c.ventKind : 0;
    EXPECT_EQ(stack->getLueftungsart(), carried);
    EXPECT_EQ(house->getLueftungsart(), carried);
    EXPECT_EQ(wcEnd->getLueftungsart(), c.ventedAtTheWc ? carried : 0);
  }
}

// Sections that flow into each other (two house connections reaching each other) end the
// passes without hanging.
TEST(DrainClassification, LoopOfSectionsEnds) {
  Net net;
  vxNetTeilstrecke* a = net.section({net.part(AW_HAUSANSCHLUSS), net.pipe()});
  vxNetTeilstrecke* b = net.section({net.part(AW_HAUSANSCHLUSS), net.pipe()}, {a});
  a->addUpstream(b);
  net.path({a, b}, nullptr);
  net.container.classifyLeitungstypen();
  net.container.classifyLueftung();
  EXPECT_EQ(a->getLeitungstyp(), 4);
  EXPECT_EQ(b->getLeitungstyp(), 4);
}
