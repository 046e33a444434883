/*
 * A button that paints a slide and an optional corner mark over what its base class draws.
 * SetSlideFile loads the slide into memory, and WindowProc draws it again after each WM_PAINT
 * without reading the file.
 */
#include "VexaroPlanungUI/symbols/SymbolButton.h"

#include "VexaroPlanungUI/symbols/Slide.h"

namespace {
COLORREF g_cornerMarkColor = RGB(103, 136, 160);
}  // namespace

COLORREF GetCornerMarkColor() { return g_cornerMarkColor; }
void SetCornerMarkColor(COLORREF color) { g_cornerMarkColor = color; }

CSymbolButton::CSymbolButton() : slide(std::make_unique<CSlide>()) {}

CSymbolButton::~CSymbolButton() = default;

void CSymbolButton::SetSlideFile(const wchar_t* path) {
  slideFile = path ? path : L"";
  slide->SetForegroundColor(0);
  slide->Load(nullptr, slideFile);
}

void CSymbolButton::SetCornerMark(int mark, int scaled) {
  markCorner = mark;
  markScaled = scaled;
}

// Unscaled marks have 3 lines; scaled ones grow with the button, so 100 x 44 gives 1 + 144 / 24 =
// 7.
int CSymbolButton::CornerMarkLines(int width, int height, int scaled) {
  if (!scaled) return 3;
  return 1 + (width + height) / 24;
}

void CSymbolButton::PaintOver(CDC& dc, const CRect& rect) {
  if (slide) slide->Draw(&dc, rect, 0);
  if (!markCorner) return;
  CPen pen(PS_SOLID, 1, g_cornerMarkColor);
  CPen* old = dc.SelectObject(&pen);
  const int n = CornerMarkLines(rect.Width(), rect.Height(), markScaled);
  for (int i = 0; i < n; ++i) {
    dc.MoveTo(rect.left, rect.top + i);
    // LineTo leaves out its end point, so the diagonal's last pixel lies on rect.top.
    dc.LineTo(rect.left + i + 1, rect.top - 1);
  }
  dc.SelectObject(old);
}

LRESULT CSymbolButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CDesktopButton::WindowProc(message, wParam, lParam);
  if (message == WM_PAINT && GetSafeHwnd()) {
    // The base class has already handled the paint message, so a separate DC is taken to draw over
    // its result.
    if (CDC* dc = GetDC()) {
      CRect rect;
      GetClientRect(&rect);
      rect.DeflateRect(1, 1);
      PaintOver(*dc, rect);
      ReleaseDC(dc);
    }
  } else if (message == 0x0080 && GetSafeHwnd()) {
    // The copy keeps the text alive while SetSlideFile assigns to slideFile itself.
    SetSlideFile(CString(slideFile));
    Invalidate(TRUE);
  }
  return result;
}
