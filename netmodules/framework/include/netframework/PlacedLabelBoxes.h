// The boxes of the labels a labelling run has placed, kept in cells of a grid over x, y and z so
// that a new label is tested against the boxes near it, not against every one placed before.
#pragma once

#include <cstddef>
#include <cstdint>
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
  struct Range {
    Cell lo, hi;
  };
  // A cell of the table: its key and the first of its boxes in m_links (kNone: an empty slot).
  struct Slot {
    Cell cell;
    uint32_t first;
  };
  // One box of a cell and the next of the same cell.
  struct Link {
    uint32_t box, next;
  };
  static constexpr uint32_t kNone = UINT32_MAX;

  // The cells the box covers (z widened by `tolerance`); false when it covers more than `most`
  // or lies beyond the grid's numbers.
  bool cellsOf(const vxBaseExtents& box, double tolerance, int64_t most, Range& range) const;
  // The first box of the cell in m_links, kNone for none.
  uint32_t firstOf(const Cell& c) const;
  size_t slotOf(const Cell& c) const;
  void grow();
  // The y extents of box i into m_near where it shares x and z with `box`, once a shift.
  void take(uint32_t i, const vxBaseExtents& box) const;

  double m_cell = 0.0;  // the side of a cell in x and z (8 in y): the larger plan side of the first box of any size
  std::vector<vxBaseExtents> m_boxes;
  std::vector<Slot> m_slots;  // open addressing, a power of two long
  size_t m_used = 0;
  std::vector<Link> m_links;
  std::vector<uint32_t> m_unplaced;  // boxes in no cell: tested every time
  // Scratch of freeShift: the boxes near the one shifted and the mark of each box taken.
  struct Span {
    double lo, hi;
    // The steps up and down the box may block (bounds in steps, as whole numbers).
    struct Steps {
      double first, last;
    } up, down;
  };
  mutable std::vector<Span> m_near;
  mutable std::vector<uint32_t> m_seen;
  mutable std::vector<uint8_t> m_blockedUp, m_blockedDown;
  mutable uint32_t m_mark = 0;
  mutable int m_lastSteps = 0;  // the steps of the last shift found
};
