// Speed of the bar cutting on 10,000 pieces and of the Quillon board
// cutting on 200 surface pieces with profiles, against sorting the same
// pieces in the same run. Run by hand on a Release build:
//   cutbench [repeats]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "corebase/RegUtil.h"
#include "parts/PlattenVerschnitt.h"
#include "parts/StabVerschnitt.h"
#include "shell/BathShell.h"

namespace {

template <class F>
double medianMs(int repeats, F&& f) {
  std::vector<double> ms;
  for (int i = 0; i < repeats; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
  CRegUtil::setRegistryKey(L"Vexaro GmbH", nullptr);
  decideEdition();  // the Quillon line
  std::mt19937 rng(53);

  // Bars: 10,000 profile pieces of 100 to 4,900 mm.
  std::vector<tStabStueck> pieces;
  std::uniform_int_distribution<int> len(100, 4900);
  for (int i = 0; i < 10000; ++i) pieces.push_back({len(rng), L"Profil"});
  size_t barCount = 0;
  const double cutMs = medianMs(repeats, [&] {
    std::vector<t5mStab> bars;
    CStabVerschnitt().cutBars(pieces, bars);
    barCount = bars.size();
  });
  const double sortBarsMs = medianMs(repeats, [&] {
    std::vector<tStabStueck> copy(pieces);
    std::stable_sort(copy.begin(), copy.end(), [](const auto& a, const auto& b) { return a.length > b.length; });
  });
  long long total = 0;
  for (const auto& p : pieces) total += p.length;
  std::printf(
      "cutBars, 10000 pieces: %.3f ms (median of %d), %zu bars (lower bound %lld); sorting them: %.3f ms; "
      "ratio %.1f\n",
      cutMs, repeats, barCount, (total + 4999) / 5000, sortBarsMs, cutMs / sortBarsMs);

  // Boards: 200 faces of 1 to 6 m by 1 to 3 m, kinds 0 to 4, profiles
  // every 400 to 625 mm.
  std::vector<tFlaechenStueck> faces;
  std::uniform_int_distribution<int> w(1000, 6000), h(1000, 3000), kind(0, 4), step(400, 625);
  for (int i = 0; i < 200; ++i) {
    const unsigned width = w(rng), height = h(rng);
    const int k = kind(rng);
    tFlaechenStueck face(k, width, height, height * 2 / 3, height / 2, width / 3, width / 4);
    for (unsigned x = step(rng); x + 100 < width; x += step(rng)) face.profilePositions.push_back(x);
    faces.push_back(face);
  }
  CMinPlattenVerschnitt cutter;
  cutter.init();
  size_t boardCount = 0;
  const double boardMs = medianMs(repeats, [&] {
    std::vector<tGrundPlatte> boards;
    cutter.cut(faces, boards);
    boardCount = boards.size();
  });
  const double sortFacesMs = medianMs(repeats, [&] {
    std::vector<tFlaechenStueck> copy(faces);
    std::stable_sort(copy.begin(), copy.end(), [](const auto& a, const auto& b) { return a.width > b.width; });
  });
  double area = 0;
  for (const auto& f : faces) area += f.getArea();
  std::printf(
      "Quillon cut, 200 faces: %.3f ms (median of %d), %zu boards for %.1f m2 (%.1f m2 of board); sorting "
      "them: %.3f ms; ratio %.1f\n",
      boardMs, repeats, boardCount, area / 1e6, boardCount * 1.5, sortFacesMs, boardMs / sortFacesMs);
  return 0;
}
