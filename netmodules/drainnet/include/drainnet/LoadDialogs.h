// The property dialogs of the components that bring or take the loads of a drainage network:
// the discharge point and the WC, the stack inlet and the house connection. Each works on copies
// that the component takes back after OK.
#pragma once

#include <afxwin.h>
#include <corebase/DialogExt.h>

#include <memory>
#include <vector>

#include "drainnet/Verbraucher.h"

class AwStrangeingang;
class Hausanschluss;

// What the dialogs share: the two fonts and the rename button, which clears the component's name
// and shows the display name it then has.
class CAwLoadDialog : public CDialogExt {
 public:
  enum { IDC_NAME = 1057, IDC_RENAME = 30423 };
  CAwLoadDialog(UINT id, CWnd* parent, vxNetBauteil* component) : CDialogExt(id, parent), m_component(component) {}

  CString m_name;

 protected:
  // Fonts, caption "Technische Daten", the name.
  void initCommon();
  void setBold(UINT id, bool bold);
  afx_msg void onRename();
  // The component takes a changed name.
  void takeName() const;

  std::unique_ptr<CFont> m_normal;
  std::unique_ptr<CFont> m_bold;
  vxNetBauteil* m_component;
};

class CVerbraucherDlg : public CAwLoadDialog {
 public:
  enum { IDD = 3019, IDC_DU_CHOICE = 1234, IDC_QC_CHOICE = 1236, IDC_DU = 1160, IDC_QC = 1512 };
  enum { IDC_FREE_DN = 1556, IDC_DN = 1152, IDC_RESET = 30413, IDC_HINT = 1423 };
  CVerbraucherDlg(Verbraucher* point, CWnd* parent);

  std::vector<Verbraucher::verbrData> m_presets;
  Verbraucher::verbrData m_defaults;
  double m_enteredDU = -1.0;
  double m_enteredQc = -1.0;
  int m_enteredDN = 0;
  bool m_byQc = false;
  bool m_freeDN = false;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void onChoice();
  afx_msg void onFreeDN();
  afx_msg void onDN();
  afx_msg void onLeaveValue();
  afx_msg void onReset();
  DECLARE_MESSAGE_MAP()

 private:
  void show();
  void read();
  void fillDN();
  // The preset of that size, else the current defaults, as the defaults.
  void takePresetOf(int dn);
};

class CWCDlg : public CAwLoadDialog {
 public:
  enum { IDD = 3020, IDC_PRESET = 1557, IDC_DN = 1152, IDC_FLUSH = 1378, IDC_DU = 1160 };
  enum { IDC_DU_LABEL = 1424, IDC_ADAPT = 1558 };
  CWCDlg(Verbraucher* wc, CWnd* parent);

  std::vector<Verbraucher::verbrData> m_presets;
  Verbraucher::verbrData m_preset;
  int m_enteredDN = 0;
  double m_enteredFlush = -1.0;
  double m_enteredDU = -1.0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void onPreset();
  afx_msg void onDN();
  afx_msg void onLeaveValue();
  DECLARE_MESSAGE_MAP()

 private:
  void show();
  void read();
  void fillDN();
};

class CAwStrangeingangDlg : public CAwLoadDialog {
 public:
  enum { IDD = 30060, IDC_SINGLE = 1513, IDC_DU = 1160, IDC_DUMAX = 1161, IDC_QC = 1512, IDC_QP = 1163 };
  enum { IDC_RAIN = 1051, IDC_QR = 1339, IDC_AREA = 1183, IDC_C = 1166, IDC_C_BUTTON = 1485, IDC_STEEP = 1555 };
  enum { IDC_MIN_DN = 1152, IDC_DU_LABEL = 1424, IDC_DUMAX_LABEL = 30416, IDC_AREA_LABEL = 1520 };
  enum { IDC_C_LABEL = 1521, IDC_QP_UNIT = 1517 };
  CAwStrangeingangDlg(AwStrangeingang* inlet, CWnd* parent);

  int m_single = 0;
  int m_minDn = 0;
  double m_du = 0.0;
  double m_duMax = 0.0;
  double m_qc = 0.0;
  double m_qp = 0.0;
  double m_qr = 0.0;
  double m_area = 0.0;
  double m_c = 1.0;
  int m_rainKind = -1;
  int m_steep = 0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void onSingle();
  afx_msg void onRain();
  afx_msg void onMinDn();
  afx_msg void onRefresh();
  afx_msg void onLeaveFlow();
  DECLARE_MESSAGE_MAP()

 private:
  // Values to the controls, Qr computed first for a rain kind.
  void refresh();
  void setCaptions();
  // Reads the controls without validation.
  void readLoose();
};

class CHausanschlussDlg : public CAwLoadDialog {
 public:
  enum { IDD = 3018, IDC_SYSTEM = 1294, IDC_ZETA = 1459, IDC_ZETA_LABEL = 1546, IDC_SUMMARY = 1232 };
  CHausanschlussDlg(Hausanschluss* connection, CWnd* parent);

  CString m_anlagenName;
  double m_zeta = 1.8;
  CString m_summary;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void onRefresh();
  DECLARE_MESSAGE_MAP()
};
