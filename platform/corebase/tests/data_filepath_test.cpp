// Folder and file paths: joining, normalising and their parts.
#include <gtest/gtest.h>

#include "corebase/FilePath.h"

// Checks paths as pure text: the folders and files named here are not created. Joining and
// normalising come first, then the parts of a folder path and of a file path are read and
// replaced, and last a bare name is completed. Results use backslashes, whichever separator went
// in.
TEST(FilePath, JoinNormaliseAndParts) {
  struct {
    const wchar_t* a;
    const wchar_t* b;
    const wchar_t* joined;
  } joins[] = {{L"a\\", L"\\b", L"a\\b"},
               {L"a", L"b", L"a\\b"},
               {L"Software\\X", L"\\", L"Software\\X\\"},
               {L"", L"b", L"b"},
               {L"C:\\", L"Mmd", L"C:\\Mmd"}};
  // One backslash remains at the seam whether both sides bring one or neither does; an empty left
  // side adds none.
  for (const auto& j : joins) EXPECT_EQ((CString(j.a) ^ j.b).str(), j.joined);

  struct {
    const wchar_t* in;
    const wchar_t* out;
  } norms[] = {
      {L"C:/a//b/./c/../d\\", L"C:\\a\\b\\d\\"},
      {L"Software\\Vexaro GmbH\\App\\Module\\..\\WindowPlacement", L"Software\\Vexaro GmbH\\App\\WindowPlacement"},
      {L"..\\CAD\\x", L"..\\CAD\\x"},
      {L"C:\\..\\a", L"C:\\a"},
      {L"\\\\srv\\share\\a\\..\\b", L"\\\\srv\\share\\b"}};
  // A ".." removes the folder before it but cannot climb above the drive, and it stays at the
  // start of a relative path.
  for (const auto& n : norms) EXPECT_EQ(CDirPath(n.in).Normalized().str(), n.out);

  CDirPath dir(L"C:\\Daten\\Harnek Solvane\\");
  EXPECT_EQ(dir.GetDirName().str(), L"Harnek Solvane");
  EXPECT_EQ(dir.GetParentDirPath().str(), L"C:\\Daten\\");
  EXPECT_EQ(dir.Trimmed().str(), L"C:\\Daten\\Harnek Solvane");
  EXPECT_EQ(dir.GetDrive().str(), L"C:");
  // Case, the kind of slash and a trailing separator make no difference here.
  EXPECT_TRUE(dir.IsEqual(L"c:/daten/harnek solvane"));
  CDirPath sym(L"C:\\Std\\");
  sym.AppendDir(L"\\Symbol Toolbars\\");
  EXPECT_EQ(sym.str(), L"C:\\Std\\Symbol Toolbars");

  CFilePath f(L"C:\\Projekte\\Haus.A.pro");
  EXPECT_EQ(f.GetFileName().str(), L"Haus.A.pro");
  EXPECT_EQ(f.GetShortFileName().str(), L"Haus.A");
  EXPECT_EQ(f.GetFileExt().str(), L"pro");
  EXPECT_EQ(f.GetDirPath().str(), L"C:\\Projekte\\");
  CFilePath g = f;
  g.SetShortFileName(L"Haus_ISO30L");
  EXPECT_EQ(g.str(), L"C:\\Projekte\\Haus_ISO30L.pro");
  // A name with its own extension replaces the old one; Haus_ISO30L above had none and kept pro.
  g.SetShortFileName(L"Bild.bmp");
  EXPECT_EQ(g.str(), L"C:\\Projekte\\Bild.bmp");
  g.SetFileExt(L"");
  EXPECT_EQ(g.str(), L"C:\\Projekte\\Bild");
  g.SetFileExt(L".dwg");
  EXPECT_EQ(g.str(), L"C:\\Projekte\\Bild.dwg");
  EXPECT_TRUE(f.IsAbsolute());
  EXPECT_FALSE(CFilePath(L"PrintLayouts\\a.prx").IsAbsolute());

  EXPECT_EQ(CompleteFilePath(L"Ventil", L"C:\\Blocks", L"dwg").str(), L"C:\\Blocks\\Ventil.dwg");
  // Folder and extension only fill gaps, so a complete path comes back as it is and an empty name
  // stays empty.
  EXPECT_EQ(CompleteFilePath(L"D:\\x\\Ventil.rfa", L"C:\\Blocks", L"dwg").str(), L"D:\\x\\Ventil.rfa");
  EXPECT_EQ(CompleteFilePath(L"", L"C:\\Blocks", L"dwg").str(), L"");
}
