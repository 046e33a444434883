// The data series model: ranges with the epsilon rule, removal with index X,
// chart types, the strip prefill from a fixed clock and the drop of the
// oldest point, and the index rules.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "VexaroCharts/DataSeries.h"

namespace {

bool Invalid(const std::function<void()>& call) {
  try {
    call();
  } catch (CInvalidArgException* e) {
    e->Delete();
    return true;
  }
  return false;
}

// Fixes the clock of the strip prefill for one test.
struct FixedClock {
  explicit FixedClock(std::time_t t) {
    CDataSeriesArray::setClock([t] { return t; });
  }
  ~FixedClock() { CDataSeriesArray::setClock(nullptr); }
};

}  // namespace

TEST(DataSeries, NewArrayClampsAndChartTypes) {
  CDataSeriesArray a;
  EXPECT_EQ(a.getChartType(), 1);
  EXPECT_EQ(a.getHeight(), 100.0);
  EXPECT_EQ(a.getElevation(), 5.0);
  EXPECT_EQ(a.getMaxInAllSeries(), 0);
  double min, max;
  a.getXAxisRange(min, max);
  EXPECT_EQ(min, DBL_MAX);
  EXPECT_EQ(max, -DBL_MAX);
  struct Clamp {
    double in, height, elevation;
  };
  for (const Clamp& c : {Clamp{150, 100, 49.5}, Clamp{-3, 0, 5}, Clamp{2, 2, 5}, Clamp{60, 60, 49.5}}) {
    a.setHeight(c.in);
    a.setElevation(c.in);
    EXPECT_EQ(a.getHeight(), c.height) << c.in;
    EXPECT_EQ(a.getElevation(), c.elevation) << c.in;
  }
  struct Type {
    int set, type, strip;
  };
  const Type types[] = {{17, 512, 16}, {602, 512, 601}, {16, 256, 16}, {301, 256, 301}, {4, 4, 0}, {9, 9, 0}};
  for (const Type& t : types) {
    EXPECT_EQ(a.setChartType(t.set), t.type) << t.set;
    EXPECT_EQ(a.getStripLength(), t.strip) << t.set;
  }
  // A strip type sets the series type of existing series without adding points.
  CDataSeriesArray b;
  b.addDataSeries(L"a", 0, 1, 0);
  b.setChartType(16);
  EXPECT_EQ(b.getDataSeries(0)->getSeriesType(), 16);
  EXPECT_EQ(b.getNumOfDataPoints(0), 0);
}

TEST(DataSeries, RangesRemovalAndIndices) {
  CDataSeriesArray a;
  EXPECT_EQ(a.addDataSeries(L"A", RGB(1, 0, 0), 2, 0), 0);
  EXPECT_EQ(a.addDataSeries(L"B", RGB(0, 1, 0), 1, 0), 1);
  for (double x : {0.0, 1.0, 2.0}) {
    CDataPoint p(x, 10 - x, 0, L"p");
    a.addDataPoint(&p, 0);
    EXPECT_EQ(p.getSeriesIndex(), 0);  // written into the caller's point
  }
  CDataPoint far(-4, 50);
  a.addDataPoint(&far, 1);
  double min, max;
  a.getRangeInDataSeries(0, min, max, Y_AXIS);
  EXPECT_EQ(min, 8);
  EXPECT_EQ(max, 10);
  a.getXAxisRange(min, max);
  EXPECT_EQ(min, -4);
  EXPECT_EQ(max, 2);
  // Ids run per series; removing point 0 moves the later X values down by 1.
  EXPECT_EQ(a.getDataSeries(0)->getPoint(2).getPointId(), 2);
  EXPECT_EQ(a.removeDataPoint(0, 0), 0);
  ASSERT_EQ(a.getNumOfDataPoints(0), 2);
  EXPECT_EQ(a.getDataSeries(0)->getPoint(0).getX(), 0);
  EXPECT_EQ(a.getDataSeries(0)->getPoint(1).getX(), 1);
  a.getRangeInDataSeries(0, min, max, Y_AXIS);
  EXPECT_EQ(max, 9);
  EXPECT_EQ(a.removeDataPoint(5, 0), 1);
  EXPECT_EQ(a.removeDataPoint(0, -1), 1);
  EXPECT_TRUE(Invalid([&] { a.removeDataPoint(-1, 0); }));
  EXPECT_TRUE(Invalid([&] { a.getDataSeries(2); }));
  EXPECT_TRUE(Invalid([&] { a.setColor(0, 2); }));
  EXPECT_EQ(a.getCaption(-1), L"");
  EXPECT_EQ(a.getColor(-1), 0u);
  a.setColor(RGB(9, 9, 9), -1);
  EXPECT_EQ(a.getColor(0), RGB(1, 0, 0));
  EXPECT_EQ(a.getNumOfDataPoints(-1), 0);
  EXPECT_EQ(a.addDataPoint(&far, -1), 0);
  // NaN values leave the range as it is; infinities widen it.
  CDataPoint nan(std::nan(""), std::nan(""));
  a.addDataPoint(&nan, 1);
  a.getRangeInDataSeries(1, min, max, X_AXIS);
  EXPECT_EQ(min, -4);
  EXPECT_EQ(max, -4);
  a.purge();
  a.getYAxisRange(min, max);
  EXPECT_EQ(min, DBL_MAX);
  EXPECT_EQ(a.addDataSeries(L"C", 0, 1, 0), 0);
}

TEST(DataSeries, StripPrefillFromTheClockAndDrop) {
  FixedClock clock(1000000);
  CDataSeriesArray a;
  EXPECT_EQ(a.setChartType(17), 512);
  a.addDataSeries(L"s", 0, 1, 0);
  const CDataSeries* s = a.getDataSeries(0);
  ASSERT_EQ(s->getCount(), 16);
  EXPECT_EQ(s->getIndexX(), 0);
  EXPECT_EQ(s->getPoint(0).getX(), 1000000 - 15);
  EXPECT_EQ(s->getPoint(15).getX(), 1000000);
  EXPECT_EQ(s->getPoint(15).getY(), 0);
  // The series holds series-type + 1 = 17 points: the 17th is kept, the 18th drops the oldest.
  CDataPoint p(1000001, 5);
  EXPECT_EQ(a.addDataPoint(&p, 0), 0);
  EXPECT_EQ(s->getCount(), 17);
  EXPECT_EQ(a.addDataPoint(&p, 0), 1);
  EXPECT_EQ(a.dataRemoved(), 1);
  EXPECT_EQ(s->getCount(), 17);
  EXPECT_EQ(s->getPoint(0).getX(), 1000000 - 14);  // no index X: the X values stay
  double min, max;
  a.getXAxisRange(min, max);
  EXPECT_EQ(min, 1000000 - 14);
  EXPECT_EQ(max, 1000001);
}
