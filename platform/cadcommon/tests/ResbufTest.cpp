// A result-buffer chain built, searched, stepped and detached.
#include <gtest/gtest.h>

#include "cadcommon/Resbuf.h"

TEST(Resbuf, BuildFindStepAndDetach) {
  RESBUFCLASS list;
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_FALSE(list.testedStep(1000));
  ASSERT_NE(list.Add(1001, L"VEXARO"), nullptr);
  ASSERT_NE(list.Add(1000, L"Kupfer"), nullptr);
  ASSERT_NE(list.Add(1071, 40000), nullptr);
  ASSERT_NE(list.Add(1040, 0.5), nullptr);
  ASSERT_NE(list.Add(1070, 7), nullptr);
  ASSERT_NE(list.Add(10, AcGePoint3d(1, 2, 3)), nullptr);
  // A value the type cannot hold adds nothing.
  EXPECT_EQ(list.Add(1040, L"text"), nullptr);
  EXPECT_EQ(list.Add(1000, 3.5), nullptr);
  EXPECT_EQ(list.Count(), 6);

  resbuf* n = list.Find(1071);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->resval.rlong, 40000);
  EXPECT_EQ(list.Find(1070)->resval.rint, 7);
  EXPECT_EQ(list.Find(1071, n), nullptr);
  EXPECT_EQ(list.Find(10)->resval.rpoint[2], 3.0);

  // Stepping: from the head, tested against the next node's type.
  EXPECT_EQ(list.Current()->restype, 1001);
  EXPECT_TRUE(list.testedStep(1000));
  EXPECT_FALSE(list.testedStep(1000));  // moved onto 1071 all the same
  EXPECT_EQ(list.Current()->restype, 1071);
  EXPECT_TRUE(list.testedStep(1040));
  EXPECT_TRUE(list.testedStep(1070));
  EXPECT_TRUE(list.testedStep(10));
  EXPECT_FALSE(list.testedStep(10));  // at the end nothing moves
  EXPECT_EQ(list.Current()->restype, 10);

  // A copied node owns its text.
  RESBUFCLASS copy;
  copy.Add(list.Find(1000));
  resbuf* chain = list.Detach();
  EXPECT_TRUE(list.IsEmpty());
  acutRelRb(chain);
  EXPECT_STREQ(copy.Head()->resval.rstring, L"Kupfer");
}
