// The 3D preview of the current wall: the calculation it starts and the
// direction it looks from.
#include <memory>
#include <vector>

#include "Ridarud/RidarudViews.h"
#include "RidarudTestSupport.h"
#include "calcbase/ModuleNavigation.h"
#include "vxGsManager/vxGsCtrl.h"

namespace {

TEST(RidarudPreview, CalculationOnceAndViewpointByShape) {
  RidarudScope scope(false);
  std::vector<unsigned> posted;
  CHtViewHost host;
  host.postCommand = [&](unsigned c) { posted.push_back(c); };
  CHtViewHost old = htSetViewHost(host);
  CFrameWnd main;
  ASSERT_TRUE(main.Create(nullptr, L"Haupt", WS_POPUP | WS_VISIBLE, CRect(0, 0, 900, 700)));
  struct Case {
    int shape;
    bool front;  // else south-west: the eye at -X, -Y, +Z of the target
  };
  const Case cases[] = {{0, true}, {4, false}, {5, false}, {8, true}};
  for (const Case& c : cases) {
    TestProject p;
    CRidarudProElement* w = p.wall(c.shape, 1);
    if (c.shape == 4 || c.shape == 5) {
      w->setBreite2(Mm(900));
      w->setBreite3(Mm(900));
    }
    ASSERT_TRUE(w->berechneKonstruktion()) << c.shape;
    w->markForRecalc();  // changed since its construction
    selectElement(w);
    posted.clear();
    auto view = std::make_unique<CRidarudPreviewView>();
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &main, 4711, nullptr));
    ASSERT_NE(view->getCtrl(), nullptr);
    // The desktop's calculation posted once, and the mark left for it.
    EXPECT_EQ(posted, std::vector<unsigned>{12107}) << c.shape;
    EXPECT_TRUE(w->isMarkedForRecalc());
    AcGeVector3d eye, target, up;
    view->getCtrl()->getCamPerspective(eye, target, up);
    const AcGeVector3d d = eye - target;
    if (c.front) {
      EXPECT_LT(d.y, 0) << c.shape;
      EXPECT_NEAR(d.x, 0, 1e-6 * d.length()) << c.shape;
      EXPECT_NEAR(d.z, 0, 1e-6 * d.length()) << c.shape;
    } else {
      EXPECT_LT(d.x, 0) << c.shape;
      EXPECT_LT(d.y, 0) << c.shape;
      EXPECT_GT(d.z, 0) << c.shape;
    }
    CString nr;
    view->GetDlgItemText(30012, nr);
    EXPECT_EQ(nr, L"1");
    view->DestroyWindow();
    selectElement(nullptr);
  }
  main.DestroyWindow();
  htSetViewHost(old);
}

}  // namespace
