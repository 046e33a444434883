// The connection accessory of a pipe system's "Verbindungszubehoer" table, on a small catalogue in
// a folder of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <matdb/ArtikelSet.h>
#include <matdb/MatManager.h>
#include <matdb/matdb.h>

#include "heatnet/HzClassification.h"

namespace {

// Runs each test against a material store that starts on two empty folders, so the only rows found
// are those the test writes. The store's folders and selected catalogue outlive a test object,
// which is why TearDown has to point them back before the temporary tree goes.
class HzConnectionAccessory : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    m_root = std::filesystem::temp_directory_path() / ("heatnet_accessory_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_root / "cat");
    std::filesystem::create_directories(m_root / "user");
    ASSERT_EQ(matdbSetFolders(CString((m_root / "cat").c_str()), CString((m_root / "user").c_str())), MATDB_OK);
    ASSERT_EQ(matdbSelectCatalog(L"USER"), MATDB_OK);
  }

  void TearDown() override {
    // The catalogues of the installation again, as the store found them at the start.
    matdbRelease();
    // Two steps up from the executable: /b/tests/x gives /b, hence /b/data/Matdb.
    const std::filesystem::path built =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "data" / "Matdb";
    matdbSetFolders(CString(built.c_str()), CString(built.c_str()));
    // With an error code, a failed removal does not throw out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
  }

  std::filesystem::path m_root;
};

TEST_F(HzConnectionAccessory, FirstRowOfThePairInEitherOrder) {
  MATHANDLE system = 0, table = 0;
  ASSERT_EQ(matdbCreateNode(0, L"RS_TEST", MATDB_KIND_TABLE, 0, system), MATDB_OK);
  const int layout[] = {MATDB_COL_INT, MATDB_COL_INT, MATDB_COL_INT};
  ASSERT_EQ(matdbCreateTable(system, L"Verbindungszubehoer", MATDB_KIND_TABLE, layout, 3, L"", table), MATDB_OK);
  // VZ1 and VZ2 hold the same pair in opposite order, so 77 for both 3/5 and 5/3 proves that row
  // order decides. VZ3 matches 2/2 but names article 0, which adds nothing.
  const struct {
    const wchar_t* key;
    int a, b, article;
  } rows[] = {{L"VZ1", 5, 3, 77}, {L"VZ2", 3, 5, 88}, {L"VZ3", 2, 2, 0}, {L"VZ4", 4, 1, 99}};
  for (const auto& r : rows) {
    const MATHANDLE row = CMatManager::GetOrCreateHandle(r.key);
    ASSERT_EQ(matdbWriteCellInt(r.a, table, row, 0, 0), MATDB_OK);
    ASSERT_EQ(matdbWriteCellInt(r.b, table, row, 0, 1), MATDB_OK);
    ASSERT_EQ(matdbWriteCellInt(r.article, table, row, 0, 2), MATDB_OK);
  }
  const struct {
    int kind1, kind2, added;
    MATHANDLE article;
  } cases[] = {{3, 5, 1, 77}, {5, 3, 1, 77}, {2, 2, 0, 0}, {1, 4, 1, 99}, {6, 7, 0, 0}, {0, 5, 0, 0}, {5, 0, 0, 0}};
  for (const auto& c : cases) {
    CArtikelSet target;
    target.Add(2.0f, 1, 0);  // kept
    EXPECT_EQ(AddVerbindungszubehoer(&system, c.kind1, c.kind2, target), c.added) << c.kind1 << "/" << c.kind2;
    ASSERT_EQ(target.GetCount(), 1 + c.added);
    // With nothing added there is no second item to step to.
    if (!c.added) continue;
    POSITION pos = target.GetHeadPosition();
    target.GetNext(pos);
    const CArtikelSetItem* item = target.GetNext(pos);
    EXPECT_EQ(item->m_hArtikel, c.article);
    EXPECT_EQ(item->m_fMenge, 1.0f);
  }
  CArtikelSet target;
  EXPECT_EQ(AddVerbindungszubehoer(nullptr, 3, 5, target), 0);
  // A key handle alone, with no table created beneath it.
  const MATHANDLE noTable = CMatManager::GetOrCreateHandle(L"OHNE");
  EXPECT_EQ(AddVerbindungszubehoer(&noTable, 3, 5, target), 0);
  EXPECT_EQ(target.GetCount(), 0);
}

}  // namespace
