// The fixture-unit map over the configuration dialog: the consumers of the US code's own
// technical-data file, read with their "#FUS" units; nothing without a file of the code's key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../PotableHostFixture.h"
#include "dialogs/demand/FuMapDlg.h"
#include "dialogs/C1988ConfigDlg.h"
#include "netframework/ModuleImages.h"
#include "netframework/vxNetTecManager.h"
#include "potablenet/Standards.h"
#include "potablenet/TypeCodes.h"

namespace {

class FuMapDialogTest : public FreshRootFixture {
 protected:
  void SetUp() override {
    FreshRootFixture::SetUp();
    if (HasFatalFailure()) return;
    m_standard = settings().calculationStandard;
    std::string support = AfxNativePath(GetModuleImageFolder());
    while (support.size() > 1 && support.back() == '/') support.pop_back();
    ASSERT_FALSE(support.empty());
    // Only the test's own copy of the installation is written to.
    ASSERT_EQ(0u, support.find(tempDir().string())) << support;
    m_support = support;
    useStore();
  }
  void TearDown() override {
    if (GetModuleSettings()) settings().calculationStandard = m_standard;
    SetTecManager(nullptr);  // the next start makes the module's own store again
    FreshRootFixture::TearDown();
  }
  // A store over the copied support folder, loaded on first use.
  void useStore() {
    vxNetTecManager::Setup setup;
    setup.supportFolder = AfxWindowsPath(m_support.string() + "/");
    setup.dataFolder = AfxWindowsPath((tempDir() / "data").string() + "/");
    setup.netCode = L"TW";
    setup.typeFromName = GetBauteilTypeFromName;
    SetTecManager(std::make_unique<vxNetTecManager>(setup));
  }
  void writeUsFile(const char* name) {
    std::ofstream tec(m_support / name);
    tec << "#HER Test\n"
           "#NUM 1\n#BEZ Waschbecken\n#TYP Verbraucher\n#BLK WB_*\n#FUS 1:0.5:0.5:0.7\n#END\n"
           "#NUM 2\n#BEZ Spüle\n#TYP Verbraucher\n#BLK SP_*\n#QKW 0.07\n#END\n"
           "#NUM 3\n#BEZ Schieber\n#TYP Absperrventil\n#BLK AV_*\n#END\n";
  }
  std::filesystem::path m_support;
  int m_standard = 0;
};

CString FuMapGrid(CWnd& dlg) { return static_cast<CVxGridCtrl*>(dlg.GetDlgItem(CFuMapDlg::IDC_GRID))->DumpText(TRUE); }

}  // namespace

// Command 11 of the configuration opens the map: under UPC 2015 with "UPC_2015.tec" the two
// consumers in file order, the valve left out; the first with its units, the second without.
TEST_F(FuMapDialogTest, CommandElevenListsTheCodesConsumers) {
  settings().calculationStandard = kStdUpc2015;
  writeUsFile("UPC_2015.tec");
  C1988ConfigDlg config;
  CString grid;
  driver.ExpectDialog(config.GetResourceId())
      .Press(C1988ConfigDlg::IDC_FUNCTION_UNITS)
      .ExpectDialog(CFuMapDlg::IDD)
      .Do([&](CWnd& dlg) { grid = FuMapGrid(dlg); })
      .Press(IDOK)
      .Press(IDCANCEL);
  config.DoModal();
  EXPECT_EQ(0u, driver.Remaining()) << driver.RemainingDescription().GetString();
  EXPECT_GE(grid.Find(L"Waschbecken"), 0) << grid.GetString();
  EXPECT_GT(grid.Find(L"Spüle"), grid.Find(L"Waschbecken")) << grid.GetString();
  EXPECT_LT(grid.Find(L"Schieber"), 0) << grid.GetString();

  CFuMapDlg map(nullptr);
  map.loadEntries();
  ASSERT_EQ(2u, map.entries().size());
  EXPECT_EQ(1, map.entries()[0].kind);
  EXPECT_DOUBLE_EQ(0.5, map.entries()[0].cold);
  EXPECT_DOUBLE_EQ(0.5, map.entries()[0].hot);
  EXPECT_DOUBLE_EQ(0.7, map.entries()[0].total);
  EXPECT_EQ(-1, map.entries()[1].kind);
  EXPECT_DOUBLE_EQ(0.0, map.entries()[1].total);
}

// No file of the code's key in the picture folder, or a key of another code: an empty map, and
// opening it a second time empties what it held.
TEST_F(FuMapDialogTest, NoFileOfTheKeyGivesAnEmptyMap) {
  struct Case {
    int standard;
    const char* file;  // written before, or null
  };
  const Case cases[] = {{kStdUpc2015, nullptr}, {kStdIpc2015, "UPC_2015.tec"}, {kStdDin1988_300, "UPC_2015.tec"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard);
    if (c.file) writeUsFile(c.file);
    useStore();
    settings().calculationStandard = c.standard;
    CFuMapDlg map(nullptr);
    map.loadEntries();
    EXPECT_TRUE(map.entries().empty());
  }
  settings().calculationStandard = kStdUpc2015;
  CFuMapDlg map(nullptr);
  map.loadEntries();
  EXPECT_EQ(2u, map.entries().size());
  std::filesystem::remove(m_support / "UPC_2015.tec");
  map.loadEntries();
  EXPECT_TRUE(map.entries().empty());
}
