// The SNiP building editors.
#include "netframework/model/SnipFlowsDlg.h"

#include <algorithm>
#include <cmath>

#include <afx/ui/controls.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>

namespace {
// Upper limit for each of the eight editable consumption values of a user building.
constexpr double kMaxValue = 10000000.0;

void Info(const CString& text) { ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION); }

CString Value(double v) {
  CString text;
  text.Format(L"%.2f", v);
  return text;
}
}  // namespace

// Edits a copy of the record. The caller's record is written in OnOK alone and only for a user
// building, so Cancel leaves it as it was; the reference must outlive the dialog.
CSnipFlowsDlg::CSnipFlowsDlg(CWnd* parent, SNiP_GebaudeDaten& record)
    : CDialogExt(IDD, parent),
      m_record(record),
      m_edit(record),
      m_user(IsSnipUserBuilding(record.number)),
      m_period(record.getNutzungsdauer()) {
  CDialogTemplate t(IDD, L"Berechnungsdurchflüsse", 300, 130);
  t.LText(0, L"Gebäudename", CRect(7, 9, 70, 19)).EditText(IDC_NAME, CRect(72, 7, 293, 19));
  const wchar_t* const rows[] = {L"Gesamt", L"Warm", L"Kalt"};
  const wchar_t* const cols[] = {L"pro d", L"pro h", L"pro s", L"pro h"};
  for (int c = 0; c < 4; ++c) t.LText(0, cols[c], CRect(72 + c * 55, 40, 122 + c * 55, 50));
  t.LText(0, L"Wasserverbrauch in Liter", CRect(72, 28, 180, 38))
      .LText(0, L"Apparatverbrauch in Liter", CRect(182, 28, 290, 38));
  // The control ids run on row by row, four to a row. Row 1, column 2 has offset 6, which is
  // q0Single in the value list of DoDataExchange; a change to either order must be made in both.
  // Row 2 is computed and therefore read-only.
  for (int r = 0; r < 3; ++r) {
    t.LText(0, rows[r], CRect(7, 56 + r * 18, 70, 66 + r * 18));
    for (int c = 0; c < 4; ++c)
      t.EditText(IDC_DAY_TOT + r * 4 + c, CRect(72 + c * 55, 54 + r * 18, 122 + c * 55, 66 + r * 18),
                 r == 2 ? ES_READONLY : 0);
  }
  // The period with the module's texts, hidden.
  const SnipModuleSettings settings = GetSnipModuleSettings();
  t.LText(IDC_PERIOD_LABEL, settings.periodLabel, CRect(7, 112, 70, 122))
      .EditText(IDC_PERIOD, CRect(72, 110, 102, 122))
      .LText(IDC_PERIOD_UNIT, settings.periodUnit, CRect(104, 112, 124, 122))
      .PushButton(IDC_PERIOD_RESET, settings.resetText, CRect(126, 110, 166, 124));
  // Hidden rather than left out, since DoDataExchange still exchanges IDC_PERIOD and needs the
  // control. The styles have to be changed before SetTemplate is called.
  for (CDlgItemTemplate& item : t.items)
    if (item.nID >= IDC_PERIOD && item.nID <= IDC_PERIOD_RESET) item.style &= ~WS_VISIBLE;
  t.DefPushButton(IDOK, L"OK", CRect(180, 110, 235, 124)).PushButton(IDCANCEL, L"Abbrechen", CRect(238, 110, 293, 124));
  SetTemplate(t);
}

BOOL CSnipFlowsDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  if (!m_user) {
    // Fetched into m_edit before UpdateData below, which brings it to the screen. The caller's
    // record keeps its own name.
    GetSnipGebaeudeName(m_record.number, m_edit.name, false);
    static_cast<CEdit*>(GetDlgItem(IDC_NAME))->SetReadOnly(TRUE);
    // Relies on the ids of the total and hot rows being consecutive; the cold row is read-only
    // from the template.
    for (UINT id = IDC_DAY_TOT; id <= IDC_Q0HR_HOT; ++id) static_cast<CEdit*>(GetDlgItem(id))->SetReadOnly(TRUE);
  }
  UpdateData(FALSE);
  return TRUE;
}

void CSnipFlowsDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_NAME, m_edit.name);
  // Each check directly follows the exchange of its control, because MFC sets the focus to the
  // control exchanged last when a check fails. Buildings that are not the user's cannot be edited
  // and are not checked.
  if (m_user) DDV_MaxChars(pDX, m_edit.name, kMaxName);
  // In the order of the control ids: first the four totals, then the four values of the hot row.
  double* const values[8] = {&m_edit.quDayTot, &m_edit.quHrTot, &m_edit.q0Tot,    &m_edit.q0hrTot,
                             &m_edit.quDayHot, &m_edit.quHrHot, &m_edit.q0Single, &m_edit.q0hrSingle};
  for (int i = 0; i < 8; ++i) {
    DDX_Text(pDX, IDC_DAY_TOT + i, *values[i]);
    if (m_user) DDV_MinMaxDouble(pDX, *values[i], 0.0, kMaxValue);
  }
  DDX_Text(pDX, IDC_PERIOD, m_period);
  if (m_user) DDV_MinMaxDouble(pDX, m_period, 1.0, 24.0);
  // The cold row is filled only on the way to the screen and never read back. A daily total of 100
  // with 40 hot shows 60.00.
  if (!pDX->m_bSaveAndValidate) {
    SetDlgItemText(IDC_DAY_COLD, Value(m_edit.quDayTot - m_edit.quDayHot));
    SetDlgItemText(IDC_HOUR_COLD, Value(m_edit.quHrTot - m_edit.quHrHot));
    SetDlgItemText(IDC_Q0_COLD, Value(m_edit.q0Single));
    SetDlgItemText(IDC_Q0HR_COLD, Value(m_edit.q0hrSingle));
  }
}

void CSnipFlowsDlg::OnOK() {
  // Closes without copying m_edit, so the record of a building that is not the user's stays
  // untouched.
  if (!m_user) {
    CDialogExt::OnOK();
    return;
  }
  // A failed conversion or range check has already been reported by the exchange, and the dialog
  // stays open.
  if (!UpdateData(TRUE)) return;
  // Equal values pass: 50 hot of 50 in total is allowed, 51 is not.
  if (m_edit.quDayHot > m_edit.quDayTot || m_edit.quHrHot > m_edit.quHrTot || m_edit.q0Single > m_edit.q0Tot ||
      m_edit.q0hrSingle > m_edit.q0hrTot) {
    Info(ModuleTranslate(L"Die Verbräuche (Warm) dürfen nicht größer sein als die Gesamtverbräuche."));
    return;
  }
  m_edit.name.Trim();
  // Checked after Trim, so a name of blanks counts as empty. Number 270 is the one building that
  // may go without a name.
  if (m_edit.name.IsEmpty() && m_edit.number != 270) {
    Info(L"Es muss ein Name für den Gebäudetyp angegeben werden.");
    return;
  }
  // The record's text form writes ';' and ':' as ','; the record keeps the name as stored.
  m_edit.name.Replace(L';', L',');
  m_edit.name.Replace(L':', L',');
  // The period has been through a text field, so it is compared with a tolerance. One equal to the
  // module's operating hours is not written to the record.
  if (std::abs(m_period - GetSnipModuleSettings().operatingHours) > 1e-9) m_edit.setNutzungsdauer(m_period);
  // Copied before the base handler runs, so nothing that does to m_edit can reach the record.
  m_record = m_edit;
  CDialogExt::OnOK();
}

// ---- management

BEGIN_MESSAGE_MAP(CSnipFlowsVorlageDlg, CDialogExt)
ON_BN_CLICKED(CSnipFlowsVorlageDlg::IDC_NEW, &CSnipFlowsVorlageDlg::OnNew)
ON_BN_CLICKED(CSnipFlowsVorlageDlg::IDC_EDIT_TEMPLATE, &CSnipFlowsVorlageDlg::OnEditTemplate)
ON_BN_CLICKED(CSnipFlowsVorlageDlg::IDC_REMOVE_TEMPLATE, &CSnipFlowsVorlageDlg::OnRemoveTemplate)
ON_BN_CLICKED(CSnipFlowsVorlageDlg::IDC_COPY, &CSnipFlowsVorlageDlg::OnCopy)
ON_BN_CLICKED(CSnipFlowsVorlageDlg::IDC_EDIT_PROJECT, &CSnipFlowsVorlageDlg::OnEditProject)
ON_BN_CLICKED(CSnipFlowsVorlageDlg::IDC_REMOVE_PROJECT, &CSnipFlowsVorlageDlg::OnRemoveProject)
ON_LBN_DBLCLK(CSnipFlowsVorlageDlg::IDC_TEMPLATES, &CSnipFlowsVorlageDlg::OnEditTemplate)
ON_LBN_DBLCLK(CSnipFlowsVorlageDlg::IDC_PROJECT, &CSnipFlowsVorlageDlg::OnEditProject)
ON_LBN_SELCHANGE(CSnipFlowsVorlageDlg::IDC_TEMPLATES, &CSnipFlowsVorlageDlg::OnSelection)
ON_LBN_SELCHANGE(CSnipFlowsVorlageDlg::IDC_PROJECT, &CSnipFlowsVorlageDlg::OnSelection)
END_MESSAGE_MAP()

CSnipFlowsVorlageDlg::CSnipFlowsVorlageDlg(CWnd* parent, CSnipGebaeudeListe& templates, CSnipGebaeudeListe& project)
    : CDialogExt(IDD, parent),
      m_templatesOut(templates),
      m_projectOut(project),
      m_templates(templates.getPath()),
      m_project(project.getPath()) {
  CDialogTemplate t(IDD, L"Benutzerdefinierte Gebäudetypen verwalten", 330, 170);
  t.LText(0, L"Vorlagen (projektübergreifend):", CRect(7, 7, 140, 17))
      .ListBox(IDC_TEMPLATES, CRect(7, 19, 140, 120))
      .PushButton(IDC_NEW, L"Neu", CRect(7, 124, 50, 138))
      .PushButton(IDC_EDIT_TEMPLATE, L"Bearbeiten", CRect(52, 124, 95, 138))
      .PushButton(IDC_REMOVE_TEMPLATE, L"Entfernen", CRect(97, 124, 140, 138))
      .PushButton(IDC_COPY, L">>", CRect(145, 60, 180, 74))
      .LText(0, L"In diesem Projekt:", CRect(185, 7, 323, 17))
      .ListBox(IDC_PROJECT, CRect(185, 19, 323, 120))
      .PushButton(IDC_EDIT_PROJECT, L"Bearbeiten", CRect(185, 124, 250, 138))
      .PushButton(IDC_REMOVE_PROJECT, L"Entfernen", CRect(255, 124, 323, 138))
      .DefPushButton(IDOK, L"OK", CRect(210, 150, 265, 164))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(268, 150, 323, 164));
  SetTemplate(t);
}

BOOL CSnipFlowsVorlageDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  m_templates.loadFromFile();  // a missing or damaged file is an empty list
  // The project comes from the caller's list, the templates from their file, whatever the caller's
  // template list holds.
  m_project.copyFrom(m_projectOut);
  fill(IDC_TEMPLATES, m_templates, -1);
  fill(IDC_PROJECT, m_project, -1);
  return TRUE;
}

// Rebuilds the box in list order, because selected() is used directly as an index into the list. A
// select of -1 leaves no row selected.
void CSnipFlowsVorlageDlg::fill(UINT id, const CSnipGebaeudeListe& list, int select) {
  auto* box = static_cast<CListBox*>(GetDlgItem(id));
  box->ResetContent();
  for (int i = 0; i < list.getCount(); ++i) box->AddString(list.getAt(i).name);
  if (select >= 0 && select < list.getCount()) box->SetCurSel(select);
  // Needed here because SetCurSel sends no LBN_SELCHANGE, so OnSelection would not run.
  enableButtons();
}

int CSnipFlowsVorlageDlg::selected(UINT id) const { return static_cast<CListBox*>(GetDlgItem(id))->GetCurSel(); }

void CSnipFlowsVorlageDlg::enableButtons() {
  const bool t = selected(IDC_TEMPLATES) >= 0;
  const bool p = selected(IDC_PROJECT) >= 0;
  GetDlgItem(IDC_EDIT_TEMPLATE)->EnableWindow(t);
  GetDlgItem(IDC_REMOVE_TEMPLATE)->EnableWindow(t);
  GetDlgItem(IDC_COPY)->EnableWindow(t);
  GetDlgItem(IDC_EDIT_PROJECT)->EnableWindow(p);
  GetDlgItem(IDC_REMOVE_PROJECT)->EnableWindow(p);
}

void CSnipFlowsVorlageDlg::OnSelection() { enableButtons(); }

void CSnipFlowsVorlageDlg::OnNew() {
  SNiP_GebaudeDaten record;
  record.number = 400;  // a user building; its number is given when copied into a project
  CSnipFlowsDlg dlg(this, record);
  if (dlg.DoModal() != IDOK) return;
  const int sel = selected(IDC_TEMPLATES);
  int at = m_templates.getCount();
  // Inserts before the selected template, but appends when none or the last one is selected. Of
  // three templates, a selection of 1 gives position 1, a selection of 2 gives position 3.
  if (sel >= 0 && sel < m_templates.getCount() - 1) at = sel;
  m_templates.insertAt(at, record);
  fill(IDC_TEMPLATES, m_templates, at);
}

void CSnipFlowsVorlageDlg::OnEditTemplate() {
  const int sel = selected(IDC_TEMPLATES);
  // A double click on the list gets here too, so the disabled button alone does not rule out an
  // empty selection.
  if (sel < 0) return;
  SNiP_GebaudeDaten record = m_templates.getAt(sel);
  CSnipFlowsDlg dlg(this, record);
  if (dlg.DoModal() != IDOK) return;
  m_templates.getAt(sel) = record;
  fill(IDC_TEMPLATES, m_templates, sel);
}

void CSnipFlowsVorlageDlg::OnRemoveTemplate() {
  const int sel = selected(IDC_TEMPLATES);
  if (sel < 0) return;
  m_templates.removeAt(sel);
  // The row that moves up is selected next. Removing index 2 of 3 selects 1; removing the only one
  // gives -1, which selects nothing and disables the buttons.
  fill(IDC_TEMPLATES, m_templates, std::min(sel, m_templates.getCount() - 1));
}

void CSnipFlowsVorlageDlg::OnCopy() {
  const int sel = selected(IDC_TEMPLATES);
  if (sel < 0) return;
  if (m_project.getCount() >= kMaxProject) {
    Info(ModuleTranslate(L"Mehr Gebäude sind in diesem Projekt nicht möglich!"));
    return;
  }
  // A copy gets the number, so the template keeps its own and can be copied into the project
  // again.
  SNiP_GebaudeDaten copy = m_templates.getAt(sel);
  // The number must be given before add, as it is chosen by the project list the record is about
  // to join.
  if (!m_project.assignFreeNumber(copy)) {
    Info(L"INTERNAL ERROR");
    return;
  }
  m_project.add(copy);
  fill(IDC_PROJECT, m_project, m_project.getCount() - 1);
}

void CSnipFlowsVorlageDlg::OnEditProject() {
  const int sel = selected(IDC_PROJECT);
  if (sel < 0) return;
  SNiP_GebaudeDaten record = m_project.getAt(sel);
  CSnipFlowsDlg dlg(this, record);
  if (dlg.DoModal() != IDOK) return;
  m_project.getAt(sel) = record;
  fill(IDC_PROJECT, m_project, sel);
}

void CSnipFlowsVorlageDlg::OnRemoveProject() {
  const int sel = selected(IDC_PROJECT);
  if (sel < 0) return;
  m_project.removeAt(sel);
  fill(IDC_PROJECT, m_project, std::min(sel, m_project.getCount() - 1));
}

// The templates go to their file at once. The project only goes back to the caller's list, which
// RunSnipBuildingsDialog then turns into the stored text.
void CSnipFlowsVorlageDlg::OnOK() {
  m_templatesOut.copyFrom(m_templates);
  m_templatesOut.saveToFile();
  m_projectOut.copyFrom(m_project);
  CDialogExt::OnOK();
}

INT_PTR RunSnipBuildingsDialog(CWnd* parent) {
  CString* stored = GetSnipModuleSettings().userBuildings;
  // A module without a place for user buildings gets no dialog, and the caller sees the same
  // result as after Cancel.
  if (!stored) return IDCANCEL;
  CSnipGebaeudeListe templates;
  CSnipGebaeudeListe project;
  project.readFromString(*stored);
  CSnipFlowsVorlageDlg dlg(parent, templates, project);
  const INT_PTR result = dlg.DoModal();
  // Written after OK only, so after Cancel the stored text stays exactly as it was and is not even
  // reformatted.
  if (result == IDOK) *stored = project.writeToString();
  return result;
}
