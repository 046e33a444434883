// The font dialog through the scripted and the batch driver.
#include <gtest/gtest.h>

#include <cwchar>

#include "afx/ui/driver.h"
#include "afx/ui/fontdlg.h"

namespace {

TEST(FontDialog, ScriptChoosesFaceSizeStyleAndColour) {
  LOGFONT lf{};
  lf.lfHeight = -13;  // 10 points on the screen
  lf.lfWeight = FW_BOLD;
  std::wcscpy(lf.lfFaceName, L"Arial");
  CHOOSEFONT cf;
  cf.lpLogFont = &lf;
  cf.Flags = CF_EFFECTS | CF_INITTOLOGFONTSTRUCT | CF_SCREENFONTS;
  cf.rgbColors = RGB(1, 2, 3);
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.In(CFontDialog::IDD)
      .Do(
          [](CWnd& w) {
            CString size, color;
            w.GetDlgItemText(CFontDialog::IDC_SIZE, size);
            w.GetDlgItemText(CFontDialog::IDC_COLOR, color);
            EXPECT_EQ(size, L"10");
            EXPECT_EQ(color, L"1 2 3");
            EXPECT_NE(AfxSnapshot(&w, CFontDialog::IDC_STYLE).Find(L"* Fett"), -1);
          },
          L"initial font")
      .SetText(CFontDialog::IDC_SIZE, L"0")
      .Press(IDOK)
      .Answer(IDOK, L"Größe")
      .SetText(CFontDialog::IDC_COLOR, L"0 0 256")
      .SetText(CFontDialog::IDC_SIZE, L"12")
      .Press(IDOK)
      .Answer(IDOK, L"Farbe")
      .SetText(CFontDialog::IDC_COLOR, L"0 0 255")
      .SetText(CFontDialog::IDC_FACE, L"DejaVu Sans")
      .Choose(CFontDialog::IDC_STYLE, L"Kursiv")
      .Press(IDOK);
  ASSERT_TRUE(ChooseFontW(&cf));
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
  EXPECT_EQ(lf.lfHeight, -16);  // 12 points at 96 dpi
  EXPECT_EQ(cf.iPointSize, 120);
  EXPECT_EQ(cf.rgbColors, RGB(0, 0, 255));
  EXPECT_EQ(CString(lf.lfFaceName), L"DejaVu Sans");
  EXPECT_EQ(lf.lfWeight, FW_NORMAL);
  EXPECT_NE(lf.lfItalic, 0);
}

TEST(FontDialog, CancelledInScriptAndBatchRuns) {
  LOGFONT lf{};
  lf.lfHeight = -13;
  CHOOSEFONT cf;
  cf.lpLogFont = &lf;
  cf.Flags = CF_INITTOLOGFONTSTRUCT;
  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.In(CFontDialog::IDD).SetText(CFontDialog::IDC_SIZE, L"30").Press(IDCANCEL);
    EXPECT_FALSE(ChooseFontW(&cf));
  }
  CBatchDriver batch;
  CUserInteractionDriverScope scope(batch);
  EXPECT_FALSE(ChooseFontW(&cf));
  EXPECT_EQ(lf.lfHeight, -13);
  EXPECT_FALSE(ChooseFontW(nullptr));
}

}  // namespace
