// The connection records of a component as every medium handles them: put, join, find, count and
// the points of the first two records, on a hand-made list of three records.
#include <gtest/gtest.h>

#include "netframework/ConnectionRecords.h"
#include "netframework/vxNetAnschlussList.h"

namespace {

// Three records at (0,0,0), (4,2,-2) and (1,9,3); the second is joined to a neighbour.
struct ThreeRecords : ::testing::Test {
  void SetUp() override {
    const vxBasePoint3d points[] = {{0, 0, 0}, {4, 2, -2}, {1, 9, 3}};
    for (const vxBasePoint3d& p : points) {
      auto* r = new vxNetAnschluss;
      r->position = p;
      records.Add(r);
    }
    records[1]->connected = neighbour;
  }
  void TearDown() override {
    for (INT_PTR i = 0; i < records.GetSize(); ++i) delete records[i];
  }
  // Two distinct component addresses, never dereferenced.
  int tokens[2] = {};
  vxNetBauteil* neighbour = reinterpret_cast<vxNetBauteil*>(&tokens[0]);
  vxNetBauteil* other = reinterpret_cast<vxNetBauteil*>(&tokens[1]);
  vxNetAnschlussRecords records;
};

}  // namespace

TEST_F(ThreeRecords, FindCountAndJoin) {
  EXPECT_EQ(JoinedRecordCount(records), 1);
  EXPECT_EQ(IndexOfJoinedRecord(records, neighbour), 1);
  EXPECT_EQ(IndexOfJoinedRecord(records, nullptr), 0);  // null: the first open record
  EXPECT_EQ(IndexOfJoinedRecord(records, other), -1);
  struct Case {
    int index;
    bool joined;
  } cases[] = {{2, true}, {3, false}, {-1, false}};
  for (const Case& c : cases) EXPECT_EQ(JoinConnectionRecord(records, c.index, other), c.joined) << c.index;
  EXPECT_EQ(IndexOfJoinedRecord(records, other), 2);
  EXPECT_EQ(JoinedRecordCount(records), 2);
  EXPECT_EQ(IndexOfJoinedRecord(records, nullptr), 0);
}

TEST_F(ThreeRecords, PutKeepsTheRecordBefore) {
  vxNetAnschluss* before = records[0];
  vxNetAnschluss replacement;
  EXPECT_FALSE(PutConnectionRecord(records, 3, &replacement));
  ASSERT_TRUE(PutConnectionRecord(records, 0, &replacement));
  EXPECT_EQ(records[0], &replacement);
  records[0] = before;  // still alive: put does not delete it
  EXPECT_EQ(before->position, vxBasePoint3d(0, 0, 0));
}

TEST_F(ThreeRecords, Points) {
  EXPECT_EQ(FirstRecordPoint(records), vxBasePoint3d(0, 0, 0));
  EXPECT_EQ(SecondRecordPoint(records), vxBasePoint3d(4, 2, -2));
  EXPECT_EQ(MiddleOfFirstTwoRecords(records), vxBasePoint3d(2, 1, -1));  // ((0+4)/2, (0+2)/2, (0-2)/2)
  vxBaseExtents box;
  AddRecordPoints(records, box);
  EXPECT_EQ(box.minPoint, vxBasePoint3d(0, 0, -2));
  EXPECT_EQ(box.maxPoint, vxBasePoint3d(4, 9, 3));
  // One record: the second point and the middle are its point; none: the zero point.
  vxNetAnschlussRecords one;
  one.Add(records[2]);
  EXPECT_EQ(SecondRecordPoint(one), vxBasePoint3d(1, 9, 3));
  EXPECT_EQ(MiddleOfFirstTwoRecords(one), vxBasePoint3d(1, 9, 3));
  EXPECT_EQ(FirstRecordPoint(vxNetAnschlussRecords()), vxBasePoint3d(0, 0, 0));
}

// The owning list answers as the helpers do, but finds nothing for null.
TEST(vxNetAnschlussList, SharesTheRecordHelpers) {
  vxNetAnschlussList list;
  const vxBasePoint3d points[] = {{2, 0, 0}, {0, 6, 0}};
  for (const vxBasePoint3d& p : points) {
    auto* r = new vxNetAnschluss;
    r->position = p;
    list.add(r);
  }
  int token = 0;
  auto* neighbour = reinterpret_cast<vxNetBauteil*>(&token);
  EXPECT_TRUE(list.setConnected(1, neighbour));
  EXPECT_FALSE(list.setConnected(2, neighbour));
  EXPECT_EQ(list.connectedCount(), 1);
  EXPECT_EQ(list.findTo(neighbour), 1);
  EXPECT_EQ(list.findTo(nullptr), -1);
  EXPECT_EQ(list.middleOfFirstTwo(), vxBasePoint3d(1, 3, 0));
  EXPECT_EQ(list.secondPoint(), vxBasePoint3d(0, 6, 0));
}
