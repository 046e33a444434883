// The label placement grid: cells of points, block tests and the searches
// beside flat and steep segments, worked by hand on a 20 × 20 grid of unit
// cells.
#include <cmath>
#include <algorithm>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "netframework/LabelPlacementGrid.h"

namespace {

struct Rect {
  int c0, c1, r0, r1;
  unsigned char value;
};

// Cells outside the grid count as free and the searches reach 34 cells and
// more beyond a segment, so the search tests work on a grid of 100 × 100
// unit cells whose cell (40, 40) lies at the drawing's origin; cells below
// are counted from the origin (cell (0, 0) is grid cell (40, 40)).
constexpr int kOff = 40;

// The grid at the fill value but for the rectangles.
void MakeGrid(CLabelPlacementGrid& grid, unsigned char fill, const std::vector<Rect>& marks) {
  ASSERT_TRUE(grid.init(100, 100, fill, 1.0, vxBasePoint3d(-kOff, -kOff, 0)));
  for (const Rect& m : marks) ASSERT_TRUE(grid.fillBlock(m.c0 + kOff, m.c1 + kOff, m.r0 + kOff, m.r1 + kOff, m.value));
}

const LINESEG kFlat(vxBasePoint3d(5, 10, 0), vxBasePoint3d(9, 10, 0));
const LINESEG kSteep(vxBasePoint3d(10, 5, 0), vxBasePoint3d(10, 9, 0));
const vxBasePoint3d kWide(2.0, 1.0, 0.0), kWide2(1.5, 0.4, 0.0);  // block 2 × 1
const vxBasePoint3d kTall(1.0, 2.0, 0.0), kTall2(0.3, 1.2, 0.0);  // block 1 × 2

TEST(LabelPlacementGrid, PointsMapToTheNearestCellAndClampOutside) {
  CLabelPlacementGrid grid;
  ASSERT_TRUE(grid.init(20, 10, 1, 2.0, vxBasePoint3d(100, 200, 0)));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double x, y;
    int column, row;
    bool inside;
  } cases[] = {
      {100, 200, 0, 0, true},  {109, 200.98, 5, 0, true},  // 4.5 rounds up, 0.49 down
      {94, 210, 0, 5, false},  {200, 300, 19, 9, false},   // left of the grid; beyond both ends
      {nan, 210, 0, 5, false}, {110, std::numeric_limits<double>::infinity(), 5, 9, false},
  };
  for (const Case& c : cases) {
    int column = -7, row = -7;
    EXPECT_EQ(grid.pointToCell(vxBasePoint3d(c.x, c.y, 0), column, row), c.inside) << c.x << " " << c.y;
    EXPECT_EQ(column, c.column) << c.x;
    EXPECT_EQ(row, c.row) << c.y;
  }
  LabelCellBlock block;
  block.column = 3;
  block.row = 4;
  block.width = 3;
  block.height = 2;
  const vxBasePoint3d centre = grid.blockCentre(block);
  EXPECT_DOUBLE_EQ(centre.x, 100 + (1.0 + 3) * 2.0);
  EXPECT_DOUBLE_EQ(centre.y, 200 + (0.5 + 4) * 2.0);
}

TEST(LabelPlacementGrid, BlockTestsByMode) {
  CLabelPlacementGrid grid;
  ASSERT_TRUE(grid.init(20, 20, 1, 1.0, vxBasePoint3d(0, 0, 0)));
  grid.fillBlock(8, 8, 5, 5, 0);
  grid.fillBlock(0, 0, 0, 19, 2);
  struct Case {
    int row, column, mode, width, height;
    bool free;
    int x0, y0;
  } cases[] = {
      {5, 5, 1, 3, 3, true, 5, 3},      // right of 5: 5..7, rows 3..5
      {5, 6, 1, 3, 3, false, 0, 0},     // 6..8 holds the taken cell (8, 5)
      {5, 8, 2, 3, 3, false, 0, 0},     // the column itself is taken
      {5, 11, 2, 2, 3, true, 9, 3},     // left of 11: 9..10
      {5, 10, 2, 2, 3, false, 0, 0},    // 8..9
      {5, 5, 0, 3, 3, true, 3, 3},      // centred: 3..5 (half of 3 is 2)
      {6, 9, 0, 4, 1, false, 0, 0},     // centred 4 wide: 7..10 in row 5 (half of 1 is 1)
      {5, 19, 1, 5, 3, true, 19, 3},    // reaches beyond the right edge
      {1, 3, 2, 5, 2, false, 0, 0},     // left of 3 reaches column 0, a placed label
      {-5, 30, 0, 3, 3, true, 28, -7},  // wholly outside: free
  };
  for (const Case& c : cases) {
    LabelCellBlock block;
    block.width = c.width;
    block.height = c.height;
    EXPECT_EQ(grid.isBlockFree(c.row, c.column, c.mode, block), c.free) << c.row << "/" << c.column << "/" << c.mode;
    if (c.free) {
      EXPECT_EQ(block.column, c.x0) << c.column;
      EXPECT_EQ(block.row, c.y0) << c.row;
    }
  }
}

// The flat segment (5,10)-(9,10): 5 samples, middle cell (7, 10); a 2 × 1
// block sits in the row below its anchor (half of 1 is 1).
TEST(LabelPlacementGrid, SearchFromTheMiddle) {
  struct Case {
    const char* what;
    const LINESEG* segment;
    bool tall;
    std::vector<Rect> taken;
    int column, row, side;
  } cases[] = {
      {"flat, free grid", &kFlat, false, {}, 7, 9, 1},
      {"flat, row 9 taken: one row up", &kFlat, false, {{0, 19, 9, 9, 0}}, 7, 10, 1},
      {"flat, right of the middle taken too: left", &kFlat, false, {{0, 19, 9, 9, 0}, {7, 19, 10, 10, 0}}, 5, 10, 0},
      {"steep, free grid", &kSteep, true, {}, 10, 6, 1},
      {"steep, the pipe's column taken", &kSteep, true, {{10, 10, 0, 19, 0}}, 11, 6, 1},
      {"steep, two columns taken: left side", &kSteep, true, {{10, 11, 0, 19, 0}}, 9, 6, 0},
  };
  for (const Case& c : cases) {
    CLabelPlacementGrid grid;
    MakeGrid(grid, 1, c.taken);
    LabelCellBlock block;
    ASSERT_TRUE(grid.findFreeBlockFromMiddle(c.tall ? kTall : kWide, c.tall ? kTall2 : kWide2, *c.segment, block))
        << c.what;
    EXPECT_EQ(block.column - kOff, c.column) << c.what;
    EXPECT_EQ(block.row - kOff, c.row) << c.what;
    EXPECT_EQ(block.side, c.side) << c.what;
    EXPECT_EQ(block.width, c.tall ? 1 : 2) << c.what;
    EXPECT_EQ(block.height, c.tall ? 2 : 1) << c.what;
  }
}

// Only a few cells are free; the search from the ends reaches them.
TEST(LabelPlacementGrid, SearchFromTheEnds) {
  struct Case {
    const char* what;
    const LINESEG* segment;
    bool tall;
    std::vector<Rect> freeCells;
    int column, row, side;
  } cases[] = {
      // right end (9, 10): i = 2, k = 2 anchors at (11, 12), block row 11
      {"flat, right of the right end", &kFlat, false, {{11, 12, 11, 11, 1}, {11, 11, 12, 12, 1}}, 11, 11, 1},
      // left end (5, 10): i = 1, k = 3 anchors at (4, 7), block left of it
      {"flat, left of the left end", &kFlat, false, {{4, 4, 7, 7, 1}, {2, 3, 6, 6, 1}}, 2, 6, 0},
      // bottom end (10, 5): i = 3, k = 2 anchors at (8, 2), block left of it, rows 1..2
      {"steep, below the bottom end", &kSteep, true, {{8, 8, 2, 2, 1}, {7, 7, 1, 2, 1}}, 7, 1, 0},
      // top end (10, 9): i = 1, k = 4 anchors at (14, 10), block from column 14, rows 9..10
      {"steep, above the top end", &kSteep, true, {{14, 14, 9, 10, 1}}, 14, 9, 1},
  };
  for (const Case& c : cases) {
    CLabelPlacementGrid grid;
    MakeGrid(grid, 0, c.freeCells);
    LabelCellBlock block;
    ASSERT_FALSE(grid.findFreeBlockFromMiddle(c.tall ? kTall : kWide, c.tall ? kTall2 : kWide2, *c.segment, block))
        << c.what;
    ASSERT_TRUE(grid.findFreeBlockFromEnds(c.tall ? kTall : kWide, c.tall ? kTall2 : kWide2, *c.segment, block))
        << c.what;
    EXPECT_EQ(block.column - kOff, c.column) << c.what;
    EXPECT_EQ(block.row - kOff, c.row) << c.what;
    EXPECT_EQ(block.side, c.side) << c.what;
  }
}

TEST(LabelPlacementGrid, FullGridFallsBackToTheMiddle) {
  CLabelPlacementGrid grid;
  MakeGrid(grid, 0, {});
  LabelCellBlock block;
  EXPECT_FALSE(grid.findFreeBlockFromMiddle(kWide, kWide2, kFlat, block));
  EXPECT_FALSE(grid.findFreeBlockFromEnds(kWide, kWide2, kFlat, block));
  grid.blockAroundPoint(kWide, kWide2, kFlat.pointAt(0.5), block);
  EXPECT_EQ(block.column - kOff, 7 - 1);  // middle (7, 10), half of 2 is 1
  EXPECT_EQ(block.row - kOff, 10 - 1);
  EXPECT_EQ(block.width, 2);
  EXPECT_EQ(block.height, 1);
  // A segment shorter than a cell and a zero-length one are searched too.
  MakeGrid(grid, 1, {});
  EXPECT_TRUE(
      grid.findFreeBlockFromMiddle(kWide, kWide2, LINESEG(vxBasePoint3d(3, 3, 0), vxBasePoint3d(3.2, 3, 0)), block));
  EXPECT_TRUE(
      grid.findFreeBlockFromEnds(kWide, kWide2, LINESEG(vxBasePoint3d(3, 3, 0), vxBasePoint3d(3, 3, 0)), block));
}

// Without room beside a section the block goes to the free cells nearest its middle, never onto a
// taken one. By hand, block 2 × 1 centred on its anchor (columns c − 1 … c, row r − 1, as half of 1
// rounds to 1): cells (0 … 9, 0 … 9) taken, middle (5, 5). Rings 1 to 4 end inside the taken
// cells; on ring 5 an anchor on row 10 puts the block on row 9 and one on column 10 puts it on
// column 9, until the corner (5, −5): anchor (10, 0), block (9 … 10, −1), right of the middle.
TEST(LabelPlacementGrid, NoRoomBesideTheSectionTakesTheNearestFreeBlock) {
  CLabelPlacementGrid grid;
  MakeGrid(grid, 1, {{0, 9, 0, 9, 0}});
  LabelCellBlock block;
  ASSERT_TRUE(grid.findFreeBlockAround(kWide, kWide2, vxBasePoint3d(5, 5, 0), block));
  EXPECT_EQ(block.column - kOff, 9);
  EXPECT_EQ(block.row - kOff, -1);
  EXPECT_EQ(block.width, 2);
  EXPECT_EQ(block.height, 1);
  EXPECT_EQ(block.side, 1);
  EXPECT_FALSE(grid.findFreeBlockAround(kWide, kWide2, vxBasePoint3d(std::nan(""), 5, 0), block));
}

// The search that skips taken runs must find the block the ring search finds trying every ring
// cell in turn (straight across first, then towards the corners). Crowded grids of 150 × 120 cells
// with taken rectangles of every size, some reaching past the edge (one of them far), a few labels placed on them
// one after another as the label run does, blocks wide, tall and square.
TEST(LabelPlacementGrid, NearestFreeBlockMatchesTryingEveryRingCell) {
  const auto oneByOne = [](const CLabelPlacementGrid& grid, int cm, int rm, LabelCellBlock block) {
    const int w = block.width, h = block.height, stride = std::max(1, std::min(w, h) / 2);
    const long long last = std::max(grid.getColumns(), grid.getRows()) + 3LL * (w + h) + 400;
    const auto at = [&](long long dc, long long dr) {
      if (!grid.isBlockFree(static_cast<int>(rm + dr), static_cast<int>(cm + dc), 0, block)) return false;
      block.side = dc >= 0 ? 1 : 0;
      return true;
    };
    if (at(0, 0)) return block;
    for (long long d = 1; d <= last; d += d < CLabelPlacementGrid::kSearchWidth ? 1 : stride) {
      const long long step = d < CLabelPlacementGrid::kSearchWidth ? 1 : stride;
      for (long long t = 0; t <= d; t += step)
        for (const auto& o : {std::pair{t, d}, {-t, d}, {t, -d}, {-t, -d}, {d, t}, {d, -t}, {-d, t}, {-d, -t}})
          if (at(o.first, o.second)) return block;
    }
    block.width = -1;
    return block;
  };
  std::mt19937 random(199);
  const vxBasePoint3d sizes[] = {{7, 2, 0}, {2, 9, 0}, {5, 5, 0}, {1, 1, 0}};
  for (int trial = 0; trial < 12; ++trial) {
    SCOPED_TRACE(trial);
    CLabelPlacementGrid grid;
    ASSERT_TRUE(grid.init(150, 120, trial % 3 == 0 ? 0 : 1, 1.0, vxBasePoint3d(0, 0, 0)));
    std::uniform_int_distribution<int> column(-10, 160), row(-10, 130), extent(0, 40);
    std::vector<Rect> taken;  // what was taken, to check the blocks past the edge without the grid
    const auto take = [&](const Rect& m) {
      if (m.value != 1) taken.push_back(m);
      return grid.fillBlock(m.c0, m.c1, m.r0, m.r1, m.value);
    };
    for (int i = 0, n = 40 + 30 * trial; i < n; ++i) {
      const int c = column(random), r = row(random);
      const int c1 = c + extent(random), r1 = r + extent(random) / 4;
      ASSERT_TRUE(take({c, c1, r, r1, static_cast<unsigned char>(i % 7 == 0 ? 1 : 0)}));
    }
    if (trial % 4 == 1) {  // a wide rectangle past the edge
      ASSERT_TRUE(take({-700, -1, -700, 60, 0}));
    }
    const vxBasePoint3d& size = sizes[trial % 4];
    for (int label = 0; label < 6; ++label) {
      // The first label of those trials beside it, at the left edge.
      const vxBasePoint3d point =
          trial % 4 == 1 && label == 0 ? vxBasePoint3d(1, 30, 0) : vxBasePoint3d(column(random), row(random), 0);
      LabelCellBlock found;
      ASSERT_TRUE(grid.findFreeBlockAround(size, size, point, found));
      int cm = 0, rm = 0;
      grid.pointToCell(point, cm, rm);
      const LabelCellBlock expected = oneByOne(grid, cm, rm, found);
      EXPECT_EQ(found.column, expected.column);
      EXPECT_EQ(found.row, expected.row);
      EXPECT_EQ(found.side, expected.side);
      // Free: its cells inside the grid, and no rectangle taken past the edge under it.
      const Rect block{found.column, found.column + found.width - 1, found.row, found.row + found.height - 1, 2};
      for (int r = block.r0; r <= block.r1; ++r)
        for (int c = block.c0; c <= block.c1; ++c)
          if (grid.isInside(c, r)) {
            ASSERT_EQ(grid.getCell(c, r), 1) << c << ", " << r;
          }
      for (const Rect& m : taken) {
        const int c0 = std::max(m.c0, block.c0), c1 = std::min(m.c1, block.c1);
        const int r0 = std::max(m.r0, block.r0), r1 = std::min(m.r1, block.r1);
        if (c0 <= c1 && r0 <= r1) {
          ASSERT_TRUE(c0 >= 0 && r0 >= 0 && c1 < grid.getColumns() && r1 < grid.getRows())
              << block.c0 << ", " << block.r0;
        }
      }
      ASSERT_TRUE(take({block.c0 - 1, block.c1 + 1, block.r0 - 1, block.r1 + 1, 2}));
    }
  }
}

// A grid with no free cell (10 × 10 unit cells, all taken): the same block and middle go past the
// grid's edge as above, anchor (10, 0) and block (9 … 10, −1). Once taken, that block is not free
// although its cells lie outside the grid: ring 5 has no other free block (the anchors (0, ·) lie
// inside, the blocks of (10, ·) and (·, 10) reach column or row 9), so the next label goes to ring
// 6 straight up, anchor (5, 11), block (4 … 5, 10); before, both stood on the same cells outside.
TEST(LabelPlacementGrid, BlocksTakenPastTheEdgeStayTaken) {
  CLabelPlacementGrid grid;
  ASSERT_TRUE(grid.init(10, 10, 0, 1.0, vxBasePoint3d(0, 0, 0)));
  LabelCellBlock block;
  ASSERT_TRUE(grid.findFreeBlockAround(kWide, kWide2, vxBasePoint3d(5, 5, 0), block));
  EXPECT_EQ(block.column, 9);
  EXPECT_EQ(block.row, -1);
  ASSERT_TRUE(grid.fillBlock(block.column, block.column + block.width - 1, block.row, block.row + block.height - 1, 2));
  LabelCellBlock taken = block;
  EXPECT_FALSE(grid.isBlockFree(0, 10, 0, taken));
  ASSERT_TRUE(grid.findFreeBlockAround(kWide, kWide2, vxBasePoint3d(5, 5, 0), block));
  EXPECT_EQ(block.column, 4);
  EXPECT_EQ(block.row, 10);
  // A new grid forgets them.
  ASSERT_TRUE(grid.init(10, 10, 0, 1.0, vxBasePoint3d(0, 0, 0)));
  EXPECT_TRUE(grid.isBlockFree(0, 10, 0, taken));
}

TEST(LabelPlacementGrid, DegenerateGridsAndInputsReadNoCellOutside) {
  CLabelPlacementGrid grid;
  const vxBasePoint3d origin(0, 0, 0);
  EXPECT_FALSE(grid.init(0, 10, 1, 1.0, origin));
  EXPECT_FALSE(grid.init(10, -1, 1, 1.0, origin));
  EXPECT_FALSE(grid.init(10, 10, 1, 0.0, origin));
  EXPECT_FALSE(grid.init(10, 10, 1, std::numeric_limits<double>::infinity(), origin));
  EXPECT_FALSE(grid.init(2000000000, 2000000000, 1, 1.0, origin));  // too large: stays empty
  EXPECT_TRUE(grid.isEmpty());
  LabelCellBlock block;
  EXPECT_TRUE(grid.fillBlock(0, 5, 0, 5, 0));
  EXPECT_FALSE(grid.findFreeBlockFromMiddle(kWide, kWide2, kFlat, block));
  EXPECT_FALSE(grid.findFreeBlockFromEnds(kWide, kWide2, kFlat, block));
  int column = 5, row = 5;
  EXPECT_FALSE(grid.pointToCell(vxBasePoint3d(3, 3, 0), column, row));
  EXPECT_EQ(column, 0);
  EXPECT_EQ(row, 0);
  grid.blockAroundPoint(kWide, kWide2, vxBasePoint3d(3, 3, 0), block);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  ASSERT_TRUE(grid.init(20, 20, 1, 1.0, origin));
  EXPECT_FALSE(grid.findFreeBlockFromMiddle(kWide, kWide2, LINESEG(vxBasePoint3d(nan, 0, 0), kFlat.end), block));
  EXPECT_TRUE(grid.findFreeBlockFromEnds(kWide, kWide2, LINESEG(kFlat.start, vxBasePoint3d(1e308, 0, 0)), block));
  EXPECT_EQ(block.column, 19);  // the far end clamps into the last column
  // Label sizes that are not numbers or far larger than the grid.
  EXPECT_TRUE(grid.findFreeBlockFromMiddle(vxBasePoint3d(nan, nan, 0), kWide2, kFlat, block));
  EXPECT_EQ(block.width, 2);
  EXPECT_TRUE(grid.findFreeBlockFromMiddle(vxBasePoint3d(1e300, 1e300, 0), kWide2, kFlat, block));
  // A segment far longer than the grid.
  EXPECT_TRUE(grid.findFreeBlockFromMiddle(kWide, kWide2,
                                           LINESEG(vxBasePoint3d(-1e12, 3, 0), vxBasePoint3d(1e12, 3, 0)), block));
}

// A 2 km site in millimetres in cells of 50: 40,000 × 40,000 cells.
TEST(LabelPlacementGrid, LargeGridKeepsItsMemoryBounded) {
  CLabelPlacementGrid grid;
  ASSERT_TRUE(grid.init(40000, 40000, 1, 50.0, vxBasePoint3d(0, 0, 0)));
  EXPECT_LT(grid.memoryUsed(), size_t(8) << 20);
  // A pipe along y = 1,000,000 from x 100,000 to 1,900,000, its cells taken.
  const LINESEG pipe(vxBasePoint3d(100000, 1000000, 0), vxBasePoint3d(1900000, 1000000, 0));
  ASSERT_TRUE(grid.fillBlock(2000, 38000, 20000, 20000, 0));
  EXPECT_LT(grid.memoryUsed(), size_t(16) << 20);
  LabelCellBlock block;
  ASSERT_TRUE(grid.findFreeBlockFromMiddle(vxBasePoint3d(500, 100, 0), vxBasePoint3d(400, 100, 0), pipe, block));
  // Row 20000 is the pipe's; one row up the block of height 2 still reaches
  // it, one row down (anchor row 19999) it takes rows 19998 and 19999.
  EXPECT_EQ(block.column, 20000);  // middle x 1,000,000
  EXPECT_EQ(block.row, 19998);
  EXPECT_EQ(block.side, 1);
  EXPECT_EQ(block.width, 10);
  EXPECT_EQ(block.height, 2);
  EXPECT_EQ(grid.getCell(39999, 39999), 1);
  EXPECT_EQ(grid.getCell(20000, 20000), 0);
}

}  // namespace
