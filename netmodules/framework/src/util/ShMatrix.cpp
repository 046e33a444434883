// Dense matrix storage, scaling and subtraction, and the Gaussian elimination with partial pivoting.
#include "netframework/ShMatrix.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPivotTolerance = 1e-16;
}

ShMatrix::ShMatrix(int32_t rows, int32_t columns) {
  allocate(std::max(rows, int32_t{1}), std::max(columns, int32_t{1}));
  m_valid = true;
}

ShMatrix::ShMatrix(const ShMatrix& other) {
  if (other.m_rowCount < 1 || other.m_columnCount < 1) return;  // invalid, empty
  allocate(other.m_rowCount, other.m_columnCount);
  for (int32_t r = 0; r < m_rowCount; ++r) std::copy_n(other.m_rows[r].get(), m_columnCount, m_rows[r].get());
  m_valid = true;
}

ShMatrix& ShMatrix::operator=(const ShMatrix& other) {
  if (this == &other) return *this;
  m_valid = other.m_valid;
  if (m_rowCount != other.m_rowCount || m_columnCount != other.m_columnCount) {
    release();
    if (other.m_rowCount < 1 || other.m_columnCount < 1) {
      m_valid = false;
      return *this;
    }
    allocate(other.m_rowCount, other.m_columnCount);
  }
  for (int32_t r = 0; r < m_rowCount; ++r) std::copy_n(other.m_rows[r].get(), m_columnCount, m_rows[r].get());
  return *this;
}

ShMatrix::~ShMatrix() = default;

void ShMatrix::allocate(int32_t rows, int32_t columns) {
  m_rows.clear();
  m_rows.reserve(static_cast<size_t>(rows));
  for (int32_t r = 0; r < rows; ++r) m_rows.emplace_back(new double[static_cast<size_t>(columns)]());
  m_rowCount = rows;
  m_columnCount = columns;
}

void ShMatrix::fill(double value) {
  for (int32_t r = 0; r < m_rowCount; ++r) std::fill_n(m_rows[r].get(), m_columnCount, value);
}

void ShMatrix::release() {
  m_rows.clear();
  m_rows.shrink_to_fit();
  m_rowCount = 0;
  m_columnCount = 0;
}

ShMatrix ScaleMatrix(double factor, const ShMatrix& matrix) {
  ShMatrix result(matrix);
  for (int32_t r = 0; r < result.rows(); ++r)
    for (int32_t c = 0; c < result.columns(); ++c) result.set(r, c, factor * matrix.get(r, c));
  return result;
}

ShMatrix SubtractMatrix(const ShMatrix& first, const ShMatrix& second) {
  ShMatrix result(first.rows(), first.columns());
  if (first.rows() != second.rows() || first.columns() != second.columns()) {
    result.m_valid = false;
    return result;
  }
  for (int32_t r = 0; r < first.rows(); ++r)
    for (int32_t c = 0; c < first.columns(); ++c) result.set(r, c, first.get(r, c) - second.get(r, c));
  return result;
}

bool SolveEquationSystem(const ShMatrix& aIn, const ShMatrix& bIn, ShMatrix& x) {
  const int32_t n = aIn.columns();
  if (!aIn.isSquare() || bIn.rows() != n || n == 0) return false;

  ShMatrix a(aIn);
  ShMatrix b(bIn);
  x = ShMatrix(n, 1);

  for (int32_t k = 0; k + 1 < n; ++k) {
    // Partial pivoting: largest magnitude in column k, first row on ties.
    int32_t pivotRow = k;
    double pivotAbs = std::fabs(a.get(k, k));
    for (int32_t i = k + 1; i < n; ++i) {
      const double v = std::fabs(a.get(i, k));
      if (v > pivotAbs) {
        pivotAbs = v;
        pivotRow = i;
      }
    }
    if (pivotAbs == 0.0 || pivotAbs < kPivotTolerance) return false;
    if (pivotRow != k) {
      a.swapRows(pivotRow, k);
      b.swapRows(pivotRow, k);
    }
    for (int32_t i = k + 1; i < n; ++i) {
      const double factor = a.get(i, k) / a.get(k, k);
      for (int32_t j = k; j < n; ++j) a.set(i, j, a.get(i, j) - factor * a.get(k, j));
      b.set(i, 0, b.get(i, 0) - factor * b.get(k, 0));
    }
  }

  for (int32_t i = n - 1; i >= 0; --i) {
    double s = 0.0;
    for (int32_t j = n - 1; j > i; --j) s += x.get(j, 0) * a.get(i, j);
    if (std::fabs(a.get(i, i)) < kPivotTolerance) return false;
    x.set(i, 0, (b.get(i, 0) - s) / a.get(i, i));
  }
  return true;
}
