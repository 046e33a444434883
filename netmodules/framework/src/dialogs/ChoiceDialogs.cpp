// The choice of one entry of a list of numbers and the dimensions question.
#include "netframework/ChoiceDialogs.h"

#include <afxwin.h>

#include "netframework/ModuleFunctions.h"
#include "netframework/ModuleTranslate.h"
#include "netframework/NetModule.h"

namespace {

// The height of one list item: the text height of the list's font.
int ItemHeight(CWnd* list) {
  CClientDC dc(list);
  const int height = dc.GetTextExtent(CString(L"Ag")).cy;
  return height > 0 ? height : 16;
}

CRect ClientRectOf(CWnd* parent, CWnd* child) {
  CRect r;
  child->GetWindowRect(&r);
  parent->ScreenToClient(&r);
  return r;
}

}  // namespace

// ---------------------------------------------------------------- CAuswahlDlg

IMPLEMENT_DYNAMIC(CAuswahlDlg, CDialogExt)

BEGIN_MESSAGE_MAP(CAuswahlDlg, CDialogExt)
ON_LBN_SELCHANGE(CAuswahlDlg::IDC_VALUES, &CAuswahlDlg::OnValueChanged)
ON_LBN_SELCHANGE(CAuswahlDlg::IDC_TEXTS, &CAuswahlDlg::OnTextChanged)
END_MESSAGE_MAP()

CAuswahlDlg::CAuswahlDlg(CWnd* parent)
    : CDialogExt(GetFrameworkDialogResources().choice.templateId, parent), m_ids(GetFrameworkDialogResources().choice) {
  CDialogTemplate t(m_ids.templateId, L"", 200, 80);
  t.ListBox(m_ids.values, CRect(7, 7, 57, 50), LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP)
      .ListBox(m_ids.texts, CRect(60, 7, 193, 50), LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP)
      .DefPushButton(IDOK, L"OK", CRect(89, 56, 139, 70))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(143, 56, 193, 70));
  SetTemplate(t);
}

BOOL CAuswahlDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  return CDialogExt::OnCommand(FrameworkCommand(wParam, {{m_ids.values, IDC_VALUES}, {m_ids.texts, IDC_TEXTS}}),
                               lParam);
}

double CAuswahlDlg::GetSelectedValue() const {
  return m_selection >= 0 && m_selection < m_values.GetSize() ? m_values[m_selection] : -1.0;
}

CString CAuswahlDlg::GetSelectedText() const {
  return m_selection >= 0 && m_selection < m_texts.GetSize() ? m_texts[m_selection] : CString();
}

BOOL CAuswahlDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, m_ids.help, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  auto* values = static_cast<CListBox*>(GetDlgItem(m_ids.values));
  auto* texts = static_cast<CListBox*>(GetDlgItem(m_ids.texts));
  if (m_values.GetSize() == m_texts.GetSize()) {
    CString format;
    format.Format(L"%%.%df", m_decimals);
    for (INT_PTR i = 0; i < m_values.GetSize(); ++i) {
      CString text;
      text.Format(format, m_values[i]);
      values->AddString(text);
      texts->AddString(m_texts[i]);
    }
  } else {
    ShowModuleMessageBox(ModuleTranslate(L"Fehler: Daten können nicht erzeugt werden!"), MB_OK);
  }
  // Both lists as high as their entries (plus one); the buttons and the window follow.
  const int count = texts->GetCount();
  if (count > 0) {
    const int item = ItemHeight(texts);
    CRect textRect = ClientRectOf(this, texts), valueRect = ClientRectOf(this, values);
    const int bottom = textRect.top + item * (count + 1);
    texts->MoveWindow(textRect.left, textRect.top, textRect.Width(), bottom - textRect.top);
    values->MoveWindow(valueRect.left, valueRect.top, valueRect.Width(), bottom - valueRect.top);
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    const CRect okRect = ClientRectOf(this, ok), cancelRect = ClientRectOf(this, cancel);
    const int shift = bottom + 5 - okRect.top;
    ok->MoveWindow(okRect.left, okRect.top + shift, okRect.Width(), okRect.Height());
    cancel->MoveWindow(cancelRect.left, cancelRect.top + shift, cancelRect.Width(), cancelRect.Height());
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    const int frame = window.Height() - client.Height();
    SetWindowPos(nullptr, 0, 0, window.Width(), bottom + 3 * okRect.Height() + frame, SWP_NOMOVE | SWP_NOZORDER);
  }
  SetWindowText(m_caption);
  if (m_selection >= 0) select(m_selection);
  return TRUE;
}

void CAuswahlDlg::select(int index) {
  static_cast<CListBox*>(GetDlgItem(m_ids.values))->SetCurSel(index);
  static_cast<CListBox*>(GetDlgItem(m_ids.texts))->SetCurSel(index);
  m_selection = index;
}

void CAuswahlDlg::OnValueChanged() { select(static_cast<CListBox*>(GetDlgItem(m_ids.values))->GetCurSel()); }
void CAuswahlDlg::OnTextChanged() { select(static_cast<CListBox*>(GetDlgItem(m_ids.texts))->GetCurSel()); }

void CAuswahlDlg::OnOK() {
  if (m_selection < 0) {
    ShowModuleMessageBox(ModuleTranslate(L"Es muss ein Element aus der Liste ausgewählt werden!"), MB_OK);
    return;
  }
  CDialogExt::OnOK();
}

// ---------------------------------------------------------------- CDimDlg

IMPLEMENT_DYNAMIC(CDimDlg, CDialogExt)

BEGIN_MESSAGE_MAP(CDimDlg, CDialogExt)
ON_BN_CLICKED(CDimDlg::IDC_FIX_ALL, &CDimDlg::OnFixAll)
ON_BN_CLICKED(CDimDlg::IDC_RELEASE_ALL, &CDimDlg::OnReleaseAll)
ON_BN_CLICKED(CDimDlg::IDC_CANCEL_DIM, &CDimDlg::OnCancelDim)
END_MESSAGE_MAP()

CDimDlg::CDimDlg(CWnd* parent)
    : CDialogExt(GetFrameworkDialogResources().dimensions.templateId, parent),
      m_ids(GetFrameworkDialogResources().dimensions) {
  CDialogTemplate t(m_ids.templateId, L"Dimensionen festsetzen/lösen", 150, 70);
  t.PushButton(m_ids.fixAll, L"alle Dimensionen festsetzen", CRect(7, 7, 143, 21))
      .PushButton(m_ids.releaseAll, L"alle Dimensionen lösen", CRect(7, 27, 143, 41))
      .PushButton(m_ids.cancel, L"Abbrechen", CRect(7, 47, 143, 61));
  SetTemplate(t);
}

BOOL CDimDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, m_ids.help, GetModuleTranslationModule());
  return CDialogExt::OnInitDialog();
}

BOOL CDimDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  return CDialogExt::OnCommand(
      FrameworkCommand(
          wParam, {{m_ids.fixAll, IDC_FIX_ALL}, {m_ids.releaseAll, IDC_RELEASE_ALL}, {m_ids.cancel, IDC_CANCEL_DIM}}),
      lParam);
}

void CDimDlg::finish(int result) {
  m_result = result;
  CDialogExt::OnOK();
}

void CDimDlg::OnFixAll() { finish(0); }
void CDimDlg::OnReleaseAll() { finish(1); }
void CDimDlg::OnCancelDim() { finish(2); }

int RunDimDlg(CWnd* parent) {
  CModuleResourceScope resources;
  CDimDlg dialog(parent);
  dialog.DoModal();
  return dialog.m_result;
}
