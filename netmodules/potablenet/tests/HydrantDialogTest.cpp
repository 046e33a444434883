// The hydrant's property dialog scripted in the real host: table values shown in the normal font and
// kept not entered, entered values bold, "Reset", the read-only rules of the consideration, the
// tapping valve's information, its choice from the catalogue and its reset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "PotableHostFixture.h"
#include "afx/ui/driver.h"
#include "netmodel/HydrantDlg.h"
#include "netmodel/TwHydrant.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"
#include "vdiparts/ArmaturContainer.h"
#include "vdiparts/ArmaturDialog.h"

namespace {

using Hd = CHydrantDlg;

// The snapshot line of one control: its text and states.
std::string HdLine(CWnd& dlg, int id) { return CStringA(AfxSnapshot(&dlg, id)).GetString(); }
bool HdHas(CWnd& dlg, int id, const char* words) { return HdLine(dlg, id).find(words) != std::string::npos; }
bool HdBold(CWnd& dlg, int id) {
  LOGFONT lf{};
  CFont* font = dlg.GetDlgItem(id) ? dlg.GetDlgItem(id)->GetFont() : nullptr;
  return font && font->GetLogFont(&lf) && lf.lfWeight == FW_BOLD;
}
CString HdText(CWnd& dlg, int id) {
  CString s;
  dlg.GetDlgItemText(id, s);
  return s;
}

class HydrantDialogTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    m_standard = settings().calculationStandard;
    settings().calculationStandard = kStdDin1988_300;
    TwArmaturContainer& c = TwArmaturContainer::instance();
    c.removeAll();
    // 7200 l/h = 2 l/s at 2 bar = 2000 hPa, DN 65; 3600 l/h at 1.5 bar, DN 50.
    const std::filesystem::path own = tempDir() / "Hydrant_dialog.txt";
    std::ofstream(own) << "ARMATUREN { MODELL { KATALOG = \"HYD\"; VENTILTYP = \"5560\"; HERSTELLER = \"Muster\"; "
                          "TYP = \"Ueberflur\"; "
                          "ARMATUR { ID = \"99200001\"; DN = \"50\"; QKALT = \"3600\"; PMINKALT = \"1.5\"; } "
                          "ARMATUR { ID = \"99200002\"; DN = \"65\"; QKALT = \"7200\"; PMINKALT = \"2\"; } } }";
    ASSERT_EQ(c.readKatalogDatei(CString(own.string().c_str()), AT_ENTNAHMEARMATUR), 1);
    hydrant = std::make_unique<TwHydrant>(CString());
    hydrant->setDefaults();
  }
  void TearDown() override {
    hydrant.reset();
    TwArmaturContainer::instance().removeAll();
    TwArmaturContainer::instance().loadKatalog(CString((std::string(VX_DATA_DIR) + "/Support/Armaturen").c_str()));
    if (GetModuleSettings()) settings().calculationStandard = m_standard;
    EmptyDrawingFixture::TearDown();
  }
  void onValve(int32_t id) {
    hydrant->armaturId = id;
    hydrant->armaturZugewiesen = 1;
  }
  std::unique_ptr<TwHydrant> hydrant;

 private:
  int m_standard = 0;
};

// On the 2 l/s valve: the valve's values shown in the normal font with its information, "Reset"
// disabled, both valve buttons hidden. OK without changes, and the table pressure typed again, keep
// all three values not entered; a value moved away becomes entered and bold.
TEST_F(HydrantDialogTest, TableValuesStayNotEntered) {
  onValve(99200002);
  driver.ExpectDialog(Hd::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_EQ(HdText(dlg, Hd::IDC_PRESSURE), L"2000.0");
        EXPECT_EQ(HdText(dlg, Hd::IDC_FLOW), L"2.00");
        EXPECT_EQ(HdText(dlg, Hd::IDC_DN), L"65");
        EXPECT_FALSE(HdBold(dlg, Hd::IDC_PRESSURE));
        EXPECT_TRUE(HdHas(dlg, Hd::IDC_RESET, "disabled"));
        EXPECT_TRUE(HdHas(dlg, Hd::IDC_ARMATUR_WAEHLEN, "hidden"));
        EXPECT_TRUE(HdHas(dlg, Hd::IDC_ZURUECKSETZEN, "hidden"));
        EXPECT_NE(HdText(dlg, Hd::IDC_INFO).Find(L"Muster Ueberflur"), -1) << HdLine(dlg, Hd::IDC_INFO);
        EXPECT_NE(HdText(dlg, Hd::IDC_INFO).Find(L"\n\nPWC: 2000 hPa, 2.00 l/s"), -1) << HdLine(dlg, Hd::IDC_INFO);
      })
      .Press(IDOK);
  EXPECT_EQ(hydrant->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_FLOAT_EQ(hydrant->mindestfliessdruck, -1.0f);
  EXPECT_FLOAT_EQ(hydrant->loeschwasserdurchfluss, -1.0f);
  EXPECT_EQ(hydrant->mindestnennweite, -1);
  EXPECT_EQ(hydrant->armaturId, 99200002);

  driver.ExpectDialog(Hd::IDD).SetText(Hd::IDC_PRESSURE, L"2000").SetText(Hd::IDC_FLOW, L"2").Press(IDOK);
  EXPECT_EQ(hydrant->showPropertiesDialog(nullptr), IDOK);
  EXPECT_FLOAT_EQ(hydrant->mindestfliessdruck, -1.0f);
  EXPECT_FLOAT_EQ(hydrant->loeschwasserdurchfluss, -1.0f);

  driver.ExpectDialog(Hd::IDD)
      .SetText(Hd::IDC_PRESSURE, L"1800")
      .Do([](CWnd& dlg) {
        ASSERT_TRUE(dlg.UpdateData(TRUE));
        dlg.UpdateData(FALSE);
        EXPECT_TRUE(HdBold(dlg, Hd::IDC_PRESSURE));
        EXPECT_FALSE(HdBold(dlg, Hd::IDC_FLOW));
        EXPECT_FALSE(HdHas(dlg, Hd::IDC_RESET, "disabled"));
      })
      .Press(IDOK);
  EXPECT_EQ(hydrant->showPropertiesDialog(nullptr), IDOK);
  EXPECT_FLOAT_EQ(hydrant->mindestfliessdruck, 180000.0f);  // 1800 hPa, below the table value too
  EXPECT_FLOAT_EQ(hydrant->loeschwasserdurchfluss, -1.0f);
}

// "Reset" brings all three table values back in the normal font, without taking the controls first;
// after OK none is entered. A DN above 1000 is refused and the dialog stays open.
TEST_F(HydrantDialogTest, ResetAndRefusedDn) {
  onValve(99200002);
  hydrant->mindestfliessdruck = 150000.0f;
  hydrant->loeschwasserdurchfluss = 0.003f;
  hydrant->mindestnennweite = 80;
  driver.ExpectDialog(Hd::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_EQ(HdText(dlg, Hd::IDC_PRESSURE), L"1500.0");
        EXPECT_EQ(HdText(dlg, Hd::IDC_FLOW), L"3.00");
        EXPECT_EQ(HdText(dlg, Hd::IDC_DN), L"65");  // the valve's DN is shown
        EXPECT_TRUE(HdBold(dlg, Hd::IDC_FLOW));
        EXPECT_TRUE(HdBold(dlg, Hd::IDC_DN));
      })
      .SetText(Hd::IDC_FLOW, L"4")
      .Press(Hd::IDC_RESET)
      .Do([](CWnd& dlg) {
        EXPECT_EQ(HdText(dlg, Hd::IDC_PRESSURE), L"2000.0");
        EXPECT_EQ(HdText(dlg, Hd::IDC_FLOW), L"2.00");
        EXPECT_FALSE(HdBold(dlg, Hd::IDC_PRESSURE));
        EXPECT_FALSE(HdBold(dlg, Hd::IDC_DN));
        EXPECT_TRUE(HdHas(dlg, Hd::IDC_RESET, "disabled"));
      })
      .SetText(Hd::IDC_DN, L"1001")
      .Do([](CWnd& dlg) { EXPECT_FALSE(dlg.UpdateData(TRUE)); })
      .Answer(IDOK)
      .SetText(Hd::IDC_DN, L"65")
      .Press(IDOK);
  EXPECT_EQ(hydrant->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_FLOAT_EQ(hydrant->mindestfliessdruck, -1.0f);
  EXPECT_FLOAT_EQ(hydrant->loeschwasserdurchfluss, -1.0f);
  EXPECT_EQ(hydrant->mindestnennweite, -1);
}

// The consideration decides, when the values are shown, which edits can be typed.
TEST_F(HydrantDialogTest, ConsiderationMakesEditsReadOnly) {
  struct Case {
    unsigned char consideration;
    int radio;
    bool pressureReadOnly, flowReadOnly;
  } cases[] = {{TwHydrant::kNichtBeruecksichtigt, Hd::IDC_NICHT, true, true},
               {TwHydrant::kMitMindestdruck, Hd::IDC_MIT_MINDESTDRUCK, false, true},
               {TwHydrant::kMitMindestdruckUndFlow, Hd::IDC_MIT_FLOW, false, false}};
  for (const Case& c : cases) {
    hydrant->beruecksichtigung = c.consideration;
    driver.ExpectDialog(Hd::IDD)
        .Do([&](CWnd& dlg) {
          EXPECT_TRUE(HdHas(dlg, c.radio, "checked")) << HdLine(dlg, c.radio);
          EXPECT_EQ(HdHas(dlg, Hd::IDC_PRESSURE, "read-only"), c.pressureReadOnly) << int(c.consideration);
          EXPECT_EQ(HdHas(dlg, Hd::IDC_FLOW, "read-only"), c.flowReadOnly) << int(c.consideration);
          EXPECT_FALSE(HdHas(dlg, Hd::IDC_DN, "read-only"));
        })
        .Press(IDOK);
    EXPECT_EQ(hydrant->showPropertiesDialog(nullptr), IDOK);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    EXPECT_EQ(hydrant->beruecksichtigung, c.consideration);
  }
  // The radio taken on OK.
  driver.ExpectDialog(Hd::IDD).Check(Hd::IDC_MIT_MINDESTDRUCK).Press(IDOK);
  EXPECT_EQ(hydrant->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(hydrant->beruecksichtigung, TwHydrant::kMitMindestdruck);
}

// The valve chosen from the catalogue (the hidden button's command): without a valve the
// information is empty; the chosen DN 50 valve shows 1500 hPa and 1 l/s and goes to the hydrant on
// OK. Its reset clears the selection and the hydrant's valve values at once.
TEST_F(HydrantDialogTest, ValveChoiceAndReset) {
  driver.ExpectDialog(Hd::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_EQ(HdText(dlg, Hd::IDC_INFO), L"");
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(Hd::IDC_ARMATUR_WAEHLEN, BN_CLICKED), 0);
        EXPECT_NE(HdText(dlg, Hd::IDC_INFO).Find(L"PWC: 1500 hPa, 1.00 l/s"), -1) << HdLine(dlg, Hd::IDC_INFO);
        EXPECT_EQ(HdText(dlg, Hd::IDC_DN), L"50");
      })
      .ExpectDialog(CArmaturAuswahlDlg::IDD)
      .Choose(CArmaturAuswahlDlg::IDC_MODELLE, CString(L"Muster Ueberflur"))
      .Press(IDOK)
      .In(Hd::IDD)
      .Press(IDOK);
  EXPECT_EQ(hydrant->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(hydrant->armaturId, 99200001);
  EXPECT_EQ(hydrant->armaturZugewiesen, 1);
  EXPECT_EQ(hydrant->mindestnennweite, -1);  // the valve's DN is no entered DN
  hydrant->calculate();
  EXPECT_NEAR(hydrant->getBerechnungsdurchfluss(), 0.001, 1e-9);  // 3600 l/h
  EXPECT_NEAR(hydrant->getMindestdruck(), 150000.0, 0.5);         // 1.5 bar

  driver.ExpectDialog(Hd::IDD)
      .Do([&](CWnd& dlg) {
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(Hd::IDC_ZURUECKSETZEN, BN_CLICKED), 0);
        EXPECT_EQ(HdText(dlg, Hd::IDC_INFO), L"");
        EXPECT_EQ(hydrant->armaturDurchfluss, -1.0f);
        EXPECT_EQ(hydrant->armaturDruckverlust, -1.0f);
      })
      .Press(IDOK);
  EXPECT_EQ(hydrant->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(hydrant->armaturId, 0);
  EXPECT_EQ(hydrant->armaturZugewiesen, 0);
}

}  // namespace
