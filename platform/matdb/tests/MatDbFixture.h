// A fresh catalogue folder per test: the shipped catalogues copied from the
// build, and an empty user folder.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "matdb/MatManager.h"
#include "matdb/matdb.h"

class MatDbTest : public ::testing::Test {
 public:
  void SetUp() override {
    namespace fs = std::filesystem;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_root = fs::temp_directory_path() /
             ("matdb_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    fs::remove_all(m_root);
    fs::create_directories(m_root / "cat");
    fs::create_directories(m_root / "user");
    for (const char* name : {"AQUAVIA.mmd", "STAHLMANN.mmd"})
      fs::copy_file(fs::path(MATDB_BUILT_DIR) / name, m_root / "cat" / name);
    ASSERT_EQ(matdbSetFolders(CString(catFolder().c_str()), CString(userFolder().c_str())), MATDB_OK);
  }

  void TearDown() override {
    matdbRelease();
    namespace fs = std::filesystem;
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(m_root, ec)) ::chmod(e.path().c_str(), 0755);
    fs::remove_all(m_root, ec);
  }

  std::string catFolder() const { return (m_root / "cat").string(); }
  std::string userFolder() const { return (m_root / "user").string(); }
  std::string userFile() const { return (m_root / "user" / "USER.mmd").string(); }
  std::string catFile(const std::string& name) const { return (m_root / "cat" / (name + ".mmd")).string(); }

  // Closes everything and looks the folders up again, as a new session would.
  void reopen() {
    ASSERT_EQ(matdbRelease(), MATDB_OK);
    ASSERT_EQ(matdbSetFolders(CString(catFolder().c_str()), CString(userFolder().c_str())), MATDB_OK);
  }

  static std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path m_root;
};
