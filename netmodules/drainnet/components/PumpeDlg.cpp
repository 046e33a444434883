// The pump's property dialog.
#include <cmath>
#include <cwchar>

#include <PipeTab/DimTab.h>
#include <afx/ui/dialog.h>
#include <corebase/StringFormat.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>

#include "drainnet/CB1Dialog.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/InlineParts.h"
#include "drainnet/Pumpe.h"

namespace {

// Matches the three decimals shown in the edit fields, so a stored value can be compared with what
// the user sees.
double PumpDlgRound3(double v) { return std::round(v * 1000.0) / 1000.0; }

}  // namespace

// Head and flow are taken when the field loses the focus, not at each keystroke, so half-typed
// numbers are never evaluated. The size boxes react once a choice is confirmed.
BEGIN_MESSAGE_MAP(CPumpeDlg, CDialogExt)
ON_EN_KILLFOCUS(CPumpeDlg::IDC_HEAD, &CPumpeDlg::onHeadLeft)
ON_EN_KILLFOCUS(CPumpeDlg::IDC_FLOW, &CPumpeDlg::onFlowLeft)
ON_BN_CLICKED(CPumpeDlg::IDC_HEAD_TAKE, &CPumpeDlg::onTakeHead)
ON_BN_CLICKED(CPumpeDlg::IDC_FLOW_TAKE, &CPumpeDlg::onTakeFlow)
ON_CBN_SELENDOK(CPumpeDlg::IDC_PRESSURE, &CPumpeDlg::onPressure)
ON_CBN_SELENDOK(CPumpeDlg::IDC_VENT, &CPumpeDlg::onVent)
ON_BN_CLICKED(CPumpeDlg::IDC_RENAME, &CPumpeDlg::onRename)
END_MESSAGE_MAP()

CPumpeDlg::CPumpeDlg(Pumpe* pump, CWnd* parent) : CDialogExt(IDD, parent), m_pump(pump) {
  // Builds the dialog in code instead of loading a resource. The order of the calls is also the
  // tab order. The combo boxes' rectangles are 64 units high because they include the opened list,
  // so they may overlap the rows below.
  CDialogTemplate t(IDD, L"Technische Daten", 250, 232);
  t.LText(IDC_NAME_LABEL, L"Bezeichnung", CRect(7, 9, 62, 17))
      .EditText(IDC_NAME, CRect(66, 7, 222, 19), ES_AUTOHSCROLL)
      .PushButton(IDC_RENAME, L"", CRect(226, 6, 243, 20))
      .GroupBox(IDC_STATIC, L"Ermittelte Höhenverluste", CRect(7, 26, 243, 84))
      .LText(IDC_STATIC, L"Hgeo", CRect(14, 38, 60, 46))
      .RText(IDC_HGEO, L"", CRect(64, 38, 120, 46))
      .LText(IDC_STATIC, L"m", CRect(124, 38, 140, 46))
      .LText(IDC_STATIC, L"Hr", CRect(14, 49, 60, 57))
      .RText(IDC_HR, L"", CRect(64, 49, 120, 57))
      .LText(IDC_STATIC, L"m", CRect(124, 49, 140, 57))
      .LText(IDC_STATIC, L"Ha", CRect(14, 60, 60, 68))
      .RText(IDC_HA, L"", CRect(64, 60, 120, 68))
      .LText(IDC_STATIC, L"m", CRect(124, 60, 140, 68))
      .LText(IDC_STATIC, L"Htot", CRect(14, 71, 60, 79))
      .RText(IDC_HTOT, L"", CRect(64, 71, 120, 79))
      .LText(IDC_STATIC, L"m", CRect(124, 71, 140, 79))
      .GroupBox(IDC_STATIC, L"Einstellungen", CRect(7, 88, 243, 150))
      .LText(IDC_HEAD_LABEL, L"Pumpenförderhöhe", CRect(14, 101, 104, 109))
      .EditText(IDC_HEAD, CRect(108, 99, 164, 111))
      .LText(IDC_STATIC, L"m", CRect(168, 101, 184, 109))
      .PushButton(IDC_HEAD_TAKE, L"", CRect(188, 98, 205, 112))
      .LText(IDC_STATIC, L"Durchfluss", CRect(14, 117, 104, 125))
      .EditText(IDC_FLOW, CRect(108, 115, 164, 127))
      .LText(IDC_STATIC, L"l/s", CRect(168, 117, 184, 125))
      .PushButton(IDC_FLOW_TAKE, L"", CRect(188, 114, 205, 128))
      .LText(IDC_STATIC, L"Gleichzeitigkeit", CRect(14, 133, 104, 141))
      .EditText(IDC_SIMULTANEITY, CRect(108, 131, 164, 143))
      .LText(IDC_STATIC, L"%", CRect(168, 133, 184, 141))
      .GroupBox(IDC_STATIC, L"Vorgabedimension", CRect(7, 154, 243, 204))
      .LText(IDC_PRESSURE_LABEL, L"Druckleitung", CRect(14, 168, 104, 176))
      .ComboBox(IDC_PRESSURE, CRect(108, 166, 204, 230))
      .LText(IDC_VENT_LABEL, L"Lüftung", CRect(14, 186, 104, 194))
      .ComboBox(IDC_VENT, CRect(108, 184, 204, 248))
      .DefPushButton(IDOK, L"OK", CRect(138, 212, 188, 226))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(193, 212, 243, 226));
  SetTemplate(t);
}

// Fills a size box and selects the entry whose item data equals the wanted size. The item data
// carries the value that onPressure() and onVent() read back, with 0 for "frei". In a list of
// frei, 80 and 100 a wanted 100 selects index 2; a size that is not found selects index 0, and an
// empty box gets no selection.
void CPumpeDlg::fillSizes(UINT id, bool withFree, int selected) {
  auto* box = static_cast<CComboBox*>(GetDlgItem(id));
  if (!box) return;
  box->ResetContent();
  if (withFree) box->SetItemData(box->AddString(AwTr(L"frei")), 0);
  if (DimTabBufferClass* tables = GetAwPipeTables()) tables->GetDimensionenDlg(box, 0);
  int chosen = 0;
  for (int i = 0; i < box->GetCount(); ++i)
    if (static_cast<int>(box->GetItemData(i)) == selected) chosen = i;
  box->SetCurSel(box->GetCount() > 0 ? chosen : -1);
}

BOOL CPumpeDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, 0, GetModuleTranslationModule());
  // The base class has to run before the controls are filled, as they are first reached through
  // it. Its data exchange writes nothing into the fields, because DoDataExchange() skips that
  // direction; show() does it at the end.
  CDialogExt::OnInitDialog();
  SetWindowText(AwTr(L"Technische Daten"));
  // The dialog keeps both fonts as members because a control does not take over the font set on
  // it; they must live as long as the fields use them.
  m_normal = WeightedDialogFont(*this, FW_NORMAL);
  m_bold = WeightedDialogFont(*this, FW_BOLD);
  // These four heads are results of the last calculation and are shown for information. They are
  // read once on opening, and a missing pump shows zeros.
  const double heads[4] = {m_pump ? m_pump->getHgeo() : 0.0, m_pump ? m_pump->getHr() : 0.0,
                           m_pump ? m_pump->getHa() : 0.0, m_pump ? m_pump->getHtot() : 0.0};
  const UINT ids[4] = {IDC_HGEO, IDC_HR, IDC_HA, IDC_HTOT};
  for (int i = 0; i < 4; ++i) SetDlgItemText(ids[i], FormatText(L"1!%.2f", heads[i]));
  fillSizes(IDC_PRESSURE, true, m_pressureDn);
  fillSizes(IDC_VENT, false, m_ventDn);
  // Without a third connection there is no ventilation to preset.
  const bool vent = m_pump && m_pump->getAnschlussCount() >= 3;
  AwShowControl(*this, IDC_VENT, vent);
  AwShowControl(*this, IDC_VENT_LABEL, vent);
  show();
  return TRUE;
}

// Writes the dialog's values into the fields. Bold marks a head or flow given by the user, normal
// weight one that follows the calculation, so this has to run after each change of value or mode.
void CPumpeDlg::show() {
  SetDlgItemText(IDC_NAME, m_name);
  SetDlgItemText(IDC_HEAD, FormatText(L"1!%.3f", PumpDlgRound3(m_head)));
  SetDlgItemText(IDC_FLOW, FormatText(L"1!%.3f", PumpDlgRound3(m_flow)));
  SetDlgItemInt(IDC_SIMULTANEITY, static_cast<UINT>(m_simultaneity), FALSE);
  if (CWnd* w = GetDlgItem(IDC_HEAD)) w->SetFont(m_headMode == 1 ? m_normal.get() : m_bold.get());
  if (CWnd* w = GetDlgItem(IDC_FLOW)) w->SetFont(m_flowMode == 1 ? m_normal.get() : m_bold.get());
}

// Accepts a comma as decimal separator, so "2,50" gives 2.5. Text after the number is ignored; an
// empty field, plain text or a number that is not finite gives 0.
double CPumpeDlg::editValue(UINT id) const {
  CString text;
  GetDlgItemText(id, text);
  text.Replace(L',', L'.');
  wchar_t* end = nullptr;
  const double value = std::wcstod(text.GetString(), &end);
  return end != text.GetString() && std::isfinite(value) ? value : 0.0;
}

void CPumpeDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  // Only the way from the fields to the members is handled here. Head and flow are left out
  // because takeEdits() has to decide whether they were changed.
  if (!pDX->m_bSaveAndValidate) return;
  DDX_Text(pDX, IDC_NAME, m_name);
  // The share goes through a local, so an entry outside 0 to 100 stops the exchange before
  // m_simultaneity is overwritten.
  int share = m_simultaneity;
  DDX_Text(pDX, IDC_SIMULTANEITY, share);
  DDV_MinMaxInt(pDX, share, 0, 100);
  m_simultaneity = share;
}

void CPumpeDlg::takeEdits() {
  // A value that differs after rounding to 3 decimals is given by the user.
  const double head = editValue(IDC_HEAD), flow = editValue(IDC_FLOW);
  // The field shows fewer digits than the member holds. A calculated head of 5.81964 appears as
  // 5.820; reading that back unchanged rounds to the same value, so the full number and mode 1
  // stay. Without rounding, merely leaving the field would turn it into a given head.
  if (PumpDlgRound3(head) != PumpDlgRound3(m_head)) {
    m_head = head;
    m_headMode = 0;
  }
  if (PumpDlgRound3(flow) != PumpDlgRound3(m_flow)) {
    m_flow = flow;
    m_flowMode = 0;
  }
}

void CPumpeDlg::onHeadLeft() {
  takeEdits();
  show();
}

void CPumpeDlg::onFlowLeft() {
  takeEdits();
  show();
}

// Goes back to the calculated total head. The field is rewritten at once by show(); otherwise
// takeEdits() would find the old text different and switch back to a given head.
void CPumpeDlg::onTakeHead() {
  m_headMode = 1;
  if (m_pump) m_head = m_pump->getHtot();
  show();
}

// Does the same for the flow, with the flow found by the pump's last calculation.
void CPumpeDlg::onTakeFlow() {
  m_flowMode = 1;
  if (m_pump) m_flow = m_pump->getDeterminedFlow();
  show();
}

void CPumpeDlg::onPressure() {
  auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_PRESSURE));
  // A negative index means that nothing is selected, in which case the size held so far stays.
  if (box && box->GetCurSel() >= 0) m_pressureDn = static_cast<int>(box->GetItemData(box->GetCurSel()));
}

void CPumpeDlg::onVent() {
  auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_VENT));
  if (box && box->GetCurSel() >= 0) m_ventDn = static_cast<int>(box->GetItemData(box->GetCurSel()));
}

void CPumpeDlg::onRename() {
  if (!m_pump) return;
  m_pump->setName(CString());
  m_name = m_pump->getDisplayName();
  SetDlgItemText(IDC_NAME, m_name);
}

void CPumpeDlg::OnOK() {
  // An edit left by pressing OK counts as left.
  takeEdits();
  // When the check of the simultaneity fails, the dialog stays open and nothing is handed back to
  // the pump.
  if (!UpdateData(TRUE)) return;
  onPressure();
  onVent();
  EndDialog(IDOK);
}

// The dialog works on copies of the pump's values, which are written back only after OK.
// Recalculating is left to the caller.
INT_PTR Pumpe::showPropertiesDialog(CWnd* parent) {
  AwTakeDialogParent(parent);
  CPumpeDlg dialog(this, parent);
  dialog.m_name = getDisplayName();
  dialog.m_head = m_head;
  dialog.m_headMode = m_headMode;
  dialog.m_flow = getFlow();
  dialog.m_flowMode = m_flowMode;
  dialog.m_simultaneity = m_simultaneity;
  dialog.m_minDn = m_minDn;
  // The unset mark -1 becomes 0, because that is the item data of the entry "frei".
  dialog.m_pressureDn = m_pressureDn > 0 ? m_pressureDn : 0;
  dialog.m_ventDn = m_ventDn > 0 ? m_ventDn : 0;
  const INT_PTR result = dialog.DoModal();
  if (result != IDOK) return result;
  // An unchanged display name is not stored, so a name that was merely displayed does not become
  // one set by the user.
  if (dialog.m_name != getDisplayName()) setName(dialog.m_name);
  m_headMode = dialog.m_headMode;
  // In mode 1 the head comes from the pump's total and not from the dialog.
  m_head = m_headMode == 1 ? m_htot : dialog.m_head;
  m_flowMode = dialog.m_flowMode;
  // In mode 1 the dialog's flow is the determined one, so it must not overwrite a flow given
  // earlier.
  if (m_flowMode == 0) m_givenFlow = dialog.m_flow;
  m_simultaneity = static_cast<int16_t>(dialog.m_simultaneity);
  // "frei" is stored as 0, which prepareCalculation() and the labels treat like -1, as no preset.
  m_pressureDn = static_cast<int16_t>(dialog.m_pressureDn);
  m_ventDn = static_cast<int16_t>(dialog.m_ventDn);
  return result;
}
