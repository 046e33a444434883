// The occupancy grid of automatic labels: byte cells over the drawing, 1 for
// free room, and the searches for a free block beside a straight segment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <corebase/vxBaseGeometry.h>

// A straight segment of a section, start point first.
struct LINESEG {
  vxBasePoint3d start;
  vxBasePoint3d end;

  LINESEG() = default;
  LINESEG(const vxBasePoint3d& s, const vxBasePoint3d& e) : start(s), end(e) {}

  // start + (end - start) · t
  vxBasePoint3d pointAt(double t) const;
  // More vertical than horizontal.
  bool isSteep() const;
  double length() const;
  // The drainage module's tests (defined there): 0 vertical, 1 horizontal, 2 oblique, the height
  // along Z; whether a point lies within the tolerance of the segment's line (with `bounded`, of
  // the segment between its ends).
  int32_t classifyDirection() const;
  bool isPointOnSegment(const vxBasePoint3d& point, double tolerance, bool bounded) const;
};

// A block of cells: lower left cell, size in cells and the label side
// (1 the right label, 0 the left one).
struct LabelCellBlock {
  int column = 0;
  int row = 0;
  int width = 0;
  int height = 0;
  int side = 0;
};

// Cells are kept in square tiles that are allocated when a cell in them is
// first set to a value other than the fill value, so a grid over a large site
// costs memory only where the drawing has objects.
class CLabelPlacementGrid {
 public:
  static constexpr unsigned char kFree = 1;
  static constexpr int kSearchWidth = 34;  // cells across a segment

  CLabelPlacementGrid() = default;
  CLabelPlacementGrid(const CLabelPlacementGrid&) = delete;
  CLabelPlacementGrid& operator=(const CLabelPlacementGrid&) = delete;

  void reset();
  // Resets, then sizes the grid with every cell at the fill value; false when
  // columns or rows are 0 or less, the cell size is not positive and finite,
  // or the grid cannot be allocated (the grid stays empty).
  bool init(int columns, int rows, unsigned char fill, double cellSize, const vxBasePoint3d& origin);

  bool isEmpty() const { return m_columns == 0 || m_rows == 0; }
  int getColumns() const { return m_columns; }
  int getRows() const { return m_rows; }
  double getCellSize() const { return m_cellSize; }
  const vxBasePoint3d& getOrigin() const { return m_origin; }

  bool isInside(int column, int row) const { return column >= 0 && column < m_columns && row >= 0 && row < m_rows; }
  // The cell's value; the fill value outside the grid is never asked for.
  unsigned char getCell(int column, int row) const;
  // The nearest cell of a point; false, with the cell clamped into the grid,
  // when the point lies outside (or is not finite).
  bool pointToCell(const vxBasePoint3d& point, int& column, int& row) const;
  // Sets the cells of the rectangle (both ends included); cells outside the
  // grid are skipped, but a taken rectangle reaching past the edge is kept
  // whole, so blocks beyond the grid are not free where it lies. False when
  // a tile cannot be allocated.
  bool fillBlock(int firstColumn, int lastColumn, int firstRow, int lastRow, unsigned char value);
  vxBasePoint3d blockCentre(const LabelCellBlock& block) const;

  // Mode 1: block to the right of the column, 2: to its left, else centred.
  bool isBlockFree(int row, int column, int mode, LabelCellBlock& block) const;
  void blockAroundPoint(const vxBasePoint3d& sizeA, const vxBasePoint3d& sizeB, const vxBasePoint3d& point,
                        LabelCellBlock& block) const;
  bool findFreeBlockFromMiddle(const vxBasePoint3d& sizeA, const vxBasePoint3d& sizeB, const LINESEG& segment,
                               LabelCellBlock& block) const;
  bool findFreeBlockFromEnds(const vxBasePoint3d& sizeA, const vxBasePoint3d& sizeB, const LINESEG& segment,
                             LabelCellBlock& block) const;
  // The free block nearest the point, centred on cells in rings stepping off it (one cell at a time
  // for the search width, then half the block's smaller side), past the grid's edge when the grid
  // has no room; side 1 when its centre lies right of the point. False only for an empty grid or a
  // point that is not finite.
  bool findFreeBlockAround(const vxBasePoint3d& sizeA, const vxBasePoint3d& sizeB, const vxBasePoint3d& point,
                           LabelCellBlock& block) const;

  // Bytes held by the cells and the tile index.
  size_t memoryUsed() const;

 private:
  static constexpr int kTileShift = 6;  // 64 × 64 cells per tile
  static constexpr int kTileSize = 1 << kTileShift;

  void setBlockSize(const vxBasePoint3d& sizeA, const vxBasePoint3d& sizeB, LabelCellBlock& block) const;
  // True when cells [c0, c1] of the row are free (the row lies inside).
  bool rowSpanFree(int row, int c0, int c1) const;
  // From the taken cell `from` of a row (alongRow) or column `line`, the last cell towards `to`
  // (inside the grid) of the run of taken cells it starts.
  long long takenRunEnd(int line, int from, int to, bool alongRow) const;
  // One check of a ring's ray at centre (u along the ray, v across it) moving by dir: isFree, or
  // the nearest centre along the ray that can still be free; runs are followed as far as limit.
  long long probeRay(long long u, long long v, int dir, bool alongRow, long long limit, const LabelCellBlock& block,
                     bool& isFree) const;
  unsigned char* tileFor(int column, int row);

  int m_columns = 0;
  int m_rows = 0;
  int m_tileColumns = 0;
  unsigned char m_fill = 0;
  double m_cellSize = 0.0;
  vxBasePoint3d m_origin;
  std::vector<std::unique_ptr<unsigned char[]>> m_tiles;
  size_t m_allocatedTiles = 0;
  // Taken rectangles (first and last column, first and last row) that reach past the grid's edge.
  struct Span {
    long long c0, c1, r0, r1;
  };
  std::vector<Span> m_beyond;
  // The spans by square buckets of cells they touch; those touching very many kept apart.
  static constexpr int kBucketShift = 6;
  static constexpr long long kMaxBucketsPerSpan = 64;
  static unsigned long long BucketKey(long long bc, long long br) {
    return (static_cast<unsigned long long>(bc) << 32) ^ (static_cast<unsigned long long>(br) & 0xffffffffULL);
  }
  std::unordered_map<unsigned long long, std::vector<uint32_t>> m_beyondBuckets;
  std::vector<uint32_t> m_beyondLarge;
  size_t m_beyondIndexed = 0;
  Span m_beyondExtent{0, 0, 0, 0};  // of all spans
  void addBeyond(const Span& span);
  // A span overlapping the rectangle (ends included), or null.
  const Span* beyondOverlap(long long c0, long long c1, long long r0, long long r1) const;
};
