// The property dialog of the filter: the neutral filter (nominal flow or kv value, nominal loss,
// automatic nominal flow) or the manufacturer's filter with its nominal sizes, and the current
// flow and loss.
#pragma once

#include "netmodel/BauteilDialog.h"
#include "netmodel/TwFilter.h"

class CFilterDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDD = 30043,
    IDC_AUTO = 21052,
    IDC_NOMINAL_FLOW_LABEL = 30070,
    IDC_NOMINAL_FLOW = 21190,
    IDC_NOMINAL_FLOW_UNIT = 30071,
    IDC_KV_ENTRY = 21053,
    IDC_NOMINAL_LOSS_LABEL = 30040,
    IDC_NOMINAL_LOSS = 21189,
    IDC_NOMINAL_LOSS_UNIT = 30042,
    IDC_KV_LINE = 210,
    IDC_HERSTELLER = 21240,
    IDC_TYP = 30069,
    IDC_NENNWEITE = 30066,
    IDC_DATEN = 30067,
    IDC_CURRENT = 209,
  };

  CFilterDlg(TwFilter* component, CWnd* parent = nullptr);

  double m_nominalPressureLoss = 0.0;  // Pa
  double m_nominalFlow = 0.0;          // m³/h (a kv value with "kv eingeben")
  int m_shownDn = 0;
  int m_autoNominalFlow = 1;
  int m_kvEntry = 0;
  double m_flow = 0.0;  // m³/h, the current flow shown

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void refreshControls() override { refresh(true); }

  afx_msg void OnChange();
  afx_msg void OnNennweite();
  DECLARE_MESSAGE_MAP()

 private:
  TwFilter* filter() const { return static_cast<TwFilter*>(component()); }
  // Reads the controls (read), works out the shown values and fills the controls again.
  void refresh(bool read);
};
