// The placed label boxes by grid cell.
#include "netframework/PlacedLabelBoxes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSameHeight = 1e-6;
// More cells than this for one box: it goes into no cell (a query: every box is tested).
constexpr int64_t kMostCells = 64;
// Cell numbers beyond this are not taken.
constexpr double kMostCellNumber = 1e12;

}  // namespace

bool PlacedLabelBoxes::Overlap(const vxBaseExtents& a, const vxBaseExtents& b) {
  return a.minPoint.x < b.maxPoint.x && b.minPoint.x < a.maxPoint.x && a.minPoint.y < b.maxPoint.y &&
         b.minPoint.y < a.maxPoint.y && a.minPoint.z <= b.maxPoint.z + kSameHeight &&
         b.minPoint.z <= a.maxPoint.z + kSameHeight;
}

size_t PlacedLabelBoxes::CellHash::operator()(const Cell& c) const {
  const uint64_t h = static_cast<uint64_t>(c.x) * 0x9E3779B97F4A7C15ull ^
                     static_cast<uint64_t>(c.y) * 0xC2B2AE3D27D4EB4Full ^
                     static_cast<uint64_t>(c.z) * 0x165667B19E3779F9ull;
  return static_cast<size_t>(h ^ (h >> 29));
}

bool PlacedLabelBoxes::cellsOf(const vxBaseExtents& box, double tolerance, Range& range) const {
  if (!(m_cell > 0.0)) return false;
  const double lo[3] = {box.minPoint.x, box.minPoint.y, box.minPoint.z - tolerance};
  const double hi[3] = {box.maxPoint.x, box.maxPoint.y, box.maxPoint.z + tolerance};
  int64_t first[3], last[3];
  int64_t cells = 1;
  for (int k = 0; k < 3; ++k) {
    const double a = std::floor(lo[k] / m_cell), b = std::floor(hi[k] / m_cell);
    // Not finite or far out: no cell (the comparisons are false for NaN).
    if (!(a >= -kMostCellNumber && b <= kMostCellNumber && a <= b)) return false;
    first[k] = static_cast<int64_t>(a);
    last[k] = static_cast<int64_t>(b);
    cells *= last[k] - first[k] + 1;
    if (cells > kMostCells) return false;
  }
  range = {{first[0], first[1], first[2]}, {last[0], last[1], last[2]}};
  return true;
}

bool PlacedLabelBoxes::overlapsAny(const vxBaseExtents& box) const {
  for (uint32_t i : m_unplaced)
    if (Overlap(box, m_boxes[i])) return true;
  Range range;
  if (!cellsOf(box, kSameHeight, range))
    return std::any_of(m_boxes.begin(), m_boxes.end(), [&](const vxBaseExtents& b) { return Overlap(box, b); });
  // A box that overlaps this one shares a cell with it: the cells of both are taken with z
  // widened by the height tolerance, by the same sums as the test.
  for (int64_t x = range.lo.x; x <= range.hi.x; ++x)
    for (int64_t y = range.lo.y; y <= range.hi.y; ++y)
      for (int64_t z = range.lo.z; z <= range.hi.z; ++z) {
        auto found = m_cells.find(Cell{x, y, z});
        if (found == m_cells.end()) continue;
        for (uint32_t i : found->second)
          if (Overlap(box, m_boxes[i])) return true;
      }
  return false;
}

double PlacedLabelBoxes::freeShift(const vxBaseExtents& box, double step) const {
  const auto freeAt = [&](double dy) {
    vxBaseExtents moved = box;
    moved.minPoint.y += dy;
    moved.maxPoint.y += dy;
    return !overlapsAny(moved);
  };
  if (!(step > 0.0 && std::isfinite(step)) || freeAt(0.0)) return 0.0;
  // A label of the same height blocks at most two of these steps: one of them is free.
  const int most = 2 * static_cast<int>(m_boxes.size()) + 1;
  for (int k = 1; k <= most; ++k)
    for (double dy : {k * step, -k * step})
      if (freeAt(dy)) return dy;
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
  if (!cellsOf(box, kSameHeight, range)) {
    m_unplaced.push_back(index);
    return;
  }
  for (int64_t x = range.lo.x; x <= range.hi.x; ++x)
    for (int64_t y = range.lo.y; y <= range.hi.y; ++y)
      for (int64_t z = range.lo.z; z <= range.hi.z; ++z) m_cells[Cell{x, y, z}].push_back(index);
}
