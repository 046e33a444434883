/*
 * Lists the consumers of the current standard's technical-data file and answers the grid's
 * requests for their names. OnInitDialog runs loadEntries before it creates the grid, because
 * OnNotify serves the cell texts straight from m_entries. The standard's key does double duty: it
 * has to match a file in the module's picture folder and also selects the technical-data file.
 * When a step finds nothing, the list stays empty and the dialog still opens.
 */
#include "dialogs/demand/FuMapDlg.h"

#include <filesystem>

#include <afx/path.h>
#include <netframework/ModuleImages.h>
#include <netframework/vxNetTecManager.h>

#include "ModuleText.h"
#include "netmodel/BauteilRecords.h"
#include "netmodel/vxNetBauteil.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"

namespace {

constexpr int kFuMapNameWidth = 30;
constexpr int kFuMapBtnHighlight = 20;  // the system colour of a button's highlight

// True when the folder holds a file whose name without extension is `title`.
bool FuMapFolderHoldsTitle(const CString& folder, const CString& title) {
  if (folder.IsEmpty() || title.IsEmpty()) return false;
  std::error_code ec;
  // With the error code passed in, a folder that can't be opened gives an empty range here instead
  // of an exception, so the result is false.
  for (const auto& entry : std::filesystem::directory_iterator(AfxNativePath(folder), ec)) {
    if (!entry.is_regular_file(ec)) continue;
    // Just the last extension is cut off, so "a.b.png" matches the title "a.b" but not "a".
    if (CString(entry.path().stem().string().c_str()).CompareNoCase(title) == 0) return true;
  }
  return false;
}

}  // namespace

CFuMapDlg::CFuMapDlg(CWnd* parent) : CDialogExt(IDD, parent) {
  CDialogTemplate t(IDD, L"", 200, 180);
  t.LText(IDC_GRID, L"", CRect(7, 7, 193, 150), WS_BORDER)
      .DefPushButton(IDOK, L"OK", CRect(86, 158, 136, 172))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(143, 158, 193, 172));
  SetTemplate(t);
}

void CFuMapDlg::loadEntries() {
  m_entries.clear();
  const C1988Config* settings = GetModuleSettings();
  const CString key = GetNormKey(settings ? settings->calculationStandard : kStdDin1988_300);
  if (!FuMapFolderHoldsTitle(GetModuleImageFolder(), key)) return;
  vxNetTecManager* store = GetTecManager();
  if (!store) return;
  if (!store->isLoaded()) store->loadFiles();
  vxNetTecFile* file = store->findTecFile(key);
  if (!file) return;
  std::vector<vxNetTecData*> consumers;
  for (int i = 0; i < file->getTecDataCount(); ++i)
    if (vxNetTecData* record = file->getTecData(i); record && record->getType() == BT_VERBRAUCHER)
      consumers.push_back(record);
  for (vxNetTecData* record : consumers) {
    if (record->getRowCount() == 0) continue;
    CFuMapEntry entry;
    entry.name = record->getBezeichnung();
    for (const vxTecRow* row = record->getFirstAttribute(); row; row = record->getNextAttribute()) {
      // There is no break after a match, so with several "#FUS" rows the last one wins.
      if (row->getTag().CompareNoCase(L"#FUS") != 0) continue;
      CFUData units;
      // The kind is preset so that it stays -1 unless readText sets it.
      units.kind = -1;
      units.readText(row->getRawValue(), L':', L"Datensatz " + record->getNumber() + L", #FUS");
      entry.kind = units.kind;
      entry.cold = units.coldUnits;
      entry.hot = units.hotUnits;
      entry.total = units.totalUnits;
    }
    // A consumer that has rows but no "#FUS" row is still listed, with the entry's defaults.
    m_entries.push_back(entry);
  }
}

BOOL CFuMapDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  loadEntries();
  m_grid.CreateOnPlaceholder(this, IDC_GRID);
  m_grid.SetLayoutName(L"FuMapDlg");
  m_grid.ClearColumns();
  m_grid.AddColumn(VXGT_TEXT, Translate(L"@Spalte Verbrauchername@Verbraucher"), nullptr, kFuMapNameWidth,
                   VXGF_READONLY);
  m_grid.EndColumnSetup();
  m_grid.SetBkColor(GetSysColor(kFuMapBtnHighlight));
  m_grid.Redraw();
  return TRUE;
}

BOOL CFuMapDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (wParam != IDC_GRID) return CDialogExt::OnNotify(wParam, lParam, pResult);
  auto& nm = *reinterpret_cast<VXGRIDNOTIFY*>(lParam);
  *pResult = 0;
  nm.bHandled = 0;
  // The row number indexes m_entries directly, so it is checked against both ends first; other
  // requests leave bHandled at 0.
  if (VxGridCodeOf(&nm.hdr) == VXGN_VALUE && nm.nCol == 0 && nm.nRow >= 0 &&
      nm.nRow < static_cast<int>(m_entries.size())) {
    nm.pValue->SetText(m_entries[static_cast<size_t>(nm.nRow)].name);
    nm.bHandled = 1;
  }
  return TRUE;
}
