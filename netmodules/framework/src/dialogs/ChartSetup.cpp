// The chart control of the modules' curve dialogs, placed over its placeholder and styled.
#include "netframework/ChartSetup.h"

#include <VexaroCharts/ChartCtrl.h>

namespace {

constexpr int kToolTipBackground = 24;   // COLOR_INFOBK
constexpr COLORREF kGrey180 = 11842740;  // RGB(180, 180, 180)

}  // namespace

void SetupDiagramCtrl(CWnd* dialog, CWnd* placeholder, CChartCtrl* chart, int chartType, bool legend, UINT controlId) {
  if (!dialog || !placeholder || !chart) return;
  CRect rect;
  placeholder->GetWindowRect(&rect);
  placeholder->ShowWindow(SW_HIDE);
  dialog->ScreenToClient(&rect);
  chart->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), dialog, controlId);
  chart->SetWindowPos(&CWnd::wndTop, rect.left, rect.top, rect.Width(), rect.Height(), SWP_SHOWWINDOW);

  chart->setChartType(chartType);
  chart->setLineColor1(RGB(0, 0, 0));
  chart->setLineColor2(kGrey180);
  chart->setLineWeight1(2);
  chart->setLineWeight2(1);
  chart->m_wndChart.scale().setChartFillColor(GetSysColor(kToolTipBackground));
  chart->setWindowColor(GetSysColor(kToolTipBackground));
  chart->setStyle(chart->GetStyle() | STYLE_FRAME);
  chart->setAxisStyleX(chart->getAxisStyleX() | AXIS_STYLE_AUTOSCALE);
  chart->setAxisStyleY(chart->getAxisStyleY() | AXIS_STYLE_AUTOSCALE);
  chart->setHeaderTextColor(RGB(0, 0, 0));
  chart->setFont(11, L"Tahoma", 0, CChartCtrl::FONT_FOR_HEADER);
  chart->setFooterTextColor(RGB(0, 0, 0));
  chart->setFont(10, L"Tahoma", 0, CChartCtrl::FONT_FOR_FOOTER);
  if (legend) {
    chart->setLegendPosition(CHART_WINDOW_RIGHT);
    chart->setFont(8, L"Tahoma", 2, CChartCtrl::FONT_FOR_LEGEND);
    chart->showSeriesLegend();
    chart->setLegendAutoHide(50, 80);
  }
  chart->setFont(8, L"Tahoma", 2, CChartCtrl::FONT_FOR_CHART);
  chart->setFont(8, L"Tahoma", 2, CChartCtrl::FONT_FOR_Y_TITLE);
  chart->setFont(8, L"Tahoma", 0, CChartCtrl::FONT_FOR_LABELS);
  chart->showHeader(1);
  chart->showFooter(0);
}
