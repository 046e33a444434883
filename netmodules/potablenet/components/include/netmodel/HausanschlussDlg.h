// The property dialog of the house connection: supply pressure and where it applies, the line and
// meter losses, the resistance by zeta or pressure loss, and the system name.
#pragma once

#include "netmodel/BauteilDialog.h"

class CHausanschlussDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDD = 20153,
    IDC_BEZUG_ANBOHRSCHELLE = 21043,
    IDC_BEZUG_ZAEHLER = 21044,
    IDC_VERSORGUNGSDRUCK = 21103,
    IDC_VERSORGUNGSDRUCK_UNIT = 30042,
    IDC_LEITUNGSVERLUST = 21107,
    IDC_LEITUNGSVERLUST_UNIT = 30048,
    IDC_ZAEHLERVERLUST = 21108,
    IDC_ZAEHLERVERLUST_UNIT = 30043,
    IDC_HOEHE_LABEL = 21105,
    IDC_HOEHE = 21104,
    IDC_HOEHE_UNIT = 21106,
    IDC_MODUS_ZETA = 28000,
    IDC_MODUS_DRUCKVERLUST = 28001,
    IDC_ZETA = 21185,
    IDC_DRUCKVERLUST = 21189,
    IDC_DRUCKVERLUST_UNIT = 30046,
    IDC_SYSTEMNAME = 21120,
  };

  CHausanschlussDlg(vxNetBauteil* component, CWnd* parent = nullptr);

  CString m_systemName;
  double m_versorgungsdruck = 0.0;  // Pa
  double m_druckverlust = 0.0;      // Pa
  int m_druckbezug = 0;
  double m_zeta = 0.0;
  double m_leitungsverlust = 0.0;  // Pa
  double m_zaehlerverlust = 0.0;   // Pa
  int m_modus = 0;                 // radio index: 0 zeta, 1 pressure loss
  int32_t m_subType = 0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void refreshControls() override;

  afx_msg void OnRadio();
  afx_msg void OnSystemNameChange();
  DECLARE_MESSAGE_MAP()

 private:
  bool m_inNameChange = false;
};
