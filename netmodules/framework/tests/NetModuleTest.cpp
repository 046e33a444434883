// The module entry (locale, services, calling module), the resource scope, and the module identity.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <afx/module.h>
#include <afx/path.h>
#include <corebase/DllModule.h>
#include <corebase/InstallRoot.h>
#include <netframework/ModuleImages.h>
#include <netcommon/CadInterface.h>

#include "VariableStoreWrapper.h"
#include "netframework/NetModule.h"

namespace {

// Kept outside the tests because Release takes no arguments and has no other way to report that it
// was called.
int g_released = 0;
void Release() { ++g_released; }

TEST(NetModule, EntryPreparesTheModule) {
  NetModuleState& s = GetNetModuleState();
  g_released = 0;  // counted anew when the test is repeated
  // A value other than 0, so that the reset during attach can be seen.
  setCallingModule(42);
  // A German locale would print 2.5 as "2,5". The check of the printed number below therefore
  // shows that attach put the decimal point back.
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
  // Callers can append a file name directly only if the folder ends with a backslash.
  EXPECT_EQ(L'\\', data[data.GetLength() - 1]);
  char number[16];
  std::snprintf(number, sizeof number, "%.1f", 2.5);
  EXPECT_STREQ("2.5", number);

  EXPECT_EQ(0, setCallingModule(0));
  EXPECT_EQ(0, s.callingModule);
  EXPECT_EQ(0, setCallingModule(7));
  EXPECT_EQ(7, s.callingModule);

  g_released = 0;  // a repeated run counts afresh
  NetModuleProcessDetach();
  EXPECT_EQ(1, g_released);
  // Takes the hook out again, so a later detach doesn't count into this test.
  s.releaseModuleData = nullptr;
}

TEST(NetModule, ResourceScopeRestoresTheHandle) {
  NetModuleState& s = GetNetModuleState();
  HINSTANCE before = AfxGetResourceHandle();
  if (!before) GTEST_SKIP() << "no resource handle to restore";
  // The address of the state serves merely as a distinct non-null value to compare; the test loads
  // nothing through it.
  HINSTANCE own = reinterpret_cast<HINSTANCE>(&s);
  s.resourceHandle = own;
  {
    // The constructor installs the module's handle and the destructor at the closing brace puts
    // the former one back.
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

  EXPECT_TRUE(GetCalculatorImageFile().IsEmpty());  // no host
  VariableStoreWrapper cad;
  CadInterface::Set(&cad);
  EXPECT_TRUE(GetCalculatorImageFile().IsEmpty());
  // The picture folder of a module object over a root of the test's own.
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / "netmodule-calculator";
  // Clears what an aborted run may have left, since the folder name is the same each time.
  fs::remove_all(root);
  vxInstall::SetInstallRoot(AfxWindowsPath(root.string()) + L"\\");
  NetModuleState& s = GetNetModuleState();
  // The state will point at a local module object, so the former pointer is kept and put back
  // before that object dies.
  CDllModule* previousModule = s.dllModule;
  CDllModule module(AfxGetInstanceHandle());
  s.dllModule = &module;
  // Asked for only now, because the image folder depends on the install root and module object set
  // above.
  const std::string folder = AfxNativePath(GetModuleImageFolder());
  fs::create_directories(fs::path(folder) / "sub");
  std::ofstream(fs::path(folder) / "calc.png") << "png";
  // This file really exists, so a path leading out of the image folder can't be turned down just
  // for being missing.
  std::ofstream(root / "outside.png") << "png";
  // Only a plain name of an existing file in the image folder is taken, with blanks around it
  // trimmed. Drive paths, parent steps, subfolders and folder names give an empty result.
  struct Case {
    const wchar_t* value;
    bool taken;
  } cases[] = {
      {L"calc.png", true},         {L"  calc.png ", true},     {L"C:\\calc.png", false},
      {L"..\\outside.png", false}, {L"../outside.png", false}, {L"sub", false},
      {L"sub\\calc.png", false},   {L"missing.png", false},    {L"..", false},
  };
  for (const Case& k : cases) {
    cad.storeStringVariable(CADWrapper::MODULE_KUEHLUNG, L"CALCULATOR_IMAGE_FILE", k.value, 3);
    const CString got = GetCalculatorImageFile();
    EXPECT_EQ(k.taken, !got.IsEmpty()) << CStringA(k.value).GetString();
    if (k.taken) {
      // The result is the full path, and the padded name leads to the same one.
      EXPECT_EQ(GetModuleImageFolder() + L"calc.png", got);
    }
  }
  s.dllModule = previousModule;
  vxInstall::SetInstallRoot(L"");
  fs::remove_all(root);
  CadInterface::Set(nullptr);
}

}  // namespace
