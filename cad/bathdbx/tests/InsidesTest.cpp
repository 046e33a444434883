// Intermediate studs between the studs of a pre-wall face, in both lines,
// worked by hand from the spacing rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>

#include "FrameTestSupport.h"

namespace {

class Insides : public FrameDrawing {
 protected:
  // 2000 x 1200 x 150 pre-wall before a wall, cladding 20, prepared only:
  // no studs, no end profiles yet.
  CVwKonstruktion* prepared(int mounting = 0) {
    CRidarud* w = wallFrom(description(0, 1, 2000, 150, 1200));
    EXPECT_TRUE(w->buildGeometry(true));
    auto* k = new CVwKonstruktion(w);
    k->prepare(false);
    w->m_mounting = mounting;
    return k;
  }
  static std::vector<double> axes(const CIwProfilList& list) {
    std::vector<double> x;
    for (const CIwKonsProfil* p : list) x.push_back(p->getAxisStartPoint().x);
    return x;
  }
  static CIwBlocker module(double left, double right, bool grip, double top = 1000) {
    CIwBlocker b;
    b.xLeft = left;
    b.xRight = right;
    b.zTop = top;
    b.gripModule = grip ? 1 : 0;
    return b;
  }
};

}  // namespace

TEST_F(Insides, StudsBetweenTwoPositionsKeepTheSpacingAndClearTheModules) {
  struct Case {
    bool harnek;
    double from, to, d;
    std::vector<CIwBlocker> modules;
    std::vector<double> want;
  };
  std::vector<Case> cases;
  cases.push_back({false, 0, 1000, 625, {}, {500}});              // one rest, halved
  cases.push_back({false, 0, 2000, 625, {}, {625, 1250, 1625}});  // last rest 750 halved
  cases.push_back({false, 0, 600, 625, {}, {}});                  // gap within the spacing
  cases.push_back({false, 0, 1000, 625, {module(400, 700, false)}, {720}});
  cases.push_back({false, 0, 1000, 625, {module(400, 960, false)}, {380}});
  cases.push_back({false, 0, 1000, 625, {module(50, 960, false)}, {}});
  // Harnek: 500 moves to the module's left edge less 20; the next
  // candidate 280 + 360 = 640 to its right edge plus 20.
  cases.push_back({true, 0, 1000, 625, {module(300, 700, false)}, {280, 720}});
  // Harnek, a grip module from 300 to 600: 500 moves to 300 - 195 = 105; the
  // next candidate (552.5) is moved back to 105 again and skipped, and the
  // walk ends instead of repeating.
  cases.push_back({true, 0, 1000, 625, {module(300, 600, true)}, {105}});
  for (const Case& c : cases) {
    EditionScope edition(c.harnek);
    CVwKonstruktion* k = prepared();
    for (const CIwBlocker& b : c.modules) k->m_moduleBlockers[0].Add(b);
    CIwProfilList list;
    k->makeZwVProfs(list, 0, c.from, c.to, c.d);
    EXPECT_EQ(axes(list), c.want) << c.harnek << " " << c.from << " " << c.to;
    for (const CIwKonsProfil* p : list) {
      EXPECT_NEAR(p->getStartPoint().z, 0, 1e-9);   // no floor rail yet: on the floor
      EXPECT_NEAR(p->getEndPoint().z, 1140, 1e-9);  // 1200 - 20 - 40
    }
    for (CIwKonsProfil* p : list) delete p;
  }
}

TEST_F(Insides, AHoldingStudNextToANewStudGoesOutOfUse) {
  // Holding verticals of a module 15 mm and 25 mm from the stud at 500.
  struct Case {
    double holdX;
    bool active;
  } cases[] = {{515, false}, {485, false}, {525, true}, {475, true}};
  for (const Case& c : cases) {
    EditionScope edition(false);
    CVwKonstruktion* k = prepared();
    k->m_moduleBlockers[0].Add(module(1500, 1800, false));
    auto* hold = new CIwKonsProfil(1, AcGePoint3d(c.holdX, 40, 0), AcGePoint3d(c.holdX, 40, 900), AcGeVector3d::kXAxis);
    const double off = hold->getAxisStartPoint().x - c.holdX;
    hold->transformBy(AcGeMatrix3d::translation(AcGeVector3d(-off, 0, 0)));
    k->m_moduleBlockers[0][0].holdingProfiles[2] = hold;  // owned by the record
    CIwProfilList list;
    k->makeZwVProfs(list, 0, 0, 1000, 625);
    ASSERT_EQ(axes(list), std::vector<double>{500});
    const CIwKonsProfil* h = k->m_moduleBlockers[0][0].holdingProfiles[2];
    ASSERT_NEAR(h->getAxisStartPoint().x, c.holdX, 1e-9);
    EXPECT_EQ(h->active, c.active) << c.holdX;
    for (CIwKonsProfil* p : list) delete p;
  }
}

TEST_F(Insides, EveryGapOfAFaceIsClosedInXOrder) {
  // Without end profiles the limits are the ground points 0 and 2000.
  // Studs at 700 (and 1500 given first): 0..700 halved: 350; 700..2000:
  // 1200, then the rest 800 halved: 1600. Harnek: spacing 2000, nothing added.
  struct Case {
    bool harnek;
    int mounting;
    std::vector<double> studs;
    std::vector<double> front, back;
  } cases[] = {
      {false, 0, {}, {500, 1000, 1500}, {}},
      {false, 0, {700}, {350, 700, 1200, 1600}, {}},
      {false, 0, {1500, 700}, {350, 700, 1100, 1500}, {}},  // 1500..2000 within the spacing
      {false, 1, {700}, {350, 700, 1200, 1600}, {500, 1000, 1500}},
      {true, 0, {700}, {700}, {}},
      {true, 1, {}, {}, {}},
  };
  for (const Case& c : cases) {
    EditionScope edition(c.harnek);
    CVwKonstruktion* k = prepared(c.mounting);
    for (double x : c.studs) ASSERT_NE(k->makeVProf(k->m_vProfiles[0], 0, 0, x, 0), nullptr);
    k->calcInsides();
    EXPECT_EQ(axes(k->m_vProfiles[0]), c.front) << c.harnek << c.mounting;
    EXPECT_EQ(axes(k->m_vProfiles[1]), c.back) << c.harnek << c.mounting;
  }
}

TEST_F(Insides, HorizontalProfilesBetweenTwoStudsRiseByTheRailStep) {
  // Field from zLow 0 to zHigh 3000: 650, 1300, 1950, then the rest 1050
  // is halved: 2475. Studs end 60 below the wall's height (cladding 20, top
  // rail 40), which caps the heights. The field runs from the stud axes
  // + 20 / - 20. A grip module in the field (no product: grip height 0, so
  // the step is 435) with its top at 1000: module top 1020, heights 1020 -
  // 435 = 585 and 1020, then on by 650: 1670, 2320, the rest 680 halved:
  // 2660. A partner wall with rows at 700 and 1400 and its top rail's axis
  // at 2480 gives 700, 1400 (each regular height 650 above the last), then
  // 2050 has no partner row: the rail, as 2050 < 2480 + 650 and 1400 + 100 <
  // 2480; the rest 520 ends the field.
  struct Case {
    double height, xB;
    bool grip, partner;
    std::vector<double> want;
  } cases[] = {
      {3500, 1000, false, false, {650, 1300, 1950, 2475}},
      {2200, 1000, false, false, {650, 1300, 1950}},  // stud tops at 2140
      {3500, 173, false, false, {}},                  // 133 wide
      {3500, 175, false, false, {650, 1300, 1950, 2475}},
      {3500, 1000, true, false, {585, 1020, 1670, 2320, 2660}},
      {3500, 1000, false, true, {700, 1400, 2480}},
  };
  for (const Case& c : cases) {
    EditionScope edition(true);
    CRidarud* w = wallFrom(description(0, 1, 2000, 150, c.height));
    ASSERT_TRUE(w->buildGeometry(true));
    auto* k = new CVwKonstruktion(w);
    k->prepare(false);
    if (c.grip) k->m_moduleBlockers[0].Add(module(300, 700, true));
    if (c.partner) {
      CRidarud* pw = wallFrom(description(0, 1, 2000, 150, c.height));
      auto* pk = new CVwKonstruktion(pw);  // the partner wall owns it
      for (double z : {720.0, 1420.0})
        pk->m_zwHProfiles[0].push_back(
            new CIwKonsProfil(1, AcGePoint3d(20, 20, z), AcGePoint3d(980, 20, z), -frametest::kZ));
      pk->m_railProfiles[0][1].push_back(
          new CIwKonsProfil(1, AcGePoint3d(20, 20, 2500), AcGePoint3d(1980, 20, 2500), -frametest::kZ));
      w->m_partner = pw;
    }
    CIwProfilList studs, list;
    CIwKonsProfil* A = k->makeVProf(studs, 0, 0, 0, 0);
    CIwKonsProfil* B = k->makeVProf(studs, 0, 0, c.xB, 0);
    ASSERT_TRUE(A && B);
    k->makeZwHorProfile(list, 0, A, B, true, 0, 3000);
    std::vector<double> z;
    for (const CIwKonsProfil* p : list) {
      const AcGePoint3d s = p->getAxisStartPoint(), e = p->getAxisEndPoint();
      z.push_back(s.z);
      EXPECT_NEAR(s.x, 20, 1e-9);
      EXPECT_NEAR(e.x, c.xB - 20, 1e-9);
      EXPECT_NEAR(e.z, s.z, 1e-9);
      // A connector hanging down from the left end to A, one standing up at
      // the right end (the last pair) to B.
      const auto* l = dynamic_cast<const CIwKonsConnector*>(p->attached[0]);
      const auto* r = dynamic_cast<const CIwKonsConnector*>(p->attached[1]);
      ASSERT_TRUE(l && r);
      EXPECT_TRUE(l->isPartner(A) && r->isPartner(B));
      EXPECT_NEAR(l->origin.x, 20, 1e-9);
      EXPECT_NEAR(l->origin.z, s.z - 20, 1e-9);
      EXPECT_NEAR(l->direction.z, -1, 1e-12);
      EXPECT_NEAR(r->origin.x, c.xB - 20, 1e-9);
      EXPECT_NEAR(r->origin.z, s.z + 20, 1e-9);
      EXPECT_NEAR(r->direction.z, 1, 1e-12);
    }
    EXPECT_EQ(z, c.want) << c.height << " " << c.xB << " " << c.grip;
    for (CIwKonsProfil* p : list) delete p;
    for (CIwKonsProfil* p : studs) delete p;
  }
}

TEST_F(Insides, TheDriverFillsEachFieldOfTheFrontChainInTheHarnekLine) {
  // Cladding 20: floor rail axis at 20, flat top rail axis at height - 40
  // (height - 20 on a room-high wall, no cladding above), end studs at 40
  // and length - 40, each field 20 in from the stud axes. 1200 high: range
  // 1140 is halved once: 590. 2600 high is room-high: range 2560: 670,
  // 1320, then 1260 halved: 1950. 4000 long: the 3920 gap gets a stud at
  // 2000 (spacing 2000, the rest halved), so two fields.
  struct Case {
    double length, height;
    std::vector<double> z;
    std::vector<std::pair<double, double>> spans;
  } cases[] = {
      {2000, 1200, {590}, {{60, 1940}}},
      {2000, 2600, {670, 1320, 1950}, {{60, 1940}}},
      {4000, 1200, {590}, {{60, 1980}, {2020, 3940}}},
  };
  bathVars()->make_set(L"IW_VERKLEIDUNGSDICKE", 20.0, 0);
  for (const Case& c : cases) {
    EditionScope edition(true);
    CRidarud* w = wallFrom(description(0, 1, c.length, 150, c.height));
    ASSERT_TRUE(w->buildGeometry(true));
    w->m_mounting = 0;
    auto* k = new CVwKonstruktion(w);
    k->prepare(false);
    k->calcConstruction();
    std::vector<std::pair<double, double>> spans;
    std::vector<std::vector<double>> z;
    for (const CIwKonsProfil* p : k->m_zwHProfiles[0]) {
      const std::pair<double, double> sp(p->getAxisStartPoint().x, p->getAxisEndPoint().x);
      const auto at = std::find(spans.begin(), spans.end(), sp);
      if (at == spans.end()) {
        spans.push_back(sp);
        z.emplace_back();
      }
      z[size_t(std::find(spans.begin(), spans.end(), sp) - spans.begin())].push_back(p->getAxisStartPoint().z);
    }
    EXPECT_EQ(spans, c.spans) << c.length << " " << c.height;
    for (const auto& field : z) EXPECT_EQ(field, c.z) << c.length << " " << c.height;
    EXPECT_TRUE(k->m_zwHProfiles[1].empty());
    for (int e : {0, 1}) EXPECT_TRUE(k->m_cornerProfiles[0][e]->hasTag(L"CVwKonstruktion::calcInsides"));
  }
}

TEST_F(Insides, AModuleCutsEveryHorizontalProfileThatCrossesItAndKeepsEachPair) {
  // Studs at 0 and 1000, field 20..980, zLow 0, zHigh 3600: 650, 1300,
  // 1950, 2600, then 1000 halved: 3100. A module 380..720 holds verticals
  // with their reference lines at 400 and 700, from the floor to 3500:
  // each profile leaves 20..400 (to the left holding vertical) and 700..980
  // (from the right one), five pairs in all.
  EditionScope edition(true);
  CRidarud* w = wallFrom(description(0, 1, 2000, 150, 4000));
  ASSERT_TRUE(w->buildGeometry(true));
  auto* k = new CVwKonstruktion(w);
  k->prepare(false);
  w->m_mounting = 0;
  CIwBlocker m = module(380, 720, false, 1500);
  m.zBottom = 300;
  m.holdFlags = CIwBlocker::HOLD_LEFT | CIwBlocker::HOLD_RIGHT;
  k->m_moduleBlockers[0].Add(m);
  CIwBlocker& rec = k->m_moduleBlockers[0][0];
  rec.holdingProfiles[2] =
      new CIwKonsProfil(1, AcGePoint3d(400, 0, 0), AcGePoint3d(400, 0, 3500), AcGeVector3d::kXAxis);
  rec.holdingProfiles[3] =
      new CIwKonsProfil(1, AcGePoint3d(700, 0, 0), AcGePoint3d(700, 0, 3500), AcGeVector3d::kXAxis);
  CIwProfilList studs, list;
  CIwKonsProfil* A = k->makeVProf(studs, 0, 0, 0, 0);
  CIwKonsProfil* B = k->makeVProf(studs, 0, 0, 1000, 0);
  ASSERT_TRUE(A && B);
  k->makeZwHorProfile(list, 0, A, B, false, 0, 3600);
  const double heights[] = {650, 1300, 1950, 2600, 3100};
  ASSERT_EQ(rec.railPieces.size(), std::size(heights));
  EXPECT_EQ(rec.railPieceCount, 5);
  for (size_t i = 0; i < std::size(heights); ++i) {
    const auto [l, r] = rec.railPieces[i];
    ASSERT_TRUE(l && r) << i;
    EXPECT_NEAR(l->getAxisStartPoint().z, heights[i], 1e-9);
    EXPECT_NEAR(r->getAxisStartPoint().z, heights[i], 1e-9);
    EXPECT_NEAR(l->getStartPoint().x, 20, 1e-9);
    EXPECT_NEAR(l->getEndPoint().x, 400, 1e-9);
    EXPECT_NEAR(r->getStartPoint().x, 700, 1e-9);
    EXPECT_NEAR(r->getEndPoint().x, 980, 1e-9);
    // The left piece hangs on the left holding vertical at its end, the
    // right piece on the right one at its start.
    const auto* cl = dynamic_cast<const CIwKonsConnector*>(l->attached[1]);
    const auto* cr = dynamic_cast<const CIwKonsConnector*>(r->attached[0]);
    ASSERT_TRUE(cl && cr) << i;
    EXPECT_TRUE(cl->isPartner(rec.holdingProfiles[2]) && cr->isPartner(rec.holdingProfiles[3]));
    EXPECT_NEAR(cl->origin.x, 400, 1e-9);
    EXPECT_NEAR(cr->origin.x, 700, 1e-9);
  }
  for (CIwKonsProfil* p : list) delete p;
  for (CIwKonsProfil* p : studs) delete p;
}

TEST_F(Insides, SideProfilesOfAModuleReachTheNextHorizontalProfile) {
  // Heights 650, 1300, 1950, 2475 (field 0..3000); bands between them from
  // 20 below each: [40, 630], [630, 1280], [1280, 1930], ... The module's
  // side profiles end at 1100, inside [630, 1280] and more than 20 above
  // its low end, so they are lengthened to 1280 and hinged there to the
  // profile at 1300. Its rail above starts at 1250, within 65 below and 40
  // above 1280: it goes.
  EditionScope edition(true);
  CRidarud* w = wallFrom(description(0, 1, 2000, 150, 3500));
  ASSERT_TRUE(w->buildGeometry(true));
  auto* k = new CVwKonstruktion(w);
  k->prepare(false);
  w->m_mounting = 0;
  CIwBlocker m = module(380, 720, false, 1000);
  m.zBottom = 300;
  m.holdFlags = CIwBlocker::HOLD_LEFT | CIwBlocker::HOLD_RIGHT;
  k->m_moduleBlockers[0].Add(m);
  CIwBlocker& rec = k->m_moduleBlockers[0][0];
  for (int s : {0, 1})
    rec.holdingProfiles[size_t(2 + s)] = new CIwKonsProfil(1, AcGePoint3d(s ? 700 : 400, 0, 0),
                                                           AcGePoint3d(s ? 700 : 400, 0, 1100), AcGeVector3d::kXAxis);
  rec.holdingProfiles[1] =
      new CIwKonsProfil(1, AcGePoint3d(400, 0, 1250), AcGePoint3d(700, 0, 1250), -AcGeVector3d::kZAxis);
  CIwProfilList studs, list;
  CIwKonsProfil* A = k->makeVProf(studs, 0, 0, 0, 0);
  CIwKonsProfil* B = k->makeVProf(studs, 0, 0, 1000, 0);
  ASSERT_TRUE(A && B);
  k->makeZwHorProfile(list, 0, A, B, false, 0, 3000);
  const CIwKonsProfil* at1300 = nullptr;
  for (const CIwKonsProfil* p : list)
    if (std::fabs(p->getAxisStartPoint().z - 1300) < 1e-9) at1300 = p;
  ASSERT_NE(at1300, nullptr);
  EXPECT_EQ(rec.holdingProfiles[1], nullptr);
  for (int s : {0, 1}) {
    const CIwKonsProfil* sp = rec.holdingProfiles[size_t(2 + s)];
    EXPECT_NEAR(sp->getStartPoint().z, 0, 1e-9);
    EXPECT_NEAR(sp->getEndPoint().z, 1280, 1e-9);
    int hinged = 0;
    for (const CIwKonsGeo* g : sp->attached)
      if (const auto* c = dynamic_cast<const CIwKonsConnector*>(g); c && c->description.Find(L"9435") >= 0) {
        ++hinged;
        EXPECT_TRUE(c->isPartner(at1300)) << s;
        EXPECT_NEAR(c->origin.z, 1280, 1e-9) << s;
        // Beside a module that is not a grip module the connector points
        // into the module: right from the left side, left from the right.
        EXPECT_NEAR(c->direction.x, s ? -1 : 1, 1e-12) << s;
      }
    EXPECT_EQ(hinged, 1) << s;
  }
  for (CIwKonsProfil* p : list) delete p;
  for (CIwKonsProfil* p : studs) delete p;
}

TEST_F(Insides, UnderASlopedTopTheProfileStopsAtTheSlope) {
  // Harnek, 2000 long, rising from 1200 at the start to 2000 at the end:
  // slope atan(800 / 2000). Studs at 0 and 1000: a profile whose height
  // lies between the two stud tops starts on the line parallel to the top
  // through the short stud's axis top moved 5 mm into the field; one below
  // the short stud's top runs from stud to stud.
  EditionScope edition(true);
  CIfIwand d = description(0, 1, 2000, 150, 1200);
  d.height2 = 2000;
  CRidarud* w = wallFrom(d);
  ASSERT_TRUE(w->buildGeometry(true));
  auto* k = new CVwKonstruktion(w);
  k->prepare(false);
  k->calcRoofs();
  CIwProfilList studs, list;
  CIwKonsProfil* A = k->makeVProf(studs, 0, 0, 0, 0);
  CIwKonsProfil* B = k->makeVProf(studs, 0, 0, 1000, 0);
  ASSERT_TRUE(A && B);
  const AcGePoint3d topA = A->getAxisEndPoint();
  ASSERT_LT(topA.z, B->getAxisEndPoint().z);
  k->makeZwHorProfile(list, 0, A, B, true, 0, 3000);
  const double slope = std::atan(800.0 / 2000.0);
  int sloped = 0, level = 0;
  for (const CIwKonsProfil* p : list) {
    const AcGePoint3d s = p->getStartPoint();
    if (s.z - 20 < topA.z) {
      ++level;
      EXPECT_NEAR(p->getAxisStartPoint().x, 20, 1e-9) << s.z;
      continue;
    }
    ++sloped;
    const AcGePoint3d P = topA + frametest::kX * 5;
    EXPECT_NEAR(s.z - P.z, std::tan(slope) * (s.x - P.x), 1e-6) << s.z;
    EXPECT_GT(s.x, 20) << s.z;
  }
  EXPECT_GT(level, 0);
  EXPECT_GT(sloped, 0);
  for (CIwKonsProfil* p : list) delete p;
  for (CIwKonsProfil* p : studs) delete p;
}

TEST_F(Insides, AModuleSideProfileCutBackUnderTheSlopeTooNearTheEndIsReported) {
  // The sloped wall of the test above, studs at 0 and 1000, rows at 650
  // and 1300: the band between them runs from 630 to 1280. A module's left
  // side profile (axis x) reaching 1900 is cut back to the top there, ends
  // inside the band and gets a hinged connector 20 mm to its left, at x -
  // 20. With the end profile's axis at 0 the connector needs 130 mm from
  // the end profile's face (0 + 20): at x 140 it has 120 - 20 = 100, 30 too
  // few; at 170, 130: enough.
  struct Case {
    double x;
    std::vector<std::wstring> reports;
  } cases[] = {
      {140,
       {L"2:Das Modul liegt 30 mm zu nah am Rand der Installationswand. Es gibt nicht ausreichend Platz für "
        L"einen Gelenkverbinder."}},
      {170, {}},
  };
  for (const Case& c : cases) {
    EditionScope edition(true);
    CIfIwand d = description(0, 1, 2000, 150, 1200);
    d.height2 = 2000;
    CRidarud* w = wallFrom(d);
    ASSERT_TRUE(w->buildGeometry(true));
    auto* k = new CVwKonstruktion(w);
    k->prepare(false);
    k->calcRoofs();
    CIwBlocker m = module(c.x + 20, c.x + 300, false);
    m.zBottom = 100;
    m.holdFlags = CIwBlocker::HOLD_LEFT;
    m.number = 7;
    m.holdingProfiles[2] =
        new CIwKonsProfil(1, AcGePoint3d(c.x - 20, 20, 40), AcGePoint3d(c.x - 20, 20, 1900), frametest::kX);
    CIwProfilList studs, list;
    CIwKonsProfil* A = k->makeVProf(studs, 0, 0, 0, 0);
    CIwKonsProfil* B = k->makeVProf(studs, 0, 0, 1000, 0);
    ASSERT_TRUE(A && B);
    k->m_moduleBlockers[0].Add(std::move(m));
    k->m_cornerProfiles[0][0] =
        new CIwKonsProfil(1, AcGePoint3d(-20, 20, 40), AcGePoint3d(-20, 20, 1100), frametest::kX);
    while (!m_reports.IsEmpty()) delete m_reports.RemoveHead();
    k->makeZwHorProfile(list, 0, A, B, true, 0, 3000);
    std::vector<double> z;
    for (const CIwKonsProfil* p : list) z.push_back(p->getAxisStartPoint().z);
    ASSERT_EQ(z, (std::vector<double>{650, 1300}));
    const CIwKonsProfil* sp = k->m_moduleBlockers[0][0].holdingProfiles[2];
    double top = 0, slope = 0;
    ASSERT_TRUE(k->getTopAt(c.x, 0, top, slope));
    EXPECT_NEAR(sp->getEndPoint().z, top, 1e-9);
    EXPECT_TRUE(top > 630 && top < 1280) << top;
    const auto* hinge = dynamic_cast<const CIwKonsConnector*>(sp->attached[0]);
    ASSERT_NE(hinge, nullptr);
    EXPECT_NEAR(hinge->origin.x, c.x - 20, 1e-9);
    EXPECT_EQ(reports(), c.reports) << c.x;
    for (CIwKonsProfil* p : list) delete p;
    for (CIwKonsProfil* p : studs) delete p;
  }
}
