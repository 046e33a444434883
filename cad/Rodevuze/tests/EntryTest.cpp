// Start and end of the plug-in, the binding of the network modules and
// their medium groups.
#include <dlfcn.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "../src/NetModules.h"
#include "../src/RodevuzeGlobals.h"
#include "../src/RodevuzeUiApp.h"
#include "afx/library.h"
#include "BridgeFixture.h"
#include "corebase/InstallRoot.h"
#include "corebase/Translation.h"
#include "netcommon/MediumGroups.h"

namespace {

std::vector<std::pair<std::string, int>> g_bindings;

}  // namespace

// Called by the network-module stand-ins from their setCallingModule.
extern "C" __attribute__((visibility("default"))) void RodevuzeTestBindingNote(const char* module, int value) {
  g_bindings.emplace_back(module, value);
}

namespace {

// Network-module stand-ins loaded into the process for one test.
class LoadedNetModules {
 public:
  explicit LoadedNetModules(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      std::string path = std::string(RODEVUZE_TEST_MODULE_DIR) + "/lib";
      path += name;
      path += ".so";
      void* h = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
      EXPECT_NE(h, nullptr) << ::dlerror();
      if (h) m_handles.push_back(h);
    }
  }
  ~LoadedNetModules() {
    for (void* h : m_handles) ::dlclose(h);
  }
  LoadedNetModules(const LoadedNetModules&) = delete;
  LoadedNetModules& operator=(const LoadedNetModules&) = delete;

 private:
  std::vector<void*> m_handles;
};

CStringArray groupKeys() {
  CStringArray keys;
  CMediumGroups::GetInstance().GetGroups(keys);
  return keys;
}

bool hasGroup(const wchar_t* key) {
  CString name;
  return CMediumGroups::GetInstance().GetGroupName(key, name) != 0;
}

void removeAllGroups() {
  CStringArray keys = groupKeys();
  for (int i = 0; i < keys.GetSize(); ++i) CMediumGroups::GetInstance().RemoveGroup(keys[i]);
}

std::vector<std::wstring> mediumsOf(const wchar_t* group, const wchar_t* attribute) {
  const CStringArray* list = nullptr;
  std::vector<std::wstring> out;
  if (!CMediumGroups::GetInstance().GetMediums(group, attribute, list)) return out;
  for (int i = 0; i < list->GetSize(); ++i) out.push_back((*list)[i].str());
  return out;
}

int expectedCallingValue() { return static_cast<int>(reinterpret_cast<std::uintptr_t>(RodevuzeInstance())); }

// The plug-in with the host, as the fixture gives it, but the network
// modules are loaded before the plug-in starts.
class Entry : public BridgeFixture {
 protected:
  void SetUp() override {
    ClearNetModuleEntries();  // as after a fresh library attach
    g_bindings.clear();
    removeAllGroups();
    CadInterface::Set(nullptr);
  }
  void start() { BridgeFixture::SetUp(); }
  void TearDown() override {
    BridgeFixture::TearDown();
    removeAllGroups();
  }
};

TEST_F(Entry, StartHandsTheWrapperToTheModulesAndEndTakesItAway) {
  EXPECT_EQ(CadInterface::Get(), nullptr);
  start();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(cad, getCADInstance());
  EXPECT_EQ(getCADInstance(), getCADInstance());
  EXPECT_EQ(cad->getHostType(), 1);

  ASSERT_NE(RodevuzeInstance(), nullptr);
  EXPECT_EQ(RodevuzeInstance(), ::GetModuleHandle(kRodevuzeModule));
  ASSERT_NE(RodevuzeApp(), nullptr);
  EXPECT_EQ(RodevuzeApp()->instance(), RodevuzeInstance());
  EXPECT_EQ(RodevuzeApp()->appName().str(), L"Rodevuze21");
  EXPECT_STREQ(RodevuzeApp()->isA()->name(), L"RodevuzeUiApp");
  EXPECT_EQ(RodevuzeApp()->isA(), acrxFindClass(L"RodevuzeUiApp"));
  EXPECT_TRUE(RodevuzeApp()->isKindOf(VxAppDbx::desc()));
  EXPECT_EQ(RodevuzeTranslation(), CTranslationManager::GetInstance().AddModule(RodevuzeInstance()));
  EXPECT_NE(GetRodevuzeVars(), nullptr);

  // No network module is loaded: the start succeeds and registers no group.
  EXPECT_EQ(groupKeys().GetSize(), 0);
  EXPECT_TRUE(g_bindings.empty());
  for (int i = 0; i < kNetModuleCount; ++i) EXPECT_EQ(GetNetModuleEntry(i).library, nullptr) << i;

  // The host unloads the plug-in; the library itself stays in the process.
  EXPECT_TRUE(HostBridgeInterface::unloadCadModule(kRodevuzeModule));
  EXPECT_EQ(CadInterface::Get(), nullptr);
  EXPECT_NE(::GetModuleHandle(kRodevuzeModule), nullptr);
  EXPECT_EQ(getCADInstance(), cad);
}

TEST_F(Entry, OnlyTheDrinkingWaterModuleLoaded) {
  LoadedNetModules modules({"potablenet"});
  // Another part of the process registered groups of its own.
  CMediumGroups::GetInstance().AddGroup(L"MG_HE", L"Fremd", L"H");
  CMediumGroups::GetInstance().AddGroup(L"MG_KN", L"Fremd", L"L");
  start();
  ASSERT_FALSE(HasFatalFailure());

  ASSERT_EQ(g_bindings.size(), 1u);
  EXPECT_EQ(g_bindings[0].first, "potablenet");
  EXPECT_EQ(g_bindings[0].second, expectedCallingValue());

  const NetModuleEntry& tw = GetNetModuleEntry(kNetDrinkingWater);
  EXPECT_NE(tw.library, nullptr);
  EXPECT_EQ(tw.moduleNumber, 2);
  ASSERT_NE(tw.startCommand, nullptr);
  EXPECT_EQ(tw.startCommandKind, nullptr);
  EXPECT_EQ(tw.startCommand(L"1988BERECHNUNG"), 1);  // bound with the module's own form
  for (int i : {kNetHeating, kNetDrainage, kNetAirDuct, kNetGas, kNetSprinkler}) {
    EXPECT_EQ(GetNetModuleEntry(i).library, nullptr) << i;
    EXPECT_FALSE(GetNetModuleEntry(i).hasStartCommand()) << i;
  }

  // Exactly "MG_TW" with its five attributes joins the groups.
  EXPECT_EQ(groupKeys().GetSize(), 3);
  CString name, trade;
  ASSERT_TRUE(CMediumGroups::GetInstance().GetGroupName(L"MG_TW", name));
  EXPECT_EQ(name.str(), L"Rodevuze Trinkwasser");
  CMediumGroups::GetInstance().GetTrade(L"MG_TW", trade);
  EXPECT_EQ(trade.str(), L"S");
  CStringArray attributes;
  ASSERT_TRUE(CMediumGroups::GetInstance().GetAttributes(L"MG_TW", attributes));
  EXPECT_EQ(attributes.GetSize(), 5);
  const struct {
    const wchar_t* key;
    const wchar_t* name;
    std::vector<std::wstring> mediums;
  } expected[] = {
      {L"KW", L"Kaltwasser", {L"TWK", L"TWKE", L"TWE", L"TWKR", L"TRW", L"FEL"}},
      {L"WW", L"Warmwasser", {L"TWW"}},
      {L"MW", L"Mischwasser", {L"TWM"}},
      {L"RW", L"Ringleitung", {L"TWR"}},
      {L"ZK", L"Zirkulation", {L"TWZ", L"TWZK"}},
  };
  for (const auto& e : expected) {
    CString attributeName;
    EXPECT_TRUE(CMediumGroups::GetInstance().GetAttributeName(L"MG_TW", e.key, attributeName)) << e.key;
    EXPECT_EQ(attributeName.str(), e.name);
    EXPECT_EQ(mediumsOf(L"MG_TW", e.key), e.mediums) << e.key;
  }

  // At the end every group key is removed but "MG_KN": its module was not found.
  EXPECT_TRUE(HostBridgeInterface::unloadCadModule(kRodevuzeModule));
  EXPECT_FALSE(hasGroup(L"MG_TW"));
  EXPECT_FALSE(hasGroup(L"MG_HE"));
  EXPECT_TRUE(hasGroup(L"MG_KN"));
}

TEST_F(Entry, EveryModuleLoadedIsBoundInOrderWithItsOwnForm) {
  LoadedNetModules modules({"gaspipe", "firenet", "ductnet", "drainnet", "potablenet", "heatnet"});
  start();
  ASSERT_FALSE(HasFatalFailure());

  // The air-duct module lacks setCallingModule: skipped, but its library is kept.
  std::vector<std::string> order;
  for (const auto& b : g_bindings) {
    order.push_back(b.first);
    EXPECT_EQ(b.second, expectedCallingValue()) << b.first;
  }
  EXPECT_EQ(order, (std::vector<std::string>{"heatnet", "potablenet", "drainnet", "gaspipe", "firenet"}));

  const NetModuleEntry& he = GetNetModuleEntry(kNetHeating);
  EXPECT_EQ(he.moduleNumber, 1);
  ASSERT_NE(he.startCommandKind, nullptr);
  EXPECT_EQ(he.startCommand, nullptr);
  EXPECT_EQ(he.startCommandKind(L"HEIZBERECHNUNG", L"c"), 2);
  EXPECT_EQ(he.startCommandKind(L"HEIZBERECHNUNG", nullptr), 1);

  const NetModuleEntry& kn = GetNetModuleEntry(kNetAirDuct);
  EXPECT_NE(kn.library, nullptr);
  EXPECT_EQ(kn.moduleNumber, 0);
  EXPECT_FALSE(kn.hasStartCommand());

  // The sprinkler module lacks startCommand: bound all the same.
  const NetModuleEntry& spr = GetNetModuleEntry(kNetSprinkler);
  EXPECT_EQ(spr.moduleNumber, 8);
  EXPECT_FALSE(spr.hasStartCommand());
  EXPECT_EQ(GetNetModuleEntry(kNetGas).moduleNumber, 5);
  EXPECT_EQ(GetNetModuleEntry(kNetDrainage).moduleNumber, 3);

  for (const wchar_t* key : {L"MG_HE", L"MG_KA", L"MG_TW", L"MG_AW", L"MG_GAS", L"MG_SPR"})
    EXPECT_TRUE(hasGroup(key)) << CString(key).GetString();
  EXPECT_FALSE(hasGroup(L"MG_KN"));
  EXPECT_EQ(mediumsOf(L"MG_KA", L"VK"), (std::vector<std::wstring>{L"VLK", L"VLHK"}));
  EXPECT_EQ(mediumsOf(L"MG_AW", L"SW"),
            (std::vector<std::wstring>{L"SW", L"SWG", L"RW", L"RWG", L"RWN", L"MAW", L"DRL"}));
  EXPECT_EQ(mediumsOf(L"MG_SPR", L"B"), (std::vector<std::wstring>{L"SPR", L"FEL"}));

  // "MG_KN", registered meanwhile by someone else, goes at the end because
  // the air-duct module was found.
  CMediumGroups::GetInstance().AddGroup(L"MG_KN", L"Fremd", L"L");
  EXPECT_TRUE(HostBridgeInterface::unloadCadModule(kRodevuzeModule));
  EXPECT_EQ(groupKeys().GetSize(), 0);
}

TEST_F(Entry, AnEarlierGroupKeepsItsTextsAndGetsTheMissingAttributes) {
  LoadedNetModules modules({"potablenet"});
  CMediumGroups& groups = CMediumGroups::GetInstance();
  groups.AddGroup(L"MG_TW", L"Eigene Gruppe", L"X");
  groups.AddAttribute(L"MG_TW", L"KW", L"Kalt", L"K1");
  start();
  ASSERT_FALSE(HasFatalFailure());
  CString name, trade;
  groups.GetGroupName(L"MG_TW", name);
  groups.GetTrade(L"MG_TW", trade);
  EXPECT_EQ(name.str(), L"Eigene Gruppe");
  EXPECT_EQ(trade.str(), L"X");
  EXPECT_EQ(mediumsOf(L"MG_TW", L"KW"), (std::vector<std::wstring>{L"K1"}));
  EXPECT_EQ(mediumsOf(L"MG_TW", L"ZK"), (std::vector<std::wstring>{L"TWZ", L"TWZK"}));
  CStringArray attributes;
  ASSERT_TRUE(groups.GetAttributes(L"MG_TW", attributes));
  EXPECT_EQ(attributes.GetSize(), 5);
}

TEST_F(Entry, FailingBaseStartRegistersNothingAndKeepsTheRegistry) {
  LoadedNetModules modules({"potablenet"});
  start();
  ASSERT_FALSE(HasFatalFailure());
  // Someone else holds the registry; the groups are gone.
  int other = 0;
  CADWrapper* foreign = reinterpret_cast<CADWrapper*>(&other);
  CadInterface::Set(foreign);
  removeAllGroups();
  g_bindings.clear();
  // A second start without an end is refused by the base.
  EXPECT_EQ(HostBridgeInterface::sendAppMessage(AcRx::kInitAppMsg, nullptr), AcRx::kRetError);
  EXPECT_EQ(CadInterface::Get(), foreign);
  EXPECT_EQ(groupKeys().GetSize(), 0);
  EXPECT_TRUE(g_bindings.empty());
  CadInterface::Set(nullptr);
}

TEST_F(Entry, GroupTextsAreStoredTranslated) {
  namespace fs = std::filesystem;
  fs::path root = fs::path(::testing::TempDir()) / ("rodevuze_tr_" + std::to_string(::getpid()));
  fs::create_directories(root / "Translation" / "EN");
  {
    std::ofstream f(root / "Translation" / "EN" / "rodevuze.txt");
    f << "Rodevuze Trinkwasser\tPotable water network\nKaltwasser\tCold water\n";
  }
  vxInstall::SetInstallRoot(AfxWindowsPath(root.string() + "/"));
  CTranslationManager::GetInstance().ReloadTranslations();
  CTranslationManager::GetInstance().SetLanguage(L"EN");
  LoadedNetModules modules({"potablenet"});
  start();
  CTranslationManager::GetInstance().ResetLanguage();
  vxInstall::SetInstallRoot(L"");
  CTranslationManager::GetInstance().ReloadTranslations();
  fs::remove_all(root);
  ASSERT_FALSE(HasFatalFailure());

  CString name, attribute;
  CMediumGroups::GetInstance().GetGroupName(L"MG_TW", name);
  CMediumGroups::GetInstance().GetAttributeName(L"MG_TW", L"KW", attribute);
  EXPECT_EQ(name.str(), L"Potable water network");
  EXPECT_EQ(attribute.str(), L"Cold water");
}

TEST(ModuleFileName, FromTheNameAndTheHostRelease) {
  const struct {
    const wchar_t* name;
    int release;
    const wchar_t* file;
  } cases[] = {
      {L"potablenet", 19, L"potablenet_100x32.dll"},
      {L"netz.dll", 19, L"netz_100x32.dll"},
      {L"netz.DLL", 19, L"netz.DLL"},       // compared exactly
      {L"a.b.dll", 19, L"a_100x32.b.dll"},  // split at the first "."
      {L"pipe3dui.arx", 19, L"pipe3dui_2k3x32.arx"},
      {L"pipe3dui.arx", 17, L"pipe3dui_2k7x32.arx"},
      {L"pipe3dui.arx", 18, L"pipe3dui_2k0x32.arx"},
      {L"pipe3dui.arx", 20, L"pipe3dui_2k5x32.arx"},
      {L"pipe3dui.arx", 21, L"pipe3dui_2k7x32.arx"},
      {L"pipe3dui.arx", 22, L"pipe3dui_2k8x32.arx"},
      {L"pipe3dui.arx", 23, L"pipe3dui_2k9x32.arx"},
      {L"pipe3dui.arx", 24, L"pipe3dui_2k21x32.arx"},
      {L"pipe3dui.arx", 25, L"pipe3dui_2k0x32.arx"},
      {L"duct3dui.dbx", 19, L"duct3dui.dbx"},
  };
  for (const auto& c : cases) {
    acrxSetHostReleaseMajor(c.release);
    EXPECT_EQ(MakeModuleFileName(c.name).str(), c.file) << CString(c.name).GetString() << " " << c.release;
  }
  acrxSetHostReleaseMajor(19);
}

}  // namespace
