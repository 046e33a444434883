// The stack-foot and bend rules of the section builders on chains drawn in a plan (millimetres,
// height along z).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "DrainHostFixture.h"
#include "drainnet/AwSectionRules.h"
#include "drainnet/TypeCodes.h"
#include "netframework/smallbuffer.h"
#include "netmodel/vxNetContainer.h"

namespace {

class ChainPiece : public AwBauteilFrame {
 public:
  ChainPiece(int32_t type, vxBasePoint3d a, vxBasePoint3d b, int angle)
      : AwBauteilFrame(CString(), type), m_angle(angle) {
    for (const vxBasePoint3d& p : {a, b}) {
      auto* connection = new vxNetAnschluss;
      connection->position = p;
      addAnschluss(connection);
    }
  }
  int getAngle() const override { return m_angle; }
  double calculateDrawnLength() override {
    const vxBasePoint3d a = getFirstConnectionPoint(), b = getSecondConnectionPoint();
    return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z)) * 0.001;
  }

 private:
  int m_angle;
};

// A chain drawn from a point on: vertical pipes down, bends, horizontal pipes along x.
struct Chain {
  std::vector<std::unique_ptr<ChainPiece>> pieces;
  vxBasePoint3d at{0.0, 0.0, 5000.0};
  vxNetBauteilArray list;
  std::vector<int> closed;  // the size of each closed section

  Chain& down(double mm) { return add(AW_ROHR, {at.x, at.y, at.z - mm}, 0); }
  Chain& along(double mm, double degrees = 0.0) {
    const double r = degrees * M_PI / 180.0;
    return add(AW_ROHR, {at.x + mm * std::cos(r), at.y, at.z - mm * std::sin(r)}, 0);
  }
  Chain& bend(int angle) { return add(AW_BOGEN, at, angle); }
  Chain& add(int32_t type, vxBasePoint3d to, int angle) {
    pieces.push_back(std::make_unique<ChainPiece>(type, at, to, angle));
    list.Add(pieces.back().get());
    at = to;
    return *this;
  }
  AwSectionCut cut() {
    AwSectionCut c;
    c.close = [this](vxNetBauteilArray& members) { closed.push_back(static_cast<int>(members.GetSize())); };
    return c;
  }
};

struct PlanSettings : AwConfigScope {
  PlanSettings() {
    config.drawingType = 0;
    config.siphonic.downpipeLength = 0.5;
  }
};

// Components of the test, joined by hand.
struct Parts {
  std::vector<std::unique_ptr<AwBauteilFrame>> all;
  AwBauteilFrame* add(int32_t type, int connections, int32_t medium = 0) {
    all.push_back(Part(type, connections));
    all.back()->setMedium(medium);
    return all.back().get();
  }
  static void join(vxNetBauteil* a, int at, vxNetBauteil* b, int bt) {
    a->setConnectedBauteil(at, b);
    b->setConnectedBauteil(bt, a);
  }
};

}  // namespace

TEST(DrainSectionRules, PipesInclinedBelow20DegreesAreHorizontal) {
  PlanSettings settings;
  struct Case {
    double degrees;
    bool horizontal;
  };
  for (const Case& c : {Case{0.0, true}, Case{19.0, true}, Case{20.0, false}, Case{90.0, false}}) {
    Chain chain;
    chain.along(1000.0, c.degrees);
    EXPECT_EQ(IsNearlyHorizontal(chain.list[0]), c.horizontal) << c.degrees;
  }
  Chain chain;
  chain.bend(88);
  EXPECT_FALSE(IsNearlyHorizontal(chain.list[0]));
  EXPECT_FALSE(IsNearlyHorizontal(nullptr));
}

// A stack turning into a horizontal pipe through one 88° bend ends its section before the bend
// with 0.6 m of stack above (minimum 500 mm), not with 0.4 m; the stack may be made of several
// pipes.
TEST(DrainSectionRules, StackFootAtOneBend) {
  PlanSettings settings;
  struct Case {
    std::vector<double> stack;
    bool split;
  };
  for (const Case& c : {Case{{600.0}, true}, Case{{400.0}, false}, Case{{300.0, 300.0}, true}}) {
    Chain chain;
    for (double mm : c.stack) chain.down(mm);
    chain.bend(88).along(1000.0);
    AwSectionCut cut = chain.cut();
    for (size_t i = 0; i < c.stack.size(); ++i) cut.take(chain.list[i]);
    const INT_PTR at = static_cast<INT_PTR>(c.stack.size());
    EXPECT_EQ(SplitAtStackBase(chain.list, at, cut), c.split) << c.stack.size();
    if (c.split) {
      EXPECT_EQ(chain.closed, std::vector<int>{static_cast<int>(c.stack.size())});
      ASSERT_EQ(cut.working.GetSize(), 1);
      EXPECT_EQ(cut.working[0], chain.list[at]);
    } else {
      EXPECT_TRUE(chain.closed.empty());
    }
  }
}

// Two 45° bends joined by 0.2 m of pipe below a long stack begin the horizontal section; with
// 0.35 m between them they are no stack foot.
TEST(DrainSectionRules, StackFootAtTwo45DegreeBends) {
  PlanSettings settings;
  for (const auto& [between, split] : {std::pair{200.0, true}, std::pair{350.0, false}}) {
    Chain chain;
    chain.down(2000.0).bend(45).along(between, 45.0).bend(45).along(1000.0);
    AwSectionCut cut = chain.cut();
    cut.take(chain.list[0]);
    EXPECT_EQ(SplitAtStackBase(chain.list, 1, cut), split) << between;
    EXPECT_EQ(cut.working.GetSize(), split ? 3 : 1);
    EXPECT_EQ(chain.closed.size(), split ? 1u : 0u);
  }
}

// Other bends: a 45° bend between two pipes of 0.2 m stays inside its section, between two of
// 0.5 m it ends it; an 88° bend always ends it; a 45° pair on 0.2 m is taken whole.
TEST(DrainSectionRules, BendsInARun) {
  PlanSettings settings;
  struct Case {
    double before, after;
    int angle;
    bool closes;
  };
  for (const Case& c : {Case{200.0, 200.0, 45, false}, Case{500.0, 500.0, 45, true}, Case{200.0, 200.0, 88, true}}) {
    Chain chain;
    chain.along(c.before).bend(c.angle).along(c.after);
    AwSectionCut cut = chain.cut();
    cut.take(chain.list[0]);
    EXPECT_EQ(SplitAtBend(chain.list, 1, cut), 2);
    EXPECT_EQ(chain.closed.size(), c.closes ? 1u : 0u) << c.before << " " << c.angle;
  }
  Chain pair;
  pair.along(1000.0).bend(45).along(200.0, 45.0).bend(45).along(1000.0);
  AwSectionCut cut = pair.cut();
  cut.take(pair.list[0]);
  EXPECT_EQ(SplitAtBend(pair.list, 1, cut), 4);
  EXPECT_EQ(pair.closed, std::vector<int>{4});
}

// From the house connection through a pipe to a tee: the tee ends the first section; its branch
// to the WC is one section; the other branch, a rigid pipe joined to a flexible one before the
// wash basin, breaks at the flexible pipe. A drain of two connections ends the section it closes.
TEST(DrainSectionRules, DrainSectionsFromTheStart) {
  AwConfigScope settings;
  vxNetContainer container;
  Parts parts;
  const auto part = [&parts](int32_t type, int connections) { return parts.add(type, connections); };
  const auto join = &Parts::join;
  AwBauteilFrame* house = part(AW_HAUSANSCHLUSS, 1);
  AwBauteilFrame* p1 = part(AW_ROHR, 2);
  AwBauteilFrame* tee = part(AW_ABZWEIG, 3);
  AwBauteilFrame* p2 = part(AW_ROHR, 2);
  AwBauteilFrame* wc = part(AW_VERBRAUCHER, 1);
  AwBauteilFrame* rigid = part(AW_ROHR, 2);
  AwBauteilFrame* flexible = part(AW_ROHR, 2);
  flexible->setPolyline(true);
  AwBauteilFrame* drain = part(AW_ABLAUF, 2);
  AwBauteilFrame* p5 = part(AW_ROHR, 2);
  AwBauteilFrame* basin = part(AW_VERBRAUCHER, 1);
  join(house, 0, p1, 0);
  join(p1, 1, tee, 0);
  join(tee, 1, p2, 0);
  join(p2, 1, wc, 0);
  join(tee, 2, rigid, 0);
  join(rigid, 1, flexible, 0);
  join(flexible, 1, drain, 0);
  join(drain, 1, p5, 0);
  join(p5, 1, basin, 0);
  smallbuffer set, starts;
  for (auto& p : parts.all) set.insert(p.get());
  starts.insert(house);
  container.buildDrainSections(set, starts);
  EXPECT_TRUE(set.empty());
  const std::vector<std::vector<vxNetBauteil*>> expected{
      {house, p1, tee}, {p2, wc}, {rigid}, {flexible, drain}, {p5, basin}};
  ASSERT_EQ(container.getTeilstrecken().GetSize(), static_cast<INT_PTR>(expected.size()));
  for (size_t s = 0; s < expected.size(); ++s) {
    const vxNetBauteilArray& members = container.getTeilstrecken()[s]->getBauteile();
    ASSERT_EQ(members.GetSize(), static_cast<INT_PTR>(expected[s].size())) << s;
    for (size_t i = 0; i < expected[s].size(); ++i) EXPECT_EQ(members[i], expected[s][i]) << s << " " << i;
  }
}

// A stack drawn in a plan (height along z): from the house connection a 4.0 m collecting pipe
// falling 40 mm to the foot bend, 1.0 m of stack, a pipe of 1 mm drawn level inside the stack (too
// short to count as a turn), 2.0 m more of stack, the top bend and a 1.0 m connection pipe to the
// WC. The sections break where the pipe turns from sloped to vertical and back, the bends staying
// with the section walked first: the collecting pipe with the foot bend, the stack with the 1 mm
// pipe and the top bend, the connection pipe with the WC.
TEST(DrainSectionRules, StackFootAndTopEndSections) {
  PlanSettings settings;
  vxNetContainer container;
  Parts parts;
  const auto part = [&parts](int32_t type, int connections) { return parts.add(type, connections); };
  const auto place = [](AwBauteilFrame* c, vxBasePoint3d a, vxBasePoint3d b) {
    c->getAnschlussAt(0)->position = a;
    c->getAnschlussAt(1)->position = b;
  };
  const auto join = &Parts::join;
  AwBauteilFrame* house = part(AW_HAUSANSCHLUSS, 1);
  AwBauteilFrame* sloped = part(AW_ROHR, 2);
  AwBauteilFrame* foot = part(AW_BOGEN, 2);
  AwBauteilFrame* lower = part(AW_ROHR, 2);
  AwBauteilFrame* tiny = part(AW_ROHR, 2);
  AwBauteilFrame* upper = part(AW_ROHR, 2);
  AwBauteilFrame* top = part(AW_BOGEN, 2);
  AwBauteilFrame* branch = part(AW_ROHR, 2);
  AwBauteilFrame* wc = part(AW_VERBRAUCHER, 1);
  place(sloped, {0, 0, 0}, {4000, 0, 40});
  place(foot, {4000, 0, 40}, {4000, 0, 40});
  place(lower, {4000, 0, 40}, {4000, 0, 1040});
  place(tiny, {4000, 0, 1040}, {4001, 0, 1040});
  place(upper, {4001, 0, 1040}, {4001, 0, 3040});
  place(top, {4001, 0, 3040}, {4001, 0, 3040});
  place(branch, {4001, 0, 3040}, {5001, 0, 3050});
  join(house, 0, sloped, 0);
  join(sloped, 1, foot, 0);
  join(foot, 1, lower, 0);
  join(lower, 1, tiny, 0);
  join(tiny, 1, upper, 0);
  join(upper, 1, top, 0);
  join(top, 1, branch, 0);
  join(branch, 1, wc, 0);
  EXPECT_EQ(PipeCourse(sloped), AwPipeCourse::sloped);
  EXPECT_EQ(PipeCourse(lower), AwPipeCourse::steep);
  EXPECT_EQ(PipeCourse(tiny), AwPipeCourse::none);
  EXPECT_EQ(PipeCourse(foot), AwPipeCourse::none);
  smallbuffer set, starts;
  for (auto& p : parts.all) set.insert(p.get());
  starts.insert(house);
  container.buildDrainSections(set, starts);
  EXPECT_TRUE(set.empty());
  const std::vector<std::vector<vxNetBauteil*>> expected{
      {house, sloped, foot}, {lower, tiny, upper, top}, {branch, wc}};
  ASSERT_EQ(container.getTeilstrecken().GetSize(), static_cast<INT_PTR>(expected.size()));
  for (size_t k = 0; k < expected.size(); ++k) {
    const vxNetBauteilArray& members = container.getTeilstrecken()[k]->getBauteile();
    EXPECT_EQ(std::vector<vxNetBauteil*>(members.GetData(), members.GetData() + members.GetSize()), expected[k]) << k;
  }
}

// The vent walk from a vent outlet: the tee ends the first section, the valve's branch is one
// section, the section break starts its own section. Without starts the vent pipe beside a drain
// section ending in a tee becomes one.
TEST(DrainSectionRules, VentSections) {
  AwConfigScope settings;
  Parts parts;
  const auto part = [&parts](int32_t type, int connections) { return parts.add(type, connections, AW_MED_LUEFTUNG); };
  const auto join = &Parts::join;
  const auto members = [](const vxNetContainer& c) {
    std::vector<std::vector<vxNetBauteil*>> out;
    for (INT_PTR s = 0; s < c.getLuTeilstrecken().GetSize(); ++s) {
      const vxNetBauteilArray& list = c.getLuTeilstrecken()[s]->getBauteile();
      out.emplace_back(list.GetData(), list.GetData() + list.GetSize());
    }
    return out;
  };
  {
    vxNetContainer container;
    AwBauteilFrame* outlet = part(AW_ENTLUEFTER, 1);
    AwBauteilFrame* p1 = part(AW_ROHR, 2);
    AwBauteilFrame* tee = part(AW_ABZWEIG, 3);
    AwBauteilFrame* p2 = part(AW_ROHR, 2);
    AwBauteilFrame* valve = part(AW_BELUEFTUNGSVENTIL, 1);
    AwBauteilFrame* p3 = part(AW_ROHR, 2);
    AwBauteilFrame* p4 = part(AW_ROHR, 2);
    p4->setSectionBreak(true);
    AwBauteilFrame* cap = part(AW_ABSCHLUSS, 1);
    join(outlet, 0, p1, 0);
    join(p1, 1, tee, 0);
    join(tee, 1, p2, 0);
    join(p2, 1, valve, 0);
    join(tee, 2, p3, 0);
    join(p3, 1, p4, 0);
    join(p4, 1, cap, 0);
    smallbuffer set, starts;
    for (auto& p : parts.all) set.insert(p.get());
    starts.insert(outlet);
    container.buildVentSections(set, starts);
    EXPECT_TRUE(set.empty());
    EXPECT_EQ(members(container),
              (std::vector<std::vector<vxNetBauteil*>>{{outlet, p1, tee}, {p2, valve}, {p3}, {p4, cap}}));
  }
  parts.all.clear();
  vxNetContainer container;
  AwBauteilFrame* pipe = part(AW_ROHR, 2);
  AwBauteilFrame* tee = part(AW_ABZWEIG, 3);
  AwBauteilFrame* vent = part(AW_ROHR, 2);
  AwBauteilFrame* outlet = part(AW_ENTLUEFTER, 1);
  pipe->setMedium(AW_MED_ABWASSERLEITUNG);
  tee->setMedium(AW_MED_ABWASSERLEITUNG);
  join(pipe, 1, tee, 0);
  join(tee, 2, vent, 0);
  join(vent, 1, outlet, 0);
  vxNetBauteilArray drain;
  drain.Add(pipe);
  drain.Add(tee);
  ASSERT_TRUE(container.createTeilstrecke(drain));
  smallbuffer set, starts;
  set.insert(vent);
  set.insert(outlet);
  container.buildVentSections(set, starts);
  EXPECT_EQ(members(container), (std::vector<std::vector<vxNetBauteil*>>{{vent, outlet}}));
  EXPECT_TRUE(starts.contains(vent));
}

// A siphonic roof drain's line in a plan: the drain, 2 m of roof collector, an 88° bend, 3 m of
// downpipe, an 88° bend, 2 m on to the pressure transition, then the gravity pipe to the house
// connection. Chains run from the transition up: the foot bend ends the collector's section
// (no stack above it in chain order), the top bend below the long downpipe begins the next one,
// the drain forms its own: {transition, pipe, bend}, {downpipe}, {bend, collector}, {drain}. The
// transition, the gravity pipe and the house connection stay for the gravity walk. Without the
// siphonic drain nothing is cut.
TEST(DrainSectionRules, PressureSectionsBehindASiphonicDrain) {
  PlanSettings settings;
  for (const bool siphonic : {true, false}) {
    SCOPED_TRACE(siphonic);
    std::vector<std::unique_ptr<AwBauteilFrame>> parts;
    const auto piece = [&parts](int32_t type, vxBasePoint3d a, vxBasePoint3d b, int angle = 0) {
      parts.push_back(std::make_unique<ChainPiece>(type, a, b, angle));
      return parts.back().get();
    };
    parts.push_back(Part(siphonic ? AW_DRUCKABLAUF : AW_VERBRAUCHER, 1));
    AwBauteilFrame* drain = parts.back().get();
    AwBauteilFrame* collector = piece(AW_ROHR, {0, 0, 6000}, {2000, 0, 6000});
    AwBauteilFrame* top = piece(AW_BOGEN, {2000, 0, 6000}, {2000, 0, 6000}, 88);
    AwBauteilFrame* downpipe = piece(AW_ROHR, {2000, 0, 6000}, {2000, 0, 3000});
    AwBauteilFrame* foot = piece(AW_BOGEN, {2000, 0, 3000}, {2000, 0, 3000}, 88);
    AwBauteilFrame* on = piece(AW_ROHR, {2000, 0, 3000}, {4000, 0, 3000});
    AwBauteilFrame* transition = piece(AW_APPARAT, {4000, 0, 3000}, {4100, 0, 3000});
    transition->setSubType(AW_APP_DRUCKUEBERGANG);
    AwBauteilFrame* gravity = piece(AW_ROHR, {4100, 0, 3000}, {5000, 0, 3000});
    parts.push_back(Part(AW_HAUSANSCHLUSS, 1));
    AwBauteilFrame* house = parts.back().get();
    const std::vector<AwBauteilFrame*> line = {drain, collector, top, downpipe, foot, on, transition, gravity, house};
    for (size_t i = 0; i + 1 < line.size(); ++i) Parts::join(line[i], i == 0 ? 0 : 1, line[i + 1], 0);
    smallbuffer drainSet;
    for (auto& p : parts) drainSet.insert(p.get());
    vxNetContainer net;
    net.buildPressureSections(drainSet);
    if (!siphonic) {
      EXPECT_EQ(net.getTeilstrecken().GetSize(), 0);
      EXPECT_EQ(drainSet.size(), parts.size());
      continue;
    }
    const std::vector<std::vector<vxNetBauteil*>> expected = {
        {transition, on, foot}, {downpipe}, {top, collector}, {drain}};
    ASSERT_EQ(net.getTeilstrecken().GetSize(), static_cast<INT_PTR>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
      const vxNetBauteilArray& members = net.getTeilstrecken()[i]->getBauteile();
      EXPECT_EQ(std::vector<vxNetBauteil*>(members.GetData(), members.GetData() + members.GetSize()), expected[i]) << i;
    }
    EXPECT_EQ(drainSet.size(), 3u);
    for (vxNetBauteil* kept : {static_cast<vxNetBauteil*>(transition), static_cast<vxNetBauteil*>(gravity),
                               static_cast<vxNetBauteil*>(house)})
      EXPECT_TRUE(drainSet.contains(kept));
  }
}
