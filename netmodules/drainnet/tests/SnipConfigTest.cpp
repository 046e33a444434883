// The EN 12056 page under SP 30.13330 played as a user would: the building list by name, "..." on a
// table building (values of SP 30.13330.2016 table A.2, read only), on the own building 270 and on a
// project building (both stored in the settings), and "+" opening the user buildings' templates.
#include <gtest/gtest.h>

#include <afx/ui/controls.h>
#include <afx/ui/driver.h>
#include <netframework/model/SnipFlowsDlg.h>
#include <netframework/model/SnipGebaeude.h>

#include <map>
#include <utility>

#include "DrainHostFixture.h"
#include "drainnet/AwVocabulary.h"
#include "drainnet/ConfigSheet.h"
#include "drainnet/DrainModule.h"

namespace {

using P = C12056ConfigDlg;
using Flows = CSnipFlowsDlg;
using Manage = CSnipFlowsVorlageDlg;

CWnd& Page(CWnd& sheet) { return *static_cast<CPropertySheet&>(sheet).GetActivePage(); }

CString Text(CWnd& w, UINT id) {
  CString s;
  w.GetDlgItemText(static_cast<int>(id), s);
  return s;
}

// The combo's entries as building number → text.
std::map<int, CString> Buildings(CWnd& sheet) {
  std::map<int, CString> result;
  auto* combo = static_cast<CComboBox*>(Page(sheet).GetDlgItem(P::IDC_BUILDING));
  for (int i = 0; i < combo->GetCount(); ++i) {
    CString text;
    combo->GetLBText(i, text);
    result[static_cast<int>(combo->GetItemData(i))] = text;
  }
  return result;
}

class StartPageScope {
 public:
  explicit StartPageScope(int page) : m_previous(AwConfigStartPage()) { AwConfigStartPage() = page; }
  ~StartPageScope() { AwConfigStartPage() = m_previous; }
  StartPageScope(const StartPageScope&) = delete;
  StartPageScope& operator=(const StartPageScope&) = delete;

 private:
  int m_previous;
};

class SnipConfigTest : public DrainHostFixture {};

}  // namespace

TEST_F(SnipConfigTest, SnipButtonsAndBuildingNames) {
  AwConfigScope settings;
  StartPageScope start(cad->getHostKind() == HostKind::Editorless ? 0 : 1);
  settings.config.verfahren = 3;
  settings.config.gebaeude = 300;
  {
    CSnipGebaeudeListe project{CString()};
    SNiP_GebaudeDaten own;
    own.number = 400;
    own.name = L"Werkstatt Nord";
    own.quDayTot = 40;
    own.quHrTot = 5;
    own.q0Tot = 0.2;
    own.q0hrTot = 100;
    own.q0Single = 0.1;
    own.q0hrSingle = 60;
    project.add(own);
    settings.config.snipUserBuildingsText = project.writeToString();
  }
  const CString usersBefore = settings.config.snipUserBuildingsText;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver
      .Do([&](CWnd& w) {
        const auto names = Buildings(w);
        // The project's building, the fifty of table A.2 and the own building 270.
        EXPECT_EQ(names.size(), 52u);
        EXPECT_EQ(names.at(400), CString(L"Werkstatt Nord"));
        EXPECT_EQ(names.at(300), CString(L"Appartementhäuser ohne Badewannen"));
        EXPECT_EQ(names.at(304), CString(L"Appartementhäuser mit Zentralwarmwasserversorgung"));
        EXPECT_EQ(names.at(349), CString(L"Duschräume in Industriebetrieben"));
        EXPECT_EQ(names.at(270), CString(L"Sondergebäude (Benutzerwerte)"));
        for (const auto& [number, name] : names) EXPECT_NE(name.Find(L'@'), 0) << number;
        EXPECT_TRUE(Page(w).GetDlgItem(P::IDC_SNIP)->IsWindowVisible());
      })
      // Building 304 of table A.2: 250/105 l/d, 15.6/10 l/h in the peak hour, one fixture 0.3/0.2 l/s
      // and 300/200 l/h; cold the difference; the values cannot be changed.
      .Choose(P::IDC_BUILDING, L"Appartementhäuser mit Zentralwarmwasserversorgung")
      .Press(P::IDC_SNIP)
      .ExpectDialog(Flows::IDD)
      .Do([&](CWnd& d) {
        EXPECT_EQ(Text(d, Flows::IDC_NAME), CString(L"Appartementhäuser mit Zentralwarmwasserversorgung"));
        const std::pair<UINT, const wchar_t*> cells[] = {
            {Flows::IDC_DAY_TOT, L"250"},   {Flows::IDC_HOUR_TOT, L"15.6"}, {Flows::IDC_Q0_TOT, L"0.3"},
            {Flows::IDC_Q0HR_TOT, L"300"},  {Flows::IDC_DAY_HOT, L"105"},   {Flows::IDC_HOUR_HOT, L"10"},
            {Flows::IDC_Q0_HOT, L"0.2"},    {Flows::IDC_Q0HR_HOT, L"200"},  {Flows::IDC_DAY_COLD, L"145.00"},
            {Flows::IDC_HOUR_COLD, L"5.60"}};
        for (const auto& [id, value] : cells) EXPECT_EQ(Text(d, id).ToUtf8(), CString(value).ToUtf8()) << id;
        EXPECT_TRUE(d.GetDlgItem(Flows::IDC_DAY_TOT)->GetStyle() & ES_READONLY);
        EXPECT_TRUE(d.GetDlgItem(Flows::IDC_NAME)->GetStyle() & ES_READONLY);
      })
      .Press(IDOK)
      // The own building 270: its values go into the settings.
      .Choose(P::IDC_BUILDING, L"Sondergebäude (Benutzerwerte)")
      .Press(P::IDC_SNIP)
      .ExpectDialog(Flows::IDD)
      .SetText(Flows::IDC_DAY_TOT, L"200")
      .SetText(Flows::IDC_HOUR_TOT, L"12")
      .SetText(Flows::IDC_Q0_TOT, L"0.3")
      .SetText(Flows::IDC_Q0HR_TOT, L"300")
      .SetText(Flows::IDC_DAY_HOT, L"80")
      .SetText(Flows::IDC_HOUR_HOT, L"5")
      .SetText(Flows::IDC_Q0_HOT, L"0.2")
      .SetText(Flows::IDC_Q0HR_HOT, L"200")
      .Press(IDOK)
      // The project's building: renamed, stored under its number, listed by the new name.
      .Choose(P::IDC_BUILDING, L"Werkstatt Nord")
      .Press(P::IDC_SNIP)
      .ExpectDialog(Flows::IDD)
      .SetText(Flows::IDC_NAME, L"Werkstatt Süd")
      .SetText(Flows::IDC_DAY_TOT, L"45")
      .Press(IDOK)
      .Do([&](CWnd& w) {
        EXPECT_EQ(Buildings(w).at(400), CString(L"Werkstatt Süd"));
        EXPECT_EQ(Text(Page(w), P::IDC_BUILDING), CString(L"Werkstatt Süd"));
      })
      // "+": the templates and the project's buildings; Cancel keeps the project's list.
      .Press(P::IDC_SNIP_TEMPLATES)
      .ExpectDialog(Manage::IDD)
      .Do([&](CWnd& d) {
        auto* box = static_cast<CListBox*>(d.GetDlgItem(Manage::IDC_PROJECT));
        ASSERT_EQ(box->GetCount(), 1);
        CString name;
        box->GetText(0, name);
        EXPECT_EQ(name, CString(L"Werkstatt Süd"));
      })
      .Press(IDCANCEL)
      .Press(IDOK);
  EXPECT_EQ(OpenAwConfiguration(nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
  EXPECT_EQ(settings.config.gebaeude, 400);

  SNiP_GebaudeDaten own;
  EXPECT_TRUE(GetSnipGebaeudeDaten(270, own));
  EXPECT_DOUBLE_EQ(own.quDayTot, 200.0);
  EXPECT_DOUBLE_EQ(own.quDayHot, 80.0);
  EXPECT_DOUBLE_EQ(own.q0Single, 0.2);
  EXPECT_EQ(own.number, 270);
  SNiP_GebaudeDaten user;
  EXPECT_TRUE(GetSnipGebaeudeDaten(400, user));
  EXPECT_EQ(user.name, CString(L"Werkstatt Süd"));
  EXPECT_DOUBLE_EQ(user.quDayTot, 45.0);
  EXPECT_DOUBLE_EQ(user.q0hrSingle, 60.0);
  EXPECT_EQ(GetGebaeudetypName(400, false), CString(L"Werkstatt Süd"));
  EXPECT_NE(settings.config.snipUserBuildingsText, usersBefore);
  // Outside the project's list a user number has the unknown name; 199 is no SNiP building.
  EXPECT_TRUE(GetSnipGebaeudeName(401).GetLength() > 0);
  EXPECT_TRUE(GetSnipGebaeudeName(199).IsEmpty());

  // The sheet's OK stored both in the drawing: they come back after saving and opening it again.
  ASSERT_TRUE(saveAndReopen("snip.dxf"));
  {
    AwConfigScope reopened;
    reopened.config.loadFromDrawing();
    EXPECT_EQ(reopened.config.snipValuesText, settings.config.snipValuesText);
    EXPECT_EQ(reopened.config.snipUserBuildingsText, settings.config.snipUserBuildingsText);
    SNiP_GebaudeDaten again;
    EXPECT_TRUE(GetSnipGebaeudeDaten(270, again));
    EXPECT_TRUE(again == own);
    EXPECT_TRUE(GetSnipGebaeudeDaten(400, again));
    EXPECT_EQ(again.name, CString(L"Werkstatt Süd"));
    EXPECT_DOUBLE_EQ(again.quDayTot, 45.0);
  }
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read by ezdxf";
  const std::string facts = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "v = ezdxf.readfile(sys.argv[1]).rootdict['Vexaro']\n"
      "text = lambda k: ''.join(t.value for t in v[k].tags if t.code in (1, 3))\n"
      "f = text('AW_SNIP_SG_WERTE').split(';')\n"
      "print(';'.join(f[:8]), f[9])\n"
      "users = text('AW_SNIP_USER_BUILDINGS')\n"
      "print(users.startswith('SNIP_USER_BUILDINGS'), 'Werkstatt S\\u00fcd' in users)\n"
      "\" " +
      tempFile("snip.dxf"));
  EXPECT_EQ(facts, "300.00;200.00;12.00;5.00;0.30;0.20;200.00;80.00 270\nTrue True\n");
}

// A user building edited under an operating period of 16 h: OK keeps the module's period, not 24 h,
// and a building with a period of its own keeps that one.
TEST_F(SnipConfigTest, OkKeepsTheOperatingPeriod) {
  AwConfigScope settings;
  settings.config.snipHours = 16.0;
  for (const double own : {0.0, 20.0}) {
    SNiP_GebaudeDaten record;
    record.number = 270;
    record.quDayTot = 200.0;
    record.quDayHot = 80.0;
    record.setNutzungsdauer(own);
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.ExpectDialog(Flows::IDD).SetText(Flows::IDC_DAY_TOT, L"210").Press(IDOK);
    Flows dlg(nullptr, record);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
    EXPECT_DOUBLE_EQ(record.quDayTot, 210.0);
    EXPECT_DOUBLE_EQ(record.getNutzungsdauer(), own > 0.0 ? own : 16.0) << own;
  }
}

// Building 300 of table A.2 (apartments without baths): 100/34 l/d, 6.5 l/h in the peak hour, one
// fixture 0.2 l/s and 50 l/h, factor 1.1; a reset record in drainage has the number 0.
TEST(SnipDrainTables, TableRowAndResetNumber) {
  SNiP_GebaudeDaten d;
  EXPECT_EQ(d.number, 0);
  ASSERT_TRUE(GetSnipGebaeudeDaten(300, d));
  EXPECT_DOUBLE_EQ(d.quDayTot, 100.0);
  EXPECT_DOUBLE_EQ(d.quDayHot, 34.0);
  EXPECT_DOUBLE_EQ(d.quHrTot, 6.5);
  EXPECT_DOUBLE_EQ(d.q0Tot, 0.2);
  EXPECT_DOUBLE_EQ(d.q0hrTot, 50.0);
  EXPECT_DOUBLE_EQ(d.factor, 1.1);
  EXPECT_EQ(d.number, 300);
  // Without settings the own and the project's buildings have no values.
  AwConfigScope none;
  SetAwConfig(nullptr);
  EXPECT_FALSE(GetSnipGebaeudeDaten(270, d));
  EXPECT_FALSE(GetSnipGebaeudeDaten(400, d));
  EXPECT_EQ(RunSnipBuildingsDialog(nullptr), IDCANCEL);
}
