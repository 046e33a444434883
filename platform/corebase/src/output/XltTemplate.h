// The columns of a binary spreadsheet template (".xlt"/".xls", a BIFF8 or
// BIFF5 workbook in a compound file): on its first sheet, the texts of the first
// row that holds any are the titles; the column widths and the number
// formats of the cells in the row below (else the column's format) go with
// them. Column i of the template is the export's column i.
#pragma once

#include <string>
#include <vector>

namespace xlt {

struct TemplateColumn {
  std::wstring title;        // empty: the cell name stays the title
  double width = -1;         // characters; -1: automatic
  std::string numberFormat;  // UTF-8; empty: general
};

// Whether the bytes start as a compound file does.
bool IsCompoundFile(const std::string& bytes);

// The template's columns; false (and the reason) for a file that is not
// such a workbook or breaks its own structure.
bool ReadTemplateColumns(const std::string& bytes, std::vector<TemplateColumn>& columns, std::wstring& why);

}  // namespace xlt
