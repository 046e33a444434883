// Test fixture of the drinking-water module in the real host: the host
// started in process opens a drawing of tests/fixtures (an empty name gives
// a new, empty drawing), loads potablenet by its system name, then the CAD
// bridge, which binds the module, and the test calls the exported
// startCommand as the bridge does. A scripted driver answers the messages.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HostBridge/HostBridgeInterface.h"
#include "afx/library.h"
#include "afx/path.h"
#include "afx/ui/driver.h"
#include "arx/arx.h"
#include "corebase/BetaCode.h"
#include "corebase/InstallRoot.h"
#include "corebase/Localizer.h"
#include "coreext/CatalogManager.h"
#include "namedreg/NamedRegistry.h"
#include "netcommon/CADWrapper.h"
#include "netcommon/CadInterface.h"
#include "netframework/vxNetTecManager.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/PotableModule.h"
#include "vdiparts/ArmaturContainer.h"
#include "ModuleReset.h"

inline constexpr const wchar_t* kPotableModule = L"Rodevuze Trinkwasser\\potablenet_100x32.dll";
inline constexpr const wchar_t* kBridgeModule = L"Rodevuze Arx\\Rodevuze_2k3x32.dbx";
inline constexpr CADWrapper::enModuletype kTW = CADWrapper::MODULE_TRINKWASSER;

class PotableHostFixture : public ::testing::Test {
 protected:
  virtual std::string fixtureDrawing() const { return "house_drinking_water.dxf"; }

  // A new element in model space of the working drawing; its handle.
  static CString appendToModelSpace(AcDbEntity* entity) {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, entity), Acad::eOk);
    entity->close();
    ms->close();
    return CString(id.handle().ascii().c_str());
  }

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_tempDir = std::filesystem::path(::testing::TempDir()) /
                ("potablenet_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    std::filesystem::create_directories(m_tempDir);
    CLocalizer::instance()->SetEditionData(L"VexaroKD", L"21.0.0");
    CLocalizer::instance()->changeRegionTo(L"DEU");
    ResetModuleForTest();
    AfxSetBatchLogSink([this](const CString& line) { log.push_back(line); });
    m_driverScope = std::make_unique<CUserInteractionDriverScope>(driver);
    ASSERT_TRUE(HostBridgeInterface::initHostBridge(true, CString()));
    openFixture(L"fixture", fixtureDrawing());
    ASSERT_TRUE(HostBridgeInterface::loadCadModule(kPotableModule)) << HostBridgeInterface::lastError().GetString();
    ASSERT_TRUE(HostBridgeInterface::loadCadModule(kBridgeModule)) << HostBridgeInterface::lastError().GetString();
    cad = CadInterface::Get();
    ASSERT_NE(cad, nullptr);
    auto module = ::GetModuleHandle(L"potablenet_100x32.dll");
    ASSERT_NE(module, nullptr);
    start = reinterpret_cast<int (*)(const wchar_t*)>(::GetProcAddress(module, "startCommand"));
    ASSERT_NE(start, nullptr);
  }

  void TearDown() override {
    if (m_ownRoot) vxInstall::SetInstallRoot(L"");
    ResetModuleForTest();
    // The drawings go while the plug-ins whose objects they may hold are
    // still loaded (the host would unload the plug-ins first).
    for (const CString& name : m_drawings) HostBridgeInterface::deleteDb(name);
    HostBridgeInterface::uninitHostBridge();
    m_driverScope.reset();
    AfxSetBatchLogSink(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(m_tempDir, ec);
  }

  void openFixture(const wchar_t* name, const std::string& drawing) {
    m_drawings.push_back(name);
    if (drawing.empty()) {
      ASSERT_NE(HostBridgeInterface::setCurDb(name, true), nullptr);
    } else {
      ASSERT_TRUE(HostBridgeInterface::openDwg(name, fixturePath(drawing)))
          << HostBridgeInterface::lastError().GetString();
    }
  }

  static CString fixturePath(const std::string& fileName) {
    return AfxWindowsPath(std::string(VX_FIXTURES_DIR) + "/" + fileName);
  }
  CString tempFile(const std::string& fileName) const { return AfxWindowsPath((m_tempDir / fileName).string()); }
  // A fixture drawing copied into the test's folder, named as fixtureDrawing names one: for tests
  // whose module writes files beside the drawing (the fixtures are shared by parallel runs).
  std::string fixtureCopy(const std::string& drawing) const {
    const std::filesystem::path fixtures(std::string(VX_FIXTURES_DIR));
    const std::filesystem::path copy = m_tempDir / drawing;
    std::error_code ec;
    std::filesystem::copy_file(fixtures / drawing, copy, std::filesystem::copy_options::overwrite_existing, ec);
    return std::filesystem::relative(copy, fixtures).string();
  }
  std::filesystem::path tempDir() const { return m_tempDir; }

  // Saves the working drawing "fixture", deletes it and opens the saved
  // file again as the working drawing.
  bool saveAndReopen(const std::string& fileName = "saved.dwg") {
    CString file = tempFile(fileName);
    if (!HostBridgeInterface::saveDbToDwg(L"fixture", file)) return false;
    if (!HostBridgeInterface::deleteDb(L"fixture")) return false;
    return HostBridgeInterface::openDwg(L"fixture", file);
  }

  // The settings of the module (after its initialisation).
  C1988Config& settings() {
    C1988Config* c = GetModuleSettings();
    if (!c) throw std::runtime_error("the module has no settings");
    return *c;
  }

  // Starts the module once with the help word (no dialog, no message).
  void initialise() { ASSERT_EQ(start(L"1988HILFE"), 1); }

  // A fresh installation root in the temporary folder, a copy of the built data folders (the
  // catalogues and the module's data); TearDown forgets it.
  void useFreshInstallRoot() {
    const std::filesystem::path root = tempDir() / "root";
    std::error_code ec;
    std::filesystem::copy(std::filesystem::path(MATDB_BUILT_DIR).parent_path(), root,
                          std::filesystem::copy_options::recursive, ec);
    ASSERT_FALSE(ec) << ec.message();
    vxInstall::SetInstallRoot(AfxWindowsPath(root.string() + "/"));
    m_ownRoot = true;
  }

  // A layer of the working drawing.
  void addLayer(const wchar_t* name) {
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(HostBridgeInterface::curDb()->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    if (!layers->has(name)) {
      auto* r = new AcDbLayerTableRecord;
      r->setName(name);
      layers->add(r);
      r->close();
    }
    layers->close();
  }

  bool logHas(const wchar_t* part) const {
    for (const CString& line : log)
      if (line.Find(part) >= 0) return true;
    return false;
  }

  int intVar(const wchar_t* name, int missing = -999) {
    int v = missing;
    return cad->getIntVariable(kTW, name, v, 2) ? v : missing;
  }
  CString textVar(const wchar_t* name) {
    CString v = L"<missing>";
    cad->getStringVariable(kTW, name, v, 2);
    return v;
  }

  CADWrapper* cad = nullptr;
  int (*start)(const wchar_t*) = nullptr;
  CScriptedDriver driver;
  std::vector<CString> log;

 private:
  std::filesystem::path m_tempDir;
  std::unique_ptr<CUserInteractionDriverScope> m_driverScope;
  std::vector<CString> m_drawings;
  bool m_ownRoot = false;
};

// The module started on the fixture drawing in a fresh installation root.
class FreshRootFixture : public PotableHostFixture {
 protected:
  void SetUp() override {
    PotableHostFixture::SetUp();
    if (HasFatalFailure()) return;
    useFreshInstallRoot();
    if (HasFatalFailure()) return;
    initialise();
  }
};

#ifdef MATDB_BUILT_DIR
// The module started once, with its installation root a copy in the test's folder: the files the
// module writes (results, reports) never land in the tree.
class CopiedRootFixture : public PotableHostFixture {
 protected:
  void SetUp() override {
    PotableHostFixture::SetUp();
    if (HasFatalFailure()) return;
    m_root = tempDir() / "root";
    std::error_code ec;
    std::filesystem::copy(std::filesystem::path(MATDB_BUILT_DIR).parent_path(), m_root,
                          std::filesystem::copy_options::recursive, ec);
    ASSERT_FALSE(ec) << ec.message();
    vxInstall::SetInstallRoot(AfxWindowsPath(m_root.string() + "/"));
    initialise();
  }
  void TearDown() override {
    vxInstall::SetInstallRoot(L"");
    PotableHostFixture::TearDown();
  }
  const std::filesystem::path& installRoot() const { return m_root; }

 private:
  std::filesystem::path m_root;
};
#endif

class EmptyDrawingFixture : public PotableHostFixture {
 protected:
  std::string fixtureDrawing() const override { return ""; }
};
