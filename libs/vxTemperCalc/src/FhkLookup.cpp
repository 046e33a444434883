// The one- and two-dimensional spline lookups and the coefficient data file.
#include "vxTemperCalc/FhkLookup.h"

#include <algorithm>
#include <sstream>

#include "afx/textfile.h"
#include "corebase/InstallRoot.h"
#include "vxTemperCalc/Spline.h"

namespace vxtc {

namespace {

// Clamps a query into a table's axis, runs a spline through the table values, and fills the tables
// from a text file on first use. The clamp has to come before the spline, since CSpline gives 0
// outside its points; a NaN ends at the lower end and counts as clamped. The text is parsed line
// by line into the table opened last, and one bad line empties the whole set. Lookups on an empty
// table then give 0.
double clampTo(const std::vector<double>& axis, double x, bool& clamped) {
  const double lo = axis.front(), hi = axis.back();
  if (!(x >= lo)) {  // below, or NaN
    clamped = true;
    return lo;
  }
  if (x > hi) {
    clamped = true;
    return hi;
  }
  return x;
}

double splineAt(const std::vector<double>& xs, const double* ys, double x) {
  if (xs.size() == 1) return ys[0];
  CSpline s;
  for (size_t i = 0; i < xs.size(); ++i) s.AddTail(CFloP(xs[i], ys[i]));
  // The points have to be in the list first, as setting the mode is what computes the second
  // derivatives.
  s.SetInterpolation(1);
  return s.GetOrdinateAt(x);
}

}  // namespace

double Lookup1D(const std::vector<double>& axis, const std::vector<double>& values, double x, bool& clamped) {
  clamped = false;
  if (axis.empty() || values.size() < axis.size()) return 0.0;
  x = clampTo(axis, x, clamped);
  return splineAt(axis, values.data(), x);
}

double Lookup2D(const std::vector<double>& cols, const std::vector<double>& rows, const std::vector<double>& table,
                double col, double row, bool& clamped) {
  clamped = false;
  if (cols.empty() || rows.empty() || table.size() < cols.size() * rows.size()) {
    clamped = true;
    return 0.0;
  }
  // clampTo sets the flag but does not clear it, so after both calls it reports a clamp on either
  // axis.
  col = clampTo(cols, col, clamped);
  row = clampTo(rows, row, clamped);
  std::vector<double> perRow(rows.size());  // per call: any number of rows, any thread
  for (size_t r = 0; r < rows.size(); ++r) perRow[r] = splineAt(cols, table.data() + r * cols.size(), col);
  return splineAt(rows, perRow.data(), row);
}

double CoefficientTable::lookup(double col, double row, bool& clamped) const {
  return Lookup2D(cols, rows, values, col, row, clamped);
}

double CoefficientTable::lookup(double col) const {
  // The flag stays local: past the axis the caller gets the edge value without being told.
  bool clamped = false;
  return Lookup1D(cols, values, col, clamped);
}

// A '#' starts a comment; "[name]" a table; "cols" the column axis;
// "values" the one row of a one-dimensional table; "row" a row value and its
// values; "incomplete" marks a table of which only some rows are known;
// "source" names where the values come from.
bool ParseCoefficientText(const std::string& text, std::map<std::string, CoefficientTable>& tables) {
  tables.clear();
  std::istringstream in(text);
  std::string line;
  CoefficientTable* cur = nullptr;
  bool ok = true;
  while (ok && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    line.erase(0, start);
    if (line[0] == '[') {
      ok = line.size() > 2 && line.back() == ']';
      // Map nodes stay put when further tables are added, so the pointer holds until the next
      // header. A name that comes twice reopens its table, and a second cols line then fails.
      if (ok) cur = &tables[line.substr(1, line.size() - 2)];
      continue;
    }
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (!cur) {
      ok = false;
      break;
    }
    if (word == "source") continue;
    if (word == "incomplete") {
      cur->incomplete = true;
      continue;
    }
    std::vector<double> numbers;
    double v = 0.0;
    while (words >> v) numbers.push_back(v);
    // Only a list read to its end counts: 0,05 yields 0, stops at the comma and makes the line
    // malformed.
    ok = words.eof();
    if (!ok) break;
    if (word == "cols") {
      ok = cur->cols.empty() && !numbers.empty() && std::is_sorted(numbers.begin(), numbers.end());
      cur->cols = numbers;
    } else if (word == "values") {
      ok = cur->values.empty() && numbers.size() == cur->cols.size();
      cur->values = numbers;
    } else if (word == "row") {
      // With three columns a row line needs four numbers, the row value first, and row values must
      // rise strictly.
      ok = numbers.size() == cur->cols.size() + 1 && (cur->rows.empty() || numbers[0] > cur->rows.back());
      if (ok) {
        cur->rows.push_back(numbers[0]);
        cur->values.insert(cur->values.end(), numbers.begin() + 1, numbers.end());
      }
    } else {
      ok = false;
    }
  }
  if (!ok) tables.clear();
  return ok;
}

const std::map<std::string, CoefficientTable>& CoefficientTables() {
  // Initialised once, even when several threads ask at the same time; a file changed later is not
  // read again in this process.
  static const std::map<std::string, CoefficientTable> s_tables = [] {
    std::map<std::string, CoefficientTable> tables;
    CString text;
    if (afx::ReadTextFile(vxInstall::GetInstallRoot() + L"Calculation\\EN1264_Koeffizienten.txt", text))
      ParseCoefficientText(text.ToUtf8(), tables);
    return tables;
  }();
  return s_tables;
}

const CoefficientTable& Coefficients(const char* name) {
  static const CoefficientTable s_empty;
  const auto& tables = CoefficientTables();
  const auto it = tables.find(name);
  return it == tables.end() ? s_empty : it->second;
}

}  // namespace vxtc
