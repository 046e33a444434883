// The catalogue of bill-of-material lines: made current, with its manufacturer and article tables.
#include "netframework/BomCatalogue.h"

#include <matdb/matdb.h>

#include "netframework/MatHelpers.h"

namespace {

MATHANDLE CatalogueTable(const CString& catalogueName, const wchar_t* table) {
  MATHANDLE node = 0;
  return matdbFindNode(0, catalogueName + L"." + table, node) == MATDB_OK ? node : 0;
}

}  // namespace

CString GetCatalogueManufacturer(MATCATALOG catalogue) {
  CString name, text;
  if (!catalogue || matdbGetCatalogName(catalogue, name) != MATDB_OK) return text;
  const MATHANDLE strings = CatalogueTable(name, L"StringTable");
  if (!strings) return text;
  const MATCATALOG previous = matdbGetCurrentCatalog();
  matdbActivateCatalog(catalogue);
  if (const MATHANDLE row = matdbGetKeyHandle(L"HERSTELLERNAME"))
    if (matdbReadCellText(text, strings, row, 0, 0) != MATDB_OK) text.Empty();
  if (previous) matdbActivateCatalog(previous);
  return text;
}

BomCatalogue OpenBomCatalogue(const CString& catalogueKey, const CString& catalogueName) {
  BomCatalogue catalogue;
  catalogue.name = catalogueName;
  // A key with path characters names no catalogue and is not handed to the database.
  if (!IsCatalogAvailable(catalogueKey) || matdbSelectCatalog(catalogueKey) != MATDB_OK) return catalogue;
  catalogue.manufacturer = GetCatalogueManufacturer(matdbGetCurrentCatalog());
  catalogue.info1 = CatalogueTable(catalogueKey, L"ArtikelInfo1");
  catalogue.info2 = CatalogueTable(catalogueKey, L"ArtikelInfo2");
  return catalogue;
}
