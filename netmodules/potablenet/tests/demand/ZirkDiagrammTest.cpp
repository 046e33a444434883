// The circulation flow-path chart: its y scale over successive fills, the kinds' texts and units,
// paths without the calculated mark left out; its dialog's kind switch; the progress window's width
// by the number of flow paths, its captions and sets by calculation case.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../CaptureParts.h"
#include "afx/ui/driver.h"
#include "corebase/Units.h"
#include "dialogs/demand/ZirkWaitMessageBoxDlg.h"
#include "draw2d/CairoBackend.h"
#include "netcommon/UnitSettings.h"
#include "netmodel/ZirkFliesswegErgebnis.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxZirkAnlage.h"
#include "sizing/CalculationState.h"

namespace {

constexpr int kZdKgPerHour = 16001, kZdPascal = 19001;

class ZirkDiagrammTest : public CaptureFixture {
 public:
  void SetUp() override {
    CaptureFixture::SetUp();
    draw2d::InstallBackend();
    savedMass = usMassenstrom_kgs()->getTargetUnit();
    usMassenstrom_kgs()->setTargetUnit(kZdKgPerHour);
    parent.CreateEx(0, nullptr, L"Charts", WS_POPUP, CRect(0, 0, 500, 400), nullptr, 0);
    chart.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 450, 350), &parent, 1015);
  }
  void TearDown() override {
    installation.getZirkFliesswege().RemoveAll();
    if (chart.GetSafeHwnd()) chart.DestroyWindow();
    if (parent.GetSafeHwnd()) parent.DestroyWindow();
    DestroyZirkWaitDialog();
    ResetZirkDiagrammZaehler();
    usMassenstrom_kgs()->setTargetUnit(savedMass);
    CaptureFixture::TearDown();
  }
  // Flow paths numbered 1..n with the mass flows (kg/s) of normal operation; disinfection 10×.
  void paths(const std::vector<double>& flows) {
    installation.getZirkFliesswege().RemoveAll();
    owned.clear();
    int number = 0;
    for (double m : flows) {
      auto path = std::make_unique<vxNetFliessweg>();
      path->setNumber(++number);
      path->getSummary()->normal.massFlow = m;
      path->getSummary()->disinfection.massFlow = 10.0 * m;
      path->setCalculated(true);
      installation.getZirkFliesswege().Add(path.get());
      owned.push_back(std::move(path));
    }
  }
  void yScale(double& low, double& high, double& major) {
    double minor = 0.0;
    chart.getAxisScale(Y_AXIS, low, high);
    chart.getScaleStep(Y_AXIS, minor, major);
  }

  vxZirkAnlage installation;
  std::vector<std::unique_ptr<vxNetFliessweg>> owned;
  CWnd parent;
  CChartCtrl chart;
  int savedMass = 0;
};

// 0.02, 0.03, 0.05, 0.04 kg/s are 72, 108, 180, 144 kg/h: the axis runs 0 to 1.1 · 180 = 198 with
// step 10 (spread above 100). A later fill inside the scale keeps it; one beyond it (0.06 kg/s =
// 216 kg/h) takes a new one, 0 to 237.6. A path without the calculated mark is left out.
TEST_F(ZirkDiagrammTest, ScaleOverSuccessiveFills) {
  paths({0.02, 0.03, 0.05, 0.04, 0.5});
  owned[4]->setCalculated(false);
  ResetZirkDiagrammZaehler();
  FillZirkDiagramm(&installation, chart, false, kZirkMassenstrom);
  EXPECT_EQ(GetZirkDiagrammZaehler(), 1);
  ASSERT_EQ(chart.getDataSeriesCount(), 1);
  CDataSeries* bars = chart.getDataSeries(0);
  ASSERT_EQ(bars->getCount(), 4);
  const double expected[] = {72.0, 108.0, 180.0, 144.0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(bars->getPoint(i).getX(), i + 1.0);
    EXPECT_NEAR(bars->getPoint(i).getY(), expected[i], 1e-9);
  }
  EXPECT_EQ(bars->getPoint(2).getLabel(), L"Nr.3");
  EXPECT_EQ(bars->getPoint(0).getColor(), RGB(255, 128, 0));
  EXPECT_EQ(chart.getHeaderText(CHART_WINDOW_CENTER), L"Fließweg-Massenstrom");
  EXPECT_EQ(chart.getAxisFormatString(X_AXIS), L"%.0f");
  EXPECT_EQ(chart.getAxisFormatString(Y_AXIS), L"%.2f");
  double low, high, major;
  yScale(low, high, major);
  EXPECT_DOUBLE_EQ(low, 0.0);
  EXPECT_NEAR(high, 198.0, 1e-9);
  EXPECT_DOUBLE_EQ(major, 10.0);

  owned[3]->getSummary()->normal.massFlow = 0.045;  // 162 kg/h, inside
  FillZirkDiagramm(&installation, chart, false, kZirkMassenstrom);
  yScale(low, high, major);
  EXPECT_NEAR(high, 198.0, 1e-9);
  owned[3]->getSummary()->normal.massFlow = 0.06;  // 216 kg/h, beyond
  FillZirkDiagramm(&installation, chart, false, kZirkMassenstrom);
  yScale(low, high, major);
  EXPECT_NEAR(high, 237.6, 1e-9);
  EXPECT_EQ(GetZirkDiagrammZaehler(), 3);

  // Nothing without installation or chart window.
  CChartCtrl windowless;
  FillZirkDiagramm(&installation, windowless, false, kZirkMassenstrom);
  FillZirkDiagramm(nullptr, chart, false, kZirkMassenstrom);
  EXPECT_EQ(windowless.getDataSeriesCount(), 0);
  EXPECT_EQ(GetZirkDiagrammZaehler(), 3);
}

// The kinds: texts, colour, format and the step by the spread, which counts from 0 (kv 0.5 … 2 m³/h:
// spread 2, step 0.1, axis to 2.2; valve losses 800 … 2500 Pa: step 10; total losses 5 … 8 Pa:
// step 0.1; 20 … 35 Pa: spread 35, step 1), each after the counter was reset.
TEST_F(ZirkDiagrammTest, KindsTextsAndSteps) {
  const int savedPressure = usDruckVerlust_Pa()->getTargetUnit();
  usDruckVerlust_Pa()->setTargetUnit(kZdPascal);
  paths({0.01, 0.01, 0.01, 0.01});
  struct Case {
    int kind;
    std::vector<double> values;
    const wchar_t* header;
    const wchar_t* format;
    COLORREF colour;
    double high, step;
  } cases[] = {
      {kZirkStrangventilKv,
       {0.5, 1.2, 2.0, 0.8},
       L"kv-Werte der Strangregulierventile",
       L"%.3f",
       RGB(255, 0, 0),
       2.2,
       0.1},
      {kZirkVentildruckverlust,
       {800, 2500, 1200, 900},
       L"Druckverlust der Strangregulierventile",
       L"%.2f",
       RGB(128, 128, 0),
       2750.0,
       10.0},
      {kZirkGesamtdruckverlust, {5, 8, 6, 7}, L"Gesamtdruckverlust", L"%.2f", RGB(0, 128, 128), 8.8, 0.1},
      {kZirkGesamtdruckverlust, {20, 35, 25, 22}, L"Gesamtdruckverlust", L"%.2f", RGB(0, 128, 128), 38.5, 1.0},
  };
  for (const Case& c : cases) {
    for (size_t i = 0; i < owned.size(); ++i) {
      CZirkFliesswegErgebnis::Set& s = owned[i]->getSummary()->normal;
      (c.kind == kZirkStrangventilKv       ? s.kv
       : c.kind == kZirkVentildruckverlust ? s.valveLoss
                                           : s.totalLoss) = c.values[i];
    }
    ResetZirkDiagrammZaehler();
    FillZirkDiagramm(&installation, chart, false, c.kind);
    EXPECT_EQ(chart.getHeaderText(CHART_WINDOW_CENTER), c.header);
    EXPECT_EQ(chart.getAxisFormatString(Y_AXIS), c.format);
    EXPECT_EQ(chart.getDataSeries(0)->getPoint(0).getColor(), c.colour);
    double low, high, major;
    yScale(low, high, major);
    EXPECT_NEAR(high, c.high, 1e-9) << c.kind;
    EXPECT_DOUBLE_EQ(major, c.step) << c.kind << " " << c.values[1];
  }
  usDruckVerlust_Pa()->setTargetUnit(savedPressure);
}

// The dialog: the title, the kind from the radio group, a switch refilling with a fresh scale.
TEST_F(ZirkDiagrammTest, DialogKindSwitchResetsTheScale) {
  paths({0.02, 0.03, 0.05, 0.04});
  for (auto& p : owned) p->getSummary()->normal.kv = 1.0;
  CZirkdatenDlg dlg(nullptr);
  dlg.installation = &installation;
  dlg.title = L"Fließwegdaten";
  CScriptedDriver script;
  script.ExpectDialog(CZirkdatenDlg::IDD)
      .Do([&](CWnd& w) {
        CString caption;
        w.GetWindowText(caption);
        EXPECT_EQ(caption, L"Fließwegdaten");
        EXPECT_EQ(w.IsDlgButtonChecked(CZirkdatenDlg::IDC_MASSENSTROM), BST_CHECKED);
        EXPECT_EQ(dlg.chart().getHeaderText(CHART_WINDOW_CENTER), L"Fließweg-Massenstrom");
      })
      .Check(CZirkdatenDlg::IDC_KV)
      .Do([&](CWnd&) {
        EXPECT_EQ(dlg.kind, kZirkStrangventilKv);
        EXPECT_EQ(GetZirkDiagrammZaehler(), 1);
        double low, high;
        dlg.chart().getAxisScale(Y_AXIS, low, high);
        EXPECT_NEAR(high, 1.1, 1e-9);  // not the mass flows' 198
        EXPECT_EQ(dlg.chart().getAxisFormatString(Y_AXIS), L"%.3f");
      })
      .Do([&](CWnd& w) {
        // A larger window: the chart grows by as much, the OK button moves with the corner.
        CRect window, chart, ok, chartAfter, okAfter;
        w.GetWindowRect(&window);
        dlg.chart().GetWindowRect(&chart);
        w.GetDlgItem(IDOK)->GetWindowRect(&ok);
        w.MoveWindow(window.left, window.top, window.Width() + 100, window.Height() + 60);
        dlg.chart().GetWindowRect(&chartAfter);
        w.GetDlgItem(IDOK)->GetWindowRect(&okAfter);
        EXPECT_EQ(chartAfter.Width(), chart.Width() + 100);
        EXPECT_EQ(chartAfter.Height(), chart.Height() + 60);
        EXPECT_EQ(okAfter.left - ok.left, 100);
        EXPECT_EQ(okAfter.top - ok.top, 60);
      })
      .Press(IDOK);
  CUserInteractionDriverScope scope(script);
  dlg.DoModal();
  EXPECT_EQ(script.Remaining(), 0u) << script.RemainingDescription().GetString();
}

// Five flow paths narrow the window to 60 % of its width with the chart ending 10 px inside; six
// keep it. Case 1 and 3 plot normal operation (3 with the disinfection caption), case 2 the
// disinfection set; the bar runs to ten times the progress; other cases change nothing.
TEST_F(ZirkDiagrammTest, ProgressWindowWidthCaptionsAndSets) {
  CZirkWaitMessageBoxDlg* wait = GetZirkWaitDialog();
  ASSERT_NE(wait, nullptr);
  EXPECT_EQ(GetZirkWaitDialog(), wait);
  CRect full;
  wait->GetWindowRect(&full);
  CString hint;
  wait->GetDlgItemText(CZirkWaitMessageBoxDlg::IDC_HINT, hint);
  EXPECT_EQ(hint, L"Unterbrechen? Escape-Taste drücken.");
  for (int n : {5, 6}) {
    paths(std::vector<double>(static_cast<size_t>(n), 0.01));
    CCalculationCaseScope normal(1);
    StartZirkWaitDialog(wait, &installation);
    CRect r, client, chartRect;
    wait->GetWindowRect(&r);
    wait->GetClientRect(&client);
    wait->GetDlgItem(CZirkWaitMessageBoxDlg::IDC_CHART)->GetWindowRect(&chartRect);
    wait->ScreenToClient(&chartRect);
    EXPECT_EQ(r.left, full.left);
    if (n == 5) {
      EXPECT_EQ(r.Width(), static_cast<int>(std::lround(full.Width() * 0.6)));
      EXPECT_EQ(chartRect.right, client.right - 10);
    } else {
      EXPECT_EQ(r.Width(), full.Width());
    }
    EXPECT_TRUE(wait->IsWindowVisible());
    EXPECT_EQ(wait->progressBar().GetDlgCtrlID(), int(CZirkWaitMessageBoxDlg::IDC_PROGRESS));
    CString caption;
    wait->GetWindowText(caption);
    EXPECT_EQ(caption, L"Massenströme ausbalancieren. Bitte Warten ...");
  }
  struct Case {
    int calculationCase;
    const wchar_t* caption;
    double firstBar;  // kg/h
  } cases[] = {{1, L"Massenströme ausbalancieren. Bitte Warten ...", 36.0},
               {2, L"Massenströme ausbalancieren (Desinfektion). Bitte Warten ...", 360.0},
               {3, L"Massenströme ausbalancieren (Desinfektion). Bitte Warten ...", 36.0}};
  for (const Case& c : cases) {
    CCalculationCaseScope scope(c.calculationCase);
    StartZirkWaitDialog(wait, &installation);
    UpdateZirkWaitProgress(wait, 42);
    CString caption;
    wait->GetWindowText(caption);
    EXPECT_EQ(caption, c.caption);
    EXPECT_EQ(wait->getProgress(), 42);
    EXPECT_EQ(wait->progressBar().GetPos(), 420);
    ASSERT_EQ(wait->chart().getDataSeriesCount(), 1);
    EXPECT_NEAR(wait->chart().getDataSeries(0)->getPoint(0).getY(), c.firstBar, 1e-9) << c.calculationCase;
  }
  {
    CCalculationCaseScope design(0);
    UpdateZirkWaitProgress(wait, 77);
    EXPECT_EQ(wait->getProgress(), 77);
    EXPECT_EQ(wait->progressBar().GetPos(), 420);
  }
  SetZirkWaitStatus(wait, L"Schritt 3");
  CString status;
  wait->GetDlgItemText(CZirkWaitMessageBoxDlg::IDC_STATUS, status);
  EXPECT_EQ(status, L"Schritt 3");
  HideZirkWaitDialog(wait);
  EXPECT_FALSE(wait->IsWindowVisible());
  DestroyZirkWaitDialog();
  EXPECT_EQ(FindZirkWaitDialog(), nullptr);
}

}  // namespace
