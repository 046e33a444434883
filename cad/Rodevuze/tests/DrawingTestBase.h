// A working drawing for the tests of the symbol, block and report
// operations: the wrapper of getCADInstance over a database of our own.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "arx/arx.h"
#include "cadcommon/Handles.h"
#include "netcommon/CADWrapper.h"

extern "C" CADWrapper* getCADInstance();

struct DrawingTest : ::testing::Test {
  std::unique_ptr<AcDbDatabase> db = std::make_unique<AcDbDatabase>();
  CADWrapper* cad = nullptr;
  std::filesystem::path dir;

  void SetUp() override {
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    cad = getCADInstance();
    ASSERT_NE(cad, nullptr);
    dir = std::filesystem::temp_directory_path() / ("vx_rdv_" + std::to_string(::getpid()) + "_" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    EXPECT_EQ(db->numOpenObjects(), 0);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    std::filesystem::remove_all(dir);
  }
  // A symbol table record (layer, linetype, block) given another name.
  static void rename(AcDbObjectId id, const wchar_t* name) {
    AcDbSymbolTableRecord* rec = nullptr;
    ASSERT_EQ(acdbOpenObject(rec, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(rec->setName(name), Acad::eOk);
    rec->close();
  }
  // Replaces the drawing by one read from a DXF file.
  void load(const std::string& path) {
    db = std::make_unique<AcDbDatabase>(false, true);
    AcDbDxfReadReport report;
    ASSERT_EQ(db->dxfIn(std::wstring(path.begin(), path.end()).c_str(), &report), Acad::eOk);
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
  }
  // Writes the drawing and reads it back as the working drawing.
  void saveAndReload() {
    std::filesystem::path file = dir / "saved.dxf";
    ASSERT_EQ(db->dxfOut(file.wstring().c_str()), Acad::eOk);
    load(file.string());
  }
  AcDbObjectIdArray modelSpace() {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbObjectIdArray ids = ms ? ms->entityIds() : AcDbObjectIdArray();
    if (ms) ms->close();
    return ids;
  }
  CString handle(AcDbObjectId id) { return handleStringFromObjId(id); }
  AcDbObjectId id(const CString& handle) { return objIdFromHandleString(handle, db.get()); }
  std::wstring blockName(AcDbObjectId blockRecord) {
    AcDbBlockTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, blockRecord, AcDb::kForRead) != Acad::eOk) return std::wstring();
    std::wstring n = rec->getName();
    rec->close();
    return n;
  }
  AcDbObjectId layer(const wchar_t* name) {
    AcDbLayerTable* lt = nullptr;
    EXPECT_EQ(db->getLayerTable(lt, AcDb::kForRead), Acad::eOk);
    AcDbObjectId lid;
    if (lt->getAt(name, lid) != Acad::eOk) lid.setNull();
    lt->close();
    return lid;
  }
};
