// The property dialogs of the drainage fittings: the branch's inner-radius flag and its two zeta
// values, the elbow's zeta value, and the double branch's name and inner-radius flag. Each works
// on copies that the fitting takes back after OK.
#pragma once

#include <afxwin.h>
#include <corebase/DialogExt.h>

#include <memory>

#include <netframework/ZetaWert.h>

class Abzweig;
class Bogen;
class Doppelabzweig;

// What the zeta dialogs share: the two fonts, a zeta edit shown and read.
class CZetaEditDialog : public CDialogExt {
 public:
  enum { IDC_NAME = 1057, IDC_RENAME = 30423, IDC_RESET = 1358 };
  using CDialogExt::CDialogExt;

 protected:
  void makeFonts();
  // The effective value; read-only for a material-table value, bold when entered.
  void showZeta(UINT id, const CZetaWert& zeta);
  // A number differing from the effective value by more than 0.001 is entered (0 or less
  // returns to the determined value).
  void readZeta(UINT id, CZetaWert& zeta) const;

  std::unique_ptr<CFont> m_normal;
  std::unique_ptr<CFont> m_bold;
};

class CAbzweigDlg : public CZetaEditDialog {
 public:
  enum { IDD = 3007, IDC_INNER = 1099, IDC_GROUP = 1421, IDC_PASSAGE = 1461, IDC_BRANCH = 1460 };
  enum { IDC_PASSAGE_LABEL = 1419, IDC_BRANCH_LABEL = 1420 };
  CAbzweigDlg(Abzweig* branch, CWnd* parent);

  CString m_name;
  int m_innerRadius = 0;
  CZetaWert m_branchZeta;
  CZetaWert m_passageZeta;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void onRefresh();
  afx_msg void onReset();
  DECLARE_MESSAGE_MAP()

 private:
  void fill();
  void read();
  Abzweig* m_fitting;
};

class CZetaDlg : public CZetaEditDialog {
 public:
  enum { IDD = 3022, IDC_ZETA = 1459 };
  CZetaDlg(Bogen* elbow, CWnd* parent);

  CString m_name;
  CZetaWert m_zeta;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void onRefresh();
  afx_msg void onReset();
  DECLARE_MESSAGE_MAP()

 private:
  void fill();
  Bogen* m_fitting;
};

class CDoppelAbzweigDlg : public CDialogExt {
 public:
  enum { IDD = 3043, IDC_NAME = 1057, IDC_RENAME = 30423, IDC_INNER = 1099 };
  CDoppelAbzweigDlg(Doppelabzweig* cross, CWnd* parent);

  CString m_name;
  int m_innerRadius = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void onRename();
  DECLARE_MESSAGE_MAP()

 private:
  Doppelabzweig* m_fitting;
};
