// The library folder search, kept inside the installation, and the loud
// failure of a missing library or entry.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "afx/library.h"
#include "afx/path.h"
#include "afx/ui/driver.h"
#include "afxwin.h"
#include "corebase/InstallRoot.h"
#include "corebase/LibraryLoader.h"

namespace fs = std::filesystem;

namespace {

// A folder tree "<tmp>/top/a/b/c/module/" whose module folder is the search
// base; the installation root is "<tmp>/top/a/".
class LibrarySearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    top = fs::temp_directory_path() / ("libsearch_" + std::to_string(::getpid())) / "top";
    fs::create_directories(top / "a" / "b" / "c" / "module");
    base = AfxWindowsPath((top / "a" / "b" / "c" / "module").string()) + L"\\";
    vxInstall::SetInstallRoot(AfxWindowsPath((top / "a").string()));
  }
  void TearDown() override {
    vxInstall::SetInstallRoot(L"");
    fs::remove_all(top.parent_path());
  }

  // Places the platform's file for a library named the system's way.
  void Place(const fs::path& folder, const CString& name) {
    fs::create_directories(folder);
    std::ofstream(folder / CStringA(AfxMapLibraryName(name)).GetString()) << "x";
  }

  fs::path top;
  CString base;
};

TEST_F(LibrarySearchTest, FirstExistingFolderWins) {
  const CString name = L"corebase_units_100x32.dll";
  // Nothing there: the "Tools\" candidate.
  EXPECT_EQ(base + L"Tools\\" + name, FindLibraryFile(base, name));

  Place(top / "a" / "Common Files" / "Dll", name);
  EXPECT_EQ(base + L"..\\..\\..\\Common Files\\Dll\\" + name, FindLibraryFile(base, name));

  Place(top / "a" / "b" / "Common Files" / "Dll", name);
  EXPECT_EQ(base + L"..\\..\\Common Files\\Dll\\" + name, FindLibraryFile(base, name));

  Place(top / "a" / "b" / "c" / "Common Files" / "Dll", name);
  EXPECT_EQ(base + L"..\\Common Files\\Dll\\" + name, FindLibraryFile(base, name));

  Place(top / "a" / "b" / "c" / "module", name);
  EXPECT_EQ(base + name, FindLibraryFile(base, name));
}

TEST_F(LibrarySearchTest, CommonFilesAboveTheToolsSubfolder) {
  const CString name = L"matdb.dll";
  Place(top / "a" / "b" / "Common Files" / "Dll", name);
  // The program folder's "..\..\Common Files\" is three levels up from its "Tools\".
  EXPECT_EQ(base + L"Tools\\..\\..\\..\\Common Files\\Dll\\" + name, FindLibraryFile(base + L"Tools\\", name));
}

TEST_F(LibrarySearchTest, NothingAboveTheInstallationIsTried) {
  const CString name = L"planted.dll";
  // "<tmp>/top/Common Files/Dll" is three levels above "a\b\c\", outside the root "a\".
  vxInstall::SetInstallRoot(AfxWindowsPath((top / "a" / "b").string()));
  Place(top / "a" / "Common Files" / "Dll", name);
  EXPECT_EQ(base + L"Tools\\" + name, FindLibraryFile(base, name));
  // Inside the root it is found.
  vxInstall::SetInstallRoot(AfxWindowsPath((top / "a").string()));
  EXPECT_EQ(base + L"..\\..\\..\\Common Files\\Dll\\" + name, FindLibraryFile(base, name));
}

TEST(ModulePath, LongPathResolvesDotFolders) {
  const CString path = GetModuleLongPath(nullptr);
  EXPECT_EQ(-1, path.Find(L"\\..\\"));
  EXPECT_EQ(-1, path.Find(L"\\.\\"));
  const CString folder = GetModuleFolder(nullptr);
  EXPECT_EQ(L"\\", folder.Right(1));
  EXPECT_EQ(0, path.Find(folder));
}

class MissingLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { SetLibraryFailureReported(false); }
  void TearDown() override { SetLibraryFailureReported(false); }
  CScriptedDriver driver;
  CUserInteractionDriverScope scope{driver};
};

TEST_F(MissingLibraryTest, MissingLibraryFailsLoudlyOnce) {
  driver.Answer(IDOK, L"vxnosuchlib.dll");
  CDelayLoadLibrary lib(L"vxnosuchlib.dll");
  try {
    lib.function<int()>("GetValue", 12);
    FAIL() << "a missing library must not give a callable entry";
  } catch (const CModuleLoadError& e) {
    EXPECT_EQ(CString(L"vxnosuchlib.dll"), e.library());
    EXPECT_NE(std::string(e.what()).find("vxnosuchlib.dll"), std::string::npos);
  }
  // A second entry of the same library: raised again, no second message.
  EXPECT_THROW(lib.function<int()>("GetOther", 13), CModuleLoadError);
  ASSERT_EQ(1u, driver.Messages().size());
  EXPECT_EQ(CString(L"DLL Error"), driver.Messages()[0].caption);
  EXPECT_GE(driver.Messages()[0].text.Find(L"cannot be found."), 0);
}

TEST_F(MissingLibraryTest, OneMessagePerLoadAndEntry) {
  driver.Answer(IDOK, L"Missing function: No. 17");
  driver.Answer(IDOK, L"vxnosuchlib2.dll");
  CDelayLoadLibrary present(L"afx.dll");  // loaded in the process already
  EXPECT_NE(nullptr, present.handle());
  EXPECT_THROW(present.entry("vxNoSuchEntry", 17), CModuleLoadError);
  EXPECT_THROW(present.entry("vxNoSuchEntry2", 18), CModuleLoadError);
  ASSERT_EQ(1u, driver.Messages().size());
  EXPECT_GE(driver.Messages()[0].text.Find(L"afx.dll is not compatible"), 0);
  // A load of another library clears the flag: its failure is shown again.
  CDelayLoadLibrary missing(L"vxnosuchlib2.dll");
  EXPECT_THROW(missing.handle(), CModuleLoadError);
  ASSERT_EQ(2u, driver.Messages().size());
  EXPECT_GE(driver.Messages()[1].text.Find(L"vxnosuchlib2.dll cannot be found."), 0);
}

}  // namespace
