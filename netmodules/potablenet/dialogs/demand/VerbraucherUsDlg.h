// The consumer's properties under the US plumbing codes: fixture units by occupancy or as a
// fixture-unit series, the minimum flow pressure and minimum flows over the table's values and the
// minimum connection DN.
#pragma once

#include <memory>
#include <vector>

#include <afx/ui/controls.h>
#include <corebase/DialogExt.h>
#include <gridlib/VxGridCtrl.h>

#include "netmodel/BauteilRecords.h"

class TwVerbraucher;

class CVerbraucher_USDlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 26233,
    IDC_NAME = 30555,
    IDC_RENAME = 30590,
    IDC_MODE_UNITS = 30556,
    IDC_MODE_SERIES = 30557,
    IDC_CHOICE = 30547,
    IDC_GRID = 30595,
    IDC_FLOW_COLD = 30564,
    IDC_FLOW_COLD_UNIT = 30048,
    IDC_FLOW_HOT = 30562,
    IDC_FLOW_HOT_UNIT = 30047,
    IDC_PRESSURE = 30561,
    IDC_PRESSURE_UNIT = 30046,
    IDC_DN = 30546,
    IDC_RESET = 30563,
  };
  CVerbraucher_USDlg(CWnd* parent, TwVerbraucher& consumer);
  ~CVerbraucher_USDlg() override;

  // The values the dialog edits (Pa, m³/s); copied from the consumer on construction.
  CString m_name;
  int m_dn = 0;
  double m_pressure = 0.0;
  double m_flowCold = 0.0;
  double m_flowHot = 0.0;
  int m_mode = 0;  // 0 fixture units, 1 fixture-unit series
  CFUData m_fu;
  std::vector<CFUData> m_fuList;
  int32_t m_seriesId = -1;
  bool m_flushValve = false;

  // Writes the values back (the name only when changed; a value inherited from the table stays
  // unset unless it was changed).
  void writeBack();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnOK() override;
  afx_msg void OnMode();
  afx_msg void OnChoice();
  afx_msg void OnDn();
  afx_msg void OnPressureKillFocus();
  afx_msg void OnReset();
  afx_msg void OnRename();
  afx_msg LRESULT OnUnitsChanged(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void fillChoice();
  void buildGridColumns();
  void fillDnCombo();
  void applyFonts();
  void onCellValue(VXGRIDNOTIFY& nm);
  void onCellEdited(VXGRIDNOTIFY& nm);

  TwVerbraucher& m_consumer;
  // The table's values the shown ones fall back to.
  double m_tablePressure = 0.0, m_tableCold = 0.0, m_tableHot = 0.0;
  int m_tableDn = 0;
  CComboBox m_choice;
  CComboBox m_dnCombo;
  CVxGridCtrl m_grid;
  std::unique_ptr<CFont> m_normalFont, m_boldFont;
};

// Opens the dialog over the parent; on OK the values go back to the consumer. The dialog result.
INT_PTR ShowVerbraucherUsDialog(CWnd* parent, TwVerbraucher& consumer);
