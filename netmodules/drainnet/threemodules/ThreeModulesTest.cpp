// Three network modules in one process: this program links the drinking-water module (as the
// runner does), the real host loads it, the heating and the drainage module and the CAD bridge by
// their names. Each module answers with its own framework and model: module number, net key,
// record names, factory classes and component pool. The two loaded modules are reached only
// through their libraries' own symbols.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "HostBridge/HostBridgeInterface.h"
#include "afx/path.h"
#include "corebase/Localizer.h"
#include "netcommon/MediumGroups.h"
#include "netframework/NetModule.h"
#include "netframework/model/BauteilFactory.h"
#include "netframework/model/Nutzungseinheit.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "netframework/vxNetObject.h"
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
  if (!component) return {};
  const void* vtable = *reinterpret_cast<void* const*>(component);
  if (::dladdr(vtable, &info) == 0) return {};
  const std::string file = info.dli_fname ? info.dli_fname : "";
  return {file.substr(file.find_last_of('/') + 1), info.dli_sname ? info.dli_sname : ""};
}

using NumberFn = int (*)();
using KeyFn = CString (*)();
using AppNameFn = const CString& (*)(Vexaro::FilerType);
using StateFn = NetModuleState& (*)();
using MapFn = vxBauteilFactoryMap& (*)();
using CreateFn = vxNetBauteil* (*)(vxBauteilFactoryMap&, int16_t, const CString&);
using PoolFn = vxNetBauteilPool*& (*)();
using StartFn = int (*)(const wchar_t*);

constexpr const char* kCreate =
    "_Z19CreateBauteilByTypeRSt3mapIsPFP12vxNetBauteilRK7CStringESt4lessIsESaISt4pairIKsS6_EEEsS4_";

class ThreeModules : public ::testing::Test {
 protected:
  void SetUp() override {
    CLocalizer::instance()->SetEditionData(L"VexaroKD", L"21.0.0");
    CLocalizer::instance()->changeRegionTo(L"DEU");
    ASSERT_TRUE(HostBridgeInterface::initHostBridge(true, CString()));
    ASSERT_NE(HostBridgeInterface::setCurDb(L"fixture", true), nullptr);
    for (const wchar_t* module :
         {L"Rodevuze Trinkwasser\\potablenet_100x32.dll", L"Rodevuze Heizung\\heatnet_100x32.dll",
          L"Rodevuze Abwasser\\drainnet_100x32.dll", L"Rodevuze Arx\\Rodevuze_2k3x32.dbx"})
      ASSERT_TRUE(HostBridgeInterface::loadCadModule(module)) << HostBridgeInterface::lastError().GetString();
    heat = ::dlopen("libheatnet.so", RTLD_NOW | RTLD_NOLOAD);
    drain = ::dlopen("libdrainnet.so", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(heat, nullptr) << "the host did not load the heating module";
    ASSERT_NE(drain, nullptr) << "the host did not load the drainage module";
  }

  void TearDown() override {
    if (heat) ::dlclose(heat);
    if (drain) ::dlclose(drain);
    HostBridgeInterface::deleteDb(L"fixture");
    HostBridgeInterface::uninitHostBridge();
  }

  template <class F>
  static F symbol(void* library, const char* name) {
    void* address = ::dlsym(library, name);
    EXPECT_NE(address, nullptr) << name;
    return reinterpret_cast<F>(address);
  }

  void* heat = nullptr;
  void* drain = nullptr;
};

}  // namespace

TEST_F(ThreeModules, EachModuleAnswersItsOwnNumberKeyAndRecords) {
  struct Expected {
    void* library;  // null: the linked drinking-water module
    int number;
    const wchar_t* key;
    const wchar_t* componentRecord;
  };
  const Expected modules[] = {
      {nullptr, 2, L"PW", L"VX_TW_BT"}, {heat, 1, L"HT", L"VX_HZ_BT"}, {drain, 3, L"WW", L"VX_AW_BT"}};
  for (const Expected& m : modules) {
    const auto number = m.library ? symbol<NumberFn>(m.library, "_Z18GetNetModuleNumberv") : &GetNetModuleNumber;
    const auto key = m.library ? symbol<KeyFn>(m.library, "_Z9GetNetKeyv") : &GetNetKey;
    const auto appName =
        m.library ? symbol<AppNameFn>(m.library, "_Z15GetXDataAppNameN6Vexaro9FilerTypeE") : &GetXDataAppName;
    EXPECT_EQ(number(), m.number);
    EXPECT_EQ(key(), m.key);
    EXPECT_EQ(appName(Vexaro::ftBauteil), m.componentRecord);
  }
  const auto drainState = symbol<StateFn>(drain, "_Z17GetNetModuleStatev");
  const auto heatState = symbol<StateFn>(heat, "_Z17GetNetModuleStatev");
  EXPECT_NE(&drainState(), &GetNetModuleState());
  EXPECT_NE(&drainState(), &heatState());
  EXPECT_EQ(symbol<AppNameFn>(drain, "_Z15GetXDataAppNameN6Vexaro9FilerTypeE")(Vexaro::ftMaterial), L"VX_AW_MAT");
  EXPECT_EQ(symbol<KeyFn>(drain, "_Z22GetLastTecTypeVariablev")(), L"VX_LAST_TECTYPE_WW");
  // The bridge bound the drainage module: its medium group is registered.
  CStringArray groups;
  CMediumGroups::GetInstance().GetGroups(groups);
  bool drainageGroup = false;
  for (INT_PTR i = 0; i < groups.GetSize(); ++i) drainageGroup = drainageGroup || groups[i] == L"MG_AW";
  EXPECT_TRUE(drainageGroup);
  // The calculation word is known (without a network its dialog does not open); a word of another
  // module is not.
  EXPECT_EQ(symbol<StartFn>(drain, "startCommand")(L"12056BERECHNUNG"), 1);
  EXPECT_EQ(symbol<StartFn>(drain, "startCommand")(L"HEIZBERECHNUNG"), 0);
}

TEST_F(ThreeModules, EachFactoryMakesItsOwnClassesIntoItsOwnPool) {
  vxBauteilFactoryMap& drainMap = symbol<MapFn>(drain, "_Z20GetBauteilFactoryMapv")();
  vxBauteilFactoryMap& heatMap = symbol<MapFn>(heat, "_Z20GetBauteilFactoryMapv")();
  EXPECT_NE(&drainMap, &GetBauteilFactoryMap());
  EXPECT_NE(&drainMap, &heatMap);
  const auto create = symbol<CreateFn>(drain, kCreate);
  // A drainage elbow (306) and drain (305); the other modules make nothing of these codes.
  vxNetBauteil* elbow = create(drainMap, 306, CString());
  ASSERT_NE(elbow, nullptr);
  const MadeIn made = Describe(elbow);
  EXPECT_EQ(made.library, "libdrainnet.so");
  EXPECT_NE(made.vtable.find("Bogen"), std::string::npos) << made.vtable;
  EXPECT_EQ(CreateBauteilByType(GetBauteilFactoryMap(), 306, CString()), nullptr);
  EXPECT_EQ(symbol<CreateFn>(heat, kCreate)(heatMap, 306, CString()), nullptr);
  EXPECT_EQ(create(drainMap, 209, CString()), nullptr);  // a heating radiator
  EXPECT_EQ(create(drainMap, 313, CString()), nullptr);  // no code 313

  // A drawing switch of the started module leaves no pool until the next capture: a new one.
  symbol<void (*)()>(drain, "_Z24RenewModuleComponentPoolv")();
  vxNetBauteilPool* drainPool = symbol<PoolFn>(drain, "_Z19ModuleComponentPoolv")();
  vxNetBauteilPool* heatPool = symbol<PoolFn>(heat, "_Z19ModuleComponentPoolv")();
  RenewModuleComponentPool();
  ASSERT_NE(drainPool, nullptr);
  EXPECT_NE(drainPool, heatPool);
  EXPECT_NE(drainPool, ModuleComponentPool());
  ASSERT_TRUE(symbol<bool (*)(vxNetBauteilPool*, vxNetBauteil*)>(
      drain, "_ZN16vxNetBauteilPool10addBauteilEP12vxNetBauteil")(drainPool, elbow));
  EXPECT_EQ(symbol<vxNetBauteil* (*)(vxNetBauteilPool*)>(drain, "_ZN16vxNetBauteilPool12firstBauteilEv")(drainPool),
            elbow);
  EXPECT_EQ(ModuleComponentPool()->firstBauteil(), nullptr);
  symbol<void (*)()>(drain, "_Z24RenewModuleComponentPoolv")();  // deletes the elbow in its own module
}

// A drawing with the drinking-water and the drainage module: the units the drinking-water module
// stores are, after the drawing was saved and opened again, the list the drainage module reads with
// its own code, and a unit the drainage module adds reaches the drinking-water module; ezdxf finds
// one variable.
TEST_F(ThreeModules, OneUsageUnitListForBothNetworks) {
  using SettingsFn = UsageUnitModuleSettings (*)();
  using ListFn = bool (*)(CNutzungseinheitListe*);
  using SaveFn = bool (*)(const CNutzungseinheitListe*);
  using AddFn = vxNetNutzungseinheit* (*)(CNutzungseinheitListe*, const CString&, int16_t);
  ASSERT_EQ(symbol<StartFn>(drain, "startCommand")(L"12056HILFE"), 1);
  const UsageUnitModuleSettings drainage = symbol<SettingsFn>(drain, "_Z26GetUsageUnitModuleSettingsv")();
  ASSERT_NE(drainage.units, nullptr);
  const auto drainLoad = symbol<ListFn>(drain, "_ZN21CNutzungseinheitListe15loadFromDrawingEv");
  const auto drainClear = symbol<void (*)(CNutzungseinheitListe*)>(drain, "_ZN21CNutzungseinheitListe5clearEv");

  CNutzungseinheitListe drinking;
  drinking.addUnit(L"Wohnung 1", 3)->ids.Add(L"1A");
  ASSERT_TRUE(drinking.saveToDrawing());
  const std::string file = ::testing::TempDir() + "threemodules_units_" + std::to_string(::getpid()) + ".dxf";
  ASSERT_TRUE(HostBridgeInterface::saveDbToDwg(L"fixture", AfxWindowsPath(file)));
  ASSERT_TRUE(HostBridgeInterface::deleteDb(L"fixture"));
  ASSERT_TRUE(HostBridgeInterface::openDwg(L"fixture", AfxWindowsPath(file)));

  ASSERT_TRUE(drainLoad(drainage.units));
  ASSERT_EQ(drainage.units->GetSize(), 1);
  EXPECT_EQ((*drainage.units)[0]->name, L"Wohnung 1");
  EXPECT_EQ((*drainage.units)[0]->nutzerAnzahl, 3);
  symbol<AddFn>(drain, "_ZN21CNutzungseinheitListe7addUnitERK7CStrings")(drainage.units, L"Bad", 1)->ids.Add(L"2B");
  ASSERT_TRUE(symbol<SaveFn>(drain, "_ZNK21CNutzungseinheitListe13saveToDrawingEv")(drainage.units));
  drainClear(drainage.units);
  ASSERT_TRUE(drinking.loadFromDrawing());
  ASSERT_EQ(drinking.GetSize(), 2);
  EXPECT_EQ(drinking[1]->name, L"Bad");
  EXPECT_EQ(drinking.findByBauteil(L"2B"), 1);

  ASSERT_TRUE(HostBridgeInterface::saveDbToDwg(L"fixture", AfxWindowsPath(file)));
  std::string keys;
  const std::string command =
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "v = ezdxf.readfile(sys.argv[1]).rootdict['Vexaro']\n"
      "print([k for k, _ in v.items() if 'NUTZEINH' in k])\n\" " +
      file + " 2>&1";
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) keys.append(buffer, n);
    ::pclose(pipe);
  }
  std::remove(file.c_str());
  EXPECT_EQ(keys, "['TW_NUTZEINH']\n");
}
