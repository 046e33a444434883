// Unit-aware data exchange in a dialog and the unit change from a label.
#include "corebase/DialogExt.h"
#include "corebase/Units.h"

#include <gtest/gtest.h>

namespace {

enum : UINT { IDD_PRESSURE = 31960, IDC_VALUE = 31961, IDC_UNIT = 31962 };

class CPressureDlg : public CDialogExt {
 public:
  explicit CPressureDlg(vxUnitSetting* setting) : CDialogExt(IDD_PRESSURE), m_setting(setting) {
    CDialogTemplate t(IDD_PRESSURE, L"Druck", 160, 60);
    t.EditText(IDC_VALUE, CRect(5, 5, 80, 17))
        .LText(IDC_UNIT, L"", CRect(85, 5, 120, 17), SS_NOTIFY)
        .DefPushButton(IDOK, L"OK", CRect(50, 40, 100, 54))
        .PushButton(IDCANCEL, L"Abbrechen", CRect(105, 40, 155, 54));
    SetTemplate(t);
  }
  double m_pressure = 1250.0;  // Pa

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    CDialogExt::DoDataExchange(pDX);
    vxUnits::ddx(pDX, IDC_VALUE, m_pressure, m_setting, IDC_UNIT, 0.0, 1e6, L"%s");
  }
  vxUnitSetting* m_setting;
};

CString DdxTextOf(CWnd& dlg, int id) {
  CString s;
  dlg.GetDlgItemText(id, s);
  return s;
}

TEST(UnitsDdx, ShownInTheTargetUnitCheckedAndStoredInTheBaseUnit) {
  vxUnitSetting setting(L"t_Ddx_Pa", L"Fließdruck", 19001, 19002, 0, 1);
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.ExpectDialog(IDD_PRESSURE)
      .Do([](CWnd& dlg) {
        EXPECT_STREQ(DdxTextOf(dlg, IDC_VALUE).GetString(), L"12.5");
        EXPECT_STREQ(DdxTextOf(dlg, IDC_UNIT).GetString(), L"hPa");
      })
      .SetText(IDC_VALUE, L"-3")
      .Press(IDOK)
      .Answer(IDOK, L"zwischen 0.0 hPa und 10000.0 hPa")
      .SetText(IDC_VALUE, L"viel")
      .Press(IDOK)
      .Answer(IDOK, L"Bitte geben Sie eine Zahl ein.")
      .SetText(IDC_VALUE, L"0,5 bar")  // a labelled value in another unit
      .Do([](CWnd& dlg) { EXPECT_TRUE(CUnitDummyDialog::changeSettingOnLabelClick(&dlg, IDC_UNIT)); })
      .ChooseMenuItem(L"kPa (Kilopascal)")
      .Do([](CWnd& dlg) {
        EXPECT_STREQ(DdxTextOf(dlg, IDC_VALUE).GetString(), L"50.00");
        EXPECT_STREQ(DdxTextOf(dlg, IDC_UNIT).GetString(), L"kPa");
      })
      .Press(IDOK);
  CPressureDlg dlg(&setting);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_DOUBLE_EQ(dlg.m_pressure, 50000.0);
  EXPECT_EQ(setting.getTargetUnit(), 19003);
  EXPECT_EQ(driver.Remaining(), 0u);
  EXPECT_EQ(driver.Messages().size(), 2u);
}

}  // namespace
