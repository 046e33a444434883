// Helpers of the cadcommon tests: a drawing made the working database for
// the test's lifetime, entities appended to model space, the house fixture.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "arx/arx.h"

// Makes the database the working one and restores the previous one.
class WorkingDb {
 public:
  explicit WorkingDb(AcDbDatabase* db) : m_prev(acdbHostApplicationServices()->workingDatabase()) {
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }
  ~WorkingDb() { acdbHostApplicationServices()->setWorkingDatabase(m_prev); }

 private:
  AcDbDatabase* m_prev;
};

inline AcDbObjectId addToModelSpace(AcDbDatabase& db, AcDbEntity* e) {
  AcDbBlockTableRecord* ms = nullptr;
  EXPECT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(ms->appendAcDbEntity(id, e), Acad::eOk);
  e->close();
  ms->close();
  return id;
}

inline std::unique_ptr<AcDbDatabase> loadHouse() {
  auto db = std::make_unique<AcDbDatabase>(false);
  std::string path = std::string(VX_FIXTURES_DIR) + "/house_drinking_water.dxf";
  EXPECT_EQ(db->dxfIn(std::wstring(path.begin(), path.end()).c_str()), Acad::eOk);
  return db;
}

// Writes the drawing to DXF text and reads it into a new database.
inline std::unique_ptr<AcDbDatabase> roundTrip(const AcDbDatabase& db) {
  auto back = std::make_unique<AcDbDatabase>(false);
  AcDbDxfReadReport report;
  EXPECT_EQ(back->dxfInFromString(db.dxfOutToString(), &report), Acad::eOk);
  return back;
}

inline void eraseObject(const AcDbObjectId& id) {
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForWrite), Acad::eOk);
  obj->erase();
  obj->close();
}
