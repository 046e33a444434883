// Article sets to strings and back over a user catalogue of two keys, and the entries that are skipped.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <corebase/Logger.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>

#include "netframework/ArtikelSetStrings.h"

namespace fs = std::filesystem;

namespace {

// An empty user catalogue in a folder of its own, with two article keys.
class ArtikelSetStringsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("artset_" + std::to_string(::getpid()));
    fs::create_directories(root / "cat");
    fs::create_directories(root / "user");
    ASSERT_EQ(MATDB_OK, matdbSetFolders(CString((root / "cat").c_str()), CString((root / "user").c_str())));
    ASSERT_GE(matdbOpenFile(L"USER"), 0);
    ASSERT_EQ(MATDB_OK, matdbSelectCatalog(L"USER"));
    ASSERT_EQ(MATDB_OK, matdbCreateKey(L"ROHR_15", pipe));
    ASSERT_EQ(MATDB_OK, matdbCreateKey(L"BOGEN_15", bend));
  }
  void TearDown() override {
    matdbRelease();
    fs::remove_all(root);
  }

  fs::path root;
  MATHANDLE pipe = 0;
  MATHANDLE bend = 0;
};

TEST_F(ArtikelSetStringsTest, EntriesRoundTrip) {
  CArtikelSet set;
  set.Add(2.6f, pipe, 1);
  set.Add(1.0f, bend, 4);
  CStringArray strings;
  ASSERT_EQ(2, SaveArtikelSetToStrings(set, strings));
  EXPECT_EQ(CString(L"ROHR_15:3:1"), strings[0]);  // quantity without decimals
  EXPECT_EQ(CString(L"BOGEN_15:1:4"), strings[1]);

  CArtikelSet back;
  back.Add(5.0f, bend, 9);
  ASSERT_EQ(2, LoadArtikelSetFromStrings(strings, back));
  EXPECT_FALSE(back.m_bZurueckgesetzt);
  POSITION pos = back.GetHeadPosition();
  const CArtikelSetItem* first = back.GetNext(pos);
  EXPECT_EQ(pipe, first->m_hArtikel);
  EXPECT_EQ(3.0f, first->m_fMenge);
  EXPECT_EQ(1, first->m_nFlags);
  EXPECT_EQ(bend, back.GetNext(pos)->m_hArtikel);
}

// A quantity that is no number at least 0 is named in the log with its article and left out;
// before, "2abc" was read as 2. A quantity of 0 (a part written rounded) is left out unnamed.
TEST_F(ArtikelSetStringsTest, RefusedQuantitiesAreLogged) {
  const CString folder = CLogger::GetLogDirectory();
  const bool started = CLogger::IsStarted();
  CLogger::Stop();
  CLogger::SetLogDirectory(CString((root / "log").c_str()));
  ASSERT_TRUE(CLogger::Start(L"artset"));
  CStringArray strings;
  for (const wchar_t* s : {L"ROHR_15:2abc:1", L"ROHR_15:nan:1", L"BOGEN_15:-2:1", L"BOGEN_15:0:1", L"BOGEN_15:2:1"})
    strings.Add(s);
  CArtikelSet set;
  EXPECT_EQ(1, LoadArtikelSetFromStrings(strings, set));
  std::string file = CLogger::GetLogFile().ToUtf8();
  for (char& c : file)
    if (c == '\\') c = '/';
  CLogger::Stop();
  CLogger::SetLogDirectory(folder);
  if (started) CLogger::Start();
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  for (const char* line : {"Artikel-Set, Artikel ROHR_15: Menge = \"2abc\" refused (not a number)",
                           "Artikel-Set, Artikel ROHR_15: Menge = \"nan\" refused (not a finite number)",
                           "Artikel-Set, Artikel BOGEN_15: Menge = \"-2\" refused (must be at least 0)"})
    EXPECT_NE(text.str().find(line), std::string::npos) << line << "\n" << text.str();
  EXPECT_EQ(text.str().find("\"0\""), std::string::npos) << text.str();
}

TEST_F(ArtikelSetStringsTest, BadEntriesAreSkipped) {
  CStringArray strings;
  for (const wchar_t* s : {L"ROHR_15:0:1", L"ROHR_15:-2:1", L"ROHR_15:2", L":2:1", L"UNBEKANNT:2:1", L"BOGEN_15:1.5:2"})
    strings.Add(s);
  CArtikelSet set;
  ASSERT_EQ(1, LoadArtikelSetFromStrings(strings, set));
  POSITION pos = set.GetHeadPosition();
  EXPECT_EQ(1.5f, set.GetNext(pos)->m_fMenge);

  CStringArray none;
  EXPECT_EQ(0, LoadArtikelSetFromStrings(none, set));
  EXPECT_TRUE(set.IsEmpty());
  EXPECT_TRUE(set.m_bZurueckgesetzt);
  // A set marked empty writes nothing.
  set.Add(1.0f, pipe, 1);
  CStringArray out;
  out.Add(L"old");
  EXPECT_EQ(0, SaveArtikelSetToStrings(set, out));
  EXPECT_EQ(0, out.GetSize());
}

}  // namespace
