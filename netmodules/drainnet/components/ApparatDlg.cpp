// The apparatus's property dialog.
#include <cmath>

#include <afx/ui/dialog.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>

#include "drainnet/Apparat.h"
#include "drainnet/CB1Dialog.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetTeilstrecke.h"

// Leaving one of the three edit fields validates the whole dialog and redraws it, so font, write
// protection and the reset button follow the current zeta.
BEGIN_MESSAGE_MAP(CApparatDlg, CDialogExt)
ON_EN_KILLFOCUS(CApparatDlg::IDC_NAME, &CApparatDlg::onRefresh)
ON_EN_KILLFOCUS(CApparatDlg::IDC_ANLAGE, &CApparatDlg::onRefresh)
ON_EN_KILLFOCUS(CApparatDlg::IDC_ZETA, &CApparatDlg::onRefresh)
ON_BN_CLICKED(CApparatDlg::IDC_RESET, &CApparatDlg::onReset)
ON_BN_CLICKED(CApparatDlg::IDC_RENAME, &CApparatDlg::onRename)
END_MESSAGE_MAP()

CApparatDlg::CApparatDlg(Apparat* apparatus, CWnd* parent) : CDialogExt(IDD, parent), m_apparatus(apparatus) {
  // The template is assembled in code and must be handed over with SetTemplate before the dialog
  // is opened.
  CDialogTemplate t(IDD, L"Apparat", 220, 96);
  t.LText(IDC_NAME_LABEL, L"Bezeichnung", CRect(7, 9, 62, 17))
      .EditText(IDC_NAME, CRect(66, 7, 192, 19), ES_AUTOHSCROLL)
      .PushButton(IDC_RENAME, L"", CRect(196, 6, 213, 20))
      .LText(IDC_ANLAGE_LABEL, L"Anlage", CRect(7, 27, 62, 35))
      .EditText(IDC_ANLAGE, CRect(66, 25, 192, 37), ES_AUTOHSCROLL)
      .LText(IDC_ZETA_LABEL, L"Zeta", CRect(7, 45, 62, 53))
      .EditText(IDC_ZETA, CRect(66, 43, 120, 55))
      .PushButton(IDC_RESET, L"Reset", CRect(126, 42, 170, 56))
      .DefPushButton(IDOK, L"OK", CRect(108, 74, 158, 88))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(163, 74, 213, 88));
  SetTemplate(t);
}

BOOL CApparatDlg::OnInitDialog() {
  // The display name can contain line breaks, but the field has one line. The pair is replaced
  // first so that it becomes one space and leaves no carriage return behind.
  m_name.Replace(L"\r\n", L" ");
  m_name.Replace(L"\n", L" ");
  DialogEx::OnInitDialog(this, kHelpContext, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  SetWindowText(TranslateModuleText(L"Technische Daten"));
  m_normal = WeightedDialogFont(*this, FW_NORMAL);
  m_bold = WeightedDialogFont(*this, FW_BOLD);
  const int32_t sub = m_apparatus ? m_apparatus->getSubType() : -1;
  // The zeta of a separation is fixed at 0, so there is nothing to edit.
  if (CWnd* zeta = GetDlgItem(IDC_ZETA)) zeta->EnableWindow(sub != AW_APP_TRENNUNG);
  const vxNetTeilstrecke* section = m_apparatus ? m_apparatus->getTeilstrecke() : nullptr;
  // Zeta matters only in pressure drainage; an apparatus without a section shows the controls as
  // well.
  const bool zetaShown = !section || (section->getMedium() & AW_MED_DRUCKENTWAESSERUNG) != 0;
  for (const UINT id : {IDC_ZETA_LABEL, IDC_ZETA, IDC_RESET}) AwShowControl(*this, id, zetaShown);
  for (const UINT id : {IDC_ANLAGE, IDC_ANLAGE_LABEL}) AwShowControl(*this, id, sub == AW_APP_DRUCKUEBERGANG);
  // Comes after the fonts have been created, because show() assigns one of them to the zeta field.
  show();
  return TRUE;
}

void CApparatDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_NAME, m_name);
  DDV_MaxChars(pDX, m_name, Apparat::kTextBytes);
  DDX_Text(pDX, IDC_ANLAGE, m_anlagenName);
  DDV_MaxChars(pDX, m_anlagenName, Apparat::kTextBytes);
  // Zeta is taken from its field only when saving. The opposite direction is handled by show(),
  // which formats it with two decimals.
  if (!pDX->m_bSaveAndValidate) return;
  double zeta = m_zeta.getZeta();
  DDX_Text(pDX, IDC_ZETA, zeta);
  DDV_MinMaxDouble(pDX, zeta, 0.0, 100.0);
  // A small tolerance keeps an untouched value from turning into an entered one: with 0.5 stored,
  // the field's 0.50 differs by 0 and m_zeta stays as it was.
  if (std::fabs(zeta - m_zeta.getZeta()) > 0.001) m_zeta.setEingegeben(zeta);
}

// Writes the members back to the controls. A bold zeta marks an entered value, and a zeta that
// comes from the material can't be overwritten.
void CApparatDlg::show() {
  SetDlgItemText(IDC_NAME, m_name);
  SetDlgItemText(IDC_ANLAGE, m_anlagenName);
  CString text;
  text.Format(L"%.2f", m_zeta.getZeta());
  SetDlgItemText(IDC_ZETA, text);
  SendDlgItemMessage(IDC_ZETA, EM_SETREADONLY, m_zeta.source == CZetaWert::kMaterial ? TRUE : FALSE);
  if (CWnd* w = GetDlgItem(IDC_ZETA)) w->SetFont(m_zeta.isEingegeben() ? m_bold.get() : m_normal.get());
  if (CWnd* reset = GetDlgItem(IDC_RESET)) reset->EnableWindow(m_zeta.isEingegeben());
}

void CApparatDlg::onRefresh() {
  // When validation fails nothing is redrawn, so the user's input stays in the field for
  // correction.
  if (UpdateData(TRUE)) show();
}

void CApparatDlg::onReset() {
  // Takes over the other fields first; otherwise show() would replace text that was just typed
  // with the older members.
  if (!UpdateData(TRUE)) return;
  // A negative value stands for no entered zeta.
  m_zeta.entered = -1.0;
  m_zeta.source = CZetaWert::kEntered;
  show();
}

// Works on the apparatus at once and does not wait for OK. The stored name is emptied, and the
// field then shows what getDisplayName supplies without it.
void CApparatDlg::onRename() {
  if (!m_apparatus) return;
  m_apparatus->setName(CString());
  m_name = m_apparatus->getDisplayName();
  SetDlgItemText(IDC_NAME, m_name);
}

void CApparatDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

// The dialog edits copies, and the name, the installation name and zeta are written back only
// after OK.
INT_PTR Apparat::showPropertiesDialog(CWnd* parent) {
  AwTakeDialogParent(parent);
  CApparatDlg dialog(this, parent);
  dialog.m_name = getDisplayName();
  dialog.m_anlagenName = m_anlagenName;
  dialog.m_zeta = m_zeta;
  const INT_PTR result = dialog.DoModal();
  if (result == IDOK) {
    setAnlagenName(dialog.m_anlagenName);
    // Without this comparison, OK would store an unchanged generated display name as the
    // apparatus's own name.
    if (dialog.m_name != getDisplayName()) setName(dialog.m_name);
    m_zeta = dialog.m_zeta;
  }
  return result;
}
