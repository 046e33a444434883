// The program's images, drawn here: no image is taken from elsewhere.
#include "DeskImages.h"

#include <afx/path.h>
#include <afx/ui/atlimage.h>

#include <cmath>
#include <cstdlib>
#include <mutex>

namespace {
// Computes the program's icons and the about picture pixel by pixel, as rows of 0xAARRGGBB values
// from the top down. DrawIconStrip and DrawAboutPicture only fill memory; their results are either
// registered as bitmap resources or written to image files through WritePicture. Shapes have hard
// edges, so a pixel of a strip is either exactly the background or exactly the cell's colour,
// which the recolouring in RegisterDeskBitmaps relies on.
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kMagenta = 0xFFFF00FF;

std::uint32_t Colour(int i) {
  static const std::uint32_t palette[] = {0xFF1F77B4, 0xFFFF7F0E, 0xFF2CA02C, 0xFFD62728, 0xFF9467BD,
                                          0xFF8C564B, 0xFF17BECF, 0xFF7F7F7F, 0xFFBCBD22, 0xFF0B3D91};
  // Colours repeat after 10 cells and shapes after 4, so cell 20 looks like cell 0 again. The
  // index must not be negative. No entry may equal a strip's background, or the shape would
  // vanish.
  return palette[i % 10];
}

// Cell i: a filled circle, square, diamond or bar pair, by i % 4.
bool Inside(int shape, double x, double y, double r) {
  // x and y are measured from the cell's centre. For the bars with r = 6.08, each is centred 2.74
  // from the middle and reaches 1.52 to either side, which leaves a gap between them.
  switch (shape) {
    case 0: return x * x + y * y <= r * r;
    case 1: return std::fabs(x) <= r * 0.8 && std::fabs(y) <= r * 0.8;
    case 2: return std::fabs(x) + std::fabs(y) <= r;
    default:
      return std::fabs(y) <= r * 0.9 && (std::fabs(x + r * 0.45) <= r * 0.25 || std::fabs(x - r * 0.45) <= r * 0.25);
  }
}

bool WritePicture(const CPictureData& p, const CString& path) {
  CImage image;
  // The file has 24 bits per pixel, so the alpha byte is dropped.
  if (!image.Create(p.width, p.height, 24)) return false;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const std::uint32_t c = p.pixels[static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)];
      // RGB puts red in the lowest byte, the reverse of the pixel format here, so the channels are
      // taken apart: 0xFF1F77B4 gives 0x1F, 0x77 and 0xB4.
      image.SetPixel(x, y, RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
    }
  // Save picks the format from the path's extension and returns an HRESULT, negative on failure.
  return image.Save(path) >= 0;
}
}  // namespace

CPictureData DrawIconStrip(int cells, int size, std::uint32_t background) {
  CPictureData p;
  p.width = cells * size;
  p.height = size;
  p.bitsPerPixel = 32;
  p.pixels.assign(static_cast<size_t>(p.width) * static_cast<size_t>(p.height), background);
  const double r = size * 0.38;
  for (int i = 0; i < cells; ++i)
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // Half a pixel is added to measure from pixel centres: in a 16-pixel cell the distances
        // run from -7.5 to 7.5, which keeps the shapes symmetrical.
        const double dx = x + 0.5 - size / 2.0, dy = y + 0.5 - size / 2.0;
        if (Inside(i % 4, dx, dy, r))
          p.pixels[static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(i * size + x)] =
              Colour(i);
      }
  return p;
}

void RegisterDeskBitmaps() {
  static std::once_flag once;
  // Later calls do nothing, and a concurrent one waits until the registration is complete.
  std::call_once(once, [] {
    AfxRegisterBitmapResource(nullptr, MAKEINTRESOURCE(4089), DrawIconStrip(40, 16, kWhite));
    // Module on (a green circle) and off (a grey one).
    CPictureData onOff = DrawIconStrip(2, 24, kMagenta);
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 48; ++x) {
        std::uint32_t& px = onOff.pixels[static_cast<size_t>(y) * 48 + static_cast<size_t>(x)];
        // Only the colour is replaced; the outlines stay those of cells 0 and 1, a circle and a
        // square.
        if (px != kMagenta) px = x < 24 ? 0xFF2CA02C : 0xFF9A9A9A;
      }
    AfxRegisterBitmapResource(nullptr, MAKEINTRESOURCE(4086), onOff);
    AfxRegisterBitmapResource(nullptr, MAKEINTRESOURCE(4087), DrawIconStrip(1, 24, kMagenta));
    // The module tab window's buttons: 11 cells of 20 x 20.
    AfxRegisterBitmapResource(nullptr, MAKEINTRESOURCE(4088), DrawIconStrip(11, 20, kMagenta));
  });
}

// The folder must end with a separator, as the names are appended directly.
bool WriteDeskImageFiles(const CString& folder) {
  struct File {
    const wchar_t* name;
    int cells, size;
    std::uint32_t background;
  };
  const File files[] = {{L"BaseToolbar.bmp", 19, 20, kMagenta},
                        {L"AcadToolbar.bmp", 11, 20, kMagenta},
                        {L"commonUserToolbarImages.bmp", 11, 20, kMagenta},
                        {L"BaseControlImages.bmp", 3, 16, kMagenta},
                        {L"BaseWorkBenchBtns.png", 6, 24, 0xFFF4F4F4},
                        {L"VexaroOT_AboutButton.bmp", 1, 20, kMagenta}};
  bool ok = true;
  // The picture is written before ok is tested, so one failure does not stop the remaining files.
  for (const File& f : files) ok = WritePicture(DrawIconStrip(f.cells, f.size, f.background), folder + f.name) && ok;
  return ok;
}

CPictureData DrawAboutPicture() {
  constexpr int kW = 160, kH = 120;
  CPictureData p;
  p.width = kW;
  p.height = kH;
  p.bitsPerPixel = 32;
  p.pixels.assign(static_cast<size_t>(kW) * kH, 0xFFDCEBF7);  // sky
  // Points outside the picture are ignored.
  auto set = [&p](int x, int y, std::uint32_t c) {
    if (x >= 0 && x < p.width && y >= 0 && y < p.height)
      p.pixels[static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)] = c;
  };
  // Later tests paint over earlier ones, and the pipes below go on top of the walls.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      if (y >= 104) set(x, y, 0xFF7A9A4A);                                                     // ground
      if (x >= 40 && x < 120 && y >= 56 && y < 104) set(x, y, 0xFFF2E6D0);                     // walls
      // Multiplying before the integer division keeps the slope: the half width is 0 at y = 20 and
      // 35 * 46 / 36 = 44 at y = 55, a little wider than the walls.
      if (y >= 20 && y < 56 && std::abs(x - 80) <= (y - 20) * 46 / 36) set(x, y, 0xFFB03A2E);  // roof
    }
  // The risers: drinking water (blue) and heating (red), with a branch on each storey.
  for (int y = 60; y < 104; ++y) {
    set(58, y, 0xFF1F5FB4), set(59, y, 0xFF1F5FB4);
    set(100, y, 0xFFD62728), set(101, y, 0xFFD62728);
  }
  // The blue branch runs from its riser to x = 79, the red one, 4 pixels lower, from x = 81 to its
  // own riser; column 80 stays free.
  for (int branch : {70, 90})
    for (int x = 58; x <= 101; ++x) {
      if (x < 80) set(x, branch, 0xFF1F5FB4);
      if (x > 80) set(x, branch + 4, 0xFFD62728);
    }
  return p;
}

bool WriteAboutPicture(const CString& path) { return WritePicture(DrawAboutPicture(), path); }
