// The heating connection-set dialog: the set filled from a connection-set key (V system, row,
// column, side; keys with fewer fields, a missing catalogue or a path for a catalogue), and both
// templates shown through the scripted user.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <afx/ui/driver.h>
#include <matdb/ArtikelSet.h>
#include <matdb/MatManager.h>
#include <matdb/matdb.h>

#include "heatnet/HzAnschlussSetDlg.h"

namespace fs = std::filesystem;

namespace {

class HzConnectionSetDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::path(::testing::TempDir()) / ("hzconnset_" + std::to_string(::getpid()));
    fs::create_directories(root / "cat");
    fs::create_directories(root / "user");
    ASSERT_EQ(matdbSetFolders(CString((root / "cat").c_str()), CString((root / "user").c_str())), MATDB_OK);
    ASSERT_EQ(matdbSelectCatalog(L"USER"), MATDB_OK);
    MATHANDLE heating = 0, sets = 0, groups = 0;
    ASSERT_EQ(matdbCreateNode(0, L"Heizung", MATDB_KIND_TABLE, 0, heating), MATDB_OK);
    ASSERT_EQ(matdbCreateNode(heating, L"VerbraucherSets", MATDB_KIND_TABLE, 0, sets), MATDB_OK);
    ASSERT_EQ(matdbCreateNode(heating, L"ArtikelSetGruppen", MATDB_KIND_TABLE, 0, groups), MATDB_OK);
    group = CMatManager::GetOrCreateHandle(L"HZ_GRUPPE");
    ASSERT_EQ(matdbWriteCellFloat(1.0f, groups, group, 0, 0), MATDB_OK);
    // The consumer set of system "VSYS", row 3, column 1.
    ASSERT_EQ(matdbWriteCellHandle(group, sets, CMatManager::GetOrCreateHandle(L"VSYS"), 1, 3), MATDB_OK);
    groupTable = groups;
  }
  void TearDown() override {
    matdbRelease();
    const fs::path built = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "data" / "Matdb";
    matdbSetFolders(CString(built.c_str()), CString(built.c_str()));
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path root;
  MATHANDLE group = 0, groupTable = 0;
};

TEST_F(HzConnectionSetDialog, SetFilledFromTheKey) {
  struct Case {
    const wchar_t* key;
    bool selected, vSystem;
    int row, column, side;
    bool consumerSet;
  } cases[] = {
      {L"USER#VSYS#R03#C01#Variante#AR", true, true, 3, 1, 2, true},
      {L"USER#vsys#R03#C01#Variante#AL", true, true, 3, 1, 1, false},  // another system key
      {L"USER#HK#R03#C01#Variante", true, false, 3, 1, 0, false},
      {L"USER#VSYS", true, true, -1, -1, 0, false},  // fewer fields
      {L"FEHLT#VSYS#R03#C01#", false, true, 3, 1, 0, false},
      {L"../USER#VSYS#R03#C01#", false, true, 3, 1, 0, false},  // a path is no catalogue name
      {L"", false, false, -1, -1, 0, false},
  };
  std::vector<CString> log;
  AfxSetBatchLogSink([&log](const CString& line) { log.push_back(line); });
  for (const Case& c : cases) {
    HzAnschlussSetDlg dialog;
    CArtikelSet set;
    log.clear();
    EXPECT_EQ(dialog.SetArtikelSet(set, c.key), c.selected) << CString(c.key).ToUtf8();
    EXPECT_EQ(dialog.m_bVSystem, c.vSystem) << CString(c.key).ToUtf8();
    EXPECT_EQ(dialog.m_nRow, c.row) << CString(c.key).ToUtf8();
    EXPECT_EQ(dialog.m_nInitialRow, c.row) << CString(c.key).ToUtf8();
    EXPECT_EQ(dialog.m_nColumn, c.column) << CString(c.key).ToUtf8();
    EXPECT_EQ(dialog.m_nSide, c.side) << CString(c.key).ToUtf8();
    EXPECT_EQ(set.m_hGruppe, c.consumerSet ? group : 0u) << CString(c.key).ToUtf8();
    EXPECT_EQ(set.m_hGruppenTabelle, c.selected ? groupTable : 0u) << CString(c.key).ToUtf8();
    EXPECT_EQ(!log.empty() && log[0].Find(L"CAnschlussSetDlg::SetArtikelSet") >= 0, !c.selected)
        << CString(c.key).ToUtf8();
  }
  AfxSetBatchLogSink(nullptr);
}

// The modal template shows its buttons; the panel hides OK, Cancel, Add, Delete, Reset and the
// articles. Without a connection chosen the installation-type box holds nothing and is disabled.
TEST_F(HzConnectionSetDialog, BothTemplates) {
  for (bool panel : {false, true}) {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    HzAnschlussSetDlg dialog(nullptr, panel);
    bool ok = false, add = false, article = false, second = true, typesEnabled = true;
    CString caption = L"?";
    driver.ExpectDialog(panel ? HzAnschlussSetDlg::IDD_PANEL : HzAnschlussSetDlg::IDD_MODAL)
        .Do(
            [&](CWnd& w) {
              ok = w.GetDlgItem(IDOK)->IsWindowVisible();
              add = w.GetDlgItem(1666)->IsWindowVisible();
              article = w.GetDlgItem(1651)->IsWindowVisible();
              second = w.GetDlgItem(1383)->IsWindowVisible();
              auto* types = static_cast<CComboBox*>(w.GetDlgItem(1618));
              typesEnabled = types->GetCount() > 0 || types->IsWindowEnabled();
              w.GetWindowText(caption);
              // The panel has no visible button to close it: its owner ends it.
              if (panel) static_cast<CDialog&>(w).EndDialog(IDCANCEL);
            },
            L"look");
    if (!panel) driver.Press(IDCANCEL);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << panel;
    EXPECT_EQ(ok, !panel);
    EXPECT_EQ(add, !panel);
    EXPECT_EQ(article, !panel);
    EXPECT_FALSE(second);
    EXPECT_FALSE(typesEnabled) << panel;
    EXPECT_EQ(caption, L"") << panel;
    EXPECT_EQ(driver.Remaining(), 0u);
  }
}

}  // namespace
