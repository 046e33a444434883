// DIB sections: refused headers, rows brought together with the bitmap by
// GdiFlush in both directions, the shared rows of a 32-bit top-down section,
// and deleting by handle.
#include <gtest/gtest.h>

#include <atlimage.h>

#include "afx/ui/dibsection.h"
#include "afxwin.h"

namespace {
BITMAPINFO Header(LONG w, LONG h, WORD bits, DWORD compression = BI_RGB) {
  BITMAPINFO bmi{};
  bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, bits, compression, 0, 0, 0, 0, 0};
  return bmi;
}

// One pixel of a colour copied into the context at (x, y), as GDI draws.
void Paint(CDC& dc, int x, int y, BYTE r, BYTE g, BYTE b) {
  const BITMAPINFO one = Header(1, 1, 24);
  const BYTE px[4] = {b, g, r, 0};
  ASSERT_EQ(StretchDIBits(dc.GetSafeHdc(), x, y, 1, 1, 0, 0, 1, 1, px, &one, DIB_RGB_COLORS, SRCCOPY), 1);
}
}  // namespace

TEST(DibSection, RefusedHeadersGiveNoSectionAndNoRows) {
  struct Case {
    LONG w, h;
    WORD bits;
    DWORD compression;
  };
  const Case cases[] = {{4, 4, 24, 3},      {4, 4, 16, BI_RGB},     {0, 4, 24, BI_RGB},
                        {4, 0, 24, BI_RGB}, {16385, 4, 24, BI_RGB}, {4, -16385, 32, BI_RGB}};
  for (const Case& c : cases) {
    const BITMAPINFO bmi = Header(c.w, c.h, c.bits, c.compression);
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr) << c.w << "x" << c.h;
    EXPECT_EQ(bits, nullptr);
  }
  void* bits = nullptr;
  EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
}

TEST(DibSection, RowsAndBitmapMeetAtGdiFlush) {
  // 3 x 2 pixels, 24 bits, bottom-up: rows of (3 * 3 + 3) & ~3 = 12 bytes,
  // the top row (y 0) second in memory.
  const BITMAPINFO bmi = Header(3, 2, 24);
  void* bits = nullptr;
  HBITMAP h = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(h, nullptr);
  ASSERT_NE(bits, nullptr);
  auto* rows = static_cast<std::uint8_t*>(bits);
  EXPECT_EQ(rows[0] | rows[1] | rows[2], 0);  // black
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* old = dc.SelectObject(CBitmap::FromHandle(h));
  // Blue, green, red: red at the top left.
  rows[12] = 0;
  rows[13] = 0;
  rows[14] = 255;
  ASSERT_TRUE(GdiFlush());
  EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(0, 1), RGB(0, 0, 0));
  // Drawn into the bitmap: green at the bottom right, row 0 in memory.
  Paint(dc, 2, 1, 0, 200, 0);
  ASSERT_TRUE(GdiFlush());
  EXPECT_EQ(rows[6], 0);
  EXPECT_EQ(rows[7], 200);
  EXPECT_EQ(rows[8], 0);
  EXPECT_EQ(rows[14], 255);
  dc.SelectObject(old);
  EXPECT_TRUE(DeleteObject(h));
  EXPECT_FALSE(DeleteObject(h));
  EXPECT_TRUE(GdiFlush());
}

TEST(DibSection, ThirtyTwoBitTopDownRowsAreTheBitmaps) {
  const BITMAPINFO bmi = Header(2, -2, 32);
  void* bits = nullptr;
  HBITMAP h = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(h, nullptr);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* old = dc.SelectObject(CBitmap::FromHandle(h));
  // Blue, green, red, reserved of pixel (1, 0): seen without a flush.
  auto* rows = static_cast<std::uint8_t*>(bits);
  rows[4] = 30;
  rows[5] = 20;
  rows[6] = 10;
  EXPECT_EQ(dc.GetPixel(1, 0), RGB(10, 20, 30));
  Paint(dc, 0, 1, 1, 2, 3);
  EXPECT_EQ(rows[8], 3);
  EXPECT_EQ(rows[10], 1);
  dc.SelectObject(old);
  EXPECT_TRUE(DeleteObject(h));
}
