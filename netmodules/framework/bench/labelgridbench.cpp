// Speed of the label searches: searches in the labelling engine's order
// (from the middle, from the ends, the nearest free block around the middle)
// along segments of 1 to 200 cells on a grid 30 % occupied by rectangles,
// each label kept one cell clear as the label run keeps it; run by hand.
//   labelgridbench [searches] [cells]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "netframework/LabelPlacementGrid.h"

int main(int argc, char** argv) {
  const int searches = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int cells = argc > 2 ? std::atoi(argv[2]) : 4000;
  const double size = 50.0;
  CLabelPlacementGrid grid;
  if (!grid.init(cells, cells, 1, size, vxBasePoint3d(0, 0, 0))) {
    std::fprintf(stderr, "grid of %d x %d cells cannot be allocated\n", cells, cells);
    return 1;
  }
  // Rectangles of 1 to 40 cells until 30 % of the cells are taken.
  std::mt19937 random(1988);
  std::uniform_int_distribution<int> at(0, cells - 1), extent(1, 40);
  const double target = 0.3 * cells * static_cast<double>(cells);
  double taken = 0.0;
  while (taken < target) {
    const int c = at(random), r = at(random), w = extent(random), h = extent(random);
    for (int y = r; y < r + h && y < cells; ++y)
      for (int x = c; x < c + w && x < cells; ++x)
        if (grid.getCell(x, y) == 1) taken += 1.0;
    grid.fillBlock(c, c + w - 1, r, r + h - 1, 0);
  }
  std::uniform_real_distribution<double> angle(0.0, 6.283185307179586);
  std::uniform_int_distribution<int> length(1, 200);
  const vxBasePoint3d labelA(6 * size, 2 * size, 0), labelB(4 * size, 2 * size, 0);
  int fromMiddle = 0, fromEnds = 0, around = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < searches; ++i) {
    const double n = length(random) * size, a = angle(random);
    const vxBasePoint3d s(at(random) * size, at(random) * size, 0);
    const LINESEG seg(s, vxBasePoint3d(s.x + n * std::cos(a), s.y + n * std::sin(a), 0));
    LabelCellBlock block;
    if (grid.findFreeBlockFromMiddle(labelA, labelB, seg, block))
      ++fromMiddle;
    else if (grid.findFreeBlockFromEnds(labelA, labelB, seg, block))
      ++fromEnds;
    else if (grid.findFreeBlockAround(labelA, labelB, seg.pointAt(0.5), block))
      ++around;
    else
      grid.blockAroundPoint(labelA, labelB, seg.pointAt(0.5), block);
    grid.fillBlock(block.column - 1, block.column + block.width, block.row - 1, block.row + block.height, 2);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("%d searches on %d x %d cells (%.1f %% taken): %.3f s, %.1f us per search\n", searches, cells, cells,
              100.0 * taken / (static_cast<double>(cells) * cells), seconds, 1e6 * seconds / searches);
  std::printf("found from the middle %d, from the ends %d, around the middle %d\n", fromMiddle, fromEnds, around);
  std::printf("grid memory %.1f MB\n", grid.memoryUsed() / 1048576.0);
  return 0;
}
