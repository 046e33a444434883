// Wall-type and tool-bar pictures, drawn pixel by pixel: no drawing backend
// is needed, so the build can make them with afx alone.
#include "Ridarud/WandTypBilder.h"

#include <afx/path.h>
#include <afx/ui/atlimage.h>

#include <filesystem>
#include <vector>

namespace {

// Paints the wall-type pictures and the tool-bar picture into a pixel buffer and saves them
// through CImage. Coordinates are logical units, 160 by 200 for a wall, and Canvas scales them
// down as it stores each pixel. ridarudWandTypBild layers background, body, side walls and floor
// in that order, later layers covering earlier ones, and mirrors the finished picture for the
// other face. ridarudWandTypBilder calls it for each combination of its options and encodes them
// in the file name.
constexpr int kW = 160, kH = 200;
constexpr int kFloor = 180, kCeiling = 20;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBody = RGB(200, 220, 255);
constexpr COLORREF kFrame = RGB(0, 0, 160);
constexpr COLORREF kSolid = RGB(215, 215, 215);
constexpr COLORREF kSide = RGB(90, 90, 90);
constexpr COLORREF kFloorColour = RGB(120, 120, 120);

struct Pt {
  int x, y;
};

// Drawn in logical units, stored at `num`/`den` of that size.
class Canvas {
 public:
  // m_px is sized from m_w and m_h, which works because they are declared before it. A size of 160
  // by 200 at 3/4 is stored as 120 by 150.
  Canvas(int w, int h, int num = 1, int den = 1)
      : m_num(num), m_den(den), m_w(w * num / den), m_h(h * num / den), m_px(static_cast<size_t>(m_w * m_h), kWhite) {}
  void set(int x, int y, COLORREF c) {
    // Integer division can put neighbouring units on one stored pixel: at 3/4 both 4 and 5 land on
    // 3.
    x = x * m_num / m_den;
    y = y * m_num / m_den;
    if (x >= 0 && y >= 0 && x < m_w && y < m_h) m_px[static_cast<size_t>(y * m_w + x)] = c;
  }
  void rect(int x0, int y0, int x1, int y1, COLORREF c) {
    // x1 and y1 are exclusive, so a rectangle from 10 to 150 is 140 units wide.
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) set(x, y, c);
  }
  void line(Pt a, Pt b, COLORREF c, int width) {
    // Bresenham's algorithm with dy kept negative, so err serves both axes and any direction. Both
    // end points are drawn; equal points give a single dot of the brush.
    const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int err = dx + dy;
    for (;;) {
      for (int i = 0; i < width; ++i)
        for (int j = 0; j < width; ++j) set(a.x + i - width / 2, a.y + j - width / 2, c);
      if (a.x == b.x && a.y == b.y) break;
      const int e2 = 2 * err;
      if (e2 >= dy) err += dy, a.x += sx;
      if (e2 <= dx) err += dx, a.y += sy;
    }
  }
  // Fills by pixel centres (even-odd), then draws the outline.
  void polygon(const std::vector<Pt>& p, COLORREF fill, COLORREF frame) {
    for (int y = 0; y < m_h; ++y)
      for (int x = 0; x < m_w; ++x) {
        // The loop runs over stored pixels so that scaling leaves no gaps; each centre is
        // converted back to logical units. At 3/4 the first centre is 0.5 * 4 / 3, about 0.67.
        const double px = (x + 0.5) * m_den / m_num, py = (y + 0.5) * m_den / m_num;
        bool in = false;
        for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
          // Skips edges with both ends on the same side of the scan line. That includes horizontal
          // edges, whose zero height would be the divisor below.
          if ((p[i].y > py) == (p[j].y > py)) continue;
          const double cross = p[j].x + (py - p[j].y) * (p[i].x - p[j].x) / double(p[i].y - p[j].y);
          if (px < cross) in = !in;
        }
        if (in) m_px[static_cast<size_t>(y * m_w + x)] = fill;
      }
    // Drawn after the fill, which would otherwise cover the inner half of the frame. The modulo
    // joins the last point to the first.
    for (size_t i = 0; i < p.size(); ++i) line(p[i], p[(i + 1) % p.size()], frame, 2);
  }
  void mirror() {
    // Stops at the middle; running over the full width would swap each pair back.
    for (int y = 0; y < m_h; ++y)
      for (int x = 0; x < m_w / 2; ++x)
        std::swap(m_px[static_cast<size_t>(y * m_w + x)], m_px[static_cast<size_t>(y * m_w + m_w - 1 - x)]);
  }
  bool save(const std::wstring& path) const {
    CImage image;
    if (!image.Create(m_w, m_h, 24)) return false;
    for (int y = 0; y < m_h; ++y)
      for (int x = 0; x < m_w; ++x) image.SetPixel(x, y, m_px[static_cast<size_t>(y * m_w + x)]);
    return image.Save(path.c_str()) == S_OK;
  }

 private:
  int m_num, m_den;
  int m_w, m_h;
  std::vector<COLORREF> m_px;
};

// The front outline of a shape, seen from face 0.
std::vector<Pt> outline(int shape, bool roomHigh) {
  // The body spans 40 to 120 in each shape, which is where the side walls attach. Shapes without a
  // case of their own, such as 0, 4 and 5, are the plain rectangle.
  const int l = 40, r = 120, top = roomHigh ? kCeiling : 90;
  switch (shape) {
    case 1: return {{l, kFloor}, {l, roomHigh ? kCeiling : 60}, {r, 120}, {r, kFloor}};
    case 2: return {{l, kFloor}, {l, 90}, {80, roomHigh ? kCeiling : 50}, {r, 90}, {r, kFloor}};
    case 3: {
      const int t = roomHigh ? kCeiling : 55;
      return {{l, kFloor}, {l, 100}, {65, t}, {95, t}, {r, 100}, {r, kFloor}};
    }
    case 6: {
      const int t = roomHigh ? kCeiling : 60;
      return {{l, kFloor}, {l, t}, {70, t}, {70, 110}, {r, 110}, {r, kFloor}};
    }
    case 7: {
      const int t = roomHigh ? kCeiling : 60;
      return {{l, kFloor}, {l, 110}, {90, 110}, {90, t}, {r, t}, {r, kFloor}};
    }
    default: return {{l, kFloor}, {l, top}, {r, top}, {r, kFloor}};
  }
}

}  // namespace

bool ridarudWandTypBild(const std::wstring& path, int shape, int mounted, int left, int right, int roomHigh, int face) {
  // 120 x 150 pixels.
  Canvas c(kW, kH, 3, 4);
  if (mounted) c.rect(10, kCeiling, 150, kFloor, kSolid);  // the wall behind
  for (int x = 0; x < kW; x += 6) c.set(x, kCeiling, kFloorColour);
  c.polygon(outline(shape, roomHigh != 0), kBody, kFrame);
  // Corner walls: the edge where the two faces meet.
  if (shape == 4) c.line({80, roomHigh ? kCeiling : 90}, {80, kFloor}, kFrame, 1);
  if (shape == 5) {
    c.line({70, roomHigh ? kCeiling : 90}, {70, kFloor}, kFrame, 1);
    c.line({90, roomHigh ? kCeiling : 90}, {90, kFloor}, kFrame, 1);
  }
  // A fixed end: the side wall it is fastened to, hatched.
  auto side = [&](int x0) {
    c.rect(x0, kCeiling, x0 + 10, kFloor, kSide);
    for (int y = kCeiling; y + 10 <= kFloor; y += 8) c.line({x0, y + 10}, {x0 + 9, y}, kWhite, 1);
  };
  // The strip is 10 wide, so 30 ends at the body's left edge, and 120 starts at its right edge.
  if (left) side(30);
  if (right) side(120);
  c.rect(0, kFloor, kW, kFloor + 4, kFloorColour);
  // Has to follow all drawing, so that the side walls change places along with the outline.
  if (face) c.mirror();
  return c.save(path);
}

int ridarudWandTypBilder(const std::wstring& folder) {
  std::error_code ec;
  const std::filesystem::path dir(AfxNativePath(folder.c_str()));
  // With ec an error does not throw. A folder that could not be made shows up below as a picture
  // that fails to save.
  std::filesystem::create_directories(dir, ec);
  int count = 0;
  // Eight shapes times five two-way options: a complete run returns 256.
  for (int shape = 0; shape <= 7; ++shape)
    for (int mounted = 0; mounted <= 1; ++mounted)
      for (int left = 0; left <= 1; ++left)
        for (int right = 0; right <= 1; ++right)
          for (int high = 0; high <= 1; ++high)
            for (int face = 0; face <= 1; ++face) {
              wchar_t name[64];
              std::swprintf(name, 64, L"WandTyp_%i_%i_%i_%i_%i_%i.bmp", shape, mounted, left, right, high, face);
              // Stops at the first failure; the pictures written before it stay in the folder.
              if (!ridarudWandTypBild((dir / name).wstring(), shape, mounted, left, right, high, face)) return -1;
              ++count;
            }
  return count;
}

bool ridarudToolbarBild(const std::wstring& path) {
  Canvas c(20, 20);
  c.polygon({{3, 17}, {3, 6}, {13, 6}, {13, 17}}, kBody, kFrame);
  // The two bars, 5 by 2 and 2 by 5, cross to form a green plus sign.
  c.rect(14, 11, 19, 13, RGB(0, 128, 0));
  c.rect(15, 10, 17, 15, RGB(0, 128, 0));
  return c.save(path);
}
