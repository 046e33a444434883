// netcommon's library frame: the registry path, instance and translation module, and the resource scope.
#include <gtest/gtest.h>

#include "afx/app.h"
#include "afx/module.h"
#include "corebase/Translation.h"
#include "netcommon/NetcommonApp.h"

namespace {

class NetcommonAppTest : public ::testing::Test {
 protected:
  // Starts the application objects of the libraries linked at start, as the
  // host does once it has loaded them.
  static void SetUpTestSuite() { AfxWinInit(); }
};

bool EndsWith(const CString& text, const wchar_t* tail) {
  const std::wstring& s = text.str();
  const std::wstring t(tail);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

}  // namespace

TEST_F(NetcommonAppTest, RegistryPathIsTheVersionKeyOfTheApplication) {
  const CString path = netcommon::GetRegistryPath();
  EXPECT_EQ(path.Left(21), CString(L"Software\\Vexaro GmbH\\")) << path.GetString();
  EXPECT_TRUE(EndsWith(path, L"\\21.0\\")) << path.GetString();
  // The dialogs keep their positions in a subkey of the version key.
  EXPECT_TRUE(EndsWith(path + L"Dialogs", L"\\21.0\\Dialogs"));
}

TEST_F(NetcommonAppTest, LibraryKeepsItsInstanceAndTranslationModule) {
  ASSERT_NE(netcommon::GetInstanceHandle(), nullptr);
  EXPECT_EQ(netcommon::GetResourceHandle(), netcommon::GetInstanceHandle());
  ASSERT_NE(netcommon::GetTranslationModule(), nullptr);
  EXPECT_EQ(netcommon::GetTranslationModule()->GetInstance(), netcommon::GetInstanceHandle());
  EXPECT_NE(netcommon::GetInstanceHandle(), AfxGetAppModuleState()->m_hCurrentInstanceHandle);
}

TEST_F(NetcommonAppTest, ResourceScopeMakesNetcommonCurrentAndRestoresThePrevious) {
  const HINSTANCE before = AfxGetResourceHandle();
  {
    netcommon::CModuleResourceScope scope;
    EXPECT_EQ(AfxGetResourceHandle(), netcommon::GetResourceHandle());
    {
      netcommon::CModuleResourceScope nested;
      EXPECT_EQ(AfxGetResourceHandle(), netcommon::GetResourceHandle());
    }
    EXPECT_EQ(AfxGetResourceHandle(), netcommon::GetResourceHandle());
  }
  EXPECT_EQ(AfxGetResourceHandle(), before);
}
