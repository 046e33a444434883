// The valve dialogs driven as a user would: the shut-off valve's operating point and reset, the
// balancing valve's catalogue model, size and reset, the operating-point dialog's rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <afx/ui/driver.h>
#include <afxwin.h>
#include <netframework/vxNetAnschluss.h>
#include <vdiparts/HzArmaturContainer.h>

#include "HeatHostFixture.h"
#include "HzValveFixtures.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/HzAbsperrarmatur.h"
#include "netmodel/HzAbsperrventilDlg.h"
#include "netmodel/HzBetriebspunktDlg.h"
#include "netmodel/HzDrosselarmaturDlg.h"
#include "netmodel/HzDurchflussRegler.h"
#include "netmodel/HzDurchflussReglerDlg.h"
#include "netmodel/HzStrangarmatur.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace valvedialog_test {

CString TextOf(CWnd& dlg, int id) {
  CString text;
  if (CWnd* w = dlg.GetDlgItem(id)) w->GetWindowText(text);
  return text;
}

bool Enabled(CWnd& dlg, int id) {
  CWnd* w = dlg.GetDlgItem(id);
  return w && w->IsWindowEnabled();
}

// The shipped catalogue with the preselection of the test; emptied afterwards.
struct ShippedCatalogue {
  explicit ShippedCatalogue(std::initializer_list<const wchar_t*> ids) {
    HzArmaturContainer& c = HzArmaturContainer::instance();
    c.loadKatalog(CString((std::string(VX_DATA_DIR) + "/Support/Armaturen").c_str()));
    for (const wchar_t* id : ids) {
      auto* stored = new vxVDIArmaturen::vxArmaturenModell;
      stored->setKatalogId(id);
      c.addGlobal(stored);
    }
  }
  ~ShippedCatalogue() {
    HzArmaturContainer::instance().removeAll();
    HzArmaturContainer::instance().removeKatalog();
  }
};

using ValveDialog = HzScriptedDialogTest;

// The section carries 0.5 kg/s: the operating point opens with 0.5 × 3600 / 1000 = 1.8 m³/h. The
// user gives 2000 Pa at 1.5 m³/h: kv 1.5 × sqrt(1e5 / 2000) = 10.6066 m³/h (4 decimals), kv mode.
TEST_F(ValveDialog, ShutOffValveKvFromTheOperatingPoint) {
  HzAbsperrarmatur valve(L"");
  vxNetTeilstrecke section;
  HzFlux::HzPartialFlux part;
  part.massFlowGlz = 0.5;
  section.getFlux().addPartialFlux(part);
  valve.setTeilstrecke(&section);
  valve.zeta = 2.5;
  driver.ExpectDialog(CAbsperrventilDlg::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_TRUE(Enabled(dlg, CAbsperrventilDlg::IDC_BETRIEBSPUNKT));  // no maker's data
        EXPECT_TRUE(Enabled(dlg, CAbsperrventilDlg::IDC_ZETA));
        EXPECT_FALSE(Enabled(dlg, CAbsperrventilDlg::IDC_KV));
        EXPECT_FALSE(Enabled(dlg, CAbsperrventilDlg::IDC_INFO));
      })
      .Press(CAbsperrventilDlg::IDC_BETRIEBSPUNKT)
      .ExpectDialog(HzBetriebspunktDlg::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_EQ(_wtof(TextOf(dlg, HzBetriebspunktDlg::IDC_VOLUMENSTROM)), 1.8);
        EXPECT_EQ(_wtof(TextOf(dlg, HzBetriebspunktDlg::IDC_DRUCKVERLUST)), 0.0);
      })
      .SetText(HzBetriebspunktDlg::IDC_DRUCKVERLUST, L"2000")
      .SetText(HzBetriebspunktDlg::IDC_VOLUMENSTROM, L"1.5")
      .Press(IDOK)
      .In(CAbsperrventilDlg::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_NEAR(_wtof(TextOf(dlg, CAbsperrventilDlg::IDC_KV)), 10.6066, 1e-9);
        EXPECT_TRUE(Enabled(dlg, CAbsperrventilDlg::IDC_KV));
        EXPECT_FALSE(Enabled(dlg, CAbsperrventilDlg::IDC_ZETA));
      })
      .Press(IDOK);
  EXPECT_EQ(valve.showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u);
  EXPECT_EQ(valve.pressureLossMode, 1);
  EXPECT_NEAR(valve.kv, 10.6066, 1e-9);
  EXPECT_NEAR(valve.kv, std::round(1.5 * std::sqrt(1e5 / 2000.0) * 1e4) / 1e4, 1e-12);
  // Cancel leaves the valve as it was.
  driver.ExpectDialog(CAbsperrventilDlg::IDD).SetText(CAbsperrventilDlg::IDC_KV, L"3").Press(IDCANCEL);
  EXPECT_EQ(valve.showPropertiesDialog(nullptr), IDCANCEL);
  EXPECT_NEAR(valve.kv, 10.6066, 1e-9);
  valve.setTeilstrecke(nullptr);
}

// A chosen inclined-seat valve DN 20: "Zurücksetzen" gives the preselection's fixed resistance of
// code 4445 (the ball valve DN 20 of the shipped file, at least the valve's DN), kv 0 and zeta mode.
TEST_F(ValveDialog, ShutOffValveResetToTheFixedResistance) {
  ShippedCatalogue catalogue({L"HZ-KH"});
  HzAbsperrarmatur valve(L"");
  valve.armatur.nId = 44450202;  // HZ-SRV DN 20
  valve.armatur.nDN = 20;
  valve.armatur.nLokal = 1;
  valve.getOwnDruckverlustDaten().DN = 20;
  driver.ExpectDialog(CAbsperrventilDlg::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_NE(TextOf(dlg, CAbsperrventilDlg::IDC_MODELL).Find(L"Schrägsitzventil Heizung"), -1);
        EXPECT_TRUE(Enabled(dlg, CAbsperrventilDlg::IDC_ZURUECKSETZEN));
        EXPECT_FALSE(Enabled(dlg, CAbsperrventilDlg::IDC_WAEHLEN));
        EXPECT_FALSE(Enabled(dlg, CAbsperrventilDlg::IDC_BETRIEBSPUNKT));
      })
      .Press(CAbsperrventilDlg::IDC_ZURUECKSETZEN)
      .Do([](CWnd& dlg) {
        EXPECT_NE(TextOf(dlg, CAbsperrventilDlg::IDC_MODELL).Find(L"Kugelhahn Heizung"), -1);
        EXPECT_FALSE(Enabled(dlg, CAbsperrventilDlg::IDC_ZURUECKSETZEN));
        EXPECT_TRUE(Enabled(dlg, CAbsperrventilDlg::IDC_WAEHLEN));
      })
      .Press(IDOK);
  EXPECT_EQ(valve.showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u);
  EXPECT_EQ(valve.armatur.nId, 44450102);
  EXPECT_EQ(valve.armatur.nLokal, 0);
  EXPECT_EQ(valve.pressureLossMode, 0);
}

// The balancing valve with the shipped series DN 20 chosen: the model text, kv(Min) 0.2 and kv(Max)
// 3.2 of DN 20; choosing DN 15 ticks "fest" and OK fixes it, the next search takes the series' DN 15;
// "Zurücksetzen" returns to the preselection.
TEST_F(ValveDialog, BalancingValveModelSizeAndReset) {
  ShippedCatalogue catalogue({L"HZ-STRV"});
  HzStrangarmatur valve(L"");
  valve.armatur.nId = 44480102;
  valve.armatur.nLokal = 1;
  valve.getOwnDruckverlustDaten().DN = 20;
  driver.ExpectDialog(CDrosselarmaturDlg::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_EQ(TextOf(dlg, CDrosselarmaturDlg::IDC_MODELL), L"Neutral Strangregulierventil Heizung IG x IG");
        EXPECT_EQ(TextOf(dlg, CDrosselarmaturDlg::IDC_KVMIN), L"0.200");
        EXPECT_EQ(TextOf(dlg, CDrosselarmaturDlg::IDC_KVMAX), L"3.200");
        EXPECT_EQ(TextOf(dlg, CDrosselarmaturDlg::IDC_EINSTELLUNG), L"8");  // most open, nothing to throttle
        EXPECT_TRUE(Enabled(dlg, CDrosselarmaturDlg::IDC_INFO));
        EXPECT_FALSE(Enabled(dlg, CDrosselarmaturDlg::IDC_WAEHLEN));
      })
      .Choose(CDrosselarmaturDlg::IDC_NENNWEITE, L"DN 15")
      .Do([](CWnd& dlg) {
        EXPECT_EQ(static_cast<CButton*>(dlg.GetDlgItem(CDrosselarmaturDlg::IDC_FEST))->GetCheck(), BST_CHECKED);
      })
      .Press(IDOK);
  EXPECT_EQ(valve.showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(valve.getGivenNennweite(), 15);
  EXPECT_EQ(valve.armatur.nLokal, 1);
  driver.ExpectDialog(CDrosselarmaturDlg::IDD).Press(CDrosselarmaturDlg::IDC_ZURUECKSETZEN).Press(IDOK);
  EXPECT_EQ(valve.showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u);
  EXPECT_EQ(valve.armatur.nLokal, 0);
  EXPECT_EQ(valve.armatur.nId, 44480101);  // the preselection's DN 15
}

// A flow regulator at 0.3 m³/h (1000 kg/m³) with the shipped regulators: DN 15 at step 4 (0.3), its
// range 0.1...0.6, its least 150 hPa as 15000 Pa and kv 0.3 × sqrt(1e5 / 15000) = 0.775; OK keeps
// the design DN 15. The six-way valve with regulator at 500 kg/h takes DN 15 (kvs 2.5), and after
// OK its additional kv is the catalogue valve's kvs.
TEST_F(ValveDialog, FlowRegulatorRangeAndSixWayAdditionalKv) {
  ShippedCatalogue catalogue({L"HZ-DFR", L"HZ-6WV-DFR"});
  HzDurchflussRegler regulator(L"");
  regulator.setDefaults();
  CHzDruckverlustDaten& r = regulator.getOwnDruckverlustDaten();
  r.density = 1000.0f;
  r.crossSection = 1e-4f;
  r.velocity = static_cast<float>(0.3 / 3600.0 / 1e-4);
  r.DN = 15;
  driver.ExpectDialog(CHzDurchflussReglerDlg::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_EQ(TextOf(dlg, CHzDurchflussReglerDlg::IDC_MODELL), L"Neutral Durchflussregler IG x IG");
        EXPECT_EQ(TextOf(dlg, CHzDurchflussReglerDlg::IDC_REGELBEREICH), L"0.1...0.6");
        EXPECT_EQ(TextOf(dlg, CHzDurchflussReglerDlg::IDC_MINDESTDRUCK), L"15000");
        EXPECT_EQ(TextOf(dlg, CHzDurchflussReglerDlg::IDC_KVMAX), L"0.775");
        EXPECT_EQ(TextOf(dlg, CHzDurchflussReglerDlg::IDC_AUSLEGUNGSZIEL), L"0.300");
        EXPECT_EQ(TextOf(dlg, CHzDurchflussReglerDlg::IDC_EINSTELLWERT), L"0.3");
        EXPECT_EQ(TextOf(dlg, CHzDurchflussReglerDlg::IDC_EINSTELLUNG), L"4");
        EXPECT_FALSE(Enabled(dlg, CHzDurchflussReglerDlg::IDC_ZUSATZKV));
      })
      .Press(IDOK);
  EXPECT_EQ(regulator.showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(regulator.designDn[HzNetKindIndex()], 15);

  HzDurchflussRegler six(L"");
  six.setDefaults();
  six.setSubType(HzDurchflussRegler::kSechswegeventil);
  CHzDruckverlustDaten& s = six.getOwnDruckverlustDaten();
  s.density = 1000.0f;
  s.DN = 15;
  six.designMassFlow[1] = 500.0;
  driver.ExpectDialog(CHzDurchflussReglerDlg::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_EQ(TextOf(dlg, CHzDurchflussReglerDlg::IDC_REGELBEREICH), L"0.1...0.5");
        EXPECT_EQ(TextOf(dlg, CHzDurchflussReglerDlg::IDC_ZUSATZKV), L"2.5");
      })
      .Press(IDOK);
  EXPECT_EQ(six.showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u);
  EXPECT_DOUBLE_EQ(six.additionalKv, 2.5);
  EXPECT_EQ(six.armatur.nId, 44600101);
}

// 12.345 Pa shows as 12.35 once the edit loses the focus, and the member keeps 12.345.
TEST_F(ValveDialog, OperatingPointRounding) {
  driver.ExpectDialog(HzBetriebspunktDlg::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_EQ(TextOf(dlg, HzBetriebspunktDlg::IDC_DRUCKVERLUST), L"12.35");
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(HzBetriebspunktDlg::IDC_DRUCKVERLUST, EN_KILLFOCUS), 0);
        EXPECT_EQ(TextOf(dlg, HzBetriebspunktDlg::IDC_DRUCKVERLUST), L"12.35");
      })
      .Press(IDOK);
  HzBetriebspunktDlg dlg;
  dlg.m_pressureLoss = 12.345f;
  dlg.m_volumeFlow = 0.12345f;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FLOAT_EQ(dlg.m_pressureLoss, 12.345f);
  EXPECT_FLOAT_EQ(dlg.m_volumeFlow, 0.12345f);
}

}  // namespace valvedialog_test
