// A file's presence kept while nothing changes on its path, against the plain question.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "../src/wrapper/PresentFile.h"
#include "afx/path.h"

namespace fs = std::filesystem;

namespace {

struct PresentFileTest : ::testing::Test {
  fs::path root;
  void SetUp() override {
    root = fs::temp_directory_path() / ("rdv_present_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "a" / "b");
    touch(root / "a" / "b" / "error.dxf");
    fs::create_directories(root / "other");
  }
  void TearDown() override { fs::remove_all(root); }
  static void touch(const fs::path& p) { std::ofstream(p) << "0\nEOF\n"; }
  // The Windows form that the plug-in passes.
  static CString windows(const fs::path& p) { return AfxWindowsPath(p.string()); }
};

TEST_F(PresentFileTest, TheKeptAnswerFollowsEveryChangeOnThePath) {
  const struct {
    const char* what;
    const char* path;  // below the root
    std::function<void(const fs::path&)> change;
    bool present;
  } cases[] = {
      {"nothing", "a/b/error.dxf", [](const fs::path&) {}, true},
      {"a file beside it", "a/b/error.dxf", [](const fs::path& r) { touch(r / "a" / "b" / "warning.dxf"); }, true},
      {"a folder beside one of the path", "a/b/error.dxf",
       [](const fs::path& r) { fs::create_directories(r / "a" / "c"); }, true},
      {"removed", "a/b/error.dxf", [](const fs::path& r) { fs::remove(r / "a" / "b" / "error.dxf"); }, false},
      {"renamed away", "a/b/error.dxf",
       [](const fs::path& r) { fs::rename(r / "a" / "b" / "error.dxf", r / "a" / "b" / "x.dxf"); }, false},
      {"replaced", "a/b/error.dxf",
       [](const fs::path& r) {
         touch(r / "a" / "b" / "new.dxf");
         fs::rename(r / "a" / "b" / "new.dxf", r / "a" / "b" / "error.dxf");
       },
       true},
      {"its folder renamed", "a/b/error.dxf", [](const fs::path& r) { fs::rename(r / "a", r / "z"); }, false},
      {"its folder renamed, a new one with the file", "a/b/error.dxf",
       [](const fs::path& r) {
         fs::rename(r / "a" / "b", r / "a" / "old");
         fs::create_directories(r / "a" / "b");
         touch(r / "a" / "b" / "error.dxf");
       },
       true},
      {"its folder replaced by a link to a folder without it", "a/b/error.dxf",
       [](const fs::path& r) {
         fs::rename(r / "a", r / "z");
         fs::create_directory_symlink(r / "other", r / "a");
       },
       false},
      {"through a link, retargeted", "l/b/error.dxf",
       [](const fs::path& r) {
         fs::remove(r / "l");
         fs::create_directory_symlink(r / "other", r / "l");
       },
       false},
      {"in another case, removed", "A/B/ERROR.dxf", [](const fs::path& r) { fs::remove(r / "a" / "b" / "error.dxf"); },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    fs::create_directory_symlink(root / "a", root / "l");
    const CString path = windows(root / c.path);
    rdv::PresentFile present;
    ASSERT_TRUE(present.exists(path));
    ASSERT_TRUE(present.exists(path));
    c.change(root);
    EXPECT_EQ(PathFileExists(path) != FALSE, c.present);
    EXPECT_EQ(present.exists(path), c.present);
    EXPECT_EQ(present.exists(path), c.present);
    // Back in place: found again.
    fs::create_directories(root / "a" / "b");
    touch(root / "a" / "b" / "error.dxf");
    if (fs::is_symlink(root / "l")) {
      fs::remove(root / "l");
      fs::create_directory_symlink(root / "a", root / "l");
    }
    EXPECT_EQ(present.exists(path), PathFileExists(path) != FALSE);
  }
}

TEST_F(PresentFileTest, AnotherPathOrAMissingFileIsAskedAfresh) {
  rdv::PresentFile present;
  const CString first = windows(root / "a" / "b" / "error.dxf");
  const CString second = windows(root / "other" / "error.dxf");
  EXPECT_TRUE(present.exists(first));
  EXPECT_FALSE(present.exists(second));
  touch(root / "other" / "error.dxf");
  EXPECT_TRUE(present.exists(second));
  fs::remove(root / "a" / "b" / "error.dxf");
  EXPECT_FALSE(present.exists(first));
  EXPECT_TRUE(present.exists(second));
  EXPECT_FALSE(present.exists(CString()));
  EXPECT_FALSE(present.exists(L"relative\\error.dxf"));
}

}  // namespace
