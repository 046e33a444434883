// The property dialogs of the drainage fittings.
#include "drainnet/FittingDialogs.h"

#include <cmath>
#include <cwchar>

#include <netframework/ModuleFunctions.h>
#include <netframework/TextHelpers.h>

#include "drainnet/AWFormteil.h"
#include "drainnet/CB1Dialog.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// The section of the fitting carries siphonic flow; a fitting without section counts as either.
bool NoSection(const vxNetBauteil& c) { return c.getTeilstrecke() == nullptr; }
// False without a section as well, so callers that treat that case differently must test for it
// separately.
bool Siphonic(const vxNetBauteil& c) {
  const vxNetTeilstrecke* section = c.getTeilstrecke();
  return section && (section->getMedium() & AW_MED_DRUCKENTWAESSERUNG) != 0;
}

// A zeta value that the "Reset" button gives back to its determined value.
void ResetZeta(CZetaWert& zeta) {
  // The negative entry stands for "nothing entered". With the source no longer kMaterial,
  // showZeta() also leaves the field editable.
  zeta.entered = -1.0;
  zeta.source = CZetaWert::kEntered;
}

}  // namespace

// ---- CZetaEditDialog

void CZetaEditDialog::makeFonts() {
  // Called from OnInitDialog before the first showZeta(), which hands these fonts to the edits.
  // They are members because a control does not own the font it is given.
  m_normal = WeightedDialogFont(*this, FW_NORMAL);
  m_bold = WeightedDialogFont(*this, FW_BOLD);
}

// A zeta that comes from the material is locked against typing; bold marks one that was entered.
// The text is always written from getZeta(), so a rejected input is replaced by the value in
// force.
void CZetaEditDialog::showZeta(UINT id, const CZetaWert& zeta) {
  CString text;
  text.Format(L"%.2f", zeta.getZeta());
  SetDlgItemText(id, text);
  SendDlgItemMessage(static_cast<int>(id), EM_SETREADONLY, zeta.source == CZetaWert::kMaterial ? TRUE : FALSE);
  if (CWnd* w = GetDlgItem(id)) w->SetFont(zeta.isEingegeben() ? m_bold.get() : m_normal.get());
}

// Turns the comma into a point, so "0,35" reads as 0.35. Only a leading number is needed; text
// after it is ignored.
void CZetaEditDialog::readZeta(UINT id, CZetaWert& zeta) const {
  CString text;
  GetDlgItemText(id, text);
  text.Replace(L',', L'.');
  wchar_t* end = nullptr;
  const double value = std::wcstod(text.GetString(), &end);
  // wcstod leaves end at the start when there is no number at all, as with an empty field. Then,
  // and for infinity or NaN, zeta keeps its previous state.
  if (end == text.GetString() || !std::isfinite(value)) return;
  if (std::fabs(value - zeta.getZeta()) > 0.001) zeta.setEingegeben(value);
}

// ---- CAbzweigDlg

BEGIN_MESSAGE_MAP(CAbzweigDlg, CDialogExt)
ON_BN_CLICKED(CAbzweigDlg::IDC_INNER, &CAbzweigDlg::onRefresh)
ON_EN_KILLFOCUS(CAbzweigDlg::IDC_PASSAGE, &CAbzweigDlg::onRefresh)
ON_EN_KILLFOCUS(CAbzweigDlg::IDC_BRANCH, &CAbzweigDlg::onRefresh)
ON_EN_KILLFOCUS(CAbzweigDlg::IDC_NAME, &CAbzweigDlg::onRefresh)
ON_BN_CLICKED(CAbzweigDlg::IDC_RESET, &CAbzweigDlg::onReset)
END_MESSAGE_MAP()

CAbzweigDlg::CAbzweigDlg(Abzweig* branch, CWnd* parent) : CZetaEditDialog(IDD, parent), m_fitting(branch) {
  CDialogTemplate t(IDD, L"Abzweig", 220, 122);
  // Name and rename button are locked in this dialog; the name is only displayed. CRect gives
  // left, top, right and bottom in dialog units.
  t.LText(IDC_STATIC, L"Bezeichnung", CRect(7, 9, 62, 17))
      .EditText(IDC_NAME, CRect(66, 7, 192, 19), ES_READONLY)
      .PushButton(IDC_RENAME, L"", CRect(196, 6, 213, 20), WS_DISABLED)
      .AutoCheckBox(IDC_INNER, L"Abzweig hat Innenradius", CRect(7, 26, 213, 36))
      .GroupBox(IDC_GROUP, L"Zeta-Werte", CRect(7, 40, 213, 96))
      .LText(IDC_PASSAGE_LABEL, L"Durchgang", CRect(14, 55, 96, 63))
      .EditText(IDC_PASSAGE, CRect(100, 53, 156, 65))
      .LText(IDC_BRANCH_LABEL, L"Abzweig", CRect(14, 73, 96, 81))
      .EditText(IDC_BRANCH, CRect(100, 71, 156, 83))
      .PushButton(IDC_RESET, L"Reset", CRect(163, 62, 206, 76))
      .DefPushButton(IDOK, L"OK", CRect(108, 102, 158, 116))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(163, 102, 213, 116));
  SetTemplate(t);
}

BOOL CAbzweigDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  SetWindowText(TranslateModuleText(L"Technische Daten"));
  makeFonts();
  if (CWnd* rename = GetDlgItem(IDC_RENAME)) rename->EnableWindow(FALSE);
  SetDlgItemText(IDC_NAME, m_name);
  // The section decides what can be edited: siphonic flow shows the zeta values, other flow the
  // inner radius, and a fitting without section, or no fitting at all, shows both. The two flags
  // are never true together.
  const bool none = !m_fitting || NoSection(*m_fitting);
  const bool siphonic = m_fitting && Siphonic(*m_fitting);
  const UINT zetaControls[] = {IDC_PASSAGE, IDC_BRANCH, IDC_RESET, IDC_PASSAGE_LABEL, IDC_BRANCH_LABEL, IDC_GROUP};
  // Labels and group box are switched together with the edits, so that no empty frame remains.
  for (UINT id : zetaControls) AwShowControl(*this, id, none || siphonic);
  AwShowControl(*this, IDC_INNER, none || !siphonic);
  fill();
  return TRUE;
}

// Writes the members to the controls and is the counterpart of read(). Reset is enabled only while
// at least one of the two zetas is an entered one.
void CAbzweigDlg::fill() {
  CheckDlgButton(IDC_INNER, m_innerRadius ? BST_CHECKED : BST_UNCHECKED);
  showZeta(IDC_PASSAGE, m_passageZeta);
  showZeta(IDC_BRANCH, m_branchZeta);
  if (CWnd* reset = GetDlgItem(IDC_RESET))
    reset->EnableWindow(m_passageZeta.isEingegeben() || m_branchZeta.isEingegeben());
}

// Hidden controls are read too. They still hold what fill() put there, so the members behind them
// stay defined whichever part is visible.
void CAbzweigDlg::read() {
  m_innerRadius = IsDlgButtonChecked(IDC_INNER) == BST_CHECKED ? 1 : 0;
  readZeta(IDC_PASSAGE, m_passageZeta);
  readZeta(IDC_BRANCH, m_branchZeta);
}

// Leaving a field or clicking the box runs one full round: controls to members, then members to
// controls. That updates the bold font and the Reset button right after an input.
void CAbzweigDlg::onRefresh() {
  read();
  fill();
}

void CAbzweigDlg::onReset() {
  // Reading first keeps the current state of the check box, which fill() would otherwise overwrite
  // with the older member value.
  read();
  ResetZeta(m_passageZeta);
  ResetZeta(m_branchZeta);
  fill();
}

void CAbzweigDlg::OnOK() {
  // An edit confirmed with the Enter key may not have lost the focus yet, so the fields are read
  // once more here.
  read();
  GetDlgItemText(IDC_NAME, m_name);
  CDialogExt::OnOK();
}

INT_PTR Abzweig::showPropertiesDialog(CWnd* parent) {
  AwTakeDialogParent(parent);
  CAbzweigDlg dialog(this, parent);
  // The dialog works on copies; the fitting is changed only after IDOK, and Cancel leaves it as it
  // was.
  dialog.m_name = getDisplayName();
  dialog.m_innerRadius = m_innerRadius;
  dialog.m_branchZeta = m_branchZeta;
  dialog.m_passageZeta = m_passageZeta;
  const INT_PTR result = dialog.DoModal();
  if (result == IDOK) {
    // The display name is stored only if it differs, so that confirming an untouched dialog does
    // not turn it into an assigned name.
    if (dialog.m_name != getDisplayName()) setName(dialog.m_name);
    m_innerRadius = static_cast<int16_t>(dialog.m_innerRadius);
    m_branchZeta = dialog.m_branchZeta;
    m_passageZeta = dialog.m_passageZeta;
  }
  return result;
}

// ---- CZetaDlg

BEGIN_MESSAGE_MAP(CZetaDlg, CDialogExt)
ON_EN_KILLFOCUS(CZetaDlg::IDC_ZETA, &CZetaDlg::onRefresh)
ON_EN_KILLFOCUS(CZetaDlg::IDC_NAME, &CZetaDlg::onRefresh)
ON_BN_CLICKED(CZetaDlg::IDC_RESET, &CZetaDlg::onReset)
END_MESSAGE_MAP()

CZetaDlg::CZetaDlg(Bogen* elbow, CWnd* parent) : CZetaEditDialog(IDD, parent), m_fitting(elbow) {
  CDialogTemplate t(IDD, L"", 220, 78);
  t.LText(IDC_STATIC, L"Bezeichnung", CRect(7, 9, 62, 17))
      .EditText(IDC_NAME, CRect(66, 7, 192, 19), ES_READONLY)
      .PushButton(IDC_RENAME, L"", CRect(196, 6, 213, 20), WS_DISABLED)
      .GroupBox(IDC_STATIC, L"Zeta-Wert", CRect(7, 26, 213, 52))
      .EditText(IDC_ZETA, CRect(14, 36, 100, 48))
      .PushButton(IDC_RESET, L"Reset", CRect(163, 35, 206, 49))
      .DefPushButton(IDOK, L"OK", CRect(108, 58, 158, 72))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(163, 58, 213, 72));
  SetTemplate(t);
}

BOOL CZetaDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  // The fonts have to be there before fill(), which passes them to the zeta edit.
  makeFonts();
  SetWindowText(TranslateModuleText(L"Technische Daten"));
  if (CWnd* rename = GetDlgItem(IDC_RENAME)) rename->EnableWindow(FALSE);
  SetDlgItemText(IDC_NAME, m_name);
  fill();
  return TRUE;
}

void CZetaDlg::fill() {
  showZeta(IDC_ZETA, m_zeta);
  // Reset has an effect only on an entered zeta, so the button follows that state after every
  // fill().
  if (CWnd* reset = GetDlgItem(IDC_RESET)) reset->EnableWindow(m_zeta.isEingegeben());
}

void CZetaDlg::onRefresh() {
  readZeta(IDC_ZETA, m_zeta);
  fill();
}

void CZetaDlg::onReset() {
  readZeta(IDC_ZETA, m_zeta);
  ResetZeta(m_zeta);
  fill();
}

void CZetaDlg::OnOK() {
  // Takes a zeta typed just before OK, for which no focus change need have happened.
  readZeta(IDC_ZETA, m_zeta);
  GetDlgItemText(IDC_NAME, m_name);
  CDialogExt::OnOK();
}

INT_PTR Bogen::showPropertiesDialog(CWnd* parent) {
  // An elbow in a section without siphonic flow has nothing to set. The result 2 equals IDCANCEL,
  // so a caller sees the same as after Cancel. An elbow without section still gets the dialog.
  if (getTeilstrecke() && !Siphonic(*this)) {
    ShowModuleMessageBox(TranslateModuleText(L"Keine einstellbaren Daten."), MB_OK | MB_ICONINFORMATION);
    return 2;
  }
  AwTakeDialogParent(parent);
  CZetaDlg dialog(this, parent);
  // The qualified call bypasses virtual dispatch. The same string is kept for the comparison after
  // the dialog, so only a changed name is stored.
  const CString shown = vxNetBauteil::getDisplayName();
  dialog.m_name = shown;
  dialog.m_zeta = m_zeta;
  const INT_PTR result = dialog.DoModal();
  if (result == IDOK) {
    m_zeta = dialog.m_zeta;
    if (dialog.m_name != shown) setName(dialog.m_name);
  }
  return result;
}

// ---- CDoppelAbzweigDlg

BEGIN_MESSAGE_MAP(CDoppelAbzweigDlg, CDialogExt)
ON_BN_CLICKED(CDoppelAbzweigDlg::IDC_RENAME, &CDoppelAbzweigDlg::onRename)
END_MESSAGE_MAP()

CDoppelAbzweigDlg::CDoppelAbzweigDlg(Doppelabzweig* cross, CWnd* parent) : CDialogExt(IDD, parent), m_fitting(cross) {
  CDialogTemplate t(IDD, L"Doppelabzweig", 220, 62);
  t.LText(IDC_STATIC, L"Bezeichnung", CRect(7, 9, 62, 17))
      .EditText(IDC_NAME, CRect(66, 7, 192, 19))
      .PushButton(IDC_RENAME, L"", CRect(196, 6, 213, 20))
      .AutoCheckBox(IDC_INNER, L"Doppelabzweig hat Innenradius", CRect(7, 26, 213, 36))
      .DefPushButton(IDOK, L"OK", CRect(108, 42, 158, 56))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(163, 42, 213, 56));
  SetTemplate(t);
}

BOOL CDoppelAbzweigDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  SetWindowText(TranslateModuleText(L"Technische Daten"));
  SetDlgItemText(IDC_NAME, m_name);
  CheckDlgButton(IDC_INNER, m_innerRadius ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

// Clears the name on the fitting itself, at once and not only at OK, then shows the name the
// fitting reports without one.
void CDoppelAbzweigDlg::onRename() {
  if (!m_fitting) return;
  m_fitting->setName(CString());
  m_name = m_fitting->getDisplayName();
  SetDlgItemText(IDC_NAME, m_name);
}

void CDoppelAbzweigDlg::OnOK() {
  GetDlgItemText(IDC_NAME, m_name);
  // The member is an int flag, so any state other than checked is stored as 0.
  m_innerRadius = IsDlgButtonChecked(IDC_INNER) == BST_CHECKED ? 1 : 0;
  CDialogExt::OnOK();
}

INT_PTR Doppelabzweig::showPropertiesDialog(CWnd* parent) {
  AwTakeDialogParent(parent);
  CDoppelAbzweigDlg dialog(this, parent);
  dialog.m_name = getDisplayName();
  dialog.m_innerRadius = m_innerRadius;
  const INT_PTR result = dialog.DoModal();
  if (result == IDOK) {
    // After a rename by the button both names are equal here, so setName() is not called and the
    // name stays cleared on the fitting.
    if (dialog.m_name != getDisplayName()) setName(dialog.m_name);
    m_innerRadius = static_cast<int16_t>(dialog.m_innerRadius);
  }
  return result;
}
