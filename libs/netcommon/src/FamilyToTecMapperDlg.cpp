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

CString Translate(const wchar_t* text) {
  CTranslationModule* module = netcommon::GetTranslationModule();
  return module ? module->TranslateText(text) : CTranslationModule::StripContext(text);
}

CString DataText(const CString& text) {
  return CTranslationManager::GetInstance().GetDataText(text, netcommon::GetTranslationModule());
}

}  // namespace

BEGIN_MESSAGE_MAP(CFamilyGridCtrl, CListCtrl)
ON_NOTIFY_REFLECT(NM_DBLCLK, &CFamilyGridCtrl::OnDoubleClick)
END_MESSAGE_MAP()

void CFamilyGridCtrl::DescribeItems(std::vector<CString>& lines) const {
  CString head = L"columns: ";
  for (int column = 0; column < GetColumnCount(); ++column) head += (column ? L" | " : L"") + GetColumnText(column);
  lines.push_back(head);
  for (int row = 0; row < GetItemCount(); ++row) {
    CString line = (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) ? L"* " : L"- ";
    for (int column = 0; column < GetColumnCount(); ++column) {
      CString cell;
      m_owner.OnGridNotify(CFamilyToTecMapperDlg::GN_CELL_VALUE, column, row, &cell);
      line += (column ? L" | " : L"") + cell;
    }
    lines.push_back(line);
  }
}

void CFamilyGridCtrl::OnDoubleClick(NMHDR* /*pNMHDR*/, LRESULT* pResult) {
  *pResult = 0;
  m_owner.OnGridNotify(CFamilyToTecMapperDlg::GN_EDIT_CELL, 2, m_owner.currentGridRow(), nullptr);
}

BEGIN_MESSAGE_MAP(CFamilyToTecMapperDlg, CDialogExt)
ON_BN_CLICKED(CFamilyToTecMapperDlg::IDC_SHOW_ELEMENTS, &CFamilyToTecMapperDlg::OnShowElements)
END_MESSAGE_MAP()

CFamilyToTecMapperDlg::CFamilyToTecMapperDlg(CBlockNameMapper* mapper, CWnd* parent)
    : CDialogExt(IDD, parent), m_mapper(mapper), m_catalogue(TecUtils::getInstance(mapper->getModuleType())) {
  CDialogTemplate t(IDD, L"Zuweisung Berechnungstypen", 420, 220, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
  t.LText(IDC_STATIC, L"Bitte ergänzen Sie die fehlenden Berechnungstypen", CRect(7, 7, 413, 17))
      .ListView(IDC_GRID, CRect(7, 20, 413, 192),
                LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP)
      .PushButton(IDC_SHOW_ELEMENTS, L"Element(e) zeigen", CRect(7, 199, 97, 213))
      .DefPushButton(IDOK, L"OK", CRect(309, 199, 359, 213))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(363, 199, 413, 213));
  SetTemplate(t);
  EnableResizing(TRUE);
}

BOOL CFamilyToTecMapperDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, 0x76D0000, netcommon::GetTranslationModule());
  CDialogExt::OnInitDialog();
  m_grid.SubclassDlgItem(IDC_GRID, this);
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
    if (auto it = handles.find(key); it != handles.end())
      for (int i = 0; i < it->second.GetLength(); ++i) count += it->second[i] == L';';
    TecInfo* record = m_catalogue->findByName(value);
    const int bar = key.Find(L'|');
    const CString name = bar < 0 ? key : key.Left(bar);
    size_t at = 0;
    while (at < m_names.size() && m_names[at].CompareNoCase(name) <= 0) ++at;
    m_names.insert(m_names.begin() + static_cast<std::ptrdiff_t>(at), name);
    m_keys.insert(m_keys.begin() + static_cast<std::ptrdiff_t>(at), key);
    m_current.insert(m_current.begin() + static_cast<std::ptrdiff_t>(at), record);
    m_initial.insert(m_initial.begin() + static_cast<std::ptrdiff_t>(at), record);
    m_counts.insert(m_counts.begin() + static_cast<std::ptrdiff_t>(at), count);
  }

  if (m_names.empty()) {
    EndDialog(kNothingToClassify);
    return TRUE;
  }
  if (m_names.size() == 1) {
    GetDlgItem(IDC_GRID)->ShowWindow(SW_HIDE);
    if (editRow(0)) {
      OnOK();
    } else {
      EndDialog(IDCANCEL);
    }
    return TRUE;
  }

  m_grid.InsertColumn(0, Translate(L"Bauteil"), LVCFMT_LEFT, 15 * 8);
  m_grid.InsertColumn(1, Translate(L"Anzahl"), LVCFMT_RIGHT, 4 * 8);
  m_grid.InsertColumn(2, Translate(L"Klassifizieren als"), LVCFMT_LEFT, 25 * 8);
  refreshGrid();
  return TRUE;
}

bool CFamilyToTecMapperDlg::OnGridNotify(int code, int column, int row, CString* value) {
  const bool inRows = row >= 0 && row < GetRowCount();
  switch (code) {
    case GN_CELL_VALUE:
      if (!inRows) return false;
      if (value) {
        value->Empty();
        if (column == 0) {
          *value = DataText(m_names[row]);
        } else if (column == 1) {
          value->Format(L"%d", m_counts[row]);
        } else if (column == 2 && m_current[row]) {
          const TecInfo* r = m_current[row];
          *value = r->grpText + L" / " + r->sgpText + L" / " + r->bezText;
        }
      }
      return true;
    case -901:
    case -904:
    case -908:
    case -911: return false;
    case -902:
    case -903:
    case -905:
    case -907: return true;
    case GN_EDIT_CELL:
    case GN_EDIT_CELL2:
      if (inRows) {
        if (column == 2) editRow(row);
        refreshGrid();
      }
      return true;
    default: return false;
  }
}

// The grid keeps no cells: one row per name, the texts are asked when shown.
void CFamilyToTecMapperDlg::refreshGrid() {
  if (!m_grid.m_hWnd || !(m_grid.GetStyle() & WS_VISIBLE)) return;
  const int selected = currentGridRow();
  m_grid.DeleteAllItems();
  for (int row = 0; row < GetRowCount(); ++row) {
    CString name;
    OnGridNotify(GN_CELL_VALUE, 0, row, &name);
    m_grid.InsertItem(row, name);  // the row's name, for finding it by text
  }
  if (selected >= 0 && selected < GetRowCount())
    m_grid.SetItemState(selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

int CFamilyToTecMapperDlg::currentGridRow() const {
  if (!m_grid.m_hWnd) return -1;
  const int selected = m_grid.GetNextItem(-1, LVNI_SELECTED);
  return selected >= 0 ? selected : m_grid.GetNextItem(-1, LVNI_FOCUSED);
}

bool CFamilyToTecMapperDlg::editRow(int row) {
  CTecEntryChooser chooser(m_catalogue, m_current[row], this);
  if (chooser.DoModal() != IDOK || !chooser.selectedEntry) return false;
  // The check only warns: the pick is taken whatever it answers.
  checkPlausibility(m_mapper->getFirstHandle(m_keys[row]), chooser.selectedEntry);
  m_current[row] = chooser.selectedEntry;
  return true;
}

void CFamilyToTecMapperDlg::checkPlausibility(const CString& handle, const TecInfo* record) {
  plausibilityFuncParams in{record->typ, record->stp, handle};
  plausibilityFuncParamsOut out;
  BlockMappingPlausibilityFunc check = m_mapper->getPlausibilityFunc();
  if (handle.IsEmpty() || !check || check(in, out) != 0) return;
  CString text = Translate(
      GetHostKindCode() == 2
          ? L"Für die gewählte Revit-Family ist die gewählte Klassifizierung in diesem Gewerk unpassend.\nHinweis: "
            L"Prüfen Sie die Anzahl und Einstellungen der Anschlüsse."
          : L"Für den gewählten Block ist die gewählte Klassifizierung in diesem Gewerk unpassend.\nHinweis: Prüfen "
            L"Sie die Anzahl und Einstellungen der Anschlüsse.");
  if (out.expectedConnections > 0) {
    CString line;
    line.Format(Translate(L"Es werden mindestens %d passende Anschlüsse erwartet."), out.expectedConnections);
    text += L"\n" + line;
  }
  MessageBox(text, Translate(L"Unpassende Auswahl"), MB_OK | MB_ICONEXCLAMATION);
}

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
  cad->beginDrawingInteraction(this, 1);
  cad->selectObjectsInView(1, shown);
  cad->endDrawingInteraction(this, 1);
}

void CFamilyToTecMapperDlg::applyRows() {
  for (int row = 0; row < GetRowCount(); ++row) {
    TecInfo* record = m_current[row];
    if (!record || record == m_initial[row]) continue;
    int scope = 2;
    if (m_initial[row]) {
      CModRangeSelector selector(m_names[row], m_counts[row], this);
      if (selector.DoModal() != IDOK) continue;
      scope = CModRangeSelector::GetScopeChoice();
    }
    CString value = L"#" + record->fileName + L":" + record->num;
    value.MakeUpper();
    m_mapper->applyMapping(m_keys[row], value, scope);
  }
}

void CFamilyToTecMapperDlg::OnOK() {
  applyRows();
  EndDialog(IDOK);
}
