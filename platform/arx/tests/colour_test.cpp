// True colour (420) and transparency (440) of entities and layers, linetype
// text elements, the index palette and angleOnPlane / isUniScaledOrtho;
// files read back by ezdxf.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "PageReaders.h"
#include "testutil.h"

namespace {
struct TempFile {
  std::string path = (std::filesystem::temp_directory_path() /
                      ("arx_colour_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".dxf"))
                         .string();
  ~TempFile() { std::filesystem::remove(path); }
};

using pagereaders::ezdxf;
}  // namespace

TEST(Colour, TrueColourAndTransparencyOfEntitiesAndLayersRoundTrip) {
  AcDbDatabase db;
  const AcDbObjectId layer = addLayer(db, L"TC", 3);
  AcDbLayerTableRecord* lr = nullptr;
  ASSERT_EQ(acdbOpenObject(lr, layer, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(lr->setEntityColor(AcCmEntityColor(200, 100, 50)), Acad::eOk);
  lr->close();
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  ASSERT_EQ(line->setEntityColor(AcCmEntityColor(10, 20, 30)), Acad::eOk);
  ASSERT_EQ(line->setTransparency(AcCmTransparency(128)), Acad::eOk);
  line->setLayer(L"TC");
  addEntity(db, line);
  auto* plain = new AcDbLine(AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0));
  plain->setColorIndex(1);
  addEntity(db, plain);

  TempFile f;
  ASSERT_EQ(db.dxfOut(std::wstring(f.path.begin(), f.path.end()).c_str()), Acad::eOk);
  AcDbDatabase back(false, true);
  ASSERT_EQ(back.dxfIn(std::wstring(f.path.begin(), f.path.end()).c_str()), Acad::eOk);
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, back.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  const AcDbObjectIdArray ids = ms->entityIds();
  ms->close();
  ASSERT_EQ(ids.size(), 2u);
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, ids[0], AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(e->entityColor().isByColor());
  EXPECT_EQ(e->entityColor().color() & 0xFFFFFF, 0x0A141Eu);
  EXPECT_EQ(e->transparency().alpha(), 128);
  e->close();
  ASSERT_EQ(acdbOpenObject(e, ids[1], AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(e->entityColor().isByACI());
  EXPECT_TRUE(e->transparency().isByLayer());
  e->close();

  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  EXPECT_EQ(ezdxf(f.path, "l=[e for e in d.modelspace()][0]; print(l.dxf.true_color, hex(l.dxf.transparency))"),
            "660510 0x2000080\n");
  EXPECT_EQ(ezdxf(f.path, "print(d.layers.get('TC').dxf.true_color)"),
            std::to_string(200 * 65536 + 100 * 256 + 50) + "\n");
}

TEST(Colour, LinetypeTextElementsAreWrittenAndRead) {
  AcDbDatabase db;
  AcDbLinetypeTable* t = nullptr;
  ASSERT_EQ(db.getLinetypeTable(t, AcDb::kForWrite), Acad::eOk);
  auto* r = new AcDbLinetypeTableRecord;
  r->setName(L"GAS");
  r->setDashes({10.0, -4.0});
  AcDbObjectId id;
  ASSERT_EQ(t->add(id, r), Acad::eOk);
  ASSERT_EQ(r->setTextAt(1, L"G", db.textstyle(), 2.5, 0.5, -1.25), Acad::eOk);
  EXPECT_EQ(r->setTextAt(2, L"G", db.textstyle(), 1, 0, 0), Acad::eInvalidIndex);
  r->close();
  t->close();
  TempFile f;
  ASSERT_EQ(db.dxfOut(std::wstring(f.path.begin(), f.path.end()).c_str()), Acad::eOk);
  AcDbDatabase back(false, true);
  ASSERT_EQ(back.dxfIn(std::wstring(f.path.begin(), f.path.end()).c_str()), Acad::eOk);
  AcDbLinetypeTable* bt = nullptr;
  ASSERT_EQ(back.getLinetypeTable(bt, AcDb::kForRead), Acad::eOk);
  AcDbLinetypeTableRecord* br = nullptr;
  ASSERT_EQ(bt->getAt(L"GAS", br, AcDb::kForRead), Acad::eOk);
  bt->close();
  EXPECT_EQ(br->textAt(1), L"G");
  EXPECT_EQ(br->textAt(0), L"");
  EXPECT_EQ(br->shapeStyleAt(1), back.textstyle());
  EXPECT_DOUBLE_EQ(br->shapeScaleAt(1), 2.5);
  EXPECT_DOUBLE_EQ(br->shapeOffsetAt(1).y, -1.25);
  br->close();
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  EXPECT_EQ(ezdxf(f.path, "print([t.value for t in d.linetypes.get('GAS').pattern_tags.tags if t.code in (9, 46)])"),
            "[2.5, 'G']\n");
}

TEST(Colour, PaletteAgreesWithEzdxfsTable) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  // The fixed colours exactly; the full colours of the 24 hues within 2 per
  // channel (ezdxf's table rounds some of them the other way).
  std::string list;
  for (int i = 1; i < 250; ++i)
    if (i < 10 || i % 2 == 0) list += std::to_string(i) + ":" + std::to_string(AcCmEntityColor::lookUpRGB(i)) + ",";
  std::string out;
  pagereaders::run(std::string(pagereaders::kPython) +
                       " -c \"from ezdxf.colors import DXF_DEFAULT_COLORS as T\nbad=[]\nfor i,v in {" + list +
                       "}.items():\n  t=T[i]\n  d=max(abs(((t>>s)&255)-((v>>s)&255)) for s in (0,8,16))\n"
                       "  if d>(0 if i<10 else 2): bad.append(i)\nprint(bad)\"",
                   out);
  EXPECT_EQ(out, "[]\n");
  EXPECT_EQ(AcCmEntityColor::lookUpACI(255, 0, 0), 1);
}

TEST(Colour, AngleOnPlaneAndUniformlyScaledOrthogonalMatrices) {
  const AcGePlane xy;
  const struct {
    AcGeVector3d v;
    double angle;
  } cases[] = {{{1, 0, 0}, 0}, {{0, 1, 0}, M_PI / 2}, {{-1, 0, 5}, M_PI}, {{0, -2, 0}, 3 * M_PI / 2}};
  for (const auto& c : cases) EXPECT_NEAR(c.v.angleOnPlane(xy), c.angle, 1e-12);
  EXPECT_TRUE((AcGeMatrix3d::rotation(0.3, AcGeVector3d::kZAxis) * AcGeMatrix3d::scaling(2.5)).isUniScaledOrtho());
  AcGeMatrix3d skew;
  skew.setToScaling(AcGeScale3d(1, 2, 1));
  EXPECT_FALSE(skew.isUniScaledOrtho());
  EXPECT_FALSE(AcGeMatrix3d::scaling(0).isUniScaledOrtho());
}
