// The rain dialogs played as a user would: the rain settings page alone, the rain table dialog and
// the position dialog of the roof library; the link to the outside program and library against
// stand-ins built beside the tests. Pictures of the rain page and the rain table for review.
#include <gtest/gtest.h>

#include <afx/path.h>
#include <afx/registry.h>
#include <afx/ui/controls.h>
#include <afx/ui/driver.h>
#include <corebase/InstallRoot.h>
#include <gridlib/VxGridCtrl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "DrainHostFixture.h"
#include "EnvScope.h"
#include "drainnet/KostraLink.h"
#include "drainnet/RainDialogs.h"

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

CString DlgText(CWnd& w, int id) {
  CString s;
  w.GetDlgItemText(id, s);
  return s;
}

std::string PicturePath(const char* name) { return (fs::temp_directory_path() / name).string(); }

// The picture, and beside it the text of the window (the grid's rows, which the picture leaves out).
void SavePicture(CWnd& w, const std::string& png) {
  CString why;
  EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.c_str()), &why)) << why.ToUtf8();
  std::ofstream(png + ".txt") << AfxSnapshot(&w).ToUtf8();
}

fs::path TestBinaryFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// A fresh installation root with a module data folder holding a version-3 rain table.
class RainRoot {
 public:
  RainRoot() : m_previous(vxInstall::GetInstallRoot()) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_root = fs::path(::testing::TempDir()) / ("raindlg_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(m_root);
    fs::create_directories(m_root);
    vxInstall::SetInstallRoot(AfxWindowsPath((m_root / "").string()));
    // A registry of this test's own: other test processes write the same machine keys.
    m_env.Set("VX_REGISTRY_FILE", (m_root / "registry.vxreg").string());
    m_folder = fs::path(AfxNativePath(RainDataFolder()));
    WriteFile(m_folder / "Regen.tab",
              "Version 3\r\nMusterstadt;320;580;240;420;250;360;200;290;80;0.45\r\n"
              "Musterstadt-S\xc3\xbc"
              "d;300;560;230;400;240;350;190;280;0;0\r\n");
  }
  ~RainRoot() {
    vxInstall::SetInstallRoot(m_previous);
    std::error_code ec;
    fs::remove_all(m_root, ec);
  }
  RainRoot(const RainRoot&) = delete;
  RainRoot& operator=(const RainRoot&) = delete;
  const fs::path& folder() const { return m_folder; }
  const fs::path& root() const { return m_root; }

 private:
  EnvScope m_env;
  CString m_previous;
  fs::path m_root, m_folder;
};

// Registry values of the machine while they live.
class MachineKeyScope {
 public:
  MachineKeyScope(const wchar_t* key, const wchar_t* name, const CString& value) : m_key(key) {
    CRegKey k;
    EXPECT_EQ(k.Create(HKEY_LOCAL_MACHINE, key), ERROR_SUCCESS);
    EXPECT_EQ(k.SetStringValue(name, value), ERROR_SUCCESS);
  }
  ~MachineKeyScope() { RegDeleteTree(HKEY_LOCAL_MACHINE, m_key); }
  MachineKeyScope(const MachineKeyScope&) = delete;
  MachineKeyScope& operator=(const MachineKeyScope&) = delete;

 private:
  CString m_key;
};

constexpr const wchar_t* kDachKey = L"SOFTWARE\\Itwh GmbH\\KOSTRA-DWD-Dach";
constexpr const wchar_t* kDachAppPath = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\kostradwddach.exe";
constexpr const wchar_t* kProgramAppPath = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\kostradwd.exe";

class RainDialogTest : public DrainHostFixture {
 protected:
  double doubleVar(const wchar_t* name) {
    double v = -12345.0;
    cad->getDoubleVariable(CADWrapper::MODULE_ABWASSER, name, v, 0);
    return v;
  }
};

}  // namespace

// The page alone under DIN 1986-100: the table's sites offered, choosing Musterstadt sets the keys
// r5,5, r5,2 and r5,100 and shows its values; 0 typed into the design box is refused once on OK and
// the page closes with the key kept; the settings take the site and the drawing the intensities
// 320, 240 and 580 l/(s·ha), which ezdxf reads from the saved drawing.
TEST_F(RainDialogTest, SettingsPageChoosesASite) {
  RainRoot root;
  AwConfigScope settings;
  settings.config.netState = 2;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  const std::string png = PicturePath("drainnet-crainconfigdlg.png");
  driver.ExpectDialog(CRainConfigDlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(DlgText(w, CRainConfigDlg::IDC_SITES), TranslateModuleText(L"<Ort ausw\u00e4hlen>"));
        auto* sites = static_cast<CComboBox*>(w.GetDlgItem(CRainConfigDlg::IDC_SITES));
        ASSERT_EQ(sites->GetCount(), 3);
        EXPECT_EQ(DlgText(w, CRainConfigDlg::IDC_SOURCE), CString(L"Quelle: Regen.tab"));
        EXPECT_EQ(DlgText(w, CRainConfigDlg::IDC_DESIGN), CString(L"300"));
        EXPECT_EQ(DlgText(w, CRainConfigDlg::IDC_KOSTRA), CString(L"KOSTRA-DWD"));
        EXPECT_FALSE(w.GetDlgItem(CRainConfigDlg::IDC_LINK)->IsWindowVisible());
        EXPECT_FALSE(w.GetDlgItem(CRainConfigDlg::IDC_SHOW_ALL)->IsWindowVisible());
      })
      .Choose(CRainConfigDlg::IDC_SITES, L"Musterstadt")
      .Do([&](CWnd& w) {
        EXPECT_EQ(DlgText(w, CRainConfigDlg::IDC_NAME), CString(L"Musterstadt"));
        EXPECT_EQ(DlgText(w, CRainConfigDlg::IDC_DESIGN), CString(L"r5,5"));
        EXPECT_EQ(DlgText(w, CRainConfigDlg::IDC_OPEN_AREA), CString(L"r5,2"));
        EXPECT_EQ(DlgText(w, CRainConfigDlg::IDC_CENTURY), CString(L"r5,100"));
        auto* grid = static_cast<CVxGridCtrl*>(w.GetDlgItem(CRainConfigDlg::IDC_GRID));
        CString text;
        ASSERT_TRUE(grid->GetCellText(0, 0, text));
        EXPECT_EQ(text, CString(L"240.0"));
        ASSERT_TRUE(grid->GetCellText(0, 5, text));
        EXPECT_EQ(text, CString(L"580.0"));
        EXPECT_FALSE(grid->IsColVisible(6));
        EXPECT_FALSE(grid->IsColVisible(10));
        SavePicture(w, png);
      })
      .SetText(CRainConfigDlg::IDC_DESIGN, L"0")
      .Press(IDOK)
      .Answer(IDOK, TranslateModuleText(L"Bitte g\u00fcltigen Wert eingeben!"));
  CRainConfigDlg page(true);
  ASSERT_EQ(page.DoModal(), IDOK);
  EXPECT_EQ(settings.config.rain.designKey, CString(L"r5,5"));
  EXPECT_EQ(settings.config.rain.openAreaKey, CString(L"r5,2"));
  EXPECT_EQ(settings.config.rain.site.name, CString(L"Musterstadt"));
  EXPECT_EQ(settings.config.rain.tableFileName, CString());
  EXPECT_EQ(settings.config.netState, 1);
  EXPECT_DOUBLE_EQ(doubleVar(L"REGENSPENDE"), 320);
  EXPECT_DOUBLE_EQ(doubleVar(L"FREIFLREGENSPENDE"), 240);
  EXPECT_DOUBLE_EQ(doubleVar(L"JAHRHUNDERTREGEN"), 580);
  EXPECT_DOUBLE_EQ(doubleVar(L"REGIONNIEDERSCHLAG"), 0.45);
  EXPECT_TRUE(fs::exists(png));

  // The four variables the calculations read, from the saved drawing by an independent reader.
  ASSERT_TRUE(saveAndReopen("rain.dxf"));
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read by ezdxf";
  const std::string facts = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "v = ezdxf.readfile(sys.argv[1]).rootdict['Vexaro']\n"
      "for k in ('REGENSPENDE', 'FREIFLREGENSPENDE', 'JAHRHUNDERTREGEN', 'REGIONNIEDERSCHLAG'):\n"
      "    print(k, [t.value for t in v[k].tags if t.code == 40][0])\n"
      "\" " +
      tempFile("rain.dxf"));
  EXPECT_EQ(facts, "REGENSPENDE 320.0\nFREIFLREGENSPENDE 240.0\nJAHRHUNDERTREGEN 580.0\nREGIONNIEDERSCHLAG 0.45\n");
}

// Values typed into the grid: 10001 and an n of 2.5 are refused with the range message and the
// value kept; 350 is taken and the site list falls back to its first entry; a cleared name with
// values left makes Apply refuse with the missing-name message; SP 30.13330 shows r1,20, n and
// r1,5 only, r1,5 = 80 · 4^0.45 = 149.3, and choosing a site sets all keys to r1,20.
TEST_F(RainDialogTest, SettingsPageGridAndMissingName) {
  RainRoot root;
  AwConfigScope settings;
  settings.config.rain.site.name = L"Musterstadt";
  settings.config.rain.site.r5_5 = 320;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.ExpectDialog(CRainConfigDlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(DlgText(w, CRainConfigDlg::IDC_SITES), TranslateModuleText(L"<Anderen Ort ausw\u00e4hlen>"));
      })
      .EditCell(CRainConfigDlg::IDC_GRID, 0, 1, L"10001")
      .Answer(IDOK, L"0 bis 10000")
      .EditCell(CRainConfigDlg::IDC_GRID, 0, 1, L"350")
      .Do([&](CWnd& w) {
        auto* sites = static_cast<CComboBox*>(w.GetDlgItem(CRainConfigDlg::IDC_SITES));
        EXPECT_EQ(sites->GetCurSel(), 0);
        CString text;
        static_cast<CVxGridCtrl*>(w.GetDlgItem(CRainConfigDlg::IDC_GRID))->GetCellText(0, 1, text);
        EXPECT_EQ(text, CString(L"350.0"));
      })
      .SetText(CRainConfigDlg::IDC_NAME, L"")
      .Press(IDOK)
      .Answer(IDOK, TranslateModuleText(L"Ohne g\u00fcltige Ortsbezeichnung"))
      .Press(IDCANCEL);
  CRainConfigDlg page(true);
  EXPECT_EQ(page.DoModal(), IDCANCEL);
  EXPECT_DOUBLE_EQ(settings.config.rain.site.r5_5, 320) << "nothing reaches the settings before Apply";

  settings.config.verfahren = 3;
  driver.ExpectDialog(CRainConfigDlg::IDD)
      .Choose(CRainConfigDlg::IDC_SITES, L"Musterstadt")
      .Do([&](CWnd& w) {
        auto* grid = static_cast<CVxGridCtrl*>(w.GetDlgItem(CRainConfigDlg::IDC_GRID));
        for (int col = 0; col <= 7; ++col) EXPECT_FALSE(grid->IsColVisible(col)) << col;
        EXPECT_TRUE(grid->IsColVisible(8));
        EXPECT_TRUE(grid->IsColVisible(10));
        CString text;
        grid->GetCellText(0, 10, text);
        EXPECT_EQ(text, CString(L"149.3"));
        EXPECT_EQ(DlgText(w, CRainConfigDlg::IDC_DESIGN), CString(L"r1,20"));
        EXPECT_EQ(DlgText(w, CRainConfigDlg::IDC_CENTURY), CString(L"r1,20"));
        EXPECT_FALSE(w.GetDlgItem(CRainConfigDlg::IDC_KOSTRA)->IsWindowEnabled());
      })
      .EditCell(CRainConfigDlg::IDC_GRID, 0, 9, L"2.5")
      .Answer(IDOK, L"0 bis 2")
      .Do([&](CWnd& w) {
        CString text;
        static_cast<CVxGridCtrl*>(w.GetDlgItem(CRainConfigDlg::IDC_GRID))->GetCellText(0, 9, text);
        EXPECT_EQ(text, CString(L"0.45"));
      })
      .SetText(CRainConfigDlg::IDC_CENTURY, L"beliebig")
      .Press(IDOK);
  CRainConfigDlg sp30(true);
  EXPECT_EQ(sp30.DoModal(), IDOK);
  EXPECT_EQ(settings.config.rain.centuryKey, CString(L"beliebig"));
}

// A site list file that cannot be read at opening is reported once; the page still opens.
TEST_F(RainDialogTest, SettingsPageWithoutTable) {
  RainRoot root;
  fs::remove(root.folder() / "Regen.tab");
  AwConfigScope settings;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.Answer(IDOK, TranslateModuleText(L"Datei konnte nicht ge\u00f6ffnet werden:"));
  driver.ExpectDialog(CRainConfigDlg::IDD)
      .Do([&](CWnd& w) { EXPECT_EQ(static_cast<CComboBox*>(w.GetDlgItem(CRainConfigDlg::IDC_SITES))->GetCount(), 1); })
      .Press(IDCANCEL);
  CRainConfigDlg page(true);
  EXPECT_EQ(page.DoModal(), IDCANCEL);
}

// The rain table: F5 on the last row appends a row, leaving it without a name removes it again; F5
// below an all-zero site does nothing; with all fields shown, 2.5 for n is refused, 0.45 redraws r1,5; OK after an edit
// asks once and No closes without saving, with the table marked changed.
TEST_F(RainDialogTest, RainTableRowsAndOk) {
  RainRoot root;
  AwConfigScope settings;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  const std::string png = PicturePath("drainnet-craintabdialog.png");
  const int grid = CRainTabDialog::IDC_GRID;
  driver.ExpectDialog(CRainTabDialog::IDD)
      .Do([&](CWnd& w) {
        CString title;
        w.GetWindowText(title);
        EXPECT_EQ(title, TranslateModuleText(L"Berechnungsregenspende") + L" - Regen.tab");
        EXPECT_EQ(static_cast<CVxGridCtrl*>(w.GetDlgItem(grid))->GetRowCount(), 2);
        SavePicture(w, png);
      })
      .Check(CRainTabDialog::IDC_SHOW_ALL)
      .Click(grid, 1, 0)
      .KeyTo(grid, VK_F5)
      .Do([&](CWnd& w) { EXPECT_EQ(static_cast<CVxGridCtrl*>(w.GetDlgItem(grid))->GetRowCount(), 3); })
      .Click(grid, 2, 0)
      .Click(grid, 0, 0)
      .Do([&](CWnd& w) {
        EXPECT_EQ(static_cast<CVxGridCtrl*>(w.GetDlgItem(grid))->GetRowCount(), 2) << "the unnamed row is gone";
      })
      .EditCell(grid, 0, 10, L"2.5")
      .Answer(IDOK, L"0 bis 2")
      .EditCell(grid, 1, 10, L"0.45")
      .EditCell(grid, 1, 9, L"80")
      .Do([&](CWnd& w) {
        CString text;
        static_cast<CVxGridCtrl*>(w.GetDlgItem(grid))->GetCellText(1, 11, text);
        EXPECT_EQ(text, CString(L"149.3"));
        static_cast<CVxGridCtrl*>(w.GetDlgItem(grid))->GetCellText(0, 10, text);
        EXPECT_EQ(text, CString(L"0.45"));
      })
      .Press(IDOK)
      .Answer(IDNO, TranslateModuleText(L"\u00c4nderungen speichern ?"));
  CRainTabDialog dialog;
  dialog.table.tableFileName = L"Regen.tab";
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.changed, 1);
  EXPECT_EQ(dialog.modified, 1);
  EXPECT_DOUBLE_EQ(dialog.table.sites[1].n, 0.45);
  RainItemArray onDisk;
  ASSERT_TRUE(ReadSiteListFile(AfxWindowsPath((root.folder() / "Regen.tab").string()), onDisk));
  EXPECT_DOUBLE_EQ(onDisk[1].n, 0.0) << "No saves nothing";
  EXPECT_TRUE(fs::exists(png));

  // F5 below a site without values does nothing.
  WriteFile(root.folder() / "Leer.tab", "Version 3\r\nA;0\r\nB;1\r\nC;2\r\n");
  driver.ExpectDialog(CRainTabDialog::IDD)
      .Click(grid, 0, 0)
      .Click(grid, 1, 0)
      .KeyTo(grid, VK_F5)
      .Do([&](CWnd& w) { EXPECT_EQ(static_cast<CVxGridCtrl*>(w.GetDlgItem(grid))->GetRowCount(), 3); })
      .Press(IDCANCEL);
  CRainTabDialog empty;
  empty.table.tableFileName = L"Leer.tab";
  EXPECT_EQ(empty.DoModal(), IDCANCEL);
  EXPECT_EQ(empty.changed, 0);
}

// Load and save choose files anywhere: the chosen file is loaded (not a same-named one of the module
// data folder), a save over an existing file asks first, and the table is written where the user
// said, with nothing left beside it.
TEST_F(RainDialogTest, RainTableLoadsAndSavesTheChosenFile) {
  RainRoot root;
  AwConfigScope settings;
  const fs::path elsewhere = root.root() / "anderswo";
  WriteFile(elsewhere / "Regen.tab", "Version 3\r\nAnderswo;111;222;333\r\n");
  WriteFile(elsewhere / "Ziel.tab", "alt\r\n");
  const CString chosen = AfxWindowsPath((elsewhere / "Regen.tab").string());
  const CString target = AfxWindowsPath((elsewhere / "Ziel.tab").string());
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.ExpectDialog(CRainTabDialog::IDD)
      .Press(CRainTabDialog::IDC_LOAD)
      .PickFile(chosen)
      .Do([&](CWnd& w) {
        CString text;
        static_cast<CVxGridCtrl*>(w.GetDlgItem(CRainTabDialog::IDC_GRID))->GetCellText(0, 0, text);
        EXPECT_EQ(text, CString(L"Anderswo"));
      })
      .Press(CRainTabDialog::IDC_SAVE)
      .PickFile(target)
      .Answer(IDYES)  // replace the existing file
      .Press(IDOK);
  CRainTabDialog dialog;
  dialog.table.tableFileName = L"Regen.tab";
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.table.tableFileName, target);
  RainItemArray written;
  ASSERT_TRUE(ReadSiteListFile(target, written));
  ASSERT_EQ(written.GetSize(), 1);
  EXPECT_EQ(written[0].name, CString(L"Anderswo"));
  EXPECT_DOUBLE_EQ(written[0].r5_2, 333);
  int files = 0;
  for (const auto& e : fs::directory_iterator(elsewhere)) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 2);
  // The module data folder's own table is untouched.
  RainItemArray own;
  ASSERT_TRUE(ReadSiteListFile(AfxWindowsPath((root.folder() / "Regen.tab").string()), own));
  EXPECT_EQ(own[0].name, CString(L"Musterstadt"));
}

// The position dialog: opens on the grid system with the given values, labels by mode (latitude
// first under geodetic coordinates), the grid-cell checks and the decimal signs.
TEST_F(RainDialogTest, KostraPositionDialog) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  const CString invalid = L"Es m\u00fcssen g\u00fcltige Zahlwerte angegeben werden.";
  driver.ExpectDialog(CKostraDlg::IDD)
      .Do([&](CWnd& w) {
        CString title;
        w.GetWindowText(title);
        EXPECT_EQ(title, CString(L"KOSTRA-Datenschnittstelle"));
        EXPECT_EQ(w.IsDlgButtonChecked(CKostraDlg::IDC_MODE), BST_CHECKED);
        EXPECT_EQ(DlgText(w, CKostraDlg::IDC_FIRST), CString());
        EXPECT_EQ(DlgText(w, CKostraDlg::IDC_SECOND), CString());
        EXPECT_EQ(DlgText(w, CKostraDlg::IDC_FIRST_RANGE), CString(L"1...77"));
        EXPECT_EQ(DlgText(w, CKostraDlg::IDC_SECOND_RANGE), CString(L"1...105"));
      })
      .SetText(CKostraDlg::IDC_FIRST, L"0")
      .SetText(CKostraDlg::IDC_SECOND, L"10")
      .Press(IDOK)
      .Answer(IDOK, invalid)
      .SetText(CKostraDlg::IDC_FIRST, L"78")
      .Press(IDOK)
      .Answer(IDOK, invalid)
      .SetText(CKostraDlg::IDC_FIRST, L"10")
      .SetText(CKostraDlg::IDC_SECOND, L"106")
      .Press(IDOK)
      .Answer(IDOK, invalid)
      .SetText(CKostraDlg::IDC_FIRST, L"4,0")
      .Press(CKostraDlg::IDC_MODE)
      .Do([&](CWnd& w) { EXPECT_EQ(DlgText(w, CKostraDlg::IDC_FIRST), CString(L"40")); })
      .Press(CKostraDlg::IDC_MODE_GEO)
      .Do([&](CWnd& w) {
        EXPECT_EQ(DlgText(w, CKostraDlg::IDC_FIRST_LABEL), TranslateModuleText(L"@Koordinate@Breite"));
        EXPECT_EQ(DlgText(w, CKostraDlg::IDC_SECOND_LABEL), TranslateModuleText(L"@Koordinate@L\u00e4nge"));
      })
      .Press(CKostraDlg::IDC_MODE_GK)
      .SetText(CKostraDlg::IDC_FIRST, L"3500,5")
      .Press(CKostraDlg::IDC_MODE_GK)
      .Do([&](CWnd& w) { EXPECT_EQ(DlgText(w, CKostraDlg::IDC_FIRST), CString(L"3500.5")); })
      .Press(IDOK);
  CKostraDlg dialog;
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.mode, 1);
  EXPECT_EQ(dialog.first, CString(L"3500.5"));
  EXPECT_EQ(dialog.second, CString(L"106"));
  (void)driver;
}

// The roof library from its registry entry: a missing file, a library without the entry, status
// -5 and 0 with their texts, a zero answer that takes nothing, and a grid cell taken over; the App
// Paths entry with two folders uses the first.
TEST_F(RainDialogTest, KostraLibraryAgainstStandIns) {
  RainRoot root;
  const fs::path standins = TestBinaryFolder() / "kostra-standins";
  ASSERT_TRUE(fs::exists(standins / "with-entry" / "libkostradwddach-fs.so")) << standins;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  RainItem site;
  {
    // No entry at all, then an entry naming a folder without the file.
    driver.Answer(IDOK, L"KOSTRA-DWD 2000 Dach");
    EXPECT_EQ(QueryKostraDachLibrary(nullptr, site), 0);
    MachineKeyScope key(kDachKey, L"Directory", AfxWindowsPath((root.root() / "fehlt").string()) + L"\\");
    driver.Answer(IDOK, L"Es konnte keine Installation");
    EXPECT_EQ(QueryKostraDachLibrary(nullptr, site), 0);
  }
  {
    MachineKeyScope key(kDachKey, L"Directory", AfxWindowsPath((standins / "without-entry").string()) + L"\\");
    driver.Answer(IDOK, L"Prozedur-Einsprungspunkt wurde nicht gefunden");
    EXPECT_EQ(QueryKostraDachLibrary(nullptr, site), 0);
  }
  MachineKeyScope key(
      kDachAppPath, L"Path",
      AfxWindowsPath((standins / "with-entry").string()) + L"\\;" + AfxWindowsPath((root.root() / "zweiter").string()));
  const struct {
    const wchar_t* column;
    const wchar_t* message;  // empty: none
    int result;
  } cases[] = {
      {L"5", L"Fehlercode: -5\nRegenspende wurde fehlerhaft ermittelt.", 0},
      {L"6", L"Fehlercode: 0\nUnbekannter Fehler!", 0},
      {L"7", L"", 0},
      {L"40", L"", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.column).ToUtf8());
    driver.ExpectDialog(CKostraDlg::IDD)
        .Do([&](CWnd& w) { EXPECT_EQ(DlgText(w, CKostraDlg::IDC_FIRST), CString(L"40")); })
        .SetText(CKostraDlg::IDC_FIRST, c.column)
        .Press(IDOK);
    if (*c.message) driver.Answer(IDOK, c.message);
    site.name = L"vorher";
    EXPECT_EQ(QueryKostraDachLibrary(nullptr, site), c.result);
  }
  EXPECT_EQ(site.name, CString(L"Kostra-Rasterfeld: Spalte: 40, Zeile: 40"));
  EXPECT_DOUBLE_EQ(site.r5_5, 340);
  EXPECT_DOUBLE_EQ(site.r5_100, 550);
  EXPECT_DOUBLE_EQ(site.r15_30, 280);
  EXPECT_EQ(KostraStatusText(-10000), TranslateModuleText(L"Programm konnte nicht korrekt ausgef\u00fchrt werden."));
  EXPECT_EQ(KostraStatusText(-1), TranslateModuleText(L"Nicht existierendes Rasterfeld vorgegeben."));
  EXPECT_EQ(KostraStatusText(-2), TranslateModuleText(L"Falscher Mode vorgegeben."));
}

// The program from its App Paths entry: started by its exact path without arguments, its export
// read afterwards; a registered path without a file says it is not installed; a file that cannot
// be started says so with its path. The settings page takes the exported site from its list.
TEST_F(RainDialogTest, KostraProgramAgainstStandIn) {
  RainRoot root;
  AwConfigScope settings;
  const fs::path program = TestBinaryFolder() / "kostra-standins" / "kostra_program_standin";
  ASSERT_TRUE(fs::exists(program));
  const std::string exportFolder = AfxNativePath(RainDataFolder());
  const char* before = std::getenv("VX_KOSTRA_EXPORT_FOLDER");
  ASSERT_EQ(before, nullptr);
  ::setenv("VX_KOSTRA_EXPORT_FOLDER", exportFolder.c_str(), 1);
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  RainItem site;
  {
    MachineKeyScope key(kProgramAppPath, L"", AfxWindowsPath((root.root() / "fehlt.exe").string()));
    driver.Answer(IDOK, L"Es konnte keine Installation");
    EXPECT_EQ(RunKostraDwdProgram(nullptr, site), 0);
  }
  {
    // A file that is not a program: the start fails and says so.
    WriteFile(root.root() / "kaputt.exe", "kein Programm");
    fs::permissions(root.root() / "kaputt.exe", fs::perms::owner_read | fs::perms::owner_write);
    const CString broken = AfxWindowsPath((root.root() / "kaputt.exe").string());
    MachineKeyScope key(kProgramAppPath, L"", broken);
    driver.Answer(IDOK, L"Hinweise zur weiteren Bedienung");
    driver.Answer(IDOK, broken);
    EXPECT_EQ(RunKostraDwdProgram(nullptr, site), 0);
  }
  MachineKeyScope key(kProgramAppPath, L"", AfxWindowsPath(program.string()));
  driver.ExpectDialog(CRainConfigDlg::IDD)
      .Press(CRainConfigDlg::IDC_KOSTRA)
      .ChooseMenuItem(CRainConfigDlg::ID_KOSTRA_PROGRAM)
      .Answer(IDOK, L"Hinweise zur weiteren Bedienung")
      .Choose(CRainConfigDlg::IDC_SITES, L"KOSTRA-XML: Stand-in")
      .Do([&](CWnd& w) {
        EXPECT_EQ(DlgText(w, CRainConfigDlg::IDC_NAME), CString(L"Stand-in"));
        EXPECT_EQ(DlgText(w, CRainConfigDlg::IDC_SOURCE), CString(L"Quelle: Regen.tab (+1 KOSTRA-XML)"));
      })
      .Press(IDOK);
  CRainConfigDlg page(true);
  EXPECT_EQ(page.DoModal(), IDOK);
  ::unsetenv("VX_KOSTRA_EXPORT_FOLDER");
  EXPECT_EQ(settings.config.rain.site.name, CString(L"Stand-in"));
  EXPECT_DOUBLE_EQ(settings.config.rain.site.r5_5, 320);
  std::ifstream args(fs::path(exportFolder) / "arguments.txt");
  std::string all((std::istreambuf_iterator<char>(args)), {});
  EXPECT_EQ(all, "") << "no arguments handed on";
}

// The page's file imports: "+ KOSTRA-XML" under DIN 1986-100 refuses a file it cannot read with its
// message and takes a readable one; under ÖNORM B 2501 the "ÖKOSTRA" button imports a design-rainfall
// file (10.0 mm in 5 minutes: 333.3 l/(s·ha)) and the link to the portal is shown.
TEST_F(RainDialogTest, SettingsPageImportsFiles) {
  RainRoot root;
  AwConfigScope settings;
  const fs::path elsewhere = root.root() / "import";
  WriteFile(elsewhere / "kaputt.xml", "<dwd:dwd><Programm/>");
  WriteFile(elsewhere / "ort.xml",
            "<dwd:dwd><Programm/><KOSTRA><Ortsname>Importort</Ortsname></KOSTRA><Daten><D dauer=\"5\">"
            "<T a=\"5\"><RN>333</RN></T></D></Daten></dwd:dwd>");
  WriteFile(elsewhere / "gp.txt",
            "Bemessungsniederschlag\nGitterpunkt 99\na\nb\nc\nx x 5 Bemessung x 10.0 x 12.0 x x x 20.0 x x 25.0\n");
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.ExpectDialog(CRainConfigDlg::IDD)
      .Press(CRainConfigDlg::IDC_KOSTRA_XML)
      .PickFile(AfxWindowsPath((elsewhere / "kaputt.xml").string()))
      .Answer(IDOK, L"Fehler: Die Datei konnte nicht gelesen werden!")
      .Press(CRainConfigDlg::IDC_KOSTRA_XML)
      .PickFile(AfxWindowsPath((elsewhere / "ort.xml").string()))
      .Do([&](CWnd& w) {
        EXPECT_EQ(DlgText(w, CRainConfigDlg::IDC_NAME), CString(L"Importort"));
        EXPECT_EQ(DlgText(w, CRainConfigDlg::IDC_DESIGN), CString(L"r5,5"));
      })
      .Press(IDOK);
  CRainConfigDlg page(true);
  ASSERT_EQ(page.DoModal(), IDOK);
  EXPECT_DOUBLE_EQ(doubleVar(L"REGENSPENDE"), 333);

  settings.config.verfahren = 2;
  driver.ExpectDialog(CRainConfigDlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(DlgText(w, CRainConfigDlg::IDC_KOSTRA), CString(L"\u00d6KOSTRA"));
        EXPECT_TRUE(w.GetDlgItem(CRainConfigDlg::IDC_LINK)->IsWindowVisible());
        EXPECT_FALSE(w.GetDlgItem(CRainConfigDlg::IDC_KOSTRA_XML)->IsWindowVisible());
      })
      .Press(CRainConfigDlg::IDC_KOSTRA)
      .PickFile(AfxWindowsPath((elsewhere / "gp.txt").string()))
      .Do([&](CWnd& w) {
        EXPECT_EQ(DlgText(w, CRainConfigDlg::IDC_NAME),
                  L"Gitterpunkt 99" + TranslateModuleText(L" (Bemessungsniederschlag)"));
        CString text;
        static_cast<CVxGridCtrl*>(w.GetDlgItem(CRainConfigDlg::IDC_GRID))->GetCellText(0, 0, text);
        EXPECT_EQ(text, CString(L"333.3"));
      })
      .Press(IDOK);
  CRainConfigDlg austrian(true);
  ASSERT_EQ(austrian.DoModal(), IDOK);
  EXPECT_NEAR(doubleVar(L"FREIFLREGENSPENDE"), 333.33, 0.005);
  EXPECT_NEAR(doubleVar(L"JAHRHUNDERTREGEN"), 25.0 * 10000 / 300, 0.005);
  EXPECT_TRUE(fs::exists(root.folder() / "gp.txt")) << "a copy in the module data folder";
}
