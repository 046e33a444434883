// Extents and block contours.
#include "NetObjectsTestDrawing.h"

using nettest::NetDrawing;
using nettest::samePoint;

namespace {

struct Extents : NetDrawing {
  AcDbObjectId poly3d(const std::vector<AcGePoint3d>& pts) {
    auto* pl = new AcDb3dPolyline;
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    ms->appendAcDbEntity(id, pl);
    ms->close();
    for (const auto& p : pts) {
      auto* v = new AcDb3dPolylineVertex(p);
      pl->appendVertex(v);
      v->close();
    }
    pl->close();
    return id;
  }
  AcDbPolyline* lwpoly(const std::vector<AcGePoint2d>& pts, bool closed = false) {
    auto* pl = new AcDbPolyline;
    for (unsigned i = 0; i < pts.size(); ++i) pl->addVertexAt(i, pts[i]);
    pl->setClosed(closed);
    return pl;
  }
  ::testing::AssertionResult sameBox(const vxBaseExtents& b, const AcGePoint3d& lo, const AcGePoint3d& hi) {
    auto r = samePoint(b.minPoint, lo);
    if (!r) return r << " (minimum)";
    r = samePoint(b.maxPoint, hi);
    if (!r) return r << " (maximum)";
    return ::testing::AssertionSuccess();
  }
};

}  // namespace

TEST_F(Extents, BoxesByKindOfObject) {
  // A block holding one point only: its box has no size and is kept, flat.
  AcDbObjectId dot = newBlock(L"DOT");
  append(new AcDbPoint({0, 0, 0}), dot);
  AcDbObjectId ref = insert(dot, {10, 20, 30});
  AcDbObjectId line = append(new AcDbLine({0, 0, 500}, {10, 5, 700}));
  AcDbObjectId zero = append(new AcDbLine({1, 1, 1}, {1, 1, 1}));
  AcDbObjectId point = append(new AcDbPoint({3, 3, 3}));
  auto* lw = lwpoly({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 20}}, true);
  lw->setElevation(40);
  AcDbObjectId lwId = append(lw);
  AcDbObjectId p3 = poly3d({{0, 0, 0}, {5, 0, 100}, {5, 5, 200}, {0, 5, 300}, {0, 0, 400}});
  auto* area = new vxDbContourArea;
  area->setKontur({{0, 0, 3000}, {5000, 0, 3000}, {5000, 4000, 3000}, {0, 4000, 3000}});
  AcDbObjectId areaId = append(area);
  AcDbObjectId circle = append(new AcDbCircle({100, 100, 50}, AcGeVector3d::kZAxis, 10));

  struct Box {
    AcGePoint3d lo, hi;
  };
  struct Case {
    const char* what;
    AcDbObjectId id;
    std::vector<Box> boxes;
  } cases[] = {
      {"block of one point: flat box without size", ref, {{{10, 20, 0}, {10, 20, 0}}}},
      {"line: flattened", line, {{{0, 0, 0}, {10, 5, 0}}}},
      {"line of zero length", zero, {}},
      {"point object", point, {}},
      {"polyline of five vertices: four segments, no closing one",
       lwId,
       {{{0, 0, 0}, {10, 0, 0}}, {{10, 0, 0}, {10, 10, 0}}, {{0, 10, 0}, {10, 10, 0}}, {{0, 10, 0}, {0, 20, 0}}}},
      {"3D polyline of five vertices",
       p3,
       {{{0, 0, 0}, {5, 0, 0}}, {{5, 0, 0}, {5, 5, 0}}, {{0, 5, 0}, {5, 5, 0}}, {{0, 0, 0}, {0, 5, 0}}}},
      {"contour area keeps its height", areaId, {{{0, 0, 3000}, {5000, 4000, 3000}}}},
      {"circle", circle, {{{90, 90, 0}, {110, 110, 0}}}},
  };
  for (const auto& c : cases) {
    vxBaseExtents total({-1, -1, -1}, {-1, -1, -1});  // added to, not replaced
    vxBaseExtentsArray boxes;
    boxes.Add(vxBaseExtents({-1, -1, -1}, {-1, -1, -1}));
    ASSERT_TRUE(cad->getObjectExtents(handle(c.id), total, boxes, false)) << c.what;
    ASSERT_EQ(boxes.GetSize(), static_cast<INT_PTR>(c.boxes.size() + 1)) << c.what;
    AcDbExtents expectedTotal(AcGePoint3d(-1, -1, -1), AcGePoint3d(-1, -1, -1));
    for (size_t i = 0; i < c.boxes.size(); ++i) {
      EXPECT_TRUE(sameBox(boxes[static_cast<INT_PTR>(i) + 1], c.boxes[i].lo, c.boxes[i].hi)) << c.what << " " << i;
      expectedTotal.addPoint(c.boxes[i].lo);
      expectedTotal.addPoint(c.boxes[i].hi);
    }
    EXPECT_TRUE(sameBox(total, expectedTotal.minPoint(), expectedTotal.maxPoint())) << c.what;
  }
  vxBaseExtents total;
  vxBaseExtentsArray boxes;
  EXPECT_FALSE(cad->getObjectExtents(L"0", total, boxes, true));
  EXPECT_EQ(boxes.GetSize(), 0);
}

// A block reference of the house: its box, whichever kind of extents comes first.
TEST_F(Extents, HouseMeterBox) {
  loadHouse();
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDbObjectId meter;
  for (const auto& id : ms->entityIds()) {
    AcDbBlockReference* r = nullptr;
    if (acdbOpenObject(r, id, AcDb::kForRead) != Acad::eOk) continue;
    if (r->position().isEqualTo({1150, 1000, 300})) meter = id;
    r->close();
  }
  ms->close();
  ASSERT_FALSE(meter.isNull());
  for (bool plain : {false, true}) {
    vxBaseExtents total;
    vxBaseExtentsArray boxes;
    ASSERT_TRUE(cad->getObjectExtents(handle(meter), total, boxes, plain));
    ASSERT_EQ(boxes.GetSize(), 1);
    // Outline 200 x 100 about the insertion point; the connection circles
    // (radius 15) at x = 1000 and 1300 reach out beyond it.
    EXPECT_TRUE(sameBox(boxes[0], {985, 950, 0}, {1315, 1050, 0})) << plain;
  }

  // The contour of the meter: the outline, its first entity.
  vxBasePoint3dArray pts;
  ASSERT_TRUE(cad->getBlockContours(handle(meter), pts, false, 0, 0));
  ASSERT_EQ(pts.GetSize(), 4);
  AcGePoint3d expected[] = {{1050, 950, 300}, {1250, 950, 300}, {1250, 1050, 300}, {1050, 1050, 300}};
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(samePoint(pts[i], expected[i])) << i;
}

TEST_F(Extents, BlockContours) {
  // Offset mode: the edge at the depth, placed by the reference.
  AcDbObjectId plain = newBlock(L"PLAIN");
  append(lwpoly({{0, 0}, {1, 0}}), plain);
  AcDbObjectId atOrigin = insert(plain, {0, 0, 0});
  vxBasePoint3dArray pts;
  ASSERT_TRUE(cad->getBlockContours(handle(atOrigin), pts, true, 100, 2000));
  ASSERT_EQ(pts.GetSize(), 2);
  EXPECT_TRUE(samePoint(pts[0], {0, 0, -100}));
  EXPECT_TRUE(samePoint(pts[1], {2000, 0, -100}));

  // A closed outline whose last vertex repeats the first: that point once.
  AcDbObjectId repeated = newBlock(L"REPEATED");
  append(lwpoly({{0, 0}, {100, 0}, {100, 50}, {0, 0}}, true), repeated);
  ASSERT_TRUE(cad->getBlockContours(handle(insert(repeated, {0, 0, 0})), pts, false, 0, 0));
  EXPECT_EQ(pts.GetSize(), 3);

  // Only the first entity is read: a line first gives nothing.
  AcDbObjectId lineFirst = newBlock(L"LINEFIRST");
  append(new AcDbLine({0, 0, 0}, {1, 1, 0}), lineFirst);
  append(lwpoly({{0, 0}, {100, 0}, {100, 50}}), lineFirst);
  pts.Add(vxBasePoint3d());
  EXPECT_FALSE(cad->getBlockContours(handle(insert(lineFirst, {0, 0, 0})), pts, false, 0, 0));
  EXPECT_EQ(pts.GetSize(), 0);

  // Not a block reference, or an empty block.
  AcDbObjectId line = append(new AcDbLine({0, 0, 0}, {1, 0, 0}));
  EXPECT_FALSE(cad->getBlockContours(handle(line), pts, true, 1, 1));
  AcDbObjectId empty = newBlock(L"EMPTY");
  EXPECT_FALSE(cad->getBlockContours(handle(insert(empty, {0, 0, 0})), pts, false, 0, 0));
}

// A block whose base point is not its coordinate origin: the contour lies
// where the block's outline is drawn, the base point taken off once.
TEST_F(Extents, BlockContourWithBasePoint) {
  AcDbObjectId b = newBlock(L"BASE", {100, 50, 0});
  auto* pl = new AcDb2dPolyline;
  AcDbBlockTableRecord* def = nullptr;
  ASSERT_EQ(acdbOpenObject(def, b, AcDb::kForWrite), Acad::eOk);
  def->appendAcDbEntity(pl);
  def->close();
  for (AcGePoint3d p : {AcGePoint3d(100, 50, 0), AcGePoint3d(300, 50, 0), AcGePoint3d(300, 150, 0)}) {
    auto* v = new AcDb2dVertex(p);
    pl->appendVertex(v);
    v->close();
  }
  pl->close();
  AcDbObjectId ref = insert(b, {1000, 2000, 0}, M_PI / 2);
  vxBasePoint3dArray pts;
  ASSERT_TRUE(cad->getBlockContours(handle(ref), pts, false, 0, 0));
  ASSERT_EQ(pts.GetSize(), 3);
  // Insertion point + the vertex's offset from the base point, turned 90
  // degrees: (0,0) -> (0,0), (200,0) -> (0,200), (200,100) -> (-100,200).
  EXPECT_TRUE(samePoint(pts[0], {1000, 2000, 0}));
  EXPECT_TRUE(samePoint(pts[1], {1000, 2200, 0}));
  EXPECT_TRUE(samePoint(pts[2], {900, 2200, 0}));
}
