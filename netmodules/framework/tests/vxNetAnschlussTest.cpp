// Connection records: initial values, and the size setters as a table of shapes, fixed flags and limits.
#include <gtest/gtest.h>

#include "netframework/vxNetAnschluss.h"

TEST(vxNetAnschluss, InitialValues) {
  vxNetAnschluss a;
  EXPECT_EQ(a.shape, 0);
  EXPECT_FALSE(a.sizeKnown);
  EXPECT_TRUE(a.enabled);
  EXPECT_EQ(a.kindNumber, -1);
  EXPECT_EQ(a.flowDirection, -1);
  EXPECT_EQ(a.airKind, -1);
  EXPECT_EQ(a.mediumCode, -1);
  EXPECT_EQ(a.number, 0);
  EXPECT_TRUE(a.text.IsEmpty());
  EXPECT_EQ(a.position, vxBasePoint3d());
  EXPECT_EQ(a.normal, vxBaseVector3d());
  EXPECT_EQ(a.connected, nullptr);
}

TEST(vxNetAnschluss, SettingSizes) {
  // Diameter: shape, fixed flag and limit decide.
  struct Case {
    int32_t shape;
    bool fixed;
    double limit;
    double d;
    double expected;
  } cases[] = {
      {0, false, 0.0, 22.0, 22.0},   // no limit
      {0, false, 30.0, 22.0, 22.0},  // limit above d
      {0, false, 22.0, 22.0, 22.0},  // limit equal to d
      {0, false, 20.0, 22.0, 5.0},   // limit below d: unchanged
      {0, true, 0.0, 22.0, 5.0},     // fixed: unchanged
      {1, false, 0.0, 22.0, 5.0},    // not circular: unchanged
  };
  for (const auto& c : cases) {
    vxNetAnschluss a;
    a.shape = c.shape;
    a.size1Fixed = c.fixed;
    a.size1Limit = c.limit;
    a.size1 = 5.0;
    a.setDiameter(c.d);
    EXPECT_EQ(a.size1, c.expected) << c.shape << " " << c.fixed << " " << c.limit;
  }

  vxNetAnschluss r;
  r.setWidth(400.0);  // circular: ignored
  EXPECT_EQ(r.size1, 0.0);
  EXPECT_FALSE(r.size1Fixed);
  r.shape = 2;
  r.size1Limit = r.size2Limit = 7.0;
  r.setWidth(400.0);
  r.setHeight(200.0);
  EXPECT_EQ(r.size1, 400.0);
  EXPECT_EQ(r.size2, 200.0);
  EXPECT_TRUE(r.size1Fixed && r.size2Fixed);
  EXPECT_EQ(r.size1Limit, 0.0);
  EXPECT_EQ(r.size2Limit, 0.0);
}
