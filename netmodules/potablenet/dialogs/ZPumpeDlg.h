// The circulation pump's technical-data dialog: a neutral pump by head and flow, or a catalogue
// pump with one of its curves or its control curve at a set head; the chart of the pump's curves,
// the network curves and the operating points.
#pragma once

#include <VexaroCharts/ChartCtrl.h>
#include <corebase/DialogExt.h>
#include <corebase/ToolTipCtrl.h>
#include <vdiparts/Pumpe.h>

#include <memory>

#include "netmodel/PumpenEinstellung.h"
#include "potablenet/PrintDiagramBtn.h"

class TwPumpe;

// A network point of the chart: H(Q) = H0 + (H - H0) · (Q / Q)². Heads in Pa, flow in m³/s.
struct CZNetzpunkt {
  CString name;
  double h0 = 0.0;  // head at zero flow
  double q = 0.0;   // operating flow
  double h = 0.0;   // operating head
  // The network curve's head at the flow; H0 without an operating flow.
  double at(double flow) const;
};

class CZPumpeDlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 30048,
    IDC_HEAD_UNIT = 208,
    IDC_INFO = 209,
    IDC_SETHEAD_UNIT = 210,
    IDC_HINT = 211,
    IDC_CHART = 1015,
    IDC_CONSTANT = 21043,
    IDC_PROPORTIONAL = 21044,
    IDC_CONTROL_CURVE = 21052,
    IDC_FIX_CURVE = 21053,
    IDC_HEAD = 21112,
    IDC_SETHEAD = 21113,
    IDC_COMPUTE_HEAD = 21114,
    IDC_RESET = 21255,
    IDC_KATALOG = 30072,
    IDC_SLIDER = 30073,
    IDC_CURVES = 30075,
    IDC_HEAD_LABEL = 30078,
    IDC_FLOW_LABEL = 30079,
    IDC_FLOW = 30080,
    IDC_FLOW_UNIT = 30081,
    IDC_SETHEAD_LABEL = 30112,
    IDC_PRINT = 30116,
    IDC_NAME = 30202,
    IDC_NAME_LABEL = 30413,
    IDC_RENAME = 30590,
  };
  static constexpr UINT kRefreshMessage = 0x10E5;

  explicit CZPumpeDlg(CWnd* parent = nullptr);
  ~CZPumpeDlg() override;

  TwPumpe* component = nullptr;
  CString name;
  vxPumpenManager manager;
  BOOL computeHead = TRUE;
  double enteredHead = 0.0;   // m
  double computedHead = 0.0;  // m
  double flow = 0.0;          // m³/s
  CZNetzpunkt normalPoint;
  CZNetzpunkt disinfectionPoint;
  // mode 1: the control curve at userSetpoint; curveSelector 0 constant, 1 proportional pressure;
  // computedSetpoint: the set head while the control curve is off; fixedCurve: the chosen curve;
  // computedStage: the default curve.
  CPumpenEinstellung setting;
  double typedSetHead = 0.0;  // m
  bool takeTypedSetHead = false;
  bool hint = false;  // another catalogue pump was chosen here

  CChartCtrl& chart() { return *m_chart; }
  // The head the neutral pump shows (m).
  double neutralHead() const { return computeHead ? computedHead : enteredHead; }
  void updateInfo();
  void updateChart();
  void updateControls();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  afx_msg void OnRefresh();
  afx_msg void OnControlCurve();
  afx_msg void OnFixCurve();
  afx_msg void OnCurveChosen();
  afx_msg void OnSetHeadEdit();
  afx_msg void OnKatalog();
  afx_msg void OnRemove();
  afx_msg void OnRename();
  afx_msg void OnNameKillFocus();
  DECLARE_MESSAGE_MAP()

 private:
  void fillCurveList();
  void refreshAll();
  int sliderPosition(double setHead) const;
  // The largest flow of the network curves for the highest head seen (Pa).
  double networkQmax(double highest) const;
  bool thermostaticValvesInInstallation() const;

  std::unique_ptr<CChartCtrl> m_chart;
  CPrintDiagramBtn m_printButton;
  vxToolTipCtrl m_toolTips;
};
