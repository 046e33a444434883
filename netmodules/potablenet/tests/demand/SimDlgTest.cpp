// The theme dialog of the standstill and insulation themes, scripted: the time field only for the
// standstill theme, the time checked, the dialog asked again after every display until cancelled.
#include <gtest/gtest.h>

#include "../CaptureParts.h"
#include "afx/ui/driver.h"
#include "dialogs/demand/SimDlg.h"

namespace {

class SimDlgTest : public CaptureFixture {};

TEST_F(SimDlgTest, ThemesTimeFieldAndRepeatUntilCancel) {
  EXPECT_STREQ(GetTemperaturThemeKey(0), L"CLR_AQLOP_TRANSIENT_TEMPERATUR");
  EXPECT_STREQ(GetTemperaturThemeKey(5), L"CLR_ISOPROZENT");
  EXPECT_STREQ(GetTemperaturThemeKey(6), L"");
  CScriptedDriver script;
  const auto timeEnabled = [](CWnd& w) { return w.GetDlgItem(CSimDlg::IDC_TIME)->IsWindowEnabled() != FALSE; };
  CString caption;
  script.ExpectDialog(CSimDlg::IDD)
      .Do([&](CWnd& w) {
        w.GetWindowText(caption);
        EXPECT_TRUE(timeEnabled(w));
        CString time;
        w.GetDlgItemText(CSimDlg::IDC_TIME, time);
        EXPECT_EQ(time, L"2");  // 7200 s
      })
      .SetText(CSimDlg::IDC_TIME, L"200000")
      .Press(IDOK)
      .Answer(IDOK, L"100000")
      .Do([&](CWnd& w) { EXPECT_TRUE(w.IsWindowVisible()); }, L"still open")
      .SetText(CSimDlg::IDC_TIME, L"1,5")
      .Check(CSimDlg::IDC_THEME_FIRST + 3)
      .Do([&](CWnd& w) { EXPECT_FALSE(timeEnabled(w)); }, L"time off for the thickness")
      .Check(CSimDlg::IDC_THEME_FIRST)
      .Do([&](CWnd& w) { EXPECT_TRUE(timeEnabled(w)); }, L"time on again")
      .Press(IDOK)
      .Answer(IDOK, L"Transaction")  // no drawing to give the colours back to in this fixture
      .ExpectDialog(CSimDlg::IDD)
      .Do([&](CWnd& w) {
        CString time;
        w.GetDlgItemText(CSimDlg::IDC_TIME, time);
        EXPECT_EQ(time, L"1.5");  // the chosen theme and time come back
        EXPECT_EQ(w.IsDlgButtonChecked(CSimDlg::IDC_THEME_FIRST), BST_CHECKED);
      })
      .Check(CSimDlg::IDC_THEME_FIRST + 5)
      .Press(IDOK)
      .Answer(IDOK, L"Transaction")
      .ExpectDialog(CSimDlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(w.IsDlgButtonChecked(CSimDlg::IDC_THEME_FIRST + 5), BST_CHECKED);
        EXPECT_FALSE(timeEnabled(w));
      })
      .Press(IDCANCEL);
  CUserInteractionDriverScope scope(script);
  EXPECT_FALSE(ShowTemperaturThemes(true, 0, 7200.0));
  EXPECT_EQ(caption, L"Zeitlicher Temperaturverlauf");
}

}  // namespace
