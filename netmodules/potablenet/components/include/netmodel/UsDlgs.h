// The property dialogs of the sub-network inlet, the sub-network outlet and the hydrant under the US
// plumbing codes: fixture units by occupancy or as a fixture-unit series, the outlet's link to a
// sub-network inlet and the hydrant's entered values over its table values. The fixture-unit combo
// helpers they share live here too.
#pragma once

#include <memory>
#include <vector>

#include <gridlib/VxGridCtrl.h>
#include <netframework/DialogFonts.h>

#include "netmodel/BauteilDialog.h"
#include "netmodel/BauteilRecords.h"
#include "netmodel/OutletLinkList.h"

// Occupancy combo: the settings' scope with "global" (item data 4), "user defined" (0), then one item
// per record of the list by its kind (1 to 3; other kinds add nothing). Selects the item of the
// kind, else the one of kind 4, else the first. Nothing without a combo.
void FillFixtureKindCombo(CComboBox* combo, const std::vector<CFUData>& list, int32_t kind);
// Series combo: every fixture-unit series of the settings (text its name, item data its id). Selects
// the id, else id 0, else the first item. Nothing without a combo.
void FillFixtureSeriesCombo(CComboBox* combo, int32_t seriesId);
// With the flag and an id not negative: the control shows the series' short text, or nothing when the
// settings have no such series.
void ShowFixtureSeriesText(CWnd& dlg, UINT id, int32_t seriesId, bool show);
// The fixture data brought up to date with its kind: kinds 1 to 3 take the last record of the list
// with that kind (unchanged when none), kind 4 the global table's, kind 0 stays.
void RefreshFixtureDataFromList(CFUData& data, const std::vector<CFUData>& list);

// The shared part of the inlet and outlet dialogs: mode, occupancy and the fixture grid, whose cells
// the grid asks for and hands back.
class CUsFixtureDialog : public CBauteilDialog {
 public:
  enum : UINT {
    IDC_US_NAME = 30565,
    IDC_MODE_UNITS = 30572,
    IDC_MODE_SERIES = 30573,
    IDC_OCCUPANCY = 30566,
    IDC_GRID = 30595,
    IDC_PRESSURE = 30561,
    IDC_PRESSURE_UNIT = 30046,
    IDC_FLOW_COLD = 30564,
    IDC_FLOW_COLD_UNIT = 30048,
    IDC_FLOW_HOT = 30562,
    IDC_FLOW_HOT_UNIT = 30047,
  };
  CUsFixtureDialog(UINT idd, vxNetBauteil* component, UINT dialogKey, CWnd* parent);

  int32_t m_mode = 0;  // 0 fixture units, 1 fixture-unit series
  CFUData m_fuData;    // kind 4, values 0 until the opener copies the component's in
  std::vector<CFUData> m_fuList;

  CVxGridCtrl& grid() { return m_grid; }

 protected:
  // One row of the grid in mode 0: its label and the fixture value it shows (null: an empty row).
  struct FixtureRow {
    const wchar_t* label = L"";
    double* value = nullptr;
  };
  // The rows the grid has in the current mode; row i of mode 0 in rows[i].
  virtual int fixtureRows(FixtureRow rows[3]) = 0;

  // The name row, mode radios, occupancy and grid at the top of the template.
  static void AddFixtureRows(CDialogTemplate& t, int width);
  void buildGridColumns();
  void exchangeFixtureControls(CDataExchange* pDX);
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  afx_msg void OnOccupancyChanged();
  afx_msg void OnModeClicked();
  afx_msg void OnUsNameKillFocus();
  DECLARE_MESSAGE_MAP()

  CComboBox m_occupancy;
  CVxGridCtrl m_grid;

 private:
  void onCellValue(VXGRIDNOTIFY& nm);
  void onCellEdited(VXGRIDNOTIFY& nm);
};

class TwStrangeingang;
class TwStrangausgang;
// The inlet's and the outlet's US dialogs with the component's values copied in and, on OK, back.
INT_PTR ShowStrangeingangUsDialog(TwStrangeingang& inlet, CWnd* parent);
INT_PTR ShowStrangausgangUsDialog(TwStrangausgang& outlet, CWnd* parent);

class DlgTwStrangeingang_US : public CUsFixtureDialog {
 public:
  enum : UINT {
    IDD = 30130,
    IDC_SYSTEMNAME = 21120,
    IDC_BERECHNEN = 21114,
  };
  DlgTwStrangeingang_US(vxNetBauteil* component, CWnd* parent = nullptr);

  CString m_systemName;
  // 1: the pressure is calculated ("Berechnen" ticked), 0: the inlet's supply pressure is given.
  int m_pressureCalculated = 0;
  double m_pressure = 0.0;       // Pa, shown
  double m_givenPressure = 0.0;  // Pa, the inlet's supply pressure, then what was typed while given
  double m_sectionPressure = 0.0;
  int m_shownCalculated = 0;   // the box as the pressure was last shown
  double m_sumFlowCold = 0.0;  // l/s
  double m_sumFlowHot = 0.0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  int fixtureRows(FixtureRow rows[3]) override;
  afx_msg void OnBerechnen();
  DECLARE_MESSAGE_MAP()

 private:
  bool isReady() const;
};

class CStrangausgang_USDlg : public CUsFixtureDialog {
 public:
  enum : UINT {
    IDD = 26235,
    IDC_LINK = 21130,
    IDC_ZUR_ANBINDUNG = 21129,
    IDC_LINK_HINT = 21045,
    IDC_LINK_ERROR = 21044,
  };
  CStrangausgang_USDlg(vxNetBauteil* component, CWnd* parent = nullptr);
  ~CStrangausgang_USDlg() override;

  double m_minFlowPressure = 0.0;  // Pa
  double m_minFlowCold = 0.0;      // l/s
  double m_minFlowHot = 0.0;
  CString m_linkId;     // the linked sub-network inlet; empty: not linked
  CString m_linkError;  // shown below the link list
  // The outlet's stored values, for the bold font of changed values (Pa, l/s).
  double m_storedPressure = 0.0;
  double m_storedCold = 0.0;
  double m_storedHot = 0.0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  int fixtureRows(FixtureRow rows[3]) override;
  afx_msg void OnLinkChanged();
  afx_msg void OnZurAnbindung();
  DECLARE_MESSAGE_MAP()

 private:
  void applyEnabling();
  void setBold(UINT id, bool bold);

  COutletLinkList m_links;
  std::unique_ptr<CFont> m_normalFont;
  std::unique_ptr<CFont> m_boldFont;
};

class CHydrant_USDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDD = 26237,
    IDC_US_NAME = 30565,
    IDC_MODE_UNITS = 30556,
    IDC_MODE_SERIES = 30557,
    IDC_OCCUPANCY = 30547,
    IDC_SERIES = 30548,
    IDC_SERIES_TEXT = 30577,
    IDC_FU_COLD = 21105,
    IDC_FU_HOT = 30560,
    IDC_FU_TOTAL = 21106,
    IDC_RESET = 30563,
    IDC_MIT_MINDESTDRUCK = 21146,
    IDC_MIT_FLOW = 21148,
    IDC_NICHT = 21147,
    IDC_PRESSURE = 30576,
    IDC_PRESSURE_UNIT = 30046,
    IDC_FLOW = 30574,
    IDC_FLOW_UNIT = 21152,
    IDC_DN = 30575,
  };
  CHydrant_USDlg(vxNetBauteil* component, CWnd* parent = nullptr);

  int32_t m_mode = 0;
  CFUData m_fuData;
  std::vector<CFUData> m_fuList;
  int32_t m_seriesId = 0;
  int32_t m_further = 0;  // passed through unchanged
  // Entered values, -1 not entered: minimum flow pressure (Pa), fire-fighting water flow (m³/s), DN.
  double m_enteredPressure = -1.0;
  double m_enteredFlow = -1.0;
  double m_enteredDn = -1.0;
  int m_consideration = 1;  // 0 pressure, 1 pressure and flow, 2 not considered

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnReset();
  afx_msg void OnModeUnits();
  afx_msg void OnModeSeries();
  afx_msg void OnValidateAndShow();
  afx_msg void OnSeriesChanged();
  afx_msg void OnOccupancyChanged();
  afx_msg LRESULT OnUnitsChanged(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void setBold(UINT id, bool bold);

  CComboBox m_occupancy;
  CComboBox m_series;
  std::unique_ptr<CFont> m_normalFont;
  std::unique_ptr<CFont> m_boldFont;
  // Shown values: pressure (Pa), flow (l/s), DN.
  double m_shownPressure = 0.0;
  double m_shownFlow = 0.0;
  int m_shownDn = 0;
};
