// The hot-water demand dialog, scripted: tabs and caption by the caller, OK on the VDI 6003 tab gives 60
// times the page's peak flow, the next opening starts on DIN 4708 again, Cancel leaves the value; the
// VDI 6003 peak flow against hand-worked values.
#include <gtest/gtest.h>

#include <afx/ui/controls.h>
#include <afx/ui/driver.h>

#include "dialogs/demand/BedarfsVolstromDlg.h"
#include "sizing/ModuleDialogs.h"

namespace {

using Frame = BedarfsVolstromMainDlg;

CString Title(CWnd& dlg) {
  CString text;
  dlg.GetWindowText(text);
  return text;
}
CTabCtrl& Tabs(CWnd& dlg) { return *static_cast<CTabCtrl*>(dlg.GetDlgItem(Frame::IDC_TAB)); }

// Vs = a · ΣV^b − c, held between 0 and ΣV; worked by hand (e.g. 0.91 · 2^0.31 − 0.38 = 0.748134).
TEST(Vdi6003PeakFlow, HandWorkedValues) {
  const struct {
    int type;
    double sum, expected;
  } cases[] = {{2, 2.0, 0.748134}, {6, 2.0, 0.748134}, {3, 0.1, 0.1},  {2, 0.05, 0.0},
               {5, 1.0, 0.57},     {8, 1.0, 0.54},     {9, 1.0, 0.48}, {7, 1.5, 1.5}};
  for (const auto& k : cases)
    EXPECT_NEAR(Vdi6003Spitzendurchfluss(k.sum, k.type), k.expected, 1e-6) << k.type << " " << k.sum;
}

class DemandDialogTest : public ::testing::Test {
 protected:
  void TearDown() override { Frame::SelectedTab() = savedTab; }
  int savedTab = Frame::SelectedTab();
  CScriptedDriver driver;
  CUserInteractionDriverScope scope{driver};
};

// The demand-flow service: two tabs; OK on the VDI 6003 tab with 4 taps of 30 l/min at comfort level 2
// in an office gives ΣV = 2 l/s, Vs = 0.748134 l/s, 44.8880 l/min. The next opening starts on DIN 4708
// and returns its flow for N = 10; Cancel leaves the value.
TEST_F(DemandDialogTest, DemandFlowServiceTabs) {
  double value = -1.0;
  driver.ExpectDialog(Frame::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_EQ(Title(dlg), L"Bedarfsvolumenstromermittlung nach");
        ASSERT_EQ(Tabs(dlg).GetItemCount(), 2);
        EXPECT_EQ(Tabs(dlg).GetItemText(0), L"DIN 4708 (Wohngebäude)");
        EXPECT_EQ(Tabs(dlg).GetItemText(1), L"VDI 6003 (andere Gebäude)");
      })
      .Choose(Frame::IDC_TAB, 1)
      .Do([](CWnd& dlg) {
        VDI6003DatenDlg& page = dynamic_cast<Frame&>(dlg).vdiPage();
        EXPECT_TRUE(page.IsWindowVisible());
        for (Zapfstelle& tap : page.data().getZapfstellen()) tap.anzahl = -1;
        Zapfstelle& tap = page.data().getZapfstellen().front();
        tap.anzahl = 4;
        tap.stufe2 = 30.0;
      })
      .Choose(VDI6003DatenDlg::IDC_KOMFORT, 1)
      .Press(IDOK);
  EXPECT_TRUE(ShowDemandDialog(nullptr, value));
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_NEAR(value, 44.8880, 1e-3);

  CTWEDaten reference;
  reference.setBedarfskennzahl(10.0f);
  reference.recalculate();
  const double din = reference.getBedarfsvolumenstrom();
  ASSERT_GT(din, 0.0);
  driver.ExpectDialog(Frame::IDD)
      .Do([](CWnd& dlg) { EXPECT_TRUE(dynamic_cast<Frame&>(dlg).dinPage().IsWindowVisible()); })
      .SetText(CTWEDatenDlg::IDC_N, L"10")
      .Press(IDOK);
  EXPECT_TRUE(ShowDemandDialog(nullptr, value));
  EXPECT_NEAR(value, din, 1e-4);

  value = 123.0;
  driver.ExpectDialog(Frame::IDD).Choose(Frame::IDC_TAB, 1).Press(IDCANCEL);
  EXPECT_FALSE(ShowDemandDialog(nullptr, value));
  EXPECT_EQ(value, 123.0);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// The water heater's storage determination: one tab "DIN 4708"; an N out of range keeps the dialog open.
TEST_F(DemandDialogTest, StorageDeterminationHasOneTab) {
  CTWEDaten data;
  double value = -1.0;
  driver.ExpectDialog(Frame::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_EQ(Title(dlg), L"Speichervolumenermittlung nach");
        ASSERT_EQ(Tabs(dlg).GetItemCount(), 1);
        EXPECT_EQ(Tabs(dlg).GetItemText(0), L"DIN 4708");
      })
      .SetText(CTWEDatenDlg::IDC_N, L"20000000")
      .Press(IDOK)
      .Answer(IDOK)
      .SetText(CTWEDatenDlg::IDC_N, L"5")
      .Press(IDOK);
  EXPECT_EQ(data.showDemandDialog(nullptr, false, kHelpSpeichervolumen, value), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_FLOAT_EQ(data.getBedarfskennzahl(), 5.0f);
  EXPECT_NEAR(value, data.getBedarfsvolumenstrom(), 1e-6);
}

}  // namespace
