// The property dialog of the pressure reducer: outlet mode and preset pressure, the loss by zeta or
// pressure loss, and the catalogue pressure reducer with its size.
#pragma once

#include <vector>

#include <corebase/ToolTipCtrl.h>
#include <vdiparts/Armatur.h>

#include "netmodel/BauteilDialog.h"

class CDruckmindererDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDD = 20154,
    IDC_UNGEREGELT = 30216,
    IDC_DRUCKVORGABE = 30217,
    IDC_VERSTECKT = 30218,
    IDC_VORGABE = 21186,
    IDC_VORGABE_UNIT = 30048,
    IDC_MODUS_ZETA = 28000,
    IDC_MODUS_DRUCKVERLUST = 28001,
    IDC_ZETA = 21185,
    IDC_DRUCKVERLUST = 21189,
    IDC_DRUCKVERLUST_UNIT = 30042,
    IDC_HERSTELLER = 21240,
    IDC_TYP = 30069,
    IDC_DATEN = 30067,
    IDC_WAEHLEN = 21207,
    IDC_ZURUECK = 21255,
    IDC_DN = 30066,
    IDC_FEST = 21209,
    IDC_VOLUMENSTROM = 21206,
    IDC_VOLUMENSTROM_UNIT = 30402,
  };

  CDruckmindererDlg(vxNetBauteil* component, CWnd* parent = nullptr);

  int m_lossMode = 0;
  double m_pressureLoss = 0.0;  // Pa
  double m_zeta = 0.0;
  int m_outletMode = 0;
  double m_flow = 0.0;  // m³/h
  int m_dn = 0;         // shown DN
  BOOL m_fest = FALSE;
  ARMATUR m_armatur;
  double m_preset = 0.0;                 // Pa, the preset field
  double m_outletPressure = 0.0;         // Pa
  double m_sectionOutletPressure = 0.0;  // Pa, at the end of the pipe section (0 without one)

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void refreshControls() override;
  // The catalogue lines and the DN choice of the referenced valve.
  void refreshArmatur();

  afx_msg void OnOutletMode();
  afx_msg void OnLossMode();
  afx_msg void OnPresetKillFocus();
  afx_msg void OnWaehlen();
  afx_msg void OnZurueck();
  afx_msg void OnDnChange();
  afx_msg void OnFest();
  DECLARE_MESSAGE_MAP()

 private:
  vxToolTipCtrl m_toolTips;
  std::vector<int> m_dns;  // of the referenced model
};
