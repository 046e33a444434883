// A drawing made the working database for a bridge test, with the wrapper.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "arx/arx.h"
#include "cadcommon/Handles.h"
#include "netcommon/CADWrapper.h"

extern "C" CADWrapper* getCADInstance();

class TestDrawing {
 public:
  explicit TestDrawing(std::unique_ptr<AcDbDatabase> db = std::make_unique<AcDbDatabase>())
      : m_db(std::move(db)), m_prev(acdbHostApplicationServices()->workingDatabase()) {
    acdbHostApplicationServices()->setWorkingDatabase(m_db.get());
  }
  ~TestDrawing() { acdbHostApplicationServices()->setWorkingDatabase(m_prev); }
  TestDrawing(const TestDrawing&) = delete;
  TestDrawing& operator=(const TestDrawing&) = delete;

  static std::unique_ptr<AcDbDatabase> house() {
    auto db = std::make_unique<AcDbDatabase>(false);
    std::string path = (std::string(VX_FIXTURES_DIR) + "/house_drinking_water.dxf");
    EXPECT_EQ(db->dxfIn(std::wstring(path.begin(), path.end()).c_str()), Acad::eOk);
    return db;
  }
  // The drawing written to DXF text and read back, as a new working drawing.
  std::unique_ptr<AcDbDatabase> roundTrip() const {
    auto back = std::make_unique<AcDbDatabase>(false);
    EXPECT_EQ(back->dxfInFromString(m_db->dxfOutToString()), Acad::eOk);
    return back;
  }

  AcDbDatabase& db() { return *m_db; }
  CADWrapper& cad() { return *getCADInstance(); }

  // Appends an entity to model space and answers its handle text.
  CString add(AcDbEntity* e) {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, m_db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, e), Acad::eOk);
    e->close();
    ms->close();
    return handleStringFromObjId(id);
  }
  void erase(const CString& handle) {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, objIdFromHandleString(handle), AcDb::kForWrite), Acad::eOk);
    obj->erase();
    obj->close();
  }

 private:
  std::unique_ptr<AcDbDatabase> m_db;
  AcDbDatabase* m_prev;
};
