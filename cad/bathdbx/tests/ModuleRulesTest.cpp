// The pre-wall's module rules on hand-made module records: heights on the
// back face, opposite modules of a partition, and the grip-module rules of
// the Harnek line, each worked by hand from the wall's top rail.
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "afx/path.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Groups.h"
#include "cadcommon/Handles.h"
#include "catalogue/IwProduct.h"
#include "interface/VxModulInsert.h"

namespace {

struct Module {
  int face;
  double xLeft, xRight, zBottom, zTop;
  int holdFlags = 0;
  bool grip = false;
  int number = 1;
};

class ModuleRules : public FrameDrawing {
 protected:
  // A construction of the wall with exactly these modules, checked.
  CVwKonstruktion* checked(int mounting, double length, const std::vector<Module>& modules) {
    CRidarud* w = wallFrom(description(0, mounting, length, 200, 2500));
    EXPECT_TRUE(w->buildGeometry(true));
    auto* k = new CVwKonstruktion(w);
    k->prepare(false);
    for (const Module& m : modules) {
      CIwBlocker b;
      b.xLeft = m.xLeft;
      b.xRight = m.xRight;
      b.zBottom = m.zBottom;
      b.zTop = m.zTop;
      b.holdFlags = m.holdFlags;
      b.gripModule = m.grip ? 1 : 0;
      b.number = m.number;
      k->m_moduleBlockers[m.face].Add(b);
    }
    EXPECT_TRUE(k->checkModules());
    return k;
  }
  static size_t left(const CVwKonstruktion* k, int face) {
    return static_cast<size_t>(k->m_moduleBlockers[face].GetSize());
  }
};

constexpr int kBoth = CIwBlocker::HOLD_LEFT | CIwBlocker::HOLD_RIGHT;

}  // namespace

// Wall 2500 high, cladding 20: the top rail lies at 2500 - 20 - 40 = 2440;
// a module needs 65 mm under it (2375) and, outside the Harnek line, its
// bottom 105 mm above the floor.
TEST_F(ModuleRules, HeightsOnTheBackFace) {
  EditionScope edition(false);
  struct Case {
    const char* name;
    double zBottom, zTop;
    std::vector<std::wstring> messages;
  } cases[] = {
      {"fits", 105, 2375, {}},
      {"25 too high", 1000, 2400, {L"2:Das Modul sitzt 25 mm zu hoch in der Installationswand.\n"}},
      // the back-face texts end in a line break
      {"55 too low", 50, 1200, {L"2:Das Modul sitzt 55 mm zu niedrig in der Installationswand.\n"}},
  };
  for (const Case& c : cases) {
    while (!m_reports.IsEmpty()) delete m_reports.RemoveHead();
    CVwKonstruktion* k = checked(1, 3000, {{1, 1000, 1400, c.zBottom, c.zTop}});
    EXPECT_EQ(reports(), c.messages) << c.name;
    EXPECT_EQ(left(k, 1), c.messages.empty() ? 1u : 0u) << c.name;
  }
  // The offsets say where to move: down by 25, up by 55.
  while (!m_reports.IsEmpty()) delete m_reports.RemoveHead();
  checked(1, 3000, {{1, 1000, 1400, 1000, 2400}, {1, 2000, 2400, 50, 1200}});
  ASSERT_EQ(m_reports.GetCount(), 2);
  EXPECT_EQ(m_reports.GetHead()->z, -25);
  EXPECT_EQ(m_reports.GetTail()->z, 55);
}

// A partition (free-standing): a back module 0.5 mm off its front partner is
// opposite; 3 mm off, both go with one report naming the back module.
TEST_F(ModuleRules, OppositeModulesOfAPartition) {
  EditionScope edition(false);
  for (double shift : {0.5, 3.0}) {
    while (!m_reports.IsEmpty()) delete m_reports.RemoveHead();
    CVwKonstruktion* k = checked(
        0, 3000, {{0, 1000, 1450, 200, 1200, 0, false, 1}, {1, 1000 + shift, 1450 + shift, 200, 1200, 0, false, 2}});
    if (shift < 1) {
      EXPECT_TRUE(reports().empty());
      EXPECT_EQ(k->m_oppositeModules.size(), 1u);  // both null ids: one key
      EXPECT_EQ(left(k, 0) + left(k, 1), 2u);
    } else {
      ASSERT_EQ(m_reports.GetCount(), 1);
      EXPECT_EQ(m_reports.GetHead()->wallNumber, 2);
      EXPECT_NE(std::wstring(m_reports.GetHead()->text.GetString()).find(L"3 mm versetzt"), std::wstring::npos);
      EXPECT_EQ(left(k, 0) + left(k, 1), 0u);
    }
  }
}

// Harnek line, front face of a 4000 wall (top rail 2440, no room-high top).
TEST_F(ModuleRules, GripModulesOfTheHarnekLine) {
  EditionScope edition(true);
  struct Case {
    const char* name;
    std::vector<Module> modules;
    std::wstring message;  // the one report expected (empty: none)
    size_t kept;
  } cases[] = {
      // 2440 - 2400 = 40 below the top rail, less than 105
      {"top distance", {{0, 1000, 1400, 200, 2400, kBoth, true}}, L"Abstand 40 mm", 0},
      {"top distance 105", {{0, 1000, 1400, 200, 2335, kBoth, true}}, L"", 1},
      // (1000 - 20) - (900 + 20) = 60 against 105: 45 too close
      {"spacing", {{0, 500, 900, 200, 1200}, {0, 1000, 1400, 200, 1200}}, L"45 mm zu nah", 1},
      {"spacing 105", {{0, 500, 900, 200, 1200}, {0, 1045, 1400, 200, 1200}}, L"", 2},
      // a fastening element holding left needs a partner after it
      {"fastener last",
       {{0, 1000, 1400, 200, 1200}, {0, 2000, 2200, 200, 1200, CIwBlocker::HOLD_LEFT, true}},
       L"falschen Reihenfolge",
       1},
      // its partner is a grip module that is not 1120 high
      {"fastener partner",
       {{0, 1000, 1200, 200, 1200, CIwBlocker::HOLD_LEFT, true}, {0, 1500, 1900, 200, 1200, kBoth, true}},
       L"Höhe von 1120 mm",
       1},
      // two grip modules side by side of different heights
      {"equal heights",
       {{0, 1000, 1400, 200, 1200, kBoth, true}, {0, 1800, 2200, 200, 1300, kBoth, true}},
       L"unterschiedlichen Bauhöhen",
       1},
  };
  for (const Case& c : cases) {
    while (!m_reports.IsEmpty()) delete m_reports.RemoveHead();
    CVwKonstruktion* k = checked(1, 4000, c.modules);
    const auto seen = reports();
    if (c.message.empty()) {
      EXPECT_TRUE(seen.empty()) << c.name << " " << ::testing::PrintToString(seen);
    } else {
      ASSERT_EQ(seen.size(), 1u) << c.name << " " << ::testing::PrintToString(seen);
      EXPECT_NE(seen[0].find(c.message), std::wstring::npos) << c.name;
    }
    EXPECT_EQ(left(k, 0), c.kept) << c.name;
  }
  // Of two grip modules side by side with other holding profiles, the one
  // with the smaller flags takes the top of the other (8 against 6).
  while (!m_reports.IsEmpty()) delete m_reports.RemoveHead();
  CVwKonstruktion* k = checked(
      1, 4000, {{0, 1000, 1400, 230, 1230, kBoth, true}, {0, 1800, 2200, 200, 1200, CIwBlocker::HOLD_TOP, true}});
  EXPECT_TRUE(reports().empty()) << ::testing::PrintToString(reports());
  ASSERT_EQ(left(k, 0), 2u);
  EXPECT_EQ(k->m_moduleBlockers[0][0].zTop, 1200);
  EXPECT_EQ(k->m_moduleBlockers[0][0].zBottom, 200);
}

// Harnek line: the module's own holding profiles, stored in its record.
// Mounted wall 3000 x 200 x 2500 on the floor, cladding 20: front row at
// y = 40, verticals from the floor rail (40) to the module's top, rails
// 40 mm outside the module tied to the verticals.
TEST_F(ModuleRules, HarnekHoldingProfilesInTheModuleRecord) {
  EditionScope edition(true);
  const int all = kBoth | CIwBlocker::HOLD_TOP | CIwBlocker::HOLD_BOTTOM;
  CRidarud* w = wallFrom(description(0, 1, 3000, 200, 2500));
  ASSERT_TRUE(w->buildGeometry(true));
  auto* k = new CVwKonstruktion(w);
  k->prepare(false);
  k->calcFrontFloor();
  k->calcRoofs();
  k->calcEndProfiles();
  ASSERT_NE(k->m_cornerProfiles[0][0], nullptr);
  const double endX = k->m_cornerProfiles[0][0]->origin.x;
  struct Record {
    double xLeft, xRight, zBottom, zTop;
    int flags;
    bool grip;
  } records[] = {
      {1000, 1400, 200, 1200, all, false},                    // 0: held all round
      {1000, 1400, 1500, 2000, kBoth, false},                 // 1: above 0 on its stretch
      {2000, 2300, 200, 1200, CIwBlocker::HOLD_RIGHT, true},  // 2: grip, no left hold
      {endX + 15 + 40, 800, 200, 1200, kBoth, false},         // 3: left vertical 15 from the end profile
  };
  for (const Record& r : records) {
    CIwBlocker b;
    b.xLeft = r.xLeft;
    b.xRight = r.xRight;
    b.zBottom = r.zBottom;
    b.zTop = r.zTop;
    b.holdFlags = r.flags;
    b.gripModule = r.grip;
    k->m_moduleBlockers[0].Add(b);
  }
  k->calcElementProfiles();
  auto& m = k->m_moduleBlockers[0];
  // Record 0 lies under record 1 and is no grip module: held by nothing.
  for (const CIwKonsProfil* p : m[0].holdingProfiles) EXPECT_EQ(p, nullptr);
  // Record 1: verticals at 960 and 1440 from 40 to 2000, active, each with a
  // connector 20 mm along its normal from its axis start.
  const CIwKonsProfil* l = m[1].holdingProfiles[2];
  const CIwKonsProfil* r = m[1].holdingProfiles[3];
  ASSERT_TRUE(l && r);
  EXPECT_TRUE(l->origin.isEqualTo(AcGePoint3d(960, 40, 40)));
  EXPECT_TRUE(l->getEndPoint().isEqualTo(AcGePoint3d(960, 40, 2000)));
  EXPECT_TRUE(r->origin.isEqualTo(AcGePoint3d(1440, 40, 40)));
  EXPECT_TRUE(l->active && r->active);
  EXPECT_EQ(l->kind, 1);
  EXPECT_EQ(r->kind, 2);
  ASSERT_NE(l->attached[0], nullptr);
  EXPECT_TRUE(l->attached[0]->origin.isEqualTo(AcGePoint3d(1000, 40, 40)));
  EXPECT_EQ(m[1].holdingProfiles[0], nullptr);  // no rails asked for
  // Record 2: a grip module gets its left vertical all the same, inactive
  // and without connector.
  ASSERT_NE(m[2].holdingProfiles[2], nullptr);
  EXPECT_FALSE(m[2].holdingProfiles[2]->active);
  EXPECT_EQ(m[2].holdingProfiles[2]->attached[0], nullptr);
  // Record 3: 15 mm from the end profile the left vertical is inactive.
  ASSERT_NE(m[3].holdingProfiles[2], nullptr);
  EXPECT_FALSE(m[3].holdingProfiles[2]->active);
  EXPECT_TRUE(m[3].holdingProfiles[3]->active);
  // Rails of a record held all round, alone on its stretch: the same
  // record on a fresh wall.
  CRidarud* w2 = wallFrom(description(0, 1, 3000, 200, 2500));
  ASSERT_TRUE(w2->buildGeometry(true));
  auto* k2 = new CVwKonstruktion(w2);
  k2->prepare(false);
  CIwBlocker b;
  b.xLeft = 1000;
  b.xRight = 1400;
  b.zBottom = 200;
  b.zTop = 1200;
  b.holdFlags = all;
  k2->m_moduleBlockers[0].Add(b);
  k2->calcElementProfiles();
  const CIwBlocker& u = k2->m_moduleBlockers[0][0];
  ASSERT_TRUE(u.holdingProfiles[0] && u.holdingProfiles[1]);
  EXPECT_TRUE(u.holdingProfiles[0]->origin.isEqualTo(AcGePoint3d(1000, 40, 160)));
  EXPECT_TRUE(u.holdingProfiles[1]->getEndPoint().isEqualTo(AcGePoint3d(1400, 40, 1240)));
  const auto* c = dynamic_cast<const CIwKonsConnector*>(u.holdingProfiles[0]->attached[0]);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->isPartner(u.holdingProfiles[2]));
  // Without floor rails under it (no floor step run), the vertical still
  // starts above where the floor rail goes.
  EXPECT_NEAR(u.holdingProfiles[2]->origin.z, 40, 1e-9);
}

// A fixing drawing follows the module's placement at its own height and is
// recorded at the module; moving the module with its group takes the group
// along, base feet only sideways.
TEST_F(ModuleRules, FixingDrawingAndModuleMoves) {
  initPartBlocks();
  const AcGePlane turned(AcGePoint3d(1000, -200, 100), AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis);
  const AcDbObjectId module = BlockRefEinfuegen(partBlockFile(L"Klammer"), L"0", turned, 1.0);
  ASSERT_FALSE(module.isNull());
  CIwProduct product;
  product.m_fixingDrawing =
      AfxWindowsPath(std::string(VX_DATA_DIR) + "/Catalogs/Harnek Solvane/3D/Befestigung/WC_Fix.dwg");
  AcDbObjectId fixing;
  ASSERT_TRUE(VxModulInsert::attachFixingDrawing(&product, module, 500, nullptr, fixing));
  auto placed = [](const AcDbObjectId& id) {
    AcDbBlockReference* ref = nullptr;
    EXPECT_EQ(acdbOpenObject(ref, id, AcDb::kForRead), Acad::eOk);
    if (!ref) return std::make_pair(AcGePoint3d(), 0.0);
    const auto out = std::make_pair(ref->position(), ref->rotation());
    ref->close();
    return out;
  };
  EXPECT_TRUE(placed(fixing).first.isEqualTo(AcGePoint3d(1000, -200, 500)));
  EXPECT_NEAR(placed(fixing).second, frametest::kHalfTurn / 2, 1e-9);
  EXPECT_EQ(bathVars()->getString(L"AttachedBlockId2", 4, L"", module), handleStringFromObjId(fixing));
  // Nothing to attach: no product, no drawing.
  AcDbObjectId none;
  EXPECT_FALSE(VxModulInsert::attachFixingDrawing(nullptr, module, 500, nullptr, none));
  CIwProduct bare;
  EXPECT_FALSE(VxModulInsert::attachFixingDrawing(&bare, module, 500, nullptr, none));

  const AcDbObjectId foot =
      BlockRefEinfuegen(partBlockFile(L"Gestellfuss"), L"0",
                        AcGePlane(AcGePoint3d(900, -200, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis), 1.0);
  ASSERT_FALSE(CreateGroup({module, fixing, foot}).isNull());
  VxModulInsert::moveModule(module, AcGeVector3d(0, 0, 50), true);
  EXPECT_TRUE(placed(module).first.isEqualTo(AcGePoint3d(1000, -200, 150)));
  EXPECT_TRUE(placed(fixing).first.isEqualTo(AcGePoint3d(1000, -200, 550)));
  EXPECT_TRUE(placed(foot).first.isEqualTo(AcGePoint3d(900, -200, 0)));
  VxModulInsert::moveModule(module, AcGeVector3d(10, 0, 0), true);
  EXPECT_TRUE(placed(foot).first.isEqualTo(AcGePoint3d(910, -200, 0)));
  VxModulInsert::moveModule(module, AcGeVector3d(0, 0, -50), false);
  EXPECT_TRUE(placed(module).first.isEqualTo(AcGePoint3d(1010, -200, 100)));
  EXPECT_TRUE(placed(fixing).first.isEqualTo(AcGePoint3d(1010, -200, 550)));
}
