// The name and unit dialogs.
#include "vxLabel/LabelDialogs.h"

CDlgRename::CDlgRename(const CString& title, const CString& name, CWnd* pParent)
    : CDialogExt(IDD, pParent), m_title(title), m_name(name) {
  CDialogTemplate t(IDD, L"Umbenennen", 186, 47);
  t.EditText(IDC_NAME, CRect(7, 7, 179, 21), WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL)
      .DefPushButton(IDOK, L"OK", CRect(75, 26, 125, 40))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(129, 26, 179, 40));
  SetTemplate(t);
}

BOOL CDlgRename::OnInitDialog() {
  DialogEx::OnInitDialog(this, 0x13270000, vxlabel::TranslationModule());
  CDialogExt::OnInitDialog();
  SetWindowText(m_title);
  SetDlgItemText(IDC_NAME, m_name);
  return TRUE;
}

void CDlgRename::OnOK() {
  GetDlgItemText(IDC_NAME, m_name);
  CDialogExt::OnOK();
}

CDlgUnit::CDlgUnit(CWnd* pParent) : CDialogExt(IDD, pParent) {
  CDialogTemplate t(IDD, L"Einheit wählen", 73, 69);
  t.ListBox(IDC_UNITS, CRect(7, 7, 66, 44), LBS_NOTIFY | WS_BORDER | WS_TABSTOP)
      .DefPushButton(IDOK, L"OK", CRect(16, 48, 56, 62));
  SetTemplate(t);
}

BOOL CDlgUnit::OnInitDialog() {
  DialogEx::OnInitDialog(this, 0x13280000, vxlabel::TranslationModule());
  CDialogExt::OnInitDialog();
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_UNITS));
  for (const wchar_t* u : {L"mm", L"cm", L"inch"}) list->AddString(u);
  list->SetCurSel(0);
  return TRUE;
}

void CDlgUnit::OnOK() {
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_UNITS));
  const int sel = list->GetCurSel();
  if (sel >= 0) list->GetText(sel, m_unit);
  CDialogExt::OnOK();
}
