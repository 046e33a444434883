// The boxes of placed labels: the overlap rule, the shift that frees a new label (worked by hand on
// boxes 10 wide and 4 high, steps of 4.2, also on deep stacks of labels placed one after another),
// and the grid's answers and shifts against a test of every box on boxes of every size and place.
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "netframework/PlacedLabelBoxes.h"

namespace {

vxBaseExtents Box(double x0, double y0, double x1, double y1, double z = 0.0) {
  return vxBaseExtents(vxBasePoint3d(x0, y0, z), vxBasePoint3d(x1, y1, z));
}

TEST(PlacedLabelBoxes, OverlapIsOpenInPlanAndHoldsWithinAMicronInHeight) {
  const vxBaseExtents a = Box(0, 0, 10, 4);
  struct Case {
    vxBaseExtents b;
    bool overlap;
  } cases[] = {
      {Box(5, 2, 15, 6), true},           // corners inside each other
      {Box(10, 0, 20, 4), false},         // touching at x = 10
      {Box(0, 4, 10, 8), false},          // touching at y = 4
      {Box(2, 1, 3, 2), true},            // inside
      {Box(0, 0, 10, 4, 0.5e-6), true},   // 0.5 µm higher: the same height
      {Box(0, 0, 10, 4, 2e-6), false},    // 2 µm higher
      {Box(0, 0, 10, 4, 3000.0), false},  // the next storey
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlacedLabelBoxes::Overlap(a, c.b), c.overlap) << c.b.minPoint.x << " " << c.b.minPoint.y;
    EXPECT_EQ(PlacedLabelBoxes::Overlap(c.b, a), c.overlap);
  }
}

TEST(PlacedLabelBoxes, ShiftIsTheNearestFreeStepUpFirst) {
  PlacedLabelBoxes placed;
  const vxBaseExtents label = Box(0, 0, 10, 4);
  const double step = 4.2;
  EXPECT_EQ(placed.freeShift(label, step), 0.0);  // nothing placed
  placed.add(label);
  // On the first: up one step, y 4.2 … 8.2, clear of y ≤ 4.
  EXPECT_DOUBLE_EQ(placed.freeShift(label, step), 4.2);
  placed.add(Box(0, 4.2, 10, 8.2));
  // Up is taken: down one step, y −4.2 … −0.2.
  EXPECT_DOUBLE_EQ(placed.freeShift(label, step), -4.2);
  placed.add(Box(0, -4.2, 10, -0.2));
  // Both first steps taken: up two, y 8.4 … 12.4, clear of y ≤ 8.2.
  EXPECT_DOUBLE_EQ(placed.freeShift(label, step), 8.4);
  // Beside the boxes in x, a storey higher, or with no step: no shift.
  EXPECT_EQ(placed.freeShift(Box(10, 0, 20, 4), step), 0.0);
  EXPECT_EQ(placed.freeShift(Box(0, 0, 10, 4, 3000.0), step), 0.0);
  EXPECT_EQ(placed.freeShift(label, 0.0), 0.0);
  EXPECT_EQ(placed.freeShift(label, std::nan("")), 0.0);
  EXPECT_EQ(placed.size(), 3u);
}

TEST(PlacedLabelBoxes, ShiftPastAStackIsTheNearerEndOfIt) {
  // The label y 0 … 4 in steps of 4.2 (cells of side 10: a first box of that width far off) on a
  // stack of labels j·4.2 … j·4.2 + 4 for j = lo … hi: up is free at k = hi + 1, down at
  // k = −lo + 1 (0.2 between the stacked ones); the nearer wins, up first when both are as near.
  struct Case {
    int lo, hi;
    double x0, x1, z, shift;
  } cases[] = {
      {-12, 17, 0, 10, 0, -54.6},       // down k = 13, up k = 18
      {-20, 20, 0, 10, 0, 88.2},        // k = 21 both ways: up
      {-40, 25, 0, 10, 0, 109.2},       // up k = 26, down k = 41
      {-70, 5, 0, 10, 0, 25.2},         // up k = 6
      {-5, 30, -1000, 1000, 0, -25.2},  // 2000 wide, in no cell: down k = 6
      {-30, 30, 5, 15, 0, 130.2},       // half over the label: k = 31 both ways, up
      {-30, 30, 0, 10, 3000, 0.0},      // a storey higher
      {-30, 30, 10, 20, 0, 0.0},        // beside in x
  };
  for (const Case& c : cases) {
    PlacedLabelBoxes placed;
    placed.add(Box(1000, 1000, 1010, 1004));
    for (int j = c.lo; j <= c.hi; ++j) placed.add(Box(c.x0, j * 4.2, c.x1, j * 4.2 + 4, c.z));
    EXPECT_NEAR(placed.freeShift(Box(0, 0, 10, 4), 4.2), c.shift, 1e-9) << c.lo << " " << c.hi;
  }
}

TEST(PlacedLabelBoxes, DeepStacksTakeTheNearestFreeStepsInTurn) {
  const double step = 4.2;
  {
    // One label y 0 … 4 placed 301 times where the last was placed: the first stays, then the
    // j-th goes up ⌈j/2⌉ steps for odd j and down j/2 steps for even j (each step of the stack
    // below it taken both ways, up first).
    PlacedLabelBoxes placed;
    const vxBaseExtents label = Box(0, 0, 10, 4);
    for (int j = 0; j <= 300; ++j) {
      const double expected = j == 0 ? 0.0 : j % 2 ? (j + 1) / 2 * step : -(j / 2) * step;
      const double shift = placed.freeShift(label, step);
      ASSERT_EQ(shift, expected) << j;
      placed.add(Box(0, shift, 10, 4 + shift));
    }
  }
  {
    // Two stacks in turn: A y 0 … 4 at x 0 … 10 and B y 2 … 6 half over it at x 5 … 15. A at
    // a·4.2 (y a·4.2 … a·4.2 + 4) meets B at b·4.2 (y b·4.2 + 2 … b·4.2 + 6) for a − b = 0 or 1
    // only, and each stack its own places. After n pairs A holds 0, −1, …, −(n − 1) and B 1 … n:
    // the next A finds up blocked to n + 1 (by B at n) and down free at −n, so it goes down n
    // steps; B then finds up free at n + 1 and down blocked to −(n + 1) (by A at −n), so it
    // goes up n + 1. The first A stays; B starts on it and goes up one step.
    PlacedLabelBoxes placed;
    const vxBaseExtents a = Box(0, 0, 10, 4), b = Box(5, 2, 15, 6);
    for (int n = 0; n < 150; ++n) {
      const double shiftA = placed.freeShift(a, step);
      ASSERT_EQ(shiftA, -n * step) << n;
      placed.add(Box(0, shiftA, 10, 4 + shiftA));
      const double shiftB = placed.freeShift(b, step);
      ASSERT_EQ(shiftB, (n + 1) * step) << n;
      placed.add(Box(5, 2 + shiftB, 15, 6 + shiftB));
    }
  }
}

TEST(PlacedLabelBoxes, ColumnsAnswerAsATestOfEveryBoxOnAHandMadeSet) {
  // Cells of side 10 (the first box): A and its neighbours touching it at x = 10 and y = 4, one
  // inside it, one a storey higher, and a tall box whose bottom lies far below a query at its top.
  const std::vector<vxBaseExtents> boxes = {
      Box(0, 0, 10, 4),          // A
      Box(10, 0, 20, 4),         // touches A at x = 10
      Box(0, 4, 10, 8),          // touches A at y = 4
      Box(2, 1, 3, 2),           // inside A
      Box(0, 0, 10, 4, 3000.0),  // A a storey higher
      Box(30, -50, 32, 50),      // 100 high, in one column
  };
  PlacedLabelBoxes placed;
  for (const vxBaseExtents& b : boxes) placed.add(b);
  const auto anyOf = [&](const vxBaseExtents& box) {
    for (const vxBaseExtents& b : boxes)
      if (PlacedLabelBoxes::Overlap(box, b)) return true;
    return false;
  };
  struct Case {
    vxBaseExtents box;
    bool overlaps;
    double shift;  // in steps of 4.2
  } cases[] = {
      {Box(5, 2, 6, 3), true, -4.2},                   // in A: up on C, down y −2.2 … −1.2 is free
      {Box(10, 4, 12, 6), false, 0.0},                 // on the corner of A, B and C
      {Box(20, 0, 30, 4), false, 0.0},                 // between B and the tall box, touching both
      {Box(-1, -1, 21, 9), true, 4.2 * 3},             // holds A, B, C: C blocks up and A down to k = 3
      {Box(31, 45, 31.5, 46), true, 4.2 * 2},          // inside the tall box near its top: y 53.4 … 54.4
      {Box(31, 50, 33, 52), false, 0.0},               // on its top
      {Box(31, 0, 33, 4), true, 4.2 * 12},             // up to y 50.4 … 54.4, nearer than down
      {Box(0, 0, 10, 4, 3000.0 + 0.5e-6), true, 4.2},  // A higher up, within the height tolerance
      {Box(0, 0, 10, 4, 1500.0), false, 0.0},          // between the storeys
  };
  for (const Case& c : cases) {
    EXPECT_EQ(anyOf(c.box), c.overlaps) << c.box.minPoint.x << " " << c.box.minPoint.y;
    EXPECT_EQ(placed.overlapsAny(c.box), c.overlaps) << c.box.minPoint.x << " " << c.box.minPoint.y;
    EXPECT_NEAR(placed.freeShift(c.box, 4.2), c.shift, 1e-9) << c.box.minPoint.x << " " << c.box.minPoint.y;
  }
}

TEST(PlacedLabelBoxes, GridAnswersAsATestOfEveryBox) {
  std::mt19937 random(199);
  std::uniform_real_distribution<double> place(-500.0, 500.0), side(0.5, 12.0), storey(0.0, 3.0);
  PlacedLabelBoxes placed;
  std::vector<vxBaseExtents> all;
  const auto anyOf = [&](const vxBaseExtents& box) {
    for (const vxBaseExtents& b : all)
      if (PlacedLabelBoxes::Overlap(box, b)) return true;
    return false;
  };
  const auto randomBox = [&](int n) {
    const double x = place(random), y = place(random), z = std::floor(storey(random)) * 3000.0;
    if (n % 7 == 0) return Box(300.0, 300.0, 308.0, 303.0);                // a stack: deep shifts among shallow
    if (n % 97 == 0) return Box(x, y, x + 400.0, y + 300.0, z);            // over many cells
    if (n % 89 == 0) return Box(x * 1e13, y, x * 1e13 + 5.0, y + 5.0, z);  // beyond the cell numbers
    if (n % 83 == 0) return Box(x, y, x, y + 4.0, z);                      // no width
    return Box(x, y, x + side(random), y + side(random), z);
  };
  // The first of step, −step, 2·step, … whose shifted box overlaps none, by a test of every box.
  const auto firstFree = [&](const vxBaseExtents& box, double step) {
    if (!anyOf(box)) return 0.0;
    for (int k = 1; k <= 2 * static_cast<int>(all.size()) + 1; ++k)
      for (double dy : {k * step, -k * step}) {
        vxBaseExtents moved = box;
        moved.minPoint.y += dy;
        moved.maxPoint.y += dy;
        if (!anyOf(moved)) return dy;
      }
    return 0.0;
  };
  int overlapping = 0;
  for (int n = 0; n < 3000; ++n) {
    const vxBaseExtents box = randomBox(n);
    const bool expected = anyOf(box);
    ASSERT_EQ(placed.overlapsAny(box), expected) << n;
    overlapping += expected;
    const double step = 1.05 * (box.maxPoint.y - box.minPoint.y);
    const double shift = placed.freeShift(box, step);
    if (step > 0.0) {
      EXPECT_EQ(shift, firstFree(box, step)) << n;
    }
    placed.add(box);
    all.push_back(box);
  }
  // The drawing of boxes was dense enough to test both answers.
  EXPECT_GT(overlapping, 300);
  EXPECT_LT(overlapping, 2700);
}

}  // namespace
