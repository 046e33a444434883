// The grid of the network's installations with their heat sources, fluid and design temperatures,
// shown by the design run while an installation lacks a valid design pair.
#pragma once

#include <corebase/DialogExt.h>
#include <gridlib/VxGridCtrl.h>

class vxNetAnlage;

class HzAuslTemperaturDlg : public CDialogExt {
 public:
  enum : UINT { IDD = 30084, IDC_GRID = 1558, IDC_ZEIGEN = 1560, IDC_HILFE = 9 };
  enum { kColSources = 0, kColName = 1, kColMedium = 2, kColTemperatures = 3 };

  explicit HzAuslTemperaturDlg(CWnd* parent = nullptr);

  CVxGridCtrl m_grid;
  int m_minWidth = 0, m_minHeight = 0;
  bool m_showSources = true;
  CString m_temperatureChoices;

  void fillTemperatureChoices();
  void setupGrid();
  void arrangeControls();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnOK() override;
  afx_msg void OnHelp();
  afx_msg void OnShowSources();
  afx_msg void OnWindowPosChanging(WINDOWPOS* pos);
  afx_msg void OnSizing(UINT side, LPRECT rect);
  afx_msg void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  vxNetAnlage* anlageAt(int row) const;
  void OnCellValue(VXGRIDNOTIFY& n);
  void OnCellEdited(VXGRIDNOTIFY& n);
  void OnRowSelected(VXGRIDNOTIFY& n);
  void OnRowDblClk(VXGRIDNOTIFY& n);
  void OnFluidCellButton(VXGRIDNOTIFY& n);
};

// Runs the dialog modally over the window; true for OK.
bool ShowHzAuslTemperaturDlg(CWnd* parent);
