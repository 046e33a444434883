// The property dialog of a booster station: operating point, outlet-pressure mode and pressures,
// the catalogue pump with its curves, and a chart of the curves and the operating point.
#pragma once

#include <memory>

#include <corebase/DialogExt.h>
#include <corebase/ToolTipCtrl.h>
#include <vdiparts/Pumpe.h>

#include "netmodel/PumpenEinstellung.h"
#include "potablenet/PrintDiagramBtn.h"

class CChartCtrl;
class TwPumpe;

class CDEADlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 20156,
    IDC_NAME_LABEL = 30413,
    IDC_NAME = 30202,
    IDC_RENAME = 30590,
    IDC_UNREGULATED = 30216,
    IDC_PRESET = 30217,
    IDC_HIDDEN = 30218,
    IDC_OUTLET = 21186,
    IDC_OUTLET_UNIT = 30048,
    IDC_MIN_FLOW = 21115,
    IDC_MIN_FLOW_UNIT = 30044,
    IDC_HEAD = 21112,
    IDC_HEAD_UNIT = 30221,
    IDC_FLOW = 21113,
    IDC_FLOW_UNIT = 30513,
    IDC_CHART_CAPTION = 30225,
    IDC_CHART = 1015,
    IDC_PRINT = 30116,
    IDC_KATALOG = 30072,
    IDC_RESET = 21255,
    IDC_INFO = 209,
    IDC_MAKER_GROUP = 30229,
    IDC_FIX_CURVE = 30226,
    IDC_CURVES = 30075,
  };

  explicit CDEADlg(CWnd* parent = nullptr);
  ~CDEADlg() override;

  TwPumpe* component = nullptr;
  CString name;
  bool nameReset = false;  // the rename button dropped the user-given name
  CString resetName;       // the name it showed
  Netzpunkt operatingPoint;
  double head = 0.0;                  // m
  double flow = 0.0;                  // m³/h
  double minFlowPressure = 0.0;       // Pa
  double outletPressure = 0.0;        // Pa
  int mode = 0;                       // 0 unregulated, 1 preset outlet pressure
  double presetOutletPressure = 0.0;  // Pa
  vxPumpenManager manager;
  CPumpenEinstellung setting;

  CChartCtrl& chart() { return *m_chart; }
  vxToolTipCtrl& toolTips() { return m_toolTips; }
  CPrintDiagramBtn& printButton() { return m_printButton; }
  bool inSection() const;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnBnClickedKennlinieVorgeben();
  afx_msg void OnLbnSelchangeKennlinie();
  afx_msg void OnBnClickedKatalog();
  afx_msg void OnBnClickedZuruecksetzen();
  afx_msg void OnRename();
  afx_msg void OnModeChanged();
  DECLARE_MESSAGE_MAP()

 private:
  void updateControls();
  void updateKennlinienListe();
  void updatePumpenInfo();
  void updateChart();

  std::unique_ptr<CChartCtrl> m_chart;
  vxToolTipCtrl m_toolTips;
  CPrintDiagramBtn m_printButton;
};
