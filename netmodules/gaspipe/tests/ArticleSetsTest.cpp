// The consumer article sets dialog on a writable copy of the gas catalogue with consumer sets
// added: hidden items and their row numbers, a quantity change on a shared set giving the cell a
// copy of its own, OK without change writing nothing, the items' order over two OKs, a missing
// set table refusing to write, and the connection positions cut at twenty; a picture for review.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <afx/ui/driver.h>
#include <gridlib/VxGridCtrl.h>
#include <matdb/ArtikelSet.h>
#include <matdb/MatManager.h>
#include <matdb/matdb.h>

#include "MatdbFolders.h"
#include "ShellOutput.h"
#include "gaspipe/GasArtDlg.h"

namespace {

namespace fs = std::filesystem;
using ArtDlg = CGasArtDlg;

std::string ArtText(const CString& text) { return std::string(CStringA(text).GetString()); }

std::string ArtFileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

MATHANDLE ArtNode(const wchar_t* name) {
  MATHANDLE node = 0;
  return matdbFindNode(0, name, node) == MATDB_OK ? node : 0;
}
MATHANDLE ArtKey(const wchar_t* text) { return CMatManager::GetOrCreateHandle(text); }

}  // namespace

class GasArticleSets : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path built = fs::canonical("/proc/self/exe").parent_path().parent_path() / "data" / "Matdb";
    if (!fs::exists(built / "NORMGAS.mmd")) GTEST_SKIP() << "the gas catalogue is not built";
    m_root = fs::temp_directory_path() / ("gasartsets_" + std::to_string(::getpid()));
    fs::remove_all(m_root);
    fs::create_directories(m_root / "cat");
    fs::create_directories(m_root / "user");
    m_file = m_root / "cat" / "NORMGAS.mmd";
    fs::copy_file(built / "NORMGAS.mmd", m_file);
    // The shipped catalogue is write-protected by its own flag: the copy is made writable.
    ASSERT_EQ(
        Output("/usr/bin/python3 -c \"import sqlite3, sys; c = sqlite3.connect(sys.argv[1]); "
               "c.execute(\\\"UPDATE meta SET value = 0 WHERE name = 'readonly'\\\"); c.commit(); print('ok')\" '" +
               m_file.string() + "'"),
        "ok\n");
    m_scope = std::make_unique<CUserInteractionDriverScope>(driver);
    m_folders = true;
    ASSERT_EQ(matdbSetFolders(CString((m_root / "cat").c_str()), CString((m_root / "user").c_str())), MATDB_OK);
    ASSERT_EQ(matdbSelectCatalog(L"NORMGAS"), MATDB_OK);
    addConsumerSets();
    ASSERT_EQ(matdbFlush(1), MATDB_OK);
  }
  void TearDown() override {
    m_scope.reset();
    if (m_folders) {
      matdbRelease();
      RestoreDefaultMatdbFolders();
    }
    std::error_code ec;
    if (!m_root.empty()) fs::remove_all(m_root, ec);
  }

  // System NORMGAS_ST gets consumer sets: the cooker shares set S1 at both positions of kind 0,
  // the heater has S2 at position 0. S1: A 2, B 1 (hidden: 0x80), C 3 (hidden: 0x400 alone),
  // D 4 (0xC00: shown).
  void addConsumerSets() {
    const MATHANDLE system = ArtNode(L"Gas.Systeme.NORMGAS_ST");
    ASSERT_NE(system, 0u);
    MATHANDLE sets = 0, groups = 0;
    ASSERT_EQ(matdbCreateNode(system, L"VerbraucherSets", MATDB_KIND_TABLE, 0, sets), MATDB_OK);
    ASSERT_EQ(matdbCreateNode(ArtNode(L"Gas"), L"ArtikelSetGruppen", MATDB_KIND_TABLE, 0, groups), MATDB_OK);
    const MATHANDLE texts = ArtNode(L"Gas.Texte");
    ASSERT_NE(texts, 0u);
    for (auto [key, text] : {std::pair{L"Einbauart0", L"Aufputz"},
                             {L"Anschlusslage0", L"Links"},
                             {L"Anschlusslage1", L"Rechts"},
                             {L"HERD", L"Gasherd"},
                             {L"THERME", L"Therme"}})
      ASSERT_EQ(matdbWriteCellText(text, texts, ArtKey(key), 0, 0), MATDB_OK);
    struct Item {
      float quantity;
      const wchar_t* article;
      int flags;
    };
    const std::vector<Item> s1 = {
        {2, L"NG-GS-K25-20", 0}, {1, L"NG-GS-K40-20", 0x80}, {3, L"NG-GS-K60-20", 0x400}, {4, L"NG-GS-K60-25", 0xC00}};
    const std::vector<Item> s2 = {{1, L"NG-GS-M60-25", 0}};
    for (auto [name, items] : {std::pair{L"S1", s1}, {L"S2", s2}}) {
      const MATHANDLE row = ArtKey(name);
      ASSERT_EQ(matdbAddRow(groups, row), MATDB_OK);
      for (size_t i = 0; i < items.size(); ++i) {
        ASSERT_EQ(matdbWriteCellFloat(items[i].quantity, groups, row, 0, int(i)), MATDB_OK);
        ASSERT_EQ(matdbWriteCellHandle(matdbGetKeyHandle(items[i].article), groups, row, 1, int(i)), MATDB_OK);
        ASSERT_EQ(matdbWriteCellInt(items[i].flags, groups, row, 2, int(i)), MATDB_OK);
      }
    }
    struct Cell {
      const wchar_t* group;
      int position;
      const wchar_t* set;
    } cells[] = {{L"HERD", 0, L"S1"}, {L"HERD", 1, L"S1"}, {L"THERME", 0, L"S2"}};
    for (const Cell& c : cells) {
      ASSERT_EQ(matdbAddRow(sets, ArtKey(c.group)), MATDB_OK);
      ASSERT_EQ(matdbWriteCellHandle(ArtKey(c.set), sets, ArtKey(c.group), c.position, 0), MATDB_OK);
    }
  }
  static MATHANDLE CellSetOf(const wchar_t* group, int position) {
    MATHANDLE set = 0;
    matdbReadCellHandle(set, ArtNode(L"Gas.Systeme.NORMGAS_ST.VerbraucherSets"), matdbGetKeyHandle(group), position, 0);
    return set;
  }
  // The set's items as "quantity article flags", in set order.
  static std::vector<std::string> Items(MATHANDLE set) {
    CArtikelSet read;
    matdbReadArtikelSetGroup(read, ArtNode(L"Gas.ArtikelSetGruppen"), set);
    std::vector<std::string> out;
    for (POSITION pos = read.GetHeadPosition(); pos;) {
      const CArtikelSetItem* item = read.GetNext(pos);
      CString key;
      matdbGetKeyText(item->m_hArtikel, key);
      out.push_back(std::to_string(int(item->m_fMenge)) + " " + ArtText(key) + " " + std::to_string(item->m_nFlags));
    }
    return out;
  }
  static CString GridCell(CWnd& w, int row, int col) {
    CString text;
    dynamic_cast<CVxGridCtrl*>(w.GetDlgItem(ArtDlg::IDC_GRID))->GetCellText(row, col, text);
    return text;
  }
  INT_PTR run() {
    ArtDlg dialog;
    dialog.m_title = L"Verbraucher Materialien";
    return dialog.DoModal();
  }

  CScriptedDriver driver;
  std::unique_ptr<CUserInteractionDriverScope> m_scope;
  fs::path m_root, m_file;
  bool m_folders = false;
};

TEST(GasArticleSetItems, HiddenFlags) {
  const struct {
    int flags;
    bool hidden;
  } cases[] = {{0, false},    {0x1, false},   {0x80, true},  {0x400, true},
               {0x800, true}, {0xC00, false}, {0x481, true}, {0x20000, false}};
  for (const auto& c : cases) EXPECT_EQ(CGasArtDlg::IsHiddenItem(c.flags), c.hidden) << c.flags;
}

// The cooker's set at "Links": only A and D are rows (B and C are hidden), in set order.
TEST_F(GasArticleSets, HiddenItemsAreNoRows) {
  driver.ExpectDialog(ArtDlg::IDD)
      .Do([](CWnd& w) {
        CString title;
        w.GetWindowText(title);
        EXPECT_EQ(title, CString(L"Verbraucher Materialien"));
        EXPECT_EQ(GridCell(w, 0, 0), CString(L"2"));
        EXPECT_EQ(GridCell(w, 0, 1), CString(L"Gasströmungswächter K 2,5 DN 20"));
        EXPECT_EQ(GridCell(w, 1, 0), CString(L"4"));
        EXPECT_EQ(GridCell(w, 1, 1), CString(L"Gasströmungswächter K 6 DN 25"));
        CString past;
        EXPECT_FALSE(dynamic_cast<CVxGridCtrl*>(w.GetDlgItem(ArtDlg::IDC_GRID))->GetCellText(2, 0, past));
      })
      .Press(IDCANCEL);
  EXPECT_EQ(run(), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << ArtText(driver.RemainingDescription());
}

// A quantity change on the shared set gives the cell a copy under its own key ("ARTS" with the
// system, group, position and kind indices); the other cell and S1 stay as they were. Cancel
// before wrote nothing.
TEST_F(GasArticleSets, QuantityChangeGivesTheCellItsOwnCopy) {
  int systemIndex = -1;
  driver.ExpectDialog(ArtDlg::IDD).EditCell(ArtDlg::IDC_GRID, 1, 0, L"7").Press(IDCANCEL);
  run();
  EXPECT_EQ(CellSetOf(L"HERD", 0), matdbGetKeyHandle(L"S1"));
  driver.ExpectDialog(ArtDlg::IDD)
      .Do([&](CWnd& w) { systemIndex = static_cast<CComboBox*>(w.GetDlgItem(ArtDlg::IDC_SYSTEM))->GetCurSel(); })
      .EditCell(ArtDlg::IDC_GRID, 1, 0, L"7")
      .Do([](CWnd& w) { EXPECT_EQ(GridCell(w, 1, 0), CString(L"7")); })
      .Press(IDOK);
  EXPECT_EQ(run(), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << ArtText(driver.RemainingDescription());
  CString key;
  matdbGetKeyText(CellSetOf(L"HERD", 0), key);
  CString expected;
  expected.Format(L"ARTS%02d000000", systemIndex);
  EXPECT_EQ(key, expected);
  EXPECT_EQ(Items(CellSetOf(L"HERD", 0)), (std::vector<std::string>{"2 NG-GS-K25-20 0", "1 NG-GS-K40-20 128",
                                                                    "3 NG-GS-K60-20 1024", "7 NG-GS-K60-25 3072"}));
  EXPECT_EQ(CellSetOf(L"HERD", 1), matdbGetKeyHandle(L"S1"));
  EXPECT_EQ(Items(matdbGetKeyHandle(L"S1")), (std::vector<std::string>{"2 NG-GS-K25-20 0", "1 NG-GS-K40-20 128",
                                                                       "3 NG-GS-K60-20 1024", "4 NG-GS-K60-25 3072"}));
}

// OK without change leaves the catalogue file as it was; two OKs after changes keep the order of
// the items.
TEST_F(GasArticleSets, OkWithoutChangeWritesNothingAndOrderSurvives) {
  matdbRelease();
  const std::string before = ArtFileBytes(m_file);
  driver.ExpectDialog(ArtDlg::IDD).Press(IDOK);
  EXPECT_EQ(run(), IDOK);
  matdbRelease();
  EXPECT_EQ(ArtFileBytes(m_file), before);
  // First OK: the cell's own copy; second OK: the same copy edited again, "Alternativ" ticked in
  // place. The items keep their order.
  driver.ExpectDialog(ArtDlg::IDD).EditCell(ArtDlg::IDC_GRID, 0, 0, L"5").Press(IDOK);
  run();
  ASSERT_EQ(matdbSelectCatalog(L"NORMGAS"), MATDB_OK);
  const MATHANDLE own = CellSetOf(L"HERD", 0);
  ASSERT_NE(own, matdbGetKeyHandle(L"S1"));
  driver.ExpectDialog(ArtDlg::IDD)
      .EditCell(ArtDlg::IDC_GRID, 1, 0, L"6")
      .CheckCell(ArtDlg::IDC_GRID, 0, 2, TRUE)
      .Press(IDOK);
  run();
  EXPECT_EQ(driver.Remaining(), 0u) << ArtText(driver.RemainingDescription());
  ASSERT_EQ(matdbSelectCatalog(L"NORMGAS"), MATDB_OK);
  EXPECT_EQ(CellSetOf(L"HERD", 0), own);
  EXPECT_EQ(Items(own), (std::vector<std::string>{"5 NG-GS-K25-20 1", "1 NG-GS-K40-20 128", "3 NG-GS-K60-20 1024",
                                                  "6 NG-GS-K60-25 3072"}));
  EXPECT_EQ(Items(matdbGetKeyHandle(L"S1")), (std::vector<std::string>{"2 NG-GS-K25-20 0", "1 NG-GS-K40-20 128",
                                                                       "3 NG-GS-K60-20 1024", "4 NG-GS-K60-25 3072"}));
}

// Without the set table at OK nothing is written and the dialog says so.
TEST_F(GasArticleSets, MissingSetTableWritesNothing) {
  driver.ExpectDialog(ArtDlg::IDD)
      .EditCell(ArtDlg::IDC_GRID, 0, 0, L"9")
      .Do([](CWnd&) { ASSERT_EQ(matdbDeleteNode(ArtNode(L"Gas.ArtikelSetGruppen")), MATDB_OK); })
      .Press(IDOK);
  driver.Answer(IDOK, L"Die Änderungen wurden nicht gespeichert:");
  driver.In(ArtDlg::IDD).Press(IDCANCEL);
  EXPECT_EQ(run(), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << ArtText(driver.RemainingDescription());
  EXPECT_EQ(CellSetOf(L"HERD", 0), matdbGetKeyHandle(L"S1"));
}

// A consumer-sets table that names 25 positions is cut at 20: a set at position 22 is never
// offered.
TEST_F(GasArticleSets, PositionsBeyondTwentyAreRefused) {
  MATHANDLE info = ArtNode(L"Tabelleninfo");
  if (!info) {
    ASSERT_EQ(matdbCreateNode(0, L"Tabelleninfo", MATDB_KIND_TABLE, 0, info), MATDB_OK);
  }
  const MATHANDLE sets = ArtNode(L"Gas.Systeme.NORMGAS_ST.VerbraucherSets");
  ASSERT_EQ(matdbWriteCellInt(25, info, sets, 0, 1), MATDB_OK);
  ASSERT_EQ(matdbGetTableCount(sets), 25);
  const MATHANDLE texts = ArtNode(L"Gas.Texte");
  for (int p = 2; p < 25; ++p) {
    CString key, text;
    key.Format(L"Anschlusslage%d", p);
    text.Format(L"Lage %d", p);
    ASSERT_EQ(matdbWriteCellText(text, texts, ArtKey(key), 0, 0), MATDB_OK);
  }
  ASSERT_EQ(matdbWriteCellHandle(ArtKey(L"S2"), sets, ArtKey(L"HERD"), 22, 0), MATDB_OK);
  driver.ExpectDialog(ArtDlg::IDD)
      .Do([](CWnd& w) {
        auto* positions = static_cast<CComboBox*>(w.GetDlgItem(ArtDlg::IDC_CONNECTION_POSITION));
        EXPECT_EQ(positions->GetCount(), 2);
        EXPECT_EQ(positions->FindStringExact(-1, L"Lage 22"), CB_ERR);
        EXPECT_EQ(static_cast<CGasArtDlg&>(w).connectionPositionCount(), CGasArtDlg::kMaxPositions);
      })
      .Press(IDCANCEL);
  run();
  EXPECT_EQ(driver.Remaining(), 0u) << ArtText(driver.RemainingDescription());
}

TEST_F(GasArticleSets, PictureForReview) {
  if (std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") != 0) GTEST_SKIP() << "python3-pil is missing";
  const char* dir = std::getenv("VX_PICTURE_DIR");
  const fs::path folder = dir && *dir ? fs::path(dir) : m_root / "pictures";
  fs::create_directories(folder);
  const std::string png = (folder / "gas_verbrauchersets.png").string();
  driver.ExpectDialog(ArtDlg::IDD)
      .Do([&](CWnd& w) { EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.c_str()))); })
      .Press(IDCANCEL);
  run();
  EXPECT_EQ(Output("/usr/bin/python3 -c \"import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
                   "print(im.size[0] > 300 and im.size[1] > 200)\" '" +
                   png + "'"),
            "True\n");
}
