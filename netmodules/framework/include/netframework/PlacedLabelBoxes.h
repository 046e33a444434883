// The boxes of the labels a labelling run has placed, kept in cells of a grid over x, y and z so
// that a new label is tested against the boxes near it, not against every one placed before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <corebase/vxBaseGeometry.h>

class PlacedLabelBoxes {
 public:
  // Whether two label boxes cover each other in plan at the same height (within 1e-6 in z).
  static bool Overlap(const vxBaseExtents& a, const vxBaseExtents& b);

  // Whether the box covers one of those placed.
  bool overlapsAny(const vxBaseExtents& box) const;
  // The shift in y that frees the box of those placed: 0 where it is free; else the first of
  // step, -step, 2·step, -2·step, … up to (2·size() + 1)·step that is free; 0 when none is or the
  // step is not positive and finite.
  double freeShift(const vxBaseExtents& box, double step) const;
  void add(const vxBaseExtents& box);
  size_t size() const { return m_boxes.size(); }

 private:
  struct Cell {
    int64_t x, y, z;
    bool operator==(const Cell&) const = default;
  };
  struct CellHash {
    size_t operator()(const Cell& c) const;
  };
  struct Range {
    Cell lo, hi;
  };
  // The cells the box covers (z widened by `tolerance`); false when it covers
  // too many or lies beyond the grid's numbers.
  bool cellsOf(const vxBaseExtents& box, double tolerance, Range& range) const;

  double m_cell = 0.0;  // the side of a cell: the larger plan side of the first box of any size
  std::vector<vxBaseExtents> m_boxes;
  std::unordered_map<Cell, std::vector<uint32_t>, CellHash> m_cells;
  std::vector<uint32_t> m_unplaced;  // boxes in no cell: tested every time
};
