// The mini calculator on F7 and the value text it evaluates.
#include <afx/ui/driver.h>
#include <calcbase/ValString.h>

#include <cmath>

#include "CalcLine.h"
#include "DeskFixture.h"
#include "MainFrame.h"

namespace desktest {
namespace {

// Checks the calculator from two sides: the evaluator alone, then the F7 key path through the
// running application. The first test feeds texts to CValString and compares error count and
// value. The second queues dialog steps on a scripted driver, passes a key message to
// PreTranslateMessage and then inspects the edit control. The steps must be queued beforehand,
// because the dialog opens and closes inside that call.
TEST(ValString, ValuesAndErrors) {
  struct Case {
    const wchar_t* text;
    double value;
    int errors;
  };
  // Equal operators group from the left: 10-4-3 is (10-4)-3 = 3, where grouping from the right
  // would give 9. A faulty text, the empty one included, counts exactly one error and yields 0.
  const Case cases[] = {
      {L"1/3", 1.0 / 3.0, 0}, {L" 2 * (3 + 4) ", 14, 0},
      {L"-2.5*-2", 5, 0},     {L"10-4-3", 3, 0},
      {L"8/4/2", 1, 0},       {L"1+2*3", 7, 0},
      {L"12", 12, 0},         {L"", 0, 1},
      {L"1+", 0, 1},          {L"(1", 0, 1},
      {L"1/0", 0, 1},         {L"abc", 0, 1},
      {L"1.2.3", 0, 1},       {L"2)", 0, 1},
  };
  for (const Case& c : cases) {
    const CValString v(c.text);
    EXPECT_EQ(c.errors, v.GetErrorCount()) << CStringA(c.text).GetString();
    EXPECT_NEAR(c.value, v.GetValue(), 1e-12) << CStringA(c.text).GetString();
  }
}

// The target window is whatever has the focus at the time of the call, so SetFocus has to come
// first.
MSG KeyDown(UINT key) {
  MSG msg{};
  msg.message = WM_KEYDOWN;
  msg.wParam = key;
  msg.hwnd = CWnd::GetFocus() ? CWnd::GetFocus()->GetSafeHwnd() : nullptr;
  return msg;
}

TEST_F(DeskTest, F7OpensTheCalculatorForAWritableEdit) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  CEdit edit, readOnly;
  CButton button;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 0, 100, 20), s.app.MainFrame(), 901));
  ASSERT_TRUE(readOnly.Create(WS_CHILD | WS_VISIBLE | ES_READONLY, CRect(0, 30, 100, 50), s.app.MainFrame(), 902));
  ASSERT_TRUE(button.Create(L"OK", WS_CHILD | WS_VISIBLE, CRect(0, 60, 100, 80), s.app.MainFrame(), 903));
  edit.SetWindowText(L"5");

  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.SetStrict();
  CString snapshot;
  // A fault keeps the dialog open with the error beep; 1/3 arrives with two
  // decimals.
  driver.ExpectDialog(CCalcLine::IDD)
      .In(CCalcLine::IDD)
      .Do([&snapshot](CWnd& w) { snapshot = AfxSnapshot(&w); })
      .SetText(1255, L"1+")
      .Press(IDOK)
      .SetText(1255, L"1/3")
      .Press(IDOK);
  edit.SetFocus();
  // Cleared so that the GetModify check below proves the calculator's result marked the edit as
  // changed.
  edit.SetModify(FALSE);
  MSG f7 = KeyDown(VK_F7);
  EXPECT_TRUE(s.app.PreTranslateMessage(&f7));
  EXPECT_EQ(0u, driver.Remaining());
  // The one beep belongs to "1+"; "1/3" is accepted silently.
  EXPECT_EQ(1, driver.Beeps());
  EXPECT_GE(snapshot.Find(L"VXHT-MiniCalc"), 0) << CStringA(snapshot).GetString();
  EXPECT_GE(snapshot.Find(L"Rechner"), 0) << CStringA(snapshot).GetString();
  CString text;
  edit.GetWindowText(text);
  EXPECT_EQ(CString(L"0.33"), text);
  EXPECT_TRUE(edit.GetModify());
  EXPECT_EQ(edit.GetSafeHwnd(), CWnd::GetFocus()->GetSafeHwnd());
  int start = 0, end = 0;
  edit.GetSel(start, end);
  // Start and end both 4: the caret stands behind the four characters of "0.33" with nothing
  // selected.
  EXPECT_EQ(4, start);
  EXPECT_EQ(4, end);

  // Cancelled: the edit keeps its text.
  driver.ExpectDialog(CCalcLine::IDD).In(CCalcLine::IDD).SetText(1255, L"7").Press(IDCANCEL);
  MSG again = KeyDown(VK_F7);
  EXPECT_TRUE(s.app.PreTranslateMessage(&again));
  edit.GetWindowText(text);
  EXPECT_EQ(CString(L"0.33"), text);

  // A read-only edit, another control and another key open nothing (the
  // strict driver fails on any dialog).
  for (CWnd* w : {static_cast<CWnd*>(&readOnly), static_cast<CWnd*>(&button), static_cast<CWnd*>(&edit)}) {
    w->SetFocus();
    // The writable edit gets F8, so there only the key differs from the case that opens the
    // dialog.
    MSG msg = KeyDown(w == &edit ? VK_F8 : VK_F7);
    EXPECT_FALSE(s.app.PreTranslateMessage(&msg));
  }
  EXPECT_EQ(0u, driver.Remaining());
}

}  // namespace
}  // namespace desktest
