// The gas connection texts, the connection kinds, the short texts and bill lines of article sets
// and the '|'-separated text lists.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>
#include <matdb/matdbtypes.h>

class CArtikelSet;
class StListeClass;

// Connection kinds: -1 standard (by size), 0 female thread, 1 male thread, 2..6 flange PN 6, 10,
// 16, 25, 40.
// The connection text of a nominal diameter and kind: "1IG", "11/4AG", "Flansch_DIN_PN16!100";
// empty for an unknown kind.
CString FormatAnschlussText(int dn, int kind);
// The kinds from -1 to 6 and their display names (translated).
void FillAnschlussArten(CArray<int, int>& kinds, CStringArray& names);

// Whether the article's group table of that name (in the article's catalogue) holds the article.
bool HasArtikelSetGruppen(const CString& groupTable, MATHANDLE article);
// The short texts of the set of the article, one a line (further lines indented by two blanks);
// "Kein Kurztext zu %s gefunden!" for an article that is no set and for each article without one.
CString GetArtikelSetKurztexte(const CString& groupTable, MATHANDLE article);
// The set's articles as bill lines through the gas group table; the number of lines.
int AddArtikelSetLines(const CString& catalogueKey, const CString& catalogueName, const CArtikelSet& set, double factor,
                       StListeClass& list);

CString GetStringListItem(const CStringArray& list, int index);
// Appends the text when the list does not hold it; its first position.
int GetStringListIndex(CStringArray& list, const CString& text);
// Splits at '|' up to the first empty part; a part equal to the one appended last is left out.
void SplitToStringList(const CString& text, CStringArray& list);
CString JoinStringList(const CStringArray& list);
// The text when the array holds it, else the array's first entry; empty for an empty array.
CString PickFromTextArray(const CStringArray& array, const CString& text);
