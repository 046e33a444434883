// Segments and polylines: reading, edges, writing back and drawing; a table
// of point rotations.
#include <gtest/gtest.h>

#include <cmath>

#include "TestDb.h"
#include "cadcommon/Curves.h"
#include "cadcommon/Layers.h"

// Takes segments and curves through a round trip: an entity is appended to model space, read by
// id, changed in memory, written back and read into a second object, so the checks see stored
// geometry and not the edited copy. WorkingDb sets the database up front for the calls that take
// only an id. The rotation cases are plain arithmetic and need no database.
TEST(Curves, SegmentsReadEdgesWriteAndDraw) {
  AcDbDatabase db;
  WorkingDb w(&db);
  EXPECT_EQ(LineUtils::GetOppLineEdge(LineUtils::eStart), LineUtils::eEnd);
  EXPECT_EQ(LineUtils::GetOppLineEdge(LineUtils::eEnd), LineUtils::eStart);
  EXPECT_EQ(LineUtils::GetOppLineEdge(LineUtils::eNoEdge), LineUtils::eNoEdge);

  AcDbObjectId lineId = addToModelSpace(db, new AcDbLine({0, 0, 0}, {100, 0, 0}));
  tLineSeg seg;
  ASSERT_TRUE(seg.Read(lineId));
  EXPECT_TRUE(seg.IsValid());
  EXPECT_EQ(seg.GetEdgeAtPoint({100, 0, 0}), LineUtils::eEnd);
  EXPECT_EQ(seg.GetEdgeAtPoint({50, 0, 0}), LineUtils::eNoEdge);
  // Nearest needs no hit on an end: (30, 5, 0) is about 30.4 from the start and 70.2 from the end.
  EXPECT_EQ(seg.GetNearestEdge({30, 5, 0}), LineUtils::eStart);
  // Swaps the ends to (100, 0, 0) and (0, 0, 0); the new y then makes the end (0, 10, 0).
  seg.Reverse();
  seg.end.y = 10;
  ASSERT_TRUE(seg.Write());
  tLineSeg again;
  ASSERT_TRUE(again.Read(lineId));
  EXPECT_EQ(again.start, AcGePoint3d(100, 0, 0));
  EXPECT_EQ(again.end, AcGePoint3d(0, 10, 0));

  // A two-point polyline reads as a segment; a bent one does not.
  auto* two = new AcDbPolyline;
  two->addVertexAt(0, AcGePoint2d(0, 0));
  two->addVertexAt(1, AcGePoint2d(0, 50));
  // The vertices are 2D, so the z of 300 in the points read comes from here.
  two->setElevation(300);
  AcDbObjectId twoId = addToModelSpace(db, two);
  ASSERT_TRUE(again.Read(twoId));
  EXPECT_EQ(again.end, AcGePoint3d(0, 50, 300));
  EXPECT_FALSE(again.Write());  // only lines are written
  auto* bent = new AcDbPolyline;
  // Bulge 1.0 is a half circle, so two vertices alone do not make a segment.
  bent->addVertexAt(0, AcGePoint2d(0, 0), 1.0);
  bent->addVertexAt(1, AcGePoint2d(0, 50));
  AcDbObjectId bentId = addToModelSpace(db, bent);
  EXPECT_FALSE(again.Read(bentId));

  tLineSeg drawn({0, 0, 0}, {0, 0, 3000});
  AcDbObjectId layer = vxLayerUtil::getLayerId(L"EG__S__ROHRE_TWK", 3);
  ASSERT_TRUE(drawn.Draw(layer));
  AcDbLine* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, drawn.id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(line->layer(), L"EG__S__ROHRE_TWK");
  EXPECT_EQ(line->endPoint(), AcGePoint3d(0, 0, 3000));
  EXPECT_EQ(line->ownerId(), db.modelSpaceId());
  line->close();

  // Curves: lightweight and 3D polylines, written back.
  tCurve c;
  ASSERT_TRUE(c.Read(twoId));
  EXPECT_EQ(c.GetEdgePoint(LineUtils::eEnd), AcGePoint3d(0, 50, 300));
  EXPECT_EQ(c.GetEdgeAtPoint({0, 0, 300}), LineUtils::eStart);
  c.points[1].x = 25;
  ASSERT_TRUE(c.Write());
  tCurve back;
  ASSERT_TRUE(back.Read(twoId));
  EXPECT_EQ(back.points[1], AcGePoint3d(25, 50, 300));
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* p3 = new AcDb3dPolyline;
  AcDbObjectId p3Id;
  ASSERT_EQ(ms->appendAcDbEntity(p3Id, p3), Acad::eOk);
  ms->close();
  // Both vertices share x and y, so only z can tell the end from the start.
  for (const AcGePoint3d& p : {AcGePoint3d(7200, 1600, 300), AcGePoint3d(7200, 1600, 3300)}) {
    auto* v = new AcDb3dPolylineVertex(p);
    p3->appendVertex(v);
    v->close();
  }
  p3->close();
  ASSERT_TRUE(c.Read(p3Id));
  EXPECT_EQ(c.points.size(), 2u);
  EXPECT_EQ(c.GetEdgeAtPoint({7200, 1600, 3300}), LineUtils::eEnd);
  // One point now faces two stored vertices, and the write is refused.
  c.points.pop_back();
  EXPECT_FALSE(c.Write());
  EXPECT_FALSE(c.Read(AcDbObjectId()));
  EXPECT_EQ(db.numOpenObjects(), 0);
}

TEST(Curves, RotatingAPointAboutACentre) {
  struct Case {
    AcGePoint3d p, c;
    double angle;
    AcGePoint3d expected;
  } cases[] = {
      {{1, 0, 5}, {0, 0, 0}, M_PI / 2, {0, 1, 5}},
      {{3, 2, 0}, {2, 2, 0}, M_PI, {1, 2, 0}},
      {{2, 1, 0}, {1, 1, 0}, M_PI / 4, {1 + std::sqrt(0.5), 1 + std::sqrt(0.5), 0}},
  };
  // Third case: offset (1, 0) turned by 45 degrees is (0.707, 0.707), added to the centre (1, 1).
  // Sine and cosine round, so x and y get a tolerance; z must stay exact.
  for (const auto& c : cases) {
    AcGePoint3d r = VxRot1Point(c.p, c.c, c.angle);
    EXPECT_NEAR(r.x, c.expected.x, 1e-12);
    EXPECT_NEAR(r.y, c.expected.y, 1e-12);
    EXPECT_EQ(r.z, c.expected.z);
  }
}
