// The article-set dialog: lists of systems, consumers, mounting and
// connection kinds, the article grid with picture, selection copies, and
// writing back (catalogue mode, one change set) or handing back (component
// mode).
#include "netcommon/SetArtDlg.h"

#include "matdb/MatManager.h"
#include "matdb/matdb.h"
#include "netcommon/ArtikelSetData.h"

using namespace ArtikelSetData;

// Turns a choice of system, consumer, mounting and connection kind into one group handle and edits
// the article set behind it. A change in one control runs down a chain: system, consumer,
// UpdateSet, connection, ShowGroup, which stores the group in m_hGroup and refreshes flags, grid
// and picture. With m_pTarget set, edits go to m_ownSet and OnOK copies them to the target.
// Without it they go to sets loaded from the catalogue, quantity edits, additions and deletions
// first making a copy for the current selection, and WriteCatalogue stores everything at the end.
// Handlers fetch the current set through GetCurrentSetArt, since an edit can replace it.
IMPLEMENT_DYNAMIC(CSetArtDlg, CDialogExt)

const CSetArtDlg::Ids CSetArtDlg::kFrameworkIds = {1049, 1052, 1053, 1054, 1050, 21029, 8581, 8586, 21233, 0};
// The values follow the member order of Ids: consumer list, system, mounting, connection, grid,
// picture, add, delete, reset, fittings. A 0 in the last place, as in the framework table, means
// that the form has no fittings control, so m_ids.fittings is tested before the control is looked
// up.
const CSetArtDlg::Ids CSetArtDlg::kNetcommonIds = {1826, 1813, 1618, 1383, 1651, 1679, 1666, 1058, 1844, 1914};

namespace {

// Returns 0 when the lookup fails, so callers can test the handle instead of a result code. The
// name may be a dotted path, as in the lookup of the standard system.
MATHANDLE FindTable(const CString& name) {
  MATHANDLE node = 0;
  return matdbFindNode(0, name, node) == MATDB_OK ? node : 0;
}

// Reads the number from the first cell of the article's row in "Artikel". The result stays empty
// when the article can't be prepared or the table isn't found.
CString ArticleNumber(MATHANDLE article) {
  MATHANDLE table = 0;
  CString number;
  const MATCATALOG current = matdbGetCurrentCatalog();
  if (matdbPrepare(article) == MATDB_OK && matdbFindNode(0, L"Artikel", table) == MATDB_OK)
    matdbReadCellText(number, table, article, 0, 0);
  // The catalogue that was current on entry is activated again, so that asking for a cell text
  // while the grid draws doesn't leave the dialog working in another catalogue.
  if (current) matdbActivateCatalog(current);
  return number;
}

void Beep() { MessageBeep(MB_ICONEXCLAMATION); }

}  // namespace

CSetArtDlg::CSetArtDlg(CWnd* parent) : CSetArtDlg(IDD_NETCOMMON, kNetcommonIds, false, parent) {}

// Both ways of creating the dialog end here, so the template, the control ids and the form flag
// are chosen together and have to match.
CSetArtDlg::CSetArtDlg(UINT idd, const Ids& ids, bool frameworkForm, CWnd* parent)
    : CDialogExt(idd, parent), m_ids(ids), m_bFrameworkForm(frameworkForm) {}

// Builds the dialog template in memory instead of loading a resource. The caller owns the returned
// dialog.
std::unique_ptr<CSetArtDlg> CSetArtDlg::CreateFrameworkForm(CWnd* parent) {
  std::unique_ptr<CSetArtDlg> dlg(new CSetArtDlg(IDD_FRAMEWORK, kFrameworkIds, true, parent));
  CDialogTemplate t(IDD_FRAMEWORK, L"Artikelsets", 420, 250);
  // The numbers in this template must be the ones in kFrameworkIds, because the controls are later
  // attached by those ids. The empty texts 1050 and 21029 are placeholders: the grid is created on
  // the first, the picture control subclasses the second.
  t.LText(IDC_STATIC, L"System:", CRect(7, 7, 60, 17))
      .ComboBox(1052, CRect(62, 7, 200, 100))
      .LText(IDC_STATIC, L"Einbaulage:", CRect(7, 22, 60, 32))
      .ComboBox(1053, CRect(62, 22, 200, 100))
      .LText(IDC_STATIC, L"Anschlussart:", CRect(7, 37, 60, 47))
      .ComboBox(1054, CRect(62, 37, 200, 100))
      .ListBox(1049, CRect(7, 52, 200, 150))
      .LText(1050, L"", CRect(7, 155, 330, 225))
      .LText(21029, L"", CRect(210, 7, 413, 150))
      .PushButton(8581, L"Hinzufügen...", CRect(335, 155, 413, 169))
      .PushButton(8586, L"Löschen", CRect(335, 172, 413, 186))
      .PushButton(21233, L"Zurücksetzen", CRect(335, 189, 413, 203))
      .DefPushButton(IDOK, L"OK", CRect(280, 230, 340, 244))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(345, 230, 413, 244));
  dlg->SetTemplate(t);
  return dlg;
}

CSetArtDlg::~CSetArtDlg() = default;

INT_PTR CSetArtDlg::DoModal() {
  // OnOK and OnCancel call EndDialog only when this is set, so a dialog that wasn't started
  // through DoModal isn't ended by them.
  m_nModal = 1;
  return CDialogExt::DoModal();
}

void CSetArtDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  // The ids come from m_ids because the two forms number their controls differently. The base
  // OnInitDialog triggers this exchange, so the combos and the list are usable from then on.
  DDX_Control(pDX, m_ids.connection, m_connectionCombo);
  DDX_Control(pDX, m_ids.mounting, m_mountingCombo);
  DDX_Control(pDX, m_ids.system, m_systemCombo);
  DDX_Control(pDX, m_ids.consumers, m_consumerList);
}

// Puts the catalogue name into a table name pattern, which keeps lookups inside the catalogue that
// the dialog was opened for.
CString CSetArtDlg::Table(const wchar_t* format) const {
  CString name;
  name.Format(format, m_strKatalog.GetString());
  return name;
}

// Looks up the display text stored under a key. An empty result means no table, no key or no text;
// callers then show the key itself or, for the numbered mountings, take it as the end of the list.
CString CSetArtDlg::Text(const CString& name) const {
  CString text;
  const MATHANDLE texts = FindTable(Table(kTexte));
  const MATHANDLE key = matdbGetKeyHandle(name);
  if (texts && key) matdbReadCellText(text, texts, key, 0, 0);
  return text;
}

// The consumer is the row, the connection kind the column and the mounting the third index, so the
// database call takes the two kinds in the opposite order to this method. True means that a
// non-zero group was read; negative kinds and missing handles give false without a database call.
bool CSetArtDlg::GroupCell(int mounting, int connection, MATHANDLE& group) const {
  if (!m_hVerbraucherSets || !m_hConsumer || mounting < 0 || connection < 0) return false;
  return matdbReadCellHandle(group, m_hVerbraucherSets, m_hConsumer, connection, mounting) == MATDB_OK && group;
}

BOOL CSetArtDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  if (!m_hWnd) return FALSE;
  if (m_hSystem) matdbPrepare(m_hSystem);
  const bool readOnly = matdbIsReadOnly();
  m_grid.CreateOnPlaceholder(this, m_ids.grid);
  m_grid.ClearColumns();
  // A read-only catalogue locks the quantity and the check column. Number and text are read-only
  // in either case, as they come from the article.
  const DWORD editable = readOnly ? VXGF_READONLY : VXGF_EDITABLE;
  m_grid.AddColumn(VXGT_TEXT, L"Anz.", nullptr, 3, editable);
  m_grid.AddColumn(VXGT_TEXT, L"Art-Nr.", nullptr, 5, VXGF_READONLY);
  m_grid.AddColumn(VXGT_TEXT, L"Artikeltext", nullptr, 10, VXGF_READONLY);
  m_grid.AddColumn(VXGT_CHECK, L"@Alternativ@A", nullptr, 3, editable);
  m_grid.EndColumnSetup();
  m_grid.SetBkColor(RGB(255, 255, 255));
  m_picture.SubclassDlgItem(m_ids.picture, this);
  if (!m_strCaption.IsEmpty()) SetWindowText(m_strCaption);
  m_picture.SetAlignment(8);
  m_picture.SetEraseMode(2);
  m_picture.SetStretchMode(4);

  // Systems: the standard one names the system when none is given.
  const MATHANDLE systems = FindTable(Table(kSysteme));
  // Runs only when the caller gave no system. The key of the standard row is appended to the name
  // of the systems table, giving a path of the form "table.key" that FindTable resolves to the
  // node.
  if (!m_hSystem && systems) {
    MATHANDLE row = 0;
    CString name;
    if (matdbGetStandardRow(systems, row) == MATDB_OK && matdbGetKeyText(row, name) == MATDB_OK)
      m_hSystem = FindTable(Table(kSysteme) + L"." + name);
  }
  MATHANDLE child = 0;
  for (int r = systems ? matdbGetFirstChild(systems, child) : 1; r == MATDB_OK; r = matdbGetNextChild(child, child)) {
    CString name, display;
    matdbGetNodeName(child, name);
    display = Text(name);
    const int index = m_systemCombo.AddString(display.IsEmpty() ? name : display);
    // The item data carries the handle, so later code gets from the selection to the system
    // without going through the displayed text, which may be a translation.
    m_systemCombo.SetItemData(index, child);
    if (child == m_hSystem) m_systemCombo.SetCurSel(index);
  }
  if (m_systemCombo.GetCurSel() < 0 && m_systemCombo.GetCount() > 0) m_systemCombo.SetCurSel(0);
  // Mountings are numbered from 0 without gaps, and the first number without a text ends the list.
  // With texts for 0, 1 and 2 the loop stops at k = 3; a text for 4 would never be reached.
  for (int k = 0;; ++k) {
    CString name;
    name.Format(kEinbauart, k);
    const CString text = Text(name);
    if (text.IsEmpty()) break;
    const int index = m_mountingCombo.AddString(text);
    m_mountingCombo.SetItemData(index, k);
    if (k == m_nPresetMounting) m_mountingCombo.SetCurSel(index);
  }
  if (m_mountingCombo.GetCurSel() < 0 && m_mountingCombo.GetCount() > 0) m_mountingCombo.SetCurSel(0);
  // A mounting that is already set, for example by SetSelection, is kept. Only a negative value is
  // replaced by the combo's choice.
  if (m_nMounting < 0 && m_mountingCombo.GetCurSel() >= 0)
    m_nMounting = int(m_mountingCombo.GetItemData(m_mountingCombo.GetCurSel()));

  // Catalogue mode: every group of the catalogue.
  if (!IsComponentMode()) {
    // GetCurrentSetArt searches these sets by group handle, so they have to be loaded before the
    // first selection is shown below.
    if (const MATHANDLE groups = FindTable(Table(kGruppenTabelle))) {
      MATHANDLE row = 0;
      for (int r = matdbGetFirstRow(groups, row); r == MATDB_OK; r = matdbGetNextRow(groups, row, row)) {
        m_groups.emplace_back();
        matdbReadArtikelSetGroup(m_groups.back(), groups, row);
      }
    }
  }
  // Starts the chain that fills the consumer list, drops mountings without a group and shows the
  // first set.
  OnSystemChanged();
  UpdateSet();
  if (IsComponentMode()) {
    // Must come after the two calls above. They reach ShowGroup, which applies the selected group
    // to m_ownSet, and the caller's own items have to have the last word.
    if (!m_pTarget->IsEmpty()) m_ownSet = *m_pTarget;
    // Delete stays disabled until UpdateDeleteButton finds a selected row that the user added.
    if (!m_bFrameworkForm) GetDlgItem(m_ids.del)->EnableWindow(FALSE);
  } else {
    GetDlgItem(m_ids.reset)->ShowWindow(SW_HIDE);
  }
  if (m_ids.fittings && m_bHideFittings) GetDlgItem(m_ids.fittings)->ShowWindow(SW_HIDE);
  // A lock fixes system and connection. The consumer list stays usable when m_nFamily is set,
  // because it then offers just the variants of one family.
  if (m_nLock) {
    m_connectionCombo.EnableWindow(FALSE);
    m_systemCombo.EnableWindow(FALSE);
    if (!m_nFamily) m_consumerList.EnableWindow(FALSE);
  }
  if (!IsComponentMode() && m_bFrameworkForm) {
    GetDlgItem(m_ids.add)->EnableWindow(!readOnly);
    GetDlgItem(m_ids.del)->EnableWindow(!readOnly);
  }
  // Filling the controls can itself set the flag, for instance when OnSystemChanged finds a
  // different system in component mode. Cleared last, it makes OnOK ask only about what the user
  // changed.
  m_bChanged = 0;
  return TRUE;
}

// Reloads the consumers of the selected system and tries to keep the consumer chosen before, which
// m_strConsumer remembers by key because row handles belong to one system's table.
void CSetArtDlg::OnSystemChanged() {
  const int sel = m_systemCombo.GetCurSel();
  const MATHANDLE system = sel >= 0 ? MATHANDLE(m_systemCombo.GetItemData(sel)) : 0;
  // In component mode the system is part of the result, so choosing another one counts as a
  // change. In catalogue mode it is mere navigation.
  if (system != m_hSystem && IsComponentMode()) m_bChanged = 1;
  m_hSystem = system;
  m_hGruppen = FindTable(Table(kGruppenTabelle));
  CString systemName;
  if (m_hSystem) matdbGetKeyText(m_hSystem, systemName);
  CString name;
  // Each pair of catalogue and system has its own consumer table, hence the two names in the
  // pattern.
  name.Format(kVerbraucherSets, m_strKatalog.GetString(), systemName.GetString());
  m_hVerbraucherSets = m_hSystem ? FindTable(name) : 0;
  if (m_hVerbraucherSets) {
    m_consumerList.ResetContent();
    // The family is the part of the key before "!". Keys "A!1" and "A!2" both give "A" and so stay
    // together in the filter below; a key without "!" is its own family.
    const CString family = m_strConsumer.SpanExcluding(L"!");
    MATHANDLE row = 0, standard = 0;
    matdbGetStandardRow(m_hVerbraucherSets, standard);
    int select = -1, standardIndex = -1;
    for (int r = matdbGetFirstRow(m_hVerbraucherSets, row); r == MATDB_OK;
         r = matdbGetNextRow(m_hVerbraucherSets, row, row)) {
      CString key;
      matdbGetKeyText(row, key);
      if (m_nFamily && !m_strConsumer.IsEmpty() && key.SpanExcluding(L"!") != family) continue;
      const CString display = Text(key);
      const int index = m_consumerList.AddString(display.IsEmpty() ? key : display);
      m_consumerList.SetItemData(index, row);
      if (!m_strConsumer.IsEmpty() && key == m_strConsumer) select = index;
      if (row == standard) standardIndex = index;
    }
    // The standard row is used when no consumer was asked for. If one was asked for but isn't in
    // this table, the first entry is taken instead.
    if (select < 0 && m_strConsumer.IsEmpty()) select = standardIndex;
    if (select < 0) select = 0;
    m_consumerList.SetCurSel(select);
  }
  OnConsumerChanged();
}

// Stores both the row handle, used for cell lookups, and the key, used to find the consumer again
// after a change of system.
void CSetArtDlg::OnConsumerChanged() {
  const int sel = m_consumerList.GetCurSel();
  if (sel >= 0) {
    m_hConsumer = MATHANDLE(m_consumerList.GetItemData(sel));
    matdbGetKeyText(m_hConsumer, m_strConsumer);
  }
  // The order matters: UpdateSet sets m_hVerbraucherSets and m_nKindCount, and UpdateElageCombo
  // relies on both when it checks which mountings have groups.
  UpdateSet();
  UpdateElageCombo();
}

// Rebuilds the mounting combo with the mountings that have a group for at least one connection
// kind of the current consumer. The item data keeps the real number, since skipped mountings make
// the combo index differ from it: with groups for 0 and 2 only, index 1 stands for mounting 2.
void CSetArtDlg::UpdateElageCombo() {
  m_mountingCombo.ResetContent();
  int select = -1;
  for (int k = 0;; ++k) {
    CString name;
    name.Format(kEinbauart, k);
    const CString text = Text(name);
    if (text.IsEmpty()) break;
    bool any = false;
    MATHANDLE group = 0;
    for (int kind = 0; kind < m_nKindCount && !any; ++kind) any = GroupCell(k, kind, group);
    if (!any) continue;
    const int index = m_mountingCombo.AddString(text);
    m_mountingCombo.SetItemData(index, k);
    if (k == m_nMounting) select = index;
  }
  if (select >= 0) {
    m_mountingCombo.SetCurSel(select);
  } else if (m_mountingCombo.GetCount() > 0) {
    // The former mounting isn't offered for this consumer, so the first one left takes over.
    // SetCurSel sends no CBN_SELCHANGE, so OnMountingChanged doesn't run and UpdateSet has to be
    // called here to show the right group.
    m_nMounting = int(m_mountingCombo.GetItemData(0));
    m_mountingCombo.SetCurSel(0);
    UpdateSet();
  }
}

void CSetArtDlg::OnMountingChanged() {
  const int sel = m_mountingCombo.GetCurSel();
  int kind = sel >= 0 ? int(m_mountingCombo.GetItemData(sel)) : 0;
  if (kind < 0) kind = 0;
  // A new mounting counts as a change except in the catalogue mode of the framework form, where it
  // only selects what to look at.
  if (kind != m_nMounting && (IsComponentMode() || !m_bFrameworkForm)) m_bChanged = 1;
  m_nMounting = kind;
  UpdateSet();
}

// Works out which connection kinds have a group for the current consumer and mounting, refills the
// connection combo with them and passes on to OnConnectionChanged. Without a system or consumer
// nothing is touched.
void CSetArtDlg::UpdateSet() {
  if (!m_hSystem || !m_hConsumer) return;
  CString systemName, name;
  matdbGetKeyText(m_hSystem, systemName);
  name.Format(kVerbraucherSets, m_strKatalog.GetString(), systemName.GetString());
  m_hVerbraucherSets = FindTable(name);
  const int count = matdbGetTableCount(m_hVerbraucherSets);
  // A negative count is taken as "all kinds", a larger one is cut to kConnectionKinds so that
  // m_missing is never indexed past its end. With a count of 2, kinds 0 and 1 are looked up and
  // the rest are marked missing.
  m_nKindCount = count < 0 ? kConnectionKinds : std::min(count, kConnectionKinds);
  MATHANDLE group = 0;
  for (int kind = 0; kind < kConnectionKinds; ++kind)
    m_missing[kind] = kind >= m_nKindCount || !GroupCell(m_nMounting, kind, group);
  // Read before ResetContent clears the selection. It is the kind, not the index, as the same kind
  // may land at another index after refilling.
  const int previous =
      m_connectionCombo.GetCurSel() >= 0 ? int(m_connectionCombo.GetItemData(m_connectionCombo.GetCurSel())) : -1;
  m_connectionCombo.ResetContent();
  int select = -1, previousIndex = -1;
  for (int kind = 0; kind < kConnectionKinds; ++kind) {
    if (m_missing[kind]) continue;
    const int index = m_connectionCombo.AddString(ConnectionKindText(kind));
    m_connectionCombo.SetItemData(index, kind);
    if (kind == m_nPresetConnection) select = index;
    if (kind == previous) previousIndex = index;
  }
  // Order of choice: the preset kind if it has a group, then the kind selected before, then the
  // first entry. With an empty combo select stays -1, which means no selection.
  if (select < 0) select = previousIndex;
  if (select < 0 && m_connectionCombo.GetCount() > 0) select = 0;
  m_connectionCombo.SetCurSel(select);
  // Matters when the combo is empty: OnConnectionChanged then keeps m_nConnection, and a kind left
  // from the previous consumer would be used for the lookup. With everything missing the loop
  // leaves -1 and no group is shown. The range tests come first because they guard the array
  // access.
  if (m_nConnection < 0 || m_nConnection >= kConnectionKinds || m_missing[m_nConnection]) {
    m_nConnection = -1;
    for (int kind = 0; kind < kConnectionKinds && m_nConnection < 0; ++kind)
      if (!m_missing[kind]) m_nConnection = kind;
  }
  OnConnectionChanged();
}

void CSetArtDlg::OnConnectionChanged() {
  const int sel = m_connectionCombo.GetCurSel();
  if (sel >= 0) m_nConnection = int(m_connectionCombo.GetItemData(sel));
  MATHANDLE group = 0;
  if (m_hSystem && m_nConnection >= 0) {
    const int systemIndex = m_systemCombo.GetCurSel(), consumerIndex = m_consumerList.GetCurSel();
    bool copied = false;
    // A copy made for this selection goes before the catalogue cell, because the cell keeps
    // pointing to the original group until WriteCatalogue runs. Looking there first would make the
    // user's edits vanish from view on returning to the selection.
    for (const SelectionCopy& c : m_copies)
      if (c.connection == m_nConnection && c.mounting == m_nMounting && c.systemIndex == systemIndex &&
          c.consumerIndex == consumerIndex) {
        group = c.set.m_hGruppe;
        copied = true;
      }
    if (!copied) GroupCell(m_nMounting, m_nConnection, group);
  }
  ShowGroup(group);
}

// The one place where a selection becomes the displayed group. An unchanged group skips the
// reload, so user edits in m_ownSet survive repeated calls from the chain; just the picture is set
// again.
void CSetArtDlg::ShowGroup(MATHANDLE group) {
  if (group != m_hGroup) {
    if (IsComponentMode() && group) matdbSetArtikelSetGroup(m_ownSet, m_hGruppen, group);
    // Has to be set before UpdateItemFlags, which finds the set through GetCurrentSetArt, and in
    // catalogue mode that compares against m_hGroup.
    m_hGroup = group;
    UpdateItemFlags();
    if (m_grid.m_hWnd) m_grid.Redraw();
  }
  ShowPicture(m_hGroup);
}

void ShowArticleGroupPicture(CvxImageWnd& picture, MATHANDLE group) {
  // The path starts as the empty picture and is replaced if the handle has one. Articles are
  // passed here as well as groups. An empty path or a failed load clears the control, so the
  // picture of the previous selection doesn't linger.
  CString path = matdbGetEmptyPicture();
  if (group) matdbGetPicture(group, path);
  if (!picture.m_hWnd) return;
  if (path.IsEmpty() || !picture.LoadImage(path)) picture.ClearImage();
}

void CSetArtDlg::ShowPicture(MATHANDLE handle) { ShowArticleGroupPicture(m_picture, handle); }

// Component mode always yields m_ownSet. Catalogue mode looks first for a copy belonging to the
// selection, then for the loaded group, and returns null when neither exists. Don't keep the
// pointer across CopySetForSelection: afterwards the current set may be a different object.
CArtikelSet* CSetArtDlg::GetCurrentSetArt() {
  if (IsComponentMode()) return &m_ownSet;
  for (SelectionCopy& c : m_copies)
    if (c.connection == m_nConnection && c.mounting == m_nMounting && c.table == m_hVerbraucherSets &&
        c.consumer == m_hConsumer)
      return &c.set;
  for (CArtikelSet& g : m_groups)
    if (m_hGroup && g.m_hGruppe == m_hGroup) return &g;
  return nullptr;
}

// Defines what a grid row means: row n is the n-th item without kLeftOut. A row number must
// therefore be resolved through this list and not through the set, which also holds the hidden
// items. The pointers refer to items of the current set.
std::vector<CArtikelSetItem*> CSetArtDlg::VisibleItems() {
  std::vector<CArtikelSetItem*> items;
  CArtikelSet* set = GetCurrentSetArt();
  if (!set) return items;
  POSITION pos = set->GetHeadPosition();
  while (pos) {
    CArtikelSetItem* item = set->GetNext(pos);
    if (!(item->m_nFlags & kLeftOut)) items.push_back(item);
  }
  return items;
}

// Recomputes which items are left out under the current variant and fitting settings, and
// remembers the connection fittings found on the way. It has to run after a change of group or
// settings, because VisibleItems trusts the stored flag.
void CSetArtDlg::UpdateItemFlags() {
  CArtikelSet* set = GetCurrentSetArt();
  const MATHANDLE types = FindTable(L"Bauteiltypen");
  if (!set || !types) return;
  set->m_fWert = (!m_nVariante1 && !m_nVariante2 && m_bFittings) ? 3.0f : 1.0f;
  const MATHANDLE t = matdbGetKeyHandle(L"ANBINDE_FORMSTUECK_T"), b = matdbGetKeyHandle(L"ANBINDE_FORMSTUECK_B"),
                  r = matdbGetKeyHandle(L"ANBINDE_FORMSTUECK_R");
  m_hFittingT = m_hFittingB = m_hFittingR = 0;
  POSITION pos = set->GetHeadPosition();
  while (pos) {
    CArtikelSetItem* item = set->GetNext(pos);
    int& flags = item->m_nFlags;
    flags &= ~kLeftOut;
    // With m_fWert 3 the items marked kNotWithValue3 drop out, with 1 those marked
    // kOnlyWithValue3. Items with neither mark stay in.
    if (flags & (kNotWithValue3 | kOnlyWithValue3)) {
      const bool three = set->m_fWert == 3.0f;
      if ((three && (flags & kNotWithValue3)) || (!three && (flags & kOnlyWithValue3))) flags |= kLeftOut;
    }
    const int variant = flags & kVariantField;
    // For items with a variant field this result replaces the one above. A kVariant1 item is shown
    // when m_nVariante1 is set, even if the value rule had just left it out; variant values other
    // than the two named ones are shown while both variants are off.
    const bool out = variant == kVariant2   ? !m_nVariante2
                     : variant == kVariant1 ? !m_nVariante1
                                            : (m_nVariante1 || m_nVariante2);
    if (variant) flags = out ? (flags | kLeftOut) : (flags & ~kLeftOut);
    MATHANDLE type = 0;
    matdbReadCellHandle(type, types, item->m_hArtikel, 0, 0);
    // Testing type first matters: an article without a type and an unknown key are both 0 and
    // would otherwise count as a match.
    if (type && type == t) m_hFittingT = item->m_hArtikel;
    if (type && type == b) m_hFittingB = item->m_hArtikel;
    if (type && type == r) m_hFittingR = item->m_hArtikel;
  }
  if (IsComponentMode() && m_ids.fittings && GetDlgItem(m_ids.fittings))
    GetDlgItem(m_ids.fittings)->EnableWindow(m_hFittingT || m_hFittingB || m_hFittingR);
}

// Copy on write for catalogue mode. A group can be referenced from several cells, so an edit goes
// to a private copy that belongs to this combination of system, consumer, connection and mounting.
// Nothing is written to the cell yet; WriteCatalogue does that.
void CSetArtDlg::CopySetForSelection() {
  if (IsComponentMode()) return;
  CArtikelSet* current = GetCurrentSetArt();
  if (!current) return;
  const int systemIndex = m_systemCombo.GetCurSel(), consumerIndex = m_consumerList.GetCurSel();
  CString name;
  name.Format(kSelectionGroup, systemIndex, consumerIndex, m_nConnection, m_nMounting);
  MATHANDLE handle = matdbGetKeyHandle(name);
  // The name is built from the four selection values, so a second edit of the same selection finds
  // the same handle. If that is already the current group, the copy exists and is edited further.
  if (handle && handle == current->m_hGruppe) return;
  if (!handle) handle = CMatManager::GetOrCreateHandle(name);
  SelectionCopy copy;
  copy.set = *current;
  copy.set.m_hGruppe = handle;
  copy.set.m_hGruppenTabelle = m_hGruppen;
  copy.table = m_hVerbraucherSets;
  copy.consumer = m_hConsumer;
  copy.systemIndex = systemIndex;
  copy.consumerIndex = consumerIndex;
  copy.connection = m_nConnection;
  copy.mounting = m_nMounting;
  m_copies.push_back(copy);
  // Set directly instead of through ShowGroup: the copy holds the same items, so flags and picture
  // are still right, and GetCurrentSetArt finds the copy from here on.
  m_hGroup = handle;
}

void CSetArtDlg::SetSelection(const CString& consumer, int mountingKind) {
  // Mounting and consumer have to be stored first, because OnSystemChanged selects the consumer by
  // m_strConsumer and the mounting combo is then matched against m_nMounting.
  m_nMounting = mountingKind;
  m_strConsumer = consumer;
  OnSystemChanged();
  if (IsComponentMode()) {
    // A set that has a group but no items yet is filled from that group.
    if (m_ownSet.IsEmpty() && m_ownSet.m_hGruppe) matdbFillArtikelSet(m_ownSet);
    if (m_pTarget->m_fWert == 1.0f) m_nVariante2 = 1;
    if (m_pTarget->m_fWert == 2.0f) m_nVariante1 = 1;
  }
}

// ---------------------------------------------------------------- grid

BOOL CSetArtDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* nm = reinterpret_cast<VXGRIDNOTIFY*>(lParam);
  // The id is checked before grid fields are read. Messages from other controls carry a different
  // structure behind lParam, of which only the header is common.
  if (!nm || nm->hdr.idFrom != m_ids.grid) return CDialogExt::OnNotify(wParam, lParam, pResult);
  const std::vector<CArtikelSetItem*> items = VisibleItems();
  // A row outside the visible items gives null, and the cases below that use the item test for it.
  CArtikelSetItem* item = nm->nRow >= 0 && nm->nRow < int(items.size()) ? items[nm->nRow] : nullptr;
  nm->bHandled = 0;
  switch (VxGridCodeOf(&nm->hdr)) {
    case VXGN_VALUE: {
      if (!item) break;
      CString text;
      switch (nm->nCol) {
        // Four significant digits without trailing zeros: 2.5 shows as "2.5", 1.23456 as "1.235".
        case 0: text.Format(L"%.4G", double(item->m_fMenge)); break;
        case 1: text = ArticleNumber(item->m_hArtikel); break;
        case 2: matdbGetArticleText(item->m_hArtikel, text); break;
        default: break;
      }
      if (nm->nCol == 3)
        nm->pValue->SetCheck(item->m_nFlags & kAlternative);
      else
        nm->pValue->SetText(text);
      if (item->m_nFlags & kUserItem) nm->nFlags |= VXGF_MARK;
      if (nm->nCol == 0 && (item->m_nFlags & kMarkedQuantity)) nm->nFlags |= VXGF_MARK2;
      nm->bHandled = 1;
      break;
    }
    case VXGN_EDITEND: {
      if (!item) break;
      const int index = nm->nRow;
      if (nm->nCol == 0) {
        const double quantity = _wtof(nm->pValue->GetText());
        // The copy comes first, and the item is then fetched again by its row. The pointer taken
        // at the top still belongs to the original group, and writing through it would change the
        // quantity for the other selections that use this group.
        CopySetForSelection();
        std::vector<CArtikelSetItem*> now = VisibleItems();
        if (index >= int(now.size())) break;
        now[index]->m_fMenge = float(quantity);
        m_bChanged = 1;
        if (IsComponentMode()) {
          // The database layer is told that the quantities of the set have changed, then the
          // visible rows are worked out afresh before the redraw.
          matdbArtikelSetChanged(m_ownSet);
          UpdateItemFlags();
        }
        nm->bHandled = 1;
        m_grid.Redraw();
      } else if (nm->nCol == 3) {
        if (nm->pValue->GetCheck())
          item->m_nFlags |= kAlternative;
        else
          item->m_nFlags &= ~kAlternative;
        m_bChanged = 1;
        nm->bHandled = 1;
      }
      break;
    }
    case VXGN_ROWSELECTED:
      if (item && m_bFrameworkForm) ShowPicture(item->m_hArtikel);
      // Called for an invalid row too, which disables the button.
      UpdateDeleteButton(nm->nRow);
      nm->bHandled = 1;
      break;
    case VXGN_CURSORMOVE:
      if (item && m_bFrameworkForm) ShowPicture(item->m_hArtikel);
      nm->bHandled = 1;
      break;
    case VXGN_INSERTROW:
    case VXGN_DELETEROWS: break;  // refused
    case VXGN_ENTERCELL:
    case VXGN_VALIDATEROW:
    case VXGN_DBLCLICK:
    case VXGN_ROWEDITABLE: nm->bHandled = 1; break;
    default: break;
  }
  *pResult = 0;
  // The grid reads the outcome from bHandled in the structure; TRUE just ends the routing of the
  // message.
  return TRUE;
}

void CSetArtDlg::UpdateDeleteButton(int row) {
  CWnd* del = GetDlgItem(m_ids.del);
  if (!del) return;
  const std::vector<CArtikelSetItem*> items = VisibleItems();
  const CArtikelSetItem* item = row >= 0 && row < int(items.size()) ? items[row] : nullptr;
  // The other form has nothing to delete in catalogue mode, so the button is left alone. In
  // component mode this method also shows the article's picture, which the notification handler
  // does itself for the framework form.
  if (!m_bFrameworkForm) {
    if (!IsComponentMode()) return;
    del->EnableWindow(item && (item->m_nFlags & kUserItem));
    if (item) ShowPicture(item->m_hArtikel);
    return;
  }
  // Component mode allows deleting what the user added. Catalogue mode allows everything but the
  // main article, as long as the catalogue is writable.
  if (IsComponentMode())
    del->EnableWindow(item && (item->m_nFlags & kUserItem));
  else
    del->EnableWindow(item && !(item->m_nFlags & kMainArticle) && !matdbIsReadOnly());
}

// ---------------------------------------------------------------- buttons

BOOL CSetArtDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  // The ids are known only at run time, which rules out a message map with constant ids. The comma
  // expression runs the void handler and then returns TRUE to mark the command as handled.
  if (code == BN_CLICKED && id == m_ids.add) return OnAdd(), TRUE;
  if (code == BN_CLICKED && id == m_ids.del) return OnDelete(), TRUE;
  if (code == BN_CLICKED && id == m_ids.reset) return OnReset(), TRUE;
  if (code == CBN_SELCHANGE && id == m_ids.system) return OnSystemChanged(), TRUE;
  if (code == CBN_SELCHANGE && id == m_ids.mounting) return OnMountingChanged(), TRUE;
  if (code == CBN_SELCHANGE && id == m_ids.connection) return OnConnectionChanged(), TRUE;
  if (code == LBN_SELCHANGE && id == m_ids.consumers) return OnConsumerChanged(), TRUE;
  return CDialogExt::OnCommand(wParam, lParam);
}

void CSetArtDlg::OnAdd() {
  MATHANDLE article = 0;
  if (matdbChooseArticle(this, m_hSystem, m_hGruppen, m_hGroup, article) != 1 || !m_hGroup) return;
  CopySetForSelection();
  CArtikelSet* set = GetCurrentSetArt();
  if (!set) return;
  // In component mode the new item is marked kUserItem, which highlights it in the grid and lets
  // the user delete it again. In catalogue mode it becomes an ordinary part of the group.
  set->Add(1.0f, article, IsComponentMode() ? kUserItem : 0);
  m_bChanged = 1;
  m_grid.Redraw();
}

void CSetArtDlg::OnDelete() {
  if (!m_bFrameworkForm && !IsComponentMode()) return;
  const int row = m_grid.GetSelectedRow();
  std::vector<CArtikelSetItem*> items = VisibleItems();
  if (row < 0 || row >= int(items.size())) return;
  // The set is built around its main article, so deleting that is refused with a sound before any
  // copy is made.
  if (items[row]->m_nFlags & kMainArticle) {
    Beep();
    return;
  }
  CopySetForSelection();
  // The pointers must be fetched again after copying, as RemoveItem needs an item of the set it is
  // called on. The row number still fits because the copy has the same items in the same order.
  items = VisibleItems();
  if (CArtikelSet* set = GetCurrentSetArt(); set && row < int(items.size())) set->RemoveItem(items[row]);
  m_bChanged = 1;
  m_grid.Redraw();
  // Checks the row above the deleted one. After deleting row 0 this passes -1, which disables the
  // button.
  UpdateDeleteButton(row - 1);
}

void CSetArtDlg::OnReset() {
  if (!IsComponentMode()) return;
  // Emptied before filling so that user items go and group items don't appear twice. The refilled
  // items need UpdateItemFlags, since the left-out flag depends on this dialog's settings.
  m_ownSet.RemoveAll();
  matdbFillArtikelSet(m_ownSet);
  m_ownSet.m_bZurueckgesetzt = true;
  m_bChanged = 1;
  UpdateItemFlags();
  m_grid.Redraw();
}

// ---------------------------------------------------------------- closing

bool CSetArtDlg::WriteCatalogue(CString& why) {
  // The first failure stops further writes, because each step runs only while r is still MATDB_OK,
  // and r keeps that error for the message below.
  int r = MATDB_OK;
  for (const CArtikelSet& g : m_groups)
    if (r == MATDB_OK) r = matdbWriteArtikelSetGroup(g, g.m_hGruppenTabelle, g.m_hGruppe);
  for (const SelectionCopy& c : m_copies) {
    // Links the selection's cell to the copy's group and then stores the group's contents. The
    // index order is connection, then mounting, as in GroupCell.
    if (r == MATDB_OK) r = matdbWriteCellHandle(c.set.m_hGruppe, c.table, c.consumer, c.connection, c.mounting);
    if (r == MATDB_OK) r = matdbWriteArtikelSetGroup(c.set, m_hGruppen, c.set.m_hGruppe);
  }
  if (r == MATDB_OK) r = matdbFlush(1);
  if (r == MATDB_OK) return true;
  // Abandons the writes queued so far, so a failure halfway doesn't leave some groups changed and
  // others not.
  matdbFlush(0);
  matdbGetLastError(why);
  if (why.IsEmpty()) why.Format(L"Materialdatenbank: Fehler %d", r);
  return false;
}

void CSetArtDlg::OnOK() {
  if (m_bChanged) {
    // Asked before the save question, so that the user isn't offered a save that can't be carried
    // out. Component mode is exempt, as it writes to the caller's set and not to the catalogue.
    if (m_bFrameworkForm && matdbIsReadOnly() && !IsComponentMode()) {
      AfxMessageBox(L"Datei ist schreibgeschützt. Änderungen können nicht übernommen werden.", MB_ICONSTOP);
      return;
    }
    const int answer = AfxMessageBox(L"Änderungen speichern?", MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return;
    // "No" discards the copies but still closes with IDOK; "Cancel" returns to the dialog with the
    // edits intact.
    if (answer == IDNO) DropCatalogueChanges();
    if (answer == IDYES) {
      if (IsComponentMode()) {
        // The target is emptied first, then rebuilt item by item. Add creates the entry and the
        // assignment carries over its remaining members; the group handles and m_fWert belong to
        // the set and are copied after the loop.
        m_pTarget->RemoveAll();
        POSITION pos = m_ownSet.GetHeadPosition();
        while (pos) {
          const CArtikelSetItem* item = m_ownSet.GetNext(pos);
          *m_pTarget->Add(item->m_fMenge, item->m_hArtikel, item->m_nFlags) = *item;
        }
        m_pTarget->m_fWert = m_ownSet.m_fWert;
        m_pTarget->m_hGruppenTabelle = m_ownSet.m_hGruppenTabelle;
        m_pTarget->m_hGruppe = m_ownSet.m_hGruppe;
      } else {
        CString why;
        if (!WriteCatalogue(why)) {
          AfxMessageBox(L"Änderungen können nicht gespeichert werden: " + why, MB_ICONSTOP);
          // The dialog stays open after a failed write, so the edits aren't lost and the user can
          // try again.
          return;
        }
      }
    }
  }
  if (m_pTarget && m_pTarget->m_hGruppenTabelle) m_pTarget->CheckStandard();
  if (m_nModal) EndDialog(IDOK);
}

void CSetArtDlg::OnCancel() {
  DropCatalogueChanges();
  if (m_nModal) EndDialog(IDCANCEL);
}

// The names made for selection copies are dropped with the copies.
void CSetArtDlg::DropCatalogueChanges() {
  // Component mode has made no names in the database, and without copies there is nothing pending,
  // so the flush is skipped in both cases.
  if (!IsComponentMode() && !m_copies.empty()) matdbFlush(0);
  m_copies.clear();
}
