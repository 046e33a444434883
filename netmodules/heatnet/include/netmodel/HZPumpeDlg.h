// The circulation pump's property dialog: the neutral pump's head, or a catalogue pump with its
// stage or control curve, and a chart of the pump's curves with the network curve and the
// operating point. The values go back into the pump only on OK.
#pragma once

#include <VexaroCharts/ChartCtrl.h>
#include <netframework/model/BauteilDialog.h>
#include <vdiparts/Pumpe.h>

class HzPumpe;

class CHZPumpeDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDD = 30048,
    IDC_BERECHNEN = 1261,
    IDC_FOERDERHOEHE_LABEL = 30078,
    IDC_FOERDERHOEHE = 21112,
    IDC_FOERDERHOEHE_UNIT = 208,
    IDC_DURCHFLUSS_LABEL = 30079,
    IDC_DURCHFLUSS = 30080,
    IDC_DURCHFLUSS_UNIT = 30081,
    IDC_CHART = 1495,
    IDC_KATALOG = 30072,
    IDC_ZURUECKSETZEN = 1255,
    IDC_REGELKENNLINIE = 21052,
    IDC_KONSTANT = 1545,
    IDC_PROPORTIONAL = 1546,
    IDC_TRACKBAR = 30073,
    IDC_REGELHOEHE_LABEL = 30112,
    IDC_REGELHOEHE = 21113,
    IDC_REGELHOEHE_UNIT = 210,
    IDC_PUMPENTEXT = 209,
    IDC_KENNLINIE = 21053,
    IDC_KENNLINIEN = 30075,
    IDC_HINWEIS = 211,
  };
  // The network's point: H(Q) = (p − p0) · (Q / Qd)² + p0.
  struct NetPoint {
    CString name;
    double p0 = 0.0;        // Pa at zero flow
    double flow = 0.0;      // Qd, m³/s
    double pressure = 0.0;  // p at Qd, Pa (10 000 Pa per metre, as the curves)
  };

  explicit CHZPumpeDlg(HzPumpe* pump, CWnd* parent = nullptr);

  CChartCtrl m_chart;
  vxPumpenManager m_pumps;  // the dialog's copy of the catalogue pump
  NetPoint m_netPoint;
  int m_berechnen = 1;                                                 // "Förderhöhe berechnen"
  double m_userHead = 0.0, m_computedHead = 0.0, m_controlHead = 0.0;  // m
  double m_flow = 0.0;                                                 // m³/h
  int m_userControlCurve = 0, m_controlMode = 0, m_userCurve = -1, m_designCurve = -1;
  double m_userSetpoint = -1.0, m_designSetpoint = -1.0;
  bool m_newPump = false;
  bool m_controlHeadEdited = false;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void refreshControls() override;

  afx_msg void OnTakeAndRedraw();
  afx_msg void OnKatalog();
  afx_msg void OnZuruecksetzen();
  afx_msg void OnKennlinieVorgeben();
  afx_msg void OnRegelkennlinie();
  afx_msg void OnKennlinieGewaehlt();
  afx_msg void OnHoeheKillFocus();
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  DECLARE_MESSAGE_MAP()

 private:
  void fillCurveList();
  void enableControls();
  void followSetpoint();
  void writePumpText();
  void drawChart();
  // The track bar's percentage of a set point within the pump's settable range.
  int percentOf(double setpoint) const;
};

// Opens the pump's dialog over the window (or the CAD main window) and takes its values on OK.
INT_PTR ShowHzPumpeDialog(HzPumpe& pump, CWnd* parent);
