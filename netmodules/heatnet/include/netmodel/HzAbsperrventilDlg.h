// The property dialog of the shut-off valve and its related kinds: catalogue valve or entered zeta
// or kv, the operating point that gives a kv, and the six-way valve's design values.
#pragma once

#include <vdiparts/Armatur.h>

#include <netframework/model/BauteilDialog.h>

class HzAbsperrarmatur;

class CAbsperrventilDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDD = 27153,
    IDC_MASSENSTROM = 1206,
    IDC_AUSLEGUNGSMASSENSTROM = 1208,
    IDC_AUSLEGUNGSNENNWEITE = 1210,
    IDC_WAEHLEN = 1207,
    IDC_ZURUECKSETZEN = 1255,
    IDC_INFO = 1084,
    IDC_MODELL = 1213,
    IDC_NENNWEITE = 1042,
    IDC_FEST = 1209,
    IDC_ZETA_MODUS = 1184,
    IDC_KV_MODUS = 1183,
    IDC_ZETA = 1185,
    IDC_BETRIEBSPUNKT = 1261,
    IDC_KV = 1186,
    IDC_DRUCKVERLUST = 1189,
  };

  CAbsperrventilDlg(HzAbsperrarmatur* valve, CWnd* parent = nullptr);

  ARMATUR m_armatur;  // the working copy
  int m_mode = 0;     // 0 zeta, 1 kv
  double m_zeta = 0.0;
  double m_kv = 0.0;
  BOOL m_fest = FALSE;
  CString m_massFlow, m_designMassFlow, m_designDn, m_pressureLoss;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void refreshControls() override;
  afx_msg void OnNennweite();
  afx_msg void OnWaehlen();
  afx_msg void OnZuruecksetzen();
  afx_msg void OnInfo();
  afx_msg void OnBetriebspunkt();
  afx_msg void OnTakeAndShow();
  DECLARE_MESSAGE_MAP()

 private:
  void fillFromArmatur();
  HzAbsperrarmatur* m_valve;
};
