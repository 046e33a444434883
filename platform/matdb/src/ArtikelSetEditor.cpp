// The article-set editor dialog.
#include "matdb/ArtikelSetEditor.h"

#include <cmath>
#include <cwchar>
#include <vector>

#include "afxwin.h"
#include "matdb/ArtikelSet.h"
#include "matdb/matdb.h"

namespace {

// Working copy of one set item. The dialog changes only these copies, so the set itself stays as
// it was until OK.
struct EditorItem {
  MATHANDLE article = 0;
  MATHANDLE original = 0;
  float quantity = 0.0f;
  int32_t flags = 0;
};

CString ItemText(const EditorItem& item) {
  CString number, text, line;
  MATHANDLE articles = 0;
  // The article number where the catalogue has one, else the key.
  if (matdbPrepare(item.article) != MATDB_OK || matdbFindNode(0, L"Artikel", articles) != MATDB_OK ||
      matdbReadCellText(number, articles, item.article, 0, 0) != MATDB_OK || number.IsEmpty())
    matdbGetKeyText(item.article, number);
  matdbGetArticleText(item.article, text);
  line.Format(L"%s  %s  %g", number.GetString(), text.GetString(), double(item.quantity));
  return line;
}

// A quantity above 0 and below 1e9, else false.
bool ParseQuantity(const CString& text, float& quantity) {
  wchar_t* end = nullptr;
  const double value = std::wcstod(text.GetString(), &end);
  while (end && (*end == L' ' || *end == L'\t')) ++end;
  // Rejects text with no number at its start, text with anything but blanks after the number, and
  // inf or nan, which wcstod accepts. "3 " gives 3, while "3 x" fails at the x.
  if (end == text.GetString() || (end && *end) || !std::isfinite(value) || value <= 0 || value >= 1e9) return false;
  quantity = float(value);
  return true;
}

class CArtikelSetEditorDlg : public CDialog {
 public:
  CArtikelSetEditorDlg(CWnd* parent, const CString& caption, std::vector<EditorItem>& items)
      : CDialog(MATDB_IDD_SETEDITOR, parent), m_items(items) {
    CDialogTemplate t(MATDB_IDD_SETEDITOR, caption, 320, 230);
    t.ListBox(MATDB_IDC_SETEDITOR_LISTE, CRect(7, 7, 313, 150), LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP)
        .PushButton(MATDB_IDC_SETEDITOR_LOESCHEN, L"Löschen", CRect(263, 154, 313, 168))
        .LText(0xFFFF, L"Artikelnummer", CRect(7, 176, 67, 188))
        .EditText(MATDB_IDC_SETEDITOR_NUMMER, CRect(70, 174, 170, 188), WS_TABSTOP)
        .LText(0xFFFF, L"Menge", CRect(176, 176, 206, 188))
        .EditText(MATDB_IDC_SETEDITOR_MENGE, CRect(209, 174, 259, 188), WS_TABSTOP)
        .PushButton(MATDB_IDC_SETEDITOR_NEU, L"Hinzufügen", CRect(263, 174, 313, 188))
        .DefPushButton(IDOK, L"OK", CRect(209, 208, 259, 222))
        .PushButton(IDCANCEL, L"Abbrechen", CRect(263, 208, 313, 222));
    SetTemplate(t);
  }

 protected:
  BOOL OnInitDialog() override {
    // The base call comes first, since the lines below need the controls to exist.
    CDialog::OnInitDialog();
    SetDlgItemText(MATDB_IDC_SETEDITOR_MENGE, L"1");
    Refill(0);
    return TRUE;
  }

  // Both inputs are checked before m_items changes, so a wrong number or quantity leaves the list
  // as it is. After success only the number field is emptied; the quantity stays for the next
  // article.
  afx_msg void OnAdd() {
    CString number, quantityText;
    GetDlgItemText(MATDB_IDC_SETEDITOR_NUMMER, number);
    GetDlgItemText(MATDB_IDC_SETEDITOR_MENGE, quantityText);
    number.Trim();
    EditorItem item;
    if (number.IsEmpty() || matdbFindArticle(number, item.article) != MATDB_OK || !item.article) {
      AfxMessageBox(L"Artikel nicht gefunden: " + number, MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    if (!ParseQuantity(quantityText, item.quantity)) {
      AfxMessageBox(L"Bitte geben Sie eine Menge größer als 0 ein.", MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    // A newly added item starts with the chosen article as its own original.
    item.original = item.article;
    m_items.push_back(item);
    SetDlgItemText(MATDB_IDC_SETEDITOR_NUMMER, L"");
    Refill(int(m_items.size()) - 1);
  }

  afx_msg void OnDelete() {
    auto* list = static_cast<CListBox*>(GetDlgItem(MATDB_IDC_SETEDITOR_LISTE));
    // List index and vector index are the same, because Refill adds the lines in vector order and
    // the list box has no sort style. Without a selection the index is negative.
    const int at = list->GetCurSel();
    if (at < 0 || at >= int(m_items.size())) return;
    m_items.erase(m_items.begin() + at);
    // Selects the item that moved into the gap, or the new last one. Deleting index 2 of 3 selects
    // 1; deleting the only item passes -1, which selects nothing.
    Refill(at < int(m_items.size()) ? at : at - 1);
  }

  DECLARE_MESSAGE_MAP()

 private:
  void Refill(int select) {
    auto* list = static_cast<CListBox*>(GetDlgItem(MATDB_IDC_SETEDITOR_LISTE));
    list->ResetContent();
    for (const EditorItem& item : m_items) list->AddString(ItemText(item));
    if (select >= 0 && select < int(m_items.size())) list->SetCurSel(select);
  }

  // Refers to the caller's vector, which must outlive the dialog and holds the edited items once
  // DoModal returns.
  std::vector<EditorItem>& m_items;
};

BEGIN_MESSAGE_MAP(CArtikelSetEditorDlg, CDialog)
ON_BN_CLICKED(MATDB_IDC_SETEDITOR_NEU, &CArtikelSetEditorDlg::OnAdd)
ON_BN_CLICKED(MATDB_IDC_SETEDITOR_LOESCHEN, &CArtikelSetEditorDlg::OnDelete)
END_MESSAGE_MAP()

}  // namespace

// Returns 1 when the user confirmed and the set was refilled, 0 when the set was left untouched.
int matdbEditArtikelSet(CWnd* parent, CArtikelSet& set, const CString& caption) {
  std::vector<EditorItem> items;
  POSITION pos = set.GetHeadPosition();
  while (pos) {
    const CArtikelSetItem* item = set.GetNext(pos);
    items.push_back({item->m_hArtikel, item->m_hArtikelOrig, item->m_fMenge, item->m_nFlags});
  }
  CArtikelSetEditorDlg dlg(parent, caption, items);
  if (dlg.DoModal() != IDOK) return 0;
  // RemoveAll drops only the items; the set's group and article table handles stay, which Clear
  // would reset. Pointers to the old items are invalid from here on.
  set.RemoveAll();
  for (const EditorItem& item : items)
    if (CArtikelSetItem* added = set.Add(item.quantity, item.article, item.flags))
      added->m_hArtikelOrig = item.original;
  // Called only after the refill, so it sees the complete new contents.
  matdbArtikelSetChanged(set);
  return 1;
}
