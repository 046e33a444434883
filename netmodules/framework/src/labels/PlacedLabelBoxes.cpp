// The placed label boxes by grid cell.
#include "netframework/PlacedLabelBoxes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSameHeight = 1e-6;
// More cells than this for one box: it goes into no cell (a query: every box is tested).
constexpr int64_t kMostCells = 64;
// More cells than this for the column a shift searches: every box is taken instead.
constexpr int64_t kMostColumnCells = 1 << 16;
// The side of a cell in y, in cell sides.
constexpr double kTallerInY = 8.0;
// Cell numbers beyond this are not taken.
constexpr double kMostCellNumber = 1e12;
// The steps a shift first searches; the column grows twofold while none of them is free.
constexpr int kFirstSteps = 16;
// The deepest first column a shift takes after a deep one.
constexpr int kMostFirstSteps = 1024;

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

// The helpers are inline: called for every box near a shift, not through the library's table.
inline bool PlacedLabelBoxes::cellsOf(const vxBaseExtents& box, double tolerance, int64_t most, Range& range) const {
  if (!(m_cell > 0.0)) return false;
  const double lo[3] = {box.minPoint.x, box.minPoint.y, box.minPoint.z - tolerance};
  const double hi[3] = {box.maxPoint.x, box.maxPoint.y, box.maxPoint.z + tolerance};
  int64_t first[3], last[3];
  int64_t cells = 1;
  for (int k = 0; k < 3; ++k) {
    // Cells are taller in y, the way a shift searches: a column has fewer of them.
    const double side = k == 1 ? kTallerInY * m_cell : m_cell;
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

inline void PlacedLabelBoxes::take(uint32_t i, const vxBaseExtents& box) const {
  if (m_seen[i] == m_mark) return;
  m_seen[i] = m_mark;
  // Shifts leave x and z as they are: those parts of the test are made once here.
  const vxBaseExtents& b = m_boxes[i];
  if (box.minPoint.x < b.maxPoint.x && b.minPoint.x < box.maxPoint.x && box.minPoint.z <= b.maxPoint.z + kSameHeight &&
      b.minPoint.z <= box.maxPoint.z + kSameHeight)
    m_near.push_back({b.minPoint.y, b.maxPoint.y, {}, {}});
}

double PlacedLabelBoxes::freeShift(const vxBaseExtents& box, double step) const {
  if (!(step > 0.0 && std::isfinite(step)) || !overlapsAny(box)) return 0.0;
  if (m_seen.size() < m_boxes.size()) m_seen.resize(m_boxes.size(), 0);
  if (++m_mark == 0) {
    std::fill(m_seen.begin(), m_seen.end(), 0);
    m_mark = 1;
  }
  m_near.clear();
  for (uint32_t i : m_unplaced) take(i, box);
  // A label of the same height blocks at most two of these steps: one of them is free.
  const int most = 2 * static_cast<int>(m_boxes.size()) + 1;
  // Whether the box shifted by k·step lies on b (the shift's sums and the test's comparisons).
  const auto onUp = [&](const Span& b, int k) {
    const double dy = k * step;
    return box.minPoint.y + dy < b.hi && b.lo < box.maxPoint.y + dy;
  };
  const auto onDown = [&](const Span& b, int k) {
    const double dy = -k * step;
    return box.minPoint.y + dy < b.hi && b.lo < box.maxPoint.y + dy;
  };
  int searched = 0;
  size_t ranged = 0;               // the boxes of m_near whose steps are known
  bool every = false;              // every box taken
  int64_t rowsLo = 1, rowsHi = 0;  // the rows of cells taken (none yet)
  // The first column as deep as the last shift found (labels come in stacks): the answer does not
  // depend on it, only the rounds taken to reach it.
  int first = std::clamp(m_lastSteps, kFirstSteps, kMostFirstSteps);
  if (first > kFirstSteps) {
    // Not so deep that the column takes every box where a shallow search would not.
    vxBaseExtents column = box;
    column.minPoint.y += -first * step;
    column.maxPoint.y += first * step;
    Range range;
    if (!cellsOf(column, kSameHeight, kMostColumnCells, range)) first = kFirstSteps;
  }
  for (int steps = std::min(first, most); searched < most;
       steps = static_cast<int>(std::min<int64_t>(most, 2 * static_cast<int64_t>(steps)))) {
    // The column holds every box shifted by at most `steps` steps (the sums are those of the
    // shift, so no rounding takes a shifted box out of it); a box on a shifted one shares a cell
    // with it. Its rows are taken once each as it grows.
    vxBaseExtents column = box;
    column.minPoint.y += -steps * step;
    column.maxPoint.y += steps * step;
    Range range;
    if (!every && !cellsOf(column, kSameHeight, kMostColumnCells, range)) {
      every = true;
      for (uint32_t i = 0; i < m_boxes.size(); ++i) take(i, box);
    }
    if (!every)
      for (int64_t y = range.lo.y; y <= range.hi.y; ++y) {
        if (y >= rowsLo && y <= rowsHi) continue;
        for (int64_t x = range.lo.x; x <= range.hi.x; ++x)
          for (int64_t z = range.lo.z; z <= range.hi.z; ++z)
            for (uint32_t l = firstOf(Cell{x, y, z}); l != kNone; l = m_links[l].next) take(m_links[l].box, box);
      }
    if (!every) {
      rowsLo = range.lo.y;
      rowsHi = range.hi.y;
    }
    m_blockedUp.assign(static_cast<size_t>(steps) + 2, 0);
    m_blockedDown.assign(static_cast<size_t>(steps) + 2, 0);
    // Each box blocks the steps within its span: those are found by division once a shift, a step
    // more on either side, and each tested as the shift would be.
    for (size_t n = ranged; n < m_near.size(); ++n) {
      Span& b = m_near[n];
      b.up = {std::floor((b.lo - box.maxPoint.y) / step) - 1.0, std::ceil((b.hi - box.minPoint.y) / step) + 1.0};
      b.down = {std::floor((box.minPoint.y - b.hi) / step) - 1.0, std::ceil((box.maxPoint.y - b.lo) / step) + 1.0};
    }
    const auto mark = [&](const Span::Steps& within, std::vector<uint8_t>& blocked, const Span& b, auto on) {
      const double first = within.first, last = within.last;
      if (!(last >= searched + 1.0 && first <= steps)) return;
      const int k0 = std::max(searched + 1, static_cast<int>(std::max(first, 0.0)));
      const int k1 = std::min(steps, static_cast<int>(std::min(last, static_cast<double>(steps))));
      for (int k = k0; k <= k1; ++k)
        if (!blocked[static_cast<size_t>(k)] && on(b, k)) blocked[static_cast<size_t>(k)] = 1;
    };
    for (const Span& b : m_near) {
      mark(b.up, m_blockedUp, b, onUp);
      mark(b.down, m_blockedDown, b, onDown);
    }
    for (int k = searched + 1; k <= steps; ++k) {
      const bool up = !m_blockedUp[static_cast<size_t>(k)];
      if (up || !m_blockedDown[static_cast<size_t>(k)]) {
        m_lastSteps = k;
        return up ? k * step : -k * step;
      }
    }
    searched = steps;
    // A box whose steps all lie within those searched blocks none of the next: it is dropped.
    m_near.erase(
        std::remove_if(m_near.begin(), m_near.end(),
                       [&](const Span& b) { return b.up.last < searched + 1.0 && b.down.last < searched + 1.0; }),
        m_near.end());
    ranged = m_near.size();
  }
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
