// The sub-network outlet's property dialogs: its demand (or, under SNiP, its tapping-point counts)
// and its link to a sub-network start; the circulation form shows the circulation mass flow.
#pragma once

#include "netmodel/BauteilDialog.h"
#include "netmodel/OutletLinkList.h"

class TwStrangausgang;

// Fills the combo with the standard's single-flow choices (SVGW W3: 0 to 0.5 l/s in steps of 0.1,
// else 0, 0.05, 0.07, 0.1, 0.13, 0.15, 0.3, 1.0 l/s) in the display unit of the volume flow, keeps
// the selected index and shows the value (l/s) as text unless it is the lowest double.
void FillEinzeldurchflussCombo(CComboBox* combo, double value);

class CStrangausgangDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDD = 20161,
    IDC_SPITZE = 21097,
    IDC_EINZEL = 21102,
    IDC_EINZEL_LABEL = 30443,
    IDC_EINZEL_HINT = 30444,
    IDC_EINZEL_UNIT = 30445,
    IDC_PRESSURE = 21092,
    IDC_PRESSURE_UNIT = 30042,
    IDC_COLD = 21093,
    IDC_COLD_LABEL = 30446,
    IDC_COLD_UNIT = 30448,
    IDC_HOT = 21094,
    IDC_HOT_LABEL = 30447,
    IDC_HOT_UNIT = 30449,
    IDC_COLD_CONT = 21095,
    IDC_COLD_CONT_UNIT = 30518,
    IDC_HOT_CONT = 21096,
    IDC_HOT_CONT_UNIT = 30519,
    IDC_LINK_GROUP = 30155,
    IDC_LINK = 21130,
    IDC_ZUR_ANBINDUNG = 21129,
    IDC_LINK_INFO = 21045,
  };
  CStrangausgangDlg(TwStrangausgang* outlet, CWnd* parent = nullptr);
  ~CStrangausgangDlg() override;

  BOOL m_spitze = TRUE;     // counts for the peak flow
  double m_einzel = 0.0;    // largest single flow, l/s
  double m_pressure = 0.0;  // minimum flow pressure, Pa
  double m_cold = 0.0;      // sum flows, l/s
  double m_hot = 0.0;
  int m_countCold = 0;  // SNiP: tapping points
  int m_countHot = 0;
  double m_coldCont = 0.0;  // continuous flows, l/s
  double m_hotCont = 0.0;
  CString m_linkId;    // the linked start; empty: not linked
  CString m_linkInfo;  // the link's information or error text

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnLinkSelChange();
  afx_msg void OnZurAnbindung();
  afx_msg void OnEinzeldurchflussSelChange();
  afx_msg void OnSpitzendurchflussCheck();
  DECLARE_MESSAGE_MAP()

 private:
  void updateControls();
  bool coldEditable() const;
  bool hotEditable() const;

  COutletLinkList m_links;
  CComboBox m_einzelCombo;
};

class CZStrangausgangDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDD = 30109,
    IDC_MASSFLOW = 30222,
    IDC_MASSFLOW_UNIT = 30515,
    IDC_LINK_GROUP = CStrangausgangDlg::IDC_LINK_GROUP,
    IDC_LINK = CStrangausgangDlg::IDC_LINK,
    IDC_ZUR_ANBINDUNG = CStrangausgangDlg::IDC_ZUR_ANBINDUNG,
    IDC_LINK_INFO = CStrangausgangDlg::IDC_LINK_INFO,
  };
  CZStrangausgangDlg(TwStrangausgang* outlet, CWnd* parent = nullptr);
  ~CZStrangausgangDlg() override;

  double m_massFlow = 0.0;  // kg/s
  CString m_linkId;
  CString m_linkInfo;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnLinkSelChange();
  afx_msg void OnZurAnbindung();
  DECLARE_MESSAGE_MAP()

 private:
  COutletLinkList m_links;
};

// The outlet's German dialogs: the circulation form for an outlet in circulation, else the demand
// form; values go back on OK only.
INT_PTR ShowStrangausgangDialog(TwStrangausgang& outlet, CWnd* parent);
