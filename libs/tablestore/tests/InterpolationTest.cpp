// Interpolation between support points, nearest support values, minimum and
// maximum over open characteristics, and curves. Expected values are worked
// out by hand in the comments.
#include <gtest/gtest.h>

#include "TestUtil.h"
#include "tablestore/DataSet.h"

namespace {

using tstest::makeSet;

TEST(Interpolation, TwoCharacteristics) {
  // A outer (0, 10), B inner (0, 100); cells A0B0 = 1, A0B100 = 2, A10B0 = 3, A10B100 = 4.
  auto s = makeSet({{L"A", {0, 10}}, {L"B", {0, 100}}}, {1, 2, 3, 4});
  const struct {
    double a, b, expected;
  } cases[] = {
      {5, 50, 2.5},                                 // mean of all four
      {10, 50, 3.5},                                // between 3 and 4
      {10, 100, 4},                                 // a cell
      {0, 25, 1.25},                                // 1 + 0.25 * (2 - 1)
      {2.5, 0, 1.5},                                // 1 + 0.25 * (3 - 1)
      {7.5, 75, 3.25},      {11, 50, kDataSetGap},  // outside A
      {5, -1, kDataSetGap},                         // outside B
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(s->at(L"A", c.a).at(L"B", c.b).getValue().getDouble(), c.expected) << c.a << " " << c.b;
}

TEST(Interpolation, ThreeCharacteristicsFallingAxis) {
  // f(a, b, c) = a + 10 b + 100 c is linear, so interpolation gives it exactly;
  // B falls (2, 1, 0).
  std::vector<double> data;
  for (double a : {0.0, 1.0})
    for (double b : {2.0, 1.0, 0.0})
      for (double c : {0.0, 1.0}) data.push_back(a + 10 * b + 100 * c);
  auto s = makeSet({{L"A", {0, 1}}, {L"B", {2, 1, 0}}, {L"C", {0, 1}}}, data);
  const struct { double a, b, c; } cases[] = {{0.5, 1.5, 0.5}, {0.25, 0.1, 0.75}, {1, 1.9, 0}, {0, 0, 0.3}};
  for (const auto& c : cases)
    EXPECT_NEAR(s->at(L"A", c.a).at(L"B", c.b).at(L"C", c.c).getValue().getDouble(), c.a + 10 * c.b + 100 * c.c, 1e-9);
}

// Zero, negative and sound levels around 0 interpolate like any other value.
TEST(Interpolation, ZeroAndNegativeData) {
  const struct {
    std::vector<double> data;
    double x, expected;
  } cases[] = {
      {{0, 10}, 0.5, 5},  {{0, 10}, 0, 0},        {{0, 10}, 1, 10},
      {{-4, 2}, 0.5, -1}, {{-3, -1}, 0.25, -2.5}, {{0, 0}, 0.5, 0},
  };
  for (const auto& c : cases) {
    auto s = makeSet({{L"A", {0, 1}}}, c.data);
    EXPECT_DOUBLE_EQ(s->at(L"A", c.x).getValue().getDouble(), c.expected) << c.x;
  }
}

TEST(Interpolation, Gaps) {
  const struct {
    std::vector<double> data;
    double x, expected;
  } cases[] = {
      {{kDataSetGap, 10}, 0.9999995, 10},  // the fraction lies within 1e-6 of 1
      {{kDataSetGap, 10}, 0.5, kDataSetGap}, {{10, kDataSetGap}, 0.0000005, 10},
      {{10, kDataSetGap}, 0.5, kDataSetGap}, {{kDataSetGap, kDataSetGap}, 0.5, kDataSetGap},
      {{0, 10}, 1.5, kDataSetGap},
  };
  for (const auto& c : cases) {
    auto s = makeSet({{L"A", {0, 1}}}, c.data);
    EXPECT_EQ(s->at(L"A", c.x).getValue().getDouble(), c.expected) << c.x;
  }
  // Outside one axis is the gap also when the others sit on support values.
  auto two = makeSet({{L"A", {0, 1}}, {L"B", {0, 1}}}, {1, 2, 3, 4});
  EXPECT_EQ(two->at(L"A", 1).at(L"B", 1.5).getValue().getDouble(), kDataSetGap);
}

TEST(Interpolation, NearestAndIrrelevant) {
  auto s = makeSet({{L"K", {0, 45, 90}}}, {1, 2, 3});
  CDataSubsetInterpolation i = s->atNearest(L"K", 60);
  EXPECT_EQ(i.getValue().getDouble(), 2);
  EXPECT_EQ(i.getDistance(L"K"), 15);
  EXPECT_EQ(s->atNearest(L"K", 67.5).getValue().getDouble(), 2);  // equal distance: the first
  EXPECT_EQ(s->atNearest(L"K", 1000).getValue().getDouble(), 3);

  std::unique_ptr<CDataSet> irr(CDataSet::create(L"I", eDouble, 19001)
                                    .mitMerkmal(L"T", 5002, {20, 30}, nullptr, true, true)
                                    .mitMerkmal(L"V", 15001, {0, 10})
                                    .finish(false));
  irr->atIndex(L"T", 0).atIndex(L"V", 0).setValue(1.0);
  irr->atIndex(L"T", 0).atIndex(L"V", 1).setValue(3.0);
  irr->atIndex(L"T", 1).atIndex(L"V", 0).setValue(100.0);
  irr->atIndex(L"T", 1).atIndex(L"V", 1).setValue(100.0);
  EXPECT_DOUBLE_EQ(irr->at(L"T", 25).at(L"V", 5).getValue().getDouble(), 2);  // T taken at 20
  EXPECT_DOUBLE_EQ(irr->at(L"T", 99).at(L"V", 10).getValue().getDouble(), 3);
}

TEST(Interpolation, OpenCharacteristics) {
  auto s = makeSet({{L"A", {0, 1}}, {L"B", {0, 1}}}, {1, 2, 3, 4});
  EXPECT_EQ(s->at(L"A", 0.5).getValue().getDouble(), kDataSetGap);
  EXPECT_EQ(s->at(L"Unbekannt", 0.5).getValue().getDouble(), kDataSetGap);
  std::unique_ptr<CDataSet> t(CDataSet::create(L"T", eString, 1000001).mitMerkmal(L"A", 1000002, {0, 1}).finish(false));
  t->atIndex(L"A", 0).setValue(CString(L"null"));
  EXPECT_EQ(t->at(L"B", 0).getValue().getString(), CString(L"ERROR!"));
  EXPECT_EQ(t->at(L"A", 0).getValue().getString(), CString(L"null"));
  EXPECT_EQ(t->at(L"A", 0.5).getValue().getString(), CString(L"ERROR!"));
}

TEST(Interpolation, MinimumAndMaximumOverOpenCharacteristics) {
  // K (0, 90) outer, V (100, 200, 300) inner.
  auto s = makeSet({{L"K", {0, 90}}, {L"V", {100, 200, 300}}}, {5, 7, 9, 20, kDataSetGap, 40});
  EXPECT_EQ(s->at(L"K", 0).getValueMinMax(true).getDouble(), 9);
  EXPECT_EQ(s->at(L"K", 0).getValueMinMax(false).getDouble(), 5);
  EXPECT_EQ(s->at(L"K", 90).getValueMinMax(true).getDouble(), kDataSetGap);  // the gap is the largest double
  EXPECT_EQ(s->at(L"K", 90).getValueMinMax(false).getDouble(), 20);
  EXPECT_DOUBLE_EQ(s->at(L"K", 45).getValueMinMax(false).getDouble(), 12.5);  // (5 + 20) / 2
  EXPECT_EQ(s->at(L"V", 150).getValueMinMax(true).getDouble(), kDataSetGap);  // 90/150 lies next to the gap
  EXPECT_DOUBLE_EQ(s->at(L"V", 150).getValueMinMax(false).getDouble(), 6);
  EXPECT_EQ(s->at(L"K", 100).getValueMinMax(true).getDouble(), kDataSetGap);  // outside K
  CDataSubsetInterpolation open(s.get());
  EXPECT_EQ(open.getValueMinMax(true).getDouble(), kDataSetGap);
  // The open characteristics stay fixed at the last support values (90, 300).
  EXPECT_EQ(open.getValue().getDouble(), 40);
  EXPECT_EQ(CDataSubsetInterpolation(s.get()).getValueMinMax(false).getDouble(), 5);
}

TEST(Interpolation, Curves) {
  auto s = makeSet({{L"K", {0, 90}}, {L"V", {100, 200, 300}}}, {5, 7, 9, 20, 30, 40});
  CDataCurve c = s->at(L"K", 45).getCurve();
  ASSERT_EQ(c.getFirst().size(), 3u);
  EXPECT_EQ(c.getFirst()[2], 300);
  EXPECT_DOUBLE_EQ(c.getSecond()[0], 12.5);
  EXPECT_DOUBLE_EQ(c.getSecond()[2], 24.5);
  EXPECT_TRUE(CDataSubsetInterpolation(s.get()).getCurve().getFirst().empty());
  EXPECT_TRUE(s->at(L"K", 0).at(L"V", 100).getCurve().getFirst().empty());
  EXPECT_DOUBLE_EQ(c.getValue(250), 21.5);  // halfway between 18.5 and 24.5
  // Inverted, the curve reads V over the values.
  c.invert();
  EXPECT_DOUBLE_EQ(c.getValue(18.5), 200);
  EXPECT_FALSE(c.invert().isInverted());
}

TEST(Interpolation, CurveReading) {
  CDataCurve one;
  one.add(5, 1);
  EXPECT_EQ(one.getValue(5), kDataSetGap);
  EXPECT_EQ(one.getValueNearest(100), 1);
  CDataCurve c;
  c.add(0, 5);
  c.add(10, 7);
  const struct {
    double x, expected;
  } cases[] = {{5, 6}, {10.000000001, 7}, {0, 5}, {2.5, 5.5}, {11, kDataSetGap}, {-1, kDataSetGap}};
  for (const auto& k : cases) EXPECT_DOUBLE_EQ(c.getValue(k.x), k.expected) << k.x;
  EXPECT_EQ(c.getValueNearest(6), 7);
  EXPECT_EQ(c.getValueNearest(5), 5);  // equal distance: the first
  EXPECT_EQ(CDataCurve().getValueNearest(1), kDataSetGap);
  CDataCurve withGap;
  withGap.add(kDataSetGap, 1);
  withGap.add(4, 2);
  EXPECT_EQ(withGap.getValueNearest(1e308), 2);
}

}  // namespace
