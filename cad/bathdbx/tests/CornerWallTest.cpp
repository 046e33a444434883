// The corner-wall frame, worked by hand. The walls lie with corner C at the
// origin, A on the x axis (side b = |CA|) and B below it at the angle gamma
// (side a = |CB|); t = 20 unless a case says otherwise. For the right-angled
// corner with a = b = 1000: A = (1000, 0), B = (0, -1000), the angles at A
// and B are 45 degrees; side 2 runs along (1, 1)/sqrt2 with the normal
// (-1, 1)/sqrt2, side 0 from C down (normal +x), side 1 from A to C (normal
// -y).
#include <cmath>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>

#include "FrameTestSupport.h"
#include "cadcommon/Blocks.h"
#include "catalogue/ModulVarianten.h"
#include "construction/CladdingFaces.h"
#include "construction/EwKonstruktion.h"
#include "model/IwTolerance.h"
#include "parts/Dimensioning.h"

namespace {

using frametest::kZ;
const double kR2 = std::sqrt(2.0);

struct CornerSpec {
  int shape = 5;
  int kinds[3] = {1, 1, 0};  // m_faceWallKind of sides 0, 1, 2
  double a = 1000, b = 1000, gammaDeg = 90, height = 2000;
  int preAssembly = 0;
};

class CornerWall : public FrameDrawing {
 protected:
  // The planning call loads the module variants once per process: forget
  // them.
  void TearDown() override {
    m_corners.clear();
    releaseModulVarianten();
    resetModuleVariantsLoaded();
    FrameDrawing::TearDown();
  }

  // The wall drawn, its construction prepared (not yet calculated); the
  // wall owns the construction.
  CEwKonstruktion* prepared(const CornerSpec& s) {
    auto w = std::make_unique<CEckwand>();
    w->m_shape = s.shape;
    for (int k = 0; k < 3; ++k) w->m_faceWallKind[k] = s.kinds[k];
    w->m_dirB = frametest::kX;
    w->m_preAssembly = s.preAssembly;
    w->m_height = s.height;
    w->m_sideA = s.a;
    w->m_sideB = s.b;
    const double g = s.gammaDeg * std::numbers::pi / 180;
    w->m_sideC = std::sqrt(s.a * s.a + s.b * s.b - 2 * s.a * s.b * std::cos(g));
    w->m_cornerPoint = AcGePoint3d::kOrigin;
    EXPECT_TRUE(w->computeGeometry(true));
    w->setNumber(1);
    EXPECT_TRUE(w->check()) << (reports().empty() ? std::wstring() : reports().front());
    EXPECT_TRUE(w->draw());
    auto* k = new CEwKonstruktion(w.get());
    k->prepare(false);
    m_corners.push_back(std::move(w));
    return k;
  }
  CEwKonstruktion* built(const CornerSpec& s) {
    CEwKonstruktion* k = prepared(s);
    k->calcConstruction();
    return k;
  }

  std::vector<std::unique_ptr<CEckwand>> m_corners;
};

// The attached part made on the given line, or null.
const CIwKonsGeo* partOnLine(const CIwKonsProfil* p, int line) {
  if (!p) return nullptr;
  const CString tail = bathFormat(L"Zeile %d", line);
  for (const CIwKonsGeo* g : p->attached)
    if (g && g->description.Right(tail.GetLength()) == tail) return g;
  return nullptr;
}

bool near(const AcGePoint3d& p, double x, double y, double z, double tol = 1e-3) {
  return std::fabs(p.x - x) < tol && std::fabs(p.y - y) < tol && std::fabs(p.z - z) < tol;
}

std::string str(const AcGePoint3d& p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.3f, %.3f, %.3f)", p.x, p.y, p.z);
  return buf;
}

// Along-side distance of a profile's axis from the side's start corner.
double along(const CEwKonstruktion* k, int side, const CIwKonsProfil* p) {
  return (p->getAxisStartPoint() - k->m_floorPts[CEwKonstruktion::getSideStartCorner(side)])
      .dotProduct(k->m_sideDirs[side]);
}

CIwBlocker module(double xLeft, double xRight, double zBottom, double zTop, int flags, int grip = 0) {
  CIwBlocker b;
  b.xLeft = xLeft;
  b.xRight = xRight;
  b.zBottom = zBottom;
  b.zTop = zTop;
  b.holdFlags = flags;
  b.gripModule = static_cast<uint8_t>(grip);
  return b;
}

}  // namespace

// Insets: with all sides free and a right angle at C, (t + 40) / tan 90 +
// t / sin 90 = t at the start of side 0, t + 40 at the end of side 1; at a
// 120-degree corner a free side takes (t + 40) / tan 60 = 34.641.
TEST_F(CornerWall, InsetsAndQueries) {
  EditionScope edition(false);
  CEwKonstruktion* free90 = prepared({5, {0, 0, 0}, 1000, 1000, 90, 2000, 0});
  EXPECT_NEAR(free90->getSideInset(0, 0), 20, 1e-9);
  EXPECT_NEAR(free90->getSideInset(1, 1), 60, 1e-9);
  CEwKonstruktion* obtuse = prepared({5, {0, 0, 0}, 1000, 1000, 120, 2000, 0});
  EXPECT_NEAR(obtuse->getSideInset(0, 0), 60 / std::sqrt(3.0), 1e-9);
  EXPECT_EQ(CEwKonstruktion::getSideStartCorner(0), 2);
  EXPECT_EQ(CEwKonstruktion::getSideStartCorner(1), 0);
  EXPECT_EQ(CEwKonstruktion::getSideStartCorner(2), 1);

  // Shape 6, right angle: side 0 takes t = 20 at C and 60 at B, so a side
  // of 880 leaves 800 free, one of 1180 leaves 1100.
  struct Case {
    double a;
    bool withModule, needs;
  } cases[] = {{880, false, true}, {880, true, false}, {1180, true, true}};
  for (const Case& c : cases) {
    CEwKonstruktion* k = prepared({6, {0, 0, 1}, c.a, c.a, 90, 2000, 0});
    ASSERT_NEAR(k->sideLength(0) - k->getSideInset(0, 0) - k->getSideInset(0, 1), c.a - 80, 1e-9);
    if (c.withModule) k->m_sideModules[0].Add(module(300, 500, 100, 900, 0));
    EXPECT_EQ(k->needsIntermediateProfile(0), c.needs) << c.a << " " << c.withModule;
    EXPECT_FALSE(k->needsIntermediateProfile(2));  // against a wall
  }
  // Two sides that need profiles: standard only for the symmetric right
  // corner below 1150 without modules on sides 0 and 1.
  EXPECT_TRUE(prepared({6, {0, 0, 1}, 1100, 1100, 90, 2000, 0})->isStandardFrame());
  EXPECT_FALSE(prepared({6, {0, 0, 1}, 1200, 1200, 90, 2000, 0})->isStandardFrame());
  EXPECT_FALSE(prepared({6, {0, 0, 1}, 1100, 1000, 90, 2000, 0})->isStandardFrame());

  // Grip rails: tops 1000 then 1015 give 1020; 1000 then 1030 give 1050.
  CEwKonstruktion* g = prepared({5, {1, 1, 0}, 1000, 1000, 90, 2000, 0});
  double z = -1, h = 650;
  EXPECT_FALSE(g->getTopGripRail(2, z, &h));
  EXPECT_EQ(z, 0);
  g->m_sideModules[2].Add(module(100, 300, 400, 1000, 0, 1));
  g->m_sideModules[2].Add(module(400, 600, 400, 1015, 0, 1));
  EXPECT_TRUE(g->getTopGripRail(2, z, &h));
  EXPECT_EQ(z, 1020);
  EXPECT_EQ(h, 435);  // 600 mm high: lower than 800
  g->m_sideModules[2][1].zTop = 1030;
  EXPECT_TRUE(g->getTopGripRail(2, z));
  EXPECT_EQ(z, 1050);
  CEwKonstruktion* empty = prepared({5, {1, 1, 0}, 1000, 1000, 90, 2000, 0});
  EXPECT_EQ(empty->getWeight(), 0);
}

// Floor profiles of the 1000/1000 right corner (side 2: insets 60, u = 40;
// sides 0 and 1 against walls: u = 20, insets 0 at C and 40 + 60 sqrt2 =
// 124.853 at B and A). Angles 20 above the floor, 250/250, 150/130, 130/110
// from the profile ends; the connector at C at (40, -40, 20).
TEST_F(CornerWall, FloorProfiles) {
  struct Case {
    int shape, kinds[3], pre;
    bool harnek;
    int profiles[3];  // per side
    int angles;
    bool cornerConnector;
  } cases[] = {
      {5, {1, 1, 0}, 0, false, {0, 0, 1}, 0, false}, {5, {1, 1, 0}, 1, false, {1, 1, 1}, 6, true},
      {5, {1, 1, 0}, 1, true, {0, 0, 1}, 2, false},  {6, {0, 0, 1}, 0, false, {1, 1, 0}, 0, false},
      {5, {0, 0, 0}, 1, false, {1, 1, 1}, 6, true},
  };
  for (const Case& c : cases) {
    EditionScope edition(c.harnek);
    CornerSpec spec;
    spec.shape = c.shape;
    std::copy(c.kinds, c.kinds + 3, spec.kinds);
    spec.preAssembly = c.pre;
    CEwKonstruktion* k = prepared(spec);
    k->calcFloor();
    const std::string label = std::to_string(c.shape) + "/" + std::to_string(c.pre) + "/" + std::to_string(c.harnek);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(int(k->m_floorProfiles[s].size()), c.profiles[s]) << label << " side " << s;
    EXPECT_EQ(int(k->m_angleParts.size()), c.angles) << label;
    if (c.profiles[2]) {
      // Inset 60 along side 2, or 60 + t / sin 45 with sides 0 and 1 free;
      // 40 across it.
      const double s2 = (60 + (c.kinds[0] ? 0 : 20 * kR2)) / kR2, u2 = 40 / kR2;
      const AcGePoint3d S2(s2 - u2, -1000 + s2 + u2, 0), E2(1000 - s2 - u2, -s2 + u2, 0);
      const CIwKonsProfil* p = k->m_floorProfiles[2][0];
      EXPECT_TRUE(near(p->getStartPoint(), S2.x, S2.y, 0)) << label << str(p->getStartPoint());
      EXPECT_TRUE(near(p->getEndPoint(), E2.x, E2.y, 0)) << label << str(p->getEndPoint());
    }
    if (!c.profiles[0]) continue;
    const CIwKonsProfil* p0 = k->m_floorProfiles[0][0];
    const CIwKonsProfil* p1 = k->m_floorProfiles[1][0];
    if (c.kinds[0]) {
      // Against walls: u = 20.
      EXPECT_TRUE(near(p0->getStartPoint(), 20, 0, 0)) << str(p0->getStartPoint());
      EXPECT_TRUE(near(p0->getEndPoint(), 20, -1000 + 40 + 60 * kR2, 0)) << str(p0->getEndPoint());
      EXPECT_TRUE(near(p1->getStartPoint(), 1000 - 40 - 60 * kR2, -20, 0)) << str(p1->getStartPoint());
      EXPECT_TRUE(near(p1->getEndPoint(), 40, -20, 0)) << str(p1->getEndPoint());
    } else if (c.shape == 6) {
      // Free: u = t + 20 = 40; insets 20 at C and 60 at B on side 0, 60 at A
      // and 60 at C on side 1.
      EXPECT_TRUE(near(p0->getStartPoint(), 40, -20, 0)) << str(p0->getStartPoint());
      EXPECT_TRUE(near(p0->getEndPoint(), 40, -940, 0)) << str(p0->getEndPoint());
      EXPECT_TRUE(near(p1->getStartPoint(), 940, -40, 0)) << str(p1->getStartPoint());
      EXPECT_TRUE(near(p1->getEndPoint(), 60, -40, 0)) << str(p1->getEndPoint());
    }
    EXPECT_EQ(partOnLine(p0, 897) != nullptr, c.cornerConnector) << label;
    if (c.angles == 6 && c.kinds[0]) {
      const double e0 = -1000 + 40 + 60 * kR2 + 130, e1 = 1000 - 40 - 60 * kR2 - 130;
      const double w2 = 250 / kR2, s2 = 60 / kR2, u2 = 40 / kR2;
      const AcGePoint3d S2(s2 - u2, -1000 + s2 + u2, 0), E2(1000 - s2 - u2, -s2 + u2, 0);
      const double want[6][2] = {
          {S2.x + w2, S2.y + w2}, {E2.x - w2, E2.y - w2}, {20, -150}, {20, e0}, {e1, -20}, {150, -20}};
      for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(near(k->m_angleParts[size_t(i)]->origin, want[i][0], want[i][1], 20))
            << i << " " << str(k->m_angleParts[size_t(i)]->origin);
      EXPECT_TRUE(near(partOnLine(p0, 897)->origin, 40, -40, 20)) << str(partOnLine(p0, 897)->origin);
    }
  }
}

// Top profiles of the same corner, 2000 high (not room-high): t lower, at
// 1980. Sides against walls are turned; the step connectors at B and A turn
// by 90 - 45 degrees.
TEST_F(CornerWall, TopProfiles) {
  EditionScope edition(false);
  const double quarter = std::numbers::pi / 4;
  CEwKonstruktion* k = prepared({5, {1, 1, 0}, 1000, 1000, 90, 2000, 0});
  ASSERT_FALSE(k->isRoomHigh());
  k->calcRoofProfiles(nullptr);
  ASSERT_EQ(k->m_roofProfiles[0].size(), 1u);
  ASSERT_EQ(k->m_roofProfiles[1].size(), 1u);
  ASSERT_EQ(k->m_roofProfiles[2].size(), 1u);
  const CIwKonsProfil* r2 = k->m_roofProfiles[2][0];
  EXPECT_NEAR(r2->getStartPoint().z, 1980, 1e-9);
  EXPECT_NEAR(r2->length, 1000 * kR2 - 120, 1e-6);
  EXPECT_FALSE(partOnLine(r2, 941) || partOnLine(r2, 942));  // side 2 is free
  // Turned by 90 degrees about the axis: the normal is no longer -Z.
  EXPECT_NEAR(k->m_roofProfiles[0][0]->getNormal().z, 0, 1e-9);
  EXPECT_NEAR(r2->getNormal().z, -1, 1e-9);
  const auto* c980 = dynamic_cast<const CIwKonsConnector*>(partOnLine(k->m_roofProfiles[0][0], 980));
  const auto* c1017 = dynamic_cast<const CIwKonsConnector*>(partOnLine(k->m_roofProfiles[1][0], 1017));
  ASSERT_TRUE(c980 && c1017);
  EXPECT_TRUE(near(c980->origin, 40, -1000 + 40 + 60 * kR2, 1960)) << str(c980->origin);
  EXPECT_TRUE(near(c1017->origin, 1000 - 40 - 60 * kR2, -40, 1960)) << str(c1017->origin);
  EXPECT_NEAR(c980->angle, quarter, 1e-9);
  EXPECT_FALSE(partOnLine(k->m_roofProfiles[1][0], 1021));

  // Shape 6, not room-high: side 2 turned with 941 and 942; 1021 at C
  // straight (90 - 90).
  CEwKonstruktion* six = prepared({6, {0, 0, 1}, 1000, 1000, 90, 2000, 0});
  six->calcRoofProfiles(nullptr);
  ASSERT_EQ(six->m_roofProfiles[2].size(), 1u);
  const auto* c941 = dynamic_cast<const CIwKonsConnector*>(partOnLine(six->m_roofProfiles[2][0], 941));
  const auto* c942 = dynamic_cast<const CIwKonsConnector*>(partOnLine(six->m_roofProfiles[2][0], 942));
  const auto* c1021 = dynamic_cast<const CIwKonsConnector*>(partOnLine(six->m_roofProfiles[1][0], 1021));
  ASSERT_TRUE(c941 && c942 && c1021);
  EXPECT_NEAR(c941->angle, quarter, 1e-9);
  EXPECT_NEAR(c942->angle, quarter, 1e-9);
  EXPECT_NEAR(c1021->angle, 0, 1e-9);

  // A reference profile at 1200: sides 0 and 1 there, no angles, no 980/1017.
  CEwKonstruktion* ref = prepared({5, {1, 1, 0}, 1000, 1000, 90, 2000, 1});
  CIwKonsProfil reference(1, AcGePoint3d(0, 0, 1200), AcGePoint3d(100, 0, 1200), -kZ);
  ref->calcRoofProfiles(&reference);
  ASSERT_EQ(ref->m_roofProfiles[0].size(), 1u);
  ASSERT_EQ(ref->m_roofProfiles[1].size(), 1u);
  EXPECT_TRUE(ref->m_roofProfiles[2].empty());
  // Turned about its axis, 20 below the reference's start.
  EXPECT_NEAR(ref->m_roofProfiles[0][0]->getAxisStartPoint().z, 1180, 1e-9);
  EXPECT_NEAR(ref->m_roofProfiles[1][0]->getAxisStartPoint().z, 1180, 1e-9);
  EXPECT_TRUE(ref->m_angleParts.empty());
  EXPECT_FALSE(partOnLine(ref->m_roofProfiles[0][0], 980) || partOnLine(ref->m_roofProfiles[1][0], 1017));
}

// End profiles: t = 12.5 and a top at 2500 (not room-high): from 40 to
// 2500 - 52.5 = 2447.5. At a right corner C side 1 ends on side 0's start
// profile (1114/1115); at 91 degrees it gets its own profile (1105).
TEST_F(CornerWall, SideEndProfiles) {
  EditionScope edition(false);
  bathVars()->make_set(L"IW_VERKLEIDUNGSDICKE", 12.5, 0);
  struct Case {
    double gamma;
    bool ownEnd;
  } cases[] = {{90, false}, {91, true}};
  for (const Case& c : cases) {
    CEwKonstruktion* k = prepared({6, {0, 0, 1}, 1000, 1000, c.gamma, 2500, 0});
    ASSERT_NEAR(k->claddingThickness(), 12.5, 1e-12);
    k->calcSides();
    EXPECT_FALSE(k->m_sideStartProfiles[2] || k->m_sideEndProfiles[2]);
    ASSERT_TRUE(k->m_sideStartProfiles[0] && k->m_sideEndProfiles[0] && k->m_sideStartProfiles[1]);
    EXPECT_EQ(k->m_sideEndProfiles[1] != nullptr, c.ownEnd) << c.gamma;
    const CIwKonsProfil* p = k->m_sideStartProfiles[0];
    EXPECT_NEAR(p->getStartPoint().z, 40, 1e-9);
    EXPECT_NEAR(p->getEndPoint().z, 2447.5, 1e-9);
    EXPECT_EQ(partOnLine(p, 1114) != nullptr, !c.ownEnd);
    if (c.gamma == 90) {
      // Inset at C: (t + 40) / tan 90 + t = 12.5, so the axis stands 32.5
      // down side 0 and t + 20 = 32.5 off it.
      EXPECT_TRUE(near(p->getAxisStartPoint(), 32.5, -32.5, 40)) << str(p->getAxisStartPoint());
      // 1114: C - s D1 + (t + 20) N1 + 40 Z with s = t + 40 = 52.5.
      EXPECT_TRUE(near(partOnLine(p, 1114)->origin, 52.5, -32.5, 40)) << str(partOnLine(p, 1114)->origin);
    }
  }
  // Shape 5 prefabricated: end profiles on side 2 only and the corner
  // profile at C into the element profiles.
  CEwKonstruktion* five = prepared({5, {1, 1, 0}, 1000, 1000, 90, 2500, 1});
  five->calcSides();
  EXPECT_TRUE(five->m_sideStartProfiles[2] && five->m_sideEndProfiles[2]);
  EXPECT_FALSE(five->m_sideStartProfiles[0] || five->m_sideStartProfiles[1]);
  ASSERT_EQ(five->m_elementProfiles.size(), 1u);
  EXPECT_TRUE(near(five->m_elementProfiles[0]->getStartPoint(), 20, 0, 40));  // C - 20 D1
}

// Vertical profiles along side 2 from its start corner B.
TEST_F(CornerWall, VerticalProfilesAndTheirSpacing) {
  EditionScope edition(false);
  struct Case {
    double from, to;
    double moduleLeft, moduleRight;  // 0, 0: none
    std::vector<double> at;
  } cases[] = {
      {0, 500, 0, 0, {}},        {0, 501, 0, 0, {250.5}},   {0, 2200, 0, 0, {500, 1000, 1500, 1850}},
      {0, 900, 400, 500, {520}}, {0, 900, 400, 860, {380}},
  };
  for (const Case& c : cases) {
    CEwKonstruktion* k = prepared({5, {1, 1, 0}, 1700, 1700, 90, 2000, 0});
    if (c.moduleRight > 0) k->m_sideModules[2].Add(module(c.moduleLeft, c.moduleRight, 100, 900, 0));
    CEwProfilList list;
    k->distributeVProfiles(list, 2, c.from, c.to);
    std::vector<double> got;
    for (const CIwKonsProfil* p : list) got.push_back(std::round(along(k, 2, p) * 10) / 10);
    EXPECT_EQ(got, c.at) << c.to << " " << c.moduleRight;
    deleteAllParts(list);
  }
  // Twice at the same place, either way round: one profile; not room-high,
  // t = 12.5, top 2000: from 40 to 1947.5.
  bathVars()->make_set(L"IW_VERKLEIDUNGSDICKE", 12.5, 0);
  CEwKonstruktion* k = prepared({5, {1, 1, 0}, 1000, 1000, 90, 2000, 0});
  EXPECT_NE(k->makeVProf(k->m_vProfiles[2], 2, false, 700, 0), nullptr);
  EXPECT_EQ(k->makeVProf(k->m_vProfiles[2], 2, true, 700, 0), nullptr);
  ASSERT_EQ(k->m_vProfiles[2].size(), 1u);
  EXPECT_NEAR(along(k, 2, k->m_vProfiles[2][0]), 700, 1e-9);
  EXPECT_NEAR(k->m_vProfiles[2][0]->getStartPoint().z, 40, 1e-9);
  EXPECT_NEAR(k->m_vProfiles[2][0]->getEndPoint().z, 1947.5, 1e-9);
}

// Holding profiles of a module on side 0 with all four flags (200..600,
// 100..1200): verticals at 180 and 620, rails 40 above and below.
TEST_F(CornerWall, ElementProfilesInBothEditions) {
  const int all = CIwBlocker::HOLD_LEFT | CIwBlocker::HOLD_RIGHT | CIwBlocker::HOLD_TOP | CIwBlocker::HOLD_BOTTOM;
  {
    EditionScope edition(false);
    CEwKonstruktion* k = prepared({6, {0, 0, 1}, 1000, 1000, 90, 2000, 0});
    k->m_sideModules[0].Add(module(200, 600, 100, 1200, all));
    k->m_sideModules[1].Add(module(300, 500, 100, 1200, 0, 1));  // grip, no flags, side 1
    k->calcElementProfiles();
    ASSERT_EQ(k->m_vProfiles[0].size(), 2u);
    EXPECT_NEAR(along(k, 0, k->m_vProfiles[0][0]), 180, 1e-9);
    EXPECT_NEAR(along(k, 0, k->m_vProfiles[0][1]), 620, 1e-9);
    EXPECT_TRUE(k->m_vProfiles[1].empty());
    ASSERT_EQ(k->m_elementProfiles.size(), 2u);
    // Side 0 runs down from C; the rails lie t = 20 off it.
    EXPECT_TRUE(near(k->m_elementProfiles[0]->getStartPoint(), 20, -200, 1240));
    EXPECT_TRUE(near(k->m_elementProfiles[0]->getEndPoint(), 20, -600, 1240));
    EXPECT_TRUE(near(k->m_elementProfiles[1]->getStartPoint(), 20, -200, 60));
  }
  {
    EditionScope edition(true);
    CEwKonstruktion* k = prepared({6, {0, 0, 1}, 1000, 1000, 90, 2000, 0});
    k->m_sideModules[0].Add(module(200, 600, 100, 1200, CIwBlocker::HOLD_LEFT, 1));
    CIwBlocker none = module(700, 800, 100, 900, all);
    none.noHoldingProfiles = 1;
    k->m_sideModules[0].Add(none);
    k->calcElementProfiles();
    const CIwKonsProfil* left = k->m_sideModules[0][0].holdingProfiles[2];
    ASSERT_NE(left, nullptr);
    EXPECT_FALSE(left->active);
    EXPECT_EQ(left->attached[0], nullptr);
    EXPECT_EQ(left->getWeight(), 0);
    for (const CIwKonsProfil* p : k->m_sideModules[0][1].holdingProfiles) EXPECT_EQ(p, nullptr);
  }
}

// Stiffening heights above the storey level: +1300 gives 800; +5000 gives
// 1200 and 3200; +3300 gives 1200 and 2800 (the last step of 1600);
// +3200 gives 1200.
TEST_F(CornerWall, StiffeningHeightsAndShapeRules) {
  EditionScope edition(false);
  struct Case {
    double height;
    std::vector<double> rows;
  } cases[] = {{1300, {800}}, {5000, {1200, 3200}}, {3300, {1200, 2800}}, {3200, {1200}}, {1200, {}}};
  for (const Case& c : cases) {
    CEwKonstruktion* k = prepared({5, {1, 1, 0}, 1000, 1000, 90, 2000, 0});
    ASSERT_EQ(k->m_storeyLevel, 0);
    k->m_topPts[2].z = c.height;
    EXPECT_EQ(k->stiffeningHeights(), c.rows) << c.height;
  }
  // A side 2 that needs no intermediate profile (990 long, 870 free, with a
  // module): no stiffening at 1400, stiffening at 1500.
  for (double h : {1400.0, 1500.0}) {
    CEwKonstruktion* k = prepared({5, {1, 1, 0}, 700, 700, 90, h, 0});
    k->m_sideModules[2].Add(module(100, 200, 100, 900, 0));
    ASSERT_FALSE(k->needsIntermediateProfile(2));
    k->calcConstruction();
    const bool stiffened = !k->m_stiffeningProfiles1.empty() || !k->m_stiffeningProfiles2.empty();
    EXPECT_EQ(stiffened, h == 1500) << h;
  }
  // Shape 6 with side 2 free and two long free sides: the warning, no parts.
  CEwKonstruktion* six = prepared({6, {0, 0, 0}, 1500, 1500, 90, 2000, 0});
  ASSERT_FALSE(six->isStandardFrame());
  six->calcAussteifungTyp2();
  ASSERT_FALSE(reports().empty());
  EXPECT_EQ(reports().back().substr(0, 2), L"1:");
  EXPECT_NE(reports().back().find(L"nicht berechnet"), std::wstring::npos);
  EXPECT_TRUE(six->m_stiffeningProfiles1.empty() && six->m_stiffeningProfiles2.empty());
}

// Module rules on side 2 of the 1000/1000 corner in a room corner (Ls = 60):
// a left-held module at 150 lies 150 - 40 - 60 - 105 = -55 outside (message
// 3); on a wall of 1200 (low: no 105) it leaves 50 < 105 (message 4). In the
// Harnek edition a grip module with its top at 1600 is 100 too high
// (message 12) but stays.
TEST_F(CornerWall, ModuleRulesAndTheirMessages) {
  struct Case {
    bool harnek;
    double height, xLeft, zBottom, zTop;
    int grip;
    const wchar_t* text;
    bool stays;
    double x;  // the report's offset
  } cases[] = {
      {false, 2000, 150, 200, 1000, 0, L"Das Modul liegt 55 mm links außerhalb der Installationswand.", false, 55},
      {false, 1200, 150, 200, 1000, 0, L"Das Modul liegt links zu nah im Bereich des Eckprofils.", false, -50},
      {false, 2000, 400, 200, 1000, 0, nullptr, true, 0},
      {true, 2000, 400, 400, 1600, 1,
       L"Das Modul sitzt 100 mm zu hoch.\nDer maximale Abstand zwischen der Bodenschiene und\nder mittleren "
       L"Horizontalschiene ist überschritten (max. 650 mm).",
       true, 0},
  };
  for (const Case& c : cases) {
    EditionScope edition(c.harnek);
    while (!m_reports.IsEmpty()) delete m_reports.RemoveHead();
    CEwKonstruktion* k = prepared({5, {1, 1, 0}, 1000, 1000, 90, c.height, 0});
    ASSERT_NEAR(k->getSideInset(2, 0), 60, 1e-9);
    CIwBlocker m =
        module(c.xLeft, c.xLeft + 400, c.zBottom, c.zTop, CIwBlocker::HOLD_LEFT | CIwBlocker::HOLD_RIGHT, c.grip);
    m.number = 7;
    k->m_sideModules[2].Add(m);
    EXPECT_TRUE(k->checkModules());
    EXPECT_EQ(k->m_sideModules[2].GetSize() == 1, c.stays) << c.xLeft;
    if (!c.text) {
      EXPECT_TRUE(reports().empty()) << reports().front();
      continue;
    }
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(reports().front(), std::wstring(L"2:") + c.text);
    EXPECT_EQ(m_reports.GetHead()->wallNumber, 7);
    EXPECT_NEAR(m_reports.GetHead()->x, c.x, 1e-9);
  }
}

// Without a storey the heights count from the floor, the run goes on and a
// warning names the storey.
TEST_F(CornerWall, AMissingStoreyIsReportedAndTheFrameStillBuilt) {
  EditionScope edition(false);
  AcDbDatabase bare;
  acdbHostApplicationServices()->setWorkingDatabase(&bare);
  for (const wchar_t* app : kBathAppNames) RegisterApplicationName(app);
  bathVars()->make_set(L"IW_VERKLEIDUNGSDICKE", 20.0, 0);
  CEwKonstruktion* k = built({5, {1, 1, 0}, 1000, 1000, 90, 2000, 0});
  EXPECT_EQ(k->m_storeyLevel, 0);
  bool named = false;
  for (const std::wstring& r : reports()) named = named || r.find(L"kann nicht gelesen werden") != std::wstring::npos;
  EXPECT_TRUE(named);
  EXPECT_FALSE(k->m_floorProfiles[2].empty());
  m_corners.clear();
  acdbHostApplicationServices()->setWorkingDatabase(&m_db);
}

// Plan chains of the 1000/1000 corner over a corner (shape 6, t = 20): side
// 0 from C (down the y axis): end profiles 40 from C and 80 from B, the
// intermediate profile halfway at 480; side 1 from A: end profile 80 from
// A, its intermediate profile halfway at 500 (880 free from 80 to 920) and
// side 0's start profile seen from side 1 at 960. Seen from above both
// sides with their overall chains; seen along -X only side 0.
TEST_F(CornerWall, DimensionChainsByViewDirection) {
  EditionScope edition(false);
  CEwKonstruktion* k = built({6, {0, 0, 1}, 1000, 1000, 90, 2000, 0});
  auto flat = [](const std::vector<IwPointChain>& chains) {
    std::vector<std::vector<double>> out;
    for (const IwPointChain& c : chains) {
      std::vector<double> row;
      for (const AcGePoint3d& p : c) {
        row.push_back(std::round(p.x * 1000) / 1000 + 0.0);
        row.push_back(std::round(p.y * 1000) / 1000 + 0.0);
        EXPECT_EQ(p.z, 0);
      }
      out.push_back(row);
    }
    return out;
  };
  const std::vector<double> side0 = {0, -40, 0, -480, 0, -920}, side0All = {0, -40, 0, -920};
  const std::vector<double> side1 = {920, 0, 500, 0, 40, 0}, side1All = {920, 0, 40, 0};
  std::vector<IwPointChain> top, west, none;
  collectCornerWallChains(k, kZ, top);
  collectCornerWallChains(k, -frametest::kX, west);
  collectCornerWallChains(k, AcGeVector3d(0, 0, 0), none);
  const std::vector<std::vector<double>> wantTop = {side0, side0All, side1, side1All};
  EXPECT_EQ(flat(top), wantTop);
  const std::vector<std::vector<double>> wantWest = {side0, side0All};
  EXPECT_EQ(flat(west), wantWest);
  EXPECT_TRUE(none.empty());
}

// Corner walls at the limits of their checks build finite frames in both
// editions, prefabricated or not.
TEST_F(CornerWall, LimitsBuildFiniteFrames) {
  struct Case {
    double a, b, gamma;
  } cases[] = {{500, 500, 60}, {2500, 2500, 60}, {1000, 1000, 120}, {2500, 1250, 60}, {1250, 2500, 60}};
  for (bool harnek : {false, true})
    for (const Case& c : cases)
      for (int shape : {5, 6})
        for (int pre : {0, 1}) {
          EditionScope edition(harnek);
          CornerSpec s{shape, {shape == 5 ? 1 : 0, shape == 5 ? 1 : 0, shape == 6 ? 1 : 0}, c.a, c.b, c.gamma, 2600,
                       pre};
          CEwKonstruktion* k = built(s);
          auto finite = [](const AcGePoint3d& p) {
            return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
          };
          auto good = [&](const CIwKonsProfil* p) {
            if (!p) return true;
            bool ok = finite(p->getStartPoint()) && finite(p->getEndPoint()) && p->length > 0;
            for (const CIwKonsGeo* g : p->attached) ok = ok && (!g || finite(g->origin));
            return ok;
          };
          const std::string label = std::to_string(c.a) + "/" + std::to_string(c.b) + "/" + std::to_string(c.gamma) +
                                    " shape " + std::to_string(shape) + " pre " + std::to_string(pre) +
                                    (harnek ? " Harnek" : "");
          for (const CEwProfilList* list : k->m_profileLists)
            for (const CIwKonsProfil* p : *list) EXPECT_TRUE(good(p)) << label;
          for (int j = 0; j < 3; ++j) EXPECT_TRUE(good(k->m_sideStartProfiles[j]) && good(k->m_sideEndProfiles[j]));
          for (const CIwKonsWinkel* w : k->m_angleParts) EXPECT_TRUE(finite(w->origin)) << label;
          EXPECT_TRUE(std::isfinite(k->getWeight())) << label;
          EXPECT_FALSE(k->m_floorProfiles[shape == 5 ? 2 : 0].empty()) << label;
          m_corners.clear();
        }
}

// The planning call on corner walls of both shapes, both editions,
// prefabricated or not, room-high or not, against walls or free: ezdxf reads each saved drawing,
// and the rail length and the angles it counts are what the bill says;
// only prefabricated frames have angles.
TEST_F(CornerWall, PlannedCornerWallsReadByEzdxfAgreeWithTheBill) {
  AcDbObjectId storey, installation;
  vxGeschossManager::instance()->getActSelection(storey, installation);
  double z1 = 0, z4 = 0;
  ASSERT_TRUE(getStoreyLevels(storey, &z1, nullptr, nullptr, &z4));
  struct Case {
    bool harnek;
    int type, pre;
    bool roomHigh;
    int mounting;  // 1: against walls, 0: every side free
    std::string file;
    double rail = 0, angles = 0;
  };
  std::vector<Case> cases;
  for (bool harnek : {false, true})
    for (int type : {4, 5})
      for (int pre : {0, 1})
        for (bool roomHigh : {false, true})
          for (int mounting : {1, 0}) cases.push_back({harnek, type, pre, roomHigh, mounting, std::string()});
  TempFolder temp;
  std::string files;
  for (size_t i = 0; i < cases.size(); ++i) {
    Case& c = cases[i];
    EditionScope edition(c.harnek);
    AcDbDatabase db;
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    for (const wchar_t* app : kBathAppNames) RegisterApplicationName(app);
    auto* rec = new vxGeschossRecord;
    rec->set(L"Erdgeschoss", L"EG", 2800, 100, 0, 200, 1);
    ASSERT_EQ(vxGeschossManager::instance()->appendRec(L"00", rec, -1), Acad::eOk);
    CIfIwand d = description(c.type, c.mounting, 1414.21, 600, c.roomHigh ? z4 - z1 : 2000);
    d.length2 = d.length3 = 1000;
    CIfIwandSettings s;
    s.claddingThickness = 20;
    s.maxBarLength = 5000;
    s.preAssembly = c.pre;
    CIfIwandStListe articles, frame, cladding;
    double area = 0;
    CIfIwandEinbauvarianteList none;
    const bool ok = IfIwand::create(m_reports, articles, frame, cladding, area, &s, &d, nullptr, none, false);
    EXPECT_TRUE(ok) << i;
    for (INT_PTR j = 0; j < frame.GetSize(); ++j) {
      if (frame[j].unit == L"m") c.rail += frame[j].quantity;
      if (frame[j].text.Find(L"inkel") >= 0) c.angles += frame[j].quantity;
    }
    c.file = (temp.path() / ("corner" + std::to_string(i) + ".dxf")).string();
    EXPECT_EQ(db.dxfOut(std::wstring(c.file.begin(), c.file.end()).c_str()), Acad::eOk);
    files += " '" + c.file + "'";
    acdbHostApplicationServices()->setWorkingDatabase(&m_db);
  }
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const std::string got = runProgram(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "for f in sys.argv[1:]:\n"
      "    rail = 0.0; angles = 0\n"
      "    for e in ezdxf.readfile(f).modelspace().query('INSERT'):\n"
      "        if not e.has_xdata('VEXARO_IwEinricht'): continue\n"
      "        n = e.dxf.name.lstrip('_')\n"
      "        if n == 'Profil': rail += e.dxf.xscale\n"
      "        elif n.startswith('Winkel'): angles += 1\n"
      "    print('%.3f %d' % (rail / 1000, angles))\n"
      "\"" +
      files);
  std::istringstream lines(got);
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    double rail = -1;
    int angles = -1;
    lines >> rail >> angles;
    const std::string label = std::string(c.harnek ? "Harnek" : "Quillon") + " type " + std::to_string(c.type) +
                              " pre " + std::to_string(c.pre) + (c.roomHigh ? " room-high" : "") +
                              (c.mounting ? "" : " free");
    EXPECT_GT(rail, 2.0) << label;
    EXPECT_NEAR(rail, c.rail, 1e-3) << label;
    EXPECT_EQ(angles, c.angles) << label;
    EXPECT_EQ(angles > 0, c.pre == 1) << label;
  }
}

// Harnek intermediate rails on side 2 between its end profiles, from the
// floor profile's axis (20) to the top profile's (1960), every 650: 670,
// then the rest 1290 halved: 1315. A grip module with its top at 1000 puts
// the first rail 435 (module lower than 800) or 650 below its rail at 1020,
// the second at 1020; then the rest 940 is halved: 1490.
TEST_F(CornerWall, HarnekIntermediateRailsAroundGripModules) {
  EditionScope edition(true);
  struct Case {
    double zBottom;  // 0: no grip module
    std::vector<double> rails;
  } cases[] = {{0, {670, 1315}}, {400, {585, 1020, 1490}}, {200, {370, 1020, 1490}}};
  for (const Case& c : cases) {
    CEwKonstruktion* k = prepared({5, {1, 1, 0}, 1000, 1000, 90, 2000, 0});
    if (c.zBottom > 0) k->m_sideModules[2].Add(module(400, 800, c.zBottom, 1000, 0, 1));
    k->calcFloor();
    k->calcRoofProfiles(nullptr);
    k->calcSides();
    CEwProfilList rails;
    k->makeZwHProfile(rails, 2, k->m_sideStartProfiles[2], k->m_sideEndProfiles[2],
                      k->m_floorProfiles[2][0]->getAxisStartPoint().z, k->m_roofProfiles[2][0]->getAxisStartPoint().z,
                      650);
    std::vector<double> got;
    for (const CIwKonsProfil* p : rails) got.push_back(std::round(p->getAxisStartPoint().z * 1000) / 1000);
    EXPECT_EQ(got, c.rails) << c.zBottom;
    for (const CIwKonsProfil* p : rails)
      EXPECT_EQ(p->hasTag(L"upperModuleProfile"), c.zBottom > 0 && std::fabs(p->getAxisStartPoint().z - 1020) < 1e-9);
    deleteAllParts(rails);
  }
}

// Harnek, over a corner: only side 0 (920 free, no module) needs rails;
// side 1 carries a plain module. Each rail of side 0 gets a cross piece from
// side 0 and, along side 2 on the line A-B, a piece of 300 mm.
TEST_F(CornerWall, HarnekShape6SidePiecesOf300) {
  EditionScope edition(true);
  CEwKonstruktion* k = prepared({6, {0, 0, 1}, 1000, 1000, 90, 2000, 0});
  k->m_sideModules[1].Add(module(300, 700, 200, 1000, 0));
  ASSERT_TRUE(k->needsIntermediateProfile(0));
  ASSERT_FALSE(k->needsIntermediateProfile(1));
  ASSERT_TRUE(k->isStandardFrame());
  k->calcConstruction();
  EXPECT_TRUE(reports().empty());
  std::vector<double> rows;
  for (const CIwKonsProfil* p : k->m_sideStiffeningProfiles[0]) rows.push_back(std::round(p->getAxisStartPoint().z));
  EXPECT_EQ(rows, (std::vector<double>{670, 1315}));
  ASSERT_EQ(k->m_stiffeningProfiles2.size(), rows.size());
  const AcGePoint3d A = k->m_floorPts[0], B = k->m_floorPts[1];
  for (size_t i = 0; i < rows.size(); ++i) {
    const CIwKonsProfil* p = k->m_stiffeningProfiles2[i];
    EXPECT_NEAR(p->length, 300, 1e-9);
    EXPECT_NEAR(p->getStartPoint().z, rows[i], 1e-9);
    // On the line A-B.
    const AcGeVector3d u = (A - B).normal();
    const AcGeVector3d off = (p->getStartPoint() - B) - u * (p->getStartPoint() - B).dotProduct(u);
    EXPECT_NEAR(std::hypot(off.x, off.y), 0, 1e-9);
  }
}

// Modules go to the nearest side, side 2 first, then side 0, then side 1,
// each only when nearer: on the bisector at C (100 from sides 0 and 1) a
// module stays with side 0, on the bisector at B with side 2. The WC
// (175 left of its point) then starts at its distance along the side less
// 175.
TEST_F(CornerWall, ModulesSortedOntoTheNearestSide) {
  CatalogueScope catalogues(true);
  const double b = 100 * std::sin(std::numbers::pi / 8), c = 100 * std::cos(std::numbers::pi / 8);
  struct Case {
    double x, y;
    int side;
    double along;
  } cases[] = {
      {100, -100, 0, 100},               // bisector at C
      {b, -1000 + c, 2, (b + c) / kR2},  // bisector at B
      {50, -900, 2, 150 / kR2},          // nearer side 2 than side 0
      {600, -30, 1, 400},                // side 1, from A
  };
  for (const Case& k : cases) {
    auto w = std::make_unique<CEckwand>();
    w->m_shape = 5;
    w->m_faceWallKind[0] = w->m_faceWallKind[1] = 1;
    w->m_dirB = frametest::kX;
    w->m_height = 2000;
    w->m_sideA = w->m_sideB = 1000;
    w->m_sideC = 1000 * kR2;
    w->m_cornerPoint = AcGePoint3d::kOrigin;
    ASSERT_TRUE(w->computeGeometry(true));
    w->setNumber(1);
    ASSERT_TRUE(w->check() && w->draw());
    const CString handle = getHandleText(w->m_xdata);
    AcDbBlockTable* bt = nullptr;
    ASSERT_EQ(m_db.getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId defId;
    if (bt->getAt(L"MODUL", defId) != Acad::eOk) {
      auto* def = new AcDbBlockTableRecord;
      def->setName(L"MODUL");
      ASSERT_EQ(bt->add(defId, def), Acad::eOk);
      def->close();
    }
    bt->close();
    auto* ref = new AcDbBlockReference(AcGePoint3d(k.x, k.y, 300), defId);
    const AcDbObjectId id = ObjektEinfuegen(ref);
    ASSERT_FALSE(id.isNull());
    RESBUFCLASS product;
    product.Add(1001, L"VEXARO_PRODUCT");
    product.Add(1000, L"HARNEK_SOLVANE");
    product.Add(1000, L"3DBAD_KER\\wch35x55");
    product.Add(1001, kWallObjectApp);
    product.Add(1005, handle);
    ASSERT_TRUE(XData::SetXData(id, product));
    auto* kon = new CEwKonstruktion(w.get());
    kon->prepare(false);
    for (int s = 0; s < 3; ++s) {
      ASSERT_EQ(kon->m_sideModules[s].GetSize(), s == k.side ? 1 : 0) << k.x << " " << k.y << " side " << s;
      if (s == k.side) {
        EXPECT_NEAR(kon->m_sideModules[s][0].xLeft, k.along - 175, 1e-9) << k.x << " " << k.y;
      }
    }
    m_corners.push_back(std::move(w));
    m_corners.clear();
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
    e->erase();
    e->close();
  }
}

// The planning call puts an element on a corner-wall face by the bottom
// corners P1 = C, P2 = A, P3 = B (here a = b = 1000 at a right angle in a
// room corner: C at the origin, A = (707.1, -707.1), B = (-707.1, -707.1)),
// half-way along the face when no position is given: face 4 from B towards
// A, face 2 from B towards C (drawn from C), face 3 from A towards C. The WC
// stands 20 before its plane, as on a pre-wall's front.
TEST_F(CornerWall, ElementsOnTheCornerWallFaces) {
  CatalogueScope catalogues(false);
  const double h = 1000 / kR2;
  struct Case {
    int face;
    double x, y;
  } cases[] = {
      {4, 0, -h - 20},
      {2, -h / 2 - 20 / kR2, -h / 2 + 20 / kR2},
      {3, h / 2 + 20 / kR2, -h / 2 + 20 / kR2},
  };
  for (const Case& c : cases) {
    AcDbDatabase db;
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    for (const wchar_t* app : kBathAppNames) RegisterApplicationName(app);
    auto* rec = new vxGeschossRecord;
    rec->set(L"Erdgeschoss", L"EG", 2800, 100, 0, 200, 1);
    ASSERT_EQ(vxGeschossManager::instance()->appendRec(L"00", rec, -1), Acad::eOk);
    std::unique_ptr<CIfIwandEinbauvariante> wc(
        IfIwand::getEinbauVariante(L"3DBAD_KER\\wch35x55", normaliseVariantText(L"WC-Element 1120\nBauhöhe 1120 mm")));
    ASSERT_NE(wc, nullptr);
    wc->face = c.face;
    wc->position = 0;
    CIfIwandEinbauvarianteList list;
    list.AddTail(wc.get());
    CIfIwand d = description(4, 1, 1000 * kR2, 600, 2000);
    d.length2 = d.length3 = 1000;
    CIfIwandSettings s;
    s.claddingThickness = 20;
    s.maxBarLength = 5000;
    CIfIwandStListe articles, frame, cladding;
    double area = 0;
    EXPECT_TRUE(IfIwand::create(m_reports, articles, frame, cladding, area, &s, &d, nullptr, list, false));
    bool found = false;
    for (const InsertSeen& i : modelSpaceInserts()) {
      if (i.block != L"QUIL_WC1120") continue;
      found = true;
      EXPECT_NEAR(i.position.x, c.x, 1e-6) << c.face;
      EXPECT_NEAR(i.position.y, c.y, 1e-6) << c.face;
    }
    EXPECT_TRUE(found) << c.face;
    acdbHostApplicationServices()->setWorkingDatabase(&m_db);
  }
}

// Stiffening of a prefabricated corner in a room corner (1000/1000, 2000
// high, Quillon): side 2's verticals stand at 580 and 957.1 from B (500,
// then half of the 754.2 left), one row at 1200. The diagonal towards side
// 0 ends on the line of side 0 and, with one floor profile there, takes
// its stretch: from (0, -40) (its start + 40) to (0, -875.147); the one
// towards side 1 from (835.147, 0) to (40, 0). Their angles stand 20 inside
// at 110/130 from the ends, above the floor angles.
TEST_F(CornerWall, PrefabricatedStiffeningDiagonals) {
  EditionScope edition(false);
  CEwKonstruktion* k = built({5, {1, 1, 0}, 1000, 1000, 90, 2000, 1});
  ASSERT_EQ(k->m_vProfiles[2].size(), 2u);
  EXPECT_NEAR(along(k, 2, k->m_vProfiles[2][0]), 580, 1e-9);
  EXPECT_NEAR(along(k, 2, k->m_vProfiles[2][1]), 80 + 500 + (1000 * kR2 - 160 - 500) / 2, 1e-9);
  const CIwKonsProfil* d0 = nullptr;
  const CIwKonsProfil* d1 = nullptr;
  for (const CIwKonsProfil* p : k->m_elementProfiles) {
    if (p->description.Find(L"Zeile 1658") >= 0) d0 = p;
    if (p->description.Find(L"Zeile 1706") >= 0) d1 = p;
  }
  ASSERT_TRUE(d0 && d1);
  const double e = 1000 - 40 - 60 * kR2;  // 875.147
  EXPECT_TRUE(near(d0->getStartPoint(), 0, -40, 1200)) << str(d0->getStartPoint());
  EXPECT_TRUE(near(d0->getEndPoint(), 0, -e, 1200)) << str(d0->getEndPoint());
  EXPECT_TRUE(near(d1->getStartPoint(), e - 40, 0, 1200)) << str(d1->getStartPoint());
  EXPECT_TRUE(near(d1->getEndPoint(), 40, 0, 1200)) << str(d1->getEndPoint());
  struct Angle {
    int line;
    double x, y;
  } angles[] = {{1668, 20, -150}, {1672, 20, -e + 130}, {1716, e - 40 - 130, -20}, {1720, 150, -20}};
  for (const Angle& a : angles) {
    bool found = false;
    for (const CIwKonsWinkel* w : k->m_angleParts)
      if (w->description.Find(bathFormat(L"Zeile %d", a.line)) >= 0) {
        found = true;
        EXPECT_TRUE(near(w->origin, a.x, a.y, 1200)) << a.line << " " << str(w->origin);
      }
    EXPECT_TRUE(found) << a.line;
  }
}
