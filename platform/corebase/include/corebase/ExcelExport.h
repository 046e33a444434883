// Export of a list of rows into a spreadsheet file (.xlsx).
//
// Cells and rows are created on the heap and handed over: a row owns its cells,
// a row array owns its rows. Columns are the cell names in the order in which
// they first occur; the first written row is the header row with those names.
//
// Column template (optional; a missing or unreadable file is ignored): a
// spreadsheet template (".xlt" or ".xls", BIFF8), whose first sheet's first
// row of texts gives the titles of the columns by position (its first
// column the first column's), with the widths of its columns and the number
// formats of the row below it; or our own readable form, a UTF-8 or UTF-16
// text file whose first line is
// "#VXCOLUMNS", followed by one line per column
//     NAME;Title;Width;NumberFormat
// NAME is the cell name; Title replaces it in the header row; Width is the column
// width in characters (empty: automatic); NumberFormat is a spreadsheet number
// format such as "0.00" for the column's numbers (empty: general). Lines starting
// with '#' are comments.
#pragma once

#include <afx/string.h>
#include <afx/wintypes.h>

#include <memory>
#include <vector>

class CProgressCtrl;

// One named value of a row: an integer, a number or a text.
class CExcelCell {
 public:
  enum Kind { kInt, kFloat, kText };
  CExcelCell(LPCTSTR name, int value);
  CExcelCell(LPCTSTR name, float value);
  CExcelCell(LPCTSTR name, double value);
  CExcelCell(LPCTSTR name, LPCTSTR text);
  CExcelCell(LPCTSTR name, const CString& text);

  const CString& GetName() const { return m_name; }
  Kind GetKind() const { return m_kind; }
  int GetInt() const { return m_int; }
  double GetNumber() const { return m_number; }
  const CString& GetText() const { return m_text; }

 private:
  CString m_name;
  Kind m_kind;
  int m_int = 0;
  double m_number = 0;
  CString m_text;
};

// One row of the export: its cells in order, owned.
class CExcelRow {
 public:
  CExcelRow() = default;
  ~CExcelRow();
  CExcelRow(const CExcelRow&) = delete;
  CExcelRow& operator=(const CExcelRow&) = delete;

  // Takes ownership of the cell (null is ignored).
  void append(CExcelCell* cell);
  int GetSize() const { return static_cast<int>(m_cells.size()); }
  CExcelCell* GetAt(int i) const { return m_cells.at(i); }
  // The first cell of that name, or null.
  CExcelCell* Find(LPCTSTR name) const;

 private:
  std::vector<CExcelCell*> m_cells;
};

// The rows of one export, owned.
class CExcelRowArray {
 public:
  CExcelRowArray() = default;
  ~CExcelRowArray();
  CExcelRowArray(const CExcelRowArray&) = delete;
  CExcelRowArray& operator=(const CExcelRowArray&) = delete;

  // Takes ownership of the row (null is ignored); returns its index.
  int Add(CExcelRow* row);
  void append(CExcelRow* row) { Add(row); }
  int GetSize() const { return static_cast<int>(m_rows.size()); }
  CExcelRow* GetAt(int i) const { return m_rows.at(i); }
  CExcelRow* operator[](int i) const { return m_rows.at(i); }
  void RemoveAll();

 private:
  std::vector<CExcelRow*> m_rows;
};

// Lines written above the header row: a title and its value per line.
class CExcelProjectInfo {
 public:
  void Add(LPCTSTR title, LPCTSTR value) { m_items.push_back({title, value}); }
  int GetSize() const { return static_cast<int>(m_items.size()); }
  const CString& GetTitle(int i) const { return m_items.at(i).first; }
  const CString& GetValue(int i) const { return m_items.at(i).second; }

 private:
  std::vector<std::pair<CString, CString>> m_items;
};

// Writes a row array as a worksheet of a new workbook.
class CExcelListExport {
 public:
  // Writes the rows as one worksheet into a new workbook at filePath.
  // formatTemplate: column template (see above); emptyTemplate: the empty
  // workbook, for which a new workbook stands in.
  // nRow: in, the sheet row (1-based) of the header row; out, the row after the
  // last written row.
  // projectInfo, progress: optional. bQuiet: when false a failure is also shown
  // in a message box; it is always logged and returned.
  // The workbook is written to a temporary file beside filePath and renamed over
  // it on success; on failure an existing file at filePath is left untouched.
  static bool doExport(CExcelRowArray& rows, LPCTSTR filePath, LPCTSTR sheetName, LPCTSTR formatTemplate,
                       LPCTSTR emptyTemplate, int& nRow, CExcelProjectInfo* projectInfo, CProgressCtrl* progress,
                       bool bQuiet);
  // The same for a row array given by pointer (null: no rows).
  static bool doExport(CExcelRowArray* rows, LPCTSTR filePath, LPCTSTR sheetName, LPCTSTR formatTemplate,
                       LPCTSTR emptyTemplate, int& nRow, CExcelProjectInfo* projectInfo, CProgressCtrl* progress,
                       bool bQuiet);

  // The text of the last failure (empty after success).
  static CString GetLastError();
};
