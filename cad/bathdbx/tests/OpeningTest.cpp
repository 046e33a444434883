// The frame around openings of the pre-wall: studs, rails, closed frames and
// back rails of the Quillon line, the two-face frame of the Harnek line, and
// an opening beside a stud that already stands there.
#include <gtest/gtest.h>

#include <cfloat>

#include "FrameTestSupport.h"

namespace {

using frametest::kX;
using frametest::kY;
using frametest::kZ;

bool near(const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) < 1e-9; }

// The profiles of the list that run from a to b.
int countFromTo(const CIwProfilList& list, const AcGePoint3d& a, const AcGePoint3d& b) {
  int n = 0;
  for (const CIwKonsProfil* p : list)
    if (p && near(p->origin, a) && near(p->getEndPoint(), b)) ++n;
  return n;
}

const CIwKonsProfil* fromTo(const CIwProfilList& list, const AcGePoint3d& a, const AcGePoint3d& b) {
  for (const CIwKonsProfil* p : list)
    if (p && near(p->origin, a) && near(p->getEndPoint(), b)) return p;
  return nullptr;
}

std::vector<AcGePoint3d> connectorsOf(const CIwKonsProfil* p) {
  std::vector<AcGePoint3d> out;
  if (!p) return out;
  for (const CIwKonsGeo* g : p->attached)
    if (g && g->active) out.push_back(g->origin);
  return out;
}

bool hasPoint(const std::vector<AcGePoint3d>& pts, const AcGePoint3d& p) {
  for (const auto& q : pts)
    if (near(q, p)) return true;
  return false;
}

class Openings : public FrameDrawing {
 protected:
  // The first four steps and the opening step on the wall; owned by it.
  CVwKonstruktion* framed(CRidarud* w, bool prefabricated = false, double distBoden = 0) {
    EXPECT_TRUE(w->buildGeometry(true));
    auto* k = new CVwKonstruktion(w);
    k->prepare(false);
    k->m_prefabricated = prefabricated;
    k->m_distBoden = distBoden;
    k->calcFrontFloor();
    k->calcBackFloor();
    k->calcRoofs();
    k->calcEndProfiles();
    k->calcOpeningProfiles();
    return k;
  }
};

}  // namespace

// Cladding 20: an opening at x 1000, 900 wide, sill 900, 1000 high is the
// zone 980..1920 from 880 to 1920. The front row lies at y = t + 20 = 40.
TEST_F(Openings, QuillonFrontRailsAndClosedFrames) {
  EditionScope edition(false);
  struct Case {
    const char* name;
    CRidarud::tOpening opening;
    bool prefabricated;
    bool top, bottom, closed;
  } cases[] = {
      {"window", {1000, 900, 900, 1000, 0, 0, 0}, false, true, true, false},
      {"window, closed frame", {1000, 900, 900, 1000, 0, 0, 0}, true, true, true, true},
      {"door", {1000, 0, 900, 2000, 0, 0, 4}, false, true, false, false},
      {"open at the top", {1000, 900, 900, 1000, 0, 0, 8}, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRidarud* w = wallFrom(description(0, 1, 3000, 200, 2600));
    w->m_openings = {c.opening};
    CVwKonstruktion* k = framed(w, c.prefabricated, 100);
    // The two studs beside the zone (axes 960 and 1940) on the front face.
    EXPECT_NE(k->studAt(0, 960), nullptr);
    EXPECT_NE(k->studAt(0, 1940), nullptr);
    const double zb = c.opening.flags & 4 ? 0 : 880, zt = c.opening.bottom + c.opening.height + 20;
    const AcGePoint3d tl(980, 40, zt), tr(1920, 40, zt), bl(980, 40, zb), br(1920, 40, zb);
    const CIwKonsProfil* top = fromTo(k->m_elementProfiles[0], tl, tr);
    const CIwKonsProfil* bottom = fromTo(k->m_elementProfiles[0], bl, br);
    ASSERT_EQ(top != nullptr, c.top);
    ASSERT_EQ(bottom != nullptr, c.bottom);
    const double in = c.closed ? 40 : 0;
    if (top) {
      EXPECT_TRUE(hasPoint(connectorsOf(top), AcGePoint3d(980 + in, 40, zt + 40)));
      EXPECT_TRUE(hasPoint(connectorsOf(top), AcGePoint3d(1920 - in, 40, zt + 40)));
    }
    if (bottom) {
      EXPECT_TRUE(hasPoint(connectorsOf(bottom), AcGePoint3d(980 + in, 40, 840)));
      EXPECT_TRUE(hasPoint(connectorsOf(bottom), AcGePoint3d(1920 - in, 40, 840)));
    }
    if (!c.closed) {
      EXPECT_TRUE(k->m_openingProfiles[0].empty() && k->m_openingProfiles[1].empty());
      continue;
    }
    // H = 2600, no massive distance: header at 2600, upper posts 1960..2560
    // with double connectors at 2260 (frame depth 180), lower posts from
    // 100 + 40 to 840 (the right one 40 mm inside, normal outwards) with
    // connectors of 133 at 490, floor piece at 100.
    EXPECT_EQ(countFromTo(k->m_openingProfiles[1], {980, 40, 2600}, {1920, 40, 2600}), 1);
    EXPECT_EQ(countFromTo(k->m_openingProfiles[0], {980, 40, 100}, {1920, 40, 100}), 1);
    EXPECT_EQ(countFromTo(k->m_addProfiles, {980, 40, 1960}, {980, 40, 2560}), 1);
    EXPECT_EQ(countFromTo(k->m_addProfiles, {1920, 40, 1960}, {1920, 40, 2560}), 1);
    EXPECT_EQ(countFromTo(k->m_addProfiles, {1880, 40, 140}, {1880, 40, 840}), 1);
    EXPECT_EQ(countFromTo(k->m_addProfiles, {1020, 40, 140}, {1020, 40, 840}), 1);
    std::vector<std::pair<AcGePoint3d, double>> doubles;
    for (const CIwKonsDoubleConnector* d : k->m_doubleConnectors) doubles.push_back({d->origin, d->distance});
    for (const auto& want : std::vector<std::pair<AcGePoint3d, double>>{
             {{980, 60, 2260}, 180}, {{1920, 60, 2260}, 180}, {{980, 60, 490}, 133}, {{1920, 60, 490}, 133}}) {
      bool seen = false;
      for (const auto& d : doubles) seen = seen || (near(d.first, want.first) && d.second == want.second);
      EXPECT_TRUE(seen) << want.first.x << " " << want.first.z;
    }
  }
}

// A mounted wall's back row stands against the building wall (y = D): back
// studs made directly, depth pieces when the frame is deeper than 144, rails
// 20 mm outside the zone and 105 mm past it.
TEST_F(Openings, QuillonMountedBackFace) {
  EditionScope edition(false);
  struct Case {
    double depth;  // frame depth = depth - 20
    int pieces;
  } cases[] = {{164, 0}, {165, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    CRidarud* w = wallFrom(description(0, 1, 3000, c.depth, 2600));
    w->m_openings = {{1000, 900, 900, 1000, 0, 0, 0}};
    CVwKonstruktion* k = framed(w);
    const double D = c.depth;
    EXPECT_EQ(countFromTo(k->m_vProfiles[1], {960, D, 880}, {960, D, 1920}), 1);
    EXPECT_EQ(countFromTo(k->m_vProfiles[1], {1940, D, 880}, {1940, D, 1920}), 1);
    int deep = 0;
    for (const CIwKonsProfil* p : k->m_addProfiles)
      if (std::fabs(p->length - 65) < 1e-9 && p->direction.isParallelTo(kY)) ++deep;
    EXPECT_EQ(deep, c.pieces);
    const CIwKonsProfil* top = fromTo(k->m_openingProfiles2[1], {875, D, 1940}, {2025, D, 1940});
    const CIwKonsProfil* bottom = fromTo(k->m_openingProfiles2[0], {875, D, 860}, {2025, D, 860});
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    // Connectors 65 mm in from the rail ends, pointing outwards.
    EXPECT_TRUE(hasPoint(connectorsOf(top), {940, D - 20, 1920}));
    EXPECT_TRUE(hasPoint(connectorsOf(top), {1960, D - 20, 1920}));
    EXPECT_TRUE(hasPoint(connectorsOf(bottom), {940, D - 20, 880}));
  }
  // A door on a deep frame: studs from the floor, no bottom rail, the lower
  // depth pieces still at z -20.
  CRidarud* w = wallFrom(description(0, 1, 3000, 200, 2600));
  w->m_openings = {{1000, 0, 900, 2000, 0, 0, 4}};
  CVwKonstruktion* k = framed(w);
  EXPECT_EQ(countFromTo(k->m_vProfiles[1], {960, 200, 0}, {960, 200, 2020}), 1);
  EXPECT_TRUE(k->m_openingProfiles2[0].empty());
  EXPECT_EQ(countFromTo(k->m_addProfiles, {980, 60, -20}, {980, 160, -20}), 1);
}

// A free-standing closed wall mirrors the front frame on the back (y = D -
// t - 20 = 160): the header among the back top rails, four posts whose
// double connectors all have the distance 133 and lie 20 mm in front.
TEST_F(Openings, QuillonFreeStandingClosedBack) {
  EditionScope edition(false);
  CRidarud* w = wallFrom(description(0, 0, 3000, 200, 2600));
  w->m_openings = {{1000, 900, 900, 1000, 0, 0, 0}};
  CVwKonstruktion* k = framed(w, true, 0);
  EXPECT_EQ(countFromTo(k->m_railProfiles[1][1], {980, 160, 2600}, {1920, 160, 2600}), 1);
  EXPECT_EQ(countFromTo(k->m_openingProfiles3[1], {980, 160, 1920}, {1920, 160, 1920}), 1);
  EXPECT_EQ(countFromTo(k->m_openingProfiles3[0], {980, 160, 880}, {1920, 160, 880}), 1);
  EXPECT_EQ(countFromTo(k->m_openingProfiles[2], {980, 160, 0}, {1920, 160, 0}), 1);
  EXPECT_EQ(countFromTo(k->m_addProfiles, {980, 160, 40}, {980, 160, 840}), 1);
  EXPECT_EQ(countFromTo(k->m_addProfiles, {1920, 160, 40}, {1920, 160, 840}), 1);
  int back = 0;
  for (const CIwKonsDoubleConnector* d : k->m_doubleConnectors)
    if (std::fabs(d->origin.y - 140) < 1e-9) {
      ++back;
      EXPECT_EQ(d->distance, 133);
    }
  EXPECT_EQ(back, 4);
}

// The Harnek line frames both faces and ties them with cross pieces.
TEST_F(Openings, HarnekTwoFaceFrames) {
  EditionScope edition(true);
  struct Case {
    const char* name;
    int mounting;  // of the description: 1 mounted, 0 free-standing
    double bottom, width, height;
    int flags;
    bool prefabricated;
    bool bottomRail, topRail;
    int floorCross, middleCross;
  } cases[] = {
      // zone bottom = sill - 20: 104.9 is low, 105 is not
      {"low sill", 1, 124.9, 900, 1000, 0, false, false, true, 2, 0},
      {"sill at 105", 1, 125, 900, 1000, 0, false, true, true, 0, 2},
      {"door", 0, 0, 900, 2000, 4, false, false, true, 2, 0},
      {"wide door", 0, 0, 2000, 2000, 4, false, false, true, 2, 1},
      // straight top 2500: zone top 2395 keeps its rail, 2396 loses it
      {"top within 105", 0, 900, 900, 1476, 0, false, true, false, 0, 1},
      {"top at 105", 0, 900, 900, 1475, 0, true, true, true, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRidarud* w = wallFrom(description(0, c.mounting, 4000, 200, 2500));
    w->m_openings = {{1000, c.bottom, c.width, c.height, 0, 0, c.flags}};
    CVwKonstruktion* k = framed(w, c.prefabricated);
    const bool mounted = c.mounting == 1;
    const double zb = c.bottom == 0 ? 0 : c.bottom - 20, zt = c.bottom + c.height + 20;
    const double xr = 1000 + c.width + 20;
    // Front rails from the inner faces of the studs (980 and xr).
    const CIwKonsProfil* fb = fromTo(k->m_addProfiles, {980, 40, zb}, {xr, 40, zb});
    const CIwKonsProfil* ft = fromTo(k->m_addProfiles, {980, 40, zt}, {xr, 40, zt});
    EXPECT_EQ(fb != nullptr, c.bottomRail);
    EXPECT_EQ(ft != nullptr, c.topRail);
    if (ft) {
      EXPECT_TRUE(hasPoint(connectorsOf(ft), {980, 40, zt + 40}));
      EXPECT_TRUE(hasPoint(connectorsOf(ft), {xr, 40, zt + 40}));
    }
    const double yb = mounted ? 180 : 160;
    CIwProfilList& back = c.prefabricated ? k->m_openingProfiles2[1] : k->m_addProfiles;
    const CIwKonsProfil* bt = fromTo(back, {980, yb, zt}, {xr, yb, zt});
    EXPECT_EQ(bt != nullptr, c.topRail);
    if (bt) {
      EXPECT_EQ(connectorsOf(bt).size(), 2u);
    }
    if (c.bottomRail) {
      CIwProfilList& backLow = c.prefabricated ? k->m_openingProfiles2[0] : k->m_addProfiles;
      const CIwKonsProfil* bb = fromTo(backLow, {980, yb, zb}, {xr, yb, zb});
      ASSERT_NE(bb, nullptr);
      EXPECT_EQ(connectorsOf(bb).size(), mounted ? 0u : 2u);
    }
    int floorCross = 0, middleCross = 0;
    for (const CIwKonsProfil* p : k->m_addProfiles) {
      if (!p->direction.isParallelTo(kY)) continue;
      if (std::fabs(p->origin.z - 20) < 1e-9) ++floorCross;
      if (std::fabs(p->origin.x - (980 + xr) / 2) < 1e-9) ++middleCross;
    }
    EXPECT_EQ(floorCross, c.floorCross);
    EXPECT_EQ(middleCross, c.middleCross);
    if (mounted && c.bottomRail && c.topRail) {
      // The back studs end at the rails: zBottom - 40 to zTop + 105.
      const CIwKonsProfil* s = k->studAt(1, 960);
      ASSERT_NE(s, nullptr);
      EXPECT_NEAR(s->origin.z, zb - 40, 1e-9);
      EXPECT_NEAR(s->getEndPoint().z, zt + 105, 1e-9);
      EXPECT_FALSE(s->attached[0]->active);
    }
  }
}

// Harnek line: an opening whose left stud would stand on the wall's end
// profile takes that profile as its vertical and is framed on both faces.
TEST_F(Openings, HarnekOpeningBesideAnExistingStud) {
  EditionScope edition(true);
  CRidarud* w = wallFrom(description(0, 0, 3000, 200, 2500));
  // End profile axis at t + 20 = 40 on the front: the zone starts at 60.
  w->m_openings = {{80, 900, 900, 1000, 0, 0, 0}};
  CVwKonstruktion* k = framed(w);
  const CIwKonsProfil* end = k->m_cornerProfiles[0][0];
  ASSERT_NE(end, nullptr);
  ASSERT_NEAR(end->getAxisStartPoint().x, 40, 1e-9);
  EXPECT_EQ(k->studAt(0, 40), end);
  // Rails from the end profile's inner face (60) to the right stud's (1000).
  EXPECT_EQ(countFromTo(k->m_addProfiles, {60, 40, 880}, {1000, 40, 880}), 1);
  EXPECT_EQ(countFromTo(k->m_addProfiles, {60, 40, 1920}, {1000, 40, 1920}), 1);
}

// An opening wider than the wall, and one of no width, in both lines.
TEST_F(Openings, AnOpeningWiderThanTheWallMakesOnlyFiniteParts) {
  for (bool harnek : {false, true}) {
    EditionScope edition(harnek);
    CRidarud* w = wallFrom(description(0, 1, 2000, 150, 1200));
    w->m_openings = {{-500, 0, 3000, 1000, 0, 0, 4}, {800, 500, 0, 300, 0, 0, 0}};
    CVwKonstruktion* k = framed(w);
    for (const CIwProfilList* list : k->m_profileLists)
      for (const CIwKonsProfil* p : *list) {
        EXPECT_TRUE(std::isfinite(p->origin.x) && std::isfinite(p->origin.z) && std::isfinite(p->length));
        EXPECT_LT(p->length, 1e5);
      }
  }
}

// Angles of a prefabricated Quillon frame on hand-made rails (axes 20 mm
// along the normal from the reference line).
TEST_F(Openings, FrameAnglesOfTheQuillonLine) {
  EditionScope edition(false);
  auto xs = [](const std::vector<CIwKonsWinkel*>& angles, int line) {
    std::vector<double> out;
    for (const CIwKonsWinkel* a : angles)
      if (a->description.Find(CString(L"Zeile ") + CString(std::to_wstring(line).c_str())) >= 0)
        out.push_back(a->origin.x);
    return out;
  };
  auto near = [](const std::vector<double>& got, const std::vector<double>& want) {
    if (got.size() != want.size()) return false;
    for (size_t i = 0; i < got.size(); ++i)
      if (std::fabs(got[i] - want[i]) > 0.05) return false;
    return true;
  };
  CRidarud* w = wallFrom(description(0, 1, 3000, 200, 2600), 1);
  // A window 900 wide from 2000 (zone 1980..2920 with the cladding).
  w->m_openings = {{2000, 900, 900, 1000, 0, 0, 0}};
  ASSERT_TRUE(w->buildGeometry(true));
  auto* k = new CVwKonstruktion(w);
  k->prepare(false);
  k->m_railProfiles[0][0].push_back(new CIwKonsProfil(1, {0, 40, 0}, {3000, 40, 0}, kZ));
  k->m_railProfiles[1][0].push_back(new CIwKonsProfil(2, {0, 180, 0}, {3000, 180, 0}, kZ));
  // a floor piece 300 long and one 1000 long
  k->m_openingProfiles[0].push_back(new CIwKonsProfil(3, {500, 40, 0}, {800, 40, 0}, kZ));
  k->m_openingProfiles[0].push_back(new CIwKonsProfil(4, {1000, 40, 0}, {2000, 40, 0}, kZ));
  k->calcFrameAngles();
  // Front: 200 and 2800, d = 2600 gives 3 fills at 850, 1500, 2150.
  EXPECT_TRUE(near(xs(k->m_angles, 7204), {200}));
  EXPECT_TRUE(near(xs(k->m_angles, 7206), {2800}));
  EXPECT_TRUE(near(xs(k->m_angles, 7219), {850, 1500, 2150}));
  // Back: d = 2600 - 900 = 1700 gives 2 fills, spread over 200..2800 at
  // 1066.7 and 1933.3 (outside the window's zone).
  EXPECT_TRUE(near(xs(k->m_angles, 7286), {1066.67, 1933.33}));
  // The short piece gets one angle at its middle, the long one two.
  EXPECT_TRUE(near(xs(k->m_angles, 7151), {650, 1200}));
  EXPECT_TRUE(near(xs(k->m_angles, 7153), {1800}));
  // With the window over the second fill position, that one is left out.
  while (!k->m_angles.empty()) {
    delete k->m_angles.back();
    k->m_angles.pop_back();
  }
  k->m_openingBlockers[0].xLeft = 1800;
  k->m_openingBlockers[0].xRight = 2100;
  k->calcFrameAngles();
  EXPECT_TRUE(near(xs(k->m_angles, 7286), {1066.67}));
  // An empty front floor list keeps the angles of the opening pieces.
  while (!k->m_angles.empty()) {
    delete k->m_angles.back();
    k->m_angles.pop_back();
  }
  deleteAllParts(k->m_railProfiles[0][0]);
  k->calcFrameAngles();
  EXPECT_TRUE(xs(k->m_angles, 7204).empty());
  EXPECT_TRUE(near(xs(k->m_angles, 7151), {650, 1200}));
}

// Walls meeting the front face between the ends (cladding 20, wall 2500
// high): studs beside them; a lower wall square to the face gets a profile
// under its top edge (at zTop - 40, on the cladding's inner face y = 20)
// with a second connector beyond 130 mm, and one over it from 160 mm on.
TEST_F(Openings, ConnectingWallsOfTheFrontFace) {
  struct Case {
    const char* name;
    bool harnek;
    double width, angle;
    int lowerConnectors;  // -1: no lower profile
    bool upper;
  } cases[] = {
      {"150 wide", false, 150, 0, 2, false}, {"120 wide", false, 120, 0, 1, false},
      {"200 wide", false, 200, 0, 2, true},  {"at an angle", false, 200, 0.3, -1, false},
      {"Harnek", true, 200, 0, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditionScope edition(c.harnek);
    CRidarud* w = wallFrom(description(0, 1, 3000, 200, 2500));
    ASSERT_TRUE(w->buildGeometry(true));
    auto* k = new CVwKonstruktion(w);
    k->prepare(false);
    k->calcFrontFloor();
    k->calcRoofs();
    k->calcEndProfiles();
    CIwBlocker r;
    r.xLeft = 1000;
    r.xRight = 1000 + c.width;
    r.zBottom = 0;
    r.zTop = 1000;
    r.angle = c.angle;
    k->m_connectingWalls[0].Add(r);
    k->calcConnectingWallProfiles();
    EXPECT_EQ(k->studAt(0, 980) != nullptr, !c.harnek);
    EXPECT_EQ(k->studAt(0, 1020 + c.width) != nullptr, !c.harnek);
    const CIwKonsProfil* lower = fromTo(k->m_addProfiles, {1000, 20, 960}, {1000 + c.width, 20, 960});
    const CIwKonsProfil* upper = fromTo(k->m_addProfiles, {1000, 20, 1020}, {1000 + c.width, 20, 1020});
    ASSERT_EQ(lower != nullptr, c.lowerConnectors >= 0);
    if (lower) {
      EXPECT_EQ(connectorsOf(lower).size(), size_t(c.lowerConnectors));
      EXPECT_TRUE(hasPoint(connectorsOf(lower), {1000, 40, 940}));
    }
    ASSERT_EQ(upper != nullptr, c.upper);
    if (upper) {
      EXPECT_TRUE(hasPoint(connectorsOf(upper), {1000 + c.width, 40, 1040}));
    }
  }
}

// End verticals of a prefabricated Quillon frame against a building wall:
// from the storey's floor build-up (here 0) to 40 above the profile's axis
// end; 400 mm gets no angle, 401 mm two, 1 mm apart, and no fill angle.
TEST_F(Openings, FrameAnglesOfAnEndVertical) {
  EditionScope edition(false);
  for (double top : {360.0, 361.0}) {
    CRidarud* w = wallFrom(description(0, 1, 3000, 200, 2600), 1);
    ASSERT_TRUE(w->buildGeometry(true));
    auto* k = new CVwKonstruktion(w);
    k->prepare(false);
    k->m_storeyHeight = 0;
    w->m_endState[0] = 1;
    k->m_cornerProfiles[0][0] = new CIwKonsProfil(1, {20, 40, 0}, {20, 40, top}, kX);
    k->calcFrameAngles();
    std::vector<double> zs;
    for (const CIwKonsWinkel* a : k->m_angles)
      if (a->description.Find(L"Zeile 73") >= 0) zs.push_back(a->origin.z);
    if (top < 361) {
      EXPECT_TRUE(zs.empty());
    } else {
      ASSERT_EQ(zs.size(), 2u);
      EXPECT_NEAR(zs[0], 200, 1e-9);
      EXPECT_NEAR(zs[1], 201, 1e-9);
    }
  }
}

// Harnek line, prefabricated: floor-rail angles 200 mm in from the ends with
// fills at most 800 apart, and the angles beside two grip modules 60 mm
// apart merged into one at their middle.
TEST_F(Openings, FrameAnglesOfTheHarnekLine) {
  EditionScope edition(true);
  auto xs = [](const std::vector<CIwKonsWinkel*>& angles) {
    std::vector<double> out;
    for (const CIwKonsWinkel* a : angles)
      if (std::fabs(a->origin.y - 40) < 1e-9) out.push_back(a->origin.x);
    std::sort(out.begin(), out.end());
    return out;
  };
  auto check = [](const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size()) << ::testing::PrintToString(got);
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.01) << i;
  };
  CRidarud* w = wallFrom(description(0, 1, 3000, 200, 2600), 1);
  ASSERT_TRUE(w->buildGeometry(true));
  auto* k = new CVwKonstruktion(w);
  k->prepare(false);
  k->m_railProfiles[0][0].push_back(new CIwKonsProfil(1, {0, 20, 0}, {3000, 20, 0}, kY));
  k->calcFrameAngles();
  // Axes at y = 40: 200 and 2800, n = 3 fills every 650.
  check(xs(k->m_angles), {200, 850, 1500, 2150, 2800});
  deleteAllParts(k->m_angles);
  // Grip modules 1000..1400 and 1460..1800 held left and right: edges at
  // 960 / 1440 and 1420 / 1840; the angles at 1475 and 1385 lie 90 apart and
  // merge at 1430.
  for (const auto& [l, r] : {std::pair<double, double>{1000, 1400}, {1460, 1800}}) {
    CIwBlocker b;
    b.xLeft = l;
    b.xRight = r;
    b.zBottom = 200;
    b.zTop = 1200;
    b.gripModule = 1;
    b.holdFlags = CIwBlocker::HOLD_LEFT | CIwBlocker::HOLD_RIGHT;
    k->m_moduleBlockers[0].Add(b);
  }
  k->calcFrameAngles();
  // 200, 925, 1430, 1875, 2800 and the fills: 200..925 none, 925..1430
  // none, 1430..1875 none, 1875..2800 one at 2337.5.
  check(xs(k->m_angles), {200, 925, 1430, 1875, 2337.5, 2800});
}

// A wall attached at the front-left end (0..400, 1000 high against a corner
// top of 2500): the stud beside it at 420, the profile under its top edge
// from the end inset + 40 and the one over it; with the start adjoined only
// the upper one; within 40 mm of the corner's top only the stud. A
// neighbour wall at the left end thinner than the pre-wall is deep gets a
// profile across the end, a thick one none.
TEST_F(Openings, AttachedAndNeighbourWalls) {
  EditionScope edition(false);
  struct Case {
    const char* name;
    double zTop;
    int startState;
    bool lower, upper;
  } cases[] = {
      {"lower wall", 1000, 0, true, true},
      {"start adjoined", 1000, 1, false, true},
      {"nearly as high", 2470, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRidarud* w = wallFrom(description(0, 1, 3000, 200, 2500));
    ASSERT_TRUE(w->buildGeometry(true));
    auto* k = new CVwKonstruktion(w);
    k->prepare(false);
    k->calcFrontFloor();
    k->calcRoofs();
    k->calcEndProfiles();
    w->m_endState[0] = c.startState;
    const double xs = k->getEndInset(0, 0, -1) + 40;
    auto* a = new CIwBlocker;
    a->xLeft = 0;
    a->xRight = 400;
    a->zTop = c.zTop;
    k->m_pAttachedWalls[0] = a;
    k->calcConnectingWallProfiles();
    EXPECT_NE(k->studAt(0, 420), nullptr);
    EXPECT_EQ(fromTo(k->m_addProfiles, {xs, 20, c.zTop - 40}, {400, 20, c.zTop - 40}) != nullptr, c.lower);
    EXPECT_EQ(fromTo(k->m_addProfiles, {xs, 20, c.zTop + 20}, {400, 20, c.zTop + 20}) != nullptr, c.upper);
  }
  for (double width : {150.0, 200.0}) {
    CRidarud* w = wallFrom(description(0, 1, 3000, 200, 2500));
    ASSERT_TRUE(w->buildGeometry(true));
    auto* k = new CVwKonstruktion(w);
    k->prepare(false);
    auto* n = new CIwBlocker;
    n->xLeft = 20;
    n->xRight = 20 + width;
    n->zTop = 2500;
    k->m_pNeighbourWalls[0] = n;
    k->calcConnectingWallProfiles();
    int across = 0;
    for (const CIwKonsProfil* p : k->m_addProfiles)
      if (p->direction.isParallelTo(kZ) && std::fabs(p->origin.y) < 1e-9 && std::fabs(p->origin.z - 40) < 1e-9)
        ++across;
    EXPECT_EQ(across, width < 200 ? 1 : 0) << width;
  }
}
