// Reading the station catalogues' cells: a failed read gives the default.
#pragma once

#include "VexaroPlanungUI/stations/Catalog.h"
#include "matdb/matdb.h"

namespace WoSt::cells {

// Handle 0 means "not found", which callers test for. A parent of 0 is passed for tables at the
// top level.
inline TableHandle Open(TableHandle parent, const wchar_t* name) {
  MATHANDLE h = 0;
  return matdbFindNode(parent, name, h) == MATDB_OK ? h : 0;
}

// sub comes last here, but the matdb call takes it before the column.
inline CString Text(TableHandle table, TableHandle row, int column, int sub = 0) {
  CString v;
  if (matdbReadCellText(v, table, row, sub, column) != MATDB_OK) v.Empty();
  return v;
}

// On failure out stays unchanged. Success can still deliver handle 0, so callers test both.
inline bool Ref(TableHandle table, TableHandle row, int column, TableHandle& out, int sub = 0) {
  MATHANDLE h = 0;
  if (matdbReadCellHandle(h, table, row, sub, column) != MATDB_OK) return false;
  out = h;
  return true;
}

inline int Int(TableHandle table, TableHandle row, int column, int def = 0) {
  int32_t v = def;
  if (matdbReadCellInt(v, table, row, 0, column) != MATDB_OK) return def;
  return v;
}

// The cell is read as a float and widened, so it has float precision only.
inline double Num(TableHandle table, TableHandle row, int column, int sub = 0, double def = 0) {
  float v = 0;
  if (matdbReadCellFloat(v, table, row, sub, column) != MATDB_OK) return def;
  return v;
}

inline CString KeyText(TableHandle h) {
  CString t;
  if (matdbGetKeyText(h, t) != MATDB_OK) t.Empty();
  return t;
}

}  // namespace WoSt::cells
