// The dialog "Zuweisung Berechnungstypen": its grid of the mapper's rows, classification of a row
// through the entry chooser with the plausibility check, and the rows applied on OK.
#include "netcommon/FamilyToTecMapperDlg.h"

#include "afxwin.h"
#include "corebase/SubStr.h"
#include "corebase/Translation.h"
#include "netcommon/BlockNameMapper.h"
#include "netcommon/CadInterface.h"
#include "netcommon/ModRangeSelector.h"
#include "netcommon/NetcommonApp.h"
#include "netcommon/TecEntryChooser.h"
#include "netcommon/TecUtils.h"

namespace {

// Lets the user give each row of the mapper a catalogue entry. OnInitDialog fills five parallel
// arrays, m_names, m_keys, m_current, m_initial and m_counts, in which one index means one grid
// row. The grid stores no values: it asks OnGridNotify, which reads those arrays. editRow changes
// only m_current; on OK applyRows compares it with m_initial and passes the changed rows to the
// mapper, so cancelling leaves the mapper's rows as they were.
CString Translate(const wchar_t* text) {
  CTranslationModule* module = netcommon::GetTranslationModule();
  return module ? module->TranslateText(text) : CTranslationModule::StripContext(text);
}

CString DataText(const CString& text) {
  return CTranslationManager::GetInstance().GetDataText(text, netcommon::GetTranslationModule());
}

}  // namespace

BEGIN_MESSAGE_MAP(CFamilyToTecMapperDlg, CDialogExt)
ON_BN_CLICKED(CFamilyToTecMapperDlg::IDC_SHOW_ELEMENTS, &CFamilyToTecMapperDlg::OnShowElements)
END_MESSAGE_MAP()

CFamilyToTecMapperDlg::CFamilyToTecMapperDlg(CBlockNameMapper* mapper, CWnd* parent)
    : CDialogExt(IDD, parent), m_mapper(mapper), m_catalogue(TecUtils::getInstance(mapper->getModuleType())) {
  CDialogTemplate t(IDD, L"Zuweisung Berechnungstypen", 420, 220, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
  t.LText(IDC_STATIC, L"Bitte ergänzen Sie die fehlenden Berechnungstypen", CRect(7, 7, 413, 17))
      .LText(IDC_GRID, L"", CRect(7, 20, 413, 192))
      .PushButton(IDC_SHOW_ELEMENTS, L"Element(e) zeigen", CRect(7, 199, 97, 213))
      .DefPushButton(IDOK, L"OK", CRect(309, 199, 359, 213))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(363, 199, 413, 213));
  SetTemplate(t);
  EnableResizing(TRUE);
}

BOOL CFamilyToTecMapperDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, 0x76D0000, netcommon::GetTranslationModule());
  CDialogExt::OnInitDialog();
  m_grid.CreateOnPlaceholder(this, IDC_GRID);
  SetAligning(IDC_GRID, 16);
  SetAligning(IDC_SHOW_ELEMENTS, 7);
  SetAligning(IDOK, 10);
  SetAligning(IDCANCEL, 10);
  SetRegistryPath(netcommon::GetRegistryPath() + L"Dialogs", L"FamilyToTecMapperDlg_WndPos");
  RestorePosition(1, -1, -1);

  // Rows by name, case ignored; equal names keep the order of the row table.
  const auto& handles = m_mapper->getRowHandles();
  for (const auto& [key, value] : m_mapper->getRowTecs()) {
    int count = 0;
    // The count is the number of semicolons, not of pieces: "1A;1B;" gives 2. It relies on a
    // semicolon after each handle.
    if (auto it = handles.find(key); it != handles.end())
      for (int i = 0; i < it->second.GetLength(); ++i) count += it->second[i] == L';';
    TecInfo* record = m_catalogue->findByName(value);
    // Only the part before the bar is shown, "Pumpe" for "Pumpe|3". The full key is kept in m_keys
    // because the mapper's lookups need it.
    const int bar = key.Find(L'|');
    const CString name = bar < 0 ? key : key.Left(bar);
    size_t at = 0;
    while (at < m_names.size() && m_names[at].CompareNoCase(name) <= 0) ++at;
    // All five arrays get the new row at the same place; leaving one out would pair names with the
    // wrong keys or records.
    m_names.insert(m_names.begin() + static_cast<std::ptrdiff_t>(at), name);
    m_keys.insert(m_keys.begin() + static_cast<std::ptrdiff_t>(at), key);
    m_current.insert(m_current.begin() + static_cast<std::ptrdiff_t>(at), record);
    // The same record goes into m_current and m_initial, so a row counts as unchanged until
    // editRow picks another.
    m_initial.insert(m_initial.begin() + static_cast<std::ptrdiff_t>(at), record);
    m_counts.insert(m_counts.begin() + static_cast<std::ptrdiff_t>(at), count);
  }

  // With no rows the dialog ends with a result of its own, before any grid column is set up.
  if (m_names.empty()) {
    EndDialog(kNothingToClassify);
    return TRUE;
  }
  // A single row needs no grid: the chooser opens at once, and its outcome ends this dialog. A
  // pick is applied through OnOK, a cancelled chooser cancels the whole dialog.
  if (m_names.size() == 1) {
    GetDlgItem(IDC_GRID)->ShowWindow(SW_HIDE);
    if (editRow(0)) {
      OnOK();
    } else {
      EndDialog(IDCANCEL);
    }
    return TRUE;
  }

  m_grid.ClearColumns();
  m_grid.AddColumn(VXGT_TEXT, Translate(L"Bauteil"), nullptr, 15, 0x1000);
  m_grid.AddColumn(VXGT_INT, Translate(L"Anzahl"), nullptr, 4, 0x5000);
  m_grid.AddColumn(VXGT_TEXT, Translate(L"Klassifizieren als"), nullptr, 25, 0x0C000000);
  m_grid.EndColumnSetup();
  refreshGrid();
  return TRUE;
}

BOOL CFamilyToTecMapperDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* nm = reinterpret_cast<VXGRIDNOTIFY*>(lParam);
  // Only the grid's notifications are handled here; those of other controls go on to the base
  // class.
  if (!nm || nm->hdr.idFrom != IDC_GRID) return CDialogExt::OnNotify(wParam, lParam, pResult);
  *pResult = 0;
  nm->bHandled = OnGridNotify(VxGridCodeOf(&nm->hdr), nm->nCol, nm->nRow, nm->pValue) ? 1 : 0;
  return TRUE;
}

bool CFamilyToTecMapperDlg::OnGridNotify(int code, int column, int row, CVxGridValue* value) {
  // The grid may name a row outside the arrays, so the index is tested before any of them is read.
  const bool inRows = row >= 0 && row < GetRowCount();
  switch (code) {
    case VXGN_VALUE:
      if (!inRows) return false;
      if (value) {
        if (column == 0) {
          value->SetText(DataText(m_names[row]));
        } else if (column == 1) {
          value->SetInt(m_counts[row]);
        } else if (column == 2 && m_current[row]) {
          const TecInfo* r = m_current[row];
          value->SetText(r->grpText + L" / " + r->sgpText + L" / " + r->bezText);
        }
      }
      return true;
    case VXGN_EDITEND:
    case VXGN_INSERTROW:
    case VXGN_CURSORMOVE:
    // Refused, because the rows come from the mapper: the user can neither add nor delete any, and
    // cells are not edited as text.
    case VXGN_DELETEROWS: return false;
    case VXGN_ENTERCELL:
    case VXGN_VALIDATEROW:
    case VXGN_ROWSELECTED:
    case VXGN_ROWEDITABLE: return true;
    case VXGN_DBLCLICK:
    case VXGN_CELLACTION:
      if (inRows) {
        // Only the classification column opens the chooser.
        if (column == 2) editRow(row);
        refreshGrid();
      }
      return true;
    default: return false;
  }
}

// The grid keeps no cells: it asks for them again.
void CFamilyToTecMapperDlg::refreshGrid() {
  if (m_grid.m_hWnd) m_grid.Redraw(-1, -1);
}

// -1 stands for no grid window; OnShowElements refuses it with its range check.
int CFamilyToTecMapperDlg::currentGridRow() const { return m_grid.m_hWnd ? m_grid.GetCurrentRow() : -1; }

// Returns false and leaves the row unchanged when the chooser is cancelled or gives no entry. It
// does not redraw: OnGridNotify does that afterwards, and the single-row path has no visible grid.
bool CFamilyToTecMapperDlg::editRow(int row) {
  CTecEntryChooser chooser(m_catalogue, m_current[row], this);
  if (chooser.DoModal() != IDOK || !chooser.selectedEntry) return false;
  // The check only warns: the pick is taken whatever it answers.
  checkPlausibility(m_mapper->getFirstHandle(m_keys[row]), chooser.selectedEntry);
  m_current[row] = chooser.selectedEntry;
  return true;
}

// Warns only when the mapper's check answers 0. Without a handle or a check function there is
// nothing to test and no message appears.
void CFamilyToTecMapperDlg::checkPlausibility(const CString& handle, const TecInfo* record) {
  plausibilityFuncParams in{record->typ, record->stp, handle};
  plausibilityFuncParamsOut out;
  BlockMappingPlausibilityFunc check = m_mapper->getPlausibilityFunc();
  if (handle.IsEmpty() || !check || check(in, out) != 0) return;
  CString text = Translate(
      GetHostKindCode() == kHostCodeFamilies
          ? L"Für die gewählte Revit-Family ist die gewählte Klassifizierung in diesem Gewerk unpassend.\nHinweis: "
            L"Prüfen Sie die Anzahl und Einstellungen der Anschlüsse."
          : L"Für den gewählten Block ist die gewählte Klassifizierung in diesem Gewerk unpassend.\nHinweis: Prüfen "
            L"Sie die Anzahl und Einstellungen der Anschlüsse.");
  // The expected number is added only when the check has filled in a positive one.
  if (out.expectedConnections > 0) {
    CString line;
    line.Format(Translate(L"Es werden mindestens %d passende Anschlüsse erwartet."), out.expectedConnections);
    text += L"\n" + line;
  }
  MessageBox(text, Translate(L"Unpassende Auswahl"), MB_OK | MB_ICONEXCLAMATION);
}

// Selects the elements of the current row in the drawing; without a current row or a CAD wrapper
// nothing happens.
void CFamilyToTecMapperDlg::OnShowElements() {
  const int row = currentGridRow();
  if (row < 0 || row >= GetRowCount()) return;
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  const auto& handles = m_mapper->getRowHandles();
  CStringArray parts, shown;
  if (auto it = handles.find(m_keys[row]); it != handles.end())
    vxStrUtil::separatedStringToArray(it->second, L';', parts);
  for (INT_PTR i = 0; i < parts.GetSize(); ++i)
    if (!parts[i].IsEmpty()) shown.Add(parts[i]);
  // The selection is enclosed by begin and end, which must stay paired with the same arguments.
  cad->beginDrawingInteraction(this, 1);
  cad->selectObjectsInView(1, shown);
  cad->endDrawingInteraction(this, 1);
}

void CFamilyToTecMapperDlg::applyRows() {
  for (int row = 0; row < GetRowCount(); ++row) {
    TecInfo* record = m_current[row];
    // Rows still unclassified, or back on the record they started with, are not passed on.
    if (!record || record == m_initial[row]) continue;
    // A first classification goes out with scope 2 unasked. Replacing an existing one asks for the
    // range first, and cancelling that question skips this row alone; the remaining rows are still
    // applied.
    int scope = 2;
    if (m_initial[row]) {
      CModRangeSelector selector(m_names[row], m_counts[row], this);
      if (selector.DoModal() != IDOK) continue;
      scope = CModRangeSelector::GetScopeChoice();
    }
    // The mapper gets the record as "#file:number" in upper case, so file "abc" and number "12"
    // become "#ABC:12".
    CString value = L"#" + record->fileName + L":" + record->num;
    value.MakeUpper();
    m_mapper->applyMapping(m_keys[row], value, scope);
  }
}

void CFamilyToTecMapperDlg::OnOK() {
  // Runs before EndDialog because the range questions use this dialog as their parent window.
  applyRows();
  EndDialog(IDOK);
}
