// Small dense matrix of doubles and the linear-system solver of the network
// modules (ring-line hydraulics, circulation and temperature simulation).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// A rows x columns matrix, each row allocated on its own. isValid() is false for the result of an
// operation on matrices of unequal size and for the copy of an empty matrix.
class ShMatrix {
 public:
  // A count below 1 is raised to 1; every element is 0.
  ShMatrix(int32_t rows, int32_t columns);
  // A source without rows or columns gives an invalid, empty matrix.
  ShMatrix(const ShMatrix& other);
  ShMatrix& operator=(const ShMatrix& other);
  virtual ~ShMatrix();

  // No range check: callers keep indices within the matrix.
  double get(int32_t row, int32_t column) const { return m_rows[row][column]; }
  // Returns the row written to.
  int32_t set(int32_t row, int32_t column, double value) {
    m_rows[row][column] = value;
    return row;
  }

  void fill(double value);
  bool isSquare() const { return m_rowCount == m_columnCount; }
  int32_t rows() const { return m_rowCount; }
  int32_t columns() const { return m_columnCount; }
  bool isValid() const { return m_valid; }

  // Frees all storage; the matrix then counts 0 rows and 0 columns.
  void release();

  // Swaps two whole rows (used by the pivoting of the solver).
  void swapRows(int32_t a, int32_t b) { m_rows[a].swap(m_rows[b]); }

 private:
  void allocate(int32_t rows, int32_t columns);

  int32_t m_rowCount = 0;
  int32_t m_columnCount = 0;
  std::vector<std::unique_ptr<double[]>> m_rows;  // each row on its own
  bool m_valid = false;

  friend ShMatrix SubtractMatrix(const ShMatrix& first, const ShMatrix& second);
};

// New matrix of the same size, every element times the factor.
ShMatrix ScaleMatrix(double factor, const ShMatrix& matrix);

// Element-wise first minus second. Matrices of different size give a matrix
// of the first's size filled with zeros and marked invalid.
ShMatrix SubtractMatrix(const ShMatrix& first, const ShMatrix& second);

// Solves A x = b by Gaussian elimination with partial pivoting (absolute pivot
// tolerance 1e-16). A and b are left unchanged; only the first column of b is
// solved. Returns false for a non-square A, mismatching sizes, or a singular
// or nearly singular system; x is then not meaningful.
bool SolveEquationSystem(const ShMatrix& a, const ShMatrix& b, ShMatrix& x);
