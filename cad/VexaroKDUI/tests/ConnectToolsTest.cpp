// The connecting tools: media of connection points, run ends and pipe runs
// through components, routes with their bends, a component fitted into a
// line, a branch tee onto a main pipe, read back with ezdxf.
#include "VexaroKDUI/ConnectTools.h"

#include <gtest/gtest.h>

#include <cmath>

#include "KdUiTestDb.h"
#include "VexaroKDUI/App.h"
#include "VexaroKDUI/MediaKeyTable.h"
#include "arx/dbents.h"
#include "arx/dbsymtb.h"
#include "base3d/objects/VxAnschluss.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Entities.h"
#include "cadcommon/Layers.h"
#include "cadcommon/VexaroVars.h"
#include "corebase/InstallRoot.h"

#include <filesystem>

namespace {

// A block of the drawing with attribute definitions (tag, x, y).
void DefineBlock(AcDbDatabase* db, const wchar_t* name,
                 std::initializer_list<std::tuple<const wchar_t*, double, double>> tags) {
  AcDbBlockTable* bt = nullptr;
  ASSERT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
  auto* block = new AcDbBlockTableRecord;
  block->setName(name);
  AcDbObjectId id;
  ASSERT_EQ(bt->add(id, block), Acad::eOk);
  bt->close();
  auto* body = new AcDbLine({-5, -2, 0}, {5, 2, 0});
  block->appendAcDbEntity(body);
  body->close();
  for (const auto& [tag, x, y] : tags) {
    auto* def = new AcDbAttributeDefinition({x, y, 0}, L"", tag, tag);
    block->appendAcDbEntity(def);
    def->close();
  }
  block->close();
}

AcDbObjectId Place(const wchar_t* name, const AcGePoint3d& at, double scale = 1.0) {
  return VexaroInsert(CString(name), CString(L"0"), at, 0.0, AcGeScale3d(scale), AcGeVector3d::kZAxis);
}

AcDbObjectId AddLine(CWorkingDrawing& d, const AcGePoint3d& a, const AcGePoint3d& b) {
  return d.Add(new AcDbLine(a, b));
}

std::string Script(const std::string& args) {
  std::string out;
  EXPECT_TRUE(pagereaders::run(std::string(pagereaders::kPython) + " " +
                                   pagereaders::quote(std::string(VX_KDUI_TEST_DIR) + "/fitting_drawing.py") + " " +
                                   args + " 2>&1",
                               out))
      << out;
  return out;
}

TEST(ConnectionPoints, MediaOfPortsTagsAndConnections) {
  CMediaKeyTable* table = GetMediaKeyTable();
  struct Case {
    const wchar_t *tag, *text;
    int type;
  } cases[] = {
      {L"P2", L"TWK", 0x408}, {L"P2", L"XL", 0x400}, {L"P2", L"", 0x400},
      {L"KW1", L"", 0x8},     {L"SWP1", L"", 0},     {L"WWA", L"", 0x10},
  };
  for (const Case& c : cases) {
    AcDbAttribute a(AcGePoint3d(), c.text, c.tag);
    EXPECT_EQ(table->PipeTypeOfAttribute(&a), c.type) << std::wstring(c.tag).size();
  }
  struct Conn {
    const wchar_t *calc, *use;
    int type;
  } conns[] = {
      {L"UDF", L"SWP", 0},  {L"UDF", L"Eingang", 0x400}, {L"", L"Ausgang", 2},
      {L"", L"Eingang", 1}, {L"KW", L"", 0x8},           {L"??", L"Ausgang", 2},
  };
  for (const Conn& c : conns) {
    VxAnschlussBauteilData data;
    data.setBerechnungsTyp(c.calc);
    data.setVerwendung(c.use);
    EXPECT_EQ(CMediaKeyTable::PipeTypeOfConnection(data), c.type) << CString(c.calc).GetLength();
  }
}

TEST(ConnectionPoints, FreePointsOccupancyAndRunEnds) {
  CWorkingDrawing d;
  DefineBlock(d.db(), L"HOTONLY", {{L"WW1", -10, 0}, {L"WW2", 10, 0}});
  for (const wchar_t* name : {L"FIT_T45", L"FIt_T", L"dose", L"VV_L01", L"H_701", L"S_99"})
    DefineBlock(d.db(), name, {});
  const AcDbObjectId hot = Place(L"HOTONLY", {0, 0, 0});
  CMediaKeyTable* table = GetMediaKeyTable();
  table->Refresh();
  // Circulation is served by hot-water points.
  CMediaKeyTable::PointList free;
  EXPECT_EQ(table->GetFreeConnectionPoints(hot, 0x20, 0, free), 2);
  table->SetOccupied(free[0], 1);
  table->SetOccupied(free[0], 0);  // released by state 0, yet still not free
  EXPECT_EQ(table->GetFreeConnectionPoints(hot, 0x10, 0, free), 1);
  const AcDbObjectId curve = AddLine(d, {-10, 0, 0}, {-10, 100, 0});
  table->ReleaseAtCurve(hot, curve);
  EXPECT_EQ(table->GetFreeConnectionPoints(hot, 0x10, 0, free), 2);

  std::map<std::wstring, AcDbObjectId> refs;
  for (const wchar_t* name : {L"FIT_T45", L"FIt_T", L"dose", L"VV_L01", L"H_701", L"S_99"})
    refs[name] = Place(name, {500, 0, 0});
  table->IndexModelSpace();
  EXPECT_TRUE(table->IsRunEndBlock(refs[L"FIT_T45"]));
  EXPECT_FALSE(table->IsRunEndBlock(refs[L"FIt_T"]));
  EXPECT_TRUE(table->IsRunEndBlock(refs[L"dose"]));
  EXPECT_TRUE(table->IsRunEndBlock(refs[L"VV_L01"]));
  EXPECT_FALSE(table->IsRunEndBlock(refs[L"H_701"]));  // without the application's data
  EXPECT_FALSE(table->IsRunEndBlock(refs[L"S_99"]));
  table->Refresh();
  table->ClearIndexes();
}

// Two two-port components joined both ways round: following the run ends
// after one round instead of going round for ever.
TEST(ConnectionPoints, FollowLineRunEndsOnAClosedRun) {
  CWorkingDrawing d;
  KdUiVars()->make_set(L"ZEICHNUNGSEINHEIT", 1.0, VST_DRAWING);
  DefineBlock(d.db(), L"S_99", {{L"P1", -10, 0}, {L"P2", 10, 0}});
  Place(L"S_99", {0, 0, 0});
  Place(L"S_99", {100, 0, 0});
  const AcDbObjectId l1 = AddLine(d, {10, 0, 0}, {90, 0, 0});    // A.P2 to B.P1
  const AcDbObjectId l2 = AddLine(d, {110, 0, 0}, {-10, 0, 0});  // B.P2 back to A.P1
  CMediaKeyTable* table = GetMediaKeyTable();
  table->Refresh();
  table->IndexModelSpace();
  tPipeRun run;
  EXPECT_TRUE(table->FollowLineRun({10, 0, 0}, run, true));
  EXPECT_EQ(run.curves, (AcDbObjectIdArray{l1, l2}));
  table->Refresh();
  table->ClearIndexes();
}

// Open ends: line ends on the layers asked for that meet no other line and
// no connection point.
TEST(ConnectionPoints, OpenLineEnds) {
  CWorkingDrawing d;
  KdUiVars()->make_set(L"ZEICHNUNGSEINHEIT", 1.0, VST_DRAWING);
  DefineBlock(d.db(), L"S_99", {{L"P1", -10, 0}, {L"P2", 10, 0}});
  const AcDbObjectId pipes = vxLayerUtil::getLayerId(L"PIPES", 7, d.db());
  auto line = [&](const AcGePoint3d& a, const AcGePoint3d& b, const AcDbObjectId& layer) {
    auto* l = new AcDbLine(a, b);
    l->setLayer(layer);
    return d.Add(l);
  };
  Place(L"S_99", {0, 0, 0});
  line({10, 0, 0}, {100, 0, 0}, pipes);     // from the valve to a corner
  line({100, 0, 0}, {100, 100, 0}, pipes);  // the corner, then open at the top
  line({500, 0, 0}, {600, 0, 0}, vxLayerUtil::getLayerId(L"OTHER", 7, d.db()));
  CMediaKeyTable* table = GetMediaKeyTable();
  table->Refresh();
  table->IndexModelSpace();
  std::vector<AcGePoint3d> open;
  table->CollectOpenLineEnds(AcDbObjectIdArray{pipes}, open);
  EXPECT_EQ(open, std::vector<AcGePoint3d>{AcGePoint3d(100, 100, 0)});
  table->Refresh();
  table->ClearIndexes();
}

TEST(ConnectionRoutes, BendRadiiAndSigns) {
  CWorkingDrawing d;
  KdUiVars()->make_set(L"ZEICHNUNGSEINHEIT", 1.0, VST_DRAWING);
  struct Case {
    AcGePoint3d p, q;
    double level;
    std::vector<std::array<double, 3>> vertices;  // x, y, bulge
  } cases[] = {
      // legs 100 / 30 / 100: the bends share the horizontal leg, 15 each
      // (30 each would double back); up, right and down turn clockwise
      // twice (negative bulges)
      {{0, 0, 0},
       {30, 0, 0},
       100,
       {{0, 0, 0}, {0, 85, -0.414213562373}, {15, 100, 0}, {15, 100, -0.414213562373}, {30, 85, 0}, {30, 0, 0}}},
      // legs 100 / 80 / 30: the second bend takes the short leg's 30
      {{0, 0, 0},
       {80, 70, 0},
       100,
       {{0, 0, 0}, {0, 50, -0.414213562373}, {50, 100, 0}, {50, 100, -0.414213562373}, {80, 70, 0}, {80, 70, 0}}},
      // horizontal leg 8, not above 10: both bends sharp
      {{0, 0, 0}, {8, 0, 0}, 100, {{0, 0, 0}, {0, 100, 0}, {8, 100, 0}, {8, 0, 0}}},
      // to the left: the mirror image (bulge signs flipped)
      {{0, 0, 0},
       {-200, 300, 0},
       100,
       {{0, 0, 0},
        {0, 50, 0.414213562373},
        {-50, 100, 0},
        {-150, 100, -0.414213562373},
        {-200, 150, 0},
        {-200, 300, 0}}},
      // start on the level: the first bend sharp, its vertex on the start
      {{0, 100, 0}, {200, 300, 0}, 100, {{0, 0, 0}, {0, 0, 0}, {150, 0, 0.414213562373}, {200, 50, 0}, {200, 200, 0}}},
  };
  for (const Case& c : cases) {
    AcDbPolyline* pl = BuildConnectionRoute(c.p, c.q, c.level, nullptr);
    ASSERT_NE(pl, nullptr);
    ASSERT_EQ(pl->numVerts(), c.vertices.size());
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
      AcGePoint2d at;
      double bulge = 0;
      pl->getPointAt(i, at);
      pl->getBulgeAt(i, bulge);
      EXPECT_NEAR(at.x - c.p.x, c.vertices[i][0], 1e-9) << i;
      EXPECT_NEAR(at.y - c.p.y, c.vertices[i][1], 1e-9) << i;
      EXPECT_NEAR(bulge, c.vertices[i][2], 1e-9) << i;
    }
    delete pl;
  }
  // A stepped route whose first leg has no length: no vertex without a number.
  AcDbObjectId id;
  DrawSteppedConnectionRoute(id, {0, 0, 0}, {400, 300, 0}, 0.0, 200.0, 200.0, nullptr);
  AcDbPolyline* pl = nullptr;
  ASSERT_EQ(acdbOpenObject(pl, id, AcDb::kForRead), Acad::eOk);
  for (unsigned i = 0; i < pl->numVerts(); ++i) {
    AcGePoint2d at;
    pl->getPointAt(i, at);
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << i;
  }
  AcGePoint2d last;
  pl->getPointAt(pl->numVerts() - 1, last);
  EXPECT_EQ(last, AcGePoint2d(400, 300));
  pl->close();
}

// Connecting, fitting into a line and a branch tee, read back with ezdxf.
TEST(ConnectComponents, PointsLinesAndBranchTeeReadBackWithEzdxf) {
  CWorkingDrawing d;
  VEXAROVARS* vars = KdUiVars();
  vars->make_set(L"ZEICHNUNGSEINHEIT", 1.0, VST_DRAWING);
  vars->make_set(L"FITSCALE", 20.0, VST_DRAWING);
  vars->make_set(L"VX3D_ZEICHNUNGSTYP", 1, VST_DRAWING);
  vars->make_set(L"FITSTATE", 0, VST_DRAWING);
  DefineBlock(d.db(), L"S_99", {{L"P1", -10, 0}, {L"P2", 10, 0}});
  const AcDbObjectId layer = vxLayerUtil::getLayerId(L"PIPES", 7, d.db());
  CMediaKeyTable* table = GetMediaKeyTable();
  table->Refresh();

  // A valve's free point to an open line end: up to the level 100, across,
  // up to the end; two bends of radius 50.
  const AcDbObjectId valve = Place(L"S_99", {0, 0, 0});
  AddLine(d, {200, 300, 0}, {200, 500, 0});
  ConnTypes::tAttrData p2, lineEnd;
  ASSERT_TRUE(table->FindConnectionPointByTag(valve, L"P2", p2));
  lineEnd.position = AcGePoint3d(200, 300, 0);
  AcDbObjectId route;
  table->ConnectPoints(route, p2, lineEnd, 100.0, layer);
  ASSERT_FALSE(route.isNull());
  CMediaKeyTable::PointList free;
  EXPECT_EQ(table->GetFreeConnectionPoints(valve, 0x400, 1, free), 1);  // P2 is taken
  table->ConnectPoints(route, p2, p2, 100.0, layer);
  EXPECT_TRUE(route.isNull());  // a point to itself: nothing

  // A valve with ports 20 apart into a line of 24 (24 / 20 < 1.25): shrunk
  // by 0.65 x 24 / 20 = 0.78, the line cut at its ports 1012 -+ 7.8.
  const AcDbObjectId fitted = Place(L"S_99", {1012, 0, 0});
  const AcDbObjectId line = AddLine(d, {1000, 0, 0}, {1024, 0, 0});
  AcDbObjectId rest;
  ASSERT_TRUE(table->InsertIntoLine(fitted, line, rest));
  EXPECT_FALSE(rest.isNull());

  // A branch from a point above a main pipe: drawn down to the pipe, the tee
  // there, the branch pulled onto the tee's branch point 20 above.
  auto* main = new AcDbPolyline;
  main->addVertexAt(0, AcGePoint2d(0, -1000));
  main->addVertexAt(1, AcGePoint2d(2000, -1000));
  main->setLayer(layer);
  const AcDbObjectId mainPipe = d.Add(main);
  ConnTypes::tAttrData branchEnd;
  branchEnd.position = AcGePoint3d(500, -800, 0);
  AcDbObjectId branch;
  table->InsertBranchTee(branch, branchEnd, mainPipe, &layer);
  ASSERT_FALSE(branch.isNull());
  EXPECT_FALSE(LastBranchTeeId().isNull());
  // A branch end beside the main pipe's reach: nothing.
  ConnTypes::tAttrData beside;
  beside.position = AcGePoint3d(2500, -800, 0);
  AcDbObjectId none;
  table->InsertBranchTee(none, beside, mainPipe, &layer);
  EXPECT_TRUE(none.isNull());

  const std::string read = Script("read " + pagereaders::quote(d.Save("connect.dxf")));
  const std::string expected =
      "INSERT FIT_TF 500.000000 -1000.000000 0.000000 20.000000 1.000000 0.000000 0.000000 0.000000 1.000000 "
      "0.000000 PIPES\n"
      "INSERT S_99 0.000000 0.000000 0.000000 1.000000 1.000000 0.000000 0.000000 0.000000 1.000000 0.000000 0\n"
      "INSERT S_99 1012.000000 0.000000 0.000000 0.780000 1.000000 0.000000 0.000000 0.000000 1.000000 0.000000 0\n"
      "LINE 1000.000000 0.000000 1004.200000 0.000000 0\n"
      "LINE 1019.800000 0.000000 1024.000000 0.000000 0\n"
      "LINE 200.000000 300.000000 200.000000 500.000000 0\n"
      "LWPOLYLINE PIPES 0.000000 -1000.000000 0.000000 2000.000000 -1000.000000 0.000000\n"
      "LWPOLYLINE PIPES 10.000000 0.000000 0.000000 10.000000 50.000000 -0.414214 r=50.000000 60.000000 100.000000 "
      "0.000000 150.000000 100.000000 0.414214 r=50.000000 200.000000 150.000000 0.000000 200.000000 300.000000 "
      "0.000000\n"
      "LWPOLYLINE PIPES 500.000000 -800.000000 0.000000 500.000000 -980.000000 0.000000\n";
  EXPECT_EQ(read, expected);
  table->Refresh();
}

// An installation of its own: the shipped socket and a manifold of two
// outlets, written as a drawing file.
struct TempRoot {
  std::filesystem::path root = std::filesystem::temp_directory_path() / ("kdui_root_" + std::to_string(::getpid()));
  TempRoot() {
    const auto fittings = root / "Support" / "VexaroKDUI" / "Fittings";
    std::filesystem::create_directories(fittings);
    // The shipped file from the data folder itself, wherever the test runs.
    const std::filesystem::path shipped =
        std::filesystem::path(VX_DATA_DIR) / "Support" / "VexaroKDUI" / "Fittings" / "Dose.dxf";
    std::filesystem::copy_file(shipped, fittings / "Dose.dxf");
    AcDbDatabase manifold(true);
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, manifold.modelSpaceId(), AcDb::kForWrite);
    for (auto [tag, x] : {std::pair{L"KW1", -10.0}, std::pair{L"KW2", 10.0}}) {
      auto* def = new AcDbAttributeDefinition({x, 0, 0}, L"", tag, tag);
      ms->appendAcDbEntity(def);
      def->close();
    }
    ms->close();
    EXPECT_EQ(manifold.dxfOut((fittings / "VV_L02.dxf").wstring().c_str()), Acad::eOk);
    vxInstall::SetInstallRoot(root.wstring().c_str());
  }
  ~TempRoot() {
    vxInstall::SetInstallRoot(nullptr);
    std::filesystem::remove_all(root);
  }
};

TEST(ConnectComponents, SocketsAndManifoldGrowth) {
  TempRoot install;
  CWorkingDrawing d;
  VEXAROVARS* vars = KdUiVars();
  vars->make_set(L"ZEICHNUNGSEINHEIT", 1.0, VST_DRAWING);
  vars->make_set(L"FITSCALE", 26.25, VST_DRAWING);
  DefineBlock(d.db(), L"S_98", {{L"KWA1", 0, -10}});
  DefineBlock(d.db(), L"VV_L01", {{L"KW1", -10, 0}});
  DefineBlock(d.db(), L"S_97", {{L"KW1", 0, 0}});
  const AcDbObjectId layer = vxLayerUtil::getLayerId(L"PIPES", 7, d.db());
  CMediaKeyTable* table = GetMediaKeyTable();
  table->Refresh();

  // A socket point gets its socket first (scale 26.25 / 26.25 = 1); the
  // pipe starts at the socket's own point; a second call finds the socket.
  const AcDbObjectId tap = Place(L"S_98", {0, 0, 0});
  CMediaKeyTable::PointList tapPoints;
  ASSERT_EQ(table->GetConnectionPoints(tap, 0x8, 0, tapPoints), 1);
  ConnTypes::tAttrData socketPoint = tapPoints[0], end;
  EXPECT_EQ(socketPoint.isSocketPoint, 1);
  end.position = AcGePoint3d(300, 300, 0);
  AcDbObjectId route;
  table->ConnectPoints(route, socketPoint, end, 150.0, layer);
  ASSERT_FALSE(route.isNull());
  ASSERT_EQ(table->m_sockets.count(socketPoint.id), 1u);
  const AcDbObjectId socket = table->m_sockets[socketPoint.id];
  EXPECT_EQ(getBlockname(socket), L"Dose");
  AcDbObjectId again;
  EXPECT_EQ(table->GetSocket(again, socketPoint, 0.0, layer), socket);
  AcDbPolyline* pl = nullptr;
  ASSERT_EQ(acdbOpenObject(pl, route, AcDb::kForRead), Acad::eOk);
  AcGePoint3d first;
  pl->getPointAt(0, first);
  pl->close();
  EXPECT_EQ(first, AcGePoint3d(0, -10, 0));  // the socket's point at its insertion point

  // A manifold without a free point grows by one outlet from its file; the
  // occupied outlet stays occupied on the new block.
  AcDbObjectId manifold = Place(L"VV_L01", {1000, 0, 0});
  const AcDbObjectId consumer = Place(L"S_97", {1000, 300, 0});
  CMediaKeyTable::PointList points;
  table->GetConnectionPoints(manifold, 0x8, 0, points);
  ASSERT_EQ(points.size(), 1u);
  table->SetOccupied(points[0], 1);
  AcDbObjectId pipe;
  table->ConnectComponents(pipe, manifold, consumer, 0x8, 150.0, layer);
  ASSERT_FALSE(pipe.isNull());
  AcDbObjectIdArray refs;
  CollectObjectsOfClass(refs, AcDbBlockReference::desc());
  AcDbObjectId grown;
  FindBlockRefByName(grown, refs, L"VV_L02", false);
  ASSERT_FALSE(grown.isNull());
  AcDbObjectId old;
  FindBlockRefByName(old, refs, L"VV_L01", false);
  EXPECT_TRUE(old.isNull());
  table->GetFreeConnectionPoints(grown, 0x8, 0, points);
  EXPECT_TRUE(points.empty());  // the old outlet kept, the new one taken
  table->Refresh();
}

}  // namespace
