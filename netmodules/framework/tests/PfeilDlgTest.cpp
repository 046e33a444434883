// The marker-arrow settings dialog: values brought into range at opening,
// refused out of range, and written to the drawing on OK.
#include <gtest/gtest.h>

#include "VariableStoreWrapper.h"
#include "afx/ui/driver.h"
#include "netcommon/CadInterface.h"
#include "netframework/NetModule.h"
#include "netframework/PfeilDlg.h"

namespace {

// Runs the arrow dialog modally against an in-memory variable store that stands in for the CAD
// while a test runs. Each test sets the dialog's members, queues the user's steps on a scripted
// driver, and only then calls DoModal, which plays them. Results are read back from the dialog or
// through stored().
class PfeilDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_kept = CadInterface::Get();
    CadInterface::Set(&cad);
  }
  // Puts the former CAD back before cad is destroyed, so the global pointer never dangles.
  void TearDown() override { CadInterface::Set(m_kept); }
  int stored(const wchar_t* name) {
    // A marker outside the tested values: it comes back when the variable was never written.
    int value = -999;
    cad.getIntVariable(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()), name, value, 1);
    return value;
  }
  VariableStoreWrapper cad;

 private:
  CADWrapper* m_kept = nullptr;
};

TEST_F(PfeilDlgTest, OpeningBringsValuesIntoRangeAndOkWritesThem) {
  struct Case {
    int size, delay;
    const wchar_t* shownSize;
    // An outlier is replaced by 20, not clamped to the nearer limit: size 60 shows 20 rather than
    // 50, delay 101 shows 20 rather than 100. Sizes 5 and 50 and delay 100 are kept.
    const wchar_t* shownDelay;
  } const cases[] = {{60, 10, L"20", L"10"}, {50, 101, L"50", L"20"}, {5, 100, L"5", L"100"}};
  for (const Case& c : cases) {
    CPfeilDlg dlg;
    dlg.m_size = c.size;
    dlg.m_delay = c.delay;
    // Starts at 0, so the 1 stored for SHOWANDZOOM can only come from the tick.
    dlg.m_zoom = 0;
    CScriptedDriver user;
    CUserInteractionDriverScope scope(user);
    user.ExpectDialog(CPfeilDlg::IDD)
        .Do([&](CWnd& w) {
          CString size, delay;
          w.GetDlgItemText(CPfeilDlg::IDC_SIZE, size);
          w.GetDlgItemText(CPfeilDlg::IDC_DELAY, delay);
          EXPECT_EQ(size, c.shownSize);
          EXPECT_EQ(delay, c.shownDelay);
          EXPECT_FALSE(w.GetDlgItem(CPfeilDlg::IDC_DELAY)->IsWindowVisible());
          EXPECT_TRUE(w.GetDlgItem(CPfeilDlg::IDC_DELAY_LABEL)->IsWindowVisible());
        })
        .Check(CPfeilDlg::IDC_ZOOM)
        .Press(IDOK);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(stored(L"PFEILGROESSE"), _wtoi(c.shownSize)) << c.size;
    EXPECT_EQ(stored(L"PFEILDELAY"), _wtoi(c.shownDelay)) << c.delay;
    EXPECT_EQ(stored(L"SHOWANDZOOM"), 1);
    EXPECT_EQ(user.Remaining(), 0u);
  }
}

TEST_F(PfeilDlgTest, SizesOutOfRangeAreRefusedAndThePageStaysOpen) {
  // 4 and 51 lie just outside the accepted 5 to 50.
  for (const wchar_t* typed : {L"4", L"51", L"0"}) {
    CPfeilDlg dlg;
    dlg.m_size = 20;
    dlg.m_delay = 10;
    CScriptedDriver user;
    CUserInteractionDriverScope scope(user);
    user.ExpectDialog(CPfeilDlg::IDD)
        .SetText(CPfeilDlg::IDC_SIZE, typed)
        .Press(IDOK)
        .Answer(IDOK)
        .SetText(CPfeilDlg::IDC_SIZE, L"30")
        .Press(IDOK);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_size, 30) << CStringA(typed).GetString();
    EXPECT_EQ(stored(L"PFEILGROESSE"), 30);
    // Nothing left over means the message was shown and answered, and the second OK was reached.
    EXPECT_EQ(user.Remaining(), 0u);
  }
}

TEST_F(PfeilDlgTest, CancelWritesNothing) {
  CPfeilDlg dlg;
  dlg.m_size = 25;
  CScriptedDriver user;
  CUserInteractionDriverScope scope(user);
  user.ExpectDialog(CPfeilDlg::IDD).SetText(CPfeilDlg::IDC_SIZE, L"40").Press(IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // Neither the preset 25 nor the typed 40 reached the store, which is new for each test.
  EXPECT_EQ(stored(L"PFEILGROESSE"), -999);
}

}  // namespace
