// The module entry (locale, services, calling module), the resource scope, and the module identity.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

#include <afx/module.h>
#include <netcommon/CadInterface.h>

#include "VariableStoreWrapper.h"
#include "netframework/NetModule.h"

namespace {

int g_released = 0;
void Release() { ++g_released; }

TEST(NetModule, EntryPreparesTheModule) {
  NetModuleState& s = GetNetModuleState();
  setCallingModule(42);
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // may be missing; the entry sets "C" anyway
  s.releaseModuleData = Release;

  HINSTANCE self = AfxGetInstanceHandle();
  NetModuleProcessAttach(self);
  EXPECT_EQ(0, s.callingModule);
  EXPECT_EQ(self, s.instance);
  EXPECT_EQ(self, s.resourceHandle);
  ASSERT_NE(nullptr, GetModuleObject());
  EXPECT_NE(nullptr, GetModuleTranslationModule());
  const CString data = GetModuleDataFolder(GetModuleObject());
  EXPECT_EQ(L'\\', data[data.GetLength() - 1]);
  char number[16];
  std::snprintf(number, sizeof number, "%.1f", 2.5);
  EXPECT_STREQ("2.5", number);

  EXPECT_EQ(0, setCallingModule(0));
  EXPECT_EQ(0, s.callingModule);
  EXPECT_EQ(0, setCallingModule(7));
  EXPECT_EQ(7, s.callingModule);

  NetModuleProcessDetach();
  EXPECT_EQ(1, g_released);
  s.releaseModuleData = nullptr;
}

TEST(NetModule, ResourceScopeRestoresTheHandle) {
  NetModuleState& s = GetNetModuleState();
  HINSTANCE before = AfxGetResourceHandle();
  if (!before) GTEST_SKIP() << "no resource handle to restore";
  HINSTANCE own = reinterpret_cast<HINSTANCE>(&s);
  s.resourceHandle = own;
  {
    CModuleResourceScope scope;
    EXPECT_EQ(own, AfxGetResourceHandle());
  }
  EXPECT_EQ(before, AfxGetResourceHandle());
}

TEST(NetModule, IdentityAndCalculatorImage) {
  NetModuleIdentity id;
  id.moduleNumber = 7;
  id.netKey = L"CO";
  SetNetModuleIdentity(id);
  EXPECT_EQ(7, GetNetModuleNumber());
  EXPECT_EQ(CString(L"CO"), GetNetKey());

  VariableStoreWrapper cad;
  CadInterface::Set(&cad);
  EXPECT_TRUE(GetCalculatorImageFile().IsEmpty());
  cad.storeStringVariable(CADWrapper::MODULE_KUEHLUNG, L"CALCULATOR_IMAGE_FILE", L"C:\\calc.png", 3);
  EXPECT_EQ(CString(L"C:\\calc.png"), GetCalculatorImageFile());
  CadInterface::Set(nullptr);
}

}  // namespace
