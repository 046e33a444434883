// The connection table: pipe-type rules, key and tag lookups, the point
// indexes over model space (within the tolerance, across hash buckets) and
// what a refresh keeps; the medium key of a layer.
#include "VexaroKDUI/MediaKeyTable.h"

#include <gtest/gtest.h>

#include <vector>

#include "KdUiTestDb.h"
#include "VexaroKDUI/App.h"
#include "VexaroKDUI/DrawingUtils.h"
#include "arx/dbents.h"
#include "base3d/framework/vxFrameworkManager.h"
#include "cadcommon/VexaroVars.h"

namespace {

TEST(PipeTypes, WhichPointServesWhichQuery) {
  struct Case {
    int wanted, have, ports, ring;
    bool expected;
  } cases[] = {
      {4, 8, 0, 1, true},      // a ring line is served by cold water
      {4, 8, 0, 0, false},     // ... only when asked
      {4, 0x18, 0, 1, true},   // cold among other bits
      {4, 0x400, 1, 1, true},  // a port point
      {4, 0x400, 0, 1, false},
      {0, 0, 0, 0, true},  // no medium asks for no medium
      {0, 8, 0, 0, false},
      {0x7F, 0x400, 1, 0, true},  // socket query, port point
      {0x7F, 0x80, 0, 0, false},  // waste water is no socket medium
      {0xFFFFF, 0x2000, 0, 0, true},
      {8, 16, 0, 1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PipeTypeMatches(c.wanted, c.have, c.ports, c.ring), c.expected)
        << c.wanted << " " << c.have << " " << c.ports << " " << c.ring;
}

TEST(PipeTypes, KeysTagsAndBackAgain) {
  CMediaKeyTable* table = GetMediaKeyTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(GetMediaKeyTable(), table);
  const std::pair<const wchar_t*, int> media[] = {
      {L"VL", 1},     {L"RL", 2},     {L"TWR", 4},    {L"TWK", 8},     {L"TWW", 16},    {L"TWZ", 32},
      {L"TWM", 64},   {L"MW", 64},    {L"SW", 128},   {L"SWG", 128},   {L"TWS", 128},   {L"RW", 256},
      {L"DRL", 2048}, {L"SWL", 4096}, {L"GAS", 8192}, {L"FEL", 32768}, {L"VLK", 65536}, {L"RLK", 131072},
      {L"twk", 0},    {L"mw", 0},     {L"", 0},       {L"XX", 0},
  };
  for (const auto& [key, bits] : media) EXPECT_EQ(table->PipeTypeOfMedium(key), bits) << key;
  const std::pair<const wchar_t*, int> tags[] = {
      {L"P1", 0x400}, {L"P", 0},        {L"PX", 0},       {L"KW12", 8}, {L"WW", 16},   {L"ZK1", 32},
      {L"ZW1", 32},   {L"XL", 0x30003}, {L"XW1", 0x7F},   {L"SWP1", 0}, {L"RLV_1", 0}, {L"RL1", 2},
      {L"SW1", 128},  {L"G_1", 0x2000}, {L"B_1", 0x8000}, {L"kw1", 0},  {L"K", 0},     {L"", 0},
  };
  for (const auto& [tag, bits] : tags) EXPECT_EQ(table->PipeTypeOfTag(tag), bits) << tag;
  EXPECT_EQ(table->MediumOfPipeType(0x408), L"TWK");
  EXPECT_EQ(table->MediumOfPipeType(0x30003), L"");
  EXPECT_EQ(table->MediumOfPipeType(0x10000), L"VLK");
  EXPECT_EQ(table->GetKeyOfPipeType(2), L"RL");
  // Every key maps back to itself.
  for (const wchar_t* key : {L"VL", L"RL", L"VLK", L"RLK", L"TWK", L"TWW", L"TWM", L"SW", L"TWZ", L"TWR", L"RW", L"SWL",
                             L"GAS", L"DRL", L"FEL"})
    EXPECT_EQ(table->MediumOfPipeType(table->PipeTypeOfMedium(key)), key);
}

AcDbObjectId BlockWithAttribute(CWorkingDrawing& drawing, const AcGePoint3d& at, AcDbObjectId& attribute,
                                const wchar_t* tagText = L"KW1", const wchar_t* name = L"Ventil") {
  AcDbBlockTable* bt = nullptr;
  EXPECT_EQ(drawing.db()->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
  auto* def = new AcDbBlockTableRecord;
  def->setName(name);
  AcDbObjectId defId;
  EXPECT_EQ(bt->add(defId, def), Acad::eOk);
  def->close();
  bt->close();
  auto* ref = new AcDbBlockReference(AcGePoint3d(at.x - 5, at.y, 0), defId);
  const AcDbObjectId refId = drawing.Add(ref);
  AcDbBlockReference* open = nullptr;
  EXPECT_EQ(acdbOpenObject(open, refId, AcDb::kForWrite), Acad::eOk);
  auto* tag = new AcDbAttribute(at, L"", tagText);
  EXPECT_EQ(open->appendAttribute(attribute, tag), Acad::eOk);
  tag->close();
  open->close();
  return refId;
}

// Restores the point tolerance and the table's drawing unit after a test.
struct TableState {
  TableState() : unit(GetMediaKeyTable()->m_drawingUnit) {}
  ~TableState() {
    GetMediaKeyTable()->m_drawingUnit = unit;
    SetPointTolerance(1.0);
    AcGeTol fresh;
    const_cast<AcGeTol&>(PointTolerance()).setEqualPoint(fresh.equalPoint());
  }
  double unit;
};

// Of several points within the tolerance the nearest answers, of equally near ones the first in
// hash order, whichever was set first; a wider tolerance at the lookup than at the first point
// reaches the points it covers. Ids stand for the points by their handles.
TEST(MediaKeyTable, PointIndexAnswersTheNearestPoint) {
  TableState restore;
  SetPointTolerance(1.0);  // 0.5 drawing units
  AcDbDatabase db(false);
  const auto idOf = [&db](unsigned n) { return AcDbObjectId(&db, AcDbHandle(n)); };
  CPointIndex index;
  // (10, 0) and (10.8, 0) are 0.8 apart: two entries. (0.4, 0) lies 0.4 from both (0, 0) and (0.8, 0).
  const struct {
    AcGePoint3d p;
    unsigned id;
  } points[] = {{{10.8, 0, 0}, 1}, {{10, 0, 0}, 2}, {{0.8, 0, 0}, 3}, {{0, 0, 0}, 4}, {{0, 0, 30}, 5}};
  for (const auto& point : points) index.Set(point.p, idOf(point.id));
  ASSERT_EQ(index.GetCount(), 5);
  // (0, 0) hashes below (0.8, 0): of the two equally near it is found first.
  ASSERT_LT(CPointIndex::HashKey(AcGePoint3d(0, 0, 0)), CPointIndex::HashKey(AcGePoint3d(0.8, 0, 0)));
  const struct {
    AcGePoint3d p;
    unsigned id;  // 0: none
  } cases[] = {
      {{10.3, 0, 0}, 2}, {{10.5, 0.1, 0}, 1}, {{10.4, 0, 0}, 2},  {{0.4, 0, 0}, 4},  {{0.5, 0, 0}, 3},
      {{1.4, 0, 0}, 0},  {{-0.5, 0, 0}, 4},   {{0, 0.3, 0.3}, 4}, {{0, 0, 29.6}, 5}, {{0, 0, 29.4}, 0},
  };
  for (const auto& c : cases) {
    AcDbObjectId id;
    EXPECT_EQ(index.Lookup(c.p, id), c.id != 0) << c.p.x << " " << c.p.y << " " << c.p.z;
    if (c.id != 0) {
      EXPECT_EQ(id, idOf(c.id)) << c.p.x << " " << c.p.y << " " << c.p.z;
    }
  }
  // A point set again within the tolerance takes the new id and adds no entry.
  index.Set(AcGePoint3d(10.1, 0, 0), idOf(6));
  EXPECT_EQ(index.GetCount(), 5);
  AcDbObjectId id;
  ASSERT_TRUE(index.Lookup(AcGePoint3d(10, 0, 0), id));
  EXPECT_EQ(id, idOf(6));
}

// A lattice of 100 x 100 points 5 units apart (tolerance 0.5, cubes of 4 units): every point
// lies in a cube of its own, so the table of cubes grows many times over; each point is found
// from 0.3 units off (under the tolerance) and none from halfway between two (2.5 units off);
// setting every point again replaces its id without adding an entry.
TEST(MediaKeyTable, PointIndexKeepsEveryCubeOfALargeLattice) {
  TableState restore;
  SetPointTolerance(1.0);
  AcDbDatabase db(false);
  const auto idOf = [&db](unsigned n) { return AcDbObjectId(&db, AcDbHandle(n)); };
  CPointIndex index;
  constexpr int kSide = 100;
  const auto at = [](int i, int j, double dx, double dy) { return AcGePoint3d(5.0 * i + dx, 5.0 * j + dy, 0); };
  for (int i = 0; i < kSide; ++i)
    for (int j = 0; j < kSide; ++j) index.Set(at(i, j, 0, 0), idOf(unsigned(1 + i * kSide + j)));
  ASSERT_EQ(index.GetCount(), kSide * kSide);
  int wrong = 0;
  for (int i = 0; i < kSide; ++i)
    for (int j = 0; j < kSide; ++j) {
      AcDbObjectId id;
      if (!index.Lookup(at(i, j, 0.3, -0.3), id) || id != idOf(unsigned(1 + i * kSide + j))) ++wrong;
      if (index.Lookup(at(i, j, 2.5, 0), id)) ++wrong;
    }
  EXPECT_EQ(wrong, 0);
  for (int i = 0; i < kSide; ++i)
    for (int j = 0; j < kSide; ++j) index.Set(at(i, j, 0.2, 0.2), idOf(unsigned(50000 + i * kSide + j)));
  EXPECT_EQ(index.GetCount(), kSide * kSide);
  AcDbObjectId id;
  ASSERT_TRUE(index.Lookup(at(37, 81, 0, 0), id));
  EXPECT_EQ(id, idOf(unsigned(50000 + 37 * kSide + 81)));
}

TEST(MediaKeyTable, PointsAreFoundWithinTheToleranceAcrossBuckets) {
  TableState restore;
  CWorkingDrawing drawing;
  CMediaKeyTable* table = GetMediaKeyTable();
  table->m_drawingUnit = 1.0;
  const AcDbObjectId line = drawing.Add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)));
  AcDbObjectId attribute;
  const AcDbObjectId block = BlockWithAttribute(drawing, AcGePoint3d(200, 50, 0), attribute);
  table->IndexModelSpace();

  // (0.001, 0, 0) hashes to 1 (0.001 * 11.11 * 100 = 1.11), (0, 0, 0) to 0:
  // neighbouring buckets, one point within half a drawing unit.
  EXPECT_NE(CPointIndex::HashKey(AcGePoint3d(0.001, 0, 0)), CPointIndex::HashKey(AcGePoint3d(0, 0, 0)));
  struct Case {
    AcGePoint3d p;
    bool found;
  } cases[] = {
      {AcGePoint3d(0, 0, 0), true},    {AcGePoint3d(0.001, 0, 0), true}, {AcGePoint3d(0.3, 0.3, 0), true},
      {AcGePoint3d(0, 0, -0.4), true}, {AcGePoint3d(0.6, 0, 0), false},  {AcGePoint3d(100.2, 0.2, 0), true},
      {AcGePoint3d(50, 0, 0), false},
  };
  for (const Case& c : cases) {
    AcDbObjectId id;
    EXPECT_EQ(table->LineAtPoint(c.p, id), c.found) << c.p.x << " " << c.p.y << " " << c.p.z;
    if (c.found) {
      EXPECT_EQ(id, line);
    }
  }
  AcDbObjectId foundBlock, foundAttribute;
  ASSERT_TRUE(table->BlockAtPoint(AcGePoint3d(200.2, 49.9, 0), foundBlock, foundAttribute));
  EXPECT_EQ(foundBlock, block);
  EXPECT_EQ(foundAttribute, attribute);
  EXPECT_FALSE(table->BlockAtPoint(AcGePoint3d(195, 50, 0), foundBlock, foundAttribute));
  EXPECT_EQ(table->BlockNameOf(block), L"Ventil");
  ConnTypes::tAttrData point;
  point.id = attribute;
  EXPECT_EQ(GetAttributeTag(point), L"KW1");

  // A refresh keeps the indexes; the caches go.
  AcDbObjectId inserted = line;
  table->RememberInserted(inserted);
  table->m_occupied[attribute] = 1;
  table->Refresh();
  EXPECT_TRUE(table->m_inserted.empty());
  EXPECT_TRUE(table->m_occupied.empty());
  AcDbObjectId id;
  EXPECT_TRUE(table->LineAtPoint(AcGePoint3d(0, 0, 0), id));
}

// A line end is closed by a connection point of a block, not by a label's
// text that happens to stand there.
TEST(MediaKeyTable, OnlyConnectionPointsCloseAnOpenLineEnd) {
  TableState restore;
  CWorkingDrawing drawing;
  CMediaKeyTable* table = GetMediaKeyTable();
  table->m_drawingUnit = 1.0;
  const AcDbObjectId line = drawing.Add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)));
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, line, AcDb::kForRead), Acad::eOk);
  const AcDbObjectIdArray layers{e->layerId()};
  e->close();
  AcDbObjectId connection, label;
  BlockWithAttribute(drawing, AcGePoint3d(100, 0, 0), connection);
  const AcDbObjectId labelBlock = BlockWithAttribute(drawing, AcGePoint3d(0, 0, 0), label, L"NAME", L"Beschriftung");
  table->IndexModelSpace();
  std::vector<AcGePoint3d> open;
  table->CollectOpenEnds(layers, open);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_TRUE(open[0].isEqualTo(AcGePoint3d(0, 0, 0)));
  AcDbObjectId block, attribute;
  EXPECT_FALSE(table->FindConnPoint(AcGePoint3d(0, 0, 0), attribute, block)) << "a label is no connection point";
  EXPECT_TRUE(table->FindConnPoint(AcGePoint3d(100, 0, 0), attribute, block));
  EXPECT_EQ(attribute, connection);
  (void)labelBlock;
}

TEST(MediaKeyTable, RefreshReadsUnitAndScaleWithTheDefinedDefault) {
  TableState restore;
  CWorkingDrawing drawing;
  CMediaKeyTable* table = GetMediaKeyTable();
  table->m_drawingUnit = 1.0;
  table->Refresh();  // neither variable: unit stays, scale is FITSCALE's default 20
  EXPECT_DOUBLE_EQ(table->m_drawingUnit, 1.0);
  EXPECT_DOUBLE_EQ(table->m_socketScale, 20.0);
  ASSERT_TRUE(KdUiVars()->make_set(L"ZEICHNUNGSEINHEIT", 10.0, VST_DRAWING));
  ASSERT_TRUE(KdUiVars()->make_set(L"FITSCALE", 50.0, VST_DRAWING));
  table->Refresh();
  EXPECT_DOUBLE_EQ(table->m_drawingUnit, 10.0);
  EXPECT_DOUBLE_EQ(table->m_socketScale, 500.0);
  // With a unit of 10 the tolerance is 5: a line end 4 away is found.
  const AcDbObjectId line = drawing.Add(new AcDbLine(AcGePoint3d(1000, 0, 0), AcGePoint3d(2000, 0, 0)));
  table->IndexModelSpace();
  AcDbObjectId id;
  EXPECT_TRUE(table->LineAtPoint(AcGePoint3d(1004, 0, 0), id));
  EXPECT_EQ(id, line);
  EXPECT_FALSE(table->LineAtPoint(AcGePoint3d(1006, 0, 0), id));
}

TEST(MediumKeyOfLayer, TheSixthPartNamesTheMediumRecord) {
  CWorkingDrawing drawing;
  ASSERT_TRUE(vxFrameworkManager::ensureFramework());
  // An empty medium code is the framework's record of "no medium".
  CString key;
  EXPECT_EQ(GetMediumKeyOfLayer(L"EG__S__ROHRE_", key), 1);
  EXPECT_EQ(key, L"$OHNE$");
  // A layer of fewer parts, or whose medium code names no record: nothing.
  for (const wchar_t* layer : {L"0", L"EG_S_ROHRE", L"", L"EG__S__ROHRE_XY"}) {
    CString kept = L"unchanged";
    EXPECT_EQ(GetMediumKeyOfLayer(layer, kept), 0) << layer;
    EXPECT_EQ(kept, L"unchanged");
  }
}

}  // namespace
