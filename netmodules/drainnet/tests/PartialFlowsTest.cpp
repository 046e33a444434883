// The partial flows of the drainage network: the entry, the container's operations and the
// gathering over an installation's flow paths, on small hand-built networks.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DrainHostFixture.h"
#include "drainnet/AwVocabulary.h"
#include "drainnet/DrainModule.h"
#include "drainnet/FluxContainer.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/PartialFlows.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/AwBauteilFrame.h"
#include "netmodel/vxNetContainer.h"

TEST(DrainPartialFlux, AddKeepsSumsResetKeepsBuildingType) {
  PartialFlux a;
  EXPECT_EQ(a.buildType, 0);  // the preset, not left uninitialised
  a.buildType = 3;
  a.flags = 9;
  a.flow = 2.0;
  a.maxFlow = 2.0;
  a.count = 1;
  PartialFlux b(a);
  b.flags = 33;
  b.maxFlow = 1.5;
  a.add(b);
  EXPECT_EQ(a.flags, 41u);
  EXPECT_DOUBLE_EQ(a.flow, 4.0);
  EXPECT_DOUBLE_EQ(a.maxFlow, 3.5);  // the record adds its largest flows; the container keeps the maximum
  EXPECT_EQ(a.count, 2);
  a.reset();
  EXPECT_EQ(a.buildType, 3);
  EXPECT_EQ(a.flags, 0u);
  EXPECT_EQ(a.count, 0);
  EXPECT_DOUBLE_EQ(a.flow, 0.0);
}

TEST(DrainFluxContainer, AddMergeAndQueries) {
  FluxContainer c;
  EXPECT_EQ(c.addFlux(1, 0, 5.0, 5.0), nullptr);
  EXPECT_EQ(c.GetSize(), 0);
  PartialFlux* first = c.addFlux(1, 9, 2.0, 2.0);
  EXPECT_EQ(c.addFlux(1, 9, 1.5, 1.5), first);
  ASSERT_EQ(c.GetSize(), 1);
  EXPECT_DOUBLE_EQ(first->flow, 3.5);
  EXPECT_DOUBLE_EQ(first->maxFlow, 2.0);
  EXPECT_EQ(first->count, 1);  // created with 0, raised by the second call

  FluxContainer other;
  other.addFlux(1, 9, 0.5, 0.5)->count = 2;
  other.addFlux(1, 33, 0.1, 0.1)->count = 1;
  other.GetAt(0)->maxFlow = 2.5;
  c.mergeFrom(other);
  ASSERT_EQ(c.GetSize(), 2);
  EXPECT_DOUBLE_EQ(c.GetAt(0)->flow, 4.0);
  EXPECT_DOUBLE_EQ(c.GetAt(0)->maxFlow, 2.5);
  EXPECT_EQ(c.GetAt(0)->count, 3);
  EXPECT_EQ(c.GetAt(1)->flags, 33u);
  EXPECT_NE(c.GetAt(1), other.GetAt(1));  // a copy
  EXPECT_DOUBLE_EQ(c.GetAt(1)->flow, 0.1);

  EXPECT_EQ(c.sumPartialFlux(8, 0), 3);
  EXPECT_EQ(c.sumPartialFlux(0, 8), 1);
  EXPECT_EQ(c.sumPartialFlux(0, 0), 4);
  EXPECT_EQ(c.sumCounts(1, 32), 1);
  EXPECT_EQ(c.sumCounts(2, 0), 0);
  EXPECT_EQ(c.sumCounts(0, 0), 4);
  EXPECT_TRUE(c.hasFlags(33));
  EXPECT_FALSE(c.hasFlags(64));

  // Only partial flows are copied in.
  PartialFlux loose;
  loose.flags = 18;
  c.appendCopy(&loose);
  c.appendCopy(nullptr);
  EXPECT_EQ(c.GetSize(), 3);
  c.appendNew();
  EXPECT_EQ(c.GetAt(3)->flags, 0u);
  c.clear();
  EXPECT_EQ(c.GetSize(), 0);
  EXPECT_FALSE(c.hasFlags(0));
}

TEST(DrainFluxContainer, BuildTypeText) {
  FluxContainer c;
  EXPECT_EQ(c.getBuildTypeText(), CString());
  c.addFlux(3, 9, 1.0, 1.0);
  EXPECT_EQ(c.getBuildTypeText(), GetGebaeudetypName(3, false));
  c.addFlux(1, 9, 1.0, 1.0);
  c.addFlux(3, 33, 1.0, 1.0);
  EXPECT_EQ(c.getBuildTypeText(), GetGebaeudetypName(1, false) + L"/ " + GetGebaeudetypName(3, false));
  // The preset among others adds no name and no leading separator.
  c.addFlux(0, 9, 1.0, 1.0);
  EXPECT_EQ(c.getBuildTypeText(), GetGebaeudetypName(1, false) + L"/ " + GetGebaeudetypName(3, false));
  CArray<int32_t, int32_t> types;
  c.getBuildTypes(types, 32);
  ASSERT_EQ(types.GetSize(), 1);
  EXPECT_EQ(types[0], 3);
}

namespace {

// A source adding one load of a kind (count 1 per source), or a plain part adding nothing.
class Source : public AwBauteilFrame {
 public:
  Source(int32_t type, uint32_t kind = 0, double value = 0.0, int connections = 0)
      : AwBauteilFrame(CString(), type), m_kind(kind), m_value(value) {
    for (int i = 0; i < connections; ++i) addAnschluss(new vxNetAnschluss);
  }
  int addPartialFlux(FluxContainer& flux, int32_t buildType) override {
    if (m_kind == 0) return 0;
    PartialFlux* entry = flux.addFlux(buildType, m_kind, m_value, m_value);
    if (entry && entry->count == 0) entry->count = 1;
    return 1;
  }

 private:
  uint32_t m_kind;
  double m_value;
};

struct FluxNet {
  vxNetContainer container;
  vxNetAnlage installation;
  std::vector<std::unique_ptr<Source>> parts;

  Source* part(int32_t type, uint32_t kind = 0, double value = 0.0, int connections = 0) {
    parts.push_back(std::make_unique<Source>(type, kind, value, connections));
    return parts.back().get();
  }
  vxNetTeilstrecke* section(std::initializer_list<Source*> members) {
    vxNetTeilstrecke* s = container.createTeilstrecke();
    for (Source* p : members) s->addBauteil(p);
    s->getSettings().buildingType = 2;
    return s;
  }
  void path(std::initializer_list<vxNetTeilstrecke*> sections) {
    vxNetFliessweg* f = container.createFliessweg();
    for (vxNetTeilstrecke* s : sections) f->addTeilstrecke(s);
    installation.addFliessweg(f);
  }
};

}  // namespace

// A WC (DU 2.0), a wash basin (0.5) and a shower (0.6) on single pipes joined into a collector,
// and a cooling unit with Qc 0.1: worked by hand.
TEST(DrainGathering, DischargeUnitsMeetInTheCollector) {
  FluxNet net;
  vxNetTeilstrecke* collector = net.section({net.part(AW_HAUSANSCHLUSS), net.part(AW_ROHR)});
  vxNetTeilstrecke* wc = net.section({net.part(AW_ROHR), net.part(AW_VERBRAUCHER, 9, 2.0)});
  vxNetTeilstrecke* basin = net.section({net.part(AW_ROHR), net.part(AW_VERBRAUCHER, 9, 0.5)});
  vxNetTeilstrecke* shower = net.section({net.part(AW_ROHR), net.part(AW_VERBRAUCHER, 9, 0.6)});
  vxNetTeilstrecke* cooler = net.section({net.part(AW_ROHR), net.part(AW_VERBRAUCHER, 33, 0.1)});
  net.path({collector, wc});
  net.path({collector, basin});
  net.path({collector, shower});
  net.path({collector, cooler});
  // Gathering twice gives the same result: every container is refilled.
  GatherPartialFluxes(net.installation);
  GatherPartialFluxes(net.installation);

  const FluxContainer& c = collector->getFluxContainer();
  ASSERT_EQ(c.GetSize(), 2);
  const PartialFlux* du = c.find(2, 9);
  ASSERT_NE(du, nullptr);
  EXPECT_NEAR(du->flow, 3.1, 1e-12);
  EXPECT_DOUBLE_EQ(du->maxFlow, 2.0);
  EXPECT_EQ(du->count, 3);
  const PartialFlux* qc = c.find(2, 33);
  ASSERT_NE(qc, nullptr);
  EXPECT_DOUBLE_EQ(qc->flow, 0.1);
  EXPECT_EQ(qc->count, 1);
  EXPECT_EQ(c.sumPartialFlux(8, 0), 3);
  // A branch holds only its own fixture.
  ASSERT_EQ(basin->getFluxContainer().GetSize(), 1);
  EXPECT_DOUBLE_EQ(basin->getFluxContainer().GetAt(0)->flow, 0.5);
  EXPECT_EQ(shower->getFluxContainer().sumPartialFlux(8, 0), 1);
  EXPECT_EQ(net.installation.getMaxLevel(), 0);
}

// The sections below a lifting plant carry its pumped flow; those above it the fixtures' loads.
TEST(DrainGathering, SectionsBelowALiftingPlantCarryItsFlow) {
  FluxNet net;
  vxNetTeilstrecke* outlet = net.section({net.part(AW_HAUSANSCHLUSS), net.part(AW_ROHR)});
  vxNetTeilstrecke* pumped = net.section({net.part(AW_ROHR), net.part(AW_PUMPE, 65, 1.5)});
  vxNetTeilstrecke* above = net.section({net.part(AW_ROHR), net.part(AW_ROHR)});
  vxNetTeilstrecke* fixture = net.section({net.part(AW_ROHR), net.part(AW_VERBRAUCHER, 9, 2.0)});
  net.path({outlet, pumped, above, fixture});
  GatherPartialFluxes(net.installation);

  EXPECT_EQ(outlet->getLevel(), 0);
  EXPECT_EQ(pumped->getLevel(), 0);
  EXPECT_EQ(above->getLevel(), 1);
  EXPECT_EQ(fixture->getLevel(), 1);
  EXPECT_EQ(net.installation.getMaxLevel(), 1);
  for (vxNetTeilstrecke* s : {outlet, pumped}) {
    ASSERT_EQ(s->getFluxContainer().GetSize(), 1);
    EXPECT_EQ(s->getFluxContainer().GetAt(0)->flags, 65u);
    EXPECT_DOUBLE_EQ(s->getFluxContainer().GetAt(0)->flow, 1.5);
  }
  for (vxNetTeilstrecke* s : {above, fixture}) {
    ASSERT_EQ(s->getFluxContainer().GetSize(), 1);
    EXPECT_EQ(s->getFluxContainer().GetAt(0)->flags, 9u);
    EXPECT_DOUBLE_EQ(s->getFluxContainer().GetAt(0)->flow, 2.0);
  }
}

TEST(DrainGathering, LevelsAtDrainsAndEdgeCases) {
  FluxNet net;
  // A through-drain (two connections) raises the level; a drain with one does not.
  vxNetTeilstrecke* a = net.section({net.part(AW_HAUSANSCHLUSS), net.part(AW_ABLAUF, 18, 3.0, 1)});
  vxNetTeilstrecke* b = net.section({net.part(AW_ROHR), net.part(AW_ABLAUF, 18, 1.0, 2)});
  vxNetTeilstrecke* c = net.section({net.part(AW_ROHR), net.part(AW_ABLAUF, 18, 2.0, 1)});
  vxNetTeilstrecke* empty = net.section({});
  net.path({a, b, c, empty});
  // A path naming a section twice holds it once.
  net.path({b, b});
  GatherPartialFluxes(net.installation);
  EXPECT_EQ(a->getLevel(), 0);
  EXPECT_EQ(b->getLevel(), 0);
  EXPECT_EQ(c->getLevel(), 1);
  EXPECT_EQ(empty->getLevel(), 1);
  EXPECT_EQ(net.installation.getMaxLevel(), 1);
  EXPECT_DOUBLE_EQ(c->getFluxContainer().sumFlow(18), 2.0);
  EXPECT_DOUBLE_EQ(b->getFluxContainer().sumFlow(18), 1.0);
  EXPECT_DOUBLE_EQ(a->getFluxContainer().sumFlow(18), 4.0);  // its own drain and the through-drain's

  vxNetAnlage none;
  GatherPartialFluxes(none);
  EXPECT_EQ(none.getMaxLevel(), 0);
}

TEST(DrainGathering, ResetCapturedNetworkDiscardsTheCapture) {
  AwConfigScope scope;
  scope.config.netState = 2;
  auto* network = new vxNetContainer;
  network->createTeilstrecke();
  ASSERT_EQ(GetNetContainer(), network);
  const bool hadPool = ModuleComponentPool() != nullptr;
  RenewModuleComponentPool();
  ResetCapturedNetwork();
  EXPECT_EQ(GetNetContainer(), nullptr);
  EXPECT_EQ(ModuleComponentPool(), nullptr);
  EXPECT_EQ(scope.config.netState, 0);
  if (hadPool) RenewModuleComponentPool();  // as it was before
}

// The module's own network: discarded by the module, which then holds none (it was deleted once
// here and again by its holder).
TEST(DrainGathering, ResetCapturedNetworkFreesTheModulesOwnNetworkOnce) {
  AwConfigScope scope;
  scope.config.netState = 2;
  RenewAwNetwork();
  ASSERT_TRUE(IsAwModuleNetwork(GetNetContainer()));
  GetNetContainer()->createTeilstrecke();
  ResetCapturedNetwork();
  EXPECT_EQ(GetNetContainer(), nullptr);
  EXPECT_FALSE(IsAwModuleNetwork(GetNetContainer()));
  EXPECT_EQ(scope.config.netState, 0);
  DeleteAwNetwork();  // the holder is empty: nothing freed twice
  RenewModuleComponentPool();
}
