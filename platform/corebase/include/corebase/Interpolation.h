// Straight-line interpolation in a table of points (1D) and in a grid (2D).
#pragma once

#include <vector>

#include "corebase/DataTree.h"

// A table of points (x, y), read along the straight lines between them.
class CB_API CLinearInterpolation {
 public:
  // Adds a point; points are kept in ascending x whatever the order added.
  void Add(double x, double y);
  void RemoveAll() { m_points.clear(); }
  int getSize() const { return static_cast<int>(m_points.size()); }
  bool IsEmpty() const { return m_points.empty(); }
  double GetX(int index) const;
  double GetYAt(int index) const;

  // y at x along the straight line between the neighbouring points. Outside
  // the points: with bExtend false the largest double; with bExtend true the
  // y of the nearest end point (the end values are held). An empty table
  // gives the largest double.
  double GetY(double x, bool bExtend = false) const;

 private:
  std::vector<std::pair<double, double>> m_points;
};

// A grid whose first column holds the row values x, whose first row holds
// the column values y and whose inner cells hold z (cell [0][0] is unused).
// Both axes ascend.
class CB_API CLinearInterpolation2D {
 public:
  CLinearInterpolation2D() = default;
  CLinearInterpolation2D(int rows, int cols) { SetSize(rows, cols); }

  void SetSize(int rows, int cols);
  int GetRowCount() const { return m_rows; }
  int GetColCount() const { return m_cols; }
  // Sets a cell; the grid grows to hold it.
  void SetAt(int row, int col, double value);
  double GetAt(int row, int col) const;

  // z at (x, y), bilinear between the four neighbouring cells. Outside the
  // grid, x and y are held at the nearest edge, whatever bExtend (the flag
  // is kept for callers). A grid with fewer than two rows or columns gives
  // the largest double.
  double GetZ(double x, double y, bool bExtend = false) const;

 private:
  int m_rows = 0;
  int m_cols = 0;
  std::vector<double> m_cells;  // row-major
};
