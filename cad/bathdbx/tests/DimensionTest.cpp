// The dimensions of a pre-wall chain on hand-made profiles: rows and the
// staggering of short segments, worked by hand from the text height 35.
#include <gtest/gtest.h>

#include <algorithm>

#include "FrameTestSupport.h"
#include "arx/dbdim.h"
#include "cadcommon/Blocks.h"
#include "parts/Dimensioning.h"

namespace {

using frametest::kX;
using frametest::kY;
using frametest::kZ;

class Dimensions : public FrameDrawing {};

}  // namespace

// Axes at 20 (left end profile), 120, 220 (studs) and 720 (right end
// profile): the front chain 0, 20, 120, 220, 720, 740 has the segments 20,
// 100, 100, 500, 20. s = 35, rows below the chain (the wall stands on the
// floor): b = 87.5, r = 35; short segments alternate 43.75 either side and
// the 500 mm one resets them. The overall chain is the last: b = 3 s + 87.5.
TEST_F(Dimensions, RowsAndStaggeredShortSegments) {
  CRidarud* w = wallFrom(description(0, 1, 740, 150, 1200));
  ASSERT_TRUE(w->buildGeometry(true));
  auto* k = new CVwKonstruktion(w);
  k->prepare(false);
  k->m_cornerProfiles[0][0] = new CIwKonsProfil(1, {0, 40, 40}, {0, 40, 1000}, kX);
  k->m_cornerProfiles[0][1] = new CIwKonsProfil(2, {740, 40, 40}, {740, 40, 1000}, -kX);
  k->m_vProfiles[0].push_back(new CIwKonsProfil(3, {100, 40, 40}, {100, 40, 1000}, kX));
  k->m_vProfiles[0].push_back(new CIwKonsProfil(4, {200, 40, 40}, {200, 40, 1000}, kX));
  std::vector<IwPointChain> chains;
  const AcGeVector3d iso = AcGeVector3d(-1, -1, 1).normal();
  collectPreWallChains(k, iso, chains);
  ASSERT_EQ(chains.size(), 2u);
  ASSERT_EQ(chains[0].size(), 6u);
  const double xs[6] = {0, 20, 120, 220, 720, 740};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(chains[0][size_t(i)].x - chains[0][0].x, xs[i], 1e-9);
  // A view from no direction makes no chains.
  std::vector<IwPointChain> none;
  collectPreWallChains(k, AcGeVector3d(0, 0, 0), none);
  EXPECT_TRUE(none.empty());

  dimensionConstruction(m_db.modelSpaceId(), AcGeMatrix3d(), iso, k, true, nullptr, false);
  std::vector<std::pair<double, double>> seen;  // length, dimension-line z
  AcDbObjectIdArray ids;
  CollectObjectsOfClass(ids, AcDbAlignedDimension::desc());
  for (const AcDbObjectId& id : ids) {
    AcDbAlignedDimension* d = nullptr;
    ASSERT_EQ(acdbOpenObject(d, id, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(d->normal().isEqualTo(kY));
    EXPECT_EQ(d->dimensionText(), std::to_wstring(std::lround(d->measurement())));
    seen.push_back({d->measurement(), d->dimLinePoint().z});
    d->close();
  }
  const std::vector<std::pair<double, double>> want = {{20, -78.75},  {100, -166.25}, {100, -78.75},
                                                       {500, -122.5}, {20, -78.75},   {740, -227.5}};
  ASSERT_EQ(seen.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(seen[i].first, want[i].first, 1e-9) << i;
    EXPECT_NEAR(seen[i].second, want[i].second, 1e-9) << i;
  }
}

// Harnek line: the height chains gain a module chain with the storey's floor
// build-up and the height of each module that is no grip module; the other
// line has none.
TEST_F(Dimensions, HarnekModuleHeightChain) {
  initPartBlocks();
  for (bool harnek : {false, true}) {
    EditionScope edition(harnek);
    CRidarud* w = wallFrom(description(0, 1, 2000, 150, 1200));
    ASSERT_TRUE(w->buildGeometry(true));
    auto* k = new CVwKonstruktion(w);
    k->prepare(false);
    k->m_storeyHeight = 100;
    k->m_railProfiles[0][0].push_back(new CIwKonsProfil(1, {20, 40, 0}, {1980, 40, 0}, kZ));
    // A module reference 450 up in the wall's own coordinates.
    AcGePoint3d at(1000, 75, 450);
    at.transformBy(k->m_toWorld);
    CIwBlocker b;
    b.objectId = BlockRefEinfuegen(partBlockFile(L"Klammer"), L"0",
                                   AcGePlane(at, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis), 1.0);
    ASSERT_FALSE(b.objectId.isNull());
    k->m_moduleBlockers[0].Add(b);
    std::vector<IwPointChain> chains;
    collectPreWallHeightChains(k, AcGeVector3d(-1, -1, 1).normal(), chains);
    ASSERT_GE(chains.size(), 1u);
    if (!harnek) {
      EXPECT_EQ(chains.size(), 2u);  // main and overall
      continue;
    }
    ASSERT_EQ(chains.size(), 3u);
    std::vector<double> zs;
    for (const AcGePoint3d& p : chains[2]) zs.push_back(p.z);
    for (double z : {100.0, 450.0}) EXPECT_NE(std::find(zs.begin(), zs.end(), z), zs.end()) << z;
  }
}
