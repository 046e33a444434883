// True colour (420) and transparency (440) of entities and layers, linetype
// text elements, the index palette and angleOnPlane / isUniScaledOrtho;
// files read back by ezdxf.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "PageReaders.h"
#include "testutil.h"

namespace {
// Most tests here build a drawing in memory, write it to a temporary file and read it into a
// second database, so that writer and reader are checked together. Where ezdxf is installed, it
// then reads the same file as an independent witness. In those tests its checks stand last,
// because GTEST_SKIP leaves the test at once and the checks before it must still run. The palette
// test depends on ezdxf from the start, and the geometry test uses no file.
struct TempFile {
  // The object's own address goes into the name, so two that live at once in one process get
  // different files.
  std::string path = (std::filesystem::temp_directory_path() /
                      ("arx_colour_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".dxf"))
                         .string();
  // The destructor also runs when an ASSERT or a skip leaves the test early.
  ~TempFile() { std::filesystem::remove(path); }
};

// The drawing written to `f` and read into `back`: the model space's entities there (none when
// either step failed).
AcDbObjectIdArray writtenAndReadBack(AcDbDatabase& db, const TempFile& f, AcDbDatabase& back) {
  const std::wstring path(f.path.begin(), f.path.end());
  AcDbObjectIdArray ids;
  AcDbBlockTableRecord* ms = nullptr;
  // The order matters: || stops at the first failure, so nothing is read unless the file was
  // written, and model space is opened only after a good read.
  if (db.dxfOut(path.c_str()) != Acad::eOk || back.dxfIn(path.c_str()) != Acad::eOk ||
      acdbOpenObject(ms, back.modelSpaceId(), AcDb::kForRead) != Acad::eOk) {
    // ASSERT macros return without a value and cannot be used in a function that returns one. The
    // failure is recorded here, and the caller's check of the count stops the test.
    ADD_FAILURE() << "written and read back: " << f.path;
    return ids;
  }
  ids = ms->entityIds();
  ms->close();
  return ids;
}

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
  AcDbDatabase back(false, true);
  const AcDbObjectIdArray ids = writtenAndReadBack(db, f, back);
  ASSERT_EQ(ids.size(), 2u);
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, ids[0], AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(e->entityColor().isByColor());
  // The mask leaves the three channels, red highest: 10, 20, 30 are 0x0A, 0x14, 0x1E.
  EXPECT_EQ(e->entityColor().color() & 0xFFFFFF, 0x0A141Eu);
  EXPECT_EQ(e->transparency().alpha(), 128);
  e->close();
  ASSERT_EQ(acdbOpenObject(e, ids[1], AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(e->entityColor().isByACI());
  // The second line was given no transparency, so it must read back as by layer and not as some
  // fixed alpha.
  EXPECT_TRUE(e->transparency().isByLayer());
  e->close();

  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  // 10 * 65536 + 20 * 256 + 30 = 660510, and alpha 128 is 0x80 below the 0x02000000 marker.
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
  // The pattern has two dashes, 10.0 and -4.0, so 1 is the last valid index and 2 is refused.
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
  // The record was opened in its own right and stays usable after its table is closed.
  bt->close();
  EXPECT_EQ(br->textAt(1), L"G");
  // A dash without a text element gives an empty text.
  EXPECT_EQ(br->textAt(0), L"");
  // The style is compared with the one of the drawing read, since ids belong to their own
  // database.
  EXPECT_EQ(br->shapeStyleAt(1), back.textstyle());
  EXPECT_DOUBLE_EQ(br->shapeScaleAt(1), 2.5);
  EXPECT_DOUBLE_EQ(br->shapeOffsetAt(1).y, -1.25);
  br->close();
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  // The tags are filtered but keep their order in the file, so this also checks that the scale
  // (46) comes before the text (9).
  EXPECT_EQ(ezdxf(f.path, "print([t.value for t in d.linetypes.get('GAS').pattern_tags.tags if t.code in (9, 46)])"),
            "[2.5, 'G']\n");
}

TEST(Colour, PaletteAgreesWithEzdxfsTable) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  // The fixed colours exactly; the full colours of the 24 hues within 2 per
  // channel (ezdxf's table rounds some of them the other way).
  std::string list;
  // Takes 1 to 9 and the even indices from 10 to 248, 129 entries in all, as the inside of a
  // Python dict such as "1:16711680,"; Python allows the comma left at the end.
  for (int i = 1; i < 250; ++i)
    if (i < 10 || i % 2 == 0) list += std::to_string(i) + ":" + std::to_string(AcCmEntityColor::lookUpRGB(i)) + ",";
  std::string out;
  // For each index the script takes the largest difference among the three channels and prints the
  // indices beyond the tolerance, so a failure names the colours that differ.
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
  // The angle is that of the vector's projection: (-1, 0, 5) loses its z and gives pi. It runs
  // from 0 up to a full turn, so (0, -2, 0) gives 3/2 pi and not -pi/2.
  for (const auto& c : cases) EXPECT_NEAR(c.v.angleOnPlane(xy), c.angle, 1e-12);
  EXPECT_TRUE((AcGeMatrix3d::rotation(0.3, AcGeVector3d::kZAxis) * AcGeMatrix3d::scaling(2.5)).isUniScaledOrtho());
  AcGeMatrix3d skew;
  skew.setToScaling(AcGeScale3d(1, 2, 1));
  EXPECT_FALSE(skew.isUniScaledOrtho());
  // The three factors are equal here, but a scale of zero flattens everything and must not count
  // as uniform.
  EXPECT_FALSE(AcGeMatrix3d::scaling(0).isUniScaledOrtho());
}

// The values few entities set (linetype scale, true colour, a text's width factor and oblique
// angle) are held apart from the entity: a copy takes its own, a change of the copy leaves the
// original, values set back to their defaults read as defaults, and the file keeps them
// (ezdxf reads them back).
TEST(Colour, RarelySetValuesTravelWithCopiesAndTheFile) {
  AcDbDatabase db;
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  ASSERT_EQ(line->setLinetypeScale(2.5), Acad::eOk);
  ASSERT_EQ(line->setEntityColor(AcCmEntityColor(10, 20, 30)), Acad::eOk);
  auto* text = new AcDbText(AcGePoint3d(0, 2, 0), L"DN 20");
  ASSERT_EQ(text->setWidthFactor(0.75), Acad::eOk);
  ASSERT_EQ(text->setOblique(15.0 * M_PI / 180.0), Acad::eOk);
  auto* plain = new AcDbText(AcGePoint3d(0, 4, 0), L"plain");

  // The copies never enter a database, so the test owns them; the originals are handed over to db
  // further down.
  std::unique_ptr<AcDbLine> lineCopy(static_cast<AcDbLine*>(line->cloneObject()));
  std::unique_ptr<AcDbText> textCopy(static_cast<AcDbText*>(text->cloneObject()));
  EXPECT_EQ(lineCopy->linetypeScale(), 2.5);
  EXPECT_EQ(lineCopy->entityColor().color() & 0xFFFFFF, 0x0A141Eu);
  EXPECT_EQ(textCopy->widthFactor(), 0.75);
  // Values set back to their defaults on the copies must read as defaults there, while the
  // originals, checked below, keep theirs.
  ASSERT_EQ(lineCopy->setLinetypeScale(1.0), Acad::eOk);
  ASSERT_EQ(lineCopy->setColorIndex(3), Acad::eOk);
  ASSERT_EQ(textCopy->setWidthFactor(1.0), Acad::eOk);
  ASSERT_EQ(textCopy->setOblique(0.0), Acad::eOk);
  EXPECT_EQ(lineCopy->linetypeScale(), 1.0);
  EXPECT_TRUE(lineCopy->entityColor().isByACI());
  EXPECT_EQ(textCopy->widthFactor(), 1.0);
  EXPECT_EQ(textCopy->oblique(), 0.0);
  EXPECT_EQ(line->linetypeScale(), 2.5);
  EXPECT_TRUE(line->entityColor().isByColor());
  EXPECT_EQ(text->widthFactor(), 0.75);
  // The copy was just reset to 1.0, so 0.75 can only come from the state taken over again.
  textCopy->copyStateFrom(*text);
  EXPECT_EQ(textCopy->widthFactor(), 0.75);

  addEntity(db, line);
  addEntity(db, text);
  addEntity(db, plain);
  TempFile f;
  AcDbDatabase back(false, true);
  const AcDbObjectIdArray ids = writtenAndReadBack(db, f, back);
  ASSERT_EQ(ids.size(), 3u);
  AcDbLine* l = nullptr;
  ASSERT_EQ(acdbOpenObject(l, ids[0], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(l->linetypeScale(), 2.5);
  EXPECT_EQ(l->entityColor().color() & 0xFFFFFF, 0x0A141Eu);
  l->close();
  // Model space keeps the order of adding: the line is ids[0], so texts[i] belongs to ids[i + 1].
  // The second row is the text that was given neither value.
  const struct { double width, obliqueDegrees; } texts[] = {{0.75, 15.0}, {1.0, 0.0}};
  for (size_t i = 0; i < std::size(texts); ++i) {
    AcDbText* t = nullptr;
    ASSERT_EQ(acdbOpenObject(t, ids[i + 1], AcDb::kForRead), Acad::eOk);
    EXPECT_DOUBLE_EQ(t->widthFactor(), texts[i].width);
    // The angle passes through radians and degrees on its way, so it is compared with a tolerance
    // and not exactly.
    EXPECT_NEAR(t->oblique() * 180.0 / M_PI, texts[i].obliqueDegrees, 1e-12);
    t->close();
  }

  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  // The last two answers are False because a text with default width and oblique angle must have
  // neither written to the file. The oblique angle is rounded to nine places to hide conversion
  // noise.
  EXPECT_EQ(
      ezdxf(f.path,
            "e=[e for e in d.modelspace()]; print(e[0].dxf.ltscale, e[0].dxf.true_color, "
            "e[1].dxf.width, round(e[1].dxf.oblique, 9), e[2].dxf.hasattr('width'), e[2].dxf.hasattr('oblique'))"),
      "2.5 660510 0.75 15.0 False False\n");
}
