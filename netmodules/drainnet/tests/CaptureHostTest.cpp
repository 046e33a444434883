// The collection step of the drainage capture in the real host.
#include <gtest/gtest.h>

#include "DrainHostFixture.h"
#include "drainnet/AwCapture.h"
#include "netframework/model/vxNetBauteilPool.h"

namespace {

using DrainCaptureInHost = DrainHostFixture;

struct CapturePoolScope {
  ~CapturePoolScope() { RenewModuleComponentPool(); }
};

}  // namespace

// A drawing with nothing on the drainage layers: one error naming the layers, no pool content,
// the network not captured. The search radius is the drawing's, 1.0 while unset.
TEST_F(DrainCaptureInHost, NothingOnTheLayers) {
  AwConfigScope settings;
  CurrentReportsScope reports;
  CapturePoolScope pool;
  settings.config.netState = 1;
  EXPECT_FALSE(CollectNetworkComponents());
  EXPECT_EQ(reports.reports.GetSize(), 1);
  EXPECT_EQ(reports.count(L"Keine Objekte auf angegebenen Layern."), 1);
  EXPECT_EQ(settings.config.netState, 0);
  ASSERT_NE(ModuleComponentPool(), nullptr);
  EXPECT_EQ(ModuleComponentPool()->getCount(), 0);

  EXPECT_EQ(GetSuchradius(), 1.0);
  ASSERT_NE(cad->storeDoubleVariable(CADWrapper::MODULE_ABWASSER, L"AW_SUCHRADIUS", 2.5, 0), 0);
  EXPECT_EQ(GetSuchradius(), 2.5);
}
