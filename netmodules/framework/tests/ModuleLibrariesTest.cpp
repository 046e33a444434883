// The library folder search, the loud failure of a missing library or entry, the icons of the module
// message box, and the polyline helpers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <afx/library.h>
#include <afx/path.h>
#include <afxwin.h>
#include <netcommon/CadInterface.h>

#include "XDataWrapper.h"
#include "netframework/ModuleFunctions.h"
#include "netframework/ModuleLibraries.h"
#include "netframework/NetModule.h"

namespace fs = std::filesystem;

namespace {

// A folder tree "<root>/a/b/c/module/" whose module folder is the search base.
class LibrarySearchTest : public ::testing::Test {
 protected:
  // The process id in the folder name keeps parallel runs apart. The base is in Windows form and
  // ends with a backslash, because the expected paths are made by appending directly to it.
  void SetUp() override {
    root = fs::temp_directory_path() / ("libsearch_" + std::to_string(::getpid()));
    fs::create_directories(root / "a" / "b" / "c" / "module");
    base = AfxWindowsPath((root / "a" / "b" / "c" / "module").string()) + L"\\";
  }
  void TearDown() override { fs::remove_all(root); }

  // Places the platform's file for a library named the system's way.
  void Place(const fs::path& folder, const CString& name) {
    // Creates missing parent folders too, as the "Common Files" branches aren't part of the
    // initial tree.
    fs::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // next search.
    std::ofstream(folder / CStringA(AfxMapLibraryName(name)).GetString()) << "x";
  }

  fs::path root;
  CString base;
};

// Files are placed from the lowest to the highest priority and stay there, so each new one has to
// win over those before it. The order is the module folder, then "Common Files\Dll" one level up,
// then the same folder three levels up.
TEST_F(LibrarySearchTest, FirstExistingFolderWins) {
  const CString name = L"corebase_units_100x32.dll";
  // Nothing there: the "Tools\" candidate.
  EXPECT_EQ(base + L"Tools\\" + name, FindModuleLibraryFile(base, name));

  Place(root / "a" / "Common Files" / "Dll", name);
  // Three steps up from a/b/c/module lead through c and b to a.
  EXPECT_EQ(base + L"..\\..\\..\\Common Files\\Dll\\" + name, FindModuleLibraryFile(base, name));

  Place(root / "a" / "b" / "c" / "Common Files" / "Dll", name);
  EXPECT_EQ(base + L"..\\Common Files\\Dll\\" + name, FindModuleLibraryFile(base, name));

  Place(root / "a" / "b" / "c" / "module", name);
  EXPECT_EQ(base + name, FindModuleLibraryFile(base, name));
}

class MissingLibraryTest : public ::testing::Test {
 protected:
  // The flag lives in the shared module state. If an earlier test left it set, the message
  // expected here would be suppressed.
  void SetUp() override { GetNetModuleState().failureMessageShown = false; }
  CScriptedDriver driver;
  CUserInteractionDriverScope scope{driver};
};

TEST_F(MissingLibraryTest, MissingLibraryFailsLoudlyOnce) {
  driver.Answer(IDOK, L"vxnosuchlib.dll");
  // Creating the object reports nothing yet; the failure comes when an entry is asked for.
  CDelayLoadLibrary lib(L"vxnosuchlib.dll");
  // Caught by hand, because the library name and the text inside the exception are checked as
  // well.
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

TEST_F(MissingLibraryTest, MissingEntryNamesTheLibraryAndOrdinal) {
  driver.Answer(IDOK, L"Missing function: No. 17");
  CDelayLoadLibrary lib(L"afx.dll");  // loaded in the process already
  EXPECT_NE(nullptr, lib.handle());
  // The library itself is found here, so the failure concerns only the entry. The number 17 passed
  // with the name is what the message shows to the user.
  EXPECT_THROW(lib.entry("vxNoSuchEntry", 17), CModuleLoadError);
  ASSERT_EQ(1u, driver.Messages().size());
  EXPECT_GE(driver.Messages()[0].text.Find(L"afx.dll is not compatible"), 0);
}

// Covers the four combinations of buttons and icon: nothing given, yes/no without an icon, yes/no
// with one, and an information icon alone. The title set in the identity serves as the caption
// where the caller passes an empty one.
TEST(ModuleMessageBox, IconFollowsTheButtons) {
  NetModuleIdentity id;
  id.moduleNumber = 2;
  id.title = L"Trinkwasser";
  SetNetModuleIdentity(id);
  XDataWrapper cad;
  CadInterface::Set(&cad);
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);

  struct Case {
    UINT type;
    UINT shown;
    const wchar_t* caption;
    const wchar_t* expectedCaption;
    int answer;
  };
  const Case cases[] = {
      {0, MB_TOPMOST | MB_ICONWARNING, L"", L"Trinkwasser", IDOK},
      {MB_YESNO, MB_YESNO | MB_TOPMOST | MB_ICONQUESTION, L"", L"Trinkwasser", IDYES},
      {MB_YESNO | MB_ICONQUESTION, MB_YESNO | MB_ICONQUESTION | MB_TOPMOST, L"Frage", L"Frage", IDNO},
      {MB_ICONINFORMATION, MB_ICONINFORMATION | MB_TOPMOST, L"", L"Trinkwasser", IDOK},
  };
  for (const Case& c : cases) driver.Answer(c.answer);
  size_t n = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(c.answer, ShowModuleMessageBox(L"Text", c.type, c.caption));
    // Each call must show exactly one message, so back() is the one that belongs to the current
    // case.
    ASSERT_EQ(++n, driver.Messages().size());
    EXPECT_EQ(c.shown, driver.Messages().back().nType);
    EXPECT_EQ(CString(c.expectedCaption), driver.Messages().back().caption);
  }
  // Cleared before cad goes out of scope, as the interface keeps a pointer to it.
  CadInterface::Set(nullptr);
}

// The length adds up the segments, 5 + 12 = 17, while the endpoint distance goes straight from
// first to last point: differences of 3, 4 and 12 give the root of 169, which is 13. Without
// points or with just one, the length is 0.
TEST(GeometryHelpers, PolylineLengthAndEndpoints) {
  CArray<vxBasePoint3d, const vxBasePoint3d&> pts;
  EXPECT_EQ(0.0, GetPolylineLength(pts));
  pts.Add(vxBasePoint3d(1.0, 1.0, 1.0));
  EXPECT_EQ(0.0, GetPolylineLength(pts));
  EXPECT_EQ(0.0, GetEndpointDistance(pts));
  pts.Add(vxBasePoint3d(4.0, 5.0, 1.0));   // 5 (3-4-5 triangle)
  pts.Add(vxBasePoint3d(4.0, 5.0, 13.0));  // 12
  EXPECT_DOUBLE_EQ(17.0, GetPolylineLength(pts));
  EXPECT_DOUBLE_EQ(13.0, GetEndpointDistance(pts));  // 3-4-12 -> 13

  CPtrArray ptrs;
  int a = 0, b = 0;
  ptrs.Add(&a);
  ptrs.Add(&b);
  EXPECT_TRUE(ArrayContainsPointer(ptrs, &b, 1));
  // The entry for a is at index 0, before the start index 1, and is therefore not seen.
  EXPECT_FALSE(ArrayContainsPointer(ptrs, &a, 1));
  EXPECT_FALSE(ArrayContainsPointer(ptrs, &b, 5));
}

}  // namespace
