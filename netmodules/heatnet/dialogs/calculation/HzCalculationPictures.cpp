// The pictures of the calculation dialog's buttons, drawn here (16 x 16 on light grey, which the
// button maps to its face colour; 8 x 8 for the small buttons) and registered once as the bitmap
// resources 26158 to 26201 the dialog names.
#include <afx/ui/pictures.h>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::uint32_t kGrey = 0xFFC0C0C0u, kInk = 0xFF000000u, kRed = 0xFFC00000u, kBlue = 0xFF0040C0u;

HINSTANCE PictureModule() {
  static int token;
  return reinterpret_cast<HINSTANCE>(&token);
}

// One picture: the colour of each pixel (grey where the function answers 0).
CPictureData Drawn(int size, std::uint32_t (*ink)(int x, int y)) {
  CPictureData p;
  p.width = size;
  p.height = size;
  p.bitsPerPixel = 24;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const std::uint32_t c = ink(x, y);
      p.pixels.push_back(c ? c : kGrey);
    }
  return p;
}

bool Box(int x, int y, int l, int t, int r, int b) { return x >= l && x <= r && y >= t && y <= b; }
bool Frame(int x, int y, int l, int t, int r, int b) {
  return Box(x, y, l, t, r, b) && (x == l || x == r || y == t || y == b);
}
std::uint32_t If(bool on, std::uint32_t c) { return on ? c : 0u; }

struct Picture {
  unsigned id;
  int size;
  std::uint32_t (*ink)(int x, int y);
};

const Picture kPictures[] = {
    // 26158 restore: two stacked frames; 26159 maximise: one large frame with a title bar.
    {26158, 8, [](int x, int y) { return If(Frame(x, y, 2, 0, 7, 5) || Frame(x, y, 0, 2, 5, 7), kInk); }},
    {26159, 8, [](int x, int y) { return If(Frame(x, y, 0, 0, 7, 7) || y == 1, kInk); }},
    // 26160 search: a lens; 26161 show: an eye; 26162 fix or release: a padlock.
    {26160, 16,
     [](int x, int y) {
       const int dx = x - 6, dy = y - 6, r2 = dx * dx + dy * dy;
       return If((r2 >= 12 && r2 <= 22) || (x == y && x >= 10 && x <= 14), kInk);
     }},
    {26161, 16,
     [](int x, int y) {
       const int dx = x - 8, dy = y - 8;
       if (dx * dx + dy * dy <= 4) return kBlue;
       return If(std::abs(dy) == 4 - std::abs(dx) / 2 && std::abs(dx) <= 7, kInk);
     }},
    {26162, 8, [](int x, int y) { return If(Box(x, y, 1, 4, 6, 7) || Frame(x, y, 2, 0, 5, 4), kInk); }},
    // 26163 edit: a pencil; 26164 calculate: a pocket calculator; 26165 result: a sheet with lines.
    {26163, 16, [](int x, int y) { return If(x + y >= 14 && x + y <= 16 && x >= 3 && x <= 13, x < 6 ? kRed : kInk); }},
    {26164, 16,
     [](int x, int y) {
       if (Box(x, y, 5, 3, 10, 5)) return kBlue;
       return If(Frame(x, y, 3, 1, 12, 14) || (Box(x, y, 5, 7, 10, 12) && x % 2 == 1 && y % 2 == 1), kInk);
     }},
    {26165, 16,
     [](int x, int y) { return If(Frame(x, y, 3, 1, 12, 14) || (Box(x, y, 5, 4, 10, 11) && y % 2 == 0), kInk); }},
    // 26166 report: an exclamation mark in a triangle; 26167 label: a tag; 26168 update: an arrow round.
    {26166, 16,
     [](int x, int y) {
       if (x == 8 && ((y >= 6 && y <= 10) || y == 12)) return kRed;
       return If(y == 14 || (y >= 2 && y <= 14 && std::abs(x - 8) == (y - 2) / 2), kInk);
     }},
    {26167, 16, [](int x, int y) { return If(Frame(x, y, 2, 5, 13, 10) || (x == 4 && y == 7), kInk); }},
    {26168, 16,
     [](int x, int y) {
       const int dx = x - 8, dy = y - 8, r2 = dx * dx + dy * dy;
       return If((r2 >= 20 && r2 <= 30 && !(x > 8 && y < 8)) || Box(x, y, 9, 2, 12, 3), kInk);
     }},
    // 26169 visualise: three colour bars; 26174 edit in the drawing: a pencil on a line.
    {26169, 16,
     [](int x, int y) {
       if (!Box(x, y, 2, 3, 13, 12)) return 0u;
       return x < 6 ? kRed : x < 10 ? kBlue : kInk;
     }},
    {26174, 16,
     [](int x, int y) {
       return If(y == 14 || (x + y >= 12 && x + y <= 13 && x >= 3 && x <= 12), y == 14 ? kBlue : kInk);
     }},
    // 26175 boundary conditions: a gauge; 26177 pressure loss: a falling curve in axes.
    {26175, 16,
     [](int x, int y) {
       const int dx = x - 8, dy = y - 9, r2 = dx * dx + dy * dy;
       if (x == y - 1 && x >= 5 && x <= 8) return kRed;
       return If(r2 >= 30 && r2 <= 42 && y <= 11, kInk);
     }},
    {26177, 16,
     [](int x, int y) {
       if (x == 2 || y == 13) return kInk;
       return If(x >= 3 && y == 3 + (x - 3) * 9 / 12, kRed);
     }},
    // 26195 global section settings: a gear wheel.
    {26195, 8,
     [](int x, int y) {
       const int dx = x * 2 - 7, dy = y * 2 - 7, r2 = dx * dx + dy * dy;
       return If((r2 >= 8 && r2 <= 30) || ((dx == 1 || dx == -1 || dy == 1 || dy == -1) && r2 <= 52 && r2 > 30), kInk);
     }},
};

}  // namespace

void RegisterHzCalculationPictures() {
  if (AfxFindBitmapResource(PictureModule(), MAKEINTRESOURCE(26158))) return;
  for (const Picture& p : kPictures)
    AfxRegisterBitmapResource(PictureModule(), MAKEINTRESOURCE(p.id), Drawn(p.size, p.ink));
}
