// First-fit-decreasing bar cutting.
#include "parts/StabVerschnitt.h"

#include <algorithm>

// Distributes pieces over bars. cutBars passes the bare lengths to assignBars, which fills one bar
// at a time: it starts with the longest piece left and adds each following one that still fits. It
// returns 1-based piece numbers, which cutBars turns back into the caller's pieces. Both append to
// their output only after all checks have passed.
bool CStabVerschnitt::assignBars(const std::vector<int32_t>& lengths, std::vector<std::vector<uint16_t>>& result) {
  if (lengths.empty() || lengths.size() > kMaxPieces) return false;
  struct Piece {
    uint16_t length;
    uint16_t number;
  };
  std::vector<Piece> left;
  left.reserve(lengths.size());
  for (size_t i = 0; i < lengths.size(); ++i) {
    const int32_t l = lengths[i];
    if (l <= 0 || l > kMaxLength) return false;
    left.push_back({static_cast<uint16_t>(l), static_cast<uint16_t>(i + 1)});
  }
  std::stable_sort(left.begin(), left.end(), [](const Piece& a, const Piece& b) { return a.length > b.length; });
  if (left.front().length > kBarLength) return false;

  std::vector<std::vector<uint16_t>> bars;
  std::vector<Piece> rest;
  rest.reserve(left.size());
  while (!left.empty()) {
    std::vector<uint16_t> bar{left.front().number};
    int32_t used = left.front().length;
    rest.clear();
    size_t i = 1;
    for (; i < left.size(); ++i) {
      // Sorted longest first: once the shortest left cannot join, none can.
      if (used + kerf + left.back().length >= kBarLength) break;
      const Piece& p = left[i];
      // The sum must stay below the bar length: after 2500 a piece of 2498 still joins (4999), but
      // one of 2499 does not (5000). A single piece of exactly 5000 is accepted.
      if (used + kerf + p.length < kBarLength) {
        used += kerf + p.length;
        bar.push_back(p.number);
      } else {
        rest.push_back(p);
      }
    }
    // The skipped pieces are at least as long as the unvisited tail, so appending the tail keeps
    // the list sorted for the next bar.
    rest.insert(rest.end(), left.begin() + static_cast<std::ptrdiff_t>(i), left.end());
    left.swap(rest);
    bars.push_back(std::move(bar));
  }
  result.insert(result.end(), std::make_move_iterator(bars.begin()), std::make_move_iterator(bars.end()));
  return true;
}

bool CStabVerschnitt::cutBars(const std::vector<tStabStueck>& pieces, std::vector<t5mStab>& bars) {
  std::vector<int32_t> lengths;
  lengths.reserve(pieces.size());
  for (const tStabStueck& p : pieces) lengths.push_back(p.length);
  std::vector<std::vector<uint16_t>> assigned;
  if (!assignBars(lengths, assigned)) return false;
  for (const auto& numbers : assigned) {
    t5mStab bar;
    bar.pieces.reserve(numbers.size());
    for (uint16_t n : numbers) bar.pieces.push_back(pieces[n - 1]);
    bars.push_back(std::move(bar));
  }
  return true;
}
