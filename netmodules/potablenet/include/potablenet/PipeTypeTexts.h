// Pipe-type names by calculation standard and small helpers of the commands:
// window selections, the pipe next to a component, an article's connection
// data and two scalings.
#pragma once

#include <cstdint>

#include <afx/collections.h>
#include <afx/string.h>
#include <matdb/matdbtypes.h>

class vxNetBauteil;

// The translated name of a pipe-type code (1, 2, 3, 8, 32, 33, 34, 64) under
// the settings' standard; empty for other codes and standards outside 0..9.
CString GetLeitungstypText(int code);
CString GetLeitungstypText(int code, int standard);

// A window selection of objects on the layers: with the prompt in the
// message line, or passed to the selection itself; true when something was
// selected.
bool SelectComponentsByWindow(CStringArray& handles, const CStringList& layers);
bool SelectComponentsWithPrompt(CStringArray& handles, const CStringList& layers);

// The component when it is a pipe, else the first pipe reached along its
// connections through components of at most three connected connections.
vxNetBauteil* FindAdjacentPipe(vxNetBauteil* component);

// The article's two connection entries of the catalogue's "Anschluesse";
// one non-zero entry serves both. True when the first is non-zero.
bool ReadArticleConnections(const CString& catalogue, MATHANDLE article, int32_t& first, int32_t& second);

// a·c/b when all three are above 0, else 0.
double ScaleByRatio(double a, double b, double c);
// value·(t1 − 273.15)/(t2 − 273.15) for temperatures in K, when all three are
// above 0, else 0.
double ScaleByCelsiusRatio(double value, double t1, double t2);
// The zero entries behind the others, whose order stays; count − 1 (0 for
// fewer than two entries).
int MoveZerosToEnd(int32_t* values, int count);
