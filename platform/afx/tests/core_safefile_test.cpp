// Private folders (links, other users' and open folders refused), the user's
// temporary folder, and writes beside a target that follow no link.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "EnvScope.h"
#include "afx/registry.h"
#include "afx/registryfile.h"
#include "afx/safefile.h"
#include "afx/textfile.h"
#include "core_test_dir.h"

namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

std::string Narrow(const CString& s) { return s.ToUtf8(); }

class SafeFiles : public CoreTempDir {};

TEST_F(SafeFiles, PrivateFolderRefusesLinksOpenFoldersAndOtherUsers) {
  fs::create_directory(Native("open"));
  ::chmod(Native("open").c_str(), 0755);
  fs::create_directory(Native("mine"));
  ::chmod(Native("mine").c_str(), 0700);
  fs::create_directory_symlink(Native("mine"), Native("link"));
  Put("file", "x");
  const bool root = ::geteuid() == 0;
  if (root) {
    fs::create_directory(Native("theirs"));
    ::chmod(Native("theirs").c_str(), 0700);
    ASSERT_EQ(0, ::chown(Native("theirs").c_str(), 65534, 65534));
  }
  struct Case {
    const char* name;
    bool ok;
    const char* reason;
  } cases[] = {
      {"new", true, ""},
      {"mine", true, ""},
      {"open", false, "can be entered by others"},
      {"link", false, "is a link"},
      {"file", false, "is not a folder"},
      {"theirs", false, "belongs to another user"},
  };
  for (const Case& c : cases) {
    if (std::string(c.name) == "theirs" && !root) continue;
    CString why;
    EXPECT_EQ(c.ok, afx::MakePrivateFolder(Native(c.name), why)) << c.name;
    if (c.ok) {
      EXPECT_EQ(0700u, ModeOf(Native(c.name))) << c.name;
    } else {
      EXPECT_NE(std::string::npos, Narrow(why).find(Native(c.name))) << Narrow(why);
      EXPECT_NE(std::string::npos, Narrow(why).find(c.reason)) << Narrow(why);
    }
  }
  EXPECT_EQ(0755u, ModeOf(Native("open")));  // refused, not changed
}

// The temporary folder: a shared TMPDIR is passed over for the cache folder;
// a cache folder that is a link or open to others for a fresh folder of this
// run; without HOME a fresh folder too. Each is the user's alone.
TEST_F(SafeFiles, TemporaryFolderIsTheUsersOwn) {
  fs::create_directory(Native("shared"));
  ::chmod(Native("shared").c_str(), 01777);
  fs::create_directories(Native("home"));
  fs::create_directories(Native("elsewhere"));
  fs::create_directories(Native("linked/.cache"));
  fs::create_directory_symlink(Native("elsewhere"), Native("linked/.cache/vexaro"));
  fs::create_directories(Native("opened/.cache/vexaro"));
  ::chmod(Native("opened/.cache/vexaro").c_str(), 0777);
  struct Case {
    const char* name;
    const char* tmpdir;  // below the test folder; null: unset
    const char* home;
    std::string expect;  // the folder, empty: a fresh one of this run
    const char* refused;
  } cases[] = {
      {"shared TMPDIR", "shared", "home", Native("home/.cache/vexaro/Temp/"), nullptr},
      {"cache folder is a link", "shared", "linked", "", "is a link"},
      {"cache folder open to all", nullptr, "opened", "", "can be entered by others"},
      {"no HOME", nullptr, nullptr, "", "neither HOME nor XDG_CACHE_HOME"},
      {"private TMPDIR", "home", "home", Native("home/"), nullptr},
  };
  ::chmod(Native("home").c_str(), 0700);
  for (const Case& c : cases) {
    EnvScope env;
    env.Set("TMPDIR", c.tmpdir ? Native(c.tmpdir).c_str() : nullptr);
    env.Set("HOME", c.home ? Native(c.home).c_str() : nullptr);
    env.Set("XDG_CACHE_HOME", nullptr);
    CString why;
    const std::string folder = afx::PrivateTempFolder(&why);
    ASSERT_FALSE(folder.empty()) << c.name;
    EXPECT_EQ('/', folder.back()) << c.name;
    if (!c.expect.empty()) {
      EXPECT_EQ(c.expect, folder) << c.name;
    } else {
      EXPECT_EQ(0u, folder.rfind("/tmp/vexaro-", 0)) << c.name << ": " << folder;
      EXPECT_EQ(std::string::npos, folder.find(native_)) << c.name;
    }
    struct stat st {};
    ASSERT_EQ(0, ::lstat(folder.c_str(), &st)) << c.name;
    EXPECT_TRUE(S_ISDIR(st.st_mode)) << c.name;
    EXPECT_EQ(::geteuid(), st.st_uid) << c.name;
    EXPECT_EQ(0u, st.st_mode & 022) << c.name;
    if (c.refused) {
      EXPECT_NE(std::string::npos, Narrow(why).find(c.refused)) << c.name << ": " << Narrow(why);
    }
    // GetTempPath gives the same folder, the Windows way.
    wchar_t buf[MAX_PATH];
    ASSERT_GT(GetTempPath(MAX_PATH, buf), 0u);
    EXPECT_EQ(AfxWindowsPath(folder), CString(buf)) << c.name;
  }
  EXPECT_EQ(0777u, ModeOf(Native("opened/.cache/vexaro")));
  EXPECT_TRUE(fs::is_empty(Native("elsewhere")));
}

// A process without HOME takes a fresh run folder and removes it, with what it holds, when it
// ends, by exit or by quick_exit (a runner that leaves its teardown to the exit); a child forked
// from it that ends first leaves its parent's folder alone. The process is a fresh one (the
// threadsafe death-test style runs the program again), so that no folder of an earlier test is
// inherited.
TEST(SafeFile, RunFolderWithoutHomeGoesWithTheProcess) {
  const std::string previousStyle = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The program run again has its own process id: the note's name goes to it by the environment.
  if (!std::getenv("VX_RUN_FOLDER_NOTE"))
    ::setenv("VX_RUN_FOLDER_NOTE", (fs::temp_directory_path() / ("vx-runfolder-" + std::to_string(::getpid()))).c_str(),
             1);
  const std::string base = std::getenv("VX_RUN_FOLDER_NOTE");
  // Both processes run first, each with a note of its own (written afresh): the program run again
  // for the second passes the first without running it, so nothing between them touches a note.
  const auto noteOf = [&base](bool quick) { return fs::path(base + (quick ? "-quick" : "-exit")); };
  for (const bool quick : {false, true}) {
    const fs::path note = noteOf(quick);
    EXPECT_EXIT(
        {
          ::unsetenv("HOME");
          ::unsetenv("XDG_CACHE_HOME");
          ::unsetenv("TMPDIR");
          const std::string folder = afx::PrivateTempFolder();
          std::FILE* f = std::fopen((folder + "left.tmp").c_str(), "w");
          if (f) std::fclose(f);
          // A grandchild that ends first leaves the folder in place.
          const pid_t inner = ::fork();
          if (inner == 0) {
            if (quick) std::quick_exit(0);
            std::exit(0);
          }
          int innerStatus = 0;
          ::waitpid(inner, &innerStatus, 0);
          const bool kept = ::access((folder + "left.tmp").c_str(), F_OK) == 0;
          std::FILE* out = std::fopen(note.c_str(), "w");
          if (out) {
            std::fprintf(out, "%s%s", folder.c_str(), kept ? "" : " lost");
            std::fclose(out);
          }
          // The exit handlers run.
          if (quick) std::quick_exit(0);
          std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
  }
  for (const bool quick : {false, true}) {
    const char* end = quick ? "quick_exit" : "exit";
    std::ifstream in(noteOf(quick));
    std::string text((std::istreambuf_iterator<char>(in)), {});
    fs::remove(noteOf(quick));
    EXPECT_FALSE(text.empty()) << end;
    EXPECT_EQ(std::string::npos, text.find(" lost")) << end << ": the grandchild removed its parent's folder";
    EXPECT_EQ(0u, text.rfind("/tmp/vexaro-", 0)) << end << ": " << text;
    if (!text.empty()) {
      EXPECT_FALSE(fs::exists(text)) << end << ": " << text << " was left behind";
    }
  }
  GTEST_FLAG_SET(death_test_style, previousStyle);
  ::unsetenv("VX_RUN_FOLDER_NOTE");
}

// Settings without HOME and XDG_CONFIG_HOME stay out of shared folders.
TEST_F(SafeFiles, SettingsWithoutHomeAreNotInASharedFolder) {
  EnvScope env;
  env.Set("VX_REGISTRY_FILE", nullptr);
  env.Set("XDG_CONFIG_HOME", nullptr);
  env.Set("HOME", nullptr);
  env.Set("TMPDIR", nullptr);
  const std::string path = AfxRegistryFilePath();
  EXPECT_EQ(std::string::npos, path.find("/tmp/vexaro/")) << path;
  ASSERT_FALSE(path.empty());
  const std::string folder = path.substr(0, path.rfind('/'));
  struct stat st {};
  ASSERT_EQ(0, ::lstat(folder.c_str(), &st)) << folder;
  EXPECT_EQ(::geteuid(), st.st_uid);
  EXPECT_EQ(0u, st.st_mode & 077) << folder;
}

// A registry file of another user is not read; the same file of the user is.
TEST_F(SafeFiles, SettingsFileOfAnotherUserIsNotRead) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs to give a file to another user";
  Put("reg.vxreg", "VXREG 1\nkey \"HKEY_CURRENT_USER\\\\Software\\\\Planted\"\nval \"Wert\" 1 \"gepflanzt\"\nend\n");
  EnvScope env;
  env.Set("VX_REGISTRY_FILE", Native("reg.vxreg").c_str());
  for (const uid_t owner : {::geteuid(), uid_t(65534)}) {
    ASSERT_EQ(0, ::chown(Native("reg.vxreg").c_str(), owner, 0));
    AfxRegistryReset();
    CRegKey key;
    const bool read = key.Open(HKEY_CURRENT_USER, L"Software\\Planted", KEY_READ) == ERROR_SUCCESS;
    EXPECT_EQ(owner == ::geteuid(), read) << owner;
  }
  AfxRegistryReset();
}

// A link under the target's name is replaced, not written through; a failed
// write leaves the target as it was and no file beside it.
TEST_F(SafeFiles, WritesBesideTheTargetFollowNoLink) {
  Put("victim", "unchanged");
  fs::create_symlink(Native("victim"), Native("target"));
  ASSERT_TRUE(afx::WriteFileBeside(Native("target"), "new", 0600));
  EXPECT_EQ("unchanged", Bytes("victim"));
  EXPECT_FALSE(fs::is_symlink(Native("target")));
  EXPECT_EQ("new", Bytes("target"));
  EXPECT_EQ(0600u, ModeOf(Native("target")));
  // A folder in the way: refused, nothing left behind.
  fs::create_directory(Native("dir"));
  EXPECT_FALSE(afx::WriteFileBeside(Native("dir"), "x"));
  EXPECT_EQ(3u, EntryCount());
}

// A file written in pieces takes the target's place only when committed; one left uncommitted is
// removed and the target stays as it was.
TEST_F(SafeFiles, FileWrittenInPiecesReplacesTheTargetOnlyOnCommit) {
  Put("target", "old");
  {
    afx::FileBeside file(Native("target"));
    ASSERT_TRUE(file.ok());
    EXPECT_TRUE(file.Write("first "));
    EXPECT_TRUE(file.Write("second"));
    EXPECT_EQ(2u, EntryCount());
  }
  EXPECT_EQ("old", Bytes("target"));
  EXPECT_EQ(1u, EntryCount());
  afx::FileBeside file(Native("target"));
  EXPECT_TRUE(file.Write("first "));
  EXPECT_TRUE(file.Write(std::string(100000, 'x')));
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ("first " + std::string(100000, 'x'), Bytes("target"));
  EXPECT_EQ(1u, EntryCount());
  EXPECT_FALSE(file.Commit());
  // Pieces past the part that goes on to the disk while more is written (16 MB), one of them
  // across its end: every byte in its place.
  {
    afx::FileBeside large(Native("large"));
    std::string expected;
    for (int k = 0; k < 9; ++k) {
      const std::string piece(size_t(3) << 20 | size_t(k), static_cast<char>('a' + k));
      EXPECT_TRUE(large.Write(piece));
      expected += piece;
    }
    ASSERT_TRUE(large.Commit());
    EXPECT_TRUE(Bytes("large") == expected);
    fs::remove(Native("large"));
  }
  // A missing folder: not open, every write refused, nothing left behind.
  afx::FileBeside refused(Native("missing/target"));
  EXPECT_FALSE(refused.ok());
  EXPECT_EQ(ENOENT, refused.error());
  EXPECT_FALSE(refused.Write("x"));
  EXPECT_FALSE(refused.Commit());
  EXPECT_EQ(1u, EntryCount());
}

// CopyFile puts a copy in place of a link of the target's name.
TEST_F(SafeFiles, CopyFileReplacesALinkInsteadOfWritingThroughIt) {
  Put("source", "copied");
  Put("victim", "unchanged");
  fs::create_symlink(Native("victim"), Native("copy"));
  EXPECT_TRUE(CopyFile(Win(L"source"), Win(L"copy"), FALSE));
  EXPECT_EQ("unchanged", Bytes("victim"));
  EXPECT_EQ("copied", Bytes("copy"));
  EXPECT_FALSE(fs::is_symlink(Native("copy")));
  EXPECT_FALSE(CopyFile(Win(L"source"), Win(L"copy"), TRUE));
  EXPECT_FALSE(CopyFile(Win(L"missing"), Win(L"other"), FALSE));
  EXPECT_EQ(3u, EntryCount());
}

// Every failed write of the layer reaches the observer with its target and reason, whether its
// caller checks the result or not: a folder in the way (WriteFileBeside), a missing folder
// (CFile through WriteFileAtomic), a file refused by its folder (WriteTextFile).
std::vector<std::pair<std::string, int>> g_failures;

TEST_F(SafeFiles, FailedWritesAreToldToTheObserver) {
  g_failures.clear();
  afx::SetWriteFailureObserver([](const std::string& target, int error) { g_failures.emplace_back(target, error); });
  fs::create_directory(Native("dir"));
  EXPECT_FALSE(afx::WriteFileBeside(Native("dir"), "x"));
  EXPECT_FALSE(afx::WriteFileAtomic(Win(L"missing/file.txt"), "x"));
  fs::create_directory(Native("closed"));
  fs::permissions(Native("closed"), fs::perms::owner_read | fs::perms::owner_exec);
  const bool refused = !afx::WriteTextFile(Win(L"closed/errlog.txt"), L"text");  // root writes anyway
  fs::permissions(Native("closed"), fs::perms::owner_all);
  EXPECT_TRUE(afx::WriteFileBeside(Native("good"), "x"));
  afx::SetWriteFailureObserver(nullptr);
  EXPECT_FALSE(afx::WriteFileBeside(Native("dir"), "x"));  // no observer: nothing told
  ASSERT_EQ(g_failures.size(), refused ? 3u : 2u);
  EXPECT_EQ(g_failures[0], std::make_pair(Native("dir"), EISDIR));
  EXPECT_EQ(g_failures[1], std::make_pair(Native("missing/file.txt"), ENOENT));
  if (refused) {
    EXPECT_EQ(g_failures[2], std::make_pair(Native("closed/errlog.txt"), EACCES));
  }
}

}  // namespace
