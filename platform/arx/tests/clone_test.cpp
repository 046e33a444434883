// Copies between drawings: a label block written to its own drawing file
// (under the ".dwg" name the system uses) and loaded into another drawing.
#include <filesystem>
#include <unistd.h>

#include "testutil.h"

// A block with two attribute definitions and a nested block reference goes from a work drawing
// through wblock and a file into a third drawing. The copy there is compared with what was built:
// origin, tags, layer, text style and nested block. A last round trip checks that the receiving
// drawing reads back without warnings.
TEST(Clone, LabelBlockThroughItsDrawingFile) {
  namespace fs = std::filesystem;
  AcDbDatabase work;
  addLayer(work, L"TEXTE_TW", 3);
  AcDbObjectId marker = addBlock(work, L"P1");
  addEntity(work, new AcDbCircle({0, 0, 0}, AcGeVector3d::kZAxis, 2), marker);
  AcDbObjectId label = addBlock(work, L"RIGHTLABEL_2021_6_30_14_11_41_123", AcGePoint3d(5, 0, 0));
  for (auto [tag, y] : {std::pair{L"DN", 2.275}, std::pair{L"LAENGE", -2.275}}) {
    auto* def = new AcDbAttributeDefinition({0, y, 0}, L"?", tag, tag);
    def->setLayer(L"TEXTE_TW");
    addEntity(work, def, label);
  }
  addEntity(work, new AcDbBlockReference({1, 1, 0}, marker), label);

  AcDbDatabase* out = nullptr;
  ASSERT_EQ(work.wblock(out, label), Acad::eOk);
  // The new drawing is owned here from now on, so a failing ASSERT, which returns at once, still
  // frees it.
  std::unique_ptr<AcDbDatabase> keep(out);
  // The process id keeps test runs at the same time out of each other's directory.
  fs::path dir = fs::temp_directory_path() / ("arx_clone_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The name comes back with ".dxf" in place of ".dwg", which is why Label.dxf is looked for
  // below.
  std::wstring file = acdbDrawingFileName((dir / "Label.dwg").wstring());
  ASSERT_EQ(out->dxfOut(file.c_str()), Acad::eOk);
  EXPECT_TRUE(fs::exists(dir / "Label.dxf"));

  AcDbDatabase fromFile(false);
  ASSERT_EQ(fromFile.dxfIn(file.c_str()), Acad::eOk);
  AcDbDatabase target;
  AcDbObjectId copy;
  ASSERT_EQ(target.insert(copy, L"LABEL", &fromFile), Acad::eOk);
  AcDbObjectId again;
  // Names are compared without regard to case, so "label" meets the block "LABEL"; the call fails
  // but still gives the id of the existing block.
  EXPECT_EQ(target.insert(again, L"label", &fromFile), Acad::eDuplicateRecordName);
  EXPECT_EQ(again, copy);

  AcDbBlockTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, copy, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(rec->origin(), AcGePoint3d(5, 0, 0));
  std::vector<std::wstring> tags;
  int nested = 0;
  for (const auto& id : rec->entityIds()) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
    if (auto* d = AcDbAttributeDefinition::cast(e)) {
      tags.push_back(d->tag());
      EXPECT_EQ(d->layer(), L"TEXTE_TW");
      // The style must be the target's own record, not an id that still points into the drawing
      // read from the file.
      EXPECT_EQ(d->textStyle(), target.textstyle());
    }
    if (auto* r = AcDbBlockReference::cast(e)) {
      AcDbBlockTableRecord* sub = nullptr;
      ASSERT_EQ(acdbOpenObject(sub, r->blockTableRecord(), AcDb::kForRead), Acad::eOk);
      EXPECT_EQ(sub->getName(), L"P1");
      // The circle inside P1 has to come along too, though the label reaches it only through the
      // reference.
      EXPECT_EQ(sub->entityIds().size(), 1u);
      sub->close();
      ++nested;
    }
    e->close();
  }
  rec->close();
  // The tags are compared in order, so the copy must keep the sequence in which the definitions
  // were added.
  EXPECT_EQ(tags, (std::vector<std::wstring>{L"DN", L"LAENGE"}));
  EXPECT_EQ(nested, 1);
  AcDbLayerTable* lt = nullptr;
  ASSERT_EQ(target.getLayerTable(lt, AcDb::kForRead), Acad::eOk);
  AcDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(lt->getAt(L"TEXTE_TW", layer, AcDb::kForRead), Acad::eOk);
  // Nothing here adds this layer to the target; it arrives with the definitions on it, and colour
  // 3 shows that its properties came along.
  EXPECT_EQ(layer->color().colorIndex(), 3);
  layer->close();
  lt->close();
  // The drawing with the copied block is sound.
  AcDbDatabase back(false);
  AcDbDxfReadReport rep;
  roundTrip(target, back, &rep);
  EXPECT_TRUE(rep.warnings.empty()) << warningsText(rep);
  EXPECT_EQ(target.numOpenObjects(), 0);
  fs::remove_all(dir);
}
