#include "VexaroPlanungUI/symbols/SymbolLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "VexaroPlanungUI/symbols/SymbolFile.h"

namespace SymbolLayout {
namespace {
int RoundHalfUp(double v) {
  const double f = std::floor(v);
  return static_cast<int>(v - f < 0.5 ? f : std::ceil(v));
}
}  // namespace

int StretchedCellWidth(int clientWidth, int x0) { return (clientWidth - x0 - 39) / 13; }
int StretchedCellHeight(int clientHeight, int y0) { return (clientHeight - y0 - 9) / 3; }
int PaletteCellWidth(int clientRight, int x0) { return static_cast<int>((clientRight - x0 - 12) * 0.25); }
int PaletteCellHeight(int clientBottom, int y0) { return static_cast<int>((clientBottom - y0 - 24) * 0.125); }

CSize ButtonSize(CSize cell, int fw, int fh) {
  fw = std::clamp(fw, 1, 4);
  fh = std::clamp(fh, 1, 8);
  CSize size = cell;
  if (fw > 1) size.cx = (cell.cx + kGap) * fw - kGap;
  if (fh > 1) size.cy = (cell.cy + kGap) * fh - kGap;
  return size;
}

CSize ButtonSize(CSize cell, const CSymbolFile* file, const CNode* symbol) {
  auto factor = [&](const wchar_t* name) {
    const CString v = file ? file->GetSymbolValue(symbol, name) : Symbols::GetSymbolValue(symbol, name);
    return static_cast<int>(std::wcstol(v.GetString(), nullptr, 10));
  };
  return ButtonSize(cell, factor(L"ButtonSizeWidthFactor"), factor(L"ButtonSizeHeightFactor"));
}

CRect Flow::Place(CSize size, int right, bool newRow) {
  if (x + size.cx > right || newRow) {
    x = x0;
    y += rowHeight + kGap;
    rowHeight = size.cy;
  }
  CRect r(x, y, x + size.cx, y + size.cy);
  x += size.cx + kGap;
  rowHeight = std::max(rowHeight, static_cast<int>(size.cy));
  return r;
}

bool FixedRect(const wchar_t* pos, CSize slideSize, const CRect& client, CRect& out) {
  int x = 0, y = 0, w = 0, h = 0;
  if (!pos || std::swscanf(pos, L"%i,%i,%i,%i", &x, &y, &w, &h) != 4) return false;
  if (slideSize.cx <= 0 || slideSize.cy <= 0) return false;
  const double sx = static_cast<double>(client.right) / slideSize.cx;
  const double sy = static_cast<double>(client.bottom) / slideSize.cy;
  const int left = RoundHalfUp(x * sx), top = RoundHalfUp(y * sy);
  out = CRect(left, top, left + RoundHalfUp(w * sx), top + RoundHalfUp(h * sy));
  return true;
}

CSize ParseSize(const wchar_t* text) {
  int w = 0, h = 0;
  if (!text || std::swscanf(text, L"%i,%i", &w, &h) != 2) return CSize(0, 0);
  return CSize(w, h);
}

}  // namespace SymbolLayout
