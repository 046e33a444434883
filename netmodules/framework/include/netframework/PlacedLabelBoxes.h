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
  // Whether the box (one shifted in y) covers one of those placed; `edge` then takes the highest
  // top (up) or the lowest bottom (down) of those it covers. A box past the cells is tested
  // against m_near, which is taken once a shift (`nearTaken`).
  bool blockedBy(const vxBaseExtents& box, bool up, double& edge, bool& nearTaken) const;

  double m_cell = 0.0;  // the side of a cell: the larger plan side of the first box of any size
  std::vector<vxBaseExtents> m_boxes;
  std::vector<Slot> m_slots;  // open addressing, a power of two long
  size_t m_used = 0;
  std::vector<Link> m_links;
  std::vector<uint32_t> m_unplaced;      // boxes in no cell: tested every time
  mutable std::vector<uint32_t> m_near;  // the boxes beside a shift's box past the cells

  // A shift's box and step, by their bits.
  struct Query {
    uint64_t bits[7];
    bool operator==(const Query&) const = default;
  };
  struct QueryHash {
    size_t operator()(const Query& q) const;
  };
  // The steps up and down from which the search of a box taken before goes on: those below were
  // blocked, and boxes are only ever added, so they still are (labels come in stacks of the same
  // box, each searched past the one before).
  struct Resume {
    int64_t up, down;
  };
  mutable std::unordered_map<Query, Resume, QueryHash> m_resume;
};
