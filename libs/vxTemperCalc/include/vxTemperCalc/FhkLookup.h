// Table lookups with natural cubic splines in one and two dimensions, and
// the coefficient tables of the heat-output calculation (read once from the
// installation's "Calculation\" folder).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "vxTemperCalc/vxTemperCalcExport.h"

namespace vxtc {

// One-dimensional lookup: x clamped into the axis range (clamped says
// whether it was), then a natural cubic spline through the values. An empty
// axis gives 0.
VXTC_API double Lookup1D(const std::vector<double>& axis, const std::vector<double>& values, double x, bool& clamped);
// Two-dimensional lookup over a table of rows.size() rows with cols.size()
// values each (row after row): a spline along every row at the column
// value, then one over the row results at the row value. Both values are
// clamped into their axes. A table without rows gives 0 and clamped.
VXTC_API double Lookup2D(const std::vector<double>& cols, const std::vector<double>& rows,
                         const std::vector<double>& table, double col, double row, bool& clamped);

// A coefficient table as the data file holds it. One-dimensional tables have
// one row and no row axis.
struct VXTC_API CoefficientTable {
  std::vector<double> cols;
  std::vector<double> rows;
  std::vector<double> values;  // rows.size() * cols.size(), row after row
  bool incomplete = false;     // the file holds only some rows of the standard's table
  double lookup(double col, double row, bool& clamped) const;
  double lookup(double col) const;
};

// The tables of the data file by name; empty when the file is missing or
// malformed. Read on first use.
VXTC_API const std::map<std::string, CoefficientTable>& CoefficientTables();
// The table of that name; an empty table when there is none.
VXTC_API const CoefficientTable& Coefficients(const char* name);
// Parses the data file's text; false (tables empty) on a malformed line.
VXTC_API bool ParseCoefficientText(const std::string& text, std::map<std::string, CoefficientTable>& tables);

}  // namespace vxtc
