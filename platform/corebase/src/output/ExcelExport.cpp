// Spreadsheet export through libxlsxwriter.
#include "corebase/ExcelExport.h"

#include "CoreUiSupport.h"
#include "XltTemplate.h"

#include <afx/encoding.h>
#include <afx/path.h>
#include <afx/textfile.h>
#include <xlsxwriter.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

// Kept per thread, so parallel exports do not overwrite each other's message. doExport() clears it
// on entry and fail() fills it.
thread_local CString t_lastError;

// A float handed over as a cell keeps the value its decimal text shows
// (1.1f is written as 1.1, not as 1.100000023841858).
double floatToDouble(float f) {
  // to_chars without a precision gives the shortest text that reads back as the same float. The
  // plain widening of f is the fallback if that text is not parsed.
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  double d = f;
  std::from_chars(buf, res.ptr, d);
  return d;
}

// One sheet column. The name is the key that cells are matched by, and an empty one marks a column
// given by position. A width of -1 and an empty number format leave the defaults in place.
struct Column {
  std::wstring name;
  std::wstring title;
  double width = -1;
  std::string numberFormat;
};

// Reads the column template: a spreadsheet template gives its columns by
// position (no names), our own text form by name; an unreadable or foreign
// file gives no columns.
std::vector<Column> readColumnTemplate(const std::wstring& path) {
  std::vector<Column> cols;
  if (path.empty()) return cols;
  std::string bytes;
  // The binary form is tested first; whatever is not a compound file is tried as text.
  if (afx::ReadFileBytes(path.c_str(), bytes) && xlt::IsCompoundFile(bytes)) {
    std::vector<xlt::TemplateColumn> read;
    std::wstring why;
    if (!xlt::ReadTemplateColumns(bytes, read, why)) {
      // A template that cannot be read is only logged, and the export goes on without it.
      coreui::logLine(L"Excel-Export: Vorlage nicht gelesen: " + path + L" (" + why + L")");
      return cols;
    }
    for (xlt::TemplateColumn& c : read) cols.push_back({L"", c.title, c.width, c.numberFormat});
    return cols;
  }
  CStringArray lines;
  if (!afx::ReadTextLines(path.c_str(), lines) || lines.IsEmpty()) return cols;
  if (coreui::trim(lines[0].str()) != L"#VXCOLUMNS") return cols;
  for (INT_PTR i = 1; i < lines.GetSize(); ++i) {
    std::wstring line = coreui::trim(lines[i].str());
    if (line.empty() || line[0] == L'#') continue;
    // The fields are name;title;width;format. "len;Length;12;0.00" fills all four, while "len"
    // alone gives the title "len", width -1 and no format.
    std::vector<std::wstring> f = coreui::split(line, L';');
    Column c;
    c.name = coreui::trim(f[0]);
    if (c.name.empty()) continue;
    c.title = f.size() > 1 ? coreui::trim(f[1]) : c.name;
    if (c.title.empty()) c.title = c.name;
    if (f.size() > 2 && !coreui::trim(f[2]).empty()) {
      double w = 0;
      // A width that is unparsable or outside 0 to 256 is ignored and the default stays.
      if (coreui::parseDouble(coreui::trim(f[2]), w) && w > 0 && w < 256) c.width = w;
    }
    if (f.size() > 3) c.numberFormat = afx::EncodeUtf8(coreui::trim(f[3]));
    cols.push_back(c);
  }
  return cols;
}

// Excel forbids some characters in sheet names and allows at most 31.
std::string sheetNameFor(LPCTSTR name) {
  std::wstring n = name ? name : L"";
  for (wchar_t& c : n)
    if (c == L'[' || c == L']' || c == L':' || c == L'*' || c == L'?' || c == L'/' || c == L'\\') c = L'_';
  // Cut before the apostrophes are stripped, because the cut itself can leave one at the end.
  // 'a/b' in apostrophes ends up as a_b.
  if (n.size() > 31) n.resize(31);
  while (!n.empty() && n.front() == L'\'') n.erase(0, 1);
  while (!n.empty() && n.back() == L'\'') n.pop_back();
  if (n.empty()) n = L"Sheet1";
  return afx::EncodeUtf8(n);
}

// A new empty file in the folder for temporary files, removed at the end.
struct ScratchFile {
  ScratchFile() {
    wchar_t folder[MAX_PATH], file[MAX_PATH];
    // GetTempFileName with 0 also creates the file, which reserves the name. On failure both
    // members stay empty, which doExport() tests through path.
    if (GetTempPath(MAX_PATH, folder) == 0 || GetTempFileName(folder, L"vxx", 0, file) == 0) return;
    name = file;
    path = AfxNativePath(file);
  }
  ~ScratchFile() {
    if (!name.IsEmpty()) DeleteFile(name);
  }
  // A copy would delete the same file a second time.
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  CString name;      // as the system writes paths
  std::string path;  // as the operating system takes it
};

// Always returns false, so that callers can record, log, show and leave in one statement. Quiet
// mode suppresses only the message box.
bool fail(const std::wstring& text, bool quiet) {
  t_lastError = text.c_str();
  coreui::logLine(L"Excel-Export: " + text);
  if (!quiet) coreui::errorBox(text);
  return false;
}

}  // namespace

// ---------------------------------------------------------------- cells and rows

CExcelCell::CExcelCell(LPCTSTR name, int value) : m_name(name), m_kind(kInt), m_int(value), m_number(value) {}
// Goes through floatToDouble() so that the sheet shows the float's own digits; a double is taken
// as it is.
CExcelCell::CExcelCell(LPCTSTR name, float value) : m_name(name), m_kind(kFloat), m_number(floatToDouble(value)) {}
CExcelCell::CExcelCell(LPCTSTR name, double value) : m_name(name), m_kind(kFloat), m_number(value) {}
CExcelCell::CExcelCell(LPCTSTR name, LPCTSTR text) : m_name(name), m_kind(kText), m_text(text) {}
CExcelCell::CExcelCell(LPCTSTR name, const CString& text) : m_name(name), m_kind(kText), m_text(text) {}

// The row owns its cells, so each must come from new and belong to one row only.
CExcelRow::~CExcelRow() {
  for (CExcelCell* c : m_cells) delete c;
}

void CExcelRow::append(CExcelCell* cell) {
  if (cell) m_cells.push_back(cell);
}

// Compares the text of the names, case included; among duplicates the first cell wins.
CExcelCell* CExcelRow::Find(LPCTSTR name) const {
  for (CExcelCell* c : m_cells)
    if (c->GetName() == name) return c;
  return nullptr;
}

CExcelRowArray::~CExcelRowArray() { RemoveAll(); }

// Takes ownership and returns the index of the new row, or -1 for null, which is not stored.
int CExcelRowArray::Add(CExcelRow* row) {
  if (!row) return -1;
  m_rows.push_back(row);
  return static_cast<int>(m_rows.size()) - 1;
}

// The list is cleared after the deletes, so the destructor can run after an explicit call without
// deleting twice.
void CExcelRowArray::RemoveAll() {
  for (CExcelRow* r : m_rows) delete r;
  m_rows.clear();
}

// ---------------------------------------------------------------- export

CString CExcelListExport::GetLastError() { return t_lastError; }

// A null list is exported as an empty one, which still writes the project data and any headings
// from a text template.
bool CExcelListExport::doExport(CExcelRowArray* rows, LPCTSTR filePath, LPCTSTR sheetName, LPCTSTR formatTemplate,
                                LPCTSTR emptyTemplate, int& nRow, CExcelProjectInfo* projectInfo,
                                CProgressCtrl* progress, bool bQuiet) {
  CExcelRowArray none;
  return doExport(rows ? *rows : none, filePath, sheetName, formatTemplate, emptyTemplate, nRow, projectInfo, progress,
                  bQuiet);
}

// Writes the rows as a worksheet (the template's columns first, then every further cell name) with the
// project's data into a scratch file that then replaces `filePath`; false with the reason otherwise.
bool CExcelListExport::doExport(CExcelRowArray& rows, LPCTSTR filePath, LPCTSTR sheetName, LPCTSTR formatTemplate,
                                LPCTSTR /*emptyTemplate*/, int& nRow, CExcelProjectInfo* projectInfo,
                                CProgressCtrl* progress, bool bQuiet) {
  t_lastError.Empty();
  const std::wstring target = filePath ? filePath : L"";
  if (target.empty()) return fail(L"Kein Dateiname angegeben.", bQuiet);
  // A path that ends in a separator names a folder and has no file name part.
  if (fs::path(AfxNativePath(target.c_str())).filename().empty())
    return fail(L"Ungültiger Dateiname: " + target, bQuiet);

  // Columns: those of the template first, then every further cell name in
  // order; a spreadsheet template's columns go to the columns by position.
  std::vector<Column> columns = readColumnTemplate(formatTemplate ? formatTemplate : L"");
  std::vector<Column> byPosition;
  // Moves positional columns aside and leaves columns empty, so the cell names alone decide the
  // order.
  if (!columns.empty() && columns.front().name.empty()) byPosition.swap(columns);
  std::map<std::wstring, size_t> index;
  for (size_t i = 0; i < columns.size(); ++i) index.emplace(columns[i].name, i);
  for (int r = 0; r < rows.GetSize(); ++r) {
    CExcelRow* row = rows.GetAt(r);
    for (int c = 0; c < row->GetSize(); ++c) {
      std::wstring name = row->GetAt(c)->GetName().GetString();
      // emplace succeeds only for a new name. With template columns len and dia, a row holding dia
      // and wt leaves dia at 1 and gives wt index 2.
      if (index.emplace(name, columns.size()).second) columns.push_back({name, name, -1, {}});
    }
  }
  // Template columns beyond the number of cell names are dropped. An empty template title keeps
  // the cell name as heading.
  for (size_t i = 0; i < byPosition.size() && i < columns.size(); ++i) {
    if (!byPosition[i].title.empty()) columns[i].title = byPosition[i].title;
    columns[i].width = byPosition[i].width;
    columns[i].numberFormat = byPosition[i].numberFormat;
  }

  // The workbook is written to a scratch file of its own; its bytes then
  // replace the target in one step, so a failure leaves the old file.
  const ScratchFile scratch;
  lxw_workbook* wb = scratch.path.empty() ? nullptr : workbook_new(scratch.path.c_str());
  if (!wb) return fail(L"Die Arbeitsmappe kann nicht angelegt werden: " + target, bQuiet);
  lxw_worksheet* ws = workbook_add_worksheet(wb, sheetNameFor(sheetName).c_str());
  if (!ws) {
    // Closing is also what frees the workbook, so it is needed on this path too.
    workbook_close(wb);
    return fail(L"Das Tabellenblatt kann nicht angelegt werden.", bQuiet);
  }

  lxw_format* bold = workbook_add_format(wb);
  format_set_bold(bold);
  // Runs parallel to columns; a null entry means the default cell format.
  std::vector<lxw_format*> numberFormats(columns.size(), nullptr);
  for (size_t i = 0; i < columns.size(); ++i) {
    if (!columns[i].numberFormat.empty()) {
      numberFormats[i] = workbook_add_format(wb);
      format_set_num_format(numberFormats[i], columns[i].numberFormat.c_str());
    }
    if (columns[i].width > 0)
      worksheet_set_column(ws, static_cast<lxw_col_t>(i), static_cast<lxw_col_t>(i), columns[i].width, nullptr);
  }

  // nRow counts from 1 and the library from 0, so 3 starts at index 2; 0 or less starts at the
  // top.
  lxw_row_t sheetRow = static_cast<lxw_row_t>(nRow > 0 ? nRow - 1 : 0);
  lxw_error err = LXW_NO_ERROR;
  // Keeps the first error only. Writing continues after it, so that the workbook is always closed
  // below.
  auto check = [&err](lxw_error e) {
    if (e != LXW_NO_ERROR && err == LXW_NO_ERROR) err = e;
  };
  if (projectInfo) {
    for (int i = 0; i < projectInfo->GetSize(); ++i, ++sheetRow) {
      check(
          worksheet_write_string(ws, sheetRow, 0, afx::EncodeUtf8(projectInfo->GetTitle(i).GetString()).c_str(), bold));
      check(worksheet_write_string(ws, sheetRow, 1, afx::EncodeUtf8(projectInfo->GetValue(i).GetString()).c_str(),
                                   nullptr));
    }
    // Leaves one blank row between the project data and the headings.
    if (projectInfo->GetSize() > 0) ++sheetRow;
  }
  for (size_t i = 0; i < columns.size(); ++i)
    check(worksheet_write_string(ws, sheetRow, static_cast<lxw_col_t>(i), afx::EncodeUtf8(columns[i].title).c_str(),
                                 bold));
  ++sheetRow;

  coreui::progressRange(progress, rows.GetSize());
  for (int r = 0; r < rows.GetSize(); ++r, ++sheetRow) {
    CExcelRow* row = rows.GetAt(r);
    for (int c = 0; c < row->GetSize(); ++c) {
      const CExcelCell* cell = row->GetAt(c);
      // Every cell name was entered in the first pass, so this lookup never adds one.
      const size_t col = index[cell->GetName().GetString()];
      const lxw_col_t xcol = static_cast<lxw_col_t>(col);
      switch (cell->GetKind()) {
        case CExcelCell::kInt:
        case CExcelCell::kFloat:
          // NaN and infinity have no number form in a sheet, so the cell stays empty.
          if (std::isfinite(cell->GetNumber()))
            check(worksheet_write_number(ws, sheetRow, xcol, cell->GetNumber(), numberFormats[col]));
          break;
        case CExcelCell::kText:
          if (!cell->GetText().IsEmpty())
            check(worksheet_write_string(ws, sheetRow, xcol, afx::EncodeUtf8(cell->GetText().GetString()).c_str(),
                                         nullptr));
          break;
      }
    }
    coreui::progressStep(progress, r + 1);
  }

  // This writes the file and frees the workbook with its sheet and formats, so it must precede
  // reading the scratch file, and none of them may be used afterwards.
  const lxw_error closeErr = workbook_close(wb);
  if (err != LXW_NO_ERROR || closeErr != LXW_NO_ERROR) {
    const lxw_error e = err != LXW_NO_ERROR ? err : closeErr;
    return fail(
        L"Die Datei kann nicht geschrieben werden: " + target + L" (" + afx::NarrowToWide(lxw_strerror(e)) + L")",
        bQuiet);
  }
  std::string bytes;
  CString why;
  // The target is touched only once the scratch file has been read in full; why holds the reason
  // of whichever step failed.
  if (!afx::ReadFileBytes(scratch.name, bytes, &why) || !afx::WriteFileAtomic(target.c_str(), bytes, &why))
    return fail(L"Die Datei kann nicht geschrieben werden: " + target + L" (" + why.str() + L")", bQuiet);
  // Hands back the next free row, counted from 1, and only on success. Starting at 1 with two
  // project lines and three rows, the headings land in row 4, the data in 5 to 7, and nRow becomes
  // 8.
  nRow = static_cast<int>(sheetRow) + 1;
  coreui::logLine(L"Excel-Export: " + std::to_wstring(rows.GetSize()) + L" Zeilen nach " + target);
  return true;
}
