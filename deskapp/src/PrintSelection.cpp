/*
 * Builds the list of printable layouts for an element type, lets the user pick one and writes its
 * pages to a PDF. PrintRegisteredLayout drives the sequence: PrintChoices gathers the entries, the
 * dialog hands one back through m_chosen, a print dialog supplies the path, and PrintEntryToPdf
 * renders. The choices hold pointers into the groups returned by htPrintGroups, so those entries
 * must stay in place while the dialog is open.
 */
#include "PrintSelection.h"

#include <afx/ui/commdlg.h>
#include <afx/ui/driver.h>
#include <calcbase/ModuleNavigation.h>
#include <calcbase/calcbase.h>
#include <corebase/PrintEngine.h>
#include <draw2d/CairoBackend.h>

#include <utility>

#include "DeskText.h"

namespace {

void RegisterDialogs(HINSTANCE h) {
  CDialogTemplate t(CDruckauswahlDlg::IDD, L"Drucken", 240, 160);
  // LBS_NOTIFY is what makes the list send the double-click notice, and without LBS_SORT the rows
  // keep the order in which they were added.
  t.ListBox(CDruckauswahlDlg::kList, CRect(4, 4, 236, 136), LBS_NOTIFY | WS_VSCROLL)
      .DefPushButton(IDOK, L"Drucken", CRect(130, 140, 180, 154))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(186, 140, 236, 154));
  AfxRegisterDialogTemplate(h, t);
}
AFX_UI_RESOURCES(RegisterDialogs);

std::vector<PrintChoice> ChoicesOfType(int elementType) {
  std::vector<PrintChoice> out;
  for (const CHtPrintGroup& g : htPrintGroups())
    for (const CHtPrintEntry& e : g.entries) {
      // A call with a null DC and false serves as a probe: a layout that answers false here is not
      // offered.
      if (e.elementType != elementType || !e.print || !e.print(nullptr, false, e.engine)) continue;
      out.push_back({&e, g.title.IsEmpty() ? e.title : g.title + L": " + e.title});
    }
  return out;
}

}  // namespace

std::vector<PrintChoice> PrintChoices(int elementType) {
  std::vector<PrintChoice> out = ChoicesOfType(elementType);
  if (out.empty() && elementType != -1) out = ChoicesOfType(-1);
  return out;
}

bool PrintEntryToPdf(const CHtPrintEntry& entry, const CString& pdf, int& pages, CString& why) {
  pages = 0;
  CPrintEngine* engine = entry.engine;
  if (!engine || !entry.print) {
    why = L"the layout has no print engine";
    return false;
  }
  CPrintDialog setup(FALSE);
  CDrawTarget target = setup.GetPrintTarget();
  target.path = pdf;
  auto backend = draw2d::CreateBackend(target, why);
  if (!backend) return false;
  CDC dc;
  dc.SetDrawBackend(backend);
  dc.m_bPrinting = TRUE;
  if (!entry.print(&dc, true, engine)) {
    dc.AbortDoc();
    why = L"the layout cannot be printed now";
    return false;
  }
  engine->SetEngineDC(&dc);
  pages = engine->WriteTempFile();
  engine->SetCurPage(0);
  for (int p = 0; p < pages; ++p) {
    // Page 0 gets no StartPage here, while each later page does; every page is closed by EndPage.
    if (p > 0) dc.StartPage();
    engine->RenderPage(p);
    dc.EndPage();
  }
  // With zero pages EndDoc is not called, and both failures end in AbortDoc with pages reset to 0.
  if (pages == 0 || !dc.EndDoc()) {
    dc.AbortDoc();
    why = pages == 0 ? (engine->GetLastError().IsEmpty() ? CString(L"no pages") : engine->GetLastError())
                     : backend->GetLastError();
    pages = 0;
    return false;
  }
  return true;
}

BEGIN_MESSAGE_MAP(CDruckauswahlDlg, CDialog)
ON_LBN_DBLCLK(CDruckauswahlDlg::kList, &CDruckauswahlDlg::OnDoubleClick)
END_MESSAGE_MAP()

CDruckauswahlDlg::CDruckauswahlDlg(CWnd* parent, std::vector<PrintChoice> choices)
    : CDialog(IDD, parent), m_choices(std::move(choices)) {}

BOOL CDruckauswahlDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(DeskText(L"Drucken"));
  m_list.SubclassDlgItem(kList, this);
  // Rows are added in m_choices order, because OnOK uses the selected row as an index into that
  // vector.
  for (const PrintChoice& c : m_choices) m_list.AddString(c.label);
  if (!m_choices.empty()) m_list.SetCurSel(0);
  return TRUE;
}

void CDruckauswahlDlg::OnOK() {
  const int at = m_list.GetCurSel();
  m_chosen = at >= 0 && at < static_cast<int>(m_choices.size()) ? m_choices[static_cast<size_t>(at)].entry : nullptr;
  CDialog::OnOK();
}

bool PrintRegisteredLayout(CWnd* parent) {
  const CProElement* current = getCurrentElement();
  std::vector<PrintChoice> choices = PrintChoices(current ? current->GetType() : -1);
  if (choices.empty()) {
    AfxMessageBox(DeskText(L"Für dieses Element ist kein Ausdruck vorhanden."), MB_OK | MB_ICONINFORMATION);
    return false;
  }
  CDruckauswahlDlg dlg(parent, std::move(choices));
  // OK without a selected row leaves m_chosen null, which ends the same way as Cancel.
  if (dlg.DoModal() != IDOK || !dlg.m_chosen) return false;
  CPrintDialog print(FALSE);
  if (print.DoModal() != IDOK) return false;
  int pages = 0;
  CString why;
  if (!PrintEntryToPdf(*dlg.m_chosen, print.GetPathName(), pages, why)) {
    AfxMessageBox(DeskText(L"Der Ausdruck konnte nicht erstellt werden: ") + print.GetPathName() + L": " + why,
                  MB_OK | MB_ICONERROR);
    return false;
  }
  return true;
}
