// The pipe's property dialog: length source and length, the roughness of its table and the
// insulation in effect.
#pragma once

#include "netmodel/BauteilDialog.h"

class TwRohr;

class CRohrDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDD = 20152,
    IDC_LAENGE = 21176,
    IDC_LAENGE_UNIT = 30516,
    IDC_MODUS_GLOBAL = 21175,
    IDC_MODUS_ZEICHNUNG = 21174,
    IDC_MODUS_FEST = 21173,
    IDC_RAUHIGKEIT = 21182,
    IDC_RAUHIGKEIT_UNIT = 30517,
    IDC_DAEMMUNG = 209,
  };
  static constexpr UINT kDialogKey = 8010;

  explicit CRohrDlg(TwRohr* pipe, CWnd* parent = nullptr);

  TwRohr* m_pipe;
  double m_laenge = 0.0;  // m
  int m_modus = 0;        // length mode: 0 global, 1 drawing, 2 fixed
  CString m_rauhigkeit;   // mm, "%6.4f"
  CString m_daemmung;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void refreshControls() override;

  afx_msg void OnModusAusZeichnung();
  afx_msg void OnLaengeChange();
  DECLARE_MESSAGE_MAP()

 private:
  bool m_updating = false;  // the controls are being filled: their change notices are no user edits
};
