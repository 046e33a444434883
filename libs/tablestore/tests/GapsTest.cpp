// Gap filling along the characteristics, extrapolation by one support point
// and the extended copy; expected values worked out by hand.
#include <gtest/gtest.h>

#include "TestUtil.h"
#include "tablestore/DataSet.h"

namespace {

using tstest::cells;
using tstest::G;
using tstest::makeSet;

TEST(Gaps, FillBetweenKnownValues) {
  const struct {
    std::vector<double> x, data, expected;
  } cases[] = {
      {{0, 1, 2, 3}, {10, G, G, 40}, {10, 20, 30, 40}},
      {{0, 1, 2, 3}, {G, 20, G, G}, {G, 20, G, G}},
      {{0, 1, 4}, {0, G, 8}, {0, 2, 8}},  // by the support values, not the indices
      {{0, 1, 2, 3, 4}, {G, 1, G, 3, G}, {G, 1, 2, 3, G}},
      {{3, 2, 1}, {30, G, 10}, {30, 20, 10}},
  };
  for (const auto& c : cases) {
    auto s = makeSet({{L"A", c.x}}, c.data);
    s->fillDblMaxGaps();
    EXPECT_EQ(cells(*s), c.expected);
  }
}

TEST(Gaps, FillAlongTheFirstCharacteristicThatBracketsTheGap) {
  // A (0, 1, 2) outer, B (0, 1, 2) inner. The centre is a gap along both; along A
  // it lies between 10 and 30 (-> 20), along B between 100 and 300 (-> 200).
  auto s = makeSet({{L"A", {0, 1, 2}}, {L"B", {0, 1, 2}}}, {G, 10, G, 100, G, 300, G, 30, G});
  s->fillDblMaxGaps();
  EXPECT_EQ(cells(*s), (std::vector<double>{G, 10, G, 100, 20, 300, G, 30, G}));
  // Without known values around it along A the centre is filled along B.
  auto t = makeSet({{L"A", {0, 1, 2}}, {L"B", {0, 1, 2}}}, {G, G, G, 100, G, 300, G, G, G});
  t->fillDblMaxGaps();
  EXPECT_EQ(cells(*t), (std::vector<double>{G, G, G, 100, 200, 300, G, G, G}));
}

TEST(Gaps, ExpandByOneSupportPoint) {
  const struct {
    std::vector<double> x, data, expected;
  } cases[] = {
      {{0, 1, 2, 3}, {10, 20, 30, G}, {10, 20, 30, 40}},
      {{0, 1, 2, 3}, {G, 20, 30, 40}, {10, 20, 30, 40}},
      {{0, 1, 2, 3, 4}, {10, 20, G, 50, 60}, {10, 20, 35, 50, 60}},  // mean of 30 and 40
      {{0, 1, 2}, {G, 5, 7}, {3, 5, 7}},
      {{0, 1}, {G, 5}, {G, 5}},  // fewer than three support values
      {{0, 1, 2, 3}, {10, G, G, G}, {10, G, G, G}},
  };
  for (const auto& c : cases) {
    auto s = makeSet({{L"A", c.x}}, c.data);
    s->expandByOneSupportPoint();
    EXPECT_EQ(cells(*s), c.expected);
  }
}

TEST(Gaps, ExpandReachesTheCornersThroughTheNextCharacteristic) {
  // A (0, 1, 2) outer, B (0, 1, 2) inner; f = A + 10 B known where A < 2 and B < 2.
  auto s = makeSet({{L"A", {0, 1, 2}}, {L"B", {0, 1, 2}}}, {0, 10, G, 1, 11, G, G, G, G});
  s->expandByOneSupportPoint();
  EXPECT_EQ(cells(*s), (std::vector<double>{0, 10, 20, 1, 11, 21, 2, 12, 22}));
}

TEST(Gaps, StringSetsPassUnchanged) {
  std::unique_ptr<CDataSet> t(
      CDataSet::create(L"T", eString, 1000001).mitMerkmal(L"A", 1000002, {0, 1, 2}).finish(false));
  t->atIndex(L"A", 0).setValue(CString(L"x"));
  t->fillDblMaxGaps();
  t->expandByOneSupportPoint();
  EXPECT_EQ(t->atIndex(L"A", 0).getValue().getString(), CString(L"x"));
  EXPECT_EQ(t->atIndex(L"A", 1).getValue().getType(), eUndefined);
}

TEST(Gaps, ExtendedCopyValues) {
  const struct {
    std::vector<double> values;
    bool exact;
    std::vector<double> expected;
  } cases[] = {
      {{10, 20, 40}, true, {0, 10, 20, 40, 60}},
      {{10, 20, 40}, false, {-1e290, 10, 20, 40, 1e290}},
      {{40, 20, 10}, false, {1e290, 40, 20, 10, -1e290}},
      {{5}, true, {5}},
      {{5}, false, {-1e290, 5, 1e290}},
      {{10, 10, 20}, true, {10, 10, 20}},
  };
  for (const auto& c : cases) {
    auto s = makeSet({{L"A", c.values}}, {});
    std::unique_ptr<CDataSet> e(s->getCopyExtendedForLinearExtrapolation(c.exact));
    std::vector<double> v;
    e->getAuspraegungenOfMerkmal(L"A", v);
    EXPECT_EQ(v, c.expected);
  }
}

// The source's values sit on the inner cells, the new outer cells are gaps,
// and expanding then extrapolates into them; interpolation reaches them.
TEST(Gaps, ExtendedCopyThenExpand) {
  CStringArray settings;
  settings.Add(L"a");
  settings.Add(L"b");
  std::unique_ptr<CDataSet> s(CDataSet::create(L"S", eDouble, 19001)
                                  .mitMerkmal(L"A", 1000002, {10, 20}, &settings)
                                  .mitMerkmal(L"B", 1000002, {0, 1})
                                  .finish(false));
  const double f[] = {1, 2, 3, 4};  // A outer: (10,0) 1, (10,1) 2, (20,0) 3, (20,1) 4
  for (int i = 0; i < 4; ++i) s->atIndex(L"A", i / 2).atIndex(L"B", i % 2).setValue(f[i]);
  std::unique_ptr<CDataSet> e(s->getCopyExtendedForLinearExtrapolation(true));
  ASSERT_EQ(e->getCountOfCells(), 16);
  CStringArray es;
  e->getSettingsOfMerkmal(L"A", es);
  ASSERT_EQ(es.GetSize(), 4);
  EXPECT_EQ(es[0], CString(L""));
  EXPECT_EQ(es[1], CString(L"a"));
  // A: 0, 10, 20, 30; B: -1, 0, 1, 2. Inner cells hold the source, the rest gaps.
  EXPECT_EQ(cells(*e), (std::vector<double>{G, G, G, G, G, 1, 2, G, G, 3, 4, G, G, G, G, G}));
  e->expandByOneSupportPoint();
  // The data are f = 1 + 0.2 (A - 10) + B: a plane, so every cell is on it.
  std::vector<double> plane;
  for (double a : {0, 10, 20, 30})
    for (double b : {-1, 0, 1, 2}) plane.push_back(1 + 0.2 * (a - 10) + b);
  const std::vector<double> got = cells(*e);
  for (size_t i = 0; i < plane.size(); ++i) EXPECT_NEAR(got[i], plane[i], 1e-12) << i;
  EXPECT_NEAR(e->at(L"A", 25).at(L"B", 1.5).getValue().getDouble(), 1 + 0.2 * 15 + 1.5, 1e-12);
}

}  // namespace
