// The property dialogs of the apparatus, the lifting plant, the hose and the air admittance valve,
// played as a user would; a picture of the lifting plant's for review.
#include <gtest/gtest.h>

#include <afx/ui/driver.h>

#include <cwchar>
#include <filesystem>
#include <string>

#include "DrainHostFixture.h"
#include "drainnet/Apparat.h"
#include "drainnet/AwColorDisplay.h"
#include "drainnet/AwEndstuecke.h"
#include "drainnet/Pumpe.h"
#include "drainnet/Schlauch.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace inlinedialogs_test {

bool Bold(CWnd& dlg, int id) {
  LOGFONT lf{};
  CFont* font = dlg.GetDlgItem(id) ? dlg.GetDlgItem(id)->GetFont() : nullptr;
  return font && font->GetLogFont(&lf) && lf.lfWeight == FW_BOLD;
}
CString Text(CWnd& dlg, int id) {
  CString s;
  dlg.GetDlgItemText(id, s);
  return s;
}
bool ReadOnly(CWnd& dlg, int id) { return (dlg.GetDlgItem(id)->GetStyle() & ES_READONLY) != 0; }
bool Shown(CWnd& dlg, int id) { return dlg.GetDlgItem(id)->IsWindowVisible() != FALSE; }
bool Enabled(CWnd& dlg, int id) { return dlg.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
// Moves the focus to the control, so that the edit that had it is left.
std::function<void(CWnd&)> FocusTo(int id) {
  return [id](CWnd& w) { w.GetDlgItem(id)->SetFocus(); };
}

// A pressure transition outside a section: the installation and the zeta are shown; 120 is refused
// and the dialog stays; 0 returns to the determined value; an entered 2.5 is bold and "Reset"
// takes it back; OK takes name, installation and zeta.
TEST(DrainInlineDialogs, ApparatZetaRange) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  Apparat a(L"");
  a.setSubType(AW_APP_DRUCKUEBERGANG);
  a.getZeta().determined = 0.4;
  a.getZeta().source = CZetaWert::kReference;
  driver.ExpectDialog(CApparatDlg::IDD)
      .Do([](CWnd& w) {
        EXPECT_TRUE(Shown(w, CApparatDlg::IDC_ANLAGE));
        EXPECT_TRUE(Shown(w, CApparatDlg::IDC_ZETA));
        EXPECT_TRUE(Enabled(w, CApparatDlg::IDC_ZETA));
        EXPECT_EQ(Text(w, CApparatDlg::IDC_ZETA), CString(L"0.40"));
        EXPECT_FALSE(Bold(w, CApparatDlg::IDC_ZETA));
        EXPECT_FALSE(Enabled(w, CApparatDlg::IDC_RESET));
      })
      .SetText(CApparatDlg::IDC_ZETA, L"120")
      .Press(IDOK)
      // Once as OK takes the focus from the edit, once for OK.
      .Answer(IDOK, L"zwischen 0 und 100")
      .Answer(IDOK, L"zwischen 0 und 100")
      .Do([](CWnd& w) { EXPECT_TRUE(w.IsWindowVisible()); }, L"the dialog stays")
      .SetText(CApparatDlg::IDC_ZETA, L"2.5")
      .Do(FocusTo(CApparatDlg::IDC_NAME), L"the zeta edit is left")
      .Do([](CWnd& w) {
        EXPECT_EQ(Text(w, CApparatDlg::IDC_ZETA), CString(L"2.50"));
        EXPECT_TRUE(Bold(w, CApparatDlg::IDC_ZETA));
        EXPECT_TRUE(Enabled(w, CApparatDlg::IDC_RESET));
      })
      .Press(CApparatDlg::IDC_RESET)
      .Do([](CWnd& w) {
        EXPECT_EQ(Text(w, CApparatDlg::IDC_ZETA), CString(L"0.40"));
        EXPECT_FALSE(Bold(w, CApparatDlg::IDC_ZETA));
      })
      .SetText(CApparatDlg::IDC_ZETA, L"0")
      .SetText(CApparatDlg::IDC_ANLAGE, L"Dach Nord")
      .SetText(CApparatDlg::IDC_NAME, L"Übergang 1")
      .Press(IDOK);
  EXPECT_EQ(a.showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(a.getAnlagenName(), CString(L"Dach Nord"));
  EXPECT_EQ(a.getName(), CString(L"Übergang 1"));
  EXPECT_FALSE(a.getZeta().isEingegeben());
  EXPECT_DOUBLE_EQ(a.getZeta().getZeta(), 0.4);

  // A section separation in a gravity section: no zeta controls; the fire collar has no
  // installation; the separation's zeta edit is disabled.
  Apparat separation(L"");
  separation.setSubType(AW_APP_TRENNUNG);
  driver.ExpectDialog(CApparatDlg::IDD)
      .Do([](CWnd& w) {
        EXPECT_FALSE(Enabled(w, CApparatDlg::IDC_ZETA));
        EXPECT_FALSE(Shown(w, CApparatDlg::IDC_ANLAGE));
      })
      .Press(IDCANCEL);
  EXPECT_EQ(separation.showPropertiesDialog(nullptr), IDCANCEL);
  vxNetContainer container;
  vxNetTeilstrecke* s = container.createTeilstrecke();
  s->setMedium(AW_MED_SCHMUTZ);
  Apparat collar(L"");
  collar.setSubType(AW_APP_BRANDSCHUTZ);
  collar.setTeilstrecke(s);
  driver.ExpectDialog(CApparatDlg::IDD)
      .Do([](CWnd& w) {
        EXPECT_FALSE(Shown(w, CApparatDlg::IDC_ZETA));
        EXPECT_FALSE(Shown(w, CApparatDlg::IDC_RESET));
        EXPECT_FALSE(Shown(w, CApparatDlg::IDC_ANLAGE));
      })
      .Press(IDCANCEL);
  EXPECT_EQ(collar.showPropertiesDialog(nullptr), IDCANCEL);
}

// The heads as determined, the pumping head and the flow following the determined values in the
// normal font, a typed head bold and given, the button taking Htot again; the ventilation preset
// only with a third connection.
TEST(DrainInlineDialogs, PumpeHeadsAndFlow) {
  AwConfigScope settings;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  Pumpe pump(L"");
  for (int i = 0; i < 2; ++i) pump.addAnschluss(new vxNetAnschluss);
  pump.setHgeo(4.0);
  pump.setPressurePipeHeads(0.048, 0.0466, 0.5);
  pump.prepareCalculation();
  pump.setDeterminedFlow(2.5);
  const std::string png = (std::filesystem::temp_directory_path() / "drainnet-cpumpedlg.png").string();
  driver.ExpectDialog(CPumpeDlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(Text(w, CPumpeDlg::IDC_HGEO), CString(L"4.00"));
        EXPECT_EQ(Text(w, CPumpeDlg::IDC_HR), CString(L"0.05"));
        EXPECT_EQ(Text(w, CPumpeDlg::IDC_HA), CString(L"0.05"));
        EXPECT_EQ(Text(w, CPumpeDlg::IDC_HTOT), CString(L"4.09"));
        EXPECT_EQ(Text(w, CPumpeDlg::IDC_HEAD), CString(L"4.095"));
        EXPECT_FALSE(Bold(w, CPumpeDlg::IDC_HEAD));
        EXPECT_EQ(Text(w, CPumpeDlg::IDC_FLOW), CString(L"2.500"));
        EXPECT_FALSE(Bold(w, CPumpeDlg::IDC_FLOW));
        EXPECT_EQ(Text(w, CPumpeDlg::IDC_SIMULTANEITY), CString(L"100"));
        EXPECT_FALSE(Shown(w, CPumpeDlg::IDC_VENT));
        EXPECT_FALSE(Shown(w, CPumpeDlg::IDC_VENT_LABEL));
        EXPECT_EQ(Text(w, CPumpeDlg::IDC_PRESSURE), TranslateModuleText(L"frei"));
        CString why;
        EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.c_str()), &why)) << why.ToUtf8();
      })
      .SetText(CPumpeDlg::IDC_HEAD, L"4.0954")  // 4.095 after rounding: still Htot
      .Do(FocusTo(CPumpeDlg::IDC_NAME), L"the head edit is left")
      .Do([](CWnd& w) { EXPECT_FALSE(Bold(w, CPumpeDlg::IDC_HEAD)); })
      .SetText(CPumpeDlg::IDC_HEAD, L"4,5")
      .Do(FocusTo(CPumpeDlg::IDC_NAME), L"the head edit is left")
      .Do([](CWnd& w) {
        EXPECT_TRUE(Bold(w, CPumpeDlg::IDC_HEAD));
        EXPECT_EQ(Text(w, CPumpeDlg::IDC_HEAD), CString(L"4.500"));
      })
      .SetText(CPumpeDlg::IDC_FLOW, L"3")
      .SetText(CPumpeDlg::IDC_SIMULTANEITY, L"60")
      .Press(IDOK);
  EXPECT_EQ(pump.showPropertiesDialog(nullptr), IDOK);
  EXPECT_TRUE(std::filesystem::exists(png));
  EXPECT_EQ(pump.getHeadMode(), 0);
  EXPECT_DOUBLE_EQ(pump.getHead(), 4.5);
  EXPECT_EQ(pump.getFlowMode(), 0);
  EXPECT_DOUBLE_EQ(pump.getGivenFlow(), 3.0);
  EXPECT_EQ(pump.getSimultaneity(), 60);
  EXPECT_EQ(pump.getPressureDn(), 0);

  // The buttons take the determined values again; a simultaneity above 100 is refused.
  pump.addAnschluss(new vxNetAnschluss);
  driver.ExpectDialog(CPumpeDlg::IDD)
      .Do([](CWnd& w) {
        EXPECT_TRUE(Shown(w, CPumpeDlg::IDC_VENT));
        EXPECT_TRUE(Bold(w, CPumpeDlg::IDC_HEAD));
      })
      .Press(CPumpeDlg::IDC_HEAD_TAKE)
      .Press(CPumpeDlg::IDC_FLOW_TAKE)
      .Do([](CWnd& w) {
        EXPECT_EQ(Text(w, CPumpeDlg::IDC_HEAD), CString(L"4.095"));
        EXPECT_FALSE(Bold(w, CPumpeDlg::IDC_HEAD));
        EXPECT_EQ(Text(w, CPumpeDlg::IDC_FLOW), CString(L"2.500"));
        EXPECT_FALSE(Bold(w, CPumpeDlg::IDC_FLOW));
      })
      .SetText(CPumpeDlg::IDC_SIMULTANEITY, L"120")
      .Press(IDOK)
      .Answer(IDOK, L"zwischen 0 und 100")
      .SetText(CPumpeDlg::IDC_SIMULTANEITY, L"100")
      .Press(IDOK);
  EXPECT_EQ(pump.showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(pump.getHeadMode(), 1);
  EXPECT_NEAR(pump.getHead(), 4.0946, 1e-9);
  EXPECT_EQ(pump.getFlowMode(), 1);
  EXPECT_DOUBLE_EQ(pump.getFlow(), 2.5);
  EXPECT_EQ(pump.getSimultaneity(), 100);
}

// The hose's values are shown and cannot be edited; the air admittance valve shows air flow and DN
// read-only and OK takes only the name.
TEST(DrainInlineDialogs, HoseAndValveShowOnly) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  Schlauch hose(L"");
  hose.setDn(50);
  driver.ExpectDialog(CSchlauchDlg::IDD)
      .Do([](CWnd& w) {
        for (const int id :
             {CSchlauchDlg::IDC_NAME, CSchlauchDlg::IDC_ZETA, CSchlauchDlg::IDC_DIAMETER, CSchlauchDlg::IDC_DN})
          EXPECT_TRUE(ReadOnly(w, id)) << id;
        EXPECT_FALSE(Enabled(w, CSchlauchDlg::IDC_RENAME));
        EXPECT_EQ(Text(w, CSchlauchDlg::IDC_DN), CString(L"50"));
        EXPECT_EQ(Text(w, CSchlauchDlg::IDC_ZETA), CString(L"0.00"));
      })
      .Press(IDOK);
  EXPECT_EQ(hose.showPropertiesDialog(nullptr), IDOK);

  Belueftungsventil valve(L"");
  valve.setAirFlow(12.5f);
  driver.ExpectDialog(CBelueftungsventilDlg::IDD)
      .Do([](CWnd& w) {
        EXPECT_EQ(Text(w, CBelueftungsventilDlg::IDC_AIR), CString(L"12.50"));
        EXPECT_EQ(Text(w, CBelueftungsventilDlg::IDC_DN), CString(L"0"));
        EXPECT_TRUE(ReadOnly(w, CBelueftungsventilDlg::IDC_AIR));
        EXPECT_TRUE(ReadOnly(w, CBelueftungsventilDlg::IDC_DN));
      })
      .SetText(CBelueftungsventilDlg::IDC_NAME, L"BV 1")
      .Press(IDOK);
  EXPECT_EQ(valve.showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(valve.getName(), CString(L"BV 1"));
  EXPECT_FLOAT_EQ(valve.getAirFlow(), 12.5f);

  // End piece and vent outlet have nothing to edit.
  for (const int type : {AW_ABSCHLUSS, AW_ENTLUEFTER}) {
    driver.Answer(IDOK, L"Keine einstellbaren Daten.");
    std::unique_ptr<vxNetBauteil> part(CreateBauteilByType(GetBauteilFactoryMap(), static_cast<int16_t>(type), L""));
    EXPECT_EQ(part->showPropertiesDialog(nullptr), 2);
  }
}

// The colour display's windows carry the drainage module's templates and help context.
TEST(DrainInlineDialogs, ColourWindowsOfTheDrainageModule) {
  EXPECT_EQ(static_cast<unsigned>(vxColorDataDlg::IDD), 3030u);
  EXPECT_EQ(static_cast<unsigned>(vxColorDlg::IDD), 3031u);
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.ExpectDialog(3030).Do([](CWnd& w) { EXPECT_EQ(DialogEx::GetHelpID(&w), 0x27460000u); }).Press(IDCANCEL);
  vxAwColorDataDlg dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

}  // namespace inlinedialogs_test
