// Material-database catalogues for the sizing tests: small catalogues written
// as text in the test and built by the catalogue generator, a fresh
// installation root with their catalogue information, and the module's
// settings and pipe tables, all per test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <afx/ui/driver.h>
#include <corebase/InstallRoot.h>
#include <coreext/CatalogManager.h>
#include <matdb/matdb.h>
#include <PipeTab/DimTab.h>

#include "netframework/vxNetTecManager.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/PotableModule.h"

class SizingCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_root = fs::temp_directory_path() /
             ("potablenet_sizing_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    fs::remove_all(m_root);
    for (const char* folder : {"cat", "user", "root/Catalogs"}) fs::create_directories(m_root / folder);
    vxInstall::SetInstallRoot(CString((m_root / "root").string().c_str()) + L"/");
    vxCatalogManager::release();
    m_driverScope = std::make_unique<CUserInteractionDriverScope>(driver);
    ReleaseModuleData();
    GetModuleProfile() = ModuleProfile();
    ASSERT_TRUE(CreateModuleObjects());
    SetPipeTableBuffer(new DimTabBufferClass);
  }

  void TearDown() override {
    ReleaseModuleData();
    SetTecManager(nullptr);  // made in this test's installation root
    GetModuleProfile() = ModuleProfile();
    matdbRelease();
#ifdef MATDB_BUILT_DIR
    // Back to the built catalogues the other tests of the process read.
    matdbSetFolders(CString(MATDB_BUILT_DIR), CString(MATDB_BUILT_DIR));
#endif
    vxCatalogManager::release();
    vxInstall::SetInstallRoot(L"");
    m_driverScope.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
  }

  // Builds the catalogue <name>.mmd from its text; USER goes to the user
  // folder. Call before openCatalogues.
  void addCatalogue(const std::string& name, const std::string& text) {
    namespace fs = std::filesystem;
    const fs::path source = m_root / (name + ".mmd.txt");
    std::ofstream(source) << text;
    const fs::path target = m_root / (name == "USER" ? "user" : "cat") / (name + ".mmd");
    const fs::path generator = fs::read_symlink("/proc/self/exe").parent_path() / "matdbgen";
    const std::string command = generator.string() + " '" + source.string() + "' '" + target.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << name;
  }

  // A catalogue of drinking-water pipe systems in the installation root,
  // with the material-database key of its data.
  void addPipeCatalogue(const std::string& id, const std::string& mmdKey, int order) {
    namespace fs = std::filesystem;
    const fs::path folder = m_root / "root" / "Catalogs" / id;
    fs::create_directories(folder);
    std::ofstream(folder / "Catalog.info") << "Catalog {\n  ID = \"" << id << "\";\n  Order = \"" << order
                                           << "\";\n  Kinds = \"RS_TW\";\n  MMD_RS_TW = \"" << mmdKey << "\";\n}\n";
  }

  void openCatalogues(const std::string& catalogueFolder = std::string()) {
    const std::string cat = catalogueFolder.empty() ? (m_root / "cat").string() : catalogueFolder;
    ASSERT_EQ(matdbSetFolders(CString(cat.c_str()), CString((m_root / "user").string().c_str())), MATDB_OK);
  }

  // The handle of a table by its path in a catalogue.
  static MATHANDLE node(const CString& catalogue, const CString& path) {
    MATHANDLE handle = 0;
    EXPECT_EQ(matdbFindNode(0, catalogue + L"." + path, handle), MATDB_OK) << path.ToUtf8();
    return handle;
  }

  C1988Config& settings() { return *GetModuleSettings(); }

  CScriptedDriver driver;
  std::filesystem::path m_root;

 private:
  std::unique_ptr<CUserInteractionDriverScope> m_driverScope;
};
