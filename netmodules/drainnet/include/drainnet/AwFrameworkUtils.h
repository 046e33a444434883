// Small drainage utilities of the framework: the names of the CAD standard colours and the
// tender text of a pipe article.
#pragma once

#include <afx/string.h>
#include <matdb/matdbtypes.h>

// The translated name of colour index 1 to 7; empty for any other index.
CString GetCadColorName(int colorIndex);
// The article's text of the table "Rohrvortexte" (its print-language table when there is one),
// with line breaks "\n"; empty for an article whose text is "RVT-NONE" or without the table.
CString GetRohrVortext(MATHANDLE article);
