// A test installation root with three station catalogues (logic versions 1,
// 2 and 4), a catalogue of another kind and one whose database is missing,
// found by the catalogue manager; the material database reads their copies.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestEnv.h"
#include "VexaroPlanungUI/stations/Catalog.h"
#include "coreext/CatalogManager.h"
#include "corebase/InstallRoot.h"
#include "matdb/matdb.h"

// Gives each test its own temporary installation, so nothing is shared between tests on disk.
// SetUp first puts the databases and catalogue descriptions in place, then points the install
// root, the catalogue manager and the material database at them; TearDown lets go of these before
// it deletes the folder. Tests then call Load to get a catalogue and Child to walk down its
// selection tree.
class StationCatalogFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartPlanungLibrary(); }
  void SetUp() override {
    namespace fs = std::filesystem;
    // mkdtemp writes the final name into this buffer, so it has to be a writable array.
    char tmpl[] = "/tmp/wostcatXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    fs::create_directories(root / "Catalogs");
    fs::create_directories(root / "mmd");
    fs::create_directories(root / "user");
    for (const char* name : {"WOSTV1", "WOSTV2", "WOSTV4"})
      fs::copy_file(fs::path(WOST_CATALOG_DIR) / (std::string(name) + ".mmd"),
                    root / "mmd" / (std::string(name) + ".mmd"));
    // Folder names and Order rise together and put version 2 before version 1, which is the
    // sequence the list test expects.
    Catalog(
        "a_v2",
        "ID = \"WOSTV2\"; DisplayName = \"Stationen Zwei\"; Order = \"1\"; Kinds = \"RS_HZ\"; MMD_RS_HZ = \"WOSTV2\";");
    Catalog("b_v1", "ID = \"WOSTV1\"; Order = \"2\"; Kinds = \"RS_HZ\"; MMD_RS_HZ = \"WOSTV1\";");
    Catalog("c_none", "ID = \"NODB\"; Order = \"3\"; Kinds = \"RS_HZ\"; MMD_RS_HZ = \"WOSTMISSING\";");
    Catalog(
        "d_v4",
        "ID = \"WOSTV4\"; DisplayName = \"Neuere Daten\"; Order = \"4\"; Kinds = \"RS_HZ\"; MMD_RS_HZ = \"WOSTV4\";");
    Catalog("e_tw", "ID = \"TWONLY\"; Kinds = \"TEC_TW\";");
    vxInstall::SetInstallRoot(CString((root.string() + "/").c_str()));
    // Releasing first makes getInstance start afresh, so no state from an earlier root is carried
    // into this one.
    vxCatalogManager::release();
    CStringArray none;
    vxCatalogManager::getInstance()->init(L"Desktop.info", L"", none);
    ASSERT_EQ(MATDB_OK, matdbSetFolders(CString((root / "mmd").c_str()), CString((root / "user").c_str())));
  }
  void TearDown() override {
    matdbRelease();
    vxCatalogManager::release();
    vxInstall::SetInstallRoot(L"");
    std::filesystem::remove_all(root);
  }
  void Catalog(const std::string& folder, const std::string& body) {
    std::filesystem::create_directories(root / "Catalogs" / folder);
    std::ofstream(root / "Catalogs" / folder / "Catalog.info") << "Catalog {\n" << body << "\n}\n";
  }
  // The loaded catalogue of that key from the full list.
  WoSt::tCatalog* Load(const wchar_t* key) {
    // The returned pointer belongs to an entry of this list, so a further Load ends its use.
    list.RemoveAll();
    WoSt::LoadCatalogList(nullptr, list);
    for (auto& c : list)
      if (c->mmdKey == key) return WoSt::LoadCatalog(*c) ? c.get() : nullptr;
    return nullptr;
  }
  // Each number picks a child one level further down, counted from 0: {0, 1} is the second child
  // of the first child. An empty path gives the node itself, an index past the end null.
  static const WoSt::tSelLevel* Child(const WoSt::tSelLevel& n, std::initializer_list<int> path) {
    const WoSt::tSelLevel* p = &n;
    for (int i : path) {
      if (i >= static_cast<int>(p->children.GetSize())) return nullptr;
      p = p->children[i].get();
    }
    return p;
  }

  std::filesystem::path root;
  WoSt::CatalogList list;
};
