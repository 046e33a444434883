// Revision files and the program information's revision lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "afx/path.h"
#include "corebase/Revision.h"
#include "afxwin.h"
#include "data_test_util.h"

namespace {

namespace fs = std::filesystem;

struct RevisionDir : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("vx_revision_" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  CString Write(const char* name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return AfxWindowsPath((dir / name).string());
  }
};

TEST_F(RevisionDir, FirstLineTrimmedAndCut) {
  struct Case {
    const char* bytes;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {"4f2a9c1 2026-12-20\nsecond line\n", L"4f2a9c1 2026-12-20"},
      {"  r1234  \r\nx", L"r1234"},
      {"\xEF\xBB\xBFStand M\xC3\xA4rz\n", L"Stand März"},  // UTF-8 with mark
      {"", L""},
      {"\n\nlater", L""},  // the first line decides
  };
  for (const Case& c : cases) EXPECT_EQ(CString(c.expected), ReadRevision(Write("Revision.txt", c.bytes))) << c.bytes;
  EXPECT_EQ(80, ReadRevision(Write("Revision.txt", std::string(500, 'x'))).GetLength());
  EXPECT_EQ(CString(), ReadRevision(AfxWindowsPath((dir / "missing.txt").string())));
  EXPECT_EQ(CString(), ReadRevision(CString()));
}

TEST_F(RevisionDir, TextNamesProgramDataAndProjectRevisions) {
  const CString program = Write("Revision.txt", "p77 2026-12-20\n");
  const CString folder = AfxWindowsPath(dir.string()) + L"\\";
  EXPECT_EQ(CString(L"Programmstand: p77 2026-12-20\r\nDatenstand: p77 2026-12-20\r\n"
                    L"Projekt angelegt mit: a1\r\nProjekt zuletzt gespeichert mit: b2"),
            GetRevisionText(folder, program, L"a1", L"b2"));
  // No program file, no data file, a project never stamped.
  EXPECT_EQ(CString(L"Programmstand: unbekannt"),
            GetRevisionText(folder + L"leer\\", folder + L"fehlt.txt", CString(), CString()));
  EXPECT_EQ(CString(L"Programmstand: unbekannt\r\nProjekt zuletzt gespeichert mit: b2"),
            GetRevisionText(CString(), CString(), CString(), L"b2"));
}

TEST(Revision, FileOfTheModuleFolder) {
  const CString file = GetRevisionFile(AfxGetInstanceHandle(), 0);
  EXPECT_TRUE(file.Right(13) == L"\\Revision.txt") << file.GetString();
  EXPECT_EQ(CString(), GetRevisionFile(AfxGetInstanceHandle(), 99));
}

}  // namespace
