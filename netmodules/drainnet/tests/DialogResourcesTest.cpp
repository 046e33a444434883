// The framework's small dialogs as the drainage module builds them: its templates, help topics and
// control numbers, and their handlers reached through the drainage numbers.
#include <gtest/gtest.h>

#include <afx/ui/controls.h>
#include <afx/ui/driver.h>
#include <corebase/DialogExt.h>
#include <netframework/ChoiceDialogs.h>
#include <netframework/ExpandingDialog.h>
#include <netframework/LayerDialog.h>
#include <netframework/PfeilDlg.h>
#include <netframework/ResultFiles.h>
#include <netframework/model/SnipFlowsDlg.h>

#include "DrainHostFixture.h"
#include "drainnet/AwDialogResources.h"
#include "drainnet/AwLabel.h"
#include "drainnet/AwLabelDialog.h"

namespace {

class DrainDialogResources : public DrainHostFixture {};

CString Text(CWnd& w, UINT id) {
  CString s;
  w.GetDlgItemText(static_cast<int>(id), s);
  return s;
}

bool Visible(CWnd& w, UINT id) {
  CWnd* item = w.GetDlgItem(static_cast<int>(id));
  return item && item->IsWindowVisible();
}

}  // namespace

// "Dimensionen festsetzen/lösen" (3042, help 0x275d0000) answers its three drainage buttons
// 1182, 1187 and 1096; the framework's numbers are not in it.
TEST_F(DrainDialogResources, DimensionsDialog) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  const std::pair<UINT, int> presses[] = {{kAwDimFixAll, 0}, {kAwDimReleaseAll, 1}, {kAwDimCancel, 2}};
  for (const auto& [button, result] : presses) {
    driver.ExpectDialog(kAwDimTemplate)
        .Do([&](CWnd& w) {
          EXPECT_EQ(DialogEx::GetHelpID(&w), kAwDimHelp);
          EXPECT_EQ(Text(w, kAwDimFixAll), CString(L"alle Dimensionen festsetzen"));
          EXPECT_EQ(w.GetDlgItem(CDimDlg::IDC_FIX_ALL), nullptr);
        })
        .Press(button);
    EXPECT_EQ(RunDimDlg(nullptr), result) << button;
  }
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
}

// The choice (3006, help 0x274b0000): a choice in the values list 1425 selects the same row of the
// texts list 1450 and the other way round.
TEST_F(DrainDialogResources, ChoiceDialogListsSelectInStep) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  CAuswahlDlg dialog;
  for (double v : {1.5, 2.5, 3.5}) dialog.m_values.Add(v);
  for (const wchar_t* t : {L"eins", L"zwei", L"drei"}) dialog.m_texts.Add(t);
  int textsRow = -1, valuesRow = -1;
  driver.ExpectDialog(kAwChoiceTemplate)
      .Do([&](CWnd& w) { EXPECT_EQ(DialogEx::GetHelpID(&w), kAwChoiceHelp); })
      .Choose(kAwChoiceValues, 2)
      .Do([&](CWnd& w) { textsRow = static_cast<CListBox*>(w.GetDlgItem(kAwChoiceTexts))->GetCurSel(); })
      .Choose(kAwChoiceTexts, 1)
      .Do([&](CWnd& w) { valuesRow = static_cast<CListBox*>(w.GetDlgItem(kAwChoiceValues))->GetCurSel(); })
      .Press(IDOK);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
  EXPECT_EQ(textsRow, 2);
  EXPECT_EQ(valuesRow, 1);
  EXPECT_DOUBLE_EQ(dialog.GetSelectedValue(), 2.5);
  EXPECT_EQ(dialog.GetSelectedText(), CString(L"zwei"));
}

// "Anzeige-Einstellungen" (3059, help 0x27430000): size edit 1207 (a stored 60 shown as 20), spin
// ranges 5-50 (1374) and 0-50 (1375), zoom 1498; the delay's edit 1145, spin and label hidden.
TEST_F(DrainDialogResources, ArrowDialog) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  CPfeilDlg dialog;
  dialog.m_size = 60;
  dialog.m_delay = 5;
  driver.ExpectDialog(kAwArrowTemplate)
      .Do([&](CWnd& w) {
        EXPECT_EQ(DialogEx::GetHelpID(&w), kAwArrowHelp);
        EXPECT_EQ(Text(w, kAwArrowSize), CString(L"20"));
        int low = 0, high = 0;
        static_cast<CSpinButtonCtrl*>(w.GetDlgItem(kAwArrowSizeSpin))->GetRange(low, high);
        EXPECT_EQ(low, 5);
        EXPECT_EQ(high, 50);
        static_cast<CSpinButtonCtrl*>(w.GetDlgItem(kAwArrowDelaySpin))->GetRange(low, high);
        EXPECT_EQ(low, 0);
        EXPECT_EQ(high, 50);
        EXPECT_TRUE(Visible(w, kAwArrowZoom));
        for (UINT hidden : {UINT(kAwArrowDelay), UINT(kAwArrowDelaySpin), UINT(CPfeilDlg::IDC_DELAY_LABEL)})
          EXPECT_FALSE(Visible(w, hidden)) << hidden;
        EXPECT_EQ(w.GetDlgItem(CPfeilDlg::IDC_SIZE), nullptr);
      })
      .SetText(kAwArrowSize, L"35")
      .Press(IDOK);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
  EXPECT_EQ(dialog.m_size, 35);
  EXPECT_EQ(dialog.m_delay, 5);
}

// "Layer wählen" (3052, help 0x27420000, list 1247): a stored choice opens it by hand, the button
// 1180 turns it back to the automatic set.
TEST_F(DrainDialogResources, LayerDialogResetThroughItsDrainageButton) {
  ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_ABWASSER, L"LAYER_AW_RESOURCES", L"0", 2), 0);
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  CLayerDialogTiergrid dialog;
  dialog.m_variable = L"LAYER_AW_RESOURCES";
  CString before, after;
  driver.ExpectDialog(kAwLayersTemplate)
      .Do([&](CWnd& w) {
        EXPECT_EQ(DialogEx::GetHelpID(&w), kAwLayersHelp);
        EXPECT_NE(w.GetDlgItem(kAwLayersList), nullptr);
        w.GetWindowText(before);
      })
      .Press(kAwLayersReset)
      .Do([&](CWnd& w) { w.GetWindowText(after); })
      .Press(IDOK);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
  EXPECT_NE(before.Find(L"<Manuell>"), -1) << before.ToUtf8();
  EXPECT_NE(after.Find(L"<Automatisch>"), -1) << after.ToUtf8();
  CString stored = L"x";
  cad->getStringVariable(CADWrapper::MODULE_ABWASSER, L"LAYER_AW_RESOURCES", stored, 0);
  EXPECT_TRUE(stored.IsEmpty()) << stored.ToUtf8();
}

// The result lines (3065, help 0x27600000): the text in 1245, "Textdatei..." 1426, closed by "OK".
TEST_F(DrainDialogResources, ResultDialog) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  CStringArray lines;
  lines.Add(L"Qww = 0.880 l/s\n");
  driver.ExpectDialog(kAwResultTemplate)
      .Do([&](CWnd& w) {
        EXPECT_EQ(DialogEx::GetHelpID(&w), kAwResultHelp);
        EXPECT_EQ(Text(w, kAwResultText), CString(L"Qww = 0.880 l/s\r\n"));
        EXPECT_EQ(Text(w, kAwResultTextFile), CString(L"Textdatei..."));
        EXPECT_EQ(Text(w, IDOK), CString(L"OK"));
      })
      .Press(IDOK);
  ShowResultLines(lines, nullptr, CString());
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
}

// The drainage label dialog has the pin button only; the SNiP flows dialog names its hidden period
// "Betriebsdauer" in h/d with a reset button without text.
TEST_F(DrainDialogResources, ExpandingAndSnipDialogs) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.ExpectDialog(AwLabelDialog::IDD)
      .Do([&](CWnd& w) {
        auto& dialog = static_cast<CExpandingDialog&>(w);
        EXPECT_NE(dialog.pinButton(), nullptr);
        EXPECT_EQ(dialog.centreButton(), nullptr);
        EXPECT_EQ(w.GetDlgItem(CExpandingDialog::IDC_CENTER), nullptr);
      })
      .Press(IDCANCEL);
  CStringList filters;
  GetAwLabelFilters(filters);
  EXPECT_EQ(RunAwLabelDialogWindow(nullptr, filters), IDCANCEL);

  SNiP_GebaudeDaten record;
  record.number = 300;
  CSnipFlowsDlg flows(nullptr, record);
  driver.ExpectDialog(CSnipFlowsDlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(Text(w, CSnipFlowsDlg::IDC_PERIOD_LABEL), CString(L"Betriebsdauer"));
        EXPECT_EQ(Text(w, CSnipFlowsDlg::IDC_PERIOD_UNIT), CString(L"h/d"));
        EXPECT_EQ(Text(w, CSnipFlowsDlg::IDC_PERIOD_RESET), CString());
        for (UINT id = CSnipFlowsDlg::IDC_PERIOD; id <= CSnipFlowsDlg::IDC_PERIOD_RESET; ++id)
          EXPECT_FALSE(Visible(w, id)) << id;
      })
      .Press(IDCANCEL);
  EXPECT_EQ(flows.DoModal(), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
}
