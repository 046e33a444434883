// The component set of the network walks and the cursor template: insertion order without
// duplicates, stepping with the cursor, remove putting the cursor back to the first, and the two
// rules of a step back past the front.
#include <gtest/gtest.h>

#include <vector>

#include "netframework/smallbuffer.h"
#include "netframework/vxNetCursor.h"

namespace {

// Distinct addresses stand for components; the set never looks behind the pointers.
vxNetBauteil* Component(int index) {
  static char storage[64];
  return reinterpret_cast<vxNetBauteil*>(storage + index);
}

struct Element {
  int id = 0;
};

}  // namespace

TEST(Smallbuffer, StepsInInsertionOrderAndRemoveGoesBackToTheFirst) {
  smallbuffer set;
  EXPECT_EQ(set.first(), nullptr);
  EXPECT_FALSE(set.add(nullptr));
  EXPECT_FALSE(set.contains(nullptr));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(set.add(Component(i)));
  EXPECT_FALSE(set.add(Component(2)));  // held already
  EXPECT_EQ(set.first(), Component(0));
  EXPECT_EQ(set.next(), Component(1));
  EXPECT_EQ(set.next(), Component(2));
  EXPECT_TRUE(set.remove(Component(1)));
  EXPECT_FALSE(set.remove(Component(1)));
  // The cursor is back on the first: the next step gives the second of what is left.
  EXPECT_EQ(set.next(), Component(2));
  EXPECT_EQ(set.next(), Component(3));
  EXPECT_EQ(set.next(), nullptr);
  EXPECT_EQ(set.next(), nullptr);
  // Stepping survives the growth of the index (the positions are compacted).
  for (int i = 4; i < 40; ++i) set.add(Component(i));
  int seen = 1;
  for (vxNetBauteil* c = set.first(); (c = set.next());) ++seen;
  EXPECT_EQ(seen, 39);
  EXPECT_EQ(set.size(), 39u);
}

TEST(VxNetCursor, StepBackPastTheFrontByItsRule) {
  Element a{1}, b{2};
  vxNetCursor<Element> stays;       // sections, components, supply parts
  vxNetCursor<Element, -1> before;  // flow paths, installations
  stays.add(&a);
  stays.add(&b);
  before.add(&a);
  before.add(&b);
  ASSERT_EQ(stays.first(), &a);
  ASSERT_EQ(before.first(), &a);
  EXPECT_EQ(stays.next(false), nullptr);
  EXPECT_EQ(before.next(false), nullptr);
  // On the front, the next step forward gives the second; before the front, the first.
  EXPECT_EQ(stays.next(), &b);
  EXPECT_EQ(before.next(), &a);
  // Past the end both stay on the last.
  EXPECT_EQ(before.next(), &b);
  EXPECT_EQ(before.next(), nullptr);
  EXPECT_EQ(before.next(false), &a);
}

// Components put in front come first, newest first, also after many of them and after removals;
// one held already stays where it is; the cursor set on a component steps on from it.
TEST(Smallbuffer, AddFrontAndPositionAt) {
  smallbuffer set;
  EXPECT_FALSE(set.addFront(nullptr));
  EXPECT_TRUE(set.addFront(Component(0)));
  EXPECT_TRUE(set.add(Component(1)));
  for (int i = 2; i < 40; ++i) EXPECT_TRUE(set.addFront(Component(i)));
  EXPECT_TRUE(set.addFront(Component(5)));  // held: stays
  EXPECT_EQ(set.size(), 40u);
  std::vector<vxNetBauteil*> order(set.begin(), set.end());
  std::vector<vxNetBauteil*> expected;
  for (int i = 39; i >= 2; --i) expected.push_back(Component(i));
  expected.push_back(Component(0));
  expected.push_back(Component(1));
  EXPECT_EQ(order, expected);
  for (int i = 39; i >= 10; --i) EXPECT_TRUE(set.remove(Component(i)));
  EXPECT_TRUE(set.addFront(Component(50)));
  EXPECT_EQ(set.front(), Component(50));
  EXPECT_TRUE(set.contains(Component(9)));
  ASSERT_TRUE(set.positionAt(Component(3)));
  EXPECT_EQ(set.next(), Component(2));
  EXPECT_EQ(set.next(), Component(0));
  EXPECT_FALSE(set.positionAt(Component(39)));
  EXPECT_EQ(set.popFront(), Component(50));
  EXPECT_EQ(set.popFront(), Component(9));
}
