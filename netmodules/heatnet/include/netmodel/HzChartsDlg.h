// The pressure situation of one calculated flow path in two charts: the pressure course along the
// path (supply and return) and the shares of the pressure-loss kinds.
#pragma once

#include <VexaroCharts/ChartCtrl.h>
#include <corebase/DialogExt.h>

class vxNetFliessweg;

class CHzChartsDlg : public CDialogExt {
 public:
  enum : UINT { IDD = 30065, IDC_PLATZHALTER = 1495, IDC_VERLAUF = 1545, IDC_ANTEILE = 1546, IDC_VERSTECKT = 30126 };

  explicit CHzChartsDlg(CWnd* parent = nullptr);

  vxNetFliessweg* m_flowPath = nullptr;  // not owned
  CChartCtrl m_shares;                   // pressure-loss shares
  CChartCtrl m_course;                   // pressure course
  CString m_title = L"Undefiniert";
  int m_choice = 0;  // 0 course, 1 shares

  // Takes the choice from the controls, places, styles and fills the chosen chart.
  afx_msg void OnChartChoice();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};

// Places the chart over the dialog's placeholder (type 6 for the shares, 5 for the course, a
// legend for the shares) and sets its axis styles.
void ApplyChartKind(CWnd* dialog, int choice, CChartCtrl* chart);
// Fills a placed chart from the flow path: choice 1 the shares of its seven loss sums in percent,
// otherwise its pressure course over the length; nothing without a window.
void FillFlowPathChart(const vxNetFliessweg* path, CChartCtrl* chart, int choice);
