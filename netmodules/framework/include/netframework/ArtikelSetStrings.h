// Article sets as strings, one "key:quantity:number" entry per article, the
// form in which components keep their article sets in extended data.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>

class CArtikelSet;

// Empties the array; writes nothing for a set marked empty. Returns the
// number of entries.
int SaveArtikelSetToStrings(const CArtikelSet& set, CStringArray& strings);
// Clears the set and fills it from the entries; entries without a key,
// quantity or number, with a quantity not above 0 or with an unknown key are
// skipped. Returns the number of articles in the set.
int LoadArtikelSetFromStrings(const CStringArray& strings, CArtikelSet& set);
