// The pipe-table editor: pages per kind of pipe, catalogue and system lists,
// the material grid and the size grid, the checks before OK, and the
// buffer's entry that runs it.
#include "PipeTab/PipeTabDlg.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cwchar>

#include <corebase/DialogExt.h>
#include <corebase/Localizer.h>
#include <corebase/Translation.h>
#include <corebase/Units.h>
#include <matdb/MatManager.h>
#include <matdb/matdb.h>

#include "PipeTabInternal.h"

namespace {

CString Tr(const wchar_t* text) { return PipeTabTranslationModule()->TranslateText(text); }

// Parses a real number first and rounds it, so a parsed 12.6 gives 13. The range is checked before
// the rounding, because lround has no defined result for a number that does not fit.
bool ParseInt(CString text, int& value) {
  double v = 0;
  if (!AfxParseReal(text, v, TRUE) || v < INT_MIN || v > INT_MAX) return false;
  value = static_cast<int>(std::lround(v));
  return true;
}

CString Num(const wchar_t* format, double v) {
  CString s;
  s.Format(format, v);
  return s;
}

// Material grid columns.
enum { kAktiv, kName, kKurz, kRough, kCoeff, kThick, kWeight, kColour };
// Size grid columns.
enum { kSAktiv, kSDN, kSInner, kSOuter, kSName, kSValve };
// Size grid columns of the rectangular duct page in ventilation.
enum { kDWidthActive, kDWidth, kDHeightActive, kDHeight };

}  // namespace

BEGIN_MESSAGE_MAP(CPipeTabDlg, CDialog)
ON_CBN_SELCHANGE(CPipeTabDlg::IDC_KATALOG, &CPipeTabDlg::OnKatalogChanged)
ON_CBN_SELCHANGE(CPipeTabDlg::IDC_SYSTEM, &CPipeTabDlg::OnSystemChanged)
ON_CBN_SELCHANGE(CPipeTabDlg::IDC_REFTAB, &CPipeTabDlg::OnRefTabChanged)
ON_BN_CLICKED(CPipeTabDlg::IDC_DETAILS, &CPipeTabDlg::OnDetails)
ON_BN_CLICKED(CPipeTabDlg::IDC_VORGABE, &CPipeTabDlg::OnVorgabe)
ON_BN_CLICKED(CPipeTabDlg::IDC_ZEIGEN, &CPipeTabDlg::OnZeigen)
ON_BN_CLICKED(CPipeTabDlg::IDC_HELP_BUTTON, &CPipeTabDlg::OnHelpButton)
ON_MESSAGE(0x10E5, &CPipeTabDlg::OnRebuild)
ON_NOTIFY(TCN_SELCHANGE, CPipeTabDlg::IDC_TAB, &CPipeTabDlg::OnTabChanged)
END_MESSAGE_MAP()

CPipeTabDlg::CPipeTabDlg(DimTabBufferClass* buffer, CWnd* parent)
    : CDialog(IDD, parent), m_buf(buffer), m_mode(buffer->GetDialogMode()) {
  // The IDC_MATERIAL and IDC_SIZES labels only reserve the place of the two grids, which
  // OnInitDialog creates on them.
  CDialogTemplate t(IDD, L"Rohrtabellen", 400, 330, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
  t.Tab(IDC_TAB, CRect(7, 7, 393, 21))
      .LText(2010, L"Hersteller", CRect(7, 26, 60, 35))
      .ComboBox(IDC_KATALOG, CRect(62, 24, 200, 120), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .LText(2011, L"System", CRect(205, 26, 240, 35))
      .ComboBox(IDC_SYSTEM, CRect(242, 24, 393, 120), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .LText(IDC_MATERIAL, L"", CRect(7, 40, 393, 150), WS_BORDER)
      .ComboBox(IDC_REFTAB, CRect(7, 154, 200, 220), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .PushButton(IDC_DETAILS, L"<< Details", CRect(205, 154, 255, 166))
      .PushButton(IDC_VORGABE, L"Vorgabe", CRect(259, 154, 309, 166))
      .PushButton(IDC_ZEIGEN, L"Material zeigen >", CRect(313, 154, 393, 166))
      .LText(IDC_SIZES, L"", CRect(7, 170, 393, 290), WS_BORDER)
      .LText(IDC_HINT, L"F5 = einfügen,  F6 = löschen", CRect(7, 294, 200, 303))
      .PushButton(IDC_HELP_BUTTON, L"Hilfe", CRect(7, 309, 57, 323))
      .DefPushButton(IDOK, L"OK", CRect(289, 309, 339, 323))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(343, 309, 393, 323));
  SetTemplate(t);
}

// ---------------------------------------------------------------- small helpers

uint32_t CPipeTabDlg::kindBit(int page) const {
  // Pages are numbered 0 rigid, 1 flexible, 2 duct throughout the dialog. This bit in m_nUsage
  // decides on which page a table appears; for the pipe pages the buffer supplies it.
  return page == 0 ? m_buf->GetStarrBit() : page == 1 ? m_buf->GetFlexBit() : PipeTabBits::kKanal;
}

// For rigid and flexible pipes the default flag lies one bit below the kind flag: a kind bit of
// 0x20 would give 0x10. Ducts have a constant of their own.
uint32_t CPipeTabDlg::defaultBit(int page) const {
  return page == 0 ? m_buf->GetStarrBit() >> 1 : page == 1 ? m_buf->GetFlexBit() >> 1 : PipeTabBits::kKanalDefault;
}

// The three pages use the mode bits 0x40, 0x80 and 0x100 in turn. They govern adding and deleting
// tables; sizes are added and deleted under 0x200 instead.
bool CPipeTabDlg::pageEditable() const { return m_userCatalog && (m_mode & (0x40u << m_page)); }

// One reason is enough to lock the values: a mere selection, a maker's catalogue or a read-only
// database. The tick columns follow rules of their own in materialValue and sizeValue.
bool CPipeTabDlg::valuesReadOnly() const { return selectionMode() || !m_userCatalog || matdbIsReadOnly(); }

bool CPipeTabDlg::drinkingCoefficient() const { return m_buf->GetMode() == 3 && (m_mode & 0x1000); }

CString CPipeTabDlg::displayName(const DimTabClass* t) const { return PipeTabLookupText(m_textTable, t->m_sName); }

// This text form is what m_default and m_current hold and what GetTab looks a table up by, so
// comparisons and assignments of those slots have to use it.
CString CPipeTabDlg::systemText(const DimTabClass* t) const {
  return t->getPipeSystem(m_buf->GetMediumKey()).ToString();
}

// Picks the slot in m_default and m_current from the page and the table's oval flag. Ducts have a
// single slot, so the flag does not count there.
int CPipeTabDlg::defaultKind(const DimTabClass* t) const {
  const bool oval = (t->m_nUsage & PipeTabBits::kOval) != 0;
  if (m_page == 2) return kDuct;
  return m_page == 0 ? (oval ? kRigidOval : kRigid) : (oval ? kFlexibleOval : kFlexible);
}

// One edition has fixed names for the two pipe pages. Otherwise the catalogue's own label wins,
// and the built-in name is used when the catalogue has none.
CString CPipeTabDlg::pageName(int page) const {
  if (page < 2 && CLocalizer::instance()->GetEditionName() == L"TessaplanSmart")
    return Tr(page == 0 ? L"Verteilleitungen" : L"Stockwerkverteilleitungen");
  const wchar_t* names[] = {L"starre Leitungen", L"flexible Leitungen", L"rechteckige Kanäle"};
  const wchar_t* labels[] = {L"LABEL_ROHRSTARR", L"LABEL_ROHRFLEXIBEL", L"LABEL_KANAL"};
  CString name;
  if (PipeTabCatalogueString(m_buf->GetKatalog(), labels[page], name)) return name;
  return Tr(names[page]);
}

void CPipeTabDlg::warn(const CString& text) { MessageBox(text, nullptr, MB_OK | MB_ICONWARNING); }

// ---------------------------------------------------------------- opening

BOOL CPipeTabDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, 0x558C0000, PipeTabTranslationModule());
  CDialog::OnInitDialog();

  auto* tab = static_cast<CTabCtrl*>(GetDlgItem(IDC_TAB));
  // m_pages translates tab positions to page numbers, since a page missing from the mode leaves no
  // gap in the tabs. Mode bits 0x5 give two tabs, the first for page 0 and the second for page 2.
  for (int page = 0; page < 3; ++page)
    if (m_mode & (1u << page)) {
      tab->InsertItem(static_cast<int>(m_pages.size()), pageName(page));
      m_pages.push_back(page);
    }
  GetDlgItem(IDC_VORGABE)->ShowWindow(selectionMode() ? SW_SHOW : SW_HIDE);
  GetDlgItem(IDC_ZEIGEN)->ShowWindow((m_mode & 0x400) && m_buf->GetCallbackFunc() ? SW_SHOW : SW_HIDE);

  m_materialGrid.CreateOnPlaceholder(this, IDC_MATERIAL);
  m_sizeGrid.CreateOnPlaceholder(this, IDC_SIZES);
  m_materialGrid.SetEmptyLastRow(TRUE);
  m_sizeGrid.SetEmptyLastRow(TRUE);

  // With nothing loaded the dialog closes itself. Returning here skips the code below, which
  // counts on at least one table.
  if (m_buf->GetAnzahl() == 0) {
    MessageBox(Tr(L"Es wurden keine Daten geladen."), nullptr, MB_OK | MB_ICONINFORMATION);
    EndDialog(IDCANCEL);
    return TRUE;
  }
  fillCatalogues();

  // A default system that names no table is replaced by the kind's default table.
  struct KindInfo {
    int kind;
    bool used;
    DimTabClass* (DimTabBufferClass::*def)();
    const wchar_t* none;
  };
  // Oval pipes and ducts exist only in ventilation, mode 5; the other modes skip those three kinds
  // in the loop.
  const bool vent = m_buf->GetMode() == 5;
  const KindInfo kinds[] = {
      {kRigid, true, &DimTabBufferClass::GetDefaultStarr, L"Kein starres Rohrmaterial vorhanden"},
      {kRigidOval, vent, &DimTabBufferClass::GetDefaultStarrOval, L"Kein starres Ovalmaterial vorhanden"},
      {kFlexibleOval, vent, &DimTabBufferClass::GetDefaultFlexibelOval, L"Kein flexibles Ovalmaterial vorhanden"},
      {kFlexible, true, &DimTabBufferClass::GetDefaultFlexibel, L"Kein flexibles Rohrmaterial vorhanden"},
      {kDuct, vent, &DimTabBufferClass::GetDefaultKanal, L"Kein Kanalmaterial vorhanden"},
  };
  for (const KindInfo& k : kinds) {
    if (!k.used) continue;
    // A reference, so the assignment of a replacement further down changes m_default itself.
    CString& def = m_default[k.kind];
    const bool rigid = k.kind == kRigid || k.kind == kRigidOval;
    if (def.IsEmpty()) continue;
    if (!m_buf->GetTab(rigid, def)) {
      // Has to be read before def is overwritten, because the message names the table that was not
      // found.
      const CString missing = SelPipeSystem(def).sTabelle;
      if (DimTabClass* fallback = (m_buf->*k.def)()) {
        CString text;
        text.Format(Tr(k.kind == kFlexibleOval || k.kind == kDuct
                           ? L"Das verwendete Material %s ist nicht vorhanden.\nWurde automatisch umgestellt auf "
                           : L"Das verwendete Material %s ist nicht vorhanden.\nEs wurde automatisch umgestellt auf "),
                    missing.GetString());
        MessageBox(text + fallback->m_sName, nullptr, MB_OK | MB_ICONINFORMATION);
        def = systemText(fallback);
        m_replaced = true;
        // A replaced default reaches the buffer only through OK, so Cancel is closed off.
        // Disabling the button does not stop Esc or the close box; those arrive in OnCancel, which
        // checks m_replaced.
        GetDlgItem(IDCANCEL)->EnableWindow(FALSE);
      } else {
        MessageBox(Tr(k.none), nullptr, MB_OK | MB_ICONINFORMATION);
        // Without any table of this kind the default text and the usage bits stay as they are.
        continue;
      }
    }
    // The default bit follows the default text.
    const int page = k.kind == kDuct ? 2 : rigid ? 0 : 1;
    const bool oval = k.kind == kRigidOval || k.kind == kFlexibleOval;
    // Looked up again because def may have been replaced just above.
    const DimTabClass* named = m_buf->GetTab(rigid, def);
    // Leaves one default table for each kind. Round and oval tables of a page share the same
    // default bit, so only tables of the same shape lose it: setting the round default on page 0
    // leaves the oval default ticked. Ducts are not divided by shape.
    for (DimTabClass* t = m_buf->AnfangTab(); t; t = m_buf->NextTab()) {
      if (!(t->m_nUsage & kindBit(page))) continue;
      if (t == named)
        t->m_nUsage |= defaultBit(page);
      else if (page == 2 || ((t->m_nUsage & PipeTabBits::kOval) != 0) == oval)
        t->m_nUsage &= ~defaultBit(page);
    }
  }

  m_details = !(m_mode & 0x8);
  showDetails();
  // The page used last is taken up again only if this mode offers it; otherwise the first tab
  // opens. It must be read before showPage, which stores the new page in the buffer.
  const int remembered = m_buf->GetDialogPage();
  showPage(std::find(m_pages.begin(), m_pages.end(), remembered) != m_pages.end() ? remembered
           : m_pages.empty()                                                      ? 0
                                                                                  : m_pages.front());
  const bool refCallback = m_buf->GetRefTblNameCallback() || m_buf->GetRefTblMapCallback();
  GetDlgItem(IDC_REFTAB)->ShowWindow(refCallback ? SW_SHOW : SW_HIDE);
  return TRUE;
}

// ---------------------------------------------------------------- pages, catalogues, systems

void CPipeTabDlg::fillCatalogues() {
  // m_catalogKeys runs parallel to the combo box: entry i is the key of item i. The items
  // therefore have to stay in the order they are added, and a sorted list would pair names with
  // the wrong keys.
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_KATALOG));
  combo->ResetContent();
  m_catalogKeys.clear();
  for (DimTabClass* t = m_buf->AnfangTab(); t; t = m_buf->NextTab()) {
    if (std::find(m_catalogKeys.begin(), m_catalogKeys.end(), t->m_sKatalogKey) != m_catalogKeys.end()) continue;
    m_catalogKeys.push_back(t->m_sKatalogKey);
    combo->AddString(!t->m_sKatalogDisplay.IsEmpty() ? t->m_sKatalogDisplay
                     : !t->m_sKatalog.IsEmpty()      ? t->m_sKatalog
                                                     : t->m_sKatalogKey);
  }
  // With exactly two catalogues and the user's own one first, the other is opened. In all other
  // cases the first one is.
  combo->SetCurSel(m_catalogKeys.size() == 2 && m_catalogKeys[0] == L"USER" ? 1 : 0);
}

// The central path for changing what is shown: showPage picks the catalogue, selectCatalogue the
// system, selectSystem the tables, and focusTable fills sizes and reference tables. m_page must be
// set first, because kindBit, the columns and the later steps read it.
void CPipeTabDlg::showPage(int page) {
  m_page = page;
  m_buf->SetDialogPage(page);
  auto* tab = static_cast<CTabCtrl*>(GetDlgItem(IDC_TAB));
  const auto at = std::find(m_pages.begin(), m_pages.end(), page);
  if (at != m_pages.end()) tab->SetCurSel(static_cast<int>(at - m_pages.begin()));
  const int kind = page == 0 ? kRigid : page == 1 ? kFlexible : kDuct;
  // In selection mode the current choice leads. An empty choice stands for the default, which is
  // also how OnOK records it.
  const CString start = selectionMode() && !m_current[kind].IsEmpty() ? m_current[kind] : m_default[kind];
  DimTabClass* t = start.IsEmpty() ? nullptr : m_buf->GetTab(page == 0, start);
  // A stored text may lead to a table of another kind; such a table cannot be shown on this page.
  if (t && !(t->m_nUsage & kindBit(page))) t = nullptr;
  int item = static_cast<CComboBox*>(GetDlgItem(IDC_KATALOG))->GetCurSel();
  if (t) {
    const auto cat = std::find(m_catalogKeys.begin(), m_catalogKeys.end(), t->m_sKatalogKey);
    if (cat != m_catalogKeys.end()) item = static_cast<int>(cat - m_catalogKeys.begin());
  }
  // Columns come before the data, because filling the lists redraws the grids and their requests
  // are answered by column number.
  setupMaterialColumns();
  setupSizeColumns();
  // GetCurSel gives -1 when nothing is selected, hence the lower bound of 0.
  selectCatalogue(std::max(0, item), t);
  // Has to follow selectCatalogue, since pageEditable depends on the m_userCatalog it sets.
  GetDlgItem(IDC_HINT)->ShowWindow(pageEditable() ? SW_SHOW : SW_HIDE);
}

void CPipeTabDlg::selectCatalogue(int item, DimTabClass* prefer) {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_KATALOG));
  combo->SetCurSel(item);
  // An index outside the list gives an empty key, which is not the user catalogue.
  const CString key = item >= 0 && item < static_cast<int>(m_catalogKeys.size()) ? m_catalogKeys[item] : CString();
  m_userCatalog = key == L"USER";
  auto* systems = static_cast<CComboBox*>(GetDlgItem(IDC_SYSTEM));
  systems->ResetContent();
  m_systemKeys.clear();
  m_textTable = 0;
  for (DimTabClass* t = m_buf->AnfangTab(); t; t = m_buf->NextTab()) {
    if (t->m_sKatalogKey != key || !(t->m_nUsage & kindBit(m_page))) continue;
    // The first table with a node supplies the text table used by displayName. This stands before
    // the duplicate test so that a later table of an already listed system can still supply it.
    if (!m_textTable && t->m_hNode) m_textTable = PipeTabNodeTextTable(t->m_hNode);
    if (std::find(m_systemKeys.begin(), m_systemKeys.end(), t->m_sSystem) != m_systemKeys.end()) continue;
    m_systemKeys.push_back(t->m_sSystem);
    systems->AddString(t->m_sSystemDisplay.IsEmpty() ? t->m_sSystem : t->m_sSystemDisplay);
  }
  if (!prefer) {
    // The page's default system when it belongs to this catalogue.
    const int kind = m_page == 0 ? kRigid : m_page == 1 ? kFlexible : kDuct;
    DimTabClass* def = m_default[kind].IsEmpty() ? nullptr : m_buf->GetTab(m_page == 0, m_default[kind]);
    if (def && def->m_sKatalogKey == key && (def->m_nUsage & kindBit(m_page))) prefer = def;
  }
  // Starts with the first system, or -1 for an empty list, which clears the selection and leads to
  // an empty table list.
  int sys = m_systemKeys.empty() ? -1 : 0;
  if (prefer) {
    const auto at = std::find(m_systemKeys.begin(), m_systemKeys.end(), prefer->m_sSystem);
    if (at != m_systemKeys.end()) sys = static_cast<int>(at - m_systemKeys.begin());
  }
  selectSystem(sys, prefer);
}

void CPipeTabDlg::selectSystem(int item, DimTabClass* prefer) {
  static_cast<CComboBox*>(GetDlgItem(IDC_SYSTEM))->SetCurSel(item);
  const int cat = static_cast<CComboBox*>(GetDlgItem(IDC_KATALOG))->GetCurSel();
  const CString catKey = cat >= 0 && cat < static_cast<int>(m_catalogKeys.size()) ? m_catalogKeys[cat] : CString();
  const CString sysKey = item >= 0 && item < static_cast<int>(m_systemKeys.size()) ? m_systemKeys[item] : CString();
  m_tables.clear();
  // m_tables holds pointers to the buffer's tables in the order of the grid rows, so a row number
  // is an index into it. Tables marked as deleted are still in the buffer and have to be filtered
  // out here.
  for (DimTabClass* t = m_buf->AnfangTab(); t; t = m_buf->NextTab())
    if (t->m_sKatalogKey == catKey && t->m_sSystem == sysKey && (t->m_nUsage & kindBit(m_page)) &&
        !(t->m_nUsage & (PipeTabBits::kDelete | 0x04000000u)))
      m_tables.push_back(t);
  if (m_tables.empty() && !m_userCatalog && !catKey.IsEmpty() && !m_switchedOnce) {
    // A maker's catalogue without tables of this kind: look once on another page.
    m_switchedOnce = true;
    const int other = m_page == 0 ? 1 : 0;
    if (std::find(m_pages.begin(), m_pages.end(), other) != m_pages.end()) {
      showPage(other);
      // The nested call has already chosen the tables and the focus for the other page; going on
      // would overwrite them.
      return;
    }
  }
  // The old row number belongs to the previous list. At -1 a cursor move skips materialLeaveRow
  // instead of applying that number to the new tables.
  m_materialRow = -1;
  focusTable(prefer && std::find(m_tables.begin(), m_tables.end(), prefer) != m_tables.end()
                 ? prefer
                 : (m_tables.empty() ? nullptr : m_tables.front()));
  m_materialGrid.Redraw();
}

// Null is allowed and means no table: the size grid and the reference list are then emptied.
// m_focus is set before SelectRow, so a cursor move to that row finds the table already in focus
// and does not refill the lists.
void CPipeTabDlg::focusTable(DimTabClass* t) {
  m_focus = t;
  const auto at = std::find(m_tables.begin(), m_tables.end(), t);
  if (t && at != m_tables.end()) {
    m_materialRow = static_cast<int>(at - m_tables.begin());
    m_materialGrid.Redraw();
    m_materialGrid.SelectRow(m_materialRow);
  }
  fillSizes();
  fillRefCombo();
}

// m_sizes is the visible part of the table's chain of sizes. Deleted ones stay in the chain with
// their flag and are left out here.
void CPipeTabDlg::fillSizes() {
  m_sizes.clear();
  m_sizeRow = -1;
  if (m_focus)
    for (SDim* d = m_focus->GetFirst(); d; d = d->next)
      if (!(d->flags & PipeTabBits::kDimDelete)) m_sizes.push_back(d);
  m_sizeGrid.Redraw();
}

void CPipeTabDlg::fillRefCombo() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_REFTAB));
  combo->ResetContent();
  if (!m_focus) return;
  // The name callback comes first, and its items stand in the order of GetRefTblNames, which lets
  // OnRefTabChanged use the item number directly. The map callback is used only when there is no
  // name callback.
  if (const auto& nameCb = m_buf->GetRefTblNameCallback()) {
    const CStringArray& names = m_buf->GetRefTblNames();
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
      const int item = combo->AddString(nameCb(names[i]));
      if (names[i] == m_focus->m_sRefTab1) combo->SetCurSel(item);
    }
  } else if (const auto& mapCb = m_buf->GetRefTblMapCallback()) {
    std::map<CString, CString> map;
    mapCb(m_focus, map);
    // Texts beginning with IPC or UPC go to the end; within both groups the order of the map's
    // keys remains. Keys 1, 2, 3 with the texts "UPC a", "B", "C" are listed as "B", "C", "UPC a".
    std::vector<std::pair<CString, CString>> first, last;
    for (const auto& kv : map) {
      const bool late = kv.second.Left(3) == L"IPC" || kv.second.Left(3) == L"UPC";
      (late ? last : first).push_back(kv);
    }
    first.insert(first.end(), last.begin(), last.end());
    for (const auto& kv : first) {
      const int item = combo->AddString(kv.second);
      if (kv.first == m_focus->m_sRefTab2) combo->SetCurSel(item);
    }
  }
  // An empty list shows the error text as its only item. The box is disabled so that this text
  // cannot be chosen as a table.
  if (combo->GetCount() == 0) {
    combo->AddString(Tr(L"Fehler - keine Referenzlängentabellen gefunden"));
    combo->SetCurSel(0);
    combo->EnableWindow(FALSE);
  } else {
    combo->EnableWindow(TRUE);
  }
}

void CPipeTabDlg::OnKatalogChanged() {
  selectCatalogue(static_cast<CComboBox*>(GetDlgItem(IDC_KATALOG))->GetCurSel(), nullptr);
  GetDlgItem(IDC_HINT)->ShowWindow(pageEditable() ? SW_SHOW : SW_HIDE);
}

void CPipeTabDlg::OnSystemChanged() {
  selectSystem(static_cast<CComboBox*>(GetDlgItem(IDC_SYSTEM))->GetCurSel(), nullptr);
}

void CPipeTabDlg::OnTabChanged(NMHDR*, LRESULT* pResult) {
  const int sel = static_cast<CTabCtrl*>(GetDlgItem(IDC_TAB))->GetCurSel();
  if (sel >= 0 && sel < static_cast<int>(m_pages.size())) showPage(m_pages[sel]);
  *pResult = 0;
}

void CPipeTabDlg::OnRefTabChanged() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_REFTAB));
  const int sel = combo->GetCurSel();
  if (!m_focus || sel < 0) return;
  if (m_buf->GetRefTblNameCallback()) {
    const CStringArray& names = m_buf->GetRefTblNames();
    if (sel < names.GetSize()) m_focus->m_sRefTab1 = names[sel];
  } else if (const auto& mapCb = m_buf->GetRefTblMapCallback()) {
    std::map<CString, CString> map;
    mapCb(m_focus, map);
    // The items were regrouped in fillRefCombo, so an item number says nothing about the position
    // in the map. The key is found through the item's text.
    CString text;
    combo->GetLBText(sel, text);
    for (const auto& kv : map)
      if (kv.second == text) m_focus->m_sRefTab2 = kv.first;
  }
  m_modified = true;
}

void CPipeTabDlg::showDetails() {
  m_sizeGrid.ShowWindow(m_details ? SW_SHOW : SW_HIDE);
  SetDlgItemText(IDC_DETAILS, Tr(m_details ? L"<< Details" : L"Details >>"));
}

void CPipeTabDlg::OnDetails() {
  m_details = !m_details;
  showDetails();
}

void CPipeTabDlg::OnVorgabe() {
  const int kind = m_page == 0 ? kRigid : m_page == 1 ? kFlexible : kDuct;
  m_current[kind] = m_default[kind];
  showPage(m_page);
  // Set last, because a cursor move to another table clears it. OnOK uses it to tell a return to
  // the default from picking the same table by hand.
  m_defaultPressed = true;
}

void CPipeTabDlg::OnZeigen() {
  if ((m_mode & 0x400) && m_buf->GetCallbackFunc()) m_buf->GetCallbackFunc()(1);
}

void CPipeTabDlg::OnHelpButton() { VxSendUiHelp(0, 112); }

// Serves both the posted message and headerMenu. The columns are built anew because their titles
// contain the unit, and the redraw fetches the values again in that unit.
LRESULT CPipeTabDlg::OnRebuild(WPARAM, LPARAM) {
  setupMaterialColumns();
  setupSizeColumns();
  m_materialGrid.Redraw();
  m_sizeGrid.Redraw();
  return 0;
}

// ---------------------------------------------------------------- grid columns

void CPipeTabDlg::setupMaterialColumns() {
  // All eight columns are added on each page and the unwanted ones only hidden, so that the column
  // number always matches the material enum used by materialValue and materialEdit.
  CVxGridCtrl& g = m_materialGrid;
  g.ClearColumns();
  const DWORD hideInSelection = selectionMode() ? DWORD(VXGF_HIDDEN) : DWORD(0);
  const int mode = m_buf->GetMode();
  g.AddColumn(VXGT_CHECK, Tr(L"Aktiv"), nullptr, 20, hideInSelection);
  g.AddColumn(VXGT_TEXT, Tr(L"Bezeichnung"), nullptr, 150, 0);
  g.AddColumn(VXGT_TEXT, Tr(L"Kürzel"), nullptr, 20, 0);
  CString rough = Tr(L"@Spalte Rohrtabellen@Rauheit") + L"\n" +
                  (m_unitRoughness ? vxUnits::getUnitLabel(m_unitRoughness) : CString(L"mm"));
  // Mode 4 works without roughness, and with drinkingCoefficient() the next column takes its
  // place; at most one of the two is visible.
  g.AddColumn(VXGT_TEXT, rough, nullptr, 25, mode == 4 || drinkingCoefficient() ? DWORD(VXGF_HIDDEN) : DWORD(0));
  g.AddColumn(VXGT_REAL, Tr(L"@Spalte Rohrtabellen: Rauheitskoeffizient@c"), L"%g", 15,
              drinkingCoefficient() ? DWORD(0) : DWORD(VXGF_HIDDEN));
  const DWORD ductOnly = m_page == 2 ? DWORD(0) : DWORD(VXGF_HIDDEN);
  g.AddColumn(VXGT_REAL, Tr(L"@Spalte Rohrtabellen@Dicke") + L"\nmm", L"%.2f", 30, ductOnly);
  g.AddColumn(VXGT_REAL, Tr(L"Gewicht\nkg/m²"), L"%.2f", 30, ductOnly);
  g.AddColumn(VXGT_INT, Tr(L"Farbe"), nullptr, 25, (m_mode & 0x400) ? DWORD(0) : DWORD(VXGF_HIDDEN));
  g.SetColumnSet(m_page);
  g.SetLayoutName(L"Rohrtabellen");
  g.EndColumnSetup();
}

void CPipeTabDlg::setupSizeColumns() {
  CVxGridCtrl& g = m_sizeGrid;
  g.ClearColumns();
  // The duct layout has four columns with a meaning of their own and goes with the kDWidth enum.
  // Both other layouts have six that match the kSDN enum.
  if (ductColumns()) {
    g.AddColumn(VXGT_CHECK, Tr(L"Aktiv"), nullptr, 6, 0);
    g.AddColumn(VXGT_TEXT, Tr(L"Breite\nmm"), nullptr, 8, 0);
    g.AddColumn(VXGT_CHECK, Tr(L"Aktiv"), nullptr, 6, 0);
    g.AddColumn(VXGT_TEXT, Tr(L"Höhe\nmm"), nullptr, 8, 0);
  } else if (m_buf->GetMode() == 5) {
    g.AddColumn(VXGT_CHECK, Tr(L"Aktiv"), nullptr, 6, 0);
    g.AddColumn(VXGT_TEXT, L"DN", nullptr, 8, 0);
    g.AddColumn(VXGT_TEXT, Tr(L"Breite(Oval)\nmm"), nullptr, 8, 0);
    g.AddColumn(VXGT_TEXT, Tr(L"Höhe(Oval)\nmm"), nullptr, 8, 0);
    g.AddColumn(VXGT_TEXT, Tr(L"Dimensions-\nbezeichnung"), nullptr, 14, 0);
    // An empty hidden column in place of the valve size, which keeps the number of columns equal
    // to the general layout.
    g.AddColumn(VXGT_TEXT, CString(), nullptr, 8, VXGF_HIDDEN);
  } else {
    g.AddColumn(VXGT_CHECK, Tr(L"Aktiv"), nullptr, 6, 0);
    g.AddColumn(VXGT_TEXT, m_unitDN ? vxUnits::getUnitLabel(m_unitDN) : CString(L"DN"), nullptr, 8, 0);
    g.AddColumn(VXGT_TEXT,
                m_unitDiameter ? Tr(L"d Innen") + L"\n" + vxUnits::getUnitLabel(m_unitDiameter) : Tr(L"d Innen\nmm"),
                nullptr, 8, 0);
    g.AddColumn(VXGT_TEXT,
                m_unitDiameter ? Tr(L"d Außen") + L"\n" + vxUnits::getUnitLabel(m_unitDiameter) : Tr(L"d Außen\nmm"),
                nullptr, 8, 0);
    g.AddColumn(VXGT_TEXT, Tr(L"Dimensions-\nbezeichnung"), nullptr, 14, 0);
    g.AddColumn(VXGT_TEXT, Tr(L"Armatur-\ngröße"), nullptr, 8, m_buf->GetMode() == 4 ? DWORD(VXGF_HIDDEN) : DWORD(0));
  }
  // Both grids use the same layout name, so the sets are kept apart by number: 0 to 2 for
  // materials, 10 to 12 for sizes.
  g.SetColumnSet(10 + m_page);
  g.SetLayoutName(L"Rohrtabellen");
  g.EndColumnSetup();
}

// ---------------------------------------------------------------- grid requests

BOOL CPipeTabDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The two grids share one handler; notifications of other controls go on to the base class.
  if (wParam != IDC_MATERIAL && wParam != IDC_SIZES) return CDialog::OnNotify(wParam, lParam, pResult);
  auto& nm = *reinterpret_cast<VXGRIDNOTIFY*>(lParam);
  *pResult = 0;
  const bool material = wParam == IDC_MATERIAL;
  switch (VxGridCodeOf(&nm.hdr)) {
    case VXGN_VALUE: material ? materialValue(nm) : sizeValue(nm); break;
    case VXGN_EDITEND: material ? materialEdit(nm) : sizeEdit(nm); break;
    case VXGN_INSERTROW: material ? materialInsert(nm) : sizeInsert(nm); break;
    case VXGN_DELETEROWS: material ? materialDelete(nm) : sizeDelete(nm); break;
    case VXGN_ENTERCELL:
      if (material)
        materialEnterCell(nm);
      else
        nm.bHandled = 1;
      break;
    case VXGN_ROWEDITABLE: nm.bHandled = 1; break;
    case VXGN_VALIDATEROW: material ? materialLeaveRow(nm.nRow) : sizeLeaveRow(nm.nRow); break;
    case VXGN_CURSORMOVE:
      if (material) {
        const int previous = m_materialRow;
        int row = nm.nRow;
        if (previous != row && previous >= 0) {
          // A new table left without a name goes; the rows below it move up.
          const size_t before = m_tables.size();
          materialLeaveRow(previous);
          // nm.nRow was counted before the removal. Leaving the unnamed row 1 for row 3 removes
          // row 1, so the target is now row 2. A target above the removed row keeps its number.
          if (m_tables.size() < before && previous < row) --row;
        }
        // Assigned after materialLeaveRow, which may have reset it to -1.
        m_materialRow = row;
        // The grid's empty last row lies one past the tables and gives a null focus.
        DimTabClass* t = row >= 0 && row < static_cast<int>(m_tables.size()) ? m_tables[row] : nullptr;
        // Only a change of table refills the lists. It also cancels the effect of the default
        // button, since another material has now been picked.
        if (t != m_focus) {
          m_defaultPressed = false;
          m_focus = t;
          fillSizes();
          fillRefCombo();
        }
      } else {
        int row = nm.nRow;
        if (m_sizeRow != row && m_sizeRow >= 0) {
          // An incomplete size goes; the rows below it move up.
          const size_t before = m_sizes.size();
          const int previous = m_sizeRow;
          sizeLeaveRow(previous);
          if (m_sizes.size() < before && previous < row) --row;
        }
        // As with the materials, the new row is stored after sizeLeaveRow has had its chance to
        // reset it.
        m_sizeRow = row;
      }
      break;
    case VXGN_HEADERRCLICK: headerMenu(material ? int(IDC_MATERIAL) : int(IDC_SIZES), nm.nCol); break;
    default: break;
  }
  return TRUE;
}

void CPipeTabDlg::materialValue(VXGRIDNOTIFY& nm) {
  if (nm.nRow < 0 || nm.nRow >= static_cast<int>(m_tables.size())) return;
  const DimTabClass* t = m_tables[nm.nRow];
  CVxGridValue& v = *nm.pValue;
  switch (nm.nCol) {
    case kAktiv: v.SetCheck((t->m_nUsage & defaultBit(m_page)) != 0); break;
    case kName: v.SetText(displayName(t)); break;
    case kKurz: v.SetText(t->m_sKurzbez); break;
    case kRough:
      v.SetText(m_unitRoughness ? vxUnits::base2TargetString(static_cast<double>(t->m_fRauhigkeit), m_unitRoughness)
                                : Num(L"%5.4f", t->m_fRauhigkeit));
      break;
    case kCoeff: v.SetReal(t->m_fRauhKoeff); break;
    case kThick: v.SetReal(t->m_fDicke); break;
    case kWeight: v.SetReal(t->m_fGewicht); break;
    case kColour: v.SetInt(t->m_nFarbe); break;
    default: return;
  }
  // The tick stays open even in a locked catalogue, because it moves the default and changes none
  // of the catalogue's values.
  if (nm.nCol != kAktiv && valuesReadOnly()) nm.nFlags |= static_cast<int32_t>(VXGF_READONLY);
  nm.bHandled = 1;
}

void CPipeTabDlg::materialEnterCell(VXGRIDNOTIFY& nm) {
  // Accepted unless a check below takes it back. A row is filled from left to right: the short
  // code needs a name first, and the roughness needs a short code.
  nm.bHandled = 1;
  if (nm.nRow < 0 || nm.nRow >= static_cast<int>(m_tables.size())) return;
  const DimTabClass* t = m_tables[nm.nRow];
  if (nm.nCol == kKurz && t->m_sName.IsEmpty()) {
    warn(Tr(L"Ungültige Bezeichnung!"));
    nm.bHandled = 0;
  } else if (nm.nCol == kRough && t->m_sKurzbez.IsEmpty()) {
    warn(Tr(L"Ungültiges Kürzel!"));
    nm.bHandled = 0;
  }
}

void CPipeTabDlg::materialEdit(VXGRIDNOTIFY& nm) {
  if (nm.nRow < 0 || nm.nRow >= static_cast<int>(m_tables.size())) return;
  DimTabClass* t = m_tables[nm.nRow];
  CString text = nm.pValue->GetText();
  switch (nm.nCol) {
    case kAktiv: {
      if (!nm.pValue->GetCheck()) return;  // the default moves by ticking another table
      const bool oval = (t->m_nUsage & PipeTabBits::kOval) != 0;
      // Runs over the whole buffer and not just the listed tables, because the previous default
      // may belong to another catalogue or system. The shape rule is the one used in OnInitDialog.
      for (DimTabClass* o = m_buf->AnfangTab(); o; o = m_buf->NextTab())
        if (o != t && (o->m_nUsage & kindBit(m_page)) &&
            (m_page == 2 || ((o->m_nUsage & PipeTabBits::kOval) != 0) == oval))
          o->m_nUsage &= ~defaultBit(m_page);
      t->m_nUsage |= defaultBit(m_page);
      m_default[defaultKind(t)] = systemText(t);
      // In selection mode the tick is also the choice, so both slots move together.
      if (selectionMode()) m_current[defaultKind(t)] = systemText(t);
      break;
    }
    case kName: {
      text.Trim();
      // The replacement comes before the tests for empty and duplicate names, so that they see the
      // text as it will be stored: "a.b\c" becomes "a,b,c".
      text.Replace(L'.', L',');
      text.Replace(L'\\', L',');
      if (text.IsEmpty()) {
        warn(Tr(L"Ungültige Bezeichnung!"));
        return;
      }
      if (!m_userCatalog) return;
      if (t->m_sName.IsEmpty() || !t->m_hNode) {
        // A table not stored yet takes the text as its name.
        for (DimTabClass* o = m_buf->AnfangTab(); o; o = m_buf->NextTab())
          if (o != t && o->m_sName == text) {
            warn(Tr(L"Name ist bereits vergeben!"));
            return;
          }
        t->m_sName = text;
      } else if (text != displayName(t)) {
        // A stored table keeps its name; the text becomes its display text in the catalogue.
        MATHANDLE table = 0;
        // A result other than 0 is an error code. Returning then leaves the edit unhandled and the
        // text table as before.
        if (const int r = PipeTabWriteText(t->m_hNode, t->m_sName, text, table)) {
          CMatManager::ShowMatError(r, 0);
          return;
        }
        // displayName reads through this handle, so the new text appears at the redraw below.
        m_textTable = table;
      }
      break;
    }
    case kKurz:
      text.Trim();
      if (text.IsEmpty()) {
        warn(Tr(L"Ungültiges Kürzel!"));
        return;
      }
      t->m_sKurzbez = text;
      break;
    case kRough: {
      double v = 0;
      bool ok = m_unitRoughness ? vxUnits::targetString2Base(text, m_unitRoughness, v) : AfxParseReal(text, v, TRUE);
      // Zero is refused too: outside mode 4 checkTables accepts a table only with a roughness
      // above 0.
      if (!ok || v <= 0) {
        warn(Tr(L"Ungültige Rohrrauhigkeit!"));
        return;
      }
      t->m_fRauhigkeit = static_cast<float>(v);
      break;
    }
    case kCoeff: {
      double v = 0;
      if (!AfxParseReal(text, v, TRUE) || v <= 0 || v > 1000) {
        warn(Tr(L"Ungültige Wert!"));
        return;
      }
      t->m_fRauhKoeff = static_cast<float>(v);
      break;
    }
    case kThick:
    case kWeight: {
      double v = 0;
      if (!AfxParseReal(text, v, TRUE)) return;
      (nm.nCol == kThick ? t->m_fDicke : t->m_fGewicht) = static_cast<float>(v);
      break;
    }
    case kColour: {
      int v = 0;
      if (!ParseInt(text, v)) return;
      t->m_nFarbe = v;
      break;
    }
    default: return;
  }
  // Reached by accepted edits only; the refusals above return with bHandled unchanged and the
  // dialog not marked as modified.
  m_modified = true;
  nm.bHandled = 1;
  m_materialGrid.Redraw();
}

// The table is only marked and taken out of the grid list; the object stays in the buffer, where
// the loops over all tables still meet it. Callers have to compare the size of m_tables before and
// after, since the rows below move up.
void CPipeTabDlg::materialLeaveRow(int row) {
  if (row < 0 || row >= static_cast<int>(m_tables.size())) return;
  DimTabClass* t = m_tables[row];
  if (!t->m_sName.IsEmpty()) return;
  // A new table left without a name goes.
  t->m_nUsage |= PipeTabBits::kDelete;
  m_tables.erase(m_tables.begin() + row);
  // The sizes on view belong to the table just dropped, so focus and size list are cleared
  // together.
  if (m_focus == t) {
    m_focus = nullptr;
    fillSizes();
  }
  if (m_materialRow >= row) m_materialRow = -1;
  m_modified = true;
  m_materialGrid.Redraw();
}

void CPipeTabDlg::materialInsert(VXGRIDNOTIFY& nm) {
  if (matdbIsReadOnly()) {
    warn(Tr(L"Datei ist schreibgeschützt !"));
    return;
  }
  if (!pageEditable()) return;
  // Limits the row to the list, its end included: with three tables, row 7 becomes 3 and the new
  // one is appended.
  const int row = std::clamp(nm.nRow, 0, static_cast<int>(m_tables.size()));
  // Only the row directly above is tested, which keeps half-filled rows from piling up when
  // inserting downwards.
  if (row > 0 && (m_tables[row - 1]->m_sName.IsEmpty() || m_tables[row - 1]->m_sKurzbez.IsEmpty())) {
    warn(Tr(L"Zunächst bitte die ungültige Zeile ausfüllen!"));
    return;
  }
  auto* t = new DimTabClass;
  t->m_sKatalogKey = L"USER";
  t->m_sSystem = L"Benutzerdefiniert";
  // Takes the catalogue's name and display text from the first user table found. If there is none,
  // both stay as the new table has them.
  for (DimTabClass* o = m_buf->AnfangTab(); o; o = m_buf->NextTab())
    if (o->m_sKatalogKey == L"USER") {
      t->m_sKatalog = o->m_sKatalog;
      t->m_sKatalogDisplay = o->m_sKatalogDisplay;
      break;
    }
  t->m_sSystemDisplay = Tr(L"Benutzerdefiniert");
  t->m_nUsage = kindBit(m_page);
  t->m_nFarbe = PipeTabNextColour();
  // The table is handed to the buffer at once, not at OK; from here on the dialog keeps just the
  // pointer.
  m_buf->Add(t);
  m_tables.insert(m_tables.begin() + row, t);
  m_materialRow = row;
  m_focus = t;
  fillSizes();
  m_modified = true;
  nm.bHandled = 1;
  m_materialGrid.Redraw();
}

void CPipeTabDlg::materialDelete(VXGRIDNOTIFY& nm) {
  if (!pageEditable() || nm.nRow < 0 || nm.nRow >= static_cast<int>(m_tables.size())) return;
  DimTabClass* t = m_tables[nm.nRow];
  // The default table of the page carries both bits and is kept, as the kind would otherwise lose
  // its default. Ticking another table first frees it.
  if (containsBits(t->m_nUsage, kindBit(m_page) | defaultBit(m_page))) {
    warn(
        Tr(L"Das aktuell ausgewählte Material kann nicht gelöscht werden.\nWählen Sie zunächst ein anderes "
           L"Material aus."));
    return;
  }
  // Only a mark: selectSystem no longer lists the table and checkTables passes over it.
  t->m_nUsage |= PipeTabBits::kDelete;
  m_tables.erase(m_tables.begin() + nm.nRow);
  m_focus = nullptr;
  m_materialRow = -1;
  fillSizes();
  m_modified = true;
  nm.bHandled = 1;
  m_materialGrid.Redraw();
}

void CPipeTabDlg::sizeValue(VXGRIDNOTIFY& nm) {
  if (nm.nRow < 0 || nm.nRow >= static_cast<int>(m_sizes.size())) return;
  const SDim* d = m_sizes[nm.nRow];
  CVxGridValue& v = *nm.pValue;
  const bool vent = m_buf->GetMode() == 5;
  // A unit setting converts from the stored base value; without one the plain number is shown.
  // Ventilation ignores the unit settings, in line with sizeEdit and headerMenu.
  auto dn = [&](int value) {
    return m_unitDN && !vent ? vxUnits::base2TargetString(value, m_unitDN) : Num(L"%.0f", value);
  };
  auto dia = [&](double value) {
    return vent             ? Num(L"%.0f", value)
           : m_unitDiameter ? vxUnits::base2TargetString(value, m_unitDiameter)
                            : Num(L"%.2f", value);
  };
  const bool duct = ductColumns();
  // Column 2 is a tick for ducts but the inner diameter for pipes, so the test depends on the
  // layout.
  const bool check = duct ? (nm.nCol == kDWidthActive || nm.nCol == kDHeightActive) : nm.nCol == kSAktiv;
  if (duct) {
    switch (nm.nCol) {
      // One size record serves two independent duct entries: a width in di with flag 0x1 and a
      // height in da with flag 0x2.
      case kDWidthActive: v.SetCheck((d->flags & 0x1) != 0); break;
      case kDWidth: v.SetText(dia(d->di)); break;
      case kDHeightActive: v.SetCheck((d->flags & 0x2) != 0); break;
      case kDHeight: v.SetText(dia(d->da)); break;
      default: return;
    }
  } else {
    switch (nm.nCol) {
      // Whether a pipe size is active is kept for each mode in its own flag, so ticking it here
      // does not touch the other modes' flags.
      case kSAktiv: v.SetCheck((d->flags & PipeTabModeFlag(m_buf->GetMode())) != 0); break;
      case kSDN: v.SetText(dn(d->DN)); break;
      case kSInner: v.SetText(dia(d->di)); break;
      case kSOuter: v.SetText(dia(d->da)); break;
      case kSName: v.SetText(d->name); break;
      case kSValve: v.SetText(dn(d->armatur)); break;
      default: return;
    }
  }
  // Ticks are locked only in selection mode, so sizes of a maker's catalogue can still be switched
  // on and off. The values follow the stricter rule.
  const bool readOnly = check ? selectionMode() : valuesReadOnly();
  if (readOnly) nm.nFlags |= static_cast<int32_t>(VXGF_READONLY);
  nm.bHandled = 1;
}

void CPipeTabDlg::sizeEdit(VXGRIDNOTIFY& nm) {
  if (nm.nRow < 0 || nm.nRow >= static_cast<int>(m_sizes.size())) return;
  SDim* d = m_sizes[nm.nRow];
  const CString text = nm.pValue->GetText();
  const bool vent = m_buf->GetMode() == 5;
  auto setFlag = [&](uint32_t flag) { d->flags = nm.pValue->GetCheck() ? (d->flags | flag) : (d->flags & ~flag); };
  // Nominal sizes through the DN unit, diameters through the diameter unit;
  // in ventilation both as whole numbers.
  auto read = [&](vxUnitSetting* unit, double& v) {
    if (vent) {
      int i = 0;
      if (!ParseInt(text, i)) return false;
      v = i;
    } else if (!(unit ? vxUnits::targetString2Base(text, unit, v) : AfxParseReal(text, v, TRUE))) {
      return false;
    }
    // Zero is let through here, because a new row is filled cell by cell. Whether the row is
    // complete is judged when it is left.
    return v >= 0;
  };
  double v = 0;
  // Maps the duct columns onto the pipe cases, because the numbers of the two enums overlap: the
  // duct width is column 1, which is DN for pipes. Width and height go on as kSInner and kSOuter,
  // the two ticks as -1 and -2, and -3 ends in the default case.
  const int col = ductColumns() ? (nm.nCol == kDWidthActive    ? -1
                                   : nm.nCol == kDWidth        ? int(kSInner)
                                   : nm.nCol == kDHeightActive ? -2
                                   : nm.nCol == kDHeight       ? int(kSOuter)
                                                               : -3)
                                : nm.nCol;
  switch (col) {
    case -1: setFlag(0x1); break;
    case -2: setFlag(0x2); break;
    case kSAktiv: setFlag(PipeTabModeFlag(m_buf->GetMode())); break;
    case kSDN:
    case kSValve:
      if (!read(m_unitDN, v)) return;
      (col == kSDN ? d->DN : d->armatur) = static_cast<int32_t>(std::lround(v));
      break;
    case kSInner:
    case kSOuter:
      if (!read(m_unitDiameter, v)) return;
      (col == kSInner ? d->di : d->da) = v;
      // A width or height in the first row makes a ventilation pipe table oval.
      if (vent && m_page != 2 && nm.nRow == 0 && v > 0 && m_focus) m_focus->m_nUsage |= PipeTabBits::kOval;
      break;
    case kSName: d->name = text; break;
    default: return;
  }
  m_modified = true;
  nm.bHandled = 1;
  m_sizeGrid.Redraw();
}

void CPipeTabDlg::sizeInsert(VXGRIDNOTIFY& nm) {
  if (matdbIsReadOnly()) {
    warn(Tr(L"Datei ist schreibgeschützt !"));
    return;
  }
  if (!m_userCatalog || !(m_mode & 0x200) || !m_focus) return;
  const int row = std::clamp(nm.nRow, 0, static_cast<int>(m_sizes.size()));
  if (row > 0) {
    const SDim* above = m_sizes[row - 1];
    // A row without any dimension directly above must be filled before another is added.
    if (above->DN == 0 && above->di == 0 && above->da == 0) return;
  }
  auto* d = new SDim;
  // The list handle comes from the table's first size. It must be read before Add, since in an
  // empty table the new size itself would be the only one to find.
  if (m_focus->GetFirst()) d->hList = m_focus->GetFirst()->hList;
  // A new duct size starts with both width and height active; other sizes start active for the
  // current mode.
  d->flags = m_buf->GetMode() == 5 && m_page == 2 ? 0x3 : PipeTabModeFlag(m_buf->GetMode());
  m_focus->Add(d);
  // Decides where the row appears for now. When fillSizes runs again, the order follows the
  // table's chain.
  m_sizes.insert(m_sizes.begin() + row, d);
  m_sizeRow = row;
  m_modified = true;
  nm.bHandled = 1;
  m_sizeGrid.Redraw();
}

void CPipeTabDlg::sizeDelete(VXGRIDNOTIFY& nm) {
  if (!m_userCatalog || !(m_mode & 0x200) || !m_focus) return;
  if (nm.nRow < 0 || nm.nRow >= static_cast<int>(m_sizes.size())) return;
  // The size stays in the table's chain with its mark, and fillSizes and checkTables pass over it.
  m_sizes[nm.nRow]->flags |= PipeTabBits::kDimDelete;
  m_sizes.erase(m_sizes.begin() + nm.nRow);
  // sizeEdit sets the oval flag from the first row. Without any size left, the table can become
  // round or oval anew.
  if (m_sizes.empty()) m_focus->m_nUsage &= ~PipeTabBits::kOval;
  m_sizeRow = -1;
  m_modified = true;
  nm.bHandled = 1;
  m_sizeGrid.Redraw();
}

void CPipeTabDlg::sizeLeaveRow(int row) {
  if (!m_focus || row < 0 || row >= static_cast<int>(m_sizes.size())) return;
  SDim* d = m_sizes[row];
  const bool oval = m_page == 2 || (m_focus->m_nUsage & PipeTabBits::kOval);
  // Ducts and oval pipes need width and height, round ventilation pipes only DN, other pipes DN
  // and inner diameter. A row with DN 100 and no diameter stays in ventilation but goes in the
  // other modes.
  const bool complete = oval ? (d->di > 0 && d->da > 0) : m_buf->GetMode() == 5 ? d->DN > 0 : (d->DN > 0 && d->di > 0);
  if (complete) return;
  // An incomplete size goes.
  m_sizes.erase(m_sizes.begin() + row);
  // Unlike sizeDelete, this removes the size from the table instead of marking it. Its pointer has
  // already left m_sizes, so the grid cannot ask for it any more.
  m_focus->Del(d);
  m_sizeRow = -1;
  m_sizeGrid.Redraw();
}

void CPipeTabDlg::headerMenu(int grid, int col) {
  vxUnitSetting* unit = nullptr;
  // Must stand before the column tests, which would otherwise find a unit for these columns as
  // well.
  if (grid == IDC_SIZES && m_buf->GetMode() == 5) return;  // ventilation sizes are plain millimetres
  if (grid == IDC_MATERIAL && col == kRough) unit = m_unitRoughness;
  if (grid == IDC_SIZES && (col == kSDN || col == kSValve)) unit = m_unitDN;
  if (grid == IDC_SIZES && (col == kSInner || col == kSOuter)) unit = m_unitDiameter;
  // Reached without a unit by columns that have none and by units the caller passed as null; no
  // menu opens then.
  if (!unit) return;
  CRect rc;
  GetDlgItem(grid)->GetWindowRect(&rc);
  if (vxUnits::doVxUnitContextMenu(unit, this, rc.TopLeft(), 0)) OnRebuild(0, 0);
}

// ---------------------------------------------------------------- OK and Cancel

bool CPipeTabDlg::checkTables() {
  const int mode = m_buf->GetMode();
  // Checks all tables of the buffer, including those of other pages and catalogues, and stops at
  // the first incomplete one.
  for (DimTabClass* t = m_buf->AnfangTab(); t; t = m_buf->NextTab()) {
    if (t->m_nUsage & PipeTabBits::kDelete) continue;
    const bool duct = (t->m_nUsage & PipeTabBits::kKanal) != 0;
    const bool oval = (t->m_nUsage & PipeTabBits::kOval) != 0;
    const CString line = L"\n" + displayName(t) + L"\n" + t->m_sKurzbez;
    if (t->m_sName.IsEmpty() || t->m_sKurzbez.IsEmpty()) {
      warn(Tr(L"Unvollständige Materialangaben!") + L"\n" + t->m_sName + L"\n" + t->m_sKurzbez);
      return false;
    }
    if (mode == 5 && duct && (t->m_fDicke == 0 || t->m_fGewicht == 0)) {
      CString text;
      text.Format(Tr(L"Unvollständige Materialangaben unter %s!"), displayName(t).GetString());
      warn(text);
      return false;
    }
    // In mode 4 the roughness column is hidden, so its value is not asked for there.
    if (mode == 4 || t->m_fRauhigkeit > 0) {
      int count = 0;
      bool complete = true;
      for (SDim* d = t->GetFirst(); d; d = d->next) {
        if (d->flags & PipeTabBits::kDimDelete) continue;
        ++count;
        if (!duct && d->name.IsEmpty()) complete = false;
        if (duct || oval)
          complete = complete && d->di > 0 && d->da > 0;
        else if (mode == 5)
          complete = complete && d->DN > 0;
        else
          complete = complete && d->DN > 0 && d->di > 0 && (mode == 4 || d->armatur > 0);
      }
      // Marked sizes were not counted, so a table whose sizes have all been deleted counts as
      // having none.
      if (count == 0 || !complete) {
        warn(Tr(L"Unvollständige Dimensionsangaben!") + line);
        return false;
      }
    } else {
      warn(Tr(L"Unvollständige Rauhigkeitsangaben!") + line);
      return false;
    }
  }
  return true;
}

void CPipeTabDlg::OnOK() {
  // Combined with the buffer's own flag, so that changes from an earlier run are not forgotten.
  m_buf->SetModified(m_modified || m_buf->IsModified());
  if (auto cb = m_buf->GetCallbackFunc()) cb(0);
  if (!checkTables()) return;
  if (m_focus) {
    const int kind = defaultKind(m_focus);
    m_current[kind] = systemText(m_focus);
    // An empty choice means that the default applies, and showPage reads it that way. After the
    // default button this lets the choice follow a later change of the default; a table picked by
    // hand keeps its text even if it is the default.
    if (m_defaultPressed && m_current[kind] == m_default[kind]) m_current[kind].Empty();
  } else if (selectionMode()) {
    warn(Tr(L"Es wurde kein Material gewählt!"));
    return;
  }
  CDialog::OnOK();
}

void CPipeTabDlg::OnCancel() {
  // A missing default was replaced in OnInitDialog and has to be taken over with OK, so Esc and
  // the close box do nothing.
  if (m_replaced) return;
  // Edits are made directly in the buffer's tables and are not undone here, so the buffer has to
  // learn of them on Cancel too.
  m_buf->SetModified(m_modified || m_buf->IsModified());
  if ((m_mode & 0x400) && m_buf->GetCallbackFunc()) m_buf->GetCallbackFunc()(0);
  CDialog::OnCancel();
}

// ---------------------------------------------------------------- the buffer's entry

int DimTabBufferClass::PipeTabDlg(CWnd* parent, vxUnitSetting* diameter, vxUnitSetting* roughness,
                                  vxUnitSetting* nominal) {
  // The constructor reads the dialog mode once, so the buffer's mode must be set before this call.
  CPipeTabDlg dlg(this, parent);
  // Each unit may be null, in which case the grids show plain numbers in their built-in units. The
  // pointers are used until DoModal returns.
  dlg.m_unitDiameter = diameter;
  dlg.m_unitRoughness = roughness;
  dlg.m_unitDN = nominal;
  dlg.m_current[CPipeTabDlg::kRigid] = m_sSelStarr;
  dlg.m_current[CPipeTabDlg::kRigidOval] = m_sSelStarrOval;
  dlg.m_current[CPipeTabDlg::kFlexible] = m_sSelFlex;
  dlg.m_current[CPipeTabDlg::kFlexibleOval] = m_sSelFlexOval;
  dlg.m_current[CPipeTabDlg::kDuct] = m_sSelKanal;
  dlg.m_default[CPipeTabDlg::kRigid] = m_sDefStarr;
  dlg.m_default[CPipeTabDlg::kRigidOval] = m_sDefStarrOval;
  dlg.m_default[CPipeTabDlg::kFlexible] = m_sDefFlex;
  dlg.m_default[CPipeTabDlg::kFlexibleOval] = m_sDefFlexOval;
  dlg.m_default[CPipeTabDlg::kDuct] = m_sDefKanal;
  // The choices and defaults are edited in the dialog's copies and come back only after OK.
  // Callers tell the two endings apart by 1 for OK and 2 for anything else.
  if (dlg.DoModal() != IDOK) return 2;  // Cancel: nothing changes
  // Each slot filled above has to be copied back here, or a change to that kind would be lost on
  // OK.
  m_sSelStarr = dlg.m_current[CPipeTabDlg::kRigid];
  m_sSelStarrOval = dlg.m_current[CPipeTabDlg::kRigidOval];
  m_sSelFlex = dlg.m_current[CPipeTabDlg::kFlexible];
  m_sSelFlexOval = dlg.m_current[CPipeTabDlg::kFlexibleOval];
  m_sSelKanal = dlg.m_current[CPipeTabDlg::kDuct];
  m_sDefStarr = dlg.m_default[CPipeTabDlg::kRigid];
  m_sDefStarrOval = dlg.m_default[CPipeTabDlg::kRigidOval];
  m_sDefFlex = dlg.m_default[CPipeTabDlg::kFlexible];
  m_sDefFlexOval = dlg.m_default[CPipeTabDlg::kFlexibleOval];
  m_sDefKanal = dlg.m_default[CPipeTabDlg::kDuct];
  return 1;
}
