// The report dialog as the report list runs it: CReportDlg with the list, the
// mode, the installation filter and the caption. Kept apart from editReports
// so that a test may stand in for the dialog.
#include "netframework/ReportDlg.h"
#include "netframework/vxReportUtil.h"

int RunReportDialog(vxReportUtil& reports, int mode, vxNetAnlage* installation, const CString& caption, CWnd* parent,
                    INT_PTR& selected) {
  CReportDlg dlg(parent);
  dlg.m_reports = &reports;
  dlg.m_mode = mode;
  dlg.m_installation = installation;
  dlg.m_caption = caption;
  const int answer = static_cast<int>(dlg.DoModal());
  selected = dlg.m_selected;
  return answer;
}
