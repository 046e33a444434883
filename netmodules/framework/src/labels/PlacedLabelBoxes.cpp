// The placed label boxes by grid cell; a shift tests its steps in turn, each past the boxes that
// blocked the one before.
#include "netframework/PlacedLabelBoxes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double kSameHeight = 1e-6;
// More cells than this for one box: it goes into no cell (a query: every box is tested).
constexpr int64_t kMostCells = 64;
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

// The helpers are inline: called for every step of a shift, not through the library's table.
inline bool PlacedLabelBoxes::cellsOf(const vxBaseExtents& box, double tolerance, int64_t most, Range& range) const {
  if (!(m_cell > 0.0)) return false;
  const double lo[3] = {box.minPoint.x, box.minPoint.y, box.minPoint.z - tolerance};
  const double hi[3] = {box.maxPoint.x, box.maxPoint.y, box.maxPoint.z + tolerance};
  int64_t first[3], last[3];
  int64_t cells = 1;
  for (int k = 0; k < 3; ++k) {
    const double side = m_cell;
    // Cells in z run from half a side below a multiple of it: a flat box at a storey's height,
    // widened by the tolerance, lies in one of them, not on the border of two.
    const double offset = k == 2 ? 0.5 : 0.0;
    const double a = std::floor(lo[k] / side + offset), b = std::floor(hi[k] / side + offset);
    // Not finite or far out: no cell (the comparisons are false for NaN).
    if (!(a >= -kMostCellNumber && b <= kMostCellNumber && a <= b)) return false;
    first[k] = static_cast<int64_t>(a);
    last[k] = static_cast<int64_t>(b);
    cells *= last[k] - first[k] + 1;
    if (cells > most) return false;
  }
  range = {{first[0], first[1], first[2]}, {last[0], last[1], last[2]}};
  return true;
}

inline size_t PlacedLabelBoxes::slotOf(const Cell& c) const {
  const size_t mask = m_slots.size() - 1;
  size_t i = HashOf(c.x, c.y, c.z) & mask;
  while (m_slots[i].first != kNone && !(m_slots[i].cell == c)) i = (i + 1) & mask;
  return i;
}

inline uint32_t PlacedLabelBoxes::firstOf(const Cell& c) const {
  return m_slots.empty() ? kNone : m_slots[slotOf(c)].first;
}

void PlacedLabelBoxes::grow() {
  std::vector<Slot> old(std::max<size_t>(1024, 2 * m_slots.size()), Slot{{0, 0, 0}, kNone});
  old.swap(m_slots);
  for (const Slot& s : old)
    if (s.first != kNone) m_slots[slotOf(s.cell)] = s;
}

bool PlacedLabelBoxes::overlapsAny(const vxBaseExtents& box) const {
  for (uint32_t i : m_unplaced)
    if (Overlaps(box, m_boxes[i])) return true;
  Range range;
  if (!cellsOf(box, kSameHeight, kMostCells, range))
    return std::any_of(m_boxes.begin(), m_boxes.end(), [&](const vxBaseExtents& b) { return Overlaps(box, b); });
  // A box that overlaps this one shares a cell with it: the cells of both are taken with z
  // widened by the height tolerance, by the same sums as the test.
  for (int64_t x = range.lo.x; x <= range.hi.x; ++x)
    for (int64_t y = range.lo.y; y <= range.hi.y; ++y)
      for (int64_t z = range.lo.z; z <= range.hi.z; ++z)
        for (uint32_t l = firstOf(Cell{x, y, z}); l != kNone; l = m_links[l].next)
          if (Overlaps(box, m_boxes[m_links[l].box])) return true;
  return false;
}

inline bool PlacedLabelBoxes::blockedBy(const vxBaseExtents& box, bool up, double& edge, bool& nearTaken) const {
  bool blocked = false;
  const auto meet = [&](const vxBaseExtents& b) {
    if (!Overlaps(box, b)) return;
    const double e = up ? b.maxPoint.y : b.minPoint.y;
    if (!blocked || (up ? e > edge : e < edge)) edge = e;
    blocked = true;
  };
  Range range;
  if (!cellsOf(box, kSameHeight, kMostCells, range)) {
    // Past the cells: the boxes beside it in x and z, taken once a shift (shifts keep x and z).
    if (!nearTaken) {
      nearTaken = true;
      m_near.clear();
      for (uint32_t i = 0; i < m_boxes.size(); ++i) {
        const vxBaseExtents& b = m_boxes[i];
        if (box.minPoint.x < b.maxPoint.x && b.minPoint.x < box.maxPoint.x &&
            box.minPoint.z <= b.maxPoint.z + kSameHeight && b.minPoint.z <= box.maxPoint.z + kSameHeight)
          m_near.push_back(i);
      }
    }
    for (uint32_t i : m_near) meet(m_boxes[i]);
    return blocked;
  }
  for (uint32_t i : m_unplaced) meet(m_boxes[i]);
  for (int64_t x = range.lo.x; x <= range.hi.x; ++x)
    for (int64_t y = range.lo.y; y <= range.hi.y; ++y)
      for (int64_t z = range.lo.z; z <= range.hi.z; ++z)
        for (uint32_t l = firstOf(Cell{x, y, z}); l != kNone; l = m_links[l].next) meet(m_boxes[m_links[l].box]);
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
  bool nearTaken = false;
  for (int64_t k = std::min(up, down); k <= most; k = std::min(up, down)) {
    // The shift's sums as those of a box moved by k·step (up) and −k·step (down).
    if (up == k) {
      const double dy = static_cast<double>(k) * step;
      moved.minPoint.y = box.minPoint.y + dy;
      moved.maxPoint.y = box.maxPoint.y + dy;
      if (!blockedBy(moved, true, edge, nearTaken)) {
        remember(k, std::max(down, k));
        return dy;
      }
      up = clearOf(edge, k, true);
    }
    if (down == k) {
      const double dy = -static_cast<double>(k) * step;
      moved.minPoint.y = box.minPoint.y + dy;
      moved.maxPoint.y = box.maxPoint.y + dy;
      if (!blockedBy(moved, false, edge, nearTaken)) {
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
  if (!cellsOf(box, kSameHeight, kMostCells, range)) {
    m_unplaced.push_back(index);
    return;
  }
  for (int64_t x = range.lo.x; x <= range.hi.x; ++x)
    for (int64_t y = range.lo.y; y <= range.hi.y; ++y)
      for (int64_t z = range.lo.z; z <= range.hi.z; ++z) {
        if (2 * (m_used + 1) > m_slots.size()) grow();
        Slot& slot = m_slots[slotOf(Cell{x, y, z})];
        if (slot.first == kNone) {
          slot.cell = Cell{x, y, z};
          ++m_used;
        }
        m_links.push_back({index, slot.first});
        slot.first = static_cast<uint32_t>(m_links.size() - 1);
      }
}
