// The consumer article sets of the gas catalogue. Every edit of a set a cell shares first gives
// the cell its own copy under a key of its own, so the other cells keep their set; OK writes the
// sets in their order, Cancel and an OK without change write nothing.
#include "gaspipe/GasArtDlg.h"

#include <algorithm>

#include <matdb/MatManager.h>
#include <matdb/matdb.h>
#include <netcommon/SetArtDlg.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/MatHelpers.h>

#include "gaspipe/GasCommands.h"
#include "netmodel/vxGasNetContainer.h"

namespace {

using D = CGasArtDlg;
constexpr const wchar_t* kSystems = L"%s.Systeme";
constexpr const wchar_t* kTexts = L"%s.Texte";
constexpr const wchar_t* kSetGroups = L"%s.ArtikelSetGruppen";
constexpr const wchar_t* kCellKey = L"ARTS%02d%02d%02d%02d";
constexpr int kNoCell = 12;  // the answer of a cell lookup without a value

CDialogTemplate BuildTemplate() {
  CDialogTemplate t(D::IDD, L"", 420, 250);
  t.LText(IDC_STATIC, L"System: ", CRect(7, 8, 66, 17))
      .ComboBox(D::IDC_SYSTEM, CRect(68, 6, 200, 100), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .LText(IDC_STATIC, L"Einbaulage: ", CRect(7, 23, 66, 32))
      .ComboBox(D::IDC_INSTALLATION_KIND, CRect(68, 21, 200, 100), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .LText(IDC_STATIC, L"Anschlussart: ", CRect(7, 38, 66, 47))
      .ComboBox(D::IDC_CONNECTION_POSITION, CRect(68, 36, 200, 100), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .ListBox(D::IDC_CONSUMER_GROUPS, CRect(7, 52, 200, 150))
      .LText(D::IDC_GRID, L"", CRect(7, 155, 330, 222))
      .Control(L"Static", D::IDC_PICTURE, L"", CRect(210, 7, 413, 150), SS_BITMAP)
      .PushButton(D::IDC_ADD, L"Hinzufügen...", CRect(335, 155, 413, 169), WS_TABSTOP)
      .PushButton(D::IDC_DELETE, L"Löschen", CRect(335, 172, 413, 186), WS_TABSTOP)
      .PushButton(D::IDC_RESET, L"Zurücksetzen", CRect(335, 189, 413, 203), WS_TABSTOP)
      .DefPushButton(IDOK, L"OK", CRect(280, 229, 340, 243))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(345, 229, 413, 243));
  return t;
}

}  // namespace

CGasArtDlg::CGasArtDlg(CWnd* parent) : CDialogExt(IDD, parent) { SetTemplate(BuildTemplate()); }

CGasArtDlg::~CGasArtDlg() = default;

bool CGasArtDlg::IsHiddenItem(int flags) {
  const int variant = flags & kVariantBits;
  return (flags & kHidden) || variant == 0x400 || variant == 0x800;
}

CString CGasArtDlg::TableName(const wchar_t* format) const {
  CString name;
  name.Format(format, m_catalogue.GetString());
  return name;
}

CString CGasArtDlg::Text(const CString& key) const {
  CString text;
  const MATHANDLE texts = FindMatNode(0, TableName(kTexts));
  const MATHANDLE handle = matdbGetKeyHandle(key);
  if (texts && handle) matdbReadCellText(text, texts, handle, 0, 0);
  return text;
}

bool CGasArtDlg::CellHandle(int kind, int position, MATHANDLE& set) const {
  set = 0;
  if (!m_consumerSets || !m_group || kind < 0 || position < 0 || position >= kMaxPositions) return false;
  return matdbReadCellHandle(set, m_consumerSets, m_group, position, kind) == MATDB_OK && set;
}

void CGasArtDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CONNECTION_POSITION, m_positionCombo);
  DDX_Control(pDX, IDC_INSTALLATION_KIND, m_kindCombo);
  DDX_Control(pDX, IDC_SYSTEM, m_systemCombo);
  DDX_Control(pDX, IDC_CONSUMER_GROUPS, m_groupList);
}

BOOL CGasArtDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, kHelpTopic, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  matdbBeginReadScope();
  m_grid.CreateOnPlaceholder(this, IDC_GRID);
  m_grid.ClearColumns();
  m_grid.AddColumn(VXGT_TEXT, ModuleTranslate(L"Anz."), nullptr, 5, VXGF_EDITABLE);
  m_grid.AddColumn(VXGT_TEXT, ModuleTranslate(L"Artikel."), nullptr, 16, VXGF_READONLY);
  m_grid.AddColumn(VXGT_CHECK, ModuleTranslate(L"@Alternativ@A"), nullptr, 2, VXGF_EDITABLE);
  m_grid.EndColumnSetup();
  m_grid.SetBkColor(RGB(255, 255, 255));
  if (!m_title.IsEmpty()) SetWindowText(m_title);
  m_picture.SubclassDlgItem(IDC_PICTURE, this);
  m_picture.SetAlignment(8);
  m_picture.SetEraseMode(2);
  m_picture.SetStretchMode(4);
  const MATHANDLE systems = FindMatNode(0, TableName(kSystems));
  if (!m_system && systems) {
    MATHANDLE row = 0;
    CString name;
    if (matdbGetStandardRow(systems, row) == MATDB_OK && matdbGetKeyText(row, name) == MATDB_OK)
      m_system = FindMatNode(0, TableName(kSystems) + L"." + name);
  }
  MATHANDLE child = 0;
  for (int r = systems ? matdbGetFirstChild(systems, child) : 1; r == MATDB_OK; r = matdbGetNextChild(child, child)) {
    CString name;
    matdbGetNodeName(child, name);
    const int index = m_systemCombo.AddString(name);
    m_systemCombo.SetItemData(index, child);
    if (child == m_system) m_systemCombo.SetCurSel(index);
  }
  if (m_systemCombo.GetCurSel() < 0 && m_systemCombo.GetCount() > 0) m_systemCombo.SetCurSel(0);
  if (const MATHANDLE groups = FindMatNode(0, TableName(kSetGroups))) {
    MATHANDLE row = 0;
    for (int r = matdbGetFirstRow(groups, row); r == MATDB_OK; r = matdbGetNextRow(groups, row, row)) {
      m_loaded.emplace_back();
      matdbReadArtikelSetGroup(m_loaded.back(), groups, row);
    }
  }
  OnSystemChanged();  // fills the groups, the installation kinds and the connection positions
  GetDlgItem(IDC_RESET)->ShowWindow(SW_HIDE);
  UpdateHiddenItems();
  m_changed = false;
  matdbEndReadScope();
  return TRUE;
}

void CGasArtDlg::OnSystemChanged() {
  const int sel = m_systemCombo.GetCurSel();
  const MATHANDLE system = sel >= 0 ? MATHANDLE(m_systemCombo.GetItemData(sel)) : 0;
  if (system != m_system) m_changed = true;
  m_system = system;
  m_setGroups = FindMatNode(0, TableName(kSetGroups));
  m_consumerSets = 0;
  if (m_system) matdbFindNode(m_system, L"VerbraucherSets", m_consumerSets);
  m_groupList.ResetContent();
  CString preferred;
  if (m_consumerSets) {
    MATHANDLE standard = 0;
    if (matdbGetStandardRow(m_consumerSets, standard) == MATDB_OK)
      preferred = Text([&] {
        CString key;
        matdbGetKeyText(standard, key);
        return key;
      }());
    MATHANDLE row = 0;
    for (int r = matdbGetFirstRow(m_consumerSets, row); r == MATDB_OK; r = matdbGetNextRow(m_consumerSets, row, row)) {
      CString key;
      matdbGetKeyText(row, key);
      CString display = Text(key);
      if (display.IsEmpty()) display = key;
      m_groupList.SetItemData(m_groupList.AddString(display), row);
      if (!m_groupKey.IsEmpty() && key == m_groupKey) preferred = display;
      if (m_groupKey.IsEmpty() && preferred.IsEmpty()) preferred = display;
    }
  }
  const int found = preferred.IsEmpty() ? -1 : m_groupList.FindStringExact(-1, preferred);
  m_groupList.SetCurSel(found >= 0 ? found : 0);
  OnConsumerGroupChanged();
}

void CGasArtDlg::OnConsumerGroupChanged() {
  const int sel = m_groupList.GetCurSel();
  if (sel >= 0) {
    m_group = MATHANDLE(m_groupList.GetItemData(sel));
    matdbGetKeyText(m_group, m_groupKey);
  }
  FillInstallationKinds();  // and the connection positions of the first kind
}

void CGasArtDlg::FillInstallationKinds() {
  m_kindCombo.ResetContent();
  for (int k = 0;; ++k) {
    CString key;
    key.Format(L"Einbauart%d", k);
    const CString text = Text(key);
    if (text.IsEmpty()) break;
    m_kindCombo.SetItemData(m_kindCombo.AddString(text), k);
  }
  m_kindCombo.SetCurSel(0);
  if (m_kindCombo.GetCount() > 0) m_kind = int(m_kindCombo.GetItemData(0));
  FillConnectionPositions();
}

void CGasArtDlg::OnInstallationKindChanged() {
  const int sel = m_kindCombo.GetCurSel();
  if (sel >= 0) {
    int kind = int(m_kindCombo.GetItemData(sel));
    if (kind < 0) kind = 0;
    if (kind != m_kind) m_changed = true;
    m_kind = kind;
  }
  FillConnectionPositions();
}

void CGasArtDlg::FillConnectionPositions() {
  if (!m_system || !m_group) return;
  CString systemName;
  matdbGetNodeName(m_system, systemName);
  CString name;
  name.Format(L"%s.%s.%s.%s", m_catalogue.GetString(), L"Systeme", systemName.GetString(), L"VerbraucherSets");
  const MATHANDLE table = FindMatNode(0, name);
  if (!table) return;
  m_consumerSets = table;
  // Positions beyond the 20 the dialog tracks are not offered.
  const int count = matdbGetTableCount(table);
  m_positionCount = count < 0 ? kMaxPositions : std::min(count, kMaxPositions);
  for (int p = 0; p < kMaxPositions; ++p) {
    MATHANDLE set = 0;
    m_noSet[p] = p >= m_positionCount ||
                 (m_kind < 0 ? true : matdbReadCellHandle(set, table, m_group, p, m_kind) == kNoCell) || !set;
  }
  int texts = 0;
  for (;; ++texts) {
    CString key;
    key.Format(L"Anschlusslage%d", texts);
    if (Text(key).IsEmpty()) break;
  }
  m_positionCombo.ResetContent();
  CString kindKey;
  kindKey.Format(L"Anschlusslage%d", m_kind);
  if (m_kind >= 0 && !Text(kindKey).IsEmpty())
    for (int p = 0; p < std::min(texts, kMaxPositions); ++p) {
      if (m_noSet[p]) continue;
      CString key;
      key.Format(L"Anschlusslage%d", p);
      m_positionCombo.SetItemData(m_positionCombo.AddString(Text(key)), p);
    }
  m_positionCombo.SetCurSel(0);
  if (m_position < 0 || m_position >= kMaxPositions || m_noSet[m_position]) {
    m_position = -1;
    for (int p = 0; p < kMaxPositions && m_position < 0; ++p)
      if (!m_noSet[p]) m_position = p;
  }
  OnConnectionPositionChanged();
}

void CGasArtDlg::OnConnectionPositionChanged() {
  const int sel = m_positionCombo.GetCurSel();
  if (sel >= 0) m_position = int(m_positionCombo.GetItemData(sel));
  MATHANDLE set = 0;
  if (m_kindCombo.GetCurSel() >= 0 && m_position >= 0) {
    const int systemIndex = m_systemCombo.GetCurSel(), groupIndex = m_groupList.GetCurSel();
    bool own = false;
    for (const CellSet& c : m_cells)
      if (c.systemIndex == systemIndex && c.groupIndex == groupIndex && c.position == m_position && c.kind == m_kind) {
        set = c.set.m_hGruppe;
        own = true;
      }
    if (!own) CellHandle(m_kind, m_position, set);
  }
  if (set && set != m_currentSet) {
    m_currentSet = set;
    UpdateHiddenItems();
  }
  if (!set) m_currentSet = 0;
  ShowPicture(m_currentSet);
  if (m_grid.m_hWnd) m_grid.Redraw();
}

void CGasArtDlg::ShowPicture(MATHANDLE handle) { ShowArticleGroupPicture(m_picture, handle); }

CArtikelSet* CGasArtDlg::GetCurrentSet() {
  for (CellSet& c : m_cells)
    if (c.kind == m_kind && c.position == m_position && c.table == m_consumerSets && c.group == m_group) return &c.set;
  for (CArtikelSet& s : m_loaded)
    if (m_currentSet && s.m_hGruppe == m_currentSet) return &s;
  return nullptr;
}

void CGasArtDlg::UpdateHiddenItems() {
  CArtikelSet* set = GetCurrentSet();
  if (!set) return;
  for (POSITION pos = set->GetHeadPosition(); pos;) {
    CArtikelSetItem* item = set->GetNext(pos);
    item->m_nFlags &= ~kHiddenMark;
    if (IsHiddenItem(item->m_nFlags)) item->m_nFlags |= kHiddenMark;
  }
}

CArtikelSetItem* CGasArtDlg::GetVisibleItem(int n) {
  CArtikelSet* set = GetCurrentSet();
  if (!set || n < 0) return nullptr;
  for (POSITION pos = set->GetHeadPosition(); pos;) {
    CArtikelSetItem* item = set->GetNext(pos);
    if (item->m_nFlags & kHiddenMark) continue;
    if (n-- == 0) return item;
  }
  return nullptr;
}

void CGasArtDlg::EnsureCellSet() {
  CArtikelSet* current = GetCurrentSet();
  if (!current) return;
  const int systemIndex = m_systemCombo.GetCurSel(), groupIndex = m_groupList.GetCurSel();
  CString key;
  key.Format(kCellKey, systemIndex, groupIndex, m_position, m_kind);
  const MATHANDLE known = matdbGetKeyHandle(key);
  if (known && known == current->m_hGruppe) return;  // the cell has its own set already
  CellSet cell;
  cell.set = *current;
  cell.set.m_hGruppe = known ? known : CMatManager::GetOrCreateHandle(key);
  cell.set.m_hGruppenTabelle = m_setGroups;
  cell.table = m_consumerSets;
  cell.group = m_group;
  cell.systemIndex = systemIndex;
  cell.groupIndex = groupIndex;
  cell.position = m_position;
  cell.kind = m_kind;
  m_currentSet = cell.set.m_hGruppe;
  m_cells.push_back(cell);
}

BOOL CGasArtDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* nm = reinterpret_cast<VXGRIDNOTIFY*>(lParam);
  if (!nm || nm->hdr.idFrom != IDC_GRID) return CDialogExt::OnNotify(wParam, lParam, pResult);
  CArtikelSetItem* item = GetVisibleItem(nm->nRow);
  nm->bHandled = 1;
  switch (VxGridCodeOf(&nm->hdr)) {
    case VXGN_VALUE: {
      if (!item) {
        nm->bHandled = 0;  // past the shown items: the grid's end
        break;
      }
      if (item->m_nFlags & kMarkedItem) nm->nFlags |= VXGF_USERVALUE;
      if (nm->nCol == 0) {
        CString text;
        text.Format(L"%.4G", double(item->m_fMenge));
        nm->pValue->SetText(text);
        if (item->m_nFlags & kMarkedQuantity) nm->nFlags |= VXGF_USERVALUE;
      } else if (nm->nCol == 1) {
        CString text;
        matdbGetArticleText(item->m_hArtikel, text);
        nm->pValue->SetText(text);
      } else if (nm->nCol == 2) {
        nm->pValue->SetCheck(item->m_nFlags & kAlternative);
      }
      break;
    }
    case VXGN_EDITEND: {
      if (!item) break;
      if (nm->nCol == 0) {
        const float quantity = float(_wtof(nm->pValue->GetText()));
        if (quantity != item->m_fMenge) {
          // The cell's own copy first: the loaded set serves other cells too.
          const int row = nm->nRow;
          EnsureCellSet();
          UpdateHiddenItems();
          if (CArtikelSetItem* own = GetVisibleItem(row)) own->m_fMenge = quantity;
          m_changed = true;
          m_grid.Redraw();
        }
      } else if (nm->nCol == 2) {
        if (nm->pValue->GetCheck())
          item->m_nFlags |= kAlternative;
        else
          item->m_nFlags &= ~kAlternative;
        m_changed = true;
      }
      break;
    }
    case VXGN_ROWSELECTED:
      if (item) ShowPicture(item->m_hArtikel);
      break;
    case VXGN_ROWEDITABLE:
      if (item) ShowPicture(item->m_hArtikel);
      break;
    case VXGN_INSERTROW:
    case VXGN_DELETEROWS: nm->bHandled = 0; break;
    default: break;
  }
  *pResult = 0;
  return TRUE;
}

BOOL CGasArtDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == BN_CLICKED && id == IDC_ADD) return OnAddArticle(), TRUE;
  if (code == BN_CLICKED && id == IDC_DELETE) return OnDeleteArticle(), TRUE;
  if (code == CBN_SELCHANGE && id == IDC_SYSTEM) return OnSystemChanged(), TRUE;
  if (code == LBN_SELCHANGE && id == IDC_CONSUMER_GROUPS) return OnConsumerGroupChanged(), TRUE;
  if ((code == CBN_SELENDOK || code == CBN_SELCHANGE) && id == IDC_INSTALLATION_KIND)
    return OnInstallationKindChanged(), TRUE;
  if ((code == CBN_SELENDOK || code == CBN_SELCHANGE) && id == IDC_CONNECTION_POSITION)
    return OnConnectionPositionChanged(), TRUE;
  return CDialogExt::OnCommand(wParam, lParam);
}

void CGasArtDlg::OnAddArticle() {
  MATHANDLE article = 0;
  if (matdbChooseArticle(this, m_system, m_setGroups, m_currentSet, article) != 1 || !GetCurrentSet()) return;
  EnsureCellSet();
  if (CArtikelSet* set = GetCurrentSet()) set->Add(1.0f, article, 0);
  m_changed = true;
  UpdateHiddenItems();
  m_grid.Redraw();
}

void CGasArtDlg::OnDeleteArticle() {
  const int row = m_grid.GetSelectedRow();
  if (row < 0 || !GetVisibleItem(row)) {
    MessageBeep(MB_ICONWARNING);
    return;
  }
  // The cell's own copy first, then the item goes from that copy only.
  EnsureCellSet();
  UpdateHiddenItems();
  if (CArtikelSet* set = GetCurrentSet())
    if (CArtikelSetItem* item = GetVisibleItem(row)) set->RemoveItem(item);
  m_changed = true;
  m_grid.Redraw();
}

bool CGasArtDlg::WriteBack(CString& why) {
  const MATHANDLE groups = FindMatNode(0, TableName(kSetGroups));
  if (!groups) {
    why = ModuleTranslate(L"Die Tabelle der Artikelsets fehlt im Katalog.");
    return false;
  }
  // Each set in its own item order (the database writes item k into column k), without the
  // display mark of hidden items.
  const auto write = [groups](const CArtikelSet& set) {
    CArtikelSet stored = set;
    for (POSITION pos = stored.GetHeadPosition(); pos;) stored.GetNext(pos)->m_nFlags &= ~kHiddenMark;
    return matdbWriteArtikelSetGroup(stored, groups, set.m_hGruppe);
  };
  int r = MATDB_OK;
  for (const CArtikelSet& s : m_loaded)
    if (r == MATDB_OK && s.m_hGruppe) r = write(s);
  for (const CellSet& c : m_cells) {
    if (r == MATDB_OK) r = matdbWriteCellHandle(c.set.m_hGruppe, c.table, c.group, c.position, c.kind);
    if (r == MATDB_OK) r = matdbAddRow(groups, c.set.m_hGruppe);
    if (r == MATDB_OK) r = write(c.set);
  }
  if (r == MATDB_OK) r = matdbFlush(1);
  if (r == MATDB_OK) return true;
  matdbFlush(0);
  matdbGetLastError(why);
  if (why.IsEmpty()) why.Format(L"Materialdatenbank: Fehler %d", r);
  return false;
}

void CGasArtDlg::OnOK() {
  if (m_changed) {
    CString why;
    if (!WriteBack(why)) {
      ShowModuleMessageBox(ModuleTranslate(L"Die Änderungen wurden nicht gespeichert:") + L"\n" + why,
                           MB_OK | MB_ICONINFORMATION);
      return;
    }
  }
  CDialogExt::OnOK();
}

void CGasArtDlg::OnCancel() {
  // The keys made for the cells' own sets go with them.
  if (!m_cells.empty()) matdbFlush(0);
  m_cells.clear();
  CDialogExt::OnCancel();
}

INT_PTR RunGasConsumerSetsCommand(CWnd* parent) {
  if (vxGasNetContainer* c = GetGasNetContainer(); c && !c->catalogueFolder().IsEmpty())
    matdbSelectCatalog(c->catalogueFolder());
  CModuleResourceScope scope;
  CGasArtDlg dialog(parent);
  dialog.m_catalogue = L"Gas";
  dialog.m_title = ModuleTranslate(L"Verbraucher Materialien");
  return dialog.DoModal();
}
