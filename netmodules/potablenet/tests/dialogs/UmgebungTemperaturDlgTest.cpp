// The ambient-temperature dialogs on the sized house, scripted in the real host: the global values
// shown for unset local ones, the room-type proposals and their text, local temperatures assigned to
// a cold pipe and to a hot-water circulation pipe and removed again (the global value applies
// again), the raise slider stored in the drawing at once, the tabs by the simulation flag, and the
// colour displays of the stagnant network.
#include <gtest/gtest.h>

#include <afx/ui/controls.h>

#include "../sizing/SizedDrawingFixture.h"
#include "demand/TemperaturCharts.h"
#include "dialogs/UmgebungTemperaturDlg.h"
#include "netframework/ChoiceDialogs.h"
#include "netframework/model/DisplayColor.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/TwRohr.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "dialogs/sizing/CalculationDlg.h"

namespace {

using Main = CMainUmgebungDlg;
using Page = CUmgTemperaturDlg;
using Display = CUmgDisplayDlg;

class UmgebungTemperaturDlgTest : public SizedDrawingFixture {
 protected:
  void SetUp() override {
    SizedDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    m_values = GetUmgebungTemperaturWerte();
    m_raise = settings().circulationDeltaMode;
    m_reset = GetDisplayColor().resetColors;
    GetUmgebungTemperaturWerte() = UmgebungTemperaturWerte();
    cold = pipeWith(net->getTeilstrecken(), MEDIUM_KALT);
    circulation = pipeWith(net->getZirkTeilstrecken(), MEDIUM_ZIRK);
    ASSERT_NE(cold, nullptr);
    ASSERT_NE(circulation, nullptr);
  }
  void TearDown() override {
    GetUmgebungTemperaturWerte() = m_values;
    settings().circulationDeltaMode = m_raise;
    GetDisplayColor().resetColors = m_reset;
    SizedDrawingFixture::TearDown();
  }
  static TwRohr* pipeWith(vxNetTeilstreckeArray& sections, uint32_t medium) {
    for (INT_PTR i = 0; i < sections.GetSize(); ++i)
      if (sections[i]->hasMedium(medium))
        if (auto* pipe = dynamic_cast<TwRohr*>(sections[i]->findBauteilByType(BT_ROHR))) return pipe;
    return nullptr;
  }
  static CString Text(CWnd& w, UINT id) {
    CString text;
    w.GetDlgItemText(id, text);
    return text;
  }
  static CUmgTemperaturDlg& PageOf(CWnd& w) { return static_cast<Main&>(w).temperaturePage(); }

  TwRohr* cold = nullptr;
  TwRohr* circulation = nullptr;

 private:
  UmgebungTemperaturWerte m_values;
  int m_raise = 0;
  int32_t m_reset = 1;
};

// Unset local values show the globals (cold pipes 25 °C, hot pipes 10 °C in the settings); "Bad" for
// hot water gives 24 °C with its name, 23 °C typed over it empties the name. Without the simulation
// flag there is one tab even when tab 1 was remembered.
TEST_F(UmgebungTemperaturDlgTest, ProposalValuesAndTheirTexts) {
  ASSERT_DOUBLE_EQ(settings().ambientWarm, 25.0);
  ASSERT_DOUBLE_EQ(settings().ambientCirculation, 10.0);
  GetUmgebungTemperaturWerte().lastTab = 1;
  driver.ExpectDialog(Main::IDD)
      .Do([&](CWnd& w) {
        CString caption;
        w.GetWindowText(caption);
        EXPECT_EQ(caption, L"Umgebung definieren");
        CTabCtrl* tabs = static_cast<CTabCtrl*>(w.GetDlgItem(Main::IDC_TABS));
        EXPECT_EQ(tabs->GetItemCount(), 1);
        EXPECT_EQ(static_cast<Main&>(w).currentTab(), 0);
        CUmgTemperaturDlg& page = PageOf(w);
        EXPECT_EQ(Text(page, Page::IDC_COLD), L"25.0") << Text(page, Page::IDC_COLD).ToUtf8();
        EXPECT_EQ(Text(page, Page::IDC_HOT), L"10.0");
        EXPECT_NE(Text(page, Page::IDC_COLD_LABEL).Find(L"(Kaltwasser)\n(global: 25.0)"), -1)
            << Text(page, Page::IDC_COLD_LABEL).ToUtf8();
        EXPECT_EQ(Text(page, Page::IDC_RAISE_LABEL), L"globale Anhebung/Absenkung der Umgebungstemperaturen (ΔT[K])");
      })
      .Press(Page::IDC_HOT_PROPOSAL)
      .ExpectDialog(CAuswahlDlg::IDD)
      .In(CAuswahlDlg::IDD)
      .Choose(CAuswahlDlg::IDC_TEXTS, L"Bad")
      .Press(IDOK)
      .In(Main::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(Text(PageOf(w), Page::IDC_HOT), L"24.0");
        EXPECT_EQ(Text(PageOf(w), Page::IDC_HOT_ROOM), L"Bad");
        EXPECT_EQ(GetUmgebungTemperaturWerte().hotRoom, L"Bad");
      })
      .SetText(Page::IDC_HOT, L"23")
      .Do([&](CWnd& w) {
        PageOf(w).SendMessage(WM_COMMAND, MAKEWPARAM(Page::IDC_HOT, EN_KILLFOCUS),
                              reinterpret_cast<LPARAM>(PageOf(w).GetDlgItem(Page::IDC_HOT)->GetSafeHwnd()));
        EXPECT_TRUE(Text(PageOf(w), Page::IDC_HOT_ROOM).IsEmpty());
        EXPECT_DOUBLE_EQ(GetUmgebungTemperaturWerte().hot, 23.0);
      })
      .Press(IDOK);
  RunMainUmgebungDialog(nullptr, false);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_TRUE(GetUmgebungTemperaturWerte().hotRoom.IsEmpty());
}

// 12 °C for cold and 30 °C for hot water: the cold pipe takes 12, the hot-water circulation pipe 30;
// the state drops to 1. "Löschen" stores -51 °C, after which both take the global values again
// (cold 25 °C, hot 10 °C, plus the raise of 0 K). A selection without pipes is reported.
TEST_F(UmgebungTemperaturDlgTest, AssignsAndRemovesLocalTemperatures) {
  ASSERT_DOUBLE_EQ(settings().ambientWarm, 25.0);
  ASSERT_DOUBLE_EQ(settings().ambientCirculation, 10.0);
  settings().circulationDeltaMode = 0;
  ASSERT_EQ(settings().networkState, 4);
  driver.ExpectDialog(Main::IDD)
      .SetText(Page::IDC_COLD, L"12")
      .SetText(Page::IDC_HOT, L"30")
      .Press(Page::IDC_ASSIGN)
      .PickObjects({cold->getId(), circulation->getId()})
      .In(Main::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(PageOf(w).changedCount(), 2);
        EXPECT_FLOAT_EQ(cold->getUmgebungstemperatur(), 12.0f);
        EXPECT_FLOAT_EQ(circulation->getUmgebungstemperatur(), 30.0f);
        EXPECT_NEAR(GetUmgebungstemperaturKelvin(*cold), 12.0 + 273.15, 1e-9);
        EXPECT_EQ(settings().networkState, 1);
      })
      .Press(Page::IDC_REMOVE)
      .PickObjects({cold->getId(), circulation->getId()})
      .In(Main::IDD)
      .Do([&](CWnd&) {
        EXPECT_FLOAT_EQ(cold->getUmgebungstemperatur(), -51.0f);
        EXPECT_FLOAT_EQ(circulation->getUmgebungstemperatur(), -51.0f);
        EXPECT_NEAR(GetUmgebungstemperaturKelvin(*cold), 25.0 + 273.15, 1e-9);
        EXPECT_NEAR(GetUmgebungstemperaturKelvin(*circulation), 10.0 + 273.15, 1e-9);
      })
      .Press(Page::IDC_ASSIGN)
      .PickObjects({net->getAnlagen()[0]->getStartBauteil()->getId()})
      .Answer(IDOK, L"Es konnte nichts zugewiesen werden!")
      .In(Main::IDD)
      .Press(IDOK);
  RunMainUmgebungDialog(nullptr, false);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();

  // Without a captured network nothing is picked.
  settings().networkState = 0;
  driver.ExpectDialog(Main::IDD)
      .Press(Page::IDC_ASSIGN)
      .Answer(IDOK, L"Netz muss zunächst erfasst werden!")
      .In(Main::IDD)
      .Press(IDOK);
  RunMainUmgebungDialog(nullptr, false);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// The slider moved to -3 K is stored in the drawing at once: the settings read back hold -3 (a
// lowering is negative and was refused when read).
TEST_F(UmgebungTemperaturDlgTest, RaiseSliderIsSavedAtOnce) {
  settings().circulationDeltaMode = 0;
  driver.ExpectDialog(Main::IDD)
      .Do([&](CWnd& w) {
        CUmgTemperaturDlg& page = PageOf(w);
        auto* slider = static_cast<CSliderCtrl*>(page.GetDlgItem(Page::IDC_RAISE));
        EXPECT_EQ(slider->GetRangeMin(), -20);
        EXPECT_EQ(slider->GetRangeMax(), 20);
        EXPECT_EQ(slider->GetPos(), 0);
        slider->SetPos(-3);
        page.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), reinterpret_cast<LPARAM>(slider->GetSafeHwnd()));
      })
      .Do([&](CWnd&) {
        EXPECT_EQ(settings().circulationDeltaMode, -3);
        settings().circulationDeltaMode = 7;
        ASSERT_TRUE(settings().loadFromDrawing());
        EXPECT_EQ(settings().circulationDeltaMode, -3);
      })
      .Press(IDOK);
  RunMainUmgebungDialog(nullptr, false);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// With the simulation flag (the calculation dialog's button) the display page is shown first; its
// buttons colour the network by the standstill temperature after the time and by the time until a
// temperature; the pipe filter is remembered.
TEST_F(UmgebungTemperaturDlgTest, DisplayPageFromTheCalculationDialog) {
  using Dlg = vxTWZCalculationDlg;
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Press(Dlg::IDC_UMGEBUNG)
      .ExpectDialog(Main::IDD)
      .In(Main::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(static_cast<CTabCtrl*>(w.GetDlgItem(Main::IDC_TABS))->GetItemCount(), 2);
        EXPECT_EQ(static_cast<Main&>(w).currentTab(), 1);
        EXPECT_TRUE(static_cast<Main&>(w).displayPage().IsWindowVisible());
        EXPECT_FALSE(PageOf(w).IsWindowVisible());
        EXPECT_FALSE(static_cast<Main&>(w).displayPage().GetDlgItem(Display::IDC_KIND_AMBIENT)->IsWindowVisible());
      })
      .SetText(Display::IDC_TIME, L"2")
      .Press(Display::IDC_AFTER_TIME)
      .Do([&](CWnd&) { EXPECT_EQ(GetDisplayColor().current.dataKey, L"CLR_AQLOP_TRANSIENT_TEMPERATUR"); })
      .SetText(Display::IDC_TEMPERATURE, L"20")
      .Press(Display::IDC_TIME_UNTIL)
      .Do([&](CWnd&) { EXPECT_EQ(GetDisplayColor().current.dataKey, L"CLR_AQLOP_ZEIT"); })
      // The temperature course of two picked pipes: one curve each and, their ambients differing
      // (cold 25 degC, circulation 10 degC), an ambient line each.
      .Press(Display::IDC_COURSE)
      .PickObject(cold->getId())
      .PickObject(circulation->getId())
      .ExpectDialog(CTemperaturZeit::IDD)
      .In(CTemperaturZeit::IDD)
      .Do([&](CWnd& w) {
        CChartCtrl& chart = static_cast<CTemperaturZeit&>(w).chart();
        ASSERT_EQ(chart.getDataSeriesCount(), 4);
        EXPECT_EQ(chart.getDataSeries(0)->getCaption().Left(4), L"T(t)");
        EXPECT_EQ(chart.getDataSeries(1)->getCaption().Left(4), L"T(t)");
        EXPECT_NE(chart.getHeaderText(CHART_WINDOW_CENTER).Find(L") / Nr. "), -1);
      })
      .Press(IDCANCEL)
      .In(Main::IDD)
      .Choose(Display::IDC_FILTER, 2)
      .Choose(Main::IDC_TABS, 0)
      .Do([&](CWnd& w) {
        EXPECT_TRUE(PageOf(w).IsWindowVisible());
        EXPECT_EQ(GetUmgebungTemperaturWerte().pipeFilter, 2);
      })
      .Press(IDOK)
      .In(Dlg::IDD)
      .Press(IDCANCEL);
  dlg.DoModal();
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

}  // namespace
