// Material-database helpers of the network modules.
#pragma once

#include <afx/string.h>
#include <matdb/matdbtypes.h>

class CArtikelSet;

// True when the material database knows a catalogue of that name (case
// ignored). A name with path characters ('\', '/', '.', ':') names no
// catalogue and is refused without asking the database.
bool IsCatalogAvailable(const CString& name);

// The database's key text of the handle; empty for handle 0.
CString GetMatHandleText(MATHANDLE handle);
// The node of that name below the parent (0: the catalogue's root); 0 when there is none.
MATHANDLE FindMatNode(MATHANDLE parent, const CString& name);

// The text of a row's first cell, a text identifier: its text in the
// "StringTable" of the table's catalogue, else (missing or empty) the
// identifier's own text, else the default. The default without a table.
CString GetMatStringTableText(MATHANDLE table, MATHANDLE row, const CString& defaultText);
// The text of a key's row in the current catalogue's "StringTable"; empty when the table, the
// row or its text is missing.
CString GetCatalogueStringText(const CString& key);

// The table "<group>.ArtikelSetGruppen" of the article's catalogue; 0 when
// there is none. A group name with path characters is refused.
MATHANDLE GetArtikelSetGruppenTable(const CString& group, MATHANDLE article);
// For a non-empty set: hands it the group table of its first article (when
// found) and has it compare itself with its group.
void ApplyArtikelSetGruppen(const CString& group, CArtikelSet& set);
// The same with the module's trade ("DIN1988", "Heizung" in the heating module).
void ApplyArtikelSetGruppen(CArtikelSet& set);

// The pre-text of an article under a standard key ("DIN1988"): the row that
// the standard's "ArtikelVortexte" gives for the article, read in its
// "Texte", or in their sub-table of the current print language when there is
// one. Empty when a step fails or a name holds path characters.
CString GetArtikelVortext(const CString& standardKey, MATHANDLE article);

// Completes an article's data from the module's catalogue list. The last entry whose identifier is
// the key names the catalogue (its folder, or its name when that is empty). When that catalogue
// holds the article of the article key with a short text, the manufacturer becomes the entry's
// name, the article text that short text, and the unit its "ArtikelInfo1" text (when not empty).
// False (nothing changed) when the key is not in the list.
bool LookupArtikelInfo(const CString& key, CString& catalogue, CString& manufacturer, const CString& articleKey,
                       CString& articleText, CString& unit);
