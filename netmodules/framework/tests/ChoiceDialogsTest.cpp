// The choice of a number with its text and the dimensions question, driven
// by the scripted user.
#include <gtest/gtest.h>

#include "afx/ui/driver.h"
#include "netframework/ChoiceDialogs.h"

namespace {

CString ListText(CWnd& w, int id, int row) {
  CString text;
  static_cast<CListBox*>(w.GetDlgItem(id))->GetText(row, text);
  return text;
}

TEST(ChoiceDialog, ListsFormatTheNumbersAndGrowWithTheEntries) {
  struct Case {
    int decimals;
    const wchar_t* first;
    const wchar_t* second;
  } const cases[] = {{2, L"20.00", L"-5.50"}, {0, L"20", L"-6"}, {3, L"20.000", L"-5.500"}};
  for (const Case& c : cases) {
    CAuswahlDlg dlg;
    dlg.m_values.Add(20.0);
    dlg.m_values.Add(-5.5);
    dlg.m_values.Add(12.25);
    dlg.m_texts.Add(L"Wohnraum");
    dlg.m_texts.Add(L"Außen");
    dlg.m_texts.Add(L"Keller");
    dlg.m_decimals = c.decimals;
    dlg.m_caption = L"Umgebungstemperatur";
    dlg.m_selection = 1;
    CScriptedDriver user;
    CUserInteractionDriverScope scope(user);
    int okBottom = 0, listBottom = 0, clientHeight = 0, okHeight = 0;
    user.ExpectDialog(CAuswahlDlg::IDD)
        .Do(
            [&](CWnd& w) {
              EXPECT_EQ(ListText(w, CAuswahlDlg::IDC_VALUES, 0), c.first);
              EXPECT_EQ(ListText(w, CAuswahlDlg::IDC_VALUES, 1), c.second);
              EXPECT_EQ(ListText(w, CAuswahlDlg::IDC_TEXTS, 2), L"Keller");
              EXPECT_EQ(static_cast<CListBox*>(w.GetDlgItem(CAuswahlDlg::IDC_VALUES))->GetCurSel(), 1);
              EXPECT_EQ(static_cast<CListBox*>(w.GetDlgItem(CAuswahlDlg::IDC_TEXTS))->GetCurSel(), 1);
              CString caption;
              w.GetWindowText(caption);
              EXPECT_EQ(caption, L"Umgebungstemperatur");
              CRect list, ok, client;
              w.GetDlgItem(CAuswahlDlg::IDC_TEXTS)->GetWindowRect(&list);
              w.GetDlgItem(IDOK)->GetWindowRect(&ok);
              w.ScreenToClient(&list);
              w.ScreenToClient(&ok);
              w.GetClientRect(&client);
              listBottom = list.bottom;
              okBottom = ok.top;
              okHeight = ok.Height();
              clientHeight = client.Height();
            },
            L"lists")
        .Choose(CAuswahlDlg::IDC_TEXTS, 2)
        .Do([](CWnd& w) { EXPECT_EQ(static_cast<CListBox*>(w.GetDlgItem(CAuswahlDlg::IDC_VALUES))->GetCurSel(), 2); })
        .Press(IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK) << c.decimals;
    EXPECT_EQ(dlg.m_selection, 2);
    EXPECT_EQ(dlg.GetSelectedValue(), 12.25);
    EXPECT_EQ(dlg.GetSelectedText(), L"Keller");
    EXPECT_EQ(okBottom, listBottom + 5);  // "OK" 5 pixels below the lists
    EXPECT_EQ(clientHeight, listBottom + 3 * okHeight);
    EXPECT_EQ(user.Remaining(), 0u);
  }
}

TEST(ChoiceDialog, CountsThatDifferAreSaidAndOkWithoutAChoiceIsRefused) {
  CAuswahlDlg dlg;
  dlg.m_values.Add(1.0);
  dlg.m_values.Add(2.0);
  dlg.m_values.Add(3.0);
  dlg.m_texts.Add(L"a");
  dlg.m_texts.Add(L"b");
  CScriptedDriver user;
  CUserInteractionDriverScope scope(user);
  user.Answer(IDOK, L"Fehler: Daten können nicht erzeugt werden!")
      .ExpectDialog(CAuswahlDlg::IDD)
      .Do([](CWnd& w) {
        EXPECT_EQ(static_cast<CListBox*>(w.GetDlgItem(CAuswahlDlg::IDC_VALUES))->GetCount(), 0);
        EXPECT_EQ(static_cast<CListBox*>(w.GetDlgItem(CAuswahlDlg::IDC_TEXTS))->GetCount(), 0);
      })
      .Press(IDOK)
      .Answer(IDOK, L"Es muss ein Element aus der Liste ausgewählt werden!")
      .Press(IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(user.Remaining(), 0u);
  // Choices outside the lists.
  struct Case {
    int selection;
    double value;
    const wchar_t* text;
  } const cases[] = {{-1, -1.0, L""}, {2, 3.0, L""}, {3, -1.0, L""}, {1, 2.0, L"b"}};
  for (const Case& c : cases) {
    dlg.m_selection = c.selection;
    EXPECT_EQ(dlg.GetSelectedValue(), c.value) << c.selection;
    EXPECT_EQ(dlg.GetSelectedText(), c.text) << c.selection;
  }
}

TEST(DimensionsDialog, EachWayOutAnswersItsResult) {
  struct Case {
    int button;  // 0: the window's close box
    int result;
  } const cases[] = {{CDimDlg::IDC_FIX_ALL, 0}, {CDimDlg::IDC_RELEASE_ALL, 1}, {CDimDlg::IDC_CANCEL_DIM, 2}, {0, 2}};
  for (const Case& c : cases) {
    CScriptedDriver user;
    CUserInteractionDriverScope scope(user);
    user.ExpectDialog(CDimDlg::IDD).Do([](CWnd& w) {
      CString caption;
      w.GetWindowText(caption);
      EXPECT_EQ(caption, L"Dimensionen festsetzen/lösen");
    });
    if (c.button)
      user.Press(c.button);
    else
      user.Close();
    EXPECT_EQ(RunDimDlg(nullptr), c.result) << c.button;
    EXPECT_EQ(user.Remaining(), 0u);
  }
}

}  // namespace
