// Block insertion, reducer blocks and label blocks.
#include <cmath>
#include <set>

#include "DrawingTestBase.h"
#include "base3d/framework/vxFrameworkManager.h"
#include "afx/ui/driver.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Layers.h"

namespace {

// Drives the wrapper's block calls (label blocks, reducer blocks, plain insertions) and checks
// them by reopening the created records in the working drawing. The calls answer a handle, a name
// or a path; the tests look up the object behind it and compare geometry, layer and colour with
// values worked out by hand. Label tests build their input with element() and read the lines back
// through openDefs(), which must be paired with closeAll(). Tests that need a block of their own
// make it with addLineBlock() first.
struct BlockInsertion : DrawingTest {
  // Alignment 3 leaves the text direction to the side of the label, while 0, 1 and 2 fix it. Layer
  // "VONBLOCK" ends up as layer "0" in the block.
  LabelElement element(const wchar_t* tag, double height, int alignment = 3, const wchar_t* layerName = L"VONBLOCK") {
    LabelElement e;
    e.defaultText = CString(L"<") + tag + L">";
    e.tag = tag;
    e.layer = layerName;
    e.height = height;
    e.alignment = alignment;
    e.colorIndex = 3;
    e.widthFactor = 0.8;
    return e;
  }
  // The attribute definitions of a block, in order.
  std::vector<AcDbAttributeDefinition*> openDefs(const CString& block) {
    // The definitions are handed back still open for read, so the caller has to pass them to
    // closeAll(). A block that cannot be opened records a failure and gives an empty list, on
    // which the callers' size checks stop.
    std::vector<AcDbAttributeDefinition*> defs;
    AcDbBlockTableRecord* rec = nullptr;
    EXPECT_EQ(acdbOpenObject(rec, getBlockDefId(block), AcDb::kForRead), Acad::eOk);
    if (!rec) return defs;
    for (const auto& e : rec->entityIds()) {
      AcDbAttributeDefinition* d = nullptr;
      if (acdbOpenObject(d, e, AcDb::kForRead) == Acad::eOk) defs.push_back(d);
    }
    rec->close();
    return defs;
  }
  static void closeAll(std::vector<AcDbAttributeDefinition*>& defs) {
    for (auto* d : defs) d->close();
    defs.clear();
  }
  // A block of the drawing: a line of length 1 along x, with an attribute "TAG" on layer "0" where
  // `attribute`.
  void addLineBlock(const wchar_t* name, bool attribute) {
    AcDbBlockTable* bt = nullptr;
    ASSERT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
    auto* r = new AcDbBlockTableRecord;
    r->setName(name);
    ASSERT_EQ(bt->add(r), Acad::eOk);
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    ASSERT_EQ(r->appendAcDbEntity(line), Acad::eOk);
    line->close();
    if (attribute) {
      auto* def = new AcDbAttributeDefinition(AcGePoint3d(0, 0, 0), L"x", L"TAG", L"", AcDbObjectId());
      ASSERT_EQ(r->appendAcDbEntity(def), Acad::eOk);
      def->close();
    }
    r->close();
    bt->close();
  }
};

TEST_F(BlockInsertion, LabelLinesAreStackedAroundTheOrigin) {
  LabelElementArray els;
  els.Add(element(L"DN", 2.5));
  els.Add(element(L"V", 2.5));
  els.Add(element(L"L", 3.5));
  CString name = cad->createLabelBlock(true, els, false, L"");
  ASSERT_FALSE(name.IsEmpty());
  EXPECT_EQ(name.Left(11), L"RIGHTLABEL_");
  auto defs = openDefs(name);
  ASSERT_EQ(defs.size(), 3u);
  // total = 8.5 * 1.3f = 11.0499996; first y = 2.5 * 1.3 + total / 2 - 2.5 * 1.3.
  const double expected[] = {5.5249998, 2.2749998, -2.2750002};
  // Each further line lies 1.3f times its own height below the one before: 5.525 - 2.5 * 1.3 =
  // 2.275, then 2.275 - 3.5 * 1.3 = -2.275.
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(defs[i]->position().y, expected[i], 1e-6) << i;
    // Guards the single-precision factor: 4.25 * 1.3f lies about 2e-7 below 5.525, so stacking
    // with a double 1.3 would pass the 1e-6 comparison and fail here.
    EXPECT_GT(std::fabs(defs[i]->position().y - (i == 0 ? 5.525 : i == 1 ? 2.275 : -2.275)), 1e-8);
    EXPECT_NEAR(defs[i]->alignmentPoint().y, expected[i], 1e-6);
    EXPECT_EQ(defs[i]->position().x, 0.0);
    EXPECT_EQ(defs[i]->layer(), L"0");  // "VONBLOCK"
    EXPECT_EQ(defs[i]->colorIndex(), 3);
    EXPECT_DOUBLE_EQ(defs[i]->widthFactor(), 0.8);
  }
  EXPECT_EQ(defs[0]->tag(), L"DN");
  EXPECT_EQ(defs[0]->textString(), L"<DN>");
  EXPECT_DOUBLE_EQ(defs[2]->height(), 3.5);
  closeAll(defs);
  EXPECT_TRUE(cad->createLabelBlock(true, LabelElementArray(), false, L"").IsEmpty());
}

TEST_F(BlockInsertion, LabelAlignmentBySide) {
  // Kind 0 centres and kind 1 aligns left on both sides. Kind 3 depends on the side: left-aligned
  // text on a right label, right-aligned text on a left one. The unknown kind -1 behaves like 3 on
  // a left label.
  struct Case {
    int kind;
    bool right;
    AcDb::TextHorzMode mode;
  } cases[] = {
      {0, true, AcDb::kTextCenter},  {1, true, AcDb::kTextLeft},   {2, true, AcDb::kTextRight},
      {3, true, AcDb::kTextLeft},    {3, false, AcDb::kTextRight}, {-1, false, AcDb::kTextRight},
      {0, false, AcDb::kTextCenter}, {1, false, AcDb::kTextLeft},
  };
  for (const auto& c : cases) {
    LabelElementArray els;
    els.Add(element(L"A", 2.5, c.kind, L"TEXTE"));
    CString name = cad->createLabelBlock(c.right, els, false, L"");
    EXPECT_EQ(name.Left(c.right ? 5 : 4), c.right ? L"RIGHT" : L"LEFT");
    auto defs = openDefs(name);
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_EQ(defs[0]->horizontalMode(), c.mode) << c.kind << " " << c.right;
    closeAll(defs);
  }
}

TEST_F(BlockInsertion, LabelNamesMadeInOneMillisecondDoNotCollide) {
  LabelElementArray els;
  els.Add(element(L"A", 2.5));
  // The set drops duplicates, so 50 entries after 50 calls prove the names distinct. The calls
  // follow each other so quickly that a name made from the clock alone could repeat.
  std::set<std::wstring> names;
  for (int i = 0; i < 50; ++i) {
    CString name = cad->createLabelBlock(false, els, false, L"");
    ASSERT_FALSE(name.IsEmpty());
    names.insert(name.GetString());
  }
  EXPECT_EQ(names.size(), 50u);
}

TEST_F(BlockInsertion, LabelFileIsSavedAndLoadsAsABlockAgain) {
  // The scripted driver answers the file dialog from a queue, so each PickFile() has to come
  // before the call that asks. Remaining() of 0 shows that the answer was used up.
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  std::filesystem::path dwg = dir / "MyLabel.dwg";
  driver.PickFile(CString(dwg.wstring().c_str()));
  LabelElementArray els;
  els.Add(element(L"DN", 2.5));
  els.Add(element(L"V", 3.0));
  CString answer = cad->createLabelBlock(true, els, true, L"MyLabel.dwg");
  EXPECT_EQ(answer, CString(dwg.wstring().c_str()));
  EXPECT_EQ(driver.Remaining(), 0u);
  EXPECT_TRUE(std::filesystem::exists(dir / "MyLabel.dxf"));
  EXPECT_FALSE(std::filesystem::exists(dir / "MyLabel.bak"));
  // Saved again over it: the earlier file is kept as the backup.
  driver.PickFile(CString(dwg.wstring().c_str()));
  // This save makes a left label, so the alignment of the reloaded block tells it from the first
  // one.
  EXPECT_EQ(cad->createLabelBlock(false, els, true, L"MyLabel.dwg"), answer);
  EXPECT_TRUE(std::filesystem::exists(dir / "MyLabel.bak"));

  // A second drawing loads it the way the labelling code does: insert the
  // file, check the reference, erase it; the definition stays.
  load((std::string(VX_FIXTURES_DIR) + "/house_drinking_water.dxf"));
  vxBasePlane3d plane;
  // The block is named by a full path here; the definition it leaves behind carries the file's
  // stem, "MyLabel".
  CString ref = cad->insertBlock(2, L"", answer, L"0", plane, 0, 1.0, 0);
  ASSERT_NE(ref, L"0");
  AcDbObjectId refId = id(ref);
  ASSERT_FALSE(refId.isNull());
  EXPECT_EQ(ElementLoeschen(refId), 1);
  EXPECT_TRUE(cad->hasBlockDefinition(L"MyLabel"));
  auto defs = openDefs(L"MyLabel");
  ASSERT_EQ(defs.size(), 2u);
  EXPECT_EQ(defs[0]->tag(), L"DN");
  EXPECT_EQ(defs[1]->tag(), L"V");
  EXPECT_EQ(defs[0]->horizontalMode(), AcDb::kTextRight);  // the left label saved last
  // Stack: total = 5.5 * 1.3f, first y = total / 2.
  EXPECT_NEAR(defs[0]->position().y, 5.5 * double(1.3f) / 2, 1e-9);
  closeAll(defs);
}

TEST_F(BlockInsertion, LabelFileThatCannotBeSavedIsAFailure) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  // The queue serves both calls below: the first gets a path in a folder that does not exist, the
  // second a cancelled dialog.
  driver.PickFile(CString((dir / "no_such_folder" / "L.dwg").wstring().c_str()));
  driver.CancelFile();
  LabelElementArray els;
  els.Add(element(L"DN", 2.5));
  EXPECT_TRUE(cad->createLabelBlock(true, els, true, L"L.dwg").IsEmpty());
  EXPECT_TRUE(cad->createLabelBlock(true, els, true, L"L.dwg").IsEmpty());  // cancelled
  EXPECT_EQ(driver.Remaining(), 0u);
  // The block definitions stay in the drawing either way.
  int labels = 0;
  AcDbBlockTable* bt = nullptr;
  ASSERT_EQ(db->getBlockTable(bt, AcDb::kForRead), Acad::eOk);
  // rfind() with start 0 matches only at the beginning, so this counts the names with that prefix,
  // one for each of the two calls.
  for (const auto& r : bt->recordIds())
    if (blockName(r).rfind(L"RIGHTLABEL_", 0) == 0) ++labels;
  bt->close();
  EXPECT_EQ(labels, 2);
}

TEST_F(BlockInsertion, ReducerBlockPerPairOfSizes) {
  vxBasePlane3d plane(vxBasePoint3d(100, 0, 50), vxBaseVector3d(0, 0, 1), vxBaseVector3d(0, 1, 0));
  // The second call repeats the pair while its block already exists, and the third swaps the
  // sizes. Order counts: 20 to 15 and 15 to 20 are two blocks with names of their own.
  CString a = cad->insertAlignedBlock(L"REDUZ", 20, 15, plane, 4, 1.0);
  CString b = cad->insertAlignedBlock(L"REDUZ", 20, 15, plane, 4, 1.0);
  CString c = cad->insertAlignedBlock(L"REDUZ", 15, 20, plane, 4, 1.0);
  ASSERT_NE(a, L"0");
  ASSERT_NE(b, L"0");
  ASSERT_NE(c, L"0");
  AcDbObjectId block = getBlockDefId(L"Reduzierung_DN20_DN15");
  ASSERT_FALSE(block.isNull());
  EXPECT_FALSE(getBlockDefId(L"Reduzierung_DN15_DN20").isNull());
  AcDbBlockTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, block, AcDb::kForRead), Acad::eOk);
  AcDbObjectIdArray ents = rec->entityIds();
  rec->close();
  ASSERT_EQ(ents.size(), 1u);
  AcDb3dSolid* solid = nullptr;
  ASSERT_EQ(acdbOpenObject(solid, ents[0], AcDb::kForRead), Acad::eOk);
  double h, rx, ry, top;
  // Radii are half the nominal sizes: 20 / 2 = 10 at the base and 15 / 2 = 7.5 at the top.
  solid->getFrustum(h, rx, ry, top);
  // Colour 0 is ByBlock, so the solid shows the colour of its reference, here 4.
  EXPECT_EQ(solid->colorIndex(), 0);
  solid->close();
  EXPECT_DOUBLE_EQ(h, 10.0);
  EXPECT_DOUBLE_EQ(rx, 10.0);
  EXPECT_DOUBLE_EQ(ry, 10.0);
  EXPECT_DOUBLE_EQ(top, 7.5);

  AcDbBlockReference* ref = nullptr;
  ASSERT_EQ(acdbOpenObject(ref, id(a), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(ref->blockTableRecord(), block);
  EXPECT_EQ(ref->layer(), L"REDUZ");
  EXPECT_EQ(ref->colorIndex(), 4);
  // The block's z axis lies along the plane's normal x × y = (0, 0, 1) × (0, 1, 0) = (-1, 0, 0).
  AcGePoint3d tip(0, 0, 5);
  // (0, 0, 5) is the solid's top centre; 5 along (-1, 0, 0) from (100, 0, 50) gives (95, 0, 50).
  tip.transformBy(ref->blockTransform());
  ref->close();
  EXPECT_TRUE(tip.isEqualTo(AcGePoint3d(95, 0, 50), AcGeTol())) << tip.x << " " << tip.y << " " << tip.z;
  AcDbLayerTableRecord* lrec = nullptr;
  ASSERT_EQ(acdbOpenObject(lrec, layer(L"REDUZ"), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(lrec->color().colorIndex(), 4);
  lrec->close();
}

// The reference is scaled in all three directions after it was placed on
// the plane; an existing layer takes the given colour.
TEST_F(BlockInsertion, ReducerScaleAndLayerColour) {
  // The layer exists before the first insertion, so the cases exercise the recolouring of a layer
  // and not its creation.
  vxLayerUtil::addLayer(L"REDUZ", nullptr, -3, 1, 0, 0);
  const struct {
    double scale;
    unsigned short colour;
    AcGePoint3d tip;  // the solid's top centre (0, 0, 5) in the drawing
  } cases[] = {
      {1.0, 4, AcGePoint3d(10, 20, 35)},
      {2.0, 6, AcGePoint3d(10, 20, 40)},
      {0.5, 2, AcGePoint3d(10, 20, 32.5)},
  };
  vxBasePlane3d plane(vxBasePoint3d(10, 20, 30), vxBaseVector3d(1, 0, 0), vxBaseVector3d(0, 1, 0));
  // The cases share one drawing, so layer "REDUZ" goes from colour 4 to 6 to 2. The tip's height
  // is 30 + 5 * scale: 35, 40 and 32.5.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    CString h = cad->insertAlignedBlock(L"REDUZ", 20, 10, plane, c.colour, c.scale);
    ASSERT_NE(h, L"0");
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, id(h), AcDb::kForRead), Acad::eOk);
    AcGePoint3d tip(0, 0, 5);
    tip.transformBy(ref->blockTransform());
    EXPECT_EQ(ref->colorIndex(), c.colour);
    ref->close();
    EXPECT_TRUE(tip.isEqualTo(c.tip, AcGeTol())) << tip.x << " " << tip.y << " " << tip.z;
    AcDbLayerTableRecord* lrec = nullptr;
    ASSERT_EQ(acdbOpenObject(lrec, layer(L"REDUZ"), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(lrec->color().colorIndex(), c.colour);
    lrec->close();
  }
}

TEST_F(BlockInsertion, LabelOfAnOwnerGoesOnItsTextLayer) {
  load((std::string(VX_FIXTURES_DIR) + "/house_drinking_water.dxf"));
  ASSERT_TRUE(vxFrameworkManager::ensureFramework(db.get()));
  CString wc;
  for (const auto& e : modelSpace())
    if (cad->getBlockName(handle(e)) == L"TW_WC") wc = handle(e);  // the upper floor's WC
  ASSERT_FALSE(wc.IsEmpty());
  // An empty layer name together with an owner's handle lets the wrapper derive the layer from the
  // owner. The line weight is then set on the reference itself, while an insertion with a named
  // layer leaves it by layer, as the next test checks.
  CString ref = cad->insertBlock(2, wc, L"FIT_T90", L"", vxBasePlane3d(), 0, 1.0, 0);
  ASSERT_NE(ref, L"0");
  AcDbBlockReference* br = nullptr;
  ASSERT_EQ(acdbOpenObject(br, id(ref), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(br->layer(), L"OG__S__TEXTE_TWK");
  EXPECT_TRUE(br->color().isByLayer());
  EXPECT_EQ(br->linetype(), L"Continuous");
  EXPECT_EQ(br->lineWeight(), AcDb::kLnWt005);
  br->close();
}

TEST_F(BlockInsertion, InsertOnAPlaneMoveAndAskForDefinitions) {
  // A failed ASSERT in a helper only leaves the helper; this macro stops the test as well, which
  // would otherwise go on without the block.
  ASSERT_NO_FATAL_FAILURE(addLineBlock(L"SYMBOL", false));
  EXPECT_TRUE(cad->hasBlockDefinition(L"symbol"));
  EXPECT_FALSE(cad->hasBlockDefinition(L"nothing"));
  vxBasePlane3d plane(vxBasePoint3d(5, 5, 0), vxBaseVector3d(0, 1, 0), vxBaseVector3d(-1, 0, 0));
  CString h = cad->insertBlockAtPlane(L"SYMBOL", L"SYM", plane, 2.0);
  ASSERT_NE(h, L"0");
  CString g = cad->insertBlock(2, L"", L"SYMBOL", L"SYM", plane, 0, 3.0, 0);
  ASSERT_NE(g, L"0");
  EXPECT_EQ(cad->insertBlock(2, L"", L"MISSING", L"SYM", plane, 0, 3.0, 0), L"0");

  AcDbBlockReference* ref = nullptr;
  ASSERT_EQ(acdbOpenObject(ref, id(g), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(ref->layer(), L"SYM");
  EXPECT_TRUE(ref->color().isByLayer());  // a layer name changes no property
  EXPECT_EQ(ref->lineWeight(), AcDb::kLnWtByLayer);
  AcGePoint3d end(1, 0, 0);
  // The plane turns the block's x axis onto y: (1, 0, 0) scaled by 3 from (5, 5, 0) ends at (5, 8,
  // 0).
  end.transformBy(ref->blockTransform());
  ref->close();
  EXPECT_TRUE(end.isEqualTo(AcGePoint3d(5, 8, 0), AcGeTol()));

  // The vector is added to the insertion point: (5, 5, 0) + (10, 0, -1) = (15, 5, -1). The number
  // 0 means success here, whereas the text "0" from the insert calls means failure.
  EXPECT_EQ(cad->moveBlockReference(h, vxBaseVector3d(10, 0, -1)), 0);
  ASSERT_EQ(acdbOpenObject(ref, id(h), AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(ref->position().isEqualTo(AcGePoint3d(15, 5, -1)));
  ref->close();
  EXPECT_NE(cad->moveBlockReference(L"0", vxBaseVector3d(1, 0, 0)), 0);
  // The layer table is a valid object but no block reference, so the move is refused just as for
  // the null handle.
  EXPECT_NE(cad->moveBlockReference(handle(db->layerTableId()), vxBaseVector3d(1, 0, 0)), 0);
}

// A block inserted by name again and again: its definition, layer and model space are those of
// the insertion before only while they still stand under their names in the working drawing.
TEST_F(BlockInsertion, RenamedBlockOrLayerAndAnotherDrawingAreFoundAfresh) {
  // A block "MARK" with a line of length 1 along x and an attribute on layer "0".
  const auto makeBlock = [this] { addLineBlock(L"MARK", true); };
  struct Placed {
    AcDbObjectId block, layer, owner;
    std::wstring attributeLayer;
  };
  // A reference of "MARK" on layer "MARKS", its plane's origin at (x, 0, 0).
  const auto insert = [this](double x, Placed& placed) {
    const CString h = cad->insertBlock(
        2, L"", L"MARK", L"MARKS",
        vxBasePlane3d(vxBasePoint3d(x, 0, 0), vxBaseVector3d(1, 0, 0), vxBaseVector3d(0, 1, 0)), 0, 1.0, 0);
    ASSERT_NE(h, L"0");
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, id(h), AcDb::kForRead), Acad::eOk);
    placed = Placed{ref->blockTableRecord(), ref->layerId(), ref->ownerId(), L""};
    EXPECT_TRUE(ref->position().isEqualTo(AcGePoint3d(x, 0, 0)));
    const AcDbObjectIdArray atts = ref->attributeIds();
    ref->close();
    ASSERT_EQ(atts.size(), 1u);
    AcDbAttribute* a = nullptr;
    ASSERT_EQ(acdbOpenObject(a, atts[0], AcDb::kForRead), Acad::eOk);
    placed.attributeLayer = a->layer();  // the definition's layer "0" stands for the reference's
    a->close();
  };
  makeBlock();
  Placed first, next;
  insert(0, first);
  insert(1, next);
  EXPECT_EQ(next.block, first.block);
  EXPECT_EQ(next.layer, first.layer);
  EXPECT_EQ(next.attributeLayer, L"MARKS");
  EXPECT_EQ(blockName(next.owner), L"*Model_Space");

  // A renamed layer keeps its reference; the next goes on a new layer "MARKS".
  rename(first.layer, L"MARKS_OLD");
  // The old layer still exists under another name, so comparing ids shows whether the name was
  // looked up again.
  insert(2, next);
  EXPECT_NE(next.layer, first.layer);
  EXPECT_EQ(next.layer, layer(L"MARKS"));
  EXPECT_EQ(next.attributeLayer, L"MARKS");
  EXPECT_EQ(next.block, first.block);

  // A renamed block is not inserted under its old name: without "MARK" nothing is; with a new one, that.
  rename(first.block, L"MARK_OLD");
  // The renamed block is still in the drawing, so an id kept from the earlier insertions would
  // find it; the name has to decide.
  EXPECT_EQ(cad->insertBlock(2, L"", L"MARK", L"MARKS", vxBasePlane3d(), 0, 1.0, 0), L"0");
  makeBlock();
  insert(3, next);
  EXPECT_NE(next.block, first.block);
  EXPECT_EQ(blockName(next.block), L"MARK");

  // Another working drawing: its own definition, layer and model space.
  load((std::string(VX_FIXTURES_DIR) + "/house_drinking_water.dxf"));
  makeBlock();
  insert(4, next);
  // An object id knows its database, so these checks catch an id carried over from the drawing
  // before.
  EXPECT_EQ(next.block.database(), db.get());
  EXPECT_EQ(next.layer.database(), db.get());
  EXPECT_EQ(next.owner.database(), db.get());
  EXPECT_EQ(blockName(next.owner), L"*Model_Space");
}

}  // namespace
