// The property dialog of the flow regulator and of the six-way valve with regulator: the
// catalogue valve with its setting range, least pressure difference, kv values and setting, and
// the six-way valve's design values and additional kv.
#pragma once

#include "netmodel/HzArmaturDlg.h"

class HzDurchflussRegler;

class CHzDurchflussReglerDlg : public CHzArmaturDlg {
 public:
  enum : UINT {
    IDD = 30081,
    IDC_MASSENSTROM = 1206,
    IDC_AUSLEGUNGSMASSENSTROM = 1208,
    IDC_AUSLEGUNGSNENNWEITE = 1210,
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

  double m_designTarget = 0.0;  // m³/h
  CString m_massFlow, m_designMassFlow, m_designDn, m_pressureLoss, m_kvSoll, m_additionalKv;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  int valveType() const override;
  // The chosen flag cleared and the regulator searched again in its model.
  void resetArmatur() override;
  // Range, least pressure difference, kv, setting and the additional kv.
  void fillFromArmatur() override;
  DECLARE_MESSAGE_MAP()

 private:
  HzDurchflussRegler* m_regulator;
};
