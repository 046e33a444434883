// Catalogue availability by name (path characters refused) and handle texts,
// over a user catalogue in a folder of its own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include <matdb/matdb.h>

#include "netframework/MatHelpers.h"

namespace fs = std::filesystem;

namespace {

TEST(MatHelpers, CataloguesByNameAndHandleTexts) {
  const fs::path root = fs::temp_directory_path() / ("mathelpers_" + std::to_string(::getpid()));
  fs::create_directories(root / "cat");
  fs::create_directories(root / "user");
  ASSERT_EQ(MATDB_OK, matdbSetFolders(CString((root / "cat").c_str()), CString((root / "user").c_str())));
  ASSERT_GE(matdbOpenFile(L"USER"), 0);
  ASSERT_EQ(MATDB_OK, matdbSelectCatalog(L"USER"));
  MATHANDLE key = 0;
  ASSERT_EQ(MATDB_OK, matdbCreateKey(L"ROHR_15", key));

  struct Case {
    const wchar_t* name;
    bool available;
  };
  const Case cases[] = {
      {L"USER", true},    {L"user", true},      {L"NOCH_NICHT", false},
      {L"", false},       {L"..\\USER", false}, {L"USER.StringTable", false},
      {L"x/USER", false}, {L"C:USER", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.available, IsCatalogAvailable(c.name)) << CString(c.name).ToUtf8();

  EXPECT_EQ(CString(L"ROHR_15"), GetMatHandleText(key));
  EXPECT_EQ(CString(), GetMatHandleText(0));
  matdbRelease();
  fs::remove_all(root);
}

}  // namespace
