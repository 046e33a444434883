// The common form of the heating component dialogs, scripted: the caption, the rename button
// resetting the name field, Cancel leaving the component's name as it was and OK taking the reset.
#include <gtest/gtest.h>

#include <afx/ui/dialog.h>
#include <afx/ui/driver.h>
#include <afxwin.h>

#include "HeatHostFixture.h"
#include "netframework/model/BauteilDialog.h"
#include "netmodel/HzBauteilFrame.h"

namespace {

// Runs a small dialog of its own through RunBauteilDialog, with a script in place of the user. The
// fixture keeps the driver in force for the length of a test. The test queues the steps first,
// then runs the dialog, and afterwards compares the result, the steps left over and the
// component's name.
enum : UINT { IDD_PROBE = 31880, kProbeKey = 8100 };

class ProbeDialog : public CBauteilDialog {
 public:
  explicit ProbeDialog(vxNetBauteil* component) : CBauteilDialog(IDD_PROBE, component, kProbeKey) {
    CDialogTemplate t(IDD_PROBE, L"Probe", 220, 60);
    AddNameRow(t, 7, 220);
    // The buttons end at 213 of 220 across and 54 of 60 down, so both lie inside the template.
    t.DefPushButton(IDOK, L"OK", CRect(110, 40, 160, 54)).PushButton(IDCANCEL, L"Abbrechen", CRect(163, 40, 213, 54));
    SetTemplate(t);
  }
};

// A missing control gives an empty text too, so the check for "Ventil 7" before the rename is what
// shows that the name field exists.
CString TextOf(CWnd& dlg, int id) {
  CString text;
  if (CWnd* w = dlg.GetDlgItem(id)) w->GetWindowText(text);
  return text;
}

}  // namespace

class HeatDialogForm : public HeatHostFixture {
 protected:
  void SetUp() override {
    HeatHostFixture::SetUp();
    if (HasFatalFailure()) return;
    m_scope = std::make_unique<CUserInteractionDriverScope>(driver);
  }
  void TearDown() override {
    // Ends the driver's scope before the base class tears down, the reverse of SetUp; if SetUp
    // stopped early the pointer is null and this does nothing.
    m_scope.reset();
    HeatHostFixture::TearDown();
  }
  CScriptedDriver driver;

 private:
  std::unique_ptr<CUserInteractionDriverScope> m_scope;
};

TEST_F(HeatDialogForm, RenameActsOnTheWorkingCopy) {
  HzBauteilFrame valve(CString(), 210);
  valve.setName(L"Ventil 7");
  struct Case {
    const char* what;
    UINT button;
    const wchar_t* nameAfter;
  };
  for (const Case& c : {Case{"rename, then Cancel", IDCANCEL, L"Ventil 7"}, Case{"rename, then OK", IDOK, L""}}) {
    valve.setName(L"Ventil 7");
    driver.ExpectDialog(IDD_PROBE)
        .Do([](CWnd& dlg) {
          CString title;
          dlg.GetWindowText(title);
          EXPECT_EQ(title, L"Technische Daten");
          EXPECT_EQ(TextOf(dlg, CBauteilDialog::IDC_NAME), L"Ventil 7");
        })
        .Press(CBauteilDialog::IDC_RENAME)
        .Do([](CWnd& dlg) { EXPECT_EQ(TextOf(dlg, CBauteilDialog::IDC_NAME), L""); })
        .Press(c.button);
    ProbeDialog dlg(&valve);
    EXPECT_EQ(RunBauteilDialog(valve, dlg, nullptr, nullptr), static_cast<INT_PTR>(c.button)) << c.what;
    EXPECT_EQ(driver.Remaining(), 0u) << c.what;
    EXPECT_EQ(valve.getName(), c.nameAfter) << c.what;
  }
  // A name typed after OK is taken.
  driver.ExpectDialog(IDD_PROBE).SetText(CBauteilDialog::IDC_NAME, L"Ventil 8").Press(IDOK);
  // The loop ended with OK and an empty name, so "Ventil 8" can only come from the typed text.
  ProbeDialog dlg(&valve);
  EXPECT_EQ(RunBauteilDialog(valve, dlg, nullptr, nullptr), IDOK);
  EXPECT_EQ(valve.getName(), L"Ventil 8");
}
