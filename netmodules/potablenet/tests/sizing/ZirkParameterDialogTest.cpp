// The circulation settings dialog on the house's circulation, scripted: fill from the settings and the
// water heater, write-back with the hPa setting, the mixing ratio only under DIN 1988-300 (and kept
// under the others), the inliner DN list, the read-only disinfection edits, the network state after OK,
// and a value out of range.
#include <gtest/gtest.h>

#include <afx/ui/controls.h>
#include <afx/ui/driver.h>

#include "SizedDrawingFixture.h"
#include "netmodel/TwWasserbereiter.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"
#include "dialogs/sizing/ZirkParameterDlg.h"

namespace {

using Dlg = vxZirkParameter;

class ZirkParameterDialogTest : public SizedDrawingFixture {
 protected:
  std::string fixtureDrawing() const override { return fixtureCopy(SizedDrawingFixture::fixtureDrawing()); }
  void SetUp() override {
    SizedDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(net->getZirkAnlagen().GetSize(), 1);
    zirk = net->getZirkAnlagen()[0];
    heater = dynamic_cast<TwWassererwaermer*>(zirk->getGenerator());
    ASSERT_NE(heater, nullptr);
    saved = GetModuleProfile();
  }
  void TearDown() override {
    GetModuleProfile() = saved;
    SizedDrawingFixture::TearDown();
  }
  Dlg& dialog(CWnd& w) { return dynamic_cast<Dlg&>(w); }
  bool readOnly(CWnd& w, UINT id) { return (w.GetDlgItem(id)->GetStyle() & ES_READONLY) != 0; }

  vxZirkAnlage* zirk = nullptr;
  TwWassererwaermer* heater = nullptr;
  ModuleProfile saved;
};

// 200 hPa in the settings is 20000 Pa in the dialog and 200 again after OK; the heater's 60 °C shows
// as 60 and 58 typed goes back as 331.15 K; the drop 5 K becomes 7 K; state 3 is lowered to 2.
TEST_F(ZirkParameterDialogTest, FillAndWriteBack) {
  settings().calculationStandard = kStdDin1988_300;
  settings().maxCirculationValveLoss = 200.0;
  settings().circulationDrop = 5.0;
  settings().circulationEfficiency = 80;
  settings().networkState = 3;
  heater->setEigeneWarmwassertemperatur(333.15);
  GetModuleProfile().thermalDisinfection = 0;
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_DOUBLE_EQ(dialog(w).maxVentilverlust, 20000.0);
        EXPECT_NEAR(dialog(w).temperatur, 60.0, 1e-9);
        EXPECT_EQ(dialog(w).beimischgrad, 80);
        EXPECT_TRUE(w.GetDlgItem(Dlg::IDC_ETA)->IsWindowEnabled());
        // Without the disinfection flag its edits are read-only but show their values.
        EXPECT_TRUE(readOnly(w, Dlg::IDC_TEMP_TH));
        EXPECT_TRUE(readOnly(w, Dlg::IDC_DT_TH));
        CString text;
        w.GetDlgItemText(Dlg::IDC_TEMP_TH, text);
        EXPECT_FALSE(text.IsEmpty());
        w.GetDlgItemText(Dlg::IDC_ETA_TEXT, text);
        EXPECT_EQ(text, L"Beimischgrad:  80%");
      })
      .Choose(Dlg::IDC_ETA, 65)
      .Do([](CWnd& w) {
        CString text;
        w.GetDlgItemText(Dlg::IDC_ETA_TEXT, text);
        EXPECT_EQ(text, L"Beimischgrad:  65%");
      })
      .SetText(Dlg::IDC_TEMP, L"58")
      .SetText(Dlg::IDC_DT, L"7")
      .Press(IDOK);
  EXPECT_EQ(RunZirkParameterDialog(nullptr, *zirk), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_DOUBLE_EQ(settings().maxCirculationValveLoss, 200.0);
  EXPECT_NEAR(heater->getWarmwassertemperatur(), 331.15, 1e-9);
  EXPECT_DOUBLE_EQ(settings().circulationDrop, 7.0);
  EXPECT_EQ(settings().circulationEfficiency, 65);
  EXPECT_EQ(settings().networkState, 2);
}

// Under SVGW W3 the slider is disabled and shows 0; after OK the setting keeps its 80 %.
// The inliner flag changed sets the network state to 1.
TEST_F(ZirkParameterDialogTest, MixingRatioOnlyUnderDin1988_300AndInlinerResetsState) {
  settings().calculationStandard = kStdSvgwW3;
  settings().circulationEfficiency = 80;
  settings().inlinerCirculation = 0;
  settings().networkState = 3;
  GetModuleProfile().inlinerCirculation = 1;
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(dialog(w).beimischgrad, 0);
        EXPECT_FALSE(w.GetDlgItem(Dlg::IDC_ETA)->IsWindowEnabled());
        EXPECT_TRUE(w.GetDlgItem(Dlg::IDC_INLINER)->IsWindowVisible());
        EXPECT_FALSE(w.GetDlgItem(Dlg::IDC_VINLINER)->IsWindowEnabled());
      })
      .Check(Dlg::IDC_INLINER)
      .Do([](CWnd& w) { EXPECT_TRUE(w.GetDlgItem(Dlg::IDC_VINLINER)->IsWindowEnabled()); })
      .Press(IDOK);
  EXPECT_EQ(RunZirkParameterDialog(nullptr, *zirk), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(settings().circulationEfficiency, 80);
  EXPECT_EQ(settings().inlinerCirculation, 1);
  EXPECT_EQ(settings().networkState, 1);
}

// The inliner's largest DN: 40 selects "40", a value outside the list selects nothing; a temperature
// out of range keeps the dialog open; Cancel writes nothing.
TEST_F(ZirkParameterDialogTest, InlinerListRangeAndCancel) {
  const struct {
    int dn;
    int selected;
  } cases[] = {{40, 2}, {36, -1}};
  for (const auto& c : cases) {
    settings().inlinerMaxDn = c.dn;
    driver.ExpectDialog(Dlg::IDD)
        .Do([&](CWnd& w) {
          EXPECT_EQ(static_cast<CComboBox*>(w.GetDlgItem(Dlg::IDC_INLINER_DN))->GetCurSel(), c.selected) << c.dn;
        })
        .Press(IDCANCEL);
    EXPECT_EQ(RunZirkParameterDialog(nullptr, *zirk), IDCANCEL);
  }
  settings().circulationDrop = 5.0;
  driver.ExpectDialog(Dlg::IDD)
      .SetText(Dlg::IDC_DT, L"2000")
      .Press(IDOK)
      .Answer(IDOK)
      .SetText(Dlg::IDC_DT, L"6")
      .Press(IDCANCEL);
  EXPECT_EQ(RunZirkParameterDialog(nullptr, *zirk), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_DOUBLE_EQ(settings().circulationDrop, 5.0);
}

}  // namespace
