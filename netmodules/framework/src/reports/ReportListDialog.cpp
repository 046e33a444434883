// The report list shown in the report dialog: the host without an editor
// shows none; otherwise the dialog's answer is turned into the list's answer.
#include <afxwin.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "netframework/DrawingInteractionGuard.h"
#include "netframework/NetModule.h"
#include "netframework/TextHelpers.h"
#include "netframework/vxReportUtil.h"

int vxReportUtil::editReports(int mode, CWnd* window, const CString& subtitle, vxNetAnlage* installation,
                              ReportLocation* location) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad || cad->getHostKind() == HostKind::Editorless) return 2;

  CDrawingInteractionGuard interaction(window);
  CModuleResourceScope resources;
  sortReports();
  CString caption = TranslateModuleText(L"Reportliste bearbeiten");
  if (!subtitle.IsEmpty()) caption += L" - " + subtitle;
  INT_PTR selected = -1;
  const int answer = RunReportDialog(*this, mode, installation, caption, cad->getMainWindow(), selected);
  if (answer == IDOK) {
    if (location) {
      *location = ReportLocation();
      getReportLocation(selected, *location);
    }
    return 5001;
  }
  return answer == 5000 ? 5000 : 2;
}
