// "kv-Wert aus Druckverlust": an operating point, a pressure loss and a volume flow, from which the
// shut-off valve dialog derives a kv value.
#pragma once

#include <corebase/DialogExt.h>

class HzBetriebspunktDlg : public CDialogExt {
 public:
  enum : UINT { IDD = 30074, IDC_DRUCKVERLUST = 21092, IDC_VOLUMENSTROM = 1497 };

  explicit HzBetriebspunktDlg(CWnd* parent = nullptr);

  float m_pressureLoss = 0.0f;  // Pa
  float m_volumeFlow = 0.0f;    // m³/h

 protected:
  BOOL OnInitDialog() override;
  // The edits show the pressure loss to 2 and the flow to 4 decimals; a value read back is taken
  // only when it differs from the member by more than 0.01 Pa or 0.0001 m³/h.
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnValueKillFocus();
  DECLARE_MESSAGE_MAP()
};
