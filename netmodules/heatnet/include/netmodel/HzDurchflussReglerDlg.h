// The property dialog of the flow regulator and of the six-way valve with regulator: the
// catalogue valve with its setting range, least pressure difference, kv values and setting, and
// the six-way valve's design values and additional kv.
#pragma once

#include <vdiparts/Armatur.h>

#include <netframework/model/BauteilDialog.h>

class HzDurchflussRegler;

class CHzDurchflussReglerDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDD = 30081,
    IDC_MASSENSTROM = 1206,
    IDC_AUSLEGUNGSMASSENSTROM = 1208,
    IDC_AUSLEGUNGSNENNWEITE = 1210,
    IDC_WAEHLEN = 1207,
    IDC_ZURUECKSETZEN = 1255,
    IDC_INFO = 1084,
    IDC_MODELL = 1213,
    IDC_NENNWEITE = 1042,
    IDC_FEST = 1209,
    IDC_REGELBEREICH = 1218,
    IDC_MINDESTDRUCK = 1217,
    IDC_KVMAX = 1214,
    IDC_KVSOLL = 1215,
    IDC_ZUSATZKV = 1219,
    IDC_AUSLEGUNGSZIEL = 1497,
    IDC_EINSTELLWERT = 1262,
    IDC_EINSTELLUNG = 1216,
    IDC_DRUCKVERLUST = 1261,
  };

  CHzDurchflussReglerDlg(HzDurchflussRegler* regulator, CWnd* parent = nullptr);

  ARMATUR m_armatur;  // the working copy
  BOOL m_fest = FALSE;
  double m_designTarget = 0.0;  // m³/h
  CString m_massFlow, m_designMassFlow, m_designDn, m_pressureLoss, m_kvSoll, m_additionalKv;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void refreshControls() override;
  afx_msg void OnNennweite();
  afx_msg void OnWaehlen();
  afx_msg void OnZuruecksetzen();
  afx_msg void OnInfo();
  afx_msg void OnTakeAndShow();
  DECLARE_MESSAGE_MAP()

 private:
  void fillFromArmatur();
  HzDurchflussRegler* m_regulator;
};
