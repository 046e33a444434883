// The placed label boxes by column of the grid, sorted by bottom; a shift tests its steps in turn,
// each past the boxes that blocked the one before, in the columns of its box.
#include "netframework/PlacedLabelBoxes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double kSameHeight = 1e-6;
// Cell numbers beyond this are not taken.
constexpr double kMostCellNumber = 1e12;

size_t HashOf(int64_t x, int64_t y, int64_t z) {
  uint64_t h = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(y) * 0xC2B2AE3D27D4EB4Full ^
               static_cast<uint64_t>(z) * 0x165667B19E3779F9ull;
  // Mixed down to the low bits the table takes.
  h ^= h >> 32;
  h *= 0xD6E8FEB86659FD93ull;
  h ^= h >> 32;
  return static_cast<size_t>(h);
}

// Overlap, inline for the loops below.
inline bool Overlaps(const vxBaseExtents& a, const vxBaseExtents& b) {
  return a.minPoint.x < b.maxPoint.x && b.minPoint.x < a.maxPoint.x && a.minPoint.y < b.maxPoint.y &&
         b.minPoint.y < a.maxPoint.y && a.minPoint.z <= b.maxPoint.z + kSameHeight &&
         b.minPoint.z <= a.maxPoint.z + kSameHeight;
}

}  // namespace

bool PlacedLabelBoxes::Overlap(const vxBaseExtents& a, const vxBaseExtents& b) { return Overlaps(a, b); }

size_t PlacedLabelBoxes::KeyHash::operator()(const Key& k) const { return HashOf(k.x, 0, k.z); }

// The helpers are inline: called for every step of a shift, not through the library's table.
inline bool PlacedLabelBoxes::rangeOf(const vxBaseExtents& box, Range& range) const {
  if (!(m_cell > 0.0)) return false;
  const double lo[2] = {box.minPoint.x, box.minPoint.z - kSameHeight};
  const double hi[2] = {box.maxPoint.x, box.maxPoint.z + kSameHeight};
  int64_t first[2], last[2];
  int64_t columns = 1;
  for (int k = 0; k < 2; ++k) {
    // Cells in z run from half a side below a multiple of it: a flat box at a storey's height,
    // widened by the tolerance, lies in one of them, not on the border of two.
    const double offset = k == 1 ? 0.5 : 0.0;
    const double a = std::floor(lo[k] / m_cell + offset), b = std::floor(hi[k] / m_cell + offset);
    // Not finite or far out: no column (the comparisons are false for NaN).
    if (!(a >= -kMostCellNumber && b <= kMostCellNumber && a <= b)) return false;
    first[k] = static_cast<int64_t>(a);
    last[k] = static_cast<int64_t>(b);
    columns *= last[k] - first[k] + 1;
    if (columns > kMostColumns) return false;
  }
  range = {first[0], last[0], first[1], last[1]};
  return true;
}

inline void PlacedLabelBoxes::columnsIn(const Range& range, Found& found) const {
  found.count = 0;
  if (m_columns.empty()) return;
  for (int64_t x = range.x0; x <= range.x1; ++x)
    for (int64_t z = range.z0; z <= range.z1; ++z) {
      const auto it = m_columns.find(Key{x, z});
      if (it == m_columns.end()) continue;
      found.up[found.count] = found.down[found.count] = SIZE_MAX;
      found.at[found.count++] = &it->second;
    }
}

// The boxes whose bottom lies below the box's top and not more than the column's reach below its
// bottom.
template <class Meet>
inline bool PlacedLabelBoxes::eachNear(const Column& column, const vxBaseExtents& box, size_t* at, Meet&& meet) {
  const auto& entries = column.entries;
  const size_t n = entries.size();
  // A box of the column that reaches above this bottom starts at most its height below it; the
  // margin takes the rounding of the heights and of this difference.
  const double from = box.minPoint.y - column.reach - 1e-9 * (column.reach + std::fabs(box.minPoint.y));
  const auto below = [&](size_t k) { return entries[k].bottom < from; };
  // The first entry not below `from`: walked to from the place given when that is near, else by
  // halving.
  size_t i = at && *at <= n ? *at : n + 1;
  if (i <= n) {
    for (int k = 0; k < 8 && i < n && below(i); ++k) ++i;
    for (int k = 0; k < 8 && i > 0 && !below(i - 1); ++k) --i;
    if ((i < n && below(i)) || (i > 0 && !below(i - 1))) i = n + 1;
  }
  if (i > n)
    i = static_cast<size_t>(
        std::lower_bound(entries.begin(), entries.end(), from, [](const Entry& e, double y) { return e.bottom < y; }) -
        entries.begin());
  if (at) *at = i;
  for (; i < n && entries[i].bottom < box.maxPoint.y; ++i)
    if (!meet(entries[i].box)) return false;
  return true;
}

bool PlacedLabelBoxes::overlapsAny(const vxBaseExtents& box) const {
  for (uint32_t i : m_unplaced)
    if (Overlaps(box, m_boxes[i])) return true;
  Range range;
  if (!rangeOf(box, range))
    return std::any_of(m_boxes.begin(), m_boxes.end(), [&](const vxBaseExtents& b) { return Overlaps(box, b); });
  Found found;
  columnsIn(range, found);
  for (int c = 0; c < found.count; ++c)
    if (!eachNear(*found.at[c], box, nullptr, [&](uint32_t i) { return !Overlaps(box, m_boxes[i]); })) return true;
  return false;
}

inline bool PlacedLabelBoxes::blockedBy(const vxBaseExtents& box, bool up, double& edge, Found& found,
                                        bool past) const {
  bool blocked = false;
  const auto meet = [&](const vxBaseExtents& b) {
    if (!Overlaps(box, b)) return;
    const double e = up ? b.maxPoint.y : b.minPoint.y;
    if (!blocked || (up ? e > edge : e < edge)) edge = e;
    blocked = true;
  };
  if (past) {
    for (uint32_t i : m_near) meet(m_boxes[i]);
    return blocked;
  }
  for (uint32_t i : m_unplaced) meet(m_boxes[i]);
  for (int c = 0; c < found.count; ++c)
    eachNear(*found.at[c], box, up ? &found.up[c] : &found.down[c], [&](uint32_t i) {
      meet(m_boxes[i]);
      return true;
    });
  return blocked;
}

size_t PlacedLabelBoxes::QueryHash::operator()(const Query& q) const {
  uint64_t h = 0;
  for (uint64_t b : q.bits) h = (h ^ b) * 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(h ^ (h >> 29));
}

double PlacedLabelBoxes::freeShift(const vxBaseExtents& box, double step) const {
  if (!(step > 0.0 && std::isfinite(step))) return 0.0;
  Query query;
  const double values[7] = {
      box.minPoint.x, box.minPoint.y, box.minPoint.z, box.maxPoint.x, box.maxPoint.y, box.maxPoint.z, step};
  std::memcpy(query.bits, values, sizeof values);
  Resume from{1, 1};
  const auto known = m_resume.find(query);
  if (known != m_resume.end())
    from = known->second;
  else if (!overlapsAny(box))
    return 0.0;
  // A label of the same height blocks at most two of these steps: one of them is free.
  const int64_t most = 2 * static_cast<int64_t>(m_boxes.size()) + 1;
  const auto remember = [&](int64_t up, int64_t down) {
    // A search that ended at the first steps is not worth keeping.
    if (std::min(up, down) > 2) m_resume[query] = {up, down};
  };
  // The first step after k whose shifted box lies clear of `edge`: above it (up) or below it.
  // Every step between is blocked by the box of that edge, which the shift at k met: the shifted
  // box's sums are monotonic in the step.
  const auto clearOf = [&](double edge, int64_t k, bool up) {
    const auto clear = [&](int64_t j) {
      const double dy = up ? static_cast<double>(j) * step : -static_cast<double>(j) * step;
      return up ? box.minPoint.y + dy >= edge : box.maxPoint.y + dy <= edge;
    };
    const double steps = up ? (edge - box.minPoint.y) / step : (box.maxPoint.y - edge) / step;
    if (!(steps < static_cast<double>(most) + 2.0)) return most + 1;
    int64_t j = std::max(k + 1, static_cast<int64_t>(std::ceil(steps)));
    while (j > k + 1 && clear(j - 1)) --j;
    while (j <= most && !clear(j)) ++j;
    return j;
  };
  int64_t up = from.up, down = from.down;
  vxBaseExtents moved = box;
  double edge = 0.0;
  // The shift keeps x and z: the columns are those of the box; past them, the boxes beside it in x
  // and z.
  Found found;
  Range range;
  const bool past = !rangeOf(box, range);
  if (past) {
    m_near.clear();
    for (uint32_t i = 0; i < m_boxes.size(); ++i) {
      const vxBaseExtents& b = m_boxes[i];
      if (box.minPoint.x < b.maxPoint.x && b.minPoint.x < box.maxPoint.x &&
          box.minPoint.z <= b.maxPoint.z + kSameHeight && b.minPoint.z <= box.maxPoint.z + kSameHeight)
        m_near.push_back(i);
    }
  } else {
    columnsIn(range, found);
  }
  for (int64_t k = std::min(up, down); k <= most; k = std::min(up, down)) {
    // The shift's sums as those of a box moved by k·step (up) and −k·step (down).
    if (up == k) {
      const double dy = static_cast<double>(k) * step;
      moved.minPoint.y = box.minPoint.y + dy;
      moved.maxPoint.y = box.maxPoint.y + dy;
      if (!blockedBy(moved, true, edge, found, past)) {
        remember(k, std::max(down, k));
        return dy;
      }
      up = clearOf(edge, k, true);
    }
    if (down == k) {
      const double dy = -static_cast<double>(k) * step;
      moved.minPoint.y = box.minPoint.y + dy;
      moved.maxPoint.y = box.maxPoint.y + dy;
      if (!blockedBy(moved, false, edge, found, past)) {
        remember(up, k);
        return dy;
      }
      down = clearOf(edge, k, false);
    }
  }
  remember(up, down);
  return 0.0;
}

void PlacedLabelBoxes::add(const vxBaseExtents& box) {
  if (!(m_cell > 0.0)) {
    const double side = std::max(box.maxPoint.x - box.minPoint.x, box.maxPoint.y - box.minPoint.y);
    if (side > 0.0 && std::isfinite(side)) m_cell = side;
  }
  const auto index = static_cast<uint32_t>(m_boxes.size());
  m_boxes.push_back(box);
  Range range;
  const double height = box.maxPoint.y - box.minPoint.y;
  // A box that cannot be ordered by its bottom or whose height is no number is tested every time.
  if (!std::isfinite(box.minPoint.y) || !std::isfinite(height) || !rangeOf(box, range)) {
    m_unplaced.push_back(index);
    return;
  }
  for (int64_t x = range.x0; x <= range.x1; ++x)
    for (int64_t z = range.z0; z <= range.z1; ++z) {
      Column& column = m_columns[Key{x, z}];
      auto& entries = column.entries;
      // After those of the same bottom: a column keeps the boxes in the order they came.
      const auto at = std::upper_bound(entries.begin(), entries.end(), box.minPoint.y,
                                       [](double y, const Entry& e) { return y < e.bottom; });
      entries.insert(at, Entry{box.minPoint.y, index});
      column.reach = std::max(column.reach, height);
    }
}
