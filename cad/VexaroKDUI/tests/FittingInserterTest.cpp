// The fitting inserter: elbow and tee blocks by angle, fitting sizes from
// the line lengths, the layer rules, the net preparation, a whole cold-water
// net read back with ezdxf, marker circles and bad input.
#include "VexaroKDUI/FittingInserter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "KdUiTestDb.h"
#include "VexaroKDUI/App.h"
#include "arx/dbents.h"
#include "arx/dbsymtb.h"
#include "arx/rxmsg.h"
#include "base3d/framework/vxFrameworkManager.h"
#include "cadcommon/Entities.h"
#include "cadcommon/Layers.h"
#include "cadcommon/VexaroVars.h"

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;
const wchar_t* const kCold = L"EG__S__ROHRE_TWK";
const wchar_t* const kHot = L"EG__S__ROHRE_TWW";

std::string FitScript(const std::string& args) {
  std::string out;
  EXPECT_TRUE(pagereaders::run(std::string(pagereaders::kPython) + " " +
                                   pagereaders::quote(std::string(VX_KDUI_TEST_DIR) + "/fitting_drawing.py") + " " +
                                   args + " 2>&1",
                               out))
      << out;
  return out;
}

// A working drawing with the settings of the fitting tools.
struct FitDrawing : CWorkingDrawing {
  explicit FitDrawing(double fitScale = 20.0, int layerManagement = 1) { Settings(fitScale, layerManagement); }
  void Settings(double fitScale = 20.0, int layerManagement = 1) {
    VEXAROVARS* vars = KdUiVars();
    vars->make_set(L"ZEICHNUNGSEINHEIT", 1.0, VST_DRAWING);
    vars->make_set(L"FITSCALE", fitScale, VST_DRAWING);
    vars->make_set(L"LAYERVERWALTUNG", layerManagement, VST_DRAWING);
    vars->make_set(L"FITWARNING", 1, VST_DRAWING);
    vars->make_set(L"FITBOEGEN", 1, VST_DRAWING);
    vars->make_set(L"FITKREUZTSTUECKE", 1, VST_DRAWING);
    vxFrameworkManager::ensureFramework(db());
  }
  AcDbObjectId Line(const AcGePoint3d& a, const AcGePoint3d& b, const wchar_t* layer = kCold) {
    auto* l = new AcDbLine(a, b);
    l->setLayer(vxLayerUtil::getLayerId(layer, 7, db()));
    return Add(l);
  }
  AcDbObjectIdArray All() {
    AcDbObjectIdArray ids;
    CollectObjectsOfClass(ids, static_cast<const resbuf*>(nullptr));
    return ids;
  }
};

AcGePoint3d P(double x, double y) { return AcGePoint3d(x, y, 0); }

bool ReadLine(const AcDbObjectId& id, AcGePoint3d& s, AcGePoint3d& e) {
  AcDbLine* l = nullptr;
  if (acdbOpenObject(l, id, AcDb::kForRead) != Acad::eOk) return false;
  s = l->startPoint();
  e = l->endPoint();
  l->close();
  return true;
}

// Distances from the point to the nearer end of every line left.
std::vector<double> NearEnds(const CFittingInserter& ins, const AcGePoint3d& p) {
  std::vector<double> out;
  for (const auto& l : ins.lines()) {
    AcGePoint3d s, e;
    if (l.deleted || !ReadLine(l.id, s, e)) continue;
    out.push_back(std::min(s.distanceTo(p), e.distanceTo(p)));
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::wstring> BlockNames(const AcDbObjectIdArray& ids) {
  std::vector<std::wstring> names;
  for (const AcDbObjectId& id : ids) names.push_back(getBlockname(id).GetString());
  return names;
}

TEST(FittingElbows, BlockAngleWorkedByHand) {
  struct Case {
    double degrees;
    bool french;
    int block;
  } cases[] = {
      {5, false, 15},     {82.5, false, 75},   {82.6, false, 90}, {91, false, 90},   {179, false, 165},
      {169.5, true, 169}, {169.5, false, 165}, {158, true, 158},  {158, false, 165}, {1e-11, false, 0},
      {180, false, 0},    {15, false, 15},     {22.5, false, 15}, {22.6, false, 30},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CFittingInserter::ElbowBlockAngle(c.degrees, c.french), c.block) << c.degrees << " " << c.french;
}

// A T whose branch is the shortest line: the tee's size follows it.
TEST(FittingSizes, TeeSizeFromTheShortestLine) {
  struct Case {
    double fitScale, branch;
    int tees;
    double size;
    size_t warnings, errors;
  } cases[] = {
      {20, 30, 1, 14, 0, 0},   // (30 - 2) / 2 = 14, not below 20 / 2
      {40, 30, 1, 14, 1, 0},   // 14 below 40 / 2: shrunk with a warning
      {20, 3.5, 0, 0, 0, 1},   // below 4 units: no fitting, an error point
      {20, 100, 1, 20, 0, 0},  // every line at least 2 (20 + 1): the standard size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fitScale * 1000 + c.branch);
    FitDrawing d(c.fitScale);
    // Left and right are merged into one line and split again at the branch.
    d.Line(P(-100, 0), P(0, 0));
    d.Line(P(0, 0), P(100, 0));
    d.Line(P(0, 0), P(0, c.branch));
    CFittingInserter ins;
    ins.printMessages = 0;
    ins.readEntities(d.All(), false);
    ins.run();
    ASSERT_EQ(static_cast<int>(ins.tees().size()), c.tees);
    EXPECT_EQ(ins.warningPoints().size(), c.warnings);
    EXPECT_EQ(ins.errorPoints().size(), c.errors);
    if (c.tees) {
      EXPECT_DOUBLE_EQ(ins.tees()[0].size, c.size);
      ASSERT_EQ(BlockNames(ins.insertedBlocks()), std::vector<std::wstring>{L"FIT_T"});
      // Each leg ends the size away from the junction.
      EXPECT_EQ(NearEnds(ins, P(0, 0)).size(), 3u);
      for (double d : NearEnds(ins, P(0, 0))) EXPECT_NEAR(d, c.size, 1e-9);
      EXPECT_EQ(ins.problemMarks().size(), c.warnings);
    } else {
      EXPECT_TRUE(ins.insertedBlocks().empty());
      EXPECT_EQ(NearEnds(ins, P(0, 0)), (std::vector<double>{0, 0, 0}));
      EXPECT_EQ(ins.problemMarks().size(), 1u);
    }
    ins.closeModelSpace();
  }
}

// Tee blocks by the branch angle, the branch turned to the block's angle;
// elbows turned to theirs.
TEST(FittingBlocks, AnglesPickTheBlockAndTurnTheLegs) {
  struct Case {
    double degrees;  // branch (or second leg) from the first run leg
    bool tee;
    const wchar_t* block;
    double placed;
  } cases[] = {
      {44, true, L"FIT_T45", 45},     {53, true, L"FIT_T60", 60},  {80, true, L"FIT_T", 90},
      {136, true, L"FIT_T45", 45},    {91, false, L"FIT_R90", 90}, {82.5, false, L"FIT_R75", 75},
      {140, false, L"FIT_R135", 135},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    FitDrawing d;
    const AcGePoint3d far(200 * std::cos(c.degrees * kDeg), 200 * std::sin(c.degrees * kDeg), 0);
    d.Line(P(0, 0), P(200, 0));
    if (c.tee) d.Line(P(-200, 0), P(0, 0));
    const AcDbObjectId turned = d.Line(P(0, 0), far);
    CFittingInserter ins;
    ins.printMessages = 0;
    ins.readEntities(d.All(), false);
    ins.run();
    ASSERT_EQ(BlockNames(ins.insertedBlocks()), std::vector<std::wstring>{c.block});
    AcGePoint3d s, e;
    ASSERT_TRUE(ReadLine(turned, s, e));
    EXPECT_NEAR(s.distanceTo(P(0, 0)), 20, 1e-9);
    EXPECT_EQ(e, far);  // the far end stays
    // The turned leg leaves the junction at the block's angle from the
    // nearer run leg (the acute one for tees).
    const AcGeVector3d leg = s - P(0, 0);
    const double fromFirst = leg.angleTo(AcGeVector3d(1, 0, 0));
    const double measured = c.tee && fromFirst > 90 * kDeg ? 180 * kDeg - fromFirst : fromFirst;
    EXPECT_NEAR(measured, c.placed * kDeg, 1e-9);
    for (double near : NearEnds(ins, P(0, 0))) EXPECT_NEAR(near, 20, 1e-9);
    ins.closeModelSpace();
  }
}

TEST(FittingLayers, LooseAndStrictRules) {
  FitDrawing d;
  auto name = [&](const wchar_t* storey, const wchar_t* medium) {
    return std::wstring(
        vxFrameworkManager::composeLayername(storey, L"", L"S", L"", L"ROHRE", medium, false, d.db()).GetString());
  };
  struct Case {
    std::wstring a, b;
    int loose, strict;
  } cases[] = {
      {name(L"EG", L"TWK"), name(L"EG", L"TWK"), 1, 1},
      {name(L"EG", L"TWW"), name(L"EG", L"TWZ"), 0, 1},  // hot water and circulation share tees
      {name(L"EG", L"TWK"), name(L"EG", L"TWW"), 0, 0},  // cold and hot never
      {name(L"EG", L"TWK"), name(L"OG", L"TWK"), 1, 1},  // the same medium part
      {name(L"EG", L"GAS"), name(L"OG", L"GAS"), 1, 1},
      {name(L"EG", L"GAS"), name(L"EG", L"HZV"), 0, 0},  // gas joins no other medium
      {L"PLAIN_A", L"PLAIN_B", 1, 1},                    // both without a medium part: equal empty parts
  };
  CFittingInserter ins;
  ins.readEntities(AcDbObjectIdArray(), false);
  EXPECT_EQ(ins.mediumInLayerNames, 1);
  for (const Case& c : cases) {
    EXPECT_EQ(ins.layersMatch(c.a, c.b, false), c.loose) << std::string(c.a.begin(), c.a.end());
    EXPECT_EQ(ins.layersMatch(c.b, c.a, true), c.strict) << std::string(c.b.begin(), c.b.end());
  }
  // Two names that differ only by a name contained in the other are told apart.
  EXPECT_EQ(ins.mediumLayersCompatible(name(L"EG", L"TWW"), name(L"EG", L"TWZ")), true);
  // Asked again: answered without taking a name apart again.
  const int taken = ins.DecompositionCount();
  for (const Case& c : cases) ins.layersMatch(c.a, c.b, true);
  EXPECT_EQ(ins.DecompositionCount(), taken);

  // Without layer management: different layers never match loosely and
  // always strictly.
  FitDrawing plain(20.0, 0);
  CFittingInserter off;
  off.readEntities(AcDbObjectIdArray(), false);
  EXPECT_EQ(off.layersMatch(name(L"EG", L"TWK"), name(L"EG", L"TWW"), false), 0);
  EXPECT_EQ(off.layersMatch(name(L"EG", L"TWK"), name(L"EG", L"TWW"), true), 1);
  EXPECT_EQ(off.layersMatch(L"X", L"X", false), 1);
}

TEST(FittingNet, MergesOverlapsDropsShortLinesAndSplits) {
  {  // identical lines, and lines end to end on one axis
    FitDrawing d;
    const AcDbObjectId a = d.Line(P(0, 0), P(10, 0));
    d.Line(P(0, 0), P(10, 0));
    d.Line(P(10, 0), P(20, 0));
    const AcDbObjectId shortest = d.Line(P(50, 0), P(50.00005, 0));
    const AcDbObjectId kept = d.Line(P(60, 5), P(60.0002, 5));
    d.Line(P(0, 3), P(10, 3));  // parallel, another colour
    CFittingInserter ins;
    ins.insertFittings = 0;
    std::wstring printed;
    static std::wstring* sink = nullptr;
    sink = &printed;
    acutSetTextSink([](const wchar_t* text) { *sink += text; });
    ins.readEntities(d.All(), false);
    ins.run();
    acutSetTextSink(nullptr);
    EXPECT_EQ(ins.overlapsDeleted(), 2);
    EXPECT_EQ(ins.zeroLengthDeleted(), 1);
    AcGePoint3d s, e;
    ASSERT_TRUE(ReadLine(a, s, e));
    EXPECT_EQ(s, P(0, 0));
    EXPECT_EQ(e, P(20, 0));
    AcDbLine* gone = nullptr;
    EXPECT_NE(acdbOpenObject(gone, shortest, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(ReadLine(kept, s, e));
    EXPECT_NE(printed.find(L"1 Linien der Länge 0 wurden gelöscht."), std::wstring::npos);
    EXPECT_NE(printed.find(L"2 sich überdeckende Linien wurden gelöscht."), std::wstring::npos);
    ins.closeModelSpace();
  }
  {  // a branch ending near the middle of a main line splits it; a veto keeps it whole
    for (int veto : {0, 1}) {
      FitDrawing d;
      const AcDbObjectId main = d.Line(P(0, 0), P(100, 0));
      d.Line(P(40, 3), P(40, 100));
      CFittingInserter ins;
      ins.printMessages = 0;
      ins.insertFittings = 0;
      static int splits = 0;
      splits = 0;
      if (veto) ins.canSplitLine = [](const AcDbObjectId&) { return 0; };
      ins.lineSplit = [](const AcDbObjectId&, const AcDbObjectId&) { ++splits; };
      ins.readEntities(d.All(), false);
      ins.run();
      AcGePoint3d s, e;
      ASSERT_TRUE(ReadLine(main, s, e));
      EXPECT_EQ(e, veto ? P(100, 0) : P(40, 0));
      EXPECT_EQ(splits, veto ? 0 : 1);
      EXPECT_EQ(ins.lines().size(), veto ? 2u : 3u);
      ins.closeModelSpace();
    }
  }
  {  // without cross tees two crossing lines stay whole
    FitDrawing d;
    KdUiVars()->make_set(L"FITKREUZTSTUECKE", 0, VST_DRAWING);
    d.Line(P(-50, 0), P(50, 0));
    d.Line(P(0, -50), P(0, 50));
    CFittingInserter ins;
    ins.printMessages = 0;
    ins.readEntities(d.All(), false);
    ins.run();
    EXPECT_EQ(ins.lines().size(), 2u);
    EXPECT_TRUE(ins.insertedBlocks().empty());
    ins.closeModelSpace();
  }
}

TEST(FittingSettings, SizeAndToleranceFromTheDrawing) {
  struct Case {
    double fitScale, unit, size, tolerance;
  } cases[] = {
      {20, 0.001, 0.02, 0.01},   // the tolerance is 10 units
      {5, 0.001, 0.005, 0.005},  // the fitting size is the smaller
      {20, 0, 20, 10},           // no unit: millimetres
      {-3, 1, 20, 10},           // no size: the plug-in's 20
  };
  for (const Case& c : cases) {
    FitDrawing d(c.fitScale);
    KdUiVars()->make_set(L"ZEICHNUNGSEINHEIT", c.unit, VST_DRAWING);
    CFittingInserter ins;
    EXPECT_DOUBLE_EQ(ins.fittingSize, c.size) << c.fitScale << " " << c.unit;
    EXPECT_DOUBLE_EQ(ins.tolerance, c.tolerance) << c.fitScale << " " << c.unit;
  }
}

// A line ending on a circle (a riser seen from above) gets the connection
// elbow, scaled to the circle; a marker circle or one too far gets none.
TEST(FittingCircles, ConnectionElbowsOnCircles) {
  struct Case {
    double endAt;  // the line's end as a share of the radius
    int colour;
    bool elbow;
  } cases[] = {{1.05, 1, true}, {1.2, 1, false}, {1.05, 7, false}, {0.95, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.endAt * 100 + c.colour);
    FitDrawing d;
    auto* circle = new AcDbCircle(P(0, 0), AcGeVector3d::kZAxis, 10);
    circle->setColorIndex(static_cast<std::uint16_t>(c.colour));
    const AcDbObjectId circleId = d.Add(circle);
    const AcDbObjectId line = d.Line(P(10 * c.endAt, 0), P(300, 0));
    CFittingInserter ins;
    ins.printMessages = 0;
    ins.readEntities(d.All(), false);
    ins.run();
    AcGePoint3d s, e;
    ASSERT_TRUE(ReadLine(line, s, e));
    AcDbCircle* still = nullptr;
    const bool kept = acdbOpenObject(still, circleId, AcDb::kForRead) == Acad::eOk;
    if (kept) still->close();
    if (c.elbow) {
      ASSERT_EQ(BlockNames(ins.insertedBlocks()), std::vector<std::wstring>{L"FIT_R90K"});
      AcDbBlockReference* ref = nullptr;
      ASSERT_EQ(acdbOpenObject(ref, ins.insertedBlocks()[0], AcDb::kForRead), Acad::eOk);
      EXPECT_NEAR(std::fabs(ref->scaleFactors().sx), 10, 1e-9);
      EXPECT_EQ(ref->position(), P(0, 0));
      ref->close();
      EXPECT_EQ(s, P(10, 0));  // the line ends on the circle
      EXPECT_FALSE(kept);
    } else {
      EXPECT_TRUE(ins.insertedBlocks().empty());
      EXPECT_EQ(s, P(10 * c.endAt, 0));
      EXPECT_TRUE(kept);
    }
    ins.closeModelSpace();
  }
}

// Four lines meeting at a point: a cross tee with cross tees on; with them
// off but crossings reserved, no fitting at all; with neither, two tees.
TEST(FittingCrossings, CrossTeesReservedCrossingsAndTwoTees) {
  struct Case {
    int crossTees, reserve;
    std::vector<std::wstring> blocks;
  } cases[] = {
      {1, 0, {L"FIT_KT"}},
      {0, 1, {}},
      {0, 0, {L"FIT_T", L"FIT_T"}},
  };
  for (const Case& c : cases) {
    FitDrawing d;
    d.Line(P(0, 0), P(100, 0));
    d.Line(P(0, 0), P(0, 100));
    d.Line(P(0, 0), P(-100, 0));
    d.Line(P(0, 0), P(0, -100));
    CFittingInserter ins;
    ins.printMessages = 0;
    ins.crossTees = c.crossTees;
    ins.reserveCrossings = c.reserve;
    ins.cleanUp = 0;  // the aligned pairs stay four lines
    ins.readEntities(d.All(), false);
    ins.run();
    EXPECT_EQ(BlockNames(ins.insertedBlocks()), c.blocks) << c.crossTees << c.reserve;
    ins.closeModelSpace();
  }
}

// Many junctions across many cells of the inserter's grid (200 units a cell): 150 corners 1,000
// units apart along x, each two lines of 200 meeting at a right angle (a 90 degree elbow,
// FIT_R90), and above each corner a T of a 400-unit run and a 200-unit branch (FIT_T). Every
// junction is found once, whatever cells the lines share: 150 elbows and 150 tees.
TEST(FittingGrid, JunctionsAcrossManyCellsAreEachFoundOnce) {
  FitDrawing d;
  constexpr int kCorners = 150;
  for (int i = 0; i < kCorners; ++i) {
    const double x = 1000.0 * i;
    d.Line(P(x, 0), P(x + 200, 0));
    d.Line(P(x, 0), P(x, 200));
    d.Line(P(x - 200, 600), P(x, 600));
    d.Line(P(x, 600), P(x + 200, 600));
    d.Line(P(x, 600), P(x, 800));
  }
  CFittingInserter ins;
  ins.printMessages = 0;
  ins.crossTees = 0;
  ins.cleanUp = 0;  // the T's run stays two lines
  ins.readEntities(d.All(), false);
  ins.run();
  int elbows = 0, tees = 0, other = 0;
  for (const std::wstring& name : BlockNames(ins.insertedBlocks()))
    (name == L"FIT_R90" ? elbows : name == L"FIT_T" ? tees : other)++;
  EXPECT_EQ(elbows, kCorners);
  EXPECT_EQ(tees, kCorners);
  EXPECT_EQ(other, 0);
  ins.closeModelSpace();
}

// Fitting blocks are bare names of the fittings folder: a name that would
// leave it loads nothing.
TEST(FittingBlocks, OnlyBareNamesOfTheFittingsFolder) {
  FitDrawing d;
  CFittingInserter ins;
  EXPECT_FALSE(ins.loadFittingBlock(L"FIT_T").isNull());
  for (const wchar_t* name : {L"..\\Fittings\\FIT_T", L"../FIT_T", L"C:FIT_T", L"", L"Sub\\FIT_T"})
    EXPECT_TRUE(ins.loadFittingBlock(name).isNull()) << CString(name).GetLength();
}

// The count messages: printed for lists with records, without the trailing
// dots; nothing with messages off, the fittings placed all the same.
TEST(FittingMessages, CountsOfTheListsWithRecords) {
  for (int messages : {1, 0}) {
    FitDrawing d;
    for (int i = 0; i < 3; ++i) {
      const double x = i * 1000.0;
      d.Line(P(x - 100, 0), P(x + 100, 0));
      d.Line(P(x, 0), P(x, 100));
    }
    static std::wstring printed;
    printed.clear();
    acutSetTextSink([](const wchar_t* text) { printed += text; });
    CFittingInserter ins;
    ins.printMessages = messages;
    ins.readEntities(d.All(), false);
    ins.run();
    acutSetTextSink(nullptr);
    EXPECT_EQ(ins.insertedBlocks().size(), 3u);
    EXPECT_EQ(printed, messages ? L"\n3 T-Stücke werden eingesetzt" : L"");
    ins.closeModelSpace();
  }
}

// The whole run on a drawing ezdxf writes, read back with ezdxf.
TEST(FittingDrawing, ColdWaterNetReadBackWithEzdxf) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("fit_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string in = (dir / "net.dxf").string();
  FitScript("net " + pagereaders::quote(in));
  // The fittings folder without the 45 degree tee.
  const fs::path folder = dir / "Fittings";
  fs::create_directories(folder);
  const fs::path shipped = fs::path(VX_DATA_DIR) / "Support" / "VexaroKDUI" / "Fittings";
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != "FIT_T45.dxf") fs::copy_file(entry.path(), folder / entry.path().filename());

  FitDrawing d;
  ASSERT_EQ(d.db()->dxfIn(std::wstring(in.begin(), in.end()).c_str()), Acad::eOk);
  // Reading replaced the drawing's settings.
  d.Settings();
  const AcDbObjectIdArray layers{vxLayerUtil::getLayerId(kCold, 7, d.db()), vxLayerUtil::getLayerId(kHot, 7, d.db())};
  auto runOnce = [&] {
    CFittingInserter ins;
    ins.printMessages = 0;
    ins.setFittingsFolder(CString((folder.wstring() + L"/").c_str()));
    ins.addLayers(layers);
    ins.insertOnLayers();
    ins.refreshMarkers(true, false);
    ins.closeModelSpace();
  };
  runOnce();
  const std::string first = FitScript("read " + pagereaders::quote(d.Save("fitted.dxf")));
  const std::string expected =
      // Marker circles around the fittings (radius the scale, colour 7).
      "CIRCLE 0.000000 0.000000 20.000000 7 EG__S__ROHRE_TWK\n"
      "CIRCLE 1000.000000 0.000000 20.000000 7 EG__S__ROHRE_TWK\n"
      "CIRCLE 300.000000 0.000000 20.000000 7 EG__S__ROHRE_TWK\n"
      "CIRCLE 800.000000 0.000000 20.000000 7 EG__S__ROHRE_TWK\n"
      // The 45 degree tee has no block: one mark, scaled from the net's
      // extents (1300 x 20 / 1024). Fittings at their junctions, scaled 20,
      // turned to the lines.
      "INSERT Error 550.000000 0.000000 0.000000 25.390625 1.000000 0.000000 0.000000 0.000000 1.000000 0.000000 "
      "Report\n"
      // The cross tee: its first run leg the lower half of the crossing
      // line (the first line meeting there), its y axis the first branch.
      "INSERT FIT_KT 800.000000 0.000000 0.000000 20.000000 0.000000 -1.000000 0.000000 -1.000000 0.000000 0.000000 "
      "EG__S__ROHRE_TWK\n"
      // The 135 degree bend: first leg the bend line (drawn before the piece
      // of the main line that ends there), turned up to the main line.
      "INSERT FIT_R135 1000.000000 0.000000 0.000000 20.000000 0.707107 0.707107 0.000000 -0.707107 0.707107 "
      "0.000000 EG__S__ROHRE_TWK\n"
      // The bend at the start: first leg the main line (+x), the second down.
      "INSERT FIT_R90 0.000000 0.000000 0.000000 20.000000 1.000000 0.000000 0.000000 0.000000 -1.000000 0.000000 "
      "EG__S__ROHRE_TWK\n"
      "INSERT FIT_T 300.000000 0.000000 0.000000 20.000000 1.000000 0.000000 0.000000 0.000000 1.000000 0.000000 "
      "EG__S__ROHRE_TWK\n"
      // Lines cut back 20 from every fitting; the 45 degree junction as
      // drawn; the hot-water lines whole, the main line not split for them.
      "LINE 0.000000 -20.000000 0.000000 -300.000000 EG__S__ROHRE_TWK\n"
      "LINE 1014.142136 14.142136 1300.000000 300.000000 EG__S__ROHRE_TWK\n"
      "LINE 20.000000 0.000000 280.000000 0.000000 EG__S__ROHRE_TWK\n"
      "LINE 200.000000 -200.000000 200.000000 200.000000 EG__S__ROHRE_TWW\n"
      "LINE 300.000000 20.000000 300.000000 300.000000 EG__S__ROHRE_TWK\n"
      "LINE 320.000000 0.000000 550.000000 0.000000 EG__S__ROHRE_TWK\n"
      "LINE 550.000000 0.000000 691.421356 141.421356 EG__S__ROHRE_TWK\n"
      "LINE 550.000000 0.000000 780.000000 0.000000 EG__S__ROHRE_TWK\n"
      "LINE 680.000000 0.000000 680.000000 -200.000000 EG__S__ROHRE_TWW\n"
      "LINE 800.000000 -300.000000 800.000000 -20.000000 EG__S__ROHRE_TWK\n"
      "LINE 800.000000 20.000000 800.000000 300.000000 EG__S__ROHRE_TWK\n"
      "LINE 820.000000 0.000000 980.000000 0.000000 EG__S__ROHRE_TWK\n";
  EXPECT_EQ(first, expected);
  // A second run finds every line end at a fitting or marked: nothing changes.
  runOnce();
  EXPECT_EQ(FitScript("read " + pagereaders::quote(d.Save("fitted2.dxf"))), first);
  fs::remove_all(dir);
}

TEST(FittingMarkers, OnlyOwnMarkersAreRefreshed) {
  FitDrawing d;
  auto insert = [&](const wchar_t* name, const AcGePoint3d& at, const wchar_t* layer) {
    CFittingInserter ins;
    const AcDbObjectId block = ins.loadFittingBlock(name);
    auto* ref = new AcDbBlockReference(at, block);
    ref->setScaleFactors(AcGeScale3d(12));
    ref->setLayer(vxLayerUtil::getLayerId(layer, 7, d.db()));
    return d.Add(ref);
  };
  insert(L"FIT_T", P(0, 0), kCold);
  insert(L"FIT_T", P(100, 0), kCold);
  insert(L"FIT_R90K", P(200, 0), kCold);
  insert(L"FIT_KT", P(300, 0), L"FROZEN");
  AcDbLayerTableRecord* frozen = nullptr;
  ASSERT_EQ(acdbOpenObject(frozen, vxLayerUtil::getLayerId(L"FROZEN", 7, d.db()), AcDb::kForWrite), Acad::eOk);
  frozen->setIsFrozen(true);
  frozen->close();
  // A circle of the user's on the fittings layer.
  auto* own = new AcDbCircle(P(500, 0), AcGeVector3d::kZAxis, 5);
  own->setLayer(vxLayerUtil::getLayerId(L"FITTINGS", 7, d.db()));
  d.Add(own);
  auto circles = [&] {
    AcDbObjectIdArray ids;
    CollectObjectsOfClass(ids, AcDbCircle::desc());
    std::vector<double> radii;
    for (const AcDbObjectId& id : ids) {
      AcDbCircle* c = nullptr;
      if (acdbOpenObject(c, id, AcDb::kForRead) != Acad::eOk) continue;
      radii.push_back(c->radius() + (c->colorIndex() == 7 ? 1000 : 0));
      c->close();
    }
    std::sort(radii.begin(), radii.end());
    return radii;
  };
  for (int round = 0; round < 2; ++round) {
    CFittingInserter ins;
    ins.refreshMarkers(true, false);
    ins.closeModelSpace();
    EXPECT_EQ(circles(), (std::vector<double>{5, 1012, 1012})) << round;
  }
  {
    CFittingInserter ins;
    ins.refreshMarkers(false, false);
    ins.closeModelSpace();
    EXPECT_EQ(circles(), std::vector<double>{5});
  }
  // One block at a time, only while FITSTATE is on.
  AcDbObjectIdArray refs;
  CollectObjectsOfClass(refs, AcDbBlockReference::desc());
  KdUiVars()->make_set(L"FITSTATE", 0, VST_DRAWING);
  RefreshFittingMarkers(refs[0]);
  EXPECT_EQ(circles().size(), 1u);
  KdUiVars()->make_set(L"FITSTATE", 1, VST_DRAWING);
  RefreshFittingMarkers(refs[0]);
  EXPECT_EQ(circles().size(), 2u);
}

// Degenerate nets: the run ends, nothing is left half cut.
TEST(FittingBadInput, DegenerateNetsFinish) {
  FitDrawing d;
  d.Line(P(0, 0), P(0, 0));
  d.Line(P(5, 5), P(5 + 1e-12, 5));
  d.Line(P(0, 100), P(100, 100));
  d.Line(P(0, 100), P(100, 100));  // on top of each other
  for (int i = 0; i < 200; ++i) {  // 200 lines through one point
    const double a = i * 3.14159265358979323846 / 200;
    d.Line(P(500 - 100 * std::cos(a), 500 - 100 * std::sin(a)), P(500 + 100 * std::cos(a), 500 + 100 * std::sin(a)));
  }
  d.Line(P(1e15, 1e15), P(1e15 + 1e3, 1e15));
  d.Line(P(1e15, 1e15), P(1e15, 1e15 + 1e3));
  // A closed loop of four corners.
  d.Line(P(2000, 0), P(2100, 0));
  d.Line(P(2100, 0), P(2100, 100));
  d.Line(P(2100, 100), P(2000, 100));
  d.Line(P(2000, 100), P(2000, 0));
  auto* pl = new AcDbPolyline;
  pl->addVertexAt(0, AcGePoint2d(0, 0), 1e6);
  pl->addVertexAt(1, AcGePoint2d(10, 0));
  pl->setLayer(vxLayerUtil::getLayerId(kCold, 7, d.db()));
  d.Add(pl);
  CFittingInserter ins;
  ins.printMessages = 0;
  ins.readEntities(d.All(), false);
  ins.run();
  // The loop gets its four elbows; every line still runs the way it was drawn.
  int elbowsInLoop = 0;
  for (const auto& f : ins.elbowRecords())
    if (f.point.x >= 2000 && f.point.x <= 2100 && f.point.y >= 0 && f.point.y <= 100) ++elbowsInLoop;
  EXPECT_EQ(elbowsInLoop, 4);
  for (const auto& l : ins.lines()) {
    if (l.deleted) continue;
    EXPECT_TRUE(std::isfinite(l.start.x) && std::isfinite(l.end.y));
    AcGePoint3d s, e;
    ASSERT_TRUE(ReadLine(l.id, s, e));
    EXPECT_EQ(s, l.start);
    EXPECT_EQ(e, l.end);
  }
  ins.closeModelSpace();
}

}  // namespace

// A corner at a symbol's connection point is the symbol's joint: both line
// ends stay on the point and no bend goes there; the corner 100 away, not
// at a symbol, still gets its bend with both legs cut back 20.
TEST(FittingSymbols, NoBendAtASymbolConnection) {
  FitDrawing d;
  const AcDbObjectId drop = d.Line(P(0, 0), P(0, -100));
  const AcDbObjectId stub = d.Line(P(0, 0), P(50, 0));
  d.Line(P(0, -100), P(100, -100));
  CFittingInserter ins;
  ins.printMessages = 0;
  ins.addSymbolConnections({P(0, 0)});
  ins.readEntities(d.All(), false);
  ins.run();
  EXPECT_EQ(BlockNames(ins.insertedBlocks()), std::vector<std::wstring>{L"FIT_R90"});
  AcGePoint3d s, e;
  ASSERT_TRUE(ReadLine(stub, s, e));
  EXPECT_EQ(s, P(0, 0));
  ASSERT_TRUE(ReadLine(drop, s, e));
  EXPECT_EQ(s, P(0, 0));
  EXPECT_NEAR(e.distanceTo(P(0, -80)), 0, 1e-9);
  ins.closeModelSpace();
}
