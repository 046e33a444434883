// The report list of the drawing window: the errors and warnings that the
// network modules filed in the drawing's report dictionary, each with the
// element it concerns; a double click on one shows that element.
#pragma once

#include <afx/ui/controls.h>
#include <afxwin.h>

#include <functional>
#include <vector>

#include "arx/db.h"

struct DrawingReport {
  CString module;  // the module's title the reports are filed under
  int kind = 0;    // 0 error, 1 warning, else a hint
  CString title, text;
  std::vector<CString> handles;  // the elements concerned
  bool hasPosition = false;
  AcGePoint3d position;
};

// Every report of the drawing, in the order the keys and reports are filed.
std::vector<DrawingReport> ReadDrawingReports(AcDbDatabase* db);
// The kind's word in the list ("Fehler", "Warnung", "Hinweis").
CString ReportKindText(int kind);

class CReportListWnd : public CWnd {
 public:
  // Shows the reports (a second call replaces them); `show` gets the
  // report of a row double-clicked.
  BOOL Show(const std::vector<DrawingReport>& reports, CWnd* owner, const CRect& rect,
            std::function<void(const DrawingReport&)> show);
  CListCtrl& List() { return m_list; }
  const std::vector<DrawingReport>& Reports() const { return m_reports; }

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnClose();
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void PostNcDestroy() override {}
  DECLARE_MESSAGE_MAP()

 private:
  CListCtrl m_list;
  std::vector<DrawingReport> m_reports;
  std::function<void(const DrawingReport&)> m_show;
};
