// Body nets: polyface bodies read and drawn, net points with their
// neighbours, lines divided, points melted, segment angles and crossings.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "TestDb.h"
#include "arx/dbents.h"
#include "cadcommon/Entities.h"
#include "cadcommon/Layers.h"
#include "cadcommon/Nets.h"

namespace {

// Builds a unit cube whose vertices run x fastest, then y, then z, so the 1-based number of a
// corner is 1 + x + 2y + 4z: (1,1,1) is vertex 8. The faces use these numbers. In a polyface mesh
// a negative index still names the vertex (-6 is vertex 6) but marks the edge starting there as
// invisible.
tNetGeometry cube() {
  tNetGeometry net;
  for (double z : {0.0, 1.0})
    for (double y : {0.0, 1.0})
      for (double x : {0.0, 1.0}) net.vertices.emplace_back(x, y, z);
  net.faces = {{1, 2, 4, 3}, {5, -6, 8, 7}, {1, 2, 6, 5}, {3, 4, 8, 7}, {1, 3, 7, 5}, {2, 4, 8, -6}};
  return net;
}

}  // namespace

TEST(Nets, BodiesDrawnAndReadBack) {
  AcDbDatabase db;
  WorkingDb working(&db);
  const tNetGeometry net = cube();
  AcDbObjectId body = makePNet(net, L"KOERPER", 256);
  ASSERT_FALSE(body.isNull());
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenObject(ent, body, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(CString(ent->layer()), L"KOERPER");
  EXPECT_EQ(ent->colorIndex(), 256);
  ent->close();
  tNetGeometry read;
  ASSERT_TRUE(getPNet(body, read));
  EXPECT_EQ(read.vertexCount(), 8);
  ASSERT_EQ(read.faceCount(), 6);
  // The sign has to survive drawing and reading; a plain 6 here would mean the edge marking was
  // lost.
  EXPECT_EQ(read.faces[1], (std::array<int, 4>{5, -6, 8, 7}));
  EXPECT_TRUE(read.vertex(8).isEqualTo(AcGePoint3d(1, 1, 1)));
  // Vertex numbers run from 1 to 8, so both neighbours of that range, 9 and 0, have to throw.
  EXPECT_THROW(read.vertex(9), std::invalid_argument);
  EXPECT_THROW(read.vertex(0), std::invalid_argument);

  // Bad nets draw nothing: a face past the vertices, a vertex that is no number.
  tNetGeometry bad = cube();
  // Face 2 becomes {1, 9, 6, 5}, while the cube has just 8 vertices.
  bad.faces[2][1] = 9;
  tNetGeometry nan = cube();
  nan.vertices[3].x = std::nan("");
  AcDbObjectIdArray before, after;
  // Counted after the good body was drawn. A null id alone would not show that a refused net left
  // no half-built entity behind, so the entity count is compared as well.
  CollectObjectsOfClass(before, AcDbEntity::desc());
  EXPECT_TRUE(makePNet(bad, L"KOERPER", 256).isNull());
  EXPECT_TRUE(makePNet(nan, L"KOERPER", 256).isNull());
  EXPECT_TRUE(makePNet(tNetGeometry(), L"KOERPER", 256).isNull());
  CollectObjectsOfClass(after, AcDbEntity::desc());
  EXPECT_EQ(before.size(), after.size());
  EXPECT_FALSE(getPNet(AcDbObjectId(), read));
}

TEST(Nets, SegmentsCrossTurnAndOverlap) {
  const vxLine3d a(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  const vxLine3d b(AcGePoint3d(4, -5, 0), AcGePoint3d(4, 5, 0));
  AcGePoint3d p;
  ASSERT_TRUE(a.intersectWith(b, p, 0.001, 0.001));
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(4, 0, 0)));
  // Segments end: a crossing of the lines beyond one end is no crossing.
  EXPECT_FALSE(a.intersectWith(vxLine3d(AcGePoint3d(12, -5, 0), AcGePoint3d(12, 5, 0)), p, 0.001, 0.001));
  // The crossing lies 0.0005 past the end of a, within the tolerance of 0.001, so it still counts;
  // the one at x = 12 misses by 2.
  EXPECT_TRUE(a.intersectWith(vxLine3d(AcGePoint3d(10.0005, -5, 0), AcGePoint3d(10.0005, 5, 0)), p, 0.001, 0.001));
  EXPECT_FALSE(a.intersectWith(vxLine3d(AcGePoint3d(0, 1, 0), AcGePoint3d(10, 1, 0)), p, 0.001, 0.001));

  // The turn is measured at the end of a, (10,0,0), from the direction of a to the direction
  // towards the given point, positive to the left. For (5,5,0) the new direction is (-5,5), which
  // gives 135 degrees.
  struct Turn {
    AcGePoint3d to;
    double degrees;
  } turns[] = {{{20, 0, 0}, 0}, {{10, 5, 0}, 90}, {{10, -5, 0}, -90}, {{5, 5, 0}, 135}};
  for (const auto& t : turns)
    EXPECT_NEAR(a.getAnschlussWinkel(t.to, AcGePlane::kXYPlane) * 180 / std::numbers::pi, t.degrees, 1e-9)
        << t.to.x << "," << t.to.y;

  // Angles run counter-clockwise from +X without a negative sign: straight down is 1.5 pi, not
  // -pi/2.
  EXPECT_NEAR(vxLine3d(AcGePoint3d(0, 0, 0), AcGePoint3d(0, -1, 0)).angle(), 1.5 * std::numbers::pi, 1e-12);
  // Both lie on the X axis and share the stretch from 8 to 10.
  EXPECT_TRUE(a.ueberlappt(vxLine3d(AcGePoint3d(8, 0, 0), AcGePoint3d(15, 0, 0)), 1e-9));
  EXPECT_FALSE(a.ueberlappt(vxLine3d(AcGePoint3d(10, 0, 0), AcGePoint3d(15, 0, 0)), 1e-9));  // one point only
  EXPECT_TRUE(a.gemeinsamerPunkt(vxLine3d(AcGePoint3d(10, 0, 0), AcGePoint3d(15, 3, 0)), p, 1e-9));
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(10, 0, 0)));
}

TEST(Nets, LinesDivideAndPointsMelt) {
  CNet net;
  CNetPoint* s = net.add(new CNetPoint(AcGePoint3d(0, 0, 0), 1));
  CNetPoint* e = net.add(new CNetPoint(AcGePoint3d(10, 0, 0), 2));
  s->link(e);
  CNetLine line(s, e);
  CNetPoint* m = net.add(new CNetPoint(AcGePoint3d(4, 0, 0)));
  CNetLine rest;
  // Dividing shortens line to s-m, fills rest with m-e and rewires the points: the neighbour pair
  // s-e gives way to s-m and m-e.
  line.divide(m, rest);
  EXPECT_EQ(line.m_pEnd, m);
  EXPECT_TRUE(line.endPoint().isEqualTo(m->m_point));
  EXPECT_EQ(rest.m_pStart, m);
  EXPECT_EQ(rest.m_pEnd, e);
  EXPECT_FALSE(s->isNeighbour(e));
  EXPECT_TRUE(s->isNeighbour(m) && m->isNeighbour(e) && e->isNeighbour(m));

  // A second point at the same place melts into m and hands over its neighbour.
  CNetPoint* twin = net.add(new CNetPoint(AcGePoint3d(4, 0, 0)));
  CNetPoint* up = net.add(new CNetPoint(AcGePoint3d(4, 5, 0), 7));
  twin->link(up);
  std::vector<CNetLine> lines{CNetLine(twin, up)};
  // The lines hold plain pointers to their points, so they are moved from twin to m before the
  // melt takes twin out of the net.
  CNet::replacePoint(lines, twin, m);
  EXPECT_EQ(net.melt(m, twin), m);
  // Five points were added and one melted away, which leaves the indices 0 to 3; at(4) below
  // therefore throws.
  EXPECT_EQ(net.count(), 4);
  EXPECT_EQ(net.indexOf(twin), -1);
  EXPECT_TRUE(m->isNeighbour(up) && up->isNeighbour(m));
  EXPECT_EQ(lines[0].m_pStart, m);
  EXPECT_THROW(net.at(4), std::invalid_argument);

  const tNetFace face{s, m, up};
  s->m_faces.push_back(face);
  // The same three corners count as the same area even when the list starts at another corner.
  EXPECT_TRUE(s->hasArea({up, s, m}));
  EXPECT_FALSE(s->hasArea({s, m, e}));
}

TEST(Nets, PlaneToPlane) {
  // The XY plane onto the plane x = 5 whose first axis is +Y: (1, 2, 0) -> (5, 1, 2).
  const AcGePlane to(AcGePoint3d(5, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0, 1));
  AcGeMatrix3d m;
  // The point keeps its in-plane coordinates: 1 along the first axis (+Y) and 2 along the second
  // (+Z), counted from the origin (5,0,0) of the target plane.
  setFromPlaneToPlane(m, AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0)), to);
  AcGePoint3d p(1, 2, 0);
  p.transformBy(m);
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(5, 1, 2), AcGeTol())) << p.x << " " << p.y << " " << p.z;
}
