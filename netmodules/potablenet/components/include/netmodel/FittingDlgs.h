// The property dialogs of the fitting, the wall plate and the manifold.
#pragma once

#include "netmodel/BauteilDialog.h"
#include "netmodel/BauteilRecords.h"

class CFormstueckDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDD = 20158,
    IDC_MODE_ZETA = 28000,
    IDC_MODE_LOSS = 28001,
    IDC_MODE_KVS = 28002,
    IDC_MODE_REFLENGTH = 28004,
    IDC_ZETA = 21185,
    IDC_LOSS = 21189,
    IDC_LOSS_UNIT = 30042,
    IDC_KVS = 21186,
    IDC_KVS_UNIT = 30600,
    IDC_REFLENGTH = 21191,
    IDC_REFLENGTH_UNIT = 30578,
  };
  CFormstueckDlg(vxNetBauteil* component, bool us, CWnd* parent = nullptr);

  CZetaWert m_zeta;
  double m_pressureLoss = 0.0;  // Pa
  double m_kvs = 0.0;           // m³/h
  double m_refLength = 0.0;     // m, shown
  double m_resetRefLength = 0.0;
  bool m_changed = false;
  int m_index = 0;  // radio: 0 zeta, 1 pressure loss, 2 kvs, 3 reference length

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void refreshControls() override;
  void resetZetaValues() override;
  afx_msg void OnModeChanged();
  DECLARE_MESSAGE_MAP()

 private:
  bool m_us;
  double m_shownZeta = 0.0;
};

class CDoseDlg : public CBauteilDialog {
 public:
  enum : UINT { IDD = 20170, IDC_EINBAUART = 25220, IDC_BRANCH = 30162, IDC_TRANSIT = 21186 };
  CDoseDlg(vxNetBauteil* component, CWnd* parent = nullptr);

  CZetaWert m_branch;
  CZetaWert m_transit;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void resetZetaValues() override;
  void OnCancel() override;
  afx_msg void OnEinbauart();
  DECLARE_MESSAGE_MAP()

 private:
  int16_t m_startIndex = 0;
  double m_shown[2] = {0.0, 0.0};
};

class CVerteilerDlg : public CBauteilDialog {
 public:
  enum : UINT { IDD = 20159, IDC_ZETA_EIN = 21113, IDC_ZETA_AUS = 21114, IDC_RADIUS = 14016, IDC_RADIUS_UNIT = 30526 };
  CVerteilerDlg(vxNetBauteil* component, CWnd* parent = nullptr);

  CZetaWert m_zetaEin;
  CZetaWert m_zetaAus;
  double m_radius = 0.0;  // mm

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void resetZetaValues() override;

 private:
  double m_shown[2] = {0.0, 0.0};
};

// The circulation inlet: its circulation mass flow (shown only) and the system name.
class CZStrangeingangDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDD = 30108,
    IDC_MASSENSTROM = 30222,
    IDC_MASSENSTROM_UNIT = 30515,
    IDC_SYSTEMNAME = 21120,
  };
  CZStrangeingangDlg(vxNetBauteil* component, CWnd* parent = nullptr);

  double m_massFlow = 0.0;  // kg/s
  CString m_systemName;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
};

// The sub-network inlet: calculated or given supply pressure, the collected flows, the system name.
class CStrangeingangDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDD = 20160,
    IDC_BERECHNEN = 21114,
    IDC_VORGABE = 30220,
    IDC_DRUCK = 21103,
    IDC_DRUCK_UNIT = 30042,
    IDC_SUMME_KALT = 21119,
    IDC_SUMME_WARM = 21118,
    IDC_DAUER_KALT = 21117,
    IDC_DAUER_WARM = 21116,
    IDC_SPITZE = 21121,
    IDC_SYSTEMNAME = 21120,
  };
  CStrangeingangDlg(vxNetBauteil* component, CWnd* parent = nullptr);

  int m_modus = 1;          // 1 "Berechnen", 0 "Druckvorgabe"
  double m_druck = 0.0;     // Pa, shown
  double m_ownDruck = 0.0;  // the inlet's own pressure
  double m_sectionDruck = 0.0;
  bool m_pressureControls = false;  // a section and one connection
  bool m_hideSums = false;          // SP 30.13330
  double m_flows[5] = {};           // design cold, hot, continuous cold, hot, peak (l/s)
  CString m_systemName;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void refreshControls() override;
  void OnOK() override;
  afx_msg void OnRadio();
  DECLARE_MESSAGE_MAP()
};
