// The scale model: axis offsets, tick walks and their bounds, the zero label,
// depth offsets, styles and the label formats.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <climits>
#include <cstdlib>
#include <functional>
#include <string>

#include "VexaroCharts/2DScale.h"

namespace {

constexpr double kEps = 2.220446049250313e-16;

std::vector<double> Walk(const C2DScale& s, AXIS axis, int kind) {
  std::vector<double> v;
  s.computeTicks(axis, v, kind);
  return v;
}

bool Invalid(const std::function<void()>& call) {
  try {
    call();
  } catch (CInvalidArgException* e) {
    e->Delete();
    return true;
  }
  return false;
}

}  // namespace

TEST(Scale, RangesAreStoredShiftedByTheAxisOffset) {
  struct Case {
    AXIS axis;
    double min, max;
    double storedMin, storedMax, offset;
  };
  // X shifts only a negative minimum to 0; Y always starts at 0.
  const Case cases[] = {
      {X_AXIS, -5, 5, 0, 10, 5}, {X_AXIS, 2, 12, 2, 12, 0}, {Y_AXIS, 2, 12, 0, 10, -2}, {Y_AXIS, -3, 7, 0, 10, 3}};
  for (const Case& c : cases) {
    C2DScale s;
    double min = c.min, max = c.max;
    s.setAxisScale(c.axis, min, max);
    EXPECT_DOUBLE_EQ(min, c.storedMin) << c.min;
    EXPECT_DOUBLE_EQ(max, c.storedMax) << c.max;
    double a = -1, b = -1;
    s.getAxisScale(c.axis, a, b);
    EXPECT_DOUBLE_EQ(a, c.storedMin);
    EXPECT_DOUBLE_EQ(b, c.storedMax);
    EXPECT_DOUBLE_EQ(s.getAxisOffset(c.axis), c.offset);
  }
  // The label at the stored 5 of an X range -5..5 is the real 0 with six decimals.
  C2DScale s;
  double min = -5, max = 5;
  s.setAxisScale(X_AXIS, min, max);
  EXPECT_EQ(s.formatAxisValue(X_AXIS, 5), L"0.000000");
  // Y: the previous range is the one before the call (0 to 10 here, so no change).
  double y0 = 2, y1 = 12;
  s.setAxisScale(Y_AXIS, y0, y1);
  EXPECT_EQ(s.hasVerticalScalingChanged(), 0);
  y0 = 0, y1 = 5;
  s.setAxisScale(Y_AXIS, y0, y1);
  EXPECT_EQ(s.hasVerticalScalingChanged(), 1);
  // Equal ends are widened by the double epsilon first.
  double e0 = 0.5, e1 = 0.5;
  s.setAxisScale(Y_AXIS, e0, e1);
  EXPECT_DOUBLE_EQ(s.getAxisOffset(Y_AXIS), -(0.5 - kEps));
  EXPECT_DOUBLE_EQ(e1, (0.5 + kEps) - (0.5 - kEps));
  // Unknown axes are ignored; the offset of any other selector is the Y one.
  double u0 = 1, u1 = 2;
  s.getAxisScale(AXIS(0x40000000), u0, u1);
  EXPECT_EQ(u0, 1);
  EXPECT_DOUBLE_EQ(s.getAxisOffset(AXIS(0x40000000)), s.getAxisOffset(Y_AXIS));
}

TEST(Scale, TickWalksByKindAndTheirBounds) {
  struct Case {
    double major;
    int kind;
    std::vector<double> expected;
  };
  // X 0..10, major step 5, style bit 0x1 for the marks, 0x20 for the grid.
  const Case cases[] = {{5, 0, {0, 5, 10}}, {5, 1, {0, 5, 10, 10}}, {5, 2, {0, 5, 10, 10}},
                        {0, 0, {0}},        {-1, 1, {0}},           {3, 1, {0, 3, 6, 9, 10}}};
  for (const Case& c : cases) {
    C2DScale s;
    s.setScaleStep(X_AXIS, 1, c.major);
    EXPECT_EQ(Walk(s, X_AXIS, c.kind), c.expected) << c.major << " kind " << c.kind;
  }
  // A tiny step on a large range, and a step that no longer moves the value:
  // both stop, within the bound.
  C2DScale s;
  double min = 0, max = 1e12;
  s.setAxisScale(X_AXIS, min, max);
  s.setAxisScale(Y_AXIS, min, max);
  s.setScaleStep(X_AXIS, 1e-3, 1e-3);
  s.setScaleStep(Y_AXIS, 1e-3, 1e-3);
  for (int kind : {0, 1, 2}) {
    EXPECT_EQ(Walk(s, X_AXIS, kind).size(), size_t(C2DScale::kMaxTicks)) << kind;
    EXPECT_LE(Walk(s, Y_AXIS, kind).size(), size_t(C2DScale::kMaxTicks) + 2) << kind;
  }
  double big0 = 1e17, big1 = 1e17 + 1e6;
  s.setAxisScale(X_AXIS, big0, big1);
  s.setScaleStep(X_AXIS, 1, 1);
  EXPECT_LE(Walk(s, X_AXIS, 1).size(), 3u);
  s.setStyle(SCALE_COMMON_STYLE | 0x1 | 0x100);
  EXPECT_EQ(Walk(s, X_AXIS, 0).size(), 1u);  // 1e17 + 5 is 1e17
  // A time axis over thirty years stops at the bound too.
  double t0 = 0, t1 = 1e9;
  s.setAxisScale(X_AXIS, t0, t1);
  EXPECT_EQ(Walk(s, X_AXIS, 0).size(), size_t(C2DScale::kMaxTicks));
}

TEST(Scale, ZeroLabelBetweenTheLabels) {
  // Y -3..7 (stored 0..10), major step 2: labels at the real -3, -1, 1, 3, 5, 7.
  // Without a plot the pixel test puts 0 in place of -1 and skips 1.
  C2DScale s;
  double min = -3, max = 7;
  s.setAxisScale(Y_AXIS, min, max);
  s.setScaleStep(Y_AXIS, 1, 2);
  EXPECT_EQ(Walk(s, Y_AXIS, 0), (std::vector<double>{0, 3, 6, 8, 10}));
  s.clearStyle(Y_AXIS | 0x400);
  EXPECT_EQ(Walk(s, Y_AXIS, 0), (std::vector<double>{0, 2, 4, 6, 8, 10}));
  // With room: a plot 1000 pixels high keeps -1 and 1 and adds 0 between them.
  s.setStyle(Y_AXIS | 0x4B9);
  CMeasureDC dc;
  CRect plot(0, 0, 100, 1000);
  s.drawBackground(&dc, &plot);  // no common bit 0x1: nothing drawn, the plot set
  EXPECT_EQ(Walk(s, Y_AXIS, 0), (std::vector<double>{0, 2, 3, 4, 6, 8, 10}));
  std::vector<CString> texts;
  s.formatTickLabels(Y_AXIS, Walk(s, Y_AXIS, 0), texts);
  EXPECT_EQ(texts[2], L"0.000000");
}

TEST(Scale, DepthOffsetsAndStyles) {
  C2DScale s;
  EXPECT_EQ(s.getDepthOffset(X_AXIS), 0);  // 0xB9: usual side
  s.clearStyle(X_AXIS | 0x80);
  s.setHorzRotation(90);
  EXPECT_EQ(s.getDepthOffset(X_AXIS), 30);
  EXPECT_EQ(s.getHorzDepth(), 30);
  EXPECT_EQ(s.getVertDepth(), 14);       // sin 30 x 30 is 14.999... in doubles, truncated
  EXPECT_EQ(s.getStyle(X_AXIS), 0x39u);  // the axis flag is cleared with the bit
  s.setStyle(X_AXIS | Y_AXIS | 0x10);
  EXPECT_EQ(s.getStyle(X_AXIS), DWORD(X_AXIS | Y_AXIS | 0x10));
  EXPECT_EQ(s.getStyle(Y_AXIS), DWORD(X_AXIS | Y_AXIS | 0x10));
  EXPECT_EQ(s.getStyle(0x40000000), 0u);
  s.clearStyle(X_AXIS | 0x10);
  EXPECT_EQ(s.getStyle(X_AXIS), DWORD(Y_AXIS));
  // A time axis makes the X format the time of day until it is set again.
  s.setStyle(SCALE_COMMON_STYLE | 0x1 | 0x100);
  EXPECT_EQ(s.getAxisFormatString(X_AXIS), L"%H:%M:%S");
  s.setAxisFormatString(X_AXIS, L"%H:%M");
  EXPECT_EQ(s.getAxisFormatString(X_AXIS), L"%H:%M");
  s.setStyle(SCALE_COMMON_STYLE | 0x1 | 0x200);
  EXPECT_EQ(s.getAxisFormatString(X_AXIS), L"%H:%M:%S");
  // Pens are made anew with colour and weight.
  s.setLineColor1(RGB(1, 2, 3));
  s.setLineWeight2(3);
  EXPECT_EQ(s.getLineColor1(), RGB(1, 2, 3));
  EXPECT_EQ(s.getLineWeight2(), 3);
  EXPECT_EQ(darkenColor(0x00FF00), 0x00E100u);
  EXPECT_EQ(darkenColor(RGB(10, 40, 200)), RGB(0, 10, 170));
  EXPECT_EQ(halveColor(RGB(255, 3, 128)), RGB(127, 1, 64));
}

TEST(Scale, AxisFormatsAreCheckedBeforeFormatting) {
  struct Case {
    const wchar_t* format;
    const wchar_t* text;
  };
  // One floating-point conversion with flags, width and precision besides
  // text and %%; anything else falls back to "%f".
  const Case cases[] = {{L"%.2f", L"2.50"},         {L"%8.1f m", L"     2.5 m"},
                        {L"%+e", L"+2.500000e+00"}, {L"%.1f %%", L"2.5 %"},
                        {L"%s", L"2.500000"},       {L"%d", L"2.500000"},
                        {L"%f %f", L"2.500000"},    {L"%n", L"2.500000"},
                        {L"abc", L"2.500000"},      {L"%*.2f", L"2.500000"},
                        {L"%ls%f", L"2.500000"},    {L"%", L"2.500000"},
                        {L"%lf", L"2.500000"},      {L"%.3g", L"2.5"}};
  for (const Case& c : cases) {
    C2DScale s;
    s.setAxisFormatString(Y_AXIS, c.format);
    EXPECT_EQ(s.formatAxisValue(Y_AXIS, 2.5), c.text) << CString(c.format).ToUtf8();
  }
  // Time labels in local time, within 128 characters; an unconvertible time throws.
  const char* tz = getenv("TZ");
  const std::string savedTz = tz ? tz : "";
  setenv("TZ", "UTC", 1);
  tzset();
  C2DScale t;
  t.setStyle(SCALE_COMMON_STYLE | 0x1 | 0x100);
  EXPECT_EQ(t.formatAxisValue(X_AXIS, 3661.7), L"01:01:01");
  t.setAxisFormatString(X_AXIS, CString(L'x', 200));
  EXPECT_EQ(t.formatAxisValue(X_AXIS, 0), L"");
  EXPECT_TRUE(Invalid([&] { t.formatAxisValue(X_AXIS, std::nan("")); }));
  EXPECT_TRUE(Invalid([&] { t.formatAxisValue(X_AXIS, 1e300); }));
  if (tz)
    setenv("TZ", savedTz.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}
