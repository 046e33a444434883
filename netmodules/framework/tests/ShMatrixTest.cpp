// The equation solver as a table of systems worked out by hand or unsolvable, and the copies, scaling and
// subtraction of matrices.
#include "netframework/ShMatrix.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Rows = std::vector<std::vector<double>>;

// The column count comes from the first row, so rows must not be empty and no row may be longer
// than the first.
ShMatrix make(const Rows& rows) {
  ShMatrix m(static_cast<int32_t>(rows.size()), static_cast<int32_t>(rows[0].size()));
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) m.set(static_cast<int32_t>(r), static_cast<int32_t>(c), rows[r][c]);
  return m;
}

// An unsolvable case leaves x empty, because the test returns before reading it.
struct SolveCase {
  const char* name;
  Rows a;
  Rows b;
  bool solvable;
  std::vector<double> x;  // worked out by hand
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages.
void PrintTo(const SolveCase& c, std::ostream* os) { *os << c.name; }

class SolveTable : public ::testing::TestWithParam<SolveCase> {};

TEST_P(SolveTable, SolvesOrReportsFailure) {
  const SolveCase& c = GetParam();
  const ShMatrix a = make(c.a);
  const ShMatrix b = make(c.b);
  // Starts as 1x1 so that the larger systems also prove that the solver gives x its size.
  ShMatrix x(1, 1);
  // Has to be ASSERT: after a wrong verdict, x may not have the size the checks below index.
  ASSERT_EQ(SolveEquationSystem(a, b, x), c.solvable) << c.name;
  // The caller's matrices stay as they were.
  for (size_t r = 0; r < c.a.size(); ++r)
    for (size_t k = 0; k < c.a[r].size(); ++k) EXPECT_EQ(a.get(int32_t(r), int32_t(k)), c.a[r][k]);
  for (size_t r = 0; r < c.b.size(); ++r)
    for (size_t k = 0; k < c.b[r].size(); ++k) EXPECT_EQ(b.get(int32_t(r), int32_t(k)), c.b[r][k]);
  // The checks that a and b are unchanged come before this return, so they cover failed solves
  // too.
  if (!c.solvable) return;
  ASSERT_EQ(x.rows(), int32_t(c.x.size()));
  // Holds for two_rhs_columns as well, where b has two columns.
  ASSERT_EQ(x.columns(), 1);
  for (size_t i = 0; i < c.x.size(); ++i) EXPECT_NEAR(x.get(int32_t(i), 0), c.x[i], 1e-12) << c.name << " x" << i;
}

// The tolerance cases enclose the pivot limit: 1e-16 is accepted and 1e-17 refused. singular_rows
// is consistent (the second row is twice the first) but has no unique solution, so it counts as
// unsolvable.
INSTANTIATE_TEST_SUITE_P(
    Systems, SolveTable,
    ::testing::Values(
        SolveCase{"one_by_one", {{2}}, {{4}}, true, {2}},
        // 2y = 4, 3x + y = 5: the zero pivot forces a row swap.
        SolveCase{"needs_pivoting", {{0, 2}, {3, 1}}, {{4}, {5}}, true, {1, 2}},
        // 2x + y - z = 8, -3x - y + 2z = -11, -2x + y + 2z = -3 -> (2, 3, -1).
        SolveCase{"three_by_three", {{2, 1, -1}, {-3, -1, 2}, {-2, 1, 2}}, {{8}, {-11}, {-3}}, true, {2, 3, -1}},
        // Ring of four nodes, diagonal dominant: solution (1, 2, 3, 4).
        SolveCase{"four_by_four",
                  {{4, -1, 0, -1}, {-1, 4, -1, 0}, {0, -1, 4, -1}, {-1, 0, -1, 4}},
                  {{-2}, {4}, {6}, {12}},
                  true,
                  {1, 2, 3, 4}},
        // Only the first column of b is solved; the second rides along.
        SolveCase{"two_rhs_columns", {{0, 1}, {1, 0}}, {{1, 10}, {2, 20}}, true, {2, 1}},
        SolveCase{"tolerance_reached", {{1e-16}}, {{1e-16}}, true, {1}},
        SolveCase{"singular_rows", {{1, 2}, {2, 4}}, {{3}, {6}}, false, {}},
        SolveCase{"singular_zero_column", {{0, 1}, {0, 2}}, {{1}, {2}}, false, {}},
        SolveCase{"zero_one_by_one", {{0}}, {{4}}, false, {}},
        SolveCase{"below_tolerance", {{1e-17}}, {{1}}, false, {}},
        SolveCase{"not_square", {{1, 2, 3}, {4, 5, 6}}, {{1}, {2}}, false, {}},
        SolveCase{"rhs_rows_mismatch", {{1, 0}, {0, 1}}, {{1}, {2}, {3}}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShMatrix, SizeBelowOneIsRaisedAndZeroFilled) {
  ShMatrix m(0, -3);
  EXPECT_EQ(m.rows(), 1);
  EXPECT_EQ(m.columns(), 1);
  EXPECT_TRUE(m.isValid());
  EXPECT_EQ(m.get(0, 0), 0.0);
}

TEST(ShMatrix, CopyAndAssignmentAreIndependent) {
  ShMatrix a = make({{1, 2}, {3, 4}});
  ShMatrix copy(a);
  // If the copy shared its storage with a, this write would show up as 9 in a.
  copy.set(0, 0, 9);
  EXPECT_EQ(a.get(0, 0), 1);

  // A different size beforehand shows that assignment takes over the dimensions as well as the
  // values.
  ShMatrix assigned(3, 3);
  assigned = a;
  EXPECT_EQ(assigned.rows(), 2);
  EXPECT_EQ(assigned.columns(), 2);
  // This time the source changes after the copying, so sharing would turn the 4 into -7.
  a.set(1, 1, -7);
  EXPECT_EQ(assigned.get(1, 1), 4);
  EXPECT_TRUE(assigned.isSquare());
}

TEST(ShMatrix, CopyOfReleasedMatrixIsInvalidAndEmpty) {
  ShMatrix a(2, 2);
  a.release();
  ShMatrix copy(a);
  EXPECT_FALSE(copy.isValid());
  EXPECT_EQ(copy.rows(), 0);
  EXPECT_EQ(copy.columns(), 0);

  // Here the target holds valid 2x2 data, which assignment from a released matrix must replace
  // with the empty state.
  ShMatrix target(2, 2);
  target = a;
  EXPECT_FALSE(target.isValid());
  EXPECT_EQ(target.rows(), 0);
}

TEST(ShMatrix, ScaleAndSubtract) {
  const ShMatrix a = make({{1, -2}, {0.5, 4}});
  const ShMatrix scaled = ScaleMatrix(-2.0, a);
  EXPECT_EQ(scaled.get(0, 1), 4);
  EXPECT_EQ(scaled.get(1, 0), -1);

  const ShMatrix diff = SubtractMatrix(a, make({{1, 1}, {1, 1}}));
  EXPECT_TRUE(diff.isValid());
  EXPECT_EQ(diff.get(0, 1), -3);
  EXPECT_EQ(diff.get(1, 1), 3);

  // Mismatched sizes (2x2 minus 2x3) give an invalid result that keeps the left operand's size and
  // still reads as zeros.
  const ShMatrix bad = SubtractMatrix(a, ShMatrix(2, 3));
  EXPECT_FALSE(bad.isValid());
  EXPECT_EQ(bad.rows(), 2);
  EXPECT_EQ(bad.columns(), 2);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) EXPECT_EQ(bad.get(r, c), 0.0);

  ShMatrix filled(2, 3);
  filled.fill(1.5);
  // Reads the last cell of a matrix that is not square, so a fill that stops short is noticed.
  EXPECT_EQ(filled.get(1, 2), 1.5);
}

}  // namespace
