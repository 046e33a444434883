// Small helpers over the material database's cell and table calls, as the
// surface heating catalogues are read.
#pragma once

#include <cmath>

#include "afx/string.h"
#include "matdb/MatCatalogueScope.h"
#include "matdb/MatManager.h"
#include "matdb/matdb.h"

namespace vxtc {

inline bool HasCell(MATHANDLE table, MATHANDLE row, int sub, int col) {
  CString text;
  return CMatManager::GetStringValueEx(table, row, col, text, sub) == MATDB_OK;
}

inline CString CellText(MATHANDLE table, MATHANDLE row, int col, int sub = 0) {
  CString text;
  if (matdbReadCellText(text, table, row, sub, col) != MATDB_OK) text.Empty();
  return text;
}

inline double CellDouble(MATHANDLE table, MATHANDLE row, int col, int sub = 0) {
  double v = 0.0;
  if (matdbReadCellDouble(v, table, row, sub, col) != MATDB_OK || !std::isfinite(v)) v = 0.0;
  return v;
}

// An integer column; a number stored as a real is truncated.
inline int CellInt(MATHANDLE table, MATHANDLE row, int col, int sub = 0) {
  int32_t i = 0;
  if (matdbReadCellInt(i, table, row, sub, col) == MATDB_OK) return i;
  const double v = CellDouble(table, row, col, sub);
  return std::fabs(v) < 2e9 ? static_cast<int>(v) : 0;
}

inline MATHANDLE CellHandle(MATHANDLE table, MATHANDLE row, int col, int sub = 0) {
  MATHANDLE h = 0;
  if (matdbReadCellHandle(h, table, row, sub, col) != MATDB_OK) h = 0;
  return h;
}

inline CString KeyText(MATHANDLE handle) {
  CString text;
  if (!handle || matdbGetKeyText(handle, text) != MATDB_OK) text.Empty();
  return text;
}

inline CString NodeName(MATHANDLE node) {
  CString text;
  if (!node || matdbGetNodeName(node, text) != MATDB_OK) text.Empty();
  return text;
}

// A table at the root of the current catalogue; 0 when there is none.
inline MATHANDLE RootTable(const CString& name) {
  MATHANDLE node = 0;
  if (name.IsEmpty() || matdbFindNode(0, name, node) != MATDB_OK) return 0;
  return node;
}

// A table below a parent table; 0 when there is none (also for parent 0).
inline MATHANDLE SubTable(MATHANDLE parent, const CString& name) {
  MATHANDLE node = 0;
  if (!parent || name.IsEmpty() || matdbFindNode(parent, name, node) != MATDB_OK) return 0;
  return node;
}

// The table a table lies in; 0 for a root table.
inline MATHANDLE ParentTable(MATHANDLE table) {
  CString full;
  if (!table || matdbGetFullName(table, full) != MATDB_OK) return 0;
  const int dot = full.ReverseFind(L'.');
  if (dot <= 0) return 0;
  MATHANDLE parent = 0;
  MatCatalogueScope scope(table);
  if (matdbFindNode(0, full.Left(dot), parent) != MATDB_OK) return 0;
  return parent;
}

// Calls f(row) for every row of a table, in order.
template <typename F>
void ForEachRow(MATHANDLE table, F f) {
  if (!table) return;
  MATHANDLE row = 0;
  if (matdbGetFirstRow(table, row) != MATDB_OK) return;
  while (row) {
    f(row);
    MATHANDLE next = 0;
    if (matdbGetNextRow(table, row, next) != MATDB_OK) break;
    row = next;
  }
}

// Calls f(child) for every child table, in order.
template <typename F>
void ForEachChild(MATHANDLE table, F f) {
  MATHANDLE child = 0;
  if (!table || matdbGetFirstChild(table, child) != MATDB_OK) return;
  while (child) {
    f(child);
    MATHANDLE next = 0;
    if (matdbGetNextChild(child, next) != MATDB_OK) break;
    child = next;
  }
}

// Whether a handle names a table (a child-table row) rather than a key.
inline bool IsTable(MATHANDLE handle) { return matdbGetColumnCount(handle) >= 0; }

// The catalogue key of the catalogue that holds a table.
inline CString CatalogueKey(MATHANDLE table) {
  CString name;
  if (!table || matdbGetCatalogName(matdbGetHandleCatalog(table), name) != MATDB_OK) name.Empty();
  return name;
}

}  // namespace vxtc
