// The report list: the drawing's report dictionary in a list view.
#include "ReportListWnd.h"

#include <algorithm>

#include "DeskText.h"
#include "base3d/objects/VxReportDict.h"

namespace {
// Show creates the list with this ID and OnNotify compares idFrom with it, so both have to use the
// same constant.
constexpr UINT kListId = 100;
}  // namespace

// Copies each report into a plain record, so the result can be used after the dictionary is
// closed. Without a dictionary the result is empty.
std::vector<DrawingReport> ReadDrawingReports(AcDbDatabase* db) {
  std::vector<DrawingReport> out;
  VxReportDict* dict = VxReportDict::getInstance(db, AcDb::kForRead);
  if (!dict) return out;
  for (const VxReportKey& key : dict->getKeys())
    for (const VxReport& r : dict->getReports(key)) {
      DrawingReport d;
      d.module = key.title;
      d.kind = r.kind;
      d.title = r.title;
      d.text = r.text;
      // Null ids are skipped, so handles can be shorter than ids or empty; Show then prints "-" as
      // the element.
      for (const AcDbObjectId& id : r.ids)
        if (!id.isNull()) d.handles.push_back(CString(id.handle().ascii().c_str()));
      d.hasPosition = r.hasPosition();
      d.position = r.position;
      out.push_back(d);
    }
  dict->close();
  return out;
}

CString ReportKindText(int kind) {
  return DeskText(kind == kVxReportError ? L"Fehler" : kind == kVxReportWarning ? L"Warnung" : L"Hinweis");
}

BEGIN_MESSAGE_MAP(CReportListWnd, CWnd)
ON_WM_SIZE()
ON_WM_CLOSE()
END_MESSAGE_MAP()

BOOL CReportListWnd::Show(const std::vector<DrawingReport>& reports, CWnd* owner, const CRect& rect,
                          std::function<void(const DrawingReport&)> show) {
  // Row i of the list stands for m_reports[i]. OnNotify relies on this when it turns a row back
  // into a report.
  m_reports = reports;
  m_show = std::move(show);
  // Window, list and columns are made on the first call; rect and owner have no effect on later
  // ones.
  if (!m_hWnd) {
    if (!CreateEx(0, nullptr, DeskText(L"Meldungen"), WS_OVERLAPPEDWINDOW, rect, owner, 0)) return FALSE;
    CRect client;
    GetClientRect(&client);
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, client, this,
                       kListId))
      return FALSE;
    m_list.InsertColumn(0, DeskText(L"Art"), LVCFMT_LEFT, 80);
    m_list.InsertColumn(1, DeskText(L"Modul"), LVCFMT_LEFT, 150);
    m_list.InsertColumn(2, DeskText(L"Meldung"), LVCFMT_LEFT, 420);
    m_list.InsertColumn(3, DeskText(L"Element"), LVCFMT_LEFT, 80);
  }
  m_list.DeleteAllItems();
  for (size_t i = 0; i < m_reports.size(); ++i) {
    const DrawingReport& r = m_reports[i];
    CString text = r.title;
    // Title "A" and text "B" give "A: B"; with an empty title the row shows just "B".
    if (!r.text.IsEmpty()) text += (text.IsEmpty() ? L"" : L": ") + r.text;
    text.Replace(L"\n", L" ");
    const int row = m_list.InsertItem(int(i), ReportKindText(r.kind));
    m_list.SetItemText(row, 1, r.module);
    m_list.SetItemText(row, 2, text);
    m_list.SetItemText(row, 3, r.handles.empty() ? CString(L"-") : r.handles.front());
  }
  ShowWindow(SW_SHOW);
  return TRUE;
}

void CReportListWnd::OnSize(UINT, int cx, int cy) {
  // WM_SIZE already arrives while CreateEx runs, before the list exists.
  if (m_list.GetSafeHwnd()) m_list.MoveWindow(0, 0, std::max(1, cx), std::max(1, cy));
}

// Hiding instead of destroying keeps the list and its columns for the next Show.
void CReportListWnd::OnClose() { ShowWindow(SW_HIDE); }

BOOL CReportListWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr && hdr->idFrom == kListId && hdr->code == NM_DBLCLK) {
    const int row = reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem;
    // A double click beside the rows reports row -1, which is ignored here.
    if (row >= 0 && size_t(row) < m_reports.size() && m_show) {
      // A copy: showing may replace the list.
      const DrawingReport report = m_reports[size_t(row)];
      m_show(report);
    }
    *pResult = 0;
    return TRUE;
  }
  return CWnd::OnNotify(wParam, lParam, pResult);
}
