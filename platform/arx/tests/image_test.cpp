// Raster images with their definitions and materials named by entities:
// written, read back, opened by ezdxf, and groups of other programs kept.
#include <filesystem>
#include <fstream>

#include "PageReaders.h"
#include "arx/dbimage.h"
#include "testutil.h"

namespace imagetest {
// Owns one path in the temporary directory and deletes whatever lies there when it goes out of
// scope. The name is built from the object's own address, so two instances alive at once, such as
// src and again in the second test, never share a file.
struct TempFile {
  std::string path = (std::filesystem::temp_directory_path() /
                      ("arx_image_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".dxf"))
                         .string();
  std::wstring wpath() const { return std::wstring(path.begin(), path.end()); }
  ~TempFile() { std::filesystem::remove(path); }
};

using pagereaders::ezdxf;

// An entry of a dictionary below the named-object dictionary, made when missing.
AcDbObjectId addToDictionary(AcDbDatabase& db, const wchar_t* dictName, const wchar_t* key, AcDbObject* obj) {
  // The checks here are EXPECT and not ASSERT because a gtest ASSERT returns without a value,
  // which a function returning an id cannot do.
  AcDbDictionary* nod = nullptr;
  EXPECT_EQ(db.getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId dictId;
  AcDbDictionary* dict = nullptr;
  // An existing dictionary is opened and extended, so a second call with the same dictName adds
  // beside the first entry. Either branch leaves dict open for write, which the setAt and close
  // below rely on.
  if (nod->getAt(dictName, dictId) == Acad::eOk) {
    EXPECT_EQ(acdbOpenObject(dict, dictId, AcDb::kForWrite), Acad::eOk);
  } else {
    dict = new AcDbDictionary;
    EXPECT_EQ(nod->setAt(dictName, dict, dictId), Acad::eOk);
  }
  nod->close();
  AcDbObjectId id;
  EXPECT_EQ(dict->setAt(key, obj, id), Acad::eOk);
  // The object is closed here, so the caller must finish setting it up before the call and
  // afterwards reach it only through the returned id.
  obj->close();
  dict->close();
  return id;
}

// Returns the first model space entity of cls or of a class derived from it, still open for read,
// so the caller must close it. Entities that do not match are closed on the way. With no match the
// result is null and idOut is left as it was.
AcDbEntity* firstOfClass(AcDbDatabase& db, AcRxClass* cls, AcDbObjectId* idOut = nullptr) {
  AcDbBlockTableRecord* ms = nullptr;
  EXPECT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  // The ids are held in a local array, so the block record can be closed before the entities are
  // opened one by one.
  const AcDbObjectIdArray ids = ms->entityIds();
  ms->close();
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
    if (e->isA()->isDerivedFrom(cls)) {
      if (idOut) *idOut = id;
      return e;
    }
    e->close();
  }
  return nullptr;
}
}  // namespace imagetest

using imagetest::addToDictionary;
using imagetest::firstOfClass;

TEST(RasterImage, ImageDefinitionAndMaterialRoundTripAndAreReadByEzdxf) {
  AcDbDatabase db;
  auto* def = new AcDbRasterImageDef;
  ASSERT_EQ(def->setSourceFileName(L"Bilder\\Grundriss.png"), Acad::eOk);
  ASSERT_EQ(def->setSize(8, 4), Acad::eOk);
  // A zero width is refused. The width of 8 read back further down shows that the refused call did
  // not replace the size set before.
  EXPECT_EQ(def->setSize(0, 4), Acad::eInvalidInput);
  const AcDbObjectId defId = addToDictionary(db, L"ACAD_IMAGE_DICT", L"GRUNDRISS", def);
  auto* image = new AcDbRasterImage;
  ASSERT_EQ(image->setImageSize(8, 4), Acad::eOk);
  // The two vectors are the whole edges of the picture, not the size of one pixel. From the origin
  // (100, 50) they reach x = 100 + 200 = 300 and y = 50 + 100 = 150, the extents expected below.
  ASSERT_EQ(image->setOrientation(AcGePoint3d(100, 50, 0), AcGeVector3d(200, 0, 0), AcGeVector3d(0, 100, 0)),
            Acad::eOk);
  ASSERT_EQ(image->setImageDefId(defId), Acad::eOk);
  addEntity(db, image);

  auto* mat = new AcDbMaterial;
  ASSERT_EQ(mat->setName(L"Kupfer"), Acad::eOk);
  ASSERT_EQ(mat->setAmbient(AcGiMaterialColor(AcCmEntityColor(200, 100, 50))), Acad::eOk);
  ASSERT_EQ(mat->setDiffuse(AcGiMaterialColor(AcCmEntityColor(10, 20, 30))), Acad::eOk);
  ASSERT_EQ(mat->setSpecular(AcGiMaterialColor(AcCmEntityColor(1, 2, 3)), 0.25), Acad::eOk);
  const AcDbObjectId matId = addToDictionary(db, L"ACAD_MATERIAL", L"Kupfer", mat);
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  // The id must name a material: the image definition's id is refused by class, and the line still
  // accepts the real material afterwards.
  EXPECT_EQ(line->setMaterial(defId), Acad::eNotThatKindOfClass);
  ASSERT_EQ(line->setMaterial(matId), Acad::eOk);
  addEntity(db, line);

  // Extents: the picture's four corners.
  AcDbExtents ext;
  AcDbEntity* e = firstOfClass(db, AcDbRasterImage::desc());
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->getGeomExtents(ext), Acad::eOk);
  e->close();
  EXPECT_DOUBLE_EQ(ext.minPoint().x, 100);
  EXPECT_DOUBLE_EQ(ext.maxPoint().x, 300);
  EXPECT_DOUBLE_EQ(ext.maxPoint().y, 150);

  imagetest::TempFile f;
  ASSERT_EQ(db.dxfOut(f.wpath().c_str()), Acad::eOk);
  AcDbDatabase back(false, true);
  ASSERT_EQ(back.dxfIn(f.wpath().c_str()), Acad::eOk);
  // The cast holds because firstOfClass returns either null or an entity it has checked against
  // this very class.
  auto* img = static_cast<AcDbRasterImage*>(firstOfClass(back, AcDbRasterImage::desc()));
  ASSERT_NE(img, nullptr);
  AcGePoint3d o;
  AcGeVector3d u, v;
  img->getOrientation(o, u, v);
  EXPECT_TRUE(o.isEqualTo(AcGePoint3d(100, 50, 0)));
  EXPECT_TRUE(u.isEqualTo(AcGeVector3d(200, 0, 0)));
  EXPECT_TRUE(v.isEqualTo(AcGeVector3d(0, 100, 0)));
  AcDbRasterImageDef* backDef = nullptr;
  ASSERT_EQ(acdbOpenObject(backDef, img->imageDefId(), AcDb::kForRead), Acad::eOk);
  img->close();
  EXPECT_EQ(backDef->sourceFileName(), L"Bilder\\Grundriss.png");
  EXPECT_DOUBLE_EQ(backDef->size().x, 8);
  backDef->close();
  AcDbEntity* backLine = firstOfClass(back, AcDbLine::desc());
  ASSERT_NE(backLine, nullptr);
  AcDbMaterial* backMat = nullptr;
  ASSERT_EQ(acdbOpenObject(backMat, backLine->materialId(), AcDb::kForRead), Acad::eOk);
  backLine->close();
  AcGiMaterialColor a, d, s;
  double gloss = 0;
  backMat->ambient(a);
  backMat->diffuse(d);
  backMat->specular(s, gloss);
  EXPECT_EQ(backMat->name(), L"Kupfer");
  backMat->close();
  // The colour has to come back as an override and not merely with the right components, so method
  // and value are checked apart.
  EXPECT_EQ(a.method(), AcGiMaterialColor::kOverride);
  EXPECT_EQ(a.color(), AcCmEntityColor(200, 100, 50));
  EXPECT_EQ(d.color(), AcCmEntityColor(10, 20, 30));
  EXPECT_EQ(s.color(), AcCmEntityColor(1, 2, 3));
  EXPECT_DOUBLE_EQ(gloss, 0.25);

  // Everything above runs without Python. Only the cross-check by a second reader depends on the
  // module, so the skip has to stand after the library's own checks.
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  // The pixel vectors are the picture's edges over its size: 200/8 and 100/4.
  EXPECT_EQ(imagetest::ezdxf(f.path,
                             "i=d.modelspace().query('IMAGE')[0]; print(tuple(i.dxf.insert), tuple(i.dxf.u_pixel), "
                             "tuple(i.dxf.v_pixel), tuple(i.dxf.image_size)); print(i.image_def.dxf.filename)"),
            "(100.0, 50.0, 0.0) (25.0, 0.0, 0.0) (0.0, 25.0, 0.0) (8.0, 4.0, 0.0)\nBilder\\Grundriss.png\n");
  // The mask keeps the low 24 bits, which hold red, green and blue. 200, 100, 50 gives c8 64 32,
  // and 10, 20, 30 gives 0a 14 1e, printed as 0xa141e because hex drops the leading zero.
  EXPECT_EQ(
      imagetest::ezdxf(f.path,
                       "l=d.modelspace().query('LINE')[0]; m=d.entitydb[l.dxf.material_handle]; print(m.dxf.name, "
                       "hex(m.dxf.ambient_color_value & 0xFFFFFF), hex(m.dxf.diffuse_color_value & 0xFFFFFF), "
                       "m.dxf.specular_gloss_factor)"),
      "Kupfer 0xc86432 0xa141e 0.25\n");
}

TEST(RasterImage, GroupsOfOtherProgramsAreKept) {
  // An image with a clip boundary and a material with a map, as another
  // program writes them.
  imagetest::TempFile src;
  AcDbDatabase db;
  auto* def = new AcDbRasterImageDef;
  def->setSourceFileName(L"a.png");
  const AcDbObjectId defId = addToDictionary(db, L"ACAD_IMAGE_DICT", L"A", def);
  auto* image = new AcDbRasterImage;
  image->setImageDefId(defId);
  // The groups are handed over directly instead of being read from a file, so the filer must be
  // told which subclass they belong to before the first one arrives.
  AcDbDxfFiler feed(&db);
  feed.setSubclass(L"AcDbRasterImage");
  // Order matters: codes 14 and 24 repeat, and only their sequence tells which y belongs to which
  // x. The 2 under code 91 matches the two points that follow.
  for (const AcDbDxfGroup& g : std::vector<AcDbDxfGroup>{
           {281, L"60"}, {71, L"1"}, {91, L"2"}, {14, L"-0.5"}, {24, L"-0.5"}, {14, L"7.5"}, {24, L"3.5"}})
    EXPECT_TRUE(image->dxfInGroup(&feed, g)) << g.code;
  addEntity(db, image);
  auto* mat = new AcDbMaterial;
  mat->setName(L"Holz");
  AcDbDxfFiler feedMat(&db);
  feedMat.setSubclass(L"AcDbMaterial");
  EXPECT_TRUE(mat->dxfInGroup(&feedMat, {3, L"holz.jpg"}));
  EXPECT_TRUE(mat->dxfInGroup(&feedMat, {2, L"Eiche"}));
  addToDictionary(db, L"ACAD_MATERIAL", L"Holz", mat);
  ASSERT_EQ(db.dxfOut(src.wpath().c_str()), Acad::eOk);
  // Read and written again: the same groups in the same order.
  AcDbDatabase back(false, true);
  ASSERT_EQ(back.dxfIn(src.wpath().c_str()), Acad::eOk);
  imagetest::TempFile again;
  ASSERT_EQ(back.dxfOut(again.wpath().c_str()), Acad::eOk);
  // Cuts one object out of the DXF text, from its group 0 up to the next group 0. The newline
  // after the type keeps IMAGE from matching IMAGEDEF, and the search for the end starts 5
  // characters on, past the separator that opened the match. A type that is not found gives an
  // empty string.
  auto body = [](const std::string& path, const char* type) {
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find(std::string("\n  0\n") + type + "\n");
    const size_t end = text.find("\n  0\n", at + 5);
    return at == std::string::npos ? std::string() : text.substr(at, end - at);
  };
  EXPECT_EQ(body(src.path, "IMAGE"), body(again.path, "IMAGE"));
  EXPECT_EQ(body(src.path, "MATERIAL"), body(again.path, "MATERIAL"));
  // Two empty bodies would compare equal above, so these searches also prove that the objects were
  // found and that the fed groups are in them.
  EXPECT_NE(body(again.path, "IMAGE").find("\n 14\n7.5\n 24\n3.5"), std::string::npos) << body(again.path, "IMAGE");
  EXPECT_NE(body(again.path, "MATERIAL").find("\n  3\nholz.jpg"), std::string::npos);
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  EXPECT_EQ(
      imagetest::ezdxf(again.path, "i=d.modelspace().query('IMAGE')[0]; print(len(i.boundary_path), i.dxf.brightness)"),
      "2 60\n");
}
