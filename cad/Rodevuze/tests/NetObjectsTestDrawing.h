// A working drawing for the tests of positions, connections, extents and
// body data: the wrapper of getCADInstance over a database of the test,
// with helpers that add entities, 3D network objects and blocks.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "arx/arx.h"
#include "base3d/objects/base3dObjects.h"
#include "cadcommon/Handles.h"
#include "duct3d/vxDbDuct.h"
#include "netcommon/CADWrapper.h"

// Gives each test its own in-memory database and makes it the working drawing, so that calls
// through the wrapper act on the objects the test has just built. SetUp makes the database current
// before it fetches the wrapper, and TearDown takes it out again while it still exists. The
// helpers hand back object ids, which feed one another: a block id serves as the space of append
// or the block of insert, and two object ids serve join. Each helper closes what it opens, since
// TearDown counts the objects left open.
extern "C" CADWrapper* getCADInstance();

namespace nettest {

// Cuts each character down to one byte, so only plain ASCII text comes through readable; it serves
// paths and failure messages.
inline std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// Compares each axis by itself, with the tolerance included; a NaN coordinate makes the comparison
// false.
inline bool near(const vxBasePoint3d& a, const AcGePoint3d& b, double tol = 1e-9) {
  return std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol && std::abs(a.z - b.z) <= tol;
}

inline ::testing::AssertionResult samePoint(const vxBasePoint3d& a, const AcGePoint3d& b, double tol = 1e-9) {
  if (near(a, b, tol)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") instead of (" << b.x << ", "
                                       << b.y << ", " << b.z << ")";
}

struct NetDrawing : ::testing::Test {
  std::unique_ptr<AcDbDatabase> db = std::make_unique<AcDbDatabase>();
  CADWrapper* cad = nullptr;

  void SetUp() override {
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    cad = getCADInstance();
    ASSERT_NE(cad, nullptr);
  }
  void TearDown() override {
    // Counts on the database that is current at the end, which after loadHouse is the house and
    // not the one SetUp saw.
    EXPECT_EQ(db->numOpenObjects(), 0);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }

  // Makes the fixture house the working drawing.
  void loadHouse() {
    // The argument false leaves out the default drawing, because dxfIn brings in the tables and
    // blocks itself.
    db = std::make_unique<AcDbDatabase>(false);
    std::string path = (std::string(VX_FIXTURES_DIR) + "/house_drinking_water.dxf");
    AcDbDxfReadReport report;
    ASSERT_EQ(db->dxfIn(std::wstring(path.begin(), path.end()).c_str(), &report), Acad::eOk) << narrow(report.error);
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
  }

  // A null space means model space; a default argument cannot read the member db, hence the test
  // in the body. The database owns the entity once it is appended, so it is closed and not
  // deleted.
  AcDbObjectId append(AcDbEntity* e, AcDbObjectId space = AcDbObjectId()) {
    if (space.isNull()) space = db->modelSpaceId();
    AcDbBlockTableRecord* rec = nullptr;
    EXPECT_EQ(acdbOpenObject(rec, space, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(rec->appendAcDbEntity(id, e), Acad::eOk);
    e->close();
    rec->close();
    return id;
  }
  CString handle(AcDbObjectId id) { return handleStringFromObjId(id); }

  AcDbObjectId newBlock(const wchar_t* name, const AcGePoint3d& origin = AcGePoint3d::kOrigin) {
    AcDbBlockTable* bt = nullptr;
    EXPECT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
    auto* r = new AcDbBlockTableRecord;
    r->setName(name);
    r->setOrigin(origin);
    AcDbObjectId id;
    EXPECT_EQ(bt->add(id, r), Acad::eOk);
    r->close();
    bt->close();
    return id;
  }
  // A block reference with attributes (tag, text, position).
  struct Att {
    const wchar_t* tag;
    const wchar_t* text;
    AcGePoint3d at;
  };
  // The reference stays open after model space is closed, so that the attributes can be hung on
  // it, and is closed last. The rotation is in radians.
  AcDbObjectId insert(AcDbObjectId block, const AcGePoint3d& at, double rotation = 0.0,
                      const std::vector<Att>& atts = {}) {
    auto* ref = new AcDbBlockReference(at, block);
    ref->setRotation(rotation);
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, ref), Acad::eOk);
    ms->close();
    for (const auto& a : atts) {
      // The constructor takes the text before the tag, the reverse of their order in Att.
      auto* att = new AcDbAttribute(a.at, a.text, a.tag);
      EXPECT_EQ(ref->appendAttribute(att), Acad::eOk);
      att->close();
    }
    ref->close();
    return id;
  }

  // A connected object with connections (position, normal, joint kind, size).
  static VxAnschluss conn(const AcGePoint3d& p, const AcGeVector3d& n, eVerbindungsTyp t = kVtRohr, double d = 22.0) {
    VxAnschluss a(p, n);
    a.setVerbindungsTyp(t);
    a.setDurchmesser(d);
    a.setDn(20);
    return a;
  }
  // Joins connection a of one object to connection b of another, both ways.
  void join(AcDbObjectId x, int a, AcDbObjectId y, int b) {
    vxDbConnectedObject* o = nullptr;
    ASSERT_EQ(acdbOpenObject(o, x, AcDb::kForWrite), Acad::eOk);
    o->connectTo(a, y, b);
    o->close();
    ASSERT_EQ(acdbOpenObject(o, y, AcDb::kForWrite), Acad::eOk);
    o->connectTo(b, x, a);
    o->close();
  }
};

}  // namespace nettest
