// Block services over a drawing database: definitions from drawing files,
// insertion with attributes, exploding, filtering by block name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "cadcommon/Blocks.h"

namespace fs = std::filesystem;

namespace {

// Builds an empty definition and hands back its id with table and record closed again, so the
// caller can open it in whatever mode it needs. The checks are EXPECT ones because gtest's ASSERT
// macros need a function that returns void.
AcDbObjectId newBlock(AcDbDatabase& db, const wchar_t* name, AcGePoint3d origin = AcGePoint3d()) {
  AcDbBlockTable* bt = nullptr;
  EXPECT_EQ(db.getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
  auto* r = new AcDbBlockTableRecord;
  r->setName(name);
  r->setOrigin(origin);
  AcDbObjectId id;
  EXPECT_EQ(bt->add(id, r), Acad::eOk);
  r->close();
  bt->close();
  return id;
}

// Hands the new entity to the database: after appendAcDbEntity it is closed, not deleted, and the
// caller keeps the id alone. Properties such as layer or the constant flag are therefore set
// before the call, while the pointer is still open for write.
AcDbObjectId append(AcDbObjectId space, AcDbEntity* e) {
  AcDbBlockTableRecord* rec = nullptr;
  EXPECT_EQ(acdbOpenObject(rec, space, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(rec->appendAcDbEntity(id, e), Acad::eOk);
  e->close();
  rec->close();
  return id;
}

// Takes the database explicitly, so the same helper fills the fixture's drawing, the symbol
// drawing and the second drawing of the layer test.
AcDbObjectId addLayer(AcDbDatabase& db, const wchar_t* name) {
  AcDbLayerTable* lt = nullptr;
  EXPECT_EQ(db.getLayerTable(lt, AcDb::kForWrite), Acad::eOk);
  auto* r = new AcDbLayerTableRecord;
  r->setName(name);
  AcDbObjectId id;
  EXPECT_EQ(lt->add(id, r), Acad::eOk);
  r->close();
  lt->close();
  return id;
}

void expectPoint(const AcGePoint3d& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
  EXPECT_NEAR(p.z, z, 1e-9);
}

// Gives each test an empty drawing as the working database, which is how services without a
// database argument, such as getBlockDefId, find it. It also gives a scratch directory for symbol
// files.
struct Blocks : ::testing::Test {
  AcDbDatabase db;
  fs::path dir;
  void SetUp() override {
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    // Process id and test name together keep tests that run at the same time in separate processes
    // from sharing files.
    dir = fs::temp_directory_path() / ("vx_blocks_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override {
    // An object left open, by the test or by a service it called, shows up here as a count above
    // zero. So a test has to close what it opens, also on the objects it merely reads.
    EXPECT_EQ(db.numOpenObjects(), 0);
    // Runs before the member db is destroyed, so the host services are not left pointing at a dead
    // database.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    fs::remove_all(dir);
  }
  // A symbol drawing: a circle of radius 10 about (0, 0) and a line from
  // (0, 0) to (20, 0) on its own layer; insertion base (5, 0, 0).
  CString writeSymbol(const char* fileName) {
    // A separate database that lives just for this call; what the tests load comes from the
    // written file, not from memory.
    AcDbDatabase sym;
    // The insertion base travels in the header variable and turns up as the origin of the loaded
    // block: 5, 0, 0.
    sym.setHeaderVariable(L"$INSBASE", {AcDbTypedValue::point(10, AcGePoint3d(5, 0, 0))});
    // The layer has to exist before the line below is put on it by name.
    addLayer(sym, L"SYM");
    append(sym.modelSpaceId(), new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 10));
    auto* l = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(20, 0, 0));
    l->setLayer(L"SYM");
    append(sym.modelSpaceId(), l);
    fs::path p = dir / fileName;
    // The content is DXF whatever suffix fileName has, so callers pass a name ending in .dxf.
    EXPECT_EQ(sym.dxfOut(p.wstring().c_str()), Acad::eOk);
    return CString(p.wstring().c_str());
  }
  // Reads the fixture's own drawing even while another one is the working database. Erased
  // entities are not in the list, which the tests rely on when they count what an insertion left
  // behind.
  AcDbObjectIdArray modelSpace() {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbObjectIdArray ids = ms->entityIds();
    ms->close();
    return ids;
  }
};

TEST(BlockNameMatches, PatternsOfConnectionBlocksAndWildcards) {
  // Commas separate alternatives, and one that fits is enough. P[1-9]* needs a digit from 1 to 9
  // right after the P, so "P1" fits while "P0" and "P" do not. In M** both stars may stand for
  // nothing, so a bare "M" fits.
  const CString conn = L"P[1-9]*,X*,K*,W*,Z*,M**,SW*,RW*,LU*,DL*,H*,R*,V*,X*";
  struct Case {
    const wchar_t* name;
    const wchar_t* pattern;
    bool match;
  } cases[] = {
      {L"P1", conn, true},
      {L"p12", conn, true},  // without regard to case
      {L"P0", conn, false},
      {L"P", conn, false},
      {L"SW3", conn, true},
      {L"M", conn, true},
      {L"TW_WC", conn, false},
      {L"FIT_T90", L"FIT_T##", true},
      {L"FIT_T9A", L"FIT_T##", false},
      {L"FIT_R45", L"FIT_?45", true},
      {L"A-1", L"@.#", true},
      {L"AB1", L"@.#", false},
      {L"REPORT", L"REPORT*", true},
      {L"Report_2", L"report*", true},
      {L"REPOR", L"REPORT*", false},
      {L"TW_WC", L"~TW_*", false},
      {L"HZ_WC", L"~TW_*", true},
      {L"X7", L"[~A-W]#", true},
      {L"B7", L"[~A-W]#", false},
      {L"A*B", L"A`*B", true},
      {L"AxB", L"A`*B", false},
      {L"LABEL_1", L"*_1,*_2", true},
      {L"", L"*", true},
      {L"", L"?", false},
  };
  // The table covers the single signs too: # is one digit, @ one letter, a dot one character that
  // is neither, ? one character of any kind. A leading ~ turns the whole pattern round, [~...]
  // excludes a set, and a backquote makes the next sign literal. "A-1" fits @.# through A, - and
  // 1; "AB1" fails because B is a letter where the dot stands.
  for (const auto& c : cases)
    EXPECT_EQ(BlockNameMatches(c.name, c.pattern), c.match)
        << CString(c.name).ToUtf8() << " ~ " << CString(c.pattern).ToUtf8();
}

TEST(BlockNameMatches, ManyStarsOnALongNameDoNotBacktrack) {
  // A matcher that backtracks into every star would try about 4000^12 splits here and never
  // return (the test's time limit ends it).
  CString name(std::wstring(4000, L'a').c_str());
  // Twelve "*a" pairs and then "*b": the name holds no b, so the mismatch shows up only at the
  // very last piece, which is the worst case for a matcher that retries its stars.
  CString pattern(L"*a*a*a*a*a*a*a*a*a*a*a*a*b");
  EXPECT_FALSE(BlockNameMatches(name, pattern));
  // One b at the end makes the same pattern fit, so a matcher that simply gives up on long input
  // does not pass.
  EXPECT_TRUE(BlockNameMatches(name + L"b", pattern));
}

TEST(IsDrawingFileName, APathOrADrawingSuffixInAnyCase) {
  // The decision rests on the text: a separator of either kind is enough without a suffix, as in
  // "dir/Label", and otherwise the name must end in .dwg or .dxf. ".dxf" passes with nothing
  // before the dot, while "dxf" lacks the dot and "Label.dwg " ends in a space.
  const struct {
    const wchar_t* name;
    bool file;
  } cases[] = {{L"VX_PW_LEG_DEFAULT_L", false},
               {L"Label.dwg", true},
               {L"Label.DWG", true},
               {L"Label.dXf", true},
               {L".dxf", true},
               {L"dxf", false},
               {L"Label.dwgx", false},
               {L"Label_dwg", false},
               {L"dir/Label", true},
               {L"dir\\Label", true},
               {L"", false},
               {L"\u00c4.DWG", true},
               {L"Label.dw", false},
               {L"Label.dwg ", false}};
  for (const auto& c : cases) EXPECT_EQ(IsDrawingFileName(CString(c.name)), c.file) << CString(c.name).ToUtf8();
}

TEST_F(Blocks, BlockDefLoadReadsTheDxfOfADwgNameOnce) {
  CString file = writeSymbol("valve.dxf");
  // Cuts the four characters ".dxf" and puts ".DWG" in their place. No file is written under that
  // name, so the load has to find the DXF beside it.
  CString dwg = file.Left(file.GetLength() - 4) + L".DWG";
  // Looking a block up does not load it; the definition found further down must come from
  // BlockDefLoad.
  EXPECT_TRUE(getBlockDefId(L"valve").isNull());

  // With an empty block name the definition is named after the file without directory and suffix,
  // here "valve".
  AcDbObjectId id = BlockDefLoad(dwg, CString());
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(getBlockDefId(L"VALVE"), id);
  AcDbBlockTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(rec->getName(), L"valve");
  // The circle and the line; the layer SYM and the insertion base do not count as entities.
  EXPECT_EQ(rec->entityIds().size(), 2u);
  expectPoint(rec->origin(), 5, 0, 0);
  rec->close();

  // Present now: the file is not needed any more.
  fs::remove(dir / "valve.dxf");
  EXPECT_EQ(BlockDefLoad(dwg, CString()), id);
  // Another name, a missing file and an empty name give nothing.
  EXPECT_TRUE(BlockDefLoad(dwg, L"other").isNull());
  EXPECT_TRUE(BlockDefLoad(CString(), CString()).isNull());
  EXPECT_TRUE(getBlockDefId(CString()).isNull());
}

TEST_F(Blocks, BlockDefLoadUnderAGivenNameAndWindowsSeparators) {
  CString file = writeSymbol("sym.dxf");
  CString windows = file;
  // Turns the whole path to backslashes, directories included, so the load must translate
  // separators before it can open the file on a system that uses slashes.
  windows.Replace(L"/", L"\\");
  AcDbObjectId id = BlockDefLoad(windows, L"Ventil");
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(getBlockDefId(L"Ventil"), id);
  // The given name replaces the one from the file; the definition is not entered under both.
  EXPECT_TRUE(getBlockDefId(L"sym").isNull());
}

TEST_F(Blocks, VexaroInsertFromFileWithAttributesAndExtendedData) {
  CString file = writeSymbol("meter.dxf");
  addLayer(db, L"Report");
  AcDbRegAppTable* apps = nullptr;
  // Extended data belongs to a registered application name, so VX_TEST goes into this drawing's
  // table before the insertion attaches data under it.
  ASSERT_EQ(db.getRegAppTable(apps, AcDb::kForWrite), Acad::eOk);
  auto* app = new AcDbRegAppTableRecord;
  app->setName(L"VX_TEST");
  ASSERT_EQ(apps->add(app), Acad::eOk);
  app->close();
  apps->close();
  // Group 1001 opens the data with the application name, 1000 is a string, and the 0 ends the
  // argument list.
  resbuf* xd = acutBuildList(1001, L"VX_TEST", 1000, L"hello", 0);

  AcDbObjectId ref = VexaroInsert(file, L"Report", AcGePoint3d(100, 50, 0), 0.0, AcGeScale3d(100), AcGeVector3d::kZAxis,
                                  kModelSpaceName, xd);
  // The list stays the caller's and is released right after the insertion. The string read back
  // below therefore has to come from the reference, not from this list.
  acutRelRb(xd);
  ASSERT_FALSE(ref.isNull());
  AcDbBlockReference* br = nullptr;
  ASSERT_EQ(acdbOpenObject(br, ref, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(br->layer(), L"Report");
  EXPECT_EQ(br->blockTableRecord(), getBlockDefId(L"meter"));
  EXPECT_EQ(br->ownerId(), db.modelSpaceId());
  EXPECT_DOUBLE_EQ(br->scaleFactors().sx, 100.0);
  // The insertion base (5, 0) of the file lies at the insertion point.
  AcGePoint3d far(20, 0, 0);
  far.transformBy(br->blockTransform());
  // The block's origin (5, 0) is taken off before scaling: (20 - 5) * 100 = 1500, and with the
  // insertion point 100 that gives x = 1600.
  expectPoint(far, 100 + 15 * 100, 50, 0);
  resbuf* back = br->xData(L"VX_TEST");
  ASSERT_NE(back, nullptr);
  ASSERT_NE(back->rbnext, nullptr);
  // The first buffer holds the application name, so the string sits in the second one. xData hands
  // out a list that the reader has to release.
  EXPECT_EQ(std::wstring(back->rbnext->resval.rstring), L"hello");
  acutRelRb(back);
  br->close();

  // A layer that the drawing lacks is added.
  AcDbObjectId other = VexaroInsert(L"meter", L"NEW_LAYER", AcGePoint3d(), 0, AcGeScale3d(1), AcGeVector3d::kZAxis);
  ASSERT_EQ(acdbOpenObject(br, other, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(br->layer(), L"NEW_LAYER");
  br->close();
  ASSERT_EQ(ElementLoeschen(other), 1);

  // A missing block or file inserts nothing.
  EXPECT_TRUE(VexaroInsert(L"nosuchblock", L"0", AcGePoint3d(), 0, AcGeScale3d(1), AcGeVector3d::kZAxis).isNull());
  EXPECT_TRUE(VexaroInsert(CString((dir / "none.dwg").wstring().c_str()), L"0", AcGePoint3d(), 0, AcGeScale3d(1),
                           AcGeVector3d::kZAxis)
                  .isNull());
  // The first reference is what remains: the second was erased above and the two failed insertions
  // left no half-made reference behind.
  EXPECT_EQ(modelSpace().size(), 1u);
}

TEST_F(Blocks, AttributesFollowTheDefinitionsExceptConstantOnes) {
  AcDbObjectId b = newBlock(db, L"LABEL");
  auto* d1 = new AcDbAttributeDefinition(AcGePoint3d(0, 5, 0), L"DN 20", L"DN", L"DN");
  d1->setLayer(L"0");
  append(b, d1);
  auto* d2 = new AcDbAttributeDefinition(AcGePoint3d(0, 0, 0), L"fixed", L"CONST", L"");
  // A constant attribute keeps its text in the definition, so the reference gets no attribute for
  // it; one attribute is expected below from two definitions.
  d2->setConstant(true);
  append(b, d2);
  addLayer(db, L"TEXT");

  AcDbObjectId ref = VexaroInsert(b, L"TEXT", AcGePoint3d(10, 0, 0), M_PI / 2, AcGeScale3d(2), AcGeVector3d::kZAxis);
  ASSERT_FALSE(ref.isNull());
  AcDbBlockReference* br = nullptr;
  ASSERT_EQ(acdbOpenObject(br, ref, AcDb::kForRead), Acad::eOk);
  AcDbObjectIdArray atts = br->attributeIds();
  // The ids are copied out so that the reference can be closed before its attribute is opened.
  br->close();
  ASSERT_EQ(atts.size(), 1u);
  AcDbAttribute* a = nullptr;
  ASSERT_EQ(acdbOpenObject(a, atts[0], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(a->tag(), L"DN");
  EXPECT_EQ(a->textString(), L"DN 20");
  EXPECT_EQ(a->layer(), L"TEXT");             // a definition on "0" takes the reference's layer
  expectPoint(a->position(), 10 - 10, 0, 0);  // (0, 5) turned by 90 degrees, scaled by 2
  a->close();
}

// The definition's entities that give attributes: its attribute definitions, also one held open
// for read meanwhile; no line, none held open for write (it would not open for read either).
TEST_F(Blocks, AttributesComeOfTheDefinitionsThatOpenForRead) {
  AcDbObjectId b = newBlock(db, L"OPENED");
  append(b, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)));
  const AcDbObjectId read = append(b, new AcDbAttributeDefinition(AcGePoint3d(0, 2, 0), L"r", L"READ", L""));
  const AcDbObjectId written = append(b, new AcDbAttributeDefinition(AcGePoint3d(0, 4, 0), L"w", L"WRITTEN", L""));
  append(b, new AcDbAttributeDefinition(AcGePoint3d(0, 6, 0), L"f", L"FREE", L""));
  AcDbObject* reading = nullptr;
  AcDbObject* writing = nullptr;
  // An object can be open for several readers at once, but an open for write excludes the others.
  // That is why READ still gives an attribute during the insertion and WRITTEN does not.
  ASSERT_EQ(acdbOpenObject(reading, read, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(writing, written, AcDb::kForWrite), Acad::eOk);
  const AcDbObjectId ref = VexaroInsert(b, L"0", AcGePoint3d(10, 0, 0), 0.0, AcGeScale3d(1), AcGeVector3d::kZAxis);
  writing->close();
  reading->close();
  ASSERT_FALSE(ref.isNull());
  AcDbBlockReference* br = nullptr;
  ASSERT_EQ(acdbOpenObject(br, ref, AcDb::kForRead), Acad::eOk);
  const AcDbObjectIdArray atts = br->attributeIds();
  br->close();
  const struct {
    const wchar_t* tag;
    double y;
  } expected[] = {{L"READ", 2}, {L"FREE", 6}};
  // The attributes come in the order of their definitions, with the line and the one held for
  // write left out. The block lies at (10, 0, 0) with scale 1, so each y is that of the
  // definition.
  ASSERT_EQ(atts.size(), std::size(expected));
  for (size_t i = 0; i < atts.size(); ++i) {
    AcDbAttribute* a = nullptr;
    ASSERT_EQ(acdbOpenObject(a, atts[i], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(a->tag(), expected[i].tag);
    expectPoint(a->position(), 10, expected[i].y, 0);
    a->close();
  }
  // Passing over a definition that does not open must leave nothing open either; by now the test
  // has closed its own pointers.
  EXPECT_EQ(db.numOpenObjects(), 0);
}

// Each attribute's layer and line type as the reference gets them: a definition on "0" takes the
// reference's layer, one on a layer of the drawing keeps it, one on an erased layer lands on "0";
// every attribute is "ByLayer". An erased definition and a constant one give none.
TEST_F(Blocks, AttributesTakeTheirLayersFromDefinitionAndReference) {
  AcDbObjectId b = newBlock(db, L"TAGS");
  addLayer(db, L"TEXT");
  addLayer(db, L"Dims");
  const AcDbObjectId gone = addLayer(db, L"Gone");
  const struct {
    const wchar_t* tag;
    const wchar_t* layer;
  } defs[] = {{L"DN", L"0"}, {L"LEN", L"Dims"}, {L"OLD", L"Gone"}, {L"NR", L"0"}};
  double y = 0.0;
  for (const auto& d : defs) {
    // The tag serves as text and tag alike, so the loop below can check both against the same
    // entry.
    auto* def = new AcDbAttributeDefinition(AcGePoint3d(1, y, 0), d.tag, d.tag, L"");
    def->setLayer(d.layer);
    append(b, def);
    y += 3.0;
  }
  auto* erased = new AcDbAttributeDefinition(AcGePoint3d(), L"x", L"ERASED", L"");
  const AcDbObjectId erasedId = append(b, erased);
  auto* fixed = new AcDbAttributeDefinition(AcGePoint3d(), L"c", L"CONST", L"");
  fixed->setConstant(true);
  append(b, fixed);
  // Erased only now: the OLD definition could take the layer "Gone" by name while that was live,
  // and it keeps pointing to it afterwards.
  for (AcDbObjectId id : {erasedId, gone}) {
    AcDbObject* o = nullptr;
    ASSERT_EQ(acdbOpenObject(o, id, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(o->erase(), Acad::eOk);
    o->close();
  }
  const struct {
    const wchar_t* referenceLayer;
    const wchar_t* expected[4];  // DN, LEN, OLD, NR
  } cases[] = {
      {L"TEXT", {L"TEXT", L"Dims", L"0", L"TEXT"}},
      {L"0", {L"0", L"Dims", L"0", L"0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CStringA(c.referenceLayer).GetString());
    // At (10, 20), scale 2: a definition at (1, y) lands at (12, 20 + 2y).
    AcDbObjectId ref = BlockRefEinfuegen(
        L"TAGS", c.referenceLayer, AcGePlane(AcGePoint3d(10, 20, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis), 2.0);
    ASSERT_FALSE(ref.isNull());
    AcDbBlockReference* br = nullptr;
    ASSERT_EQ(acdbOpenObject(br, ref, AcDb::kForRead), Acad::eOk);
    AcDbObjectIdArray atts = br->attributeIds();
    br->close();
    ASSERT_EQ(atts.size(), std::size(defs));
    // The erased and the constant definition were appended last, so index i means the same entry
    // in defs, in the expected layers and in the attributes.
    for (size_t i = 0; i < atts.size(); ++i) {
      AcDbAttribute* a = nullptr;
      ASSERT_EQ(acdbOpenObject(a, atts[i], AcDb::kForRead), Acad::eOk);
      EXPECT_EQ(a->tag(), defs[i].tag);
      EXPECT_EQ(a->textString(), defs[i].tag);
      EXPECT_EQ(a->layer(), c.expected[i]) << i;
      EXPECT_EQ(a->linetype(), L"ByLayer");
      expectPoint(a->position(), 12, 20 + 6.0 * static_cast<double>(i), 0);
      EXPECT_DOUBLE_EQ(a->height(), 2.0 * 2.5);  // the definition's default height, scaled
      a->close();
    }
  }
}

// A reference's extents are those of its definition's live entities placed by it: an erased line
// and an attribute definition (a constant one: the reference holds no attribute) add nothing. By
// hand: the line (0, 0)-(10, 5) at (1000, 0), scale 2, spans (1000, 0)-(1020, 10).
TEST_F(Blocks, ReferenceExtentsPassOverErasedEntitiesAndAttributeDefinitions) {
  AcDbObjectId b = newBlock(db, L"BOX");
  append(b, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 5, 0)));
  const AcDbObjectId erased = append(b, new AcDbLine(AcGePoint3d(100, 100, 0), AcGePoint3d(200, 200, 0)));
  auto* fixed = new AcDbAttributeDefinition(AcGePoint3d(500, 500, 0), L"c", L"CONST", L"");
  fixed->setConstant(true);
  append(b, fixed);
  AcDbObject* o = nullptr;
  ASSERT_EQ(acdbOpenObject(o, erased, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(o->erase(), Acad::eOk);
  o->close();
  AcDbObjectId ref = BlockRefEinfuegen(
      L"BOX", L"0", AcGePlane(AcGePoint3d(1000, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis), 2.0);
  ASSERT_FALSE(ref.isNull());
  AcDbBlockReference* br = nullptr;
  ASSERT_EQ(acdbOpenObject(br, ref, AcDb::kForRead), Acad::eOk);
  // With no attribute on the reference, the extents below can come from nothing but the
  // definition's own entities.
  EXPECT_TRUE(br->attributeIds().empty());
  AcDbExtents ext;
  EXPECT_EQ(br->getGeomExtents(ext), Acad::eOk);
  br->close();
  // The numbers tell the mistakes apart: with the erased line the maximum would be (1400, 400),
  // with the attribute definition it would reach (2000, 1000).
  expectPoint(ext.minPoint(), 1000, 0, 0);
  expectPoint(ext.maxPoint(), 1020, 10, 0);
}

// The layer given by id: one of the space's drawing is taken as it is; an erased one or one of
// another drawing goes by its name in the space's drawing, "0" where no layer is named so.
TEST_F(Blocks, VexaroInsertIntoASpaceTakesTheLayerById) {
  AcDbObjectId b = newBlock(db, L"MARK");
  append(b, new AcDbCircle(AcGePoint3d(), AcGeVector3d::kZAxis, 1));
  const AcDbObjectId report = addLayer(db, L"Report");
  const AcDbObjectId gone = addLayer(db, L"Gone");
  AcDbLayerTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, gone, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(rec->erase(), Acad::eOk);
  rec->close();
  AcDbDatabase other;
  // Spelled in capitals, while this drawing has "Report": the search by name goes without regard
  // to case, so the case below expects the id of "Report".
  const AcDbObjectId otherReport = addLayer(other, L"REPORT");
  const AcDbObjectId otherOnly = addLayer(other, L"Elsewhere");
  const struct {
    const char* what;
    AcDbObjectId layer;
    AcDbObjectId expected;
  } cases[] = {
      {"layer of the drawing", report, report},
      {"no layer", AcDbObjectId(), db.layerZero()},
      {"erased layer", gone, db.layerZero()},
      {"other drawing, same name", otherReport, report},
      {"other drawing, name not here", otherOnly, db.layerZero()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbBlockTableRecord* space = nullptr;
    // This form of VexaroInsert works on a space that the caller has already opened for write, and
    // leaves it open; the caller closes it before reading the new reference.
    ASSERT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId ref;
    EXPECT_EQ(VexaroInsert(ref, b, c.layer, AcGePoint3d(1, 2, 3), 0.0, AcGeScale3d(100), AcGeVector3d::kZAxis, space),
              Acad::eOk);
    space->close();
    AcDbBlockReference* br = nullptr;
    ASSERT_EQ(acdbOpenObject(br, ref, AcDb::kForRead), Acad::eOk);
    // Compares ids, not names: a layer id of the other drawing stored in this one would carry a
    // fitting name and still be wrong.
    EXPECT_EQ(br->layerId(), c.expected);
    EXPECT_EQ(br->linetype(), L"ByLayer");
    br->close();
  }
  // TearDown counts the fixture's drawing alone, so a layer record left open in the other one has
  // to be caught here.
  EXPECT_EQ(other.numOpenObjects(), 0);
}

TEST_F(Blocks, BlockRefEinfuegenPlacesTheBlockOnThePlane) {
  AcDbObjectId b = newBlock(db, L"ARROW");
  append(b, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
  // Block x along world y, block y along world -x: a quarter turn.
  AcGePlane plane(AcGePoint3d(1, 2, 3), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0));
  AcDbObjectId ref = BlockRefEinfuegen(L"ARROW", L"0", plane, 2.0);
  ASSERT_FALSE(ref.isNull());
  AcDbBlockReference* br = nullptr;
  ASSERT_EQ(acdbOpenObject(br, ref, AcDb::kForRead), Acad::eOk);
  AcGePoint3d tip(10, 0, 0), side(0, 10, 0);
  tip.transformBy(br->blockTransform());
  side.transformBy(br->blockTransform());
  br->close();
  // With scale 2 the tip lies 20 along world y, so y = 2 + 20 = 22. The side point lies 20 along
  // world -x, so x = 1 - 20 = -19.
  expectPoint(tip, 1, 22, 3);
  expectPoint(side, -19, 2, 3);

  // A tilted plane: block y along world z.
  AcGePlane wall(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 0, 1));
  // Makes the reference without putting it into a drawing, so it has no owner but the caller, who
  // deletes it. BlockRefEinfuegen adds it and gives back an id instead.
  AcDbBlockReference* made = BlockRefErstellen(L"ARROW", CString(), wall, 1.0);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->isNewObject());
  AcGePoint3d up(0, 10, 0);
  up.transformBy(made->blockTransform());
  // The plane's normal is x cross z, which is world -y, so a transform that took the normal for
  // world z would leave the point in the xy plane.
  expectPoint(up, 0, 0, 10);
  delete made;

  EXPECT_EQ(BlockRefErstellen(L"MISSING", CString(), wall, 1.0), nullptr);
  EXPECT_TRUE(BlockRefEinfuegen(L"MISSING", L"0", wall, 1.0).isNull());
}

TEST_F(Blocks, ExplodeCopiesEveryEntityPlacedByTheReference) {
  AcDbObjectId p1 = newBlock(db, L"P1");
  append(p1, new AcDbCircle(AcGePoint3d(), AcGeVector3d::kZAxis, 1));
  AcDbObjectId b = newBlock(db, L"FITTING");
  append(b, new AcDbLine(AcGePoint3d(-5, 0, 0), AcGePoint3d(5, 0, 0)));
  append(b, new AcDbBlockReference(AcGePoint3d(5, 0, 0), p1));
  auto* def = new AcDbAttributeDefinition(AcGePoint3d(5, 0, 0), L"", L"P1", L"P1");
  append(b, def);
  // A polyline with vertex objects.
  {
    AcDbBlockTableRecord* rec = nullptr;
    ASSERT_EQ(acdbOpenObject(rec, b, AcDb::kForWrite), Acad::eOk);
    auto* pl = new AcDb3dPolyline;
    ASSERT_EQ(rec->appendAcDbEntity(pl), Acad::eOk);
    for (AcGePoint3d p : {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 5, 0), AcGePoint3d(0, 5, 5)}) {
      auto* v = new AcDb3dPolylineVertex(p);
      ASSERT_EQ(pl->appendVertex(v), Acad::eOk);
      v->close();
    }
    pl->close();
    rec->close();
  }
  // A quarter turn, scale 2 and the shift by 100 take a block point (x, y, z) to (100 - 2y, 2x,
  // 2z); the positions checked below follow from this.
  AcDbObjectId ref = VexaroInsert(b, L"0", AcGePoint3d(100, 0, 0), M_PI / 2, AcGeScale3d(2), AcGeVector3d::kZAxis);
  ASSERT_FALSE(ref.isNull());

  AcDbObjectIdArray parts;
  ASSERT_TRUE(explodeBlockRef(ref, parts));
  // The parts come in the order of the definition, which the indexes below rely on. The polyline
  // counts once; its vertices are not listed as parts.
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(modelSpace().size(), 5u);  // the reference stays
  AcDbLine* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, parts[0], AcDb::kForRead), Acad::eOk);
  expectPoint(line->startPoint(), 100, -10, 0);
  expectPoint(line->endPoint(), 100, 10, 0);
  line->close();
  AcDbBlockReference* nested = nullptr;
  ASSERT_EQ(acdbOpenObject(nested, parts[1], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(nested->blockTableRecord(), p1);
  expectPoint(nested->position(), 100, 10, 0);
  nested->close();
  // The attribute definition is copied as a definition and keeps its tag; it does not turn into
  // text or an attribute.
  AcDbAttributeDefinition* ad = nullptr;
  ASSERT_EQ(acdbOpenObject(ad, parts[2], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(ad->tag(), L"P1");
  ad->close();
  AcDb3dPolyline* pl = nullptr;
  ASSERT_EQ(acdbOpenObject(pl, parts[3], AcDb::kForRead), Acad::eOk);
  AcDbObjectIdArray verts = pl->vertexIds();
  pl->close();
  ASSERT_EQ(verts.size(), 3u);
  AcDb3dPolylineVertex* last = nullptr;
  ASSERT_EQ(acdbOpenObject(last, verts[2], AcDb::kForRead), Acad::eOk);
  // The vertices are placed as well: (0, 5, 5) goes to (100 - 10, 0, 10).
  expectPoint(last->position(), 90, 0, 10);
  last->close();

  // Only block references explode.
  AcDbObjectIdArray none;
  EXPECT_FALSE(explodeBlockRef(parts[0], none));
  EXPECT_TRUE(none.empty());
}

TEST_F(Blocks, FilterConnectionBlocksOfTheFixtureHouse) {
  // Built without the default contents, as the DXF file read next brings its own tables and
  // spaces.
  AcDbDatabase house(false, true);
  ASSERT_EQ(house.dxfIn(CString((std::string(VX_FIXTURES_DIR) + "/house_drinking_water.dxf").c_str())), Acad::eOk);
  // GetSpaceRecord below takes no database, so the house must be the working one. The fixture's
  // drawing is put back at the end, before house goes out of scope.
  acdbHostApplicationServices()->setWorkingDatabase(&house);
  // The first tee of the house, exploded: its three connection sub-blocks
  // and nothing else match the connection pattern.
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(GetSpaceRecord(ms, AcDb::kForRead), Acad::eOk);
  AcDbObjectIdArray all = ms->entityIds();
  ms->close();
  // FilterBlockRefsByName shrinks the array it is given and returns how many ids stay, so each
  // filter starts from its own copy of the full list.
  AcDbObjectIdArray tees = all;
  ASSERT_EQ(FilterBlockRefsByName(tees, L"FIT_T##"), 8);
  AcDbObjectIdArray refs = all;
  EXPECT_EQ(FilterBlockRefsByName(refs, L"TW_*"), 10);  // 8 and the two valves in the cold main
  AcDbObjectIdArray parts;
  ASSERT_TRUE(explodeBlockRef(tees[0], parts));
  EXPECT_EQ(FilterBlockRefsByName(parts, L"P[1-9]*,X*,K*,W*,Z*,M**,SW*,RW*,LU*,DL*,H*,R*,V*,X*"), 3);
  // After the filter, parts holds the three connection blocks alone, so these are the ones erased
  // here.
  for (const auto& id : parts) EXPECT_NE(ElementLoeschen(id), 0);
  EXPECT_EQ(house.numOpenObjects(), 0);
  acdbHostApplicationServices()->setWorkingDatabase(&db);
}

TEST_F(Blocks, AddEraseAndOpenSpaces) {
  AcDbObjectId id = ObjektEinfuegen(new AcDbPoint(AcGePoint3d(1, 2, 3)));
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(modelSpace().size(), 1u);
  // An entity that is in the drawing already is refused and left alone.
  AcDbPoint* pt = nullptr;
  ASSERT_EQ(acdbOpenObject(pt, id, AcDb::kForRead), Acad::eOk);
  // The entity still belongs to the drawing after the refusal, so the test's pointer stays good
  // and is closed as usual.
  EXPECT_TRUE(ObjektEinfuegen(pt).isNull());
  pt->close();
  // A space that does not exist: the entity is not kept.
  EXPECT_TRUE(ObjektEinfuegen(new AcDbPoint, nullptr, L"NOSPACE").isNull());
  AcDbObjectId paper = ObjektEinfuegen(new AcDbPoint, nullptr, L"*Paper_Space");
  ASSERT_FALSE(paper.isNull());

  EXPECT_EQ(ElementLoeschen(id), 1);
  // Erasing leaves the id itself intact and not null; it is the state behind it that changes, and
  // a second erase counts nothing.
  EXPECT_TRUE(id.isErased());
  EXPECT_EQ(ElementLoeschen(id), 0);  // erased objects do not open
  EXPECT_EQ(ElementLoeschen(AcDbObjectId()), 0);

  AcDbBlockTableRecord* rec = nullptr;
  ASSERT_EQ(GetSpaceRecord(rec, AcDb::kForRead, L"*paper_space"), Acad::eOk);
  EXPECT_EQ(rec->objectId(), db.paperSpaceId());
  rec->close();
  // The pointer still holds the record closed above, so the check below shows that a failed call
  // sets it to null and does not leave the old value.
  EXPECT_NE(GetSpaceRecord(rec, AcDb::kForRead, L"NOSPACE"), Acad::eOk);
  EXPECT_EQ(rec, nullptr);
}

}  // namespace
