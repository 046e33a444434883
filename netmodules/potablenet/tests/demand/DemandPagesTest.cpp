// The two pages of the hot-water demand dialog, scripted through the user's actions: the DIN 4708 page
// (N entered or computed, period rounding, apartment types and their tapping points, the simultaneity
// hint, insert and delete) and the VDI 6003 page (combos from the module settings, counts, building
// types, heat flow), with values worked by hand.
#include <gtest/gtest.h>

#include <afx/ui/controls.h>
#include <afx/ui/driver.h>
#include <afx/ui/gdi.h>
#include <gridlib/VxGridCtrl.h>

#include "dialogs/demand/BedarfsVolstromDlg.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"
#include "sizing/ModuleDialogs.h"

namespace {

using Frame = BedarfsVolstromMainDlg;
using Page = CTWEDatenDlg;

CTWEDatenDlg& DinPage(CWnd& dlg) { return dynamic_cast<Frame&>(dlg).dinPage(); }
VDI6003DatenDlg& VdiPage(CWnd& dlg) { return dynamic_cast<Frame&>(dlg).vdiPage(); }
CVxGridCtrl& Grid(CWnd& page, UINT id) { return *dynamic_cast<CVxGridCtrl*>(page.GetDlgItem(id)); }
CString Text(CWnd& page, UINT id) {
  CString text;
  page.GetDlgItem(id)->GetWindowText(text);
  return text;
}
CString Cell(CWnd& page, UINT grid, int row, int col) {
  CString text;
  Grid(page, grid).GetCellText(row, col, text);
  return text;
}
bool Underlined(CWnd& page, UINT id) {
  LOGFONT lf{};
  CFont* font = page.GetDlgItem(id)->GetFont();
  return font && font->GetLogFont(&lf) && lf.lfUnderline != 0;
}
// The edit loses the focus: the page takes, recalculates and shows.
void LeaveEdit(CWnd& dlg, UINT id) {
  CWnd& page = DinPage(dlg);
  page.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(page.GetDlgItem(id)->m_hWnd));
}

class DemandPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CreateModuleObjects());
    settings = GetModuleSettings();
    ASSERT_NE(settings, nullptr);
  }
  void TearDown() override {
    ReleaseModuleData();
    Frame::SelectedTab() = savedTab;
  }
  int savedTab = Frame::SelectedTab();
  C1988Config* settings = nullptr;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope{driver};
};

// N entered is underlined, 0 makes it computed again; the period counts in whole minutes. With N = 12:
// c = (√12 + 1)/√12 = 1.288675, W2TN = 5820 Wh · 12 · c = 90.0 kWh, TN = 7.42/c h = 345 min.
TEST_F(DemandPagesTest, DinPageEnteredNAndPeriod) {
  CTWEDaten data;
  data.bedarfszeitraum = 0.5f;
  double value = 0.0;
  driver.ExpectDialog(Frame::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_FALSE(Underlined(DinPage(dlg), Page::IDC_N));
        EXPECT_TRUE(DinPage(dlg).GetDlgItem(Page::IDC_FLOW)->IsWindowVisible());
        EXPECT_EQ(Text(DinPage(dlg), Page::IDC_SUM_N), L"\u03A3 N");
      })
      .SetText(Page::IDC_N, L"12")
      .Do([&](CWnd& dlg) {
        LeaveEdit(dlg, Page::IDC_N);
        EXPECT_FLOAT_EQ(data.getBedarfskennzahl(), 12.0f);
        EXPECT_FALSE(data.isBedarfskennzahlBerechnet());
        EXPECT_TRUE(Underlined(DinPage(dlg), Page::IDC_N));
        EXPECT_NE(Text(DinPage(dlg), Page::IDC_W2TN).Find(L"90.0"), -1)
            << Text(DinPage(dlg), Page::IDC_W2TN).GetString();
        EXPECT_EQ(Text(DinPage(dlg), Page::IDC_W2TN_TITLE), L"Periodenwärmebedarf W2TN (345 min)");
      })
      .SetText(Page::IDC_PERIOD, L"30.4")
      .Do([&](CWnd& dlg) {
        LeaveEdit(dlg, Page::IDC_PERIOD);
        EXPECT_FLOAT_EQ(data.bedarfszeitraum, 0.5f);
      })
      .SetText(Page::IDC_PERIOD, L"31")
      .Do([&](CWnd& dlg) {
        LeaveEdit(dlg, Page::IDC_PERIOD);
        EXPECT_FLOAT_EQ(data.bedarfszeitraum, 31.0f / 60.0f);
        EXPECT_EQ(Text(DinPage(dlg), Page::IDC_WZ_TITLE), L"Wärmebedarf Wz(31 min)");
      })
      .SetText(Page::IDC_N, L"0")
      .Do([&](CWnd& dlg) {
        LeaveEdit(dlg, Page::IDC_N);
        EXPECT_TRUE(data.isBedarfskennzahlBerechnet());
        EXPECT_FALSE(Underlined(DinPage(dlg), Page::IDC_N));
      })
      .Press(IDOK);
  EXPECT_EQ(data.showDemandDialog(nullptr, true, kHelpBedarfsvolumenstrom, value), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();

  // The storage determination has no demand-flow line.
  driver.ExpectDialog(Frame::IDD)
      .Do([](CWnd& dlg) { EXPECT_FALSE(DinPage(dlg).GetDlgItem(Page::IDC_FLOW)->IsWindowVisible()); })
      .Press(IDCANCEL);
  data.showDemandDialog(nullptr, false, kHelpSpeichervolumen, value);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// Ten apartments of 4 rooms (3.5 persons) with a bath tub NB 1 (5820 Wh): N = 3.5 · 5820 / 20370 = 1.0
// each, Σ N = 10. A shower BRS (1630 Wh) and a wash basin (700 Wh): 3.5 · 8150 / 20370 = 1.40034 each;
// the simultaneity hint comes once. F5 appends "Unbenannt", F6 on the selected type empties the taps.
TEST_F(DemandPagesTest, DinPageApartmentTypesAndTaps) {
  CTWEDaten data;
  Wohnungstyp& type = data.addWohnungstyp();
  type.setValues(10, L"Typ A", 4.0f, -1.0f, -1.0f);
  type.setZapfstellenAnzahl(1, 1);
  double value = 0.0;
  driver.ExpectDialog(Frame::IDD)
      .Do([&](CWnd& dlg) {
        CWnd& page = DinPage(dlg);
        EXPECT_EQ(DinPage(dlg).selectedType(), &type);
        EXPECT_EQ(Cell(page, Page::IDC_TYPES, 0, Page::kColOccupancy), L"3.5");
        EXPECT_EQ(Cell(page, Page::IDC_TYPES, 0, Page::kColN), L"1.00");
        EXPECT_EQ(Cell(page, Page::IDC_TYPES, 0, Page::kColSumN), L"10.00");
        EXPECT_NE(Grid(page, Page::IDC_TYPES).GetCellFlags(Page::kColN, 0) & VXGF_MARK, 0u);
        EXPECT_NEAR(data.getBedarfskennzahl(), 10.0, 1e-3);
        EXPECT_EQ(Cell(page, Page::IDC_TAPS, 0, Page::kColTapName), L"NB 1 (Badewanne)");
        EXPECT_EQ(Cell(page, Page::IDC_TAPS, 0, Page::kColTapCount), L"1");
        EXPECT_EQ(Cell(page, Page::IDC_TAPS, 4, Page::kColTapCount), L"0");
      })
      .EditCell(Page::IDC_TAPS, 4, Page::kColTapCount, L"1")
      .Answer(IDOK, L"gleichzeitig betrieben")
      .EditCell(Page::IDC_TAPS, 7, Page::kColTapCount, L"1")
      .Do([&](CWnd&) { EXPECT_NEAR(data.getBedarfskennzahl(), 14.0034, 1e-3); })
      .EditCell(Page::IDC_TYPES, 0, Page::kColN, L"2")
      .Do([&](CWnd& dlg) {
        EXPECT_NEAR(data.getBedarfskennzahl(), 20.0, 1e-4);
        EXPECT_EQ(Grid(DinPage(dlg), Page::IDC_TYPES).GetCellFlags(Page::kColN, 0) & VXGF_MARK, 0u);
      })
      .EditCell(Page::IDC_TYPES, 0, Page::kColN, L"0")
      .EditCell(Page::IDC_TYPES, 0, Page::kColCount, L"-3")
      .EditCell(Page::IDC_TYPES, 0, Page::kColName, L"")
      .Do([&](CWnd&) {
        EXPECT_TRUE(type.isBedarfskennzahlBerechnet());
        EXPECT_EQ(type.anzahl, 0);
        EXPECT_EQ(type.name, L"Unbenannt");
        EXPECT_FLOAT_EQ(data.getBedarfskennzahl(), 0.0f);
      })
      .KeyTo(Page::IDC_TYPES, VK_F5)
      .Do([&](CWnd&) {
        ASSERT_EQ(data.getWohnungstypen().size(), 2u);
        const Wohnungstyp& added = *data.getWohnungstypen()[1];
        EXPECT_EQ(added.name, L"Unbenannt");
        EXPECT_EQ(added.anzahl, 1);
        EXPECT_FLOAT_EQ(added.raumzahl, 4.0f);
        EXPECT_EQ(added.getZapfstellenAnzahl(1), 1);
        EXPECT_TRUE(added.isBedarfskennzahlBerechnet());
        EXPECT_NEAR(data.getBedarfskennzahl(), 1.0, 1e-3);
      })
      .Click(Page::IDC_TYPES, 0)
      .KeyTo(Page::IDC_TYPES, VK_F6)
      .Do([&](CWnd& dlg) {
        ASSERT_EQ(data.getWohnungstypen().size(), 1u);
        EXPECT_EQ(DinPage(dlg).selectedType(), nullptr);
        EXPECT_EQ(Grid(DinPage(dlg), Page::IDC_TAPS).GetRowCount(), 0);
      })
      .Press(IDOK);
  EXPECT_EQ(data.showDemandDialog(nullptr, false, kHelpSpeichervolumen, value), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  int hints = 0;
  for (const auto& m : driver.Messages()) hints += m.text.Find(L"gleichzeitig betrieben") >= 0 ? 1 : 0;
  EXPECT_EQ(hints, 1);
}

// Settings: comfort level 2, a residential building (type 1), so the page starts on level 2 "(global)"
// and on offices. Four taps of 30 l/min: ΣV = 2 l/s, office Vs = 0.91 · 2^0.31 − 0.38 = 0.748134 l/s,
// heat ρcp · Vs · 5 K at 60 °C = 983.2 · 4184 · 0.000748134 · 5 ≈ 15.39 kW; a hospital
// 0.75 · 2^0.44 − 0.18 = 0.837453 l/s. Only the count is editable.
TEST_F(DemandPagesTest, VdiPageFromSettingsAndCounts) {
  settings->comfortLevel = 2;
  settings->buildingType = 1;
  double value = 0.0;
  driver.ExpectDialog(Frame::IDD)
      .Choose(Frame::IDC_TAB, 1)
      .Do([](CWnd& dlg) {
        VDI6003DatenDlg& page = VdiPage(dlg);
        EXPECT_EQ(page.komfort, 2);
        EXPECT_EQ(page.gebaeudetyp, 2);
        auto* comfort = static_cast<CComboBox*>(page.GetDlgItem(VDI6003DatenDlg::IDC_KOMFORT));
        CString text;
        comfort->GetLBText(1, text);
        EXPECT_EQ(text.Right(8), L"(global)");
        comfort->GetLBText(0, text);
        EXPECT_EQ(text.Find(L"(global)"), -1);
        auto* building = static_cast<CComboBox*>(page.GetDlgItem(VDI6003DatenDlg::IDC_GEBAEUDE));
        building->GetLBText(building->GetCurSel(), text);
        EXPECT_EQ(text, L"Büro- und Verwaltungsgebäude");
        for (Zapfstelle& tap : page.data().getZapfstellen()) tap.anzahl = -1;
        Zapfstelle& first = page.data().getZapfstellen().front();
        first.stufe2 = 30.0;
        first.anzahlErfasst = 3;
        first.zapftemperatur = 42.0;
        page.data().getZapfstellen()[1].anzahlErfasst = 0;
        page.recompute();
        EXPECT_EQ(Cell(page, VDI6003DatenDlg::IDC_LIST, 0, VDI6003DatenDlg::kColCaptured), L"3");
        EXPECT_EQ(Cell(page, VDI6003DatenDlg::IDC_LIST, 1, VDI6003DatenDlg::kColCaptured), L"-");
        EXPECT_EQ(Cell(page, VDI6003DatenDlg::IDC_LIST, 0, VDI6003DatenDlg::kColCount), L"0");
      })
      .EditCell(VDI6003DatenDlg::IDC_LIST, 0, VDI6003DatenDlg::kColCount, L"4")
      .Do([](CWnd& dlg) {
        VDI6003DatenDlg& page = VdiPage(dlg);
        EXPECT_NEAR(page.demandFlow(), 0.748134, 1e-6);
        EXPECT_NEAR(page.heatFlow(), 15390.0, 0.005 * 15390.0);
        // Column 4 shows a stage flow: typing there changes nothing.
        CString why;
        AfxUser::Act(&page, VDI6003DatenDlg::IDC_LIST, VxGridAction::EditCell(0, VDI6003DatenDlg::kColStage2, L"99"),
                     &why);
        EXPECT_DOUBLE_EQ(page.data().getZapfstellen().front().zapftemperatur, 42.0);
        EXPECT_DOUBLE_EQ(page.data().getZapfstellen().front().stufe2, 30.0);
      })
      .Choose(VDI6003DatenDlg::IDC_GEBAEUDE, L"Krankenhaus (Bettenstation)")
      .Do([](CWnd& dlg) {
        EXPECT_EQ(VdiPage(dlg).gebaeudetyp, 5);
        EXPECT_NEAR(VdiPage(dlg).demandFlow(), 0.837453, 1e-5);
      })
      .Press(IDOK);
  EXPECT_TRUE(ShowDemandDialog(nullptr, value));
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_NEAR(value, 0.837453 * 60.0, 1e-3);
}

}  // namespace
