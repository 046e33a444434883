// Label positions on the sheet, labels per page and pages, against values
// worked out by hand.
#include <gtest/gtest.h>

#include "vxLabel/LabelLayout.h"

namespace {

// 10 pixels to the millimetre (254 to the inch); paper given in millimetres.
PrintScale tenPerMm(double paperWidth, double paperHeight) {
  return PrintScale::FromCaps(254, 254, int(paperWidth * 10), int(paperHeight * 10), LabelDimensions::Millimetres);
}

LabelDimensions label(double w, double h, double margin, double right) {
  LabelDimensions d;
  d.width = w;
  d.height = h;
  d.left = d.top = d.bottom = margin;
  d.right = right;
  return d;
}

TEST(LabelLayout, PositionsOfTheFirstRow) {
  // Width 50 without gap on 210 paper, left margin 5: 5, 55, 105, 155; the
  // fourth needs 155 + 50 + right margin <= 210 + 2.5 (a twentieth of 50).
  struct {
    double right;
    std::vector<double> xs;
  } cases[] = {
      {5, {5, 55, 105, 155}},
      {7.5, {5, 55, 105, 155}},
      {8, {5, 55, 105}},
      {60, {5, 55}},  // 105 + 50 + 60 = 215 > 212.5
  };
  for (const auto& c : cases) {
    const LabelDimensions d = label(50, 30, 5, c.right);
    std::vector<double> xs;
    for (const LabelPosition& p : vxlabel::PagePositions(tenPerMm(210, 297), d))
      if (p.y == 5) xs.push_back(p.x);
    EXPECT_EQ(xs, c.xs) << "right margin " << c.right;
  }
}

TEST(LabelLayout, LabelsPerPage) {
  struct {
    LabelDimensions d;
    unsigned perPage;
  } cases[] = {
      // 4 columns; rows at 5 + 30k while 5 + 30k + 30 + 5 <= 297 + 1.5: k = 0..8.
      {label(50, 30, 5, 5), 36},
      // 100 x 70 on A4 with margins 5: 2 columns, rows at 5, 75, 145, 215.
      {label(100, 70, 5, 5), 8},
      // Larger than the paper: the first position is always used.
      {label(300, 400, 5, 5), 1},
  };
  for (const auto& c : cases) EXPECT_EQ(vxlabel::LabelsPerPage(tenPerMm(210, 297), c.d), c.perPage);
  // Gaps: 50 wide with 10 gap: 5, 65, 125; 185 + 50 + 5 = 240 > 212.5.
  LabelDimensions gap = label(50, 30, 5, 5);
  gap.hGap = 10;
  gap.vGap = 20;
  // rows at 5 + 50k while 5 + 50k + 35 <= 298.5: k = 0..5.
  EXPECT_EQ(vxlabel::LabelsPerPage(tenPerMm(210, 297), gap), 3u * 6u);
}

TEST(LabelLayout, CountingStopsAfterThousandAndOne) {
  // A label of no size fits everywhere.
  EXPECT_EQ(vxlabel::LabelsPerPage(tenPerMm(210, 297), label(0, 0, 0, 0)), vxlabel::kMaxLabelsPerPage);
}

TEST(LabelLayout, PagesRoundUp) {
  struct {
    unsigned copies, perPage, pages;
  } cases[] = {{25, 8, 4},
               {24, 8, 3},
               {0, 8, 0},
               {1, 1001, 1},
               {3, 1, 3},
               // 1001 * 4290676 = 4294966676, 619 short of the largest count
               {0xFFFFFFFFu, 1001, 4290677}};
  for (const auto& c : cases) EXPECT_EQ(vxlabel::PageCount(c.copies, c.perPage), c.pages) << c.copies;
}

TEST(LabelLayout, UnitsAndDeviceCoordinates) {
  // 600 pixels to the inch: 236.22 per cm, 23.622 per mm; offsets subtracted.
  struct {
    int unit;
    double x, y;
    CPoint expected;
  } cases[] = {
      {LabelDimensions::Millimetres, 10, 20, CPoint(236 - 30, 472 - 40)},
      {LabelDimensions::Centimetres, 1, 2, CPoint(236 - 30, 472 - 40)},
      {LabelDimensions::Inches, 1, 0.5, CPoint(600 - 30, 300 - 40)},
  };
  for (const auto& c : cases) {
    const PrintScale s = PrintScale::FromCaps(600, 600, 4961, 7016, c.unit, 30, 40);
    EXPECT_EQ(s.ToDevice(c.x, c.y), c.expected) << c.unit;
  }
  // An unknown unit keeps millimetres.
  EXPECT_DOUBLE_EQ(PrintScale::FromCaps(600, 600, 1, 1, 7).horizontal, 600 / 25.4);
}

}  // namespace
