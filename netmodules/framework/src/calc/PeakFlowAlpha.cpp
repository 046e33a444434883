// The α tables of SNiP / SP 30.13330 peak flows and their lookup.
#include "netframework/PeakFlowAlpha.h"

#include <corebase/Logger.h>
#include <afx/ui/driver.h>

#include <cfloat>

#include "netframework/CalculationTables.h"
#include "netframework/NetModule.h"

namespace {

constexpr double kAlphaOneFixture = 0.2;  // α below N · P = 0.015
constexpr double kProductMin = 0.015;     // first point of the N · P table

void ModuleLog(const CString& line) {
  const CString text = GetNetModuleState().identity.title + L": " + line;
  CLogger::Log(text);
  AfxBatchLog(text);
}

}  // namespace

CPeakFlowTable& GetPeakFlowTable() {
  static CPeakFlowTable table;
  return table;
}

bool BuildSnipAlphaTables(CPeakFlowTable& table) {
  table.byNP = CLinearInterpolation2D();
  table.byProduct.RemoveAll();
  CalculationTable file;
  if (!ReadCalculationTable(L"SNiP_Alpha.txt", file)) return false;
  const auto* grid = file.find(L"ALPHA_N_P");
  const auto* product = file.find(L"ALPHA_NP");
  if (!grid || !product || grid->size() < 2 || product->size() < 2) return false;
  const size_t columns = grid->front().size();
  for (const auto& row : *grid)
    if (row.size() != columns || columns < 2) return false;
  for (const auto& row : *product)
    if (row.size() != 2) return false;
  table.byNP.SetSize(int(grid->size()), int(columns));
  for (size_t r = 0; r < grid->size(); ++r)
    for (size_t c = 0; c < columns; ++c) table.byNP.SetAt(int(r), int(c), (*grid)[r][c]);
  for (const auto& row : *product) table.byProduct.Add(row[0], row[1]);
  return true;
}

double GetSnipAlpha(CPeakFlowTable& table, int32_t n, double p) {
  if (n <= 0) return 0.0;
  if (table.byProduct.IsEmpty()) {
    if (table.readTried) return kAlphaOneFixture;
    table.readTried = true;
    if (!BuildSnipAlphaTables(table)) {
      ModuleLog(L"SNiP: Tabelle \"Calculation\\SNiP_Alpha.txt\" fehlt oder ist beschädigt, alpha = 0.2");
      return kAlphaOneFixture;
    }
  }
  if (p > 0.1 && n <= 200) {
    const double alpha = table.byNP.GetZ(double(n), p, true);
    if (alpha != DBL_MAX) return alpha;
  }
  const double x = n * p;
  if (x < kProductMin) return kAlphaOneFixture;
  return table.byProduct.GetY(x, true);
}

double GetPeakFlowAlpha(int32_t n, double p) { return GetSnipAlpha(GetPeakFlowTable(), n, p); }
