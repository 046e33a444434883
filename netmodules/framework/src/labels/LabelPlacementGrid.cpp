// The label placement grid: tiled byte cells and the three block searches.
#include "netframework/LabelPlacementGrid.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "netframework/NumericHelpers.h"

namespace {

// half(n) = floor(n · 0.5 + 0.5)
int Half(int n) { return static_cast<int>(RoundToDecimals(n * 0.5, 0)); }

bool IsFinite(const vxBasePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

constexpr size_t kMaxTiles = size_t(1) << 26;  // index of at most 512 MB

}  // namespace

// t = 0 gives start and t = 1 gives end; t is not clamped, so a value outside that range lands on
// the line past an end.
vxBasePoint3d LINESEG::pointAt(double t) const {
  return {start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t, start.z + (end.z - start.z) * t};
}

// Steep means |dx| < |dy|: dx 3 and dy 4 give 0.75, while an exact diagonal gives 1.0 and counts
// as flat. The 1e-10 test comes first so a level or zero-length segment is flat and never divides
// by zero.
bool LINESEG::isSteep() const {
  const double dy = std::fabs(end.y - start.y);
  return dy > 1e-10 && std::fabs(start.x - end.x) / dy < 1.0;
}

double LINESEG::length() const {
  const double dx = end.x - start.x, dy = end.y - start.y, dz = end.z - start.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void CLabelPlacementGrid::reset() {
  m_tiles.clear();
  m_tiles.shrink_to_fit();
  m_allocatedTiles = 0;
  // m_beyondExtent keeps its old value here. It is read just when m_beyond holds something, and
  // addBeyond overwrites it with the first span stored.
  m_beyond.clear();
  m_beyondBuckets.clear();
  m_beyondLarge.clear();
  m_beyondIndexed = 0;
  m_columns = m_rows = m_tileColumns = 0;
  m_fill = 0;
  m_cellSize = 0.0;
  m_origin = vxBasePoint3d();
}

// Every tile starts as a null pointer, which stands for a tile filled with fill, so a new grid
// costs its index alone. After a false return the columns and rows are zero, because reset has
// already dropped the previous contents.
bool CLabelPlacementGrid::init(int columns, int rows, unsigned char fill, double cellSize,
                               const vxBasePoint3d& origin) {
  reset();
  // Written as !(cellSize > 0.0) so that a NaN cell size is refused along with zero and negative
  // ones.
  if (columns <= 0 || rows <= 0 || !(cellSize > 0.0) || !std::isfinite(cellSize) || !IsFinite(origin)) return false;
  // Rounded up, so a partly used last tile still gets its place: one column more than a tile holds
  // needs two tile columns.
  const size_t tileColumns = (static_cast<size_t>(columns) + kTileSize - 1) >> kTileShift;
  const size_t tileRows = (static_cast<size_t>(rows) + kTileSize - 1) >> kTileShift;
  if (tileColumns * tileRows > kMaxTiles) return false;
  try {
    m_tiles.resize(tileColumns * tileRows);
  } catch (const std::bad_alloc&) {
    m_tiles.clear();
    return false;
  }
  // The dimensions are set after the resize has succeeded, so a failed allocation cannot leave a
  // size that m_tiles does not back.
  m_columns = columns;
  m_rows = rows;
  m_tileColumns = static_cast<int>(tileColumns);
  m_fill = fill;
  m_cellSize = cellSize;
  m_origin = origin;
  return true;
}

// Cells outside the grid read as the fill value, not as taken or free in themselves. Rectangles
// recorded beyond the grid are not consulted here; that is the work of beyondOverlap.
unsigned char CLabelPlacementGrid::getCell(int column, int row) const {
  if (!isInside(column, row)) return m_fill;
  const auto& tile = m_tiles[static_cast<size_t>(row >> kTileShift) * m_tileColumns + (column >> kTileShift)];
  // The high bits of row and column choose the tile and the low bits the byte in it, stored row by
  // row.
  return tile ? tile[((row & (kTileSize - 1)) << kTileShift) + (column & (kTileSize - 1))] : m_fill;
}

// The caller must pass a cell inside the grid, as nothing is checked here. The tile is filled
// before use so that its untouched cells still read as m_fill, and if the allocation throws, the
// slot stays null and the count unchanged.
unsigned char* CLabelPlacementGrid::tileFor(int column, int row) {
  auto& tile = m_tiles[static_cast<size_t>(row >> kTileShift) * m_tileColumns + (column >> kTileShift)];
  if (!tile) {
    tile.reset(new unsigned char[kTileSize * kTileSize]);
    std::memset(tile.get(), m_fill, kTileSize * kTileSize);
    ++m_allocatedTiles;
  }
  return tile.get();
}

// column and row are written even when the result is false: they then hold the nearest edge cell,
// or 0 for NaN. The searches ignore the result and start from that cell. Rounding to the nearest
// puts cell centres at whole multiples of the cell size from the origin: offset 37 with cell size
// 10 gives 3.7, so cell 4.
bool CLabelPlacementGrid::pointToCell(const vxBasePoint3d& point, int& column, int& row) const {
  const auto toCell = [this](double offset, int count) -> std::pair<int, bool> {
    const double cell = m_cellSize > 0.0 ? RoundToDecimals(offset / m_cellSize, 0) : 0.0;
    if (!(cell >= 0.0)) return {0, false};  // below the grid, or not a number
    // Compared as a double before the cast, so an offset too large for an int is clamped instead
    // of overflowing.
    if (cell > count - 1) return {std::max(count - 1, 0), false};
    return {static_cast<int>(cell), true};
  };
  const auto [c, cin] = toCell(point.x - m_origin.x, m_columns);
  const auto [r, rin] = toCell(point.y - m_origin.y, m_rows);
  column = c;
  row = r;
  return cin && rin && !isEmpty();
}

// Bounds are inclusive. A taken rectangle that sticks out of the grid is also stored whole as a
// span, so searches see the part no tile can hold. False means memory ran out; rows written before
// that keep their new value.
bool CLabelPlacementGrid::fillBlock(int firstColumn, int lastColumn, int firstRow, int lastRow, unsigned char value) {
  const bool beyond = firstColumn < 0 || firstRow < 0 || lastColumn >= m_columns || lastRow >= m_rows;
  if (value != kFree && beyond && firstColumn <= lastColumn && firstRow <= lastRow && !isEmpty()) {
    try {
      addBeyond({firstColumn, lastColumn, firstRow, lastRow});
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  // Clipping leaves an empty range when the rectangle is reversed or lies wholly outside, and the
  // loops then do nothing.
  const int c0 = std::max(firstColumn, 0), c1 = std::min(lastColumn, m_columns - 1);
  const int r0 = std::max(firstRow, 0), r1 = std::min(lastRow, m_rows - 1);
  try {
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1;) {
        // Or-ing with the tile mask gives the last column of the tile holding c, so each memset
        // stays within one row of one tile.
        const int tileEnd = std::min(c1, (c | (kTileSize - 1)));
        const size_t at = static_cast<size_t>(r >> kTileShift) * m_tileColumns + (c >> kTileShift);
        // A null tile already reads as m_fill, so writing that value there needs no allocation.
        if (m_tiles[at] || value != m_fill) {
          unsigned char* tile = tileFor(c, r);
          std::memset(tile + ((r & (kTileSize - 1)) << kTileShift) + (c & (kTileSize - 1)), value,
                      static_cast<size_t>(tileEnd - c + 1));
        }
        c = tileEnd + 1;
      }
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Agrees with pointToCell, where a cell's centre is a whole multiple of the cell size. Width 3 at
// column 4 covers cells 4 to 6 and gives (3 - 1) * 0.5 + 4 = 5, the centre of cell 5.
vxBasePoint3d CLabelPlacementGrid::blockCentre(const LabelCellBlock& block) const {
  return {((block.width - 1) * 0.5 + block.column) * m_cellSize + m_origin.x,
          ((block.height - 1) * 0.5 + block.row) * m_cellSize + m_origin.y, 0.0};
}

// row, c0 and c1 must already be clipped to the grid. A null tile is settled by one look at
// m_fill, so long free stretches cost one step per tile.
bool CLabelPlacementGrid::rowSpanFree(int row, int c0, int c1) const {
  const size_t rowTiles = static_cast<size_t>(row >> kTileShift) * m_tileColumns;
  const int inTile = (row & (kTileSize - 1)) << kTileShift;
  for (int c = c0; c <= c1;) {
    const int tileEnd = std::min(c1, (c | (kTileSize - 1)));
    const auto& tile = m_tiles[rowTiles + (c >> kTileShift)];
    if (!tile) {
      if (m_fill != kFree) return false;
    } else {
      const unsigned char* p = tile.get() + inTile + (c & (kTileSize - 1));
      for (int i = 0, n = tileEnd - c + 1; i < n; ++i)
        if (p[i] != kFree) return false;
    }
    c = tileEnd + 1;
  }
  return true;
}

// The buckets and the large list hold indices, not pointers, because m_beyond may move its
// elements as it grows.
void CLabelPlacementGrid::addBeyond(const Span& span) {
  const size_t index = m_beyond.size();
  m_beyond.push_back(span);
  if (index == 0) {
    m_beyondExtent = span;
  } else {
    m_beyondExtent.c0 = std::min(m_beyondExtent.c0, span.c0);
    m_beyondExtent.c1 = std::max(m_beyondExtent.c1, span.c1);
    m_beyondExtent.r0 = std::min(m_beyondExtent.r0, span.r0);
    m_beyondExtent.r1 = std::max(m_beyondExtent.r1, span.r1);
  }
  // The shift rounds towards minus infinity, so cells left of or below the grid fall in buckets
  // with negative numbers instead of sharing bucket 0. The counts are 64-bit so the product for a
  // huge span does not overflow.
  const long long bc0 = span.c0 >> kBucketShift, bc1 = span.c1 >> kBucketShift;
  const long long br0 = span.r0 >> kBucketShift, br1 = span.r1 >> kBucketShift;
  // A span touching too many buckets goes to a list that every lookup scans in full, which bounds
  // the index entries one span can add.
  if ((bc1 - bc0 + 1) * (br1 - br0 + 1) > kMaxBucketsPerSpan) {
    m_beyondLarge.push_back(static_cast<uint32_t>(index));
    return;
  }
  for (long long br = br0; br <= br1; ++br)
    for (long long bc = bc0; bc <= bc1; ++bc) {
      m_beyondBuckets[BucketKey(bc, br)].push_back(static_cast<uint32_t>(index));
      ++m_beyondIndexed;
    }
}

// Returns the first overlapping span it meets, which need not be the nearest, or null. The bounds
// are inclusive, so 0 to 4 and 4 to 9 overlap. The pointer is into m_beyond and does not outlive a
// change to that vector.
const CLabelPlacementGrid::Span* CLabelPlacementGrid::beyondOverlap(long long c0, long long c1, long long r0,
                                                                    long long r1) const {
  if (m_beyond.empty() || c1 < m_beyondExtent.c0 || m_beyondExtent.c1 < c0 || r1 < m_beyondExtent.r0 ||
      m_beyondExtent.r1 < r0)
    return nullptr;
  const auto overlaps = [&](const Span& t) { return c0 <= t.c1 && t.c0 <= c1 && r0 <= t.r1 && t.r0 <= r1; };
  for (uint32_t i : m_beyondLarge)
    if (overlaps(m_beyond[i])) return &m_beyond[i];
  // Only the buckets under the extent of the spans, so a huge block looks at no more than there are.
  const long long bc0 = std::max(c0, m_beyondExtent.c0) >> kBucketShift;
  const long long bc1 = std::min(c1, m_beyondExtent.c1) >> kBucketShift;
  const long long br0 = std::max(r0, m_beyondExtent.r0) >> kBucketShift;
  const long long br1 = std::min(r1, m_beyondExtent.r1) >> kBucketShift;
  // With more buckets under the block than exist at all, walking the whole map is cheaper than
  // looking up each key.
  if ((bc1 - bc0 + 1) * (br1 - br0 + 1) > static_cast<long long>(m_beyondBuckets.size())) {
    for (const auto& [key, list] : m_beyondBuckets)
      for (uint32_t i : list)
        if (overlaps(m_beyond[i])) return &m_beyond[i];
    return nullptr;
  }
  for (long long br = br0; br <= br1; ++br)
    for (long long bc = bc0; bc <= bc1; ++bc) {
      const auto it = m_beyondBuckets.find(BucketKey(bc, br));
      if (it == m_beyondBuckets.end()) continue;
      for (uint32_t i : it->second)
        if (overlaps(m_beyond[i])) return &m_beyond[i];
    }
  return nullptr;
}

// Mode 1 starts the block at column, mode 2 ends it at column - 1, and other modes centre it; rows
// are centred in every mode. For column 10 and width 4 the columns are 10 to 13, 6 to 9 and 8 to
// 11. width and height must be set beforehand, and column and row are written on success alone.
bool CLabelPlacementGrid::isBlockFree(int row, int column, int mode, LabelCellBlock& block) const {
  // Tested separately because the block may not cover its own anchor: mode 2 stops one column
  // short of it, and a centred block of width 1 has Half(1) = 1 and lies at column - 1.
  if (isInside(column, row) && getCell(column, row) != kFree) return false;
  const int w = block.width, h = block.height;
  const long long y0 = static_cast<long long>(row) - Half(h);
  const long long x0 = mode == 1 ? column : mode == 2 ? static_cast<long long>(column) - w : column - Half(w);
  // Cells outside the grid are skipped by the clipping and count as free unless a stored span
  // covers them, so a block may hang over the edge.
  const long long r0 = std::max<long long>(y0, 0), r1 = std::min<long long>(y0 + h - 1, m_rows - 1);
  const long long c0 = std::max<long long>(x0, 0), c1 = std::min<long long>(x0 + w - 1, m_columns - 1);
  if (c0 <= c1)
    for (long long r = r0; r <= r1; ++r)
      if (!rowSpanFree(static_cast<int>(r), static_cast<int>(c0), static_cast<int>(c1))) return false;
  if (beyondOverlap(x0, x0 + w - 1, y0, y0 + h - 1)) return false;
  block.column = static_cast<int>(x0);
  block.row = static_cast<int>(y0);
  return true;
}

// Each side takes the larger of the two sizes, in whole cells and at least 1. With cell size 10,
// widths 25 and 41 need 3 and 5 cells, so width is 5.
void CLabelPlacementGrid::setBlockSize(const vxBasePoint3d& sizeA, const vxBasePoint3d& sizeB,
                                       LabelCellBlock& block) const {
  // A block never needs to be larger than a few times the grid: beyond that
  // it covers the same cells.
  const double cap = 4.0 * (std::max(m_columns, m_rows) + 2 * kSearchWidth + 2);
  const auto ceilCells = [this](double extent) {
    const double n = m_cellSize > 0.0 ? std::ceil(extent / m_cellSize) : 0.0;
    return n > 0.0 ? n : 0.0;  // what is not a number counts as nothing
  };
  const auto cells = [&](double a, double b) {
    const double n = std::max(ceilCells(a), ceilCells(b));
    // The cap is applied before the cast, so an infinite extent becomes the cap.
    return n < 2.0 ? 1 : static_cast<int>(std::min(n, cap));
  };
  block.width = cells(sizeA.x, sizeB.x);
  block.height = cells(sizeA.y, sizeB.y);
}

// Places the block without testing whether it is free, and leaves side untouched. Near an edge the
// column or row can be negative: cell 0 with width 4 gives -2.
void CLabelPlacementGrid::blockAroundPoint(const vxBasePoint3d& sizeA, const vxBasePoint3d& sizeB,
                                           const vxBasePoint3d& point, LabelCellBlock& block) const {
  setBlockSize(sizeA, sizeB, block);
  int column = 0, row = 0;
  pointToCell(point, column, row);
  block.column = column - Half(block.width);
  block.row = row - Half(block.height);
}

// Tries cells outwards from the middle of the segment, first on the middle's own row or column and
// then on lines shifted to both sides. The first free block wins, and block.side is set from the
// try that found it.
bool CLabelPlacementGrid::findFreeBlockFromMiddle(const vxBasePoint3d& sizeA, const vxBasePoint3d& sizeB,
                                                  const LINESEG& segment, LabelCellBlock& block) const {
  setBlockSize(sizeA, sizeB, block);
  if (isEmpty() || !IsFinite(segment.start) || !IsFinite(segment.end)) return false;
  // Samples finer than a quarter cell along the whole grid add nothing.
  const double maxSamples = 4.0 * (static_cast<double>(m_columns) + m_rows) + 3.0;
  const double cellsAlong = std::min(std::ceil(segment.length() / m_cellSize), maxSamples);
  // The sample count is forced odd and is at least 3. Length 42 with cell size 10 gives 5, then 6,
  // then u = 7 and mid = 3.
  int u = std::max(static_cast<int>(cellsAlong) + 1, 2);
  if (u % 2 == 0) ++u;
  const int mid = (u - 1) / 2;
  int cm = 0, rm = 0;
  pointToCell(segment.pointAt(0.5), cm, rm);
  std::vector<int> ca(mid + 1), ra(mid + 1), cb(mid + 1), rb(mid + 1);
  // The a cells run towards start and the b cells towards end, computed once since every shift s
  // reuses them. For u = 5 and mid = 2, a takes t = 0.6, 0.4, 0.2 and b takes 0.6, 0.8, 1.0.
  for (int k = 0; k <= mid; ++k) {
    pointToCell(segment.pointAt(static_cast<double>(mid + 1 - k) / u), ca[k], ra[k]);
    pointToCell(segment.pointAt(static_cast<double>(mid + 1 + k) / u), cb[k], rb[k]);
  }
  const bool steep = segment.isSteep();
  // The shift s is the outer loop, so the whole length is tried at one distance before moving a
  // cell farther away.
  for (int s = 0; s < kSearchWidth; ++s) {
    for (int k = 0; k <= mid; ++k) {
      struct Try {
        int row, column, mode, side;
      };
      // A steep segment takes rows from the samples and the column from the middle, a flat one the
      // reverse. On a steep segment side follows the sign of the shift; on a flat one it follows
      // the direction along the segment. The order decides which block wins when several are free.
      const Try order[4] = {
          steep ? Try{rb[k], cm + s, 1, 1} : Try{rm + s, cb[k], 1, 1},
          steep ? Try{rb[k], cm - s, 1, 0} : Try{rm - s, cb[k], 1, 1},
          steep ? Try{ra[k], cm + s, 2, 1} : Try{rm + s, ca[k], 2, 0},
          steep ? Try{ra[k], cm - s, 2, 0} : Try{rm - s, ca[k], 2, 0},
      };
      for (const Try& t : order)
        if (isBlockFree(t.row, t.column, t.mode, block)) {
          block.side = t.side;
          return true;
        }
    }
  }
  return false;
}

// Tries blocks just past the two ends. i moves away from the segment and k to either side, and k
// is the inner loop, so sideways shifts at one distance are used up before moving farther out.
bool CLabelPlacementGrid::findFreeBlockFromEnds(const vxBasePoint3d& sizeA, const vxBasePoint3d& sizeB,
                                                const LINESEG& segment, LabelCellBlock& block) const {
  setBlockSize(sizeA, sizeB, block);
  if (isEmpty() || !IsFinite(segment.start) || !IsFinite(segment.end)) return false;
  struct Try {
    int row, column, mode, side;
  };
  const bool steep = segment.isSteep();
  int c1 = 0, r1 = 0, c2 = 0, r2 = 0;  // flat: left and right end; steep: top and bottom end
  if (!steep) {
    const bool startLeft = segment.start.x < segment.end.x;
    pointToCell(startLeft ? segment.start : segment.end, c1, r1);
    pointToCell(segment.start.x > segment.end.x ? segment.start : segment.end, c2, r2);
  } else {
    pointToCell(segment.start.y > segment.end.y ? segment.start : segment.end, c1, r1);
    pointToCell(segment.start.y < segment.end.y ? segment.start : segment.end, c2, r2);
  }
  for (int i = 0; i < kSearchWidth; ++i) {
    for (int k = 0; k < kSearchWidth; ++k) {
      // Blocks that start at their anchor column get side 1, and blocks that end before it get
      // side 0. A flat segment tries its right end first, a steep one its top end.
      const Try order[4] = {
          steep ? Try{r1 + i, c1 + k, 1, 1} : Try{r2 + k, c2 + i, 1, 1},
          steep ? Try{r1 + i, c1 - k, 2, 0} : Try{r2 - k, c2 + i, 1, 1},
          steep ? Try{r2 - i, c2 + k, 1, 1} : Try{r1 + k, c1 - i, 2, 0},
          steep ? Try{r2 - i, c2 - k, 2, 0} : Try{r1 - k, c1 - i, 2, 0},
      };
      for (const Try& t : order)
        if (isBlockFree(t.row, t.column, t.mode, block)) {
          block.side = t.side;
          return true;
        }
    }
  }
  return false;
}

// Returns the last cell of the taken run that starts at from and heads towards to, or to itself if
// the run reaches it. The cell at from is assumed taken, and both ends must lie inside the grid.
// With 3 to 7 taken, from 3 to 20 gives 7, and from 7 to 0 gives 3.
long long CLabelPlacementGrid::takenRunEnd(int line, int from, int to, bool alongRow) const {
  const int dir = to >= from ? 1 : -1;
  if (!alongRow) {
    int u = from;
    while (u != to && getCell(line, u + dir) != kFree) u += dir;
    return u;
  }
  // Along a row: whole tiles at a time, free bytes found by memchr.
  const size_t rowTiles = static_cast<size_t>(line >> kTileShift) * m_tileColumns;
  const int inTile = (line & (kTileSize - 1)) << kTileShift;
  int u = from;
  while (u != to) {
    const int next = u + dir;
    // The farthest cell that can be examined without leaving this tile or passing to.
    const int tileEdge = dir > 0 ? std::min(to, next | (kTileSize - 1)) : std::max(to, next & ~(kTileSize - 1));
    const auto& tile = m_tiles[rowTiles + (next >> kTileShift)];
    if (!tile) {
      if (m_fill == kFree) return u;
      u = tileEdge;
      continue;
    }
    const unsigned char* rowStart = tile.get() + inTile;
    // Both searches scan upwards-addressed bytes from a, so a is the lower end whichever way the
    // run goes. memchr finds the first free byte and memrchr the last, which is the one nearest to
    // u in each direction.
    const int a = std::min(next, tileEdge) & (kTileSize - 1), n = std::abs(tileEdge - next) + 1;
    const void* hit = dir > 0 ? std::memchr(rowStart + a, kFree, n) : memrchr(rowStart + a, kFree, n);
    if (hit) {
      const int at = (next & ~(kTileSize - 1)) + static_cast<int>(static_cast<const unsigned char*>(hit) - rowStart);
      return at - dir;
    }
    u = tileEdge;
  }
  return u;
}

// Tests a block centred at (u, v). If it is not free, the result is a later centre along dir such
// that no centre skipped on the way can be free. That centre is a lower bound and not itself known
// to be free, so the caller probes again.
long long CLabelPlacementGrid::probeRay(long long u, long long v, int dir, bool alongRow, long long limit,
                                        const LabelCellBlock& block, bool& isFree) const {
  // Cells named by (u, v): u along the ray, v across it.
  const auto cellAt = [&](long long a, long long b) {
    return alongRow ? getCell(static_cast<int>(a), static_cast<int>(b))
                    : getCell(static_cast<int>(b), static_cast<int>(a));
  };
  const int uCount = alongRow ? m_columns : m_rows, vCount = alongRow ? m_rows : m_columns;
  const int lenU = alongRow ? block.width : block.height, lenV = alongRow ? block.height : block.width;
  isFree = false;
  // The centre cell: the next centre lies past the run of taken cells it starts.
  if (u >= 0 && u < uCount && v >= 0 && v < vCount && cellAt(u, v) != kFree) {
    const int lim = static_cast<int>(std::clamp<long long>(limit, 0, uCount - 1));
    // The run is followed when limit lies ahead of u; otherwise the step is a single cell. With
    // dir 1 and cells 5 to 8 taken, u = 5 gives 9.
    const long long end =
        (dir > 0 ? lim > u : lim < u) ? takenRunEnd(static_cast<int>(v), static_cast<int>(u), lim, alongRow) : u;
    return end + dir;
  }
  const long long a0 = u - Half(lenU), a1 = a0 + lenU - 1;  // block along the ray
  const long long b0 = v - Half(lenV), b1 = b0 + lenV - 1;  // and across it
  const long long ca0 = std::max<long long>(a0, 0), ca1 = std::min<long long>(a1, uCount - 1);
  const long long cb0 = std::max<long long>(b0, 0), cb1 = std::min<long long>(b1, vCount - 1);
  if (ca0 <= ca1) {
    for (long long b = cb0; b <= cb1; ++b) {
      // The taken cell of the line farthest along the ray, then the run it starts.
      long long x = dir > 0 ? ca1 : ca0;
      for (; dir > 0 ? x >= ca0 : x <= ca1; x -= dir)
        if (cellAt(x, b) != kFree) break;
      if (dir > 0 ? x < ca0 : x > ca1) continue;
      // The block's leading edge when its centre stands at limit. A run need not be followed
      // beyond it, and the clamp keeps it inside the grid as takenRunEnd requires.
      const long long runLimit = std::clamp<long long>(limit + (dir > 0 ? a1 - u : a0 - u), 0, uCount - 1);
      long long end = x;
      // A cell short of the leading edge has a free neighbour ahead, so the run ends there. At the
      // edge it may continue outside the block: for length 4, u = 10 covers 8 to 11, and cells 9
      // to 14 taken give 14 + 1 + 2 = 17, whose block covers 15 to 18.
      if ((dir > 0 ? x == ca1 : x == ca0) && (dir > 0 ? runLimit > x : runLimit < x))
        end = takenRunEnd(static_cast<int>(b), static_cast<int>(x), static_cast<int>(runLimit), alongRow);
      // The block must start past the run (dir 1) or end before it (dir −1).
      return dir > 0 ? end + 1 + (u - a0) : end - 1 - (a1 - u);
    }
  }
  if (const Span* t = alongRow ? beyondOverlap(a0, a1, b0, b1) : beyondOverlap(b0, b1, a0, a1)) {
    // beyondOverlap works in columns and rows, so the bounds are swapped for a ray along a column
    // and the span's ends are picked to match.
    const long long t0 = alongRow ? t->c0 : t->r0, t1 = alongRow ? t->c1 : t->r1;
    return dir > 0 ? t1 + 1 + (u - a0) : t0 - 1 - (a1 - u);
  }
  isFree = true;
  return u;
}

// Searches square rings of growing distance d around the point's cell, and returns false once ring
// last has been tried.
bool CLabelPlacementGrid::findFreeBlockAround(const vxBasePoint3d& sizeA, const vxBasePoint3d& sizeB,
                                              const vxBasePoint3d& point, LabelCellBlock& block) const {
  setBlockSize(sizeA, sizeB, block);
  if (isEmpty() || !IsFinite(point)) return false;
  int cm = 0, rm = 0;
  pointToCell(point, cm, rm);
  const int w = block.width, h = block.height;
  // Past this ring every block lies beyond the grid and the rectangles taken there.
  long long last = std::max(m_columns, m_rows) + 2LL * (w + h);
  if (!m_beyond.empty())
    last = std::max({last, std::llabs(m_beyondExtent.c0 - cm), std::llabs(m_beyondExtent.c1 - cm),
                     std::llabs(m_beyondExtent.r0 - rm), std::llabs(m_beyondExtent.r1 - rm)});
  last += w + h;
  // Past kSearchWidth, rings and cells are spaced half the shorter side apart: a 6 by 4 block
  // moves in steps of 2.
  const int stride = std::max(1, std::min(w, h) / 2);
  // Half the int range leaves room to add block sizes to a cell number without overflow.
  const auto inRange = [](long long x) { return x >= INT32_MIN / 2 && x <= INT32_MAX / 2; };
  // probeRay does not write to the block, so isBlockFree runs once more to store its column and
  // row.
  const auto take = [&](long long dc, long long dr) {
    isBlockFree(static_cast<int>(rm + dr), static_cast<int>(cm + dc), 0, block);
    block.side = dc >= 0 ? 1 : 0;
    return true;
  };
  if (inRange(cm) && inRange(rm) && isBlockFree(rm, cm, 0, block)) return take(0, 0);
  // Each ring tries the cells t = 0, step, 2 step … ≤ d of eight rays in turn (straight across,
  // then towards the corners) and takes the first free one by t, then by ray. Each ray is swept
  // alone, jumping past the runs of taken cells its checks meet; the first free t of every ray
  // gives the same block as trying them one by one.
  for (long long d = 1; d <= last; d += d < kSearchWidth ? 1 : stride) {
    const long long step = d < kSearchWidth ? 1 : stride;
    const long long kLast = d / step;
    // bestK = kLast + 1 means nothing found yet. Later rays look just below bestK, so on equal k
    // the earlier ray keeps its place and the order of kRays settles ties.
    long long bestK = kLast + 1, bestDc = 0, bestDr = 0;
    static constexpr int kRays[8][3] = {{1, 1, 1}, {-1, 1, 1}, {1, -1, 1}, {-1, -1, 1},
                                        {1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0}};
    for (const auto& ray : kRays) {
      // ray: sign of t, sign of d, 1 when t runs along a row (d fixes the row).
      const bool alongRow = ray[2] == 1;
      const long long across = (alongRow ? rm : cm) + ray[1] * d;
      const long long origin = alongRow ? cm : rm;
      const int dir = ray[0];
      if (!inRange(across)) continue;
      for (long long k = 0; k < bestK;) {
        const long long u = origin + dir * k * step;
        if (!inRange(u)) break;
        // Centres at or past bestK cannot win any more, so runs are not followed farther than
        // bestK - 1 needs.
        const long long limit = origin + dir * (bestK - 1) * step;
        bool isFree = false;
        const long long next = probeRay(u, across, dir, alongRow, limit, block, isFree);
        if (isFree) {
          bestK = k;
          bestDc = alongRow ? dir * k * step : ray[1] * d;
          bestDr = alongRow ? ray[1] * d : dir * k * step;
          break;
        }
        // The first k whose centre reaches next.
        const long long need = dir > 0 ? next - origin : origin - next;
        // Rounds up to a whole step: need 10 with step 4 gives k = 3, at distance 12. Taking at
        // least k + 1 ensures the loop advances.
        k = std::max(k + 1, need <= 0 ? 0 : (need + step - 1) / step);
      }
    }
    if (bestK <= kLast) return take(bestDc, bestDr);
  }
  return false;
}

// An estimate: each bucket is counted as its key, a vector header and two pointers, and its list
// by entries stored instead of capacity.
size_t CLabelPlacementGrid::memoryUsed() const {
  return m_tiles.capacity() * sizeof(m_tiles[0]) + m_allocatedTiles * kTileSize * kTileSize +
         m_beyond.capacity() * sizeof(Span) + m_beyondLarge.capacity() * sizeof(uint32_t) +
         m_beyondBuckets.size() * (sizeof(unsigned long long) + sizeof(std::vector<uint32_t>) + 2 * sizeof(void*)) +
         m_beyondIndexed * sizeof(uint32_t);
}
