// CImage: drawing through its context, StretchDIBits into it, BMP and PNG
// files read back by PIL, refused sizes and extensions, and an old file kept
// when a save fails.
#include <gtest/gtest.h>

#include <atlimage.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "PageReaders.h"

namespace {
struct TempDir {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("afx_image_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  TempDir() { std::filesystem::create_directories(dir); }
  ~TempDir() { std::filesystem::remove_all(dir); }
  std::string file(const char* name) const { return (dir / name).string(); }
};

// "w h r,g,b" of the pixel at (x, y), by PIL.
std::string pilPixel(const std::string& path, int x, int y) {
  std::string out;
  pagereaders::run(std::string(pagereaders::kPython) + " -c \"from PIL import Image; im=Image.open(" +
                       pagereaders::quote(path) +
                       ").convert('RGB'); print(im.size[0], im.size[1], im.mode, '%d,%d,%d' % im.getpixel((" +
                       std::to_string(x) + "," + std::to_string(y) + ")))\"",
                   out);
  return out;
}
}  // namespace

TEST(CImage, RefusesBadSizesAndDepths) {
  CImage a, b, c, d;
  EXPECT_FALSE(a.Create(0, 10, 24));
  EXPECT_FALSE(b.Create(16385, 10, 24));
  EXPECT_FALSE(c.Create(10, 10, 8));
  EXPECT_TRUE(d.Create(10, 10, 24));
  EXPECT_FALSE(d.Create(10, 10, 24));  // exists already
  EXPECT_EQ(d.GetBPP(), 24);
  EXPECT_EQ(d.GetPixel(3, 3), RGB(255, 255, 255));
}

TEST(CImage, StretchDIBitsWritesBottomUpRowsAndSavesReadableFiles) {
  if (!pagereaders::havePythonModule("PIL")) GTEST_SKIP() << "python3-pil";
  TempDir tmp;
  CImage img;
  ASSERT_TRUE(img.Create(40, 30, 24));
  // A 2x2 DIB, bottom-up: bottom row red, green; top row blue, white.
  const std::uint8_t bits[16] = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};
  BITMAPINFO bmi{};
  bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  HDC dc = img.GetDC();
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 40, 30, 0, 0, 2, 2, bits, &bmi, DIB_RGB_COLORS, SRCCOPY), 2);
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 40, 30, 0, 0, 3, 2, bits, &bmi, DIB_RGB_COLORS, SRCCOPY), GDI_ERROR);
  img.ReleaseDC();
  EXPECT_EQ(img.GetPixel(5, 5), RGB(0, 0, 255));    // top left: blue
  EXPECT_EQ(img.GetPixel(30, 25), RGB(0, 255, 0));  // bottom right: green

  for (const char* name : {"pic.bmp", "pic.PNG"}) {
    const std::string path = tmp.file(name);
    ASSERT_EQ(img.Save(CString(path.c_str())), S_OK) << name;
    EXPECT_EQ(pilPixel(path, 5, 5), "40 30 RGB 0,0,255\n") << name;
    EXPECT_EQ(pilPixel(path, 5, 25), "40 30 RGB 255,0,0\n") << name;
  }
  // An unknown extension fails and keeps an old file of that name.
  const std::string old = tmp.file("pic.gif");
  std::ofstream(old) << "old";
  EXPECT_EQ(img.Save(CString(old.c_str())), E_FAIL);
  std::ifstream in(old);
  std::string text;
  in >> text;
  EXPECT_EQ(text, "old");
  EXPECT_EQ(img.Save(CString(tmp.file("missing/pic.png").c_str())), E_FAIL);
}

TEST(CImage, BmpHeaderIs24BitBottomUp) {
  TempDir tmp;
  CImage img;
  ASSERT_TRUE(img.Create(3, 2, 24));
  const std::string path = tmp.file("h.bmp");
  ASSERT_EQ(img.Save(CString(path.c_str())), S_OK);
  std::ifstream f(path, std::ios::binary);
  std::string b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  ASSERT_EQ(b.size(), 54u + 2 * 12);  // rows of 9 bytes padded to 12
  EXPECT_EQ(b.substr(0, 2), "BM");
  EXPECT_EQ(static_cast<int>(b[28]), 24);
  EXPECT_EQ(static_cast<int>(b[22]), 2);  // positive height: bottom-up
}
