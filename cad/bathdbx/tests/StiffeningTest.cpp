// Stiffening of the pre-wall frame: cross profiles across the depth, end
// rows, Quillon rows, mid-span profiles and parallel connectors, each case
// worked by hand from the wall's measures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FrameTestSupport.h"
#include "catalogue/IwProduct.h"

using frametest::kX;
using frametest::kY;
using frametest::kZ;

namespace {

class Stiffening : public FrameDrawing {
 protected:
  // A pre-wall (cladding 20) with sections not room-high, prepared only;
  // storey height 0, so heights count from the floor. The test places the
  // parts it needs.
  CVwKonstruktion* prepared(int mounting, double length = 2000, double depth = 150, double height = 1200) {
    CRidarud* w = wallFrom(description(0, 1, length, depth, height));
    EXPECT_TRUE(w->buildGeometry(true));
    w->m_mounting = mounting;
    for (int& r : w->m_roomHigh) r = 0;
    auto* k = new CVwKonstruktion(w);
    k->prepare(false);
    k->m_storeyHeight = 0;
    return k;
  }
  // A front stud with its axis at x, from z0 to z1 (reference line 20 mm
  // to the left, normal +x).
  static CIwKonsProfil* stud(double x, double z0, double z1, int kind = 0) {
    auto* p = new CIwKonsProfil(1, AcGePoint3d(x - 20, 20, z0), AcGePoint3d(x - 20, 20, z1), kX);
    p->kind = kind;
    return p;
  }
  static std::vector<double> xs(const std::vector<CIwKonsDoubleConnector*>& list) {
    std::vector<double> out;
    for (const CIwKonsDoubleConnector* d : list) out.push_back(std::round(d->origin.x * 100) / 100);
    return out;
  }
};

}  // namespace

TEST_F(Stiffening, CrossProfilesOnAStudNeedA145mmFrame) {
  // Mounted, cladding 20: frame = depth - 20. Stud axis at 500 from 80 to
  // 1100: top cross profile at 1100 + 40, bottom one at 80 - 40, both from
  // y 20 + 40 = 60 to depth - 40 (room for a back frame).
  struct Case {
    double depth;
    int kind;
    double foot;
    bool aboveElement;
    size_t profiles;
    AcGePoint3d frontConnector;  // of the top profile
    AcGeVector3d frontDirection;
  } cases[] = {
      {164, 0, 80, false, 0, {}, {}},                // frame 144
      {165, 0, 80, false, 2, {480, 60, 1120}, -kX},  // frame 145
      {220, 3, 80, false, 2, {500, 60, 1100}, -kZ},  // frame 200, beside an opening
      {231, 3, 80, false, 2, {480, 60, 1120}, -kX},  // frame 211
      {231, 4, 80, false, 2, {520, 60, 1120}, kX},
      {165, 0, 40, false, 1, {480, 60, 1120}, -kX},  // foot on the floor rail
      {165, 0, 80, true, 1, {480, 60, 1120}, -kX},   // above an element
  };
  for (const Case& c : cases) {
    CVwKonstruktion* k = prepared(0, 2000, c.depth);
    CIwKonsProfil* v = stud(500, c.foot, 1100, c.kind);
    if (c.aboveElement) v->addTag(L"VProfAboveElement", L"test", 1);
    k->m_vProfiles[0].push_back(v);
    CIwProfilList list;
    k->makeZwasOnVProfs(list, v);
    ASSERT_EQ(list.size(), c.profiles) << c.depth << " " << c.kind;
    k->m_zwaOnVProfiles = list;
    if (list.empty()) continue;
    const CIwKonsProfil* top = list[0];
    EXPECT_TRUE(top->getStartPoint().isEqualTo(AcGePoint3d(500, 60, 1140)));
    EXPECT_TRUE(top->getEndPoint().isEqualTo(AcGePoint3d(500, c.depth - 40, 1140)));
    EXPECT_TRUE(top->getNormal().isEqualTo(-kZ));
    ASSERT_NE(top->attached[0], nullptr);
    EXPECT_TRUE(top->attached[0]->origin.isEqualTo(c.frontConnector)) << c.depth << " " << c.kind;
    EXPECT_TRUE(top->attached[0]->direction.isEqualTo(c.frontDirection)) << c.depth << " " << c.kind;
    if (c.profiles == 2) {
      EXPECT_TRUE(list[1]->getStartPoint().isEqualTo(AcGePoint3d(500, 60, 40)));
      EXPECT_TRUE(list[1]->getNormal().isEqualTo(kZ));
    }
  }
}

TEST_F(Stiffening, RoofSideProfilesByFrameDepthAndEnd) {
  // Mounted walls, cladding 20 (frame = depth - 20). Against a building
  // wall with a straight end and a frame under 240 nothing is made unless
  // prefabricated. Prefabricated frames of 145..210 make a group of two (the
  // piece 65 mm in, the one 105 mm lower is the last side profile); 115..146
  // a group of three (180 mm in, the plain one, 180 mm lower) with an angle
  // "Winkel2" at the inner piece and one at the lowest outside Harnek; 145.5
  // falls in the first range.
  struct Case {
    bool harnek, prefabricated;
    double depth;
    int endState;
    bool result;
    size_t group, angles;
    double lastDrop;  // the last side profile below the plain one's height
  } cases[] = {
      {false, false, 180, 1, false, 0, 0, -1},                                              // 160 / cos 0 < 240
      {false, false, 180, 0, true, 0, 0, -1},   {false, true, 150, 0, false, 3, 2, 180},    // frame 130
      {true, true, 150, 0, false, 3, 0, 180},   {false, true, 165.5, 0, false, 2, 0, 105},  // frame 145.5
      {false, true, 165.5, 1, false, 0, 0, -1},                                             // against a wall: nothing
  };
  for (const Case& c : cases) {
    EditionScope edition(c.harnek);
    CVwKonstruktion* k = prepared(0, 2000, c.depth);
    k->m_prefabricated = c.prefabricated;
    k->m_pRidarud->m_endState[0] = c.endState;
    k->calcRoofs();
    CIwKonsProfil* p = k->makeZwaRoofSideProf(0);
    EXPECT_EQ(p != nullptr, c.result) << c.harnek << c.prefabricated << " " << c.depth << " " << c.endState;
    delete p;
    EXPECT_EQ(k->m_roofSideProfiles.size(), c.group) << c.depth;
    EXPECT_EQ(k->m_angles.size(), c.angles) << c.harnek << " " << c.depth;
    for (const CIwKonsWinkel* a : k->m_angles) EXPECT_EQ(a->blockName, CString(L"Winkel2"));
    if (c.lastDrop < 0) {
      EXPECT_EQ(k->m_pLastSideProfile, nullptr);
      continue;
    }
    ASSERT_NE(k->m_pLastSideProfile, nullptr);
    // The group's first profile lies at the plain height (65 or 180 in).
    double plain = -1;
    for (const CIwKonsProfil* q : k->m_roofSideProfiles)
      if (q != k->m_pLastSideProfile) plain = q->getStartPoint().z;
    EXPECT_NEAR(plain - k->m_pLastSideProfile->getStartPoint().z, c.lastDrop, 1e-9) << c.depth;
    k->m_pLastSideProfile = nullptr;
  }
}

TEST_F(Stiffening, PartnerHeightsComeFromItsRowsThenItsTopRail) {
  // The partner's front horizontal profiles start at 500, 500 (the same
  // row), 1000 and 1500; its first front top rail at 2000.
  CVwKonstruktion* partner = prepared(0);
  for (double z : {500.0, 500.0, 1000.0, 1500.0})
    partner->m_zwHProfiles[0].push_back(new CIwKonsProfil(1, AcGePoint3d(60, 20, z), AcGePoint3d(900, 20, z), kZ));
  partner->m_railProfiles[0][1].push_back(
      new CIwKonsProfil(1, AcGePoint3d(20, 20, 2000), AcGePoint3d(1980, 20, 2000), kZ));
  struct Case {
    int index;
    double z, previousZ;
    double want;  // start z of the answer, -1 for none
    bool repeat;
  } cases[] = {
      {0, 0, 0, 500, false},       {1, 0, 0, 1000, false},
      {2, 0, 0, 1500, false},      {3, 2100, 1500, 2000, false},  // the top rail: 2100 < 2650, 1600 < 2000
      {3, 2300, 1500, 2000, true},                                // more than 200 above it: once more
      {3, 2650, 1500, -1, false},                                 // not below 2000 + 650
      {3, 2100, 1900, -1, false},                                 // the previous height is not 100 below
      {11, 0, 0, -1, false},       {-1, 0, 0, -1, false},
  };
  for (const Case& c : cases) {
    bool repeat = !c.repeat;
    const CIwKonsProfil* p = partner->pickPartnerProfile(c.index, c.z, c.previousZ, repeat);
    EXPECT_EQ(repeat, c.repeat) << c.index << " " << c.z;
    if (c.want < 0)
      EXPECT_EQ(p, nullptr) << c.index << " " << c.z;
    else
      ASSERT_NE(p, nullptr) << c.index << " " << c.z;
    if (p) {
      EXPECT_DOUBLE_EQ(p->getStartPoint().z, c.want) << c.index;
    }
  }
}

TEST_F(Stiffening, QuillonEndRowsSpreadEvenly) {
  // Storey height 0, top of the wall 1200 at the left end. A free-standing
  // wall whose end is not room-high gets one row at 370; a mounted one
  // divides 0..1200 by the spacing: one spacing leaves no row, 1.5 spacings
  // one row at the middle.
  struct Case {
    int mounting;
    double spacing;
    std::vector<double> z;
  } cases[] = {{1, 1200, {370}}, {0, 1200, {}}, {0, 800, {600}}, {0, 500, {400, 800}}};
  for (const Case& c : cases) {
    EditionScope edition(false);
    CVwKonstruktion* k = prepared(c.mounting, 2000, 250);  // not a slim frame
    ASSERT_EQ(k->m_pRidarud->m_slimPreassembly, 0);
    ASSERT_TRUE(k->isEndExposed(0));
    ASSERT_DOUBLE_EQ(k->m_topPts[0].z, 1200);
    CVwKonstruktion::Stiffening st;
    st.spacing = c.spacing;
    k->quillonEndStiffening(st, 0);
    std::vector<double> z;
    for (const CIwKonsProfil* p : k->m_zwEndProfiles[0]) z.push_back(p->getStartPoint().z);
    EXPECT_EQ(z, c.z) << c.mounting << " " << c.spacing;
    EXPECT_TRUE(k->m_zwEndProfiles[1].empty());
  }
}

TEST_F(Stiffening, QuillonRowsKeep85mmApartAndTheBackProfileStopsAtOpenings) {
  // Mounted, spacing and row spacing 1200, storey 0. Top 2600: the right
  // end's 2600 divided in three gives 866.67, then 1200. Top 7000: 5833/
  // 1200 -> 6 parts of 1166.67; 1200 is 33 mm from it and left out; the rest
  // 5800 above 1200 in three: 3133.33 and 5066.67.
  struct Case {
    double top;
    std::vector<double> rows;
  } cases[] = {{2600, {866.67, 1200}}, {7000, {1166.67, 3133.33, 5066.67}}};
  for (const Case& c : cases) {
    CVwKonstruktion* k = prepared(0);
    for (int i : {0, 1, 4, 5}) k->m_topPts[i].z = c.top;
    CVwKonstruktion::Stiffening st;
    std::vector<double> rows;
    for (double z : k->quillonRowHeights(st)) rows.push_back(std::round(z * 100) / 100);
    EXPECT_EQ(rows, c.rows) << c.top;
  }
  // Rows 866.67 and 1200 on a wall 3000 long and 250 deep, studs at 500 and 2500 up to
  // 2000, an opening 1000..1800. The first row of a mounted wall skips plain
  // studs; the second makes a cross profile at each (500 - 20 and 2500 + 20)
  // and a back profile from 500 - 20 to 2500 + 20 at the back face, cut
  // from 960 to 1840. Without frame room the step ends after the cross
  // profiles of that row.
  for (bool frameRoom : {true, false}) {
    EditionScope edition(false);
    CVwKonstruktion* k = prepared(0, 3000, 250);
    ASSERT_EQ(k->m_pRidarud->m_slimPreassembly, 0);
    for (int i : {0, 1, 4, 5}) k->m_topPts[i].z = 2600;
    k->m_vProfiles[0] = {stud(500, 40, 2000), stud(2500, 40, 2000)};
    CIwBlocker o;
    o.xLeft = 1000;
    o.xRight = 1800;
    o.zBottom = 0;
    o.zTop = 2000;
    k->m_openingBlockers.Add(o);
    CVwKonstruktion::Stiffening st;
    st.frameRoom0 = frameRoom;
    EXPECT_EQ(k->quillonRows(st), frameRoom);
    std::vector<double> cross;
    for (const CIwKonsProfil* p : k->m_zwProfiles) cross.push_back(p->getStartPoint().x);
    EXPECT_EQ(cross, (std::vector<double>{480, 2520}));
    for (const CIwKonsProfil* p : k->m_zwProfiles) EXPECT_DOUBLE_EQ(p->getStartPoint().z, 1200);
    if (!frameRoom) {
      EXPECT_TRUE(k->m_elementProfiles[1].empty());
      continue;
    }
    ASSERT_EQ(k->m_elementProfiles[1].size(), 2u);
    const CIwKonsProfil* a = k->m_elementProfiles[1][0];
    const CIwKonsProfil* b = k->m_elementProfiles[1][1];
    EXPECT_TRUE(a->getStartPoint().isEqualTo(AcGePoint3d(480, 250, 1200)));
    EXPECT_TRUE(a->getEndPoint().isEqualTo(AcGePoint3d(960, 250, 1200)));
    EXPECT_TRUE(b->getStartPoint().isEqualTo(AcGePoint3d(1840, 250, 1200)));
    EXPECT_TRUE(b->getEndPoint().isEqualTo(AcGePoint3d(2520, 250, 1200)));
  }
}

TEST_F(Stiffening, SolvaneMidSpanProfilesNeedLongProfilesAndWideFields) {
  // Free-standing, depth 190 (frame 150). A horizontal profile longer than
  // 1000 gets a cross profile at its middle; under the top rail a field of
  // at least 1000 (1 mm tolerance) between studs gets one at its middle.
  struct Case {
    double horizontal;  // length of the one horizontal profile, 0: none
    double field;       // studs at 500 and 500 + field
    std::vector<double> x;
  } cases[] = {
      {1000, 0, {}},
      {1000.5, 0, {600.25}},
      {0, 999.5, {999.75}},
      {0, 998.5, {}},
  };
  for (const Case& c : cases) {
    EditionScope edition(true);
    CVwKonstruktion* k = prepared(1, 3000, 190);
    k->m_cornerProfiles[0][0] = nullptr;
    k->m_cornerProfiles[0][1] = nullptr;
    if (c.horizontal > 0)
      k->m_zwHProfiles[0].push_back(
          new CIwKonsProfil(1, AcGePoint3d(100, 20, 600), AcGePoint3d(100 + c.horizontal, 20, 600), kZ));
    if (c.field > 0) {
      k->m_vProfiles[0] = {stud(500, 40, 1100), stud(500 + c.field, 40, 1100)};
      k->m_railProfiles[0][1].push_back(
          new CIwKonsProfil(1, AcGePoint3d(20, 20, 1160), AcGePoint3d(2980, 20, 1160), kZ));
    }
    CVwKonstruktion::Stiffening st;
    k->solvaneStudStiffening(st);
    std::vector<double> x;
    for (const CIwKonsProfil* p : k->m_zwProfiles) x.push_back(p->getStartPoint().x);
    EXPECT_EQ(x, c.x) << c.horizontal << " " << c.field;
  }
}

TEST_F(Stiffening, SlimFramesGetParallelConnectorsAlongTheTopRailOrTheFloor) {
  // Slim pre-assembly frames, section 1 not room-high. Solvane: a top rail
  // 0..2500 gives n = 2 at 833.33 and 1666.67; one of 900 gives none on a
  // free-standing wall and one at its middle on a mounted wall. Quillon,
  // mounted, 3000 long, no module: n = 5, step 500: rightward 1500, 2000,
  // 2500 (3000 is the end), leftward 1000, 500 (0 is the start).
  struct Case {
    bool harnek;
    int mounting;
    double length, rail;
    std::vector<double> x;
  } cases[] = {
      {true, 0, 3000, 2500, {833.33, 1666.67}},
      {true, 1, 3000, 2500, {833.33, 1666.67}},
      {true, 1, 3000, 900, {}},
      {true, 0, 3000, 900, {450}},
      {false, 0, 3000, 0, {1500, 2000, 2500, 1000, 500}},
  };
  for (const Case& c : cases) {
    EditionScope edition(c.harnek);
    CVwKonstruktion* k = prepared(c.mounting, c.length, 150);
    k->m_pRidarud->m_slimPreassembly = 1;
    k->m_cornerProfiles[0][0] = new CIwKonsProfil(1, AcGePoint3d(20, 40, 40), AcGePoint3d(20, 40, 1140), kX);
    k->m_cornerProfiles[0][1] =
        new CIwKonsProfil(1, AcGePoint3d(c.length - 20, 40, 40), AcGePoint3d(c.length - 20, 40, 1140), -kX);
    if (c.rail > 0)
      k->m_railProfiles[0][1].push_back(
          new CIwKonsProfil(1, AcGePoint3d(0, 40, 1180), AcGePoint3d(c.rail, 40, 1180), kZ));
    k->slimParallelConnectors();
    EXPECT_EQ(xs(k->m_doubleConnectors), c.x) << c.harnek << c.mounting << " " << c.rail;
    for (const CIwKonsDoubleConnector* d : k->m_doubleConnectors) {
      EXPECT_TRUE(d->direction.isEqualTo(-kZ));
      EXPECT_DOUBLE_EQ(d->distance, k->m_frameDepth);
      if (c.harnek) {
        EXPECT_DOUBLE_EQ(d->origin.z, 1180 - 40);
      }
    }
  }
}

TEST_F(Stiffening, BesideModulesPiecesAwayFromTheSideProfileAreDroppedAndSlimFramesGetConnectors) {
  EditionScope edition(true);
  // A rail piece ending 25 mm left of the side profile's axis (400): more
  // than 20 mm, so it is no piece of the module; between 105 and 200 mm high
  // the limit is 60 and it stays.
  for (double z : {600.0, 150.0}) {
    CVwKonstruktion* k = prepared(0, 2000, 250);
    CIwBlocker m;
    m.xLeft = 420;
    m.xRight = 800;
    m.zTop = 1000;
    m.holdingProfiles[2] = stud(400, 40, 1000);
    auto* piece = new CIwKonsProfil(1, AcGePoint3d(60, 20, z), AcGePoint3d(375, 20, z), -kZ);
    k->m_zwHProfiles[0].push_back(piece);
    m.railPieces.push_back({piece, nullptr});
    m.railPieceCount = 1;
    k->m_moduleBlockers[0].Add(std::move(m));
    CVwKonstruktion::Stiffening st;
    k->besideModules(st);
    EXPECT_EQ(k->m_moduleBlockers[0][0].railPieces[0].first == nullptr, z == 600) << z;
  }
  // A mounted slim frame (depth 150, frame 130): a grip module whose top is
  // the top rail's height gets one parallel connector 105 mm outside each
  // side profile (axes 400 and 820), at the middle of the frame depth
  // (130 / 2 + 20) and the side profile's top, and nothing else.
  CVwKonstruktion* k = prepared(0, 2000, 150);
  k->m_pRidarud->m_slimPreassembly = 1;
  k->calcRoofs();
  double h = 0, slope = 0;
  ASSERT_TRUE(k->getTopAt(380, 0, h, slope));
  CIwBlocker m;
  m.xLeft = 420;
  m.xRight = 800;
  m.zTop = h;
  m.gripModule = 1;
  m.holdFlags = CIwBlocker::HOLD_LEFT | CIwBlocker::HOLD_RIGHT;
  m.holdingProfiles[2] = stud(400, 40, 1000);
  m.holdingProfiles[3] = stud(820, 40, 1000);
  k->m_moduleBlockers[0].Add(std::move(m));
  CVwKonstruktion::Stiffening st;
  k->besideModules(st);
  ASSERT_EQ(k->m_doubleConnectors.size(), 2u);
  const double x[] = {295, 925};
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(k->m_doubleConnectors[i]->origin.isEqualTo(AcGePoint3d(x[i], 85, 1000))) << i;
    EXPECT_TRUE(k->m_doubleConnectors[i]->direction.isEqualTo(-kZ));
  }
  EXPECT_TRUE(k->m_zwProfiles.empty());
}

TEST_F(Stiffening, BackToBackModulesOfAFreeStandingWallShareTheirCrossProfiles) {
  // Free-standing Harnek wall 200 deep (frame 200 - 2 x 20 = 160): each
  // side of a module holding on both sides gets a cross profile 40 above
  // its side profile's top, 160 - 40 - 40 = 80 deep (room for a back frame).
  // Two modules back to back: no end connector on any of them, and the
  // back face's ones are disabled.
  for (bool opposite : {false, true}) {
    EditionScope edition(true);
    CVwKonstruktion* k = prepared(1, 2000, 200);
    ASSERT_DOUBLE_EQ(k->m_frameDepth, 160);
    for (int face = 0; face < 2; ++face) {
      CIwBlocker m;
      m.xLeft = 420;
      m.xRight = 780;
      m.zTop = 1000;
      m.holdFlags = CIwBlocker::HOLD_LEFT | CIwBlocker::HOLD_RIGHT;
      m.objectId = AcDbObjectId(&m_db, AcDbHandle(0x40 + face));
      const double y = face == 0 ? 20 : 180;
      m.holdingProfiles[2] = new CIwKonsProfil(1, AcGePoint3d(380, y, 40), AcGePoint3d(380, y, 1000), kX);
      m.holdingProfiles[3] = new CIwKonsProfil(1, AcGePoint3d(820, y, 40), AcGePoint3d(820, y, 1000), -kX);
      k->m_moduleBlockers[face].Add(std::move(m));
    }
    if (opposite) k->m_oppositeModules[k->m_moduleBlockers[0][0].objectId] = k->m_moduleBlockers[1][0].objectId;
    CVwKonstruktion::Stiffening st;
    st.frameRoom1 = true;
    k->besideModules(st);
    ASSERT_EQ(k->m_zwProfiles.size(), 4u) << opposite;
    for (size_t i = 0; i < 4; ++i) {
      const CIwKonsProfil* p = k->m_zwProfiles[i];
      const bool back = i >= 2;
      EXPECT_NEAR(p->length, 80, 1e-9);
      EXPECT_NEAR(p->getStartPoint().z, 1040, 1e-9);
      EXPECT_NEAR(p->getStartPoint().y, back ? 160 : 40, 1e-9);
      EXPECT_NE(p->attached[0], nullptr);
      EXPECT_EQ(p->attached[1] == nullptr, opposite) << i;
      EXPECT_EQ(p->active, !(opposite && back)) << i;
    }
  }
}

TEST_F(Stiffening, TheReinforcementLevelByHeight) {
  // hR = height - 190 below 1700, else 1500; the studs are cut 40 below it.
  EditionScope edition(true);
  struct Case {
    double height, hR;
  } cases[] = {{1600, 1410}, {1699, 1509}, {1700, 1500}, {2600, 1500}};
  for (const Case& c : cases) {
    CVwKonstruktion* k = prepared(1, 2000, 200, c.height);
    k->m_tallWall = 1;
    EXPECT_DOUBLE_EQ(k->getUpperRailHeight(), c.hR) << c.height;
    k->m_vProfiles[0].push_back(stud(1000, 40, c.height - 60));
    k->calcSondermassnahmen();
    ASSERT_EQ(k->m_addProfiles.size(), 1u);
    EXPECT_DOUBLE_EQ(k->m_vProfiles[0][0]->getEndPoint().z, c.hR - 40);
    EXPECT_DOUBLE_EQ(k->m_addProfiles[0]->getStartPoint().z, c.hR);
  }
}

TEST_F(Stiffening, ACrossProfileBesideAModuleMovesToAProfileItsSideProfileJoinsNearby) {
  // Mounted Harnek wall 250 deep (frame 230): a module with a product (not a
  // grip fastener) holding on both sides, left side profile's axis at 400 up
  // to 1000. Its cross profile there starts 20 mm outside (380) at 1000 + 20
  // and runs 230 - 40 - 40 = 150 deep from y 40, connectors at its two
  // ends. When the side profile's foot connector joins a profile starting
  // at 350 (less than 80 mm left of 400), the cross profile moves to 350,
  // the connectors swap ends and the foot connector goes out of use; one
  // starting at 300 changes nothing.
  struct Case {
    double partnerX, crossX;
    AcGePoint3d first, second;
    bool footActive;
  } cases[] = {
      {300, 380, {380, 40, 1020}, {420, 190, 1020}, true},
      {350, 350, {350, 190, 1020}, {390, 40, 1020}, false},
  };
  for (const Case& c : cases) {
    EditionScope edition(true);
    CVwKonstruktion* k = prepared(0, 2000, 250);
    auto* partner = new CIwKonsProfil(1, AcGePoint3d(c.partnerX, 20, 60), AcGePoint3d(c.partnerX, 20, 900), kX);
    k->m_addProfiles.push_back(partner);
    CIwProduct product;
    CIwBlocker m;
    m.xLeft = 420;
    m.xRight = 800;
    m.zTop = 1000;
    m.product = &product;
    m.holdFlags = CIwBlocker::HOLD_LEFT | CIwBlocker::HOLD_RIGHT;
    m.holdingProfiles[2] = stud(400, 40, 1000);
    m.holdingProfiles[3] = stud(820, 40, 1000);
    auto* foot = new CIwKonsConnector(1, AcGePoint3d(380, 20, 40), -kX, kZ, 0, false);
    foot->setPartner(partner);
    m.holdingProfiles[2]->attachPart(foot);
    k->m_moduleBlockers[0].Add(std::move(m));
    CVwKonstruktion::Stiffening st;
    st.frameRoom1 = true;
    k->besideModules(st);
    ASSERT_FALSE(k->m_zwProfiles.empty());
    const CIwKonsProfil* cross = k->m_zwProfiles[0];
    EXPECT_NEAR(cross->getStartPoint().x, c.crossX, 1e-9) << c.partnerX;
    EXPECT_NEAR(cross->length, 150, 1e-9);
    ASSERT_TRUE(cross->attached[0] && cross->attached[1]);
    EXPECT_TRUE(cross->attached[0]->origin.isEqualTo(c.first)) << c.partnerX;
    EXPECT_TRUE(cross->attached[1]->origin.isEqualTo(c.second)) << c.partnerX;
    EXPECT_EQ(foot->active, c.footActive);
    k->m_moduleBlockers[0][0].product = nullptr;
  }
}

TEST_F(Stiffening, AShiftedHoldGetsAVerticalBetweenItsPiecesAndCrossProfilesAtThem) {
  // Free-standing Harnek wall 200 deep (frame 160; cross profiles 80 deep
  // from y 40). A module holding on the left, its side profile's axis at 400
  // up to 1000, with the hold shifted and two rail pieces ending 10 mm left
  // of it (axes at 500 and 1100). Made, in order:
  // - a vertical 20 mm outside the side profile's axis (line at 380, normal
  //   -x) from 40 up to 1100 - 20;
  // - a cross profile at the vertical's axis (360) on the lower piece
  //   (500 + 20);
  // - the side's cross profile 40 above the side profile (1040) at 400;
  // - one at the last piece, 20 mm inside its end (390 + 20), at 1100 + 20.
  EditionScope edition(true);
  CVwKonstruktion* k = prepared(1, 2000, 200);
  CIwBlocker m;
  m.xLeft = 420;
  m.xRight = 800;
  m.zTop = 1000;
  m.holdFlags = CIwBlocker::HOLD_LEFT;
  m.holdShift[0] = 1;
  m.holdingProfiles[2] = stud(400, 40, 1000);
  for (double z : {520.0, 1120.0}) {
    auto* piece = new CIwKonsProfil(1, AcGePoint3d(60, 20, z), AcGePoint3d(390, 20, z), -kZ);
    k->m_zwHProfiles[0].push_back(piece);
    m.railPieces.push_back({piece, nullptr});
  }
  m.railPieceCount = 2;
  k->m_moduleBlockers[0].Add(std::move(m));
  CVwKonstruktion::Stiffening st;
  st.frameRoom1 = true;
  k->besideModules(st);
  ASSERT_EQ(k->m_addProfiles.size(), 1u);
  const CIwKonsProfil* v = k->m_addProfiles[0];
  EXPECT_TRUE(v->getStartPoint().isEqualTo(AcGePoint3d(380, 20, 40)));
  EXPECT_TRUE(v->getEndPoint().isEqualTo(AcGePoint3d(380, 20, 1080)));
  EXPECT_TRUE(v->getNormal().isEqualTo(-kX));
  const AcGePoint3d starts[] = {{360, 40, 520}, {400, 40, 1040}, {410, 40, 1120}};
  ASSERT_EQ(k->m_zwProfiles.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const CIwKonsProfil* p = k->m_zwProfiles[i];
    EXPECT_TRUE(p->getStartPoint().isEqualTo(starts[i])) << i;
    EXPECT_NEAR(p->length, 80, 1e-9) << i;
    EXPECT_TRUE(p->attached[0] && p->attached[1]) << i;
  }
  const CIwBlocker& b = k->m_moduleBlockers[0][0];
  EXPECT_EQ(b.topCrossProfiles[0], k->m_zwProfiles[0]);
  EXPECT_EQ(b.crossProfiles[0], k->m_zwProfiles[1]);
  EXPECT_EQ(b.crossProfiles2[0], k->m_zwProfiles[2]);
}

TEST_F(Stiffening, AGripFastenerModuleIsTiedAcrossAtItsMiddleHeight) {
  // Mounted Harnek wall 250 deep (frame 230): a module from 100 to 1000
  // whose product is a grip fastener ("593028|...1"), side profiles' axes at
  // 400 and 820. At each side a cross profile 20 mm outside at (100 + 1000)
  // / 2 = 550, 230 - 80 = 150 deep from y 40; on a frame built in place a
  // back profile joins them from the left one's end + 40 (y 230) to 820 +
  // 20; a prefabricated frame gets instead an angle "Winkel4" 40 mm before
  // each profile's axis end (400 and 820, y 150), and the back connectors go
  // out of use.
  for (bool prefabricated : {false, true}) {
    EditionScope edition(true);
    CVwKonstruktion* k = prepared(0, 2000, 250);
    k->m_prefabricated = prefabricated;
    CIwProduct product;
    product.setArtNr(L"593028|0001");
    CIwBlocker m;
    m.xLeft = 420;
    m.xRight = 800;
    m.zBottom = 100;
    m.zTop = 1000;
    m.product = &product;
    m.holdFlags = CIwBlocker::HOLD_LEFT | CIwBlocker::HOLD_RIGHT;
    m.holdingProfiles[2] = stud(400, 40, 1000);
    m.holdingProfiles[3] = stud(820, 40, 1000);
    k->m_moduleBlockers[0].Add(std::move(m));
    CVwKonstruktion::Stiffening st;
    st.frameRoom1 = true;
    k->besideModules(st);
    ASSERT_EQ(k->m_zwProfiles.size(), 2u);
    const double x[] = {380, 840};
    for (size_t i = 0; i < 2; ++i) {
      const CIwKonsProfil* p = k->m_zwProfiles[i];
      EXPECT_TRUE(p->getStartPoint().isEqualTo(AcGePoint3d(x[i], 40, 550))) << i;
      EXPECT_TRUE(p->getEndPoint().isEqualTo(AcGePoint3d(x[i], 190, 550))) << i;
      ASSERT_TRUE(p->attached[0] && p->attached[1]);
      EXPECT_EQ(p->attached[1]->active, !prefabricated);
    }
    if (!prefabricated) {
      EXPECT_TRUE(k->m_angles.empty());
      ASSERT_EQ(k->m_addProfiles.size(), 1u);
      EXPECT_TRUE(k->m_addProfiles[0]->getStartPoint().isEqualTo(AcGePoint3d(380, 230, 550)));
      EXPECT_TRUE(k->m_addProfiles[0]->getEndPoint().isEqualTo(AcGePoint3d(840, 230, 550)));
    } else {
      EXPECT_TRUE(k->m_addProfiles.empty());
      ASSERT_EQ(k->m_angles.size(), 2u);
      const double ax[] = {400, 820};
      for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(k->m_angles[i]->blockName, CString(L"Winkel4"));
        EXPECT_TRUE(k->m_angles[i]->origin.isEqualTo(AcGePoint3d(ax[i], 150, 550))) << i;
      }
    }
    k->m_moduleBlockers[0][0].product = nullptr;
  }
}
