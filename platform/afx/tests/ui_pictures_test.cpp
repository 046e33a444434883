// Picture files read into bitmaps (the files were written with PIL and by
// hand, their pixels as PIL reads them), bitmap resources, image-list cells
// and the blending of blocks into a bitmap.
#include <gtest/gtest.h>

#include <string>

#include "afx/ui/pictures.h"
#include "afxwin.h"

namespace {

CString Data(const char* name) { return AfxWindowsPath(std::string(VX_TEST_DATA_DIR) + "/pictures/" + name); }

std::uint32_t Argb(int r, int g, int b, int a = 255) {
  return std::uint32_t(a) << 24 | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b);
}

const std::uint32_t kRed = Argb(200, 30, 40), kGreen = Argb(20, 180, 60), kBlue = Argb(30, 60, 210),
                    kMagenta = Argb(255, 0, 255);

// strip*: three 16 x 16 cells of red, green and blue with a 4 x 4 magenta
// square at each cell's top left.

TEST(Pictures, ReadsBmpAndPngFiles) {
  struct Case {
    const char* file;
    int width, height, bits;
    bool alpha;
    std::vector<std::pair<int, std::uint32_t>> pixels;  // index, value
  } cases[] = {
      {"strip24.bmp", 48, 16, 24, false, {{0, kMagenta}, {4, kRed}, {5 * 48 + 20, kGreen}, {15 * 48 + 47, kBlue}}},
      {"strip8.bmp", 48, 16, 8, false, {{0, kMagenta}, {4, kRed}, {5 * 48 + 20, kGreen}, {15 * 48 + 47, kBlue}}},
      {"strip.png", 48, 16, 24, false, {{0, kMagenta}, {4, kRed}, {5 * 48 + 20, kGreen}, {15 * 48 + 47, kBlue}}},
      {"mono.bmp",
       9,
       2,
       1,
       false,
       {{0, Argb(255, 255, 255)}, {1, Argb(0, 0, 0)}, {9, Argb(0, 0, 0)}, {17, Argb(0, 0, 0)}}},
      {"gray.png", 4, 2, 8, false, {{1, Argb(85, 85, 85)}, {3, Argb(255, 255, 255)}, {7, Argb(0, 0, 0)}}},
      {"alpha.png", 4, 2, 32, true, {{0, Argb(255, 0, 0)}, {2, Argb(0, 0, 255, 64)}, {3, Argb(0, 0, 255, 0)}}},
      {"alpha32.bmp", 2, 2, 32, true, {{0, Argb(10, 20, 30)}, {1, Argb(40, 50, 60, 128)}, {2, Argb(70, 80, 90, 0)}}},
      {"topdown32.bmp", 2, 2, 32, false, {{0, Argb(1, 2, 3)}, {1, Argb(4, 5, 6)}, {3, Argb(10, 11, 12)}}},
      {"rgb565.bmp", 2, 1, 16, false, {{0, Argb(255, 0, 0)}, {1, Argb(0, 255, 255)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CPictureData p;
    ASSERT_TRUE(AfxReadPictureFile(Data(c.file), p));
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.height, c.height);
    EXPECT_EQ(p.bitsPerPixel, c.bits);
    EXPECT_EQ(p.hasAlpha, c.alpha);
    ASSERT_EQ(p.pixels.size(), size_t(c.width * c.height));
    for (auto [i, v] : c.pixels) EXPECT_EQ(p.pixels[size_t(i)], v) << "pixel " << i;
  }
}

TEST(Pictures, RefusesWhatIsNoPicture) {
  for (const char* file : {"truncated.bmp", "notapicture.bmp", "missing.bmp", ""}) {
    CPictureData p;
    p.width = 7;
    EXPECT_FALSE(AfxReadPictureFile(Data(file), p)) << file;
    EXPECT_EQ(p.width, 7);
  }
  CBitmap bmp;
  EXPECT_FALSE(AfxLoadBitmapFile(bmp, Data("missing.bmp")));
  EXPECT_EQ(bmp.GetSafeHandle(), nullptr);
}

TEST(Pictures, BitmapResourcesByNameAndId) {
  HINSTANCE lib = reinterpret_cast<HINSTANCE>(0x5000);
  CPictureData p;
  ASSERT_TRUE(AfxReadPictureFile(Data("alpha32.bmp"), p));
  AfxRegisterBitmapResource(lib, L"IDB_TEST_ARROW", p);
  AfxRegisterBitmapResource(lib, MAKEINTRESOURCE(321), p);
  CPictureData found;
  EXPECT_TRUE(AfxFindBitmapResource(lib, L"IDB_TEST_ARROW", &found));
  EXPECT_EQ(found.pixels, p.pixels);
  EXPECT_TRUE(AfxFindBitmapResource(nullptr, MAKEINTRESOURCE(321)));  // any module
  EXPECT_FALSE(AfxFindBitmapResource(reinterpret_cast<HINSTANCE>(0x6000), L"IDB_TEST_ARROW"));
  CBitmap byName;
  ASSERT_TRUE(byName.LoadBitmap(L"IDB_TEST_ARROW"));
  EXPECT_EQ(byName.GetBitmapDimension(), CSize(2, 2));
  ASSERT_TRUE(byName.GetPixels());
  EXPECT_EQ((*byName.GetPixels())[1], Argb(40, 50, 60, 128));  // alpha kept
  CBitmap byId;
  ASSERT_TRUE(byId.LoadBitmap(321));
  EXPECT_EQ(byId.GetBitmapDimension(), CSize(2, 2));
  AfxUnregisterBitmapResources(lib);
  EXPECT_FALSE(AfxFindBitmapResource(lib, L"IDB_TEST_ARROW"));
}

TEST(Pictures, ImageListCellsWithMagentaTransparent) {
  CBitmap strip;
  ASSERT_TRUE(AfxLoadBitmapFile(strip, Data("strip24.bmp")));
  CImageList list;
  ASSERT_TRUE(list.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 0));
  EXPECT_EQ(ImageList_AddMasked(list, strip, RGB(255, 0, 255)), 0);
  ASSERT_EQ(list.GetImageCount(), 3);
  const std::vector<std::uint32_t> cell = list.GetCellPixels(1);
  ASSERT_EQ(cell.size(), 256u);
  EXPECT_EQ(cell[0], 0u);      // magenta: transparent
  EXPECT_EQ(cell[4], kGreen);  // right of the square
  EXPECT_EQ(cell[15 * 16 + 15], kGreen);
  // A picture narrower than one cell adds nothing.
  CBitmap narrow;
  ASSERT_TRUE(AfxLoadBitmapFile(narrow, Data("narrow.bmp")));
  EXPECT_EQ(list.Add(&narrow, RGB(255, 0, 255)), -1);
  EXPECT_EQ(list.GetImageCount(), 3);

  // Drawn into a white bitmap: the magenta square stays white.
  CBitmap target;
  ASSERT_TRUE(target.CreateBitmap(20, 20, 1, 32, nullptr));
  auto px = target.GetPixels();
  std::fill(px->begin(), px->end(), Argb(255, 255, 255));
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* old = dc.SelectObject(&target);
  EXPECT_TRUE(ImageList_Draw(list, 2, dc, 2, 2, ILD_TRANSPARENT));
  EXPECT_EQ(dc.GetPixel(3, 3), RGB(255, 255, 255));
  EXPECT_EQ(dc.GetPixel(6, 3), RGB(30, 60, 210));
  EXPECT_EQ(dc.GetPixel(17, 17), RGB(30, 60, 210));
  EXPECT_EQ(dc.GetPixel(18, 18), RGB(255, 255, 255));
  EXPECT_FALSE(list.Draw(&dc, 3, CPoint(0, 0), ILD_TRANSPARENT));  // no such cell
  dc.SelectObject(old);
  EXPECT_TRUE(list.Remove(0));
  EXPECT_EQ(list.GetCellPixels(0)[4], kGreen);
}

// A block of a source bitmap into a white 8 x 8 bitmap.
struct Blit {
  Blit() {
    dst.CreateBitmap(8, 8, 1, 32, nullptr);
    std::fill(dst.GetPixels()->begin(), dst.GetPixels()->end(), Argb(255, 255, 255));
    dc.CreateCompatibleDC(nullptr);
    oldDst = dc.SelectObject(&dst);
  }
  ~Blit() {
    dc.SelectObject(oldDst);
    src.SelectObject(oldSrc);
  }
  void Source(const char* file) {
    ASSERT_TRUE(AfxLoadBitmapFile(srcBitmap, Data(file)));
    src.CreateCompatibleDC(nullptr);
    oldSrc = src.SelectObject(&srcBitmap);
  }
  CBitmap dst, srcBitmap;
  CDC dc, src;
  CBitmap* oldDst = nullptr;
  CBitmap* oldSrc = nullptr;
};

TEST(Pictures, TransparentBltLeavesTheKeyColourOut) {
  Blit b;
  b.Source("strip24.bmp");
  // The 8 x 8 top left of cell 0, scaled down to 4 x 4 at (1, 1).
  ASSERT_TRUE(b.dc.TransparentBlt(1, 1, 4, 4, &b.src, 0, 0, 8, 8, RGB(255, 0, 255)));
  EXPECT_EQ(b.dc.GetPixel(1, 1), RGB(255, 255, 255));  // source (0, 0): magenta
  EXPECT_EQ(b.dc.GetPixel(3, 1), RGB(200, 30, 40));    // source (4, 0)
  EXPECT_EQ(b.dc.GetPixel(1, 3), RGB(200, 30, 40));    // source (0, 4)
  EXPECT_EQ(b.dc.GetPixel(5, 5), RGB(255, 255, 255));  // outside the block
}

TEST(Pictures, AlphaBlendMixesByAlpha) {
  Blit b;
  b.Source("alpha32.bmp");
  BLENDFUNCTION perPixel{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ASSERT_TRUE(b.dc.AlphaBlend(0, 0, 2, 2, &b.src, 0, 0, 2, 2, perPixel));
  EXPECT_EQ(b.dc.GetPixel(0, 0), RGB(10, 20, 30));
  // alpha 128 over white: 40 * 128 / 255 + 255 * 127 / 255 = 147.1
  EXPECT_EQ(b.dc.GetPixel(1, 0), RGB(147, 152, 157));
  EXPECT_EQ(b.dc.GetPixel(0, 1), RGB(255, 255, 255));  // alpha 0
  BLENDFUNCTION half{AC_SRC_OVER, 0, 128, 0};
  ASSERT_TRUE(b.dc.AlphaBlend(4, 4, 2, 2, &b.src, 0, 0, 2, 2, half));
  EXPECT_EQ(b.dc.GetPixel(5, 5), RGB(177, 182, 187));  // (100, 110, 120) at 128 / 255 over white
}

// Inverting blocks: the halftone brush inverts every other pixel, DSTINVERT
// all of them, a solid brush XORs its colour; twice restores the bitmap.
TEST(Pictures, PatBltInvertsAndTwiceRestores) {
  Blit b;
  auto& px = *b.dst.GetPixels();
  px[0] = Argb(10, 20, 30);  // (0, 0)
  const std::vector<std::uint32_t> before = px;
  CBrush solid(RGB(0, 255, 0));
  struct Case {
    const wchar_t* name;
    CBrush* brush;
    DWORD rop;
    COLORREF at00, at10, at11, outside;  // (0, 0), (1, 0), (1, 1), (4, 0)
  };
  const Case cases[] = {
      {L"halftone", CDC::GetHalftoneBrush(), PATINVERT, RGB(245, 235, 225), RGB(255, 255, 255), RGB(0, 0, 0),
       RGB(255, 255, 255)},
      {L"every pixel", nullptr, DSTINVERT, RGB(245, 235, 225), RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255)},
      {L"solid green", &solid, PATINVERT, RGB(10, 235, 30), RGB(255, 0, 255), RGB(255, 0, 255), RGB(255, 255, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CBrush* old = c.brush ? b.dc.SelectObject(c.brush) : nullptr;
    // A 2-wide band over the left edge: only its part inside the bitmap.
    ASSERT_TRUE(b.dc.PatBlt(-2, 0, 4, 8, c.rop));
    EXPECT_EQ(b.dc.GetPixel(0, 0), c.at00);
    EXPECT_EQ(b.dc.GetPixel(1, 0), c.at10);
    EXPECT_EQ(b.dc.GetPixel(1, 1), c.at11);
    EXPECT_EQ(b.dc.GetPixel(4, 0), c.outside);
    ASSERT_TRUE(b.dc.PatBlt(-2, 0, 4, 8, c.rop));
    EXPECT_EQ(px, before);
    if (c.brush) b.dc.SelectObject(old);
  }
  const CRect r(6, 6, 8, 8);
  ASSERT_TRUE(b.dc.InvertRect(&r));
  EXPECT_EQ(b.dc.GetPixel(7, 7), RGB(0, 0, 0));
  EXPECT_EQ(b.dc.GetPixel(5, 7), RGB(255, 255, 255));
  EXPECT_FALSE(b.dc.PatBlt(0, 0, 2, 2, SRCCOPY));  // not a pattern operation
  // A context without pixels inverts nothing and says so as done.
  CDC window;
  EXPECT_TRUE(window.PatBlt(0, 0, 4, 4, PATINVERT));
}

TEST(Pictures, GradientFillOfTwoTrianglesAndARectangle) {
  Blit b;
  // A band 8 wide from grey 75 at y = 0 to 90 at y = 5, as two triangles.
  TRIVERTEX v[4] = {{0, 0, 75 << 8, 75 << 8, 75 << 8, 0},
                    {7, 0, 75 << 8, 75 << 8, 75 << 8, 0},
                    {7, 5, 90 << 8, 90 << 8, 90 << 8, 0},
                    {0, 5, 90 << 8, 90 << 8, 90 << 8, 0}};
  GRADIENT_TRIANGLE t[2] = {{0, 1, 2}, {0, 2, 3}};
  ASSERT_TRUE(b.dc.GradientFill(v, 4, t, 2, GRADIENT_FILL_TRIANGLE));
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(b.dc.GetPixel(x, 0), RGB(75, 75, 75)) << x;
    EXPECT_EQ(b.dc.GetPixel(x, 5), RGB(90, 90, 90)) << x;
    EXPECT_EQ(b.dc.GetPixel(x, 2), RGB(81, 81, 81)) << x;  // 75 + 15 * 2 / 5
  }
  EXPECT_EQ(b.dc.GetPixel(0, 6), RGB(255, 255, 255));
  // A horizontal rectangle from black to red over 4 pixels.
  TRIVERTEX r[2] = {{0, 7, 0, 0, 0, 0}, {4, 8, 0xFF00, 0, 0, 0}};
  GRADIENT_RECT gr{0, 1};
  ASSERT_TRUE(b.dc.GradientFill(r, 2, &gr, 1, GRADIENT_FILL_RECT_H));
  EXPECT_EQ(b.dc.GetPixel(0, 7), RGB(0, 0, 0));
  EXPECT_EQ(b.dc.GetPixel(3, 7), RGB(255, 0, 0));
  EXPECT_EQ(b.dc.GetPixel(4, 7), RGB(255, 255, 255));
  GRADIENT_TRIANGLE bad{0, 1, 9};
  EXPECT_FALSE(b.dc.GradientFill(v, 4, &bad, 1, GRADIENT_FILL_TRIANGLE));
}

}  // namespace
