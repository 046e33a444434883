// The hot-water simultaneity of apartment and decentral fresh-water stations: the model list, the
// operating mode, the user-defined curve and a chart of every model's curve.
#pragma once

#include <VexaroCharts/ChartCtrl.h>
#include <corebase/DialogExt.h>

#include "netmodel/CHzTwwGleichzeitigkeit.h"

class HzGleichzeitigkeitDlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 30089,
    IDD_COMPACT = 30094,
    IDC_MODELS = 1595,
    IDC_PRIORITY = 1588,
    IDC_PARALLEL = 1589,
    IDC_GROUP = 1599,
    IDC_ROUNDUP = 1610,
    IDC_COINCIDENCE = 30410,
    IDC_NAME = 1593,
    IDC_A = 1590,
    IDC_B = 1592,
    IDC_C = 1591,
    IDC_LABEL_A = 8562,
    IDC_LABEL_B = 1597,
    IDC_LABEL_C = 1598,
    IDC_FORMULA = 1594,
    IDC_CHART = 1495,
    IDC_CHART_N = 1596,
    IDC_STATION_DATA = 1548,
    IDC_STATION_SUMMARY = 1612,
    IDC_BUFFER = 1550,
    IDC_BUFFER_SUMMARY = 1613,
  };
  // compact ≠ 0: the short layout without chart, formula and user-defined curve.
  HzGleichzeitigkeitDlg(CWnd* parent, int compact);

  bool IsCompact() const { return m_compact; }
  // The dialog's own record; taken into the module settings and the drawing on OK.
  CHzTwwGleichzeitigkeit m_data;
  CChartCtrl m_chart;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnModelChosen();
  afx_msg void OnRefresh();
  afx_msg void OnStationData();
  afx_msg void OnBuffer();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
  DECLARE_MESSAGE_MAP()

 private:
  void FillChart();
  void LayOut();
  bool m_compact;
  CSize m_minimum{0, 0};
};

// The chart's largest N (10 to 500), kept while the module is loaded; initially 50.
int& HzSimultaneityChartLimit();

// HEIZSTATION: the full simultaneity dialog in heating; nothing in cooling.
void RunHzApartmentStation(CWnd* parent);
