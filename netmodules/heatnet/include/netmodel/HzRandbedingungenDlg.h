// The boundary conditions of pipe sizing, valve design and balancing, edited on a copy of the
// module configuration and stored on OK.
#pragma once

#include <corebase/DialogExt.h>

#include "heatnet/HzKonfiguration.h"

// Holds a configuration object by value next to plain integers for the check boxes, radio groups
// and limits, so a cancelled dialog takes its edits with it. MFC's data exchange moves values
// between controls and members in both directions, and the click handlers react to changes of the
// switches in between. Members must therefore be filled before the exchange that first shows them.
class HzRandbedingungenDlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 27162,
    IDC_VMAX_ON = 1242,
    IDC_VMAX = 1244,
    IDC_VMAX_CONN_LABEL = 1606,
    IDC_VMAX_CONN = 1247,
    IDC_R_ON = 1243,
    IDC_R = 1249,
    IDC_RDN_ON = 1246,
    IDC_RDN_MIN = 1250,
    IDC_RDN_MAX = 1257,
    IDC_DN_MIN = 1252,
    IDC_DN_MAX = 1253,
    IDC_SURCHARGE_LABEL = 1477,
    IDC_SURCHARGE = 1245,
    IDC_SURCHARGE_UNIT = 1478,
    IDC_REAL = 1618,
    IDC_CONVENTIONAL = 1619,
    IDC_REAL_MIN = 30460,
    IDC_REAL_MAX = 30461,
    IDC_AUTHORITY_ON = 1418,
    IDC_AUT_MIN = 1235,
    IDC_AUT_MAX = 1240,
    IDC_DP_ON = 1419,
    IDC_DP_MIN = 1236,
    IDC_DP_MAX = 1239,
    IDC_PREFER_LABEL = 209,
    IDC_PREFER_THKV = 1472,
    IDC_PREFER_RLV = 1473,
    IDC_PREFER_BEST = 1474,
    IDC_DPMIN_STRV = 1241,
    IDC_DPMIN_DDR = 1248,
    IDC_BALANCE = 1421,
    IDC_VALVES_OPEN = 30436,
    IDC_VALVES_PRESET = 30437,
    IDC_HILFE = 9,
  };

  explicit HzRandbedingungenDlg(CWnd* parent = nullptr);

  CHzKonfiguration m_work;
  int m_velocity = 0, m_gradient = 0, m_gradientByDn = 0;
  // The value is a button's position in its group, not its ID: choosing 1619 gives 1, so
  // reordering the buttons would swap the meanings.
  int m_authorityKind = 1;  // 0 real, 1 conventional (radio order 1618, 1619)
  int m_byAuthority = 1, m_byPressureLoss = 1;
  int m_mode = 0;
  int m_realMin = 0, m_realMax = 0, m_autMin = 0, m_autMax = 0;
  int m_dpMin = 0, m_dpMax = 0;
  int m_prefer = 0;
  int m_balance = 0;
  int m_preset = 0;  // 0 valves open, 1 minimum losses preset

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  // The handlers from here on are not virtual; a control reaches one only through its message map
  // entry.
  afx_msg void OnRefresh();
  afx_msg void OnReal();
  afx_msg void OnConventional();
  afx_msg void OnAuthority();
  afx_msg void OnPressureLoss();
  afx_msg void OnHelp();
  DECLARE_MESSAGE_MAP()

 private:
  void enableControls();
  void focusAndSelect(UINT id);
};
