// The property dialog of the shut-off valve: the catalogue valve, the nominal size, the flow and
// loss shown, the neutral valve (kv value, automatic or manual zeta) and its curve.
#pragma once

#include <VexaroCharts/ChartCtrl.h>

#include "netmodel/BauteilRecords.h"
#include "netmodel/KatalogArmaturDlg.h"
#include "netmodel/TwAbsperrventil.h"
#include "potablenet/PrintDiagramBtn.h"

class CAbsperrVentilDlg : public CKatalogArmaturDlg {
 public:
  enum : UINT {
    IDD = 30046,
    IDC_FLOW = 21206,
    IDC_FLOW_UNIT = 30402,
    IDC_LOSS = 21189,
    IDC_LOSS_UNIT = 30403,
    IDC_MODE_KV = 21044,
    IDC_MODE_ZETA_AUTO = 21043,
    IDC_MODE_ZETA_MANUELL = 21045,
    IDC_KV = 21190,
    IDC_KV_UNIT = 30071,
    IDC_ZETA = 21185,
    IDC_CHART = 1015,
    IDC_PRINT = 30116,
  };

  CAbsperrVentilDlg(TwAbsperrventil* component, CWnd* parent = nullptr);

  // The curve the dialog shows for its current values.
  ArmaturKennlinie getKennlinie() const;

  double m_kvValue = 0.0;      // m³/h
  double m_zetaEdit = 0.0;     // the zeta edit
  double m_zetaManuell = 0.0;  // the manual zeta handed back
  int m_lossMode = TwAbsperrventil::kModeZetaAuto;
  double m_flow = 0.0;          // m³/s, shown
  double m_pressureLoss = 0.0;  // Pa, shown
  CRohrDimension m_dimension;
  CChartCtrl m_chart;  // the loss curve, over the placeholder IDC_CHART
  CPrintDiagramBtn m_printButton;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // The values read; in manual-zeta mode the zeta edit's value is the manual zeta.
  void OnOK() override;
  void refreshControls() override;
  void resetNeutralMode() override;
  std::vector<UINT> neutralControls() const override;

  afx_msg void OnModeKv() { onMode(TwAbsperrventil::kModeKv); }
  afx_msg void OnModeZetaAuto() { onMode(TwAbsperrventil::kModeZetaAuto); }
  afx_msg void OnModeZetaManuell() { onMode(TwAbsperrventil::kModeZetaManuell); }
  DECLARE_MESSAGE_MAP()

 private:
  TwAbsperrventil* valve() const { return static_cast<TwAbsperrventil*>(armaturComponent()); }
  // Reads the controls, takes the clicked mode and refreshes.
  void onMode(int mode);
  // Fills the neutral-valve values before the controls are filled.
  void prepareNeutral();
  // Enables the neutral-valve controls after the controls are filled.
  void enableNeutral();
  // Draws getKennlinie() into the chart.
  void drawKennlinie();
};
