// The insulation table's dialog over the module's table, and the insulation command.
#include "drainnet/DaemmungDlg.h"

#include <afx/ui/commdlg.h>
#include <afx/ui/winuser.h>
#include <corebase/StringFormat.h>
#include <corebase/Translation.h>
#include <corebase/WaitMessage.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ChoiceMenus.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFolders.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/model/vxNetBauteilPool.h>

#include <memory>

#include "drainnet/AwMainDialogs.h"
#include "drainnet/AwRohr.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

using IsoD = CDaemmungDlg;
constexpr CADWrapper::enModuletype kIsoAw = CADWrapper::MODULE_ABWASSER;
// Both numbers go to queryValue of a pipe: 16 reads its insulation key, 15 writes it.
constexpr int kIsoKeyQuery = 16, kIsoKeyAssign = 15;

CADWrapper* IsoDlgCad() { return CadInterface::Get(); }

// Guards the code that reads pipes or assigns keys. It needs the container, the component pool and
// a state of at least 1; OnAssign may lower the state to 1 without failing this test.
bool IsoNetworkCaptured() {
  const C12056Config* c = GetAwConfig();
  return GetNetContainer() && ModuleComponentPool() && c && c->netState >= 1;
}

// The section of a drawing element, as the captured network holds it.
vxNetTeilstrecke* IsoSectionOf(const CString& handle) {
  const vxNetContainer* network = GetNetContainer();
  if (!network || handle.IsEmpty()) return nullptr;
  if (vxNetTeilstrecke* section = network->findTeilstreckeByBauteilId(handle)) return section;
  // Reached only when the first search found no section; null then means that the element belongs
  // to neither kind.
  return network->findLUTeilstreckeByBauteilId(handle);
}

CString IsoUnnamed() { return ModuleTranslate(L"unbenannt"); }

CString IsoDataText(const CString& text) {
  // An empty text is returned as it is, without a dictionary lookup.
  return text.IsEmpty() ? text : CTranslationManager::GetInstance().GetDataText(text, GetModuleTranslationModule());
}

// The key of the first pipe of a section; "*" when it has none.
CString IsoSectionKey(const vxNetTeilstrecke* section) {
  // The first pipe stands for the whole section, even if later pipes carry other keys. A pipe
  // without a key gives an empty text, not "*"; OnQuery turns that into "*" itself.
  if (section)
    for (vxNetBauteil* component : section->getBauteile())
      if (component && component->isRohr()) {
        CString key;
        component->queryValue(kIsoKeyQuery, &key, 0);
        return key;
      }
  return L"*";
}

CDialogTemplate IsoTemplate() {
  CDialogTemplate t(IsoD::IDD, L"Dämmungen", 470, 250, WS_THICKFRAME | WS_MINIMIZEBOX);
  // This static control is only a placeholder: OnInitDialog creates the grid in its place.
  t.LText(IsoD::IDC_GRID, L"", CRect(7, 7, 463, 180))
      .LText(IsoD::IDC_FILTER_LABEL, L"Filter:", CRect(7, 188, 40, 197))
      .ComboBox(IsoD::IDC_FILTER, CRect(42, 186, 160, 260), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .PushButton(IsoD::IDC_ASSIGN, L"Zuweisen <", CRect(166, 185, 236, 199), WS_TABSTOP)
      .PushButton(IsoD::IDC_QUERY, L"Abfragen <", CRect(240, 185, 310, 199), WS_TABSTOP)
      .LText(IsoD::IDC_HINT, L"", CRect(7, 204, 310, 222))
      .PushButton(IsoD::IDC_LOAD, L"Laden", CRect(7, 229, 67, 243), WS_TABSTOP)
      .PushButton(IsoD::IDC_SAVE, L"Speichern", CRect(71, 229, 131, 243), WS_TABSTOP)
      .PushButton(IsoD::IDC_CATALOGUE, L"Dämmstoffe...", CRect(135, 229, 205, 243), WS_TABSTOP)
      .DefPushButton(IDOK, L"OK", CRect(319, 229, 364, 243))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(368, 229, 418, 243))
      .PushButton(IDHELP, L"Hilfe", CRect(422, 229, 463, 243));
  return t;
}

}  // namespace

// ---- the module's table

DaemmungTabelle& GetAwDaemmungTabelle() {
  // The entries go with the module; each command frees and reloads them first.
  struct OwnedTable {
    DaemmungTabelle list;
    ~OwnedTable() { FreeDaemmungTabelle(list); }
  };
  static OwnedTable table;
  return table.list;
}

// Rebuilds the selection list from scratch out of the table's entries. Each one becomes a new
// IsoSelection object, so later changes to the table do not show in the list until this runs
// again.
void PublishAwDaemmungen(const DaemmungTabelle& table) {
  IsoSelectionList& list = GetAwDaemmungen();
  list.clear();
  for (POSITION p = table.GetHeadPosition(); p;) {
    const DaemmungTabellenEintrag* e = table.GetNext(p);
    // Entries with an empty key or "*" stand for no particular insulation and are left out.
    if (!e->key().IsEmpty() && e->key() != L"*") list.push_back(std::make_unique<IsoSelection>(*e));
  }
}

// ---- the dialog

IMPLEMENT_DYNAMIC(CDaemmungDlg, CDialogExt)
IMPLEMENT_DYNAMIC(CDaemmung12056Dlg, CDaemmungDlg)

BEGIN_MESSAGE_MAP(CDaemmungDlg, CDialogExt)
ON_BN_CLICKED(CDaemmungDlg::IDC_ASSIGN, &CDaemmungDlg::OnAssign)
ON_BN_CLICKED(CDaemmungDlg::IDC_QUERY, &CDaemmungDlg::OnQuery)
ON_BN_CLICKED(CDaemmungDlg::IDC_CATALOGUE, &CDaemmungDlg::OnCatalogue)
ON_BN_CLICKED(CDaemmungDlg::IDC_SAVE, &CDaemmungDlg::OnSave)
ON_BN_CLICKED(CDaemmungDlg::IDC_LOAD, &CDaemmungDlg::OnLoad)
ON_BN_CLICKED(IDHELP, &CDaemmungDlg::OnHelpButton)
END_MESSAGE_MAP()

CDaemmungDlg::CDaemmungDlg(CWnd* parent, DaemmungTabelle* table) : CDialogExt(IDD, parent), m_table(table) {
  SetTemplate(IsoTemplate());
}

CDaemmung12056Dlg::CDaemmung12056Dlg(CWnd* parent, DaemmungTabelle* table) : CDaemmungDlg(parent, table) {
  // Sets a value shared by the whole module: the names of the drawing variables, the default file
  // and the wordbook are built from it. It must therefore be set before OnInitDialog uses it.
  DaemmungRuleSetKey() = L"EN12056";
}

// A grid row is the position in the list. With three entries, rows 0 to 2 give an entry, while -1
// and the empty last row 3 give null, so callers must test the result. The position shifts with
// each insertion or deletion, so a row number must not be kept across them.
DaemmungTabellenEintrag* CDaemmungDlg::entryAt(int row) const {
  if (!m_table || row < 0 || row >= m_table->GetCount()) return nullptr;
  return m_table->GetAt(m_table->FindIndex(row));
}

void CDaemmungDlg::changed() {
  m_modified = true;
  m_grid.Redraw();
}

BOOL CDaemmungDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, kHelpTopic, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  SetAligning(IDC_GRID, 16);
  for (const int id : {int(IDC_FILTER_LABEL), int(IDC_HINT), int(IDC_FILTER), int(IDC_ASSIGN), int(IDC_QUERY)})
    SetAligning(static_cast<UINT>(id), 9);
  for (const int id : {int(IDC_LOAD), int(IDC_SAVE), int(IDC_CATALOGUE), int(IDOK), int(IDCANCEL), int(IDHELP)})
    SetAligning(static_cast<UINT>(id), 10);
  // Without a table there is nothing to show, so the dialog closes before the grid is created.
  if (!m_table) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // Assigning and querying need pipes to work on. Without a captured network both buttons are
  // disabled and the hint tells the user why; editing the table and its files stays possible.
  if (IsoNetworkCaptured()) {
    markUsedEntries();
  } else {
    EnableWindows({IDC_ASSIGN, IDC_QUERY}, FALSE);
    SetDlgItemText(IDC_HINT,
                   ModuleTranslate(L"Das Rodevuze muss erfasst sein, um Einstellungen zuzuweisen oder abzufragen."));
  }
  m_grid.CreateOnPlaceholder(this, IDC_GRID);
  m_grid.ClearColumns();
  const CString dbg = L"Dbg:\n";
  // cellValue, editCell and OnNotify address columns by number, so the order of these calls must
  // agree with the column constants used there.
  m_grid.AddColumn(VXGT_TEXT, ModuleTranslate(L"Kürzel"), nullptr, 5, VXGF_READONLY);
  m_grid.AddColumn(VXGT_TEXT, ModuleTranslate(L"Anwendung"), nullptr, 20, VXGF_EDITABLE);
  m_grid.AddColumn(VXGT_TEXT, ModuleTranslate(L"Auswahl\nDämmung"), nullptr, 20, VXGF_READONLY | VXGF_ACTION);
  m_grid.AddColumn(VXGT_CHECK, ModuleTranslate(L"Dämmreihe\nignorieren"), nullptr, 5, VXGF_EDITABLE);
  m_grid.AddColumn(VXGT_INT, ModuleTranslate(L"Dicke\nmm"), L"%d", 5, VXGF_EDITABLE);
  CString lambda;
  // Character 955 is the Greek small letter lambda, which stands above the unit in the heading.
  lambda.Format(L"%c\n%s", static_cast<wchar_t>(955), ModuleTranslate(L"W/(mK)").GetString());
  m_grid.AddColumn(VXGT_REAL, lambda, L"%.3f", 5, VXGF_EDITABLE);
  for (const wchar_t* title : {L"Hersteller", L"Gruppe", L"Produkt", L"Dämmreihe"})
    m_grid.AddColumn(VXGT_TEXT, dbg + ModuleTranslate(title), nullptr, 10, VXGF_READONLY);
  m_grid.EndColumnSetup();
  // The empty last row has no entry behind it. It is where the user can append, which insertRow
  // handles as a row equal to the entry count.
  m_grid.SetEmptyLastRow(TRUE);
  m_grid.SetBkColor(RGB(255, 255, 255));
  m_grid.Redraw();

  m_numberVariable = DaemmungNumberVariableName();
  if (CADWrapper* cad = IsoDlgCad()) {
    int number = 0;
    // The counter behind NextDaemmungKey is defined here if the drawing does not have it yet.
    if (!cad->getIntVariable(kIsoAw, m_numberVariable, number, 2))
      cad->defineIntVariable(kIsoAw, m_numberVariable, 1, 0);
  }
  m_filter.SubclassDlgItem(IDC_FILTER, this);
  FillFilterCombo(m_filter);
  for (int i = 0; i < m_filter.GetCount(); ++i)
    if (static_cast<int>(m_filter.GetItemData(i)) == -1) {
      m_filter.SetCurSel(i);
      break;
    }
  CTranslationModule* translations = GetModuleTranslationModule();
  if (translations)
    translations->ScanWordbookFiles(GetModuleLayoutFolder() + L"Daemmung" + DaemmungRuleSetKey() + L".tab");
  // Row -1 has no entry, so assigning stays disabled until a row is selected.
  rowChanged(-1);
  return TRUE;
}

// Recomputes m_extra, the mark for entries in use, from the pipes in the pool. deleteRow relies on
// it. Without a captured network the method returns early and the marks keep their former values.
void CDaemmungDlg::markUsedEntries() {
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!IsoNetworkCaptured() || !pool || !m_table) return;
  // All marks are cleared first; otherwise an entry whose last pipe was given another key would
  // still count as used.
  for (POSITION p = m_table->GetHeadPosition(); p;) m_table->GetNext(p)->m_extra = 0;
  for (vxNetBauteil* component : pool->getBauteile()) {
    if (!component || !component->isRohr()) continue;
    CString key;
    if (!component->queryValue(kIsoKeyQuery, &key, 0) || key.IsEmpty()) continue;
    // Keys are compared without regard to case, and the loop does not stop at the first match, so
    // every entry with a matching key is marked.
    for (POSITION p = m_table->GetHeadPosition(); p;)
      if (DaemmungTabellenEintrag* e = m_table->GetNext(p); e->key().CompareNoCase(key) == 0) e->m_extra = 1;
  }
}

// Fills the grid on request: the grid holds no copy of the data, so a redraw is enough to show a
// changed entry.
void CDaemmungDlg::cellValue(VXGRIDNOTIFY& nm) const {
  const DaemmungTabellenEintrag* e = entryAt(nm.nRow);
  // Rows without an entry, such as the empty last one, are reported as not handled.
  if (!e) {
    nm.bHandled = 0;
    return;
  }
  // An entry that ignores the insulation series works with its own thickness and conductivity. One
  // that follows a series shows the catalogue choice instead, and both number cells appear as zero
  // and disabled; the stored numbers are not changed by this.
  const bool neutral = e->m_ignoreSeries != 0;
  if (nm.nRow == 0) nm.nFlags |= VXGF_DISABLED;
  switch (nm.nCol) {
    case kKey: nm.pValue->SetText(e->key()); break;
    case kApplication: nm.pValue->SetText(IsoDataText(e->application())); break;
    case kChoice: nm.pValue->SetText(neutral ? CString(L"-") : e->getDisplayText(GetIsoManager())); break;
    case kIgnore: nm.pValue->SetCheck(neutral); break;
    case kThickness:
      nm.pValue->SetInt(neutral ? e->m_thickness : 0);
      if (!neutral) nm.nFlags |= VXGF_DISABLED;
      break;
    case kLambda:
      nm.pValue->SetReal(neutral ? e->m_lambda : 0.0);
      if (!neutral) nm.nFlags |= VXGF_DISABLED;
      break;
    case kHersteller: nm.pValue->SetText(e->m_hersteller); break;
    case kGruppe: nm.pValue->SetText(e->m_gruppe); break;
    case kProdukt: nm.pValue->SetText(e->m_produkt); break;
    case kReihe: nm.pValue->SetText(e->m_reihe); break;
    default: break;
  }
}

// Writes one edited cell into the entry. A false result reaches the grid as not handled, and the
// entry is then unchanged. Row 0 cannot be edited.
bool CDaemmungDlg::editCell(VXGRIDNOTIFY& nm) {
  DaemmungTabellenEintrag* e = entryAt(nm.nRow);
  if (!e || nm.nRow == 0) return false;
  switch (nm.nCol) {
    case kApplication: {
      const CString text = nm.pValue->GetText();
      // The cell shows the translated name. Storing only a text that differs from it keeps the
      // untranslated original when the user leaves the cell without a change.
      if (text != IsoDataText(e->application())) e->m_text2 = text;
      break;
    }
    case kIgnore: e->m_ignoreSeries = nm.pValue->GetCheck() ? 1 : 0; break;
    case kThickness: {
      const int thickness = _wtoi(nm.pValue->GetText());
      // Both limits are allowed: 0 and 1000 mm pass, 1001 is refused.
      if (thickness < 0 || thickness > 1000) return false;
      e->m_thickness = thickness;
      break;
    }
    case kLambda: {
      CString text = nm.pValue->GetText();
      // A decimal comma is accepted: "0,035" becomes 0.035.
      text.Replace(L',', L'.');
      const double lambda = std::wcstod(text.GetString(), nullptr);
      // The limits themselves are refused, so 0 and 10 fail. Written as a negated condition, the
      // test also refuses a value that is not a number.
      if (!(lambda > 0.0 && lambda < 10.0)) return false;
      e->m_lambda = lambda;
      break;
    }
    default: return false;
  }
  changed();
  return true;
}

// A new entry can never come before row 0, and the row above must already have a key. The entry
// gets its key and the unnamed text at once; that text lets row validation remove it again if it
// is left unfilled.
bool CDaemmungDlg::insertRow(int row) {
  if (!m_table || row <= 0) return false;
  const DaemmungTabellenEintrag* above = entryAt(row - 1);
  if (!above || above->key().IsEmpty()) return false;
  auto* entry = new DaemmungTabellenEintrag;
  // The key is taken before the entry joins the list, and the counter in the drawing moves on with
  // it, so a removed entry's number is not handed out again while that counter is kept.
  entry->m_text1 = NextDaemmungKey(*m_table);
  entry->m_text2 = IsoUnnamed();
  // FindIndex gives null for a row equal to the entry count, which means appending.
  if (POSITION at = m_table->FindIndex(row))
    m_table->InsertBefore(at, entry);
  else
    m_table->AddTail(entry);
  changed();
  return true;
}

bool CDaemmungDlg::deleteRow(int row) {
  if (!m_table || row <= 0) return false;
  // The marks are refreshed first, since pipes may have changed since they were last set.
  markUsedEntries();
  POSITION at = m_table->FindIndex(row);
  if (!at) return false;
  DaemmungTabellenEintrag* e = m_table->GetAt(at);
  // Without a captured network nobody can tell whether a pipe uses the entry, so only entries
  // still unnamed may go.
  if (!IsoNetworkCaptured() && e->application() != IsoUnnamed()) {
    ShowModuleMessageBox(ModuleTranslate(L"Dämmungen können erst gelöscht werden,\nwenn das Netz erfasst ist, und "
                                         L"sichergestellt ist,\ndaß die Dämmung nicht verwendet wird."),
                         MB_OK | MB_ICONINFORMATION);
    return false;
  }
  if (e->m_extra) {
    ShowModuleMessageBox(ModuleTranslate(L"Diese Dämmung kann nicht gelöscht werden, da sie noch verwendet wird"),
                         MB_OK | MB_ICONINFORMATION);
    return false;
  }
  // The list holds plain pointers, so the entry is taken out first and then deleted. Pointers to
  // it are invalid from here on.
  m_table->RemoveAt(at);
  delete e;
  m_modified = true;
  m_grid.Redraw();
  return true;
}

void CDaemmungDlg::rowChanged(int row) {
  const DaemmungTabellenEintrag* e = entryAt(row);
  EnableWindows({IDC_ASSIGN}, e && !e->key().IsEmpty() && IsoNetworkCaptured() ? TRUE : FALSE);
}

// Answers the grid's notifications. bHandled carries the answer back: it starts as 1, and the
// cases that can refuse overwrite it with 0. Messages from other controls go to the base class.
BOOL CDaemmungDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* nm = reinterpret_cast<VXGRIDNOTIFY*>(lParam);
  if (!nm || nm->hdr.idFrom != IDC_GRID) return CDialogExt::OnNotify(wParam, lParam, pResult);
  nm->bHandled = 1;
  switch (VxGridCodeOf(&nm->hdr)) {
    case VXGN_VALUE: cellValue(*nm); break;
    case VXGN_ENTERCELL:
    // Cells open for editing only below row 0 and only where an entry exists.
    case VXGN_ROWEDITABLE: nm->bHandled = nm->nRow > 0 && entryAt(nm->nRow) ? 1 : 0; break;
    case VXGN_EDITEND: nm->bHandled = editCell(*nm) ? 1 : 0; break;
    case VXGN_INSERTROW: nm->bHandled = insertRow(nm->nRow) ? 1 : 0; break;
    case VXGN_DELETEROWS: nm->bHandled = deleteRow(nm->nRow) ? 1 : 0; break;
    case VXGN_ROWSELECTED:
    case VXGN_CURSORMOVE: rowChanged(nm->nRow); break;
    case VXGN_VALIDATEROW: {
      // A row left unnamed and without a catalogue choice goes again.
      const DaemmungTabellenEintrag* e = entryAt(nm->nRow);
      if (e && nm->nRow > 0 && !m_inDelete && e->application() == IsoUnnamed() && e->m_hersteller.IsEmpty()) {
        // deleteRow redraws the grid and may open a message box, which can bring another
        // validation. The flag keeps that one from deleting a further row.
        m_inDelete = true;
        deleteRow(nm->nRow);
        m_inDelete = false;
      }
      break;
    }
    case VXGN_CELLACTION:
      if (DaemmungTabellenEintrag* e = entryAt(nm->nRow); e && nm->nRow > 0 && nm->nCol == kChoice)
        if (SelectDaemmungInCatalogue(this, *e) == IDOK) changed();
      break;
    default: nm->bHandled = 0; break;
  }
  *pResult = 0;
  return TRUE;
}

// Lets the user pick an element in the drawing and selects the row whose key its section carries.
// A failed pick, an unknown element and a section without a pipe all lead to the key "*".
void CDaemmungDlg::OnQuery() {
  const C12056Config* c = GetAwConfig();
  vxNetBauteilPool* pool = ModuleComponentPool();
  CADWrapper* cad = IsoDlgCad();
  if (!IsoNetworkCaptured() || !c || c->netState <= 0 || !pool || !cad) return;
  CString key = L"*";
  {
    CDrawingInteractionGuard guard(this);
    CString handle;
    if (cad->pickObject(ModuleTranslate(L"Nummer/<Bauteil in Teilstrecke wählen>:"), handle))
      key = IsoSectionKey(IsoSectionOf(handle));
  }
  // A pipe without a key counts as "*", the reverse of what OnAssign stores.
  if (key.IsEmpty()) key = L"*";
  // The old selection is dropped first, so a key that is not in the table leaves no row selected,
  // and rowChanged then disables assigning.
  m_grid.SelectRow(-1);
  for (int row = 0; entryAt(row); ++row)
    if (entryAt(row)->key() == key) {
      m_grid.SelectRow(row);
      break;
    }
  rowChanged(m_grid.GetSelectedRow());
}

void CDaemmungDlg::OnAssign() {
  const int sel = m_filter.GetCurSel();
  // A filter of -1 lets pipes of every kind through, also when nothing is selected in the list.
  const int filter = sel >= 0 ? static_cast<int>(m_filter.GetItemData(sel)) : -1;
  const DaemmungTabellenEintrag* e = entryAt(m_grid.GetCurrentRow());
  C12056Config* c = GetAwConfig();
  vxNetBauteilPool* pool = ModuleComponentPool();
  CADWrapper* cad = IsoDlgCad();
  if (!e || e->key().IsEmpty() || !c || !pool || !cad || !IsoNetworkCaptured()) return;
  // The pipe record holds 7 characters: a longer key would be cut to another one.
  if (!IsDaemmungKeyValid(e->key())) {
    ShowModuleMessageBox(FormatText(ModuleTranslate(L"Das Kürzel \"%s\" ist länger als %d Zeichen."),
                                    e->key().GetString(), kDaemmungKeyLength),
                         MB_OK | MB_ICONINFORMATION);
    return;
  }
  // Pipes hold an empty key in place of "*", so assigning that row removes their insulation key.
  const CString key = e->key() == L"*" ? CString() : e->key();
  CStringList layers;
  c->getNetLayers(layers);
  int assigned = 0;
  {
    CDrawingInteractionGuard guard(this);
    const CString prompt = ModuleTranslate(L"Rohre mit Fenster wählen:");
    cad->printMessage(prompt);
    CStringArray handles;
    // The pick is limited to the layers named by the configuration.
    if (cad->selectObjectsOnLayers(CString(), handles, layers, prompt) && !handles.IsEmpty()) {
      CWaitMessage wait;
      wait.Show(ModuleTranslate(L"Zuweisung wird durchgeführt.\nBitte warten..."), 0);
      // The transaction starts with rollback as its outcome; it is committed below only after at
      // least one pipe was changed.
      CProjectTransaction transaction(kTransactionRollBack, false);
      for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
        // Multiplying before dividing keeps the integer percentage useful: three elements give 33,
        // 66 and 100.
        wait.Show(CString(), static_cast<int>(100 * (i + 1) / handles.GetSize()));
        // One picked element stands for its section: all pipes of that section get the key,
        // including those the user did not pick.
        vxNetTeilstrecke* section = IsoSectionOf(handles[i]);
        if (!section || (filter >= 0 && !section->matchesLeitungstypFilter(filter))) continue;
        for (vxNetBauteil* part : section->getBauteile()) {
          if (!part || !part->isRohr()) continue;
          // queryValue takes a writable pointer for reading and writing alike, hence the cast. The
          // buffer is the local key, which outlives the call.
          part->queryValue(kIsoKeyAssign, const_cast<wchar_t*>(key.GetString()), 0);
          vxFilerTypeArray kinds;
          kinds.Add(Vexaro::ftBauteil);
          kinds.Add(Vexaro::ftAnschluss);
          kinds.Add(Vexaro::ftMaterial);
          // The new key must be saved to the drawing for each pipe; the call before it changes
          // only the component.
          part->saveXData(kinds);
          ++assigned;
        }
      }
      if (assigned > 0) transaction.end(kTransactionCommit, 1);
      // A later state falls back to 1, so results built on the old insulation no longer count as
      // current, while the network still counts as captured.
      if (c->netState > 1) c->netState = 1;
      wait.Hide();
    }
  }
  // The assignment changed which entries are in use, so the marks are set anew before the redraw.
  markUsedEntries();
  m_grid.Redraw();
  if (assigned == 0)
    ShowModuleMessageBox(
        ModuleTranslate(L"Es konnte nichts zugewiesen werden!\nEvtl. ist der Filter nicht korrekt eingestellt..."),
        MB_OK | MB_ICONINFORMATION);
}

void CDaemmungDlg::OnCatalogue() {
  // The choice goes into a temporary entry that is dropped, so browsing the catalogue from here
  // does not change the table.
  DaemmungTabellenEintrag scratch;
  SelectDaemmungInCatalogue(this, scratch);
  m_grid.Redraw();
}

CString CDaemmungDlg::defaultFile() const {
  // The rule set is part of the name, so tables of different rule sets do not share a default
  // file.
  return GetModuleLayoutFolder() + ModuleTranslate(L"@Dateiname@Daemmung") + L"_" + IsoDataText(DaemmungRuleSetKey()) +
         L".tab";
}

CString CDaemmungDlg::fileFilter() const {
  return ModuleTranslate(L"Dämmungs-Datei (*.tab)|*.tab|Alle Dateien (*.*)|*.*|");
}

void CDaemmungDlg::OnSave() {
  if (!m_table) return;
  CFileDialog dialog(FALSE, L"tab", defaultFile(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, fileFilter(), this);
  if (dialog.DoModal() != IDOK) return;
  if (WriteDaemmungFile(*m_table, dialog.GetPathName()))
    m_lastFile = dialog.GetPathName();
  else
    ShowModuleMessageBox(ModuleTranslate(L"Datei konnte nicht gespeichert werden") + L":\n" + dialog.GetPathName(),
                         MB_OK | MB_ICONINFORMATION);
}

void CDaemmungDlg::OnLoad() {
  if (!m_table) return;
  CFileDialog dialog(TRUE, L"tab", m_lastFile.IsEmpty() ? defaultFile() : m_lastFile,
                     OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, fileFilter(), this);
  if (dialog.DoModal() != IDOK) return;
  CString why;
  // Loading adds to the table instead of replacing it: new keys are appended, and for known ones
  // the user is asked.
  if (ReadDaemmungTextFile(*m_table, dialog.GetPathName(), &why)) {
    changed();
  } else if (!why.IsEmpty()) {
    ShowModuleMessageBox(ModuleTranslate(L"Datei konnte nicht gelesen werden.") + L"\n" + why,
                         MB_OK | MB_ICONINFORMATION);
  }
}

void CDaemmungDlg::OnHelpButton() {
  if (CADWrapper* cad = IsoDlgCad()) cad->openHelpTopic(kHelpTopic);
}

void CDaemmungDlg::OnOK() {
  CDialogExt::OnOK();
  // The whole table is written to the drawing here; cancelling does not pass this way.
  if (m_table) StoreDaemmungTabelle(*m_table);
}

// ---- the command

INT_PTR EditDaemmung(CWnd* parent) {
  DaemmungTabelle& table = GetAwDaemmungTabelle();
  // The table must be filled before the dialog gets its address, since the grid reads its rows
  // straight from it.
  PrepareDaemmungListe(table);
  CADWrapper* cad = IsoDlgCad();
  CDaemmung12056Dlg dialog(parent ? parent : (cad ? cad->getMainWindow() : nullptr), &table);
  // The scope object must live until DoModal returns.
  CModuleResourceScope scope;
  const INT_PTR result = dialog.DoModal();
  if (result == IDOK) StoreDaemmungTabelle(table);
  PublishAwDaemmungen(table);
  return result;
}
