// The wall model: the registry, the corner wall, the pre-wall's rules,
// outline, openings and body net, drawn into the bathroom drawing, saved,
// read by ezdxf and read back.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numbers>

#include "BathTestSupport.h"
#include "afx/ui/driver.h"
#include "arx/arx.h"
#include "arx/dbents.h"
#include "arx/dbtransparency.h"
#include "base3d/framework/FrameworkHelpers.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/EditorServices.h"
#include "cadcommon/Entities.h"
#include "cadcommon/VexaroVars.h"
#include "corebase/NumString.h"
#include "model/Eckwand.h"
#include "model/IwTolerance.h"
#include "model/Ridarud.h"
#include "shell/PrepareDrawing.h"

namespace {

constexpr double kPi = std::numbers::pi;

// A drawing made the working one (the bathroom fixture or an empty one),
// with the application names and a report list; all undone afterwards.
class WallDrawing : public ::testing::Test {
 protected:
  // The working database is switched before anything else because the application names and the
  // configuration variable set next are meant for that drawing. The previous one is kept, and
  // TearDown puts it back after each test.
  void SetUp() override {
    m_previous = acdbHostApplicationServices()->workingDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(&m_db);
    for (const wchar_t* app : kBathAppNames) RegisterApplicationName(app);
    bathVars()->make_set(L"IW_VERKLEIDUNGSDICKE", 12.5, 0);
    // While this scope object lives, what the walls report lands in m_reports. Tests compare that
    // list and its length, so each starts with an empty one.
    m_scope = std::make_unique<CIwandReportScope>(m_reports);
  }
  // The order matters. The registry's walls go first, while the test drawing is still the working
  // one. The report scope ends before the list is emptied, so nothing can be added to it
  // afterwards. The previous working database comes back last, before the members m_db and
  // m_bathroom are destroyed.
  void TearDown() override {
    CWallRegistry::instance().clear();
    releaseBathVars();  // the configuration values written for the process
    CNumString::UndefineMacro(L"VERKLEIDUNGSDICKE");
    m_scope.reset();
    while (!m_reports.IsEmpty()) delete m_reports.RemoveHead();
    acdbHostApplicationServices()->setWorkingDatabase(m_previous);
  }
  // The bathroom fixture instead of the empty drawing.
  void loadBathroom() {
    // The path is widened character by character further down, which is right for plain ASCII
    // paths.
    const std::string path = std::string(VX_FIXTURES_DIR) + "/bathroom.dxf";
    // The false argument leaves out the default drawing contents, as dxfIn expects an empty
    // database to read into.
    AcDbDatabase* db = new AcDbDatabase(false);
    ASSERT_EQ(db->dxfIn(std::wstring(path.begin(), path.end()).c_str()), Acad::eOk);
    m_bathroom.reset(db);
    acdbHostApplicationServices()->setWorkingDatabase(db);
    // The names and the cladding thickness given by SetUp went to the empty drawing, so the newly
    // loaded one needs them again.
    for (const wchar_t* app : kBathAppNames) RegisterApplicationName(app);
    bathVars()->make_set(L"IW_VERKLEIDUNGSDICKE", 12.5, 0);
  }
  // Handles and saving must refer to the drawing in use: once the bathroom is loaded it replaces
  // m_db here.
  AcDbDatabase* db() { return m_bathroom ? m_bathroom.get() : &m_db; }
  // The reports so far as "kind:text" lines.
  std::vector<std::wstring> reports() const {
    // The list is read without being emptied, so a test can call this repeatedly. The kind comes
    // first as a number; for the one-digit kinds used here, the first character of a line is the
    // whole kind.
    std::vector<std::wstring> out;
    for (POSITION p = m_reports.GetHeadPosition(); p;) {
      const CIfIwandReport* r = m_reports.GetNext(p);
      out.push_back(std::to_wstring(r->kind) + L":" + std::wstring(r->text.GetString()));
    }
    return out;
  }
  void clearReports() {
    while (!m_reports.IsEmpty()) delete m_reports.RemoveHead();
  }
  // A storey "00" of 2800 (slab 200, build-up 100): room height 2600.
  void addStorey() {
    // Of the 2800 storey height the 200 slab is taken off, which leaves 2600. The build-up of 100
    // does not lower that figure but matters again where a height is measured from the finished
    // floor.
    auto* rec = new vxGeschossRecord;
    rec->set(L"Erdgeschoss", L"EG", 2800, 100, 0, 200, 1);
    ASSERT_EQ(vxGeschossManager::instance()->appendRec(L"00", rec, -1), Acad::eOk);
  }

  AcDbDatabase m_db;
  std::unique_ptr<AcDbDatabase> m_bathroom;
  CIfIwandReportList m_reports;

 private:
  AcDbDatabase* m_previous = nullptr;
  std::unique_ptr<CIwandReportScope> m_scope;
};

// A pre-wall along +X from the origin with its back face on y = 0.
std::unique_ptr<CRidarud> preWall(int shape, int mounting, double length, double depth, double h0, double h1) {
  // The wall is neither registered nor drawn, and its outline is not built. m_posEnd is left alone
  // as well, so a test that calls check() without buildGeometry must set it by hand.
  auto w = std::make_unique<CRidarud>();
  w->m_shape = shape;
  w->m_mounting = mounting;
  w->m_startPoint = AcGePoint3d(0, 0, 0);
  w->m_depthDir = AcGeVector3d(0, 1, 0);
  w->m_lengthDir = AcGeVector3d(1, 0, 0);
  w->m_upDir = AcGeVector3d(0, 0, 1);
  w->m_length = length;
  w->m_depth = depth;
  // Entries 0 and 1 are the heights at the two ends, 2 and 3 those at the first and second ridge.
  // With h0 = 2000 and h1 = 2000.5 just the first end is lower.
  w->m_height[0] = h0;
  w->m_height[1] = w->m_height[2] = w->m_height[3] = h1;
  w->m_claddingThickness = 12.5;
  w->makeDescription()->number = 1;
  w->setNumber(1);
  return w;
}

}  // namespace

// ---- registry ----

TEST(WallRegistry, MinimalStandardStepsAndHash) {
  // Ten thousand steps from 1 would show a small error in the arithmetic, since each step builds
  // on the last. The largest state, 2147483646, is tried too: its product with 16807 does not fit
  // in 32 bits, so a step that multiplied in 32 bits would fail there.
  std::int32_t x = 1;
  for (int i = 0; i < 10000; ++i) x = parkMillerStep(x);
  EXPECT_EQ(x, 1043618065);
  EXPECT_EQ(parkMillerStep(1), 16807);
  EXPECT_EQ(parkMillerStep(2147483646), 2147466840);  // 16807 * (m - 1) mod m = m - 16807
}

// Walls name each other by plain pointers, so deleting one must clear each place where another
// still holds it. The test fills every kind of link with the same wall, replaces that wall in the
// registry, and expects nulls and empty lists.
TEST_F(WallDrawing, AReplacedWallLeavesNoOtherWallNamingIt) {
  addStorey();
  auto& registry = CWallRegistry::instance();
  AcDbObjectId a(db(), AcDbHandle(0x100)), b(db(), AcDbHandle(0x101));
  // These are bare pointers because the registry takes the walls over and deletes them. A smart
  // pointer here would free them a second time.
  auto* first = new CRidarud;
  auto* other = new CRidarud;
  ASSERT_TRUE(registry.put(a, first));
  ASSERT_TRUE(registry.put(b, other));
  other->m_coupledAt[1] = first;
  other->m_frontAt[0] = first;
  other->m_backAt[1] = first;
  other->m_wallOnTop = first;
  other->m_continuation[0] = first;
  other->m_partner = first;
  // The same wall is entered twice so that removing just the first match would be noticed.
  other->m_frontWalls = {first, first};
  other->m_backWalls = {first};
  ASSERT_TRUE(registry.put(a, new CRidarud));  // deletes first
  EXPECT_EQ(other->m_coupledAt[1], nullptr);
  EXPECT_EQ(other->m_frontAt[0], nullptr);
  EXPECT_EQ(other->m_backAt[1], nullptr);
  EXPECT_EQ(other->m_wallOnTop, nullptr);
  EXPECT_EQ(other->m_continuation[0], nullptr);
  EXPECT_EQ(other->m_partner, nullptr);
  EXPECT_TRUE(other->m_frontWalls.empty());
  EXPECT_TRUE(other->m_backWalls.empty());
  EXPECT_EQ(other->collectRelatedWalls(), 0);

  // A wall a construction works on stays; the new one is refused.
  CInstwand* held = registry.find(a);
  held->m_pKonstruktion = reinterpret_cast<CIwKonstruktion*>(held);  // only compared with null
  EXPECT_FALSE(registry.put(a, new CRidarud));
  EXPECT_FALSE(registry.remove(a));
  EXPECT_EQ(registry.find(a), held);
  // With the marker back at null the wall can be removed. Left set, it would refuse removal as it
  // did two lines earlier.
  held->m_pKonstruktion = nullptr;
  EXPECT_TRUE(registry.remove(a));
  EXPECT_EQ(registry.count(), 1);
}

// ---- corner wall ----

TEST_F(WallDrawing, CornerWallChecks) {
  addStorey();
  // Each row breaks one rule, except the first. Sides 600, 600, 1100 give cos gamma = (360000 +
  // 360000 - 1210000) / 720000 = -0.681, so gamma is about 133° and over 120°. Sides 500, 500,
  // 1000 have a + b = c and form no triangle. Sides 2400, 2400, 600 leave 14.4° between the two
  // long ones. The all-zero triangle is refused without a message.
  struct Case {
    double a, b, c, h;
    bool ok;
    const wchar_t* message;  // part of the error, or null
  } cases[] = {
      {1000, 1000, 1500, 1500, true, nullptr},
      {500, 500, 1000, 1500, false, L"Die Seiten 'a' und 'b'"},
      {600, 600, 1100, 1500, false, L"Gamma darf nicht größer als 120°"},
      {2600, 2000, 2000, 1500, false, L"größer als 2500 mm"},
      {1000, 1000, 1500, 199, false, L"mindestens 200 mm"},
      {1000, 1000, 1500, 5081, false, L"5080 mm ist überschritten"},
      {1000, 1000, 1500, -1, false, L"Höhe des Dreiecks darf nicht negativ"},
      {-1000, 1000, 1500, 1500, false, L"Seite 'a' des Dreiecks darf nicht negativ"},
      {0, 0, 0, 1500, false, nullptr},
      {2400, 2400, 600, 1500, false, L"zu spitzer Winkel von 14.4°"},
  };
  for (const Case& c : cases) {
    // Without this the reports of earlier rows would still be counted, and the expected size of
    // one would fail.
    clearReports();
    CEckwand w;
    w.m_sideA = c.a;
    w.m_sideB = c.b;
    w.m_sideC = c.c;
    w.m_height = c.h;
    w.m_cornerPoint = AcGePoint3d(0, 0, 0);
    w.m_dirB = AcGeVector3d(1, 0, 0);
    // A negative measure is refused by the geometry and then by the check.
    EXPECT_EQ(w.computeGeometry(true), c.a >= 0 && c.h >= 0) << c.a;
    // The geometry step accepts a triangle with bad proportions, even the all-zero one, and
    // refuses just the negative measures. Limits on size and angle are therefore found here, so a
    // caller needs both results.
    EXPECT_EQ(w.check(), c.ok) << c.a << " " << c.b << " " << c.c << " " << c.h;
    const auto r = reports();
    if (c.message) {
      ASSERT_EQ(r.size(), 1u) << c.a;
      EXPECT_NE(r[0].find(c.message), std::wstring::npos) << std::string(r[0].begin(), r[0].end());
      // Kind 2 is what each refusal in this table carries. The OSB note elsewhere has kind 0 and
      // skipped opening data kind 1.
      EXPECT_EQ(r[0][0], L'2');
    } else {
      EXPECT_TRUE(r.empty());
    }
  }
  // The passing wall's angles, worked out by the law of cosines.
  CEckwand w;
  w.m_sideA = 1000;
  w.m_sideB = 1000;
  w.m_sideC = 1500;
  w.m_height = 1500;
  w.m_cornerPoint = AcGePoint3d(0, 0, 0);
  w.m_dirB = AcGeVector3d(1, 0, 0);
  ASSERT_TRUE(w.computeGeometry(true));
  // From the law of cosines, cos gamma = (1000² + 1000² - 1500²) / (2 * 1000 * 1000) = -0.125,
  // hence 97.1808°. The two equal angles share the rest: (180 - 97.1808) / 2 = 41.4096.
  EXPECT_NEAR(w.m_gamma * 180 / kPi, 97.1808, 1e-4);
  double p2 = 0, p3 = 0, p1 = 0;
  w.getAngles(p2, p3, p1);
  EXPECT_NEAR(std::min({p2, p3, p1}) * 180 / kPi, 41.4096, 1e-4);
  EXPECT_NEAR(w.m_sideC, 1500, 1e-9);
  EXPECT_EQ(w.isRoomHigh(), 0);
  // 2600 is the storey's room height, so computing the geometry again turns the flag from 0 to 1.
  // Changing m_height alone is not relied on to update it.
  w.m_height = 2600;
  ASSERT_TRUE(w.computeGeometry(true));
  EXPECT_EQ(w.m_roomHigh, 1);
}

TEST_F(WallDrawing, CornerWallDrawnAndReadBack) {
  addStorey();
  CEckwand w;
  // Three different sides are used, so that swapping any two of them on the way into the drawing
  // or back would show up.
  w.m_sideA = 1000;
  w.m_sideB = 1200;
  w.m_sideC = 1500;
  w.m_height = 1400;
  w.m_cornerPoint = AcGePoint3d(100, 200, 0);
  w.m_dirB = AcGeVector3d(0, 1, 0);
  w.setNumber(3);
  ASSERT_TRUE(w.computeGeometry(true));
  ASSERT_TRUE(w.check());
  ASSERT_TRUE(w.draw());
  CInstwand* back = getWallOfEntity(w.m_entityId, true, true, false);
  ASSERT_NE(back, nullptr);
  // With the last argument false the returned wall belongs to the caller and is freed here. The
  // tests that pass true do not delete the wall they get, because it stays shared with the
  // registry and with other walls.
  std::unique_ptr<CInstwand> owned(back);
  CEckwand* e = back->asEckwand();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(back->asRidarud(), nullptr);
  EXPECT_NEAR(e->m_sideA, 1000, 1e-6);
  EXPECT_NEAR(e->m_sideB, 1200, 1e-6);
  EXPECT_NEAR(e->m_sideC, 1500, 1e-6);
  EXPECT_NEAR(e->m_height, 1400, 1e-6);
  EXPECT_EQ(e->m_number, 3);
  EXPECT_EQ(e->getDepth(), 600);
  // A point on side c's line picks side c.
  const AcGePoint3d mid = e->m_net.vertices[1] + (e->m_net.vertices[2] - e->m_net.vertices[1]) * 0.5;
  EXPECT_EQ(e->nearestSide(mid), 2);
}

// ---- pre-wall rules ----

TEST_F(WallDrawing, RulesAtTheirEdges) {
  addStorey();
  // The wall's verdict and its message are kept apart, since one does not imply the other: a wall
  // 10 mm above the room passes the check and still leaves a report. Each setup changes a wall
  // that passes, mostly to just inside or just outside one limit. For the slant, 230 - 30 = 200
  // falls short of the required 230.
  struct Case {
    const char* name;
    std::function<void(CRidarud&)> setup;
    bool ok;
    const wchar_t* message;  // part of the last report, or null for none
  } cases[] = {
      {"ridge 149", [](CRidarud& w) { w.m_shape = 1, w.m_posRidge1 = 149, w.m_height[2] = 2300; }, false,
       L"ersten Firstpunkt muss mindestens 150 mm"},
      {"ridge 150", [](CRidarud& w) { w.m_shape = 1, w.m_posRidge1 = 150, w.m_height[2] = 2300; }, true, nullptr},
      {"ridge at the end", [](CRidarud& w) { w.m_shape = 1, w.m_posRidge1 = w.m_posEnd, w.m_height[2] = 2300; }, false,
       L"'Dachform1'"},
      {"ridges at their ends' heights", [](CRidarud& w) { w.m_shape = 2, w.m_posRidge1 = 1000, w.m_posRidge2 = 1500; },
       false, L"auf einer Seite höher"},
      {"length 5050", [](CRidarud& w) { w.m_length = w.m_posEnd = 5050, w.m_claddingThickness = 25; }, true, nullptr},
      {"length 5051", [](CRidarud& w) { w.m_length = w.m_posEnd = 5051, w.m_claddingThickness = 25; }, false,
       L"5050 mm ist überschritten"},
      {"start slant -30 at 230",
       [](CRidarud& w) { w.m_length = w.m_posEnd = 230, w.m_claddingThickness = 10, w.m_slantStart = -30; }, false,
       L"minimale Wandlänge (inkl. Schrägen) von 230 mm"},
      {"depth 104", [](CRidarud& w) { w.m_depth = 104, w.m_claddingThickness = 25, w.m_roomHigh[0] = 1; }, false,
       L"Installationswände (inkl. Beplankung) von 105 mm"},
      {"10 mm above the room", [](CRidarud& w) { w.m_height[0] = w.m_height[1] = 2610; }, true,
       L"höher als die Raumhöhe (2600 mm)"},
      {"pre-assembly 2500 x 2100",
       [](CRidarud& w) {
         // The fixed start end takes one cladding thickness off the length, 2512.5 - 12.5 = 2500,
         // the figure the message shows. At 2500 x 2100 the element exceeds 3000 x 2000 whichever
         // way it is turned.
         w.m_preAssembly = 1, w.m_length = w.m_posEnd = 2512.5, w.m_height[0] = w.m_height[1] = 2100;
         w.m_roomHigh[0] = 1, w.m_depth = 200;
         w.m_endState[0] = 1;
       },
       false, L"(3000x2000 mm) ist überschritten: 2500x2100 mm."},
      {"pre-assembly 2900 x 1900",
       [](CRidarud& w) {
         // Here 2912.5 - 12.5 = 2900 by 1900 fits within 3000 x 2000, so the same setup passes
         // without a report.
         w.m_preAssembly = 1, w.m_length = w.m_posEnd = 2912.5, w.m_height[0] = w.m_height[1] = 1900;
         w.m_roomHigh[0] = 1, w.m_depth = 200;
         w.m_endState[0] = 1;
       },
       true, nullptr},
      {"pre-assembly with different heights and a slant",
       [](CRidarud& w) { w.m_preAssembly = 1, w.m_depth = 200, w.m_height[1] = 2100, w.m_slantEnd = 20; }, false,
       L"schrägem Wandanschluss nicht möglich"},
  };
  // The largest pre-assembled size comes from configuration variables. Both are set before the
  // loop because the message text compared in the table contains them, and TearDown releases them.
  bathVars()->make_set(L"IW_MAX_WANDLAENGE", 3000.0, 0);
  bathVars()->make_set(L"IW_MAX_WANDBREITE", 2000.0, 0);
  for (const Case& c : cases) {
    clearReports();
    // Deep enough (frame 187.5) for the 5080 mm height limit of mounted walls.
    auto w = preWall(0, 0, 2000, 200, 2000, 2000);
    w->m_roomHeight = 2600;
    // check() runs here without buildGeometry, which would otherwise supply the end position, room
    // height and room-high flags. They are set before the row's setup so that a row can override
    // them.
    w->m_posEnd = 2000;
    w->m_roomHigh[0] = w->m_roomHigh[1] = w->m_roomHigh[2] = 0;
    w->m_storeyId = vxGeschossManager::instance()->getAtDictkuerzel(L"00");
    c.setup(*w);
    EXPECT_EQ(w->check(), c.ok) << c.name;
    const auto r = reports();
    if (c.message) {
      ASSERT_FALSE(r.empty()) << c.name;
      // The last report is compared because a check may leave notes before the one that decides.
      EXPECT_NE(r.back().find(c.message), std::wstring::npos)
          << c.name << ": " << std::string(r.back().begin(), r.back().end());
    } else {
      // The text after the expectation is built just when it fails, that is when r is not empty,
      // so r.front() has an element to return.
      EXPECT_TRUE(r.empty()) << c.name << ": " << std::string(r.front().begin(), r.front().end());
    }
  }
}

TEST_F(WallDrawing, SolvanePartitionAndSteepTop) {
  addStorey();
  EditionScope harnek(true);
  // The same 1600 high free-standing wall is tried with its start end free and then fixed. Free,
  // it is over the limit and refused with a second report. Fixed, it passes, and the OSB note is
  // the first report in both rounds.
  for (int fixedEnd = 0; fixedEnd < 2; ++fixedEnd) {
    clearReports();
    auto w = preWall(0, 1, 2000, 200, 1600, 1600);
    w->m_claddingThickness = 25;
    w->m_roomHeight = 2600;
    w->m_roomHigh[0] = w->m_roomHigh[1] = w->m_roomHigh[2] = 0;
    w->m_endState[0] = fixedEnd;
    w->m_storeyId = vxGeschossManager::instance()->getAtDictkuerzel(L"00");
    EXPECT_EQ(w->checkKonstruktionsHoehe(), fixedEnd == 1);
    const auto r = reports();
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r[0][0], L'0');  // the OSB note
    EXPECT_NE(r[0].find(L"OSB-Platte"), std::wstring::npos);
    if (!fixedEnd) {
      ASSERT_EQ(r.size(), 2u);
      // 1525 from the finished floor less the 100 mm floor build-up.
      EXPECT_NE(r[1].find(L"von 1425 mm ist überschritten"), std::wstring::npos);
    }
  }
  // 60° top, depth 200, rise 50: rise 100, flat top round(200 - 57.735) = 142,
  // rise (200 - 142) * tan 60° = 100.459.
  auto w = preWall(0, 0, 2000, 200, 2000, 2000);
  w->m_inclination = kPi / 3;
  w->m_slopeRise = 50;
  // This check also changes the wall. A rise that is too small is raised to 100, the flat top is
  // rounded to whole millimetres, and the rise is then worked out again from the rounded depth so
  // that both still match the inclination. Code that calls it must read these values afterwards,
  // not before.
  EXPECT_TRUE(w->checkWandtiefe());
  EXPECT_EQ(w->m_flatTopDepth, 142);
  EXPECT_NEAR(w->m_slopeRise, 58 * std::sqrt(3.0), 1e-9);
}

// ---- outline ----

TEST_F(WallDrawing, OutlineAndDerivation) {
  addStorey();
  // The last three columns are what the wall must hold after building. Depth is rounded to whole
  // millimetres: 199.6 becomes 200 and 199.4 becomes 199. A top 0.8 below the room counts as room
  // high, one 1.2 below does not. An inclined top and a ridge give the flag 1 although their
  // heights, 2000 + 150 and 2400, stay below 2600.
  struct Case {
    const char* name;
    int shape;
    double depth, slant, inclination, h0, ridge;
    double depthBack, slantBack;
    int roomHigh;
  } cases[] = {
      {"45 degrees", 0, 150, 0, kPi / 4, 2000, 0, 150, 0, 1},
      {"0.8 below the room", 0, 150, 0, 0, 2599.2, 0, 150, 0, 1},
      {"1.2 below the room", 0, 150, 0, 0, 2598.8, 0, 150, 0, 0},
      {"depth 199.6", 0, 199.6, 0, 0, 2000, 0, 200, 0, 0},
      {"depth 199.4", 0, 199.4, 0, 0, 2000, 0, 199, 0, 0},
      {"start slant 50", 0, 150, 50, 0, 2000, 0, 150, 50, 0},
      {"ridge at 1200", 1, 150, 0, 0, 2000, 1200, 150, 0, 1},
  };
  for (const Case& c : cases) {
    auto w = preWall(c.shape, 0, 3000, c.depth, c.h0, c.h0);
    w->m_slantStart = c.slant;
    w->m_inclination = c.inclination;
    if (c.shape == 1) {
      w->m_posRidge1 = c.ridge;
      // Entry 2 is the ridge height. The end height stays at 2000, so the roof rises 400 over 1200
      // on one side and falls 400 over 1800 on the other.
      w->m_height[2] = w->m_height[3] = 2400;
    }
    ASSERT_TRUE(w->buildGeometry(true)) << c.name;
    EXPECT_EQ(w->m_depth, c.depthBack) << c.name;
    EXPECT_NEAR(w->m_slantStart, c.slantBack, 1e-9) << c.name;
    EXPECT_EQ(w->m_roomHigh[0], c.roomHigh) << c.name;
    EXPECT_NEAR(w->m_roomHeight, 2600, 1e-9) << c.name;
    EXPECT_NEAR(w->m_height[0], c.h0, 1e-9) << c.name;
    if (c.inclination > 0) {  // vertex 6 lies depth * tan 45° above vertex 5
      EXPECT_NEAR(w->m_net.vertex(6).z - w->m_net.vertex(5).z, 150, 1e-9) << c.name;
    }
    if (c.slant > 0) {  // vertex 2 lies 50 before the start along the wall (-X)
      EXPECT_NEAR(w->m_net.vertex(2).x, -50, 1e-9) << c.name;
    }
    if (c.shape == 1) {
      EXPECT_NEAR(w->m_posRidge1, 1200, 1e-9);
      EXPECT_NEAR(w->m_ridgePlane[0].distanceTo(w->m_corners[0]), 1200, 1e-9);
      // Under the ridge, a 400 wide footprint: the lower roof plane 200 off the ridge.
      EXPECT_NEAR(w->getHeightAt(AcGePoint3d(1200, 75, 0), 400), 2400 - 200 * 400.0 / 1200, 1e-6);
    }
  }
  // isRectangular: equal heights within 1e-10, or shape 4 without flag bit 0.
  auto w = preWall(0, 0, 3000, 150, 2000, 2000 + 5e-11);
  EXPECT_TRUE(w->isRectangular());
  // The wall now has ends of 2000 and 2001. Shape 4 is still rectangular with them, so for that
  // shape the heights are not compared, and the flag bit alone changes the answer.
  w->m_height[1] = 2001;
  EXPECT_FALSE(w->isRectangular());
  w->m_shape = 4;
  EXPECT_TRUE(w->isRectangular());
  w->m_dataFlags = 1;
  EXPECT_FALSE(w->isRectangular());
  auto ridge = preWall(1, 0, 3000, 150, 2000, 2000);
  // A ridged wall has no single height to set. The call must refuse and leave the old value as it
  // was, which the next line checks.
  EXPECT_FALSE(ridge->setHeight(1000));
  EXPECT_EQ(ridge->m_height[0], 2000);
}

TEST_F(WallDrawing, NewPreWallAndEdges) {
  // A new wall starts with values that mark it as not yet placed. Mounting -1 is neither of the
  // two mountings, and a start point at DBL_MAX is no usable position. A wall read back from its
  // body has mounting -1 too.
  CRidarud fresh;
  EXPECT_EQ(fresh.m_mounting, -1);
  EXPECT_EQ(fresh.m_roomHigh[0] + fresh.m_roomHigh[1] + fresh.m_roomHigh[2], 3);
  EXPECT_EQ(fresh.m_startPoint.x, DBL_MAX);
  EXPECT_EQ(fresh.m_relation[1][1], -2);
  addStorey();
  for (int mounting : {0, 1}) {
    auto w = preWall(0, mounting, 3000, 150, 2000, 2000);
    ASSERT_TRUE(w->buildGeometry(true));
    AcGeVector3d edge, cross, side;
    // One point gives opposite directions for the two mountings, so code that uses the edge's
    // direction must take the mounting into account.
    w->getEdgeAt(AcGePoint3d(1500, -10, 0), edge, cross, side);  // nearest the back edge
    if (mounting == 0)
      EXPECT_TRUE(edge.isEqualTo(AcGeVector3d(1, 0, 0))) << edge.x;  // the front edge's frame
    else
      EXPECT_TRUE(edge.isEqualTo(AcGeVector3d(-1, 0, 0))) << edge.x;  // reversed back edge
    EXPECT_TRUE(side.isEqualTo(AcGeVector3d(0, 0, 1)));
  }
}

TEST_F(WallDrawing, CompareBuildOrderAndModuleHeights) {
  // These walls have no built outline, so the comparison works from their fields alone. Raising
  // the second wall's end from 2000.5 to 2500 turns the result from 1 to -1, and marking it as
  // standing on a lower wall gives 0.
  auto a = preWall(0, 0, 2000, 150, 2000, 2000);
  auto b = preWall(0, 0, 2000, 150, 2000, 2000.5);
  EXPECT_EQ(CRidarud::compareBuildOrder(a.get(), b.get()), 1);
  b->m_height[1] = 2500;
  EXPECT_EQ(CRidarud::compareBuildOrder(a.get(), b.get()), -1);
  b->m_onLowerWallAtStart = 1;
  EXPECT_EQ(CRidarud::compareBuildOrder(a.get(), b.get()), 0);
  CString message;
  // Neither wall holds any modules, so there is nothing to object to and the message stays empty.
  EXPECT_TRUE(CRidarud::checkModuleHeights(a.get(), b.get(), message));
  EXPECT_TRUE(message.IsEmpty());
}

// ---- openings ----

TEST_F(WallDrawing, OpeningRules) {
  addStorey();
  // An opening is given as distance along the wall, bottom, width and height. From 900 with height
  // 1200 it would reach 2100 in a 2000 high wall, so it is cut to 1100 and gets flag 8; one that
  // starts at the floor gets flag 4. Ending at 1900 leaves 100 and is refused. The pair stands
  // 1150 - (600 + 400) = 150 apart, and the second is dropped without a message.
  struct Case {
    const char* name;
    int shape;
    double slantStart;
    std::vector<CRidarud::tOpening> openings;
    size_t kept;
    int flags;      // of the first kept
    double height;  // of the first kept
    const wchar_t* message;
  } cases[] = {
      {"left margin 204", 0, 0, {{204, 900, 400, 600}}, 0, 0, 0, L"linken Rand"},
      {"left margin 205", 0, 0, {{205, 900, 400, 600}}, 1, 0, 600, nullptr},
      {"slant -40 widens the margin", 0, -40, {{230, 900, 400, 600}}, 0, 0, 0, L"linken Rand"},
      {"upper margin", 0, 0, {{1000, 900, 400, 1000}}, 0, 0, 0, L"oberen Rand (mindestens 205 mm"},
      {"clipped and open at the top", 0, 0, {{1000, 900, 400, 1200}}, 1, 8, 1100, nullptr},
      {"door through the wall", 0, 0, {{1000, 0, 800, 2500}}, 0, 0, 0, L"unterbricht die Ridarud"},
      {"door", 0, 0, {{1000, 0, 800, 1500}}, 1, 4, 1500, nullptr},
      {"too narrow", 0, 0, {{1000, 900, 190, 600}}, 0, 0, 0, L"zu klein (min B/H = 200/200)"},
      {"150 apart", 0, 0, {{600, 900, 400, 600}, {1150, 900, 400, 600}}, 1, 0, 600, nullptr},
      {"roof slope", 3, 0, {{1000, 900, 400, 600}}, 0, 0, 0, nullptr},
      {"straight without openings", 4, 0, {{1000, 900, 400, 600}}, 0, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    // The answer must be waiting before the check runs, because the check shows its message box
    // during the call.
    if (c.message) driver.Answer(IDOK, c.message);
    auto w = preWall(c.shape, 0, 3000, 150, 2000, 2000);
    w->m_slantStart = c.slantStart;
    ASSERT_TRUE(w->buildGeometry(true));
    // The openings are put in after the outline is built, so what is left of them is the result of
    // checkOpenings alone.
    w->m_openings = c.openings;
    // False means that an opening was dropped, except for shape 4: it takes no openings, so its
    // list is emptied and the check still succeeds. Shape 3 is emptied too but returns false.
    EXPECT_EQ(w->checkOpenings(), c.kept == c.openings.size() || c.shape == 4) << c.name;
    ASSERT_EQ(w->m_openings.size(), c.kept) << c.name;
    if (c.kept) {
      EXPECT_EQ(w->m_openings[0].flags, c.flags) << c.name;
      EXPECT_NEAR(w->m_openings[0].height, c.height, 1e-9) << c.name;
    }
    // An unused answer means the expected message never came, and the count of messages catches an
    // unexpected one. Both are needed.
    EXPECT_EQ(driver.Remaining(), 0u) << c.name;
    EXPECT_EQ(driver.Messages().size(), c.message ? 1u : 0u) << c.name;
  }
}

// ---- drawing the bathroom ----

namespace {

struct BodyCounts {
  int vertices, faces;
};

BodyCounts countsOf(const AcDbObjectId& id) {
  // The function returns a value, so it uses EXPECT; the ASSERT macros need a function returning
  // void.
  tNetGeometry net;
  EXPECT_TRUE(getPNet(id, net));
  return {net.vertexCount(), net.faceCount()};
}

}  // namespace

TEST_F(WallDrawing, BathroomWallsDrawnSavedAndReadBack) {
  loadBathroom();
  CIfIwandSettings settings;
  settings.claddingThickness = 12;
  settings.roomHeight = 2400;
  prepareDrawing(settings);
  // The drawing's storey stays as it was (room 2600).
  EXPECT_EQ(vxGeschossManager::instance()->getCount(), 1);
  // prepareDrawing was handed a thickness of 12, so the 12.5 that the walls below are built with
  // is set once more.
  bathVars()->make_set(L"IW_VERKLEIDUNGSDICKE", 12.5, 0);

  // An empty opening list does not mean a wall without openings: the mounted wall takes the window
  // and the door from the drawing. The straight mounted wall stands in the same place and must
  // ignore them, hence its plain 8 vertices and 6 faces.
  struct Case {
    const char* name;
    int shape, mounting;
    std::vector<CRidarud::tOpening> openings;
    BodyCounts counts;
  } cases[] = {
      // Bathroom window and door taken from the drawing: 8 outline vertices,
      // 14 more points per face (8 opening corners, 4 cut ends at the top,
      // 2 below the window), 2 x 10 cell records, 4 window reveals, 14 bands.
      {"mounted with window and door", 0, 0, {}, {36, 38}},
      {"free-standing", 0, 1, {}, {8, 6}},
      // 8 more points per face (4 corners, 4 cut ends), 2 x 6 cell records,
      // 4 reveals, 8 bands.
      {"free-standing with a window", 0, 1, {{1000, 900, 900, 1200}}, {24, 24}},
      // A niche 50 deep from the front: its four back corners and back face more.
      {"free-standing with a niche", 0, 1, {{1000, 900, 900, 1200, 50, 1}}, {28, 25}},
      {"one ridge", 1, 1, {}, {10, 9}},
      {"two ridges", 2, 1, {}, {12, 10}},
      {"roof slope", 3, 1, {}, {10, 7}},
      {"straight, no openings", 4, 0, {}, {8, 6}},
  };
  std::vector<AcDbObjectId> bodies;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  int number = 1;
  for (const Case& c : cases) {
    auto w = preWall(c.shape, c.mounting, 4000, 150, 2600, 2600);
    w->m_startPoint = AcGePoint3d(0, 0, 0);
    // The number is used before it is raised further down, so the second wall stands at y = 2000,
    // the third at 3000 and so on. That keeps the free-standing ones apart and away from the
    // bathroom wall at y = 0.
    if (c.mounting == 1) w->m_startPoint = AcGePoint3d(0, 1000.0 * number, 0);  // in the room
    w->m_inclination = c.shape == 3 ? kPi / 6 : 0;
    if (c.shape == 1 || c.shape == 2) {
      // The ends are at 1800 and the ridges at 2400; with two ridges the second is lowered to
      // 2300, so that mixing up the two would matter.
      w->m_height[0] = w->m_height[1] = 1800;
      w->m_height[2] = w->m_height[3] = 2400;
      w->m_posRidge1 = 1500;
      w->m_posRidge2 = 2500;
      if (c.shape == 2) w->m_height[3] = 2300;
    }
    if (c.shape == 3) w->m_height[0] = w->m_height[1] = 2000;
    w->m_openings = c.openings;
    // Numbers run from 1 in table order. The checks after reopening find their row by them: 1 has
    // the window and door, 4 the niche, 5 one ridge and 7 the roof slope. Inserting a row means
    // changing those numbers.
    w->setNumber(number++);
    ASSERT_TRUE(w->draw()) << c.name;
    const BodyCounts got = countsOf(w->m_entityId);
    EXPECT_EQ(got.vertices, c.counts.vertices) << c.name;
    EXPECT_EQ(got.faces, c.counts.faces) << c.name;
    // Drawn again: no second body.
    const AcDbObjectId body = w->m_entityId;
    ASSERT_TRUE(w->draw());
    EXPECT_EQ(w->m_entityId, body);
    bodies.push_back(body);
  }
  EXPECT_EQ(driver.Messages().size(), 0u);

  TempFolder temp;
  const auto file = temp.path() / "bathroom_walls.dxf";
  ASSERT_EQ(db()->dxfOut(file.wstring().c_str()), Acad::eOk);
  // The fuzz harness's seed: kept where VX_KEEP_WALL_DRAWING names a folder.
  if (const char* keep = std::getenv("VX_KEEP_WALL_DRAWING"))
    std::filesystem::copy_file(file, std::filesystem::path(keep) / "bathroom_walls.dxf",
                               std::filesystem::copy_options::overwrite_existing);

  // Read back from the reopened drawing.
  AcDbDatabase reopened(false);
  ASSERT_EQ(reopened.dxfIn(file.wstring().c_str()), Acad::eOk);
  // The search below takes no database and looks in the working one, so the reopened drawing must
  // be made current first.
  acdbHostApplicationServices()->setWorkingDatabase(&reopened);
  AcDbObjectIdArray meshes;
  CollectObjectsOfClass(meshes, AcDbPolyFaceMesh::desc());
  int walls = 0;
  for (const auto& id : meshes) {
    // The bathroom may hold other meshes. Those that are not walls give a negative kind and are
    // passed over.
    if (getWallKind(id, true) < 0) continue;
    CInstwand* wall = getWallOfEntity(id, true, true, true);
    ASSERT_NE(wall, nullptr);
    CRidarud* r = wall->asRidarud();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->m_depth, 150);
    EXPECT_EQ(r->m_length, 4000);
    EXPECT_EQ(r->m_mounting, -1);  // mounting is the description's, not the body's
    if (r->m_number == 1) {
      ASSERT_EQ(r->m_openings.size(), 2u);
      EXPECT_NEAR(r->m_openings[0].x, 1000, 1e-6);
      EXPECT_NEAR(r->m_openings[0].bottom, 900, 1e-6);
      EXPECT_NEAR(r->m_openings[0].width, 900, 1e-6);
      EXPECT_NEAR(r->m_openings[0].height, 1200, 1e-6);
      EXPECT_NEAR(r->m_openings[1].x, 2500, 1e-6);
      // The door keeps flag 4 through saving, so it is still known to start at the floor.
      EXPECT_EQ(r->m_openings[1].flags, 4);
      ASSERT_NE(r->m_pDescription, nullptr);
      EXPECT_EQ(r->m_pDescription->number, 1);
      EXPECT_NEAR(r->m_height[0], 2600, 1e-6);
    }
    if (r->m_number == 4) {  // the niche
      ASSERT_EQ(r->m_openings.size(), 1u);
      EXPECT_EQ(r->m_openings[0].niche, 50);
      EXPECT_EQ(r->m_openings[0].nicheFromFront, 1);
    }
    if (r->m_number == 5) {
      EXPECT_EQ(r->m_shape, 1);
      EXPECT_NEAR(r->m_posRidge1, 1500, 1e-6);
      EXPECT_NEAR(r->m_height[2], 2400, 1e-6);
    }
    if (r->m_number == 7) {
      EXPECT_EQ(r->m_shape, 3);
      EXPECT_NEAR(r->m_inclination, kPi / 6, 1e-9);
    }
    ++walls;
  }
  // There is one body for each row, although every wall was drawn twice.
  EXPECT_EQ(walls, 8);
  // The reopened drawing is a local and is destroyed when the test ends, so it must stop being the
  // working one before that, including when the test is skipped just below.
  acdbHostApplicationServices()->setWorkingDatabase(db());

  // Skipping ends the test here. It comes last so that the checks of the walls read back have run
  // even without ezdxf.
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the saved drawing is not checked";
  // A second, independent reader confirms the file. In a polyface mesh, vertices and face records
  // share one list, and a negative vertex number in a face record marks the edge that starts there
  // as hidden, so the script counts negative numbers. It also prints the layer's transparency and
  // the first six group codes of the wall's data.
  const std::string out = runProgram(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "for e in doc.modelspace().query('POLYLINE'):\n"
      "    if not e.has_xdata('VEXARO_Iwand'): continue\n"
      "    x = e.get_xdata('VEXARO_Iwand')\n"
      "    faces = [v for v in e.vertices if v.is_face_record]\n"
      "    verts = [v for v in e.vertices if v.is_poly_face_mesh_vertex]\n"
      "    hidden = sum(1 for f in faces for k in ('vtx0','vtx1','vtx2','vtx3') if f.dxf.get(k, 0) < 0)\n"
      "    layer = doc.layers.get(e.dxf.layer)\n"
      "    print(e.is_poly_face_mesh, 'VW' in e.dxf.layer, len(verts), len(faces), hidden,\n"
      "          round(layer.transparency, 3), ','.join(str(t.code) for t in x[:6]), x[0].value)\n"
      "\" '" +
      file.string() + "'");
  // Hidden edges, counted by hand: mounted with openings 20 cell records x 4,
  // 14 bands at their second corner and 6 bands where the outline runs on;
  // free-standing plain 2 x 4 + 4; the roof slope's fixed list hides 4.
  EXPECT_NE(out.find("True True 36 38 100 0.2 1000,1071,1071,1070,1000,1000 HARNEK_QUILLON"), std::string::npos) << out;
  EXPECT_NE(out.find("True True 8 6 12 0.2 1000,1071,1071,1070,1000,1000 HARNEK_QUILLON"), std::string::npos) << out;
  EXPECT_NE(out.find("True True 10 7 4 0.2 1000,1071,1071,1070,1000,1000 HARNEK_QUILLON"), std::string::npos) << out;
}

// ---- extended data ----

TEST_F(WallDrawing, OlderDataVersionsAndBadOpeningData) {
  addStorey();
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  // Two windows: their corners are vertices 9 to 12 and 13 to 16.
  auto w = preWall(0, 0, 3000, 150, 2000, 2000);
  w->m_openings = {{600, 900, 300, 600}, {1800, 900, 300, 600}};
  ASSERT_TRUE(w->draw());
  const AcDbObjectId body = w->m_entityId;
  // The wall's own data is replaced on the same body, so each case reads identical geometry
  // through different groups. The list has to begin with the application name, since extended data
  // is filed under it.
  auto rewrite = [&](std::function<void(RESBUFCLASS&)> build) {
    RESBUFCLASS list;
    list.Add(1001, kWallApp);
    build(list);
    ASSERT_TRUE(XData::SetXData(body, list));
  };
  // The upper 16 bits of the second 1071 value hold the version: 0x10000 is version 1 and 0x20000
  // version 2. 0xFFFF0000 is negative as an int, yet must read as 65535 and not as -1.
  struct Case {
    const char* name;
    std::function<void(RESBUFCLASS&)> build;
    bool reads;
    size_t openings;
    int version;
  } cases[] = {
      {"version 0 with two openings",
       [](RESBUFCLASS& l) {
         l.Add(1000, kWallMarker), l.Add(1071, 0), l.Add(1071, 0);  // shape, flags of version 0
         // In version 0 an opening is stored as the numbers of its four corner vertices, with a 0
         // between one opening and the next. Its position and size are worked out again from those
         // vertices.
         for (int k : {9, 10, 11, 12, 0, 13, 14, 15, 16}) l.Add(1071, k);
       },
       true, 2, 0},
      {"version 1 carries no openings",
       [](RESBUFCLASS& l) {
         l.Add(1000, kWallMarker), l.Add(1071, 0), l.Add(1071, 0x10000);
         // These four numbers would make up an opening in version 0. In version 1 they must be
         // ignored.
         for (int k : {9, 10, 11, 12}) l.Add(1071, k);
       },
       true, 0, 1},
      {"vertex numbers past the net",
       [](RESBUFCLASS& l) {
         // Version 2 adds further groups and an opening count, here 2, before the vertex numbers.
         l.Add(1000, kWallMarker), l.Add(1071, 0), l.Add(1071, 0x20000), l.Add(1070, 0), l.Add(1000, L""),
             l.Add(1000, L""), l.Add(1070, 2);
         for (int k : {9, 10, 11, 12}) l.Add(1071, k);
         l.Add(1071, 0), l.Add(1040, 0.0);
         // Vertex 900 does not exist in this net. The second opening is left out while the first
         // is kept, so one bad entry does not cost the whole wall.
         for (int k : {9, 10, 11, 900}) l.Add(1071, k);
       },
       true, 1, 2},
      {"count larger than the groups present",
       [](RESBUFCLASS& l) {
         l.Add(1000, kWallMarker), l.Add(1071, 0), l.Add(1071, 0x20000), l.Add(1070, 0), l.Add(1000, L""),
             l.Add(1000, L""), l.Add(1070, 30000);
         // The count claims 30000 openings, but the groups end after the first. Reading must stop
         // with the data and not trust the count. The opening is kept even though the two groups
         // that may follow it are absent.
         for (int k : {9, 10, 11, 12}) l.Add(1071, k);
       },
       true, 1, 2},
      {"no marker", [](RESBUFCLASS& l) { l.Add(1000, L"ANDERES"), l.Add(1071, 0); }, false, 0, 0},
      {"wrong group type", [](RESBUFCLASS& l) { l.Add(1000, kWallMarker), l.Add(1070, 0); }, false, 0, 0},
      {"version 65535",
       [](RESBUFCLASS& l) { l.Add(1000, kWallMarker), l.Add(1071, 0), l.Add(1071, static_cast<int>(0xFFFF0000u)); },
       true, 0, 65535},
  };
  for (const Case& c : cases) {
    rewrite(c.build);
    clearReports();
    // A fresh wall is used for each case and given nothing but the entity, so every value checked
    // below must come from the drawing.
    CRidarud r;
    r.m_entityId = body;
    ASSERT_EQ(r.readFromEntity(false), c.reads) << c.name;
    if (!c.reads) continue;
    EXPECT_EQ(r.m_dataVersion, c.version) << c.name;
    EXPECT_EQ(r.m_openings.size(), c.openings) << c.name;
    if (c.openings == 2) {
      EXPECT_NEAR(r.m_openings[1].x, 1800, 1e-9);
    }
    // The name is turned into a std::string because comparing two char pointers would compare
    // addresses and not text.
    if (std::string(c.name) == "vertex numbers past the net") {  // skipped with a warning
      const auto rr = reports();
      ASSERT_EQ(rr.size(), 1u);
      EXPECT_EQ(rr[0][0], L'1');
    }
  }
  EXPECT_EQ(driver.Messages().size(), 0u);
}

// ---- drawing setup ----

TEST_F(WallDrawing, PrepareDrawingKeepsAStoreyAndMapsOutputs) {
  addStorey();
  // The setting and the stored value are not the same number: 1 and 2 change places, 0 stays, and
  // a value outside these, here 5, is stored as 1.
  struct Case {
    int boardOutput, stored;
  } cases[] = {{0, 0}, {1, 2}, {2, 1}, {5, 1}};
  for (const Case& c : cases) {
    CIfIwandSettings s;
    s.boardOutput = c.boardOutput;
    s.roomHeight = 3000;
    // The stored variable means the opposite of the setting, so 0 here must appear as 1 below.
    s.shortTexts = 0;
    prepareDrawing(s);
    EXPECT_EQ(bathVars()->getInt(L"STL_AUSGABE_BEPLANKUNGS_TYP", 1, -1), c.stored);
    EXPECT_EQ(bathVars()->getInt(L"STL_LANGTEXT", 1, -1), 1);
  }
  EXPECT_EQ(vxGeschossManager::instance()->getCount(), 1);
  double z1 = 0, z4 = 0;
  ASSERT_TRUE(getStoreyLevels(vxGeschossManager::instance()->getAtDictkuerzel(L"00"), &z1, nullptr, nullptr, &z4));
  // The settings asked for a room height of 3000, but the storey already in the drawing wins and
  // keeps its 2600. After four calls there is still one storey and one plant.
  EXPECT_EQ(z4 - z1, 2600);
  EXPECT_EQ(vxAnlagenManager::instance()->getCount(), 1);
  EXPECT_FALSE(vxKomponentenManager::instance()->getAtDictkuerzel(L"VWÄNDE").isNull());
}

// ---- couplings ----

namespace {

// A pre-wall along a direction from a start point, depth to its left side
// (seen along the wall) unless given.
std::unique_ptr<CRidarud> wallAlong(AcGePoint3d start, AcGeVector3d along, AcGeVector3d depthDir, double length,
                                    double depth, double height, int number) {
  auto w = preWall(0, 0, length, depth, height, height);
  w->m_startPoint = start;
  w->m_lengthDir = along;
  w->m_depthDir = depthDir;
  // preWall has numbered both the wall and its description 1, so both are overwritten here to stay
  // equal.
  w->setNumber(number);
  w->makeDescription()->number = number;
  return w;
}

}  // namespace

TEST_F(WallDrawing, CouplingsInLineAtTJointsAndAtACornerWall) {
  addStorey();
  prepareDrawing(CIfIwandSettings());
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  const AcGeVector3d X(1, 0, 0), Y(0, 1, 0), minusX(-1, 0, 0);
  // A along +X (front towards +Y); B in line at A's end, deeper; T walls
  // against A's front face at x = 1400 and x = 700 (drawn in that order).
  auto a = wallAlong({0, 0, 0}, X, Y, 2000, 150, 2000, 1);
  auto b = wallAlong({2000, 0, 0}, X, Y, 2000, 210, 2000, 2);
  auto t1 = wallAlong({1400, 150, 0}, Y, minusX, 1000, 150, 2000, 3);
  auto t2 = wallAlong({700, 150, 0}, Y, minusX, 1000, 150, 2000, 4);
  for (auto* w : {a.get(), b.get(), t1.get(), t2.get()}) ASSERT_TRUE(w->draw());
  // A corner wall whose side c lies on A's start edge.
  CEckwand corner;
  corner.setNumber(5);
  // Side c runs from the second to the third vertex, along x = 0 from y = -200 to 500, and so
  // covers A's start edge from 0 to 150. With false the geometry is worked out from these vertices
  // and not from the side lengths.
  corner.m_net.vertices = {{-500, 150, 0},    {0, -200, 0},    {0, 500, 0},
                           {-500, 150, 1500}, {0, -200, 1500}, {0, 500, 1500}};
  ASSERT_TRUE(corner.computeGeometry(false));
  ASSERT_TRUE(corner.draw());

  // Couplings are sought among the walls as read from the drawing. This is a different object from
  // the local one that drew the body, so the links have to be checked on ra and not on a.
  CInstwand* wall = getWallOfEntity(a->m_entityId, true, true, true);
  ASSERT_NE(wall, nullptr);
  CRidarud* ra = wall->asRidarud();
  // A body does not store the mounting, so a wall read back has -1 until it is set.
  ra->m_mounting = 0;
  ra->findCouplings();
  EXPECT_EQ(driver.Messages().size(), 0u);
  // A corner wall at an end shows in the end state alone; the pointer to a coupled pre-wall stays
  // null.
  EXPECT_EQ(ra->m_endState[0], 3);  // the corner wall
  EXPECT_EQ(ra->m_coupledAt[0], nullptr);
  ASSERT_NE(ra->m_coupledAt[1], nullptr);
  EXPECT_EQ(ra->m_coupledAt[1]->m_number, 2);
  EXPECT_EQ(ra->m_couplingKind[1], 3);
  EXPECT_EQ(ra->m_endState[1], 2);
  EXPECT_EQ(ra->m_relation[1][0], 1);  // B is deeper
  EXPECT_EQ(ra->m_relation[1][1], 0);
  // The link is made in both directions, which is why a wall's removal has to clear the other side
  // too.
  EXPECT_EQ(ra->m_coupledAt[1]->m_coupledAt[0], ra);
  ASSERT_EQ(ra->m_frontWalls.size(), 2u);
  EXPECT_EQ(ra->m_frontWalls[0]->m_number, 4);  // ordered along A: x = 700, then 1400
  EXPECT_EQ(ra->m_frontWalls[1]->m_number, 3);
  EXPECT_EQ(ra->m_frontWalls[0]->m_coupledAt[0], ra);
  // B and the two T walls make three. The corner wall is not among them.
  EXPECT_EQ(ra->collectRelatedWalls(), 3);
  EXPECT_EQ(ra->m_couplingsFound, 1);

  // From the T wall's side: an inner corner at its start, entered in A's list.
  CRidarud* rt = getWallOfEntity(t1->m_entityId, true, true, true)->asRidarud();
  // The first search has linked these same shared walls already. Without clearing, the T wall's
  // own search could not be told apart from what A's search left behind.
  clearCouplings(ra);
  rt->m_mounting = 0;
  rt->findCouplings();
  EXPECT_EQ(rt->m_couplingKind[0], 2);
  EXPECT_EQ(rt->m_coupledAt[0], ra);
  // The other T wall was not searched for this time, so A's list holds just the wall that ran the
  // search.
  ASSERT_EQ(ra->m_frontWalls.size(), 1u);
  EXPECT_EQ(ra->m_frontWalls[0], rt);
}

TEST_F(WallDrawing, CouplingRulesShowTheirMessages) {
  addStorey();
  prepareDrawing(CIfIwandSettings());
  const AcGeVector3d X(1, 0, 0), Y(0, 1, 0);
  // In the first row the deeper wall has 190, below the required 198. In the second, the depth is
  // enough but the heights differ by 50, below the required 100.
  struct Case {
    const char* name;
    double depthA, depthB, heightA, heightB;
    const wchar_t* message;
  } cases[] = {
      {"deeper one too shallow", 120, 190, 2000, 2000, L"Die tiefere der Vorwände muss mindestens 198mm tief sein!"},
      {"height step too small", 200, 260, 2000, 2050,
       L"Höhenunterschied der gekoppelten Vorwände muss mindestens 100mm"},
      // Half a millimetre is no step at either end (1 mm at both ends).
      {"half a millimetre", 200, 260, 2000, 2000.5, nullptr},
  };
  int number = 1;
  for (const Case& c : cases) {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    if (c.message) driver.Answer(IDOK, c.message);
    // All pairs stay in one drawing, so they are kept far apart to avoid coupling with each other.
    // The number grows by two per case, giving y = 5000, 15000 and 25000.
    const double y = 5000.0 * number;
    auto a = wallAlong({0, y, 0}, X, Y, 2000, c.depthA, c.heightA, number++);
    auto b = wallAlong({2000, y, 0}, X, Y, 2000, c.depthB, c.heightB, number++);
    ASSERT_TRUE(a->draw());
    ASSERT_TRUE(b->draw());
    CRidarud* ra = getWallOfEntity(a->m_entityId, true, true, true)->asRidarud();
    ra->m_mounting = 0;
    ra->findCouplings();
    EXPECT_EQ(driver.Remaining(), 0u) << c.name;
    EXPECT_EQ(driver.Messages().size(), c.message ? 1u : 0u) << c.name;
    ASSERT_NE(ra->m_coupledAt[1], nullptr) << c.name;  // links made before a message stay
  }
}

TEST_F(WallDrawing, ALayerNameTooLongIsRefusedAndReported) {
  addStorey();
  // The component's key goes into the layer name, and a symbol name in a drawing may have at most
  // 255 characters, so 300 cannot work.
  const std::wstring longKey(300, L'V');
  ASSERT_FALSE(FrameworkHelpers::appendKomponente(L"Vorwände", L"VWÄNDE", longKey.c_str(), 120, 25).isNull());
  auto w = preWall(0, 0, 2000, 150, 2000, 2000);
  // All entities are counted before and after, so that a body left behind by the failed draw would
  // be noticed even though the wall itself holds no entity.
  const int before = [] {
    AcDbObjectIdArray ids;
    CollectObjectsOfClass(ids, AcDbEntity::desc());
    return static_cast<int>(ids.size());
  }();
  EXPECT_FALSE(w->draw());
  EXPECT_TRUE(w->m_entityId.isNull());
  AcDbObjectIdArray ids;
  CollectObjectsOfClass(ids, AcDbEntity::desc());
  EXPECT_EQ(static_cast<int>(ids.size()), before);
  const auto r = reports();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_NE(r[0].find(L"Layer"), std::wstring::npos);
}

TEST_F(WallDrawing, ModulesOfTheWallCollectedFromItsBlockReferences) {
  addStorey();
  CatalogueScope catalogues(true);  // the Solvane line
  auto w = preWall(0, 0, 3000, 150, 2000, 2000);
  ASSERT_TRUE(w->draw());
  // A module names its wall by the handle of the wall's body, so the wall must be drawn before the
  // references can be written.
  const CString handle = getHandleText(w->m_xdata);
  ASSERT_FALSE(handle.IsEmpty());
  AcDbBlockTable* bt = nullptr;
  ASSERT_EQ(db()->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
  auto* def = new AcDbBlockTableRecord;
  def->setName(L"MODUL");
  AcDbObjectId defId;
  ASSERT_EQ(bt->add(defId, def), Acad::eOk);
  // The records are closed before the references are inserted, because an object open for writing
  // cannot be opened by other code.
  def->close();
  bt->close();
  // The module, one switched off (1071 0), one of another wall, one of another catalogue.
  struct Ref {
    // Just the first row meets all three conditions: switched on, from the active catalogue and
    // owned by this wall. Each other row fails exactly one of them.
    int on;
    const wchar_t* catalogue;
    const wchar_t* owner;
  } refs[] = {{1, L"HARNEK_SOLVANE", handle},
              {0, L"HARNEK_SOLVANE", handle},
              {1, L"HARNEK_SOLVANE", L"FFFF"},
              {1, L"HRNK_QUIL", handle}};
  for (const Ref& r : refs) {
    auto* ref = new AcDbBlockReference(AcGePoint3d(500, 0, 0), defId);
    AcDbObjectId id = ObjektEinfuegen(ref);
    ASSERT_FALSE(id.isNull());
    RESBUFCLASS product;
    product.Add(1001, L"VEXARO_PRODUCT");
    // A missing 1071 group means switched on, so it is written just for the module that is off.
    if (!r.on) product.Add(1071, 0);
    product.Add(1000, r.catalogue);
    product.Add(1000, L"3DBAD_KER\\wch35x55");
    // A second application name in the same list starts the data that ties the module to its wall,
    // kept apart from the product data.
    product.Add(1001, kWallObjectApp);
    product.Add(1005, r.owner);
    ASSERT_TRUE(XData::SetXData(id, product));
  }
  EXPECT_EQ(w->collectModuleBlockers(), 1);
  ASSERT_EQ(w->m_modules.GetSize(), 1);
  // The extent is not the insertion point: the left edge lies 325 before the reference's x of 500.
  EXPECT_EQ(w->m_modules[0].xLeft, 175);
  EXPECT_EQ(w->m_modules[0].zTop, 400);
  EXPECT_EQ(w->m_modules[0].gripModule, 0);
  EXPECT_EQ(w->collectModuleBlockers(), 1);  // collected once
}
