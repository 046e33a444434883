// The catalogue table lookup of the gas components' article lists.
#include "netmodel/GasArticleLists.h"

#include <matdb/MatCatalogueScope.h>
#include <matdb/matdb.h>
#include <netframework/MatHelpers.h>
#include <PipeTab/DimTab.h>

#include "gaspipe/GasTexts.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxNetBauteilGasExt.h"

namespace {

// Gives the catalogue name behind a handle. A zero handle, a handle without a catalogue and a
// failed name read end alike in an empty string, so callers test only for that.
CString CatalogueOfHandle(MATHANDLE handle) {
  CString name;
  const MATCATALOG catalog = handle ? matdbGetHandleCatalog(handle) : 0;
  if (!catalog || matdbGetCatalogName(catalog, name) != MATDB_OK) name.Empty();
  return name;
}

// Lists the selected rows of "Gas.<table>" in the current catalogue; false when it cannot be opened.
bool ListFromCurrent(const wchar_t* tableName, const GasArticleSelect& select, CStringArray& keys,
                     CStringArray& texts) {
  MATHANDLE table = 0;
  if (matdbFindNode(0, CString(L"Gas.") + tableName, table) != MATDB_OK || !table) return false;
  // The rows are gathered before any is chosen, because the selection works on the whole list and
  // may drop or reorder rows.
  std::vector<MATHANDLE> rows;
  MATHANDLE row = 0;
  for (int rc = matdbGetFirstRow(table, row); rc == MATDB_OK && row; rc = matdbGetNextRow(table, row, row))
    rows.push_back(row);
  for (MATHANDLE chosen : select ? select(table, rows) : rows) {
    CString key, text;
    // A row without a key is skipped before either array grows, which keeps keys and texts
    // parallel: index i in both is the same article.
    if (matdbGetKeyText(chosen, key) != MATDB_OK || key.IsEmpty()) continue;
    if (matdbGetArticleText(chosen, text) != MATDB_OK || text.IsEmpty()) text = GetArtikelSetKurztexte(L"Gas", chosen);
    keys.Add(key);
    texts.Add(text);
  }
  return true;
}

}  // namespace

// Wraps a row test as a selection that keeps the table's order. An empty test keeps all rows.
GasArticleSelect GasArticleRowFilter(std::function<bool(MATHANDLE, MATHANDLE)> fits) {
  return [fits = std::move(fits)](MATHANDLE table, const std::vector<MATHANDLE>& rows) {
    std::vector<MATHANDLE> chosen;
    for (MATHANDLE row : rows)
      if (!fits || fits(table, row)) chosen.push_back(row);
    return chosen;
  };
}

// Tries the current catalogue first and the named one second. The caller must pass empty arrays,
// since entries already in keys would count as a hit of the first try. True means that a table was
// opened, even if it listed nothing.
bool LookupGasArticles(const GasArticleLookup& lookup, const GasArticleSelect& select, CStringArray& keys,
                       CStringArray& texts) {
  const DimTabClass* pipes = lookup.component ? lookup.component->getPipeTable() : nullptr;
  vxGasNetContainer* container = GetGasNetContainer();
  if (!pipes || !container) return false;
  const CString network = container->catalogueKey();
  const CString catalogue = lookup.catalogue.IsEmpty() ? network : lookup.catalogue;
  bool opened = false;
  {
    // The pipe table's node is prepared only when its catalogue, the network's and the wanted one
    // are the same, compared without regard to case.
    const bool own = pipes->m_hNode && lookup.pipesOnly && !network.IsEmpty() &&
                     CatalogueOfHandle(pipes->m_hNode).CompareNoCase(network) == 0 &&
                     catalogue.CompareNoCase(network) == 0;
    MatCatalogueScope scope;
    if (own) matdbPrepare(pipes->m_hNode);
    opened = ListFromCurrent(lookup.table, select, keys, texts);
  }
  if (opened && keys.GetSize() > 0) return true;
  // A catalogue text with path characters names no catalogue.
  if (!IsCatalogAvailable(catalogue)) return opened;
  MatCatalogueScope scope;
  if (matdbSelectCatalog(catalogue) != MATDB_OK) return opened;
  return ListFromCurrent(lookup.table, select, keys, texts) || opened;
}

// Reads through a local of the database's integer type, so value keeps its old content when the
// cell cannot be read.
bool GasArticleInt(MATHANDLE table, MATHANDLE row, int column, int& value) {
  int32_t read = 0;
  if (matdbReadCellInt(read, table, row, 0, column) != MATDB_OK) return false;
  value = read;
  return true;
}

bool GasArticleDouble(MATHANDLE table, MATHANDLE row, int column, double& value) {
  return matdbReadCellDouble(value, table, row, 0, column) == MATDB_OK;
}

bool GasArticleText(MATHANDLE table, MATHANDLE row, int column, CString& value) {
  return matdbReadCellText(value, table, row, 0, column) == MATDB_OK;
}
