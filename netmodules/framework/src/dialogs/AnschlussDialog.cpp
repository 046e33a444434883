// The connection dialogs of a component: one connection type for all or per
// connection, chosen by variant and size from the material database's
// connection tables.
#include "netframework/AnschlussDialog.h"

#include <set>

#include <afxwin.h>
#include <corebase/Translation.h>
#include <matdb/matdb.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "netframework/ModuleTranslate.h"
#include "netframework/NetModule.h"

namespace {

// The text before the first ';' (the whole text without one).
CString BeforeSemicolon(const CString& key) {
  const int at = key.Find(L';');
  return at < 0 ? key : key.Left(at);
}

// The kind of a connection key: its prefix before '!', else "IG" or "AG"
// when it holds them, else the whole key.
CString KeyKind(const CString& key) {
  const int bang = key.Find(L'!');
  if (bang >= 0) return key.Left(bang);
  if (key.Find(L"IG") >= 0) return L"IG";
  if (key.Find(L"AG") >= 0) return L"AG";
  return key;
}

// The connection dialog's template and help context of the module: drainage (3) has its own.
UINT AnschlussTemplateId() { return GetNetModuleNumber() == 3 ? 3003 : CAnschlussDialog::IDD; }
DWORD AnschlussHelpContext() { return GetNetModuleNumber() == 3 ? 0x27480000 : 0x1F9B0000; }

MATHANDLE FindTable(const wchar_t* name) {
  MATHANDLE table = 0;
  return matdbFindNode(0, name, table) == MATDB_OK ? table : 0;
}

}  // namespace

// ---------------------------------------------------------------- CMAnschlussDialog

IMPLEMENT_DYNAMIC(CMAnschlussDialog, CDialogExt)

BEGIN_MESSAGE_MAP(CMAnschlussDialog, CDialogExt)
ON_BN_CLICKED(CMAnschlussDialog::IDC_ALL_EQUAL, &CMAnschlussDialog::OnAllEqual)
ON_CBN_SELCHANGE(CMAnschlussDialog::IDC_CONNECTIONS, &CMAnschlussDialog::OnConnectionChanged)
ON_BN_CLICKED(CMAnschlussDialog::IDC_SET, &CMAnschlussDialog::OnSetConnection)
ON_BN_CLICKED(CMAnschlussDialog::IDC_HELP_BUTTON, &CMAnschlussDialog::OnHelpButton)
END_MESSAGE_MAP()

CMAnschlussDialog::CMAnschlussDialog(CWnd* parent) : CDialogExt(IDD, parent) {
  CDialogTemplate t(IDD, L"Anschlüsse an diesem Bauteil", 250, 150);
  t.LText(IDC_STATIC, L"Das gewählte Bauteil kann mehrere unter- schiedliche Anschlussarten verwalten.",
          CRect(7, 7, 243, 25))
      .LText(IDC_STATIC, L"Klicken Sie hier, um für alle Anschlüsse am Bauteil gleiche Anschlussarten einzustellen.",
             CRect(7, 30, 243, 48))
      .AutoCheckBox(IDC_ALL_EQUAL, L"Alle Anschlüsse am Bauteil sind gleich.", CRect(7, 50, 243, 62))
      .LText(IDC_STATIC, L"Wählen Sie hier den Anschluss, dessen Anschlussart Sie einstellen möchten.",
             CRect(7, 68, 243, 86))
      .ComboBox(IDC_CONNECTIONS, CRect(7, 88, 150, 150), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .PushButton(IDC_SET, L"Anschluss einstellen...", CRect(155, 88, 243, 102))
      .PushButton(IDC_HELP_BUTTON, L"Hilfe...", CRect(7, 129, 57, 143))
      .DefPushButton(IDOK, L"OK", CRect(139, 129, 189, 143))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(193, 129, 243, 143));
  SetTemplate(t);
}

void CMAnschlussDialog::addEntry(int index, int nominalSize, const CString& key) {
  CAnschlussEintrag e;
  e.index = index;
  e.label.Format(ModuleTranslate(L"%d. Anschluss"), index + 1);
  e.key = key;
  if (nominalSize > 0) e.sizeText.Format(ModuleTranslate(L"DN %d"), nominalSize);
  for (const CAnschlussEintrag& other : m_entries)
    if (other.key != key) m_allEqual = false;
  m_entries.push_back(e);
}

BOOL CMAnschlussDialog::OnInitDialog() {
  DialogEx::OnInitDialog(this, 0x1F840000, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  if (m_entries.empty()) {
    CDialogExt notice(IDD_NOTICE, m_pParentWnd);
    CDialogTemplate t(IDD_NOTICE, L"Hinweis", 200, 60);
    t.LText(IDC_STATIC, GetModuleNoConnectionHint(), CRect(7, 7, 193, 30))
        .DefPushButton(IDOK, L"OK", CRect(143, 39, 193, 53));
    notice.SetTemplate(t);
    notice.DoModal();
    EndDialog(IDCANCEL);
    return TRUE;
  }
  CheckDlgButton(IDC_ALL_EQUAL, m_allEqual ? BST_CHECKED : BST_UNCHECKED);
  fillConnections();
  return TRUE;
}

void CMAnschlussDialog::fillConnections() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_CONNECTIONS));
  combo->ResetContent();
  if (m_allEqual) {
    combo->AddString(ModuleTranslate(L"Alle Anschlüsse"));
  } else {
    for (const CAnschlussEintrag& e : m_entries) combo->AddString(e.label);
  }
  combo->EnableWindow(!m_allEqual);
  combo->SetCurSel(0);
  m_current = m_entries.empty() ? -1 : 0;
  GetDlgItem(IDC_SET)->EnableWindow(m_current >= 0);
}

void CMAnschlussDialog::OnAllEqual() {
  m_allEqual = IsDlgButtonChecked(IDC_ALL_EQUAL) == BST_CHECKED;
  CString first;
  for (const CAnschlussEintrag& e : m_entries)
    if (!e.key.IsEmpty()) {
      first = e.key;
      break;
    }
  for (CAnschlussEintrag& e : m_entries)
    if (m_allEqual || e.key.IsEmpty()) e.key = first;
  fillConnections();
}

void CMAnschlussDialog::OnConnectionChanged() {
  const int sel = static_cast<CComboBox*>(GetDlgItem(IDC_CONNECTIONS))->GetCurSel();
  m_current = sel >= 0 && sel < GetEntryCount() ? sel : -1;
  GetDlgItem(IDC_SET)->EnableWindow(m_current >= 0);
}

void CMAnschlussDialog::OnSetConnection() {
  const int at = m_allEqual ? 0 : m_current;
  if (at < 0 || at >= GetEntryCount()) return;
  CAnschlussDialog dlg(this);
  dlg.m_titleKey = m_nameKey;
  dlg.m_entry = m_entries[static_cast<size_t>(at)];
  dlg.DoModal();
  // After Cancel too: the key as the dialog holds it.
  m_entries[static_cast<size_t>(at)].key = dlg.m_entry.key;
  m_entries[static_cast<size_t>(at)].label = dlg.m_entry.label;
  if (m_allEqual)
    for (CAnschlussEintrag& e : m_entries) e.key = dlg.m_entry.key;
}

void CMAnschlussDialog::OnHelpButton() {
  if (CADWrapper* cad = CadInterface::Get()) cad->openHelpTopic(0x1F840000);
}

// ---------------------------------------------------------------- CAnschlussDialog

IMPLEMENT_DYNAMIC(CAnschlussDialog, CDialogExt)

BEGIN_MESSAGE_MAP(CAnschlussDialog, CDialogExt)
ON_LBN_SELCHANGE(CAnschlussDialog::IDC_VARIANTS, &CAnschlussDialog::OnVariantChanged)
ON_LBN_SELCHANGE(CAnschlussDialog::IDC_TYPES, &CAnschlussDialog::OnTypeChanged)
END_MESSAGE_MAP()

CAnschlussDialog::CAnschlussDialog(CWnd* parent) : CDialogExt(AnschlussTemplateId(), parent) {
  CDialogTemplate t(AnschlussTemplateId(), L"Anschluss", 220, 170);
  t.LText(IDC_STATIC, L"Wählen Sie die Art des Anschlusses am Bauteil :", CRect(7, 7, 213, 16))
      .ListBox(IDC_VARIANTS, CRect(7, 18, 108, 120), LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP)
      .ListBox(IDC_TYPES, CRect(112, 18, 213, 120), LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP)
      .LText(IDC_STATIC, L"berechnete Rohrdimension :", CRect(7, 128, 108, 137))
      .EditText(IDC_SIZE, CRect(112, 126, 213, 138), ES_READONLY | WS_BORDER)
      .DefPushButton(IDOK, L"OK", CRect(109, 149, 159, 163))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(163, 149, 213, 163));
  SetTemplate(t);
}

template <class Fn>
void CAnschlussDialog::walkRing(MATHANDLE first, Fn fn) const {
  // A ring that never returns to its first key ends at the first key seen twice.
  std::set<MATHANDLE> seen;
  for (MATHANDLE key = first; key && seen.insert(key).second;) {
    if (!fn(key)) return;
    MATHANDLE next = 0;
    if (matdbReadCellHandle(next, m_next, key, 0, 0) != MATDB_OK || next == first) return;
    key = next;
  }
}

BOOL CAnschlussDialog::OnInitDialog() {
  DialogEx::OnInitDialog(this, AnschlussHelpContext(), GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  CString title = ModuleTranslate(L"Anschlüsse für");
  title += L" ";
  title += CTranslationManager::GetInstance().GetDataText(m_titleKey, GetModuleTranslationModule());
  SetWindowText(title);

  m_variants = FindTable(L"Anschlussvarianten");
  m_next = FindTable(L"NextAnschluss");
  m_shortTexts = FindTable(L"Dimensionkurzel");
  if (!m_variants || !m_next || !m_shortTexts) EndDialog(IDCANCEL);

  CString kind;
  if (!m_entry.key.IsEmpty()) {
    m_entry.key = BeforeSemicolon(m_entry.key);
    if (!m_chosen) m_chosen = matdbGetKeyHandle(m_entry.key);
    kind = KeyKind(m_entry.key);
  }
  auto* variants = static_cast<CListBox*>(GetDlgItem(IDC_VARIANTS));
  int selected = -1;
  if (m_variants) {
    MATHANDLE row = 0;
    for (int rc = matdbGetFirstRow(m_variants, row); rc == MATDB_OK && row;
         rc = matdbGetNextRow(m_variants, row, row)) {
      CString text, rowKey;
      matdbReadCellText(text, m_variants, row, 0, 0);
      const int item = variants->AddString(text);
      variants->SetItemData(item, static_cast<DWORD_PTR>(row));
      if (selected < 0 && !kind.IsEmpty() && matdbGetKeyText(row, rowKey) == MATDB_OK && KeyKind(rowKey) == kind)
        selected = item;
    }
  }
  if (selected < 0 && !m_entry.key.IsEmpty()) {
    const MATHANDLE kindKey = matdbGetKeyHandle(kind);
    for (int i = 0; i < variants->GetCount() && selected < 0 && kindKey; ++i)
      walkRing(static_cast<MATHANDLE>(variants->GetItemData(i)), [&](MATHANDLE key) {
        if (key == kindKey) selected = i;
        return selected < 0;
      });
  }
  if (selected >= 0) {
    variants->SetCurSel(selected);
    OnVariantChanged();
  }
  SetDlgItemText(IDC_SIZE, m_entry.sizeText);
  return TRUE;
}

void CAnschlussDialog::OnVariantChanged() {
  GetDlgItem(IDOK)->EnableWindow(FALSE);
  auto* types = static_cast<CListBox*>(GetDlgItem(IDC_TYPES));
  types->ResetContent();
  auto* variants = static_cast<CListBox*>(GetDlgItem(IDC_VARIANTS));
  const int sel = variants->GetCurSel();
  if (sel < 0) return;
  int remembered = -1;
  walkRing(static_cast<MATHANDLE>(variants->GetItemData(sel)), [&](MATHANDLE key) {
    CString text;
    matdbReadCellText(text, m_shortTexts, key, 0, 0);
    const int item = types->AddString(text);
    types->SetItemData(item, static_cast<DWORD_PTR>(key));
    if (key == m_chosen) remembered = item;
    return true;
  });
  if (remembered >= 0) {
    types->SetCurSel(remembered);
    GetDlgItem(IDOK)->EnableWindow(TRUE);
  }
}

void CAnschlussDialog::OnTypeChanged() { GetDlgItem(IDOK)->EnableWindow(TRUE); }

void CAnschlussDialog::OnOK() {
  auto* types = static_cast<CListBox*>(GetDlgItem(IDC_TYPES));
  const int sel = types->GetCurSel();
  if (sel >= 0) {
    m_chosen = static_cast<MATHANDLE>(types->GetItemData(sel));
    CString key;
    if (matdbGetKeyText(m_chosen, key) == MATDB_OK) m_entry.key = key;
  }
  CDialogExt::OnOK();
}
