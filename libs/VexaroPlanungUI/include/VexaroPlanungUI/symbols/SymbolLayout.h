// Cell sizes and the flowing placement of symbol buttons in the palette and
// the symbol toolbars, and the fixed layout of a page drawn on its slide.
#pragma once

#include <afxwin.h>

#include "VexaroPlanungUI/PlanungExport.h"

class CNode;
class CSymbolFile;

namespace SymbolLayout {

constexpr int kGap = 3;

// Toolbar with stretched buttons: 13 cells across, 3 rows.
PLANUNG_API int StretchedCellWidth(int clientWidth, int x0);
PLANUNG_API int StretchedCellHeight(int clientHeight, int y0);
// Palette: four cells per row; the height for scaled screens (8 rows).
PLANUNG_API int PaletteCellWidth(int clientRight, int x0);
PLANUNG_API int PaletteCellHeight(int clientBottom, int y0);

// The button size of a symbol: width factor 1 to 4, height factor 1 to 8
// ("ButtonSizeWidthFactor", "ButtonSizeHeightFactor" with file defaults).
PLANUNG_API CSize ButtonSize(CSize cell, int widthFactor, int heightFactor);
PLANUNG_API CSize ButtonSize(CSize cell, const CSymbolFile* file, const CNode* symbol);

// Buttons placed left to right, a new row when the next does not fit.
struct PLANUNG_API Flow {
  Flow(int x0, int y0, int rowHeight) : x0(x0), x(x0), y(y0), rowHeight(rowHeight) {}
  // The rectangle of the next button; `newRow` starts a row first.
  CRect Place(CSize size, int right, bool newRow = false);
  int x0, x, y, rowHeight;
};

// The rectangle of a fixed-layout symbol ("Pos": x, y, width, height in
// slide units) on a client area showing a slide of `slideSize`; false when
// the position is not four numbers or the slide has no size.
PLANUNG_API bool FixedRect(const wchar_t* pos, CSize slideSize, const CRect& client, CRect& out);
// "%i,%i" of a page's "SlideSize"; (0, 0) when it does not parse.
PLANUNG_API CSize ParseSize(const wchar_t* text);

}  // namespace SymbolLayout
