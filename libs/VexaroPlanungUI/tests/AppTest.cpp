// The library frame: registry base path, host flags, translation module and resource scope.
#include <gtest/gtest.h>

#include <stdexcept>

#include "TestEnv.h"
#include "VexaroPlanungUI/App.h"
#include "afx/module.h"
#include "corebase/Translation.h"

namespace {

// Checks the global state that StartPlanungLibrary sets up once for the whole suite: registry
// paths, host flags, and instance and resource handles. The tests read the same library object and
// leave it as they found it, so they do not depend on their order.
class PlanungAppTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartPlanungLibrary(); }
};

TEST_F(PlanungAppTest, RegistryPathJoinsTheStoredBaseWithTheLibraryName) {
  EXPECT_EQ(planung::GetApp().m_strRegPath, CString(L"Software\\Vexaro GmbH\\PlanTest\\VexaroPlanungUI21\\"));
  EXPECT_EQ(planung::DialogsRegPath(), CString(L"Software\\Vexaro GmbH\\PlanTest\\VexaroPlanungUI21\\Dialogs"));
}

TEST_F(PlanungAppTest, ExactlyOneHostFlagIsSetAndItIsNotTheOtherHost) {
  EXPECT_EQ(planung::GetApp().m_bInRevit, 0);
  EXPECT_EQ(planung::GetApp().m_bNotInRevit, 1);
}

TEST_F(PlanungAppTest, KeepsItsOwnInstanceAndTranslationModule) {
  ASSERT_NE(planung::GetInstanceHandle(), nullptr);
  EXPECT_EQ(planung::GetResourceHandle(), planung::GetInstanceHandle());
  // The two handles must differ, or the resource scope would have nothing to switch.
  EXPECT_NE(planung::GetInstanceHandle(), AfxGetAppModuleState()->m_hCurrentInstanceHandle);
  ASSERT_NE(planung::GetTranslationModule(), nullptr);
  EXPECT_EQ(planung::GetTranslationModule()->GetInstance(), planung::GetInstanceHandle());
  EXPECT_EQ(planung::GetApp().m_dllModule.GetInstance(), planung::GetInstanceHandle());
}

TEST_F(PlanungAppTest, ResourceScopeRestoresTheCallersHandleAlsoAfterAnException) {
  const HINSTANCE before = AfxGetResourceHandle();
  // Stops here if both handles are equal, because the checks below would then pass even with a
  // scope that does nothing.
  ASSERT_NE(before, planung::GetResourceHandle());
  try {
    planung::CModuleResourceScope scope;
    EXPECT_EQ(AfxGetResourceHandle(), planung::GetResourceHandle());
    // Leaves the block while the scope is alive, so its destructor runs during unwinding, before
    // the handle is compared again.
    throw std::runtime_error("modal run ended");
  } catch (const std::runtime_error&) {}
  EXPECT_EQ(AfxGetResourceHandle(), before);
}

}  // namespace
