// The remarks editor: blocks of the remarks file, a block inserted and the
// text confirmed or cancelled.
#include <unistd.h>

#include "corebase/DlgRemarks.h"
#include "ui_test_registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class DlgRemarksTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("vx_remarks_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    file = dir.wstring() + L"/Remarks.infx";
    std::ofstream(dir / "Remarks.infx") << "; Textbausteine\nvor dem ersten Titel\n[Allgemein]\n"
                                           "Die Berechnung erfolgt nach DIN 1988-300.\n\n[Hinweis Größen]\n"
                                           "Alle Maße in mm.\nDrücke in hPa.\n";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  TestRegistryScope registry{"remarks"};
  std::filesystem::path dir;
  std::wstring file;
};

TEST_F(DlgRemarksTest, BlocksOfTheRemarksFile) {
  std::vector<CDlgRemarks::Block> blocks;
  ASSERT_TRUE(CDlgRemarks::ReadBlocks(file.c_str(), blocks));
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_STREQ(blocks[0].title.GetString(), L"Allgemein");
  EXPECT_STREQ(blocks[0].text.GetString(), L"Die Berechnung erfolgt nach DIN 1988-300.");
  EXPECT_STREQ(blocks[1].title.GetString(), L"Hinweis Größen");
  EXPECT_STREQ(blocks[1].text.GetString(), L"Alle Maße in mm.\r\nDrücke in hPa.");
  EXPECT_FALSE(CDlgRemarks::ReadBlocks((dir.wstring() + L"/none.infx").c_str(), blocks));
}

TEST_F(DlgRemarksTest, InsertedBlockConfirmedOrCancelled) {
  CString text = L"Projekt Süd";
  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.ExpectDialog(CDlgRemarks::IDD)
        .Choose(CDlgRemarks::IDC_REMARKS_BLOCKS, 1)
        .Press(CDlgRemarks::IDC_REMARKS_INSERT)
        .Press(IDOK);
    CDlgRemarks dlg;
    dlg.SetRegistryPath(L"Software\\Vexaro GmbH\\CoreUiTest\\21\\Dialogs", L"DlgRemarks_WndPos");
    EXPECT_NE(dlg.DoModal(file.c_str(), text), 0);
    EXPECT_EQ(driver.Remaining(), 0u);
  }
  EXPECT_STREQ(text.GetString(), L"Projekt Süd\r\nAlle Maße in mm.\r\nDrücke in hPa.");
  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.ExpectDialog(CDlgRemarks::IDD).SetText(CDlgRemarks::IDC_REMARKS_TEXT, L"verworfen").Press(IDCANCEL);
    CDlgRemarks dlg;
    EXPECT_EQ(dlg.DoModal(file.c_str(), text), 0);
  }
  EXPECT_STREQ(text.GetString(), L"Projekt Süd\r\nAlle Maße in mm.\r\nDrücke in hPa.");
}

}  // namespace
