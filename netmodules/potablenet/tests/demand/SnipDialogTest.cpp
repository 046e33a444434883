// The SNiP building editors, scripted: twenty copies numbered 400 to 419 and the refused twenty-first,
// a free number used again, the name length and the characters the record cannot keep, warm above
// total refused, and the template file written only on OK (read back by python3).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <afx/path.h>
#include <afx/ui/controls.h>
#include <afx/ui/driver.h>

#include "dialogs/demand/SnipFlowsDlg.h"

namespace {

namespace fs = std::filesystem;
using Flows = CSnipFlowsDlg;
using Manage = CSnipFlowsVorlageDlg;

class SnipDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::path(::testing::TempDir()) / ("potablenet_snipdlg_" + std::to_string(::getpid()));
    fs::create_directories(m_dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  fs::path file() const { return m_dir / "SNIP_UserDefBuildings.snipx"; }
  CSnipGebaeudeListe templates() const { return CSnipGebaeudeListe(AfxWindowsPath(file().string())); }
  void done() { EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString(); }

  fs::path m_dir;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope{driver};
};

// A new template: a name over 60 characters and warm above total are refused, ';' and ':' become ','.
// Cancel writes no file; OK writes it with the one template, which python3 reads back.
TEST_F(SnipDialogTest, NewTemplateAndTheFileOnlyOnOk) {
  CSnipGebaeudeListe list = templates();
  CSnipGebaeudeListe project;
  driver.ExpectDialog(Manage::IDD)
      .Press(Manage::IDC_NEW)
      .ExpectDialog(Flows::IDD)
      .SetText(Flows::IDC_NAME, CString(L'x', 61))
      .SetText(Flows::IDC_DAY_TOT, L"200")
      .SetText(Flows::IDC_DAY_HOT, L"300")
      .Press(IDOK)
      .Answer(IDOK)  // the name's length
      .SetText(Flows::IDC_NAME, L"Haus;A:1")
      .Press(IDOK)
      .Answer(IDOK, L"Die Verbräuche (Warm) dürfen nicht größer sein als die Gesamtverbräuche.")
      .SetText(Flows::IDC_DAY_HOT, L"80")
      .Do([](CWnd& dlg) {
        dlg.UpdateData(TRUE);
        dlg.UpdateData(FALSE);
        CString cold;
        dlg.GetDlgItem(Flows::IDC_DAY_COLD)->GetWindowText(cold);
        EXPECT_EQ(cold, L"120.00");  // 200 - 80
      })
      .Press(IDOK)
      .Press(IDCANCEL);
  Manage cancelled(nullptr, list, project);
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  done();
  EXPECT_FALSE(fs::exists(file()));

  driver.ExpectDialog(Manage::IDD)
      .Press(Manage::IDC_NEW)
      .ExpectDialog(Flows::IDD)
      .SetText(Flows::IDC_NAME, L"Haus;A:1")
      .SetText(Flows::IDC_DAY_TOT, L"200")
      .Press(IDOK)
      .Press(IDOK);
  Manage dlg(nullptr, list, project);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  done();
  ASSERT_EQ(list.getCount(), 1);
  EXPECT_EQ(list.getAt(0).name, L"Haus,A,1");
  ASSERT_TRUE(fs::exists(file()));
  const std::string script =
      "import sys\n"
      "b=open(sys.argv[1],'rb').read()\n"
      "t=b.decode('utf-16') if b[:2] in (b'\\xff\\xfe',b'\\xfe\\xff') else b.decode('utf-8')\n"
      "t=t.lstrip('\\ufeff')\n"
      "assert t.split()[0].startswith('SNIP_USER_BUILDINGS'), t[:60]\n"
      "assert t.count('Haus,A,1')==1, t\n";
  std::ofstream(m_dir / "check.py") << script;
  EXPECT_EQ(std::system(("python3 '" + (m_dir / "check.py").string() + "' '" + file().string() + "'").c_str()), 0);
}

// Twenty copies get 400 to 419; the twenty-first is refused; after removing 401 the next copy is 401.
TEST_F(SnipDialogTest, ProjectNumbersAndTheLimit) {
  CSnipGebaeudeListe list = templates();
  SNiP_GebaudeDaten t;
  t.name = L"Vorlage";
  t.number = 400;
  list.add(t);
  ASSERT_TRUE(list.saveToFile());
  CSnipGebaeudeListe project;
  driver.ExpectDialog(Manage::IDD).Choose(Manage::IDC_TEMPLATES, 0);
  for (int i = 0; i < 20; ++i) driver.Press(Manage::IDC_COPY);
  driver.Press(Manage::IDC_COPY)
      .Answer(IDOK, L"Mehr Gebäude sind in diesem Projekt nicht möglich!")
      .Choose(Manage::IDC_PROJECT, 1)
      .Press(Manage::IDC_REMOVE_PROJECT)
      .Choose(Manage::IDC_TEMPLATES, 0)
      .Press(Manage::IDC_COPY)
      .Press(IDOK);
  Manage dlg(nullptr, list, project);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  done();
  ASSERT_EQ(project.getCount(), 20);
  EXPECT_EQ(project.getAt(18).number, 419);
  EXPECT_EQ(project.getAt(19).number, 401);
}

// A damaged template file opens as an empty list without a message.
TEST_F(SnipDialogTest, DamagedTemplateFileIsEmpty) {
  std::ofstream(file()) << "SNIP_USER_BUILDINGS { VER = ";
  CSnipGebaeudeListe list = templates();
  CSnipGebaeudeListe project;
  driver.ExpectDialog(Manage::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_EQ(static_cast<CListBox*>(dlg.GetDlgItem(Manage::IDC_TEMPLATES))->GetCount(), 0);
        EXPECT_FALSE(dlg.GetDlgItem(Manage::IDC_COPY)->IsWindowEnabled());
      })
      .Press(IDCANCEL);
  Manage dlg(nullptr, list, project);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  done();
  EXPECT_TRUE(driver.Messages().empty());
}

}  // namespace
