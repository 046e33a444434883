// Test fixture of the insulation catalogue and the pipe-material entries in
// the real host: the host started in process on the fixture house with the
// CAD bridge loaded (drawing variables go through its wrapper), this program
// playing the drinking-water module (number 2, key "PW"), a catalogue folder
// of its own (the shipped catalogues and the test catalogues), the
// catalogue manager over the installation's catalogues plus the test ones,
// and a scripted user.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "HostBridge/HostBridgeInterface.h"
#include "afx/path.h"
#include "afx/registry.h"
#include "afx/ui/driver.h"
#include "coreext/CatalogManager.h"
#include "matdb/matdb.h"
#include "netcommon/CADWrapper.h"
#include "netcommon/CadInterface.h"
#include "netframework/IsoCatalog.h"
#include "netframework/MaterialEintrag.h"
#include "netframework/NetModule.h"

class IsoHostFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_root = fs::path(::testing::TempDir()) /
             ("netframework_iso_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    fs::remove_all(m_root);
    fs::create_directories(m_root / "cat");
    fs::create_directories(m_root / "user");
    // A registry of the test's own: tests running side by side write the same keys.
    if (const char* old = std::getenv("VX_REGISTRY_FILE")) m_oldRegistry = old, m_hadRegistry = true;
    ::setenv("VX_REGISTRY_FILE", (m_root / "registry.vxreg").c_str(), 1);
    AfxRegistryReset();
    for (const char* name : {"NESY.mmd", "KALMIRO.mmd"})
      fs::copy_file(fs::path(MATDB_BUILT_DIR) / name, m_root / "cat" / name);
    fs::copy_file(fs::path(MATDB_BUILT_DIR) / "USER.mmd", m_root / "user" / "USER.mmd");
    for (const char* name : {"ISOFIX", "ISOEMPTY"}) {
      fs::copy_file(fs::path(ISO_FIXTURE_DIR) / (std::string(name) + ".mmd"),
                    m_root / "cat" / (std::string(name) + ".mmd"));
      fs::create_directories(m_root / "infos" / name);
      std::ofstream(m_root / "infos" / name / "Catalog.info")
          << "Catalog {\n ID = \"" << name << "\"; Order = \"50\"; Kinds = \"RS_ISO\"; MMD_RS_ISO = \"" << name
          << "\";\n}\n";
    }
    ASSERT_EQ(matdbSetFolders(CString((m_root / "cat").c_str()), CString((m_root / "user").c_str())), MATDB_OK);
    vxCatalogManager::release();
    CStringArray extra;
    extra.Add(AfxWindowsPath((m_root / "infos").string()) + L"\\");
    vxCatalogManager::getInstance()->init(L"Catalog.info", L"DEU", extra);

    NetModuleIdentity identity;
    identity.moduleNumber = 2;
    identity.netKey = L"PW";
    identity.xdataCode = L"TW";
    identity.title = L"Trinkwasser";
    SetNetModuleIdentity(identity);
    m_driverScope = std::make_unique<CUserInteractionDriverScope>(driver);
    ASSERT_TRUE(HostBridgeInterface::initHostBridge(true, CString()));
    ASSERT_TRUE(HostBridgeInterface::openDwg(L"fixture", fixturePath("house_drinking_water.dxf")))
        << HostBridgeInterface::lastError().GetString();
    ASSERT_TRUE(HostBridgeInterface::loadCadModule(L"Rodevuze Arx\\Rodevuze_2k3x32.dbx"))
        << HostBridgeInterface::lastError().GetString();
    cad = CadInterface::Get();
    ASSERT_NE(cad, nullptr);
    GetMaterialEintragsManager().deleteAll();
    GetMaterialEintragsManager().setTradeCode(3);
    GetMaterialEintragsManager().setPipeSystems(nullptr, CString(), CString());
  }

  void TearDown() override {
    GetMaterialEintragsManager().deleteAll();
    ReleaseIsoManager();
    HostBridgeInterface::deleteDb(L"fixture");
    HostBridgeInterface::uninitHostBridge();
    m_driverScope.reset();
    matdbRelease();
    vxCatalogManager::release();
    if (m_hadRegistry)
      ::setenv("VX_REGISTRY_FILE", m_oldRegistry.c_str(), 1);
    else
      ::unsetenv("VX_REGISTRY_FILE");
    AfxRegistryReset();
    namespace fs = std::filesystem;
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(m_root, ec)) ::chmod(e.path().c_str(), 0755);
    fs::remove_all(m_root, ec);
  }

  static CString fixturePath(const std::string& fileName) {
    std::string path = VX_FIXTURES_DIR;  // appended in place: gcc 12 warns falsely on "+" here (-Warray-bounds)
    path += '/';
    path += fileName;
    return AfxWindowsPath(path);
  }
  CString tempFile(const std::string& fileName) const { return AfxWindowsPath((m_root / fileName).string()); }
  std::string userFile() const { return (m_root / "user" / "USER.mmd").string(); }

  // Saves the working drawing, closes it and opens the saved file again.
  bool saveAndReopen() {
    const CString file = tempFile("saved.dwg");
    return HostBridgeInterface::saveDbToDwg(L"fixture", file) && HostBridgeInterface::deleteDb(L"fixture") &&
           HostBridgeInterface::openDwg(L"fixture", file);
  }

  // Closes the material files and opens them again, as a new session would.
  void reopenMaterialFiles() {
    ASSERT_EQ(matdbRelease(), MATDB_OK);
    ASSERT_EQ(matdbSetFolders(CString((m_root / "cat").c_str()), CString((m_root / "user").c_str())), MATDB_OK);
  }

  // A catalogue folder of the kind "RS_ISO" naming a material file.
  void addCatalogueInfo(const std::string& id, const std::string& file) {
    namespace fs = std::filesystem;
    fs::create_directories(m_root / "infos" / id);
    std::ofstream(m_root / "infos" / id / "Catalog.info")
        << "Catalog {\n ID = \"" << id << "\"; Order = \"60\"; Kinds = \"RS_ISO\"; MMD_RS_ISO = \"" << file
        << "\";\n}\n";
    vxCatalogManager::getInstance()->refresh();
  }
  std::string catalogueFile(const std::string& name) const { return (m_root / "cat" / (name + ".mmd")).string(); }

  CString textVar(const wchar_t* name, int kind = 2) {
    CString v = L"<missing>";
    cad->getStringVariable(CADWrapper::MODULE_TRINKWASSER, name, v, kind);
    return v;
  }

  CADWrapper* cad = nullptr;
  CScriptedDriver driver;

 private:
  std::filesystem::path m_root;
  std::string m_oldRegistry;
  bool m_hadRegistry = false;
  std::unique_ptr<CUserInteractionDriverScope> m_driverScope;
};
