// Scopes of the material database: one keeps the current catalogue, one
// keeps the catalogues' reads.
#pragma once

#include "matdb/matdb.h"

// Keeps the current catalogue for a while: the catalogue current at the
// start is current again at the end. With a handle, that handle's catalogue
// is made current for the while.
class MatCatalogueScope {
 public:
  MatCatalogueScope() : m_previous(matdbGetCurrentCatalog()) {}
  explicit MatCatalogueScope(MATHANDLE handle) : MatCatalogueScope() { matdbPrepare(handle); }
  ~MatCatalogueScope() {
    if (m_previous && m_previous != matdbGetCurrentCatalog()) matdbActivateCatalog(m_previous);
  }
  MatCatalogueScope(const MatCatalogueScope&) = delete;
  MatCatalogueScope& operator=(const MatCatalogueScope&) = delete;

 private:
  MATCATALOG m_previous;
};

// Reads of every catalogue kept for a while (matdbBeginReadScope), e.g. for
// a calculation that looks up the same tables many times.
class MatReadScope {
 public:
  MatReadScope() { matdbBeginReadScope(); }
  ~MatReadScope() { matdbEndReadScope(); }
  MatReadScope(const MatReadScope&) = delete;
  MatReadScope& operator=(const MatReadScope&) = delete;
};
