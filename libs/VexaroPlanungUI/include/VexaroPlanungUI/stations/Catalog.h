// Station catalogues of the material database: the catalogues that carry
// apartment stations, one catalogue's tables, its selection tree and the
// station record made from one choice.
#pragma once

#include <vector>

#include "VexaroPlanungUI/PlanungExport.h"
#include "VexaroPlanungUI/stations/WoSt.h"
#include "afx/string.h"
#include "corebase/ArrayEx.h"

class CNode;
class vxCatalogInfo;

namespace WoSt {

using TableHandle = std::uint32_t;  // a material-database handle

// One node of the selection tree.
struct PLANUNG_API tSelLevel {
  int level = -1;
  tSelLevel* parent = nullptr;
  TableHandle table = 0;  // the "Auswahl" table of the node
  CString caption;
  CArrayEx<CMemPtr<tSelLevel>> children{32};  // owned
  TableHandle row = 0;
  TableHandle value = 0;  // version 2 and later: the key of the station's "Daten" row
};

// One station catalogue.
struct PLANUNG_API tCatalog {
  vxCatalogInfo* info = nullptr;  // not owned
  CString logo;
  CString mmdKey;
  CString url;
  TableHandle stations = 0;
  TableHandle data = 0;
  TableHandle pumps = 0;
  TableHandle balancingValves = 0;
  TableHandle dpRegulators = 0;
  TableHandle exchangers = 0;
  TableHandle manifoldSets = 0;
  TableHandle connections = 0;
  TableHandle techInfo = 0;
  TableHandle texts = 0;
  tSelLevel root;  // its table is "Logik"
  int version = 1;

  // 1 from version 2 on: the columns of the selection tables move by one.
  int ColumnShift() const { return version >= 2 ? 1 : 0; }
};

// The catalogues in the catalogue manager's order, owned.
struct CatalogList : CArrayEx<CMemPtr<tCatalog>> {
  CatalogList() : CArrayEx(8) {}
};

// The catalogues of the kind "RS_HZ" that carry stations, filtered by the
// input node's "CatFilter"; returns how many are held.
PLANUNG_API int LoadCatalogList(const CNode* input, CatalogList& list);
// Opens the catalogue's tables and builds its selection tree; false when it
// cannot be used (a version of 4 or more says so).
PLANUNG_API bool LoadCatalog(tCatalog& cat);
PLANUNG_API bool BuildSelectionTree(tCatalog& cat, tSelLevel& node);
// The child index per level down to the node whose value or row is the key.
PLANUNG_API bool FindProductPath(const tCatalog& cat, const wchar_t* key, std::vector<int>& path);
// Fills the station from the selection node; true when it is valid.
PLANUNG_API bool BuildStation(tStation& st, const tCatalog& cat, const tSelLevel& node);
// The largest circuit count of the station's manifold sets; 0 without.
PLANUNG_API int MaxCircuits(const tCatalog& cat, const tStation& st);
// Adds the manifold-set rows for the circuit count to the set: each count
// value of 0 or less or equal to circuits adds its row with the quantity
// beside it (1 when none) and number 0. Returns the set's entry count.
PLANUNG_API int FloorHeatingArticles(const tCatalog& cat, const tStation& st, int circuits, CArtikelSet& set);

}  // namespace WoSt
