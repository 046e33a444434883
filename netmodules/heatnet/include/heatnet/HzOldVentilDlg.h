// The notice for drawings that keep the former global valve choice: an extract of the old choice
// ("Valves.txt"), then remind again later or drop the old choice.
#pragma once

#include <afx/collections.h>
#include <corebase/DialogExt.h>

class CHzKonfiguration;

// The lines of "Valves.txt" for the configuration's three old valve lists, each ended by CR LF.
CStringArray BuildOldValveExtract(const CHzKonfiguration& configuration);

class COldVentilDlg : public CDialogExt {
 public:
  enum : UINT { IDD = 30085, IDC_EXTRACT = 1548, IDC_REMIND = 1545, IDC_FORGET = 1546 };
  static constexpr UINT kHelpTopic = 461766656;

  explicit COldVentilDlg(CWnd* parent = nullptr);

  // 0 remind again later, 1 do not remind again.
  int m_choice = 0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnExtract();
  DECLARE_MESSAGE_MAP()
};

// The notice over the CAD main window: 0 when cancelled, 1 remind again later, 2 the old lists
// dropped.
int RunOldValveNotice();
