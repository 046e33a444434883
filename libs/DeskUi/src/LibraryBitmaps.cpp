// The library's own bitmaps, drawn here: the scroll bar's arrows, channel,
// thumb and thumb template for colour schemes 0 and 1 (and the "_2020"
// look of scheme 0), and the 7 x 4 arrows of the expand control.
#include <functional>

#include "DeskUiApp.h"
#include "afx/ui/pictures.h"

namespace {

// 0xAARRGGBB of a COLORREF.
std::uint32_t Px(COLORREF c) {
  return 0xFF000000u | std::uint32_t(GetRValue(c)) << 16 | std::uint32_t(GetGValue(c)) << 8 | GetBValue(c);
}

CPictureData Picture(int w, int h, const std::function<COLORREF(int, int)>& color) {
  CPictureData p;
  p.width = w;
  p.height = h;
  p.bitsPerPixel = 24;
  p.pixels.resize(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.pixels[size_t(y) * size_t(w) + size_t(x)] = Px(color(x, y));
  return p;
}

struct Look {
  COLORREF back;   // arrow button face
  COLORREF arrow;  // the arrow
  COLORREF track;  // channel middle
  COLORREF edge;   // channel edges
  COLORREF thumb;  // thumb body
  COLORREF grip;   // thumb grip lines
};

// An arrow button 9 x 18: a triangle of 5, 3, 1 pixels in the middle.
CPictureData Arrow(const Look& look, bool up) {
  return Picture(9, 18, [&](int x, int y) {
    const int row = up ? y - 7 : 10 - y;  // 0 at the tip
    if (row >= 0 && row <= 2 && x >= 4 - row && x <= 4 + row) return look.arrow;
    return look.back;
  });
}

CPictureData Channel(const Look& look) {
  return Picture(12, 1, [&](int x, int) { return x == 0 || x == 11 ? look.edge : look.track; });
}

// The thumb 12 x 25; the template carries the codes that the scroll bar
// replaces while painting: RGB(0, 0, 3) takes the channel's top pixel,
// RGB(0, 0, 4) its bottom pixel, RGB(0, 0, 2) the grey or the pixel before.
CPictureData Thumb(const Look& look, bool withCodes) {
  // The bar draws the 9 x 18 top left of it: the codes sit on its sides.
  return Picture(12, 25, [&](int x, int y) -> COLORREF {
    const bool side = x == 0 || x == 8;
    if (withCodes && x < 9 && y < 18) {
      if (side && y == 0) return RGB(0, 0, 3);
      if (side && y == 17) return RGB(0, 0, 4);
      if (side) return RGB(0, 0, 2);
    } else if (side) {
      return look.edge;
    }
    if ((y == 10 || y == 12 || y == 14) && x >= 3 && x <= 8) return look.grip;
    return look.thumb;
  });
}

void RegisterSet(HINSTANCE hInst, const wchar_t* suffix, const Look& look, bool withThumb) {
  auto put = [&](const wchar_t* base, const CPictureData& p) {
    CString name(base);
    name += suffix;
    AfxRegisterBitmapResource(hInst, name, p);
  };
  put(L"IDB_VERTICAL_SCROLLBAR_UPARROW", Arrow(look, true));
  put(L"IDB_VERTICAL_SCROLLBAR_DOWNARROW", Arrow(look, false));
  put(L"IDB_VERTICAL_SCROLLBAR_CHANNEL", Channel(look));
  if (withThumb) put(L"IDB_VERTICAL_SCROLLBAR_THUMB", Thumb(look, false));
  put(L"IDB_VERTICAL_SCROLLBAR_THUMB_NO_COLOR", Thumb(look, true));
}

// The expand control's arrows: black on magenta (transparent).
CPictureData ExpandArrow(bool up) {
  return Picture(7, 4, [&](int x, int y) {
    const int row = up ? y : 3 - y;  // 0 at the tip
    return x >= 3 - row && x <= 3 + row ? RGB(0, 0, 0) : RGB(255, 0, 255);
  });
}

}  // namespace

namespace DeskUi {

void RegisterLibraryBitmaps(HINSTANCE hInst) {
  const Look dark{RGB(58, 58, 58), RGB(200, 200, 200), RGB(58, 58, 58),
                  RGB(35, 35, 35), RGB(120, 120, 120), RGB(160, 160, 160)};
  const Look light{RGB(232, 232, 232), RGB(96, 96, 96),    RGB(240, 240, 240),
                   RGB(205, 205, 205), RGB(192, 192, 192), RGB(150, 150, 150)};
  const Look dark2020{RGB(39, 46, 57), RGB(200, 208, 220), RGB(39, 46, 57),
                      RGB(28, 33, 41), RGB(98, 112, 130),  RGB(150, 160, 175)};
  RegisterSet(hInst, L"_0", dark, true);
  RegisterSet(hInst, L"_1", light, true);
  RegisterSet(hInst, L"_0_2020", dark2020, false);
  AfxRegisterBitmapResource(hInst, L"IDB_EXPAND_ARROWUP", ExpandArrow(true));
  AfxRegisterBitmapResource(hInst, L"IDB_EXPAND_ARROWDOWN", ExpandArrow(false));
}

}  // namespace DeskUi
