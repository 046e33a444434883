// Library-wide helpers of PipeTab.
#pragma once

#include <cstdint>

#include <afx/string.h>
#include <matdb/matdbtypes.h>

// Next value of the process-wide colour counter of new tables.
int PipeTabNextColour();
// A size's usage flag for the medium of a buffer mode (1 heating, 3 drinking water ...).
uint32_t PipeTabModeFlag(int mode);

// Text table of a pipe-table node: "<head>.Texte.<language>", else
// "<head>.Texte", head being the node's full name up to its first '.'; 0 when none.
MATHANDLE PipeTabNodeTextTable(MATHANDLE node);
// A key looked up in a text table; the key itself when it has no row.
CString PipeTabLookupText(MATHANDLE table, const CString& key);
// Writes the display text of a key into the text table of a pipe-table node
// (created as "<head>.Texte" when there is none): a database result code.
int PipeTabWriteText(MATHANDLE node, const CString& key, const CString& text, MATHANDLE& table);
// A row of a catalogue's "StringTable" (column 0); false when the catalogue,
// the table or the row is missing.
bool PipeTabCatalogueString(const CString& catalogue, const CString& key, CString& text);
