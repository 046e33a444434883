// The spreadsheet writer: one row per article (text lines left out), written through the Excel list
// export with the given templates.
#include "netcommon/EXCELExport.h"

#include "ExportSupport.h"
#include "afx/ui/commdlg.h"
#include "afxwin.h"
#include "corebase/ExcelExport.h"

using namespace netcommon::exportsupport;

// Flattens the lots, trades, titles and positions into numbered rows and hands them to the Excel
// list export in one call. An empty file name opens the save dialog; a cancelled dialog or a
// failed write gives -1, otherwise the result is the number of rows, which may be 0. The chosen
// path stays in exportPath even when writing fails.
int CEXCELExport::doExport(CString emptyTemplate, CString formatTemplate, CString fileName) {
  if (fileName.IsEmpty()) {
    CString filter;
    filter.Format(L"Excel-%s|*.xlsx;*.xls|%s (*.*)|*.*||", Tr(L"Datei").GetString(), Tr(L"Alle Dateien").GetString());
    CString path;
    if (!AskSavePath(parentWnd, L".xlsx", L"output.xlsx", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, filter, path))
      return -1;
    exportPath = path;
  } else {
    exportPath = fileName;
  }

  // The old file is replaced only once the new one is complete.
  CExcelRowArray rows;
  int pos = 0;
  for (exportLos* los = start(); los; los = step())
    for (exportGewerk* gewerk = los->start(); gewerk; gewerk = los->step())
      for (exportTitel* titel = gewerk->start(); titel; titel = gewerk->step())
        for (exportPosition* p = titel->start(); p; p = titel->step()) {
          // Text lines are skipped before pos is raised, so the POS column has no gaps: article,
          // text line, article gives 1 and 2.
          if (p->einheit == L"_VT") continue;
          auto* row = new CExcelRow;
          row->append(new CExcelCell(L"POS", ++pos));
          row->append(new CExcelCell(L"MENGE", RoundedBillQuantity(p->menge)));
          row->append(new CExcelCell(L"EINHEIT", p->einheit));
          row->append(new CExcelCell(L"TEXT", p->text));
          row->append(new CExcelCell(L"ARTNR", p->artikelNr));
          row->append(new CExcelCell(L"ALT", p->alternativ ? L"A" : L""));
          row->append(new CExcelCell(L"PREIS", p->preis));
          rows.append(row);
        }

  int nRow = 1;
  if (!CExcelListExport::doExport(rows, exportPath, Tr(L"@Excel-Tabellenname@Stueckliste"), formatTemplate,
                                  emptyTemplate, nRow, nullptr, nullptr, true)) {
    Message(Tr(L"Excel-Export: Fehler beim Schreiben!") + L"\n" + CExcelListExport::GetLastError(),
            MB_OK | MB_ICONINFORMATION);
    return -1;
  }
  // pos equals the rows appended, since it is raised once for each of them.
  return pos;
}
