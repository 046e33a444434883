// The module's list of product catalogues (manufacturer data sets of the
// material database) and its default catalogue, built at start-up from the
// catalogues that the CAD side's catalogue manager lists.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>

struct CatalogEntry {
  CString name;    // display name
  CString folder;  // material-database catalogue that holds its data
  CString id;      // catalogue identifier
};

typedef CArray<CatalogEntry, const CatalogEntry&> CatalogEntryArray;

// The edition's view of the catalogues (from the module's edition profile).
struct CatalogEdition {
  CString profileKey;          // catalogue key of the edition ("HARNEK_BER" ...)
  bool allCatalogues = false;  // every catalogue whose data opens
};

// The user catalogue: "Benutzerdefiniert", folder "USER", identifier "RN_USER".
CatalogEntry UserCatalogEntry();

// The catalogue's name from its material data ("ArtikelInfo1" of its
// "StringTable"); empty when the data do not open or hold no name.
CString ReadCatalogueName(const CString& folder);

// Fills the list for a catalogue key ("RS_TW") and chooses the default; true
// when the list holds at least one entry. The standard key is the module's
// ("DIN1988").
bool BuildCatalogList(const CString& standardKey, const CString& catalogKey, const CatalogEdition& edition,
                      CatalogEntryArray& list, CatalogEntry& defaultEntry);

// What a catalogue's string table says of a module: the bill-of-material key (the table's value of
// `bomKeyName`; when empty, `userBomKey` for "USER", else the catalogue key with `bomSuffix`
// appended) and the logo file name (".bmp" appended unless it ends so, in any case; empty when
// missing).
struct CatalogueStringTexts {
  CString billOfMaterialKey;
  CString logoFile;
};
CatalogueStringTexts ReadCatalogueStringTexts(const CString& catalogueKey, const wchar_t* bomKeyName,
                                              const wchar_t* bomSuffix, const CString& userBomKey);

// A catalogue's logo as a plain file name of the material-database folder, ".bmp" appended unless it
// ends so; empty for a name that is empty or leaves that folder ("..", a separator or a drive).
CString CatalogueLogoFileName(const CString& value);
