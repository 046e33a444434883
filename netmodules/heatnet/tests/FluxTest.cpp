// The flow summary against hand-worked sums: merging by kind, the kind-3 rule, the heat flow that
// follows the larger mass flow, the heating-only sums, scaling, station parts and deep copies.
#include <gtest/gtest.h>

#include <initializer_list>

#include "netmodel/HzFlux.h"

namespace {

using Part = HzFlux::HzPartialFlux;

Part MakePart(int kind, double value, int count = 1) {
  Part p;
  p.kind = kind;
  p.consumerCount = count;
  p.maxHeatFlow = p.heatFlow100 = p.heatFlowGlz = value;
  p.maxMassFlow = p.massFlow100 = p.massFlowGlz = value;
  return p;
}

HzFlux Appended(std::initializer_list<Part> parts) {
  HzFlux flux;
  for (const Part& p : parts) flux.addPartialFlux(p);
  return flux;
}

}  // namespace

TEST(HzFlux, EmptySummaryGivesZeroEverywhere) {
  HzFlux flux;
  EXPECT_EQ(flux.getConsumerCount(), 0);
  for (double v : {flux.getMaxMassFlowSum(), flux.getHeatFlow100(), flux.getMassFlow100(), flux.getMassFlowGlz(),
                   flux.getHeatFlowGlz(), flux.getMassFlowGlzOhneTW(), flux.getMassFlow100OhneTW(),
                   flux.getHeatFlowGlzOhneTW(), flux.getHeatFlow100OhneTW()})
    EXPECT_EQ(v, 0.0);
}

TEST(HzFlux, MergeJoinsPartsOfOneKind) {
  HzFlux flux;
  flux.mergePartialFlux(Part());  // kind -1: ignored
  EXPECT_EQ(flux.getParts().GetSize(), 0);

  // 1000 W and 500 W consumers: one part of 1500 W, two consumers, largest single 1000 W.
  flux.mergePartialFlux(MakePart(0, 1000));
  flux.mergePartialFlux(MakePart(0, 500));
  ASSERT_EQ(flux.getParts().GetSize(), 1);
  EXPECT_DOUBLE_EQ(flux.getParts()[0]->heatFlow100, 1500);
  EXPECT_EQ(flux.getParts()[0]->consumerCount, 2);
  EXPECT_DOUBLE_EQ(flux.getParts()[0]->maxHeatFlow, 1000);
  EXPECT_DOUBLE_EQ(flux.getParts()[0]->heatFlowGlz, 1000);  // simultaneous values are not merged

  // Hot-water parts merge only with maxima within 0.0001 of each other.
  struct Case {
    const char* what;
    double secondMaxMass;
    INT_PTR parts;
  };
  for (const Case& c : {Case{"maxima 0.0002 apart", 0.2002, 2}, Case{"maxima 0.00005 apart", 0.20005, 1}}) {
    HzFlux water;
    Part a = MakePart(1, 0.2);
    Part b = MakePart(1, 0.2);
    b.maxMassFlow = c.secondMaxMass;
    water.mergePartialFlux(a);
    water.mergePartialFlux(b);
    EXPECT_EQ(water.getParts().GetSize(), c.parts) << c.what;
    EXPECT_EQ(water.getConsumerCount(1), 2) << c.what;
    EXPECT_DOUBLE_EQ(water.getMassFlow100(1), 0.4) << c.what;
  }

  // Kinds other than 0 to 3 are appended, never merged.
  HzFlux other;
  other.mergePartialFlux(MakePart(7, 1));
  other.mergePartialFlux(MakePart(7, 1));
  EXPECT_EQ(other.getParts().GetSize(), 2);
}

TEST(HzFlux, AddMergesTheOthersPartsFromTheLast) {
  HzFlux target = Appended({MakePart(0, 100)});
  const HzFlux source = Appended({MakePart(2, 5), MakePart(3, 8), MakePart(0, 10)});
  target.add(source);
  // Kind 0 merged into the existing part; kinds 3 and 2 new, in reverse order.
  ASSERT_EQ(target.getParts().GetSize(), 3);
  EXPECT_DOUBLE_EQ(target.getParts()[0]->heatFlow100, 110);
  EXPECT_EQ(target.getParts()[1]->kind, 3);
  EXPECT_EQ(target.getParts()[2]->kind, 2);
}

// Walked from the last part: [3: 8, 0: 10, 2: 5] sums 5 + 10 = 15 before the kind-3 part (8);
// [0: 10, 2: 5, 3: 8] meets the kind-3 part first: max(8, 5, 10) = 10.
TEST(HzFlux, KindThreeRuleOfTheSums) {
  struct Case {
    const char* what;
    HzFlux flux;
    double all;
  };
  const Case cases[] = {
      {"kind 3 in front", Appended({MakePart(3, 8), MakePart(0, 10), MakePart(2, 5)}), 15},
      {"kind 3 at the end", Appended({MakePart(0, 10), MakePart(2, 5), MakePart(3, 8)}), 10},
      {"no kind 3", Appended({MakePart(0, 10), MakePart(2, 5), MakePart(1, 2)}), 17},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(c.flux.getHeatFlow100(-1), c.all) << c.what;
    EXPECT_DOUBLE_EQ(c.flux.getMassFlow100(-1), c.all) << c.what;
    EXPECT_DOUBLE_EQ(c.flux.getMassFlowGlz(-1), c.all) << c.what;
  }
  // A kind other than -1 is the plain sum of that kind.
  EXPECT_DOUBLE_EQ(cases[0].flux.getHeatFlow100(0), 10);
  // The heating sums leave the hot-water part out: 10 + 5 = 15 without kind 3.
  EXPECT_DOUBLE_EQ(cases[2].flux.getMassFlowGlzOhneTW(), 15);
  EXPECT_DOUBLE_EQ(cases[1].flux.getHeatFlowGlzOhneTW(), 10);
}

TEST(HzFlux, SimultaneousHeatFlowFollowsTheLargerMassFlow) {
  // Kind 3 carries the largest mass flow (9 of max(9, 4)): the maximum-phase heat result, 900.
  Part mixer = MakePart(3, 9);
  mixer.heatFlowGlz = 900;
  Part radiator = MakePart(0, 4);
  radiator.heatFlowGlz = 400;
  EXPECT_DOUBLE_EQ(Appended({mixer, radiator}).getHeatFlowGlz(-1), 900);
  // Another part carries more mass (12): the heat of all parts but the kind-3 one, 1200.
  Part big = MakePart(0, 12);
  big.heatFlowGlz = 1200;
  EXPECT_DOUBLE_EQ(Appended({mixer, big}).getHeatFlowGlz(-1), 1200);
}

TEST(HzFlux, HundredPercentHeatingSumsTakeTheKindThreeSimultaneousValue) {
  Part mixer = MakePart(3, 0);
  mixer.massFlowGlz = 6;
  mixer.heatFlowGlz = 600;
  Part radiator = MakePart(0, 4);
  radiator.heatFlow100 = 400;
  // From the last: radiator 4 adds, then the kind-3 part compares its simultaneous 6.
  const HzFlux flux = Appended({mixer, radiator});
  EXPECT_DOUBLE_EQ(flux.getMassFlow100OhneTW(), 6);
  EXPECT_DOUBLE_EQ(flux.getHeatFlow100OhneTW(), 600);
}

TEST(HzFlux, ScaleCopyAndStationParts) {
  HzFlux flux = Appended({MakePart(1, 0.1), MakePart(2, 0.3), MakePart(1, 0.5), MakePart(2, 0.2)});
  flux.bufferMark = 1;
  flux.heatLoss = 12;
  HzFlux copy;
  copy = flux;
  EXPECT_EQ(copy.bufferMark, 0);  // not copied
  EXPECT_EQ(copy.heatLoss, 12);
  copy.scale(2.0);
  EXPECT_DOUBLE_EQ(copy.getParts()[0]->massFlow100, 0.2);
  EXPECT_DOUBLE_EQ(copy.getParts()[0]->maxMassFlow, 0.1);  // maxima stay
  EXPECT_DOUBLE_EQ(flux.getParts()[0]->massFlow100, 0.1);  // the source is untouched
  const HzFlux constructed(flux);
  EXPECT_NE(constructed.getParts()[0], flux.getParts()[0]);

  HzFlux::PartialFluxArray heating, water;
  flux.splitStationParts(heating, water);
  ASSERT_EQ(heating.GetSize(), 2);
  ASSERT_EQ(water.GetSize(), 2);
  EXPECT_DOUBLE_EQ(heating[0]->maxMassFlow, 0.3);
  EXPECT_DOUBLE_EQ(water[0]->maxMassFlow, 0.5);

  const HzFlux single = Appended({MakePart(1, 0.1)});
  single.splitStationParts(heating, water);
  EXPECT_EQ(heating.GetSize(), 0);
  EXPECT_EQ(water.GetSize(), 1);

  flux.clear();
  EXPECT_EQ(flux.bufferMark, 0);
  EXPECT_EQ(flux.getParts().GetSize(), 0);
}
