// Catalogue availability and handle texts of the material database.
#include "netframework/MatHelpers.h"

#include <matdb/matdb.h>

bool IsCatalogAvailable(const CString& name) {
  if (name.IsEmpty() || name.FindOneOf(L"\\/.:") >= 0) return false;
  for (int index = 0;; ++index) {
    const MATCATALOG catalog = matdbGetCatalog(index);
    if (!catalog) return false;
    CString catalogName;
    if (matdbGetCatalogName(catalog, catalogName) == MATDB_OK && catalogName.CompareNoCase(name) == 0) return true;
  }
}

CString GetMatHandleText(MATHANDLE handle) {
  CString text;
  if (handle) matdbGetKeyText(handle, text);
  return text;
}
