// The property dialog of the shut-off valve and its related kinds: catalogue valve or entered zeta
// or kv, the operating point that gives a kv, and the six-way valve's design values.
#pragma once

#include "netmodel/HzArmaturDlg.h"

class HzAbsperrarmatur;

class CAbsperrventilDlg : public CHzArmaturDlg {
 public:
  enum : UINT {
    IDD = 27153,
    IDC_MASSENSTROM = 1206,
    IDC_AUSLEGUNGSMASSENSTROM = 1208,
    IDC_AUSLEGUNGSNENNWEITE = 1210,
    IDC_ZETA_MODUS = 1184,
    IDC_KV_MODUS = 1183,
    IDC_ZETA = 1185,
    IDC_BETRIEBSPUNKT = 1261,
    IDC_KV = 1186,
    IDC_DRUCKVERLUST = 1189,
  };

  CAbsperrventilDlg(HzAbsperrarmatur* valve, CWnd* parent = nullptr);

  int m_mode = 0;  // 0 zeta, 1 kv
  double m_zeta = 0.0;
  double m_kv = 0.0;
  CString m_massFlow, m_designMassFlow, m_designDn, m_pressureLoss;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  int valveType() const override;
  // The chosen flag cleared, the fixed resistance of the kind; kv 0 and zeta mode.
  void resetArmatur() override;
  // The catalogue valve's kvs and the loss inputs' enabling.
  void fillFromArmatur() override;
  afx_msg void OnBetriebspunkt();
  DECLARE_MESSAGE_MAP()

 private:
  HzAbsperrarmatur* m_valve;
};
