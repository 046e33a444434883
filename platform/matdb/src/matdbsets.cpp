// Catalogue services over article sets: group rows read and written, table
// information, group classes, pictures, the article chooser and the
// article-set choice.
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <filesystem>
#include <vector>

#include "Store.h"
#include "afxwin.h"
#include "matdb/ArtikelSet.h"
#include "matdb/matdb.h"

namespace {

constexpr int32_t kUserItem = 0x20000;  // added for one component: survives a refill

// The table of that name at the root of the catalogue a handle belongs to.
int rootTableOf(MATHANDLE handle, const wchar_t* name, MATHANDLE& table) {
  const MATCATALOG slot = matdbGetHandleCatalog(handle);
  if (slot == 0) return MATDB_ERR_HANDLE;
  const MATCATALOG current = matdbGetCurrentCatalog();
  if (slot != current && matdbActivateCatalog(slot) != MATDB_OK) return MATDB_ERR_NO_CATALOG;
  const int r = matdbFindNode(0, name, table);
  if (slot != current && current != 0) matdbActivateCatalog(current);
  return r;
}

// The items of a group row in column order (see matdb.h for where it ends).
void readGroupItems(CArtikelSet& set, MATHANDLE groupTable, MATHANDLE group) {
  for (int column = 0;; ++column) {
    float quantity = 0.0f;
    MATHANDLE article = 0;
    const bool hasQuantity = matdbReadCellFloat(quantity, groupTable, group, 0, column) == MATDB_OK;
    const bool hasArticle = matdbReadCellHandle(article, groupTable, group, 1, column) == MATDB_OK && article != 0;
    if (!hasQuantity && !hasArticle) break;
    if (!hasArticle) continue;
    int32_t flags = 0;
    matdbReadCellInt(flags, groupTable, group, 2, column);
    set.Add(quantity, article, flags);
  }
}

}  // namespace

int matdbGetStandardRow(MATHANDLE table, MATHANDLE& row) {
  MATHANDLE info = 0;
  if (const int r = rootTableOf(table, L"Tabelleninfo", info)) return r == MATDB_ERR_NOT_FOUND ? MATDB_ERR_NO_CELL : r;
  return matdbReadCellHandle(row, info, table, 0, 0);
}

int matdbGetTableCount(MATHANDLE table) {
  MATHANDLE info = 0;
  int32_t count = -1;
  if (rootTableOf(table, L"Tabelleninfo", info) != MATDB_OK) return -1;
  return matdbReadCellInt(count, info, table, 0, 1) == MATDB_OK ? count : -1;
}

int matdbReadArtikelSetGroup(CArtikelSet& set, MATHANDLE groupTable, MATHANDLE group) {
  if (groupTable == 0 || group == 0) return MATDB_ERR_HANDLE;
  set.m_hGruppenTabelle = groupTable;
  set.m_hGruppe = group;
  readGroupItems(set, groupTable, group);
  return MATDB_OK;
}

int matdbFillArtikelSet(CArtikelSet& set) {
  if (set.m_hGruppenTabelle == 0 || set.m_hGruppe == 0) return MATDB_ERR_HANDLE;
  CArtikelSet kept;
  POSITION pos = set.GetHeadPosition();
  while (pos) {
    const CArtikelSetItem* item = set.GetNext(pos);
    if (item->m_nFlags & kUserItem) *kept.Add(item->m_fMenge, item->m_hArtikel, item->m_nFlags) = *item;
  }
  set.RemoveAll();
  readGroupItems(set, set.m_hGruppenTabelle, set.m_hGruppe);
  set += kept;
  set.CheckStandard();
  return MATDB_OK;
}

int matdbSetArtikelSetGroup(CArtikelSet& set, MATHANDLE groupTable, MATHANDLE group) {
  if (set.m_hGruppenTabelle == groupTable && set.m_hGruppe == group) return MATDB_OK;
  set.m_hGruppenTabelle = groupTable;
  set.m_hGruppe = group;
  if (groupTable == 0 || group == 0) {
    set.RemoveAll();
    return MATDB_OK;
  }
  return matdbFillArtikelSet(set);
}

int matdbArtikelSetChanged(CArtikelSet& set) {
  if (set.IsEmpty()) set.m_bZurueckgesetzt = true;
  set.CheckStandard();
  return MATDB_OK;
}

int matdbWriteArtikelSetGroup(const CArtikelSet& set, MATHANDLE groupTable, MATHANDLE group) {
  if (groupTable == 0 || group == 0) return MATDB_ERR_HANDLE;
  int r = matdbClearRow(groupTable, group);
  if (r == MATDB_ERR_NOT_FOUND) r = matdbAddRow(groupTable, group);
  if (r != MATDB_OK) return r;
  int column = 0;
  POSITION pos = set.GetHeadPosition();
  while (pos) {
    const CArtikelSetItem* item = set.GetNext(pos);
    if ((r = matdbWriteCellFloat(item->m_fMenge, groupTable, group, 0, column)) != MATDB_OK) return r;
    if ((r = matdbWriteCellHandle(item->m_hArtikel, groupTable, group, 1, column)) != MATDB_OK) return r;
    if ((r = matdbWriteCellInt(item->m_nFlags, groupTable, group, 2, column)) != MATDB_OK) return r;
    ++column;
  }
  return MATDB_OK;
}

int matdbGetGroupClass(MATHANDLE groupTable, MATHANDLE group, int question) {
  MATHANDLE classes = 0;
  int32_t value = 0;
  if (groupTable == 0 || group == 0 || question < 0 || matdbFindNode(groupTable, L"Klassen", classes) != MATDB_OK)
    return 0;
  return matdbReadCellInt(value, classes, group, 0, question) == MATDB_OK ? value : 0;
}

int matdbExpandVariableSet(CArtikelSet& set, int outlets1, int outlets2) {
  if (outlets1 < 0 || outlets2 < 0) return MATDB_ERR_ARGUMENT;
  if (!set.IsEmpty()) return MATDB_OK;
  return matdbFillArtikelSet(set);
}

int matdbFillSetFromKeyNumber(CArtikelSet& set, int number) {
  if (!set.IsEmpty()) return MATDB_OK;
  CString groupKey;
  if (set.m_hGruppenTabelle == 0 || matdbGetKeyText(set.m_hGruppe, groupKey) != MATDB_OK) return MATDB_ERR_NOT_FOUND;
  CString rowKey;
  rowKey.Format(L"%s#%d", groupKey.GetString(), number);
  const MATHANDLE previous = set.m_hGruppe;
  if (matdbPrepare(set.m_hGruppenTabelle) != MATDB_OK) return MATDB_ERR_NOT_FOUND;
  const MATHANDLE row = matdbGetKeyHandle(rowKey);
  CArtikelSet filled;
  if (row == 0 || matdbReadArtikelSetGroup(filled, set.m_hGruppenTabelle, row) != MATDB_OK || filled.IsEmpty())
    return MATDB_ERR_NOT_FOUND;
  set += filled;
  set.m_hGruppe = previous;
  return MATDB_OK;
}

int matdbGetPicture(MATHANDLE handle, CString& path) {
  path = matdbGetEmptyPicture();
  MATHANDLE pictures = 0;
  CString file;
  if (handle == 0 || rootTableOf(handle, L"Bilder", pictures) != MATDB_OK ||
      matdbReadCellText(file, pictures, handle, 0, 0) != MATDB_OK || file.IsEmpty())
    return MATDB_ERR_NOT_FOUND;
  matdb::detail::Catalogue* cat = matdb::detail::Store::instance().get(matdbGetHandleCatalog(handle));
  if (!cat) return MATDB_ERR_NOT_FOUND;
  const std::filesystem::path full = cat->path().parent_path() / matdb::detail::toUtf8(file.str());
  std::error_code ec;
  // A name that leaves the catalogue folder names no picture.
  if (file.Find(L"..") >= 0 || std::filesystem::path(matdb::detail::toUtf8(file.str())).is_absolute() ||
      !std::filesystem::is_regular_file(full, ec))
    return MATDB_ERR_NOT_FOUND;
  path = CString(full.wstring().c_str());
  return MATDB_OK;
}

CString matdbGetEmptyPicture() { return CString(); }

// ---------------------------------------------------------------- chooser

namespace {

// A choice of one row of a table: a list of the rows' texts, the preselected
// row selected. The article chooser lists "number  text" of every row of
// "Artikel", the article-set choice the key texts of a set table's rows.
class CRowChoiceDlg : public CDialog {
 public:
  using RowText = CString (*)(MATHANDLE table, MATHANDLE row);

  CRowChoiceDlg(CWnd* parent, UINT idd, UINT listId, const CString& caption, MATHANDLE table, MATHANDLE preselect,
                RowText rowText)
      : CDialog(idd, parent), m_listId(listId), m_table(table), m_preselect(preselect), m_rowText(rowText) {
    CDialogTemplate t(idd, caption, 300, 200);
    t.ListBox(listId, CRect(7, 7, 293, 170), LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP)
        .DefPushButton(IDOK, L"OK", CRect(189, 178, 239, 192))
        .PushButton(IDCANCEL, L"Abbrechen", CRect(243, 178, 293, 192));
    SetTemplate(t);
  }

  MATHANDLE m_chosen = 0;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CListBox* list = static_cast<CListBox*>(GetDlgItem(m_listId));
    MATHANDLE row = 0;
    for (int r = matdbGetFirstRow(m_table, row); r == MATDB_OK; r = matdbGetNextRow(m_table, row, row)) {
      const int index = list->AddString(m_rowText(m_table, row));
      list->SetItemData(index, row);
      if (row == m_preselect) list->SetCurSel(index);
    }
    return TRUE;
  }

  void OnOK() override {
    CListBox* list = static_cast<CListBox*>(GetDlgItem(m_listId));
    const int index = list->GetCurSel();
    if (index < 0) return;  // nothing chosen: the dialog stays
    m_chosen = static_cast<MATHANDLE>(list->GetItemData(index));
    CDialog::OnOK();
  }

 private:
  UINT m_listId;
  MATHANDLE m_table;
  MATHANDLE m_preselect;
  RowText m_rowText;
};

CString ArticleRowText(MATHANDLE articles, MATHANDLE row) {
  CString number, text;
  matdbReadCellText(number, articles, row, 0, 0);
  matdbReadCellText(text, articles, row, 0, 1);
  return number + L"  " + text;
}

CString KeyRowText(MATHANDLE, MATHANDLE row) {
  CString key;
  matdbGetKeyText(row, key);
  return key;
}

}  // namespace

int matdbChooseArticle(CWnd* parent, MATHANDLE system, MATHANDLE groupTable, MATHANDLE group, MATHANDLE& article) {
  MATHANDLE articles = 0;
  if (rootTableOf(system ? system : groupTable, L"Artikel", articles) != MATDB_OK) return 0;
  MATHANDLE preselect = 0;
  CArtikelSet start;
  if (matdbReadArtikelSetGroup(start, groupTable, group) == MATDB_OK && !start.IsEmpty()) {
    POSITION pos = start.GetHeadPosition();
    preselect = start.GetNext(pos)->m_hArtikel;
  }
  CRowChoiceDlg dlg(parent, MATDB_IDD_ARTIKELAUSWAHL, MATDB_IDC_ARTIKELLISTE, L"Artikelauswahl", articles, preselect,
                    ArticleRowText);
  if (dlg.DoModal() != IDOK || dlg.m_chosen == 0) return 0;
  article = dlg.m_chosen;
  return 1;
}

int matdbChooseArtikelSet(CWnd* parent, MATHANDLE setTable, const CString& caption, CArtikelSet& set, int outlets1,
                          int outlets2) {
  if (setTable == 0 || matdbPrepare(setTable) != MATDB_OK) return 0;
  CRowChoiceDlg dlg(parent, MATDB_IDD_SETAUSWAHL, MATDB_IDC_SETLISTE, caption, setTable,
                    set.m_hGruppenTabelle == setTable ? set.m_hGruppe : 0, KeyRowText);
  if (dlg.DoModal() != IDOK || dlg.m_chosen == 0) return 0;
  if (matdbSetArtikelSetGroup(set, setTable, dlg.m_chosen) != MATDB_OK) return 0;
  matdbExpandVariableSet(set, outlets1, outlets2);
  set.m_bZurueckgesetzt = set.IsEmpty();  // a chosen set is kept as it is
  return 1;
}

// ---------------------------------------------------------------- groups expanded

namespace {

constexpr int kMaxGroupDepth = 8;

// The group's items, with nested groups expanded; path holds the groups being
// expanded (a group met again inside itself stays as an item).
void expandGroupInto(CArtikelSet& out, MATHANDLE groupTable, const CArtikelSetItem& item,
                     std::vector<MATHANDLE>& path) {
  CArtikelSet group;
  const bool onPath = std::find(path.begin(), path.end(), item.m_hArtikel) != path.end();
  if (!onPath && int(path.size()) < kMaxGroupDepth && item.m_hArtikel)
    readGroupItems(group, groupTable, item.m_hArtikel);
  if (group.IsEmpty()) {
    *out.Add(item.m_fMenge, item.m_hArtikel, item.m_nFlags) = item;
    return;
  }
  path.push_back(item.m_hArtikel);
  POSITION pos = group.GetHeadPosition();
  while (pos) {
    CArtikelSetItem part = *group.GetNext(pos);
    part.m_fMenge *= item.m_fMenge;
    expandGroupInto(out, groupTable, part, path);
  }
  path.pop_back();
}

}  // namespace

int matdbExpandArticleGroups(CArtikelSet& set, MATHANDLE groupTable) {
  if (groupTable == 0) groupTable = set.m_hGruppenTabelle;
  if (groupTable == 0) return MATDB_ERR_HANDLE;
  CArtikelSet expanded;
  std::vector<MATHANDLE> path;
  POSITION pos = set.GetHeadPosition();
  while (pos) expandGroupInto(expanded, groupTable, *set.GetNext(pos), path);
  set.RemoveAll();
  set += expanded;
  return MATDB_OK;
}

int matdbBindArticleTable(CArtikelSet& set, MATHANDLE table) {
  set.m_hArtikelTabelle = table;
  return table ? MATDB_OK : MATDB_ERR_HANDLE;
}

// ---------------------------------------------------------------- article dialog

namespace {

// One row of the bound table with the quantity the dialog holds for it.
struct ArticleRow {
  MATHANDLE article = 0;
  float quantity = 0.0f;
  int32_t flags = 0;
};

class CArticleSetDlg : public CDialog {
 public:
  CArticleSetDlg(CWnd* parent, const CString& title, std::vector<ArticleRow>& rows)
      : CDialog(MATDB_IDD_ARTIKELDIALOG, parent), m_rows(rows) {
    CDialogTemplate t(MATDB_IDD_ARTIKELDIALOG, title, 300, 220);
    t.ListBox(MATDB_IDC_ARTIKELDIALOG_LISTE, CRect(7, 7, 293, 170), LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP)
        .LText(0xFFFF, L"Menge", CRect(7, 178, 47, 190))
        .EditText(MATDB_IDC_ARTIKELDIALOG_MENGE, CRect(50, 176, 110, 190), WS_TABSTOP)
        .DefPushButton(IDOK, L"OK", CRect(189, 198, 239, 212))
        .PushButton(IDCANCEL, L"Abbrechen", CRect(243, 198, 293, 212));
    SetTemplate(t);
  }

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CListBox* list = static_cast<CListBox*>(GetDlgItem(MATDB_IDC_ARTIKELDIALOG_LISTE));
    for (const ArticleRow& row : m_rows) list->AddString(ArticleRowText(row.article));
    if (!m_rows.empty()) list->SetCurSel(0);
    m_current = m_rows.empty() ? -1 : 0;
    ShowQuantity();
    return TRUE;
  }

  void OnOK() override {
    TakeQuantity();
    CDialog::OnOK();
  }

  afx_msg void OnSelChange() {
    TakeQuantity();
    m_current = static_cast<CListBox*>(GetDlgItem(MATDB_IDC_ARTIKELDIALOG_LISTE))->GetCurSel();
    ShowQuantity();
  }

  DECLARE_MESSAGE_MAP()

 private:
  static CString ArticleRowText(MATHANDLE article) {
    CString key, text;
    matdbGetKeyText(article, key);
    matdbGetArticleText(article, text);
    return text.IsEmpty() ? key : key + L"  " + text;
  }

  void ShowQuantity() {
    CString text;
    if (m_current >= 0 && m_current < int(m_rows.size())) text.Format(L"%g", double(m_rows[m_current].quantity));
    GetDlgItem(MATDB_IDC_ARTIKELDIALOG_MENGE)->SetWindowText(text);
  }

  // The edit box's value for the current row; a text that is no number
  // above 0 counts as 0.
  void TakeQuantity() {
    if (m_current < 0 || m_current >= int(m_rows.size())) return;
    CString text;
    GetDlgItem(MATDB_IDC_ARTIKELDIALOG_MENGE)->GetWindowText(text);
    wchar_t* end = nullptr;
    const double value = std::wcstod(text.GetString(), &end);
    const bool number = end != text.GetString() && std::isfinite(value) && value > 0 && value < 1e9;
    m_rows[m_current].quantity = number ? float(value) : 0.0f;
  }

  std::vector<ArticleRow>& m_rows;
  int m_current = -1;
};

BEGIN_MESSAGE_MAP(CArticleSetDlg, CDialog)
ON_LBN_SELCHANGE(MATDB_IDC_ARTIKELDIALOG_LISTE, &CArticleSetDlg::OnSelChange)
END_MESSAGE_MAP()

}  // namespace

int matdbChooseArticles(CWnd* parent, CArtikelSet& set, const CString& title, int, int, int) {
  const MATHANDLE table = set.m_hArtikelTabelle;
  if (table == 0 || matdbPrepare(table) != MATDB_OK) return 0;
  std::vector<ArticleRow> rows;
  MATHANDLE row = 0;
  for (int r = matdbGetFirstRow(table, row); r == MATDB_OK && row; r = matdbGetNextRow(table, row, row)) {
    ArticleRow entry;
    entry.article = row;
    POSITION pos = set.GetHeadPosition();
    while (pos) {
      const CArtikelSetItem* item = set.GetNext(pos);
      if (item->m_hArtikel != row) continue;
      entry.quantity += item->m_fMenge;
      entry.flags = item->m_nFlags;
    }
    rows.push_back(entry);
  }
  CArticleSetDlg dlg(parent, title, rows);
  if (dlg.DoModal() != IDOK) return 0;
  set.RemoveAll();
  for (const ArticleRow& entry : rows)
    if (entry.quantity > 0) set.Add(entry.quantity, entry.article, entry.flags);
  matdbArtikelSetChanged(set);
  return 1;
}
