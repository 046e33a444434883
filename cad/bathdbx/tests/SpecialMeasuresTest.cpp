// Back rails behind modules, the reinforcement level of tall walls and the
// cuts at adjoining pre-walls, worked by hand from the wall's measures.
#include <gtest/gtest.h>

#include <cmath>

#include "FrameTestSupport.h"

using frametest::kX;
using frametest::kY;
using frametest::kZ;

namespace {

class Special : public FrameDrawing {
 protected:
  // A pre-wall (cladding 20), prepared only; the test places the parts.
  CVwKonstruktion* prepared(int mounting, double length = 2000, double height = 1200, double depth = 150) {
    CRidarud* w = wallFrom(description(0, 1, length, depth, height));
    EXPECT_TRUE(w->buildGeometry(true));
    w->m_mounting = mounting;
    auto* k = new CVwKonstruktion(w);
    k->prepare(false);
    return k;
  }
  static CIwBlocker* record(double left, double right, double bottom, double top) {
    auto* b = new CIwBlocker;
    b->xLeft = left;
    b->xRight = right;
    b->zBottom = bottom;
    b->zTop = top;
    return b;
  }
  struct Span {
    double from, to;
    bool operator==(const Span& o) const { return std::fabs(from - o.from) < 1e-9 && std::fabs(to - o.to) < 1e-9; }
  };
  static Span along(const CIwKonsProfil* p, int axis) {
    const AcGePoint3d a = p->getStartPoint(), b = p->getEndPoint();
    const double from[] = {a.x, a.y, a.z}, to[] = {b.x, b.y, b.z};
    return {from[axis], to[axis]};
  }
};

}  // namespace

TEST_F(Special, ModulesWithoutHoldingProfilesGetTwoBackRailsOnAMountedWallOnly) {
  // Module 400..900 from 100 to 1100: rails on the back face (y = depth
  // 150) at 100 + 20 and 1100 - 20, pointing to the front.
  for (int mounting : {0, 1}) {
    CVwKonstruktion* k = prepared(mounting);
    CIwBlocker* m = record(400, 900, 100, 1100);
    m->noHoldingProfiles = 1;
    k->m_moduleBlockers[0].Add(std::move(*m));
    delete m;
    CIwBlocker* held = record(1200, 1600, 100, 1100);  // has its holding profiles
    k->m_moduleBlockers[0].Add(std::move(*held));
    delete held;
    k->calcSondermassnahmen();
    if (mounting == 1) {
      EXPECT_TRUE(k->m_elementProfiles[1].empty());
      continue;
    }
    ASSERT_EQ(k->m_elementProfiles[1].size(), 2u);
    const double z[] = {120, 1080};
    for (size_t i = 0; i < 2; ++i) {
      const CIwKonsProfil* p = k->m_elementProfiles[1][i];
      EXPECT_TRUE(p->getStartPoint().isEqualTo(AcGePoint3d(400, 150, z[i])));
      EXPECT_TRUE(p->getEndPoint().isEqualTo(AcGePoint3d(900, 150, z[i])));
      EXPECT_TRUE(p->getNormal().isEqualTo(-kY));
      EXPECT_TRUE(p->hasTag(L"CVwKonstruktion::calcSondermassnahmen"));
    }
  }
}

TEST_F(Special, ATallHarnekWallIsInterruptedAtTheReinforcementLevel) {
  // 1600 high: hR = 1600 - 190 = 1410 (2600 would give 1500, but a wall
  // that high is room-high here). Studs are cut from 1370 to 1410; the
  // horizontal profiles with their axis at hR - 20 = 1390 are joined per
  // face into one rail 40 mm beyond the outermost ends, 0 mm at an end that
  // meets another pre-wall.
  struct Case {
    bool harnek;
    int leftState;
    double from;  // the joined rail's start (reference line)
  } cases[] = {{true, 0, 20}, {true, 2, 60}, {false, 0, 60}};
  for (const Case& c : cases) {
    EditionScope edition(c.harnek);
    CVwKonstruktion* k = prepared(1, 4000, 1600);
    ASSERT_EQ(k->m_tallWall, 1);
    EXPECT_DOUBLE_EQ(k->getUpperRailHeight(), 1410);
    k->m_pRidarud->m_endState[0] = c.leftState;
    // Two fields at the level (reference line at 1370, axis 1390), one
    // profile above it, two studs through it.
    for (double x : {1000.0, 3000.0})
      k->m_vProfiles[0].push_back(new CIwKonsProfil(1, AcGePoint3d(x, 20, 40), AcGePoint3d(x, 20, 1560), -kX));
    k->m_zwHProfiles[0].push_back(new CIwKonsProfil(1, AcGePoint3d(60, 20, 1370), AcGePoint3d(1980, 20, 1370), kZ));
    k->m_zwHProfiles[0].push_back(new CIwKonsProfil(1, AcGePoint3d(60, 20, 1000), AcGePoint3d(1980, 20, 1000), kZ));
    k->m_zwHProfiles[0].push_back(new CIwKonsProfil(1, AcGePoint3d(2020, 20, 1370), AcGePoint3d(3940, 20, 1370), kZ));
    k->calcSondermassnahmen();
    const CIwProfilList& h = k->m_zwHProfiles[0];
    if (!c.harnek) {
      EXPECT_EQ(along(h[0], 0), (Span{60, 1980}));
      EXPECT_TRUE(h[2]->active);
      EXPECT_TRUE(k->m_addProfiles.empty());
      continue;
    }
    EXPECT_EQ(along(h[0], 0), (Span{c.from, 3980})) << c.leftState;
    EXPECT_TRUE(h[0]->getNormal().isEqualTo(kZ));
    EXPECT_EQ(along(h[1], 0), (Span{60, 1980}));
    EXPECT_FALSE(h[2]->active);
    ASSERT_EQ(k->m_addProfiles.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(along(k->m_vProfiles[0][i], 2), (Span{40, 1370}));
      EXPECT_EQ(along(k->m_addProfiles[i], 2), (Span{1410, 1560}));
    }
  }
}

TEST_F(Special, ATallHarnekWallThroughTheDriverHasNoStudAcrossTheLevel) {
  EditionScope edition(true);
  CVwKonstruktion* k = prepared(1, 4000, 1600);
  k->calcConstruction();
  std::vector<const CIwKonsProfil*> studs;
  for (int face = 0; face < 2; ++face) {
    for (const CIwKonsProfil* p : k->m_vProfiles[face]) studs.push_back(p);
    for (const CIwKonsProfil* p : k->m_cornerProfiles[face]) studs.push_back(p);
  }
  int upper = 0;
  for (const CIwKonsProfil* p : studs) {
    if (!p || !p->active) continue;
    const Span s = along(p, 2);
    EXPECT_FALSE(s.from < 1370 && s.to > 1410) << s.from << " " << s.to;
  }
  for (const CIwKonsProfil* p : k->m_addProfiles)
    if (p->hasTag(L"CVwKonstruktion::calcSondermassnahmen") && std::fabs(p->getStartPoint().z - 1410) < 1e-9) ++upper;
  EXPECT_GT(upper, 0);
  // Each face's rail at the level is one profile from 20 to length - 20.
  for (int face = 0; face < 2; ++face) {
    int rails = 0;
    for (const CIwKonsProfil* p : k->m_zwHProfiles[face]) {
      if (!p->active || std::fabs(p->getAxisStartPoint().z - 1390) > 1) continue;
      ++rails;
      EXPECT_NEAR(p->getStartPoint().x, 20, 1e-9);
      EXPECT_NEAR(p->getEndPoint().x, 3980, 1e-9);
    }
    EXPECT_EQ(rails, 1) << face;
  }
}

TEST_F(Special, RailsAndEndProfilesStopAtAnAdjoiningWall) {
  // A pre-wall 0..300 (its record, zTop 1000) against the front face at the
  // left end, which abuts a building wall. Square joint: r = 300 - 20.
  struct Case {
    bool harnek, prefabricated;
    int leftState;
    double angle;
    double railFrom;  // the first front floor rail's start afterwards
  } cases[] = {
      {false, false, 1, 0, 280},
      // 30 degrees: r = 300 + 20 tan 30 - 20 / cos 30 = 300 + 11.547 - 23.094.
      {false, false, 1, 3.14159265358979323846 / 6, 288.452994616207},
      {false, false, 0, 0, 0},  // the end does not abut a building wall
      {false, true, 1, 0, 0},
      {true, false, 1, 0, 0},
  };
  for (const Case& c : cases) {
    EditionScope edition(c.harnek);
    CVwKonstruktion* k = prepared(0);
    k->m_prefabricated = c.prefabricated;
    k->m_pRidarud->m_endState[0] = c.leftState;
    k->m_pAttachedWalls[0] = record(0, 300, 0, 1000);
    k->m_pAttachedWalls[0]->angle = c.angle;
    k->m_railProfiles[0][0].push_back(new CIwKonsProfil(1, AcGePoint3d(0, 20, 0), AcGePoint3d(2000, 20, 0), kZ));
    auto* end = new CIwKonsProfil(1, AcGePoint3d(0, 20, 40), AcGePoint3d(0, 20, 1160), kX);
    end->attachPart(new CIwKonsConnector(1, AcGePoint3d(20, 20, 40), -kZ, kY, 0, false));
    end->attachPart(new CIwKonsConnector(1, AcGePoint3d(20, 20, 1160), kZ, kY, 0, false));
    k->m_cornerProfiles[0][0] = end;
    k->cutAtAdjoiningWalls();
    const CIwKonsProfil* rail = k->m_railProfiles[0][0][0];
    EXPECT_NEAR(rail->getStartPoint().x, c.railFrom, 1e-9) << c.harnek << c.prefabricated << c.leftState;
    EXPECT_NEAR(rail->getEndPoint().x, 2000, 1e-9);
    const bool cut = c.railFrom > 0;
    // The end profile starts at the adjoining wall's height, its lower
    // connector gone, the upper one kept.
    EXPECT_NEAR(end->getStartPoint().z, cut ? 1000 : 40, 1e-9);
    EXPECT_EQ(end->attached[0] == nullptr, cut);
    EXPECT_NE(end->attached[1], nullptr);
    EXPECT_TRUE(end->active);
  }
}

TEST_F(Special, AShallowerCoupledWallShortensTheLeftEndsCrossPieces) {
  // This wall 300 deep (frame 20..280 across), the wall coupled at the left
  // end spans 150..300 across (150 <= 300) up to 800. The floor side profile
  // ends at 150, the end stiffening profiles below 800 at 150 - 40 = 110,
  // their end connectors moved with them by -170; the walk stops at the
  // first profile at 800 or higher (900), and the one after it stays too.
  CVwKonstruktion* k = prepared(0, 2000, 1200, 300);
  k->m_pNeighbourWalls[0] = record(150, 300, 0, 800);
  auto* floorSide = new CIwKonsProfil(1, AcGePoint3d(40, 20, 20), AcGePoint3d(40, 280, 20), kZ);
  k->m_floorSideProfiles[0] = floorSide;
  for (double z : {300.0, 600.0, 900.0, 500.0}) {
    auto* p = new CIwKonsProfil(1, AcGePoint3d(40, 20, z), AcGePoint3d(40, 280, z), kX);
    p->attachPart(new CIwKonsConnector(1, AcGePoint3d(60, 20, z), -kY, kX, 0, false));
    p->attachPart(new CIwKonsConnector(1, AcGePoint3d(60, 280, z), kY, kX, 0, false));
    k->m_zwEndProfiles[0].push_back(p);
  }
  k->cutAtAdjoiningWalls();
  EXPECT_EQ(along(floorSide, 1), (Span{20, 150}));
  const double ends[] = {110, 110, 280, 280};
  for (size_t i = 0; i < 4; ++i) {
    const CIwKonsProfil* p = k->m_zwEndProfiles[0][i];
    EXPECT_EQ(along(p, 1), (Span{20, ends[i]})) << i;
    EXPECT_NEAR(p->attached[1]->origin.y, ends[i], 1e-9) << i;
    EXPECT_NEAR(p->attached[0]->origin.y, 20, 1e-9) << i;
  }
  // Free-standing: nothing is cut.
  CVwKonstruktion* f = prepared(1, 2000, 1200, 300);
  f->m_pNeighbourWalls[0] = record(150, 300, 0, 800);
  f->m_floorSideProfiles[0] = new CIwKonsProfil(1, AcGePoint3d(40, 20, 20), AcGePoint3d(40, 280, 20), kZ);
  f->cutAtAdjoiningWalls();
  EXPECT_EQ(along(f->m_floorSideProfiles[0], 1), (Span{20, 280}));
}
