// The material-database catalogue a bill of material's lines come from, with the texts its lines
// carry.
#pragma once

#include <afx/string.h>
#include <matdb/matdbtypes.h>

// The catalogue of the lines: made current by OpenBomCatalogue; missing tables leave texts empty.
struct BomCatalogue {
  CString manufacturer;  // "HERSTELLERNAME" of its "StringTable"
  CString name;          // the module settings' catalogue name
  MATHANDLE info1 = 0;   // "ArtikelInfo1": unit per article
  MATHANDLE info2 = 0;   // "ArtikelInfo2": article-key text per article
};

// Makes the catalogue current (by its key) and reads its texts.
BomCatalogue OpenBomCatalogue(const CString& catalogueKey, const CString& catalogueName);

// The manufacturer name of a catalogue ("StringTable", "HERSTELLERNAME"); empty when missing.
CString GetCatalogueManufacturer(MATCATALOG catalogue);
