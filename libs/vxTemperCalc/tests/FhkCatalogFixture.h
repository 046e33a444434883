// The test catalogue FHKTEST in a fresh folder per test, installed as a
// catalogue of kind "FLH" for the catalogue manager.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "coreext/CatalogManager.h"
#include "matdb/MatManager.h"
#include "matdb/matdb.h"
#include "vxTemperCalc/vxTemperCalcInterface.h"

// Gives each test its own catalogue on disk: SetUp builds a folder tree, points the material
// database and the catalogue manager at it and leaves the handle of group FHK_NASS in m_group,
// from which Table and SystemTable start. System and Aufbau create objects through the interface
// and record them, so tests use the returned pointers without deleting them. TearDown deletes the
// build-ups before the systems they were made from, then releases manager and database, and
// removes the folder last.
class FhkCatalogTest : public ::testing::Test {
 public:
  void SetUp() override {
    namespace fs = std::filesystem;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_root = fs::temp_directory_path() /
             ("vxtc_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    fs::remove_all(m_root);
    fs::create_directories(m_root / "cat");
    fs::create_directories(m_root / "user");
    fs::create_directories(m_root / "catalogs" / "fhktest");
    fs::copy_file(fs::path(FHK_CATALOG_DIR) / "FHKTEST.mmd", m_root / "cat" / "FHKTEST.mmd");
    std::ofstream(m_root / "catalogs" / "fhktest" / "Catalog.info")
        << "Catalog {\n ID = \"FHKTEST\";\n DisplayName = \"Therma Test\";\n Kinds = \"FLH\";\n MMD = "
           "\"FHKTEST\";\n}\n";
    // A failed ASSERT ends SetUp and gtest skips the test body, but TearDown still runs.
    ASSERT_EQ(matdbSetFolders(CString((m_root / "cat").c_str()), CString((m_root / "user").c_str())), MATDB_OK);
    // The manager is a singleton, so an earlier instance is dropped before init gets this test's
    // folder.
    vxCatalogManager::release();
    CStringArray folders;
    folders.Add(CString(((m_root / "catalogs").string() + "/").c_str()));
    vxCatalogManager::getInstance()->init(L"Desktop.info", L"", folders);
    ASSERT_EQ(matdbSelectCatalog(L"FHKTEST"), MATDB_OK);
    ASSERT_EQ(matdbFindNode(0, L"FBHSystemGruppen.FHK_NASS", m_group), MATDB_OK);
  }

  void TearDown() override {
    for (CFhkSchichtenAufbau*& a : m_aufbauten) vxTemperCalcInterface::sureDel(a);
    for (CFhkSchichtenSystem*& s : m_systems) vxTemperCalcInterface::sureDel(s);
    vxCatalogManager::release();
    matdbRelease();
    // With an error code remove_all reports failure without throwing, so leftover files do not
    // fail the test.
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
  }

  MATHANDLE Table(const wchar_t* path) const {
    MATHANDLE node = 0;
    matdbFindNode(m_group, path, node);
    return node;
  }
  MATHANDLE SystemTable(const wchar_t* name) const { return Table((CString(L"Systemsets.") + name).GetString()); }

  CFhkSchichtenSystem* System(const wchar_t* name, enBauteilTyp bauteil = FHK_BODEN) {
    m_systems.push_back(vxTemperCalcInterface::getFhkSchichtenSystem(bauteil, CMatTable(SystemTable(name))));
    return m_systems.back();
  }
  CFhkSchichtenAufbau* Aufbau(const wchar_t* name, int code, const wchar_t* rohr = L"R16",
                              enBauteilTyp bauteil = FHK_BODEN) {
    // Each call makes a new system, so two build-ups of the same name share nothing.
    CFhkSchichtenSystem* s = System(name, bauteil);
    m_aufbauten.push_back(vxTemperCalcInterface::getFhkSchichtenAufbau(s, rohr, code));
    return m_aufbauten.back();
  }

  std::filesystem::path m_root;
  MATHANDLE m_group = 0;
  std::vector<CFhkSchichtenSystem*> m_systems;
  std::vector<CFhkSchichtenAufbau*> m_aufbauten;
};
