// The boxes of the labels a labelling run has placed, kept in columns of a grid over x and z, each
// sorted by y, so that a new label is tested against the boxes near it, not against every one
// placed before.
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
  // A column's boxes by their bottom (in y), and the largest height among them.
  struct Entry {
    double bottom;
    uint32_t box;
  };
  struct Column {
    std::vector<Entry> entries;
    double reach = 0.0;
  };
  struct Key {
    int64_t x, z;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Range {
    int64_t x0, x1, z0, z1;
  };
  static constexpr int kMostColumns = 64;
  // The columns of a query that hold boxes, with where the steps up and those down found their
  // first boxes in each (a shift's steps move on from there).
  struct Found {
    const Column* at[kMostColumns];
    size_t up[kMostColumns], down[kMostColumns];
    int count = 0;
  };

  // The columns the box covers (z widened by the height tolerance); false when it covers more than
  // kMostColumns or lies beyond the grid's numbers.
  bool rangeOf(const vxBaseExtents& box, Range& range) const;
  void columnsIn(const Range& range, Found& found) const;
  // Calls `meet` with each box of the column that can overlap the box, while it answers true;
  // false when it stopped. `at`, where given, is where a box near this one started and takes where
  // this one does.
  template <class Meet>
  static bool eachNear(const Column& column, const vxBaseExtents& box, size_t* at, Meet&& meet);
  // Whether the box (one shifted in y) covers one of those placed; `edge` then takes the highest
  // top (up) or the lowest bottom (down) of those it covers. `found` are the columns of the box's
  // x and z, which a shift keeps; a box past the columns (`past`) is tested against m_near.
  bool blockedBy(const vxBaseExtents& box, bool up, double& edge, Found& found, bool past) const;

  double m_cell = 0.0;  // the side of a cell: the larger plan side of the first box of any size
  std::vector<vxBaseExtents> m_boxes;
  std::unordered_map<Key, Column, KeyHash> m_columns;
  std::vector<uint32_t> m_unplaced;      // boxes in no column: tested every time
  mutable std::vector<uint32_t> m_near;  // the boxes beside a shift's box past the columns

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
