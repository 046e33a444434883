// The plug-ins' application base: translation module, dispatch of each
// message, start and end, a failing start, the block folder.
#include "base3d/app/VxAppDbx.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "afx/module.h"
#include "corebase/InstallRoot.h"
#include "corebase/Translation.h"

namespace {

// Records which operation each message reached.
class RecordingApp : public VxAppDbx {
 public:
  // The translation module pointer is passed by reference and is filled by the base class.
  // moduleAnswer is what initModule will return: 0 lets the start go on, 1 makes it fail.
  RecordingApp(CTranslationModule*& tm, int moduleAnswer = 0)
      : VxAppDbx(L"TestApp21", AfxGetInstanceHandle(), tm), m_moduleAnswer(moduleAnswer) {}

  // Operations in the order they were reached. Nothing empties the list by itself, so a test
  // clears it before each step it wants to see alone.
  std::vector<std::string> calls;
  void* lastPacket = nullptr;

  // The start calls this first, and a non-zero answer ends it before any class is registered.
  int initModule() override {
    calls.push_back("initModule");
    return m_moduleAnswer;
  }
  AcRx::AppRetCode initDwg(void* p) override { return note("initDwg", p); }
  AcRx::AppRetCode saveDwg(void* p) override { return note("saveDwg", p); }
  AcRx::AppRetCode exitDwg(void* p) override { return note("exitDwg", p); }
  AcRx::AppRetCode invokeSubr(void* p) override { return note("invokeSubr", p); }
  AcRx::AppRetCode initDialog(void* p) override { return note("initDialog", p); }
  AcRx::AppRetCode endDialog(void* p) override { return note("endDialog", p); }
  AcRx::AppRetCode dependencyMsg(void* p) override { return note("dependencyMsg", p); }
  AcRx::AppRetCode noDependencyMsg(void* p) override { return note("noDependencyMsg", p); }
  AcRx::AppRetCode oleUnloadAppMsg(void* p) override { return note("oleUnloadAppMsg", p); }
  AcRx::AppRetCode preQuitMsg(void* p) override { return note("preQuitMsg", p); }
  // The four registration hooks take no packet, so they record only their name and leave
  // lastPacket as it was. They do not call the base class, and nothing is really registered.
  AcRx::AppRetCode registerClasses() override {
    calls.push_back("registerClasses");
    return AcRx::kRetOK;
  }
  AcRx::AppRetCode unRegisterClasses() override {
    calls.push_back("unRegisterClasses");
    return AcRx::kRetOK;
  }
  AcRx::AppRetCode registerServices() override {
    calls.push_back("registerServices");
    return AcRx::kRetOK;
  }
  AcRx::AppRetCode unRegisterServices() override {
    calls.push_back("unRegisterServices");
    return AcRx::kRetOK;
  }

 private:
  // Keeps the packet pointer without reading it, so a test can compare addresses and see that the
  // message's own packet arrived.
  AcRx::AppRetCode note(const char* what, void* p) {
    calls.push_back(what);
    lastPacket = p;
    return AcRx::kRetOK;
  }
  int m_moduleAnswer;
};

TEST(VxAppDbx, ConstructorFillsTheTranslationModuleOfTheInstance) {
  CTranslationModule* tm = nullptr;
  RecordingApp app(tm);
  ASSERT_NE(tm, nullptr);
  // Adding the same instance again answers the module already there, which shows that the
  // constructor used the manager's entry for this instance.
  EXPECT_EQ(tm, CTranslationManager::GetInstance().AddModule(AfxGetInstanceHandle()));
  EXPECT_EQ(app.translationModule(), tm);
  EXPECT_EQ(app.appName(), CString(L"TestApp21"));
  EXPECT_TRUE(app.isKindOf(AcRxService::desc()));
}

TEST(VxAppDbx, EntryPointDispatchesEachMessageToItsOperation) {
  CTranslationModule* tm = nullptr;
  RecordingApp app(tm);
  // Only its address matters; the value is never read.
  int packet = 0;
  const struct {
    AcRx::AppMsgCode msg;
    const char* op;
  } cases[] = {
      {AcRx::kLoadDwgMsg, "initDwg"},
      {AcRx::kSaveMsg, "saveDwg"},
      {AcRx::kUnloadDwgMsg, "exitDwg"},
      {AcRx::kInvkSubrMsg, "invokeSubr"},
      {AcRx::kInitDialogMsg, "initDialog"},
      {AcRx::kEndDialogMsg, "endDialog"},
      {AcRx::kDependencyMsg, "dependencyMsg"},
      {AcRx::kNoDependencyMsg, "noDependencyMsg"},
      {AcRx::kOleUnloadAppMsg, "oleUnloadAppMsg"},
      {AcRx::kPreQuitMsg, "preQuitMsg"},
  };
  for (const auto& c : cases) {
    app.calls.clear();
    app.lastPacket = nullptr;
    EXPECT_EQ(app.entryPoint(c.msg, &packet), AcRx::kRetOK) << c.op;
    // The list was cleared just before, so a size of 1 proves that the message reached one
    // operation and no second one.
    ASSERT_EQ(app.calls.size(), 1u) << c.op;
    EXPECT_EQ(app.calls[0], c.op);
    EXPECT_EQ(app.lastPacket, &packet) << c.op;
  }
  app.calls.clear();
  // A message without an operation of its own is answered with kRetOK and reaches none of the
  // hooks.
  EXPECT_EQ(app.entryPoint(AcRx::kCfgMsg, nullptr), AcRx::kRetOK);
  EXPECT_TRUE(app.calls.empty());
}

TEST(VxAppDbx, StartAndEndOfTheApplication) {
  CTranslationModule* tm = nullptr;
  RecordingApp app(tm);
  EXPECT_EQ(app.entryPoint(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
  EXPECT_TRUE(app.isAppStarted());
  // The module hook runs before the classes are registered. registerServices is not part of the
  // start's expected calls.
  EXPECT_EQ(app.calls, (std::vector<std::string>{"initModule", "registerClasses"}));

  // A second start without an end is refused and changes nothing.
  app.calls.clear();
  EXPECT_EQ(app.entryPoint(AcRx::kInitAppMsg, nullptr), AcRx::kRetError);
  EXPECT_TRUE(app.calls.empty());

  EXPECT_EQ(app.entryPoint(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
  EXPECT_FALSE(app.isAppStarted());
  // The end calls both unregister hooks, classes first, although the start registered only
  // classes; unRegisterServices therefore has to cope with services that were never registered.
  EXPECT_EQ(app.calls, (std::vector<std::string>{"unRegisterClasses", "unRegisterServices"}));

  // An end without a start does nothing.
  app.calls.clear();
  EXPECT_EQ(app.entryPoint(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
  EXPECT_TRUE(app.calls.empty());
}

TEST(VxAppDbx, FailingModuleHookFailsTheStart) {
  CTranslationModule* tm = nullptr;
  RecordingApp app(tm, 1);
  EXPECT_EQ(app.entryPoint(AcRx::kInitAppMsg, nullptr), AcRx::kRetError);
  EXPECT_FALSE(app.isAppStarted());
  // The failed start stops after the hook: no classes are registered and the application does not
  // count as started.
  EXPECT_EQ(app.calls, (std::vector<std::string>{"initModule"}));
}

TEST(VxAppDbx, BlockFolderIsTheSupportFolderOfThePlugIn) {
  CTranslationModule* tm = nullptr;
  RecordingApp app(tm);
  // The test program is the module here.
  CString root = vxInstall::GetInstallRoot();
  // The root is expected to end in a separator, as the folder names are simply appended. The
  // module's name comes last here, but before "Resources" in the next folder.
  EXPECT_EQ(app.Get(6), root + L"Support\\base3d_tests\\");
  EXPECT_EQ(app.Get(8), root + L"base3d_tests\\Resources\\");
  EXPECT_EQ(app.Get(4), root);
  // An unknown number gives an empty text rather than the root folder.
  EXPECT_TRUE(app.Get(99).IsEmpty());
}

}  // namespace
