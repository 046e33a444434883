// Manifold-cabinet sets: the default set table of a medium's pipe systems and the user's choice of
// a set, shared by the manifolds of every module.
#pragma once

#include <cstdint>

#include <afx/collections.h>
#include <afx/string.h>
#include <matdb/matdbtypes.h>

class CArtikelSet;
class CDrawingVariableList;
class CWnd;

// "<medium>.Systeme.<first system>.VerteilerSchrankSets" of the current catalogue; empty when the
// catalogue has no system of the medium.
CString DefaultCabinetSetTableName(const CString& medium);

// The set choice over the table for the outlet counts. On OK the full name of the chosen set's
// table joins the list (saved when it grew), `index` becomes its place there and the set is kept
// in the strings; false when cancelled (nothing changes then) or without a table.
bool ChooseCabinetSet(CWnd* parent, MATHANDLE table, const CString& caption, CArtikelSet& set, CStringArray& strings,
                      CDrawingVariableList& list, int32_t& index, int outlets1, int outlets2);
