// Layers found, added, changed and shown; linetypes loaded from the linetype file.
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "TestDb.h"
#include "cadcommon/Layers.h"

namespace {
// Exercises layers and linetypes by asking for them by name and then opening the table record
// behind the returned id to see what was stored. A record opened through the helper belongs to the
// caller, who closes it before the next call changes the same layer. The linetype test writes its
// own small definition file, loads from it and removes it at the end.
AcDbLayerTableRecord* openLayer(const AcDbObjectId& id) {
  AcDbLayerTableRecord* rec = nullptr;
  EXPECT_EQ(acdbOpenObject(rec, id, AcDb::kForRead), Acad::eOk);
  return rec;
}
}  // namespace

TEST(LayerUtil, FindAddModifyAndShow) {
  AcDbDatabase db;
  WorkingDb w(&db);
  // The layer does not exist yet, so asking for its id creates it with colour 1.
  AcDbObjectId report = vxLayerUtil::getLayerId(L"Report", 1);
  ASSERT_FALSE(report.isNull());
  EXPECT_EQ(vxLayerUtil::getLayerId(L"REPORT", 5), report);  // found, colour untouched
  EXPECT_EQ(vxLayerUtil::getLayername(report), CString(L"Report"));
  AcDbLayerTableRecord* rec = openLayer(report);
  EXPECT_EQ(rec->color().colorIndex(), 1);
  rec->close();
  EXPECT_TRUE(vxLayerUtil::getLayerId(L"", 7).isNull());
  EXPECT_EQ(vxLayerUtil::getLayername(AcDbObjectId()), CString());

  // Colour 300 is beyond the index range and is stored as 7. The last two arguments switch the
  // layer off and freeze it.
  AcDbObjectId off = vxLayerUtil::addLayer(L"Hidden", nullptr, -3, 300, 1, 1);
  rec = openLayer(off);
  EXPECT_EQ(rec->color().colorIndex(), 7);
  EXPECT_TRUE(rec->isOff());
  EXPECT_TRUE(rec->isFrozen());
  rec->close();
  // An existing layer is found without regard to case and its id returned.
  EXPECT_EQ(vxLayerUtil::addLayer(L"hidden"), off);
  // One call must clear both states, off and frozen.
  ASSERT_TRUE(vxLayerUtil::ensureLayerVisibility(1, off));
  rec = openLayer(off);
  EXPECT_FALSE(rec->isOff());
  EXPECT_FALSE(rec->isFrozen());
  rec->close();
  EXPECT_FALSE(vxLayerUtil::ensureLayerVisibility(1, AcDbObjectId()));

  // Weight 50 is read back as kLnWt050, colour 3 as given; with -1 the layer stays on.
  EXPECT_TRUE(vxLayerUtil::modifyLayer(L"Hidden", nullptr, 50, 3, -1));
  rec = openLayer(off);
  EXPECT_EQ(rec->color().colorIndex(), 3);
  EXPECT_EQ(rec->lineWeight(), AcDb::kLnWt050);
  EXPECT_FALSE(rec->isOff());
  rec->close();
  EXPECT_FALSE(vxLayerUtil::modifyLayer(L"Missing", nullptr, -3, 3, -1));

  AcDbObjectId line = addToModelSpace(db, new AcDbLine({0, 0, 0}, {1, 0, 0}));
  EXPECT_TRUE(vxLayerUtil::setLayerId(line, report));
  // A line's id is no layer id; the refusal leaves the entity on Report.
  EXPECT_FALSE(vxLayerUtil::setLayerId(line, line));
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, line, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(e->layer(), L"Report");
  e->close();
  EXPECT_EQ(db.numOpenObjects(), 0);
}

TEST(LineTypeUtil, MissingLinetypesComeFromTheLinetypeFile) {
  // The process id keeps test runs at the same time from sharing a file.
  std::string path = testing::TempDir() + "cadcommon_test_" + std::to_string(::getpid()) + ".lin";
  {
    // The inner scope closes the stream, so the text is on disk before it is loaded.
    std::ofstream f(path);
    f << ";; test linetypes\n*STRICHPUNKT,Strichpunkt __ . __ .\nA,12.7,-5.08,0,-5.08\n"
         "*GAS_LINE,Gas line ----GAS----\nA,12.7,-5.08,[\"GAS\",STANDARD,S=2.54,R=0.0,X=-2.54,Y=-1.27],-6.35\n";
  }
  std::wstring wpath(path.begin(), path.end());
  AcDbDatabase db;
  WorkingDb w(&db);
  EXPECT_EQ(vxLineTypeUtil::getTypeId(L"CONTINUOUS"), db.continuousLinetype());
  AcDbObjectId sp = vxLineTypeUtil::getTypeId(L"Strichpunkt", &db, 0, wpath.c_str());
  ASSERT_FALSE(sp.isNull());
  AcDbLinetypeTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, sp, AcDb::kForRead), Acad::eOk);
  // The record takes the spelling asked for, not the file's capitals.
  EXPECT_EQ(rec->getName(), L"Strichpunkt");
  EXPECT_EQ(rec->numDashes(), 4);
  // Gaps are negative in the pattern but count by their absolute length: 22.86 in total.
  EXPECT_DOUBLE_EQ(rec->patternLength(), 12.7 + 5.08 + 0 + 5.08);
  rec->close();
  AcDbObjectId gas = vxLineTypeUtil::loadLinetype(L"GAS_LINE", wpath.c_str());
  ASSERT_FALSE(gas.isNull());
  ASSERT_EQ(acdbOpenObject(rec, gas, AcDb::kForRead), Acad::eOk);
  // The bracketed text is no dash of its own, which leaves 12.7, -5.08 and -6.35.
  EXPECT_EQ(rec->numDashes(), 3);
  EXPECT_DOUBLE_EQ(rec->dashLengthAt(2), -6.35);
  rec->close();
  // An unknown name and an unreadable file both give a null id.
  EXPECT_TRUE(vxLineTypeUtil::getTypeId(L"NOTTHERE", nullptr, 0, wpath.c_str()).isNull());
  EXPECT_TRUE(vxLineTypeUtil::getTypeId(L"STRICHPUNKT2", nullptr, 0, L"missing.lin").isNull());
  std::remove(path.c_str());
}
