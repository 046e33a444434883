// The dialogs of the rain-water components played as a user would: the roof area with its drain
// shares, the box gutter, the emergency overflow, the gully and roof drain, the siphonic settings
// page and the drain's curve; pictures of the roof-area dialog and of the curve for review.
#include <gtest/gtest.h>

#include <afx/ui/driver.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>

#include <VexaroCharts/ChartCtrl.h>
#include <netframework/ChoiceDialogs.h>
#include <netframework/model/vxNetBauteilPool.h>

#include "DrainHostFixture.h"
#include "RoofTestSupport.h"
#include "drainnet/AwDialogResources.h"
#include "drainnet/AwAblauf.h"
#include "drainnet/C3806ConfigDlg.h"
#include "drainnet/CDachflaeche.h"
#include "drainnet/DrainModule.h"
#include "drainnet/RoofDialogs.h"
#include "drainnet/TypeCodes.h"

namespace {

CString RdText(CWnd& dlg, int id) {
  CString s;
  dlg.GetDlgItemText(id, s);
  return s;
}
bool RdReadOnly(CWnd& dlg, int id) { return (dlg.GetDlgItem(id)->GetStyle() & ES_READONLY) != 0; }
bool RdEnabled(CWnd& dlg, int id) { return dlg.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
CString RdCell(CWnd& dlg, int row, int col) {
  CString s;
  static_cast<CVxGridCtrl*>(dlg.GetDlgItem(CRoofShareDlg::IDC_GRID))->GetCellText(row, col, s);
  return s;
}
void RdLeave(CWnd& w) { w.GetDlgItem(CRoofShareDlg::IDC_NAME)->SetFocus(); }
std::string RdPicture(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }
void RdSavePicture(CWnd& w, const std::string& png) {
  CString why;
  EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.c_str()), &why)) << why.ToUtf8();
  std::ofstream(png + ".txt") << AfxSnapshot(&w).ToUtf8();
}

}  // namespace

// A roof of 100 m² (rain 300 / 500) with two drains of 60 and 40 m²: raising A to 200 keeps the
// proportions (120 / 80); a negative share is refused with the message; 120 / 50 do not add up, so
// OK shows the hint and the dialog stays open (as it does for a typed C of 2.5 and a height to the
// overflow edge above the maximum ponding height, with their range messages); "gleichverteilt" gives 100 / 100 and OK closes with
// the design flows 3.0 l/s each of Q = 6.0.
TEST(DrainRoofDialogs, RoofAreaShares) {
  AwConfigScope settings;
  CScriptedDriver driver;
  CUserInteractionDriverScope interaction(driver);
  RoofPoolScope scope;
  CDachflaeche roof(L"");
  roof.name = L"Dach Süd";
  roof.area = 100.0;
  roof.c = 1.0;
  roof.maxHeight = 55.0;
  roof.overflowHeight = 30.0;
  AwAblauf* a = scope.drain(roof, L"a", 60.0);
  AwAblauf* b = scope.drain(roof, L"b", 40.0);
  const std::string png = RdPicture("drainnet-cdachflaechedlg.png");
  driver.ExpectDialog(CDachflaecheDlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(RdText(w, CRoofShareDlg::IDC_Q), CString(L"3.00"));
        EXPECT_EQ(RdText(w, CRoofShareDlg::IDC_QNOT), CString(L"2.00"));
        EXPECT_EQ(RdText(w, CRoofShareDlg::IDC_TOTAL), CString(L"100.0"));
        EXPECT_EQ(RdText(w, CRoofShareDlg::IDC_COVERED), CString(L"100.0"));
        EXPECT_FALSE(RdEnabled(w, CRoofShareDlg::IDC_SHOW));
        EXPECT_EQ(RdCell(w, 0, 4), CString(L"1.80"));
        CString caption;
        w.GetWindowText(caption);
        EXPECT_EQ(caption, TranslateModuleText(L"Bezeichnung: ") + L"Dach Süd");
      })
      .SetText(CRoofShareDlg::IDC_AREA, L"200")
      .Do(RdLeave, L"the roof area is left")
      .Do([&](CWnd& w) {
        EXPECT_EQ(RdCell(w, 0, 3), CString(L"120.0"));
        EXPECT_EQ(RdCell(w, 1, 3), CString(L"80.0"));
        EXPECT_EQ(RdText(w, CRoofShareDlg::IDC_Q), CString(L"6.00"));
        RdSavePicture(w, png);
      })
      .EditCell(CRoofShareDlg::IDC_GRID, 1, 3, L"-5")
      .Answer(IDOK, TranslateModuleText(L"negative Flächeneingaben sind nicht erlaubt"))
      .Do([&](CWnd& w) { EXPECT_EQ(RdCell(w, 1, 3), CString(L"80.0")); })
      .SetText(CRoofShareDlg::IDC_C, L"2.5")
      .Press(IDOK)
      .Answer(IDOK, L"2")
      .SetText(CRoofShareDlg::IDC_C, L"1")
      .SetText(CRoofShareDlg::IDC_OVERFLOW_HEIGHT, L"60")
      .Press(IDOK)
      .Answer(IDOK, L"55")
      .SetText(CRoofShareDlg::IDC_OVERFLOW_HEIGHT, L"30")
      .EditCell(CRoofShareDlg::IDC_GRID, 1, 3, L"50")
      .Do([&](CWnd& w) { EXPECT_EQ(RdText(w, CRoofShareDlg::IDC_COVERED), CString(L"170.0")); })
      .Press(IDOK)
      .Answer(IDOK, L"Dachflächenanteile")
      .Do([&](CWnd& w) { EXPECT_TRUE(w.IsWindowVisible()); }, L"the dialog stays open")
      .Press(CRoofShareDlg::IDC_EVEN)
      .Do([&](CWnd& w) {
        EXPECT_EQ(RdCell(w, 0, 3), CString(L"100.0"));
        EXPECT_EQ(RdCell(w, 1, 3), CString(L"100.0"));
      })
      .Press(IDOK);
  EXPECT_EQ(roof.showPropertiesDialog(nullptr), IDOK);
  EXPECT_DOUBLE_EQ(roof.area, 200.0);
  EXPECT_NEAR(a->getConnectedArea(), 100.0, 1e-4);
  EXPECT_NEAR(b->getDesignFlow(), 3.0, 1e-5);
  EXPECT_TRUE(std::filesystem::exists(png));

  // Two normal and one emergency drain, "gleichverteilt": 100 / 100 and 200 m²; Qnot 4.0 of the
  // century rain, fully covered by the emergency drain, leaves nothing for the overflow. A chosen
  // row of a network not captured cannot show its flow path.
  AwAblauf* e = scope.drain(roof, L"e", 0.0, 1);
  driver.ExpectDialog(CDachflaecheDlg::IDD)
      .Press(CRoofShareDlg::IDC_EVEN)
      .Click(CRoofShareDlg::IDC_GRID, 2)
      .Do([&](CWnd& w) { EXPECT_TRUE(RdEnabled(w, CRoofShareDlg::IDC_SHOW)); })
      .Press(CRoofShareDlg::IDC_SHOW)
      .Answer(IDOK, TranslateModuleText(L"Das Netz muss zum Zeigen erfasst sein!"))
      .Press(IDOK);
  EXPECT_EQ(roof.showPropertiesDialog(nullptr), IDOK);
  EXPECT_NEAR(e->getConnectedArea(), 200.0, 1e-4);
  EXPECT_NEAR(e->getDesignFlow(), 4.0, 1e-5);
  EXPECT_NEAR(a->getConnectedArea(), 100.0, 1e-4);
}

// The balance by hand: Qnot 10 l/s of 500 m² (r100 500, r 300, C 1), emergency rows covering 60 %
// leave (1 − 0.6) · 10 = 4.00 l/s for the overflow; the rows sort by installation, then flow path.
TEST(DrainRoofDialogs, BalanceAndRowOrder) {
  AwConfigScope settings;
  CDachflaeche roof(L"");
  CDachflaecheDlg dlg(roof, nullptr);
  dlg.area = 500.0;
  dlg.c = 1.0;
  dlg.r = 300.0;
  dlg.r100 = 500.0;
  DrainShareRow emergency;
  emergency.emergency = 1;
  emergency.area = 300.0;
  DrainShareRow normal;
  normal.area = 500.0;
  dlg.rows = {emergency, normal};
  dlg.recomputeBalance();
  EXPECT_DOUBLE_EQ(dlg.qnotLeft, 4.0);
  EXPECT_NEAR(dlg.rows[0].flow, 6.0, 1e-9);   // 300 / 500 · 10
  EXPECT_NEAR(dlg.rows[1].flow, 15.0, 1e-9);  // 500 / 500 · 15
  // An old total below 0.0001 counts as 1: the shares are multiplied by the new total.
  dlg.total = 0.0;
  dlg.area = 2.0;
  dlg.rows = {emergency, normal};
  dlg.rows[0].area = 0.5;
  dlg.rows[1].area = 0.0;
  dlg.distributeShares(false);
  EXPECT_DOUBLE_EQ(dlg.rows[0].area, 1.0);
  EXPECT_DOUBLE_EQ(dlg.rows[1].area, 0.0);

  DrainShareRows rows(4);
  const struct {
    const wchar_t* installation;
    int path;
  } order[] = {{L"B", 3}, {L"A", 1}, {L"B", 1}, {L"A", 2}};
  for (size_t i = 0; i < 4; ++i) {
    rows[i].installation = order[i].installation;
    rows[i].pathNumber = order[i].path;
  }
  SortDrainRows(rows);
  const wchar_t* names[] = {L"A", L"A", L"B", L"B"};
  const int paths[] = {1, 2, 1, 3};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(rows[i].installation, CString(names[i]));
    EXPECT_EQ(rows[i].pathNumber, paths[i]);
  }
  EXPECT_EQ(RunoffCoefficients(0).size(), 25u);
  EXPECT_DOUBLE_EQ(RunoffCoefficients(0)[4].value, 0.8);
  EXPECT_EQ(RunoffCoefficients(2).size(), 5u);
  EXPECT_TRUE(RunoffCoefficients(7).empty());
}

// The emergency overflows of a roof: Qnot 10.40 l/s, hmax 55, hDA 30 and two overflows give
// hü 25 mm, b = 24000 · 10.40 / 25^1.5 = 1996.8 mm, 998.4 mm and 5.20 l/s each; a count of 0 gives
// the message and 1. A roof without emergency runoff answers "kein Notüberlauf".
TEST(DrainRoofDialogs, EmergencyOverflowOfARoof) {
  AwConfigScope settings;
  CScriptedDriver driver;
  CUserInteractionDriverScope interaction(driver);
  CDachflaeche roof(L"");
  roof.name = L"Dach";
  roof.maxHeight = 55.0;
  roof.overflowHeight = 30.0;
  roof.overflowCount = 2;
  roof.overflowPresent = 1;
  driver.ExpectDialog(CNotueberlaufDlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(RdText(w, CNotueberlaufDlg::IDC_HEAD), CString(L"25"));
        EXPECT_EQ(RdText(w, CNotueberlaufDlg::IDC_HMAX), CString(L"55"));
        EXPECT_EQ(RdText(w, CNotueberlaufDlg::IDC_WIDTH), CString(L"1997"));
        EXPECT_EQ(RdText(w, CNotueberlaufDlg::IDC_WIDTH_EACH), CString(L"998"));
        EXPECT_EQ(RdText(w, CNotueberlaufDlg::IDC_QNOT_EACH), CString(L"5.20"));
        EXPECT_FALSE(RdReadOnly(w, CNotueberlaufDlg::IDC_HDA));
        EXPECT_EQ(RdText(w, CNotueberlaufDlg::IDC_HINT), CString());
      })
      .SetText(CNotueberlaufDlg::IDC_COUNT, L"0")
      .Answer(IDOK, TranslateModuleText(L"Die Anzahl der Überlaufe muss mind. 1 betragen!"))
      .Do([&](CWnd& w) {
        EXPECT_EQ(RdText(w, CNotueberlaufDlg::IDC_COUNT), CString(L"1"));
        EXPECT_EQ(RdText(w, CNotueberlaufDlg::IDC_WIDTH_EACH), CString(L"1997"));
      })
      .Press(IDOK);
  CNotueberlaufDlg dlg(nullptr);
  dlg.component = &roof;
  dlg.qnot = 10.40;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(roof.overflowCount, 1);
  EXPECT_EQ(roof.overflowPresent, 1);
  EXPECT_NEAR(dlg.totalWidth(), 1996.8, 1e-9);

  roof.overflowPresent = 0;
  roof.overflowHeight = 55.0;  // hDA = hmax: no head, the no-head width
  driver.ExpectDialog(CNotueberlaufDlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_FALSE(RdEnabled(w, CNotueberlaufDlg::IDC_COUNT));
        EXPECT_NE(RdText(w, CNotueberlaufDlg::IDC_HINT), CString());
      })
      .Press(CNotueberlaufDlg::IDC_CHOSEN)
      .Answer(IDOK, TranslateModuleText(L"Es ist kein Notüberlauf über die Attika erforderlich!"))
      .Press(IDCANCEL);
  CNotueberlaufDlg none(nullptr);
  none.component = &roof;
  none.qnot = 0.0;
  EXPECT_EQ(none.DoModal(), IDCANCEL);
  EXPECT_EQ(roof.overflowPresent, 0);
  EXPECT_DOUBLE_EQ(none.totalWidth(), 1e10);
}

// A gutter 100 mm deep with Qnot 5.0 l/s left (250 m², r100 500, r 300): freeboard 30, usable 70 mm;
// the overflow head is its freeboard, b = 24000 · 5.0 / 30^1.5 = 730.3 mm, not 1e10; hDA is not
// editable. The gutter dialog has no ponding heights.
TEST(DrainRoofDialogs, GutterAndItsOverflow) {
  AwConfigScope settings;
  CScriptedDriver driver;
  CUserInteractionDriverScope interaction(driver);
  RoofPoolScope scope;
  CRinne gutter(L"");
  gutter.name = L"Rinne 1";
  gutter.area = 250.0;
  gutter.c = 1.0;
  gutter.height = 100.0;
  gutter.overflowCount = 1;
  gutter.overflowPresent = 1;
  scope.drain(gutter, L"g", 250.0);
  driver.ExpectDialog(CRinneDlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(w.GetDlgItem(CRoofShareDlg::IDC_MAX_HEIGHT), nullptr);
        EXPECT_EQ(RdText(w, CRoofShareDlg::IDC_QNOT), CString(L"5.00"));
      })
      .Press(CRoofShareDlg::IDC_OVERFLOW)
      .ExpectDialog(CNotueberlaufDlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(RdText(w, CNotueberlaufDlg::IDC_HDA), CString(L"70"));
        EXPECT_TRUE(RdReadOnly(w, CNotueberlaufDlg::IDC_HDA));
        EXPECT_EQ(RdText(w, CNotueberlaufDlg::IDC_HEAD), CString(L"30"));
        EXPECT_EQ(RdText(w, CNotueberlaufDlg::IDC_WIDTH), CString(L"730"));
        EXPECT_EQ(RdText(w, CNotueberlaufDlg::IDC_QNOT), CString(L"5.00"));
      })
      .Press(IDOK)
      .In(CRinneDlg::IDD)
      .Press(IDOK);
  EXPECT_EQ(gutter.showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(gutter.overflowPresent, 1);
}

// The gully's dialog: 200 m² at C 1 under the design rain give 6.00 l/s; the open-area rain 5.00;
// a typed C of 2.5 is refused; under SP 30.13330 an emergency drain becomes a design drain and the
// century choice is disabled. The coefficient list takes 0.8 (gravel).
TEST(DrainRoofDialogs, GullyDialog) {
  AwConfigScope settings;
  CScriptedDriver driver;
  CUserInteractionDriverScope interaction(driver);
  AwAblauf gully(L"");
  driver.ExpectDialog(CAblaufDlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(RdText(w, CAblaufDlg::IDC_DESIGN), CString(L"6.00"));
        EXPECT_EQ(RdText(w, CAblaufDlg::IDC_ROOF), TranslateModuleText(L"Keine Verbindung"));
        EXPECT_TRUE(RdEnabled(w, CAblaufDlg::IDC_RAIN_CENTURY));
      })
      .Press(CAblaufDlg::IDC_RAIN_OPEN)
      .Do([&](CWnd& w) { EXPECT_EQ(RdText(w, CAblaufDlg::IDC_DESIGN), CString(L"5.00")); })
      .SetText(CAblaufDlg::IDC_C, L"2.5")
      .Press(IDOK)
      .Answer(IDOK, L"0")
      .Do([&](CWnd& w) { EXPECT_TRUE(w.IsWindowVisible()); }, L"the dialog stays open")
      .SetText(CAblaufDlg::IDC_C, L"1")
      .Press(CAblaufDlg::IDC_C_CHOICE)
      .ExpectDialog(kAwChoiceTemplate)
      .Choose(kAwChoiceTexts, 4)
      .Press(IDOK)
      .In(CAblaufDlg::IDD)
      .Do([&](CWnd& w) { EXPECT_EQ(RdText(w, CAblaufDlg::IDC_DESIGN), CString(L"4.00")); })
      .Press(IDOK);
  EXPECT_EQ(gully.showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(gully.rainKind, 2);
  EXPECT_FLOAT_EQ(gully.c, 0.8f);
  EXPECT_NEAR(gully.getDesignFlow(), 4.0, 1e-5);
  EXPECT_EQ(gully.roofType, 4);

  settings.config.verfahren = 3;
  gully.setRainKind(1);
  driver.ExpectDialog(CAblaufDlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_FALSE(RdEnabled(w, CAblaufDlg::IDC_RAIN_CENTURY));
        EXPECT_EQ(w.IsDlgButtonChecked(CAblaufDlg::IDC_RAIN_DESIGN), BST_CHECKED);
        EXPECT_TRUE(w.GetDlgItem(CAblaufDlg::IDC_STEEP)->IsWindowVisible());
      })
      .Press(IDCANCEL);
  EXPECT_EQ(gully.showPropertiesDialog(nullptr), IDCANCEL);
  EXPECT_EQ(gully.rainKind, 0);
}

// The siphonic page in a sheet: BS 8490 sets its defaults (viscosity shown 1.14, surcharge 10, the
// physical fields read-only, positive residual pressure disabled); the general procedure makes them
// editable; OK takes the record; a changed priming length asks for a new capture.
TEST(DrainRoofDialogs, SiphonicSettingsPage) {
  AwConfigScope settings;
  settings.config.netState = 2;
  CScriptedDriver driver;
  CUserInteractionDriverScope interaction(driver);
  CPropertySheet sheet(L"Konfiguration");
  C3806ConfigDlg page;
  sheet.AddPage(&page);
  const auto pageOf = [](CWnd& w) -> CWnd& { return *static_cast<CPropertySheet&>(w).GetActivePage(); };
  driver.ExpectDialog(L"CPropertySheet")
      .Do([&](CWnd& w) {
        CWnd& p = pageOf(w);
        EXPECT_EQ(RdText(p, C3806ConfigDlg::IDC_METHOD), CString(L"DIN 1986-100/ EN 12056"));
        EXPECT_TRUE(RdReadOnly(p, C3806ConfigDlg::IDC_DENSITY));
        EXPECT_FALSE(RdEnabled(p, C3806ConfigDlg::IDC_SURCHARGE));
        EXPECT_NE(RdText(p, C3806ConfigDlg::IDC_MANUFACTURER_ZETA).Find(L"\u03B6-"), -1);
        EXPECT_EQ(RdText(p, C3806ConfigDlg::IDC_COLOR_TEXT), CString(L"104"));
        EXPECT_FALSE(RdEnabled(p, C3806ConfigDlg::IDC_COLOR));
      })
      .Choose(C3806ConfigDlg::IDC_METHOD, L"BS 8490/ EN 12056")
      .Do([&](CWnd& w) {
        CWnd& p = pageOf(w);
        EXPECT_EQ(RdText(p, C3806ConfigDlg::IDC_VISCOSITY), CString(L"1.14"));
        EXPECT_EQ(RdText(p, C3806ConfigDlg::IDC_SURCHARGE), CString(L"10"));
        EXPECT_EQ(RdText(p, C3806ConfigDlg::IDC_ROUGHNESS), CString(L"0.15"));
        EXPECT_TRUE(RdReadOnly(p, C3806ConfigDlg::IDC_DENSITY));
        EXPECT_FALSE(RdEnabled(p, C3806ConfigDlg::IDC_POSITIVE));
        EXPECT_EQ(p.IsDlgButtonChecked(C3806ConfigDlg::IDC_CENTURY_FULL), BST_CHECKED);
      })
      .Choose(C3806ConfigDlg::IDC_METHOD, L"Allgemeines Verfahren")
      .Do([&](CWnd& w) {
        CWnd& p = pageOf(w);
        EXPECT_FALSE(RdReadOnly(p, C3806ConfigDlg::IDC_DENSITY));
        EXPECT_TRUE(RdEnabled(p, C3806ConfigDlg::IDC_SURCHARGE));
        EXPECT_TRUE(RdEnabled(p, C3806ConfigDlg::IDC_DOWNPIPE));
      })
      .SetText(C3806ConfigDlg::IDC_DOWNPIPE, L"3")
      .Press(IDOK);
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(settings.config.siphonic.method, 1);
  EXPECT_DOUBLE_EQ(settings.config.siphonic.downpipeLength, 3.0);
  EXPECT_EQ(settings.config.siphonic.centuryRainComplete, 1);
  EXPECT_EQ(settings.config.netState, 0);
  EXPECT_EQ(SiphonicColorText(1, false), CString(L"1 ") + TranslateModuleText(L"@CAD-Farbe@rot"));
  EXPECT_EQ(SiphonicColorText(1, true).Left(4), CString(L"RGB("));
}

// The drain's curve "1.5;20;3.0;55" as a chart of one series with two points; a picture for review.
TEST(DrainRoofDialogs, CurveChart) {
  CScriptedDriver driver;
  CUserInteractionDriverScope interaction(driver);
  AwAblauf drain(L"");
  drain.curve1 = L"1.5;20;2.4;35;3.0;55";
  CAwChartsDlg dlg(nullptr);
  ASSERT_TRUE(drain.getPerformanceCurve(dlg.curve));
  const std::string png = RdPicture("drainnet-cawchartsdlg.png");
  driver.ExpectDialog(CAwChartsDlg::IDD)
      .Do([&](CWnd& w) {
        CChartCtrl* chart = static_cast<CAwChartsDlg&>(w).chart();
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(chart->getDataSeriesCount(), 1);
        EXPECT_EQ(chart->getHeaderText(CHART_WINDOW_CENTER), TranslateModuleText(L"Leistungskennlinie des Ablaufs"));
        EXPECT_EQ(chart->getAxisFormatString(X_AXIS), CString(L"%.1f"));
        EXPECT_EQ(chart->getFont(CChartCtrl::FONT_FOR_HEADER).size, 11);
        RdSavePicture(w, png);
      })
      .Press(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(std::filesystem::exists(png));
}
