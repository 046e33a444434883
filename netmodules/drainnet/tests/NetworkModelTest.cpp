// The drainage network model: cursors, flow paths, installations, the container and the
// siphonic hydraulics of a section, on small hand-built networks.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "drainnet/TypeCodes.h"
#include "netmodel/AwBauteilFrame.h"
#include "netmodel/SiphonicHydraulics.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetIterator.h"

namespace {

// A component with a length and a zeta value of its own.
class NetPart : public AwBauteilFrame {
 public:
  // The subtype defaults to -1, the same value findBauteilByType takes for "any subtype", so a
  // part made without one has no particular kind.
  NetPart(int32_t type, double length = 0.0, int32_t subType = -1, double zeta = 0.0)
      : AwBauteilFrame(CString(), type), m_length(length), m_zeta(zeta) {
    setSubType(subType);
  }
  double getLength() const override { return m_length; }
  // Writes the given zeta straight into the component's own record, so a test decides the local
  // loss and does not depend on the base class's calculation.
  void calculateZeta() override { getTsDaten().zetaSum = m_zeta; }

 private:
  double m_length;
  double m_zeta;
};

// Components owned by the test, sections and paths by the container.
struct Network {
  // Declared before the parts and therefore destroyed after them: when the container goes, the
  // components its sections pointed at are already gone.
  vxNetContainer container;
  // Held by pointer so that a component keeps its address while the vector grows; sections, paths
  // and tests keep raw pointers to it.
  std::vector<std::unique_ptr<NetPart>> parts;

  NetPart* part(int32_t type, double length = 0.0, int32_t subType = -1, double zeta = 0.0) {
    parts.push_back(std::make_unique<NetPart>(type, length, subType, zeta));
    return parts.back().get();
  }
  // The sums are taken once, after the last component is in. A test that adds components or
  // changes lengths later has to call updateSums again itself.
  vxNetTeilstrecke* section(std::initializer_list<NetPart*> members) {
    vxNetTeilstrecke* s = container.createTeilstrecke();
    for (NetPart* p : members) s->addBauteil(p);
    s->updateSums();
    return s;
  }
  // Sections are listed from the outlet up to the inlet, so the last one is where the water
  // enters. The start component is only a reference: it may be null and need not lie in one of the
  // sections.
  vxNetFliessweg* path(std::initializer_list<vxNetTeilstrecke*> sections, NetPart* start = nullptr) {
    vxNetFliessweg* f = container.createFliessweg();
    for (vxNetTeilstrecke* s : sections) f->addTeilstrecke(s);
    f->setStartBauteil(start);
    f->updateSums();
    return f;
  }
};

}  // namespace

TEST(DrainCursors, SteppingAtBothEnds) {
  Network net;
  vxNetTeilstrecke* a = net.section({net.part(AW_ROHR, 1.0)});
  vxNetTeilstrecke* b = net.section({net.part(AW_ROHR, 2.0)});
  vxNetFliessweg* path = net.path({a, b});

  vxNetTeilstreckenIterator it(path);
  EXPECT_EQ(it.first(), a);
  // Stepping back from entry 0 leaves the cursor in front of the list, not on entry 0. Without
  // that extra position the following forward step would skip to b.
  EXPECT_EQ(it.next(false), nullptr);  // before the front
  EXPECT_EQ(it.next(), a);             // and forward again to entry 0
  EXPECT_EQ(it.next(), b);
  EXPECT_EQ(it.next(), nullptr);
  // The walk has just run off the end; last() places the cursor anew whatever its position was.
  EXPECT_EQ(it.last(), b);
  EXPECT_EQ(it.next(false), a);
  EXPECT_EQ(it.getAt(-1), nullptr);
  EXPECT_EQ(it.getAt(2), nullptr);
  EXPECT_EQ(it.indexOf(b), 1);
  EXPECT_EQ(it.indexOf(nullptr), -1);

  // Filled once: a later change of the source does not move the walk.
  path->removeTeilstrecke(a);
  EXPECT_EQ(it.getCount(), 2);
  // A cursor built now reads the shortened path and sees one section, while the older one still
  // holds its two entries.
  EXPECT_EQ(vxNetTeilstreckenIterator(path).getCount(), 1);

  vxNetTeilstreckenIterator empty;
  EXPECT_EQ(empty.first(), nullptr);
  EXPECT_EQ(empty.last(), nullptr);
  EXPECT_EQ(empty.next(false), nullptr);
  EXPECT_EQ(empty.next(), nullptr);
  // The cursor can be built from a path, an installation or a container, so a bare nullptr would
  // not say which constructor is meant; the cast picks the path's.
  EXPECT_EQ(vxNetTeilstreckenIterator(static_cast<const vxNetFliessweg*>(nullptr)).getCount(), 0);
}

TEST(DrainCursors, SourcesOfEachKind) {
  Network net;
  NetPart* pipe = net.part(AW_ROHR, 1.0);
  NetPart* bend = net.part(AW_BOGEN);
  vxNetTeilstrecke* drain = net.section({pipe, bend});
  // Created in the container but not yet in a vent flow path, which is why the vent cursors below
  // still count 0.
  vxNetTeilstrecke* vent = net.container.createLUTeilstrecke();
  vxNetAnlage* anlage = net.container.createAnlage();
  anlage->addFliessweg(net.path({drain}));
  EXPECT_FALSE(anlage->addBauteil(pipe));  // held through the flow path's section

  // Vent sections count only with vent flow paths.
  EXPECT_EQ(vxNetLUTeilstreckenIterator(&net.container).getCount(), 0);
  EXPECT_EQ(vxNetLUTeilstreckenIterator(anlage).getCount(), 0);
  vxNetFliessweg* ventPath = net.container.createLuFliessweg();
  ventPath->addTeilstrecke(vent);
  EXPECT_EQ(vxNetLUTeilstreckenIterator(&net.container).getCount(), 1);
  // The drain section alone: the vent section does not appear in the ordinary section cursor, even
  // now that its path exists.
  EXPECT_EQ(vxNetTeilstreckenIterator(&net.container).getCount(), 1);
  EXPECT_EQ(vxNetTeilstreckenIterator(anlage).getCount(), 1);

  // The component cursor empties first, or appends.
  vxAwBauteilIterator parts(drain);
  EXPECT_EQ(parts.getCount(), 2);
  // With false the section's two components are appended to the two already there. Duplicates are
  // kept, so the count is 4 and not 2.
  parts.setTeilstrecke(drain, false);
  EXPECT_EQ(parts.getCount(), 4);
  parts.setTeilstrecke(drain);
  EXPECT_EQ(parts.getCount(), 2);
  EXPECT_EQ(parts.indexOf(bend), 1);
  // Nothing was added to the installation directly; both components are reached through its flow
  // path and that path's section.
  EXPECT_EQ(vxAwBauteilIterator(anlage).getCount(), 2);

  vxNetFliesswegIterator paths(&net.container);
  EXPECT_TRUE(paths.contains(anlage->getFliesswege()[0]));
  EXPECT_FALSE(paths.contains(ventPath));
  // The second argument 1 selects the vent flow paths; without it the cursor holds the drainage
  // paths only.
  EXPECT_TRUE(vxNetFliesswegIterator(&net.container, 1).contains(ventPath));
  // The vent path belongs to the container but was never added to this installation, so here the
  // count is 0.
  EXPECT_EQ(vxNetFliesswegIterator(anlage, 1).getCount(), 0);
  vxNetAnlagenIterator anlagen(&net.container);
  EXPECT_EQ(anlagen.first(), anlage);
  EXPECT_EQ(anlagen.next(), nullptr);
}

TEST(DrainFlowPath, SectionsAndSearches) {
  Network net;
  NetPart* house = net.part(AW_HAUSANSCHLUSS, 0.0, AW_HAUSANSCHLUSS_NORMAL);
  NetPart* cleanout = net.part(AW_APPARAT, 0.0, AW_APP_REINIGUNG);
  NetPart* junction = net.part(AW_APPARAT, 0.0, AW_APP_DRUCKUEBERGANG);
  NetPart* drain = net.part(AW_DRUCKABLAUF);
  vxNetTeilstrecke* s0 = net.section({house, net.part(AW_ROHR, 4.0)});
  vxNetTeilstrecke* s1 = net.section({cleanout, junction, net.part(AW_ROHR, 3.0)});
  vxNetTeilstrecke* s2 = net.section({net.part(AW_ROHR, 2.5), drain});
  vxNetFliessweg* path = net.path({s0, s1, s2}, drain);

  EXPECT_FALSE(path->addTeilstrecke(nullptr));
  EXPECT_TRUE(path->addTeilstrecke(s1));  // held already: not twice
  EXPECT_EQ(path->getTeilstrecken().GetSize(), 3);
  // 4.0 + 3.0 + 2.5 m. Had the second adding of s1 counted, it would be 12.5.
  EXPECT_FLOAT_EQ(path->getLength(), 9.5f);

  // With subtype -1 the first component of the type wins: cleanout stands before junction in s1.
  // Naming the subtype, as in the next check, passes over it.
  EXPECT_EQ(path->findBauteilByType(AW_APPARAT, -1), cleanout);
  EXPECT_EQ(path->findBauteilByType(AW_APPARAT, AW_APP_DRUCKUEBERGANG), junction);
  EXPECT_EQ(path->findBauteilByType(AW_PUMPE, -1), nullptr);
  EXPECT_TRUE(path->isDruckentwaesserung());
  EXPECT_EQ(path->getZentralBauteil(), junction);
  // Only the start component changes here, the sections stay as they are. So it is the start that
  // decides whether the pressure transition or the house connection is the central component.
  path->setStartBauteil(net.part(AW_ABLAUF));
  EXPECT_EQ(path->getZentralBauteil(), house);

  vxNetTeilstrecke* found = nullptr;
  EXPECT_FALSE(path->findTeilstreckeByBauteilId(L"none", found));
  EXPECT_EQ(found, nullptr);
  EXPECT_TRUE(path->containsBauteil(junction));

  vxNetFliessweg* copy = net.container.createFliessweg();
  // Copying fills an empty path only; a path that already has sections refuses and returns false,
  // so a repeated call cannot double them.
  EXPECT_TRUE(copy->copyTeilstreckenFrom(path));
  EXPECT_FALSE(copy->copyTeilstreckenFrom(path));  // not empty any more
  copy->reverseTeilstrecken();
  EXPECT_EQ(copy->firstTeilstrecke(), s2);
  // The path keeps a position of its own: firstTeilstrecke sets it and nextTeilstrecke moves on
  // from there, here through the reversed order s2, s1, s0.
  EXPECT_EQ(copy->nextTeilstrecke(), s1);
  EXPECT_EQ(copy->lastTeilstrecke(), s0);
  EXPECT_TRUE(copy->removeTeilstrecke(s1));
  EXPECT_FALSE(copy->removeTeilstrecke(s1));

  vxNetFliessweg* empty = net.container.createFliessweg();
  EXPECT_EQ(empty->firstTeilstrecke(), nullptr);
  EXPECT_EQ(empty->lastTeilstrecke(), nullptr);
  EXPECT_EQ(empty->nextTeilstrecke(), nullptr);
  EXPECT_FALSE(empty->copyTeilstreckenFrom(empty));
  // With no sections the sums must come out as zero, and the searches for a transition or a height
  // must end without touching a first or last entry.
  empty->updateSums();
  EXPECT_EQ(empty->getLength(), 0.0f);
  EXPECT_EQ(empty->getHeightDifference(), 0.0f);
  EXPECT_EQ(empty->getSiphonicHeight(), 0.0);
  EXPECT_EQ(empty->getLengthToTransition(), 0.0);
}

// From the inlet backwards, up to and including the section with the relief transition.
TEST(DrainFlowPath, LengthToTheTransition) {
  Network net;
  vxNetTeilstrecke* relief = net.section({net.part(AW_ROHR, 10.0)});
  vxNetTeilstrecke* transition = net.section({net.part(AW_APPARAT, 0.0, AW_APP_ENTSPANNUNG), net.part(AW_ROHR, 1.5)});
  vxNetTeilstrecke* fixed = net.section({net.part(AW_ROHR, 4.0)});
  fixed->setFixedNennweite(70, false);
  vxNetTeilstrecke* marked = net.section({net.part(AW_ROHR, 2.0)});
  marked->setMark(1);
  vxNetTeilstrecke* top = net.section({net.part(AW_ROHR, 3.0), net.part(AW_DRUCKABLAUF)});
  vxNetTeilstrecke* free = net.section({net.part(AW_ROHR, 5.0)});
  // The order in this list counts, not the order of creation: free was made last but lies below
  // top.
  vxNetFliessweg* path = net.path({relief, transition, fixed, marked, free, top});

  // Added from top downwards: 3 + 5 + 2 + 4 + 1.5 = 15.5 m. The section with the transition counts
  // in full, and the 10 m of relief below it do not.
  EXPECT_DOUBLE_EQ(path->getLengthToTransition(), 1.5 + 4.0 + 2.0 + 5.0 + 3.0);
  // Only sections whose size may still change count. The fixed one, the marked one and the inlet
  // section with the drain drop out, which leaves 1.5 + 5 = 6.5 m.
  EXPECT_DOUBLE_EQ(path->getAdjustableLengthToTransition(), 1.5 + 5.0);
  // Without a transition: the whole path.
  EXPECT_DOUBLE_EQ(net.path({relief, free})->getLengthToTransition(), 15.0);
}

TEST(DrainInstallation, KindsAndEmergencySystemsWithoutLoops) {
  Network net;
  // An installation without flow paths is of neither kind, so the two questions are not simply
  // opposites of each other.
  vxNetAnlage* none = net.container.createAnlage();
  EXPECT_FALSE(none->isDruckentwaesserung());
  EXPECT_FALSE(none->isFreispiegelentwaesserung());
  EXPECT_FALSE(none->isNotentwaesserung());

  // Two installations whose paths start at a pressure transition the other holds: a loop.
  NetPart* t1 = net.part(AW_APPARAT, 0.0, AW_APP_DRUCKUEBERGANG);
  NetPart* t2 = net.part(AW_APPARAT, 0.0, AW_APP_DRUCKUEBERGANG);
  vxNetAnlage* a = net.container.createAnlage();
  vxNetAnlage* b = net.container.createAnlage();
  a->addFliessweg(net.path({net.section({t1})}, t1));
  a->addBauteil(t2);
  b->addFliessweg(net.path({net.section({t2})}, t2));
  b->addBauteil(t1);
  // The search goes from a's start t1 to b, which holds it, from b's start t2 back to a, and so
  // on. It has to notice the circle and answer false instead of recursing without end.
  EXPECT_FALSE(a->isNotentwaesserung());
  EXPECT_FALSE(b->isNotentwaesserung());

  // A gravity part behind a siphonic emergency system.
  NetPart* drain = net.part(AW_DRUCKABLAUF);
  drain->setNotablauf(true);
  NetPart* t3 = net.part(AW_APPARAT, 0.0, AW_APP_DRUCKUEBERGANG);
  vxNetAnlage* siphonic = net.container.createAnlage();
  siphonic->addFliessweg(net.path({net.section({t3, drain})}, drain));
  siphonic->addBauteil(t3);
  vxNetAnlage* gravity = net.container.createAnlage();
  gravity->addFliessweg(net.path({net.section({t3})}, t3));
  EXPECT_TRUE(siphonic->isDruckentwaesserung());
  EXPECT_TRUE(gravity->isFreispiegelentwaesserung());
  // The gravity path starts at t3, which the siphonic installation holds; that one starts at a
  // drain marked as emergency outlet, and the answer is passed on.
  EXPECT_TRUE(gravity->isNotentwaesserung());
  drain->setNotablauf(false);
  // Changing the drain's mark changes the answer for the other installation at once: it is worked
  // out on each call and not stored.
  EXPECT_FALSE(gravity->isNotentwaesserung());
}

TEST(DrainInstallation, SortingAndVentSections) {
  Network net;
  vxNetAnlage* anlage = net.container.createAnlage();
  vxNetFliessweg* p5a = net.path({net.section({net.part(AW_ROHR, 5.0)})});
  vxNetFliessweg* p8 = net.path({net.section({net.part(AW_ROHR, 8.0)})});
  vxNetFliessweg* p5b = net.path({net.section({net.part(AW_ROHR, 2.0)}), net.section({net.part(AW_ROHR, 3.0)})});
  // Relief at 1 m from the inlet: 1 m, however long below.
  vxNetFliessweg* p1 = net.path({net.section({net.part(AW_ROHR, 50.0)}),
                                 net.section({net.part(AW_APPARAT, 0.0, AW_APP_ENTSPANNUNG), net.part(AW_ROHR, 1.0)})});
  // Added as 5, 1, 8, 5 m, so the expected order 8, 5, 5, 1 is neither the order of adding nor its
  // reverse. By total length p1, with 51 m, would come first.
  for (vxNetFliessweg* p : {p5a, p1, p8, p5b}) anlage->addFliessweg(p);
  anlage->sortFliesswegeByReliefLength();
  const vxNetFliesswegArray& sorted = anlage->getFliesswege();
  ASSERT_EQ(sorted.GetSize(), 4);
  EXPECT_EQ(sorted[0], p8);
  EXPECT_EQ(sorted[1], p5a);  // equal lengths keep their order
  EXPECT_EQ(sorted[2], p5b);
  EXPECT_EQ(sorted[3], p1);
  EXPECT_EQ(anlage->getFliesswegAt(4), nullptr);
  EXPECT_EQ(anlage->getFliesswegAt(-1), nullptr);

  vxNetTeilstrecke* shared = net.container.createLUTeilstrecke();
  vxNetTeilstrecke* own = net.container.createLUTeilstrecke();
  vxNetFliessweg* v1 = net.container.createLuFliessweg();
  vxNetFliessweg* v2 = net.container.createLuFliessweg();
  v1->addTeilstrecke(shared);
  v2->addTeilstrecke(own);
  v2->addTeilstrecke(shared);
  anlage->addLuFliessweg(v1);
  anlage->addLuFliessweg(v2);
  // Goes through the vent paths in order and takes each section once: shared from v1, then own
  // from v2, where shared is met again and skipped.
  anlage->collectVentTeilstrecken();
  ASSERT_EQ(anlage->getLuTeilstrecken().GetSize(), 2);
  EXPECT_EQ(anlage->getLuTeilstrecken()[0], shared);
  EXPECT_EQ(anlage->getLuTeilstrecken()[1], own);
}

TEST(DrainContainer, BoundsAndCurrentNetwork) {
  // Holds only while no container is alive, so every test run before this one must have let its
  // own go.
  EXPECT_EQ(GetNetContainer(), nullptr);
  {
    Network net;
    // Constructing the container is enough to make it the current one; nothing is registered by
    // hand.
    EXPECT_EQ(GetNetContainer(), &net.container);
    vxNetTeilstrecke* s = net.container.createTeilstrecke();
    EXPECT_EQ(net.container.getTeilstreckeAt(0), s);
    EXPECT_EQ(net.container.getTeilstreckeAt(1), nullptr);
    EXPECT_EQ(net.container.getTeilstreckeAt(-1), nullptr);
    EXPECT_EQ(net.container.getFliesswegAt(0), nullptr);
    EXPECT_EQ(net.container.getAnlageAt(0), nullptr);
    NetPart* pipe = net.part(AW_ROHR, 1.0);
    vxNetAnlage* anlage = net.container.createAnlage();
    anlage->addBauteil(pipe);
    EXPECT_EQ(net.container.findAnlageOfBauteil(pipe), anlage);
    // Drops the sections and installations the container created, so s and anlage must not be used
    // from here on. The pipe belongs to the test and lives on.
    net.container.reset();
    EXPECT_EQ(net.container.getTeilstreckeAt(0), nullptr);
    EXPECT_EQ(net.container.findAnlageOfBauteil(pipe), nullptr);
    EXPECT_EQ(pipe->getLength(), 1.0);  // components untouched
  }
  EXPECT_EQ(GetNetContainer(), nullptr);
}

// Full bore, di 70.4 mm, Q 6 l/s, rho 1000 kg/m³, nu 1.31e-6 m²/s, k 0.1 mm, worked apart from
// the module with a short script of the formulas:
//   A = pi/4 · 0.0704² = 3.8926e-3 m², v = 0.006 / A = 1.5414 m/s, Re = v d / nu = 82,836,
//   Colebrook 1/sqrt(l) = -2 log10(2.51/(Re sqrt(l)) + k/(3.71 d)) gives l = 0.023855,
//   p_dyn = rho v²/2 = 1187.96 Pa, R = l p_dyn / d = 402.54 Pa/m;
//   a 2 m pipe loses 805.08 Pa; a bend of zeta 0.5 loses 593.98 Pa; with an extra zeta of 0.25
//   the section's zeta is 0.75, its local loss 890.97 Pa, its total 1696.05 Pa, per l/s 282.67.
TEST(DrainSiphonic, FullBoreHydraulicsWorkedByHand) {
  EXPECT_NEAR(AwFrictionFactor(1.5414024705, 0.0704, 1.31e-6, 0.1, 6.0, 1000.0), 0.023855, 2e-6);
  // Slow flow: Re = 0.01 · 0.0704 / 1.31e-6 = 537, which is laminar, so the factor is 64 / Re =
  // 0.119 and the roughness plays no part.
  EXPECT_NEAR(AwFrictionFactor(0.01, 0.0704, 1.31e-6, 0.1, 6.0, 1000.0), 64.0 / (0.01 * 0.0704 / 1.31e-6), 1e-9);
  // The fifth argument is the flow in l/s. At 0 the factor is 0, although a velocity is given.
  EXPECT_EQ(AwFrictionFactor(1.5, 0.0704, 1.31e-6, 0.1, 0.0, 1000.0), 0.0);

  Network net;
  NetPart* pipe = net.part(AW_ROHR, 2.0);
  NetPart* bend = net.part(AW_BOGEN, 0.0, -1, 0.5);
  vxNetTeilstrecke* s = net.section({bend, pipe});
  // A reference to the section's own record. It is filled after net.section has taken the sums,
  // and calculateSiphonic reads the diameter and flow from it.
  CTsDaten& d = s->getTsDaten();
  d.innerDiameter = 70.4f;
  d.calcFlow = 6.0f;
  d.qCombined = 6.0f;
  d.qr = 6.0f;
  d.gravityPart = 1;
  // Belongs to the section and not to a component: it raises the section's local loss by 0.25 ·
  // 1187.96 = 296.99 Pa, while the bend stays at 593.98 Pa.
  s->setExtraZeta(0.25f);
  s->calculateSiphonic();

  EXPECT_NEAR(s->getVelocity(), 1.5414, 1e-4);
  EXPECT_NEAR(s->getDynamicPressure(), 1187.96, 0.05);
  EXPECT_NEAR(s->getFrictionGradient(), 402.54, 0.05);
  EXPECT_NEAR(s->getFrictionLoss(), 805.08, 0.1);
  EXPECT_NEAR(s->getZetaSum(), 0.75, 1e-9);
  EXPECT_NEAR(s->getLocalLoss(), 890.97, 0.05);
  EXPECT_NEAR(s->getTotalLoss(), 1696.05, 0.1);
  EXPECT_NEAR(s->getLossPerFlow(), 282.67, 0.02);
  // Each component: the pipe friction only, the bend its local loss only.
  EXPECT_NEAR(pipe->getTsDaten().frictionLoss, 805.08, 0.1);
  EXPECT_EQ(pipe->getTsDaten().localLoss, 0.0);
  EXPECT_NEAR(bend->getTsDaten().localLoss, 593.98, 0.05);
  EXPECT_EQ(bend->getTsDaten().frictionLoss, 0.0);
  EXPECT_NEAR(bend->getTsDaten().totalLoss, 593.98, 0.05);
  // The section hands its velocity and gravity part down to its components, so these records need
  // no input of their own.
  EXPECT_FLOAT_EQ(bend->getTsDaten().velocity, s->getTsDaten().velocity);
  EXPECT_EQ(bend->getTsDaten().gravityPart, 1);
}

TEST(DrainSiphonic, DegenerateSections) {
  struct Case {
    const char* name;
    float diameter;
    float flow;
  };
  for (const Case& c : {Case{"no diameter", 0.0f, 6.0f}, Case{"no flow", 70.4f, 0.0f}}) {
    // Puts the case's name into a failure message, since both rounds run through the same lines.
    SCOPED_TRACE(c.name);
    Network net;
    vxNetTeilstrecke* s = net.section({net.part(AW_ROHR, 2.0), net.part(AW_BOGEN, 0.0, -1, 0.5)});
    s->getTsDaten().innerDiameter = c.diameter;
    s->getTsDaten().calcFlow = c.flow;
    s->getTsDaten().qCombined = c.flow;
    s->calculateSiphonic();
    EXPECT_EQ(s->getVelocity(), 0.0);
    EXPECT_EQ(s->getFrictionGradient(), 0.0);
    EXPECT_EQ(s->getFrictionLoss(), 0.0);
    EXPECT_EQ(s->getLocalLoss(), 0.0);
    // A loss per flow divides by the flow; with no flow it has to be 0, not infinite or undefined.
    EXPECT_EQ(s->getLossPerFlow(), 0.0);
    // The zeta value does not depend on flow or diameter, so it is still summed when all losses
    // are 0.
    EXPECT_DOUBLE_EQ(s->getZetaSum(), 0.5);
  }
  // A section without components has only its extra zeta.
  Network net;
  vxNetTeilstrecke* bare = net.section({});
  bare->calculateSiphonic();
  EXPECT_EQ(bare->getTotalLoss(), 0.0);
}

// Height 0 without a drawing; the balance sums the pressure part from the inlet down to the
// first relief section, the settled sections' losses as fixed loss.
TEST(DrainSiphonic, BalanceOverThePressurePart) {
  Network net;
  vxNetTeilstrecke* relief = net.section({net.part(AW_ROHR, 10.0)});
  // Here the relief part is marked by a flag on the section itself, with no transition component
  // in the path.
  relief->setEntspannungsstrecke(true);
  vxNetTeilstrecke* lower = net.section({net.part(AW_ROHR, 2.0)});
  vxNetTeilstrecke* upper = net.section({net.part(AW_ROHR, 2.0)});
  upper->setFixedNennweite(70, false);
  for (vxNetTeilstrecke* s : {relief, lower, upper}) {
    s->getTsDaten().innerDiameter = 70.4f;
    s->getTsDaten().calcFlow = 6.0f;
    s->getTsDaten().qCombined = 6.0f;
  }
  vxNetFliessweg* path = net.path({relief, lower, upper});
  // The section losses are not worked out beforehand; the balance has to bring them up to date
  // itself before it adds them.
  path->calculateSiphonicBalance();
  // Two pipes of 2 m. The relief section would add another 10 · 402.54 = 4025.4 Pa if the sum ran
  // on past the pressure part.
  EXPECT_NEAR(path->getTotalLoss(), 2 * 805.08, 0.2);
  EXPECT_NEAR(path->getFixedLoss(), 805.08, 0.1);
  // Reserve is usable pressure less total loss. With no height the usable pressure is 0, so the
  // reserve is the whole loss with a minus sign.
  EXPECT_NEAR(path->getReserve(), -2 * 805.08, 0.2);
  EXPECT_EQ(path->getUsablePressure(), 0.0);
  // Each section gives 805.08 / 6 = 134.18 Pa per l/s, so the two together give 268.36.
  EXPECT_NEAR(path->getLossPerFlowSum(), 2 * 805.08 / 6.0, 0.05);
}

namespace {

// A house connection with a fixed installation name, so the sorting by name can be tested without
// other data.
class NamedOutlet : public AwBauteilFrame {
 public:
  explicit NamedOutlet(const wchar_t* name) : AwBauteilFrame(CString(), AW_HAUSANSCHLUSS), m_name(name) {}
  CString getAnlagenName() const override { return m_name; }

 private:
  CString m_name;
};

}  // namespace

// By name, case ignored; an unnamed house connection sorts as "Unbenannte Anlage"; equal names
// keep the capture's order.
TEST(DrainContainer, InstallationsByName) {
  vxNetContainer net;
  NamedOutlet b(L"b-Anlage"), a(L"A-Anlage"), none(L""), again(L"B-ANLAGE");
  vxNetAnlage* order[4];
  NamedOutlet* outlets[4] = {&b, &none, &a, &again};
  for (int i = 0; i < 4; ++i) {
    order[i] = net.createAnlage();
    // The installation has no name of its own here; it takes it from its central component.
    order[i]->setZentralBauteil(outlets[i]);
  }
  vxNetAnlageArray sorted;
  EXPECT_TRUE(net.getAnlagen(sorted, true));
  ASSERT_EQ(sorted.GetSize(), 4);
  EXPECT_EQ(sorted[0], order[2]);
  EXPECT_EQ(sorted[1], order[0]);
  // Equal to order[0] once case is ignored, so it stays behind it. A comparison by character code
  // would put the capital B first.
  EXPECT_EQ(sorted[2], order[3]);
  EXPECT_EQ(sorted[3], order[1]);
}
