// Operations over one object, given a handle that names no usable object:
// each fails in its own way, changes nothing and leaves nothing open.
#include "DrawingTestBase.h"
#include "base3d/objects/vxDbConnectedObject.h"
#include "netframework/vxResbufList.h"

namespace {

// Runs wrapper calls against handles that are malformed, unused, erased or of the wrong class, and
// checks the return value, the output arguments and the number of open objects. The helpers work
// on handle text because that is what the wrapper takes: add puts an entity into model space and
// answers its handle, addErased then erases it, and symbolBlock supplies the block that references
// need. Output arguments are filled with marker values before a call, so that a change made by a
// failing call shows.
struct NoObjectHandles : DrawingTest {
  CString add(AcDbEntity* e) {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId eid;
    EXPECT_EQ(ms->appendAcDbEntity(eid, e), Acad::eOk);
    e->close();
    ms->close();
    return handle(eid);
  }
  // Erasing only marks the object, so its handle still has an entry in the database; that makes
  // this a different case from a handle that was never given out.
  CString addErased(AcDbEntity* e) {
    CString h = add(e);
    AcDbObject* o = nullptr;
    EXPECT_EQ(acdbOpenObject(o, id(h), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(o->erase(), Acad::eOk);
    o->close();
    return h;
  }
  // The record holds no entities; the tests need only its name and its id.
  AcDbObjectId symbolBlock() {
    AcDbBlockTable* bt = nullptr;
    EXPECT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
    auto* r = new AcDbBlockTableRecord;
    r->setName(L"SYMBOL");
    AcDbObjectId rid;
    EXPECT_EQ(bt->add(rid, r), Acad::eOk);
    r->close();
    bt->close();
    return rid;
  }
};

TEST_F(NoObjectHandles, EveryObjectOperationFailsCleanly) {
  // With the application registered, a missing registration cannot be the reason why the extended
  // data calls below fail.
  ASSERT_TRUE(cad->registerAppName(L"Vexaro_1988"));
  // Must come before the table, whose erased block reference needs a block to point to.
  AcDbObjectId block = symbolBlock();
  // The first four texts lead to no object at all. The last three lead to erased ones of different
  // classes, so that the entity, block reference and network operations each meet an erased object
  // of their own kind.
  const struct {
    const char* what;
    CString handle;
  } cases[] = {
      {"empty text", L""},
      {"zero", L"0"},
      {"no hexadecimal number", L"ZZ"},
      {"unused handle", L"FFFFFF"},
      {"erased line", addErased(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)))},
      {"erased block reference", addErased(new AcDbBlockReference(AcGePoint3d(0, 0, 0), block))},
      {"erased pipe", addErased(vxDbRohr::create(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), 22.0, 20.0))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CString& h = c.handle;
    EXPECT_FALSE(cad->isValidObject(h));

    vxResbufList data;
    // The list starts with an entry, so the check for emptiness proves that a failed read clears
    // it and does not leave old data to be taken for the object's.
    data.AddString(1000, L"left over");
    EXPECT_FALSE(cad->getXData(h, data, L"Vexaro_1988"));
    EXPECT_TRUE(data.IsEmpty());
    vxResbufList xdata;
    // A well-formed list, application name first and then a value, so that only the handle can
    // cause the refusal.
    xdata.AddString(1001, L"Vexaro_1988");
    xdata.AddLong(1071, 7);
    EXPECT_FALSE(cad->setXData(h, xdata));
    // Filled again because the failed getXData has emptied the list.
    data.AddString(1000, L"left over");
    // Unlike the list, the version is left alone on failure, so -1 must still be there afterwards.
    int version = -1;
    EXPECT_FALSE(cad->getObjectDictRecord(h, L"REC", data, version));
    EXPECT_TRUE(data.IsEmpty());
    EXPECT_EQ(version, -1);
    EXPECT_FALSE(cad->askConnectedObjectFirst(h, 1, 2));
    EXPECT_FALSE(cad->askConnectedObjectSecond(h, 1, 2));

    EXPECT_EQ(cad->getObjectType(h), CString());
    EXPECT_EQ(cad->getBlockName(h), CString());
    EXPECT_EQ(cad->getInsertBlockName(h), CString());
    EXPECT_EQ(cad->getObjectLayer(h), CString());
    EXPECT_FALSE(cad->isNetworkObject(h));
    int index = -1;
    EXPECT_FALSE(cad->getColorIndex(h, index));
    EXPECT_EQ(index, -1);
    unsigned short five = 5;
    EXPECT_FALSE(cad->setColorIndex(h, five));
    // These calls report by number, where 0 is success, unlike the bool calls around them.
    EXPECT_NE(cad->highlightObject(h, 1), 0);
    EXPECT_NE(cad->unhighlightObject(h), 0);
    EXPECT_NE(cad->moveBlockReference(h, vxBaseVector3d(1, 2, 3)), 0);
    EXPECT_FALSE(cad->deleteObject(h));
    // Checked inside the loop, so that an object left open is reported with the case that caused
    // it.
    EXPECT_EQ(db->numOpenObjects(), 0);
  }
}

// An object of the wrong class fails the class-bound operations and stays
// as it was.
TEST_F(NoObjectHandles, ObjectsOfAnotherClassAreRefused) {
  CString line = add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  CString layers = handle(db->layerTableId());
  // The line is an entity but neither a network object nor a block reference; the layer table is
  // not even an entity. Both are still valid objects, since validity asks only whether the object
  // exists.
  for (const CString& h : {line, layers}) {
    EXPECT_TRUE(cad->isValidObject(h));
    EXPECT_FALSE(cad->askConnectedObjectFirst(h, 1, 2));
    EXPECT_FALSE(cad->askConnectedObjectSecond(h, 1, 2));
    EXPECT_FALSE(cad->isNetworkObject(h));
    EXPECT_NE(cad->moveBlockReference(h, vxBaseVector3d(1, 2, 3)), 0);
    EXPECT_EQ(cad->getBlockName(h), CString());
    int version = -1;
    vxResbufList data;
    // Neither object has been given a record named REC, so the lookup fails and the version keeps
    // its marker.
    EXPECT_FALSE(cad->getObjectDictRecord(h, L"REC", data, version));
    EXPECT_EQ(version, -1);
    EXPECT_EQ(db->numOpenObjects(), 0);
  }
  // Entity operations on a table.
  EXPECT_EQ(cad->getObjectType(layers), CString());
  EXPECT_EQ(cad->getObjectLayer(layers), CString());
  int index = -1;
  EXPECT_FALSE(cad->getColorIndex(layers, index));
  unsigned short five = 5;
  EXPECT_FALSE(cad->setColorIndex(layers, five));
  EXPECT_NE(cad->highlightObject(layers, 1), 0);

  AcDbLine* l = nullptr;
  ASSERT_EQ(acdbOpenObject(l, id(line), AcDb::kForRead), Acad::eOk);
  // Had the refused move been carried out, the line would now run from (1, 2, 3) to (2, 2, 3).
  EXPECT_TRUE(l->startPoint().isEqualTo(AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(l->endPoint().isEqualTo(AcGePoint3d(1, 0, 0)));
  l->close();
}

// An owner that names no object gives no text-layer properties: the new
// reference lies where the insertion put it, with its own properties.
TEST_F(NoObjectHandles, InsertWithAnOwnerThatIsGone) {
  // The id is not needed, as insertBlock finds the block by its name.
  symbolBlock();
  CString gone = addErased(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  // A bad owner must not stop the insertion: each round still has to yield a valid reference.
  for (const CString& owner : {CString(), CString(L"0"), gone}) {
    CString ref = cad->insertBlock(2, owner, L"SYMBOL", L"", vxBasePlane3d(), 0, 1.0, 0);
    ASSERT_TRUE(cad->isValidObject(ref));
    AcDbBlockReference* r = nullptr;
    ASSERT_EQ(acdbOpenObject(r, id(ref), AcDb::kForRead), Acad::eOk);
    // By-layer colour and line weight show that nothing was taken over from an owner.
    EXPECT_TRUE(r->color().isByLayer());
    EXPECT_EQ(r->lineWeight(), AcDb::kLnWtByLayer);
    r->close();
    EXPECT_EQ(db->numOpenObjects(), 0);
  }
}

// A handle asked again after its object was erased, or after another drawing took the working
// drawing's place, names what is there now.
TEST_F(NoObjectHandles, AHandleAskedAgainNamesWhatIsThereNow) {
  const CString line = add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  EXPECT_EQ(cad->getObjectType(line), L"LINE");
  // The repeated question must get the same answer, and it comes before the erasure so that any
  // lookup remembered by then would show up as a stale answer afterwards.
  EXPECT_EQ(cad->getObjectType(line), L"LINE");
  AcDbObject* o = nullptr;
  ASSERT_EQ(acdbOpenObject(o, id(line), AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(o->erase(), Acad::eOk);
  o->close();
  EXPECT_EQ(cad->getObjectType(line), CString());
  EXPECT_FALSE(cad->isValidObject(line));

  // A new drawing whose first entity gets the same handle.
  const CString circle = [&] {
    std::unique_ptr<AcDbDatabase> other = std::make_unique<AcDbDatabase>();
    std::swap(db, other);
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    return add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 1.0));
  }();
  // Both drawings must have given out the same handle, otherwise the next check would say nothing
  // about a reused one.
  ASSERT_EQ(circle, line);
  EXPECT_EQ(cad->getObjectType(circle), L"CIRCLE");
}

}  // namespace
