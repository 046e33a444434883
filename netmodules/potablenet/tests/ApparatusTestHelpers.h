// Helpers of the component tests in the real host: a line element to hang records on, the reports
// of the current network by title, and what a scripted dialog shows.
#pragma once

#include <vector>

#include "HostBridge/HostBridgeInterface.h"
#include "afx/ui/gdi.h"
#include "afx/ui/wnd.h"
#include "arx/arx.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/vxNetBauteil.h"

namespace apparatus_test {

// A line in model space of the working drawing; its handle.
inline CString AppendLine() {
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return CString();
  AcDbObjectId id;
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
  ms->appendAcDbEntity(id, line);
  line->close();
  ms->close();
  return CString(id.handle().ascii().c_str());
}

// The reports of the current network with the title (after the element's word, when there is one).
inline std::vector<const vxReportUtilReport*> Reports(const wchar_t* title) {
  std::vector<const vxReportUtilReport*> found;
  const CString suffix = CString(L": ") + title;
  if (vxReportUtil* reports = GetCurrentNetReports())
    for (INT_PTR i = 0; i < reports->GetSize(); ++i) {
      const CString& t = reports->GetAt(i)->title;
      if (t == title || (t.GetLength() > suffix.GetLength() && t.Right(suffix.GetLength()) == suffix))
        found.push_back(reports->GetAt(i));
    }
  return found;
}

inline void ClearReports() {
  if (vxReportUtil* reports = GetCurrentNetReports()) {
    for (INT_PTR i = 0; i < reports->GetSize(); ++i) delete reports->GetAt(i);
    reports->RemoveAll();
  }
}

// A control's EN_KILLFOCUS as the edit sends it.
inline void KillFocus(CWnd& dlg, int id) {
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS),
                  reinterpret_cast<LPARAM>(dlg.GetDlgItem(id)->GetSafeHwnd()));
}

inline CString ShownText(CWnd& dlg, int id) {
  CString text;
  dlg.GetDlgItemText(id, text);
  return text;
}

inline bool Enabled(CWnd& dlg, int id) { return dlg.GetDlgItem(id) && dlg.GetDlgItem(id)->IsWindowEnabled(); }

// The control's font has the bold weight.
inline bool Bold(CWnd& dlg, int id) {
  CWnd* w = dlg.GetDlgItem(id);
  CFont* font = w ? w->GetFont() : nullptr;
  LOGFONT lf{};
  return font && font->GetLogFont(&lf) && lf.lfWeight == FW_BOLD;
}

}  // namespace apparatus_test
