// Three network modules in one process: this program links the drinking-water module (as the
// runner does); the real host loads the heating and the gas module and the CAD bridge by their
// names. Each module answers with its own framework and model: module number, net key, record
// names and component pool; the gas module makes its classes by name in its own library.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "HostBridge/HostBridgeInterface.h"
#include "corebase/Localizer.h"
#include "netframework/NetModule.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "netframework/vxNetObject.h"
#include "potablenet/PotableModule.h"

namespace {

std::string LibraryOf(const void* object) {
  Dl_info info{};
  const void* vtable = *reinterpret_cast<void* const*>(object);
  if (::dladdr(vtable, &info) == 0 || !info.dli_fname) return {};
  const std::string file = info.dli_fname;
  return file.substr(file.find_last_of('/') + 1);
}

class ThreeModules : public ::testing::Test {
 protected:
  void SetUp() override {
    CLocalizer::instance()->SetEditionData(L"VexaroKD", L"21.0.0");
    CLocalizer::instance()->changeRegionTo(L"DEU");
    ASSERT_TRUE(HostBridgeInterface::initHostBridge(true, CString()));
    ASSERT_NE(HostBridgeInterface::setCurDb(L"fixture", true), nullptr);
    for (const wchar_t* module :
         {L"Rodevuze Trinkwasser\\potablenet_100x32.dll", L"Rodevuze Heizung\\heatnet_100x32.dll",
          L"Rodevuze Gas\\gaspipe_100x32.dll", L"Rodevuze Arx\\Rodevuze_2k3x32.dbx"})
      ASSERT_TRUE(HostBridgeInterface::loadCadModule(module)) << HostBridgeInterface::lastError().GetString();
    heat = ::dlopen("libheatnet.so", RTLD_NOW | RTLD_NOLOAD);
    gas = ::dlopen("libgaspipe.so", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(heat, nullptr);
    ASSERT_NE(gas, nullptr);
  }
  void TearDown() override {
    if (heat) ::dlclose(heat);
    if (gas) ::dlclose(gas);
    HostBridgeInterface::deleteDb(L"fixture");
    HostBridgeInterface::uninitHostBridge();
  }
  template <class F>
  static F in(void* library, const char* symbol) {
    void* address = ::dlsym(library, symbol);
    EXPECT_NE(address, nullptr) << symbol;
    return reinterpret_cast<F>(address);
  }

  void* heat = nullptr;
  void* gas = nullptr;
};

}  // namespace

TEST_F(ThreeModules, EachModuleAnswersWithItsOwnIdentityAndPool) {
  using NumberFn = int (*)();
  using KeyFn = CString (*)();
  using NameFn = const CString& (*)(Vexaro::FilerType);
  using StateFn = NetModuleState& (*)();
  EXPECT_EQ(GetNetModuleNumber(), 2);
  EXPECT_EQ(in<NumberFn>(heat, "_Z18GetNetModuleNumberv")(), 1);
  EXPECT_EQ(in<NumberFn>(gas, "_Z18GetNetModuleNumberv")(), 5);
  EXPECT_EQ(GetNetKey(), L"PW");
  EXPECT_EQ(in<KeyFn>(heat, "_Z9GetNetKeyv")(), L"HT");
  EXPECT_EQ(in<KeyFn>(gas, "_Z9GetNetKeyv")(), L"GAS");
  EXPECT_EQ(GetXDataAppName(Vexaro::ftBauteil), L"VX_TW_BT");
  EXPECT_EQ(in<NameFn>(heat, "_Z15GetXDataAppNameN6Vexaro9FilerTypeE")(Vexaro::ftBauteil), L"VX_HZ_BT");
  EXPECT_EQ(in<NameFn>(gas, "_Z15GetXDataAppNameN6Vexaro9FilerTypeE")(Vexaro::ftBauteil), L"VX_GAS_BT");
  NetModuleState& heatState = in<StateFn>(heat, "_Z17GetNetModuleStatev")();
  NetModuleState& gasState = in<StateFn>(gas, "_Z17GetNetModuleStatev")();
  EXPECT_NE(&gasState, &heatState);
  EXPECT_NE(&gasState, &GetNetModuleState());

  // Each module keeps its own pool.
  RenewModuleComponentPool();
  vxNetBauteilPool* waterPool = ModuleComponentPool();
  vxNetBauteilPool* heatPool = in<vxNetBauteilPool*& (*)()>(heat, "_Z19ModuleComponentPoolv")();
  vxNetBauteilPool* gasPool = in<vxNetBauteilPool*& (*)()>(gas, "_Z19ModuleComponentPoolv")();
  ASSERT_NE(gasPool, nullptr);
  EXPECT_NE(gasPool, heatPool);
  EXPECT_NE(gasPool, waterPool);

  // The gas registry makes a pipe of the gas library by its class name.
  using RegistryFn = void* (*)();
  using CreateFn = CObject* (*)(void*, const CString&);
  void* registry = in<RegistryFn>(gas, "_Z19GetNetClassRegistryv")();
  CObject* pipe = in<CreateFn>(gas, "_ZNK18vxNetClassRegistry12createObjectERK7CString")(registry, L"vxNetRohr");
  ASSERT_NE(pipe, nullptr);
  EXPECT_EQ(LibraryOf(pipe), "libgaspipe.so");
  EXPECT_EQ(std::string(pipe->GetRuntimeClass()->m_lpszClassName), "vxNetRohr");
  ASSERT_TRUE(
      in<bool (*)(vxNetBauteilPool*, void*)>(gas, "_ZN16vxNetBauteilPool10addBauteilEP12vxNetBauteil")(gasPool, pipe));
  EXPECT_EQ(waterPool->getCount(), 0);
  in<void (*)()>(gas, "_Z24RenewModuleComponentPoolv")();  // deletes the pipe in its own module
}
