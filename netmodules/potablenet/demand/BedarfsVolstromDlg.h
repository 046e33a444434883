// The hot-water demand dialog: a tab frame with the DIN 4708 page (apartment buildings) and, where
// allowed, the VDI 6003 page (other buildings).
#pragma once

#include <corebase/DialogExt.h>

#include "sizing/Vdi6003.h"

inline constexpr int kHelpBedarfsvolumenstrom = 535560192;  // the demand-flow determination
inline constexpr int kHelpSpeichervolumen = 533856256;      // the water heater's storage determination

// The peak demand flow (l/s) of a total flow ΣV (l/s) for a building type after VDI 6003, held
// between 0 and ΣV.
double Vdi6003Spitzendurchfluss(double sum, int buildingType);

class CTWEDatenDlg : public CDialogExt {
 public:
  enum : UINT { IDD = 30074, IDC_N = 1021, IDC_PERIOD = 1024, IDC_FLOW = 30612 };
  CTWEDatenDlg(CTWEDaten& data, int helpId, bool allowVdi6003);
  BOOL CreatePage(CWnd* frame);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  CTWEDaten& m_data;
  int m_helpId;
  bool m_allowVdi6003;
};

class VDI6003DatenDlg : public CDialogExt {
 public:
  enum : UINT { IDD = 26255, IDC_KOMFORT = 30606, IDC_GEBAEUDE = 30610, IDC_FLOW = 30609, IDC_HEAT = 30611 };
  explicit VDI6003DatenDlg(int helpId);
  BOOL CreatePage(CWnd* frame);
  VDI6003Daten& data() { return m_data; }
  // Sums the counts at the comfort level and applies the building type.
  void recompute();
  double demandFlow() const { return m_flow; }  // l/s
  int komfort = 1;
  int gebaeudetyp = 2;

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnSelection();
  DECLARE_MESSAGE_MAP()

 private:
  void show();
  VDI6003Daten m_data;
  int m_helpId;
  double m_flow = 0.0;
};

class BedarfsVolstromMainDlg : public CDialogExt {
 public:
  enum : UINT { IDD = 26253, IDC_TAB = 30605, IDC_HELP_BUTTON = 9 };
  BedarfsVolstromMainDlg(CWnd* parent, CTWEDaten& data, int helpId, bool allowVdi6003);
  CTWEDatenDlg& dinPage() { return m_din; }
  VDI6003DatenDlg& vdiPage() { return m_vdi; }
  // The tab selected last, kept for the module.
  static int& SelectedTab();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnHelpButton();
  afx_msg void OnTabChange(NMHDR* hdr, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void showTab(int tab);
  int m_helpId;
  bool m_allowVdi6003;
  CTWEDatenDlg m_din;
  VDI6003DatenDlg m_vdi;
};
