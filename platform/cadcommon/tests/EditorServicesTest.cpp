// Editor services: entity descriptions by kind, model-space selection in a
// window, symbol tables, application names and editor variables.
#include <gtest/gtest.h>

#include <vector>

#include "TestDb.h"
#include "cadcommon/EditorServices.h"
#include "cadcommon/Entities.h"
#include "cadcommon/Handles.h"
#include "cadcommon/Resbuf.h"

namespace {

// Checks the editor services through the result chains they return, mostly by comparing the
// sequence of group codes and then single values. The helpers flatten a chain into its codes, turn
// an object id into the entity name the services expect, and add a named block definition. Each
// test sets its own working database, and two of them take it away at the end to show that the
// services then refuse. Objects must be closed again along the way, since the first test ends by
// counting the open ones.
std::vector<int> codes(const resbuf* rb) {
  std::vector<int> r;
  for (; rb; rb = rb->rbnext) r.push_back(rb->restype);
  return r;
}

// A null chain is passed on as it is, so callers can test for kinds that have no description.
resbuf* describe(const AcDbObjectId& id) {
  ads_name n;
  EXPECT_EQ(acdbGetAdsName(n, id), Acad::eOk);
  return GetEntityDescription(n);
}

// Record and table are both closed before returning; left open, they would show up in the count of
// open objects.
AcDbObjectId addBlock(AcDbDatabase& db, const wchar_t* name) {
  AcDbBlockTable* bt = nullptr;
  EXPECT_EQ(db.getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
  auto* rec = new AcDbBlockTableRecord;
  rec->setName(name);
  AcDbObjectId id;
  EXPECT_EQ(bt->add(id, rec), Acad::eOk);
  rec->close();
  bt->close();
  return id;
}

}  // namespace

TEST(EditorServices, EntityDescriptionsByKind) {
  AcDbDatabase db;
  WorkingDb w(&db);
  AcDbObjectId block = addBlock(db, L"TW_WC");
  auto* line = new AcDbLine({1, 2, 3}, {4, 5, 6});
  line->setColorIndex(3);
  AcDbObjectId lineId = addToModelSpace(db, line);
  auto* ref = new AcDbBlockReference({10, 20, 0}, block);
  // Three different factors, so that groups 41, 42 and 43 cannot be mixed up unnoticed; 42 must
  // give the y factor, 3.
  ref->setScaleFactors(AcGeScale3d(2, 3, 4));
  ref->setRotation(0.5);
  AcDbObjectId refId = addToModelSpace(db, ref);
  AcDbObjectId circleId = addToModelSpace(db, new AcDbCircle({7, 8, 0}, AcGeVector3d::kZAxis, 2.5));
  auto* pl = new AcDbPolyline;
  // Bulge 0.5, start width 1.0, end width 2.0: widths other than zero show that the zeros expected
  // under 40 and 41 are not simply copied from the vertex.
  pl->addVertexAt(0, AcGePoint2d(0, 0), 0.5, 1.0, 2.0);
  pl->addVertexAt(1, AcGePoint2d(10, 0));
  pl->addVertexAt(2, AcGePoint2d(10, 10));
  pl->setClosed(true);
  pl->setElevation(300);
  AcDbObjectId plId = addToModelSpace(db, pl);
  AcDbObjectId pointId = addToModelSpace(db, new AcDbPoint({1, 1, 1}));

  // Only the codes after the common head are listed. For the polyline that is 5 leading codes, 4
  // for each of 3 vertices and the normal, 18 in all.
  struct Case {
    AcDbObjectId id;
    std::vector<int> geometry;
  } cases[] = {
      {lineId, {10, 11, 210}},   {refId, {2, 10, 41, 42, 43, 50, 210}},
      {circleId, {10, 40, 210}}, {plId, {90, 70, 43, 38, 39, 10, 40, 41, 42, 10, 40, 41, 42, 10, 40, 41, 42, 210}},
      {pointId, {10, 210}},
  };
  for (const auto& c : cases) {
    RESBUFCLASS d(describe(c.id));
    ASSERT_FALSE(d.IsEmpty());
    // Entity name, type, layer, handle, linetype and colour open each description. The vectors are
    // compared whole, so the order counts too.
    std::vector<int> expected = {-1, 0, 8, 5, 6, 62};
    expected.insert(expected.end(), c.geometry.begin(), c.geometry.end());
    EXPECT_EQ(codes(d.Head()), expected);
    EXPECT_STREQ(d.Find(5)->resval.rstring, handleStringFromObjId(c.id).GetString());
    EXPECT_STREQ(d.Find(8)->resval.rstring, L"0");
  }
  RESBUFCLASS l(describe(lineId));
  EXPECT_STREQ(l.Find(0)->resval.rstring, L"LINE");
  EXPECT_EQ(l.Find(62)->resval.rint, 3);
  EXPECT_EQ(l.Find(11)->resval.rpoint[2], 6.0);
  RESBUFCLASS r(describe(refId));
  EXPECT_STREQ(r.Find(0)->resval.rstring, L"INSERT");
  EXPECT_STREQ(r.Find(2)->resval.rstring, L"TW_WC");
  EXPECT_EQ(r.Find(42)->resval.rreal, 3.0);
  EXPECT_EQ(r.Find(50)->resval.rreal, 0.5);
  // A closed polyline: flags 0 and every width 0.0, the bulge kept.
  RESBUFCLASS p(describe(plId));
  EXPECT_STREQ(p.Find(0)->resval.rstring, L"LWPOLYLINE");
  EXPECT_EQ(p.Find(90)->resval.rlong, 3);
  EXPECT_EQ(p.Find(70)->resval.rint, 0);
  EXPECT_EQ(p.Find(38)->resval.rreal, 300.0);
  EXPECT_EQ(p.Find(40)->resval.rreal, 0.0);
  EXPECT_EQ(p.Find(41)->resval.rreal, 0.0);
  EXPECT_EQ(p.Find(42)->resval.rreal, 0.5);
  // The inner Find gives the first vertex and the outer one searches on after it, reaching the
  // second vertex at x = 10.
  EXPECT_EQ(p.Find(10, p.Find(10))->resval.rpoint[0], 10.0);
  EXPECT_EQ(p.Find(10)->resval.rpoint[2], 300.0);

  // Text and arc are not described; with extended data only the -3 block.
  AcDbObjectId textId = addToModelSpace(db, new AcDbText({0, 0, 0}, L"x"));
  AcDbObjectId arcId = addToModelSpace(db, new AcDbArc({0, 0, 0}, AcGeVector3d::kZAxis, 1, 0, 1));
  EXPECT_EQ(describe(textId), nullptr);
  EXPECT_EQ(describe(arcId), nullptr);
  RESBUFCLASS x;
  x.Add(1001, L"VEXARO");
  x.Add(1000, L"Daten");
  ASSERT_TRUE(XData::SetXData(arcId, x));
  ASSERT_TRUE(XData::SetXData(lineId, x));
  RESBUFCLASS apps;
  // This application has no data on the entities; it must add nothing to the chain, not even an
  // empty block.
  apps.Add(RTSTR, L"OTHER");
  apps.Add(RTSTR, L"VEXARO");
  ads_name n;
  acdbGetAdsName(n, arcId);
  RESBUFCLASS ax(GetEntityDescriptionWithXData(n, apps.Head()));
  EXPECT_EQ(codes(ax.Head()), (std::vector<int>{-3, 1001, 1000}));
  acdbGetAdsName(n, lineId);
  RESBUFCLASS lx(GetEntityDescriptionWithXData(n, apps.Head()));
  // The line has 6 common and 3 geometry codes, followed by -3, 1001 and 1000.
  EXPECT_EQ(codes(lx.Head()).size(), 9u + 3u);
  EXPECT_EQ(lx.Find(-3)->rbnext->restype, 1001);
  acdbGetAdsName(n, textId);
  EXPECT_EQ(GetEntityDescriptionWithXData(n, apps.Head()), nullptr);
  // An erased object still yields an entity name, so the null must come from the description
  // itself.
  eraseObject(pointId);
  EXPECT_EQ(describe(pointId), nullptr);
  EXPECT_EQ(db.numOpenObjects(), 0);
}

TEST(EditorServices, ModelSpaceSelectionAndWindow) {
  AcDbDatabase db;
  WorkingDb w(&db);
  AcDbObjectId block = addBlock(db, L"B");
  // The z of 99 lies far from the corners' z of 0, yet this reference is kept: the window looks at
  // x and y only.
  AcDbObjectId inside = addToModelSpace(db, new AcDbBlockReference({5, 5, 99}, block));
  // Its x equals the right edge of the window, and points on the edge do not count as inside.
  AcDbObjectId onBorder = addToModelSpace(db, new AcDbBlockReference({10, 5, 0}, block));
  AcDbObjectId outside = addToModelSpace(db, new AcDbBlockReference({20, 5, 0}, block));
  // Lies within the window but is no block reference, so the window selection drops it, while "_X"
  // counts it among its 4.
  AcDbObjectId lineInside = addToModelSpace(db, new AcDbLine({1, 1, 0}, {2, 2, 0}));
  (void)outside;
  ads_point ll = {0, 0, 0}, ur = {10, 10, 0};

  AcDbObjectIdArray ids;
  EXPECT_EQ(SelectModelSpaceObjects(L"_X", nullptr, nullptr, nullptr, ids), RTNORM);
  EXPECT_EQ(ids.size(), 4u);
  ids.clear();
  EXPECT_EQ(SelectModelSpaceObjects(L"x", nullptr, nullptr, nullptr, ids), RTERROR);
  // A window needs both corners; with one of them null nothing is selected.
  EXPECT_EQ(SelectModelSpaceObjects(L"_C", ll, nullptr, nullptr, ids), RTERROR);
  // An id that cannot be opened stays; it counts for the result.
  AcDbObjectIdArray held = {AcDbObjectId()};
  EXPECT_EQ(SelectModelSpaceObjects(L"_C", ll, ur, nullptr, held), RTNORM);
  EXPECT_EQ(held, (AcDbObjectIdArray{AcDbObjectId(), inside}));
  // The same mode failed above with an empty list. It selects nothing here either, but the list
  // already holds ids, and that decides the result.
  EXPECT_EQ(SelectModelSpaceObjects(L"x", nullptr, nullptr, nullptr, held), RTNORM);
  // Swapped corners contain nothing.
  AcDbObjectIdArray all = {inside, onBorder, lineInside};
  // With the corners swapped, x would have to be above 10 and below 0 at once.
  EXPECT_EQ(KeepBlockReferencesInWindow(all, ur, ll), 0);
  // y = 0 lies exactly on the lower edge and is outside; 0.001 above it is inside.
  ads_point p = {5, 0, 0};
  EXPECT_FALSE(IsPointInWindow(p, ll, ur));
  p[1] = 0.001;
  EXPECT_TRUE(IsPointInWindow(p, ll, ur));
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  AcDbObjectIdArray none;
  EXPECT_EQ(SelectModelSpaceObjects(L"_X", nullptr, nullptr, nullptr, none), RTERROR);
}

TEST(EditorServices, SymbolTablesApplicationNamesAndVariables) {
  AcDbDatabase db;
  WorkingDb w(&db);
  addBlock(db, L"TW_WC");
  EXPECT_EQ(SearchSymbolTable(L"APPID", L"VX_TW_BT"), nullptr);
  EXPECT_EQ(RegisterApplicationName(L"VX_TW_BT"), RTNORM);
  // The name is already in the table, so a second registration reports an error; callers cannot
  // take RTERROR to mean that the name is absent.
  EXPECT_EQ(RegisterApplicationName(L"VX_TW_BT"), RTERROR);
  RESBUFCLASS found(SearchSymbolTable(L"APPID", L"VX_TW_BT"));
  EXPECT_EQ(codes(found.Head()), (std::vector<int>{0, 2, 70}));
  EXPECT_STREQ(found.Head()->resval.rstring, L"APPID");
  EXPECT_STREQ(found.Find(2)->resval.rstring, L"VX_TW_BT");
  RESBUFCLASS block(SearchSymbolTable(L"BLOCK", L"TW_WC"));
  // A block that is found is answered by a single short, not by a record as for APPID, so only its
  // presence can be read from the result.
  EXPECT_EQ(codes(block.Head()), (std::vector<int>{RTSHORT}));
  EXPECT_EQ(SearchSymbolTable(L"BLOCK", L"TW_XX"), nullptr);
  // Layer 0 exists in the database, yet this table is not served; the null does not mean that the
  // layer is absent.
  EXPECT_EQ(SearchSymbolTable(L"LAYER", L"0"), nullptr);
  // Table names are compared with regard to case.
  EXPECT_EQ(SearchSymbolTable(L"appid", L"VX_TW_BT"), nullptr);

  EditorVariable osmode(L"OSMODE", RTSHORT, 0);
  // Setting is refused, and the reads below give 0.0 and a null string, so callers must cope with
  // both.
  EXPECT_EQ(osmode.set(0), RTERROR);
  EXPECT_EQ(EditorVariable(L"VIEWSIZE", RTREAL, 0).getReal(), 0.0);
  EXPECT_EQ(EditorVariable(L"DWGNAME", RTSTR, 0, 1).getString(), nullptr);
  EXPECT_EQ(EditorCallStandIn(), RTNORM);
  // Without a working database even the name registered above is no longer found.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_EQ(RegisterApplicationName(L"X"), RTERROR);
  EXPECT_EQ(SearchSymbolTable(L"APPID", L"VX_TW_BT"), nullptr);
}
