// The flow-path charts dialog: pressure course and pressure-loss shares of a calculated path.
#include "netmodel/HzChartsDlg.h"

#include <afx/ui/dialog.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>

#include "heatnet/HzChartStyle.h"
#include "netmodel/HzCircuits.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// The seven losses of a section (single precision, as summed for the path).
float SectionLoss(const vxNetTeilstrecke* s) {
  const CHzDruckverlustDaten& r = s->getDruckverlustDaten();
  // Single precision matters here because FillFlowPathChart() subtracts this sum from a float
  // total, so both sides round alike.
  float sum = 0.0f;
  for (float v : {r.pipeFrictionLoss, r.componentZetaLoss, r.fittingZetaLoss, r.settingLoss, r.kvLoss,
                  r.controlValveLoss, r.fixedLoss})
    sum += v;
  return sum;
}

}  // namespace

CHzChartsDlg::CHzChartsDlg(CWnd* parent) : CDialogExt(IDD, parent) {
  CDialogTemplate t(IDD, L"Undefiniert", 547, 185);
  t.LText(IDC_PLATZHALTER, L"", CRect(4, 6, 543, 162))
      .AutoRadioButton(IDC_VERLAUF, L"Druckverlauf", CRect(7, 168, 90, 178), WS_GROUP)
      .AutoRadioButton(IDC_ANTEILE, L"Druckverlust-Anteile", CRect(94, 168, 200, 178))
      .PushButton(IDC_VERSTECKT, L"", CRect(380, 166, 430, 180))
      .DefPushButton(IDOK, L"OK", CRect(490, 166, 540, 180));
  SetTemplate(t);
}

BEGIN_MESSAGE_MAP(CHzChartsDlg, CDialogExt)
ON_BN_CLICKED(CHzChartsDlg::IDC_VERLAUF, &CHzChartsDlg::OnChartChoice)
ON_BN_CLICKED(CHzChartsDlg::IDC_ANTEILE, &CHzChartsDlg::OnChartChoice)
END_MESSAGE_MAP()

BOOL CHzChartsDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  SetWindowText(m_title);
  // The button stays in the template but is hidden before the dialog is first seen. GetDlgItem()
  // may answer null, hence the test.
  if (CWnd* hidden = GetDlgItem(IDC_VERSTECKT)) hidden->ShowWindow(SW_HIDE);
  // Draws the first chart through the same handler as a click. It has to follow the base call,
  // because the handler reads the radio buttons back from the window.
  OnChartChoice();
  return TRUE;
}

void CHzChartsDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  // The index counts from IDC_VERLAUF, whose WS_GROUP style opens the radio group: 0 is the
  // pressure course, 1 the shares. The other methods compare the choice with 1, so the order of
  // the two buttons in the template must stay.
  DDX_Radio(pDX, IDC_VERLAUF, m_choice);
}

void CHzChartsDlg::OnChartChoice() {
  if (!UpdateData(TRUE)) return;
  CModuleResourceScope resources;
  CChartCtrl* chart = m_choice == 1 ? &m_shares : &m_course;
  CChartCtrl* other = m_choice == 1 ? &m_course : &m_shares;
  // Both charts share the placeholder's area, so the one not chosen is hidden. It may have no
  // window yet if its kind has not been selected so far.
  if (other->GetSafeHwnd()) other->ShowWindow(SW_HIDE);
  // Styling comes before filling, since FillFlowPathChart() returns at once for a chart without a
  // window.
  ApplyChartKind(this, m_choice, chart);
  FillFlowPathChart(m_flowPath, chart, m_choice);
  chart->ShowWindow(SW_SHOW);
}

void ApplyChartKind(CWnd* dialog, int choice, CChartCtrl* chart) {
  const bool shares = choice == 1;
  SetupHzChartStyle(dialog, dialog->GetDlgItem(CHzChartsDlg::IDC_PLATZHALTER), chart,
                    shares ? CHART_TYPE_PIE : CHART_TYPE_POINTS_LINES, shares);
  // The bits are added to the style already set, so whatever SetupHzChartStyle() put there is
  // kept.
  chart->setAxisStyleX(chart->getAxisStyleX() | (shares ? 0x100 : 0x340));
  chart->setAxisStyleY(chart->getAxisStyleY() | (shares ? 0x100 : 0x300));
}

void FillFlowPathChart(const vxNetFliessweg* path, CChartCtrl* chart, int choice) {
  if (!chart || !chart->GetSafeHwnd()) return;
  // Emptied before the path is tested, so a null path leaves a blank chart and not the previous
  // curves.
  chart->purge();
  if (!path) return;
  float total = 0.0f;
  // The path's sums are numbered from 1 to 7, not from 0. Their total is the base of the
  // percentages and also the starting pressure of the course.
  for (int i = 1; i <= 7; ++i) total += path->getSum(i);
  CString header;
  if (choice == 1) {
    header.Format(L"%s %d", TranslateModuleText(L"Druckverlust-Anteile im Fließweg Nr.").GetString(),
                  path->getNumber());
    chart->setHeaderText(CHART_WINDOW_CENTER, header);
    // Keeps the division below away from a zero total; a path with practically no loss gets the
    // header but no slices.
    if (total > 0.1f) {
      const int series = chart->addDataSeries(TranslateModuleText(L"Anteil"), 0x0000FF, 1, 0);
      struct Share {
        double value;
        const wchar_t* label;
        COLORREF colour;
      } shares[] = {
          {path->getSum(1), L"@dp(Rohr) -> kurz übersetzen!@(Rohr)", 0x0000FF},
          {path->getSum(3), L"@dp(Fitting) -> kurz übersetzen!@(Fit)", 0x00FF00},
          {path->getSum(5) + path->getSum(2), L"@dp(Armatur) -> kurz übersetzen!@(Arm)", 0xFF0000},
          {path->getSum(6), L"@dp(Regelarmatur) -> kurz übersetzen!@(Reg)", 0xFF00FF},
          {path->getSum(7), L"@dp(Drosselarmatur) -> kurz übersetzen!@(Dros)", 0x00FFFF},
          {path->getSum(4), L"@dp(Konstant) -> kurz übersetzen!@(Kons)", 0xFFFF00},
      };
      // Seven sums become six slices, as 5 and 2 are added together. The position advances only
      // for slices drawn, so skipped ones leave no gap.
      int x = 0;
      for (const Share& s : shares) {
        if (!(s.value > 0.1)) continue;
        // The share in percent of the whole: 500 Pa out of a total of 2000 Pa gives 25. Slices of
        // 0.1 Pa or less are dropped but still count in the total.
        CDataPoint point(x++, s.value / total * 100.0, s.colour, CString(L"Δp") + TranslateModuleText(s.label));
        chart->addDataPoint(&point, series);
      }
    }
  } else {
    header.Format(L"%s %d", TranslateModuleText(L"Verlauf der Druckverluste im Fließweg Nr.").GetString(),
                  path->getNumber());
    chart->setHeaderText(CHART_WINDOW_CENTER, header);
    chart->setAxisFormatString(X_AXIS, L"%.1f");
    chart->setAxisFormatString(Y_AXIS, L"%.0f");
    chart->m_wndChart.setAxisText(X_AXIS, TranslateModuleText(L"Länge in Meter"));
    chart->m_wndChart.setAxisText(Y_AXIS, TranslateModuleText(L"Druck in Pascal"));
    const int supplySeries = chart->addDataSeries(TranslateModuleText(L"@Vorlauf@VL"), 0x0000FF, 1, 0);
    const int returnSeries = chart->addDataSeries(TranslateModuleText(L"@Rücklauf@RL"), 0xFF0000, 1, 0);
    vxNetTeilstreckeArray supply, ret;
    SplitFlowPath(path, supply, ret);
    double x = 0.0;
    float p = total;
    // Captures x and p by reference, so each call plots their current values; the loops must
    // update both before calling it.
    auto add = [&](int series) {
      CDataPoint point(x, p);
      chart->addDataPoint(&point, series);
    };
    add(supplySeries);
    // Each section moves right by its length and down by its loss. With a total of 3000 Pa and
    // sections of 10 m / 500 Pa and 20 m / 700 Pa, the points are (0, 3000), (10, 2500) and (30,
    // 1800).
    for (const vxNetTeilstrecke* s : supply) {
      x += s->getDruckverlustDaten().length;
      p -= SectionLoss(s);
      add(supplySeries);
    }
    // The return series repeats the last supply point, so that the two differently coloured lines
    // meet without a gap.
    add(returnSeries);
    for (const vxNetTeilstrecke* s : ret) {
      x += s->getDruckverlustDaten().length;
      p -= SectionLoss(s);
      add(returnSeries);
    }
    // Only now does x hold the length of the supply and return sections together, which is where
    // the axis ends.
    chart->setAxisScale(X_AXIS, 0.0, x);
    chart->setScaleStep(X_AXIS, 0, 1);
  }
  chart->setLegendPosition(static_cast<CHART_WINDOW_POSITION>(4));
  chart->showLegend(1);
  chart->showSeriesLegend();
  chart->showPointLegend();
  chart->refresh(TRUE);
}
