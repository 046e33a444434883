// Aligned dimensions: fields, the picture block, the DXF DIMENSION read back
// by us and by ezdxf, and a linear dimension of another program kept as read.
#include <cmath>
#include <filesystem>

#include "PageReaders.h"
#include "arx/dbdim.h"
#include "testutil.h"

namespace {

// Owns one temporary DXF path. The object's address is part of the name, so two instances alive at
// once, such as theirs and ours, get different files. A copy would share the path, and the first
// one destroyed would remove the file for both.
struct DimFile {
  std::string path = (std::filesystem::temp_directory_path() /
                      ("arx_dim_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".dxf"))
                         .string();
  std::wstring wide() const { return std::wstring(path.begin(), path.end()); }
  ~DimFile() { std::filesystem::remove(path); }
};

// The code goes inside double quotes on a command line, so its own strings must use single quotes.
// Only the captured output comes back, so a caller judges the script by what it printed.
std::string python(const std::string& code) {
  std::string out;
  pagereaders::run(std::string(pagereaders::kPython) + " -c \"import ezdxf; " + code + "\"", out);
  return out;
}

}  // namespace

TEST(Dimension, AlignedDimensionWithItsPictureRoundTrips) {
  AcDbDatabase db;
  // A 650 mm stretch along x, dimensioned in the plane of normal -Y.
  auto* d = new AcDbAlignedDimension(AcGePoint3d(0, 0, 0), AcGePoint3d(650, 0, 0), AcGePoint3d(0, 0, -87.5), L"650");
  // The three points differ in x and z only, so the normal has to lie along Y. The refused calls
  // below must leave the accepted values alone: the normal and spacing style 2 are checked again
  // after the round trip.
  ASSERT_EQ(d->setNormal(-AcGeVector3d::kYAxis), Acad::eOk);
  EXPECT_EQ(d->setNormal(AcGeVector3d(0, 0, 0)), Acad::eInvalidInput);
  ASSERT_EQ(d->setTextLineSpacingStyle(2), Acad::eOk);
  EXPECT_EQ(d->setTextLineSpacingStyle(3), Acad::eInvalidInput);
  ASSERT_EQ(d->setDimtxt(35), Acad::eOk);
  ASSERT_EQ(d->setDimasz(20), Acad::eOk);
  EXPECT_EQ(d->setDimtxt(0), Acad::eInvalidInput);
  // Measured from the two extension line points, not parsed from the text override.
  EXPECT_DOUBLE_EQ(d->measurement(), 650);
  const AcDbObjectId id = addEntity(db, d);
  AcDbAlignedDimension* open = nullptr;
  ASSERT_EQ(acdbOpenObject(open, id, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(open->recomputeDimensionBlock(), Acad::eOk);
  EXPECT_EQ(open->dimBlockName(), L"*D1");
  open->close();
  // No picture for a point that is not finite.
  auto* bad = new AcDbAlignedDimension(AcGePoint3d(0, 0, 0), AcGePoint3d(NAN, 0, 0), AcGePoint3d(0, 0, 1));
  const AcDbObjectId badId = addEntity(db, bad);
  ASSERT_EQ(acdbOpenObject(open, badId, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(open->recomputeDimensionBlock(), Acad::eInvalidInput);
  // Erased so that it stays out of the written file: the read back model space must hold one
  // entity, and ids[0] must be the good dimension.
  open->erase();
  open->close();

  AcDbDatabase back(false, true);
  roundTrip(db, back);
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, back.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  const AcDbObjectIdArray ids = ms->entityIds();
  ms->close();
  ASSERT_EQ(ids.size(), 1u);
  AcDbAlignedDimension* r = nullptr;
  ASSERT_EQ(acdbOpenObject(r, ids[0], AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(r->xLine2Point().isEqualTo(AcGePoint3d(650, 0, 0)));
  EXPECT_TRUE(r->dimLinePoint().isEqualTo(AcGePoint3d(0, 0, -87.5)));
  EXPECT_TRUE(r->normal().isEqualTo(-AcGeVector3d::kYAxis));
  EXPECT_EQ(r->dimensionText(), L"650");
  EXPECT_EQ(r->textLineSpacingStyle(), 2);
  EXPECT_EQ(r->dimBlockName(), L"*D1");
  r->close();

  // Skipping only here lets the checks with our own reader run without ezdxf.
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  DimFile f;
  ASSERT_EQ(db.dxfOut(f.wide().c_str()), Acad::eOk);
  // The geometry attribute names the picture block, which is how its lines and text are found.
  // Adding 0.0 turns the -0.0 left by negating the Y axis into 0.0, so the printed extrusion is
  // stable.
  const std::string seen = python("d=ezdxf.readfile(" + pagereaders::quote(f.path) +
                                  "); e=d.modelspace().query('DIMENSION')[0]; b=d.blocks.get(e.dxf.geometry); "
                                  "print(e.dimtype, e.dxf.text, round(e.get_measurement(), 3), tuple(e.dxf.defpoint), "
                                  "tuple(c + 0.0 for c in e.dxf.extrusion), e.dxf.line_spacing_style, "
                                  "sorted(x.dxftype() for x in b), [t.dxf.text for t in b.query('TEXT')], "
                                  "[t.value for t in e.get_xdata('ACAD')][2:5])");
  // The leading 1 is the aligned type, and 20.0 is the arrow size from setDimasz, carried as an
  // override in the extended data.
  EXPECT_EQ(seen,
            "1 650 650.0 (0.0, 0.0, -87.5) (0.0, -1.0, 0.0) 2 ['LINE', 'LINE', 'LINE', 'LINE', 'LINE', 'TEXT'] "
            "['650'] [41, 20.0, 140]\n");
}

TEST(Dimension, ALinearDimensionOfAnotherProgramIsKeptAsRead) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  DimFile theirs, ours;
  python(
      "d=ezdxf.new(setup=True); m=d.modelspace(); "
      "m.add_linear_dim(base=(0,3), p1=(0,0), p2=(4,0), angle=0).render(); d.saveas(" +
      pagereaders::quote(theirs.path) + ")");
  AcDbDatabase db(false, true);
  ASSERT_EQ(db.dxfIn(theirs.wide().c_str()), Acad::eOk);
  ASSERT_EQ(db.dxfOut(ours.wide().c_str()), Acad::eOk);
  // Expects d to be defined by the text put before it, so the same query runs on both files. Their
  // outputs are compared with each other, for example a measurement of 4.0 from p1 to p2.
  const std::string code =
      "e=d.modelspace().query('DIMENSION')[0]; print(e.dimtype, tuple(e.dxf.defpoint2), "
      "tuple(e.dxf.defpoint3), e.dxf.angle, round(e.get_measurement(), 3))";
  EXPECT_EQ(python("d=ezdxf.readfile(" + pagereaders::quote(ours.path) + "); " + code),
            python("d=ezdxf.readfile(" + pagereaders::quote(theirs.path) + "); " + code));
}

TEST(Dimension, DefaultsFromTheHeader) {
  AcDbDatabase db;
  AcDbTypedValueArray v = {AcDbTypedValue::real(40, 3.5)};
  ASSERT_EQ(db.setHeaderVariable(L"$DIMTXT", v), Acad::eOk);
  EXPECT_DOUBLE_EQ(acdbDimensionTextHeight(&db), 3.5);
  // The negative size is accepted as a header value, but the getter falls back to 2.5 instead of
  // returning it. A null database gives the same fallback for the text height.
  v = {AcDbTypedValue::real(40, -1)};
  ASSERT_EQ(db.setHeaderVariable(L"$DIMASZ", v), Acad::eOk);
  EXPECT_DOUBLE_EQ(acdbDimensionArrowSize(&db), 2.5);
  EXPECT_DOUBLE_EQ(acdbDimensionTextHeight(nullptr), 2.5);
}
