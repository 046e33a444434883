// The system separator's property dialog: catalogue valve, size variants or nominal values, and
// the kv value the nominal values amount to.
#pragma once

#include <vdiparts/Armatur.h>

#include "netmodel/KatalogArmaturDlg.h"

class TwSystemTrenner;

class CSystemTrennerDlg : public CKatalogArmaturDlg {
 public:
  enum : UINT {
    IDD = 30044,
    IDC_FLOW = 21206,
    IDC_FLOW_UNIT = 30402,
    IDC_DP = 21193,
    IDC_DP_UNIT = 30403,
    IDC_AUTO = 21052,
    IDC_NOMINAL_FLOW_LABEL = 30070,
    IDC_NOMINAL_FLOW = 21190,
    IDC_NOMINAL_FLOW_UNIT = 30071,
    IDC_NOMINAL_LOSS_LABEL = 30040,
    IDC_NOMINAL_LOSS = 21189,
    IDC_NOMINAL_LOSS_UNIT = 30042,
    IDC_KV_TEXT = 210,
  };

  CSystemTrennerDlg(TwSystemTrenner* component, CWnd* parent = nullptr);

  double m_nominalLoss = 0.0;  // Pa
  double m_nominalFlow = 0.0;  // m³/h
  int m_auto = 1;
  double m_designFlow = 0.0;  // m³/h
  double m_pressureLoss = 0.0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // "Zurücksetzen": automatic nominal values.
  void resetNeutralMode() override { m_auto = 1; }
  std::vector<UINT> neutralControls() const override;
  afx_msg void OnRefresh();
  afx_msg void OnExchange();
  DECLARE_MESSAGE_MAP()

 private:
  TwSystemTrenner* separator() const;
  // The nominal values and the kv text without catalogue valve.
  void refresh();

  CString m_kvText;
};
