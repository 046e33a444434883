// Straight-line interpolation in a table of points and in a grid.
#include "corebase/Interpolation.h"

#include <algorithm>
#include <cfloat>

// Keeps the points sorted by x, which the binary search in GetY needs. A point with an x already
// present goes behind the earlier ones, so GetY at that x answers with the one added first.
void CLinearInterpolation::Add(double x, double y) {
  auto it = std::upper_bound(m_points.begin(), m_points.end(), x,
                             [](double v, const std::pair<double, double>& p) { return v < p.first; });
  m_points.insert(it, {x, y});
}

double CLinearInterpolation::GetX(int index) const {
  return index >= 0 && index < getSize() ? m_points[static_cast<size_t>(index)].first : 0.0;
}

double CLinearInterpolation::GetYAt(int index) const {
  return index >= 0 && index < getSize() ? m_points[static_cast<size_t>(index)].second : 0.0;
}

// DBL_MAX stands for "no value": for an empty table in any case, and outside the points unless
// bExtend holds the end values.
double CLinearInterpolation::GetY(double x, bool bExtend) const {
  if (m_points.empty()) return DBL_MAX;
  if (x < m_points.front().first) return bExtend ? m_points.front().second : DBL_MAX;
  if (x > m_points.back().first) return bExtend ? m_points.back().second : DBL_MAX;
  // First point whose x is not below x.
  auto hi = std::lower_bound(m_points.begin(), m_points.end(), x,
                             [](const std::pair<double, double>& p, double v) { return p.first < v; });
  // Besides the exact hit this stops a NaN, which passes both range tests and lands on the first
  // point; hi - 1 would then step before the table.
  if (hi->first == x || hi == m_points.begin()) return hi->second;
  auto lo = hi - 1;
  // Here lo lies strictly below x and hi strictly above, so the divisor is not zero. Points (0,
  // 10) and (10, 30) with x = 2.5 give t = 0.25 and the result 15.
  double t = (x - lo->first) / (hi->first - lo->first);
  return lo->second + t * (hi->second - lo->second);
}

// Cells present in both the old and the new size keep their values, new ones are 0. The copy uses
// the old m_cols as row length, so the members may change only afterwards.
void CLinearInterpolation2D::SetSize(int rows, int cols) {
  rows = std::max(rows, 0);
  cols = std::max(cols, 0);
  std::vector<double> cells(static_cast<size_t>(rows) * static_cast<size_t>(cols), 0.0);
  for (int r = 0; r < std::min(rows, m_rows); ++r)
    for (int c = 0; c < std::min(cols, m_cols); ++c)
      cells[static_cast<size_t>(r) * cols + c] = m_cells[static_cast<size_t>(r) * m_cols + c];
  m_cells.swap(cells);
  m_rows = rows;
  m_cols = cols;
}

// Grows the grid to reach the cell and never shrinks it; negative indices are ignored.
void CLinearInterpolation2D::SetAt(int row, int col, double value) {
  if (row < 0 || col < 0) return;
  if (row >= m_rows || col >= m_cols) SetSize(std::max(row + 1, m_rows), std::max(col + 1, m_cols));
  m_cells[static_cast<size_t>(row) * m_cols + col] = value;
}

double CLinearInterpolation2D::GetAt(int row, int col) const {
  if (row < 0 || col < 0 || row >= m_rows || col >= m_cols) return 0.0;
  return m_cells[static_cast<size_t>(row) * m_cols + col];
}

namespace {
// Index i of the axis segment [i, i+1] that holds v (axis values at
// positions 1..n-1), and the fraction t within it; v is held at the ends.
void Locate(const std::vector<double>& axis, double v, size_t& i, double& t) {
  // The axis must hold at least one value and ascend; GetZ sees to the first by asking for two
  // rows and two columns.
  size_t n = axis.size();
  if (n == 1 || v <= axis.front()) {
    i = 0;
    t = 0.0;
    return;
  }
  if (v >= axis.back()) {
    i = n - 2;
    t = 1.0;
    return;
  }
  i = 0;
  while (i + 2 < n && v > axis[i + 1]) ++i;
  double span = axis[i + 1] - axis[i];
  t = span != 0.0 ? (v - axis[i]) / span : 0.0;
}
}  // namespace

// Column 0 holds the x values and row 0 the y values, so the data begin at cell (1, 1). Points
// outside the grid take the value at its edge.
double CLinearInterpolation2D::GetZ(double x, double y, bool /*bExtend*/) const {
  if (m_rows < 2 || m_cols < 2) return DBL_MAX;
  std::vector<double> xs, ys;
  for (int r = 1; r < m_rows; ++r) xs.push_back(GetAt(r, 0));
  for (int c = 1; c < m_cols; ++c) ys.push_back(GetAt(0, c));
  size_t i, j;
  double tx, ty;
  Locate(xs, x, i, tx);
  Locate(ys, y, j, ty);
  // Turns axis indices into cells by skipping the heading row and column. The limit matters for an
  // axis with one value, where i + 1 would leave the grid.
  auto z = [&](size_t a, size_t b) {
    return GetAt(static_cast<int>(std::min(a, xs.size() - 1)) + 1, static_cast<int>(std::min(b, ys.size() - 1)) + 1);
  };
  double z00 = z(i, j), z01 = z(i, j + 1), z10 = z(i + 1, j), z11 = z(i + 1, j + 1);
  // First along y on both rows, then along x between them: corners 10, 20, 30, 40 with ty = 0.5
  // and tx = 0.25 give a = 15, b = 35 and 20.
  double a = z00 + ty * (z01 - z00);
  double b = z10 + ty * (z11 - z10);
  return a + tx * (b - a);
}
