// The hydrant's property dialog: how it is considered, its minimum flow pressure, fire-fighting water
// flow and connection DN over its table values (entered values bold), and its tapping valve.
#pragma once

#include <memory>

#include <vdiparts/Armatur.h>

#include "netmodel/BauteilDialog.h"

class TwHydrant;

class CHydrantDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDD = 20171,
    IDC_MIT_MINDESTDRUCK = 21146,
    IDC_MIT_FLOW = 21148,
    IDC_NICHT = 21147,
    IDC_ARMATUR_WAEHLEN = 21207,
    IDC_ZURUECKSETZEN = 21258,
    IDC_INFO = 21213,
    IDC_PRESSURE = 21092,
    IDC_PRESSURE_LABEL = 21149,
    IDC_PRESSURE_UNIT = 21150,
    IDC_FLOW = 21135,
    IDC_FLOW_LABEL = 21151,
    IDC_FLOW_UNIT = 21152,
    IDC_DN = 30020,
    IDC_RESET = 21255,
  };
  CHydrantDlg(TwHydrant* hydrant, CWnd* parent = nullptr);
  ~CHydrantDlg() override;

  int m_consideration = 1;          // 0 pressure, 1 pressure and flow, 2 not considered
  float m_enteredPressure = -1.0f;  // Pa; -1 not entered (the table value applies)
  float m_enteredFlow = -1.0f;      // m³/s
  int m_enteredDn = -1;
  ARMATUR m_armatur;  // the tapping valve

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnReset();
  afx_msg void OnArmaturWaehlen();
  afx_msg void OnZuruecksetzen();
  DECLARE_MESSAGE_MAP()

 private:
  TwHydrant* hydrant() const;
  void updateArmaturInfo();
  void updateControls();

  std::unique_ptr<CFont> m_normalFont;
  std::unique_ptr<CFont> m_boldFont;
  // Shown values: pressure (Pa), flow (l/s), DN.
  double m_shownPressure = 0.0;
  double m_shownFlow = 0.0;
  int m_shownDn = 0;
};

// The dialog over the parent or the CAD main window; on OK the values go back to the hydrant.
INT_PTR ShowHydrantDialog(TwHydrant& hydrant, CWnd* parent);
