// Points, positions and orientation of drawing objects.
#include <cmath>
#include <map>

#include "NetObjectsTestDrawing.h"

using nettest::NetDrawing;
using nettest::samePoint;

namespace {

struct Positions : NetDrawing {
  // Model-space entities on layers matching the pattern.
  std::vector<AcDbObjectId> onLayers(const wchar_t* pattern) {
    std::vector<AcDbObjectId> r;
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    for (const auto& id : ms->entityIds()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
      if (acutWcMatchEx(e->layer().c_str(), pattern, true)) r.push_back(id);
      e->close();
    }
    ms->close();
    return r;
  }
};

}  // namespace

// The fixture house read through the wrapper: the vertices of its pipes
// (lines, polylines, 2D and 3D polylines) as laid out in the drawing.
TEST_F(Positions, HousePipeVertices) {
  loadHouse();
  auto pipes = onLayers(L"*__ROHRE_TW?");
  ASSERT_EQ(pipes.size(), 26u);
  std::map<std::wstring, std::vector<AcGePoint3d>> expected = {
      {L"meter to backflow preventer (line)", {{1300, 1000, 300}, {1400, 1000, 300}}},
      {L"shut-off valve to first tee (line)", {{1900, 1000, 300}, {2000, 1000, 300}}},
      {L"main run (polyline)", {{2100, 1000, 300}, {3000, 1000, 300}, {4000, 1000, 300}}},
      {L"guest WC branch (2D polyline)", {{6050, 1050, 300}, {6050, 2000, 300}, {6500, 2000, 300}}},
      {L"shower cold (polyline)", {{7000, 2600, 3300}, {7000, 4000, 3300}, {7450, 4000, 3300}}},
      {L"hot riser (3D polyline)", {{7200, 1600, 300}, {7200, 1600, 3300}}},
      {L"cold riser (line)", {{7000, 1000, 300}, {7000, 1000, 3300}}},
      {L"circulation to the heater (polyline)",
       {{7400, 3550, 300}, {7400, 3800, 300}, {2450, 3800, 300}, {2450, 2000, 300}}},
  };
  std::map<std::wstring, int> found;
  for (const auto& id : pipes) {
    vxBasePoint3dArray pts;
    int n = cad->getObjectPoints(handle(id), pts);
    ASSERT_EQ(n, pts.GetSize());
    EXPECT_GE(n, 2);
    for (const auto& [what, exp] : expected) {
      if (n != static_cast<int>(exp.size()) || !nettest::near(pts[0], exp.front()) ||
          !nettest::near(pts[n - 1], exp.back()))
        continue;
      ++found[what];
      for (int i = 0; i < n; ++i) EXPECT_TRUE(samePoint(pts[i], exp[i])) << nettest::narrow(what) << " " << i;
    }
  }
  for (const auto& [what, exp] : expected) EXPECT_EQ(found[what], 1) << nettest::narrow(what);
}

// Insertion points and rotations of the house's components.
TEST_F(Positions, HouseInsertionPoints) {
  loadHouse();
  int wc = 0;
  for (const auto& id : onLayers(L"*__SYMBOLE_*")) {
    vxBasePoint3d p;
    double rot = -1;
    ASSERT_TRUE(cad->getInsertionPoint(handle(id), p, rot));
    if (nettest::near(p, {5600, 1050, 3300})) {
      ++wc;
      EXPECT_NEAR(rot, M_PI / 2, 1e-12);
      vxBaseVector3d n;
      vxBasePoint3d q;
      double r2 = 0;
      ASSERT_TRUE(cad->getObjectOrientation(handle(id), q, n, r2));
      EXPECT_EQ(n, vxBaseVector3d(0, 0, 1));
      EXPECT_NEAR(r2, M_PI / 2, 1e-12);
    }
  }
  EXPECT_EQ(wc, 1);
}

TEST_F(Positions, PointsByKindOfObject) {
  auto* closed = new AcDbPolyline;
  for (unsigned i = 0; i < 4; ++i) closed->addVertexAt(i, AcGePoint2d(i % 3 == 0 ? 0 : 100, i < 2 ? 0 : 50));
  closed->setClosed(true);
  closed->setElevation(20);
  AcDbObjectId lw = append(closed);
  auto* repeated = new AcDbPolyline;
  for (unsigned i = 0; i < 3; ++i) repeated->addVertexAt(i, AcGePoint2d(i == 1 ? 100 : 0, 0));
  repeated->setClosed(true);
  AcDbObjectId lwRepeated = append(repeated);
  auto* poly3d = new AcDb3dPolyline;
  poly3d->setClosed(true);
  AcDbObjectId p3 = append(poly3d);
  {
    AcDb3dPolyline* open = nullptr;
    ASSERT_EQ(acdbOpenObject(open, p3, AcDb::kForWrite), Acad::eOk);
    for (AcGePoint3d p : {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 300), AcGePoint3d(0, 400, 300)}) {
      auto* v = new AcDb3dPolylineVertex(p);
      open->appendVertex(v);
      v->close();
    }
    open->close();
  }
  AcDbObjectId pipe = append(vxDbRohr::create({0, 0, 0}, {0, 0, 2500}, 28, 25));
  auto* b = new vxDbBogen;
  b->appendAnschluss(conn({0, 0, 0}, {-1, 0, 0}));
  b->appendAnschluss(conn({30, 30, 0}, {0, 1, 0}));
  AcDbObjectId bend = append(b);
  AcDbObjectId duct = append(vxDbDuct::createGerade({0, 0, 0}, {1500, 0, 0}, vxDbDuct::kRund, 250));
  auto* fit = vxDbDuct::createGerade({0, 0, 0}, {300, 0, 0}, vxDbDuct::kRund, 250);
  fit->setArt(vxDbDuct::kBogen);
  AcDbObjectId ductBend = append(fit);
  AcDbObjectId circle = append(new AcDbCircle({0, 0, 0}, AcGeVector3d::kZAxis, 5));

  struct Case {
    const char* what;
    CString handle;
    std::vector<AcGePoint3d> points;
  } cases[] = {
      {"closed polyline: ends with its first point, for the closing segment",
       handle(lw),
       {{0, 0, 20}, {100, 0, 20}, {100, 50, 20}, {0, 50, 20}, {0, 0, 20}}},
      {"closed polyline whose last vertex is its first: that point once at the end",
       handle(lwRepeated),
       {{0, 0, 0}, {100, 0, 0}, {0, 0, 0}}},
      {"closed 3D polyline", handle(p3), {{0, 0, 0}, {0, 0, 300}, {0, 400, 300}, {0, 0, 0}}},
      {"3D pipe: its two connections", handle(pipe), {{0, 0, 0}, {0, 0, 2500}}},
      {"bend: none", handle(bend), {}},
      {"straight duct", handle(duct), {{0, 0, 0}, {1500, 0, 0}}},
      {"duct fitting: none", handle(ductBend), {}},
      {"circle: none", handle(circle), {}},
      {"no object", CString(L"FFFF"), {}},
      {"empty handle", CString(L""), {}},
  };
  for (const auto& c : cases) {
    vxBasePoint3dArray pts;
    pts.Add(vxBasePoint3d(9, 9, 9));  // emptied first
    int n = cad->getObjectPoints(c.handle, pts);
    ASSERT_EQ(n, static_cast<int>(c.points.size())) << c.what;
    ASSERT_EQ(pts.GetSize(), n) << c.what;
    for (int i = 0; i < n; ++i) EXPECT_TRUE(samePoint(pts[i], c.points[i])) << c.what << " " << i;
  }
}

TEST_F(Positions, InsertionPointAndOrientation) {
  AcDbObjectId line = append(new AcDbLine({1, 2, 3}, {4, 5, 6}));
  AcDbObjectId point = append(new AcDbPoint({7, 8, 9}));
  auto* c = new vxDbNetComponent;
  AcGeMatrix3d ecs;
  ecs.setCoordSystem({100, 200, 300}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
  c->setEcs(ecs);
  AcDbObjectId comp = append(c);
  AcDbObjectId pipe = append(vxDbRohr::create({0, 0, 0}, {0, 300, 400}, 28, 25));
  AcDbObjectId block = newBlock(L"B");
  auto* ref = new AcDbBlockReference({10, 20, 30}, block);
  ref->setRotation(0.5);
  ref->setNormal({0, 1, 0});
  AcDbObjectId r = append(ref);

  struct Case {
    const char* what;
    CString handle;
    bool ok;
    AcGePoint3d point;
    double rotation;
  } cases[] = {
      {"line", handle(line), false, {0, 0, 0}, 0.0},
      {"point object", handle(point), true, {7, 8, 9}, 0.0},
      {"3D component: origin of its system", handle(comp), true, {100, 200, 300}, 0.0},
      {"block reference", handle(r), true, {10, 20, 30}, 0.5},
  };
  for (const auto& k : cases) {
    vxBasePoint3d p(-1, -1, -1);
    double rot = -1;
    EXPECT_EQ(cad->getInsertionPoint(k.handle, p, rot), k.ok) << k.what;
    EXPECT_TRUE(samePoint(p, k.point)) << k.what;
    EXPECT_EQ(rot, k.rotation) << k.what;
    vxBasePoint3d q(-1, -1, -1);
    EXPECT_EQ(cad->getObjectPosition(k.handle, q), k.ok) << k.what;
    EXPECT_EQ(p, q) << k.what;
  }
  // No object: outputs unchanged.
  vxBasePoint3d p(-1, -1, -1);
  double rot = -1;
  EXPECT_FALSE(cad->getInsertionPoint(L"0", p, rot));
  EXPECT_EQ(p, vxBasePoint3d(-1, -1, -1));
  EXPECT_EQ(rot, -1);

  // Orientation: block references give normal and rotation, 3D objects their
  // reference point and main direction; a line gives nothing.
  vxBaseVector3d n(-1, -1, -1);
  EXPECT_TRUE(cad->getObjectOrientation(handle(r), p, n, rot));
  EXPECT_EQ(n, vxBaseVector3d(0, 1, 0));
  EXPECT_EQ(rot, 0.5);
  EXPECT_TRUE(cad->getObjectOrientation(handle(pipe), p, n, rot));
  EXPECT_TRUE(samePoint(p, {0, 0, 0}));
  EXPECT_NEAR(n.y, 0.6, 1e-12);  // (0, 300, 400) / 500
  EXPECT_NEAR(n.z, 0.8, 1e-12);
  EXPECT_EQ(rot, 0.0);
  EXPECT_TRUE(cad->getObjectOrientation(handle(comp), p, n, rot));
  EXPECT_EQ(n, vxBaseVector3d(0, 1, 0));
  p = vxBasePoint3d(-5, -5, -5);
  EXPECT_FALSE(cad->getObjectOrientation(handle(line), p, n, rot));
  EXPECT_EQ(p, vxBasePoint3d(-5, -5, -5));
}

TEST_F(Positions, DynamicBlockValue) {
  AcDbObjectId block = newBlock(L"DYN");
  AcDbObjectId dyn = insert(block, {0, 0, 0});
  AcDbObjectId plain = insert(block, {5, 0, 0});
  ASSERT_EQ(AcDbDynBlockReference(dyn).setProperty(L"Länge", 1250.0), Acad::eOk);
  ASSERT_EQ(AcDbDynBlockReference(dyn).setProperty(L"Breite", 80.0), Acad::eOk);
  struct Case {
    CString handle;
    const wchar_t* name;
    bool found;
    double value;
  } cases[] = {
      {handle(dyn), L"Länge", true, 1250.0},  {handle(dyn), L"Breite", true, 80.0},
      {handle(dyn), L"länge", false, -1.0},  // names are compared with regard to case
      {handle(plain), L"Länge", false, -1.0}, {CString(L"0"), L"Länge", false, -1.0},
  };
  for (const auto& c : cases) {
    double v = -1.0;
    EXPECT_EQ(cad->getDynamicBlockValue(c.handle, c.name, v), c.found) << nettest::narrow(c.name);
    EXPECT_EQ(v, c.value);
  }
}

TEST_F(Positions, RotatePointOnPlane) {
  vxBaseVector3d r;
  const double zero = 0.0, quarter = M_PI / 2;
  // About the z axis the plane's axes are the world x and y axes.
  ASSERT_TRUE(cad->rotatePointOnPlane({5, 5, 5}, {0, 0, 1}, &zero, r));
  EXPECT_NEAR(r.x, 1, 1e-12);
  EXPECT_NEAR(r.y, 0, 1e-12);
  ASSERT_TRUE(cad->rotatePointOnPlane({5, 5, 5}, {0, 0, 1}, &quarter, r));
  EXPECT_NEAR(r.x, 0, 1e-12);
  EXPECT_NEAR(r.y, 1, 1e-12);
  EXPECT_NEAR(r.z, 0, 1e-12);
  // Any normal: unit vectors in the plane; a quarter turn further is the
  // second axis, completing a right-handed system with the normal.
  vxBaseVector3d n(1, 2, 2);  // length 3
  vxBaseVector3d a, b;
  ASSERT_TRUE(cad->rotatePointOnPlane({0, 0, 0}, n, &zero, a));
  ASSERT_TRUE(cad->rotatePointOnPlane({0, 0, 0}, n, &quarter, b));
  AcGeVector3d ga(a.x, a.y, a.z), gb(b.x, b.y, b.z), gn(1.0 / 3, 2.0 / 3, 2.0 / 3);
  EXPECT_NEAR(ga.length(), 1, 1e-12);
  EXPECT_NEAR(gb.length(), 1, 1e-12);
  EXPECT_NEAR(ga.dotProduct(gn), 0, 1e-12);
  EXPECT_NEAR(gb.dotProduct(gn), 0, 1e-12);
  EXPECT_TRUE(ga.crossProduct(gb).isEqualTo(gn, AcGeTol()));
}

TEST_F(Positions, WorldAndUserPlanes) {
  vxBasePlane3d w({1, 1, 1}, {0, 0, 1}, {0, 0, 1}), u = w;
  cad->getWorldAndUcsPlanes(w, u);
  vxBasePlane3d xy({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  EXPECT_EQ(w, xy);
  EXPECT_EQ(u, xy);
}
