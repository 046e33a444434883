// Colour ramp, legend steps and class palette, against values worked by hand.
#include <cmath>
#include <limits>
#include <set>

#include <gtest/gtest.h>

#include "netframework/ColorRamp.h"
#include "netframework/NumericHelpers.h"

namespace {

const double kNan = std::numeric_limits<double>::quiet_NaN();

TEST(ColorRamp, InterpolateColorByHand) {
  struct Case {
    double high, low, value;
    COLORREF colorHigh, colorLow, expected;
  } cases[] = {
      {10, 0, 5, 0x0000FF, 0xFF0000, 0x800080},     // red and blue halves: 127.5 rounds up
      {10, 0, 10, 0x0000FF, 0xFF0000, 0x0000FF},    // largest: high colour
      {10, 0, 0, 0x0000FF, 0xFF0000, 0xFF0000},     // smallest: low colour
      {10, 0, 25, 0x0000FF, 0xFF0000, 0x0000FF},    // above: clamped to the high colour
      {10, 0, -3, 0x0000FF, 0xFF0000, 0xFF0000},    // below: low colour
      {4, 4, 4, 0x0000FF, 0xFF0000, 0x0000FF},      // empty range: high colour
      {2, 1, 1.25, 0x204060, 0x000000, 0x081018},   // a quarter: 0x60/4 = 24, 0x40/4 = 16, 0x20/4 = 8
      {3, 0, 1, 0x00FF00, 0x0000FF, 0x0055AA},      // a third: green 85, red 170
      {10, 0, kNan, 0x0000FF, 0xFF0000, 0xFF0000},  // not a number: low colour
  };
  for (const Case& c : cases)
    EXPECT_EQ(InterpolateColor(c.high, c.low, c.value, c.colorHigh, c.colorLow), c.expected) << c.value;
}

TEST(ColorRamp, InterpolateValueAndRounding) {
  struct Case {
    double top, bottom, position, valueBottom, valueTop, expected;
  } cases[] = {
      {9, 0, 9, 1.0, 10.0, 10.0},  {9, 0, 0, 1.0, 10.0, 1.0}, {9, 0, 3, 1.0, 10.0, 4.0},
      {9, 0, 12, 1.0, 10.0, 10.0}, {0, 0, 0, 2.0, 7.0, 7.0},  {9, 0, -1, 1.0, 10.0, 1.0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(InterpolateValue(c.top, c.bottom, c.position, c.valueBottom, c.valueTop), c.expected)
        << c.position;
  struct Round {
    double value;
    int decimals;
    double expected;
  } rounds[] = {{2.5, 0, 3.0}, {-2.5, 0, -2.0}, {1.234, 2, 1.23}, {1.235, 1, 1.2}, {-0.04, 1, -0.0}, {1250, -2, 1300}};
  for (const Round& r : rounds) EXPECT_DOUBLE_EQ(RoundToDecimals(r.value, r.decimals), r.expected) << r.value;
}

TEST(ColorRamp, PaletteIsFixedAndDistinctBeyondSixteen) {
  const COLORREF given[] = {0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0x808080, 0xC0C0C0,
                            0x007FFF, 0x007F00, 0xD6D6D6, 0x007299, 0x000099, 0x007F5F, 0x7F7F00, 0x7F3F7F};
  for (unsigned i = 0; i < 16; ++i) EXPECT_EQ(GetIndexedColor(i), given[i]) << i;
  const std::set<COLORREF> first(std::begin(given), std::end(given));
  for (unsigned i = 16; i < 200; ++i) {
    const COLORREF c = GetIndexedColor(i);
    EXPECT_EQ(c, GetIndexedColor(i)) << i;  // the legend and the drawing agree
    EXPECT_EQ(first.count(c), 0u) << i;
    EXPECT_LE(c & 0xFF, 254u);
    EXPECT_EQ(c >> 24, 0u);
  }
  EXPECT_NE(GetIndexedColor(16), GetIndexedColor(17));
}

}  // namespace
