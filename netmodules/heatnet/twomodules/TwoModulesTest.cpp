// Two network modules in one process: this program links the drinking-water module (as the
// runner does), the real host loads it, the heating module and the CAD bridge by their names.
// Each module answers with its own framework and model: module number, net key, factory classes
// and component pool. The heating module is reached only through its library's own symbols.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "HostBridge/HostBridgeInterface.h"
#include "corebase/Localizer.h"
#include "netframework/NetModule.h"
#include "netframework/model/BauteilFactory.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "netmodel/vxNetBauteil.h"
#include "potablenet/PotableModule.h"

namespace {

// The library file and the class (its vtable's symbol) of a component.
struct MadeIn {
  std::string library;
  std::string vtable;
};

MadeIn Describe(const vxNetBauteil* component) {
  Dl_info info{};
  const void* vtable = *reinterpret_cast<void* const*>(component);
  if (!component || ::dladdr(vtable, &info) == 0) return {};
  const std::string file = info.dli_fname ? info.dli_fname : "";
  return {file.substr(file.find_last_of('/') + 1), info.dli_sname ? info.dli_sname : ""};
}

class TwoModules : public ::testing::Test {
 protected:
  void SetUp() override {
    CLocalizer::instance()->SetEditionData(L"VexaroKD", L"21.0.0");
    CLocalizer::instance()->changeRegionTo(L"DEU");
    ASSERT_TRUE(HostBridgeInterface::initHostBridge(true, CString()));
    ASSERT_NE(HostBridgeInterface::setCurDb(L"fixture", true), nullptr);
    for (const wchar_t* module : {L"Rodevuze Trinkwasser\\potablenet_100x32.dll",
                                  L"Rodevuze Heizung\\heatnet_100x32.dll", L"Rodevuze Arx\\Rodevuze_2k3x32.dbx"})
      ASSERT_TRUE(HostBridgeInterface::loadCadModule(module)) << HostBridgeInterface::lastError().GetString();
    heat = ::dlopen("libheatnet.so", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(heat, nullptr) << "the host did not load the heating module";
  }

  void TearDown() override {
    if (heat) ::dlclose(heat);
    HostBridgeInterface::deleteDb(L"fixture");
    HostBridgeInterface::uninitHostBridge();
  }

  template <class F>
  F heating(const char* symbol) {
    void* address = ::dlsym(heat, symbol);
    EXPECT_NE(address, nullptr) << symbol;
    return reinterpret_cast<F>(address);
  }

  void* heat = nullptr;
};

}  // namespace

TEST_F(TwoModules, EachModuleAnswersWithItsOwnFrameworkAndModel) {
  using NumberFn = int (*)();
  using KeyFn = CString (*)();
  using StateFn = NetModuleState& (*)();
  using MapFn = vxBauteilFactoryMap& (*)();
  using CreateFn = vxNetBauteil* (*)(vxBauteilFactoryMap&, int16_t, const CString&);

  EXPECT_EQ(GetNetModuleNumber(), 2);
  EXPECT_EQ(GetNetKey(), L"PW");
  EXPECT_EQ(heating<NumberFn>("_Z18GetNetModuleNumberv")(), 1);
  EXPECT_EQ(heating<KeyFn>("_Z9GetNetKeyv")(), L"HT");
  EXPECT_NE(&heating<StateFn>("_Z17GetNetModuleStatev")(), &GetNetModuleState());
  EXPECT_EQ(GetNetModuleState().identity.xdataCode, L"TW");

  // Each factory map makes its own module's classes; the other module's codes make nothing.
  vxBauteilFactoryMap& heatMap = heating<MapFn>("_Z20GetBauteilFactoryMapv")();
  EXPECT_NE(&heatMap, &GetBauteilFactoryMap());
  const auto create = heating<CreateFn>(
      "_Z19CreateBauteilByTypeRSt3mapIsPFP12vxNetBauteilRK7CStringESt4lessIsESaISt4pairIKsS6_EEEsS4_");
  vxNetBauteil* radiator = create(heatMap, 209, CString());
  vxNetBauteil* consumer = CreateBauteilByType(GetBauteilFactoryMap(), 107, CString());
  ASSERT_NE(radiator, nullptr);
  ASSERT_NE(consumer, nullptr);
  const MadeIn heatClass = Describe(radiator);
  const MadeIn waterClass = Describe(consumer);
  EXPECT_EQ(heatClass.library, "libheatnet.so");
  EXPECT_NE(heatClass.vtable.find("HzHeizkoerper"), std::string::npos) << heatClass.vtable;
  EXPECT_EQ(waterClass.library, "libpotablenet.so");
  EXPECT_NE(waterClass.vtable.find("TwVerbraucher"), std::string::npos) << waterClass.vtable;
  EXPECT_EQ(create(heatMap, 107, CString()), nullptr);
  EXPECT_EQ(CreateBauteilByType(GetBauteilFactoryMap(), 209, CString()), nullptr);

  // Each module keeps its own pool: the radiator joins the heating pool only.
  RenewModuleComponentPool();
  vxNetBauteilPool* waterPool = ModuleComponentPool();
  vxNetBauteilPool* heatPool = heating<vxNetBauteilPool*& (*)()>("_Z19ModuleComponentPoolv")();
  ASSERT_NE(heatPool, nullptr);
  ASSERT_NE(waterPool, nullptr);
  EXPECT_NE(heatPool, waterPool);
  ASSERT_TRUE(heating<bool (*)(vxNetBauteilPool*, vxNetBauteil*)>("_ZN16vxNetBauteilPool10addBauteilEP12vxNetBauteil")(
      heatPool, radiator));
  EXPECT_EQ(heating<vxNetBauteil* (*)(vxNetBauteilPool*)>("_ZN16vxNetBauteilPool12firstBauteilEv")(heatPool), radiator);
  EXPECT_EQ(waterPool->getCount(), 0);
  EXPECT_EQ(waterPool->firstBauteil(), nullptr);
  delete consumer;
  heating<void (*)()>("_Z24RenewModuleComponentPoolv")();  // deletes the radiator in its own module
}
