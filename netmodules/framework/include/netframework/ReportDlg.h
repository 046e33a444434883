// The report dialog: the reports of a network module's report list as a tree
// grouped by kind, the text of the selected one, showing its element in the
// drawing and writing all of them to "errlog.txt".
#pragma once

#include <corebase/DialogExt.h>

class vxNetAnlage;
class vxReportUtil;

class CReportDlg : public CDialogExt {
  DECLARE_DYNAMIC(CReportDlg)
 public:
  enum { IDD = 30037, IDC_TREE = 1189, IDC_DETAIL = 1092, IDC_FILTER = 30183 };
  enum { IDC_SHOW = 1190, IDC_TEXTFILE = 1191, IDC_CALCULATION = 1192 };
  // The answer when the dialog hands over to the host's report manager.
  enum { kHandOver = 5000 };

  explicit CReportDlg(CWnd* parent = nullptr);

  vxReportUtil* m_reports = nullptr;      // not owned
  vxNetAnlage* m_installation = nullptr;  // the filter installation, may be null
  CString m_caption;
  CString m_detail;
  int m_selected = -1;
  int m_filterCheck = 0;
  int m_mode = 0;
  // The help context of the dialog in this module (none unless the module sets one).
  static unsigned s_helpContext;

  void FillTree();
  void OnShowInDrawing();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnTextFile();
  afx_msg void OnFilter();
  DECLARE_MESSAGE_MAP()

 private:
  CString showButtonText() const;
};
