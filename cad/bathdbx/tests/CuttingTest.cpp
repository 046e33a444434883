// Bar and board cutting against hand-worked plans.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>

#include "BathTestSupport.h"
#include "parts/PlattenVerschnitt.h"
#include "parts/StabVerschnitt.h"

namespace {

std::vector<tStabStueck> pieces(std::initializer_list<int> lengths) {
  std::vector<tStabStueck> out;
  int n = 0;
  for (int l : lengths) out.push_back({l, CString(L"Stück ") + CString(std::to_wstring(++n).c_str())});
  return out;
}

TEST(BarCutting, HandWorkedPlans) {
  struct Case {
    std::vector<int> lengths;
    std::vector<std::vector<int>> bars;  // lengths per bar in the order cut
    std::vector<int> waste;              // 5000 minus pieces and cuts
  } cases[] = {
      {{3000, 2000, 1900, 1000}, {{3000, 1900}, {2000, 1000}}, {99, 1999}},
      {{2500, 2499}, {{2500}, {2499}}, {2500, 2501}},  // 2500 + 1 + 2499 = 5000 is not below 5000
      {{2500, 2498}, {{2500, 2498}}, {1}},
      {{5000}, {{5000}}, {0}},
      {{1000, 1000, 1000, 1000, 1000}, {{1000, 1000, 1000, 1000}, {1000}}, {997, 4000}},
  };
  for (const Case& c : cases) {
    std::vector<tStabStueck> in;
    for (int l : c.lengths) in.push_back({l, L"x"});
    std::vector<t5mStab> bars;
    CStabVerschnitt cutter;
    ASSERT_TRUE(cutter.cutBars(in, bars));
    ASSERT_EQ(bars.size(), c.bars.size());
    for (size_t b = 0; b < bars.size(); ++b) {
      std::vector<int> got;
      int used = -1;
      for (const auto& p : bars[b].pieces) {
        got.push_back(p.length);
        used += p.length + 1;
      }
      EXPECT_EQ(got, c.bars[b]);
      EXPECT_EQ(5000 - used, c.waste[b]);
    }
  }
}

TEST(BarCutting, TextsTravelWithTheirPiecesAndBarsAreAppended) {
  const auto in = pieces({3000, 2000, 1900, 1000});
  std::vector<t5mStab> bars(1);  // one bar already there
  ASSERT_TRUE(CStabVerschnitt().cutBars(in, bars));
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_EQ(bars[1].pieces[1].text, L"Stück 3");
  EXPECT_EQ(bars[2].pieces[0].text, L"Stück 2");
  std::vector<std::vector<uint16_t>> numbers;
  ASSERT_TRUE(CStabVerschnitt().assignBars({3000, 2000, 1900, 1000}, numbers));
  EXPECT_EQ(numbers, (std::vector<std::vector<uint16_t>>{{1, 3}, {2, 4}}));
}

TEST(BarCutting, RefusedPieceLists) {
  const std::vector<std::vector<tStabStueck>> refused = {{},          pieces({5001}),    pieces({100, 5001}),
                                                         pieces({0}), pieces({100, -5}), pieces({70000})};
  for (const auto& in : refused) {
    std::vector<t5mStab> bars;
    EXPECT_FALSE(CStabVerschnitt().cutBars(in, bars)) << in.size();
    EXPECT_TRUE(bars.empty());
  }
  std::vector<tStabStueck> tooMany(65536, tStabStueck{10, L""});
  std::vector<t5mStab> bars;
  EXPECT_FALSE(CStabVerschnitt().cutBars(tooMany, bars));
}

struct BoardCut {
  explicit BoardCut(bool harnek) : edition(harnek) { cutter.init(); }
  EditionScope edition;
  CMinPlattenVerschnitt cutter;
  std::vector<tGrundPlatte> boards;
};

TEST(BoardCutting, SolvaneCountsByArea) {
  BoardCut c(true);
  EXPECT_EQ(c.cutter.boardWidth, 1300u);
  EXPECT_EQ(c.cutter.boardHeight, 600u);
  ASSERT_TRUE(c.cutter.cut({tFlaechenStueck(0, 1000, 600), tFlaechenStueck(0, 500, 600)}, c.boards));
  EXPECT_EQ(c.boards.size(), 2u);  // ceil(900000 / 780000)
  ASSERT_TRUE(c.cutter.cut({}, c.boards));
  EXPECT_TRUE(c.boards.empty());
}

TEST(BoardCutting, QuillonWallWithTwoProfiles) {
  BoardCut c(false);
  EXPECT_EQ(c.cutter.boardWidth, 1000u);
  EXPECT_EQ(c.cutter.boardHeight, 1500u);
  tFlaechenStueck face(0, 3000, 2500);
  face.profilePositions = {1000, 2000};
  ASSERT_TRUE(c.cutter.cut({face}, c.boards));
  ASSERT_EQ(c.boards.size(), 6u);
  // 6 boards of 1.5 m² for a face of 7.5 m²: 1.5 m² waste.
  const double boardArea = 6 * 1.0 * 1.5, faceArea = face.getArea() / 1e6;
  EXPECT_DOUBLE_EQ(boardArea, 9.0);
  EXPECT_DOUBLE_EQ(faceArea, 7.5);
  EXPECT_DOUBLE_EQ(boardArea - faceArea, 1.5);
  // The 1000 x 250 top of the middle column lies in the 1000 x 500 rest
  // above the top part of the first column it was given to.
  size_t parts = 0;
  bool nested = false;
  for (const auto& b : c.boards) {
    parts += b.parts.size();
    for (const auto& p : b.parts)
      if (p.width == 1000 && p.height == 250) {
        nested = b.parts.size() == 2;
        EXPECT_EQ(p.surfaceRect.top, 2250u);
        EXPECT_EQ(p.boardRect.top, 1000u);
      }
  }
  EXPECT_TRUE(nested);
  EXPECT_EQ(parts, 7u);
  // The cutting covers the face exactly once.
  uint64_t covered = 0;
  for (const auto& b : c.boards)
    for (const auto& p : b.parts) covered += p.surfaceRect.area();
  EXPECT_EQ(covered, 3000u * 2500u);
}

TEST(BoardCutting, QuillonSmallCasesAndRests) {
  BoardCut c(false);
  // One board, no rest.
  ASSERT_TRUE(c.cutter.cut({tFlaechenStueck(0, 1000, 1500)}, c.boards));
  EXPECT_EQ(c.boards.size(), 1u);
  // A piece 1000 x 1450 leaves a rest of 1000 x 50 above it: 50000 mm² is
  // below 5 % of 1500000 and stays unused, so a small part 200 x 40 that
  // would fit it gets a board of its own.
  ASSERT_TRUE(c.cutter.cut({tFlaechenStueck(0, 1000, 1450), tFlaechenStueck(0, 200, 40)}, c.boards));
  EXPECT_EQ(c.boards.size(), 2u);
  // With a rest of 1000 x 100 (100000 mm², above 5 %) it shares the board.
  ASSERT_TRUE(c.cutter.cut({tFlaechenStueck(0, 1000, 1400), tFlaechenStueck(0, 200, 40)}, c.boards));
  EXPECT_EQ(c.boards.size(), 1u);
  // Two walls cut in one run give the boards of both once.
  tFlaechenStueck face(0, 3000, 2500);
  face.profilePositions = {1000, 2000};
  ASSERT_TRUE(c.cutter.cut({face, tFlaechenStueck(0, 1000, 1500)}, c.boards));
  EXPECT_EQ(c.boards.size(), 7u);
}

TEST(BoardCutting, RefusedPieces) {
  BoardCut c(false);
  tFlaechenStueck noWidth(0, 0, 1000), noHeight(0, 1000, 0), huge(0, 2000000, 1000), badKind(7, 100, 100);
  tFlaechenStueck unordered(0, 3000, 2500);
  unordered.profilePositions = {2000, 1000};
  tFlaechenStueck outside(0, 3000, 2500);
  outside.profilePositions = {3000};
  for (const tFlaechenStueck& p : {noWidth, noHeight, huge, badKind, unordered, outside}) {
    c.boards.resize(3);
    EXPECT_FALSE(c.cutter.cut({tFlaechenStueck(0, 1000, 1500), p}, c.boards));
    EXPECT_TRUE(c.boards.empty());
  }
  tFlaechenStueck made;
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(tFlaechenStueck::make(0, -1, 100, 0, 0, 0, 0, made));
  EXPECT_FALSE(tFlaechenStueck::make(0, nan, 100, 0, 0, 0, 0, made));
  EXPECT_FALSE(tFlaechenStueck::make(1, 100, inf, 0, 0, 0, 0, made));
  EXPECT_FALSE(tFlaechenStueck::make(5, 100, 100, 0, 0, 0, 0, made));
  ASSERT_TRUE(tFlaechenStueck::make(3, 2999.6, 2500.2, 1000, 1200, 800, 600.4, made));
  EXPECT_EQ(made.width, 3000u);
  EXPECT_EQ(made.height1, 1000u);
  EXPECT_EQ(made.height2, 1200u);
  EXPECT_EQ(made.ridgeX, 800u);
  EXPECT_EQ(made.slopeWidth, 600u);
}

TEST(BoardCutting, OutlinesAreasAndClipping) {
  // Areas worked by hand.
  EXPECT_DOUBLE_EQ(tFlaechenStueck(0, 2000, 2500).getArea(), 5e6);
  EXPECT_DOUBLE_EQ(tFlaechenStueck(1, 2000, 2500, 1500).getArea(), 2000 * 4000 / 2.0);
  EXPECT_DOUBLE_EQ(tFlaechenStueck(2, 3000, 2500, 1000, 1500, 1000).getArea(), 1000 * 3500 / 2.0 + 2000 * 4000 / 2.0);
  EXPECT_DOUBLE_EQ(tFlaechenStueck(3, 3000, 2500, 1000, 1500, 1000, 500).getArea(),
                   3000 * 2500 - 1000 * 1500 / 2.0 - 500 * 1000 / 2.0);

  // A rising slope from 1000 to 2000 over 2000 mm, profile at 1000.
  tFlaechenStueck slope(1, 2000, 2000, 1000);
  slope.profilePositions = {1000};
  EXPECT_EQ(slope.heightAt(0), 1000u);
  EXPECT_EQ(slope.heightAt(1), 1500u);
  EXPECT_EQ(slope.heightAt(2), 2000u);
  struct Case {
    tRect in, out;
  } cases[] = {
      {{0, 1500, 2000, 3000}, {1000, 1500, 2000, 2000}},  // the slope crosses y = 1500 at x = 1000
      {{0, 0, 500, 800}, {0, 0, 500, 800}},               // wholly inside
      {{0, 1250, 1000, 1500}, {500, 1250, 1000, 1500}},   // crossing at x = 500
      {{0, 2000, 2000, 2500}, {}},                        // above the outline
      {{2500, 0, 3000, 100}, {}},                         // beside the piece
      {{100, 100, 100, 200}, {}},                         // empty rectangle
  };
  for (const Case& c : cases) {
    const tRect r = CMinPlattenVerschnitt::clipOutline(slope, c.in);
    EXPECT_TRUE(r == c.out) << c.in.left << "," << c.in.top << " -> " << r.left << "," << r.top << "," << r.right << ","
                            << r.bottom;
  }
  // Ridge at 1000: clipping above both ends still finds the ridge.
  const tFlaechenStueck ridge(2, 2000, 2500, 1500, 1500, 1000);
  const tRect top = CMinPlattenVerschnitt::clipOutline(ridge, {0, 2000, 2000, 3000});
  EXPECT_TRUE(top == (tRect{500, 2000, 1500, 2500})) << top.left << "," << top.right << "," << top.bottom;
}

}  // namespace
