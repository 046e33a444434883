// The services the drawing engine calls besides the others: several
// entities erased at once, ids filtered by class and by a point, a block
// definition added, and a drawing file loaded as a block.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestDb.h"
#include "arx/dbents.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Entities.h"

namespace {

TEST(DrawingServices, ClassesPointsAndErasing) {
  AcDbDatabase db(true);
  WorkingDb working(&db);
  const AcDbObjectId line = addToModelSpace(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
  auto* pl = new AcDbPolyline;
  pl->addVertexAt(0, AcGePoint2d(20, 0));
  pl->addVertexAt(1, AcGePoint2d(20, 10));
  const AcDbObjectId poly = addToModelSpace(db, pl);
  const AcDbObjectId circle = addToModelSpace(db, new AcDbCircle(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, 1.0));
  const AcDbObjectIdArray all = {line, poly, circle, AcDbObjectId()};

  AcDbObjectIdArray lines = {circle};
  EXPECT_EQ(FilterObjectsOfClass(all, AcDbLine::desc(), lines), 1);
  EXPECT_EQ(lines, (AcDbObjectIdArray{circle, line}));
  AcDbObjectIdArray curves;
  EXPECT_EQ(FilterObjectsOfClass(all, AcDbCurve::desc(), curves), 3);

  struct Case {
    const AcRxClass* cls;
    AcGePoint3d p;
    double tol;
    AcDbObjectId expected;
  } cases[] = {
      {AcDbLine::desc(), AcGePoint3d(5, 0.05, 0), 0.1, line},  // on the line, not at an end
      {AcDbLine::desc(), AcGePoint3d(5, 0.2, 0), 0.1, AcDbObjectId()},
      {AcDbLine::desc(), AcGePoint3d(10.05, 0, 0), 0.1, line},  // just past the end
      {nullptr, AcGePoint3d(20, 5, 0), 1e-10, poly},
      {AcDbLine::desc(), AcGePoint3d(20, 5, 0), 1e-10, AcDbObjectId()},
      {nullptr, AcGePoint3d(5, 5, 0), 1e-10, circle},  // a circle by its centre
  };
  for (const Case& c : cases) EXPECT_EQ(FilterSingleObjectAtPoint(all, c.cls, c.p, c.tol), c.expected) << c.p.x;

  EXPECT_EQ(ElementeLoeschen(all), 3);
  AcDbObjectIdArray left;
  EXPECT_EQ(FilterObjectsOfClass(all, nullptr, left), 0);
  EXPECT_EQ(ElementeLoeschen(all), 0);
}

TEST(DrawingServices, BlockDefinitionsAddedAndLoaded) {
  AcDbDatabase db(true);
  WorkingDb working(&db);
  auto* def = new AcDbBlockTableRecord;
  def->setName(L"Bogen");
  const AcDbObjectId id = BlockDefEinfuegen(def);
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(getBlockDefId(L"Bogen"), id);
  auto* twin = new AcDbBlockTableRecord;  // taken and deleted on failure
  twin->setName(L"Bogen");
  EXPECT_TRUE(BlockDefEinfuegen(twin).isNull());
  EXPECT_TRUE(BlockDefEinfuegen(nullptr).isNull());

  // A drawing file becomes the block of its base name; a second load answers it again.
  AcDbDatabase source(true);
  addToModelSpace(source, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "cadcommon_dwgload_Ventil.dxf";
  ASSERT_EQ(source.dxfOut(file.wstring().c_str()), Acad::eOk);
  const AcDbObjectId loaded = DwgLoad(CString(file.wstring().c_str()));
  ASSERT_FALSE(loaded.isNull());
  EXPECT_EQ(getBlockDefId(L"cadcommon_dwgload_Ventil"), loaded);
  EXPECT_EQ(DwgLoad(CString(file.wstring().c_str())), loaded);
  EXPECT_TRUE(DwgLoad(L"/nowhere/Missing.dxf").isNull());
  std::filesystem::remove(file);
}

}  // namespace
