// Handle texts that name no live object: the empty text, "0", a text that is
// no handle, a handle that was never given, and handles of erased objects
// (each still holding the data that a live one would answer). Every object
// operation fails in its own way, leaves its outputs as told and leaves no
// object open.
#include "NetObjectsTestDrawing.h"
#include "corebase/DataTree.h"
#include "corebase/vxAttribute.h"
#include "netframework/vxNetAnschluss.h"

using nettest::NetDrawing;

namespace {

struct HandlesOfNoObject : NetDrawing {
  void erase(AcDbObjectId id) {
    AcDbObject* o = nullptr;
    ASSERT_EQ(acdbOpenObject(o, id, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(o->erase(), Acad::eOk);
    o->close();
  }
};

}  // namespace

TEST_F(HandlesOfNoObject, EveryObjectOperationFailsAndLeavesNothingOpen) {
  const auto m = CADWrapper::MODULE_HEIZUNG;
  // A dynamic block reference with a connection attribute and attribute data.
  AcDbObjectId block = newBlock(L"SYM");
  append(new AcDbLine({0, 0, 0}, {10, 0, 0}), block);
  AcDbObjectId ref = insert(block, {5, 5, 0}, 0.0, {{L"P1", L"x", {1, 1, 0}}});
  vxAttributeArray data;
  vxAttribute a;
  a.key = L"DN";
  a.intValue = 25;
  a.valueType = 2;
  data.Add(a);
  ASSERT_TRUE(cad->setAttributes(m, handle(ref), data, false));
  ASSERT_EQ(AcDbDynBlockReference(ref).setProperty(L"Length", 5.0), Acad::eOk);
  // A bend, a branch and a transition with their shape values.
  auto* bend = new vxDbDuct;
  bend->setArt(vxDbDuct::kBogen);
  bend->setD(6, 100);
  AcDbObjectId bendId = append(bend);
  auto* branch = new vxDbDuct;
  branch->setArt(vxDbDuct::kAbzweig);
  AcDbObjectId branchId = append(branch);
  auto* trans = new vxDbDuct;
  trans->setArt(vxDbDuct::kUebergang);
  trans->appendAnschluss(conn({0, 0, 0}, -AcGeVector3d::kXAxis, kVtKanalRund, 200));
  trans->appendAnschluss(conn({100, 0, 0}, AcGeVector3d::kXAxis, kVtKanalRund, 100));
  AcDbObjectId transId = append(trans);
  // A pipe with two ends, a component with a body text, a line.
  auto* pipe = new vxDbRohr;
  pipe->appendAnschluss(conn({0, 0, 0}, -AcGeVector3d::kXAxis));
  pipe->appendAnschluss(conn({1000, 0, 0}, AcGeVector3d::kXAxis));
  AcDbObjectId pipeId = append(pipe);
  AcDbObjectId comp = append(new vxDbNetComponent);
  ASSERT_TRUE(cad->storeObjectStringVariable(m, L"TEC_BODY", L"body", 4, handle(comp)));
  AcDbObjectId line = append(new AcDbLine({0, 0, 0}, {1000, 0, 0}));

  struct Case {
    const char* what;
    CString handle;
  } cases[] = {
      {"empty", L""},
      {"zero", L"0"},
      {"no handle", L"not a handle"},
      {"never given", L"FFFFFF"},
      {"erased block reference", handle(ref)},
      {"erased bend", handle(bendId)},
      {"erased branch", handle(branchId)},
      {"erased transition", handle(transId)},
      {"erased pipe", handle(pipeId)},
      {"erased component", handle(comp)},
      {"erased line", handle(line)},
  };
  for (AcDbObjectId id : {ref, bendId, branchId, transId, pipeId, comp, line}) erase(id);
  ASSERT_EQ(db->numOpenObjects(), 0);

  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CString& h = c.handle;
    // Block attributes and attribute data.
    vxAttributeArray list;
    list.Add(a);
    EXPECT_FALSE(cad->getAttributes(h, list));
    EXPECT_EQ(list.GetSize(), 0);
    CString text = L"kept";
    EXPECT_FALSE(cad->getAttributeText(h, L"P1", text));
    EXPECT_EQ(text, L"");
    EXPECT_FALSE(cad->setAttributeText(h, L"P1", L"new"));
    EXPECT_FALSE(cad->setAttributes(m, h, data, true));
    int i = 42;
    EXPECT_FALSE(cad->getAttributeInt(h, L"DN", i));
    EXPECT_EQ(i, 42);
    // Positions and orientation: outputs left as they were.
    vxBasePoint3dArray points;
    points.Add(vxBasePoint3d(1, 2, 3));
    EXPECT_EQ(cad->getObjectPoints(h, points), 0);
    EXPECT_EQ(points.GetSize(), 0);
    vxBasePoint3d p(7, 8, 9);
    double rotation = 3.0;
    EXPECT_FALSE(cad->getInsertionPoint(h, p, rotation));
    EXPECT_EQ(p.x, 7.0);
    EXPECT_EQ(rotation, 3.0);
    EXPECT_FALSE(cad->getObjectPosition(h, p));
    EXPECT_EQ(p.y, 8.0);
    vxBaseVector3d normal(0, 0, 5);
    EXPECT_FALSE(cad->getObjectOrientation(h, p, normal, rotation));
    EXPECT_EQ(p.z, 9.0);
    EXPECT_EQ(normal.z, 5.0);
    double value = 11.0;
    EXPECT_FALSE(cad->getDynamicBlockValue(h, L"Length", value));
    EXPECT_EQ(value, 11.0);
    // Connections.
    vxNetAnschlussPtrArray records;
    EXPECT_FALSE(cad->getConnectionRecords(h, L"P*", 0, records));
    EXPECT_EQ(records.GetSize(), 0);
    for (INT_PTR k = 0; k < records.GetSize(); ++k) delete records[k];
    points.Add(vxBasePoint3d(1, 2, 3));
    EXPECT_FALSE(cad->getConnectionPositions(h, L"P*", 0, points));
    EXPECT_EQ(points.GetSize(), 0);
    // Extents and contours: nothing added.
    vxBaseExtents total;
    vxBaseExtentsArray boxes;
    EXPECT_FALSE(cad->getObjectExtents(h, total, boxes, false));
    EXPECT_EQ(boxes.GetSize(), 0);
    EXPECT_FALSE(cad->getBlockContours(h, points, true, 100, 2000));
    EXPECT_FALSE(cad->getBlockContours(h, points, false, 0, 0));
    EXPECT_EQ(points.GetSize(), 0);
    // Duct data: outputs left as they were.
    double d1 = -5, d2 = -5, d3 = -5, d4 = -5, d5 = -5;
    int n1 = -5, n2 = -5;
    EXPECT_FALSE(cad->getDuctBendData(h, d1, d2, n1, n2));
    EXPECT_FALSE(cad->getDuctBranchData(h, d1, d2, d3, d4, d5));
    EXPECT_FALSE(cad->getDuctTransitionData(h, d1, d2, d3, d4));
    for (double d : {d1, d2, d3, d4, d5}) EXPECT_EQ(d, -5.0);
    EXPECT_EQ(n1, -5);
    EXPECT_EQ(n2, -5);
    // Texts of components and layers: empty.
    EXPECT_EQ(cad->getComponentBodyData(m, h, L"TEC_BODY"), L"");
    EXPECT_EQ(cad->getObjectManufacturer(h), L"");
    EXPECT_EQ(cad->getObjectArticleNumber(h), L"");
    EXPECT_EQ(cad->getObjectShortText(h), L"");
    EXPECT_EQ(cad->getMediumNameOfLayer(h), L"");
    // Room labels: nothing written.
    CNode room(L"room");
    CNode* node = &room;
    EXPECT_FALSE(cad->getRoomData(h, &node));
    EXPECT_EQ(room.FindLeaf(L"roomName"), nullptr);
    EXPECT_FALSE(cad->setRoomData(h, &room));
    EXPECT_EQ(db->numOpenObjects(), 0);
  }
}
