// The backflow preventer's property dialog: catalogue valve, size variants or neutral values, the
// opening loss, and the characteristic curve of the chosen loss.
#pragma once

#include <VexaroCharts/ChartCtrl.h>
#include <vdiparts/Armatur.h>

#include "netmodel/BauteilRecords.h"
#include "netmodel/KatalogArmaturDlg.h"
#include "netmodel/TwRueckflussverhinderer.h"
#include "potablenet/PrintDiagramBtn.h"

// The curve a safety-fitting dialog draws: dp = offset + dpRef · (Q / qRef)² (Pa); kvAxis: the flow
// axis is the kv unit (m³/h), else m³/s. `valid` false: no curve is drawn.
struct SicherungsKennlinie {
  bool valid = false;
  double offset = 0.0;
  double qRef = 0.0;
  double dpRef = 0.0;
  bool kvAxis = false;
  double pointFlow = 0.0;  // the operating point in the axis unit
  double lossAt(double q) const { return qRef > 0.0 ? offset + dpRef * (q / qRef) * (q / qRef) : offset; }
};

class CRueckflussverhindererDlg : public CKatalogArmaturDlg {
 public:
  enum : UINT {
    IDD = 30045,
    IDC_FLOW = 21206,
    IDC_FLOW_UNIT = 30402,
    IDC_DP = 21193,
    IDC_DP_UNIT = 30403,
    IDC_MODE_KV = 21044,
    IDC_MODE_ZETA_AUTO = 21043,
    IDC_MODE_ZETA = 21045,
    IDC_KV = 21190,
    IDC_KV_UNIT = 30071,
    IDC_ZETA = 21185,
    IDC_OPENING_LABEL = 30040,
    IDC_OPENING = 21189,
    IDC_OPENING_UNIT = 30042,
    IDC_CHART = 1015,
    IDC_PRINT = 30116,
  };

  CRueckflussverhindererDlg(TwRueckflussverhinderer* component, CWnd* parent = nullptr);

  // The curve of the values shown.
  SicherungsKennlinie getKennlinie() const;

  double m_storedOpeningLoss = 0.0;  // Pa
  double m_openingLoss = 0.0;        // Pa, as edited
  float m_flow = 0.0f;               // m³/s
  double m_kv = 0.0;                 // m³/h
  double m_storedZeta = 0.0;
  double m_zeta = 0.0;  // as edited
  int m_mode = 1;
  CRohrDimension m_dimension;
  double m_pressureLoss = 0.0;  // Pa
  CChartCtrl m_chart;           // the curve, over the placeholder IDC_CHART
  CPrintDiagramBtn m_printButton;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void resetNeutralMode() override;
  std::vector<UINT> neutralControls() const override;
  afx_msg void OnExchange();
  afx_msg void OnModeKv() { OnMode(TwRueckflussverhinderer::kModeKv); }
  afx_msg void OnModeZetaAuto() { OnMode(TwRueckflussverhinderer::kModeZetaAuto); }
  afx_msg void OnModeZeta() { OnMode(TwRueckflussverhinderer::kModeZetaManuell); }
  DECLARE_MESSAGE_MAP()

 private:
  TwRueckflussverhinderer* valve() const;
  // A mode button: the values read, the mode taken, the controls filled again.
  void OnMode(int mode);
  void updateEditedValues();
  void updateControls();
  // Draws getKennlinie() into the chart.
  void drawKennlinie();

  int m_shownMode = -1;  // the mode of the last showing exchange
};
