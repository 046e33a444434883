// The property dialogs of tees, cross tees and fittings: the read-only name row and their zeta
// values; a tee's edits are writable by its last flow situation.
#pragma once

#include <netframework/model/BauteilDialog.h>

class HzTStueck;
class HzTStueckKreuz;
class HzFormstueck;
class HzAnbindeverteiler;

class CTStueckDlg : public CBauteilDialog {
 public:
  // Zeta edits in the tee's storage order (TAT, TAV, TDT, TGT, TGV, TDV).
  enum : UINT {
    IDD = 27157,
    IDC_TAT = 21221,
    IDC_TAV = 21093,
    IDC_TDT = 21096,
    IDC_TGT = 21095,
    IDC_TGV = 21094,
    IDC_TDV = 21097,
  };
  CTStueckDlg(HzTStueck* tee, CWnd* parent);
  float m_zeta[6] = {};
  // The flow situation that decides which edits are writable (-1: all).
  int m_situation = -1;

 protected:
  CTStueckDlg(UINT idd, HzTStueck* tee, CWnd* parent);
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // The edits of the zeta values and which of them each situation leaves writable.
  virtual const UINT* zetaIds(int& count) const;
  virtual bool writable(int index) const;
};

class CTStueckKreuzDlg : public CTStueckDlg {
 public:
  // Zeta edits in the cross tee's storage order (TAT, TDT, TAV, TDV).
  enum : UINT { IDD = 30079 };
  CTStueckKreuzDlg(HzTStueckKreuz* cross, CWnd* parent);

 protected:
  const UINT* zetaIds(int& count) const override;
  bool writable(int index) const override;
};

class CFormstueckDlg : public CBauteilDialog {
 public:
  enum : UINT { IDD = 27158, IDC_ZETA = 1185 };
  CFormstueckDlg(HzFormstueck* fitting, CWnd* parent);
  float m_zeta = 0.0f;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class CAnbindeverteilerDlg : public CBauteilDialog {
 public:
  enum : UINT { IDD = 27401, IDC_ZETA_IN = 1113, IDC_ZETA_OUT = 1114, IDC_DRUCKVERLUST = 1254 };
  CAnbindeverteilerDlg(HzAnbindeverteiler* manifold, CWnd* parent);
  float m_zetaIn = 0.0f;
  float m_zetaOut = 0.0f;
  float m_pressureDifference = 0.0f;  // Pa
  // The module's help topic of the manifold, opened by the help command (9).
  static constexpr int kHelpTopic = 0x1B640000;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
