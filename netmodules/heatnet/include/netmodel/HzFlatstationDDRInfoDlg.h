// The information about an apartment station's differential-pressure controller: its settings in
// a list and the controller's kv characteristic of each setting in a chart.
#pragma once

#include <VexaroCharts/ChartCtrl.h>
#include <afx/ui/controls.h>
#include <corebase/DialogExt.h>

class HzFlatstation;

class HzFlatstationDDRInfoDlg : public CDialogExt {
 public:
  enum : UINT { IDD = 276, IDC_LIST = 30480, IDC_CHART = 1495 };
  HzFlatstationDDRInfoDlg(CWnd* parent, const HzFlatstation* station);

  CChartCtrl m_chart;
  CListCtrl m_list;
  int m_selected = -1;
  static constexpr COLORREF kHighlight = RGB(255, 160, 64);

  // The curves of every shown setting (and of the selected row); the X scale from their range.
  void DrawCurves();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnRowChanged(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void FillList();
  const HzFlatstation* m_station;
};
