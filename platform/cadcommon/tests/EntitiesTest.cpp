// Entities collected from the house fixture by layer, class and block name;
// extended data set for one application.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "TestDb.h"
#include "cadcommon/Entities.h"
#include "cadcommon/Handles.h"
#include "cadcommon/Resbuf.h"

namespace {

// What the house fixture holds in model space, counted from its generator:
// per layer the block references, lines, lightweight, 2D and 3D polylines.
struct LayerContent {
  const wchar_t* layer;
  int inserts, lines, lwpolys, polys2d, polys3d, texts;
};
const LayerContent kHouse[] = {{L"EG__S__SYMBOLE_TWK", 11, 0, 0, 0, 0, 0},
                               {L"OG__S__SYMBOLE_TWK", 7, 0, 0, 0, 0, 0},
                               {L"EG__S__ROHRE_TWK", 0, 8, 2, 1, 0, 0},
                               {L"EG__S__ROHRE_TWW", 0, 2, 1, 0, 1, 0},
                               {L"OG__S__ROHRE_TWK", 0, 2, 2, 0, 0, 0},
                               {L"OG__S__ROHRE_TWW", 0, 2, 2, 0, 0, 0},
                               {L"EG__S__ROHRE_TWZ", 0, 1, 1, 0, 0, 0},
                               {L"OG__S__ROHRE_TWZ", 0, 1, 0, 0, 0, 0},
                               {L"0", 0, 0, 0, 0, 0, 3}};

int count(AcDbDatabase&, const resbuf* filter) {
  AcDbObjectIdArray ids;
  return CollectObjectsOfClass(ids, filter);
}

}  // namespace

TEST(CollectObjects, FilterByLayerTypeAndBlockNameOnTheHouse) {
  auto db = loadHouse();
  WorkingDb w(db.get());
  int total = 0, inserts = 0, lines = 0, polylines = 0;
  for (const auto& c : kHouse) {
    total += c.inserts + c.lines + c.lwpolys + c.polys2d + c.polys3d + c.texts;
    inserts += c.inserts;
    lines += c.lines;
    polylines += c.polys2d + c.polys3d;
  }
  EXPECT_EQ(count(*db, nullptr), total);
  for (const auto& c : kHouse) {
    SCOPED_TRACE(testing::Message() << "layer number " << (&c - kHouse));
    RESBUFCLASS f;
    f.Add(8, c.layer);
    EXPECT_EQ(count(*db, f.Head()), c.inserts + c.lines + c.lwpolys + c.polys2d + c.polys3d + c.texts);
    RESBUFCLASS lt;
    lt.Add(-4, L"<AND");
    lt.Add(8, c.layer);
    lt.Add(0, L"LWPOLYLINE");
    lt.Add(-4, L"AND>");
    EXPECT_EQ(count(*db, lt.Head()), c.lwpolys);
  }
  struct Case {
    std::vector<std::pair<int, const wchar_t*>> items;
    int expected;
  } cases[] = {
      {{{0, L"INSERT"}}, inserts},
      {{{0, L"line"}}, lines},  // type names without regard to case
      {{{0, L"POLYLINE"}}, polylines},
      {{{8, L"*__ROHRE_TWW"}}, 4 + 4},
      {{{8, L"eg__s__*"}}, 11 + 11 + 4 + 2},
      {{{-4, L"<OR"}, {8, L"OG__S__ROHRE_TWK"}, {8, L"OG__S__ROHRE_TWW"}, {-4, L"OR>"}}, 4 + 4},
      {{{8, L"OG__S__ROHRE_TWK,OG__S__ROHRE_TWW"}}, 4 + 4},
      {{{0, L"INSERT"}, {2, L"FIT_T90"}}, 8},
      {{{2, L"TW_W*"}}, 2 + 1 + 1},  // water meter, two WCs, wash basin
      {{{-4, L"<NOT"}, {0, L"INSERT"}, {-4, L"NOT>"}, {8, L"OG*"}}, 4 + 4 + 1},
      {{{-4, L"<XOR"}, {0, L"INSERT"}, {8, L"OG*"}, {-4, L"XOR>"}}, inserts - 7 + 9},
      {{{8, L"REPORT*"}}, 0},
      {{{62, nullptr}}, 0},
      {{{-4, L"<AND"}, {8, L"0"}}, 3},  // left open: ends with the chain
      {{{40, nullptr}}, 0},             // a group the filter does not know
  };
  for (const auto& c : cases) {
    RESBUFCLASS f;
    for (const auto& [code, text] : c.items) {
      if (code == 62)
        f.Add(62, 1);
      else if (code == 40)
        f.Add(40, 1.0);
      else
        f.Add(code, text);
    }
    EXPECT_EQ(count(*db, f.Head()), c.expected) << "case with first group " << c.items[0].first;
  }
  // Every entity of the fixture has its colour by layer.
  RESBUFCLASS byLayer;
  byLayer.Add(62, 256);
  EXPECT_EQ(count(*db, byLayer.Head()), total);
  EXPECT_EQ(db->numOpenObjects(), 0);
}

TEST(CollectObjects, ByClassAndNarrowedByLayer) {
  auto db = loadHouse();
  WorkingDb w(db.get());
  AcDbObjectIdArray ids;
  // Lines 8 + 2 + 2 + 2 + 1 + 1, lightweight polylines 2 + 1 + 2 + 2 + 1, one
  // 2D and one 3D polyline.
  EXPECT_EQ(CollectObjectsOfClass(ids, AcDbCurve::desc()), 16 + 8 + 1 + 1);
  AcDbObjectIdArray exact;
  EXPECT_EQ(CollectObjectsOfClass(exact, AcDbCurve::desc(), AcDbObjectId(), true), 0);
  EXPECT_EQ(CollectObjectsOfClass(exact, AcDbPolyline::desc(), AcDbObjectId(), true), 8);
  AcDbObjectIdArray refs;
  ASSERT_EQ(CollectObjectsOfClass(refs, AcDbBlockReference::desc()), 18);
  AcDbObjectIdArray og = refs;
  EXPECT_EQ(FilterObjectsByLayer(og, L"og__s__symbole_twk"), 7);
  AcDbObjectIdArray none = refs;
  none.push_back(AcDbObjectId());
  EXPECT_EQ(FilterObjectsByLayer(none, L"*ROHRE*"), 0);

  // Block names and positions: the first reference is the house connection.
  EXPECT_EQ(getBlockname(refs[0]), CString(L"TW_HAUSANSCHLUSS"));
  AcGePoint3d p;
  ASSERT_TRUE(GetBlockRefPos(refs[0], p));
  EXPECT_EQ(p, AcGePoint3d(500, 1000, 300));
  EXPECT_EQ(getBlockname(ids[0]), CString());
  EXPECT_FALSE(GetBlockRefPos(ids[0], p));
  AcDbBlockReference* ref = nullptr;
  ASSERT_EQ(acdbOpenObject(ref, refs[0], AcDb::kForRead), Acad::eOk);
  AcDbObjectId def = ref->blockTableRecord();
  ref->close();
  EXPECT_EQ(getBlockname(def), CString(L"TW_HAUSANSCHLUSS"));
}

TEST(CollectObjects, AnOwnerKeepsOnlyTheEntitiesItOwns) {
  auto db = loadHouse();
  WorkingDb w(db.get());
  RESBUFCLASS filter;
  filter.Add(8, L"EG__S__ROHRE_TWK");  // 8 lines, 2 lightweight and 1 2D polyline
  AcDbBlockTableRecord* modelSpace = nullptr;
  ASSERT_EQ(acdbOpenObject(modelSpace, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDbObjectIdArray all;
  ASSERT_EQ(CollectObjectsOfClass(all, filter.Head(), modelSpace), 11);
  // The second pipe handed to paper space as its owner, while model space still lists it.
  AcDbEntity* moved = nullptr;
  ASSERT_EQ(acdbOpenObject(moved, all[1], AcDb::kForWrite), Acad::eOk);
  moved->setOwnerId(db->paperSpaceId());
  moved->close();
  const AcDbObjectId owner = db->modelSpaceId();
  AcDbObjectIdArray owned;
  EXPECT_EQ(CollectObjectsOfClass(owned, filter.Head(), modelSpace, &owner), 10);
  modelSpace->close();
  all.erase(all.begin() + 1);
  EXPECT_EQ(owned, all);
  EXPECT_EQ(db->numOpenObjects(), 0);
}

TEST(CollectObjects, SeveralSelectionsInOneWalkTakeWhatEachTakesAlone) {
  auto db = loadHouse();
  WorkingDb w(db.get());
  // Pipes by layer and type names, components by layer and type, everything on those layers by
  // layer alone (owned by model space), and the lines of one layer by layer and type.
  RESBUFCLASS pipes, components, onLayers, lines;
  pipes.Add(-4, L"<AND");
  pipes.Add(8, L"*_ROHRE_TW*");
  pipes.Add(-4, L"<OR");
  pipes.Add(0, L"LINE");
  pipes.Add(0, L"LWPOLYLINE");
  pipes.Add(0, L"POLYLINE");
  pipes.Add(-4, L"OR>");
  pipes.Add(-4, L"AND>");
  components.Add(8, L"*_SYMBOLE_TW*");
  components.Add(0, L"INSERT");
  onLayers.Add(-4, L"<OR");
  onLayers.Add(8, L"*_ROHRE_TW*");
  onLayers.Add(8, L"*_SYMBOLE_TW*");
  onLayers.Add(-4, L"OR>");
  lines.Add(8, L"EG__S__ROHRE_TWK");
  lines.Add(0, L"LINE");
  AcDbBlockTableRecord* modelSpace = nullptr;
  ASSERT_EQ(acdbOpenObject(modelSpace, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  // One pipe handed to paper space as its owner, while model space still lists it.
  AcDbObjectIdArray first;
  ASSERT_EQ(CollectObjectsOfClass(first, lines.Head(), modelSpace), 8);
  AcDbEntity* moved = nullptr;
  ASSERT_EQ(acdbOpenObject(moved, first[0], AcDb::kForWrite), Acad::eOk);
  moved->setOwnerId(db->paperSpaceId());
  moved->close();
  const AcDbObjectId owner = db->modelSpaceId();
  const resbuf* filters[] = {pipes.Head(), components.Head(), onLayers.Head(), lines.Head()};
  const AcDbObjectId* owners[] = {nullptr, nullptr, &owner, nullptr};
  // By the fixture's table: 16 lines, 8 lightweight and 2 other polylines on the pipe layers, 18
  // block references on the symbol layers, all 44 less the moved pipe, the 8 lines of one layer.
  const size_t expected[] = {26, 18, 43, 8};
  AcDbObjectIdArray together[4];
  EntitySelection selections[4];
  for (int k = 0; k < 4; ++k) selections[k] = {filters[k], owners[k], &together[k]};
  CollectObjectsOfFilters(modelSpace, selections, 4);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(testing::Message() << "selection " << k);
    AcDbObjectIdArray alone;
    EXPECT_EQ(CollectObjectsOfClass(alone, filters[k], modelSpace, owners[k]), static_cast<int>(expected[k]));
    EXPECT_EQ(selections[k].found, expected[k]);
    EXPECT_EQ(together[k], alone);
  }
  EXPECT_EQ(together[3][0], first[0]);
  EXPECT_EQ(std::count(together[2].begin(), together[2].end(), first[0]), 0);
  modelSpace->close();
  EXPECT_EQ(db->numOpenObjects(), 0);
}

TEST(XDataTest, SetXDataRegistersTheApplicationAndReplacesOnlyItsData) {
  AcDbDatabase db;
  WorkingDb w(&db);
  AcDbObjectId line = addToModelSpace(db, new AcDbLine({0, 0, 0}, {1, 0, 0}));
  RESBUFCLASS a;
  a.Add(1001, L"VX_TW_BT");
  a.Add(1071, 1);
  a.Add(1005, handleStringFromObjId(line).GetString());
  ASSERT_TRUE(XData::SetXData(line, a));
  RESBUFCLASS b;
  b.Add(1001, L"VEXARO_IwEinricht");
  b.Add(1000, L"Wand 1");
  ASSERT_TRUE(XData::SetXData(line, b.Head()));
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, line, AcDb::kForRead), Acad::eOk);
  RESBUFCLASS all(e->xData());
  e->close();
  ASSERT_NE(all.Find(1071), nullptr);
  EXPECT_EQ(all.Find(1071)->resval.rlong, 1);
  EXPECT_STREQ(all.Find(1000)->resval.rstring, L"Wand 1");
  EXPECT_FALSE(XData::SetXData(AcDbObjectId(), b));
}
