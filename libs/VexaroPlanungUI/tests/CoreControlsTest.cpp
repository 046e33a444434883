// The group-box helper and the colour edit the assistant uses, and the
// input box through the scripted driver.
#include <gtest/gtest.h>

#include "TestEnv.h"
#include "corebase/ClrEdit.h"
#include "corebase/DialogExt.h"
#include "corebase/InputBox.h"
#include "corebase/WideComboBox.h"

namespace {

// Exercises small window helpers on real controls. The dialog here is only a carrier: its
// in-memory template places controls inside, outside and across a group box, and the first test
// hides, shows and subclasses them by id. The input box needs no such carrier and is run modally
// with scripted typing and button presses.
class CGroupDlg : public CModelessDialog {
 public:
  enum { IDD = 4994, IDC_GROUP = 10, IDC_IN1 = 11, IDC_IN2 = 12, IDC_OUT = 13, IDC_EDGE = 14, IDC_COMBO = 15 };
  CGroupDlg() : CModelessDialog(IDD, nullptr) {
    CDialogTemplate t(IDD, L"Gruppe", 200, 100, WS_POPUP);
    // The rectangles decide the result: the group spans x 5 to 100, IDC_IN1 and IDC_IN2 lie wholly
    // within it, IDC_OUT starts at 110, and IDC_EDGE runs from 90 to 120 across the border.
    t.GroupBox(IDC_GROUP, L"Zähler", CRect(5, 5, 100, 60))
        .LText(IDC_IN1, L"Durchfluss", CRect(10, 15, 50, 25))
        .EditText(IDC_IN2, CRect(55, 15, 95, 25))
        .EditText(IDC_OUT, CRect(110, 15, 150, 25))
        .EditText(IDC_EDGE, CRect(90, 50, 120, 58))  // reaches outside
        .ComboBox(IDC_COMBO, CRect(110, 30, 140, 80));
    SetTemplate(t);
  }
};

TEST(CoreControlsTest, GroupBoxContentsAndColourEdit) {
  StartPlanungLibrary();
  CGroupDlg dlg;
  ASSERT_TRUE(dlg.Create());
  // IsWindowVisible is also false for a child of a hidden parent, so the dialog has to be shown
  // first.
  dlg.ShowWindow(SW_SHOW);
  // The return value counts the controls switched: the two inside, without the frame itself.
  EXPECT_EQ(WndUtil::ShowGroupBoxContents(&dlg, CGroupDlg::IDC_GROUP, SW_HIDE), 2);
  EXPECT_FALSE(dlg.GetDlgItem(CGroupDlg::IDC_IN1)->IsWindowVisible());
  EXPECT_FALSE(dlg.GetDlgItem(CGroupDlg::IDC_IN2)->IsWindowVisible());
  EXPECT_TRUE(dlg.GetDlgItem(CGroupDlg::IDC_GROUP)->IsWindowVisible());
  EXPECT_TRUE(dlg.GetDlgItem(CGroupDlg::IDC_OUT)->IsWindowVisible());
  EXPECT_TRUE(dlg.GetDlgItem(CGroupDlg::IDC_EDGE)->IsWindowVisible());
  EXPECT_EQ(WndUtil::ShowGroupBoxContents(&dlg, CGroupDlg::IDC_GROUP, SW_SHOW), 2);
  EXPECT_TRUE(dlg.GetDlgItem(CGroupDlg::IDC_IN2)->IsWindowVisible());
  // An unknown group id and a null parent both give 0.
  EXPECT_EQ(WndUtil::ShowGroupBoxContents(&dlg, 999, SW_HIDE), 0);
  EXPECT_EQ(WndUtil::ShowGroupBoxContents(nullptr, CGroupDlg::IDC_GROUP, SW_HIDE), 0);

  CClrEdit edit;
  // Attaches the C++ object to the control the dialog already created; it is detached again before
  // the dialog is destroyed.
  ASSERT_TRUE(edit.SubclassDlgItem(CGroupDlg::IDC_OUT, &dlg));
  EXPECT_EQ(edit.GetTextColor(), GetSysColor(COLOR_WINDOWTEXT));
  edit.SetTextColor(RGB(255, 0, 0));
  EXPECT_EQ(edit.GetTextColor(), RGB(255, 0, 0));
  edit.UnsubclassWindow();

  CWideComboBox combo;
  ASSERT_TRUE(combo.SubclassDlgItem(CGroupDlg::IDC_COMBO, &dlg));
  combo.AddString(L"kurz");
  combo.AddString(L"ein sehr viel längerer Eintrag der Liste");
  CRect r;
  combo.GetWindowRect(&r);
  // The long entry needs more room than the 30 units the closed box has.
  EXPECT_GT(combo.FitDroppedWidth(), r.Width());
  combo.UnsubclassWindow();
  dlg.DestroyWindow();
}

TEST(CoreControlsTest, InputBox) {
  StartPlanungLibrary();
  struct Case {
    bool ok;
    const wchar_t* typed;
    bool answer;
    const wchar_t* after;
  } cases[] = {{true, L"Pumpe", true, L"Pumpe"}, {false, L"Pumpe", false, L"alt"}};
  // Both rounds type the same text, so the unchanged "alt" after Cancel shows that only OK writes
  // to the caller's string.
  for (const Case& c : cases) {
    CString prompt;
    CScriptedDriver script;
    script.In(kInputBoxTemplate)
        .Do([&](CWnd& w) { w.GetWindowText(prompt); })
        .SetText(kInputBoxEdit, c.typed)
        .Press(c.ok ? IDOK : IDCANCEL);
    CUserInteractionDriverScope use(script);
    CString text = L"alt";
    EXPECT_EQ(advInputBox(nullptr, L"Text eingeben", L"Symbolsuche", text), c.answer);
    EXPECT_EQ(text, CString(c.after));
    EXPECT_EQ(prompt, L"Symbolsuche");
  }
}

}  // namespace
