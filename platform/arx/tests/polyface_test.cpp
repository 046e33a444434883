// Polyface meshes built from code (vertices, face records with hidden
// edges), layer transparency in the layer's extended data, and lines.
#include <gtest/gtest.h>

#include <cmath>

#include "arx/dbtransparency.h"
#include "arx/geline.h"
#include "testutil.h"

namespace {

// Builds a mesh of five vertices and two faces, closes it and returns its id. The tests below
// count on this layout: vertices at places 0 to 4, face records at 5 and 6.
AcDbObjectId unitSquareMesh(AcDbDatabase& db) {
  auto* mesh = new AcDbPolyFaceMesh;
  AcDbObjectId id = addEntity(db, mesh);
  // addEntity has closed the mesh, so it is opened again for write before anything is appended.
  EXPECT_EQ(acdbOpenObject(mesh, id, AcDb::kForWrite), Acad::eOk);
  for (auto p :
       {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(0, 0, 1)})
    EXPECT_EQ(mesh->appendPolyFaceVertex(p), Acad::eOk);
  // Vertex numbers start at 1. A minus sign marks the edge starting at that vertex as hidden, so
  // -2 still means the second vertex, (1, 0, 0).
  EXPECT_EQ(mesh->appendFaceRecord(1, -2, 3, 4), Acad::eOk);
  // A 0 in the last place makes the face a triangle, here from the first two corners up to the
  // fifth vertex at (0, 0, 1).
  EXPECT_EQ(mesh->appendFaceRecord(1, 2, 5, 0), Acad::eOk);
  // Numbers past the vertices, and a vertex after the faces, are refused.
  EXPECT_EQ(mesh->appendFaceRecord(1, 2, 6, 0), Acad::eInvalidInput);
  // The sign does not get a number past the range check: -6 stands for vertex 6, and there are
  // only five.
  EXPECT_EQ(mesh->appendFaceRecord(1, 2, -6, 0), Acad::eInvalidInput);
  EXPECT_EQ(mesh->appendPolyFaceVertex(AcGePoint3d(2, 2, 2)), Acad::eInvalidInput);
  mesh->close();
  return id;
}

}  // namespace

TEST(PolyFaceMesh, BuiltFromCodeReadsBackThroughDxf) {
  AcDbDatabase db;
  unitSquareMesh(db);
  AcDbDatabase back(false);
  roundTrip(db, back);
  AcDbObjectIdArray ids;
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, back.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecordIterator* it = nullptr;
  ms->newIterator(it);
  for (; !it->done(); it->step()) {
    AcDbObjectId id;
    it->getEntityId(id);
    ids.push_back(id);
  }
  delete it;
  ms->close();
  // The mesh counts as a single entity of the model space; its vertices and face records are not
  // listed beside it.
  ASSERT_EQ(ids.size(), 1u);
  AcDbPolyFaceMesh* mesh = nullptr;
  ASSERT_EQ(acdbOpenObject(mesh, ids[0], AcDb::kForRead), Acad::eOk);
  std::vector<AcGePoint3d> v;
  std::vector<std::array<int, 4>> f;
  mesh->getVertices(v);
  mesh->getFaceRecords(f);
  EXPECT_EQ(mesh->numVertices(), 5);
  EXPECT_EQ(mesh->numFaces(), 2);
  mesh->close();
  ASSERT_EQ(v.size(), 5u);
  EXPECT_TRUE(v[2].isEqualTo(AcGePoint3d(1, 1, 0)));
  ASSERT_EQ(f.size(), 2u);
  // Both the sign of the hidden edge and the closing 0 of the triangle must survive the text form,
  // as well as the order of the numbers.
  EXPECT_EQ(f[0], (std::array<int, 4>{1, -2, 3, 4}));
  EXPECT_EQ(f[1], (std::array<int, 4>{1, 2, 5, 0}));
}

// A vertex moved in place keeps its place among the groups and reads back through DXF; a face
// record has no position to set, and a vertex open for read is not changed.
TEST(PolyFaceMesh, VerticesMoveAndFaceRecordsRefuse) {
  AcDbDatabase db;
  const AcDbObjectId id = unitSquareMesh(db);
  AcDbPolyFaceMesh* mesh = nullptr;
  ASSERT_EQ(acdbOpenObject(mesh, id, AcDb::kForRead), Acad::eOk);
  const AcDbObjectIdArray vertices = mesh->vertexIds();
  mesh->close();
  ASSERT_EQ(vertices.size(), 7u);  // five vertices, two face records
  AcDbMeshVertex* v = nullptr;
  ASSERT_EQ(acdbOpenObject(v, vertices[2], AcDb::kForRead), Acad::eOk);
  EXPECT_NE(v->setPosition(AcGePoint3d(9, 9, 9)), Acad::eOk);
  v->close();
  ASSERT_EQ(acdbOpenObject(v, vertices[2], AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(v->setPosition(AcGePoint3d(4, -2.5, 7)), Acad::eOk);
  const double nan = std::nan("");
  // A position that is not a number is refused and leaves the vertex where the previous call put
  // it, which the point read back at the end confirms.
  EXPECT_EQ(v->setPosition(AcGePoint3d(nan, 0, 0)), Acad::eInvalidInput);
  EXPECT_EQ(v->vertexFlags(), 192);
  v->close();
  // Place 5 is the first face record, since the five vertices come before it.
  ASSERT_EQ(acdbOpenObject(v, vertices[5], AcDb::kForWrite), Acad::eOk);
  ASSERT_TRUE(v->isFaceRecord());
  EXPECT_EQ(v->setPosition(AcGePoint3d(1, 1, 1)), Acad::eNotApplicable);
  v->close();

  AcDbDatabase back(false);
  roundTrip(db, back);
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, back.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecordIterator* it = nullptr;
  ms->newIterator(it);
  AcDbObjectId read;
  // The drawing holds just the mesh, so the first entity is the one wanted. With none, the id
  // stays null and the open below fails the test.
  if (!it->done()) it->getEntityId(read);
  delete it;
  ms->close();
  ASSERT_EQ(acdbOpenObject(mesh, read, AcDb::kForRead), Acad::eOk);
  std::vector<AcGePoint3d> points;
  std::vector<std::array<int, 4>> faces;
  mesh->getVertices(points);
  mesh->getFaceRecords(faces);
  mesh->close();
  ASSERT_EQ(points.size(), 5u);
  EXPECT_TRUE(points[2].isEqualTo(AcGePoint3d(4, -2.5, 7)));
  // The neighbour is checked too, so a move that shifted or reordered the vertices would show.
  EXPECT_TRUE(points[1].isEqualTo(AcGePoint3d(1, 0, 0)));
  ASSERT_EQ(faces.size(), 2u);
  EXPECT_EQ(faces[0], (std::array<int, 4>{1, -2, 3, 4}));
}

TEST(LayerTransparency, KeptAsExtendedDataWithOneValue) {
  AcDbDatabase db;
  AcDbObjectId layer = addLayer(db, L"VWAND");
  AcDbLayerTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, layer, AcDb::kForWrite), Acad::eOk);
  // The refused value comes first, so the single item found below also shows that it left nothing
  // behind.
  EXPECT_EQ(acdbSetLayerTransparency(rec, 0.95), Acad::eInvalidInput);
  EXPECT_EQ(acdbSetLayerTransparency(rec, 0.2), Acad::eOk);
  const AcDbTypedValueArray got = rec->xDataItems(L"AcCmTransparency");
  const auto* items = &got;
  ASSERT_EQ(items->size(), 1u);
  EXPECT_EQ(items->front().code, 1071);
  // What is stored is opacity, not transparency: 0.2 becomes 255 * 0.8 = 204 in the low byte,
  // beneath the bit set by 0x02000000.
  EXPECT_EQ(items->front().i, 0x02000000 | 204);  // alpha 255 * 0.8
  rec->close();

  AcDbDatabase back(false);
  roundTrip(db, back);
  AcDbLayerTable* lt = nullptr;
  ASSERT_EQ(back.getLayerTable(lt, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(lt->getAt(L"VWAND", rec, AcDb::kForRead), Acad::eOk);
  lt->close();
  // The start value lies outside the valid range, so a getter that never wrote t would fail the
  // comparison.
  double t = -1;
  EXPECT_TRUE(acdbGetLayerTransparency(rec, t));
  // Opacity is kept in whole steps of 1/255, so a value read back may differ from the one set by
  // up to a step.
  EXPECT_NEAR(t, 0.2, 1.0 / 255);
  rec->close();
}

TEST(Line3d, IntersectionsAndDistances) {
  const AcGeLine3d x(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0));
  const AcGeLine3d y(AcGePoint3d(5, -3, 0), AcGePoint3d(5, 3, 0));
  AcGePoint3d p;
  ASSERT_TRUE(x.intersectWith(y, p));
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(5, 0, 0)));
  // Skew lines 1 apart meet only with a tolerance of 1.
  const AcGeLine3d skew(AcGePoint3d(5, 0, 1), AcGeVector3d(0, 1, 0));
  EXPECT_FALSE(x.intersectWith(skew, p));
  AcGeTol loose;
  // The tolerance equals the gap between the lines, so this also fixes that the limit itself still
  // counts as meeting.
  loose.setEqualPoint(1.0);
  EXPECT_TRUE(x.intersectWith(skew, p, loose));
  // The direction has length 2, so the parallel test must not depend on unit vectors.
  EXPECT_FALSE(x.intersectWith(AcGeLine3d(AcGePoint3d(0, 1, 0), AcGeVector3d(2, 0, 0)), p));  // parallel
  // The distance is measured square to the line: 4 from (3, 4, 0), not the 5 to its base point.
  EXPECT_DOUBLE_EQ(x.distanceTo(AcGePoint3d(3, 4, 0)), 4);
  // The line runs on without end in both directions, so a point behind its base point lies on it.
  EXPECT_TRUE(x.isOn(AcGePoint3d(-7, 0, 0)));
}
