// The catalogue table lookup behind the article lists of the gas components: a table of the
// material folder "Gas" in the pipe system's own catalogue (or the current one), then the same
// table in the component's catalogue.
#pragma once

#include <functional>
#include <vector>

#include <afx/collections.h>
#include <afx/string.h>
#include <matdb/matdbtypes.h>

class vxNetBauteilGasExt;

// Picks the listed rows of an opened table from all of its rows, in order.
using GasArticleSelect = std::function<std::vector<MATHANDLE>(MATHANDLE table, const std::vector<MATHANDLE>& rows)>;
// A selection by a test of each row.
GasArticleSelect GasArticleRowFilter(std::function<bool(MATHANDLE table, MATHANDLE row)> fits);

struct GasArticleLookup {
  const vxNetBauteilGasExt* component = nullptr;
  CString catalogue;       // the component's catalogue text; empty: the network's default
  bool pipesOnly = false;  // every neighbour a pipe
  const wchar_t* table = L"";
};

// Appends each selected row's key and text (the article's text, else the short texts of its set).
// First pass: "Gas.<table>" in the pipe system's catalogue when that catalogue, the catalogue text
// and the network's default catalogue are one and the component is joined to pipes only, else in
// the current catalogue. When that pass opened no table or the lists are still empty, the table
// "Gas.<table>" of the catalogue named by the catalogue text. Nothing without a pipe system;
// false when no table was opened.
bool LookupGasArticles(const GasArticleLookup& lookup, const GasArticleSelect& select, CStringArray& keys,
                       CStringArray& texts);

// Cells of a row; false when the cell is missing or of another type.
bool GasArticleInt(MATHANDLE table, MATHANDLE row, int column, int& value);
bool GasArticleDouble(MATHANDLE table, MATHANDLE row, int column, double& value);
bool GasArticleText(MATHANDLE table, MATHANDLE row, int column, CString& value);
