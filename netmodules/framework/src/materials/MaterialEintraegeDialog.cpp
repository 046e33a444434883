// The pipe-material dialog: the entries in a grid (names, pipe systems,
// insulation, own thickness and conductivity), rows inserted, deleted,
// copied and pasted, ".lme" files, and the assignment and removal of an
// entry on pipe sections picked in the drawing.
#include "netframework/MaterialEintraegeDialog.h"

#include <algorithm>
#include <cwchar>
#include <memory>

#include <PipeTab/DimTab.h>
#include <afxwin.h>
#include <corebase/DataTree.h>
#include <corebase/RegUtil.h>
#include <corebase/StringFormat.h>
#include <corebase/Translation.h>
#include <corebase/WaitMessage.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "netframework/ChoiceMenus.h"
#include "netframework/DrawingInteractionGuard.h"
#include "netframework/IsoCatalog.h"
#include "netframework/MaterialEintrag.h"
#include "netframework/ModuleFunctions.h"
#include "netframework/ModuleTranslate.h"
#include "netframework/NetModule.h"
#include "netframework/ProjectTransaction.h"

namespace {

CString Tr(const wchar_t* text) { return ModuleTranslate(text); }

void Inform(const CString& text) { ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION); }

CString DataText(const CString& key) {
  return CTranslationManager::GetInstance().GetDataText(key, GetModuleTranslationModule());
}

// Accepts whole numbers from 0 to 100000 with nothing but blanks around them: "12" gives 12, while
// "12,5" is refused because parsing stops at the comma. On failure value keeps its old content,
// which lets cellEdit parse straight into the entry.
bool ParseInt(CString text, int& value) {
  text.Trim();
  if (text.IsEmpty()) return false;
  wchar_t* end = nullptr;
  const long long v = std::wcstoll(text.GetString(), &end, 10);
  if (*end || v < 0 || v > 100000) return false;
  value = static_cast<int>(v);
  return true;
}

CString FileFilter() {
  CString filter;
  const CString what = Tr(L"Materialeintrag-Dateien");
  filter.Format(L"%s (*%s)|*%s|", what.GetString(), L".lme", L".lme");
  return filter;
}

CString LastFileKey() { return CRegUtil::getSettingsKey() + L"MaterialEintraege"; }

CString DefaultPath() { return GetModuleDataFolder(GetModuleObject()) + Tr(L"MaterialEinträge") + L".lme"; }

}  // namespace

IMPLEMENT_DYNAMIC(CLeitungsMaterialEinträgeDialog, CDialogExt)

BEGIN_MESSAGE_MAP(CLeitungsMaterialEinträgeDialog, CDialogExt)
ON_BN_CLICKED(CLeitungsMaterialEinträgeDialog::IDC_ASSIGN, &CLeitungsMaterialEinträgeDialog::OnAssign)
ON_BN_CLICKED(CLeitungsMaterialEinträgeDialog::IDC_REMOVE, &CLeitungsMaterialEinträgeDialog::OnRemove)
ON_BN_CLICKED(CLeitungsMaterialEinträgeDialog::IDC_QUERY, &CLeitungsMaterialEinträgeDialog::OnQuery)
ON_BN_CLICKED(CLeitungsMaterialEinträgeDialog::IDC_VISUAL, &CLeitungsMaterialEinträgeDialog::OnVisual)
ON_BN_CLICKED(CLeitungsMaterialEinträgeDialog::IDC_OPEN, &CLeitungsMaterialEinträgeDialog::OnOpenFile)
ON_BN_CLICKED(CLeitungsMaterialEinträgeDialog::IDC_SAVE, &CLeitungsMaterialEinträgeDialog::OnSaveFile)
END_MESSAGE_MAP()

CLeitungsMaterialEinträgeDialog::CLeitungsMaterialEinträgeDialog(CWnd* parent) : CDialogExt(IDD, parent) {
  // The template is built in code. IDC_GRID is only a bordered static here; OnInitDialog creates
  // the real grid in its place, so its rectangle sets where the grid appears.
  CDialogTemplate t(IDD, L"Material-Einstellungen", 420, 220, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
  t.PushButton(IDC_OPEN, L"", CRect(7, 7, 23, 21))
      .PushButton(IDC_SAVE, L"", CRect(26, 7, 42, 21))
      .LText(IDC_GRID, L"", CRect(7, 25, 413, 175), WS_BORDER)
      .LText(IDC_STATIC, L"F5 = einfügen  F6 = löschen  F8 = Tabelle", CRect(7, 179, 250, 188))
      .PushButton(IDC_ASSIGN, L"Zuweisen", CRect(7, 199, 62, 213))
      .PushButton(IDC_REMOVE, L"Löschen", CRect(65, 199, 120, 213))
      .PushButton(IDC_QUERY, L"Abfragen", CRect(123, 199, 178, 213))
      .PushButton(IDC_VISUAL, L"Visualisierung...", CRect(181, 199, 256, 213))
      .DefPushButton(IDOK, L"OK", CRect(309, 199, 359, 213))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(363, 199, 413, 213));
  SetTemplate(t);
  EnableResizing(TRUE);
}

BOOL CLeitungsMaterialEinträgeDialog::OnInitDialog() {
  DialogEx::OnInitDialog(this, 0x1FC70000, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  // Mode 1 hides the four buttons that work on the drawing; the grid, the file buttons, OK and
  // Cancel stay.
  if (m_mode == 1) ShowWindows({IDC_ASSIGN, IDC_REMOVE, IDC_QUERY, IDC_VISUAL}, SW_HIDE);
  m_grid.CreateOnPlaceholder(this, IDC_GRID);
  setupGrid();
  // Cleared last, so that opening the dialog does not count as a change. OnOK writes and OnCancel
  // asks only when this is set.
  m_modified = 0;
  return TRUE;
}

// Rebuilds all columns from the current list. The three columns for own insulation are hidden
// while no entry ignores the insulation series, so this has to run again after a step that may
// change that, such as unticking, pasting or reading a file. The order of the AddColumn calls must
// agree with the column constants used in cellValue and cellEdit.
void CLeitungsMaterialEinträgeDialog::setupGrid() {
  const DWORD ownHidden = GetMaterialEintragsManager().anyIgnoresInsulationSeries() ? 0 : DWORD(VXGF_HIDDEN);
  // Cells of these columns cannot be typed into. Their texts come from the selection dialogs,
  // which runSelection opens when the grid reports a cell action.
  const DWORD selection = VXGF_ACTION | VXGF_READONLY;
  m_grid.ClearColumns();
  m_grid.AddColumn(VXGT_TEXT, Tr(L"Bezeichnung"), nullptr, 14, 0);
  m_grid.AddColumn(VXGT_TEXT, Tr(L"Rohre starr"), nullptr, 14, selection);
  m_grid.AddColumn(VXGT_TEXT, Tr(L"Rohre flexibel"), nullptr, 14, selection);
  m_grid.AddColumn(VXGT_TEXT, Tr(L"Dämmstoff"), nullptr, 14, selection);
  m_grid.AddColumn(VXGT_CHECK, Tr(L"Dämmreihe\nignorieren"), nullptr, 4, ownHidden);
  m_grid.AddColumn(VXGT_INT, Tr(L"Dicke\nmm"), L"%d", 5, ownHidden);
  m_grid.AddColumn(VXGT_REAL, CString(L"\u03BB\n") + Tr(L"W/(mK)"), L"%.3f", 5, ownHidden);
  m_grid.AddColumn(VXGT_INT, Tr(L"Debug\nID"), L"%d", 5, VXGF_HIDDEN);
  m_grid.SetLayoutName(L"UmgebungMaterial", 1, L"UMGEBUNG");
  // The grid shows one row more than the list has entries. entryAt returns nullptr for it, and the
  // handlers rely on that to tell it from a real entry.
  m_grid.SetEmptyLastRow(TRUE);
  m_grid.EndColumnSetup();
  m_grid.Redraw();
}

// Maps a grid row to the list entry of the same index, or nullptr for -1, the empty last row and
// anything beyond. The entry belongs to the manager, so the pointer is dead once that row is
// removed or the list is reloaded.
LeitungsMaterialEintrag* CLeitungsMaterialEinträgeDialog::entryAt(int row) const {
  MaterialEintragsManager& list = GetMaterialEintragsManager();
  return row >= 0 && row < list.GetSize() ? list.GetAt(row) : nullptr;
}

int CLeitungsMaterialEinträgeDialog::selectedRow() const { return m_grid.GetCurrentRow(); }

// ---------------------------------------------------------------- grid

void CLeitungsMaterialEinträgeDialog::cellValue(VXGRIDNOTIFY& nm) const {
  // The grid keeps no copy of the data; it asks here for each cell it needs, so a change to an
  // entry becomes visible with the next Redraw. Unknown rows and columns return without bHandled.
  const LeitungsMaterialEintrag* e = entryAt(nm.nRow);
  if (!e) return;
  CVxGridValue& v = *nm.pValue;
  auto orStandard = [](const CString& text) { return text.IsEmpty() ? CString(L"standard") : text; };
  switch (nm.nCol) {
    case kName: v.SetText(e->m_name); break;
    case kRigid: v.SetText(orStandard(DataText(e->m_rigidDisplayName))); break;
    case kFlexible: v.SetText(orStandard(DataText(e->m_flexDisplayName))); break;
    case kInsulation:
      // With the series ignored, the entry's own thickness and conductivity count, so no catalogue
      // product is shown even if one is still stored.
      v.SetText(e->m_iso.m_ignoreSeries ? CString(L"-") : orStandard(e->m_iso.getDisplayText(GetIsoManager())));
      break;
    case kIgnore: v.SetCheck(e->m_iso.m_ignoreSeries != 0); break;
    // The stored own values are kept in the entry while a series is in use; only the display shows
    // 0, and the cell is disabled below. Ticking the box again brings the old numbers back.
    case kThickness: v.SetInt(e->m_iso.m_ignoreSeries ? e->m_iso.m_thickness : 0); break;
    case kLambda: v.SetReal(e->m_iso.m_ignoreSeries ? e->m_iso.m_lambda : 0.0); break;
    case kId: v.SetInt(e->m_id); break;
    default: return;
  }
  if ((nm.nCol == kThickness || nm.nCol == kLambda) && !e->m_iso.m_ignoreSeries)
    nm.nFlags |= static_cast<int32_t>(VXGF_DISABLED);
  nm.bHandled = 1;
}

// Writes a typed value straight into the list entry; there is no working copy, which is why
// OnCancel has to reload the list. A refused value returns early, leaving the entry, m_modified
// and bHandled as they were.
void CLeitungsMaterialEinträgeDialog::cellEdit(VXGRIDNOTIFY& nm) {
  LeitungsMaterialEintrag* e = entryAt(nm.nRow);
  if (!e) return;
  const CString text = nm.pValue->GetText();
  bool setUpAgain = false;
  switch (nm.nCol) {
    case kName: e->m_name = text; break;
    case kIgnore:
      e->m_iso.m_ignoreSeries = nm.pValue->GetCheck() ? 1 : 0;
      // Unticking may take away the last entry that ignores the series, and then the
      // own-insulation columns have to disappear. The rebuild waits until the value is stored,
      // since setupGrid looks at the list.
      setUpAgain = e->m_iso.m_ignoreSeries == 0;
      break;
    case kThickness:
      if (!ParseInt(text, e->m_iso.m_thickness)) {
        Inform(Tr(L"Bitte geben Sie eine ganze Zahl ein."));
        return;
      }
      break;
    case kLambda: {
      double lambda = 0;
      // Zero passes here, as it does for the thickness, so that the two cells can be filled one
      // after the other. checkOwnInsulation refuses it when the dialog is closed with OK.
      if (!AfxParseReal(text, lambda) || lambda < 0 || lambda >= 1000) {
        Inform(Tr(L"Bitte geben Sie eine Zahl ein."));
        return;
      }
      e->m_iso.m_lambda = lambda;
      break;
    }
    default: return;
  }
  m_modified = 1;
  nm.bHandled = 1;
  if (setUpAgain) setupGrid();
  m_grid.Redraw();
}

// Common path for the cell action, the first menu item and F8. The column decides which dialog
// opens; in other columns nothing is chosen. The select methods set m_modified themselves, and
// only after a completed choice.
void CLeitungsMaterialEinträgeDialog::runSelection(int row, int col) {
  LeitungsMaterialEintrag* e = entryAt(row);
  if (!e) return;
  if (col == kRigid || col == kFlexible) {
    PipeSystemSelectOptions options;
    options.rigid = col == kRigid;
    selectPipeSystem(e, options);
  } else if (col == kInsulation) {
    selectInsulation(e);
  }
  m_grid.Redraw();
}

// Takes back the choice in one cell. All five fields of a pipe side are cleared together: the key
// is what gets saved, the table pointer is what getPipeTable hands out, and leaveRow tests the
// table name, so a partly cleared side would give contradicting answers.
void CLeitungsMaterialEinträgeDialog::resetCell(int row, int col) {
  LeitungsMaterialEintrag* e = entryAt(row);
  if (!e) return;
  if (col == kRigid) {
    e->m_rigidTable = nullptr;
    e->m_rigidKey.Empty();
    e->m_rigidTableName.Empty();
    e->m_rigidShortName.Empty();
    e->m_rigidDisplayName.Empty();
  } else if (col == kFlexible) {
    e->m_flexTable = nullptr;
    e->m_flexKey.Empty();
    e->m_flexTableName.Empty();
    e->m_flexShortName.Empty();
    e->m_flexDisplayName.Empty();
  } else if (col == kInsulation) {
    e->m_iso.reset();
  } else {
    // Columns without a selection dialog are left alone, and the early return keeps m_modified
    // unchanged.
    return;
  }
  m_modified = 1;
  m_grid.Redraw();
}

// Derives the name for a copied row by counting up a number in the last pair of brackets. "PE (2)"
// has its brackets at 3 and 5, so "PE (" is kept and 2 + 1 gives "PE (3)". "PE" and "PE (neu)" get
// " (2)" appended, and so does a number of more than three digits. The result is not checked
// against the other names in the list.
CString CLeitungsMaterialEinträgeDialog::nextName(const CString& above) {
  const int open = above.ReverseFind(L'(');
  const int close = above.ReverseFind(L')');
  if (open < 0 || close < open || close - open > 4) return above.IsEmpty() ? Tr(L"unbenannt") : above + L" (2)";
  const CString inner = above.Mid(open + 1, close - open - 1);
  for (int i = 0; i < inner.GetLength(); ++i)
    if (inner[i] < L'0' || inner[i] > L'9') return above + L" (2)";
  CString name;
  name.Format(L"%s%d)", above.Left(open + 1).GetString(), _wtoi(inner) + 1);
  return name;
}

// A new row starts as a copy of the one above, so that similar entries need few changes. At the
// top or in an empty list it starts with the defaults and the name "unbenannt".
void CLeitungsMaterialEinträgeDialog::insertRow(int row) {
  MaterialEintragsManager& list = GetMaterialEintragsManager();
  LeitungsMaterialEintrag entry;
  entry.m_name = Tr(L"unbenannt");
  if (row > 0)
    if (const LeitungsMaterialEintrag* above = entryAt(std::min(row, list.GetSize()) - 1)) {
      entry = *above;
      entry.m_name = nextName(above->m_name);
    }
  // The copy still carries the id of the row above; insertEntry notices that it is taken and
  // assigns a new one. An index of -1 appends.
  list.insertEntry(entry, row >= list.GetSize() ? -1 : row);
  m_modified = 1;
  m_grid.Redraw();
}

// Only a ready network can tell whether the entry is in use. Then an unused entry goes without a
// question and a used one needs a Yes; without a network the user is asked in each case.
void CLeitungsMaterialEinträgeDialog::deleteRow(int row) {
  LeitungsMaterialEintrag* e = entryAt(row);
  if (!e) return;
  if (isNetworkReady()) {
    if (isEntryInUse(e) && ShowModuleMessageBox(Tr(L"Dieser Eintrag wird noch verwendet. Trotzdem löschen?"),
                                                MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
  } else if (ShowModuleMessageBox(Tr(L"Es kann nicht sichergestellt werden, ob dieser Eintrag noch verwendet wird. "
                                     L"Trotzdem löschen?"),
                                  MB_YESNO | MB_ICONQUESTION) != IDYES) {
    return;
  }
  GetMaterialEintragsManager().removeAt(row);
  m_modified = 1;
  m_grid.Redraw();
}

// Drops a row that was inserted but never filled in: it still has the name set by insertRow, in
// the same translation, and neither pipe system nor insulation series. After removeAt the pointer
// e must not be used any more.
void CLeitungsMaterialEinträgeDialog::leaveRow(int row) {
  const LeitungsMaterialEintrag* e = entryAt(row);
  if (!e) return;
  if (e->m_name == Tr(L"unbenannt") && e->m_rigidTableName.IsEmpty() && e->m_flexTableName.IsEmpty() &&
      e->m_iso.m_reihe.IsEmpty()) {
    GetMaterialEintragsManager().removeAt(row);
    m_grid.Redraw();
  }
}

BOOL CLeitungsMaterialEinträgeDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Only the grid's notifications are handled here; the rest goes to the base class. The structure
  // behind lParam carries row, column and value both ways: handlers fill it in and set bHandled
  // for what they dealt with.
  if (wParam != IDC_GRID) return CDialogExt::OnNotify(wParam, lParam, pResult);
  auto& nm = *reinterpret_cast<VXGRIDNOTIFY*>(lParam);
  *pResult = 0;
  const bool existing = entryAt(nm.nRow) != nullptr;
  switch (VxGridCodeOf(&nm.hdr)) {
    case VXGN_VALUE: cellValue(nm); break;
    case VXGN_EDITEND: cellEdit(nm); break;
    case VXGN_ROWEDITABLE:
    case VXGN_ENTERCELL: nm.bHandled = existing ? 1 : 0; break;
    case VXGN_CELLACTION: runSelection(nm.nRow, nm.nCol); break;
    case VXGN_CELLMENU:
      // The range test needs the constants for rigid, flexible and insulation to follow one
      // another without a gap.
      if (existing && nm.nCol >= kRigid && nm.nCol <= kInsulation) {
        CRect rc;
        m_grid.GetWindowRect(&rc);
        // The menu opens at the lower right corner of the grid, not at the cell. Item 1 selects,
        // item 2 resets, and another result changes nothing.
        const int choice = ShowMaterialCellMenu(this, rc.right, rc.bottom);
        if (choice == 1) runSelection(nm.nRow, nm.nCol);
        if (choice == 2) resetCell(nm.nRow, nm.nCol);
      }
      break;
    case VXGN_INSERTROW:
      insertRow(nm.nRow);
      nm.bHandled = 1;
      break;
    case VXGN_DELETEROWS:
      if (existing) {
        deleteRow(nm.nRow);
        nm.bHandled = 1;
      }
      break;
    case VXGN_VALIDATEROW: leaveRow(nm.nRow); break;
    case VXGN_COPYROW:
      if (existing) {
        // The copied text is the same line that is stored in drawings and files, id included.
        // Pasting it while the original is still in the list leads to a new id in insertEntry.
        nm.pValue->SetText(entryAt(nm.nRow)->toString());
        nm.bHandled = 1;
      }
      break;
    case VXGN_PASTEROW:
      if (GetMaterialEintragsManager().insertFromString(nm.pValue->GetText(), nm.nRow)) {
        m_modified = 1;
        nm.bHandled = 1;
        // A pasted entry can be the first one that ignores the series, so the hidden columns may
        // have to appear; a plain Redraw would not do that.
        setupGrid();
      }
      break;
    default: break;
  }
  return TRUE;
}

BOOL CLeitungsMaterialEinträgeDialog::PreTranslateMessage(MSG* pMsg) {
  // Keys are caught before the focused control gets them. F8 therefore works from anywhere in the
  // dialog, whereas Delete is taken only when the grid has the focus, so that it still works in
  // other controls. The handle test covers messages that arrive before OnInitDialog has created
  // the grid.
  if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) && m_grid.m_hWnd) {
    if (pMsg->wParam == VK_F8) {
      runSelection(m_grid.GetCurrentRow(), m_grid.GetCurrentColumn());
      return TRUE;
    }
    if (pMsg->wParam == VK_DELETE && m_grid.HasFocus()) {
      resetCell(m_grid.GetCurrentRow(), m_grid.GetCurrentColumn());
      return TRUE;
    }
  }
  return CDialogExt::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------- selections

int CLeitungsMaterialEinträgeDialog::selectPipeSystem(LeitungsMaterialEintrag* entry,
                                                      const PipeSystemSelectOptions& options) {
  // Lets the user pick a rigid or flexible pipe system and copies the result into the entry. The
  // shared table buffer is set up first, with mode, current selection, defaults and extra mode
  // bits, and only then is its dialog run. Returns 1 when a table was taken over and 0 after a
  // cancel or without entry or tables.
  DimTabBufferClass* buf = GetMaterialEintragsManager().getPipeTables();
  if (!entry || !buf) return 0;
  // The base values and the 1024 share no bits, so adding sets the flag: rigid with catalogFlag
  // gives 2049 + 1024 = 3073.
  buf->SetDialogMode((options.rigid ? 2049u : 2050u) + (options.catalogFlag ? 1024u : 0u));
  if (options.rigid && !entry->m_rigidKey.IsEmpty())
    buf->SetInitSelStarrDlg(entry->m_rigidKey);
  else if (!entry->m_flexKey.IsEmpty())
    buf->SetInitSelFlexibelDlg(entry->m_flexKey);
  if (!options.defaultRigid.IsEmpty()) buf->SetDefaultStarrDlg(options.defaultRigid);
  if (!options.defaultFlexible.IsEmpty()) buf->SetDefaultFlexibelDlg(options.defaultFlexible);
  if (options.extraBits) buf->ChangeDialogMode(0, options.extraBits);
  if (buf->PipeTabDlg(this, options.diameter, options.roughness, options.nominal) != 1) return 0;
  const CString key = options.rigid ? buf->GetSelStarrDlg() : buf->GetSelFlexibelDlg();
  (options.rigid ? entry->m_rigidKey : entry->m_flexKey) = key;
  DimTabClass* table = buf->GetTab(options.rigid, key);
  if (!table) return 0;
  // TranslateName changes its argument in place, so it works on a copy. The entry keeps both: the
  // untranslated table name and the translated one for display.
  CString display = table->m_sName;
  buf->TranslateName(display);
  if (options.rigid) {
    entry->m_rigidTable = table;
    entry->m_rigidShortName = table->m_sKurzbez;
    entry->m_rigidTableName = table->m_sName;
    entry->m_rigidDisplayName = display;
  } else {
    entry->m_flexTable = table;
    entry->m_flexShortName = table->m_sKurzbez;
    entry->m_flexTableName = table->m_sName;
    entry->m_flexDisplayName = display;
  }
  m_modified = 1;
  return 1;
}

int CLeitungsMaterialEinträgeDialog::selectInsulation(LeitungsMaterialEintrag* entry) {
  return editInsulation(entry, nullptr, nullptr, nullptr);
}

// Runs the insulation catalogue's dialog directly on the entry's selection. The three unit
// settings may be null, as selectInsulation passes them. Without an entry or a catalogue the
// result is IDCANCEL, just as if the user had backed out.
int CLeitungsMaterialEinträgeDialog::editInsulation(LeitungsMaterialEintrag* entry, vxUnitSetting* diameter,
                                                    vxUnitSetting* thickness, vxUnitSetting* lambda) {
  IsoManager2K* iso = GetIsoManager();
  if (!entry || !iso) return IDCANCEL;
  const int result = iso->editInDialog(this, &entry->m_iso, diameter, thickness, lambda);
  if (result == IDOK) {
    // A product confirmed in the catalogue replaces own insulation, so the flag is cleared and the
    // grid disables the own thickness and conductivity.
    entry->m_iso.m_ignoreSeries = 0;
    m_modified = 1;
  }
  return result;
}

// ---------------------------------------------------------------- drawing

bool CLeitungsMaterialEinträgeDialog::networkLayers(CStringList& layers) {
  // Collects the layers in which objects may be picked. On false the user has already been told,
  // so callers simply return.
  getNetworkLayers(layers);
  if (!layers.IsEmpty()) return true;
  Inform(Tr(IsRevitHost() ? L"Keine Systeme festgelegt." : L"Keine Layer festgelegt."));
  return false;
}

// Assigns the selected entry to sections picked in the drawing, round after round, until a
// selection comes back empty. Everything that can stop the command is checked before the first
// prompt: entry, filter choice, network, layers and CAD connection.
void CLeitungsMaterialEinträgeDialog::OnAssign() {
  UpdateData(TRUE);
  const LeitungsMaterialEintrag* entry = entryAt(selectedRow());
  if (!entry) {
    Inform(Tr(L"Bitte wählen Sie einen gültigen Eintrag aus."));
    return;
  }
  FilterEintragsManager& filters = GetFilterEintragsManager();
  const int filter = filters.showMenu(this, GetDlgItem(IDC_ASSIGN));
  if (filter == kFilterNoChoice) return;
  const int resetLocal = filters.isTicked(m_resetFilterId) ? 1 : 0;
  if (!isNetworkReady()) return;
  // Held until the method returns, so that it covers every round of picking, including the early
  // exits below.
  CDrawingInteractionGuard guard(this);
  CStringList layers;
  if (!networkLayers(layers)) return;
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  // From here on only the id and the name are used; the loop does not touch the list entry again.
  const int id = entry->m_id;
  const CString name = entry->m_name;
  for (;;) {
    cad->printMessage(Tr(L"Bauteile wählen:"));
    CStringArray handles;
    cad->selectObjectsOnLayers(CString(), handles, layers, Tr(L"Bauteile wählen:"));
    if (handles.IsEmpty()) break;
    CWaitMessage wait(this);
    wait.Show(Tr(L"Zuweisung der Leitungstypen wird durchgeführt.\nBitte warten..."), 0);
    std::vector<vxNetTeilstrecke*> sections;
    // Several picked objects can belong to the same section. Each section is taken once, so that
    // it is assigned once and the reported number is that of sections, not of objects. Handles
    // that yield no section under the chosen filter are passed over.
    for (INT_PTR i = 0; i < handles.GetSize(); ++i)
      if (vxNetTeilstrecke* s = findSection(handles[i], filter, false))
        if (std::find(sections.begin(), sections.end(), s) == sections.end()) sections.push_back(s);
    if (sections.empty()) {
      // The wait message is taken down before the message box appears; afterwards the user may
      // pick again.
      wait.Hide();
      Inform(Tr(L"Kein gültiges Bauteil gewählt!"));
      continue;
    }
    for (size_t i = 0; i < sections.size(); ++i) {
      assignEntryToSection(sections[i], id, resetLocal);
      // Counts finished sections: the first of three gives 100 / 3 = 33, the last one always 100.
      wait.SetProzent(static_cast<int>((i + 1) * 100 / sections.size()));
    }
    saveComponents(true);
    wait.Hide();
    cad->printMessage(sections.size() == 1
                          ? FormatText(Tr(L"Leitungstyp 1!%s wurde einer Teilstrecke zugewiesen."), name)
                          : FormatText(Tr(L"Leitungstyp 1!%s wurde 2!%d Teilstrecken zugewiesen."), name,
                                       static_cast<int>(sections.size())));
  }
}

// Counterpart of OnAssign that works on the picked sections whatever their entry, so no row has to
// be selected. Passing the id -1 to assignEntryToSection takes the assignment away.
void CLeitungsMaterialEinträgeDialog::OnRemove() {
  FilterEintragsManager& filters = GetFilterEintragsManager();
  const int filter = filters.showMenu(this, GetDlgItem(IDC_REMOVE));
  if (filter == kFilterNoChoice) return;
  const int resetLocal = filters.isTicked(m_resetFilterId) ? 1 : 0;
  if (!isNetworkReady()) return;
  CDrawingInteractionGuard guard(this);
  CStringList layers;
  if (!networkLayers(layers)) return;
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  // Rolled back unless an assignment was removed; nothing is changed when the host refused the start.
  CProjectTransaction transaction(kTransactionRollBack, false);
  if (transaction.failed()) return;
  int removed = 0;
  for (;;) {
    cad->printMessage(Tr(L"Bauteile wählen:"));
    CStringArray handles;
    cad->selectObjectsOnLayers(CString(), handles, layers, Tr(L"Bauteile wählen:"));
    if (handles.IsEmpty()) break;
    CWaitMessage wait(this);
    wait.Show(Tr(L"Zuweisung der Leitungstypen wird zurückgesetzt.\nBitte warten..."), 0);
    // count belongs to one round and feeds its message; removed adds up all rounds and decides at
    // the end what becomes of the transaction.
    int count = 0;
    for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
      if (vxNetTeilstrecke* s = findSection(handles[i], filter, true)) {
        assignEntryToSection(s, -1, resetLocal);
        ++count;
      }
      wait.SetProzent(static_cast<int>((i + 1) * 100 / handles.GetSize()));
    }
    saveComponents(true);
    wait.Hide();
    CString line;
    if (count == 1)
      line = Tr(L"Zuweisung von einer Teilstrecke entfernt.");
    else
      line.Format(Tr(L"Zuweisung von %d Teilstrecken entfernt."), count);
    cad->printMessage(line);
    removed += count;
  }
  // One transaction spans all rounds. A single reset section in any of them is enough to keep the
  // changes; if the user ends without picking anything suitable, it is rolled back and the network
  // state stays as it is.
  transaction.end(removed > 0 ? 0 : 1, 1);
  if (removed > 0) lowerNetworkState();
  m_grid.Redraw();
}

// The reverse of assigning: the user picks one section and the row of its entry is selected. A
// negative id means that the object has no entry, and the selection stays.
void CLeitungsMaterialEinträgeDialog::OnQuery() {
  if (!isNetworkReady()) return;
  CDrawingInteractionGuard guard(this);
  CStringList layers;
  if (!networkLayers(layers)) return;
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  cad->printMessage(Tr(L"Bauteile wählen:"));
  CString handle;
  if (!cad->pickObject(Tr(L"Teilstrecke auswählen"), handle)) return;
  const int id = getEntryIdOfObject(handle);
  if (id < 0) return;
  MaterialEintragsManager& list = GetMaterialEintragsManager();
  // Grid rows and list indices are the same, so the index found can be passed on as the row.
  for (int i = 0; i < list.GetSize(); ++i)
    if (list.GetAt(i)->m_id == id) m_grid.SelectRow(i);
}

void CLeitungsMaterialEinträgeDialog::OnVisual() {
  const CString key = GetColorDisplayEintragManager().showMenu(this, GetDlgItem(IDC_VISUAL));
  // An empty key means that nothing was chosen in the menu.
  if (!key.IsEmpty() && isNetworkReady()) showVisualisation(key);
}

// ---------------------------------------------------------------- files

CString CLeitungsMaterialEinträgeDialog::lastFileValueName() {
  // The network key is part of the value name, so each trade remembers its own last file.
  CString name;
  name.Format(L"LTG_MAT_EINTR_LASTFILE_%s", GetNetKey().GetString());
  return name;
}

CString CLeitungsMaterialEinträgeDialog::lastFile() {
  // An empty path stands for no remembered file; the callers then start with DefaultPath.
  CString path;
  CRegUtil::GetProfileStringCurUser(LastFileKey(), lastFileValueName(), path);
  return path;
}

void CLeitungsMaterialEinträgeDialog::OnSaveFile() {
  const CString last = lastFile();
  CFileDialog dlg(FALSE, L"lme", last.IsEmpty() ? DefaultPath() : last, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                  FileFilter(), this);
  if (dlg.DoModal() != IDOK) return;
  const CString path = dlg.GetPathName();
  CRegUtil::WriteProfileStringCurUser(LastFileKey(), lastFileValueName(), path);
  // What is written is the list as it stands in the dialog, including changes that have not yet
  // been stored in the drawing by OK.
  if (!GetMaterialEintragsManager().writeFile(path)) {
    CString text;
    text.Format(Tr(L"Die Datei %s konnte nicht gespeichert werden."), path.GetString());
    Inform(text);
  }
}

// Adds the entries of a file to the list instead of replacing it; importItem settles equal names.
// Before that, the user may save the present list to the last file used, because reading can
// overwrite entries in it.
void CLeitungsMaterialEinträgeDialog::OnOpenFile() {
  MaterialEintragsManager& list = GetMaterialEintragsManager();
  const CString last = lastFile();
  if (!last.IsEmpty()) {
    // The whole path: the user sees which file would be written.
    CString question;
    question.Format(Tr(L"Änderungen in Datei %s speichern?"), last.GetString());
    if (ShowModuleMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES) list.writeFile(last);
  }
  CFileDialog dlg(TRUE, L"lme", last.IsEmpty() ? DefaultPath() : last, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                  FileFilter(), this);
  if (dlg.DoModal() != IDOK) return;
  const CString path = dlg.GetPathName();
  // A file that is no pipe-material file is refused whole.
  std::unique_ptr<CNode> root(TreeItems::ReadFromFile(path, 0));
  // readTree accepts a tree without a MATERIALDATEN node and just reads nothing, so the structure
  // is tested here. The test comes before the path is remembered, so a foreign file does not
  // become the last file.
  if (!root || root->GetName() != L"MATERIALEINTRAEGE" || !root->FindChild(L"MATERIALDATEN")) {
    CString text;
    text.Format(Tr(L"Die Datei %s enthält keine Materialeinträge."), path.GetString());
    Inform(text);
    return;
  }
  CRegUtil::WriteProfileStringCurUser(LastFileKey(), lastFileValueName(), path);
  list.readTree(root.get(), false);
  m_modified = 1;
  // The entries read may ignore the insulation series, so the columns are built anew.
  setupGrid();
}

// ---------------------------------------------------------------- OK and Cancel

void CLeitungsMaterialEinträgeDialog::OnOK() {
  // Invalid own insulation keeps the dialog open with nothing saved. An unmodified list closes
  // without touching the drawing.
  if (!UpdateData(TRUE)) return;
  MaterialEintragsManager& list = GetMaterialEintragsManager();
  if (!list.checkOwnInsulation()) return;
  if (m_modified) {
    BeginWaitCursor();
    saveComponents(false);
    list.saveToDrawing();
    EndWaitCursor();
  }
  CDialogExt::OnOK();
}

// The edits went directly into the shared list, so leaving it unsaved means reading it back from
// the drawing. That is done even when m_modified is not set. Pointers to entries obtained earlier
// are dead afterwards.
void CLeitungsMaterialEinträgeDialog::OnCancel() {
  if (m_modified &&
      ShowModuleMessageBox(Tr(L"Änderungen verwerfen und Dialog schließen?"), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  GetMaterialEintragsManager().loadFromDrawing();
  CDialogExt::OnCancel();
}
