// Board cutting: the outline of a surface piece, the vertical and the
// horizontal cutting layouts, and the nesting of the small parts into the
// rests of the boards.
#include "parts/PlattenVerschnitt.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "shell/BathShell.h"

namespace {

// Turns surface pieces into a list of raw boards. cut checks all pieces and then, outside the
// Harnek edition, sends each one, widest first, through cutVertical or cutHorizontal; large parts
// go straight onto boards there, while small ones wait in a list. One Work object serves all
// pieces and carries the open rests and the waiting parts, so nest can finally fill the leftovers
// of one piece with parts of another. In the Harnek edition only the number of boards is worked
// out.
const uint32_t kMaxSize = 1000000;  // 1 km

tRect rect(uint32_t l, uint32_t t, uint32_t r, uint32_t b) { return tRect{l, t, r, b}; }

// Rounds half up, so 2.5 gives 3; zero and negative values give 0, which keeps the cast to
// unsigned defined.
uint32_t roundMm(double v) { return v <= 0 ? 0u : static_cast<uint32_t>(v + 0.5); }

}  // namespace

// ---- tFlaechenStueck

tFlaechenStueck::tFlaechenStueck(int k, uint32_t w, uint32_t h, uint32_t a, uint32_t b, uint32_t c, uint32_t d)
    : width(w), height(h), kind(k) {
  // The meaning of a to d depends on the kind: a is the height at the left end, or for kind 4 at
  // the right end, b the height at the right end, c the x of the first top corner and d the width
  // of the right slope. Values a kind does not use are dropped.
  if (k >= 1 && k <= 4) height1 = a;
  if (k == 2 || k == 3) {
    height2 = b;
    ridgeX = c;
  }
  if (k == 3) slopeWidth = d;
}

bool tFlaechenStueck::make(int kind, double w, double h, double a, double b, double c, double d, tFlaechenStueck& out) {
  if (kind < 0 || kind > 4) return false;
  // The limits are tested before any cast, and out is written only after all values have passed,
  // so a failed call leaves it as it was.
  for (double v : {w, h, a, b, c, d})
    if (!std::isfinite(v) || v < 0 || v > kMaxSize) return false;
  out = tFlaechenStueck(kind, roundMm(w), roundMm(h), roundMm(a), roundMm(b), roundMm(c), roundMm(d));
  return true;
}

std::vector<uint32_t> tFlaechenStueck::cutPositions() const {
  std::vector<uint32_t> x{0};
  x.insert(x.end(), profilePositions.begin(), profilePositions.end());
  x.push_back(width);
  return x;
}

// Interpolates linearly between the outline's corners. Kind 2 with w 2000, h 1500, h1 1000, h2 500
// and its ridge at 800 gives 1250 at x = 400 and 1000 at x = 1400. The width tests avoid a
// division by zero.
double tFlaechenStueck::topAt(double x) const {
  const double w = width, h = height, h1 = height1, h2 = height2, rx = ridgeX, sw = slopeWidth;
  switch (kind) {
    case 1: return w > 0 ? h1 + (h - h1) * x / w : h;
    case 4: return w > 0 ? h + (h1 - h) * x / w : h;
    case 2:
      if (x <= rx) return rx > 0 ? h1 + (h - h1) * x / rx : h;
      return w > rx ? h + (x - rx) * (h2 - h) / (w - rx) : h;
    case 3:
      if (x <= rx) return rx > 0 ? h1 + (h - h1) * x / rx : h;
      if (x < w - sw) return h;
      return sw > 0 ? h + (x - (w - sw)) * (h2 - h) / sw : h;
    default: return h;
  }
}

uint32_t tFlaechenStueck::heightAt(size_t i) const {
  // Without profiles even a sloping piece reports its full height here, so cutVertical treats it
  // as one rectangular column.
  if (kind == 0 || profilePositions.empty()) return height;
  const std::vector<uint32_t> x = cutPositions();
  if (i >= x.size()) return height;
  return roundMm(topAt(x[i]));
}

double tFlaechenStueck::getArea() const {
  const double w = width, h = height, h1 = height1, h2 = height2, rx = ridgeX, sw = slopeWidth;
  switch (kind) {
    case 1:
    case 4: return w * (h + h1) / 2;
    case 2: return rx * (h1 + h) / 2 + (w - rx) * (h + h2) / 2;
    // Full rectangle less the two corner triangles: w 2000, h 1000, h1 600, h2 800, rx 500 and sw
    // 400 give 2000000 - 100000 - 40000 = 1860000.
    case 3: return w * h - rx * (h - h1) / 2 - sw * (h - h2) / 2;
    default: return w * h;
  }
}

// ---- cutting

struct CMinPlattenVerschnitt::Work {
  // Points at the caller's list. Rests name a board by its index, because the vector may move its
  // elements when it grows.
  std::vector<tGrundPlatte>* boards = nullptr;
  std::vector<tRest> rests;
  std::vector<tPlatte> small;
  std::optional<tRest> half;  // the upper half of a board kept for a staggered start
};

void CMinPlattenVerschnitt::init() {
  if (isHarnekEdition()) {
    boardWidth = 1300;
    boardHeight = 600;
  } else {
    boardWidth = 1000;
    boardHeight = 1500;
  }
}

tRect CMinPlattenVerschnitt::clipOutline(const tFlaechenStueck& piece, const tRect& r) {
  if (r.isEmpty()) return tRect{};
  // Corners of the top edge, left to right.
  const double w = piece.width;
  std::vector<double> xs{0.0};
  if (piece.kind == 2) xs.push_back(piece.ridgeX);
  if (piece.kind == 3) {
    xs.push_back(piece.ridgeX);
    xs.push_back(w - piece.slopeWidth);
  }
  xs.push_back(w);
  const double lo = std::max(0.0, double(r.left)), hi = std::min(w, double(r.right));
  if (hi <= lo) return tRect{};
  const double bottomY = r.top;  // the rectangle's lower side
  bool any = false;
  double minX = 0, maxX = 0, maxY = 0;
  auto crossing = [bottomY](double xa, double ya, double xb, double yb) {
    double dx = xb - xa;
    // A vertical step would divide by zero; the tiny dx turns it into a very steep slope instead.
    if (dx == 0) dx = 0.00001;
    const double slope = (yb - ya) / dx;
    return slope == 0 ? xa : xa + (bottomY - ya) / slope;
  };
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    double xa = std::max(xs[i], lo), xb = std::min(xs[i + 1], hi);
    if (xb < xa || (xb == xa && xs[i] != xs[i + 1])) continue;
    double ya = piece.topAt(xa), yb = piece.topAt(xb);
    if (ya <= bottomY && yb <= bottomY) continue;
    // Keep the stretch where the edge lies above the rectangle's lower side.
    if (ya < bottomY) xa = std::floor(crossing(xa, ya, xb, yb) + 0.5);
    // Edges with both ends at or below the line were skipped above, so at most one end is moved
    // and xa still belongs to ya here. An edge from (0, 500) to (1000, 1000) crosses a lower side
    // of 750 at x = 500.
    if (yb < bottomY) xb = std::floor(crossing(xa, ya, xb, yb) + 0.5);
    if (xb <= xa) continue;
    // The edge is straight, so its highest point within the stretch is at one of the ends.
    const double top = std::max(ya, yb);
    if (!any) {
      minX = xa;
      maxX = xb;
      maxY = top;
      any = true;
    } else {
      minX = std::min(minX, xa);
      maxX = std::max(maxX, xb);
      maxY = std::max(maxY, top);
    }
  }
  if (!any) return tRect{};
  tRect out{roundMm(minX), r.top, roundMm(maxX), std::min(r.bottom, roundMm(maxY))};
  return out.isEmpty() ? tRect{} : out;
}

namespace {

// Sets the place on the surface in the piece's own coordinates; boardRect stays empty until the
// part is put on a board.
tPlatte part(const tFlaechenStueck& piece, int column, uint32_t x, uint32_t y, uint32_t w, uint32_t h) {
  tPlatte p;
  p.surface = piece.index;
  p.column = column;
  p.width = w;
  p.height = h;
  p.surfaceRect = rect(x, y, x + w, y + h);
  return p;
}

}  // namespace

void CMinPlattenVerschnitt::cutVertical(const tFlaechenStueck& piece, Work& work) {
  // Boards stand upright here: L is the short side across the column, M the long side up it. For
  // height 2600 on 1000 x 1500 boards, an even column gets joints at 1500, while an odd one gets
  // them at 750 and 2250.
  const uint32_t L = std::min(boardWidth, boardHeight), M = std::max(boardWidth, boardHeight);
  const std::vector<uint32_t> X = piece.cutPositions();
  auto newBoard = [&](tPlatte p, uint32_t s, uint32_t restHeight) {
    p.boardRect = rect(0, 0, p.width, p.height);
    work.boards->push_back(tGrundPlatte{{p}});
    const int32_t b = static_cast<int32_t>(work.boards->size() - 1);
    if (s < L) work.rests.push_back({b, rect(s, 0, L, restHeight)});
    return b;
  };
  for (size_t p = 0; p + 1 < X.size(); ++p) {
    if (X[p + 1] <= X[p]) continue;
    const uint32_t s = X[p + 1] - X[p];
    const int column = static_cast<int>(p);
    const uint32_t hPrev = piece.heightAt(p), hNext = piece.heightAt(p + 1);
    const uint32_t hMin = std::min(hPrev, hNext);
    uint32_t hMax = std::max(hPrev, hNext);
    // A ridge between two cut positions is higher than the outline at either of them, so the
    // column must reach up to the piece's full height.
    if (piece.kind == 2 && piece.ridgeX > X[p] && piece.ridgeX < X[p + 1]) hMax = std::max(hMax, piece.height);
    uint32_t H = 0;
    // Staggered joints: odd columns start with half a board.
    if (p % 2 == 1 && M < piece.height) {
      tPlatte half = part(piece, column, X[p], 0, s, M / 2);
      if (hMin <= M / 2 || s <= L / 2) {
        work.small.push_back(half);
      } else if (work.half) {
        half.boardRect = rect(0, M / 2, s, M);
        const tRest kept = *work.half;
        (*work.boards)[kept.board].parts.push_back(half);
        // The kept half is also listed as an ordinary rest. It has to leave that list once used,
        // or nest would place other parts over this one.
        auto it = std::find_if(work.rests.begin(), work.rests.end(),
                               [&](const tRest& r) { return r.board == kept.board && r.rect == kept.rect; });
        if (it != work.rests.end()) work.rests.erase(it);
        work.half.reset();
        if (s < L) work.rests.push_back({kept.board, rect(s, M / 2, L, M)});
      } else {
        half.boardRect = rect(0, 0, s, M / 2);
        work.boards->push_back(tGrundPlatte{{half}});
        const int32_t b = static_cast<int32_t>(work.boards->size() - 1);
        // The upper half goes into both the rests and work.half: the next odd column that needs
        // half a board may claim it, even in a later piece, and otherwise nest can use it.
        const tRest upper{b, rect(0, M / 2, L, M)};
        work.rests.push_back(upper);
        work.half = upper;
        if (s < L) work.rests.push_back({b, rect(s, 0, L, M / 2)});
      }
      H = M / 2;
    }
    // Full boards.
    while (H + M <= hMax) {
      tPlatte full = part(piece, column, X[p], H, s, M);
      if (s <= L / 2)
        work.small.push_back(full);
      else
        newBoard(full, s, M);
      H += M;
    }
    if (H >= hMax) continue;
    // The top of the column.
    if (H + M < hPrev || H + M < hNext) {
      tPlatte full = part(piece, column, X[p], H, s, M);
      if (s <= L / 2)
        work.small.push_back(full);
      else
        newBoard(full, s, M);
      const tRect above = clipOutline(piece, rect(X[p], H + M, X[p + 1], H + 2 * M));
      if (!above.isEmpty())
        work.small.push_back(part(piece, column, above.left, above.top, above.width(), above.height()));
    } else {
      const uint32_t r = hMax - H;
      tPlatte top = part(piece, column, X[p], H, s, r);
      // Only a top that exceeds half a board in both directions gets its own board. In the example
      // above, the even column's 1100 mm does if the column is wider than 500, while the odd
      // column's 350 mm waits for nest.
      if (r > M / 2 && s > L / 2) {
        top.boardRect = rect(0, 0, s, r);
        work.boards->push_back(tGrundPlatte{{top}});
        work.rests.push_back({static_cast<int32_t>(work.boards->size() - 1), rect(0, r, L, M)});
      } else {
        work.small.push_back(top);
      }
    }
  }
}

void CMinPlattenVerschnitt::cutHorizontal(const tFlaechenStueck& piece, Work& work) {
  const uint32_t L = std::min(boardWidth, boardHeight), M = std::max(boardWidth, boardHeight);
  const std::vector<uint32_t> X = piece.cutPositions();
  const size_t n = X.size();
  const uint32_t low = std::min(piece.heightAt(0), piece.heightAt(n - 1));
  // Rounds up to whole rows: a lower end of 1200 with L = 1000 gives 2000, so two rows are cut at
  // full board height before any clipping starts.
  const uint32_t hLow = (low + L - 1) / L * L;
  auto toBoard = [&](size_t i, size_t j, uint32_t H) {
    const uint32_t s = X[j] - X[i];
    tPlatte p = part(piece, static_cast<int>(i), X[i], H, s, L);
    // The board lies on its side: x in boardRect runs along the long side M, unlike in
    // cutVertical.
    p.boardRect = rect(0, 0, s, L);
    work.boards->push_back(tGrundPlatte{{p}});
    if (s < M) work.rests.push_back({static_cast<int32_t>(work.boards->size() - 1), rect(s, 0, M, L)});
  };
  // The parts of one row: (first, last cut index) pairs.
  auto rowParts = [&](int r) {
    std::vector<std::pair<size_t, size_t>> parts;
    const size_t start = static_cast<size_t>(r % 2);
    // Odd rows begin with a single column, which shifts the vertical joints by one profile. With
    // five cut positions, even rows give (0,2), (2,4) and odd rows (0,1), (1,3), (3,4).
    if (start == 1) parts.push_back({0, 1});
    size_t i = start;
    for (; i + 2 < n; i += 2) parts.push_back({i, i + 2});
    if (i + 1 < n) parts.push_back({i, i + 1});
    return parts;
  };
  uint32_t H = 0;
  for (int r = 0; H + L <= hLow; ++r, H += L) {
    const auto parts = rowParts(r);
    for (size_t k = 0; k < parts.size(); ++k) {
      const auto [i, j] = parts[k];
      const uint32_t s = X[j] - X[i];
      // Only a single column at the end of a row may be nested. The one that opens an odd row goes
      // to a board, and cut chooses this layout only if that column is wider than M / 2.
      const bool single = k + 1 == parts.size() && j == i + 1 && !(r % 2 == 1 && k == 0);
      if (single && s <= M / 2)
        work.small.push_back(part(piece, static_cast<int>(i), X[i], H, s, L));
      else
        toBoard(i, j, H);
    }
  }
  // Above: parts clipped to the outline, all nested.
  const uint32_t top = (piece.height / L + 1) * L;
  for (int r = 0; H + L <= top; ++r, H += L) {
    for (const auto& [i, j] : rowParts(r)) {
      const tRect clipped = clipOutline(piece, rect(X[i], H, X[j], H + L));
      if (!clipped.isEmpty())
        work.small.push_back(
            part(piece, static_cast<int>(i), clipped.left, clipped.top, clipped.width(), clipped.height()));
    }
  }
}

void CMinPlattenVerschnitt::nest(Work& work) {
  const uint64_t boardArea = uint64_t(boardWidth) * boardHeight;
  auto tooSmall = [boardArea](const tRest& r) { return r.rect.area() * 20 < boardArea; };  // below 5 %
  auto byArea = [](const tRest& a, const tRest& b) { return a.rect.area() < b.rect.area(); };
  std::stable_sort(work.small.begin(), work.small.end(), [](const tPlatte& a, const tPlatte& b) {
    return uint64_t(a.width) * a.height > uint64_t(b.width) * b.height;
  });
  work.rests.erase(std::remove_if(work.rests.begin(), work.rests.end(), tooSmall), work.rests.end());
  // With the rests in ascending area, the first one that fits is also the smallest that fits,
  // which leaves large rests for later parts.
  std::stable_sort(work.rests.begin(), work.rests.end(), byArea);
  // The list stays sorted: a new rest goes after the rests of its area.
  auto addRest = [&](const tRest& r) {
    work.rests.insert(std::upper_bound(work.rests.begin(), work.rests.end(), r, byArea), r);
  };
  for (tPlatte p : work.small) {
    uint32_t w = p.width, h = p.height;
    bool placed = false;
    for (size_t k = 0; k < work.rests.size(); ++k) {
      // A copy is needed, because the entry is erased before the two new rests are built from it.
      const tRest rest = work.rests[k];
      const uint32_t rw = rest.rect.width(), rh = rest.rect.height();
      if (rest.rect.area() < uint64_t(w) * h || std::max(rw, rh) < std::max(w, h) || std::min(rw, rh) < std::min(w, h))
        continue;
      // The test above compared long with long and short with short sides, so a part that does not
      // fit as it stands fits when turned. A 700 x 400 part goes into a 500 x 800 rest as 400 x
      // 700.
      if (rw < w || rh < h) std::swap(w, h);
      const uint32_t l = rest.rect.left, t = rest.rect.top;
      p.width = w;
      p.height = h;
      p.boardRect = rect(l, t, l + w, t + h);
      (*work.boards)[rest.board].parts.push_back(p);
      work.rests.erase(work.rests.begin() + static_cast<std::ptrdiff_t>(k));
      // The leftover is split so that the two rests never overlap: the upper one takes the full
      // width, the right one only the part's height.
      const tRect above = rect(l, t + h, l + rw, t + rh), right = rect(l + w, t, l + rw, t + h);
      if (!above.isEmpty()) addRest({rest.board, above});
      if (!right.isEmpty()) addRest({rest.board, right});
      placed = true;
      break;
    }
    if (!placed) {
      if (w > boardWidth || h > boardHeight) std::swap(w, h);
      p.width = w;
      p.height = h;
      p.boardRect = rect(0, 0, w, h);
      work.boards->push_back(tGrundPlatte{{p}});
      const int32_t b = static_cast<int32_t>(work.boards->size() - 1);
      if (h < boardHeight) addRest({b, rect(0, h, boardWidth, boardHeight)});
      if (w < boardWidth) addRest({b, rect(w, 0, boardWidth, h)});
    }
    // The small rests stand at the front thanks to the sort order, so cutting off the front of the
    // list removes them all.
    auto firstKept = std::find_if_not(work.rests.begin(), work.rests.end(), tooSmall);
    work.rests.erase(work.rests.begin(), firstKept);
  }
  work.small.clear();
}

bool CMinPlattenVerschnitt::cut(const std::vector<tFlaechenStueck>& pieces, std::vector<tGrundPlatte>& boards) {
  boards.clear();
  for (const tFlaechenStueck& p : pieces) {
    if (p.width == 0 || p.height == 0 || p.width > kMaxSize || p.height > kMaxSize || p.kind < 0 || p.kind > 4)
      return false;
    // Starting from 0 also rejects a profile at the left edge, and the second test rejects one at
    // the right edge, so each column is at least 1 mm wide.
    uint32_t last = 0;
    for (uint32_t x : p.profilePositions) {
      if (x <= last || x >= p.width) return false;
      last = x;
    }
  }
  if (pieces.empty()) return true;
  const uint64_t boardArea = uint64_t(boardWidth) * boardHeight;
  if (boardArea == 0) return false;
  if (isHarnekEdition()) {
    uint64_t sum = 0;
    // Counts bounding rectangles, not outlines, and rounds up: 2000000 mm² on 1300 x 600 boards
    // gives 3. The boards returned hold no parts.
    for (const tFlaechenStueck& p : pieces) sum += uint64_t(p.width) * p.height;
    boards.resize(static_cast<size_t>((sum + boardArea - 1) / boardArea));
    return true;
  }
  const uint32_t M = std::max(boardWidth, boardHeight);
  std::vector<tFlaechenStueck> sorted(pieces);
  // Numbered before sorting, so a part's surface still refers to the caller's order.
  for (size_t i = 0; i < sorted.size(); ++i) sorted[i].index = static_cast<int32_t>(i);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const tFlaechenStueck& a, const tFlaechenStueck& b) { return a.width > b.width; });
  Work work;
  work.boards = &boards;
  for (const tFlaechenStueck& piece : sorted) {
    const std::vector<uint32_t> X = piece.cutPositions();
    const size_t n = X.size();
    // Lying boards need at least three profiles and any two neighbouring columns must fit the long
    // side. Cut positions 0, 760, 1490, 2240, 2970 qualify with M = 1500 if the piece is lower
    // than 2970.
    bool horizontal = X[1] > M / 2 && piece.width > piece.height && n >= 5;
    for (size_t i = 0; horizontal && i + 2 < n; ++i) horizontal = X[i + 2] - X[i] <= M;
    if (horizontal)
      cutHorizontal(piece, work);
    else
      cutVertical(piece, work);
  }
  nest(work);
  return true;
}
