// The pre-wall frame: the first frame drawn and read back by ezdxf, a run
// repeated, and the rules of floor rails, top rails, end profiles, studs,
// queries and look-ups at their edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <numbers>
#include <sstream>

#include "FrameTestSupport.h"
#include "cadcommon/Blocks.h"
#include "afx/path.h"
#include "afx/ui/driver.h"
#include "corebase/InstallRoot.h"
#include "corebase/NumString.h"

namespace {

// Command-line output caught for the life of the object.
class PrintCatcher {
 public:
  PrintCatcher() {
    text().clear();
    acutSetTextSink([](const wchar_t* t) { text() += t; });
  }
  ~PrintCatcher() { acutSetTextSink(nullptr); }
  static std::wstring& text() {
    static std::wstring s;
    return s;
  }
  static int count(const std::wstring& what) {
    int n = 0;
    for (size_t p = text().find(what); p != std::wstring::npos; p = text().find(what, p + 1)) ++n;
    return n;
  }
};

class Frame : public FrameDrawing {
 protected:
  void TearDown() override {
    CNumString::UndefineMacro(L"VERKLEIDUNGSDICKE");
    FrameDrawing::TearDown();
  }
  // A construction prepared (without erasing) for the wall, its geometry
  // built from the parameters; owned by the wall.
  CVwKonstruktion* prepared(CRidarud* w) {
    EXPECT_TRUE(w->buildGeometry(true));
    auto* k = new CVwKonstruktion(w);
    k->prepare(false);
    return k;
  }
  std::string firstReport() const {
    const auto all = reports();
    std::string out;
    for (const auto& r : all) out += std::string(r.begin(), r.end()) + "\n";
    for (const auto& m : m_driver.Messages()) out += "box: " + std::string(CT2A(m.text)) + "\n";
    return out;
  }
  // The mounted first frame: 2000 x 1200 x 150, cladding 20, ends free.
  CIfIwand firstWall() { return description(0, 1, 2000, 150, 1200); }
  EditionScope m_edition{false};
  CScriptedDriver m_driver;
  CUserInteractionDriverScope m_driverScope{m_driver};
};

}  // namespace

// Construction coordinates of the first frame (x along, y from the front
// face 0 to the back face 150, z up): drawing = (x, y - 150, z). Worked by
// hand from the rules, t = 20, D = 150, L = 2000, H = 1200:
// - front floor rail: ends exposed, inset t = 20 each side; y = t + 20 = 40,
//   z 0: (20, 40, 0) to (1980, 40, 0), 1960 long.
// - front top rail: level, not room-high, h = t = 20, insets 20: starts at
//   (0 + 20, 0 + t + 20, 1200 - 20) = (20, 40, 1180), 1960 long.
// - back top rail: f = -20, so (20, 130, 1180), turned by -90 degrees about
//   its axis (20, 130, 1160): its line moves to (20, 150, 1160).
// - front end profiles at x = 20 and 1980 (inset 20), from z 40 (above the
//   floor rail) to the top 1200 - 40 - t = 1140: 1100 long, each with a
//   straight connector 40 mm inwards at its bottom and top.
// - back end profiles at x = 20 + 20 = 40 and 1960, y = 150: the frame is 130
//   deep (slim, pre-assembly rule passes) so they start 300 up: 840 long.
// - intermediate studs between the front end profiles (axes 40 and 1960,
//   spacing 500): 540, 1040, then the last gap of 920 halved: 1500; each
//   drawn from its line 20 mm right of the axis, 1100 long, with straight
//   connectors 40 mm to the left of the line at z 40 and 1140.
// - slim frame with free ends: n = ceil(840 / 500) - 1 = 1 double connector
//   per end, 420 below the back profile's top (z 720), at the front profile
//   + 40 inwards, y = 40 + (130 / 2 - 20) = 85: distance 130.
// - slim pre-assembly, mounted, no module: n = ceil(2000 / 500) - 1 = 3
//   parallel connectors at the front-left end profile's end (z 1140), moved
//   45 towards the back (y 85): rightward from 1000 (1000, 1500; 2000 is the
//   wall's end), leftward from 500 (500; 0 is the wall's start).
TEST_F(Frame, FirstFrameDrawnSavedAndReadByEzdxf) {
  struct Case {
    int simple;
    const char* prefix;
  } cases[] = {{0, ""}, {1, "_"}};
  for (const Case& c : cases) {
    AcDbDatabase db;
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    for (const wchar_t* app : kBathAppNames) RegisterApplicationName(app);
    auto* rec = new vxGeschossRecord;
    rec->set(L"Erdgeschoss", L"EG", 2800, 100, 0, 200, 1);
    ASSERT_EQ(vxGeschossManager::instance()->appendRec(L"00", rec, -1), Acad::eOk);
    bathVars()->make_set(L"IW_VERKLEIDUNGSDICKE", 20.0, 0);
    bathVars()->make_set(L"IW_USE_SIMPLE_DRAWINGS", c.simple, 2);

    CRidarud* w = wallFrom(firstWall());
    ASSERT_TRUE(w->check()) << firstReport();
    ASSERT_TRUE(w->draw());
    const CString handle = getHandleText(w->m_xdata);
    ASSERT_FALSE(handle.IsEmpty());
    CIwKonstruktion* k = makeWallKonstruktion(w);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(w->m_pKonstruktion, k);
    // 13060 mm of profile, ten straight connectors, five double connectors.
    const double profiles = 1960 * 3 + 1100 * 5 + 840 * 2;
    EXPECT_NEAR(k->getWeight(), profiles / 5000 * 6.67 + 10 * 0.137 + 5 * 0.127, 1e-9);
    auto* vw = k->asVwKonstruktion();
    ASSERT_NE(vw, nullptr);
    EXPECT_TRUE(vw->log().empty());  // every step made, prefabrication not run
    EXPECT_TRUE(reports().empty()) << firstReport();

    TempFolder temp;
    const auto file = temp.path() / "first_frame.dxf";
    ASSERT_EQ(db.dxfOut(file.wstring().c_str()), Acad::eOk);
    acdbHostApplicationServices()->setWorkingDatabase(&m_db);
    m_walls.clear();
    if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
    const std::string out = runProgram(
        "/usr/bin/python3 -c \"import sys, ezdxf\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "rows = []\n"
        "for e in doc.modelspace().query('INSERT'):\n"
        "    x = e.get_xdata('VEXARO_IwEinricht') if e.has_xdata('VEXARO_IwEinricht') else []\n"
        "    h = [t.value for t in x if t.code == 1005]\n"
        "    p = e.ocs().to_wcs(e.dxf.insert)\n"
        "    rows.append('%s %.2f %.2f %.2f %.2f %s' % (e.dxf.name, p.x + 0, p.y + 0, p.z + 0, e.dxf.xscale, h[0] if h "
        "else '-'))\n"
        "print('\\n'.join(sorted(rows)))\n"
        "\" '" +
        file.string() + "'");
    const std::wstring wh(handle.GetString());
    const std::string h(wh.begin(), wh.end());
    const std::string P = std::string(c.prefix) + "Profil", V = std::string(c.prefix) + "Verbinder";
    std::vector<std::string> expected = {
        P + " 20.00 -110.00 0.00 1960.00",     // front floor rail
        P + " 20.00 -110.00 1180.00 1960.00",  // front top rail
        P + " 20.00 0.00 1160.00 1960.00",     // back top rail, turned
        P + " 20.00 -110.00 40.00 1100.00",    // front-left end profile
        P + " 1980.00 -110.00 40.00 1100.00",  // front-right end profile
        P + " 40.00 0.00 300.00 840.00",       // back-left end profile
        P + " 1960.00 0.00 300.00 840.00",     // back-right end profile
        V + " 60.00 -110.00 40.00 1.00",
        V + " 60.00 -110.00 1140.00 1.00",
        V + " 1940.00 -110.00 40.00 1.00",
        V + " 1940.00 -110.00 1140.00 1.00",
        P + " 560.00 -110.00 40.00 1100.00",  // intermediate studs
        P + " 1060.00 -110.00 40.00 1100.00",
        P + " 1520.00 -110.00 40.00 1100.00",
        V + " 520.00 -110.00 40.00 1.00",
        V + " 520.00 -110.00 1140.00 1.00",
        V + " 1020.00 -110.00 40.00 1.00",
        V + " 1020.00 -110.00 1140.00 1.00",
        V + " 1480.00 -110.00 40.00 1.00",
        V + " 1480.00 -110.00 1140.00 1.00",
        "Parallelverbinder_130 60.00 -65.00 720.00 1.00",
        "Parallelverbinder_130 1940.00 -65.00 720.00 1.00",
        "Parallelverbinder_130 500.00 -65.00 1140.00 1.00",
        "Parallelverbinder_130 1000.00 -65.00 1140.00 1.00",
        "Parallelverbinder_130 1500.00 -65.00 1140.00 1.00",
    };
    for (std::string& e : expected) e += " " + h;
    std::sort(expected.begin(), expected.end());
    std::string want;
    for (const std::string& e : expected) want += e + "\n";
    EXPECT_EQ(out.substr(0, want.size()), want) << out;
  }
}

TEST_F(Frame, ASecondRunLeavesOneFrameAndAnotherWallsFrameStays) {
  CRidarud* a = wallFrom(firstWall());
  CRidarud* b = wallFrom(firstWall(), 0, AcGePoint3d(0, 3000, 0));
  ASSERT_TRUE(a->draw());
  ASSERT_TRUE(b->draw());
  const CString ha = getHandleText(a->m_xdata), hb = getHandleText(b->m_xdata);
  ASSERT_NE(ha, hb);
  makeWallKonstruktion(a);
  makeWallKonstruktion(b);
  auto all = modelSpaceInserts();
  EXPECT_EQ(countInserts(all, L"Profil", ha), 10);
  EXPECT_EQ(countInserts(all, L"Profil", hb), 10);
  // A block named like a part but with letters after it is not erased.
  AcGePlane plane;
  RESBUFCLASS mine;
  mine.Add(1001, kWallObjectApp);
  mine.Add(1005, ha.GetString());
  ASSERT_FALSE(BlockRefEinfuegen(partBlockFile(L"Winkel"), L"0", plane, 1.0, mine.Head()).isNull());
  {
    // "Winkel5" carries the wall's handle but is no part name.
    AcDbObjectId def = BlockDefLoad(partBlockFile(L"Winkel"), L"Winkel5");
    ASSERT_FALSE(def.isNull());
    ASSERT_FALSE(BlockRefEinfuegen(L"Winkel5", L"0", plane, 1.0, mine.Head()).isNull());
  }
  CIwKonstruktion* again = makeWallKonstruktion(a);
  EXPECT_EQ(a->m_pKonstruktion, again);  // the first construction went with the new one
  all = modelSpaceInserts();
  EXPECT_EQ(countInserts(all, L"Profil", ha), 10);
  EXPECT_EQ(countInserts(all, L"Verbinder", ha), 10);
  EXPECT_EQ(countInserts(all, L"Parallelverbinder_130", ha), 5);
  EXPECT_EQ(countInserts(all, L"Winkel", ha), 0);  // the loose part block of this wall went too
  EXPECT_EQ(countInserts(all, L"Winkel5", ha), 1);
  EXPECT_EQ(countInserts(all, L"Profil", hb), 10);
  EXPECT_EQ(countInserts(all, L"Verbinder", hb), 10);
  // Without a handle nothing is erased.
  EXPECT_EQ(eraseWallPartBlocks(CString()), 0);
  // prepare without erasing keeps the blocks and still reads the storey.
  CVwKonstruktion keep(b);
  keep.prepare(false);
  EXPECT_NEAR(keep.m_storeyHeight, 100, 1e-9);  // finished floor above the raw floor
  EXPECT_EQ(countInserts(modelSpaceInserts(), L"Profil", hb), 10);
}

TEST_F(Frame, FloorRailsAndEndInsets) {
  struct Rail {
    double x0, x1;
  };
  struct Case {
    const char* name;
    int mounting;  // of the description: 1 mounted, 0 free-standing
    std::vector<CRidarud::tOpening> openings;
    bool onLowerWall;
    int fixedLeft, preAssembly;
    std::vector<Rail> front, back;
  } cases[] = {
      {"mounted", 1, {}, false, 0, 0, {{20, 1980}}, {}},
      {"free-standing", 0, {}, false, 0, 0, {{20, 1980}}, {{20, 1980}}},
      {"on a lower wall", 1, {}, true, 0, 0, {}, {}},
      // Door blocks 780..1720 (cladding 20 either side).
      {"door", 1, {{800, 0, 900, 2000, 0, 0, 4}}, false, 0, 0, {{20, 780}, {1720, 1980}}, {}},
      {"window", 1, {{800, 900, 400, 600}}, false, 0, 0, {{20, 1980}}, {}},
      // The window counts on a prefabricated frame of the first shape.
      {"window, prefabricated", 1, {{800, 900, 400, 600}}, false, 0, 1, {{20, 780}, {1220, 1980}}, {}},
      // A door within 65 mm of the start: the rail begins behind it and the
      // second door is not cut out.
      {"door at the start",
       1,
       {{50, 0, 300, 2000, 0, 0, 4}, {1000, 0, 200, 2000, 0, 0, 4}},
       false,
       0,
       0,
       {{370, 1980}},
       {}},
      // Against a building wall, square: no inset; prefabricated: 25 mm.
      {"building wall", 1, {}, false, 1, 0, {{0, 1980}}, {}},
      {"building wall, prefabricated", 1, {}, false, 1, 1, {{25, 1980}}, {}},
  };
  bathVars()->make_set(L"IW_DIST_MASSIV", 25.0, 0);
  for (const bool harnek : {false, true})
    for (const Case& c : cases) {
      EditionScope edition(harnek);
      CIfIwand d = description(0, c.mounting, 2000, 150, 2500);
      d.onPartnerAtStart = c.onLowerWall;
      d.fixedLeft = c.fixedLeft;
      CRidarud* w = wallFrom(d, c.preAssembly);
      w->m_openings = c.openings;
      CVwKonstruktion* k = prepared(w);
      k->calcFrontFloor();
      k->calcBackFloor();
      for (int face = 0; face < 2; ++face) {
        const std::vector<Rail>& want = face == 0 ? c.front : c.back;
        std::vector<Rail> got;
        for (const CIwKonsProfil* p : k->m_railProfiles[face][0])
          if (p->active) got.push_back({p->getStartPoint().x, p->getEndPoint().x});
        ASSERT_EQ(got.size(), want.size()) << c.name << " face " << face;
        for (size_t i = 0; i < got.size(); ++i) {
          EXPECT_NEAR(got[i].x0, want[i].x0, 1e-9) << c.name;
          EXPECT_NEAR(got[i].x1, want[i].x1, 1e-9) << c.name;
        }
        for (const CIwKonsProfil* p : k->m_railProfiles[face][0])
          EXPECT_NEAR(p->getStartPoint().y, face == 0 ? 40 : 110, 1e-9) << c.name;
      }
    }
  // A slanted left end that is not exposed: sL x t / D = -100 x 12.5 / 200.
  CRidarud* w = wallFrom(description(0, 1, 2000, 200, 2500));
  CVwKonstruktion* k = prepared(w);
  w->m_endState[0] = 2;
  w->m_claddingThickness = 12.5;
  k->m_leftEndShift = -100;
  EXPECT_FALSE(k->isEndExposed(0));
  EXPECT_NEAR(k->getEndInset(0, 0, 0), -6.25, 1e-12);
  EXPECT_EQ(k->getEndInset(2, 0, 0), 0);
  EXPECT_FALSE(k->isEndExposed(2));
  w->m_depth = 0;
  EXPECT_EQ(k->getEndInset(0, 0, 0), 0);

  // The end kinds at a square left end of a wall 150 deep, t = 20, whose
  // back top point is at 1200.
  struct End {
    const char* name;
    int state, coupling;
    bool freeEnd;
    double nbWidth, nbHeight;  // 0: no neighbour record
    bool exposed;
    double inset;
  } ends[] = {
      {"free", 0, 0, false, 0, 0, true, 20},
      {"building wall", 1, 0, false, 0, 0, false, 0},
      {"face of the coupled wall", 2, 2, true, 0, 0, false, -20},  // - t / cos 0
      {"face, outer corner", 2, 1, true, 0, 0, false, 0},
      {"neighbour covering the end", 2, 3, false, 150, 1300, false, -20},
      {"neighbour narrower and lower", 2, 3, false, 100, 1100, true, 20},
      // Exposed (narrower) but higher than the back top: covered, t less.
      {"neighbour narrower and higher", 2, 3, false, 100, 1300, true, 0},
      {"coupled, no record", 2, 3, false, 0, 0, false, 0},
      {"corner wall", 3, 0, false, 0, 0, false, 0},
  };
  for (const End& e : ends) {
    CRidarud* v = wallFrom(description(0, 1, 2000, 150, 1200));
    CVwKonstruktion* kv = prepared(v);
    v->m_endState[0] = e.state;
    v->m_couplingKind[0] = e.coupling;
    if (e.freeEnd) kv->m_pFreeEnds[0] = new CIwBlocker;
    if (e.nbWidth > 0) {
      kv->m_pNeighbourWalls[0] = new CIwBlocker;
      kv->m_pNeighbourWalls[0]->xRight = e.nbWidth;
      kv->m_pNeighbourWalls[0]->zTop = e.nbHeight;
    }
    EXPECT_EQ(kv->isEndExposed(0), e.exposed) << e.name;
    EXPECT_NEAR(kv->getEndInset(0, 0, 0), e.inset, 1e-12) << e.name;
  }
}

TEST_F(Frame, TopRailsOfTheShapes) {
  // Shape 0 level and a mounted wall t + 79 / t + 80 deep.
  struct Depth {
    double depth;
    size_t backRails;
  } depths[] = {{99, 0}, {100, 1}};
  for (const Depth& c : depths) {
    CRidarud* w = wallFrom(description(0, 1, 2000, c.depth, 1200));
    CVwKonstruktion* k = prepared(w);
    k->calcRoofs();
    ASSERT_EQ(k->m_railProfiles[0][1].size(), 1u);
    EXPECT_TRUE(k->m_railProfiles[0][1][0]->getStartPoint().isEqualTo(AcGePoint3d(20, 40, 1180)));
    EXPECT_EQ(k->m_railProfiles[1][1].size(), c.backRails) << c.depth;
  }
  // Shape 4 has no top rails.
  {
    CRidarud* w = wallFrom(description(0, 1, 2000, 150, 1200));
    CVwKonstruktion* k = prepared(w);
    w->m_shape = 4;
    k->calcRoofs();
    EXPECT_TRUE(k->m_railProfiles[0][1].empty());
    EXPECT_TRUE(k->m_railProfiles[1][1].empty());
    double h = -7, s = 3;
    EXPECT_FALSE(k->getTopAt(100, 0, h, s));
    EXPECT_EQ(h, -7);  // left as the caller set it
  }
  // Shape 1, rising 0.2 to a ridge at 1000 and falling 0.2: both sections
  // end |tan(-0.2) x 40| = 8.11 short of the ridge along their direction.
  {
    CIfIwand d = description(2, 0, 1000, 150, 1200);
    d.length2 = 1000;
    d.height3 = d.height4 = 1200 + 1000 * std::tan(0.2);
    CRidarud* w = wallFrom(d);
    CVwKonstruktion* k = prepared(w);
    EXPECT_NEAR(w->m_sectionAngle[0], 0.2, 1e-9);
    EXPECT_NEAR(w->m_sectionAngle[1], -0.2, 1e-9);
    k->calcRoofs();
    const auto& front = k->m_railProfiles[0][1];
    ASSERT_EQ(front.size(), 2u);
    const AcGePoint3d ridge = k->m_topPts[4] + frametest::kY * 40;  // room-high sections: h = 0
    EXPECT_NEAR(front[0]->getEndPoint().distanceTo(ridge), 8.11, 0.005);
    EXPECT_NEAR(front[1]->getStartPoint().distanceTo(ridge), 8.11, 0.005);
    EXPECT_EQ(k->m_railProfiles[1][1].size(), 2u);  // free-standing: back sections too
  }
  // A rising single section of 30 degrees, not room-high, t = 12.5, right
  // end against a building wall (inset 0): it ends tan(a) x 52.5 = 30.31
  // before the right top point along the rail.
  {
    CIfIwand d = description(0, 1, 2000, 150, 1200);
    d.height2 = 1200 + 2000 * std::tan(0.5236);
    d.fixedRight = 1;
    CRidarud* w = wallFrom(d);
    CVwKonstruktion* k = prepared(w);
    w->m_roomHigh[0] = 0;
    w->m_claddingThickness = 12.5;
    ASSERT_NEAR(w->m_sectionAngle[0], 0.5236, 1e-9);
    EXPECT_NEAR(k->getEndInset(0, 1, 1), 0, 1e-12);
    k->calcRoofs();
    ASSERT_EQ(k->m_railProfiles[0][1].size(), 1u);
    const CIwKonsProfil* r = k->m_railProfiles[0][1][0];
    const AcGeVector3d n = frametest::kY.crossProduct(r->direction);
    const AcGePoint3d Q = k->m_topPts[1] + frametest::kY * 32.5 + n * 12.5;
    EXPECT_NEAR(r->getEndPoint().distanceTo(Q), std::tan(0.5236) * 52.5, 1e-9);
    EXPECT_NEAR(std::tan(0.5236) * 52.5, 30.31, 0.005);
  }
  // A level top is cut where an opening reaches within 40 mm of the rail.
  {
    CRidarud* w = wallFrom(description(0, 1, 2000, 150, 1200));
    w->m_openings = {{800, 900, 400, 230}};  // top with cladding 1150 >= 1180 - 40
    CVwKonstruktion* k = prepared(w);
    k->calcRoofs();
    EXPECT_EQ(k->m_railProfiles[0][1].size(), 2u);
    w->m_openings = {{800, 900, 400, 200}};  // 1120: below
    CVwKonstruktion* k2 = prepared(w);
    k2->calcRoofs();
    EXPECT_EQ(k2->m_railProfiles[0][1].size(), 1u);
  }
}

TEST_F(Frame, StudsRefusedWarnedAndCutAtWindowsInBothEditions) {
  struct Case {
    bool harnek;
    size_t pieces;
  } cases[] = {{false, 2}, {true, 1}};
  for (const Case& c : cases) {
    EditionScope edition(c.harnek);
    CRidarud* w = wallFrom(description(0, 1, 2000, 150, 2500));
    // Window blocked from z 900 to 2000 (cladding 20 included).
    w->m_openings = {{800, 920, 400, 1060}};
    CVwKonstruktion* k = prepared(w);
    k->calcFrontFloor();
    k->calcRoofs();
    k->calcEndProfiles();
    PrintCatcher out;
    CIwKonsProfil* s = k->makeVProf(k->m_vProfiles[0], 0, 1, 1000, 3);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->kind, 3);
    EXPECT_EQ(k->makeVProf(k->m_vProfiles[0], 0, 1, 1000, 0), nullptr);
    EXPECT_EQ(k->makeVProf(k->m_vProfiles[0], 0, 1, 1000.9, 0), nullptr);
    EXPECT_EQ(PrintCatcher::count(L"Kollision zweier Vertikalstäbe."), 0);
    // 30 mm from the front-left end profile (axis at 40): made, one text.
    EXPECT_NE(k->makeVProf(k->m_vProfiles[0], 0, 1, 70, 0), nullptr);
    EXPECT_EQ(PrintCatcher::count(L"Kollision zweier Vertikalstäbe."), 1);
    std::vector<const CIwKonsProfil*> atX;
    for (const CIwKonsProfil* p : k->m_vProfiles[0])
      if (std::fabs(p->getStartPoint().x - 980) < 1e-9) atX.push_back(p);
    ASSERT_EQ(atX.size(), c.pieces) << c.harnek;
    EXPECT_NEAR(atX[0]->getStartPoint().z, 40, 1e-9);  // on the floor rail
    if (c.pieces == 2) {
      EXPECT_NEAR(atX[0]->getEndPoint().z, 860, 1e-9);
      EXPECT_NEAR(atX[1]->getStartPoint().z, 2040, 1e-9);
      EXPECT_NEAR(atX[1]->getEndPoint().z, 2440, 1e-9);
    } else {
      EXPECT_NEAR(atX[0]->getEndPoint().z, 2440, 1e-9);
    }
    // Level top: the top connector 40 mm along the stud's normal.
    const auto* top = dynamic_cast<const CIwKonsConnector*>(atX[0]->attached[1]);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->origin.isEqualTo(AcGePoint3d(1020, 40, 2440)));
    EXPECT_TRUE(top->isStraight());
  }
}

TEST_F(Frame, StudUnderASlopeTakesTheSectionLeftOfTheBreak) {
  // Outside the Harnek edition, slope -0.3 on side 1: a step connector of
  // 0.3 pointing +x, 40 mm along +x from the stud's end.
  CIfIwand d = description(0, 1, 2000, 150, 2000);
  d.height2 = 2000 - 2000 * std::tan(0.3);
  CRidarud* w = wallFrom(d);
  CVwKonstruktion* k = prepared(w);
  k->calcFrontFloor();
  CIwKonsProfil* s = k->makeVProf(k->m_vProfiles[0], 0, 1, 1000, 0);
  ASSERT_NE(s, nullptr);
  const auto* top = dynamic_cast<const CIwKonsConnector*>(s->attached[1]);
  ASSERT_NE(top, nullptr);
  EXPECT_NEAR(top->angle, 0.3, 1e-9);
  EXPECT_TRUE(top->direction.isEqualTo(frametest::kX));
  EXPECT_TRUE(top->origin.isEqualTo(s->getEndPoint() + frametest::kX * 40));
  EXPECT_NEAR(top->getWeight(), 1.164, 1e-12);
}

TEST_F(Frame, TopHeightsAndOtherQueries) {
  struct Case {
    const char* name;
    bool roomHigh;
    int preAssembly;
    double distMassiv;
    double face0, face1;  // by hand, top point at 1150, t = 12.5
  } cases[] = {
      {"level", false, 0, 0, 1150 - 40 - 12.5, 1150 - 40 - 12.5},
      {"room-high", true, 0, 0, 1150 - 40, 1150},
      {"prefabricated room-high", true, 1, 20, 1150 - 60, 1150 - 20},
  };
  for (const Case& c : cases) {
    bathVars()->make_set(L"IW_DIST_MASSIV", c.distMassiv, 0);
    CRidarud* w = wallFrom(description(0, 1, 2000, 150, 1150), c.preAssembly);
    CVwKonstruktion* k = prepared(w);
    w->m_claddingThickness = 12.5;
    w->m_roomHigh[0] = c.roomHigh;
    double h = 0, s = 1;
    EXPECT_TRUE(k->getTopAt(500, 0, h, s));
    EXPECT_NEAR(h, c.face0, 1e-9) << c.name;
    EXPECT_EQ(s, 0);
    EXPECT_TRUE(k->getTopAt(500, 1, h, s));
    EXPECT_NEAR(h, c.face1, 1e-9) << c.name;
  }
  bathVars()->make_set(L"IW_DIST_MASSIV", 0.0, 0);
  CRidarud* w = wallFrom(description(0, 1, 2000, 150, 1150));
  CVwKonstruktion* k = prepared(w);
  w->m_claddingThickness = 12.5;
  // Inclined top, no flat part, 10 degrees.
  w->m_inclination = 10 * frametest::kHalfTurn / 180;
  double h = 0, s = 0;
  EXPECT_TRUE(k->getTopAt(500, 0, h, s));
  EXPECT_NEAR(h, 1150 - 40 - std::tan(10 * frametest::kHalfTurn / 180) * 52.5, 1e-9);
  EXPECT_FALSE(k->getTopAt(500, 2, h, s));
  w->m_inclination = 0;

  // Room-high sections: shape 3 always; shape 0 beyond its right end.
  w->m_roomHigh[0] = 0;
  EXPECT_FALSE(k->isRoomHighAt(1000));
  EXPECT_TRUE(k->isRoomHighAt(2500));
  w->m_shape = 3;
  EXPECT_TRUE(k->isRoomHighAt(1000));
  w->m_shape = 0;

  // The parallel connector's position along a rail 2000 long.
  struct Fit {
    double x;
    bool ok;
    double after;
  } fits[] = {{100, true, 125}, {1950, true, 1875}, {0, false, 0}, {2000, false, 2000}, {NAN, false, NAN}};
  for (const Fit& f : fits) {
    double x = f.x;
    EXPECT_EQ(k->fitParallelConnector(AcGePoint3d(0, 40, 1100), x, 0), f.ok) << f.x;
    if (!std::isnan(f.x)) {
      EXPECT_EQ(x, f.after) << f.x;
    }
  }
  // A floor connector walk beside a stud near the start ends.
  k->calcFrontFloor();
  ASSERT_NE(k->makeVProf(k->m_vProfiles[0], 0, 1, 100, 0), nullptr);
  // Its axis at x 100, y t + 20 = 32.5, with the bottom connector pointing
  // +x: towards the start the candidate moves 100 -> 60 -> 20 and is clear;
  // towards the end 100 -> 140, outside the end zone, where further hits do
  // not move it.
  const AcGePoint3d rail(0, 32.5, 40);
  double x = 100;
  EXPECT_TRUE(k->fitFloorConnector(rail, x, true, 0, 0));
  EXPECT_EQ(x, 20);
  x = 100;
  EXPECT_TRUE(k->fitFloorConnector(rail, x, false, 0, 0));
  EXPECT_EQ(x, 140);
  // A range that the moved candidate leaves: false.
  x = 100;
  EXPECT_FALSE(k->fitFloorConnector(rail, x, true, 70, 2000));
  x = NAN;
  EXPECT_FALSE(k->fitFloorConnector(rail, x, false, 0, 0));

  // Module look-ups along a line: the end point is never sampled.
  CIwBlocker m;
  m.xLeft = 590;
  m.xRight = 610;
  m.zBottom = 0;
  m.zTop = 2000;
  k->m_moduleBlockers[0].Add(std::move(m));
  EXPECT_NE(k->findModuleAlong(AcGePoint3d(0, 0, 100), AcGePoint3d(1200, 0, 100)), nullptr);
  EXPECT_EQ(k->findModuleAlong(AcGePoint3d(200, 0, 100), AcGePoint3d(600, 0, 100)), nullptr);
  EXPECT_NE(k->findModuleInFaces(600, 0, nullptr), nullptr);
  EXPECT_EQ(k->findModuleInFaces(600, 0, &k->m_moduleBlockers[0][0]), nullptr);
  EXPECT_EQ(neighbourBlocker(k->m_moduleBlockers[0], 0, -1), nullptr);
  EXPECT_EQ(neighbourBlocker(k->m_moduleBlockers[0], 0, 1), nullptr);
}

TEST_F(Frame, CrossProfilesAcrossTheDepth) {
  struct Case {
    double depth;
    double endY;
    int parts;
  } cases[] = {{200, 160, 2}, {90, 90, 1}};
  for (const Case& c : cases) {
    CRidarud* w = wallFrom(description(0, 1, 2000, c.depth, 1200));
    CVwKonstruktion* k = prepared(w);
    w->m_claddingThickness = 12.5;
    std::unique_ptr<CIwKonsProfil> p(k->makeCrossProfile(500, 600, frametest::kX, false, true));
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->getStartPoint().y, 52.5, 1e-9);
    EXPECT_NEAR(p->getEndPoint().y, c.endY, 1e-9) << c.depth;
    int n = 0;
    for (const CIwKonsGeo* a : p->attached) n += a != nullptr;
    EXPECT_EQ(n, c.parts) << c.depth;
  }
}

TEST_F(Frame, LookUpPredicates) {
  struct Grip {
    bool harnek;
    const wchar_t* article;
    int flag;
    bool is;
  } grips[] = {
      {false, L"604417|3", 1, true}, {false, L"604417|2", 1, false}, {false, L"604417|2", -1, true},
      {true, L"604417|3", 1, false}, {true, L"604417|2", -1, false}, {true, L"593028|1", 1, true},
      {false, L"60441", -1, false},
  };
  for (const Grip& g : grips) {
    EditionScope edition(g.harnek);
    EXPECT_EQ(isGripFastenerArticle(g.article, g.flag), g.is) << g.harnek << " " << g.flag;
  }
  struct Rail {
    double height, upper;
  } rails[] = {{1650, 1460}, {1700, 1500}, {2600, 1500}};
  for (const Rail& r : rails) {
    CRidarud* w = wallFrom(description(0, 1, 2000, 150, r.height));
    CVwKonstruktion k(w);
    EXPECT_EQ(k.getUpperRailHeight(), r.upper) << r.height;
  }
  EXPECT_FALSE(isInFloorGap(105));
  EXPECT_FALSE(isInFloorGap(200));
  EXPECT_TRUE(isInFloorGap(150));
  EXPECT_EQ(lastChar(L""), 0);
  EXPECT_EQ(lastChar(L"abc"), L'c');
  AcGeTol& t1 = makeTol(1, 2);
  AcGeTol& t2 = makeTol(3, 4);
  EXPECT_EQ(&t1, &t2);
  EXPECT_EQ(t1.equalPoint(), 3);

  CRidarud* w = wallFrom(description(0, 1, 2000, 150, 1200));
  CVwKonstruktion* k = prepared(w);
  double x = 0;
  EXPECT_FALSE(k->clampToStiffener(AcGePoint3d(0, 0, 500), x));
  EXPECT_EQ(x, 0);
  // A stiffener whose axis starts at x 1050, z 500: x = 1000 is clamped to 940.
  k->m_zwProfiles.push_back(
      new CIwKonsProfil(1, AcGePoint3d(1030, 40, 500), AcGePoint3d(1030, 130, 500), frametest::kX));
  x = 1000;
  EXPECT_TRUE(k->clampToStiffener(AcGePoint3d(0, 0, 510), x));
  EXPECT_EQ(x, 940);
  EXPECT_NE(k->findStiffenerAt(AcGePoint3d(1060, 0, 500), 20), nullptr);
  EXPECT_EQ(k->findStiffenerAt(AcGePoint3d(1080, 0, 500), 20), nullptr);
  CIwProfilList list;
  list.push_back(new CIwKonsProfil(1, AcGePoint3d(100, 0, 40), AcGePoint3d(100, 0, 900), frametest::kX));
  list.push_back(new CIwKonsProfil(1, AcGePoint3d(500, 0, 300), AcGePoint3d(500, 0, 900), frametest::kX));
  list.push_back(new CIwKonsProfil(1, AcGePoint3d(900, 0, 40.5), AcGePoint3d(900, 0, 900), frametest::kX));
  EXPECT_EQ(k->findLevelNeighbour(list[0], list, 0), nullptr);
  EXPECT_EQ(k->findLevelNeighbour(list[0], list, 1), list[2]);
  EXPECT_EQ(k->findLevelNeighbour(list[2], list, -1), list[0]);
  EXPECT_EQ(findProfileAtX(list, 515), list[1]);
  EXPECT_EQ(findProfileAtX(list, 530), nullptr);
  EXPECT_EQ(indexOfProfileBetween(list, 100, 500), -1);
  EXPECT_EQ(indexOfProfileBetween(list, 100, 901), 1);
  EXPECT_EQ(lastOf(list), list[2]);
  deleteAllParts(list);
  k->m_doubleConnectors.push_back(
      new CIwKonsDoubleConnector(1, AcGePoint3d(300, 60, 700), frametest::kZ, frametest::kX, 30, 100));
  EXPECT_NE(k->nearVerticalConnector(AcGePoint3d(310, 0, 720), 20), nullptr);
  EXPECT_EQ(k->nearVerticalConnector(AcGePoint3d(310, 0, 740), 20), nullptr);
}

TEST_F(Frame, EndProfilesOfPrefabricatedAndSlimWalls) {
  // Prefabricated wall coupled in line at the right end, 2420 high, not
  // room-high: floor rail axis at z 20, so Pb at 200; top rail line at
  // 2420 - t = 2400, axis 2380, so Pt at 2200. L = 2000 gives n = 2 and
  // three intervals of 666.67: four double connectors.
  CRidarud* w = wallFrom(description(0, 1, 2000, 250, 2420), 1);
  CVwKonstruktion* k = prepared(w);
  w->m_endState[1] = 2;
  w->m_couplingKind[1] = 3;
  k->calcFrontFloor();
  k->calcRoofs();
  k->calcEndProfiles();
  std::vector<double> zs;
  for (const CIwKonsDoubleConnector* d : k->m_doubleConnectors) zs.push_back(d->origin.z);
  const std::vector<double> want = {200, 2200, 200 + 2000.0 / 3, 200 + 4000.0 / 3};
  ASSERT_EQ(zs.size(), want.size());
  for (size_t i = 0; i < zs.size(); ++i) EXPECT_NEAR(zs[i], want[i], 1e-9) << i;
  EXPECT_EQ(k->m_doubleConnectors[0]->distance, 133);

  // Slim pre-assembled wall in the Harnek edition, back end profile 2000
  // long: ceil(2000 / 650) - 1 = 3 double connectors 500 apart.
  EditionScope harnek(true);
  CIfIwand d = description(0, 1, 2000, 150, 2360);
  CRidarud* slim = wallFrom(d);
  ASSERT_EQ(slim->m_slimPreassembly, 1);
  CVwKonstruktion* ks = prepared(slim);
  ks->calcFrontFloor();
  ks->calcRoofs();
  ks->calcEndProfiles();
  const CIwKonsProfil* back = ks->m_cornerProfiles[1][0];
  ASSERT_NE(back, nullptr);
  ASSERT_NEAR(back->length, 2000, 1e-9);  // from 300 to 2360 - 60
  std::vector<double> left;
  for (const CIwKonsDoubleConnector* dc : ks->m_doubleConnectors)
    if (dc->origin.x < 1000) left.push_back(dc->origin.z);
  ASSERT_EQ(left.size(), 3u);
  EXPECT_NEAR(left[0], 2300 - 500, 1e-9);
  EXPECT_NEAR(left[1], 2300 - 1000, 1e-9);
  EXPECT_NEAR(left[2], 2300 - 1500, 1e-9);
}

TEST_F(Frame, BadMeasuresMakeWhatTheRulesAllowAndNoNonFinitePart) {
  struct Case {
    const char* name;
    double length, depth, height;
    std::vector<CRidarud::tOpening> openings;
    bool build;
    int mounting = 1;  // 1 before a wall, 0 free-standing
  } cases[] = {
      {"depth at the cladding", 2000, 20, 1200, {}, true},
      {"shorter than a piece", 50, 150, 1200, {}, true},
      {"opening wider than the wall", 2000, 150, 1200, {{-500, 0, 3000, 1000, 0, 0, 4}}, true},
      {"NaN height", 2000, 150, NAN, {}, true},
      {"infinite length", INFINITY, 150, 1200, {}, true},
      {"empty outline", 2000, 150, 1200, {}, false},
      // The limits of the wall rules, through every stage of the frame.
      {"depth t + 80", 2000, 100, 1200, {}, true},
      {"depth t + 145", 2000, 165, 1200, {}, true},
      {"frame 144", 2000, 164, 1200, {}, true},
      {"free-standing 1510 high", 2000, 200, 1510, {}, true, 0},
      {"free-standing 1600 high", 2000, 200, 1600, {}, true, 0},
      {"free-standing frame 145", 2000, 185, 1600, {}, true, 0},
      {"openings from the floor and to the top",
       3000,
       200,
       2000,
       {{300, 0, 600, 2000, 0, 0, 8}, {1800, 900, 600, 500, 0, 0, 4}},
       true},
  };
  for (const Case& c : cases)
    for (bool harnek : {false, true}) {
      EditionScope edition(harnek);
      AcDbDatabase db;
      acdbHostApplicationServices()->setWorkingDatabase(&db);
      for (const wchar_t* app : kBathAppNames) RegisterApplicationName(app);
      auto* rec = new vxGeschossRecord;
      rec->set(L"Erdgeschoss", L"EG", 2800, 100, 0, 200, 1);
      ASSERT_EQ(vxGeschossManager::instance()->appendRec(L"00", rec, -1), Acad::eOk);
      bathVars()->make_set(L"IW_VERKLEIDUNGSDICKE", 20.0, 0);
      CRidarud* w = wallFrom(description(0, c.mounting, c.length, c.depth, c.height));
      w->m_openings = c.openings;
      if (c.build) w->buildGeometry(true);
      w->m_xdata.Add(1001, kWallObjectApp);
      w->m_xdata.Add(1005, L"7F");
      auto* k = new CVwKonstruktion(w);
      k->prepare(true);
      EXPECT_TRUE(k->calcConstruction()) << c.name;
      k->drawParts();
      EXPECT_TRUE(std::isfinite(k->getWeight()) || !c.build) << c.name;
      for (const InsertSeen& s : modelSpaceInserts()) {
        EXPECT_TRUE(std::isfinite(s.position.x) && std::isfinite(s.position.y) && std::isfinite(s.position.z))
            << c.name;
        EXPECT_TRUE(std::isfinite(s.scale.sx) && s.scale.sx > 0) << c.name;
      }
      if (std::string(c.name) == "opening wider than the wall") {
        ASSERT_EQ(k->m_railProfiles[0][0].size(), 1u);
        EXPECT_FALSE(k->m_railProfiles[0][0][0]->active);  // nothing left of the floor rail
      }
      acdbHostApplicationServices()->setWorkingDatabase(&m_db);
      m_walls.clear();
    }
}

TEST_F(Frame, MissingBlockFilesLongProfilesAndStoreysWithoutLevelsAreReported) {
  CRidarud* w = wallFrom(firstWall());
  ASSERT_TRUE(w->draw());
  const CString root = vxInstall::GetInstallRoot();
  TempFolder empty;
  vxInstall::SetInstallRoot(AfxWindowsPath(empty.path().string() + "/"));
  CIwKonstruktion* k = makeWallKonstruktion(w);
  vxInstall::SetInstallRoot(root);
  ASSERT_NE(k, nullptr);
  EXPECT_TRUE(modelSpaceInserts().empty() || countInserts(modelSpaceInserts(), L"Profil") == 0);
  std::vector<std::wstring> missing;
  for (const auto& r : reports())
    if (r.find(L"fehlt") != std::wstring::npos) missing.push_back(r);
  // The profile, the straight connector and the double connector's body,
  // each once, as warnings.
  ASSERT_EQ(missing.size(), 3u);
  for (const auto& r : missing) EXPECT_EQ(r.substr(0, 2), L"1:");
  EXPECT_NE(missing[0].find(L"Installationswand 1"), std::wstring::npos);

  // A profile too long to draw is named once with the wall.
  auto* vw = k->asVwKonstruktion();
  vw->m_addProfiles.push_back(new CIwKonsProfil(1, AcGePoint3d(0, 0, 0), AcGePoint3d(60000, 0, 0), frametest::kZ));
  while (!m_reports.IsEmpty()) delete m_reports.RemoveHead();
  vw->drawParts();
  int longOnes = 0;
  for (const auto& r : reports())
    if (r.find(L"60000.0 mm") != std::wstring::npos && r.find(L"Installationswand 1") != std::wstring::npos) ++longOnes;
  EXPECT_EQ(longOnes, 1);

  // A storey without levels: height 0 and one warning.
  while (!m_reports.IsEmpty()) delete m_reports.RemoveHead();
  w->m_storeyId = AcDbObjectId();
  CVwKonstruktion again(w);
  again.m_storeyHeight = 55;
  again.prepare(false);
  EXPECT_EQ(again.m_storeyHeight, 0);
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0].substr(0, 2), L"1:");
}

TEST_F(Frame, TheDriverRunsItsStepsInOrder) {
  const auto& steps = CVwKonstruktion::steps();
  ASSERT_EQ(steps.size(), 12u);
  EXPECT_STREQ(steps[0].name, "CVwKonstruktion::calcFrontFloor");
  EXPECT_STREQ(steps[9].name, "CVwKonstruktion::calcFrameAngles");
  EXPECT_TRUE(steps[9].prefabricationOnly);
  EXPECT_STREQ(steps[11].name, "CVwKonstruktion::cutAtAdjoiningWalls");
  // A wall without room for any part weighs nothing and draws nothing.
  CRidarud* w = wallFrom(firstWall());
  ASSERT_TRUE(w->buildGeometry(true));
  {
    CVwKonstruktion empty(w);
    EXPECT_EQ(empty.getWeight(), 0);
    empty.drawParts();
    EXPECT_TRUE(modelSpaceInserts().empty());
  }
  // The wall and its construction point to each other until either goes.
  auto* own = new CVwKonstruktion(w);
  EXPECT_EQ(w->m_pKonstruktion, own);
  EXPECT_EQ(own->getWall(), w);
  delete own;
  EXPECT_EQ(w->m_pKonstruktion, nullptr);
  CVwKonstruktion orphan(nullptr);
  EXPECT_TRUE(orphan.calcConstruction());
  EXPECT_EQ(orphan.getWeight(), 0);
  // Prefabricated: the prefabrication step runs and places angles.
  CRidarud* p = wallFrom(firstWall(), 1);
  CVwKonstruktion* k = prepared(p);
  k->calcConstruction();
  EXPECT_TRUE(k->log().empty());
  EXPECT_EQ(std::find(k->log().begin(), k->log().end(), CString(L"not built: CVwKonstruktion::calcFrameAngles")),
            k->log().end());
  EXPECT_FALSE(k->m_angles.empty());
}

TEST_F(Frame, PreparationFromTheWall) {
  bathVars()->make_set(L"IW_DIST_INSTWAND", 60.0, 0);
  // Openings widened by the cladding (12.5 here): a door from the floor, a
  // window open at the top, one through the wall, sorted by their left edge.
  CRidarud* w = wallFrom(description(0, 0, 3000, 150, 1600));
  w->m_claddingThickness = 12.5;
  w->m_openings = {{2000, 0, 800, 1200, 0, 0, 4}, {500, 900, 800, 300, 40, 1, 0}, {1500, 1000, 200, 300, 0, 0, 8}};
  CVwKonstruktion* k = prepared(w);
  EXPECT_EQ(k->m_halfDistInstwand, 30);
  EXPECT_EQ(k->m_frameDepth, 150 - 2 * 12.5);
  EXPECT_EQ(k->m_midProfileOffset, 125.0 / 2 - 20);
  ASSERT_EQ(k->m_openingBlockers.GetSize(), 3);
  const CIwBlocker& a = k->m_openingBlockers[0];
  EXPECT_EQ(a.xLeft, 487.5);
  EXPECT_EQ(a.xRight, 1312.5);
  EXPECT_EQ(a.zBottom, 887.5);
  EXPECT_EQ(a.zTop, 1212.5);
  EXPECT_EQ(a.extent, 40);
  EXPECT_EQ(a.type, 1);
  EXPECT_EQ(k->m_openingBlockers[1].zTop, DBL_MAX);  // open at the top
  EXPECT_EQ(k->m_openingBlockers[1].zBottom, 987.5);
  EXPECT_EQ(k->m_openingBlockers[2].zBottom, 0);  // reaches the floor
  EXPECT_EQ(k->m_openingBlockers[2].zTop, 1212.5);
  // Free-standing, not room-high, 1600 > 12.5 + 1500: a tall wall; 1510 not.
  EXPECT_EQ(k->m_tallWall, 1);
  CRidarud* low = wallFrom(description(0, 0, 3000, 150, 1510));
  low->m_claddingThickness = 12.5;
  EXPECT_EQ(prepared(low)->m_tallWall, 0);

  // Neighbours: B left of A in line. While B names A in neither of its end
  // slots, A's left end is a free end from 0 to the largest double.
  CRidarud* A = wallFrom(description(0, 1, 2000, 150, 1200), 0, AcGePoint3d(0, 0, 0));
  CRidarud* B = wallFrom(description(0, 1, 1000, 150, 1200), 0, AcGePoint3d(-1000, 0, 0));
  ASSERT_TRUE(B->buildGeometry(true));
  A->m_coupledAt[0] = B;
  CVwKonstruktion* ka = prepared(A);
  ASSERT_NE(ka->m_pFreeEnds[0], nullptr);
  EXPECT_EQ(ka->m_pNeighbourWalls[0], nullptr);
  EXPECT_EQ(ka->m_pFreeEnds[0]->xLeft, 0);
  EXPECT_EQ(ka->m_pFreeEnds[0]->xRight, DBL_MAX);
  // B's end slot names A: the record spans B's end face across the depth.
  // B's points 4, 3, 8 are (0, -150, 0), (0, 0, 0), (0, -150, 1200) in the
  // drawing, (0, 0, 0), (0, 150, 0), (0, 0, 1200) in A's frame.
  B->m_coupledAt[1] = A;
  ka = prepared(A);
  ASSERT_NE(ka->m_pNeighbourWalls[0], nullptr);
  EXPECT_EQ(ka->m_pFreeEnds[0], nullptr);
  EXPECT_NEAR(ka->m_pNeighbourWalls[0]->xLeft, 0, 1e-9);
  EXPECT_NEAR(ka->m_pNeighbourWalls[0]->xRight, 150, 1e-9);
  EXPECT_NEAR(ka->m_pNeighbourWalls[0]->zTop, 1200, 1e-9);
  A->m_coupledAt[0] = nullptr;
  B->m_coupledAt[1] = nullptr;
}

TEST_F(Frame, EndProfileFittings) {
  struct Case {
    const char* name;
    bool harnek;
    int preAssembly;
    bool modules, fixedLeft, onLowerWall;
    double frontStartZ;
    int frontLeftConnectors, frontRightConnectors, angles;
  } cases[] = {
      // Free ends: a connector 40 mm inside at each end of both front profiles.
      {"free", false, 0, false, false, false, 40, 2, 2, 0},
      // Square left end at a building wall: no bottom fitting there.
      {"building wall", false, 0, false, true, false, 40, 1, 2, 0},
      // On a lower wall: no floor rail below, the profiles start at the floor.
      {"on a lower wall", false, 0, false, false, true, 0, 2, 2, 0},
      // Prefabricated Harnek wall with modules: the top fittings of all four
      // end profiles are wall angles, the front bottoms connectors.
      {"prefabricated with modules", true, 1, true, false, false, 40, 1, 1, 4},
      {"prefabricated, other edition", false, 1, true, false, false, 40, 2, 2, 0},
  };
  for (const Case& c : cases) {
    EditionScope edition(c.harnek);
    CIfIwand d = description(0, 1, 2000, 250, 1200);
    d.fixedLeft = c.fixedLeft;
    d.onPartnerAtStart = c.onLowerWall;
    CRidarud* w = wallFrom(d, c.preAssembly);
    if (c.modules) w->m_modules.Add(CIwBlocker());
    CVwKonstruktion* k = prepared(w);
    k->calcFrontFloor();
    k->calcRoofs();
    k->calcEndProfiles();
    auto count = [](const CIwKonsProfil* p) {
      int n = 0;
      for (const CIwKonsGeo* a : p->attached) n += a != nullptr;
      return n;
    };
    ASSERT_NE(k->m_cornerProfiles[0][0], nullptr) << c.name;
    ASSERT_NE(k->m_cornerProfiles[0][1], nullptr) << c.name;
    EXPECT_NEAR(k->m_cornerProfiles[0][0]->getStartPoint().z, c.frontStartZ, 1e-9) << c.name;
    EXPECT_EQ(count(k->m_cornerProfiles[0][0]), c.frontLeftConnectors) << c.name;
    EXPECT_EQ(count(k->m_cornerProfiles[0][1]), c.frontRightConnectors) << c.name;
    EXPECT_EQ(k->m_angles.size(), size_t(c.angles)) << c.name;
    for (const CIwKonsWinkel* a : k->m_angles) EXPECT_EQ(a->blockName, L"Winkel3");
    // Mounted and 250 deep: back end profiles at y = D, but none at the
    // left end against a building wall.
    ASSERT_NE(k->m_cornerProfiles[1][1], nullptr) << c.name;
    EXPECT_NEAR(k->m_cornerProfiles[1][1]->getStartPoint().y, 250, 1e-9) << c.name;
    EXPECT_EQ(k->m_cornerProfiles[1][0] == nullptr, c.fixedLeft) << c.name;
  }
}
