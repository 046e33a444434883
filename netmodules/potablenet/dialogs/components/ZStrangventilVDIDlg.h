// The technical-data dialog of a circulation balancing valve: setting by kv or thermostatic, the
// valve series of this valve or of the global preselection, nominal size and setting, kv values,
// the circulation results at the valve and the chart of its curve.
#pragma once

#include <VexaroCharts/ChartCtrl.h>
#include <corebase/DialogExt.h>
#include <corebase/ToolTipCtrl.h>
#include <corebase/WndUtil.h>

#include <memory>

#include "netmodel/TwStrangventil.h"
#include "potablenet/PrintDiagramBtn.h"

class CZStrangventilVDIDlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 30111,
    IDC_NAME_LABEL = 30413,
    IDC_NAME = 30202,
    IDC_RENAME = 30590,
    IDC_STATISCH = 30230,
    IDC_THERMOSTATISCH = 30231,
    IDC_WAEHLEN = 21207,
    IDC_RESET = 21255,
    IDC_INFO = 21084,
    IDC_INFOTEXT = 21213,
    IDC_FLOW = 21206,
    IDC_FLOW_UNIT = 30514,
    IDC_LOSS = 21261,
    IDC_LOSS_UNIT = 30042,
    IDC_DN = 21042,
    IDC_DN_FEST = 21209,
    IDC_KVMIN = 21217,
    IDC_KVMIN_UNIT = 30522,
    IDC_KVMAX = 21214,
    IDC_KVMAX_UNIT = 30523,
    IDC_KVSOLL = 21215,
    IDC_KVSOLL_UNIT = 30524,
    IDC_KVIST = 21218,
    IDC_KVIST_UNIT = 30525,
    IDC_SETTING = 21216,
    IDC_SETTING_UNIT = 30526,
    IDC_TEMP = 21013,
    IDC_TEMP_UNIT = 30521,
    IDC_SETTINGS_LABEL = 30113,
    IDC_SETTINGS = 30073,
    IDC_SETTING_FEST = 21210,
    IDC_CHART = 1015,
    IDC_PRINT = 30116,
  };
  static constexpr UINT kHelpId = 0x1FD90000;

  // Without a valve the dialog ends at once with IDCANCEL.
  explicit CZStrangventilVDIDlg(TwStrangventil* valve, CWnd* parent = nullptr);
  ~CZStrangventilVDIDlg() override;

  // The copies the valve's properties operation fills and takes back on OK.
  CString m_name;
  ARMATUR m_armatur;
  CRohrDimension m_dimension;
  int32_t m_modus = TwStrangventil::kModusThermostatisch;
  CStrangventilEinstellung m_einstellung;

  // The value fields, the info text and both lists from the dialog's state.
  void fillValues();
  // The chart from the dialog's state: the regulating curve of a thermostatic valve, else the
  // pressure-loss curves of the settings.
  void updateDiagram();

  CChartCtrl& chart() { return m_chart; }
  vxToolTipCtrl* toolTips() const { return m_toolTips.get(); }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnNameKillFocus();
  afx_msg void OnRename();
  afx_msg void OnModus();
  afx_msg void OnWaehlen();
  afx_msg void OnReset();
  afx_msg void OnDnSelEndOk();
  afx_msg void OnDnFest();
  afx_msg void OnSettingSelEndOk();
  afx_msg void OnSettingFest();
  afx_msg void OnSettingUnit();
  afx_msg void OnUnitLabel(UINT id);
  afx_msg void OnInfo();
  afx_msg void OnHelp();
  DECLARE_MESSAGE_MAP()

 private:
  void refresh();
  // The set temperature the chart and the curve viewer use: the fixed one clamped to the valve's
  // range (and stored), else the one the valve finds for the required kv.
  double sollTemperatur(const vxVDIArmaturen::vxArmaturThermoDross& valve);
  double meanTemperatureC() const;  // °C of the circulation results, 0 without
  void drawRegelkennlinie(const vxVDIArmaturen::vxArmaturThermoDross& valve, double ts, double ta);
  void drawDruckverlustKennlinie(const vxVDIArmaturen::vxArmaturDross* valve, double kvs);
  // The kv of the setting the valve itself has, left unchanged by the search.
  double valveKvIst() const;
  CComboBox* dnCombo();

  TwStrangventil* m_valve;
  CChartCtrl m_chart;
  CPrintDiagramBtn m_printButton;
  std::unique_ptr<vxToolTipCtrl> m_toolTips;
  CDblComboBox m_settingsCombo;
};
