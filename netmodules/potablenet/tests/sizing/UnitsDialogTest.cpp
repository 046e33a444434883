// The unit-settings dialog, scripted: Cancel restores the units from the backup in the user's own folder
// (mode 0700), presets, schemes saved, listed and loaded again, the backup never listed, damaged and
// unwritable files; a saved scheme is read back by python3.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <afx/path.h>
#include <afx/ui/driver.h>
#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>

#include "dialogs/sizing/VxUnitsKonfigDlg.h"

namespace {

namespace fs = std::filesystem;
using Dlg = CVxUnitsKonfigDlg;
constexpr int kMbar = 19003;  // the pressure unit of "Standard GUS"

class UnitsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::path(::testing::TempDir()) / ("potablenet_units_" + std::to_string(::getpid()));
    fs::create_directories(m_dir / "data");
    if (const char* old = std::getenv("XDG_STATE_HOME")) m_oldState = old;
    ::setenv("XDG_STATE_HOME", (m_dir / "state").c_str(), 1);
    m_saved = vxUnits::saveSettingsString();
  }
  void TearDown() override {
    vxUnits::loadSettingsString(m_saved);
    if (m_oldState)
      ::setenv("XDG_STATE_HOME", m_oldState->c_str(), 1);
    else
      ::unsetenv("XDG_STATE_HOME");
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  CString data(const char* name) const { return AfxWindowsPath((m_dir / "data" / name).string()); }
  INT_PTR run() {
    Dlg dlg(nullptr, AfxWindowsPath((m_dir / "data").string() + "/"));
    const INT_PTR result = dlg.DoModal();
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    return result;
  }
  int pressureUnit() const { return usFliessDruck_Pa()->getTargetUnit(); }

  fs::path m_dir;
  std::optional<std::string> m_oldState;
  CString m_saved;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope{driver};
};

// Cancel after "Standard US" puts every unit back; the backup lies in the user's folder with mode 0700.
TEST_F(UnitsDialogTest, CancelRestoresFromThePrivateBackup) {
  const int before = pressureUnit();
  driver.ExpectDialog(Dlg::IDD)
      .Press(Dlg::IDC_LOAD)
      .ChooseMenuItem(L"Standard US")
      .Do([&](CWnd&) { EXPECT_NE(pressureUnit(), before); })
      .Press(IDCANCEL);
  EXPECT_EQ(run(), IDCANCEL);
  EXPECT_EQ(pressureUnit(), before);
  const fs::path folder = m_dir / "state" / "vexaro" / "unitSettings";
  struct stat st {};
  ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(fs::exists(folder / "lastUserSet.unitSettings"));
}

// "Standard GUS": pressures in mbar (19003), other quantities at their defaults; "Schließen" keeps it.
// With no known scheme "Speichern" goes straight to the file dialog; python3 reads the file as
// UTF-16 text with the root "UnitSettings" and the pressure entry.
TEST_F(UnitsDialogTest, GusPresetSavedAndReadBack) {
  vxUnitSetting* flow = usVolumenStrom_ls();
  driver.ExpectDialog(Dlg::IDD)
      .Press(Dlg::IDC_LOAD)
      .ChooseMenuItem(L"Standard GUS")
      .Press(Dlg::IDC_DETAILS)
      .Do([](CWnd& dlg) {
        auto* grid = dynamic_cast<CVxGridCtrl*>(dlg.GetDlgItem(Dlg::IDC_GRID));
        ASSERT_NE(grid, nullptr);
        EXPECT_TRUE(grid->IsWindowVisible());
        const CString rows = grid->DumpText(TRUE);
        EXPECT_NE(rows.Find(vxUnits::getUnitName(usFliessDruck_Pa())), -1) << rows.GetString();
        CString button;
        dlg.GetDlgItem(Dlg::IDC_DETAILS)->GetWindowText(button);
        EXPECT_EQ(button, L"<< Details");
      })
      .Press(Dlg::IDC_SAVE)
      .PickFile(data("gus.unitSettings"))
      .Press(IDOK);
  EXPECT_EQ(run(), IDOK);
  EXPECT_EQ(pressureUnit(), kMbar);
  EXPECT_EQ(flow->getTargetUnit(), flow->getDefaultTargetUnit());
  const std::string file = (m_dir / "data" / "gus.unitSettings").string();
  const std::string key(usFliessDruck_Pa()->getKey().ToUtf8());
  const std::string script =
      "import re,sys\n"
      "t=open(sys.argv[1],'rb').read().decode('utf-16')\n"
      "assert t.lstrip('\\ufeff').split()[0]=='UnitSettings', t[:40]\n"
      "m=re.search(re.escape(sys.argv[2])+r'\\s*\\{[^}]*TARGET\\s*=\\s*\"(\\d+)\"',t)\n"
      "assert m and m.group(1)=='19003', t[:200]\n";
  std::ofstream(m_dir / "check.py") << script;
  const std::string command = "python3 '" + (m_dir / "check.py").string() + "' '" + file + "' '" + key + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
}

// A scheme saved, changed, loaded from the list again; the backup's title is never listed; a damaged
// file and an unwritable path give their messages and change nothing.
TEST_F(UnitsDialogTest, SchemesListedLoadedAndRefused) {
  const int before = pressureUnit();
  std::ofstream(m_dir / "data" / "lastUserSet.unitSettings") << "x";
  std::ofstream(m_dir / "data" / "kaputt.unitSettings") << "UnitSettings { VERSION = \"1\"; ";
  ASSERT_TRUE(vxUnits::saveSettings(data("eigen.unitSettings")));
  driver.ExpectDialog(Dlg::IDD)
      .Do([](CWnd& dlg) {
        const auto& files = dynamic_cast<Dlg&>(dlg).knownFiles();
        EXPECT_EQ(files.size(), 2u);
        for (const CString& f : files) EXPECT_EQ(f.Find(L"lastUserSet"), -1) << f.GetString();
      })
      .Press(Dlg::IDC_LOAD)
      .ChooseMenuItem(L"Standard US")
      .Press(Dlg::IDC_LOAD)
      .ChooseMenuItem(L"kaputt")
      .Answer(IDOK, L"Laden nicht erfolgreich!")
      .Do([&](CWnd&) { EXPECT_NE(pressureUnit(), before); })
      .Press(Dlg::IDC_LOAD)
      .ChooseMenuItem(L"eigen")
      .Do([&](CWnd&) { EXPECT_EQ(pressureUnit(), before); })
      .Press(Dlg::IDC_SAVE)
      .ChooseMenuItem(L"Neue Datei...")
      .PickFile(AfxWindowsPath((m_dir / "fehlt" / "x.unitSettings").string()))
      .Answer(IDOK, L"Speichern nicht erfolgreich!")
      .Press(IDOK);
  EXPECT_EQ(run(), IDOK);
  EXPECT_EQ(pressureUnit(), before);
  EXPECT_FALSE(fs::exists(m_dir / "fehlt"));
}

}  // namespace
