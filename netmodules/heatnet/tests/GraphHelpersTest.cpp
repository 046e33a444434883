// Small helpers of the installation graph and the results: edge-kind names, the orders of flow
// paths and partial flows (also with values that are not numbers), the compaction of the graph's
// arrays, the mean specific heat loss, the pressure loss of the least favourable flow path and the
// sizing criteria of the configuration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "TopologyNet.h"
#include "heatnet/HzKonfiguration.h"
#include "netmodel/CHzAnlagenGraph.h"
#include "netmodel/HzCalculation.h"
#include "netmodel/HzFlux.h"
#include "netmodel/HzTopologyParts.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

TEST(HzGraphHelpers, EdgeKindNames) {
  struct Case {
    int kind;
    bool branchLine;
    const wchar_t* name;
  } cases[] = {
      {0, false, L"UNDEFINIERT"}, {1, false, L"VERBRAUCHER"}, {2, false, L"VORLAUF"}, {3, false, L"RÜCKLAUF"},
      {4, false, L"BYPASS"},      {3, true, L"STICHLEITUNG"}, {7, false, L""},        {-1, true, L"STICHLEITUNG"}};
  for (const Case& c : cases) EXPECT_EQ(GetEdgeKindName(c.kind, c.branchLine), c.name) << c.kind;
  Edge1 fresh;
  EXPECT_EQ(fresh.kind, EdgeB::kUndefiniert);
  EXPECT_EQ(fresh.branchLine, 0);
  EXPECT_EQ(GetEdgeKindName(fresh.kind, fresh.branchLine != 0), L"UNDEFINIERT");
}

// Longest first, equal lengths equal; a length that is not a number goes after every number. The
// sort of many values with NaN among them stays inside its array and keeps the order.
TEST(HzGraphHelpers, FlowPathAndPartialFluxOrders) {
  std::vector<double> lengths = {12.5, 40.0, kNotANumber, 3.0, 40.0};
  std::vector<FlowPath> paths(lengths.size());
  std::vector<FlowPath*> order;
  for (size_t i = 0; i < paths.size(); ++i) {
    paths[i].length = lengths[i];
    order.push_back(&paths[i]);
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const FlowPath* a, const FlowPath* b) { return CompareHzFlowPathsByLength(a, b) < 0; });
  EXPECT_EQ(order[0], &paths[1]);
  EXPECT_EQ(order[1], &paths[4]);
  EXPECT_EQ(order[2], &paths[0]);
  EXPECT_EQ(order[3], &paths[3]);
  EXPECT_EQ(order[4], &paths[2]);
  EXPECT_EQ(CompareHzFlowPathsByLength(&paths[1], &paths[4]), 0);
  EXPECT_EQ(CompareHzFlowPathsByLength(&paths[2], &paths[2]), 0);
  EXPECT_EQ(CompareHzFlowPathsByLength(&paths[2], &paths[3]), 1);
  EXPECT_EQ(CompareHzFlowPathsByLength(&paths[3], &paths[2]), -1);

  std::vector<HzFlux::HzPartialFlux> parts(300);
  std::mt19937 random(7);
  for (size_t i = 0; i < parts.size(); ++i)
    parts[i].maxMassFlow = i % 7 == 0 ? kNotANumber : double(random() % 50) / 100.0;
  std::vector<const HzFlux::HzPartialFlux*> sorted;
  for (const auto& p : parts) sorted.push_back(&p);
  std::sort(sorted.begin(), sorted.end(),
            [](const auto* a, const auto* b) { return HzFlux::ComparePartialFluxMaxMassFlow(a, b) < 0; });
  const auto firstNaN =
      std::find_if(sorted.begin(), sorted.end(), [](const auto* p) { return std::isnan(p->maxMassFlow); });
  EXPECT_TRUE(std::all_of(firstNaN, sorted.end(), [](const auto* p) { return std::isnan(p->maxMassFlow); }));
  EXPECT_TRUE(std::is_sorted(sorted.begin(), firstNaN,
                             [](const auto* a, const auto* b) { return a->maxMassFlow > b->maxMassFlow; }));
  HzFlux::HzPartialFlux a, b;
  a.maxMassFlow = 0.2;
  b.maxMassFlow = 0.5;
  EXPECT_EQ(HzFlux::ComparePartialFluxMaxMassFlow(&a, &b), 1);
  EXPECT_EQ(HzFlux::ComparePartialFluxMaxMassFlow(&b, &a), -1);
}

// 1200 W over 80 m: 15 W/m; no length: 0.
TEST(HzGraphHelpers, MeanSpecificHeatLoss) {
  CHzWaermeverlustStatistik statistics;
  statistics.totalLoss = 1200.0;
  statistics.totalLength = 80.0;
  EXPECT_DOUBLE_EQ(statistics.getMeanSpecificHeatLoss(), 15.0);
  statistics.totalLength = 0.0;
  EXPECT_DOUBLE_EQ(statistics.getMeanSpecificHeatLoss(), 0.0);
}

// A consumer path whose section loses 1000.25 Pa by friction, 2000 Pa through component zeta and
// 0.5 Pa at the setting: 3000.75 Pa once it is the least favourable path, 0 before.
TEST(HzGraphHelpers, MaxPressureLossOfTheLeastFavourablePath) {
  topotest::Part radiator(HZ_HEIZKOERPER, L"HK");
  vxNetTeilstrecke section;
  CHzDruckverlustDaten& losses = section.getDruckverlustDaten();
  losses.pipeFrictionLoss = 1000.25f;
  losses.componentZetaLoss = 2000.0f;
  losses.settingLoss = 0.5f;
  vxHzIndependSection part;
  auto* path = new vxNetFliessweg;
  path->getEndBauteile().Add(&radiator);
  path->addTeilstrecke(&section);
  part.addFliessweg(path);
  ASSERT_TRUE(path->sumSections(-1));
  EXPECT_EQ(part.getMaxPressureLoss(), 0.0);
  path->setWorst(true);
  EXPECT_DOUBLE_EQ(part.getMaxPressureLoss(), 3000.75);
}

TEST(HzGraphHelpers, CompactingKeepsContentAndSizingMask) {
  CHzAnlagenGraph graph;
  vxNetAnlage installation;
  graph.setAnlage(&installation);
  EXPECT_EQ(graph.getAnlage(), &installation);
  graph.compactArrays();  // empty arrays stay empty
  EXPECT_TRUE(graph.getEdges().empty());
  CHzKonfiguration c;
  c.setSizingCriteria(2 + 4);
  EXPECT_EQ(c.calcMode, 6);
  EXPECT_TRUE(c.hasCalcMode(2));
  EXPECT_FALSE(c.hasCalcMode(1));
}

}  // namespace
