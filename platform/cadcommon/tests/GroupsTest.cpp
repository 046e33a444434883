// Groups made of model-space objects, the groups of an object, the members
// of a group, and the refusals.
#include <gtest/gtest.h>

#include "TestDb.h"
#include "cadcommon/Groups.h"

TEST(Groups, CreateFindAndList) {
  AcDbDatabase db;
  WorkingDb working(&db);
  const AcDbObjectId a = addToModelSpace(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  const AcDbObjectId b = addToModelSpace(db, new AcDbLine(AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0)));
  const AcDbObjectId c = addToModelSpace(db, new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1));
  EXPECT_TRUE(GetFirstGroupOfEntity(a).isNull());

  const AcDbObjectId g1 = CreateGroup({a, b, a});
  ASSERT_FALSE(g1.isNull());
  const AcDbObjectId g2 = CreateGroup({b, c}, L"LEITUNG", L"Strang");
  ASSERT_FALSE(g2.isNull());
  AcDbObjectIdArray members = {c};
  EXPECT_EQ(GetGroupObjects(g1, members), 2);
  EXPECT_EQ(members, AcDbObjectIdArray({c, a, b}));  // appended, the repeat once

  EXPECT_EQ(GetFirstGroupOfEntity(a), g1);
  AcDbObjectIdArray groups;
  EXPECT_EQ(GetFirstGroupOfEntity(b, &groups), g1);  // "*A1" before "LEITUNG"
  EXPECT_EQ(groups, AcDbObjectIdArray({g1, g2}));
  EXPECT_EQ(GetFirstGroupOfEntity(c), g2);

  // Refused: nothing, a null id, a second database, a name taken.
  AcDbDatabase other;
  const AcDbObjectId foreign = addToModelSpace(other, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  EXPECT_TRUE(CreateGroup({}).isNull());
  EXPECT_TRUE(CreateGroup({a, AcDbObjectId()}).isNull());
  EXPECT_TRUE(CreateGroup({a, foreign}).isNull());
  EXPECT_TRUE(CreateGroup({a}, L"LEITUNG").isNull());
  EXPECT_EQ(GetGroupObjects(a, members), 0);  // not a group
  EXPECT_EQ(GetGroupObjects(AcDbObjectId(), members), 0);
}
